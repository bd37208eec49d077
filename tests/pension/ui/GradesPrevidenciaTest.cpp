// What the pension screens show and how they take what is typed: the grids' visible titles and colours,
// the picker's confirmation, the amounts and dates typed in the Brazilian form, the windows' sizes and
// titles, and Esc during an edit.
#include "components/ui/TDBGrid.h"
#include "components/ui/TEvNumEdit.h"
#include "pension/TMovimentoFundos.h"
#include "pension/TRegistroTabela.h"
#include "pension/ui/TFrmAjudaPadrao.h"
#include "pension/ui/TFrmCadDParc.h"
#include "pension/ui/TFrmCadDREI.h"
#include "pension/ui/TFrmCadDRPA.h"
#include "pension/ui/TFrmCadFundoInv.h"
#include "pension/ui/TFrmFundoInvestTipoNovo.h"
#include "pension/ui/TFrmImpRIRPP.h"
#include "pension/ui/TFrmLocFundoInvest.h"
#include "pension/ui/TFrmLocFundoInvestMov.h"
#include "pension/ui/TFrmMovDParc.h"
#include "pension/ui/TFrmPesqTipoTodos.h"
#include "pension/ui/TFrmRIRPP.h"
#include "tests/support/FixtureDM.h"
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <functional>

namespace {

class GradesPrevidencia : public FixtureDM {};

// The titles the user sees, in display order.
QStringList TitulosVisiveis(const TDBGrid* grid) {
    QStringList t;
    const QHeaderView* h = grid->horizontalHeader();
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logica = h->logicalIndex(visual);
        if (!h->isSectionHidden(logica))
            t << grid->model()->headerData(logica, Qt::Horizontal).toString();
    }
    return t;
}

TDBGrid* Grade(QWidget& tela, const char* nome = "DBGrid1") {
    return tela.findChild<TDBGrid*>(QLatin1String(nome));
}

