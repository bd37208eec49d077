/*
 * Keeps the four statement tables ADP_DRPA, ADP_DREI, ADP_CADDPARC and ADP_MOVDPARC, each listed
 * for the entity in AEmpresa through its own data set on the main connection. An edit lives in
 * registro_[d]: Inserir or Alterar fills it and sets pendente_, Define changes fields, and Salvar
 * runs Verifica, then gravaPendente in one transaction, then reopens the list and locates the
 * saved row. original_[d] is empty for an insertion and holds the old row for an alteration, which
 * is how gravaPendente chooses insert or update. For MOVDPARC, the paid instalment numbers in
 * parcelas_ are compared at save with parcelasOriginais_, the copy taken when they were loaded.
 * The module also fills DRPA amounts from revenue postings, copies agreements from the previous
 * exercise's database and writes help pages as HTML files.
 */
#include "pension/TDMPrevidencia.h"
#include "core/Funcoes.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "core/TrataErroBanco.h"
#include "pension/TAjudaPrevidencia.h"
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Bound to :EMPRESA by Abre; the newest reference month comes first.
const char* const kListaDrpa = "SELECT * FROM ADP_DRPA WHERE EMPRESA=:EMPRESA ORDER BY MESREF DESC";
// REFERENCIA turns months 03, 06, 09 and 12 into quarter labels; any other month gives a null
// REFERENCIA, because the CASE has no ELSE.
const char* const kListaDrei =
    "SELECT case when a.mesref = '03' then '1º TRIMESTRE' when a.mesref = '06' then '2º TRIMESTRE' "
    "when a.mesref = '09' then '3º TRIMESTRE' when a.mesref = '12' then '4º TRIMESTRE' END REFERENCIA, A.* "
    "FROM ADP_DREI A WHERE A.EMPRESA = :EMPRESA ORDER BY MESREF DESC";
// MESENVIO is read as two month characters followed, from its fourth character, by four year
// characters: for example "08/2021" gives "2º QUADRIMESTRE DE 2021". Rows with the same MESENVIO
// are ordered by ascending id.
const char* const kListaCadDParc = "select case when substring(a.mesenvio from 1 for 2) = '04' then '1º "
                                   "QUADRIMESTRE DE '||substring(a.mesenvio "
                                   "from 4 for 4) when substring(a.mesenvio from 1 for 2) = '08' then '2º "
                                   "QUADRIMESTRE DE '||substring(a.mesenvio "
                                   "from 4 for 4) when substring(a.mesenvio from 1 for 2) = '12' then '3º "
                                   "QUADRIMESTRE DE '||substring(a.mesenvio "
                                   "from 4 for 4) END REFERENCIA, A.* from ADP_CADDPARC A where A.EMPRESA = "
                                   ":EMPRESA order by mesenvio  desc, "
                                   "id asc";
// Movement rows have no entity of their own, so they are joined to their agreement through
// IDCADPARC to filter by the agreement's EMPRESA and to show its CODZELTRA.
const char* const kListaMovDParc =
    "select b.codzeltra, case when a.mesref = '04' then '1º QUADRIMESTRE' when a.mesref = '08' then '2º "
    "QUADRIMESTRE' when substring(a.mesref from 1 for 2) = '12' then '3º QUADRIMESTRE' END REFERENCIA, A.* "
    "from "
    "ADP_MOVDPARC A INNER join ADP_CADDPARC B ON B.id = A.idcadparc where B.EMPRESA = :EMPRESA order by "
    "A.MESREF  desc, A.idcadparc asc";
// One row per agreement of the entity, with a display text PARC built from the number, the
// agreement date as dd/mm/yyyy with zero padding, and at most 500 characters of OBS. For example,
// number 7 dated 5 March 2021 with no OBS gives "Nº Parcelamento: 7 - Dt.Parc.: 05/03/2021 - Obs:
// ".
const char* const kListaNumParc =
    "select id, codzeltra, cast('Nº Parcelamento: '||codzeltra||' - Dt.Parc.: "
    "'||cast(right('00'||extract(day "
    "from dtparc),2)||'/'||right('00'||extract(month from dtparc),2)||'/'||extract(year from dtparc) as "
    "varchar(10))||' - Obs: '||coalesce(cast(substring(obs from 1 for 500) as varchar(500)),'') as "
    "varchar(550)) "
    "as parc from adp_caddparc where empresa = :empresa order by codzeltra";

// What the program writes of each statement's table.
struct TTabelaDemonstrativo {
    // The table written and deleted from.
    const char* tabela;
    // Space-separated columns that are read from the list and written; any other field of the
    // record is dropped before a write.
    const char* colunas;
    // Space-separated key columns that identify the row in updates and deletions.
    const char* chaves;
};
// Every lookup is kTabelas[int(d)], so the entries must follow the order of the TDemonstrativo
// values.
constexpr TTabelaDemonstrativo kTabelas[4] = {
    {"ADP_DRPA",
     "EMPRESA MESREF CPA_PREVISTO CPA_RECEBIDO CSE_PREVISTO CSE_RECEBIDO PAR_PREVISTO PAR_RECEBIDO "
     "AEQ_PREVISTO "
     "AEQ_RECEBIDO ACO_PREVISTO ACO_RECEBIDO CPR_PREVISTO CPR_RECEBIDO OBS PK_ADP_DRPA DB",
     "PK_ADP_DRPA"},
    {"ADP_DREI", "EMPRESA MESREF RENTACUM DTAVALIACAO RENTMETA INFLACUM OBS PK_ADP_DREI DB", "PK_ADP_DREI"},
    {"ADP_CADDPARC", "ID CODZELTRA EMPRESA DTPARC DTPARCVENC QTDPARC OBS MESENVIO VLRPARC PK_ADP_CADDPARC DB",
     "ID"},
    {"ADP_MOVDPARC",
     "ID IDCADPARC MESREF SLDINICIAL JUR_ATU_MON_ANT TOTAPREV JUR_ATU_MON_PREV TOTRECEB JUR_ATU_MON_REC "
     "JUROS_MULTA_REC SLDFINAL JUR_ATU_MON_SLD OBS PK_ADP_MOVDPARC DB",
     "ID PK_ADP_MOVDPARC"},
};

// Splits a column list on spaces and skips empty pieces, so a doubled space produces no empty
// column name.
QStringList Palavras(const char* texto) {
    return QString::fromLatin1(texto).split(' ', Qt::SkipEmptyParts);
}

