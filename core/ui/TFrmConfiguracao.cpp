/*
 * Builds two tabs. The first holds one line edit per configuration value, grouped under file
 * headings. The second has three grids of entities, units and executing units from
 * TCodigosTribunal, plus an editor for the court code. valores_ and campos_ share indices (field i
 * edits value i); this is how pending values are detected and new ones built. Code edits stay
 * pending in codigos_ until gravaCodigos writes them or descarta drops them, and the grids are
 * reloaded after each. closeEvent checks both kinds of pending change and can keep the window
 * open.
 */
#include "core/ui/TFrmConfiguracao.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TIniFile.h"
#include "core/TModeloDataSet.h"
#include "core/ui/TFrmAguarde.h"
#include "core/ui/TFrmPesquisaBase.h"
#include <QCloseEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The caption of every message box on this screen.
const QString kTitulo = QStringLiteral("Atenção");
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}
} // namespace

// codigos_ is bound to the data module's connection here and opened only when the codes tab is
// built.
TFrmConfiguracao::TFrmConfiguracao(TDM& dm, QWidget* pai) : QWidget(pai), dm_(dm), codigos_(dm.Conexao) {
    setObjectName("FrmConfiguracao");
    setWindowTitle(QStringLiteral("Configurações"));
    auto* layout = new QVBoxLayout(this);
    auto* abas = new QTabWidget(this);
    abas->setObjectName("Abas");
    abas->addTab(criaAbaArquivos(), QStringLiteral("Arquivos de Configuração"));
    abas->addTab(criaAbaCodigos(), QStringLiteral("Códigos do Tribunal"));
    layout->addWidget(abas);
}

QWidget* TFrmConfiguracao::criaAbaArquivos() {
    auto* aba = new QWidget(this);
    auto* layout = new QVBoxLayout(aba);
    auto* rolagem = new QScrollArea(aba);
    rolagem->setWidgetResizable(true);
    auto* conteudo = new QWidget(rolagem);
    auto* form = new QFormLayout(conteudo);
    // The values for the client's CNPJ and the data module's year, kept as the baseline for
    // pending changes and for AvisoMudancaAno.
    valores_ = LeValoresConfiguracao(vCNPJCliente, dm_.Exercicio());
    QString arquivo;
    for (const auto& v : valores_) {
        // A bold heading is added whenever a value's file differs from the previous value's, so
        // the values group under their files only when they arrive in file order.
        if (v.arquivo != arquivo) {
            arquivo = v.arquivo;
            auto* titulo = new QLabel("<b>" + arquivo + "</b>", conteudo);
            form->addRow(titulo);
        }
        auto* campo = new QLineEdit(v.valor, conteudo);
        campo->setObjectName("Cfg_" + v.chave);
        if (v.senha)
            campo->setEchoMode(QLineEdit::Password);
        form->addRow(v.rotulo + ":", campo);
        // campos_ grows in step with valores_, which keeps the index pairing that
        // configuracoesPendentes and gravaConfiguracoes depend on.
        campos_.push_back(campo);
    }
    rolagem->setWidget(conteudo);
    layout->addWidget(rolagem);
    auto* gravar = botao(aba, "BtnGravarConfig", QStringLiteral("Gravar Configurações"));
    connect(gravar, &QPushButton::clicked, this, &TFrmConfiguracao::gravaConfiguracoes);
    layout->addWidget(gravar, 0, Qt::AlignRight);
    return aba;
}

