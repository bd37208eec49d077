#pragma once
// The monthly data module on the demo municipality ready for a run of entity 1: a program folder with
// ZELTRA.INI (output folder and SIAFI code), a fixed clock and the screen's choices for the trial balance.
#include "core/Configuracao.h"
#include "core/Relogio.h"
#include "core/TConsulta.h"
#include "monthly/IFasesMensais.h"
#include "tests/monthly/FixtureMensal.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class FixtureRodada : public FixtureMensal {
protected:
    void SetUp() override {
        FixtureMensal::SetUp();
        ASSERT_TRUE(programa.isValid());
        ASSERT_TRUE(saida.isValid());
        DefinePastaPrograma(programa.path());
        QDir().mkpath(principal.pasta() + "/DADOS"); // the recent-files list
        QFile ini(programa.path() + "/ZELTRA.INI");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // characters 30 to 33 of SIAFI_CODIGO are the municipality code
        ini.write(("[98765432/0001-98]\r\nDIR2024=" + pastaSaida().toUtf8() +
                   "\r\nSIAFI_CODIGO=12345678901234567890123456789" + "4321" + "\r\n"));
        ini.close();
        DefineRelogio([] { return QDateTime(QDate(2025, 2, 3), QTime(10, 0)); });
        FasesMensais() = TFasesMensais{};
        escolhe(1, "JANEIRO");
    }
    void TearDown() override {
        FasesMensais() = TFasesMensais{};
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureMensal::TearDown();
    }
    // The folder as the configuration screen stores it: with its separator at the end.
    QString pastaSaida() const { return saida.path() + "/"; }
    void escolhe(int mes, const QString& nome, int tipo = 0) {
        mensais->ENTIDADE = "1";
        mensais->CNPJ_CLI = "98765432/0001-98";
        mensais->escolhas.mesIndice = mes - 1;
        mensais->escolhas.mesTexto = nome;
        mensais->escolhas.tipoIndice = tipo;
        mensais->escolhas.tipoTexto = tipo == 1 ? "BALANCETE-CONJUNTO" : "BALANCETE-ISOLADO";
        mensais->CONJUNTO = tipo == 1;
        mensais->ANOSCHEMA = "2024";
        mensais->escolhas.contaContabil = true;
        mensais->RetomaRodada();
    }
    // The run's own fields, as the run sets them before the trial-balance phase.
    void camposDaRodada() {
        mensais->CAM = pastaSaida();
        mensais->TCE = "101";
        mensais->SIAFI = "4321";
        mensais->CODZELTRA = "101";
    }
    QString arquivo(int mes, const QString& nome, const QString& tipo = "BALANCETE-ISOLADO") const {
        return pastaSaida() + tipo + "_2024_" + QString("%1").arg(mes, 2, 10, QLatin1Char('0')) + "_" + nome +
               "_CONTA-CONTABIL_A.XML";
    }
    QByteArray le(const QString& caminho) const {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The entity's journal lock as "dd.MM.yyyy", empty when none is stored.
    QString trava(int empresa) {
        return valor("SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = :E", {{"E", empresa}})
            .toDate()
            .toString("dd.MM.yyyy");
    }
    int conta(const QString& sql, const QVariantMap& p = {}) { return valor(sql, p).toInt(); }
    // The rows of a statement, each its values joined by "/" (trimmed, "-" for null).
    QStringList linhas(const QString& sql) {
        QStringList r;
        TConsulta q(dm->Conexao, sql);
        for (q.abre(); !q.eof(); q.proximo()) {
            QStringList linha;
            for (const QVariant& v : q.linha())
                linha << (v.isNull() ? QStringLiteral("-") : v.toString().trimmed());
            r << linha.join('/');
        }
        return r;
    }

    QTemporaryDir programa;
    QTemporaryDir saida;
};
