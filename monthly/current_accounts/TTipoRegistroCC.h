#pragma once
// The declaration of one current-account record kind: what the builder engine needs to stage, check
// and write it. Everything a kind says is fixed text of the program; values reach SQL as parameters.
#include "bindings/ZELTRA_CONTASCORRENTES_2023_A.h"
#include "core/TValor.h"
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class TConstrutorRegistroCC;

// One staged row (or one row of a listing) as the kind's texts read it: columns by upper-case name.
struct TLinhaRegistroCC {
    QHash<QString, QVariant> valores;
    QHash<QString, TValor> quantias; // the numeric columns, read exactly
    QString ug; // the row's entity as the journal groups it: a local number, or a court code
    QString texto(const QString& coluna) const { return valores.value(coluna).toString(); }
    // Zero for a NULL or missing column.
    TValor valor(const QString& coluna) const { return quantias.value(coluna); }
    bool vazio(const QString& coluna) const { return texto(coluna).trimmed().isEmpty(); }
    // Amounts as the document writes them: rounded to cents, two decimals and a point.
    QString quantia(const QString& coluna) const { return valor(coluna).texto(2); }
};

struct TColunaObrigatoriaCC {
    QString diario; // journal column tested for null
    QString nome;   // its name in the listing and in the line
    QString rotulo; // "**Campo " + rotulo + " (" + nome + ") não pode ser vazio"
};

struct TColunaChaveCC {
    QString diario; // journal column of the key
    QString nome;   // its name in the grouped rows
};

struct TColunaEstagioCC {
    QString coluna;    // staging column of the kind
    QString expressao; // SQL over the grouped row G (key names of TColunaChaveCC)
};

using ZELTRA_CONTASCORRENTES_2023_A::TXMLCCListaContasCorrentes_t;

struct TTipoRegistroCC {
    int tag = 0;                 // the tree's tag of the kind (kCC_<element>.tag)
    QString tituloErro;          // head of the missing-field listing
    QString tituloDetalhamento;  // head of the zero-total detail listing
    QString legenda;             // the kind's row in the generated-elements list
    QString tabela;              // ADP_CCR_<T>
    bool textosIECurtos = false; // the posting-kind names of the listing in their short form
    std::vector<TColunaObrigatoriaCC> obrigatorias;
    std::vector<TColunaChaveCC> chaves;
    std::vector<TColunaEstagioCC> colunas; // in staging order, also the key of the earlier-month comparison
    bool ordenaPorConta = false;           // staged in account order (else entity, key, account)

    // Texts of the kind.
    std::function<QString(const TLinhaRegistroCC&)> linhaDetalhamento; // zero-total row, before " == SALDO: "
    std::function<QStringList(const TLinhaRegistroCC&)> errosLinha;    // key values a row lacks
    std::function<QString(const TLinhaRegistroCC&)> invertido;
    std::function<QString(const TLinhaRegistroCC&, const QString& anterior)> diferente;
    std::function<QString(const TLinhaRegistroCC&)> naoEncontrado;
    QString erroGravacao;
    std::function<QString(int mes)> dicaInvertido; // before the "*" rule; empty: the rule alone

    // The kind's own checks, run once after staging with its list row current.
    std::function<void(TConstrutorRegistroCC&)> passoProprio;
    // One document item per stored row.
    std::function<void(TXMLCCListaContasCorrentes_t&, const TLinhaRegistroCC&)> item;

    QString especific() const { return QStringLiteral("%(") + QString::number(tag) + QStringLiteral(")%"); }
};
