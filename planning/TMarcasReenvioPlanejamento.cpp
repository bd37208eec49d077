/*
 * Marks and unmarks rows of four planning registers (programmes, actions, municipal laws, goals)
 * for resending. Marking sets REENVIO to 'S', unmarking sets it to NULL, and tables that have a
 * TIPOREENVIO status column get it set or cleared with it. The same table description drives the
 * list of marked rows, while searching uses its own table of queries. TLegislacaoMunicipal lists,
 * validates, saves and deletes the laws in LEGIS_ZELTRA. Writes run through ExecutaEmEscopo or a
 * TEscopoTransacao that is committed only after the statement executes.
 */
#include "planning/TMarcasReenvioPlanejamento.h"
#include "core/Mensagens.h"
#include "core/TClientDataSet.h"
#include "core/TConexao.h"
#include "core/TConsulta.h"
#include "core/TEscopoTransacao.h"
#include <exception>

namespace {

// Describes one markable table: its name, the key columns bound by name, whether it has
// TIPOREENVIO, and the query listing its marked rows.
struct TTabelaMarcas {
    const char* tabela;
    QStringList chaves;
    bool comStatus;
    const char* lista;
};

const TTabelaMarcas& tabela(int cadastro) {
    static const TTabelaMarcas tabelas[] = {
        {"TABPROGRAMA",
         {"PROGRAMA"},
         true,
         "SELECT distinct A.PROGRAMA, A.NOME, A.TIPOREENVIO AS STATUS FROM TABPROGRAMA A INNER JOIN "
         "PPA_PROGRAMA B "
         "ON B.PROGRAMA = A.PROGRAMA WHERE A.REENVIO = 'S' "},
        {"TABPROJATIV",
         {"PROJATIV"},
         true,
         "SELECT distinct A.PROJATIV, A.NOME, A.TIPOREENVIO AS STATUS FROM TABPROJATIV A INNER JOIN "
         "PPA_ACOES B ON "
         "B.PROJATIV = A.PROJATIV WHERE A.REENVIO = 'S' "},
        {"LEGIS_ZELTRA",
         {"NUMERO", "ANO", "TIPO"},
         true,
         "SELECT A.NUMERO AS LEGISLACAO, a.ANO, A.TIPO, A.DTPUBL, A.DTVIGE, A.TIPOREENVIO AS STATUS FROM "
         "LEGIS_ZELTRA A WHERE A.REENVIO = 'S' "},
        {"PPA_METAS",
         {"CODMETA"},
         false,
         "SELECT A.CODMETA, A.CODTCE, B.PROGRAMA, A.DESCRICAO, A.UNIDADE FROM PPA_METAS A INNER JOIN "
         "PPA_PROGRAMA B ON B.CODPROG = A.CODPROG WHERE A.REENVIO = 'S' ORDER BY A.CODMETA"},
    };
    // The index is 0 for programmes, 1 for actions, 2 for laws and 3 for goals; anything else
    // throws std::out_of_range.
    if (cadastro < 0 || cadastro > 3)
        throw std::out_of_range("cadastro");
    return tabelas[cadastro];
}

// For the laws table this gives " WHERE NUMERO = :NUMERO AND ANO = :ANO AND TIPO = :TIPO". The
// caller's key map must use these same names.
QString filtroChave(const TTabelaMarcas& t) {
    QStringList partes;
    for (const QString& c : t.chaves)
        partes << c + " = :" + c;
    return " WHERE " + partes.join(QStringLiteral(" AND "));
}

// Marking TABPROGRAMA gives "UPDATE TABPROGRAMA SET REENVIO = 'S', TIPOREENVIO = :STATUS".
// Unmarking sets both columns to NULL, and PPA_METAS touches only REENVIO.
QString marcaSql(const TTabelaMarcas& t, bool marcar) {
    QString sql = QStringLiteral("UPDATE %1 SET REENVIO = ").arg(QString::fromLatin1(t.tabela));
    sql += marcar ? QStringLiteral("'S'") : QStringLiteral("NULL");
    if (t.comStatus)
        sql += marcar ? QStringLiteral(", TIPOREENVIO = :STATUS") : QStringLiteral(", TIPOREENVIO = NULL");
    return sql;
}

} // namespace

// Lists the rows marked with REENVIO = 'S'. The laws list exposes NUMERO as LEGISLACAO, and the
// goals list has no STATUS column.
void TMarcasReenvioPlanejamento::abreLista(int cadastro, TClientDataSet& lista) const {
    lista.close();
    lista.setConexao(&conexao_);
    lista.setCommandText(QString::fromLatin1(tabela(cadastro).lista));
    lista.setParams({});
    lista.open();
}

