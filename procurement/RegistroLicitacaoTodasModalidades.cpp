/*
 * Fills the bidding-process record (L1::TXMLRegistroPrecosNao1_t) from one TProcessoLicitacao.
 * EscreveRegistroPrecosNao1 sets the process's own fields and calls the section helpers in a fixed
 * sequence. The committee, performance-certificate, economic-index and appeal helpers each open
 * their own query for the process number through AbreSecao and walk every row. A missing or
 * invalid value is reported through p.vazio, p.erro or ErroCodigo, and a placeholder such as "0",
 * "N" or "0001-01-01" is usually written in its place, so the field still receives a value after
 * the problem is reported.
 */
#include "procurement/RegistroLicitacaoTodasModalidades.h"
#include "core/TextoGravado.h"
#include "core/ValorExato.h"
#include "procurement/SecoesComunsLicitacao.h"
#include "procurement/SecoesModalidadeLicitacao.h"
#include "procurement/SecoesObjetoLicitacao.h"
#include <functional>

namespace L1 = ZELTRA4_LIC_REG_NAO1_2017_A;
using SecoesLicitacao::AbreSecao;
using SecoesLicitacao::ErroCodigo;

namespace {

// Passed as the article with a label to p.vazio, p.data and p.texto, matching the "O \"…\"" and "A
// \"…\"" openings of this file's own messages: kA goes with labels such as dates and
// justifications, kO with the others.
const QString kO = QStringLiteral("O");
const QString kA = QStringLiteral("A");

// A number of at most 8 digits, written as stored; anything else "0" with the message `invalido`.
QString NumeroAte8(const QString& valor, const std::function<void()>& vazio,
                   const std::function<void()>& invalido) {
    const QString aparado = valor.trimmed();
    if (aparado.isEmpty()) {
        vazio();
        return QStringLiteral("0");
    }
    // The value is invalid when DigitosLicitacao changes the trimmed text or the text is longer
    // than 8 characters: "123456789" fails on length with 9. The callbacks, not this function,
    // report the problem.
    if (aparado != DigitosLicitacao(aparado) || aparado.size() > 8) {
        invalido();
        return QStringLiteral("0");
    }
    // Only the trimmed text was checked; the stored text is returned untrimmed, so " 123 " passes
    // as "123" and is written as " 123 ".
    return valor;
}

// Writes the committee section: one entry per member in parallel lists (CPF, name, role, post,
// post nature), then the designation acts from a second query, then the designation dates taken
// from the member rows. Errors name the committee by CODCOMISS.
void GeraComissao(const TProcessoLicitacao& p, L1::TXMLRegistroPrecosNao1_t* r) {
    TClientDataSet m(&p.geracao().dm().Conexao);
    AbreSecao(p, TZELTRA_LicSQL::sql_membrosComissaoLic(p.numlic()), m);
    // With no member rows the committee section is never reached, and the portaria query is not
    // opened either.
    if (m.isEmpty())
        return;
    auto* c = r->ComissaoLicitacao();
    const QString comissao = QString::fromUtf8("Licitação: %1 não pode ser vazio para a Comissão código ");
    const auto erro = [&](const TClientDataSet& d, const QString& texto) {
        ErroCodigo(p, texto, d.asString(QStringLiteral("CODCOMISS")));
    };
    for (m.first(); !m.eof(); m.next()) {
        const QString cpf = DigitosLicitacao(m.asString(QStringLiteral("CPFIntegrante")));
        if (cpf.isEmpty())
            erro(m, comissao.arg(QString::fromUtf8("O \"CPF do Membro da Comissão\"")));
        // Each member is added even when a value was reported empty, which keeps the five lists
        // the same length and aligned by member index.
        c->CPFIntegrante()->Add(cpf);
        const QString nome = m.asString(QStringLiteral("NomeIntegrante"));
        if (nome.trimmed().isEmpty())
            erro(m, comissao.arg(QString::fromUtf8("O \"Nome do Membro da Comissão\"")));
        c->NomeIntegrante()->Add(nome);
        // Role and nature are converted with toInt, so a null or non-numeric column becomes 0
        // without a report.
        c->AtribuicaoIntegrante()->Add(m.fieldByName(QStringLiteral("AtribuicaoIntegrante")).toInt());
        const QString cargo = m.asString(QStringLiteral("CargoOcupadoIntegrante"));
        if (cargo.trimmed().isEmpty())
            erro(m, comissao.arg(
                        QString::fromUtf8("O \"Cargo Ocupado no Orgão / Entidade do Membro da Comissão\"")));
        c->CargoOcupadoIntegrante()->Add(cargo);
        c->NaturezaCargoOcupado()->Add(m.fieldByName(QStringLiteral("NaturezaCargoOcupado")).toInt());
    }
    // The committee type is read from the last member row after the loop, while the
    // designation-act columns below are read from the first row; each of these committee-level
    // values comes from a single row.
    m.last();
    c->SetTipoComissaoLicitacao(m.fieldByName(QStringLiteral("TipoComissaoLicitacao")).toInt());

    TClientDataSet a(&p.geracao().dm().Conexao);
    AbreSecao(p, TZELTRA_LicSQL::sql_portariaComissaoLic(p.numlic()), a);
    // Each act row adds exactly one number and one year, so NumAtoDesignacao and AnoAtoDesignacao
    // stay index-aligned; an invalid number becomes "0" through NumeroAte8.
    for (a.first(); !a.eof(); a.next()) {
        const QString portaria = QString::fromUtf8("O \"Número da Portaria para a Comissão\"");
        c->NumAtoDesignacao()->Add(NumeroAte8(
            a.asString(QStringLiteral("NumAtoDesignacao")), [&] { erro(a, comissao.arg(portaria)); },
            [&] {
                erro(a, QString::fromUtf8("Licitação: ") + portaria +
                            QString::fromUtf8(
                                " não pode ser alfanumérico e nem conter mais que 8 dígitos para a "
                                "Comissão código "));
            }));
        const QString data = DataLicitacao(a.fieldByName(QStringLiteral("AnoAtoDesignacao")),
                                           QStringLiteral("AnoAtoDesignacao"));
        if (data.isEmpty())
            erro(a, comissao.arg(QString::fromUtf8("A \"Data da Portaria para a Comissão\"")));
        // The year is the first four characters of the date text, e.g. "2019-03-05" gives 2019; a
        // missing date is reported and written as year 0.
        c->AnoAtoDesignacao()->Add(data.isEmpty() ? 0 : data.left(4).toInt());
    }

    m.first();
    // The publication date is written only when the flag is exactly "S" after trimming; a reported
    // missing date becomes "0001-01-01".
    if (m.asString(QStringLiteral("AtoDesignacaoCommissao")).trimmed() == QStringLiteral("S")) {
        const QString data = DataLicitacao(m.fieldByName(QStringLiteral("AtoDesignacaoCommissaoDt")),
                                           QStringLiteral("AtoDesignacaoCommissaoDt"));
        if (data.isEmpty())
            erro(m, comissao.arg(
                        QString::fromUtf8("A \"Data da Publicação do Ato de Designação da Comissão\"")));
        c->SetAtoDesignacaoComissaoDt(data.isEmpty() ? QStringLiteral("0001-01-01") : data);
    }
    const QString inicio =
        DataLicitacao(m.fieldByName(QStringLiteral("DT_INI_PI")), QStringLiteral("DT_INI_PI"));
    const QString fim =
        DataLicitacao(m.fieldByName(QStringLiteral("DT_FIM_PI")), QStringLiteral("DT_FIM_PI"));
    // The mandate start and end are written only for committee type "1" with both dates present;
    // missing dates here are not reported.
    if (m.asString(QStringLiteral("TipoComissaoLicitacao")).trimmed() == QStringLiteral("1") &&
        !inicio.isEmpty() && !fim.isEmpty()) {
        c->SetAtoDesignacaoComissaoInicio(inicio);
        c->SetAtoDesignacaoComissaoFim(fim);
    }
}

// Adds one performance certificate per row, with errors keyed by the item code ITEMP. An empty
// topic or description is replaced by "0"; a description is also replaced when TamanhoGravado of
// its trimmed text exceeds 100.
void GeraAtestados(const TProcessoLicitacao& p, L1::TXMLRegistroPrecosNao1_t* r) {
    TClientDataSet d(&p.geracao().dm().Conexao);
    AbreSecao(p, TZELTRA_LicSQL::sql_atestadoDesempenhoLic(p.numlic()), d);
    const QString item = QString::fromUtf8("Licitação: %1 para o Item ");
    for (d.first(); !d.eof(); d.next()) {
        const auto erro = [&](const QString& texto) {
            ErroCodigo(p, item.arg(texto), d.asString(QStringLiteral("ITEMP")));
        };
        auto* a = r->AtestadoDesempenho()->Add();
        a->SetNumeroLote(d.fieldByName(QStringLiteral("NumeroLote")).toInt());
        const QString topico = d.asString(QStringLiteral("AtestadoEditalItem"));
        if (topico.trimmed().isEmpty())
            erro(QString::fromUtf8(
                "O \"Tópico do Item no Edital do Atestado de Desempenho\" não pode ser vazio"));
        a->SetAtestadoEditalItem(topico.trimmed().isEmpty() ? QStringLiteral("0") : topico);
        const QString descricao = d.asString(QStringLiteral("AtestadoDescricao"));
        if (descricao.trimmed().isEmpty())
            erro(QString::fromUtf8("A \"Descrição do Atestado de Desempenho\" não pode ser vazio"));
        else if (TamanhoGravado(descricao.trimmed()) > 100)
            erro(QString::fromUtf8(
                "A \"Descrição do Atestado de Desempenho\" não pode conter mais que 100 caracteres"));
        // The same two tests as the error branch decide the written value, so the stored text is
        // kept only when it is non-empty and within 100.
        a->SetAtestadoDescricao(descricao.trimmed().isEmpty() || TamanhoGravado(descricao.trimmed()) > 100
                                    ? QStringLiteral("0")
                                    : descricao);
        // Shared by percentage and quantity: a null or blank column is reported with the given
        // label and written as "0"; otherwise ValorColunaLicitacao formats it.
        const auto valor = [&](const char* coluna, const QString& rotulo) {
            const QVariant v = d.fieldByName(QLatin1String(coluna));
            if (v.isNull() || v.toString().trimmed().isEmpty()) {
                erro(rotulo);
                return QStringLiteral("0");
            }
            return ValorColunaLicitacao(v);
        };
        a->SetAtestadoPercentual(
            valor("AtestadoPercentual",
                  QString::fromUtf8("O \"Percentual do Atestado de Desempenho\" não pode ser vazio")));
        a->SetAtestadoQuantidade(
            valor("AtestadoQuantidade",
                  QString::fromUtf8("A \"Quantidade do Atestado de Desempenho\" não pode ser vazio")));
    }
}

// Adds one economic index per row; errors here go through p.vazio for the process, not with a row
// code.
void GeraIndices(const TProcessoLicitacao& p, L1::TXMLRegistroPrecosNao1_t* r) {
    TClientDataSet d(&p.geracao().dm().Conexao);
    AbreSecao(p, TZELTRA_LicSQL::sql_indicesEconomicosLic(p.numlic()), d);
    for (d.first(); !d.eof(); d.next()) {
        auto* i = r->IndiceEconomico()->Add();
        const int tipo = d.fieldByName(QStringLiteral("IndiceEconomicoTipo")).toInt();
        // Type 8 goes into the other-type subsection with Outro set to 8 and its own description;
        // every other type, including 0 from a null or non-numeric column, is written directly as
        // IndiceEconomicoTipo.
        if (tipo == 8) {
            auto* outro = i->IndiceEconomicoOutroTipo();
            outro->SetOutro(8);
            const QString descricao = d.asString(QStringLiteral("DESCROUTROS"));
            if (descricao.trimmed().isEmpty())
                p.vazio(kA, QString::fromUtf8("Descrição do Outro Índice Econômico"));
            outro->SetDescricao(descricao.trimmed().isEmpty() ? QStringLiteral("0") : descricao);
        } else {
            i->SetIndiceEconomicoTipo(tipo);
        }
        const QString topico = d.asString(QStringLiteral("IndiceEconomicoItemEdital"));
        if (topico.trimmed().isEmpty())
            p.vazio(kO, QString::fromUtf8("Tópico do Item no Edital do Índice Econômico"));
        i->SetIndiceEconomicoItemEdital(topico.trimmed().isEmpty() ? QStringLiteral("0") : topico);
        // Only a null value counts as missing here; a blank text still reaches
        // ValorColunaLicitacao, unlike the certificates' check.
        const QVariant valor = d.fieldByName(QStringLiteral("IndiceEconomicoValor"));
        if (valor.isNull())
            p.vazio(kO, QString::fromUtf8("Valor do Índice Econômico"));
        i->SetIndiceEconomicoValor(valor.isNull() ? QStringLiteral("0") : ValorColunaLicitacao(valor));
    }
}

// Minutes with their date: "S" and the date, or the date's error.
template <class TAta>
void Ata(const TProcessoLicitacao& p, TAta* ata, const QString& coluna, const QString& artigo,
         const QString& rotulo) {
    ata->SetExisteData(QStringLiteral("S"));
    // ExisteData is set before, and independently of, whatever p.data returns for the column.
    ata->SetData(p.data(coluna, artigo, rotulo));
}

// Writes the judgment section in one of two layouts chosen by Lei13121. Habilitation minutes exist
// when JulgRecursosAtaJulgHab is "S"; proposal minutes exist unless the situation is "2" or "4".
// The opening and judgment minutes of a kind share one date column.
void GeraJulgamento(const TProcessoLicitacao& p, L1::TXMLRegistroPrecosNao1_t* r) {
    const bool h = p.texto(QStringLiteral("JulgRecursosAtaJulgHab")).trimmed() == QStringLiteral("S");
    const QString situacao = p.texto(QStringLiteral("SituacaoLicitacao")).trimmed();
    // Example: situation "4" gives pr false, so both proposal minutes are written as "N" and no
    // proposal date is requested.
    const bool pr = situacao != QStringLiteral("2") && situacao != QStringLiteral("4");
    const QString quadro = p.texto(QStringLiteral("QuadroCompAberturaProp")).trimmed() == QStringLiteral("S")
                               ? QStringLiteral("S")
                               : QStringLiteral("N");
    const QString hab = QStringLiteral("JulgRecursosAtaJulgHabDt");
    const QString habRotulo = QString::fromUtf8("Data da ata de julgamento dos documentos de habilitação");
    const QString prop = QStringLiteral("JulgRecursosAtaAberturaPropDt");
    const QString propRotulo = QStringLiteral("Data de Abertura dos Envelopes");
    // A generic lambda, so the same proposal logic serves both JulgamentoSemInversao and
    // JulgamentoComInversao, whose section types differ.
    const auto propostas = [&](auto* j) {
        if (pr) {
            Ata(p, j->ExisteAtaAberturaJulgamentoPropostas(), prop, kA, propRotulo);
            Ata(p, j->ExisteAtaJulgamentoPropostas(), prop, kA, propRotulo);
        } else {
            j->SetNaoExisteAtaAberturaJulgamentoPropostas(QStringLiteral("N"));
            j->SetNaoExisteAtaJulgamentoPropostas(QStringLiteral("N"));
        }
    };
    // Only an exact "N" selects the layout without inversion, where habilitation precedes
    // proposals; any other value, empty included, selects the inverted layout, which writes
    // proposals first and a single combined habilitation minute.
    if (p.texto(QStringLiteral("Lei13121")).trimmed() == QStringLiteral("N")) {
        auto* j = r->JulgamentoSemInversao();
        if (h) {
            Ata(p, j->ExisteAtaAberturaDocumentosHabilitacao(), hab, kA, habRotulo);
            Ata(p, j->ExisteAtaJulgamentoDocumentosHabilitacao(), hab, kA, habRotulo);
        } else {
            j->SetNaoExisteAtaAberturaDocumentosHabilitacao(QStringLiteral("N"));
            j->SetNaoExisteAtaJulgamentoDocumentosHabilitacao(QStringLiteral("N"));
        }
        propostas(j);
        j->SetQuadroComparativoAberturaProposta(quadro);
    } else {
        auto* j = r->JulgamentoComInversao();
        propostas(j);
        if (h)
            Ata(p, j->ExisteAtaAberturaJulgamentoDocumentosHabilitacao(), hab, kA, habRotulo);
        else
            j->SetNaoExisteAtaAberturaJulgamentoDocumentosHabilitacao(QStringLiteral("N"));
        j->SetQuadroComparativoAberturaProposta(quadro);
    }
}

// Adds one appeal per row; the supplier's document comes from DocumentoFornecedor and errors are
// keyed by CODIF.
void GeraRecursos(const TProcessoLicitacao& p, L1::TXMLRegistroPrecosNao1_t* r) {
    TClientDataSet d(&p.geracao().dm().Conexao);
    AbreSecao(p, TZELTRA_LicSQL::sql_recursosLic(p.numlic()), d);
    const QString responsavel =
        QString::fromUtf8("Licitação: %1 não pode ser vazio para o responsável com código ");
    for (d.first(); !d.eof(); d.next()) {
        const QString codif = d.asString(QStringLiteral("CODIF"));
        const QString documento = SecoesLicitacao::DocumentoFornecedor(p, d, codif);
        auto* rec = r->Recurso()->Add();
        // Document type by CODTIP: "01" writes it as CNPJ, "02" as CPF, and any other code, empty
        // included, as OutroDoc.
        const QString codtip = d.asString(QStringLiteral("CODTIP")).trimmed();
        if (codtip == QStringLiteral("01"))
            rec->SetCNPJ(documento);
        else if (codtip == QStringLiteral("02"))
            rec->SetCPF(documento);
        else
            rec->SetOutroDoc(documento);
        const QString data = DataLicitacao(d.fieldByName(QStringLiteral("RecursoDtImpetracao")),
                                           QStringLiteral("RecursoDtImpetracao"));
        if (data.isEmpty())
            ErroCodigo(p, responsavel.arg(QString::fromUtf8("A \"Data (Interposição de Recurso)\"")), codif);
        rec->SetRecursoDtImpetracao(data.isEmpty() ? QStringLiteral("0001-01-01") : data);
        const QString prazo = d.asString(QStringLiteral("RecursoPrazoLegal"));
        if (prazo.trimmed().isEmpty())
            ErroCodigo(p,
                       responsavel.arg(QString::fromUtf8(
                           "O campo \"Foi Respeitado o Prazo Legal para Interposição do Recurso\"")),
                       codif);
        // A reported empty deadline flag is written as "N"; otherwise the untrimmed text is
        // written.
        rec->SetRecursoPrazoLegal(prazo.trimmed().isEmpty() ? QStringLiteral("N") : prazo);
        const QString resultado = d.asString(QStringLiteral("RecursoResultado")).trimmed();
        if (resultado.isEmpty())
            ErroCodigo(p,
                       responsavel.arg(
                           QString::fromUtf8("O campo \"Resultado do Recurso (Interposição de Recurso)\"")),
                       codif);
        // QString::toInt yields 0 for non-numeric text, so such a result is written as 0 without a
        // report; only an empty one is reported.
        rec->SetRecursoResultado(resultado.isEmpty() ? 0 : resultado.toInt());
    }
}

// A date of the process's calendar; a cancelled process ("4") may leave it empty.
void DataCalendario(const TProcessoLicitacao& p, const QString& coluna, const QString& rotulo,
                    void (L1::TXMLRegistroPrecosNao1_t::*grava)(const QString&),
                    L1::TXMLRegistroPrecosNao1_t* r) {
    // The setter arrives as a member pointer so the three calendar dates share this logic. A date
    // already readable is written as read; otherwise, for any situation but "4", the value p.data
    // returns with the article and label is written, and for "4" the date stays unset.
    const QString data = DataLicitacao(p.valor(coluna), coluna);
    if (!data.isEmpty())
        (r->*grava)(data);
    else if (p.texto(QStringLiteral("SituacaoLicitacao")).trimmed() != QStringLiteral("4"))
        (r->*grava)(p.data(coluna, kA, rotulo));
}

} // namespace

