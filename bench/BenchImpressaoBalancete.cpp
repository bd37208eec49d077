// Times the current-account detail of the printed trial balance against bare groupings of the same journal
// rows by the same key, then renders the printout with that detail to PDF offscreen (pages per second and
// peak memory against pages), on an existing exercise database (bench/impressao-balancete.sh builds one).
//
//   BenchImpressaoBalancete BANCO.FDB [MES] [ENTIDADE] [REPETICOES] [PASSO]
//
// PASSO chooses every PASSO-th detailable account for the detail (1: all of them).
#include "bench/BenchComum.h"
#include "components/TRelatorio.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TErroZeltra.h"
#include "core/TEscopoTransacao.h"
#include "monthly/TDetalhaConta.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

void Executa(TConexao& c, const QString& sql) {
    TConsulta q(c, sql);
    q.executa();
}

long long Conta(TConexao& c, const QString& sql) {
    TConsulta q(c, sql);
    q.abre();
    return q.valor(0).toLongLong();
}

// The synthetic municipality has no current-account kinds: banks, creditors, revenue, agreements, contracts
// and extra-budget accounts are marked once, with their journal columns and the suppliers and bank
// accounts those columns name.
void PreparaContasCorrentes(TConexao& c) {
    // Makes the marking run once per database: if any account already has a TAG, the chart counts
    // as prepared and nothing here runs.
    if (Conta(c, "SELECT COUNT(*) FROM CONPLA_TCE WHERE TAG IS NOT NULL") > 0)
        return;
    std::printf("marking the current-account kinds of the synthetic chart (once)...\n");
    // Every update and insert below sits in one transaction scope, committed together at the end.
    TEscopoTransacao t(c);
    Executa(c, "UPDATE CONPLA_TCE SET TAG = 2 WHERE TIPO = 'A' AND BALCO STARTING WITH '1' AND "
               "ESPECIFIC STARTING WITH '(1)'");
    // Analytic accounts starting with '2' are spread over kinds by their last two digits mod 8.
    // For example, '17' gives 1 and kind 22, '10' gives 2 and kind 25, '11' gives 3 and kind 99,
    // and any other remainder gives kind 3.
    Executa(c, "UPDATE CONPLA_TCE SET TAG = CASE MOD(CAST(RIGHT(BALCO, 2) AS INTEGER), 8) WHEN 1 THEN 22 "
               "WHEN 2 THEN 25 WHEN 3 THEN 99 ELSE 3 END WHERE TIPO = 'A' AND BALCO STARTING WITH '2'");
    // Only analytic accounts starting with '4' whose last two digits are even get kind 4.
    Executa(c, "UPDATE CONPLA_TCE SET TAG = 4 WHERE TIPO = 'A' AND BALCO STARTING WITH '4' AND "
               "MOD(CAST(RIGHT(BALCO, 2) AS INTEGER), 2) = 0");
    // Adds 300 synthetic suppliers with codes 900001 to 900300 and ZELTRA_NUMERO '1' to '300'.
    // FORN_IDENT on the journal below cycles through the same 1 to 300, so each such row names one
    // of them.
    for (int i = 1; i <= 300; ++i) {
        TConsulta q(c, "INSERT INTO DESFOR (CODIF, NOME, ZELTRA_TIPO, ZELTRA_NUMERO) VALUES (:C, :N, 1, :I)");
        q.setParam("C", 900000 + i);
        q.setParam("N", QStringLiteral("FORNECEDOR SINTETICO %1").arg(i));
        q.setParam("I", QString::number(i));
        q.executa();
    }
    // Adds 12 bank accounts, 900001 to 900012, the range that CONTA takes on the bank journal rows
    // below.
    for (int i = 1; i <= 12; ++i) {
        TConsulta q(c, "INSERT INTO DESCON (CONTA, EMPRESA, NOME, BANCO, AGENCIA, CONTAC, NOME_COMPLETO) "
                       "VALUES (:C, 1, :N, '001', '0001', :K, :N)");
        q.setParam("C", 900000 + i);
        q.setParam("N", QStringLiteral("CONTA BANCARIA SINTETICA %1").arg(i));
        q.setParam("K", QStringLiteral("%1-0").arg(i));
        q.executa();
    }
    // Shared start of the WHERE clauses below; each use appends its kind list and the two closing
    // parentheses.
    const QString de = QStringLiteral("BALCO IN (SELECT BALCO FROM CONPLA_TCE WHERE TAG IN ");
    // On bank-kind journal rows, CONTA cycles by SEQUENCIA: SEQUENCIA 25 gives 25 mod 12 = 1, so
    // CONTA 900002 and CONTA_XML 2.
    Executa(c,
            "UPDATE CONDIA_TCE SET CONTA = CAST(900001 + MOD(SEQUENCIA, 12) AS VARCHAR(20)), BANCO = '001', "
            "AGENCIA = '0001', DVAGENCIA = '9', CONTA_XML = CAST(1 + MOD(SEQUENCIA, 12) AS VARCHAR(20)), "
            "DVCONTA_XML = '0' WHERE " +
                de + "(2))");
    // Rows of kinds 3, 22, 25 and 99 get supplier, agreement, contract and FICHA_DES columns.
    // Agreement numbers cycle 0 to 6, contracts 0 to 8 and FICHA_DES 0 to 4.
    Executa(c, "UPDATE CONDIA_TCE SET FORN_TIPO = 1, FORN_IDENT = CAST(1 + MOD(SEQUENCIA, 300) AS "
               "VARCHAR(20)), NUMCONV = CAST(MOD(SEQUENCIA, 7) AS VARCHAR(20)), ANO_CONV = '2024', "
               "NUMCONTRATO = CAST(MOD(SEQUENCIA, 9) AS VARCHAR(20)), ANO_CONTRATO = '2024', "
               "FICHA_DES = MOD(SEQUENCIA, 5) WHERE " +
                   de + "(3,22,25,99))");
    // Revenue rows get CODRE '1112' followed by a zero-padded number from 0000 to 0039.
    Executa(c, "UPDATE CONDIA_TCE SET CODRE = '1112' || LPAD(CAST(MOD(SEQUENCIA, 40) AS VARCHAR(4)), 4, '0') "
               "WHERE " +
                   de + "(4))");
    t.commit();
}

