#include "src/ProgramaZeltra.h"
#include "bindings/RegrasEscritorLicitacoes.h"
#include "bindings/RegrasEscritorPlanejamento.h"
#include "bindings/TDocumentoMensal.h"
#include "components/IInterfaceRelatorios.h"
#include "components/TAnalytics.h"
#include "components/ui/TInterfaceRelatoriosTela.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TIniFile.h"
#include "core/TInicioZeltra.h"
#include "core/TdmLog.h"
#include "core/ui/TfrmAppException.h"
#include "entities/ui/TFormXmlEdit.h"
#include "entities/ui/TFrmCarregaXML.h"
#include "entities/ui/TFrmReenvioEntidade.h"
#include "entities/ui/TfrmReenvio.h"
#include "monthly/IFasesMensais.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "monthly/ui/TFrmArmazenado.h"
#include "monthly/ui/Tfrmmensais.h"
#include "pension/GeradoresPrevidencia.h"
#include "pension/ui/TelasPrevidencia.h"
#include "planning/ui/Tfrminicial.h"
#include "procurement/GeradoresLicitacao.h"
#include "procurement/ui/TFrmLicitacao.h"
#include "procurement/ui/TFrmSelecaoLicit.h"
#include "rules/TPCASP.h"
#include "rules/TPCASPDataQORN.h"
#include "rules/TVerificacoesCadastro.h"
#include <QApplication>

namespace {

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
    // Read once: the rules object and the checks name the same MG special client.
    const TLoginVerificacoes login = LeLoginVerificacoes(cfg.arquivo);
    p.fabricaPCASP = [fixa = login.cnpjEntidadeFixa](TDM& dm, const QString& estado,
                                                     const QString& exercicio) -> std::shared_ptr<IPCASP> {
        return std::make_shared<TPCASP>(
            estado, exercicio, std::make_shared<TPCASPDataQORN>(&dm.Conexao, &dm.ConexaoPCASP), -1, fixa);
    };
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

} // namespace

TProgramaZeltra::TProgramaZeltra(const TConfigQorn& cfg)
    : compras_(vArgumentos.compras), pastaReferencia_(cfg.pasta(CodigoCaminho::kReferencia)) {
    dm_ = std::make_unique<TDM>(ParametrosDoQorn(cfg));
    DM = dm_.get();
    log_ = std::make_unique<TdmLog>(dm_->Conexao.parametros());
    DefineDmLog(log_.get());
    // Without an address in QORN.INI no hit is sent.
    analytics_ = std::make_unique<TAnalytics>(LeConfigAnalytics(cfg));
    DefineAnalytics(analytics_.get());
}

TProgramaZeltra::~TProgramaZeltra() {
    // The window and its screens go first: they still use everything below.
    principal_.reset();
    FasesMensais() = TFasesMensais{};
    Tfrmmensais::RegistraCarregaXML({});
    Tfrmmensais::RegistraReenvio({});
    Tfrmmensais::RegistraPrevidencia({});
    TFrmPrincipalZeltra::RegistraTela("BTNMOVIMENTOS", nullptr);
    TFrmPrincipalZeltra::RegistraTela("BTNLICITACAO", nullptr);
    GeradoresLicitacao().clear();
    TFrmLicitacao::RegistraSelecao({});
    TFrmPrincipalZeltra::RegistraTela("BTNPLANEJAMENTO", nullptr);
    TFrmPrincipalZeltra::RegistraVisualizador({});
    DefineInterfaceRelatorios(nullptr);
    relatorios_.reset();
    DefineAnalytics(nullptr);
    analytics_.reset();
    TfrmAppException::DefineReconexao({});
    DefineDmLog(nullptr);
    log_.reset();
    if (DM == dm_.get())
        DM = nullptr;
}

QString TProgramaZeltra::verificaVersao() {
    const QString portao = dm_->VerificaVersaoBanco();
    if (!portao.isEmpty()) {
        dm_->Conexao.desconectar();
        return portao;
    }
    TDM& dm = *dm_;
    TfrmAppException::DefineReconexao([&dm] {
        dm.Conexao.desconectar();
        dm.Conexao.conectar();
    });
    return {};
}

