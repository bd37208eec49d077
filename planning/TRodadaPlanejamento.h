#pragma once
// A planning run without a screen: the checks of the run, the documents of the ticked items in their
// order, and the closing message. Everything it shows goes through the run channel, so the planning
// screen and a recorder in tests drive the same code.
#include "bindings/TDocumentoPlanejamento.h"
#include "core/Relogio.h"
#include "core/TErroZeltra.h"
#include "core/TRestauracaoRodada.h"
#include "monthly/ICanalMensal.h"
#include "planning/TdmInicial.h"
#include <QString>
#include <QStringList>
#include <memory>

class TDM;

// The items of the screen's check list.
enum TItemPlanejamento { ipCadastros = 0, ipPPA = 1, ipLDO = 2, ipLOA = 3, ipReenvio = 4 };
// The package types; none selected is -1.
enum TPacotePlanejamento { ppNenhum = -1, ppInicial = 0, ppAtualizado = 1 };

struct TEscolhasPlanejamento {
    int pacote = ppNenhum;
    bool itens[5] = {false, false, false, false, false};
    int quadrimestre = -1; // 0..2, -1 when none is chosen
};

// The budget cycle of a plan starting in `anoIni`: "1" for 2006-2009 up to "5" for 2022-2025; empty
// otherwise.
QString CicloOrcamento(const QString& anoIni);

class TRodadaPlanejamento : public IPassosPlanejamento {
public:
    TRodadaPlanejamento(TDM& dm, TdmInicial& inicial, ICanalMensal& canal);
    ~TRodadaPlanejamento() override;

    // A whole run: checks, generators, closing message.
    void Gera(const TEscolhasPlanejamento& escolhas);
    // The screen's cancel button; the request is kept by the channel.
    void Cancela() { canal_.pedeCancelamento(); }
    bool cancelado() const { return canal_.cancelamentoPedido(); }

    // Run values, set by the checks (or by a test that calls a generator alone).
    QString Ano, vDiretorioXML, vMunicipio, vEntidade;
    int pacote = ppNenhum;
    int quadrimestreEscolhido = -1; // 0..2, -1 when none

    // The generators, each in the file of its document family. Every one stops at a cancel request
    // (TCanceladoPlanejamento) without writing its file; the PPA, LDO and LOA ones keep their other
    // failures to themselves. True when the file was written.
    bool CADASTRO_PLANEJAMENTO(const QString& TIPO, const QString& MES, const QString& EXERC);
    // The separate register of the programmes' ODS links; nothing calls it from the screen.
    bool CADASTRO_PLANEJAMENTO_ODS();
    bool LDO_INICIAL();
    bool LOA_INICIAL();
    // The initial multi-year plan; no user action reaches it.
    bool PPA_INICIAL();
    // The updated multi-year plan at the end of the period of MES; no user action reaches it.
    bool PPA_ATUAL(const QString& MES);
    // The updated annual budget at the end of the period of MES; no user action reaches it.
    bool LOA_ATUAL(const QString& MES);
    // The updated guidelines of the four-month period ending in MES ("04", "08", "12"); no user
    // action reaches it. A guidelines law without number ends the whole run.
    bool LDO_ATUAL(const QString& MES);

    // Court codes of the registers; 0 and a log line when not found.
    int RETORNA_ENTIDADE(const QString& E, const QString& MODULO);

    // IPassosPlanejamento
    void marcaEtapa(int linha, int estado) override;
    void adicionaErro(const QString& linha) override;

    // The folder where the program lies, where the planning module's executable must be.
    static bool ExisteExecutavelPlanejamento(const QString& pasta);

