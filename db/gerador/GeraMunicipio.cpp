// Writes to stdout an isql script that fills an empty exercise database with a synthetic
// municipality of any size: client record, entities, bodies and units, a court chart,
// balanced journal postings spread over the twelve months and the available-funds current
// accounts of those months as their monthly runs store them, so that a run finds every opening
// balance in the month before. The accounts carry the current-account kinds and their journal lines the
// keys each kind reads, over a city's spread of creditors (people and companies), commitments and
// contracts, so that the kinds keyed by them hold several current accounts per account and month; the
// revenue and expense tables of the state and year list the codes used. Same arguments, same script.
//
//   GeraMunicipio [--entidades N] [--contas N] [--lancamentos N] [--ano YYYY] [--semente N] [--selecao N]
//
// --lancamentos counts journal lines (CONDIA_TCE rows); each posting is a debit and a credit line.
// --selecao N writes N commitments, each with one liquidation, its invoice and one payment, over the
// bidding processes, contracts, adjustments, executions, amendments and works the record-selection
// screen lists, in every sending status.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Defaults for flags not given; le checks the ranges after reading.
struct Opcoes {
    int entidades = 3;
    int contas = 60;
    long long lancamentos = 1000;
    int ano = 2024;
    std::uint64_t semente = 20240101;
    long long selecao = 0;
};

