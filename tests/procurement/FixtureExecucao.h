/*
 * Gives the execution-document tests a database fixture with the clock fixed, a TdmLog installed
 * as the audit log and the bidding writer rules registered, all undone in reverse by TearDown.
 * Every document call goes through gera, which fills one set of TParametrosGeracao (municipality
 * 4321, entity 101, the temporary folder) and runs the chosen generator on a fresh
 * TGeracaoLicitacao over the shared dm and canal. Tests then read back what the run left through
 * coluna for the database, and arquivos and bytes for the folder. canal keeps rows, log lines and
 * messages across calls until a test clears it.
 */
#pragma once
// The demo municipality's works, execution, fiscal documents and payments as they stand, a recorder as the
// screen, an output folder of its own and a clock after the demo's payments.
#include "bindings/RegrasEscritorLicitacoes.h"
#include "core/Globais.h"
#include "core/Relogio.h"
#include "core/TdmLog.h"
#include "procurement/GeradoresExecucao.h"
#include "procurement/TCanalGravadorLicitacao.h"
#include "procurement/TGeracaoLicitacao.h"
#include "tests/bindings/ImpressaoQt.h"
#include "tests/support/FixtureDM.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The demo's liquidations with fiscal documents as their executions' documents leave them: 9101/1 and
// 9101/2 sent with execution 501, the road's 9104/1 with an execution 504 of its adjustment sent before.
inline std::vector<const char*> ExecucoesEnviadas() {
    // Each statement is kept separate so execucoesEnviadas can run them one at a time; execution
    // 504 is inserted before liquidation 9204 is pointed at it.
    return {"UPDATE AJUSTE_ZELTRA_EXECUCAO SET ENVIOU_TCE = 'S' WHERE ID = 501",
            "INSERT INTO AJUSTE_ZELTRA_EXECUCAO (ID, CODAJUSTE, ENVIOU_TCE, SITUACAO, ACORDOCRONOGRAMA) "
            "VALUES (504, 9004, 'S', '1', 'S')",
            "UPDATE DESLIQ SET AJUSTEEXEC = 504 WHERE PKLIQ = 9204",
            "UPDATE DESLIQ SET ENVIOU_TCE = 'S' WHERE PKLIQ IN (9201, 9202, 9204)"};
}

class FixtureExecucao : public FixtureDM {
protected:
    void SetUp() override {
        QDir(principal.pasta()).mkpath(QStringLiteral("DADOS"));
        DefineRelogio([] { return QDateTime(QDate(2024, 12, 2), QTime(9, 0)); });
        FixtureDM::SetUp();
        // Built from the connection's parameters, so it can only come after the base SetUp has
        // created dm.
        log = std::make_unique<TdmLog>(dm->Conexao.parametros());
        // Installed globally; TearDown removes it before resetting the pointer, so the global is
        // never left pointing at a destroyed log.
        DefineDmLog(log.get());
        RegistraRegrasEscritorLicitacoes();
        // This is the user the send copies record; the bidding test expects "ana" in
        // ZELTRA4_ARQUIVOS.USUARIO.
        vQORN_Usuario = QStringLiteral("ana");
        // A folder that could not be created would make every "no file written" check pass for the
        // wrong reason.
        ASSERT_TRUE(saida.isValid());
    }
    void TearDown() override {
        DefineDmLog(nullptr);
        log.reset();
        FixtureDM::TearDown();
        // An empty function clears the fixed clock after the base teardown has run.
        DefineRelogio({});
    }
    // Returns the first column of each row as text, in the query's order; a query with no rows
    // gives an empty list.
    QStringList coluna(const QString& sql) {
        TConsulta q(dm->Conexao, sql);
        q.abre();
        QStringList l;
        for (; !q.eof(); q.proximo())
            l << q.valor(0).toString();
        return l;
    }
    // A generator is passed as a plain function pointer, so every document shares one way of
    // filling its parameters; only the schema and the company change.
    void gera(void (*gerador)(TGeracaoLicitacao&, const TParametrosGeracao&), const char* esquema,
              const char* empresa = "1") {
        TParametrosGeracao p;
        p.Municipio = QStringLiteral("4321");
        p.CodigoEntidade = 101;
        p.Pasta = saida.path();
        p.Esquema = QLatin1String(esquema);
        p.Empresa = QLatin1String(empresa);
        TGeracaoLicitacao g(*dm, canal);
        gerador(g, p);
    }
    // The default company "1" is the demo's; AnEmptyEntityFindsNoRecords passes "" to select
    // nothing.
    void obras(const char* empresa = "1") {
        gera(&GERA_XML_EXIGENCIAOBRAS, "ZELTRA4_EXIGENCIASOBRAS_2023_A", empresa);
    }
    void execucao(const char* empresa = "1") { gera(&GERA_XML_EXECUCAO, "ZELTRA4_EXECUCAO_2023_A", empresa); }
    void execucoesEnviadas() {
        for (const char* sql : ExecucoesEnviadas())
            executa(QLatin1String(sql));
    }
    void documentoFiscal() { gera(&GERA_XML_DOCUMENTOFISCAL, "ZELTRA4_DOCUMENTOFISCAL_2023_A"); }
    void pagamento() { gera(&GERA_XML_PAGAMENTO, "ZELTRA4_PAGAMENTO_2023_A"); }
    QStringList arquivos() const { return QDir(saida.path()).entryList(QDir::Files); }
    // A missing file gives an empty array, so counting a fragment in it yields 0 and does not
    // fail.
    QByteArray bytes(const QString& arquivo) const {
        QFile f(QDir(saida.path()).filePath(arquivo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Lives for the whole test, so rows and log lines from several generator calls add up unless
    // limpa() is called between them.
    TCanalGravadorLicitacao canal;
    std::unique_ptr<TdmLog> log;
    QTemporaryDir saida;
};
