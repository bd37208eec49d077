/*
 * Lists the stored layouts from TGerenciadorLayouts and runs its operations from a grid of
 * buttons, two per row in the order they are made. Each list entry keeps the layout's pk, its
 * plain name and its default flag in its data; pk 0 stands for no selection. Operations on one
 * layout pass through comSelecao, which warns when nothing is chosen and otherwise runs the action
 * and reloads the list.
 */
#include "components/ui/TFrmGerenciadorLayout.h"
#include "components/TGerenciadorLayouts.h"
#include "core/Mensagens.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>

TFrmGerenciadorLayout::TFrmGerenciadorLayout(TGerenciadorLayouts& gerenciador, QWidget* pai)
    : QDialog(pai), g_(gerenciador), lista_(new QListWidget(this)) {
    setObjectName("FrmGerenciadorLayout");
    setWindowTitle(QStringLiteral("Gerenciador de Layouts - %1").arg(g_.nomeRelatorio()));
    lista_->setObjectName("lista");
    auto* grade = new QGridLayout;
    int n = 0;
    // Captures the grid and the counter by reference, so it is usable only while the constructor
    // runs.
    auto botao = [&](const QString& nome, const QString& texto, auto acao) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        connect(b, &QPushButton::clicked, this, acao);
        grade->addWidget(b, n / 2, n % 2);
        ++n;
    };
    auto comSelecao = [this](auto f) {
        return [this, f] {
            const qint64 pk = selecionado();
            if (pk == 0) {
                Mensagem("Selecione um layout!", mtWarning);
                return;
            }
            f(pk);
            // Reloaded after every action, even when the user cancelled a prompt inside it.
            recarrega();
        };
    };
    botao("BtnNovo", "&Novo", [this] {
        const QString nome = pedeNome("Novo layout");
        if (!nome.isEmpty() && g_.novo(nome))
            recarrega();
    });
    botao("BtnAlterar", "&Alterar", comSelecao([this](qint64 pk) { g_.altera(pk); }));
    botao("BtnExcluir", "&Excluir", comSelecao([this](qint64 pk) { g_.exclui(pk); }));
    botao("BtnCopiar", "&Copiar", comSelecao([this](qint64 pk) {
              const QString nome = pedeNome("Copiar layout");
              if (!nome.isEmpty())
                  g_.copia(pk, nome);
          }));
    botao("BtnRenomear", "&Renomear", comSelecao([this](qint64 pk) {
              const QString nome =
                  pedeNome("Renomear layout", lista_->currentItem()->data(Qt::UserRole + 1).toString());
              if (!nome.isEmpty())
                  g_.renomeia(pk, nome);
          }));
    botao("BtnPadrao", "&Padrão", comSelecao([this](qint64 pk) {
              // Toggles: a default layout is unmarked, any other is marked.
              g_.definePadrao(pk, !lista_->currentItem()->data(Qt::UserRole + 2).toBool());
          }));
    botao("BtnUsar", "&Usar na Impressão", comSelecao([this](qint64 pk) { g_.usa(pk); }));
    botao("BtnOriginal", "Layout &Original", [this] {
        g_.restauraOriginal();
        // Only informs; the list is not reloaded.
        Mensagem("O relatório voltou ao layout original do sistema.", mtInformation);
    });
    botao("BtnSalvarArquivo", "&Salvar em Arquivo", comSelecao([this](qint64 pk) {
              const QString arq = QFileDialog::getSaveFileName(this, "Salvar Layout", {}, "Layout (*.rtm)");
              if (!arq.isEmpty())
                  g_.salvaArquivo(pk, arq);
          }));
    botao("BtnCarregarArquivo", "Carregar &de Arquivo", [this] {
        const QString arq = QFileDialog::getOpenFileName(this, "Carregar Layout", {}, "Layout (*.rtm *.emp)");
        if (arq.isEmpty())
            return;
        // Suggests the file name without its folder and last suffix: "vendas.mes.rtm" gives
        // "vendas.mes".
        const QString nome = pedeNome("Nome do layout", QFileInfo(arq).completeBaseName());
        if (!nome.isEmpty() && g_.carregaArquivo(arq, nome))
            recarrega();
    });
    auto* fechar = new QPushButton("&Fechar", this);
    fechar->setObjectName("BtnFechar");
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    // One row below the last full row of buttons, in the right column; with ten buttons n is 10,
    // so row 6.
    grade->addWidget(fechar, n / 2 + 1, 1);
    auto* l = new QHBoxLayout(this);
    l->addWidget(lista_, 1);
    l->addLayout(grade);
    recarrega();
}

void TFrmGerenciadorLayout::recarrega() {
    // The layout chosen stays chosen, so the next button acts on it too.
    const qint64 atual = selecionado();
    lista_->clear();
    for (const TLayoutArmazenado& a : g_.layouts()) {
        auto* item = new QListWidgetItem(a.padrao ? a.nome + " (padrão)" : a.nome, lista_);
        item->setData(Qt::UserRole, a.pk);
        item->setData(Qt::UserRole + 1, a.nome);
        item->setData(Qt::UserRole + 2, a.padrao);
        // pk 0 never matches, so with nothing chosen before, nothing is chosen after.
        if (atual != 0 && a.pk == atual)
            lista_->setCurrentItem(item);
    }
}

qint64 TFrmGerenciadorLayout::selecionado() const {
    return lista_->currentItem() ? lista_->currentItem()->data(Qt::UserRole).toLongLong() : 0;
}

QString TFrmGerenciadorLayout::pedeNome(const QString& titulo, const QString& atual) {
    bool ok = false;
    const QString nome =
        QInputDialog::getText(this, titulo, "Nome do layout:", QLineEdit::Normal, atual, &ok);
    // Cancel and names made only of spaces both give an empty string, which every caller treats as
    // "do nothing".
    return ok ? nome.trimmed() : QString();
}
