// Every column set and MSC fragment, for every plan state, year band, type and mode, prepared (never
// run) on a fresh copy of the template database: a misspelt column, a stray quote or an unbalanced
// parenthesis in any text fails here.
#include "core/Codificacao.h"
#include "core/FirebirdApi.h"
#include "core/TConsulta.h"
#include "rules/TCamposContaCorrente.h"
#include "rules/TCamposMSC.h"
#include "rules/TFiltrosFonte.h"
#include "tests/rules/FakeDataAccess.h"
#include "tests/support/BancoTeste.h"
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace Firebird;

namespace {

// Prepares statements without running them and returns their output aliases. Results are cached by
// text, a failure included, so a text repeated across states and years is prepared and reported
// only once.
class Preparador {
public:
    explicit Preparador(TConexao& Conexao) : FConexao(Conexao) {}

    // The result columns of the statement; empty with a failure noted when it does not prepare.
    QStringList Colunas(const QString& SQL, const std::string& Onde) {
        const auto It = FFeitas.find(SQL);
        if (It != FFeitas.end())
            return *It;
        QStringList Nomes;
        FirebirdApi::Status St;
        // Each prepare gets its own transaction. It is rolled back on success and discarded on
        // failure, so nothing is left open.
        ITransaction* Tra = FConexao.novaTransacao();
        try {
            // The statement is sent as CP1252 bytes, and its length is the byte count of that
            // encoding. The 3 passed with it is the Firebird SQL dialect.
            const QByteArray Texto = Codificacao::paraCp1252(SQL);
            IStatement* Stmt =
                FConexao.attachment()->prepare(&St, Tra, unsigned(Texto.size()), Texto.constData(), 3,
                                               IStatement::PREPARE_PREFETCH_METADATA);
            IMessageMetadata* Saida = Stmt->getOutputMetadata(&St);
            for (unsigned I = 0; I < Saida->getCount(&St); ++I)
                Nomes << QString::fromLatin1(Saida->getAlias(&St, I)).toUpper();
            Saida->release();
            Stmt->free(&St);
            Tra->rollback(&St);
        } catch (const FbException& E) {
            char Buf[1024];
            FirebirdApi::util()->formatStatus(Buf, sizeof Buf, E.getStatus());
            FirebirdApi::descarta(Tra);
            // The failure records where it came from, the full SQL and the server's formatted
            // status, and the test goes on.
            ADD_FAILURE() << Onde << "\n" << SQL.toStdString() << "\n" << Buf;
        }
        // An empty list is cached after a failure, so a second call with that text returns empty
        // without a new failure.
        FFeitas.insert(SQL, Nomes);
        return Nomes;
    }

private:
    TConexao& FConexao;
    QHash<QString, QStringList> FFeitas;
};

// The tables a text names besides the journal and the chart, joined so the text can prepare.
QString JuncoesNomeadas(const QString& Texto) {
    static const QStringList Tabelas = {"DESFOR",    "RECTAB",   "DF_CONTR", "DF_CONC",       "TABUNIDADE",
                                        "VINCODIGO", "FONGRUPO", "DESCON",   "DESCON_DETALHE"};
    QString Juncoes;
    for (const QString& T : Tabelas) {
        const QRegularExpression Usa("\\b" + T + "\\.");
        const QRegularExpression Propria("(from|join)\\s+" + T + "\\b",
                                         QRegularExpression::CaseInsensitiveOption);
        if (Texto.contains(Usa) && !Texto.contains(Propria))
            Juncoes += " LEFT JOIN " + T + " ON 1 = 1";
    }
    return Juncoes;
}

class CamposPrepara : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            // Without a database copy the test is skipped, not failed.
            banco = std::make_unique<BancoTeste>("PRINCIPAL.FDB");
        } catch (const std::exception& E) {
            GTEST_SKIP() << E.what();
        }
        conexao.setParametros(banco->parametros());
        conexao.conectar();
        // System-table names are padded, which is why TRIM is used. The upper-cased set is what
        // key columns are checked against.
        TConsulta Q(conexao, "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                             "'CONDIA_TCE'");
        for (Q.abre(); !Q.eof(); Q.proximo())
            colunasDiario << Q.valor(0).toString().toUpper();
        ASSERT_FALSE(colunasDiario.isEmpty());
    }

    std::unique_ptr<BancoTeste> banco;
    TConexao conexao;
    QSet<QString> colunasDiario;
};

