/*
 * Builds the XML of the initial and the updated multi-year plan (PPA) inside the run's document
 * callback: a descriptor, the laws and the summary first, then programmes and revenues through the
 * shared programas template. Inicial and Atualizado differ in three ways: which law rows they
 * write, whether the TdmInicial loaders run in mode "I" or "A", and whether they pass MES, which
 * the template reads as the updated mode when non-empty. Each section inserts a step row in the
 * run, marks it in progress and then concluded or failed. Data problems go to the run's error list
 * and do not stop the document. The order matters: the TdmInicial datasets must be loaded and
 * Sumario posted before sumario and programas read them.
 */
#include "planning/TGeradorPPA.h"
#include "bindings/ZELTRA_PPA_ATUALIZADO_2014_A.h"
#include "bindings/ZELTRA_PPA_INICIAL_2014_A.h"
#include "core/Funcoes.h"
#include "core/Globais.h"
#include "core/TDM.h"
#include "planning/ConsultasPlanejamento.h"
#include "planning/FormatoPlanejamento.h"
#include "planning/TRodadaPlanejamento.h"
#include <QDate>
#include <exception>

namespace {

// The summary of the initial and the updated PPA: one row of the list and the document's totals.
template <typename Rodada, typename Inicial, typename Conteudo>
void sumario(Rodada& r, Inicial& ini, Conteudo* conteudo) {
    // Reads the totals from ini.Sumario, so callers must run PreparaSumario and the RETORNA_*
    // loaders and post Sumario first. Money values are written with two decimals.
    r.Insere(QStringLiteral("Sumario"));
    r.estado(eeAndamento);
    auto* sum = conteudo->SumarioPPA();
    sum->SetQuantidadeProgramas(ini.Sumario.asInteger("QTDPROGRAMAS"));
    sum->SetPrevisaoTotalReceitas(ini.Sumario.asValor("TOTALRECEITA").texto(2));
    sum->SetDespesaTotalProgramas(ini.Sumario.asValor("TOTALPROGRAMA").texto(2));
    sum->SetDespesaTotalAcoes(ini.Sumario.asValor("TOTALACAO").texto(2));
    r.estado(eeConcluida);
}

} // namespace

namespace PI = ZELTRA_PPA_INICIAL_2014_A;
namespace PA = ZELTRA_PPA_ATUALIZADO_2014_A;
using namespace ConsultasPlanejamento;
using namespace FormatoPlanejamento;

TGeradorPPA::TGeradorPPA(TRodadaPlanejamento& rodada)
    : r_(rodada), dm_(rodada.dm()), ini_(rodada.inicial()) {}

