/*
 * Builds SQL fragments for the MSC accounts of types 0 to 9: the select list (mode "S"), the
 * grouping list ("G") and the joins ("L"). CamposMSC picks a period from the fiscal year, chooses
 * the items and joins for the type, and adds a revenue join from JuncaoReceita for type 6.
 * CamposMSCTipoEntidade serves years from 2022 and also gives each type's key columns in mode "A".
 * Both builders pass their items to Monta, which formats them for the mode.
 */
#include "rules/TCamposMSC.h"
#include "core/Funcoes.h"
#include <QStringList>
#include <vector>

namespace {

// An item's select form and grouping form; a constant has no grouping form.
struct TItem {
    // The expression followed by its alias.
    QString selecao;
    // The bare expressions to group by; FS in the entity builder has two.
    QStringList grupo;
};

// Every fragment from both builders carries this join; C supplies CONTA_MATRIZ and TIPO.
const QString JuncaoEntidade = QStringLiteral(" LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ");
const QString JuncaoFuncao = QStringLiteral(
    " LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO ");
const QString JuncaoCatec = QStringLiteral(" LEFT JOIN TABCATEC D ON D.CATEC = A.CDCATEC ");

// For BALCO starting with 1 or 2: '1' when ISF, or X's identifier if ISF is null, is 'F',
// otherwise '2'; other accounts get null. None of the joins built here adds alias X.
const QString Atributo = QStringLiteral("case when (a.balco like '1%' or a.balco like '2%') then (case "
                                        "coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) "
                                        "when 'F' then '1' else '2' end) else null end");

// Com("A.ANO_DOC", "AS AI") gives the select form "A.ANO_DOC AS AI" and the grouping form
// {"A.ANO_DOC"}.
TItem Com(const QString& Expressao, const QString& Apelido) {
    return {Expressao + " " + Apelido, {Expressao}};
}
TItem Constante(const QString& Selecao) {
    return {Selecao, {}};
}

// With no items, modes S, L and G give an empty string, so type 0 returns no joins even in mode L.
// Items {PO} in mode S give " C.CONTA_MATRIZ AS PO, " and in mode G give " , C.CONTA_MATRIZ". Any
// other mode is unassigned.
QVariant Monta(const std::vector<TItem>& Itens, const QString& Juncoes, const QString& Modo) {
    if (Itens.empty())
        return Modo == "S" || Modo == "L" || Modo == "G" ? QVariant(QString()) : QVariant();
    if (Modo == "L")
        return Juncoes;
    QStringList Partes;
    for (const TItem& I : Itens)
        if (Modo == "S")
            Partes << I.selecao;
        else
            Partes << I.grupo;
    if (Modo == "S")
        return " " + Partes.join(", ") + ", ";
    if (Modo == "G")
        return " , " + Partes.join(", ");
    return {};
}

} // namespace

TCamposMSC::TCamposMSC(const QString& Exercicio, const QString& Estado, const QString& UfReceita,
                       std::function<int()> NiveisReceita)
    : FExercicio(Exercicio), FEstado(Estado), FUfReceita(UfReceita),
      FNiveisReceita(std::move(NiveisReceita)) {}

