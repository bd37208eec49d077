/*
 * Runs registration checks for one client, whose exercise year (MEXER), state, tax number and
 * flags the constructor reads from cadcli. VERIFICA_GRUPO_VINCULO tells whether an application
 * group is in the state's accepted list for the year. The revenue-to-source functions query
 * TABRECEITA_FONTE on the chart-of-accounts connection by revenue-code prefix, then either build
 * an SQL filter or test one source. The SICOM-MG functions map a group number to its source group.
 * Every check depends on the state and year loaded at construction.
 */
#include "rules/TVerificacoesCadastro.h"
#include "core/Funcoes.h"
#include "core/TErroBanco.h"
#include "rules/TPCASP.h"
#include <QLocale>

// Reads a list such as "0-3,12,42-58", where each comma part is one number or an inclusive range;
// for example, 45 lies in "42-58". Empty parts are skipped, and a part that is not a number reads
// as 0 through toInt.
bool NaListaDeGrupos(const char* lista, int n) {
    for (const QString& parte : QString::fromLatin1(lista).split(',', Qt::SkipEmptyParts)) {
        const int hifen = parte.indexOf('-');
        const int de = parte.left(hifen < 0 ? parte.size() : hifen).trimmed().toInt();
        const int ate = hifen < 0 ? de : parte.mid(hifen + 1).trimmed().toInt();
        if (n >= de && n <= ate)
            return true;
    }
    return false;
}

TVerificacoesCadastro::TVerificacoesCadastro(const QString& codEmpresa, const TParametrosConexao& conexao,
                                             const TParametrosConexao& conexaoPCASP, bool utilizaPlanoPadrao,
                                             int db, const QString& cnpjEntidadeFixa)
    : Empresa(codEmpresa), FDB(db), VUtilizaPlanoPadrao(utilizaPlanoPadrao),
      cnpjEntidadeFixa_(cnpjEntidadeFixa) {
    Conexao.setParametros(conexao);
    Conexao.conectar();
    // Right after connecting, the session's _DB context is set to the entity number, including a
    // negative one.
    Conexao.executa("EXECUTE PROCEDURE SET_CONTEXTO('_DB', '" + QString::number(FDB) + "');");
    ConexaoPCASP.setParametros(conexaoPCASP);
    // The third connection copies the main parameters with the database name cleared.
    TParametrosConexao ant = conexao;
    ant.banco.clear();
    ConexaoAnt.setParametros(ant);
    Qrx = std::make_unique<TConsulta>(Conexao);
    // Without an entity number, cadcli may hold at most one client, because the read below takes
    // its first row. With more than one client the constructor throws.
    if (FDB < 0) {
        Qrx->setSql("select count(CGC) from cadcli ");
        Qrx->abre();
        const int clientes = Qrx->valor(0).toInt();
        Qrx->fecha();
        if (clientes > 1)
            throw TErroBanco(QStringLiteral(
                "Necessário informar o DB no construtor da classe “TVerificacoesCadastro” do Projeto!"));
    }
    // With no alias this appends " WHERE DB = n ", or nothing when FDB is negative.
    Qrx->setSql("select mexer, est, CGC, PCASP, CORR_EXTRA from cadcli " + FiltraDB({}, "WHERE"));
    Qrx->abre();
    // When no row matches, none of these fields is assigned.
    if (!Qrx->eof()) {
        Mexer = Qrx->texto("MEXER");
        // The state is uppercased so the later comparisons with "MG", "SP" and the rest match.
        UF = QLocale().toUpper(Qrx->texto("EST"));
        CGC = Qrx->texto("CGC");
        CORR_EXTRA = Qrx->texto("CORR_EXTRA");
        PCASP = Qrx->texto("PCASP");
    }
    Qrx->fecha();
}

// Example: alias "C" and filter word "AND" with FDB 3 give "  AND C.DB = 3 ". A negative FDB gives
// an empty text whatever the arguments.
QString TVerificacoesCadastro::FiltraDB(const QString& ALIAS, const QString& TPFILTRO) const {
    if (FDB < 0)
        return {};
    QString prefixo;
    if (!TPFILTRO.trimmed().isEmpty())
        prefixo = " " + TPFILTRO.trimmed() + " ";
    if (!ALIAS.trimmed().isEmpty())
        prefixo += ALIAS.trimmed() + ".";
    return " " + prefixo + "DB = " + QString::number(FDB) + " ";
}

