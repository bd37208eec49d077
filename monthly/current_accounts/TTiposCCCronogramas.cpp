// Record kinds 33 and 34, the schedules of financial and of pension transfers: one row per granting and
// receiving body, funding source, application code (kind 34 only while codes are in force), reference
// month and account; kind 34 adds the contribution code and the competence exercise.
#include "core/Funcoes.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// The same coalesced expressions serve as grouping keys and in verificaCodigos's query. The check
// therefore sees the same '000'-filled values that the grouping does.
const QString kGrupo = QStringLiteral("COALESCE(CONDIA_TCE.VINGRUPO, '000')");
const QString kDesdobro = QStringLiteral("COALESCE(CONDIA_TCE.VINCODIGO_DET, '000')");

// The schedules' application codes, a null part read as "000": "000000" and "999999" are no code.
void verificaCodigos(TConstrutorRegistroCC& c, const QString& prefixo) {
    // Reads the distinct code pairs over the period's joined rows, restricted by :ESPECIFIC and
    // the builder's period condition. liga is called before abre, so whatever it binds is in place
    // when the query runs.
    TdmMensais& m = c.mensais();
    TConsulta q(m.dm().Conexao, QStringLiteral("SELECT DISTINCT ") + kGrupo + QStringLiteral(" VINGRUPO, ") +
                                    kDesdobro + QStringLiteral(" VINCODIGO ") + c.juncoesPeriodo() +
                                    QStringLiteral(" WHERE CONPLA_TCE.ESPECIFIC LIKE :ESPECIFIC AND ") +
                                    c.condicaoPeriodo() + QStringLiteral(" ORDER BY 1,2"));
    c.liga(q);
    for (q.abre(); !q.eof(); q.proximo()) {
        const QString grupo = q.texto("VINGRUPO");
        const QString desdobro = q.texto("VINCODIGO");
        // Each part is trimmed before joining. A pair read as "000 " and "000" gives "000000" and
        // is skipped, while "001" and "002" gives "001002" and is checked.
        const QString junto = grupo.trimmed() + desdobro.trimmed();
        if (junto == QLatin1String("999999") || junto == QLatin1String("000000"))
            continue;
        // Both checks run even when the first fails, and each failure marks an error on its own.
        // An ErroConversao from either check logs one non-numeric message, marks once, and the
        // loop moves on to the next pair.
        try {
            if (!m.VERIFICA_CODIGO_APLICACAO(grupo, prefixo))
                c.marcaErro();
            if (!m.VERIFICA_DESDOBRO_CODIGO_APLICACAO(grupo, desdobro, prefixo))
                c.marcaErro();
        } catch (const ErroConversao&) {
            m.adicionaLinhaMemo(prefixo +
                                QStringLiteral("CAMPO \"VINGRUPO\" DO DIÁRIO COM VALOR NÃO NUMÉRICO \"") +
                                grupo + QStringLiteral("\" (DESDOBRO: ") + desdobro + QStringLiteral(")!"));
            c.marcaErro();
        }
    }
}

