#pragma once
// The launch hand-off with the suite's main module: the module started by it asks the main module,
// over a local socket, for the logged-in user, the user's rights and the entity database number.
#include "core/TErroZeltra.h"
#include <QString>
#include <QStringList>

struct TPassagemQorn {
    QString usuario; // user's name
    QString login;
    int codUsuario = 0;
    QStringList direitos; // rights of the user in this module
    int db = -1;          // multi-entity database number, -1 without structure
    QString recusa;       // not empty: the main module refused the hand-off, with its reason

    QByteArray serializa() const;
    // Throws TErroPassagem for a text that is not a hand-off.
    static TPassagemQorn le(const QByteArray& dados);
};

class TErroPassagem : public TErroZeltra {
public:
    explicit TErroPassagem(const QString& mensagem) : TErroZeltra(mensagem) {}
};

// Name of the main module's socket: the other product family ("PLENDA") has a main module of its own.
// ZELTRA_PASSAGEM names another socket (tests and several suites on one machine).
QString NomeServidorPassagem(bool plenda);

// Asks the main module listening on `servidor` for the hand-off; waits at most `esperaMs`.
// Throws TErroPassagem with a Portuguese text when nobody answers, the answer is unreadable or refused.
TPassagemQorn PedePassagem(const QString& servidor, int esperaMs = 10000);

// The rights, the user and the entity database number the rest of the run reads.
extern TPassagemQorn vQORN_Passagem;
bool UsuarioTemDireito(const QString& direito);
