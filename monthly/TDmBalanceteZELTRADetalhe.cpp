// The current-account detail of the printed trial balance (TDmBalanceteZELTRA::CARREGA_SQL_CREDOR).
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TPacoteDados.h"
#include "monthly/TDataFinalizacao.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "monthly/TEscopoEntidade.h"
#include "rules/VerificaTCE.h"
#include <QHash>

namespace {

// Shown when the typed group is not a number or has no row in TABEMPREL. The detail then runs with
// no entity condition, so it covers every entity.
const QString kGrupoVazio = QStringLiteral(
    "Nenhuma Empresa foi Encontrada Nesse Grupo! Entre no módulo contas, cadastros auxiliares, Grupo de "
    "Entidades e Crie um Grupo com as entidades que desejar. Por exemplo: Um grupo com o nome Administração "
    "Direta, e insira nesse grupo somente as entidades pertencentes a Administração Direta!");

// Refusal text for month 13 when no closing date exists and the 82114 sum below is not zero.
const QString kSemEncerramento = QStringLiteral(
    "Não foi encontrado nenhum lançamento de encerramento! Portanto não será possível calcular o balancete!");
// The same refusal for month indexes above 13.
const QString kSemFinalizacao = QStringLiteral(
    "Não foi encontrado nenhum lançamento de finalização! Portanto não será possível calcular o balancete!");

// Both values stay 0 when CADCLI has no row, and Partes and PeriodoDetalhe then run with year 0.
struct TClienteDetalhe {
    int empresa = 0;
    int ano = 0;
};

// Reads only the first row the query returns. empresa replaces the UG column when
// CALCULA_MESMO_CODZELTRA is set, and ano drives every date and tag choice.
TClienteDetalhe leCliente(TConexao& c) {
    TConsulta q(c, "SELECT EMPRESA, MEXER FROM CADCLI");
    q.abre();
    TClienteDetalhe r;
    if (!q.eof()) {
        r.empresa = q.inteiro("EMPRESA");
        r.ano = q.inteiro("MEXER");
    }
    return r;
}

// One part of the detail: the current-account text, its join and the kind condition of its accounts.
struct TParteDetalhe {
    // SQL expression that becomes the CORRENTE column. It is cast to VARCHAR(500) so every UNION
    // branch has the same column type.
    QString texto;
    // Join text inserted after the CONPLA_TCE join. It must end in a space because "where" or
    // "INNER JOIN" follows it directly.
    QString juncao;
    // TAG condition that opens the WHERE clause; the date, kind and account conditions are
    // appended after it.
    QString tipo;
    // Marks the part that is summed over a derived table instead of being grouped directly.
    bool receita = false;
};

// Shared by the creditor, agreement and contract parts. DESFOR columns are null when no supplier
// matches the row's type and identifier, which is why the creditor text falls back with COALESCE
// between CONDIA_TCE and DESFOR.
const QString kJuncaoFornecedor =
    QStringLiteral("LEFT JOIN DESFOR ON DESFOR.ZELTRA_TIPO=CONDIA_TCE.FORN_TIPO AND "
                   "DESFOR.ZELTRA_NUMERO=CONDIA_TCE.FORN_IDENT ");

// Returns six parts in a fixed order. The first must stay the creditor part, because the queries
// built with the detail switched off take their columns and join from partes.front().
std::vector<TParteDetalhe> Partes(int ano) {
    // Default TAG lists. Each later VERIFICA_TCE_* check overwrites what earlier ones set, so when
    // several hold, the last one that sets a value wins; MT is checked last.
    QString tc = "3", tb = "2", tk = "25", tr = "4";
    if (VERIFICA_TCE_BA() && ano >= 2016) {
        tc = "6";
        tb = "2";
    }
    if (VERIFICA_TCE_RO()) {
        tc = "6";
        tb = "5";
        tr = "1";
    }
    if (VERIFICA_TCE_AM() && ano >= 2016) {
        tc = "6,11";
        tb = "2,3";
        tk = "13";
    }
    if (VERIFICA_TCE_MT()) {
        tc = "03";
        tb = "55";
        tk = "16";
        tr = "43";
        // Under MT from 2022 the bank part's condition becomes " (TAG IN (55,80))".
        if (ano >= 2022)
            tb = "55,80";
    }
    // Under BA the creditor, bank and extra texts begin with the account and a six-digit padded
    // number. For example, CODIF 42 becomes "000042" through RIGHT('000000'||42,6).
    const bool ba = VERIFICA_TCE_BA();
    const QString credor =
        ba ? QStringLiteral(
                 "CAST(CONDIA_TCE.BALCO||RIGHT('000000'||COALESCE(CONDIA_TCE.CODIF,DESFOR.CODIF),6)||'  '||"
                 "DESFOR.NOME||' TP:'||COALESCE(CONDIA_TCE.FORN_TIPO,DESFOR.ZELTRA_TIPO)||' '||"
                 "COALESCE(CONDIA_TCE.FORN_IDENT,DESFOR.ZELTRA_NUMERO) AS VARCHAR(500))")
           : QStringLiteral("CAST(DESFOR.NOME||' COD:'||COALESCE(CONDIA_TCE.CODIF,DESFOR.CODIF)||' TP:'||"
                            "COALESCE(CONDIA_TCE.FORN_TIPO,DESFOR.ZELTRA_TIPO)||' '||"
                            "COALESCE(CONDIA_TCE.FORN_IDENT,DESFOR.ZELTRA_NUMERO) AS VARCHAR(500))");
    QString banco;
    // The second branch builds the text from CONDIA_TCE's own bank columns, and a null check digit
    // becomes '' so it does not null the whole string. The last branch reads DESCON and falls back
    // from NOME_COMPLETO to RECUR.
    if (ba)
        banco = QStringLiteral(
            "  CAST(CONDIA_TCE.BALCO||RIGHT('000000'||CAST(CONDIA_TCE.UG AS VARCHAR(3))||"
            "CAST(COALESCE(DESCON.SEQUENCIAL,0) AS VARCHAR(4)),6)||'  '||DESCON.NOME_COMPLETO||' BANCO:' || "
            "DESCON.BANCO || ' AG:' || DESCON.AGENCIA ||' CONTA:' || DESCON.CONTAC AS VARCHAR(500)) ");
    else if ((VERIFICA_TCE_PI() && ano == 2016) || VERIFICA_TCE_PE() || VERIFICA_TCE_RR() ||
             VERIFICA_TCE_PB() || VERIFICA_TCE_SP())
        banco = QStringLiteral(
            "  CAST('BANCO:' || CONDIA_TCE.BANCO || ' AG:' || CONDIA_TCE.AGENCIA || '-' || "
            "COALESCE(CONDIA_TCE.DVAGENCIA, '') || ' CONTA:' || CONDIA_TCE.CONTA_XML || '-' || "
            "COALESCE(CONDIA_TCE.DVCONTA_XML, '') AS VARCHAR(500)) ");
    else
        banco = QStringLiteral(
            "    CAST('BANCO:' || COALESCE(DESCON.BANCO,'') || ' AG:' || COALESCE(DESCON.AGENCIA,'') || "
            "' CONTA:' || COALESCE(DESCON.CONTAC,'') || ' (' || COALESCE(DESCON.NOME_COMPLETO,DESCON.RECUR) "
            "||')' AS VARCHAR(500)) ");
    // Under PI from 2017, DESCON is matched on the first non-null of: CONTA; the XML account
    // joined to its digit; the same joined with '-'; the same joined with '.'.
    const QString juncaoBanco =
        VERIFICA_TCE_PI() && ano >= 2017
            ? QStringLiteral(" LEFT JOIN DESCON on DESCON.CONTA = COALESCE(CONDIA_TCE.CONTA, "
                             "CONDIA_TCE.CONTA_XML||CONDIA_TCE.dvconta_xml, "
                             "CONDIA_TCE.CONTA_XML||'-'||CONDIA_TCE.dvconta_xml, "
                             "CONDIA_TCE.CONTA_XML||'.'||CONDIA_TCE.dvconta_xml) ")
            : QStringLiteral(" LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA ");
    // Under RJ from 2022, analytic accounts starting 11441 or 1149 also enter the bank part. The
    // text goes inside the parentheses of the bank TAG condition, so the OR stays within the AND
    // chain built after it.
    const QString rj = VERIFICA_TCE_RJ() && ano >= 2022
                           ? QStringLiteral(" OR ((CONDIA_TCE.BALCO LIKE '11441%' or CONDIA_TCE.BALCO LIKE "
                                            "'1149%') AND CONPLA_TCE.TIPO = 'A')")
                           : QString();
    const QString extra =
        ba ? QStringLiteral("CAST(EXTRA.BALCO_TCE||RIGHT('000000'||CAST(EXTRA.EMPRESA AS VARCHAR(5))||"
                            "CAST(EXTRA.EXTRA AS VARCHAR(5)) ,6)||'  '||EXTRA.DESCRICAO AS VARCHAR(500))")
           : QStringLiteral("CAST(EXTRA.EXTRA||' '||EXTRA.DESCRICAO AS VARCHAR(500))");
    // Parts in order: creditor, bank, agreement (tags 22,23), contract, revenue and extra (tag
    // 99). Only the revenue part has an empty join and receita set.
    return {
        {credor, kJuncaoFornecedor, " TAG IN (" + tc + ")"},
        {banco, juncaoBanco, " (TAG IN (" + tb + ")" + rj + ")"},
        {"CAST('CONVENIO:'||CONDIA_TCE.NUMCONV||' '||CONDIA_TCE.ANO_CONV||' DATA:'||CONDIA_TCE.DATA_XML||"
         "' CREDOR/FORNEC:'||CONDIA_TCE.FORN_TIPO||' '||CONDIA_TCE.FORN_IDENT||' '||DESFOR.NOME AS "
         "VARCHAR(500))",
         kJuncaoFornecedor, " TAG IN (22,23)"},
        {"CAST('CONTRATO:'||CONDIA_TCE.NUMCONTRATO||' '||CONDIA_TCE.ANO_CONTRATO||' CREDOR/FORNEC:'||"
         "CONDIA_TCE.FORN_TIPO||' '||CONDIA_TCE.FORN_IDENT||' '||DESFOR.NOME AS VARCHAR(500))",
         kJuncaoFornecedor, " TAG = " + tk},
        // A code without a name in the revenue table still shows its code.
        {"CAST(CONDIA_TCE.CODRE||'  '||COALESCE((SELECT FIRST 1 NOMRE FROM RECTAB WHERE "
         "substring(replace(rectab.codre,'.','') from 1 for 8)=CONDIA_TCE.codre),'') AS VARCHAR(500))",
         {},
         " TAG = " + tr,
         true},
        {extra, "LEFT JOIN EXTRA ON EXTRA.EMPRESA=CONDIA_TCE.UG AND EXTRA.EXTRA=CONDIA_TCE.FICHA_DES ",
         " TAG IN (99)"},
    };
}

// Shows the wait window while the detail opens and closes it on every way out.
class TAguardeDetalhe {
public:
    // Calls the callback with true at once; an empty callback makes the object do nothing at
    // either end.
    explicit TAguardeDetalhe(const std::function<void(bool)>& f) : f_(f) {
        if (f_)
            f_(true);
    }
    // Runs on every exit from the scope that built the object, including an exception thrown while
    // a dataset opens.
    ~TAguardeDetalhe() {
        if (f_)
            f_(false);
    }
    // Copying is forbidden so the closing call with false happens exactly once.
    TAguardeDetalhe(const TAguardeDetalhe&) = delete;
    TAguardeDetalhe& operator=(const TAguardeDetalhe&) = delete;

private:
    // Holds a reference, so the callback passed in must outlive this object.
    const std::function<void(bool)>& f_;
};

// Selects which query consulta builds: the distinct keys, the opening balance, the period movement
// or the final balance.
enum class TConsultaDetalhe { Chaves, Abertura, Movimento, Final };

// A LIKE prefix matched as typed: its wildcards and the escape character stand for themselves.
QString PrefixoLike(const QString& prefixo) {
    // Puts a backslash before each backslash, % and _, then appends one %. For example, "11_2"
    // becomes "11\_2%", which the query matches with ESCAPE '\'.
    QString r;
    for (const QChar c : prefixo) {
        if (c == '\\' || c == '%' || c == '_')
            r += '\\';
        r += c;
    }
    return r + '%';
}

} // namespace

