/*
 * Loads a court-format XML file of one entity and month into staging tables, or removes an earlier
 * load, inside one transaction of its own. Executa resets the run state, checks the choices with
 * VerificaInicioCarga, opens the transaction and either deletes the month's rows or calls carrega.
 * carrega streams the prepared copy through libxml2's SAX parser: TLeitura's callbacks build the
 * tree node by node and pass elements to abre and fecha, which check the root and the header and
 * walk each record with percorre once it has closed. The walk turns each record into a row that
 * insere binds to an INSERT. Refusals travel as TRecusaCarga, carried across the parser as an
 * exception_ptr. Any other exception becomes a database-failure message that names the place kept
 * in ondeFalhou.
 */
#include "entities/TCarregaXMLEntidade.h"
#include "core/Codificacao.h"
#include "core/Funcoes.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "core/TEscopoTransacao.h"
#include "core/TValidadorXSD.h"
#include "core/TValor.h"
#include "entities/TTiposCargaEntidade.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QVariantMap>
#include <algorithm>
#include <cstring>
#include <exception>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// A check of the file that refuses the load: its message is the whole report.
class TRecusaCarga : public TErroZeltra {
public:
    using TErroZeltra::TErroZeltra;
};

// The element's name as written in the file, prefix included.
QString nomeBruto(const xmlNode* n) {
    // Null and non-element nodes have no name. The root's parent is the document node, so its
    // "parent name" is empty, and the parent comparisons of percorre and carregaValor see it that
    // way.
    if (!n || n->type != XML_ELEMENT_NODE)
        return {};
    // The local name comes first; the prefix of the node's namespace is put before it.
    // "gen:Entidade" keeps its prefix, and an element in a default namespace shows its bare name.
    QString nome = QString::fromUtf8(reinterpret_cast<const char*>(n->name));
    if (n->ns && n->ns->prefix)
        nome = QString::fromUtf8(reinterpret_cast<const char*>(n->ns->prefix)) + ':' + nome;
    return nome;
}

// Only the ASCII letters a to z are upper-cased; accented letters keep their case.
// "gen:AnoExercicio" becomes "GEN:ANOEXERCICIO", the form every name comparison of the load uses.
QString nomeQualificado(const xmlNode* n) {
    QString r = nomeBruto(n);
    for (QChar& c : r)
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - 32);
    return r;
}

// True only for exactly one child that is a text node, as in "<a>x</a>". An empty "<a/>" has no
// children and does not count. Neither does text split by a comment or a reference, which gives
// several children.
bool elementoTexto(const xmlNode* n) {
    return n->children && !n->children->next && n->children->type == XML_TEXT_NODE;
}

// A text element's only child is read directly. Any other node goes through xmlNodeGetContent,
// which joins the text of all descendants: "<a><b>1</b><c>2</c></a>" gives "12". The buffer it
// returns is the caller's, hence the xmlFree.
QString textoDe(const xmlNode* n) {
    if (elementoTexto(n))
        return QString::fromUtf8(reinterpret_cast<const char*>(n->children->content));
    xmlChar* c = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(c));
    xmlFree(c);
    return t;
}

// The first element `n` holds, as written; empty when it holds none.
QString primeiroElemento(const xmlNode* n) {
    // Looks only at direct children and skips text, comments and references, so whitespace before
    // the first child element does not hide it.
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return nomeBruto(c);
    return {};
}

// An element where the court expects a value holds another element: its value would be read as nothing.
TRecusaCarga elementoNoValor(const QString& elemento, const QString& dentro) {
    return TRecusaCarga(QStringLiteral("O elemento ") + elemento +
                        QStringLiteral(" deve conter só o seu valor, mas contém o elemento ") + dentro +
                        QStringLiteral("!!!"));
}

// The header elements whose text the load reads (upper-cased).
const QStringList& CabecalhoCarga() {
    // These four are the header elements that fecha requires to hold plain text, and they are the
    // names cabecalho acts on. Any other text element outside the records is ignored.
    static const QStringList nomes{"GEN:ANOEXERCICIO", "GEN:MESEXERCICIO", "GEN:TIPODOCUMENTO",
                                   "GEN:ENTIDADE"};
    return nomes;
}

QString doisDigitos(int mes) {
    // Pads to two digits: 3 gives "03" and 12 gives "12". DESCRITOR and the staging tables of
    // records keep the month in this text form.
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

// A value that is no number where one is read: `de` says whose value it is ("do elemento Programa").
TRecusaCarga naoNumerico(const QString& texto, const QString& de) {
    return TRecusaCarga(QStringLiteral("O valor \"") + TextoVisivel(texto) + QStringLiteral("\" ") + de +
                        QStringLiteral(" não é um número!!!"));
}

// A code read as a number and written with at least `digitos` digits.
QString codigoComDigitos(const QString& texto, int digitos, const QString& de) {
    // The trimmed text is read as a double and refused when it is no number, negative or above
    // 1e15, which keeps it inside qlonglong. Adding 0.5 before truncation rounds it. The width is
    // a minimum: "7" with 2 digits gives "07", "3.6" gives "04", and "123" stays "123".
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok || v < 0 || v > 1e15)
        throw naoNumerico(texto, de);
    return QStringLiteral("%1").arg(static_cast<qlonglong>(v + 0.5), digitos, 10, QLatin1Char('0'));
}

} // namespace

// Moves the prepared file's copy path, the user's path, the suite flag and the line map into the
// choices. The load then parses the copy but reports the user's file and lines.
void TEscolhasCarga::usa(const TArquivoPreparado& p) {
    arquivo = p.copia;
    original = p.original;
    kalvento = p.kalvento;
    linhas = p.linhas;
}

QString TipoDescritorCarga(TTipoArquivoCarga tipo) {
    // The DESCRITOR TIPO of each kind. Any kind other than the first two maps to CORRENTE, the
    // same mapping that Impl::tipoDescritor and apagaTabela use.
    return tipo == TTipoArquivoCarga::Cadastros         ? QStringLiteral("CADASTRO")
           : tipo == TTipoArquivoCarga::ContasContabeis ? QStringLiteral("CONTABIL")
                                                        : QStringLiteral("CORRENTE");
}

// Lists the entities that can be chosen, ordered by name. With anterior it takes those tied to
// CADCLI or marked GERA_ZELTRA; otherwise those whose TIPO is set and is not '1'. LANC_FINAL is a
// correlated subquery that takes the first DATAE of CONDIA_TCE for the entity.
QString SqlEntidadesCarga(bool anterior) {
    return QStringLiteral(
               "SELECT EMPRESA, NOME, INCORPORADO, INCORPORADO_DETALHADO, (SELECT FIRST 1 DATAE FROM "
               "CONDIA_TCE B WHERE B.UG = TABEMPRESA.EMPRESA AND B.IE >= 33) LANC_FINAL FROM TABEMPRESA "
               "WHERE ") +
           (anterior
                ? QStringLiteral("((TIPO = 1 AND EMPRESA IN (SELECT CADCLI.EMPRESA FROM CADCLI)) OR "
                                 "(GERA_ZELTRA = 'S') OR (EMPRESA IN (SELECT CADCLI.EMPRESA FROM CADCLI)))")
                : QStringLiteral("TIPO <> '1' AND TIPO IS NOT NULL")) +
           QStringLiteral(" ORDER BY NOME");
}

// A code that is not an integer returns the default result, with encontrada unset. In anterior
// mode CLIENTE is the first CADCLI entity, and outraQueCliente says the chosen one differs from
// it. In the current mode CLIENTE is the entity itself.
TEntidadeCarga ProcuraEntidadeCarga(TDM& dm, const QString& entidade, bool anterior) {
    TEntidadeCarga r;
    bool ok = false;
    const int numero = entidade.trimmed().toInt(&ok);
    if (!ok)
        return r;
    TConsulta q(
        dm.Conexao,
        anterior
            ? QStringLiteral("SELECT EMPRESA, NOME, (SELECT FIRST 1 EMPRESA FROM CADCLI) CLIENTE FROM "
                             "TABEMPRESA WHERE ((TIPO = 1 AND EMPRESA IN (SELECT CADCLI.EMPRESA FROM "
                             "CADCLI)) OR (GERA_ZELTRA = 'S') OR (EMPRESA IN (SELECT CADCLI.EMPRESA FROM "
                             "CADCLI))) AND EMPRESA = ?")
            : QStringLiteral("SELECT EMPRESA, NOME, EMPRESA CLIENTE FROM TABEMPRESA WHERE TIPO <> '1' "
                             "AND EMPRESA = ?"));
    q.setParam(0, numero);
    q.abre();
    if (q.eof())
        return r;
    r.encontrada = true;
    r.nome = q.texto("NOME");
    r.outraQueCliente = anterior && q.inteiro("EMPRESA") != q.inteiro("CLIENTE");
    return r;
}

// The months with a DESCRITOR row for this entity and kind, in the exercise, or in the one before
// it with anterior. MES is stored as text: "03" reads as 3, and a value that is no integer is
// skipped.
QList<int> MesesCarregados(TDM& dm, const QString& entidade, TTipoArquivoCarga tipo, bool anterior) {
    QList<int> meses;
    bool ok = false;
    const int numero = entidade.trimmed().toInt(&ok);
    if (!ok)
        return meses;
    const int ano = dm.Exercicio().toInt() - (anterior ? 1 : 0);
    TConsulta q(dm.Conexao,
                "SELECT DISTINCT MES FROM DESCRITOR WHERE EXERC = ? AND ENTIDADE_QORN = ? AND TIPO = ?");
    q.setParam(0, ano);
    q.setParam(1, numero);
    q.setParam(2, TipoDescritorCarga(tipo));
    for (q.abre(); !q.eof(); q.proximo()) {
        const int m = q.texto("MES").toInt(&ok);
        if (ok)
            meses << m;
    }
    return meses;
}

// Keeps the first three characters and zero-pads the detail after them. Up to 2020, lengths 6 and
// above 7 pass unchanged. Length 7 pads a detail under 1000 to three digits ("1100005" gives
// "110005"), and shorter codes pad three characters of detail ("1105" gives "110005"). From 2021,
// seven or more characters pass unchanged and shorter codes get a four-digit detail: "110" gives
// "1100000". A blank code gives empty.
QString RETORNA_APLICACAO(const QString& codigo, int exercicio) {
    if (codigo.trimmed().isEmpty())
        return {};
    const int L = codigo.size();
    // A blank detail counts as 0. A detail that is no integer throws a TRecusaCarga, which
    // converteSemCausa replaces with a message that names the element.
    auto detalhe = [&](int inicio, int tamanho) {
        QString d = codigo.mid(inicio, tamanho).trimmed();
        if (d.isEmpty())
            d = QStringLiteral("0");
        bool ok = false;
        const int v = d.toInt(&ok);
        if (!ok)
            throw TRecusaCarga(QStringLiteral("Código de aplicação \"") + codigo +
                               QStringLiteral("\" inválido!!!"));
        return v;
    };
    if (exercicio <= 2020) {
        if (L == 6 || L > 7)
            return codigo;
        if (L == 7) {
            const int v = detalhe(3, 4);
            return v < 1000 ? codigo.left(3) + QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0'))
                            : codigo.left(3) + codigo.mid(3, 4).trimmed();
        }
        return codigo.left(3) + QStringLiteral("%1").arg(detalhe(3, 3), 3, 10, QLatin1Char('0'));
    }
    if (L >= 7)
        return codigo;
    return codigo.left(3) + QStringLiteral("%1").arg(detalhe(3, 4), 4, 10, QLatin1Char('0'));
}