const QString DeDiario = " FROM CONDIA_TCE LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO";

// A select text with its grouping text (or none), and the key columns checked against it.
void ConfereConjunto(Preparador& P, const QSet<QString>& Diario, const QVariant& Chaves,
                     const QVariant& Selecao, const QVariant& Grupo, bool GrupoExpressao,
                     const std::string& Onde) {
    QStringList Saida;
    const QString S = Selecao.toString();
    if (!S.trimmed().isEmpty()) {
        const QString G = Grupo.toString();
        // A grouping list is appended only when it is not a code expression and not blank.
        const bool Agrupa = Grupo.isValid() && !GrupoExpressao && !G.trimmed().isEmpty();
        const QString SQL =
            "SELECT " + S + DeDiario + JuncoesNomeadas(S + " " + G) + (Agrupa ? " GROUP BY " + G : "");
        Saida = P.Colunas(SQL, Onde);
    }
    // A code expression is prepared on its own as a select column, so its syntax and names are
    // still checked.
    if (GrupoExpressao && Grupo.isValid() && !Grupo.toString().trimmed().isEmpty()) {
        const QString G = Grupo.toString();
        P.Colunas("SELECT " + G + DeDiario + JuncoesNomeadas(G), Onde + " code text");
    }
    if (!Chaves.isValid())
        return;
    EXPECT_EQ(Chaves.typeId(), QMetaType::QStringList) << Onde;
    // Each key must be a journal column or an output alias of the select. Empty keys are skipped
    // because the PA table keeps two of them.
    for (QString C : Chaves.toStringList()) {
        if (C.isEmpty())
            continue;
        C = C.toUpper();
        // 11 is the length of "CONDIA_TCE.", so "CONDIA_TCE.UG" becomes "UG".
        if (C.startsWith("CONDIA_TCE."))
            C = C.mid(11);
        EXPECT_TRUE(Diario.contains(C) || Saida.contains(C)) << Onde << ": key column " << C.toStdString();
    }
}

TEST_F(CamposPrepara, ContaCorrenteDeTodoEstadoAnoTipoEModo) {
    Preparador P(conexao);
    const QStringList Estados = {"AC", "AM", "BA", "MT", "MG", "PA", "PB", "PR",
                                 "PE", "PI", "RO", "RR", "SE", "SP", "GO", "RJ"};
    int Respostas = 0;
    for (const QString& Uf : Estados)
        for (int Ano = 2012; Ano <= 2024; ++Ano) {
            // MG's three source expressions, as the rules object sets them.
            QStringList Fontes = {QString()};
            // MG is built once per source expression in its year band, two up to 2017, then one,
            // so every source text is prepared.
            if (Uf == "MG")
                Fontes = Ano <= 2017   ? QStringList{FiltroGrupo, FiltroSubstring}
                         : Ano <= 2022 ? QStringList{FiltroSubstring}
                                       : QStringList{FiltroInduso};
            for (const QString& Fonte : Fontes) {
                const TCamposContaCorrente C(Uf, QString::number(Ano), Fonte);
                // Default, PB and PE give one code expression in "G", not a grouping list.
                const bool Expressao = Uf == "PB" || Uf == "PE" || Uf == "RJ";
                // Types well past the assigned rows give invalid answers, which ConfereConjunto
                // passes over with nothing prepared.
                for (int Tipo = -1; Tipo <= 100; ++Tipo) {
                    const std::string Onde =
                        QStringLiteral("%1 %2 type %3").arg(Uf).arg(Ano).arg(Tipo).toStdString();
                    // Every answered text must be a QString; only "A" gives a list.
                    const QVariant A = C.Campos(Tipo, "A"), S = C.Campos(Tipo, "S"), G = C.Campos(Tipo, "G");
                    const QVariant TS = C.Campos(Tipo, "TCES"), TG = C.Campos(Tipo, "TCEG");
                    for (const QVariant* V : {&S, &G, &TS, &TG}) {
                        if (V->isValid()) {
                            EXPECT_EQ(V->typeId(), QMetaType::QString) << Onde;
                        }
                    }
                    // No mode "L" exists for these sets, and lower-case modes are never accepted.
                    EXPECT_FALSE(C.Campos(Tipo, "L").isValid()) << Onde;
                    EXPECT_FALSE(C.Campos(Tipo, "a").isValid()) << Onde;
                    EXPECT_FALSE(C.Campos(Tipo, "s").isValid()) << Onde;
                    if (A.isValid() || S.isValid() || G.isValid())
                        ++Respostas;
                    ConfereConjunto(P, colunasDiario, A, S, G, Expressao, Onde);
                    // The TCES select is prepared with the TCEG list as its grouping, with no keys
                    // to check.
                    ConfereConjunto(P, colunasDiario, {}, TS, TG, false, Onde + " TCES");
                }
            }
        }
    // A floor on answered cases, so that a change which turns most answers invalid cannot pass
    // silently.
    EXPECT_GT(Respostas, 1000);
}

