#pragma once
// The run channel between the annual generators and whoever shows them: the annual screen, or the
// recorder of tests and headless runs. Message boxes go through the message interface.
#include "core/ICanalRodada.h"
#include <QString>
#include <QStringList>
#include <vector>

class ICanalAnual : public ICanalRodada {
public:
    // The current document ("Dados de Balanço", "Mapa de Precatórios").
    virtual void defineStatus(const QString& texto) = 0;
    // A log line in progress; the index the state refers to.
    virtual int insere(const QString& descricao) = 0;
    void defineEstadoLinha(int linha, int estado) override = 0;
    // Steps of the current part.
    virtual void defineProgresso(int posicao, int total) = 0;
    // A line of the error memo.
    void adicionaLinhaLog(const QString& texto) override = 0;
    void zeraBarras() override { defineProgresso(0, 0); }
    // The wait window while the file is saved.
    virtual void aguarde(bool mostrar) = 0;
};

// Keeps what a run showed.
class TCanalAnualGravador : public ICanalAnual {
public:
    struct Linha {
        QString status;
        QString descricao;
        int estado = eslAndamento;
    };
    void defineStatus(const QString& texto) override { status = texto; }
    int insere(const QString& descricao) override {
        linhas.push_back({status, descricao, eslAndamento});
        return int(linhas.size()) - 1;
    }
    void defineEstadoLinha(int linha, int estado) override {
        if (linha >= 0 && linha < int(linhas.size()))
            linhas[size_t(linha)].estado = estado;
    }
    void defineProgresso(int posicao, int) override { progresso = posicao; }
    void adicionaLinhaLog(const QString& texto) override { erros << texto; }
    // Asks for the cancel once `cancelaApos` lines were written (-1: never).
    void processaMensagens() override {
        if (cancelaApos >= 0 && int(linhas.size()) >= cancelaApos)
            pedeCancelamento();
    }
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
    int progresso = 0;
    int cancelaApos = -1;
};
