// Builds N current-account records through the typed tree, writes the document through the common
// writer as the current-accounts run does (the month's writer kind and its rules, the corrected-record
// report by record) and prints the time of the whole write, from the first record built to the file
// complete (wall and CPU, in both modes: written as built, the records are written while they are built),
// its throughput per CPU second, the file's size and peak resident memory.
//
//   BenchArvore [N] [distintos] [fluxo] [ordenado] [mes=M]   (N defaults to 200000, M to 3)
//
// With ZELTRA_BENCH_ARQUIVO set, the written document is also copied there (the import's benchmark
// reads it).
// "distintos" makes almost every value differ from record to record, as a worst case for the lines
// the writer shares between equal lines. "fluxo" writes the records as they are built, as the
// current-accounts document does; without it the whole tree is built first. "ordenado" adds the records
// kind by kind, so that the document follows the schema's order. "mes=14" writes the closing month, whose
// writer kind renames the records and the roots.
#include "bench/BenchComum.h"
#include "bindings/TDocumentoMensal.h"
#include "bindings/ZELTRA_CONTASCORRENTES_2023_A.h"
#include "core/GravaArquivoXML.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#ifdef __linux__
#include <string>
#endif

namespace {

using namespace ZELTRA_CONTASCORRENTES_2023_A;

bool distintos = false;

// The value, or with "distintos" the value followed by the record number.
QString V(const char* valor, int i) {
    const QString texto = QString::fromLatin1(valor);
    return distintos ? texto + QString::number(i) : texto;
}

int N(int valor, int i) {
    return distintos ? i : valor;
}

// CPU seconds of the process so far (the benchmark runs on one thread).
double segundosCpu() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// A resident-set figure in MiB ("VmHWM" the peak, "VmRSS" the current); -1 where the system does not say.
double memoriaMiB(const char* campo) {
    const long kb = MemoriaKb((std::string(campo) + ':').c_str());
    return kb < 0 ? -1 : double(kb) / 1024.0;
}

template <class TMovimento> void Movimento(TMovimento* m, int i) {
    m->SetSaldoInicial(QString::number(i % 1000) + V(".00", i));
    m->SetNatInicial(V("D", i));
    m->SetMovimentoCredito(QString::number(i % 97) + V(".50", i));
    m->SetMovimentoDebito(V("0.00", i));
    m->SetSaldoFinal(QString::number(i % 1000 + 1) + V(".50", i));
    m->SetNatFinal(V("C", i));
}

// Three record kinds in turn, the small, the typical and the widest a month has in bulk.
void Registro(TXMLCCListaContasCorrentes_t* cc, int i, int tipo) {
    switch (tipo) {
    case 0: {
        auto* r = cc->DisponibilidadeFinanceira()->Add();
        r->SetEntidade(N(12, i));
        r->SetFonteRecursos(V("01", i));
        r->SetCodigoAplicacao(V("1100000", i));
        r->SetContaContabil(V("821110100", i));
        Movimento(r->MovimentoContabil(), i);
        break;
    }
    case 1: {
        auto* r = cc->CredorFornecedor()->Add();
        r->SetEntidade(N(12, i));
        r->Credor()->CPF()->SetTipo(V("02", i));
        r->Credor()->CPF()->SetNumero(QString::number(10000000000LL + i));
        r->SetContaContabil(V("213110100", i));
        Movimento(r->MovimentoContabil(), i);
        break;
    }
    default: {
        auto* r = cc->EmissaoEmpenho()->Add();
        r->EntidadeOrcamentaria()->SetOrgao(N(12, i));
        r->EntidadeOrcamentaria()->SetUO(N(20100, i));
        r->EntidadeOrcamentaria()->SetUE(N(20101, i));
        r->SetFuncao(V("04", i));
        r->SetSubFuncao(V("122", i));
        r->SetPrograma(V("0001", i));
        r->SetAcao(V("2001", i));
        r->SetClassificacaoDespesa(V("33903000", i));
        r->SetFonteRecursos(V("01", i));
        r->SetCodigoAplicacao(V("1100000", i));
        r->NumeroEmpenho()->SetNumero(QString::number(i));
        r->NumeroEmpenho()->SetAno(V("2023", i));
        r->SetTipoEmpenho(V("1", i));
        r->SetTipoContratacao(V("2", i));
        r->SetTipoConvenio(V("0", i));
        r->Credor()->CNPJ()->SetTipo(V("01", i));
        r->Credor()->CNPJ()->SetNumero(V("12345678000199", i));
        r->SetRegimeDespesa(V("1", i));
        r->DespesaComLicitacao()->SetCodigoComLicitacao(V("3", i));
        r->DespesaComLicitacao()->SetNumeroLicitacao(V("8/2023", i));
        r->SetDataEmissao(V("2023-03-15", i));
        r->SetContaContabil(V("622130100", i));
        Movimento(r->MovimentoContabil(), i);
        break;
    }
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 200000;
    bool fluxo = false, ordenado = false, erro = n <= 0;
    int mes = 3;
    for (int i = 2; i < argc; ++i) {
        if (std::strncmp(argv[i], "mes=", 4) == 0) {
            mes = std::atoi(argv[i] + 4);
            erro = erro || mes < 1 || mes > 14;
        } else if (std::strcmp(argv[i], "distintos") == 0)
            distintos = true;
        else if (std::strcmp(argv[i], "fluxo") == 0)
            fluxo = true;
        else if (std::strcmp(argv[i], "ordenado") == 0)
            ordenado = true;
        else
            erro = true;
    }
    if (erro) {
        std::fprintf(stderr, "uso: %s [REGISTROS] [distintos] [fluxo] [ordenado] [mes=1..14]\n", argv[0]);
        return 2;
    }
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CONTAS-CORRENTES.XML"));
    QElapsedTimer t, total;
    t.start();
    total.start();
    const double cpuInicio = segundosCpu();
    std::unique_ptr<TXMLDocument> doc;
    auto* raiz = AbreDocumentoMensal<TXMLCCDetalheMovimentoMensal_t>(
        doc, TDocumentoMensal::ContasCorrentes, QStringLiteral("ZELTRA_CONTASCORRENTES_2023_A"));
    auto* d = raiz->Descritor();
    d->SetAnoExercicio(QStringLiteral("2023"));
    d->SetTipoDocumento(QStringLiteral("BALANCETE-ISOLADO-CONTA-CORRENTE"));
    d->SetEntidade(12);
    d->SetMunicipio(QStringLiteral("4321"));
    d->SetDataCriacaoXML(QStringLiteral("2023-04-05"));
    d->SetMesExercicio(mes);
    TXMLCCListaContasCorrentes_t* cc = raiz->ContasCorrentes()->Add();

    // The lines as they reach the file, for a checksum that both ways must agree on.
    qint64 linhas = 0, caracteres = 0;
    quint32 soma = 2166136261u; // the lines' hashes folded in order, cheap beside the writer's work
    auto conta = [&](const QString& l) {
        ++linhas;
        caracteres += l.size() + 1;
        soma = (soma ^ quint32(qHash(l))) * 16777619u;
    };
    // The writer as the current-accounts run sets it up: the month's kind, records at depth 2.
    const QString tipo = TipoEscritorMensal(mes);
    TRelatorioGravacaoXML relatorio;
    relatorio.profundidadeRegistro = 2;
    TArquivoXML arquivo(caminho, tipo, &relatorio);
    if (fluxo)
        doc->EscreveEmFluxo(cc, [&](const QString& l) {
            conta(l);
            arquivo.Linha(l);
        });
    for (int i = 0; i < n; ++i)
        Registro(cc, i, ordenado ? int(qint64(i) * 3 / n) : i % 3);
    const double construcao = segundos(t);
    const double memoriaArvore = memoriaMiB("VmRSS");

    t.restart();
    const double cpu0 = segundosCpu();
    if (fluxo) {
        doc->ConcluiFluxo();
    } else {
        doc->Serializa([&](const QString& l) {
            conta(l);
            arquivo.Linha(l);
        });
    }
    arquivo.Conclui();
    const double serializacao = segundos(t);
    const double serializacaoCpu = segundosCpu() - cpu0;
    const double inteiro = segundos(total);
    const double inteiroCpu = segundosCpu() - cpuInicio;
    const double tamanhoMiB = double(QFileInfo(caminho).size()) / (1024.0 * 1024.0);
    const double pico = memoriaMiB("VmHWM");

    std::printf("mode: %s, values: %s, month %d (writer kind \"%s\")\n",
                fluxo ? "written as built" : "whole tree, then written",
                distintos ? "distinct per record" : "repeated as in a month", mes, qPrintable(tipo));
    std::printf("records: %d, lines: %lld, characters: %lld, checksum: %08x\n", n,
                static_cast<long long>(linhas), static_cast<long long>(caracteres), soma);
    std::printf("build:     %8.3f s%s\n", construcao, fluxo ? " (records written as built)" : "");
    std::printf("last step: %8.3f s, CPU %.3f s\n", serializacao, serializacaoCpu);
    std::printf("whole write: %8.3f s, CPU %.3f s\n", inteiro, inteiroCpu);
    std::printf("RSS after build: %8.1f MiB\n", memoriaArvore);
    std::printf("file size: %8.1f MiB\n", tamanhoMiB);
    std::printf("peak RSS:  %8.1f MiB (%.2f of the file's size)\n", pico, pico / tamanhoMiB);
    std::printf("whole-write throughput: %8.1f MiB per CPU second\n", tamanhoMiB / inteiroCpu);
    return CopiaArquivoBench(caminho) ? 0 : 1;
}