// Programmes, indicators, actions and revenue estimates of both plan documents; the updated one takes
// the programmes in code order and its goals up to the end of the period of MES.
template <class C> void TGeradorPPA::programas(C* conteudo, const QString& MES) {
    // An empty MES selects the initial document. Inicial passes QString() and Atualizado passes
    // its month, so every atualizado branch below depends on this test.
    const bool atualizado = !MES.isEmpty();
    TClientDataSet& progs = ini_.CdsPrograma;
    // The progress range is the programme count, and it is advanced once per programme at the end
    // of the loop.
    r_.progresso(progs.recordCount());
    const int linhaProgramas = r_.Insere(QStringLiteral("ProgramaPPA"));
    r_.estado(eeAndamento);
    bool erro = false, semIndicador = false;
    // Only the updated document walks the programmes ordered by PROGRAMA; the initial one keeps
    // the dataset's current order.
    if (atualizado)
        progs.setIndexFieldNames(QStringLiteral("PROGRAMA"));
    // TABPROGRAMA is indexed by PROGRAMA so locate can find each programme's TIPO; only the
    // initial document uses it.
    TClientDataSet tab(&dm_.Conexao);
    reabre(tab, QStringLiteral("SELECT * FROM TABPROGRAMA"));
    tab.setIndexFieldNames(QStringLiteral("PROGRAMA"));
    TClientDataSet& acoes = ini_.CdsDadosAcao;
    // Fills organ, unit and executing unit only when all three codes are non-blank; otherwise it
    // writes 0 for all three and returns false. For example "12", " ", "3" gives 0, 0, 0 and
    // false, which the caller reports as a missing executing unit.
    auto unidades = [](auto* e, const QString& ug, const QString& uo, const QString& ue) {
        const bool todas = !ug.trimmed().isEmpty() && !uo.trimmed().isEmpty() && !ue.trimmed().isEmpty();
        e->SetOrgao(todas ? ug.toInt() : 0);
        e->SetUO(todas ? uo.toInt() : 0);
        e->SetUE(todas ? ue.toInt() : 0);
        return todas;
    };
    int posicao = 0;
    for (progs.first(); !progs.eof(); progs.next()) {
        r_.testaCancelamento();
        const QString programa = progs.asString("PROGRAMA");
        auto* p = conteudo->ProgramaContinuado()->Add();
        p->SetCodigoPrograma(programa);
        // The updated document skips the type checks. The initial one reports a programme that is
        // absent from TABPROGRAMA, has a blank TIPO or is of type "A". These messages do not set
        // erro, so they do not fail the step.
        if (atualizado) {
        } else if (!tab.locate("PROGRAMA", {programa}))
            r_.adicionaErro("Tipo do Programa n.º " + programa + " não encontrado!!!");
        else if (tab.asString("TIPO").trimmed().isEmpty())
            r_.adicionaErro("Tipo do Programa n.º " + programa + " inválido!!!");
        else if (tab.asString("TIPO") == QLatin1String("A"))
            r_.adicionaErro("O Programa n.º " + programa +
                            " não é válido para o PPA, pois é do tipo Anual!!!");
        if (!unidades(p->EntidadeOrcamentaria(), progs.asString("UG"), progs.asString("UO"),
                      progs.asString("UE"))) {
            erro = true;
            r_.adicionaErro("MODULO PPA:UNIDADE EXECUTORA NÃO INFORMADA PARA O PROGRAMA:" + programa + "-" +
                            progs.asString("NOMEPROGRAMA"));
        }
        p->SetCustoTotalPrograma(progs.asValor("TOTALPROG").texto(2));

        // Goals are loaded into CdsMetasPPA per programme by CODPROG, not by the PROGRAMA code
        // written above. The updated call adds mode "A", the month, the run's year and a true
        // flag.
        if (atualizado)
            ini_.RETORNA_META_PPA(QStringLiteral("PPA"), progs.asString("CODPROG"), {}, QStringLiteral("A"),
                                  MES, r_.Ano, {}, {}, true);
        else
            ini_.RETORNA_META_PPA(QStringLiteral("PPA"), progs.asString("CODPROG"), {}, QStringLiteral("I"),
                                  {}, {}, {}, {}, false);
        TClientDataSet& metas = ini_.CdsMetasPPA;
        // With no goals, a placeholder indicator with a blank code and zero quantities is still
        // written, and semIndicador records the gap. The initial document leaves the recent index
        // empty, while the updated one writes "0".
        if (metas.isEmpty()) {
            if (atualizado)
                r_.adicionaErro("ERRO: Não foi encontrado nenhum indicador para o Programa n.º " + programa +
                                "! Entre no módulo PPA/LDO no menu PPA > 03 - Programas e informe!");
            else
                r_.adicionaErro("MÓDULO PPA: NÃO EXISTE INDICADOR CADASTRADO PARA O PROGRAMA " + programa);
            erro = true;
            semIndicador = true;
            auto* ind = p->IndicadorPlurianual()->Add();
            ind->SetCodigoIndicador({});
            ind->SetIndiceRecente(atualizado ? QStringLiteral("0") : QString());
            ind->SetIndiceFuturo("0");
            ind->SetQuantidadeAno1("0");
            ind->SetQuantidadeAno2("0");
            ind->SetQuantidadeAno3("0");
            ind->SetQuantidadeAno4("0");
        } else {
            // Writes one indicator per goal row, with each index and yearly quantity formatted by
            // indice.
            for (metas.first(); !metas.eof(); metas.next()) {
                auto* ind = p->IndicadorPlurianual()->Add();
                ind->SetCodigoIndicador(metas.asString("codtce"));
                ind->SetIndiceRecente(indice(metas.fieldByName("INDICER")));
                ind->SetIndiceFuturo(indice(metas.fieldByName("INDICEF")));
                ind->SetQuantidadeAno1(indice(metas.fieldByName("ANO1")));
                ind->SetQuantidadeAno2(indice(metas.fieldByName("ANO2")));
                ind->SetQuantidadeAno3(indice(metas.fieldByName("ANO3")));
                ind->SetQuantidadeAno4(indice(metas.fieldByName("ANO4")));
            }
        }

        // Restricts CdsDadosAcao to the current programme's actions. The filter is cleared after
        // the programme loop so later readers see every action again.
        acoes.setFiltro([programa](const TClientDataSet& c) { return c.asString("PROGRAMA") == programa; });
        for (acoes.first(); !acoes.eof(); acoes.next()) {
            auto* a = p->AcaoDoProgramaPPA()->Add();
            if (!unidades(a->EntidadeOrcamentaria(), acoes.asString("ORGAO"), acoes.asString("UO"),
                          acoes.asString("UE"))) {
                erro = true;
                r_.adicionaErro("MODULO PPA:UNIDADE EXECUTORA NÃO INFORMADA PARA O PROGRAMA:" + programa +
                                " AÇÃO:" + acoes.asString("PROJATIV"));
            }
            // The action code goes through TdmInicial::VALIDA_ACAO with a label that names the
            // programme.
            a->SetCodigoAcao(
                TdmInicial::VALIDA_ACAO("PPA - Programa:" + programa, acoes.asString("PROJATIV")));
            // The four yearly blocks take META1..META4 and VALOR1..VALOR4 in order, so k = 0 pairs
            // MFCFAno1 with META1 and VALOR1.
            decltype(a->MFCFAno1()) anos[] = {a->MFCFAno1(), a->MFCFAno2(), a->MFCFAno3(), a->MFCFAno4()};
            for (int k = 0; k < 4; ++k) {
                anos[k]->SetQuantidadeMetaFisica(
                    quantidade(acoes.asValor(QStringLiteral("META%1").arg(k + 1))));
                anos[k]->SetValorCustoFinanceiro(
                    acoes.asValor(QStringLiteral("VALOR%1").arg(k + 1)).texto(2));
            }
        }
        r_.canal().definePosicaoBarra(TBarra::Progresso, ++posicao);
    }
    acoes.setFiltro({});
    // The updated document fails this step only when some programme had no indicator. The initial
    // one fails it whenever erro is set, which also covers missing units.
    r_.marcaEtapa(linhaProgramas, (atualizado ? semIndicador : erro) ? eeFalhou : eeConcluida);
    // The updated run leaves CdsPrograma indexed by TIPOPROGRAMA in descending order once the
    // programme pass is done.
    if (atualizado) {
        progs.setIndexFieldNames(QStringLiteral("TIPOPROGRAMA"));
        progs.setIndiceDescendente(QStringLiteral("TIPOPROGRAMA"));
    }

    TClientDataSet& receitas = ini_.CdsReceita;
    // Revenue estimates get their own step row, and the progress range is reset to the revenue
    // count.
    r_.progresso(receitas.recordCount());
    r_.Insere(QStringLiteral("EstimativaReceitaPPA"));
    r_.estado(eeAndamento);
    posicao = 0;
    for (receitas.first(); !receitas.eof(); receitas.next()) {
        r_.testaCancelamento();
        auto* r = conteudo->EstimativaReceitasPPA()->Add();
        r->Receita()->SetTipo(receitas.asString("TIPO"));
        r->Receita()->SetCodigo(receitas.asString("CODIGO"));
        r->SetReceitaDeducao(receitas.asString("RECEITADEDUCAO"));
        const QString valores[] = {receitas.asValor("ANO1").texto(2), receitas.asValor("ANO2").texto(2),
                                   receitas.asValor("ANO3").texto(2), receitas.asValor("ANO4").texto(2)};
        // Every '-' is removed from the formatted text, so a negative estimate is written without
        // its sign.
        r->SetValorAno1(QString(valores[0]).remove('-'));
        r->SetValorAno2(QString(valores[1]).remove('-'));
        r->SetValorAno3(QString(valores[2]).remove('-'));
        r->SetValorAno4(QString(valores[3]).remove('-'));
        r_.canal().definePosicaoBarra(TBarra::Progresso, ++posicao);
    }
    r_.estado(eeConcluida);
}

