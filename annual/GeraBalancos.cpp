/*
 * Builds the balances XML for the chosen year. It first checks that the journal is closed on 31
 * December, removes any earlier file and fills the descriptor. For each reporting entity it then
 * writes the budget, financial, patrimonial and patrimonial-variation totals, and finally saves
 * the document. TExecucao bundles the data module, the choices and the channel, so each written
 * value also becomes a log line on the screen and in the print list, and each such write is a
 * cancel point. A cancel throws TCancelado out of the entity loop and returns Cancelado before the
 * save, so the half-built document is dropped.
 */
#include "annual/GeraBalancos.h"
#include "annual/TAnexo13A.h"
#include "annual/TDiarioAnual.h"
#include "annual/TdmAuxiliar.h"
#include "bindings/TDocumentoAnual.h"
#include "bindings/ZELTRA_BALANCOS_A.h"
#include "core/Funcoes.h"
#include "core/GravaArquivoXML.h"
#include "core/Mensagens.h"
#include "core/Relogio.h"
#include <QDir>
#include <QFile>

using namespace ZELTRA_BALANCOS_A;

namespace {

// Thrown by a cancel check; the run ends without saving.
struct TCancelado {};

// Holds references only, so it must not outlive the data module, choices and channel it was built
// from.
class TExecucao {
public:
    TExecucao(TdmAuxiliar& dm, const TEscolhasAnual& e, ICanalAnual& canal) : dm_(dm), e_(e), canal_(canal) {}

    // Inserts the line on the channel and records the same text for the print list before setting
    // its state. The default marks the line concluded at once; passing eslAndamento leaves it
    // open, and the caller closes it later through the returned index, as the descriptor line
    // does.
    int loga(const QString& texto, int estado = eslConcluida) {
        const int i = canal_.insere(texto);
        dm_.AnotaImpressao(texto);
        canal_.defineEstadoLinha(i, estado);
        return i;
    }
    // Only throws; the catch in GeraBalancos turns the exception into a Cancelado result.
    void verificaCancelamento() {
        if (canal_.cancelado())
            throw TCancelado{};
    }
    // The element's text and its log line come from the same rounded amount.
    QString grava(const TValor& v, const QString& legenda) {
        // Logging comes before the cancel check, so the line still appears. If a cancel is
        // pending, the throw happens before the text is returned, and the caller's setter never
        // stores that value.
        loga(legenda + FormataValorTrocaSeparador(v.arredondado(2)));
        verificaCancelamento();
        return v.texto(2);
    }

    TdmAuxiliar& dm_;
    const TEscolhasAnual& e_;
    ICanalAnual& canal_;
};

} // namespace

// This name is used both to delete the previous file and to save the new one, so the two always
// agree; with ano 2023 it ends in "_2023.XML".
QString NomeArquivoBalancos(const TEscolhasAnual& e) {
    return QStringLiteral("ZELTRA_BALANCO_") + e.textoPacote() + QLatin1Char('_') + QString::number(e.ano) +
           QStringLiteral(".XML");
}

