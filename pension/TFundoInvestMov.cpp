/*
 * Writes the month's investment-fund movements as XML. The entity scope comes from the client's
 * balance type, as in the register. Each movement row is joined to its fund for the
 * classification, redemption type and court code, and rows come newest movement first. Every row
 * is checked and written, with value at risk and volatility only where TemRisco allows. A month
 * with no rows gets the negative declaration together with a logged error, and the file is saved
 * either way.
 */
#include "pension/TFundoInvestMov.h"
#include "bindings/ZELTRA_FUNDOS_INVESTIMENTO_2015_A.h"
#include "core/TClientDataSet.h"
#include "monthly/TEscopoEntidade.h"
#include "monthly/TdmMensais.h"

using namespace ZELTRA_FUNDOS_INVESTIMENTO_2015_A;

// Below 301 the previous list applies, which leaves out 201, 211 and 224. From 301 up the current
// list applies, which leaves out 301 and 314. Any other value, 0 included, reports risk. Example:
// 305 gives true, 314 gives false.
bool TFundoInvestMov::TemRisco(int rendaFixa) {
    if (rendaFixa < 301)
        return rendaFixa != 201 && rendaFixa != 211 && rendaFixa != 224;
    return rendaFixa != 301 && rendaFixa != 314;
}

// Trims trailing zeros, then a dangling point: "3.000" becomes "3." and then "3", and "0.000"
// becomes "0". This is correct only while texto(kCasas) always has a fractional part, since
// otherwise the zeros of a whole number would be cut.
QString TFundoInvestMov::TextoSemZeros(TValor valor) {
    QString texto = valor.texto(TValor::kCasas);
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    if (texto.endsWith(QLatin1Char('.')))
        texto.chop(1);
    return texto;
}

