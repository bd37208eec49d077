/*
 * Lists, for each of eight kinds of record tied to a bidding process, the chosen entity's rows not
 * yet sent to the TCE, and keeps their marks and sent state in step with the database. Carrega
 * opens a kind's dataset and fills the grouped look-ups and send deadlines in memory. It then
 * counts the rows marked "X" into that kind's counter and filters the listing to rows not sent;
 * Reabre repeats the opening and keeps the row. Marking, hand sending (Bloqueia) and unlocking
 * (Desbloqueia) write the row through GravaRegistro inside one transaction, guarded by the status
 * the screen read. After that they update memory and write the audit log.
 */
#include "procurement/TdmSelecaoLicit.h"
#include "core/Mensagens.h"
#include "core/Relogio.h"
#include "core/TConexao.h"
#include "core/TConsulta.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "core/TdmLog.h"
#include "core/ValorExato.h"
#include "procurement/TFiltroEnvio.h"
#include <QHash>
#include <QTimeZone>
#include <cmath>
#include <exception>

// Looks the day up twice: as "dd/MM" among the holidays of every year, then as "dd/MM/yyyy" among
// those of one year only. Both keys use a zero-padded day and month, so the keys CarregaFeriados
// builds match only when they are stored in that form.
bool TFeriados::contem(const QDate& dia) const {
    const QString dm = dia.toString(QStringLiteral("dd/MM"));
    return nacionais.contains(dm) ||
           datados.contains(dm + QLatin1Char('/') + dia.toString(QStringLiteral("yyyy")));
}

// Each dataset gets the main connection and its own name. conexaoPCASP may be null, in which case
// CarregaUfesp reads no index.
TdmSelecaoLicit::TdmSelecaoLicit(TConexao& conexao, TConexao* conexaoPCASP)
    : TdmBase(conexao), CdsLic(&conexao, QStringLiteral("CdsLic")),
      CdsAjuste(&conexao, QStringLiteral("CdsAjuste")), CdsEmpenho(&conexao, QStringLiteral("CdsEmpenho")),
      CdsRegObra(&conexao, QStringLiteral("CdsRegObra")), CdsAditivo(&conexao, QStringLiteral("CdsAditivo")),
      CdsExec(&conexao, QStringLiteral("CdsExec")), CdsDocFiscal(&conexao, QStringLiteral("CdsDocFiscal")),
      CdsPag(&conexao, QStringLiteral("CdsPag")), CdsAjusteEmp(&conexao, QStringLiteral("CdsAjusteEmp")),
      CdsTermoEmp(&conexao, QStringLiteral("CdsTermoEmp")),
      CdsExecLiq(&conexao, QStringLiteral("CdsExecLiq")), pcasp_(conexaoPCASP) {}

// Counts forward from inicial. With incluiDataInicial, the start day itself is count 0 and the
// count runs up to dias; without it, counting starts at 1 on the next day, so dias working days
// follow the start. With somenteDiasUteis, Saturday and Sunday (dayOfWeek 6 and 7) are passed
// over.
QDate TdmSelecaoLicit::SomaDiasUteis(int dias, bool somenteDiasUteis, bool incluiDataInicial,
                                     const QDate& inicial, const TFeriados& feriados) {
    // A negative count or an invalid start gives the start back unchanged.
    if (dias < 0 || !inicial.isValid())
        return inicial;
    int contador = incluiDataInicial ? 0 : 1;
    QDate dia = incluiDataInicial ? inicial : inicial.addDays(1);
    // Example: dias 2, working days only, start excluded, start on a Monday. Count 1 on Tuesday
    // becomes 2. Wednesday is the last count and, if it is not a holiday, becomes 3 and ends the
    // loop, giving Wednesday. Were Wednesday a holiday, the count stays at 2 and Thursday is
    // returned.
    while (contador <= dias) {
        if (!somenteDiasUteis || dia.dayOfWeek() < 6) {
            // Holidays only move the last day of the count.
            if (contador < dias || !feriados.contem(dia))
                ++contador;
        }
        // The day moves on only while the count is unfinished, so the loop ends on the day that
        // completed it. With dias 0 and the start excluded, the loop never runs and the next
        // calendar day comes back.
        if (contador <= dias)
            dia = dia.addDays(1);
    }
    return dia;
}

// Reads the holiday table on every call; loops over many rows pass a set loaded once to the other
// overload instead.
QDate TdmSelecaoLicit::SomaDiasUteis(int dias, bool somenteDiasUteis, bool incluiDataInicial,
                                     const QDate& inicial) {
    return SomaDiasUteis(dias, somenteDiasUteis, incluiDataInicial, inicial, CarregaFeriados());
}

// Rows whose trimmed, upper-cased year reads "NACI" repeat every year and are keyed by day/month;
// any other row holds only for its stated year.
TFeriados TdmSelecaoLicit::CarregaFeriados() {
    TFeriados f;
    TConsulta q(conexao(),
                QStringLiteral("SELECT TRIM(F.DIA), TRIM(F.MES), TRIM(UPPER(F.ANO)) FROM FERIADO F"));
    for (q.abre(); !q.eof(); q.proximo()) {
        const QString dm = q.valor(0).toString() + QLatin1Char('/') + q.valor(1).toString();
        const QString ano = q.valor(2).toString();
        if (ano == QLatin1String("NACI"))
            f.nacionais.insert(dm);
        else
            f.datados.insert(dm + QLatin1Char('/') + ano);
    }
    return f;
}

// Reads the newest UFESP index from the second connection into ufesp_, which the newest deadline
// band of PrevisaoEnvioLic uses, and returns it. Without that connection, or on any failure, the
// value is left empty. A failure also keeps its text in erroIndice_ and drops the connection, so
// the next call connects again.
TValor TdmSelecaoLicit::CarregaUfesp() {
    ufesp_ = TValor();
    erroIndice_.clear();
    if (!pcasp_)
        return ufesp_;
    try {
        if (!pcasp_->conectado())
            pcasp_->conectar();
        TEscopoTransacao t(*pcasp_);
        TConsulta q(
            *pcasp_,
            QStringLiteral("SELECT FIRST 1 ANO, VALOR FROM INDICE WHERE INDICE = 'UFESP' ORDER BY ANO DESC"));
        q.abre();
        if (!q.eof())
            ufesp_ = ValorExato(q.valor(1));
        q.fecha();
        t.commit();
    } catch (const std::exception& e) {
        erroIndice_ = QString::fromUtf8(e.what());
        ufesp_ = TValor();
        pcasp_->desconectar();
    }
    return ufesp_;
}

namespace {
// An unset date column arrives from comoDataHora as an invalid QDateTime, so both tests treat it
// as absent.
bool preenchida(const QDateTime& d) {
    return d.isValid() && !d.isNull();
}
} // namespace

// Returns the day by which a process must be sent, or an invalid date when no rule applies. The
// base is the earlier of adjudication and homologation when both are set, else whichever is set,
// else the closure date. The base's day is the reference that chooses the rule.
QDate TdmSelecaoLicit::PrevisaoEnvioLic(const TDadosPrazoLic& d, TValor ufesp, const TFeriados& feriados) {
    QDateTime base = d.dtenc;
    if (preenchida(d.dtadj) && preenchida(d.dthom))
        base = d.dtadj.date() < d.dthom.date() ? d.dtadj : d.dthom;
    else if (preenchida(d.dthom))
        base = d.dthom;
    else if (preenchida(d.dtadj))
        base = d.dtadj;
    QDate referencia = preenchida(base) ? base.date() : QDate();

    // Cancelled, deserted, failed or revoked processes count from their last publication when it
    // exists. They get five working days after it, but only for references on or after the fixed
    // cut-off date; before it there is no deadline.
    const QString situacao = d.situacao.trimmed().toUpper();
    if (situacao == QLatin1String("ANULADA") || situacao == QLatin1String("DESERTA") ||
        situacao == QLatin1String("FRACASSADA") || situacao == QLatin1String("REVOGADA")) {
        if (preenchida(d.dtpubUltima))
            referencia = d.dtpubUltima.date();
        if (referencia.isValid() && referencia >= QDate(2016, 8, 8))
            return SomaDiasUteis(5, true, false, referencia, feriados);
        return {};
    }
    // Other processes need a non-zero value and a reference day; otherwise there is no deadline.
    if (d.valor1.zero() || !referencia.isValid())
        return {};
    // The count starts at the base day. The exception is dispensation or unenforceability with a
    // ratification published ("S") and dated, which counts from the ratification; the band is
    // still chosen by the reference.
    QDate inicio = base.date();
    const QString mod = d.descmodlei.trimmed().toUpper();
    if ((mod == QLatin1String("DISPENSA") || mod == QLatin1String("INEXIGIBILIDADE")) &&
        d.houvePublicRatif.trimmed() == QLatin1String("S") && preenchida(d.dtratif))
        inicio = d.dtratif.date();

    // A value band: from desde on, processes worth at least limite must be sent.
    struct Faixa {
        QDate desde;
        TValor limite;
    };
    // Whole reais: the number scaled with zero decimal places.
    const auto reais = [](std::int64_t v) { return TValor::deEscalado(v, 0); };
    // Newest band first. Its limit is 250 times UFESP, computed at the value's own scale and then
    // rounded to cents.
    const Faixa faixas[] = {
        {QDate(2019, 4, 8), TValor::deEscalado(ufesp.escalado() * 250, TValor::kCasas).arredondado(2)},
        {QDate(2018, 7, 2), reais(10000)},
        {QDate(2018, 1, 2), reais(20000)},
        {QDate(2017, 7, 3), reais(30000)},
        {QDate(2017, 4, 3), reais(40000)}};
    // The first band whose start the reference has reached decides. Example: a reference inside
    // the band with limit 20000 and a value of 25000 gives ten working days after the start, while
    // a value of 15000 gives no deadline. References before the oldest band get none.
    for (const Faixa& f : faixas) {
        if (referencia >= f.desde)
            return d.valor1 >= f.limite ? SomaDiasUteis(10, true, false, inicio, feriados) : QDate();
    }
    return {};
}

