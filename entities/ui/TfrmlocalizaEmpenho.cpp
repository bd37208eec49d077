/*
 * Searches commitments with their allocation and supplier by the dialog's filters, shows the
 * totals of each search and the description of the current row, and colours the rows by kind. Each
 * search button, check box and Enter in a filter runs btnprocuraClick. It builds the grid query
 * and the totals query from the same condition and parameters, then clears part of the filters.
 * Leaving the entity or link fields checks their codes against the database and opens the matching
 * lookup dialog when the code is not found. The grid's context menu narrows the found rows in
 * memory to one column value, without a new query.
 */
#include "entities/ui/TfrmlocalizaEmpenho.h"
#include "components/ui/TEvDateEdit.h"
#include "core/FormataExibicao.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "core/ui/TFrmPesquisaVinculo.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Select list of the grid query; HISTORICO is the first 255 characters of the commitment
// description, in capitals.
const QString kLista = QStringLiteral(
    "DESPES.LICIT,DESPES.NEMPG,DESPES.TPEM,DESPES.PROC,DESPES.FICHA,DESPES.DATAE,DESFOR.NOME,DESPES.VADEM,"
    "DESPES.ANULA, DESPES.DTPAG, DESPES.VAPAG,DESDIS.CODLO,DESDIS.CFPRO,DESPES.CATEC,ORDCRE,DESPES.DESCO, "
    "DESPES.PKEMP,DESDIS.BALCO,DESDIS.EXTRA,DESPES.SUBEM,DESPES.CODIF,DESPES.NUMPED,DESPES.REFORCO,"
    "DESPESAD.PKEMP PRESTOU_CONTA,DESDIS.EMPRESA,DESPES.VINGRUPO,DESPES.VINCODIGO, UPPER(CAST(SUBSTRING("
    "DESPES.PRODU FROM 1 FOR 255) AS VARCHAR(255))) AS HISTORICO ");
// The joins are shared by the grid and totals queries, so both count over the same rows.
const QString kFonte =
    QStringLiteral(" DESPES INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF INNER JOIN DESDIS ON "
                   "DESDIS.FICHA=DESPES.FICHA LEFT JOIN DESPESAD ON DESPES.PKEMP=DESPESAD.PKEMP ");
// The totals below the grid.
const QString kTotal = QStringLiteral("#,0.00; -#,0.00");

// Typed letters become capitals.
void maiusculas(QLineEdit* e) {
    // textEdited fires only on user edits, so the setText below does not re-enter this handler;
    // the cursor is put back because setText moves it to the end.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString m = t.toUpper();
        if (m != t) {
            const int cursor = e->cursorPosition();
            e->setText(m);
            e->setCursorPosition(cursor);
        }
    });
}

