/*
 * Keeps a process-wide list of the guards now alive, so that the static queries can find the guard
 * over a given screen. The constructor switches off the given controls, remembers each one's
 * earlier state, and filters the screen's events so that its close and Esc become calls to the
 * cancel action. The destructor takes the guard off the list, removes the filter and gives each
 * control that still exists its earlier state back.
 */
#include "components/ui/TGuardaRodada.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <algorithm>

namespace {
// A function-local static, so the list exists on first use by any guard or query.
std::vector<TGuardaRodada*>& abertas() {
    static std::vector<TGuardaRodada*> g;
    return g;
}
} // namespace

TGuardaRodada::TGuardaRodada(QWidget& tela, std::function<void()> cancela, const QList<QWidget*>& controles)
    : tela_(&tela), cancela_(std::move(cancela)), rodada_([this] { pedeCancelamento(); }) {
    for (QWidget* c : controles) {
        if (!c)
            continue;
        // Stores whether the control had not been switched off on its own, so a control that was
        // already off stays off after the guard ends.
        controles_.emplace_back(c, !c->testAttribute(Qt::WA_ForceDisabled));
        c->setEnabled(false);
    }
    tela.installEventFilter(this);
    abertas().push_back(this);
}

TGuardaRodada::~TGuardaRodada() {
    auto& g = abertas();
    g.erase(std::remove(g.begin(), g.end(), this), g.end());
    if (tela_)
        tela_->removeEventFilter(this);
    for (auto& [controle, habilitado] : controles_)
        if (controle)
            controle->setEnabled(habilitado);
}

bool TGuardaRodada::Ativa(const QWidget* tela) {
    return std::any_of(abertas().begin(), abertas().end(),
                       [tela](const TGuardaRodada* g) { return g->tela_ == tela; });
}

bool TGuardaRodada::Recusa(QWidget* tela) {
    for (TGuardaRodada* g : abertas())
        if (g->tela_ == tela) {
            // Only the first guard found over the screen is asked to cancel.
            g->pedeCancelamento();
            return true;
        }
    return false;
}

void TGuardaRodada::pedeCancelamento() {
    if (cancela_)
        cancela_();
}

bool TGuardaRodada::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo == tela_) {
        if (e->type() == QEvent::Close) {
            // Ignoring the event keeps the window open, and returning true keeps the screen from
            // seeing it.
            e->ignore();
            pedeCancelamento();
            return true;
        }
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            pedeCancelamento();
            return true;
        }
    }
    return QObject::eventFilter(alvo, e);
}
