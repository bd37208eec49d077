#pragma once
// One row of a table as column → value, written with bound parameters and logged in the audit log.
// Column names come from the code; every value is a parameter.
#include "core/TValor.h"
#include <QStringList>
#include <QVariantMap>
#include <optional>

class TConexao;
class TConsulta;

using TRegistro = QVariantMap;

// The current row of an open statement as a record (column names upper case).
TRegistro RegistroDaConsulta(const TConsulta& q);

void InsereRegistro(TConexao& conexao, const QString& tabela, const TRegistro& novo);
// Updates the columns of `novo` on the row whose key columns hold the values of `antigo`.
void AlteraRegistro(TConexao& conexao, const QString& tabela, const TRegistro& novo, const TRegistro& antigo,
                    const QStringList& chaves);
void ExcluiRegistro(TConexao& conexao, const QString& tabela, const TRegistro& antigo,
                    const QStringList& chaves);

// The next value of a sequence, read as BIGINT.
qint64 ProximoValor(TConexao& conexao, const QString& sequencia);

// An amount as a user types it: "10000,00", "10.000,00", "-0,5"; a point alone is the decimal point
// ("10000.00", "0.004") unless it groups thousands ("1.000", "1.234.567"). Empty for anything else.
std::optional<TValor> ValorDigitado(const QString& texto);
// The value of an amount column of a record (TValor, number or text as typed); empty for null, blank
// or unreadable text.
std::optional<TValor> ValorDoRegistro(const TRegistro& r, const QString& campo);
// Whether a column of a record is blank (null, or text that is empty when trimmed).
bool CampoVazio(const TRegistro& r, const QString& campo);
