#include "bindings/TDocumentoMensal.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TInicioZeltra.h"
#include "core/TPassagemQorn.h"
#include "core/TdmLog.h"
#include "core/ui/TFrmPrincipalZeltra.h"
#include "core/ui/TMensageiroTela.h"
#include "core/ui/TfrmAppException.h"
#include "monthly/IFasesMensais.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "monthly/ui/TFrmArmazenado.h"
#include "monthly/ui/Tfrmmensais.h"
#include "pension/RegrasEscritorPrevidencia.h"
#include "planning/RegrasEscritorPlanejamento.h"
#include "procurement/RegrasEscritorLicitacoes.h"
#include "rules/TPCASP.h"
#include "rules/TPCASPDataQORN.h"
#include "rules/TVerificacoesCadastro.h"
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
        std::fprintf(stderr, "%s\n", QString(p.texto).replace('\r', '\n').toLocal8Bit().constData());
        return ResultadoPadrao(p);
    }
};

// The registration checks log in with the suite's own database user; a setting, with the suite's default.
struct TLoginVerificacoes {
    QString usuario, senha, cnpjEntidadeFixa;
};

TLoginVerificacoes LeLoginVerificacoes(const QString& arquivoQorn) {
    const TIniFile ini(arquivoQorn);
    return {ini.ReadString("VERIFICACOES", "USUARIO", "YCXSDZUMP4"),
            ini.ReadString("VERIFICACOES", "SENHA", "wuzq"),
            ini.ReadString("VERIFICACOES", "CNPJ_ENTIDADE_FIXA", {})};
}

TParametrosTDM ParametrosDoQorn(const TConfigQorn& cfg) {
    TParametrosTDM p;
    p.principal = cfg.parametrosBancoExercicio();
    p.pcasp = cfg.parametrosBanco("TCE_PCASP.FDB", CodigoCaminho::kReferencia);
    p.tcefdb = cfg.parametrosBanco("TCE.FDB", CodigoCaminho::kReferencia);
    p.modeloAnterior = p.principal;
    p.pastaBancoAnterior = cfg.pasta(CodigoCaminho::kBancoAnterior);
    p.pastaDados = RetornaCaminho(CodigoCaminho::kDados);
    p.exercicio = cfg.ano;
    p.fabricaPCASP = [](TDM& dm, const QString& estado, const QString& exercicio) -> std::shared_ptr<IPCASP> {
        return std::make_shared<TPCASP>(estado, exercicio,
                                        std::make_shared<TPCASPDataQORN>(&dm.Conexao, &dm.ConexaoPCASP), -1);
    };
    const TLoginVerificacoes login = LeLoginVerificacoes(cfg.arquivo);
    p.fabricaVerificacoes = [login](TDM& dm) {
        TParametrosConexao principal = dm.Conexao.parametros();
        TParametrosConexao pcasp = dm.ConexaoPCASP.parametros();
        for (TParametrosConexao* c : {&principal, &pcasp}) {
            c->usuario = login.usuario;
            c->senha = login.senha;
        }
        const bool padrao = dm.PCASP_OBJ && dm.PCASP_OBJ->UtilizaPlanoPadrao();
        return std::make_shared<TVerificacoesCadastro>(QString(), principal, pcasp, padrao, -1,
                                                       login.cnpjEntidadeFixa);
    };
    return p;
}

// The platform's own dialogs (file choosers, standard buttons) in Portuguese.
void TraduzDialogos(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* tradutor = new QTranslator(&app);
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
        vQORN_Usuario = vQORN_Passagem.usuario.isEmpty() ? vQORN_Passagem.login : vQORN_Passagem.usuario;
        vQORN_Login = vQORN_Passagem.login;
        vQORN_CodUsuario = vQORN_Passagem.codUsuario;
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
    DefineMensageiro(qEnvironmentVariable("ZELTRA_MENSAGENS") == QLatin1String("terminal")
                         ? static_cast<IMensageiro*>(&terminal)
                         : &tela);
    vArgumentos = TArgumentosZeltra::le(QApplication::arguments());

    const QString pasta = qEnvironmentVariable("ZELTRA_PASTA_PROGRAMA");
    if (!pasta.isEmpty())
        DefinePastaPrograma(pasta);

    // One instance per user and main module.
    const QString nome = NomeServidorPassagem(vArgumentos.plenda);
    QLockFile trava(QDir::temp().filePath(
        "zeltra-" + QCryptographicHash::hash(nome.toUtf8(), QCryptographicHash::Md5).toHex() + ".lock"));
    if (!trava.tryLock(0)) {
        MensagemTitulo(QStringLiteral("O módulo Zeltra já está em execução neste computador!!!"), kTitulo,
                       mtWarning);
        return 3;
    }

    try {
        const TConfigQorn cfg = CarregaConfiguracaoInicial();
        TDM dm(ParametrosDoQorn(cfg));
        DM = &dm;
        TdmLog log(dm.Conexao.parametros());
        DefineDmLog(&log);
        struct Limpeza {
            ~Limpeza() {
                DefineDmLog(nullptr);
                TfrmAppException::DefineReconexao({});
            }
        } limpeza;
        const QString portao = dm.VerificaVersaoBanco();
        if (!portao.isEmpty()) {
            MensagemTitulo(portao, kTitulo, mtError);
            dm.Conexao.desconectar();
            return 2;
        }
        TfrmAppException::DefineReconexao([&dm] {
            dm.Conexao.desconectar();
            dm.Conexao.conectar();
        });

        // Each library's rules for the common XML writer.
        RegistraRegrasEscritorMensais();
        RegistraRegrasEscritorLicitacoes();
        RegistraRegrasEscritorPlanejamento();
        RegistraRegrasEscritorPrevidencia();

        // The monthly run's phases, each from the part that provides it.
        FasesMensais().cadastros = [](TdmMensais& m, const QString& reenvio) { m.cadastros(reenvio); };
        TContasCorrentes::Registra(FasesMensais());
        FasesMensais().conciliacao = [](TdmMensais& m, const QString& DTFIM) { m.Conciliacao(DTFIM); };
        TFrmArmazenado::Registra();
        TFrmPrincipalZeltra::RegistraTela(
            "BTNMOVIMENTOS", [&dm](QWidget* pai) -> QWidget* { return new Tfrmmensais(dm, pai); });

        TFrmPrincipalZeltra::Opcoes opcoes;
        opcoes.compras = vArgumentos.compras;
        opcoes.pastaReferencia = cfg.pasta(CodigoCaminho::kReferencia);
        opcoes.aoExibir = [&dm] { return AoExibir(dm); };
        TFrmPrincipalZeltra principal(opcoes);
        FasesMensais().botoesPrincipal = [&principal](bool habilita) { principal.HabilitaBotoes(habilita); };
        struct SemBotoes {
            ~SemBotoes() { FasesMensais().botoesPrincipal = nullptr; }
        } semBotoes;
        principal.show();
        return QApplication::exec();
    } catch (const TErroConfiguracao& e) {
        MensagemTitulo(e.mensagem(), kTitulo, mtError);
    } catch (const TErroBanco& e) {
        MensagemTitulo(QStringLiteral("Não foi possível abrir o banco de dados:\r") + e.mensagem(), kTitulo,
                       mtError);
    } catch (const std::exception& e) {
        MensagemTitulo(QString::fromLocal8Bit(e.what()), kTitulo, mtError);
    }
    return 1;
}
