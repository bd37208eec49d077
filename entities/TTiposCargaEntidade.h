#pragma once
// The record kinds an entity file may carry, as data: element, staging table, progress text and the
// element-to-column rules. One engine (TCarregaXMLEntidade) reads them.
#include <QString>
#include <QStringList>
#include <vector>

// How an element's text reaches its column.
enum class TConversaoCarga {
    Texto,             // as written
    Aplicacao,         // application code normalised by the exercise
    Orgao,             // the body, which is also the record's entity
    DoisDigitos,       // a number written with at least two digits
    QuatroDigitos,     // a number written with at least four digits
    Despesa,           // expense classification, converted in previous-year mode
    Receita,           // revenue classification, converted in previous-year mode
    Corte255,          // the first 255 characters
    Fundeb,            // the fixed part of an application code, FUNDEB "S"
    NaoFundeb,         // the fixed part of an application code, FUNDEB "N"
    TipoConvenio,      // an agreement type in the state's layout of the exercise
    Digitos,           // the digits only
    DigitosDoisDigitos // the digits read as a number and written with at least two digits
};

// One element rule: the element's upper-cased qualified name, the parent it must (or, with a leading
// "!", must not) stand under, the column and the conversion.
struct TRegraCarga {
    const char* elemento;
    const char* pai; // null: any parent
    const char* coluna;
    TConversaoCarga conversao = TConversaoCarga::Texto;
    int desde = 0; // read only from this exercise on; 0: in every one
};

// Attributes that go to a column only on some elements: those under a parent of this raw name, or
// those of an element of this raw name (names as written, case included).
struct TRegraAtributo {
    const char* paiBruto;
    const char* elementoBruto;
    const char* coluna;
};

// Completions of a current-account row before it is stored.
enum class TComplementoCarga {
    // A column still blank: the carried-over commitment's value (previous-year mode), else the default.
    DoResto,
    // A classification the chart's expense table refuses: the carried-over commitment's one.
    CategoriaDoResto,
    // A blank fund (previous-year mode): fund and application code of the municipality's agreement.
    FonteDoConvenio,
    // Previous-year mode: the column follows the entity's kind; the file's value is not read.
    FonteDaEntidade
};

struct TRegraComplemento {
    TComplementoCarga regra;
    const char* coluna;
    int exercicio = 0;                                  // only in this exercise; 0: in every one
    const char* origem = nullptr;                       // the carried-over commitment's column
    TConversaoCarga conversao = TConversaoCarga::Texto; // of the origin's value
    const char* padrao = nullptr;                       // what a column still blank becomes
};

struct TTipoCarga {
    const char* elemento;       // the record element, upper case
    const char* tabela;         // its staging table
    const char* progresso;      // wait-window text; null leaves the text as it was
    bool entidade;              // current accounts: the record's "ENTIDADE" is its entity
    const char* colunaAtributo; // every attribute of every element of the record goes there; null: none
    bool soTexto;               // registers: rules only on text elements
    std::vector<TRegraCarga> regras;
    std::vector<TRegraAtributo> atributos = {};
    std::vector<TRegraComplemento> complementos = {};
    int atributoDesde = 0; // the attribute column is written only from this exercise on
};

// Attributes of an element of this raw name go to the column in a register record of any kind, where
// the record's table has that column.
struct TAtributoCadastro {
    const char* elementoBruto;
    const char* coluna;
};
const std::vector<TAtributoCadastro>& AtributosCadastroQualquerTipo();

// The 35 current-account kinds, in the order the walk tests them.
const std::vector<TTipoCarga>& TiposContaCorrente();
// The nine register kinds.
const std::vector<TTipoCarga>& TiposCadastro();
// The elements every record of a family carries, as the court's documents name them: a record without
// one of them, or with it empty, is refused rather than stored with a placeholder (an amount of 0.00).
// Current accounts: the account and the movement block (the entity is each kind's own).
const QStringList& ElementosExigidosContaCorrente();
// Trial balance (one MovimentoMensal): the account, its entity and the movement block.
const QStringList& ElementosExigidosBalancete();
// The staging tables a removal empties, in order.
QStringList TabelasCadastro();
QStringList TabelasContaCorrente();
