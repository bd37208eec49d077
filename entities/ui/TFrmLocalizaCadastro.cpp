#include "entities/ui/TFrmLocalizaCadastro.h"
#include "core/FormataExibicao.h"
#include "core/Funcoes.h"
#include <QAbstractTableModel>
#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The dataset's visible rows under the declared columns (all fields when none is declared).
class TModeloLocaliza : public QAbstractTableModel {
public:
    TModeloLocaliza(TClientDataSet& ds, QObject* pai) : QAbstractTableModel(pai), ds_(ds) {}

    std::vector<TColunaLocaliza> declaradas;
    std::function<TEstiloLinha(const TLinhaLocaliza&)>* estilo = nullptr;

    void recarrega() {
        beginResetModel();
        colunas_.clear();
        if (ds_.active()) {
            if (declaradas.empty())
                for (const auto& c : ds_.campos())
                    colunas_.push_back({c.nome, c.nome});
            for (const auto& c : declaradas)
                if (c.calculo || ds_.temCampo(c.campo))
                    colunas_.push_back(c);
        }
        endResetModel();
    }
    const TColunaLocaliza* coluna(int i) const {
        return i >= 0 && size_t(i) < colunas_.size() ? &colunas_[size_t(i)] : nullptr;
    }
    int rowCount(const QModelIndex& pai = {}) const override {
        return pai.isValid() || !ds_.active() ? 0 : ds_.recordCount();
    }
    int columnCount(const QModelIndex& pai = {}) const override {
        return pai.isValid() ? 0 : int(colunas_.size());
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        const TColunaLocaliza* c = coluna(secao);
        if (o != Qt::Horizontal || papel != Qt::DisplayRole || !c)
            return QAbstractTableModel::headerData(secao, o, papel);
        return c->titulo.isEmpty() ? c->campo : c->titulo;
    }
    QVariant data(const QModelIndex& i, int papel) const override {
        const TColunaLocaliza* c = coluna(i.column());
        if (!i.isValid() || !c)
            return {};
        const TLinhaLocaliza linha = [this, r = i.row()](const QString& campo) {
            const int k = ds_.indiceCampo(campo);
            return k < 0 ? QVariant() : ds_.valor(r, k);
        };
        switch (papel) {
        case Qt::BackgroundRole:
            // records 1, 3, ... are the odd ones
            return QColor(i.row() % 2 == 0 ? QColor(0xE6, 0xEF, 0xEF) : QColor(0xEF, 0xF7, 0xF7));
        case Qt::ForegroundRole:
            return estilo && *estilo ? (*estilo)(linha).texto : QColor(Qt::black);
        case Qt::FontRole: {
            QFont f;
            f.setBold(estilo && *estilo && (*estilo)(linha).negrito);
            return f;
        }
        case Qt::EditRole:
            return c->calculo ? c->calculo(linha) : linha(c->campo);
        case Qt::DisplayRole: {
            if (c->calculo)
                return texto(c->calculo(linha));
            const int k = ds_.indiceCampo(c->campo);
            const QVariant v = ds_.valor(i.row(), k);
            if (c->valor && !v.isNull())
                return FormataExibicao(ValorExatoDoCampo(v, ds_.campos()[size_t(k)]),
                                       QStringLiteral("#,#0.00"));
            return texto(v);
        }
        default:
            return {};
        }
    }

private:
    static QString texto(const QVariant& v) {
        if (v.isNull())
            return {};
        if (v.metaType().id() == QMetaType::QDate)
            return v.toDate().toString("dd/MM/yyyy");
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().toString("dd/MM/yyyy hh:mm:ss");
        return v.toString();
    }

    TClientDataSet& ds_;
    std::vector<TColunaLocaliza> colunas_;
};

