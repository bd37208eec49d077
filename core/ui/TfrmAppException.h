#pragma once
// The application-wide exception handler: an error that leaves an event handler is shown as a
// Portuguese box titled "Atenção" and the program goes on; after a lost connection it reconnects.
#include <QApplication>
#include <exception>
#include <functional>

class TfrmAppException {
public:
    static void AppException(std::exception_ptr erro);
    // What reconnects the databases after a lost connection; empty: nothing to reconnect.
    static void DefineReconexao(std::function<void()> reconecta);
    static bool ConexaoPerdida(const QString& mensagem);
};

// The application whose event dispatch routes escaping exceptions to the handler.
class TAplicacaoZeltra : public QApplication {
public:
    TAplicacaoZeltra(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};