// A focus loss counts as leaving the field only when focus goes elsewhere in this window. A window
// change (for example the modal lookup that the exit handlers open) or a popup is ignored, so the
// check does not run again while its own dialog or the context menu is open.
bool saiuDoCampo(QEvent* e) {
    if (e->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

} // namespace

// Built once on first call; the constructor offers only the kinds that both appear here and are
// found in DESPES.
const QStringList& TfrmlocalizaEmpenho::TiposLC101() {
    static const QStringList tipos = {"PE", "DJ", "CE", "ID", "DV", "MO", "AA", "IC", "IF", "IN"};
    return tipos;
}

// Later rules override earlier ones. An extra (EXTRA "S") is red when its plan account starts with
// 3211, otherwise navy. An "AD" with a DESPESAD row (PRESTOU_CONTA not null, from the left join)
// turns green, and "RD" turns purple. So an extra with TPEM "RD" ends purple. A row is bold
// whenever REFORCO is not blank.
TEstiloLinha TfrmlocalizaEmpenho::EstiloEmpenho(const TLinhaLocaliza& l) {
    TEstiloLinha s;
    const QString tpem = l("TPEM").toString().trimmed();
    if (l("EXTRA").toString().trimmed() == QLatin1String("S"))
        s.texto =
            l("BALCO").toString().startsWith(QLatin1String("3211")) ? QColor(0xFF, 0, 0) : QColor(0, 0, 0x80);
    if (tpem == QLatin1String("AD") && !l("PRESTOU_CONTA").isNull())
        s.texto = QColor(0, 0x80, 0);
    if (tpem == QLatin1String("RD"))
        s.texto = QColor(0x80, 0, 0x80);
    s.negrito = !l("REFORCO").toString().trimmed().isEmpty();
    return s;
}

// QUERY1 is a reference to the base class's dataset, so the grid, totals and filter all work on
// the one query.
TfrmlocalizaEmpenho::TfrmlocalizaEmpenho(TDM& dm, QWidget* pai)
    : TFrmLocalizaCadastro(dm.Conexao, "QUERY1", QStringLiteral("Localizar..."), pai), QUERY1(ds_), dm_(dm) {
    setObjectName("frmlocalizaEmpenho");
    resize(980, 640);
    // A maximum of 0 leaves the length unlimited.
    const auto campo = [this](const char* nome, int maximo = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        if (maximo > 0)
            e->setMaxLength(maximo);
        return e;
    };
    edemp = campo("edemp");
    // Commitment numbers accept digits and hyphens only; the fiche takes up to four digits.
    edemp->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), edemp));
    EdNome = campo("EdNome");
    maiusculas(EdNome);
    edFicha = campo("edFicha", 4);
    edFicha->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edFicha));
    EdFuncional = campo("EdFuncional");
    // The masked fields keep their blank positions in displayText, which filtros passes on.
    EdFuncional->setInputMask(QStringLiteral("99.999.9999.9999.9999"));
    EdCategoria = campo("EdCategoria");
    EdCategoria->setInputMask(QStringLiteral("9.9.99.99.99"));
    edData = new TEvDateEdit(this);
    edData->setObjectName("edData");
    edlocal = campo("edlocal", 6);
    editprocesso = campo("editprocesso");
    edTPEM = campo("edTPEM");
    maiusculas(edTPEM);
    edcodif = campo("edcodif");
    maiusculas(edcodif);
    LISTAEMP = new QListWidget(this);
    LISTAEMP->setObjectName("LISTAEMP");
    LISTAEMP->setMaximumHeight(90);
    EDPEDIDO = campo("EDPEDIDO");
    EDPEDIDO->setInputMask(QStringLiteral("99999/99"));
    edempresa = campo("edempresa");
    btnEmpresa = new QToolButton(this);
    btnEmpresa->setObjectName("btnEmpresa");
    btnEmpresa->setText(QStringLiteral("..."));
    editvincpre = campo("editvincpre");
    editvinccod = campo("editvinccod");
    btnVinculo = new QToolButton(this);
    btnVinculo->setObjectName("btnVinculo");
    btnVinculo->setText(QStringLiteral("..."));
    edbalco = campo("edbalco", 6);
    edreserva = campo("edreserva", 6);
    edprodu = campo("edprodu");
    maiusculas(edprodu);
    btnprocura = new QPushButton(QStringLiteral("&Procurar"), this);
    btnprocura->setObjectName("btnprocura");
    btnprocura2 = new QPushButton(QStringLiteral("&Procurar"), this);
    btnprocura2->setObjectName("btnprocura2");
    // Keeps these buttons from becoming default when focused; Enter in a filter is handled by
    // eventFilter instead.
    for (QPushButton* b : {btnprocura, btnprocura2})
        b->setAutoDefault(false);
    ckOrcamentaria = new QCheckBox(QStringLiteral("Orçamentária"), this);
    ckOrcamentaria->setObjectName("ckOrcamentaria");
    ckExtras = new QCheckBox(QStringLiteral("Extras"), this);
    ckExtras->setObjectName("ckExtras");
    ckRestos = new QCheckBox(QStringLiteral("Restos a Pagar"), this);
    ckRestos->setObjectName("ckRestos");
    ckPagos = new QCheckBox(QStringLiteral("Pagos"), this);
    ckPagos->setObjectName("ckPagos");
    ckAPagar = new QCheckBox(QStringLiteral("A Pagar"), this);
    ckAPagar->setObjectName("ckAPagar");

    auto* g = new QGridLayout;
    const auto rotulo = [this, g](const char* texto, int linha, int coluna) {
        g->addWidget(new QLabel(QString::fromUtf8(texto), this), linha, coluna);
    };
    const auto par = [](QWidget* a, QWidget* b, QWidget* c = nullptr) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        if (c)
            h->addWidget(c);
        return h;
    };
    rotulo("N Emp", 0, 0);
    g->addWidget(edemp, 1, 0);
    rotulo("Fornecedor (Nome)", 0, 1);
    g->addWidget(EdNome, 1, 1);
    rotulo("Ficha", 0, 2);
    g->addWidget(edFicha, 1, 2);
    rotulo("Funcional", 0, 3);
    g->addWidget(EdFuncional, 1, 3);
    rotulo("Categoria Econ", 0, 4);
    g->addWidget(EdCategoria, 1, 4);
    rotulo("Data Empenho", 0, 5);
    g->addWidget(edData, 1, 5);
    rotulo("Local", 2, 0);
    g->addWidget(edlocal, 3, 0);
    rotulo("Processo", 2, 1);
    g->addWidget(editprocesso, 3, 1);
    rotulo("Tipo", 2, 2);
    g->addWidget(edTPEM, 3, 2);
    rotulo("Cod. F", 2, 3);
    g->addWidget(edcodif, 3, 3);
    rotulo("Pedido", 2, 4);
    g->addWidget(EDPEDIDO, 3, 4);
    rotulo("LC101", 0, 6);
    // The LC101 list spans rows 1 to 3 of column 6, beside the first two filter rows.
    g->addWidget(LISTAEMP, 1, 6, 3, 1);
    rotulo("Entidade", 4, 0);
    g->addLayout(par(edempresa, btnEmpresa), 5, 0);
    rotulo("Cod. Aplic(Vinculo)", 4, 1);
    g->addLayout(par(editvincpre, editvinccod, btnVinculo), 5, 1);
    rotulo("Plano Conta", 4, 2);
    g->addWidget(edbalco, 5, 2);
    rotulo("Reserva", 4, 3);
    g->addWidget(edreserva, 5, 3);
    rotulo("Histórico do Emp. Contendo", 4, 4);
    g->addLayout(par(edprodu, btnprocura2), 5, 4, 1, 2);
    g->addWidget(btnprocura, 5, 6);
    corpo->addLayout(g);
    auto* marcas = new QHBoxLayout;
    for (QCheckBox* c : {ckOrcamentaria, ckExtras, ckRestos, ckPagos, ckAPagar})
        marcas->addWidget(c);
    marcas->addStretch();
    corpo->addLayout(marcas);

    auto* totais = new QHBoxLayout;
    lblValorEmpenhado = new QLabel(this);
    lblValorEmpenhado->setObjectName("lblValorEmpenhado");
    lblEncontrados = new QLabel(this);
    lblEncontrados->setObjectName("lblEncontrados");
    lblValorPago = new QLabel(this);
    lblValorPago->setObjectName("lblValorPago");
    totais->addWidget(new QLabel(QStringLiteral("Valor Empenhado:"), this));
    totais->addWidget(lblValorEmpenhado);
    totais->addWidget(new QLabel(QStringLiteral("Encontrados"), this));
    totais->addWidget(lblEncontrados);
    totais->addWidget(new QLabel(QStringLiteral("Valor Pago:"), this));
    totais->addWidget(lblValorPago);
    totais->addStretch();
    // Assumes the base class's main layout is a vertical box holding rodape; inserting at rodape's
    // index twice leaves totals, then the description memo, above the footer.
    auto* v = static_cast<QVBoxLayout*>(layout());
    v->insertLayout(v->indexOf(rodape), totais);
    memoHistorico = new QPlainTextEdit(this);
    memoHistorico->setObjectName("memoHistorico");
    memoHistorico->setReadOnly(true);
    memoHistorico->setMaximumHeight(60);
    v->insertWidget(v->indexOf(rodape), memoHistorico);
    btnOk->setText(QStringLiteral("&Seleciona"));
    btnCancela->setText(QStringLiteral("&Cancela"));

    const auto col = [](const char* nome, const char* texto, bool valor = false) {
        return TColunaLocaliza{QString::fromLatin1(nome), QString::fromUtf8(texto), valor};
    };
    std::vector<TColunaLocaliza> colunas = {col("NEMPG", "Empenho"),
                                            col("TPEM", "Tipo"),
                                            {"EMPRESA", QStringLiteral("ENTIDADE")},
                                            col("PROC", "Processo"),
                                            {"NUMPED", QStringLiteral("PEDIDO")},
                                            col("FICHA", "Ficha"),
                                            col("DATAE", "Data"),
                                            col("NOME", "Fornecedor"),
                                            {"VADEM", QStringLiteral("VALOR EMP"), true},
                                            {"VAPAG", QStringLiteral("VALOR PAG"), true},
                                            {"ANULA", QStringLiteral("ANULADO"), true},
                                            col("DTPAG", "Dt. Pagamento"),
                                            col("DESCO", "Desconto", true),
                                            col("CODLO", "Local"),
                                            col("CFPRO", "Funcional"),
                                            col("CATEC", "Categoria Econ."),
                                            col("ORDCRE", "Ordem Cronológica"),
                                            col("PKEMP", "Chave do Empenho"),
                                            col("CODIF", "Cód. Fornecedor"),
                                            col("BALCO", "Plano Conta"),
                                            col("HISTORICO", "Histórico"),
                                            col("VINGRUPO", "Grupo Aplic."),
                                            col("VINCODIGO", "Cód. Aplic.")};
    // Index 17 is the PKEMP column, so it must stay in that position if columns are added or
    // moved.
    colunas[17].visivel = false; // the internal key stays out of sight
    defineColunas(std::move(colunas));
    estiloLinha = &TfrmlocalizaEmpenho::EstiloEmpenho;
    auto* menu = new QMenu(grade);
    Filtrarporessacoluna1 = menu->addAction(QStringLiteral("Filtrar por essa coluna"));
    Filtrarporessacoluna1->setObjectName("Filtrarporessacoluna1");
    connect(Filtrarporessacoluna1, &QAction::triggered, this,
            &TfrmlocalizaEmpenho::Filtrarporessacoluna1Click);
    grade->setPopupMenu(menu);
    permiteOrdenarPorTitulo();
    confirmaComEnter();

    // the kinds the commitments use, of the LC101 list
    TConsulta tipos(dm_.Conexao, QStringLiteral("SELECT DISTINCT TIPO FROM DESPES"));
    // Only kinds that are in TiposLC101 and used by some commitment become check boxes, in the
    // order the query returns them, all unchecked.
    for (tipos.abre(); !tipos.eof(); tipos.proximo()) {
        const QString t = tipos.texto("TIPO").trimmed();
        if (TiposLC101().contains(t)) {
            auto* item = new QListWidgetItem(t, LISTAEMP);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }

    // Every filter gets this dialog's eventFilter, for exit checks, arrow navigation and Enter;
    // the date filter is hooked through its inner editor.
    for (QWidget* w : filtrosEmOrdem())
        w->installEventFilter(this);
    connect(btnprocura, &QPushButton::clicked, this, &TfrmlocalizaEmpenho::btnprocuraClick);
    connect(btnprocura2, &QPushButton::clicked, this, &TfrmlocalizaEmpenho::btnprocuraClick);
    // Ticking or unticking a box searches again at once.
    for (QCheckBox* c : {ckOrcamentaria, ckExtras, ckRestos, ckPagos, ckAPagar})
        connect(c, &QCheckBox::clicked, this, &TfrmlocalizaEmpenho::btnprocuraClick);
    connect(btnEmpresa, &QToolButton::clicked, this, &TfrmlocalizaEmpenho::btnEmpresaClick);
    connect(btnVinculo, &QToolButton::clicked, this, &TfrmlocalizaEmpenho::btnVinculoClick);
}

