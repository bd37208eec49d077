/*
 * Turns a filter category number into its label by plain index into a fixed table of sixteen
 * texts.
 */
#include "components/DescricaoFiltroFonteRecurso.h"
#include <array>

QString DescricaoFiltroFonteRecurso(int categoria) {
    static const std::array<const char*, 16> kTextos = {
        "Ensino Infantil - Creche (R.Próprios-25%)",
        "Ensino Infantil - Pré-Escola (R.Próprios-25%)",
        "Ensino Fundamental (R.Próprios-25%)",
        "Ensino Vinculado (100%)",
        "Fundeb Prof. Educação Básica - Infantil - Creche",
        "Fundeb Prof. Educação Básica - Infantil - Pré-Escola",
        "Fundeb Prof .Educação Básica - Fundamental",
        "Fundeb Outros - Infantil - Creche",
        "Fundeb Outros - Infantil - Pré-Escola",
        "Fundeb Outros - Fundamental",
        "COVID-19",
        "Saúde (R.Próprios-15%)",
        "Saúde Vínculado(100%)",
        "Recurso não Vinculado",
        "Transf.União Emenda Parlam. individual",
        "Transf.União Emenda Parlam. bancada",
    };
    // Out-of-range numbers give an empty QString: 10 gives "COVID-19", while 16 and -1 give empty.
    if (categoria < 0 || categoria >= int(kTextos.size()))
        return {};
    // The literals contain accented letters, so they are decoded as UTF-8.
    return QString::fromUtf8(kTextos[categoria]);
}
