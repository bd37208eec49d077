#pragma once
// The register of the investment funds sent in the month (inclusions first, then alterations), with
// their parties; with the consolidated client, the funds of every entity of the run's court code.
#include "bindings/TXMLTiposComuns.h"
#include "pension/TDocumentoPrevidencia.h"

class TFundoInvestCad : public TDocumentoPrevidencia {
public:
    explicit TFundoInvestCad(TdmMensais& dm)
        : TDocumentoPrevidencia(dm, TGeradorPrevidencia::FundoInvestCad) {}

    // Codes 315 to 318 are the foreign-investment classes, the only ones with a currency.
    static bool TemMoeda(int rendaFixa) { return rendaFixa >= 315 && rendaFixa <= 318; }

protected:
    void gera() override;

private:
    template <class Item> void comuns(Item* item, bool inclusao);
    template <class Item> void partes(Item* item);
    template <class Item> void observacao(Item* item);
    // A party's or the fund's tax number: kind and digits, checked by the frame.
    void numero(TXMLDocumentoGenerico* d, const QString& tipo, const QString& numero, const QString& campo);
    QString codigo_; // COD_TCE of the fund being written, for the error lines
};