QString TCamposMSC::JuncaoReceita(TTabela Tabela, int Niveis) const {
    // Only 8 to 11 levels have a join; any other count returns empty and type 6 then yields
    // nothing.
    if (Niveis < 8 || Niveis > 11)
        return {};
    if (Tabela == TTabela::De2018) {
        // Prefix lengths for 2018: levels 8, 9, 10 and 11 take 8, 10, 12 and 14 characters.
        const QString N = QString::number(Niveis == 8 ? 8 : Niveis == 9 ? 10 : Niveis == 10 ? 12 : 14);
        if (Niveis == 8)
            return " LEFT JOIN RECTAB D ON D.CODRENUMERO = substring(A.CODRE FROM 1 FOR " + N + ")||'00' ";
        return " LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR " + N + ")||'00' " +
               " LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM ";
    }

    // Levels 8, 9, 10 and 11 give M 8, 8, 12 and 14; only level 9 pads with '0000'.
    const int M = Niveis == 10 ? 12 : Niveis == 11 ? 14 : 8;
    const QString S = Niveis == 9 ? "'0000'" : "'00'";
    // Starts at the second character, dropping the leading 9.
    const QString Meio = "substring(A.CODRE FROM 2 FOR " + QString::number(M) + ")";
    const bool Outros = Tabela == TTabela::Outros;
    const bool Desde2020 = Tabela == TTabela::De2020 || Outros;

    QStringList Casos;
    // For PB at 8 levels, a deduction code takes the first code that RECORC_DEDUCOES maps to it.
    if (FUfReceita == "PB" && Niveis == 8) {
        Casos << "WHEN A.CODRE LIKE '9%' AND A.CODRE NOT LIKE '999%' THEN (SELECT FIRST 1 "
                 "SUBSTRING(REPLACE(Z.CODRE, '.', '') FROM 1 FOR 8)||'00' FROM RECORC_DEDUCOES Z WHERE "
                 "Z.COD_TCE = "
                 "A.CODRE )";
    } else {
        // replace swaps every '9' in the code, not only the first one.
        Casos << "WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9', '1')||" + S;
        // MS at 10 levels: a blank tenth character pads with six zeros, otherwise with '00', or
        // '0000' after 2021.
        if (Desde2020 && FEstado == "MS" && Niveis == 10)
            Casos << "WHEN A.CODRE LIKE '9%' AND A.CODRE NOT LIKE '999%' THEN CASE WHEN "
                     "TRIM(substring(a.codre from 10 for 1)) <> '' THEN " +
                         Meio + "||" + (Outros ? "'0000'" : "'00'") + " ELSE " + Meio + "||'000000' END";
        else
            Casos << "WHEN A.CODRE LIKE '9%' AND A.CODRE NOT LIKE '999%' THEN " + Meio + "||" + S;
    }
    // Outside PB at 8 levels in years after 2021, a 999 code takes the number of its origin row
    // through PEGA_NUMERO.
    if (Outros && FUfReceita != "PB" && Niveis == 8)
        Casos << "WHEN A.CODRE LIKE '999%' THEN (SELECT (SELECT H.NUMERO FROM PEGA_NUMERO(Y.CODRE_ORIGEM) H) "
                 "FROM RECTAB Y WHERE Y.CODRENUMERO = A.CODRE)";
    else
        Casos << "WHEN A.CODRE LIKE '999%' THEN A.CODRE ||'0'";
    if (Desde2020 && FEstado == "PA" && Niveis == 9)
        Casos << "ELSE substring(A.CODRE FROM 1 FOR 10)||'00'";
    else
        Casos << "ELSE substring(A.CODRE FROM 1 FOR " + QString::number(M) + ")||" + S;
    // CASE takes the first match, so '97%' must stay ahead of the general '9%' branch.
    const QString Codigo = "(CASE " + Casos.join(' ') + " END)";

    // At 8 levels the code joins D directly; otherwise it joins F, and D is reached through F's
    // origin.
    const QString Alvo = Niveis == 8 ? "D" : "F";
    QString Juncao = " LEFT JOIN RECTAB " + Alvo + " ON " + Alvo + ".CODRENUMERO = " + Codigo + " AND " +
                     Alvo + ".VALIDO = 'S' ";
    // From 2020 on, revenue rows without CONTA_MATRIZ are not joined.
    if (Desde2020)
        Juncao += "AND " + Alvo + ".CONTA_MATRIZ IS NOT NULL ";
    if (Niveis != 8)
        Juncao += " LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM ";
    // RE exists only here, which is why NR reads RE only for years after 2021.
    if (Outros)
        Juncao += " LEFT JOIN RECTAB RE ON RE.CODRE = D.CODRE_ORIGEM ";
    return Juncao;
}