TFrmLocalizaCadastro::TFrmLocalizaCadastro(TConexao& conexao, const QString& nomeDataSet,
                                           const QString& titulo, QWidget* pai, bool navegacao)
    : QDialog(pai), ds_(&conexao, nomeDataSet) {
    setWindowTitle(titulo);
    resize(760, 480);
    auto* v = new QVBoxLayout(this);
    corpo = new QVBoxLayout;
    v->addLayout(corpo);
    grade = new QTableView(this);
    grade->setObjectName("Grade");
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setStyleSheet(
        QStringLiteral("QTableView { selection-background-color: #9CDEF7; selection-color: black; }"));
    modelo_ = new TModeloLocaliza(ds_, this);
    modelo_->estilo = &estiloLinha;
    grade->setModel(modelo_);
    grade->installEventFilter(this);
    v->addWidget(grade, 1);
    rodape = new QHBoxLayout;
    if (navegacao) {
        const auto botao = [this](const char* nome, const char* texto,
                                  std::function<void(TClientDataSet&)> p) {
            auto* b = new QPushButton(QString::fromUtf8(texto), this);
            b->setObjectName(nome);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, p] { navega(p); });
            rodape->addWidget(b);
            return b;
        };
        btnPrimeiro = botao("btnPrimeiro", "|<", [](TClientDataSet& d) { d.first(); });
        btnAnterior = botao("btnAnterior", "<", [](TClientDataSet& d) { d.prior(); });
        btnProximo = botao("btnProximo", ">", [](TClientDataSet& d) { d.next(); });
        btnUltimo = botao("btnUltimo", ">|", [](TClientDataSet& d) { d.last(); });
    }
    rodape->addStretch();
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName("btnOk");
    btnCancela = new QPushButton(QStringLiteral("&Cancela"), this);
    btnCancela->setObjectName("btnCancela");
    rodape->addWidget(btnOk);
    rodape->addWidget(btnCancela);
    v->addLayout(rodape);
    connect(btnOk, &QPushButton::clicked, this, &TFrmLocalizaCadastro::confirma);
    connect(btnCancela, &QPushButton::clicked, this, &TFrmLocalizaCadastro::reject);
    connect(grade, &QTableView::doubleClicked, this, &TFrmLocalizaCadastro::confirma);
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (ds_.active() && atual.isValid() && atual.row() < ds_.recordCount() &&
                    ds_.recNo() != atual.row() + 1)
                    ds_.setRecNo(atual.row() + 1);
                registroMudou();
            });
}

void TFrmLocalizaCadastro::defineColunas(std::vector<TColunaLocaliza> colunas) {
    modelo_->declaradas = std::move(colunas);
    atualiza();
}

void TFrmLocalizaCadastro::permiteOrdenarPorTitulo() {
    grade->horizontalHeader()->setSectionsClickable(true);
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFrmLocalizaCadastro::ordenaPorColuna);
}

void TFrmLocalizaCadastro::confirmaComEnter() {
    enterConfirma_ = true;
}

void TFrmLocalizaCadastro::ordenaPorColuna(int coluna) {
    QApplication::processEvents();
    const TColunaLocaliza* c = modelo_->coluna(coluna);
    if (!c || c->calculo)
        return;
    ds_.setIndexFieldNames(c->campo);
    if (ds_.active())
        ds_.first();
    atualiza();
    // the sort marker on the sorted column's title
    grade->horizontalHeader()->setSortIndicatorShown(true);
    grade->horizontalHeader()->setSortIndicator(coluna, Qt::AscendingOrder);
}

void TFrmLocalizaCadastro::atualiza() {
    const int registro = ds_.active() ? ds_.recNo() : 0;
    modelo_->recarrega();
    if (registro > 0 && registro <= modelo_->rowCount()) {
        grade->selectRow(registro - 1);
        grade->setCurrentIndex(modelo_->index(registro - 1, 0));
    }
    grade->resizeColumnsToContents();
    registroMudou();
}

void TFrmLocalizaCadastro::navega(const std::function<void(TClientDataSet&)>& passo) {
    if (!ds_.active() || ds_.isEmpty())
        return;
    passo(ds_);
    grade->selectRow(ds_.recNo() - 1);
    grade->setCurrentIndex(modelo_->index(ds_.recNo() - 1, 0));
}

void TFrmLocalizaCadastro::confirma() {
    const int linha = grade->currentIndex().row();
    if (linha < 0 || !ds_.active() || linha >= ds_.recordCount())
        return;
    ds_.setRecNo(linha + 1);
    done(1);
}

bool TFrmLocalizaCadastro::eventFilter(QObject* o, QEvent* e) {
    if (o == grade && enterConfirma_ && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            confirma();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