TResultadoAnual GeraBalancos(TdmAuxiliar& dm, const TEscolhasAnual& e, ICanalAnual& canal) {
    // Cleared first so the print list holds only this run's lines, even when the run stops at the
    // check below.
    dm.LimpaImpressao();
    // Checked before anything is deleted, so an unfinished journal leaves the previous file in
    // place.
    if (!dm.DiarioFinalizado(e.ano)) {
        MensagemTitulo(QStringLiteral("Diário não Finalizado em 31/12/%1!!!").arg(e.ano),
                       QStringLiteral("Atenção"), mtWarning);
        return TResultadoAnual::NaoGerado;
    }
    canal.defineStatus(QStringLiteral("Dados de Balanço"));
    const QString arquivo = QDir(e.pasta).filePath(NomeArquivoBalancos(e));
    // A file that cannot be removed stops the run with TErroArquivo before any document is built.
    if (QFile::exists(arquivo) && !QFile::remove(arquivo))
        throw TErroArquivo(arquivo, QStringLiteral("O arquivo anterior não pôde ser excluído."));

    TExecucao x(dm, e, canal);
    std::unique_ptr<TXMLDocument> doc;
    // `doc` owns the tree that `raiz` points into; raiz is valid only while doc lives.
    auto* raiz = AbreDocumentoAnual<TXMLBalancosType>(doc, TDocumentoAnual::Balancos, e.schemaBalancos);
    try {
        canal.defineProgresso(0, 1);
        const int descritor = x.loga(QStringLiteral("Descritor"), eslAndamento);
        TXMLDescritorType* d = raiz->Descritor();
        // The exercise year is one after the reference year: ano 2023 writes AnoExercicio 2024 and
        // AnoReferencia 2023.
        d->SetAnoExercicio(e.ano + 1);
        d->SetTipoDocumento(e.tipoPacote == paIsolado ? QStringLiteral("Dados de Balanços Isolados")
                                                      : QStringLiteral("Dados de Balanços Conjuntos"));
        // A nonzero tce value wins. Otherwise the court code is used when grouping by it, the
        // entity's own code for an isolated package, and the set's code in any other case.
        int entidade = e.tce;
        if (entidade == 0)
            entidade = e.geraCodigoZeltra          ? e.codzeltra
                       : e.tipoPacote == paIsolado ? dm.CodigoDaEntidade(e.entidade)
                                                   : dm.CodigoDoConjunto();
        d->SetEntidade(entidade);
        d->SetMunicipio(e.siafi);
        d->SetDataCriacaoXML(Hoje().toString(QStringLiteral("yyyy-MM-dd")));
        d->SetAnoReferencia(e.ano);
        canal.defineProgresso(1, 1);
        canal.defineEstadoLinha(descritor, eslConcluida);

        const auto entidades = dm.EntidadesBalanco(e.tipoPacote, e.geraCodigoZeltra, e.entidade, e.codzeltra);
        // An isolated package grouped by court code becomes one element. The log names every
        // listed entity joined by " e ", and the loop stops after its first pass.
        const bool umPorCodigo = e.tipoPacote == paIsolado && e.geraCodigoZeltra;
        for (size_t i = 0; i < entidades.size(); ++i) {
            const auto& ent = entidades[i];
            canal.defineProgresso(0, 1);
            if (umPorCodigo) {
                QStringList nomes;
                for (const auto& o : entidades)
                    nomes << o.nome;
                x.loga(QStringLiteral("Entidade(s): ") + nomes.join(QStringLiteral(" e ")));
            } else {
                x.loga(QStringLiteral("Entidade: ") + ent.nome);
            }
            TXMLBalancosEntidadeType* b = raiz->BalancosEntidade()->Add();
            // Every query and journal read below is scoped by this filter: the court code when
            // grouping by it, else the entity number.
            const TFiltroAnual filtro = e.geraCodigoZeltra ? TFiltroAnual::Codigo(ent.codzeltra)
                                                           : TFiltroAnual::Entidade(ent.empresa);
            b->SetEntidadeCtb(ent.codzeltra);

            const auto orc = dm.receita_despesa(e.ano, filtro);
            // Each section resets the progress total to its own step count with position zero.
            canal.defineProgresso(0, int(orc.size()));
            x.loga(QStringLiteral("BALANÇO ORÇAMENTÁRIO"));
            // A budget code absent from the query result gives a default-constructed TValor, so
            // the element is still written instead of skipped.
            auto valorOrc = [&](int cod) {
                const auto it = orc.find(cod);
                return it == orc.end() ? TValor() : it->second;
            };
            TXMLBalancoOrcamentarioType* o = b->BalancoOrcamentario();
            o->SetReceitaPrevistaAtualizada(
                x.grava(valorOrc(1), QStringLiteral("      Receita Prevista Atualizada........: ")));
            o->SetTotalReceitaArrecadada(
                x.grava(valorOrc(2), QStringLiteral("      Total da  Receita Arrecadada......: ")));
            o->SetDotacaoAtualizada(
                x.grava(valorOrc(3), QStringLiteral("      Dotação Atualizada....................: ")));
            o->SetTotalDespesaEmpenhada(
                x.grava(valorOrc(4), QStringLiteral("      Total da Despesa Empenhada......: ")));

            // The entity's journal is read once; the annex and every total come from it.
            const TDiarioAnual diario(dm.conexao(), e.ano, filtro);
            // The annex is built in its own scope so its rows are released after the two totals
            // are taken, while `diario` stays in use for the sections below.
            TValor rx, dx;
            {
                const TAnexo13A anexo(diario);
                rx = anexo.totalReceita();
                dx = anexo.totalDespesa();
            }
            canal.defineProgresso(0, 6);
            x.loga(QStringLiteral("BALANÇO FINANCEIRO"));
            TXMLBalancoFinanceiroType* f = b->BalancoFinanceiro();
            auto saldo = [&](TConsultaAnual c) { return TdmAuxiliar::Saldo(c, diario); };
            f->SetSaldoExercAnterior(x.grava(saldo(TConsultaAnual::SaldoAnteriorContas),
                                             QStringLiteral("      Saldo do Exercício Anterior.........: ")));
            f->SetTotalReceitaOrcamentaria(
                x.grava(saldo(TConsultaAnual::ReceitaOrcamentaria),
                        QStringLiteral("      Total da Receita Orçamentária.....: ")));
            // Extra-budget revenue is the carried-payables revenue balance plus the annex's total
            // revenue; the expense side below does the same with the annex's total expense.
            f->SetTotalReceitaExtraOrcamentaria(
                x.grava(saldo(TConsultaAnual::RestosPagarReceita) + rx,
                        QStringLiteral("      Total da Receita Extra Orçament..: ")));
            f->SetTotalDespesaOrcamentaria(
                x.grava(saldo(TConsultaAnual::DespesaOrcamentaria),
                        QStringLiteral("      Total da Despesa Orçamentária...: ")));
            f->SetTotalDespesaExtraOrcamentaria(
                x.grava(saldo(TConsultaAnual::RestosPagarDespesa) + dx,
                        QStringLiteral("      Total da Despesa Extra Orçament: ")));
            f->SetSaldoExercAtual(x.grava(saldo(TConsultaAnual::SaldoExercicioSeguinte),
                                          QStringLiteral("      Saldo Exercício Atual................: ")));

            canal.defineProgresso(0, 4);
            x.loga(QStringLiteral("BALANÇO PATRIMONIAL"));
            TXMLBalancoPatrimonialType* p = b->BalancoPatrimonial();
            p->SetTotalAtivoFinanceiro(
                x.grava(saldo(TConsultaAnual::AtivoFinanceiro),
                        QStringLiteral("      Total Ativo Financeiro...............: ")));
            p->SetTotalAtivoPermanente(
                x.grava(saldo(TConsultaAnual::AtivoPermanente),
                        QStringLiteral("      Total Ativo Permanente.............: ")));
            p->SetTotalPassivoFinanceiro(
                x.grava(saldo(TConsultaAnual::PassivoFinanceiro),
                        QStringLiteral("      Total Passivo Financeiro............: ")));
            p->SetTotalPassivoPermanente(
                x.grava(saldo(TConsultaAnual::PassivoPermanente),
                        QStringLiteral("      Total Passivo Permanente..........: ")));

            canal.defineProgresso(0, 3);
            x.loga(QStringLiteral("VARIAÇÕES PATRIMONIAIS"));
            TXMLDemVariacoesPatrimoniaisType* v = b->DemVariacoesPatrimoniais();
            // Both amounts are rounded before they are written, so the economic result is the
            // difference of the two written figures. With rounded 100.00 and 40.00 the result
            // written is 60.00, matching the two lines above.
            const TValor ativas = saldo(TConsultaAnual::VariacoesAumentativasAtivas).arredondado(2);
            const TValor passivas = saldo(TConsultaAnual::VariacoesAumentativasPassiva).arredondado(2);
            v->SetTotalVariacoesAtivas(
                x.grava(ativas, QStringLiteral("      Total das Variações Ativas..........: ")));
            v->SetTotalVariacoesPassivas(
                x.grava(passivas, QStringLiteral("      Total das Variações Passivas.......: ")));
            v->SetResultadoEconomico(
                x.grava(ativas - passivas, QStringLiteral("      Resultado Econômico................: ")));
            if (umPorCodigo)
                break; // the whole court code is one entity element
        }
    } catch (const TCancelado&) {
        // Returns before the save, so no file is written, and the previous one was already
        // deleted.
        return TResultadoAnual::Cancelado;
    }

    // The wait window covers only the file write.
    canal.aguarde(true);
    try {
        GravaArquivoXML(doc->XML(), arquivo, kTipoEscritorAnual);
    } catch (...) {
        // The screen shows the failure, with the collector advice, in one box.
        canal.aguarde(false);
        // Rethrown after the wait window is closed, so the window is never left open under the
        // error.
        throw;
    }
    canal.aguarde(false);
    return TResultadoAnual::Gravado;
}
