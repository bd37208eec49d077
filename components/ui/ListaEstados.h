#pragma once
// The status list of the generation screens: one row per element or document, its state as a coloured
// square (0 failed, 1 done, 2 running, 3 problem, 4 nothing to send, 5 undone by a run that did not succeed)
// kept in the row's data.
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <utility>
#include <vector>

class QGridLayout;
class QTreeWidget;
class QWidget;

QIcon IconeEstado(int estado);
// Appends a row with its state; returns its index.
int AdicionaLinhaEstado(QTreeWidget* lista, const QStringList& colunas, int estado);
// Sets a row's state; an index out of the list changes nothing.
void DefineEstadoLinha(QTreeWidget* lista, int linha, int estado);
// A row's state; -1 for an index out of the list.
int EstadoLinha(const QTreeWidget* lista, int linha);
// Sets the text of a row's second column (its record count); an index out of the list changes nothing.
void DefineRegistrosLinha(QTreeWidget* lista, int linha, const QString& registros);
void MostraLinhaEstado(QTreeWidget* lista, int linha);
// The legend, `porLinha` pairs a row (all in one row by default): each square right beside its own text,
// the pairs well apart, then a stretch. The squares are named "imgLegenda<state>", the texts
// "legenda<state>".
QGridLayout* LegendaEstados(const std::vector<std::pair<int, QString>>& itens, QWidget* pai,
                            int porLinha = 0);

// A legend of any pictures laid out as above; each picture and text are named after its `numero`.
struct TItemLegenda {
    int numero;
    QPixmap imagem;
    QString texto;
};
QGridLayout* Legenda(const std::vector<TItemLegenda>& itens, QWidget* pai, int porLinha = 0);
