/*
 * Adds search, sum, column, default-layout and printing entries to a data grid's context menu, and
 * keeps the grid's columns between sessions. addFuncDBGrid records the grid's current columns as
 * its default. It then either marks the grid to use that default, from a flag in an INI file keyed
 * by form and grid name, or applies a saved column file. salvaFuncDBGrid writes back whichever of
 * the two the grid's Tag shows. The menu is built from kEntradasFuncDBGrid, with one callback at
 * the same index in acoes. ImprimeListaDBGrid builds a listing report from the visible columns and
 * prints it, directly or after the layout designer.
 */
#include "components/ui/TdmFuncDBGrid.h"
#include "components/IInterfaceRelatorios.h"
#include "components/ImprimeRelatorio.h"
#include "components/TRelatorio.h"
#include "components/TdmRelatorios.h"
#include "components/ui/TDBGrid.h"
#include "core/Configuracao.h"
#include "core/FormataExibicao.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/TClientDataSet.h"
#include "core/TDM.h"
#include "core/TIniFile.h"
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

// The order must match the acoes list in addFuncDBGrid, and index 5 is the checkable entry, so
// changing one means changing the other.
const QStringList kEntradasFuncDBGrid = {"Localizar",
                                         "Localizar Próximo",
                                         "Somar",
                                         "-",
                                         "Adicionar / Remover Colunas",
                                         "Sempre Utilizar Padrão",
                                         "Restaurar Padrão",
                                         "-",
                                         "Imprimir Modificando Layout",
                                         "Imprimir",
                                         "-",
                                         "Alterar Layout"};

TdmFuncDBGrid* dmFuncDBGrid = nullptr;

namespace {
const QString kSecaoGrade = QStringLiteral("DBGRID");
const QString kRelatorioLista = QStringLiteral("RELLISTADBGRID");

QString arquivoQorn() {
    return RetornaPastaINI(Ini::kQorn, false) + Ini::kQorn;
}

bool numerico(TTipoCampo t) {
    return t == TTipoCampo::Inteiro || t == TTipoCampo::Inteiro64 || t == TTipoCampo::Decimal ||
           t == TTipoCampo::Real;
}
} // namespace

TdmFuncDBGrid::TdmFuncDBGrid(QObject* pai) : QObject(pai) {}

QString TdmFuncDBGrid::ChaveIni(const QWidget* frm, const TDBGrid* grid) {
    // The form's name followed by the grid's name. Example: "FrmClientes" and "Grade" give
    // "FrmClientesGrade"; with no form, the key is the grid's name alone.
    return (frm ? frm->objectName() : QString()) + grid->objectName();
}

bool TdmFuncDBGrid::UsaPadrao(const QWidget* frm, const TDBGrid* grid) {
    // Without an entry, the grid does not use the default.
    return TIniFile(arquivoQorn()).ReadBool(kSecaoGrade, ChaveIni(frm, grid), false);
}