// BALANCETE_DETALHA with every passo-th account the detail offers.
int EscolheContas(TConexao& c, int passo) {
    {
        // Earlier choices are deleted and committed in their own scope before TDetalhaConta reads
        // what it offers.
        TEscopoTransacao t(c);
        Executa(c, "DELETE FROM BALANCETE_DETALHA");
        t.commit();
    }
    TDetalhaConta d(c);
    d.abre();
    const QStringList todas = TDetalhaConta::Contas(d.disponiveis);
    QStringList escolhidas;
    // Takes the first account and then every passo-th one: passo 3 over 10 accounts picks indexes
    // 0, 3, 6 and 9, so 4 accounts. main keeps passo at least 1, so the loop always advances.
    for (int i = 0; i < todas.size(); i += passo)
        escolhidas << todas.at(i);
    d.adiciona(escolhidas);
    return int(escolhidas.size());
}

// One part of the detail as a bare grouping: its kinds and the journal columns its current account shows.
struct TParteNua {
    // Parenthesised kind list, spliced after "P.TAG IN".
    const char* tipos;
    // Columns appended to the grouping key after BALCO, UG and ISF.
    const char* colunas;
};
// The bank part of these states shows the journal's own bank columns; elsewhere the bank account's.
bool BancoNoDiario(const QString& estado) {
    // The state is trimmed and upper-cased first, so " sp" matches too.
    return QStringList{"SP", "PE", "RR", "PB"}.contains(estado.trimmed().toUpper());
}
// GrupoNu runs one query per entry for each grouping, so 6 parts times 4 groupings gives 24
// queries per repetition.
const TParteNua kPartes[] = {
    {"(3)", "D.CODIF, D.FORN_TIPO, D.FORN_IDENT"},
    {"(2)", "D.CONTA"},
    {"(22,23)", "D.NUMCONV, D.ANO_CONV, D.DATA_XML, D.FORN_TIPO, D.FORN_IDENT"},
    {"(25)", "D.NUMCONTRATO, D.ANO_CONTRATO, D.FORN_TIPO, D.FORN_IDENT"},
    {"(4)", "D.CODRE"},
    {"(99)", "D.FICHA_DES"},
};

// Chaves gives the distinct keys of the chosen accounts up to the end date. Abertura gives the
// balance before the start, Movimento the credits and debits within the period, and Final the
// balance up to the end.
enum class TGrupo { Chaves, Abertura, Movimento, Final };

