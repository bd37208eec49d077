/*
 * Applies the 47.4 family of trial-balance checks to one validation context. Function-local static
 * tables of account pairs, zero-value rules and account groups are filtered row by row through
 * v.aplica and passed to the context's VALIDA_* checks. A few checks instead query v.conexao()
 * directly, write through v.linha and set v.erro. RegrasPares474 is the only function outside the
 * anonymous namespace and runs every part in a fixed sequence. Each table is built on its first
 * use and reused by later calls. Titles are framed either inside the tables or at the call, using
 * kImp, kImpLargo or the title pattern given to Grupos.
 */
#include "core/TConsulta.h"
#include "monthly/TRegrasBalancete.h"
#include "monthly/TValidacaoBalancete.h"
#include <vector>

namespace {

// Title frame; arg fills %1 with the rule text, e.g. "47.4.45 (IMPEDITIVO)" gives "************
// VALIDAÇÃO: 47.4.45 (IMPEDITIVO) **************".
const QString kImp = QStringLiteral("************ VALIDAÇÃO: %1 **************");
// Wider frame used for retention and liquidation titles; filled with "%1 (IMPEDITIVO)", it becomes
// the pattern Grupos applies to each bare rule number.
const QString kImpLargo = QStringLiteral("************************ VALIDAÇÃO: %1 **************************");

// One equal-final-balance rule: the condition that selects it, the account codes compared, and an
// optional solution text shown with the failure (only the SP row sets one).
struct TPar {
    TCondicaoRegra quando;
    QStringList contas;
    QString solucao;
};

// Pairs whose final balances must be identical (47.4.3).
const std::vector<TPar>& Pares4743() {
    // Rows with the same rule but different accounts are separated by their year bounds or by
    // estados/semEstados lists, e.g. the three 2015 rows for PA, MT and the remaining states each
    // pair a different 52292-family code with a 62213 code.
    static const std::vector<TPar> t = {
        {{.mcasp = true}, {"822110100", "722110100"}, {}},
        {{.mcasp = true}, {"822110200", "722110200"}, {}},
        {{.mcasp = true}, {"722110300", "822110300"}, {}},
        {{.anoMin = 2015, .mcasp = true}, {"822110302", "351120200"}, {}},
        {{.anoMax = 2014, .mcasp = true}, {"822110302", "351120100"}, {}},
        // The control accounts of the 899 group, as rows below compare theirs.
        {{.anoMin = 2023}, {"899000000", "799000000"}, {}},
        {{.anoMin = 2018}, {"895000000", "795000000"}, {}},
        {{.anoMin = 2018}, {"896000000", "796000000"}, {}},
        {{.anoMin = 2018}, {"896200000", "796200000"}, {}},
        {{}, {"892000000", "792000000"}, {}},
        {{}, {"621000000", "521000000"}, {}},
        {{}, {"522000000", "622000000"}, {}},
        {{.anoMin = 2015}, {"522910000", "622910000"}, {}},
        {{.anoMin = 2015}, {"522920000", "622920000"}, {}},
        {{.anoMin = 2015, .estados = {"PA"}}, {"52292", "62213"}, {}},
        {{.anoMin = 2015, .estados = {"MT"}, .semEstados = {"PA"}}, {"52293", "62213"}, {}},
        {{.anoMin = 2015, .semEstados = {"PA", "MT"}}, {"522920000", "622130000"}, {}},
        {{.anoMin = 2015}, {"700000000", "800000000"}, {}},
        {{.anoMin = 2015}, {"710000000", "810000000"}, {}},
        {{.anoMin = 2015}, {"720000000", "820000000"}, {}},
        {{.anoMin = 2015}, {"730000000", "830000000"}, {}},
        {{.anoMin = 2015}, {"740000000", "840000000"}, {}},
        {{.anoMin = 2015}, {"790000000", "890000000"}, {}},
        {{.anoMax = 2014}, {"522910000", "622910000"}, {}},
        {{.anoMax = 2014, .estados = {"PA"}}, {"52292", "62213"}, {}},
        {{.anoMax = 2014, .semEstados = {"PA"}}, {"522910000", "622130000"}, {}},
        {{}, {"791100000", "891100000"}, {}},
        {{}, {"630000000", "530000000"}, {}},
        {{}, {"891200000", "791200000"}, {}},
        {{.anoMin = 2015, .estados = {"SP"}},
         {"822110302", "351120200"},
         "SOLUÇÃO: Faça um lançamento independente da execução no evento \"8.R.03-RECLASSIFICAÇÃO DE VPD\" "
         "creditando a conta 3.5.1.1.2.02.00 e debitando uma das contas do grupo 3.5.1.3.2.XX.XX o valor da "
         "diferença."},
    };
    return t;
}

// One zero-value rule: the field checked (CREDITO, DEBITO or SALDO_FINAL), the accounts, and the
// statement printed above them; regra becomes the title inside kImp.
struct TZero {
    TCondicaoRegra quando;
    QString regra; // the title's rule and kind; "%1" takes the kind by state
    QString campo;
    QStringList contas;
    QString enunciado;
};

const QString kCredJanDez =
    QStringLiteral("O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO");
const QString kDebJanDez =
    QStringLiteral("O MOVIMENTO DE DEBITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO");

// Rows are tested independently, so one period can trigger several rows on the same accounts, e.g.
// 531700000 and 532700000 appear in both the 47.4.12 row (months 1 to 1) and the 47.4.13 row
// (months 1 to 11).
const std::vector<TZero>& Zerados() {
    static const std::vector<TZero> t = {
        {{.anoMin = 2015, .mesMin = 1, .mesMax = 12, .mcasp = true},
         "47.4.6 (IMPEDITIVO)",
         "CREDITO",
         {"522920101", "522920102"},
         kCredJanDez},
        {{.anoMin = 2015, .mesMin = 1, .mesMax = 12, .mcasp = true},
         "47.4.7 (IMPEDITIVO)",
         "DEBITO",
         {"522920103"},
         kDebJanDez},
        {{.anoMax = 2014, .mesMin = 1, .mesMax = 12, .mcasp = true},
         "47.4.6 (IMPEDITIVO)",
         "CREDITO",
         {"522910100", "522910200"},
         kCredJanDez},
        {{.anoMax = 2014, .mesMin = 1, .mesMax = 12, .mcasp = true},
         "47.4.7 (IMPEDITIVO)",
         "DEBITO",
         {"522910900"},
         kDebJanDez},
        {{.anoMin = 2012, .mesMin = 2, .mesMax = 12},
         "47.4.14 (IMPEDITIVO)",
         "CREDITO",
         {"531700000", "532700000"},
         kCredJanDez},
        {{.mesMin = 1, .mesMax = 1},
         "47.4.12 (IMPEDITIVO)",
         "SALDO_FINAL",
         {"531700000", "532700000"},
         "O SALDO FINAL DAS SEGUINTES CONTAS DEVE ZER ZERO NO MES DE JANEIRO"},
        {{.mesMin = 1, .mesMax = 11}, "47.4.13 %1", "DEBITO", {"531700000", "532700000"}, kDebJanDez},
        {{.mesMin = 2, .mesMax = 14},
         "47.4.14 (IMPEDITIVO)",
         "CREDITO",
         {"531700000", "532700000"},
         "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE FEVEREIRO AO 14º"},
    };
    return t;
}

// Journal postings of commitments of another year (47.4.21, 47.4.22).
void AnoDoEmpenho(TValidacaoBalancete& v) {
    if (!v.mcasp())
        return;
    // Years after 2014 use the 52292/62292 codes, earlier years the 52291/62291 ones; e.g. ano
    // 2014 makes 47.4.21 check 522910100.
    const bool novo = v.ano() > 2014;
    struct TRegra {
        QString regra;
        QStringList contas;
        QString linha;
    };
    // Each entry holds the rule number, the accounts bound into the IN list and the line prefix
    // that the document number and year follow.
    const TRegra regras[] = {
        {"47.4.21",
         {novo ? "522920101" : "522910100"},
         QString("ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA %1-EMISSÃO DE "
                 "EMPENHO: EMP N.")
             .arg(novo ? "522920101" : "522910100")},
        {"47.4.22", novo ? QStringList{"622920101", "622920102"} : QStringList{"622910100", "622910200"},
         novo ? "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA 622920101 E "
                "622920102 -EMPENHO EMITIDO: EMP N."
              : "ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA 622910100 E "
                "622910100 -EMPENHO EMITIDO: EMP N."},
    };
    for (const TRegra& r : regras) {
        // marcadores builds the IN placeholders with prefix "C" and ligaCodigos binds the same
        // list with the same prefix, so both must receive r.contas; v.filtroUG is appended after
        // the year condition.
        TConsulta q(v.conexao(), "SELECT NDOC,ANO_DOC FROM CONDIA_TCE A WHERE BALCO IN (" +
                                     TValidacaoBalancete::marcadores(r.contas, "C") +
                                     ") AND ANO_DOC<>(SELECT MEXER FROM CADCLI) " + v.filtroUG);
        v.prepara(q);
        TValidacaoBalancete::ligaCodigos(q, r.contas, "C");
        // The header goes out only before the first row, so a rule with no matching postings
        // prints nothing and leaves v.erro unchanged.
        bool cabecalho = false;
        for (q.abre(); !q.eof(); q.proximo()) {
            if (!cabecalho)
                v.linha("--------------------------VALIDAÇÃO " + r.regra +
                        " (IMPEDITIVO)------------------------------------------------");
            cabecalho = true;
            v.erro = true;
            v.linha(r.linha + q.texto("NDOC") + " ANO_DOC:" + q.texto("ANO_DOC"));
        }
    }
}

// Group comparison row: its four comma-separated, unquoted account strings go through
// TListaContas::Literal as the first, second, fourth and fifth arguments of VALIDA_GRUPOS; unused
// ones are written {}.
struct TGrupo {
    TCondicaoRegra quando;
    QString titulo;
    QString listaA, menosA, listaB, menosB; // as written
};

// Unpaid commitments carried over against their execution accounts; numbers changed in 2022.
const std::vector<TGrupo>& RestosAPagar() {
    // Titles here are already framed with kImp, so Grupos is called with its default "%1" pattern.
    // From 2022 the 631 list adds 631500000 and 631600000, and the 2023 row replaces 631500000
    // with 631800000.
    static const std::vector<TGrupo> t = {
        {{.anoMax = 2021},
         kImp.arg("47.4.42 (IMPEDITIVO)"),
         "632100000,632200000,632700000,632900000",
         {},
         "532100000,532200000,532700000",
         {}},
        {{.anoMax = 2021},
         kImp.arg("47.4.44 (IMPEDITIVO)"),
         "631100000,631200000,631300000,631400000,631700000,631900000",
         {},
         "531100000,531200000,531700000",
         {}},
        {{.anoMin = 2022},
         kImp.arg("47.4.40 (IMPEDITIVO)"),
         "632100000,632200000,632600000,632700000,632900000",
         {},
         "532100000,532200000,532600000,532700000",
         {}},
        {{.anoMin = 2022, .anoMax = 2022},
         kImp.arg("47.4.42 (IMPEDITIVO)"),
         "631100000,631200000,631300000,631400000,631500000,631600000,631700000,631900000",
         {},
         "531100000,531200000,531300000,531600000,531700000",
         {}},
        {{.anoMin = 2023},
         kImp.arg("47.4.42 (IMPEDITIVO)"),
         "631100000,631200000,631300000,631400000,631800000,631600000,631700000,631900000",
         {},
         "531100000,531200000,531300000,531600000,531700000",
         {}},
    };
    return t;
}

// The SP list uses nine-digit codes; kRetMT is the MT list, with eleven-digit codes.
const QString kRet = QStringLiteral("218810100,218820100,218830100,218840100,218850100");
const QString kRetMT = QStringLiteral("21881010000,21882010000,21883010000,21884010000,21885010000");

// Retained amounts paid as extra-budget items (47.4.52, MT's DES 36-05).
const std::vector<TGrupo>& Retencoes() {
    // Read only when RetencaoPagaComoExtra holds for SP from 2019 or MT from 2020; Grupos uses its
    // default pattern here, so each title reaches VALIDA_GRUPOS exactly as written in its row.
    static const std::vector<TGrupo> t = {
        {{.anoMin = 2020, .anoMax = 2022, .estados = {"SP"}},
         "47.4.52 (IMPEDITIVO)",
         kRet,
         {},
         "895510000",
         {}},
        {{.anoMin = 2023, .estados = {"SP"}}, "47.4.52 (IMPEDITIVO)", kRet, {}, "899510000", {}},
        {{.anoMin = 2020, .estados = {"MT"}}, "47.4.52 (IMPEDITIVO)", kRetMT, {}, "89551000000", {}},
        {{.anoMin = 2019, .anoMax = 2019, .estados = {"SP"}, .semMeses = {0}},
         kImpLargo.arg("47.4.52 (IMPEDITIVO)"),
         kRet,
         {},
         "895510000",
         {}},
        {{.anoMin = 2020, .anoMax = 2020, .estados = {"MT"}, .semMeses = {0}},
         "************************ VALIDAÇÃO APLIC: DES 36-05 (IMPEDITIVO) **************************",
         "82113020000",
         {},
         "89551000000",
         {}},
    };
    return t;
}

// Lists shared by several liquidation rows; kLiq and k896 are paired with 622920104 or k896Menos
// in the matching menos field.
const QString kLiq = QStringLiteral("622920103,622920105");
const QString k896 = QStringLiteral("896110000");
const QString k896Menos = QStringLiteral("896120000,896190000");

// Liquidation and payment controls (SP from 2020, periods 0 to 13).
const std::vector<TGrupo>& ControlesLiquidacao() {
    // Titles are bare rule numbers that the caller frames with kImpLargo, e.g. "47.4.57" becomes
    // "************************ VALIDAÇÃO: 47.4.57 (IMPEDITIVO) **************************".
    static const std::vector<TGrupo> t = {
        {{.anoMax = 2021}, "47.4.56-a", "622130300", {}, "622920103", {}},
        {{.anoMin = 2022}, "47.4.56-a", "622130300", {}, kLiq, "622920104"},
        {{.anoMin = 2020, .anoMax = 2020}, "47.4.56-b", "622130300", {}, k896, {}},
        {{.anoMin = 2021, .anoMax = 2021, .semMeses = {1}}, "47.4.56-b", "622130300", {}, k896, k896Menos},
        {{.anoMin = 2022, .semMeses = {1}}, "47.4.56-b", kLiq, "622920104", k896, k896Menos},
        {{.anoMin = 2021, .anoMax = 2021, .mesMin = 1, .mesMax = 1},
         "47.4.60-b",
         "622130300",
         {},
         k896,
         k896Menos},
        {{.anoMin = 2022, .mesMin = 1, .mesMax = 1}, "47.4.60-b", kLiq, "622920104", k896, k896Menos},
        {{.mesMin = 13, .mesMax = 13}, "47.4.56-c", "821120000", {}, "631100000,631200000", {}},
        {{.semMeses = {13}}, "47.4.56-c", "821120000", {}, "631100000,631200000,622130100,622130200", {}},
        {{.mesMin = 13, .mesMax = 13}, "47.4.56-d", "821130100", {}, "632100000,631300000,631500000", {}},
        {{.anoMax = 2022, .semMeses = {13}},
         "47.4.56-d",
         "821130100",
         {},
         "632100000,631300000,631500000,622130300",
         {}},
        {{.anoMin = 2023, .semMeses = {13}},
         "47.4.56-d",
         "821130100",
         {},
         "632100000,631300000,631800000,622130300",
         {}},
        {{}, "47.4.57", "821130200,821130300", {}, "218810000,218820000,218830000,218840000,218850000", {}},
    };
    return t;
}

// Runs VALIDA_GRUPOS for each row that v.aplica accepts, passing campo for both compared fields
// and formaTitulo.arg(g.titulo) as the title; the default "%1" leaves the row's title unchanged.
void Grupos(TValidacaoBalancete& v, const std::vector<TGrupo>& tabela, const QString& campo,
            const QString& formaTitulo = QStringLiteral("%1")) {
    for (const TGrupo& g : tabela)
        if (v.aplica(g.quando))
            v.VALIDA_GRUPOS(TListaContas::Literal(g.listaA), TListaContas::Literal(g.listaB), campo,
                            TListaContas::Literal(g.menosA), TListaContas::Literal(g.menosB),
                            formaTitulo.arg(g.titulo), campo);
}

// True only when the CONTAS/PAG_RET_EXTRA row exists and its value, trimmed and upper-cased, is
// "S": " s " gives true, while "N" or a missing row gives false. Only the first row read counts.
bool RetencaoPagaComoExtra(TValidacaoBalancete& v) {
    TConsulta q(v.conexao(),
                "SELECT VALOR FROM CONFIG_QORN WHERE MODULO = :MODULO AND PARAMETRO = :PARAMETRO");
    q.setParam("MODULO", "CONTAS");
    q.setParam("PARAMETRO", "PAG_RET_EXTRA");
    q.abre();
    return !q.eof() && q.texto("VALOR").trimmed().toUpper() == QLatin1String("S");
}

} // namespace

