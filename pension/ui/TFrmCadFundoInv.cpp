/*
 * Puts an investment-fund register on screen: one set of fields for the fund and six tabbed pages
 * for its parties. All of them are read from and written to a TCadastroFundos, which owns the
 * records, the list and the rules. The grid follows the list and loads the current row unless a
 * fund is being edited. Each button hands its action to the register and then usually returns
 * through consulta, which sets consultation mode, refreshes the grid and redisplays. Rules for the
 * fund kind, term kind, classification and manager document run when the user picks a value and
 * whenever a fund is shown.
 */
#include "pension/ui/TFrmCadFundoInv.h"
#include "components/ImprimeRelatorio.h"
#include "components/TRelatorio.h"
#include "components/TdmRelatorios.h"
#include "components/ui/TDBGrid.h"
#include "core/TDM.h"
#include "core/ui/ModoFormulario.h"
#include "pension/RelatorioFundos.h"
#include "pension/ui/AreaRolavel.h"
#include "pension/ui/EscolhaEntidade.h"
#include "pension/ui/GradeFundos.h"
#include "pension/ui/TFrmLocFundoInvest.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QValidator>

namespace {
// The classification lists come from the current and previous framework tables: each label is
// shown and its numeric code is stored as decimal text, in table order.
std::vector<TCampoTela> Declaracao() {
    using T = TTipoCampoTela;
    QStringList atuais, codigos, anteriores, codigosAnt;
    for (const TEnquadramento& e : EnquadramentosAtuais()) {
        atuais << QString::fromUtf8(e.rotulo);
        codigos << QString::number(e.codigo);
    }
    for (const TEnquadramento& e : EnquadramentosAnteriores()) {
        anteriores << QString::fromUtf8(e.rotulo);
        codigosAnt << QString::number(e.codigo);
    }
    return {
        {"EdEntidade", "Entidade", "EMPRESA", T::Inteiro},
        {"EdCodTCE", "Cód.Zeltra", "COD_TCE", T::Inteiro},
        {"edfundotipo", "Tipo", "FUNDOTIPO", T::Lista, {"Cnpj", "Selic", "Imóvel"}, {"C", "S", "I"}},
        {"EdCNPJFundo", "CNPJ/SELIC/IMÓVEL", "CNPJ", T::Texto},
        {"EdNomeFundo", "Nome do Fundo", "NOMEFUNDO", T::Texto},
        {"EdRendaFixa", "Enquadramento Resolução 4963/2021", "RENDAFIXA", T::Lista, atuais, codigos},
        {"EdRendaFixa_Ant",
         "Enquadramento - Res.4695/2018 (Campo não editável, mostrado apenas devido a mudança do ZELTRA)",
         "RENDAFIXA_ANT", T::Lista, anteriores, codigosAnt, nullptr, "Enquadramento - Res.4695/2018"},
        {"EdLimite", "Limite % CMN", "LIMITEPERCCMN", T::Valor},
        {"EdPercInvestido", "% Investido", "PERCINVESTIDO", T::Valor},
        {"EdPercAutorizado", "% Autorizado", "PERCAUTORIZADO", T::Valor},
        {"EdPatrimonio", "Patrimônio Liquido", "PATRIMONIOLIQUIDO", T::Valor},
        {"EdtMoeda", "Moeda", "MOEDA", T::Texto},
        {"EdTipoPrazo",
         "Prazo Resgate por:",
         "PRAZORESGATETIPO",
         T::Lista,
         {"DIAS", "ANOS", "DATA FIXA", "INDEFINIDO"},
         {"DIA", "ANO", "DATA", "IND"}},
        {"EdPrazoResgate", "Prazo Resgate", "PRAZORESGATE", T::Inteiro},
        {"EdPrazoResgDt", "Data de Resgate", "PRAZORESGATEDT", T::Data},
        {"EdDtAplic", "Dt.Inicial Aplicação", "DTAPLICINICIAL", T::Data},
        {"EdVlrAplic", "Vlr.Inicial Aplic", "VLRAPLICINICIAL", T::Valor},
        {"EdQtdCotistas", "Qtd. Cotistas", "QTDCOTISTAS", T::Inteiro},
        {"EdQtdCotas", "Qtd.Inicial Cotas", "QTDINICIALCOTAS", T::Real, {}, {}, nullptr, nullptr, 5},
        {"EdVlrCota", "Vlr. Inicial Unit. Cota", "VLRINICIALUNITCOTA", T::Real},
        {"EdObservacao", "Observação", "OBSERVACAO", T::Texto},
        {"EdMesAnoEnvio", "Mês/Ano Envio", "MESANOENVIO", T::Texto},
        {"EdTipoEnvio", "Enviar como: ", "TIPOENVIO", T::Lista, {"INCLUSÃO", "ALTERAÇÃO"}, {"I", "A"}},
    };
}

// Every page starts with the name field, which the key jumps in liga rely on. The manager page
// gets a document-type list and a CPF/CNPJ field, and the other pages get a CNPJ field. A value
// field is added only when the party's table names a value column, so a page's last field is
// either that value or the time in activity.
std::vector<TCampoTela> DeclaracaoParte(const TTabelaParte& t) {
    using T = TTipoCampoTela;
    std::vector<TCampoTela> c = {{"EdNome", "Nome", t.nome, T::Texto}};
    if (t.parte == TParteFundo::Gestor) {
        c.push_back({"EdTipoDocGestor", "Tipo de Doc.", "CODTIP", T::Lista, {"CNPJ", "CPF"}, {"01", "02"}});
        c.push_back({"EdDocGestor", "Documento", "CPFCNPJ", T::Texto});
    } else {
        c.push_back({"EdCNPJ", "CNPJ", "CNPJ", T::Texto});
    }
    c.push_back({"EdTempo", "Tempo Atuação (Meses)", "TEMPOATUACAO", T::Inteiro});
    if (t.valor)
        c.push_back({"EdPatrim", "Valor Patrimônio", t.valor, T::Valor});
    return c;
}

// A SELIC code takes only the characters the register accepts; others are dropped as typed.
class TValidaSelic : public QValidator {
public:
    using QValidator::QValidator;
    // Any one refused character rejects the whole text, and an empty text is acceptable. The
    // result is never Intermediate.
    State validate(QString& texto, int&) const override {
        for (QChar c : texto)
            if (!TCadastroFundos::CaractereSelicAceito(c))
                return Invalid;
        return Acceptable;
    }
};

// Tab i is built for TParteFundo(i), so these names must follow that enumeration's order.
const char* const kPaginas[kPartesFundo] = {"Custodiante",    "Corretora", "Consultoria",
                                            "Administradora", "Gestor",    "Distribuidor"};
} // namespace

