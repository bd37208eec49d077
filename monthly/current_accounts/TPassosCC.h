#pragma once
// Pieces the record-kind declarations share: SQL expressions of staged columns, the code checks that
// read the journal or the staged rows, and document children written alike by several kinds.
#include "monthly/current_accounts/TTipoRegistroCC.h"

class TConstrutorRegistroCC;

namespace PassosCC {

using namespace ZELTRA_CONTASCORRENTES_2023_A;

template <class TItem> void Movimento(TItem* item, const TLinhaRegistroCC& l) {
    TXMLMovimentoContabil_t* m = item->MovimentoContabil();
    m->SetSaldoInicial(l.quantia("SALDOINICIAL"));
    m->SetNatInicial(l.texto("NATINICIAL"));
    m->SetMovimentoCredito(l.quantia("MOVIMENTOCREDITO"));
    m->SetMovimentoDebito(l.quantia("MOVIMENTODEBITO"));
    m->SetSaldoFinal(l.quantia("SALDOFINAL"));
    m->SetNatFinal(l.texto("NATFINAL"));
}

// The value, or NULL when it is blank.
QString SqlTexto(const QString& valor);
// A text filled on the left with zeros to two characters; a longer one stays as it is; NULL when blank.
QString SqlZerosEsquerda(const QString& valor);
// The application code of a group and a detail: "1100000" for group "001", NULL for the codes
// "999999" and "000000" when semCodigosNulos, else the group followed by the trimmed detail.
QString SqlCodigoAplicacao(const QString& grupo, const QString& desdobro, bool semCodigosNulos);
// A court code of the joins as an integer, NULL when blank or not a whole number.
QString SqlInteiro(const QString& valor);
// A whole number written with at least two digits ("00"); NULL when blank or not a whole number.
QString SqlDoisDigitos(const QString& valor);
// The kind's postings of the period whose named journal columns hold a value that is no whole number: one
// line each under the prefix, naming column, value and posting.
void VerificaNumeros(TConstrutorRegistroCC& c, const QString& prefixo, const QStringList& colunas);

// The distinct application codes of the kind's postings in the period go once each through the
// court's checks with the kind's prefix; "999999" and "000000" are not checked unless checaNulos.
// condicao narrows the postings (SQL over the journal); prefixoGrupo, when given, heads the group check's
// line instead.
void VerificaCodigosAplicacao(TConstrutorRegistroCC& c, const QString& prefixo, const QString& condicao = {},
                              const QString& prefixoGrupo = {}, bool checaNulos = false);
// Each staged row's revenue code (CLASSIFICACAO) against the court's table; linha builds the line of a
// rejected code; isento leaves a code unreported.
void VerificaReceitas(TConstrutorRegistroCC& c, const std::function<QString(const QString&)>& linha,
                      const std::function<bool(const QString&)>& isento = {});

// The identification of a creditor by its document type: "01" CNPJ, "02" CPF, "03" and "10" special,
// any other a generic inscription.
void Credor(TXMLIdentificacao_t_gen* credor, const QString& tipo, const QString& numero);

// The budget entity of a staged row (ORGAO, UO, UE): an empty code is written as 0.
void EntidadeOrcamentaria(TXMLCCEntidadeOrcamentaria_t_gen* e, const TLinhaRegistroCC& l);
// Number and year of a commitment, agreement or contract, as stored.
void NumeroEmpenho(TXMLCCNumeroEmpenho_t_gen* n, const TLinhaRegistroCC& l);
void NumeroConvenio(TXMLCCNumeroConvenio_t_gen* n, const TLinhaRegistroCC& l);
void NumeroContrato(TXMLCCNumeroContrato_t_gen* n, const TLinhaRegistroCC& l);
// A stored date as "YYYY-MM-DD"; empty for NULL.
QString Data(const TLinhaRegistroCC& l, const QString& coluna);

// "(UG) NÃO PODE SER VAZIO" lines of a staged row: one per named column that is blank.
QStringList Vazios(const TLinhaRegistroCC& l, const std::vector<std::pair<QString, QString>>& colunas);

// The budget body and unit of a posting through the power, body and unit of its location code.
extern const QString kJuncoesUnidades;

// The current account of a commitment movement by date (kinds 10, 11 and 14 to 17): entity, budget
// body, unit and executing unit as court codes, commitment number and year, the movement's date
// (DATA_XML, staged as colunaData) and the account. rotuloData names the date in the missing-field
// listing.
void DeclaraEmpenhoPorData(TTipoRegistroCC& t, const QString& colunaData, const QString& rotuloData);
// The blank-column lines of such a row, in the order court codes, number, year, date; the year and date
// lines take prefixoAnoData when it is given.
QStringList VaziosEmpenhoPorData(const TLinhaRegistroCC& l, const QString& prefixo, const QString& colunaData,
                                 const QString& prefixoAnoData = {});
// Rows of the kind left out of the staging for an empty commitment number (estagiaSe): one line each
// naming account, entity and date; the count of such rows.
int RelataSemEmpenho(TConstrutorRegistroCC& c, const QString& prefixo);

template <class TItem> void EmpenhoPorData(TItem* item, const TLinhaRegistroCC& l) {
    TXMLCCEntidadeOrcamentaria_t_gen* e = item->EntidadeOrcamentaria();
    e->SetOrgao(l.valores.value(QStringLiteral("ORGAO")).toInt()); // an empty code gives 0
    e->SetUO(l.valores.value(QStringLiteral("UO")).toInt());
    e->SetUE(l.valores.value(QStringLiteral("UE")).toInt());
    TXMLCCNumeroEmpenho_t_gen* numero = item->NumeroEmpenho();
    numero->SetNumero(l.texto(QStringLiteral("NUMEROEMPENHO")));
    numero->SetAno(l.texto(QStringLiteral("ANOEMPENHO")));
}

} // namespace PassosCC
