/*
 * Fixture for current-accounts tests on the demo municipality, exercise 2024. SetUp creates the
 * DADOS folder, fixes the clock and ticks every part of the channel. `rodada` sets the monthly
 * run's fields for one isolated entity and resumes the run. `constroi` does that first, then
 * stages a single record kind into a new document and returns its text. `linhasTabela` reads a
 * staging table's rows back as text for comparison.
 */
#pragma once
// A current-accounts run of the demo municipality (exercise 2024): the run fields as the monthly run
// leaves them for one entity, a throwaway output folder and a fixed day.
#include "bindings/TDocumentoMensal.h"
#include "core/Relogio.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "tests/monthly/FixtureMensal.h"
#include <QDir>
#include <QTemporaryDir>

class FixtureContasCorrentes : public FixtureMensal {
protected:
    void SetUp() override {
        FixtureMensal::SetUp();
        QDir().mkpath(principal.pasta() + "/DADOS");
        // Every date the run takes from the clock is 5 April 2024, so the expected output does not
        // change from one day to the next.
        DefineRelogio([] { return QDateTime(QDate(2024, 4, 5), QTime(10, 0)); });
        for (bool& p : canal.partes)
            p = true;
    }
    void TearDown() override {
        DefineRelogio({});
        FixtureMensal::TearDown();
    }
    // `mes` runs from 1 to 14 and picks `nomes[mes - 1]`; for example, 13 gives "13º Encerramento
    // Parcial", mesIndice 12 and VERIFICA_DETALHAMENTO set.
    void rodada(int mes, const QString& entidade = "1") {
        static const char* const nomes[] = {"Janeiro",
                                            "Fevereiro",
                                            "Março",
                                            "Abril",
                                            "Maio",
                                            "Junho",
                                            "Julho",
                                            "Agosto",
                                            "Setembro",
                                            "Outubro",
                                            "Novembro",
                                            "Dezembro",
                                            "13º Encerramento Parcial",
                                            "14º Encerramento Final"};
        TdmMensais& m = *mensais;
        m.escolhas.mesIndice = mes - 1;
        m.escolhas.mesTexto = QString::fromUtf8(nomes[mes - 1]);
        m.escolhas.tipoTexto = "BALANCETE-ISOLADO";
        m.escolhas.tipoIndice = 0;
        m.ENTIDADE = entidade;
        // The entity's CODZELTRA from TABEMPRESA is reused below as TCE, and `constroi` passes it
        // to the period.
        m.CODZELTRA =
            valor("SELECT CODZELTRA FROM TABEMPRESA WHERE EMPRESA = :E", {{"E", entidade}}).toString();
        m.CAMPO_ENTIDADE_ZELTRA = " CONDIA_TCE.UG ";
        m.GERA_CODIGO_ZELTRA = false;
        m.GERA_ISOLADO = true;
        m.gravatabela = true;
        m.CONJUNTO = false;
        m.VERIFICA_DETALHAMENTO = mes >= 13;
        m.FILTRO_DETALHAMENTO.clear();
        m.ANOSCHEMA = "2024";
        m.CAM = saida.path() + "/";
        m.TCE = m.CODZELTRA;
        m.SIAFI = "4321";
        // Called after every field is set, so the resumed run reads this month and entity.
        m.RetomaRodada();
    }
    // One kind staged and written into a fresh document, as the driver does.
    QString constroi(const TTipoRegistroCC& tipo, int mes, bool verificaSaldo = true,
                     std::optional<QDate> fechamento = {}) {
        // Keeps the entity an earlier `rodada` chose and uses "1" only when none was set, so tests
        // for entity 2 stay on entity 2.
        rodada(mes, mensais->ENTIDADE.isEmpty() ? "1" : mensais->ENTIDADE);
        mensais->verificasaldo = verificaSaldo;
        periodo = TPeriodoContasCorrentes::Monta(mes, 2024, fechamento, mensais->ENTIDADE, mensais->CODZELTRA,
                                                 false);
        using namespace ZELTRA_CONTASCORRENTES_2023_A;
        auto* raiz = AbreDocumentoMensal<TXMLCCDetalheMovimentoMensal_t>(
            doc, TDocumentoMensal::ContasCorrentes, "ZELTRA_CONTASCORRENTES_2024_A");
        TXMLCCListaContasCorrentes_t* lista = raiz->ContasCorrentes()->Add();
        TConstrutorRegistroCC(*mensais, periodo, *lista, erroTag).Executa(tipo);
        return doc->Texto();
    }
    // One row per `CODIGO` of the 2024 month, with columns joined by '|'. TValor uses `texto(2)`
    // and doubles use two decimals (12.5 gives "12.50"); anything else goes through `toString`.
    QStringList linhasTabela(const QString& tabela, const QString& colunas, const QString& mes) {
        TConsulta q(dm->Conexao, "SELECT " + colunas + " FROM " + tabela +
                                     " WHERE MES = :MES AND EXERC = '2024' ORDER BY CODIGO");
        q.setParam("MES", mes);
        QStringList linhas;
        for (q.abre(); !q.eof(); q.proximo()) {
            QStringList v;
            for (const QVariant& c : q.linha())
                v << (c.metaType() == QMetaType::fromType<TValor>() ? c.value<TValor>().texto(2)
                      : c.typeId() == QMetaType::Double             ? QString::number(c.toDouble(), 'f', 2)
                                                                    : c.toString());
            linhas << v.join('|');
        }
        return linhas;
    }

    QTemporaryDir saida;
    std::unique_ptr<TXMLDocument> doc;
    // Holds the period built by the last `constroi`, so a test can inspect it afterwards.
    TPeriodoContasCorrentes periodo;
    // Passed by reference to every builder that `constroi` runs and never reset in this fixture.
    bool erroTag = false;
};
