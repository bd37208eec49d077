/*
 * Builds a QMessageBox from a TPedidoMensagem. The request's type gives the icon and the default
 * title, and its button set picks entries from a fixed table in table order. Each button is tagged
 * with its result code in a "resultado" property. mostra runs the box modally and turns the button
 * clicked, or the escape button, back into that code.
 */
#include "core/ui/TMensageiroTela.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

namespace {
struct DadosBotao {
    TMsgDlgBtn botao;
    const char* texto;
    QMessageBox::ButtonRole papel;
};
// Table order is the order in which buttons are added, and it decides which caption in legendas
// goes to which chosen button.
constexpr DadosBotao kBotoes[] = {
    {mbYes, "&Sim", QMessageBox::YesRole},
    {mbNo, "&Não", QMessageBox::NoRole},
    {mbOK, "OK", QMessageBox::AcceptRole},
    {mbCancel, "Cancelar", QMessageBox::RejectRole},
    {mbAbort, "&Abortar", QMessageBox::RejectRole},
    {mbRetry, "&Repetir", QMessageBox::AcceptRole},
    {mbIgnore, "&Ignorar", QMessageBox::AcceptRole},
    {mbAll, "&Todos", QMessageBox::YesRole},
    {mbNoToAll, "N&ão para todos", QMessageBox::NoRole},
    {mbYesToAll, "Sim para &todos", QMessageBox::YesRole},
};

// Used only when the request has no title; a type outside the switch gets an empty title.
QString tituloDoTipo(TMsgDlgType tipo) {
    switch (tipo) {
    case mtWarning:
        return QStringLiteral("Atenção");
    case mtError:
        return QStringLiteral("Erro");
    case mtInformation:
        return QStringLiteral("Informação");
    case mtConfirmation:
        return QStringLiteral("Confirmação");
    case mtCustom:
        return QApplication::applicationName();
    }
    return {};
}

QMessageBox::Icon iconeDoTipo(TMsgDlgType tipo) {
    switch (tipo) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}
} // namespace

QMessageBox* TMensageiroTela::criaCaixa(const TPedidoMensagem& p) {
    auto* caixa = new QMessageBox(QApplication::activeWindow());
    caixa->setIcon(iconeDoTipo(p.tipo));
    caixa->setWindowTitle(p.titulo.isEmpty() ? tituloDoTipo(p.tipo) : p.titulo);
    // Lines are joined with carriage returns, as the messages are written.
    caixa->setText(QString(p.texto).replace("\r\n", "\n").replace('\r', '\n'));
    // An empty button set shows OK alone.
    const TMsgDlgButtons botoes = p.botoes ? p.botoes : mbOKOnly;
    QAbstractButton* padrao = nullptr;
    qsizetype ordem = 0;
    for (const auto& b : kBotoes) {
        if (!(botoes & Botao(b.botao)))
            continue;
        // Captions are taken by position among the chosen buttons. With mbYes|mbNo and one
        // caption, Yes shows that caption as an ActionRole button and No keeps "&Não" with NoRole.
        const bool propria = ordem < p.legendas.size();
        // Buttons of one role keep the order they were added in, whatever the platform's order of roles:
        // a box of choices shows them as its caller lists them.
        QAbstractButton* botao = propria ? caixa->addButton(p.legendas.at(ordem), QMessageBox::ActionRole)
                                         : caixa->addButton(QString::fromUtf8(b.texto), b.papel);
        ++ordem;
        if (propria) {
            // Captioned buttons of a box of choices: one width, the hand cursor.
            botao->setFixedWidth(110);
            botao->setCursor(Qt::PointingHandCursor);
        }
        // mostra reads this property back to return the result code.
        botao->setProperty("resultado", ResultadoDoBotao(b.botao));
        botao->setObjectName(QStringLiteral("botao%1").arg(int(b.botao)));
        // The first chosen button is the default unless botaoPadrao names a later one; a
        // botaoPadrao outside the set leaves the first.
        if (!padrao || b.botao == p.botaoPadrao)
            padrao = botao;
        // When both are present the later one wins, so with No and Cancel it is Cancel.
        if (b.botao == mbCancel || b.botao == mbNo)
            caixa->setEscapeButton(botao);
    }
    if (auto* pb = qobject_cast<QPushButton*>(padrao))
        caixa->setDefaultButton(pb);
    return caixa;
}

int TMensageiroTela::mostra(const TPedidoMensagem& pedido) {
    // The box is parented to the active window but deleted here as soon as mostra returns.
    std::unique_ptr<QMessageBox> caixa(criaCaixa(pedido));
    caixa->exec();
    QAbstractButton* clicado = caixa->clickedButton();
    // Closed without a click, the box returns the escape button's result, or mrCancel when there
    // is none.
    if (!clicado)
        return caixa->escapeButton() ? caixa->escapeButton()->property("resultado").toInt() : mrCancel;
    return clicado->property("resultado").toInt();
}
