// Record kinds 22 to 24, agreements granted, received and settled: one row per agreement, counterparty,
// source, application code and date of the event; the application codes go through the court's tables.
#include "core/Funcoes.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TPassosCC.h"
#include "monthly/current_accounts/TTiposCCGrupos.h"

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;
using namespace PassosCC;

// What tells the three kinds apart.
struct TConvenio {
    // Inside declara, the tag also chooses several things: the date label, the order of required
    // fields, the detail-line layout, the source label passed to chave, and whether
    // dicaDetalhamento and the code-group prefix are set.
    int tag;
    const char* erro;   // prefix of the row lines and of the code checks
    const char* cabeca; // prefix of the balance lines
    // Name of the staged date column. declara stages G.DATA_XML under this name and checks it in
    // errosLinha, and chave reads it back through Data.
    const char* dataColuna;
    const char* dataChave; // ", DATA CONCESSÃO: "
    const char* gravacao;
    const char* menu;    // "<CONVÊNIOS CONCEDIDOS>" of the hint after an inverted balance; none without
    bool credorPrimeiro; // the type of the counterparty before its number
};

// Builds the description shared by the balance messages. It writes number/year and the
// counterparty type and number. Only when comCodigo holds does it add fonte followed by the source
// and the application code. It ends with the kind's date label, Data of its date column, the
// account and the entity. fonte carries its own leading comma and label.
QString chave(const TConvenio& a, const TLinhaRegistroCC& l, const char* fonte, bool comCodigo) {
    QString d = QStringLiteral("CONVÊNIO >= NUMERO: ") + l.texto("NUMEROCONVENIO") + QStringLiteral("/") +
                l.texto("ANOCONVENIO") + QStringLiteral(", TIPO DE CREDOR: ") + l.texto("TIPOCREDOR") +
                QStringLiteral(", NÚMERO DO CREDOR: ") + l.texto("NUMEROCREDOR");
    if (comCodigo)
        d += QString::fromUtf8(fonte) + l.texto("FONTERECURSOS") + QStringLiteral(", CÓDIGO DE APLICAÇÃO: ") +
             l.texto("CODIGOAPLICACAO");
    return d + QString::fromUtf8(a.dataChave) + Data(l, QString::fromUtf8(a.dataColuna)) +
           QStringLiteral(", CONTA CONTABIL: ") + l.texto("CONTACONTABIL") +
           QStringLiteral(", ENTIDADE QORN: ") + l.texto("ENTIDADE_QORN");
}

