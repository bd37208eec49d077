/*
 * Sets and clears re-send marks on the entity's own register tables, one table per kind. kTipos
 * holds each kind's caption, table, key condition and question, indexed by the enum's integer
 * value, and definicao looks a kind up there. Marca, MarcaTodos, Remove and RemoveTodos build an
 * UPDATE from that row and run it through ExecutaEmEscopo, which returns the rows changed. The
 * listing SQL and the names of the key fields are kept in separate switches. They must agree with
 * condicaoChave, because a row picked from SqlLista's result supplies the key values that the
 * UPDATE binds.
 */
#include "entities/TMarcasReenvio.h"
#include "core/TConsulta.h"
#include "core/TErroZeltra.h"
#include "core/TEscopoTransacao.h"
#include <iterator>

namespace {

struct TDefinicaoTipo {
    const char* legenda;
    const char* tabela;
    // This text is pasted into the UPDATE as it stands; only the key values are bound.
    const char* condicaoChave; // over :CHAVE (and :CHAVE2)
    const char* pergunta;
};

// The row order must follow the enum's values: Fornecedores (0) reads the first row and
// AditamentosConvenio (7) reads the last.
const TDefinicaoTipo kTipos[] = {
    {"CADASTRO DE FORNECEDORES", "DESFOR", "CODIF = :CHAVE",
     "Deseja adicionar todo o cadastro de Fornecedor com o status "},
    {"CADASTRO DE CONTRATOS", "CONTRATOS", "CODIGO = :CHAVE",
     "Deseja adicionar todo o cadastro de Contratos com o status "},
    {"CADASTRO DE CONVÊNIOS", "CADCONV", "CONVENIO = :CHAVE",
     "Deseja adicionar todo o cadastro de Convênios com o status "},
    {"CÓDIGOS DE APLICAÇÃO", "VINCODIGO", "VINGRUPO = :CHAVE AND VINCODIGO = :CHAVE2",
     "Deseja adicionar todo o cadastro de Código de Aplicação com o status "},
    {"DOMÍCILIO BANCÁRIO", "DESCON", "CONTA = :CHAVE",
     "Deseja adicionar todo o cadastro das Contas Bancárias com o status "},
    {"HISTÓRICO DE EMPENHOS", "DESPES", "PKEMP = :CHAVE",
     "Deseja adicionar todo o cadastro de Histórico de Empenho com o status "},
    {"ADITAMENTOS DE CONTRATO", "CONTRATOSADITAMENTO", "CONTRATO = :CHAVE AND DTLAN = :CHAVE2",
     "Deseja adicionar todo o cadastro de Aditamento de Contratos com o status "},
    {"ADITAMENTOS DE CONVÊNIO", "CADCONVADITAMENTO", "CONVENIO = :CHAVE AND DTLAN = :CHAVE2",
     "Deseja adicionar todo o cadastro de Aditamento de Convênios com o status "},
};

// An integer cast into the enum outside 0..7 throws here instead of reading past the array.
const TDefinicaoTipo& definicao(TTipoCadastroReenvio tipo) {
    const int i = static_cast<int>(tipo);
    if (i < 0 || i >= static_cast<int>(std::size(kTipos)))
        throw TErroZeltra(QStringLiteral("Tipo de cadastro inválido."));
    return kTipos[i];
}

// These are exactly the kinds whose condicaoChave names :CHAVE2. If the two lists disagree, a
// statement is left with an unbound parameter or given an extra one.
bool temSegundaChave(TTipoCadastroReenvio tipo) {
    return tipo == TTipoCadastroReenvio::CodigosAplicacao ||
           tipo == TTipoCadastroReenvio::AditamentosContrato ||
           tipo == TTipoCadastroReenvio::AditamentosConvenio;
}

// The checks run before any statement is built. A month outside 1..12 or any other status throws,
// and nothing is written.
void confereMarca(int mes, const QString& status) {
    if (mes < 1 || mes > 12)
        throw TErroZeltra(QStringLiteral("Selecione um Mês de Referência antes de adicionar um registro!"));
    if (status != QLatin1String("INCLUSAO") && status != QLatin1String("ALTERACAO"))
        throw TErroZeltra(QStringLiteral("Selecione o Status do Reenvio antes de adicionar um registro!"));
}

} // namespace

// The captions follow kTipos, so a combo filled with them has the enum's value as its index.
QStringList TiposCadastroReenvio() {
    QStringList r;
    for (const auto& t : kTipos)
        r << QString::fromUtf8(t.legenda);
    return r;
}

