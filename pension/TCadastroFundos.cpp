/*
 * Holds the editing state of the investment-fund register and its six party tables (the kPartes
 * rows), and saves, deletes, imports and reports it. CdsLista lists the funds. CarregaAtual loads
 * the current fund into Fundo and the first row of each party table into Partes, and copies both
 * into the originals that AlteraRegistro later uses as the old values. Inserir and Alterar set OP
 * ("I" or "A") and the pair of fund keys pkFundo_ant (CODFI) and pkFundo_atu (PK_TABFUNDOINVEST).
 * Confirma runs Verifica and then writes the fund and its parties in one transaction. Cancelar,
 * Confirma, Exclui and ImportaExercicioAnterior reset that state and reload the list. The static
 * helpers (Efeito*, Mascara*, MoedaHabilitada) give the screen its rules for labels, masks and
 * enabled fields.
 */
#include "pension/TCadastroFundos.h"
#include "components/TEvCheckCNPJ.h"
#include "components/TEvCheckCPF.h"
#include "core/Funcoes.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "core/TrataErroBanco.h"
#include "pension/TDMPrevidencia.h"
#include <QRegularExpression>
#include <QSet>

namespace {
// The fund columns written on save. Filtra drops every other key of Fundo before InsereRegistro or
// AlteraRegistro sees it.
const char* const kColunasFundo =
    "CODFI PK_TABFUNDOINVEST DB EMPRESA COD_TCE FUNDOTIPO CNPJ NOMEFUNDO RENDAFIXA RENDAFIXA_ANT "
    "LIMITEPERCCMN "
    "PERCINVESTIDO PERCAUTORIZADO PATRIMONIOLIQUIDO MOEDA PRAZORESGATETIPO PRAZORESGATE PRAZORESGATEDT "
    "DTAPLICINICIAL VLRAPLICINICIAL QTDCOTISTAS QTDINICIALCOTAS VLRINICIALUNITCOTA OBSERVACAO MESANOENVIO "
    "TIPOENVIO";

// Copied from the previous exercise when their text is not blank.
const char* const kCopiadasFundo =
    "CNPJ NOMEFUNDO LIMITEPERCCMN PERCINVESTIDO PERCAUTORIZADO PATRIMONIOLIQUIDO QTDCOTISTAS PRAZORESGATE "
    "DTAPLICINICIAL VLRAPLICINICIAL QTDINICIALCOTAS VLRINICIALUNITCOTA MESANOENVIO TIPOENVIO FUNDOTIPO "
    "PRAZORESGATETIPO PRAZORESGATEDT OBSERVACAO";

// Indexed by int(TParteFundo) here, in TabelaParte and in parteAusente, so the row order must
// follow the enum's values. Each row gives: the table, its code column, name column, amount column
// (null when there is none), document column (CPFCNPJ only for the Gestor), the phrase used in
// messages, and whether the amount is required.
constexpr TTabelaParte kPartes[kPartesFundo] = {
    {TParteFundo::Custodiante, "TABFUNDOINVCUSTOD", "CODFICUSTOD", "NOMECUSTODIANTE", "TOTPATRIMCUSTODIANTE",
     "CNPJ", "do Custodiante", true},
    {TParteFundo::Corretora, "TABFUNDOINVCORRET", "CODFICORRET", "NOMECORRETORA", nullptr, "CNPJ",
     "da Corretora", false},
    {TParteFundo::Consultoria, "TABFUNDOINVCONSULT", "CODFICONSULT", "NOMECONSULTORIA", nullptr, "CNPJ",
     "da Consultoria", false},
    {TParteFundo::Administradora, "TABFUNDOINVADMIN", "CODFIADMIN", "NOMEADMINISTRADORA", "TOTPATRIMADMIN",
     "CNPJ", "da Administradora", false},
    {TParteFundo::Gestor, "TABFUNDOINVGESTOR", "CODFIGESTOR", "NOMEGESTOR", "TOTPATRIMGESTOR", "CPFCNPJ",
     "do Gestor", true},
    {TParteFundo::Distribuidor, "TABFUNDOINVDISTR", "CODFIDISTR", "NOMEDISTRIBUIDOR", nullptr, "CNPJ",
     "do Distribuidor", false},
};

// Turns a space-separated column list into names, skipping empty pieces from repeated spaces.
QStringList Palavras(const char* t) {
    return QString::fromLatin1(t).split(' ', Qt::SkipEmptyParts);
}

QString U(const char* t) {
    return QString::fromUtf8(t);
}

// The columns a party row may write. The amount column is added only when the table has one, and
// CODTIP only for the Gestor.
QStringList ColunasParte(const TTabelaParte& t) {
    QStringList c = {QString::fromLatin1(t.codigo),
                     QStringLiteral("CODFI"),
                     QStringLiteral("FK_TABFUNDOINVEST"),
                     QStringLiteral("PK_") + QString::fromLatin1(t.tabela),
                     QStringLiteral("DB"),
                     QStringLiteral("TEMPOATUACAO"),
                     QString::fromLatin1(t.nome),
                     QString::fromLatin1(t.documento)};
    if (t.valor)
        c << QString::fromLatin1(t.valor);
    if (t.parte == TParteFundo::Gestor)
        c << QStringLiteral("CODTIP");
    return c;
}

// Keeps only the listed columns that r actually holds. A missing column is left out rather than
// written as null.
TRegistro Filtra(const TRegistro& r, const QStringList& colunas) {
    TRegistro f;
    for (const QString& c : colunas)
        if (r.contains(c))
            f.insert(c, r.value(c));
    return f;
}

// True when the query returns at least one row. Parameters are bound by name from p.
bool Existe(TConexao& c, const QString& sql, const QVariantMap& p) {
    TConsulta q(c, sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.abre();
    return !q.eof();
}

// Reads every row of the query into a list of records, in the query's order.
QList<TRegistro> Linhas(TConexao& c, const QString& sql, const QVariantMap& p = {}) {
    TConsulta q(c, sql);
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        q.setParam(it.key(), it.value());
    QList<TRegistro> r;
    for (q.abre(); !q.eof(); q.proximo())
        r << RegistroDaConsulta(q);
    return r;
}

// A blank or non-numeric value gives 0, and " 315 " gives 315. That is why the checks below treat
// a missing enquadramento as below 301.
int Inteiro(const TRegistro& r, const char* campo) {
    return r.value(QString::fromLatin1(campo)).toString().trimmed().toInt();
}
} // namespace

const TTabelaParte& TabelaParte(TParteFundo p) {
    return kPartes[int(p)];
}

// The pattern allows 1 to 9 digits, so toInt always fits an int (at most 999,999,999). nome may be
// null and is written only when the entity exists.
bool EntidadeValida(TDM& dm, const QString& texto, QString* nome) {
    static const QRegularExpression kNumero(QStringLiteral("^[0-9]{1,9}$"));
    if (!kNumero.match(texto.trimmed()).hasMatch())
        return false;
    TConsulta q(dm.Conexao, QStringLiteral("select nome from TABEMPRESA where empresa = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), texto.trimmed().toInt());
    q.abre();
    if (q.eof())
        return false;
    if (nome)
        *nome = q.texto(QStringLiteral("NOME"));
    return true;
}

TCadastroFundos::TCadastroFundos(TDM& dm) : CdsLista(&dm.Conexao, "CdsLista"), dm_(dm) {
    CdsLista.setCommandText(QStringLiteral("select * from tabfundoinvest order by nomefundo asc "));
}

// Closing before opening re-runs the query, so rows saved or deleted meanwhile show up. The
// current fund is then reloaded from the cursor.
void TCadastroFundos::AbreLista() {
    CdsLista.close();
    CdsLista.open();
    CarregaAtual();
}

// When the list is closed or empty, carrega gets -1, which is meant to match no fund and so leaves
// Fundo and Partes empty.
void TCadastroFundos::CarregaAtual() {
    carrega(CdsLista.active() && !CdsLista.isEmpty()
                ? CdsLista.fieldByName(QStringLiteral("CODFI")).toLongLong()
                : -1);
}

// Keeps only the first row of each party table, the lowest code. The originals are copied after
// everything has loaded, so they match what AlteraRegistro will compare against.
void TCadastroFundos::carrega(qint64 codfi) {
    const QList<TRegistro> f =
        Linhas(dm_.Conexao, QStringLiteral("select A.* from TABFUNDOINVEST A where A.codfi = :CODFI"),
               {{"CODFI", codfi}});
    Fundo = f.isEmpty() ? TRegistro() : f.first();
    for (const TTabelaParte& t : kPartes) {
        const QList<TRegistro> p = Linhas(
            dm_.Conexao,
            QStringLiteral("SELECT * FROM %1 WHERE CODFI = :CODFI ORDER BY %2").arg(t.tabela, t.codigo),
            {{"CODFI", codfi}});
        Partes[size_t(t.parte)] = p.isEmpty() ? TRegistro() : p.first();
    }
    fundoOriginal_ = Fundo;
    partesOriginais_ = Partes;
}

// Sets code 0 and key -1, with the multi-entity database number, the "ANO" redemption kind and
// fund type "C". Confirma draws the real keys. Clearing the originals makes gravaParte insert
// every party.
void TCadastroFundos::Inserir() {
    OP = QStringLiteral("I");
    pkFundo_ant = pkFundo_atu = 0;
    const int db = TClientDataSet::BancoMultiEntidade();
    Fundo = {{"CODFI", 0},
             {"PK_TABFUNDOINVEST", -1},
             {"DB", db},
             {"PRAZORESGATETIPO", QStringLiteral("ANO")},
             {"FUNDOTIPO", QStringLiteral("C")}};
    for (const TTabelaParte& t : kPartes) {
        TRegistro p = {{QString::fromLatin1(t.codigo), 0},
                       {"CODFI", 0},
                       {"FK_TABFUNDOINVEST", -1},
                       {QStringLiteral("PK_") + QString::fromLatin1(t.tabela), -1},
                       {"DB", db}};
        if (t.parte == TParteFundo::Gestor)
            p.insert(QStringLiteral("CODTIP"), QStringLiteral("01"));
        Partes[size_t(t.parte)] = p;
    }
    fundoOriginal_.clear();
    for (TRegistro& p : partesOriginais_)
        p.clear();
}

// Refuses when there is nothing to edit. Otherwise it keeps the fund's two keys, which gravaParte
// writes into newly added parties.
QString TCadastroFundos::Alterar() {
    if (!CdsLista.active() || CdsLista.isEmpty() || Fundo.isEmpty())
        return QStringLiteral("Não há registros para alterar!!!");
    OP = QStringLiteral("A");
    pkFundo_ant = Fundo.value(QStringLiteral("CODFI")).toLongLong();
    pkFundo_atu = Fundo.value(QStringLiteral("PK_TABFUNDOINVEST")).toLongLong();
    FRendaFixa = Inteiro(Fundo, "RENDAFIXA");
    // Covers a blank enquadramento too, since Inteiro gives 0. The month and year are cleared, so
    // Verifica then requires the user to give a new one.
    if (FRendaFixa < 301) {
        // Not yet under the current list: sent again as an alteration, in a month the user gives.
        Fundo.insert(QStringLiteral("MESANOENVIO"), QVariant());
        Fundo.insert(QStringLiteral("TIPOENVIO"), QStringLiteral("A"));
    }
    return {};
}

// Leaves edit mode and reloads the current fund from the database, which discards every unsaved
// change.
void TCadastroFundos::Cancelar() {
    OP.clear();
    pkFundo_ant = pkFundo_atu = 0;
    CarregaAtual();
}

// Excludes the fund being edited by its CODFI, so a fund never clashes with its own CNPJ. Returns
// the other fund's name, or empty when there is none.
QString TCadastroFundos::FundoComCNPJ(const QString& cnpj, qint64 codfi) const {
    TConsulta q(dm_.Conexao,
                QStringLiteral("select nomefundo from tabfundoinvest where cnpj = :CNPJ and codfi <> "
                               ":CODFI"));
    q.setParam(QStringLiteral("CNPJ"), cnpj);
    q.setParam(QStringLiteral("CODFI"), codfi);
    q.abre();
    return q.eof() ? QString() : q.texto(QStringLiteral("NOMEFUNDO"));
}

// Counts only digits, so a mask with nothing typed is not checked. Returns empty when the document
// is valid.
QString TCadastroFundos::VerificaDocumento(const QString& texto, bool cpf) {
    // An empty masked edit still holds its punctuation: nothing typed, nothing to check.
    if (SomenteNumeros(texto).isEmpty())
        return {};
    if (cpf)
        return TEvCheckCPF::IsValid(texto) ? QString() : QStringLiteral("CPF Inválido!!!");
    return TEvCheckCNPJ::IsValid(texto) ? QString() : QStringLiteral("CNPJ Inválido!!!");
}

// Type "I" relabels the name field as the property's address and returns true as the flag. Every
// other type keeps "Nome do Fundo" with false.
TCadastroFundos::TEfeitoTipo TCadastroFundos::EfeitoTipoFundo(const QString& fundotipo) {
    if (fundotipo.trimmed() == QLatin1String("I"))
        return {U("Endereço do Imóvel"), true};
    return {QStringLiteral("Nome do Fundo"), false};
}

// For type "I", fills the fields that a property does not use with fixed values. CNPJ "1" passes
// Verifica's non-empty check, and the duplicate check runs only for type "C". Other types leave
// Fundo untouched.
TCadastroFundos::TEfeitoTipo TCadastroFundos::AplicaTipoFundo() {
    const QString tipo = Fundo.value(QStringLiteral("FUNDOTIPO")).toString();
    if (tipo.trimmed() != QLatin1String("I"))
        return EfeitoTipoFundo(tipo);
    Fundo.insert(QStringLiteral("CNPJ"), QStringLiteral("1"));
    for (const char* c : {"LIMITEPERCCMN", "PERCINVESTIDO", "PERCAUTORIZADO", "PATRIMONIOLIQUIDO"})
        Fundo.insert(QString::fromLatin1(c), QVariant::fromValue(TValor()));
    Fundo.insert(QStringLiteral("QTDCOTISTAS"), 0);
    Fundo.insert(QStringLiteral("QTDINICIALCOTAS"), 1.0);
    Fundo.insert(QStringLiteral("PRAZORESGATETIPO"), QStringLiteral("IND"));
    Fundo.insert(QStringLiteral("PRAZORESGATE"), 0);
    Fundo.insert(QStringLiteral("PRAZORESGATEDT"), QVariant());
    return EfeitoTipoFundo(tipo);
}

// "DATA" gives {true, true}, "IND" gives {false, false}, and any other kind gives {false, true}.
TCadastroFundos::TEfeitoPrazo TCadastroFundos::EfeitoTipoPrazo(const QString& tipo) {
    if (tipo.trimmed() == QLatin1String("DATA"))
        return {true, true};
    return {false, tipo.trimmed() != QLatin1String("IND")};
}

// Clears the redemption field that the chosen kind does not use, so a stale value is not saved.
// "IND" also fixes the term at 0.
TCadastroFundos::TEfeitoPrazo TCadastroFundos::AplicaTipoPrazo() {
    const QString tipo = Fundo.value(QStringLiteral("PRAZORESGATETIPO")).toString().trimmed();
    if (tipo == QLatin1String("DATA")) {
        Fundo.insert(QStringLiteral("PRAZORESGATE"), QVariant());
    } else {
        Fundo.insert(QStringLiteral("PRAZORESGATEDT"), QVariant());
        if (tipo == QLatin1String("IND"))
            Fundo.insert(QStringLiteral("PRAZORESGATE"), 0);
    }
    return EfeitoTipoPrazo(tipo);
}

// Only a numeric enquadramento from 315 to 318 enables the currency. Verifica and Confirma use the
// same range.
bool TCadastroFundos::MoedaHabilitada(const QVariant& rendafixa) {
    bool ok = false;
    const int codigo = rendafixa.toString().trimmed().toInt(&ok);
    return ok && codigo >= 315 && codigo <= 318;
}

// Only type "C" gets the CNPJ mask; other types type freely.
QString TCadastroFundos::MascaraFundo(const QString& fundotipo) {
    return fundotipo.trimmed() == QLatin1String("C") ? QStringLiteral("00.000.000/0000-00;_") : QString();
}

// CODTIP "02" gets the CPF mask; any other code gets the CNPJ mask.
QString TCadastroFundos::MascaraDocumentoGestor(const QString& codtip) {
    return codtip.trimmed() == QLatin1String("02") ? QStringLiteral("000.000.000-00;_")
                                                   : QStringLiteral("00.000.000/0000-00;_");
}

bool TCadastroFundos::CaractereSelicAceito(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
}

// A check while editing. It returns nothing for a blank CNPJ or a type other than exactly "C";
// otherwise it returns the validity message first, then the duplicate message.
QString TCadastroFundos::VerificaCNPJFundo() const {
    const QString cnpj = Fundo.value(QStringLiteral("CNPJ")).toString();
    if (cnpj.trimmed().isEmpty() || Fundo.value(QStringLiteral("FUNDOTIPO")).toString() != QLatin1String("C"))
        return {};
    if (QString m = VerificaDocumento(cnpj, false); !m.isEmpty())
        return m;
    const QString outro = FundoComCNPJ(cnpj, Fundo.value(QStringLiteral("CODFI")).toLongLong());
    return outro.isEmpty() ? QString() : QStringLiteral("CNPJ já Cadatradado para o Fundo %1!!!").arg(outro);
}

// A party counts as absent only when its document has no digits and its name is empty. Filling
// either one makes the party required in full.
bool TCadastroFundos::parteAusente(TParteFundo p) const {
    const TRegistro& r = Partes[size_t(p)];
    const TTabelaParte& t = kPartes[int(p)];
    return SomenteNumeros(r.value(QString::fromLatin1(t.documento)).toString()).isEmpty() &&
           CampoVazio(r, QString::fromLatin1(t.nome));
}

// Returns the first failure in screen order. The failure carries the message, the field, and the
// page: -1 for the fund's fields, or the party's index. An empty mensagem means everything passed.
TCadastroFundos::TFalha TCadastroFundos::Verifica() const {
    const TRegistro& f = Fundo;
    const auto vazio = [&f](const char* c) { return CampoVazio(f, QString::fromLatin1(c)); };
    const auto falha = [](const char* m, const char* c) { return TFalha{U(m), QString::fromLatin1(c), -1}; };
    const QString tipo = f.value(QStringLiteral("FUNDOTIPO")).toString();
    const int renda = Inteiro(f, "RENDAFIXA");
    if (vazio("RENDAFIXA"))
        return falha("Campo \"Enquadramento\" deve ser informado!!!", "RENDAFIXA");
    // A non-numeric enquadramento passes the blank test but fails here as 0.
    if (renda < 301)
        return falha("Campo \"Enquadramento\" informado é inválido!!!", "RENDAFIXA");
    // The message names the field as the fund type labels it: SELIC, property, or CNPJ.
    if (vazio("CNPJ")) {
        if (tipo == QLatin1String("S"))
            return falha("Campo \"SELIC\" deve ser informado!!!", "CNPJ");
        if (tipo == QLatin1String("I"))
            return falha("Campo \"IMÓVEL\" deve ser informado!!!", "CNPJ");
        return falha("Campo \"CNPJ\" deve ser informado!!!", "CNPJ");
    }
    // The same duplicate check as VerificaCNPJFundo, but without checking the digits.
    if (tipo == QLatin1String("C")) {
        const QString outro = FundoComCNPJ(f.value(QStringLiteral("CNPJ")).toString(),
                                           f.value(QStringLiteral("CODFI")).toLongLong());
        if (!outro.isEmpty())
            return {QStringLiteral("CNPJ já Cadatradado para o Fundo %1!!!").arg(outro),
                    QStringLiteral("CNPJ"), -1};
    }
    if (vazio("NOMEFUNDO"))
        return tipo == QLatin1String("I")
                   ? falha("Campo \"Endereço do Imóvel\" deve ser informado!!!", "NOMEFUNDO")
                   : falha("Campo \"Nome do Fundo\" deve ser informado!!!", "NOMEFUNDO");
    static const std::pair<const char*, const char*> kSeguintes[] = {
        {"LIMITEPERCCMN", "Campo \"Limite % CMN\" deve ser informado!!!"},
        {"PERCINVESTIDO", "Campo \"% Investido\" deve ser informado!!!"},
        {"PERCAUTORIZADO", "Campo \"% Autorizado\" deve ser informado!!!"},
        {"PATRIMONIOLIQUIDO", "Campo \"Patrimônio Liquido\" deve ser informado!!!"},
    };
    for (const auto& [c, m] : kSeguintes)
        if (vazio(c))
            return falha(m, c);
    // The currency is required only in the range that MoedaHabilitada enables.
    if (renda >= 315 && renda <= 318 && vazio("MOEDA"))
        return falha("Campo \"Moeda\" deve ser informado!!!", "MOEDA");
    if (vazio("PRAZORESGATETIPO"))
        return falha("Campo \"Prazo Resgate por:\" deve ser informado!!!", "PRAZORESGATETIPO");
    // Kind "DATA" requires the date; every other kind requires the numeric term.
    if (f.value(QStringLiteral("PRAZORESGATETIPO")).toString().trimmed() == QLatin1String("DATA")) {
        if (vazio("PRAZORESGATEDT"))
            return falha("Campo \"Prazo Resgate\" deve ser informado!!!", "PRAZORESGATEDT");
    } else if (vazio("PRAZORESGATE")) {
        return falha("Campo \"Prazo Resgate\" deve ser informado!!!", "PRAZORESGATE");
    }
    static const std::pair<const char*, const char*> kFinais[] = {
        {"DTAPLICINICIAL", "Campo \"Data Inicial Aplicação\" deve ser informado!!!"},
        {"VLRAPLICINICIAL", "Campo \"Valor Inicial da Aplicação\" deve ser informado!!!"},
        {"QTDCOTISTAS", "Campo \"Qtd. Cotistas\" deve ser informado!!!"},
        {"QTDINICIALCOTAS", "Campo \"Qtd. Inicial Cotas\" deve ser informado!!!"},
        {"VLRINICIALUNITCOTA", "Campo \"Vlr. Inicial Unit. Cota\" deve ser informado!!!"},
        {"EMPRESA", "Campo \"Entidade\" deve ser informado!!!"},
    };
    for (const auto& [c, m] : kFinais)
        if (vazio(c))
            return falha(m, c);
    // Only digits count, so a mask with no month typed is empty. Alterar clears this field for
    // enquadramentos below 301.
    if (SomenteNumeros(f.value(QStringLiteral("MESANOENVIO")).toString()).isEmpty())
        return falha("Campo \"Mês/Ano Envio\" deve ser informado!!!", "MESANOENVIO");
    if (vazio("TIPOENVIO"))
        return falha("Campo \"Enviar como:\" deve ser informado!!!", "TIPOENVIO");
    // Skips wholly blank parties and requires every field of a partly filled one. For example, a
    // broker with only a name fails on "Campo "CNPJ" da Corretora".
    for (const TTabelaParte& t : kPartes) {
        if (parteAusente(t.parte))
            continue;
        const TRegistro& p = Partes[size_t(t.parte)];
        const QString quem = U(t.quem);
        const int pagina = int(t.parte);
        const auto exige = [&](const QString& campo, const QString& rotulo) -> std::optional<TFalha> {
            if (CampoVazio(p, campo))
                return TFalha{QStringLiteral("Campo \"%1\" %2 deve ser informado!!!").arg(rotulo, quem),
                              campo, pagina};
            return std::nullopt;
        };
        std::vector<std::pair<QString, QString>> campos = {
            {QString::fromLatin1(t.nome), QStringLiteral("Nome")}};
        if (t.parte == TParteFundo::Gestor) {
            campos.push_back({QStringLiteral("CODTIP"), QStringLiteral("Tipo de Doc.")});
            campos.push_back({QStringLiteral("CPFCNPJ"), QStringLiteral("Documento")});
        } else {
            campos.push_back({QStringLiteral("CNPJ"), QStringLiteral("CNPJ")});
        }
        campos.push_back({QStringLiteral("TEMPOATUACAO"), U("Tempo de Atuação")});
        // The amount is required only where the table says so: the Custodiante and the Gestor.
        if (t.valorObrigatorio)
            campos.push_back({QString::fromLatin1(t.valor), t.parte == TParteFundo::Gestor
                                                                ? U("Valor do Patrimônio")
                                                                : U("Valor Patrimônio")});
        for (const auto& [campo, rotulo] : campos)
            if (auto falhou = exige(campo, rotulo))
                return *falhou;
    }
    return {};
}

// A party loaded from the database is altered by its PK_ key. A new one is inserted with code 0,
// key -1 and the fund's two keys, which must already hold their final values. Confirma sets them
// before calling this.
void TCadastroFundos::gravaParte(TParteFundo p) {
    const TTabelaParte& t = kPartes[int(p)];
    const QString tabela = QString::fromLatin1(t.tabela);
    TRegistro r = Filtra(Partes[size_t(p)], ColunasParte(t));
    const TRegistro& original = partesOriginais_[size_t(p)];
    if (!original.isEmpty()) {
        AlteraRegistro(dm_.Conexao, tabela, r, original, {QStringLiteral("PK_") + tabela});
        return;
    }
    // An inclusion saves every party; an alteration adds the parties the user filled in.
    if (OP != QLatin1String("I") && parteAusente(p))
        return;
    r.insert(QString::fromLatin1(t.codigo), 0);
    r.insert(QStringLiteral("CODFI"), pkFundo_ant);
    r.insert(QStringLiteral("FK_TABFUNDOINVEST"), pkFundo_atu);
    r.insert(QStringLiteral("PK_") + tabela, -1);
    if (CampoVazio(r, QStringLiteral("DB")))
        r.insert(QStringLiteral("DB"), TClientDataSet::BancoMultiEntidade());
    InsereRegistro(dm_.Conexao, tabela, r);
}

// Returns false with no message when not editing. Otherwise it verifies, saves the fund before its
// parties in one transaction, and on success resets the edit state and moves the list to the saved
// fund.
bool TCadastroFundos::Confirma(QString& msg, TMsgDlgType& tipo) {
    msg.clear();
    tipo = mtInformation;
    if (!emEdicao())
        return false;
    if (const TFalha f = Verifica(); !f.mensagem.isEmpty()) {
        msg = f.mensagem;
        tipo = mtWarning;
        return false;
    }
    const int renda = Inteiro(Fundo, "RENDAFIXA");
    // Clears the currency outside 315–318, so a value typed earlier under another enquadramento is
    // not saved.
    if (renda < 315 || renda > 318)
        Fundo.insert(QStringLiteral("MOEDA"), QVariant());
    try {
        TEscopoTransacao transacao(dm_.Conexao);
        if (OP == QLatin1String("I")) {
            // Drawn once: a retried inclusion keeps the keys until it succeeds or is cancelled.
            if (pkFundo_ant == 0)
                pkFundo_ant = ProximoValor(dm_.Conexao, QStringLiteral("GEN_TABFUNDOINVEST"));
            if (pkFundo_atu == 0)
                pkFundo_atu = ProximoValor(dm_.Conexao, QStringLiteral("PGE_TABFUNDOINVEST"));
            // Also written into Fundo, so that the fund's row carries them.
            Fundo.insert(QStringLiteral("CODFI"), pkFundo_ant);
            Fundo.insert(QStringLiteral("PK_TABFUNDOINVEST"), pkFundo_atu);
            if (CampoVazio(Fundo, QStringLiteral("DB")))
                Fundo.insert(QStringLiteral("DB"), TClientDataSet::BancoMultiEntidade());
            // Filtra keeps only the table's columns, so screen-only keys in Fundo are never sent.
            InsereRegistro(dm_.Conexao, QStringLiteral("TABFUNDOINVEST"),
                           Filtra(Fundo, Palavras(kColunasFundo)));
        } else {
            AlteraRegistro(dm_.Conexao, QStringLiteral("TABFUNDOINVEST"),
                           Filtra(Fundo, Palavras(kColunasFundo)), fundoOriginal_,
                           {QStringLiteral("PK_TABFUNDOINVEST")});
        }
        // The parties are written after the fund because new parties carry the fund's keys.
        for (TParteFundo p : {TParteFundo::Distribuidor, TParteFundo::Gestor, TParteFundo::Administradora,
                              TParteFundo::Consultoria, TParteFundo::Corretora, TParteFundo::Custodiante})
            gravaParte(p);
        transacao.commit();
    } catch (const TErroBanco& e) {
        // Everything rolled back; the screen stays in edit mode for a new confirmation.
        TrataErroBanco(e.mensagem());
        return false;
    } catch (const TErroZeltra& e) {
        // The message joins its two parts with a carriage return.
        msg = QStringLiteral("Erro ao Salvar o Registro!!!\rErro: ") + e.mensagem();
        tipo = mtError;
        return false;
    }
    // Kept before the reset so locate can move to the saved fund.
    const qint64 pk = pkFundo_atu;
    OP.clear();
    pkFundo_ant = pkFundo_atu = 0;
    CdsLista.close();
    CdsLista.open();
    CdsLista.locate(QStringLiteral("PK_TABFUNDOINVEST"), {pk});
    CarregaAtual();
    msg = QStringLiteral("Registro Salvo com Sucesso!!!");
    tipo = mtInformation;
    return true;
}

// Asks for confirmation first, then refuses when any movement references the fund. It deletes all
// rows of every party table before the fund itself, in one transaction.
bool TCadastroFundos::Exclui(QString& msg, TMsgDlgType& tipo) {
    msg.clear();
    tipo = mtInformation;
    if (!CdsLista.active() || CdsLista.isEmpty() || Fundo.isEmpty()) {
        msg = QStringLiteral("Não há registros para Excluir!!!");
        tipo = mtWarning;
        return false;
    }
    if (MensagemTitulo(QStringLiteral("Deseja realmente excluir o registro?"), U("Atenção"), mtConfirmation,
                       mbYesNo, mbNo) != mrYes)
        return false;
    const qint64 codfi = Fundo.value(QStringLiteral("CODFI")).toLongLong();
    if (Existe(dm_.Conexao, QStringLiteral("select 1 from TABFUNDOINVESTMOV where codfi = :CODFI"),
               {{"CODFI", codfi}})) {
        msg = U("Não foi possível excluir este fundo de investimento pois existe movimentação!!!");
        tipo = mtWarning;
        return false;
    }
    try {
        TEscopoTransacao transacao(dm_.Conexao);
        for (TParteFundo p : {TParteFundo::Distribuidor, TParteFundo::Custodiante, TParteFundo::Corretora,
                              TParteFundo::Consultoria, TParteFundo::Administradora, TParteFundo::Gestor}) {
            const TTabelaParte& t = kPartes[int(p)];
            const QString tabela = QString::fromLatin1(t.tabela);
            // Deletes every row of each party table for this fund, not only the first row that
            // carrega shows.
            for (const TRegistro& r :
                 Linhas(dm_.Conexao, QStringLiteral("select * from %1 where codfi = :CODFI").arg(tabela),
                        {{"CODFI", codfi}}))
                ExcluiRegistro(dm_.Conexao, tabela, r, {QStringLiteral("PK_") + tabela});
        }
        ExcluiRegistro(dm_.Conexao, QStringLiteral("TABFUNDOINVEST"), Fundo,
                       {QStringLiteral("PK_TABFUNDOINVEST")});
        transacao.commit();
    } catch (const TErroBanco& e) {
        // Database errors are reported by TrataErroBanco, and the returned message stays generic.
        TrataErroBanco(e.mensagem());
        msg = QStringLiteral("Erro ao Excluir o Registro!!!");
        tipo = mtInformation;
        return false;
    } catch (const TErroZeltra& e) {
        msg = QStringLiteral("Erro ao Excluir o Registro!!!\rErro: ") + e.mensagem();
        tipo = mtError;
        return false;
    }
    AbreLista();
    msg = U("Registro Excluído com Sucesso!!!");
    tipo = mtInformation;
    return true;
}

// Copies from the previous exercise's database the funds this one lacks, each with all its party
// rows. It returns false with a message when it cannot connect or when that database lacks
// COD_TCE. In every outcome after connecting, it disconnects, clears the keys and reloads the
// list.
bool TCadastroFundos::ImportaExercicioAnterior(QString& msg, TMsgDlgType& tipo) {
    msg.clear();
    tipo = mtInformation;
    // The previous exercise's database is tested where ConexaoAnt connects.
    dm_.ConfiguraConexaoAnt();
    try {
        dm_.ConexaoAnt.conectar();
    } catch (const TErroZeltra&) {
        msg = U("Não foi possível conectar com o Banco de Dados do Exercício Anterior!!!");
        tipo = mtWarning;
        return false;
    }
    bool ok = false;
    try {
        // The sequences continue from the keys in use, before and outside the copy's transaction.
        static const std::pair<const char*, const char*> kSequencias[] = {
            {"TABFUNDOINVEST", "CODFI"},
            {"TABFUNDOINVEST", "PK_TABFUNDOINVEST"},
            {"TABFUNDOINVADMIN", "CODFIADMIN"},
            {"TABFUNDOINVADMIN", "PK_TABFUNDOINVADMIN"},
            {"TABFUNDOINVCONSULT", "CODFICONSULT"},
            {"TABFUNDOINVCONSULT", "PK_TABFUNDOINVCONSULT"},
            {"TABFUNDOINVCORRET", "CODFICORRET"},
            {"TABFUNDOINVCORRET", "PK_TABFUNDOINVCORRET"},
            {"TABFUNDOINVCUSTOD", "CODFICUSTOD"},
            {"TABFUNDOINVCUSTOD", "PK_TABFUNDOINVCUSTOD"},
            {"TABFUNDOINVDISTR", "CODFIDISTR"},
            {"TABFUNDOINVDISTR", "PK_TABFUNDOINVDISTR"},
            {"TABFUNDOINVGESTOR", "CODFIGESTOR"},
            {"TABFUNDOINVGESTOR", "PK_TABFUNDOINVGESTOR"},
            {"TABFUNDOINVESTMOV", "CODMOV"},
            {"TABFUNDOINVESTMOV", "PK_TABFUNDOINVESTMOV"},
        };
        // Restarts each sequence at the column's current maximum, so new keys continue from it (an
        // empty table gives 0). Columns starting with "PK_" use "PGE_" plus the table; the others
        // use "GEN_". For example, TABFUNDOINVADMIN and CODFIADMIN give GEN_TABFUNDOINVADMIN.
        for (const auto& [tabela, coluna] : kSequencias) {
            const QString t = QString::fromLatin1(tabela);
            const QString c = QString::fromLatin1(coluna);
            TConsulta q(dm_.Conexao,
                        QStringLiteral("select max(coalesce(z.%1,0)) valor from %2 z").arg(c, t));
            q.abre();
            const qint64 maior = q.eof() ? 0 : q.valor(QStringLiteral("VALOR")).toLongLong();
            const QString sequencia =
                (c.startsWith(QLatin1String("PK_")) ? QStringLiteral("PGE_") : QStringLiteral("GEN_")) + t;
            dm_.Conexao.executa(
                QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(sequencia).arg(maior));
        }
        // Uses the rdb$relation_fields system table to check that the previous database's
        // TABFUNDOINVEST already has COD_TCE, the column that matching depends on.
        if (!Existe(
                dm_.ConexaoAnt,
                QStringLiteral("select 1 from rdb$relation_fields where rdb$relation_name = 'TABFUNDOINVEST' "
                               "and rdb$field_name = 'COD_TCE'"),
                {})) {
            msg = U("Banco do exercício anterior não esta atualizado!!!");
            tipo = mtWarning;
            dm_.ConexaoAnt.desconectar();
            return false;
        }
        // Funds are matched on COD_TCE and entity joined by '|'. Funds already present are
        // skipped, so running the import again adds none of them twice.
        QSet<QString> atuais;
        for (const TRegistro& r :
             Linhas(dm_.Conexao, QStringLiteral("select cod_tce, empresa from tabfundoinvest")))
            atuais << r.value("COD_TCE").toString() + '|' + r.value("EMPRESA").toString();
        const QList<TRegistro> anteriores =
            Linhas(dm_.ConexaoAnt, QStringLiteral("select * from tabfundoinvest "));
        // In the exercise this flag selects, the previous enquadramento goes into RENDAFIXA_ANT
        // instead of RENDAFIXA.
        const bool ano2022 = dm_.Exercicio().toInt() == 2022;
        TEscopoTransacao transacao(dm_.Conexao);
        for (const TRegistro& a : anteriores) {
            if (atuais.contains(a.value("COD_TCE").toString() + '|' + a.value("EMPRESA").toString()))
                continue;
            // Draws fresh keys for each copied fund, inside the transaction.
            pkFundo_ant = ProximoValor(dm_.Conexao, QStringLiteral("GEN_TABFUNDOINVEST"));
            pkFundo_atu = ProximoValor(dm_.Conexao, QStringLiteral("PGE_TABFUNDOINVEST"));
            TRegistro f = {{"CODFI", pkFundo_ant},
                           {"PK_TABFUNDOINVEST", pkFundo_atu},
                           {"DB", TClientDataSet::BancoMultiEntidade()},
                           {"EMPRESA", a.value("EMPRESA")},
                           {"COD_TCE", a.value("COD_TCE")}};
            // Copies only non-blank columns, so the table's defaults apply to the rest.
            for (const QString& c : Palavras(kCopiadasFundo))
                if (!CampoVazio(a, c))
                    f.insert(c, a.value(c));
            if (!CampoVazio(a, QStringLiteral("RENDAFIXA")))
                f.insert(ano2022 ? QStringLiteral("RENDAFIXA_ANT") : QStringLiteral("RENDAFIXA"),
                         a.value("RENDAFIXA"));
            InsereRegistro(dm_.Conexao, QStringLiteral("TABFUNDOINVEST"), f);
            for (TParteFundo p :
                 {TParteFundo::Administradora, TParteFundo::Consultoria, TParteFundo::Corretora,
                  TParteFundo::Custodiante, TParteFundo::Distribuidor, TParteFundo::Gestor}) {
                const TTabelaParte& t = kPartes[int(p)];
                const QString tabela = QString::fromLatin1(t.tabela);
                QStringList copiar = {QString::fromLatin1(t.documento), QString::fromLatin1(t.nome),
                                      QStringLiteral("TEMPOATUACAO")};
                if (t.valor)
                    copiar << QString::fromLatin1(t.valor);
                if (p == TParteFundo::Gestor)
                    copiar << QStringLiteral("CODTIP");
                // Copies every party row of the previous fund, linked to the new fund's keys, with
                // only the listed columns carried over.
                for (const TRegistro& ap : Linhas(
                         dm_.ConexaoAnt, QStringLiteral("select * from %1 where codfi = :CODFI").arg(tabela),
                         {{"CODFI", a.value("CODFI")}})) {
                    TRegistro r = {{QString::fromLatin1(t.codigo), 0},
                                   {"CODFI", pkFundo_ant},
                                   {"FK_TABFUNDOINVEST", pkFundo_atu},
                                   {QStringLiteral("PK_") + tabela, -1},
                                   {"DB", TClientDataSet::BancoMultiEntidade()}};
                    for (const QString& c : copiar)
                        if (!CampoVazio(ap, c))
                            r.insert(c, ap.value(c));
                    InsereRegistro(dm_.Conexao, tabela, r);
                }
            }
        }
        transacao.commit();
        ok = true;
        msg = U("Importação efetuada com Sucesso!!!");
        tipo = mtInformation;
    } catch (const TErroBanco& e) {
        TrataErroBanco(e.mensagem());
    } catch (const TErroZeltra& e) {
        msg = U("Erro ao Efetuar a Importação!!!\r") + e.mensagem();
        tipo = mtInformation;
    }
    // Runs after success and after errors alike, so the edit state never keeps the import's keys.
    pkFundo_ant = pkFundo_atu = 0;
    dm_.ConexaoAnt.desconectar();
    AbreLista();
    return ok;
}

// Rebuilds cds in memory from every fund, with a fixed set of fields; text fields are 250
// characters wide. A non-null decimal is converted through ValorDoRegistro, and a value it cannot
// read becomes an empty TValor. The descriptions come from the current and previous enquadramento
// lists, and TIPOENVIO "I" or "A" is spelled out (any other value gives an empty text). The cursor
// ends on the first row.
void TCadastroFundos::AbreRelatorio(TClientDataSet& cds) const {
    cds.close();
    static const std::pair<const char*, TTipoCampo> kCampos[] = {
        {"COD_TCE", TTipoCampo::Inteiro},           {"RENDAFIXA", TTipoCampo::Inteiro},
        {"RENDAFIXA_DESC", TTipoCampo::Texto},      {"CNPJ", TTipoCampo::Texto},
        {"NOMEFUNDO", TTipoCampo::Texto},           {"LIMITEPERCCMN", TTipoCampo::Decimal},
        {"PERCINVESTIDO", TTipoCampo::Decimal},     {"PERCAUTORIZADO", TTipoCampo::Decimal},
        {"PATRIMONIOLIQUIDO", TTipoCampo::Decimal}, {"PRAZORESGATETIPO", TTipoCampo::Texto},
        {"PRAZORESGATE", TTipoCampo::Inteiro},      {"DTAPLICINICIAL", TTipoCampo::Data},
        {"VLRAPLICINICIAL", TTipoCampo::Decimal},   {"QTDCOTISTAS", TTipoCampo::Inteiro},
        {"QTDINICIALCOTAS", TTipoCampo::Real},      {"VLRINICIALUNITCOTA", TTipoCampo::Real},
        {"EMPRESA", TTipoCampo::Inteiro},           {"OBSERVACAO", TTipoCampo::Texto},
        {"MESANOENVIO", TTipoCampo::Texto},         {"TIPOENVIO", TTipoCampo::Texto},
        {"TIPOENVIO_DESC", TTipoCampo::Texto},      {"RENDAFIXA_ANT", TTipoCampo::Inteiro},
        {"RENDAFIXA_ANT_DESC", TTipoCampo::Texto},
    };
    for (const auto& [nome, t] : kCampos)
        cds.defineCampo(QString::fromLatin1(nome), t, t == TTipoCampo::Texto ? 250 : 0);
    cds.createDataSet();
    for (const TRegistro& r : Linhas(dm_.Conexao, QStringLiteral("select * from tabfundoinvest"))) {
        cds.append();
        for (const auto& [nome, t] : kCampos) {
            const QString c = QString::fromLatin1(nome);
            // A column missing from the table row leaves the field unset rather than failing.
            if (r.contains(c))
                cds.setFieldValue(c, t == TTipoCampo::Decimal && !r.value(c).isNull()
                                         ? QVariant::fromValue(ValorDoRegistro(r, c).value_or(TValor()))
                                         : r.value(c));
        }
        cds.setFieldValue(QStringLiteral("RENDAFIXA_DESC"),
                          RotuloEnquadramento(EnquadramentosAtuais(), Inteiro(r, "RENDAFIXA")));
        cds.setFieldValue(QStringLiteral("RENDAFIXA_ANT_DESC"),
                          RotuloEnquadramento(EnquadramentosAnteriores(), Inteiro(r, "RENDAFIXA_ANT")));
        const QString envio = r.value(QStringLiteral("TIPOENVIO")).toString();
        cds.setFieldValue(QStringLiteral("TIPOENVIO_DESC"), envio == QLatin1String("I")   ? U("INCLUSÃO")
                                                            : envio == QLatin1String("A") ? U("ALTERAÇÃO")
                                                                                          : QString());
        cds.post();
    }
    cds.first();
}

// Builds the WHERE clause from the filters that are not blank, joined with AND, and binds each
// value as a parameter. A CNPJ holding only the mask's punctuation is ignored. No filter lists
// every fund by name.
QString PesquisaFundos(TClientDataSet& cds, const QString& cnpj, const QString& nome,
                       const QString& empresa) {
    QStringList condicoes;
    QVariantMap params;
    if (!cnpj.trimmed().isEmpty() && cnpj.trimmed() != QLatin1String(".   .   /    -")) {
        condicoes << QStringLiteral(" CNPJ = :CNPJ ");
        params.insert(QStringLiteral("CNPJ"), cnpj);
    }
    if (!nome.trimmed().isEmpty()) {
        // Matches the name anywhere in NOMEFUNDO by concatenating '%' around the parameter.
        condicoes << QStringLiteral(" NOMEFUNDO LIKE '%' || :NOME || '%' ");
        params.insert(QStringLiteral("NOME"), nome);
    }
    if (!empresa.trimmed().isEmpty()) {
        static const QRegularExpression kNumero(QStringLiteral("^[0-9]{1,9}$"));
        // Returns the message without touching cds. The 1-to-9-digit rule keeps toInt within int.
        if (!kNumero.match(empresa.trimmed()).hasMatch())
            return U("Entidade inválida: \"%1\".").arg(empresa);
        condicoes << QStringLiteral(" EMPRESA = :EMPRESA ");
        params.insert(QStringLiteral("EMPRESA"), empresa.trimmed().toInt());
    }
    cds.close();
    cds.setCommandText(QStringLiteral("select * from TABFUNDOINVEST ") +
                       (condicoes.isEmpty()
                            ? QString()
                            : QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "))) +
                       QStringLiteral(" order by nomefundo"));
    cds.setParams(params);
    cds.open();
    return {};
}
