/*
 * Keeps one replaceable clock function; Agora and Hoje call it when it is set and use the system
 * time when it is empty.
 */
#include "core/Relogio.h"

namespace {
std::function<QDateTime()>& relogioAtual() {
    static std::function<QDateTime()> r;
    return r;
}
} // namespace

QDateTime Agora() {
    return relogioAtual() ? relogioAtual()() : QDateTime::currentDateTime();
}
QDate Hoje() {
    return Agora().date();
}
void DefineRelogio(std::function<QDateTime()> relogio) {
    relogioAtual() = std::move(relogio);
}
