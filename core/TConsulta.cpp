/*
 * Runs SQL on a Firebird attachment through the OO API. The text is first rewritten so that named
 * :NOME placeholders become positional ?. It is prepared once per connection generation and bound
 * from QVariants whose types decide the input message. A cursor, or the single row of an EXECUTE
 * PROCEDURE, is read into a message buffer that buscaLinha turns into one QVariant per column.
 * When the connection has no explicit transaction, each prepare, execute or open uses its own
 * transaction; that transaction is committed when the work or the reading ends, and handed to
 * FirebirdApi::descarta or rolled back on failure. Exact amounts come from the raw scaled integers
 * in that buffer, and CarregaPacote copies each row into a TPacoteDados.
 */
#include "core/TConsulta.h"
#include "core/Codificacao.h"
#include "core/FirebirdApi.h"
#include "core/TPacoteDados.h"
#include <cmath>
#include <cstring>
#include <ibase.h>
#include <limits>

using namespace Firebird;
using FirebirdApi::Status;

namespace {

// Character set ids compared with getCharSet: a column in kCharsetOctets keeps raw bytes both
// ways, while other text parameters are declared as kCharsetWin1252.
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetWin1252 = 53;

// Characters allowed in a parameter name after its colon.
bool caractereIdentificador(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '$';
}

// ":NOME" becomes "?" outside literals and comments; "?" stays positional (empty name).
QString converteParametros(const QString& sql, std::vector<QString>& nomes) {
    nomes.clear();
    // Only the first 40 characters, trimmed and upper-cased, decide whether the text is PSQL. For
    // EXECUTE BLOCK and CREATE/ALTER/RECREATE statements, colons and ? pass through unchanged and
    // no parameter is recorded, since PSQL uses :name for its own variables.
    const QString inicio = sql.trimmed().left(40).toUpper().simplified();
    const bool psql = inicio.startsWith("EXECUTE BLOCK") || inicio.startsWith("CREATE ") ||
                      inicio.startsWith("ALTER ") || inicio.startsWith("RECREATE ");
    QString saida;
    saida.reserve(sql.size());
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // A quoted literal or identifier is copied whole up to the next same quote. A doubled
        // quote inside closes and reopens it, giving the same text, and an unterminated one runs
        // to the end.
        if (c == '\'' || c == '"') {
            const int fim = sql.indexOf(c, i + 1);
            const int ate = fim < 0 ? n - 1 : fim;
            saida += sql.mid(i, ate - i + 1);
            i = ate;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            // A -- comment is copied through its newline, or to the end of the text.
            int fim = sql.indexOf('\n', i);
            if (fim < 0)
                fim = n - 1;
            saida += sql.mid(i, fim - i + 1);
            i = fim;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            int fim = sql.indexOf("*/", i + 2);
            fim = fim < 0 ? n - 1 : fim + 1;
            saida += sql.mid(i, fim - i + 1);
            i = fim;
        } else if (!psql && c == ':' && i + 1 < n && caractereIdentificador(sql[i + 1]) &&
                   !(i > 0 && sql[i - 1] == ':')) {
            // Example: "WHERE ID = :ID_1 AND X = ?" yields "WHERE ID = ? AND X = ?" with nomes
            // {"ID_1", ""}. A colon after another colon, as in "a::b", is not a parameter.
            int j = i + 1;
            while (j < n && caractereIdentificador(sql[j]))
                ++j;
            nomes.push_back(sql.mid(i + 1, j - i - 1));
            saida += '?';
            i = j - 1;
        } else if (!psql && c == '?') {
            // A positional ? records an empty name, so nomes and valores keep one slot per
            // placeholder, in order.
            nomes.push_back(QString());
            saida += c;
        } else {
            saida += c;
        }
    }
    return saida;
}

// A negative scale marks NUMERIC/DECIMAL on integer storage, BLOB subtype 1 is text (Memo), and
// unknown types fall back to Texto.
TTipoCampo tipoDoCampo(unsigned tipo, int escala, int subTipo) {
    switch (tipo) {
    case SQL_TEXT:
    case SQL_VARYING:
        return TTipoCampo::Texto;
    case SQL_SHORT:
    case SQL_LONG:
        return escala < 0 ? TTipoCampo::Decimal : TTipoCampo::Inteiro;
    case SQL_INT64:
        return escala < 0 ? TTipoCampo::Decimal : TTipoCampo::Inteiro64;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return TTipoCampo::Real;
    case SQL_TYPE_DATE:
        return TTipoCampo::Data;
    case SQL_TYPE_TIME:
        return TTipoCampo::Hora;
    case SQL_TIMESTAMP:
        return TTipoCampo::DataHora;
    case SQL_BOOLEAN:
        return TTipoCampo::Booleano;
    case SQL_BLOB:
        return subTipo == 1 ? TTipoCampo::Memo : TTipoCampo::Blob;
    default:
        return TTipoCampo::Texto;
    }
}