int TVerificacoesCadastro::ano() const {
    // The exercise year is the MEXER text of cadcli converted by TextoParaInteiro.
    return TextoParaInteiro(Mexer);
}

namespace {
int grupo(const QString& X) {
    bool ok = false;
    // Only an exact integer text is accepted. Surrounding blanks or an empty text make the
    // conversion fail, and a failure throws ErroConversao rather than giving 0.
    const int n = X.trimmed() == X ? X.toInt(&ok) : 0;
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(X));
    return n;
}

// These are the accepted group lists per state and year, in the notation NaListaDeGrupos reads.
const char* const kES =
    "1,90,111-125,130,140,150-152,190,211-215,220,230,240,250,290,311,312,390,410,420,430,460,"
    "510,520,530,540,550,560,610,620,630,708,709,711,761,910,920,930,940,950,961,962,971,972,"
    "979,990";
// kGOBase ends with a comma so the year's tail ranges can be appended to it.
const char* const kGOBase = "0,2-17,19-21,23-25,27-29,31,32,36,37,49-53,56-65,";
const char* const kMG2019 = "0-3,12,13,16-19,22-24,29,42-58,60,88-93";
const char* const kMG2020 = "0-3,5-8,12,13,16-19,22-24,29,42-47,53-62,88-93";
const char* const kMG2021 = "0-3,5-8,12,13,16-19,22-24,29,30,42-47,53-68,88-93";
const char* const kMG2022 = "0-8,12,13,16-24,29-36,42-47,53-93";
const char* const kMS2018 = "0,2-17,19-21,23-25,27-29,31,32,36,37,49-53,56,57,61,71-74,501-505,515";
const char* const kMS2019 = "0,2-17,19-21,23-25,27-29,31,32,36-38,49-53,56,57,71,72,74-76,501-505,515";
const char* const kMS2020 =
    "0,2-17,19-21,23-25,27-29,31,32,36-38,49-53,56,57,71,72,74-76,83-87,111,121,211,212,"
    "310-312,331-339,501,502,515";
const char* const kMS2021 =
    "0,2-7,18,19,21,23-25,27-29,31,32,36-53,56,71,72,74-76,83-87,111,121,211,212,310-312,"
    "334-341,501,502,515";
const char* const kRN2019 =
    "1,90,111-117,120-125,130,140,150-152,190,211-215,220,230,240,250,290,311,312,390,410,"
    "420,430,510,520,530,540,610,620,630,910,920,930,940,950,971,972,979,980,990";
// kA serves RR up to 2021 and PI in 2014, 2015 and 2017.
const char* const kA =
    "0,100,110,120,130,131,200,210,220,230,240,250,260,270,280,300,310,320,330,340,400,410,420,"
    "500,510,520,530";
const char* const kRR2022 =
    "100,110,115-120,130,131,135,140,150,160,170,200,210,215,220,230,240,250,260,270,280,300,"
    "310,315,320,330,340,345,400,410,420,500,510,520,530,540,550,560";
const char* const kPI2016 =
    "0,100,110,120,130,131,200,210,220,230,240,260,270,280,300,310,320,330,340,400,410,420,"
    "500,510,520,530";
const char* const kPI2018 =
    "0,100,110,115,120,130,135,140,150,160,170,200,210,215,220,230,240,270,280,300,310,315,"
    "340,345,400,410,540,550,560";
const char* const kPI2021 =
    "0,100,110,115,116,118-120,129,130,135,140,150,160,170,200,210,215,220,230,240,270,280,"
    "300,310,315,340,345,400,540,550,560";
const char* const kPI2022 = "0,120,150,200,215,220,230,300,315,999";
const char* const kSP2014 =
    "0,100,110,111,120,121,130,131,200,210,211,220,221,230,231,240,241,250-253,260-265,300,"
    "310,311,320,330,340,400,410,411,420,430,440,450,460,470,500,510,511,600,610-612,620";
