// The viewer and the court's checks of TDmBalanceteZELTRA.
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "monthly/TEscopoEntidade.h"
#include "monthly/TRegrasBalancete.h"
#include "monthly/TValidacaoBalancete.h"
#include "rules/VerificaTCE.h"

namespace {

// Values read from CADCLI: ano from MEXER, estado from EST and tipoBalanc from ADP_TIPOBALANC.
// They stay 0 and empty when CADCLI has no row.
struct TClienteValidacao {
    int ano = 0;
    QString estado, tipoBalanc;
};

// Reads only the first CADCLI row. It trims the texts because later checks compare them exactly
// with "SP" and "G".
TClienteValidacao leClienteValidacao(TConexao& c) {
    TConsulta q(c, "SELECT EST, MEXER, ADP_TIPOBALANC FROM CADCLI");
    q.abre();
    TClienteValidacao r;
    if (!q.eof()) {
        r.ano = q.inteiro("MEXER");
        r.estado = q.texto("EST").trimmed();
        r.tipoBalanc = q.texto("ADP_TIPOBALANC").trimmed();
    }
    return r;
}

// Closes the wait window on every way out.
class TJanelaAguarde {
public:
    // Calls f_(true) here and f_(false) in the destructor, so a return and an exception both close
    // the window. An empty function is never called.
    explicit TJanelaAguarde(const std::function<void(bool)>& f) : f_(f) {
        if (f_)
            f_(true);
    }
    ~TJanelaAguarde() {
        if (f_)
            f_(false);
    }
    // Copying is disabled so that f_(false) runs only once per guard.
    TJanelaAguarde(const TJanelaAguarde&) = delete;
    TJanelaAguarde& operator=(const TJanelaAguarde&) = delete;

private:
    // Held by reference, so the function passed in must outlive the guard.
    const std::function<void(bool)>& f_;
};

// Shown when the group text is not a number or the group has no row in TABEMPREL.
const QString kGrupoVazio = QStringLiteral(
    "Nenhuma Empresa foi Encontrada Nesse Grupo! Entre no módulo contas, cadastros auxiliares, Grupo de "
    "Entidades e Crie um Grupo com as entidades que desejar. Por exemplo: Um grupo com o nome Administração "
    "Direta, e insira nesse grupo somente as entidades pertencentes a Administração Direta!");

const QString kLinhasBalancete =
    QStringLiteral("SELECT A.*,B.GRUPO,B.TIPO,B.D_C,B.TITCO,B.ESPECIFIC FROM CONPLA_TCE_MES A  INNER JOIN "
                   "CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE A.MES=:MES");
// The constant first column lets callers append their own condition and then GROUP BY 1. That
// yields one totals row over the accounts whose TIPO is 'A'.
const QString kTotais =
    QStringLiteral("SELECT 1, SUM(A.SALDO_INICIAL) SALDO_INICIAL,SUM(A.CREDI) CREDI,SUM(A.DEBIT) DEBIT,"
                   "SUM(A.SALDO_FINAL) SALDO_FINAL FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON "
                   "A.BALCO=B.BALCO  WHERE B.TIPO='A' AND A.MES=:MES");

int numeroEntidade(const QString& entidade) {
    return TextoParaInteiro(entidade);
}

// The month gets its own placeholder, MES_BUSCA, so it does not collide with the :MES of the
// statements that later reuse p. FIRST 1 stops at the first match.
bool existeMes(TConexao& c, int mes, const QString& condicao, const QVariantMap& p) {
    TConsulta q(c, "SELECT FIRST 1 MES FROM CONPLA_TCE_MES A WHERE A.MES=:MES_BUSCA" + condicao);
    q.setParams(p);
    q.setParam("MES_BUSCA", mes);
    q.abre();
    return !q.eof();
}

} // namespace

// Appends one error row and creates the dataset on first use. ORDEMERRO is incremented before it
// is written, so rows number on from its last value. The texts are cut to 700, 700, 1024 and 50
// characters.
void TDmBalanceteZELTRA::INSERE_ERRO(const QString& NERRO, const QString& LERRO, const QString& ERRO,
                                     const QString& TIPO) {
    if (!CDSERROS.active())
        CDSERROS.createDataSet();
    CDSERROS.append();
    ++ORDEMERRO;
    CDSERROS.setFieldValue("ORDEM", ORDEMERRO);
    CDSERROS.setFieldValue("NERRO", NERRO.left(700));
    CDSERROS.setFieldValue("LERRO", LERRO.left(700));
    CDSERROS.setFieldValue("ERRO", ERRO.left(1024));
    CDSERROS.setFieldValue("TIPO", TIPO.left(50));
    CDSERROS.post();
}

