#pragma once
// The budget-guidelines documents, initial and updated, built over the planning run's frame.
#include <QString>

class TDM;
class TdmInicial;
class TRodadaPlanejamento;

class TGeradorLDO {
public:
    explicit TGeradorLDO(TRodadaPlanejamento& rodada);
    bool Inicial();
    // The four-month period ending in MES; a guidelines law without number ends the whole run.
    bool Atualizada(const QString& MES);

private:
    template <class C> void metasEProgramas(C* conteudo, bool atualizada);

    TRodadaPlanejamento& r_;
    TDM& dm_;
    TdmInicial& ini_;
};