// An amount column with its messages.
struct TValorExigido {
    // The column checked.
    const char* campo;
    // The message used when the column is empty.
    const char* vazio;
    // The message used when the value is negative, or is rejected for its exercise.
    const char* invalido;
};
// Verifica and VerificaTelaDRPA go through these columns in this order and report only the first
// one that fails.
constexpr TValorExigido kValoresDrpa[] = {
    {"CPA_PREVISTO", "\"Contribuição Patronal Prevista\" deve ser informado!!!",
     "Valor de \"Contribuição Patronal Prevista\" informado é inválido!!!"},
    {"CPA_RECEBIDO", "\"Contribuição Patronal Arrecadada\" deve ser informado!!!",
     "Valor de \"Contribuição Patronal Arrecadada\" informado é inválido!!!"},
    {"CSE_PREVISTO", "\"Contribuição de Servidores Prevista\" deve ser informado!!!",
     "Valor de \"Contribuição de Servidores Prevista\" informado é inválido!!!"},
    {"CSE_RECEBIDO", "\"Contribuição de Servidores Arrecadada\" deve ser informado!!!",
     "Valor de \"Contribuição de Servidores Arrecadada\" informado é inválido!!!"},
    {"PAR_PREVISTO", "\"Parcelamento Previsto\" deve ser informado!!!",
     "Valor de \"Parcelamento Previsto\" informado é inválido!!!"},
    {"PAR_RECEBIDO", "\"Parcelamento Arrecadado\" deve ser informado!!!!!!",
     "Valor de \"Parcelamento Arrecadado\" informado é inválido!!!"},
    {"AEQ_PREVISTO", "\"Aporte para Equacionamento do Déficit Atuarial Previsto\" deve ser informado!!!",
     "Valor de \"Aporte para Equacionamento do Déficit Atuarial Previsto\" informado é inválido!!!"},
    {"AEQ_RECEBIDO", "\"Aporte para Equacionamento do Déficit Atuarial Arrecadado\" deve ser informado!!!",
     "Valor de \"Aporte para Equacionamento do Déficit Atuarial Arrecadado\" informado é inválido!!!"},
    {"ACO_PREVISTO", "\"Aporte para Cobertura de Insuficiência Financeira Previsto\" deve ser informado!!!",
     "Valor de \"Aporte para Cobertura de Insuficiência Financeira Previsto\" informado é inválido!!!"},
    {"ACO_RECEBIDO", "\"Aporte para Cobertura de Insuficiência Financeira Arrecadado\" deve ser informado!!!",
     "Valor de \"Aporte para Cobertura de Insuficiência Financeira Arrecadado\" informado é inválido!!!"},
    {"CPR_PREVISTO", "\"Compensação Previdênciaria Prevista\" deve ser informado!!!",
     "Valor de \"Compensação Previdênciaria Prevista\" informado é inválido!!!"},
    {"CPR_RECEBIDO", "\"Compensação Previdênciaria Arrecadada\" deve ser informado!!!",
     "Valor de \"Compensação Previdênciaria Arrecadado\" informado é inválido!!!"},
};

struct TRotulo {
    const char* campo;
    const char* rotulo;
};
// The order matters: Verifica checks entries 0 to 4, which end with TOTRECEB, before comparing the
// amount received with the paid instalments, and checks entries 5 to 8 after that.
constexpr TRotulo kValoresMov[] = {
    {"SLDINICIAL", "Saldo Anterior (Principal)"},
    {"JUR_ATU_MON_ANT", "Juros e Atualização Monetária relativos ao Saldo Anterior"},
    {"TOTAPREV", "Valor Previsto no Quadrimestre (Principal)"},
    {"JUR_ATU_MON_PREV", "Juros e Atualização Monetária Previstos para Recebimento no Quadrimestre"},
    {"TOTRECEB", "Valor Recebido no Quadrimestre (Principal)"},
    {"JUR_ATU_MON_REC", "Juros e Atualização Monetária Recebidos no Quadrimestre"},
    {"JUROS_MULTA_REC", "Juros e Multa em caso de Mora Recebidos no Quadrimestre"},
    {"SLDFINAL", "Saldo Final do Parcelamento no Quadrimestre (Principal)"},
    {"JUR_ATU_MON_SLD", "Juros e Atualização Monetária relativos ao Saldo do Parcelamento"},
};

// Converts a UTF-8 literal, so the accented messages are built correctly.
QString U(const char* t) {
    return QString::fromUtf8(t);
}

// A missing or unreadable amount becomes a default TValor before it is rounded to two decimals, so
// comparisons always have a value.
TValor Arredondado(const TRegistro& r, const QString& campo) {
    return ValorDoRegistro(r, campo).value_or(TValor()).arredondado(2);
}

// True only when OBS has non-blank text shorter than three characters, so an empty OBS passes. The
// length counts spaces: " a" is short, but "a  " is not.
bool ObsCurta(const TRegistro& r) {
    const QString obs = r.value(QStringLiteral("OBS")).toString();
    return !obs.trimmed().isEmpty() && obs.size() < 3;
}