// Holds all of a run's state. The configuration is set by Executa. The walk state is reset at each
// run, and the lookups are filled lazily and reset too.
struct TCarregaXMLEntidade::Impl {
    TDM& dm;
    std::function<void(const QString&)> progresso;
    TEscolhasCarga e;
    // The chosen entity's number, parsed by Executa.
    int entidade = 0;
    // The database's exercise year. Anterior mode loads the year before it.
    int exercicio = 0;
    // The database's state and its exercise as text, passed to the correlation calls of the chart.
    QString est, anoAtual;
    // CODZELTRA of the chosen entity. In a consolidated file, records and trial-balance rows of
    // any other code are not stored.
    int entidadeZeltraPadrao = 0;
    // Set when the chosen entity's INCORPORADO is "S" and the exercise is after 2018; it turns on
    // deParaMsc.
    bool fazMscDepara = false;
    // walk state
    int situacao = 0;
    // Text of gen:AnoExercicio. carrega uses the exercise year when the file gives none.
    QString exerc;
    // Set by a TipoDocumento whose upper-cased text contains "CONJUNTO". cabecalho reads it when
    // gen:Entidade arrives, so it only counts when TipoDocumento comes first.
    bool conjunto = false;
    int entidadeZeltra = 0;
    int entidadeQorn = 0;
    // Set by gen:Entidade. exigeCabecalho refuses any record read before it.
    bool entidadeVista = false;
    // Whether the trial-balance row being built is complete. It decides whether entradaBalancete
    // starts a new row or goes on filling the current one.
    bool gravar = true;
    // The initial and final natures of the trial-balance row; comSinal signs its balances by them.
    QString nati, natf;
    // The trial-balance row being filled. Its values can come from several entries of a
    // MovimentoMensal.
    QVariantMap linhaBalancete;
    // The expense correlation of the previous year, loaded once per run when catecCarregado is
    // first unset.
    QHash<QString, QString> catecDePara;
    bool catecCarregado = false;
    // Looked up once per run, on first use: the chart's expense classifications, the commitments
    // carried over, the municipality's agreements and the entity's kind.
    std::optional<QHash<QString, bool>> catecs;
    std::optional<QHash<QString, QVariantMap>> restos;
    std::optional<QHash<QString, QVariantMap>> convenios;
    std::optional<std::pair<int, QString>> tipoEntidade;
    // Column information of each table, from campos, so each table is described once per run.
    QHash<QString, QHash<QString, TInfoCampo>> camposDe;
    // One prepared INSERT per distinct SQL text, reused by every row with the same set of columns.
    std::map<QString, std::unique_ptr<TConsulta>> insercoes;
    // The record being read: where each column's value came from ("elemento SaldoInicial"), the element
    // being mapped, and the text of the elements every record must carry.
    QHash<QString, QString> origem;
    QString elementoAtual;
    QHash<QString, QString> exigidosVistos;
    // Where a failure of the database happened, for the run's message.
    QString ondeFalhou;
    // The copy's line of gen:AnoExercicio, for the refusal carrega makes when the year is not a
    // number.
    int linhaExerc = 0;
    // The load's own record of the line of the copy each element's start tag ends on, for the elements
    // outside the records and each record, kept while the node lives: a node's own line stops at 65535.
    std::unordered_map<const xmlNode*, int> linhasNos;
    // A line recorded by the SAX callback wins. Nodes inside records have none and fall back to
    // xmlGetLineNo. Null gives 0, which ondeLinha and ondeElemento leave out.
    int linhaDe(const xmlNode* n) const {
        if (!n)
            return 0;
        const auto it = linhasNos.find(n);
        return it != linhasNos.end() ? it->second : int(xmlGetLineNo(n));
    }

    Impl(TDM& d, std::function<void(const QString&)> p) : dm(d), progresso(std::move(p)) {}

    QString arquivoUsuario() const { return QDir::toNativeSeparators(e.arquivoDoUsuario()); }

    // A refusal of a value: with the likely cause when the value holds a C1 control.
    QString comCausa(const QString& motivo, const QString& valor) const {
        // '\r' separates the parts of every message of the load; the likely cause goes on a line
        // of its own.
        const QString causa = CausaProvavelC1(valor, e.arquivoDoUsuario());
        return causa.isEmpty() ? motivo : motivo + '\r' + causa;
    }

