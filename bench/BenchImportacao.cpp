// The import of another entity's current-accounts document, one step per run so that each has its own
// peak memory:
//
//   BenchImportacao parse ARQUIVO            bare libxml2 parse of the document
//   BenchImportacao preparo ARQUIVO XSD      the import's preparation and schema validation
//   BenchImportacao carga ARQUIVO BANCO.FDB PLANO.FDB   the import's load into the database given
//   BenchImportacao insere ARQUIVO BANCO.FDB PLANO.FDB  the load's floor: the document streamed, each
//       record's columns as the file writes them into the staging table the load fills, one prepared INSERT
//       per table, one transaction
//
// PLANO.FDB is the court's chart database the load reads its classifications from. Each prints its time
// and peak resident memory; bench/importacao.sh runs them, paired with their references.
#include "bench/BenchComum.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "core/TEscopoTransacao.h"
#include "core/TValor.h"
#include "entities/TCarregaXMLEntidade.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>
#include <memory>
#include <string>
#include <vector>

namespace {

void relata(const char* passo, const QElapsedTimer& t, const QString& arquivo) {
    const double tamanho = double(QFileInfo(arquivo).size()) / (1024.0 * 1024.0);
    const double pico = double(MemoriaKb("VmHWM:")) / 1024.0;
    std::printf("%-8s %8.3f s  peak RSS %8.1f MiB (%.2f of the file's %.1f MiB)\n", passo, segundos(t), pico,
                pico / tamanho, tamanho);
}

std::unique_ptr<TDM> abre(const QString& banco, const QString& plano, QTemporaryDir& dados) {
    TParametrosTDM p = ParametrosBench(banco, dados.path());
    // The chart's tables live in the chart database, not in the exercise's.
    if (!plano.isEmpty())
        p.pcasp.banco = plano;
    p.exercicio = 2023;
    auto dm = std::make_unique<TDM>(p);
    DM = dm.get();
    return dm;
}

// The floor of the load: the document streamed, each record's columns as the file writes them into its
// staging table, one prepared INSERT per table, one transaction.
struct TCampoPiso {
    const char* elemento; // qualified name, as the file writes it
    const char* pai;      // the parent's, or nullptr for any
    int indice;
    bool quantia;
};
struct TTabelaPiso {
    const char* registro;
    QString sql;
    std::vector<TCampoPiso> campos;
    const char* elementoAtributo; // the element whose "Tipo" attribute has a column, or nullptr
    int indiceAtributo;
    int colunas;
};

// The columns the load fills for these kinds, in the exercise of 2023: the common ones (code, entity, month
// and exercise as the load writes them for this run), the balances and movements, the credor's "Tipo"
// attribute and the kind's own. Texts as the file has them, amounts as numbers; the load's conversions and
// look-ups (application code, classification, carried-over commitments) are left out.
const std::vector<TTabelaPiso>& TabelasPiso() {
    static const QString comuns =
        QStringLiteral("CODIGO, ENTIDADE_QORN, MES, EXERC, ENTIDADE_ZELTRA, CONTACONTABIL, SALDOINICIAL, "
                       "NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL");
    static const QString valores = QStringLiteral("0, 2, '03', '2023', ?, ?, ?, ?, ?, ?, ?, ?");
    static const std::vector<TCampoPiso> movimento{
        {"Entidade", nullptr, 0, false},        {"ContaContabil", nullptr, 1, false},
        {"SaldoInicial", nullptr, 2, true},     {"NatInicial", nullptr, 3, false},
        {"MovimentoCredito", nullptr, 4, true}, {"MovimentoDebito", nullptr, 5, true},
        {"SaldoFinal", nullptr, 6, true},       {"NatFinal", nullptr, 7, false}};
    auto mais = [](std::vector<TCampoPiso> a, std::initializer_list<TCampoPiso> b) {
        a.insert(a.end(), b);
        return a;
    };
    static const std::vector<TTabelaPiso> t{
        {"DisponibilidadeFinanceira",
         QStringLiteral("INSERT INTO ADP_CCR_DISPONIBILIDADE (") + comuns +
             ", FONTERECURSOS, CODIGOAPLICACAO) VALUES (" + valores + ", ?, ?)",
         mais(movimento, {{"FonteRecursos", nullptr, 8, false}, {"CodigoAplicacao", nullptr, 9, false}}),
         nullptr, -1, 10},
        {"CredorFornecedor",
         QStringLiteral("INSERT INTO ADP_CCR_FORNECEDOR (") + comuns + ", TIPO, NUMERO) VALUES (" + valores +
             ", ?, ?)",
         mais(movimento, {{"gen:Numero", nullptr, 9, false}}), "Credor", 8, 10},
        {"EmissaoEmpenho",
         QStringLiteral("INSERT INTO ADP_CCR_EMISSAOEMPENHO (") + comuns +
             ", ORGAO, UO, UE, FUNCAO, SUBFUNCAO, PROGRAMA, ACAO, NUMEROEMPENHO, ANOEMPENHO, NUMEROCREDOR, "
             "TIPOCREDOR, FONTERECURSOS, CODIGOAPLICACAO, CLASSIFICACAO, TIPOEMPENHO, REGIMEDESPESA, "
             "DESPESACOMLICITACAO, NUMEROLICITACAO, DATAEMISSAO, TIPOCONVENIO, TIPOCONTRATO) VALUES (" +
             valores + ", ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         mais(movimento, {{"gen:Orgao", nullptr, 0, false},
                          {"gen:Orgao", nullptr, 8, false},
                          {"gen:UO", nullptr, 9, false},
                          {"gen:UE", nullptr, 10, false},
                          {"Funcao", nullptr, 11, false},
                          {"SubFuncao", nullptr, 12, false},
                          {"Programa", nullptr, 13, false},
                          {"Acao", nullptr, 14, false},
                          {"gen:Numero", "NumeroEmpenho", 15, false},
                          {"gen:Ano", "NumeroEmpenho", 16, false},
                          {"gen:Numero", "gen:CNPJ", 17, false},
                          {"gen:Numero", "gen:CPF", 17, false},
                          {"FonteRecursos", nullptr, 19, false},
                          {"CodigoAplicacao", nullptr, 20, false},
                          {"ClassificacaoDespesa", nullptr, 21, false},
                          {"TipoEmpenho", nullptr, 22, false},
                          {"RegimeDespesa", nullptr, 23, false},
                          {"aux:CodigoComLicitacao", nullptr, 24, false},
                          {"aux:NumeroLicitacao", nullptr, 25, false},
                          {"DataEmissao", nullptr, 26, false},
                          {"TipoConvenio", nullptr, 27, false},
                          {"TipoContratacao", nullptr, 28, false}}),
         "Credor", 18, 29}};
    return t;
}

