// Extra-budget sources, STN codes and the compositions of MA.
#include "core/Funcoes.h"
#include "core/TClientDataSet.h"
#include "rules/TVerificacoesCadastro.h"
#include "rules/checks/TListaFonteSTN.h"
#include "rules/checks/TRegraFonte.h"
#include <QRegularExpression>

// The extra-budget source rules exist only in SP from 2021 onwards; every other method in this
// group depends on this.
bool TVerificacoesCadastro::Existe_Fonte_Extra() const {
    return UF == QLatin1String("SP") && anoFonte() >= 2021;
}

// Reads a CONTAS-module setting from CONFIG_QORN. It returns the trimmed VALOR of the first row,
// or an empty string when there is no row.
QString TVerificacoesCadastro::ParametroContas(const QString& parametro) {
    TConsulta q(Conexao, "SELECT VALOR FROM CONFIG_QORN WHERE modulo = :MODULO AND parametro = :PARAMETRO " +
                             FiltraDB({}, "AND"));
    q.setParam("MODULO", QStringLiteral("CONTAS"));
    q.setParam("PARAMETRO", parametro);
    q.abre();
    return q.eof() ? QString() : q.texto("VALOR").trimmed();
}

bool TVerificacoesCadastro::Obriga_fonte_extra_tce() {
    if (!Existe_Fonte_Extra())
        return false;
    // An empty value is read again on the next call; a value once read is kept.
    if (_PARAMETRO_CONTROLE_EXTRA.isEmpty())
        _PARAMETRO_CONTROLE_EXTRA = ParametroContas(QStringLiteral("CONTROLE_EXTRA"));
    // Only the exact value "S" makes the extra source mandatory.
    return _PARAMETRO_CONTROLE_EXTRA == QLatin1String("S");
}

// Returns the reserved extra code for a part name, matched case-insensitively. VINGRUPOVINCODIGO
// is the group and code joined ("190" + "000"). Unknown parts, and any part outside SP from 2021,
// give an empty string.
QString TVerificacoesCadastro::Retorna_Fonte_Extra(const QString& AtpFonte) const {
    if (!Existe_Fonte_Extra())
        return {};
    const QString parte = AtpFonte.toUpper();
    if (parte == QLatin1String("FONGRUPO"))
        return QStringLiteral("19");
    if (parte == QLatin1String("VINGRUPO"))
        return QStringLiteral("190");
    if (parte == QLatin1String("VINCODIGO"))
        return QStringLiteral("000");
    if (parte == QLatin1String("VINGRUPOVINCODIGO"))
        return QStringLiteral("190000");
    return {};
}

// When the extra source is not mandatory every value passes. Otherwise the comparison is exact
// text, so " 19" or "019" fails against "19".
bool TVerificacoesCadastro::Fonte_Extra_Valida(const QString& AtpFonte, const QString& AFonte) {
    if (!Obriga_fonte_extra_tce())
        return true;
    return AFonte == Retorna_Fonte_Extra(AtpFonte);
}

// Returns the refusal message, or nullopt when the values are accepted. The group is checked first
// and its refusal returned alone; the joined VINGRUPO + VINCODIGO is checked only when the group
// passes.
std::optional<QString> TVerificacoesCadastro::RecusaFonteExtra(const QString& FONGRUPO,
                                                               const QString& VINGRUPO,
                                                               const QString& VINCODIGO,
                                                               const QString& TipoValidacao) {
    if (!Obriga_fonte_extra_tce() || UF != QLatin1String("SP"))
        return std::nullopt;
    const QString tipo = TipoValidacao.toUpper();
    if (!Fonte_Extra_Valida(QStringLiteral("FONGRUPO"), FONGRUPO)) {
        QString texto;
        if (tipo == QLatin1String("FICHA"))
            texto = QStringLiteral(
                "Conforme parametrizado, nas fichas extras deve ser informado o Grupo da Fonte de "
                "Recurso Extra!");
        else if (tipo == QLatin1String("RECEITA"))
            texto = QStringLiteral(
                "Conforme parametrizado, lançamento de receita extra deve ser realizado em conta "
                "bancária com o Grupo da Fonte de Recurso Extra!");
        else if (tipo == QLatin1String("PAGAMENTO"))
            texto = QStringLiteral(
                "Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta "
                "bancária com o Grupo da Fonte de Recurso Extra!");
        // An unrecognised validation type still refuses, but with an empty message.
        if (texto.isEmpty())
            return texto;
        // The message ends with the expected group code on a new line.
        return texto + QuebraLinha() + "F.R.Grupo Extra: " + Retorna_Fonte_Extra("FONGRUPO");
    }
    // Compares the concatenation, so "190" with "000" passes but "190" with "0" does not.
    if (!Fonte_Extra_Valida(QStringLiteral("VINGRUPOVINCODIGO"), VINGRUPO + VINCODIGO)) {
        QString texto;
        if (tipo == QLatin1String("FICHA"))
            texto = QStringLiteral("Conforme parametrizado, nas fichas extras deve ser informado o Código de "
                                   "Aplicação Extra!");
        else if (tipo == QLatin1String("RECEITA"))
            texto = QStringLiteral(
                "Conforme parametrizado, lançamento de receita extra deve ser realizado em conta "
                "bancária com o Código de Aplicação Extra!");
        else if (tipo == QLatin1String("PAGAMENTO"))
            texto = QStringLiteral(
                "Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta "
                "bancária com o Código de Aplicação Extra!");
        if (texto.isEmpty())
            return texto;
        return texto + QuebraLinha() + "C.A.Grupo Extra: " + Retorna_Fonte_Extra("VINGRUPO") +
               " e C.A.Código Extra: " + Retorna_Fonte_Extra("VINCODIGO");
    }
    return std::nullopt;
}