QVariant TCamposMSC::CamposMSC(int Tipo, const QString& Modo) const {
    // Any year other than 2018 to 2021, a text that is no number included, counts as Outros.
    const TTabela Tabela = FExercicio == "2018"                           ? TTabela::De2018
                           : FExercicio == "2019"                         ? TTabela::De2019
                           : FExercicio == "2020" || FExercicio == "2021" ? TTabela::De2020
                                                                          : TTabela::Outros;
    // Type 9 has no 2018 form. Mode "A" is not served here and comes back unassigned.
    if (Tipo < 0 || Tipo > 9 || (Tipo == 9 && Tabela == TTabela::De2018))
        return {};
    if (Modo != "S" && Modo != "L" && Modo != "G")
        return {};

    const bool Ate2018 = Tabela == TTabela::De2018;
    const bool Outros = Tabela == TTabela::Outros;
    // CF from 2020 on; types 4 and 5 add it only after 2021.
    const bool ComCF = Tabela == TTabela::De2020 || Outros;
    const TItem PO = Com("C.CONTA_MATRIZ", "AS PO");
    const TItem FP = Com(Atributo, "FP");
    const TItem FR1 = Com("A.FONTE_STN", "FR");
    const TItem FR2 = Com("A.FONTE_STN", "AS FR");
    const TItem CF = Com(
        "CASE WHEN CAST(COALESCE(A.COMPFR_STN, '0') AS INTEGER) = 0 THEN NULL ELSE A.COMPFR_STN END", "CF");
    const TItem NR =
        Outros ? Com("COALESCE(D.CONTA_MATRIZ, RE.CONTA_MATRIZ)", "AS NR") : Com("D.CONTA_MATRIZ", "AS NR");
    const TItem FS = Com("E.CONTA_MATRIZ", "AS FS");
    // For 2018, ND reads D, which JuncaoCatec adds for type 7.
    const TItem ND =
        Ate2018 ? Com("SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8)", "AS ND") : Com("A.CDCATEC_STN", "AS ND");
    const TItem ES = Com("CASE WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END", "AS ES");
    const TItem AI = Com("A.ANO_DOC", "AS AI");
    // For 2018, DC is a constant and so adds nothing to the grouping.
    const TItem DC8 =
        Ate2018 ? Constante("'0' AS DC")
                : Com("case when B.CONTA_MATRIZ like '21%' THEN '1' when B.CONTA_MATRIZ like '22%' AND "
                      "coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end",
                      "DC");

    std::vector<TItem> Itens;
    QString Juncoes = JuncaoEntidade;
    switch (Tipo) {
    case 0:
        break;
    case 1:
        Itens = {PO};
        break;
    case 2:
        Itens = {PO, FP};
        break;
    case 3:
        Itens = {PO, FP, Constante("'0' DC")};
        break;
    case 4:
        Itens = Outros ? std::vector<TItem>{PO, FP, FR1, CF} : std::vector<TItem>{PO, FP, FR1};
        break;
    case 5:
        Itens = Outros ? std::vector<TItem>{PO, FR1, CF} : std::vector<TItem>{PO, FR1};
        break;
    case 6: {
        // Without a revenue join for the number of levels, NR has no row to read: nothing is assigned.
        const QString Receita = JuncaoReceita(Tabela, FNiveisReceita());
        // FNiveisReceita is called only for this type, once per call.
        if (Receita.isEmpty())
            return {};
        Itens = ComCF ? std::vector<TItem>{PO, FR1, CF, NR} : std::vector<TItem>{PO, FR1, NR};
        Juncoes += Receita;
        break;
    }
    case 7:
        // ES appears only for 2019 to 2021, and only 2018 needs the CATEC join.
        if (Ate2018) {
            Itens = {PO, FS, FR2, ND};
            Juncoes += JuncaoCatec;
        } else if (Tabela == TTabela::De2019) {
            Itens = {PO, FS, FR2, ND, ES};
        } else if (Tabela == TTabela::De2020) {
            Itens = {PO, FS, FR2, CF, ND, ES};
        } else {
            Itens = {PO, FS, FR2, CF, ND};
        }
        Juncoes += JuncaoFuncao;
        break;
    case 8:
        // The column order differs: DC comes before FR in 2018 and after it later.
        Itens = Ate2018 ? std::vector<TItem>{PO, FP, DC8, FR2} : std::vector<TItem>{PO, FP, FR2, DC8};
        break;
    case 9:
        // Type 9 adds the document year to the type 7 columns of the same period.
        if (Tabela == TTabela::De2019)
            Itens = {PO, FS, FR2, ND, ES, AI};
        else if (Tabela == TTabela::De2020)
            Itens = {PO, FS, FR2, CF, ND, ES, AI};
        else
            Itens = {PO, FS, FR2, CF, ND, AI};
        Juncoes += JuncaoFuncao;
        break;
    }
    return Monta(Itens, Juncoes, Modo);
}