const char* const kSP2017 =
    "0,100,110,111,120,121,130,131,140,141,200,210-213,220,221,230,231,240,241,250-253,"
    "260-269,271-274,300,310,311,320,330,340,400,410,411,420,430,440,450,460,470,500,510,511,"
    "600-602,610-618,620-622";
const char* const kSP2018 =
    "100,110,111,120,121,130,131,140,141,200,210-213,220,221,230,231,240,241,250-253,"
    "260-269,271-274,300-311,320,330,340,350,351,360,361,400,410,411,420,430,440,450,460,470,"
    "500,510,511,600-602,610-618,620-622";
const char* const kSP2019 =
    "100,110,111,120,121,130,131,140,141,200-207,210-213,220,221,230-233,240-243,250-253,"
    "260-269,271-277,280-288,291-305,307-311,320,330,340,350,351,360,361,400,410,411,420,430,"
    "440,450,460,470,500,510,511,600-602,610-618,620-622,700";
const char* const kSP2020 =
    "100,110,111,120,121,130,131,140,141,200-207,210-213,220,221,230-233,240-243,250-253,"
    "260-269,271-277,280-288,291-305,307-312,320,330,340,350,351,360,361,400,410,411,420,430,"
    "440,450,460,470,500,510,511,600-606,610-618,620-622,700,800,900";
const char* const kSP2022 =
    "100,110-112,120,121,130,131,140,141,190,200-207,210-213,220,221,230-233,240-243,250-253,"
    "260-269,271-274,280-288,291-305,307-313,320,330,340,350,351,360,361,400,410,411,420,430,"
    "440,450,460,470,500,510,511,600-606,610-618,620-622,700,800,900";
const char* const kSP2023 =
    "100,110-112,120,121,130,131,140,141,190,200-207,210-213,220,221,230-233,240-243,250-253,"
    "260-269,271-274,280-288,291-305,307-313,320,330,340,350,351,360,361,400,410,411,420,430,"
    "440,450,460,470,500,510,511,600-606,690,700,800,801,900,901";
} // namespace

