#pragma once
// Helpers of the run-channel contract for the screens: a screen over its own copy of the demo database,
// and the state a screen shows for a row of its list.
#include "core/TDM.h"
#include "tests/support/BancoTeste.h"
#include "tests/support/ParametrosTeste.h"
#include <QTreeWidget>
#include <memory>

struct BancoDeContrato {
    BancoTeste principal{"DEMO.FDB"};
    BancoTeste pcasp{"TCE_PCASP.FDB"};
    std::unique_ptr<TDM> dm = std::make_unique<TDM>(ParametrosTeste(principal, pcasp));
};

// The database is built before the screen and goes after it.
template <class Tela> class TelaSobreBanco : private BancoDeContrato, public Tela {
public:
    TelaSobreBanco() : Tela(*dm) {}
};

// The state kept in a row of the screen's "lstArqs" list; -1 when there is no such row.
inline int EstadoNaLista(const QWidget& tela, int linha) {
    const auto* lista = tela.findChild<QTreeWidget*>(QStringLiteral("lstArqs"));
    const QTreeWidgetItem* item = lista && linha >= 0 ? lista->topLevelItem(linha) : nullptr;
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}