TFrmCadFundoInv::TFrmCadFundoInv(TDM& dm, QWidget* pai)
    : TFormBase(QStringLiteral("   CADASTRO DE FUNDOS DE INVESTIMENTO"), pai),
      Cadastro(std::make_unique<TCadastroFundos>(dm)), dm_(dm) {
    setObjectName(QStringLiteral("FrmCadFundoInv"));
    BtnLayout = AdicionaBotao(QStringLiteral("BtnLayout"), QStringLiteral("&Layout "));
    btnImporta =
        AdicionaBotao(QStringLiteral("btnImporta"), QStringLiteral("Impor&tar do Exercício Anterior"));
    pnlBtnSair->show();
    // The fund's fields beside its parties' pages, in an area that scrolls.
    auto* lado = new QHBoxLayout;
    AreaRolavel(Corpo())->addLayout(lado);
    auto* f = new QFormLayout;
    lado->addLayout(f, 3);
    // The fund fields take the wider share, 3 to 2, of the row beside the party pages.
    Campos = std::make_unique<TCamposTela>(this, f, Declaracao());
    // The previous classification: its whole label, wrapped, and a grey box while it cannot be changed.
    QWidget* anterior = Campos->controle(QStringLiteral("RENDAFIXA_ANT"));
    // The label is wrapped at a fixed width and its height is set from that width, so the long
    // text shows in full.
    if (auto* rotulo = qobject_cast<QLabel*>(f->labelForField(anterior))) {
        rotulo->setWordWrap(true);
        rotulo->setFixedWidth(260);
        rotulo->setMinimumHeight(rotulo->heightForWidth(260));
    }
    anterior->setStyleSheet(QStringLiteral("QComboBox:disabled { background-color: #E8E8E8; }"));
    rzpage = new QTabWidget(this);
    rzpage->setObjectName(QStringLiteral("rzpage"));
    for (int i = 0; i < kPartesFundo; ++i) {
        auto* pagina = new QWidget(rzpage);
        auto* pf = new QFormLayout(pagina);
        CamposPartes[size_t(i)] =
            std::make_unique<TCamposTela>(pagina, pf, DeclaracaoParte(TabelaParte(TParteFundo(i))));
        rzpage->addTab(pagina, QString::fromLatin1(kPaginas[i]));
        // A party's document is checked on leaving it.
        const TTabelaParte& t = TabelaParte(TParteFundo(i));
        // The document control is the one named by the party table. On a page without a CODTIP
        // list the cast gives null, and the document is checked as a CNPJ.
        auto* doc =
            qobject_cast<QLineEdit*>(CamposPartes[size_t(i)]->controle(QString::fromLatin1(t.documento)));
        connect(doc, &QLineEdit::editingFinished, this, [this, i, doc] {
            if (!Cadastro->emEdicao())
                return;
            auto* tipo =
                qobject_cast<QComboBox*>(CamposPartes[size_t(i)]->controle(QStringLiteral("CODTIP")));
            // A CPF check applies only when the manager's type list holds "02", the code stored
            // for CPF.
            const bool cpf = tipo && tipo->currentData().toString() == QLatin1String("02");
            if (const QString m = TCadastroFundos::VerificaDocumento(doc->text(), cpf); !m.isEmpty()) {
                MensagemOK(m, mtWarning);
                doc->setFocus();
            }
        });
    }
    lado->addWidget(rzpage, 2, Qt::AlignTop);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->declara(GradeFundos({ColunaPrev("CODFI", "ID", 50), ColunaPrev("COD_TCE", "Cód.Zeltra", 80),
                                  ColunaPrev("EMPRESA", "Entidade", 60), ColunaPrev("CNPJ", "CNPJ", 130),
                                  ColunaPrev("NOMEFUNDO", "Nome do Fundo", 420)}));
    Corpo()->addWidget(DBGrid1, 1);
    auto* cnpj = qobject_cast<QLineEdit*>(Campos->controle(QStringLiteral("CNPJ")));
    // The whole screen is read into the fund first, so the register checks the CNPJ against the
    // kind chosen at that moment; on failure focus returns to the field.
    connect(cnpj, &QLineEdit::editingFinished, this, [this, cnpj] {
        if (!Cadastro->emEdicao())
            return;
        Campos->le(Cadastro->Fundo);
        if (const QString m = Cadastro->VerificaCNPJFundo(); !m.isEmpty()) {
            MensagemOK(m, mtWarning);
            cnpj->setFocus();
        }
    });
    connect(BtnIncluir, &QPushButton::clicked, this, &TFrmCadFundoInv::BtnIncluirClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmCadFundoInv::BtnAlterarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmCadFundoInv::BtnExcluirClick);
    connect(BtnLocalizar, &QPushButton::clicked, this, &TFrmCadFundoInv::BtnLocalizarClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmCadFundoInv::BtnCancelClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmCadFundoInv::BtnOkClick);
    connect(btnImporta, &QPushButton::clicked, this, &TFrmCadFundoInv::btnImportaClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmCadFundoInv::BtnImprimirClick);
    // Opens the layout manager on a report filled from the current register, keyed by the
    // upper-cased object name, the same key the print button uses.
    connect(BtnLayout, &QPushButton::clicked, this, [this] {
        TRelatorio relatorio(QStringLiteral("RELATORIO"), LayoutCadastroFundos());
        TClientDataSet dados;
        PreparaRelatorioFundos(*Cadastro, dados, relatorio);
        relatorio.DataSet = &dados;
        TdmRelatorios::AbrirGerenciadorLayout(objectName().toUpper(), {}, relatorio,
                                              relatorio.LayoutOriginal());
    });
    // A typed entity is checked as a number first; an unknown one opens the entity picker.
    btnEntidade = Campos->botaoAoLado(QStringLiteral("EMPRESA"), QStringLiteral("btnEntidade"),
                                      QStringLiteral("Consulta Tabela de Entidades"));
    // The entity edit and its button act only while the predicate reports editing.
    LigaEntidade(dm_, this, qobject_cast<QLineEdit*>(Campos->controle(QStringLiteral("EMPRESA"))),
                 btnEntidade, [this] { return Cadastro->emEdicao(); });
    liga();
    resize(1200, 700);
}

