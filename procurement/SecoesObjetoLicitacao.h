/*
 * Builds the object-of-procurement parts of the court documents from a TProcessoLicitacao, reading
 * rows through AbreSecao into TClientDataSet and writing through setters of template section
 * types, so the same builders serve each document's element classes. The Gera... functions after
 * the namespace combine the namespace builders into nine section variants: goods, IT and works,
 * for adhesion, direct contracting and bidding process. Lote builders first read the process's
 * TIPOLIC, build the lote query from it, then walk the lote rows. For each row they pass the
 * dataset, still on that row, to item and quotation builders that open their own queries by NUMLIC
 * and ITEMP. Validation problems go to p.erro or p.vazio and are followed by a placeholder such as
 * "0", "N" or "0001-01-01", while a quotation without a quantity throws TErroGeracaoLicitacao
 * instead.
 */
#pragma once
// The lotes of goods and services with their items and price quotations, once for the three element
// trees: each document hands its own lote list.
#include "core/Funcoes.h"
#include "core/TextoGravado.h"
#include "core/ValorExato.h"
#include "procurement/SecoesComunsLicitacao.h"

namespace SecoesLicitacao {

// The supplier's document for a quotation: CNPJ and CPF kinds keep it, a foreign supplier gives its
// foreign document; anything else is "0" and an error line.
QString DocumentoFornecedor(const TProcessoLicitacao& p, const QString& codif, const QString& numero,
                            const QString& codtip, const QString& estrangeiro,
                            const QString& documentoEstrangeiro);
// "<record>- <description>", trimmed and cut to 250 characters.
QString DescricaoExtraOrcamentaria(const QString& ficha, const QString& descricao);
// The product as the court takes it: no accents, no invalid characters, at most 100 characters.
QString ProdutoLicitacao(const QString& texto);

// Kept as one constant because GeraClassificacaoEconomica reports it both for lote classifications
// and for composed-item classifications.
const QString kClassificacaoVazia =
    QStringLiteral("Licitação: A \"Classificação das Fichas da Despesa\" do Lote / "
                   "Item não pode ser vazio para o Processo Licitatório: ");

// Type 2 and the classification, or the extra-budgetary account under ClassificacaoEconomicaOutros.
template <class TClassificacao>
void GeraClassificacaoEconomica(const TProcessoLicitacao& p, const TClientDataSet& d, TClassificacao* c) {
    // Set before the branch, so both the extra-budgetary path and the ordinary path write
    // classification type 2.
    c->SetTipoClassificacaoEconomica(2);
    // Only an exact "S" after trimming takes the extra-budgetary path; "s", "N" or an empty value
    // fall through to the economic element.
    if (d.asString("EXTRA").trimmed() == QStringLiteral("S")) {
        auto* outros = c->ClassificacaoEconomicaOutros();
        // The code is a fixed literal; the record and its description go through
        // DescricaoExtraOrcamentaria, so their combined text is capped at 250 characters.
        outros->SetCodigoClassificacaoEconomicaOutros(QStringLiteral("88888888"));
        outros->SetDescricaoClassificacaoEconomicaOutros(
            DescricaoExtraOrcamentaria(d.asString("FICHA_EXTRA"), d.asString("DESCRICAO_EXTRA")));
        // Returning here skips SetCodigoClassificacaoEconomica, so an extra-budgetary row never
        // reports an empty ElementoEconomico.
        return;
    }
    const QString elemento = d.asString("ElementoEconomico").trimmed();
    if (elemento.isEmpty())
        p.erro(kClassificacaoVazia);
    // An empty element is reported and then written as "0", so the code element is still present.
    c->SetCodigoClassificacaoEconomica(elemento.isEmpty() ? QStringLiteral("0") : elemento);
}

// One quotation of an item or of a works lote.
template <class TOrcamento>
void GeraOrcamento(const TProcessoLicitacao& p, TOrcamento* o, const QString& documento,
                   const QVariant& codtip, const QVariant& data, const QString& unidade,
                   const QVariant& quantidade, const QVariant& valor) {
    // codtip is compared as text, so "02" selects CPF and "01" selects CNPJ, but an unpadded "2"
    // or "1" falls through to OutroDoc.
    const QString tipo = codtip.toString();
    if (tipo == QStringLiteral("02"))
        o->SetCPF(documento);
    else if (tipo == QStringLiteral("01"))
        o->SetCNPJ(documento);
    else
        o->SetOutroDoc(documento);
    // A missing quantity throws TErroGeracaoLicitacao, ending this generation, instead of being
    // reported and replaced by a placeholder the way the date check below is.
    if (quantidade.isNull())
        throw TErroGeracaoLicitacao(QStringLiteral("Processo Licitatório ") + p.proclic() +
                                    QStringLiteral(": item sem quantidade"));
    // The unit price goes through the same ValorExato and QuantidadeLicitacao formatting as the
    // quantity.
    o->SetValorUnitario(QuantidadeLicitacao(ValorExato(valor)));
    o->SetQuantidade(QuantidadeLicitacao(ValorExato(quantidade)));
    o->SetUnidadeMedida(unidade);
    // DataLicitacao gets the column name DTORC; an empty result is reported and written as
    // 0001-01-01, so SetDtOrcamento is called in every case.
    const QString dt = DataLicitacao(data, QStringLiteral("DTORC"));
    if (dt.isEmpty())
        p.erro(QStringLiteral(
            "Licitação: A \"Data da Cotação\" não pode ser vazio para o Processo Licitatório: "));
    o->SetDtOrcamento(dt.isEmpty() ? QStringLiteral("0001-01-01") : dt);
}

// Quantity times unit price, both rounded to five decimals, in hundred-thousandths.
qint64 ValorLinhaCotacao(const QVariant& quantidade, const QVariant& valor);

// The quotations of one works lote (the lote row current in `lote`). A process judged by item gives one
// quotation per row; by lote or globally, each supplier's rows are summed into one lote quotation. A
// supplier's group closes when the trimmed document changes (an empty document is a supplier too), so
// each supplier gets one quotation with its whole total.
template <class TLote>
void GeraOrcamentosLoteObra(const TProcessoLicitacao& p, const TClientDataSet& lote, TLote* l) {
    // TIPOLIC is read in a scoped dataset that closes before the quotation query opens. With no
    // row, tipoLic stays empty; if the query builder then returns no SQL, the lote gets no
    // quotation and no error.
    TDM& dm = p.geracao().dm();
    QString tipoLic;
    {
        TClientDataSet d(&dm.Conexao);
        AbreSecao(p, TZELTRA_LicSQL::sql_tipoLic(p.numlic()), d);
        tipoLic = d.isEmpty() ? QString() : d.asString("TIPOLIC");
    }
    const TTextoConsulta c = TZELTRA_LicSQL::sql_loteItemFichaCotacao(
        QString(), tipoLic, lote.asString("NUMLIC"), lote.asString("ITEMP"));
    if (c.sql.isEmpty())
        return;
    TClientDataSet d(&dm.Conexao);
    AbreSecao(p, c, d);
    if (d.isEmpty())
        return;
    // TIPO is taken from the first row only and chooses the mode for every row of the lote.
    d.first();
    const QString tipo = d.asString("TIPO").trimmed();
    // By item, each row becomes one quotation with that row's own unit, quantity and unit price.
    if (tipo == QStringLiteral("ITEM")) {
        for (; !d.eof(); d.next()) {
            const QString documento =
                DocumentoFornecedor(p, d.asString("CODIF"), d.asString("ZELTRA_NUMERO"), d.asString("CODTIP"),
                                    d.asString("ESTRANGEIRO"), d.asString("ESTRANGEIRO_DOC"));
            GeraOrcamento(p, l->OrcamentoLoteSim()->Add(), documento, d.fieldByName("CODTIP"),
                          d.fieldByName("DTORC"), d.asString("UnidadeMedida"), d.fieldByName("Quantidade"),
                          d.fieldByName("VLRUNI"));
        }
        return;
    }
    // Any TIPO other than ITEM, GLOBAL or LOTE writes no quotation for the lote, and reports no
    // error.
    if (tipo != QStringLiteral("GLOBAL") && tipo != QStringLiteral("LOTE"))
        return;
    // Holds one supplier's running group; aberto marks that the identity fields have already been
    // taken from the group's first row.
    struct TGrupo {
        bool aberto = false;
        QString codif, numero, codtip, estrangeiro, documentoEstrangeiro;
        qint64 total = 0; // hundred-thousandths
        // Overwritten by every row, so the group's quotation carries the DTORC of the supplier's
        // last row in index order.
        QVariant data;
    } grupo;
    // Writes the group as one lote quotation with unit LOTE, quantity 1 and unit price
    // total/100000. For example, rows 2 × 10.5 and 1 × 3.0 give 2100000 + 300000 = 2400000, so the
    // price is 24.0. Assigning a fresh TGrupo clears aberto and the total for the next supplier.
    const auto fecha = [&] {
        const QString documento = DocumentoFornecedor(p, grupo.codif, grupo.numero, grupo.codtip,
                                                      grupo.estrangeiro, grupo.documentoEstrangeiro);
        GeraOrcamento(p, l->OrcamentoLoteSim()->Add(), documento, QVariant(grupo.codtip), grupo.data,
                      QStringLiteral("LOTE"), QVariant(1.0), QVariant(double(grupo.total) / 100000.0));
        grupo = TGrupo{};
    };
    // Sorting by an index that ends in CODIF keeps one supplier's rows of the lote adjacent, which
    // the break on a change of number below relies on.
    d.setIndexFieldNames(QStringLiteral("NUMLIC;SESSAO;NumeroLote;ITEMP;CODIF"));
    for (d.first(); !d.eof(); d.next()) {
        const QString numero = d.asString("ZELTRA_NUMERO").trimmed();
        // The trimmed ZELTRA_NUMERO is compared, so the first row of a new number closes the
        // previous group before it opens its own.
        if (grupo.aberto && numero != grupo.numero)
            fecha();
        // Identity fields come from the group's first row; later rows with the same number only
        // add to the total and replace the date.
        if (!grupo.aberto) {
            grupo.aberto = true;
            grupo.codif = d.asString("CODIF").trimmed();
            grupo.numero = numero;
            grupo.codtip = d.asString("CODTIP").trimmed();
            grupo.estrangeiro = d.asString("ESTRANGEIRO").trimmed();
            grupo.documentoEstrangeiro = d.asString("ESTRANGEIRO_DOC").trimmed();
        }
        grupo.total += ValorLinhaCotacao(d.fieldByName("Quantidade"), d.fieldByName("VLRUNI"));
        grupo.data = d.fieldByName("DTORC");
    }
    // The final group has no following row to close it, so it is closed here.
    if (grupo.aberto)
        fecha();
    d.setIndexFieldNames({});
}

// The items of one lote (the lote row current in `lote`) with their quotations, or OrcamentoItemNao.
template <class TLote>
void GeraLoteCompostoItens(const TProcessoLicitacao& p, const TClientDataSet& lote, TLote* l) {
    // TEM_COTACAO on the current lote row decides both the S/N flag passed to the query and
    // whether items get quotations or OrcamentoItemNao.
    const bool cotacao = lote.fieldByName("TEM_COTACAO").toInt() > 0;
    TDM& dm = p.geracao().dm();
    QString tipoLic;
    {
        TClientDataSet d(&dm.Conexao);
        AbreSecao(p, TZELTRA_LicSQL::sql_tipoLic(p.numlic()), d);
        tipoLic = d.isEmpty() ? QString() : d.asString("TIPOLIC");
    }
    const TTextoConsulta c =
        TZELTRA_LicSQL::sql_loteItemFichaCotacao(cotacao ? QStringLiteral("S") : QStringLiteral("N"), tipoLic,
                                                 lote.asString("NUMLIC"), lote.asString("ITEMP"));
    if (c.sql.isEmpty())
        return;
    TClientDataSet d(&dm.Conexao);
    AbreSecao(p, c, d);
    // Holds the trimmed ITEM of the last opened item. A new item opens only when ITEM changes, so
    // a repeated ITEM that is not adjacent opens a second item.
    QString ultimo;
    decltype(l->LoteCompostoItensSim()->Add()) item = nullptr;
    for (d.first(); !d.eof(); d.next()) {
        // The `!item` test makes the first row open an item even when its ITEM is empty and so
        // equal to the initial value of ultimo.
        if (d.asString("ITEM").trimmed() != ultimo || !item) {
            ultimo = d.asString("ITEM").trimmed();
            item = l->LoteCompostoItensSim()->Add();
            // Product, quantity, unit and classification come from the item's first row; later
            // rows with the same ITEM only add quotations.
            item->SetProduto(ProdutoLicitacao(d.asString("Produto")));
            item->SetQuantidade(QuantidadeLicitacao(ValorExato(d.fieldByName("Quantidade"))));
            item->SetUnidadeMedida(d.asString("UnidadeMedida").trimmed());
            GeraClassificacaoEconomica(p, d, item->ClassificacaoEconomica());
            // Written once per item, and only when the lote has no quotation.
            if (!cotacao)
                item->SetOrcamentoItemNao(QStringLiteral("N"));
        }
        // With quotations, every row adds one quotation to the current item, including the row
        // that opened it.
        if (cotacao) {
            const QString documento =
                DocumentoFornecedor(p, d.asString("CODIF"), d.asString("ZELTRA_NUMERO"), d.asString("CODTIP"),
                                    d.asString("ESTRANGEIRO"), d.asString("ESTRANGEIRO_DOC"));
            GeraOrcamento(p, item->OrcamentoItemSim()->Add(), documento, d.fieldByName("CODTIP"),
                          d.fieldByName("DTORC"), d.asString("UnidadeMedida"), d.fieldByName("Quantidade"),
                          d.fieldByName("VLRUNI"));
        }
    }
}

// ns3:ComprasServicos (and the IT section's shared part): object code, lotes with their items, samples.
template <class TSecao> void GeraLotesComprasServicos(const TProcessoLicitacao& p, TSecao* s) {
    TDM& dm = p.geracao().dm();
    QString tipoLic;
    {
        TClientDataSet d(&dm.Conexao);
        AbreSecao(p, TZELTRA_LicSQL::sql_tipoLic(p.numlic()), d);
        tipoLic = d.isEmpty() ? QString() : d.asString("TIPOLIC");
    }
    // The lote query is built from the TIPOLIC read above; no SQL or no rows reports the missing
    // lote / item and adds no Lote.
    const TTextoConsulta c = TZELTRA_LicSQL::sql_loteItemFicha(tipoLic, p.numlic());
    TClientDataSet d(&dm.Conexao);
    if (!c.sql.isEmpty())
        AbreSecao(p, c, d);
    if (c.sql.isEmpty() || d.isEmpty()) {
        p.erro(QStringLiteral("Licitação: Pelo menos um lote / item deve ser informado para o Processo "
                              "Licitatório: "));
        return;
    }
    // Each lote row adds one Lote. GeraLoteCompostoItens receives d on that row and only reads
    // NUMLIC, ITEMP and TEM_COTACAO from it through a const reference.
    for (d.first(); !d.eof(); d.next()) {
        auto* l = s->Lote()->Add();
        l->SetNumeroLote(p.inteiro32(d.asString("NumeroLote"), QStringLiteral("NumeroLote")));
        // Trimmed, cut to 1000 characters by CortaTexto, then trimmed again, so a cut that ends on
        // a space leaves no trailing blank.
        l->SetDescricaoLote(CortaTexto(d.asString("DescricaoLote").trimmed(), 1000).trimmed());
        l->SetQuantidade(QuantidadeLicitacao(ValorExato(d.fieldByName("Quantidade"))));
        l->SetUnidadeMedida(d.asString("UnidadeMedida").trimmed());
        // An empty digits-only TipoExecucao is reported and written as "0".
        const QString execucao = DigitosLicitacao(d.asString("TipoExecucao"));
        if (execucao.isEmpty())
            p.erro(
                QStringLiteral("Licitação: O \"Tipo de Execução\" do Lote / Item não pode ser vazio para o "
                               "Processo Licitatório: "));
        l->SetTipoExecucao(execucao.isEmpty() ? QStringLiteral("0") : execucao);
        GeraClassificacaoEconomica(p, d, l->ClassificacaoEconomica());
        // Goods lotes always write OrcamentoLoteNao here; their quotations are attached per item
        // by GeraLoteCompostoItens.
        l->SetOrcamentoLoteNao(QStringLiteral("N"));
        GeraLoteCompostoItens(p, d, l);
    }
}

// Writes the object code from the digits of ObjetoLicitacao; an empty result is reported through
// p.vazio, and p.inteiro32 still receives the empty text.
template <class TSecao> void GeraObjetoLicitacao(const TProcessoLicitacao& p, TSecao* s) {
    const QString objeto = DigitosLicitacao(p.texto(QStringLiteral("ObjetoLicitacao")));
    if (objeto.isEmpty())
        p.vazio(QStringLiteral("O"), QStringLiteral("Objeto da licitação"));
    s->SetObjetoLicitacao(p.inteiro32(objeto, QStringLiteral("ObjetoLicitacao")));
}

template <class TSecao> void GeraAmostras(const TProcessoLicitacao& p, TSecao* s) {
    // Only an exact "S" after trimming writes the Amostra element; any other value, including an
    // empty one, writes AmostraNao "N".
    if (p.texto(QStringLiteral("POSSUI_AMOSTRA")).trimmed() != QStringLiteral("S")) {
        s->SetAmostraNao(QStringLiteral("N"));
        return;
    }
    const QString item = p.texto(QStringLiteral("AmostrasItem"));
    const QString rotulo = QStringLiteral("Licitação: O \"Tópico do Item no Edital (Amostras)\" ");
    // Emptiness and the 20-character TamanhoGravado limit are checked on the trimmed text, but a
    // valid value is written untrimmed; for example, " 4.2 " passes and keeps its spaces.
    if (item.trimmed().isEmpty())
        p.erro(rotulo + QStringLiteral("não pode ser vazio para o Processo Licitatório: "));
    else if (TamanhoGravado(item.trimmed()) > 20)
        p.erro(rotulo +
               QStringLiteral("não pode conter mais que 20 caracteres para o Processo Licitatório: "));
    // The condition repeats both checks above, so either failure writes "0" and AmostrasItem is
    // still present.
    s->Amostra()->SetAmostrasItem(
        item.trimmed().isEmpty() || TamanhoGravado(item.trimmed()) > 20 ? QStringLiteral("0") : item);
}

// One publication of the process (the current row of `d`).
template <class TPublicacao>
void GeraPublicacao(const TProcessoLicitacao& p, const TClientDataSet& d, TPublicacao* pub) {
    // CODPUBL is wrapped in quotes only to name the publication in the error messages.
    const QString codigo = QStringLiteral("\"") + d.asString("CODPUBL") + QStringLiteral("\"");
    const QString fim = QStringLiteral(" do Processo Licitatório: ");
    // QVariant::toInt gives 0 for a null or non-numeric VeiculoPublicacao, and no error is
    // reported.
    pub->SetVeiculoPublicacao(d.fieldByName("VeiculoPublicacao").toInt());
    const QString data = DataLicitacao(d.fieldByName("PublicacaoData"), QStringLiteral("PublicacaoData"));
    if (data.isEmpty())
        p.erro(QStringLiteral(
                   "Licitação: A \"Data da Publicação\" não pode ser vazio para a publicação com código ") +
               codigo + fim);
    // A missing date is reported and written as 0001-01-01.
    pub->SetPublicacaoData(data.isEmpty() ? QStringLiteral("0001-01-01") : data);
    const QString descricao = d.asString("PublicacaoDescr");
    const QString rotulo = QStringLiteral("Licitação: O \"Detalhamento da Publicação\" ");
    // Emptiness and the 100-character TamanhoGravado limit use the trimmed text. The untrimmed
    // text is written when valid, and "0" when either check fails.
    if (descricao.trimmed().isEmpty())
        p.erro(rotulo + QStringLiteral("não pode ser vazio para a publicação com código ") + codigo + fim);
    else if (TamanhoGravado(descricao.trimmed()) > 100)
        p.erro(rotulo +
               QStringLiteral("não pode conter mais que 100 caracteres para a publicação com código ") +
               codigo + fim);
    pub->SetPublicacaoDescr(descricao.trimmed().isEmpty() || TamanhoGravado(descricao.trimmed()) > 100
                                ? QStringLiteral("0")
                                : descricao);
    // PublicacaoOficial is copied as read, with no check.
    pub->SetPublicacaoOficial(d.asString("PublicacaoOficial"));
}

// The notice of a bidding process: number, date, publications and the participation guarantee.
template <class TSecao> void GeraEdital(const TProcessoLicitacao& p, TSecao* s) {
    auto* e = s->Edital();
    e->SetEditalNumero(p.texto(QStringLiteral("EditalNumero"), QStringLiteral("O"),
                               QString::fromUtf8("Número do Processo Licitatório")));
    e->SetEditalDt(p.data(QStringLiteral("EditalDt"), QStringLiteral("A"),
                          QStringLiteral("Data do Edital / Ratificação")));
    // Every publication row of the process becomes one EditalPublicacao; the same query also feeds
    // Credenciamento in GeraDadosLicitacao.
    TClientDataSet d(&p.geracao().dm().Conexao);
    AbreSecao(p, TZELTRA_LicSQL::sql_publicacaoLic(p.numlic()), d);
    for (d.first(); !d.eof(); d.next())
        GeraPublicacao(p, d, e->EditalPublicacao()->Add());
    // Compared as stored: a lower-case "s" writes no guarantee.
    if (p.texto(QStringLiteral("GarantiaEdital")).trimmed() != QStringLiteral("S"))
        return;
    // Reached only when GarantiaEdital is an exact "S", so the topic and both values are written
    // together or not at all.
    e->SetGarantiaEditalItem(
        p.texto(QStringLiteral("GarantiaEditalItem"), QStringLiteral("O"),
                QString::fromUtf8("Tópico do Item no Edital (Garantia para participação)")));
    // Emptiness is tested on the column's text, but the written value comes from p.valor through
    // ValorColunaLicitacao; an empty column is reported through p.vazio and written as "0".
    const auto valor = [&](const char* coluna, const QString& rotulo) {
        if (p.texto(QLatin1String(coluna)).trimmed().isEmpty()) {
            p.vazio(QStringLiteral("O"), rotulo);
            return QStringLiteral("0");
        }
        return ValorColunaLicitacao(p.valor(QLatin1String(coluna)));
    };
    e->SetGarantiaEditalValor(
        valor("GarantiaEditalValor", QString::fromUtf8("Valor do Edital (Garantia para participação)")));
    e->SetGarantiaEditalPercente(valor(
        "GarantiaEditalPercente", QString::fromUtf8("Percentual do Valor (Garantia para participação)")));
}

// The identification of a direct contracting, written inside its object section.
template <class TDados> void GeraDadosLicitacao(const TProcessoLicitacao& p, TDados* dl) {
    // The code is read as an integer. Separately, when its text has any digits according to
    // DigitosLicitacao, the current step's line on the channel is marked eslConcluida.
    const qint64 codigo = p.inteiro(QStringLiteral("CodigoLicitacao"), QStringLiteral("O"),
                                    QStringLiteral("Código da Licitação do Tribunal"));
    dl->SetCodigoLicitacao(codigo);
    if (!DigitosLicitacao(p.texto(QStringLiteral("CodigoLicitacao"))).isEmpty())
        p.geracao().canal().defineEstadoLinha(p.geracao().vEtapaAtual(), eslConcluida);
    // Must be non-empty, unchanged by DigitosLicitacao and at most 8 characters after trimming;
    // "123456789" has 9 and is reported. A failure writes "0", while a valid value is written as
    // read, untrimmed.
    QString processo = p.texto(QStringLiteral("NumeroProcessoAdm"));
    const QString aparado = processo.trimmed();
    if (aparado.isEmpty()) {
        p.vazio(QStringLiteral("O"), QStringLiteral("Número do Processo Administrativo"));
        processo = QStringLiteral("0");
    } else if (aparado != DigitosLicitacao(aparado) || aparado.size() > 8) {
        p.erro(QStringLiteral(
            "Licitação: O \"Número do Processo Administrativo\" não pode ser alfanumérico e nem "
            "conter mais que 8 dígitos para o Processo Licitatório: "));
        processo = QStringLiteral("0");
    }
    dl->SetNumeroProcessoAdm(processo);
    dl->SetAnoProcessoAdm(p.inteiro32(QStringLiteral("AnoProcessoAdm"), QStringLiteral("O"),
                                      QStringLiteral("Ano do Processo Administrativo")));
    // QuantidadeLotes is read with QVariant::toInt, so zero, negative or non-numeric values are
    // reported and written as 0.
    const int lotes = p.valor(QStringLiteral("QuantidadeLotes")).toInt();
    if (lotes < 1)
        p.erro(QStringLiteral(
            "Licitação: Os Itens ou Lotes devem ser informados para o Processo Licitatório: "));
    dl->SetQuantidadeLotes(lotes < 1 ? 0 : lotes);
    dl->SetDescricaoObj(
        p.texto(QStringLiteral("DescricaoObjeto"), QStringLiteral("O"), QStringLiteral("Objeto")));
    dl->SetJustificativaObj(p.texto(QStringLiteral("JustificativaContratacao"), QStringLiteral("A"),
                                    QStringLiteral("Justificativa para Contratação")));
    // The expected total must be above zero; otherwise it is reported and written as "0", else it
    // is written with two decimals through texto(2).
    const TValor total = ValorExato(p.valor(QStringLiteral("TotalPrevistoLicValor")));
    if (total <= TValor()) {
        p.erro(QStringLiteral(
            "Licitação: O \"Valor Previsto\" não pode ser menor ou igual à zero para o Processo "
            "Licitatório: "));
        dl->SetVlTotalLicitacao(QStringLiteral("0"));
    } else {
        dl->SetVlTotalLicitacao(total.texto(2));
    }
    // Each publication of the process adds one Credenciamento entry through GeraPublicacao, with
    // the same date and description checks.
    TClientDataSet d(&p.geracao().dm().Conexao);
    AbreSecao(p, TZELTRA_LicSQL::sql_publicacaoLic(p.numlic()), d);
    for (d.first(); !d.eof(); d.next())
        GeraPublicacao(p, d, dl->Credenciamento()->Add());
    // Subcontratacao is copied as read, with no check.
    dl->SetSubcontratacao(p.texto(QStringLiteral("Subcontratacao")));
}

// The eight declarations of an IT purchase request: "S" only for an exact "S"; an empty one is an error.
template <class TSecao> void GeraDeclaracoesTI(const TProcessoLicitacao& p, TSecao* s) {
    using TSetter = void (TSecao::*)(const QString&);
    // Each declaration pairs a column, the section setter called through a member pointer, and the
    // label used in the empty-value message.
    struct TDeclaracao {
        const char* coluna;
        TSetter grava;
        const char* texto;
    };
    // The array is walked in order, so the setters are called in this order.
    const TDeclaracao declaracoes[] = {
        {"FinalidadeEquipamento", &TSecao::SetFinalidadeEquipamento,
         "No pedido de compra, consta a finalidade da aquisição dos equipamentos"},
        {"CompatCompuSistemas", &TSecao::SetCompatibilidadeCompuitadoresSistemas,
         "Consta no pedido a necessidade de compatibilidade com os demais computadores e sistemas (parque de "
         "TI) "
         "do órgão"},
        {"PedSubEquipAntigos", &TSecao::SetPedidoSubstituicaoEquipamentoAntigos,
         "Consta no pedido substituição do equipamentos antigos por novos e há justificativa adequada para "
         "tal "
         "substituição"},
        {"PedidoNomesMarcas", &TSecao::SetPedidoNomesMarcas,
         "Consta no pedido nomes e marcas de equipamentos"},
        {"DescricaoTecnica", &TSecao::SetDescricaoTecnica,
         "Consta no pedido informações sobre descrição técnica dos equipamentos para sua finalidade de uso"},
        {"SoftwareProprietario", &TSecao::SetSoftwareProprietario,
         "Consta no pedido a necessidade de software proprietário do mesmo fabricante do equipamento"},
        {"ManuaisEmPortugues", &TSecao::SetManuaisEmPortugues,
         "Consta no pedido a necessidade de manuais (impressos ou em mídia digital) em língua portuguesa"},
        {"CertificadoANATEL", &TSecao::SetCertificadoANATEL,
         "Consta no pedido a exigência de certificação ou homologação da ANATEL"},
    };
    for (const TDeclaracao& d : declaracoes) {
        const QString v = p.texto(QLatin1String(d.coluna)).trimmed();
        // An empty value is reported but still written, as "N"; any value other than an exact "S",
        // such as a lower-case "s", also writes "N".
        if (v.isEmpty())
            p.erro(QStringLiteral("Licitação: \"Compras e Serviços de TI - ") + QString::fromUtf8(d.texto) +
                   QStringLiteral("\" não pode ser vazio para o Processo Licitatório: "));
        (s->*d.grava)(v == QStringLiteral("S") ? QStringLiteral("S") : QStringLiteral("N"));
    }
}

// Same as GeraObjetoLicitacao, but the code goes to SetObjetoLicitacaoTI, the IT section's object
// element.
template <class TSecao> void GeraObjetoLicitacaoTI(const TProcessoLicitacao& p, TSecao* s) {
    const QString objeto = DigitosLicitacao(p.texto(QStringLiteral("ObjetoLicitacao")));
    if (objeto.isEmpty())
        p.vazio(QStringLiteral("O"), QStringLiteral("Objeto da licitação"));
    s->SetObjetoLicitacaoTI(p.inteiro32(objeto, QStringLiteral("ObjetoLicitacao")));
}

// "-23,5505" gives "23.5505000": no sign, a point, filled or cut to ten characters.
QString CoordenadaLicitacao(const QString& texto);

// One kind of works row into the lote's kinds (at most one element; a row no rule takes adds nothing).
template <class TTipos> void GeraTipoObra(TTipos* tipos, const QString& cabecalho, int codigo) {
    QString c = cabecalho.trimmed();
    // Only ASCII A–Z are lowered, by adding 32 to the code point. Accented capitals stay as they
    // are, so an upper-case "CONSTRUÇÃO, ..." header becomes "construÇÃo, ..." and matches none of
    // the three headers below.
    for (QChar& ch : c)
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            ch = QChar(ch.unicode() + 32);
    // With no header, the code alone picks one of eleven lists and is added as that list's value;
    // any other code adds nothing.
    if (c.isEmpty()) {
        switch (codigo) {
        case 7:
            tipos->AssessoriasConsultoriasTecnicas()->Add(7);
            break;
        case 8:
            tipos->AuditoriaObrasServicosEngenharia()->Add(8);
            break;
        case 5:
            tipos->ElaboracaoProjetoBasicoProjetoExecutivo()->Add(5);
            break;
        case 10:
            tipos->EnsaiosTecnologicos()->Add(10);
            break;
        case 9:
            tipos->EstudosImpactoAmbiental()->Add(9);
            break;
        case 4:
            tipos->EstudosViabilidadeTecnicaEconomica()->Add(4);
            break;
        case 12:
            tipos->LevantamentoAerofotogrametrico()->Add(12);
            break;
        case 11:
            tipos->LevantamentosTopograficosBatimetricosGeodesicos()->Add(11);
            break;
        case 14:
            tipos->Outros()->Add(14);
            break;
        case 6:
            tipos->PericiasAvaliacoes()->Add(6);
            break;
        case 13:
            tipos->SondagensOutrosProcedimentosInvestigacaoGeotecnica()->Add(13);
            break;
        default:
            break;
        }
    } else if (c == QString::fromUtf8("conserto, instalação ou manutenção em:")) {
        tipos->ConsertoInstalacaoManutencaoEm()->Add(codigo);
    } else if (c == QString::fromUtf8("conservação, reparação ou manutenção de:")) {
        tipos->ConservacaoReparacaoManutencaoDe()->Add(codigo);
    } else if (c == QString::fromUtf8("construção, reforma ou ampliação de:")) {
        tipos->ConstrucaoReformaAmpliacaoDe()->Add(codigo);
    }
}

// The lotes of works: regime, classification, kinds, places and quotations.
template <class TSecao> void GeraLotesObra(const TProcessoLicitacao& p, TSecao* s) {
    TDM& dm = p.geracao().dm();
    QString tipoLic;
    {
        TClientDataSet d(&dm.Conexao);
        AbreSecao(p, TZELTRA_LicSQL::sql_tipoLic(p.numlic()), d);
        tipoLic = d.isEmpty() ? QString() : d.asString("TIPOLIC");
    }
    // The same lote lookup as the goods section: TIPOLIC first, then sql_loteItemFicha. No SQL or
    // no rows reports the missing lote and adds no Lote.
    const TTextoConsulta c = TZELTRA_LicSQL::sql_loteItemFicha(tipoLic, p.numlic());
    TClientDataSet lotes(&dm.Conexao);
    if (!c.sql.isEmpty())
        AbreSecao(p, c, lotes);
    if (c.sql.isEmpty() || lotes.isEmpty()) {
        p.erro(QStringLiteral("Licitação: Pelo menos um lote / item deve ser informado para o Processo "
                              "Licitatório: "));
        return;
    }
    const QString rotuloLocal = QStringLiteral(
        "Licitação: A \"Descrição do Local da Obra ou da Prestação do Serviço\" do Lote / Item ");
    for (lotes.first(); !lotes.eof(); lotes.next()) {
        auto* l = s->Lote()->Add();
        l->SetNumeroLote(p.inteiro32(lotes.asString("NumeroLote"), QStringLiteral("NumeroLote")));
        l->SetDescricaoLote(CortaTexto(lotes.asString("DescricaoLote").trimmed(), 1000).trimmed());
        const QString execucao = DigitosLicitacao(lotes.asString("TipoExecucao"));
        if (execucao.isEmpty())
            p.erro(
                QStringLiteral("Licitação: O \"Tipo de Execução\" do Lote / Item não pode ser vazio para o "
                               "Processo Licitatório: "));
        // Unlike goods lotes, TipoExecucao here is converted with p.inteiro32 after the empty
        // check, with no "0" fallback.
        l->SetTipoExecucao(p.inteiro32(execucao, QStringLiteral("TipoExecucao")));
        GeraClassificacaoEconomica(p, lotes, l->ClassificacaoEconomica());

        // NUMLIC and ITEMP of the current lote key the kind, location and quotation queries. Each
        // query runs in its own scoped dataset, which closes before the next opens.
        const QString numlic = lotes.asString("NUMLIC");
        const QString itemp = lotes.asString("ITEMP");
        {
            TClientDataSet d(&dm.Conexao);
            AbreSecao(p, TZELTRA_LicSQL::sql_infoObrasLic(numlic, itemp), d);
            // No kind row is reported. Each row's header and COD_INFOBRAS_TP_TCE code go through
            // GeraTipoObra, so a row that matches no rule adds nothing.
            if (d.isEmpty())
                p.erro(QStringLiteral(
                    "Licitação: Identifique o tipo de obra ou serviço de engenharia do Lote / Item "
                    "para o Processo Licitatório: "));
            for (d.first(); !d.eof(); d.next())
                GeraTipoObra(
                    l->TipoObraServicoEng(), d.asString("DESCTOPICO_INFOBRAS_TP"),
                    p.inteiro32(d.asString("COD_INFOBRAS_TP_TCE"), QStringLiteral("COD_INFOBRAS_TP_TCE")));
        }
        {
            TClientDataSet d(&dm.Conexao);
            AbreSecao(p, TZELTRA_LicSQL::sql_localizacaoObrasLic(numlic, itemp), d);
            if (d.isEmpty())
                p.erro(QStringLiteral(
                    "Licitação: Informe a Localizações de Obras ou Serviços de Engenharia (Lote / "
                    "Item) para o Processo Licitatório: "));
            // Each location row adds one LocalizacaoObra. Its description is trimmed before both
            // the checks and the write, unlike the samples item and publications.
            for (d.first(); !d.eof(); d.next()) {
                auto* local = l->LocalizacaoObra()->Add();
                const QString descricao = d.asString("LocalObraServico").trimmed();
                if (descricao.isEmpty())
                    p.erro(rotuloLocal + QStringLiteral("não pode ser vazio para o Processo Licitatório: "));
                else if (TamanhoGravado(descricao) > 100)
                    p.erro(rotuloLocal +
                           QStringLiteral("não pode conter mais que 100 caracteres para o Processo "
                                          "Licitatório: "));
                local->SetLocalObraServico(
                    descricao.isEmpty() || TamanhoGravado(descricao) > 100 ? QStringLiteral("0") : descricao);
                const QString latitude = d.asString("Latitude").trimmed();
                const QString longitude = d.asString("Longitude").trimmed();
                // Both coordinates are required together: if either is empty, both are written as
                // "0"; otherwise each goes through CoordenadaLicitacao.
                if (latitude.isEmpty() || longitude.isEmpty()) {
                    p.erro(QStringLiteral(
                        "Licitação: A \"Latitude e Longitude do Local da Obra ou da Prestação do "
                        "Serviço\" do Lote / Item não pode ser vazio para o Processo Licitatório: "));
                    local->SetLatitude(QStringLiteral("0"));
                    local->SetLongitude(QStringLiteral("0"));
                } else {
                    local->SetLatitude(CoordenadaLicitacao(latitude));
                    local->SetLongitude(CoordenadaLicitacao(longitude));
                }
            }
        }
        // With no quotation, the lote writes OrcamentoLoteNao and is reported by its ITEMP;
        // otherwise GeraOrcamentosLoteObra reads the same current lote row.
        if (lotes.fieldByName("TEM_COTACAO").toInt() < 1) {
            l->SetOrcamentoLoteNao(QStringLiteral("N"));
            p.erro(QStringLiteral("Licitação: O item \"") + itemp +
                   QStringLiteral("\" não possuí cotação informada para o Processo Licitatório: "));
        } else {
            GeraOrcamentosLoteObra(p, lotes, l);
        }
    }
}

// The technical-visit element is created only when VISTATECNICA is "S" after trimming; otherwise
// the section gets none and no field is checked.
template <class TSecao> void GeraVistaTecnica(const TProcessoLicitacao& p, TSecao* s) {
    if (p.texto(QStringLiteral("VISTATECNICA")).trimmed() != QStringLiteral("S"))
        return;
    auto* v = s->VistaTecnica();
    const QString empresas = p.texto(QStringLiteral("VTecQtidadeEmpresas"));
    if (DigitosLicitacao(empresas).isEmpty()) {
        p.erro(QStringLiteral(
            "Licitação: A \"Quantidade de empresa que realizaram visita técnica\" não pode ser vazio "
            "para o Processo Licitatório: "));
        v->SetVTecQtidadeEmpresas(0);
    } else {
        // A count with digits is written only when COMP is "3" after trimming; any other COMP
        // writes 0 without an error.
        const bool encerrada = p.texto(QStringLiteral("COMP")).trimmed() == QStringLiteral("3");
        v->SetVTecQtidadeEmpresas(encerrada ? p.inteiro32(empresas, QStringLiteral("VTecQtidadeEmpresas"))
                                            : 0);
    }
    const QString item = p.texto(QStringLiteral("VTecItemEdital")).trimmed();
    if (item.isEmpty())
        p.erro(QStringLiteral(
            "Licitação: O \"Tópico do item no edital da visita técnica\" não pode ser vazio para o "
            "Processo Licitatório: "));
    // A non-empty topic is written as QString::number of the InteiroDigitos result, so it carries
    // no leading zeros; an empty one writes "0".
    v->SetVTecItemEdital(item.isEmpty()
                             ? QStringLiteral("0")
                             : QString::number(InteiroDigitos(item, QStringLiteral("VTecItemEdital"))));
    const QString prazo = p.texto(QStringLiteral("VTecPrazoEmDias"));
    if (DigitosLicitacao(prazo).isEmpty())
        p.erro(QStringLiteral(
            "Licitação: O \"Prazo (em dias) para a realização da visita técnica\" não pode ser vazio "
            "para o Processo Licitatório: "));
    // p.inteiro32 is called even after an empty deadline has been reported.
    v->SetVTecPrazoEmDias(p.inteiro32(prazo, QStringLiteral("VTecPrazoEmDias")));
    const QString curriculo = p.texto(QStringLiteral("VTecExigeCurriculoProfissional"));
    if (curriculo.trimmed().isEmpty())
        p.erro(QStringLiteral(
            "Licitação: \"Há exigência de apresentação de currículo dos profissionais indicados para a "
            "visita técnica\" não pode ser vazio para o Processo Licitatório: "));
    // An empty answer is reported and written as "N"; any other answer is written untrimmed, as
    // read, and the CREA_SP answer below follows the same rule.
    v->SetVTecExigeCurriculoProfissional(curriculo.trimmed().isEmpty() ? QStringLiteral("N") : curriculo);
    const QString crea = p.texto(QStringLiteral("VTecExigeCREA_SP"));
    if (crea.trimmed().isEmpty())
        p.erro(QStringLiteral(
            "Licitação: \"Há exigência de visto do CREA/SP para empresas sediadas em outros estados\" "
            "não pode ser vazio para o Processo Licitatório: "));
    v->SetVTecExigeCREA_SP(crea.trimmed().isEmpty() ? QStringLiteral("N") : crea);
}

// Same as GeraObjetoLicitacao, but the code goes to SetObjetoLicitacaoEN, the works section's
// object element.
template <class TSecao> void GeraObjetoLicitacaoEN(const TProcessoLicitacao& p, TSecao* s) {
    const QString objeto = DigitosLicitacao(p.texto(QStringLiteral("ObjetoLicitacao")));
    if (objeto.isEmpty())
        p.vazio(QStringLiteral("O"), QStringLiteral("Objeto da licitação"));
    s->SetObjetoLicitacaoEN(p.inteiro32(objeto, QStringLiteral("ObjetoLicitacao")));
}

} // namespace SecoesLicitacao

