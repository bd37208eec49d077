#pragma once
// What the layout manager does over the store for one form and report: create, alter, delete, copy,
// rename, choose the default, return to the design-time layout, save to and load from files.
// Errors reach the user as messages; the operations return false then.
#include "components/TdmRelatorios.h"
#include <QString>

class TGerenciadorLayouts {
public:
    TGerenciadorLayouts(TdmRelatorios& store, const QString& formulario, TRelatorio& relatorio,
                        const TLayoutRelatorio& original);

    QString formulario() const { return formulario_; }
    QString nomeRelatorio() const;
    std::vector<TLayoutArmazenado> layouts() const;

    // A new layout from the design-time one, edited in the designer; false when cancelled or refused.
    bool novo(const QString& nome);
    bool altera(qint64 pk);
    bool exclui(qint64 pk);
    bool copia(qint64 pk, const QString& novoNome);
    bool renomeia(qint64 pk, const QString& novoNome);
    bool definePadrao(qint64 pk, bool padrao);
    // The report goes back to its design-time layout.
    void restauraOriginal();
    // The stored layout into the report (what the preview shows next).
    bool usa(qint64 pk);
    bool salvaArquivo(qint64 pk, const QString& arquivo);
    // A *.RTM or *.EMP file stored under nome.
    bool carregaArquivo(const QString& arquivo, const QString& nome);

private:
    bool nomeValido(const QString& nome) const;
    TdmRelatorios& store_;
    QString formulario_;
    TRelatorio& relatorio_;
    TLayoutRelatorio original_;
};
