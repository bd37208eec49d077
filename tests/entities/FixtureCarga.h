/*
 * Test fixture over FixtureDM that writes XML text into its own temporary folder, runs
 * TCarregaXMLEntidade loads and removals through dm, and reads results back with plain SQL. A test
 * usually calls escreve to get a path, passes it to carrega, then checks tables with conta or
 * valor; exclui undoes a load by type, entity and month. The free functions at the end build
 * current-accounts files from record fragments: Movimento gives one movement block,
 * Disponibilidade wraps it, and ArquivoContasCorrentes adds the header and list around the
 * records.
 */
#pragma once
// The import on a copy of the demo municipality (SP, exercise 2024): entity 2 has the court code 102,
// entity 3 the code 103. Files are written into a throwaway folder.
#include "entities/TCarregaXMLEntidade.h"
#include "tests/support/FixtureDM.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class FixtureCarga : public FixtureDM {
protected:
    // Both defaults go straight to FixtureDM, so a test that names no model works on the 2024 demo
    // copy.
    explicit FixtureCarga(const char* modelo = "DEMO.FDB", int exercicio = 2024)
        : FixtureDM(modelo, exercicio) {}
    // WriteOnly truncates, so writing the same name twice replaces the earlier content. A failed
    // open is only recorded as a failure and the path is still returned.
    QString escreve(const QString& nome, const QByteArray& conteudo) {
        const QString caminho = QDir(pasta.path()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    // Each call builds a fresh TCarregaXMLEntidade on the shared dm, so no state is kept between
    // loads except what the database holds.
    TResultadoCarga carrega(TTipoArquivoCarga tipo, const QString& arquivo, const QString& entidade = "2",
                            int mes = 1, bool anterior = false) {
        TEscolhasCarga e;
        e.tipo = tipo;
        e.mes = mes;
        e.entidade = entidade;
        e.anterior = anterior;
        e.arquivo = arquivo;
        TCarregaXMLEntidade c(*dm);
        return c.Executa(e);
    }
    // Same choices as carrega but with excluir set and no file.
    TResultadoCarga exclui(TTipoArquivoCarga tipo, const QString& entidade = "2", int mes = 1) {
        TEscolhasCarga e;
        e.tipo = tipo;
        e.mes = mes;
        e.entidade = entidade;
        e.excluir = true;
        TCarregaXMLEntidade c(*dm);
        return c.Executa(e);
    }
    // Parameters are bound by position, starting at index 0. Only the first column of the first
    // row is returned; no row gives a null QVariant.
    QVariant valor(const QString& sql, const QVariantList& parametros = {}) {
        TConsulta q(dm->Conexao, sql);
        for (int i = 0; i < parametros.size(); ++i)
            q.setParam(i, parametros.at(i));
        q.abre();
        return q.eof() ? QVariant() : q.valor(0);
    }
    // Table and condition are pasted into the SQL text, not bound. A null result converts to 0
    // through toInt.
    int conta(const QString& tabela, const QString& condicao = "1 = 1") {
        return valor("SELECT COUNT(*) FROM " + tabela + " WHERE " + condicao).toInt();
    }

    // One throwaway folder per test, shared by escreve and by tests that prepare copies into
    // pasta.path().
    QTemporaryDir pasta;
};

// A current-accounts file of one month: header values and records as given.
inline QByteArray ArquivoContasCorrentes(const QString& registros, const QString& ano = "2024",
                                         const QString& entidade = "102", const QString& mes = "1",
                                         const QString& raiz = "DetalheMovimentoMensal",
                                         const QString& tipo = "BALANCETE-ISOLADO-CONTA-CORRENTE") {
    // A root such as "DetalheMovimentoMensal_14" gets the list element "ContasCorrentes_14"; any
    // other root gets "ContasCorrentes".
    const QString lista = raiz.endsWith("_14") ? "ContasCorrentes_14" : "ContasCorrentes";
    return ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- a -->\n<!-- b -->\n<!-- KALVENTO -->\n<" +
            raiz +
            " xmlns=\"http://tribunal.example/zeltra/xml/dadoscontabeis\" "
            "xmlns:gen=\"http://tribunal.example/zeltra/xml/generico\">\n<Descritor><gen:AnoExercicio>" +
            ano + "</gen:AnoExercicio><gen:TipoDocumento>" + tipo + "</gen:TipoDocumento><gen:Entidade>" +
            entidade + "</gen:Entidade><gen:Municipio>4321</gen:Municipio><gen:MesExercicio>" + mes +
            "</gen:MesExercicio></Descritor>\n<" + lista + ">\n" + registros + "\n</" + lista + ">\n</" +
            raiz + ">\n")
        .toLatin1();
}

inline QString Movimento(const QString& conta, const QString& si = "10.00", const QString& ni = "D",
                         const QString& cr = "1.00", const QString& db = "2.00", const QString& sf = "11.00",
                         const QString& nf = "D") {
    return "<ContaContabil>" + conta + "</ContaContabil><MovimentoContabil><SaldoInicial>" + si +
           "</SaldoInicial><NatInicial>" + ni + "</NatInicial><MovimentoCredito>" + cr +
           "</MovimentoCredito><MovimentoDebito>" + db + "</MovimentoDebito><SaldoFinal>" + sf +
           "</SaldoFinal><NatFinal>" + nf + "</NatFinal></MovimentoContabil>";
}

// Only the initial balance reaches Movimento; the other movement values keep their defaults.
inline QString Disponibilidade(const QString& conta = "821110100", const QString& fonte = "01",
                               const QString& entidade = "102", const QString& si = "10.00") {
    return "<DisponibilidadeFinanceira><Entidade>" + entidade + "</Entidade><FonteRecursos>" + fonte +
           "</FonteRecursos><CodigoAplicacao>1100000</CodigoAplicacao>" + Movimento(conta, si) +
           "</DisponibilidadeFinanceira>";
}
