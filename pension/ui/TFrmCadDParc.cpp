/*
 * Installment-agreement register screen. It declares its fields and grid columns, adds a button
 * that imports the previous year's entries, and focuses the period field after insert or edit.
 */
#include "pension/ui/TFrmCadDParc.h"
#include "components/ui/TDBGrid.h"
#include "pension/ui/GradeFundos.h"
#include <QPushButton>

namespace {
// Builds 12 sending periods, years 2023 down to 2020, with three four-month periods each. The text
// names the period and the stored value is its last month: period 2 of 2022 shows "2º QUADRIM.
// 2022" and stores "08/2022".
std::vector<TCampoTela> Declaracao() {
    QStringList itens, valores;
    for (int ano : {2023, 2022, 2021, 2020})
        for (int q = 1; q <= 3; ++q) {
            itens << QStringLiteral("%1º QUADRIM. %2").arg(q).arg(ano);
            valores << QStringLiteral("%1/%2").arg(q * 4, 2, 10, QLatin1Char('0')).arg(ano);
        }
    // Every field has a help key, so each row gets a help button when the base screen gives a help
    // handler; two dates carry a longer name for messages.
    return {
        {"EdMesRef", "Período de Envio", "MESENVIO", TTipoCampoTela::Lista, itens, valores, "CADDPARC_MES"},
        {"EdNumParc", "Nº do Parcelamento", "CODZELTRA", TTipoCampoTela::Inteiro, {}, {}, "CADDPARC_NUMPARC"},
        {"EdDtParc",
         "Dt.Parcelamento",
         "DTPARC",
         TTipoCampoTela::Data,
         {},
         {},
         "CADDPARC_DATAPARC",
         "Data do Parcelamento"},
        {"EdVlrNovoParcelamento",
         "Vlr.Total do Novo Parcelamento",
         "VLRPARC",
         TTipoCampoTela::Valor,
         {},
         {},
         "CADDPARC_VLRNOVOPARC"},
        {"EdDtVenc",
         "Dt.Venc.  1ª Parcela",
         "DTPARCVENC",
         TTipoCampoTela::Data,
         {},
         {},
         "CADDPARC_DATAVENC",
         "Data de Vencimento da 1ª Parcela"},
        {"EdQtdParc", "Qtd. Parcelas", "QTDPARC", TTipoCampoTela::Inteiro, {}, {}, "CADDPARC_QTD"},
        {"EdObs",
         "Observações para o Zeltra (500 Caracteres)",
         "OBS",
         TTipoCampoTela::Memo,
         {},
         {},
         "CADDPARC_OBS"},
    };
}
} // namespace

TFrmCadDParc::TFrmCadDParc(TDM& dm, QWidget* pai)
    : TFrmDemonstrativoPrev(dm, TDemonstrativo::CADDPARC,
                            QStringLiteral("   Cadastro de Parcelamentos com o RPPS"), Declaracao(), pai) {
    setObjectName(QStringLiteral("FrmCadDParc"));
    // Widths grow to fit titles: "Data Venc. 1ª Parc." has 19 characters, so it gets 8*19+12 = 164
    // instead of 120, while "Mês de Envio" keeps its 180.
    DBGrid1->declara(
        {{ColunaPrev("CODZELTRA", "N.º Parcelamento", 110), ColunaPrev("EMPRESA", "UG", 50),
          ColunaPrev("DTPARC", "Data Parcelamento", 110),
          ColunaPrev("DTPARCVENC", "Data Venc. 1ª Parc.", 120), ColunaPrev("QTDPARC", "Quant. Parc.", 80),
          ColunaPrev("REFERENCIA", "Mês de Envio", 180)}});
    btnImporta =
        AdicionaBotao(QStringLiteral("btnImporta"), QStringLiteral("Impor&tar do Exercício Anterior"));
    // The import fills in a message and its type, which are shown. The grid is then reloaded and
    // the current record shown again, so imported rows appear at once.
    connect(btnImporta, &QPushButton::clicked, this, [this] {
        QString m;
        TMsgDlgType t;
        ADMPrevidencia->CADDPARC_ImportaAnoAnt(m, t);
        Informa(m, t);
        DBGrid1->atualiza();
        mostraAtual();
    });
}

// Both insert and edit start at the sending period, the first declared field.
void TFrmCadDParc::AposInserir() {
    Campos->foca(QStringLiteral("MESENVIO"));
}

void TFrmCadDParc::AposAlterar() {
    Campos->foca(QStringLiteral("MESENVIO"));
}