// Closing with a fund pending discards it: nothing was written, no transaction stays open.
TFrmCadFundoInv::~TFrmCadFundoInv() {
    delete DBGrid1; // before the register whose list it shows
    // Fields losing focus while the window goes must not reach the data that is already gone.
    for (QWidget* w : findChildren<QWidget*>())
        w->disconnect(this);
}

void TFrmCadFundoInv::showEvent(QShowEvent* e) {
    // Each show reopens the list and attaches it to the grid again, before the selection model is
    // used.
    TFormBase::showEvent(e);
    Cadastro->AbreLista();
    DBGrid1->setDataSource(&Cadastro->CdsLista);
    // The row-change connection is made only once, however often the window is shown; the stored
    // connection converts to true once it is made.
    if (!ligado_)
        ligado_ = connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                          [this](const QModelIndex& i) {
                              if (Cadastro->emEdicao() || !i.isValid())
                                  return;
                              // Grid rows count from 0 and record numbers from 1, so row 0 selects
                              // record 1.
                              Cadastro->CdsLista.setRecNo(i.row() + 1);
                              Cadastro->CarregaAtual();
                              mostra();
                          });
    consulta();
}

void TFrmCadFundoInv::mostra() {
    // The masks follow the kinds shown before the values go in.
    const QString tipo = Cadastro->Fundo.value(QStringLiteral("FUNDOTIPO")).toString();
    Campos->mascara(QStringLiteral("CNPJ"), TCadastroFundos::MascaraFundo(tipo));
    CamposPartes[size_t(TParteFundo::Gestor)]->mascara(
        QStringLiteral("CPFCNPJ"),
        TCadastroFundos::MascaraDocumentoGestor(
            Cadastro->Parte(TParteFundo::Gestor).value(QStringLiteral("CODTIP")).toString()));
    // After the values are shown, mascaras recomputes the masks from the lists, and the rules run
    // with aplica false, so they change enabled and visible states but no values.
    Campos->mostra(Cadastro->Fundo);
    for (int i = 0; i < kPartesFundo; ++i)
        CamposPartes[size_t(i)]->mostra(Cadastro->Partes[size_t(i)]);
    mascaras();
    regraTipoFundo(false);
    regraPrazo(false);
    regraMoeda();
}