// A sent row ("S") says so whatever the date. An invalid date, or DataZero (which
// CalculaPrevisaoEnvio stores when there is no deadline), reads as having none.
QString TdmSelecaoLicit::TextoPrevisaoEnvio(const QDate& previsao, const QString& enviou) {
    if (enviou.trimmed() == QLatin1String("S"))
        return QString::fromUtf8("JÁ ENVIADA");
    if (previsao.isValid() && previsao != QDate(1899, 12, 30))
        return previsao.toString(QStringLiteral("dd/MM/yyyy"));
    return QString::fromUtf8("SEM PREVISÃO");
}

namespace {
// Stored in DTPREVISAO_AUX when a process has no deadline, since that column holds a date;
// TextoPrevisaoEnvio reads it back as none.
const QDate DataZero(1899, 12, 30);

// Only the day of these columns counts: a DATE becomes midnight UTC, which spares a time-zone look-up
// per value.
QDateTime comoDataHora(const QVariant& v) {
    if (v.isNull())
        return {};
    static const QTimeZone utc = QTimeZone::utc();
    // Other types, such as timestamps, are converted as they are.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0), utc);
    return v.toDateTime();
}

// Mark status of a row: empty, "N", "X" or "S".
QString status(const TClientDataSet& cds, const QString& campo) {
    return cds.asString(campo).trimmed();
}

// The message texts here carry accented letters, hence the UTF-8 reading.
QString L1(const char* s) {
    return QString::fromUtf8(s);
}

// A write located by key found the record changed or gone.
class TErroConflito : public TErroBanco {
public:
    using TErroBanco::TErroBanco;
};

// Line separator of the messages shown and of the row list that existe builds.
const QString Cr = QStringLiteral("\r");
} // namespace

// Maps a kind to its dataset by the kind's numeric value, so this order must follow TTipoSel's.
// The detail datasets have no kind of their own.
TClientDataSet& TdmSelecaoLicit::Cds(TTipoSel tipo) {
    TClientDataSet* t[] = {&CdsLic,     &CdsAjuste, &CdsEmpenho,   &CdsRegObra,
                           &CdsAditivo, &CdsExec,   &CdsDocFiscal, &CdsPag};
    return *t[size_t(tipo)];
}

// Per kind, the number of the chosen entity's rows marked "X", in the same order as Cds.
// PodeMarcar and AtualizaStatus compare it with LimiteMarcas.
int& TdmSelecaoLicit::Contador(TTipoSel tipo) {
    int* t[] = {&vContLic, &vContAjuste, &vContEmp, &vContObra, &vContAdt, &vContExec, &vContDoc, &vContPag};
    return *t[size_t(tipo)];
}

