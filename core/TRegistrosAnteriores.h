#pragma once
// The rows of a table under a condition as they stood, keys included, to be put back in their place.
// They wait on disk, not in memory: a month's current-account staging may hold hundreds of thousands.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class QTemporaryFile;
class TConexao;

class TRegistrosAnteriores {
public:
    TRegistrosAnteriores();
    ~TRegistrosAnteriores();
    TRegistrosAnteriores(TRegistrosAnteriores&&) noexcept;
    TRegistrosAnteriores& operator=(TRegistrosAnteriores&&) noexcept;

    // Reads them now; `parametros` binds the condition's values. Throws TErroBanco, or TErroArquivo
    // when they cannot be kept.
    static TRegistrosAnteriores Le(TConexao& conexao, const QString& tabela, const QString& condicao,
                                   const QVariantMap& parametros);
    bool vazio() const { return tabela_.isEmpty(); }
    qint64 quantidade() const { return linhas_; }
    // The condition's rows go and the kept ones come back, in one transaction (the caller's when one
    // is open). `avanco` hears of the rows put back, a few thousand at a time.
    void Restaura(TConexao& conexao, const std::function<void(qint64 linhas)>& avanco = {});

private:
    QString tabela_, condicao_;
    QVariantMap parametros_;
    QStringList colunas_;
    qint64 linhas_ = 0;
    std::unique_ptr<QTemporaryFile> arquivo_;
};
