// The document viewer on a large document, one step per run so that each has its own peak memory:
//
//   BenchVisualizador parse ARQUIVO        bare libxml2 parse of the document
//   BenchVisualizador valida ARQUIVO XSD   "Validar": the shared validator against the schema
//   BenchVisualizador abre ARQUIVO         the viewer offscreen: open the file, draw its first screen, then
//                                          run the event loop until the whole text is in and its status shown
//
// Each prints its time and peak resident memory; bench/visualizador.sh runs them and xmllint. "abre" also
// prints when the first screen was drawn and the longest the event loop went without a turn meanwhile.
#include "components/ui/TMemoLinhas.h"
#include "core/TValidadorXSD.h"
#include "entities/ui/TFormXmlEdit.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <libxml/parser.h>
#include <string>

namespace {

double picoMiB() {
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha))
        if (linha.rfind("VmHWM:", 0) == 0)
            return std::strtod(linha.c_str() + 6, nullptr) / 1024.0;
    return -1;
}

// CPU seconds of the calling thread: on a busy machine the screen's own work, apart from waiting.
double cpuDaLinha() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void relata(const char* passo, const QElapsedTimer& t, const QString& arquivo, const QString& extra = {}) {
    const double tamanho = double(QFileInfo(arquivo).size()) / (1024.0 * 1024.0);
    const double pico = picoMiB();
    std::printf("%-8s %8.3f s  peak RSS %8.1f MiB (%.2f of the file's %.1f MiB) %s\n", passo,
                double(t.nsecsElapsed()) / 1e9, pico, pico / tamanho, tamanho, qPrintable(extra));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s parse|valida|abre ARQUIVO [XSD]\n", argv[0]);
        return 2;
    }
    const QString passo = QString::fromLocal8Bit(argv[1]);
    const QString arquivo = QString::fromLocal8Bit(argv[2]);
    QElapsedTimer t;
    if (passo == "parse") {
        t.start();
        xmlDocPtr doc = xmlReadFile(QFile::encodeName(arquivo).constData(), nullptr, XML_PARSE_NONET);
        if (!doc)
            return 1;
        xmlFreeDoc(doc);
        relata("parse", t, arquivo);
    } else if (passo == "valida" && argc > 3) {
        t.start();
        const TResultadoValidacao r = ValidaXMLComEsquema(arquivo, QString::fromLocal8Bit(argv[3]));
        relata("valida", t, arquivo,
               r.valido ? QStringLiteral("valid") : r.mensagem().replace('\r', QLatin1String(" | ")));
    } else if (passo == "abre") {
        TFormXmlEdit tela;
        tela.show();
        t.start();
        const double cpu0 = cpuDaLinha();
        tela.EditXmlFile->setEditText(arquivo);
        tela.btnLoadClick();
        // The first screen drawn, as a user sees it.
        tela.MemoXml->viewport()->repaint();
        const double texto = double(t.nsecsElapsed()) / 1e9;
        const double textoCpu = cpuDaLinha() - cpu0;
        const bool temTexto = !tela.MemoXml->linha(0).isEmpty();
        // The screen's event loop until the whole text is in and the status shown; a timer that asks for
        // a turn every millisecond measures the longest the loop was held, in time and in the screen
        // thread's CPU (apart from the machine's other work).
        QEventLoop laco;
        QTimer relogio;
        QElapsedTimer volta;
        qint64 maiorVolta = 0;
        double cpuVolta = cpuDaLinha();
        double maiorCpu = 0;
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            maiorVolta = std::max(maiorVolta, volta.restart());
            const double cpu = cpuDaLinha();
            maiorCpu = std::max(maiorCpu, cpu - cpuVolta);
            cpuVolta = cpu;
            if (!tela.MemoXml->carregando() && tela.painel(1) != QLatin1String("..."))
                laco.quit();
        });
        volta.start();
        relogio.start(1);
        laco.exec();
        relata(
            "abre", t, arquivo,
            QStringLiteral("status %1, %2 lines (text shown after %3 s, %4 s of the screen thread's CPU%5; "
                           "event loop held at most %6 ms, %7 ms of CPU)")
                .arg(tela.painel(1))
                .arg(tela.MemoXml->linhas())
                .arg(texto, 0, 'f', 3)
                .arg(textoCpu, 0, 'f', 3)
                .arg(temTexto ? QString() : QStringLiteral(", NO TEXT"))
                .arg(maiorVolta)
                .arg(maiorCpu * 1000, 0, 'f', 0));
    } else {
        return 2;
    }
    return 0;
}