// The fiscal year comes from the first CADCLI row and is kept after the first read. An empty table
// leaves the cache empty, so each later call queries again.
QString TdmSelecaoLicit::exercicio() {
    if (exercicio_.isEmpty()) {
        TConsulta q(conexao(), QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"));
        q.abre();
        exercicio_ = q.eof() ? QString() : q.valor(0).toString().trimmed();
    }
    return exercicio_;
}

// Loads only the tabs shown, in this fixed order; each Carrega opens its own transaction.
void TdmSelecaoLicit::InicializaCds(bool TabLicitVisible, bool TabAjustesVisible, bool TabEmpenhoVisible,
                                    bool TabObraVisible, bool TabAditivoVisible, bool TabExecVisible,
                                    bool TabLiqVisible, bool TabPagVisible) {
    const std::pair<bool, TTipoSel> ordem[] = {
        {TabLicitVisible, TTipoSel::Lic},       {TabAjustesVisible, TTipoSel::Ajuste},
        {TabEmpenhoVisible, TTipoSel::Empenho}, {TabObraVisible, TTipoSel::Obra},
        {TabAditivoVisible, TTipoSel::Aditivo}, {TabExecVisible, TTipoSel::Exec},
        {TabLiqVisible, TTipoSel::Doc},         {TabPagVisible, TTipoSel::Pag}};
    for (const auto& [carrega, tipo] : ordem)
        if (carrega)
            Carrega(tipo);
}

// Opens one kind's listing for the chosen entity and leaves it filtered to rows not sent, on its
// first row with its detail loaded. For processes, the UFESP read comes first because
// CompletaListagem computes their deadlines from it.
void TdmSelecaoLicit::Carrega(TTipoSel tipo) {
    const TTipoSelecao& k = TipoSelecao(tipo);
    TClientDataSet& cds = Cds(tipo);
    if (tipo == TTipoSel::Lic)
        CarregaUfesp();
    // One transaction for the tab's reads, which would otherwise begin and commit one per statement.
    TEscopoTransacao t(conexao());
    cds.setFiltro({});
    cds.close();
    cds.setConexao(&conexao());
    // The kinds with grouped look-ups list without them and fill them in memory after each opening.
    cds.setCommandText(SqlSelecao(tipo, SqlConsultasAgrupadas(tipo).isEmpty()));
    cds.setTabelaAtualizacao(QString::fromLatin1(k.tabela));
    // No entity chosen (or not a number): the executions' listing is empty rather than an error.
    const int entidade = NumeroEntidadeSelecao(_empresa);
    // A positive entity number binds as is; zero or a negative number binds NULL.
    cds.setParams({{QStringLiteral("EMPRESA"), entidade > 0 ? QVariant(entidade) : QVariant()}});
    cds.open();
    CompletaListagem(tipo);
    const QString col = QString::fromLatin1(k.status);
    // This first filter, the entity's rows marked "X", serves only to count the marks into the
    // kind's counter; FiltroNaoEnviados then replaces it with the listing's own filter. Example:
    // of 12 rows of the entity, with 3 marked "X" and 4 sent, the counter is 3 and 8 rows are
    // shown.
    cds.setFiltro([entidade, col](const TClientDataSet& c) {
        return EntidadeDoRegistro(c, entidade) && status(c, col) == QLatin1String("X");
    });
    Contador(tipo) = cds.recordCount();
    FiltroNaoEnviados(tipo);
    cds.first();
    CarregaDetalhe(tipo);
    t.commit();
}

// Keeps the entity's rows whose status is not "S", so unmarked, "N" and "X" rows stay visible.
void TdmSelecaoLicit::FiltroNaoEnviados(TTipoSel tipo) {
    const int entidade = NumeroEntidadeSelecao(_empresa);
    const QString col = QString::fromLatin1(TipoSelecao(tipo).status);
    Cds(tipo).setFiltro([entidade, col](const TClientDataSet& c) {
        return EntidadeDoRegistro(c, entidade) && status(c, col) != QLatin1String("S");
    });
}

// Reopens with the same statement and parameters. It then returns to the same row number if the
// refreshed listing still has that many rows, else stays where the opening left it. The mark
// counter is left as it was.
void TdmSelecaoLicit::Reabre(TTipoSel tipo) {
    TClientDataSet& cds = Cds(tipo);
    const int linha = cds.recNo();
    cds.close();
    cds.open();
    CompletaListagem(tipo);
    if (linha > 0 && linha <= cds.recordCount())
        cds.setRecNo(linha);
    CarregaDetalhe(tipo);
}

// What the listing's statement leaves out, after every opening: the grouped look-ups and the deadlines,
// which live only in memory.
void TdmSelecaoLicit::CompletaListagem(TTipoSel tipo) {
    // Order matters: for adjustments, the grouped look-ups put the instrument's date in
    // DTPREVISAO_ENVIO, which CalculaPrazos then turns into the deadline.
    CompletaConsultas(tipo);
    if (tipo == TTipoSel::Lic)
        CalculaPrevisaoEnvio();
    else
        CalculaPrazos(tipo);
}

// The detail grid of the current row, for the kinds that have one.
void TdmSelecaoLicit::CarregaDetalhe(TTipoSel tipo) {
    if (tipo == TTipoSel::Ajuste)
        CarregaAjusteEmp();
    else if (tipo == TTipoSel::Aditivo)
        CarregaTermoEmp();
    else if (tipo == TTipoSel::Exec)
        CarregaExecLiq();
}

// Only a contract adjustment has commitments to show; any other case leaves the grid closed. Once
// the adjustment is sent, only the commitments sent with the contract ('C') are listed. Before
// that, every positive, non-reinforcement commitment without an amendment term is listed.
void TdmSelecaoLicit::CarregaAjusteEmp() {
    CdsAjusteEmp.close();
    if (!CdsAjuste.active() || CdsAjuste.isEmpty() ||
        CdsAjuste.asString(QStringLiteral("NOMEINSTR")).trimmed() != QLatin1String("CONTRATO"))
        return;
    const bool enviado = status(CdsAjuste, QStringLiteral("ENVIOU")) == QLatin1String("S");
    CdsAjusteEmp.setConexao(&conexao());
    CdsAjusteEmp.setCommandText(
        QStringLiteral("SELECT C.AJUSTE_ZELTRA, A.NEMPG, EXTRACT(YEAR FROM A.DATAE) AS ANOEMP, A.VADEM, "
                       "B.NOME AS CREDOR FROM DESPES A INNER JOIN DESFOR B ON B.CODIF = A.CODIF "
                       "INNER JOIN CONTRATOS C ON C.CODIGO = A.CONTRATO "
                       "INNER JOIN AJUSTE_ZELTRA D ON D.CODAJUSTE = C.AJUSTE_ZELTRA "
                       "WHERE A.VADEM > 0 AND COALESCE(A.REFORCO, 'N') <> 'S' AND D.INSTRUMENTO = 'C' "
                       "AND COALESCE(TRIM(A.TERMO), '') = '' AND C.AJUSTE_ZELTRA = :AJUSTE ") +
        (enviado ? QStringLiteral("AND A.ENVIOU_TCE = 'S' AND A.ENVIO_TIPO_TCE = 'C' ") : QString()) +
        QStringLiteral("ORDER BY A.NEMPG"));
    CdsAjusteEmp.setParam(QStringLiteral("AJUSTE"), CdsAjuste.fieldByName(QStringLiteral("CODAJUSTE")));
    CdsAjusteEmp.open();
}

// Opens even without an amendment, binding NULL, NULL and -1. A sent amendment lists the
// commitments sent with it ('A'); an unsent one lists those not yet sent.
void TdmSelecaoLicit::CarregaTermoEmp() {
    CdsTermoEmp.close();
    const bool vazio = !CdsAditivo.active() || CdsAditivo.isEmpty();
    const bool enviado = !vazio && status(CdsAditivo, QStringLiteral("ENVIOU_TCE")) == QLatin1String("S");
    CdsTermoEmp.setConexao(&conexao());
    CdsTermoEmp.setCommandText(
        QStringLiteral("SELECT C.AJUSTE_ZELTRA, A.NEMPG, EXTRACT(YEAR FROM A.DATAE) AS ANOEMP, A.VADEM, "
                       "B.NOME AS CREDOR FROM DESPES A INNER JOIN DESFOR B ON B.CODIF = A.CODIF "
                       "INNER JOIN CONTRATOS C ON C.CODIGO = A.CONTRATO "
                       "INNER JOIN AJUSTE_ZELTRA D ON D.CODAJUSTE = C.AJUSTE_ZELTRA "
                       "WHERE A.VADEM > 0 AND COALESCE(A.REFORCO, 'N') <> 'S' AND D.INSTRUMENTO = 'C' "
                       "AND A.CONTRATO = :CONTRATO AND A.TERMO = :TERMO AND C.AJUSTE_ZELTRA = :AJUSTE ") +
        (enviado ? QStringLiteral("AND A.ENVIOU_TCE = 'S' AND A.ENVIO_TIPO_TCE = 'A' ")
                 : QStringLiteral("AND COALESCE(A.ENVIOU_TCE, 'N') <> 'S' ")) +
        QStringLiteral("ORDER BY A.NEMPG"));
    CdsTermoEmp.setParams(
        {{QStringLiteral("CONTRATO"),
          vazio ? QVariant() : CdsAditivo.fieldByName(QStringLiteral("CONTRATO"))},
         {QStringLiteral("TERMO"), vazio ? QVariant() : CdsAditivo.fieldByName(QStringLiteral("TERMO"))},
         {QStringLiteral("AJUSTE"),
          vazio ? QVariant(-1) : CdsAditivo.fieldByName(QStringLiteral("AJUSTE_ZELTRA"))}});
    CdsTermoEmp.open();
}

// Like CarregaTermoEmp, it opens in every case and binds ID -1 when there is no execution.
// Bloqueia walks these rows to mark each liquidation, so it reloads this grid first.
void TdmSelecaoLicit::CarregaExecLiq() {
    CdsExecLiq.close();
    const bool vazio = !CdsExec.active() || CdsExec.isEmpty();
    const bool enviado = !vazio && status(CdsExec, QStringLiteral("ENVIOU_TCE")) == QLatin1String("S");
    CdsExecLiq.setConexao(&conexao());
    // Those that went with a sent record; those its document writes otherwise.
    CdsExecLiq.setCommandText(
        QStringLiteral("SELECT V.PKLIQ AS PK_VIEWLIQ, E.NEMPG, V.NUMSUB, V.DATAE, V.VENCI, V.VADEM") +
        (enviado ? QStringLiteral(" FROM VIEWLIQ V INNER JOIN DESPES E ON E.PKEMP = V.PKEMP WHERE "
                                  "V.AJUSTEEXEC = :ID AND V.ENVIOU_TCE = 'S'")
                 : LiquidacoesExecucao(QStringLiteral(":ID"))) +
        QStringLiteral(" ORDER BY E.NEMPG, V.NUMSUB"));
    CdsExecLiq.setParam(QStringLiteral("ID"),
                        vazio ? QVariant(-1) : CdsExec.fieldByName(QStringLiteral("ID")));
    CdsExecLiq.open();
}

namespace {

// The values of a grouped read by its first column, the first row of each key.
using TPorChave = QHash<QString, QVariantList>;

// The key is the first column as text, and the remaining columns become the value list in column
// order. Later rows with a key already seen are skipped, so the statement's ORDER BY decides which
// row each key keeps.
TPorChave LePorChave(TConexao& conexao, const QString& sql) {
    TPorChave porChave;
    TConsulta q(conexao, sql);
    for (q.abre(); !q.eof(); q.proximo()) {
        const QString chave = q.valor(0).toString();
        if (porChave.contains(chave))
            continue;
        QVariantList valores;
        for (int i = 1; i < int(q.campos().size()); ++i)
            valores << q.valor(i);
        porChave.insert(chave, valores);
    }
    return porChave;
}

// Sets a field that the listing left NULL, where the look-up found a value.
void Preenche(TClientDataSet& c, const QString& campo, const QVariant& valor) {
    if (!valor.isNull())
        c.setValorCalculado(campo, valor);
}

} // namespace

// Only adjustments have the two grouped statements: contracts first, commitments second. Each must
// return the key plus at least three columns, read as the instrument's number, value and date.
void TdmSelecaoLicit::CompletaConsultas(TTipoSel tipo) {
    const QStringList sqls = SqlConsultasAgrupadas(tipo);
    TClientDataSet& cds = Cds(tipo);
    if (tipo != TTipoSel::Ajuste || sqls.size() != 2 || !cds.active() || cds.isEmpty())
        return;
    const TPorChave contratos = LePorChave(conexao(), sqls[0]), empenhos = LePorChave(conexao(), sqls[1]);
    // The adjustment's instrument: its first contract, else its first commitment; the deadline starts at
    // the instrument's date only for a contract or a commitment.
    cds.calculaCampos([&](TClientDataSet& c) {
        const QString instrumento = c.fieldByName(QStringLiteral("NOMEINSTR")).toString().trimmed();
        const bool contrato = instrumento == QLatin1String("CONTRATO");
        const TPorChave& primeiros = contrato ? contratos : empenhos;
        // Rows whose adjustment has no instrument of the chosen type keep the NULLs the listing
        // gave them.
        const auto it = primeiros.constFind(c.fieldByName(QStringLiteral("CODAJUSTE")).toString());
        if (it == primeiros.cend())
            return;
        Preenche(c, QStringLiteral("NUMINSTRUMENTO"), it->at(0));
        Preenche(c, QStringLiteral("VALOR"), it->at(1));
        // The date of any other instrument is not copied, so CalculaPrazos leaves that row without
        // a deadline.
        if (contrato || instrumento == QLatin1String("EMPENHO"))
            Preenche(c, QStringLiteral("DTPREVISAO_ENVIO"), it->at(2));
    });
}

// Computes each process's deadline into two in-memory columns: DTPREVISAO_AUX holds the date
// (DataZero when none) and DTPREVISAO_ENVIO its text. It uses the ufesp_ that Carrega read before
// opening, and holidays loaded once for all rows.
void TdmSelecaoLicit::CalculaPrevisaoEnvio() {
    if (!CdsLic.active() || CdsLic.isEmpty())
        return;
    const TFeriados feriados = CarregaFeriados();
    // The deadline lives only in memory: nothing of it is pending for the database.
    CdsLic.calculaCampos([&](TClientDataSet& c) {
        TDadosPrazoLic d;
        d.dtadj = comoDataHora(c.fieldByName(QStringLiteral("DTADJ")));
        d.dthom = comoDataHora(c.fieldByName(QStringLiteral("DTHOM")));
        d.dtenc = comoDataHora(c.fieldByName(QStringLiteral("DTENC")));
        d.dtpubUltima = comoDataHora(c.fieldByName(QStringLiteral("DTPUB_ULTIMA_LIC")));
        d.dtratif = comoDataHora(c.fieldByName(QStringLiteral("DTRATIF_PUBLIC_TCE")));
        d.situacao = c.asString(QStringLiteral("SITUACAO"));
        d.descmodlei = c.asString(QStringLiteral("DESCMODLEI"));
        d.houvePublicRatif = c.asString(QStringLiteral("HOUVEPUBLIC_RATIF_TCE"));
        d.valor1 = c.asValor(QStringLiteral("VALOR1"));
        const QDate previsao = PrevisaoEnvioLic(d, ufesp_, feriados);
        c.setValorCalculado(QStringLiteral("DTPREVISAO_AUX"), previsao.isValid() ? previsao : DataZero);
        c.setValorCalculado(QStringLiteral("DTPREVISAO_ENVIO"),
                            TextoPrevisaoEnvio(previsao, c.asString(QStringLiteral("ENVIOU_TCE"))));
    });
}

// For the other kinds, DTPREVISAO_ENVIO arrives holding the start date and is replaced by the day
// ten working days after it, start excluded; NULL starts stay NULL. Each opening reads the start
// again, so repeating this after Reabre does not add ten days twice.
void TdmSelecaoLicit::CalculaPrazos(TTipoSel tipo) {
    TClientDataSet& cds = Cds(tipo);
    if (!cds.active() || cds.isEmpty())
        return;
    const TFeriados feriados = CarregaFeriados();
    const QString campo = QStringLiteral("DTPREVISAO_ENVIO");
    cds.calculaCampos([&](TClientDataSet& c) {
        const QVariant inicio = c.fieldByName(campo);
        if (!inicio.isNull())
            c.setValorCalculado(campo, SomaDiasUteis(10, true, false, inicio.toDate(), feriados));
    });
}

// Builds the current process's text from the stored date, so it agrees with the listing; DataZero
// reads as no deadline.
QString TdmSelecaoLicit::PrevisaoEnvioLic() const {
    if (!CdsLic.active() || CdsLic.isEmpty())
        return {};
    return TextoPrevisaoEnvio(CdsLic.fieldByName(QStringLiteral("DTPREVISAO_AUX")).toDate(),
                              CdsLic.asString(QStringLiteral("ENVIOU_TCE")));
}

// Errors naming CADLICITACAO_CADLIC give an empty text, so callers show nothing for them. Any
// other error is wrapped in the cancellation message.
QString TdmSelecaoLicit::MensagemReconcilia(const QString& erro) {
    if (erro.contains(QLatin1String("CADLICITACAO_CADLIC")))
        return {};
    return QStringLiteral("Atencao: O seguinte erro ocorreu: \r\r") + erro +
           QStringLiteral("\r\rOperacao Cancelada !!!");
}

// Returns what the statement's execution returns; GravaRegistro reads zero as no row updated.
int TdmSelecaoLicit::executa(const QString& sql, const QVariantMap& params) {
    TConsulta q(conexao(), sql);
    q.setParams(params);
    return q.executa();
}

// Returns true when the statement gives any row. With primeiro, every row, not just the first, is
// appended as its trimmed columns joined by '/' and ended by Cr. For example, rows (123, 2) and
// (124, 1) give "123/2", Cr, "124/1", Cr.
bool TdmSelecaoLicit::existe(const QString& sql, const QVariantMap& params, QString* primeiro) {
    TConsulta q(conexao(), sql);
    q.setParams(params);
    q.abre();
    if (q.eof())
        return false;
    if (primeiro) {
        primeiro->clear();
        for (; !q.eof(); q.proximo()) {
            QStringList partes;
            for (const QVariant& v : q.linha())
                partes << v.toString().trimmed();
            *primeiro += partes.join(QLatin1Char('/')) + Cr;
        }
    }
    return true;
}

// Writes valores to the current row of the kind's table, located by its keys. Keys bind as :K0,
// :K1… and values as :V0, :V1…; QVariantMap iterates in sorted name order, so the V numbers follow
// the fields' alphabetical order. When log is given, it gets one delta: the keys carry equal old
// and new values, and each field carries the dataset's old value (NULL if the dataset lacks it)
// and the new one.
void TdmSelecaoLicit::GravaRegistro(TTipoSel tipo, const QVariantMap& valores,
                                    std::vector<TDeltaRegistro>* log) {
    const TTipoSelecao& k = TipoSelecao(tipo);
    const TClientDataSet& cds = Cds(tipo);
    const QString col = QString::fromLatin1(k.status);
    QStringList sets, onde;
    QVariantMap params;
    TDeltaRegistro d;
    d.chaves = k.listaChaves();
    int i = 0;
    for (const QString& chave : d.chaves) {
        onde << chave + QStringLiteral(" = :K%1").arg(i);
        params.insert(QStringLiteral("K%1").arg(i++), cds.fieldByName(chave));
        d.campos << chave;
        d.antigos.push_back(cds.fieldByName(chave));
        d.novos.push_back(cds.fieldByName(chave));
    }
    i = 0;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        sets << it.key() + QStringLiteral(" = :V%1").arg(i);
        params.insert(QStringLiteral("V%1").arg(i++), it.value());
        d.campos << it.key();
        d.antigos.push_back(cds.temCampo(it.key()) ? cds.fieldByName(it.key()) : QVariant());
        d.novos.push_back(it.value());
    }
    // Written only while the status is still the one this screen read.
    const QVariant anterior = cds.fieldByName(col);
    // SQL's = never matches NULL, so an unread status needs IS NULL. Example with one key and one
    // value: UPDATE table SET field = :V0 WHERE key = :K0 AND status = :ANTERIOR.
    if (anterior.isNull())
        onde << col + QStringLiteral(" IS NULL");
    else {
        onde << col + QStringLiteral(" = :ANTERIOR");
        params.insert(QStringLiteral("ANTERIOR"), anterior);
    }
    const QString sql = QStringLiteral("UPDATE ") + QLatin1String(k.tabela) + QStringLiteral(" SET ") +
                        sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                        onde.join(QStringLiteral(" AND "));
    // No row updated means the keys or the status no longer match what was read. The throw skips
    // the log and leaves the caller's transaction uncommitted.
    if (executa(sql, params) == 0)
        throw TErroConflito(QStringLiteral("Registro não encontrado ou alterado por outro usuário."), sql);
    if (log)
        log->push_back(std::move(d));
}