// Formats the raw DATA_XML as day/month/four-digit year for the detail line, or returns an empty
// string when the value is null.
QString dataCurta(const TLinhaRegistroCC& l) {
    const QVariant d = l.valores.value(QStringLiteral("DATA_XML"));
    return d.isNull() ? QString() : d.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

TTipoRegistroCC declara(const TConvenio& a) {
    const QString erro = QString::fromUtf8(a.erro);
    const QString cabeca = QString::fromUtf8(a.cabeca);
    const QString dataColuna = QString::fromUtf8(a.dataColuna);
    TTipoRegistroCC t;
    t.tag = a.tag;
    // Any tag other than 22 or 23 gets the settlement label.
    const char* data = a.tag == 22   ? "Data da Concessão"
                       : a.tag == 23 ? "Data do Recebimento"
                                     : "Data da Quitação";
    // Kind 22 lists source, group and code first, while the other two list them after the
    // counterparty. Both lists end with BALCO and UG, and the key below is the same for all three
    // kinds.
    if (a.tag == 22)
        t.obrigatorias = {{"FONGRUPO", "FONGRUPO", "Fonte de Recursos"},
                          {"VINGRUPO", "VINGRUPO", "Grupo do Vinculo"},
                          {"VINCODIGO_DET", "VINCODIGO", "Código do Vinculo"},
                          {"DATA_XML", "DATA_XML", data},
                          {"NUMCONV", "NUMCONV", "Número do Convênio"},
                          {"ANO_CONV", "ANO_CONV", "Ano do Convênio"},
                          {"FORN_TIPO", "FORN_TIPO", "Tipo do Fornecedor"},
                          {"FORN_IDENT", "FORN_IDENT", "Número do Fornecedor"}};
    else
        t.obrigatorias = {{"DATA_XML", "DATA_XML", data},
                          {"NUMCONV", "NUMCONV", "Número do Convênio"},
                          {"ANO_CONV", "ANO_CONV", "Ano do Convênio"},
                          {"FORN_TIPO", "FORN_TIPO", "Tipo do Fornecedor"},
                          {"FORN_IDENT", "FORN_IDENT", "Número do Fornecedor"},
                          {"FONGRUPO", "FONGRUPO", a.tag == 23 ? "Fonte de Recurso" : "Fonte Grupo"},
                          {"VINGRUPO", "VINGRUPO", "Grupo do Vínculo"},
                          {"VINCODIGO_DET", "VINCODIGO", "Código do Vínculo"}};
    t.obrigatorias.push_back({"BALCO", "BALCO", "Código do Plano de Contas"});
    t.obrigatorias.push_back({"UG", "UG", "Unidade Gestora"});
    t.chaves = {{"NUMCONV", "NUMCONV"},         {"ANO_CONV", "ANO_CONV"}, {"FORN_TIPO", "FORN_TIPO"},
                {"FORN_IDENT", "FORN_IDENT"},   {"FONGRUPO", "FONGRUPO"}, {"VINGRUPO", "VINGRUPO"},
                {"VINCODIGO_DET", "VINCODIGO"}, {"DATA_XML", "DATA_XML"}};
    // The counterparty's type and number are staged in the order credorPrimeiro gives: type first
    // for concessão, number first for the other two kinds.
    const TColunaEstagioCC tipo{"TIPOCREDOR", SqlDoisDigitos("G.FORN_TIPO")};
    const TColunaEstagioCC numero{"NUMEROCREDOR", SqlTexto("G.FORN_IDENT")};
    if (a.credorPrimeiro)
        t.colunas = {tipo, numero};
    else
        t.colunas = {numero, tipo};
    t.colunas.push_back({"NUMEROCONVENIO", SqlTexto("G.NUMCONV")});
    t.colunas.push_back({"ANOCONVENIO", SqlTexto("G.ANO_CONV")});
    t.colunas.push_back({"FONTERECURSOS", SqlDoisDigitos("G.FONGRUPO")});
    // The application code is a single column built from both VINGRUPO and VINCODIGO, which is why
    // errosLinha reports the two fields together.
    t.colunas.push_back({"CODIGOAPLICACAO", SqlCodigoAplicacao("G.VINGRUPO", "G.VINCODIGO", false)});
    // Unlike kinds 36 and 38, the date is staged without a cast, so item and chave read it through
    // Data instead of texto.
    t.colunas.push_back({dataColuna, "G.DATA_XML"});
    const int tag = a.tag;
    // tag is copied so the lambda holds no reference to a. Kind 22 prints the date right after the
    // supplier, while kinds 23 and 24 print it at the end.
    t.linhaDetalhamento = [tag](const TLinhaRegistroCC& l) {
        QString d = QStringLiteral("CONTA CORRENTE: UG: ") + l.ug + QStringLiteral("; CONTA CONTÁBIL: ") +
                    l.texto("BALCO") + QStringLiteral("; CONVÊNIO: ") + l.texto("NUMCONV") +
                    QStringLiteral("; ANO: ") + l.texto("ANO_CONV") + QStringLiteral("; TIPO FORNEC.: ") +
                    l.texto("FORN_TIPO") + QStringLiteral("; FORNEC.: ") + l.texto("FORN_IDENT");
        // The code is the two journal parts joined with nothing between them; for example, "1" and
        // "100" give "1100".
        const QString codigo = l.texto("VINGRUPO") + l.texto("VINCODIGO");
        if (tag == 22)
            return d + QStringLiteral("; DATA: ") + dataCurta(l) + QStringLiteral("; FONTE GRUPO.: ") +
                   l.texto("FONGRUPO") + QStringLiteral("; CÓDIGO DE APLICAÇÃO.: ") + codigo;
        return d + (tag == 23 ? QStringLiteral("; FONTE RECURSOS.: ") : QStringLiteral("; FONTE GRUPO.: ")) +
               l.texto("FONGRUPO") +
               (tag == 23 ? QStringLiteral("; CÓDIGO DE APLICAÇÃO.: ")
                          : QStringLiteral("; CÓDIGO DE APLICAÇÃO: ")) +
               codigo + QStringLiteral("; DATA: ") + dataCurta(l);
    };
    const bool credorPrimeiro = a.credorPrimeiro;
    // The checks run in this order: the two counterparty columns in staged order; then number,
    // year and source; then one joint line when CODIGOAPLICACAO is empty; and last the date
    // column.
    t.errosLinha = [erro, credorPrimeiro, dataColuna](const TLinhaRegistroCC& l) {
        auto vazio = [&erro](const char* campo) {
            return erro + QStringLiteral("CAMPO \"") + QString::fromUtf8(campo) +
                   QStringLiteral("\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO!!!");
        };
        std::vector<std::pair<QString, QString>> credor{{"TIPOCREDOR", vazio("FORN_TIPO")},
                                                        {"NUMEROCREDOR", vazio("FORN_IDENT")}};
        // Swapped for kinds 23 and 24 so the checks follow the number-first order of their staged
        // columns.
        if (!credorPrimeiro)
            std::swap(credor[0], credor[1]);
        QStringList linhas = Vazios(l, credor);
        linhas << Vazios(l, {{"NUMEROCONVENIO", vazio("NUMCONV")},
                             {"ANOCONVENIO", vazio("ANO_CONV")},
                             {"FONTERECURSOS", vazio("FONGRUPO")}});
        if (l.vazio("CODIGOAPLICACAO"))
            linhas << erro + QStringLiteral(
                                 "CAMPO \"VINGRUPO\" E/OU \"VINCODIGO\" DO DIÁRIO RAZÃO NÃO PODE SER VAZIO");
        linhas << Vazios(l, {{dataColuna, vazio("DATA_XML")}});
        return linhas;
    };
    // a is a temporary in each declaring function's call, so the lambdas keep a copy. The copy's
    // char pointers refer to string literals with static storage, so they stay usable after
    // declara returns.
    const TConvenio c = a;
    t.invertido = [c, cabeca](const TLinhaRegistroCC& l) {
        // Kind 22's inverted line leaves out the source and application code; kinds 23 and 24
        // include them.
        return cabeca + chave(c, l, ", FONTE DE RECURSO: ", c.tag != 22) +
               QStringLiteral(" COM SALDO FINAL DE ") + l.quantia("SALDOFINAL") +
               QStringLiteral(" INVERTIDO EM RELAÇÃO A SUA NATUREZA!");
    };
    t.diferente = [c, cabeca](const TLinhaRegistroCC& l, const QString& anterior) {
        return cabeca + QStringLiteral("SALDO DO XML ANTERIOR (") + anterior +
               QStringLiteral(") DIFERENTE DO SALDO DO DIÁRIO (") + l.quantia("SALDOINICIAL") +
               QStringLiteral(") PARA O ") +
               chave(c, l, c.tag == 23 ? ", FONTE DE RECURSOS: " : ", FONTE DE RECURSO: ", true) +
               QStringLiteral("!");
    };
    t.naoEncontrado = [c, cabeca](const TLinhaRegistroCC& l) {
        return cabeca + chave(c, l, c.tag == 24 ? ", FONTE DE RECURCO: " : ", FONTE DE RECURSO: ", true) +
               QStringLiteral(" COM SALDO DE ") + l.quantia("SALDOINICIAL") +
               QStringLiteral(" E NÃO ENCONTRANDO NO XML ANTERIOR!");
    };
    t.erroGravacao = QString::fromUtf8(a.gravacao);
    // Kind 24 passes a null menu, so dicaInvertido is not set for it.
    if (a.menu) {
        const QString menu = QString::fromUtf8(a.menu);
        t.dicaInvertido = [menu](int mes) {
            return QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO RAZÃO, CLIQUE NO MENU \"") +
                   (mes >= 13 ? QStringLiteral("LANÇAMENTO FINAL") : QStringLiteral("LANÇAMENTO ROTINA")) +
                   QStringLiteral(" > VERIFICAÇÃO E AJUSTE DE SALDOS ") + menu +
                   QStringLiteral("\" E EFETUE OS DEVIDOS ACERTOS");
        };
    }
    // Only kind 23 gets the detail hint. Month 13 or above points to the final-entry menu and the
    // 13th-month adjustment option; lower months point to the routine ones.
    if (a.tag == 23)
        t.dicaDetalhamento = [](int mes) {
            const bool final_ = mes >= 13;
            return (final_ ? QStringLiteral("SOLUÇÃO: NTRE NO MÓDULO DIÁRIO ZELTRA, CLIQUE NO MENU \"")
                           : QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO DIÁRIO ZELTRA, CLIQUE NO MENU \"")) +
                   (final_ ? QStringLiteral("LANÇAMENTO FINAL") : QStringLiteral("LANÇAMENTO ROTINA")) +
                   QStringLiteral("\", \rEM SEGUIDA NA OPÇÃO \"") +
                   (final_ ? QStringLiteral("AJUSTE DE DETALHAMENTO NO 13º <TODOS>")
                           : QStringLiteral("AJUSTE DE DETALHAMENTO <TODOS>")) +
                   QStringLiteral("\" \rE EFETUE OS ACERTOS");
        };
    // Set only for kind 22; kinds 23 and 24 pass an empty string.
    const QString prefixoGrupo = a.tag == 22 ? QStringLiteral("(22)CONCESSÃOCONVENIOS- ERRO: ") : QString();
    // Runs the numeric check on FONGRUPO and then the application-code check. Both use the kind's
    // own prefix and work on the whole builder rather than one row.
    t.passoProprio = [erro, prefixoGrupo](TConstrutorRegistroCC& cc) {
        VerificaNumeros(cc, erro, {QStringLiteral("FONGRUPO")});
        VerificaCodigosAplicacao(cc, erro, {}, prefixoGrupo);
    };
    return t;
}

