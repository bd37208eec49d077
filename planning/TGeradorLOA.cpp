/*
 * Builds the initial and updated budget-law XML documents inside the planning run's document
 * frame. Inicial takes programmes from the data module's prepared lists and classifies each as
 * continued or not through TABPROGRAMA. It then adds indicators and actions, and reports budget
 * programmes and files that have no match in the LDO. Atualizada works up to the last day of the
 * period's month. With no decrees it writes only a negative declaration. Otherwise it writes
 * legislation, summary totals, both programme groups through one shared lambda, and the annex 18
 * board. Many TdmInicial calls answer in shared datasets (QrGeral, CdsMetasPPA, CdsAux, CdsAux2),
 * so their rows must be read before the next call replaces them.
 */
#include "planning/TGeradorLOA.h"
#include "bindings/ZELTRA_LOA_ATUALIZADA_2011_A.h"
#include "bindings/ZELTRA_LOA_INICIAL_2011_A.h"
#include "core/Funcoes.h"
#include "core/Globais.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "planning/ConsultasPlanejamento.h"
#include "planning/FormatoPlanejamento.h"
#include "planning/TRodadaPlanejamento.h"
#include <QDate>
#include <exception>

namespace OI = ZELTRA_LOA_INICIAL_2011_A;
namespace OA = ZELTRA_LOA_ATUALIZADA_2011_A;
using namespace ConsultasPlanejamento;
using namespace FormatoPlanejamento;

TGeradorLOA::TGeradorLOA(TRodadaPlanejamento& rodada)
    : r_(rodada), dm_(rodada.dm()), ini_(rodada.inicial()) {}

