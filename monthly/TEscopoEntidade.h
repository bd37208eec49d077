#pragma once
// The entity a monthly statement reads: one local entity, or, in the court-code package, every entity
// that shares the run's court code; empty, every entity. It gives the condition on an entity column, the
// values that condition binds, and the entity the current-account builders store their rows under.
// Conditions are fixed text; the values travel as parameters (:ENTIDADE, :CODZELTRA).
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TConexao;
class TdmMensais;

class TEscopoEntidade {
public:
    TEscopoEntidade() = default;
    TEscopoEntidade(const QString& entidade, const QString& codigo, bool porCodigo);
    // The run's scope as the monthly module holds it (ENTIDADE, CODZELTRA, GERA_CODIGO_ZELTRA).
    static TEscopoEntidade DaRodada(const TdmMensais& m);
    // The scope of the package's own sums: the run's in the one-entity package, every entity in the
    // joint or consolidated one.
    static TEscopoEntidade DoPacote(const TdmMensais& m);
    // The scope the client's settings give an entity before any run: its court code when
    // CADCLI.ADP_TIPOBALANC is "G", else the entity alone.
    static TEscopoEntidade DoCliente(TConexao& conexao, const QString& entidade);
    // Every entity of one court code, whatever entity asked (nothing stored under it until resolved).
    static TEscopoEntidade DoCodigo(const QString& codigo);

    // The run's entity alone, also in the court-code package (the documents stored per local entity).
    // A court code without an entity has none to keep: it stays as it is.
    TEscopoEntidade soEntidade() const {
        return soCodigo_ ? *this : TEscopoEntidade(entidade_, codigo_, false);
    }

    bool todas() const { return entidade_.isEmpty() && !soCodigo_; }
    bool porCodigo() const { return porCodigo_; }
    QString entidade() const { return entidade_; }
    QString codigo() const { return codigo_; }
    int numeroEntidade() const { return entidade_.toInt(); }
    int numeroCodigo() const { return codigo_.toInt(); } // 0 for an entity without a court code

    // The entity column belongs to the scope: "col=:ENTIDADE", or an EXISTS over TABEMPRESA under alias
    // (which must differ from the column's own alias); empty for every entity.
    QString expressao(const QString& coluna, const QString& alias = QStringLiteral("Z")) const;
    // The same as a condition to append: " AND " + expressao + " ".
    QString condicao(const QString& coluna, const QString& alias = QStringLiteral("Z")) const;
    // The values the conditions name, and the storing entity once it is resolved.
    QVariantMap parametros() const;
    // The entities in scope, in number order.
    QList<int> entidades(TConexao& conexao) const;

    // Journal rows of the run (CONDIA_TCE.UG in scope); empty for every entity.
    QString filtroDiario() const;
    // The entity column of the grouped journal rows: local numbers, or court codes.
    QString colunaDiario() const;
    // CAMPO_ENTIDADE_ZELTRA of the run: the same column, blank-padded.
    QString campoEntidade() const { return QLatin1Char(' ') + colunaDiario() + QLatin1Char(' '); }

    // The same scope with the storing entity worked out: the run's entity, or in the court-code run the
    // code's entity of TIPO 1 first, then the lowest number (the run's entity when the code has none).
    TEscopoEntidade resolvida(TConexao& conexao) const;
    QVariant gravacao() const { return gravacao_; } // null for every entity
    // Condition on a staging table's entity column: the storing entity, or "1=1" for every entity.
    QString condicaoGravadas(const QString& coluna) const;
    // ENTIDADE_QORN and ENTIDADE_ZELTRA of a staged row from the entity column of its group.
    QString colunasGravadas(const QString& ug) const;

private:
    QString entidade_, codigo_;
    bool porCodigo_ = false;
    bool soCodigo_ = false; // a court code with no entity of its own
    QVariant gravacao_;
};