bool TGeradorPPA::Inicial() {
    // For example, Ano "2014" gives ZELTRA_PPA_INICIAL_2014_A.XML.
    const QString nome = "ZELTRA_PPA_INICIAL_" + r_.Ano + "_A.XML";
    return r_.documento([&](std::unique_ptr<TXMLDocument>& doc) {
        auto* raiz = r_.abre<PI::TXMLPPAInicial_t>(doc, nome, QStringLiteral("PPAInicial"), XSD_PPA_INICIAL,
                                                   QStringLiteral("PLAN-PPA-INICIAL"));
        // QrCliente is closed and reopened so the exercise year comes from a fresh read of MEXER.
        dm_.QrCliente.close();
        dm_.QrCliente.open();
        raiz->Descritor()->SetAnoExercicio(dm_.QrCliente.asInteger("MEXER"));
        TClientDataSet q(&dm_.Conexao);
        // Reads the plan's registration row (module 'PPA', entry 'NV'). When it is absent, the
        // start year is blank and numeroLei receives an empty number and a null date.
        reabre(q, QStringLiteral("SELECT * FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'"));
        raiz->Descritor()->SetAnoInicioPPA(q.isEmpty() ? QString() : q.asString("ANOINI"));
        r_.estado(eeConcluida);

        r_.Insere(QStringLiteral("Legislacao"));
        r_.estado(eeConcluida);
        auto* conteudo = raiz->PPAConteudo();
        // The initial document writes a single law entry, of type "03".
        auto* lei = conteudo->Legislacao()->Add();
        lei->SetTipo("03");
        const QString numero = q.isEmpty() ? QString() : q.asString("LEI").trimmed();
        bool falta = false;
        lei->SetNumero(r_.numeroLei(
            numero, q.isEmpty() ? QVariant() : q.fieldByName("DTLEI"),
            QStringLiteral(
                "ERRO: O Numero da Lei de PPA não foi informada! Entre no módulo PPA/LDO no menu PPA > "
                "02 - Lei do PPA e informe!"),
            "ERRO: A Data da Lei de PPA " + numero +
                " não foi informada! Entre no módulo PPA/LDO no menu PPA > 02 - Lei do PPA e informe!",
            falta));
        // numeroLei sets falta when the number or date is missing, and the current step is then
        // marked failed.
        if (falta)
            r_.estado(eeFalhou);
        q.close();

        ini_.PreparaSumario();
        ini_.RETORNA_PROGRAMA(QStringLiteral("PPA"), QStringLiteral("I"), {}, {}, {});
        ini_.RETORNA_DADOSACAO(QStringLiteral("PPA"), {}, QStringLiteral("I"), {}, {}, {}, {}, false);
        ini_.RETORNA_RECEITA();
        // Pending edits in Sumario are posted so sumario reads the stored values.
        if (ini_.Sumario.state() != TEstadoDataSet::Navegando)
            ini_.Sumario.post();
        sumario(r_, ini_, conteudo);

        programas(conteudo, QString());
    });
}

