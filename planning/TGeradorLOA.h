#pragma once
// The annual budget documents, initial and updated, built over the planning run's frame.
#include <QString>

class TDM;
class TdmInicial;
class TRodadaPlanejamento;

class TGeradorLOA {
public:
    explicit TGeradorLOA(TRodadaPlanejamento& rodada);
    bool Inicial();
    // At the end of the period of MES.
    bool Atualizada(const QString& MES);

private:
    TRodadaPlanejamento& r_;
    TDM& dm_;
    TdmInicial& ini_;
};
