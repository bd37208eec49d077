/*
 * Builds the court XML "ajuste" document for one kind of instrument, contracts or commitments
 * (empenhos), with one array entry for each marked ajuste row. GERA_XML_AJUSTE runs the query of
 * marked ajustes, opens the document and writes its descriptor, then walks the rows and hands each
 * one to a TRodadaAjuste. That helper fills the entry: licitacao writes whose process it is,
 * contratos writes each linked contract in full, and empenhos writes each linked commitment.
 * Missing data becomes error lines on g, and the walk carries on past them. Each record that is
 * written is queued through AdicionaEnvio to be stamped later with the single batch number and
 * date read before the walk.
 */
#include "bindings/TDocumentoLicitacao.h"
#include "bindings/ZELTRA4_AJUSTE_2021_A.h"
#include "core/TClientDataSet.h"
#include "core/TDM.h"
#include "core/TextoGravado.h"
#include "procurement/ComumContratos.h"
#include "procurement/GeradoresContratos.h"
#include "procurement/TFiltroEnvio.h"

namespace A = ZELTRA4_AJUSTE_2021_A;

namespace {

// Solution hints placed after an error line. kSolucaoContrato is for fields on the contract
// screen, kSolucaoAbaTCE for fields on its TCE tab, and kSolucaoCiencia for missing signatories.
const QString kSolucaoContrato =
    QStringLiteral("Solução: Entre nos Módulos Contas ou Compras altere o contrato e informe");
const QString kSolucaoAbaTCE = QStringLiteral(
    "Solução: Entre nos Módulos Contas ou Compras altere o contrato, clique na aba TCE e informe");
const QString kSolucaoCiencia =
    QStringLiteral("Solução: Entre nos Módulos Contas ou Compras altere o contrato, "
                   "clique no Botão \"Termo de Ciência\" e informe");

// The bidding-item number of an item, through the process's lots or items.
const QString kItemLicitacao = QStringLiteral(
    "COALESCE((CASE WHEN ((LI.DISCR7 LIKE '%GLOBAL%') AND (LI.FLG_TABELA_REF<>'S') AND "
    "(COALESCE((SELECT FIRST 1 K.NUMLIC FROM CADPROLIC K WHERE K.NUMLIC = LI.NUMLIC AND (K.LOTELIC IS "
    "NULL)), '') = '')) THEN (SELECT FIRST 1 ZZ.ITEM_CARONA FROM CADPRO_STATUS SS INNER JOIN CADPROLIC ZZ ON "
    "ZZ.NUMLIC = SS.NUMLIC AND ZZ.LOTELIC = SS.LOTELIC WHERE SS.NUMLIC = LI.NUMLIC AND SS.ITEMP = CP.ITEMP) "
    "WHEN (LI.DISCR7 LIKE '%GLOBAL%') AND (LI.FLG_TABELA_REF<>'S') THEN (SELECT FIRST 1 ZZ.ITEM_CARONA FROM "
    "CADPROLIC ZZ WHERE ZZ.NUMLIC = LI.NUMLIC) ELSE (SELECT FIRST 1 ZZ.ITEM_CARONA FROM CADPRO_STATUS SS "
    "INNER JOIN CADPROLIC ZZ ON ZZ.NUMLIC = SS.NUMLIC AND ZZ.ITEM = SS.ITEM WHERE SS.NUMLIC = LI.NUMLIC AND "
    "SS.ITEMP = CP.ITEMP) END), CP.ITEMP) AS ITEM ");

// The ajustes of the kind marked for the entity, with their process and whose process it is; each kind
// keeps its column order, which orders its distinct rows.
QString ConsultaAjustes(bool contrato) {
    // For a contract the row starts NLICITACAO, PROCLIC, CODTCE, CODAJUSTE, NUMAJUSTE. For a
    // commitment it starts CODAJUSTE, NUMAJUSTE and the process columns follow.
    const QString processo = QStringLiteral("A.NLICITACAO, B.PROCLIC, B.CODTCE"),
                  ajuste = QStringLiteral("A.CODAJUSTE, A.NUMAJUSTE");
    // CADLIC is left-joined, so an ajuste whose process has no CADLIC row is still listed.
    // LIC_OUTRO_ORGAO then reads 'N' and CODTCE_OUTRO_ORGAO falls back to the process's own
    // B.CODTCE. The join text goes to FiltroAjuste's marcados for the instrument chosen here.
    return QStringLiteral("SELECT DISTINCT ") +
           (contrato ? processo + QStringLiteral(", ") + ajuste : ajuste + QStringLiteral(", ") + processo) +
           QStringLiteral(", F.CARONA, F.CODSIAFI_CARONA_RP MUNI, F.CODUG_CARONA_RP CODZELTRA_CARONA, "
                          "COALESCE(F.OUTRORGAO_CARONA_RP, 'N') AS LIC_OUTRO_ORGAO, "
                          "COALESCE(F.CODTCE_CARONA_RP, B.CODTCE) CODTCE_OUTRO_ORGAO") +
           FiltroAjuste(contrato ? TInstrumentoAjuste::Contrato : TInstrumentoAjuste::Empenho)
               .marcados(QStringLiteral("LEFT JOIN CADLIC F ON F.NUMLIC = B.NUMLIC"));
}

// The parts every ajuste run shares.
struct TRodadaAjuste {
    // Receives every error line, stage state, progress step, queued update and file copy of the
    // run.
    TGeracaoLicitacao& g;
    // Data module whose connection every ConsultaContrato query in the run uses.
    TDM& dm;
    // Only picks the "Licitação:" or "Empenho:" prefix of the missing-court-number error in
    // licitacao.
    bool porContrato;
    // Batch number written as LOTEENVIO_TCE on every queued record, and handed to
    // ConcluiDocumentoContrato.
    int lote;
    // Send date as dd.MM.yyyy, written as DTENVIO_TCE or DTENVIO on the queued records.
    QString hoje;

