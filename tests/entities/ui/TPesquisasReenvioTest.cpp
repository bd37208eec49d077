// The register lookups of the re-send marking on the demo, offscreen: option panels, searches with every
// value bound, sorting by a title, the commitment grid's colours and the pickers its fields open.
#include "components/ui/TEvDateEdit.h"
#include "core/Configuracao.h"
#include "core/Mensagens.h"
#include "core/TIniFile.h"
#include "entities/ui/TFrmLocalizaContratoAditamento.h"
#include "entities/ui/TFrmPesqFornecedor.h"
#include "entities/ui/TFrmlocalizaConvenio.h"
#include "entities/ui/TFrmlocalizaConvenioAditamento.h"
#include "entities/ui/TfrmPesqContratos.h"
#include "entities/ui/TfrmReenvio.h"
#include "entities/ui/TfrmlocalizaEmpenho.h"
#include "tests/entities/FixtureCarga.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

namespace {

// Shared fixture for the lookup screens. It sets a temporary program folder and the scripted
// messenger, and watches for modal dialogs so that lookups run modally can be driven or cancelled.
class PesquisasReenvio : public FixtureCarga {
protected:
    void SetUp() override {
        FixtureCarga::SetUp();
        ASSERT_TRUE(programa.isValid());
        DefinePastaPrograma(programa.path());
        DefineMensageiro(&mensageiro);
        // Started in SetUp, so every test in this fixture and in LocalizaEmpenho has its modal
        // dialogs handled.
        vigiaModais();
    }
    void TearDown() override {
        vigia.stop();
        DefineMensageiro(nullptr);
        DefinePastaPrograma({});
        FixtureCarga::TearDown();
    }
    // Any modal dialog other than the one under test is noted and closed, as a user cancelling it.
    void vigiaModais() {
        // On each tick: with no modal dialog, nothing happens. With conduz set, that handler takes
        // the dialog and it is not recorded. Otherwise the class is noted in abertas and the
        // dialog is rejected.
        QObject::connect(&vigia, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            if (conduz) {
                // The handler is moved out of conduz before being called, so the tick hands it
                // exactly this dialog.
                auto c = std::move(conduz);
                c(d);
                return;
            }
            abertas << QString::fromLatin1(d->metaObject()->className());
            d->reject();
        });
        vigia.start(20);
    }
    // Press and release go through sendEvent, which delivers them synchronously, so the widget's
    // key handling has finished when tecla returns.
    static void tecla(QWidget* w, int k) {
        QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &p);
        QKeyEvent r(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(w, &r);
    }
    // The file where the supplier lookup keeps its search option.
    QString compras() const { return QDir(programa.path()).filePath("Compras.ini"); }
    // What a field's column shows, row by row, seen or hidden.
    static QStringList valores(const TDBGrid* grade, const QString& campo) {
        QStringList r;
        const auto* m = grade->model();
        const int c = grade->colunaDoCampo(campo);
        for (int l = 0; c >= 0 && l < m->rowCount(); ++l)
            r << m->index(l, c).data().toString();
        return r;
    }
    // What the column under a visible title shows.
    static QStringList coluna(const TDBGrid* grade, const QString& titulo) {
        for (const TColunaGrade& c : grade->ColunasVisiveis())
            if (c.titulo == titulo)
                return valores(grade, c.campo);
        return {};
    }
    static QStringList titulos(const TDBGrid* grade) {
        QStringList r;
        for (const TColunaGrade& c : grade->ColunasVisiveis())
            r << c.titulo;
        return r;
    }
    // Adds rows to the fixture database through its connection before a screen is built.
    void executa(const QString& sql) {
        TConsulta q(dm->Conexao, sql);
        q.executa();
    }

    QTemporaryDir programa;
    TMensageiroRoteiro mensageiro;
    QTimer vigia;
    QStringList abertas;
    std::function<void(QDialog*)> conduz; // drives the next modal dialog once
};

