/*
 * Builds the sort-index names for a dataset's fields and applies one by name: the suffix chooses
 * the direction, and the rest must name a field of the dataset.
 */
#include "core/CriaIndicesCampos.h"
#include "core/TClientDataSet.h"

QStringList CriaIndicesCampos(const TClientDataSet& Cds) {
    QStringList r;
    for (const auto& c : Cds.campos())
        r << c.nome + QStringLiteral("_ASC") << c.nome + QStringLiteral("_DESC");
    return r;
}

bool AplicaIndiceCampo(TClientDataSet& Cds, const QString& nomeIndice) {
    const bool desc = nomeIndice.endsWith(QLatin1String("_DESC"));
    if (!desc && !nomeIndice.endsWith(QLatin1String("_ASC")))
        return false;
    // The suffix is stripped: "VALOR_DESC" loses five characters and leaves the field "VALOR".
    const QString campo = nomeIndice.left(nomeIndice.size() - (desc ? 5 : 4));
    if (!Cds.temCampo(campo))
        return false;
    Cds.setIndexFieldNames(campo);
    if (desc)
        Cds.setIndiceDescendente(campo);
    if (Cds.active())
        Cds.first();
    return true;
}
