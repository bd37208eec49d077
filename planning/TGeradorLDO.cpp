/*
 * Builds the initial and updated budget-guidelines XML documents inside the planning run's
 * document frame, using r_.documento and r_.abre. Each public method names its file, writes the
 * legislation and summary sections, then passes the content node to metasEProgramas. That method
 * fills the fiscal goals, the two debt amounts and the prioritized-programme list. Step progress
 * and state are reported through the run with progresso, Insere and estado, and problems through
 * adicionaErro. Both methods share the data module's Sumario and CdsPrograma. metasEProgramas
 * walks CdsPrograma from its current row and rewinds it after each pass.
 */
#include "planning/TGeradorLDO.h"
#include "bindings/ZELTRA_LDO_ATUALIZADA_2011_A.h"
#include "bindings/ZELTRA_LDO_INICIAL_2011_A.h"
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/PacoteXML.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "planning/ConsultasPlanejamento.h"
#include "planning/FormatoPlanejamento.h"
#include "planning/TRodadaPlanejamento.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

namespace LI = ZELTRA_LDO_INICIAL_2011_A;
namespace LA = ZELTRA_LDO_ATUALIZADA_2011_A;
using namespace ConsultasPlanejamento;
using namespace FormatoPlanejamento;

namespace {

// A client-dataset data file standing in for an empty table; false when it is missing or unreadable.
bool carregaArquivoDados(TClientDataSet& cds, const QString& nome, TRodadaPlanejamento& r) {
    // Declared outside the try so the read-error message in the second catch can still name the
    // file.
    QString arquivo;
    try {
        // Any std::exception from resolving the data folder ends the attempt quietly, with nothing
        // added to the error list.
        arquivo = QDir(RetornaCaminho(QStringLiteral("D"))).filePath(nome);
    } catch (const std::exception&) {
        return false; // no data folder configured: no stand-in file either
    }
    // A file that does not exist is not reported; only one that exists but cannot be opened or
    // parsed adds an error.
    if (!QFileInfo::exists(arquivo))
        return false;
    QFile f(arquivo);
    try {
        if (!f.open(QIODevice::ReadOnly))
            throw TErroZeltra(f.errorString());
        // Closing the dataset and clearing its command text detaches it from its query, so the
        // loaded package becomes its whole content.
        cds.close();
        cds.setCommandText({});
        cds.carregaPacote(XmlParaPacote(f.readAll()));
        return true;
    } catch (const std::exception&) {
        r.adicionaErro("ERRO: O arquivo " + QDir::toNativeSeparators(arquivo) +
                       " não pôde ser lido; os valores dele foram considerados zerados!");
        // The dataset is left closed on failure, so callers testing active() treat it as having no
        // rows.
        cds.close();
        return false;
    }
}

} // namespace

// Holds references to the run's data modules, so the generator must not outlive the run.
TGeradorLDO::TGeradorLDO(TRodadaPlanejamento& rodada)
    : r_(rodada), dm_(rodada.dm()), ini_(rodada.inicial()) {}

