#pragma once
// One monthly generation (GerarXML): the prerequisite checks, the document phases in their order, and
// at the end, when nothing went wrong, the DESCRITOR rows of the generated kinds and the journal lock.
#include "monthly/IFasesMensais.h"
#include "monthly/TPeriodoRodada.h"
#include <QDate>
#include <QString>
#include <QVariantMap>

class TdmMensais;
class TRestauracaoRodada;

// The period values every statement of the run uses: the period M (0 when none was chosen), its two
// digits MM, the exercise Y, the period end D (31 December for 13 and 14), the run's entity E and its
// court code C, with the entity scope the run's statements choose between them by.
struct TValoresRodada : TPeriodoRodada {
    int M() const { return mes; }
    QString MM() const { return mm(); }
    QString Y() const { return exercicio(); }
    QString E() const { return entidade.entidade(); }
    QString C() const { return entidade.codigo(); }
    QString D() const { return fim.toString(QStringLiteral("dd.MM.yyyy")); }
};

class TRodadaMensal {
public:
    TRodadaMensal(TdmMensais& dm, const TFasesMensais& fases);
    void GerarXML();

    // Whether a ticked kind runs: ticked on the screen and its generator registered.
    bool marcado(TDocumentoRodada tipo) const;
    // The opening's journal version: the message when it is too old, else empty.
    static QString MensagemVersaoAbertura(const QString& vrsExe);
    // Weight of the ticked kinds in the overall bar (registers 9, trial balance 2, current accounts 37,
    // reconciliation 1, pension 1).
    int pesoProgresso() const;
    static QDate FimPeriodo(int mes, int ano);

private:
    bool verificaPreRequisitos();
    bool caixaMarcada(TDocumentoRodada tipo) const;
    bool verificaPeriodo();
    bool verificaVersoes();
    bool verificaCodigosZeltra();
    bool verificaPasta();
    bool verificaLancamentos();
    bool verificaArmazenados();
    bool verificaEscolhas();
    bool confirmaArquivosOutraEntidade();
    bool temReenvio();
    void apagaEncerramentosAntigos();
    void geraDocumentos();
    void cadastros();
    void finaliza(TRestauracaoRodada& restauracao);
    // Puts back what the run replaced and shows it, row by row and line by line; false when something
    // stayed changed.
    bool restaura(TRestauracaoRodada& restauracao);
    // A run with findings keeps what it saved; false when the changes of a file it did not save stayed.
    bool conserva(TRestauracaoRodada& restauracao);
    // The run is over on the screen: the clock stops and the generate button is back.
    void encerraTela();
    void apagaDescritor(TDocumentoRodada tipo);
    bool gravaDescritor();
    bool consultaRetorna(const QString& sql, const QVariantMap& parametros);

    TdmMensais& dm_;
    const TFasesMensais& fases_;
    TValoresRodada v_;
};