// Copies the written values into the current row, skipping names the dataset lacks. It then merges
// the change log, so nothing is left pending; GravaRegistro already wrote the database.
void TdmSelecaoLicit::AtualizaMemoria(TTipoSel tipo, const QVariantMap& valores) {
    TClientDataSet& cds = Cds(tipo);
    cds.edit();
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (cds.temCampo(it.key()))
            cds.setFieldValue(it.key(), it.value());
    cds.post();
    cds.mergeChangeLog();
}

// Writes one audit entry per delta, as a modification of the kind's table by the current user;
// callers run it only after their transaction committed.
void TdmSelecaoLicit::registraLog(TTipoSel tipo, const std::vector<TDeltaRegistro>& deltas) {
    for (const TDeltaRegistro& d : deltas)
        GravaLogAtualizacao(Qorn_Usuario(), QString::fromLatin1(TipoSelecao(tipo).tabela), d,
                            TTipoAtualizacao::Modificacao);
}

// Answers, without writing, whether the current row may take a mark. Other fields, an empty
// listing and rows already "S" or "X" always may; a new mark may only while one more stays within
// LimiteMarcas. The const_cast lets this const check reuse the non-const Cds and Contador.
bool TdmSelecaoLicit::PodeMarcar(TTipoSel tipo, const QString& Campo) const {
    TdmSelecaoLicit& eu = const_cast<TdmSelecaoLicit&>(*this);
    const TClientDataSet& cds = eu.Cds(tipo);
    if (!cds.active() || cds.isEmpty() || Campo != QLatin1String(TipoSelecao(tipo).status))
        return true;
    const QString atual = status(cds, Campo);
    if (atual == QLatin1String("S") || atual == QLatin1String("X"))
        return true;
    return eu.Contador(tipo) + 1 <= LimiteMarcas;
}

// Toggles the mark of the current row: "X" becomes "N", empty or "N" becomes "X", and sent rows
// are left alone. Executions and fiscal documents are only checked here. Returns false only when a
// new mark would pass LimiteMarcas. GravaMarca's message is not passed back, only kept in erros_.
bool TdmSelecaoLicit::AtualizaStatus(TTipoSel tipo, const QString& Campo) {
    if (tipo == TTipoSel::Exec || tipo == TTipoSel::Doc)
        return PodeMarcar(tipo, Campo);
    const TClientDataSet& cds = Cds(tipo);
    if (!cds.active() || cds.isEmpty() || Campo != QLatin1String(TipoSelecao(tipo).status))
        return true;
    const QString atual = status(cds, Campo);
    if (atual == QLatin1String("S"))
        return true;
    if (atual != QLatin1String("X") && Contador(tipo) + 1 > LimiteMarcas)
        return false;
    GravaMarca(tipo, atual == QLatin1String("X") ? QStringLiteral("N") : QStringLiteral("X"));
    return true;
}

