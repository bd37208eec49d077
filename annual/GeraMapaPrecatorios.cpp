/*
 * Writes the court-ordered debt map XML for the year. It deletes any earlier file, fills the
 * descriptor, and filters by court code, by entity or not at all, then runs one query returning
 * each debt with origin '3' and its amounts for the year. Each debt becomes a Precatorio element
 * and a block of log lines. A blank required field becomes a failed line plus an error-memo
 * message with advice and sets `erro`, but the element is still written. An empty result writes a
 * negative declaration and also sets `erro`. There is no cancel check; the file is saved unless a
 * database or file error propagates.
 */
#include "annual/GeraMapaPrecatorios.h"
#include "annual/TdmAuxiliar.h"
#include "bindings/TDocumentoAnual.h"
#include "bindings/ZELTRA_PRECATORIOS_A.h"
#include "core/GravaArquivoXML.h"
#include "core/Mensagens.h"
#include "core/Relogio.h"
#include "core/TConsulta.h"
#include <QDir>
#include <QFile>

using namespace ZELTRA_PRECATORIOS_A;

namespace {

// Appended to each missing-field message to point to the screen where the debt register is filled.
const QString kInforme = QStringLiteral(" Entre no Módulo Contas > Cadatros Auxiliares > Dívida e informe");

// The year's amounts of each court-ordered debt; :F is the entity number or the court code.
QString SqlDividas(const QString& filtro) {
    // The subquery text ends with "AND ", so each use appends its own date and posting-type
    // condition plus the closing parenthesis. Each amount is thus a SUM over the debt's
    // installment postings, wrapped in COALESCE so that no matching posting gives 0.
    const QString mov =
        QStringLiteral("(SELECT SUM(M.VALOR) FROM DIVIDA_PARCELA P INNER JOIN DIVIDA_PARCELA_MOV M ON "
                       "M.PKPARC = P.PKPARC WHERE P.PKDIV = D.PKDIV AND ");
    // The cancelled and paid sums are negated, so postings stored as negatives come out positive.
    // VLRATU3112ATU adds the opening balance to every posting up to year end except type 1. The
    // filter text goes after the origin condition, and an empty filter takes every entity.
    return QStringLiteral(
               "SELECT D.PKDIV, D.NDIV, D.ANODIV, D.COD_TCE NPRECAT, F.NOME BENEFICIARIO, "
               "COALESCE(D.TIPO_TCE, 0) TIPOPRECAT, D.PROC_JUD_NUM NACAO, D.DT_PROC_JUD DTAJUIZAMENTO, "
               "D.DT_APRES_JUD DATAAPRESENTACAO, D.SALDO_INICIAL VLRORIGINAL, COALESCE(") +
           mov + QStringLiteral("M.DATA <= :FIMANT), 0) VLRATU3112ANT, COALESCE(") + mov +
           QStringLiteral(
               "EXTRACT(YEAR FROM M.DATA) <= :ANO AND P.VENCI <= :FIM), 0) VLRVENCIDO, COALESCE(") +
           mov +
           QStringLiteral(
               "M.DATA >= :INI AND M.DATA <= :FIM AND M.TIPO_LAN = 2), 0) VLRATMONETARIO, -COALESCE(") +
           mov +
           QStringLiteral(
               "M.DATA >= :INI AND M.DATA <= :FIM AND M.TIPO_LAN = 3), 0) VLRCANCELADO, -COALESCE(") +
           mov +
           QStringLiteral("M.DATA >= :INI AND M.DATA <= :FIM AND M.TIPO_LAN IN (4, 17)), 0) VLRPAGO, "
                          "COALESCE(D.SALDO_INICIAL, 0) + COALESCE(") +
           mov +
           QStringLiteral("M.DATA <= :FIM AND M.TIPO_LAN <> 1), 0) VLRATU3112ATU "
                          "FROM DIVIDA D INNER JOIN TABEMPRESA C ON C.EMPRESA = D.EMPRESA "
                          "LEFT JOIN DESFOR F ON F.CODIF = D.CODIF WHERE D.ORIGEM = '3'") +
           filtro + QStringLiteral(" ORDER BY D.PKDIV");
}

} // namespace

// Same shape as the balances name: ano 2023 ends in "_2023.XML".
QString NomeArquivoPrecatorios(const TEscolhasAnual& e) {
    return QStringLiteral("ZELTRA_PRECATORIOS_") + e.textoPacote() + QLatin1Char('_') +
           QString::number(e.ano) + QStringLiteral(".XML");
}

