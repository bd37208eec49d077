#pragma once
// Ratios taken in pairs: each pair times the measured side and its reference back to back, the side that
// goes first alternating from pair to pair, and the ratio is the median of the pairs' ratios, so a machine
// whose load changes between pairs moves both sides of a pair alike. The floor of the journal benchmarks
// is the sorted grouping of the entity's journal lines, on the faster of its sorted plans.
#include "bench/BenchComum.h"
#include "core/TConsulta.h"
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

inline double Mediana(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t meio = v.size() / 2;
    return v.size() % 2 ? v[meio] : (v[meio - 1] + v[meio]) / 2;
}

struct TPares {
    std::vector<double> lado, referencia, razoes;
    double razao() const { return Mediana(razoes); }
    double menor() const { return razoes.empty() ? 0 : *std::min_element(razoes.begin(), razoes.end()); }
    double maior() const { return razoes.empty() ? 0 : *std::max_element(razoes.begin(), razoes.end()); }
    // "name: 1.234 s against 0.987 s (medians); ratio 1.25 (pairs 1.10-1.40, n=5; target ...)"
    void imprime(const char* nome, const char* alvo) const {
        std::printf("%s: %.3f s against %.3f s (medians); ratio %.2f (pairs %.2f-%.2f, n=%zu; target %s)\n",
                    nome, Mediana(lado), Mediana(referencia), razao(), menor(), maior(), razoes.size(), alvo);
    }
};

inline double Cronometra(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return segundos(t);
}

inline TPares MedePares(int pares, const std::function<void()>& lado,
                        const std::function<void()>& referencia) {
    TPares r;
    for (int i = 0; i < pares; ++i) {
        double a = 0, b = 0;
        if (i % 2 == 0) {
            a = Cronometra(lado);
            b = Cronometra(referencia);
        } else {
            b = Cronometra(referencia);
            a = Cronometra(lado);
        }
        r.lado.push_back(a);
        r.referencia.push_back(b);
        r.razoes.push_back(b > 0 ? a / b : 0);
    }
    return r;
}

// The entity's journal up to a date grouped by account, on a sorted plan: the plan the optimiser would
// otherwise pick walks the account index and reads the lines out of order.
class TPisoOrdenado {
public:
    TPisoOrdenado(TConexao& conexao, int ug, const QDate& fim) : ug_(ug), fim_(fim) {
        const QString somas =
            QStringLiteral("SELECT BALCO, SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE WHERE UG = "
                           ":UG AND DATAE <= :FIM GROUP BY BALCO ");
        const char* planos[] = {"PLAN SORT (CONDIA_TCE INDEX (IX_CONDIA_TCE_UG_DATAE))",
                                "PLAN SORT (CONDIA_TCE NATURAL)"};
        double melhor = 1e99;
        for (const char* p : planos) {
            TConsulta q(conexao, somas + QString::fromLatin1(p));
            executa(q); // warms the cache
            const double t = Cronometra([&] { executa(q); });
            if (t < melhor) {
                melhor = t;
                sql_ = q.sql();
                plano_ = QString::fromLatin1(p);
            }
        }
        consulta_ = std::make_unique<TConsulta>(conexao, sql_);
    }
    // Reads the grouping to its end; the number of accounts.
    int executa() { return executa(*consulta_); }
    const QString& plano() const { return plano_; }

private:
    int executa(TConsulta& q) {
        q.setParam(QStringLiteral("UG"), ug_);
        q.setParam(QStringLiteral("FIM"), fim_);
        int contas = 0;
        for (q.abre(); !q.eof(); q.proximo())
            ++contas;
        q.fecha();
        return contas;
    }
    int ug_;
    QDate fim_;
    QString sql_, plano_;
    std::unique_ptr<TConsulta> consulta_;
};
