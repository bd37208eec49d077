#pragma once
// The searches of the supplier and contract lookups: a statement and its bound values.
// LIKE patterns keep the user's own % and _.
#include <QDate>
#include <QString>
#include <QVariantMap>

struct TPesquisaSql {
    QString sql;
    QVariantMap valores;
};

enum class TOpcaoPesquisaFornecedor { Codigo = 0, RazaoSocial, NomeFantasia, Documento };

// contem: the text may stand anywhere (else the value begins with it); an empty text lists every supplier.
TPesquisaSql PesquisaFornecedor(TOpcaoPesquisaFornecedor opcao, bool contem, const QString& texto);

struct TFiltrosContrato {
    QString numero; // "NNNN/AA" as typed; "/" alone is the empty mask
    QDate assinatura;
    QDate publicacao;
    QString objeto; // beginning with ";": searched anywhere
};

TPesquisaSql PesquisaContratos(const TFiltrosContrato& f);