    // Adds one line when no solution is given. With a solution it adds three: the message, the
    // solution and a blank separator. So erro(m) gives one line and erro(m, s) gives three.
    void erro(const QString& mensagem, const QString& solucao = {}) {
        g.adicionaLinhaErro(mensagem);
        if (!solucao.isEmpty()) {
            g.adicionaLinhaErro(solucao);
            g.adicionaLinhaErro(QString());
        }
    }

    // Whose process it is and its court number.
    void licitacao(const TRegistroContrato& r, A::TXMLArrayAjuste_t* a) {
        const QString proclic = r.texto("PROCLIC");
        const QString registro = QStringLiteral("Processo: ") + proclic;
        const QString semNumero =
            (porContrato ? QStringLiteral("Licitação: ") : QStringLiteral("Empenho: ")) +
            QStringLiteral(
                "Número de \"Licitação do Tribunal\" não pode ser vazio para o Processo Licitatório: ") +
            proclic;
        // Column read for the court number. It stays CODTCE for the entity's own process and
        // switches to CODTCE_OUTRO_ORGAO for another organ's.
        QString codigo = QStringLiteral("CODTCE");
        // Any value other than "S" after trimming counts as the entity's own process, including an
        // empty value or the query's default 'N'.
        if (r.texto("LIC_OUTRO_ORGAO").trimmed() != QStringLiteral("S")) {
            a->SetLicitacaoProprioOrgaoSim(QStringLiteral("S"));
        } else {
            // These checks only add error lines. The municipality is still written below, even
            // when its digits come out empty.
            if (DigitosContrato(r.texto("MUNI")).isEmpty())
                erro(QStringLiteral("Licitação: \"Municipio de Origem\" não informado quando o Processo "
                                    "Licitatório pertence a outro Orgão. >> Processo: ") +
                     proclic);
            if (DigitosContrato(r.texto("CODZELTRA_CARONA")).isEmpty())
                erro(QStringLiteral("Licitação: \"Orgão de Origem\" não informado quando o Processo "
                                    "Licitatório pertence a outro Orgão. >> Processo: ") +
                     proclic);
            auto* nao = a->LicitacaoProprioOrgaoNao();
            nao->SetMunicipio(DigitosContrato(r.texto("MUNI")));
            // The originating entity is written only when its column is non-empty. The empty case
            // was already reported above.
            if (!r.vazio("CODZELTRA_CARONA"))
                nao->SetEntidade(InteiroContrato(r.texto("CODZELTRA_CARONA"),
                                                 QStringLiteral("CODZELTRA_CARONA"), registro));
            codigo = QStringLiteral("CODTCE_OUTRO_ORGAO");
        }
        // The stage is marked concluded only when a court number exists. An empty one leaves the
        // stage state untouched and adds a line without a solution hint.
        if (r.vazio(codigo)) {
            erro(semNumero);
        } else {
            a->SetCodigoLicitacao(r.inteiro64(codigo, registro));
            g.canal().defineEstadoLinha(g.vEtapaAtual(), eslConcluida);
        }
    }

    template <class TLista>
    void signatarios(TLista* lista, const std::vector<TRegistroContrato>& linhas, bool todos) {
        for (const TRegistroContrato& s : linhas) {
            auto* t = lista->Add();
            t->SetCPF(DigitosContrato(s.texto("CPF")));
            t->SetNome(s.texto("NOME"));
            if (!s.vazio("EMAILPROFISSIONAL"))
                t->SetEmailProfissional(s.texto("EMAILPROFISSIONAL"));
            if (!s.vazio("EMAILPESSOAL"))
                t->SetEmailPessoal(s.texto("EMAILPESSOAL"));
            t->SetAssinouContrato(s.texto("ASSINOUCONTRATO").toUpper());
            if (!todos)
                break;
        }
    }

