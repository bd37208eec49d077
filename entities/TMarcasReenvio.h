#pragma once
// Re-send marks of the entity's own registers: REENVIO holds the month (1..12) whose registers
// document sends the record again, TIPOREENVIO "INCLUSAO" or "ALTERACAO". A record has at most one mark.
#include "core/TConexao.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

enum class TTipoCadastroReenvio {
    Fornecedores = 0,
    Contratos,
    Convenios,
    CodigosAplicacao,
    DomicilioBancario,
    HistoricoEmpenhos,
    AditamentosContrato,
    AditamentosConvenio,
};

// The key of one record: the first part (supplier code, contract, agreement, group, account,
// commitment key) and, for application codes the code, for amendments the date.
struct TChaveReenvio {
    QVariant principal;
    QVariant segunda;
};

// Captions of the kinds in the combo's order.
QStringList TiposCadastroReenvio();
// Status bar line for the number of listed marks.
QString TextoContagemReenvio(int registros);

class TMarcasReenvio {
public:
    explicit TMarcasReenvio(TConexao& conexao) : conexao_(conexao) {}

    // The listing of one month's marks of a kind; the month goes in the parameter :MES.
    static QString SqlLista(TTipoCadastroReenvio tipo);
    // The field of a listed row that holds the first part of its key (and the second, if any).
    static QString CampoChaveLista(TTipoCadastroReenvio tipo);
    static QString SegundoCampoChaveLista(TTipoCadastroReenvio tipo);
    // The question asked before marking the whole kind.
    static QString PerguntaTodos(TTipoCadastroReenvio tipo);

    // status: "INCLUSAO" or "ALTERACAO"; mes 1..12. Each returns the rows changed.
    int Marca(TTipoCadastroReenvio tipo, int mes, const QString& status, const TChaveReenvio& chave);
    int MarcaTodos(TTipoCadastroReenvio tipo, int mes, const QString& status);
    // Clears every mark of the kind, whatever its month.
    int RemoveTodos(TTipoCadastroReenvio tipo);
    int Remove(TTipoCadastroReenvio tipo, const TChaveReenvio& chave);

private:
    TConexao& conexao_;
};