QWidget* TFrmConfiguracao::criaAbaCodigos() {
    auto* aba = new QWidget(this);
    auto* layout = new QVBoxLayout(aba);
    codigos_.abre();
    abasCodigos_ = new QTabWidget(aba);
    abasCodigos_->setObjectName("AbasCodigos");
    // Index i of these arrays matches Cadastro (kEntidades 0, kOrgaos 1, kUnidades 2) and the tab
    // order, which alteraCodigoSelecionado relies on when it casts the current tab index.
    TClientDataSet* dados[3] = {&codigos_.Entidades, &codigos_.Orgaos, &codigos_.Unidades};
    const char* nomes[3] = {"GradeEntidades", "GradeOrgaos", "GradeUnidades"};
    const QString titulos[3] = {QStringLiteral("Entidades"), QStringLiteral("Órgãos"),
                                QStringLiteral("Unidades")};
    const TColunaModelo poder{"PODER", QStringLiteral("Poder"), 50};
    const TColunaModelo orgao{"ORGAO", QStringLiteral("Órgão"), 50};
    const TColunaModelo nome{"NOME", QStringLiteral("Nome"), 300};
    const TColunaModelo codigo{"CODZELTRA", QStringLiteral("Código no Tribunal"), 0};
    const QVector<TColunaModelo> colunas[3] = {
        {{"EMPRESA", QStringLiteral("Entidade"), 60}, nome, codigo},
        {poder, orgao, nome, codigo},
        {poder, orgao, {"UNIDADE", QStringLiteral("Unidade"), 60}, nome, codigo}};
    for (int i = 0; i < 3; ++i) {
        grades_[i] = new QTableView(abasCodigos_);
        grades_[i]->setObjectName(QString::fromLatin1(nomes[i]));
        grades_[i]->setSelectionBehavior(QAbstractItemView::SelectRows);
        grades_[i]->setSelectionMode(QAbstractItemView::SingleSelection);
        grades_[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grades_[i]->horizontalHeader()->setStretchLastSection(true);
        modelos_[i] = new TModeloDataSet(dados[i], this);
        modelos_[i]->setColunas(colunas[i]);
        grades_[i]->setModel(modelos_[i]);
        AjustaColunasGrade(grades_[i], *modelos_[i]);
        abasCodigos_->addTab(grades_[i], titulos[i]);
        // The local array dados is captured by value, copying its pointers, because the slot runs
        // after this function has returned.
        connect(grades_[i]->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, i, dados](const QModelIndex& atual) {
                    // edtCodigo_ is created after the grids, so a row change during setup finds it
                    // null and is skipped.
                    if (atual.isValid() && edtCodigo_) {
                        // Model rows count from 0 and record numbers from 1, so grid row 0 is
                        // record 1.
                        dados[i]->setRecNo(atual.row() + 1);
                        edtCodigo_->setText(dados[i]->asString("CODZELTRA"));
                    }
                });
    }
    layout->addWidget(abasCodigos_);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Código no Tribunal:"), aba));
    edtCodigo_ = new QLineEdit(aba);
    edtCodigo_->setObjectName("EdtCodigo");
    edtCodigo_->setMaxLength(10);
    linha->addWidget(edtCodigo_);
    auto* alterar = botao(aba, "BtnAlterarCodigo", QStringLiteral("Alterar Código"));
    auto* gravar = botao(aba, "BtnGravarCodigos", QStringLiteral("Gravar"));
    auto* cancelar = botao(aba, "BtnCancelarCodigos", QStringLiteral("Cancelar Alterações"));
    auto* exportar = botao(aba, "BtnExportar", QStringLiteral("Exportar para Planilha"));
    for (QPushButton* b : {alterar, gravar, cancelar, exportar})
        linha->addWidget(b);
    layout->addLayout(linha);
    connect(alterar, &QPushButton::clicked, this, &TFrmConfiguracao::alteraCodigoSelecionado);
    connect(gravar, &QPushButton::clicked, this, &TFrmConfiguracao::gravaCodigos);
    connect(cancelar, &QPushButton::clicked, this, &TFrmConfiguracao::cancelaCodigos);
    connect(exportar, &QPushButton::clicked, this, [this] { exportaPlanilha(); });
    return aba;
}

bool TFrmConfiguracao::configuracoesPendentes() const {
    // Both sides are trimmed, so added spaces alone do not count as a change.
    for (size_t i = 0; i < campos_.size(); ++i)
        if (campos_[i]->text().trimmed() != valores_[int(i)].valor.trimmed())
            return true;
    return false;
}

bool TFrmConfiguracao::gravaConfiguracoes() {
    // The work is done on a copy, so a refused value leaves valores_ and the files as they were.
    QVector<TValorConfiguracao> novos = valores_;
    for (size_t i = 0; i < campos_.size(); ++i)
        novos[int(i)].valor = campos_[i]->text().trimmed();
    const QString erro = ValidaValoresConfiguracao(novos);
    if (!erro.isEmpty()) {
        MensagemTitulo(erro, kTitulo, mtWarning);
        return false;
    }
    // n, the number of values written, chooses the message: 0 gives "Nenhuma configuração foi
    // alterada.", and 3 gives "(3 alteração(ões))".
    const int n = GravaValoresConfiguracao(novos, vQORN_Login);
    // The warning needs the old and new values together, so it is computed before valores_ is
    // replaced.
    const QString aviso = AvisoMudancaAno(valores_, novos);
    valores_ = novos;
    QString texto = n == 0 ? QStringLiteral("Nenhuma configuração foi alterada.")
                           : QStringLiteral("Configurações gravadas com sucesso (%1 alteração(ões)).").arg(n);
    if (!aviso.isEmpty())
        texto += '\r' + aviso;
    MensagemTitulo(texto, kTitulo, mtInformation);
    return true;
}

