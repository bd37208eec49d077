/*
 * Edits a private copy of a report layout in a dialog: a tree lists the bands with their items,
 * and the form beside it shows the selected one. The selection lives in banda_ and item_ (item -1
 * means the band itself), and each tree node carries those two indices in its data. Before the
 * selection or the structure changes, gravaSelecao copies the form into the copy, then
 * recarregaArvore rebuilds the tree and mostraSelecao refills the form; skipping the save would
 * drop the edits. Landscape is read only on Confirmar.
 */
#include "components/ui/TFrmDesenhoLayout.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QDoubleSpinBox* milimetros(QWidget* pai, const QString& nome, double maximo) {
    auto* s = new QDoubleSpinBox(pai);
    s->setObjectName(nome);
    s->setRange(0, maximo);
    s->setDecimals(1);
    s->setSuffix(" mm");
    return s;
}
} // namespace

TFrmDesenhoLayout::TFrmDesenhoLayout(const TLayoutRelatorio& layout, const QStringList& campos, QWidget* pai)
    : QDialog(pai), layout_(layout) {
    setObjectName("FrmDesenhoLayout");
    setWindowTitle("Desenho do Layout");
    arvore_ = new QTreeWidget(this);
    arvore_->setObjectName("arvore");
    arvore_->setHeaderLabel("Bandas e itens");
    altura_ = milimetros(this, "altura", 300);
    tipo_ = new QComboBox(this);
    tipo_->setObjectName("tipo");
    // The entries follow TTipoItem's order: the index is cast to and from that enum when showing,
    // saving and labelling items.
    tipo_->addItems({"Texto", "Campo", "Data e hora", "Página"});
    texto_ = new QLineEdit(this);
    texto_->setObjectName("texto");
    campo_ = new QComboBox(this);
    campo_->setObjectName("campo");
    // Editable, so a field not in campos can still be named.
    campo_->setEditable(true);
    campo_->addItems(campos);
    esquerda_ = milimetros(this, "esquerda", 1000);
    largura_ = milimetros(this, "largura", 1000);
    alinhamento_ = new QComboBox(this);
    alinhamento_->setObjectName("alinhamento");
    // The entry index is cast to and from TAlinhamento.
    alinhamento_->addItems({"Esquerda", "Direita", "Centro"});
    fonte_ = new QFontComboBox(this);
    fonte_->setObjectName("fonte");
    tamanho_ = new QDoubleSpinBox(this);
    tamanho_->setObjectName("tamanho");
    tamanho_->setRange(1, 200);
    negrito_ = new QCheckBox("Negrito", this);
    negrito_->setObjectName("negrito");
    italico_ = new QCheckBox("Itálico", this);
    italico_->setObjectName("italico");
    paisagem_ = new QCheckBox("Paisagem", this);
    paisagem_->setObjectName("paisagem");
    paisagem_->setChecked(layout_.paisagem);

    auto* form = new QFormLayout;
    form->addRow("Altura da banda", altura_);
    form->addRow("Tipo", tipo_);
    form->addRow("Texto", texto_);
    form->addRow("Campo", campo_);
    form->addRow("Esquerda", esquerda_);
    form->addRow("Largura", largura_);
    form->addRow("Alinhamento", alinhamento_);
    form->addRow("Fonte", fonte_);
    form->addRow("Tamanho", tamanho_);
    form->addRow(negrito_, italico_);
    form->addRow(paisagem_);

    auto* bandas = new QMenu(this);
    // One menu entry for each of the four TTipoBanda values 0..3.
    for (int t = 0; t < 4; ++t)
        bandas->addAction(NomeBanda(TTipoBanda(t)), this, [this, t] { novaBanda(TTipoBanda(t)); });
    auto* btnBanda = new QPushButton("Nova &Banda", this);
    btnBanda->setObjectName("BtnNovaBanda");
    btnBanda->setMenu(bandas);
    auto* btnItem = new QPushButton("Novo &Item", this);
    btnItem->setObjectName("BtnNovoItem");
    auto* btnExcluir = new QPushButton("&Excluir", this);
    btnExcluir->setObjectName("BtnExcluir");
    connect(btnItem, &QPushButton::clicked, this, &TFrmDesenhoLayout::novoItem);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmDesenhoLayout::excluiSelecionado);
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok->button(QDialogButtonBox::Ok)->setText("&Confirmar");
    ok->button(QDialogButtonBox::Cancel)->setText("Cancela&r");
    // The open form is saved first, so edits made without changing the selection are kept.
    connect(ok, &QDialogButtonBox::accepted, this, [this] {
        gravaSelecao();
        layout_.paisagem = paisagem_->isChecked();
        accept();
    });
    connect(ok, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* acima = new QHBoxLayout;
    acima->addWidget(arvore_, 1);
    acima->addLayout(form, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnBanda);
    botoes->addWidget(btnItem);
    botoes->addWidget(btnExcluir);
    botoes->addStretch();
    botoes->addWidget(ok);
    auto* l = new QVBoxLayout(this);
    l->addLayout(acima);
    l->addLayout(botoes);

    connect(arvore_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* atual) {
        // While recarregaArvore runs, clearing and reselecting fire this signal; handling it then
        // would set banda_ and item_ from a null or partial node and lose the selection being
        // restored.
        if (carregando_)
            return;
        gravaSelecao();
        // No current node gives -1, -1: nothing selected and every field disabled.
        banda_ = atual ? atual->data(0, Qt::UserRole).toInt() : -1;
        item_ = atual ? atual->data(0, Qt::UserRole + 1).toInt() : -1;
        mostraSelecao();
    });
    recarregaArvore();
    mostraSelecao();
    resize(760, 480);
}

