#pragma once
// The saved column layout of a grid ("<form><grid>.grd" in the settings folder) and the listing
// layout that prints a grid's visible columns.
#include "components/TLayoutRelatorio.h"
#include <QString>
#include <vector>

struct TColunaGrade {
    QString campo;
    QString titulo;
    int largura = 64; // pixels on screen
    bool visivel = true;
    bool operator==(const TColunaGrade&) const = default;
};

class TLayoutGrade {
public:
    std::vector<TColunaGrade> colunas; // in display order

    // "<form><grid>.grd" in the settings folder (that of QORN.INI).
    static QString ArquivoGrade(const QString& formulario, const QString& grade);
    // Throws TErroLayout for an unreadable file.
    static TLayoutGrade carrega(const QString& arquivo);
    void salva(const QString& arquivo) const;
    bool operator==(const TLayoutGrade&) const = default;
};

inline constexpr int kMaximoCamposListagem = 250;
// A listing: a header of the title over the column titles (one per field, the last items), a detail of
// the fields and a footer with the page number. Widths follow the screen's, scaled to fit the page.
TLayoutRelatorio MontaLayoutListagem(const std::vector<TColunaGrade>& colunas, int tamanhoFonte,
                                     const QString& titulo);
