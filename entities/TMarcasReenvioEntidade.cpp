#include "entities/TMarcasReenvioEntidade.h"
#include "core/TConsulta.h"
#include "core/TErroZeltra.h"
#include "core/TEscopoTransacao.h"

namespace {

struct TTipoReenvioEntidade {
    const char* titulo;
    const char* tabela;
};

const TTipoReenvioEntidade kTipos[] = {
    {.titulo = "CADASTRO DE FORNECEDORES", .tabela = "ADP_CAD_FORNECEDOR"},
    {.titulo = "CADASTRO DE INSCRIÇÃO GENÉRICA", .tabela = "ADP_CAD_GENERICA"},
    {.titulo = "CADASTRO DE CONTRATOS", .tabela = "ADP_CAD_CONTRATOINICIAL"},
    {.titulo = "CADASTRO DE CONVÊNIOS", .tabela = "ADP_CAD_CONVENIOINICIAL"},
    {.titulo = "CÓDIGOS DE APLICAÇÃO", .tabela = "ADP_CAD_APLICACAO"},
    {.titulo = "DOMÍCILIO BANCÁRIO", .tabela = "ADP_CAD_BANCARIO"},
    {.titulo = "HISTÓRICO DE EMPENHOS", .tabela = "ADP_CAD_HISTORICO"},
    {.titulo = "ADITAMENTOS DE CONTRATO", .tabela = "ADP_CAD_ADCONTRATO"},
    {.titulo = "ADITAMENTOS DE CONVÊNIO", .tabela = "ADP_CAD_ADCONVENIO"},
};

// This is the throwing form of TabelaReenvioEntidade, used wherever a table name goes into a
// statement.
QString tabelaOuErro(int tipo) {
    const QString t = TabelaReenvioEntidade(tipo);
    if (t.isEmpty())
        throw TErroZeltra(QStringLiteral("Tipo de cadastro desconhecido!"));
    return t;
}

} // namespace

QStringList TiposCadastroReenvioEntidade() {
    QStringList r;
    for (const auto& t : kTipos)
        r << QString::fromUtf8(t.titulo);
    return r;
}

QString TabelaReenvioEntidade(int tipo) {
    if (tipo < 0 || tipo >= int(std::size(kTipos)))
        return {};
    return QString::fromLatin1(kTipos[tipo].tabela);
}

// The month is padded to two digits, so 3 gives "03" and 13 gives "13", the form stored in REENVIO
// and bound as :MES.
QString MesReenvioEntidade(int mes) {
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

TSqlReenvioEntidade TMarcasReenvioEntidade::Lista(int tipo, int mes) {
    return {QStringLiteral("SELECT * FROM ") + tabelaOuErro(tipo) +
                QStringLiteral(" WHERE REENVIO = :MES ORDER BY EXERC, MES"),
            {{QStringLiteral("MES"), MesReenvioEntidade(mes)}}};
}

TSqlReenvioEntidade TMarcasReenvioEntidade::Todos(int tipo) {
    return {QStringLiteral("SELECT * FROM ") + tabelaOuErro(tipo) + QStringLiteral(" ORDER BY EXERC,MES"),
            {}};
}

QStringList TMarcasReenvioEntidade::ColunasPesquisa(int tipo) {
    // The columns come from the Firebird catalogue. Its names are fixed-length, so each one is
    // trimmed before it is offered or compared.
    TConsulta q(conexao_, QStringLiteral("SELECT RDB$FIELD_NAME AS NOMECAMPO FROM RDB$RELATION_FIELDS "
                                         "WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME NOT IN "
                                         "('REENVIO', 'MES', 'EXERC', 'ENTIDADE_ZELTRA', 'OPERACAO') "
                                         "ORDER BY 1"));
    q.setParam("TABELA", tabelaOuErro(tipo));
    q.abre();
    QStringList r;
    for (; !q.eof(); q.proximo())
        r << q.texto("NOMECAMPO").trimmed();
    return r;
}

// A blank column or blank text falls back to every row. Otherwise the column is checked against a
// fresh catalogue read on every search.
TSqlReenvioEntidade TMarcasReenvioEntidade::Pesquisa(int tipo, const QString& coluna, const QString& texto) {
    const QString c = coluna.trimmed();
    if (c.isEmpty() || texto.trimmed().isEmpty())
        return Todos(tipo);
    // The column goes into the text of the statement: only a name the catalogue offered.
    if (!ColunasPesquisa(tipo).contains(c))
        throw TErroZeltra(QStringLiteral("Campo de pesquisa inválido: ") + c);
    // The cast lets LIKE also search numeric and date columns as text.
    return {QStringLiteral("SELECT * FROM ") + tabelaOuErro(tipo) + QStringLiteral(" WHERE CAST(") + c +
                QStringLiteral(" AS VARCHAR(2000)) LIKE :TEXTO ORDER BY EXERC,MES"),
            {{QStringLiteral("TEXTO"), QStringLiteral("%") + texto + QStringLiteral("%")}}};
}

int TMarcasReenvioEntidade::Marca(int tipo, int mes, const QVariant& codigo) {
    // A month outside 1..13 returns 0 and writes nothing.
    if (mes < 1 || mes > 13)
        return 0;
    return ExecutaEmEscopo(
        conexao_,
        QStringLiteral("UPDATE ") + tabelaOuErro(tipo) +
            QStringLiteral(" SET REENVIO = :MES WHERE CODIGO = :CODIGO"),
        {{QStringLiteral("MES"), MesReenvioEntidade(mes)}, {QStringLiteral("CODIGO"), codigo}});
}

// The mark is cleared whatever its month, and the key is not checked.
int TMarcasReenvioEntidade::Remove(int tipo, const QVariant& codigo) {
    return ExecutaEmEscopo(conexao_,
                           QStringLiteral("UPDATE ") + tabelaOuErro(tipo) +
                               QStringLiteral(" SET REENVIO = NULL WHERE CODIGO = :CODIGO"),
                           {{QStringLiteral("CODIGO"), codigo}});
}