    void contratos(const TRegistroContrato& ajuste, A::TXMLArrayAjuste_t* a);
    void empenhos(const TRegistroContrato& ajuste, A::TXMLArrayAjuste_t* a, const QString& empresa);
};

// For each contract whose AJUSTE_ZELTRA is this ajuste, writes a Contrato entry. The ajuste itself
// is queued after the loop, so an ajuste with no linked contract is still queued as sent.
void TRodadaAjuste::contratos(const TRegistroContrato& ajuste, A::TXMLArrayAjuste_t* a) {
    const QString codajuste = ajuste.texto("CODAJUSTE");
    const QString registroAjuste = QStringLiteral("Ajuste: ") + codajuste;
    // GESTORCPF and GESTORCARGO come from the type 'G' responsible with the highest X.CODIGO.
    // DOCUMENTOCONTRATADO prefers DOC_XML, then INSMF, then the supplier code.
    const auto linhas = ConsultaContrato(
        dm,
        QStringLiteral(
            "SELECT A.CODIGO AS CONTRATO, SUBSTRING(A.CODIGO FROM 1 FOR 4) AS NUMCONTRATO, A.ANO AS "
            "ANOCONTRATO, A.CONTRATO_XML, A.FOLHA_CONTRATO AS IDENTIFICACAOAJUSTEFLS, A.VALCON AS "
            "VALORCONTRATO, A.OBJETO_COMPLETO AS OBJETOCONTRATO, CASE WHEN B.CODTIP = '01' THEN 'CNPJ' WHEN "
            "B.CODTIP = '02' THEN 'CPF' ELSE 'OUTRODOC' END AS TIPODOC, COALESCE(B.DOC_XML, B.INSMF, "
            "A.CODIF) "
            "AS DOCUMENTOCONTRATADO, B.NOME AS NOMECONTRATADO, A.FOLHA_FINAN AS FINANCEIROCONTRATOFLS, "
            "A.CLAUFINAN AS CLAUSULASFINANCEIRA, A.ELEMENTO AS ELEMENTOECONOMICO, A.FOLHA_ELEMENTO AS "
            "ELEMENTOECONOMICOFLS, A.EXIGARANTIA, A.FOLHA_GARANTIA AS EXIGENCIAGARANTIAFLS, "
            "A.FOLHA_COMPRGARANTIA AS COMPROVANTEGARANTIAFLS, A.VALGARANTIA AS VALORGARANTIA, A.PERCGARANTIA "
            "AS VALORGARANTIAPERC, A.CLAUGARANTIA AS CLAUSULASGARANTIA, A.EXICLAUPENAL, A.FOLHA_CLAUPENAL AS "
            "EXIGCLAUSULASPENAISFLS, A.CLAUPENAL AS CLAUSULASPENAIS, (SELECT FIRST 1 Z.INSMF FROM "
            "CONTRATOS_RESPONSAVEL X INNER JOIN DESFOR Z ON Z.CODIF = X.CODIF WHERE X.NUMERO = A.CODIGO AND "
            "X.TIPO = 'G' ORDER BY X.CODIGO DESC) AS GESTORCPF, (SELECT FIRST 1 Z.CARGO FROM "
            "CONTRATOS_RESPONSAVEL X INNER JOIN DESFOR Z ON Z.CODIF = X.CODIF WHERE X.NUMERO = A.CODIGO AND "
            "X.TIPO = 'G' ORDER BY X.CODIGO DESC) AS GESTORCARGO, A.VIGENI AS INICIOVIGENCIADT, A.VIGENF AS "
            "FIMVIGENCIADT, A.DTASSI AS ASSINATURADT, A.FOLHA_VIGCONTRATO AS VIGENCIAFLS, A.FOLHA_CIENCIA AS "
            "TERMOCIENCIAFLS, A.FOLHA_RESPON AS CADASTRORESPFLS FROM CONTRATOS A INNER JOIN DESFOR B ON "
            "B.CODIF = A.CODIF WHERE A.AJUSTE_ZELTRA = :CODAJUSTE"),
        {{"CODAJUSTE", codajuste}});
    for (const TRegistroContrato& c : linhas) {
        const QString contrato = c.texto("CONTRATO");
        const QString sufixo = QStringLiteral(" - Contrato: ") + contrato;
        // Parameter map shared by every per-contract query below.
        const QVariantMap pc{{"CONTRATO", contrato}};
        auto* x = a->Contrato()->Add();
        // Every contract entry repeats the ajuste's NUMAJUSTE.
        x->SetCodigoAjuste(ajuste.inteiro64("NUMAJUSTE", registroAjuste));

        // Shared FROM clause. It ends inside the CADPRO join condition, so the second branch below
        // can add the item match to that condition.
        const QString itens = QStringLiteral(
            "FROM CONTRATOSITEMLICIT I INNER JOIN CONTRATOS C ON C.CODIGO = I.CONTRATO LEFT "
            "JOIN CADLICITACAO LA ON LA.NLICITACAO = C.NUMLIC LEFT JOIN CADLIC LI ON LI.NUMLIC "
            "= LA.NUMLIC LEFT JOIN CADPRO CP ON CP.NUMLIC = LI.NUMLIC AND CP.CADPRO = "
            "I.CADPRO ");
        // The first branch takes item rows that have a lot and matches CADPRO by product only. The
        // second takes rows without a lot and also requires CP.ITEM = I.ITEM. UNION ALL keeps rows
        // from both branches, and ORDER BY 1 sorts them by item number.
        const auto lotes = ConsultaContrato(
            dm,
            QStringLiteral("SELECT DISTINCT ") + kItemLicitacao + itens +
                QStringLiteral(
                    "WHERE C.CODIGO = :CONTRATO AND COALESCE(CP.SUBEM, 0) > 0 AND I.LOTELIC IS NOT "
                    "NULL UNION ALL SELECT DISTINCT ") +
                kItemLicitacao + itens +
                QStringLiteral(
                    "AND CP.ITEM = I.ITEM WHERE C.CODIGO = :CONTRATO AND COALESCE(CP.SUBEM, 0) > 0 "
                    "AND I.LOTELIC IS NULL ORDER BY 1"),
            pc);
        // The entry is still written, just with no lot numbers.
        if (lotes.empty())
            erro(QStringLiteral("Contrato: Não foi informando nenhum item para o Contrato.") + sufixo,
                 kSolucaoContrato);
        for (const TRegistroContrato& l : lotes)
            x->NumeroLotes()->Add(l.inteiro("ITEM"));

        // CONTRATO_XML overrides the derived number. Without it, a code "00152021" is sent as
        // "0015", the first four characters.
        x->SetNumContrato(c.vazio("CONTRATO_XML") ? c.texto("NUMCONTRATO") : c.texto("CONTRATO_XML"));
        x->SetAnoContrato(c.inteiro("ANOCONTRATO"));
        x->SetValorContrato(c.quantia("VALORCONTRATO"));
        if (c.vazio("OBJETOCONTRATO"))
            erro(QStringLiteral("Contrato: \"Objeto\" do Contrato não informado.") + sufixo,
                 kSolucaoContrato);
        else
            x->SetObjetoContrato(CortaTexto(
                LimpoContrato(c.texto("OBJETOCONTRATO")).replace(QChar(0x2019), QLatin1Char(' ')), 1000));

        // Counts the contract's item rows by the product's CADEST.TIPOPRO. A product missing from
        // CADEST reads as 'x' and so counts as goods. A query that returns no row gives 0.
        const auto conta = [&](const char* condicao) {
            const auto r = ConsultaContrato(
                dm,
                QStringLiteral(
                    "SELECT COALESCE(COUNT(*), 0) AS TOT FROM CONTRATOSITEMLICIT A LEFT JOIN CADEST B "
                    "ON B.CADPRO = A.CADPRO WHERE COALESCE(B.TIPOPRO, 'x') ") +
                    QLatin1String(condicao) + QStringLiteral(" AND A.CONTRATO = :CONTRATO"),
                pc);
            return r.empty() ? 0 : r.front().inteiro("TOT");
        };
        const int bens = conta("<> 'S'");
        const int servicos = conta("= 'S'");
        // Worked example: 3 goods and 2 services give unit "ITEM/SERVICO" and quantity "5.00".
        // Only services give "SERVICO". No rows at all give "CONTRATO" with quantity "1.00".
        QString unidade;
        if (bens > 0)
            unidade = QStringLiteral("ITEM");
        if (servicos > 0)
            unidade = unidade.isEmpty() ? QStringLiteral("SERVICO") : unidade + QStringLiteral("/SERVICO");
        if (unidade.isEmpty())
            unidade = QStringLiteral("CONTRATO");
        const int quantidade = bens + servicos == 0 ? 1 : bens + servicos;
        x->SetQuantidade(QString::number(quantidade) + QStringLiteral(".00"));
        x->SetUnidadeMedida(unidade);

        // TIPODOC is 'CNPJ' or 'CPF' from CODTIP '01' or '02'. Any other code goes out as
        // OutroDoc. In every case only the digits of the document are sent.
        const QString tipoDoc = c.texto("TIPODOC").trimmed();
        const QString documento = DigitosContrato(c.texto("DOCUMENTOCONTRATADO"));
        if (tipoDoc == QStringLiteral("CNPJ"))
            x->SetCNPJ(documento);
        else if (tipoDoc == QStringLiteral("CPF"))
            x->SetCPF(documento);
        else
            x->SetOutroDoc(documento);
        x->SetNomeRazaoSocial(c.texto("NOMECONTRATADO"));
        // Sent only when something is left after cleaning and trimming. The cleaned but untrimmed
        // text is what gets sent.
        if (!LimpoContrato(c.texto("CLAUSULASFINANCEIRA")).trimmed().isEmpty())
            x->SetClausulasFinanceira(LimpoContrato(c.texto("CLAUSULASFINANCEIRA")));

        auto* ce = x->ClassificacaoEconomica();
        // The classification type is fixed at 2. The code is set even when its digits are empty,
        // and an error line is then added.
        ce->SetTipoClassificacaoEconomica(2);
        ce->SetCodigoClassificacaoEconomica(DigitosContrato(c.texto("ELEMENTOECONOMICO")));
        if (DigitosContrato(c.texto("ELEMENTOECONOMICO")).isEmpty())
            erro(QStringLiteral("Contrato: \"Elemento Econômico\" do Contrato não informado.") + sufixo,
                 kSolucaoAbaTCE);

        // The contract's commitments on an allocation that passes `alocacao`.
        const auto consultaEmpenhos = [&](const QString& alocacao) {
            // Keeps the contract's commitments with a positive net value (VADEM less ANULA) that
            // are not yet tied to an AJUSTE_ZELTRA and have no TERMO. The ajuste must be marked
            // 'X', the process sent, and ENVIO_TIPO_TCE must not be 'A'. Rows are ordered by
            // NEMPG.
            return ConsultaContrato(
                dm,
                QStringLiteral(
                    "SELECT A.PKEMP, A.NEMPG, A.DATAE AS NOTAEMPENHODT, CAST(A.VADEM - COALESCE(A.ANULA, 0) "
                    "AS NUMERIC(14,2)) AS VALOR, A.FOLHA_EMPCOMPRAS AS NOTAEMPENHOFLS, B.EMPRESA, "
                    "A.PROCLIC, A.CONTRATO, F.CODAJUSTE, F.NUMAJUSTE, COALESCE(A.FRG, B.FONGRUPO) FONGRUPO, "
                    "D.NOME AS NOMEFOR, A.DTENVIO_TCE, A.ENVIOU_TCE FROM DESPES A INNER JOIN DESDIS B ON "
                    "B.FICHA = A.FICHA INNER JOIN CADLICITACAO C ON C.NLICITACAO = A.NUMLIC INNER JOIN "
                    "DESFOR D ON D.CODIF = A.CODIF INNER JOIN CONTRATOS E ON E.CODIGO = A.CONTRATO INNER "
                    "JOIN AJUSTE_ZELTRA F ON F.CODAJUSTE = E.AJUSTE_ZELTRA WHERE (") +
                    alocacao +
                    QStringLiteral(
                        ") AND COALESCE(C.GERA_CONTRATO_TCE, 'S') = 'S' AND CAST(A.VADEM - "
                        "COALESCE(A.ANULA, 0) AS NUMERIC(14,2)) > 0 AND A.VADEM > 0 AND A.AJUSTE_ZELTRA IS "
                        "NULL AND ((A.TERMO IS NULL) OR (SUBSTRING(A.TERMO FROM 1 FOR 1) = '')) AND "
                        "F.ENVIOU = 'X' AND C.ENVIOU_TCE = 'S' AND COALESCE(A.ENVIO_TIPO_TCE, 'C') <> 'A' "
                        "AND A.CONTRATO = :CONTRATO ORDER BY A.NEMPG ASC"),
                pc);
        };
        // Budget commitments, read as for those sent after the contract, and those carried over unpaid
        // from an earlier exercise (account 3211), which go only with their contract.
        const auto empenhos =
            consultaEmpenhos(AlocacaoOrcamentaria() + QStringLiteral(" OR B.BALCO LIKE '3211%'"));
        // The second query differs only in its allocation filter. It is run just to tell the user
        // why the list is empty.
        if (empenhos.empty()) {
            // Whether the allocation alone keeps them out.
            const bool soExtra = !consultaEmpenhos(QStringLiteral("1 = 1")).empty();
            // No solution hint is given, so this error is a single line.
            erro(QStringLiteral("Contrato: Não foi informado nenhum Empenho para o Contrato ") + contrato +
                 (soExtra ? QStringLiteral(" - todos os seus empenhos estão em fichas extraorçamentárias, "
                                           "que não vão com o contrato.")
                          : QString()));
        }
        // Each commitment sent with its contract is queued with the batch, the sent flag, today's
        // date and send type "C".
        for (const TRegistroContrato& e : empenhos) {
            auto* n = x->NotaEmpenho()->Add();
            n->SetNumNotaEmpenho(e.texto("NEMPG"));
            n->SetNotaEmpenhoDt(e.data("NOTAEMPENHODT"));
            // The date is passed to SetNotaEmpenhoDt before this check, so an empty date is still
            // handed to the entry.
            if (e.vazio("NOTAEMPENHODT"))
                erro(QStringLiteral("Contrato: \"Data do Empenho\" não informada. Emp. ") + e.texto("NEMPG") +
                     sufixo);
            n->SetNotaEmpenhoValor(e.quantia("VALOR"));
            n->SetFonteRecursos(FonteRecursosContrato(e.valor("FONGRUPO")));
            const QString pkemp = e.texto("PKEMP");
            AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "LOTEENVIO_TCE", QString::number(lote));
            AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "ENVIOU_TCE", "S");
            AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "DTENVIO_TCE", hoje);
            AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "ENVIO_TIPO_TCE", "C");
        }

        // Anything other than "S" writes the "N" marker. Under "S" each guarantee value is set
        // even when empty, and each gap is reported separately.
        if (c.texto("EXIGARANTIA").trimmed() != QStringLiteral("S")) {
            x->SetExigenciaGarantiaNao(QStringLiteral("N"));
        } else {
            auto* gar = x->ExigenciaGarantiaSim();
            gar->SetValorGarantia(c.quantia("VALORGARANTIA"));
            if (c.vazio("VALORGARANTIA"))
                erro(QStringLiteral("Contrato: \"Valor da Garantia\" não informado.") + sufixo,
                     kSolucaoAbaTCE);
            gar->SetValorGarantiaPercentualContrato(c.quantia("VALORGARANTIAPERC"));
            if (c.vazio("VALORGARANTIAPERC"))
                erro(QStringLiteral("Contrato: \"Percentual Valor da Garantia com relação ao Contrato\" não "
                                    "informado.") +
                         sufixo,
                     kSolucaoAbaTCE);
            gar->SetClausulasGarantia(LimpoContrato(c.texto("CLAUSULASGARANTIA")));
            if (c.vazio("CLAUSULASGARANTIA"))
                erro(QStringLiteral("Contrato: \"Clausula de Garantia\" do Contrato não informado.") + sufixo,
                     kSolucaoAbaTCE);
        }
        // Same rule for penalty clauses: anything but "S" sends "N". Under "S" the cleaned clauses
        // are sent, even when empty.
        if (c.texto("EXICLAUPENAL").trimmed() != QStringLiteral("S")) {
            x->SetClausulasPenaisNao(QStringLiteral("N"));
        } else {
            x->SetClausulasPenaisSim(LimpoContrato(c.texto("CLAUSULASPENAIS")));
            if (c.vazio("CLAUSULASPENAIS"))
                erro(QStringLiteral("Contrato: \"Clausulas Penais\" do Contrato não informado.") + sufixo,
                     kSolucaoAbaTCE);
        }
        // Whether a manager is declared depends only on the CPF of the latest 'G' responsible. A
        // CPF with no job title is still sent, and an error line is added.
        if (!c.vazio("GESTORCPF")) {
            auto* gestor = x->GestorDoContratoSim();
            gestor->SetGestorCPF(DigitosContrato(c.texto("GESTORCPF")));
            gestor->SetGestorCargo(c.texto("GESTORCARGO"));
            if (c.vazio("GESTORCARGO"))
                erro(QStringLiteral("Contrato: \"Cargo do Gestor\" do Contrato não informado.") + sufixo,
                     kSolucaoContrato);
        } else {
            x->SetGestorDoContratoNao(QStringLiteral("N"));
        }
        auto* vig = x->VigenciaPorData();
        vig->SetInicioVigenciaDt(c.data("INICIOVIGENCIADT"));
        vig->SetFimVigenciaDt(c.data("FIMVIGENCIADT"));
        x->SetAssinaturaDt(c.data("ASSINATURADT"));
        // No placeholder date is ever sent: an empty required date is an error line.
        for (const auto& [coluna, rotulo] : {std::pair{"INICIOVIGENCIADT", "Data de Início da Vigência"},
                                             std::pair{"FIMVIGENCIADT", "Data do Fim da Vigência"},
                                             std::pair{"ASSINATURADT", "Data de Assinatura"}})
            if (c.vazio(QLatin1String(coluna)))
                erro(QStringLiteral("Contrato: \"") + QString::fromUtf8(rotulo) +
                         QStringLiteral("\" do Contrato não informado.") + sufixo,
                     kSolucaoContrato);

        // Only publications of type 'C' count. None at all sends the "N" marker instead of a list.
        const auto publicacoes = ConsultaContrato(
            dm,
            QStringLiteral("SELECT A.VEICPUB AS VEICULOPUBLICACAO, A.DTPUB AS PUBLICACAODATA, A.DESCR AS "
                           "PUBLICACAODESCRICAO, A.FOLHA_PUBL AS PUBLICACAOFLS, A.PUBVEIOFICIAL AS "
                           "PUBLICACAOOFICIAL FROM CONTRATOS_PUBLICACOES A WHERE A.CONTRATO = :CONTRATO AND "
                           "A.TIPO = 'C'"),
            pc);
        if (publicacoes.empty())
            x->SetPublicacaoExtratoContratoNao(QStringLiteral("N"));
        for (const TRegistroContrato& pub : publicacoes) {
            auto* e = x->PublicacaoExtratoContrato()->Add();
            e->SetVeiculoPublicacao(pub.inteiro("VEICULOPUBLICACAO"));
            e->SetPublicacaoData(pub.data("PUBLICACAODATA"));
            if (pub.vazio("PUBLICACAODATA"))
                erro(
                    QStringLiteral("Contrato: \"Data da Publicação do Extrato\" do Contrato não informado.") +
                        sufixo,
                    kSolucaoContrato);
            e->SetPublicacaoDescr(pub.texto("PUBLICACAODESCRICAO"));
            e->SetPublicacaoOficial(pub.texto("PUBLICACAOOFICIAL"));
        }

        // One statement serves both sides. :LADO 'E' selects the contracting side and 'F' the
        // contracted side, and every row of each side is written.
        const QString assinantes =
            QStringLiteral("SELECT CPF, NOME, CARGO, EMAILPRO EMAILPROFISSIONAL, EMAILPES EMAILPESSOAL, "
                           "ASSINATURA AS ASSINOUCONTRATO FROM CPFCONTRATOS WHERE TIPOASSINATURA = :LADO AND "
                           "TIPO = 'C' AND CONTRATO = :CONTRATO");
        const auto contratantes = ConsultaContrato(dm, assinantes, {{"LADO", "E"}, {"CONTRATO", contrato}});
        if (contratantes.empty())
            erro(
                QStringLiteral("Contrato: Não foi informado os dados dos Assinantes do Contrato por parte do "
                               "Contratante.") +
                    sufixo,
                kSolucaoCiencia);
        signatarios(x->TermoCienciaContratantes(), contratantes, true);
        const auto contratados = ConsultaContrato(dm, assinantes, {{"LADO", "F"}, {"CONTRATO", contrato}});
        if (contratados.empty())
            erro(
                QStringLiteral("Contrato: Não foi informado os dados dos Assinantes do Contrato por parte do "
                               "Contratado.") +
                    sufixo,
                kSolucaoCiencia);
        signatarios(x->TermoCienciaContratados(), contratados, true);
    }
    // Runs once per ajuste, after all its contracts. It queues the batch, date and sent flag and
    // records a copy of the AJUSTE_ZELTRA row.
    AdicionaEnvio(g, "AJUSTE_ZELTRA", "CODAJUSTE", codajuste, "LOTEENVIO_TCE", QString::number(lote));
    AdicionaEnvio(g, "AJUSTE_ZELTRA", "CODAJUSTE", codajuste, "DTENVIO", hoje);
    AdicionaEnvio(g, "AJUSTE_ZELTRA", "CODAJUSTE", codajuste, "ENVIOU", "S");
    g.copiasArquivo.push_back({QStringLiteral("AJUSTE_ZELTRA"), codajuste});
}

