#pragma once
// The planning registers documents (initial, four-month update, re-send) and the separate register
// of the programmes' ODS links, built over the planning run's frame.
#include <QString>

class TDM;
class TdmInicial;
class TRodadaPlanejamento;

class TGeradorCadastroPlanejamento {
public:
    explicit TGeradorCadastroPlanejamento(TRodadaPlanejamento& rodada);
    // TIPO "I" initial, "A" update of the period ending in MES, "R" re-send.
    bool Cadastro(const QString& TIPO, const QString& MES, const QString& EXERC);
    bool CadastroODS();

private:
    QString cicloDoPlano();

    TRodadaPlanejamento& r_;
    TDM& dm_;
    TdmInicial& ini_;
};