void Tecla(QWidget* w, int tecla) {
    QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Types a text key by key, as the user does.
void Digita(QWidget* w, const QString& texto) {
    for (QChar c : texto) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

TEST_F(GradesPrevidencia, EveryGridShowsThePartsTitlesAndNoDatabaseName) {
    TMovimentoFundos movimento(*dm);
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<QWidget>()> cria;
        const char* grade;
        QStringList titulos;
        bool linhas = true; // the demo has rows to show
    };
    const auto prev = [this](auto* t) {
        t->LEmpresa = 1;
        return std::unique_ptr<QWidget>(t);
    };
    const Caso casos[] = {
        {"fund register",
         [this] { return std::make_unique<TFrmCadFundoInv>(*dm); },
         "DBGrid1",
         {"ID", "Cód.Zeltra", "Entidade", "CNPJ", "Nome do Fundo"}},
        {"fund lookup",
         [this] { return std::make_unique<TFrmLocFundoInvest>(*dm); },
         "DBGrid1",
         {"ID", "Cód.Zeltra", "Ent.", "CNPJ/SELIC/IMÓVEL", "Nome Fundo"}},
        {"position lookup",
         [this] { return std::make_unique<TFrmLocFundoInvestMov>(*dm); },
         "DBGrid1",
         {"Cód.Mov.", "Mês Ref.", "Entidade", "Fundo"}},
        {"fund positions",
         [this] { return std::make_unique<TFrmRIRPP>(*dm); },
         "DBGrid1",
         {"Mês Ref.", "Entidade", "Nome do Fundo", "CNPJ/SELIC/IMÓVEL"}},
        {"revenue statement",
         [&] { return prev(new TFrmCadDRPA(*dm)); },
         "DBGrid1",
         {"Mês", "Cont.Patronal Previsto", "Cont.Patronal Arrecad.", "Cont.Servid.Previsto",
          "Cont.Servid.Arrecad.", "Parcelam.Previsto", "Parcelam.Arrecad.",
          "Aporte Eq.  Déficit Atuarial Previsto", "Aporte Eq.  Déficit Atuarial Arrecad.",
          "Aporte Insuficiência Financeira Previsto", "Aporte Insuficiência Financeira Arrecad.",
          "Comp.Previdenciária Previsto", "Comp.Previdenciária Arrecad."}},
        {"return statement",
         [&] { return prev(new TFrmCadDREI(*dm)); },
         "DBGrid1",
         {"Período", "Rentabilidade Acumulada", "Dt.Avaliação Atuarial", "Meta Rentabilidade",
          "Inflação Acumulada"}},
        {"agreements",
         [&] { return prev(new TFrmCadDParc(*dm)); },
         "DBGrid1",
         {"N.º Parcelamento", "UG", "Data Parcelamento", "Data Venc. 1ª Parc.", "Quant. Parc.",
          "Mês de Envio"}},
        {"movements",
         [&] { return prev(new TFrmMovDParc(*dm)); },
         "DBGrid1",
         {"Período de Refêrencia", "Número Parcelamento", "Saldo Inicial", "Total Previsto", "Total Recebido",
          "Saldo Final"}},
        {"paid instalments",
         [&] { return prev(new TFrmMovDParc(*dm)); },
         "GridParcela",
         {"Parcela Paga"},
         false},
        {"code picker",
         [] {
             auto p = std::make_unique<TFrmPesqTipoTodos>();
             p->FormVindo = "FrmFundoInvestTipoNovo";
             return std::unique_ptr<QWidget>(std::move(p));
         },
         "gridpesquisa",
         {"Código/Número", "Descrição", "Modalidade", "Fonte"}},
    };
    for (const Caso& c : casos) {
        const std::unique_ptr<QWidget> tela = c.cria();
        tela->show();
        TDBGrid* grade = Grade(*tela, c.grade);
        ASSERT_NE(grade, nullptr) << c.nome;
        if (c.linhas) {
            ASSERT_GT(grade->model()->rowCount(), 0) << c.nome << ": the demo has rows to show";
        }
        EXPECT_EQ(TitulosVisiveis(grade), c.titulos) << c.nome;
        tela->hide();
    }
}

// The register's rows on two colours by record number, black text, the selected row on its own colour;
// the picker's even rows keep the window's colour.
TEST_F(GradesPrevidencia, RowsArePaintedAsThePartsDrawThem) {
    TFrmCadFundoInv cadastro(*dm);
    cadastro.show();
    TFrmPesqTipoTodos picker;
    picker.FormVindo = "FrmFundoInvestTipoNovo";
    picker.show();
    struct Caso {
        const char* nome;
        TDBGrid* grade;
        QColor impar, par, selecionada;
    };
    const Caso casos[] = {
        {"fund register", Grade(cadastro), QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF),
         QColor(0xF7, 0xDE, 0x9C)},
        {"code picker", Grade(picker, "gridpesquisa"), QColor(0xD7, 0xE8, 0xE3), QColor(),
         QColor(0xFF, 0xCC, 0x66)},
    };
    for (const Caso& c : casos) {
        ASSERT_GE(c.grade->model()->rowCount(), 3) << c.nome;
        const QAbstractItemModel* m = c.grade->model();
        const auto fundo = [m](int linha) {
            return m->index(linha, 0).data(Qt::BackgroundRole).value<QColor>();
        };
        EXPECT_EQ(fundo(0), c.impar) << c.nome << ": the first record";
        EXPECT_EQ(fundo(1), c.par) << c.nome;
        EXPECT_EQ(fundo(2), c.impar) << c.nome;
        EXPECT_EQ(m->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black)) << c.nome;
        EXPECT_EQ(c.grade->palette().color(QPalette::Active, QPalette::Highlight), c.selecionada) << c.nome;
    }
}