TEST_F(CamposPrepara, FragmentosMSCDeTodoAnoConjuntoEModo) {
    Preparador P(conexao);
    struct TCliente {
        QString estado, ufReceita;
    };
    const std::vector<TCliente> Clientes = {
        {"SP", "SP"}, {"PB", "PB"}, {"PA", "PA"}, {"MS", "MS"}, {"RJ", "SP"}};
    // "ABCD" checks that a year which is not a number still builds fragments that prepare.
    for (const char* Ano : {"2017", "2018", "2019", "2020", "2021", "2022", "2023", "ABCD"})
        for (const TCliente& Cl : Clientes)
            for (int Niveis = 7; Niveis <= 11; ++Niveis) {
                const TCamposMSC M(Ano, Cl.estado, Cl.ufReceita, [Niveis] { return Niveis; });
                for (int Tipo = -1; Tipo <= 10; ++Tipo) {
                    const std::string Onde = QStringLiteral("MSC %1 %2/%3 levels %4 set %5")
                                                 .arg(Ano, Cl.estado, Cl.ufReceita)
                                                 .arg(Niveis)
                                                 .arg(Tipo)
                                                 .toStdString();
                    const QVariant S = M.CamposMSC(Tipo, "S"), L = M.CamposMSC(Tipo, "L"),
                                   G = M.CamposMSC(Tipo, "G");
                    // S, L and G are valid together or not at all, and MSC never answers "A" or a
                    // lower-case mode.
                    EXPECT_EQ(S.isValid(), L.isValid()) << Onde;
                    EXPECT_EQ(S.isValid(), G.isValid()) << Onde;
                    EXPECT_FALSE(M.CamposMSC(Tipo, "A").isValid()) << Onde;
                    EXPECT_FALSE(M.CamposMSC(Tipo, "s").isValid()) << Onde;
                    if (!S.isValid())
                        continue;
                    const QString Sel = S.toString(), Gr = G.toString();
                    // Set 0 is exempt because its fragments can be empty. Every other set must
                    // leave a trailing comma for A.UG and open its grouping with a comma after
                    // A.UG.
                    if (Tipo != 0) {
                        EXPECT_TRUE(Sel.trimmed().endsWith(',')) << Onde;
                        EXPECT_TRUE(Gr.trimmed().startsWith(',')) << Onde;
                    }
                    // The chart is joined under both X and B, so a fragment that names either
                    // alias resolves.
                    P.Colunas("SELECT" + Sel +
                                  " A.UG FROM CONDIA_TCE A LEFT JOIN CONPLA_TCE X ON X.BALCO = A.BALCO "
                                  "LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO" +
                                  L.toString() + " GROUP BY A.UG" + Gr,
                              Onde);
                }
            }
}