// Zero or a negative count gives the "none" text, 1 gives the singular, and 5 gives "5 Registros
// Selecionados para Reenvio".
QString TMarcasReenvioPlanejamento::TextoQuantidade(int registros) {
    if (registros <= 0)
        return QStringLiteral("Nenhum Registro Selecionado pra Reenvio");
    if (registros == 1)
        return QStringLiteral("1 Registro Selecionado para Reenvio");
    return QString::number(registros) + QStringLiteral(" Registros Selecionados para Reenvio");
}

// chave must hold a value for each key column of the table. STATUS is bound only for tables with
// TIPOREENVIO.
void TMarcasReenvioPlanejamento::marca(int cadastro, const QVariantMap& chave, const QString& status) const {
    const TTabelaMarcas& t = tabela(cadastro);
    QVariantMap p = chave;
    if (t.comStatus)
        p.insert(QStringLiteral("STATUS"), status);
    ExecutaEmEscopo(conexao_, marcaSql(t, true) + filtroChave(t), p);
}

// There is no WHERE clause here, so every row of the table is marked.
void TMarcasReenvioPlanejamento::marcaTodos(int cadastro, const QString& status) const {
    const TTabelaMarcas& t = tabela(cadastro);
    QVariantMap p;
    if (t.comStatus)
        p.insert(QStringLiteral("STATUS"), status);
    ExecutaEmEscopo(conexao_, marcaSql(t, true), p);
}

void TMarcasReenvioPlanejamento::desmarca(int cadastro, const QVariantMap& chave) const {
    const TTabelaMarcas& t = tabela(cadastro);
    ExecutaEmEscopo(conexao_, marcaSql(t, false) + filtroChave(t), chave);
}

void TMarcasReenvioPlanejamento::desmarcaTodos(int cadastro) const {
    // Unmarks every row of the table.
    ExecutaEmEscopo(conexao_, marcaSql(tabela(cadastro), false), {});
}

void TMarcasReenvioPlanejamento::pesquisa(int cadastro, bool porDescricao, const QString& texto,
                                          TClientDataSet& resultado) const {
    struct Pesquisa {
        const char* base;
        const char* codigo;
        const char* descricao;
        const char* ordem;
    };
    static const Pesquisa pesquisas[] = {
        {"SELECT DISTINCT A.PROGRAMA, A.NOME FROM TABPROGRAMA A INNER JOIN PPA_PROGRAMA B ON B.PROGRAMA = "
         "A.PROGRAMA ",
         "A.PROGRAMA", "A.NOME", "ORDER BY A.PROGRAMA "},
        {"SELECT DISTINCT A.PROJATIV, A.NOME FROM TABPROJATIV A INNER JOIN PPA_ACOES B ON B.PROJATIV = "
         "A.PROJATIV ",
         "A.PROJATIV", "A.NOME", "ORDER BY A.PROJATIV "},
        {"SELECT A.CODMETA, A.CODTCE AS CODZELTRA, B.PROGRAMA, A.DESCRICAO, A.UNIDADE FROM PPA_METAS A  "
         "INNER "
         "JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG ",
         "B.PROGRAMA", "A.DESCRICAO", "ORDER BY B.PROGRAMA "},
    };
    // Search indexes differ from the marking indexes: 0 is programmes, 1 is actions and 2 is
    // goals, so laws cannot be searched.
    if (cadastro < 0 || cadastro > 2)
        throw std::out_of_range("cadastro");
    const Pesquisa& p = pesquisas[cadastro];
    const QString t = texto.trimmed();
    QString sql = QString::fromLatin1(p.base);
    QVariantMap params;
    // Blank text means no filter and returns every row. A description search matches the text
    // anywhere, while a code search needs an exact match; goals filter by B.PROGRAMA.
    if (!t.isEmpty()) {
        sql += porDescricao
                   ? QStringLiteral("WHERE %1 LIKE '%' || :TEXTO || '%' ").arg(QLatin1String(p.descricao))
                   : QStringLiteral("WHERE %1 = :TEXTO ").arg(QLatin1String(p.codigo));
        params.insert(QStringLiteral("TEXTO"), t);
    }
    sql += QString::fromLatin1(p.ordem);
    resultado.close();
    resultado.setConexao(&conexao_);
    resultado.setCommandText(sql);
    resultado.setParams(params);
    resultado.open();
}

// ---- Municipal laws -----------------------------------------------------------------------------------

