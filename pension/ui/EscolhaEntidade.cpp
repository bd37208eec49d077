/*
 * Connects an entity edit to the company lookup dialog. It fills the edit from the picked record
 * and reopens the lookup when the typed entity is not valid.
 */
#include "pension/ui/EscolhaEntidade.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "pension/TCadastroFundos.h"
#include <QLineEdit>
#include <QToolButton>

bool EscolheEntidade(TDM& dm, QWidget* pai, QLineEdit* edit) {
    TFrmPesquisaEmpresa picker(dm.Conexao, pai);
    const TPedidoMensagem pedido{QStringLiteral("Pesquisa de Entidades"), QString(), mtInformation,
                                 mbOKCancel, -1};
    // A pick counts only when the dialog returned OK and its lookup data set is open and not
    // empty; EMPRESA is read from that set's current record.
    const bool escolheu = Mensageiro().mostraTela(pedido, [&picker] { return picker.exec(); }) == mrOk &&
                          picker.cdsLocEmpresa.active() && !picker.cdsLocEmpresa.isEmpty();
    if (escolheu)
        edit->setText(picker.cdsLocEmpresa.asString(QStringLiteral("EMPRESA")));
    // The focus goes back to the edit even after a cancel, as long as the edit is enabled.
    if (edit->isEnabled())
        edit->setFocus();
    return escolheu;
}

// `dm` is captured by reference in both handlers, so it has to outlive `pai`, which owns the
// connections.
void LigaEntidade(TDM& dm, QWidget* pai, QLineEdit* edit, QToolButton* botao, std::function<bool()> ativo) {
    if (botao)
        QObject::connect(botao, &QToolButton::clicked, pai,
                         [&dm, pai, edit] { EscolheEntidade(dm, pai, edit); });
    QObject::connect(edit, &QLineEdit::editingFinished, pai, [&dm, pai, edit, ativo] {
        // Leaving the edit does nothing when the screen is not taking input, when the edit is
        // blank, or when the text names a valid entity.
        if (!ativo() || edit->text().trimmed().isEmpty() || EntidadeValida(dm, edit->text()))
            return;
        EscolheEntidade(dm, pai, edit);
    });
}
