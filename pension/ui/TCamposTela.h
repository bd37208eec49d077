#pragma once
// The fields of a data-entry screen declared as a table: each one's control, label and column, shown from
// and read into a record. The screens hold no rule: they only move values between controls and records.
#include "pension/TRegistroTabela.h"
#include <QHash>
#include <QStringList>
#include <functional>
#include <vector>

class QFormLayout;
class QWidget;

enum class TTipoCampoTela { Texto, Valor, Inteiro, Real, Data, Lista, Memo };

struct TCampoTela {
    const char* controle; // object name
    const char* rotulo;
    const char* campo;
    TTipoCampoTela tipo = TTipoCampoTela::Texto;
    QStringList itens = {};      // Lista: the texts shown
    QStringList valores = {};    // Lista: the values stored
    const char* ajuda = nullptr; // help key, or none
};

class TCamposTela {
public:
    // Builds the controls into the form layout; a help key adds a help button that calls abreAjuda.
    TCamposTela(QWidget* pai, QFormLayout* layout, std::vector<TCampoTela> campos,
                std::function<void(const QString& chave)> abreAjuda = {});
    void mostra(const TRegistro& r);
    void le(TRegistro& r) const;
    void limpa();
    QWidget* controle(const QString& campo) const { return porCampo_.value(campo); }
    // Focuses the control of a column (nothing for an unknown one).
    void foca(const QString& campo) const;
    const std::vector<TCampoTela>& campos() const { return campos_; }

private:
    std::vector<TCampoTela> campos_;
    QHash<QString, QWidget*> porCampo_;
};
