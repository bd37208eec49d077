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
// Writes the values that differ from the files, logs each change in the audit log and returns how
// many were written. Throws TErroConfiguracao when a file cannot be written.
int GravaValoresConfiguracao(const QVector<TValorConfiguracao>& valores, const QString& usuario);
