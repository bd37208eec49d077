#pragma once
// The text rules of the registers document: number-and-year references, bank agencies and accounts,
// the court's codes for account kinds and bidding modalities, dates, amounts and file names.
#include "core/TValor.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class TFormatacaoCadastros {
public:
    // A free-typed "number/year" as number, "/" and a four-digit year; Ano fills a missing year.
    static QString FormataNumeroAno(const QString& Texto, const QString& Ano);

    // Agency without court numbers: the first four digits left-padded to 5 and the sixth digit ("0").
    static QString CodigoAgencia(const QString& Agencia);
    static QString DVAgencia(const QString& Agencia);
    // Account without court numbers: the digits before the last character, and that character.
    static QString NumeroConta(const QString& Conta);
    static QString DVConta(const QString& Conta);

    // Account kind from the first four characters of the chart account; throws ErroConversao.
    static int TipoContaCorrente(const QString& Balco);
    // Bidding modality code from the contract's modality text (5, 6 and 9 are without bidding).
    static int ModalidadeLicitacao(const QString& Modalidade);
    static bool SemLicitacao(int Codigo) { return Codigo == 5 || Codigo == 6 || Codigo == 9; }

    // "YYYY-MM-DD"; a null date throws ErroConversao naming the field.
    static QString Data(const QVariant& Valor, const QString& Campo);
    // An amount kept as text in a staging row, read as a number: "36000.00", "1.234,56" or "1,234.56" (the
    // last point or comma is the decimal one, the other groups thousands). ErroConversao naming the
    // field for an empty text, a text that is not an amount, one with more than two decimals ("1.234",
    // "0,001"), or an amount beyond the amount type.
    static TValor ValorTexto(const QString& Texto, const QString& Campo);
    // The error of an amount with more than two decimals, as written ("1.234") or stored ("0.0010").
    static QString MaisDeDuasCasas(const QString& Valor, const QString& Campo);
    // A whole number from a field; a null field is 0, a text that is not a number throws ErroConversao.
    static int Inteiro(const QVariant& Valor);

    // The first and last day of period 1..13 (13: 31 December).
    static QDate PrimeiroDia(int Mes, int Ano);
    static QDate UltimoDia(int Mes, int Ano);

    static QString NomeArquivo(const QString& Tipo, const QString& AnoSchema, int Mes,
                               const QString& MesTexto, bool Reenvio);
    // Names the document had in earlier versions, deleted before a new one is written.
    static QStringList NomesAntigos(const QString& Tipo, const QString& AnoSchema, const QString& MesTexto,
                                    bool Reenvio);
    // The names a run removes and writes: the older ones, then the file's own.
    static QStringList Arquivos(const QString& Tipo, const QString& AnoSchema, int Mes,
                                const QString& MesTexto, bool Reenvio);
};