// A count of 0 or below gives the "none" line, 1 gives the singular line, and 5 gives "5 Registros
// Selecionados para Reenvio".
QString TextoContagemReenvio(int registros) {
    if (registros <= 0)
        return QStringLiteral("Nenhum Registro Selecionado pra Reenvio");
    if (registros == 1)
        return QStringLiteral("1 Registro Selecionado para Reenvio");
    return QString::number(registros) + QStringLiteral(" Registros Selecionados para Reenvio");
}

// Each listing filters on :MES. Its key columns carry the names that CampoChaveLista and
// SegundoCampoChaveLista return; for example, suppliers alias CODIF as CODIGO.
QString TMarcasReenvio::SqlLista(TTipoCadastroReenvio tipo) {
    switch (tipo) {
    case TTipoCadastroReenvio::Fornecedores:
        return "SELECT CODIF AS CODIGO, INSMF AS CPF_CNPJ, NOME, REENVIO AS REF, TIPOREENVIO AS STATUS "
               "FROM DESFOR WHERE REENVIO = :MES ORDER BY CODIF";
    case TTipoCadastroReenvio::Contratos:
        return "SELECT CONTRATOS.CODIGO, CONTRATOS.OBJETO, CONTRATOS.VALCON, CONTRATOS.REENVIO, TIPOREENVIO "
               "AS STATUS "
               "FROM CONTRATOS WHERE CONTRATOS.REENVIO = :MES ORDER BY CONTRATOS.CODIGO";
    case TTipoCadastroReenvio::Convenios:
        // The quoted alias has accented letters, so this text is built from UTF-8.
        return QString::fromUtf8(
            "SELECT CADCONV.CONVENIO, CAST(SUBSTRING(CADCONV.ESPECIF FROM 1 FOR 60) AS "
            "VARCHAR(60)) AS \"ESPECIFICAÇÃO\", CADCONV.VALOR, CADCONV.REENVIO, TIPOREENVIO "
            "AS STATUS FROM CADCONV WHERE CADCONV.REENVIO = :MES ORDER BY CADCONV.CONVENIO");
    case TTipoCadastroReenvio::CodigosAplicacao:
        return "SELECT VINCODIGO.VINGRUPO AS GRUPO, VINGRUPO.VINGRUPONOME AS NOME_GRUPO, VINCODIGO.VINCODIGO "
               "AS "
               "CODIGO, VINCODIGO.VINCODIGONOME AS NOME_CODIGO, TIPOREENVIO AS STATUS FROM VINCODIGO LEFT "
               "JOIN "
               "VINGRUPO ON VINCODIGO.VINGRUPO = VINGRUPO.VINGRUPO WHERE VINCODIGO.REENVIO = :MES "
               "ORDER BY VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO";
    case TTipoCadastroReenvio::DomicilioBancario:
        return "SELECT CONTA, DESCON.RECUR, DESCON.BALCO_TCE, CONPLA_TCE.TITCO, TIPOREENVIO AS STATUS FROM "
               "DESCON "
               "LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = DESCON.BALCO_TCE WHERE DESCON.REENVIO = :MES "
               "ORDER BY CONTA";
    case TTipoCadastroReenvio::HistoricoEmpenhos:
        return "SELECT DESPES.NEMPG AS EMPENHO, DESPES.PKEMP, DESPES.TPEM, CAST(SUBSTRING(DESPES.PRODU FROM "
               "1 FOR "
               "60) AS VARCHAR(60)) AS HISTORICO, DESPES.DATAE AS DATA, DESPES.VADEM AS VALOR, TIPOREENVIO "
               "AS "
               "STATUS FROM DESPES WHERE DESPES.REENVIO = :MES ORDER BY DESPES.NEMPG";
    case TTipoCadastroReenvio::AditamentosContrato:
        return "SELECT CONTRATO, DTLAN, CAST(SUBSTRING(DESCRICAO FROM 1 FOR 60) AS VARCHAR(60)) AS "
               "DESCRICAO, "
               "VALOR, REENVIO, TIPOREENVIO AS STATUS FROM CONTRATOSADITAMENTO WHERE REENVIO = :MES "
               "ORDER BY CONTRATO";
    case TTipoCadastroReenvio::AditamentosConvenio:
        return "SELECT CONVENIO, DTLAN, CAST(SUBSTRING(DESCRICAO FROM 1 FOR 60) AS VARCHAR(60)) AS "
               "DESCRICAO, "
               "VALOR, REENVIO, TIPOREENVIO AS STATUS FROM CADCONVADITAMENTO WHERE REENVIO = :MES "
               "ORDER BY CONVENIO";
    }
    // This line is reached only for a value outside the enum's cases.
    throw TErroZeltra(QStringLiteral("Tipo de cadastro inválido."));
}