// Writes the new mark, plus CADLIC 'S' for a process, in one transaction. On a database error
// nothing in memory changes and MensagemReconcilia's text is returned. On success, the row in
// memory, the counter and the audit log follow, in that order.
QString TdmSelecaoLicit::GravaMarca(TTipoSel tipo, const QString& novo) {
    erros_.clear();
    const TTipoSelecao& k = TipoSelecao(tipo);
    const QString atual = status(Cds(tipo), QString::fromLatin1(k.status));
    QVariantMap valores{{QString::fromLatin1(k.status), novo}};
    if (tipo == TTipoSel::Lic)
        valores.insert(QStringLiteral("CADLIC"), QStringLiteral("S"));
    std::vector<TDeltaRegistro> log;
    try {
        TEscopoTransacao t(conexao());
        GravaRegistro(tipo, valores, &log);
        if (tipo == TTipoSel::Lic) {
            // The process row keeps its own copy of the mark.
            const QVariantMap p{{QStringLiteral("S"), novo},
                                {QStringLiteral("N"), CdsLic.fieldByName(QStringLiteral("NUMLIC"))}};
            executa(QStringLiteral("UPDATE CADLICITACAO SET CADLIC = 'S', ENVIOU_TCE = :S WHERE NUMLIC = :N"),
                    p);
            executa(QStringLiteral("UPDATE CADLIC SET ENVIOTCE = :S WHERE NUMLIC = :N"), p);
        }
        t.commit();
    } catch (const TErroZeltra& e) {
        erros_ << e.mensagem();
        return MensagemReconcilia(e.mensagem());
    }
    AtualizaMemoria(tipo, valores);
    // The counter follows only transitions into and out of "X"; "N" over "N" or "X" over "X"
    // leaves it as it was.
    if (novo == QLatin1String("X") && atual != QLatin1String("X"))
        ++Contador(tipo);
    else if (atual == QLatin1String("X") && novo != QLatin1String("X"))
        --Contador(tipo);
    registraLog(tipo, log);
    return {};
}

// Chooses what a click on an execution does, in this order. A marked row is unmarked, and
// situations other than those starting "01" or "03" are marked. Among those two, a zero total
// liquidated asks first, then an "N" for measurement gives SemMedicao, and anything else is
// marked.
TMarcaExec TdmSelecaoLicit::DecideMarcaExec() const {
    const TClientDataSet& c = CdsExec;
    if (status(c, QStringLiteral("ENVIOU_TCE")) == QLatin1String("X"))
        return TMarcaExec::Desmarca;
    const QString situacao = c.asString(QStringLiteral("SITUACAO")).left(2);
    if (situacao != QLatin1String("01") && situacao != QLatin1String("03"))
        return TMarcaExec::Marca;
    if (c.asValor(QStringLiteral("TOTLIQ")).zero())
        return TMarcaExec::Pergunta;
    if (c.asString(QStringLiteral("HOUVEMEDICAO")).trimmed() == QLatin1String("N"))
        return TMarcaExec::SemMedicao;
    return TMarcaExec::Marca;
}

// Checks, in order, whether the current fiscal document may be marked. The first failing check
// returns its two-line message; an empty text means all checks passed.
QString TdmSelecaoLicit::VerificaMarcaDoc() {
    const TClientDataSet& c = CdsDocFiscal;
    const QString informe =
        L1("Entre no módulo Contas, altere a Liquidação e informe na opção de Nota/Documento Fiscal!!!");
    const QString verifique =
        L1("Entre no módulo Contas, altere a Liquidação e verifique as Notas Fiscais!!!");
    const QVariantMap chave{{QStringLiteral("P"), c.fieldByName(QStringLiteral("PKEMP"))},
                            {QStringLiteral("N"), c.fieldByName(QStringLiteral("NUMSUB"))}};
    // Read again: the liquidation may have been cancelled, or its execution unlocked, since the listing was
    // loaded.
    TConsulta liquidacao(conexao(), QStringLiteral("SELECT CASE WHEN ") + ExecucaoDaLiquidacaoEnviada() +
                                        QStringLiteral(" THEN 1 ELSE 0 END FROM VIEWLIQ V WHERE V.PKEMP = "
                                                       ":P AND V.NUMSUB = :N AND ") +
                                        LiquidacaoDocumentoFiscal());
    liquidacao.setParams(chave);
    liquidacao.abre();
    // No row returned is reported as a liquidation of another year, without value or fully
    // cancelled. A row holds 1 only when its execution was sent.
    if (liquidacao.eof())
        return L1("Liquidação de outro exercício, sem valor ou totalmente anulada não é enviada ao TCE!!!") +
               Cr + L1("Entre no módulo Contas e verifique a Liquidação!!!");
    if (liquidacao.valor(0).toInt() != 1)
        return L1("A Execução do Ajuste desta Liquidação ainda não foi enviada ao TCE!!!") + Cr +
               L1("Envie a Execução do Ajuste antes do Documento Fiscal!!!");
    if (c.asString(QStringLiteral("DOCUMENTO")).trimmed().isEmpty())
        return L1("Número da Nota/Documento Fiscal não Informado!!!") + Cr + informe;
    const QString valorDoc = c.asString(QStringLiteral("VALORDOC")).trimmed();
    // A blank text or a zero value both count as not informed.
    if (valorDoc.isEmpty() || c.asValor(QStringLiteral("VALORDOC")).zero())
        return L1("Valor da Nota/Documento Fiscal não Informado!!!") + Cr + informe;
    if (c.asString(QStringLiteral("NUMEROMEDICAO")).trimmed().isEmpty())
        return L1("Número de Medição não Informado!!!") + Cr +
               L1("Entre no módulo Contas, altere a Liquidação, clique na aba zeltra, e verifique se a "
                  "execução "
                  "do Ajuste esta devidamente informada!!!");
    if (c.asString(QStringLiteral("UF_ORIGEM")).trimmed().isEmpty())
        return L1("Estado de Origem da Nota/Documento Fiscal não Informado!!!") + Cr + informe;
    // Documents are counted across both tables for the liquidation, and two or more in total are
    // refused, so at most one in either table is allowed.
    int documentos = 0;
    for (const char* tabela : {"NOTA", "VIEWLIQ_DOCFISCAL"}) {
        TConsulta q(conexao(),
                    QStringLiteral("SELECT COUNT(*) AS TOT FROM %1 WHERE PKEMP = :P AND NUMSUB = :N")
                        .arg(QLatin1String(tabela)));
        q.setParams(chave);
        q.abre();
        documentos += q.eof() ? 0 : q.valor(0).toInt();
    }
    if (documentos >= 2)
        return L1("É permitido apenas uma Nota/Documento Fiscal por Liquidação!!!") + Cr + verifique;
    // Compared in cents: a difference only past the second decimal passes, while a difference of
    // one cent does not.
    if (c.asValor(QStringLiteral("VALORDOC")).arredondado(2) !=
        c.asValor(QStringLiteral("VALORLIQ")).arredondado(2))
        return L1("Valor da Nota/Documento Fiscal não pode ser diferente do Valor Liquidado!!!") + Cr +
               verifique;
    return {};
}

// The next batch number is one past the table's largest, with NULLs counted as 0. An empty table
// gives a NULL MAX, read as 0, so the first batch is 1. Example: a largest of 41 gives 42.
int TdmSelecaoLicit::NovoLote(TTipoSel tipo) {
    const TTipoSelecao& k = TipoSelecao(tipo);
    TConsulta q(conexao(), QStringLiteral("SELECT MAX(COALESCE(%1, 0)) FROM %2")
                               .arg(QLatin1String(k.lote), QLatin1String(k.tabela)));
    q.abre();
    return (q.eof() ? 0 : q.valor(0).toInt()) + 1;
}

// A filter that cannot be built returns MontaFiltroSelecao's message; one that fails when set
// returns its own text. On success the listing moves to its first row.
QString TdmSelecaoLicit::Pesquisa(TTipoSel tipo, const TPesquisaSelecao& p) {
    TFiltroSelecao filtro;
    const QString erro = MontaFiltroSelecao(tipo, p, _empresa.trimmed(), &filtro);
    if (!erro.isEmpty())
        return erro;
    try {
        // A filter that fails keeps the previous one and the rows as they were.
        Cds(tipo).setFiltro(filtro);
    } catch (const TErroZeltra& e) {
        return e.mensagem();
    }
    Cds(tipo).first();
    return {};
}

// ---- Marking as sent by hand and unlocking ----

namespace {
// Empty for the errors MensagemReconcilia silences; any other failure becomes an error text ending
// in the cancellation notice.
QString TextoFalha(const std::exception& e) {
    const QString texto = TextoDoErro(e);
    if (TdmSelecaoLicit::MensagemReconcilia(texto).isEmpty())
        return {};
    return QStringLiteral("Erro:") + texto + QStringLiteral("\r\rOperação Cancelada!");
}
} // namespace

