#pragma once
// The eight kinds of procurement records of the selection screen: one declaration per kind (the table
// its marks are written to, the key, the status, date and batch columns, the listing's SQL).
#include <QString>
#include <QStringList>
#include <array>

enum class TTipoSel { Lic, Ajuste, Empenho, Obra, Aditivo, Exec, Doc, Pag };
constexpr int QtdTiposSel = 8;

struct TTipoSelecao {
    TTipoSel tipo;
    const char* nome;          // the tab's caption
    const char* dataset;       // name of the kind's client dataset
    const char* tabela;        // table that holds the status
    const char* chaves;        // key fields, ";"-separated (dataset field = table column)
    const char* status;        // status column
    const char* dataEnvio;     // sending-date column
    const char* lote;          // batch column
    const char* previsao;      // deadline field the searches filter on
    const char* tipoArquivo;   // kind of the stored-files viewer
    const char* naoEnviado;    // unlock refused: the record is not sent
    const char* jaEnviado;     // mark as sent refused: the record is already sent
    const char* fraseLote;     // batch question
    const char* fraseRegistro; // single-record question
    QStringList listaChaves() const { return QString::fromLatin1(chaves).split(QLatin1Char(';')); }
};

const TTipoSelecao& TipoSelecao(TTipoSel tipo);
const std::array<TTipoSelecao, QtdTiposSel>& TiposSelecao();

// The listing of a kind: every record its document can send (TFiltroEnvio.h), whatever its status.
// Parameter: EMPRESA, for executions only. Without its look-ups, the columns read per row from other
// tables are NULL (the benchmark's reference).
QString SqlSelecao(TTipoSel tipo, bool consultas = true);

// The look-ups the load reads once for the whole listing of a kind and puts into the rows of
// SqlSelecao(tipo, false) by their key (TdmSelecaoLicit::CompletaConsultas); each gives its key first.
// Empty for a kind whose listing reads them per row.
QStringList SqlConsultasAgrupadas(TTipoSel tipo);

// The stored copies of one record's files for the viewer (parameters CHAVE1 to CHAVE3); empty for a kind
// that is none of the eight.
QString SqlArquivosXML(const QString& tipoArquivo);