    // Where a refusal points: the user's file and the line of a node of the copy.
    QString ondeLinha(int linhaCopia) const {
        // A copy line of 0 leaves the line out. Any other line is turned into the user's line
        // through TMapaLinhas::original.
        return QStringLiteral("\rArquivo: ") + arquivoUsuario() +
               (linhaCopia > 0 ? QStringLiteral(", linha ") + QString::number(e.linhas.original(linhaCopia))
                               : QString());
    }
    QString ondeElemento(const QString& elemento, int linhaCopia) const {
        return QStringLiteral("\rArquivo: ") + arquivoUsuario() + QStringLiteral("\rElemento: ") + elemento +
               (linhaCopia > 0 ? QStringLiteral(" da linha ") + QString::number(e.linhas.original(linhaCopia))
                               : QString());
    }
    QString ondeRegistro(const QString& registro, int linhaCopia, const QString& conta) const {
        // The account is shown only when it is not blank, and through TextoVisivel, so a control
        // character in it shows as its code point.
        return QStringLiteral("\rArquivo: ") + arquivoUsuario() + QStringLiteral("\rRegistro: ") + registro +
               QStringLiteral(" da linha ") + QString::number(e.linhas.original(linhaCopia)) +
               (conta.trimmed().isEmpty() ? QString()
                                          : QStringLiteral(", conta contábil ") + TextoVisivel(conta));
    }
    static QString contaDe(const xmlNode* n) {
        // A depth-first search: a child's own descendants are searched before its later siblings,
        // and the first CONTACONTABIL found wins. A refusal anywhere in a record can thus name the
        // record's account.
        for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE)
                continue;
            if (nomeQualificado(c) == QLatin1String("CONTACONTABIL"))
                return textoDe(c);
            const QString conta = contaDe(c);
            if (!conta.isEmpty())
                return conta;
        }
        return {};
    }
    QString ondeRegistro(const xmlNode* registro) const {
        return ondeRegistro(nomeBruto(registro), linhaDe(registro), contaDe(registro));
    }

    // A refusal met while a record is read says where the record is; a failure of the database keeps it
    // for the run's message.
    template <typename O, typename F> void localiza(O&& onde, F&& le) {
        // A refusal gets where it happened appended and is thrown again as a new TRecusaCarga. Any
        // other std::exception, a failure of the database, keeps its place in ondeFalhou and goes
        // on unchanged to Executa's generic catch.
        try {
            le();
        } catch (const TRecusaCarga& ex) {
            throw TRecusaCarga(ex.mensagem() + onde());
        } catch (const std::exception&) {
            ondeFalhou = onde();
            throw;
        }
    }
    template <typename F> void noRegistro(const xmlNode* registro, F&& le) {
        localiza([&] { return ondeRegistro(registro); }, le);
    }

    // A column's value and the element it came from.
    void poe(QVariantMap& linha, const QString& coluna, const QVariant& valor) {
        // Each column remembers the element that gave it, so insere can name it when the value is
        // refused. Columns set with linha[...] have no origin, and insere names them "campo" plus
        // the column.
        linha[coluna] = valor;
        origem[coluna] = elementoAtual;
    }

    // The elements every record of a family carries: missing or empty, the record is refused rather than
    // stored with a placeholder.
    void exigeElementos(const QStringList& exigidos) {
        // Keys are looked up upper-cased, as carregaValor and valorBalancete store them. An
        // element that never appeared and one that is blank get different messages. An empty
        // element was stored with empty text, so it counts as blank, not missing.
        for (const QString& elemento : exigidos) {
            const auto it = exigidosVistos.constFind(elemento.toUpper());
            if (it == exigidosVistos.cend())
                throw TRecusaCarga(QStringLiteral("Falta o elemento ") + elemento +
                                   QStringLiteral(", que o Tribunal exige em todo registro!!!"));
            if (it->trimmed().isEmpty())
                throw TRecusaCarga(QStringLiteral("O elemento ") + elemento +
                                   QStringLiteral(" está vazio, e o Tribunal exige o seu valor!!!"));
        }
    }

    // Progress is optional: without a callback, or for a kind with no progress text, nothing is
    // shown.
    void mostra(const char* texto) {
        if (texto && progresso)
            progresso(QString::fromUtf8(texto));
    }

    // The rows the statement changed.
    int executaSql(const QString& sql, const QVariantList& parametros) {
        // Parameters bind by position in list order. The count comes from TConsulta::executa.
        TConsulta q(dm.Conexao, sql);
        for (int i = 0; i < parametros.size(); ++i)
            q.setParam(i, parametros.at(i));
        return q.executa();
    }

    // The year the load's rows carry: the exercise, or the one before it in anterior mode.
    QString anoRemocao() const { return QString::number(e.anterior ? exercicio - 1 : exercicio); }

    // A staging table the database lacks holds no earlier load; writing to it is what fails.
    QStringList existentes(const QStringList& tabelas) {
        // One statement is reopened for each name and closed after each check. Only the tables the
        // database's system relation list knows are returned, in the order given.
        QStringList r;
        TConsulta q(dm.Conexao, "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?");
        for (const QString& t : tabelas) {
            q.setParam(0, t);
            q.abre();
            if (!q.eof())
                r << t;
            q.fecha();
        }
        return r;
    }

    // The rows removed, the DESCRITOR row included.
    int apagaTabela() {
        // The DESCRITOR row goes first, then the kind's tables. Registers also match rows whose
        // EXERC is null. The chart's CONPLA_TCE_MES is matched by UG and the integer month only.
        // The counts are summed, and Executa's delete mode reports that nothing was loaded when
        // the sum is 0.
        const QString tipo = e.tipo == TTipoArquivoCarga::Cadastros         ? "CADASTRO"
                             : e.tipo == TTipoArquivoCarga::ContasContabeis ? "CONTABIL"
                                                                            : "CORRENTE";
        const QString mm = doisDigitos(e.mes);
        const QString ano = anoRemocao();
        int linhas =
            executaSql("DELETE FROM DESCRITOR WHERE ENTIDADE_QORN = ? AND MES = ? AND EXERC = ? AND TIPO = ?",
                       {entidade, mm, ano.toInt(), tipo});
        if (e.tipo == TTipoArquivoCarga::Cadastros) {
            for (const QString& t : existentes(TabelasCadastro()))
                linhas +=
                    executaSql("DELETE FROM " + t +
                                   " WHERE ENTIDADE_QORN = ? AND MES = ? AND (EXERC = ? OR EXERC IS NULL)",
                               {entidade, mm, ano});
        } else if (e.tipo == TTipoArquivoCarga::ContasContabeis) {
            linhas += executaSql("DELETE FROM CONPLA_TCE_MES WHERE UG = ? AND MES = ?", {entidade, e.mes});
        } else {
            for (const QString& t : existentes(TabelasContaCorrente()))
                linhas +=
                    executaSql("DELETE FROM " + t + " WHERE ENTIDADE_QORN = ? AND MES = ? AND EXERC = ?",
                               {entidade, mm, ano});
        }
        return linhas;
    }

    // One SELECT WHERE 1 = 0 returns no rows but describes every column. Names are upper-cased to
    // match the row keys. A failure, for example a missing table, becomes a refusal that carries
    // the database's text.
    const QHash<QString, TInfoCampo>& campos(const QString& tabela) {
        auto it = camposDe.find(tabela);
        if (it != camposDe.end())
            return *it;
        QHash<QString, TInfoCampo> c;
        try {
            TConsulta q(dm.Conexao, "SELECT * FROM " + tabela + " WHERE 1 = 0");
            q.abre();
            for (const TInfoCampo& i : q.campos())
                c.insert(i.nome.toUpper(), i);
            q.fecha();
        } catch (const std::exception& ex) {
            throw TRecusaCarga(QStringLiteral("Tabela ") + tabela + QStringLiteral(" não encontrada!!!\r") +
                               TextoDoErro(ex));
        }
        return *camposDe.insert(tabela, c);
    }

    // One staging row: its columns come from the kind tables, its values are bound.
    void insere(const QString& tabela, const QVariantMap& linha) {
        // Each key of the row must be a column of the table. Its value is then checked and
        // converted by the column's type before it is bound.
        const QHash<QString, TInfoCampo>& info = campos(tabela);
        QStringList colunas;
        QVariantList valores;
        for (auto it = linha.cbegin(); it != linha.cend(); ++it) {
            const auto c = info.constFind(it.key());
            if (c == info.cend())
                throw TRecusaCarga(QStringLiteral("Campo ") + it.key() +
                                   QStringLiteral(" não encontrado na tabela ") + tabela +
                                   QStringLiteral("!!!"));
            const QVariant& v = it.value();
            const QString texto = v.toString();
            // The element the value came from; a value the load completed names its column.
            const QString de = origem.value(it.key(), QStringLiteral("campo ") + it.key());
            auto recusa = [&](const QString& porque) {
                return TRecusaCarga(comCausa(QStringLiteral("O valor \"") + TextoVisivel(texto) +
                                                 QStringLiteral("\" do ") + de + ' ' + porque +
                                                 QStringLiteral("!!!"),
                                             texto));
            };
            QVariant valor;
            switch (c->tipo) {
            case TTipoCampo::Inteiro:
            case TTipoCampo::Inteiro64: {
                // Integers the load set itself (ENTIDADE_QORN, CODIGO, UG) are bound as they are.
                if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                    valor = v;
                    break;
                }
                // Blank text leaves the column out of the INSERT rather than binding an empty
                // value. The same holds for decimals.
                if (texto.trimmed().isEmpty())
                    continue;
                bool ok = false;
                const qlonglong n = texto.trimmed().toLongLong(&ok);
                // Inteiro is held to 32 bits: "3000000000" is refused for an Inteiro column but
                // accepted for Inteiro64.
                if (!ok || (c->tipo == TTipoCampo::Inteiro && (n > 2147483647LL || n < -2147483648LL)))
                    throw recusa(QStringLiteral("não é um número inteiro"));
                valor = n;
                break;
            }
            case TTipoCampo::Decimal:
            case TTipoCampo::Real: {
                // A TValor, as comSinal builds for the signed balances, is bound as is. Text goes
                // through TValor::deTexto, whose failure becomes "não é um número".
                if (v.canConvert<TValor>() && v.userType() == qMetaTypeId<TValor>()) {
                    valor = v;
                    break;
                }
                if (texto.trimmed().isEmpty())
                    continue;
                try {
                    valor = QVariant::fromValue(TValor::deTexto(texto));
                } catch (const std::exception&) {
                    throw recusa(QStringLiteral("não é um número"));
                }
                break;
            }
            default: {
                // The database's code page holds the text as the writer would write it, never a "?".
                QString semEquivalente;
                const QString mapeado = Codificacao::paraTextoCp1252(texto, &semEquivalente);
                if (!semEquivalente.isEmpty()) {
                    const char32_t u = semEquivalente.toUcs4().value(0);
                    if (CaractereInvisivel(u))
                        throw recusa(QStringLiteral("tem o caractere de controle ") + PontoDeCodigo(u) +
                                     QStringLiteral(", invisível, que o banco de dados não guarda"));
                    throw TRecusaCarga(QStringLiteral("O caractere \"") + semEquivalente +
                                       QStringLiteral("\" (") + PontoDeCodigo(u) + QStringLiteral(") do ") +
                                       de + QStringLiteral(", no valor \"") + TextoVisivel(texto) +
                                       QStringLiteral("\", não tem equivalente no banco de dados!!!"));
                }
                if (c->tamanho > 0 && mapeado.size() > c->tamanho)
                    throw recusa(QStringLiteral("tem ") + QString::number(mapeado.size()) +
                                 QStringLiteral(" caracteres, mais que os ") + QString::number(c->tamanho) +
                                 QStringLiteral(" que o banco de dados guarda"));
                valor = mapeado;
            }
            }
            colunas << it.key();
            valores << valor;
        }
        // The SQL follows the row's keys in QVariantMap order, which is sorted. Rows with the same
        // set of columns therefore build the same text and share one prepared statement in
        // insercoes.
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        const QString sql =
            "INSERT INTO " + tabela + " (" + colunas.join(", ") + ") VALUES (" + marcas.join(", ") + ")";
        std::unique_ptr<TConsulta>& q = insercoes[sql];
        if (!q)
            q = std::make_unique<TConsulta>(dm.Conexao, sql);
        for (int i = 0; i < valores.size(); ++i)
            q->setParam(i, valores.at(i));
        q->executa();
    }

    // Marks a refusal of the whole file (its root, header, entities or emptiness) with situacao
    // 99, which Executa reports. A refusal of a value inside a record leaves situacao as it was.
    [[noreturn]] void recusa(const QString& mensagem) {
        situacao = 99;
        throw TRecusaCarga(mensagem);
    }

    // The root as written, the copy's line of its start tag.
    void verificaRaiz(const QString& bruto, int linha) {
        // The root's name as written is compared without case against the kind's accepted roots.
        // The message lists them as "A, B ou C". Setting situacao to 1 makes the next non-text
        // element remove the earlier load.
        mostra("Verificando Arquivo...");
        QStringList aceitas;
        QString tipoTexto;
        if (e.tipo == TTipoArquivoCarga::Cadastros) {
            aceitas = {"CadastrosContabeis"};
            tipoTexto = QStringLiteral("CADASTROS CONTÁBEIS");
        } else if (e.tipo == TTipoArquivoCarga::ContasContabeis) {
            aceitas = {"BalanceteContabilGeral", "BalanceteContabilGeral_13", "BalanceteContabilGeral_14"};
            tipoTexto = QStringLiteral("CONTAS CONTÁBEIS");
        } else {
            aceitas = {"DetalheMovimentoMensal", "DetalheMovimentoMensal_13", "DetalheMovimentoMensal_14"};
            tipoTexto = QStringLiteral("CONTAS CORRENTES");
        }
        if (!aceitas.contains(bruto, Qt::CaseInsensitive))
            recusa(QStringLiteral("Arquivo XML não é referente ao Arquivo Selecionado!!!\rO elemento raiz do "
                                  "arquivo é ") +
                   TextoVisivel(bruto) + QStringLiteral("; um arquivo de ") + tipoTexto +
                   QStringLiteral(" começa por ") +
                   (aceitas.size() == 1 ? aceitas.first()
                                        : aceitas.mid(0, aceitas.size() - 1).join(QStringLiteral(", ")) +
                                              QStringLiteral(" ou ") + aceitas.last()) +
                   '.' + ondeLinha(linha));
        situacao = 1;
    }

    // A header element: its upper-cased name, its name as written, its text and the copy's line.
    void cabecalho(const QString& nome, const QString& bruto, const QString& texto, int linha) {
        // Only the four header names act; any other text element is ignored. The year is compared
        // as exact text, so " 2024" with a blank does not match. The month is trimmed and read as
        // a number, so "3" and "03" both match month 3.
        const QString onde = ondeElemento(bruto, linha);
        if (nome == "GEN:ANOEXERCICIO") {
            mostra("Verificando Ano Exercício...");
            exerc = texto;
            linhaExerc = linha;
            // A file of another exercise, registers included: the removal and the documents of the month
            // know the rows of the expected exercise only.
            const QString esperado = QString::number(e.anterior ? exercicio - 1 : exercicio);
            if (texto != esperado)
                recusa(comCausa(QStringLiteral("Arquivo XML não é referente ao Exercício de ") + esperado +
                                    QStringLiteral("!!!\rO arquivo é do Exercício de ") +
                                    TextoVisivel(texto) + QStringLiteral(".") + onde,
                                texto));
        } else if (nome == "GEN:MESEXERCICIO") {
            mostra("Verificando Mês...");
            bool ok = false;
            const int mes = texto.trimmed().toInt(&ok);
            if (!ok || mes != e.mes)
                recusa(
                    comCausa(QStringLiteral("Arquivo XML não é referente ao Mês Selecionado!!!\rO arquivo é "
                                            "do mês ") +
                                 TextoVisivel(texto) + QStringLiteral(" e o mês selecionado é o ") +
                                 QString::number(e.mes) + QStringLiteral(".") + onde,
                             texto));
        } else if (nome == "GEN:TIPODOCUMENTO") {
            conjunto = texto.toUpper().contains(QLatin1String("CONJUNTO"));
        } else if (nome == "GEN:ENTIDADE") {
            mostra("Verificando Entidade...");
            // In a consolidated file the entity comes from the choices, not the header's text;
            // each record then says its own entity.
            if (conjunto) {
                entidadeZeltra = entidadeZeltraPadrao;
                entidadeQorn = entidade;
            } else {
                bool ok = false;
                const int codigo = texto.trimmed().toInt(&ok);
                // CODZELTRA maps the file's code to an EMPRESA. A code that is not a number or
                // belongs to no entity is refused, and so is one that belongs to another entity
                // than the chosen one.
                TConsulta q(dm.Conexao, "SELECT EMPRESA FROM TABEMPRESA WHERE CODZELTRA = ?");
                q.setParam(0, codigo);
                q.abre();
                if (!ok || q.eof())
                    recusa(comCausa(QStringLiteral("Código da Entidade do Zeltra não Encontrada!!!\rNenhuma "
                                                   "entidade cadastrada tem o código ") +
                                        TextoVisivel(texto) + QStringLiteral(" que o arquivo informa.") +
                                        onde,
                                    texto));
                if (q.inteiro("EMPRESA") != entidade)
                    recusa(
                        QStringLiteral("XML selecionado não pertence a Entidade selecionada!!!\rO código ") +
                        QString::number(codigo) + QStringLiteral(" que o arquivo informa é o da entidade ") +
                        QString::number(q.inteiro("EMPRESA")) +
                        QStringLiteral(", e a entidade selecionada "
                                       "é a ") +
                        QString::number(entidade) + QStringLiteral(".") + onde);
                entidadeZeltra = codigo;
                entidadeQorn = entidade;
            }
            entidadeVista = true;
        }
    }

    // Records are stored only under a header that named the entity and the exercise.
    void exigeCabecalho() {
        // Both missing elements are named in one message, with "Faltam" or "Falta" to agree with
        // their number.
        QStringList faltam;
        if (exerc.trimmed().isEmpty())
            faltam << QStringLiteral("gen:AnoExercicio");
        if (!entidadeVista)
            faltam << QStringLiteral("gen:Entidade");
        if (!faltam.isEmpty())
            recusa(QStringLiteral("Arquivo XML sem Descritor com o Exercício e a Entidade!!!\rFalta") +
                   (faltam.size() > 1 ? QStringLiteral("m os elementos ") : QStringLiteral(" o elemento ")) +
                   faltam.join(QStringLiteral(" e ")) + QStringLiteral(" antes dos registros."));
    }

    // No rule matches any parent. "!X" matches any parent but X, and "A|B" matches A or B. Names
    // are compared upper-cased, so the rule "A|B" matches the parent "B".
    static bool paiConfere(const char* regra, const QString& pai) {
        if (!regra)
            return true;
        const QString r = QLatin1String(regra);
        if (r.startsWith('!'))
            return pai != r.mid(1);
        return r.split('|').contains(pai);
    }

    QString despesa(const QString& texto) {
        if (!e.anterior)
            return texto;
        if (!catecCarregado) {
            catecCarregado = true;
            if (!dm.ConexaoPCASP.conectado())
                dm.ConexaoPCASP.conectar();
            TConsulta q(dm.ConexaoPCASP,
                        "SELECT CATEC_ANT, CATEC_ATUAL FROM CORRELACAO_DESPESA WHERE UF = 'SP' AND ANO = ?");
            q.setParam(0, exercicio);
            for (q.abre(); !q.eof(); q.proximo())
                catecDePara.insert(q.texto("CATEC_ANT").trimmed(), q.texto("CATEC_ATUAL").trimmed());
        }
        const auto it = catecDePara.constFind(SomenteNumeros(texto));
        return it != catecDePara.cend() ? *it : texto;
    }

    // Only in anterior mode. For 2017 one code is mapped and every other passes. For 2022 "00" is
    // appended, and a '9' in the eighth character becomes "3" plus "00": "12345679" gives
    // "1234567300". Everything but 2017 goes through Retorna_codre_correlacao and keeps eight
    // characters.
    QString receita(const QString& texto) {
        if (!e.anterior)
            return texto;
        if (exercicio == 2017)
            return texto == "12202900" ? QStringLiteral("12300000") : texto;
        QString c = texto.trimmed();
        if (exercicio == 2022) {
            c += "00";
            if (c.size() >= 8 && c.at(7) == '9')
                c = c.left(7) + "3" + "00";
        }
        return dm.Retorna_codre_correlacao(c, false, exercicio >= 2023).left(8);
    }

    // Asks the correlation about CONTA_ANTERIOR as the row holds it at that moment. A movement or
    // nature met before ContaContabil in the record is never swapped.
    bool invertido(const QVariantMap& linha) {
        const QString anterior = linha.value("CONTA_ANTERIOR").toString();
        return e.anterior && !anterior.trimmed().isEmpty() &&
               dm.InverteOrigemCorrelacao(anterior, est, anoAtual, "N") == "S";
    }

    // A value converted for its column; `de` names its origin for a refusal ("do elemento Programa").
    QString converte(TConversaoCarga conversao, const QString& texto, const QString& de) {
        // Any refusal of the conversion gets the likely cause of a C1 control in the text.
        try {
            return converteSemCausa(conversao, texto, de);
        } catch (const TRecusaCarga& ex) {
            throw TRecusaCarga(comCausa(ex.mensagem(), texto));
        }
    }
    QString converteSemCausa(TConversaoCarga conversao, const QString& texto, const QString& de) {
        switch (conversao) {
        // The bare refusal of RETORNA_APLICACAO is replaced with one that names the element and
        // shows the value through TextoVisivel.
        case TConversaoCarga::Aplicacao:
            try {
                return RETORNA_APLICACAO(texto, exercicio);
            } catch (const TRecusaCarga&) {
                throw TRecusaCarga(QStringLiteral("O valor \"") + TextoVisivel(texto) +
                                   QStringLiteral("\" ") + de +
                                   QStringLiteral(" não é um código de aplicação!!!"));
            }
        case TConversaoCarga::DoisDigitos:
            return codigoComDigitos(texto, 2, de);
        case TConversaoCarga::QuatroDigitos:
            return codigoComDigitos(texto, 4, de);
        case TConversaoCarga::Despesa:
            return despesa(texto);
        case TConversaoCarga::Receita:
            return receita(texto);
        case TConversaoCarga::Corte255:
            return texto.left(255);
        // Any exception of ConverteTipoConvenio reads as a value that is no number.
        case TConversaoCarga::TipoConvenio:
            try {
                return ConverteTipoConvenio(texto, est, exercicio);
            } catch (const std::exception&) {
                throw naoNumerico(texto, de);
            }
        case TConversaoCarga::Digitos:
            return SomenteNumeros(texto);
        // Keeps the digits, then pads to two: "R$ 7" gives "07". Text without any digit is refused
        // as no number.
        case TConversaoCarga::DigitosDoisDigitos: {
            const QString digitos = SomenteNumeros(texto);
            if (digitos.isEmpty())
                throw naoNumerico(texto, de);
            return codigoComDigitos(digitos, 2, de);
        }
        // These keep the text. Orgao, Fundeb and NaoFundeb act through the extra columns
        // aplicaRegras sets.
        case TConversaoCarga::Texto:
        case TConversaoCarga::Orgao:
        case TConversaoCarga::Fundeb:
        case TConversaoCarga::NaoFundeb:
            break;
        }
        return texto;
    }

    // Whether a completion applies in this run: its exercise, and the previous-year mode where it needs it.
    bool ativo(const TRegraComplemento& c) const {
        // An exercise of 0 applies in every year. The two fund completions apply only in anterior
        // mode; every other one applies in both modes.
        if (c.exercicio != 0 && exercicio != c.exercicio)
            return false;
        return e.anterior || (c.regra != TComplementoCarga::FonteDoConvenio &&
                              c.regra != TComplementoCarga::FonteDaEntidade);
    }

    // A column the entity's kind decides is not read from the file.
    bool fixada(const TTipoCarga& tipo, const QString& coluna) const {
        // A FonteDaEntidade completion of the column, active in this run, wins over any rule that
        // would read the column from the file.
        for (const TRegraComplemento& c : tipo.complementos)
            if (c.regra == TComplementoCarga::FonteDaEntidade && coluna == QLatin1String(c.coluna) &&
                ativo(c))
                return true;
        return false;
    }

    void aplicaRegras(const TTipoCarga& tipo, const QString& nome, const QString& pai, const QString& texto,
                      QVariantMap& linha) {
        // Every matching rule writes, in table order, so a later rule on the same column replaces
        // an earlier value. Orgao also copies the raw text to ENTIDADE_ZELTRA, the column
        // registroContaCorrente requires.
        for (const TRegraCarga& r : tipo.regras) {
            if (nome != QLatin1String(r.elemento) || !paiConfere(r.pai, pai))
                continue;
            const QString coluna = QLatin1String(r.coluna);
            if ((r.desde != 0 && exercicio < r.desde) || fixada(tipo, coluna))
                continue;
            poe(linha, coluna, converte(r.conversao, texto, QStringLiteral("do ") + elementoAtual));
            if (r.conversao == TConversaoCarga::Orgao)
                poe(linha, QStringLiteral("ENTIDADE_ZELTRA"), texto);
            else if (r.conversao == TConversaoCarga::Fundeb)
                poe(linha, QStringLiteral("FUNDEB"), QStringLiteral("S"));
            else if (r.conversao == TConversaoCarga::NaoFundeb)
                poe(linha, QStringLiteral("FUNDEB"), QStringLiteral("N"));
        }
    }

    // The expense-classification check: whether the chart lets a classification stand in a staged row.
    bool verificaCatec(const QString& catec) {
        // Loaded once per run, keeping the first row of each eight-character code in CATEC order.
        // With TIPO "S" a code is allowed only when PERMITE_RESTOS is "S". Any other code is
        // allowed when EXCLUIDO is blank or "N", or when PERMITE_RESTOS is "S". A code not in the
        // chart gives false.
        if (!catecs) {
            QHash<QString, bool> h;
            if (!dm.ConexaoPCASP.conectado())
                dm.ConexaoPCASP.conectar();
            TConsulta q(
                dm.ConexaoPCASP,
                "SELECT SUBSTRING(A.CATEC FROM 1 FOR 8) AS CATEC, A.TIPO, A.EXCLUIDO, A.PERMITE_RESTOS "
                "FROM TABCATEC A WHERE UF = 'SP' AND ANO = ? ORDER BY A.CATEC");
            q.setParam(0, exercicio);
            for (q.abre(); !q.eof(); q.proximo()) {
                const QString codigo = q.texto("CATEC");
                if (h.contains(codigo))
                    continue;
                const bool permiteRestos = q.texto("PERMITE_RESTOS").trimmed() == "S";
                const QString excluido = q.texto("EXCLUIDO").trimmed();
                h.insert(codigo, q.texto("TIPO").trimmed() == "S"
                                     ? permiteRestos
                                     : (excluido.isEmpty() || excluido == "N" || permiteRestos));
            }
            catecs = std::move(h);
        }
        return catecs->value(catec, false);
    }

    // "007" and 7 both give "7", so keys match whether the value came as text or as a number. Text
    // that is not an integer is kept trimmed.
    static QString numeroOuTexto(const QVariant& v) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        return ok ? QString::number(n) : v.toString().trimmed();
    }

    // The commitment carried over that a staged commitment row names: number, its year, budget and
    // executing units and entity. Empty when there is none.
    QVariantMap resto(const QVariantMap& linha) {
        // The five parts are joined with U+001F between them. UO, UE and entity are normalized by
        // numeroOuTexto; number and year are only trimmed.
        auto chave = [](const QVariant& numero, const QVariant& ano, const QVariant& uo, const QVariant& ue,
                        const QVariant& empresa) {
            return QStringList{numero.toString().trimmed(), ano.toString().trimmed(), numeroOuTexto(uo),
                               numeroOuTexto(ue), numeroOuTexto(empresa)}
                .join(QChar(0x1f));
        };
        if (!restos) {
            // Loaded once per run from the commitments whose BALCO starts with 3211. The number is
            // NEMPG_XML or, without it, NEMPG. Agreement and contract types default to '00' and
            // '99'. The first row of each key in PKEMP order is kept.
            QHash<QString, QVariantMap> h;
            TConsulta q(
                dm.Conexao,
                "SELECT COALESCE(A.NEMPG_XML, CAST(A.NEMPG AS VARCHAR(20))) NEMPG, "
                "COALESCE(C.TIPO, '00') AS CONVENIO_TIPO, COALESCE(D.TIPOCO, A.CONTRATO_TIPO, '99') AS "
                "CONTRATO_TIPO, A.ANO_RESTO, A.CATEC_ANT, A.UO_ZELTRA, A.UE_ZELTRA, B.EMPRESA FROM DESPES A "
                "INNER JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN CADCONV C ON C.CONVENIO = A.CONVENIO "
                "LEFT JOIN CONTRATOS D ON D.CODIGO = A.CONTRATO WHERE B.BALCO LIKE '3211%' "
                "ORDER BY A.PKEMP");
            for (q.abre(); !q.eof(); q.proximo()) {
                const QString k = chave(q.valor("NEMPG"), q.valor("ANO_RESTO"), q.valor("UO_ZELTRA"),
                                        q.valor("UE_ZELTRA"), q.valor("EMPRESA"));
                if (h.contains(k))
                    continue;
                h.insert(k, {{"CONVENIO_TIPO", q.texto("CONVENIO_TIPO")},
                             {"CONTRATO_TIPO", q.texto("CONTRATO_TIPO")},
                             {"CATEC_ANT", q.texto("CATEC_ANT")}});
            }
            restos = std::move(h);
        }
        // The row must already carry ENTIDADE_QORN: registroContaCorrente sets it before the
        // completions that call this. No match returns an empty map, which leaves the completions
        // without a value.
        return restos->value(chave(linha.value("NUMEROEMPENHO"), linha.value("ANOEMPENHO"), linha.value("UO"),
                                   linha.value("UE"), linha.value("ENTIDADE_QORN")));
    }

    // An agreement movement without a fund: the municipality's agreement of that entity, number and year.
    void fonteDoConvenio(QVariantMap& linha) {
        // Loaded once per run. When CADCLI's CARREGA_XML or ADP_CONV is "S", agreement numbers are
        // compared as written; otherwise by their digits, so "12/2023" becomes "122023". The first
        // agreement of each key in CONVENIO order is kept.
        auto chave = [](const QVariant& empresa, const QString& numero, const QVariant& ano) {
            return QStringList{numeroOuTexto(empresa), numero.trimmed(), ano.toString().trimmed()}.join(
                QChar(0x1f));
        };
        if (!convenios) {
            QHash<QString, QVariantMap> h;
            bool comoEscrito = false;
            {
                TConsulta c(dm.Conexao, "SELECT FIRST 1 CARREGA_XML, ADP_CONV FROM CADCLI" +
                                            (dm.CADCLI ? dm.CADCLI->FiltroDB({}, "WHERE") : QString()));
                c.abre();
                comoEscrito = !c.eof() && (c.texto("CARREGA_XML").trimmed() == "S" ||
                                           c.texto("ADP_CONV").trimmed() == "S");
            }
            TConsulta q(dm.Conexao,
                        "SELECT EMPRESA, NUMCONV, ANO, FONGRUPO, VINGRUPO, VINCODIGO FROM CADCONV "
                        "ORDER BY CONVENIO");
            for (q.abre(); !q.eof(); q.proximo()) {
                const QString numero = comoEscrito ? q.texto("NUMCONV") : SomenteNumeros(q.texto("NUMCONV"));
                const QString k = chave(q.valor("EMPRESA"), numero, q.valor("ANO"));
                if (!h.contains(k))
                    h.insert(k, {{"FONGRUPO", q.texto("FONGRUPO")},
                                 {"VINGRUPO", q.texto("VINGRUPO")},
                                 {"VINCODIGO", q.texto("VINCODIGO")}});
            }
            convenios = std::move(h);
        }
        const auto it =
            convenios->constFind(chave(linha.value("ENTIDADE_QORN"), linha.value("NUMEROCONVENIO").toString(),
                                       linha.value("ANOCONVENIO")));
        // With no agreement the row gets fund "01" and application "1100000".
        if (it == convenios->cend()) {
            linha["FONTERECURSOS"] = QStringLiteral("01");
            linha["CODIGOAPLICACAO"] = QStringLiteral("1100000");
            return;
        }
        const QString fonte = it->value("FONGRUPO").toString();
        // FONGRUPO is padded to two digits. A blank VINGRUPO or "001" gives "1100000"; any other
        // group is followed by the detail RetornaDetalheVinculo builds from VINCODIGO.
        linha["FONTERECURSOS"] =
            fonte.trimmed().isEmpty()
                ? QStringLiteral("01")
                : codigoComDigitos(fonte, 2, QStringLiteral("de FONGRUPO do convênio cadastrado"));
        const QString grupo = it->value("VINGRUPO").toString().trimmed();
        linha["CODIGOAPLICACAO"] =
            grupo.isEmpty() || grupo == "001"
                ? QStringLiteral("1100000")
                : grupo + RetornaDetalheVinculo(grupo, it->value("VINCODIGO").toString(), false);
    }

    // Fund and application code by the entity's kind: the pension institute's own, the indirect
    // administration's, or the treasury's.
    QString fonteDaEntidade(const QString& coluna) {
        // Read once per run. An entity not found gives TIPO 0 and no ADM, so the treasury's values
        // apply. A TIPO of 8 sets previdencia and an ADM of "I" sets indireta. FONTERECURSOS is
        // "04" for either and "01" otherwise; any other column gets "600000" with previdencia and
        // "110000" otherwise.
        if (!tipoEntidade) {
            TConsulta q(dm.Conexao, "SELECT TIPO, ADM FROM TABEMPRESA WHERE EMPRESA = ?");
            q.setParam(0, entidadeQorn);
            q.abre();
            tipoEntidade = q.eof() ? std::make_pair(0, QString())
                                   : std::make_pair(q.inteiro("TIPO"), q.texto("ADM").trimmed());
        }
        const bool previdencia = tipoEntidade->first == 8;
        const bool indireta = tipoEntidade->second == "I";
        if (coluna == "FONTERECURSOS")
            return previdencia || indireta ? QStringLiteral("04") : QStringLiteral("01");
        return previdencia ? QStringLiteral("600000") : QStringLiteral("110000");
    }

    // Whose value a completion from a commitment carried over is, for a refusal.
    static QString deResto(const char* coluna) {
        return QStringLiteral("de ") + QLatin1String(coluna) +
               QStringLiteral(" do empenho do exercício anterior");
    }

    // The kind's completions: those of the mapping (`mapeamento`) or those made just before the row is
    // stored.
    void completa(const TTipoCarga& tipo, QVariantMap& linha, bool mapeamento) {
        // With mapeamento true only the FonteDaEntidade completions run, right after mapping. With
        // false every other one runs, just before the row is stored, after ENTIDADE_QORN is set.
        for (const TRegraComplemento& c : tipo.complementos) {
            if ((c.regra == TComplementoCarga::FonteDaEntidade) != mapeamento || !ativo(c))
                continue;
            const QString coluna = QLatin1String(c.coluna);
            switch (c.regra) {
            case TComplementoCarga::DoResto:
                // In anterior mode an empty column is filled from the commitment carried over,
                // converted by the completion's conversion. A default then fills it if it is still
                // blank, in either mode.
                if (e.anterior && c.origem && linha.value(coluna).toString().isEmpty()) {
                    const QString v = resto(linha).value(QLatin1String(c.origem)).toString();
                    if (!v.isEmpty())
                        linha[coluna] = converte(c.conversao, v, deResto(c.origem));
                }
                if (c.padrao && linha.value(coluna).toString().trimmed().isEmpty())
                    linha[coluna] = QLatin1String(c.padrao);
                break;
            case TComplementoCarga::CategoriaDoResto:
                // An earlier commitment without a classification of its own leaves the row's as mapped.
                if (!verificaCatec(linha.value(coluna).toString())) {
                    const QVariantMap r = resto(linha);
                    const QString v =
                        converte(c.conversao, r.value(QLatin1String(c.origem)).toString(), deResto(c.origem));
                    if (!v.isEmpty())
                        linha[coluna] = v;
                }
                break;
            case TComplementoCarga::FonteDoConvenio:
                if (linha.value(coluna).toString().trimmed().isEmpty())
                    fonteDoConvenio(linha);
                break;
            case TComplementoCarga::FonteDaEntidade:
                linha[coluna] = fonteDaEntidade(coluna);
                break;
            }
        }
    }

    // The balances, movements and natures of a current-account record, each met once.
    QSet<QString> quantias;
    // Keyed by the element's name as written, so the same name with other letter case counts as
    // another element. registroContaCorrente clears the set for each record.
    void quantiaUnica() {
        if (quantias.contains(elementoAtual))
            throw TRecusaCarga(QStringLiteral("O ") + elementoAtual +
                               QStringLiteral(" aparece mais de uma vez no registro!!!"));
        quantias.insert(elementoAtual);
    }

    // An account of the chart is written in digits.
    void contaValida(const QString& conta) {
        // After trimming, every character must be a decimal digit, any Unicode digit included.
        // Blank and non-digit accounts get separate messages.
        const QString c = conta.trimmed();
        if (c.isEmpty())
            throw TRecusaCarga(QStringLiteral("O ") + elementoAtual +
                               QStringLiteral(" está vazio, e o Tribunal exige o seu valor!!!"));
        if (!std::all_of(c.cbegin(), c.cend(), [](QChar ch) { return ch.isDigit(); }))
            throw TRecusaCarga(comCausa(QStringLiteral("O valor \"") + TextoVisivel(conta) +
                                            QStringLiteral("\" do ") + elementoAtual +
                                            QStringLiteral(" não é uma conta contábil!!!"),
                                        conta));
    }

    // Runs for current-account records only, before the kind's rules. The account is cut to 18
    // characters. In anterior mode the account as read goes to CONTA_ANTERIOR, and CONTACONTABIL
    // gets the correlated account from 2014 on, the one as read before 2013, and nothing for 2013.
    void comuns(const TTipoCarga& tipo, const QString& nome, const QString& texto, QVariantMap& linha) {
        if (nome == "CONTACONTABIL") {
            const QString v = texto.left(18);
            contaValida(v);
            if (!e.anterior) {
                poe(linha, "CONTACONTABIL", v);
            } else {
                poe(linha, "CONTA_ANTERIOR", v);
                if (exercicio >= 2014)
                    poe(linha, "CONTACONTABIL", dm.ContaCorrelacionada(v, est, anoAtual, "N"));
                else if (exercicio != 2013)
                    poe(linha, "CONTACONTABIL", v);
            }
        } else if (nome == "ENTIDADE" && tipo.entidade) {
            poe(linha, "ENTIDADE_ZELTRA", texto);
        } else if (nome == "SALDOINICIAL" || nome == "SALDOFINAL") {
            quantiaUnica();
            poe(linha, nome, texto);
        } else if (nome == "MOVIMENTODEBITO" || nome == "MOVIMENTOCREDITO") {
            quantiaUnica();
            // When the correlation inverts the account, a debit is stored as a credit and a credit
            // as a debit.
            const bool troca = invertido(linha);
            poe(linha, troca ? (nome == "MOVIMENTODEBITO" ? "MOVIMENTOCREDITO" : "MOVIMENTODEBITO") : nome,
                texto);
        } else if (nome == "NATINICIAL" || nome == "NATFINAL") {
            quantiaUnica();
            // On inversion a nature of "D" becomes "C" and one of "C" becomes "D". The initial
            // nature is trimmed before the comparison.
            const QString natureza = nome == "NATINICIAL" ? texto.trimmed() : texto;
            poe(linha, nome, invertido(linha) ? (natureza == "D" ? "C" : "D") : texto);
        }
    }

    // Every attribute of the element goes to the column: the last one met stays.
    void atributos(const xmlNode* n, const QString& coluna, QVariantMap& linha) {
        // xmlNodeListGetString with inLine 1 gives the attribute's value with references replaced.
        // Each attribute overwrites the same column, so the last one stays, and the origin names
        // that attribute.
        for (const xmlAttr* a = n->properties; a; a = a->next) {
            xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
            linha[coluna] = QString::fromUtf8(reinterpret_cast<const char*>(v));
            origem[coluna] = QStringLiteral("atributo ") +
                             QString::fromUtf8(reinterpret_cast<const char*>(a->name)) +
                             QStringLiteral(" do elemento ") + nomeBruto(n);
            xmlFree(v);
        }
    }

    // Whether the kind reads a value from an element of this name under this parent.
    bool leValor(const TTipoCarga& tipo, const QString& nome, const QString& pai, bool contaCorrente) const {
        // Used only to decide whether an element holding other elements is refused. Elements the
        // kind does not read may hold anything.
        if (contaCorrente && (ElementosExigidosContaCorrente().contains(nome, Qt::CaseInsensitive) ||
                              (tipo.entidade && nome == QLatin1String("ENTIDADE"))))
            return true;
        for (const TRegraCarga& r : tipo.regras)
            if (nome == QLatin1String(r.elemento) && paiConfere(r.pai, pai) &&
                (r.desde == 0 || exercicio >= r.desde) && !fixada(tipo, QLatin1String(r.coluna)))
                return true;
        return false;
    }

    // Walks a record's subtree, a node before its children. An entity reference anywhere is
    // refused. Attributes go to the kind's attribute column from atributoDesde on. In registers
    // they also go to any column a known attribute matches, if the table has it. The kind's
    // attribute rules then match by raw parent and element names.
    void carregaValor(const TTipoCarga& tipo, const xmlNode* n, QVariantMap& linha, bool contaCorrente) {
        if (n->type == XML_ENTITY_REF_NODE)
            referenciaNaoResolvida(n);
        if (n->type != XML_ELEMENT_NODE)
            return;
        if (tipo.colunaAtributo && exercicio >= tipo.atributoDesde)
            atributos(n, QLatin1String(tipo.colunaAtributo), linha);
        if (!contaCorrente && n->properties)
            for (const TAtributoCadastro& a : AtributosCadastroQualquerTipo())
                if (nomeBruto(n) == QLatin1String(a.elementoBruto) &&
                    campos(QLatin1String(tipo.tabela)).contains(QLatin1String(a.coluna)))
                    atributos(n, QLatin1String(a.coluna), linha);
        for (const TRegraAtributo& a : tipo.atributos)
            if ((!a.paiBruto || nomeBruto(n->parent) == QLatin1String(a.paiBruto)) &&
                (!a.elementoBruto || nomeBruto(n) == QLatin1String(a.elementoBruto)))
                atributos(n, QLatin1String(a.coluna), linha);
        const bool texto = elementoTexto(n);
        const QString nome = nomeQualificado(n);
        const QString pai = nomeQualificado(n->parent);
        elementoAtual = QStringLiteral("elemento ") + nomeBruto(n);
        // An element the kind reads that holds another element is refused, since its value would
        // be read as that element's text.
        if (!texto && leValor(tipo, nome, pai, contaCorrente))
            if (const QString dentro = primeiroElemento(n); !dentro.isEmpty())
                throw elementoNoValor(nomeBruto(n), dentro);
        // An element every record must carry counts also when it is empty.
        if (contaCorrente && ElementosExigidosContaCorrente().contains(nome, Qt::CaseInsensitive))
            exigidosVistos.insert(nome, texto ? textoDe(n) : QString());
        // A soTexto kind reads values only from pure text elements. Other kinds also read
        // containers, whose value is their joined descendant text.
        if (texto || !tipo.soTexto) {
            const QString valor = textoDe(n);
            if (contaCorrente)
                comuns(tipo, nome, valor, linha);
            aplicaRegras(tipo, nome, pai, valor, linha);
        }
        for (const xmlNode* c = n->children; c; c = c->next)
            carregaValor(tipo, c, linha, contaCorrente);
    }

    // Keys the accounting-matrix tables lack are added with an empty equivalent.
    void deParaMsc(const TTipoCarga& tipo, const QVariantMap& linha) {
        // Each listed kind that has fund and application adds the key of fund (first three
        // characters), group (first three of the application) and detail (its next three). UPDATE
        // OR INSERT ... MATCHING leaves a key already present as it is.
        static const QStringList fontes{"ALTERACAODOTACAOORCAMENTARIA",
                                        "ANTECIPACAORECEITAORCAMENTARIA",
                                        "ARRECADACAODIARIA",
                                        "RECEITAARRECADAR",
                                        "DOMICILIOBANCARIO",
                                        "CRONOGRAMATRANSFERENCIASFINANCEIRAS",
                                        "CRONOGRAMATRANSFERENCIASPREVIDENCIARIAS",
                                        "DISPONIBILIDADEFINANCEIRA",
                                        "DOTACAOORCAMENTARIA",
                                        "DOTACAOUTILIZADA",
                                        "EMISSAOEMPENHO",
                                        "PREEMPENHO",
                                        "PREVISAORECEITAORCAMENTARIA",
                                        "TRANSFERENCIAPREVIDENCIARIA"};
        static const QStringList classificacoes{"ALTERACAODOTACAOORCAMENTARIA", "DOTACAOORCAMENTARIA",
                                                "DOTACAOUTILIZADA", "EMISSAOEMPENHO", "PREEMPENHO"};
        const QString kind = QLatin1String(tipo.elemento);
        const QString fonte = linha.value("FONTERECURSOS").toString().trimmed();
        const QString aplicacao = linha.value("CODIGOAPLICACAO").toString().trimmed();
        if (fontes.contains(kind) && !fonte.isEmpty() && !aplicacao.isEmpty())
            executaSql(
                "UPDATE OR INSERT INTO MSC_DEPARA_FONTE (FONGRUPO, VINGRUPO, VINCODIGO) VALUES (?, ?, ?) "
                "MATCHING (FONGRUPO, VINGRUPO, VINCODIGO)",
                {fonte.left(3), aplicacao.left(3).trimmed(), aplicacao.mid(3, 3)});
        const QString c = linha.value("CLASSIFICACAO").toString().trimmed();
        if (classificacoes.contains(kind) && !c.isEmpty()) {
            // The eight-digit classification becomes dotted groups of 1, 1, 2, 2 and 2: "33903000"
            // gives "3.3.90.30.00".
            const QString chave =
                c.mid(0, 1) + '.' + c.mid(1, 1) + '.' + c.mid(2, 2) + '.' + c.mid(4, 2) + '.' + c.mid(6, 2);
            executaSql("UPDATE OR INSERT INTO MSC_DEPARA_CATEC (CATEC) VALUES (?) MATCHING (CATEC)", {chave});
        }
    }

    void registroContaCorrente(const TTipoCarga& tipo, const xmlNode* n) {
        // The order matters: the header check comes first. The per-record sets are cleared before
        // mapping. The required elements are checked before any completion. The fixed columns are
        // set before the entity check and the completions that read them.
        noRegistro(n, [&] {
            exigeCabecalho();
            mostra(tipo.progresso);
            QVariantMap linha;
            quantias.clear();
            origem.clear();
            exigidosVistos.clear();
            carregaValor(tipo, n, linha, true);
            exigeElementos(ElementosExigidosContaCorrente());
            completa(tipo, linha, true);
            // The equivalence tables learn the keys of every record, also of the other entities of a
            // consolidated file.
            if (fazMscDepara)
                deParaMsc(tipo, linha);
            linha["ENTIDADE_QORN"] = entidadeQorn;
            linha["MES"] = doisDigitos(e.mes);
            linha["EXERC"] = exerc;
            linha["CODIGO"] = 0;
            const QString entidadeRegistro = linha.value("ENTIDADE_ZELTRA").toString().trimmed();
            if (entidadeRegistro.isEmpty())
                throw TRecusaCarga(QStringLiteral("Falta o elemento ") +
                                   (tipo.entidade ? QStringLiteral("Entidade")
                                                  : QStringLiteral("gen:Orgao de EntidadeOrcamentaria")) +
                                   QStringLiteral(", ou está vazio: é ele que diz a que entidade o registro "
                                                  "pertence!!!"));
            // In a consolidated file, a record of another entity is mapped and feeds the
            // equivalence tables but is not stored. A file of one entity stores every record whose
            // ENTIDADE_ZELTRA is not blank, whatever its value.
            if (conjunto && entidadeRegistro.toInt() != entidadeZeltraPadrao)
                return;
            completa(tipo, linha, false);
            insere(QLatin1String(tipo.tabela), linha);
        });
    }

    void registroCadastro(const TTipoCarga& tipo, const xmlNode* n) {
        // The entity columns are set after mapping, so they replace anything a rule wrote to them.
        noRegistro(n, [&] {
            exigeCabecalho();
            mostra(tipo.progresso);
            QVariantMap linha;
            origem.clear();
            carregaValor(tipo, n, linha, false);
            linha["ENTIDADE_QORN"] = entidadeQorn;
            linha["ENTIDADE_ZELTRA"] = entidadeZeltra;
            linha["MES"] = doisDigitos(e.mes);
            linha["EXERC"] = exerc;
            linha["CODIGO"] = 0;
            insere(QLatin1String(tipo.tabela), linha);
        });
    }

    // Recursive over an entry. The required elements are recorded, empty ones with empty text, and
    // one holding another element is refused. ENTIDADECTB sets the run's entidadeZeltra, which
    // entradaBalancete compares, and a value that is no integer is refused.
    void valorBalancete(const xmlNode* n) {
        if (n->type == XML_ENTITY_REF_NODE)
            referenciaNaoResolvida(n);
        if (n->type != XML_ELEMENT_NODE)
            return;
        const QString nome = nomeQualificado(n);
        const bool texto = elementoTexto(n);
        elementoAtual = QStringLiteral("elemento ") + nomeBruto(n);
        if (ElementosExigidosBalancete().contains(nome, Qt::CaseInsensitive)) {
            if (const QString dentro = texto ? QString() : primeiroElemento(n); !dentro.isEmpty())
                throw elementoNoValor(nomeBruto(n), dentro);
            exigidosVistos.insert(nome, texto ? textoDe(n) : QString());
        }
        if (texto) {
            const QString v = textoDe(n);
            if (nome == "ENTIDADECTB") {
                bool ok = false;
                entidadeZeltra = v.trimmed().toInt(&ok);
                if (!ok)
                    throw TRecusaCarga(
                        comCausa(naoNumerico(v, QStringLiteral("do ") + elementoAtual).mensagem(), v));
            } else if (nome == "CONTACONTABIL") {
                contaValida(v.left(18));
                poe(linhaBalancete, "BALCO", v.left(18));
            } else if (nome == "SALDOINICIAL") {
                poe(linhaBalancete, "SALDO_INICIAL", v);
            } else if (nome == "MOVIMENTOCREDITO") {
                poe(linhaBalancete, "CREDI", v);
            } else if (nome == "MOVIMENTODEBITO") {
                poe(linhaBalancete, "DEBIT", v);
            } else if (nome == "SALDOFINAL") {
                poe(linhaBalancete, "SALDO_FINAL", v);
            } else if (nome == "NATINICIAL") {
                nati = v;
            } else if (nome == "NATFINAL") {
                natf = v;
            }
            // Recomputed after each text element. The row is complete once both natures and all
            // five columns are non-empty, and until then entradaBalancete keeps adding later
            // entries to it.
            gravar = !nati.trimmed().isEmpty() && !natf.trimmed().isEmpty();
            for (const char* c : {"BALCO", "SALDO_INICIAL", "CREDI", "DEBIT", "SALDO_FINAL"})
                gravar = gravar && !linhaBalancete.value(QLatin1String(c)).toString().isEmpty();
        }
        for (const xmlNode* c = n->children; c; c = c->next)
            valorBalancete(c);
    }

    // A balance signed by its nature; `coluna` names the element it came from in a refusal.
    QVariant comSinal(const QString& coluna, const QString& natureza) {
        // A balance that is no number is refused with the element it came from. A nonzero value
        // with nature "C" is negated, so 150 becomes -150; zero is never negated. The nature is
        // compared untrimmed.
        const QString texto = linhaBalancete.value(coluna).toString();
        TValor valor;
        try {
            valor = TValor::deTexto(texto);
        } catch (const std::exception&) {
            throw TRecusaCarga(
                comCausa(naoNumerico(texto, QStringLiteral("do ") + origem.value(coluna)).mensagem(), texto));
        }
        if (natureza == "C" && valor != TValor())
            valor = -valor;
        return QVariant::fromValue(valor);
    }

    // A trial-balance record (MovimentoMensal) as written and its line in the copy: its entries fill one
    // row, which must hold every element the court requires when the record ends.
    QString registroMovimento;
    int linhaMovimento = 0;
    // Refusals of the trial balance name the MovimentoMensal and the account the row holds so far.
    QString ondeMovimento() const {
        return ondeRegistro(registroMovimento, linhaMovimento, linhaBalancete.value("BALCO").toString());
    }
    // Called by abre when a MovimentoMensal opens. It starts with gravar set and no required
    // element seen.
    void inicioMovimento(const QString& bruto, int linha) {
        registroMovimento = bruto;
        linhaMovimento = linha;
        gravar = true;
        exigidosVistos.clear();
    }
    // On the MovimentoMensal's close, the required elements are checked over all its entries
    // together. gravar is then set again for the next MovimentoMensal.
    void fimMovimento() {
        localiza([this] { return ondeMovimento(); },
                 [this] { exigeElementos(ElementosExigidosBalancete()); });
        gravar = true;
    }

    // Each child of MovimentoMensal arrives here whole. A row is started fresh only after the last
    // one completed, so entries that split a row's values build it together. The row is stored
    // once complete and only when entidadeZeltra equals the chosen entity's code; its month is the
    // integer month.
    void entradaBalancete(const xmlNode* n) {
        localiza([this] { return ondeMovimento(); },
                 [&] {
                     exigeCabecalho();
                     if (gravar) {
                         mostra("Movimento Mensal...");
                         nati.clear();
                         natf.clear();
                         linhaBalancete.clear();
                         origem.clear();
                     }
                     valorBalancete(n);
                     if (!gravar || entidadeZeltra != entidadeZeltraPadrao)
                         return;
                     QVariantMap linha = linhaBalancete;
                     linha["UG"] = entidadeQorn;
                     linha["MES"] = e.mes;
                     linha["SALDO_INICIAL"] = comSinal("SALDO_INICIAL", nati);
                     linha["SALDO_FINAL"] = comSinal("SALDO_FINAL", natf);
                     insere(QStringLiteral("CONPLA_TCE_MES"), linha);
                 });
    }

    // Walks a record closed whole, handed over by fecha. Text elements go to cabecalho, where only
    // header names act. Any other element first triggers the removal when situacao is 1, then is
    // dispatched by its parent's name and the load's kind. Anything not dispatched is descended
    // into.
    void percorre(const xmlNode* n) {
        if (n->type == XML_ENTITY_REF_NODE)
            referenciaNaoResolvida(n);
        if (n->type != XML_ELEMENT_NODE)
            return;
        const QString nome = nomeQualificado(n);
        const QString pai = nomeQualificado(n->parent);
        if (situacao == 0)
            verificaRaiz(nomeBruto(n), linhaDe(n));
        if (elementoTexto(n)) {
            cabecalho(nome, nomeBruto(n), textoDe(n), linhaDe(n));
        } else {
            if (situacao == 1) {
                apagaTabela();
                situacao = 2;
            }
            if (pai == "LISTACADASTROS" && e.tipo == TTipoArquivoCarga::Cadastros) {
                for (const TTipoCarga& t : TiposCadastro())
                    if (nome == QLatin1String(t.elemento)) {
                        registroCadastro(t, n);
                        return;
                    }
            }
            if (pai == "MOVIMENTOMENSAL" && e.tipo == TTipoArquivoCarga::ContasContabeis) {
                entradaBalancete(n);
                return;
            }
        }
        if ((pai == "CONTASCORRENTES" || pai == "CONTASCORRENTES_14") &&
            e.tipo == TTipoArquivoCarga::ContasCorrentes) {
            // Built once for the process. Each current-account kind is found by its element name
            // and by that name with "_14".
            static const QHash<QString, const TTipoCarga*> porNome = [] {
                QHash<QString, const TTipoCarga*> h;
                for (const TTipoCarga& t : TiposContaCorrente()) {
                    h.insert(QLatin1String(t.elemento), &t);
                    h.insert(QLatin1String(t.elemento) + QStringLiteral("_14"), &t);
                }
                return h;
            }();
            if (const TTipoCarga* t = porNome.value(nome)) {
                registroContaCorrente(*t, n);
                return; // a stored record's elements match no rule of the walk
            }
        }
        for (const xmlNode* c = n->children; c; c = c->next)
            percorre(c);
    }

    QString tipoDescritor() const {
        return e.tipo == TTipoArquivoCarga::Cadastros         ? "CADASTRO"
               : e.tipo == TTipoArquivoCarga::ContasContabeis ? "CONTABIL"
                                                              : "CORRENTE";
    }

    // The first parser error of the load (warnings are no failure).
    struct TErroLeitura {
        // houve keeps the error slot filled by its first error only.
        bool houve = false;
        int linha = 0;
        QString causa;
    };

    // An element still open outside the records: its names, its line, and the first element it holds.
    struct TAberto {
        QString nome;     // upper-cased
        QString bruto;    // as written
        int linha = 0;    // of the copy
        QString elemento; // the first element it holds, as written; empty while it holds none
    };

    // A reference no declaration of the file resolves (those it declares are refused before the walk).
    // Outside a record the line of the copy says where it is; inside one, the record does.
    [[noreturn]] void referenciaNaoResolvida(const xmlNode* referencia, int linha = 0) {
        // When the document type names an external DTD, the message says the entity would be there
        // and that external entities are not read.
        const xmlDtd* tipo = referencia->doc ? referencia->doc->intSubset : nullptr;
        const QString dtd = tipo && tipo->SystemID
                                ? QString::fromUtf8(reinterpret_cast<const char*>(tipo->SystemID))
                                : QString();
        throw TRecusaCarga(
            QStringLiteral("Referência à entidade &") +
            TextoVisivel(QString::fromUtf8(reinterpret_cast<const char*>(referencia->name))) +
            QStringLiteral("; não resolvida no arquivo!!!\rO arquivo não declara essa entidade") +
            (dtd.isEmpty()
                 ? QStringLiteral(".")
                 : QStringLiteral("; ela estaria na DTD externa \"") + TextoVisivel(dtd) +
                       QStringLiteral("\", que o sistema não lê: entidades externas não são aceitas.")) +
            (linha > 0 ? ondeLinha(linha) : QString()));
    }

    // The walk of the elements outside the records, as the parser opens and closes them.
    std::vector<TAberto> abertos;
    const xmlNode* registroAberto = nullptr; // the record being read: walked once whole
    // True until the first element opens. Still true after the parse, it means the file had no
    // root.
    bool semRaiz = true;

    // An element that is no text element: the earlier load goes before anything is stored.
    void naoTexto() {
        // abre calls this for every element it takes, the root included. verificaRaiz has just set
        // situacao to 1, so the removal runs once, as the root opens. A later refusal leaves it
        // uncommitted with the rest of the transaction.
        if (situacao == 1) {
            apagaTabela();
            situacao = 2;
        }
    }

    // What the walk is done with goes: the nodes before `n` under its parent, with the lines kept of them
    // (of the elements outside the records and of each record, not of what a record holds).
    void liberaAnteriores(xmlNodePtr n) {
        // Frees the earlier siblings of an element whose parent is an element, so memory holds the
        // open path and little else. The stack descends only into nodes with a recorded line. A
        // record's inner nodes never had one, so they are skipped, and each erase drops a line
        // before its node is freed.
        if (!n->parent || n->parent->type != XML_ELEMENT_NODE)
            return;
        while (xmlNodePtr anterior = n->prev) {
            std::vector<const xmlNode*> pilha{anterior};
            while (!pilha.empty()) {
                const xmlNode* c = pilha.back();
                pilha.pop_back();
                if (linhasNos.erase(c) == 0)
                    continue;
                for (const xmlNode* f = c->children; f; f = f->next)
                    pilha.push_back(f);
            }
            xmlUnlinkNode(anterior);
            xmlFreeNode(anterior);
        }
    }

    // Does nothing inside a record. The root is checked once. The first child element of the open
    // parent is recorded for fecha. A child of one of the four list elements becomes the open
    // record and is walked only when it closes. Anything else is pushed, and MovimentoMensal of
    // the chart also starts its trial balance.
    void abre(xmlNodePtr n) {
        if (registroAberto)
            return;
        liberaAnteriores(n);
        const QString bruto = nomeBruto(n);
        const QString nome = nomeQualificado(n);
        if (semRaiz) {
            semRaiz = false;
            verificaRaiz(bruto, linhaDe(n));
        }
        const QString pai = abertos.empty() ? QString() : abertos.back().nome;
        if (!abertos.empty() && abertos.back().elemento.isEmpty())
            abertos.back().elemento = bruto;
        naoTexto(); // its parent holds an element
        if (pai == "LISTACADASTROS" || pai == "MOVIMENTOMENSAL" || pai == "CONTASCORRENTES" ||
            pai == "CONTASCORRENTES_14") {
            registroAberto = n;
            return;
        }
        TAberto aberto;
        aberto.nome = nome;
        aberto.bruto = bruto;
        aberto.linha = linhaDe(n);
        if (e.tipo == TTipoArquivoCarga::ContasContabeis && nome == QLatin1String("MOVIMENTOMENSAL"))
            inicioMovimento(bruto, aberto.linha);
        abertos.push_back(std::move(aberto));
    }

    // Inside a record only the record's own close counts; it hands the complete subtree to
    // percorre. Outside, the top is popped. An element with no child element and a single text
    // child goes to cabecalho; an empty element counts as holding an element.
    void fecha(const xmlNode* n) {
        if (registroAberto) {
            if (n == registroAberto) {
                registroAberto = nullptr;
                percorre(n);
            }
            return;
        }
        if (abertos.empty())
            return;
        const TAberto a = std::move(abertos.back());
        abertos.pop_back();
        if (a.elemento.isEmpty() && elementoTexto(n)) {
            cabecalho(a.nome, a.bruto, textoDe(n), a.linha);
        } else {
            // A header element that holds an element is refused with its line, since its value
            // could not be read.
            if (!a.elemento.isEmpty() && CabecalhoCarga().contains(a.nome))
                recusa(elementoNoValor(a.bruto, a.elemento).mensagem() + ondeElemento(a.bruto, a.linha));
            naoTexto();
        }
        if (e.tipo == TTipoArquivoCarga::ContasContabeis && a.nome == QLatin1String("MOVIMENTOMENSAL"))
            fimMovimento();
    }

    // The parser's reading of the load's file. A refusal met in one of its callbacks stops the parse and
    // waits for it to return: it must not cross the parser's frames.
    struct TLeitura {
        // The parser context's _private points here, so the static callbacks find the load. pilha
        // follows the parser's open elements, with the nodes the default SAX2 handlers built.
        // falha keeps the first exception a callback met.
        Impl& carga;
        xmlParserCtxtPtr ctxt = nullptr;
        std::vector<xmlNodePtr> pilha; // the open elements
        TErroLeitura erro;
        std::exception_ptr falha;

        explicit TLeitura(Impl& c) : carga(c) {}
        // The recorded lines are dropped because their nodes die with the document. xmlCtxtReset
        // frees the document before the context itself is freed.
        ~TLeitura() {
            carga.linhasNos.clear();
            if (!ctxt)
                return;
            xmlCtxtReset(ctxt); // frees the document
            xmlFreeParserCtxt(ctxt);
        }
        TLeitura(const TLeitura&) = delete;
        TLeitura& operator=(const TLeitura&) = delete;

        static TLeitura& de(void* contexto) {
            return *static_cast<TLeitura*>(static_cast<xmlParserCtxtPtr>(contexto)->_private);
        }
        // After a failure every later step is skipped. xmlStopParser ends the parse, and carrega
        // rethrows the failure once xmlParseDocument returns.
        template <typename F> void protege(F&& passo) {
            if (falha)
                return;
            try {
                passo();
            } catch (...) {
                falha = std::current_exception();
                xmlStopParser(ctxt);
            }
        }

        static void abre(void* contexto, const xmlChar* nome, const xmlChar* prefixo, const xmlChar* uri,
                         int nNamespaces, const xmlChar** namespaces, int nAtributos, int nPadrao,
                         const xmlChar** atributos) {
            TLeitura& l = de(contexto);
            // The default SAX2 handler builds the node first. It is found as the document's root
            // when nothing is open, or as the open parent's last child. Lines are recorded only
            // outside records.
            xmlSAX2StartElementNs(contexto, nome, prefixo, uri, nNamespaces, namespaces, nAtributos, nPadrao,
                                  atributos);
            xmlNodePtr n =
                l.pilha.empty() ? xmlDocGetRootElement(l.ctxt->myDoc) : xmlGetLastChild(l.pilha.back());
            l.pilha.push_back(n);
            if (!n || n->type != XML_ELEMENT_NODE || l.carga.registroAberto)
                return;
            l.carga.linhasNos[n] = xmlSAX2GetLineNumber(contexto);
            l.protege([&] { l.carga.abre(n); });
        }
        static void fecha(void* contexto, const xmlChar* nome, const xmlChar* prefixo, const xmlChar* uri) {
            TLeitura& l = de(contexto);
            // The node is popped even after a failure, so pilha keeps following the parser.
            xmlSAX2EndElementNs(contexto, nome, prefixo, uri);
            if (l.pilha.empty())
                return;
            xmlNodePtr n = l.pilha.back();
            l.pilha.pop_back();
            if (n && n->type == XML_ELEMENT_NODE)
                l.protege([&] { l.carga.fecha(n); });
        }
        static void referencia(void* contexto, const xmlChar* nome) {
            TLeitura& l = de(contexto);
            // The default handler appends a reference node to the open element. Outside a record
            // it is refused at once with the parser's line; inside one, the record's walk refuses
            // it.
            xmlSAX2Reference(contexto, nome);
            xmlNodePtr n = l.pilha.empty() ? nullptr : xmlGetLastChild(l.pilha.back());
            // Inside a record the record's walk meets it.
            if (n && n->type == XML_ENTITY_REF_NODE && !l.carga.registroAberto)
                l.protege([&] { l.carga.referenciaNaoResolvida(n, xmlSAX2GetLineNumber(contexto)); });
        }
        static void erroDoParser(void* contexto, xmlErrorPtr erro) {
            TErroLeitura& p = de(contexto).erro;
            // Only the first error that FalhaXML counts is kept; later ones are ignored.
            if (p.houve || !FalhaXML(erro))
                return;
            p.houve = true;
            p.linha = erro->line;
            p.causa = QString::fromUtf8(erro->message ? erro->message : "").trimmed();
        }
    };

    // The file is read by the parser in one pass, which builds each node as it reads it: the walk takes the
    // elements outside the records as they open and close (the header checks act on their text elements)
    // and each element of a record list once whole; what it is done with is freed as the reading goes on.
    void carrega() {
        // The steps are: declared entities are refused before any parsing, so none is expanded.
        // The SAX handlers are set. The parse runs with the walk resetting its state. Then come
        // the refusals of a malformed or empty file, and finally the DESCRITOR row.
        QFile arquivo(e.arquivo);
        TLeitura leitura(*this);
        auto invalido = [&] {
            const TErroLeitura& erro = leitura.erro;
            return TRecusaCarga(
                QStringLiteral("Arquivo XML inválido: ") + arquivoUsuario() + QStringLiteral("\r") +
                (erro.houve ? QStringLiteral("LINHA:") + QString::number(e.linhas.original(erro.linha)) +
                                  ' ' + e.linhas.noTextoOriginal(erro.causa)
                            : QString()));
        };
        if (!arquivo.open(QIODevice::ReadOnly))
            throw invalido();
        const QString entidades = RecusaEntidadesDeclaradas(e.arquivo, arquivoUsuario(), e.linhas);
        if (!entidades.isEmpty())
            recusa(entidades);
        // memset then xmlSAXVersion(2) fill the default SAX2 handlers, which build the tree. Only
        // the element, reference and error callbacks are replaced, and each calls the default
        // first.
        xmlSAXHandler sax;
        std::memset(&sax, 0, sizeof sax);
        xmlSAXVersion(&sax, 2);
        sax.startElementNs = &TLeitura::abre;
        sax.endElementNs = &TLeitura::fecha;
        sax.reference = &TLeitura::referencia;
        sax.serror = &TLeitura::erroDoParser;
        leitura.ctxt = xmlCreateIOParserCtxt(
            &sax, nullptr,
            [](void* fonte, char* destino, int tamanho) {
                // The parser pulls chunks straight from the QFile. QFile::read gives -1 on a read
                // error, which the parser takes as a failure.
                return int(static_cast<QFile*>(fonte)->read(destino, tamanho));
            },
            nullptr, &arquivo, XML_CHAR_ENCODING_NONE);
        if (!leitura.ctxt)
            throw invalido();
        leitura.ctxt->_private = &leitura;
        // NONET forbids any network fetch. NOBLANKS drops blank text between elements, so
        // indentation does not give a container text children.
        xmlCtxtUseOptions(leitura.ctxt, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        abertos.clear();
        registroAberto = nullptr;
        semRaiz = true;
        linhasNos.clear();
        // A stopped parse also fails, so a callback's refusal is rethrown before the parse errors
        // are looked at.
        const bool formado = xmlParseDocument(leitura.ctxt) == 0;
        if (leitura.falha)
            std::rethrow_exception(leitura.falha);
        if (!formado || leitura.erro.houve) {
            // When no root ever opened, a file of blanks or only a declaration gets its own
            // refusal instead of the parser's message.
            if (semRaiz) {
                const QString vazio = RecusaArquivoVazio(e.arquivo, arquivoUsuario());
                if (!vazio.isEmpty())
                    recusa(vazio);
            }
            throw invalido();
        }
        if (semRaiz)
            recusa(QStringLiteral("Arquivo XML não é referente ao Arquivo Selecionado!!!\rO arquivo não tem "
                                  "elemento raiz.") +
                   ondeLinha(0));
        // Makes sure the removal has run before DESCRITOR is written.
        naoTexto();
        if (exerc.trimmed().isEmpty())
            exerc = QString::number(exercicio);
        bool ok = false;
        // The year from the header, or the exercise when the header gave none, must be an integer
        // for DESCRITOR.
        const int ano = exerc.trimmed().toInt(&ok);
        if (!ok)
            throw TRecusaCarga(
                comCausa(QStringLiteral("O valor \"") + TextoVisivel(exerc) +
                             QStringLiteral("\" do elemento gen:AnoExercicio não é um ano!!!") +
                             ondeElemento(QStringLiteral("gen:AnoExercicio"), linhaExerc),
                         exerc));
        const QString mm = doisDigitos(e.mes);
        // Removes and writes the month's DESCRITOR row with the suite flag of the file, in the
        // same transaction as the rows.
        executaSql("DELETE FROM DESCRITOR WHERE ENTIDADE_QORN = ? AND MES = ? AND EXERC = ? AND TIPO = ?",
                   {entidade, mm, ano, tipoDescritor()});
        executaSql("INSERT INTO DESCRITOR (ENTIDADE_QORN, MES, EXERC, TIPO, KALVENTO) VALUES (?, ?, ?, ?, ?)",
                   {entidade, mm, ano, tipoDescritor(), e.kalvento});
    }
};

