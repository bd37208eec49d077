/*
 * A contract lookup with filter editors above the base's grid. Procurar rebuilds cdsContratos from
 * PesquisaContratos using the values gathered by filtros, then shows how many rows were found.
 * procurarPadrao decides which button Enter presses: Procurar while the filters are being filled
 * in, and Ok once a search has found rows. The event filter on the editors switches back to
 * Procurar whenever one of them gains focus.
 */
#include "entities/ui/TfrmPesqContratos.h"
#include "components/ui/TEvDateEdit.h"
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmPesqContratos::TfrmPesqContratos(TConexao& conexao, QWidget* pai)
    : TFrmLocalizaCadastro(conexao, "cdsContratos", QStringLiteral("Localizar Contratos"), pai, false),
      cdsContratos(ds_) {
    setObjectName("frmPesqContratos");
    auto* g = new QGridLayout;
    edNumero = new QLineEdit(this);
    edNumero->setObjectName("edNumero");
    // The mask takes four digits, a slash and two digits, as in NNNN/NN.
    edNumero->setInputMask(QStringLiteral("0000/00"));
    edAssinatura = new TEvDateEdit(this);
    edAssinatura->setObjectName("edAssinatura");
    edPublicacao = new TEvDateEdit(this);
    edPublicacao->setObjectName("edPublicacao");
    edObjeto = new QLineEdit(this);
    edObjeto->setObjectName("edObjeto");
    g->addWidget(new QLabel(QStringLiteral("Nº Contrato"), this), 0, 0);
    g->addWidget(edNumero, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Dt. Assinatura"), this), 0, 1);
    g->addWidget(edAssinatura, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Dt. Publicação"), this), 0, 2);
    g->addWidget(edPublicacao, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Objeto"), this), 0, 3);
    g->addWidget(edObjeto, 1, 3);
    btnProcurar = new QPushButton(QStringLiteral("&Procurar"), this);
    btnProcurar->setObjectName("btnProcurar");
    g->addWidget(btnProcurar, 1, 4);
    g->setColumnStretch(3, 1);
    // corpo, btnOk, btnCancela and grade belong to TFrmLocalizaCadastro; the filter row and the
    // count label go into its body.
    corpo->addLayout(g);
    lblRegistros = new QLabel(QStringLiteral("Registros Encontratos: 0"), this);
    lblRegistros->setObjectName("lblRegistros");
    corpo->addWidget(lblRegistros);
    btnOk->setText(QStringLiteral("&Ok"));
    btnCancela->setText(QStringLiteral("&Cancelar"));
    defineColunas({{"CODIGO", QStringLiteral("Nº Contrato")},
                   {"DTASSI", QStringLiteral("Dt. Assinatura")},
                   {"DTPUBL", QStringLiteral("Dt. Publicação")},
                   {"OBJETO", QStringLiteral("Objeto")},
                   {"VALCON", QStringLiteral("Valor"), true}});
    // Enter searches until a search finds rows.
    procurarPadrao(true);
    // The date editors are watched through their inner edit widgets.
    for (QWidget* w :
         std::initializer_list<QWidget*>{edNumero, edAssinatura->edit(), edPublicacao->edit(), edObjeto})
        w->installEventFilter(this);
    connect(btnProcurar, &QPushButton::clicked, this, &TfrmPesqContratos::btnProcurarClick);
}

TFiltrosContrato TfrmPesqContratos::filtros() const {
    TFiltrosContrato f;
    f.numero = edNumero->text();
    f.assinatura = edAssinatura->Date();
    f.publicacao = edPublicacao->Date();
    f.objeto = edObjeto->text();
    return f;
}

void TfrmPesqContratos::btnProcurarClick() {
    // PesquisaContratos returns the SQL and its parameter values together, so both are replaced
    // before the dataset reopens.
    const TPesquisaSql p = PesquisaContratos(filtros());
    cdsContratos.close();
    cdsContratos.setCommandText(p.sql);
    cdsContratos.setParams(p.valores);
    cdsContratos.open();
    atualiza();
    lblRegistros->setText(QStringLiteral("Registros Encontrados: %1").arg(cdsContratos.recordCount()));
    // When no rows are found, Procurar stays the default button and focus stays in the filters.
    if (!cdsContratos.isEmpty()) {
        procurarPadrao(false);
        grade->setFocus();
    }
}

void TfrmPesqContratos::procurarPadrao(bool procurar) {
    btnProcurar->setDefault(procurar);
    btnProcurar->setAutoDefault(procurar);
    btnOk->setDefault(!procurar);
    btnOk->setAutoDefault(!procurar);
}

bool TfrmPesqContratos::eventFilter(QObject* o, QEvent* e) {
    // back in the filters, Enter searches again
    if (e->type() == QEvent::FocusIn && o != grade)
        procurarPadrao(true);
    return TFrmLocalizaCadastro::eventFilter(o, e);
}
