/*
 * Opens the monthly screen over the demo database for screen tests and reads its widgets back by
 * object name. SetUp clears the global phase registry and installs do-nothing handlers for
 * cadastros, contasCorrentes, conciliacao and previdencia. abre writes the exercise year before it
 * builds and shows the screen, and every other helper needs abre to have run first. TearDown
 * destroys the screen before it resets the registry and before the base fixture tears down the
 * data module the screen was built on.
 */
#pragma once
// The monthly screen on a copy of the demo municipality, shown offscreen, with a scripted messenger and
// every document's generator registered (stand-ins that only record that they ran).
#include "monthly/IFasesMensais.h"
#include "monthly/ui/Tfrmmensais.h"
#include "tests/support/FixtureDM.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

class FixtureTelaMensal : public FixtureDM {
public:
    void SetUp() override {
        FixtureDM::SetUp();
        // The registry is emptied first so entries left by an earlier test cannot leak into this
        // one.
        FasesMensais() = TFasesMensais{};
        FasesMensais().cadastros = [](TdmMensais&, const QString&) {};
        FasesMensais().contasCorrentes = [](TdmMensais&) {};
        FasesMensais().conciliacao = [](TdmMensais&, const QString&) {};
        FasesMensais().previdencia = [](TdmMensais&, TGeradorPrevidencia, const QString&, const QString&) {};
    }
    void TearDown() override {
        // The screen holds a reference to *dm, so it must go before FixtureDM::TearDown releases
        // the data module.
        tela.reset();
        FasesMensais() = TFasesMensais{};
        FixtureDM::TearDown();
    }
    // The screen of an exercise year (CADCLI.MEXER).
    void abre(int exercicio = 2023) {
        // The year is written before the screen is built, so the screen opens on it.
        executa("UPDATE CADCLI SET MEXER = :ANO", {{"ANO", exercicio}});
        tela = std::make_unique<Tfrmmensais>(*dm);
        tela->show();
    }
    template <class T> T* w(const char* nome) const {
        T* r = tela->findChild<T*>(QString::fromLatin1(nome));
        // A missing widget records a failure naming it, but the null result is still returned.
        EXPECT_NE(r, nullptr) << nome;
        return r;
    }
    QListWidgetItem* item(int i) const { return w<QListWidget>("RzCheckList1")->item(i); }
    // Takes the month as 1 to 12: mes(3) selects index 2.
    void mes(int m) { w<QComboBox>("RzMes")->setCurrentIndex(m - 1); }
    void tipo(int t) { w<QComboBox>("COMBOTIPO")->setCurrentIndex(t); }
    // As the user ticks or unticks a document.
    void marca(int i, bool sim = true) { item(i)->setCheckState(sim ? Qt::Checked : Qt::Unchecked); }
    bool marcado(int i) const { return item(i)->checkState() == Qt::Checked; }
    bool habilitado(int i) const { return item(i)->flags().testFlag(Qt::ItemIsEnabled); }
    // Gives one character per item for items 0 to 4, so the list must hold at least five items.
    // For example, "11010" means items 0, 1 and 3 are enabled.
    QString habilitados() const {
        QString r;
        for (int i = 0; i < 5; ++i)
            r += habilitado(i) ? '1' : '0';
        return r;
    }
    QString marcados() const {
        QString r;
        for (int i = 0; i < 5; ++i)
            r += marcado(i) ? '1' : '0';
        return r;
    }
    bool visivel(const char* nome) const { return !w<QWidget>(nome)->isHidden(); }

    std::unique_ptr<Tfrmmensais> tela;
};
