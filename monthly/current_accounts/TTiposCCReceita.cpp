// Record kinds 4 (revenue identifiers), 5 (revenue to be collected) and 6 (budget revenue forecast),
// with the correction of the journal's revenue codes that kind 4 runs first.
#include "core/Funcoes.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "monthly/TTravaLiberada.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// ---- Kind 4: revenue identifiers ----------------------------------------------------------------------

const QString kPrefixo4 = QStringLiteral("IDENTIFICADORRECEITAS(4): ");
// Shared by the kind 4 messages and by CorrigeCodigosReceita's log of refused updates.
const QString kErro4 = QStringLiteral("(4)IDENTIFICADORRECEITAS - ERRO: ");

// The identity text common to the inverted, differing and not-found messages of kind 4.
QString receita4(const TLinhaRegistroCC& l) {
    return QStringLiteral("CLASSIFICAÇÃO: ") + l.texto("CLASSIFICACAO") +
           QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

// Groups postings by the first ten characters of the revenue code, so codes that differ only after
// the tenth character fall under one key.
const QString kCodreSubstring = QStringLiteral("SUBSTRING(CONDIA_TCE.CODRE FROM 1 FOR 10)");

} // namespace

// Revenue codes written with dots or longer than nine characters on the revenue kinds' accounts, of every
// entity up to the period's end, are cut to their first eight digits under the run entity's lifted lock.
// The corrections commit together; a refused one is logged with its posting and the others go on.
void CorrigeCodigosReceita(TConstrutorRegistroCC& c) {
    TdmMensais& m = c.mensais();
    TConexao& conexao = m.dm().Conexao;
    TConsulta q(
        conexao,
        // The revenue accounts drive the read (see juncoesPeriodo); the WHERE drops those without lines.
        // The lines are found by account alone: every entity's lines up to the period's end are read, so
        // the date index would only add the whole year's entries to each account's look-up.
        QStringLiteral("SELECT A.SEQUENCIA, A.CODRE FROM CONPLA_TCE B LEFT JOIN CONDIA_TCE A ON A.BALCO = "
                       "B.BALCO AND A.DATAE + 0 <= :FIM WHERE A.DATAE + 0 <= :FIM AND (B.ESPECIFIC LIKE "
                       "'%(4)%' OR "
                       "B.ESPECIFIC LIKE "
                       "'%(5)%' OR B.ESPECIFIC LIKE '%(6)%' OR B.ESPECIFIC LIKE '%(18)%' OR B.ESPECIFIC "
                       "LIKE '%(35)%') AND (A.CODRE LIKE '%.%' OR SUBSTRING(A.CODRE FROM 10 FOR 1) <> '') "
                       "ORDER BY A.SEQUENCIA"));
    q.setParam(QStringLiteral("FIM"), c.periodo().fim);
    // All rows are read and the query closed before any update runs, so the read cursor is never
    // open while the same table is written; each pair keeps the original code for the log.
    std::vector<std::pair<QVariant, QString>> correcoes;
    for (q.abre(); !q.eof(); q.proximo())
        correcoes.emplace_back(q.valor(0), q.texto("CODRE"));
    q.fecha();
    // With nothing to correct, neither the lock nor a transaction is opened.
    if (correcoes.empty())
        return;
    // Taken for the run's entity and set before the transaction opens, and restored by repoe only
    // after the transaction scope has closed.
    TTravaLiberada trava(QStringLiteral("TDO"), m.ENTIDADE, m.CONJUNTO);
    {
        TEscopoTransacao transacao(conexao);
        TConsulta u(conexao,
                    QStringLiteral("UPDATE CONDIA_TCE SET CODRE = :CODRE WHERE SEQUENCIA = :SEQUENCIA"));
        for (const auto& [sequencia, codre] : correcoes) {
            // The new code is SomenteNumeros of the old one cut with left(8), so a
            // twelve-character result keeps its first eight characters and a shorter one is
            // written whole.
            u.setParam(QStringLiteral("CODRE"), SomenteNumeros(codre).left(8));
            u.setParam(QStringLiteral("SEQUENCIA"), sequencia);
            // A refused update is logged with its sequence and the database message and marks the
            // run as failed, but the loop goes on and the remaining corrections still commit.
            try {
                u.executa();
            } catch (const TErroBanco& e) {
                m.adicionaLinhaMemo(kErro4 + QStringLiteral("CÓDIGO DE RECEITA ") + codre +
                                    QStringLiteral(" DO LANÇAMENTO (CONTROLE: ") + sequencia.toString() +
                                    QStringLiteral(") NÃO FOI CORRIGIDO: ") + e.mensagem());
                c.marcaErro();
            }
        }
        transacao.commit();
    }
    trava.repoe();
}