void insere(TDM& dm, const QString& arquivo) {
    using Leitor = std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)>;
    Leitor leitor(xmlReaderForFile(QFile::encodeName(arquivo).constData(), nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOBLANKS),
                  xmlFreeTextReader);
    if (!leitor)
        throw TErroZeltra("parse");
    xmlTextReader* r = leitor.get();
    TEscopoTransacao t(dm.Conexao);
    const std::vector<TTabelaPiso>& tabelas = TabelasPiso();
    std::vector<std::unique_ptr<TConsulta>> consultas;
    for (const TTabelaPiso& tb : tabelas)
        consultas.push_back(std::make_unique<TConsulta>(dm.Conexao, tb.sql));
    const TTabelaPiso* atual = nullptr;
    TConsulta* q = nullptr;
    QVariantList v;
    std::vector<const char*> nomes(16, ""); // the open elements' names by depth (the reader's dictionary)
    auto igual = [](const char* a, const char* b) { return std::strcmp(a, b) == 0; };
    int res;
    while ((res = xmlTextReaderRead(r)) == 1) {
        const int tipo = xmlTextReaderNodeType(r);
        const int nivel = xmlTextReaderDepth(r);
        if (tipo == XML_READER_TYPE_ELEMENT) {
            const char* nome = reinterpret_cast<const char*>(xmlTextReaderConstName(r));
            if (nivel < int(nomes.size()))
                nomes[size_t(nivel)] = nome;
            if (nivel == 2) {
                atual = nullptr;
                for (size_t i = 0; i < tabelas.size(); ++i)
                    if (igual(nome, tabelas[i].registro)) {
                        atual = &tabelas[i];
                        q = consultas[i].get();
                        v = QVariantList(atual->colunas);
                    }
            } else if (atual && nivel > 2 && atual->elementoAtributo &&
                       igual(nomes[size_t(nivel - 1)], atual->elementoAtributo)) {
                if (xmlChar* a = xmlTextReaderGetAttribute(r, BAD_CAST "Tipo")) {
                    v[atual->indiceAtributo] = QString::fromUtf8(reinterpret_cast<const char*>(a));
                    xmlFree(a);
                }
            }
        } else if (tipo == XML_READER_TYPE_TEXT && atual && nivel > 3) {
            const char* elemento = nomes[size_t(nivel - 1)];
            const char* pai = nomes[size_t(nivel - 2)];
            const QString texto =
                QString::fromUtf8(reinterpret_cast<const char*>(xmlTextReaderConstValue(r)));
            for (const TCampoPiso& c : atual->campos)
                if (igual(elemento, c.elemento) && (!c.pai || igual(pai, c.pai)))
                    v[c.indice] = c.quantia ? QVariant::fromValue(TValor::deTexto(texto)) : QVariant(texto);
        } else if (tipo == XML_READER_TYPE_END_ELEMENT && nivel == 2 && atual) {
            for (int i = 0; i < atual->colunas; ++i)
                q->setParam(i, v[i]);
            q->executa();
            atual = nullptr;
        }
    }
    if (res < 0)
        throw TErroZeltra("parse");
    t.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s parse|preparo|carga|insere ARQUIVO [XSD|BANCO.FDB [PLANO.FDB]]\n",
                     argv[0]);
        return 2;
    }
    const QString passo = QString::fromLocal8Bit(argv[1]);
    const QString arquivo = QString::fromLocal8Bit(argv[2]);
    const QString terceiro = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QElapsedTimer t;
    try {
        if (passo == "parse") {
            t.start();
            xmlDocPtr doc = xmlReadFile(QFile::encodeName(arquivo).constData(), nullptr, XML_PARSE_NONET);
            if (!doc)
                return 1;
            xmlFreeDoc(doc);
            relata("parse", t, arquivo);
        } else if (passo == "preparo") {
            QTemporaryDir tmp;
            t.start();
            const TArquivoPreparado p = PreparaArquivoEntidade(arquivo, tmp.path(), 2023);
            const QString erro = ValidaArquivoEntidade(p, {}, false, 2023, terceiro);
            relata("prepare", t, arquivo);
            if (!erro.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(erro));
                return 1;
            }
        } else {
            QTemporaryDir dados;
            auto dm = abre(terceiro, argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString(), dados);
            if (passo == "carga") {
                TEscolhasCarga e;
                e.tipo = TTipoArquivoCarga::ContasCorrentes;
                e.mes = 3;
                e.entidade = "2";
                e.arquivo = arquivo;
                t.start();
                const TResultadoCarga r = TCarregaXMLEntidade(*dm).Executa(e);
                relata("load", t, arquivo);
                if (!r.ok) {
                    std::fprintf(stderr, "%s\n", qPrintable(r.mensagem));
                    return 1;
                }
            } else {
                t.start();
                insere(*dm, arquivo);
                relata("insert", t, arquivo);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
