// The program's peak resident memory on the demo, through its own wiring offscreen, at three points: the
// main window shown; March's run of the monthly screen ("BALANCETE-ISOLADO", the demo's entity, registers,
// trial balance and current accounts ticked, every box answered with its default); March's trial balance
// viewed on the screen "Balancete" opens. The run's closing message, the files it wrote and its error log
// are printed with it, so a failed run shows. Works on the demo installation given (scripts/cria-demo.sh
// lays one out), which the run changes: bench/memoria-demo.sh lays out a fresh one for each run.
//
//   BenchMemoriaDemo PASTA_DEMO            the three points
//   BenchMemoriaDemo PASTA_DEMO prepara    what the user does before March, in a process of its own: the
//                                          entity's closing current accounts of the exercise before loaded
//                                          from ENTRADA as "Carrega XML Entidades" loads them, then the runs
//                                          of January and February, whose files March's run compares with
#include "bench/BenchComum.h"
#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "core/TErroZeltra.h"
#include "core/ui/TfrmAppException.h"
#include "entities/TCarregaXMLEntidade.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "monthly/TdmMensais.h"
#include "monthly/ui/TFrmBalancete.h"
#include "monthly/ui/Tfrmmensais.h"
#include "src/ProgramaZeltra.h"
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

void relata(const char* ponto) {
    std::printf("%-28s peak %6.1f MiB\n", ponto, MemoriaPicoMB());
}

// Clicks a button that may open modal windows: trata gets each as it shows and says whether it dealt with
// it; any other (it would wait for someone at the screen) is named in fechadas and closed.
void ClicaVigiando(QPushButton* botao, const std::function<bool(QDialog&)>& trata, QStringList& fechadas) {
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d && !trata(*d)) {
            fechadas << QString::fromLatin1(d->metaObject()->className());
            d->reject();
        }
    });
    vigia.start(20);
    botao->click();
}

// The city hall's closing current accounts of 2022, in previous-year mode.
QString CarregaAnterior(TDM& dm, const TConfigQorn& cfg) {
    const QString arquivo =
        QDir(PastaPrograma())
            .filePath(QStringLiteral("ENTRADA/BALANCETE-ISOLADO_2022_14_PREFEITURA_CONTAS-CORRENTES_A.XML"));
    QTemporaryDir temporaria;
    const TArquivoPreparado p = PreparaArquivoEntidade(arquivo, temporaria.path(), cfg.ano);
    if (!p.erro.isEmpty())
        return p.erro;
    TEscolhasCarga e;
    e.tipo = TTipoArquivoCarga::ContasCorrentes;
    e.mes = 14;
    e.entidade = QStringLiteral("1");
    e.anterior = true;
    e.usa(p);
    const TResultadoCarga r = TCarregaXMLEntidade(dm).Executa(e);
    return r.ok ? QString() : r.mensagem;
}

template <class T> T* filho(QWidget& tela, const char* nome) {
    return tela.findChild<T*>(QString::fromLatin1(nome));
}

