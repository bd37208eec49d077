#pragma once
// The annual data module on a copy of the demo municipality (exercise 2024), an empty program folder
// (the court's default namespace base) and an output folder; today is 15 January 2025.
#include "annual/TEscolhasAnual.h"
#include "annual/TdmAuxiliar.h"
#include "core/Configuracao.h"
#include "core/Relogio.h"
#include "tests/support/FixtureDM.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class FixtureAnual : public FixtureDM {
protected:
    explicit FixtureAnual(const char* modelo = "DEMO.FDB") : FixtureDM(modelo) {}
    void SetUp() override {
        FixtureDM::SetUp();
        QDir().mkpath(principal.pasta() + QStringLiteral("/DADOS")); // the recent-files list lives there
        DefinePastaPrograma(programa.path());
        DefineRelogio([] { return QDateTime(QDate(2025, 1, 15), QTime(9, 0)); });
        modulo = std::make_unique<TdmAuxiliar>(dm->Conexao);
    }
    void TearDown() override {
        modulo.reset();
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureDM::TearDown();
    }
    TEscolhasAnual escolhas(int tipo = paIsolado, const QString& entidade = QStringLiteral("1")) const {
        TEscolhasAnual e;
        e.tipoPacote = tipo;
        e.entidade = tipo == paIsolado ? entidade : QString();
        e.siafi = QStringLiteral("6543");
        e.pasta = saida.path();
        e.ano = 2024;
        e.schemaBalancos = QStringLiteral("ZELTRA_BALANCOS_2025_A");
        e.schemaPrecatorios = QStringLiteral("ZELTRA_PRECATORIOS_2024_A");
        return e;
    }
    static QByteArray le(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir programa;
    QTemporaryDir saida;
    std::unique_ptr<TdmAuxiliar> modulo;
};
