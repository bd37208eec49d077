/*
 * Helpers for a QTreeWidget whose rows carry a state number: a small colored square in column 0
 * shows it, and the number is kept in that column's Qt::UserRole data so that it can be read back.
 * Rows are addressed by top-level index; a negative or missing index is ignored, and reading one
 * gives -1. Legends lay out icon-and-text pairs in a grid, using the same icons as the rows.
 */
#include "components/ui/ListaEstados.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>
#include <iterator>

QIcon IconeEstado(int estado) {
    // States 0 to 5 index this table; any other value, negative ones included, is drawn gray.
    static const Qt::GlobalColor cores[] = {Qt::red,         Qt::darkGreen, Qt::darkYellow,
                                            Qt::darkMagenta, Qt::lightGray, Qt::blue};
    QPixmap p(12, 12);
    p.fill(estado >= 0 && estado < int(std::size(cores)) ? cores[estado] : Qt::gray);
    return QIcon(p);
}

int AdicionaLinhaEstado(QTreeWidget* lista, const QStringList& colunas, int estado) {
    auto* item = new QTreeWidgetItem(lista, colunas);
    item->setIcon(0, IconeEstado(estado));
    item->setData(0, Qt::UserRole, estado);
    // The constructor appends the item after the existing top-level rows, so this is the new row's
    // index.
    return lista->indexOfTopLevelItem(item);
}

void DefineEstadoLinha(QTreeWidget* lista, int linha, int estado) {
    QTreeWidgetItem* item = linha >= 0 ? lista->topLevelItem(linha) : nullptr;
    if (!item)
        return;
    item->setIcon(0, IconeEstado(estado));
    item->setData(0, Qt::UserRole, estado);
}

int EstadoLinha(const QTreeWidget* lista, int linha) {
    const QTreeWidgetItem* item = linha >= 0 ? lista->topLevelItem(linha) : nullptr;
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void DefineRegistrosLinha(QTreeWidget* lista, int linha, const QString& registros) {
    QTreeWidgetItem* item = linha >= 0 ? lista->topLevelItem(linha) : nullptr;
    if (item)
        item->setText(1, registros);
}

void MostraLinhaEstado(QTreeWidget* lista, int linha) {
    if (QTreeWidgetItem* item = linha >= 0 ? lista->topLevelItem(linha) : nullptr)
        lista->scrollToItem(item);
}

QGridLayout* LegendaEstados(const std::vector<std::pair<int, QString>>& itens, QWidget* pai, int porLinha) {
    std::vector<TItemLegenda> figuras;
    for (const auto& [estado, texto] : itens)
        figuras.push_back({estado, IconeEstado(estado).pixmap(12, 12), texto});
    return Legenda(figuras, pai, porLinha);
}

QGridLayout* Legenda(const std::vector<TItemLegenda>& itens, QWidget* pai, int porLinha) {
    auto* legenda = new QGridLayout;
    legenda->setHorizontalSpacing(18);
    legenda->setVerticalSpacing(2);
    // A porLinha of zero or less puts every item on one row; with 5 items and porLinha 2 they land
    // at (0,0), (0,1), (1,0), (1,1), (2,0).
    const int colunas = porLinha > 0 ? porLinha : int(itens.size());
    int n = 0;
    for (const TItemLegenda& item : itens) {
        auto* par = new QHBoxLayout;
        par->setSpacing(4);
        auto* imagem = new QLabel(pai);
        // Both object names come from the item's number, so two items with the same number get the
        // same names.
        imagem->setObjectName(QStringLiteral("imgLegenda%1").arg(item.numero));
        imagem->setPixmap(item.imagem);
        par->addWidget(imagem);
        auto* rotulo = new QLabel(item.texto, pai);
        rotulo->setObjectName(QStringLiteral("legenda%1").arg(item.numero));
        par->addWidget(rotulo);
        par->addStretch();
        legenda->addLayout(par, n / colunas, n % colunas);
        ++n;
    }
    // Stretching the column after the last used one keeps the pairs packed to the left.
    legenda->setColumnStretch(colunas, 1);
    return legenda;
}