bool TVerificacoesCadastro::Valida_Fonte_Extra(const QString& /*Foninduso*/, const QString& FONGRUPO,
                                               const QString& /*Foncodigo*/, const QString& /*FONRO*/,
                                               const QString& VINGRUPO, const QString& VINCODIGO,
                                               const QString& TipoValidacao, QString& MsgErro) {
    // The boolean is true exactly when there is no refusal, and MsgErro is then empty.
    const auto recusa = RecusaFonteExtra(FONGRUPO, VINGRUPO, VINCODIGO, TipoValidacao);
    MsgErro = recusa.value_or(QString());
    return !recusa;
}

std::optional<QString>
TVerificacoesCadastro::RecusaFonteOrcamentaria(const QString& Foninduso, const QString& FONGRUPO,
                                               const QString& Foncodigo, const QString& FONRO,
                                               const QString& VINGRUPO, const QString& TipoValidacao) {
    // Each entry refers to a parameter by reference; the array lives only inside this call.
    struct Parte {
        const char* nome;
        const QString& argumento;
        const char* assunto;
        const char* detalhe;
    };
    const Parte partes[] = {
        {"FONINDUSO", Foninduso, "Iduso da Fonte de Recurso Extra", "F.R.Iduso Extra: "},
        {"FONGRUPO", FONGRUPO, "Grupo da Fonte de Recurso Extra", "F.R.Grupo Extra: "},
        {"FONCODIGO", Foncodigo, "Código da Fonte de Recurso Extra", "F.R.Código Extra: "},
        {"FONRO", FONRO, "Detalhamento da Fonte de Recurso Extra", "F.R.Detalhamento Extra: "},
        {"VINGRUPO", VINGRUPO, "Grupo do Código de Aplicação Extra", "C.A.Grupo Extra: "},
    };
    const QString tipo = TipoValidacao.toUpper();
    for (const Parte& p : partes) {
        // Parts without a reserved code give an empty string and are skipped. Refusal therefore
        // depends only on Existe_Fonte_Extra, not on the CONTROLE_EXTRA parameter. Example: in SP
        // from 2021, FONGRUPO "19" is refused as a budget source.
        const QString reservado = Retorna_Fonte_Extra(QLatin1String(p.nome)).trimmed();
        if (reservado.isEmpty() || p.argumento != reservado)
            continue;
        const QString assunto = QString::fromUtf8(p.assunto);
        QString texto;
        if (tipo == QLatin1String("FICHA"))
            texto = QStringLiteral("Não é permitido cadastrar ficha orçamentária com ") + assunto + "! ";
        else if (tipo == QLatin1String("RECEITA"))
            texto = QStringLiteral("Não é permitido lançar receita orçamentária em conta bancária com ") +
                    assunto + "! ";
        else if (tipo == QLatin1String("PAGAMENTO"))
            texto = QStringLiteral(
                        "Não é permitido realizar pagamento de empenho orçamentário ou restos em conta "
                        "bancária com ") +
                    assunto + "! ";
        // The first reserved code that matches decides; later parts are not checked. An unknown
        // type returns an empty message.
        if (texto.isEmpty())
            return texto;
        return texto + QuebraLinha() + QString::fromUtf8(p.detalhe) + reservado;
    }
    return std::nullopt;
}