// Returns a filter fragment for column _F and always binds ENTIDADE. Unless the client is in SP
// with balance type "G", the fragment is a plain equality. Otherwise it also binds the entity's
// CODZELTRA and matches every company with that code: entity "3" with code 10 binds CODZELTRA 10
// and covers 3 and any other company coded 10. CADCLI is read again on each call.
QString TDmBalanceteZELTRA::EMPRESA_MESMO_COD_ZELTRA(const QString& _F, const QString& empresa,
                                                     QVariantMap& parametros) {
    const int numero = numeroEntidade(empresa);
    parametros.insert("ENTIDADE", numero);
    const TClienteValidacao cli = leClienteValidacao(dm_.Conexao);
    if (cli.estado != QLatin1String("SP") || cli.tipoBalanc != QLatin1String("G"))
        return " AND " + _F + "=:ENTIDADE";
    TConsulta q(dm_.Conexao, "SELECT A.CODZELTRA FROM TABEMPRESA A WHERE A.EMPRESA = :ENTIDADE");
    q.setParam("ENTIDADE", numero);
    q.abre();
    // An entity missing from TABEMPRESA binds code 0, so the filter then matches the companies
    // whose CODZELTRA is 0.
    parametros.insert("CODZELTRA", q.eof() ? QVariant(0) : q.valor("CODZELTRA"));
    return " AND " + _F + " IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODZELTRA=:CODZELTRA)";
}