void TFrmCadFundoInv::le() {
    Campos->le(Cadastro->Fundo);
    for (int i = 0; i < kPartesFundo; ++i)
        CamposPartes[size_t(i)]->le(Cadastro->Partes[size_t(i)]);
}

// Sets consultation mode, keeps the fund kind disabled, refreshes the grid and shows the current
// fund again.
void TFrmCadFundoInv::consulta() {
    ModoConsulta(this);
    Campos->controle(QStringLiteral("FUNDOTIPO"))->setEnabled(false);
    DBGrid1->atualiza();
    mostra();
}

void TFrmCadFundoInv::mascaras() {
    // Uses what the lists show, not the records, so it also follows a choice that has not been
    // read yet.
    const QString tipo =
        qobject_cast<QComboBox*>(Campos->controle(QStringLiteral("FUNDOTIPO")))->currentData().toString();
    Campos->mascara(QStringLiteral("CNPJ"), TCadastroFundos::MascaraFundo(tipo));
    auto* cnpj = qobject_cast<QLineEdit*>(Campos->controle(QStringLiteral("CNPJ")));
    // Only the SELIC kind "S" gets the character validator, installed once. Any other kind removes
    // it and deletes it, so a later switch back creates a new one.
    if (tipo.trimmed() == QLatin1String("S")) {
        if (!cnpj->validator())
            cnpj->setValidator(new TValidaSelic(cnpj));
    } else if (const QValidator* v = cnpj->validator()) {
        cnpj->setValidator(nullptr);
        delete v;
    }
    TCamposTela& gestor = *CamposPartes[size_t(TParteFundo::Gestor)];
    auto* codtip = qobject_cast<QComboBox*>(gestor.controle(QStringLiteral("CODTIP")));
    gestor.mascara(QStringLiteral("CPFCNPJ"),
                   TCadastroFundos::MascaraDocumentoGestor(codtip->currentData().toString()));
}

