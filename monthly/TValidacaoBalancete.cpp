/*
 * Runs generic balance checks on the monthly sums of CONPLA_TCE_MES. Each routine builds a
 * statement with the account codes as :C0..:Cn placeholders, binds parametros and :MES through
 * prepara, and appends the filtroUG text. A failed rule sets erro and appends report lines to the
 * caller's memo, while a rule that passes writes nothing. aplica tells callers whether a rule's
 * year, month, state and MCASP conditions hold for this run. filtroUG and parametros must be set
 * before any routine runs, because every statement uses them.
 */
#include "monthly/TValidacaoBalancete.h"
#include "components/TLayoutRelatorio.h"
#include "core/FormataExibicao.h"
#include "core/Funcoes.h"
#include "core/TConsulta.h"
#include <QLocale>

namespace {

// %1 and %2 are the aliases of the credit and debit sums (CREDI/DEBIT or CREDITO/DEBITO). %3 is
// the placeholder list and %4 the entity condition that follows the month test.
const QString kSomasConta =
    QStringLiteral("SELECT B.BALCO,B.TITCO,SUM(A.SALDO_INICIAL) SALDO_INICIAL,SUM(A.CREDI) %1,"
                   "SUM(A.DEBIT) %2,SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A "
                   " INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.BALCO IN (%3) AND A.MES=:MES%4"
                   " GROUP BY B.BALCO,B.TITCO ");

// Example: "'630000000', '896200000'" gives ["630000000", "896200000"]. The codes are kept as
// written, with no completion.
QStringList separa(const QString& texto) {
    QStringList r;
    for (QString parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        parte = parte.trimmed();
        parte.remove(QLatin1Char('\''));
        if (!parte.isEmpty())
            r << parte;
    }
    return r;
}

} // namespace

// Order and duplicates are kept, and texto quotes each completed code.
TListaContas TListaContas::Completas(const QStringList& codigos) {
    TListaContas l;
    QStringList citadas;
    for (const QString& c : codigos) {
        l.codigos << CompletaConta(c);
        citadas << "'" + l.codigos.last() + "'";
    }
    l.texto = citadas.join(QLatin1Char(','));
    return l;
}

// texto is kept verbatim for the report, while the codes are split from it.
TListaContas TListaContas::Literal(const QString& texto) {
    return {separa(texto), texto};
}

QString FormataMoeda(TValor v) {
    return FormataExibicao(v, QStringLiteral("#,0.00"));
}

// Compares with a default-constructed TValor and negates values below it.
TValor Absoluto(TValor v) {
    return v < TValor() ? -v : v;
}

// estado is trimmed and upper-cased, so aplica compares " sp" as "SP". memo is held by reference
// and must outlive this object.
TValidacaoBalancete::TValidacaoBalancete(TConexao& conexao, int periodo, int ano, const QString& estado,
                                         bool mcasp, QStringList& memo_, InsereErro insere)
    : memo(memo_), conexao_(conexao), periodo_(periodo), ano_(ano), estado_(estado.trimmed().toUpper()),
      mcasp_(mcasp), insere_(std::move(insere)) {}

// All bounds are inclusive. An "SP" entry in estados or semEstados matches only through sp(), so
// it never matches SP runs before 2006. estados needs at least one match, and semEstados none.
bool TValidacaoBalancete::aplica(const TCondicaoRegra& c) const {
    if (ano_ < c.anoMin || ano_ > c.anoMax || periodo_ < c.mesMin || periodo_ > c.mesMax)
        return false;
    if (c.semMeses.contains(periodo_) || (c.mcasp && !mcasp_))
        return false;
    const auto tem = [this](const QString& uf) { return uf == QLatin1String("SP") ? sp() : estado_ == uf; };
    if (!c.estados.isEmpty() && std::none_of(c.estados.begin(), c.estados.end(), tem))
        return false;
    return std::none_of(c.semEstados.begin(), c.semEstados.end(), tem);
}

// Does nothing when no callback was given.
void TValidacaoBalancete::insereErro(const QString& nerro, const QString& lerro, const QString& descricao,
                                     const QString& tipo) {
    if (insere_)
        insere_(nerro, lerro, descricao, tipo);
}

