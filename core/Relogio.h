#pragma once
// The one clock of the program; tests set it, since fiscal periods depend on "today".
#include <QDateTime>
#include <functional>

QDateTime Agora();
QDate Hoje();
// An empty function restores the system clock.
void DefineRelogio(std::function<QDateTime()> relogio);
