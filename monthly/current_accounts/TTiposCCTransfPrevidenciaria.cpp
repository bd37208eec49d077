// Record kind 31, pension transfers: one row per budget classification, application code, funding source
// and account; the application code is required and checked against the court's tables.
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

const QString kPrefixo31 = QStringLiteral("TRANSFERENCIAPREVIDENCIARIA(31): ");
const QString kErro31 = QStringLiteral("(31)TRANSFERENCIAPREVIDENCIARIA - ERRO: ");

QString descricao31(const TLinhaRegistroCC& l) {
    return l.texto("FUNCAO") + QStringLiteral(", SUBFUNÇÃO: ") + l.texto("SUBFUNCAO") +
           QStringLiteral(", PROGRAMA: ") + l.texto("PROGRAMA") + QStringLiteral(", AÇÃO: ") +
           l.texto("ACAO") + QStringLiteral(", CÓDIGO DE APLICAÇÃO: ") + l.texto("CODIGOAPLICACAO") +
           QStringLiteral(",FONTE DE RECURSO: ") + l.texto("FONTERECURSOS") +
           QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

TTipoRegistroCC declaraTransfPrevidenciaria() {
    TTipoRegistroCC t;
    t.tag = kCC_TransferenciaPrevidenciaria.tag;
    t.obrigatorias = {{"FONGRUPO", "FONGRUPO", "Fonte de Recurso"},
                      {"VINGRUPO", "VINGRUPO", "Grupo do Código de Aplicação"},
                      {"VINCODIGO_DET", "VINCODIGO", "Desdobro do Código de Aplicação"},
                      {"CDFUNCAO", "CDFUNCAO", "Função"},
                      {"CDSUBFUNCAO", "CDSUBFUNCAO", "SubFunção"},
                      {"CDPROGRAMA", "CDPROGRAMA", "Programa"},
                      {"CDPROJATIV", "CDPROJATIV", "Programa"},
                      {"BALCO", "BALCO", "Código do Plano de Contas"},
                      {"UG", "UG", "Unidade Gestora"}};
    t.chaves = {{"CDFUNCAO", "FUNCAO"},     {"CDSUBFUNCAO", "SUBFUNCAO"}, {"CDPROGRAMA", "PROGRAMA"},
                {"CDPROJATIV", "PROJATIV"}, {"VINGRUPO", "VINGRUPO"},     {"VINCODIGO_DET", "VINCODIGO"},
                {"FONGRUPO", "FONGRUPO"}};
    t.colunas = {{"FUNCAO", SqlTexto("G.FUNCAO")},
                 {"SUBFUNCAO", SqlTexto("G.SUBFUNCAO")},
                 {"PROGRAMA", SqlTexto("G.PROGRAMA")},
                 {"ACAO", SqlTexto("G.PROJATIV")},
                 {"FONTERECURSOS", SqlDoisDigitos("G.FONGRUPO")},
                 {"CODIGOAPLICACAO", SqlCodigoAplicacao("G.VINGRUPO", "G.VINCODIGO", false)}};
    t.linhaDetalhamento = [](const TLinhaRegistroCC& l) {
        return QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
               l.texto("BALCO") + QStringLiteral("; FUNÇÃO: ") + l.texto("FUNCAO") +
               QStringLiteral("; SUBFUNÇÃO: ") + l.texto("SUBFUNCAO") + QStringLiteral("; PROGRAMA: ") +
               l.texto("PROGRAMA") + QStringLiteral("; PROJATIV: ") + l.texto("PROJATIV") +
               QStringLiteral("; FONTE: ") + l.texto("FONGRUPO") + QStringLiteral("; VINCULO: ") +
               l.texto("VINGRUPO") + QStringLiteral(".") + l.texto("VINCODIGO");
    };
    t.errosLinha = [](const TLinhaRegistroCC& l) {
        auto vazio = [](const char* campo) {
            return kErro31 + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
                   QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        };
        QStringList linhas = Vazios(l, {{"FUNCAO", vazio("FUNCAO")},
                                        {"SUBFUNCAO", vazio("SUBFUNCAO")},
                                        {"PROGRAMA", vazio("PROGRAMA")},
                                        {"ACAO", vazio("PROJATIV")},
                                        {"FONTERECURSOS", vazio("FONGRUPO")}});
        if (l.vazio("CODIGOAPLICACAO"))
            linhas << kErro31 +
                          QStringLiteral(
                              "CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO");
        return linhas;
    };
    t.invertido = [](const TLinhaRegistroCC& l) {
        return kPrefixo31 + QStringLiteral("TRANSF. PREVIDÊNCIARIA >= FUNÇÃO: ") + descricao31(l) +
               QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [](const TLinhaRegistroCC& l, const QString& anterior) {
        return kPrefixo31 + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA A TRANSF. PREVIDÊNCIARIA >= FUNÇÃO: ") + descricao31(l) +
               QStringLiteral("!");
    };
    t.naoEncontrado = [](const TLinhaRegistroCC& l) {
        return kPrefixo31 + QStringLiteral("TRANSF. PREVIDÊNCIARIA >= FUNÇÃO: ") + descricao31(l) +
               QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao =
        kPrefixo31 +
        QStringLiteral("ERRO AO GRAVAR A TABELA DE TRANSF. PREVIDÊNCIARIA (ADP_CCR_TRANSFPREVIDENC)!");
    t.passoProprio = [](TConstrutorRegistroCC& c) {
        VerificaNumeros(c, kErro31, {QStringLiteral("FONGRUPO")});
        VerificaCodigosAplicacao(c, kErro31);
    };
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.TransferenciaPrevidenciaria()->Add();
        item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
        item->SetFuncao(l.texto("FUNCAO"));
        item->SetSubFuncao(l.texto("SUBFUNCAO"));
        item->SetPrograma(l.texto("PROGRAMA"));
        item->SetAcao(l.texto("ACAO"));
        item->SetFonteRecursos(l.texto("FONTERECURSOS"));
        if (!l.vazio("CODIGOAPLICACAO"))
            item->SetCodigoAplicacao(l.texto("CODIGOAPLICACAO"));
        item->SetContaContabil(l.texto("CONTACONTABIL"));
        Movimento(item, l);
    };
    return t;
}

} // namespace

const TTipoRegistroCC* TiposCCTransfPrevidenciaria(int tag, const TFormaCC&) {
    static const TTipoRegistroCC GerarTransferenciaPrevidenciaria = declaraTransfPrevidenciaria();
    return tag == GerarTransferenciaPrevidenciaria.tag ? &GerarTransferenciaPrevidenciaria : nullptr;
}
