/*
 * Builds a modal tree of application codes and, on confirmation, leaves the chosen code as the
 * current row of cdsLocVinculo. Each time it is shown, the dialog reruns a query over VINCODIGO
 * joined to the group names. It makes one top-level item per run of rows with the same group and
 * hangs each code under it, tagged with its record number. In PI, SP and MG the state's
 * verification object filters the groups and marks the ones it rejects. In MG, outside
 * Verifica_CamaraPocosMG, those groups are left out of the tree.
 */
#include "core/ui/TFrmPesquisaVinculo.h"
#include "core/TDM.h"
#include "core/ui/BotoesConfirmacao.h"
#include "rules/TVerificacoesCadastro.h"
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Group items never get this role, so confirma tells a code from a group by whether this data is
// valid.
constexpr int kPapelLinha = Qt::UserRole + 1;
}

TFrmPesquisaVinculo::TFrmPesquisaVinculo(TDM& dm, QWidget* pai)
    : QDialog(pai), cdsLocVinculo(&dm.Conexao, "cdsLocVinculo"), dm_(dm) {
    setObjectName("FrmPesquisaVinculo");
    setWindowTitle(QStringLiteral("Pesquisa de Códigos de Aplicação"));
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    arvore_ = new QTreeWidget(this);
    arvore_->setObjectName("ArvoreVinculos");
    arvore_->setHeaderHidden(true);
    layout->addWidget(arvore_);
    layout->addWidget(BotoesConfirmacao(this, QStringLiteral("OK"), [this] { confirma(); }));
    connect(arvore_, &QTreeWidget::itemDoubleClicked, this, &TFrmPesquisaVinculo::confirma);
}

void TFrmPesquisaVinculo::showEvent(QShowEvent* e) {
    // Rebuilt on every show, so a dialog shown again reads FILTRO_RECEITA and the table as they
    // are at that moment.
    carrega();
    QDialog::showEvent(e);
}

void TFrmPesquisaVinculo::carrega() {
    arvore_->clear();
    const QString estado = dm_.Estado().toUpper();
    TVerificacoesCadastro* verifica = nullptr;
    // In any other state there is no verification object, so there is no filter and every group
    // counts as valid.
    if (estado == QLatin1String("PI") || estado == QLatin1String("SP") || estado == QLatin1String("MG"))
        verifica = dm_.GetclVerificacoesCadastro();
    QString filtro;
    if (verifica)
        filtro = verifica->MontaFiltroVinculoReceitaFonte("VINCODIGO.VINGRUPO", FILTRO_RECEITA, "VINGRUPO",
                                                          &filtrosVinculoReceitaFonte);
    // Only active codes, where the register keeps that mark.
    TConsulta ativo(dm_.Conexao, "SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'VINCODIGO' "
                                 "AND RDB$FIELD_NAME = 'ATIVO'");
    // The probe returns a row only when VINCODIGO has an ATIVO column; at eof the active-only
    // condition is left out.
    ativo.abre();
    const QString condicaoAtivo =
        ativo.eof() ? QString() : QStringLiteral("COALESCE(VINCODIGO.ATIVO, 'S') <> 'N' ");
    ativo.fecha();
    cdsLocVinculo.close();
    // "WHERE 1 = 1" lets the active condition always start with AND. The ORDER BY keeps each
    // group's codes adjacent, which the loop below needs so that each group gets a single parent.
    cdsLocVinculo.setCommandText(
        "SELECT VINCODIGO.VINGRUPO, VINGRUPO.VINGRUPONOME, VINCODIGO.VINCODIGO, VINCODIGO.VINCODIGONOME "
        "FROM VINCODIGO LEFT JOIN VINGRUPO ON VINGRUPO.VINGRUPO = VINCODIGO.VINGRUPO WHERE 1 = 1 " +
        (condicaoAtivo.isEmpty() ? QString() : "AND " + condicaoAtivo) + filtro +
        " ORDER BY VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO");
    cdsLocVinculo.open();

    const bool esconde = estado == QLatin1String("MG") && verifica && !verifica->Verifica_CamaraPocosMG();
    QTreeWidgetItem* pai = nullptr;
    QString grupoAtual;
    bool grupoValido = true;
    bool primeiro = true;
    for (cdsLocVinculo.first(); !cdsLocVinculo.eof(); cdsLocVinculo.next()) {
        const QString grupo = cdsLocVinculo.asString("VINGRUPO").trimmed();
        // primeiro forces a parent for the first row even when its trimmed group is empty and so
        // equal to the initial grupoAtual.
        if (primeiro || grupo != grupoAtual) {
            primeiro = false;
            grupoAtual = grupo;
            grupoValido =
                verifica ? verifica->VERIFICA_GRUPO_VINCULO(cdsLocVinculo.asString("VINGRUPO")) : true;
            // Cleared first so that, when the group is hidden, the check below skips every code of
            // it until the next group starts.
            pai = nullptr;
            if (!grupoValido && esconde)
                continue;
            pai = new QTreeWidgetItem(arvore_,
                                      {grupo + "   " + cdsLocVinculo.asString("VINGRUPONOME").trimmed()});
        }
        if (!pai)
            continue;
        QString texto = grupo + " " + cdsLocVinculo.asString("VINCODIGO").trimmed() + "   " +
                        cdsLocVinculo.asString("VINCODIGONOME").trimmed();
        if (!grupoValido)
            texto += QStringLiteral(" (Inválido p/ ZELTRA)");
        auto* item = new QTreeWidgetItem(pai, {texto});
        // The dataset's record number for this row, which confirma restores with setRecNo.
        item->setData(0, kPapelLinha, cdsLocVinculo.recNo());
    }
    arvore_->expandAll();
}

void TFrmPesquisaVinculo::confirma() {
    QTreeWidgetItem* item = arvore_->currentItem();
    // With nothing selected, or with a group item selected, the dialog stays open.
    if (!item || !item->data(0, kPapelLinha).isValid())
        return;
    cdsLocVinculo.setRecNo(item->data(0, kPapelLinha).toInt());
    accept();
}