// Also the set eventFilter accepts, so a widget left out here loses its exit check and keys.
QList<QWidget*> TfrmlocalizaEmpenho::filtrosEmOrdem() const {
    return {edemp,       EdNome,       edFicha, EdFuncional, EdCategoria, edData->edit(),
            edlocal,     editprocesso, edTPEM,  edcodif,     EDPEDIDO,    edempresa,
            editvincpre, editvinccod,  edbalco, edreserva,   edprodu};
}

TFiltrosEmpenho TfrmlocalizaEmpenho::filtros() const {
    TFiltrosEmpenho f;
    // Checked LC101 kinds only; none checked gives an empty list.
    for (int i = 0; i < LISTAEMP->count(); ++i)
        if (LISTAEMP->item(i)->checkState() == Qt::Checked)
            f.tiposLC101 << LISTAEMP->item(i)->text();
    f.empenho = edemp->text();
    f.pedido = EDPEDIDO->text();
    f.reserva = edreserva->text();
    f.historico = edprodu->text();
    f.planoConta = edbalco->text();
    f.processo = editprocesso->text();
    f.vinculoCodigo = editvinccod->text();
    f.vinculoGrupo = editvincpre->text();
    f.data = edData->Date();
    f.entidade = edempresa->text();
    f.ficha = edFicha->text();
    f.local = edlocal->text();
    // with their blanks, which match any one character
    f.funcional = EdFuncional->displayText();
    f.categoria = EdCategoria->displayText();
    f.nomeFornecedor = EdNome->text();
    f.codif = edcodif->text();
    f.tipo = edTPEM->text();
    f.pagos = ckPagos->isChecked();
    f.aPagar = ckAPagar->isChecked();
    f.orcamentaria = ckOrcamentaria->isChecked();
    f.restosPagar = ckRestos->isChecked();
    f.extras = ckExtras->isChecked();
    return f;
}

