#pragma once
// Display texts of the funding-source filter categories.
#include <QString>

// Empty for any number without a category (16 and above, negatives).
QString DescricaoFiltroFonteRecurso(int categoria);
