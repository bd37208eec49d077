#pragma once
// The three 16 × 16 pictures of a record's sending status, drawn in the status cells of the selection grids
// and in the screen's legend.
#include <QPixmap>
#include <QString>

enum TImagemStatus { isDesmarcado = 0, isSelecionado = 1, isGerado = 2 };

QPixmap ImagemStatusSelecao(TImagemStatus imagem);
// The picture of a status value: empty or "N" unmarked, "X" selected, "S" generated; -1 for any other.
int ImagemDoStatus(const QString& status);
