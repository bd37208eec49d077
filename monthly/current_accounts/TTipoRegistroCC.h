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
    TColunaObrigatoriaCC(const char* diario_, const char* nome_, const char* rotulo_,
                         bool selecionaNulo_ = true, const char* mostrado_ = "")
        : diario(QString::fromUtf8(diario_)), nome(QString::fromUtf8(nome_)),
          rotulo(QString::fromUtf8(rotulo_)), selecionaNulo(selecionaNulo_),
          mostrado(QString::fromUtf8(mostrado_)) {}
    QString diario;            // journal column tested for null (SQL over the journal and the kind's joins)
    QString nome;              // its name in the listing and in the line
    QString rotulo;            // "**Campo " + rotulo + " (" + nome + ") não pode ser vazio"
    bool selecionaNulo = true; // a null value alone lists the posting
    QString mostrado;          // the name in the line when it is not nome
    QString expressao() const {
        return diario.contains('.') || diario.contains('(') ? diario : QStringLiteral("CONDIA_TCE.") + diario;
    }
};

struct TColunaChaveCC {
    QString diario; // journal column of the key, or an SQL expression over the journal and the kind's joins
    QString nome;   // its name in the grouped rows
    QString expressao() const {
        return diario.contains('.') || diario.contains('(') ? diario : QStringLiteral("CONDIA_TCE.") + diario;
    }
};

struct TColunaEstagioCC {
    QString coluna;    // staging column of the kind
    QString expressao; // SQL over the grouped row G (key names of TColunaChaveCC)
};

using ZELTRA_CONTASCORRENTES_2023_A::TXMLCCListaContasCorrentes_t;

struct TTipoRegistroCC {
    int tag = 0; // the tree's tag of the kind (kCC_<element>.tag)
    // The heads of the missing-field and zero-total listings: "ERRO TAG: " and the kind's error name, some
    // with a trailing blank; a zero-total head of its own where the kind writes another name there.
    bool brancoTituloErro = false;
    bool brancoTituloDetalhamento = true;
    QString tituloDetalhamentoProprio;
    bool textosIECurtos = false; // the posting-kind names of the listing in their short form
    std::vector<TColunaObrigatoriaCC> obrigatorias;
    std::vector<TColunaChaveCC> chaves;
    std::vector<TColunaEstagioCC> colunas; // in staging order, also the key of the earlier-month comparison
    // The staging columns the earlier-month comparison matches for a staged row (besides the ledger
    // account, and the entity when comparaEntidade): unset compares every staging column.
    std::function<QStringList(const TLinhaRegistroCC&)> comparadas;
    bool comparaEntidade = true;
    QString juncoes;             // joins the key expressions need, after the journal's
    bool ordenaPorConta = false; // staged in account order (else entity, key, account)
    // SQL over the grouped row G: a row that fails it is not staged (empty: every row).
    QString estagiaSe;
    // The cancel question right after the missing-field listing, before the zero-total detail.
    bool continuaAntesDoDetalhamento = false;
    // A zero opening balance is compared with the earlier month too (else only a non-zero one).
    bool comparaAberturaZerada = true;
    bool apagaZerados = true;     // the month's rows whose four amounts are zero are purged
    bool semDetalhamento = false; // no zero-total detail listing, whatever the month

    // Texts of the kind.
    std::function<QString(const TLinhaRegistroCC&)> linhaDetalhamento; // zero-total row, before " == SALDO: "
    std::function<QStringList(const TLinhaRegistroCC&)> errosLinha;    // key values a row lacks
    std::function<QStringList(const TLinhaRegistroCC&, int mes)>
        avisosLinha;             // lines that leave the flag alone
    bool avisosPrimeiro = false; // a row's flag-free lines come before its errors
    std::function<QString(const TLinhaRegistroCC&)> invertido;
    std::function<QString(const TLinhaRegistroCC&, const QString& anterior)> diferente;
    std::function<QString(const TLinhaRegistroCC&)> naoEncontrado;
    QString erroGravacao;
    std::function<QString(int mes)> dicaInvertido; // before the "*" rule; empty: the rule alone
    std::function<QString(int mes)>
        dicaDetalhamento; // the zero-total listing's hint, when not the common one

    // The kind's own steps: before anything else (false ends the builder there, as a cancel), after
    // staging (with its list row current, inside the staging transaction) and after the document items,
    // whatever the staging switches.
    std::function<bool(TConstrutorRegistroCC&)> primeiroPasso;
    // After the listings and before the staging, whatever the staging switches: an error leaves the
    // builder before any row of the kind is touched.
    std::function<void(TConstrutorRegistroCC&)> antesEstagio;
    std::function<void(TConstrutorRegistroCC&)> passoProprio;
    std::function<void(TConstrutorRegistroCC&)> ultimoPasso;
    // One document item per stored row.
    std::function<void(TXMLCCListaContasCorrentes_t&, const TLinhaRegistroCC&)> item;
    // Lines of a stored row found while it is written (every entity's in the joint package); they set the
    // flag.
    std::function<QStringList(const TLinhaRegistroCC&)> errosItem;

    QString especific() const { return QStringLiteral("%(") + QString::number(tag) + QStringLiteral(")%"); }

    // The kind's facts, from the record-kind table.
    const ZELTRA_CONTASCORRENTES_2023_A::TRegistroCC& registro() const {
        return *ZELTRA_CONTASCORRENTES_2023_A::RegistroDaTag(tag);
    }
    QString nomeErro() const { return QString::fromUtf8(registro().nomeErro); }
    QString legenda() const { return QString::fromUtf8(registro().legenda); } // the generated-elements row
    QString tabela() const { return QString::fromUtf8(registro().tabela); }   // ADP_CCR_<T>
    QString tituloErro() const {
        return QStringLiteral("ERRO TAG: ") + nomeErro() +
               (brancoTituloErro ? QStringLiteral(" ") : QString());
    }
    QString tituloDetalhamento() const {
        if (!tituloDetalhamentoProprio.isEmpty())
            return tituloDetalhamentoProprio;
        return QStringLiteral("ERRO TAG: ") + nomeErro() +
               (brancoTituloDetalhamento ? QStringLiteral(" ") : QString());
    }
};