// The same journal rows grouped by BALCO, UG, ISF and the part's columns, without texts, joins to names
// or the keyed merge; every part's rows are fetched. Returns the rows read.
long long GrupoNu(TConexao& c, TGrupo g, const QString& ug, const QDate& inicio, const QDate& fim,
                  bool bancoNoDiario) {
    long long linhas = 0;
    for (const TParteNua& parte : kPartes) {
        // For the bank part in states where BancoNoDiario holds, the journal's bank, agency and
        // XML account columns replace D.CONTA.
        const QString colunas =
            bancoNoDiario && QLatin1String(parte.tipos) == QLatin1String("(2)")
                ? QStringLiteral("D.BANCO, D.AGENCIA, D.DVAGENCIA, D.CONTA_XML, D.DVCONTA_XML")
                : QString::fromLatin1(parte.colunas);
        // ISF falls back to the account's IDENTIFICADOR_SUP_FINAN and then to '-', so that key
        // position never holds NULL.
        const QString chave =
            QStringLiteral("D.BALCO, D.UG, COALESCE(D.ISF, P.IDENTIFICADOR_SUP_FINAN, '-'), ") + colunas;
        // The default date filter, up to :FIM, is the one Chaves and Final keep.
        QString somas, datas = QStringLiteral(" AND D.DATAE <= :FIM ");
        switch (g) {
        case TGrupo::Chaves:
            break;
        case TGrupo::Abertura:
            somas = QStringLiteral(", SUM(D.DEBIT - D.CREDI)");
            datas = QStringLiteral(" AND D.DATAE < :INICIO ");
            break;
        case TGrupo::Movimento:
            somas = QStringLiteral(", SUM(D.CREDI), SUM(D.DEBIT)");
            datas = QStringLiteral(" AND D.DATAE >= :INICIO AND D.DATAE <= :FIM ");
            break;
        case TGrupo::Final:
            somas = QStringLiteral(", SUM(D.DEBIT - D.CREDI)");
            break;
        }
        // Only Chaves joins BALANCETE_DETALHA and uses DISTINCT instead of GROUP BY, so only that
        // grouping is limited to the chosen accounts. Every query keeps IE < 32.
        QString sql = (g == TGrupo::Chaves ? "SELECT DISTINCT " : "SELECT ") + chave + somas +
                      " FROM CONDIA_TCE D INNER JOIN CONPLA_TCE P ON P.BALCO = D.BALCO " +
                      (g == TGrupo::Chaves ? "INNER JOIN BALANCETE_DETALHA B ON B.BALCO = P.BALCO " : "") +
                      "WHERE D.UG = :UG AND P.TAG IN " + parte.tipos + datas + " AND D.IE < 32";
        if (g != TGrupo::Chaves)
            sql += " GROUP BY " + chave;
        TConsulta q(c, sql);
        q.setParam("UG", ug.toInt());
        // Parameters are bound only where the text names them: Chaves and Final have no :INICIO,
        // and Abertura has no :FIM.
        if (q.temParametro("INICIO"))
            q.setParam("INICIO", inicio);
        if (q.temParametro("FIM"))
            q.setParam("FIM", fim);
        // Rows are only counted, never read, so the time covers the server's grouping and the
        // fetch.
        for (q.abre(); !q.eof(); q.proximo())
            ++linhas;
    }
    return linhas;
}

} // namespace

