#pragma once
// What the program wires at start-up, in one object a test can build: the main data module and the
// audit log, usage analytics, the report screens, the monthly run's phases and screens, and the main
// window. Everything it installs is removed again when it goes.
#include "core/ui/TFrmPrincipalZeltra.h"
#include <functional>
#include <memory>

class TAnalytics;
class TDM;
class TInterfaceRelatoriosTela;
class TdmLog;
struct TConfigQorn;

class TProgramaZeltra {
public:
    // Opens the databases of the configuration (TErroBanco when they cannot be opened).
    explicit TProgramaZeltra(const TConfigQorn& cfg);
    ~TProgramaZeltra();
    TProgramaZeltra(const TProgramaZeltra&) = delete;
    TProgramaZeltra& operator=(const TProgramaZeltra&) = delete;

    TDM& dm() { return *dm_; }
    // Empty when the database's version passes; otherwise the message, and the connection is closed.
    QString verificaVersao();
    // Registers the phases, the screens, analytics and the report screens, and builds the main window
    // (not shown). aoExibir: the main window's first-show step.
    TFrmPrincipalZeltra& montaJanela(std::function<bool()> aoExibir);
    TFrmPrincipalZeltra* principal() { return principal_.get(); }

private:
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<TdmLog> log_;
    std::unique_ptr<TAnalytics> analytics_;
    std::unique_ptr<TInterfaceRelatoriosTela> relatorios_;
    std::unique_ptr<TFrmPrincipalZeltra> principal_;
    bool compras_ = false;
    QString pastaReferencia_;
};