// memcpy reads and writes message fields at any alignment without breaking aliasing rules.
template <typename T> T le(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <typename T> void grava(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// An amount comes back exactly, as TValor; a scale finer than TValor's (coordinates) stays a double.
// An amount beyond TValor's range also stays a double, so the row can be read and the reader of that
// field refuses it naming the field.
QVariant escalado(qint64 v, int escala) {
    // With zero or positive scale the integer is returned as is.
    if (escala >= 0)
        return QVariant::fromValue(v);
    if (-escala <= TValor::kCasas) {
        // fator rescales to TValor's kCasas decimals: escala -2 gives 10^(kCasas-2), and escala
        // -kCasas gives 1.
        std::int64_t fator = 1;
        for (int i = -escala; i < TValor::kCasas; ++i)
            fator *= 10;
        // v is accepted only while v times fator fits in qint64; the minimum is excluded because
        // its negation does not exist in qint64.
        if (v != std::numeric_limits<qint64>::min() && v <= std::numeric_limits<qint64>::max() / fator &&
            v >= -(std::numeric_limits<qint64>::max() / fator))
            return QVariant::fromValue(TValor::deEscalado(v, -escala));
    }
    // Used for a scale finer than kCasas, or a value that would overflow: 12345 with escala -3
    // becomes the double 12.345.
    return double(v) / std::pow(10.0, -escala);
}

// These four helpers convert between Qt dates and times and Firebird's encoded forms through the
// API's util interface.
QDate dataFirebird(ISC_DATE d) {
    unsigned a, m, dia;
    FirebirdApi::util()->decodeDate(d, &a, &m, &dia);
    return QDate(int(a), int(m), int(dia));
}

// Firebird time fractions are ten-thousandths of a second, so f / 10 gives milliseconds, and the
// reverse multiplies msec by 10.
QTime horaFirebird(ISC_TIME t) {
    unsigned h, mi, s, f;
    FirebirdApi::util()->decodeTime(t, &h, &mi, &s, &f);
    return QTime(int(h), int(mi), int(s), int(f / 10));
}

ISC_DATE dataParaFirebird(const QDate& d) {
    return FirebirdApi::util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

ISC_TIME horaParaFirebird(const QTime& t) {
    return FirebirdApi::util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                                           unsigned(t.msec()) * 10);
}

} // namespace

// Per-statement Firebird state. stmt and saida are owned and dropped together by liberaComando,
// while tra is either the connection's explicit transaction or one this object started
// (traPropria).
struct TConsulta::Impl {
    IStatement* stmt = nullptr;
    // Connection generation at prepare time. -1 never matches, and any difference makes prepara
    // prepare again.
    int geracao = -1;
    QString sqlFirebird;
    std::vector<QString> nomes;
    std::vector<QVariant> valores;
    IMessageMetadata* saida = nullptr;
    unsigned tipoComando = 0;
    IResultSet* cursor = nullptr;
    ITransaction* tra = nullptr;
    bool traPropria = false;
    // Output message of the current row. execute and fetchNext write into it, and buscaLinha and
    // valorExato read it at offsets taken from saida.
    std::vector<unsigned char> bufSaida;
    bool linhaUnica = false; // EXECUTE PROCEDURE: one row already read

    void liberaComando() {
        if (saida) {
            saida->release();
            saida = nullptr;
        }
        if (stmt) {
            Status st;
            try {
                // If free throws, the handle is released instead, so the reference is still given
                // up.
                stmt->free(&st);
            } catch (const FbException&) {
                stmt->release();
            }
            stmt = nullptr;
        }
    }
};

// Registers with the connection so the connection can close or drop this query. setSql only
// rewrites the text; preparation waits for the first prepara.
TConsulta::TConsulta(TConexao& conexao, const QString& sql) : conexao_(&conexao), d_(new Impl) {
    conexao_->registra(this);
    setSql(sql);
}

// libera runs before desregistra, so the cursor and statement are gone while the connection still
// knows this object.
TConsulta::~TConsulta() {
    libera();
    conexao_->desregistra(this);
}

void TConsulta::libera() {
    try {
        // Errors while closing are swallowed so the statement is still dropped, even when
        // committing an own transaction fails.
        fecha();
    } catch (...) {
    }
    d_->liberaComando();
}

void TConsulta::setSql(const QString& sql) {
    // The open cursor and the prepared statement belong to the old text, so both go first. Values
    // restart as one null per placeholder, and the field lists stay empty until the next prepare.
    fecha();
    d_->liberaComando();
    sql_ = sql;
    d_->sqlFirebird = converteParametros(sql, d_->nomes);
    d_->valores.assign(d_->nomes.size(), QVariant());
    campos_.clear();
    porNome_.clear();
}

QStringList TConsulta::nomesParametros() const {
    // Positional placeholders have empty names and are skipped. A name repeated in any letter case
    // appears once, in its first spelling.
    QStringList r;
    for (const auto& n : d_->nomes)
        if (!n.isEmpty() && !r.contains(n, Qt::CaseInsensitive))
            r << n;
    return r;
}

bool TConsulta::temParametro(const QString& nome) const {
    for (const auto& n : d_->nomes)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A name may occur several times in the text; each slot whose name matches case-insensitively gets
// the value.
void TConsulta::setParam(const QString& nome, const QVariant& valor) {
    bool achou = false;
    for (size_t i = 0; i < d_->nomes.size(); ++i)
        if (d_->nomes[i].compare(nome, Qt::CaseInsensitive) == 0) {
            d_->valores[i] = valor;
            achou = true;
        }
    if (!achou)
        throw TErroBanco(QStringLiteral("Parâmetro %1 não encontrado.").arg(nome), sql_);
}

// indice counts every placeholder, named or not: in "A = :X AND B = ?" index 0 is :X and index 1
// is the ?.
void TConsulta::setParam(int indice, const QVariant& valor) {
    if (indice < 0 || size_t(indice) >= d_->valores.size())
        throw TErroBanco(QStringLiteral("Parâmetro %1 não encontrado.").arg(indice + 1), sql_);
    d_->valores[size_t(indice)] = valor;
}

void TConsulta::setParams(const QVariantMap& valores) {
    // Keys the statement lacks are skipped instead of throwing as setParam would.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (temParametro(it.key()))
            setParam(it.key(), it.value());
}

void TConsulta::limpaParametros() {
    d_->valores.assign(d_->nomes.size(), QVariant());
}

void TConsulta::prepara() {
    // A statement prepared under the current connection generation is reused; in any other case it
    // is dropped and prepared again.
    if (d_->stmt && d_->geracao == conexao_->geracao())
        return;
    d_->liberaComando();
    IAttachment* att = conexao_->attachment();
    ITransaction* tra = conexao_->transacaoExplicita();
    const bool propria = tra == nullptr;
    Status st;
    try {
        if (propria)
            tra = conexao_->novaTransacao();
        const QByteArray texto = Codificacao::paraCp1252(d_->sqlFirebird);
        // Prepared in SQL dialect 3 with output metadata prefetched; the text is sent as
        // Codificacao::paraCp1252 converts it.
        d_->stmt = att->prepare(&st, tra, unsigned(texto.size()), texto.constData(), 3,
                                IStatement::PREPARE_PREFETCH_METADATA);
        if (propria) {
            // An own transaction only serves the prepare, so it is committed at once; the later
            // execute or open uses another.
            tra->commit(&st);
            tra = nullptr;
        }
        d_->geracao = conexao_->geracao();
        d_->tipoComando = d_->stmt->getType(&st);
        d_->saida = d_->stmt->getOutputMetadata(&st);
        campos_.clear();
        porNome_.clear();
        const unsigned n = d_->saida->getCount(&st);
        for (unsigned i = 0; i < n; ++i) {
            TInfoCampo c;
            c.nome = Codificacao::deCp1252(d_->saida->getAlias(&st, i));
            // The low bit of a Firebird type is the nullable flag; clearing it gives the base
            // type.
            const unsigned tipo = d_->saida->getType(&st, i) & ~1u;
            // getScale is negative for decimals, so escala holds their count: NUMERIC(15,2) has
            // scale -2 and escala 2.
            c.escala = -d_->saida->getScale(&st, i);
            c.tipo = tipoDoCampo(tipo, -c.escala, d_->saida->getSubType(&st, i));
            c.tamanho = (tipo == SQL_TEXT || tipo == SQL_VARYING) ? int(d_->saida->getLength(&st, i)) : 0;
            c.anulavel = d_->saida->isNullable(&st, i);
            c.tabela = Codificacao::deCp1252(d_->saida->getRelation(&st, i));
            // Keys are upper case. With a repeated alias, the later column replaces the earlier
            // one in porNome_.
            porNome_.insert(c.nome.toUpper(), int(campos_.size()));
            campos_.push_back(c);
        }
    } catch (const FbException& e) {
        // On failure nothing half-prepared stays. The own transaction goes to descarta, the
        // statement and metadata are dropped, and lanca reports the error with the original text.
        if (propria)
            FirebirdApi::descarta(tra);
        d_->liberaComando();
        FirebirdApi::lanca(e, sql_);
    }
}

namespace {

struct Entrada {
    IMessageMetadata* meta = nullptr;
    std::vector<unsigned char> buf;
    ~Entrada() {
        if (meta)
            meta->release();
    }
};

// Builds the input message with types taken from the values, so Firebird converts to the columns' types.
void montaEntrada(Entrada& e, IStatement* stmt, IAttachment* att, ITransaction* tra,
                  const std::vector<QVariant>& valores) {
    Status st;
    // Works in two passes. The first sets each parameter's type on a builder made from the
    // statement's input metadata; the second writes null indicators and data at the offsets of the
    // built metadata.
    IMessageMetadata* original = stmt->getInputMetadata(&st);
    const unsigned n = original->getCount(&st);
    // With no placeholders e.meta stays null, and callers then pass a null buffer.
    if (n == 0) {
        original->release();
        return;
    }
    IMetadataBuilder* b = original->getBuilder(&st);
    std::vector<QByteArray> bytes(n);
    for (unsigned i = 0; i < n; ++i) {
        // A slot without a value is bound as NULL.
        const QVariant& v = i < valores.size() ? valores[i] : QVariant();
        const unsigned tipo = original->getType(&st, i) & ~1u;
        const unsigned charset = original->getCharSet(&st, i);
        // NULL keeps the column's own type, marked nullable, and an untyped parameter (SQL_NULL)
        // becomes a one-byte VARYING. A BLOB keeps its type and gets a blob id in the second pass.
        if (v.isNull() || tipo == SQL_BLOB) {
            b->setType(&st, i, (tipo == SQL_NULL ? SQL_VARYING : tipo) | 1u);
            if (tipo == SQL_NULL)
                b->setLength(&st, i, 1);
            continue;
        }
        // Checked before typeId, because TValor is a custom type that the switch below does not
        // list.
        if (v.metaType() == QMetaType::fromType<TValor>()) {
            // The scaled integer itself: Firebird converts it to the column's scale, never through a double.
            b->setType(&st, i, SQL_INT64 | 1u);
            b->setLength(&st, i, 8);
            b->setScale(&st, i, -TValor::kCasas);
            continue;
        }
        // Integers of any width go as INT64 with scale 0 and floating values as DOUBLE; Firebird
        // then converts each to the column's type.
        switch (v.typeId()) {
        case QMetaType::Bool:
            b->setType(&st, i, SQL_BOOLEAN | 1u);
            b->setLength(&st, i, 1);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            b->setType(&st, i, SQL_INT64 | 1u);
            b->setLength(&st, i, 8);
            b->setScale(&st, i, 0);
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            b->setType(&st, i, SQL_DOUBLE | 1u);
            b->setLength(&st, i, 8);
            b->setScale(&st, i, 0);
            break;
        case QMetaType::QDate:
            b->setType(&st, i, SQL_TYPE_DATE | 1u);
            b->setLength(&st, i, 4);
            break;
        case QMetaType::QTime:
            b->setType(&st, i, SQL_TYPE_TIME | 1u);
            b->setLength(&st, i, 4);
            break;
        case QMetaType::QDateTime:
            b->setType(&st, i, SQL_TIMESTAMP | 1u);
            b->setLength(&st, i, 8);
            break;
        // The bytes are kept in bytes[i] because the length declared here must cover what the
        // second pass copies. An empty value still declares length 1.
        case QMetaType::QByteArray:
            bytes[i] = v.toByteArray();
            b->setType(&st, i, SQL_VARYING | 1u);
            b->setCharSet(&st, i, charset == kCharsetOctets ? kCharsetOctets : charset);
            b->setLength(&st, i, unsigned(std::max<qsizetype>(1, bytes[i].size())));
            break;
        default:
            // Any other value goes as its string in CP1252, unless the column is kCharsetOctets.
            bytes[i] = Codificacao::paraCp1252(v.toString());
            b->setType(&st, i, SQL_VARYING | 1u);
            b->setCharSet(&st, i, charset == kCharsetOctets ? kCharsetOctets : kCharsetWin1252);
            b->setLength(&st, i, unsigned(std::max<qsizetype>(1, bytes[i].size())));
            break;
        }
    }
    e.meta = b->getMetadata(&st);
    b->release();
    // Zero-filled message of the built length.
    e.buf.assign(e.meta->getMessageLength(&st), 0);
    for (unsigned i = 0; i < n; ++i) {
        const QVariant& v = i < valores.size() ? valores[i] : QVariant();
        unsigned char* p = e.buf.data() + e.meta->getOffset(&st, i);
        unsigned char* pNulo = e.buf.data() + e.meta->getNullOffset(&st, i);
        const unsigned tipo = e.meta->getType(&st, i) & ~1u;
        if (v.isNull()) {
            // Indicator -1 marks NULL, and 0 a present value.
            grava<short>(pNulo, -1);
            continue;
        }
        grava<short>(pNulo, 0);
        switch (tipo) {
        case SQL_BOOLEAN:
            *p = v.toBool() ? 1 : 0;
            break;
        case SQL_INT64:
            // A TValor writes its scaled integer, matching the scale -kCasas declared for it in
            // the first pass.
            grava<qint64>(p, v.metaType() == QMetaType::fromType<TValor>() ? v.value<TValor>().escalado()
                                                                           : v.toLongLong());
            break;
        case SQL_DOUBLE:
            grava<double>(p, v.toDouble());
            break;
        case SQL_TYPE_DATE:
            grava<ISC_DATE>(p, dataParaFirebird(v.toDate()));
            break;
        case SQL_TYPE_TIME:
            grava<ISC_TIME>(p, horaParaFirebird(v.toTime()));
            break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = v.toDateTime();
            // A timestamp is a date followed by a time, four bytes each.
            grava<ISC_DATE>(p, dataParaFirebird(dt.date()));
            grava<ISC_TIME>(p + 4, horaParaFirebird(dt.time()));
            break;
        }
        case SQL_VARYING: {
            const QByteArray& b2 = bytes[i];
            // VARYING layout is a two-byte length followed by the bytes.
            grava<unsigned short>(p, static_cast<unsigned short>(b2.size()));
            std::memcpy(p + 2, b2.constData(), size_t(b2.size()));
            break;
        }
        case SQL_BLOB: {
            const QByteArray dados =
                v.typeId() == QMetaType::QByteArray ? v.toByteArray() : Codificacao::paraCp1252(v.toString());
            ISC_QUAD id;
            // The blob is created in the statement's transaction and filled in segments of at most
            // 32768 bytes; the message carries only its id.
            IBlob* blob = att->createBlob(&st, tra, &id, 0, nullptr);
            for (qsizetype pos = 0; pos < dados.size(); pos += 32768) {
                const auto parte = std::min<qsizetype>(32768, dados.size() - pos);
                blob->putSegment(&st, unsigned(parte), dados.constData() + pos);
            }
            blob->close(&st);
            grava<ISC_QUAD>(p, id);
            break;
        }
        default:
            break;
        }
    }
    original->release();
}

} // namespace

int TConsulta::executa() {
    prepara();
    // A SELECT run through executa is opened and closed at once, which fetches at most its first
    // row, and it reports 0.
    if (d_->tipoComando == isc_info_sql_stmt_select || d_->tipoComando == isc_info_sql_stmt_select_for_upd) {
        abre();
        fecha();
        return 0;
    }
    fecha();
    IAttachment* att = conexao_->attachment();
    ITransaction* tra = conexao_->transacaoExplicita();
    const bool propria = tra == nullptr;
    Status st;
    try {
        if (propria)
            tra = conexao_->novaTransacao();
        Entrada e;
        montaEntrada(e, d_->stmt, att, tra, d_->valores);
        std::vector<unsigned char> saida(d_->saida->getMessageLength(&st));
        d_->stmt->execute(&st, tra, e.meta, e.meta ? e.buf.data() : nullptr, d_->saida, saida.data());
        // DDL has no affected records, so 0 is returned for it.
        const auto linhas = d_->tipoComando == isc_info_sql_stmt_ddl ? 0 : d_->stmt->getAffectedRecords(&st);
        if (propria) {
            tra->commit(&st);
            tra = nullptr;
        }
        return int(linhas);
    } catch (const FbException& e) {
        if (propria)
            FirebirdApi::descarta(tra);
        FirebirdApi::lanca(e, sql_);
    }
}

void TConsulta::abre() {
    fecha();
    prepara();
    IAttachment* att = conexao_->attachment();
    ITransaction* tra = conexao_->transacaoExplicita();
    const bool propria = tra == nullptr;
    Status st;
    try {
        if (propria)
            tra = conexao_->novaTransacao();
        // The transaction is stored before anything can fail, so that liberaCursor(false) in the
        // catch rolls back an own transaction.
        d_->tra = tra;
        d_->traPropria = propria;
        Entrada e;
        montaEntrada(e, d_->stmt, att, tra, d_->valores);
        d_->bufSaida.assign(d_->saida->getMessageLength(&st), 0);
        // EXECUTE PROCEDURE returns at most one row through execute rather than a cursor;
        // linhaUnica makes the next proximo deliver it.
        if (d_->tipoComando == isc_info_sql_stmt_exec_procedure) {
            d_->stmt->execute(&st, tra, e.meta, e.meta ? e.buf.data() : nullptr, d_->saida,
                              d_->bufSaida.data());
            d_->linhaUnica = true;
        } else {
            d_->cursor =
                d_->stmt->openCursor(&st, tra, e.meta, e.meta ? e.buf.data() : nullptr, d_->saida, 0);
        }
    } catch (const FbException& e) {
        liberaCursor(false);
        FirebirdApi::lanca(e, sql_);
    }
    // proximo loads the first row or, when there is none, sets eof_ and commits an own
    // transaction.
    eof_ = false;
    proximo();
}

bool TConsulta::ativa() const {
    // Active while a transaction is attached, which lasts until the end is reached with an own
    // transaction or fecha runs.
    return d_->tra != nullptr;
}

bool TConsulta::cursorNaTransacaoExplicita() const {
    // True only for a result opened on the connection's explicit transaction.
    return d_->tra && !d_->traPropria;
}

bool TConsulta::proximo() {
    // Without an open result, or after the end has already released an own transaction, there is
    // nothing to read.
    if (!d_->tra) {
        eof_ = true;
        return false;
    }
    Status st;
    try {
        // The procedure's row is already in bufSaida. The following call finds no cursor and ends
        // the reading.
        if (d_->linhaUnica) {
            d_->linhaUnica = false;
            buscaLinha();
            return true;
        }
        // Any fetch result other than RESULT_OK ends the reading.
        if (!d_->cursor || d_->cursor->fetchNext(&st, d_->bufSaida.data()) != IStatus::RESULT_OK) {
            eof_ = true;
            linha_.clear();
            // Reading is over: an own transaction ends now so it holds nothing.
            if (d_->traPropria)
                liberaCursor(true);
            return false;
        }
        buscaLinha();
        return true;
    } catch (const FbException& e) {
        liberaCursor(false);
        eof_ = true;
        FirebirdApi::lanca(e, sql_);
    }
}

void TConsulta::buscaLinha() {
    Status st;
    IMessageMetadata* m = d_->saida;
    const unsigned char* base = d_->bufSaida.data();
    // Each column starts null and stays null when its null indicator is set.
    linha_.assign(campos_.size(), QVariant());
    for (unsigned i = 0; i < campos_.size(); ++i) {
        if (le<short>(base + m->getNullOffset(&st, i)))
            continue;
        const unsigned char* p = base + m->getOffset(&st, i);
        const unsigned tipo = m->getType(&st, i) & ~1u;
        const int escala = m->getScale(&st, i);
        const bool octetos = m->getCharSet(&st, i) == kCharsetOctets;
        QVariant v;
        switch (tipo) {
        case SQL_TEXT: {
            const QByteArray b(reinterpret_cast<const char*>(p), int(m->getLength(&st, i)));
            if (octetos)
                v = b;
            else {
                QString s = Codificacao::deCp1252(b);
                // CHAR values arrive padded with spaces. Text columns drop the trailing ones,
                // while a kCharsetOctets CHAR keeps every byte.
                int fim = s.size();
                while (fim > 0 && s[fim - 1] == ' ')
                    --fim;
                v = s.left(fim);
            }
            break;
        }
        case SQL_VARYING: {
            const QByteArray b(reinterpret_cast<const char*>(p + 2), le<unsigned short>(p));
            v = octetos ? QVariant(b) : QVariant(Codificacao::deCp1252(b));
            break;
        }
        case SQL_SHORT:
            // Scaled SMALLINT and INTEGER values go through escalado; unscaled ones become int.
            v = escala < 0 ? escalado(le<short>(p), escala) : QVariant(int(le<short>(p)));
            break;
        case SQL_LONG:
            v = escala < 0 ? escalado(le<qint32>(p), escala) : QVariant(int(le<qint32>(p)));
            break;
        case SQL_INT64:
            v = escalado(le<qint64>(p), escala);
            break;
        case SQL_FLOAT:
            v = double(le<float>(p));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            v = le<double>(p);
            break;
        case SQL_TYPE_DATE:
            v = dataFirebird(le<ISC_DATE>(p));
            break;
        case SQL_TYPE_TIME:
            v = horaFirebird(le<ISC_TIME>(p));
            break;
        case SQL_TIMESTAMP:
            v = QDateTime(dataFirebird(le<ISC_DATE>(p)), horaFirebird(le<ISC_TIME>(p + 4)));
            break;
        case SQL_BOOLEAN:
            v = *p != 0;
            break;
        case SQL_BLOB: {
            ISC_QUAD id = le<ISC_QUAD>(p);
            IBlob* blob = conexao_->attachment()->openBlob(&st, d_->tra, &id, 0, nullptr);
            QByteArray dados;
            char pedaco[32768];
            for (;;) {
                unsigned lidos = 0;
                // Segments are appended until getSegment returns neither RESULT_OK nor
                // RESULT_SEGMENT, which ends the blob.
                const int r = blob->getSegment(&st, sizeof pedaco, pedaco, &lidos);
                if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                    dados.append(pedaco, int(lidos));
                else
                    break;
            }
            blob->close(&st);
            // Subtype 1 blobs decode from CP1252; other subtypes, and kCharsetOctets text, stay as
            // bytes.
            if (m->getSubType(&st, i) == 1 && !octetos)
                v = Codificacao::deCp1252(dados);
            else
                v = dados;
            break;
        }
        default:
            break;
        }
        linha_[i] = v;
    }
}

// Closes the cursor, then ends an own transaction by commit (confirma) or rollback; an explicit
// transaction is left to the connection. If close, commit or rollback throws, the handle is
// released instead.
void TConsulta::liberaCursor(bool confirma) {
    Status st;
    if (d_->cursor) {
        try {
            d_->cursor->close(&st);
        } catch (const FbException&) {
            d_->cursor->release();
        }
        d_->cursor = nullptr;
    }
    if (d_->tra && d_->traPropria) {
        try {
            if (confirma)
                d_->tra->commit(&st);
            else
                d_->tra->rollback(&st);
        } catch (const FbException&) {
            d_->tra->release();
        }
    }
    // Cleared in every case, so ativa turns false and proximo reports the end.
    d_->tra = nullptr;
    d_->traPropria = false;
    d_->linhaUnica = false;
}

void TConsulta::fecha() {
    // Closing after a read commits an own transaction; with no transaction, only the row and eof_
    // reset.
    if (d_ && d_->tra)
        liberaCursor(true);
    eof_ = true;
    linha_.clear();
}

int TConsulta::indiceCampo(const QString& nome) const {
    // Case-insensitive because both the porNome_ keys and the lookup are upper case.
    return porNome_.value(nome.toUpper(), -1);
}

TValor TConsulta::valorExato(const QString& nome) const {
    const int i = indiceCampo(nome);
    if (i < 0)
        throw TErroBanco(QStringLiteral("Campo %1 não encontrado.").arg(nome), sql_);
    return valorExato(i);
}

TValor TConsulta::valorExato(int i) const {
    if (i < 0 || size_t(i) >= campos_.size())
        throw TErroBanco(QStringLiteral("Campo %1 não encontrado.").arg(i), sql_);
    // With no current row, or SQL NULL, the result is a zero TValor.
    if (size_t(i) >= linha_.size() || linha_[size_t(i)].isNull())
        return TValor();
    // The row's message buffer holds the scaled integer as Firebird sent it.
    Status st;
    IMessageMetadata* m = d_->saida;
    // Reads the raw value in bufSaida instead of the double in linha_: NUMERIC(15,2) 12.34 arrives
    // as 1234 with casas 2, giving deEscalado(1234, 2).
    const unsigned char* p = d_->bufSaida.data() + m->getOffset(&st, unsigned(i));
    const int casas = -m->getScale(&st, unsigned(i));
    switch (m->getType(&st, unsigned(i)) & ~1u) {
    case SQL_SHORT:
        return TValor::deEscalado(le<short>(p), casas);
    case SQL_LONG:
        return TValor::deEscalado(le<qint32>(p), casas);
    case SQL_INT64:
        return TValor::deEscalado(le<qint64>(p), casas);
    case SQL_FLOAT:
        return TValor::deReal(le<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return TValor::deReal(le<double>(p));
    case SQL_TEXT:
    case SQL_VARYING:
        return TValor::deTexto(linha_[size_t(i)].toString());
    default:
        // Dates, times, booleans and blobs are not amounts.
        throw TErroBanco(QStringLiteral("Campo %1 não é numérico.").arg(campos_[size_t(i)].nome), sql_);
    }
}

QVariant TConsulta::valor(const QString& nome) const {
    const int i = indiceCampo(nome);
    if (i < 0)
        throw TErroBanco(QStringLiteral("Campo %1 não encontrado.").arg(nome), sql_);
    // A known column with no current row (closed or past the end) gives a null QVariant.
    if (size_t(i) >= linha_.size())
        return QVariant();
    return linha_[size_t(i)];
}

// Used for packet values, where no message buffer exists: the stored QVariant is turned back into
// a TValor using the field info.
TValor ValorExatoDoCampo(const QVariant& valor, const TInfoCampo& campo) {
    if (valor.isNull())
        return TValor();
    if (valor.metaType() == QMetaType::fromType<TValor>())
        return valor.value<TValor>();
    switch (campo.tipo) {
    case TTipoCampo::Decimal: {
        // The double was read as one correctly rounded division of the scaled integer, so scaling back
        // lands within half a unit of it while it is below 2^51.
        const double escalado = valor.toDouble() * std::pow(10.0, campo.escala);
        if (std::fabs(escalado) < 2251799813685248.0)
            return TValor::deEscalado(std::llround(escalado), campo.escala);
        return TValor::deReal(valor.toDouble());
    }
    case TTipoCampo::Inteiro:
    case TTipoCampo::Inteiro64:
        return TValor::deEscalado(valor.toLongLong(), 0);
    case TTipoCampo::Real:
        return TValor::deReal(valor.toDouble());
    default:
        return TValor::deTexto(valor.toString());
    }
}

// Data packets

int TPacoteDados::indice(const QString& campo) const {
    // Returns the first column whose name matches case-insensitively, or -1.
    for (size_t i = 0; i < campos.size(); ++i)
        if (campos[i].nome.compare(campo, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant TPacoteDados::valor(int linha, const QString& campo) const {
    const int c = indice(campo);
    // An unknown column or an out-of-range row gives a null value rather than throwing.
    if (c < 0 || linha < 0 || size_t(linha) >= linhas.size())
        return QVariant();
    return linhas[size_t(linha)][size_t(c)];
}

TValor TPacoteDados::valorExato(int linha, const QString& campo) const {
    const int c = indice(campo);
    if (c < 0 || linha < 0 || size_t(linha) >= linhas.size())
        return TValor();
    return ValorExatoDoCampo(linhas[size_t(linha)][size_t(c)], campos[size_t(c)]);
}

// abre prepares first, so campos is filled before it is copied. Each current row is copied before
// proximo replaces it, and fecha commits an own transaction.
TPacoteDados CarregaPacote(TConsulta& consulta) {
    TPacoteDados p;
    consulta.abre();
    p.campos = consulta.campos();
    while (!consulta.eof()) {
        p.linhas.push_back(consulta.linha());
        consulta.proximo();
    }
    consulta.fecha();
    return p;
}

TPacoteDados CarregaPacote(TConexao& conexao, const QString& sql) {
    // The query is destroyed on return and unregistered from the connection, while the packet
    // holds its own copies of the fields and rows.
    TConsulta q(conexao, sql);
    return CarregaPacote(q);
}
