/*
 * Templates that fill the resource-existence declaration, the fiscal-responsibility (LRF)
 * classification and the authorisations of one process. They work on whatever element type a
 * document passes, relying only on the setter and child names they call. Values come from the
 * process p through texto and valor. For state agreements, federal agreements and credit
 * operations they come from extra queries opened with AbreSecao on the generation's connection.
 * Missing or invalid input is reported through p.erro, p.vazio or RecursoVazio, and in most such
 * cases the element still receives a value such as "0", "0.00", "0001-01-01", "N" or "NA".
 */
#pragma once
// The resource, fiscal-responsibility and authorisation blocks every bidding document writes, once for
// the three element trees: each document's process element hands its own elements.
#include "core/TClientDataSet.h"
#include "core/TDM.h"
#include "core/TextoGravado.h"
#include "procurement/TProcessoLicitacao.h"
#include "procurement/TZELTRA_LicSQL.h"

namespace SecoesLicitacao {

// Shared tail of every message RecursoVazio builds, appended after the quoted label.
const QString kRecursos =
    QStringLiteral(" da Declaração de Existência de Recursos\" não pode ser vazio para o "
                   "Processo Licitatório: ");

// A section query of the process; a failure ends the run naming the process.
void AbreSecao(const TProcessoLicitacao& p, const TTextoConsulta& consulta, TClientDataSet& dados);
// "Licitação: O "<rotulo> da Declaração de Existência de Recursos" não pode ser vazio ..."
void RecursoVazio(const TProcessoLicitacao& p, const QString& artigo, const QString& rotulo);
// The state agreement number: its digits as a number ("00123" gives "123").
QString NumeroConvenioEstadual(const QString& texto);

} // namespace SecoesLicitacao