// The column filter is dropped first so that a leftover value from the context menu does not hide
// the new result.
void TfrmlocalizaEmpenho::btnprocuraClick() {
    QUERY1.setFiltro({});
    // The condition comes back with separate WHERE parts for the grid and the totals, but one list
    // of values bound to both. Both parts must therefore use the same parameters in the same
    // order. The order number it returns, normalised, is written back into the field.
    const TCondicaoEmpenho c = MontaFiltroEmpenho(filtros(), dm_.Exercicio().toInt());
    EDPEDIDO->setText(c.pedido);
    // Lets the dialog repaint before the query blocks.
    QApplication::processEvents();
    QUERY1.close();
    QUERY1.setCommandText("SELECT " + kLista + " FROM " + kFonte + c.grade + " ORDER BY DESPES.NEMPG");
    QUERY1.setParams(c.valores);
    QUERY1.open();
    atualiza();

    TConsulta t(dm_.Conexao,
                "select COUNT(NEMPG) AS QUANT,SUM(DESPES.VADEM) AS VADEM,SUM(DESPES.VAPAG) AS VAPAG from " +
                    kFonte + c.totais);
    t.setParams(c.valores);
    t.abre();
    // Sums over zero rows come back null; what the labels show then depends on FormataExibicao.
    lblValorEmpenhado->setText(FormataExibicao(t.valorExato("VADEM"), kTotal));
    lblEncontrados->setText(QString::number(t.valor("QUANT").toInt()));
    lblValorPago->setText(FormataExibicao(t.valorExato("VAPAG"), kTotal));

    // Only these filters are cleared after a search. Type, supplier code, order, entity, link,
    // account, reservation, description, LC101 kinds and check boxes stay for the next search.
    for (QLineEdit* e : {edemp, editprocesso, edFicha, EdFuncional, EdCategoria, EdNome, edlocal})
        e->clear();
    edData->Clear();
    grade->setFocus();
}