void TFrmDesenhoLayout::recarregaArvore() {
    carregando_ = true;
    arvore_->clear();
    QTreeWidgetItem* selecionado = nullptr;
    for (int b = 0; b < int(layout_.bandas.size()); ++b) {
        const TBandaLayout& banda = layout_.bandas[size_t(b)];
        auto* nb = new QTreeWidgetItem(arvore_, {NomeBanda(banda.tipo)});
        nb->setData(0, Qt::UserRole, b);
        nb->setData(0, Qt::UserRole + 1, -1);
        // A band node is chosen only when the selection is the band itself.
        if (b == banda_ && item_ < 0)
            selecionado = nb;
        for (int i = 0; i < int(banda.itens.size()); ++i) {
            const TItemLayout& it = banda.itens[size_t(i)];
            auto* ni =
                new QTreeWidgetItem(nb, {it.tipo == TTipoItem::Campo   ? "[" + it.campo + "]"
                                         : it.tipo == TTipoItem::Texto ? it.texto
                                                                       : tipo_->itemText(int(it.tipo))});
            ni->setData(0, Qt::UserRole, b);
            ni->setData(0, Qt::UserRole + 1, i);
            if (b == banda_ && i == item_)
                selecionado = ni;
        }
    }
    arvore_->expandAll();
    // When the indices match no node, such as after a band is deleted, no node is made current.
    if (selecionado)
        arvore_->setCurrentItem(selecionado);
    carregando_ = false;
}

void TFrmDesenhoLayout::selecionaItem(int banda, int item) {
    gravaSelecao();
    banda_ = banda;
    item_ = item;
    recarregaArvore();
    mostraSelecao();
}