bool TGeradorLOA::Inicial() {
    const QString nome = "ZELTRA_LOA_INICIAL_" + r_.Ano + "_A.XML";
    // campo names the ANO column that belongs to the LDO year; it picks the indicator columns read
    // further on.
    const QString campo = ini_.CAMPO_LDO(QStringLiteral("CAMPO"));
    // The legend is set and pending messages processed before the document work, so the caption
    // shows the file being built.
    r_.canal().defineLegenda(nome);
    r_.canal().processaMensagens();
    return r_.documento([&](std::unique_ptr<TXMLDocument>& doc) {
        if (!dm_.QrCliente.active())
            dm_.QrCliente.open();
        auto* raiz = r_.abre<OI::TXMLLOAInicial_t>(doc, nome, QStringLiteral("LOAInicial"), XSD_LOA_INICIAL,
                                                   QStringLiteral("PLAN-LOA-INICIAL"));
        r_.estado(eeConcluida);
        auto* conteudo = raiz->LOAConteudo();
        const QString lei =
            r_.leiInicial(QStringLiteral("SELECT lei||'/'||extract(year from dtlei) as lei FROM PARAMORC "),
                          QStringLiteral("ERRO: Lei da LOA não cadastrada!"),
                          QStringLiteral("ERRO: Número ou data da Lei da LOA não informados!"));
        if (!lei.isEmpty()) {
            auto* l = conteudo->Legislacao()->Add();
            l->SetTipo("03");
            l->SetNumero(lei);
        }

        ini_.PreparaSumario();
        // TOTALACAO starts from a default TValor before the two RETORNA calls fill the summary
        // row.
        ini_.Sumario.setFieldValue("TOTALACAO", QVariant::fromValue(TValor()));
        ini_.RETORNA_PROGRAMALOAINICIAL();
        ini_.RETORNA_DADOSACOESLOA();
        if (ini_.Sumario.state() != TEstadoDataSet::Navegando)
            ini_.Sumario.post();
        r_.Insere(QStringLiteral("SumarioLOA"));
        r_.estado(eeAndamento);
        auto* sum = conteudo->SumarioLOA();
        sum->SetQuantidadeProgramas(ini_.Sumario.asInteger("QTDPROGRAMAS"));
        // Both totals are written with two decimals from the posted Sumario row.
        sum->SetDespesaTotalProgramas(ini_.Sumario.asValor("TOTALPROGRAMA").texto(2));
        sum->SetDespesaTotalAcoes(ini_.Sumario.asValor("TOTALACAO").texto(2));
        r_.estado(eeConcluida);

        TClientDataSet& progs = ini_.CdsPrograma;
        r_.progresso(progs.recordCount());
        r_.Insere(QStringLiteral("ProgramaLOA"));
        r_.estado(eeAndamento);
        bool erro = false;
        // Each budget programme with no LDO-flagged PPA programme is reported and sets erro, but
        // generation continues.
        TConsulta foraDaLdo(
            dm_.Conexao, QStringLiteral("SELECT DISTINCT A.PROGRAMA FROM DESORC A WHERE NOT EXISTS (SELECT 1 "
                                        "FROM PPA_PROGRAMA B WHERE B.LDO = 'S' AND B.PROGRAMA = A.PROGRAMA) "
                                        "ORDER BY A.PROGRAMA"));
        for (foraDaLdo.abre(); !foraDaLdo.eof(); foraDaLdo.proximo()) {
            const QString p = foraDaLdo.texto("PROGRAMA");
            r_.adicionaErro(
                "LOA->PROGRAMA " + p +
                " NÃO CADASTRADO NA LDO! ENTRE NO MÓDULO PPA/LDO E CADASTRE NOS PROGRAMAS DO PPA E IMPORTE "
                "PARA A LDO!(PROGRAMA " +
                p + ")");
            // erro is never reset within this document, so once it is set every later programme
            // line is also marked failed.
            erro = true;
        }
        foraDaLdo.fecha();

        TClientDataSet tab(&dm_.Conexao);
        reabre(tab, QStringLiteral("SELECT * FROM TABPROGRAMA"));
        // The index on PROGRAMA serves the locate for each programme below.
        tab.setIndexFieldNames(QStringLiteral("PROGRAMA"));
        // The reference date is the first day of the run's year in dd.MM.yyyy form, handed to
        // RETORNA_METASLOA.
        const QString data = "01.01." + r_.Ano;
        TClientDataSet& acoes = ini_.CdsDadosAcao;
        int posicao = 0;
        for (progs.first(); !progs.eof(); progs.next()) {
            r_.testaCancelamento();
            const QString codigo = progs.asString("PROGRAMA");
            QString tipo;
            // An unlocated or blank type is reported, but the programme is still written. It goes
            // to the continued list, because only TIPO "A" selects the non-continued one.
            if (!tab.locate("PROGRAMA", {codigo})) {
                r_.adicionaErro("Tipo do Programa n.º " + codigo + " não encontrado!!!");
                erro = true;
            } else {
                tipo = tab.asString("TIPO");
                if (tipo.trimmed().isEmpty()) {
                    r_.adicionaErro("Tipo do Programa n.º " + codigo + " inválido!!!");
                    erro = true;
                }
            }
            const bool naoContinuado = tipo == QLatin1String("A");
            // Items from both lists are cast to the shared TXMLProgramaLOA type, so one code path
            // fills either of them.
            OI::TXMLProgramaLOA* p =
                naoContinuado ? static_cast<OI::TXMLProgramaLOA*>(conteudo->ProgramaNaoContinuado()->Add())
                              : static_cast<OI::TXMLProgramaLOA*>(conteudo->ProgramaContinuadoAnual()->Add());
            p->SetCodigoPrograma(codigo);
            p->EntidadeOrcamentaria()->SetOrgao(progs.asInteger("ORGAO"));
            p->EntidadeOrcamentaria()->SetUO(progs.asInteger("UO"));
            p->EntidadeOrcamentaria()->SetUE(progs.asInteger("UE"));
            p->SetCustoAnualPrograma(progs.asValor("TOTALPROG").texto(2));

            // Refills CdsMetasPPA with this programme's goals as of the year's start.
            ini_.RETORNA_METASLOA(codigo, data);
            QString recente = QStringLiteral("INDICER"), futuro = QStringLiteral("INDICEF");
            // Non-continued programmes read INDICER and INDICEF. Continued ones read the column
            // before campo as recent and campo itself as future. For example, campo "ANO3" gives
            // ANO2 and ANO3, "ANO1" gives INDICER and ANO1, and any other campo throws and aborts
            // the document.
            if (!naoContinuado) {
                static const QStringList anos{"ANO1", "ANO2", "ANO3", "ANO4"};
                const int k = int(anos.indexOf(campo));
                if (k < 0)
                    throw TErroZeltra(
                        "O exercício da LDO não está entre os anos do PPA: sem coluna de índices "
                        "para o programa " +
                        codigo + "!");
                recente = k == 0 ? QStringLiteral("INDICER") : anos[k - 1];
                futuro = anos[k];
            }
            TClientDataSet& metas = ini_.CdsMetasPPA;
            const QString semIndicador =
                "ERRO: Indicador da meta não pode ser vazio! Entre no Módulo PPA/LDO > Menu "
                "PPA > 03 - Programas e informe!(Programa " +
                codigo + ")";
            // With no goals, one indicator with an empty code and zero indices is still written,
            // so the element is never empty.
            if (metas.isEmpty()) {
                auto* ind = p->IndicadorAnual()->Add();
                r_.adicionaErro(semIndicador);
                erro = true;
                ind->SetCodigoIndicador({});
                ind->SetIndiceRecente("0");
                ind->SetIndiceFuturo("0");
            } else {
                for (metas.first(); !metas.eof(); metas.next()) {
                    auto* ind = p->IndicadorAnual()->Add();
                    const QString cod = metas.asString("codtce");
                    // A blank or "0" indicator code is reported but still written as read.
                    if (cod.trimmed().isEmpty() || cod.trimmed() == QLatin1String("0")) {
                        r_.adicionaErro(naoContinuado
                                            ? semIndicador
                                            : "ERRO: Indicador da meta não pode ser vazio! Entre no Módulo "
                                              "PPA/LDO > Menu PPA > 03 - Programas e informe outro "
                                              "indicador!(Programa " +
                                                  codigo + ")");
                        erro = true;
                    }
                    ind->SetCodigoIndicador(cod);
                    ind->SetIndiceRecente(indice(metas.fieldByName(recente)));
                    ind->SetIndiceFuturo(indice(metas.fieldByName(futuro)));
                }
            }

            // The filter limits CdsDadosAcao to this programme's actions; it is cleared after the
            // loop so later readers see every row.
            acoes.setFiltro([codigo](const TClientDataSet& c) { return c.asString("PROGRAMA") == codigo; });
            for (acoes.first(); !acoes.eof(); acoes.next()) {
                auto* a = p->AcaoDoProgramaLOA()->Add();
                a->EntidadeOrcamentaria()->SetOrgao(acoes.asInteger("ORGAO"));
                a->EntidadeOrcamentaria()->SetUO(acoes.asInteger("UO"));
                a->EntidadeOrcamentaria()->SetUE(acoes.asInteger("UE"));
                // VALIDA_FUNCAO receives the run and the current log line, so it can attach its
                // own reports there.
                a->SetFuncaoGoverno(
                    TdmInicial::VALIDA_FUNCAO("LOA", acoes.asString("FUNCAO"), r_, r_.linhaAtual()));
                a->SetSubfuncaoGoverno(acoes.asString("SUBFUNCAO"));
                a->SetCodigoAcao(TdmInicial::VALIDA_ACAO("LOA", acoes.asString("PROJATIV")));
                // Only the first-year columns META1 and VALOR1 feed the physical goal and the
                // cost.
                a->MFCFAno()->SetQuantidadeMetaFisica(acoes.asValor("META1").texto(2));
                a->MFCFAno()->SetValorCustoFinanceiro(acoes.asValor("VALOR1").texto(2));
            }
            // The bar is set directly from the programme counter rather than through avanca.
            r_.canal().definePosicaoBarra(TBarra::Progresso, ++posicao);
            r_.estado(erro ? eeFalhou : eeConcluida);
        }
        acoes.setFiltro({});
        // With no programmes the loop never sets the step's state, so it is set here from the
        // earlier programme-existence check.
        if (progs.isEmpty())
            r_.estado(erro ? eeFalhou : eeConcluida);

        // Lists budget files whose functional classification matches no action of an LDO-flagged
        // programme. These reports change neither erro nor the step state.
        TClientDataSet fichas(&dm_.Conexao);
        reabre(fichas, QStringLiteral("SELECT A.FICHA, A.EMPRESA, A.CODLO, A.CFPRO, A.CATEC FROM "
                                      "DESORC A WHERE NOT EXISTS (SELECT 1 FROM "
                                      "PPA_ACOES B INNER JOIN PPA_PROGRAMA C ON C.CODPROG = "
                                      "B.CODPROG WHERE C.LDO = 'S' AND B.EMPRESA = "
                                      "A.EMPRESA AND B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND "
                                      "B.UNIDADE = A.UNIDADE AND B.PROJATIV = "
                                      "A.PROJATIV AND B.FUNCAO = A.FUNCAO AND B.SUBFUNCAO = "
                                      "A.SUBFUNCAO AND C.PROGRAMA = A.PROGRAMA) ORDER BY "
                                      "A.FICHA"));
        for (fichas.first(); !fichas.eof(); fichas.next())
            r_.adicionaErro("ERRO: Funcional da Ficha: " + fichas.asString("FICHA") + " (Empresa: " +
                            fichas.asString("EMPRESA") + ", CODLO: " + fichas.asString("CODLO") +
                            ", CFPRO: " + fichas.asString("CFPRO") + ") não consta na LDO do exercício!!! ");
    });
}