// The declaration that budget resources exist, or "N" when none of the eight sources is marked.
template <class TRegistro> void GeraExistenciaRecursos(const TProcessoLicitacao& p, TRegistro* registro) {
    using namespace SecoesLicitacao;
    // The flags are compared exactly, without trimming.
    const auto marcado = [&](const char* coluna) {
        return p.texto(QLatin1String(coluna)) == QStringLiteral("S");
    };
    bool algum = false;
    // All eight flags are checked before anything is written. When none is "S", only the "N"
    // element is set and ExistenciaRecursosSim is never called.
    for (const char* c :
         {"recurso_tesouro", "recurso_fundo_especial", "recurso_adm_indireta", "recurso_estadual",
          "recurso_federal", "recurso_operacao_credito", "outras_fontes", "EMENDAPARLAMENT_IND"})
        algum = algum || marcado(c);
    if (!algum) {
        registro->SetExistenciaRecursosNao(QStringLiteral("N"));
        return;
    }
    auto* r = registro->ExistenciaRecursosSim();
    const QVariant valor = p.valor(QStringLiteral("ExistenciaRecursosValor"));
    // A null or blank value is reported and written as "0.00". Otherwise ValorColunaLicitacao
    // formats it.
    if (valor.isNull() || valor.toString().trimmed().isEmpty()) {
        RecursoVazio(p, QStringLiteral("O"), QStringLiteral("Valor"));
        r->SetExistenciaRecursosValor(QStringLiteral("0.00"));
    } else {
        r->SetExistenciaRecursosValor(ValorColunaLicitacao(valor));
    }
    const QVariant dt = p.valor(QStringLiteral("ExistenciaRecursosDt"));
    // The date counts as empty when its text has no digits, so a mask such as "/ /" is reported
    // and written as "0001-01-01".
    if (DigitosLicitacao(dt.toString()).isEmpty()) {
        RecursoVazio(p, QStringLiteral("A"), QStringLiteral("Data"));
        r->SetExistenciaRecursosDt(QStringLiteral("0001-01-01"));
    } else {
        r->SetExistenciaRecursosDt(DataLicitacao(dt, QStringLiteral("ExistenciaRecursosDt")));
    }
    if (marcado("recurso_tesouro"))
        r->SetTesouro(QStringLiteral("S"));
    TDM& dm = p.geracao().dm();
    // A column counts as present only if its text contains at least one digit. A blank, null or
    // letters-only value is therefore missing.
    const auto presente = [](const TClientDataSet& d, const char* c) {
        return !DigitosLicitacao(d.fieldByName(QLatin1String(c)).toString()).isEmpty();
    };
    // Years go through p.inteiro32 with the column name, so a bad year is handled by that method
    // under its own label.
    const auto ano = [&p](const TClientDataSet& d, const char* c) {
        return p.inteiro32(d.fieldByName(QLatin1String(c)).toString(), QLatin1String(c));
    };
    // An empty result is reported, and the loop then adds no agreement element.
    if (marcado("recurso_estadual")) {
        TClientDataSet d(&dm.Conexao);
        AbreSecao(p, TZELTRA_LicSQL::sql_convenioEstadualLic(p.numlic()), d);
        if (d.isEmpty())
            p.erro(QStringLiteral(
                "Licitação: Pelo menos um Recurso de Convênio Estadual deve ser informado para o "
                "Processo Licitatório: "));
        // Each row adds one agreement. A missing field is reported but its value is still written,
        // so the element is complete even with errors.
        for (d.first(); !d.eof(); d.next()) {
            auto* c = r->TransferenciasConveniosEstaduais()->Add();
            if (!presente(d, "ConvenioEstadualNum"))
                RecursoVazio(p, QStringLiteral("O"), QStringLiteral("Número do Convênio Estadual"));
            // State numbers lose their leading zeros: "00123" is written as "123".
            c->ConvenioEstadualNum()->SetNumero(NumeroConvenioEstadual(d.asString("ConvenioEstadualNum")));
            if (!presente(d, "ConvenioEstadualAno"))
                RecursoVazio(p, QStringLiteral("O"), QStringLiteral("Ano do Convênio Estadual"));
            c->ConvenioEstadualNum()->SetAno(ano(d, "ConvenioEstadualAno"));
            if (!presente(d, "RepasseConvenioEstadualValor"))
                RecursoVazio(p, QStringLiteral("O"), QStringLiteral("Valor do Repasse do Convênio Estadual"));
            c->SetRepasseConvenioEstadualValor(
                ValorColunaLicitacao(d.fieldByName("RepasseConvenioEstadualValor")));
            if (!presente(d, "ContrapartidaConvenioEstValor"))
                RecursoVazio(p, QStringLiteral("O"),
                             QStringLiteral("Valor da Contapartida do Convênio Estadual"));
            c->SetContrapartidaConvenioEstadualValor(
                ValorColunaLicitacao(d.fieldByName("ContrapartidaConvenioEstValor")));
        }
    }
    if (marcado("recurso_fundo_especial"))
        r->SetRecursosPropriosFundosEspeciais(QStringLiteral("S"));
    if (marcado("recurso_adm_indireta"))
        r->SetRecursosPropriosAdministracaoIndireta(QStringLiteral("S"));
    if (marcado("recurso_federal")) {
        TClientDataSet d(&dm.Conexao);
        AbreSecao(p, TZELTRA_LicSQL::sql_convenioFederalLic(p.numlic()), d);
        if (d.isEmpty())
            p.erro(QStringLiteral(
                "Licitação: Pelo menos um Recurso de Convênio Federal deve ser informado para o "
                "Processo Licitatório: "));
        for (d.first(); !d.eof(); d.next()) {
            auto* c = r->ConvenioFederal()->Add();
            if (!presente(d, "ConvenioFederalNum"))
                RecursoVazio(p, QStringLiteral("O"), QStringLiteral("Número do Convênio Federal"));
            // Federal numbers keep their digits as given with a "0" in front: "123" becomes
            // "0123", and no digits gives "0".
            c->ConvenioFederalNum()->SetNumero(QStringLiteral("0") +
                                               DigitosLicitacao(d.asString("ConvenioFederalNum")));
            if (!presente(d, "ConvenioFederalAno"))
                RecursoVazio(p, QStringLiteral("O"), QStringLiteral("Ano do Convênio Federal"));
            c->ConvenioFederalNum()->SetAno(ano(d, "ConvenioFederalAno"));
            // The federal amounts are checked only for null, not with presente, so a non-null
            // value without digits is not reported here.
            if (d.fieldByName("RepasseConvenioFederalValor").isNull())
                RecursoVazio(p, QStringLiteral("O"), QStringLiteral("Valor do Repasse do Convênio Federal"));
            c->SetRepasseConvenioFederalValor(
                ValorColunaLicitacao(d.fieldByName("RepasseConvenioFederalValor")));
            if (d.fieldByName("ContrapartidaConvenioFedValor").isNull())
                RecursoVazio(p, QStringLiteral("O"),
                             QStringLiteral("Valor da Contapartida do Convênio Federal"));
            c->SetContrapartidaConvenioFederalValor(
                ValorColunaLicitacao(d.fieldByName("ContrapartidaConvenioFedValor")));
        }
    }
    if (marcado("outras_fontes")) {
        const QString outras = p.texto(QStringLiteral("OutrasFontesDescricao"));
        // A blank description is reported as empty. A trimmed description longer than 100 by
        // TamanhoGravado is reported as too long.
        if (outras.trimmed().isEmpty())
            p.vazio(QStringLiteral("A"),
                    QStringLiteral("Especificação das Outras Fontes de Recursos da Declaração de "
                                   "Existência de Recursos"));
        else if (TamanhoGravado(outras.trimmed()) > 100)
            p.erro(QStringLiteral(
                "Licitação: A \"Especificação das Outras Fontes de Recursos da Declaração de "
                "Existência de Recursos\" não pode conter mais que 100 caracteres para o Processo "
                "Licitatório: "));
        // The same two conditions choose "0". Otherwise the untrimmed text is written, though its
        // length was measured trimmed.
        r->SetOutrasFontesDescricao(outras.trimmed().isEmpty() || TamanhoGravado(outras.trimmed()) > 100
                                        ? QStringLiteral("0")
                                        : outras);
    }
    if (marcado("recurso_operacao_credito")) {
        TClientDataSet d(&dm.Conexao);
        AbreSecao(p, TZELTRA_LicSQL::sql_financiamentoLic(p.numlic()), d);
        if (d.isEmpty())
            p.erro(
                QStringLiteral("Licitação: Pelo menos um Recurso de Financiamento deve ser informado para o "
                               "Processo Licitatório: "));
        for (d.first(); !d.eof(); d.next()) {
            auto* f = r->OperacoesCredito()->Add();
            const QString agente = d.asString("AgenteFinanceiro");
            // The agent name is written untrimmed when not blank, while the contract number below
            // is written trimmed.
            if (agente.trimmed().isEmpty())
                RecursoVazio(p, QStringLiteral("O"), QStringLiteral("Nome do Agente Financeiro"));
            f->SetAgenteFinanceiro(agente.trimmed().isEmpty() ? QStringLiteral("0") : agente);
            const QString numero = d.asString("ContratoFinanciamentoNum").trimmed();
            if (numero.isEmpty())
                RecursoVazio(p, QStringLiteral("O"), QStringLiteral("Número do Contrato de Financiamento"));
            f->SetContratoFinanciamentoNum(numero.isEmpty() ? QStringLiteral("0") : numero);
            if (!presente(d, "ContratoFinanciamentoAno"))
                RecursoVazio(p, QStringLiteral("O"), QStringLiteral("Ano do Contrato de Financiamento"));
            f->SetContratoFinanciamentoAno(ano(d, "ContratoFinanciamentoAno"));
            if (d.fieldByName("RepasseContratoFinancValor").isNull())
                RecursoVazio(p, QStringLiteral("O"), QStringLiteral("Valor do Repasse de Financiamento"));
            f->SetRepasseContratoFinanciamentoValor(
                ValorColunaLicitacao(d.fieldByName("RepasseContratoFinancValor")));
        }
    }
    if (marcado("EMENDAPARLAMENT_IND"))
        r->SetEmendasParlamentaresIndividuais(QStringLiteral("S"));
}

