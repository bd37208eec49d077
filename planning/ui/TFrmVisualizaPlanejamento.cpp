/*
 * Shows planning XML files of three kinds, one tab for each: the updated PPA, the initial LOA and
 * the updated LOA. Each tab holds a path box, a totals line and sub-tabs of grids. abre reads the
 * file with LeArquivoPlanejamento, writes the header totals and fills the programmes grid of each
 * group. mostraPrograma then fills the goals and actions grids from the programme on the current
 * row. Every grid has its own dataset of text fields kept in linhas_, rebuilt by Pacote on each
 * fill. Numeric elements are reformatted only for display, through the columns ColunaLida builds.
 */
#include "planning/ui/TFrmVisualizaPlanejamento.h"
#include "components/TLayoutRelatorio.h"
#include "components/ui/TDBGrid.h"
#include "core/FormataExibicao.h"
#include "core/Mensagens.h"
#include "core/TErroZeltra.h"
#include "core/TPacoteDados.h"
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Maps an element name of the read rows to its grid title; an element missing from kTitulos is
// shown under its own name.
struct TTituloElemento {
    const char* campo;
    const char* titulo;
    bool numero; // an amount, a quantity or an index: shown the Brazilian way, as the amounts are
};

// Titles of the elements the grids show.
const TTituloElemento kTitulos[] = {
    {"CodigoPrograma", "Programa", false},
    {"Orgao", "Órgão", false},
    {"UO", "Unid. Orçamentária", false},
    {"UE", "Unid. Executora", false},
    {"CustoTotalPrograma", "Custo Total do Programa", true},
    {"CustoAnualPrograma", "Custo Anual do Programa", true},
    {"CodigoIndicador", "Indicador", false},
    {"IndiceRecente", "Índice Recente", true},
    {"IndiceFuturo", "Índice Futuro", true},
    {"QuantidadeAno1", "Quantidade Ano 1", true},
    {"QuantidadeAno2", "Quantidade Ano 2", true},
    {"QuantidadeAno3", "Quantidade Ano 3", true},
    {"QuantidadeAno4", "Quantidade Ano 4", true},
    {"FuncaoGoverno", "Função", false},
    {"SubfuncaoGoverno", "Subfunção", false},
    {"CodigoAcao", "Projativ", false},
    {"QuantidadeMetaFisica", "Meta Física", true},
    {"ValorCustoFinanceiro", "Custo Financeiro", true},
    {"MFCFAno1_QuantidadeMetaFisica", "Meta Física Ano 1", true},
    {"MFCFAno1_ValorCustoFinanceiro", "Custo Financeiro Ano 1", true},
    {"MFCFAno2_QuantidadeMetaFisica", "Meta Física Ano 2", true},
    {"MFCFAno2_ValorCustoFinanceiro", "Custo Financeiro Ano 2", true},
    {"MFCFAno3_QuantidadeMetaFisica", "Meta Física Ano 3", true},
    {"MFCFAno3_ValorCustoFinanceiro", "Custo Financeiro Ano 3", true},
    {"MFCFAno4_QuantidadeMetaFisica", "Meta Física Ano 4", true},
    {"MFCFAno4_ValorCustoFinanceiro", "Custo Financeiro Ano 4", true},
    {"Tipo", "Tipo", false},
    {"Codigo", "Receita", false},
    {"ReceitaDeducao", "Dedução", false},
    {"ValorAno1", "Valor Ano 1", true},
    {"ValorAno2", "Valor Ano 2", true},
    {"ValorAno3", "Valor Ano 3", true},
    {"ValorAno4", "Valor Ano 4", true},
    {"Finalidade", "Finalidade", false},
    {"SuplementacaoAnulacao", "Suplementado Anulação", true},
    {"SuplementacaoExcesso", "Suplementado Excesso", true},
    {"SuplementacaoSuperavit", "Suplementado Superávit", true},
    {"EspecialAnulacao", "Especial Anulação", true},
    {"EspecialExcesso", "Especial Excesso", true},
    {"EspecialSuperavit", "Especial Superávit", true},
};

