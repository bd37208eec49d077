#pragma once
// The re-send registers document of another entity: every staged register row of one entity marked
// for one month (REENVIO "01".."13"), written on the older registers tree to the output folder.
#include "core/ICanalRodada.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TConexao;

// An entity the screen may write for: not one that generates its own files here, nor the client's own.
struct TEntidadeReenvio {
    QString empresa; // as the database holds it
    QString nome;
    QString rotulo() const { return empresa + QLatin1Char(' ') + nome; }
};

// The entity picker's list.
QString SqlEntidadesReenvio();
// The entity of that number when it may be chosen; none for an empty, non-numeric or refused number.
std::optional<TEntidadeReenvio> ConfereEntidadeReenvio(TConexao& conexao, const QString& numero);

// Month items of the screen: "Janeiro" .. "Dezembro", "13º Encerramento " (the blank is in the file name).
QStringList MesesReenvioEntidade();

// What the screen shows of a run; every call comes on the caller's thread. Rows take the states of
// TEstadoLinha.
class ICanalReenvioEntidade : public ICanalRodada {
public:
    virtual void limpaLog() {}
    virtual void arquivoAtual(const QString& /*nome*/) {}
    // Returns the line's index.
    virtual int adicionaLinha(const QString& nome, int registros, const QString& descricao) = 0;
    virtual void barra(int /*posicao*/, int /*maximo*/) {}
    virtual void total(int /*posicao*/, int /*maximo*/) {}
    virtual void salvando(bool /*inicio*/) {}
    void zeraBarras() override {
        barra(0, 1);
        total(0, 1);
    }
};

struct TEscolhasReenvioEntidade {
    int mes = 0;      // 1..13; 0 when none is chosen
    QString entidade; // as typed
};

// A message for the user; `atencao`: a warning box titled "Atenção".
struct TAvisoReenvio {
    QString texto;
    bool atencao = false;
};

struct TResultadoReenvioEntidade {
    enum class Foco { Nenhum, Mes, Entidade };
    bool gerado = false; // the file was written in full
    QString arquivo;
    std::vector<TAvisoReenvio> avisos; // in the order shown
    Foco foco = Foco::Nenhum;
};

class TReenvioEntidade {
public:
    explicit TReenvioEntidade(TConexao& conexao) : conexao_(conexao) {}

    // Number of steps of the overall gauge: the header's line and two per table.
    static constexpr int kPassosTotal = 19;
    // The file's name for the checked entity, the year and the month item's text.
    static QString NomeArquivo(const QString& empresa, const QString& exercicio, int mes);

    TResultadoReenvioEntidade Gera(const TEscolhasReenvioEntidade& escolhas, ICanalReenvioEntidade& canal);

private:
    TConexao& conexao_;
};