void TFundoInvestMov::gera() {
    TClientDataSet& aux = *dm_.cds.cdsAux;
    aux.close();
    aux.setCommandText(QStringLiteral("SELECT ADP_TIPOBALANC FROM CADCLI"));
    aux.open();
    const bool consolidado = aux.asString(QStringLiteral("ADP_TIPOBALANC")).trimmed() == QLatin1String("G");
    aux.close();
    const TEscopoEntidade escopo(dm_.ENTIDADE.trimmed(), dm_.TCE.trimmed(), consolidado);
    QVariantMap parametros = escopo.parametros();
    parametros.insert(QStringLiteral("MES"), Mes_);

    dm_.alteraLabel(dados_.legenda);
    TXMLFundosInvestimento_t* raiz = abre<TXMLFundosInvestimento_t>(dm_.SCHEMA_FUNDO_MOV);
    descritor(raiz->Descritor());
    // The filter uses MES alone, with no year. The scope text must bring its own spacing before
    // ORDER BY.
    if (!consulta(QStringLiteral("MovimentoFundo"),
                  "SELECT A.*, B.RENDAFIXA, B.PRAZORESGATETIPO, B.COD_TCE FROM TABFUNDOINVESTMOV A "
                  "INNER JOIN TABFUNDOINVEST B ON B.CODFI = A.CODFI "
                  "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA WHERE A.MES = :MES" +
                      escopo.condicao(QStringLiteral("C.EMPRESA")) + "ORDER BY A.CODMOV DESC",
                  parametros))
        return;
    dm_.processaMensagens();
    if (!dm_.CONTINUA())
        return;
    TClientDataSet& q = *dm_.cds.QRGERAL;
    // The declaration is written and the error logged, so an empty month still produces a file but
    // ends as failed.
    if (q.isEmpty()) {
        raiz->SetDeclaracaoNegativa(QStringLiteral("Nenhum dado a declarar"));
        erro(QStringLiteral("Não foi informada nenhuma movimentação de Fundo de Investimento"));
    }
    const int mes = Mes_.toInt();
    const auto dinheiro = [&](TXMLFundoInvestimento_t* item, const char* elemento, const char* coluna) {
        item->SetTexto(QString::fromLatin1(elemento), q.asValor(QString::fromLatin1(coluna)).texto(2));
    };
    for (q.first(); !q.eof() && dm_.CONTINUA(); q.next()) {
        dm_.processaMensagens();
        const QString codigo = q.asString(QStringLiteral("COD_TCE")).trimmed();
        registro_ = "Código Fundo " + codigo;
        const int rendaFixa = q.asInteger(QStringLiteral("RENDAFIXA"));
        // In January, previous codes from 201 up are also accepted; in other months only 301 and
        // up. For example, 205 passes in month 1 and is logged in month 2. The row is written
        // either way.
        if (!EnquadramentoValido(rendaFixa, mes))
            erro("Cadastro: Enquadramento informado para o Fundo " + codigo +
                 " não está de acordo com a Resolução 4963/2021!!! Entre no cadastro do Fundo de "
                 "Investimento e "
                 "efetue a alteração.");
        // Only the presence of the redemption type is checked here; its value is validated in the
        // register.
        if (q.asString(QStringLiteral("PRAZORESGATETIPO")).trimmed().isEmpty())
            erro("Cadastro: Campo Tipo de Prazo de Resgate deve ser informado (Código Fundo: " + codigo +
                 ")");

        TXMLFundoInvestimento_t* item = raiz->FundoInvestimento()->Add();
        item->SetCodigo(codigo.toInt());
        dinheiro(item, "PercentualInvestido", "PERCINVESTIDO");
        dinheiro(item, "Resgate", "RESGATE");
        dinheiro(item, "Reinvestimento", "REINVESTIMENTO");
        dinheiro(item, "RendimentonoPeriodo", "RENDIMENTOPERIODO");
        dinheiro(item, "Saldo", "SALDO");
        item->SetNumeroDocumentoAPR(q.asString(QStringLiteral("NUMERODOCUMENTOAPR")));
        if (TemRisco(rendaFixa)) {
            dinheiro(item, "ValueatRisk", "VALUEATRISK");
            item->SetVolatilidade(TextoSemZeros(q.asValor(QStringLiteral("VOLATILIDADE"))));
        }
        item->SetFatoRelevante(q.asString(QStringLiteral("FATORELEVANTE")));
        dinheiro(item, "Provisionamento", "PROVISIONAMENTO");
        item->SetQuantidadeCotas(CotasPrevidencia(q.asRealNaoMonetario(QStringLiteral("QTDCOTAS"))));
        item->SetValorUnitarioCota(
            CotaUnitariaPrevidencia(q.asRealNaoMonetario(QStringLiteral("VALORUNITCOTA"))));
        // A blank holder count is logged and written as 0. A value quantidade rejects leaves the
        // element out.
        if (q.asString(QStringLiteral("QTDCOTISTAS")).trimmed().isEmpty()) {
            erro("Movimento: Campo \"Qtd. Cotistas\" deve ser informado (Código Fundo: " + codigo + ")");
            item->SetQuantidadeCotistas(0);
        } else if (const auto n = quantidade(q.fieldByName(QStringLiteral("QTDCOTISTAS")),
                                             QStringLiteral("Quantidade de Cotistas"), registro_)) {
            item->SetQuantidadeCotistas(*n);
        }
        // A blank patrimony is logged, but the element is still written from whatever asValor
        // returns.
        if (q.asString(QStringLiteral("PATRIMONIOLIQUIDO")).trimmed().isEmpty())
            erro("Movimento: Campo \"Patrimonio Liquido\" deve ser informado (Código Fundo: " + codigo + ")");
        dinheiro(item, "PatrimonioLiquido", "PATRIMONIOLIQUIDO");
        const QString obs = q.asString(QStringLiteral("OBSERVACAO"));
        if (!obs.trimmed().isEmpty()) {
            if (obs.size() < 3)
                erro("Movimento: Campo Observação deve ter mais de 2 caracteres (Código Fundo: " + codigo +
                     ")");
            item->SetObservacao(obs);
        }
        dm_.atualizaProgressBar(TBarra::Progresso, -1, -1, true, false);
    }
    // This is also reached when the loop stopped because CONTINUA turned false, so a cancelled run
    // still saves a file holding the rows written so far.
    dm_.alteraStatusXML(status_ == 1 ? eslConcluida : eslFalhou);
    salva();
}
