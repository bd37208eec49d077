/*
 * Keeps one fund position (a TABFUNDOINVESTMOV row) at a time for the edit screen. CdsLista lists
 * every position, CarregaAtual copies the list's current row into Mov and original_, and Inserir,
 * Alterar and Cancelar switch between viewing and editing through edicao_. Confirma runs Verifica,
 * then writes Mov in one transaction: an insert when original_ is empty, an update by CODMOV
 * otherwise. It then reopens the list on the saved row, and Exclui deletes the loaded row the same
 * way. TReclassificacaoFundos lists funds that still have only RENDAFIXA_ANT and writes all their
 * new codes together, and the free functions serve the lookup, the print and the classification
 * picker.
 */
#include "pension/TMovimentoFundos.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "core/TrataErroBanco.h"
#include "pension/TDMPrevidencia.h"
#include <QRegularExpression>

namespace {
// Literals with accented letters are stored as UTF-8, so every such message goes through this.
QString U(const char* t) {
    return QString::fromUtf8(t);
}

// The only columns Filtra lets through to the INSERT or UPDATE, space-separated; a key of Mov not
// named here is never written.
const char* const kColunasMov =
    "CODMOV CODFI MES DB PERCINVESTIDO RESGATE REINVESTIMENTO RENDIMENTOPERIODO RENDIMENTOTOTAL SALDO "
    "NUMERODOCUMENTOAPR VALUEATRISK VOLATILIDADE PROVISIONAMENTO QTDCOTAS VALORUNITCOTA QTDCOTISTAS "
    "PATRIMONIOLIQUIDO FATORELEVANTE OBSERVACAO";

// Accepts 1 to 12 digits after trimming, so signs, blanks and decimals fail, and toLongLong cannot
// overflow; " 42 " gives 42, while "-3" and "" give false with *v untouched.
bool Inteiro(const QString& t, qint64* v) {
    static const QRegularExpression kNumero(QStringLiteral("^[0-9]{1,12}$"));
    if (!kNumero.match(t.trimmed()).hasMatch())
        return false;
    *v = t.trimmed().toLongLong();
    return true;
}

// Copies only the kColunasMov keys that Mov actually holds, so a column missing from Mov is left
// out of the statement rather than written as null.
TRegistro Filtra(const TRegistro& r) {
    TRegistro f;
    for (const QString& c : QString::fromLatin1(kColunasMov).split(' '))
        if (r.contains(c))
            f.insert(c, r.value(c));
    return f;
}
} // namespace

// The list query orders by codmov descending, so the newest position is the first row and the one
// CarregaAtual loads after AbreLista.
TMovimentoFundos::TMovimentoFundos(TDM& dm) : CdsLista(&dm.Conexao, "CdsLista"), dm_(dm) {
    CdsLista.setCommandText(QStringLiteral("select a.codmov, a.mes, b.cod_tce, b.empresa, b.nomefundo, "
                                           "b.cnpj from tabfundoinvestmov a inner join "
                                           "tabfundoinvest b on b.codfi = a.codfi order by a.codmov desc"));
}

// Index i holds month i+1, so Verifica turns MES "03" into index 2, "MARÇO".
const QStringList& TMovimentoFundos::Meses() {
    static const QStringList k = {U("JANEIRO"),  U("FEVEREIRO"), U("MARÇO"),    U("ABRIL"),
                                  U("MAIO"),     U("JUNHO "),    U("JULHO"),    U("AGOSTO"),
                                  U("SETEMBRO"), U("OUTUBRO"),   U("NOVEMBRO"), U("DEZEMBRO")};
    return k;
}

void TMovimentoFundos::AbreLista() {
    // Closing before opening makes the query run again, so rows saved or deleted since the last
    // open show up.
    CdsLista.close();
    CdsLista.open();
    CarregaAtual();
}