void TFrmDesenhoLayout::mostraSelecao() {
    // Band widgets need a band index in range, item widgets also an item index in range;
    // out-of-range values behave as no selection. Disabled fields keep their last values.
    const bool temBanda = banda_ >= 0 && banda_ < int(layout_.bandas.size());
    const bool temItem = temBanda && item_ >= 0 && item_ < int(layout_.bandas[size_t(banda_)].itens.size());
    altura_->setEnabled(temBanda);
    for (QWidget* w : std::initializer_list<QWidget*>{tipo_, texto_, campo_, esquerda_, largura_,
                                                      alinhamento_, fonte_, tamanho_, negrito_, italico_})
        w->setEnabled(temItem);
    if (temBanda)
        altura_->setValue(layout_.bandas[size_t(banda_)].altura);
    if (!temItem)
        return;
    const TItemLayout& it = layout_.bandas[size_t(banda_)].itens[size_t(item_)];
    tipo_->setCurrentIndex(int(it.tipo));
    texto_->setText(it.texto);
    campo_->setCurrentText(it.campo);
    esquerda_->setValue(it.esquerda);
    largura_->setValue(it.largura);
    alinhamento_->setCurrentIndex(int(it.alinhamento));
    fonte_->setCurrentFont(QFont(it.fonte.familia));
    tamanho_->setValue(it.fonte.tamanho);
    negrito_->setChecked(it.fonte.negrito);
    italico_->setChecked(it.fonte.italico);
}

void TFrmDesenhoLayout::gravaSelecao() {
    // Nothing is written without a valid band; with a band but no valid item, only its height is
    // written.
    if (banda_ < 0 || banda_ >= int(layout_.bandas.size()))
        return;
    TBandaLayout& b = layout_.bandas[size_t(banda_)];
    b.altura = altura_->value();
    if (item_ < 0 || item_ >= int(b.itens.size()))
        return;
    TItemLayout& it = b.itens[size_t(item_)];
    it.tipo = TTipoItem(tipo_->currentIndex());
    it.texto = texto_->text();
    it.campo = campo_->currentText();
    it.esquerda = esquerda_->value();
    it.largura = largura_->value();
    it.alinhamento = TAlinhamento(alinhamento_->currentIndex());
    // Only the font family is kept from the font box; size, bold and italic come from their own
    // controls.
    it.fonte.familia = fonte_->currentFont().family();
    it.fonte.tamanho = tamanho_->value();
    it.fonte.negrito = negrito_->isChecked();
    it.fonte.italico = italico_->isChecked();
}

void TFrmDesenhoLayout::novaBanda(TTipoBanda tipo) {
    // Saved before the band list changes, so the edits land on the old selection's indices.
    gravaSelecao();
    layout_.garanteBanda(tipo);
    // The last band of this type becomes the selected one; item -1 selects the band itself.
    for (int b = 0; b < int(layout_.bandas.size()); ++b)
        if (layout_.bandas[size_t(b)].tipo == tipo)
            banda_ = b;
    item_ = -1;
    recarregaArvore();
    mostraSelecao();
}

void TFrmDesenhoLayout::novoItem() {
    // Items go into the selected band, so nothing happens without one.
    if (banda_ < 0 || banda_ >= int(layout_.bandas.size()))
        return;
    gravaSelecao();
    TItemLayout it;
    it.texto = "Texto";
    // The new item has the text "Texto" and TItemLayout's defaults, and is appended and selected.
    layout_.bandas[size_t(banda_)].itens.push_back(it);
    item_ = int(layout_.bandas[size_t(banda_)].itens.size()) - 1;
    recarregaArvore();
    mostraSelecao();
}

void TFrmDesenhoLayout::excluiSelecionado() {
    if (banda_ < 0 || banda_ >= int(layout_.bandas.size()))
        return;
    auto& itens = layout_.bandas[size_t(banda_)].itens;
    // With an item selected, only that item goes and its band stays selected; with only a band,
    // the band and all its items go and nothing stays selected.
    if (item_ >= 0 && item_ < int(itens.size())) {
        itens.erase(itens.begin() + item_);
        item_ = -1;
    } else {
        layout_.bandas.erase(layout_.bandas.begin() + banda_);
        banda_ = -1;
    }
    recarregaArvore();
    mostraSelecao();
}
