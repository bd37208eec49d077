/*
 * Builds two planning register XML files for a run: Cadastro writes laws, programmes, actions and,
 * outside the initial package, the indicator register; CadastroODS writes each programme's ODS
 * links. Both open the document through the run's abre, set the budget cycle from the plan law,
 * fill their sections, then save through salva. Problems found along the way go to adicionaErro
 * and the section's state but do not stop the file from being written. Cadastro reads datasets
 * that ini_ fills (QrGeral, CdsPrograma, CdsAcao, CdsMetasPPA, CdsODS and the indicator sets), so
 * each RETORNA_ or PREPARA_ call must come before the loop over its dataset.
 */
#include "planning/TGeradorCadastroPlanejamento.h"
#include "bindings/ZELTRA_CADASTRO_PLANEJAMENTO_2021_A.h"
#include "bindings/ZELTRA_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A.h"
#include "core/Globais.h"
#include "core/TDM.h"
#include "core/TextoGravado.h"
#include "planning/ConsultasPlanejamento.h"
#include "planning/FormatoPlanejamento.h"
#include "planning/TRodadaPlanejamento.h"
#include <QDate>

namespace CP = ZELTRA_CADASTRO_PLANEJAMENTO_2021_A;
namespace CO = ZELTRA_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A;
using namespace ConsultasPlanejamento;
using namespace FormatoPlanejamento;

// Takes the data module and the initial module from the run, so every query and dataset used here
// belongs to that run.
TGeradorCadastroPlanejamento::TGeradorCadastroPlanejamento(TRodadaPlanejamento& rodada)
    : r_(rodada), dm_(rodada.dm()), ini_(rodada.inicial()) {}

// The budget cycle of the plan law; empty without one.
QString TGeradorCadastroPlanejamento::cicloDoPlano() {
    // Reads the PPA law entries of type 'NV'; when there are several, the cycle comes from the row
    // the dataset is on after opening.
    TClientDataSet plano(&dm_.Conexao);
    reabre(plano, QStringLiteral("SELECT * FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'"));
    return plano.isEmpty() ? QString() : CicloOrcamento(plano.asString("ANOINI"));
}