bool TVerificacoesCadastro::Valida_Fonte_Orcam(const QString& Foninduso, const QString& FONGRUPO,
                                               const QString& Foncodigo, const QString& FONRO,
                                               const QString& VINGRUPO, const QString& /*VINCODIGO*/,
                                               const QString& TipoValidacao, QString& MsgErro) {
    const auto recusa =
        RecusaFonteOrcamentaria(Foninduso, FONGRUPO, Foncodigo, FONRO, VINGRUPO, TipoValidacao);
    MsgErro = recusa.value_or(QString());
    return !recusa;
}

// Each code of the year's list is wrapped in single quotes and joined with ", ", e.g. "'A', 'B'".
// An empty list gives an empty string.
QString TVerificacoesCadastro::RETORNA_LISTA_FONTE_STN() const {
    QStringList entre;
    for (const QString& c : ListaFonteSTN(anoFonte()))
        entre << "'" + c + "'";
    return entre.join(QStringLiteral(", "));
}

bool TVerificacoesCadastro::VALIDA_FONTESTN(const QString& F) const {
    // An input with no digits is treated as "0".
    QString digitos = SomenteNumeros(F);
    if (digitos.isEmpty())
        digitos = QStringLiteral("0");
    const int a = anoFonte();
    // Before 2019 every value is accepted.
    if (a < 2019)
        return true;
    const qint64 n = LeCodigo(digitos);
    // Compares numbers, not text: the digits of each list code, read as an integer, against the
    // value LeCodigo gives for the input.
    for (const QString& c : ListaFonteSTN(a))
        if (SomenteNumeros(c).toLongLong() == n)
            return true;
    return false;
}

bool TVerificacoesCadastro::VALIDA_COMPL_FONTESTN(const QString& F) const {
    QString digitos = SomenteNumeros(F);
    if (digitos.isEmpty())
        digitos = QStringLiteral("0");
    const int a = anoFonte();
    // No complement list before 2020: every complement passes.
    if (a < 2020)
        return true;
    const char* lista = "1111,1121-1125,1131,1132,1141,1151,2111,2121-2125,2131,2132,2141,2151,3110,3120";
    // Conjunto builds the base set from the list text. From 2022 and from 2023, Mais adds the
    // extra codes, so 2023 holds all three groups.
    TConjunto c = Conjunto(lista);
    if (a >= 2022)
        c = Mais(c, "1001,1002,1070");
    if (a >= 2023)
        c = Mais(c, "3210,3220");
    return c.contains(LeCodigo(digitos));
}

QString TVerificacoesCadastro::RETORNA_FONTE_STN(const QString& FONTE_STN) {
    QString resultado = FONTE_STN;
    // The FONTE_STN table is loaded once, on first use, and kept open, indexed by FONTE_STN, for
    // later calls.
    if (!CDSAUX.active()) {
        CDSAUX.setCommandText("SELECT * FROM FONTE_STN " + FiltraDB({}, "where") + " ORDER BY FONTE_STN");
        CDSAUX.open();
        CDSAUX.setIndexFieldNames("FONTE_STN");
    }
    // Only in 2019, and only for a non-blank value, is the code looked up with ".0000" appended. A
    // miss returns an empty string; every other case returns the input unchanged.
    if (!FONTE_STN.trimmed().isEmpty() && anoFonte() == 2019)
        resultado =
            CDSAUX.locate("FONTE_STN", {FONTE_STN + ".0000"}) ? CDSAUX.asString("FONTE_STN") : QString();
    return resultado;
}

