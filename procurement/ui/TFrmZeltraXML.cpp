/*
 * Shows the stored copies of one record's files: the grid lists the runs and the read-only pane
 * shows the file of the current run. The caller sets TPARQ and the three keys; each time the
 * dialog is shown, Carrega asks SqlArquivosXML for the kind's query, binds the keys, opens CdsVer
 * and ties the grid's current row to MostraAtual, which decodes the ARQUIVO field into the pane.
 */
#include "procurement/ui/TFrmZeltraXML.h"
#include "components/ui/TDBGrid.h"
#include "core/Codificacao.h"
#include "core/TConexao.h"
#include "procurement/TTiposSelecao.h"
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TFrmZeltraXML::TFrmZeltraXML(TConexao& conexao, QWidget* pai)
    : QDialog(pai), CdsVer(&conexao, QStringLiteral("CdsVer")) {
    setObjectName(QStringLiteral("FrmZeltraXML"));
    setWindowTitle(QStringLiteral("Visualizar XML Fase 4"));
    resize(846, 492);
    auto* raiz = new QVBoxLayout(this);
    auto* meio = new QHBoxLayout;
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->setFixedWidth(328);
    // the stored files by date, time and user, titled with the field names
    Grid->declara({{{"DATA", "DATA", 70}, {"HORA", "HORA", 60}, {"USUARIO", "USUARIO", 145}}});
    Texto = new QTextEdit(this);
    Texto->setObjectName(QStringLiteral("DBRichEdit1"));
    Texto->setReadOnly(true);
    Texto->setLineWrapMode(QTextEdit::NoWrap);
    meio->addWidget(Grid);
    meio->addWidget(Texto, 1);
    raiz->addLayout(meio, 1);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    auto* baixo = new QHBoxLayout;
    baixo->addStretch(1);
    baixo->addWidget(fechar);
    raiz->addLayout(baixo);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmZeltraXML::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Loading on every show means keys set before show or exec are always the ones read.
    Carrega();
}

void TFrmZeltraXML::Carrega() {
    // A missing key matches no stored row.
    for (QString* chave : {&CHAVE1, &CHAVE2, &CHAVE3})
        if (chave->trimmed().isEmpty())
            *chave = QStringLiteral("-1");
    // Closing drops an earlier load's rows, and clearing the text keeps it from showing while
    // nothing is loaded.
    CdsVer.close();
    Texto->clear();
    const QString sql = SqlArquivosXML(TPARQ);
    // An empty query leaves CdsVer closed and detaches the grid, so the list and the text both
    // stay empty.
    if (sql.isEmpty()) {
        Grid->setDataSource(nullptr);
        return;
    }
    CdsVer.setCommandText(sql);
    // The amendment's date key is stored with points.
    QString chave2 = CHAVE2;
    // Only the copy bound as a parameter changes, so CHAVE2 keeps its slashes and a later Carrega
    // converts it again.
    if (TPARQ == QLatin1String("ADITIVO"))
        chave2.replace(QLatin1Char('/'), QLatin1Char('.'));
    CdsVer.setParams({{QStringLiteral("CHAVE1"), CHAVE1},
                      {QStringLiteral("CHAVE2"), chave2},
                      {QStringLiteral("CHAVE3"), CHAVE3}});
    CdsVer.open();
    Grid->setDataSource(&CdsVer);
    // The text follows the current row, whether the mouse or the keyboard moved it.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                // recordCount bounds the row, and setRecNo is 1-based: grid row 0 selects record
                // 1.
                if (CdsVer.active() && i.isValid() && i.row() < CdsVer.recordCount()) {
                    CdsVer.setRecNo(i.row() + 1);
                    MostraAtual();
                }
            });
    Grid->atualiza();
    // The first run is shown at once, without waiting for a change of the current row.
    CdsVer.first();
    MostraAtual();
}

void TFrmZeltraXML::MostraAtual() {
    if (!CdsVer.active() || CdsVer.isEmpty()) {
        Texto->clear();
        return;
    }
    const QVariant v = CdsVer.fieldByName(QStringLiteral("ARQUIVO"));
    // Byte fields are decoded as Windows-1252; any other type is shown through toString.
    Texto->setPlainText(v.typeId() == QMetaType::QByteArray ? Codificacao::deCp1252(v.toByteArray())
                                                            : v.toString());
}