// The fiscal goals, the debts and the prioritized programmes of both guidelines documents. The updated
// one writes both debts always and names a missing goals table as blocking.
template <class C> void TGeradorLDO::metasEProgramas(C* conteudo, bool atualizada) {
    // One local dataset on the main connection serves both ldo_meta and ldo_zeltra, and it is
    // closed before the programme list is read.
    TClientDataSet q(&dm_.Conexao);
    // Four progress units, one for each goal line below.
    r_.progresso(4);
    r_.Insere(QStringLiteral("MetasFiscais"));
    r_.estado(eeConcluida);
    bool erro = false;
    // When ldo_meta has no rows, LDOMETAS.XML is tried; if that also fails, q stays closed and
    // every goal is unmatched.
    reabre(q, QStringLiteral("select * from ldo_meta"));
    if (q.isEmpty())
        carregaArquivoDados(q, QStringLiteral("LDOMETAS.XML"), r_);
    r_.progresso(1);
    // The layout follows the rows actually read, a stand-in file's included.
    const int linhas = q.active() ? q.recordCount() : 0;
    struct Meta {
        const char* rotulo;
        int chave18, chave24;
    };
    // Each goal has two candidate COD keys, and the table's row count decides which one is used.
    const Meta metas[] = {
        {"MetasFiscais - Metas Receitas Anuais........: ", 1, 1},
        {"MetasFiscais - Metas Despesas Anuais.......: ", 8, 9},
        {"MetasFiscais - Resultado Primário.............: ", 15, 16},
        {"MetasFiscais - Resultado Nominal.............: ", 18, 19},
    };
    QString valores[4];
    bool algumaMeta = false;
    for (int k = 0; k < 4; ++k) {
        r_.testaCancelamento();
        // Only exactly 18 or 24 rows select a key. For example, with 24 rows the primary result is
        // looked up at COD 16, and with 18 rows at COD 15. Any other count gives -1, so no goal is
        // found and each is written from a default TValor.
        const int chave = linhas == 18 ? metas[k].chave18 : linhas == 24 ? metas[k].chave24 : -1;
        const bool achou = q.active() && q.locate("COD", {chave});
        const TValor v = achou ? q.asValor("VCRRA") : TValor();
        valores[k] = v.texto(2);
        r_.Insere(QString::fromUtf8(metas[k].rotulo) + valores[k]);
        r_.estado(achou ? eeConcluida : eeFalhou);
        // algumaMeta needs at least one located goal that is non-zero after rounding to two
        // places; four goals of 0.004 still count as none.
        if (achou && !v.arredondado(2).zero())
            algumaMeta = true;
    }
    // All four goal values are set even when unmatched, so the element always carries every field.
    auto* mf = conteudo->MetasFiscais();
    mf->SetMetasReceitasAnuais(valores[0]);
    mf->SetMetasDespesasAnuais(valores[1]);
    mf->SetResultadoPrimario(valores[2]);
    mf->SetResultadoNominal(valores[3]);

    const QString corrigeZeltra = QStringLiteral(
        "PARA CORRIGIR ENTRE NO MÓDULO PPA/LDO > MENU LDO > 6 - DIGITAÇÃO DA LDO, OPÇÃO ZELTRA ");
    reabre(q, QStringLiteral("select * from ldo_zeltra"));
    // The debt-table error and erro are raised only when the table is empty and LDOZELTRA.XML also
    // fails; the two blank entries separate the message in the error list.
    if (q.isEmpty() && !carregaArquivoDados(q, QStringLiteral("LDOZELTRA.XML"), r_)) {
        r_.adicionaErro({});
        r_.adicionaErro({});
        r_.adicionaErro(
            QStringLiteral("ERRO INDICATIVO: MODULO LDO: INFORMAÇÕES DA DIVIDA FLUTUANTE E FUNDADA NÃO "
                           "ENCONTRADO! \rO ARQUIVO SERÁ GERADO COM OS VALORES DAS DIVIDAS ZERADOS!"));
        r_.adicionaErro(corrigeZeltra);
        erro = true;
    }
    r_.progresso(1);
    TValor dividas[2];
    const struct {
        int chave;
        const char* rotulo;
    } divs[] = {{2, "MetasFiscais - Montante da Divida Flutuante.: "},
                {1, "MetasFiscais - Montante da Divida Fundada.: "}};
    for (int k = 0; k < 2; ++k) {
        // isEmpty is tested as well, because a loaded file can be active yet hold no rows.
        const bool achou = q.active() && !q.isEmpty() && q.locate("CODIGO", {divs[k].chave});
        const TValor v = achou ? q.asValor("VALOR") : TValor();
        dividas[k] = v;
        r_.Insere(QString::fromUtf8(divs[k].rotulo) + v.texto(2));
        r_.estado(achou ? eeConcluida : eeFalhou);
        // The updated document writes "0.00" for a debt that was not found; the initial one leaves
        // that element unset.
        if (!achou && atualizada) {
            if (k == 0)
                mf->SetMontanteDaDividaFlutuante(QStringLiteral("0.00"));
            else
                mf->SetMontanteDaDividaFundada(QStringLiteral("0.00"));
        }
        // The initial document writes a found debt only when it is non-zero at two places; the
        // updated one writes it whenever it is found.
        if (achou && (atualizada || !v.arredondado(2).zero())) {
            if (k == 0)
                mf->SetMontanteDaDividaFlutuante(v.texto(2));
            else
                mf->SetMontanteDaDividaFundada(v.texto(2));
        }
    }
    // These checks run whether or not the debts were found; an unfound debt keeps its default
    // TValor and is tested the same way.
    if (dividas[0].arredondado(2).zero()) {
        r_.adicionaErro({});
        r_.adicionaErro(QStringLiteral(
            "ERRO INDICATIVO: VALOR PROJETADO DA DIVIDA FLUTUANTE PARA O EXERCICIO ESTA ZERADO"));
        r_.adicionaErro(corrigeZeltra);
    }
    if (dividas[1].arredondado(2).zero()) {
        r_.adicionaErro({});
        r_.adicionaErro(QStringLiteral(
            "ERRO INDICATIVO: VALOR PROJETADO DA DIVIDA FUNDADA PARA O EXERCICIO ESTA ZERADO"));
        r_.adicionaErro(corrigeZeltra);
    }
    // Only the updated document labels the missing goals as blocking and puts a blank line before
    // the message.
    if (!algumaMeta) {
        if (atualizada) {
            r_.adicionaErro({});
            r_.adicionaErro(
                QStringLiteral("ERRO IMPEDITIVO: METAS FISCAIS NÃO ENCONTRADA! \rO ARQUIVO SERÁ GERADO "
                               "COM OS VALORES DAS METAS FISCAIS ZERADOS!"));
        } else {
            r_.adicionaErro(
                QStringLiteral("MODULO LDO: METAS FISCAIS NÃO ENCONTRADA! \rO ARQUIVO SERÁ GERADO COM "
                               "OS VALORES DAS METAS FISCAIS ZERADOS!"));
        }
        r_.adicionaErro(
            QStringLiteral("PARA CORRIGIR ENTRE NO MÓDULO PPA/LDO > MENU LDO > 6 - DIGITAÇÃO DA LDO, "
                           "OPÇÃO DE METAS FISCAIS "));
        erro = true;
    }
    q.close();
    // The goals step's state combines both failures: debt table not loaded, or no non-zero goal.
    r_.estado(erro ? eeFalhou : eeConcluida);

    TClientDataSet& progs = ini_.CdsPrograma;
    // The progress range is the programme count, and the first pass advances one unit per
    // programme.
    r_.progresso(progs.recordCount());
    const int linhaLista = r_.Insere(QStringLiteral("ListaProgramaPriorizados"));
    r_.estado(eeAndamento);
    // The first pass adds each programme code to the XML and checks for cancellation. After
    // rewinding, the second pass only logs code and name under one progress unit.
    for (; !progs.eof(); progs.next()) {
        r_.testaCancelamento();
        conteudo->ListaProgramasPriorizados()->Add(progs.asString("PROGRAMA"));
        r_.avanca();
    }
    progs.first();
    r_.progresso(1);
    for (; !progs.eof(); progs.next()) {
        r_.Insere("        Programa: " + progs.asString("PROGRAMA") + " " + progs.asString("NOMEPROGRAMA"));
        r_.estado(eeConcluida);
    }
    progs.first();
    // The header line saved from Insere was left "in progress" while programme lines were added
    // beneath it, so its final state is set by its line index.
    r_.marcaEtapa(linhaLista, eeConcluida);
}