namespace {
// Builds the valid MA compositions for a year, each in the form iduso.group.code.detail, and
// returns them sorted.
QStringList composicoes(int ano) {
    QStringList l2018 = {
        "0.1.00.000000", "0.1.01.000000", "0.1.02.000000", "0.1.05.000015", "0.1.05.000016", "0.1.14.000008",
        "0.1.14.000009", "0.1.14.000010", "0.1.14.000011", "0.1.14.000012", "0.1.14.000013", "0.1.14.000014",
        "0.1.15.000049", "0.1.15.000050", "0.1.15.000051", "0.1.15.000052", "0.1.15.000053", "0.1.16.000000",
        "0.1.17.000000", "0.1.18.000000", "0.1.19.000000", "0.1.22.000054", "0.1.22.000055", "0.1.22.000056",
        "0.1.22.000057", "0.1.23.000054", "0.1.23.000055", "0.1.23.000056", "0.1.23.000057", "0.1.24.000054",
        "0.1.24.000055", "0.1.24.000056", "0.1.24.000057", "0.1.25.000054", "0.1.25.000055", "0.1.25.000056",
        "0.1.25.000057", "0.1.29.000000", "0.1.30.000000", "0.1.31.000000", "0.1.40.000000", "0.1.90.000021",
        "0.1.90.000022", "0.1.90.000023", "0.1.90.000024", "0.1.91.000025", "0.1.91.000026", "0.1.91.000027",
        "0.1.91.000028", "0.1.92.000000", "0.1.93.000000", "0.2.03.000000", "0.2.12.000000", "0.2.13.000000",
        "0.2.92.000000", "0.2.93.000000"};
    if (ano == 2018)
        return l2018;
    // From 2019 the compositions 0.1.14.000008 to 0.1.14.000014 are removed before the new ones
    // are added.
    QStringList l = l2018.filter(QRegularExpression("^(?!0\\.1\\.14\\.0000(0[89]|1[0-4])$)"));
    l << "0.1.14.000001"
      << "0.1.14.000002"
      << "0.1.32.000000"
      << "0.1.35.000000"
      << "0.1.35.000001"
      << "0.1.35.000099"
      << "0.2.00.000000"
      << "0.2.04.000000";
    if (ano >= 2020) {
        // The detail lengthened to nine digits: group and code in front of the six.
        for (QString& c : l)
            c = c.left(7) + c.mid(2, 1) + c.mid(4, 2) + c.mid(7);
        l << "0.1.14.114000003"
          << "0.1.14.114000004"
          << "0.1.15.115000054"
          << "0.1.15.115000055"
          << "0.1.15.115000056"
          << "0.1.15.115000057"
          << "0.1.15.115000058"
          << "0.1.15.115000059"
          << "0.1.29.129000001"
          << "0.1.32.132000001"
          << "0.1.33.133000000"
          << "0.1.34.134000000"
          << "0.1.36.136000002"
          << "0.1.37.137000000"
          << "0.2.24.224000054"
          << "0.2.24.224000055";
    }
    l.sort();
    return l;
}

// Pads on the left with zeros up to the width, e.g. "49" at width 6 becomes "000049". Longer text
// is left unchanged.
void alonga(QString& texto, int largura) {
    while (texto.size() < largura)
        texto.prepend(u'0');
}
} // namespace

// Only MA has compositions, and only from 2018; any other case gives an empty list.
QStringList TVerificacoesCadastro::Composicoes(const QString& uf) const {
    if (uf != QLatin1String("MA"))
        return {};
    const int a = anoFonte();
    return a >= 2018 ? composicoes(a) : QStringList();
}

// Outside MA, or outside 2018 to 2020, every combination is valid. The arguments are padded in
// place, so the caller sees the zero-filled values.
bool TVerificacoesCadastro::Composicao_valida(QString& Foniduso, QString& FONGRUPO, QString& Foncodigo,
                                              QString& FONRO) const {
    if (UF != QLatin1String("MA"))
        return true;
    const int a = anoFonte();
    if (a < 2018 || a > 2020)
        return true;
    alonga(Foniduso, 1);
    alonga(FONGRUPO, 1);
    alonga(Foncodigo, 2);
    // The detail is nine digits in 2020 and six before, matching the layout composicoes produces
    // for that year.
    alonga(FONRO, a == 2020 ? 9 : 6);
    return Composicoes(UF).contains(Foniduso + "." + FONGRUPO + "." + Foncodigo + "." + FONRO);
}

// Lists the compositions containing Desdobro, or all of them when it is empty, separated by two
// spaces with a carriage return starting a new row.
QString TVerificacoesCadastro::Composicao_valida_string(const QString& Desdobro) const {
    QString resultado;
    int contador = 0;
    for (const QString& c : Composicoes(UF)) {
        if (Desdobro.isEmpty() || c.contains(Desdobro)) {
            if (contador > 4) {
                resultado += QChar(13) + c + "  ";
                contador = 0;
            } else {
                resultado += c + "  ";
            }
        }
        // The counter counts every composition, matched or not, so the row breaks follow position
        // in the full list.
        ++contador;
    }
    return resultado;
}
