#pragma once
// The fields of a data-entry screen declared as a table: each one's control, label and column, shown from
// and read into a record. The screens hold no rule: they only move values between controls and records.
#include "pension/TRegistroTabela.h"
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QFormLayout;
class QToolButton;
class QWidget;
class TNavegacaoTeclas;

enum class TTipoCampoTela { Texto, Valor, Inteiro, Real, Data, Lista, Memo };

struct TCampoTela {
    const char* controle; // object name
    const char* rotulo;
    const char* campo;
    TTipoCampoTela tipo = TTipoCampoTela::Texto;
    QStringList itens = {};      // Lista: the texts shown
    QStringList valores = {};    // Lista: the values stored
    const char* ajuda = nullptr; // help key, or none
    const char* nome = nullptr;  // how messages name the field; the label when none
    int casas = -1;              // Real: the decimals shown ("1000,00000"); -1 shows the value as it is
};

class TCamposTela {
public:
    // Builds the controls into the form layout; a help key adds a help button that calls abreAjuda.
    TCamposTela(QWidget* pai, QFormLayout* layout, std::vector<TCampoTela> campos,
                std::function<void(const QString& chave)> abreAjuda = {});
    ~TCamposTela();
    void mostra(const TRegistro& r);
    // Shows only these columns of the record.
    void mostra(const TRegistro& r, const QStringList& so);
    void le(TRegistro& r) const;
    // The first field whose text cannot be its column's value (an amount, a number, a date that does
    // not exist): a message that names it, and the column. Empty when every field can be read.
    struct TRecusa {
        QString mensagem;
        QString campo;
    };
    TRecusa verifica() const;
    void limpa();
    QWidget* controle(const QString& campo) const { return porCampo_.value(campo); }
    // Focuses the control of a column (nothing for an unknown one).
    void foca(const QString& campo) const;
    const std::vector<TCampoTela>& campos() const { return campos_; }
    // Sets a line edit's input mask (empty removes it); a masked edit with no digit typed reads as empty.
    void mascara(const QString& campo, const QString& mascara) const;
    // The label of a column's row.
    void rotulo(const QString& campo, const QString& texto) const;
    // Shows or hides a column's control with its label.
    void visivel(const QString& campo, bool sim) const;
    // Puts a small button beside a column's control (the entity picker, for one); it follows the edit
    // mode as the fields do.
    QToolButton* botaoAoLado(const QString& campo, const QString& nome, const QString& dica);

    // Enter or Down moves to the next usable field, Up to the previous one (lists: Enter only, unless the
    // navigation's SetasEmListas). A screen may take a move first, for jumps across pages: return true
    // when it moved the focus itself.
    std::function<bool(const QString& campo, bool avanca)> Salto;
    TNavegacaoTeclas& navegacao() const { return *navegacao_; }
    // Moves the focus from a column's control; false when there is no usable field that way.
    bool move(const QString& campo, bool avanca) const;

private:
    std::vector<TCampoTela> campos_;
    QHash<QString, QWidget*> porCampo_;
    QFormLayout* layout_;
    std::unique_ptr<TNavegacaoTeclas> navegacao_;
};