// Runs the court checks of the month on one TValidacaoBalancete. Lines go to memo1 and error rows
// go through INSERE_ERRO. Returns true when erro or alerta ends up set. The totals check reads
// cds_saldos as VISUALIZAR left it and is skipped when that dataset is closed or empty.
bool TDmBalanceteZELTRA::INCONSISTENCIAS(const QString& ENTIDADE, bool panelEntidadeVisible,
                                         int RzMesITEMINDEX, int COMBOTIPOITEMINDEX, QStringList& memo1,
                                         bool AnaliseOrigemExtra) {
    TJanelaAguarde janela(aguarde);
    memo1.clear();
    if (DM && !DM->QrCliente.active())
        DM->QrCliente.open();
    const TClienteValidacao cli = leClienteValidacao(dm_.Conexao);
    // The callback routes the checks' errors into INSERE_ERRO, so each one gets an ORDEM.
    TValidacaoBalancete v(dm_.Conexao, RzMesITEMINDEX, cli.ano, cli.estado, VERIFICA_MCASP(), memo1,
                          [this](const QString& n, const QString& l, const QString& e, const QString& t) {
                              INSERE_ERRO(n, l, e, t);
                          });
    try {
        // Opening totals of the loaded month.
        if (cds_saldos.active() && !cds_saldos.isEmpty()) {
            cds_saldos.first();
            // This is the single kTotais row. The rounded initial and final sums must be zero, and
            // rounded debits must equal credits. Each failure sets erro and adds a line.
            const TValor inicial = cds_saldos.asValor("SALDO_INICIAL"), credi = cds_saldos.asValor("CREDI"),
                         debit = cds_saldos.asValor("DEBIT"), final = cds_saldos.asValor("SALDO_FINAL");
            if (!inicial.arredondado().zero()) {
                v.erro = true;
                v.linha("SOMATÓRIA DOS SALDOS INICIAIS DEVEM SER ZERO O VALOR ATUAL É:" +
                        FormataMoeda(inicial));
            }
            if (debit.arredondado() != credi.arredondado()) {
                v.erro = true;
                v.linha("SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DEVEM SER IGUAIS VALOR ATUAL É: C->" +
                        FormataMoeda(credi) + " D->" + FormataMoeda(debit));
            }
            if (!final.arredondado().zero()) {
                v.erro = true;
                v.linha("SOMATÓRIA DOS SALDOS FINAIS DEVEM SER ZERO O VALOR ATUAL É:" + FormataMoeda(final));
            }
        }

        // How the journal writes a commitment number.
        {
            // .arg fills the %1 inside LIKE '%1', so the second pattern becomes '8912%' before
            // 2018 and '8962%' from 2018. Any match switches the commitment expression to the
            // first six characters of NDOC.
            TConsulta q(
                dm_.Conexao,
                QString("SELECT DISTINCT A.NDOC FROM CONDIA_TCE A WHERE A.IE = 1 AND SUBSTRING(NDOC FROM 7 "
                        "FOR 1) IN ('A', 'B', 'C', 'D', 'E') AND (A.BALCO LIKE '53%' OR A.BALCO LIKE '%1')")
                    .arg(cli.ano < 2018 ? "8912%" : "8962%"));
            q.abre();
            if (!q.eof())
                v.expressaoEmpenho = QStringLiteral(" SUBSTRING(A.NDOC FROM 1 FOR 6) ");
        }
        v.tipoBalancete = COMBOTIPOITEMINDEX;
        v.entidade = ENTIDADE.trimmed();
        v.entidadeVisivel = panelEntidadeVisible;
        v.analiseOrigemExtra = AnaliseOrigemExtra;
        // Captures v by reference, so it is valid only while v lives. Each call rebinds ENTIDADE
        // and CODZELTRA in v.parametros.
        v.filtroEntidade = [this, &v](const QString& coluna) {
            return EMPRESA_MESMO_COD_ZELTRA(coluna, v.entidade, v.parametros);
        };

        // Entity filters.
        if (COMBOTIPOITEMINDEX != 0) {
            if (v.sp()) {
                v.filtroUG = " AND A.UG <> 0 ";
                v.filtroEmpresa = " AND A.EMPRESA <> 0 ";
                v.filtroDiarioUG = " AND A.UG <> 0 ";
            } else if (COMBOTIPOITEMINDEX == 2) {
                v.filtroUG = " AND A.UG= 0";
            }
        } else {
            if (ENTIDADE.trimmed().isEmpty()) {
                Mensagem(QStringLiteral("Informe a Entidade!"), mtInformation, mbOKOnly);
                // The guard closes the wait window on this return too.
                return false;
            }
            v.filtroUG = EMPRESA_MESMO_COD_ZELTRA("A.UG", ENTIDADE, v.parametros);
            v.filtroEmpresa = EMPRESA_MESMO_COD_ZELTRA("A.EMPRESA", ENTIDADE, v.parametros);
            v.filtroDiarioUG = v.filtroUG;
        }

        // The rules run in this order on the same v and share its filters and parameters.
        RegrasPares474(v);
        ConfereDiarioContas(v);
        RegrasTotaisSistemas(v);
        RegrasSaldosInvertidos(v);
        RegrasEquacoesPlano(v);
        RegrasAtivoFinanceiro(v);
        ConfereCaixa(v);
        RegraMovimentoEncerramento(v);
        ConfereRestosEDotacao(v);

        // The extra-budget rule is narrowed to an entity only when the panel shows a non-empty
        // one. filtroDiarioUG keeps the value set above.
        v.filtroUG.clear();
        v.filtroEmpresa.clear();
        if (panelEntidadeVisible && !ENTIDADE.trimmed().isEmpty()) {
            v.filtroUG = EMPRESA_MESMO_COD_ZELTRA("A.UG", ENTIDADE, v.parametros);
            v.filtroEmpresa = EMPRESA_MESMO_COD_ZELTRA("A.EMPRESA", ENTIDADE, v.parametros);
        }
        RegrasExtraOrcamentarias(v);
    } catch (const TErroZeltra& e) {
        // A stopped check is no clean one: the memo ends with what stopped it.
        memo1 << QString() << "VERIFICAÇÃO INTERROMPIDA: " + e.mensagem();
        // Rethrown so the caller still gets the error, while the guard closes the window.
        throw;
    }
    return v.erro || v.alerta;
}