// Fills the fields the three element types share. It compiles for any type that offers these
// setters and the nested Credor and NumeroConvenio.
template <class TItem> void preenche(TItem* item, const TLinhaRegistroCC& l) {
    item->SetEntidade(l.valores.value("ENTIDADE_ZELTRA").toInt());
    Credor(item->Credor(), l.texto("TIPOCREDOR"), l.texto("NUMEROCREDOR"));
    NumeroConvenio(item->NumeroConvenio(), l);
    item->SetFonteRecursos(l.texto("FONTERECURSOS"));
    item->SetCodigoAplicacao(CopiaTexto(l.texto("CODIGOAPLICACAO")));
}

// Closes an element with the account and Movimento, after the caller has set its own date.
template <class TItem> void fim(TItem* item, const TLinhaRegistroCC& l) {
    item->SetContaContabil(l.texto("CONTACONTABIL"));
    Movimento(item, l);
}

TTipoRegistroCC declaraConcessao() {
    // The initializer follows the field order of TConvenio: tag, row prefix, balance prefix, date
    // column, date label, write error, menu, credorPrimeiro. Moving a field in the struct shifts
    // all three calls.
    TTipoRegistroCC t = declara({kCC_ConcessaoConvenios.tag, "(22)CONCESSÃOCONVENIOS - ERRO: ",
                                 "CONCESSÃOCONVENIOS(22): ", "DATACONCESSAO", ", DATA CONCESSÃO: ",
                                 "CONCESSAOCONVENIOS(22): ERRO AO GRAVAR A TABELA DE CONCESSÃO DE CONVÊNIOS "
                                 "(ADP_CCR_CONCESSAOCONVENIO)!",
                                 "<CONVÊNIOS CONCEDIDOS>", true});
    // Fills the shared fields, then the concession date read with Data, then the account and
    // movement.
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.ConcessaoConvenios()->Add();
        preenche(item, l);
        item->SetDataConcessao(Data(l, "DATACONCESSAO"));
        fim(item, l);
    };
    return t;
}