TEST_F(PesquisasReenvio, SupplierOptionIsKeptInComprasIni) {
    struct Caso {
        const char* nome;
        QByteArray conteudo; // empty: no file
        TOpcaoPesquisaFornecedor esperada;
    };
    // No file and a stored value that is not a number or out of range all fall back to Codigo;
    // OPC=2 gives NomeFantasia.
    const Caso casos[] = {
        {"sem arquivo", {}, TOpcaoPesquisaFornecedor::Codigo},
        {"opcao guardada", "[FrmPesqFornecedor]\r\nOPC=2\r\n", TOpcaoPesquisaFornecedor::NomeFantasia},
        {"valor nao numerico", "[FrmPesqFornecedor]\r\nOPC=X\r\n", TOpcaoPesquisaFornecedor::Codigo},
        {"fora das opcoes", "[FrmPesqFornecedor]\r\nOPC=9\r\n", TOpcaoPesquisaFornecedor::Codigo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The file is removed for every case, so one case's option cannot leak into the next.
        QFile::remove(compras());
        if (!c.conteudo.isEmpty()) {
            QFile f(compras());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.conteudo);
        }
        // Each case builds a new dialog, which reads the option when shown.
        TFrmPesqFornecedor d(dm->Conexao);
        d.show();
        EXPECT_EQ(d.opcao(), c.esperada);
        // a code is matched whole: no "Filtro"
        EXPECT_EQ(d.RgFiltro->isEnabled(), c.esperada != TOpcaoPesquisaFornecedor::Codigo);
    }
    {
        TFrmPesqFornecedor d(dm->Conexao);
        d.show();
        // Choosing option 3 makes the filter available and is saved. The -1 default below would
        // show that the key was never written.
        d.opcoes->button(3)->click();
        EXPECT_TRUE(d.RgFiltro->isEnabled());
    }
    EXPECT_EQ(TIniFile(compras()).ReadInteger("FrmPesqFornecedor", "OPC", -1), 3);
}

TEST_F(PesquisasReenvio, SupplierSearchThroughThePanel) {
    struct Caso {
        const char* nome;
        int opcao;
        int filtro;
        QString texto;
        QStringList codigos; // of the demo's own suppliers
    };
    // Each case gives the option and filter indexes, the text, and the demo codes expected. The
    // last two check that a quote, an OR clause and a wildcard are matched as plain text, and that
    // a 30-digit document finds nothing without an error.
    const Caso casos[] = {
        {"codigo", 0, 1, "4", {"4"}},
        {"razao social comeca", 1, 0, "pap", {"1"}},
        {"razao social contem", 1, 1, "exempl", {"2", "4"}},
        {"fantasia com aspa", 2, 0, "d'água", {"3"}},
        {"documento", 3, 0, "123.456", {"2"}},
        {"aspa e curinga sao dados", 1, 1, "x' OR '1'='1", {}},
        {"documento maior que a coluna", 3, 1, QString(30, '9'), {}},
    };
    TFrmPesqFornecedor d(dm->Conexao);
    EXPECT_FALSE(d.Query1.active()) << "empty until a search";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.opcoes->button(c.opcao)->click();
        d.filtro->button(c.filtro)->click();
        d.EdtPesquisa->setText(c.texto);
        d.BtnPesquisar->click();
        QStringList codigos = coluna(d.grade, QString::fromUtf8("Código"));
        // Codes above 5 are dropped so only the demo's own suppliers are compared. The list is
        // sorted because the grid order is not part of the check.
        codigos.erase(
            std::remove_if(codigos.begin(), codigos.end(), [](const QString& s) { return s.toInt() > 5; }),
            codigos.end());
        std::sort(codigos.begin(), codigos.end());
        EXPECT_EQ(codigos, c.codigos);
    }
    EXPECT_EQ(titulos(d.grade), (QStringList{QString::fromUtf8("Código"), QString::fromUtf8("Razão Social"),
                                             "Nome Fantasia", "Documento", "Cidade"}));
    // Enter in the search text searches; the status panel follows the current record; Enter in the grid
    // chooses it.
    d.opcoes->button(0)->click();
    d.EdtPesquisa->setText("1");
    // Return in the search text searches: code 1 gives one row, and the status panel reads "
    // Registro 1 de 1".
    tecla(d.EdtPesquisa, Qt::Key_Return);
    EXPECT_EQ(coluna(d.grade, QString::fromUtf8("Código")), QStringList{"1"});
    EXPECT_EQ(d.painel1->text(), " Registro 1 de 1");
    // Return in the grid accepts the dialog, and the query stays on the chosen supplier.
    tecla(d.grade, Qt::Key_Return);
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.Query1.asInteger("Codigo"), 1);
}