// Both records are cleared first, so an empty or closed list leaves Mov empty (Alterar and Exclui
// then refuse) and original_ empty (Confirma would insert).
void TMovimentoFundos::CarregaAtual() {
    Mov.clear();
    original_.clear();
    if (!CdsLista.active() || CdsLista.isEmpty())
        return;
    // The full row is read again by CODMOV, because the list query carries only a few display
    // columns.
    TConsulta q(dm_.Conexao, QStringLiteral("SELECT * FROM TABFUNDOINVESTMOV WHERE CODMOV = :CODMOV"));
    q.setParam(QStringLiteral("CODMOV"), CdsLista.fieldByName(QStringLiteral("CODMOV")).toLongLong());
    q.abre();
    if (!q.eof())
        Mov = RegistroDaConsulta(q);
    // original_ keeps the row as loaded; AlteraRegistro takes the CODMOV key from it and logs its
    // values as the old ones.
    original_ = Mov;
}

QString TMovimentoFundos::Inserir() {
    // A position needs a fund, so with no fund registered nothing is seeded and the caller gets
    // the message.
    TConsulta q(dm_.Conexao, QStringLiteral("SELECT first 1 CODFI FROM TABFUNDOINVEST"));
    q.abre();
    if (q.eof())
        return U("Efetue o Cadastro de pelo menos um Fundo de Investimento!!!");
    // CODMOV 0 only serves Verifica's duplicate check (codmov <> 0); the amount fields start at
    // zero TValor and the share fields at 0.0.
    Mov = {{"CODMOV", 0}, {"DB", TClientDataSet::BancoMultiEntidade()}};
    for (const char* c : {"PERCINVESTIDO", "RESGATE", "REINVESTIMENTO", "RENDIMENTOPERIODO",
                          "RENDIMENTOTOTAL", "SALDO", "VALUEATRISK", "VOLATILIDADE", "PROVISIONAMENTO"})
        Mov.insert(QString::fromLatin1(c), QVariant::fromValue(TValor()));
    Mov.insert(QStringLiteral("QTDCOTAS"), 0.0);
    Mov.insert(QStringLiteral("VALORUNITCOTA"), 0.0);
    // An empty original_ is what makes Confirma insert rather than update.
    original_.clear();
    edicao_ = true;
    return {};
}

// Editing needs a loaded row; original_ stays as loaded, so the later save is an update of that
// CODMOV.
QString TMovimentoFundos::Alterar() {
    if (!CdsLista.active() || CdsLista.isEmpty() || Mov.isEmpty())
        return U("Não há registros para alterar!!!");
    edicao_ = true;
    return {};
}

// Reloading from the list discards every edit made to Mov since Inserir or Alterar.
void TMovimentoFundos::Cancelar() {
    edicao_ = false;
    CarregaAtual();
}

TMovimentoFundos::TRegraFundo TMovimentoFundos::RegraFundo(const QString& codigo) {
    TRegraFundo r;
    qint64 codfi = 0;
    // A blank or non-numeric code returns existe false without querying, the same as a code with
    // no fund.
    if (codigo.trimmed().isEmpty() || !Inteiro(codigo, &codfi))
        return r;
    TConsulta q(dm_.Conexao,
                QStringLiteral("select codfi, cod_tce, rendafixa, nomefundo from TABFUNDOINVEST where "
                               "codfi = :CODFI"));
    q.setParam(QStringLiteral("CODFI"), codfi);
    q.abre();
    if (q.eof())
        return r;
    r.existe = true;
    r.rotulo =
        U("Cód.Zeltra :") + q.texto(QStringLiteral("COD_TCE")) + '-' + q.texto(QStringLiteral("NOMEFUNDO"));
    // A fund without a numeric classification is treated as unclassified.
    const int renda = q.valor(QStringLiteral("RENDAFIXA")).toInt();
    // Codes below 201, including 0 from a null RENDAFIXA, return the message with existe true and
    // travaRisco false.
    if (renda < 201) {
        r.mensagem = U("Enquadramento da Renda Fixa não está de acordo com a Resolução 4695/2018!!!");
        return r;
    }
    // E.g. RENDAFIXA 211 sets travaRisco; 210 does not.
    r.travaRisco = renda == 201 || renda == 211 || renda == 224;
    // Only while editing are the two risk fields reset to zero, so browsing a saved row never
    // changes Mov.
    if (r.travaRisco && edicao_) {
        Mov.insert(QStringLiteral("VALUEATRISK"), QVariant::fromValue(TValor()));
        Mov.insert(QStringLiteral("VOLATILIDADE"), QVariant::fromValue(TValor()));
    }
    return r;
}

