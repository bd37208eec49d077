#pragma once
// The frame the six pension-regime documents share: their table (caption, root, namespace, header kind,
// file name, writer kind), the document's opening and header, the value formats, the data-error log
// and the save through the monthly save helper.
#include "bindings/TDocumentoMensal.h"
#include "core/TValor.h"
#include "monthly/IFasesMensais.h"
#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class TdmMensais;
class TClientDataSet;
class TGravacaoMensal;

// Which header a document carries: the five common elements, or those and the month.
enum class TTipoDescritorPrevidencia { Simples, Mensal, Trimestral, Quadrimestral };

struct TDadosPrevidencia {
    TGeradorPrevidencia gerador;
    QString legenda;     // caption of the progress list
    QString raiz;        // root as the tree builds it
    QString raizGravada; // root as the common writer saves it
    QString pasta;       // namespace name: "fundosinvestimento" or "demonstrativosprevidenciarios"
    TTipoDescritorPrevidencia descritor;
    QString tipoDocumento;  // gen:TipoDocumento
    QString prefixoSchema;  // the schema name is this, the layout year and "_A"
    QString prefixoArquivo; // of the file name
    QString tipoEscritor;   // the common writer's kind
};

// The six documents, in the order the run writes them.
const TDadosPrevidencia& DadosPrevidencia(TGeradorPrevidencia gerador);

// Prefix, exercise, "_", two-digit month, "_ENT_", entity and ".XML".
QString NomeArquivoPrevidencia(TGeradorPrevidencia gerador, const QString& exercicio, const QString& mes,
                               const QString& entidade);
// Default namespace, "gen" and "fi", in that order.
QList<TDeclaracaoNamespace> DeclaracoesPrevidencia(TGeradorPrevidencia gerador);
// The document's namespace, one blank, "./", the namespace name, "/", the schema name and ".XSD".
QString SchemaLocationPrevidencia(TGeradorPrevidencia gerador, const QString& nomeSchema);

// Amounts and percentages: two decimals, half away from zero, a point, no grouping.
// Quota quantities: rounded to four decimals, written with six ("10.123500").
QString CotasPrevidencia(double quantidade);
// Unit quota values: the stored number as plain text with a point, no fixed decimals ("1.23456789").
QString CotaUnitariaPrevidencia(double valor);
// Dates "YYYY-MM-DD"; an empty date is written as the date type's zero day, 1899-12-30 (the documents
// that write it log the missing date; see TDocumentoPrevidencia::data for the others).
QString DataPrevidencia(const QDate& data);
// "1º Trimestre" for "03" ... "4º Trimestre" for "12"; empty for other months.
QString TrimestrePrevidencia(const QString& mes);
// "1º Quadrimestre" for "04", "2º" for "08", "3º" for "12"; empty for other months.
QString QuadrimestrePrevidencia(const QString& mes);

class TDocumentoPrevidencia {
public:
    TDocumentoPrevidencia(TdmMensais& dm, TGeradorPrevidencia gerador);
    virtual ~TDocumentoPrevidencia();

    // Builds and saves the document of the run's entity for the month ("01" to "12").
    void Gera(const QString& Mes);

protected:
    virtual void gera() = 0;

    // The document with its root bound to T, namespaces and schema reference set.
    template <class T> T* abre(const QString& nomeSchema) {
        doc_ = NewXMLDocument(QStringLiteral("1.0"));
        T* raiz = doc_->template GetDocBinding<T>(dados_.raiz);
        PreparaDocumento(*doc_, DeclaracoesPrevidencia(dados_.gerador),
                         SchemaLocationPrevidencia(dados_.gerador, nomeSchema));
        return raiz;
    }
    // The progress row "Descritor" and the header's elements in order; `posicao` is where the bar
    // stands afterwards.
    template <class D> void descritor(D* d, int posicao = 1) {
        iniciaDescritor();
        preencheDescritor(d);
        if constexpr (requires { d->SetMesExercicio(0); })
            d->SetMesExercicio(Mes_.toInt());
        concluiDescritor(posicao);
    }

    // Runs the document's statement into the shared result set with its list row; false when it failed:
    // the error log names the database's message and the document that writes no file for it.
    bool consulta(const QString& linha, const QString& sql, const QVariantMap& parametros);
    // A data error: one error-log line, and the document's status becomes 0.
    void erro(const QString& linha);
    // The document has nothing to send in the period (the fund register without funds): no file is due,
    // and its rows keep what they read.
    void nadaAEnviar() { nadaAEnviar_ = true; }
    // The caption of the rows that follow; the label above the bars keeps the document's, which a cancel
    // names.
    void subtitulo(const QString& texto) { subtitulo_ = texto; }
    // A required date: "YYYY-MM-DD", or, when empty, an error line naming the document, the record and
    // the field, and an empty text that the caller does not write.
    QString data(const QDate& valor, const QString& campo, const QString& registro);
    // A tax number's digits; when they do not fill its kind ("01" CNPJ 14, "02" CPF 11) an error line
    // naming the document, the record and the field.
    QString documento(const QString& tipo, const QString& numero, const QString& campo,
                      const QString& registro);
    // A count of the court's unsigned type: a whole number from `minimo` up, or, otherwise, an error line
    // naming the document, the record and the field, and nothing that the caller writes.
    std::optional<int> quantidade(const QVariant& valor, const QString& campo, const QString& registro,
                                  int minimo = 0);
    // An amount as "0.00", or, when it has more than two decimals (or is negative, for one that may not
    // be), an error line naming the document, the record and the field, and an empty text that the caller
    // does not write.
    QString quantia(TValor valor, const QString& campo, const QString& registro,
                    bool negativoPermitido = true);
    // One progress row with the document's status, under the current subtitle.
    void linha(const QString& descricao);
    // Saves unless cancelled; false when cancelled or the save failed (then the error log says so).
    bool salva();
    // The document's file in the output folder.
    QString caminhoArquivo() const;

    TdmMensais& dm_;
    const TDadosPrevidencia& dados_;
    QString Mes_, EXERC_;
    int status_ = 1;
    std::unique_ptr<TXMLDocument> doc_;
    QString registro_; // the record being written ("Código Fundo 12"), for a value that cannot be read

private:
    // The document's outcome on its statement's row: done only when saved clean or with nothing to send.
    void encerra();

    std::unique_ptr<TGravacaoMensal> gravacao_;
    int linhaConsulta_ = -1; // the row of the document's statement
    bool salvo_ = false, nadaAEnviar_ = false;
    QString subtitulo_;

    void iniciaDescritor();
    template <class D> void preencheDescritor(D* d) {
        d->SetAnoExercicio(EXERC_.toInt());
        d->SetTipoDocumento(dados_.tipoDocumento);
        d->SetEntidade(entidadeTribunal());
        d->SetMunicipio(municipio());
        d->SetDataCriacaoXML(hoje());
    }
    void concluiDescritor(int posicao);
    int entidadeTribunal() const;
    QString municipio() const;
    static QString hoje();
};