// Called on show and after each lookup dialog. A caller that fills the number or supplier code
// before showing the dialog gets its result at once.
void TfrmlocalizaEmpenho::ativa() {
    if (!edemp->text().trimmed().isEmpty() || !edcodif->text().trimmed().isEmpty())
        btnprocuraClick();
}

void TfrmlocalizaEmpenho::showEvent(QShowEvent* e) {
    TFrmLocalizaCadastro::showEvent(e);
    ativa();
}

// Blank when the query is closed or found nothing.
void TfrmlocalizaEmpenho::registroMudou() {
    memoHistorico->setPlainText(QUERY1.active() && !QUERY1.isEmpty() ? QUERY1.asString("HISTORICO")
                                                                     : QString());
}

// The field changes only when a row was chosen; focus returns to it either way, and a search
// follows if ativa's fields are filled.
void TfrmlocalizaEmpenho::btnEmpresaClick() {
    TFrmPesquisaEmpresa p(dm_.Conexao, this);
    if (p.exec() == QDialog::Accepted && p.cdsLocEmpresa.active() && !p.cdsLocEmpresa.isEmpty())
        edempresa->setText(p.cdsLocEmpresa.asString("EMPRESA").trimmed());
    edempresa->setFocus();
    ativa();
}

// Blank input is accepted as no filter. Text that is not a whole number, or a number with no
// TABEMPRESA row, opens the lookup; for example "12a" fails toInt and opens it without a query.
void TfrmlocalizaEmpenho::edempresaExit() {
    const QString texto = edempresa->text().trimmed();
    if (texto.isEmpty())
        return;
    bool numero = false;
    const int empresa = texto.toInt(&numero);
    bool achou = false;
    if (numero) {
        TConsulta q(dm_.Conexao, QStringLiteral("select nome from TABEMPRESA where empresa = ?"));
        q.setParam(0, empresa);
        q.abre();
        achou = !q.eof();
    }
    if (!achou)
        btnEmpresaClick();
}