// A number of the file ("50100000.00", "100.00", "0.125") as the screens show amounts ("50.100.000,00",
// "100,00", "0,125"): two decimals at least, as many as the file wrote up to four; a text that is no
// number stays as it was.
QString ValorLido(const QString& texto) {
    // Only the trimmed text is checked; a blank text is returned untouched, spaces included.
    const QString numero = texto.trimmed();
    if (numero.isEmpty())
        return texto;
    const qsizetype ponto = numero.indexOf(QLatin1Char('.'));
    // Decimal places come from the digits after the point, kept between 2 and 4. For "0.125" the
    // size is 5 and the point is at 1, giving 3 places and the mask "#,0.000". "1.234567" gives 6,
    // cut to 4, and a text with no point gives 2.
    const int casas = ponto < 0 ? 2 : int(std::clamp<qsizetype>(numero.size() - ponto - 1, 2, 4));
    try {
        return FormataExibicao(TValor::deTexto(texto),
                               QStringLiteral("#,0.") + QString(casas, QLatin1Char('0')));
    } catch (const TErroZeltra&) {
        return texto;
    }
}

TColunaGrid ColunaLida(const char* campo) {
    for (const TTituloElemento& t : kTitulos)
        if (qstrcmp(t.campo, campo) == 0) {
            // Numeric elements get wider columns, 120 against 90.
            TColunaGrid c{QLatin1String(campo), QString::fromUtf8(t.titulo), t.numero ? 120 : 90};
            if (t.numero)
                c.calculo = [nome = c.campo](const TClientDataSet& d, int linha) {
                    return QVariant(ValorLido(ValorLinhaGrid(d, linha, nome).toString()));
                };
            return c;
        }
    // An element without a title keeps its own name as its title and gets the default width.
    return {QLatin1String(campo), QLatin1String(campo)};
}

// The rows read from the file as a dataset of text fields, in the order their names first appear.
TPacoteDados Pacote(const std::vector<TLinhaLida>& linhas) {
    TPacoteDados p;
    QStringList nomes;
    for (const TLinhaLida& l : linhas)
        for (auto it = l.begin(); it != l.end(); ++it)
            if (!nomes.contains(it.key()))
                nomes << it.key();
    for (const QString& n : nomes) {
        TInfoCampo c;
        // Field names are upper-cased in the dataset, so lookups such as
        // colunaDoCampo("CODIGOPROGRAMA") use that form, while the rows below are still matched by
        // the original names.
        c.nome = n.toUpper();
        p.campos.push_back(c);
    }
    for (const TLinhaLida& l : linhas) {
        std::vector<QVariant> linha;
        for (const QString& n : nomes)
            linha.push_back(l.contains(n) ? QVariant(l.value(n)) : QVariant());
        p.linhas.push_back(std::move(linha));
    }
    return p;
}

void preenche(TDBGrid* g, const std::vector<TLinhaLida>& linhas) {
    // An empty list builds a packet with no fields and no rows; this is how limpa and
    // mostraPrograma clear a grid.
    g->DataSource()->carregaPacote(Pacote(linhas));
    g->atualiza();
}

// The elements each grid shows, in their order.
const std::vector<const char*> kProgramasPPA = {"CodigoPrograma", "Orgao", "UO", "UE", "CustoTotalPrograma"};
const std::vector<const char*> kProgramasLOA = {"CodigoPrograma", "Orgao", "CustoAnualPrograma"};
const std::vector<const char*> kMetasPPA = {"CodigoIndicador", "IndiceRecente",  "IndiceFuturo",
                                            "QuantidadeAno1",  "QuantidadeAno2", "QuantidadeAno3",
                                            "QuantidadeAno4"};
const std::vector<const char*> kMetasLOA = {"CodigoIndicador", "IndiceRecente", "IndiceFuturo"};
// PPA actions show four years of physical goal and financial cost; LOA actions add function and
// subfunction and show a single year.
const std::vector<const char*> kAcoesPPA = {"Orgao",
                                            "UO",
                                            "UE",
                                            "CodigoAcao",
                                            "MFCFAno1_QuantidadeMetaFisica",
                                            "MFCFAno1_ValorCustoFinanceiro",
                                            "MFCFAno2_QuantidadeMetaFisica",
                                            "MFCFAno2_ValorCustoFinanceiro",
                                            "MFCFAno3_QuantidadeMetaFisica",
                                            "MFCFAno3_ValorCustoFinanceiro",
                                            "MFCFAno4_QuantidadeMetaFisica",
                                            "MFCFAno4_ValorCustoFinanceiro"};
const std::vector<const char*> kAcoesLOA = {"Orgao",
                                            "UO",
                                            "UE",
                                            "FuncaoGoverno",
                                            "SubfuncaoGoverno",
                                            "CodigoAcao",
                                            "QuantidadeMetaFisica",
                                            "ValorCustoFinanceiro"};
