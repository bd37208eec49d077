/*
 * Answers public-accounting chart questions for one state and exercise: which state's tables
 * apply, how expense and revenue codes map to accounts and filters, how many levels and which
 * masks revenue codes use, and whether a month has movement. The constructor reads the entity
 * table through the data-access object, picks the MG source expression, then fixes the revenue,
 * expense and plan states that many later look-ups pass as the UF parameter. Client-database
 * queries go through ExecutaSQL and chart queries through ExecutaSQLPCASP. The national list and
 * the PCASP answer are kept after their first read. The funding-source filters, complement lists
 * and MSC column sets are handed to fresh helper objects built from the exercise and state.
 */
#include "rules/TPCASP.h"
#include "core/Funcoes.h"
#include "rules/TCamposContaCorrente.h"
#include "rules/TCamposMSC.h"
#include "rules/TCatec.h"
#include "rules/TCodre.h"
#include "rules/TComplementosFonte.h"
#include "rules/TFiltrosFonte.h"
#include "rules/TPCASPDespesaResult.h"
#include "rules/TPCASPReceitaResult.h"
#include <QDate>
#include <QRegularExpression>
#include <stdexcept>

namespace {

// First field of the first row; a null value when the result is empty.
QVariant PrimeiraColuna(const TPacoteDados& Pacote) {
    // An empty package or an empty first row both give a null QVariant, which callers turn into 0,
    // an empty text or false through toInt and toString.
    if (Pacote.linhas.empty() || Pacote.linhas.front().empty())
        return {};
    return Pacote.linhas.front().front();
}

} // namespace

QString ApenasDigitos(const QString& Texto) {
    return SomenteNumeros(Texto);
}

// Only digits are compared, so a punctuated and a bare form of the same CNPJ match; a fixed CNPJ
// with no digits never matches, whatever Cgc holds.
bool EntidadeFixaMG(const QString& Cgc, const QString& CnpjEntidadeFixa) {
    const QString Fixa = SomenteNumeros(CnpjEntidadeFixa);
    return !Fixa.isEmpty() && SomenteNumeros(Cgc) == Fixa;
}

// Stops here without a data-access object, since every later step queries through it.
TPCASP::TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess,
               int DB, const QString& CnpjEntidadeFixa)
    : FDataAccess(std::move(DataAccess)), FExercicio(Exercicio), FDB(DB), FEstado(Estado) {
    if (!FDataAccess)
        throw std::invalid_argument("TPCASP: no data access");

    // A negative DB means no entity was chosen, which is accepted only while cadcli has at most
    // one non-null CGC; FiltroDB then adds no DB condition and the reads below take cadcli's first
    // row.
    if (FDB < 0) {
        const TPacoteDados Contagem = FDataAccess->ExecutaSQL("select count(CGC) from cadcli ");
        if (PrimeiraColuna(Contagem).toInt() > 1)
            throw std::runtime_error(
                QStringLiteral("Necessário informar o DB no construtor da classe “TPCASP” do Projeto!")
                    .toStdString());
    }

    // Read with the DB filter; only the text 'S' counts as active, and UtilizaPcasp consults this
    // flag only for PA in 2014.
    FPCASPAtivo = PrimeiraColuna(FDataAccess->ExecutaSQL("select pcasp from cadcli " + FiltroDB("", "WHERE")))
                      .toString() == "S";

    // Only MG sets FFiltroFonte here; CamposContaCorrente hands it on. The fixed entity up to 2017
    // joins group and code; other entities up to 2022, and the fixed one from 2018 to 2022, build
    // three digits: foncodigo '1' padded to '01' gives '1', vingrupo '24' padded to '024' gives
    // '24', so '124'. From 2023 use, group and code are joined. nullif turns a blank column into
    // null, so the whole concatenation is null rather than short.
    if (FEstado == "MG") {
        const QString CGC = FDataAccess->ExecutaSQL("select cgc from cadcli " + FiltroDB("", "WHERE"))
                                .primeiro("CGC")
                                .toString();
        const int Ano = AnoExercicio();
        if (EntidadeFixaMG(CGC, CnpjEntidadeFixa) && Ano <= 2017)
            FFiltroFonte = " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ";
        else if (Ano <= 2022)
            FFiltroFonte = "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
                           "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)";
        else
            FFiltroFonte = " CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo ";
    }

    // Must run last: it reads FEstado and FExercicio, queries through FDataAccess, and fills the
    // UF fields that the look-ups below depend on.
    MapeiaEstados();
}