TCarregaXMLEntidade::TCarregaXMLEntidade(TDM& dm, std::function<void(const QString&)> progresso)
    : d_(std::make_unique<Impl>(dm, std::move(progresso))) {}

TCarregaXMLEntidade::~TCarregaXMLEntidade() = default;

QString VerificaInicioCarga(TDM& dm, const TEscolhasCarga& escolhas) {
    // Months run from 1 to 14, so the roots ending in _13 and _14 can be chosen. The entity must
    // be a positive integer with a nonzero CODZELTRA.
    if (escolhas.mes < 1 || escolhas.mes > 14)
        return QStringLiteral("Informe o Mês de Referência!!!");
    bool ok = false;
    const int entidade = escolhas.entidade.trimmed().toInt(&ok);
    if (!ok || entidade <= 0)
        return QStringLiteral("Informe a Entidade do QORN!!!");
    TConsulta q(dm.Conexao, "SELECT CODZELTRA FROM TABEMPRESA WHERE EMPRESA = ?");
    q.setParam(0, entidade);
    q.abre();
    if (q.eof() || q.inteiro("CODZELTRA") == 0)
        return QStringLiteral("Informe o Código do Zeltra para a Entidade ") + escolhas.entidade.trimmed() +
               QStringLiteral(" !!!");
    q.fecha();
    // The load commits or rolls back whole: it cannot be part of another change.
    if (dm.Conexao.emTransacao())
        return QStringLiteral("Existe uma transação em aberto na conexão com o banco de dados. Conclua ou "
                              "cancele a operação em andamento antes de carregar ou excluir o XML!!!");
    return {};
}

