#include "entities/TCarregaXMLEntidade.h"
#include "bindings/TDocumentoMensal.h"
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
#include <QRegularExpression>
#include <QStringConverter>
#include <QVariantMap>
#include <algorithm>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <map>
#include <optional>

namespace {

// A check of the file that refuses the load: its message is the whole report.
class TRecusaCarga : public TErroZeltra {
public:
    using TErroZeltra::TErroZeltra;
};

// The element's name as written in the file, prefix included.
QString nomeBruto(const xmlNode* n) {
    if (!n || n->type != XML_ELEMENT_NODE)
        return {};
    QString nome = QString::fromUtf8(reinterpret_cast<const char*>(n->name));
    if (n->ns && n->ns->prefix)
        nome = QString::fromUtf8(reinterpret_cast<const char*>(n->ns->prefix)) + ':' + nome;
    return nome;
}

QString nomeQualificado(const xmlNode* n) {
    QString r = nomeBruto(n);
    for (QChar& c : r)
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - 32);
    return r;
}

bool elementoTexto(const xmlNode* n) {
    return n->children && !n->children->next && n->children->type == XML_TEXT_NODE;
}

QString textoDe(const xmlNode* n) {
    if (elementoTexto(n))
        return QString::fromUtf8(reinterpret_cast<const char*>(n->children->content));
    xmlChar* c = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(c));
    xmlFree(c);
    return t;
}

QString doisDigitos(int mes) {
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

// A code read as a number and written with at least `digitos` digits.
QString codigoComDigitos(const QString& texto, int digitos, const QString& elemento) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    if (!ok || v < 0 || v > 1e15)
        throw TRecusaCarga(QStringLiteral("Valor \"") + texto +
                           QStringLiteral("\" não numérico no elemento ") + elemento + QStringLiteral("!!!"));
    return QStringLiteral("%1").arg(static_cast<qlonglong>(v + 0.5), digitos, 10, QLatin1Char('0'));
}

const char* const kRaizes[] = {"CadastrosContabeis",        "BalanceteContabilGeral_13",
                               "BalanceteContabilGeral_14", "BalanceteContabilGeral",
                               "DetalheMovimentoMensal_13", "DetalheMovimentoMensal_14",
                               "DetalheMovimentoMensal"};

