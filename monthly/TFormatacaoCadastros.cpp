#include "monthly/TFormatacaoCadastros.h"
#include "core/Funcoes.h"
#include "core/ValorExato.h"

namespace {
bool TemDigito(const QString& s) {
    for (const QChar c : s)
        if (c.isDigit())
            return true;
    return false;
}
} // namespace

QString TFormatacaoCadastros::FormataNumeroAno(const QString& Texto, const QString& Ano) {
    const QString s = Texto.trimmed();
    if (!TemDigito(s))
        return QStringLiteral("0/0000");
    QString numero;
    for (const QChar c : s) {
        if (!c.isDigit())
            break;
        numero += c;
    }
    const QString fim = s.right(2);
    if (TemDigito(fim)) {
        // Only the digits make the year: "2020/5" is of 2005, never "20/5".
        const QString digitos = SomenteNumeros(fim).rightJustified(2, '0');
        const QString seculo = digitos.toInt() > 30 ? QStringLiteral("19") : QStringLiteral("20");
        // A reference that starts with text still needs a number before the year.
        return (numero.isEmpty() ? QStringLiteral("0") : numero) + "/" + seculo + digitos;
    }
    if (numero.isEmpty())
        return QStringLiteral("0/0000");
    return numero + "/" + Ano;
}

QString TFormatacaoCadastros::CodigoAgencia(const QString& Agencia) {
    return ZerosEsquerda(5, SomenteNumeros(Agencia).left(4));
}

QString TFormatacaoCadastros::DVAgencia(const QString& Agencia) {
    const QString d = SomenteNumeros(Agencia);
    return d.size() >= 6 ? d.mid(5, 1) : QStringLiteral("0");
}

QString TFormatacaoCadastros::NumeroConta(const QString& Conta) {
    return SomenteNumeros(Conta.left(Conta.size() - 1));
}

QString TFormatacaoCadastros::DVConta(const QString& Conta) {
    return UltimoCaractere(Conta).toUpper();
}

int TFormatacaoCadastros::TipoContaCorrente(const QString& Balco) {
    switch (Inteiro(Balco.left(4))) {
    case 3111:
        return 4;
    case 3114:
        return 3;
    case 3121:
        return 2;
    default:
        return 1;
    }
}

int TFormatacaoCadastros::ModalidadeLicitacao(const QString& Modalidade) {
    const QString m = Modalidade.toUpper();
    if (m.isEmpty())
        return 9;
    // The first test that holds wins: "CONCURSO" before "CONV", "CONCOR" after "CONV".
    static const std::pair<const char*, int> regras[] = {
        {"DISPENSA ART.", 5}, {"DISPENSA", 5}, {"INEX", 6}, {"OUTRO", 9}, {"CONCUR", 1}, {"CONV", 2},
        {"TOMAD", 3},         {"CONCOR", 4},   {"PREG", 7}, {"BEC", 8},   {"LEIL", 11}};
    for (const auto& [texto, codigo] : regras)
        if (m.contains(QString::fromLatin1(texto)))
            return codigo;
    return 0;
}

QString TFormatacaoCadastros::Data(const QVariant& Valor, const QString& Campo) {
    const QDate d = Valor.toDate();
    if (Valor.isNull() || !d.isValid())
        throw ErroConversao(QStringLiteral("Data não informada em %1").arg(Campo));
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString TFormatacaoCadastros::Valor(const QVariant& Valor) {
    return ValorExato(Valor).texto(2);
}

QString TFormatacaoCadastros::Valor(TValor Valor) {
    return Valor.texto(2);
}

int TFormatacaoCadastros::Inteiro(const QVariant& Valor) {
    if (Valor.isNull())
        return 0;
    return TextoParaInteiro(Valor.toString().trimmed());
}

QDate TFormatacaoCadastros::PrimeiroDia(int Mes, int Ano) {
    return Mes >= 13 ? QDate(Ano, 12, 31) : QDate(Ano, Mes, 1);
}

QDate TFormatacaoCadastros::UltimoDia(int Mes, int Ano) {
    return Mes >= 13 ? QDate(Ano, 12, 31) : QDate(Ano, Mes, UltimoDiaMes(Mes, Ano));
}

QString TFormatacaoCadastros::NomeArquivo(const QString& Tipo, const QString& AnoSchema, int Mes,
                                          const QString& MesTexto, bool Reenvio) {
    return Tipo + (Reenvio ? QStringLiteral("_Reenvio_") : QStringLiteral("_")) + AnoSchema + "_" +
           QString::number(Mes).rightJustified(2, '0') + "_" + MesTexto + "_Cadastros-Contabeis_A.XML";
}

QStringList TFormatacaoCadastros::NomesAntigos(const QString& Tipo, const QString& AnoSchema,
                                               const QString& MesTexto, bool Reenvio) {
    return {Tipo +
                (Reenvio ? QStringLiteral("_CadastrosContabeis_A_Reenvio_")
                         : QStringLiteral("_CadastrosContabeis_A_")) +
                AnoSchema + "_" + MesTexto + ".XML",
            Tipo + (Reenvio ? QStringLiteral("_Reenvio_") : QStringLiteral("_")) + AnoSchema + "_" +
                MesTexto + "_Cadastros-Contabeis_A.XML"};
}
