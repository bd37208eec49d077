/*
 * Shows one group for each signature position (left, centre, right), each with a print checkbox
 * and name, role and CPF fields, and keeps them in the entity's row of the shared CdsAssinatura
 * dataset. The constructor builds the positions and then calls carrega, which loads the XML store
 * or, when the file is absent, creates an empty dataset with one column set per position. grava
 * edits or appends the entity's row, saves the whole dataset back to the file and accepts. Widgets
 * and columns share one naming, the prefixes "FAZ_", "NOME_", "CARGO_" and "CPF_" plus the
 * position.
 */
#include "core/ui/TFDefineAssina.h"
#include "core/Funcoes.h"
#include "core/TDM.h"
#include "core/ui/BotoesConfirmacao.h"
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString TFDefineAssina::kArquivo = QStringLiteral("ASSINATURA_RELATORIO.XML");

TFDefineAssina::TFDefineAssina(TDM& dm, const QString& codEmpresa, QWidget* pai)
    : QDialog(pai), dm_(dm), empresa_(NumeroComZeros(codEmpresa, 4)) {
    setObjectName("FDefineAssina");
    setWindowTitle(QStringLiteral("Definições de Assinaturas para os Relatórios"));
    auto* layout = new QVBoxLayout(this);
    for (const char* p : {"ESQUERDA", "CENTRO", "DIREITA"}) {
        const QString nome = QString::fromLatin1(p);
        // The caption keeps the first letter and lowers the rest: "ESQUERDA" becomes "Esquerda".
        auto* caixa = new QGroupBox(nome.left(1) + nome.mid(1).toLower(), this);
        auto* form = new QFormLayout(caixa);
        Posicao pos{nome, new QCheckBox(QStringLiteral("Imprimir esta assinatura"), caixa),
                    new QLineEdit(caixa), new QLineEdit(caixa), new QLineEdit(caixa)};
        pos.faz->setObjectName("FAZ_" + nome);
        pos.nomePessoa->setObjectName("NOME_" + nome);
        pos.cargo->setObjectName("CARGO_" + nome);
        pos.cpf->setObjectName("CPF_" + nome);
        pos.nomePessoa->setMaxLength(100);
        pos.cargo->setMaxLength(100);
        pos.cpf->setMaxLength(14);
        form->addRow(pos.faz);
        form->addRow(QStringLiteral("Nome:"), pos.nomePessoa);
        form->addRow(QStringLiteral("Cargo:"), pos.cargo);
        form->addRow(QStringLiteral("CPF:"), pos.cpf);
        layout->addWidget(caixa);
        posicoes_.push_back(pos);
    }
    layout->addWidget(BotoesConfirmacao(this, QStringLiteral("Gravar"), [this] { grava(); }));
    carrega();
}

void TFDefineAssina::carrega() {
    TClientDataSet& cds = dm_.CdsAssinatura;
    // A filter left on the shared dataset by another screen is cleared, so locate sees every
    // entity's row.
    cds.setFiltro({});
    if (dm_.XML_DB_EXISTE(kArquivo)) {
        dm_.LOAD_XML_DB(cds, kArquivo);
    } else {
        cds.close();
        cds.defineCampo("COD_EMPRESA", TTipoCampo::Texto, 4);
        for (const Posicao& p : posicoes_) {
            cds.defineCampo("FAZ_" + p.nome, TTipoCampo::Booleano);
            cds.defineCampo("NOME_" + p.nome, TTipoCampo::Texto, 100);
            cds.defineCampo("CARGO_" + p.nome, TTipoCampo::Texto, 100);
            cds.defineCampo("CPF_" + p.nome, TTipoCampo::Texto, 14);
        }
        cds.createDataSet();
    }
    // An entity without a row keeps the new widgets' defaults: unchecked and empty.
    if (!cds.locate("COD_EMPRESA", {empresa_}))
        return;
    for (const Posicao& p : posicoes_) {
        p.faz->setChecked(cds.fieldByName("FAZ_" + p.nome).toBool());
        p.nomePessoa->setText(cds.asString("NOME_" + p.nome));
        p.cargo->setText(cds.asString("CARGO_" + p.nome));
        p.cpf->setText(cds.asString("CPF_" + p.nome));
    }
}

void TFDefineAssina::grava() {
    TClientDataSet& cds = dm_.CdsAssinatura;
    // The filter is cleared before locate here too, so an existing row is edited rather than a
    // second one appended.
    cds.setFiltro({});
    if (cds.locate("COD_EMPRESA", {empresa_})) {
        cds.edit();
    } else {
        cds.append();
        cds.setFieldValue("COD_EMPRESA", empresa_);
    }
    for (const Posicao& p : posicoes_) {
        cds.setFieldValue("FAZ_" + p.nome, p.faz->isChecked());
        cds.setFieldValue("NOME_" + p.nome, p.nomePessoa->text().trimmed());
        cds.setFieldValue("CARGO_" + p.nome, p.cargo->text().trimmed());
        cds.setFieldValue("CPF_" + p.nome, p.cpf->text().trimmed());
    }
    cds.post();
    dm_.SAVE_XML_DB(cds, kArquivo);
    accept();
}