TEST_F(CamposPrepara, FragmentosMSCPorTipoDeEntidade) {
    Preparador P(conexao);
    // All sets 0 to 9 must answer in every mode from 2022 on, with SP as both states and 9 levels.
    for (const char* Ano : {"2022", "2023", "2024"}) {
        const TCamposMSC M(Ano, "SP", "SP", [] { return 9; });
        for (int Tipo = 0; Tipo <= 9; ++Tipo) {
            const std::string Onde = QStringLiteral("MSC entity %1 set %2").arg(Ano).arg(Tipo).toStdString();
            const QVariant S = M.CamposMSCTipoEntidade(Tipo, "S"), L = M.CamposMSCTipoEntidade(Tipo, "L"),
                           G = M.CamposMSCTipoEntidade(Tipo, "G");
            ASSERT_TRUE(S.isValid() && L.isValid() && G.isValid()) << Onde;
            const QStringList Saida =
                P.Colunas("SELECT" + S.toString() +
                              " A.UG FROM CONDIA_TCE A LEFT JOIN CONPLA_TCE B ON B.BALCO = "
                              "A.BALCO" +
                              L.toString() + " GROUP BY A.UG" + G.toString(),
                          Onde);
            (void)Saida;
            // These keys must be journal columns themselves; no output alias is accepted here.
            for (const QString& C : M.CamposMSCTipoEntidade(Tipo, "A").toStringList())
                EXPECT_TRUE(colunasDiario.contains(C)) << Onde << ": key column " << C.toStdString();
        }
    }
}

} // namespace

namespace {

// Two throwaway tables with the columns the funding-source filters read.
const char* const ColunasFiltro =
    "(FONTE_STN VARCHAR(10), COMPFR_STN VARCHAR(4), TIPO_MSC VARCHAR(2), FONRO INTEGER, "
    "VINGRUPO VARCHAR(3), VINCODIGO VARCHAR(10), FONCODIGO VARCHAR(4), CONTA VARCHAR(20), "
    "CFPRO VARCHAR(20), CFPRO_ANT VARCHAR(20), FUNCAO VARCHAR(2), SUBFUNCAO VARCHAR(3), "
    "TIPO_QORN VARCHAR(2), BALCO VARCHAR(21), EVGRUPO VARCHAR(10), EVCODIGO VARCHAR(10))";

TEST_F(CamposPrepara, FiltrosDeFonteDeTodaCategoriaAnoEstadoEApelido) {
    // The tables are created in the throwaway copy, so nothing outside this test sees them.
    conexao.executa(QStringLiteral("CREATE TABLE FILTRO_A ") + ColunasFiltro);
    conexao.executa(QStringLiteral("CREATE TABLE FILTRO_B ") + ColunasFiltro);
    Preparador P(conexao);
    int Textos = 0;
    const auto Prepara = [&](const QString& Condicao, const std::string& Onde) {
        // An empty condition means no filter, so nothing is prepared and Textos does not count it.
        if (Condicao.isEmpty())
            return;
        ++Textos;
        // The condition goes after WHERE over both tables, so a filter naming F or G resolves.
        P.Colunas("SELECT 1 FROM FILTRO_A F, FILTRO_B G WHERE " + Condicao, Onde);
    };
    for (int Ano = 2015; Ano <= 2024; ++Ano)
        for (const char* Uf : {"SP", "MT", "RS", "RN", "RJ"}) {
            const TFiltrosFonte F(QString::number(Ano), Uf);
            const std::string Onde = QStringLiteral("%1 %2").arg(Uf).arg(Ano).toStdString();
            for (int C = 0; C <= 9; ++C) {
                // Amendment and national filters are tried for categories 0 to 9, and spending
                // filters for 0 to 17.
                Prepara(F.FiltroFonteEmenda("F", C, nullptr), Onde + " amendment " + std::to_string(C));
                Prepara(F.FiltroFonteSTN("F", C, nullptr), Onde + " national " + std::to_string(C));
            }
            for (int C = 0; C <= 17; ++C) {
                // The second alias is tried both empty and as "G".
                Prepara(F.FiltroFonteRecurso("F", "", C, nullptr), Onde + " spending A " + std::to_string(C));
                Prepara(F.FiltroFonteRecurso("F", "G", C, nullptr),
                        Onde + " spending AB " + std::to_string(C));
            }
        }
    // A floor on prepared conditions, so filters that turn empty cannot pass unnoticed.
    EXPECT_GT(Textos, 500);
}

} // namespace
