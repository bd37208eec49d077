#pragma once
// The generators and screens that the monthly run calls but that live elsewhere (registers, current
// accounts, reconciliation, pension, entity import, stored months, main window). Each fills its entry
// once it exists; the run never calls an empty entry and the screen does not offer its document.
#include <QString>
#include <QStringList>
#include <functional>

class TdmMensais;

// The six pension-regime documents, in the order the run writes them.
enum class TGeradorPrevidencia {
    FundoInvestCad,
    FundoInvestMov,
    RecFundoInvest,
    Rentabilidade,
    CadParcRPPS,
    MovParcRPPS
};

// The pension entry screens that the monthly screen's "Previdência" menu opens.
enum class TTelaPrevidencia { FundoInvestimento, DRPA, DREI, CadParc, MovParc };

// Document kinds of one run, with the DESCRITOR kind each records.
enum class TDocumentoRodada { Cadastros, ContaContabil, ContaCorrente, Conciliacao, Previdencia };

struct TFasesMensais {
    // Registers document: "N" the normal file, "S" the re-send.
    std::function<void(TdmMensais&, const QString& reenvio)> cadastros;
    // Current-accounts document of the run's period, entity and package.
    std::function<void(TdmMensais&)> contasCorrentes;
    // The files of the period that document removes or writes, in the output folder.
    std::function<QStringList(TdmMensais&)> arquivosContasCorrentes;
    // Bank reconciliation of the run's entity up to DTFIM ("dd.mm.yyyy").
    std::function<void(TdmMensais&, const QString& DTFIM)> conciliacao;
    // One pension document; Mes has two digits, Exerc is the exercise year.
    std::function<void(TdmMensais&, TGeradorPrevidencia, const QString& Mes, const QString& Exerc)>
        previdencia;
    // Entity import screen in previous-exercise mode, modal.
    std::function<void(TdmMensais&)> carregaXMLAnterior;
    // Stored-months screen, modal; the run goes on whatever was marked.
    std::function<void(TdmMensais&, const QString& AMES, const QString& ACODZELTRA, bool ACONJUNTO)>
        armazenado;
};

// The application's registry, filled at start-up by the parts that provide each entry.
TFasesMensais& FasesMensais();

// Whether the monthly screen may offer a document kind: the trial balance always, the others only
// once their generator is registered.
bool DocumentoDisponivel(TDocumentoRodada tipo, const TFasesMensais& fases = FasesMensais());

// The monthly screen's caption of a kind: "CADASTROS-CONTABEIS", "CONTA-CONTABIL", ...
QString NomeDocumento(TDocumentoRodada tipo);

// DESCRITOR.TIPO of a kind: "CADASTRO", "CONTABIL", "CORRENTE", "CONCILIA", "FUNDOINV".
QString TipoDescritor(TDocumentoRodada tipo);