// A kind outside the switch gets an empty field name.
QString TMarcasReenvio::CampoChaveLista(TTipoCadastroReenvio tipo) {
    switch (tipo) {
    case TTipoCadastroReenvio::Fornecedores:
    case TTipoCadastroReenvio::Contratos:
        return QStringLiteral("CODIGO");
    case TTipoCadastroReenvio::CodigosAplicacao:
        return QStringLiteral("GRUPO");
    case TTipoCadastroReenvio::Convenios:
    case TTipoCadastroReenvio::AditamentosConvenio:
        return QStringLiteral("CONVENIO");
    case TTipoCadastroReenvio::DomicilioBancario:
        return QStringLiteral("CONTA");
    case TTipoCadastroReenvio::HistoricoEmpenhos:
        return QStringLiteral("PKEMP");
    case TTipoCadastroReenvio::AditamentosContrato:
        return QStringLiteral("CONTRATO");
    }
    return {};
}

QString TMarcasReenvio::SegundoCampoChaveLista(TTipoCadastroReenvio tipo) {
    if (tipo == TTipoCadastroReenvio::CodigosAplicacao)
        return QStringLiteral("CODIGO");
    if (tipo == TTipoCadastroReenvio::AditamentosContrato ||
        tipo == TTipoCadastroReenvio::AditamentosConvenio)
        return QStringLiteral("DTLAN");
    return {};
}

QString TMarcasReenvio::PerguntaTodos(TTipoCadastroReenvio tipo) {
    return QString::fromUtf8(definicao(tipo).pergunta);
}

// The UPDATE overwrites both the month and the status, so a record already marked for another
// month moves to the new one instead of gaining a second mark. CHAVE2 is bound only for the
// two-part kinds.
int TMarcasReenvio::Marca(TTipoCadastroReenvio tipo, int mes, const QString& status,
                          const TChaveReenvio& chave) {
    confereMarca(mes, status);
    const auto& d = definicao(tipo);
    QVariantMap p{{"MES", mes}, {"ST", status}, {"CHAVE", chave.principal}};
    if (temSegundaChave(tipo))
        p.insert("CHAVE2", chave.segunda);
    return ExecutaEmEscopo(conexao_,
                           QStringLiteral("UPDATE %1 SET REENVIO = :MES, TIPOREENVIO = :ST WHERE %2")
                               .arg(QLatin1String(d.tabela), QLatin1String(d.condicaoChave)),
                           p);
}

int TMarcasReenvio::MarcaTodos(TTipoCadastroReenvio tipo, int mes, const QString& status) {
    confereMarca(mes, status);
    const QVariantMap p{{"MES", mes}, {"ST", status}};
    if (tipo == TTipoCadastroReenvio::HistoricoEmpenhos)
        // positive commitments of a budget allocation (or an extra one of account 3211...), never "RD"
        return ExecutaEmEscopo(
            conexao_,
            "UPDATE DESPES A SET A.REENVIO = :MES, A.TIPOREENVIO = :ST WHERE A.VADEM > 0 AND EXISTS "
            "(SELECT Z.FICHA FROM DESDIS Z WHERE Z.FICHA = A.FICHA AND (Z.EXTRA = 'N' OR Z.BALCO LIKE "
            "'3211%')) AND A.TPEM <> 'RD'",
            p);
    // Every kind except commitments marks every row of its table, with no condition.
    return ExecutaEmEscopo(conexao_,
                           QStringLiteral("UPDATE %1 SET REENVIO = :MES, TIPOREENVIO = :ST")
                               .arg(QLatin1String(definicao(tipo).tabela)),
                           p);
}

// Only rows that carry a mark are touched, so the count returned is the number of marks cleared.
int TMarcasReenvio::RemoveTodos(TTipoCadastroReenvio tipo) {
    return ExecutaEmEscopo(
        conexao_,
        QStringLiteral("UPDATE %1 SET REENVIO = NULL, TIPOREENVIO = NULL WHERE REENVIO IS NOT NULL")
            .arg(QLatin1String(definicao(tipo).tabela)),
        {});
}

int TMarcasReenvio::Remove(TTipoCadastroReenvio tipo, const TChaveReenvio& chave) {
    // A null key, or one that is blank as text, returns 0 without a statement. The month and
    // status are not checked here.
    if (chave.principal.isNull() || chave.principal.toString().trimmed().isEmpty())
        return 0;
    const auto& d = definicao(tipo);
    QVariantMap p{{"CHAVE", chave.principal}};
    if (temSegundaChave(tipo))
        p.insert("CHAVE2", chave.segunda);
    return ExecutaEmEscopo(conexao_,
                           QStringLiteral("UPDATE %1 SET REENVIO = NULL, TIPOREENVIO = NULL WHERE %2")
                               .arg(QLatin1String(d.tabela), QLatin1String(d.condicaoChave)),
                           p);
}