namespace {

// Kind 4 has a single key, the truncated revenue code, and a single output column, the full code.
TTipoRegistroCC declaraIdentificador() {
    TTipoRegistroCC t;
    t.tag = kCC_IdentificadorReceitas.tag;
    t.brancoTituloErro = true;
    t.obrigatorias = {{"CODRE", "CODRE", "Código da Receita"},
                      {"BALCO", "BALCO", "Código do Plano de Contas"},
                      {"UG", "UG", "Unidade Gestora"}};
    t.chaves = {{kCodreSubstring, "CODRE"}};
    t.colunas = {{"CLASSIFICACAO", "G.CODRE"}};
    t.ordenaPorConta = true;
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; RECEITA: ") + l.texto("CODRE");
    };
    // No per-line empty checks: kind 4's only fields are the required CODRE, BALCO and UG.
    t.errosLinha = [](const TLinhaRegistroCC&) { return QStringList{}; };
    t.invertido = [](const TLinhaRegistroCC& l) {
        return kPrefixo4 + QStringLiteral("RECEITA >=  ") + receita4(l) +
               QStringLiteral(" COM SALDO FINAL INVERTIDO DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return kPrefixo4 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA A RECEITA >= ") + receita4(l) + QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kPrefixo4 + QStringLiteral("RECEITA >=  ") + receita4(l) + QStringLiteral(" COM SALDO DE ") +
               l.quantia("SALDOINICIAL") + QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao =
        kPrefixo4 +
        QStringLiteral("ERRO AO GRAVAR A TABELA DE IDENTIFICADOR DE RECEITAS (ADP_CCR_IDENTRECEITA)!");
    // Runs the code correction before the other steps; it returns true whatever happened, since
    // refused updates are reported through marcaErro instead.
    t.primeiroPasso = [](TConstrutorRegistroCC& c) {
        CorrigeCodigosReceita(c);
        return true;
    };
    t.passoProprio = [](TConstrutorRegistroCC& c) {
        // The month is captured by value; the predicate passed to VerificaReceitas returns true
        // for month 14 or for the code 19909900, and false otherwise.
        const int mes = c.periodo().mes;
        VerificaReceitas(
            c,
            [](const QString& codigo) {
                return kErro4 + QStringLiteral("FICHA DA RECEITA - CODIGO DE RECEITA ") + codigo +
                       QStringLiteral(" INVÁLIDO PARA ZELTRA");
            },
            [mes](const QString& codigo) { return mes == 14 || codigo == QLatin1String("19909900"); });
    };
    // Kind 4 entries carry only entity, classification and account, with Movimento adding the
    // amounts.
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.IdentificadorReceitas()->Add();
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        item->SetClassificacaoEconomicaReceita(l.texto("CLASSIFICACAO"));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

// ---- Kinds 5 and 6: revenue by source and application code, the forecast also by month ----------------

struct TTextosReceita {
    QString prefixo;   // "RECEITAARRECADAR(5): "
    QString erro;      // "(5)RECEITAARRECADAR - ERRO: "
    QString rejeitada; // after erro: "FICHA DA RECEITA - CODIGO DE RECEITA "
    QString rotuloNao; // "RECEITA >=  " of the not-found and inverted lines
    // Unlike the other fields, the complete message for a failed write, used as is.
    QString gravacao;
};

// With vinculo the application code is placed between source and account; without it the text runs
// straight from the source of funds to CONTA CONTABIL.
QString receita56(const TLinhaRegistroCC& l, bool vinculo) {
    return QStringLiteral("CLASSIFICAÇÃO: ") + l.texto("CLASSIFICACAO") +
           QStringLiteral(", FONTE DE RECURSO: ") + l.texto("FONTERECURSOS") + QStringLiteral(", ") +
           (vinculo
                ? QStringLiteral("CODIGO DE APLICAÇÃO: ") + l.texto("CODIGOAPLICACAO") + QStringLiteral(", ")
                : QString()) +
           QStringLiteral("CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

// Fills everything kinds 5 and 6 share; the caller sets tag, brancoTituloErro and item. Required
// fields keep the order CODRE, FONGRUPO, the two application-code fields, MES, BALCO, UG, with the
// optional ones left out when their flag is off.
void declaraReceita(TTipoRegistroCC& t, const TTextosReceita& x, bool vinculo, bool previsao) {
    t.obrigatorias = {{"CODRE", "CODRE", "Código da Receita"}, {"FONGRUPO", "FONGRUPO", "Fonte de Recurso"}};
    if (vinculo) {
        // The only required entries given a fourth value, false.
        t.obrigatorias.push_back({"VINGRUPO", "VINGRUPO", "Grupo do Código de Aplicação", false});
        t.obrigatorias.push_back({"VINCODIGO_DET", "VINCODIGO", "Desdobro do Código de Aplicação", false});
    }
    if (previsao)
        t.obrigatorias.push_back({"MES", "MES", "Mês da Previsão de Receita"});
    t.obrigatorias.push_back({"BALCO", "BALCO", "Código do Plano de Contas"});
    t.obrigatorias.push_back({"UG", "UG", "Unidade Gestora"});
    t.chaves = {{"FONGRUPO", "FONGRUPO"}};
    // Postings without an application code are grouped under '000' for both parts, so they form
    // one key instead of a null one.
    if (vinculo)
        t.chaves.insert(t.chaves.end(), {{"COALESCE(CONDIA_TCE.VINGRUPO, '000')", "VINGRUPO"},
                                         {"COALESCE(CONDIA_TCE.VINCODIGO_DET, '000')", "VINCODIGO"}});
    if (previsao)
        t.chaves.push_back({"MES", "MES"});
    // The revenue code is always the last key, after source, application code and month.
    t.chaves.push_back({kCodreSubstring, "CODRE"});
    // The source of funds is output through SqlZerosEsquerda, and its empty check below uses this
    // output name.
    t.colunas = {{"CLASSIFICACAO", "G.CODRE"}, {"FONTERECURSOS", SqlZerosEsquerda("G.FONGRUPO")}};
    if (vinculo)
        t.colunas.push_back({"CODIGOAPLICACAO", SqlCodigoAplicacao("G.VINGRUPO", "G.VINCODIGO", true)});
    if (previsao)
        t.colunas.push_back({"MESPREV", SqlInteiro("G.MES")});
    t.ordenaPorConta = true;
    t.linhaDetalhamento = [vinculo, previsao](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; FONTE: ") + l.texto("FONGRUPO") +
               (vinculo ? QStringLiteral("; VINCULO: ") + l.texto("VINGRUPO") + QStringLiteral(".") +
                              l.texto("VINCODIGO")
                        : QString()) +
               (previsao ? QStringLiteral("; MÊS: ") + l.texto("MES") : QString()) +
               QStringLiteral("; RECEITA: ") + l.texto("CODRE");
    };
    // Copies only the error prefix, so the errosLinha lambda holds just that string and the flag,
    // not the whole text set.
    const QString erro = x.erro;
    t.errosLinha = [erro, previsao](const TLinhaRegistroCC& l) {
        QStringList linhas =
            Vazios(l, {{"FONTERECURSOS",
                        erro + QStringLiteral("CAMPO \"FONGRUPO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO")}});
        // The month check exists only in the forecast variant and uses the integer output MESPREV,
        // not the MES field.
        if (previsao && l.vazio("MESPREV"))
            linhas << erro + QStringLiteral("CAMPO \"MES\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO");
        return linhas;
    };
    t.invertido = [x, vinculo](const TLinhaRegistroCC& l) {
        return x.prefixo + x.rotuloNao + receita56(l, vinculo) + QStringLiteral(" COM SALDO FINAL DE ") +
               l.quantia("SALDOFINAL") + QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [x, vinculo](const TLinhaRegistroCC& l, const QString& anterior) {
        return x.prefixo + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA A RECEITA >= ") + receita56(l, vinculo) + QStringLiteral("!");
    };
    t.naoEncontrado = [x, vinculo](const TLinhaRegistroCC& l) {
        return x.prefixo + x.rotuloNao + receita56(l, vinculo) + QStringLiteral(" COM SALDO DE ") +
               l.quantia("SALDOINICIAL") + QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao = x.gravacao;
    // Application codes are checked only in the vinculo variants, whose lines carry them.
    t.passoProprio = [x, vinculo](TConstrutorRegistroCC& c) {
        VerificaReceitas(c, [x](const QString& codigo) {
            return x.erro + x.rejeitada + codigo + QStringLiteral(" INVÁLIDO PARA ZELTRA");
        });
        if (vinculo)
            VerificaCodigosAplicacao(c, x.erro);
    };
}

TTipoRegistroCC declaraArrecadar(bool vinculo) {
    TTipoRegistroCC t;
    t.tag = kCC_ReceitaArrecadar.tag;
    t.brancoTituloErro = true;
    declaraReceita(t,
                   {QStringLiteral("RECEITAARRECADAR(5): "), QStringLiteral("(5)RECEITAARRECADAR - ERRO: "),
                    QStringLiteral("FICHA DA RECEITA - CODIGO DE RECEITA "), QStringLiteral("RECEITA >=  "),
                    QStringLiteral("RECEITAARRECADAR(5): ERRO AO GRAVAR A TABELA DE RECEITA ARRECADAR "
                                   "(ADP_CCR_ARRECRECEITA)!")},
                   vinculo, false);
    // The application code is set only when the line has one; the variant without vinculo declares
    // no such column.
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.ReceitaArrecadar()->Add();
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        item->SetClassificacaoEconomicaReceita(l.texto("CLASSIFICACAO"));
        item->SetFonteRecursos(l.texto("FONTERECURSOS"));
        if (!l.vazio("CODIGOAPLICACAO"))
            item->SetCodigoAplicacao(l.texto("CODIGOAPLICACAO"));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

// Same construction as kind 5 with the month added; its rejected-code and not-found label texts
// differ slightly in spacing from kind 5's.
TTipoRegistroCC declaraPrevisao(bool vinculo) {
    TTipoRegistroCC t;
    t.tag = kCC_PrevisaoReceitaOrcamentaria.tag;
    t.brancoTituloErro = true;
    declaraReceita(
        t,
        {QStringLiteral("PREVISÃORECEITAORÇAMENTÁRIA(6): "),
         QStringLiteral("(6)PREVISAORECEITAORCAMENTARIA - ERRO: "),
         QStringLiteral("FICHA DA RECEITA- CODIGO DE RECEITA "), QStringLiteral("RECEITA >= "),
         QStringLiteral("PREVISÃORECEITAORÇAMENTÁRIA(6): ERRO AO GRAVAR A TABELA DE PREVISÃO DE RECEITA "
                        "ORÇAMENTARIA (ADP_CCR_PREVRECORC)!")},
        vinculo, true);
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.PrevisaoReceitaOrcamentaria()->Add();
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        item->SetClassificacaoEconomicaReceita(l.texto("CLASSIFICACAO"));
        item->SetFonteRecursos(l.texto("FONTERECURSOS"));
        if (!l.vazio("CODIGOAPLICACAO"))
            item->SetCodigoAplicacao(l.texto("CODIGOAPLICACAO"));
        // The forecast month is written as an integer from the MESPREV column.
        item->SetMes(l.valores.value("MESPREV").toInt());
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

} // namespace

// Kinds 5 and 6 each keep two prebuilt variants sharing one tag, so the tag is matched on element
// 0 and the form's vinculo or previsao flag picks the element; kind 4 ignores the form.
const TTipoRegistroCC* TiposCCReceita(int tag, const TFormaCC& forma) {
    static const TTipoRegistroCC identificador = declaraIdentificador();
    static const TTipoRegistroCC arrecadar[2] = {declaraArrecadar(false), declaraArrecadar(true)};
    static const TTipoRegistroCC previsao[2] = {declaraPrevisao(false), declaraPrevisao(true)};
    if (tag == identificador.tag)
        return &identificador;
    if (tag == arrecadar[0].tag)
        return &arrecadar[forma.vinculo ? 1 : 0];
    if (tag == previsao[0].tag)
        return &previsao[forma.previsao ? 1 : 0];
    return nullptr;
}
