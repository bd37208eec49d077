#pragma once
// What the demo's run tests share: the demo client's ZELTRA.INI, a file of db/demo/entrada loaded through
// the import's steps, and the current-accounts document a run left in the output folder.
#include "entities/TCarregaXMLEntidade.h"
#include "monthly/TCanalGravador.h"
#include "monthly/TdmMensais.h"
#include "tests/support/BancoTeste.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

// The client's section of ZELTRA.INI in the program folder: the exercise's output folder and the SIAFI code.
inline bool EscreveZeltraIniDemo(const QString& programa, int exercicio, const QString& saida,
                                 const QByteArray& siafi) {
    QFile ini(QDir(programa).filePath("ZELTRA.INI"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write("[98765432/0001-98]\r\nDIR" + QByteArray::number(exercicio) + "=" + (saida + "/").toUtf8() +
              "\r\nSIAFI_CODIGO=" + siafi + "\r\n");
    return true;
}

inline QString PastaFontes() {
    return QDir(DadosTeste("../..")).absolutePath();
}

// A file of db/demo/entrada as the import screen takes it: prepared on a copy in `temporaria`, validated
// against the XSD folder `xsd` when one is given, and loaded with `escolhas`. Empty when loaded; otherwise
// what the import told.
inline QString CarregaEntradaDemo(TDM& dm, const QString& nome, TEscolhasCarga escolhas, int exercicio,
                                  const QString& temporaria, const QString& xsd = {}) {
    const QString original = QDir(PastaFontes()).filePath("db/demo/entrada/" + nome);
    const TArquivoPreparado p = PreparaArquivoEntidade(original, temporaria, exercicio);
    if (!p.erro.isEmpty())
        return p.erro;
    if (!xsd.isEmpty()) {
        const QString invalido = ValidaArquivoEntidade(p, xsd, escolhas.anterior, exercicio);
        if (!invalido.isEmpty())
            return invalido;
    }
    escolhas.usa(p);
    const TResultadoCarga r = TCarregaXMLEntidade(dm).Executa(escolhas);
    return r.ok ? QString() : r.mensagem;
}

// The current-accounts document a run left in `pasta`; empty when there is none.
inline QByteArray DocumentoContasCorrentes(const QString& pasta) {
    QDirIterator it(pasta, QDir::Files);
    while (it.hasNext()) {
        const QString caminho = it.next();
        if (caminho.contains("CONTAS-CORRENTES")) {
            QFile f(caminho);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
    }
    return {};
}

// A one-entity current-accounts run of the month, every part ticked, as the monthly screen starts it; the
// log of an earlier run is cleared first.
inline void GeraContasCorrentesDemo(TdmMensais& m, TCanalGravador& canal, const QString& entidade, int mes,
                                    const QString& nomeMes, const QString& ano) {
    canal.log.clear();
    for (bool& parte : canal.partes)
        parte = true;
    m.ENTIDADE = entidade;
    m.CNPJ_CLI = "98765432/0001-98";
    m.escolhas.mesIndice = mes - 1;
    m.escolhas.mesTexto = nomeMes;
    m.escolhas.tipoIndice = 0;
    m.escolhas.tipoTexto = "BALANCETE-ISOLADO";
    m.GERA_ISOLADO = true;
    m.gravatabela = true;
    m.ANOSCHEMA = ano;
    m.escolhas.contaCorrente = true;
    m.RetomaRodada();
    m.GerarXML();
}