bool TGeradorLOA::Atualizada(const QString& MES) {
    const int mes = MES.toInt();
    const int ano = r_.Ano.toInt();
    // Only months 4, 8 and 12 give periods 1 to 3; any other month gives 0, for example
    // "..._00QUAD_A.XML".
    const int quadrimestre = mes == 4 ? 1 : mes == 8 ? 2 : mes == 12 ? 3 : 0;
    const QDate fim(ano, mes, UltimoDiaMes(mes, ano));
    // fim is bound as :DTFIM in the queries, and its dd.MM.yyyy text dtfim goes to the data module
    // calls.
    const QString dtfim = fim.toString(QStringLiteral("dd.MM.yyyy"));
    const QString nome = "ZELTRA_LOA_ATUALIZADO_" + r_.Ano + "_" +
                         QStringLiteral("%1").arg(quadrimestre, 2, 10, QLatin1Char('0')) + "QUAD_A.XML";
    const QString campo = ini_.CAMPO_LDO(QStringLiteral("CAMPO"));
    r_.canal().defineLegenda(nome);
    r_.canal().processaMensagens();
    return r_.documento([&](std::unique_ptr<TXMLDocument>& doc) {
        auto* raiz =
            r_.abre<OA::TXMLLOAAtualizada_t>(doc, nome, QStringLiteral("LOAAtualizada"), XSD_LOA_ATUALIZADA,
                                             QStringLiteral("PLAN-LOA-ATUALIZADA"));
        raiz->Descritor()->SetMesExercicio(MES);
        r_.estado(eeConcluida);
        const QVariantMap ateFim{{"DTFIM", fim}};
        TClientDataSet aux(&dm_.Conexao);
        auto abreAux = [&](const QString& s) { reabre(aux, s, ateFim); };
        // At least one decree dated up to fim means there is content to send. With none, the
        // document gets only DeclaracaoNegativa and returns without a content node.
        abreAux(QStringLiteral("SELECT * FROM CADDECRETO WHERE DTLAN <= :DTFIM "));
        if (aux.isEmpty()) {
            r_.progresso(1);
            r_.Insere(QStringLiteral("DeclaracaoNegativa"));
            raiz->SetDeclaracaoNegativa(QStringLiteral("Nenhum dado a declarar"));
            r_.estado(eeConcluida);
            return;
        }
        auto* conteudo = raiz->LOAConteudoAtualizado();

        // The data module's statements hand their rows over in its QrGeral, and BUSCA_LOA reads the
        // programme there and answers in the main module's CdsAux.
        TClientDataSet& q = ini_.QrGeral;
        TClientDataSet& acoes = dm_.CdsAux;
        // Fills QrGeral with the period's laws, which the loop reads by TIPO, LEI and ANOLEI.
        ini_.DECLARACAO_NEGATIVA(dtfim);
        r_.progresso(q.recordCount());
        r_.Insere(QStringLiteral("Legislacao"));
        bool semData = false;
        for (q.first(); !q.eof(); q.next()) {
            r_.testaCancelamento();
            auto* l = conteudo->Legislacao()->Add();
            l->SetTipo(q.asString("TIPO"));
            const QString numero = q.asString("LEI"), anoDaLei = q.asString("ANOLEI");
            if (numero.trimmed().isEmpty() || anoDaLei.trimmed().isEmpty()) {
                // Reported, and written as a law without number is elsewhere: with the exercise year.
                r_.adicionaErro(
                    "ERRO: " + QString(q.asString("TIPO") == QLatin1String("06") ? "Decreto" : "Lei") +
                    " sem número ou sem data (Número: " + numero.trimmed() +
                    ")! Informe-os e gere novamente!");
                semData = true;
                // For example, number "12" with no year becomes "12/" plus the run's year, and an
                // empty number becomes "0/" plus the year.
                l->SetNumero((numero.trimmed().isEmpty() ? QStringLiteral("0") : numero) + "/" + r_.Ano);
            } else {
                l->SetNumero(numero + "/" + anoDaLei);
            }
            r_.avanca();
        }
        r_.estado(semData ? eeFalhou : eeConcluida);

        // Three units: the count and the two totals, each followed by avanca.
        r_.progresso(3);
        r_.Insere(QStringLiteral("SumarioLOA"));
        auto* sum = conteudo->SumarioLOA();
        // Counts distinct programmes that have non-zero dotation, or zero dotation but a balance
        // entry dated up to fim.
        abreAux(QStringLiteral(
            "SELECT DISTINCT A.PROGRAMA FROM DESDIS A WHERE A.EXTRA = 'N' AND A.DOTAC <> 0 UNION "
            "SELECT DISTINCT A.PROGRAMA FROM DESDIS A WHERE A.EXTRA = 'N' AND A.DOTAC = 0  AND EXISTS "
            "(SELECT Z.NLANC FROM DESALD Z WHERE Z.DTLAN <= :DTFIM AND Z.FICHA = A.FICHA ) ORDER BY 1 "));
        sum->SetQuantidadeProgramas(aux.recordCount());
        r_.avanca();
        // A single total: the sum of dotations plus every DESALD entry up to fim. It is written as
        // both the programmes' and the actions' total.
        abreAux(QStringLiteral(
            "SELECT CAST(SUM(A.DOTAC) + (SELECT COALESCE(SUM(Z.VALOR),0) FROM DESALD Z WHERE "
            "Z.DTLAN <= :DTFIM) AS NUMERIC(14,2)) AS SALDO FROM DESDIS A WHERE A.extra = 'N' "));
        const QString saldo = valor(aux, "SALDO").texto(2);
        aux.close();
        sum->SetDespesaTotalProgramas(saldo);
        r_.avanca();
        sum->SetDespesaTotalAcoes(saldo);
        r_.avanca();
        r_.estado(eeConcluida);

        // Chosen once from campo as in Inicial. Here an unmatched campo throws only when a
        // programme actually has goals.
        QString recente, futuro;
        {
            static const QStringList anos{"ANO1", "ANO2", "ANO3", "ANO4"};
            const int k = int(anos.indexOf(campo));
            if (k >= 0) {
                recente = k == 0 ? QStringLiteral("INDICER") : anos[k - 1];
                futuro = anos[k];
            }
        }
        // Runs the statement into QrGeral through r_.sql, logged under rotulo, and builds one item
        // per row with novo. A failed statement throws and aborts the document.
        auto programas = [&](const QString& rotulo, const QString& texto_, auto&& novo) {
            bool erro = false;
            if (!r_.sql(q, rotulo, texto_, ateFim))
                throw TErroZeltra("Os programas do orçamento não puderam ser lidos.");
            int posicao = 0;
            for (q.first(); !q.eof(); q.next()) {
                r_.testaCancelamento();
                r_.estado(eeAndamento);
                const QString programa = q.asString("PROGRAMA");
                // Blank UG, UO or UE is reported, and the programme is still written with
                // asInteger of those fields.
                if (q.asString("UG").trimmed().isEmpty() || q.asString("UO").trimmed().isEmpty() ||
                    q.asString("UE").trimmed().isEmpty()) {
                    r_.adicionaErro(QStringLiteral(
                        "Classificação da Unidade Gestora e/ou Unidade Orçamentária não pode ser vazia"));
                    erro = true;
                }
                auto* p = novo();
                p->SetCodigoPrograma(programa);
                p->EntidadeOrcamentaria()->SetOrgao(q.asInteger("UG"));
                p->EntidadeOrcamentaria()->SetUO(q.asInteger("UO"));
                p->EntidadeOrcamentaria()->SetUE(q.asInteger("UE"));
                p->SetCustoAnualPrograma(q.asValor("SALDO").texto(2));

                // Unlike Inicial, goals are read as of the period's end date.
                ini_.RETORNA_METASLOA(programa, dtfim);
                TClientDataSet& metas = ini_.CdsMetasPPA;
                if (metas.isEmpty()) {
                    r_.adicionaErro("MODULO CONTAS:(PROGRAMA) " + programa + " NÃO POSSUI INDICADOR NA LDO.");
                    erro = true;
                    auto* ind = p->IndicadorAnual()->Add();
                    ind->SetCodigoIndicador({});
                    ind->SetIndiceRecente("0");
                    ind->SetIndiceFuturo("0");
                } else {
                    if (recente.isEmpty())
                        throw TErroZeltra(
                            "O exercício da LDO não está entre os anos do PPA: sem coluna de índices "
                            "para o programa " +
                            programa + "!");
                    for (metas.first(); !metas.eof(); metas.next()) {
                        auto* ind = p->IndicadorAnual()->Add();
                        ind->SetCodigoIndicador(metas.asString("codtce"));
                        ind->SetIndiceRecente(indice(metas.fieldByName(recente)));
                        ind->SetIndiceFuturo(indice(metas.fieldByName(futuro)));
                    }
                }

                ini_.BUSCA_LOA(dtfim);
                for (acoes.first(); !acoes.eof(); acoes.next()) {
                    auto* a = p->AcaoDoProgramaLOA()->Add();
                    a->EntidadeOrcamentaria()->SetOrgao(acoes.asInteger("UG"));
                    a->EntidadeOrcamentaria()->SetUO(acoes.asInteger("UO"));
                    a->EntidadeOrcamentaria()->SetUE(acoes.asInteger("UE"));
                    a->SetFuncaoGoverno(acoes.asString("FUNCAO"));
                    a->SetSubfuncaoGoverno(acoes.asString("SUBFUNCAO"));
                    a->SetCodigoAcao(acoes.asString("PROJATIV"));
                    QString meta;
                    // The goal statements answer in the data module's CdsAux2.
                    auto saldoMeta = [&] { return quantidade(valor(ini_.CdsAux2, "SALDOMETA")); };
                    // The SOMAMETA flag chooses between summing the goals with SOMA_META and
                    // reading the balance of one action code. An empty code gives "0.00" without
                    // any query.
                    if (ini_.SOMAMETA) {
                        ini_.SOMA_META(dtfim, r_);
                        meta = saldoMeta();
                    } else {
                        const QString codigo = ini_.COD_ACAO(dtfim, r_).trimmed();
                        if (codigo.isEmpty()) {
                            meta = QStringLiteral("0.00");
                        } else {
                            ini_.SALDO_META(codigo, dtfim, r_);
                            meta = saldoMeta();
                        }
                    }
                    a->MFCFAno()->SetQuantidadeMetaFisica(meta);
                    a->MFCFAno()->SetValorCustoFinanceiro(acoes.asValor("SALDO").texto(2));
                }
                r_.canal().definePosicaoBarra(TBarra::Progresso, ++posicao);
            }
            r_.estado(erro ? eeFalhou : eeConcluida);
        };
        // Continued programmes first, then non-continued ones; both passes reuse QrGeral and
        // CdsAux, and CdsAux is closed afterwards.
        programas(QStringLiteral("ProgramaContinuadoLOA"), TdmInicial::PROGRAMA_CONTINUADO_LDO(), [&] {
            return static_cast<OA::TXMLProgramaLOAAT*>(conteudo->ProgramaContinuadoAnual()->Add());
        });
        programas(QStringLiteral("ProgramaNaoContinuadoLOA"), TdmInicial::PROGRAMA_NAO_CONTINUADO_LDO(), [&] {
            return static_cast<OA::TXMLProgramaLOAAT*>(conteudo->ProgramaNaoContinuado()->Add());
        });
        acoes.close();

        // QUADRO_18 refills QrGeral, and annex 18 is written only when it returns rows.
        ini_.QUADRO_18(dtfim);
        if (!q.isEmpty()) {
            auto* quadro = conteudo->QuadroAnexo18();
            r_.progresso(1);
            r_.Insere(QStringLiteral("Quadro18-ReceitaPrevista"));
            quadro->SetReceitaPrevista(ini_.RECEITA_PREVISTA(dtfim));
            r_.estado(eeConcluida);

            r_.progresso(1);
            r_.Insere(QStringLiteral("Quadro18-PercentualAutorizadoSuplementacao"));
            TClientDataSet percentual(&dm_.Conexao);
            reabre(percentual, QStringLiteral("select perce from paramorc"));
            // PERCE is read as text only to test for a blank value; the written value comes from
            // asValor with two decimals.
            const QString perce = percentual.isEmpty() ? QString() : percentual.asString("PERCE").trimmed();
            if (perce.isEmpty()) {
                r_.adicionaErro(
                    QStringLiteral("PERCENTUAL AUTORIZADO PARA SUPLEMENTAÇÃO NÃO INFORMADO, ENTRE NO MÓDULO "
                                   "ORÇAMENTO > PARAMETROS > ORÇAMENTARIO E EFETUE A CORREÇÃO."));
                quadro->SetPercentualAutorizadoSuplementacao("0");
                r_.estado(eeFalhou);
            } else {
                quadro->SetPercentualAutorizadoSuplementacao(percentual.asValor("PERCE").texto(2));
                r_.estado(eeConcluida);
            }

            // Replaces QrGeral's rows with the budget alterations that the demonstrative loop
            // reads by the same column names.
            ini_.PERCENTUAL_AUTORIZADO_SUPLEMENTACAO(dtfim);
            r_.progresso(q.recordCount());
            r_.Insere(QStringLiteral("Quadro18-DemonstrativoAltOrc"));
            r_.estado(eeAndamento);
            const char* const colunas[] = {"SUPLANULACAO", "SUPLEXCESSO", "SUPLSUPERAVIT",
                                           "ESPANULACAO",  "ESPEXCESSO",  "ESPSUPERAVIT"};
            for (q.first(); !q.eof(); q.next()) {
                r_.testaCancelamento();
                auto* d = quadro->DemonstrativoAltOrcam()->Add();
                d->Legislacao()->SetTipo(q.asString("TIPO"));
                d->Legislacao()->SetNumero(
                    q.asString("NUMERO") + "/" +
                    QStringLiteral("%1").arg(q.asInteger("ANONUMERO"), 4, 10, QLatin1Char('0')));
                d->SetFinalidade(RemoveAcentos(q.asString("FINALIDADE")));
                d->SetSuplementacaoAnulacao(q.asValor(colunas[0]).texto(2));
                d->SetSuplementacaoExcesso(q.asValor(colunas[1]).texto(2));
                d->SetSuplementacaoSuperavit(q.asValor(colunas[2]).texto(2));
                d->SetEspecialAnulacao(q.asValor(colunas[3]).texto(2));
                d->SetEspecialExcesso(q.asValor(colunas[4]).texto(2));
                d->SetEspecialSuperavit(q.asValor(colunas[5]).texto(2));
                r_.avanca();
            }
            // DEMONSTRATIVO_ALTORC replaces QrGeral with the totals, read from its current row;
            // with no rows every total comes from a default TValor.
            ini_.DEMONSTRATIVO_ALTORC(dtfim);
            const bool vazio = q.isEmpty();
            auto total = [&](int k) { return (vazio ? TValor() : q.asValor(colunas[k])).texto(2); };
            quadro->SetTotalSuplementacaoAnulacao(total(0));
            quadro->SetTotalSuplementacaoExcesso(total(1));
            quadro->SetTotalSuplementacaoSuperavit(total(2));
            quadro->SetTotalEspecialAnulacao(total(3));
            quadro->SetTotalEspecialExcesso(total(4));
            quadro->SetTotalEspecialSuperavit(total(5));
            r_.estado(eeConcluida);
        }
        // QrGeral belongs to the data module, so it is closed here.
        q.close();
    });
}