// Marks the current row as sent by hand, with status "S", today's date and a new batch number, on
// the row and on the rows that go with it, in one transaction. Returns an empty text on success or
// on a silenced failure. The listing is reopened in every case, and the audit log is written only
// after a commit.
QString TdmSelecaoLicit::Bloqueia(TTipoSel tipo) {
    erros_.clear();
    const TTipoSelecao& k = TipoSelecao(tipo);
    TClientDataSet& cds = Cds(tipo);
    if (!cds.active() || cds.isEmpty())
        return L1("Nenhum registro selecionado.");
    // A fiscal document counts as sent by its ENVIOU_TCE column rather than by the kind's status
    // column.
    const QString teste =
        tipo == TTipoSel::Doc ? QStringLiteral("ENVIOU_TCE") : QString::fromLatin1(k.status);
    if (status(cds, teste) == QLatin1String("S"))
        return L1(k.jaEnviado);
    // The loop below marks the liquidations of CdsExecLiq, so that grid is first refreshed for the
    // current execution.
    if (tipo == TTipoSel::Exec)
        CarregaExecLiq();
    const int lote = NovoLote(tipo);
    const QDate hoje = Hoje();
    // One date and one batch number are shared by every statement; com adds them as D and L to
    // each statement's own parameters.
    const QVariantMap envio{{QStringLiteral("D"), hoje}, {QStringLiteral("L"), lote}};
    auto com = [&](QVariantMap p) {
        p.insert(envio);
        return p;
    };
    QString erro;
    bool gravou = false;
    std::vector<TDeltaRegistro> log;
    try {
        TEscopoTransacao t(conexao());
        QVariantMap valores{{QString::fromLatin1(k.status), QStringLiteral("S")},
                            {QString::fromLatin1(k.dataEnvio), hoje},
                            {QString::fromLatin1(k.lote), lote}};
        switch (tipo) {
        case TTipoSel::Lic:
            valores.insert(QStringLiteral("CADLIC"), QStringLiteral("S"));
            executa(QStringLiteral("UPDATE CADLIC SET ENVIOTCE = 'S', DTENVIO_TCE = :D, LOTEENVIO_TCE = :L "
                                   "WHERE NUMLIC = :N"),
                    com({{QStringLiteral("N"), cds.fieldByName(QStringLiteral("NUMLIC"))}}));
            break;
        // CONTRATO and TERMO must both be filled. The statement then takes only unsent commitments
        // with a positive net value whose process was sent and whose amendment was not.
        case TTipoSel::Aditivo:
            // The commitments that go with the amendment; which document sent them is left as it was.
            if (!cds.asString(QStringLiteral("CONTRATO")).trimmed().isEmpty() &&
                !cds.asString(QStringLiteral("TERMO")).trimmed().isEmpty())
                executa(
                    QStringLiteral(
                        "UPDATE DESPES SET ENVIOU_TCE = 'S', DTENVIO_TCE = :D, LOTEENVIO_TCE = :L "
                        "WHERE COALESCE(ENVIOU_TCE, 'N') = 'N' AND CONTRATO = :C AND TERMO = :T "
                        "AND CAST(VADEM - COALESCE(ANULA, 0) AS NUMERIC(14,2)) > 0 "
                        "AND EXISTS (SELECT 1 FROM CADLICITACAO L WHERE L.NLICITACAO = DESPES.NUMLIC AND "
                        "L.ENVIOU_TCE = 'S') "
                        "AND EXISTS (SELECT 1 FROM CONTRATOSADITAMENTO A WHERE A.CONTRATO = DESPES.CONTRATO "
                        "AND A.TERMO = DESPES.TERMO AND COALESCE(A.ENVIOU_TCE, 'N') <> 'S')"),
                    com({{QStringLiteral("C"), cds.fieldByName(QStringLiteral("CONTRATO"))},
                         {QStringLiteral("T"), cds.fieldByName(QStringLiteral("TERMO"))}}));
            break;
        // Each liquidation listed for the execution is marked by its key, one statement per row.
        case TTipoSel::Exec:
            for (CdsExecLiq.first(); !CdsExecLiq.eof(); CdsExecLiq.next())
                executa(QStringLiteral(
                            "UPDATE VIEWLIQ SET ENVIOU_TCE = 'S', DTENVIO_TCE = :D, LOTEENVIO_TCE = :L "
                            "WHERE PKLIQ = :P"),
                        com({{QStringLiteral("P"), CdsExecLiq.fieldByName(QStringLiteral("PK_VIEWLIQ"))}}));
            break;
        // Both fiscal-document tables are marked for the liquidation.
        case TTipoSel::Doc:
            for (const char* tabela : {"NOTA", "VIEWLIQ_DOCFISCAL"})
                executa(QStringLiteral("UPDATE %1 SET ENVIOU_TCE = 'S', DTENVIO_TCE = :D, LOTEENVIO_TCE = :L "
                                       "WHERE PKEMP = :P AND NUMSUB = :N")
                            .arg(QLatin1String(tabela)),
                        com({{QStringLiteral("P"), cds.fieldByName(QStringLiteral("PKEMP"))},
                             {QStringLiteral("N"), cds.fieldByName(QStringLiteral("NUMSUB"))}}));
            break;
        default:
            break;
        }
        // The row itself is written last. A changed status throws TErroConflito here, so the
        // commit is never reached for the writes above.
        GravaRegistro(tipo, valores, &log);
        t.commit();
        gravou = true;
    } catch (const TErroConflito& e) {
        erros_ << e.mensagem();
        erro = MensagemReconcilia(e.mensagem());
    } catch (const std::exception& e) {
        erro = TextoFalha(e);
    }
    // Reopened even after a failure, so the screen shows what the database holds.
    Reabre(tipo);
    if (gravou)
        registraLog(tipo, log);
    return erro;
}

// Refuses the unlock while records that depend on the current row were already sent, returning the
// reason, or an empty text when there are none. Works, amendments and payments are not checked.
QString TdmSelecaoLicit::VerificaDesbloqueio(TTipoSel tipo) {
    const TClientDataSet& c = Cds(tipo);
    const QString nao = L1("Desbloqueio não permitido!!!") + Cr;
    auto v = [&](const char* campo) { return c.fieldByName(QLatin1String(campo)); };
    switch (tipo) {
    case TTipoSel::Lic:
        if (existe(
                QStringLiteral("SELECT FIRST 1 1 FROM AJUSTE_ZELTRA WHERE NLICITACAO = :N AND ENVIOU = 'S'"),
                {{QStringLiteral("N"), v("NLICITACAO")}}))
            return nao + L1("Existem Ajustes - Contrato/Empenho enviados ao TCE!!!");
        break;
    // An adjustment is refused, in turn, for sent amendments of its contracts in the chosen
    // entity, for sent liquidations, and for commitments sent other than with the contract.
    case TTipoSel::Ajuste: {
        const QVariantMap p{{QStringLiteral("A"), v("CODAJUSTE")},
                            {QStringLiteral("E"), NumeroEntidadeSelecao(_empresa)}};
        if (existe(
                QStringLiteral("SELECT FIRST 1 1 FROM CONTRATOSADITAMENTO T INNER JOIN CONTRATOS K ON "
                               "K.CODIGO = T.CONTRATO WHERE K.AJUSTE_ZELTRA = :A AND T.ENVIOU_TCE = 'S' AND "
                               "K.EMPRESA = :E"),
                p))
            return nao + L1("Existem Aditamentos enviados ao TCE!!!");
        // Liquidations are searched twice: first through the adjustment of the commitment's
        // contract, then through the commitment's own adjustment. The first search that finds any
        // lists them.
        for (const char* juncao : {"K.AJUSTE_ZELTRA", "E.AJUSTE_ZELTRA"}) {
            QString lista;
            if (existe(
                    QStringLiteral(
                        "SELECT E.NEMPG, V.NUMSUB FROM VIEWLIQ V INNER JOIN DESPES E ON E.PKEMP = V.PKEMP "
                        "INNER JOIN DESDIS B ON B.FICHA = E.FICHA LEFT JOIN CONTRATOS K ON K.CODIGO = "
                        "E.CONTRATO INNER JOIN AJUSTE_ZELTRA F ON F.CODAJUSTE = %1 INNER JOIN CADLICITACAO "
                        "C ON C.NLICITACAO = F.NLICITACAO INNER JOIN AJUSTE_ZELTRA_EXECUCAO X ON X.ID = "
                        "V.AJUSTEEXEC "
                        "WHERE F.CODAJUSTE = :A AND C.ENVIOU_TCE = 'S' AND F.ENVIOU = 'S' AND E.ENVIOU_TCE = "
                        "'S' AND V.ENVIOU_TCE = 'S' AND X.ENVIOU_TCE = 'S' ORDER BY E.NEMPG, V.NUMSUB")
                        .arg(QLatin1String(juncao)),
                    p, &lista)) {
                // Each listed row reads "Empenho: " followed by its commitment and part, such as
                // "Empenho: 123/2".
                QString linhas;
                for (const QString& l : lista.split(Cr, Qt::SkipEmptyParts))
                    linhas += QStringLiteral("Empenho: ") + l + Cr;
                return nao + L1("Existem Liquidações enviadas ao TCE!!!") + Cr + linhas;
            }
        }
        if (existe(QStringLiteral(
                       "SELECT FIRST 1 1 FROM DESPES E INNER JOIN CONTRATOS K ON K.CODIGO = "
                       "E.CONTRATO INNER JOIN DESDIS B ON B.FICHA = E.FICHA WHERE K.AJUSTE_ZELTRA = :A "
                       "AND E.ENVIOU_TCE = 'S' AND COALESCE(E.ENVIO_TIPO_TCE, 'A') <> 'C' AND "
                       "B.EMPRESA = :E"),
                   p))
            return nao + L1("Existem Empenhos enviados ao TCE!!!");
        break;
    }
    case TTipoSel::Empenho:
        if (existe(QStringLiteral("SELECT FIRST 1 1 FROM VIEWLIQ V INNER JOIN DESPES E ON E.PKEMP = V.PKEMP "
                                  "INNER JOIN DESDIS B ON B.FICHA = E.FICHA WHERE V.PKEMP = :P AND "
                                  "V.ENVIOU_TCE = 'S'"),
                   {{QStringLiteral("P"), v("PKEMP")}}))
            return nao + L1("Existem Liquidações enviadas ao TCE!!!");
        break;
    case TTipoSel::Exec:
        if (existe(QStringLiteral(
                       "SELECT FIRST 1 1 FROM NOTA N INNER JOIN VIEWLIQ V ON V.PKEMP = N.PKEMP AND "
                       "V.NUMSUB = N.NUMSUB INNER JOIN DESPES E ON E.PKEMP = V.PKEMP INNER JOIN DESDIS "
                       "B ON B.FICHA = E.FICHA WHERE V.AJUSTEEXEC = :ID AND N.ENVIOU_TCE = 'S'"),
                   {{QStringLiteral("ID"), v("ID")}}))
            return nao + L1("Existem Notas Fiscais enviadas ao TCE!!!");
        break;
    case TTipoSel::Doc:
        if (existe(QStringLiteral("SELECT FIRST 1 1 FROM DESSUB WHERE PKEMP = :P AND NUMLIQ = :N AND "
                                  "ENVIOU_TCE = 'S'"),
                   {{QStringLiteral("P"), v("PKEMP")}, {QStringLiteral("N"), v("NUMSUB")}}))
            return nao + L1("Existem Pagamentos deste Documento Fiscal enviados ao TCE!!!");
        break;
    default:
        break;
    }
    return {};
}

