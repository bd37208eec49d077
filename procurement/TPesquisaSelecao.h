#pragma once
// Search fields of the selection screen's tabs, turned into a predicate over a kind's loaded records.
// Values are compared as typed data, never pasted into a filter text: a quote or a wildcard is an
// ordinary character, a letter in a number field or a bad date is refused with the field's name.
#include "procurement/TTiposSelecao.h"
#include <QString>
#include <functional>

class TClientDataSet;

struct TPesquisaSelecao {
    QString status = QStringLiteral("NÃO ENVIADOS"); // "NÃO ENVIADOS", "ENVIADOS" or "TODOS"
    QString dtEnvioDe, dtEnvioAte, DtPrevisaoEnvioDe, DtPrevisaoEnvioAte, Lote;
    QString CodAjuste, ProcLic, Contrato, Instrumento, NumInstrumento, Termo;
    // Bidding processes.
    bool CkRegPreco = false, CkChamamento = false, CkCarona = false;
    QString CodTCE, Ano, AnoMod, CodMod, DescModalidade, NroModalidade, MascMod, NumRP, ProcAdm, ProcAno,
        Desc, Situacao;
    double ValorCotDe = 0, ValorCotAte = 0, ValorLicDe = 0, ValorLicAte = 0;
    // Executions, invoices and payments.
    QString CodExec, Fornecedor, Medicao, Empenho, CodLo, NroDoc, DtPagDe, DtPagAte;
    bool CkEnviouExec = false;
};

using TFiltroSelecao = std::function<bool(const TClientDataSet&)>;

// The entity as a number: leading zeros and blanks do not matter; 0 for none or not a number.
int NumeroEntidadeSelecao(const QString& empresa);
// Whether the row's EMPRESA is that entity, compared as numbers.
bool EntidadeDoRegistro(const TClientDataSet& c, int empresa);

// The predicate of a search of the entity's records; an empty text, or the message naming the field
// that cannot be read (then *filtro is left as it was).
QString MontaFiltroSelecao(TTipoSel tipo, const TPesquisaSelecao& p, const QString& empresa,
                           TFiltroSelecao* filtro);

// The "Proc. Licitatório" search field as the user leaves it ("999999/99" with its literal): the number to
// six digits and the year to two, the exercise's two last digits when no year was typed; nothing typed
// stays as it is. ErroConversao when the number part has no digit.
QString FormataProcLicitatorio(const QString& texto, const QString& exercicio);