QString TMovimentoFundos::VerificaVaR(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return {};
    TRegistro r{{"V", texto}};
    // Text that ValorDoRegistro cannot read falls back to deEscalado(-1, 0) and is then checked
    // against the range like any other value.
    const TValor v = ValorDoRegistro(r, QStringLiteral("V")).value_or(TValor::deEscalado(-1, 0));
    // The accepted range is 0 to deCentavos(10000), i.e. 0.00 to 100.00 as the message says;
    // 100.01 or -0.01 is refused.
    if (v < TValor() || v > TValor::deCentavos(10000))
        return U("O valor a ser informado deve ser de 0.00 à 100.00!!!");
    return {};
}

QString TMovimentoFundos::VerificaMes(const QString& mes) const {
    // Only exercise 2015 has this rule: "09" gives 9 and is refused, "10" passes, and an empty
    // month is left to Verifica.
    if (dm_.Exercicio().toInt() == 2015 && !mes.trimmed().isEmpty() && mes.toInt() < 10)
        return U("Mês de envio deve ser a partir de OUTUBRO para o Exercício de 2015!!!");
    return {};
}

TMovimentoFundos::TFalha TMovimentoFundos::Verifica() const {
    static const std::pair<const char*, const char*> kExigidos[] = {
        {"CODFI", "Campo \"Fundo de Investimento\" deve ser informado!!!"},
        {"PERCINVESTIDO", "Campo \"Percentual de Investimento\" deve ser informado!!!"},
        {"RESGATE", "Campo \"Resgate\" deve ser informado!!!"},
        {"REINVESTIMENTO", "Campo \"Reinvestimento\" deve ser informado!!!"},
        {"RENDIMENTOPERIODO", "Campo \"Rendimento no Período\" deve ser informado!!!"},
        {"SALDO", "Campo \"Saldo\" deve ser informado!!!"},
        {"NUMERODOCUMENTOAPR", "Campo \"Número APR\" deve ser informado!!!"},
        {"VALUEATRISK", "Campo \"Valor de Risco (VAR)\" deve ser informado!!!"},
        {"VOLATILIDADE", "Campo \"Volatilidade\" deve ser informado!!!"},
        {"PROVISIONAMENTO", "Campo \"Provisionamento\" deve ser informado!!!"},
        {"QTDCOTAS", "Campo \"Qtd.Cotas\" deve ser informado!!!"},
        {"VALORUNITCOTA", "Campo \"Vlr. Unitário da Cotas\" deve ser informado!!!"},
        {"QTDCOTISTAS", "Campo \"Qtd. Cotistas\" deve ser informado!!!"},
        {"PATRIMONIOLIQUIDO", "Campo \"Patrimônio Liquido\" deve ser informado!!!"},
        {"MES", "Campo \"Mês de Envio\" deve ser informado!!!"},
    };
    // Fields are checked in table order and the first empty one wins, its column name returned so
    // the screen can focus it.
    for (const auto& [c, m] : kExigidos)
        if (CampoVazio(Mov, QString::fromLatin1(c)))
            return {U(m), QString::fromLatin1(c)};
    qint64 codfi = 0;
    // A CODFI that is present but not 1 to 12 digits gets the same message as an empty one.
    if (!Inteiro(Mov.value(QStringLiteral("CODFI")).toString(), &codfi))
        return {U("Campo \"Fundo de Investimento\" deve ser informado!!!"), QStringLiteral("CODFI")};
    const QString mes = Mov.value(QStringLiteral("MES")).toString();
    // A fund has at most one position per month; excluding the row's own CODMOV lets an update
    // keep its month, while a new row has CODMOV 0 and excludes nothing real.
    TConsulta q(dm_.Conexao,
                QStringLiteral("select codmov from tabfundoinvestmov where mes = :MES and codfi = :CODFI "
                               "and codmov <> :CODMOV"));
    q.setParam(QStringLiteral("MES"), mes);
    q.setParam(QStringLiteral("CODFI"), codfi);
    q.setParam(QStringLiteral("CODMOV"), Mov.value(QStringLiteral("CODMOV")).toLongLong());
    q.abre();
    if (!q.eof()) {
        const int i = mes.toInt() - 1;
        // A month outside "01".."12" is shown as typed instead of indexing Meses out of range.
        const QString nome = i >= 0 && i < 12 ? Meses().at(i) : mes;
        return {U("Já existem informações para este fundo no mês de ") + nome + QStringLiteral("!!!"),
                QStringLiteral("MES")};
    }
    return {};
}