bool TVerificacoesCadastro::VERIFICA_GRUPO_VINCULO(const QString& X) const {
    const int a = ano();
    const bool vazio = X.trimmed().isEmpty();
    // The group is converted only when a list is consulted, so a non-numeric group throws there. A
    // state that returns earlier never converts it.
    auto lista = [&X](const char* l) { return NaListaDeGrupos(l, grupo(X)); };
    // ES, RS, GO, MS and SP reject an empty group before converting it. In RN, RR without the
    // standard chart, and PI, an empty group that reaches a list throws.
    if (UF == QLatin1String("ES"))
        return !vazio && lista(kES);
    if (UF == QLatin1String("RS")) {
        if (vazio)
            return false;
        const int n = grupo(X);
        // RS accepts only groups 0 to 9.
        return n >= 0 && n <= 9;
    }
    if (UF == QLatin1String("GO")) {
        if (vazio)
            return false;
        const int n = grupo(X);
        // GO accepts every group from 500 up. Below that it uses the base list plus a tail that
        // widens by year; for example, 2021 adds 71-84.
        if (n >= 500)
            return true;
        const QString fim = a <= 2019 ? "71-80" : a == 2020 ? "71-81" : a == 2021 ? "71-84" : "71-89,91-95";
        return NaListaDeGrupos((QString::fromLatin1(kGOBase) + fim).toLatin1().constData(), n);
    }
    if (UF == QLatin1String("MG")) {
        // From 2023 every MG group passes, an empty one included. The fixed MG client also passes
        // everything while its own check holds, which is only up to 2017.
        if (a >= 2023)
            return true;
        if (a <= 2019 && Verifica_CamaraPocosMG())
            return true;
        if (vazio)
            return false;
        return lista(a <= 2019 ? kMG2019 : a == 2020 ? kMG2020 : a == 2021 ? kMG2021 : kMG2022);
    }
    if (UF == QLatin1String("MS")) {
        if (vazio)
            return false;
        return lista(a <= 2018 ? kMS2018 : a == 2019 ? kMS2019 : a == 2020 ? kMS2020 : kMS2021);
    }
    if (UF == QLatin1String("RN")) {
        // RN checks groups only in 2019 and 2020, and 2020 adds 961 and 962 to the 2019 list.
        // Every other year passes.
        if (a == 2019)
            return lista(kRN2019);
        if (a == 2020)
            return lista(kRN2019) || grupo(X) == 961 || grupo(X) == 962;
        return true;
    }
    if (UF == QLatin1String("RR")) {
        // RR accepts everything up to 2013. With the standard chart it accepts any non-empty text
        // without converting it.
        if (a <= 2013)
            return true;
        if (VUtilizaPlanoPadrao)
            return !X.isEmpty();
        return lista(a <= 2021 ? kA : kRR2022);
    }
    if (UF == QLatin1String("PI")) {
        if (a <= 2013)
            return true;
        // PI uses the shared list in 2014, 2015 and 2017, and the 2021 list for 2019 to 2021.
        if (a == 2014 || a == 2015 || a == 2017)
            return lista(kA);
        return lista(a == 2016 ? kPI2016 : a == 2018 ? kPI2018 : a <= 2021 ? kPI2021 : kPI2022);
    }
    if (UF == QLatin1String("SP")) {
        // SP tests emptiness without trimming, so a blank group goes on to grupo and throws.
        if (X.isEmpty())
            return false;
        const int n = grupo(X);
        if (a <= 2016) {
            if (NaListaDeGrupos(kSP2014, n))
                return true;
            // Up to 2016 the 2014 list is extended: 140 and 141 are added from 2015, and 212 and
            // 213 in 2016.
            return (a >= 2015 && (n == 140 || n == 141)) || (a == 2016 && (n == 212 || n == 213));
        }
        if (a == 2017)
            return NaListaDeGrupos(kSP2017, n);
        if (a == 2018)
            return NaListaDeGrupos(kSP2018, n);
        if (a == 2019)
            return NaListaDeGrupos(kSP2019, n);
        // 2020 and 2021 share one list, with 190 added in 2021. Any year after 2022 uses the 2023
        // list.
        if (a <= 2021)
            return NaListaDeGrupos(kSP2020, n) || (a == 2021 && n == 190);
        return NaListaDeGrupos(a == 2022 ? kSP2022 : kSP2023, n);
    }
    // A state without a rule accepts any group.
    return true;
}

bool TVerificacoesCadastro::Verifica_CamaraPocosMG() const {
    // The fixed MG client counts as such only up to the 2017 exercise.
    return EntidadeFixaMG(CGC, cnpjEntidadeFixa_) && ano() <= 2017;
}

bool TVerificacoesCadastro::UtilizaVinculoReceitaFonte() const {
    // GO always links revenue to a funding source. MG does so before 2023, except for the fixed
    // client.
    if (UF == QLatin1String("GO"))
        return true;
    return UF == QLatin1String("MG") && !Verifica_CamaraPocosMG() && ano() < 2023;
}