// Shared by the inverted, different and not-found messages of both kinds. The month column follows
// the kind (MESCROTRANPREV for 34, MESCROTRANFIN for 33), the code appears only with vinculo, and
// the competence exercise appears only for kind 34.
QString descricao(const TLinhaRegistroCC& l, bool previdencia, bool vinculo) {
    QString d = l.texto("ORGAOCONCESSOR") + QStringLiteral(", ORGÃO RECEBEDOR: ") +
                l.texto("ORGAORECEBEDOR") + QStringLiteral(", ");
    if (vinculo)
        d += QStringLiteral("CÓDIGO DE APLICAÇÃO: ") + l.texto("CODIGOAPLICACAO") + QStringLiteral(", ");
    d += QStringLiteral("FONTE DE RECURSO: ") + l.texto("FONTERECURSOS") + QStringLiteral(", MÊS REF.: ") +
         l.texto(previdencia ? "MESCROTRANPREV" : "MESCROTRANFIN");
    if (previdencia)
        d += QStringLiteral(", EXERCICIO COMPETENCIA : ") + l.texto("EXERCICIOCOMPETENCIA");
    return d + QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

// previdencia selects kind 34 over 33, and vinculo decides whether application codes are required,
// keyed and output. TiposCCCronogramas builds kind 33 only with codes and kind 34 both ways.
TTipoRegistroCC declara(bool previdencia, bool vinculo) {
    TTipoRegistroCC t;
    const QString prefixo = previdencia ? QStringLiteral("CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS(34): ")
                                        : QStringLiteral("CRONOGRAMATRANSFERENCIASFINANCEIRAS(33): ");
    const QString erro = previdencia ? QStringLiteral("(34)CRONOGRAMATRANSFPREV  - ERRO: ")
                                     : QStringLiteral("(33)CRONOGRAMATRANSFERENCIAFINANCEIRAS - ERRO: ");
    const QString assunto = previdencia ? QStringLiteral("CRONOGRAMA TRANSF. PREV. >= ORGÃO CONCESSOR: ")
                                        : QStringLiteral("CRONOGRAMA TRANSF. FINANC. >= ORGÃO CONCESSOR: ");
    t.tag = previdencia ? kCC_CronogramaTransferenciasPrevidenciarias.tag
                        : kCC_CronogramaTransferenciasFinanceiras.tag;
    // Only kind 34 sets this. Its linhaDetalhamento is still assigned below.
    t.semDetalhamento = previdencia;
    // A null application code alone lists no posting.
    t.obrigatorias = {{"ORGAOCONCESSOR", "ORGAOCONCESSOR", "Orgão Concessor"},
                      {"ORGAORECEBEDOR", "ORGAORECEBEDOR", "Orgão Recebedor"}};
    if (vinculo) {
        t.obrigatorias.push_back({"VINGRUPO", "VINGRUPO", "Grupo do Código de Aplicação", false});
        t.obrigatorias.push_back({"VINCODIGO_DET", "VINCODIGO", "Desdobro do Código de Aplicação", false});
    }
    // The resulting order is the two bodies, the optional code parts, source, month, kind 34's
    // ANO_DOC, then account and unit.
    t.obrigatorias.push_back({"FONGRUPO", "FONGRUPO", "Fonte de Recurso"});
    t.obrigatorias.push_back({"MES", "MES", "Mês de Referência"});
    if (previdencia)
        t.obrigatorias.push_back({"ANO_DOC", "ANO_DOC", "Ano de Referência"});
    t.obrigatorias.push_back({"BALCO", "BALCO", "Código do Plano de Contas"});
    t.obrigatorias.push_back({"UG", "UG", "Unidade Gestora"});
    if (vinculo)
        t.chaves = {{kGrupo, "VINGRUPO"}, {kDesdobro, "VINCODIGO"}};
    t.chaves.push_back({"FONGRUPO", "FONGRUPO"});
    t.chaves.push_back({"ORGAOCONCESSOR", "ORGAOCONCESSOR"});
    t.chaves.push_back({"ORGAORECEBEDOR", "ORGAORECEBEDOR"});
    t.chaves.push_back({"MES", "MES"});
    t.colunas = {{"ORGAOCONCESSOR", SqlInteiro("G.ORGAOCONCESSOR")},
                 {"ORGAORECEBEDOR", SqlInteiro("G.ORGAORECEBEDOR")},
                 {"FONTERECURSOS", SqlDoisDigitos("G.FONGRUPO")}};
    if (vinculo)
        t.colunas.push_back({"CODIGOAPLICACAO", SqlCodigoAplicacao("G.VINGRUPO", "G.VINCODIGO", true)});
    if (previdencia) {
        // The competence exercise compares the posting's year with the run's, bound once in a joined row.
        t.juncoes = QStringLiteral("CROSS JOIN (SELECT CAST(:EXERC AS VARCHAR(4)) ANO FROM RDB$DATABASE) "
                                   "EXERCICIO ");
        // A null contribution code groups as '04'.
        t.chaves.push_back({"COALESCE(CONDIA_TCE.CODCONTRIBUICAO, '04')", "CODCONTRIBUICAO"});
        // Yields '01' when the posting's ANO_DOC differs from the bound run year and '00' when
        // they match. The item sends this value as text.
        t.chaves.push_back(
            {"CASE WHEN CONDIA_TCE.ANO_DOC <> EXERCICIO.ANO THEN '01' ELSE '00' END", "EXERC_COMPET"});
        // The value is null unless the trimmed code is one to nine digits. For example '04' passes
        // and 'A1' becomes null, which then falls under the CODCONTRIBUICAO entry of errosLinha.
        t.colunas.push_back({"CODIGOCONTRIBUICAO",
                             "CASE WHEN TRIM(G.CODCONTRIBUICAO) SIMILAR TO '[0-9]{1,9}' THEN "
                             "G.CODCONTRIBUICAO END"});
        t.colunas.push_back({"EXERCICIOCOMPETENCIA", "G.EXERC_COMPET"});
        // Both kinds read G.MES but name it differently. descricao and the item setters pick the
        // name by previdencia.
        t.colunas.push_back({"MESCROTRANPREV", SqlInteiro("G.MES")});
    } else {
        t.colunas.push_back({"MESCROTRANFIN", SqlInteiro("G.MES")});
    }
    // Always prints VINGRUPO and VINCODIGO, even for the form built without codes.
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; ORGÃO CONCESSOR: ") + l.texto("ORGAOCONCESSOR") +
               QStringLiteral("; ORGÃO RECEBEDOR: ") + l.texto("ORGAORECEBEDOR") + QStringLiteral("; MÊS: ") +
               l.texto("MES") + QStringLiteral("; FONTE: ") + l.texto("FONGRUPO") +
               QStringLiteral("; VINCULO: ") + l.texto("VINGRUPO") + QStringLiteral(".") +
               l.texto("VINCODIGO");
    };
    // Kind 33 checks bodies, source and month. Kind 34 also checks contribution and competence, so
    // a rejected non-numeric contribution code surfaces here. vazio holds a reference to this
    // lambda's copy of erro, which lives for the whole call.
    t.errosLinha = [erro, previdencia](const TLinhaRegistroCC& l) {
        auto vazio = [&erro](const char* campo) {
            return erro + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
                   QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        };
        if (!previdencia)
            return Vazios(l,
                          {{"ORGAOCONCESSOR", vazio("ORGAOCONCESSOR")},
                           {"ORGAORECEBEDOR", vazio("ORGAORECEBEDOR")},
                           {"FONTERECURSOS", vazio("FONGRUPO")},
                           {"MESCROTRANFIN", erro + QStringLiteral("CAMPO \"MES\" DO DIÁRIO RAZÃO NÃO PODE "
                                                                   "SER VAZIO")}});
        return Vazios(l, {{"ORGAOCONCESSOR", vazio("ORGAOCONCESSOR")},
                          {"ORGAORECEBEDOR", vazio("ORGAORECEBEDOR")},
                          {"FONTERECURSOS", vazio("FONGRUPO")},
                          {"CODIGOCONTRIBUICAO", vazio("CODCONTRIBUICAO")},
                          {"EXERCICIOCOMPETENCIA", vazio("EXERC_COMPET")},
                          {"MESCROTRANPREV", vazio("MES")}});
    };
    // prefixo and assunto are captured by value because they are locals of declara and outlive it
    // only inside these closures.
    t.invertido = [prefixo, assunto, previdencia, vinculo](const TLinhaRegistroCC& l) {
        return prefixo + assunto + descricao(l, previdencia, vinculo) +
               QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [prefixo, assunto, previdencia, vinculo](const TLinhaRegistroCC& l,
                                                           const QString& anterior) {
        return prefixo + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA O ") + assunto + descricao(l, previdencia, vinculo) +
               QStringLiteral("!");
    };
    t.naoEncontrado = [prefixo, assunto, previdencia, vinculo](const TLinhaRegistroCC& l) {
        return prefixo + assunto + descricao(l, previdencia, vinculo) + QStringLiteral(" COM SALDO DE ") +
               l.quantia("SALDOINICIAL") + QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao =
        previdencia
            ? QStringLiteral(
                  "CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS(34): ERRO AO GRAVAR A TABELA DE CRONOGRAMA DE "
                  "TRANSF. PREVID.(ADP_CCR_CROTRANPREV)!")
            : QStringLiteral(
                  "CRONOGRAMATRANSFERENCIASFINANCEIRAS(33): ERRO AO GRAVAR A TABELA DE CRONOGRAMA DE "
                  "TRANSF. FINANCEIRA (ADP_CCR_CROTRANFIN)!");
    // Four journal fields are checked as numbers, plus CODCONTRIBUICAO for kind 34. The codes go
    // through the local verificaCodigos, not VerificaCodigosAplicacao.
    t.passoProprio = [erro, previdencia, vinculo](TConstrutorRegistroCC& c) {
        QStringList numeros = {QStringLiteral("ORGAOCONCESSOR"), QStringLiteral("ORGAORECEBEDOR"),
                               QStringLiteral("FONGRUPO"), QStringLiteral("MES")};
        if (previdencia)
            numeros << QStringLiteral("CODCONTRIBUICAO");
        VerificaNumeros(c, erro, numeros);
        if (vinculo)
            verificaCodigos(c, erro);
    };
    // A generic lambda, so the same body fills both XML item types. It sets only the fields the
    // two kinds share, and an empty code is left unset.
    auto comum = [](auto* item, const TLinhaRegistroCC& l) {
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        item->SetOrgaoConcessor(l.valores.value("ORGAOCONCESSOR").toInt());
        item->SetOrgaoRecebedor(l.valores.value("ORGAORECEBEDOR").toInt());
        item->SetFonteRecursos(l.texto("FONTERECURSOS"));
        if (!l.vazio("CODIGOAPLICACAO"))
            item->SetCodigoAplicacao(l.texto("CODIGOAPLICACAO"));
    };
    if (previdencia)
        t.item = [comum](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
            auto* item = cc.CronogramaTransferenciasPrevidenciarias()->Add();
            comum(item, l);
            // Trimmed, then converted with QString::toInt, which gives 0 for text that is not a
            // number.
            item->SetCodigoContribuicao(l.texto("CODIGOCONTRIBUICAO").trimmed().toInt());
            item->SetExercicioCompetencia(l.texto("EXERCICIOCOMPETENCIA"));
            item->SetMes(l.valores.value("MESCROTRANPREV").toInt());
            item->SetContaContabil(l.texto("CONTACONTABIL"));
            Movimento(item, l);
        };
    else
        t.item = [comum](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
            auto* item = cc.CronogramaTransferenciasFinanceiras()->Add();
            comum(item, l);
            item->SetMes(l.valores.value("MESCROTRANFIN").toInt());
            item->SetContaContabil(l.texto("CONTACONTABIL"));
            Movimento(item, l);
        };
    return t;
}

} // namespace

// Kind 33 is always answered with the coded form. Kind 34 follows forma.vinculo, whereas kind 12
// reads forma.cronograma instead.
const TTipoRegistroCC* TiposCCCronogramas(int tag, const TFormaCC& forma) {
    static const TTipoRegistroCC GerarCronogramaTransferenciasFinanceiras = declara(false, true);
    static const TTipoRegistroCC GerarCronogramaTransferenciasPrevidenciarias = declara(true, true);
    static const TTipoRegistroCC GerarCronogramaTransferenciasPrevidenciariasSemVinculo =
        declara(true, false);
    if (tag == GerarCronogramaTransferenciasFinanceiras.tag)
        return &GerarCronogramaTransferenciasFinanceiras;
    if (tag == GerarCronogramaTransferenciasPrevidenciarias.tag)
        return forma.vinculo ? &GerarCronogramaTransferenciasPrevidenciarias
                             : &GerarCronogramaTransferenciasPrevidenciariasSemVinculo;
    return nullptr;
}