// Month index 0 gives the first of January alone. Indexes 1 to 12 give that month. 13 and 14 give
// the closing day over an opening that runs through it. 15 and above give the year from the second
// of January.
TPeriodoDetalhe TDmBalanceteZELTRA::PeriodoDetalhe(int mes, int ano, const std::optional<QDate>& final,
                                                   bool guardaZero, const QString& mes15) {
    TPeriodoDetalhe p;
    p.tipos = QStringLiteral(" AND IE<32 ");
    // When mes is 0, both ends of the window fall on this day.
    const QDate janeiro1(ano, 1, 1);
    // January starts on the second: the first holds the opening postings.
    p.inicio = mes == 0 ? janeiro1 : mes == 1 ? QDate(ano, 1, 2) : QDate(ano, std::min(mes, 12), 1);
    // Indexes above 12 are clamped to December so QDate stays valid; cases 13 and above then
    // replace the window.
    p.fim = mes == 0 ? janeiro1 : QDate(ano, std::min(mes, 12), UltimoDiaMes(std::min(mes, 12), ano));
    // Ordinary opening balance: everything dated before the window start, with the same kinds as
    // the movement.
    const auto continua = [&p] {
        p.aberturaAntes = p.inicio;
        p.tiposAbertura = p.tipos;
        return p;
    };
    if (mes < 13)
        return continua();
    // Day after the closing date, or the first of the next year when there is none.
    const QDate depois = final ? final->addDays(1) : QDate(ano + 1, 1, 1);
    // With no closing date and a non-zero 82114 sum the month is refused. The caller reads only
    // recusa in that case.
    if (!final && !guardaZero) {
        p.recusa = mes == 13 ? kSemEncerramento : kSemFinalizacao;
        return p;
    }
    switch (mes) {
    case 13:
    case 14:
        // The closings move by their own postings, dated on the closing day, over the year's balance:
        // the row of the trial balance reads them so, and its detail with it.
        p.aberturaAntes = depois;
        // The opening takes everything before depois, so it includes the closing day. Month 14's
        // opening also takes IE 32 and 33, the kinds month 13 moves.
        p.tiposAbertura = mes == 13 ? QStringLiteral(" AND IE<32 ") : QStringLiteral(" AND IE<=33 ");
        // The movement window collapses to the closing day, or to 31 December without one.
        p.inicio = p.fim = final.value_or(QDate(ano, 12, 31));
        // Month 13 moves IE 32 to 33 and month 14 moves IE 34 only, so the two closings do not
        // overlap.
        p.tipos = mes == 13 ? QStringLiteral(" AND (IE>=32 and IE<=33) ") : QStringLiteral(" AND (IE=34) ");
        return p;
    default:
        // Year-to-date window from 2 January to depois inclusive. continua then sets the opening
        // to everything before 2 January.
        p.inicio = QDate(ano, 1, 2);
        p.fim = depois;
        // IE 34 is counted when there is no closing date or the stored MES15 choice is "34";
        // otherwise kinds stop at 32.
        p.tipos = !final || mes15 == QLatin1String("34") ? QStringLiteral(" AND (IE<=34) ")
                                                         : QStringLiteral(" AND (IE<=32) ");
        return continua();
    }
}