bool TMovimentoFundos::Confirma(QString& msg, TMsgDlgType& tipo) {
    msg.clear();
    tipo = mtInformation;
    // Outside editing there is nothing to save: false with an empty message.
    if (!edicao_)
        return false;
    if (const TFalha f = Verifica(); !f.mensagem.isEmpty()) {
        msg = f.mensagem;
        tipo = mtWarning;
        return false;
    }
    try {
        TEscopoTransacao transacao(dm_.Conexao);
        // CODFI is rewritten as an integer because the screen may hold it as typed text; Filtra
        // alone would pass that text through.
        TRegistro r = Filtra(Mov);
        r.insert(QStringLiteral("CODFI"),
                 Mov.value(QStringLiteral("CODFI")).toString().trimmed().toLongLong());
        // Inserir leaves original_ empty and Alterar keeps it filled, which decides insert or
        // update here.
        if (original_.isEmpty())
            InsereRegistro(dm_.Conexao, QStringLiteral("TABFUNDOINVESTMOV"), r);
        else
            AlteraRegistro(dm_.Conexao, QStringLiteral("TABFUNDOINVESTMOV"), r, original_,
                           {QStringLiteral("CODMOV")});
        // commit is reached only when every write succeeded; AlteraRegistro throws when no single
        // row matches the key.
        transacao.commit();
    } catch (const TErroBanco& e) {
        // The database error is handled by TrataErroBanco, so msg stays empty.
        TrataErroBanco(e.mensagem());
        return false;
    } catch (const TErroZeltra& e) {
        msg = QStringLiteral("Erro ao Salvar o Registro!!!\rErro: ") + e.mensagem();
        tipo = mtError;
        return false;
    }
    // The saved CODMOV is looked up by fund and month, which Verifica keeps unique, since a new
    // row's CODMOV is not in Mov.
    edicao_ = false;
    TConsulta q(dm_.Conexao,
                QStringLiteral("select codmov from tabfundoinvestmov where codfi = :CODFI and mes = :MES"));
    q.setParam(QStringLiteral("CODFI"), Mov.value(QStringLiteral("CODFI")).toString().trimmed().toLongLong());
    q.setParam(QStringLiteral("MES"), Mov.value(QStringLiteral("MES")));
    q.abre();
    const QVariant codmov = q.eof() ? QVariant() : q.valor(0);
    CdsLista.close();
    CdsLista.open();
    // If the lookup found nothing, the list stays where reopening put it, and CarregaAtual loads
    // that row.
    if (codmov.isValid())
        CdsLista.locate(QStringLiteral("CODMOV"), {codmov});
    CarregaAtual();
    msg = QStringLiteral("Registro Salvo com Sucesso!!!");
    return true;
}

