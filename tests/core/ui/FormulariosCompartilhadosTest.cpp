/*
 * Exercises the shared pickers, forms and helpers against the test database of the DMTelaTeste
 * fixture, which supplies dm, conta and the scripted mensageiro. Each test builds a form over dm
 * or its connection and drives it as a user would: it types search text, selects a row or tree
 * item and calls confirma. It then checks the form's result code and the row left current in the
 * form's dataset. Questions are answered in advance through mensageiro.responde, so any answer is
 * queued before the call that asks, and every box shown is recorded for later checks. PortalTest
 * covers publishing through SALVA_WEB, which reads the global vQORN_Passagem rights and resets
 * them when done.
 */
#include "core/Funcoes.h"
#include "core/TErroBanco.h"
#include "core/TPassagemQorn.h"
#include "core/ui/ModoFormulario.h"
#include "core/ui/TFDefineAssina.h"
#include "core/ui/TFrmAguarde.h"
#include "core/ui/TFrmConfiguracao.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "core/ui/TFrmPesquisaVinculo.h"
#include "core/ui/TFrmpesqconta.h"
#include "core/ui/TfrmAppException.h"
#include "tests/core/ui/DMTelaTeste.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

namespace {

// Adds to the fixture two helpers: one seeds the application-code tables and one flattens the
// picker's tree into strings for comparison.
class FormulariosTest : public DMTelaTeste {
protected:
    // The application-code tables belong to the accounting modules; the picker only reads them.
    void criaVinculos() {
        // Each table is created only when RDB$RELATIONS does not list it, so the test runs whether
        // or not the schema already has it.
        if (conta("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VINGRUPO'") == 0)
            dm->Conexao.executa(
                "CREATE TABLE VINGRUPO (VINGRUPO VARCHAR(3) NOT NULL, VINGRUPONOME VARCHAR(100))");
        if (conta("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'VINCODIGO'") == 0)
            dm->Conexao.executa(
                "CREATE TABLE VINCODIGO (VINGRUPO VARCHAR(3) NOT NULL, VINCODIGO VARCHAR(10) NOT "
                "NULL, VINCODIGONOME VARCHAR(100))");
        // Both tables are emptied so every test starts from exactly two groups with one code each,
        // whatever an earlier test left.
        dm->Conexao.executa("DELETE FROM VINCODIGO");
        dm->Conexao.executa("DELETE FROM VINGRUPO");
        // The tests below rely on these two groups: in SP only group 275 is marked as invalid, and
        // in MG 2022 both groups are refused.
        dm->Conexao.executa("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('110', 'GERAL')");
        dm->Conexao.executa("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('275', 'EXTINTO')");
        dm->Conexao.executa(
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('110', '000', "
            "'GERAL')");
        dm->Conexao.executa(
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('275', '001', "
            "'ANTIGO')");
    }
    // Reads column 0 of each top-level item followed by its direct children; deeper levels are
    // ignored. For the seeded data this gives four strings, each group followed by its code.
    QStringList textos(QTreeWidget* arvore) {
        QStringList t;
        for (int i = 0; i < arvore->topLevelItemCount(); ++i) {
            t << arvore->topLevelItem(i)->text(0);
            for (int j = 0; j < arvore->topLevelItem(i)->childCount(); ++j)
                t << arvore->topLevelItem(i)->child(j)->text(0);
        }
        return t;
    }
};

// Searching narrows the dataset to one row, and confirming it accepts the dialog (result 1). The
// dataset cursor stays on that row, so a caller reads EMPRESA and NOME straight from
// cdsLocEmpresa.
TEST_F(FormulariosTest, EntityPickerLeavesTheChosenRowCurrent) {
    TFrmPesquisaEmpresa picker(dm->Conexao);
    picker.cdsLocEmpresa.open();
    // The search text is applied after the dataset is open and shown, and it filters the dataset
    // itself, as the recordCount check shows.
    picker.atualiza();
    picker.pesquisa()->setText("CÂMARA");
    ASSERT_EQ(picker.cdsLocEmpresa.recordCount(), 1);
    picker.selecionaLinha(0);
    picker.confirma();
    // A result of 1 is the dialog's accepted code. The test below uses the same code to tell a
    // confirmed choice from a refused one.
    EXPECT_EQ(picker.result(), 1);
    EXPECT_EQ(picker.cdsLocEmpresa.asString("EMPRESA"), "2");
    EXPECT_EQ(picker.cdsLocEmpresa.asString("NOME"), QStringLiteral("CÂMARA MUNICIPAL DE VALE SERENO"));
}

// With the fixture's default client settings, codes of a refused group are still listed, and the
// suffix only marks them. Only a code item, never a group item, can be confirmed.
TEST_F(FormulariosTest, ApplicationCodesOfRefusedGroupsAreMarkedInSP) {
    criaVinculos();
    TFrmPesquisaVinculo picker(*dm);
    picker.carrega();
    // Each code line shows the group, then the code, then the name. A code of group 275 carries
    // the invalid suffix, while the group line itself has none.
    EXPECT_EQ(textos(picker.arvore()),
              QStringList({"110   GERAL", "110 000   GERAL", "275   EXTINTO",
                           QStringLiteral("275 001   ANTIGO (Inválido p/ ZELTRA)")}));
    // Confirming with a group selected leaves the result not accepted, so the picker stays open.
    picker.arvore()->setCurrentItem(picker.arvore()->topLevelItem(0));
    picker.confirma();
    EXPECT_NE(picker.result(), 1) << "a group is not a choice";
    // A child item is a code, so confirming accepts it and leaves cdsLocVinculo on that group and
    // code.
    picker.arvore()->setCurrentItem(picker.arvore()->topLevelItem(0)->child(0));
    picker.confirma();
    EXPECT_EQ(picker.result(), 1);
    EXPECT_EQ(picker.cdsLocVinculo.asString("VINGRUPO"), "110");
    EXPECT_EQ(picker.cdsLocVinculo.asString("VINCODIGO"), "000");
}

TEST_F(FormulariosTest, ApplicationCodesOfRefusedGroupsAreHiddenInMG) {
    criaVinculos();
    // The state and exercise are changed in the table, and recarrega makes dm->CADCLI see them
    // before the picker reads the rule.
    dm->Conexao.executa("UPDATE CADCLI SET EST = 'MG', MEXER = 2022");
    dm->CADCLI->recarrega();
    TFrmPesquisaVinculo picker(*dm);
    picker.carrega();
    // MG 2022 accepts neither 110 nor 275.
    EXPECT_EQ(textos(picker.arvore()), QStringList());
    // CE has no rule, so a new picker lists both groups and both codes, four lines in all.
    dm->Conexao.executa("UPDATE CADCLI SET EST = 'CE'");
    dm->CADCLI->recarrega();
    TFrmPesquisaVinculo semRegra(*dm);
    semRegra.carrega();
    EXPECT_EQ(textos(semRegra.arvore()).size(), 4) << "no check outside PI, SP and MG";
}

// Picking an account with a closing date asks first. No leaves the picker open, and Yes accepts
// the closed account.
TEST_F(FormulariosTest, ClosedBankAccountIsChosenOnlyAfterConfirmation) {
    // The test creates DESCON only when it is absent, then adds the closing-date column and a
    // closed account for entity 1, which the picker is opened for.
    if (conta("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DESCON'") == 0)
        dm->Conexao.executa(
            "CREATE TABLE DESCON (CONTA INTEGER NOT NULL, EMPRESA INTEGER NOT NULL, NOME VARCHAR(100))");
    dm->Conexao.executa("ALTER TABLE DESCON ADD DATA_ENCERRAMENTO DATE");
    dm->Conexao.executa("INSERT INTO DESCON (CONTA, EMPRESA, NOME, DATA_ENCERRAMENTO) VALUES (9001, 1, "
                        "'CONTA ENCERRADA', '2024-03-31')");
    TFrmpesqconta picker(dm->Conexao, "1");
    picker.cdsLocDescon.open();
    picker.atualiza();
    picker.pesquisa()->setText("ENCERRADA");
    ASSERT_EQ(picker.cdsLocDescon.recordCount(), 1);
    picker.selecionaLinha(0);
    // The question is shown inside confirma, so the answer must be queued before the call.
    mensageiro.responde(mrNo);
    picker.confirma();
    // The stored date 2024-03-31 appears as 31/03/2024 in the question, and \r separates its two
    // lines.
    EXPECT_NE(picker.result(), 1) << "No keeps the picker open";
    EXPECT_EQ(mensageiro.mostradas().back().texto,
              QStringLiteral("Conta Encerrada na data de 31/03/2024!!!\rDeseja continuar assim mesmo?"));
    // Confirming again asks again. This time Yes accepts, and the cursor stays on account 9001.
    mensageiro.responde(mrYes);
    picker.confirma();
    EXPECT_EQ(picker.result(), 1);
    EXPECT_EQ(picker.cdsLocDescon.asString("CONTA"), "9001");
}

// The core grids show their own columns under titles, whatever the dataset carries besides.
TEST_F(FormulariosTest, CoreGridsShowTitledColumnsOnly) {
    // Collects, in model order, the header text of each column the view does not hide.
    const auto titulos = [](QTableView* grade) {
        QStringList t;
        for (int i = 0; i < grade->model()->columnCount(); ++i)
            if (!grade->isColumnHidden(i))
                t << grade->model()->headerData(i, Qt::Horizontal).toString();
        return t;
    };
    TFrmPesquisaEmpresa entidades(dm->Conexao);
    // SELECT * gives the entity dataset more fields than the grid shows. The expected titles prove
    // that the extra fields stay hidden.
    entidades.cdsLocEmpresa.setCommandText("SELECT * FROM TABEMPRESA ORDER BY EMPRESA");
    entidades.cdsLocEmpresa.open();
    entidades.atualiza();
    TFrmpesqconta contas(dm->Conexao);
    contas.cdsLocDescon.open();
    contas.atualiza();
    TFrmConfiguracao configuracao(*dm);
    // Each case pairs a grid with the titles its visible columns must carry, in order. The
    // settings grids are found by object name.
    const struct {
        const char* grade;
        QTableView* visao;
        QStringList esperados;
    } casos[] = {
        {"entity picker", entidades.grade(), {"Entidade", "Nome"}},
        {"account picker",
         contas.grade(),
         {"Conta", "Nome", QStringLiteral("Descrição"), "Banco", QStringLiteral("Agência"),
          QStringLiteral("Número"), "Entidade"}},
        {"entities",
         configuracao.findChild<QTableView*>("GradeEntidades"),
         {"Entidade", "Nome", QStringLiteral("Código no Tribunal")}},
        {"budget units",
         configuracao.findChild<QTableView*>("GradeOrgaos"),
         {"Poder", QStringLiteral("Órgão"), "Nome", QStringLiteral("Código no Tribunal")}},
        {"executing units",
         configuracao.findChild<QTableView*>("GradeUnidades"),
         {"Poder", QStringLiteral("Órgão"), "Unidade", "Nome", QStringLiteral("Código no Tribunal")}},
    };
    // ASSERT_NE stops at a grid that was not found, before its headers are read through a null
    // pointer.
    for (const auto& c : casos) {
        ASSERT_NE(c.visao, nullptr) << c.grade;
        EXPECT_EQ(titulos(c.visao), c.esperados) << c.grade;
    }
    // The search looks at the shown columns only: every entity's DB is -1.
    entidades.pesquisa()->setText("-1");
    // The DB field is hidden, so "-1" matches no row even though every row holds it.
    EXPECT_EQ(entidades.cdsLocEmpresa.recordCount(), 0);
    entidades.pesquisa()->setText("CÂMARA");
    ASSERT_EQ(entidades.cdsLocEmpresa.recordCount(), 1);
    EXPECT_EQ(entidades.grade()->model()->index(0, 1).data().toString(),
              QStringLiteral("CÂMARA MUNICIPAL DE VALE SERENO"))
        << "the second column is the name, not the dataset's second field";
}

// Saving signatories for entity "2" makes VerificaAssinatura find them and leaves CdsAssinatura on
// that row. A form opened for "0002" reads the same values back.
TEST_F(FormulariosTest, SignatoriesAreStoredPerEntity) {
    {
        // The form lives in its own scope, so it is destroyed before the stored values are
        // checked.
        TFDefineAssina form(*dm, "2");
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Definições de Assinaturas para os Relatórios"));
        form.findChild<QCheckBox*>("FAZ_ESQUERDA")->setChecked(true);
        form.findChild<QLineEdit*>("NOME_ESQUERDA")->setText("MARIA EXEMPLO");
        form.findChild<QLineEdit*>("CARGO_ESQUERDA")->setText("PRESIDENTE");
        form.grava();
    }
    // VerificaAssinatura returns true and positions CdsAssinatura, which is why the next line can
    // read NOME_ESQUERDA from it.
    EXPECT_TRUE(dm->VerificaAssinatura("2")) << "the entity now has signatories";
    EXPECT_EQ(dm->CdsAssinatura.asString("NOME_ESQUERDA"), "MARIA EXEMPLO");
    // The code "0002" reaches the same entity as "2", as the cargo read back shows.
    TFDefineAssina outra(*dm, "0002");
    EXPECT_EQ(outra.findChild<QLineEdit*>("CARGO_ESQUERDA")->text(), "PRESIDENTE") << "read back for editing";
}

TEST_F(FormulariosTest, WaitWindowShowsItsText) {
    TFrmAguarde aguarde;
    // mostra makes the window visible and puts the text into its label named Label1.
    aguarde.mostra(QStringLiteral("Salvando Arquivo..."));
    EXPECT_TRUE(aguarde.isVisible());
    EXPECT_EQ(aguarde.findChild<QLabel*>("Label1")->text(), QStringLiteral("Salvando Arquivo..."));
}

// A database error whose text reports a lost network connection calls the reconnect callback once
// and shows at least two boxes. The first box is titled Atenção, and a later one reports the
// connection as restored. Conversion errors and plain runtime errors show one box each and do not
// reconnect.
TEST_F(FormulariosTest, ApplicationHandlerShowsAtencaoAndReconnects) {
    int reconexoes = 0;
    TfrmAppException::DefineReconexao([&reconexoes] { ++reconexoes; });
    TfrmAppException::AppException(std::make_exception_ptr(TErroBanco(
        "Unable to complete network request to host \"srv\".\nError reading data from the connection.")));
    EXPECT_EQ(reconexoes, 1);
    // At least the warning and the restored-connection notice must be recorded before their titles
    // and texts are indexed.
    ASSERT_GE(mensageiro.mostradas().size(), 2u);
    EXPECT_EQ(mensageiro.mostradas()[0].titulo, QStringLiteral("Atenção"));
    EXPECT_TRUE(mensageiro.mostradas()[1].texto.contains("restabelecida"));
    mensageiro.limpa();
    // After limpa, each of these two errors adds exactly one box, which the size check of 2
    // confirms.
    TfrmAppException::AppException(std::make_exception_ptr(ErroConversao("'abc' não é um número")));
    TfrmAppException::AppException(std::make_exception_ptr(std::runtime_error("falhou")));
    ASSERT_EQ(mensageiro.mostradas().size(), 2u);
    for (const auto& m : mensageiro.mostradas())
        EXPECT_EQ(m.titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(reconexoes, 1) << "only a lost connection reconnects";
    TfrmAppException::DefineReconexao({});
}

// ModoConsulta and ModoEdicao set each child's enabled state by its kind, its object name and its
// Tag property. The table gives, per widget, the state expected after each call.
TEST_F(FormulariosTest, BrowseAndEditModes) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* fixo = new QLineEdit(&form);
    // Tag 99 marks a widget the modes leave as it is. It starts disabled and is expected to stay
    // disabled in both modes.
    fixo->setProperty("Tag", 99);
    fixo->setEnabled(false);
    auto* grade = new QTableView(&form);
    auto* ok = new QPushButton(&form);
    ok->setObjectName("BtnOk");
    auto* novo = new QPushButton(&form);
    novo->setObjectName("BtnNovo");
    auto* invertido = new QPushButton(&form);
    invertido->setObjectName("BtnIncluir");
    invertido->setProperty("Tag", 2);
    auto* soEdicao = new QPushButton(&form);
    soEdicao->setProperty("Tag", 66);
    const struct {
        const char* nome;
        QWidget* w;
        bool consulta, edicao;
    } casos[] = {
        {"plain edit", edit, false, true},
        {"Tag 99 left alone", fixo, false, false},
        {"grid", grade, true, false},
        {"OK button", ok, false, true},
        {"other button", novo, true, false},
        {"Tag 2 reverses", invertido, false, true},
        {"Tag 66 edit only", soEdicao, false, true},
    };
    // Browse mode: grids and ordinary buttons are enabled, while edits, BtnOk, the Tag 2 button
    // and the Tag 66 button are disabled.
    ModoConsulta(&form);
    for (const auto& c : casos)
        EXPECT_EQ(c.w->isEnabled(), c.consulta) << "browse: " << c.nome;
    // Edit mode flips every widget in the table except the Tag 99 one.
    ModoEdicao(&form);
    for (const auto& c : casos)
        EXPECT_EQ(c.w->isEnabled(), c.edicao) << "edit: " << c.nome;
}

} // namespace

namespace {

// Uses the shared screen fixture with nothing added, so the portal test gets its own name.
class PortalTest : public DMTelaTeste {};

// SALVA_WEB publishes only when the user holds the PUBLICA_WEB right and answers Yes. Without the
// right it returns false and asks nothing.
TEST_F(PortalTest, PublishingNeedsTheRightAndTheUsersYes) {
    const QByteArray pdf("%PDF-1.4 relatório");
    // An empty hand-off holds no rights.
    vQORN_Passagem = {};
    EXPECT_FALSE(dm->SALVA_WEB("", "RREO", "ANEXO1", "Balanço Orçamentário", "1º BIMESTRE", pdf));
    EXPECT_TRUE(mensageiro.mostradas().empty()) << "a user without the right is not asked";
    // With the right, the question titled "PUBLICAR WEB ?" is asked. No refuses, and Yes stores
    // the report.
    vQORN_Passagem.direitos = {"PUBLICA_WEB"};
    mensageiro.responde(mrNo);
    EXPECT_FALSE(dm->SALVA_WEB("", "RREO", "ANEXO1", "Balanço Orçamentário", "1º BIMESTRE", pdf));
    mensageiro.responde(mrYes);
    EXPECT_TRUE(dm->SALVA_WEB("", "RREO", "ANEXO1", "Balanço Orçamentário", "1º BIMESTRE", pdf));
    EXPECT_EQ(mensageiro.mostradas().back().titulo, "PUBLICAR WEB ?");
    // Yes leaves exactly one published row under group PRESTACAO and subgroup ANEXO1 for entity 1
    // and year 2024.
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM TAB_TRANSP_WEB WHERE GRUPO = 'PRESTACAO' AND ANO = 2024 AND ENTIDADE = 1 "
              "AND SUBGRUPO = 'ANEXO1'"),
        1);
    // The global is cleared so later tests do not inherit the publishing right.
    vQORN_Passagem = {};
}

} // namespace
