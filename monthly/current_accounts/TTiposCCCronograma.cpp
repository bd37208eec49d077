// Record kind 12, monthly disbursement schedule: one row per expense group, funding source, schedule
// month (the journal's MES, not the run's) and, with the client's schedule flag, application code.
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// kPrefixo12 opens the balance messages and the write error. kErro12 opens the per-field emptiness
// errors and is also passed to the number and application-code checks in passoProprio.
const QString kPrefixo12 = QStringLiteral("CRONOGRAMADESEMBOLSOMENSAL(12): ");
const QString kErro12 = QStringLiteral("(12)CRONOGRAMADESEMBOLSOMENSAL - ERRO: ");

// Reads the output columns GRUPODESPESA and FONTERECURSOS, not the journal fields. It is shared by
// the inverted, different and not-found messages.
QString grupoFonte(const TLinhaRegistroCC& l) {
    return QStringLiteral("GRUPO DESPESA: ") + l.texto("GRUPODESPESA") +
           QStringLiteral(", FONTE DE RECURSO: ") + l.texto("FONTERECURSOS");
}

// GerarCronogramaDesembolsoMensal
TTipoRegistroCC declaraCronograma(bool vinculo) {
    TTipoRegistroCC t;
    t.tag = kCC_CronogramaDesembolsoMensal.tag;
    // Each entry lists a journal column, its name and its label. With vinculo the list order is
    // FONGRUPO, VINGRUPO, VINCODIGO_DET, GRUPO_DES, MES, BALCO, UG; without it the two
    // application-code entries are absent.
    t.obrigatorias = {{"FONGRUPO", "FONGRUPO", "Fonte de Recurso"}};
    if (vinculo) {
        // A posting is not listed for its application code alone.
        t.obrigatorias.push_back({"VINGRUPO", "VINGRUPO", "Grupo do Código de Aplicação", false});
        t.obrigatorias.push_back({"VINCODIGO_DET", "VINCODIGO", "Desdobro do Código de Aplicação", false});
    }
    t.obrigatorias.insert(t.obrigatorias.end(), {{"GRUPO_DES", "GRUPO_DES", "Grupo da Despesa"},
                                                 {"MES", "MES", "Mês de Referência"},
                                                 {"BALCO", "BALCO", "Código do Plano de Contas"},
                                                 {"UG", "UG", "Unidade Gestora"}});
    // Without vinculo, chaves starts empty and the insert below only appends. With it, the two
    // coalesced code parts lead the keys, so postings with a null part group under '000' instead
    // of dropping out of the grouping.
    if (vinculo)
        t.chaves = {{"COALESCE(CONDIA_TCE.VINGRUPO, '000')", "VINGRUPO"},
                    {"COALESCE(CONDIA_TCE.VINCODIGO_DET, '000')", "VINCODIGO"}};
    // MES is keyed under the alias MESCRODES, which is the name colunas reads as G.MESCRODES and
    // the detail line reads as MESCRODES.
    t.chaves.insert(t.chaves.end(),
                    {{"FONGRUPO", "FONGRUPO"}, {"GRUPO_DES", "GRUPO_DES"}, {"MES", "MESCRODES"}});
    // Every column reads the grouped alias G. GRUPO_DES and MESCRODES go through SqlInteiro and
    // the source goes through SqlZerosEsquerda.
    t.colunas = {{"GRUPODESPESA", SqlInteiro("G.GRUPO_DES")},
                 {"FONTERECURSOS", SqlZerosEsquerda("G.FONGRUPO")}};
    if (vinculo)
        t.colunas.push_back({"CODIGOAPLICACAO", SqlCodigoAplicacao("G.VINGRUPO", "G.VINCODIGO", true)});
    t.colunas.push_back({"MESCRODES", SqlInteiro("G.MESCRODES")});
    t.ordenaPorConta = true;
    // Reads the raw journal names (BALCO, FONGRUPO, VINGRUPO, VINCODIGO) plus the keyed MESCRODES.
    // The VINCULO part appears only when the codes are among the keys.
    t.linhaDetalhamento = [vinculo](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; FONTE: ") + l.texto("FONGRUPO") +
               (vinculo ? QStringLiteral("; VINCULO: ") + l.texto("VINGRUPO") + QStringLiteral(".") +
                              l.texto("VINCODIGO")
                        : QString()) +
               QStringLiteral("; GRUPO DES.: ") + l.texto("GRUPO_DES") + QStringLiteral("; MÊS: ") +
               l.texto("MESCRODES");
    };
    // Each pair maps an output column to the message naming the journal field it came from; for
    // example, an empty MESCRODES is reported as field "MES". CODIGOAPLICACAO is not checked here.
    t.errosLinha = [](const TLinhaRegistroCC& l) {
        auto vazio = [](const char* campo) {
            return kErro12 + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
                   QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        };
        return Vazios(l, {{"GRUPODESPESA", vazio("GRUPO_DES")},
                          {"FONTERECURSOS", vazio("FONGRUPO")},
                          {"MESCRODES", vazio("MES")}});
    };
    t.invertido = [vinculo](const TLinhaRegistroCC& l) {
        return kPrefixo12 + QStringLiteral("CRONOGRAMA >=") + l.texto("CONTACONTABIL") + QStringLiteral(" ") +
               grupoFonte(l) +
               (vinculo ? QStringLiteral(", CÓD. APLICAÇÃO: ") + l.texto("CODIGOAPLICACAO") : QString()) +
               QStringLiteral(", MÊS DE REF.: ") + l.texto("MESCRODES") +
               QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    // anterior is the previous XML's balance, already formatted as text. It is shown beside this
    // row's SALDOINICIAL.
    t.diferente = [vinculo](const TLinhaRegistroCC& l, const QString& anterior) {
        return kPrefixo12 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA O CRONOGRAMA >= ") + grupoFonte(l) +
               (vinculo ? QStringLiteral(", CODIGO DE APLICAÇÃO: ") + l.texto("CODIGOAPLICACAO")
                        : QString()) +
               QStringLiteral(", MÊS DE REF.: ") + l.texto("MESCRODES") +
               QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
               QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN") + QStringLiteral("!");
    };
    // Captures nothing, so the message is the same with or without application codes.
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kPrefixo12 + QStringLiteral("CRONOGRAMA >=") + l.texto("CONTACONTABIL") + QStringLiteral(" ") +
               grupoFonte(l) + QStringLiteral(", MÊS DE REF.: ") + l.texto("MESCRODES") +
               QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao = kPrefixo12 + QStringLiteral("ERRO AO GRAVAR A TABELA DE CRONOGRAMA DE DESEMBOLSO MENSAL "
                                                 "(ADP_CCR_CRODES)!");
    // Ignores the month argument, unlike kinds 2 and 3, which use it to pick the menu.
    t.dicaInvertido = [](int) {
        return QStringLiteral(
            "ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"LANÇAMENTO ROTINA > VERIFICAÇÃO "
            "E AJUSTE DE SALDOS <CRONOGRAMA DE DESEMBOLSO>\" E EFETUE OS DEVIDOS ACERTOS");
    };
    // GRUPO_DES and MES are checked as numbers on every run. The application codes are checked
    // only when they are keyed.
    t.passoProprio = [vinculo](TConstrutorRegistroCC& c) {
        VerificaNumeros(c, kErro12, {QStringLiteral("GRUPO_DES"), QStringLiteral("MES")});
        if (vinculo)
            VerificaCodigosAplicacao(c, kErro12);
    };
    // Adds one XML entry per row. Entity, group and month are read as integers from valores. An
    // empty CODIGOAPLICACAO leaves the code unset, and Movimento completes the entry from the same
    // row.
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.CronogramaDesembolsoMensal()->Add();
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        item->SetGrupoDespesa(l.valores.value("GRUPODESPESA").toInt());
        item->SetFonteRecursos(l.texto("FONTERECURSOS"));
        if (!l.vazio("CODIGOAPLICACAO"))
            item->SetCodigoAplicacao(l.texto("CODIGOAPLICACAO"));
        item->SetMes(l.valores.value("MESCRODES").toInt());
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

} // namespace

const TTipoRegistroCC* TiposCCCronograma(int tag, const TFormaCC& forma) {
    // One declaration per form: the schedule's application codes on or off.
    static const TTipoRegistroCC cronograma[2] = {declaraCronograma(false), declaraCronograma(true)};
    return tag == cronograma[0].tag ? &cronograma[forma.cronograma ? 1 : 0] : nullptr;
}