// splitmix64: fixed sequence on every platform, unlike the standard distributions
class Sorteio {
public:
    explicit Sorteio(std::uint64_t s) : estado_(s) {}
    // Each call adds a fixed step to the state and mixes it, so a given seed always gives the same
    // sequence.
    std::uint64_t proximo() {
        std::uint64_t z = (estado_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Value in 0..n-1 by remainder. n must be positive, which is why every class needs an account
    // and entidades is at least 1.
    long long ate(long long n) { return static_cast<long long>(proximo() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t estado_;
};

struct Conta {
    std::string balco;
    std::string especific; // its current-account kinds, "(n)" each
    // First digit of balco, 1 to 8; porClasse is indexed by it.
    int classe;
    bool disponibilidade; // an account of the available-funds current accounts
    int tipo;             // transfer, schedule, credit and contract kinds 30 to 38 of classes 3 and 4; else 0
};

// Sums of one available-funds current account: before the year's second day, then by month.
struct Somas {
    bool primeiroDia = false; // postings on the 1st of January, which January stages as its opening
    long long abertura = 0;
    // Indexed by month 1 to 12; slot 0 is never written.
    long long debito[13] = {};
    long long credito[13] = {};
};
using ChaveDisponibilidade = std::tuple<int, std::string, int>; // entity, account, source
using Disponibilidades = std::map<ChaveDisponibilidade, Somas>;

// plain INSERTs: isql runs them about three times faster than EXECUTE BLOCK batches
constexpr int kLinhasPorCommit = 5000;

// revenue codes of the revenue kinds, eight digits as the revenue table lists them with two more zeros
const char* const kReceitas[4] = {"11125001", "11125002", "13210001", "17180001"};

const int kCortes[6] = {1, 2, 3, 5, 7, 9}; // digits of the levels of mask 9.9.9.99.99.99

// Keeps the first kCortes[n-1] digits and pads with zeros to nine: nivel("311010203", 4) keeps
// "31101" and gives "311010000".
std::string nivel(const std::string& conta, int n) {
    std::string s = conta.substr(0, kCortes[n - 1]);
    s.append(9 - s.size(), '0');
    return s;
}

// Doubles each quote inside the quoted literal: O'BRIEN becomes 'O''BRIEN'.
std::string texto(const std::string& s) {
    std::string r = "'";
    for (char c : s) {
        if (c == '\'')
            r += '\'';
        r += c;
    }
    return r + "'";
}

// At least two digits: 5 gives "05", and 110 stays "110".
std::string dois(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// The sign is kept apart so the remainder is never negative: -12345 gives "-123.45", and 7 gives
// "0.07".
std::string valor(long long centavos) {
    char b[32];
    const long long a = centavos < 0 ? -centavos : centavos;
    std::snprintf(b, sizeof b, "%s%lld.%02lld", centavos < 0 ? "-" : "", a / 100, a % 100);
    return b;
}

// tax number with valid check digits over an invented base
std::string cnpj(const std::string& base12) {
    std::vector<int> d;
    for (char c : base12)
        d.push_back(c - '0');
    auto digito = [&](int tam) {
        static const int pesos[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int soma = 0;
        for (int i = 0; i < tam; ++i)
            soma += d[i] * pesos[13 - tam + i];
        int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    d.push_back(digito(12));
    d.push_back(digito(13));
    std::string s;
    for (int x : d)
        s += char('0' + x);
    return s.substr(0, 8) + "/" + s.substr(8, 4) + "-" + s.substr(12, 2);
}

// Creditors and payables' contracts of the city: thousands, so that the creditor and contract kinds hold
// several current accounts per account and month.
constexpr int kCredores = 3000;
// Contract numbers written on the "(25)" lines run 1 to kContratos.
constexpr int kContratos = 1200;

// Taxpayer number of the n-th creditor, digits only: odd ones are people (eleven digits), even ones
// companies (fourteen), with valid check digits.
std::string identificacaoCredor(int n) {
    std::vector<int> d;
    auto digitos = [&d](long long base, int tam) {
        d.assign(tam, 0);
        for (int i = tam - 1; i >= 0; --i, base /= 10)
            d[i] = static_cast<int>(base % 10);
    };
    if (n % 2) {
        digitos(100000000LL + n * 12347LL, 9);
        for (int tam = 9; tam <= 10; ++tam) {
            int soma = 0;
            for (int i = 0; i < tam; ++i)
                soma += d[i] * (tam + 1 - i);
            const int r = soma * 10 % 11;
            d.push_back(r == 10 ? 0 : r);
        }
    } else {
        digitos((30000000LL + n) * 10000 + 1, 12);
        static const int pesos[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        for (int tam = 12; tam <= 13; ++tam) {
            int soma = 0;
            for (int i = 0; i < tam; ++i)
                soma += d[i] * pesos[13 - tam + i];
            const int r = soma % 11;
            d.push_back(r < 2 ? 0 : 11 - r);
        }
    }
    std::string s;
    for (int x : d)
        s += char('0' + x);
    return s;
}

// The kinds follow j, the account's index within its class, so they cycle: class 5 accounts take
// the four sets in turn. Class 1 has "(1)(2)" on every third account, class 8 has "(1)" on every
// second, and a class outside the switch has none.
const char* especific(int classe, long long j) {
    switch (classe) {
    case 1:
        return j % 3 == 0 ? "(1)(2)" : nullptr;
    case 2:
        return j % 2 == 0 ? "(14)(15)" : "(3)(25)";
    case 5: {
        static const char* const tags[] = {"(4)(6)", "(7)(8)", "(5)(18)", "(7)(26)"};
        return tags[j % 4];
    }
    case 6: {
        static const char* const tags[] = {"(27)", "(9)(28)", "(29)", "(10)", "(11)(16)", "(17)"};
        return tags[j % 6];
    }
    case 3: {
        static const char* const tags[] = {"(30)", "(31)", "(32)", "(33)", "(34)"};
        return tags[j % 5];
    }
    case 4: {
        static const char* const tags[] = {"(35)", "(36)", "(37)", "(38)"};
        return tags[j % 4];
    }
    case 7:
        return j % 2 == 0 ? "(12)" : "(22)(23)(24)";
    case 8: {
        static const char* const tags[] = {"(1)", "(19)(20)", "(1)", "(21)"};
        return tags[j % 4];
    }
    default:
        return nullptr;
    }
}

bool le(int argc, char** argv, Opcoes& o) {
    // Flags come in pairs, so a flag with no value or an unknown flag fails. atoi turns text that
    // is not a number into 0, which the range check rejects for entidades, contas and ano but
    // accepts for lancamentos and selecao.
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (i + 1 >= argc)
            return false;
        const char* v = argv[++i];
        if (!std::strcmp(a, "--entidades"))
            o.entidades = std::atoi(v);
        else if (!std::strcmp(a, "--contas"))
            o.contas = std::atoi(v);
        else if (!std::strcmp(a, "--lancamentos"))
            o.lancamentos = std::atoll(v);
        else if (!std::strcmp(a, "--ano"))
            o.ano = std::atoi(v);
        else if (!std::strcmp(a, "--semente"))
            o.semente = std::strtoull(v, nullptr, 10);
        else if (!std::strcmp(a, "--selecao"))
            o.selecao = std::atoll(v);
        else
            return false;
    }
    // Eight accounts give each of the eight classes at least one, since lancamentos draws an index
    // in every class a pair names. At most 99 entities keeps dois(e) to two digits.
    return o.entidades >= 1 && o.entidades <= 99 && o.contas >= 8 && o.lancamentos >= 0 && o.selecao >= 0 &&
           o.ano >= 2000 && o.ano <= 2100;
}

void cadastro(const Opcoes& o) {
    std::printf("-- synthetic municipality: %d entities, %d accounts, %lld journal lines, %d\n", o.entidades,
                o.contas, o.lancamentos, o.ano);
    std::printf(
        "INSERT INTO CADCLI (CGC, DB, CLNT1, ENDERE, EST, MEXER, EMPRESA, PCASP, ADP_TIPOBALANC, "
        "CONSIDERA_ANOANT, VINC_ZELTRA, VINC_CRODES_ZELTRA, VINC_PREVRECORC_ZELTRA) VALUES (%s, -1, "
        "'PREFEITURA MUNICIPAL DE MUNICIPIO SINTETICO', 'RUA PRINCIPAL, 1 - CENTRO', 'SP', %d, 1, 'S', "
        "'I', 'S', 'S', 'S', 'S');\n",
        texto(cnpj("135792460001")).c_str(), o.ano);
    for (int e = 1; e <= o.entidades; ++e) {
        // Entities 1 and 2 have their own names, types and ADM 'D', and only entity 2 gets PODER
        // '01'. From 3 on, each one has type 3 and 'I'. CODZELTRA 100+e is the number the journal
        // lines use for bodies and the current accounts use for ENTIDADE_ZELTRA.
        std::string nome = e == 1   ? "PREFEITURA MUNICIPAL DE MUNICIPIO SINTETICO"
                           : e == 2 ? "CAMARA MUNICIPAL DE MUNICIPIO SINTETICO"
                                    : "AUTARQUIA MUNICIPAL " + std::to_string(e);
        int tipo = e <= 2 ? e : 3;
        std::string poder = e == 2 ? "01" : "02";
        std::printf(
            "INSERT INTO TABEMPRESA (EMPRESA, DB, NOME, TIPO, ADM, CODZELTRA, GERA_ZELTRA, INCORPORADO, "
            "INCORPORADO_DETALHADO, DATA_INICIO) VALUES (%d, -1, %s, %d, '%c', %d, 'S', 'N', 'N', "
            "'%d-01-01');\n",
            e, texto(nome).c_str(), tipo, e <= 2 ? 'D' : 'I', 100 + e, o.ano);
        std::printf(
            "INSERT INTO TABORGAO (PODER, ORGAO, NOME, EMPRESA, CODZELTRA) VALUES ('%s', '%s', %s, %d, "
            "'%s');\n",
            poder.c_str(), dois(e).c_str(), texto(nome).c_str(), e, dois(e).c_str());
        // For e = 3 the unit is '02.03.01' with code '03001', the UE the journal lines write for
        // entity 3.
        std::printf(
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODZELTRA, CODTCE) VALUES ('%s', "
            "'%s', '01', 'UNIDADE ADMINISTRATIVA', '%s.%s.01', '%s001', '%s001');\n",
            poder.c_str(), dois(e).c_str(), poder.c_str(), dois(e).c_str(), dois(e).c_str(), dois(e).c_str());
    }
    std::printf(
        "INSERT INTO USUARIOS (LOGIN, NOME, CPF) VALUES ('MASTER', 'ADMINISTRADOR DO SISTEMA', NULL);\n");
    std::printf("COMMIT;\n\n");
    // The benchmarks open this same file as the rules database: the revenue and expense tables of the
    // state and year, which the revenue and commitment kinds check their codes against.
    std::printf(
        "CREATE TABLE TABRECEITA (UF CHAR(2) NOT NULL, ANO INTEGER NOT NULL, CODRE VARCHAR(20) NOT NULL, "
        "DESCRICAO VARCHAR(250), TIPO CHAR(1), UTILIZA CHAR(1), CONSTRAINT PK_TABRECEITA PRIMARY KEY (UF, "
        "ANO, CODRE));\n");
    // Adds these columns so that the rows below can be keyed by state and year, as TABRECEITA is.
    std::printf("ALTER TABLE TABCATEC ADD UF CHAR(2), ADD ANO INTEGER, ADD PERMITE_RESTOS CHAR(1);\n");
    std::printf("COMMIT;\n");
    // Stored with two more zeros, so "11125001" becomes "1112500100"; the journal lines carry the
    // eight-digit form.
    for (const char* r : kReceitas)
        std::printf("INSERT INTO TABRECEITA (UF, ANO, CODRE, DESCRICAO, TIPO, UTILIZA) VALUES ('SP', %d, "
                    "'%s00', 'RECEITA %s', 'A', 'S');\n",
                    o.ano, r, r);
    // The synthetic parent of '33903000', the code the budget kinds' journal lines carry in
    // CDCATEC.
    std::printf("INSERT INTO TABCATEC (CATEC, DESCRICAO, TIPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
                "DESDOBRO, UF, ANO, PERMITE_RESTOS) VALUES ('33900000', 'APLICACOES DIRETAS', 'S', '3', '3', "
                "'90', '00', '00', 'SP', %d, 'S');\n",
                o.ano);
    std::printf(
        "INSERT INTO TABCATEC (CATEC, DESCRICAO, TIPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
        "DESDOBRO, UF, ANO, PERMITE_RESTOS) VALUES ('33903000', 'MATERIAL DE CONSUMO', 'A', '3', '3', "
        "'90', '30', '00', 'SP', %d, 'S');\n",
        o.ano);
    std::printf("COMMIT;\n\n");
}

// analytic accounts spread over the eight classes, with their synthetic ancestors
std::vector<std::vector<Conta>> plano(const Opcoes& o) {
    // Nine slots so the class digit indexes directly; slot 0 stays empty.
    std::vector<std::vector<Conta>> porClasse(9);
    std::set<std::string> sinteticas;
    int linhas = 0;
    for (int i = 0; i < o.contas; ++i) {
        // Classes go round 1..8, and j counts accounts within a class, written as three two-digit
        // groups from 01 to 99. So i = 11 gives class 4, j = 1 and "411010102"; balco values stay
        // distinct within a class for j below 99 cubed.
        int classe = 1 + i % 8;
        long long j = i / 8;
        char b[16];
        std::snprintf(b, sizeof b, "%d11%02lld%02lld%02lld", classe, 1 + (j / 9801) % 99, 1 + (j / 99) % 99,
                      1 + j % 99);
        std::string balco = b;
        for (int n = 1; n <= 5; ++n) {
            std::string s = nivel(balco, n);
            // Each ancestor is written once, the first time a balco reaches it, and carries N1 to
            // Nn of its own levels.
            if (!sinteticas.insert(s).second)
                continue;
            std::printf("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, DETALHA_14");
            for (int k = 1; k <= n; ++k)
                std::printf(", N%d", k);
            // Odd classes are debit accounts, even ones credit.
            std::printf(") VALUES ('%s', 'CONTA SINTETICA %s', 'S', '%c', 'N'", s.c_str(), s.c_str(),
                        classe % 2 ? 'D' : 'C');
            for (int k = 1; k <= n; ++k)
                std::printf(", '%s'", nivel(balco, k).c_str());
            std::printf(");\n");
            ++linhas;
        }
        const char* esp = especific(classe, j);
        // Classes 1 and 2 alternate 'P' and 'F' by j; other classes get NULL.
        const char* isf = classe <= 2 ? (j % 2 ? "'P'" : "'F'") : "NULL";
        std::printf(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESPECIFIC, IDENTIFICADOR_SUP_FINAN, "
            "DETALHA_14, N1, N2, N3, N4, N5, N6) VALUES ('%s', 'CONTA ANALITICA %s', 'A', '%c', %s, %s, "
            "'N', '%s', '%s', '%s', '%s', '%s', '%s');\n",
            balco.c_str(), balco.c_str(), classe % 2 ? 'D' : 'C', esp ? texto(esp).c_str() : "NULL", isf,
            nivel(balco, 1).c_str(), nivel(balco, 2).c_str(), nivel(balco, 3).c_str(),
            nivel(balco, 4).c_str(), nivel(balco, 5).c_str(), balco.c_str());
        // Mirrors especific's choice for the same j, so a class 3 account tagged "(32)" has tipo
        // 32.
        const int tipo = classe == 3   ? 30 + static_cast<int>(j % 5)
                         : classe == 4 ? 35 + static_cast<int>(j % 4)
                                       : 0;
        // The closing parenthesis keeps "(1)" from matching "(10)", "(11)" or "(12)", so only kind
        // 1 marks an available-funds account.
        porClasse[classe].push_back(
            {balco, esp ? esp : "", classe, esp && std::strstr(esp, "(1)") != nullptr, tipo});
        // Synthetic and analytic rows count alike toward the COMMIT every kLinhasPorCommit rows.
        if (++linhas % kLinhasPorCommit == 0)
            std::printf("COMMIT;\n");
    }
    std::printf("COMMIT;\n\n");
    return porClasse;
}

// debit class and credit class of the kinds of posting
const int kPares[][2] = {{1, 4}, {3, 2}, {2, 1}, {5, 6}, {6, 6}, {7, 8}, {8, 8}, {3, 1}};

void lancamentos(const Opcoes& o, const std::vector<std::vector<Conta>>& porClasse, Sorteio& rnd,
                 Disponibilidades& disponibilidades) {
    // An odd count loses its last line, so 1001 gives 500 postings. With 500 postings, p = 0..41
    // falls in January and p = 499 in December; since p < pares, the month never reaches 13.
    const long long pares = o.lancamentos / 2;
    long long seq = 0;
    for (long long p = 0; p < pares; ++p) {
        const int mes = static_cast<int>(1 + p * 12 / pares);
        // Days 1..28 exist in every month.
        const int dia = static_cast<int>(1 + rnd.ate(28));
        const int ug = static_cast<int>(1 + rnd.ate(o.entidades));
        // The draws follow a fixed order: day, entity, pair, debit, credit, amount, source.
        // Changing it changes every later value, including the selection section that shares rnd.
        const auto& par = kPares[rnd.ate(8)];
        const auto& cd = porClasse[par[0]];
        const auto& cc = porClasse[par[1]];
        const Conta& deb = cd[rnd.ate(static_cast<long long>(cd.size()))];
        const Conta& cre = cc[rnd.ate(static_cast<long long>(cc.size()))];
        // From 100 to 10000099 cents, that is 1.00 to 100000.99.
        const long long centavos = 100 + rnd.ate(10000000);
        // FONCODIGO below is fonte*10 mod 100, so fonte 3 writes "30" and fonte 9 writes "90".
        const int fonte = static_cast<int>(1 + rnd.ate(9));
        // doc cycles 1..99999 and drives the creditor, contract, act and group numbers below
        // without drawing from rnd.
        const long long doc = 1 + p % 99999;
        char data[16];
        std::snprintf(data, sizeof data, "%d-%02d-%02d", o.ano, mes, dia);
        for (int lado = 0; lado < 2; ++lado) {
            const Conta& c = lado == 0 ? deb : cre;
            const auto tem = [&c](const char* t) { return c.especific.find(t) != std::string::npos; };
            const bool despesa = c.classe == 6;
            // commitments and payables carry their number and year; the schedule its group and month
            const bool empenho = despesa || c.classe == 2;
            const bool cronograma = c.classe == 7 && tem("(12)");
            const bool tipo = c.tipo != 0;
            const bool funcional = despesa || c.tipo == 31;
            // the budget kinds read the allocation's classification
            const bool orcamento = despesa || tem("(7)") || tem("(8)") || tem("(26)");
            const bool receita = tem("(4)") || tem("(5)") || tem("(6)") || tem("(18)");
            const bool adiantamento = tem("(19)") || tem("(20)") || tem("(21)");
            const bool convenio = tem("(22)") || tem("(23)") || tem("(24)");
            const bool credor = despesa || tem("(3)") || tem("(25)") || adiantamento || convenio;
            const bool documento = empenho || tipo || adiantamento;
            // a city's creditors: each commitment has one, people and companies alike
            const int numeroCredor = static_cast<int>(1 + doc * 7 % kCredores);
            const int tipoCredor = numeroCredor % 2 ? 1 : 2;
            const std::string identCredor = identificacaoCredor(numeroCredor);
            // Only kind 1 accounts are summed: the debit side adds and the credit side subtracts.
            // A posting dated 1 January goes to abertura and sets primeiroDia instead of counting
            // as January movement.
            if (c.disponibilidade) {
                Somas& s = disponibilidades[{ug, c.balco, fonte}];
                if (mes == 1 && dia == 1) {
                    s.primeiroDia = true;
                    s.abertura += lado == 0 ? centavos : -centavos;
                } else
                    (lado == 0 ? s.debito : s.credito)[mes] += centavos;
            }
            // EVENTO comes from the pair: debit class 1 and credit class 4 give "1.04-01".
            std::vector<std::pair<const char*, std::string>> v = {
                {"SEQUENCIA", std::to_string(++seq)},
                {"UG", std::to_string(ug)},
                {"DATAE", texto(data)},
                {"IE", "4"},
                {"EVENTO", texto(std::to_string(par[0]) + "." + dois(par[1]) + "-01")},
                {"GRUPO", "'01'"},
                {"DISCRI", texto("LANCAMENTO " + std::to_string(p + 1))},
                {"BALCO", texto(c.balco)},
                {"DEBIT", lado == 0 ? valor(centavos) : "0"},
                {"CREDI", lado == 1 ? valor(centavos) : "0"},
                {"ISF", c.classe <= 2 ? "'F'" : "NULL"},
                {"UO", texto(dois(ug))},
                {"UE", texto(dois(ug) + "001")},
                {"FONGRUPO", texto(std::to_string(fonte))},
                {"FONCODIGO", texto(dois(fonte * 10 % 100))},
                {"VINGRUPO", "'110'"},
                {"VINCODIGO", "'000'"},
                {"VINCODIGO_DET", "'0000'"},
                {"DATA_XML", texto(data)},
            };
            // Every expense account is also a budget account, so the functional branch is reached
            // only by kind 31 accounts outside the budget kinds.
            if (orcamento)
                v.insert(v.end(), {{"CDCATEC", "'33903000'"},
                                   {"CDFUNCAO", "'04'"},
                                   {"CDSUBFUNCAO", "'122'"},
                                   {"CDPROGRAMA", "'0001'"},
                                   {"CDPROJATIV", "'2001'"}});
            else if (funcional)
                v.insert(v.end(), {{"CDFUNCAO", "'09'"},
                                   {"CDSUBFUNCAO", "'272'"},
                                   {"CDPROGRAMA", "'0009'"},
                                   {"CDPROJATIV", "'2009'"}});
            if (documento)
                v.insert(v.end(),
                         {{"NDOC", texto(std::to_string(doc))}, {"ANO_DOC", texto(std::to_string(o.ano))}});
            if (despesa)
                v.insert(v.end(), {{"LICIT", "'9'"}, {"REGIMEDESPESA", "'1'"}, {"TPEM_NDOC", "'1'"}});
            // A schedule account takes MES from doc. Otherwise accounts with a kind from 30 to 38,
            // or with "(6)", take the posting's month.
            if (cronograma)
                v.insert(v.end(), {{"GRUPO_DES", texto(std::to_string(1 + doc % 3))},
                                   {"MES", texto(std::to_string(1 + doc % 12))}});
            else if (tipo || tem("(6)"))
                v.push_back({"MES", texto(dois(mes))});
            // bank domicile: one bank account per ledger account
            if (tem("(2)"))
                v.insert(v.end(), {{"BANCO", "'001'"},
                                   {"AGENCIA", "'3210'"},
                                   {"DVAGENCIA", "'5'"},
                                   {"CONTA_XML", texto(c.balco.substr(4))},
                                   {"DVCONTA_XML", "'1'"}});
            if (receita)
                v.push_back({"CODRE", texto(kReceitas[doc % 4])});
            // FORN_TIPO 1 goes with the eleven-digit identifier of a person, and 2 with the
            // fourteen digits of a company.
            if (credor)
                v.insert(v.end(),
                         {{"FORN_TIPO", std::to_string(tipoCredor)}, {"FORN_IDENT", texto(identCredor)}});
            if (tem("(8)"))
                v.insert(v.end(), {{"NUMEROATO", texto(std::to_string(1 + doc % 20))}, {"TIPOATO", "'2'"}});
            if (tem("(26)"))
                v.push_back({"PROCESSO", texto(std::to_string(1 + doc % 30))});
            if (tem("(25)"))
                v.insert(v.end(), {{"NUMCONTRATO", texto(std::to_string(1 + doc % kContratos))},
                                   {"ANO_CONTRATO", texto(std::to_string(o.ano))}});
            if (convenio)
                v.insert(v.end(), {{"NUMCONV", texto(std::to_string(1 + doc % 10))},
                                   {"ANO_CONV", texto(std::to_string(o.ano))}});
            if (adiantamento)
                v.push_back({"AD_PERIODO", "'30'"});
            // the keys of kinds 30 to 38: granting and receiving bodies, counterpart, creditor and contracts
            if (tipo) {
                const Conta& contra = lado == 0 ? cre : deb;
                // The receiving body is the next entity's code, wrapping round: with three
                // entities, ug 1 gives 102 and ug 3 gives 101.
                const int recebedor = 100 + ug % o.entidades + 1;
                v.insert(v.end(), {{"ORGAOCONCESSOR", texto(std::to_string(100 + ug))},
                                   {"ORGAORECEBEDOR", texto(std::to_string(recebedor))},
                                   {"CODCONTRIBUICAO", texto(dois(static_cast<int>(1 + doc % 4)))},
                                   {"BALCOC", texto(contra.balco)},
                                   {"NATCONTRAPARTIDA", lado == 0 ? "'2'" : "'1'"}, // counterpart's side
                                   {"FORN_TIPO", std::to_string(tipoCredor)},
                                   {"FORN_IDENT", texto(identCredor)},
                                   {"NUMCONTRATO", texto(std::to_string(1 + doc % 500))},
                                   {"ANO_CONTRATO", texto(std::to_string(o.ano))},
                                   {"CONTR_GESTAO", texto(std::to_string(1 + doc % 50))},
                                   {"ANO_CONTR_GESTAO", texto(std::to_string(o.ano))}});
            }
            // Columns and values come from the same vector, so they stay aligned; only the first
            // entry goes without a comma.
            std::string colunas, valores;
            for (const auto& [coluna, x] : v) {
                colunas += colunas.empty() ? "" : ", ";
                colunas += coluna;
                valores += valores.empty() ? "" : ", ";
                valores += x;
            }
            std::printf("INSERT INTO CONDIA_TCE (%s) VALUES (%s);\n", colunas.c_str(), valores.c_str());
            // seq counts lines rather than postings, so a COMMIT follows every 5000th line.
            if (seq % kLinhasPorCommit == 0)
                std::printf("COMMIT;\n");
        }
    }
    // The year's closing postings of every entity: partial (kind 33) and final (kind 34) on 31 December.
    for (int ug = 1; ug <= o.entidades; ++ug)
        for (int ie : {33, 34})
            for (int lado = 0; lado < 2; ++lado) {
                // Each closing pair debits the first class 1 account and credits the first class 2
                // account with 1.00. EVENTO is '9.02-01' for kind 33 and '9.03-01' for kind 34.
                const Conta& c = porClasse[lado == 0 ? 1 : 2].front();
                std::printf(
                    "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, IE, EVENTO, GRUPO, DISCRI, BALCO, DEBIT, "
                    "CREDI, ISF) VALUES (%lld, %d, '%d-12-31', %d, '9.0%d-01', '01', 'ENCERRAMENTO', '%s', "
                    "%s, %s, 'F');\n",
                    ++seq, ug, o.ano, ie, ie - 31, c.balco.c_str(), lado == 0 ? "1.00" : "0",
                    lado == 1 ? "1.00" : "0");
            }
    std::printf("COMMIT;\n\n");
    // The generator resumes after the last SEQUENCIA written above.
    std::printf("SET GENERATOR GEN_CONDIA_TCE TO %lld;\n", seq);
    std::printf(
        "INSERT INTO PCASP_LOG (PK_PCASP_LOG, REF, TIPO_LANC, VRS_EVENTO, VRS_EXE, USUARIO) VALUES (-1, "
        "'00', 'INICIAL', 2700, '8.25.25.2500', 'MASTER');\n");
    // Adds one 'ROTINA' row per month, REF '01' to '12', after the 'INICIAL' row under '00'.
    for (int m = 1; m <= 12; ++m)
        std::printf(
            "INSERT INTO PCASP_LOG (PK_PCASP_LOG, REF, TIPO_LANC, VRS_EVENTO, VRS_EXE, USUARIO) VALUES "
            "(-1, '%02d', 'ROTINA', 2700, '8.25.25.2500', 'MASTER');\n",
            m);
    std::printf("COMMIT;\n");
}

// Nature of a balance: its sign, or the class of the account for zero.
char natureza(const std::string& balco, long long saldo) {
    // A zero balance takes the side of its class, so odd classes are debit; -500 gives 'C'.
    if (saldo != 0)
        return saldo < 0 ? 'C' : 'D';
    return (balco[0] - '0') % 2 ? 'D' : 'C';
}

// The rows the monthly runs store for available funds (record kind 1): one per current account with
// postings in the month, in entity, account and source order.
void contasCorrentes(const Opcoes& o, const Disponibilidades& disponibilidades) {
    long long linhas = 0;
    for (int mes = 1; mes <= 12; ++mes) {
        for (const auto& [chave, s] : disponibilidades) {
            const auto& [ug, balco, fonte] = chave;
            // January also writes a row for an account whose only postings fell on the 1st.
            if (s.debito[mes] == 0 && s.credito[mes] == 0 && !(mes == 1 && s.primeiroDia))
                continue;
            // The opening adds the net of every earlier month, so a month's final balance equals
            // the next written month's opening even across months with no row. With abertura 0,
            // January debit 1000 and credit 300 give a final 700 'D', and a March row after an
            // empty February opens at 700.
            long long abertura = s.abertura;
            for (int m = 1; m < mes; ++m)
                abertura += s.debito[m] - s.credito[m];
            const long long final_ = abertura + s.debito[mes] - s.credito[mes];
            std::printf(
                "INSERT INTO ADP_CCR_DISPONIBILIDADE (CODIGO, PK_ADP_CCR_DISPONIBILIDADE, ENTIDADE_QORN, "
                "ENTIDADE_ZELTRA, MES, EXERC, FONTERECURSOS, CODIGOAPLICACAO, CONTACONTABIL, SALDOINICIAL, "
                "NATINICIAL, MOVIMENTOCREDITO, MOVIMENTODEBITO, SALDOFINAL, NATFINAL) VALUES (0, -1, %d, %d, "
                "'%02d', '%d', '%02d', '1100000', '%s', %s, '%c', %s, %s, %s, '%c');\n",
                ug, 100 + ug, mes, o.ano, fonte, balco.c_str(),
                valor(abertura < 0 ? -abertura : abertura).c_str(), natureza(balco, abertura),
                valor(s.credito[mes]).c_str(), valor(s.debito[mes]).c_str(),
                valor(final_ < 0 ? -final_ : final_).c_str(), natureza(balco, final_));
            if (++linhas % kLinhasPorCommit == 0)
                std::printf("COMMIT;\n");
        }
    }
    std::printf("COMMIT;\n");
}

// Sending status of the k-th record of a kind: mostly sent, the rest not sent, refused or marked.
struct Envio {
    const char* status; // SQL literal
    std::string data;   // SQL literal
    std::string lote;   // SQL literal
};

// k mod 10 gives 0 NULL, 1 'N', 2 'X' and 3..9 sent, so seven in ten are sent, with lote 1..20 by
// k. Callers add different offsets to k, so the five records of one commitment (i+3 to i+7) take
// five neighbouring positions.
Envio envio(long long k, int ano) {
    switch (k % 10) {
    case 0:
        return {"NULL", "NULL", "NULL"};
    case 1:
        return {"'N'", "NULL", "NULL"};
    case 2:
        return {"'X'", "NULL", "NULL"};
    default:
        return {"'S'", "'" + std::to_string(ano) + "-12-20'", std::to_string(1 + k % 20)};
    }
}

// Months spread i over n as in lancamentos, with days 1..28; n must be positive.
std::string dia(int ano, long long i, long long n) {
    char b[16];
    std::snprintf(b, sizeof b, "'%d-%02d-%02d'", ano, static_cast<int>(1 + i * 12 / n),
                  static_cast<int>(1 + i % 28));
    return b;
}

// Records of the selection screen: one bidding process per hundred commitments, one contract (with its
// adjustment and execution) per ten; every tenth commitment goes with an adjustment of its own instead.
void selecao(const Opcoes& o, Sorteio& rnd) {
    const long long n = o.selecao;
    // With n = 250 there are 2 processes and 25 contracts; max keeps at least one of each for
    // small n.
    const long long processos = std::max(1LL, n / 100);
    const long long contratos = std::max(1LL, n / 10);
    // Creditor codes 1..200, written to DESFOR below.
    const int credores = 200;
    const int ano = o.ano;
    long long linhas = 0;
    auto conta = [&] {
        if (++linhas % kLinhasPorCommit == 0)
            std::printf("COMMIT;\n");
    };
    // Processes go round the entities, and contracts and commitments take the entity of their
    // process.
    auto empresaProcesso = [&](long long p) { return static_cast<int>(1 + p % o.entidades); };
    // Contracts, commitments and adjustments name a process by CADLICITACAO.NLICITACAO, which a city's
    // database numbers apart from NUMLIC.
    auto nlicitacao = [](long long p) { return 900000 + p + 1; };
    std::printf("-- record selection: %lld commitments\n", n);
    std::printf("INSERT INTO FERIADO (DIA, MES, ANO) VALUES ('21', '04', 'NACI');\n");
    std::printf("INSERT INTO FERIADO (DIA, MES, ANO) VALUES ('07', '09', 'NACI');\n");
    std::printf("INSERT INTO FERIADO (DIA, MES, ANO) VALUES ('15', '11', 'NACI');\n");
    // The benchmark opens this same file as the reference database: the UFESP index of the deadlines.
    std::printf(
        "CREATE TABLE INDICE (INDICE VARCHAR(20) NOT NULL, ANO INTEGER NOT NULL, VALOR NUMERIC(15,4), "
        "CONSTRAINT PK_INDICE PRIMARY KEY (INDICE, ANO));\nCOMMIT;\n");
    std::printf("INSERT INTO INDICE (INDICE, ANO, VALOR) VALUES ('UFESP', %d, 34.2600);\n", ano - 1);
    std::printf("INSERT INTO INDICE (INDICE, ANO, VALOR) VALUES ('UFESP', %d, 35.3600);\n", ano);
    for (int e = 1; e <= o.entidades; ++e)
        std::printf("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (%d, %d, 'N');\n", e, e);
    for (int c = 1; c <= credores; ++c)
        std::printf("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (%d, 'FORNECEDOR %d', %s);\n", c, c,
                    texto(cnpj("24680" + std::to_string(1000000 + c))).c_str());
    std::printf("COMMIT;\n");
    for (long long p = 0; p < processos; ++p) {
        const long long numlic = p + 1;
        const int empresa = empresaProcesso(p);
        const std::string hom = dia(ano, p, processos);
        // PROCLIC is numlic in six digits, a slash and the year's last two digits. DTADJ, DTHOM
        // and DTENC all take the same date.
        std::printf(
            "INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, ANO, ANOMOD, CODMOD, COMP, DISCR, CODTCE, DTADJ, "
            "DTHOM, "
            "DTENC, VALOR, VALOR1, GERA_CONTRATO_TCE) VALUES (%lld, '%06lld/%02d', %d, %d, %d, 1, '3', "
            "'PROCESSO %lld', '%d.%06lld', %s, %s, %s, %s, %s, 'S');\n",
            numlic, numlic, ano % 100, empresa, ano, ano, numlic, ano, numlic, hom.c_str(), hom.c_str(),
            hom.c_str(), valor(100000000).c_str(), valor(9000000 + rnd.ate(90000000)).c_str());
        // a process is sent before its adjustments; one in ten is still marked
        std::printf(
            "INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, EMPRESA, CODTCE, PROCLIC, ENVIOU_TCE, "
            "DTENVIO_TCE, "
            "LOTEENVIO_TCE) VALUES (%lld, %lld, %d, '%d.%06lld', '%06lld/%02d', %s);\n",
            numlic, nlicitacao(p), empresa, ano, numlic, numlic, ano % 100,
            p % 10 == 7
                ? "'X', NULL, NULL"
                : ("'S', '" + std::to_string(ano) + "-12-15', " + std::to_string(1 + p % 20)).c_str());
        // the price registration's deadline and the notice's publication the bidding tab shows
        std::printf("INSERT INTO REGPRECO (CODIGO, NUMLIC, DTPRAZO, ULTIMA) VALUES (%lld, %lld, %s, 'S');\n",
                    numlic, numlic, hom.c_str());
        std::printf("INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, DTPUB) VALUES (%lld, 1, %s);\n", numlic,
                    hom.c_str());
        conta();
    }
    std::printf("COMMIT;\n");
    for (long long c = 0; c < contratos; ++c) {
        // Contract c belongs to process c mod processos; its adjustment and its execution both
        // take c+1 as their key.
        const long long p = c % processos;
        const int empresa = empresaProcesso(p);
        const long long ajuste = c + 1;
        const std::string assinatura = dia(ano, c, contratos);
        const Envio ea = envio(c + 3, ano), ex = envio(c + 5, ano);
        std::printf("INSERT INTO AJUSTE_ZELTRA (CODAJUSTE, EMPRESA, NUMLIC, NLICITACAO, INSTRUMENTO, "
                    "NUMAJUSTE, ENVIOU, "
                    "DTENVIO, LOTEENVIO_TCE) VALUES (%lld, %d, %lld, %lld, 'C', %lld, %s, %s, %s);\n",
                    ajuste, empresa, p + 1, nlicitacao(p), ano * 1000000LL + ajuste, ea.status,
                    ea.data.c_str(), ea.lote.c_str());
        std::printf("INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, CODIF, DTASSI, OBJETO, VALCON, PROCLIC, "
                    "AJUSTE_ZELTRA, NUMLIC) VALUES ('%06lld/%d', %d, '%d', %d, %s, 'CONTRATO %lld', %s, "
                    "'%06lld/%02d', %lld, %lld);\n",
                    c + 1, ano, empresa, ano, static_cast<int>(1 + c % credores), assinatura.c_str(), c + 1,
                    valor(1000000 + rnd.ate(50000000)).c_str(), p + 1, ano % 100, ajuste, nlicitacao(p));
        std::printf(
            "INSERT INTO AJUSTE_ZELTRA_EXECUCAO (ID, CODAJUSTE, SITUACAO, HOUVEMEDICAO, NUMEROMEDICAO, "
            "DATAMEDICAO, ENVIOU_TCE, DTENVIO_TCE, LOTEENVIO_TCE) VALUES (%lld, %lld, '1', 'S', 1, %s, %s, "
            "%s, %s);\n",
            ajuste, ajuste, assinatura.c_str(), ex.status, ex.data.c_str(), ex.lote.c_str());
        // Every tenth contract from c = 3 gets amendment c/10+1: c = 3 gives 1, and c = 13 gives
        // 2.
        if (c % 10 == 3) {
            const Envio et = envio(c / 10 + 2, ano);
            std::printf("INSERT INTO CONTRATOSADITAMENTO (CODIGO, CONTRATO, TERMO, DTLAN, DESCRICAO, VALOR, "
                        "ENVIOU_TCE, DTENVIO_TCE, LOTEENVIO_TCE) VALUES (%lld, '%06lld/%d', '1', %s, "
                        "'PRORROGACAO DE PRAZO', %s, %s, %s, %s);\n",
                        c / 10 + 1, c + 1, ano, assinatura.c_str(), valor(100000).c_str(), et.status,
                        et.data.c_str(), et.lote.c_str());
        }
        // Every twentieth contract from c = 5 gets work c/20+1, linked through CONTRATOS_OBRA.
        if (c % 20 == 5) {
            std::printf(
                "INSERT INTO CADOBRA (SEQUENCIAL, EMPRESA, ANO, DESCRICAO, DATAINI, DTEMISSOS) VALUES "
                "(%lld, %d, '%d', 'OBRA %lld', %s, %s);\n",
                c / 20 + 1, empresa, ano, c / 20 + 1, assinatura.c_str(), assinatura.c_str());
            std::printf("INSERT INTO CONTRATOS_OBRA (CONTRATO, CODOBRA) VALUES ('%06lld/%d', %lld);\n", c + 1,
                        ano, c / 20 + 1);
        }
        conta();
    }
    std::printf("COMMIT;\n");
    for (long long i = 0; i < n; ++i) {
        // Commitment i uses contract i mod contratos.
        const long long c = i % contratos;
        const long long p = c % processos;
        const int empresa = empresaProcesso(p);
        const long long pkemp = i + 1;
        const bool proprio = i % 10 == 9; // an adjustment of its own, with a commitment instrument
        // Own adjustments are numbered contratos+pkemp, above the contract adjustments
        // 1..contratos.
        const long long ajuste = proprio ? contratos + pkemp : 0;
        const std::string data = dia(ano, i, n);
        const long long centavos = 10000 + rnd.ate(10000000);
        const int credor = static_cast<int>(1 + i % credores);
        const Envio ee = envio(i + 3, ano), el = envio(i + 4, ano), ed = envio(i + 5, ano),
                    en = envio(i + 6, ano), ep = envio(i + 7, ano);
        if (proprio) {
            const Envio ea = envio(i / 10 + 4, ano);
            std::printf(
                "INSERT INTO AJUSTE_ZELTRA (CODAJUSTE, EMPRESA, NUMLIC, NLICITACAO, INSTRUMENTO, NUMAJUSTE, "
                "ENVIOU, DTENVIO, LOTEENVIO_TCE) VALUES (%lld, %d, %lld, %lld, 'E', %lld, %s, %s, %s);\n",
                ajuste, empresa, p + 1, nlicitacao(p), ano * 1000000LL + ajuste, ea.status, ea.data.c_str(),
                ea.lote.c_str());
        }
        // CONTRATO is NULL for an own adjustment, otherwise the contract's code. ENVIO_TIPO_TCE is
        // 'E' only when the commitment was sent.
        std::printf(
            "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, NEMPG, TPEM, DATAE, VADEM, ANULA, CODIF, NUMLIC, "
            "CONTRATO, AJUSTE_ZELTRA, ENVIOU_TCE, DTENVIO_TCE, LOTEENVIO_TCE, ENVIO_TIPO_TCE) VALUES (%lld, "
            "%d, %d, %lld, 'OR', %s, %s, 0, %d, %lld, %s, %s, %s, %s, %s, %s);\n",
            pkemp, empresa, empresa, pkemp, data.c_str(), valor(centavos).c_str(), credor, nlicitacao(p),
            proprio ? "NULL"
                    : ("'" +
                       [&] {
                           char b[24];
                           std::snprintf(b, sizeof b, "%06lld/%d", c + 1, ano);
                           return std::string(b);
                       }() +
                       "'")
                          .c_str(),
            proprio ? std::to_string(ajuste).c_str() : "NULL", ee.status, ee.data.c_str(), ee.lote.c_str(),
            std::strcmp(ee.status, "'S'") ? "NULL" : "'E'");
        // AJUSTEEXEC names execution c+1 of the commitment's contract. The document-sending
        // columns and the lote take the ed status.
        std::printf(
            "INSERT INTO DESLIQ (PKLIQ, PKEMP, NUMSUB, DATAL, VENCI, VALIQ, ANULA, AJUSTEEXEC, ENVIOU_TCE, "
            "DTENVIO_TCE, ENVIOU_DOC_TCE, DTENVIO_DOC_TCE, LOTEENVIO_TCE) VALUES (%lld, %lld, 1, %s, %s, "
            "%s, 0, %s, %s, %s, %s, %s, %s);\n",
            pkemp, pkemp, data.c_str(), data.c_str(), valor(centavos).c_str(),
            proprio ? "NULL" : std::to_string(c + 1).c_str(), el.status, el.data.c_str(), ed.status,
            ed.data.c_str(), ed.lote.c_str());
        std::printf(
            "INSERT INTO NOTA (ID, PKEMP, NUMSUB, NOTA, DTLAN, VALOR, UF_ORIGEM, ENVIOU_TCE, DTENVIO_TCE, "
            "LOTEENVIO_TCE) VALUES (%lld, %lld, 1, '%lld', %s, %s, 'SP', %s, %s, %s);\n",
            pkemp, pkemp, 1000 + pkemp, data.c_str(), valor(centavos).c_str(), en.status, en.data.c_str(),
            en.lote.c_str());
        // The payment is NUMSUB 2 over liquidation 1; SUBORD below ties the payment order to it.
        std::printf(
            "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DTPAG, VAPAG, CODIF, ENVIOU_TCE, DTENVIO_TCE, "
            "LOTEENVIO_TCE) VALUES (%lld, 2, 1, %s, %s, %d, %s, %s, %s);\n",
            pkemp, data.c_str(), valor(centavos).c_str(), credor, ep.status, ep.data.c_str(),
            ep.lote.c_str());
        // the payment order that settles it
        std::printf("INSERT INTO ORDPAG (ORDPG, CODIF, ORDPGSEQ) VALUES (%lld, %d, '%06lld');\n", pkemp,
                    credor, pkemp);
        std::printf("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB, VALOR) VALUES (%lld, %lld, 2, %s);\n", pkemp,
                    pkemp, valor(centavos).c_str());
        conta();
    }
    std::printf("COMMIT;\n");
    // Resumes after the last PKEMP written, n.
    std::printf("SET GENERATOR GEN_DESPES TO %lld;\nCOMMIT;\n", n);
}

} // namespace

int main(int argc, char** argv) {
    Opcoes o;
    if (!le(argc, argv, o)) {
        std::fprintf(stderr,
                     "uso: %s [--entidades 1..99] [--contas N>=8] [--lancamentos N] [--ano YYYY] "
                     "[--semente N] [--selecao N]\n",
                     argv[0]);
        return 2;
    }
    // One generator serves every section in this order, so the selection amounts also depend on
    // --lancamentos and the other journal arguments.
    Sorteio rnd(o.semente);
    cadastro(o);
    const auto porClasse = plano(o);
    Disponibilidades disponibilidades;
    lancamentos(o, porClasse, rnd, disponibilidades);
    contasCorrentes(o, disponibilidades);
    // The selection records are written only when --selecao is above zero.
    if (o.selecao > 0)
        selecao(o, rnd);
    return 0;
}