bool letra(QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool digito(QChar c) {
    return c >= '0' && c <= '9';
}
bool hexa(QChar c) {
    return digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether the "&" at i begins a character or entity reference.
bool referencia(const QString& t, qsizetype i) {
    qsizetype j = i + 1;
    const qsizetype n = t.size();
    if (j < n && t.at(j) == '#') {
        ++j;
        const bool hex = j < n && (t.at(j) == 'x' || t.at(j) == 'X');
        if (hex)
            ++j;
        const qsizetype inicio = j;
        while (j < n && (hex ? hexa(t.at(j)) : digito(t.at(j))))
            ++j;
        return j > inicio && j < n && t.at(j) == ';';
    }
    if (j >= n || !letra(t.at(j)))
        return false;
    while (j < n && (letra(t.at(j)) || digito(t.at(j)) || t.at(j) == '.' || t.at(j) == '-'))
        ++j;
    return j < n && t.at(j) == ';';
}

// Every bare "&" becomes "E"; references stay as written.
void semECommercialSolto(QString& t) {
    for (qsizetype i = t.indexOf('&'); i >= 0; i = t.indexOf('&', i + 1))
        if (!referencia(t, i))
            t[i] = QLatin1Char('E');
}

} // namespace

QString ValidaArquivoEntidade(const QString& copia, const QString& pastaDocumento, const QString& pastaXSD,
                              bool anterior, int exercicio, const QString& esquema, bool* semEsquema) {
    QString escolhido = esquema;
    if (escolhido.isEmpty()) {
        QString procurado;
        escolhido = EscolheEsquemaXSD(ReferenciaEsquema(copia), pastaDocumento, pastaXSD, anterior, exercicio,
                                      &procurado);
        if (escolhido.isEmpty()) {
            if (semEsquema)
                *semEsquema = true;
            return QStringLiteral("Localize o arquivo ") + procurado;
        }
    }
    return ValidaXMLComEsquema(copia, escolhido).mensagem();
}

QString TipoDescritorCarga(TTipoArquivoCarga tipo) {
    return tipo == TTipoArquivoCarga::Cadastros         ? QStringLiteral("CADASTRO")
           : tipo == TTipoArquivoCarga::ContasContabeis ? QStringLiteral("CONTABIL")
                                                        : QStringLiteral("CORRENTE");
}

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

QString RETORNA_APLICACAO(const QString& codigo, int exercicio) {
    if (codigo.trimmed().isEmpty())
        return {};
    const int L = codigo.size();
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

TArquivoPreparado PreparaArquivoEntidade(const QString& arquivo, const QString& pastaTemporaria,
                                         bool anterior, int exercicio) {
    TArquivoPreparado p;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        p.erro = QStringLiteral("Arquivo não encontrado ") + arquivo + QStringLiteral("!");
        return p;
    }
    const QByteArray bytes = f.readAll();
    f.close();
    // The declaration says how the bytes are read; without one, as the suite writes them.
    const QByteArray inicio = bytes.left(200).toLower();
    const bool utf8 = inicio.contains("encoding=\"utf-8\"") || inicio.contains("encoding='utf-8'") ||
                      (!inicio.contains("encoding") && bytes.startsWith("\xEF\xBB\xBF"));
    QString texto = utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    const QStringList linhas = texto.left(4000).split('\n');
    p.kalvento = linhas.size() > 3 && linhas.at(3).toUpper().contains(QLatin1String("KALVENTO")) ? "S" : "N";

    if (p.kalvento == "N") {
        // Another vendor's root start tag gets the court's namespaces and schema location; whatever
        // shares its line stays.
        for (const char* raiz : kRaizes) {
            const QRegularExpression tag(QStringLiteral("<") + QLatin1String(raiz) +
                                         QStringLiteral("(\\s[^>]*)?>"));
            // The root's start tag stands near the top, after the prolog.
            const QRegularExpressionMatch m = tag.match(QStringView(texto).left(1 << 16));
            if (!m.hasMatch())
                continue;
            const QString nome = QLatin1String(raiz);
            const bool cadastros = nome.startsWith(QLatin1String("Cadastros"));
            const bool balancete = nome.startsWith(QLatin1String("Balancete"));
            const QString ns = NamespaceTribunal(cadastros ? "cadastroscontabeis" : "dadoscontabeis");
            const int ano = anterior ? exercicio - 1 : exercicio;
            QString familia = cadastros   ? "CADASTROSCONTABEIS"
                              : balancete ? "CONTASCONTABEIS"
                                          : "CONTASCORRENTES";
            if (nome.endsWith("_13") || nome.endsWith("_14"))
                familia += nome.right(3);
            const QString local = (cadastros ? "../cadcontabeis/" : "../dadoscontabeis/") +
                                  QStringLiteral("ZELTRA_") + familia + '_' + QString::number(ano) + "_A.XSD";
            const QString novo = '<' + nome + " xmlns=\"" + ns + "\" xmlns:gen=\"" +
                                 NamespaceTribunal("generico") + "\" xmlns:aux=\"" +
                                 NamespaceTribunal("auxiliar") + "\" xmlns:cadc=\"" +
                                 NamespaceTribunal(balancete ? "cadcontabeis" : "cadastroscontabeis") +
                                 "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                 "xsi:schemaLocation=\"" +
                                 ns + ' ' + local + "\">";
            texto.replace(m.capturedStart(), m.capturedLength(), novo);
            break;
        }
    }
    semECommercialSolto(texto);
    // Written as ISO-8859-1 under that declaration; characters beyond it as references.
    static const QRegularExpression declaracao(QStringLiteral("^\\s*<\\?xml[^>]*\\?>"));
    const QRegularExpressionMatch d = declaracao.match(QStringView(texto).left(1 << 10));
    if (d.hasMatch())
        texto.remove(d.capturedStart(), d.capturedLength());
    texto.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    const bool latin1 =
        std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    QByteArray saida;
    if (latin1) {
        saida = texto.toLatin1();
    } else {
        saida.reserve(texto.size());
        for (QChar c : std::as_const(texto)) {
            if (c.unicode() <= 0xFF)
                saida.append(static_cast<char>(c.unicode()));
            else if (!c.isSurrogate())
                saida.append("&#" + QByteArray::number(c.unicode()) + ';');
        }
    }
    p.copia = QDir(pastaTemporaria).filePath(QStringLiteral("entidade_") + QFileInfo(arquivo).fileName());
    QFile s(p.copia);
    if (!s.open(QIODevice::WriteOnly | QIODevice::Truncate) || s.write(saida) != saida.size()) {
        p.erro =
            QStringLiteral("Não foi possível preparar uma cópia do arquivo ") + arquivo + QStringLiteral("!");
        p.copia.clear();
        return p;
    }
    p.texto = texto;
    return p;
}

struct TCarregaXMLEntidade::Impl {
    TDM& dm;
    std::function<void(const QString&)> progresso;
    TEscolhasCarga e;
    int entidade = 0;
    int exercicio = 0;
    QString est, anoAtual;
    int entidadeZeltraPadrao = 0;
    bool fazMscDepara = false;
    // walk state
    int situacao = 0;
    QString exerc;
    bool conjunto = false;
    int entidadeZeltra = 0;
    int entidadeQorn = 0;
    bool entidadeVista = false;
    bool gravar = true;
    QString nati, natf;
    QVariantMap linhaBalancete;
    QHash<QString, QString> catecDePara;
    bool catecCarregado = false;
    // Looked up once per run, on first use: the chart's expense classifications, the commitments
    // carried over, the municipality's agreements and the entity's kind.
    std::optional<QHash<QString, bool>> catecs;
    std::optional<QHash<QString, QVariantMap>> restos;
    std::optional<QHash<QString, QVariantMap>> convenios;
    std::optional<std::pair<int, QString>> tipoEntidade;
    QHash<QString, QHash<QString, TInfoCampo>> camposDe;
    std::map<QString, std::unique_ptr<TConsulta>> insercoes;

    Impl(TDM& d, std::function<void(const QString&)> p) : dm(d), progresso(std::move(p)) {}

    void mostra(const char* texto) {
        if (texto && progresso)
            progresso(QString::fromUtf8(texto));
    }

    void executaSql(const QString& sql, const QVariantList& parametros) {
        TConsulta q(dm.Conexao, sql);
        for (int i = 0; i < parametros.size(); ++i)
            q.setParam(i, parametros.at(i));
        q.executa();
    }

    QString anoRemocao() const { return QString::number(e.anterior ? exercicio - 1 : exercicio); }

    // A staging table the database lacks holds no earlier load; writing to it is what fails.
    QStringList existentes(const QStringList& tabelas) {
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

    void apagaTabela() {
        const QString tipo = e.tipo == TTipoArquivoCarga::Cadastros         ? "CADASTRO"
                             : e.tipo == TTipoArquivoCarga::ContasContabeis ? "CONTABIL"
                                                                            : "CORRENTE";
        const QString mm = doisDigitos(e.mes);
        const QString ano = anoRemocao();
        executaSql("DELETE FROM DESCRITOR WHERE ENTIDADE_QORN = ? AND MES = ? AND EXERC = ? AND TIPO = ?",
                   {entidade, mm, ano.toInt(), tipo});
        if (e.tipo == TTipoArquivoCarga::Cadastros) {
            for (const QString& t : existentes(TabelasCadastro()))
                executaSql("DELETE FROM " + t +
                               " WHERE ENTIDADE_QORN = ? AND MES = ? AND (EXERC = ? OR EXERC IS NULL)",
                           {entidade, mm, ano});
        } else if (e.tipo == TTipoArquivoCarga::ContasContabeis) {
            executaSql("DELETE FROM CONPLA_TCE_MES WHERE UG = ? AND MES = ?", {entidade, e.mes});
        } else {
            for (const QString& t : existentes(TabelasContaCorrente()))
                executaSql("DELETE FROM " + t + " WHERE ENTIDADE_QORN = ? AND MES = ? AND EXERC = ?",
                           {entidade, mm, ano});
        }
    }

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
            auto recusa = [&](const char* porque) {
                return TRecusaCarga(QStringLiteral("Valor \"") + texto.left(60) + QStringLiteral("\" ") +
                                    QString::fromUtf8(porque) + QStringLiteral(" para o campo ") + it.key() +
                                    QStringLiteral(" da tabela ") + tabela + QStringLiteral("!!!"));
            };
            QVariant valor;
            switch (c->tipo) {
            case TTipoCampo::Inteiro:
            case TTipoCampo::Inteiro64: {
                if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                    valor = v;
                    break;
                }
                if (texto.trimmed().isEmpty())
                    continue;
                bool ok = false;
                const qlonglong n = texto.trimmed().toLongLong(&ok);
                if (!ok || (c->tipo == TTipoCampo::Inteiro && (n > 2147483647LL || n < -2147483648LL)))
                    throw recusa("não numérico");
                valor = n;
                break;
            }
            case TTipoCampo::Decimal:
            case TTipoCampo::Real: {
                if (v.canConvert<TValor>() && v.userType() == qMetaTypeId<TValor>()) {
                    valor = v;
                    break;
                }
                if (texto.trimmed().isEmpty())
                    continue;
                try {
                    valor = QVariant::fromValue(TValor::deTexto(texto));
                } catch (const std::exception&) {
                    throw recusa("não numérico");
                }
                break;
            }
            default:
                if (c->tamanho > 0 && texto.size() > c->tamanho)
                    throw recusa("maior que o tamanho");
                valor = texto;
            }
            colunas << it.key();
            valores << valor;
        }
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

    [[noreturn]] void recusa(const QString& mensagem) {
        situacao = 99;
        throw TRecusaCarga(mensagem);
    }

    void verificaRaiz(const QString& nome) {
        mostra("Verificando Arquivo...");
        QStringList aceitas;
        if (e.tipo == TTipoArquivoCarga::Cadastros)
            aceitas = {"CADASTROSCONTABEIS"};
        else if (e.tipo == TTipoArquivoCarga::ContasContabeis)
            aceitas = {"BALANCETECONTABILGERAL", "BALANCETECONTABILGERAL_13", "BALANCETECONTABILGERAL_14"};
        else
            aceitas = {"DETALHEMOVIMENTOMENSAL", "DETALHEMOVIMENTOMENSAL_13", "DETALHEMOVIMENTOMENSAL_14"};
        if (!aceitas.contains(nome))
            recusa(QStringLiteral("Arquivo XML não é referente ao Arquivo Selecionado!!!"));
        situacao = 1;
    }

    void cabecalho(const QString& nome, const QString& texto) {
        if (nome == "GEN:ANOEXERCICIO") {
            mostra("Verificando Ano Exercício...");
            exerc = texto;
            const QString esperado = QString::number(e.anterior ? exercicio - 1 : exercicio);
            if (e.tipo != TTipoArquivoCarga::Cadastros && texto != esperado)
                recusa(QStringLiteral("Arquivo XML não é referente ao Exercício de ") + esperado + "!!!");
        } else if (nome == "GEN:MESEXERCICIO") {
            mostra("Verificando Mês...");
            bool ok = false;
            const int mes = texto.trimmed().toInt(&ok);
            if (!ok || mes != e.mes)
                recusa(QStringLiteral("Arquivo XML não é referente ao Mês Selecionado!!!"));
        } else if (nome == "GEN:TIPODOCUMENTO") {
            conjunto = texto.toUpper().contains(QLatin1String("CONJUNTO"));
        } else if (nome == "GEN:ENTIDADE") {
            mostra("Verificando Entidade...");
            if (conjunto) {
                entidadeZeltra = entidadeZeltraPadrao;
                entidadeQorn = entidade;
            } else {
                bool ok = false;
                const int codigo = texto.trimmed().toInt(&ok);
                TConsulta q(dm.Conexao, "SELECT EMPRESA FROM TABEMPRESA WHERE CODZELTRA = ?");
                q.setParam(0, codigo);
                q.abre();
                if (!ok || q.eof())
                    recusa(QStringLiteral("Código da Entidade do Zeltra não Encontrada!!!"));
                if (q.inteiro("EMPRESA") != entidade)
                    recusa(QStringLiteral("XML selecionado não pertence a Entidade selecionada!!!"));
                entidadeZeltra = codigo;
                entidadeQorn = entidade;
            }
            entidadeVista = true;
        }
    }

    // Records are stored only under a header that named the entity and the exercise.
    void exigeCabecalho() {
        if (!entidadeVista || exerc.trimmed().isEmpty())
            recusa(QStringLiteral("Arquivo XML sem Descritor com o Exercício e a Entidade!!!"));
    }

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

    bool invertido(const QVariantMap& linha) {
        const QString anterior = linha.value("CONTA_ANTERIOR").toString();
        return e.anterior && !anterior.trimmed().isEmpty() &&
               dm.InverteOrigemCorrelacao(anterior, est, anoAtual, "N") == "S";
    }

    QString converte(TConversaoCarga conversao, const QString& texto, const QString& elemento) {
        switch (conversao) {
        case TConversaoCarga::Aplicacao:
            return RETORNA_APLICACAO(texto, exercicio);
        case TConversaoCarga::DoisDigitos:
            return codigoComDigitos(texto, 2, elemento);
        case TConversaoCarga::QuatroDigitos:
            return codigoComDigitos(texto, 4, elemento);
        case TConversaoCarga::Despesa:
            return despesa(texto);
        case TConversaoCarga::Receita:
            return receita(texto);
        case TConversaoCarga::Corte255:
            return texto.left(255);
        case TConversaoCarga::TipoConvenio:
            try {
                return ConverteTipoConvenio(texto, est, exercicio);
            } catch (const std::exception&) {
                throw TRecusaCarga(QStringLiteral("Valor \"") + texto.left(60) +
                                   QStringLiteral("\" não numérico no elemento ") + elemento +
                                   QStringLiteral("!!!"));
            }
        case TConversaoCarga::Digitos:
            return SomenteNumeros(texto);
        case TConversaoCarga::DigitosDoisDigitos: {
            const QString digitos = SomenteNumeros(texto);
            if (digitos.isEmpty())
                throw TRecusaCarga(QStringLiteral("Valor \"") + texto.left(60) +
                                   QStringLiteral("\" não numérico no elemento ") + elemento +
                                   QStringLiteral("!!!"));
            return codigoComDigitos(digitos, 2, elemento);
        }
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
        if (c.exercicio != 0 && exercicio != c.exercicio)
            return false;
        return e.anterior || (c.regra != TComplementoCarga::FonteDoConvenio &&
                              c.regra != TComplementoCarga::FonteDaEntidade);
    }

    // A column the entity's kind decides is not read from the file.
    bool fixada(const TTipoCarga& tipo, const QString& coluna) const {
        for (const TRegraComplemento& c : tipo.complementos)
            if (c.regra == TComplementoCarga::FonteDaEntidade && coluna == QLatin1String(c.coluna) &&
                ativo(c))
                return true;
        return false;
    }

    void aplicaRegras(const TTipoCarga& tipo, const QString& nome, const QString& pai, const QString& texto,
                      QVariantMap& linha) {
        for (const TRegraCarga& r : tipo.regras) {
            if (nome != QLatin1String(r.elemento) || !paiConfere(r.pai, pai))
                continue;
            const QString coluna = QLatin1String(r.coluna);
            if ((r.desde != 0 && exercicio < r.desde) || fixada(tipo, coluna))
                continue;
            linha[coluna] = converte(r.conversao, texto, nome);
            if (r.conversao == TConversaoCarga::Orgao)
                linha["ENTIDADE_ZELTRA"] = texto;
            else if (r.conversao == TConversaoCarga::Fundeb)
                linha["FUNDEB"] = "S";
            else if (r.conversao == TConversaoCarga::NaoFundeb)
                linha["FUNDEB"] = "N";
        }
    }

    // The expense-classification check: whether the chart lets a classification stand in a staged row.
    bool verificaCatec(const QString& catec) {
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

    static QString numeroOuTexto(const QVariant& v) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        return ok ? QString::number(n) : v.toString().trimmed();
    }

    // The commitment carried over that a staged commitment row names: number, its year, budget and
    // executing units and entity. Empty when there is none.
    QVariantMap resto(const QVariantMap& linha) {
        auto chave = [](const QVariant& numero, const QVariant& ano, const QVariant& uo, const QVariant& ue,
                        const QVariant& empresa) {
            return QStringList{numero.toString().trimmed(), ano.toString().trimmed(), numeroOuTexto(uo),
                               numeroOuTexto(ue), numeroOuTexto(empresa)}
                .join(QChar(0x1f));
        };
        if (!restos) {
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
        return restos->value(chave(linha.value("NUMEROEMPENHO"), linha.value("ANOEMPENHO"), linha.value("UO"),
                                   linha.value("UE"), linha.value("ENTIDADE_QORN")));
    }

    // An agreement movement without a fund: the municipality's agreement of that entity, number and year.
    void fonteDoConvenio(QVariantMap& linha) {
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
        if (it == convenios->cend()) {
            linha["FONTERECURSOS"] = QStringLiteral("01");
            linha["CODIGOAPLICACAO"] = QStringLiteral("1100000");
            return;
        }
        const QString fonte = it->value("FONGRUPO").toString();
        linha["FONTERECURSOS"] =
            fonte.trimmed().isEmpty() ? QStringLiteral("01") : codigoComDigitos(fonte, 2, "FONGRUPO");
        const QString grupo = it->value("VINGRUPO").toString().trimmed();
        linha["CODIGOAPLICACAO"] =
            grupo.isEmpty() || grupo == "001"
                ? QStringLiteral("1100000")
                : grupo + RetornaDetalheVinculo(grupo, it->value("VINCODIGO").toString(), false);
    }

    // Fund and application code by the entity's kind: the pension institute's own, the indirect
    // administration's, or the treasury's.
    QString fonteDaEntidade(const QString& coluna) {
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

    // The kind's completions: those of the mapping (`mapeamento`) or those made just before the row is
    // stored.
    void completa(const TTipoCarga& tipo, QVariantMap& linha, bool mapeamento) {
        for (const TRegraComplemento& c : tipo.complementos) {
            if ((c.regra == TComplementoCarga::FonteDaEntidade) != mapeamento || !ativo(c))
                continue;
            const QString coluna = QLatin1String(c.coluna);
            switch (c.regra) {
            case TComplementoCarga::DoResto:
                if (e.anterior && c.origem && linha.value(coluna).toString().isEmpty()) {
                    const QString v = resto(linha).value(QLatin1String(c.origem)).toString();
                    if (!v.isEmpty())
                        linha[coluna] = converte(c.conversao, v, QLatin1String(c.origem));
                }
                if (c.padrao && linha.value(coluna).toString().trimmed().isEmpty())
                    linha[coluna] = QLatin1String(c.padrao);
                break;
            case TComplementoCarga::CategoriaDoResto:
                // An earlier commitment without a classification of its own leaves the row's as mapped.
                if (!verificaCatec(linha.value(coluna).toString())) {
                    const QVariantMap r = resto(linha);
                    const QString v = converte(c.conversao, r.value(QLatin1String(c.origem)).toString(),
                                               QLatin1String(c.origem));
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

    void comuns(const TTipoCarga& tipo, const QString& nome, const QString& texto, QVariantMap& linha) {
        if (nome == "CONTACONTABIL") {
            const QString v = texto.left(18);
            if (!e.anterior) {
                linha["CONTACONTABIL"] = v;
            } else {
                linha["CONTA_ANTERIOR"] = v;
                if (exercicio >= 2014)
                    linha["CONTACONTABIL"] = dm.ContaCorrelacionada(v, est, anoAtual, "N");
                else if (exercicio != 2013)
                    linha["CONTACONTABIL"] = v;
            }
        } else if (nome == "ENTIDADE" && tipo.entidade) {
            linha["ENTIDADE_ZELTRA"] = texto;
        } else if (nome == "SALDOINICIAL" || nome == "SALDOFINAL") {
            linha[nome] = texto;
        } else if (nome == "MOVIMENTODEBITO" || nome == "MOVIMENTOCREDITO") {
            const bool troca = invertido(linha);
            linha[troca ? (nome == "MOVIMENTODEBITO" ? "MOVIMENTOCREDITO" : "MOVIMENTODEBITO") : nome] =
                texto;
        } else if (nome == "NATINICIAL" || nome == "NATFINAL") {
            const QString natureza = nome == "NATINICIAL" ? texto.trimmed() : texto;
            linha[nome] = invertido(linha) ? (natureza == "D" ? "C" : "D") : texto;
        }
    }

    void carregaValor(const TTipoCarga& tipo, const xmlNode* n, QVariantMap& linha, bool contaCorrente) {
        if (n->type != XML_ELEMENT_NODE)
            return;
        if (tipo.colunaAtributo)
            for (const xmlAttr* a = n->properties; a; a = a->next) {
                xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
                linha[QLatin1String(tipo.colunaAtributo)] =
                    QString::fromUtf8(reinterpret_cast<const char*>(v));
                xmlFree(v);
            }
        if (!contaCorrente && n->properties)
            for (const TAtributoCadastro& a : AtributosCadastroQualquerTipo()) {
                if (nomeBruto(n) != QLatin1String(a.elementoBruto) ||
                    !campos(QLatin1String(tipo.tabela)).contains(QLatin1String(a.coluna)))
                    continue;
                for (const xmlAttr* at = n->properties; at; at = at->next) {
                    xmlChar* v = xmlNodeListGetString(n->doc, at->children, 1);
                    linha[QLatin1String(a.coluna)] = QString::fromUtf8(reinterpret_cast<const char*>(v));
                    xmlFree(v);
                }
            }
        for (const TRegraAtributo& a : tipo.atributos) {
            if ((a.paiBruto && nomeBruto(n->parent) != QLatin1String(a.paiBruto)) ||
                (a.elementoBruto && nomeBruto(n) != QLatin1String(a.elementoBruto)))
                continue;
            for (const xmlAttr* at = n->properties; at; at = at->next) {
                xmlChar* v = xmlNodeListGetString(n->doc, at->children, 1);
                linha[QLatin1String(a.coluna)] = QString::fromUtf8(reinterpret_cast<const char*>(v));
                xmlFree(v);
            }
        }
        const bool texto = elementoTexto(n);
        if (texto || !tipo.soTexto) {
            const QString nome = nomeQualificado(n);
            const QString pai = nomeQualificado(n->parent);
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
            const QString chave =
                c.mid(0, 1) + '.' + c.mid(1, 1) + '.' + c.mid(2, 2) + '.' + c.mid(4, 2) + '.' + c.mid(6, 2);
            executaSql("UPDATE OR INSERT INTO MSC_DEPARA_CATEC (CATEC) VALUES (?) MATCHING (CATEC)", {chave});
        }
    }

    void registroContaCorrente(const TTipoCarga& tipo, const xmlNode* n) {
        exigeCabecalho();
        mostra(tipo.progresso);
        QVariantMap linha;
        carregaValor(tipo, n, linha, true);
        completa(tipo, linha, true);
        linha["ENTIDADE_QORN"] = entidadeQorn;
        linha["MES"] = doisDigitos(e.mes);
        linha["EXERC"] = exerc;
        linha["CODIGO"] = 0;
        if (conjunto && linha.value("ENTIDADE_ZELTRA").toString().trimmed().toInt() != entidadeZeltraPadrao)
            return;
        if (fazMscDepara)
            deParaMsc(tipo, linha);
        completa(tipo, linha, false);
        insere(QLatin1String(tipo.tabela), linha);
    }

    void registroCadastro(const TTipoCarga& tipo, const xmlNode* n) {
        exigeCabecalho();
        mostra(tipo.progresso);
        QVariantMap linha;
        carregaValor(tipo, n, linha, false);
        linha["ENTIDADE_QORN"] = entidadeQorn;
        linha["ENTIDADE_ZELTRA"] = entidadeZeltra;
        linha["MES"] = doisDigitos(e.mes);
        linha["EXERC"] = exerc;
        linha["CODIGO"] = 0;
        insere(QLatin1String(tipo.tabela), linha);
    }

    void valorBalancete(const xmlNode* n) {
        if (n->type != XML_ELEMENT_NODE)
            return;
        if (elementoTexto(n)) {
            const QString nome = nomeQualificado(n);
            const QString v = textoDe(n);
            if (nome == "ENTIDADECTB") {
                bool ok = false;
                entidadeZeltra = v.trimmed().toInt(&ok);
                if (!ok)
                    throw TRecusaCarga(QStringLiteral("Valor \"") + v.left(60) +
                                       QStringLiteral("\" não numérico no elemento EntidadeCtb!!!"));
            } else if (nome == "CONTACONTABIL") {
                linhaBalancete["BALCO"] = v.left(18);
            } else if (nome == "SALDOINICIAL") {
                linhaBalancete["SALDO_INICIAL"] = v;
            } else if (nome == "MOVIMENTOCREDITO") {
                linhaBalancete["CREDI"] = v;
            } else if (nome == "MOVIMENTODEBITO") {
                linhaBalancete["DEBIT"] = v;
            } else if (nome == "SALDOFINAL") {
                linhaBalancete["SALDO_FINAL"] = v;
            } else if (nome == "NATINICIAL") {
                nati = v;
            } else if (nome == "NATFINAL") {
                natf = v;
            }
            gravar = !nati.trimmed().isEmpty() && !natf.trimmed().isEmpty();
            for (const char* c : {"BALCO", "SALDO_INICIAL", "CREDI", "DEBIT", "SALDO_FINAL"})
                gravar = gravar && !linhaBalancete.value(QLatin1String(c)).toString().isEmpty();
        }
        for (const xmlNode* c = n->children; c; c = c->next)
            valorBalancete(c);
    }

    static QVariant comSinal(const QVariant& v, const QString& natureza) {
        TValor valor = TValor::deTexto(v.toString());
        if (natureza == "C" && valor != TValor())
            valor = -valor;
        return QVariant::fromValue(valor);
    }

    void entradaBalancete(const xmlNode* n) {
        exigeCabecalho();
        if (gravar) {
            mostra("Movimento Mensal...");
            nati.clear();
            natf.clear();
            linhaBalancete.clear();
        }
        valorBalancete(n);
        if (!gravar || entidadeZeltra != entidadeZeltraPadrao)
            return;
        QVariantMap linha = linhaBalancete;
        linha["UG"] = entidadeQorn;
        linha["MES"] = e.mes;
        try {
            linha["SALDO_INICIAL"] = comSinal(linha.value("SALDO_INICIAL"), nati);
            linha["SALDO_FINAL"] = comSinal(linha.value("SALDO_FINAL"), natf);
        } catch (const std::exception&) {
            throw TRecusaCarga(QStringLiteral("Saldo não numérico na conta ") +
                               linha.value("BALCO").toString() + QStringLiteral("!!!"));
        }
        insere(QStringLiteral("CONPLA_TCE_MES"), linha);
    }

    void percorre(const xmlNode* n) {
        if (n->type != XML_ELEMENT_NODE)
            return;
        const QString nome = nomeQualificado(n);
        const QString pai = nomeQualificado(n->parent);
        if (situacao == 0)
            verificaRaiz(nome);
        if (elementoTexto(n)) {
            cabecalho(nome, textoDe(n));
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

    void carrega() {
        using Doc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;
        Doc doc(xmlReadFile(QFile::encodeName(e.arquivo).constData(), nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOBLANKS),
                xmlFreeDoc);
        if (!doc) {
            const xmlError* erro = xmlGetLastError();
            throw TRecusaCarga(
                QStringLiteral("Arquivo XML inválido: ") + e.arquivo + QStringLiteral("\r") +
                (erro && erro->message ? QString::fromUtf8(erro->message).trimmed() : QString()));
        }
        const xmlNode* raiz = xmlDocGetRootElement(doc.get());
        if (!raiz)
            recusa(QStringLiteral("Arquivo XML não é referente ao Arquivo Selecionado!!!"));
        percorre(raiz);
        if (situacao == 1) {
            apagaTabela();
            situacao = 2;
        }
        if (exerc.trimmed().isEmpty())
            exerc = QString::number(exercicio);
        bool ok = false;
        const int ano = exerc.trimmed().toInt(&ok);
        if (!ok)
            throw TRecusaCarga(QStringLiteral("Exercício \"") + exerc.left(20) +
                               QStringLiteral("\" inválido no arquivo!!!"));
        const QString mm = doisDigitos(e.mes);
        executaSql("DELETE FROM DESCRITOR WHERE ENTIDADE_QORN = ? AND MES = ? AND EXERC = ? AND TIPO = ?",
                   {entidade, mm, ano, tipoDescritor()});
        executaSql("INSERT INTO DESCRITOR (ENTIDADE_QORN, MES, EXERC, TIPO, KALVENTO) VALUES (?, ?, ?, ?, ?)",
                   {entidade, mm, ano, tipoDescritor(), e.kalvento});
    }
};

TCarregaXMLEntidade::TCarregaXMLEntidade(TDM& dm, std::function<void(const QString&)> progresso)
    : d_(std::make_unique<Impl>(dm, std::move(progresso))) {}

TCarregaXMLEntidade::~TCarregaXMLEntidade() = default;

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
    if (escolhas.mes < 1 || escolhas.mes > 14)
        return {false, QStringLiteral("Informe o Mês de Referência!!!")};
    bool ok = false;
    d.entidade = escolhas.entidade.trimmed().toInt(&ok);
    if (!ok || d.entidade <= 0)
        return {false, QStringLiteral("Informe a Entidade do QORN!!!")};
    try {
        d.exercicio = d.dm.Exercicio().toInt();
        d.est = d.dm.Estado();
        d.anoAtual = d.dm.Exercicio();
        {
            TConsulta q(d.dm.Conexao, "SELECT CODZELTRA, INCORPORADO FROM TABEMPRESA WHERE EMPRESA = ?");
            q.setParam(0, d.entidade);
            q.abre();
            d.entidadeZeltraPadrao = q.eof() ? 0 : q.inteiro("CODZELTRA");
            d.fazMscDepara = !q.eof() && q.texto("INCORPORADO") == "S" && d.exercicio > 2018;
        }
        if (d.entidadeZeltraPadrao == 0)
            return {false, QStringLiteral("Informe o Código do Zeltra para a Entidade ") +
                               escolhas.entidade.trimmed() + QStringLiteral(" !!!")};
        if (escolhas.anterior)
            d.dm.Retorna_codre_correlacao(QStringLiteral("-1"), true, true);
        TEscopoTransacao t(d.dm.Conexao);
        if (escolhas.excluir) {
            d.apagaTabela();
        } else {
            if (escolhas.arquivo.trimmed().isEmpty() || !QFileInfo::exists(escolhas.arquivo))
                return {false,
                        QStringLiteral("Arquivo não encontrado ") + escolhas.arquivo + QStringLiteral("!")};
            d.carrega();
        }
        d.insercoes.clear();
        t.commit();
        if (t.propria() && t.ativa())
            return {false, QStringLiteral("Erro ao Gravar os Registros do XML!!!")};
        if (!escolhas.excluir && escolhas.tipo == TTipoArquivoCarga::ContasContabeis) {
            TConsulta q(
                d.dm.Conexao,
                "UPDATE CONPLA_TCE_MES B SET B.ISF = (SELECT IDENTIFICADOR_SUP_FINAN FROM CONPLA_TCE A WHERE "
                "A.BALCO = B.BALCO) WHERE B.ISF IS NULL AND (B.BALCO LIKE '1%' OR B.BALCO LIKE '2%')");
            q.executa();
        }
    } catch (const TRecusaCarga& ex) {
        d.insercoes.clear();
        return {false, ex.mensagem()};
    } catch (const std::exception& ex) {
        d.insercoes.clear();
        return {false, (escolhas.excluir ? QStringLiteral("Erro ao Excluir os Registros!!!\r")
                                         : QStringLiteral("Erro ao Gravar os Registros do XML!!!\r")) +
                           TextoDoErro(ex)};
    }
    return {true, escolhas.excluir ? QStringLiteral("Registros do Excluídos com Sucesso!!!")
                                   : QStringLiteral("Registros do XML Gravados com Sucesso!!!")};
}