    // ---- The frame the generators work in ----
    TDM& dm() { return dm_; }
    TdmInicial& inicial() { return ini_; }
    ICanalMensal& canal() { return canal_; }
    // Adds a status row in state eeNova and makes it the current one.
    int Insere(const QString& descricao);
    int linhaAtual() const { return i_; }
    void estado(TEstadoEtapa e) { marcaEtapa(i_, e); }
    void progresso(int total, int posicao = 0);
    void avanca();
    // Opens `q` on the statement and adds its status row; on failure the row, the log and a box say
    // why and the answer is false.
    bool sql(TClientDataSet& q, const QString& no, const QString& texto, const QVariantMap& parametros = {});
    // A generator's cancel point: lets the screen run, then stops the document when a cancel is asked.
    void testaCancelamento();
    // The document's file name, its "Descritor" row and its filled header.
    template <class T>
    T* abre(std::unique_ptr<TXMLDocument>& doc, const QString& nomeArquivo, const QString& raiz,
            const QString& schema, const QString& tipoDocumento);
    // Writes the document, its earlier file and rows kept until the run ends once it is written; from
    // then on, and after a failed save, a cancel names no document as interrupted.
    void salva(const TXMLDocument& doc, const QString& tipo);
    // The caught failure of a PPA, LDO or LOA generator.
    void falhou(const QString& mensagem);
    // The frame of a PPA, LDO or LOA document: `corpo(doc)` opens it (with `abre`) and fills it, then it
    // is saved. A failure is the generator's own (`falhou`); true when the file was written.
    template <class F> bool documento(F&& corpo);
    // The law of an initial LDO or LOA from `sql`, whose LEI joins the law's number and the year of its
    // date: its status row, and the error line `semLei` when there is no row or `incompleta` when the
    // number or the date is missing. Empty when there is no law to write.
    QString leiInicial(const QString& sql, const QString& semLei, const QString& incompleta);
    // aux:Numero of a law, `numero` + "/" + the year of `data`. A law without number or without date
    // is logged (`semNumero`, `semData`), written "0/" or its number with the exercise year, and `falta`
    // is set.
    QString numeroLei(const QString& numero, const QVariant& data, const QString& semNumero,
                      const QString& semData, bool& falta);
    QString cliente(const QString& campo);

private:
    bool verifica(const TEscolhasPlanejamento& escolhas);
    bool avisa(const QString& texto);
    void despacha(const TEscolhasPlanejamento& escolhas, bool& sucesso);
    void encerra(bool sucesso, bool verificada);
    bool vazia(const QString& sql);
    // The descriptor of a document: its row and its header fields.
    void abreDescritor(const QString& nomeArquivo);
    template <class D> void preencheDescritor(D* d, const QString& tipoDocumento);

    TDM& dm_;
    TdmInicial& ini_;
    ICanalMensal& canal_;
    int chamados_ = 0; // generators the run called
    int i_ = -1;
    int primeiraLinha_ = -1;         // the "Descritor" row of the document being built
    QString arquivo_;                // the document being built; empty once it is written or has failed
    TRestauracaoRodada restauracao_; // the files this run replaced, put back when it is cancelled
};

template <class D> void TRodadaPlanejamento::preencheDescritor(D* d, const QString& tipoDocumento) {
    d->SetAnoExercicio(Ano.toInt());
    d->SetTipoDocumento(tipoDocumento);
    d->SetEntidade(vEntidade.toInt());
    d->SetMunicipio(vMunicipio);
    d->SetDataCriacaoXML(Hoje().toString(QStringLiteral("yyyy-MM-dd")));
}

template <class T>
T* TRodadaPlanejamento::abre(std::unique_ptr<TXMLDocument>& doc, const QString& nomeArquivo,
                             const QString& raiz, const QString& schema, const QString& tipoDocumento) {
    abreDescritor(nomeArquivo);
    T* no = AbreDocumentoPlanejamento<T>(doc, raiz, schema);
    preencheDescritor(no->Descritor(), tipoDocumento);
    return no;
}

template <class F> bool TRodadaPlanejamento::documento(F&& corpo) {
    try {
        std::unique_ptr<TXMLDocument> doc;
        corpo(doc);
        testaCancelamento();
        salva(*doc, {});
        return true;
    } catch (const std::exception& e) {
        falhou(TextoDoErro(e));
        return false;
    }
}

// A cancel request seen by a generator: the run ends without writing the current file.
struct TCanceladoPlanejamento {};
// A generator that ends the whole run without a message of its own.
struct TParadaPlanejamento {};