// Builds four queries from the same parts and opens three sum datasets. It then loads cdsCredor
// from the keys query, with the sums joined in memory on the four key columns. Returns false only
// when the period is refused.
bool TDmBalanceteZELTRA::CARREGA_SQL_CREDOR(const TEscolhasBalancete& e) {
    TConexao& c = dm_.Conexao;
    for (TClientDataSet* d : {&cdsCredor, &cdsCredorSaldoInicial, &CdsCredorSaldo, &CDSCREDORMOV})
        d->setConexao(&c);
    // A single CADCLI read supplies the year for Partes and PeriodoDetalhe and the company for the
    // UG column.
    const TClienteDetalhe cli = leCliente(c);
    QVariantMap p;

    // Entity parts: the condition F and the entity column U.
    QString f, u = QStringLiteral(",UG ");
    // The default scope also reaches DataFinalizacao for tipo 1 and 2, so those months look up the
    // closing date of the whole scope.
    TEscopoEntidade escopo; // every entity
    if (e.tipo == 0) {
        escopo = TEscopoEntidade(QString::number(TextoParaInteiro(e.entidade)), QString::number(CODZELTRA),
                                 CALCULA_MESMO_CODZELTRA);
        // The scope's condition and parameters go into f and p. With CALCULA_MESMO_CODZELTRA every
        // key carries CADCLI's company as UG instead of the row's own UG.
        f = escopo.expressao("CONDIA_TCE.UG", "Z") + " AND ";
        p.insert(escopo.parametros());
        if (CALCULA_MESMO_CODZELTRA)
            u = "," + QString::number(cli.empresa) + " UG ";
    } else if (e.tipo == 2) {
        // UG becomes the constant 0 in every branch, so the keys join the balance rows
        // FiltraDetalhe selects with ug 0.
        u = QStringLiteral(",0 UG ");
        if (!e.grupo.isEmpty()) {
            bool numero = false;
            // Text such as "A1" leaves numero false, so no query runs, the message shows and f
            // stays empty. An empty group skips both the filter and the message.
            const int grupo = e.grupo.trimmed().toInt(&numero);
            bool temEntidades = false;
            if (numero) {
                TConsulta q(c, "SELECT FIRST 1 R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = :GRUPO");
                q.setParam("GRUPO", grupo);
                q.abre();
                temEntidades = !q.eof();
            }
            if (temEntidades) {
                f = " CONDIA_TCE.UG IN (SELECT R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = :GRUPO) AND ";
                p.insert("GRUPO", grupo);
            } else {
                Mensagem(kGrupoVazio, mtInformation, mbOKOnly);
            }
        }
    }

    // Closing months: the date the calculation uses for the same scope.
    std::optional<QDate> final;
    // Stays true unless the 82114 check below runs and finds a non-zero sum.
    bool guardaZero = true;
    QString mes15;
    if (e.mes >= 13) {
        // Closing months look up the closing date for the same scope the entity choice built
        // above.
        final = DataFinalizacao(c, TEscopoFinalizacao::De(escopo));
        if (!final) {
            // Without a closing date the month can still be shown when this sum, over accounts
            // starting 82114 with IE up to 32, is exactly zero.
            TConsulta q(c, "SELECT cast(coalesce(sum(credi-debit),0.00) as numeric(14,2)) as valor FROM "
                           "condia_tce where ie<=32 and balco like '82114%'");
            q.abre();
            guardaZero = q.valorExato("VALOR").zero();
        }
        if (e.mes == 15) {
            // A query error leaves mes15 empty, so PeriodoDetalhe keeps kinds up to 32 when a
            // closing date exists.
            try {
                TConsulta q(c, "select VALOR FROM CONPLA_TCE_MES_CONFIG where UG = :UG AND MES = 15 AND "
                               "PARAMETRO = 'MES15'");
                // A blank entity reads the setting stored under UG 0.
                q.setParam("UG", e.entidade.trimmed().isEmpty() ? 0 : TextoParaInteiro(e.entidade));
                q.abre();
                if (!q.eof())
                    mes15 = q.texto("VALOR").trimmed();
            } catch (const TErroZeltra&) {
                // No stored choice yet (the table is created by the first accumulated calculation).
            }
        }
    }
    const TPeriodoDetalhe periodo = PeriodoDetalhe(e.mes, cli.ano, final, guardaZero, mes15);

    // cdsCredor's filter is also dropped, so a previous balance row's filter cannot hide the new
    // load.
    cdsCredor.close();
    cdsCredor.setFiltro({});
    CdsCredorSaldo.close();
    cdsCredorSaldoInicial.close();
    CDSCREDORMOV.close();
    if (!periodo.recusa.isEmpty()) {
        // The datasets stay closed: the report prints without detail, never an earlier month's rows.
        Mensagem(periodo.recusa, mtInformation, mbOKOnly);
        return false;
    }
    p.insert("ABERTURA", periodo.aberturaAntes);
    p.insert("INICIO", periodo.inicio);
    p.insert("FIM", periodo.fim);
    // The account filter is bound as a parameter built by PrefixoLike, so the typed text never
    // becomes SQL.
    QString conta;
    if (!e.filtroConta.isEmpty()) {
        conta = QStringLiteral(" and CONDIA_TCE.BALCO LIKE :PREFIXO ESCAPE '\\' ");
        p.insert("PREFIXO", PrefixoLike(e.filtroConta));
    }
    // COALESCE with '-' means the key's third part is never null: the row's ISF is used first,
    // then the chart's identifier.
    const QString isf =
        QStringLiteral("COALESCE(CONDIA_TCE.ISF,CONPLA_TCE.IDENTIFICADOR_SUP_FINAN,'-')ISF, ");
    // Dates and posting kinds of each query.
    const auto datas = [&periodo](TConsultaDetalhe t) {
        // The opening window is exclusive of :ABERTURA, while the movement window below includes
        // both :INICIO and :FIM.
        const QString abertura = QStringLiteral(" AND CONDIA_TCE.DATAE<:ABERTURA ") + periodo.tiposAbertura;
        const QString movimento =
            QStringLiteral(" AND CONDIA_TCE.DATAE>=:INICIO AND CONDIA_TCE.DATAE<=:FIM ") + periodo.tipos;
        switch (t) {
        case TConsultaDetalhe::Abertura:
            return abertura;
        case TConsultaDetalhe::Movimento:
            return movimento;
        default:
            // When periodo.continuo() holds, one upper bound gives the final balance. Otherwise
            // the opening and movement windows are ORed, each with its own kinds, and "1=1"
            // absorbs each piece's leading AND.
            if (periodo.continuo())
                return QStringLiteral(" AND CONDIA_TCE.DATAE<=:FIM ") + periodo.tipos;
            return QStringLiteral(" AND ((1=1") + abertura + QStringLiteral(") OR (1=1") + movimento +
                   QStringLiteral(")) ");
        }
    };
    // Each UNION branch starts with BALCO, UG, ISF and CORRENTE in that order, which both GROUP BY
    // 1,2,3,4 and indice below rely on.
    const auto consulta = [&](TConsultaDetalhe t) {
        QStringList selects;
        const std::vector<TParteDetalhe> partes = Partes(cli.ano);
        for (const TParteDetalhe& parte : partes) {
            const QString w = parte.tipo + datas(t) + conta;
            // With the detail off, the function returns while handling the first part, so only the
            // creditor columns and join are used.
            if (!FILTRAR_DETALHE) {
                // Same columns, no rows.
                const TParteDetalhe& credor = partes.front();
                QString s = "select " + QString(t == TConsultaDetalhe::Chaves ? "DISTINCT " : "") +
                            "CONDIA_TCE.BALCO" + u + "," + isf + credor.texto + " AS CORRENTE";
                if (t == TConsultaDetalhe::Abertura)
                    s += ", SUM(CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI)SALDO_INICIAL ";
                else if (t == TConsultaDetalhe::Movimento)
                    s += ",SUM(CONDIA_TCE.CREDI)CREDI,SUM(CONDIA_TCE.DEBIT)DEBIT ";
                else if (t == TConsultaDetalhe::Final)
                    s += ", SUM(CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI) SALDO_FINAL ";
                s += " from condia_tce INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO=CONDIA_TCE.BALCO " +
                     credor.juncao;
                // The keys query uses DISTINCT instead of GROUP BY, and here too only accounts
                // listed in BALANCETE_DETALHA give keys.
                if (t == TConsultaDetalhe::Chaves)
                    s += "INNER JOIN BALANCETE_DETALHA B ON B.BALCO=CONPLA_TCE.BALCO where IE<0";
                else
                    s += "where CONDIA_TCE.IE<0 GROUP BY 1,2,3,4";
                return s;
            }
            // Keys come only from accounts listed in BALANCETE_DETALHA and carry no sums. The sum
            // datasets are not limited this way; indice matches them to keys.
            if (t == TConsultaDetalhe::Chaves) {
                selects << " select DISTINCT CONDIA_TCE.BALCO" + u + "," + isf + parte.texto +
                               " AS CORRENTE from condia_tce INNER JOIN CONPLA_TCE ON "
                               "CONPLA_TCE.BALCO=CONDIA_TCE.BALCO " +
                               parte.juncao +
                               "INNER JOIN BALANCETE_DETALHA B ON B.BALCO=CONPLA_TCE.BALCO where " + f + w;
                continue;
            }
            // Name of the summed balance column; the movement branch names its CREDI and DEBIT
            // columns itself.
            const QString soma = t == TConsultaDetalhe::Abertura    ? QStringLiteral("SALDO_INICIAL")
                                 : t == TConsultaDetalhe::Movimento ? QString()
                                                                    : QStringLiteral("SALDO_FINAL");
            // Revenue rows are first selected one by one, with the RECTAB subselect as CORRENTE.
            // The outer query then sums them, grouped on the first four columns.
            if (parte.receita) {
                const QString valores =
                    t == TConsultaDetalhe::Movimento
                        ? QStringLiteral(" CONDIA_TCE.DEBIT,CONDIA_TCE.CREDI ")
                        : QStringLiteral(" CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI SALDO_FINAL ");
                const QString somas =
                    t == TConsultaDetalhe::Movimento
                        ? QStringLiteral(",ISF,CORRENTE, SUM(CREDI),SUM(DEBIT) FROM (select ")
                        : QStringLiteral(",ISF,CORRENTE, SUM(SALDO_FINAL) FROM (select ");
                selects << " SELECT BALCO,UG" + somas + "CONDIA_TCE.BALCO" + u + " ," + isf + parte.texto +
                               " AS CORRENTE, " + valores +
                               "from condia_tce INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO=CONDIA_TCE.BALCO  "
                               "where " +
                               f + w + ") GROUP BY 1,2,3,4 ";
                continue;
            }
            const QString colunas =
                t == TConsultaDetalhe::Movimento
                    ? QStringLiteral(",SUM(CONDIA_TCE.CREDI)CREDI,SUM(CONDIA_TCE.DEBIT)DEBIT ")
                    : ", SUM(CONDIA_TCE.DEBIT-CONDIA_TCE.CREDI) " + soma + " ";
            selects << " select CONDIA_TCE.BALCO" + u + "," + isf + parte.texto + " AS CORRENTE" + colunas +
                           "from condia_tce INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO=CONDIA_TCE.BALCO " +
                           parte.juncao + "where " + f + w + "GROUP BY 1,2,3,4";
        }
        return selects.join(" UNION ");
    };

    // The wait window opens here and stays up until the function returns, covering the three opens
    // and the keys query.
    TAguardeDetalhe janela(aguarde);
    // Each dataset receives the whole parameter map. GRUPO, PREFIXO and the scope parameters are
    // present only when their conditions were added.
    const auto abre = [&](TClientDataSet& d, TConsultaDetalhe t) {
        d.setCommandText(consulta(t));
        d.setParams(p);
        d.open();
    };
    abre(CdsCredorSaldo, TConsultaDetalhe::Final);
    abre(cdsCredorSaldoInicial, TConsultaDetalhe::Abertura);
    abre(CDSCREDORMOV, TConsultaDetalhe::Movimento);

    // The keys with their sums looked up on BALCO;UG;ISF;CORRENTE.
    TConsulta chaves(c, consulta(TConsultaDetalhe::Chaves));
    // The keys query shares the same parameter map as the three sum datasets.
    chaves.setParams(p);
    TPacoteDados pacote = CarregaPacote(chaves);
    // Trims BALCO and ISF but not UG or CORRENTE. For example, "111 ", 0, "F " and "X" give
    // "111|0|F|X".
    const auto chave = [](const QVariant& b, const QVariant& g, const QVariant& i, const QVariant& cc) {
        return b.toString().trimmed() + '|' + g.toString() + '|' + i.toString().trimmed() + '|' +
               cc.toString();
    };
    // Maps each key to the values from column 4 onward. A dataset with fewer than four fields
    // gives an empty map, and a duplicate key keeps the last row's values.
    const auto indice = [&](TClientDataSet& d, const QStringList& campos) {
        QHash<QString, std::vector<QVariant>> r;
        if (d.campos().size() < 4)
            return r;
        for (int l = 0; l < d.recordCount(); ++l) {
            std::vector<QVariant> v;
            for (int k2 = 0; k2 < campos.size(); ++k2)
                v.push_back(d.valor(l, 4 + k2));
            r.insert(chave(d.valor(l, 0), d.valor(l, 1), d.valor(l, 2), d.valor(l, 3)), v);
        }
        return r;
    };
    const auto abertura = indice(cdsCredorSaldoInicial, {"SALDO_INICIAL"});
    const auto movimento = indice(CDSCREDORMOV, {"CREDI", "DEBIT"});
    const auto saldoFinal = indice(CdsCredorSaldo, {"SALDO_FINAL"});
    // The four sum columns follow the key columns in the order values are appended to each row
    // below.
    for (const char* nome : {"SALDO_INICIAL", "CREDI", "DEBIT", "SALDO_FINAL"}) {
        TInfoCampo campo;
        campo.nome = QString::fromLatin1(nome);
        campo.tipo = TTipoCampo::Decimal;
        campo.escala = 2;
        pacote.campos.push_back(campo);
    }
    // A key with no row in a sum dataset gets null there, not zero.
    for (auto& linha : pacote.linhas) {
        const QString k2 = chave(linha[0], linha[1], linha[2], linha[3]);
        linha.push_back(abertura.value(k2, {QVariant()}).at(0));
        const auto mov = movimento.value(k2, {QVariant(), QVariant()});
        linha.push_back(mov.at(0));
        linha.push_back(mov.at(1));
        linha.push_back(saldoFinal.value(k2, {QVariant()}).at(0));
    }
    cdsCredor.carregaPacote(pacote);
    cdsCredor.setIndexFieldNames("BALCO;UG;CORRENTE");
    // With the detail on, this placeholder filter (BALCO "0", UG 0) holds until the report's
    // before-print handler filters per balance row.
    if (FILTRAR_DETALHE)
        FiltraDetalhe(QStringLiteral("0"), 0);
    return true;
}

// BALCO is compared trimmed on both sides and UG exactly; the values are captured by copy into the
// filter.
void TDmBalanceteZELTRA::FiltraDetalhe(const QString& balco, int ug) {
    const QString conta = balco.trimmed();
    cdsCredor.setFiltro([conta, ug](const TClientDataSet& d) {
        return d.asString("BALCO").trimmed() == conta && d.asInteger("UG") == ug;
    });
}