bool TGeradorLDO::Inicial() {
    const QString nome = "ZELTRA_LDO_INICIAL_" + r_.Ano + "_A.XML";
    // All document work runs in the lambda passed to r_.documento, whose return value is the
    // method's result.
    return r_.documento([&](std::unique_ptr<TXMLDocument>& doc) {
        auto* raiz = r_.abre<LI::TXMLLDOInicial_t>(doc, nome, QStringLiteral("LDOInicial"), XSD_LDO_INICIAL,
                                                   QStringLiteral("PLAN-LDO-INICIAL"));
        r_.estado(eeConcluida);
        auto* conteudo = raiz->LDOConteudo();
        r_.progresso(1);
        // leiInicial returns the law as number/year from its query, or an empty string after
        // reporting with one of the two messages. Only a non-empty law adds a Legislacao entry.
        const QString lei = r_.leiInicial(
            QStringLiteral(
                "SELECT LEI||'/'||EXTRACT(YEAR FROM DTLEI) AS LEI, DTPUBL, VIGINI FROM PPA_CADASTRO "
                "WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV'"),
            QStringLiteral("ERRO: Lei da LDO não cadastrada!"),
            QStringLiteral(
                "ERRO: Número ou data da Lei da LDO não informados! Entre no módulo PPA/LDO no menu "
                "PPA > 02 - Lei do PPA e informe!"));
        if (!lei.isEmpty()) {
            auto* l = conteudo->Legislacao()->Add();
            l->SetTipo("03");
            l->SetNumero(lei);
        }

        // Sumario is prepared, filled by RETORNA_LDOINICIAL and then posted, so QTDPROGRAMAS can
        // be read from it.
        ini_.PreparaSumario();
        ini_.RETORNA_LDOINICIAL();
        ini_.Sumario.post();
        const int qtd = ini_.Sumario.asInteger("QTDPROGRAMAS");
        r_.Insere("Quantidade de Programas: " + QString::number(qtd));
        conteudo->SumarioLDO()->SetQuantidadeProgramas(qtd);
        r_.estado(eeConcluida);

        // false selects the initial-document rules for debts and goal messages.
        metasEProgramas(conteudo, false);
    });
}