// For a client of MS a choice without a code keeps the picker open with the warning; Confirmar, Enter
// and a double click take the same way.
TEST_F(GradesPrevidencia, PickerRefusesAChoiceWithoutCodeForMS) {
    const QString aviso = RecusaEscolhaTipo("MS", "");
    ASSERT_TRUE(aviso.startsWith("ATENÇÃO\r\n\r\nNão é permitido selecionar Artigo/Inciso"));
    ASSERT_TRUE(aviso.endsWith("e aguardar a atualização para próximo exercício."));
    enum Gatilho { Confirmar, Enter, DuploClique };
    struct Caso {
        const char* nome;
        const char* estado;
        const char* filtro; // "renda" empties the list
        Gatilho gatilho;
        bool aberto;
        const char* codigo;
    };
    const Caso casos[] = {
        {"MS with no row, Confirmar", "MS", "renda", Confirmar, true, ""},
        {"MS with no row, Enter", "MS", "renda", Enter, true, ""},
        {"another state with no row", "PE", "renda", Confirmar, false, ""},
        {"MS with a row chosen, Enter", "MS", "", Enter, false, "102"},
        {"MS with a row chosen, double click", "MS", "", DuploClique, false, "102"},
    };
    for (const Caso& c : casos) {
        mensageiro.limpa();
        TFrmPesqTipoTodos picker;
        picker.FormVindo = "FrmFundoInvestTipoNovo";
        picker.EstadoCliente = c.estado;
        picker.show();
        picker.EditFiltro->setText(c.filtro);
        if (*c.filtro == 0)
            picker.gridpesquisa->setCurrentIndex(picker.gridpesquisa->model()->index(1, 0));
        switch (c.gatilho) {
        case Confirmar:
            picker.findChild<QPushButton*>("BtnOk")->click();
            break;
        case Enter:
            Tecla(picker.gridpesquisa, Qt::Key_Return);
            break;
        case DuploClique:
            emit picker.gridpesquisa->doubleClicked(picker.gridpesquisa->currentIndex());
            break;
        }
        EXPECT_EQ(picker.isVisible(), c.aberto) << c.nome;
        EXPECT_EQ(mensageiro.textos(), c.aberto ? QStringList{aviso} : QStringList()) << c.nome;
        EXPECT_EQ(picker.result(), c.aberto ? 0 : int(QDialog::Accepted)) << c.nome;
        EXPECT_EQ(picker.Codigo(), c.codigo) << c.nome;
    }
}

TEST_F(GradesPrevidencia, PickerArrowsMoveBetweenFilterAndGrid) {
    TFrmPesqTipoTodos picker;
    picker.FormVindo = "FrmFundoInvestTipoNovo";
    picker.show();
    picker.activateWindow();
    picker.EditFiltro->setFocus();
    Tecla(picker.EditFiltro, Qt::Key_Down);
    EXPECT_EQ(picker.focusWidget(), picker.gridpesquisa);
    picker.gridpesquisa->setCurrentIndex(picker.gridpesquisa->model()->index(1, 0));
    Tecla(picker.gridpesquisa, Qt::Key_Up);
    EXPECT_EQ(picker.focusWidget(), picker.gridpesquisa) << "the second row moves up inside the grid";
    EXPECT_EQ(picker.Codigo(), "101");
    Tecla(picker.gridpesquisa, Qt::Key_Up);
    EXPECT_EQ(picker.focusWidget(), picker.EditFiltro);
}

TEST_F(GradesPrevidencia, PaidInstalmentsHelpOpensItsPage) {
    TFrmMovDParc tela(*dm);
    tela.LEmpresa = 1;
    tela.show();
    auto* ajuda = tela.findChild<QToolButton*>("BtnAjuda_NPARC");
    ASSERT_NE(ajuda, nullptr);
    EXPECT_TRUE(ajuda->isEnabled()) << "usable in browse mode";
    ajuda->click();
    ASSERT_EQ(mensageiro.mostradas().size(), 1u);
    EXPECT_EQ(mensageiro.mostradas()[0].texto, "MOVDPARC_NUMEROPARCELAS");
    EXPECT_TRUE(mensageiro.mostradas()[0].titulo == "Ajuda");
}