QVariant TCamposMSC::CamposMSCTipoEntidade(int Tipo, const QString& Modo) const {
    // Years that TextoParaInteiro reads below 2022 get nothing, the key columns of mode "A"
    // included.
    if (TextoParaInteiro(FExercicio) < 2022)
        return {};
    if (Tipo < 0 || Tipo > 9)
        return {};

    // Indexed by type; mode "A" returns the list itself, and type 0 still has keys even though it
    // has no select items.
    static const QStringList Chaves[] = {
        {"UG", "BALCO"},
        {"UG", "BALCO"},
        {"UG", "BALCO", "ISF"},
        {"UG", "BALCO", "ISF"},
        {"UG", "BALCO", "ISF", "FONRO"},
        {"UG", "BALCO", "FONRO"},
        {"UG", "BALCO", "CODRE", "FONRO"},
        {"UG", "BALCO", "CDCATEC", "CDFUNCAO", "CDSUBFUNCAO", "FONRO"},
        {"UG", "BALCO", "ISF", "FONRO"},
        {"UG", "BALCO", "CDCATEC", "CDFUNCAO", "CDSUBFUNCAO", "FONRO", "ANO_DOC", "NDOC"},
    };
    if (Modo == "A")
        return Chaves[Tipo];
    if (Modo != "S" && Modo != "L" && Modo != "G")
        return {};

    // C.TIPO picks the code; any other TIPO, null included, falls to the first one.
    const TItem PO =
        Com("CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN "
            "'10132' ELSE '10131' END",
            "AS PO");
    // The same attribute, but reading B's identifier in place of X's.
    const TItem FP =
        Com(QString(Atributo).replace("X.IDENTIFICADOR_SUP_FINAN", "B.IDENTIFICADOR_SUP_FINAN"), "FP");
    const TItem FR = Com("SUBSTRING(A.FONRO FROM 1 FOR 4)", "FR");
    // Characters 5 to 8 of FONRO: '15001001' gives '1001', while '15000000' gives null because
    // '0000' is zero.
    const TItem CO =
        Com("CASE   WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS varchar(4)) = '' "
            "THEN NULL   WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS INTEGER) = 0 "
            "THEN NULL   ELSE SUBSTRING(A.FONRO FROM 5 FOR 4) END",
            "CO");
    const TItem NR = Com("SUBSTRING(A.CODRE FROM 1 FOR 8)", "AS NR");
    // Selected as one concatenated value but grouped by both columns.
    const TItem FS{"A.CDFUNCAO||A.CDSUBFUNCAO AS FS", {"A.CDFUNCAO", "A.CDSUBFUNCAO"}};
    const TItem ND = Com("A.CDCATEC", "AS ND");
    const TItem AI = Com("A.ANO_DOC", "AS AI");
    const TItem DC8 = Com("case when A.BALCO like '21%' THEN '1' when A.BALCO like '22%' AND coalesce(a.isf, "
                          "B.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end",
                          "DC");

    std::vector<TItem> Itens;
    // Type 0 falls to the default with no items, so S, L and G return empty strings.
    switch (Tipo) {
    case 1:
        Itens = {PO};
        break;
    case 2:
        Itens = {PO, FP};
        break;
    case 3:
        Itens = {PO, FP, Constante("'0' DC")};
        break;
    case 4:
        Itens = {PO, FP, FR, CO};
        break;
    case 5:
        Itens = {PO, FR, CO};
        break;
    case 6:
        Itens = {PO, FR, CO, NR};
        break;
    case 7:
        Itens = {PO, FS, FR, CO, ND};
        break;
    case 8:
        Itens = {PO, FP, FR, DC8};
        break;
    case 9:
        Itens = {PO, FS, FR, CO, ND, AI};
        break;
    default:
        break;
    }
    // Only the entity join is used; no type gets a revenue, function or CATEC join here.
    return Monta(Itens, JuncaoEntidade, Modo);
}