// The law check runs before the document is opened, so a law without number throws
// TParadaPlanejamento before any file is started.
bool TGeradorLDO::Atualizada(const QString& MES) {
    TClientDataSet leiLdo(&dm_.Conexao);
    reabre(leiLdo, QStringLiteral("select * from ppa_cadastro where modulo = 'LDO' "));
    // Only the first row returned for module LDO is checked.
    if (leiLdo.isEmpty() || leiLdo.asString("LEI").trimmed().isEmpty()) {
        r_.adicionaErro(QStringLiteral("Lei da LDO não informada..."));
        throw TParadaPlanejamento{};
    }
    // VIGINI from that row becomes the start of the first four-month period.
    const QVariant vigencia = leiLdo.fieldByName("VIGINI");

    const int mes = MES.toInt();
    const int ano = r_.Ano.toInt();
    // Only months 4 and 8 map to periods 1 and 2; any other month counts as 3. For example, MES
    // "08" gives ZELTRA_LDO_ATUALIZADO_<Ano>_02QUAD_A.XML.
    const int quadrimestre = mes == 4 ? 1 : mes == 8 ? 2 : 3;
    const QString nome = "ZELTRA_LDO_ATUALIZADO_" + r_.Ano + "_" +
                         QStringLiteral("%1").arg(quadrimestre, 2, 10, QLatin1Char('0')) + "QUAD_A.XML";
    return r_.documento([&](std::unique_ptr<TXMLDocument>& doc) {
        // The period ends on the month's last day and starts at the law's VIGINI for April, on 1
        // May for August, and on 1 September otherwise.
        const QDate fim(ano, mes, UltimoDiaMes(mes, ano));
        const QVariant inicio = mes == 4 ? vigencia : QVariant(QDate(ano, mes == 8 ? 5 : 9, 1));
        auto* raiz =
            r_.abre<LA::TXMLLDOAtualizada_t>(doc, nome, QStringLiteral("LDOAtualizada"), XSD_LDO_ATUALIZADA,
                                             QStringLiteral("PLAN-LDO-ATUALIZADA"));
        raiz->Descritor()->SetMesExercicio(MES);
        r_.estado(eeConcluida);
        auto* conteudo = raiz->LDOConteudoAtualizado();

        TClientDataSet q(&dm_.Conexao);
        // Alteration laws whose start date falls in the period are joined by every LDO-module law
        // through the UNION.
        reabre(q,
               QStringLiteral("SELECT * FROM PPA_CADASTRO WHERE MODULO = 'ALT' AND DTINIALT >= :INICIO AND "
                              "DTINIALT <= :FIM UNION SELECT * FROM PPA_CADASTRO WHERE MODULO = 'LDO' "),
               {{"INICIO", inicio}, {"FIM", fim}});
        r_.progresso(q.recordCount());
        r_.Insere(QStringLiteral("Legislacao"));
        bool erro = false;
        for (q.first(); !q.eof(); q.next()) {
            r_.testaCancelamento();
            auto* l = conteudo->Legislacao()->Add();
            l->SetTipo("03");
            const QString lei = q.asString("LEI").trimmed();
            const bool alteracao = q.asString("MODULO") == QLatin1String("ALT");
            const QString cadastro = " do cadastro com o código " + q.asString("CODLEI");
            const QString menuAlteracao = QStringLiteral(
                " não foi informada! Entre no módulo PPA/LDO no menu Alteração > 01 - Alterações clique no "
                "botão \"Cad.Leis\" e informe!");
            const QString menuLdo = QStringLiteral(
                " não foi informada! Entre no módulo PPA/LDO no menu PPA > 02 - Lei do PPA e informe!");
            // Only the digits of LEI are passed on. erro goes to numeroLei together with the
            // matching messages, one pair for alteration laws and one for the LDO law.
            l->SetNumero(
                r_.numeroLei(lei.isEmpty() ? QString() : SomenteNumeros(lei), q.fieldByName("DTLEI"),
                             alteracao ? "ERRO: O Numero da Lei de Alteração" + cadastro + menuAlteracao
                                       : "ERRO: O Numero da Lei da LDO" + menuLdo,
                             alteracao ? "ERRO: A Data da Lei de Alteração " + lei + cadastro + menuAlteracao
                                       : "ERRO: A Data da Lei da LDO " + lei + menuLdo,
                             erro));
            r_.avanca();
        }
        q.close();
        r_.estado(erro ? eeFalhou : eeConcluida);

        r_.Insere(QStringLiteral("SumarioLDOAtualizado"));
        r_.estado(eeAndamento);
        ini_.PreparaSumario();
        ini_.RETORNA_PROGRAMA(QStringLiteral("LDO"), QStringLiteral("A"), MES, r_.Ano, {});
        // Sumario is posted only if the RETORNA call left it in an editing state.
        if (ini_.Sumario.state() != TEstadoDataSet::Navegando)
            ini_.Sumario.post();
        conteudo->SumarioLDO()->SetQuantidadeProgramas(ini_.Sumario.asInteger("QTDPROGRAMAS"));
        r_.estado(eeConcluida);

        // Rewound because metasEProgramas reads CdsPrograma from its current row.
        ini_.CdsPrograma.first();
        metasEProgramas(conteudo, true);
    });
}