std::vector<TLeiMunicipal> TLegislacaoMunicipal::lista() const {
    std::vector<TLeiMunicipal> r;
    // Laws are returned ordered by year, then by number.
    TConsulta q(conexao_, QStringLiteral("select * from legis_zeltra order by ano, numero"));
    q.abre();
    while (!q.eof()) {
        TLeiMunicipal l;
        l.codigo = q.inteiro("CODIGO");
        l.numero = q.texto("NUMERO");
        l.ano = q.texto("ANO");
        l.tipo = q.texto("TIPO");
        l.publicacao = q.valor("DTPUBL").toDate();
        l.vigencia = q.valor("DTVIGE").toDate();
        l.descricao = q.texto("DESCRICAO");
        r.push_back(l);
        q.proximo();
    }
    return r;
}

// The checks run in order, and the first failure's message is returned; an empty string means the
// law is valid. The year must be four characters and parse as an integer, so "14" and "20a4" both
// fail.
QString TLegislacaoMunicipal::Valida(const TLeiMunicipal& l) {
    if (l.tipo.trimmed().isEmpty())
        return QStringLiteral("Tipo da Legislação deve ser informado!!!");
    if (l.numero.trimmed().isEmpty())
        return QStringLiteral("Número da Legislação deve ser informado!!!");
    if (l.ano.trimmed().isEmpty())
        return QStringLiteral("Ano da Legislação deve ser informado!!!");
    bool ok = false;
    l.ano.toInt(&ok);
    if (l.ano.size() != 4 || !ok)
        return QStringLiteral("Ano da Legislação digitado inválido!!!");
    if (!l.publicacao.isValid())
        return QStringLiteral("Data de Publicação deve ser informado!!!");
    if (!l.vigencia.isValid())
        return QStringLiteral("Data de Vigência deve ser informado!!!");
    if (l.descricao.trimmed().isEmpty())
        return QStringLiteral("Descrição deve ser informado!!!");
    return {};
}

bool TLegislacaoMunicipal::grava(TLeiMunicipal& l) const {
    // Validation failures show a warning and return false without touching the database.
    const QString erro = Valida(l);
    if (!erro.isEmpty()) {
        Mensagem(erro, mtWarning);
        return false;
    }
    try {
        TEscopoTransacao escopo(conexao_);
        int codigo = l.codigo;
        QString sql;
        // Code 0 means a new law. Its code is MAX(CODIGO)+1, read inside the same transaction,
        // which gives 1 on an empty table.
        if (codigo == 0) {
            TConsulta prox(conexao_, QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM LEGIS_ZELTRA"));
            prox.abre();
            codigo = prox.valor(0).toInt();
            sql = QStringLiteral(
                "INSERT INTO LEGIS_ZELTRA (CODIGO, NUMERO, ANO, TIPO, DTPUBL, DTVIGE, DESCRICAO) "
                "VALUES (:CODIGO, :NUMERO, :ANO, :TIPO, :DTPUBL, :DTVIGE, :DESCRICAO)");
        } else {
            sql =
                QStringLiteral("UPDATE LEGIS_ZELTRA SET NUMERO = :NUMERO, ANO = :ANO, TIPO = :TIPO, DTPUBL = "
                               ":DTPUBL, DTVIGE = :DTVIGE, DESCRICAO = :DESCRICAO WHERE CODIGO = :CODIGO");
        }
        TConsulta q(conexao_, sql);
        // ANO is bound as an integer and NUMERO is trimmed, while TIPO and DESCRICAO are stored as
        // given.
        q.setParams({{"CODIGO", codigo},
                     {"NUMERO", l.numero.trimmed()},
                     {"ANO", l.ano.toInt()},
                     {"TIPO", l.tipo},
                     {"DTPUBL", l.publicacao},
                     {"DTVIGE", l.vigencia},
                     {"DESCRICAO", l.descricao}});
        q.executa();
        escopo.commit();
        // The caller's code is updated only after the commit succeeds.
        l.codigo = codigo;
        return true;
    } catch (const std::exception&) {
        Mensagem(QStringLiteral("Erro ao Gravar!!!"), mtError);
        return false;
    }
}

// Deletes by CODIGO inside a transaction, and reports a failure the same way grava does.
bool TLegislacaoMunicipal::exclui(int codigo) const {
    try {
        TEscopoTransacao escopo(conexao_);
        TConsulta q(conexao_, QStringLiteral("DELETE FROM LEGIS_ZELTRA WHERE CODIGO = :CODIGO"));
        q.setParams({{"CODIGO", codigo}});
        q.executa();
        escopo.commit();
        return true;
    } catch (const std::exception&) {
        Mensagem(QStringLiteral("Erro ao Gravar!!!"), mtError);
        return false;
    }
}