// Table order is code order, so code n reads entry n-1; inserting an entry would shift every later
// code.
QString DescricaoTipoPrecatorio(int tipo) {
    static const char* const tipos[] = {
        "Ordinário - Ações Iniciadas até 31.12.1999 (Art. 78, caput, ADCT, CF)",
        "Ordinário - Pendente em 05.10.1988 (Arts. 33 e 78, ADCT, CF)",
        "Ordinário - Demais Casos (art. 100, caput, e 1º, CF)",
        "Alimentício (art. 100, § 1º-A, CF)",
        "De Pequeno Valor (§ 3º, art. 100, CF)",
        "Decorrente de Desapropriação de Imóvel Residencial (§ 3º, art. 78, ADCT, CF)",
    };
    if (tipo == 0)
        return QStringLiteral("0 - Não Informado");
    if (tipo < 1 || tipo > 6)
        return {};
    return QString::number(tipo) + QStringLiteral(" -\t") + QString::fromUtf8(tipos[tipo - 1]);
}

TResultadoAnual GeraMapaPrecatorios(TdmAuxiliar& dm, const TEscolhasAnual& e, ICanalAnual& canal,
                                    bool& erro) {
    dm.LimpaImpressao();
    canal.defineStatus(QStringLiteral("Mapa de Precatórios"));
    const QString arquivo = QDir(e.pasta).filePath(NomeArquivoPrecatorios(e));
    if (QFile::exists(arquivo) && !QFile::remove(arquivo))
        throw TErroArquivo(arquivo, QStringLiteral("O arquivo anterior não pôde ser excluído."));

    // Unlike the balances logger, this leaves each line's state to the caller.
    auto loga = [&](const QString& texto) {
        const int i = canal.insere(texto);
        dm.AnotaImpressao(texto);
        return i;
    };
    // Marks the line failed, adds the message to the error memo and raises the caller's flag; the
    // flag is only ever set here, never cleared.
    auto reporta = [&](int linha, const QString& texto) {
        canal.adicionaLinhaLog(texto);
        erro = true;
        canal.defineEstadoLinha(linha, eslFalhou);
    };

    std::unique_ptr<TXMLDocument> doc;
    auto* raiz =
        AbreDocumentoAnual<TXMLMapaPrecatorios_t>(doc, TDocumentoAnual::Precatorios, e.schemaPrecatorios);
    canal.defineProgresso(0, 1);
    const int descritor = loga(QStringLiteral("Descritor"));
    TXMLDescritorContasAnuais_t_gen* d = raiz->Descritor();
    // Exercise year one after the reference year, as in the balances document.
    d->SetAnoExercicio(e.ano + 1);
    d->SetTipoDocumento(QStringLiteral("Mapa de Precatórios"));
    QString filtro;
    int valorFiltro = 0;
    // The filter text and its :F value are chosen together. In the set case the filter is empty,
    // so every entity's debts are read.
    if (e.geraCodigoZeltra) {
        d->SetEntidade(e.codzeltra);
        filtro = QStringLiteral(" AND C.CODZELTRA = :F");
        valorFiltro = e.codzeltra;
    } else if (e.tipoPacote == paIsolado) {
        d->SetEntidade(dm.CodigoDaEntidade(e.entidade));
        filtro = QStringLiteral(" AND C.EMPRESA = :F");
        // The entity number comes from the trimmed text; a non-numeric text becomes 0 through
        // QString::toInt.
        valorFiltro = e.entidade.trimmed().toInt();
    } else {
        // The whole municipality: every entity's debts under the client's court code.
        d->SetEntidade(dm.CodigoDoConjunto());
    }
    d->SetMunicipio(e.siafi);
    d->SetDataCriacaoXML(Hoje().toString(QStringLiteral("yyyy-MM-dd")));
    d->SetAnoReferencia(e.ano);
    canal.defineProgresso(1, 1);
    canal.defineEstadoLinha(descritor, eslConcluida);

    TConsulta q(dm.conexao(), SqlDividas(filtro));
    // INI and FIM are the year's first and last days. FIMANT is the previous 31 December, used for
    // the prior-year balance.
    q.setParams({{QStringLiteral("ANO"), e.ano},
                 {QStringLiteral("INI"), QDate(e.ano, 1, 1)},
                 {QStringLiteral("FIM"), QDate(e.ano, 12, 31)},
                 {QStringLiteral("FIMANT"), QDate(e.ano - 1, 12, 31)},
                 {QStringLiteral("F"), valorFiltro}});
    q.abre();
    // Only an empty result gives the negative declaration; the loop below then runs zero times and
    // the file is still saved.
    if (q.eof()) {
        const int i = loga(QStringLiteral("Declaração Negativa"));
        canal.defineEstadoLinha(i, eslConcluida);
        raiz->SetDeclaracaoNegativa(QStringLiteral("Nenhum dado a declarar"));
        canal.adicionaLinhaLog(QStringLiteral(
            "Informativo: Não foi informado nenhum precatório no cadastro de dívida do módulo contas"));
        erro = true;
    }
    for (; !q.eof(); q.proximo()) {
        // The number is padded with zeros to six digits and cut to the last six: NDIV 42 with
        // ANODIV 2020 gives "000042/2020", and 1234567 keeps "234567".
        const QString ndivida = q.texto(QStringLiteral("NDIV")).rightJustified(6, QLatin1Char('0')).right(6) +
                                QLatin1Char('/') + q.texto(QStringLiteral("ANODIV"));
        canal.defineEstadoLinha(loga(QStringLiteral("Número Dívida QORN: ") + ndivida), eslConcluida);
        TXMLPrecatorio_t* p = raiz->Precatorio()->Add();

        // Written, logged, then checked: a blank value is reported and the element stays empty.
        auto texto = [&](const QString& valor, const QString& legenda, const QString& falta) {
            const int i = loga(legenda + valor);
            if (!falta.isEmpty() && valor.trimmed().isEmpty())
                reporta(i, falta + kInforme);
            else
                canal.defineEstadoLinha(i, eslConcluida);
        };
        // A null date gives an empty string, which `texto` then reports as missing.
        auto data = [&](const char* coluna) {
            const QVariant v = q.valor(QString::fromLatin1(coluna));
            return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        };
        auto valor = [&](const char* coluna, const QString& legenda) {
            // Amounts are two-decimal text from the exact value and are never checked for blank.
            const QString t = q.valorExato(QString::fromLatin1(coluna)).texto(2);
            texto(t, legenda, {});
            return t;
        };

        const QString nacao = q.texto(QStringLiteral("NACAO"));
        p->SetNumAcao(nacao);
        texto(nacao, QStringLiteral("Número Ação: "), QStringLiteral("Número da Ação não Informado!!!"));
        const QString ajuizamento = data("DTAJUIZAMENTO");
        p->SetDataAjuizamento(ajuizamento);
        texto(ajuizamento, QStringLiteral("Data Ajuizamento: "),
              QStringLiteral("Número de Ajuizamento não Informado!!!"));
        const QString nprecat = q.texto(QStringLiteral("NPRECAT"));
        p->SetNumPrecatorio(nprecat);
        texto(nprecat, QStringLiteral("N.Precatório Zeltra: "),
              QStringLiteral("Número do Precatório Zeltra não Informado!!!"));
        // The SQL's COALESCE turns a null type into 0, which is reported as not informed while the
        // element still carries 0.
        const int tipo = q.inteiro(QStringLiteral("TIPOPRECAT"));
        p->SetTipoPrecatorio(tipo);
        {
            const int i = loga(QStringLiteral("Tipo Precatório: ") + DescricaoTipoPrecatorio(tipo));
            if (tipo == 0)
                reporta(i, QStringLiteral("Tipo de Precatório Zeltra não Informado!!!") + kInforme);
            else
                canal.defineEstadoLinha(i, eslConcluida);
        }
        const QString beneficiario = q.texto(QStringLiteral("BENEFICIARIO"));
        p->SetNomeBeneficiario(beneficiario);
        texto(beneficiario, QStringLiteral("Beneficiário: "),
              QStringLiteral("Beneficíario não Informado!!!"));
        const QString apresentacao = data("DATAAPRESENTACAO");
        p->SetDataApresentacao(apresentacao);
        texto(apresentacao, QStringLiteral("Data Apresentacao: "),
              QStringLiteral("Data de Apresentação não Informado!!!"));
        p->SetValorOriginal(valor("VLRORIGINAL", QStringLiteral("Valor Original: ")));
        p->SetValorAtualExercAnterior(valor("VLRATU3112ANT", QStringLiteral("Valor Exerc.Anterior: ")));
        p->SetValorVencido(valor("VLRVENCIDO", QStringLiteral("Valor Vencido: ")));
        p->SetValorAtualMonetaria(valor("VLRATMONETARIO", QStringLiteral("Valor Atual.Montetária: ")));
        p->SetValorCancelado(valor("VLRCANCELADO", QStringLiteral("Valor Cancelado: ")));
        p->SetValorPago(valor("VLRPAGO", QStringLiteral("Valor Pago: ")));
        p->SetValorAtualExerc(valor("VLRATU3112ATU", QStringLiteral("Valor Atualizado: ")));
        // A line of 59 asterisks separates one debt's block from the next in the log.
        canal.defineEstadoLinha(loga(QString(59, QLatin1Char('*'))), eslConcluida);
    }
    // The query is closed before the write, so it is released even if saving throws.
    q.fecha();

    // The wait window covers only the write, and it is closed before any write error is rethrown.
    canal.aguarde(true);
    try {
        GravaArquivoXML(doc->XML(), arquivo, kTipoEscritorAnual);
    } catch (...) {
        // The screen shows the failure, with the collector advice, in one box.
        canal.aguarde(false);
        throw;
    }
    canal.aguarde(false);
    return TResultadoAnual::Gravado;
}