// For each commitment of a type 'E' ajuste belonging to the company, writes a
// NotaEmpenhoDocSimilar entry with its lots, supplier, note and signatories.
void TRodadaAjuste::empenhos(const TRegistroContrato& ajuste, A::TXMLArrayAjuste_t* a,
                             const QString& empresa) {
    const QString codajuste = ajuste.texto("CODAJUSTE");
    const QString registroAjuste = QStringLiteral("Ajuste: ") + codajuste;
    // TIPOLIC is "LOTE" for a GLOBAL process whose CADPROLIC rows all carry a lot. It is "GLOBAL"
    // for a GLOBAL process with any lot-less row, and "ITEM" otherwise. Only commitments with a
    // positive net value are read.
    const auto linhas = ConsultaContrato(
        dm,
        QStringLiteral(
            "SELECT A.NLICITACAO, B.PROCLIC, B.CODTCE, A.CODAJUSTE, A.NUMAJUSTE, C.PKEMP, D.ZELTRA_TIPO AS "
            "TIPODOCFORNECEDOR, D.ZELTRA_NUMERO AS DOCFORNECEDOR, D.NOME AS NOMEFORNECEDOR, C.NEMPG AS "
            "NUMNOTAEMPENHO, C.DATAE AS NOTAEMPENHODT, COALESCE(C.FRG, DE.FONGRUPO) FONGRUPO, "
            "CAST(C.VADEM - COALESCE(C.ANULA, 0) AS NUMERIC(14,2)) AS NOTAEMPENHOVALOR, C.FOLHA_EMPCOMPRAS "
            "AS "
            "NOTAEMPENHOFLS, "
            "C.FOLHA_CIENCIA AS TERMOCIENCIANOTIFICACAOFLS, C.FOLHA_RESPON AS CADASTRORESPONSAVELFLS, CASE "
            "WHEN "
            "((UPPER(L.DISCR7) LIKE '%GLOBAL%') AND (COALESCE((SELECT FIRST 1 I.NUMLIC FROM CADPROLIC I "
            "WHERE "
            "I.NUMLIC = L.NUMLIC AND (I.LOTELIC IS NULL)), '') = '')) THEN 'LOTE' WHEN (UPPER(L.DISCR7) LIKE "
            "'%GLOBAL%') THEN 'GLOBAL' ELSE 'ITEM' END AS TIPOLIC FROM AJUSTE_ZELTRA A INNER JOIN "
            "CADLICITACAO "
            "B ON B.NLICITACAO = A.NLICITACAO INNER JOIN DESPES C ON C.AJUSTE_ZELTRA = A.CODAJUSTE INNER "
            "JOIN "
            "DESDIS DE ON DE.FICHA = C.FICHA INNER JOIN DESFOR D ON D.CODIF = C.CODIF LEFT JOIN CADLIC L ON "
            "L.NUMLIC = B.NUMLIC WHERE A.INSTRUMENTO = 'E' AND B.ENVIOU_TCE = 'S' AND CAST(C.VADEM - "
            "COALESCE(C.ANULA, 0) AS NUMERIC(14,2)) > 0 AND B.EMPRESA = A.EMPRESA AND DE.EMPRESA = A.EMPRESA "
            "AND B.EMPRESA = :EMPRESA "
            "AND A.ENVIOU = 'X' AND "
            "A.CODAJUSTE = :CODAJUSTE"),
        {{"EMPRESA", EntidadeContrato(empresa)}, {"CODAJUSTE", codajuste}});
    // Here the process part is written once per ajuste, before its commitments. The caller does
    // not call licitacao for this kind.
    licitacao(ajuste, a);
    // Matches a bid item's supplier to the commitment's by code or by the first 10 characters of
    // INSMF. A missing INSMF reads '0' on one side and '1' on the other, so two missing documents
    // never match.
    const QString mesmoFornecedor = QStringLiteral(
        "((CP.CODIF = D.CODIF) OR ((SELECT SUBSTRING(COALESCE(Y.INSMF,'0') FROM 1 FOR 10) FROM DESFOR Y "
        "WHERE "
        "Y.CODIF = CP.CODIF) = (SELECT SUBSTRING(COALESCE(Y.INSMF,'1') FROM 1 FOR 10) FROM DESFOR Y WHERE "
        "Y.CODIF = D.CODIF)))");
    for (const TRegistroContrato& e : linhas) {
        const QString emp = e.texto("NUMNOTAEMPENHO");
        const QString pkemp = e.texto("PKEMP");
        const QVariantMap pe{{"PKEMP", pkemp}};
        auto* n = a->NotaEmpenhoDocSimilar()->Add();
        n->SetCodigoAjuste(ajuste.inteiro64("NUMAJUSTE", registroAjuste));
        const QString tipolic = e.texto("TIPOLIC").trimmed();
        // A GLOBAL process always sends exactly one lot, numbered 1.
        if (tipolic == QStringLiteral("GLOBAL")) {
            n->NumeroDosLotes()->Add(1);
        } else if (tipolic == QStringLiteral("ITEM")) {
            // Keeps only items that have an ITEMP and a positive SUBEM or SUBEM_ORIGEM.
            const QString positivo =
                QStringLiteral("AND CP.ITEMP IS NOT NULL AND ((COALESCE(CP.SUBEM,0) > 0) OR "
                               "(COALESCE(CP.SUBEM_ORIGEM,0) > 0)) ");
            // The first branch matches the process item by product and supplier. The second, only
            // for FLG_TABELA_REF 'S' processes, reaches it through the order item's ITEM_LICIT.
            // UNION drops item numbers that both branches return.
            const auto itens = ConsultaContrato(
                dm,
                QStringLiteral("SELECT DISTINCT ") + kItemLicitacao +
                    QStringLiteral(
                        "FROM DESPESITEM I INNER JOIN DESPES D ON D.PKEMP = I.PKEMP LEFT JOIN "
                        "CADLICITACAO LA ON LA.NLICITACAO = D.NUMLIC LEFT JOIN CADLIC LI ON LI.NUMLIC "
                        "= LA.NUMLIC LEFT JOIN CADPRO CP ON CP.NUMLIC = LI.NUMLIC AND CP.CADPRO = "
                        "I.CADPRO AND ") +
                    mesmoFornecedor + QStringLiteral(" WHERE D.PKEMP = :PKEMP ") + positivo +
                    QStringLiteral("UNION SELECT DISTINCT ") + kItemLicitacao +
                    QStringLiteral(
                        "FROM DESPESITEM I INNER JOIN DESPES D ON D.PKEMP = I.PKEMP LEFT JOIN "
                        "CADLICITACAO LA ON LA.NLICITACAO = D.NUMLIC LEFT JOIN CADLIC LI ON LI.NUMLIC "
                        "= LA.NUMLIC LEFT JOIN ICADPED IP ON IP.ID_CADPED = D.ID_CADPED AND "
                        "IP.CADPRO = I.CADPRO LEFT JOIN CADPRO CP ON CP.NUMLIC = LI.NUMLIC AND CP.ITEM "
                        "= IP.ITEM_LICIT WHERE LI.FLG_TABELA_REF = 'S' AND D.PKEMP = :PKEMP ") +
                    positivo + QStringLiteral("ORDER BY 1"),
                pe);
            if (itens.empty())
                erro(QStringLiteral("Empenho: Não foi informado Itens para o Empenho, entretato, caso tenha "
                                    "informado não pertencem ao Processo Licitatório!. Emp. ") +
                         emp,
                     QStringLiteral("Solução: Entre no módulo Contas e altere o Empenho e informe os Itens "
                                    "corretamente!"));
            for (const TRegistroContrato& i : itens)
                n->NumeroDosLotes()->Add(i.inteiro("ITEM"));
        } else if (tipolic == QStringLiteral("LOTE")) {
            // CP requires the same supplier and CP2 does not. COALESCE tries CP first, then CP2,
            // then 0, so an item matching neither process item is sent as lot 0.
            const auto itens = ConsultaContrato(
                dm,
                QStringLiteral(
                    "SELECT DISTINCT COALESCE(CP.ITEMP, CP2.ITEMP, 0) AS ITEM FROM DESPESITEM I INNER "
                    "JOIN DESPES D ON D.PKEMP = I.PKEMP LEFT JOIN CADLICITACAO LA ON LA.NLICITACAO = "
                    "D.NUMLIC LEFT JOIN CADLIC LI ON LI.NUMLIC = LA.NUMLIC LEFT JOIN ICADPED X ON "
                    "X.ID_CADPED = D.ID_CADPED AND X.ITEM = I.ITEM AND X.CADPRO = I.CADPRO LEFT JOIN "
                    "CADPRO CP ON CP.NUMLIC = LI.NUMLIC AND CP.CADPRO = COALESCE(X.CADPRO_LICIT, "
                    "X.CADPRO, I.CADPRO) AND ") +
                    mesmoFornecedor +
                    QStringLiteral(
                        " LEFT JOIN CADPRO CP2 ON CP2.NUMLIC = LI.NUMLIC AND CP2.CADPRO = "
                        "COALESCE(X.CADPRO_LICIT, X.CADPRO, I.CADPRO) WHERE D.PKEMP = :PKEMP ORDER BY "
                        "COALESCE(CP.ITEMP, CP2.ITEMP, 0)"),
                pe);
            if (itens.empty())
                erro(
                    QStringLiteral("Empenho: Não foi informado Itens para o Empenho!. Emp. ") + emp,
                    QStringLiteral("Solução: Entre no módulo Contas e altere o Empenho e informe os Itens!"));
            for (const TRegistroContrato& i : itens)
                n->NumeroDosLotes()->Add(i.inteiro("ITEM"));
        }
        // ZELTRA_TIPO 1 is CNPJ and 2 is CPF; anything else, including empty, goes out as
        // OutroDoc. The document is sent as stored, without the digit filtering used for
        // contracts.
        const int tipoDoc = e.inteiro("TIPODOCFORNECEDOR");
        if (tipoDoc == 1)
            n->SetCNPJ(e.texto("DOCFORNECEDOR"));
        else if (tipoDoc == 2)
            n->SetCPF(e.texto("DOCFORNECEDOR"));
        else
            n->SetOutroDoc(e.texto("DOCFORNECEDOR"));
        n->SetNomeRazaoSocial(e.texto("NOMEFORNECEDOR"));
        auto* nota = n->NotaEmpenho();
        nota->SetNumNotaEmpenho(emp);
        nota->SetNotaEmpenhoDt(e.data("NOTAEMPENHODT"));
        if (e.vazio("NOTAEMPENHODT"))
            erro(QStringLiteral("Empenho: \"Data do Empenho\" não informada. Emp. ") + emp);
        nota->SetNotaEmpenhoValor(e.quantia("NOTAEMPENHOVALOR"));
        nota->SetFonteRecursos(FonteRecursosContrato(e.valor("FONGRUPO")));

        const QString assinantes = QStringLiteral(
            "SELECT A.CPF, A.NOME, A.CARGO, A.EMAILPRO EMAILPROFISSIONAL, A.EMAILPES "
            "EMAILPESSOAL, A.ASSINATURA ASSINOUCONTRATO FROM CPFCONTRATOS A WHERE A.PKEMP = :PKEMP "
            "AND A.TIPO = 'E' AND A.TIPOASSINATURA = :LADO");
        const QString solucao =
            QStringLiteral("Entre no módulo Contas e altere o Empenho, clique na aba Zeltra e "
                           "em seguida clique no botão \"Termo de Ciência\"!");
        const auto contratantes = ConsultaContrato(dm, assinantes, {{"PKEMP", pkemp}, {"LADO", "E"}});
        if (contratantes.empty())
            erro(QStringLiteral(
                     "Empenho: Assinantes do Termo de Ciência do Contratante não Informado!. Emp. ") +
                     emp,
                 solucao);
        signatarios(n->TermoCienciaContratantes(), contratantes, false);
        const auto contratados = ConsultaContrato(dm, assinantes, {{"PKEMP", pkemp}, {"LADO", "F"}});
        if (contratados.empty())
            erro(QStringLiteral(
                     "Empenho: Assinantes do Termo de Ciência do Contratado não Informado!. Emp. ") +
                     emp,
                 solucao);
        signatarios(n->TermoCienciaContratados(), contratados, false);

        // Everything here runs once per commitment. An ajuste with three commitments has its own
        // stamps and copy queued three times, and one with no qualifying commitment queues
        // nothing.
        AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "DTENVIO_TCE", hoje);
        AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "ENVIO_TIPO_TCE", "E");
        AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "ENVIOU_TCE", "S");
        AdicionaEnvio(g, "DESPES", "PKEMP", pkemp, "LOTEENVIO_TCE", QString::number(lote));
        AdicionaEnvio(g, "AJUSTE_ZELTRA", "CODAJUSTE", codajuste, "LOTEENVIO_TCE", QString::number(lote));
        AdicionaEnvio(g, "AJUSTE_ZELTRA", "CODAJUSTE", codajuste, "DTENVIO", hoje);
        AdicionaEnvio(g, "AJUSTE_ZELTRA", "CODAJUSTE", codajuste, "ENVIOU", "S");
        g.copiasArquivo.push_back({QStringLiteral("AJUSTE_ZELTRA"), codajuste});
    }
}

} // namespace