// The works section of the adhesion document: object code, lotes, technical visit.
template <class TSecao> void GeraObrasServicosEngenharia(const TProcessoLicitacao& p, TSecao* s) {
    // Each builder reads p on its own and writes its own parts of s, so the three steps share no
    // state besides the process.
    SecoesLicitacao::GeraObjetoLicitacaoEN(p, s);
    SecoesLicitacao::GeraLotesObra(p, s);
    SecoesLicitacao::GeraVistaTecnica(p, s);
}

// The direct-contracting works variant adds the process identification through s->DadosLicitacao()
// between the object code and the lotes, and writes no notice.
template <class TSecao>
void GeraObrasServicosEngenhariaContratacaoDireta(const TProcessoLicitacao& p, TSecao* s) {
    SecoesLicitacao::GeraObjetoLicitacaoEN(p, s);
    SecoesLicitacao::GeraDadosLicitacao(p, s->DadosLicitacao());
    SecoesLicitacao::GeraLotesObra(p, s);
    SecoesLicitacao::GeraVistaTecnica(p, s);
}

// The IT section: the goods section's content with its own object element and the eight declarations.
template <class TSecao> void GeraComprasServicosTI(const TProcessoLicitacao& p, TSecao* s) {
    SecoesLicitacao::GeraObjetoLicitacaoTI(p, s);
    SecoesLicitacao::GeraDeclaracoesTI(p, s);
    SecoesLicitacao::GeraLotesComprasServicos(p, s);
    SecoesLicitacao::GeraAmostras(p, s);
}

