/*
 * Implements an in-memory dataset. It owns its rows as Linha objects in linhas_ and shows them
 * through visao_, a vector of pointers that reconstroiVisao rebuilds after every filter, index or
 * content change. Navigation and field reads go through the view and a current position. Edits go
 * to a separate copy, edicao_, which post appends or writes back, comparing against each row's
 * originais to flag the row as modified. Deleted saved rows move to excluidas_. applyUpdates turns
 * deletions, insertions and modifications into SQL against the update table inside one
 * transaction, then merges the applied rows.
 */
#include "core/TClientDataSet.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TConexao.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "core/TPacoteDados.h"
#include <QRandomGenerator>
#include <algorithm>

namespace {

// Process-wide source of the entity number, used for DB parameters and for new rows. When it is
// empty, BancoMultiEntidade gives -1.
std::function<int()>& bancoMultiEntidade() {
    static std::function<int()> f;
    return f;
}
// When set, post warns about empty required fields.
bool& modoDesign() {
    static bool d = false;
    return d;
}

QString identificador(const QString& nome) {
    // Wraps the name in double quotes and doubles any inner quotes, so it is a quoted SQL
    // identifier, e.g. A"B becomes "A""B".
    return '"' + QString(nome).replace('"', "\"\"") + '"';
}

bool numerico(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::Long:
        return true;
    default:
        // TValor counts as numeric, so it is compared by its double value.
        return v.metaType() == QMetaType::fromType<TValor>();
    }
}

