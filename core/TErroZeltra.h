#pragma once
// The base of the program's exceptions: its text, carried as UTF-8, is the Portuguese message for the user.
// Screens and the application-wide handler catch this one type.
#include <QString>
#include <stdexcept>

class TErroZeltra : public std::runtime_error {
public:
    explicit TErroZeltra(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromUtf8(what()); }
    // Shows the message in a box titled "Atenção"; database errors translate Firebird's text first.
    virtual void mostra() const;
};

// The Portuguese text of any failure of ours: every exception of the program carries it as UTF-8.
QString TextoDoErro(const std::exception& e);