const std::vector<const char*> kReceitas = {"Tipo",      "Codigo",    "ReceitaDeducao", "ValorAno1",
                                            "ValorAno2", "ValorAno3", "ValorAno4"};
const std::vector<const char*> kAlteracoes = {
    "Finalidade",       "SuplementacaoAnulacao", "SuplementacaoExcesso", "SuplementacaoSuperavit",
    "EspecialAnulacao", "EspecialExcesso",       "EspecialSuperavit"};

// Tab titles, indexed by the tipo passed to montaAba.
const char* const kAbas[] = {"PPA Atualizado", "LOA Inicial", "LOA Atualizada"};

} // namespace

TDBGrid* TFrmVisualizaPlanejamento::grade(const QString& nome, const std::vector<const char*>& campos,
                                          QWidget* pai) {
    // Each grid gets its own dataset, owned by linhas_ rather than by the grid, so the dataset
    // lives as long as the dialog.
    linhas_.push_back(std::make_unique<TClientDataSet>(nullptr, nome));
    auto* g = new TDBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(linhas_.back().get());
    TDeclaracaoGrid d;
    for (const char* c : campos)
        d.colunas.push_back(ColunaLida(c));
    g->declara(d);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The grids are children deleted by the QDialog base destructor after linhas_ is gone, so each one
// is detached first. findChildren searches recursively, so it also reaches grids nested in
// splitters and sub-tabs.
TFrmVisualizaPlanejamento::~TFrmVisualizaPlanejamento() {
    // the grids let go of their rows before the rows go
    for (TDBGrid* g : findChildren<TDBGrid*>())
        g->setDataSource(nullptr);
}

TFrmVisualizaPlanejamento::TFrmVisualizaPlanejamento(QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Visualiza Arquivos Planejamento"));
    resize(980, 640);
    auto* v = new QVBoxLayout(this);
    abas_ = new QTabWidget(this);
    abas_->setObjectName("PageControl1");
    // Tabs are built in index order 0, 1, 2, so a tab's index equals the tipo that its grids and
    // abre use.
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

QWidget* TFrmVisualizaPlanejamento::montaGrades(Grades& g, int tipo) {
    const bool ppa = tipo == tlPPAAtualizado;
    // The splitter has no parent yet; it gets one when the caller adds it as a tab page.
    auto* w = new QSplitter(Qt::Vertical);
    g.programas = grade("Programas", ppa ? kProgramasPPA : kProgramasLOA, w);
    g.metas = grade("Metas", ppa ? kMetasPPA : kMetasLOA, w);
    g.acoes = grade(QString::fromUtf8("Ações"), ppa ? kAcoesPPA : kAcoesLOA, w);
    // Moving to another programme row refills that group's goals and actions. The lambda keeps a
    // reference to g, an element of abasTipo_, so that storage must stay in place while the dialog
    // lives.
    connect(g.programas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, &g](const QModelIndex& atual) { mostraPrograma(g, atual.row()); });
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
    sub->addTab(montaGrades(a.continuados, tipo), QStringLiteral("Programas Continuado"));
    // The updated PPA has no non-continued sub-tab, so that group's grids are never built; limpa
    // and abre skip them with their null checks.
    if (tipo != tlPPAAtualizado)
        sub->addTab(montaGrades(a.naoContinuados, tipo), QString::fromUtf8("Programas não Continuado"));
    // The initial LOA has no extra grid; the updated PPA gets revenue estimates and the updated
    // LOA gets budget changes.
    if (tipo != tlLOAInicial) {
        a.extra = tipo == tlPPAAtualizado ? grade("Receitas", kReceitas, sub)
                                          : grade("AlteracoesOrcamentarias", kAlteracoes, sub);
        sub->addTab(a.extra, tipo == tlPPAAtualizado ? QStringLiteral("Estimativa de Receita")
                                                     : QString::fromUtf8("Alterações Orçamentárias"));
    }
    v->addWidget(sub, 1);
    // Browsing starts from the current path and only fills the box; nothing is read until "Abrir
    // Arquivo" is pressed.
    connect(procura, &QToolButton::clicked, this, [this, &a] {
        const QString f =
            QFileDialog::getOpenFileName(this, {}, a.caminho->text(), QStringLiteral("XML (*.xml)"));
        if (!f.isEmpty())
            a.caminho->setText(f);
    });
    // tipo is captured by value, so each tab's button opens its own kind of file.
    connect(abre_, &QPushButton::clicked, this, [this, tipo] { abre(tipo); });
    return w;
}

// Clears the totals, both groups' read programmes and every grid that was built, including the
// extra grid.
void TFrmVisualizaPlanejamento::limpa(Aba& a) {
    a.totais->clear();
    for (Grades* g : {&a.continuados, &a.naoContinuados}) {
        g->lidos.clear();
        for (TDBGrid* t : {g->programas, g->metas, g->acoes})
            if (t)
                preenche(t, {});
    }
    if (a.extra)
        preenche(a.extra, {});
}

bool TFrmVisualizaPlanejamento::abre(int tipo) {
    Aba& a = abasTipo_[tipo];
    // Everything is cleared before reading, so a file that fails to read leaves the tab empty
    // instead of showing the previous file.
    limpa(a);
    const TDocumentoLido d = LeArquivoPlanejamento(a.caminho->text().trimmed(), tipo);
    if (!d.erro.isEmpty()) {
        Mensagem(d.erro, mtWarning);
        return false;
    }
    const TLinhaLida& c = d.cabecalho;
    // Amounts pass through ValorLido; the programme count is shown exactly as read.
    QStringList t{"Qtd.Programas: " + c.value("QuantidadeProgramas"),
                  "Valor Total dos Programas: " + ValorLido(c.value("DespesaTotalProgramas")),
                  QString::fromUtf8("Valor Total das Ações: ") + ValorLido(c.value("DespesaTotalAcoes"))};
    if (tipo == tlPPAAtualizado)
        t << QString::fromUtf8("Previsão de Receita: ") + ValorLido(c.value("PrevisaoTotalReceitas"));
    // The updated LOA adds six supplementation totals and the expected revenue, each formatted the
    // same way.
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
            t << QString::fromUtf8(e.rotulo) + ValorLido(c.value(QString::fromLatin1(e.campo)));
    }
    a.totais->setText(t.join(QStringLiteral("    ")));
    for (const TProgramaLido& p : d.programas)
        (p.continuado || tipo == tlPPAAtualizado ? a.continuados : a.naoContinuados).lidos.push_back(p);
    for (Grades* g : {&a.continuados, &a.naoContinuados}) {
        // Skips a group whose grids were never built (the non-continued group of the updated PPA).
        if (!g->programas)
            continue;
        std::vector<TLinhaLida> linhas;
        for (const TProgramaLido& p : g->lidos)
            linhas.push_back(p.campos);
        preenche(g->programas, linhas);
        // Makes the first programme current on its code column. The explicit mostraPrograma call
        // below fills goals and actions whether or not this emits currentRowChanged, and clears
        // them when there are no programmes.
        if (!linhas.empty())
            g->programas->setCurrentIndex(
                g->programas->model()->index(0, g->programas->colunaDoCampo("CODIGOPROGRAMA")));
        mostraPrograma(*g, linhas.empty() ? -1 : 0);
    }
    // Only the updated PPA and the updated LOA have an extra grid: revenues for the first, budget
    // changes for the second.
    if (a.extra)
        preenche(a.extra, tipo == tlPPAAtualizado ? d.receitas : d.alteracoes);
    return true;
}