bool TFrmConfiguracao::alteraCodigo(Cadastro cadastro, int linha, const QString& codigo) {
    // Lista maps the grid to its list in codigos_; a non-empty text means the code was refused and
    // is shown as a warning.
    const QString erro = codigos_.altera(TCodigosTribunal::Lista(cadastro), linha, codigo);
    if (!erro.isEmpty()) {
        MensagemTitulo(erro, kTitulo, mtWarning);
        return false;
    }
    // After the reload the edited row is selected again, so the user stays on the record just
    // changed.
    modelos_[cadastro]->recarrega();
    grades_[cadastro]->selectRow(linha);
    return true;
}

void TFrmConfiguracao::alteraCodigoSelecionado() {
    const int i = abasCodigos_->currentIndex();
    // The row is -1 when the grid has no current index.
    const int linha = grades_[i]->currentIndex().row();
    if (linha < 0) {
        MensagemTitulo(QStringLiteral("Selecione o registro cujo código deseja alterar."), kTitulo,
                       mtWarning);
        return;
    }
    alteraCodigo(Cadastro(i), linha, edtCodigo_->text());
}

bool TFrmConfiguracao::gravaCodigos() {
    // With nothing pending, saving counts as a success and shows no message.
    if (!codigos_.pendente())
        return true;
    const QStringList erros = codigos_.grava();
    // The models are reloaded even when some codes failed, so the grids show what the dataset
    // holds after the attempt.
    for (auto* m : modelos_)
        m->recarrega();
    if (!erros.isEmpty()) {
        MensagemTitulo(QStringLiteral("Alguns códigos não foram gravados:\r") + erros.join('\r'), kTitulo,
                       mtError);
        return false;
    }
    MensagemTitulo(QStringLiteral("Códigos do Tribunal gravados com sucesso!!!"), kTitulo, mtInformation);
    return true;
}

void TFrmConfiguracao::cancelaCodigos() {
    // Pending codes are dropped, and the reload brings the grids back to the stored values.
    codigos_.descarta();
    for (auto* m : modelos_)
        m->recarrega();
}

void TFrmConfiguracao::exportaPlanilha(const QString& arquivo) {
    QString destino = arquivo;
    // An empty argument asks the user for a path; a caller that passes a file skips the dialog.
    if (destino.isEmpty())
        destino = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar Entidades e Unidades"),
                                               QStringLiteral("ENTIDADES_UNIDADES.xlsx"),
                                               QStringLiteral("Planilha (*.xlsx)"));
    // A cancelled file dialog returns an empty name, and nothing is exported.
    if (destino.isEmpty())
        return;
    // A missing extension is added, so "planilha" becomes "planilha.xlsx"; "X.XLSX" is kept as it
    // is.
    if (!destino.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        destino += QStringLiteral(".xlsx");
    TFrmAguarde aguarde(this);
    // mostra pumps events, so the window paints before ExportaEntidadesPlanilha holds the thread.
    aguarde.mostra(QStringLiteral("Exportando..."));
    ExportaEntidadesPlanilha(dm_.Conexao, destino);
    aguarde.close();
    MensagemTitulo(QStringLiteral("Planilha gravada em %1").arg(destino), kTitulo, mtInformation);
}

void TFrmConfiguracao::closeEvent(QCloseEvent* e) {
    // Sim saves, Não leaves without saving, Cancelar stays on the screen.
    if (configuracoesPendentes()) {
        const int r = MensagemResposta(QStringLiteral("Existem configurações alteradas e não gravadas.\r"
                                                      "Deseja gravá-las antes de sair?"),
                                       mtConfirmation, mbYesNoCancel, mbYes);
        // Configuration values are asked about first. Cancel, or Yes followed by a refused save,
        // keeps the window open before the codes are even asked about.
        if (r == mrCancel || (r == mrYes && !gravaConfiguracoes())) {
            e->ignore();
            return;
        }
    }
    if (codigos_.pendente()) {
        const int r =
            MensagemResposta(QStringLiteral("Existem códigos do Tribunal alterados e não gravados.\r"
                                            "Deseja gravá-los antes de fechar?"),
                             mtConfirmation, mbYesNoCancel, mbYes);
        if (r == mrCancel || (r == mrYes && !gravaCodigos())) {
            e->ignore();
            return;
        }
        // For codes, No discards the pending edits. For values, No needs nothing, since they live
        // only in the fields.
        if (r == mrNo)
            codigos_.descarta();
    }
    QWidget::closeEvent(e);
}