// A month's run as the user starts it: "BALANCETE-ISOLADO", the demo's entity, registers, trial balance and
// current accounts ticked. Prints what it ended with.
void RodaMes(Tfrmmensais& mensal, int mes, TMensageiroRoteiro& mensageiro) {
    filho<QComboBox>(mensal, "COMBOTIPO")->setCurrentIndex(0);
    filho<QComboBox>(mensal, "RzMes")->setCurrentIndex(mes);
    auto* lista = filho<QListWidget>(mensal, "RzCheckList1");
    for (int i : {Tfrmmensais::itCadastros, Tfrmmensais::itContaContabil, Tfrmmensais::itContaCorrente})
        lista->item(i)->setCheckState(Qt::Checked);
    QStringList marcados;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            marcados << lista->item(i)->text();
    const TdmMensais& m = *mensal.dmMensais();
    std::printf("run of %s, %s, entity %s: %s\n", qPrintable(mensal.escolhas().mesTexto),
                qPrintable(mensal.escolhas().tipoTexto), qPrintable(m.ENTIDADE),
                qPrintable(marcados.join(", ")));

    QStringList fechadas;
    mensageiro.limpa();
    const QDateTime inicio = QDateTime::currentDateTime();
    ClicaVigiando(
        filho<QPushButton>(mensal, "btngerar"), [](QDialog&) { return false; }, fechadas);
    const QStringList mensagens = mensageiro.textos();
    QStringList novos;
    for (const QFileInfo& f : QDir(m.CAM).entryInfoList(QDir::Files, QDir::Name))
        if (f.lastModified() >= inicio)
            novos << f.fileName();
    const QStringList log = mensal.textoLog().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    std::printf("  messages: %s\n",
                mensagens.isEmpty() ? "(none)" : qPrintable(mensagens.join(" | ").simplified()));
    std::printf("  files written: %d (%s)\n", m.ArquivosGravados, qPrintable(novos.join(", ")));
    std::printf("  status rows %d, error-log lines %lld\n", mensal.quantidadeLinhas(),
                static_cast<long long>(log.size()));
    for (const QString& l : log.mid(0, 5))
        std::printf("    %s\n", qPrintable(l));
    if (!fechadas.isEmpty())
        std::printf("  windows closed unanswered: %s\n", qPrintable(fechadas.join(", ")));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s PASTA_DEMO [prepara]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TAplicacaoZeltra app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    DefinePastaPrograma(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    TMensageiroRoteiro mensageiro;
    DefineMensageiro(&mensageiro);
    try {
        const TConfigQorn cfg = CarregaConfiguracaoInicial();
        TProgramaZeltra programa(cfg);
        if (const QString portao = programa.verificaVersao(); !portao.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(portao));
            return 1;
        }
        const bool prepara = argc > 2 && qstrcmp(argv[2], "prepara") == 0;
        if (prepara) {
            const QString erro = CarregaAnterior(programa.dm(), cfg);
            std::printf("closing current accounts of %d loaded: %s\n", cfg.ano - 1,
                        erro.isEmpty() ? "yes" : qPrintable(erro.simplified()));
            if (!erro.isEmpty())
                return 1;
        }
        TFrmPrincipalZeltra& principal = programa.montaJanela({});
        principal.show();
        QApplication::processEvents();
        if (!prepara)
            relata("start (main window shown)");

        principal.botao(QStringLiteral("BTNMOVIMENTOS"))->click();
        auto* mensal = qobject_cast<Tfrmmensais*>(principal.telaAtual());
        if (!mensal) {
            std::fprintf(stderr, "the monthly screen did not open\n");
            return 1;
        }
        QApplication::processEvents();
        if (prepara) {
            for (int mes : {0, 1})
                RodaMes(*mensal, mes, mensageiro);
            return 0;
        }
        RodaMes(*mensal, 2, mensageiro);
        relata("March run");

        // "Balancete" opens its screen modally on the run's month and entity; "Visualizar" loads the month.
        QStringList fechadas;
        mensageiro.limpa();
        int linhas = -1;
        QString mesVisto;
        ClicaVigiando(
            filho<QPushButton>(*mensal, "btnBalancete"),
            [&](QDialog& d) {
                auto* balancete = qobject_cast<TFrmBalancete*>(&d);
                if (!balancete)
                    return false;
                if (linhas < 0) { // once: the view's own steps let the watch run again meanwhile
                    linhas = 0;
                    mesVisto = filho<QComboBox>(*balancete, "RzMes")->currentText();
                    filho<QPushButton>(*balancete, "btnVisualizar")->click();
                    QApplication::processEvents();
                    linhas = balancete->modulo().cdsbalancete.recordCount();
                    relata("March trial balance viewed");
                    balancete->reject();
                }
                return true;
            },
            fechadas);
        std::printf("  %s: %d rows; messages: %s\n", qPrintable(mesVisto), linhas,
                    mensageiro.textos().isEmpty() ? "(none)"
                                                  : qPrintable(mensageiro.textos().join(" | ").simplified()));
        if (!fechadas.isEmpty())
            std::printf("  windows closed unanswered: %s\n", qPrintable(fechadas.join(", ")));
        principal.FechaTelaAtual();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(TextoDoErro(e)));
        return 1;
    }
    DefineMensageiro(nullptr);
    return 0;
}