QString TVerificacoesCadastro::RetornaFiltroVincReceita(const QString& Codre, const QString& CampoSQL,
                                                        const QString& CampoFonteRetorno,
                                                        const QStringList* Filtros) {
    QString resultado;
    const QString digitos = SomenteNumeros(Codre);
    // Codes starting with 9, but not 999, take a longer prefix: 10 digits instead of 8 in MG, and
    // 8 instead of 7 in GO.
    const bool nove = digitos.startsWith('9') && !digitos.startsWith(QLatin1String("999"));
    QString prefixo, extras;
    // The FRG and FRC filters that carry a value, bound in the order given.
    QList<QPair<QString, QString>> filtros;
    if (Filtros)
        for (const QString& linha : *Filtros) {
            // Each filter line reads NAME=VALUE. A line without "=", or with a blank value, is
            // dropped, and only the names FRG and FRC are kept.
            const int igual = linha.indexOf('=');
            const QString nome = igual < 0 ? linha : linha.left(igual);
            const QString valor = igual < 0 ? QString() : linha.mid(igual + 1);
            if (!valor.trimmed().isEmpty() && (nome == QLatin1String("FRG") || nome == QLatin1String("FRC")))
                filtros.append({nome, valor});
        }
    // Only MG (other than the fixed client) and GO get a prefix. Any other state gets an empty
    // text without running a query.
    if (UF == QLatin1String("MG") && !Verifica_CamaraPocosMG()) {
        prefixo = digitos.left(nove ? 10 : 8);
    } else if (UF == QLatin1String("GO")) {
        prefixo = digitos.left(nove ? 8 : 7);
        for (const auto& [nome, valor] : filtros)
            extras += " AND (" + nome + " LIKE :F" + QString::number(extras.count(" AND (")) + ") ";
    }
    if (prefixo.trimmed().isEmpty())
        return resultado;
    // A connection failure here throws before the guard exists, so nothing is left to close.
    ConexaoPCASP.conectar();
    // Closed on every way out, so the next use connects again; the plain way out reports its own failure.
    struct Desconecta {
        TConexao& c;
        ~Desconecta() {
            if (!c.conectado())
                return;
            try {
                c.desconectar();
            } catch (...) {
            }
        }
    } desconecta{ConexaoPCASP};
    {
        // Values are bound; the column names come from the callers' fixed texts.
        TConsulta q(ConexaoPCASP, "select distinct " + CampoSQL + " " + "from TABRECEITA_FONTE " +
                                      "where (replace (codre, '.', '') like :PREFIXO) " +
                                      "  and exercicio = :ANO" + "  and uf = :UF " +
                                      "  and fonte_origem <> 'S' " + extras +
                                      "order by exercicio, uf, codre, frg, frc, vingrupo ");
        // The prefix is compared to the code with its dots removed, so prefix 11125001 matches
        // 1.1.1.2.50.0.1.
        q.setParam("PREFIXO", prefixo + "%");
        // The exercise text read from cadcli is bound as the year.
        q.setParam("ANO", Mexer);
        q.setParam("UF", UF);
        if (UF == QLatin1String("GO")) {
            int pos = 0;
            for (const auto& [nome, valor] : filtros)
                q.setParam("F" + QString::number(pos++), valor + "%");
        }
        // A separator follows every value but the last row's, so a blank last row leaves one behind.
        for (q.abre(); !q.eof();) {
            const QString v = q.texto(CampoFonteRetorno);
            // The cursor advances before the value is tested, so eof tells whether this was the
            // last row.
            q.proximo();
            if (v.trimmed().isEmpty())
                continue;
            resultado += v;
            if (!q.eof())
                resultado += ", ";
        }
    }
    // The plain way out disconnects here so that a failure propagates; the guard then finds the
    // connection closed and does nothing.
    ConexaoPCASP.desconectar();
    return resultado;
}

QString TVerificacoesCadastro::MontaFiltroVinculoReceitaFonte(const QString& CampoSQL, const QString& Codre,
                                                              const QString& CampoFonteRetorno,
                                                              const QStringList* Filtros) {
    // In GO, a VINGRUPO return field gives no filter at all.
    if (UF == QLatin1String("GO") && CampoFonteRetorno.trimmed().toUpper() == QLatin1String("VINGRUPO"))
        return {};
    if (CampoSQL.trimmed().isEmpty() || Codre.trimmed().isEmpty() || CampoFonteRetorno.trimmed().isEmpty())
        return {};
    // The return field is passed both as the selected column and as the column read back.
    const QString lista = RetornaFiltroVincReceita(Codre, CampoFonteRetorno, CampoFonteRetorno, Filtros);
    if (lista.trimmed().isEmpty())
        return {};
    QString r;
    // Each listed source becomes a LIKE on its digits, all joined by OR in one AND group. For
    // example, "100, 102" gives " AND ((F LIKE '100%') OR (F LIKE '102%')) ".
    for (const QString& peca : lista.split(',')) {
        const QString d = SomenteNumeros(peca.trimmed());
        if (d.isEmpty())
            continue;
        r += r.isEmpty() ? " AND (" : " OR ";
        r += "(" + CampoSQL + " LIKE '" + d + "%')";
    }
    if (!r.trimmed().isEmpty())
        r += ") ";
    return r;
}