void TFrmCadFundoInv::regraTipoFundo(bool aplica) {
    // With aplica, the screen is read in and the register applies the kind, possibly changing
    // values, and only the locked fields are then shown again. Without it, the effect is worked
    // out from the list alone and nothing changes.
    if (aplica)
        Campos->le(Cadastro->Fundo);
    const auto* tipo = qobject_cast<QComboBox*>(Campos->controle(QStringLiteral("FUNDOTIPO")));
    const TCadastroFundos::TEfeitoTipo e =
        aplica ? Cadastro->AplicaTipoFundo()
               : TCadastroFundos::EfeitoTipoFundo(tipo->currentData().toString());
    static const QStringList kTravados = {
        "CNPJ",        "LIMITEPERCCMN",   "PERCINVESTIDO", "PERCAUTORIZADO", "PATRIMONIOLIQUIDO",
        "QTDCOTISTAS", "QTDINICIALCOTAS", "PRAZORESGATE",  "PRAZORESGATEDT", "PRAZORESGATETIPO"};
    mascaras();
    if (aplica)
        Campos->mostra(Cadastro->Fundo, kTravados);
    // The name label follows the kind in every mode, while enabled states change only during
    // editing.
    Campos->rotulo(QStringLiteral("NOMEFUNDO"), e.rotuloNome);
    if (!Cadastro->emEdicao())
        return;
    for (const QString& c : kTravados)
        Campos->controle(c)->setEnabled(!e.travado);
    // Unlocking enables every locked field, both term fields included, so the term rule runs again
    // to set their states from the term kind.
    if (!e.travado)
        regraPrazo(false);
}

void TFrmCadFundoInv::regraPrazo(bool aplica) {
    if (aplica)
        Campos->le(Cadastro->Fundo);
    const auto* tipo = qobject_cast<QComboBox*>(Campos->controle(QStringLiteral("PRAZORESGATETIPO")));
    const TCadastroFundos::TEfeitoPrazo e =
        aplica ? Cadastro->AplicaTipoPrazo()
               : TCadastroFundos::EfeitoTipoPrazo(tipo->currentData().toString());
    if (aplica)
        Campos->mostra(Cadastro->Fundo, {QStringLiteral("PRAZORESGATE"), QStringLiteral("PRAZORESGATEDT")});
    // Exactly one of the number of terms and the fixed date is visible, chosen by the term kind.
    Campos->visivel(QStringLiteral("PRAZORESGATE"), !e.mostraData);
    Campos->visivel(QStringLiteral("PRAZORESGATEDT"), e.mostraData);
    if (!Cadastro->emEdicao())
        return;
    Campos->controle(QStringLiteral("PRAZORESGATE"))->setEnabled(e.habilitado);
    Campos->controle(QStringLiteral("PRAZORESGATEDT"))->setEnabled(e.habilitado);
}

void TFrmCadFundoInv::regraMoeda() {
    auto* renda = qobject_cast<QComboBox*>(Campos->controle(QStringLiteral("RENDAFIXA")));
    Campos->controle(QStringLiteral("MOEDA"))
        ->setEnabled(Cadastro->emEdicao() && TCadastroFundos::MoedaHabilitada(renda->currentData()));
}