// The fragment has spaces on both sides so it can be appended to any statement, and is empty when
// no DB was given. Example: Alias 'a', Filtro 'AND' and DB 3 give '  AND a.DB = 3 '; Alias '' and
// Filtro 'WHERE' give '  WHERE DB = 3 '.
QString TPCASP::FiltroDB(const QString& Alias, const QString& Filtro) const {
    if (FDB < 0)
        return {};
    const QString ParteFiltro = Filtro.trimmed().isEmpty() ? QString() : " " + Filtro.trimmed() + " ";
    const QString ParteAlias = Alias.trimmed().isEmpty() ? QString() : Alias.trimmed() + ".";
    return " " + ParteFiltro + ParteAlias + "DB = " + QString::number(FDB) + " ";
}

int TPCASP::AnoExercicio() const {
    return TextoParaInteiro(FExercicio);
}

void TPCASP::MapeiaEstados() {
    const int Ano = AnoExercicio();
    const TPacoteDados Flags = FDataAccess->ExecutaSQLPCASP(
        "select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where "
        "uf = :UF",
        {{"UF", FEstado}});

    // MA from 2020 always uses its own tables and before 2020 the standard ones; RR, PI and PB
    // before 2014 use the standard ones for all three, and PE before 2014 only for the plan.
    const bool MaProprio = FEstado == "MA" && Ano >= 2020;
    const bool MaPadrao = FEstado == "MA" && Ano < 2020;
    const bool AntesDe2014 = (FEstado == "RR" || FEstado == "PI" || FEstado == "PB") && Ano < 2014;
    const bool PlanoAntesDe2014 = AntesDe2014 || (FEstado == "PE" && Ano < 2014);

    // Rules in order of precedence; true means the standard tables kept under SP.
    const auto UsaPadrao = [&](bool Anterior2014, const char* Flag) {
        if (MaProprio)
            return false;
        if (MaPadrao || Anterior2014)
            return true;
        return Flags.primeiro(Flag).toString() == "S";
    };
    // Turns the decision into a state code; MaProprio requires FEstado to be MA, so its branch
    // gives the same text as FEstado.
    const auto Estado = [&](bool Padrao) {
        return MaProprio ? QStringLiteral("MA") : Padrao ? "SP" : FEstado;
    };

    // Example: PE in 2013 takes revenue and expense from the ESTADOS_PCASP flags but gets SP for
    // the plan; MA in 2021 gets MA for all three without consulting the flags. FUtilizaPlanoPadrao
    // keeps the bare plan decision for UtilizaPlanoPadrao.
    F_UF_RECEITA = Estado(UsaPadrao(AntesDe2014, "UTILIZA_RECEITA_PADRAO"));
    F_UF_DESPESA = Estado(UsaPadrao(AntesDe2014, "UTILIZA_DESPESA_PADRAO"));
    FUtilizaPlanoPadrao = UsaPadrao(PlanoAntesDe2014, "UTILIZA_PLANO_PADRAO");
    F_UF_PLANO = Estado(FUtilizaPlanoPadrao);
}

// Takes the first VERSAO row; a null NROVERSAOEVENTO reads as 0. A failing query is not caught
// here.
int TPCASP::VersaoEvento() {
    return FDataAccess->ExecutaSQLPCASP("SELECT FIRST 1 COALESCE(NROVERSAOEVENTO,0) VERSAO FROM VERSAO")
        .primeiro("VERSAO")
        .toInt();
}

// Example: with version 5 stored, Versao 5 gives true and Versao 6 false.
bool TPCASP::VersaoEventoMinima(int Versao) {
    // A chart database that cannot answer means the events are not known to be that recent.
    try {
        return Versao <= VersaoEvento();
    } catch (const std::exception&) {
        return false;
    }
}