// The direct-contracting IT variant follows GeraComprasServicosTI, with GeraDadosLicitacao on
// s->DadosLicitacao() called right after the object code.
template <class TSecao> void GeraComprasServicosTIContratacaoDireta(const TProcessoLicitacao& p, TSecao* s) {
    SecoesLicitacao::GeraObjetoLicitacaoTI(p, s);
    SecoesLicitacao::GeraDadosLicitacao(p, s->DadosLicitacao());
    SecoesLicitacao::GeraDeclaracoesTI(p, s);
    SecoesLicitacao::GeraLotesComprasServicos(p, s);
    SecoesLicitacao::GeraAmostras(p, s);
}

// The goods-and-services section of the direct-contracting document: object code, the process's
// identification, lotes, samples.
template <class TSecao> void GeraComprasServicosContratacaoDireta(const TProcessoLicitacao& p, TSecao* s) {
    SecoesLicitacao::GeraObjetoLicitacao(p, s);
    SecoesLicitacao::GeraDadosLicitacao(p, s->DadosLicitacao());
    SecoesLicitacao::GeraLotesComprasServicos(p, s);
    SecoesLicitacao::GeraAmostras(p, s);
}

// The goods-and-services section of the adhesion document: object code, lotes, samples.
template <class TSecao> void GeraComprasServicos(const TProcessoLicitacao& p, TSecao* s) {
    SecoesLicitacao::GeraObjetoLicitacao(p, s);
    SecoesLicitacao::GeraLotesComprasServicos(p, s);
    SecoesLicitacao::GeraAmostras(p, s);
}