TEST_F(PesquisasReenvio, ContractSearchAndTheDefaultButton) {
    // The object holds an escaped quote and a semicolon, both used by the cases below.
    executa("INSERT INTO CONTRATOS (CODIGO, DTASSI, DTPUBL, OBJETO) VALUES ('0012/23', '2023-04-05', "
            "'2023-04-07', 'REFORMA D''ESCOLA; BLOCO B')");
    TfrmPesqContratos d(dm->Conexao);
    EXPECT_EQ(d.lblRegistros->text(), "Registros Encontratos: 0");
    EXPECT_TRUE(d.btnProcurar->isDefault());
    // This dialog has no navigation buttons, so the pointer is null.
    EXPECT_EQ(d.btnPrimeiro, nullptr) << "no navigation buttons";
    d.edNumero->setText("0012/23");
    d.edAssinatura->setDate(QDate(2023, 4, 5));
    d.btnProcurar->click();
    EXPECT_EQ(coluna(d.grade, QString::fromUtf8("Nº Contrato")), QStringList{"0012/23"});
    EXPECT_EQ(titulos(d.grade), (QStringList{QString::fromUtf8("Nº Contrato"), "Dt. Assinatura",
                                             QString::fromUtf8("Dt. Publicação"), "Objeto", "Valor"}));
    EXPECT_EQ(d.lblRegistros->text(), "Registros Encontrados: 1");
    // Once rows are found, Enter confirms through OK instead of searching again.
    EXPECT_TRUE(d.btnOk->isDefault());
    EXPECT_FALSE(d.btnProcurar->isDefault());
    // back in the filters, "Procurar" is the default again
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(d.edObjeto, &entra);
    EXPECT_TRUE(d.btnProcurar->isDefault());

    struct Caso {
        const char* nome;
        QString numero;
        QDate assinatura;
        QDate publicacao;
        QString objeto;
        int achados;
    };
    // Every case overwrites all four filters, so empty ones do not keep the previous case's
    // values. A different signing date finds nothing, and the publication date alone finds the
    // contract. The full object with its quote matches, but "REFORMA" alone does not, since no
    // wildcard is added. A 300-character text finds nothing.
    const Caso casos[] = {
        {"outra assinatura", "0012/23", QDate(2023, 4, 6), {}, {}, 0},
        {"publicacao", {}, {}, QDate(2023, 4, 7), {}, 1},
        {"objeto com aspa", {}, {}, {}, "REFORMA D'ESCOLA; BLOCO B", 1},
        {"objeto parcial, sem curinga acrescentado", {}, {}, {}, "REFORMA", 0},
        {"ponto e virgula: em qualquer lugar", {}, {}, {}, "; BLOCO B", 1},
        {"texto maior que a coluna", {}, {}, {}, QString(300, 'X'), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.edNumero->setText(c.numero);
        d.edAssinatura->setDate(c.assinatura);
        d.edPublicacao->setDate(c.publicacao);
        d.edObjeto->setText(c.objeto);
        d.btnProcurar->click();
        // Counted through the CODIGO field so the check does not depend on the column's title.
        QStringList codigos = valores(d.grade, "CODIGO");
        EXPECT_EQ(codigos.count("0012/23"), c.achados);
    }
}

TEST_F(PesquisasReenvio, AgreementsAreListedAndSortedByTheClickedTitle) {
    // A second agreement with value 500 makes sorting by value observable.
    executa("INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, TIPO, CODIF, DATA, VALOR) VALUES ('2', 1, "
            "'016/2024', '5', 4, '2024-02-01', 500.00)");
    TFrmlocalizaConvenio d(dm->Conexao);
    // The query opens only when the dialog is shown; the demo then gives two agreements.
    EXPECT_FALSE(d.query1.active());
    d.show();
    ASSERT_EQ(d.query1.recordCount(), 2);
    const QStringList t = titulos(d.grade);
    ASSERT_GE(t.size(), 8);
    EXPECT_EQ(t.mid(0, 8), (QStringList{"Entidade", "COD. CONVENIO", "NUMERO CONV", "TIPO CONVENIO", "Nome",
                                        "Valor", "FORNECEDOR", "Nome do Fornecedor"}));
    EXPECT_EQ(t.size(), 25);
    // A title must not be a field name written in capitals, the form a raw database column name
    // would show.
    for (const QString& titulo : t)
        EXPECT_FALSE(d.query1.temCampo(titulo) && titulo == titulo.toUpper())
            << "a database name as title: " << titulo.toStdString();
    // the sort marker is the grid's picture on the sorted title, not the header's arrow
    d.ordenaPorColuna(d.grade->colunaDoCampo("VALOR"));
    EXPECT_EQ(d.campoOrdenado(), "VALOR");
    EXPECT_EQ(d.grade->campoOrdenado(), "VALOR");
    EXPECT_EQ(d.query1.recNo(), 1);
    EXPECT_FALSE(d.grade->horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(coluna(d.grade, "Valor"), (QStringList{"500,00", "120.000,00"}));
    EXPECT_EQ(coluna(d.grade, "TIPO CONVENIO"), (QStringList{"RECEBIDO", "CONCEDIDO"}));
    EXPECT_EQ(coluna(d.grade, "Nome do Fornecedor").value(0), "ANA EXEMPLO");
    // a calculated column does not sort
    d.ordenaPorColuna(d.grade->colunaDoCampo("TIPO_R_C"));
    EXPECT_EQ(d.campoOrdenado(), "VALOR");
    EXPECT_EQ(d.grade->campoOrdenado(), "VALOR");
    // After sorting by value, the last row is the larger agreement, number 1, and confirming
    // returns it.
    d.btnUltimo->click();
    d.confirma();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.query1.asString("convenio").trimmed(), "1");
}

TEST_F(PesquisasReenvio, AmendmentsAreListedWithTheirKeys) {
    {
        TFrmLocalizaContratoAditamento d(dm->Conexao);
        d.show();
        EXPECT_EQ(titulos(d.grade), (QStringList{"Contrato", "Data", "Termo", "Dt. Encerramento", "Valor",
                                                 QString::fromUtf8("Descrição")}));
        ASSERT_GT(d.query1.recordCount(), 0);
        d.ordenaPorColuna(d.grade->colunaDoCampo("DTLAN"));
        EXPECT_EQ(d.campoOrdenado(), "DTLAN");
        d.confirma();
        EXPECT_EQ(d.result(), 1);
        // DTLAN arrives typed as a date, not as text.
        EXPECT_EQ(d.query1.fieldByName("DTLAN").metaType().id(), QMetaType::QDate);
        EXPECT_FALSE(d.query1.asString("CONTRATO").isEmpty());
    }
    TFrmlocalizaConvenioAditamento d(dm->Conexao);
    d.show();
    EXPECT_EQ(titulos(d.grade),
              (QStringList{QString::fromUtf8("Convênio"), "Data", QString::fromUtf8("Descrição"), "Valor"}));
    // The demo has one agreement amendment, dated 20 January 2024.
    ASSERT_EQ(d.query1.recordCount(), 1);
    d.confirma();
    EXPECT_EQ(d.query1.asString("CONVENIO").trimmed(), "1");
    EXPECT_EQ(d.query1.fieldByName("DTLAN").toDate(), QDate(2024, 1, 20));
}

TEST(EstiloEmpenho, LaterRulesWin) {
    struct Caso {
        const char* nome;
        QVariantMap linha;
        QColor texto;
        bool negrito;
    };
    const QColor preto(Qt::black), vermelho(0xFF, 0, 0), marinho(0, 0, 0x80), verde(0, 0x80, 0),
        roxo(0x80, 0, 0x80);
    // Later rules override earlier ones. An extra commitment is red for BALCO 321100000 and navy
    // otherwise. An advance that has rendered accounts turns green over that, and RD turns purple
    // even with the red account. Reinforcement "S" is bold, but a blank is not.
    const Caso casos[] = {
        {"orcamentaria", {{"EXTRA", "N"}, {"TPEM", "OR"}}, preto, false},
        {"extra de restos a pagar",
         {{"EXTRA", "S"}, {"BALCO", "321100000"}, {"TPEM", "OR"}},
         vermelho,
         false},
        {"extra de outra conta", {{"EXTRA", "S"}, {"BALCO", "218810100"}, {"TPEM", "OR"}}, marinho, false},
        {"adiantamento com prestacao de contas",
         {{"EXTRA", "S"}, {"BALCO", "218810100"}, {"TPEM", "AD"}, {"PRESTOU_CONTA", 7}},
         verde,
         false},
        {"adiantamento sem prestacao",
         {{"EXTRA", "N"}, {"TPEM", "AD"}, {"PRESTOU_CONTA", QVariant()}},
         preto,
         false},
        {"RD", {{"EXTRA", "S"}, {"BALCO", "321100000"}, {"TPEM", "RD"}}, roxo, false},
        {"reforco em negrito", {{"EXTRA", "N"}, {"TPEM", "DA"}, {"REFORCO", "S"}}, preto, true},
        {"reforco em branco", {{"EXTRA", "N"}, {"TPEM", "DA"}, {"REFORCO", " "}}, preto, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TEstiloLinha e =
            TfrmlocalizaEmpenho::EstiloEmpenho([&](const QString& campo) { return c.linha.value(campo); });
        EXPECT_EQ(e.texto, c.texto);
        EXPECT_EQ(e.negrito, c.negrito);
    }
}

class LocalizaEmpenho : public PesquisasReenvio {
protected:
    // The grid's PKEMP values in numeric order, so comparisons do not depend on the grid's sort.
    QStringList chaves(const TfrmlocalizaEmpenho& d) {
        QStringList r = valores(d.grade, "PKEMP");
        std::sort(r.begin(), r.end(),
                  [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        return r;
    }
};

TEST_F(LocalizaEmpenho, OrderIsCompletedAndLC101NarrowsTheGridOnly) {
    TfrmlocalizaEmpenho d(*dm);
    EXPECT_FALSE(d.QUERY1.active()) << "empty until a search";
    QStringList tipos;
    for (int i = 0; i < d.LISTAEMP->count(); ++i)
        tipos << d.LISTAEMP->item(i)->text();
    // Only CE, DV and PE are offered.
    EXPECT_EQ(tipos, (QStringList{"CE", "DV", "PE"})) << "only kinds of the list that the commitments use";

    d.EDPEDIDO->setText("12/");
    d.edFicha->setText("1");
    d.editprocesso->setText("15/2024");
    d.btnprocura->click();
    // The partial order "12/" is completed to "00012/24": the number padded to five digits,
    // followed by the two-digit year.
    EXPECT_EQ(d.EDPEDIDO->text(), "00012/24");
    EXPECT_EQ(chaves(d), (QStringList{"1", "2", "3", "4", "95"}));
    EXPECT_EQ(d.lblEncontrados->text(), "5");
    // Totals use Brazilian separators: "82.015,79" for the five commitments found.
    EXPECT_EQ(d.lblValorEmpenhado->text(), "82.015,79");
    EXPECT_EQ(d.lblValorPago->text(), "0,00");
    // the screen's own titles where it has them, plain ones elsewhere; the internal key is declared hidden
    EXPECT_EQ(titulos(d.grade), (QStringList{"Empenho",
                                             "Tipo",
                                             "ENTIDADE",
                                             "Processo",
                                             "PEDIDO",
                                             "Ficha",
                                             "Data",
                                             "Fornecedor",
                                             "VALOR EMP",
                                             "VALOR PAG",
                                             "ANULADO",
                                             "Dt. Pagamento",
                                             "Desconto",
                                             "Local",
                                             "Funcional",
                                             "Categoria Econ.",
                                             QString::fromUtf8("Ordem Cronológica"),
                                             QString::fromUtf8("Cód. Fornecedor"),
                                             "Plano Conta",
                                             QString::fromUtf8("Histórico"),
                                             "Grupo Aplic.",
                                             QString::fromUtf8("Cód. Aplic.")}));
    // the allocation and the process are emptied, the order kept
    EXPECT_EQ(d.edFicha->text(), QString());
    // The allocation and process filters are cleared after the search, but the order filter is
    // kept.
    EXPECT_EQ(d.editprocesso->text(), QString());
    // the memo shows the current commitment's description
    const int linha = int(valores(d.grade, "PKEMP").indexOf("1"));
    d.grade->selectRow(linha);
    EXPECT_EQ(d.memoHistorico->toPlainText().toStdString(),
              "AQUISIÇÃO DE MATERIAL DE EXPEDIENTE CONFORME CONTRATO 0001/2024");

    // A ticked kind narrows the grid, not the totals.
    d.LISTAEMP->item(0)->setCheckState(Qt::Checked); // CE
    // With only CE ticked the grid is empty, yet the found count stays at 5, so the counter comes
    // from the search and not from the grid.
    d.btnprocura->click();
    EXPECT_EQ(d.QUERY1.recordCount(), 0);
    EXPECT_EQ(d.lblEncontrados->text(), "5");
    d.LISTAEMP->item(2)->setCheckState(Qt::Checked); // and PE
    d.ckPagos->click();                              // a check box searches at once
    EXPECT_EQ(d.lblEncontrados->text(), "0") << "none of them is paid";
    // Ticking both paid and to-pay applies no payment condition, so the five come back.
    d.ckAPagar->click(); // both: no payment condition
    EXPECT_EQ(chaves(d), (QStringList{"1", "2", "3", "4", "95"}));
}

TEST_F(LocalizaEmpenho, MaskedFiltersMatchAnyCharacterInTheirBlanksAndQuotesAreData) {
    TfrmlocalizaEmpenho d(*dm);
    // In the masked functional filter the blanks match any character; every row found has
    // allocation 1.
    d.EdFuncional->setText("17.512");
    d.btnprocura->click();
    ASSERT_TRUE(d.QUERY1.active());
    EXPECT_GT(d.QUERY1.recordCount(), 0);
    for (const QString& f : valores(d.grade, "FICHA"))
        EXPECT_EQ(f, "1");
    // After the search only the mask's dots remain in the field.
    EXPECT_EQ(d.EdFuncional->text().remove('.'), QString()) << "emptied after the search";

    d.EdCategoria->setText("3.3.90");
    d.btnprocura->click();
    EXPECT_EQ(chaves(d), (QStringList{"1", "2", "3", "4", "95"}));

    // Quotes in the name and product filters are data: the query stays active, finds no rows and
    // no message is shown.
    d.EdNome->setText("O'BRIEN");
    d.edprodu->setText("D'AGUA");
    d.btnprocura->click();
    EXPECT_TRUE(d.QUERY1.active());
    EXPECT_EQ(d.QUERY1.recordCount(), 0);
    EXPECT_TRUE(mensageiro.textos().isEmpty());
}

TEST_F(LocalizaEmpenho, FilledSupplierCodeSearchesWhenShownAndEnterChooses) {
    TfrmlocalizaEmpenho d(*dm);
    // A supplier code filled before show makes showing search at once; only commitment 9102
    // matches.
    d.edcodif->setText("3");
    d.show();
    ASSERT_TRUE(d.QUERY1.active());
    EXPECT_EQ(chaves(d), QStringList{"9102"});
    EXPECT_EQ(d.edcodif->text(), "3") << "the supplier code is kept";
    // an extra-budgetary commitment outside 3211 is drawn in navy on the first record's background
    const QModelIndex celula = d.grade->model()->index(0, 0);
    // Navy text, an extra-budgetary commitment outside 3211, over the first record's background
    // colour. The trailing notes give the same colours as the hex form written in the screen.
    EXPECT_EQ(celula.data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0x80));
    EXPECT_EQ(celula.data(Qt::BackgroundRole).value<QColor>(), QColor(0xEF, 0xEF, 0xE6)) << "$E6EFEF";
    EXPECT_EQ(d.grade->palette().color(QPalette::Highlight), QColor(0xF7, 0xDE, 0x9C)) << "$9CDEF7";
    // Return in the grid accepts the dialog on the current commitment.
    tecla(d.grade, Qt::Key_Return);
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.QUERY1.asInteger("PKEMP"), 9102);
}

TEST_F(LocalizaEmpenho, EnterInAFilterSearches) {
    TfrmlocalizaEmpenho d(*dm);
    d.edemp->setText("6003");
    // Return in the commitment-number filter searches; 6003 finds key 603, and the number is
    // cleared afterwards.
    tecla(d.edemp, Qt::Key_Return);
    EXPECT_EQ(chaves(d), QStringList{"603"});
    EXPECT_EQ(d.edemp->text(), QString()) << "the number is emptied after the search";
    d.edreserva->setText("8");
    tecla(d.edreserva, Qt::Key_Return);
    // Reservation 8 gives six commitments totalling 155.935,00, and the reservation text stays.
    EXPECT_EQ(chaves(d), (QStringList{"601", "602", "603", "604", "605", "606"}));
    EXPECT_EQ(d.lblValorEmpenhado->text(), "155.935,00");
}

// "Filtrar" asks for a value of the current column's field and keeps the rows holding it; an empty answer
// and a new search show every row again.
TEST_F(LocalizaEmpenho, FiltrarKeepsTheRowsHoldingTheValueOfTheCurrentColumn) {
    TfrmlocalizaEmpenho d(*dm);
    d.edreserva->setText("8");
    d.btnprocura->click();
    const QStringList todas = chaves(d);
    ASSERT_EQ(todas.size(), 6);
    // The current cell is put in the NEMPG column, so Filtrar asks about that field.
    d.grade->setCurrentIndex(d.grade->model()->index(0, d.grade->colunaDoCampo("NEMPG")));
    const QString empenho = valores(d.grade, "NEMPG").value(0);
    QString titulo, pergunta;
    // Queues a handler that reads the input dialog's title and prompt, types the value and accepts
    // it.
    const auto responde = [&](const QString& valor) {
        conduz = [&titulo, &pergunta, valor](QDialog* caixa) {
            auto* entrada = qobject_cast<QInputDialog*>(caixa);
            ASSERT_NE(entrada, nullptr);
            titulo = entrada->windowTitle();
            pergunta = entrada->labelText();
            entrada->setTextValue(valor);
            entrada->accept();
        };
    };
    responde(empenho);
    d.Filtrarporessacoluna1->trigger();
    EXPECT_EQ(titulo, "Filtrar");
    // The prompt is the field name followed by "=".
    EXPECT_EQ(pergunta, "NEMPG=");
    EXPECT_EQ(valores(d.grade, "NEMPG"), QStringList{empenho});
    // The filter narrows the rows, but the totals still come from the search.
    EXPECT_EQ(d.lblValorEmpenhado->text(), "155.935,00") << "the totals stay those of the search";

    // An empty answer removes the filter and the six rows return.
    responde(QString());
    d.Filtrarporessacoluna1->trigger();
    EXPECT_EQ(chaves(d), todas);

    // The same filter applied directly narrows to one row; the next search ignores it.
    d.filtraPorColuna("NEMPG", empenho);
    ASSERT_EQ(d.QUERY1.recordCount(), 1);
    d.btnprocura->click(); // the reservation is kept
    EXPECT_EQ(chaves(d), todas) << "a new search drops the filter";
}

// Leaving the entity or application-code fields checks them; what is not found is cleared and the
// picker opens, a code that is not a number included.
TEST_F(LocalizaEmpenho, UnknownEntityAndApplicationCodesOpenThePicker) {
    struct Caso {
        const char* nome;
        QString campo; // edempresa, editvincpre or editvinccod
        QString grupo;
        QString texto;
        QString fica;
        QString picker;
    };
    // Entity X or 77 stays typed and opens the company picker. An unknown group, or an unknown or
    // non-numeric code, is cleared and opens the link picker. Code 2 in group 265 is rewritten as
    // "002". No case shows a message.
    const Caso casos[] = {
        {"entidade existente", "edempresa", {}, "1", "1", {}},
        {"entidade nao numerica", "edempresa", {}, "X", "X", "TFrmPesquisaEmpresa"},
        {"entidade inexistente", "edempresa", {}, "77", "77", "TFrmPesquisaEmpresa"},
        {"grupo existente", "editvincpre", {}, "26", "26", {}},
        {"grupo inexistente", "editvincpre", {}, "999", "", "TFrmPesquisaVinculo"},
        {"codigo reescrito com tres digitos", "editvinccod", "265", "2", "002", {}},
        {"codigo inexistente", "editvinccod", "265", "7", "", "TFrmPesquisaVinculo"},
        {"codigo nao numerico", "editvinccod", "265", "A'B", "", "TFrmPesquisaVinculo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new dialog per case, with abertas cleared, so the recorded pickers belong to this
        // case.
        TfrmlocalizaEmpenho d(*dm);
        abertas.clear();
        d.editvincpre->setText(c.grupo);
        // The edit is found by its object name, which the case gives as text.
        auto* e = d.findChild<QLineEdit*>(c.campo);
        ASSERT_NE(e, nullptr);
        e->setText(c.texto);
        if (e == d.edempresa)
            d.edempresaExit();
        else if (e == d.editvincpre)
            d.editvincpreExit();
        else
            d.editvinccodExit();
        EXPECT_EQ(e->text(), c.fica);
        EXPECT_EQ(abertas, c.picker.isEmpty() ? QStringList() : QStringList{c.picker});
        EXPECT_TRUE(mensageiro.textos().isEmpty()) << mensageiro.textos().join("\n").toStdString();
    }
}

// The marks screen's own lookups: a supplier and a commitment chosen in the real dialogs are marked.
TEST_F(PesquisasReenvio, MarksScreenMarksWhatTheRealLookupsChoose) {
    TfrmReenvio tela(*dm);
    // Month index 2 is stored as REENVIO 3, and change kind index 1 as ALTERACAO; COMBOTIPO 0 is
    // the supplier register.
    tela.RzMes->setCurrentIndex(2);
    tela.cbTipo->setCurrentIndex(1);
    tela.COMBOTIPO->setCurrentIndex(0);
    // Drives the real supplier lookup: search by code 4, then OK.
    conduz = [](QDialog* d) {
        auto* f = qobject_cast<TFrmPesqFornecedor*>(d);
        ASSERT_NE(f, nullptr);
        f->opcoes->button(0)->click();
        f->EdtPesquisa->setText("4");
        f->BtnPesquisar->click();
        f->btnOk->click();
    };
    tela.RzBitBtn3->click();
    EXPECT_EQ(valor("SELECT TIPOREENVIO FROM DESFOR WHERE CODIF = 4 AND REENVIO = 3").toString(),
              "ALTERACAO");

    // COMBOTIPO 5 makes the add button open the commitment lookup, driven to number 6003.
    tela.COMBOTIPO->setCurrentIndex(5);
    conduz = [](QDialog* d) {
        auto* f = qobject_cast<TfrmlocalizaEmpenho*>(d);
        ASSERT_NE(f, nullptr);
        f->edemp->setText("6003");
        f->btnprocura->click();
        f->btnOk->click();
    };
    tela.RzBitBtn3->click();
    // LIST gathers every key marked with REENVIO 3; only 603 is expected.
    EXPECT_EQ(valor("SELECT LIST(PKEMP) FROM DESPES WHERE REENVIO = 3").toString(), "603");
    EXPECT_EQ(tela.wwDBGrid1->model()->rowCount(), 1);

    // a cancelled lookup marks nothing
    tela.COMBOTIPO->setCurrentIndex(1);
    // COMBOTIPO 1 opens the contract lookup. No handler is queued, so the watcher rejects it and
    // nothing is marked.
    tela.RzBitBtn3->click();
    EXPECT_EQ(abertas, QStringList{"TfrmPesqContratos"});
    EXPECT_EQ(conta("CONTRATOS", "REENVIO = 3"), 0);
}

} // namespace
