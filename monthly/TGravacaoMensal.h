#pragma once
// Saving a monthly document: the file in the run's output folder, the common writer with the month's
// kind, the PCASP_LOG row, and one way of telling a failed save or a corrected record. What a save
// replaces (the earlier file, the log row) goes to the run's ledger once it is replaced
// (TRestauracaoRodada); a save that fails takes back at once what the run staged for the file.
#include "core/GravaArquivoXML.h"
#include "core/TRestauracaoRodada.h"
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TdmMensais;
class TXMLDocument;
class TXMLNode;

// A file of the output folder, whether or not the folder was typed with a final separator.
QString CaminhoSaida(const QString& pasta, const QString& nome);
// Removes a file of the output folder that the run replaces by another name or withdraws; the run's
// ledger keeps it first (for the grid rows given), and when that or the removal fails, the file stays and
// the error log says why.
enum class TRemocaoSaida { Ausente, Removido, Mantido };
// A put-back's progress on the document bar, with `legenda` above the bars from its first step; the screen
// keeps painting (without taking input: a put-back runs inside one span of writes).
TAvancoRestauracao AvancoRestauracao(TdmMensais& dm, const QString& legenda);
TRemocaoSaida ApagaArquivoSaida(TdmMensais& dm, const QString& caminho, const std::vector<int>& linhas = {});

class TGravacaoMensal {
public:
    // `logPcasp`: the PCASP_LOG kind written after the save ("XML_CONTABIL"); empty writes none.
    // `profundidadeRegistro`: the depth of the elements a corrected character is reported by.
    // Made before the document's first status row, a failure fails every row the document added.
    TGravacaoMensal(TdmMensais& dm, const QString& nome, int mes, const QString& logPcasp = {},
                    int profundidadeRegistro = 1);
    ~TGravacaoMensal();

    QString caminho() const { return caminho_; }
    // A document family's own writer kind in place of the month's ("RECEITA_PREV", ...).
    void DefineTipoEscritor(const QString& tipo) { tipo_ = tipo; }

    // The whole tree at once. False when the file could not be saved: a box asks to close the
    // court's collector, the status row fails and the error log and a box name the file.
    bool Grava(const TXMLDocument& doc);

    // The list goes to the file record by record as it is built (TXMLDocument::EscreveEmFluxo);
    // Conclui writes the rest and tells the outcome as Grava does. Without Conclui the target stays.
    void IniciaFluxo(TXMLDocument& doc, TXMLNode* lista);
    bool Conclui(TXMLDocument& doc);
    // The file can no longer be written: its writer failed to open or to take a record. Nothing more
    // is staged for it; Conclui tells the failure.
    bool falhou() const { return erroFluxo_.has_value(); }
    // The document ends well without a file: it has nothing to send in the period.
    void SemArquivo() { semArquivo_ = true; }

private:
    // `coletor`: the court's collector can be what refused the file.
    bool falha(const QString& mensagem, bool coletor);
    bool tenta(const std::function<void()>& passos);
    void relataCorrigidos();
    // The earlier file, read before the new one takes its place and handed to the run's ledger once
    // it has.
    std::optional<TRestauracaoRodada::TAnterior> preservaAnterior();
    void registraAnterior(std::optional<TRestauracaoRodada::TAnterior> anterior);
    void gravaLog();
    // The document's rows fail: all of them, or only those that read done or under way.
    void falhaLinhas(bool soAbertas);

    TdmMensais& dm_;
    QString caminho_;
    QString tipo_;
    QString logPcasp_;
    QString mm_;
    int primeiraLinha_; // the first status row of the document, when it was built with the saving begun
    TRelatorioGravacaoXML relatorio_;
    std::unique_ptr<TArquivoXML> arquivo_;
    std::optional<TErroArquivo> erroFluxo_;
    bool tentou_ = false;     // the save was tried, whatever its outcome
    bool semArquivo_ = false; // nothing to send: no file is due
};