bool TMovimentoFundos::Exclui(QString& msg, TMsgDlgType& tipo) {
    msg.clear();
    tipo = mtInformation;
    // Deleting needs a loaded row; Mov supplies the CODMOV key.
    if (!CdsLista.active() || CdsLista.isEmpty() || Mov.isEmpty()) {
        msg = U("Não há registros para Excluir!!!");
        tipo = mtWarning;
        return false;
    }
    // The dialog defaults to No; any answer other than Yes returns false with no message.
    if (MensagemTitulo(QStringLiteral("Deseja realmente excluir o registro?"), U("Atenção"), mtConfirmation,
                       mbYesNo, mbNo) != mrYes)
        return false;
    try {
        TEscopoTransacao transacao(dm_.Conexao);
        ExcluiRegistro(dm_.Conexao, QStringLiteral("TABFUNDOINVESTMOV"), Mov, {QStringLiteral("CODMOV")});
        transacao.commit();
    } catch (const TErroBanco& e) {
        // After a database error msg is set but tipo stays mtInformation.
        TrataErroBanco(e.mensagem());
        msg = QStringLiteral("Erro ao Excluir o Registro!!!");
        return false;
    } catch (const TErroZeltra& e) {
        msg = QStringLiteral("Erro ao Excluir o Registro!!!\rErro: ") + e.mensagem();
        tipo = mtError;
        return false;
    }
    // AbreLista reloads the list and loads its new first row into Mov and original_.
    AbreLista();
    msg = U("Registro Excluído com Sucesso!!!");
    return true;
}

bool TMovimentoFundos::PrecisaReclassificar() const {
    // Checked only in exercise 2018; it looks for the same rows that TReclassificacaoFundos::Abre
    // lists.
    if (dm_.Exercicio().toInt() != 2018)
        return false;
    TConsulta q(dm_.Conexao,
                QStringLiteral("select first 1 a.codfi from tabfundoinvest a where a.rendafixa is null "
                               "and rendafixa_ant is not null"));
    q.abre();
    return !q.eof();
}

void TMovimentoFundos::AbreRelatorio(TClientDataSet& cds, const QString& mes) const {
    cds.close();
    // The caller's dataset is bound to this connection each time, so any dataset can be passed;
    // rows of every entity are included, filtered only by month.
    cds.setConexao(&dm_.Conexao);
    cds.setCommandText(QStringLiteral(
        "select A.CODMOV, A.MES, A.PERCINVESTIDO, A.RESGATE, A.REINVESTIMENTO, A.RENDIMENTOPERIODO, "
        "A.RENDIMENTOTOTAL, A.SALDO, B.COD_TCE, B.EMPRESA, B.NOMEFUNDO, B.CNPJ from TABFUNDOINVESTMOV A "
        "inner join "
        "TABFUNDOINVEST B on B.CODFI = A.CODFI where A.MES = :MES order by A.CODMOV desc"));
    cds.setParam(QStringLiteral("MES"), mes);
    cds.open();
}

// Each fund starts with a null rendafixa, so Confirma refuses until every row gets a code.
void TReclassificacaoFundos::Abre() {
    Fundos.clear();
    TConsulta q(dm_.Conexao,
                QStringLiteral("select A.CODFI, A.COD_TCE, A.NOMEFUNDO, A.RENDAFIXA, A.RENDAFIXA_ANT from "
                               "TABFUNDOINVEST A where a.rendafixa is null and a.rendafixa_ant is not "
                               "null order by a.cod_tce"));
    for (q.abre(); !q.eof(); q.proximo())
        Fundos << TFundoSemEnquadramento{
            q.valor(QStringLiteral("CODFI")).toLongLong(), q.inteiro(QStringLiteral("COD_TCE")),
            q.texto(QStringLiteral("NOMEFUNDO")), TextoAnterior(q.inteiro(QStringLiteral("RENDAFIXA_ANT"))),
            QVariant()};
}

