#include "planning/ui/TFrmVisualizaPlanejamento.h"
#include "core/Mensagens.h"
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QTableWidget* grade(const QString& nome, QWidget* pai) {
    auto* g = new QTableWidget(pai);
    g->setObjectName(nome);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The rows as columns in the order their names first appear.
void preenche(QTableWidget* g, const std::vector<TLinhaLida>& linhas) {
    QStringList colunas;
    for (const TLinhaLida& l : linhas)
        for (auto it = l.begin(); it != l.end(); ++it)
            if (!colunas.contains(it.key()))
                colunas << it.key();
    g->clear();
    g->setColumnCount(int(colunas.size()));
    g->setHorizontalHeaderLabels(colunas);
    g->setRowCount(int(linhas.size()));
    for (int r = 0; r < int(linhas.size()); ++r)
        for (int c = 0; c < colunas.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(linhas[r].value(colunas[c])));
    g->resizeColumnsToContents();
}

const char* const kAbas[] = {"PPA Atualizado", "LOA Inicial", "LOA Atualizada"};

} // namespace

TFrmVisualizaPlanejamento::TFrmVisualizaPlanejamento(QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Visualiza Arquivos Planejamento"));
    resize(980, 640);
    auto* v = new QVBoxLayout(this);
    abas_ = new QTabWidget(this);
    abas_->setObjectName("PageControl1");
    for (int t = 0; t < 3; ++t)
        abas_->addTab(montaAba(t), QString::fromUtf8(kAbas[t]));
    abas_->setCurrentIndex(0);
    v->addWidget(abas_);
    auto* fecha = new QPushButton(QStringLiteral("&Fechar"), this);
    fecha->setObjectName("RzBitBtn4");
    connect(fecha, &QPushButton::clicked, this, &QDialog::accept);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(fecha);
    v->addLayout(h);
}

QWidget* TFrmVisualizaPlanejamento::montaGrades(Grades& g) {
    auto* w = new QSplitter(Qt::Vertical);
    g.programas = grade("Programas", w);
    g.metas = grade("Metas", w);
    g.acoes = grade(QString::fromUtf8("Ações"), w);
    connect(g.programas, &QTableWidget::currentCellChanged, this,
            [this, &g](int linha) { mostraPrograma(g, linha); });
    return w;
}

QWidget* TFrmVisualizaPlanejamento::montaAba(int tipo) {
    Aba& a = abasTipo_[tipo];
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* h = new QHBoxLayout;
    a.caminho = new QLineEdit(w);
    a.caminho->setObjectName(tipo == 0 ? "edcaminhoppaat" : tipo == 1 ? "Edcaminho" : "edcaminholoaat");
    auto* procura = new QToolButton(w);
    procura->setText(QStringLiteral("..."));
    procura->setToolTip(QStringLiteral("Localiza Arquivo XML"));
    auto* abre_ = new QPushButton(QStringLiteral("&Abrir Arquivo"), w);
    abre_->setObjectName("BtnAbrir");
    h->addWidget(a.caminho, 1);
    h->addWidget(procura);
    h->addWidget(abre_);
    v->addLayout(h);
    a.totais = new QLabel(w);
    a.totais->setObjectName("LblTotais");
    v->addWidget(a.totais);
    auto* sub = new QTabWidget(w);
    sub->addTab(montaGrades(a.continuados), QStringLiteral("Programas Continuado"));
    if (tipo != tlPPAAtualizado)
        sub->addTab(montaGrades(a.naoContinuados), QString::fromUtf8("Programas não Continuado"));
    if (tipo != tlLOAInicial) {
        a.extra = grade(tipo == tlPPAAtualizado ? "Receitas" : "AlteracoesOrcamentarias", sub);
        sub->addTab(a.extra, tipo == tlPPAAtualizado ? QStringLiteral("Estimativa de Receita")
                                                     : QString::fromUtf8("Alterações Orçamentárias"));
    }
    v->addWidget(sub, 1);
    connect(procura, &QToolButton::clicked, this, [this, &a] {
        const QString f =
            QFileDialog::getOpenFileName(this, {}, a.caminho->text(), QStringLiteral("XML (*.xml)"));
        if (!f.isEmpty())
            a.caminho->setText(f);
    });
    connect(abre_, &QPushButton::clicked, this, [this, tipo] { abre(tipo); });
    return w;
}

