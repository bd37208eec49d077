/*
 * Recording implementations of the two funding-source list interfaces. FakeListaFiltro keeps names
 * and categories in parallel lists, counts calls to Limpa, and answers Marcadas from a list the
 * test sets. FakeListaComplemento keeps the arguments of the last Preenche call and counts the
 * calls.
 */
#pragma once
// Targets of the funding-source filters and pick lists that only record what they get.
#include "rules/IListaComplementoFonte.h"
#include "rules/IListaFiltroFonte.h"

class FakeListaFiltro : public QObject, public IListaFiltroFonte {
    Q_OBJECT
    Q_INTERFACES(IListaFiltroFonte)
public:
    void Limpa() override {
        nomes.clear();
        categorias.clear();
        ++limpezas;
    }
    void Adiciona(const QString& Nome, int Categoria) override {
        nomes << Nome;
        categorias << Categoria;
    }
    QList<int> Marcadas() const override { return marcadas; }

    QStringList nomes;
    QList<int> categorias, marcadas;
    int limpezas = 0;
};

class FakeListaComplemento : public QObject, public IListaComplementoFonte {
    Q_OBJECT
    Q_INTERFACES(IListaComplementoFonte)
public:
    void Preenche(const QStringList& Textos, const QStringList& Codigos, TCargaComplemento Carga) override {
        textos = Textos;
        codigos = Codigos;
        carga = Carga;
        ++cargas;
    }
    // Both lists start as "antes", so a test can tell a fill with empty lists apart from no fill
    // at all.
    QStringList textos{"antes"}, codigos{"antes"};
    TCargaComplemento carga = TCargaComplemento::Fonte;
    int cargas = 0;
};
