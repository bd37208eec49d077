/*
 * Copies a named template database from the test-data folder into a temporary directory the object
 * owns, so each test writes its own file; parametros hands out that copy's path as connection
 * settings.
 */
#include "tests/support/BancoTeste.h"
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

BancoTeste::BancoTeste(const QString& modelo) {
    const QString origem = QStringLiteral(ZELTRA_TEST_DATA) + "/" + modelo;
    if (!QFileInfo::exists(origem))
        throw std::runtime_error(("template database missing: " + origem).toStdString());
    caminho_ = dir_.path() + "/" + modelo;
    if (!QFile::copy(origem, caminho_))
        throw std::runtime_error(("cannot copy " + origem).toStdString());
    // Owner read and write, so the copy is writable whatever permissions the template carried.
    QFile::setPermissions(caminho_, QFile::ReadOwner | QFile::WriteOwner);
}

TParametrosConexao BancoTeste::parametros() const {
    TParametrosConexao p;
    p.banco = caminho_;
    return p;
}

QString DadosTeste(const QString& nome) {
    return QStringLiteral(ZELTRA_TEST_FONTES) + "/" + nome;
}