QString TReclassificacaoFundos::TextoAnterior(int codigo) {
    // 15 to 18 carry no-break spaces where the old list had them.
    static const char* const k[] = {
        "Renda Fixa: Títulos do Tesouro Nacional registrados no SELIC - Art 7º, I, \"a\"",
        "Renda Fixa: Cotas de Fundos de Investimento - Art 7º ,I, \"b\"",
        "Renda Fixa: Operações Compromissadas Lastreadas em Títulos do Tesouro Nacional - Art 7º ,II",
        "Renda Fixa: Fundos de Investimento Renda Fixa/Referenciados-Cond. Aberto (IMA/IDKA) -Art 7º, III "
        "\"a\"",
        "Renda Fixa: Fundos de Índices Renda Fixa - carteiras busquem refletir IMA/IDKA   - Art 7º , III "
        "\"b\"",
        "Renda Fixa: Fundos de Investimento de Renda Fixa/Referenciados - Cond. Aberto (IMA/IDKA)-Art 7º , "
        "IV \"a\"",
        "Renda Fixa: Fundos de Índices carteiras busquem relfetir índice   s de ref. Renda Fixa - Art 7º , "
        "IV \"b\"",
        "Renda Fixa: Poupança    - Art 7º , V \"a\"",
        "Renda Fixa: Letras Imobiliárias Garantidas   - Art 7º , V \"b\"",
        "Renda Fixa: Cotas de classe sênior de fundos de Investimento de direitos creditórios - Cond. Aberto "
        "  - Art "
        "7º , VI",
        "Renda Fixa: Cotas de classe sênior de fundos de Investimento em Direitos Creditórios - Cond. "
        "Fechado  - Art "
        "7º , VII, \"a\"",
        "Renda Fixa: Fundos de Investimento de renda Fixa/Referenciados - Crédito Privado - Art 7º , VII, "
        "\"b\"",
        "Renda Fixa: Outros",
        "Renda Variável: Fundos de investimentos Referenciados - Cond. Aberto - IBOVESPA/IbrX/IBrX-50",
        "Renda Variável: Fundos de investimentos Referenciados em Ações -\u00A0IBOVESPA/IbrX/IBrX-50",
        "Renda Variável: Fundos de investimentos \u00A0em Ações - Cond. Aberto -\u00A0IBOVESPA/IbrX/IBrX-50",
        "Renda Variável: Fundos de investimentos \u00A0Multimercado",
        "Renda Variável: Fundos de investimentos \u00A0em participações",
        "Renda Variável: Fundo de Investimento Imobiliário",
        "Renda Variável: Outros",
        "Imóveis: Fundo de Investimento Imobiliário",
        "Imóveis: Outros ",
    };
    // Code n reads entry n-1, e.g. 13 gives "Renda Fixa: Outros"; 0, 23 or a null RENDAFIXA_ANT
    // (read as 0) give an empty text.
    return codigo >= 1 && codigo <= 22 ? QString::fromUtf8(k[codigo - 1]) : QString();
}

// " 105 " passes after trimming; "130", "abc" and "10.5" get the message.
QString TReclassificacaoFundos::VerificaCodigo(const QVariant& codigo) {
    const QString t = codigo.toString().trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < 101 || v > 125)
        return U("Enquadramento inválido para o Zeltra!!!");
    return {};
}

