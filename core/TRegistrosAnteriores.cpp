/*
 * Snapshots a table's rows under a condition into a temporary file and later puts exactly those
 * rows back. Le runs SELECT * with the condition, keeps the column names in result order, streams
 * each value through Escreve with a one-byte tag, and counts the rows. Restaura deletes the
 * condition's current rows and reinserts the saved ones, reading the same number of values per row
 * with ::Le and binding them as :C0, :C1, ... in column order. Both sides rely on the column count
 * and order being the same; the temporary file is owned by the object and lives as long as it
 * does.
 */
#include "core/TRegistrosAnteriores.h"
#include "core/TConsulta.h"
#include "core/TErroZeltra.h"
#include "core/TEscopoTransacao.h"
#include "core/TValor.h"
#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>

namespace {

// An amount travels as its scaled integer, everything else as the variant it is.
enum : quint8 { kVariante = 0, kValor = 1 };

// Rows put back between two reports of progress.
constexpr qint64 kAvanco = 2000;

// A TValor is written as its tag followed by its scaled integer; anything else is written as the
// tag followed by the QVariant's own stream form.
void Escreve(QDataStream& s, const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<TValor>())
        s << quint8(kValor) << qint64(v.value<TValor>().escalado());
    else
        s << quint8(kVariante) << v;
}

QVariant Le(QDataStream& s) {
    quint8 tipo = kVariante;
    s >> tipo;
    if (tipo == kValor) {
        qint64 escalado = 0;
        s >> escalado;
        // Rebuilt at TValor::kCasas decimal places, so every amount read back has that scale.
        return QVariant::fromValue(TValor::deEscalado(escalado, TValor::kCasas));
    }
    QVariant v;
    s >> v;
    return v;
}

} // namespace

TRegistrosAnteriores::TRegistrosAnteriores() = default;
TRegistrosAnteriores::~TRegistrosAnteriores() = default;
TRegistrosAnteriores::TRegistrosAnteriores(TRegistrosAnteriores&&) noexcept = default;
TRegistrosAnteriores& TRegistrosAnteriores::operator=(TRegistrosAnteriores&&) noexcept = default;

TRegistrosAnteriores TRegistrosAnteriores::Le(TConexao& conexao, const QString& tabela,
                                              const QString& condicao, const QVariantMap& parametros) {
    // vazio() tests tabela_, so a default-constructed object is empty, while one returned here is
    // not, even when it read zero rows.
    TRegistrosAnteriores r;
    r.tabela_ = tabela;
    r.condicao_ = condicao;
    r.parametros_ = parametros;
    r.arquivo_ =
        std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("zeltraXXXXXX")));
    // Throws, naming the table, the temporary folder and the file's own error text.
    const auto falha = [&] {
        throw TErroZeltra(
            QStringLiteral("Os registros anteriores de %1 não puderam ser preservados na "
                           "pasta temporária \"%2\": %3")
                .arg(tabela, QDir::toNativeSeparators(QDir::tempPath()), r.arquivo_->errorString()));
    };
    if (!r.arquivo_->open())
        falha();
    QDataStream s(r.arquivo_.get());
    // The table and the condition become part of the SQL text; only parametros are bound as
    // values.
    TConsulta q(conexao, "SELECT * FROM " + tabela + " WHERE " + condicao);
    q.setParams(parametros);
    q.abre();
    for (const TInfoCampo& campo : q.campos())
        r.colunas_ << campo.nome;
    for (; !q.eof(); q.proximo()) {
        for (const QVariant& v : q.linha())
            Escreve(s, v);
        ++r.linhas_;
    }
    // The stream status and the flush are checked once, after all rows, so a write that failed
    // midway is reported here.
    if (s.status() != QDataStream::Ok || !r.arquivo_->flush())
        falha();
    return r;
}

void TRegistrosAnteriores::Restaura(TConexao& conexao, const std::function<void(qint64 linhas)>& avanco) {
    // Only a snapshot that was never read is skipped. One that read zero rows still runs the
    // DELETE, leaving the condition with no rows.
    if (vazio())
        return;
    // Nothing is committed until the end, so an exception during the inserts reaches the commit
    // never and the DELETE is not kept on its own.
    TEscopoTransacao t(conexao);
    TConsulta apaga(conexao, "DELETE FROM " + tabela_ + " WHERE " + condicao_);
    apaga.setParams(parametros_);
    apaga.executa();
    if (linhas_ > 0) {
        const auto falha = [&](const QString& erro) {
            throw TErroZeltra(
                QStringLiteral("Os registros anteriores de %1 não puderam ser lidos de \"%2\": %3")
                    .arg(tabela_, QDir::toNativeSeparators(arquivo_->fileName()), erro));
        };
        // Writing left the file at its end, so it is rewound before reading.
        if (!arquivo_->seek(0))
            falha(arquivo_->errorString());
        QStringList valores;
        for (int i = 0; i < colunas_.size(); ++i)
            valores << QStringLiteral(":C%1").arg(i);
        TConsulta insere(conexao, "INSERT INTO " + tabela_ + " (" + colunas_.join(", ") + ") VALUES (" +
                                      valores.join(", ") + ")");
        QDataStream s(arquivo_.get());
        // Each row reads exactly colunas_.size() values, in the same order Le wrote them.
        for (qint64 n = 0; n < linhas_; ++n) {
            for (int i = 0; i < colunas_.size(); ++i)
                insere.setParam(QStringLiteral("C%1").arg(i), ::Le(s));
            // Checked after each row, so a truncated file stops before a partly read row is
            // inserted.
            if (s.status() != QDataStream::Ok)
                falha(QStringLiteral("leitura incompleta"));
            insere.executa();
            // Progress is reported in blocks of 2000 rows, with the remainder at the end; for
            // example, 4500 rows give 2000, 2000, then 500.
            if (avanco && (n + 1) % kAvanco == 0)
                avanco(kAvanco);
        }
        if (avanco && linhas_ % kAvanco != 0)
            avanco(linhas_ % kAvanco);
    }
    t.commit();
}