void TdmFuncDBGrid::addFuncDBGrid(QWidget* frm, TDBGrid* dbGrid) {
    // Taken before any saved file is applied, so RestauraPadrao can go back to these columns.
    dbGrid->ColunasPadrao = dbGrid->Colunas();
    const QString arquivo =
        TLayoutGrade::ArquivoGrade(frm ? frm->objectName() : QString(), dbGrid->objectName());
    // The flag wins: with it set, the saved column file is not even read.
    if (UsaPadrao(frm, dbGrid)) {
        dbGrid->Tag = kTagLayoutPadrao;
    } else if (QFile::exists(arquivo)) {
        try {
            dbGrid->AplicaColunas(TLayoutGrade::carrega(arquivo).colunas);
        } catch (const TErroLayout& e) {
            Mensagem(e.mensagem() + "\nSerá usado o layout padrão da grade.", mtWarning);
        }
    }

    QMenu* menu = dbGrid->PopupMenu();
    if (!menu) {
        menu = new QMenu(dbGrid);
        menu->setObjectName(dbGrid->objectName() + "Menu");
        dbGrid->setPopupMenu(menu);
    }
    // An existing menu with more than one entry is divided from the new entries by a separator.
    if (menu->actions().size() > 1)
        menu->addSeparator();
    // The callbacks hold guarded pointers and do nothing once the grid is gone.
    QPointer<QWidget> form(frm);
    QPointer<TDBGrid> grid(dbGrid);
    const std::vector<std::function<void()>> acoes = {
        [this, grid] {
            if (grid)
                localiza(grid, false);
        },
        [this, grid] {
            if (grid)
                localiza(grid, true);
        },
        [this, grid] {
            if (grid)
                soma(grid);
        },
        {},
        [this, grid] {
            if (grid)
                escolheColunas(grid);
        },
        [grid] {
            // Only flips the Tag. It reaches the INI file when salvaFuncDBGrid runs.
            if (grid)
                grid->Tag = grid->Tag == kTagLayoutPadrao ? 0 : kTagLayoutPadrao;
        },
        [grid] {
            if (grid)
                RestauraPadrao(*grid);
        },
        {},
        [grid, form] {
            if (grid)
                ImprimeListaDBGrid(grid->DataSource(), grid, form, false, false, ChaveIni(form, grid), 8, {});
        },
        [grid, form] {
            if (grid)
                ImprimeListaDBGrid(grid->DataSource(), grid, form, true, false, ChaveIni(form, grid), 8, {});
        },
        {},
        [grid, form] {
            if (!grid)
                return;
            // The listing built from the visible columns is given to the layout manager as the
            // original, under the same key that printing uses.
            const TLayoutRelatorio original = MontaLayoutListagem(grid->ColunasVisiveis(), 8, {});
            TRelatorio rel(kRelatorioLista, original);
            rel.DataSet = grid->DataSource();
            TdmRelatorios::AbrirGerenciadorLayout(ChaveIni(form, grid), {}, rel, original);
        },
    };
    for (int i = 0; i < kEntradasFuncDBGrid.size(); ++i) {
        if (kEntradasFuncDBGrid[i] == "-") {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(kEntradasFuncDBGrid[i]);
        // Entry 5 is the default-layout toggle. Its check starts from the Tag here, and clicking
        // it flips the check and the Tag together.
        if (i == 5) {
            a->setCheckable(true);
            a->setChecked(dbGrid->Tag == kTagLayoutPadrao);
        }
        // Separators are skipped above, so the empty callbacks at their indices are never
        // connected.
        connect(a, &QAction::triggered, this, acoes[size_t(i)]);
    }
}

void TdmFuncDBGrid::salvaFuncDBGrid(QWidget* frm, TDBGrid* dbGrid) {
    try {
        TIniFile ini(arquivoQorn());
        // Only the flag is written; any saved column file stays as it was.
        if (dbGrid->Tag == kTagLayoutPadrao) {
            ini.WriteBool(kSecaoGrade, ChaveIni(frm, dbGrid), true);
            return;
        }
        // Without the flag, the entry is removed, so the next addFuncDBGrid reads the file.
        if (ini.ValueExists(kSecaoGrade, ChaveIni(frm, dbGrid)))
            ini.DeleteKey(kSecaoGrade, ChaveIni(frm, dbGrid));
        TLayoutGrade g;
        g.colunas = dbGrid->Colunas();
        if (g.colunas.empty())
            return; // nothing known of the grid: keep the saved file
        g.salva(TLayoutGrade::ArquivoGrade(frm ? frm->objectName() : QString(), dbGrid->objectName()));
    } catch (const TErroZeltra& e) {
        Mensagem(e.mensagem(), mtWarning);
    }
}

void TdmFuncDBGrid::RestauraPadrao(TDBGrid& grid) {
    if (!grid.ColunasPadrao.empty()) {
        grid.AplicaColunas(grid.ColunasPadrao);
        return;
    }
    // Registered before its dataset opened: the default is every field in the dataset's order.
    std::vector<TColunaGrade> todas;
    if (grid.DataSource())
        for (const TInfoCampo& c : grid.DataSource()->campos())
            todas.push_back(
                {c.nome, grid.titulo(c.nome), grid.horizontalHeader()->defaultSectionSize(), true});
    grid.AplicaColunas(todas);
}

int TdmFuncDBGrid::Localiza(const TDBGrid& grid, int coluna, const QString& texto, int aPartirDe) {
    const QAbstractItemModel* m = grid.model();
    if (!m || texto.isEmpty() || coluna < 0)
        return -1;
    // Scans from aPartirDe (at least 0) for the first row whose cell text contains texto, ignoring
    // case. It does not wrap around and gives -1 if nothing is found.
    for (int linha = std::max(0, aPartirDe); linha < m->rowCount(); ++linha)
        if (m->index(linha, coluna).data().toString().contains(texto, Qt::CaseInsensitive))
            return linha;
    return -1;
}

bool TdmFuncDBGrid::Soma(const TDBGrid& grid, int coluna, TValor& total) {
    // The total is reset even when the sum is refused.
    total = TValor();
    const TClientDataSet* ds = grid.DataSource();
    // The column is used as an index into the dataset's fields, and only numeric field types are
    // summed.
    if (!ds || !ds->active() || coluna < 0 || size_t(coluna) >= ds->campos().size() ||
        !numerico(ds->campos()[size_t(coluna)].tipo))
        return false;
    for (int linha = 0; linha < ds->recordCount(); ++linha)
        total += ValorExatoDoCampo(ds->valor(linha, coluna), ds->campos()[size_t(coluna)]);
    return true;
}

void TdmFuncDBGrid::localiza(TDBGrid* grid, bool proximo) {
    // Localizar, or Localizar Próximo with no earlier text, asks for the text. Localizar Próximo
    // otherwise reuses it and starts at the row after the current one.
    if (!proximo || ultimoTexto_.isEmpty()) {
        bool ok = false;
        const QString t = QInputDialog::getText(grid, "Localizar", "Texto a localizar:", QLineEdit::Normal,
                                                ultimoTexto_, &ok);
        if (!ok || t.isEmpty())
            return;
        ultimoTexto_ = t;
    }
    // With no current cell the search uses column 0.
    const int coluna = std::max(0, grid->currentIndex().column());
    const int linha = Localiza(*grid, coluna, ultimoTexto_, proximo ? grid->currentIndex().row() + 1 : 0);
    if (linha < 0) {
        Mensagem("Registro não encontrado!", mtInformation);
        return;
    }
    grid->setCurrentIndex(grid->model()->index(linha, coluna));
}

void TdmFuncDBGrid::soma(TDBGrid* grid) {
    TValor total;
    const int coluna = grid->currentIndex().column();
    if (!Soma(*grid, coluna, total)) {
        Mensagem("Selecione uma coluna numérica para somar!", mtWarning);
        return;
    }
    const QString campo = grid->DataSource()->campos()[size_t(coluna)].nome;
    // The total is shown with thousands separators and two decimals.
    MensagemOK(QStringLiteral("Soma de %1: %2")
                   .arg(grid->titulo(campo), FormataExibicao(total, QStringLiteral("#,0.00"))));
}

void TdmFuncDBGrid::escolheColunas(TDBGrid* grid) {
    QDialog d(grid);
    d.setObjectName("FrmColunasDBGrid");
    d.setWindowTitle("Adicionar / Remover Colunas");
    auto* lista = new QListWidget(&d);
    lista->setObjectName("lista");
    std::vector<TColunaGrade> colunas = grid->Colunas();
    for (const TColunaGrade& c : colunas) {
        auto* item = new QListWidgetItem(c.titulo, lista);
        item->setCheckState(c.visivel ? Qt::Checked : Qt::Unchecked);
    }
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(lista);
    l->addWidget(botoes);
    if (d.exec() != QDialog::Accepted)
        return;
    // The list rows follow colunas in order, so row i maps back to column i. Cancel returns above
    // and leaves the grid unchanged.
    for (size_t i = 0; i < colunas.size(); ++i)
        colunas[i].visivel = lista->item(int(i))->checkState() == Qt::Checked;
    grid->AplicaColunas(colunas);
}

bool ImprimeListaDBGrid(TClientDataSet* DataSource, TDBGrid* Grid, QWidget* Dono, bool Preview,
                        bool CarregaSemLayout, const QString& NomeLayout, int TamanhoFonte,
                        const QString& Titulo) {
    if (!DataSource || !Grid)
        return false;
    const std::vector<TColunaGrade> colunas = Grid->ColunasVisiveis();
    // More visible columns than kMaximoCamposListagem are refused with a warning.
    if (int(colunas.size()) > kMaximoCamposListagem) {
        Mensagem(QStringLiteral("Não é possível imprimir mais de %1 campos!").arg(kMaximoCamposListagem),
                 mtWarning);
        return false;
    }
    TLayoutRelatorio layout = MontaLayoutListagem(colunas, TamanhoFonte, Titulo);
    if (DataSource->active()) {
        // Numbers and their columns' titles to the right; the titles are the header's last items, one
        // per field.
        auto& campos = layout.garanteBanda(TTipoBanda::Detalhe).itens;
        auto& titulos = layout.garanteBanda(TTipoBanda::Cabecalho).itens;
        // The field titles are the header's last items. Example: a header of 5 items with 3 fields
        // gives primeiro 2, so titles 2 to 4 line up with fields 0 to 2.
        const size_t primeiro = titulos.size() - campos.size();
        for (size_t k = 0; k < campos.size(); ++k) {
            const int c = DataSource->indiceCampo(campos[k].campo);
            if (c >= 0 && numerico(DataSource->campos()[size_t(c)].tipo)) {
                campos[k].alinhamento = TAlinhamento::Direita;
                titulos[primeiro + k].alinhamento = TAlinhamento::Direita;
            }
        }
    }
    TRelatorio rel(kRelatorioLista, layout);
    rel.DataSet = DataSource;
    // Without a title of its own the listing is named after the screen of its grid.
    rel.TituloPDF = Titulo.trimmed().isEmpty() ? Grid->window()->windowTitle() : Titulo;
    // The current record is remembered so it can be restored after printing moves through the
    // dataset.
    const int registro = DataSource->active() ? DataSource->recNo() : 0;
    if (!CarregaSemLayout) {
        // Uses the shared report module when there is one. Otherwise a temporary one is built on
        // the main connection just to load the default layout.
        if (dmRelatorios) {
            dmRelatorios->CarregarLayoutPadrao(Dono, NomeLayout, rel);
        } else if (DM) {
            TdmRelatorios store(DM->Conexao, vCNPJCliente);
            store.CarregarLayoutPadrao(Dono, NomeLayout, rel);
        }
    }
    bool ok = true;
    // With Preview, the report is printed directly. Otherwise it is printed only when layouts are
    // loaded and the designer is accepted; a cancelled designer leaves ok true.
    if (Preview)
        ok = ImprimeRelatorio(rel, {});
    else if (!CarregaSemLayout && InterfaceRelatorios().desenha(rel.Layout, rel.Campos()))
        ok = ImprimeRelatorio(rel, {});
    // Restores the record only when one was current (above 0) and printing moved away from it.
    if (DataSource->active() && registro > 0 && DataSource->recNo() != registro)
        DataSource->setRecNo(registro);
    return ok;
}