bool TVerificacoesCadastro::ValidaVinculoReceitaFonte(const QString& Codre, const QString& Fonte,
                                                      const QString& CampoFonteRetorno,
                                                      const QStringList* Filtros) {
    // Every case that yields no list counts as valid: GO with VINGRUPO, any blank argument, and an
    // empty query result.
    if (UF == QLatin1String("GO") && CampoFonteRetorno.trimmed().toUpper() == QLatin1String("VINGRUPO"))
        return true;
    if (Codre.trimmed().isEmpty() || Fonte.trimmed().isEmpty() || CampoFonteRetorno.trimmed().isEmpty())
        return true;
    const QString lista = RetornaFiltroVincReceita(Codre, CampoFonteRetorno, CampoFonteRetorno, Filtros);
    if (lista.trimmed().isEmpty())
        return true;
    const QString fonte = Fonte.trimmed();
    for (const QString& peca : lista.split(',')) {
        // A piece without digits (the blank after a trailing separator) names no source.
        const QString d = SomenteNumeros(peca.trimmed());
        // The source is compared as given, not reduced to digits. It matches when it starts with a
        // listed source's digits, so "1001" matches "100".
        if (!d.isEmpty() && fonte.startsWith(d))
            return true;
    }
    return false;
}

namespace {
// Application groups of SICOM-MG up to 2022 and the source group each maps to; the use identifier is
// the group's first digit. A number up to 93 found in no row maps to "40".
struct TGrupoSICOMMG {
    const char* grupos;
    const char* fonte;
};
// Rows are tried in order, and the first whose list contains the group wins. The last row maps its
// groups to an empty source.
const TGrupoSICOMMG kGruposSICOMMG[] = {
    {"0,70", "00"},
    {"1", "20"},
    {"2", "10"},
    {"6", "23"},
    {"7,13,20,74,75,89", "25"},
    {"12,79,80,88", "14"},
    {"18,19,66,67", "21"},
    {"21,32,48-54,59", "11"},
    {"22,71-73", "24"},
    {"23,76-78", "13"},
    {"29", "30"},
    {"42", "32"},
    {"43-47", "22"},
    {"55", "12"},
    {"56", "31"},
    {"9-11,14,15,25-28,37-41", ""},
};

// Leading blanks and zeros allowed, as the platform's integer conversion reads a code.
int grupoSICOMMG(const QString& VINGRUPO) {
    int i = 0;
    // Only leading spaces are skipped. A trailing blank, an empty rest, or any text toInt rejects
    // throws ErroConversao.
    while (i < VINGRUPO.size() && VINGRUPO[i] == ' ')
        ++i;
    const QString resto = VINGRUPO.mid(i);
    bool ok = !resto.isEmpty() && !resto.back().isSpace();
    const int n = ok ? resto.toInt(&ok) : 0;
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(VINGRUPO));
    return n;
}
} // namespace

QString TVerificacoesCadastro::RetornaFongrupo_SICOMMG(const QString& VINGRUPO) const {
    // After 2022, or for a blank group, there is no source group.
    if (ano() > 2022 || VINGRUPO.trimmed().isEmpty())
        return {};
    const int n = grupoSICOMMG(VINGRUPO);
    // Groups outside 0 to 93 give an empty text. For example, 45 falls in "43-47" and gives "22",
    // while 4 is in no row and gives "40".
    if (n < 0 || n > 93)
        return {};
    for (const TGrupoSICOMMG& g : kGruposSICOMMG)
        if (NaListaDeGrupos(g.grupos, n))
            return QString::fromLatin1(g.fonte);
    return QStringLiteral("40");
}

QString TVerificacoesCadastro::RetornaFoniduso_SICOMMG(const QString& VINGRUPO) const {
    // The use identifier is the first character of the source group, so "22" gives "2" and an
    // empty result stays empty.
    return RetornaFongrupo_SICOMMG(VINGRUPO).left(1);
}
