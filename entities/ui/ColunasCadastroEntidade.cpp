/*
 * Builds the column list a grid uses for one staging table of registers: a hidden key, then the
 * exercise, month and two entity columns, then that table's own columns in the map's order, and
 * finally the operation and resend columns. A fixed title table gives each field its caption and
 * width, so a field shared by several tables gets the same heading everywhere. Field lookup is
 * exact and case-sensitive. The table name is upper-cased before the per-table map is read, which
 * matches the map's keys.
 */
#include "entities/ui/ColunasCadastroEntidade.h"
#include <QHash>

namespace {

// One caption row: the staged field name, the title the grid shows and the width given to the
// column.
struct TTituloCampo {
    const char* campo;
    const char* titulo;
    int largura;
};

// Titles of the staged columns; a column keeps the same title in every kind.
const TTituloCampo kTitulos[] = {
    {"CODIGO", "Registro", 60},
    {"ENTIDADE_QORN", "Entidade", 55},
    {"ENTIDADE_ZELTRA", "Entidade (TC)", 80},
    {"MES", "Mês", 35},
    {"EXERC", "Exercício", 60},
    {"REENVIO", "Reenvio", 55},
    {"OPERACAO", "Operação", 65},
    {"FIXO", "Cód. Fixo", 65},
    {"VARIAVEL", "Cód. Variável", 80},
    {"NOME", "Nome", 220},
    {"FUNDEB", "FUNDEB", 55},
    {"VINGRUPO", "Grupo Aplicação", 90},
    {"CODIGOBANCO", "Banco", 50},
    {"CODIGOAGENCIA", "Agência", 60},
    {"DVCODIGOAGENCIA", "DV Agência", 65},
    {"NOMEAGENCIA", "Nome da Agência", 160},
    {"CONTACORRENTE", "Conta Corrente", 100},
    {"DVCONTACORRENTE", "DV Conta", 60},
    {"TIPOCONTACORRENTE", "Tipo da Conta", 80},
    {"NOMECONTACORRENTE", "Nome da Conta", 180},
    {"CODFONTEREC", "Fonte de Recurso", 100},
    {"CODIGOAPLICACAO", "Cód. Aplicação", 100},
    {"TIPO", "Tipo", 45},
    {"NUMERO", "Número", 110},
    {"LOGRADOURO", "Logradouro", 200},
    {"BAIRRO", "Bairro", 120},
    {"CIDADE", "Cidade", 120},
    {"UF", "UF", 30},
    {"CEP", "CEP", 70},
    {"FORNECIMENTO", "Fornecimento", 90},
    {"ANO", "Ano", 45},
    {"UO", "Unid. Orçamentária", 110},
    {"UE", "Unid. Executora", 100},
    {"NUMEROCONTRATO", "Nº Contrato", 80},
    {"ANOCONTRATO", "Ano Contrato", 80},
    {"HISTORICO", "Histórico", 260},
    {"NUMEROCONVENIO", "Nº Convênio", 80},
    {"ANOCONVENIO", "Ano Convênio", 80},
    {"TIPOCONVENIO", "Tipo Convênio", 85},
    {"TIPOCONTRATO", "Tipo Contrato", 85},
    {"FONTERECURSO", "Fonte de Recurso", 100},
    {"ORGAOCONCEDENTE", "Órgão Concedente", 160},
    {"TIPODOCUMENTO", "Tipo Documento", 90},
    {"NUMERODOCUMENTO", "Nº Documento", 110},
    {"TIPOLEGISLACAO", "Tipo Legislação", 90},
    {"NUMEROLEGISLACAO", "Nº Legislação", 90},
    {"NUMEROPROCESSOORGAO", "Nº Processo", 90},
    {"DATAASSINATURA", "Dt. Assinatura", 85},
    {"DATATERMINIO", "Dt. Término", 85},
    {"DATATERMINO", "Dt. Término", 85},
    {"OBJETO", "Objeto", 260},
    {"VALOR", "Valor", 110},
    {"VALCON", "Valor", 110},
    {"TIPOCONTRATACAO", "Tipo Contratação", 100},
    {"NUMEROTERMO", "Nº Termo", 70},
    {"ANOEMISSAO", "Ano Emissão", 75},
    {"DESCRICAOALTERACAO", "Descrição da Alteração", 260},
};

// Each kind's columns in the order of its table.
const QHash<QString, QStringList>& Tabelas() {
    // This is a function-local static, so it is built once on first use and every later call
    // returns the same map. Its keys are upper case, which is why the caller upper-cases the table
    // name. ADP_CAD_ADCONVENIO and ADP_CAD_ADCONTRATO list the same seven columns.
    static const QHash<QString, QStringList> t = {
        {"ADP_CAD_APLICACAO", {"FIXO", "VARIAVEL", "NOME", "VINGRUPO", "FUNDEB"}},
        {"ADP_CAD_BANCARIO",
         {"CODIGOBANCO", "CODIGOAGENCIA", "DVCODIGOAGENCIA", "NOMEAGENCIA", "CONTACORRENTE",
          "DVCONTACORRENTE", "TIPOCONTACORRENTE", "NOMECONTACORRENTE", "CODFONTEREC", "CODIGOAPLICACAO"}},
        {"ADP_CAD_FORNECEDOR",
         {"TIPO", "NUMERO", "NOME", "LOGRADOURO", "BAIRRO", "CIDADE", "UF", "CEP", "FORNECIMENTO"}},
        {"ADP_CAD_GENERICA", {"TIPO", "NUMERO", "NOME"}},
        {"ADP_CAD_HISTORICO", {"NUMERO", "ANO", "UO", "UE", "NUMEROCONTRATO", "ANOCONTRATO", "HISTORICO"}},
        {"ADP_CAD_CONVENIOINICIAL",
         {"NUMEROCONVENIO", "ANOCONVENIO", "TIPOCONVENIO", "TIPOCONTRATO", "ORGAOCONCEDENTE", "TIPODOCUMENTO",
          "NUMERODOCUMENTO", "TIPOLEGISLACAO", "NUMEROLEGISLACAO", "NUMEROPROCESSOORGAO", "DATAASSINATURA",
          "DATATERMINIO", "OBJETO", "VALOR", "FONTERECURSO", "CODIGOAPLICACAO"}},
        {"ADP_CAD_CONTRATOINICIAL",
         {"NUMEROCONTRATO", "ANOCONTRATO", "TIPOCONTRATACAO", "TIPODOCUMENTO", "NUMERODOCUMENTO",
          "NUMEROPROCESSOORGAO", "OBJETO", "DATAASSINATURA", "DATATERMINO", "VALCON"}},
        {"ADP_CAD_ADCONVENIO",
         {"NUMEROTERMO", "ANOEMISSAO", "NUMEROCONVENIO", "ANOCONVENIO", "DESCRICAOALTERACAO",
          "DATAASSINATURA", "VALOR"}},
        {"ADP_CAD_ADCONTRATO",
         {"NUMEROTERMO", "ANOEMISSAO", "NUMEROCONVENIO", "ANOCONVENIO", "DESCRICAOALTERACAO",
          "DATAASSINATURA", "VALOR"}},
    };
    return t;
}

// Linear search of kTitulos by exact, case-sensitive name, where the first entry that matches
// wins. Titles are written as UTF-8 in the source, hence fromUtf8. A field with no entry falls
// back to its own name as the title, and the remaining TColunaGrid members are left at their
// defaults.
TColunaGrid Coluna(const QString& campo) {
    for (const TTituloCampo& t : kTitulos)
        if (campo == QLatin1String(t.campo)) {
            TColunaGrid c{campo, QString::fromUtf8(t.titulo), t.largura};
            // Only the two amount columns get a number format: thousands grouping with two
            // decimals, so a value of 1234.5 is meant to read as 1,234.50.
            if (campo == QLatin1String("VALOR") || campo == QLatin1String("VALCON"))
                c.formato = QStringLiteral("#,0.00");
            return c;
        }
    return {campo, campo};
}

} // namespace

// A table missing from the map yields no middle section, so the grid still gets its seven fixed
// columns. For example, ADP_CAD_GENERICA gives 10 columns: CODIGO, EXERC, MES, ENTIDADE_QORN,
// ENTIDADE_ZELTRA, TIPO, NUMERO, NOME, OPERACAO and REENVIO.
std::vector<TColunaGrid> ColunasCadastroEntidade(const QString& tabela) {
    std::vector<TColunaGrid> colunas;
    TColunaGrid chave = Coluna(QStringLiteral("CODIGO"));
    // The row key stays in the list, so the grid has that column, but it is declared hidden.
    chave.visivel = false;
    colunas.push_back(chave);
    for (const char* c : {"EXERC", "MES", "ENTIDADE_QORN", "ENTIDADE_ZELTRA"})
        colunas.push_back(Coluna(QLatin1String(c)));
    // value() on an unknown key returns an empty list and does not insert the key.
    for (const QString& c : Tabelas().value(tabela.toUpper()))
        colunas.push_back(Coluna(c));
    for (const char* c : {"OPERACAO", "REENVIO"})
        colunas.push_back(Coluna(QLatin1String(c)));
    return colunas;
}