// Loads the month into cdsbalancete, cds_saldos and cdsLegenda, then runs INCONSISTENCIAS. Type 0
// shows one entity, or its court code, through TEscopoEntidade. Other types show each UG plus a
// summed row per account, optionally limited to a group. Returns false for a missing type-0
// entity, a cancel or an empty month, and true otherwise, whatever the checks find.
bool TDmBalanceteZELTRA::VISUALIZAR(const QString& ENTIDADE, int RzMesITEMINDEX, int COMBOTIPOITEMINDEX,
                                    bool TabSheet1TabVisible, bool PAINELGRUPOVISIBLE,
                                    const QString& EDGRUPOTEXT, bool panelEntidadeVisible, QStringList& memo1,
                                    bool AnaliseOrigemExtra) {
    (void)TabSheet1TabVisible;
    TConexao& c = dm_.Conexao;
    const TClienteValidacao cli = leClienteValidacao(c);
    cdsbalancete.close();
    cds_saldos.close();
    cdsLegenda.close();
    int M = RzMesITEMINDEX;
    QVariantMap p;
    QString linhas, totais;
    // Keeps the legend's columns while admitting only rows with a null EMPRESA. Group mode
    // replaces it.
    QString legenda =
        QStringLiteral("select right('00' || E.EMPRESA, 2) as EMPRESA, E.NOME from TABEMPRESA E "
                       "where E.EMPRESA is null");
    if (COMBOTIPOITEMINDEX == 0) {
        if (ENTIDADE.trimmed().isEmpty()) {
            Mensagem(QStringLiteral("Informe a Entidade!"), mtInformation, mbOKOnly);
            return false;
        }
        const TEscopoEntidade escopo(QString::number(numeroEntidade(ENTIDADE)), QString::number(CODZELTRA),
                                     CALCULA_MESMO_CODZELTRA);
        p = escopo.parametros();
        const QString condicao = escopo.condicao("A.UG", "Z");
        // This applies to month 0 when month -1 has rows. With no month 0 rows, the view switches
        // to -1. With both, and a year up to 2009, the user chooses: Yes keeps 0, No takes -1 and
        // Cancel returns false. From 2010, M stays 0.
        if (M == 0 && existeMes(c, -1, condicao, p)) {
            if (!existeMes(c, 0, condicao, p)) {
                M = -1;
            } else if (cli.ano <= 2009) {
                const int r = MensagemTitulo(
                    QStringLiteral("Visualizar a <Abertura atual> ou <XML carregado contendo o encerramento> "
                                   "\n(Sim: Abertura; Não: XML)"),
                    QStringLiteral("BALANCETE"), mtConfirmation, mbYesNoCancel, mbYes);
                if (r == mrCancel)
                    return false;
                M = r == mrNo ? -1 : 0;
            }
        }
        linhas = kLinhasBalancete + condicao;
        totais = kTotais + condicao + " GROUP BY 1";
    } else {
        QString g;
        if (PAINELGRUPOVISIBLE && !EDGRUPOTEXT.isEmpty()) {
            // A group is a number; any other text names no group.
            bool numero = false;
            // A non-numeric text leaves the query unopened and shows kGrupoVazio, as an empty
            // group does. Either way g stays empty and every non-zero UG is shown.
            const int grupo = EDGRUPOTEXT.trimmed().toInt(&numero);
            TConsulta q(c, "SELECT FIRST 1 R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = :GRUPO");
            q.setParam("GRUPO", grupo);
            if (numero)
                q.abre();
            if (!numero || q.eof()) {
                Mensagem(kGrupoVazio, mtInformation, mbOKOnly);
            } else {
                g = " AND A.UG IN (SELECT R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = :GRUPO) ";
                p.insert("GRUPO", grupo);
            }
        }
        // Builds each UG's rows plus one row per account summed over the same UGs, with UG 0 and a
        // null PK_CONPLA_TCE_MES and DB. COALESCE groups null ISF values as '-'. ORDER by 3,2
        // sorts by BALCO, then UG.
        linhas =
            "SELECT A.MES,A.UG,A.BALCO, A.SALDO_INICIAL, A.CREDI, A.DEBIT, A.SALDO_FINAL, "
            "B.GRUPO,B.TIPO,B.D_C,B.TITCO,B.ESPECIFIC, COALESCE(A.ISF, '-') AS ISF,  "
            "CAST(A.PK_CONPLA_TCE_MES AS BIGINT) PK_CONPLA_TCE_MES,CAST(A.DB AS INTEGER) DB  "
            "FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO where A.MES=:MES and A.UG<>0 " +
            g +
            " UNION ALL SELECT A.MES,CAST(0 AS INTEGER),A.BALCO, SUM(A.SALDO_INICIAL), SUM(A.CREDI), "
            "SUM(A.DEBIT), SUM(A.SALDO_FINAL), B.GRUPO,B.TIPO,B.D_C,B.TITCO,B.ESPECIFIC, "
            "COALESCE(A.ISF, '-') AS ISF,  CAST(NULL AS BIGINT) PK_CONPLA_TCE_MES,CAST(NULL AS INTEGER) DB  "
            "FROM CONPLA_TCE_MES A INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO where A.MES=:MES and A.UG<>0 " +
            g +
            " GROUP BY A.MES,A.BALCO,B.GRUPO,B.TIPO,B.D_C,B.TITCO,B.ESPECIFIC,COALESCE(A.ISF, '-') "
            "ORDER by 3,2";
        totais = kTotais + " and A.UG<>0 " + g + " GROUP BY 1";
        legenda =
            "select right('00' || E.EMPRESA, 2) as EMPRESA, E.NOME from TABEMPRESA E where exists(select "
            "A.UG from CONPLA_TCE_MES A inner join CONPLA_TCE B on A.BALCO = B.BALCO where A.MES = :MES "
            "and A.UG = E.EMPRESA and A.UG <> 0 " +
            g + ") order by E.EMPRESA";
    }
    // MES is bound after M may have become -1.
    p.insert("MES", M);
    const auto abre = [&p](TClientDataSet& d, const QString& sql) {
        d.setCommandText(sql);
        d.setParams(p);
        d.open();
    };
    abre(cdsbalancete, linhas);
    abre(cds_saldos, totais);
    abre(cdsLegenda, legenda);
    mascaraBalco = RetornaMascaraConta();
    cdsbalancete.setIndexFieldNames("BALCO;UG");
    cdsbalancete.first();

    const bool achou = !cdsbalancete.isEmpty();
    // The last viewed UG changes only when rows were found and the entity panel is visible.
    if (achou && panelEntidadeVisible)
        FUltimaUGVisualizada = ENTIDADE.trimmed();
    if (!achou) {
        Mensagem(QStringLiteral("Clique em recalcular! Pois nada foi encontrado para o mês escolhido!"),
                 mtInformation, mbOKOnly);
        return false;
    }
    // Receives M, which may be -1. The warning appears only when the checks flagged something and
    // wrote lines.
    if (INCONSISTENCIAS(ENTIDADE, panelEntidadeVisible, M, COMBOTIPOITEMINDEX, memo1, AnaliseOrigemExtra) &&
        !memo1.isEmpty())
        Mensagem(QStringLiteral("Algumas inconsistências precisam ser corrigidas!"), mtInformation, mbOKOnly);
    return true;
}