// Takes a stored QDate as it is, or parses the text as dd/MM/yyyy; text in any other shape gives
// an invalid date.
QDate Data(const TRegistro& r, const QString& campo) {
    const QVariant v = r.value(campo);
    if (v.userType() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy"));
}

// A stored QDate is empty when it is invalid. Text is empty when DataVazia says so or when it does
// not parse as dd/MM/yyyy.
bool DataVaziaRegistro(const TRegistro& r, const QString& campo) {
    const QVariant v = r.value(campo);
    if (v.userType() == QMetaType::QDate)
        return !v.toDate().isValid();
    return DataVazia(v.toString()) || !Data(r, campo).isValid();
}

// The record of the list's current row, restricted to the table's columns.
TRegistro RegistroDaLista(const TClientDataSet& cds, const QStringList& colunas) {
    // Only the listed columns are kept, so computed list columns do not reach a write unless the
    // caller adds them to the list, as RegistroDaLista's caller does for display.
    TRegistro r;
    for (const TInfoCampo& c : cds.campos()) {
        // Field names are upper-cased so they match the upper-case column lists whatever case the
        // data set reports.
        const QString nome = c.nome.toUpper();
        if (!colunas.contains(nome))
            continue;
        // Non-null decimal fields are stored as the data set's exact TValor instead of a double,
        // so the checks and writes see the exact amount.
        const QVariant v = cds.fieldByName(nome);
        if (c.tipo == TTipoCampo::Decimal && !v.isNull())
            r.insert(nome, QVariant::fromValue(cds.asValor(nome)));
        else
            r.insert(nome, v);
    }
    return r;
}

// A record's columns as parameters: amounts as TValor, the rest as they are.
TRegistro Filtrado(const TRegistro& r, const QStringList& colunas) {
    // Columns that are missing from the record are left out, not sent as null, so an insert or
    // update only touches what the record holds.
    TRegistro f;
    for (const QString& c : colunas)
        if (r.contains(c))
            f.insert(c, r.value(c));
    return f;
}

// Binds each map entry by name and reports whether the query returns at least one row.
bool Duplicado(TConexao& conexao, const QString& sql, const QVariantMap& params) {
    TConsulta q(conexao, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.abre();
    return !q.eof();
}
} // namespace

// Checked in order: null or invalid gives no value, a stored TValor is returned as it is, a double
// goes through deReal, and anything else is parsed as typed text by ValorDigitado.
std::optional<TValor> ValorDoRegistro(const TRegistro& r, const QString& campo) {
    const QVariant v = r.value(campo);
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    if (v.canConvert<TValor>() && v.userType() == qMetaTypeId<TValor>())
        return v.value<TValor>();
    if (v.userType() == QMetaType::Double)
        return TValor::deReal(v.toDouble());
    return ValorDigitado(v.toString());
}

// A stored TValor is never empty, even at zero, so a zero amount counts as filled in. Text counts
// as empty when it holds only blanks.
bool CampoVazio(const TRegistro& r, const QString& campo) {
    const QVariant v = r.value(campo);
    if (v.isNull() || !v.isValid())
        return true;
    if (v.userType() == qMetaTypeId<TValor>())
        return false;
    if (v.userType() == QMetaType::QDate)
        return !v.toDate().isValid();
    return v.toString().trimmed().isEmpty();
}

// Characters below 0x80 pass unchanged, the listed accented letters and signs become named
// entities, and every other character becomes a numeric entity. The result is therefore plain
// ASCII; for example "ã" becomes "&atilde;".
QString EntidadesHtml(const QString& texto) {
    static const QHash<QChar, QString> kNomes = {
        {QChar(0xE1), "aacute"}, {QChar(0xE0), "agrave"}, {QChar(0xE2), "acirc"},  {QChar(0xE3), "atilde"},
        {QChar(0xE9), "eacute"}, {QChar(0xEA), "ecirc"},  {QChar(0xED), "iacute"}, {QChar(0xF3), "oacute"},
        {QChar(0xF4), "ocirc"},  {QChar(0xF5), "otilde"}, {QChar(0xFA), "uacute"}, {QChar(0xFC), "uuml"},
        {QChar(0xE7), "ccedil"}, {QChar(0xC1), "Aacute"}, {QChar(0xC0), "Agrave"}, {QChar(0xC2), "Acirc"},
        {QChar(0xC3), "Atilde"}, {QChar(0xC9), "Eacute"}, {QChar(0xCA), "Ecirc"},  {QChar(0xCD), "Iacute"},
        {QChar(0xD3), "Oacute"}, {QChar(0xD4), "Ocirc"},  {QChar(0xD5), "Otilde"}, {QChar(0xDA), "Uacute"},
        {QChar(0xDC), "Uuml"},   {QChar(0xC7), "Ccedil"}, {QChar(0xBA), "ordm"},   {QChar(0xAA), "ordf"},
        {QChar(0x2013), "ndash"}};
    QString s;
    s.reserve(texto.size() + 16);
    for (const QChar c : texto) {
        if (c.unicode() < 0x80)
            s += c;
        else if (kNomes.contains(c))
            s += '&' + kNomes.value(c) + ';';
        else
            s += QStringLiteral("&#%1;").arg(c.unicode());
    }
    return s;
}

// Every data set runs on dm's main connection. Help pages go to an "ajuda" folder under the
// application's local data location, or under the temp folder when the system reports no such
// location.
TDMPrevidencia::TDMPrevidencia(TDM& dm)
    : CdsDrpa(&dm.Conexao, "CdsDrpa"), CdsDREI(&dm.Conexao, "CdsDREI"),
      CdsCADDParc(&dm.Conexao, "CdsCADDParc"), CdsMovDParc(&dm.Conexao, "CdsMovDParc"),
      CdsLNumParc(&dm.Conexao, "CdsLNumParc"), dm_(dm) {
    CdsDrpa.setCommandText(U(kListaDrpa));
    CdsDREI.setCommandText(U(kListaDrei));
    CdsCADDParc.setCommandText(U(kListaCadDParc));
    CdsMovDParc.setCommandText(U(kListaMovDParc));
    CdsLNumParc.setCommandText(U(kListaNumParc));
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    PastaAjuda = QDir(base.isEmpty() ? QDir::tempPath() : base).filePath(QStringLiteral("ajuda"));
}

TDMPrevidencia::~TDMPrevidencia() = default;

// The exercise is held as text in dm; text that is not a number gives 0.
int TDMPrevidencia::Exercicio() const {
    return dm_.Exercicio().toInt();
}

// MOVDPARC, and any value outside the listed cases, returns CdsMovDParc.
TClientDataSet& TDMPrevidencia::Lista(TDemonstrativo d) {
    switch (d) {
    case TDemonstrativo::DRPA:
        return CdsDrpa;
    case TDemonstrativo::DREI:
        return CdsDREI;
    case TDemonstrativo::CADDPARC:
        return CdsCADDParc;
    case TDemonstrativo::MOVDPARC:
        break;
    }
    return CdsMovDParc;
}

// For MOVDPARC, the agreement list is opened before the movement list, and the paid instalments of
// the current row are reloaded after it, so both follow the same entity.
void TDMPrevidencia::Abre(TDemonstrativo d) {
    if (d == TDemonstrativo::MOVDPARC) {
        CdsLNumParc.close();
        CdsLNumParc.setParam(QStringLiteral("EMPRESA"), AEmpresa);
        CdsLNumParc.open();
    }
    TClientDataSet& cds = Lista(d);
    cds.close();
    cds.setParam(QStringLiteral("EMPRESA"), AEmpresa);
    cds.open();
    if (d == TDemonstrativo::MOVDPARC)
        CarregaParcelas();
}

// Gives an empty record when the list is closed or empty. REFERENCIA and CODZELTRA are added to
// the table's columns so that display-only values reach the caller.
TRegistro TDMPrevidencia::RegistroAtual(TDemonstrativo d) {
    TClientDataSet& cds = Lista(d);
    if (!cds.active() || cds.isEmpty())
        return {};
    QStringList colunas = Palavras(kTabelas[int(d)].colunas);
    colunas << QStringLiteral("REFERENCIA") << QStringLiteral("CODZELTRA");
    return RegistroDaLista(cds, colunas);
}

// Blank text is stored as null, so CampoVazio and the query parameters see it as missing. OBS is
// the exception and is kept as typed, so ObsCurta can judge its length.
void TDMPrevidencia::Define(TDemonstrativo d, const QString& campo, const QVariant& valor) {
    if (valor.userType() == QMetaType::QString && valor.toString().trimmed().isEmpty() &&
        campo != QLatin1String("OBS"))
        registro_[int(d)].insert(campo, QVariant());
    else
        registro_[int(d)].insert(campo, valor);
}

// Starts a new record: DB comes from BancoMultiEntidade, and the empty original_ is what makes
// gravaPendente insert instead of update.
bool TDMPrevidencia::Inserir(TDemonstrativo d, QString& FMsg, TMsgDlgType& FTMsg) {
    FMsg.clear();
    FTMsg = mtInformation;
    AOp = QStringLiteral("I");
    TRegistro r;
    r.insert(QStringLiteral("DB"), TClientDataSet::BancoMultiEntidade());
    switch (d) {
    case TDemonstrativo::DRPA:
    case TDemonstrativo::DREI:
        r.insert(QStringLiteral("EMPRESA"), AEmpresa);
        break;
    case TDemonstrativo::CADDPARC:
        // ID 0 is what the CADDPARC duplicate check uses to compare the record with every stored
        // agreement.
        r.insert(QStringLiteral("ID"), 0);
        r.insert(QStringLiteral("VLRPARC"), QVariant::fromValue(TValor()));
        r.insert(QStringLiteral("EMPRESA"), AEmpresa);
        break;
    case TDemonstrativo::MOVDPARC:
        // ID 0 makes gravaPendente draw the movement's ID and PK once; the paid instalments start
        // empty.
        r.insert(QStringLiteral("ID"), 0);
        parcelas_.clear();
        parcelasOriginais_.clear();
        break;
    }
    registro_[int(d)] = r;
    original_[int(d)].clear();
    pendente_[int(d)] = true;
    return true;
}

// The list's current row is copied both into the edit and into original_, so the update can find
// the row by its old key values.
bool TDMPrevidencia::Alterar(TDemonstrativo d, QString& FMsg, TMsgDlgType& FTMsg) {
    FMsg.clear();
    FTMsg = mtInformation;
    TClientDataSet& cds = Lista(d);
    if (!cds.active() || cds.isEmpty()) {
        FMsg = QStringLiteral("Não há registros para alterar!!!");
        FTMsg = mtWarning;
        return false;
    }
    AOp = QStringLiteral("A");
    registro_[int(d)] = RegistroDaLista(cds, Palavras(kTabelas[int(d)].colunas));
    original_[int(d)] = registro_[int(d)];
    pendente_[int(d)] = true;
    // Loads the paid instalments of the row being altered, and takes the snapshot the save
    // compares against.
    if (d == TDemonstrativo::MOVDPARC)
        CarregaParcelas();
    return true;
}

// Discards the edit. For MOVDPARC, the list is reopened so the instalments go back to what is
// stored.
bool TDMPrevidencia::Cancelar(TDemonstrativo d, QString& FMsg, TMsgDlgType& FTMsg) {
    FMsg.clear();
    FTMsg = mtInformation;
    registro_[int(d)].clear();
    original_[int(d)].clear();
    pendente_[int(d)] = false;
    if (d == TDemonstrativo::MOVDPARC)
        Abre(d);
    return true;
}

// Answering no returns true with an empty message, meaning nothing was done and nothing failed.
bool TDMPrevidencia::Excluir(TDemonstrativo d, QString& FMsg, TMsgDlgType& FTMsg) {
    FMsg.clear();
    FTMsg = mtInformation;
    TClientDataSet& cds = Lista(d);
    if (!cds.active() || cds.isEmpty()) {
        FMsg = QStringLiteral("Não há registros para Excluir!!!");
        FTMsg = mtWarning;
        return false;
    }
    if (MensagemResposta(QStringLiteral("Deseja realmente Excluir o registro selecionado!!!"), mtConfirmation,
                         mbYesNo, mbYes) != mrYes)
        return true;
    const TTabelaDemonstrativo& t = kTabelas[int(d)];
    // The row is deleted by the table's key columns: ID for CADDPARC, ID and PK_ADP_MOVDPARC for
    // MOVDPARC, and the PK column for the others.
    const TRegistro r = RegistroDaLista(cds, Palavras(t.colunas));
    try {
        TEscopoTransacao transacao(dm_.Conexao);
        ExcluiRegistro(dm_.Conexao, QString::fromLatin1(t.tabela), r, Palavras(t.chaves));
        // Commit is reached only when the deletion raised no error; either error class sets its
        // own message and returns false.
        transacao.commit();
    } catch (const TErroBanco& e) {
        TrataErroBanco(e.mensagem());
        FMsg = QStringLiteral("Erro ao Excluir!");
        FTMsg = mtError;
        return false;
    } catch (const TErroZeltra& e) {
        FMsg = QStringLiteral("Erro: ") + e.mensagem();
        FTMsg = mtError;
        return false;
    }
    Abre(d);
    FMsg = QStringLiteral("Registro Excluido com Sucesso!!!");
    FTMsg = mtInformation;
    return true;
}

// Returns the first failing rule with its message and the field to focus; an empty message means
// the record may be saved. Rules are checked in the order they appear, so the same record always
// reports the same first fault.
TDMPrevidencia::TFalha TDMPrevidencia::Verifica(TDemonstrativo d) const {
    const TRegistro& r = registro_[int(d)];
    const auto vazio = [&r](const char* c) { return CampoVazio(r, QString::fromLatin1(c)); };
    const auto falha = [](const char* m, const char* c) { return TFalha{U(m), QString::fromLatin1(c)}; };
    const QString empresa = r.value(QStringLiteral("EMPRESA")).toString();
    switch (d) {
    case TDemonstrativo::DRPA: {
        if (vazio("EMPRESA"))
            return falha("Entidade deve ser informada!!!", "EMPRESA");
        if (vazio("MESREF"))
            return falha("Mês de referência deve ser informado!!!", "MESREF");
        // The month is checked for a duplicate only on insertion; an alteration keeps its own
        // month without this check.
        if (AOp == QLatin1String("I") &&
            Duplicado(
                dm_.Conexao,
                QStringLiteral("select a.empresa from adp_drpa a where a.empresa = :EMPRESA and a.mesref = "
                               ":MESREF"),
                {{"EMPRESA", r.value("EMPRESA")}, {"MESREF", r.value("MESREF")}}))
            return {QStringLiteral("Mês de referência já informado para a Entidade \"%1\" !!!").arg(empresa),
                    QStringLiteral("MESREF")};
        for (const TValorExigido& v : kValoresDrpa) {
            const QString c = QString::fromLatin1(v.campo);
            if (CampoVazio(r, c))
                return {U(v.vazio), c};
            const TValor x = Arredondado(r, c);
            // Amounts must not be negative. CPA_PREVISTO must also not be zero when the exercise
            // is after 2020: with exercise 2021 a value of 0,00 fails, and with 2020 it passes.
            if (x < TValor() || (c == QLatin1String("CPA_PREVISTO") && Exercicio() > 2020 && x.zero()))
                return {U(v.invalido), c};
        }
        return {};
    }
    case TDemonstrativo::DREI:
        if (vazio("EMPRESA"))
            return falha("Entidade deve ser informada!!!", "EMPRESA");
        if (vazio("MESREF"))
            return falha("Período de referência deve ser informado!!!", "MESREF");
        if (vazio("RENTACUM"))
            return falha("\"Rentabilidade Acumulada\" deve ser informada!!!", "RENTACUM");
        if (DataVaziaRegistro(r, QStringLiteral("DTAVALIACAO")))
            return falha("\"Data de Avaliação Atuarial\" deve ser informada!!!", "DTAVALIACAO");
        if (vazio("RENTMETA"))
            return falha("\"Meta de Rentabilidade\" deve ser informada!!!", "RENTMETA");
        if (vazio("INFLACUM"))
            return falha("\"Inflação Acumulada\" deve ser informada!!!", "INFLACUM");
        // As for DRPA, the duplicate period check runs only on insertion.
        if (AOp == QLatin1String("I") &&
            Duplicado(
                dm_.Conexao,
                QStringLiteral("select a.empresa from adp_drei a where a.empresa = :EMPRESA and a.mesref = "
                               ":MESREF"),
                {{"EMPRESA", r.value("EMPRESA")}, {"MESREF", r.value("MESREF")}}))
            return {
                QStringLiteral("Período de referência já informado para a Entidade \"%1\" !!!").arg(empresa),
                QStringLiteral("MESREF")};
        return {};
    case TDemonstrativo::CADDPARC: {
        if (vazio("MESENVIO"))
            return falha("Período de envio deve ser informado!!!", "MESENVIO");
        if (vazio("EMPRESA"))
            return falha("Entidade deve ser informada!!!", "EMPRESA");
        if (vazio("CODZELTRA"))
            return falha("\"Número do Parcelamento\" deve ser informado!!!", "CODZELTRA");
        bool numero = false;
        // CODZELTRA must read as a positive whole number: "12" passes, while "0", "-3" and "1a"
        // are rejected.
        const qint64 codigo = r.value(QStringLiteral("CODZELTRA")).toString().trimmed().toLongLong(&numero);
        if (!numero || codigo <= 0)
            return {
                U("\"Número do Parcelamento\" informado é inválido!!!\rNúmero deve ser maior que zero!!!"),
                QStringLiteral("CODZELTRA")};
        // "a.id <> :ID" leaves out the record itself; an insertion carries ID 0, so it is compared
        // with every agreement of the entity.
        if (Duplicado(
                dm_.Conexao,
                QStringLiteral("select a.empresa from adp_caddparc a where a.empresa = :EMPRESA and "
                               "a.codzeltra = :CODZELTRA and a.id <> :ID"),
                {{"EMPRESA", r.value("EMPRESA")}, {"CODZELTRA", codigo}, {"ID", r.value("ID").toLongLong()}}))
            return {
                QStringLiteral("Número de Parcelamento já informado para a Entidade \"%1\" !!!").arg(empresa),
                QStringLiteral("CODZELTRA")};
        if (DataVaziaRegistro(r, QStringLiteral("DTPARC")))
            return falha("\"Data do Parcelamento\" deve ser informada!!!", "DTPARC");
        if (vazio("VLRPARC"))
            return falha("\"Vlr.Total do Novo Parcelamento\" deve ser informado!!!", "VLRPARC");
        const TValor valor = Arredondado(r, QStringLiteral("VLRPARC"));
        const QString invalido = U("\"Vlr.Total do Novo Parcelamento\" informado é inválido!!!\r");
        if (valor < TValor())
            return {invalido + U("O Valor deve ser maior ou igual a zero!!!"), QStringLiteral("VLRPARC")};
        // The year of DTPARC decides the value rule: after 2020 the value must be above zero, and
        // up to 2020 it must be zero. For example, 1500,00 dated 10/05/2019 fails, and so does
        // 0,00 dated in 2021.
        const int ano = Data(r, QStringLiteral("DTPARC")).year();
        if (ano > 2020 && valor.zero())
            return {invalido + U("O Valor deve ser maior que zero para parcelamentos do exercício!!!"),
                    QStringLiteral("VLRPARC")};
        if (ano <= 2020 && !valor.zero())
            return {invalido + U("O Valor deve ser zero para parcelamentos de exercício anterior!!!"),
                    QStringLiteral("VLRPARC")};
        if (DataVaziaRegistro(r, QStringLiteral("DTPARCVENC")))
            return falha("\"Data de Vencimento da 1ª Parcela\" deve ser informada!!!", "DTPARCVENC");
        if (vazio("QTDPARC"))
            return falha("\"Quantidade de Parcelas\" deve ser informada!!!", "QTDPARC");
        // Text that is not a whole number reads as 0 here, so it fails as a quantity that is not
        // above zero.
        if (r.value(QStringLiteral("QTDPARC")).toString().trimmed().toLongLong() <= 0)
            return falha(
                "\"Quantidade de Parcelas\" informada é inválida!!!\rQuantidade deve ser maior que zero!!!",
                "QTDPARC");
        if (ObsCurta(r))
            return falha("O campo Observação quando informado deve obter pelo menos 3 caracteres!!!", "OBS");
        return {};
    }
    case TDemonstrativo::MOVDPARC: {
        if (vazio("MESREF"))
            return falha("Período de envio deve ser informado!!!", "MESREF");
        if (vazio("IDCADPARC"))
            return falha("\"Número do Parcelamento\" deve ser informado!!!", "IDCADPARC");
        // Checks the kValoresMov entries from de up to, but not including, ate: each must be
        // filled and not negative.
        const auto valores = [&r](int de, int ate) -> TFalha {
            for (int i = de; i < ate; ++i) {
                const QString c = QString::fromLatin1(kValoresMov[i].campo);
                const QString rotulo = '"' + U(kValoresMov[i].rotulo) + '"';
                if (CampoVazio(r, c))
                    return {rotulo + U(" deve ser informado!!!"), c};
                if (Arredondado(r, c) < TValor())
                    return {rotulo + U(" informado é inválido!!!"), c};
            }
            return {};
        };
        if (TFalha f = valores(0, 5); !f.mensagem.isEmpty())
            return f;
        // Negative values were already rejected, so "received" is either above zero, which needs
        // at least one paid instalment, or zero, which must have none.
        const TValor recebido = Arredondado(r, QStringLiteral("TOTRECEB"));
        if (recebido > TValor() && parcelas_.isEmpty())
            return falha("Não foram informadas parcelas referente ao Recebimento do Parcelamento!!!",
                         "TOTRECEB");
        if (recebido.zero() && !parcelas_.isEmpty())
            return falha("Foram informados parcelas de Recebimento, mais não foi informado o valor do "
                         "Recebimento!!!",
                         "TOTRECEB");
        if (TFalha f = valores(5, 9); !f.mensagem.isEmpty())
            return f;
        if (ObsCurta(r))
            return falha("O campo Observação quando informado deve obter pelo menos 3 caracteres!!!", "OBS");
        return {};
    }
    }
    return {};
}

// A lighter check than Verifica: no duplicate month, no test for negative amounts, and
// CPA_PREVISTO must be above zero only when the exercise is exactly 2021. A missing entity reports
// no field.
TDMPrevidencia::TFalha TDMPrevidencia::VerificaTelaDRPA() const {
    const TRegistro& r = registro_[int(TDemonstrativo::DRPA)];
    if (CampoVazio(r, QStringLiteral("EMPRESA")))
        return {U("Entidade deve ser informada!!!"), QString()};
    if (CampoVazio(r, QStringLiteral("MESREF")))
        return {U("Mês de referência deve ser informado!!!"), QStringLiteral("MESREF")};
    for (const TValorExigido& v : kValoresDrpa) {
        const QString c = QString::fromLatin1(v.campo);
        if (CampoVazio(r, c))
            return {U(v.vazio), c};
        if (c == QLatin1String("CPA_PREVISTO") && Exercicio() == 2021 && Arredondado(r, c) <= TValor())
            return {U("\"Contribuição Patronal Prevista\" informado é inválido!!!"), c};
    }
    return {};
}

// Checks all nine amounts in one pass, without comparing the amount received with the instalments.
// JUR_ATU_MON_PREV gets its own label, and a negative JUROS_MULTA_REC gets its own message.
TDMPrevidencia::TFalha TDMPrevidencia::VerificaTelaMOVDPARC() const {
    const TRegistro& r = registro_[int(TDemonstrativo::MOVDPARC)];
    if (CampoVazio(r, QStringLiteral("MESREF")))
        return {U("Período de envio deve ser informado!!!"), QStringLiteral("MESREF")};
    if (CampoVazio(r, QStringLiteral("IDCADPARC")))
        return {U("\"Número do Parcelamento\" deve ser informado!!!"), QStringLiteral("IDCADPARC")};
    for (const TRotulo& v : kValoresMov) {
        const QString c = QString::fromLatin1(v.campo);
        QString rotulo = '"' + U(v.rotulo) + '"';
        if (c == QLatin1String("JUR_ATU_MON_PREV"))
            rotulo = U("\"Juros e Atualização Monetária Previsto no Quadrimestre\"");
        if (CampoVazio(r, c))
            return {rotulo + U(" deve ser informado!!!"), c};
        if (Arredondado(r, c) < TValor()) {
            if (c == QLatin1String("JUROS_MULTA_REC"))
                return {U("\"Juros e Multa em caso de Mora Recebidos no Quadrimestre!!!"), c};
            return {rotulo + U(" informado é inválido!!!"), c};
        }
    }
    if (ObsCurta(r))
        return {U("O campo Observação quando informado deve obter pelo menos 3 caracteres!!!"),
                QStringLiteral("OBS")};
    return {};
}

// Must run inside the caller's transaction, because it may issue several statements: the main row,
// then the MOVDPARC detail rows.
bool TDMPrevidencia::gravaPendente(TDemonstrativo d) {
    const TTabelaDemonstrativo& t = kTabelas[int(d)];
    const QString tabela = QString::fromLatin1(t.tabela);
    TRegistro& r = registro_[int(d)];
    if (CampoVazio(r, QStringLiteral("DB")))
        r.insert(QStringLiteral("DB"), TClientDataSet::BancoMultiEntidade());
    const bool novo = original_[int(d)].isEmpty();
    // Drawn once: after a failed commit the record keeps these IDs, so a retry reuses them.
    if (d == TDemonstrativo::MOVDPARC && r.value(QStringLiteral("ID")).toLongLong() <= 0) {
        // Drawn once: a retried save keeps the keys its paid instalments point to.
        r.insert(QStringLiteral("ID"), ProximoValor(dm_.Conexao, QStringLiteral("GEN_ADP_MOVDPARC")));
        r.insert(QStringLiteral("PK_ADP_MOVDPARC"),
                 ProximoValor(dm_.Conexao, QStringLiteral("PGE_ADP_MOVDPARC")));
    }
    TRegistro gravar = Filtrado(r, Palavras(t.colunas));
    if (novo) {
        // The PK column is named after the table, for example PK_ADP_DRPA; when the record has
        // none, -1 is written.
        const QString pk = QStringLiteral("PK_") + tabela;
        if (CampoVazio(gravar, pk))
            gravar.insert(pk, -1);
        InsereRegistro(dm_.Conexao, tabela, gravar);
    } else {
        // Updates by the key columns, whose old values come from original_.
        AlteraRegistro(dm_.Conexao, tabela, gravar, original_[int(d)], Palavras(t.chaves));
    }
    if (d != TDemonstrativo::MOVDPARC)
        return true;
    const QString det = QStringLiteral("ADP_MOVDPARC_DET");
    // Stored instalments (id above 0) that were loaded but are no longer in the list are deleted
    // one by one by ID.
    for (const TParcelaPaga& p : parcelasOriginais_)
        if (p.id > 0 && !parcelas_.contains(p))
            ExcluiRegistro(dm_.Conexao, det, {{"ID", p.id}}, {QStringLiteral("ID")});
    // Only instalments added in this edit carry id 0; stored ones are skipped, so they are never
    // inserted twice.
    for (const TParcelaPaga& p : parcelas_) {
        if (p.id > 0)
            continue;
        // Each new instalment points to its movement both by ID_MOVDPARC and by FK_ADP_MOVDPARC,
        // the two keys drawn above, and takes the movement's DB.
        InsereRegistro(dm_.Conexao, det,
                       {{"ID", 0},
                        {"ID_MOVDPARC", r.value("ID")},
                        {"NPARC", p.nparc},
                        {"FK_ADP_MOVDPARC", r.value("PK_ADP_MOVDPARC")},
                        {"PK_ADP_MOVDPARC_DET", -1},
                        {"DB", r.value("DB")}});
    }
    return true;
}

// After a reopen, the saved row is found by the column that tells rows apart in its list: MESREF,
// CODZELTRA or ID. For MOVDPARC, the instalments are then reloaded for the row found.
void TDMPrevidencia::posiciona(TDemonstrativo d, const TRegistro& r) {
    TClientDataSet& cds = Lista(d);
    switch (d) {
    case TDemonstrativo::DRPA:
    case TDemonstrativo::DREI:
        cds.locate(QStringLiteral("MESREF"), {r.value("MESREF")});
        break;
    case TDemonstrativo::CADDPARC:
        cds.locate(QStringLiteral("CODZELTRA"), {r.value("CODZELTRA")});
        break;
    case TDemonstrativo::MOVDPARC:
        cds.locate(QStringLiteral("ID"), {r.value("ID")});
        CarregaParcelas();
        break;
    }
}

// Returns false with an empty message when no edit is pending, so the caller can tell this apart
// from a failed check, which sets a warning.
bool TDMPrevidencia::Salvar(TDemonstrativo d, QString& FMsg, TMsgDlgType& FTMsg) {
    FMsg.clear();
    FTMsg = mtInformation;
    if (!pendente_[int(d)])
        return false;
    if (const TFalha f = Verifica(d); !f.mensagem.isEmpty()) {
        FMsg = f.mensagem;
        FTMsg = mtWarning;
        return false;
    }
    const TRegistro antes = registro_[int(d)];
    try {
        TEscopoTransacao transacao(dm_.Conexao);
        gravaPendente(d);
        transacao.commit();
    } catch (const TErroBanco& e) {
        TrataErroBanco(e.mensagem());
        FMsg = QStringLiteral("Erro ao gravar!");
        FTMsg = mtError;
        return false;
    } catch (const TErroZeltra& e) {
        FMsg = QStringLiteral("Erro: ") + e.mensagem();
        FTMsg = mtError;
        return false;
    }
    // Copied before the edit is cleared, so the saved row can still be located after the list is
    // reopened.
    const TRegistro salvo = registro_[int(d)];
    pendente_[int(d)] = false;
    // Cleared only after a commit; on failure the edit, its drawn keys and pendente_ remain for a
    // retry.
    registro_[int(d)].clear();
    original_[int(d)].clear();
    Abre(d);
    posiciona(d, salvo);
    (void)antes;
    FMsg = QStringLiteral("Registro Saldo com Sucesso!!!");
    FTMsg = mtInformation;
    return true;
}

// Fills only the six *_RECEBIDO amounts of the DRPA record being edited, using the postings of the
// month for AEmpresa; the planned amounts and the rest of the record stay as they were. The month
// must read 1 to 12: "3" passes, while "13" or "abc" raise and return an error.
bool TDMPrevidencia::DRPA_Importar(const QString& FMes, QString& FMsg, TMsgDlgType& FTMsg) {
    FMsg.clear();
    FTMsg = mtInformation;
    struct TReceita {
        const char* campo;
        const char* filtro;
    };
    // A null filter selects the other query, which is based on the ledger table condia_tce and not
    // on the revenue classification.
    static constexpr TReceita kReceitas[] = {
        {"CPA_RECEBIDO", "and (y.codre like '1215.02%' or y.codre like '7215.02%') "},
        {"CSE_RECEBIDO", "and (y.codre like '1215.01%') "},
        {"PAR_RECEBIDO",
         "and (y.codre like '1215.03%' or y.codre like '1215.51%' or y.codre like '7215.03%' or "
         "y.codre like '7215.51%') "},
        {"AEQ_RECEBIDO", "and (y.codre like '7999.01%') "},
        {"ACO_RECEBIDO", nullptr},
        {"CPR_RECEBIDO", "and (y.codre like '1999.03%' or y.codre like '7999.03%') "},
    };
    try {
        bool ok = false;
        const int mes = FMes.trimmed().toInt(&ok);
        if (!ok || mes < 1 || mes > 12)
            throw TErroZeltra(QStringLiteral("Mês inválido: \"%1\".").arg(FMes));
        TRegistro& r = registro_[int(TDemonstrativo::DRPA)];
        qint64 encontrados = 0;
        for (const TReceita& k : kReceitas) {
            QString sql;
            // Each filter adds its codre prefixes to the same revenue query.
            if (k.filtro)
                sql = QStringLiteral("select coalesce(sum(z.varec),0) valorarrecadado, count(*) linhas "
                                     "from receit z "
                                     "inner join recdis y on y.ficha = z.ficha "
                                     "inner join tabempresa x on x.empresa = y.empresa "
                                     "where extract(month from z.dtlan) = :MES ") +
                      QString::fromLatin1(k.filtro) + QStringLiteral("and y.empresa = :EMPRESA");
            else
                sql = QStringLiteral(
                    "select coalesce(sum(a.credi - a.debit),0) as valorarrecadado, count(*) as linhas "
                    "from condia_tce a "
                    "inner join tabempresa b on b.empresa = a.ug where a.balco like '45132%' and "
                    "a.balco not in ('451320202','451320205') and a.ie < 30 and "
                    "extract(month from a.datae) = :MES and a.ug = :EMPRESA");
            TConsulta q(dm_.Conexao, sql);
            q.setParam(QStringLiteral("MES"), mes);
            q.setParam(QStringLiteral("EMPRESA"), AEmpresa);
            q.abre();
            // COALESCE already gives 0 when nothing matches; an empty result also stores a default
            // TValor, so each of the six columns is always set.
            const TValor v =
                q.eof() ? TValor() : q.valorExato(QStringLiteral("VALORARRECADADO")).arredondado(2);
            r.insert(QString::fromLatin1(k.campo), QVariant::fromValue(v));
            // Counts the matching rows across all six queries. Only a total of zero produces the
            // notice, which still returns true; for example, month 3 appears as "03".
            if (!q.eof())
                encontrados += q.valor(QStringLiteral("LINHAS")).toLongLong();
        }
        if (encontrados == 0)
            FMsg =
                QStringLiteral("Nenhum lançamento de receita previdenciária foi encontrado no mês %1 para a "
                               "entidade %2: os valores de \"Receita Arrecadada\" ficaram em 0,00.")
                    .arg(mes, 2, 10, QLatin1Char('0'))
                    .arg(AEmpresa);
    } catch (const TErroZeltra& e) {
        FMsg = QStringLiteral("Erro: ") + e.mensagem();
        FTMsg = mtError;
        return false;
    }
    return true;
}

// Copies the entity's agreements from the previous exercise's database into the current one,
// skipping numbers that already exist there. The previous connection is closed and the list
// reopened on every path after the connection succeeds.
bool TDMPrevidencia::CADDPARC_ImportaAnoAnt(QString& FMsg, TMsgDlgType& FTMsg) {
    FMsg.clear();
    FTMsg = mtInformation;
    // The previous exercise's database is tested where ConexaoAnt connects.
    dm_.ConfiguraConexaoAnt();
    try {
        dm_.ConexaoAnt.conectar();
    } catch (const TErroZeltra&) {
        FMsg = QStringLiteral("Não foi possível conectar com o Banco de Dados do Exercício Anterior!!!");
        FTMsg = mtWarning;
        return false;
    }
    try {
        // The whole previous list is read, and its query closed, before the write transaction
        // opens on the main connection.
        QList<TRegistro> anteriores;
        {
            TConsulta q(dm_.ConexaoAnt,
                        QStringLiteral("select a.id, a.codzeltra, a.empresa, a.dtparc, a.dtparcvenc, "
                                       "a.qtdparc, a.obs, a.mesenvio from adp_caddparc a where "
                                       "a.empresa = :EMPRESA"));
            q.setParam(QStringLiteral("EMPRESA"), AEmpresa);
            for (q.abre(); !q.eof(); q.proximo())
                anteriores << RegistroDaConsulta(q);
        }
        TEscopoTransacao transacao(dm_.Conexao);
        int copiados = 0;
        for (const TRegistro& a : anteriores) {
            // Duplicates are matched by CODZELTRA and the current entity, so running the import
            // again copies only the numbers still missing.
            if (Duplicado(dm_.Conexao,
                          QStringLiteral("select a.id from adp_caddparc a where a.codzeltra = :CODZELTRA and "
                                         "a.empresa = :EMPRESA"),
                          {{"CODZELTRA", a.value("CODZELTRA")}, {"EMPRESA", AEmpresa}}))
                continue;
            TRegistro novo;
            // VLRPARC and the old ID are not copied. Each copy gets ID 0, PK -1 and the current
            // DB.
            for (const char* c :
                 {"CODZELTRA", "EMPRESA", "DTPARC", "DTPARCVENC", "QTDPARC", "MESENVIO", "OBS"})
                novo.insert(QString::fromLatin1(c), a.value(QString::fromLatin1(c)));
            novo.insert(QStringLiteral("ID"), 0);
            novo.insert(QStringLiteral("PK_ADP_CADDPARC"), -1);
            novo.insert(QStringLiteral("DB"), TClientDataSet::BancoMultiEntidade());
            InsereRegistro(dm_.Conexao, QStringLiteral("ADP_CADDPARC"), novo);
            ++copiados;
        }
        // All copies are committed together; an error before this point reports a message and no
        // copy is committed.
        transacao.commit();
        FTMsg = mtInformation;
        // Three outcomes: at least one copy, no agreements in the previous exercise, or all of
        // them already present (the count is given).
        if (copiados > 0)
            FMsg = QStringLiteral("Importação efetuada com sucesso!!!");
        else if (anteriores.isEmpty())
            FMsg = QStringLiteral("Nenhum parcelamento foi importado: a entidade %1 não tem parcelamentos "
                                  "no exercício anterior.")
                       .arg(AEmpresa);
        else
            FMsg = QStringLiteral("Nenhum parcelamento foi importado: os %1 parcelamentos da entidade %2 no "
                                  "exercício anterior já constam neste exercício.")
                       .arg(anteriores.size())
                       .arg(AEmpresa);
    } catch (const TErroBanco& e) {
        TrataErroBanco(e.mensagem());
        FMsg = QStringLiteral("Erro ao efetuar a importação!!!");
        FTMsg = mtError;
    } catch (const TErroZeltra& e) {
        FMsg = QStringLiteral("Erro: ") + e.mensagem();
        FTMsg = mtError;
    }
    dm_.ConexaoAnt.desconectar();
    Abre(TDemonstrativo::CADDPARC);
    return false;
}

// Loads the instalments of the movement list's current row, ordered by number. The copy taken into
// parcelasOriginais_ is what gravaPendente compares against; a closed or empty list leaves both
// lists empty.
void TDMPrevidencia::CarregaParcelas() {
    parcelas_.clear();
    if (CdsMovDParc.active() && !CdsMovDParc.isEmpty()) {
        TConsulta q(dm_.Conexao,
                    QStringLiteral("select a.id, a.nparc from adp_movdparc_det a where a.id_movdparc = "
                                   ":ID order by a.nparc"));
        q.setParam(QStringLiteral("ID"), CdsMovDParc.fieldByName(QStringLiteral("ID")).toLongLong());
        for (q.abre(); !q.eof(); q.proximo())
            parcelas_ << TParcelaPaga{q.valor(QStringLiteral("ID")).toLongLong(),
                                      q.inteiro(QStringLiteral("NPARC"))};
    }
    parcelasOriginais_ = parcelas_;
}

// Numbers must be positive. A number already in the list returns true without being added again.
// New entries get id 0 so the save inserts them.
bool TDMPrevidencia::MOVDPARC_InserirParcela(QString& FMsg, TMsgDlgType& FTMsg, int FParcela) {
    FMsg.clear();
    FTMsg = mtInformation;
    if (FParcela <= 0) {
        FMsg = QStringLiteral("Número da Parcela informada é inválido!!!");
        FTMsg = mtWarning;
        return false;
    }
    for (const TParcelaPaga& p : parcelas_)
        if (p.nparc == FParcela)
            return true;
    // Keeps the list in ascending order: adding 6 to [2, 5, 9] stops at index 2 and gives [2, 5,
    // 6, 9].
    int i = 0;
    while (i < parcelas_.size() && parcelas_[i].nparc < FParcela)
        ++i;
    parcelas_.insert(i, TParcelaPaga{0, FParcela});
    return true;
}

// Removes by the position in the shown list; a stored instalment removed here is deleted from the
// database only when the movement is saved.
bool TDMPrevidencia::MOVDPARC_ExcluirParcela(QString& FMsg, TMsgDlgType& FTMsg, int indice) {
    FMsg.clear();
    FTMsg = mtInformation;
    if (parcelas_.isEmpty()) {
        FMsg = QStringLiteral("Não há registros para excluir!!!");
        FTMsg = mtWarning;
        return false;
    }
    if (indice < 0 || indice >= parcelas_.size()) {
        FMsg = QStringLiteral("Erro ao excluir a Parcela!!!Selecione a parcela a excluir.");
        FTMsg = mtError;
        return false;
    }
    parcelas_.removeAt(indice);
    return true;
}

// Fills the opening balance of the movement being edited. It returns false only for the first
// quadrimester ("04") of an agreement dated in the current exercise or later, where both opening
// values are set to zero. Without an agreement or a month it returns true and changes nothing.
bool TDMPrevidencia::MOVDPARC_BuscaValorSaldoInicial(bool AAltera) {
    TRegistro& r = registro_[int(TDemonstrativo::MOVDPARC)];
    try {
        if (CampoVazio(r, QStringLiteral("IDCADPARC")))
            return true;
        const qint64 acordo = r.value(QStringLiteral("IDCADPARC")).toLongLong();
        int ano = 0;
        {
            TConsulta q(
                dm_.Conexao,
                QStringLiteral("select extract(year from dtparc) anoparc from adp_caddparc where id = :ID"));
            q.setParam(QStringLiteral("ID"), acordo);
            q.abre();
            if (!q.eof())
                ano = q.inteiro(QStringLiteral("ANOPARC"));
        }
        const QString mes = r.value(QStringLiteral("MESREF")).toString().trimmed();
        if (mes.isEmpty())
            return true;
        if (ano >= Exercicio() && mes == QLatin1String("04")) {
            r.insert(QStringLiteral("SLDINICIAL"), QVariant::fromValue(TValor()));
            r.insert(QStringLiteral("JUR_ATU_MON_ANT"), QVariant::fromValue(TValor()));
            return false;
        }
        // For "08" and "12", the closing balance of the previous quadrimester ("04" or "08") is
        // copied, but only into fields that are still zero, so values the user already typed are
        // kept.
        if (AAltera && (mes == QLatin1String("08") || mes == QLatin1String("12"))) {
            TConsulta q(dm_.Conexao,
                        QStringLiteral("select a.sldfinal, a.jur_atu_mon_sld as juros from adp_movdparc "
                                       "a where a.mesref = :MES and a.idcadparc = :ID"));
            q.setParam(QStringLiteral("MES"),
                       mes == QLatin1String("08") ? QStringLiteral("04") : QStringLiteral("08"));
            q.setParam(QStringLiteral("ID"), acordo);
            q.abre();
            if (!q.eof()) {
                if (Arredondado(r, QStringLiteral("SLDINICIAL")).zero())
                    r.insert(QStringLiteral("SLDINICIAL"),
                             QVariant::fromValue(q.valorExato(QStringLiteral("SLDFINAL")).arredondado(2)));
                if (Arredondado(r, QStringLiteral("JUR_ATU_MON_ANT")).zero())
                    r.insert(QStringLiteral("JUR_ATU_MON_ANT"),
                             QVariant::fromValue(q.valorExato(QStringLiteral("JUROS")).arredondado(2)));
            }
        }
        return true;
    } catch (const TErroZeltra& e) {
        // Any error from the lookups is raised again with the "Erro: " prefix for the caller to
        // show.
        throw TErroZeltra(QStringLiteral("Erro: ") + e.mensagem());
    }
}

// The page is written whole or not at all; any failure is told, never a page cut short.
QString TDMPrevidencia::escreveAjuda(const QString& arquivo, const QStringList& linhas) {
    const QString caminho = QDir(PastaAjuda).filePath(arquivo);
    const auto falha = [&caminho](const QString& detalhe) {
        return TErroZeltra(QStringLiteral("Não foi possível gravar a página de ajuda %1: %2")
                               .arg(QDir::toNativeSeparators(caminho), detalhe));
    };
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(PastaAjuda))
        throw falha(
            QStringLiteral("a pasta %1 não pôde ser criada").arg(QDir::toNativeSeparators(PastaAjuda)));
    QByteArray pagina;
    for (const QString& l : linhas)
        pagina += EntidadesHtml(l).toLatin1() + "\r\n";
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write or a failed commit leaves any earlier page in place.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(pagina) != pagina.size() || !f.commit())
        throw falha(f.errorString());
    // The path is returned with forward slashes whatever the platform.
    return QDir::fromNativeSeparators(caminho);
}

