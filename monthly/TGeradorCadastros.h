#pragma once
// The monthly accounting-registers document, normal ("N") or re-send ("S"): its frame, the one engine
// that runs every register section and the saving of the file. The sections themselves are data,
// declared in TSecoesCadastrosBasicos (codes, banks, creditors) and TSecoesCadastrosContratos
// (commitments, agreements, contracts, amendments).
#include "bindings/ZELTRA_CADASTROSCONTABEIS_2014_A.h"
#include "core/TClientDataSet.h"
#include <QDate>
#include <QVariantMap>
#include <functional>
#include <vector>

class TdmMensais;

// One account seen by the bank section, to report the same number given twice.
struct TContaVista {
    QString conta, digito;
    int quantos = 0;
};

// What a section sees while the document is built.
struct TContextoCadastros {
    explicit TContextoCadastros(TdmMensais& d) : dm(d) {}
    TdmMensais& dm;
    bool reenvio = false;
    int mes = 0; // 1..13
    QString ano; // exercise year as the client row holds it
    QDate primeiroDia, ultimoDia;
    bool erro = false;                        // the running section's error flag
    bool carregaXml = false, adpConv = false; // client row columns CARREGA_XML and ADP_CONV = 'S'
    QString contaTce;                         // client row column CONTATCE
    std::vector<TContaVista> contasVistas;
    ZELTRA_CADASTROSCONTABEIS_2014_A::TXMLCadastrosContabeis_t* raiz = nullptr;

    // A new register at the end of the one `ListaCadastros`.
    template <class T> T* Adiciona(const char* elemento) {
        return ComoTipo<T>(raiz->ListaCadastros()->AddChild(QString::fromLatin1(elemento)));
    }
    // "INCLUSAO", or the operation the re-send mark carries.
    QString Operacao(const TClientDataSet& linha) const;
    void Memo(const QString& texto);
    void Erro(const QString& texto) {
        Memo(texto);
        erro = true;
    }
    // Values the section queries bind: INICIO, FIM, MES, ANO, ENTIDADE, CODZELTRA.
    QVariantMap Parametros() const;
    // The entity filter on that column; empty when the run has no entity.
    QString FiltroEntidade(const QString& coluna) const;
    // The client's exercise year (TCadCli) as a number.
    int Exercicio() const;
};

// Whether a section's loop stops at a cancel request of the screen (asked once, through CONTINUA).
enum class TCancelaSecao { Pergunta, Ignora };

// One register section: its query and how a row becomes a register.
struct TSecaoCadastro {
    const char* elemento = nullptr;       // list row and register element
    const char* tabelaConjunto = nullptr; // the other entities' rows of a joint package
    const char* colunaEntidade = nullptr; // column of the entity filter; nullptr: none
    TCancelaSecao cancela = TCancelaSecao::Ignora;
    std::function<QString(const TContextoCadastros&, const QString& filtro)> consulta = {};
    std::function<void(TContextoCadastros&, const TClientDataSet& linha, TClientDataSet& conjunto)> linha =
        {};
    std::function<void(TContextoCadastros&, const TClientDataSet& conjunto)> linhaConjunto = {};
    std::function<void(TContextoCadastros&)> antes = {}, aposLinhas = {}, aposSecao = {};
};

class TGeradorCadastros {
public:
    explicit TGeradorCadastros(TdmMensais& dm);
    // Writes the month's document; true when the file was saved.
    bool Gera(const QString& Reenvio);

    // The sections in the order they are written.
    static const std::vector<TSecaoCadastro>& Secoes();

private:
    // False when a confirmed cancel stopped the section: the document is not to be saved.
    bool Executa(TContextoCadastros& ctx, const TSecaoCadastro& secao);
    void linha(TContextoCadastros& ctx, const TSecaoCadastro& secao, int numero, const QString& entidade,
               const std::function<void()>& escreve);
    void AbreConjunto(const TSecaoCadastro& secao, const QString& mm);
    TdmMensais& dm_;
};