namespace {
// Commitments that a commitment batch sent: by the commitment document, without an adjustment of their own.
const char* EmpenhosDoLote =
    "LOTEENVIO_TCE = :L AND COALESCE(ENVIO_TIPO_TCE, 'E') = 'E' AND AJUSTE_ZELTRA IS NULL";
} // namespace

// Counts the rows that carry this kind's batch number. Commitments count only those of commitment
// batches, fiscal documents are summed over both tables, and the other kinds count in their own
// table. Desbloqueia offers the whole batch from two rows up.
int TdmSelecaoLicit::ContaLote(TTipoSel tipo, const QVariant& lote) {
    QString sql;
    switch (tipo) {
    case TTipoSel::Empenho:
        sql = QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE ") + QLatin1String(EmpenhosDoLote);
        break;
    case TTipoSel::Doc:
        sql = QStringLiteral("SELECT (SELECT COUNT(*) FROM NOTA WHERE LOTEENVIO_TCE = :L) + (SELECT COUNT(*) "
                             "FROM VIEWLIQ_DOCFISCAL WHERE LOTEENVIO_TCE = :L) FROM RDB$DATABASE");
        break;
    default: {
        const TTipoSelecao& k = TipoSelecao(tipo);
        sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :L")
                  .arg(QLatin1String(k.tabela), QLatin1String(k.lote));
    }
    }
    TConsulta q(conexao(), sql);
    q.setParam(QStringLiteral("L"), lote);
    q.abre();
    return q.eof() ? 0 : q.valor(0).toInt();
}

// Refusals that apply when a whole batch is unlocked; adjustments, works, amendments and payments
// are not checked.
QString TdmSelecaoLicit::VerificaDesbloqueioLote(TTipoSel tipo, const QVariant& lote) {
    const QVariantMap p{{QStringLiteral("L"), lote}};
    const QString nao = L1("Desbloqueio não permitido!!!") + Cr;
    switch (tipo) {
    case TTipoSel::Lic: {
        // Names the first process of the batch that has a sent adjustment.
        TConsulta q(conexao(),
                    QStringLiteral("SELECT FIRST 1 L.PROCLIC FROM CADLICITACAO C INNER JOIN CADLIC L ON "
                                   "L.NUMLIC = C.NUMLIC INNER JOIN AJUSTE_ZELTRA A ON A.NLICITACAO = "
                                   "C.NLICITACAO WHERE C.LOTEENVIO_TCE = :L AND A.ENVIOU = 'S'"));
        q.setParams(p);
        q.abre();
        if (!q.eof())
            return L1("Processo Licitatório: ") + q.valor(0).toString().trimmed() + Cr + nao +
                   L1("Existem Ajustes - Contrato/Empenho enviados ao TCE!!!");
        break;
    }
    case TTipoSel::Empenho:
        if (existe(QStringLiteral(
                       "SELECT FIRST 1 1 FROM VIEWLIQ V INNER JOIN DESPES E ON E.PKEMP = V.PKEMP WHERE "
                       "V.ENVIOU_TCE = 'S' AND E.") +
                       QString::fromLatin1(EmpenhosDoLote)
                           .replace(QStringLiteral(" AND "), QStringLiteral(" AND E.")),
                   p))
            return nao + L1("Existem Liquidações enviadas ao TCE!!!");
        break;
    case TTipoSel::Exec:
        if (existe(QStringLiteral(
                       "SELECT FIRST 1 1 FROM NOTA N INNER JOIN VIEWLIQ V ON V.PKEMP = N.PKEMP AND "
                       "V.NUMSUB = N.NUMSUB INNER JOIN AJUSTE_ZELTRA_EXECUCAO X ON X.ID = V.AJUSTEEXEC "
                       "WHERE X.LOTEENVIO_TCE = :L AND N.ENVIOU_TCE = 'S'"),
                   p))
            return nao + L1("Existem Notas Fiscais enviadas ao TCE!!!");
        break;
    case TTipoSel::Doc:
        // Payments of the batch's own documents, not of another batch with the same number.
        if (existe(QStringLiteral(
                       "SELECT FIRST 1 1 FROM DESSUB P WHERE P.ENVIOU_TCE = 'S' AND (EXISTS (SELECT 1 "
                       "FROM NOTA N WHERE N.PKEMP = P.PKEMP AND N.NUMSUB = P.NUMLIQ AND "
                       "N.LOTEENVIO_TCE = :L) OR EXISTS (SELECT 1 FROM VIEWLIQ_DOCFISCAL D WHERE "
                       "D.PKEMP = P.PKEMP AND D.NUMSUB = P.NUMLIQ AND D.LOTEENVIO_TCE = :L))"),
                   p))
            return nao + L1("Existem Pagamentos deste Documento Fiscal enviados ao TCE!!!");
        break;
    default:
        break;
    }
    return {};
}

// Each statement touches only the rows of this kind's batch: DESPES and VIEWLIQ hold batch numbers of
// several kinds.
void TdmSelecaoLicit::DesbloqueiaLote(TTipoSel tipo, const QVariant& lote) {
    // Where a table is found through another table's batch number, that statement runs before the
    // other table's batch is cleared. So DESPES goes before AJUSTE_ZELTRA and CONTRATOSADITAMENTO,
    // and VIEWLIQ before the executions and before NOTA and VIEWLIQ_DOCFISCAL.
    const QVariantMap p{{QStringLiteral("L"), lote}};
    auto x = [&](const char* sql) { executa(QString::fromLatin1(sql), p); };
    switch (tipo) {
    // A process goes back to unsent in both process tables and keeps CADLIC 'S' on CADLICITACAO.
    case TTipoSel::Lic:
        x("UPDATE CADLICITACAO SET CADLIC = 'S', ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL "
          "WHERE LOTEENVIO_TCE = :L");
        x("UPDATE CADLIC SET ENVIOTCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL WHERE LOTEENVIO_TCE = "
          ":L");
        break;
    case TTipoSel::Ajuste:
        // Commitments sent with the batch's adjustments return to 'N'. These are the commitments
        // sent by the commitment document ('E') of commitment adjustments and those sent with the
        // contract ('C') of contract adjustments.
        x("UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL WHERE ENVIOU_TCE = "
          "'S' "
          "AND LOTEENVIO_TCE = :L AND ((ENVIO_TIPO_TCE = 'E' AND AJUSTE_ZELTRA IN (SELECT A.CODAJUSTE FROM "
          "AJUSTE_ZELTRA A WHERE A.LOTEENVIO_TCE = :L AND A.INSTRUMENTO = 'E')) OR (ENVIO_TIPO_TCE = 'C' AND "
          "CONTRATO IN (SELECT K.CODIGO FROM CONTRATOS K INNER JOIN AJUSTE_ZELTRA A ON A.CODAJUSTE = "
          "K.AJUSTE_ZELTRA WHERE A.LOTEENVIO_TCE = :L AND A.INSTRUMENTO = 'C')))");
        x("UPDATE AJUSTE_ZELTRA SET ENVIOU = 'N', DTENVIO = NULL, LOTEENVIO_TCE = NULL WHERE LOTEENVIO_TCE = "
          ":L");
        break;
    case TTipoSel::Empenho:
        executa(
            QStringLiteral("UPDATE DESPES SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL "
                           "WHERE ") +
                QLatin1String(EmpenhosDoLote),
            p);
        break;
    case TTipoSel::Obra:
        x("UPDATE AJUSTE_ZELTRA SET ENVIOU_TCE_CADOBRA = NULL, DTENVIO_TCE_CADOBRA = NULL, "
          "LOTEENVIO_TCE_CADOBRA = "
          "NULL WHERE LOTEENVIO_TCE_CADOBRA = :L");
        break;
    case TTipoSel::Aditivo:
        x("UPDATE DESPES SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL WHERE LOTEENVIO_TCE "
          "= :L "
          "AND ENVIO_TIPO_TCE = 'A' AND EXISTS (SELECT 1 FROM CONTRATOSADITAMENTO T WHERE T.LOTEENVIO_TCE = "
          ":L "
          "AND T.CONTRATO = DESPES.CONTRATO AND T.TERMO = DESPES.TERMO)");
        x("UPDATE CONTRATOSADITAMENTO SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL WHERE "
          "LOTEENVIO_TCE = :L");
        break;
    case TTipoSel::Exec:
        x("UPDATE VIEWLIQ SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL WHERE LOTEENVIO_TCE "
          "= :L "
          "AND AJUSTEEXEC IN (SELECT X.ID FROM AJUSTE_ZELTRA_EXECUCAO X WHERE X.LOTEENVIO_TCE = :L)");
        x("UPDATE AJUSTE_ZELTRA_EXECUCAO SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL "
          "WHERE "
          "LOTEENVIO_TCE = :L");
        break;
    case TTipoSel::Doc:
        x("UPDATE VIEWLIQ SET ENVIOU_DOC_TCE = NULL, DTENVIO_DOC_TCE = NULL, LOTEENVIO_TCE = NULL WHERE "
          "LOTEENVIO_TCE = :L AND ENVIOU_DOC_TCE = 'S' AND (EXISTS (SELECT 1 FROM NOTA N WHERE N.PKEMP = "
          "VIEWLIQ.PKEMP AND N.NUMSUB = VIEWLIQ.NUMSUB AND N.LOTEENVIO_TCE = :L) OR EXISTS (SELECT 1 FROM "
          "VIEWLIQ_DOCFISCAL D WHERE D.PKEMP = VIEWLIQ.PKEMP AND D.NUMSUB = VIEWLIQ.NUMSUB AND "
          "D.LOTEENVIO_TCE = "
          ":L))");
        x("UPDATE NOTA SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL WHERE LOTEENVIO_TCE = "
          ":L");
        x("UPDATE VIEWLIQ_DOCFISCAL SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL WHERE "
          "LOTEENVIO_TCE = :L");
        break;
    case TTipoSel::Pag:
        x("UPDATE DESSUB SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL WHERE LOTEENVIO_TCE "
          "= :L");
        break;
    }
}

