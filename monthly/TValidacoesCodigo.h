#pragma once
// Checks of the codes the monthly documents carry that need no database: bank codes, state
// abbreviations, postal codes, the length and the punctuation of tax numbers.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class TValidacoesCodigo {
public:
    // The court's bank codes, three digits each, in ascending order.
    static const QStringList& CodigosBanco();
    static const QStringList& UnidadesFederacao();

    // An empty code becomes "001"; true for a whole code of the list.
    static bool VALIDA_BANCO(QString& E);
    // Upper-cased; an empty text becomes "SP"; true for a whole abbreviation of the list.
    static bool VALIDA_UF(QString& E);
    // Eight digits become "ddddd-ddd" (true); otherwise CEP is left as it was (false).
    static bool Valida_CEP(QString& CEP);
    // Whether the digits of a tax number fill its kind: "01" CNPJ 14, "02" CPF 11; other kinds pass.
    static bool DocumentoValido(const QString& Tipo, const QString& Numero);
    // Normalised tax number: no value when no rule applies (12 or 13 digits), a null QVariant
    // for a document of fewer than 11 digits (no tax number), else the masked text.
    static std::optional<QVariant> FormataDocumentoFornecedor(const QString& T);
};