void TFrmVisualizaPlanejamento::mostraPrograma(Grades& g, int linha) {
    // Row numbers match g.lidos because the programmes grid was filled from lidos in the same
    // order; -1 or any row past the end clears both detail grids.
    if (linha < 0 || linha >= int(g.lidos.size())) {
        preenche(g.metas, {});
        preenche(g.acoes, {});
        return;
    }
    preenche(g.metas, g.lidos[linha].indicadores);
    preenche(g.acoes, g.lidos[linha].acoes);
}

// The non-continued group of the updated PPA has no grids built (see montaAba).
TDBGrid* TFrmVisualizaPlanejamento::programas(int tipo, bool continuado) const {
    return (continuado ? abasTipo_[tipo].continuados : abasTipo_[tipo].naoContinuados).programas;
}
TDBGrid* TFrmVisualizaPlanejamento::metas(int tipo, bool continuado) const {
    return (continuado ? abasTipo_[tipo].continuados : abasTipo_[tipo].naoContinuados).metas;
}
TDBGrid* TFrmVisualizaPlanejamento::acoes(int tipo, bool continuado) const {
    return (continuado ? abasTipo_[tipo].continuados : abasTipo_[tipo].naoContinuados).acoes;
}
// The totals line written by abre; it is empty after limpa or a failed read.
QString TFrmVisualizaPlanejamento::totais(int tipo) const {
    return abasTipo_[tipo].totais->text();
}