void TFrmCadFundoInv::liga() {
    const auto lista = [this](const char* campo) {
        return qobject_cast<QComboBox*>(Campos->controle(QString::fromLatin1(campo)));
    };
    // Connected to activated, which fires on a user's choice, so the value changes in the rules
    // happen only then and not when mostra fills the lists.
    connect(lista("FUNDOTIPO"), &QComboBox::activated, this, [this] {
        if (Cadastro->emEdicao())
            regraTipoFundo(true);
    });
    connect(lista("PRAZORESGATETIPO"), &QComboBox::activated, this, [this] {
        if (Cadastro->emEdicao())
            regraPrazo(true);
    });
    // No editing check here, because regraMoeda itself enables the currency only while editing.
    connect(lista("RENDAFIXA"), &QComboBox::activated, this, [this] { regraMoeda(); });
    TCamposTela& gestor = *CamposPartes[size_t(TParteFundo::Gestor)];
    connect(qobject_cast<QComboBox*>(gestor.controle(QStringLiteral("CODTIP"))), &QComboBox::activated, this,
            [this] {
                if (Cadastro->emEdicao())
                    mascaras();
            });
    // Keys jump across the party pages: from the sending kind into the first page, from a page's last
    // field into the next page, and back from a page's name to the previous page's last field.
    const auto paginaCampo = [this](int pagina, bool ultimo) {
        rzpage->setCurrentIndex(pagina);
        TCamposTela& p = *CamposPartes[size_t(pagina)];
        p.foca(QString::fromLatin1(ultimo ? p.campos().back().campo : p.campos().front().campo));
        return true;
    };
    // Only moving forward from the last fund field, TIPOENVIO, leaves the fund fields, into the
    // first field of page 0.
    Campos->Salto = [paginaCampo](const QString& campo, bool avanca) {
        return avanca && campo == QLatin1String("TIPOENVIO") && paginaCampo(0, false);
    };
    for (int i = 0; i < kPartesFundo; ++i) {
        TCamposTela& p = *CamposPartes[size_t(i)];
        const QString primeiro = QString::fromLatin1(p.campos().front().campo);
        const QString ultimo = QString::fromLatin1(p.campos().back().campo);
        // Going back from page 0's first field returns to TIPOENVIO, and going forward from the
        // last page's last field reaches the OK button. For example, going forward from the last
        // field of page 4 opens page 5 at its name. Any other field returns false.
        p.Salto = [this, i, primeiro, ultimo, paginaCampo](const QString& campo, bool avanca) {
            if (!avanca && campo == primeiro) {
                if (i > 0)
                    return paginaCampo(i - 1, true);
                Campos->foca(QStringLiteral("TIPOENVIO"));
                return true;
            }
            if (avanca && campo == ultimo) {
                if (i + 1 < kPartesFundo)
                    return paginaCampo(i + 1, false);
                BtnOk->setFocus();
                return true;
            }
            return false;
        };
    }
    Campos->mascara(QStringLiteral("MESANOENVIO"), QStringLiteral("00/0000;_"));
    // Every party document except the manager's takes the fixed CNPJ mask of kind "C"; the
    // manager's mask follows its document type in mascaras.
    for (int i = 0; i < kPartesFundo; ++i) {
        const TTabelaParte& t = TabelaParte(TParteFundo(i));
        if (t.parte != TParteFundo::Gestor)
            CamposPartes[size_t(i)]->mascara(QString::fromLatin1(t.documento),
                                             TCadastroFundos::MascaraFundo(QStringLiteral("C")));
    }
}

void TFrmCadFundoInv::BtnIncluirClick() {
    Cadastro->Inserir();
    ModoEdicao(this);
    // The previous classification stays disabled for a new fund, and the pages open at the first
    // tab.
    Campos->controle(QStringLiteral("RENDAFIXA_ANT"))->setEnabled(false);
    rzpage->setCurrentIndex(0);
    mostra();
    Campos->foca(QStringLiteral("RENDAFIXA"));
}

