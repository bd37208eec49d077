/*
 * Sets up the bidding tests on the demo database: SetUp fixes the clock, installs the audit log
 * and writer rules, then empties the bidding tables, LOG_DB and ZELTRA4_ARQUIVOS, so only the
 * processes a test adds are ever selected. It then adds one product and gives allocation record 1
 * fixed classification values; the items processo creates point at both. processo builds a
 * complete adhesion process together with its CADLICITACAO row at 'X', one item, one session and
 * one status row, which is what a generator needs to select and write it. TearDown undoes the log
 * and clock in reverse order.
 */
#pragma once
// The procurement frame on a copy of the demo database with its own processes only, an audit log, a
// recorder as the screen and an output folder of its own.
#include "bindings/RegrasEscritorLicitacoes.h"
#include "core/Globais.h"
#include "core/Relogio.h"
#include "core/TdmLog.h"
#include "procurement/TCanalGravadorLicitacao.h"
#include "procurement/TGeracaoLicitacao.h"
#include "tests/bindings/ImpressaoQt.h"
#include "tests/support/FixtureDM.h"
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class FixtureLicitacao : public FixtureDM {
protected:
    void SetUp() override {
        QDir(principal.pasta()).mkpath(QStringLiteral("DADOS"));
        DefineRelogio([] { return QDateTime(QDate(2024, 5, 20), QTime(10, 0)); });
        FixtureDM::SetUp();
        log = std::make_unique<TdmLog>(dm->Conexao.parametros());
        DefineDmLog(log.get());
        RegistraRegrasEscritorLicitacoes();
        vQORN_Usuario = QStringLiteral("ana");
        // LOG_DB and ZELTRA4_ARQUIVOS are emptied as well, so the tests' counts of zero and the
        // order of audit rows start from nothing.
        for (const char* t : {"INFOBRAS_TP_LIC", "INFOBRAS_LATLNG_LIC", "CADPRO_STATUS", "CADLIC_SESSAO",
                              "CADPROLIC_DETALHE", "VCADORC", "CADORC", "CADPROLIC", "CADLOTELIC",
                              "CADLICITACAO", "CADLIC", "CADEST", "LOG_DB", "ZELTRA4_ARQUIVOS"})
            executa(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Product '001', the one the item inserted by processo refers to.
        executa(QString::fromUtf8(
            "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('001', 'Papel sulfite A4', 'PCT')"));
        // Allocation record 1, named by every item processo inserts, gets fixed classification
        // values so all processes share them.
        executa("UPDATE DESDIS SET CATEGORIA = '3', GRUPO = '3', MODALIDADE = '90' WHERE FICHA = 1");
        ASSERT_TRUE(saida.isValid());
    }
    void TearDown() override {
        DefineDmLog(nullptr);
        log.reset();
        FixtureDM::TearDown();
        DefineRelogio({});
    }
    // Same reader as in the execution fixture: first column as text, rows in query order, empty
    // when none.
    QStringList coluna(const QString& sql) {
        TConsulta q(dm->Conexao, sql);
        q.abre();
        QStringList l;
        for (; !q.eof(); q.proximo())
            l << q.valor(0).toString();
        return l;
    }
    // An adhesion process of `empresa` selected for sending, with every field of its element filled.
    void processo(int numlic, int empresa, const QString& proclic,
                  const QString& codtce = QStringLiteral("1234")) {
        // CODTCE comes from codtce; passing an empty QString leaves the court's code empty, which
        // the failing-check tests rely on to make one process invalid.
        executa(
            QStringLiteral(
                "INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, ANO, COMP, CARONA, DISCR, DISCR7, DISCR10, "
                "CODTCE, "
                "PROCESSO, PROCESSO_ANO, CONTROLE_ATA_RP, DTHOM, NOME_ORGAO_CARONA_RP, NUMPRO, "
                "DTAUTORIZA_CARONA_RP, JUSTIFCONTRATACAOTCE, PARECER, AUDIENCIAPUBLIC_TCE, TIPOOBJETOTCE, "
                "OBJETOLICTCE, "
                "LRF_ESPECIE_TCE, AUTORIZACAO_TCE, DECLARA_DOC_TCE, ENVIOTCE) "
                "VALUES (:N, :P, :E, 2024, '3', 'S', 'Aquisição de papel', 'MENOR PREÇO', '01/03/2025', :C, "
                "'123', '2024', '7', '2024-03-01', 'Consórcio Intermunicipal', '5/2024', '2024-03-10', "
                "'Economia de escala', 'S', 'N', 'Compras e Serviços', '1', 'Não se enquadra nas "
                "anteriores', "
                "'Não se aplica', 'S', 'X')"),
            {{"N", numlic}, {"P", proclic}, {"E", empresa}, {"C", codtce}});
        // The 'X' row here is what the generator selects for the given company; LOTEENVIO_TCE
        // stays NULL, which situacoes shows as '-'.
        executa(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, EMPRESA, ENVIOU_TCE) VALUES (:N, :E, 'X')"),
                {{"N", numlic}, {"E", empresa}});
        // One item of goods, bid as item 1 of the only session, paid by allocation record 1.
        executa(QString::fromUtf8(
                    "INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, QUAN1, TIPOEXECUCAO, ELEMENTO, DESDOBRO, "
                    "FICHA) VALUES (:N, 1, '001', 10, 'Execução direta', '30', '16', 1)"),
                {{"N", numlic}});
        // The session and status row link bid item 1 to session 1, matching the item inserted just
        // above.
        executa("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (:N, 1)", {{"N", numlic}});
        executa("INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ITEM) VALUES (:N, 1, 1, 1)",
                {{"N", numlic}});
    }

    // Shared across calls in one test; the recorder takes the place of the screen.
    TCanalGravadorLicitacao canal;
    std::unique_ptr<TdmLog> log;
    QTemporaryDir saida;
};
