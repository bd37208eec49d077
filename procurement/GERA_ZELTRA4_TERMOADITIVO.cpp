/*
 * Builds the contract-amendments document for the chosen entity, one element per amendment row of
 * the filtered query. Each element carries codes, type, justification, dates, commitments,
 * guarantee, authorization, publications and signers. Missing data is written as an error line
 * followed by a solution text rather than stopping the run; only a court code that is not an
 * integer throws. Court codes come from one TCodigoTermo, which numbers amendments without a
 * stored code consecutively. Each amendment, and each commitment it lists, queues send marks in
 * g.CdsGrava with a shared batch, and ConcluiDocumentoContrato finishes the document.
 */
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/ZELTRA4_TERMOADITIVO_2021_A.h"
#include "core/Funcoes.h"
#include "core/TClientDataSet.h"
#include "core/TDM.h"
#include "core/TextoGravado.h"
#include "procurement/ComumContratos.h"
#include "procurement/GeradoresContratos.h"
#include "procurement/TFiltroEnvio.h"

namespace T = ZELTRA4_TERMOADITIVO_2021_A;

namespace {

// Amendments of the entity's contracts dated in the exercise, whose ajuste and process went out.
const QString& ConsultaTermos() {
    // Built once as a function-local static. TERMOADITIVOVALOR is always non-negative: -150.00
    // becomes 150.00 and NULL becomes 0. TERMOADITIVONUMERO is the integer cast of the first five
    // characters of TERMO.
    static const QString sql =
        QStringLiteral(
            "SELECT A.CODIGO CODIGOTERMO, A.CONTRATO, A.TERMO, B.EMPRESA, C.PROCLIC, C.NUMLIC, A.DTLAN AS "
            "DTTERMO, C.CODTCE AS CODIGOLICITACAO, B.AJUSTE_ZELTRA AS CODIGOAJUSTE, D.NUMAJUSTE, A.CODTCE AS "
            "TERMOADITIVOCODIGO, CAST(SUBSTRING(A.TERMO FROM 1 FOR 5) AS INTEGER) AS TERMOADITIVONUMERO, "
            "EXTRACT(YEAR FROM A.DTLAN) AS TERMOADITIVOANO, A.FOLHA_TERMO AS TERMOADITIVOFLS, CASE WHEN "
            "A.VALOR < 0 THEN CAST(A.VALOR AS NUMERIC(14,2)) * -1 ELSE CAST(COALESCE(A.VALOR,0) AS "
            "NUMERIC(14,2)) END TERMOADITIVOVALOR, A.DESCRICAO AS TERMOADITIVOOBJETIVO, A.TIPO_TCE AS "
            "TIPOTADITIVO, A.JUSTIF AS TADITIVOJUSTIFICATIVA, A.FOLHA_JUSTIF AS TADITIVOJUSTIFICATIVAFLS, "
            "A.DATAABERTURA AS TADITIVOINICIOVIGENCIA, A.DATAENCERRAMENTO AS TADITIVOFIMVIGENCIA, A.DTLAN AS "
            "TADITIVOASSINATURADT, A.POSSUIGARANTIA, A.FOLHA_REFORCO AS REFORCOGARANTIAFLS, "
            "A.POSSUIAUTORIZTERMO, A.DTAUTORIZ AS TADITIVOAUTORIZACAODT, A.FOLHA_AUTORIZTERMO AS "
            "TADITIVOAUTORIZACAOFLS, A.FOLHA_CIENCIA AS TERMOCIENCIANOTIFICACAOFLS, A.FOLHA_RESPON AS "
            "CADASTRORESPONSAVELFLS, COALESCE(A.TIPOHIST, 'Outros') AS TADITIVOOUTROS, A.ENVIOU_TCE, "
            "A.DTENVIO_TCE") +
        FiltroAditivo().marcados();
    return sql;
}

// Shown after each amendment error; kSolucaoCiencia is used instead when signers are missing.
const QString kSolucao = QStringLiteral(
    "Solução: Entre no módulo Contas ou Compras, altere o Contrato, clique na aba Aditamentos e informe!");
const QString kSolucaoCiencia = QStringLiteral(
    "Solução: Entre no módulo Contas ou Compras, altere o Contrato, clique na aba Aditamentos em "
    "seguida clique no botão \"Termo de Ciência\" e informe!");

// The amendment's court code: the stored one, else the next of the run or of the entity's sent ones.
class TCodigoTermo {
public:
    // Keeps the last code it issued in ultimo_, so one instance must live across the whole loop.
    // The first call for a row without a stored code queries the database; later calls only
    // increment.
    TCodigoTermo(TDM& dm, const QString& empresa) : dm_(dm), empresa_(empresa) {}
    // A stored TERMOADITIVOCODIGO always wins and leaves ultimo_ untouched. Otherwise the result
    // is the next number after the last code issued, or after the entity's highest sent code for
    // the layout year. For example, a highest code of ano followed by 000000007 yields ano
    // followed by 000000008.
    QString codigo(const TRegistroContrato& r) {
        if (!r.vazio("TERMOADITIVOCODIGO"))
            return r.texto("TERMOADITIVOCODIGO");
        // Codes generated in this run are not saved yet, so later rows continue from the last one
        // issued instead of querying again and getting the same number twice.
        if (!ultimo_.isEmpty()) {
            ultimo_ = QString::number(ultimo_.toLongLong() + 1);
            return ultimo_;
        }
        // Every generated code starts with the layout year; the LIKE pattern limits MAX to codes
        // with that prefix.
        const QString ano = vAnoLayoutLicitacao;
        const auto maior = ConsultaContrato(
            dm_,
            QStringLiteral("SELECT MAX(CAST(COALESCE(A.CODTCE, :PADRAO) AS DOUBLE PRECISION)) AS CODTCE FROM "
                           "CONTRATOSADITAMENTO A INNER JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO INNER JOIN "
                           "AJUSTE_ZELTRA C ON C.CODAJUSTE = B.AJUSTE_ZELTRA INNER JOIN CADLICITACAO D ON "
                           "D.NLICITACAO = C.NLICITACAO WHERE B.EMPRESA = :EMPRESA AND C.ENVIOU = 'S' AND "
                           "A.CODTCE LIKE :ANO AND D.ENVIOU_TCE = 'S'"),
            {{"PADRAO", ano + QStringLiteral("000000000")},
             {"EMPRESA", EntidadeContrato(empresa_)},
             {"ANO", ano + QLatin1Char('%')}});
        // An empty result or a NULL MAX, when no row matches, starts the series at ano followed by
        // 000000001. llround keeps the double from MAX as an exact integer before 1 is added.
        if (!maior.empty() && !maior.front().valor("CODTCE").isNull())
            ultimo_ = QString::number(qint64(std::llround(maior.front().valor("CODTCE").toDouble())) + 1);
        else
            ultimo_ = ano + QStringLiteral("000000001");
        return ultimo_;
    }

private:
    TDM& dm_;
    QString empresa_;
    QString ultimo_;
};

} // namespace

