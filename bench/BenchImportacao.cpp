// The import of another entity's current-accounts document, one step per run so that each has its own
// peak memory:
//
//   BenchImportacao parse ARQUIVO            bare libxml2 parse of the document
//   BenchImportacao preparo ARQUIVO XSD      the import's preparation and schema validation
//   BenchImportacao carga ARQUIVO BANCO.FDB PLANO.FDB   the import's load into the database given
//   BenchImportacao insere ARQUIVO BANCO.FDB PLANO.FDB  parse plus one prepared INSERT per record, one
//                                                       transaction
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
#include <string>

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

// The records' common columns into the available-funds table, one prepared statement.
void insere(TDM& dm, const QString& arquivo) {
    xmlDocPtr doc =
        xmlReadFile(QFile::encodeName(arquivo).constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (!doc)
        throw TErroZeltra("parse");
    TEscopoTransacao t(dm.Conexao);
    TConsulta q(dm.Conexao,
                "INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, ENTIDADE_QORN, MES, EXERC, CONTACONTABIL, "
                "SALDOINICIAL, NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) "
                "VALUES (0, 2, '03', '2023', ?, ?, ?, ?, ?, ?, ?)");
    auto texto = [](xmlNode* n) {
        xmlChar* c = xmlNodeGetContent(n);
        QString s = QString::fromUtf8(reinterpret_cast<const char*>(c));
        xmlFree(c);
        return s;
    };
    for (xmlNode* lista = xmlDocGetRootElement(doc)->children; lista; lista = lista->next) {
        if (lista->type != XML_ELEMENT_NODE ||
            std::strcmp(reinterpret_cast<const char*>(lista->name), "ContasCorrentes"))
            continue;
        for (xmlNode* r = lista->children; r; r = r->next) {
            if (r->type != XML_ELEMENT_NODE)
                continue;
            QVariantList v(7);
            for (xmlNode* c = r->children; c; c = c->next) {
                if (c->type != XML_ELEMENT_NODE)
                    continue;
                const char* nome = reinterpret_cast<const char*>(c->name);
                if (!std::strcmp(nome, "ContaContabil"))
                    v[0] = texto(c);
                if (std::strcmp(nome, "MovimentoContabil"))
                    continue;
                int i = 1;
                for (xmlNode* m = c->children; m; m = m->next)
                    if (m->type == XML_ELEMENT_NODE && i < 7) {
                        const QString s = texto(m);
                        v[i] = (i == 2 || i == 6) ? QVariant(s) : QVariant::fromValue(TValor::deTexto(s));
                        ++i;
                    }
            }
            // The document's order: opening, nature, credit, debit, closing, nature.
            const QVariantList ordem{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
            for (int i = 0; i < 7; ++i)
                q.setParam(i, ordem[i]);
            q.executa();
        }
    }
    t.commit();
    xmlFreeDoc(doc);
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
            const TArquivoPreparado p = PreparaArquivoEntidade(arquivo, tmp.path(), false, 2023);
            const QString erro =
                ValidaArquivoEntidade(p.copia, QFileInfo(arquivo).absolutePath(), {}, false, 2023, terceiro);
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
