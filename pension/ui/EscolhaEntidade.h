#pragma once
// The entity picker of the pension screens: its button beside an entity edit, and the check on leaving
// the edit (a typed text that is not a known entity number opens the picker; nothing is queried with
// text that is not a whole number).
#include <functional>

class TDM;
class QLineEdit;
class QToolButton;
class QWidget;

// Shows the picker; on "&Confirmar" the picked entity's number goes into the edit. True when one was
// picked.
bool EscolheEntidade(TDM& dm, QWidget* pai, QLineEdit* edit);
// Binds the button and the edit's exit; `ativo` tells whether the screen is taking input.
void LigaEntidade(
    TDM& dm, QWidget* pai, QLineEdit* edit, QToolButton* botao,
    std::function<bool()> ativo = [] { return true; });
