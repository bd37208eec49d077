#pragma once
// The run channel between the annual generators and whoever shows them: the annual screen, or the
// recorder of tests and headless runs. Message boxes go through the message interface.
#include <QString>
#include <QStringList>
#include <vector>

// States of a log line (its image): error, done, in progress.
enum TEstadoAnual { esaErro = 0, esaFeito = 1, esaAndamento = 2 };

class ICanalAnual {
public:
    virtual ~ICanalAnual() = default;
    // The current document ("Dados de Balanço", "Mapa de Precatórios").
    virtual void defineStatus(const QString& texto) = 0;
    // A log line in progress; the index the state refers to.
    virtual int insere(const QString& descricao) = 0;
    virtual void defineEstado(int linha, int estado) = 0;
    // Steps of the current part.
    virtual void defineProgresso(int posicao, int total) = 0;
    // A line of the error memo.
    virtual void adicionaErro(const QString& texto) = 0;
    // Lets the screen repaint and see its cancel button; true when a cancel was asked.
    virtual bool cancelado() = 0;
    // The wait window while the file is saved.
    virtual void aguarde(bool mostrar) = 0;
};

// Keeps what a run showed.
class TCanalAnualGravador : public ICanalAnual {
public:
    struct Linha {
        QString status;
        QString descricao;
        int estado = esaAndamento;
    };
    void defineStatus(const QString& texto) override { status = texto; }
    int insere(const QString& descricao) override {
        linhas.push_back({status, descricao, esaAndamento});
        return int(linhas.size()) - 1;
    }
    void defineEstado(int linha, int estado) override {
        if (linha >= 0 && linha < int(linhas.size()))
            linhas[size_t(linha)].estado = estado;
    }
    void defineProgresso(int, int) override {}
    void adicionaErro(const QString& texto) override { erros << texto; }
    // Asks for the cancel once `cancelaApos` lines were written (-1: never).
    bool cancelado() override { return cancelaApos >= 0 && int(linhas.size()) >= cancelaApos; }
    void aguarde(bool) override {}

    QStringList descricoes() const {
        QStringList r;
        for (const Linha& l : linhas)
            r << l.descricao;
        return r;
    }

    QString status;
    std::vector<Linha> linhas;
    QStringList erros;
    int cancelaApos = -1;
};