// TIPO "I" is the initial package and "R" a resend; any other TIPO is the period package named by
// MES. EXERC is ignored. For example, MES "04" gives the 01QUAD name, "08" gives 02QUAD, and any
// other month gives the third name.
bool TGeradorCadastroPlanejamento::Cadastro(const QString& TIPO, const QString& MES, const QString& EXERC) {
    Q_UNUSED(EXERC);
    ini_.VERIFICA_CODTCE();
    QString nome;
    if (TIPO == QLatin1String("I"))
        nome = "ZELTRA_CADASTRO_PLANEJAMENTO_INICIAL_" + r_.Ano + ".XML";
    else if (TIPO == QLatin1String("R"))
        nome = QStringLiteral("ZELTRA_CADASTRO_PLANEJAMENTO_REENVIO.XML");
    else if (MES == QLatin1String("04"))
        nome = QStringLiteral("ZELTRA_CADASTRO_PLANEJAMENTO_01QUAD.XML");
    else if (MES == QLatin1String("08"))
        nome = QStringLiteral("ZELTRA_CADASTRO_PLANEJAMENTO_02QUAD.XML");
    else
        nome = QStringLiteral("ZELTRA_CADASTRO_PLANEJAMENTO_03UAD.XML");

    // doc owns the XML tree that raiz points into, so it must stay alive until salva at the end.
    std::unique_ptr<TXMLDocument> doc;
    auto* raiz =
        r_.abre<CP::TXMLCadastroPlanejamento>(doc, nome, QStringLiteral("CadastroPlanejamento"),
                                              XSD_CADASTRO_PLANEJAMENTO, QStringLiteral("PLAN-CADASTRO"));
    r_.testaCancelamento();

    // The cycle element is optional: with no plan law it is left out and nothing is reported here.
    const QString ciclo = cicloDoPlano();
    if (!ciclo.isEmpty())
        raiz->Descritor()->SetCicloOrcamento(ciclo);
    r_.estado(eeConcluida);

    // Both dates stay empty when MES is empty; otherwise they bound the four-month period and are
    // passed to PREPARA_LEGISLACAO and RETORNA_CAD_INDICADOR.
    QString dtini, dtfim;
    if (!MES.isEmpty())
        TdmInicial::Quadrimestre(MES, r_.Ano, dtini, dtfim);

    bool erro = false;
    // Appends one law entry. Dates come from dataXml, which gives empty text for a missing date,
    // so such a date is left out of the XML while the checks that follow report it.
    auto lei = [&](const QString& tipo, const QString& numero, const QString& publ, const QString& vige,
                   const QString& descricao) {
        auto* l = raiz->LeisDecretos()->Add();
        l->Legislacao()->SetTipo(tipo);
        l->Legislacao()->SetNumero(numero);
        if (!publ.isEmpty())
            l->Legislacao()->SetDataPublicacao(publ);
        if (!vige.isEmpty())
            l->Legislacao()->SetDataVigencia(vige);
        l->SetDescricao(descricao);
    };
    // The initial package writes the annual budget law, the LDO and the PPA law, checking each
    // law's dates and keeping a single error flag for the whole section.
    if (TIPO == QLatin1String("I")) {
        r_.progresso(2);
        r_.Insere(QStringLiteral("Leis/Decretos"));
        TClientDataSet q(&dm_.Conexao);
        auto abreQ = [&](const QString& s) { reabre(q, s); };
        abreQ(QStringLiteral("select lei||'/'||extract(year from dtlei) as lei, dtpublicacao, dtvigencia as "
                             "vigencia from paramorc"));
        {
            // The budget law entry is written even when paramorc has no row. In that case the
            // number is empty and both dates are null, so anoDe returns 1899 and both date errors
            // below are raised.
            const QVariant publ = q.isEmpty() ? QVariant() : q.fieldByName("DTPUBLICACAO");
            const QVariant vig = q.isEmpty() ? QVariant() : q.fieldByName("VIGENCIA");
            lei("03", q.isEmpty() ? QString() : q.asString("LEI"), dataXml(publ), dataXml(vig),
                QStringLiteral("Lei Orçamentária Anual - Inicial"));
            // anoDe gives 1899 for a missing date, so this one test catches both a missing date
            // and an old one. For example, a vigência of 1999-12-31 is rejected, while 2000-01-01
            // passes.
            if (anoDe(vig) < 2000) {
                r_.adicionaErro(
                    QStringLiteral("MÓDULO ORÇAMENTO: DATA DE VIGÊNCIA DA LEI ORÇAMENTÁRIA INVÁLIDA!"));
                erro = true;
            }
            if (anoDe(publ) < 2000) {
                r_.adicionaErro(
                    QStringLiteral("MÓDULO ORÇAMENTO: DATA DE PUBLICAÇÃO DA LEI ORÇAMENTÁRIA INVÁLIDA!"));
                erro = true;
            }
        }
        abreQ(QStringLiteral(
            "SELECT LEI||'/'||EXTRACT(YEAR FROM DTLEI) AS LEI, DTPUBL, VIGINI FROM PPA_CADASTRO "
            "WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV'"));
        // Without an LDO law no entry is written and only the missing-law error is raised.
        if (q.isEmpty()) {
            r_.adicionaErro(QStringLiteral("MÓDULO PPA/LDO: LEI DA LDO NÃO INFORMADA!"));
            erro = true;
        } else {
            lei("03", q.asString("LEI"), dataXml(q.fieldByName("DTPUBL")), dataXml(q.fieldByName("VIGINI")),
                QStringLiteral("Lei de Diretrizes Orçamentárias - Inicial"));
            if (anoDe(q.fieldByName("VIGINI")) < 2000) {
                r_.adicionaErro(QStringLiteral(
                    "MÓDULO PPA/LDO: DATA DE VIGÊNCIA DA LEI DE DIRETRIZES ORÇAMENTÁRIAS (LDO) INVÁLIDA!"));
                erro = true;
            }
            if (anoDe(q.fieldByName("DTPUBL")) < 2000) {
                r_.adicionaErro(QStringLiteral(
                    "MÓDULO PPA/LDO: DATA DE PUBLICAÇÃO DA LEI DE DIRETRIZES ORÇAMENTÁRIAS (LDO) INVÁLIDA!"));
                erro = true;
            }
        }
        abreQ(QStringLiteral("SELECT LEI||'/'||EXTRACT(YEAR FROM DTLEI) AS LEI, DTPUBL, VIGINI, ANOINI FROM "
                             "PPA_CADASTRO WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'"));
        // From 2023 on, the PPA law is included only when its start year equals the run year. For
        // example, with Ano "2024" and ANOINI "2022", or with no PPA row at all, it is skipped
        // without error. Up to 2022 it is required.
        const bool outroPlano =
            r_.Ano.toInt() > 2022 && (q.isEmpty() || q.asString("ANOINI").trimmed() != r_.Ano.trimmed());
        if (!outroPlano) {
            if (q.isEmpty()) {
                r_.adicionaErro(QStringLiteral("MÓDULO PPA/LDO: LEI DO PPA NÃO INFORMADA!"));
                erro = true;
            } else {
                // The plan law is in force from its publication.
                const QString publ = dataXml(q.fieldByName("DTPUBL"));
                // Publication is used for both dates, so only DTPUBL is checked.
                lei("03", q.asString("LEI"), publ, publ, QStringLiteral("Plano Plurianual - Inicial"));
                if (anoDe(q.fieldByName("DTPUBL")) < 2000) {
                    r_.adicionaErro(
                        QStringLiteral("MÓDULO PPA/LDO: DATA DE PUBLICAÇÃO DA LEI DO PPA INVÁLIDA!"));
                    erro = true;
                }
            }
        }
        q.close();
        // The state covers all three laws together.
        r_.estado(erro ? eeFalhou : eeConcluida);
    } else {
        // A resend reads the laws marked REENVIO = 'S' into a local dataset; the period package
        // uses QrGeral as filled by PREPARA_LEGISLACAO. q refers to whichever one applies.
        const bool reenvio = TIPO == QLatin1String("R");
        // The period's laws come in the data module's result set.
        TClientDataSet marcadas(&dm_.Conexao);
        TClientDataSet& q = reenvio ? marcadas : ini_.QrGeral;
        if (reenvio) {
            // If this query fails, the method returns false before anything is saved.
            if (!r_.sql(q, QStringLiteral("Legislacao"),
                        QStringLiteral(
                            "SELECT NUMERO AS LEI, ANO AS ANOLEI, SUBSTRING(TIPO FROM 1 FOR 2) AS TIPO, "
                            "DTPUBL, DTVIGE AS VIGINI, DESCRICAO AS HISTORICO FROM LEGIS_ZELTRA WHERE "
                            "REENVIO = 'S'")))
                return false;
        } else {
            r_.progresso(0);
            r_.Insere(QStringLiteral("Legislacao"));
            r_.estado(eeAndamento);
            ini_.PREPARA_LEGISLACAO(dtini, dtfim);
            // Progress is set after PREPARA_LEGISLACAO so the count matches the rows it loaded;
            // the loop calls avanca once per row.
            r_.progresso(q.recordCount());
        }
        for (q.first(); !q.eof(); q.next()) {
            // The number written is "LEI/ANOLEI", for example "12/2021".
            const QString numero = q.asString("LEI") + "/" + q.asString("ANOLEI");
            const QString publ = dataXml(q.fieldByName("DTPUBL"));
            const QString vige = dataXml(q.fieldByName("VIGINI"));
            lei(q.asString("TIPO"), numero, publ, vige, q.asString("HISTORICO"));
            // A resend only checks that each date is present. The period package instead applies
            // the year-2000 test and words its message by module and law type.
            if (reenvio) {
                // The marked laws go as entered; only a missing date is refused.
                const auto semData = [&](const QString& campo) {
                    r_.adicionaErro("ERRO: CADASTROS (REENVIO) - LEI " + numero + ": " + campo +
                                    " NÃO INFORMADA!");
                    erro = true;
                };
                if (publ.isEmpty())
                    semData(QStringLiteral("DATA DE PUBLICAÇÃO"));
                if (vige.isEmpty())
                    semData(QStringLiteral("DATA DE VIGÊNCIA"));
            } else {
                // The message label is chosen in this order: a PPA row is an amendment law;
                // otherwise TIPO "03" is a supplementation law; anything else is a supplementation
                // decree.
                const bool ppa = q.asString("MODULO") == QLatin1String("PPA");
                const bool leiSup = q.asString("TIPO") == QLatin1String("03");
                auto linha = [&](const QString& oque) {
                    if (ppa)
                        return "MÓDULO PPA/LDO: " + oque + " DA LEI DE ALTERAÇÃO ";
                    if (leiSup)
                        return "MÓDULO CONTAS: " + oque + " DA LEI DE SUPLEMENTAÇÃO ";
                    return "MÓDULO CONTAS: " + oque + " DO DECRETO DE SUPLEMENTAÇÃO ";
                };
                if (anoDe(q.fieldByName("VIGINI")) < 2000) {
                    r_.adicionaErro(linha(QStringLiteral("DATA DE VIGÊNCIA")) + numero + " INVÁLIDA!");
                    erro = true;
                }
                if (anoDe(q.fieldByName("DTPUBL")) < 2000) {
                    r_.adicionaErro(linha(QStringLiteral("DATA DE PUBLICAÇÃO")) + numero + " INVÁLIDA!");
                    erro = true;
                }
            }
            r_.avanca();
        }
        q.close();
        r_.estado(erro ? eeFalhou : eeConcluida);
    }

    // The summary is prepared before the programme and action queries that run after it.
    ini_.PreparaSumario();
    r_.testaCancelamento();
    // Programmes and actions are written for every package except the initial one; the initial one
    // gets them only when the client's MEXER, read as a number, is 2022. With MEXER 2023, an
    // initial file holds laws only.
    const bool comProgramas =
        TIPO != QLatin1String("I") || r_.cliente(QStringLiteral("MEXER")).toInt() == 2022;
    if (comProgramas) {
        ini_.RETORNA_PROGRAMA(QStringLiteral("CADASTRO"), TIPO, MES, r_.Ano, {});
        r_.testaCancelamento();
        ini_.RETORNA_ACAO(QStringLiteral("CADASTRO"), {}, TIPO, MES, r_.Ano, {}, {}, false);
        // The indicator register is loaded only for non-initial packages, matching the section
        // written at the end.
        if (TIPO != QLatin1String("I"))
            ini_.RETORNA_CAD_INDICADOR(TIPO, dtini, dtfim);
        // A pending edit of Sumario is posted before the programme loop starts.
        if (ini_.Sumario.state() != TEstadoDataSet::Navegando)
            ini_.Sumario.post();

        // Programmes.
        TClientDataSet& progs = ini_.CdsPrograma;
        r_.progresso(progs.recordCount());
        r_.Insere(QStringLiteral("Programa"));
        // The flag is reset so each section's state reflects only its own errors.
        erro = false;
        TClientDataSet tab(&dm_.Conexao);
        // TABPROGRAMA is indexed by PROGRAMA so each programme can be located in it for its type
        // and classification.
        reabre(tab, QStringLiteral("SELECT * FROM TABPROGRAMA"));
        tab.setIndexFieldNames(QStringLiteral("PROGRAMA"));
        // Makes the long ODS advice appear once per file; the short notice per programme still
        // repeats.
        bool avisouOds = false;
        for (progs.first(); !progs.eof(); progs.next()) {
            r_.testaCancelamento();
            r_.estado(eeAndamento);
            const QString programa = progs.asString("PROGRAMA");
            const QString nomeProg = progs.asString("NOMEPROGRAMA");
            auto* p = raiz->Programa()->Add();
            p->SetNumeroPrograma(programa);
            // Type "A" is written as "1" and any other non-empty type as "2"; an empty type is
            // reported and left unset. An empty classification is written as "0" and reported.
            // When the programme is not found, neither field is set and only the not-found error
            // is raised.
            if (tab.locate("PROGRAMA", {programa})) {
                const QString tipo = tab.asString("TIPO").trimmed();
                if (tipo.isEmpty()) {
                    r_.adicionaErro("Tipo do Programa nº " + programa + " inválido!!!");
                    erro = true;
                } else {
                    p->SetTipoPrograma(tipo == QLatin1String("A") ? "1" : "2");
                }
                const QString classif = tab.asString("CLASSIF").trimmed();
                if (classif.isEmpty()) {
                    r_.adicionaErro(
                        "Classificação do Programa nº " + programa +
                        " não informado!!!\nEntre no Módulo PPA/LDO clique no \"Menu Tabelas Auxiliares "
                        "> 5 - Programas\" e efetue o acerto!!!");
                    erro = true;
                    p->SetClassificacaoPrograma("0");
                } else {
                    p->SetClassificacaoPrograma(classif);
                }
            } else {
                r_.adicionaErro("Tipo do Programa nº " + programa + " não encontrado!!!");
                erro = true;
            }
            // Texts are cut to 100, 300 and 1000 characters before accents are removed. The checks
            // use the trimmed text as entered, so a justification of "abc" fails the
            // five-character minimum.
            p->SetNomePrograma(semAcento(CortaTexto(nomeProg, 100)));
            const QString objetivo = progs.asString("OBJETIVO");
            const QString justif = progs.asString("JUSTIFICATIVA");
            p->SetObjetivoPrograma(semAcento(CortaTexto(objetivo, 300)));
            p->SetJustificativaPrograma(semAcento(CortaTexto(justif, 1000)));
            if (objetivo.trimmed().isEmpty()) {
                r_.adicionaErro("MÓDULO PPA:OBJETIVO DO PROGRAMA NÃO INFORMADO - PROGRAMA:" + programa + "-" +
                                nomeProg);
                erro = true;
            }
            if (justif.trimmed().isEmpty()) {
                r_.adicionaErro("MÓDULO PPA:JUSTIFICATIVA DO PROGRAMA NÃO INFORMADO - PROGRAMA:" + programa +
                                "-" + nomeProg);
                erro = true;
            } else if (justif.trimmed().size() < 5) {
                r_.adicionaErro("MÓDULO PPA:JUSTIFICATIVA (" + justif.trimmed() +
                                ") DO PROGRAMA DEVE TER PELO MENOS 5 DIGITOS - PROGRAMA:" + programa + "-" +
                                nomeProg);
                erro = true;
            }
            // Goals are "I" for the initial package and for a resend of it, and "A" otherwise. The
            // month is passed only when TIPO is "A", and every non-initial package reads goals up
            // to that month.
            const bool ateMes = TIPO != QLatin1String("I");
            const QString tipoMeta =
                TIPO == QLatin1String("I") || (TIPO == QLatin1String("R") && r_.pacote == ppInicial) ? "I"
                                                                                                     : "A";
            // Refills CdsMetasPPA for this programme, keyed by CODPROG rather than the programme
            // number.
            ini_.RETORNA_META_PPA(QStringLiteral("CADASTRO"), progs.asString("CODPROG"), {}, tipoMeta,
                                  TIPO == QLatin1String("A") ? MES : QString(), r_.Ano, {}, {}, ateMes);
            TClientDataSet& metas = ini_.CdsMetasPPA;
            // With no indicators, one indicator with empty name and unit is still added beside the
            // error.
            if (metas.isEmpty()) {
                r_.adicionaErro("MÓDULO PPA: NÃO EXISTE INDICADOR CADASTRADO PARA O PROGRAMA " + programa);
                erro = true;
                auto* ind = p->Indicador()->Add();
                ind->SetNomeIndicador({});
                ind->SetUnidadeMedida({});
            } else {
                for (metas.first(); !metas.eof(); metas.next()) {
                    auto* ind = p->Indicador()->Add();
                    ind->SetCodigoIndicador(metas.asInteger("codtce"));
                    QString nomeInd = metas.asString("INDICADOR");
                    // Only CR-LF pairs are removed; a lone line feed stays in the name.
                    nomeInd.remove(QStringLiteral("\r\n"));
                    ind->SetNomeIndicador(CortaTexto(nomeInd, 100));
                    ind->SetUnidadeMedida(semAcento(CortaTexto(metas.asString("UNIDADEMEDIDA"), 100)));
                }
            }
            // CdsODS is reopened with this programme as its parameter and closed after use, so no
            // earlier programme's rows carry over.
            TClientDataSet& ods = ini_.CdsODS;
            ods.close();
            ods.setParams({{"programa", programa}});
            ods.open();
            // A missing ODS is marked on the programme and reported as advice only; erro is not
            // set, so it never fails the section.
            if (ods.isEmpty()) {
                p->NaoAtreladoODS();
                if (!avisouOds) {
                    avisouOds = true;
                    // The blank entries surround the advice text in the error list.
                    r_.adicionaErro({});
                    r_.adicionaErro(QStringLiteral(
                        "O não preenchimento da ODS não impede o armazenamento do r_.pacote, entretato, é "
                        "aconselhável "
                        "o preenchimento para os programas necessários para evitar futuros apontamentos do "
                        "ZELTRA!!!"));
                    r_.adicionaErro({});
                }
                r_.adicionaErro("Indicativo: Não informado ODS para o Programa " + programa);
            } else {
                // Each ODS row becomes its own ODS element with one goal, so an ODS with two goals
                // appears twice. CadastroODS groups the goals under one element instead.
                for (ods.first(); !ods.eof(); ods.next()) {
                    auto* o = p->Ods()->Add();
                    o->SetCodigoODS(ods.asString("CODODS"));
                    o->Metas()->Add(ods.asString("CODMETAODS"));
                }
            }
            ods.close();
            r_.avanca();
        }
        r_.estado(erro ? eeFalhou : eeConcluida);

        // Actions.
        TClientDataSet& acoes = ini_.CdsAcao;
        // Actions come from CdsAcao as filled by RETORNA_ACAO above.
        r_.progresso(acoes.recordCount());
        r_.Insere(QStringLiteral("Ações"));
        r_.estado(eeAndamento);
        erro = false;
        const QString menu = QStringLiteral("Entre no módulo PPA/LDO no menu Tabelas Auxiliares > 06 - "
                                            "Projeto/Atividade/Operação Especial");
        for (acoes.first(); !acoes.eof(); acoes.next()) {
            r_.testaCancelamento();
            const QString projativ = acoes.asString("PROJATIV");
            auto* a = raiz->Acao()->Add();
            // A PROJATIV that is not numeric is written as 0.
            a->AcaoGoverno()->SetNumeroAcao(projativ.toInt());
            a->AcaoGoverno()->SetTipoAcao(acoes.asString("TIPOACAO"));
            a->SetNomeAcao(semAcento(acoes.asString("NOME")));
            const QString indicador = acoes.asString("INDICADOR");
            a->SetMetaAcao(semAcento(indicador));
            const QString indLimpo = semAcento(indicador).trimmed();
            // Three cases are told apart: both texts empty means the indicator is missing; text
            // that is non-empty but empty once accents are removed is invalid; fewer than five
            // characters after removal is too short. For example, "Obra" has 4 and is rejected.
            // The accent-free text is written untrimmed in every case.
            if (indLimpo.isEmpty() && indicador.trimmed().isEmpty()) {
                r_.adicionaErro("ERRO: Indicador da Ação não pode ser vazio! " + menu + " - (Projativ " +
                                projativ + ")");
                erro = true;
            } else if (indLimpo.isEmpty()) {
                r_.adicionaErro("ERRO: Indicador da Ação inválido(" + indicador + ")!" + menu +
                                " e informe outro indicador para o (Projativ " + projativ + ")");
                erro = true;
            } else if (indLimpo.size() < 5) {
                r_.adicionaErro("ERRO: Indicador da Ação (" + indicador +
                                ") deve possuir no mínimo 5 caracteres!" + menu +
                                " e informe outro indicador para o (Projativ " + projativ + ")");
                erro = true;
            }
            const QString unidade = acoes.asString("UNIDADEMEDIDA");
            a->SetUnidadeMedidaAcao(semAcento(unidade));
            // The unit uses the same empty-or-invalid split as the indicator but has no length
            // rule.
            if (semAcento(unidade).trimmed().isEmpty()) {
                if (!unidade.trimmed().isEmpty())
                    r_.adicionaErro("ERRO: Unidade de Medida da Ação inválido(" + unidade + ")!" + menu +
                                    " e informe outra Unidade de Medida para o Projativ " + projativ);
                else
                    r_.adicionaErro("ERRO: Unidade de Medida da Ação não pode ser vazio! " + menu +
                                    " - (Projativ " + projativ + ")");
                erro = true;
            }
            r_.avanca();
        }
        r_.estado(erro ? eeFalhou : eeConcluida);

        if (TIPO != QLatin1String("I")) {
            // Each parent row is a programme; inds is filtered to that programme's indicators
            // before they are written under it.
            TClientDataSet& pais = ini_.CdsCadIndicadorPai;
            TClientDataSet& inds = ini_.CdsCadIndicador;
            // The filter is cleared first so recordCount gives the total number of indicators,
            // which matches the one avanca per indicator below.
            inds.setFiltro({});
            r_.progresso(inds.recordCount());
            r_.Insere(QStringLiteral("CadastroIndicadores"));
            r_.estado(eeAndamento);
            for (pais.first(); !pais.eof(); pais.next()) {
                r_.testaCancelamento();
                const QString numero = pais.asString("NumeroPrograma");
                inds.setFiltro(
                    [numero](const TClientDataSet& c) { return c.asString("NumeroPrograma") == numero; });
                auto* c = raiz->CadastroIndicadores()->Add();
                c->SetNumeroPrograma(numero);
                for (inds.first(); !inds.eof(); inds.next()) {
                    auto* ind = c->Indicador()->Add();
                    ind->SetCodigoIndicador(inds.asInteger("CodigoIndicador"));
                    ind->SetNomeIndicador(CortaTexto(inds.asString("NomeIndicador"), 100));
                    ind->SetUnidadeMedida(semAcento(inds.asString("UnidadeMedida")));
                    r_.avanca();
                }
            }
            // The filter is cleared again so later users of CdsCadIndicador see all its rows. This
            // section raises no errors, so its state is always Concluida.
            inds.setFiltro({});
            r_.estado(eeConcluida);
        }
    }
    r_.testaCancelamento();
    // The file is saved even when sections failed, with their errors kept in the run's list, and
    // the method returns true.
    r_.salva(*doc, QStringLiteral("CADASTRO_PLANEJAMENTO"));
    return true;
}

