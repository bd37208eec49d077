/*
 * Starts the program. It picks screen or terminal messages, reads the arguments and holds a
 * per-user lock so one instance runs. It then loads the configuration, opens the databases and
 * checks their version. Last it builds and shows the main window, whose first show runs AoExibir
 * for the hand-off, the second gate and the budget-plan cycle. Exit codes are 3 when already
 * running, 2 when the version check fails and 1 on configuration, database or other errors;
 * otherwise the event loop's code is returned.
 */
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TInicioZeltra.h"
#include "core/TPassagemQorn.h"
#include "core/ui/TFrmPrincipalZeltra.h"
#include "core/ui/TMensageiroTela.h"
#include "core/ui/TfrmAppException.h"
#include "src/ProgramaZeltra.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

namespace {

const QString kTitulo = QStringLiteral("Atenção");

// Runs without anyone at the screen (ZELTRA_MENSAGENS=terminal): messages go to the terminal and
// each dialog gets its default answer.
class TMensageiroTerminal : public IMensageiro {
public:
    int mostra(const TPedidoMensagem& p) override {
        // Messages use \r as a line break, as the database error text does, so each one becomes \n
        // for the terminal.
        std::fprintf(stderr, "%s\n", QString(p.texto).replace('\r', '\n').toLocal8Bit().constData());
        return ResultadoPadrao(p);
    }
};

// The platform's own dialogs (file choosers, standard buttons) in Portuguese.
void TraduzDialogos(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* tradutor = new QTranslator(&app);
    // When no translation loads, the translator is never installed and dialogs keep their built-in
    // language; parenting it to app frees it with the application.
    if (tradutor->load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(tradutor);
}

// After the window is first shown: the hand-off, the second gate and the budget-plan cycle.
bool AoExibir(TDM& dm) {
    if (vArgumentos.design) {
        DefineUsuarioDesign();
    } else {
        try {
            vQORN_Passagem = PedePassagem(NomeServidorPassagem(vArgumentos.plenda));
        } catch (const TErroPassagem& e) {
            MensagemTitulo(e.mensagem(), kTitulo, mtWarning);
            return false;
        }
        // The display name falls back to the login when the hand-off brings none.
        vQORN_Usuario = vQORN_Passagem.usuario.isEmpty() ? vQORN_Passagem.login : vQORN_Passagem.usuario;
        vQORN_Login = vQORN_Passagem.login;
        vQORN_CodUsuario = vQORN_Passagem.codUsuario;
        // A negative db means no client register is built.
        if (vQORN_Passagem.db >= 0)
            dm.CADCLI = std::make_unique<TCadCli>(dm.Conexao, vQORN_Passagem.db);
    }
    const QString portao = VerificaSegundoPortao(dm);
    if (!portao.isEmpty()) {
        MensagemTitulo(portao, kTitulo, mtError);
        return false;
    }
    AtualizaCicloPPA(dm);
    // One line for whoever started the module from a terminal or a script.
    std::fprintf(stderr, "%s\n",
                 QStringLiteral("Zeltra iniciado: usuário %1, exercício %2")
                     .arg(vQORN_Login, dm.Exercicio())
                     .toLocal8Bit()
                     .constData());
    // ZELTRA_VERIFICA_INICIO=1: check an installation without anyone at the screen, then end.
    if (qEnvironmentVariable("ZELTRA_VERIFICA_INICIO") == QLatin1String("1"))
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    TAplicacaoZeltra app(argc, argv);
    QApplication::setApplicationName("Zeltra");
    TraduzDialogos(app);
    TMensageiroTela tela;
    TMensageiroTerminal terminal;
    // The cast gives both branches the common type IMensageiro*.
    DefineMensageiro(qEnvironmentVariable("ZELTRA_MENSAGENS") == QLatin1String("terminal")
                         ? static_cast<IMensageiro*>(&terminal)
                         : &tela);
    vArgumentos = TArgumentosZeltra::le(QApplication::arguments());

    const QString pasta = qEnvironmentVariable("ZELTRA_PASTA_PROGRAMA");
    if (!pasta.isEmpty())
        DefinePastaPrograma(pasta);

    // One instance per user and main module.
    const QString nome = NomeServidorPassagem(vArgumentos.plenda);
    // Hashing the server name with MD5 gives a fixed-length hex file name whatever characters the
    // name holds, and the same name always maps to the same lock.
    QLockFile trava(QDir::temp().filePath(
        "zeltra-" + QCryptographicHash::hash(nome.toUtf8(), QCryptographicHash::Md5).toHex() + ".lock"));
    // tryLock(0) does not wait, so a lock held by another instance fails at once.
    if (!trava.tryLock(0)) {
        MensagemTitulo(QStringLiteral("O módulo Zeltra já está em execução neste computador!!!"), kTitulo,
                       mtWarning);
        return 3;
    }

    try {
        const TConfigQorn cfg = CarregaConfiguracaoInicial();
        TProgramaZeltra programa(cfg);
        const QString portao = programa.verificaVersao();
        if (!portao.isEmpty()) {
            MensagemTitulo(portao, kTitulo, mtError);
            return 2;
        }
        TDM& dm = programa.dm();
        // AoExibir captures dm, which programa owns; programa stays alive until exec returns
        // inside this block.
        TFrmPrincipalZeltra& principal = programa.montaJanela([&dm] { return AoExibir(dm); });
        principal.show();
        return QApplication::exec();
    } catch (const TErroConfiguracao& e) {
        MensagemTitulo(e.mensagem(), kTitulo, mtError);
    } catch (const TErroBanco& e) {
        MensagemTitulo(QStringLiteral("Não foi possível abrir o banco de dados:\r") + e.mensagem(), kTitulo,
                       mtError);
    } catch (const std::exception& e) {
        MensagemTitulo(TextoDoErro(e), kTitulo, mtError);
    }
    return 1;
}
