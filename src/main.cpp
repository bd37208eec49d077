#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TdmLog.h"
#include "rules/TPCASP.h"
#include "rules/TPCASPDataQORN.h"
#include <QCoreApplication>
#include <cstdio>

namespace {

// Until the screens exist, questions go to the terminal and are answered with each dialog's default.
class TMensageiroConsole : public IMensageiro {
public:
    int mostra(const TPedidoMensagem& p) override {
        std::fprintf(stderr, "%s\n", QString(p.texto).replace('\r', '\n').toLocal8Bit().constData());
        return ResultadoPadrao(p);
    }
};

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
    return p;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Zeltra");
    TMensageiroConsole console;
    DefineMensageiro(&console);
    const QString pasta = qEnvironmentVariable("ZELTRA_PASTA_PROGRAMA");
    if (!pasta.isEmpty())
        DefinePastaPrograma(pasta);
    try {
        const TConfigQorn cfg = CarregaConfiguracaoInicial();
        TDM dm(ParametrosDoQorn(cfg));
        DM = &dm;
        // The audit log writes through a connection of its own.
        TdmLog log(dm.Conexao.parametros());
        DefineDmLog(&log);
        const QString gate = dm.VerificaVersaoBanco();
        if (!gate.isEmpty()) {
            MensagemOK(gate, mtError);
            dm.Conexao.desconectar();
            DefineDmLog(nullptr);
            return 2;
        }
        std::printf("%s\n", QStringLiteral("Cliente: %1 (%2), exercício %3")
                                .arg(dm.CADCLI->Nome(), dm.Estado(), dm.Exercicio())
                                .toLocal8Bit()
                                .constData());
        DefineDmLog(nullptr);
        return 0;
    } catch (const TErroBanco& e) {
        MensagemOK(e.mensagem(), mtError);
    } catch (const std::exception& e) {
        MensagemOK(QString::fromUtf8(e.what()), mtError);
    }
    return 1;
}