bool TReclassificacaoFundos::Confirma(QString& msg, TMsgDlgType& tipo, int* linhaVazia) {
    msg.clear();
    tipo = mtInformation;
    // Rows are checked in order and the first bad one stops the loop, its index going to
    // linhaVazia when given; an invalid code keeps tipo mtInformation, a missing one gives
    // mtWarning.
    for (int i = 0; i < Fundos.size(); ++i) {
        if (const QString m = VerificaCodigo(Fundos[i].rendafixa); !m.isEmpty()) {
            msg = m;
            if (linhaVazia)
                *linhaVazia = i;
            return false;
        }
        if (Fundos[i].rendafixa.toString().trimmed().isEmpty()) {
            msg = U("Existem registros sem a informação do novo Enquadramento!!!");
            tipo = mtWarning;
            if (linhaVazia)
                *linhaVazia = i;
            return false;
        }
    }
    try {
        TEscopoTransacao transacao(dm_.Conexao);
        // The old record's RENDAFIXA only gives the log its null old value; the WHERE uses CODFI
        // alone, and a fund that no longer exists throws and aborts every update.
        for (const TFundoSemEnquadramento& f : Fundos)
            AlteraRegistro(dm_.Conexao, QStringLiteral("TABFUNDOINVEST"),
                           {{"RENDAFIXA", f.rendafixa.toString().trimmed().toInt()}},
                           {{"CODFI", f.codfi}, {"RENDAFIXA", QVariant()}}, {QStringLiteral("CODFI")});
        // An empty Fundos writes nothing and still reports success.
        transacao.commit();
    } catch (const TErroBanco& e) {
        TrataErroBanco(e.mensagem());
        return false;
    } catch (const TErroZeltra& e) {
        msg = QStringLiteral("Erro ao Gravar!!!\r") + e.mensagem();
        tipo = mtError;
        return false;
    }
    msg = U("Alteração efetuada com sucesso!!!");
    return true;
}

const QList<TTipoFundo>& TiposFundoInvest() {
    // The list is built once on first call; its order is kept, so 120 and 121 come after 125 in
    // the picker.
    static const QList<TTipoFundo> k = [] {
        static const std::pair<int, const char*> kLinhas[] = {
            {101, "Renda Fixa: Títulos do Tesouro Nacional registrados no SELIC - Art 7º , I, \"a\""},
            {102, "Renda Fixa: Fundos de Investimentos 100% Títulos Públicos - Art 7º , I, \"b\""},
            {103, "Renda Fixa: ETF 100% Títulos Públicos - Art 7º, I, \"c\""},
            {104, "Renda Fixa: Operações Compromissadas Lastreadas em Títulos do Tesouro Nacional   - Art 7º "
                  ", II"},
            {105, "Renda Fixa: Fundos de Investimento Renda Fixa \"Referenciados\" - Art 7º , III \"a\""},
            {106, "Renda Fixa: ETF Renda Fixa \"Referenciado\" - Art 7º, III, \"b\""},
            {107, "Renda Fixa: Fundos de Investimento Renda Fixa - Art 7º , IV, \"a\""},
            {108, "Renda Fixa: ETF - Demais indicadores de RF - Art. 7º, IV, \"b\""},
            {109, "Renda Fixa: Letras Imobiliárias Garantidas   - Art 7º, V, \"b\""},
            {110, "Renda Fixa: Certificado de Depósito Bancário (CDB) - Art 7º , VI, \"a\""},
            {111, "Renda Fixa: Poupança - Art 7º , VI, \"b\""},
            {112, "Renda Fixa: Fundos de Investimentos em Direitos Creditórios - Cota Sênior - Art. 7º, VII, "
                  "\"a\""},
            {113, "Renda Fixa: Fundos de Investimento de Renda Fixa - Crédito Privado - Art 7º , VII, \"b\""},
            {114,
             "Renda Fixa: Fundos de Investimentos - Debêntures - infraestrutura, ou de produção econômica "
             "intensiva em pesquisa, desenvolvimento e inovação -  Art 7º, VII, \"c\""},
            {115, "Renda Fixa: Outros"},
            {116,
             "Renda Variável: Fundos de Investimentos de Ações - Índices c/ no mínimo 50 ações - Art. 8º, I, "
             "\"a\""},
            {117, "Renda Variável: ETF Índice de Ações - Índices c/ no mínimo 50 ações - Art. 8º, I, \"b\""},
            {118, "Renda Variável: Fundos de investimentos - Ações - Cond. Aberto - Art 8º , II, \"a\""},
            {119, "Renda Variável: ETF - Índice de mercado variável - Art. 8º, II, \"b\""},
            {122, "Renda Variável: Fundo de Investimento Imobiliário  - Art 8º , IV, \"b\""},
            {123, "Renda Variável: Outros"},
            {124, "Imóveis: Segmento de Imóveis"},
            {125, "Imóveis: Outros"},
            {120,
             "Investimento Estruturado: Fundos de investimentos Multimercado  - Cond. Aberto - Art 8º , III"},
            {121, "Investimento Estruturado: Fundos de investimentos em participações  - Art 8º , IV, \"a\""},
        };
        QList<TTipoFundo> l;
        for (const auto& [c, t] : kLinhas)
            l << TTipoFundo{QString::number(c), QString::fromUtf8(t)};
        return l;
    }();
    return k;
}