// The fiscal-responsibility classification; the document names its three elements.
template <class TArtigo16, class TArtigo17, class TNaoSeEnquadra>
void GeraLRF(const TProcessoLicitacao& p, TArtigo16 artigo16, TArtigo17 artigo17,
             TNaoSeEnquadra naoSeEnquadra) {
    // Only "NE", "16" and "17" select an element. Any other non-empty value writes nothing and
    // reports nothing.
    const QString lrf = p.texto(QStringLiteral("LRF")).trimmed();
    // A blank answer is reported with the plural article "As" and written as "N". Anything other
    // than an exact "S" is also "N".
    const auto resposta = [&](const char* coluna, const char* rotulo) {
        const QString v = p.texto(QLatin1String(coluna)).trimmed();
        if (v.isEmpty()) {
            p.vazio(QStringLiteral("As"), QString::fromUtf8(rotulo));
            return QStringLiteral("N");
        }
        return v == QStringLiteral("S") ? QStringLiteral("S") : QStringLiteral("N");
    };
    if (lrf.isEmpty()) {
        p.vazio(QStringLiteral("A"), QStringLiteral("Espécie de despesa da LRF"));
    } else if (lrf == QStringLiteral("NE")) {
        // The three elements come from callables, and only the chosen branch calls one, so the
        // other elements are never requested.
        naoSeEnquadra(QStringLiteral("S"));
    } else if (lrf == QStringLiteral("16")) {
        auto* a = artigo16();
        a->SetArtigo16(QStringLiteral("S"));
        a->SetEstimativaTrienal(resposta("EstimativaTrienal", "LRF - Estimativa trienal"));
        a->SetAdequacaoPlano(resposta("AdequacaoPlano", "LRF - Adequação ao planejamento"));
    } else if (lrf == QStringLiteral("17")) {
        auto* a = artigo17();
        a->SetArtigo17(QStringLiteral("S"));
        a->SetMetasResultado(resposta("MetasResultado", "LRF - Metas de resultado"));
        a->SetMedidasCompensacao(resposta("MedidasCompensacao", "LRF - Medidas de compensação"));
        a->SetPrevisaoPpaLdo(resposta("PrevisaoPpaLdo", "LRF - Previsão no PPA e na LDO"));
    }
}

// The two authorisations.
template <class TAutorizacao> void GeraAutorizacao(const TProcessoLicitacao& p, TAutorizacao* a) {
    // A blank answer is reported and written as "NA". Otherwise the trimmed text is written as it
    // stands, with no narrowing to S/N.
    const QString secretaria = p.texto(QStringLiteral("AutoSecretEstDL4116596")).trimmed();
    if (secretaria.isEmpty())
        p.vazio(QStringLiteral("A"), QStringLiteral("Autorização da Secretaria da Fazenda e Planejamento"));
    a->SetExisteAutorizacaoSecretEstadual(secretaria.isEmpty() ? QStringLiteral("NA") : secretaria);
    const QString declaracao = p.texto(QStringLiteral("AutorizacaoResolucao7_2014")).trimmed();
    if (declaracao.isEmpty())
        p.vazio(QStringLiteral("A"), QStringLiteral("Declaração de disponibilidade de documentos"));
    // Unlike the secretariat answer, this one is always narrowed: only "S" stays "S", and anything
    // else, blank included, is "N".
    a->SetExisteAutorizacaoResolucao7_2014(declaracao == QStringLiteral("S") ? QStringLiteral("S")
                                                                             : QStringLiteral("N"));
}