TTipoRegistroCC declaraRecebimento() {
    // Kind 23 puts the number before the type, and it is the only kind whose declara also sets a
    // detail hint.
    TTipoRegistroCC t =
        declara({kCC_RecebimentoConvenios.tag, "(23)RECEBIMENTOCONVÊNIOS - ERRO: ",
                 "RECEBIMENTOCONVENIOS(23): ", "DATARECEBIMENTO", ", DATA RECEBIMENTO: ",
                 "RECEBIMENTOCONVENIOS(23): ERRO AO GRAVAR A TABELA DE RECEBIMENTO DE CONVENIOS "
                 "(ADP_CCR_RECEBCONVENIO)!",
                 "<CONVÊNIOS RECEBIDOS>", false});
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.RecebimentoConvenios()->Add();
        preenche(item, l);
        item->SetDataRecebimento(Data(l, "DATARECEBIMENTO"));
        fim(item, l);
    };
    return t;
}

TTipoRegistroCC declaraQuitacao() {
    // Kind 24 passes no menu, so it gets no inverted-balance hint, and it puts the counterparty
    // number before its type.
    TTipoRegistroCC t = declara(
        {kCC_QuitacaoConvenios.tag,
         "(24)QUITAÇÃOCONVÊNIOS - ERRO: ", "QUITACAOCONVENIO(24): ", "DATAQUITACAO", ", DATA QUITAÇÃO: ",
         "QUITACAOCONVENIO(24): ERRO AO GRAVAR A TABELA DE QUITAÇÃO DE CONVENIOS (ADP_CCR_QUITACAOCONVENIO)!",
         nullptr, false});
    t.item = [](TXMLCCListaContasCorrentes_t& cc, const TLinhaRegistroCC& l) {
        auto* item = cc.QuitacaoConvenios()->Add();
        preenche(item, l);
        item->SetDataQuitacao(Data(l, "DATAQUITACAO"));
        fim(item, l);
    };
    return t;
}

} // namespace

// The three descriptors are built once, in array order, on the first call. The loop returns the
// first one whose tag matches, or nullptr if none does, and TFormaCC is unused.
const TTipoRegistroCC* TiposCCConvenio(int tag, const TFormaCC&) {
    static const TTipoRegistroCC tipos[] = {declaraConcessao(), declaraRecebimento(), declaraQuitacao()};
    for (const TTipoRegistroCC& t : tipos)
        if (t.tag == tag)
            return &t;
    return nullptr;
}