// Example: three codes with prefix "C" give ":C0,:C1,:C2". An empty list gives NULL, so "IN
// (NULL)" stays valid and matches no row.
QString TValidacaoBalancete::marcadores(const QStringList& codigos, const QString& prefixo) {
    QStringList m;
    for (int i = 0; i < codigos.size(); ++i)
        m << ":" + prefixo + QString::number(i);
    return m.isEmpty() ? QStringLiteral("NULL") : m.join(QLatin1Char(','));
}

// The names must match those from marcadores with the same prefix.
void TValidacaoBalancete::ligaCodigos(TConsulta& q, const QStringList& codigos, const QString& prefixo) {
    for (int i = 0; i < codigos.size(); ++i)
        q.setParam(prefixo + QString::number(i), codigos.at(i));
}

// MES is set after parametros, so it replaces any MES there. It is bound only when the statement
// uses :MES.
void TValidacaoBalancete::prepara(TConsulta& q) const {
    q.setParams(parametros);
    if (q.temParametro("MES"))
        q.setParam("MES", periodo_);
}

void TValidacaoBalancete::VALIDA_SALDOS_IGUAIS(const TListaContas& Contas, const QString& Titulo,
                                               const QString& Solucao) {
    TConsulta q(conexao_, kSomasConta.arg("CREDI", "DEBIT", marcadores(Contas.codigos, "C"), filtroUG));
    prepara(q);
    ligaCodigos(q, Contas.codigos, "C");
    struct Linha {
        QString balco, titco;
        TValor saldo;
    };
    std::vector<Linha> linhas;
    for (q.abre(); !q.eof(); q.proximo())
        linhas.push_back({q.texto("BALCO"), q.texto("TITCO"), q.valorExato("SALDO_FINAL")});
    // With fewer than two accounts found there is nothing to compare, and the rule passes.
    if (linhas.size() < 2)
        return;
    // The first row is the reference and signs are ignored, so final balances of -500 and 500
    // count as equal.
    const TValor referencia = Absoluto(linhas.front().saldo).arredondado();
    const bool falha = std::any_of(linhas.begin() + 1, linhas.end(), [&](const Linha& l) {
        return Absoluto(l.saldo).arredondado() != referencia;
    });
    if (!falha)
        return;
    erro = true;
    linha("************ VALIDAÇÃO: " + Titulo + " **************");
    linha("-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS " + Contas.texto + " DEVEM SER IDÊNTICOS");
    for (const Linha& l : linhas)
        linha(l.balco + "  =>SALDO FINAL= " + FormataMoeda(Absoluto(l.saldo)) + " " + l.titco);
    linha(Solucao);
    linha(QStringLiteral(" "));
}

void TValidacaoBalancete::validaZero(const TListaContas& Contas, const QString& Titulo,
                                     const QString& Enunciado, const QString& Campo, bool zerado) {
    // The CREDITO/DEBITO aliases let Campo be SALDO_INICIAL, CREDITO, DEBITO or SALDO_FINAL.
    TConsulta q(conexao_, kSomasConta.arg("CREDITO", "DEBITO", marcadores(Contas.codigos, "C"), filtroUG));
    prepara(q);
    ligaCodigos(q, Contas.codigos, "C");
    QStringList linhas;
    bool falha = !zerado; // VALIDA_NAO_ZERADO fails without rows
    bool algumZero = false;
    for (q.abre(); !q.eof(); q.proximo()) {
        const TValor v = q.valorExato(Campo);
        if (zerado && !v.arredondado().zero())
            falha = true;
        if (!zerado)
            algumZero = algumZero || v.zero();
        linhas << q.texto("BALCO") + "  =>" + Campo + "= " + FormataMoeda(Absoluto(v)) + " " +
                      q.texto("TITCO");
    }
    // Example: three accounts where one sums to zero fail, and all three rows are listed.
    if (!zerado)
        falha = linhas.isEmpty() || algumZero;
    if (!falha)
        return;
    erro = true;
    linha(Titulo);
    linha("->" + Enunciado + " CONTAS=" + Contas.texto);
    // Every account row is reported, not only the offending ones.
    memo << linhas;
    linha(QStringLiteral(" "));
}