// Fills the record field by field; most checks report and substitute a value rather than return,
// so the rest of the record is still written after a reported problem.
void EscreveRegistroPrecosNao1(const TProcessoLicitacao& p, L1::TXMLRegistroPrecosNao1_t* r) {
    r->SetLicitacaoPossuiParticipantes(p.texto(QStringLiteral("LicitacaoPossuiParticipantes")));
    r->SetCodigoLicitacao(p.inteiro(QStringLiteral("CodigoLicitacao"), kO,
                                    QString::fromUtf8("Código da Licitação do Tribunal")));
    // Marks the channel row of the current step (vEtapaAtual) as eslConcluida as soon as the
    // tribunal code holds any digit, before any other field is checked.
    if (!DigitosLicitacao(p.texto(QStringLiteral("CodigoLicitacao"))).isEmpty())
        p.geracao().canal().defineEstadoLinha(p.geracao().vEtapaAtual(), eslConcluida);
    // An empty number goes to p.vazio, a non-numeric or over-8-digit one to p.erro; both are
    // written as "0".
    r->SetNumeroProcessoAdm(NumeroAte8(
        p.texto(QStringLiteral("NumeroProcessoAdm")),
        [&] { p.vazio(kO, QString::fromUtf8("Número do Processo Administrativo")); },
        [&] {
            p.erro(QString::fromUtf8(
                "Licitação: O \"Número do Processo Administrativo\" não pode ser alfanumérico e "
                "nem conter mais que 8 dígitos para o Processo Licitatório: "));
        }));
    r->SetAnoProcessoAdm(
        p.inteiro32(QStringLiteral("AnoProcessoAdm"), kO, QStringLiteral("Ano do Processo Administrativo")));
    r->SetNumeroLicitacao(
        p.texto(QStringLiteral("NumeroLicitacao"), kO, QString::fromUtf8("Número da Modalidade")));
    r->SetAnoLicitacao(
        p.inteiro32(QStringLiteral("AnoLicitacao"), kO, QString::fromUtf8("Ano do Processo Licitatório")));
    r->SetLei13121(p.texto(QStringLiteral("Lei13121")));
    r->SetDescricaoObjeto(p.texto(QStringLiteral("DescricaoObjeto"), kO, QStringLiteral("Objeto")));
    r->SetJustificativaContratacao(p.texto(QStringLiteral("JustificativaContratacao"), kA,
                                           QString::fromUtf8("Justificativa para Contratação")));
    // A total of zero or below is reported and written as "0.00"; a positive total is written with
    // two decimals through texto(2).
    const TValor total = ValorExato(p.valor(QStringLiteral("TotalPrevistoLicValor")));
    if (total <= TValor()) {
        p.erro(QString::fromUtf8(
            "Licitação: O \"Valor Previsto\" não pode ser menor ou igual à zero para o Processo "
            "Licitatório: "));
        r->SetTotalLicitacaoValor(QStringLiteral("0.00"));
    } else {
        r->SetTotalLicitacaoValor(total.texto(2));
    }
    const QString tipo = p.texto(QStringLiteral("TipoLicitacao")).trimmed();
    if (tipo.isEmpty())
        p.erro(QString::fromUtf8(
            "Licitação: O \"Critério de Julgamento\" não pode ser vazio para para o Processo "
            "Licitatório: "));
    // An empty criterion is reported and written as 0; otherwise the trimmed text is converted by
    // p.inteiro32 with the column name.
    r->SetTipoLicitacao(tipo.isEmpty() ? 0 : p.inteiro32(tipo, QStringLiteral("TipoLicitacao")));
    r->SetSubcontratacao(p.texto(QStringLiteral("Subcontratacao")));
    r->SetBeneficioLei1232006(p.valor(QStringLiteral("BeneficioLei1232006")).toInt());
    GeraExistenciaRecursos(p, r);
    // A missing or non-positive lot count (null converts to 0) is reported and written as 0.
    const int lotes = p.valor(QStringLiteral("QuantidadeLotes")).toInt();
    if (lotes < 1)
        p.erro(QString::fromUtf8(
            "Licitação: Os Itens ou Lotes devem ser informados para o Processo Licitatório: "));
    r->SetQuantidadeLotes(lotes < 1 ? 0 : lotes);

    // The object type picks one of three object sections; empty is reported, while any other
    // unlisted value writes no object section and is not reported.
    const QString compra = p.texto(QStringLiteral("COMPRA")).trimmed();
    if (compra.isEmpty())
        p.vazio(kO, QStringLiteral("Tipo de Objeto"));
    else if (compra == QStringLiteral("COMPRASERVICOS"))
        GeraComprasServicosLicitacao(p, r->ComprasServicos());
    else if (compra == QStringLiteral("COMPRASERVICOSTI"))
        GeraComprasServicosTILicitacao(p, r->ComprasServicosTI());
    else if (compra == QStringLiteral("OBRA"))
        GeraObrasServicosEngenhariaLicitacao(p, r->ObrasServicosEngenharia());

    // CONCORRENCIA and OUTRAS share the competition section; as with the object type, an unlisted
    // modality writes none and is not reported.
    const QString modalidade = p.texto(QStringLiteral("MODLICITACAO")).trimmed();
    if (modalidade.isEmpty())
        p.vazio(kO, QStringLiteral("Enquadramento / Modalidade"));
    else if (modalidade == QStringLiteral("CONCORRENCIA") || modalidade == QStringLiteral("OUTRAS"))
        GeraConcorrencia(p, r);
    else if (modalidade == QStringLiteral("TOMADA"))
        GeraTomadaPrecos(p, r);
    else if (modalidade == QStringLiteral("CONVITE"))
        GeraConvite(p, r);
    else if (modalidade == QStringLiteral("PREGAOELETRONICO"))
        GeraPregaoEletronico(p, r);
    else if (modalidade == QStringLiteral("PREGAOPRESENCIAL"))
        GeraPregaoPresencial(p, r);
    else if (modalidade == QStringLiteral("CONTRATACAORDC"))
        GeraContratacaoRDC(p, r);

    // GeraLRF reaches the record only through these callables: the two article sections and the
    // "does not apply" setter.
    GeraLRF(
        p, [r] { return r->LRFArtigo16(); }, [r] { return r->LRFArtigo17(); },
        [r](const QString& s) { r->SetLRFNaoSeEnquadra(s); });
    r->SetParecerTecnicoJuridico(p.texto(QStringLiteral("ParecerTecnicoJuridico"), kO,
                                         QString::fromUtf8("Parecer técnico-jurídico"), QStringLiteral("N")));
    // The hearing date is requested only when AudienciaPublica is exactly "S".
    if (p.texto(QStringLiteral("AudienciaPublica")).trimmed() == QStringLiteral("S"))
        r->SetAudienciaPublicaDt(
            p.data(QStringLiteral("AudienciaPublicaDt"), kA, QString::fromUtf8("Data da audiência pública")));
    DataCalendario(p, QStringLiteral("DatasEntregaPropostaDt"),
                   QStringLiteral("Data de Abertura dos Envelopes"),
                   &L1::TXMLRegistroPrecosNao1_t::SetDatasEntregaPropostaDt, r);
    DataCalendario(p, QStringLiteral("DatasAberturaLicitacaoDt"),
                   QString::fromUtf8("Data do Edital / Ratificação"),
                   &L1::TXMLRegistroPrecosNao1_t::SetDatasAberturaLicitacaoDt, r);
    DataCalendario(p, QStringLiteral("DatasJulgamentoDt"), QString::fromUtf8("Data de Realização"),
                   &L1::TXMLRegistroPrecosNao1_t::SetDatasJulgamentoDt, r);
    GeraComissao(p, r);
    GeraAtestados(p, r);
    GeraIndices(p, r);
    r->SetTributosFederais(p.texto(QStringLiteral("TributosFederais")));
    r->SetTributosEstaduais(p.texto(QStringLiteral("TributosEstaduais")));
    r->SetTributosMunicipais(p.texto(QStringLiteral("TributosMunicipais")));
    GeraJulgamento(p, r);
    GeraRecursos(p, r);
    // An empty flag is reported and left unset; "S" is written as "S" and any other text as "N".
    const QString sessao = p.texto(QStringLiteral("SessaoPublica")).trimmed();
    if (sessao.isEmpty())
        p.erro(QString::fromUtf8(
            "Licitação: O campo \"Sessão Pública\" não pode ser vazio para o Processo Licitatório: "));
    else
        r->SetSessaoPublica(sessao == QStringLiteral("S") ? QStringLiteral("S") : QStringLiteral("N"));
    // The publication date is requested unless the flag is exactly "N", so an empty flag still
    // asks for it; the same holds for the adjudication date below.
    if (p.texto(QStringLiteral("HOUVEPUBLIC_HOM_TCE")).trimmed() != QStringLiteral("N"))
        r->SetHomologacaoPublicacaoDt(p.data(
            QStringLiteral("HomologacaoPublicacaoDt"), kA,
            QString::fromUtf8("Data da publicação (Procedimento comprovação da publicação da homologação)")));
    if (p.texto(QStringLiteral("HOUVEPUBLIC_ADJ_TCE")).trimmed() != QStringLiteral("N"))
        r->SetAdjudicacaoDt(
            p.data(QStringLiteral("AdjudicacaoDt"), kA,
                   QString::fromUtf8("Data da publicação (Procedimento comprovação da publicação da "
                                     "adjudicação)")));
    GeraAutorizacao(p, r->Autorizacao());
    // The situation text is trimmed before p.inteiro32 converts it with the column name.
    r->SetSituacaoLicitacao(p.inteiro32(p.texto(QStringLiteral("SituacaoLicitacao")).trimmed(),
                                        QStringLiteral("SituacaoLicitacao")));
    r->SetDtSituacaoLicitacao(
        p.data(QStringLiteral("DtSituacaoLicitacao"), kA, QStringLiteral("Data do Encerramento")));
    // The description is trimmed and written with no check, so it may be empty.
    r->SetDescricaoSituacaoLicitacao(p.texto(QStringLiteral("DescricaoSituacaoLicitacao")).trimmed());
}