QString TDMPrevidencia::DRPA_HELP(const QString& ATipo) {
    // The page is chosen by ATipo; when it names no file, help_drpa.html is used.
    const TPaginaAjuda p = PaginaAjuda(TGrupoAjuda::DRPA, ATipo);
    return escreveAjuda(p.arquivo.isEmpty() ? QStringLiteral("help_drpa.html") : p.arquivo, p.linhas);
}

QString TDMPrevidencia::DREI_HELP(const QString& ATipo) {
    // Same as DRPA_HELP, with help_drei.html when the page names no file.
    const TPaginaAjuda p = PaginaAjuda(TGrupoAjuda::DREI, ATipo);
    return escreveAjuda(p.arquivo.isEmpty() ? QStringLiteral("help_drei.html") : p.arquivo, p.linhas);
}

// Only the lines of the page are used; the file name is fixed here.
QString TDMPrevidencia::CADDPARC_HELP(const QString& ATipo) {
    return escreveAjuda(QStringLiteral("help_caddparc.html"),
                        PaginaAjuda(TGrupoAjuda::CADDPARC, ATipo).linhas);
}

QString TDMPrevidencia::MOVDPARC_HELP(const QString& ATipo) {
    return escreveAjuda(QStringLiteral("help_caddparc.html"),
                        PaginaAjuda(TGrupoAjuda::MOVDPARC, ATipo).linhas);
}
