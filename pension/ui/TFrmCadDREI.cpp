/*
 * Builds the quarterly return statement screen: a field list, grid columns for the saved rows and
 * the focus rules for inserting and changing, all handed to TFrmDemonstrativoPrev, which drives
 * the editing.
 */
#include "pension/ui/TFrmCadDREI.h"
#include "components/ui/TDBGrid.h"
#include "pension/ui/GradeFundos.h"
#include <QWidget>

namespace {
// Each entry gives the control, label, column and kind, then for a list the shown texts and stored
// values paired by position, then a help key and an optional name for messages. For example, "1º
// TRIMESTRE" is stored as "03".
std::vector<TCampoTela> Declaracao() {
    return {
        {"EdMesRef",
         "Período de Referência",
         "MESREF",
         TTipoCampoTela::Lista,
         {QStringLiteral("1º TRIMESTRE"), QStringLiteral("2º TRIMESTRE"), QStringLiteral("3º TRIMESTRE"),
          QStringLiteral("4º TRIMESTRE")},
         {QStringLiteral("03"), QStringLiteral("06"), QStringLiteral("09"), QStringLiteral("12")},
         "DREI_REF"},
        {"EDRent_Acum", "Rentabilidade Acumulada", "RENTACUM", TTipoCampoTela::Valor, {}, {}, "DREI_RENT"},
        {"EdDataAvalia",
         "Dt.Aval. Atuarial",
         "DTAVALIACAO",
         TTipoCampoTela::Data,
         {},
         {},
         "DREI_DATA",
         "Data de Avaliação Atuarial"},
        {"EdMeta", "Meta de Rentabilidade", "RENTMETA", TTipoCampoTela::Valor, {}, {}, "DREI_RENTMETA"},
        {"EdInfla", "Inflação Acumulada", "INFLACUM", TTipoCampoTela::Valor, {}, {}, "DREI_INFLA"},
        {"EdObs",
         "Observações para o Zeltra (500 Caracteres)",
         "OBS",
         TTipoCampoTela::Memo,
         {},
         {},
         "MOVDPARC_OBS"},
    };
}
} // namespace

TFrmCadDREI::TFrmCadDREI(TDM& dm, QWidget* pai)
    : TFrmDemonstrativoPrev(
          dm, TDemonstrativo::DREI,
          QStringLiteral("   DREI – Demonstrativo da Rentabilidade e Evolução da Carteira de "
                         "Investimentos – RPPS (municipais)"),
          Declaracao(), pai) {
    setObjectName(QStringLiteral("FrmCadDREI"));
    DBGrid1->declara(
        {{ColunaPrev("REFERENCIA", "Período", 110), ValorPrev("RENTACUM", "Rentabilidade Acumulada", 140),
          ColunaPrev("DTAVALIACAO", "Dt.Avaliação Atuarial", 130),
          ValorPrev("RENTMETA", "Meta Rentabilidade", 120),
          ValorPrev("INFLACUM", "Inflação Acumulada", 120)}});
}

void TFrmCadDREI::AposInserir() {
    Campos->foca(QStringLiteral("MESREF"));
}

// The period of a saved row is locked, so changing starts at the accumulated return.
void TFrmCadDREI::AposAlterar() {
    Campos->controle(QStringLiteral("MESREF"))->setEnabled(false);
    Campos->foca(QStringLiteral("RENTACUM"));
}