// tipo picks the kind. "CONTRATO" writes process and contracts, "EMPENHO" writes commitments, and
// any other value writes only the process part. Every non-"CONTRATO" value reads the empenho
// ajustes.
void GERA_XML_AJUSTE(TGeracaoLicitacao& g, const TParametrosGeracao& p, const QString& tipo) {
    TDM& dm = g.dm();
    // For example, tipo "CONTRATO" names the file ZELTRA4_0_AJUSTE_CONTRATO.XML.
    const QString arquivo = QStringLiteral("ZELTRA4_0_AJUSTE_") + tipo + QStringLiteral(".XML");
    g.canal().defineRotulo(arquivo);
    g.avancaProgresso(0, -1, false);
    g.novoDocumento();
    const bool contrato = tipo == QStringLiteral("CONTRATO");

    TClientDataSet dados(&dm.Conexao);
    const TTextoConsulta consulta{ConsultaAjustes(contrato), {{"EMPRESA", EntidadeContrato(p.Empresa)}}};
    // When the stage's query does not open, the run stops before any document is opened or any
    // batch number is read.
    if (!g.abreConsultaEtapa(contrato ? QStringLiteral("Ajuste - Contratos")
                                      : QStringLiteral("Ajuste - Empenho"),
                             consulta, dados))
        return;
    if (!dm.QrCliente.active())
        dm.QrCliente.open();
    // Owns the document. raiz points into it, and the whole document is handed to
    // ConcluiDocumentoContrato at the end.
    std::unique_ptr<TXMLDocument> doc;
    auto* raiz = AbreDocumentoContrato<A::TXMLAjuste>(
        doc, QStringLiteral("ns3:Ajuste"), QStringLiteral("ajuste"), TLayoutNamespaces::A, p.Esquema);
    EscreveDescritorContrato(raiz->Descritor(), QStringLiteral("AJUSTE"), p);

    // Nothing is written during the walk, so the batch read once is the one of every record.
    TRodadaAjuste r{g, dm, contrato,
                    g.proximoLote(QStringLiteral("AJUSTE_ZELTRA"), QStringLiteral("LOTEENVIO_TCE")),
                    Hoje().toString(QStringLiteral("dd.MM.yyyy"))};
    // Each ajuste row gets one array entry, even when its filling adds only error lines.
    for (dados.first(); !dados.eof(); dados.next()) {
        const TRegistroContrato ajuste = RegistroAtual(dados);
        auto* a = raiz->ArrayAjuste()->Add();
        if (contrato) {
            r.licitacao(ajuste, a);
            r.contratos(ajuste, a);
        } else if (tipo == QStringLiteral("EMPENHO")) {
            r.empenhos(ajuste, a, p.Empresa);
        } else {
            r.licitacao(ajuste, a);
        }
        // Progress moves one step per ajuste, after its entry is complete.
        g.avancaProgresso(0, 0, true);
    }
    // The same batch number stamped on the queued records is passed on for finishing the document.
    ConcluiDocumentoContrato(g, p, *doc, arquivo, r.lote, QString());
}