TResultadoCarga TCarregaXMLEntidade::Executa(const TEscolhasCarga& escolhas) {
    Impl& d = *d_;
    d.e = escolhas;
    // Every run starts from a clean walk: nothing of an earlier load carries over.
    d.situacao = 0;
    d.exerc.clear();
    d.conjunto = false;
    d.entidadeVista = false;
    d.entidadeZeltra = d.entidadeQorn = 0;
    d.gravar = true;
    d.nati.clear();
    d.natf.clear();
    d.linhaBalancete.clear();
    d.catecDePara.clear();
    d.catecCarregado = false;
    d.catecs.reset();
    d.restos.reset();
    d.convenios.reset();
    d.tipoEntidade.reset();
    d.insercoes.clear();
    d.camposDe.clear();
    d.origem.clear();
    d.exigidosVistos.clear();
    d.ondeFalhou.clear();
    d.linhaExerc = 0;
    const bool gravando = !escolhas.excluir;
    try {
        const QString recusa = VerificaInicioCarga(d.dm, escolhas);
        if (!recusa.isEmpty())
            return {false, recusa, true};
        d.entidade = escolhas.entidade.trimmed().toInt();
        d.exercicio = d.dm.Exercicio().toInt();
        d.est = d.dm.Estado();
        d.anoAtual = d.dm.Exercicio();
        {
            // VerificaInicioCarga has already found this entity, so the row exists.
            TConsulta q(d.dm.Conexao, "SELECT CODZELTRA, INCORPORADO FROM TABEMPRESA WHERE EMPRESA = ?");
            q.setParam(0, d.entidade);
            q.abre();
            d.entidadeZeltraPadrao = q.inteiro("CODZELTRA");
            d.fazMscDepara = q.texto("INCORPORADO") == "S" && d.exercicio > 2018;
        }
        // Only a load needs the file; a removal works without one.
        if (gravando && (escolhas.arquivo.trimmed().isEmpty() || !QFileInfo::exists(escolhas.arquivo)))
            return {false,
                    QStringLiteral("Arquivo não encontrado ") + d.arquivoUsuario() + QStringLiteral("!"),
                    true};
        if (escolhas.anterior)
            d.dm.Retorna_codre_correlacao(QStringLiteral("-1"), true, true);
        // The load's own transaction: the removal, every row, the DESCRITOR row and the trial balance's
        // fill-in are committed together or not at all.
        TEscopoTransacao t(d.dm.Conexao);
        // When the transaction is not the load's own, VerificaInicioCarga is asked again and its
        // message explains why.
        if (!t.propria())
            return {false, VerificaInicioCarga(d.dm, escolhas), true};
        if (escolhas.excluir) {
            // A removal that finds no row returns before the commit, so nothing is committed.
            if (d.apagaTabela() == 0)
                return {false,
                        QStringLiteral("Nenhum Registro do XML Carregado para a Entidade ") +
                            QString::number(d.entidade) + QStringLiteral(", Mês ") +
                            doisDigitos(escolhas.mes) + QStringLiteral(" e Exercício ") + d.anoRemocao() +
                            QStringLiteral("!!!"),
                        true};
        } else {
            d.carrega();
            if (escolhas.tipo == TTipoArquivoCarga::ContasContabeis) {
                // After a chart load, accounts starting with 1 or 2 whose ISF is null take the
                // chart's IDENTIFICADOR_SUP_FINAN.
                TConsulta q(
                    d.dm.Conexao,
                    "UPDATE CONPLA_TCE_MES B SET B.ISF = (SELECT IDENTIFICADOR_SUP_FINAN FROM CONPLA_TCE "
                    "A WHERE A.BALCO = B.BALCO) WHERE B.ISF IS NULL AND (B.BALCO LIKE '1%' OR B.BALCO "
                    "LIKE '2%')");
                q.executa();
            }
        }
        // The prepared INSERTs are dropped on every path, before the commit or after a failure.
        d.insercoes.clear();
        t.commit();
    } catch (const TRecusaCarga& ex) {
        d.insercoes.clear();
        // A refusal returns its message as is, flagged when it refused the file as a whole.
        return {false, ex.mensagem(), d.situacao == 99};
    } catch (const std::exception& ex) {
        d.insercoes.clear();
        // A row the database refused is named by where it stands in the file, then the database's words.
        return {false, (gravando ? QStringLiteral("Erro ao Gravar os Registros do XML!!!")
                                 : QStringLiteral("Erro ao Excluir os Registros!!!")) +
                           d.ondeFalhou + QStringLiteral("\r") + TextoDoErro(ex)};
    }
    // Success keeps the transaction committed and says whether rows were stored or removed.
    return {true, gravando ? QStringLiteral("Registros do XML Gravados com Sucesso!!!")
                           : QStringLiteral("Registros do Excluídos com Sucesso!!!")};
}
