// Record kind 9, commitment issue: one row per commitment of the journal, its classification, creditor,
// contracting and bidding, checked against the court's expense classification and cross-checked with the
// month's commitments.
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "monthly/TVerificacoesDiario.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"
#include <QHash>

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// The prefix heads the balance and write-failure messages. The error head is used for row errors
// and step errors.
const QString kPrefixo9 = QStringLiteral("EMISSAOEMPENHO(9): ");
const QString kErro9 = QStringLiteral("(9)EMISSÃOEMPENHO - ERRO: ");

// A posting with bidding: a bidding code other than the three codes of expenses without one.
const QString kComLicitacao =
    QStringLiteral("TRIM(COALESCE(CONDIA_TCE.LICIT, '')) NOT IN ('', '5', '6', '9')");
// The same bidding test as kComLicitacao, applied to the grouped row G instead of the journal.
const QString kComLicitacaoG = QStringLiteral("TRIM(COALESCE(G.LICIT, '')) NOT IN ('', '5', '6', '9')");

// Describes one commitment in the balance messages. A null issue date prints as empty text, and
// any other date prints as yyyy-MM-dd.
QString empenho(const TLinhaRegistroCC& l) {
    const QVariant data = l.valores.value(QStringLiteral("DATAEMISSAO"));
    return QStringLiteral("EMPENHO >= ORGÃO: ") + l.texto("ORGAO") + QStringLiteral(", UO: ") +
           l.texto("UO") + QStringLiteral(", UE: ") + l.texto("UE") + QStringLiteral(", FUNÇÃO: ") +
           l.texto("FUNCAO") + QStringLiteral(", SUBFUNÇÃO: ") + l.texto("SUBFUNCAO") +
           QStringLiteral(", PROGRAMA: ") + l.texto("PROGRAMA") + QStringLiteral(", AÇÃO: ") +
           l.texto("ACAO") + QStringLiteral(", CLASSIFICAÇÃO: ") + l.texto("CLASSIFICACAO") +
           QStringLiteral(", FONTE DE RECURSO: ") + l.texto("FONTERECURSOS") +
           QStringLiteral(", CODIGO APLICACAÇÃO: ") + l.texto("CODIGOAPLICACAO") +
           QStringLiteral(", EMPENHO: ") + l.texto("NUMEROEMPENHO") + QStringLiteral(", ANO EMPENHO: ") +
           l.texto("ANOEMPENHO") + QStringLiteral(", TIPO CREDOR: ") + l.texto("TIPOCREDOR") +
           QStringLiteral(", NUMERO CREDOR: ") + l.texto("NUMEROCREDOR") +
           QStringLiteral(", TIPO EMPENHO: ") + l.texto("TIPOEMPENHO") + QStringLiteral(", TIPO CONVÊNIO: ") +
           l.texto("TIPOCONVENIO") + QStringLiteral(", TIPO CONTRATO: ") + l.texto("TIPOCONTRATO") +
           QStringLiteral(", DATA EMPENHO: ") +
           (data.isNull() ? QString() : data.toDate().toString(QStringLiteral("yyyy-MM-dd"))) +
           QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

// Each staged row's expense classification against the court's table of the exercise, with its account.
void verificaEmpenhos(TConstrutorRegistroCC& c) {
    // Checks four numeric fields first: commitment type, agreement type, contract type and
    // supplier type. The classification check follows, then the application codes.
    TdmMensais& m = c.mensais();
    VerificaNumeros(c, kErro9,
                    {QStringLiteral("TPEM_NDOC"), QStringLiteral("CONVENIO_TIPO"),
                     QStringLiteral("CONTRATO_TIPO"), QStringLiteral("FORN_TIPO")});
    // Reads this month's rows already stored in ADP_CCR_EMISSAOEMPENHO, rather than the journal.
    // The classification it reads has already had its dots removed.
    TConsulta q(m.dm().Conexao, QStringLiteral("SELECT CLASSIFICACAO, CONTACONTABIL, NUMEROEMPENHO FROM "
                                               "ADP_CCR_EMISSAOEMPENHO WHERE ") +
                                    c.linhasDoMes() + QStringLiteral(" ORDER BY CODIGO"));
    c.liga(q);
    // Caches each classification|account pair, so DEVOLVE_CATEC is asked only once per pair. Every
    // row with a rejected pair still gets a line naming its commitment number.
    QHash<QString, bool> aceitas;
    for (q.abre(); !q.eof(); q.proximo()) {
        const QString classificacao = q.texto("CLASSIFICACAO");
        const QString chave = classificacao + QLatin1Char('|') + q.texto("CONTACONTABIL");
        auto achada = aceitas.constFind(chave);
        if (achada == aceitas.constEnd()) {
            QString copia = classificacao;
            // Uses the same analytic-only mode as kind 27. A copy is passed so the classification
            // used in the message is kept apart from the call.
            achada = aceitas.insert(chave, m.DEVOLVE_CATEC(copia, true, q.texto("CONTACONTABIL")));
        }
        if (!*achada) {
            m.adicionaLinhaMemo(kErro9 + QStringLiteral("MÓDULO CONTAS-EMPENHO->(") +
                                q.texto("NUMEROEMPENHO") + QStringLiteral(") CATEGORIA->") + classificacao +
                                QStringLiteral(" INVÁLIDA PARA ZELTRA OU NECESSÁRIO O DESDOBRO!)"));
            c.marcaErro();
        }
    }
    // The query is closed before the application-code check runs.
    q.fecha();
    VerificaCodigosAplicacao(c, kErro9);
}

// Declares kind 9 with the unit joins from kTTiposCCGrupos and a key built from the whole
// commitment. The earlier steps are the cancel question, then verificaEmpenhos, then the journal's
// expense cross-check.
TTipoRegistroCC declaraEmpenho() {
    TTipoRegistroCC t;
    t.tag = kCC_EmissaoEmpenho.tag;
    t.juncoes = kJuncoesUnidades;
    // The NUMLIC entry works out to NULL only for a posting with bidding and no number, and to 0
    // otherwise. For example, LICIT '1' with a null NUMLIC gives NULL, while LICIT '5' gives 0.
    t.obrigatorias = {{"FONGRUPO", "FONGRUPO", "Fonte de Recurso"},
                      {"VINGRUPO", "VINGRUPO", "Grupo do Código de Aplicação"},
                      {"VINCODIGO_DET", "VINCODIGO", "Desdobro do Código de Aplicação"},
                      {"TABEMPRESA.CODZELTRA", "ORGAO", "Orgão", true, "UG"},
                      {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODZELTRA)", "UO", "Unidade Orçamentária"},
                      {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODZELTRA)", "UE", "Unidade Executora"},
                      {"CDFUNCAO", "CDFUNCAO", "Função"},
                      {"CDSUBFUNCAO", "CDSUBFUNCAO", "SubFunção"},
                      {"CDPROGRAMA", "CDPROGRAMA", "Programa"},
                      {"CDPROJATIV", "CDPROJATIV", "Programa"},
                      {"CDCATEC", "CDCATEC", "Categoria Econômica"},
                      {"DATA_XML", "DATA_XML", "Data de Emissão"},
                      {"NDOC", "NDOC", "Número do Empenho"},
                      {"ANO_DOC", "ANO_DOC", "Ano do Empenho"},
                      {"LICIT", "LICIT", "Código da Licitação"},
                      // listed only for a posting with bidding
                      {"CASE WHEN TRIM(COALESCE(CONDIA_TCE.LICIT, '')) NOT IN ('', '5', '6', '9') AND "
                       "CONDIA_TCE.NUMLIC IS NULL THEN NULL ELSE 0 END",
                       "NUMLIC", "Número da Licitação"},
                      {"FORN_TIPO", "FORN_TIPO", "Tipo do Fornecedor"},
                      {"FORN_IDENT", "FORN_IDENT", "Número do Fornecedor"},
                      {"REGIMEDESPESA", "REGIMEDESPESA", "Regime da Despesa"},
                      {"TPEM_NDOC", "TPEM_NDOC", "Código do Tipo do Empenho"},
                      {"BALCO", "BALCO", "Código do Plano de Contas"},
                      {"UG", "UG", "Unidade Gestora"}};
    // Without bidding the bidding number is no part of the key: such rows of one commitment are one row.
    t.chaves = {{"TABEMPRESA.CODZELTRA", "ORGAO"},
                {"COALESCE(CONDIA_TCE.UO, TABORGAO.CODZELTRA)", "UO"},
                {"COALESCE(CONDIA_TCE.UE, TABUNIDADE.CODZELTRA)", "UE"},
                {"CDFUNCAO", "FUNCAO"},
                {"CDSUBFUNCAO", "SUBFUNCAO"},
                {"CDPROGRAMA", "PROGRAMA"},
                {"CDPROJATIV", "PROJATIV"},
                {"CDCATEC", "CATEC"},
                {"FONGRUPO", "FONGRUPO"},
                {"VINGRUPO", "VINGRUPO"},
                {"VINCODIGO_DET", "VINCODIGO"},
                {"FORN_TIPO", "FORN_TIPO"},
                {"FORN_IDENT", "FORN_IDENT"},
                {"NDOC", "NDOC"},
                {"ANO_DOC", "ANO_DOC"},
                {"TPEM_NDOC", "TPEM_NDOC"},
                {"COALESCE(CONDIA_TCE.CONVENIO_TIPO, '00')", "CONVENIO_TIPO"},
                {"COALESCE(CONDIA_TCE.CONTRATO_TIPO, '99')", "CONTRATO_TIPO"},
                {"REGIMEDESPESA", "REGIMEDESPESA"},
                {"LICIT", "LICIT"},
                {QStringLiteral("CASE WHEN ") + kComLicitacao + QStringLiteral(" THEN CONDIA_TCE.NUMLIC END"),
                 "NUMLIC"},
                {"DATA_XML", "DATA_XML"}};
    // CLASSIFICACAO here only removes the dots, with no trim and no NULLIF as in kinds 26 and 27.
    // The three bidding columns are mutually exclusive by the kComLicitacaoG test.
    t.colunas = {
        {"ORGAO", SqlInteiro("G.ORGAO")},
        {"UO", SqlInteiro("G.UO")},
        {"UE", SqlInteiro("G.UE")},
        {"FUNCAO", SqlTexto("G.FUNCAO")},
        {"SUBFUNCAO", SqlTexto("G.SUBFUNCAO")},
        {"PROGRAMA", SqlTexto("G.PROGRAMA")},
        {"ACAO", SqlTexto("G.PROJATIV")},
        {"CLASSIFICACAO", "REPLACE(G.CATEC, '.', '')"},
        {"FONTERECURSOS", SqlZerosEsquerda("G.FONGRUPO")},
        {"CODIGOAPLICACAO", SqlCodigoAplicacao("G.VINGRUPO", "G.VINCODIGO", false)},
        {"NUMEROEMPENHO", SqlTexto("G.NDOC")},
        {"ANOEMPENHO", SqlTexto("G.ANO_DOC")},
        {"TIPOEMPENHO", SqlDoisDigitos("G.TPEM_NDOC")},
        {"TIPOCONVENIO", SqlDoisDigitos("G.CONVENIO_TIPO")},
        {"TIPOCONTRATO", SqlDoisDigitos("G.CONTRATO_TIPO")},
        {"TIPOCREDOR", SqlDoisDigitos("G.FORN_TIPO")},
        {"NUMEROCREDOR", SqlTexto("G.FORN_IDENT")},
        {"REGIMEDESPESA", SqlTexto("G.REGIMEDESPESA")},
        {"DESPESASEMLICITACAO", QStringLiteral("CASE WHEN ") + kComLicitacaoG +
                                    QStringLiteral(" THEN NULL ELSE TRIM(COALESCE(G.LICIT, '')) END")},
        {"DESPESACOMLICITACAO",
         QStringLiteral("CASE WHEN ") + kComLicitacaoG + QStringLiteral(" THEN TRIM(G.LICIT) END")},
        {"NUMEROLICITACAO",
         QStringLiteral("CASE WHEN ") + kComLicitacaoG +
             QStringLiteral(" THEN COALESCE(CAST(G.NUMLIC AS VARCHAR(20)), '0/0000') END")},
        {"DATAEMISSAO", "G.DATA_XML"}};
    // The detail line lists journal aliases, not output columns. Its labels are built once, in a
    // static table.
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        static const std::pair<const char*, const char*> rotulos[] = {{"; EMPENHO: ", "NDOC"},
                                                                      {"; ANO: ", "ANO_DOC"},
                                                                      {"; TIPO EMP.: ", "TPEM_NDOC"},
                                                                      {"; LICIT: ", "LICIT"},
                                                                      {"; NUMLIC: ", "NUMLIC"},
                                                                      {"; REGIME: ", "REGIMEDESPESA"},
                                                                      {"; TIPO FORNEC: ", "FORN_TIPO"},
                                                                      {"; FORNECEDOR: ", "FORN_IDENT"},
                                                                      {"; ORGÃO: ", "ORGAO"},
                                                                      {"; UO: ", "UO"},
                                                                      {"; UE: ", "UE"},
                                                                      {"; FUNÇÃO: ", "FUNCAO"},
                                                                      {"; SUBFUNÇÃO: ", "SUBFUNCAO"},
                                                                      {"; PROGRAMA: ", "PROGRAMA"},
                                                                      {"; PROJATIV: ", "PROJATIV"},
                                                                      {"; CATEC: ", "CATEC"},
                                                                      {"; TIPO CONVÊNIO: ", "CONVENIO_TIPO"},
                                                                      {"; TIPO CONTRATO: ", "CONTRATO_TIPO"},
                                                                      {"; FONTE: ", "FONGRUPO"}};
        QString texto = QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
                        l.texto("BALCO");
        for (const auto& [rotulo, coluna] : rotulos)
            texto += QString::fromUtf8(rotulo) + l.texto(QString::fromLatin1(coluna));
        return texto + QStringLiteral("; VINCULO: ") + l.texto("VINGRUPO") + QStringLiteral(".") +
               l.texto("VINCODIGO") + QStringLiteral("; DATA: ") + Data(l, QStringLiteral("DATA_XML"));
    };
    // Collects the row errors in a set order: budget fields first, then the application code, the
    // commitment fields, the missing bidding number and finally the date.
    t.errosLinha = [](const TLinhaRegistroCC& l) {
        auto vazio = [](const char* campo) {
            return kErro9 + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
                   QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        };
        const QString naoInformado = QStringLiteral(" NÃO INFORMADO NAS CLASSIFICAÇÕES INICIAIS!!!");
        QStringList linhas = Vazios(
            l,
            {{"ORGAO", kErro9 + QStringLiteral("CAMPO \"COD. ZELTRA\" DA ENTIDADE ") + l.ug + naoInformado},
             {"UO", kErro9 + QStringLiteral("CAMPO \"COD. ZELTRA\" DA UNIDADE ORÇAMENTÁRIA") + naoInformado},
             {"UE", kErro9 + QStringLiteral("CAMPO \"COD. ZELTRA\" DA UNIDADE EXECUTORA") + naoInformado},
             {"FUNCAO", vazio("FUNÇÃO")},
             {"SUBFUNCAO", vazio("SUBFUNCAO")},
             {"PROGRAMA", vazio("PROGRAMA")},
             {"ACAO", vazio("PROJATIV")},
             {"FONTERECURSOS", vazio("FONGRUPO")}});
        if (l.vazio("CODIGOAPLICACAO"))
            linhas << kErro9 +
                          QStringLiteral(
                              "CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO");
        linhas << Vazios(l, {{"NUMEROEMPENHO", vazio("NDOC")},
                             {"ANOEMPENHO", vazio("ANO_DOC")},
                             {"TIPOEMPENHO", vazio("TPEM_NDOC")},
                             {"TIPOCONVENIO", vazio("TIPO CONVÊNIO")},
                             {"TIPOCONTRATO", vazio("TIPO CONTRATO")},
                             {"TIPOCREDOR", vazio("FORN_TIPO")},
                             {"NUMEROCREDOR", vazio("FORN_IDENT")},
                             {"REGIMEDESPESA", vazio("REGIMEDESPESA")}});
        // "0/0000" is the value NUMEROLICITACAO takes for a posting with bidding but no number. So
        // seeing it here means the number is missing.
        if (l.texto("NUMEROLICITACAO") == QLatin1String("0/0000"))
            linhas << vazio("NUMLIC");
        if (l.vazio("DATAEMISSAO"))
            linhas << vazio("DATA_XML");
        return linhas;
    };
    t.invertido = [](const TLinhaRegistroCC& l) {
        return kPrefixo9 + empenho(l) + QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return kPrefixo9 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA O ") + empenho(l) + QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kPrefixo9 + empenho(l) + QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao =
        kPrefixo9 + QStringLiteral("ERRO AO GRAVAR A TABELA DE EMISSÃO DE EMPENHO (ADP_CCR_EMISSAOEMPENHO)!");
    // The cancel question comes before anything of this kind.
    t.primeiroPasso = [](TConstrutorRegistroCC& c) { return c.mensais().CONTINUA(); };
    // verificaEmpenhos serves as this kind's own step.
    t.passoProprio = verificaEmpenhos;
    // Cross-checks the journal's expenses for the period from start to end. A failed check only
    // marks an error, and the builder's flow goes on.
    t.ultimoPasso = [](TConstrutorRegistroCC& c) {
        if (!TVerificacoesDiario(c.mensais()).VerificaDespesasDiario(c.periodo().inicio, c.periodo().fim))
            c.marcaErro();
    };
    // Adds one item to the commitment-issue list for each row. Unlike kinds 26 and 27, it sets the
    // entity directly from ORGAO, UO and UE, with toInt.
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.EmissaoEmpenho()->Add();
        TXMLCCEntidadeOrcamentaria_t_gen* e = item->EntidadeOrcamentaria();
        e->SetOrgao(l.valores.value("ORGAO").toInt());
        e->SetUO(l.valores.value("UO").toInt());
        e->SetUE(l.valores.value("UE").toInt());
        item->SetFuncao(l.texto("FUNCAO"));
        item->SetSubFuncao(l.texto("SUBFUNCAO"));
        item->SetPrograma(l.texto("PROGRAMA"));
        item->SetAcao(l.texto("ACAO"));
        item->SetClassificacaoDespesa(l.texto("CLASSIFICACAO"));
        item->SetFonteRecursos(l.texto("FONTERECURSOS"));
        // The application code is written only when it is present. Unlike the other kinds, it is
        // not passed through CopiaTexto.
        if (!l.vazio("CODIGOAPLICACAO"))
            item->SetCodigoAplicacao(l.texto("CODIGOAPLICACAO"));
        TXMLCCNumeroEmpenho_t_gen* numero = item->NumeroEmpenho();
        numero->SetNumero(l.texto("NUMEROEMPENHO"));
        numero->SetAno(l.texto("ANOEMPENHO"));
        item->SetTipoEmpenho(l.texto("TIPOEMPENHO"));
        // The contract type loses its leading zero, so "09" becomes "9". Empty text or text that
        // is not a number becomes "0".
        item->SetTipoContratacao(QString::number(l.texto("TIPOCONTRATO").toInt()));
        // The agreement type follows the same rule as kind 27: 0 is written as "00", and any other
        // value without leading zeros.
        const int convenio = l.texto("TIPOCONVENIO").toInt();
        item->SetTipoConvenio(convenio == 0 ? QStringLiteral("00") : QString::number(convenio));
        Credor(item->Credor(), l.texto("TIPOCREDOR"), l.texto("NUMEROCREDOR"));
        item->SetRegimeDespesa(l.texto("REGIMEDESPESA"));
        // A posting without bidding writes only the expense code. The bidding element is created
        // only when DESPESACOMLICITACAO is not null. It then carries the number, or "0/0000" when
        // the number is missing.
        if (!l.valores.value("DESPESASEMLICITACAO").isNull())
            item->SetDespesaSemLicitacao(l.texto("DESPESASEMLICITACAO"));
        if (!l.valores.value("DESPESACOMLICITACAO").isNull()) {
            TXMLCCDespesaComLicitacao_t_aux* licitacao = item->DespesaComLicitacao();
            licitacao->SetCodigoComLicitacao(l.texto("DESPESACOMLICITACAO"));
            licitacao->SetNumeroLicitacao(l.texto("NUMEROLICITACAO"));
        }
        const QVariant data = l.valores.value("DATAEMISSAO");
        item->SetDataEmissao(data.isNull() ? QString()
                                           : data.toDate().toString(QStringLiteral("yyyy-MM-dd")));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

} // namespace

// The description is built once, on the first call. The function returns it only for kind 9's tag
// and nullptr for any other tag. The TFormaCC argument is not used.
const TTipoRegistroCC* TiposCCEmpenho(int tag, const TFormaCC&) {
    static const TTipoRegistroCC empenho = declaraEmpenho();
    return tag == empenho.tag ? &empenho : nullptr;
}