// The step query is opened before the document is created. If abreConsultaEtapa fails, the
// function returns without a document or any marks.
void GERA_XML_TERMOADITIVO(TGeracaoLicitacao& g, const TParametrosGeracao& p) {
    TDM& dm = g.dm();
    const QString arquivo = QStringLiteral("ZELTRA4_TERMOADITIVO.XML");
    g.canal().defineRotulo(arquivo);
    g.avancaProgresso(0, -1, false);
    g.novoDocumento();

    TClientDataSet dados(&dm.Conexao);
    if (!g.abreConsultaEtapa(QStringLiteral("Termo Aditivo"),
                             {ConsultaTermos(), {{"EMPRESA", EntidadeContrato(p.Empresa)}}}, dados))
        return;
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    std::unique_ptr<TXMLDocument> doc;
    auto* raiz = AbreDocumentoContrato<T::TXMLTermoAditivo>(doc, QStringLiteral("ns3:TermoAditivo"),
                                                            QStringLiteral("termoaditivo"),
                                                            TLayoutNamespaces::A, p.Esquema);
    EscreveDescritorContrato(raiz->Descritor(), QStringLiteral("TERMOADITIVO"), p);

    // The batch is taken from CONTRATOSADITAMENTO's LOTEENVIO_TCE. It is shared by every amendment
    // and commitment mark of this run and by the saved document.
    const int lote = g.proximoLote(QStringLiteral("CONTRATOSADITAMENTO"), QStringLiteral("LOTEENVIO_TCE"));
    const QString hoje = Hoje().toString(QStringLiteral("dd.MM.yyyy"));
    // A single generator for the whole loop, so generated codes run on from amendment to
    // amendment.
    TCodigoTermo codigos(dm, p.Empresa);
    for (dados.first(); !dados.eof(); dados.next()) {
        const TRegistroContrato r = RegistroAtual(dados);
        const QString contrato = r.texto("CONTRATO");
        const QString termo = r.texto("TERMO");
        // sufixo closes every error line of this amendment; registro identifies it in
        // numeric-conversion errors.
        const QString sufixo =
            QStringLiteral(" - Contrato: ") + contrato + QStringLiteral(" - Termo: ") + termo;
        const QString registro =
            QStringLiteral("Contrato: ") + contrato + QStringLiteral(" - Termo: ") + termo;
        // CODIGOTERMO is the amendment's row key, used for publications, signers and the send
        // marks. It is distinct from the court code in codigo.
        const QString codigoTermo = r.texto("CODIGOTERMO");
        // Writes the message line and the solution line, plus an empty separator line when
        // linhaVazia is true.
        const auto falha = [&](const QString& mensagem, const QString& solucao, bool linhaVazia) {
            g.adicionaLinhaErro(QStringLiteral("Termo Aditivo: ") + mensagem + sufixo);
            g.adicionaLinhaErro(solucao);
            if (linhaVazia)
                g.adicionaLinhaErro(QString());
        };

        auto* t = raiz->ArrayTermoAditivo()->Add();
        t->SetCodigoAjuste(r.inteiro64("NUMAJUSTE", registro));
        // The code must parse as an integer after trimming. Otherwise TErroGeracaoLicitacao is
        // thrown, which leaves the loop with no further rows processed.
        const QString codigo = codigos.codigo(r);
        bool ok = false;
        const qint64 codigoNumero = codigo.trimmed().toLongLong(&ok);
        if (!ok)
            throw TErroGeracaoLicitacao(
                QStringLiteral("'%1' não é um valor inteiro válido (CODTCE) - %2").arg(codigo, registro));
        t->SetTermoAditivoCodigo(codigoNumero);
        t->SetTermoAditivoNumero(QString::number(r.inteiro("TERMOADITIVONUMERO")));
        t->SetTermoAditivoAno(r.inteiro("TERMOADITIVOANO"));
        t->SetTermoAditivoValor(r.quantia("TERMOADITIVOVALOR"));
        // The object is cut to 1000 characters and stripped of accents. An empty description still
        // writes the element but is reported.
        t->SetTermoAditivoObjeto(RemoveAcentos(CortaTexto(r.texto("TERMOADITIVOOBJETIVO"), 1000)));
        if (r.vazio("TERMOADITIVOOBJETIVO"))
            falha(QStringLiteral("Descrição do Termo Aditivo não informado:"), kSolucao, true);

        auto* tipo = t->TermoAditivoTipo()->Add();
        // Type 99 is written as the "other" sub-element with the fixed code "14", and its
        // description comes from TIPOHIST, which the query defaults to 'Outros'. Any other value
        // goes straight into TipoTAditivo.
        if (r.inteiro("TIPOTADITIVO") == 99) {
            auto* outros = tipo->TAditivoOutros();
            outros->SetTipoTAditivoOutros(QStringLiteral("14"));
            outros->SetDescricaoTAditivoOutros(r.texto("TADITIVOOUTROS"));
        } else {
            tipo->SetTipoTAditivo(r.inteiro("TIPOTADITIVO"));
        }
        if (r.vazio("TIPOTADITIVO"))
            falha(QStringLiteral("Tipo do Termo Aditivo não informado:"), kSolucao, true);

        // A non-empty justification gives the Sim branch with its text cut to 100 characters and
        // unaccented; an empty one gives only the "N" marker.
        if (!r.vazio("TADITIVOJUSTIFICATIVA")) {
            auto* j = t->TermoAditivoJustificativaSim();
            j->SetJustificativaSim(QStringLiteral("S"));
            j->SetJustificativaApresentada(RemoveAcentos(CortaTexto(r.texto("TADITIVOJUSTIFICATIVA"), 100)));
        } else {
            t->SetTermoAditivoJustificativaNao(QStringLiteral("N"));
        }
        // Every date of the element is required: an empty one is a check, never a placeholder day.
        const auto data = [&](const TRegistroContrato& x, const char* coluna, const QString& mensagem) {
            // Serves amendment, commitment and publication records alike. A missing date is
            // reported without a separator line and returned as an empty string.
            const QString d = x.data(QLatin1String(coluna));
            if (d.isEmpty())
                falha(mensagem, kSolucao, false);
            return d;
        };
        t->SetTermoAditivoInicioVigenciaDt(
            data(r, "TADITIVOINICIOVIGENCIA",
                 QStringLiteral("Data de Início de Vigência do Termo Aditivo não informado:")));
        t->SetTermoAditivoFimVigenciaDt(
            data(r, "TADITIVOFIMVIGENCIA",
                 QStringLiteral("Data do Fim da Vigência do Termo Aditivo não informado:")));
        t->SetTermoAditivoAssinaturaDt(data(
            r, "TADITIVOASSINATURADT", QStringLiteral("Data de Assinatura do Termo Aditivo não informado:")));

        // Lists the commitments of this contract and termo that are not yet sent and belong to a
        // sent process, where the amendment's ENVIOU_TCE is 'X' and the net value is above zero.
        // Net value is VADEM minus ANULA, with NULL taken as 0, so 1000 with 250 annulled gives
        // 750. Results are ordered by commitment number.
        const auto empenhos = ConsultaContrato(
            dm,
            QStringLiteral(
                "SELECT A.PKEMP, A.NEMPG AS NUMNOTAEMPENHO, A.DATAE AS NOTAEMPENHODT, "
                "CAST((A.VADEM-COALESCE(A.ANULA, 0)) "
                "AS "
                "NUMERIC(14,2)) AS NOTAEMPENHOVALOR, COALESCE(A.FRG, B.FONGRUPO) FONGRUPO, "
                "A.FOLHA_EMPCOMPRAS AS "
                "NOTAEMPENHOFLS FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN "
                "CADLICITACAO C "
                "ON C.NLICITACAO = A.NUMLIC INNER JOIN CONTRATOS D ON D.CODIGO = A.CONTRATO INNER JOIN "
                "CONTRATOSADITAMENTO E ON E.CONTRATO = A.CONTRATO AND E.TERMO = A.TERMO INNER JOIN "
                "AJUSTE_ZELTRA "
                "F ON F.CODAJUSTE = D.AJUSTE_ZELTRA WHERE COALESCE(A.ENVIOU_TCE, 'N') = 'N' AND "
                "COALESCE(C.ENVIOU_TCE, 'N') = 'S' AND COALESCE(E.ENVIOU_TCE, 'N') = 'X' AND "
                "CAST((A.VADEM-COALESCE(A.ANULA, 0)) AS NUMERIC(14,2)) > 0 AND A.CONTRATO = :CONTRATO AND "
                "A.TERMO = "
                ":TERMO "
                "AND B.EMPRESA = :EMPRESA ORDER BY A.NEMPG"),
            {{"CONTRATO", contrato}, {"TERMO", termo}, {"EMPRESA", EntidadeContrato(p.Empresa)}});
        // With no commitments only the "N" marker is written; otherwise each one becomes a Sim
        // entry.
        if (empenhos.empty())
            t->SetNotaEmpenhoDocSimilarNao(QStringLiteral("N"));
        for (const TRegistroContrato& e : empenhos) {
            auto* n = t->NotaEmpenhoDocSimilarSim()->Add();
            n->SetNumNotaEmpenho(e.texto("NUMNOTAEMPENHO"));
            n->SetNotaEmpenhoDt(
                data(e, "NOTAEMPENHODT",
                     QStringLiteral("Data do Empenho %1 não informada:").arg(e.texto("NUMNOTAEMPENHO"))));
            n->SetNotaEmpenhoValor(e.quantia("NOTAEMPENHOVALOR"));
            n->SetFonteRecursos(FonteRecursosContrato(e.valor("FONGRUPO")));
            const QString pkemp = e.texto("PKEMP");
            // Four marks per listed commitment on DESPES keyed by PKEMP, including ENVIO_TIPO_TCE
            // "A" alongside the date, flag and batch.
            AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "DTENVIO_TCE", hoje);
            AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "ENVIO_TIPO_TCE", "A");
            AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "ENVIOU_TCE", "S");
            AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "LOTEENVIO_TCE", QString::number(lote));
        }
        // Only an exact "S" counts; any other value, NULL included, writes "N".
        t->SetPossuiExigenciaGarantia(r.texto("POSSUIGARANTIA") == QStringLiteral("S") ? QStringLiteral("S")
                                                                                       : QStringLiteral("N"));
        // The authorization date is required only when POSSUIAUTORIZTERMO is "S".
        if (r.texto("POSSUIAUTORIZTERMO") == QStringLiteral("S")) {
            auto* aut = t->AutorizacaoAssinaturaSim();
            aut->SetAutorizacaoSim(QStringLiteral("S"));
            aut->SetTermoAditivoAutorizacaoDt(
                data(r, "TADITIVOAUTORIZACAODT",
                     QStringLiteral("Data da Autorização para Assinatura do Termo Aditivo não informada:")));
        } else {
            t->SetAutorizacaoAssinaturaNao(QStringLiteral("N"));
        }

        // Publications are matched by contract and by the amendment's row key, not by its court
        // code, and limited to TIPO 'A'.
        const auto publicacoes = ConsultaContrato(
            dm,
            QStringLiteral("SELECT A.VEICPUB AS VEICULOPUBLICACAO, A.DTPUB AS PUBLICACAODATA, A.DESCR AS "
                           "PUBLICACAODESCRICAO, A.FOLHA_PUBL AS PUBLICACAOFLS, A.PUBVEIOFICIAL AS "
                           "PUBLICACAOOFICIAL FROM CONTRATOS_PUBLICACOES A WHERE A.CONTRATO = :CONTRATO AND "
                           "A.CODADIT = :CODADIT AND A.TIPO = 'A'"),
            {{"CONTRATO", contrato}, {"CODADIT", codigoTermo}});
        if (publicacoes.empty())
            t->SetTermoAditivoPublicacaoNao(QStringLiteral("N"));
        for (const TRegistroContrato& pub : publicacoes) {
            auto* e = t->TermoAditivoPublicacaoSim()->Add();
            e->SetVeiculoPublicacao(pub.inteiro("VEICULOPUBLICACAO"));
            e->SetPublicacaoData(data(pub, "PUBLICACAODATA",
                                      QStringLiteral("Data da Publicação do Termo Aditivo não informada:")));
            e->SetPublicacaoDescr(pub.texto("PUBLICACAODESCRICAO"));
            e->SetPublicacaoOficial(pub.texto("PUBLICACAOOFICIAL"));
        }

        // One query text serves both signer sides; only :LADO changes between them.
        const QString assinantes = QStringLiteral(
            "SELECT CPF, NOME, EMAILPRO, EMAILPES, ASSINATURA AS ASSINOUCONTRATO FROM CPFCONTRATOS "
            "WHERE TIPOASSINATURA = :LADO AND TIPO = 'A' AND CONTRATO = :CONTRATO AND CODADIT = "
            ":CODADIT");
        // Side "E" fills the contracting-party list and "F" the contracted-party list. A side with
        // no rows is reported but leaves its list empty, and the loop carries on.
        for (const auto& [lado, parte] : {std::pair{"E", "Contratante"}, std::pair{"F", "Contratado"}}) {
            const auto linhas = ConsultaContrato(
                dm, assinantes, {{"LADO", lado}, {"CONTRATO", contrato}, {"CODADIT", codigoTermo}});
            if (linhas.empty())
                falha(QStringLiteral(
                          "Não foi informado os dados dos Assinantes do Termo Aditivo por parte do ") +
                          QLatin1String(parte) + QLatin1Char('.'),
                      kSolucaoCiencia, false);
            auto* lista = QLatin1String(lado) == QLatin1String("E") ? t->TermoCienciaContratantes()
                                                                    : t->TermoCienciaContratados();
            for (const TRegistroContrato& s : linhas) {
                auto* c = lista->Add();
                c->SetCPF(SomenteNumeros(s.texto("CPF")));
                c->SetNome(s.texto("NOME"));
                // Each e-mail is set only when present, so an empty one leaves its element out.
                if (!s.vazio("EMAILPRO"))
                    c->SetEmailProfissional(s.texto("EMAILPRO"));
                if (!s.vazio("EMAILPES"))
                    c->SetEmailPessoal(s.texto("EMAILPES"));
                c->SetAssinouContrato(s.texto("ASSINOUCONTRATO"));
            }
        }

        // CODTCE is written back among the marks, so a code generated here is found by the MAX
        // query of a later run.
        AdicionaEnvio(g, "CONTRATOSADITAMENTO", "CODIGO", codigoTermo, "DTENVIO_TCE", hoje);
        AdicionaEnvio(g, "CONTRATOSADITAMENTO", "CODIGO", codigoTermo, "CODTCE", codigo);
        AdicionaEnvio(g, "CONTRATOSADITAMENTO", "CODIGO", codigoTermo, "ENVIOU_TCE", "S");
        AdicionaEnvio(g, "CONTRATOSADITAMENTO", "CODIGO", codigoTermo, "LOTEENVIO_TCE",
                      QString::number(lote));
        // The stored copy is keyed by contract, amendment date formatted dd.MM.yyyy, and termo.
        g.copiasArquivo.push_back({QStringLiteral("CONTRATOSADITAMENTO"), contrato,
                                   r.valor("DTTERMO").toDate().toString(QStringLiteral("dd.MM.yyyy")),
                                   termo});
        g.avancaProgresso(0, 0, true);
    }
    // Finishes with the same batch used for every mark queued in the loop.
    ConcluiDocumentoContrato(g, p, *doc, arquivo, lote, QStringLiteral("TERMOADITIVO"));
}
