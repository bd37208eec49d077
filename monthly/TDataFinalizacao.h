#pragma once
// The date of the final-closing postings (journal kind IE 34), looked up the same way by the trial-balance
// calculation, the trial-balance document and the current accounts.
#include <QDate>
#include <optional>

class TConexao;
class TEscopoEntidade;
class TdmMensais;

// Whose journal is read: one entity, every entity of a court code, or (neither set) every entity.
struct TEscopoFinalizacao {
    std::optional<int> entidade;
    std::optional<int> codigoZeltra;

    // The date's look-up of an entity scope (every entity: neither set).
    static TEscopoFinalizacao De(const TEscopoEntidade& escopo);
    // The run's entity, or its court code in the court-code package.
    static TEscopoFinalizacao DaEntidade(const TdmMensais& m);
    // The trial balance's scope: the run's entity, or every entity in the joint package.
    static TEscopoFinalizacao DaRodada(const TdmMensais& m);
};

// The latest final-closing date of the scope (every posting up to it belongs to the year being closed);
// none when the scope has no final-closing posting.
std::optional<QDate> DataFinalizacao(TConexao& conexao, const TEscopoFinalizacao& escopo);