// Returns positions in tipos, not codes: "*" or blank over 25 rows gives 0 to 24, and any other
// text gives an empty list.
QList<int> FiltraTipos(const QList<TTipoFundo>& tipos, const QString& filtro) {
    const QString t = filtro.trimmed();
    QList<int> r;
    if (t.isEmpty() || t == QLatin1String("*"))
        for (int i = 0; i < tipos.size(); ++i)
            r << i;
    return r;
}

QString PesquisaMovimentos(TClientDataSet& cds, const QString& nome, const QString& empresa,
                           const QString& mes) {
    QStringList condicoes;
    QVariantMap params;
    if (!nome.trimmed().isEmpty()) {
        // The wildcards are joined in SQL around the bound name, which is bound untrimmed, so
        // leading or trailing blanks stay part of the search.
        condicoes << QStringLiteral(" b.NOMEFUNDO LIKE '%' || :NOME || '%' ");
        params.insert(QStringLiteral("NOME"), nome);
    }
    if (!empresa.trimmed().isEmpty()) {
        qint64 e = 0;
        // A bad entity returns before cds is touched, so the previous result stays open.
        if (!Inteiro(empresa, &e))
            return U("Entidade inválida: \"%1\".").arg(empresa);
        condicoes << QStringLiteral(" b.EMPRESA = :EMPRESA ");
        params.insert(QStringLiteral("EMPRESA"), e);
    }
    if (!mes.trimmed().isEmpty()) {
        condicoes << QStringLiteral(" a.MES = :MES ");
        params.insert(QStringLiteral("MES"), mes);
    }
    cds.close();
    // Filters are joined with AND; with none the query lists every position, ordered by fund name
    // and then month descending.
    cds.setCommandText(
        QStringLiteral(
            "select a.codmov, a.mes, b.empresa, a.codfi, b.nomefundo from tabfundoinvestmov a inner join "
            "tabfundoinvest b on b.codfi = a.codfi ") +
        (condicoes.isEmpty() ? QString()
                             : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "))) +
        QStringLiteral(" order by b.nomefundo asc, a.mes desc"));
    cds.setParams(params);
    cds.open();
    return {};
}

QString RecusaEscolhaTipo(const QString& estado, const QString& codigo) {
    // Only MS, compared trimmed and case-insensitively, with a blank code is refused; any other
    // state, or any code, passes.
    if (estado.trimmed().compare(QLatin1String("MS"), Qt::CaseInsensitive) != 0 ||
        !codigo.trimmed().isEmpty())
        return {};
    return U(
        "ATENÇÃO\r\n\r\nNão é permitido selecionar Artigo/Inciso de fundamento legal para "
        "Dispensa/Inexigibilidade sem código!\r\n\r\nSituações:\r\n- entidades do Mato Grosso do Sul "
        "(MS);\r\n- artigo/inciso de fonte diferente TCE;\r\n- artigo/inciso da Lei 14.133/2021;\r\n- "
        "artigo/inciso sem código oficial no layout SICOM.\r\n\r\nNas situações descritas acima, aguardar "
        "publicação de layout oficial pelo TCE.\r\n\r\nA orientação é selecionar um código que melhor "
        "se adapte, analisando os textos entre a nova lei e a atual, e aguardar a atualização para "
        "próximo exercício.");
}