// Writes one memo line per journal row whose BALCO is missing from CONPLA_TCE, in UG and SEQUENCIA
// order, and returns true when any exists. Type 2 never filters by entity. Other types filter when
// same-code calculation is on or an entity is given, with an empty entity standing as "0".
bool TDmBalanceteZELTRA::CONTAS_INEXISTENTES_COM_LANCAMENTO(const QString& ENTIDADE, QStringList& memo1,
                                                            int COMBOTIPOITEMINDEX) {
    memo1.clear();
    QString sql =
        QStringLiteral("SELECT CONDIA_TCE.BALCO, CONDIA_TCE.SEQUENCIA, CONDIA_TCE.UG,CONDIA_TCE.DISCRI "
                       " FROM CONDIA_TCE LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO=CONDIA_TCE.BALCO WHERE "
                       "CONPLA_TCE.balco IS NULL ");
    QVariantMap p;
    if (COMBOTIPOITEMINDEX != 2 && (CALCULA_MESMO_CODZELTRA || !ENTIDADE.trimmed().isEmpty())) {
        const TEscopoEntidade escopo(ENTIDADE.trimmed().isEmpty() ? QStringLiteral("0")
                                                                  : QString::number(numeroEntidade(ENTIDADE)),
                                     QString::number(CODZELTRA), CALCULA_MESMO_CODZELTRA);
        sql += escopo.condicao("CONDIA_TCE.UG", "Z");
        p = escopo.parametros();
    }
    TConsulta q(dm_.Conexao, sql + " ORDER BY CONDIA_TCE.UG, CONDIA_TCE.SEQUENCIA");
    q.setParams(p);
    for (q.abre(); !q.eof(); q.proximo())
        memo1 << "CONTA N.º " + q.texto("BALCO") + " NÃO CADASTRADA NO PLANO DE CONTAS (CONTROLE N.º " +
                     q.texto("SEQUENCIA") + " - UG " + q.texto("UG") + " -" + q.texto("DISCRI");
    return !memo1.isEmpty();
}
