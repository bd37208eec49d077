/*
 * Turns any exception that escapes Qt's event delivery into a message box instead of ending the
 * program. TAplicacaoZeltra::notify catches everything and hands it to AppException, which
 * rethrows the exception_ptr to sort it by type. A TErroZeltra shows itself. When its text also
 * looks like a lost database connection and DefineReconexao has set a function, that function is
 * run and its outcome reported.
 */
#include "core/ui/TfrmAppException.h"
#include "core/Mensagens.h"
#include "core/TErroZeltra.h"

namespace {
std::function<void()>& reconexao() {
    static std::function<void()> f;
    return f;
}
const QString kTitulo = QStringLiteral("Atenção");
} // namespace

void TfrmAppException::DefineReconexao(std::function<void()> reconecta) {
    // Replaces any earlier function; an empty one turns reconnection off.
    reconexao() = std::move(reconecta);
}

// True when the message contains any of the fragments, ignoring case.
bool TfrmAppException::ConexaoPerdida(const QString& m) {
    for (const char* t :
         {"connection lost", "unable to complete network request", "error reading data from the connection",
          "error writing data to the connection", "connection shutdown"})
        if (m.contains(QLatin1String(t), Qt::CaseInsensitive))
            return true;
    return false;
}

void TfrmAppException::AppException(std::exception_ptr erro) {
    try {
        std::rethrow_exception(erro);
    } catch (const TErroZeltra& e) {
        e.mostra();
        // Only a TErroZeltra can lead to reconnection; any other std::exception just gets the
        // generic box.
        if (ConexaoPerdida(e.mensagem()) && reconexao()) {
            // Reconnecting reads settings too: whatever it throws is shown here, never past the handler.
            try {
                // Success is reported only when the call returns without throwing.
                reconexao()();
                MensagemTitulo(QStringLiteral("A conexão com o banco de dados foi restabelecida.\r"
                                              "Refaça a última operação."),
                               kTitulo, mtInformation);
            } catch (const std::exception& e2) {
                MensagemTitulo(QStringLiteral("Não foi possível reconectar ao banco de dados:\r") +
                                   TextoDoErro(e2),
                               kTitulo, mtError);
            }
        }
    } catch (const std::exception& e) {
        MensagemTitulo(QStringLiteral("Ocorreu um erro inesperado:\r") + TextoDoErro(e), kTitulo, mtError);
    } catch (...) {
        MensagemTitulo(QStringLiteral("Ocorreu um erro inesperado."), kTitulo, mtError);
    }
}

TAplicacaoZeltra::TAplicacaoZeltra(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplicacaoZeltra::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        // The event loop goes on, and notify returns false for the event that threw.
        TfrmAppException::AppException(std::current_exception());
    }
    return false;
}