// Worked out on the first call only; later calls return FUtilizaPcasp, so a change in
// ESTADOS_PCASP afterwards is not seen by this object.
bool TPCASP::UtilizaPcasp() {
    if (FCunsultaUtilizaPcasp) {
        // PA with an active cadcli flag counts as using PCASP in 2014 whatever its initial
        // exercise.
        if (FExercicio == "2014" && FEstado == "PA" && FPCASPAtivo) {
            FUtilizaPcasp = true;
        } else {
            const QString Inicial =
                PrimeiraColuna(
                    FDataAccess->ExecutaSQLPCASP("select exerc_inicial from ESTADOS_PCASP where uf = :UF",
                                                 {{"UF", FEstado}}))
                    .toString();
            // The years are compared as text, which orders four-digit years correctly: '2014' <=
            // '2016' holds.
            FUtilizaPcasp = Inicial <= FExercicio;
        }
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::UtilizaPlanoPadrao() {
    return FUtilizaPlanoPadrao;
}
QString TPCASP::UF_RECEITA() {
    return F_UF_RECEITA;
}
QString TPCASP::UF_DESPESA() {
    return F_UF_DESPESA;
}
QString TPCASP::UF_PLANO() {
    return F_UF_PLANO;
}

// ---- Classification and revenue-code look-ups --------------------------------------------------

namespace {

QString TrocaMarcador(const QVariant& Filtro) {
    return Filtro.toString().replace(QStringLiteral("/*CONTA*/"), QStringLiteral("BALCO"));
}

// The parts of a classification read by position from its digits: C, G, MM, EE, DD.
struct TPartesCatec {
    QString C, G, M, E, D, SemPontos;
    // Example: '3.3.90.30.01' loses its dots to '33903001' and splits into C '3', G '3', M '90', E
    // '30', D '01'; shorter codes leave the later parts empty.
    explicit TPartesCatec(const QString& Catec) : SemPontos(QString(Catec).remove(u'.')) {
        C = SemPontos.mid(0, 1);
        G = SemPontos.mid(1, 1);
        M = SemPontos.mid(2, 2);
        E = SemPontos.mid(4, 2);
        D = SemPontos.mid(6, 2);
    }
};

} // namespace

// The code is formatted for the entity's own state through RetornaUF(FEstado), but the row is
// sought under F_UF_DESPESA, which may be SP or MA.
std::shared_ptr<IPCASPDespesaResult> TPCASP::ContasDespesa(const QString& Catec) {
    auto Resultado = std::make_shared<TPCASPDespesaResult>();
    const TPCASPUF Uf = RetornaUF(FEstado);
    // Without a state of its own the code cannot be completed: nothing to look up.
    if (Uf == UfNenhuma)
        return Resultado;
    const QString Codigo = TCatec(Catec).ToString(Uf, FExercicio);

    TPacoteDados Linha = FDataAccess->ExecutaSQLPCASP(
        "select * from TABCATEC where CATEC = :CATEC and uf = :UF and ano = :ANO ",
        {{"CATEC", Codigo}, {"UF", F_UF_DESPESA}, {"ANO", FExercicio}});
    // RS alone falls back to its sub-element table in the client database, matched on the raw
    // Catec rather than the formatted code; only rows valid and not imported count.
    if (FEstado == "RS" && Linha.vazio())
        Linha = FDataAccess->ExecutaSQL(
            "select * from tabcatec_sub where catecsub = :CATECSUB and valido = 'S' and importado = 'N' ",
            {{"CATECSUB", Catec}});
    if (Linha.vazio())
        return Resultado;

    // The filters come from the commitment columns and the accounts from the variation and
    // competence columns.
    Resultado->SetFiltroDebito(TrocaMarcador(Linha.primeiro("EMPENHO_DEBITO")));
    Resultado->SetFiltroCredito(TrocaMarcador(Linha.primeiro("EMPENHO_CREDITO")));
    Resultado->SetContaDebito(Linha.primeiro("CONTA_VARIACAO").toString());
    Resultado->SetContaCredito(Linha.primeiro("CONTA_COMPETEN").toString());
    return Resultado;
}

std::shared_ptr<IPCASPReceitaResult> TPCASP::ContasReceita(const QString& Codre) {
    auto Resultado = std::make_shared<TPCASPReceitaResult>();
    const TPCASPUF Uf = RetornaUF(FEstado);
    if (Uf == UfNenhuma)
        return Resultado;
    // Unlike the expense look-up, the formatted revenue code loses its dots before it is matched
    // against codre.
    const QString Codigo = TCodre(Codre).ToString(Uf, FExercicio).remove(u'.');

    const TPacoteDados Linha = FDataAccess->ExecutaSQLPCASP(
        "select * from tabreceita where codre = :CODRE and uf = :UF and ano = :ANO ",
        {{"CODRE", Codigo}, {"UF", F_UF_RECEITA}, {"ANO", FExercicio}});
    if (Linha.vazio())
        return Resultado;

    Resultado->SetFILTRO_BALCO_PATRIM_V(TrocaMarcador(Linha.primeiro("FILTRO_VARIACAO")));
    Resultado->SetFILTRO_BALCO_PATRIM_C(TrocaMarcador(Linha.primeiro("FILTRO_COMPETEN")));
    Resultado->SetCONTA_BALCO_PATRIM_V(Linha.primeiro("CONTA_VARIACAO").toString());
    Resultado->SetCONTA_BALCO_PATRIM_C(Linha.primeiro("CONTA_COMPETEN").toString());
    return Resultado;
}

// Works on any state code passed in, not only FEstado; the answer is the length of that state's
// default subdivision.
int TPCASP::TamanhoSubdesdobro(const QString& UF) {
    return int(SubdesdobroPadrao(RetornaUF(UF)).size());
}

// The 'ZZ' rows form the national classification; the column aliases are the names TFiltroNacional
// looks up.
const TPacoteDados& TPCASP::ListaNacional() {
    // Kept only once read: a failed read is tried again by the next call.
    if (!FCdsNMSC)
        FCdsNMSC =
            FDataAccess->ExecutaSQLPCASP("select categoria c, grupo g, modalidade m, elemento e, "
                                         "desdobro d, tipo from tabcatec where uf = 'ZZ' and ano = :ANO ",
                                         {{"ANO", FExercicio}});
    // The reference points at the kept package, which is never replaced once set.
    return *FCdsNMSC;
}

namespace {

// Whether a row of the national list has the given parts, compared exactly.
struct TFiltroNacional {
    // Held by reference, so the package must outlive the filter, as ListaNacional's kept copy
    // does.
    const TPacoteDados& Lista;
    int IC, IG, IM, IE, ID, ITipo;
    explicit TFiltroNacional(const TPacoteDados& L)
        : Lista(L), IC(L.indice("C")), IG(L.indice("G")), IM(L.indice("M")), IE(L.indice("E")),
          ID(L.indice("D")), ITipo(L.indice("TIPO")) {}

    // A missing column (index -1) or a short row reads as an empty string, which only matches an
    // empty part.
    static QString Campo(const std::vector<QVariant>& Linha, int Indice) {
        return Indice >= 0 && size_t(Indice) < Linha.size() ? Linha[size_t(Indice)].toString() : QString();
    }
    // Partes: the leading columns to compare, in the order C, G, M, E, D, TIPO.
    bool Existe(std::initializer_list<QString> Partes) const {
        // Keeps Indices from being read past its six entries.
        Q_ASSERT(Partes.size() <= 6);
        const int Indices[] = {IC, IG, IM, IE, ID, ITipo};
        // Stops at the first matching row; with no parts given, any row matches.
        for (const auto& Linha : Lista.linhas) {
            bool Confere = true;
            int I = 0;
            for (const QString& Parte : Partes) {
                if (Campo(Linha, Indices[I]) != Parte) {
                    Confere = false;
                    break;
                }
                ++I;
            }
            if (Confere)
                return true;
        }
        return false;
    }
};

} // namespace

// All five parts and the type must match: only 'A' rows when SomenteAnalitico, otherwise 'S' or
// 'A'. An empty national list gives false.
bool TPCASP::ExisteCatecNacional(const QString& Catec, bool SomenteAnalitico) {
    const TPacoteDados& Lista = ListaNacional();
    if (Lista.vazio())
        return false;
    const TPartesCatec P(Catec);
    const TFiltroNacional Filtro(Lista);
    const auto Existe = [&](const char* Tipo) {
        return Filtro.Existe({P.C, P.G, P.M, P.E, P.D, QString::fromLatin1(Tipo)});
    };
    if (SomenteAnalitico)
        return Existe("A");
    return Existe("S") || Existe("A");
}

QString TPCASP::FiltroCatecNacional(const QString& Catec, const QString& Complemento) {
    const TPacoteDados& Lista = ListaNacional();
    if (Lista.vazio())
        return {};
    TPartesCatec P(Catec);
    const QString Cauda = Complemento.trimmed().isEmpty() ? P.SemPontos : P.C + P.G + P.M + P.E + Complemento;

    if (FEstado == "GO") {
        const QString Prefixo = P.C + P.G + P.M + P.E;
        if (Prefixo == "339094" || Prefixo == "339001" || Prefixo == "339003")
            P.G = "1";
        else if (Prefixo == "319034")
            P.G = "3";
    }

    const TFiltroNacional Filtro(Lista);
    const QString C = P.C, G = P.G, M = P.M, E = P.E;
    // The prefix is spliced by the caller: only parts found in the list get there, as literal text.
    const auto Como = [](const QString& Prefixo) {
        return " TABCATEC.CATEC LIKE '" + QString(Prefixo).replace(u'\'', QStringLiteral("''")) + "%' ";
    };
    QString Resultado;
    if (Filtro.Existe({C, G, M, E}))
        Resultado = Como(C + G + M + E);
    else if (Filtro.Existe({C, G, M}))
        Resultado = Como(C + G + M);
    else if (Filtro.Existe({C, G}))
        Resultado = Como(C + G);
    else if (Filtro.Existe({C}))
        Resultado = Como(C);
    else if (C == "7" && Filtro.Existe({"9", "9", "99", "99", "99"}))
        Resultado = " TABCATEC.CATEC LIKE '99999999%' ";
    else
        Resultado = " TABCATEC.CATEC LIKE '-1%' ";

    // From 2021, transfer codes 33200101 and 33200301 in the listed expense states, any 332001 or
    // 332003 in AL, and 33200101 in RR also admit codes starting 339098 or 339198; SP's 33909398
    // also admits 339098. The earlier condition stays, wrapped in parentheses and ORed.
    if (AnoExercicio() >= 2021) {
        const QString Oito = Cauda.left(8);
        const QString Seis = Cauda.left(6);
        static const QStringList TransferenciasOitoDigitos = {"AC", "AM", "CE", "PB", "RN", "RS", "RO"};
        const bool Transferencia = (TransferenciasOitoDigitos.contains(F_UF_DESPESA) &&
                                    (Oito == "33200101" || Oito == "33200301")) ||
                                   (F_UF_DESPESA == "AL" && (Seis == "332001" || Seis == "332003")) ||
                                   (F_UF_DESPESA == "RR" && Oito == "33200101");
        if (Transferencia)
            Resultado = " ((" + Resultado +
                        ") OR (TABCATEC.CATEC LIKE '339098%') OR (TABCATEC.CATEC LIKE '339198%')) ";
        else if (F_UF_DESPESA == "SP" && Oito == "33909398")
            Resultado = " ((" + Resultado + ") OR (TABCATEC.CATEC LIKE '339098%')) ";
    }
    return Resultado;
}

// Unlike ListaNacional this reads again on every call and includes the description; the package
// comes back inside a QVariant.
QVariant TPCASP::ListaCatecNacional() {
    const TPacoteDados Lista = FDataAccess->ExecutaSQLPCASP(
        "select CATEC,DESCRICAO,TIPO FROM TABCATEC WHERE UF = 'ZZ' AND ANO = :ANO ", {{"ANO", FExercicio}});
    return QVariant::fromValue(Lista);
}

bool TPCASP::ElementoMaterial(const QString& Catec) {
    const TPartesCatec P(Catec);
    if (P.M == "71")
        return false;
    if (P.E == "30")
        return true;
    return P.E == "32" && AnoExercicio() >= 2020 && FEstado == "MT";
}

// ---- Revenue-code structure, masks, filters and period tests --------------------------------------

bool TPCASP::UtilizaReceitaDetalhada() {
    // Goes through UtilizaPcasp, so the first call may query ESTADOS_PCASP.
    static const QStringList Detalhadas = {"PR", "TO", "RO", "MT", "AL", "RS", "PA"};
    return UtilizaPcasp() && Detalhadas.contains(FEstado);
}

// TO takes the 2018 structure one year later, from 2019; every other state from 2018.
bool TPCASP::UtilizaEstruturaReceita2018() {
    const int Ano = AnoExercicio();
    if (Ano < 2018)
        return false;
    return !(FEstado == "TO" && Ano == 2018);
}

int TPCASP::NiveisReceita() {
    const auto Em = [this](std::initializer_list<const char*> Estados) {
        for (const char* E : Estados)
            if (FEstado == QLatin1String(E))
                return true;
        return false;
    };
    // The first test a state meets decides: BA always gets 10, and MS from 2021 gets 10 before the
    // F_UF_RECEITA test could give it 9.
    if (UtilizaEstruturaReceita2018()) {
        const int Ano = AnoExercicio();
        if (Em({"RS", "MT", "TO", "RO", "PR", "AL"}))
            return 11;
        if (FEstado == "BA" || (FEstado == "MS" && Ano >= 2021))
            return 10;
        if (Em({"AC", "CE", "PA", "RN"}))
            return 9;
        // This test goes by F_UF_RECEITA, not FEstado, so from 2019 a state that reads SP's
        // revenue tables gets 9 levels.
        if ((F_UF_RECEITA == "SP" || F_UF_RECEITA == "ES" || F_UF_RECEITA == "MA") && Ano >= 2019)
            return 9;
        return 8;
    }
    // Before the 2018 structure the count goes by FEstado alone, with 7 for any state not listed.
    if (Em({"TO", "AL"}))
        return 11;
    if (Em({"RO", "RS"}))
        return 10;
    if (FEstado == "PR")
        return 9;
    if (Em({"MT", "PA", "AC"}))
        return 8;
    return 7;
}

// Under the 2018 structure the third and fourth groups take one digit each; counts below 8 share
// the last mask. Example: 8 levels under the 2018 structure give 0000.00.0.0.00, ten digits.
QString TPCASP::MascaraReceita() {
    const bool Estrutura2018 = UtilizaEstruturaReceita2018();
    switch (NiveisReceita()) {
    case 11:
        return Estrutura2018 ? "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"
                             : "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_";
    case 10:
        return Estrutura2018 ? "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"
                             : "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_";
    case 9:
        return Estrutura2018 ? "0000\\.00\\.0\\.0\\.00\\.00;1;_" : "0000\\.00\\.00\\.00\\.00\\.00;1;_";
    case 8:
        return Estrutura2018 ? "0000\\.00\\.0\\.0\\.00;1;_" : "0000\\.00\\.00\\.00\\.00;1;_";
    default:
        return "0000\\.00\\.00\\.00;1;_";
    }
}

// From 2019 to 2021 the source mask carries an extra four-digit group.
QString TPCASP::MascaraFonte() {
    const int Ano = AnoExercicio();
    return Ano >= 2019 && Ano <= 2021 ? "9.999.9999;1;" : "9.999;1;";
}

// Reads the previous exercise's groups for event 8.13-22 under the plan's state, only accounts
// starting with 2, ordered by GRUPO so each group's rows are adjacent. The result is empty when
// Conta is absent, sits on a credit row or is the last row.
QString TPCASP::ContaCreditoGrupo(const QString& Conta) {
    const TPacoteDados Grupos =
        FDataAccess->ExecutaSQLPCASP("select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA "
                                     "LIKE '2%' AND ANO=:ANO AND UF = :UF "
                                     "ORDER BY GRUPO",
                                     {{"ANO", AnoExercicio() - 1}, {"UF", F_UF_PLANO}});
    const int N = int(Grupos.linhas.size());
    for (int I = 0; I < N; ++I) {
        if (Grupos.valor(I, "CONTA").toString() != Conta)
            continue;
        // A debit account pairs with the row after it; the last row has no pair.
        if (Grupos.valor(I, "D_C").toString() != "D" || I + 1 >= N)
            return {};
        return Grupos.valor(I + 1, "CONTA").toString();
    }
    return {};
}

// The name is upper-cased before the match; the DADOS column of the first row comes back.
QVariant TPCASP::ArquivoAuxiliar(const QString& NomeArquivo) {
    return FDataAccess
        ->ExecutaSQLPCASP("select codigo,dados from arq_aux where nomearq = :NOMEARQ",
                          {{"NOMEARQ", NomeArquivo.toUpper()}})
        .primeiro("DADOS");
}

// Throws unless the alias is blank or a plain identifier, since it is spliced into the SQL text.
// The lists are compared after a cast to integer, so '0001,0020' acts as 1 and 20 and '00,01' as 0
// and 1. Example: SP with alias 'c' gives ' ( CAST(c.FONGRUPO AS INTEGER) IN (1,4,91,94) ) '.
// States not listed get an empty string.
QString TPCASP::FiltroFonteUF(const QString& Alias) {
    static const QRegularExpression Identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    const QString Nome = Alias.trimmed();
    if (!Nome.isEmpty() && !Identificador.match(Nome).hasMatch())
        throw std::invalid_argument(
            QStringLiteral("Apelido de tabela inválido no filtro de fonte: %1").arg(Alias).toStdString());
    // A blank alias leaves the columns unqualified.
    const QString A = Nome.isEmpty() ? QString() : Nome + ".";
    const auto Em = [&](const char* Coluna, const char* Lista) {
        return " ( CAST(" + A + Coluna + " AS INTEGER) IN (" + Lista + ") ) ";
    };
    const QString& E = FEstado;
    if (E == "BA")
        return Em("FONCODIGO", "0,01");
    if (E == "CE")
        return Em("FONCODIGO", "1");
    // GO accepts five codes outright and four more only with vingrupo 024, 028 or 032, compared as
    // text.
    if (E == "GO")
        return " ((CAST(" + A + "FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(" + A +
               "FONCODIGO AS INTEGER) IN (90,91,92,93) AND " + A + "VINGRUPO IN ('024','028','032'))) ";
    if (E == "MT" || E == "MS")
        return Em("FONCODIGO", "0,1");
    if (E == "PA")
        return Em("FONGRUPO", "1,3");
    if (E == "PI" || E == "RR")
        return Em("FONGRUPO", "1,901");
    if (E == "SP")
        return Em("FONGRUPO", "1,4,91,94");
    if (E == "RS")
        return Em("FONCODIGO", "0001,0020");
    if (E == "MG")
        return Em("VINGRUPO", "000,001");
    if (E == "AM")
        return Em("FONCODIGO", "010");
    if (E == "AP" || E == "MA" || E == "RO")
        return Em("FONCODIGO", "00,01");
    if (E == "RN")
        return Em("FONCODIGO", "00,000");
    if (E == "PB")
        return Em("FONCODIGO", "00,001,111");
    if (E == "RJ")
        return Em("FONCODIGO", "0,00,11");
    if (E == "TO")
        return Em("FONCODIGO", "00");
    return {};
}

// Months outside 0-12 give false. Month 0 asks whether any company, or the one given, has its
// journal open at the start of the exercise: an end date that is null or on or after 1 January,
// and a start date that is null or on or before it.
bool TPCASP::PossuiMovimento(int Mes, const QString& Empresa) {
    if (Mes < 0 || Mes > 12)
        return false;
    const QDate Inicio(AnoExercicio(), 1, 1);
    QVariantMap Parametros{{"INICIO", Inicio}};
    // The company condition and its parameter are added only when a company is given, so no
    // statement carries an unused EMPRESA.
    const bool PorEmpresa = !Empresa.trimmed().isEmpty();
    if (PorEmpresa)
        Parametros.insert("EMPRESA", Empresa.trimmed());
    const auto FiltroEmpresa = [&](const QString& Coluna) {
        return PorEmpresa ? "and " + Coluna + "  = :EMPRESA " : QString();
    };
    const auto TemLinha = [&](const QString& SQL) {
        return !FDataAccess->ExecutaSQL(SQL, Parametros).vazio();
    };

    if (Mes == 0)
        return TemLinha(
            "select first 1 a.empresa from tabempresa a where coalesce(a.abertura_diario, 'S') = 'S'  "
            "and (cast(a.data_ext as date) >= :INICIO or a.data_ext is null) "
            "and (cast(a.data_inicio as date) <= :INICIO or a.data_inicio is null)" +
            FiltroEmpresa("a.empresa"));

    // MES is bound for all five statements below; INICIO stays only where a statement uses it.
    Parametros.insert("MES", Mes);
    // Any of the five sources with a positive value in the month is enough, and the first hit ends
    // the search; only the journal statement also requires dates after 1 January of the exercise.
    const QStringList Consultas = {
        "select first 1 a.reg from ordcai a inner join descon_detalhe b on b.conta = a.conta and b.contad = "
        "a.contad inner join descon c on c.conta = a.conta where a.dtlan > :INICIO " +
            FiltroEmpresa("c.empresa") +
            "and (cast(a.debit as numeric(14,2)) > 0  or cast(a.credi as numeric(14,2)) > 0) "
            "and extract(month from a.dtlan) = :MES",
        "select first 1 a.pkemp from despes a inner join desdis b on b.ficha = a.ficha where b.extra = 'N' "
        "and "
        "cast(a.vadem as numeric(14,2)) > 0 and extract(month from a.datae) = :MES " +
            FiltroEmpresa("b.empresa"),
        "select first 1 v.pkemp from viewliq v inner join despes a on a.pkemp = v.pkemp inner join desdis b "
        "on "
        "b.ficha = a.ficha where b.extra = 'N' and cast(v.vadem as numeric(14,2)) > 0 and extract(month from "
        "v.datae) = :MES " +
            FiltroEmpresa("b.empresa"),
        "select first 1 a.nlanc from desald a inner join desdis b on b.ficha = a.ficha where b.extra = 'N' "
        "and "
        "cast(a.valor as numeric(14,2)) > 0 and extract(month from a.dtlan) = :MES " +
            FiltroEmpresa("b.empresa"),
        "select first 1 a.nlanc from recalp a inner join recdis b on b.ficha = a.ficha where b.extra = 'N' "
        "and "
        "cast(a.valor as numeric(14,2)) > 0 and extract(month from a.dtlan) = :MES " +
            FiltroEmpresa("b.empresa"),
    };
    for (const QString& SQL : Consultas) {
        QVariantMap Proprios = Parametros;
        // Only the journal statement compares with the first day of the exercise.
        if (!SQL.contains(":INICIO"))
            Proprios.remove("INICIO");
        if (!FDataAccess->ExecutaSQL(SQL, Proprios).vazio())
            return true;
    }
    return false;
}

// Goes by F_UF_PLANO, so a state mapped to SP's plan counts as listed.
bool TPCASP::UtilizaPlanoUF2022() {
    static const QStringList Estados = {"AL", "CE", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                        "PB", "PI", "PR", "RO", "RR", "RS", "SP", "TO"};
    return AnoExercicio() >= 2022 && Estados.contains(F_UF_PLANO);
}

// ---- Current-account column sets and MSC fragments ----------------------------------------------

QVariant TPCASP::CamposContaCorrente(int Tipo, const QString& Modo) {
    // A fresh helper per call; FFiltroFonte carries the MG source expression chosen in the
    // constructor.
    return TCamposContaCorrente(F_UF_PLANO, FExercicio, FFiltroFonte).Campos(Tipo, Modo);
}

QVariant TPCASP::CamposMSC(int Tipo, const QString& Modo) {
    // The levels are passed as a callback, so NiveisReceita runs only if the helper asks for them.
    return TCamposMSC(FExercicio, FEstado, F_UF_RECEITA, [this] { return NiveisReceita(); })
        .CamposMSC(Tipo, Modo);
}

QVariant TPCASP::CamposMSCTipoEntidade(int Tipo, const QString& Modo) {
    return TCamposMSC(FExercicio, FEstado, F_UF_RECEITA, [this] { return NiveisReceita(); })
        .CamposMSCTipoEntidade(Tipo, Modo);
}

// ---- Funding-source filters and complement pick lists -------------------------------------------

QString TPCASP::FiltroFonteEmenda(const QString& Alias, int Tipo, QObject* Lista) {
    // Each call builds a new TFiltrosFonte from the exercise and state; Lista is passed through
    // unchanged as the target of the OR and fill modes.
    return TFiltrosFonte(FExercicio, FEstado).FiltroFonteEmenda(Alias, Tipo, Lista);
}

QString TPCASP::FiltroFonteSTN(const QString& Alias, int Tipo, QObject* Lista) {
    return TFiltrosFonte(FExercicio, FEstado).FiltroFonteSTN(Alias, Tipo, Lista);
}

QString TPCASP::FiltroFonteRecurso(const QString& Alias, const QString& Alias2, int Tipo, QObject* Lista) {
    return TFiltrosFonte(FExercicio, FEstado).FiltroFonteRecurso(Alias, Alias2, Tipo, Lista);
}

bool TPCASP::CarregaComplementoFonte(QObject* Controle, const QString& FonteSTN, const QString& Tipo,
                                     const QString& Funcao, const QString& Codre, int Indicador) {
    // Only the exercise reaches the complement loader; the state plays no part in it.
    return TComplementosFonte(FExercicio)
        .CarregaComplementoFonte(Controle, FonteSTN, Tipo, Funcao, Codre, Indicador);
}

bool TPCASP::CarregaComplementoFonteSTN(QObject* Controle, const QString& FonteSTN, int Indicador) {
    return TComplementosFonte(FExercicio).CarregaComplementoFonteSTN(Controle, FonteSTN, Indicador);
}