// Unlocks the current row inside the caller's transaction. The row's own guarded write comes
// first, so a changed row throws before any related row is touched; each kind's related rows are
// reset after it.
void TdmSelecaoLicit::DesbloqueiaRegistro(TTipoSel tipo, std::vector<TDeltaRegistro>* log) {
    const TTipoSelecao& k = TipoSelecao(tipo);
    const TClientDataSet& c = Cds(tipo);
    auto v = [&](const char* campo) { return c.fieldByName(QLatin1String(campo)); };
    const QVariant nulo;
    QVariantMap valores{{QString::fromLatin1(k.status), QStringLiteral("N")},
                        {QString::fromLatin1(k.dataEnvio), nulo},
                        {QString::fromLatin1(k.lote), nulo}};
    // Processes also clear ENVIOU_TCE, works their separate ENVIOU_TCE_CADOBRA, and commitments
    // the document that sent them.
    if (tipo == TTipoSel::Lic) {
        valores.insert(QStringLiteral("ENVIOU_TCE"), nulo);
        valores.insert(QStringLiteral("CADLIC"), QStringLiteral("S"));
    } else if (tipo == TTipoSel::Obra) {
        valores.insert(QStringLiteral("ENVIOU_TCE_CADOBRA"), nulo);
    } else if (tipo == TTipoSel::Empenho) {
        valores.insert(QStringLiteral("ENVIO_TIPO_TCE"), nulo);
    }
    GravaRegistro(tipo, valores, log);
    switch (tipo) {
    case TTipoSel::Lic:
        executa(QStringLiteral("UPDATE CADLIC SET ENVIOTCE = NULL, DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL "
                               "WHERE NUMLIC = :N"),
                {{QStringLiteral("N"), v("NUMLIC")}});
        break;
    case TTipoSel::Ajuste:
        // A NOMEINSTR starting with 'C' is taken as a contract, and its contracts' commitments
        // sent with it ('C') are reset. Otherwise the adjustment's own commitments sent by the
        // commitment document ('E') are reset.
        if (c.asString(QStringLiteral("NOMEINSTR")).trimmed().startsWith(QLatin1Char('C')))
            executa(QStringLiteral(
                        "UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL "
                        "WHERE CONTRATO IN (SELECT K.CODIGO FROM CONTRATOS K WHERE K.AJUSTE_ZELTRA = "
                        ":A) AND ENVIOU_TCE = 'S' AND ENVIO_TIPO_TCE = 'C'"),
                    {{QStringLiteral("A"), v("CODAJUSTE")}});
        else
            executa(QStringLiteral(
                        "UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL "
                        "WHERE AJUSTE_ZELTRA = :A AND ENVIOU_TCE = 'S' AND ENVIO_TIPO_TCE = 'E'"),
                    {{QStringLiteral("A"), v("CODAJUSTE")}});
        break;
    case TTipoSel::Aditivo:
        executa(
            QStringLiteral("UPDATE DESPES SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, ENVIO_TIPO_TCE = NULL, "
                           "LOTEENVIO_TCE = NULL WHERE CONTRATO = :C AND TERMO = :T AND ENVIOU_TCE = 'S' AND "
                           "ENVIO_TIPO_TCE = 'A'"),
            {{QStringLiteral("C"), v("CONTRATO")}, {QStringLiteral("T"), v("TERMO")}});
        break;
    case TTipoSel::Exec:
        executa(
            QStringLiteral("UPDATE VIEWLIQ SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL "
                           "WHERE AJUSTEEXEC = :ID"),
            {{QStringLiteral("ID"), v("ID")}});
        break;
    case TTipoSel::Doc:
        for (const char* tabela : {"NOTA", "VIEWLIQ_DOCFISCAL"})
            executa(QStringLiteral("UPDATE %1 SET ENVIOU_TCE = 'N', DTENVIO_TCE = NULL, LOTEENVIO_TCE = NULL "
                                   "WHERE PKEMP = :P AND NUMSUB = :N")
                        .arg(QLatin1String(tabela)),
                    {{QStringLiteral("P"), v("PKEMP")}, {QStringLiteral("N"), v("NUMSUB")}});
        break;
    default:
        break;
    }
}

// Unlocks the current sent row after the per-row checks. When its batch holds two or more rows,
// the user is first asked about the whole batch: yes unlocks the batch in one transaction and
// returns, and no asks to confirm just this row. Declining that second question changes nothing.
// Rows alone in their batch, or with none, are unlocked without a question.
QString TdmSelecaoLicit::Desbloqueia(TTipoSel tipo) {
    erros_.clear();
    const TTipoSelecao& k = TipoSelecao(tipo);
    TClientDataSet& cds = Cds(tipo);
    if (!cds.active() || cds.isEmpty())
        return L1("Nenhum registro selecionado.");
    if (status(cds, QString::fromLatin1(k.status)) != QLatin1String("S"))
        return L1(k.naoEnviado);
    QString recusa = VerificaDesbloqueio(tipo);
    if (!recusa.isEmpty())
        return recusa;
    const QVariant lote = cds.fieldByName(QString::fromLatin1(k.lote));
    // A blank batch counts as none.
    if (!lote.isNull() && !lote.toString().trimmed().isEmpty()) {
        const int n = ContaLote(tipo, lote);
        if (n >= 2) {
            const QString aspas = QStringLiteral("\"");
            // Example: three rows in batch 42 give Deseja desbloquear os "3", then the kind's
            // phrase, then "42"?
            const QString pergunta = QStringLiteral("Deseja desbloquear os ") + aspas + QString::number(n) +
                                     aspas + L1(k.fraseLote) + aspas + lote.toString().trimmed() + aspas +
                                     QStringLiteral("?");
            if (MensagemResposta(pergunta, mtConfirmation, mbYesNo, mbYes) == mrYes) {
                recusa = VerificaDesbloqueioLote(tipo, lote);
                if (!recusa.isEmpty())
                    return recusa;
                QString erro;
                try {
                    TEscopoTransacao t(conexao());
                    DesbloqueiaLote(tipo, lote);
                    t.commit();
                } catch (const std::exception& e) {
                    erro = TextoFalha(e);
                }
                // Reopened whether or not the batch write failed; the failure text, if any, is
                // returned.
                Reabre(tipo);
                return erro;
            }
            // Identifies the row in the confirmation; payments show both the commitment and the
            // part.
            QString ident;
            switch (tipo) {
            case TTipoSel::Lic:
                ident = cds.asString(QStringLiteral("PROCLIC"));
                break;
            case TTipoSel::Ajuste:
                ident = cds.asString(QStringLiteral("CODAJUSTE"));
                break;
            case TTipoSel::Empenho:
                ident = cds.asString(QStringLiteral("NEMPG"));
                break;
            case TTipoSel::Obra:
                ident = cds.asString(QStringLiteral("SEQUENCIAL"));
                break;
            case TTipoSel::Aditivo:
                ident = cds.asString(QStringLiteral("TERMO"));
                break;
            case TTipoSel::Exec:
                ident = cds.asString(QStringLiteral("ID"));
                break;
            case TTipoSel::Doc:
                ident = cds.asString(QStringLiteral("DOCUMENTO"));
                break;
            case TTipoSel::Pag:
                ident = cds.asString(QStringLiteral("NEMPG")) + QStringLiteral(", parcela: ") +
                        cds.asString(QStringLiteral("NUMSUB"));
                break;
            }
            if (MensagemResposta(L1(k.fraseRegistro) + aspas + ident.trimmed() + aspas +
                                     QStringLiteral(" selecionado?"),
                                 mtConfirmation, mbYesNo, mbYes) != mrYes)
                return {};
        }
    }
    // As in Bloqueia, the listing is reopened whatever happened, and the audit log follows only a
    // commit.
    QString erro;
    bool gravou = false;
    std::vector<TDeltaRegistro> log;
    try {
        TEscopoTransacao t(conexao());
        DesbloqueiaRegistro(tipo, &log);
        t.commit();
        gravou = true;
    } catch (const TErroConflito& e) {
        erros_ << e.mensagem();
        erro = MensagemReconcilia(e.mensagem());
    } catch (const std::exception& e) {
        erro = TextoFalha(e);
    }
    Reabre(tipo);
    if (gravou)
        registraLog(tipo, log);
    return erro;
}