// Runs in this order: equal pairs, zero rules, other-year commitments, the 892/111 checks up to
// 2017, MCASP literal pairs, the January non-zero check, unpaid commitments, the December zero
// check, retentions, liquidation controls and the period-13 checks.
void RegrasPares474(TValidacaoBalancete& v) {
    for (const TPar& p : Pares4743())
        if (v.aplica(p.quando))
            v.VALIDA_SALDOS_IGUAIS(TListaContas::Completas(p.contas), "47.4.3 (IMPEDITIVO)", p.solucao);

    // Only the 47.4.13 row holds %1, and it is replaced on a copy because z is const; e.g. outside
    // SP the title becomes "47.4.13 (INDICATIVO)".
    const QString tipo13 = v.sp() ? "(IMPEDITIVO)" : "(INDICATIVO)";
    for (const TZero& z : Zerados())
        if (v.aplica(z.quando))
            v.VALIDA_ZERADO(TListaContas::Completas(z.contas),
                            kImp.arg(QString(z.regra).replace("%1", tipo13)), z.enunciado, z.campo);

    AnoDoEmpenho(v);

    // Both checks compare 892110000 plus 892210000 with 111000000, first on the initial and then
    // on the final balance; 47.4.23 is only indicative in period 1.
    if (v.mcasp() && v.ano() <= 2017) {
        const TListaContas a = TListaContas::Completas({"892110000", "892210000"});
        const TListaContas b = TListaContas::Completas({"111000000"});
        v.VALIDA_GRUPOS(a, b, "SALDO_INICIAL", {}, {},
                        kImp.arg(v.periodo() == 1 ? "47.4.23 (INDICATIVO)" : "47.4.23 (IMPEDITIVO)"),
                        "SALDO_INICIAL");
        v.VALIDA_GRUPOS(a, b, "SALDO_FINAL", {}, {}, kImp.arg("47.4.24 (IMPEDITIVO)"), "SALDO_FINAL");
    }

    if (v.mcasp()) {
        struct TLiteral {
            TCondicaoRegra quando;
            QString contas, titulo;
        };
        // Accounts here are a quoted SQL list, unlike the Completas lists above. Up to 2017, rules
        // 47.4.30 to 47.4.34 use 891 accounts; from 2018 they use the 896 ones.
        static const TLiteral literais[] = {
            {{.anoMax = 2021}, "'522100000','822110100'", "47.4.26 (IMPEDITIVO)"},
            {{.anoMin = 2015}, "'522920000','822110104'", "47.4.28 (IMPEDITIVO)"},
            {{.anoMax = 2014}, "'522910000','822110104'", "47.4.28 (IMPEDITIVO)"},
            {{.anoMax = 2017}, "'630000000','891200000'", "47.4.30 (IMPEDITIVO)"},
            {{.anoMax = 2017}, "'631900000','891220400'", "47.4.32 (IMPEDITIVO)"},
            {{.anoMax = 2017}, "'632900000','891210300'", "47.4.34 (IMPEDITIVO)"},
            {{.anoMin = 2018}, "'630000000','896200000'", "47.4.30 (IMPEDITIVO)"},
            {{.anoMin = 2018}, "'631900000','896220400'", "47.4.32a (IMPEDITIVO)"},
            {{.anoMin = 2018}, "'632900000','896210300'", "47.4.34a (IMPEDITIVO)"},
            {{.anoMin = 2023}, "'632200000','896210200'", "47.4.34b (IMPEDITIVO)"},
            {{.anoMin = 2023}, "'631400000','896220300'", "47.4.32b (IMPEDITIVO)"},
        };
        for (const TLiteral& l : literais)
            if (v.aplica(l.quando))
                v.VALIDA_SALDOS_IGUAIS(TListaContas::Literal(l.contas), l.titulo);
    }

    // The rule number depends on the year: 47.4.40 before 2022 and 47.4.39 from 2022, when 47.4.40
    // names a RestosAPagar row.
    if (v.periodo() == 1)
        v.VALIDA_NAO_ZERADO(TListaContas::Completas({"522100000", "622100000"}),
                            kImp.arg(v.ano() < 2022 ? "47.4.40 (IMPEDITIVO)" : "47.4.39 (IMPEDITIVO)"),
                            "O SALDO FINAL DAS SEGUINTES CONTAS NÃO PODE SER ZERO NO MES DE JANEIRO",
                            "SALDO_FINAL");

    Grupos(v, RestosAPagar(), "SALDO_FINAL");

    // December only, and skipped for MT from 2016.
    if (v.periodo() == 12 && !(v.estado() == QLatin1String("MT") && v.ano() >= 2016))
        v.VALIDA_ZERADO(TListaContas::Completas({"531100000", "532100000"}), kImp.arg("47.4.45 (IMPEDITIVO)"),
                        "O SALDO FINAL DAS SEGUINTES CONTAS DEVE SER ZERO NO MES DE DEZEMBRO", "SALDO_FINAL");

    // The state and year test runs first, so the configuration table is queried only for SP from
    // 2019 or MT from 2020.
    if (((v.sp() && v.ano() >= 2019) || (v.estado() == QLatin1String("MT") && v.ano() >= 2020)) &&
        RetencaoPagaComoExtra(v))
        Grupos(v, Retencoes(), "SALDO_FINAL");

    // kImpLargo.arg("%1 (IMPEDITIVO)") leaves a fresh %1 in the frame, which Grupos fills with
    // each row's rule number.
    if (v.sp() && v.ano() >= 2020 && v.periodo() >= 0 && v.periodo() <= 13)
        Grupos(v, ControlesLiquidacao(), "SALDO_FINAL", kImpLargo.arg("%1 (IMPEDITIVO)"));

    // Period 13 only: 532700000 and 622130300 go through the equal-balance check under 47.4.58.
    if (v.periodo() == 13) {
        v.VALIDA_SALDOS_IGUAIS(TListaContas::Literal("'532700000','622130300'"), "47.4.58 (IMPEDITIVO)");
        // 531700000 against the sum of both accounts, as the group rules compare them.
        v.VALIDA_GRUPOS(TListaContas::Literal("531700000"), TListaContas::Literal("622130100,622130200"),
                        "SALDO_FINAL", {}, {}, kImpLargo.arg("47.4.59 (IMPEDITIVO)"), "SALDO_FINAL");
    }
}