void TFrmVisualizaPlanejamento::limpa(Aba& a) {
    a.totais->clear();
    for (Grades* g : {&a.continuados, &a.naoContinuados}) {
        g->lidos.clear();
        for (QTableWidget* t : {g->programas, g->metas, g->acoes})
            if (t) {
                t->clear();
                t->setRowCount(0);
                t->setColumnCount(0);
            }
    }
    if (a.extra) {
        a.extra->clear();
        a.extra->setRowCount(0);
    }
}

bool TFrmVisualizaPlanejamento::abre(int tipo) {
    Aba& a = abasTipo_[tipo];
    limpa(a);
    const TDocumentoLido d = LeArquivoPlanejamento(a.caminho->text().trimmed(), tipo);
    if (!d.erro.isEmpty()) {
        Mensagem(d.erro, mtWarning);
        return false;
    }
    const TLinhaLida& c = d.cabecalho;
    QStringList t{"Qtd.Programas: " + c.value("QuantidadeProgramas"),
                  "Valor Total dos Programas: " + c.value("DespesaTotalProgramas"),
                  QString::fromUtf8("Valor Total das Ações: ") + c.value("DespesaTotalAcoes")};
    if (tipo == tlPPAAtualizado)
        t << QString::fromUtf8("Previsão de Receita: ") + c.value("PrevisaoTotalReceitas");
    if (tipo == tlLOAAtualizada) {
        const struct {
            const char* rotulo;
            const char* campo;
        } extras[] = {{"Suplementado Anulação: ", "TotalSuplementacaoAnulacao"},
                      {"Suplementado Excesso: ", "TotalSuplementacaoExcesso"},
                      {"Suplementado Superávit: ", "TotalSuplementacaoSuperavit"},
                      {"Especial Anulação: ", "TotalEspecialAnulacao"},
                      {"Especial Excesso: ", "TotalEspecialExcesso"},
                      {"Especial Superávit: ", "TotalEspecialSuperavit"},
                      {"Receita Prevista: ", "ReceitaPrevista"}};
        for (const auto& e : extras)
            t << QString::fromUtf8(e.rotulo) + c.value(QString::fromLatin1(e.campo));
    }
    a.totais->setText(t.join(QStringLiteral("    ")));
    for (const TProgramaLido& p : d.programas)
        (p.continuado || tipo == tlPPAAtualizado ? a.continuados : a.naoContinuados).lidos.push_back(p);
    for (Grades* g : {&a.continuados, &a.naoContinuados}) {
        if (!g->programas)
            continue;
        std::vector<TLinhaLida> linhas;
        for (const TProgramaLido& p : g->lidos)
            linhas.push_back(p.campos);
        preenche(g->programas, linhas);
        if (!linhas.empty())
            g->programas->setCurrentCell(0, 0);
    }
    if (a.extra)
        preenche(a.extra, tipo == tlPPAAtualizado ? d.receitas : d.alteracoes);
    return true;
}

void TFrmVisualizaPlanejamento::mostraPrograma(Grades& g, int linha) {
    if (linha < 0 || linha >= int(g.lidos.size())) {
        preenche(g.metas, {});
        preenche(g.acoes, {});
        return;
    }
    preenche(g.metas, g.lidos[linha].indicadores);
    preenche(g.acoes, g.lidos[linha].acoes);
}

QTableWidget* TFrmVisualizaPlanejamento::programas(int tipo, bool continuado) const {
    return (continuado ? abasTipo_[tipo].continuados : abasTipo_[tipo].naoContinuados).programas;
}
QTableWidget* TFrmVisualizaPlanejamento::metas(int tipo, bool continuado) const {
    return (continuado ? abasTipo_[tipo].continuados : abasTipo_[tipo].naoContinuados).metas;
}
QTableWidget* TFrmVisualizaPlanejamento::acoes(int tipo, bool continuado) const {
    return (continuado ? abasTipo_[tipo].continuados : abasTipo_[tipo].naoContinuados).acoes;
}
QString TFrmVisualizaPlanejamento::totais(int tipo) const {
    return abasTipo_[tipo].totais->text();
}