void TFrmCadFundoInv::BtnAlterarClick() {
    // The register can refuse a change with a message, and then the form stays in consultation.
    if (const QString m = Cadastro->Alterar(); !m.isEmpty())
        return MensagemOK(m, mtWarning);
    ModoEdicao(this);
    mostra();
    Campos->foca(QStringLiteral("CNPJ"));
}

void TFrmCadFundoInv::BtnExcluirClick() {
    QString m;
    TMsgDlgType t;
    // The register's message is shown whatever the outcome, and the form always returns to
    // consultation.
    Cadastro->Exclui(m, t);
    if (!m.isEmpty())
        MensagemOK(m, t);
    consulta();
}

void TFrmCadFundoInv::BtnLocalizarClick() {
    TFrmLocFundoInvest loc(dm_, this);
    const TPedidoMensagem pedido{QStringLiteral("Pesquisa de Fundos de Investimentos"), QString(),
                                 mtInformation, mbOKCancel, -1};
    // The picker is shown through the messenger with OK and Cancel, and the list moves only on OK
    // with a valid fund code.
    if (Mensageiro().mostraTela(pedido, [&loc] { return loc.exec(); }) == mrOk && loc.Codfi().isValid()) {
        Cadastro->CdsLista.locate(QStringLiteral("CODFI"), {loc.Codfi()});
        Cadastro->CarregaAtual();
        consulta();
    }
}

void TFrmCadFundoInv::BtnCancelClick() {
    Cadastro->Cancelar();
    consulta();
}

void TFrmCadFundoInv::BtnOkClick() {
    // A field that cannot be read names itself before any rule of the register runs.
    for (int pagina = -1; pagina < kPartesFundo; ++pagina) {
        const TCamposTela& c = pagina < 0 ? *Campos : *CamposPartes[size_t(pagina)];
        if (const TCamposTela::TRecusa r = c.verifica(); !r.mensagem.isEmpty()) {
            MensagemTitulo(r.mensagem, QStringLiteral("Atenção"), mtWarning);
            if (pagina >= 0)
                rzpage->setCurrentIndex(pagina);
            c.foca(r.campo);
            return;
        }
    }
    le();
    QString m;
    TMsgDlgType t;
    // Verifica runs first only to know where to place focus on failure. The message shown is the
    // one Confirma fills, and only a successful save returns to consultation.
    const TCadastroFundos::TFalha f = Cadastro->Verifica();
    const bool ok = Cadastro->Confirma(m, t);
    if (!m.isEmpty())
        MensagemTitulo(m, QStringLiteral("Atenção"), t);
    if (ok)
        return consulta();
    if (!f.mensagem.isEmpty()) {
        // A failure on a party page selects that tab before focusing the field; page -1 focuses a
        // fund field.
        if (f.pagina >= 0) {
            rzpage->setCurrentIndex(f.pagina);
            CamposPartes[size_t(f.pagina)]->foca(f.campo);
        } else {
            Campos->foca(f.campo);
        }
    }
}

void TFrmCadFundoInv::btnImportaClick() {
    QString m;
    TMsgDlgType t;
    // After the copy the form returns to consultation, so the grid shows the imported funds.
    Cadastro->ImportaExercicioAnterior(m, t);
    if (!m.isEmpty())
        MensagemTitulo(m, QStringLiteral("Atenção"), t);
    consulta();
}

void TFrmCadFundoInv::BtnImprimirClick() {
    TRelatorio relatorio(QStringLiteral("RELATORIO"), LayoutCadastroFundos());
    TdmRelatorios layouts(dm_.Conexao);
    // The default layout is loaded under the same key the layout button uses, and the preparation
    // can refuse to print with a message.
    layouts.CarregarLayoutPadrao(this, objectName().toUpper(), relatorio);
    TClientDataSet dados;
    if (const QString m = PreparaRelatorioFundos(*Cadastro, dados, relatorio); !m.isEmpty())
        return MensagemOK(m, mtWarning);
    ClienteNoCabecalho(dm_, relatorio);
    ImprimeRelatorio(relatorio, {});
}