void TValidacaoBalancete::VALIDA_ZERADO(const TListaContas& Contas, const QString& Titulo,
                                        const QString& Enunciado, const QString& Campo) {
    validaZero(Contas, Titulo, Enunciado, Campo, true);
}

void TValidacaoBalancete::VALIDA_NAO_ZERADO(const TListaContas& Contas, const QString& Titulo,
                                            const QString& Enunciado, const QString& Campo) {
    validaZero(Contas, Titulo, Enunciado, Campo, false);
}

// Without GROUP BY the sums span all listed accounts in one row. campo may also be SALDO_FINAL2,
// which is credits minus debits.
TValor TValidacaoBalancete::somaGrupo(const TListaContas& lista, const QString& campo) {
    TConsulta q(
        conexao_,
        "SELECT SUM(A.SALDO_INICIAL) SALDO_INICIAL,SUM(A.CREDI) CREDITO,SUM(A.DEBIT) DEBITO,"
        "SUM(A.SALDO_FINAL) SALDO_FINAL,CAST(SUM(A.CREDI)-SUM(A.DEBIT) AS NUMERIC(14,2)) SALDO_FINAL2 "
        " FROM CONPLA_TCE_MES A  INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE B.BALCO IN (" +
            marcadores(lista.codigos, "C") + ") AND A.MES=:MES" + filtroUG);
    prepara(q);
    ligaCodigos(q, lista.codigos, "C");
    q.abre();
    return q.eof() ? TValor() : q.valorExato(campo);
}

void TValidacaoBalancete::VALIDA_GRUPOS(const TListaContas& ListaA, const TListaContas& ListaB,
                                        const QString& CampoA, const TListaContas& MenosA,
                                        const TListaContas& MenosB, const QString& Titulo,
                                        const QString& CampoB) {
    // Example: ListaA 1000 less MenosA 200 gives 800, and ListaB -800 gives 800 in absolute value,
    // so the rule passes.
    TValor a = somaGrupo(ListaA, CampoA);
    if (!MenosA.vazia())
        a -= somaGrupo(MenosA, CampoA);
    TValor b = somaGrupo(ListaB, CampoB);
    if (!MenosB.vazia())
        b -= somaGrupo(MenosB, CampoB);
    const TValor absA = Absoluto(a).arredondado(), absB = Absoluto(b).arredondado();
    if (absA == absB)
        return;
    erro = true;
    // Titles naming rule 47.4.52 get a fixed message about 2188_01xx and the year's 89xx account.
    const bool r52 = Titulo.contains(QLatin1String("47.4.52"));
    const QString conta89 = ano_ < 2023 ? QStringLiteral("895510000") : QStringLiteral("899510000");
    linha(Titulo);
    if (r52)
        linha("O saldo final dos Códigos Contábeis 2188_01xx e " + conta89 + " devem ser iguais.");
    else
        linha("-> MOVIMENTO DE " + CampoA + " DAS SEGUINTES CONTAS " + ListaA.texto +
              " DEVEM SER IGUAIS AO " + CampoB + " DAS SEGUINTES CONTAS " + ListaB.texto);
    const auto lado = [this](const TListaContas& l, const TListaContas& menos, const QString& campo,
                             TValor v) {
        linha("->" + l.texto + (menos.vazia() ? QString() : " MENOS O SALDO DE " + menos.texto) + " => " +
              campo + "=" + FormataMoeda(v));
    };
    lado(ListaA, MenosA, CampoA, absA);
    lado(ListaB, MenosB, CampoB, absB);
    // This is the difference of the two absolute values, so opposite signs never add up.
    linha("->DIFERENÇA = " + FormataMoeda(Absoluto(absA - absB)));
    if (r52)
        linha(QStringLiteral("OBS: Verifique se a movimentação contábil das contas 2188_01xx se são "
                             "correspondentes a movimentação da ") +
              (ano_ < 2023 ? "8955xx." : "8995xx."));
    linha(QStringLiteral(" "));
}
