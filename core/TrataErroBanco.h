#pragma once
// Turns a Firebird error text into a Portuguese message for the user.
#include <QString>
#include <functional>

// Shows the message for mensagemErro; true when the text was recognised. An unknown text is still
// shown, as "Ocorreram Problemas..." followed by it, and gives false. A deadlock also ends the program.
bool TrataErroBanco(const QString& mensagemErro);

// How the program ends after a deadlock; an empty function restores the default,
// QCoreApplication::exit(1) when an application exists.
void DefineEncerramentoPrograma(std::function<void()> encerra);