void TfrmlocalizaEmpenho::btnVinculoClick() {
    TFrmPesquisaVinculo p(dm_, this);
    if (p.exec() == QDialog::Accepted && p.cdsLocVinculo.active() && !p.cdsLocVinculo.isEmpty()) {
        editvincpre->setText(p.cdsLocVinculo.asString("VINGRUPO").trimmed());
        editvinccod->setText(p.cdsLocVinculo.asString("VINCODIGO").trimmed());
    }
    editvincpre->setFocus();
    ativa();
}

// Matches by prefix, so "1" is accepted when some group starts with 1; when none does, the field
// is cleared before the lookup opens.
void TfrmlocalizaEmpenho::editvincpreExit() {
    if (editvincpre->text().trimmed().isEmpty())
        return;
    TConsulta q(
        dm_.Conexao,
        QStringLiteral("select vingruponome from vingrupo where vingrupo LIKE CAST(? AS VARCHAR(500))"));
    q.setParam(0, editvincpre->text().trimmed() + "%");
    q.abre();
    if (q.eof()) {
        editvincpre->clear();
        btnVinculoClick();
    }
}

// Non-numeric or negative codes are treated as not found.
void TfrmlocalizaEmpenho::editvinccodExit() {
    if (editvinccod->text().trimmed().isEmpty())
        return;
    bool numero = false;
    const int codigo = editvinccod->text().trimmed().toInt(&numero);
    bool achou = false;
    // a code that is not a number is one that does not exist
    if (numero && codigo >= 0) {
        // The code is zero-padded to three digits before the query, so "7" becomes "007" and is
        // searched as the prefix "007" within the typed group prefix.
        editvinccod->setText(QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0')));
        TConsulta q(dm_.Conexao,
                    QStringLiteral("select vincodigonome from vincodigo where vingrupo LIKE CAST(? AS "
                                   "VARCHAR(500)) and vincodigo LIKE CAST(? AS VARCHAR(500))"));
        q.setParam(0, editvincpre->text().trimmed() + "%");
        q.setParam(1, editvinccod->text() + "%");
        q.abre();
        achou = !q.eof();
    }
    if (!achou) {
        editvinccod->clear();
        btnVinculoClick();
    }
}

bool TfrmlocalizaEmpenho::eventFilter(QObject* o, QEvent* e) {
    auto* w = qobject_cast<QWidget*>(o);
    // The grid is excluded even if it were in the list, so its own keys reach the base class.
    if (w && w != grade && filtrosEmOrdem().contains(w)) {
        // The exit check runs but does not consume the event, so the focus change still happens.
        if (saiuDoCampo(e)) {
            if (w == edempresa)
                edempresaExit();
            else if (w == editvincpre)
                editvincpreExit();
            else if (w == editvinccod)
                editvinccodExit();
        }
        // the arrows move between filters: on release in the account and reservation, on press elsewhere
        const bool soltando = w == edbalco || w == edreserva;
        if (e->type() == (soltando ? QEvent::KeyRelease : QEvent::KeyPress)) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (tecla == Qt::Key_Down || tecla == Qt::Key_Up) {
                focusNextPrevChild(tecla == Qt::Key_Down);
                // Consumed so the field does not also handle the arrow.
                return true;
            }
        }
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                // Enter starts a search from any filter instead of reaching the default button;
                // the event is consumed.
                btnprocuraClick();
                return true;
            }
        }
    }
    // Every event not consumed above goes on to the base class.
    return TFrmLocalizaCadastro::eventFilter(o, e);
}

