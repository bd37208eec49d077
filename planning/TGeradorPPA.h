#pragma once
// The multi-year plan documents, initial and updated, built over the planning run's frame.
#include <QString>

class TDM;
class TdmInicial;
class TRodadaPlanejamento;

class TGeradorPPA {
public:
    explicit TGeradorPPA(TRodadaPlanejamento& rodada);
    bool Inicial();
    // At the end of the period of MES.
    bool Atualizado(const QString& MES);

private:
    // Programmes, indicators, actions and revenue estimates of both documents.
    template <class C> void programas(C* conteudo, const QString& MES);

    TRodadaPlanejamento& r_;
    TDM& dm_;
    TdmInicial& ini_;
};