bool TGeradorPPA::Atualizado(const QString& MES) {
    const int mes = MES.toInt();
    // Only the months that close a quadrimester map to a number: 4 to 1, 8 to 2, 12 to 3, and any
    // other month to 0.
    const int quadrimestre = mes == 4 ? 1 : mes == 8 ? 2 : mes == 12 ? 3 : 0;
    // For example, Ano "2014" with MES "8" gives ZELTRA_PPA_ATUALIZADO_2014_02QUAD_A.XML, and MES
    // "5" gives ZELTRA_PPA_ATUALIZADO_2014_00QUAD_A.XML.
    const QString nome = "ZELTRA_PPA_ATUALIZADO_" + r_.Ano + "_" +
                         QStringLiteral("%1").arg(quadrimestre, 2, 10, QLatin1Char('0')) + "QUAD_A.XML";
    return r_.documento([&](std::unique_ptr<TXMLDocument>& doc) {
        const int ano = r_.Ano.toInt();
        auto* raiz =
            r_.abre<PA::TXMLPPAAtualizado_t>(doc, nome, QStringLiteral("PPAAtualizado"), XSD_PPA_ATUALIZADO,
                                             QStringLiteral("PLAN-PPA-ATUALIZADO"));
        TClientDataSet plano(&dm_.Conexao);
        reabre(plano, QStringLiteral("SELECT * FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'"));
        raiz->Descritor()->SetAnoInicioPPA(plano.isEmpty() ? QString() : plano.asString("ANOINI"));
        // The exercise month is written only for those three months.
        if (quadrimestre > 0)
            raiz->Descritor()->SetMesExercicio(MES);
        r_.estado(eeConcluida);

        TClientDataSet q(&dm_.Conexao);
        // Selects every alteration law that starts no later than FIM, plus every 'PPA' module row.
        // FIM is built from the run's year, the month and UltimoDiaMes. Each selected row becomes
        // its own law entry.
        reabre(q,
               QStringLiteral("SELECT * FROM PPA_CADASTRO WHERE MODULO = 'ALT' AND DTINIALT <= :FIM union "
                              "select * from ppa_cadastro where modulo = 'PPA' "),
               {{"FIM", QDate(ano, mes, UltimoDiaMes(mes, ano))}});
        r_.progresso(q.recordCount());
        r_.Insere(QStringLiteral("Legislacao"));
        r_.estado(eeConcluida);
        auto* conteudo = raiz->PPAConteudoAtualizado();
        for (q.first(); !q.eof(); q.next()) {
            r_.testaCancelamento();
            auto* l = conteudo->Legislacao()->Add();
            l->SetTipo("03");
            const QString lei = q.asString("LEI").trimmed();
            const QString codigo = " (Cod.Lei:  " + q.asString("CODLEI") + ")";
            bool falta = false;
            // The missing-date message names the PPA menu or the alterations menu according to
            // MODULO. The alteration messages also carry the row's CODLEI.
            l->SetNumero(r_.numeroLei(
                lei, q.fieldByName("DTLEI"),
                "ERRO: O Numero da Lei de Alteração não foi informada! Entre no módulo PPA/LDO no menu "
                "Alteração > 02 - Alterações e informe !" +
                    codigo,
                q.asString("MODULO") == QLatin1String("PPA")
                    ? "ERRO: A Data da Lei de PPA " + lei +
                          " não foi informada! Entre no módulo PPA/LDO no menu PPA > 02 - Lei do PPA e "
                          "informe!"
                    : "ERRO: A Data da Lei de Alteração " + lei +
                          " não foi informada! Entre no módulo PPA/LDO no menu Alteração > 02 - Alterações e "
                          "informe !" +
                          codigo,
                falta));
            // A missing piece in any one law marks the step failed, but the loop goes on to the
            // remaining laws.
            if (falta)
                r_.estado(eeFalhou);
            r_.avanca();
        }
        q.close();

        ini_.PreparaSumario();
        ini_.RETORNA_PROGRAMA(QStringLiteral("PPA"), QStringLiteral("A"), MES, r_.Ano, {});
        ini_.RETORNA_DADOSACAO(QStringLiteral("PPA"), {}, QStringLiteral("A"), MES, r_.Ano, {}, {}, false);
        ini_.RETORNA_RECEITA();
        if (ini_.Sumario.state() != TEstadoDataSet::Navegando)
            ini_.Sumario.post();
        r_.progresso(4);
        sumario(r_, ini_, conteudo);

        // MES is non-empty here, so programas takes the updated branches.
        programas(conteudo, MES);
    });
}