// The paid-instalment number takes digits only, as they are typed; an empty one is refused.
TEST_F(GradesPrevidencia, PaidInstalmentNumberTakesDigitsOnly) {
    TFrmMovDParc tela(*dm);
    tela.LEmpresa = 1;
    tela.show();
    tela.findChild<QPushButton*>("BtnIncluir")->click();
    TEvNumEdit* numero = tela.EdParcelas;
    numero->setFocus();
    Digita(numero, "3a5,b");
    EXPECT_EQ(numero->text(), "35");
    tela.BtnAdicionaParcela->click();
    EXPECT_EQ(mensageiro.textos(), QStringList());
    ASSERT_EQ(tela.CdsParcelas.recordCount(), 1);
    EXPECT_EQ(tela.CdsParcelas.fieldByName("NPARC").toInt(), 35);
    EXPECT_EQ(numero->text(), "");
    tela.BtnAdicionaParcela->click();
    EXPECT_EQ(mensageiro.textos(), QStringList{"Número da Parcela informada é inválido!!!"});
    tela.findChild<QPushButton*>("BtnCancel")->click();
}

// Quota counts show the decimals their screens give them; confirming without touching one keeps every
// decimal it was stored with.
TEST_F(GradesPrevidencia, QuotaCountsShowTheirDecimalsAndKeepTheRest) {
    executa("UPDATE TABFUNDOINVEST SET QTDINICIALCOTAS = 1234.1234567");
    executa("UPDATE TABFUNDOINVESTMOV SET QTDCOTAS = 1234.1234567");
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<QWidget>()> cria;
        const char* tabela;
        const char* coluna;
        const char* mostrado;
    };
    const Caso casos[] = {
        {"initial quotas of the register, five decimals",
         [this] { return std::make_unique<TFrmCadFundoInv>(*dm); }, "TABFUNDOINVEST", "QTDINICIALCOTAS",
         "1234,12346"},
        {"quotas of a month's position, six decimals", [this] { return std::make_unique<TFrmRIRPP>(*dm); },
         "TABFUNDOINVESTMOV", "QTDCOTAS", "1234,123457"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensageiro.limpa();
        const std::unique_ptr<QWidget> tela = c.cria();
        tela->show();
        auto* cotas = tela->findChild<QLineEdit*>("EdQtdCotas");
        ASSERT_NE(cotas, nullptr);
        EXPECT_EQ(cotas->text(), c.mostrado);
        tela->findChild<QPushButton*>("BtnAlterar")->click();
        tela->findChild<QPushButton*>("BtnOk")->click();
        EXPECT_EQ(mensageiro.textos(), QStringList{"Registro Salvo com Sucesso!!!"});
        EXPECT_EQ(conta(QString("SELECT COUNT(*) FROM %1 WHERE %2 <> 1234.1234567").arg(c.tabela, c.coluna)),
                  0);
        tela->hide();
    }
}

TEST(ValorDigitado, ReadsTheBrazilianFormAndAnUnambiguousPoint) {
    const struct {
        const char* texto;
        const char* valor; // empty: refused
    } casos[] = {
        {"10000,00", "10000.00"},
        {"10.000,00", "10000.00"},
        {"10000.00", "10000.00"},
        {"1.234.567,8", "1234567.80"},
        {"1.000", "1000.00"},
        {"0.004", "0.00"},
        {"12.34", "12.34"},
        {"-0,5", "-0.50"},
        {" 7 ", "7.00"},
        {"10,000.00", ""},
        {"1.00.0", ""},
        {"abc", ""},
        {"12a", ""},
        {",", ""},
        {"", ""},
    };
    for (const auto& c : casos) {
        const auto v = ValorDigitado(c.texto);
        EXPECT_EQ(v ? v->texto() : QString(), c.valor) << c.texto;
    }
}