// Two nulls are equal, and a null never equals a value. When either side is numeric and both
// convert, the doubles are compared, so int 2 equals the text "2.0". Byte arrays compare byte by
// byte. Anything else compares by text form, ignoring case when semCaixa is set.
bool iguais(const QVariant& a, const QVariant& b, bool semCaixa = false) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (numerico(a) || numerico(b)) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB)
            return x == y;
    }
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString().compare(b.toString(), semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

// Orders null before any value. Two numbers compare as doubles. Other pairs use QVariant::compare,
// and fall back to their text forms when that cannot order them.
int compara(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (numerico(a) && numerico(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    if (o == QPartialOrdering::Equivalent)
        return 0;
    return QString::compare(a.toString(), b.toString());
}

// Splits a ;-separated field list, trimming each name and dropping empty ones, e.g. " A; ;B" gives
// A and B.
QStringList divideCampos(const QString& lista) {
    QStringList r;
    for (const QString& c : lista.split(';', Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty())
            r << c.trimmed();
    return r;
}

} // namespace

// Field names are matched upper-cased against campos. An unknown name or a short vector gives a
// null QVariant.
QVariant TDeltaRegistro::antigo(const QString& campo) const {
    const int i = int(campos.indexOf(campo.toUpper()));
    return i < 0 || size_t(i) >= antigos.size() ? QVariant() : antigos[size_t(i)];
}

QVariant TDeltaRegistro::novo(const QString& campo) const {
    const int i = int(campos.indexOf(campo.toUpper()));
    return i < 0 || size_t(i) >= novos.size() ? QVariant() : novos[size_t(i)];
}

// Insertions and deletions count every field as changed; only a modification compares the old
// value with the new one.
bool TDeltaRegistro::alterado(const QString& campo) const {
    if (tipo != TTipoAtualizacao::Modificacao)
        return true;
    return !iguais(antigo(campo), novo(campo));
}

void TClientDataSet::DefineBancoMultiEntidade(std::function<int()> db) {
    bancoMultiEntidade() = std::move(db);
}
int TClientDataSet::BancoMultiEntidade() {
    return bancoMultiEntidade() ? bancoMultiEntidade()() : -1;
}
void TClientDataSet::DefineModoDesign(bool sim) {
    modoDesign() = sim;
}

TClientDataSet::TClientDataSet(TConexao* conexao, QString nome) : conexao_(conexao), nome_(std::move(nome)) {}
TClientDataSet::~TClientDataSet() = default;

// Parameters belong to the command. Changing the text drops them, while setting the same text
// again keeps them.
void TClientDataSet::setCommandText(const QString& sql) {
    if (sql_ != sql)
        params_.clear();
    sql_ = sql;
}

void TClientDataSet::setParam(const QString& nome, const QVariant& valor) {
    // Names are stored upper-cased, and a later value for the same name replaces the earlier one.
    params_.insert(nome.toUpper(), valor);
}

void TClientDataSet::setParams(const QVariantMap& valores) {
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        setParam(it.key(), it.value());
}

// An explicit tabela_ wins. Otherwise the first field that came with a source table names the
// table, upper-cased. The result is empty when neither exists, and applyUpdates rejects that case.
QString TClientDataSet::tabelaAtualizacao() const {
    if (!tabela_.isEmpty())
        return tabela_;
    for (const auto& c : campos_)
        if (!c.tabela.isEmpty())
            return c.tabela.toUpper();
    return {};
}

// The field only becomes usable by name after createDataSet builds the name map. requeridos_ grows
// alongside campos_.
void TClientDataSet::defineCampo(const QString& nome, TTipoCampo tipo, int tamanho, bool requerido) {
    TInfoCampo c;
    c.nome = nome.toUpper();
    c.tipo = tipo;
    c.tamanho = tamanho;
    c.anulavel = !requerido;
    campos_.push_back(c);
    requeridos_.push_back(requerido);
}

// Rebuilds the map from upper-case name to position; when two fields share a name, the later one
// wins. Also pads requeridos_ with false so it is as long as campos_.
void TClientDataSet::preparaCampos() {
    porNome_.clear();
    for (size_t i = 0; i < campos_.size(); ++i)
        porNome_.insert(campos_[i].nome.toUpper(), int(i));
    requeridos_.resize(campos_.size(), false);
}

// close discards the rows but keeps campos_, so the fields defined beforehand remain and the
// dataset starts active and empty.
void TClientDataSet::createDataSet() {
    close();
    preparaCampos();
    estado_ = TEstadoDataSet::Navegando;
    reconstroiVisao();
    first();
}

void TClientDataSet::carregaPacote(const TPacoteDados& pacote) {
    carregaPacote(TPacoteDados(pacote));
}

// Every row is padded or cut to the field count, and its originais start equal to its values, so a
// freshly loaded dataset has no changes. Every required flag is reset to false.
void TClientDataSet::carregaPacote(TPacoteDados&& pacote) {
    close();
    campos_ = std::move(pacote.campos);
    requeridos_.assign(campos_.size(), false);
    preparaCampos();
    linhas_.reserve(pacote.linhas.size());
    for (auto& l : pacote.linhas) {
        auto linha = std::make_unique<Linha>();
        linha->valores = std::move(l);
        linha->valores.resize(campos_.size());
        linha->originais = linha->valores;
        linhas_.push_back(std::move(linha));
    }
    estado_ = TEstadoDataSet::Navegando;
    reconstroiVisao();
    first();
}

// Does nothing when already active. A DB parameter the caller did not set gets the process-wide
// entity number. Parameters the SQL does not declare are skipped.
void TClientDataSet::open() {
    if (active())
        return;
    if (!conexao_ || sql_.trimmed().isEmpty())
        throw TErroBanco(QStringLiteral("Comando SQL não informado para o conjunto de dados %1.").arg(nome_));
    TConsulta q(*conexao_, sql_);
    if (q.temParametro("DB") && !params_.contains("DB"))
        q.setParam("DB", BancoMultiEntidade());
    for (auto it = params_.cbegin(); it != params_.cend(); ++it)
        if (q.temParametro(it.key()))
            q.setParam(it.key(), it.value());
    TPacoteDados pacote = CarregaPacote(q);
    const QString tabela = tabela_;
    carregaPacote(std::move(pacote));
    tabela_ = tabela;
}

// antesDeFechar runs only when the dataset was active, and before anything is cleared, so the
// handler still sees the rows. Fields, SQL, parameters, filter and index all survive.
void TClientDataSet::close() {
    if (active() && antesDeFechar)
        antesDeFechar(*this);
    linhas_.clear();
    excluidas_.clear();
    visao_.clear();
    edicao_.reset();
    pos_ = -1;
    eof_ = bof_ = true;
    estado_ = TEstadoDataSet::Inativo;
}

void TClientDataSet::exigeAtivo() const {
    if (!active())
        throw TErroBanco(QStringLiteral("Conjunto de dados %1 fechado.").arg(nome_));
}

// The row to stay on is manterLinha, an index into linhas_, when valid; otherwise it is the row at
// the current view position. After filtering and a stable sort on the index fields, the position
// moves to that row. If the row was filtered out or none was given, it moves to the first row.
// Example: index "NOME;DATA" with DATA descending sorts by NOME ascending, then newest DATA first.
void TClientDataSet::reconstroiVisao(int manterLinha) {
    Linha* manter = nullptr;
    if (manterLinha >= 0 && size_t(manterLinha) < linhas_.size())
        manter = linhas_[size_t(manterLinha)].get();
    else if (pos_ >= 0 && size_t(pos_) < visao_.size())
        manter = visao_[size_t(pos_)];
    visao_.clear();
    for (auto& l : linhas_) {
        if (filtro_) {
            // While this is set, field reads inside the filter see the candidate row instead of
            // the current one.
            avaliando_ = l.get();
            const bool passa = filtro_(*this);
            avaliando_ = nullptr;
            if (!passa)
                continue;
        }
        visao_.push_back(l.get());
    }
    const QStringList chaves = divideCampos(indice_);
    if (!chaves.isEmpty()) {
        std::vector<int> idx;
        std::vector<bool> desc;
        for (const auto& c : chaves) {
            const int i = indiceCampo(c);
            // An index that names an unknown field throws.
            if (i < 0)
                throw TErroBanco(QStringLiteral("Campo %1 não encontrado em %2.").arg(c, nome_));
            idx.push_back(i);
            // A field is descending only if setIndiceDescendente named it after the last
            // setIndexFieldNames, because setIndexFieldNames clears the list.
            desc.push_back(descendentes_.contains(c.trimmed(), Qt::CaseInsensitive));
        }
        std::stable_sort(visao_.begin(), visao_.end(), [&](const Linha* a, const Linha* b) {
            for (size_t k = 0; k < idx.size(); ++k) {
                const int r = compara(a->valores[size_t(idx[k])], b->valores[size_t(idx[k])]);
                if (r != 0)
                    return desc[k] ? r > 0 : r < 0;
            }
            return false;
        });
    }
    const auto it = std::find(visao_.begin(), visao_.end(), manter);
    posiciona(it == visao_.end() ? 0 : int(it - visao_.begin()));
}

// Clamps into the view, so an out-of-range number lands on the first or last row; posiciona(7) on
// 3 rows gives position 2. An empty view gives position -1 with both eof and bof set.
void TClientDataSet::posiciona(int pos) {
    if (visao_.empty()) {
        pos_ = -1;
        eof_ = bof_ = true;
        return;
    }
    pos_ = std::clamp(pos, 0, int(visao_.size()) - 1);
    eof_ = bof_ = false;
}

int TClientDataSet::recordCount() const {
    return int(visao_.size());
}

// Every move posts a pending edit or insert first, so moving never loses typed values.
void TClientDataSet::first() {
    if (estado_ == TEstadoDataSet::Editando || estado_ == TEstadoDataSet::Inserindo)
        post();
    posiciona(0);
}

void TClientDataSet::last() {
    if (estado_ == TEstadoDataSet::Editando || estado_ == TEstadoDataSet::Inserindo)
        post();
    posiciona(int(visao_.size()) - 1);
}

// At the last row, next leaves the position there and only sets eof, so a loop that stops on eof
// still visits that row.
void TClientDataSet::next() {
    if (estado_ == TEstadoDataSet::Editando || estado_ == TEstadoDataSet::Inserindo)
        post();
    if (visao_.empty() || pos_ + 1 >= int(visao_.size())) {
        eof_ = true;
        return;
    }
    ++pos_;
    bof_ = false;
}

void TClientDataSet::prior() {
    if (estado_ == TEstadoDataSet::Editando || estado_ == TEstadoDataSet::Inserindo)
        post();
    if (pos_ <= 0) {
        bof_ = true;
        return;
    }
    --pos_;
    eof_ = false;
}

// Record numbers are 1-based.
void TClientDataSet::setRecNo(int n) {
    posiciona(n - 1);
}

int TClientDataSet::indiceCampo(const QString& nome) const {
    return porNome_.value(nome.toUpper(), -1);
}

TClientDataSet::Linha* TClientDataSet::linhaAtual() const {
    if (pos_ < 0 || size_t(pos_) >= visao_.size())
        return nullptr;
    return visao_[size_t(pos_)];
}

// Rows are looked up in this order: the row a filter is evaluating, then the pending edit, then
// the current row. With none of them, an empty vector is returned, so field reads give a null
// QVariant.
const std::vector<QVariant>& TClientDataSet::registroAtual() const {
    static const std::vector<QVariant> vazio;
    if (avaliando_)
        return avaliando_->valores;
    if (edicao_)
        return edicao_->valores;
    const Linha* l = linhaAtual();
    return l ? l->valores : vazio;
}

QVariant TClientDataSet::fieldByName(const QString& nome) const {
    const int i = indiceCampo(nome);
    if (i < 0)
        throw TErroBanco(QStringLiteral("Campo %1 não encontrado em %2.").arg(nome, nome_));
    const auto& r = registroAtual();
    return size_t(i) < r.size() ? r[size_t(i)] : QVariant();
}

// Conversion errors are rethrown with "Campo <name>: " in front of the message.
TValor TClientDataSet::asValor(const QString& nome) const {
    const QVariant v = fieldByName(nome);
    try {
        return ValorExatoDoCampo(v, campos_[size_t(indiceCampo(nome))]);
    } catch (const ErroConversao& e) {
        throw ErroConversao(QStringLiteral("Campo %1: %2").arg(nome, e.mensagem()));
    } catch (const TErroZeltra& e) {
        // The amount type's limit names the field it was read from.
        throw TErroZeltra(QStringLiteral("Campo %1: %2").arg(nome, e.mensagem()));
    }
}

// Addresses the view, not linhas_, and ignores any pending edit. An out-of-range row or field
// gives a null QVariant.
QVariant TClientDataSet::valor(int linhaVisivel, int campo) const {
    if (linhaVisivel < 0 || size_t(linhaVisivel) >= visao_.size() || campo < 0 ||
        size_t(campo) >= campos_.size())
        return {};
    return visao_[size_t(linhaVisivel)]->valores[size_t(campo)];
}

// Writes only to the pending edit, so edit or append must come first.
void TClientDataSet::setFieldValue(const QString& nome, const QVariant& valor) {
    const int i = indiceCampo(nome);
    if (i < 0)
        throw TErroBanco(QStringLiteral("Campo %1 não encontrado em %2.").arg(nome, nome_));
    if (!edicao_)
        throw TErroBanco(QStringLiteral("Conjunto de dados %1 não está em edição.").arg(nome_));
    // A text field defined in memory holds at most its width.
    const TInfoCampo& c = campos_[size_t(i)];
    // Only datasets without SQL cut text: with width 5, "ABCDEFG" is stored as "ABCDE". Query
    // datasets keep the full value.
    if (sql_.isEmpty() && c.tipo == TTipoCampo::Texto && c.tamanho > 0 && !valor.isNull()) {
        const QString t = valor.toString();
        if (t.size() > c.tamanho) {
            edicao_->valores[size_t(i)] = t.left(c.tamanho);
            return;
        }
    }
    edicao_->valores[size_t(i)] = valor;
}

void TClientDataSet::calculaCampos(const std::function<void(TClientDataSet&)>& calcula) {
    exigeAtivo();
    if (edicao_)
        post();
    // The view stays as it is while the rows are visited, so each is seen once whatever the index.
    for (size_t i = 0; i < visao_.size(); ++i) {
        posiciona(int(i));
        calcula(*this);
    }
    // Position -1 makes reconstroiVisao land on the first row rather than the last one visited.
    pos_ = -1;
    reconstroiVisao();
}

// Sets both the value and the original, so this alone does not mark the row as modified. A pending
// edit gets the value too, so post does not overwrite it.
void TClientDataSet::setValorCalculado(const QString& nome, const QVariant& valor) {
    const int i = indiceCampo(nome);
    if (i < 0)
        throw TErroBanco(QStringLiteral("Campo %1 não encontrado em %2.").arg(nome, nome_));
    Linha* l = linhaAtual();
    if (!l)
        throw TErroBanco(QStringLiteral("Conjunto de dados %1 vazio.").arg(nome_));
    l->valores[size_t(i)] = valor;
    l->originais[size_t(i)] = valor;
    if (edicao_)
        edicao_->valores[size_t(i)] = valor;
}

// Starts a new row that lives only in edicao_ until post. A null DB field gets the entity number.
// The first PK_ field other than PK_AD_REQ and PK_ORIGEM gets a negative key from -1 to -10000
// that no row in linhas_ already uses; after 20000 draws the last one is kept anyway. TErroZeltra
// errors from these defaults are swallowed, so onNewRecord still runs.
void TClientDataSet::append() {
    exigeAtivo();
    if (edicao_)
        post();
    edicao_ = std::make_unique<Linha>();
    edicao_->valores.assign(campos_.size(), QVariant());
    edicao_->inserida = true;
    estado_ = TEstadoDataSet::Inserindo;
    try {
        const int db = indiceCampo("DB");
        if (db >= 0 && edicao_->valores[size_t(db)].isNull())
            edicao_->valores[size_t(db)] = BancoMultiEntidade();
        for (size_t i = 0; i < campos_.size(); ++i) {
            const QString n = campos_[i].nome.toUpper();
            if (!n.startsWith("PK_") || n == "PK_AD_REQ" || n == "PK_ORIGEM")
                continue;
            if (edicao_->valores[i].isNull()) {
                // Distinct within the dataset, so two unsaved rows never share a key.
                int chave;
                bool usada;
                int tentativas = 0;
                do {
                    chave = -(int(QRandomGenerator::global()->bounded(10000)) + 1);
                    usada = std::any_of(linhas_.begin(), linhas_.end(),
                                        [&](const auto& l) { return l->valores[i].toInt() == chave; });
                } while (usada && ++tentativas < 20000);
                edicao_->valores[i] = chave;
            }
            break;
        }
    } catch (const TErroZeltra&) {
    }
    if (onNewRecord)
        onNewRecord(*this);
}

// Copies the current row into edicao_. Calling edit again while editing keeps the first copy.
void TClientDataSet::edit() {
    exigeAtivo();
    if (edicao_)
        return;
    Linha* l = linhaAtual();
    if (!l)
        throw TErroBanco(QStringLiteral("Conjunto de dados %1 vazio.").arg(nome_));
    edicao_ = std::make_unique<Linha>(*l);
    estado_ = TEstadoDataSet::Editando;
}

// An insert is appended to linhas_, and the view is rebuilt to stay on it. An edit is copied back
// into the current view row, and modificada is recomputed against originais, so undoing every
// change clears the flag. Inserted rows stay flagged as inserted.
void TClientDataSet::post() {
    if (!edicao_)
        return;
    // This is only a warning: the row is still posted with its required fields empty.
    if (modoDesign()) {
        QStringList vazios;
        for (size_t i = 0; i < campos_.size(); ++i)
            if (requeridos_[i] && edicao_->valores[i].isNull())
                vazios << campos_[i].nome;
        if (!vazios.isEmpty())
            Mensagem(QStringLiteral("Campos obrigatórios vazios:\r") + vazios.join("\r"), mtWarning);
    }
    std::unique_ptr<Linha> e = std::move(edicao_);
    if (estado_ == TEstadoDataSet::Inserindo) {
        linhas_.push_back(std::move(e));
        estado_ = TEstadoDataSet::Navegando;
        reconstroiVisao(int(linhas_.size()) - 1);
        if (aposPost)
            aposPost(*this);
        return;
    }
    Linha* l = linhaAtual();
    estado_ = TEstadoDataSet::Navegando;
    if (!l)
        return;
    l->valores = e->valores;
    if (!l->inserida) {
        l->modificada = false;
        for (size_t i = 0; i < l->valores.size(); ++i)
            if (!iguais(l->valores[i], l->originais[i]))
                l->modificada = true;
    }
    if (!filtro_ && divideCampos(indice_).isEmpty()) {
        // Without a filter or an index the view holds every row in its own order: nothing moves.
        eof_ = bof_ = false;
    } else {
        const auto it =
            std::find_if(linhas_.begin(), linhas_.end(), [&](const auto& p) { return p.get() == l; });
        // Keeps the edited row current after the filter or sort may have moved it; if the filter
        // now hides it, the position goes to the first row.
        reconstroiVisao(int(it - linhas_.begin()));
    }
    if (aposPost)
        aposPost(*this);
}

// Drops the pending values; the row in linhas_ was never changed.
void TClientDataSet::cancel() {
    edicao_.reset();
    if (active())
        estado_ = TEstadoDataSet::Navegando;
}

// Deleting an unposted insert just cancels it. A saved row takes back its original values and
// moves to excluidas_, so applyUpdates deletes it by those values. A row inserted since the last
// merge is simply dropped. The position then stays at the same index, clamped to the view.
void TClientDataSet::deleteRecord() {
    exigeAtivo();
    if (estado_ == TEstadoDataSet::Inserindo) {
        cancel();
        return;
    }
    edicao_.reset();
    estado_ = TEstadoDataSet::Navegando;
    Linha* l = linhaAtual();
    if (!l)
        return;
    const int pos = pos_;
    const auto it = std::find_if(linhas_.begin(), linhas_.end(), [&](const auto& p) { return p.get() == l; });
    if (!l->inserida) {
        l->valores = l->originais;
        excluidas_.push_back(std::move(*it));
    }
    // After the move the slot holds a null pointer, and it is erased either way.
    linhas_.erase(it);
    pos_ = -1;
    reconstroiVisao();
    posiciona(pos);
}

// Counts deleted, inserted and modified rows, plus one for a pending edit or insert; one deletion
// and an open edit give 2.
int TClientDataSet::changeCount() const {
    int n = int(excluidas_.size());
    for (const auto& l : linhas_)
        if (l->inserida || l->modificada)
            ++n;
    return n + (edicao_ ? 1 : 0);
}

// Undoes everything since the last merge: inserted rows vanish, modified rows take back their
// originais, and deleted rows return at the end of linhas_. Without an index they therefore appear
// last.
void TClientDataSet::cancelUpdates() {
    edicao_.reset();
    std::vector<std::unique_ptr<Linha>> ficam;
    for (auto& l : linhas_) {
        if (l->inserida)
            continue;
        l->valores = l->originais;
        l->modificada = false;
        ficam.push_back(std::move(l));
    }
    for (auto& l : excluidas_)
        ficam.push_back(std::move(l));
    excluidas_.clear();
    linhas_ = std::move(ficam);
    if (active())
        estado_ = TEstadoDataSet::Navegando;
    reconstroiVisao();
}

// Makes the current values the new originals and forgets deletions, without sending anything to
// the database.
void TClientDataSet::mergeChangeLog() {
    excluidas_.clear();
    for (auto& l : linhas_) {
        l->originais = l->valores;
        l->inserida = l->modificada = false;
    }
}

// Reads the table's primary-key columns in key order from the Firebird system tables; the name
// must match RDB$RELATION_NAME exactly. An empty list makes aplicaLinha match rows by every
// writable column instead.
QStringList TClientDataSet::chavesDaTabela(const QString& tabela) {
    TConsulta q(*conexao_, "SELECT TRIM(S.RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_CONSTRAINTS C "
                           "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                           "WHERE C.RDB$RELATION_NAME = :TABELA AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                           "ORDER BY S.RDB$FIELD_POSITION");
    q.setParam("TABELA", tabela);
    QStringList r;
    for (q.abre(); !q.eof(); q.proximo())
        r << q.texto("CAMPO");
    return r;
}

// Insertions carry all-null old values and deletions all-null new ones.
TDeltaRegistro TClientDataSet::delta(const Linha& l, TTipoAtualizacao tipo, const QStringList& chaves) const {
    TDeltaRegistro d;
    d.tipo = tipo;
    d.chaves = chaves;
    for (const auto& c : campos_)
        d.campos << c.nome.toUpper();
    d.novos = tipo == TTipoAtualizacao::Exclusao ? std::vector<QVariant>(campos_.size()) : l.valores;
    d.antigos = tipo == TTipoAtualizacao::Insercao ? std::vector<QVariant>(campos_.size()) : l.originais;
    return d;
}

bool TClientDataSet::aplicaLinha(const QString& tabela, const TDeltaRegistro& d, TTipoAtualizacao tipo) {
    // Only columns of the update table are written; expressions and joined columns are not.
    std::vector<int> gravaveis;
    // For a dataset with no SQL, fields without a source table count as writable too.
    for (size_t i = 0; i < campos_.size(); ++i)
        if (campos_[i].tabela.compare(tabela, Qt::CaseInsensitive) == 0 ||
            (sql_.isEmpty() && campos_[i].tabela.isEmpty()))
            gravaveis.push_back(int(i));
    auto nomeDe = [&](int i) { return campos_[size_t(i)].nome; };
    QStringList onde;
    QVariantList valoresOnde;
    const QStringList& chaves = d.chaves;
    // The row is found by the key's old values or, without a key, by the old value of every
    // writable column except Blob and Memo. Nulls become IS NULL, because = never matches NULL.
    auto montaOnde = [&]() {
        if (!chaves.isEmpty()) {
            for (const QString& k : chaves) {
                const QVariant v = d.antigo(k);
                if (v.isNull())
                    onde << identificador(k) + " IS NULL";
                else {
                    onde << identificador(k) + " = ?";
                    valoresOnde << v;
                }
            }
            return;
        }
        for (int i : gravaveis) {
            const TTipoCampo t = campos_[size_t(i)].tipo;
            if (t == TTipoCampo::Blob || t == TTipoCampo::Memo)
                continue;
            const QVariant v = d.antigos[size_t(i)];
            if (v.isNull())
                onde << identificador(nomeDe(i)) + " IS NULL";
            else {
                onde << identificador(nomeDe(i)) + " = ?";
                valoresOnde << v;
            }
        }
    };
    QString sql;
    QVariantList valores;
    if (tipo == TTipoAtualizacao::Insercao) {
        QStringList cols, marcas;
        for (int i : gravaveis)
            if (!d.novos[size_t(i)].isNull()) {
                cols << identificador(nomeDe(i));
                marcas << "?";
                valores << d.novos[size_t(i)];
            }
        if (cols.isEmpty())
            throw TErroBanco(QStringLiteral("Registro sem valores para incluir em %1.").arg(tabela));
        sql = "INSERT INTO " + identificador(tabela) + " (" + cols.join(", ") + ") VALUES (" +
              marcas.join(", ") + ")";
    } else if (tipo == TTipoAtualizacao::Modificacao) {
        QStringList sets;
        for (int i : gravaveis)
            if (!iguais(d.antigos[size_t(i)], d.novos[size_t(i)])) {
                sets << identificador(nomeDe(i)) + " = ?";
                valores << d.novos[size_t(i)];
            }
        // No column of this table changed, so no statement is sent and the row counts as done.
        if (sets.isEmpty())
            return true;
        montaOnde();
        sql = "UPDATE " + identificador(tabela) + " SET " + sets.join(", ") + " WHERE " + onde.join(" AND ");
    } else {
        montaOnde();
        sql = "DELETE FROM " + identificador(tabela) + " WHERE " + onde.join(" AND ");
    }
    // The parameters follow the order of the ? marks: the SET or VALUES values first, then the
    // WHERE values. Example: changing NOME on a table keyed by ID gives UPDATE "T" SET "NOME" = ?
    // WHERE "ID" = ?, bound to the new NOME and then the old ID.
    valores += valoresOnde;
    TConsulta q(*conexao_, sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(i, valores[i]);
    const int n = q.executa();
    // If an update or delete touches zero rows, the old values no longer match, and this is
    // reported as an error.
    if (tipo != TTipoAtualizacao::Insercao && n == 0)
        throw TErroBanco(QStringLiteral("Registro não encontrado ou alterado por outro usuário."), sql);
    return true;
}

// Posts any pending edit, then sends deletions first, followed by insertions and modifications in
// linhas_ order, all in one transaction. A negative maxErros never aborts. Otherwise, exceeding
// maxErros rolls everything back, leaves the change log untouched and returns the error count;
// with maxErros 0, one failure rolls back and returns 1. Without an abort the transaction commits
// even if some rows failed. Only the rows that succeeded are merged, so the failed rows stay
// pending.
int TClientDataSet::applyUpdates(int maxErros) {
    exigeAtivo();
    if (edicao_)
        post();
    if (changeCount() == 0)
        return 0;
    const QString tabela = tabelaAtualizacao();
    if (!conexao_ || tabela.isEmpty())
        throw TErroBanco(QStringLiteral("Tabela de atualização não definida para %1.").arg(nome_));
    const QStringList chaves = chavesDaTabela(tabela);
    TEscopoTransacao transacao(*conexao_);

    struct Feito {
        Linha* linha;
        TDeltaRegistro delta;
    };
    std::vector<Feito> feitos;
    std::vector<Linha*> excluidasFeitas;
    int erros = 0;
    bool abortou = false;
    auto tenta = [&](Linha* l, TTipoAtualizacao tipo) {
        TDeltaRegistro d = delta(*l, tipo, chaves);
        try {
            aplicaLinha(tabela, d, tipo);
            feitos.push_back({l, std::move(d)});
        } catch (const TErroBanco& e) {
            ++erros;
            if (onUpdateError)
                onUpdateError(e.mensagem(), d);
            if (maxErros >= 0 && erros > maxErros)
                abortou = true;
        }
    };
    for (auto& l : excluidas_) {
        if (abortou)
            break;
        tenta(l.get(), TTipoAtualizacao::Exclusao);
    }
    for (auto& l : linhas_) {
        if (abortou)
            break;
        if (l->inserida)
            tenta(l.get(), TTipoAtualizacao::Insercao);
        else if (l->modificada)
            tenta(l.get(), TTipoAtualizacao::Modificacao);
    }
    if (abortou) {
        transacao.rollback();
        return erros;
    }
    transacao.commit();
    for (auto& f : feitos) {
        if (f.delta.tipo == TTipoAtualizacao::Exclusao) {
            // Deleted rows are only collected here and removed after the loop, because excluidas_
            // owns them and f.linha must stay valid while aposAplicarRegistro runs.
            excluidasFeitas.push_back(f.linha);
        } else {
            f.linha->originais = f.linha->valores;
            f.linha->inserida = f.linha->modificada = false;
        }
        if (aposAplicarRegistro)
            aposAplicarRegistro(tabela, f.delta);
    }
    std::erase_if(excluidas_, [&](const auto& l) {
        return std::find(excluidasFeitas.begin(), excluidasFeitas.end(), l.get()) != excluidasFeitas.end();
    });
    return erros;
}

// Clears the descending flags, so setIndiceDescendente must be called after this.
void TClientDataSet::setIndexFieldNames(const QString& campos) {
    indice_ = campos;
    descendentes_.clear();
    if (active())
        reconstroiVisao();
}

void TClientDataSet::setIndiceDescendente(const QString& campos) {
    descendentes_.clear();
    for (const QString& c : campos.split(';', Qt::SkipEmptyParts))
        descendentes_ << c.trimmed();
    if (active())
        reconstroiVisao();
}

void TClientDataSet::setFiltro(std::function<bool(const TClientDataSet&)> filtro) {
    filtro_ = std::move(filtro);
    if (active()) {
        // Position -1 puts the dataset on the first row that passes the filter.
        pos_ = -1;
        reconstroiVisao();
    }
}

// Searches the view from the top, comparing each listed field with iguais against the value in the
// same place; a missing value matches only null. Moves to the first match and otherwise leaves the
// position unchanged. Example: locate("COD;NOME", {5, "ana"}, true) matches a row with COD 5.0 and
// NOME "Ana".
bool TClientDataSet::locate(const QString& campos, const QVariantList& valores, bool semCaixa) {
    exigeAtivo();
    if (edicao_)
        post();
    const QStringList nomes = divideCampos(campos);
    std::vector<int> idx;
    for (const auto& n : nomes) {
        const int i = indiceCampo(n);
        if (i < 0)
            throw TErroBanco(QStringLiteral("Campo %1 não encontrado em %2.").arg(n, nome_));
        idx.push_back(i);
    }
    for (size_t r = 0; r < visao_.size(); ++r) {
        bool ok = true;
        for (size_t k = 0; k < idx.size() && ok; ++k)
            ok = iguais(visao_[r]->valores[size_t(idx[k])],
                        k < size_t(valores.size()) ? valores[int(k)] : QVariant(), semCaixa);
        if (ok) {
            posiciona(int(r));
            return true;
        }
    }
    return false;
}