// ---- Planning goals register --------------------------------------------------------------------------

bool TGeradorCadastroPlanejamento::CadastroODS() {
    TClientDataSet exercicio(&dm_.Conexao), vinculos(&dm_.Conexao);
    reabre(exercicio, QStringLiteral("SELECT MEXER FROM CADCLI"));
    // The year is the first four characters of MEXER read as a number; for example, "2024" gives
    // 2024.
    const int y = exercicio.asString("MEXER").left(4).toInt();
    reabre(vinculos, QStringLiteral("SELECT * FROM PPA_PROGODS"));
    // With no programme-ODS link at all, the user is asked whether to go on. Answering no shows
    // where to make the links, records "Arquivo não Gerado" and returns false before any document
    // is opened.
    const bool semOds = vinculos.isEmpty();
    if (semOds) {
        const int r = r_.canal().mostraMensagem(
            {QStringLiteral("Não foi definida nenhuma ODS, se continuar o arquivo será "
                            "gerado sem informações de ODS!!!\nDeseja continuar a "
                            "gerar o arquivo sem informação de ODS?"),
             {},
             mtConfirmation,
             mbYesNo,
             mbYes});
        if (r != mrYes) {
            r_.canal().mostraMensagem(
                {QStringLiteral(
                     "Para relacionar a ODS aos programas entre no Módulo PPA, clique no menu PPA > 03 - "
                     "Programas, em seguida clique no botão \"Objetivos de Desenvolvimento Sustentável\" "
                     "e efetue o relacionamento"),
                 {},
                 mtInformation,
                 mbOKOnly});
            r_.adicionaErro(QStringLiteral("Arquivo não Gerado"));
            return false;
        }
        r_.adicionaErro(QStringLiteral("Arquivo gerado sem informações de ODS"));
    }
    ini_.VERIFICA_CODTCE();
    std::unique_ptr<TXMLDocument> doc;
    auto* raiz = r_.abre<CO::TXMLCadastroPlanejamentoODS>(
        doc, "ZELTRA_CADASTRO_PLANEJAMENTO_ODS_" + r_.Ano + ".XML", QStringLiteral("CadastroPlanejamento"),
        XSD_CADASTRO_PLANEJAMENTO_ODS, QStringLiteral("PLAN-CADASTRO-ODS"));
    r_.testaCancelamento();
    const QString ciclo = cicloDoPlano();
    r_.testaCancelamento();
    if (!ciclo.isEmpty())
        raiz->Descritor()->SetCicloOrcamento(ciclo);
    r_.estado(eeConcluida);

    // The plan laws' start dates of the package's period.
    QString filtro;
    QVariantMap periodo;
    // Sets the SQL condition and its two parameters for the window that DTINIALT must fall in.
    auto entre = [&](QDate ini, QDate fim) {
        filtro = QStringLiteral("AND C.DTINIALT >= :INICIO AND C.DTINIALT <= :FIM ");
        periodo = {{"INICIO", ini}, {"FIM", fim}};
    };
    // Windows for year y: the initial package is Jan 1 to Jan 2; four-month period 0 is Jan 2 to
    // Apr 30, 1 is Apr 1 to Aug 31, and 2 is May 1 to Dec 31. Any other value leaves filtro empty,
    // so every programme is listed.
    if (r_.pacote == ppInicial)
        entre(QDate(y, 1, 1), QDate(y, 1, 2));
    else if (r_.quadrimestreEscolhido == 0)
        entre(QDate(y, 1, 2), QDate(y, 4, 30));
    else if (r_.quadrimestreEscolhido == 1)
        entre(QDate(y, 4, 1), QDate(y, 8, 31));
    else if (r_.quadrimestreEscolhido == 2)
        entre(QDate(y, 5, 1), QDate(y, 12, 31));
    TClientDataSet q(&dm_.Conexao);
    // Lists programmes of type 'IN' that have a TABPROGRAMA row and whose law starts within the
    // window, ordered by number. A failed query returns false with nothing saved.
    if (!r_.sql(q, QStringLiteral("ProgramasODS"),
                "SELECT A.CODPROG, A.PROGRAMA FROM PPA_PROGRAMA A INNER JOIN TABPROGRAMA B ON B.PROGRAMA = "
                "A.PROGRAMA  "
                "INNER JOIN PPA_CADASTRO C ON C.codlei = A.CODLEI WHERE A.TIPO_LANC = 'IN' " +
                    filtro + "ORDER BY A.PROGRAMA",
                periodo))
        return false;
    TClientDataSet ods(&dm_.Conexao), metas(&dm_.Conexao);
    for (q.first(); !q.eof(); q.next()) {
        auto* p = raiz->Programa()->Add();
        // The programme number is written as an integer, so leading zeros are dropped.
        p->SetNumeroPrograma(q.asString("PROGRAMA").toInt());
        // Distinct ODS codes of this programme; with none, the programme is marked as having no
        // ODS.
        reabre(ods,
               QStringLiteral(
                   "SELECT DISTINCT CODODS FROM PPA_PROGODS WHERE CODPROG = :CODPROG ORDER BY CODODS"),
               {{"CODPROG", q.fieldByName("CODPROG")}});
        if (ods.isEmpty())
            p->NaoAtreladoODS();
        for (ods.first(); !ods.eof(); ods.next()) {
            auto* o = p->Ods()->Add();
            o->SetCodigoODS(ods.asString("CODODS"));
            // All goals of one ODS go under a single element, in CODMETAODS order.
            reabre(metas,
                   QStringLiteral("SELECT CODMETAODS FROM PPA_PROGODS WHERE CODPROG = :CODPROG "
                                  "AND CODODS = :CODODS ORDER BY CODMETAODS"),
                   {{"CODPROG", q.fieldByName("CODPROG")}, {"CODODS", ods.fieldByName("CODODS")}});
            for (metas.first(); !metas.eof(); metas.next())
                o->Metas()->Add(metas.asString("CODMETAODS"));
        }
        r_.avanca();
    }
    r_.estado(eeConcluida);
    q.close();
    r_.testaCancelamento();
    // Saved whenever the query succeeded, including the case where the user chose to go on without
    // ODS links.
    r_.salva(*doc, QStringLiteral("CADASTRO_PLANEJAMENTO_ODS"));
    return true;
}