// An amount typed as the screen shows it is saved exactly; letters are dropped as they are typed, and a
// value that cannot be read names its field instead of reaching the database.
TEST_F(GradesPrevidencia, RevenueAmountsAreTypedTheBrazilianWay) {
    TFrmCadDRPA tela(*dm);
    tela.LEmpresa = 1;
    tela.show();
    tela.findChild<QPushButton*>("BtnIncluir")->click();
    auto* mes = tela.findChild<QComboBox*>("EdMesRef");
    mes->setCurrentIndex(mes->findData("11"));
    for (const char* c : {"EdCPA_PREVISTO", "EdCSE_PREVISTO", "EdCSE_RECEBIDO", "EdPAR_PREVISTO",
                          "EdPAR_RECEBIDO", "EdAEQ_PREVISTO", "EdAEQ_RECEBIDO", "EdACO_PREVISTO",
                          "EdACO_RECEBIDO", "EdCPR_PREVISTO", "EdCPR_RECEBIDO"})
        tela.findChild<QLineEdit*>(c)->setText("10.000,00");
    auto* recebido = tela.findChild<QLineEdit*>("EdCPA_RECEBIDO");
    recebido->setFocus();
    Digita(recebido, "1a0b");
    EXPECT_EQ(recebido->text(), "10") << "letters are dropped as typed";
    recebido->setText("abc");
    tela.findChild<QPushButton*>("BtnOk")->click();
    EXPECT_EQ(
        mensageiro.textos(),
        QStringList({"O valor \"abc\" do campo \"Contribuição Patronal Arrecadada\" é inválido. Informe o "
                     "valor como 10.000,00."}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '11'"), 0);

    mensageiro.limpa();
    recebido->setText("10000,00");
    tela.findChild<QLineEdit*>("EdCSE_RECEBIDO")->setText("10000.5");
    tela.findChild<QPushButton*>("BtnOk")->click();
    EXPECT_EQ(mensageiro.textos(), QStringList({"Registro Saldo com Sucesso!!!"}));
    EXPECT_EQ(
        valor("SELECT CAST(CPA_RECEBIDO AS VARCHAR(20)) FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '11'")
            .toString(),
        "10000.00");
    EXPECT_EQ(
        valor("SELECT CAST(CSE_RECEBIDO AS VARCHAR(20)) FROM ADP_DRPA WHERE EMPRESA = 1 AND MESREF = '11'")
            .toString(),
        "10000.50");
    // The saved month shows its amounts as the grid does.
    TDBGrid* grade = Grade(tela);
    for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
        if (grade->model()->index(linha, 0).data().toString() == "11")
            grade->setCurrentIndex(grade->model()->index(linha, 0));
    EXPECT_EQ(recebido->text(), "10.000,00");
    EXPECT_EQ(tela.findChild<QLineEdit*>("EdCSE_RECEBIDO")->text(), "10.000,50");
}

TEST_F(GradesPrevidencia, ADateThatDoesNotExistIsCalledInvalid) {
    TFrmCadDREI tela(*dm);
    tela.LEmpresa = 1;
    tela.show();
    tela.findChild<QPushButton*>("BtnIncluir")->click();
    auto* periodo = tela.findChild<QComboBox*>("EdMesRef");
    periodo->setCurrentIndex(periodo->findData("03"));
    for (const char* c : {"EDRent_Acum", "EdMeta", "EdInfla"})
        tela.findChild<QLineEdit*>(c)->setText("1,5");
    auto* data = tela.findChild<QLineEdit*>("EdDataAvalia");
    data->setText("31022022");
    tela.findChild<QPushButton*>("BtnOk")->click();
    EXPECT_EQ(mensageiro.textos(),
              QStringList({"A data \"31/02/2022\" do campo \"Data de Avaliação Atuarial\" é inválida."}));
    EXPECT_EQ(tela.focusWidget(), data);
    tela.findChild<QPushButton*>("BtnCancel")->click();
}

// Every pension window fits a 1366×768 screen (a title bar and a task bar included) with its buttons in
// view, under the screen's own title.
TEST_F(GradesPrevidencia, WindowsFitTheScreenUnderTheirTitles) {
    TMovimentoFundos movimento(*dm);
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<QWidget>()> cria;
        const char* titulo;
        const char* botao; // must be inside the window
    };
    const auto prev = [](auto* t) {
        t->LEmpresa = 1;
        return std::unique_ptr<QWidget>(t);
    };
    const Caso casos[] = {
        {"fund register", [this] { return std::make_unique<TFrmCadFundoInv>(*dm); },
         "CADASTRO DE FUNDOS DE INVESTIMENTO", "BtnSair"},
        {"fund positions", [this] { return std::make_unique<TFrmRIRPP>(*dm); },
         "MOVIMENTAÇÕES DO FUNDO DE INVESTIMENTO", "BtnSair"},
        {"revenue statement", [&] { return prev(new TFrmCadDRPA(*dm)); },
         "DRPA – Demonstrativo de Receitas Previstas e Arrecadas – RPPS (municipais)", "BtnSair"},
        {"return statement", [&] { return prev(new TFrmCadDREI(*dm)); },
         "DREI – Demonstrativo da Rentabilidade e Evolução da Carteira de Investimentos – RPPS (municipais)",
         "BtnSair"},
        {"agreements", [&] { return prev(new TFrmCadDParc(*dm)); }, "Cadastro de Parcelamentos com o RPPS",
         "BtnSair"},
        {"movements", [&] { return prev(new TFrmMovDParc(*dm)); }, "Movimento de Parcelamentos com o RPPS",
         "BtnSair"},
        {"fund lookup", [this] { return std::make_unique<TFrmLocFundoInvest>(*dm); },
         "PESQUISA DE FUNDOS DE INVESTIMENTOS", "BtnOk"},
        {"position lookup", [this] { return std::make_unique<TFrmLocFundoInvestMov>(*dm); },
         "PESQUISA MOVIMENTO DOS FUNDOS DE INVESTIMENTO", "BtnOk"},
        {"re-classification", [this] { return std::make_unique<TFrmFundoInvestTipoNovo>(*dm); },
         "Informe o novo Enquadramento dos Cadastros de Fundo de Investimento conforme Resolução 4.604/2017",
         "BtnOk"},
        {"positions print", [&] { return std::make_unique<TFrmImpRIRPP>(*dm, movimento); },
         "IMPRESSÃO DE MOVIMENTAÇÕES DO FUNDO DE INVESTIMENTO", "BtnSair"},
        {"code picker",
         [] {
             auto p = std::make_unique<TFrmPesqTipoTodos>();
             p->FormVindo = "FrmFundoInvestTipoNovo";
             return std::unique_ptr<QWidget>(std::move(p));
         },
         "Enquadramento de Fundos de Investimento", "BtnOk"},
    };
    for (const Caso& c : casos) {
        const std::unique_ptr<QWidget> tela = c.cria();
        tela->show();
        QApplication::processEvents();
        EXPECT_LE(tela->width(), 1366) << c.nome;
        EXPECT_LE(tela->height(), 768 - 60) << c.nome;
        EXPECT_EQ(tela->windowTitle().toStdString(), c.titulo) << c.nome;
        const auto* botao = tela->findChild<QPushButton*>(c.botao);
        ASSERT_NE(botao, nullptr) << c.nome;
        const QRect onde(botao->mapTo(tela.get(), QPoint(0, 0)), botao->size());
        EXPECT_TRUE(tela->rect().contains(onde)) << c.nome;
        tela->hide();
    }
}

// Esc during an edit asks first: No keeps the edit, Yes cancels it and leaves; in browse mode Esc leaves.
TEST_F(GradesPrevidencia, EscDuringAnEditAsksFirst) {
    const struct {
        const char* nome;
        bool edita;
        int resposta;
        bool aberta;
    } casos[] = {
        {"browse mode leaves without a question", false, -1, false},
        {"No keeps the edit", true, mrNo, true},
        {"Yes drops the edit and leaves", true, mrYes, false},
    };
    for (const auto& c : casos) {
        mensageiro.limpa();
        TFrmCadDREI tela(*dm);
        tela.LEmpresa = 1;
        tela.show();
        if (c.edita)
            tela.findChild<QPushButton*>("BtnIncluir")->click();
        if (c.resposta >= 0)
            mensageiro.responde(c.resposta);
        Tecla(&tela, Qt::Key_Escape);
        EXPECT_EQ(tela.isVisible(), c.aberta) << c.nome;
        EXPECT_EQ(mensageiro.mostradas().size(), c.edita ? 1u : 0u) << c.nome;
        EXPECT_EQ(tela.findChild<QPushButton*>("BtnOk")->isEnabled(), c.aberta) << c.nome;
    }
}

} // namespace
