#pragma once
// The values of QORN.INI and ZELTRA.INI that the configuration screen edits, as one list of keys.
#include <QString>
#include <QVector>

struct TValorConfiguracao {
    QString arquivo; // "QORN.INI" or "ZELTRA.INI"
    QString secao;
    QString chave;
    QString rotulo; // caption on the screen
    QString valor;
    bool senha = false; // shown masked and never written to the audit log
};

extern const QString kChavePortal; // ZELTRA.INI [PATH] PORTAL: the court's portal address

// The keys for the client's tax number and exercise year, with the values the files hold now.
QVector<TValorConfiguracao> LeValoresConfiguracao(const QString& cnpjCliente, const QString& ano);
// Empty when the program can start with these values; otherwise the refusal to show.
QString ValidaValoresConfiguracao(const QVector<TValorConfiguracao>& valores);
// The note a save adds when it changed the exercise year (empty otherwise): the running program keeps
// the year it started with.
QString AvisoMudancaAno(const QVector<TValorConfiguracao>& antes, const QVector<TValorConfiguracao>& depois);
// Writes the values that differ from the files, logs each change in the audit log and returns how
// many were written. Throws TErroConfiguracao when a file cannot be written.
int GravaValoresConfiguracao(const QVector<TValorConfiguracao>& valores, const QString& usuario);