void TfrmlocalizaEmpenho::Filtrarporessacoluna1Click() {
    // Nothing happens when the current column has no field or no search has run.
    const QString campo = grade->campoDaColuna(grade->currentIndex().column());
    if (campo.isEmpty() || !QUERY1.active())
        return;
    QInputDialog pergunta(this);
    pergunta.setObjectName("Filtrar");
    pergunta.setWindowTitle(QStringLiteral("Filtrar"));
    pergunta.setLabelText(campo + QLatin1Char('='));
    // as the platform's input box, a cancelled question answers empty
    filtraPorColuna(campo, pergunta.exec() == QDialog::Accepted ? pergunta.textValue() : QString());
}

// The match is made in memory over the rows already loaded. Dates compare as dd/MM/yyyy text;
// other values are trimmed. Both are compared case-insensitively and as whole values, so " abc "
// in the field matches "ABC" typed in the box, but "AB" does not.
void TfrmlocalizaEmpenho::filtraPorColuna(const QString& campo, const QString& valor) {
    const QString procurado = valor.trimmed();
    if (procurado.isEmpty())
        QUERY1.setFiltro({});
    else
        QUERY1.setFiltro([campo, procurado](const TClientDataSet& d) {
            const QVariant v = d.fieldByName(campo);
            const QString texto = v.metaType().id() == QMetaType::QDate ? v.toDate().toString("dd/MM/yyyy")
                                                                        : v.toString().trimmed();
            return texto.compare(procurado, Qt::CaseInsensitive) == 0;
        });
    atualiza();
}
