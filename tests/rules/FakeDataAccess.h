/*
 * Scripted implementation of IPCASPDataAccess for tests. Two maps, one per connection, hold the
 * packet to answer for each exact SQL text. Every call is appended to chamadas before it either
 * throws TErroBanco or returns its answer. cliente and flags fill the maps with the statements for
 * a client row and a state row, Pacote builds the packets, and Cria builds a TPCASP over the
 * shared object so a test can inspect chamadas afterwards. Answers are looked up on each call, so
 * a script must be in place before the rules object sends that statement.
 */
#pragma once
// A scripted data access for the rules object: answers packets by SQL text and keeps every statement.
#include "core/TErroBanco.h"
#include "rules/TPCASP.h"
#include <map>
#include <vector>

// These texts are map keys and Responde matches them exactly, so the trailing space and the letter
// case must equal what the rules object sends.
const QString SqlContaCadcli = "select count(CGC) from cadcli ";
const QString SqlPcasp = "select pcasp from cadcli ";
const QString SqlCgc = "select cgc from cadcli ";
// The :UF value travels only in the parameter map and never in the key, so one scripted answer
// serves every state.
const QString SqlFlags = "select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO "
                         "from ESTADOS_PCASP where uf = :UF";
const QString SqlExercInicial = "select exerc_inicial from ESTADOS_PCASP where uf = :UF";
const QString SqlVersao = "SELECT FIRST 1 COALESCE(NROVERSAOEVENTO,0) VERSAO FROM VERSAO";

// The tests look for these expressions by substring, so any change to their spacing or case breaks
// those checks.
const QString FiltroSubstring = "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
                                "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)";
const QString FiltroGrupo = " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ";
const QString FiltroInduso = " CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo ";

// Adds one TInfoCampo per name, in order, and copies each row's values as given; nothing checks a
// row's length against the field count. For example, Pacote({"COUNT"}, {{1}}) gives one field
// COUNT and one row holding 1.
inline TPacoteDados Pacote(const QStringList& Campos, const std::vector<QVariantList>& Linhas) {
    TPacoteDados P;
    for (const QString& C : Campos) {
        TInfoCampo Info;
        Info.nome = C;
        P.campos.push_back(Info);
    }
    for (const QVariantList& L : Linhas)
        P.linhas.emplace_back(L.begin(), L.end());
    return P;
}

struct Chamada {
    // Names which of the two methods received the call.
    QString banco; // "PCASP" or "PRINCIPAL"
    QString sql;
    QVariantMap parametros;
};

// Answers scripted packets by SQL text (an unscripted SELECT gives no rows) and keeps every statement.
class FakeDataAccess : public IPCASPDataAccess {
public:
    std::map<QString, TPacoteDados> principal;
    std::map<QString, TPacoteDados> pcasp;
    // When set, the matching method still records the call and then throws instead of answering.
    bool pcaspInacessivel = false;
    bool principalInacessivel = false;
    std::vector<Chamada> chamadas;

    TPacoteDados ExecutaSQLPCASP(const QString& SQL, const QVariantMap& Parametros = {}) override {
        // The call is recorded before the throw, so a test can count attempts on a connection that
        // cannot be reached.
        chamadas.push_back({"PCASP", SQL, Parametros});
        if (pcaspInacessivel)
            throw TErroBanco("Unable to complete network request to host", SQL);
        return Responde(pcasp, SQL);
    }
    TPacoteDados ExecutaSQL(const QString& SQL, const QVariantMap& Parametros = {}) override {
        chamadas.push_back({"PRINCIPAL", SQL, Parametros});
        if (principalInacessivel)
            throw TErroBanco("Unable to complete network request to host", SQL);
        return Responde(principal, SQL);
    }

    // Returns the texts of both connections together, in call order.
    QStringList sqls() const {
        QStringList L;
        for (const Chamada& C : chamadas)
            L << C.sql;
        return L;
    }
    // Counts exact repeats of the text across both connections, so the same text sent to each
    // connection counts twice.
    int conta(const QString& SQL) const { return sqls().count(SQL); }

    // One client row with its pcasp flag and tax number, and the state's row in ESTADOS_PCASP.
    void cliente(const QString& Pcasp, const QString& Cgc = "11222333000181", const QString& Filtro = {}) {
        // The count key takes no Filtro, but the pcasp and cgc keys do. A test whose rules object
        // appends a where clause must pass that same text here.
        principal[SqlContaCadcli] = Pacote({"COUNT"}, {{1}});
        principal[SqlPcasp + Filtro] = Pacote({"PCASP"}, {{Pcasp}});
        principal[SqlCgc + Filtro] = Pacote({"CGC"}, {{Cgc}});
    }
    void flags(const QString& Receita, const QString& Despesa, const QString& Plano) {
        // One row holds all three flags, and because the key ignores :UF, it answers for any
        // state.
        pcasp[SqlFlags] = Pacote({"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO"},
                                 {{Receita, Despesa, Plano}});
    }

private:
    static TPacoteDados Responde(const std::map<QString, TPacoteDados>& Respostas, const QString& SQL) {
        const auto It = Respostas.find(SQL);
        // An unscripted text gives an empty packet instead of an error. The script is returned by
        // copy, so it can answer again.
        return It == Respostas.end() ? TPacoteDados{} : It->second;
    }
};

inline std::shared_ptr<TPCASP> Cria(const std::shared_ptr<FakeDataAccess>& Dados, const QString& Estado,
                                    const QString& Exercicio, int DB = -1, const QString& EntidadeFixa = {}) {
    // DB and EntidadeFixa are passed on unchanged, and the data access stays shared with the
    // caller.
    return std::make_shared<TPCASP>(Estado, Exercicio, Dados, DB, EntidadeFixa);
}