// The object sections of the bidding-process document: the lotes are followed by the notice.
template <class TSecao> void GeraComprasServicosLicitacao(const TProcessoLicitacao& p, TSecao* s) {
    SecoesLicitacao::GeraObjetoLicitacao(p, s);
    SecoesLicitacao::GeraLotesComprasServicos(p, s);
    SecoesLicitacao::GeraEdital(p, s);
    SecoesLicitacao::GeraAmostras(p, s);
}

// The bidding-process IT variant is the IT content plus the notice, called after the lotes and
// before the samples.
template <class TSecao> void GeraComprasServicosTILicitacao(const TProcessoLicitacao& p, TSecao* s) {
    SecoesLicitacao::GeraObjetoLicitacaoTI(p, s);
    SecoesLicitacao::GeraDeclaracoesTI(p, s);
    SecoesLicitacao::GeraLotesComprasServicos(p, s);
    SecoesLicitacao::GeraEdital(p, s);
    SecoesLicitacao::GeraAmostras(p, s);
}

// The bidding-process works variant writes the works lotes, then the notice, then the technical
// visit.
template <class TSecao> void GeraObrasServicosEngenhariaLicitacao(const TProcessoLicitacao& p, TSecao* s) {
    SecoesLicitacao::GeraObjetoLicitacaoEN(p, s);
    SecoesLicitacao::GeraLotesObra(p, s);
    SecoesLicitacao::GeraEdital(p, s);
    SecoesLicitacao::GeraVistaTecnica(p, s);
}