TFrmPrincipalZeltra& TProgramaZeltra::montaJanela(std::function<bool()> aoExibir) {
    TDM& dm = *dm_;
    // Each library's rules for the common XML writer.
    RegistraRegrasEscritorMensais();
    RegistraRegrasEscritorLicitacoes();
    RegistraRegrasEscritorPlanejamento();
    // The monthly run's phases, each from the part that provides it.
    FasesMensais().cadastros = [](TdmMensais& m, const QString& reenvio) { m.cadastros(reenvio); };
    TContasCorrentes::Registra(FasesMensais());
    FasesMensais().conciliacao = [](TdmMensais& m, const QString& DTFIM) { m.Conciliacao(DTFIM); };
    RegistraGeradoresPrevidencia(FasesMensais());
    TFrmArmazenado::Registra();
    // The entity import: normal mode from the monthly screen, previous-year mode from the current-accounts
    // phase; each opening has its own instance in FrmCarregaXML.
    Tfrmmensais::RegistraCarregaXML([&dm](QWidget* pai) {
        TFrmCarregaXML tela(dm, pai);
        FrmCarregaXML = &tela;
        tela.exec();
    });
    // The re-send marks of the entity's own registers (the one-entity package), or the re-send registers
    // document of another entity (the municipality package).
    Tfrmmensais::RegistraReenvio([&dm](QWidget* pai, bool municipio) {
        if (municipio) {
            TFrmReenvioEntidade tela(dm, pai);
            tela.exec();
            return;
        }
        TfrmReenvio tela(dm, pai);
        tela.exec();
    });
    // The pension entry screens of the monthly screen's "Previdência" menu.
    Tfrmmensais::RegistraPrevidencia([&dm](QWidget* pai, TTelaPrevidencia tela, int empresa) {
        AbreTelaPrevidencia(dm, pai, tela, empresa);
    });
    FasesMensais().carregaXMLAnterior = [&dm](TdmMensais&) {
        TFrmCarregaXML tela(dm, QApplication::activeWindow());
        FrmCarregaXML = &tela;
        tela.Tag = 2;
        tela.XMLANTERIOR = true;
        // A scripted run answers the opening as a message instead of waiting on the screen.
        const TPedidoMensagem pedido{QStringLiteral("Carregar XML do exercício anterior"),
                                     QStringLiteral("Carregar XML das Entidades"), mtInformation, mbOKOnly,
                                     -1};
        Mensageiro().mostraTela(pedido, [&tela] { return tela.exec(); });
    };
    TFrmPrincipalZeltra::RegistraTela("BTNMOVIMENTOS",
                                      [&dm](QWidget* pai) -> QWidget* { return new Tfrmmensais(dm, pai); });
    RegistraGeradoresLicitacao();
    TFrmLicitacao::RegistraSelecao(AbreSelecaoLicit);
    const bool compras = compras_;
    TFrmPrincipalZeltra::RegistraTela("BTNLICITACAO", [&dm, compras](QWidget* pai) -> QWidget* {
        return new TFrmLicitacao(dm, compras, pai);
    });
    TFrmPrincipalZeltra::RegistraTela("BTNPLANEJAMENTO",
                                      [&dm](QWidget* pai) -> QWidget* { return new Tfrminicial(dm, pai); });
    // The document viewer, one modal instance at a time.
    TFrmPrincipalZeltra::RegistraVisualizador([](QWidget* pai) {
        TFormXmlEdit tela(pai);
        FormXmlEdit = &tela;
        tela.exec();
    });

    TFrmPrincipalZeltra::Opcoes opcoes;
    opcoes.compras = compras_;
    opcoes.pastaReferencia = pastaReferencia_;
    opcoes.aoExibir = std::move(aoExibir);
    principal_ = std::make_unique<TFrmPrincipalZeltra>(opcoes);
    TFrmPrincipalZeltra* principal = principal_.get();
    // Previews, printer dialogs and the layout screens open over the main window.
    relatorios_ = std::make_unique<TInterfaceRelatoriosTela>(principal);
    DefineInterfaceRelatorios(relatorios_.get());
    return *principal_;
}