int main(int argc, char** argv) {
    // Defaults to the offscreen platform so the PDF renders without a display; a platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const auto argumentos = LeArgumentosBench(argc, argv);
    if (!argumentos)
        return 2;
    const QString banco = argumentos->banco;
    const int mes = argumentos->mes;
    const QString entidade = argumentos->entidade;
    const int repeticoes = argumentos->repeticoes;
    // The fifth argument is PASSO. A missing, zero, negative or non-numeric value (atoi gives 0)
    // becomes 1.
    const int passo = std::max(1, argc > 5 ? std::atoi(argv[5]) : 1);
    try {
        TMensageiroRoteiro mensageiro;
        DefineMensageiro(&mensageiro);
        QTemporaryDir dados;
        TDM dm(ParametrosBench(banco, dados.path()));
        DM = &dm;
        const int ano = dm.Exercicio().toInt();
        PreparaContasCorrentes(dm.Conexao);
        const int escolhidas = EscolheContas(dm.Conexao, passo);
        const bool bancoNoDiario = BancoNoDiario(dm.Estado());
        // Start and end of the detail period for the month of the exercise year; only the bare
        // groupings use them.
        const TPeriodoDetalhe periodo = TDmBalanceteZELTRA::PeriodoDetalhe(mes, ano, std::nullopt, true, {});

        TDmBalanceteZELTRA bal(dm);
        // The trial balance is computed and viewed once, outside any timer. Only the groupings and
        // CARREGA_SQL_CREDOR are timed below.
        bal.Tag = 88;
        bal.CALCULA_BALANCETE(mes, 0, entidade);
        QStringList memo;
        bal.VISUALIZAR(entidade, mes, 0, true, false, {}, true, memo, false);
        bal.FILTRAR_DETALHE = true;

        // Each measure keeps its minimum over the repetitions; starting at 1e99 lets the first
        // repetition always set it.
        double melhorDetalhe = 1e99, melhorNu = 1e99;
        double melhorGrupo[4] = {1e99, 1e99, 1e99, 1e99};
        long long linhasNuas = 0;
        for (int i = 0; i < repeticoes; ++i) {
            QElapsedTimer t;
            t.start();
            double soma = 0;
            // Reset each repetition, so the printed count is one repetition's rows rather than a
            // total.
            linhasNuas = 0;
            for (int g = 0; g < 4; ++g) {
                QElapsedTimer tg;
                tg.start();
                linhasNuas +=
                    GrupoNu(dm.Conexao, TGrupo(g), entidade, periodo.inicio, periodo.fim, bancoNoDiario);
                // Side (b) is the sum of one repetition's four groupings, and its best is the
                // minimum of those sums. That best can exceed the sum of the four per-grouping
                // minima printed later.
                const double s = segundos(tg);
                melhorGrupo[g] = std::min(melhorGrupo[g], s);
                soma += s;
            }
            melhorNu = std::min(melhorNu, soma);

            // Restarting the outer timer here makes side (a) cover only CARREGA_SQL_CREDOR.
            t.restart();
            bal.CARREGA_SQL_CREDOR({entidade, mes, 0, {}, {}});
            melhorDetalhe = std::min(melhorDetalhe, segundos(t));
        }
        // The filter is cleared so recordCount counts every loaded detail row.
        bal.cdsCredor.setFiltro({});
        const int linhasDetalhe = bal.cdsCredor.recordCount();
        // VmHWM is the peak resident size so far and VmRSS the current one, both in kB.
        const long picoCarregado = MemoriaKb("VmHWM:");
        const long rssCarregado = MemoriaKb("VmRSS:");

        // The printout with the detail, page after page into a PDF.
        TRelatorio& r = bal.RELATORIO();
        // Shows the sub-detail region, so the printout includes the detail.
        r.MostraRegiao("PPSUBDETALHE", true);
        QTemporaryDir saida;
        const QString pdf = QDir(saida.path()).filePath(QStringLiteral("balancete.pdf"));
        double melhorImpressao = 1e99;
        int paginas = 0;
        qint64 bytes = 0;
        for (int i = 0; i < repeticoes; ++i) {
            QElapsedTimer t;
            t.start();
            {
                // The writer lives in its own block, so the PDF is finished when it is destroyed,
                // before its size is read below.
                QPdfWriter w(pdf);
                paginas = r.Renderiza(w);
            }
            melhorImpressao = std::min(melhorImpressao, segundos(t));
            // Keeps the size of the last repetition's file.
            bytes = QFileInfo(pdf).size();
        }
        const long picoImpresso = MemoriaKb("VmHWM:");
        const long rssImpresso = MemoriaKb("VmRSS:");

        std::printf("state %s, entity %s, month %d; detail accounts chosen: %d (every %d-th detailable "
                    "account)\n",
                    qPrintable(dm.Estado()), qPrintable(entidade), mes, escolhidas, passo);
        std::printf("trial-balance rows: %d; detail rows loaded: %d; bare grouping rows: %lld\n",
                    bal.cdsbalancete.recordCount(), linhasDetalhe, linhasNuas);
        std::printf("(a) current-account detail (four queries, keyed merge): %8.3f s (best of %d)\n",
                    melhorDetalhe, repeticoes);
        std::printf("(b) four bare groupings, same rows and key:               %8.3f s (best of %d)\n",
                    melhorNu, repeticoes);
        const char* nomes[] = {"keys of chosen accounts", "opening balance", "month's movement",
                               "closing balance"};
        for (int g = 0; g < 4; ++g)
            std::printf("    grouping %-26s %8.3f s\n", nomes[g], melhorGrupo[g]);
        // Ratio of the two bests; 1.50 or less meets the printed target.
        std::printf("ratio (a)/(b):            %8.2f (target: 1.50 or less)\n", melhorDetalhe / melhorNu);
        std::printf("(c) printout with detail to PDF: %d pages in %.3f s (best of %d): %.1f pages/s, %lld "
                    "bytes\n",
                    paginas, melhorImpressao, repeticoes, paginas / melhorImpressao,
                    static_cast<long long>(bytes));
        // The difference of the two peaks is the extra peak memory that printing needed.
        std::printf("memory: peak %ld kB with the datasets loaded (resident %ld kB); peak %ld kB after "
                    "printing (+%ld kB for %d pages; resident %ld kB)\n",
                    picoCarregado, rssCarregado, picoImpresso, picoImpresso - picoCarregado, paginas,
                    rssImpresso);
        // The global pointer and the messenger are cleared only on this successful path.
        DM = nullptr;
        DefineMensageiro(nullptr);
        return 0;
    } catch (const TErroBanco& e) {
        // Database errors print the message and the failing SQL. Both error kinds return 1, while
        // bad arguments returned 2 earlier.
        std::fprintf(stderr, "%s\n%s\n", qPrintable(e.mensagem()), qPrintable(e.sql()));
    } catch (const TErroZeltra& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
    }
    return 1;
}
