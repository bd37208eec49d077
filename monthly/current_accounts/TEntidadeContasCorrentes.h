#pragma once
// The entity of a current-accounts run as the statements see it: one local entity, or, in the
// court-code run, every entity that shares the run's court code; empty, every entity. It gives the
// journal condition, the entity column of the grouped rows and the entity the builders store, replace
// and read back their rows under. Conditions are fixed text; the values travel as parameters.
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TConexao;

class TEntidadeContasCorrentes {
public:
    TEntidadeContasCorrentes() = default;
    TEntidadeContasCorrentes(const QString& entidade, const QString& codigo, bool porCodigo);

    bool todas() const { return entidade_.isEmpty(); }
    bool porCodigo() const { return porCodigo_; }
    QString entidade() const { return entidade_; }
    QString codigo() const { return codigo_; }

    // Journal rows of the run (:ENTIDADE or :CODZELTRA); empty for every entity.
    QString filtroDiario() const;
    // The entity column of the grouped journal rows: local numbers, or court codes.
    QString colunaDiario() const;
    // The values the conditions name, the storing entity once it is resolved.
    QVariantMap parametros() const;

    // The same scope with the storing entity worked out: the run's entity, or in the court-code run the
    // code's entity of TIPO 1 first, then the lowest number (the run's entity when the code has none).
    TEntidadeContasCorrentes resolvida(TConexao& conexao) const;
    QVariant gravacao() const { return gravacao_; } // null for every entity
    // Condition on a staging table's entity column: the storing entity, or "1=1" for every entity.
    QString condicaoGravadas(const QString& coluna) const;
    // ENTIDADE_QORN and ENTIDADE_ZELTRA of a staged row from the entity column of its group.
    QString colunasGravadas(const QString& ug) const;

private:
    QString entidade_, codigo_;
    bool porCodigo_ = false;
    QVariant gravacao_;
};
