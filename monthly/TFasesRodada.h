#pragma once
// The document phases of one monthly run: each checks whether its document may be written now and calls
// its generator; then the partial-closing detail check. The period's bookkeeping is left to the run's end.
#include "monthly/IFasesMensais.h"
#include "monthly/TRodadaMensal.h"
#include <QStringList>

class TdmMensais;

class TFasesRodada {
public:
    TFasesRodada(TdmMensais& dm, const TFasesMensais& fases, const TValoresRodada& valores)
        : dm_(dm), fases_(fases), v_(valores) {}

    void GerarFaseContaContabil();
    void GerarFaseContaCorrente();
    void GerarFaseConciliacao();
    void GerarFasePrevidencia();
    // Period 13: accounts at zero for the year whose current-account detail still has a balance.
    bool VerificaDetalhamentoEncerramento();

    // The staging tables of the current accounts, in the order the checks read them.
    static const QStringList& TabelasContaCorrente();
    // Those the database holds (a database without one has no rows in it).
    static QStringList TabelasExistentes(TdmMensais& dm);

private:
    void reabreCliente();
    // Lists the entities of the statement without a DESCRITOR row of the kind for the period.
    void verificaEntidades(const QString& sqlEntidades, const QVariantMap& parametros, const QString& tipo,
                           const QString& inicio);
    // Whether the log holds errors; then the kind is not generated, and when they came from an earlier
    // phase the log says so.
    bool logComErros(TDocumentoRodada tipo, bool errosAnteriores);

    TdmMensais& dm_;
    const TFasesMensais& fases_;
    const TValoresRodada& v_;
};
