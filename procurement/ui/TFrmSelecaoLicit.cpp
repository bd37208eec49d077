/*
 * Builds a modal dialog where the user picks records of several kinds, one tab per entry of Abas,
 * so they can be selected for, or blocked from, XML generation. The tables Campos and Comuns
 * describe each tab's filter widgets and, through pointers to members, the TPesquisaSelecao field
 * each one fills. Abas gives each tab's grid name and columns. The constructor builds the tabs
 * with montaAba. Each kind's dataset is loaded by the data module dm_ only when its tab is first
 * shown (MudaAba). Searches read the widgets back through leFiltros, clicks and pop-up actions
 * change marks through dm_, and reexibe then refreshes the grid, the detail panel and the status
 * bar together.
 */
#include "procurement/ui/TFrmSelecaoLicit.h"
#include "components/ui/ListaEstados.h"
#include "components/ui/TDBGrid.h"
#include "components/ui/TEvDateEdit.h"
#include "components/ui/TEvNumEdit.h"
#include "components/ui/TLayoutFluxo.h"
#include "components/ui/TNavegacaoTeclas.h"
#include "components/ui/TdmFuncDBGrid.h"
#include "core/Configuracao.h"
#include "core/CriaIndicesCampos.h"
#include "core/Funcoes.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "core/TIniFile.h"
#include "core/TInicioZeltra.h"
#include "core/ui/TFrmAguarde.h"
#include "core/ui/TFrmPrincipalZeltra.h"
#include "procurement/ui/ImagemStatusSelecao.h"
#include "procurement/ui/TFrmZeltraXML.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <exception>

namespace {

// The kind of widget a filter becomes: a line edit (free or digits only), a date edit, a check
// box, a two-decimal number edit or a drop-down list.
enum class TEspecie { Texto, Digitos, Data, Marca, Valor, Lista };

// One search field of a tab and the search argument it fills.
struct TCampoFiltro {
    // Which tab the field belongs to; montaAba and leFiltros pick the entries whose tipo matches
    // the tab, in table order.
    TTipoSel tipo;
    // The widget's object name, which is also its key in the tab's filtros map, so it must be
    // unique within one tab.
    const char* nome;
    // Shown as a label above the widget, or as the check box's own text for a Marca.
    const char* rotulo;
    // Chooses the widget in montaAba and, together with which member pointer is set, how leFiltros
    // reads it back.
    TEspecie especie;
    // Text member filled from a line edit's text, a date edit's Text() or a list's current text;
    // leFiltros checks it before marca and valor.
    QString TPesquisaSelecao::*texto = nullptr;
    const char* mascara = nullptr; // input mask of a number field
    // Member that receives a check box's state; set only for Marca entries.
    bool TPesquisaSelecao::*marca = nullptr;
    // Member that receives a number edit's value; set only for Valor entries.
    double TPesquisaSelecao::*valor = nullptr;
    // Split on "|", so a leading "|" gives an empty first item and leaves no choice as index 0.
    const char* itens = nullptr; // list items, "|"-separated
    // An instrument list: the number field that takes the contract mask while "CONTRATO" is chosen.
    const char* numero = nullptr;
    bool setas = false; // a list that the arrow keys also leave
};

// Masks of the number fields; their literals stay in the text the search reads.
const char* const MascaraProcesso = "000000/00;_";
const char* const MascaraContrato = "0000/00;_";
const char* const MascaraTermo = "00000/00;_";
const char* const MascaraAjuste = "0000000000000;_";
const char* const MascaraLocal = "000000;_";

using P = TPesquisaSelecao;
using E = TEspecie;
using T = TTipoSel;

// The entries are positional up to the member pointer they need; the list entries use designated
// initializers to reach numero and setas. Within a kind, the order here is the order of the
// widgets on the tab and of Enter navigation.
const TCampoFiltro Campos[] = {
    {T::Lic, "ckRegPreco", " Registro de Preços", E::Marca, nullptr, nullptr, &P::CkRegPreco},
    {T::Lic, "ckChamamento", " Chamamento Público ", E::Marca, nullptr, nullptr, &P::CkChamamento},
    {T::Lic, "ckCarona", " Carona", E::Marca, nullptr, nullptr, &P::CkCarona},
    {T::Lic, "edCodTCE", "Cód. Licitação (TC)", E::Texto, &P::CodTCE},
    {T::Lic, "edtlicitacao", "Proc. Licitatório", E::Texto, &P::ProcLic, MascaraProcesso},
    {T::Lic, "edAno", "Ano L.", E::Texto, &P::Ano},
    {T::Lic, "edAnoMod", "Ano M.", E::Texto, &P::AnoMod},
    {T::Lic, "edCodMod", "Cód. M.", E::Texto, &P::CodMod},
    {T::Lic, "edDescMod", "Desc. Modalidade", E::Texto, &P::DescModalidade},
    {T::Lic, "edModalidade", "Nº Mod.", E::Texto, &P::NroModalidade},
    {T::Lic, "edMascMod", "Mod. Formatada", E::Texto, &P::MascMod},
    {T::Lic, "edNumRP", "Nº Con. Ata Reg. P.", E::Texto, &P::NumRP},
    {T::Lic, "edProcAdm", "Proc. Admin.", E::Texto, &P::ProcAdm},
    {T::Lic, "MaskEdit1", "Ano A.", E::Texto, &P::ProcAno},
    {T::Lic, "edDesc", "Objeto", E::Texto, &P::Desc},
    {T::Lic, "cboSituacao", "Situação", E::Lista, &P::Situacao, nullptr, nullptr, nullptr,
     "|ENCERRADA|ANULADA|DESERTA|FRACASSADA|REVOGADA"},
    {T::Lic, "edValorCotDe", "Total Cotado de", E::Valor, nullptr, nullptr, nullptr, &P::ValorCotDe},
    {T::Lic, "edValorCotAte", "até", E::Valor, nullptr, nullptr, nullptr, &P::ValorCotAte},
    {T::Lic, "edValorLicDe", "Total da Licitação de", E::Valor, nullptr, nullptr, nullptr, &P::ValorLicDe},
    {T::Lic, "edValorLicAte", "até", E::Valor, nullptr, nullptr, nullptr, &P::ValorLicAte},
    {T::Ajuste, "edCodAjuste", "Cód. Ajuste", E::Texto, &P::CodAjuste, MascaraAjuste},
    {T::Ajuste, "EdtProclic", "Licitação", E::Texto, &P::ProcLic, MascaraProcesso},
    {.tipo = T::Ajuste,
     .nome = "cbInstrumento",
     .rotulo = "Instrumento",
     .especie = E::Lista,
     .texto = &P::Instrumento,
     .itens = "|CONTRATO|EMPENHO",
     .numero = "EdtInstrum",
     .setas = true},
    {T::Ajuste, "EdtInstrum", "Num.Instrumento", E::Texto, &P::NumInstrumento},
    {T::Aditivo, "edCodAjusteAdt", "Cód. Ajuste", E::Texto, &P::CodAjuste, MascaraAjuste},
    {T::Aditivo, "EdtProclicAdt", "Licitação", E::Texto, &P::ProcLic, MascaraProcesso},
    {T::Aditivo, "EdtContratoAdt", "Contrato", E::Texto, &P::Contrato, MascaraContrato},
    {T::Aditivo, "EdtTermoAdt", "Termo", E::Texto, &P::Termo, MascaraTermo},
    {T::Empenho, "edCodAjusteEmp", "Cód. Ajuste", E::Texto, &P::CodAjuste, MascaraAjuste},
    {T::Empenho, "EdtLicitEmp", "Licitação", E::Texto, &P::ProcLic, MascaraProcesso},
    {T::Empenho, "EdtContratoEmp", "Contrato", E::Texto, &P::Contrato, MascaraContrato},
    {T::Obra, "edCodAjusteObra", "Cód. Ajuste", E::Texto, &P::CodAjuste, MascaraAjuste},
    {T::Obra, "MaskEdit3", "Licitação", E::Texto, &P::ProcLic, MascaraProcesso},
    {.tipo = T::Obra,
     .nome = "ComboBox1",
     .rotulo = "Instrumento",
     .especie = E::Lista,
     .texto = &P::Instrumento,
     .itens = "|CONTRATO|EMPENHO",
     .numero = "MaskEdit4"},
    {T::Obra, "MaskEdit4", "Num.Instrumento", E::Texto, &P::NumInstrumento},
    {T::Exec, "edCodAjusteExec", "Cód. Ajuste", E::Texto, &P::CodAjuste, MascaraAjuste},
    {T::Exec, "edCodExec", "Cód. Execução", E::Texto, &P::CodExec},
    {T::Exec, "EdtProcLicExec", "Licitação", E::Texto, &P::ProcLic, MascaraProcesso},
    {.tipo = T::Exec,
     .nome = "EdtInstrExec",
     .rotulo = "Instrumento",
     .especie = E::Lista,
     .texto = &P::Instrumento,
     .itens = "|CONTRATO|EMPENHO",
     .numero = "EdtNumInstrExec",
     .setas = true},
    {T::Exec, "EdtNumInstrExec", "Num.Instrumento", E::Texto, &P::NumInstrumento},
    {T::Exec, "EdtFornec", "Fornecedor", E::Texto, &P::Fornecedor},
    {T::Exec, "EdtMedicaoExec", "Medição", E::Digitos, &P::Medicao},
    {T::Doc, "ckEnviou_tce_exec", " Apenas Documentos Fiscais com a Execução do Ajuste já enviados", E::Marca,
     nullptr, nullptr, &P::CkEnviouExec},
    {T::Doc, "edCodAjusteDoc", "Cód. Ajuste", E::Texto, &P::CodAjuste, MascaraAjuste},
    {T::Doc, "edCodAjusteExecDoc", "Cód. Execução", E::Texto, &P::CodExec},
    {T::Doc, "EdtLicDoc", "Licitação", E::Texto, &P::ProcLic, MascaraProcesso},
    {T::Doc, "EdtEmpDoc", "Empenho", E::Texto, &P::Empenho},
    {T::Doc, "EdtContratoDoc", "Contrato", E::Texto, &P::Contrato, MascaraContrato},
    {T::Doc, "edtcodlo", "Cod.Local", E::Texto, &P::CodLo, MascaraLocal},
    {T::Doc, "edtMedicao", "Medição", E::Texto, &P::Medicao},
    {T::Doc, "edtNroDoc", "Nº. Doc.", E::Texto, &P::NroDoc},
    {T::Pag, "edCodAjustePag", "Cód. Ajuste", E::Texto, &P::CodAjuste, MascaraAjuste},
    {T::Pag, "edCodAjusteExecPag", "Cód. Execução", E::Texto, &P::CodExec},
    {T::Pag, "EdtProcPag", "Licitação", E::Texto, &P::ProcLic, MascaraProcesso},
    {T::Pag, "EdtEmpPag", "Empenho", E::Texto, &P::Empenho},
    {T::Pag, "EdtContratoPag", "Contrato", E::Texto, &P::Contrato, MascaraContrato},
    {T::Pag, "depag", "Período de Pagamento", E::Data, &P::DtPagDe},
    {T::Pag, "atepag", "à", E::Data, &P::DtPagAte},
};

// Fields every tab has, named after the kind.
const TCampoFiltro Comuns[] = {
    {T::Lic, "edLoteEnvio", "Nº Lote Geração", E::Texto, &P::Lote},
    {T::Lic, "dataDe", "Período por Data de Envio de", E::Data, &P::dtEnvioDe},
    {T::Lic, "dataAte", "até", E::Data, &P::dtEnvioAte},
    {T::Lic, "previsaoDe", "Período por Dt. Previsão de Envio Até de", E::Data, &P::DtPrevisaoEnvioDe},
    {T::Lic, "previsaoAte", "até", E::Data, &P::DtPrevisaoEnvioAte},
};

// Tab order of the pages, the grids' names and their columns (field, title; the first is the status).
struct TDescAba {
    // Selects the entry in DescAba; the constructor builds tabs in the order of Abas.
    TTipoSel tipo;
    const char* aba;
    // Object name of the main grid; the destructor saves layouts under these names and Imprime
    // builds its report name from it.
    const char* grid;
    // Appended to the names of the tab's widgets, for example "dataDe" becomes "dataDeLic", so the
    // shared filters stay unique across tabs.
    const char* sufixo;
    std::vector<TColunaGrid> colunas;
};

// A plain column, 80 wide unless a width is given.
TColunaGrid C(const char* campo, const char* titulo, int largura = 80) {
    return {QLatin1String(campo), QString::fromUtf8(titulo), largura};
}
// An amount: two decimals with thousands separators.
TColunaGrid V(const char* campo, const char* titulo, bool negrito = false) {
    // 110 wide with the "#,0.00" format; negrito is passed on to the grid's column description.
    return {QLatin1String(campo), QString::fromUtf8(titulo), 110, QStringLiteral("#,0.00"), negrito};
}
// The four columns every tab begins with.
std::vector<TColunaGrid> Envio(const char* status, const char* data, const char* lote) {
    // The status column comes first and is 40 wide; the delegate replaces its text with the status
    // picture.
    return {C(status, "Status", 40), C(data, "Dt.Geração"), C(lote, "Nº Lote Geração"),
            C("DTPREVISAO_ENVIO", "Dt. Previsão de Envio Até", 130)};
}
// Appends the kind's own columns after the four shared ones, so column 0 stays the status.
std::vector<TColunaGrid> Colunas(std::vector<TColunaGrid> inicio, std::initializer_list<TColunaGrid> resto) {
    inicio.insert(inicio.end(), resto);
    return inicio;
}

// Column order matters beyond display: the header click handler takes the clicked section number
// as an index into the dataset's fields, so the columns are expected to follow the dataset's field
// order.
const TDescAba Abas[] = {
    {T::Lic, "TabLicit", "DBGrid3", "Lic",
     Colunas(Envio("ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"),
             {C("CODTCE", "Cód. Licitação (TC)", 130),
              C("PROCLIC", "Proc. Licitatório"),
              C("EMPRESA", "Ent.", 40),
              C("ANOMOD", "Ano Mod.", 60),
              C("CODMOD", "Cód. Mod.", 60),
              C("DESCMOD", "Desc. Modalidade", 150),
              C("NUMPRO", "Nº Mod.", 60),
              C("MASCMOD", "Mod. Formatada", 150),
              C("SITUACAO", "Situação"),
              V("VALORCOT", "Total Cotado (Valor Previsto)", true),
              V("VALORLIC", "Total da Licitação", true),
              C("PROCESSO", "Proc. Administrativo"),
              C("PROCESSO_ANO", "Ano Proc. Adm."),
              C("DISCR", "Objeto", 250),
              C("DATAE", "Dt. Edital / Ratificação"),
              C("HORABE", "Hr. Edital / Ratificação"),
              C("DTREAL", "Dt.Realização"),
              C("HORREAL", "Hr.Realiz."),
              C("TIPOLIC", "Tipo", 60),
              C("DTENC", "Dt. Encerramento"),
              C("HORENC", "Hr. Encerramento"),
              C("REGPRECO", "Reg. Preço", 60),
              C("DTPRAZO", "Prazo de Validade"),
              C("CONTROLE_ATA_RP", "Nº Controle Ata Reg. Preço"),
              C("DESC_CHAMADAPUB", "Chamamento Público"),
              C("DESC_CARONA", "Carona", 60),
              C("NOME_ORGAO_CARONA_RP", "Nome do Órgão Detentor (Carona)", 200),
              C("DTAUTORIZA_CARONA_RP", "Data da Autorização (Carona)")})},
    {T::Ajuste, "TabAjustes", "DBGrid2", "Ajuste",
     Colunas(Envio("ENVIOU", "DTENVIO", "LOTEENVIO_TCE"),
             {C("NUMAJUSTE", "Núm. Ajuste", 110), C("PROCLIC", "Proc.Licit."), C("EMPRESA", "Ent.", 40),
              C("NOMEINSTR", "Instrumento"), C("NUMINSTRUMENTO", "Num.Instrumento"),
              V("VALOR", "Valor Contrato/Empenho")})},
    {T::Aditivo, "TabAditivo", "DBGrid4", "Adt",
     Colunas(Envio("ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"),
             {C("NUMAJUSTE", "Núm.Ajuste", 110), C("CONTRATO", "Contrato"), C("TERMO", "Termo"),
              C("PROCLIC", "Licitação")})},
    {T::Empenho, "TabEmpenho", "DBGrid1", "Emp",
     Colunas(Envio("ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"),
             {C("NUMAJUSTE", "Núm.Ajuste", 110),
              C("NEMPG", "Empenho"),
              C("EMPRESA", "Ent.", 40),
              C("PROCLIC", "Proc.Licit."),
              C("CONTRATO", "Contrato"),
              {QStringLiteral("CODAJUSTE"), QStringLiteral("Cod.Ajuste"), 80, {}, false, false},
              C("NOMEFOR", "Fornecedor", 200),
              V("VALOR", "Valor Empenho")})},
    {T::Obra, "TabObra", "DBGrid8", "Obra",
     Colunas(Envio("ENVIOU_TCE_CADOBRA", "DTENVIO_TCE_CADOBRA", "LOTEENVIO_TCE_CADOBRA"),
             {C("NUMAJUSTE", "Núm.Ajuste", 110), C("PROCLIC", "Proc.Lic."), C("NOMEINSTR", "Instrumento"),
              C("NUMINSTRUMENTO", "Num.Instrumento"), C("ANO", "Ano da Obra"),
              C("SEQUENCIAL", "Número da Obra")})},
    {T::Exec, "TabExec", "DBGrid5", "Exec",
     Colunas(Envio("ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"),
             {C("NUMAJUSTE", "Núm.Ajuste", 110), C("ID", "Cod.Exec."), C("PROCLIC", "Proc.Lic."),
              C("INSTRUMENTO", "Instrumento"), C("NUMINSTRUMENTO", "Num.Instrumento"),
              C("ANOINSTRUMENTO", "Exerc."), C("NUMEROMEDICAO", "Nr.Medição"),
              C("FORNECEDOR", "Credor/Fornecedor", 200), C("SITUACAO", "Situação", 200),
              V("TOTLIQ", "Total Liquidado")})},
    {T::Doc, "TabLiq", "DBGrid6", "Doc",
     Colunas(Envio("ENVIOU_DOC_TCE", "DTENVIO_DOC_TCE", "LOTEENVIO_TCE"),
             {C("NUMAJUSTE", "Núm.Ajuste", 110), C("AJUSTEEXEC", "Cod.Exec."),
              C("ENVIOU_TCE_EXEC", "Enviou Exec."), C("NEMPG", "Empenho"), C("NUMSUB", "Liq."),
              C("PROCLIC", "Licitação"), C("CONTRATO", "Contrato"), C("NUMEROMEDICAO", "Medição"),
              C("TIPODOC", "Tipo Documento", 120), C("DOCUMENTO", "N.º Doc."),
              C("DESCRICAO", "Descrição", 200), C("DTDOC", "Dt.Doc."), V("VALORDOC", "Vlr.Doc."),
              C("NOMECREDOR", "Fornecedor/Credor", 200), C("CODLO", "Unid.Executora"),
              C("NOMECODLO", "Nome Unidade Executora", 200)})},
    {T::Pag, "TabPag", "DBGrid7", "Pag",
     Colunas(Envio("ENVIOU_TCE", "DTENVIO_TCE", "LOTEENVIO_TCE"),
             {C("NUMAJUSTE", "Núm.Ajuste", 110), C("AJUSTEEXEC", "Cod.Exec."), C("NEMPG", "Empenho"),
              C("NUMLIQ", "Liq."), C("NUMSUB", "Parc."), C("PROCLIC", "Proc.Lic."), C("CONTRATO", "Contrato"),
              C("NUMEROMEDICAO", "Medição"), C("TIPODOC", "Tipo Doc.", 120), C("DOCUMENTO", "Nº Documento"),
              C("ORDPGSEQ", "Ord.Pag."), C("DTPAGO", "Dt.Pagto"), V("VALORPAGO", "Vlr.Pagto"),
              C("NOMEFOR", "Razão Social / Nome do Fornecedor", 250)})},
};

// The font colour of a row: the bidding processes by their situation, the other kinds by whether they
// were sent and have a deadline (an invoice by its document's own flag).
TCorLinhaGrid CorLinhaSelecao(TTipoSel tipo) {
    // Captures the kind by value, because the grid keeps the returned function after this call
    // ends.
    return [tipo](const TClientDataSet& ds, int linha) {
        const auto texto = [&](const char* campo) {
            return ValorLinhaGrid(ds, linha, QLatin1String(campo)).toString().trimmed();
        };
        if (tipo == TTipoSel::Lic) {
            // A bidding row is black when COMP is "0", "1" or "2", (0,0,128) when it is "3", and
            // red for anything else, including an empty value.
            const QString comp = texto("COMP");
            if (comp == QLatin1String("0") || comp == QLatin1String("1") || comp == QLatin1String("2"))
                return QColor(Qt::black);
            return comp == QLatin1String("3") ? QColor(0, 0, 128) : QColor(255, 0, 0);
        }
        // Invoices read ENVIOU_TCE instead of their own status column (ENVIOU_DOC_TCE); every
        // other kind reads its TipoSelecao status field.
        const QString status = texto(tipo == TTipoSel::Doc ? "ENVIOU_TCE" : TipoSelecao(tipo).status);
        if (status == QLatin1String("S"))
            return QColor(Qt::black);
        const QString prazo = texto("DTPREVISAO_ENVIO");
        // "01.01.0001" counts as having no deadline, just like an empty value, so the unsent row
        // turns red; a real date turns it (0,0,128).
        return prazo.isEmpty() || prazo == QLatin1String("01.01.0001") ? QColor(255, 0, 0)
                                                                       : QColor(0, 0, 128);
    };
}

// An unknown kind falls back to the first description instead of failing, so callers always get a
// reference.
const TDescAba& DescAba(TTipoSel tipo) {
    for (const TDescAba& a : Abas)
        if (a.tipo == tipo)
            return a;
    return Abas[0];
}

QString U(const char* s) {
    return QString::fromUtf8(s);
}

// The cells on the row's alternating background, the selected ones on the selection's colour, the text in
// the row's colour; the status cell shows its status picture instead of its value.
class TDelegadoStatus : public QStyledItemDelegate {
public:
    // Parented to the grid, so it is destroyed with it; the kind selects which field is treated as
    // the status column.
    TDelegadoStatus(TDBGrid* grid, TTipoSel tipo) : QStyledItemDelegate(grid), grid_(grid), tipo_(tipo) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        const TClientDataSet* cds = grid_->DataSource();
        // When there is no loaded dataset or the row is past its end, the default painting is used
        // unchanged.
        if (!cds || !cds->active() || i.row() >= cds->recordCount()) {
            QStyledItemDelegate::paint(p, opcao, i);
            return;
        }
        const TTipoSelecao& k = TipoSelecao(tipo_);
        QStyleOptionViewItem o(opcao);
        // Focus counts as selection, so the current cell is coloured even after the grid loses its
        // selection.
        const bool selecionada = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        o.backgroundBrush = selecionada ? grid_->declaracao().fundoSelecao
                                        : QColor(i.row() % 2 ? QColor(247, 247, 239) : QColor(239, 239, 230));
        // Clearing the selected state stops the default painting from drawing Qt's own highlight
        // over the fill made on the next line.
        o.state &= ~QStyle::State_Selected;
        p->fillRect(o.rect, o.backgroundBrush);
        // Any column other than the kind's status column is painted by the default delegate on the
        // background already filled.
        if (grid_->campoDaColuna(i.column()) != QLatin1String(k.status)) {
            QStyledItemDelegate::paint(p, o, i);
            return;
        }
        // The status value is read straight from the dataset, not from the model, and mapped to a
        // picture index.
        const int imagem =
            ImagemDoStatus(cds->valor(i.row(), cds->indiceCampo(QLatin1String(k.status))).toString());
        // A negative index leaves the cell with only its background; the value's text is never
        // drawn in this column.
        if (imagem >= 0)
            p->drawPixmap(o.rect.left() + 5, o.rect.top() + 1, ImagemStatusSelecao(TImagemStatus(imagem)));
    }

private:
    TDBGrid* grid_;
    TTipoSel tipo_;
};

// Changes a field's input mask keeping what was typed in it; a mask with nothing typed reads as empty.
void MudaMascara(QLineEdit* e, const QString& mascara) {
    // With a mask, text() keeps the literals (an empty "0000/00" reads "/"), so a field with no
    // digits is cleared; otherwise the leftover "/" would carry over into the new mask as if it
    // had been typed.
    const bool vazio = !e->inputMask().isEmpty() && SomenteNumeros(e->text()).isEmpty();
    const QString texto = vazio ? QString() : e->text();
    e->setInputMask(mascara);
    e->setText(texto);
}

// A masked field's text with its literals and blanks in place, as the user sees it.
QString TextoComMascara(const QLineEdit* e) {
    // Example: mask "000000/00;_" with "12" and "24" typed shows "12____/24" and returns "12
    // /24", with the blanks as spaces in their positions.
    return e->inputMask().isEmpty() ? e->text()
                                    : e->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
}

// Shown when the data module refuses a mark because of the selection limit stated in the footer.
const QString TextoLimite = U("Número de registros selecionados não pode passar de: 50.");

} // namespace

// Returns a reference, so whoever holds it can replace the opener; AbreAjudaPrazos always calls
// through it and never opens links directly.
std::function<void(const QUrl&)>& TFrmSelecaoLicit::AbreEndereco() {
    // A function-local static, so it is created on first use and shared by every instance of the
    // dialog.
    static std::function<void(const QUrl&)> abre = [](const QUrl& u) { QDesktopServices::openUrl(u); };
    return abre;
}

// The data module is owned through dm_, and it is destroyed after the destructor body has detached
// the grids from its datasets.
TFrmSelecaoLicit::TFrmSelecaoLicit(TDM& dm, const QString& empresa, QWidget* pai, bool somenteCompras)
    : QDialog(pai), dm_(std::make_unique<TdmSelecaoLicit>(dm.Conexao, &dm.ConexaoPCASP)) {
    setObjectName(QStringLiteral("FrmSelecaoLicit"));
    // Amounts show and are typed with the decimal comma and the thousands point whatever the program's
    // locale; the setting belongs to this window, so nothing of it outlasts the screen.
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Called before any widget exists; the title comes from the window's object name set just
    // above.
    CaptionForm(this);
    // Trimmed once here; the data module keeps this copy for its queries.
    dm_->_empresa = empresa.trimmed();
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(QStringLiteral("Selecione os Cadastros que deseja enviar:"), this);
    cabecalho->setStyleSheet(
        QStringLiteral("font-weight: bold; color: white; background: qlineargradient(x1:0, "
                       "y1:0, x2:1, y2:0, stop:0 rgb(64,128,128), stop:1 black);"));
    raiz->addWidget(cabecalho);
    PgSeleciona = new QTabWidget(this);
    PgSeleciona->setObjectName(QStringLiteral("PgSeleciona"));
    raiz->addWidget(PgSeleciona, 1);
    // With somenteCompras only the bidding tab is built. The other entries of abas_ stay empty,
    // and their null pointers are checked in the destructor and the visibility loop.
    for (const TDescAba& a : Abas)
        if (!somenteCompras || a.tipo == TTipoSel::Lic)
            montaAba(a.tipo);
    auto* baixo = new QHBoxLayout;
    // The legend shows the three status pictures with stretch 1, which pushes the buttons to the
    // right.
    baixo->addLayout(
        Legenda({{isDesmarcado, ImagemStatusSelecao(isDesmarcado), U("Desmarcado")},
                 {isSelecionado, ImagemStatusSelecao(isSelecionado), U("Selecionado para Geração do XML")},
                 {isGerado, ImagemStatusSelecao(isGerado), U("Já Gerado em Arquivo XML")}},
                this),
        1);
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    baixo->addWidget(btnImprimir);
    baixo->addWidget(fechar);
    raiz->addLayout(baixo);
    resize(1081, 469);
    // The bidding tab is built in every case, so these lookups always find its widgets.
    GridLic = aba(TTipoSel::Lic).grid;
    // The filter goes on the viewport because that widget receives the wheel events; eventFilter
    // turns them into row steps.
    GridLic->viewport()->installEventFilter(this);
    StatusLic = aba(TTipoSel::Lic).rodape2;
    // Imprime always prints whichever tab is current at the moment of the click.
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmSelecaoLicit::Imprime);
    // Closing accepts the dialog, so AbreSelecaoLicit's exec returns normally.
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    // The viewer of stored files is offered to developers only.
    const bool desenvolvedor = vQORN_Login.startsWith(QLatin1Char('@')) || vArgumentos.design;
    // The menu item is hidden, not removed, for other users; tabs that were not built have no
    // action and are skipped.
    for (TAba& a : abas_)
        if (a.visualizar)
            a.visualizar->setVisible(desenvolvedor);
    // The tab is set before currentChanged is connected, and MudaAba(0) is then called directly,
    // so the first tab loads exactly once.
    PgSeleciona->setCurrentIndex(0);
    connect(PgSeleciona, &QTabWidget::currentChanged, this, &TFrmSelecaoLicit::MudaAba);
    MudaAba(0);
}

// Layouts are saved only when the shared grid function module exists; names of tabs that were not
// built are not found and are skipped.
TFrmSelecaoLicit::~TFrmSelecaoLicit() {
    // The grids' column layouts are kept for the next opening.
    if (dmFuncDBGrid)
        for (const char* nome :
             {"DBGrid1", "DBGrid2", "DBGrid3", "DBGrid4", "DBGrid5", "DBGrid6", "DBGrid7", "DBGrid8"})
            if (auto* g = findChild<TDBGrid*>(QLatin1String(nome)))
                dmFuncDBGrid->salvaFuncDBGrid(this, g);
    // The widgets outlive the data module by a little: hiding them (a shown screen being destroyed) must
    // neither read its datasets nor run the screen's handlers.
    GridLic->viewport()->removeEventFilter(this);
    // The edit is looked up by name, because with only the bidding tab built it is the single
    // edtlicitacao, which is the one that got the filter.
    if (auto* proc = findChild<QLineEdit*>(QStringLiteral("edtlicitacao")))
        proc->removeEventFilter(this);
    // Detaching the datasets keeps the grids, repainting during teardown, from reading through dm_
    // after the data module is destroyed.
    for (TAba& a : abas_) {
        if (a.grid)
            a.grid->setDataSource(nullptr);
        if (a.gridDetalhe)
            a.gridDetalhe->setDataSource(nullptr);
    }
}

// Handles the bidding grid's wheel and the bidding number's focus loss; every event then goes on
// to QDialog, except consumed wheel events.
bool TFrmSelecaoLicit::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::Wheel && objeto == GridLic->viewport()) {
        // One row per notch, as the grid moves its current record.
        giroLic_ += static_cast<QWheelEvent*>(evento)->angleDelta().y();
        // A positive delta (wheel turned away) moves up, a negative one moves down.
        for (; giroLic_ >= 120; giroLic_ -= 120)
            RodaLic(false);
        for (; giroLic_ <= -120; giroLic_ += 120)
            RodaLic(true);
        // Consumed, so the grid never scrolls on its own while the current record moves.
        return true;
    }
    // Leaving the field, not the window: switching to another program or opening a menu reformats nothing.
    if (evento->type() == QEvent::FocusOut && objeto->objectName() == QLatin1String("edtlicitacao")) {
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
            SaiProcLicitatorio();
    }
    return QDialog::eventFilter(objeto, evento);
}

// Moves the bidding dataset one record and the grid's current cell with it; the first and last
// records are hard stops, with no wrapping.
void TFrmSelecaoLicit::RodaLic(bool abaixo) {
    TClientDataSet& cds = dm_->CdsLic;
    QLabel* rodape = aba(TTipoSel::Lic).rodape1;
    if (!cds.active() || cds.isEmpty()) {
        rodape->setText(QStringLiteral(" Registro 0 de 0"));
        return;
    }
    // recNo is 1-based. Example: at record 1 moving up gives 0, so nothing happens; at record 5 of
    // 9 moving down the grid goes to model row 5 and the status bar reads " Registro 6 de 9".
    const int atual = cds.recNo();
    const int novo = abaixo ? atual + 1 : atual - 1;
    if (novo < 1 || novo > cds.recordCount())
        return;
    rodape->setText(QStringLiteral(" Registro %1 de %2").arg(novo).arg(cds.recordCount()));
    // The current column is kept, and column 0 is used when there is no current index (column -1).
    const QModelIndex i = GridLic->model()->index(novo - 1, std::max(0, GridLic->currentIndex().column()));
    GridLic->setCurrentIndex(i);
    // The cursor is moved after the grid, so the dataset ends on the record that the status bar
    // shows.
    cds.setRecNo(novo);
}

// Reformats the bidding number when the user leaves the field; FormataProcLic gets the text with
// blanks in place, not the bare digits.
void TFrmSelecaoLicit::SaiProcLicitatorio() {
    auto it = aba(TTipoSel::Lic).filtros.find(QStringLiteral("edtlicitacao"));
    // Missing on a tab that was built without this field; the call then does nothing.
    if (it == aba(TTipoSel::Lic).filtros.end())
        return;
    auto* e = static_cast<QLineEdit*>(it->second);
    try {
        const QString texto = TextoComMascara(e);
        const QString novo = dm_->FormataProcLic(texto);
        // Setting the text only on a change keeps the cursor and the undo history when the value
        // is already formatted.
        if (novo != texto)
            e->setText(novo);
    } catch (const TErroZeltra& x) {
        // A year without a number: reported, the text stays as typed.
        x.mostra();
    }
    // Repaints the dialog whether or not the text changed, and also after a reported error.
    update();
}

// Builds one kind's page: filters, help link, main grid, optional detail panel, status bar and
// pop-up menu, then wires their signals to the handlers that take the kind as an argument.
void TFrmSelecaoLicit::montaAba(TTipoSel tipo) {
    const TDescAba& d = DescAba(tipo);
    const TTipoSelecao& k = TipoSelecao(tipo);
    TAba& a = aba(tipo);
    a.pagina = new QWidget(PgSeleciona);
    a.pagina->setObjectName(QLatin1String(d.aba));
    // MudaAba and Imprime read this property to find the kind of a page, so they do not depend on
    // the tab's position.
    a.pagina->setProperty("tipoSelecao", int(tipo));
    auto* layout = new QVBoxLayout(a.pagina);
    // The filters wrap to further rows when the window is narrower than their row.
    auto* caixaFiltros = new QWidget(a.pagina);
    caixaFiltros->setObjectName(QStringLiteral("Filtros") + QLatin1String(d.sufixo));
    auto* filtros = new TLayoutFluxo(caixaFiltros, 8, 4);
    // Puts each widget in its own small column with its label above it; a check box already shows
    // its own text, so it gets no label.
    auto adiciona = [&](QWidget* w, const QString& rotulo) {
        auto* par = new QWidget(caixaFiltros);
        auto* pl = new QVBoxLayout(par);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->setSpacing(2);
        // The stretch pushes the label and widget down, so fields with and without labels line up
        // at the bottom of their row.
        pl->addStretch(1);
        if (!rotulo.isEmpty() && !qobject_cast<QCheckBox*>(w))
            pl->addWidget(new QLabel(rotulo, par));
        w->setParent(par);
        pl->addWidget(w);
        filtros->addWidget(par);
    };
    a.status = new QComboBox(a.pagina);
    a.status->setObjectName(QStringLiteral("cbStatus") + QLatin1String(d.sufixo));
    // These texts go to the search verbatim as status, so renaming an item changes what the data
    // module receives.
    a.status->addItems({U("NÃO ENVIADOS"), QStringLiteral("ENVIADOS"), QStringLiteral("TODOS")});
    // The status list is always the first filter and the first stop of key navigation.
    adiciona(a.status, QString());
    // Enter and the arrows walk the filters in their order, ending on the search button.
    auto* navegacao = new TNavegacaoTeclas(a.pagina);
    navegacao->adiciona(a.status, TNavegacaoTeclas::TTeclas::Lista);
    // Creates the widget for one table entry, registers it under the given name in filtros and in
    // navigation, and places it with its label.
    auto criaCampo = [&](const TCampoFiltro& c, const QString& nome) {
        QWidget* w = nullptr;
        QWidget* foco = nullptr;
        // Fields react to the keys as edit fields by default; check boxes only as a stop, lists
        // without setas as lists.
        auto teclas = TNavegacaoTeclas::TTeclas::Campo;
        switch (c.especie) {
        case E::Texto:
        case E::Digitos: {
            auto* e = new QLineEdit(a.pagina);
            if (c.mascara)
                e->setInputMask(QLatin1String(c.mascara));
            if (c.especie == E::Digitos)
                e->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
            w = e;
            break;
        }
        case E::Data: {
            auto* quando = new TEvDateEdit(a.pagina);
            // Navigation focuses the date edit's inner editor, not the composite widget.
            foco = quando->edit();
            w = quando;
            break;
        }
        case E::Marca:
            w = new QCheckBox(U(c.rotulo), a.pagina);
            teclas = TNavegacaoTeclas::TTeclas::Destino;
            break;
        case E::Valor: {
            auto* v = new TEvNumEdit(a.pagina);
            v->setDecimals(2);
            w = v;
            break;
        }
        case E::Lista: {
            auto* cb = new QComboBox(a.pagina);
            cb->addItems(U(c.itens).split(QLatin1Char('|')));
            if (!c.setas)
                teclas = TNavegacaoTeclas::TTeclas::Lista;
            w = cb;
            break;
        }
        }
        w->setObjectName(nome);
        // A repeated name would overwrite the earlier widget in the map, so names within one kind
        // must differ.
        a.filtros[nome] = w;
        navegacao->adiciona(foco ? foco : w, teclas);
        adiciona(w, U(c.rotulo));
    };
    for (const TCampoFiltro& c : Campos)
        if (c.tipo == tipo)
            criaCampo(c, QLatin1String(c.nome));
    // Shared fields get the tab's suffix; their tipo member is not consulted here.
    for (const TCampoFiltro& c : Comuns)
        criaCampo(c, QLatin1String(c.nome) + QLatin1String(d.sufixo));
    // The instrument number takes the contract mask while "CONTRATO" is chosen, free text otherwise.
    for (const TCampoFiltro& c : Campos)
        if (c.tipo == tipo && c.numero) {
            // at() throws if either named widget is missing, so numero must name a field of the
            // same kind.
            auto* lista = qobject_cast<QComboBox*>(a.filtros.at(QLatin1String(c.nome)));
            auto* numero = qobject_cast<QLineEdit*>(a.filtros.at(QLatin1String(c.numero)));
            connect(lista, &QComboBox::currentIndexChanged, numero, [numero](int item) {
                // Index 1 is "CONTRATO" because the list's first item is empty; any other choice
                // removes the mask and keeps the typed text.
                MudaMascara(numero, item == 1 ? QLatin1String(MascaraContrato) : QString());
            });
        }
    // Only the bidding tab has this field, so the focus-out reformatting is wired there alone.
    if (auto proc = a.filtros.find(QStringLiteral("edtlicitacao")); proc != a.filtros.end())
        proc->second->installEventFilter(this);
    a.pesquisar = new QPushButton(QStringLiteral("&Pesquisar"), a.pagina);
    a.pesquisar->setObjectName(QStringLiteral("Pesquisar") + QLatin1String(d.sufixo));
    adiciona(a.pesquisar, QString());
    // The search button is the last stop, so Enter on the last filter lands on it.
    navegacao->adiciona(a.pesquisar, TNavegacaoTeclas::TTeclas::Destino);
    auto* ajuda =
        new QLabel(U("<a href=\"#\">Informações sobre cálculo “Dt. Previsão de Envio Até”</a>"), a.pagina);
    ajuda->setObjectName(QStringLiteral("LbAjuda") + QLatin1String(d.sufixo));
    layout->addWidget(caixaFiltros);
    layout->addWidget(ajuda);

    auto* meio = new QHBoxLayout;
    // The grid is read-only; a click runs Clique instead of editing a cell.
    a.grid = new TDBGrid(a.pagina);
    a.grid->setObjectName(QLatin1String(d.grid));
    a.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate must know the kind to find the status column it replaces with pictures.
    a.grid->setItemDelegate(new TDelegadoStatus(a.grid, tipo));
    a.grid->declara(
        {.colunas = d.colunas, .corLinha = CorLinhaSelecao(tipo), .fundoSelecao = QColor(247, 222, 156)});
    meio->addWidget(a.grid, 1);
    // Only adjustments, amendments and executions have a side panel with a second grid;
    // passoDetalhe returns at once for the other kinds.
    if (tipo == TTipoSel::Ajuste || tipo == TTipoSel::Aditivo || tipo == TTipoSel::Exec) {
        a.detalhe = new QWidget(a.pagina);
        a.detalhe->setFixedWidth(436);
        auto* dl = new QVBoxLayout(a.detalhe);
        a.tituloDetalhe = new QLabel(a.detalhe);
        a.gridDetalhe = new TDBGrid(a.detalhe);
        dl->addWidget(a.tituloDetalhe);
        dl->addWidget(a.gridDetalhe, 1);
        if (tipo == TTipoSel::Ajuste) {
            a.detalhe->setObjectName(QStringLiteral("pnEmpenhoContrato"));
            a.tituloDetalhe->setObjectName(QStringLiteral("PnTituloAjuste"));
            a.tituloDetalhe->setText(QStringLiteral("   EMPENHOS  ENVIADOS JUNTO COM O CONTRATO"));
            a.gridDetalhe->setObjectName(QStringLiteral("DBGrid9"));
            // Hidden until passoDetalhe finds a contract row; the other two panels are always
            // shown.
            a.detalhe->setVisible(false);
        } else if (tipo == TTipoSel::Aditivo) {
            a.detalhe->setObjectName(QStringLiteral("pnemptermo"));
            a.tituloDetalhe->setObjectName(QStringLiteral("pntitulotermo"));
            a.tituloDetalhe->setText(QStringLiteral("   EMPENHOS  ENVIADOS JUNTO COM O TERMO"));
            a.gridDetalhe->setObjectName(QStringLiteral("DBGrid10"));
        } else {
            a.detalhe->setObjectName(QStringLiteral("pnLiqExec"));
            a.tituloDetalhe->setText(U("   LIQUIDAÇÕES DA EXECUÇÃO"));
            a.gridDetalhe->setObjectName(QStringLiteral("DBGrid11"));
        }
        meio->addWidget(a.detalhe);
    }
    layout->addLayout(meio, 1);
    auto* rodape = new QHBoxLayout;
    a.rodape1 = new QLabel(QStringLiteral(" Registro 0 de 0"), a.pagina);
    a.rodape1->setObjectName(QStringLiteral("stspn") + QLatin1String(d.sufixo) + QStringLiteral("1"));
    a.rodape1->setFixedWidth(189);
    a.rodape2 = new QLabel(a.pagina);
    a.rodape2->setObjectName(QStringLiteral("stspn") + QLatin1String(d.sufixo) + QStringLiteral("2"));
    rodape->addWidget(a.rodape1);
    rodape->addWidget(a.rodape2, 1);
    layout->addLayout(rodape);

    // Parented to the grid; the dialog's own handler opens it, as the next comment explains.
    a.menu = new QMenu(a.grid);
    a.desbloquear = a.menu->addAction(QStringLiteral("Desbloquear Envio"));
    a.marcar = a.menu->addAction(QStringLiteral("Marcar com Enviada"));
    a.visualizar = a.menu->addAction(QStringLiteral("Visualizar XMLs Gerados"));
    a.menu->addSeparator();
    a.grid->setPopupMenu(a.menu);
    // Registers the grid for the shared column functions; the destructor saves its layout back
    // through the same module.
    if (dmFuncDBGrid)
        dmFuncDBGrid->addFuncDBGrid(this, a.grid);
    a.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The screen opens the menu itself (after choosing the row): the grid's own opening would bring it
    // back once the action's question closed.
    disconnect(a.grid, &QWidget::customContextMenuRequested, a.grid, nullptr);
    // Choosing the row under the cursor first makes the action apply to the clicked record, and
    // the detail panel follows it; outside any row the current record is kept.
    connect(a.grid, &QWidget::customContextMenuRequested, this, [this, tipo](const QPoint& p) {
        TAba& x = aba(tipo);
        const QModelIndex i = x.grid->indexAt(p);
        if (i.isValid())
            selecionaLinha(tipo, i.row());
        x.menu->popup(x.grid->viewport()->mapToGlobal(p));
    });
    connect(a.desbloquear, &QAction::triggered, this, [this, tipo] { DesbloquearEnvio(tipo); });
    connect(a.marcar, &QAction::triggered, this, [this, tipo] { MarcarComoEnviada(tipo); });
    connect(a.visualizar, &QAction::triggered, this, [this, tipo] { VisualizarXMLs(tipo); });
    // A title click sorts by its field; the bidding deadline text is calculated and is not sorted.
    a.grid->horizontalHeader()->setSectionsClickable(true);
    connect(a.grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, tipo](int secao) {
        // The header click handler reads the kind's dataset at the moment of the click, so a tab
        // that was never loaded ignores it.
        TClientDataSet& cds = dm_->Cds(tipo);
        if (!cds.active() || secao < 0 || secao >= int(cds.campos().size()))
            return;
        // The section number is used directly as the field index, which relies on the columns
        // following the dataset's field order.
        const QString campo = cds.campos()[size_t(secao)].nome;
        if (tipo == TTipoSel::Lic && campo == QLatin1String("DTPREVISAO_ENVIO"))
            return;
        // Sorting is ascending only, and only when an ascending index for the field exists;
        // otherwise the order stays as it is.
        if (CriaIndicesCampos(cds).contains(campo + QStringLiteral("_ASC")))
            AplicaIndiceCampo(cds, campo + QStringLiteral("_ASC"));
        // The grid and footer are refreshed even when no index was applied.
        aba(tipo).grid->atualiza();
        AtualizaRodape(tipo);
    });
    // A click anywhere in the grid goes to Clique, which marks only when the column is the status
    // one.
    connect(a.grid, &QAbstractItemView::clicked, this,
            [this, tipo](const QModelIndex& i) { Clique(tipo, i.row(), i.column()); });
    // The button search shows the wait window and fully re-displays the tab.
    connect(a.pesquisar, &QPushButton::clicked, this, [this, tipo] { Pesquisar(tipo); });
    // The status list and the check boxes search at once, without the wait window.
    connect(a.status, &QComboBox::currentIndexChanged, this, [this, tipo] { PesquisaImediata(tipo); });
    for (const TCampoFiltro& c : Campos)
        if (c.tipo == tipo && c.especie == E::Marca)
            connect(qobject_cast<QCheckBox*>(a.filtros.at(QLatin1String(c.nome))), &QCheckBox::clicked, this,
                    [this, tipo] { PesquisaImediata(tipo); });
    // The link's target is ignored; the addresses come from the configuration file.
    connect(ajuda, &QLabel::linkActivated, this, [this] { AbreAjudaPrazos(); });
    (void)k;
    // The tab text is the kind's name from TipoSelecao, while the order of tabs follows Abas.
    PgSeleciona->addTab(a.pagina, U(k.nome));
}

// Loads a kind the first time its tab is shown; once its dataset is active, later visits return
// without reloading.
void TFrmSelecaoLicit::MudaAba(int indice) {
    QWidget* pagina = PgSeleciona->widget(indice);
    if (!pagina)
        return;
    const auto tipo = TTipoSel(pagina->property("tipoSelecao").toInt());
    TAba& a = aba(tipo);
    if (dm_->Cds(tipo).active())
        return;
    QString erro;
    {
        // The wait window lives only in this block, so it is closed before any error message
        // appears.
        TFrmAguarde aguarde(this);
        aguarde.mostra();
        try {
            // Only std::exception is caught here; the error text is kept and shown after the wait
            // window closes.
            dm_->Carrega(tipo);
        } catch (const std::exception& e) {
            erro = TextoDoErro(e);
        }
    }
    if (!erro.isEmpty()) {
        // A kind whose tables cannot be read fails alone; its tab is tried again on the next visit.
        Mensagem(U(TipoSelecao(tipo).nome) + QStringLiteral(": ") + erro, mtError);
        return;
    }
    // The grid gets its dataset only after a successful load, so a failed kind keeps an empty
    // grid.
    a.grid->setDataSource(&dm_->Cds(tipo));
    reexibe(tipo);
}

// The first label shows the current record and the total; the second shows the data module's
// selection count.
void TFrmSelecaoLicit::AtualizaRodape(TTipoSel tipo) {
    TAba& a = aba(tipo);
    const TClientDataSet& cds = dm_->Cds(tipo);
    // On an empty or unloaded dataset the selection label keeps whatever it showed before.
    if (!cds.active() || cds.isEmpty()) {
        a.rodape1->setText(QStringLiteral(" Registro 0 de 0"));
        return;
    }
    a.rodape1->setText(QStringLiteral(" Registro %1 de %2").arg(cds.recNo()).arg(cds.recordCount()));
    a.rodape2->setText(QStringLiteral(" Registros selecionados: %1. ").arg(dm_->Contador(tipo)) +
                       U("Número máximo de registros que podem ser selecionados: 50      "));
}

// Grid rows are 0-based and recNo is 1-based, so row 0 is record 1; rows out of range are ignored.
void TFrmSelecaoLicit::selecionaLinha(TTipoSel tipo, int linha) {
    TClientDataSet& cds = dm_->Cds(tipo);
    if (cds.active() && linha >= 0 && linha < cds.recordCount()) {
        cds.setRecNo(linha + 1);
        passoDetalhe(tipo);
    }
}

// The detail panels follow the current row: the contract's commitments, the amendment's, the
// execution's liquidations.
void TFrmSelecaoLicit::passoDetalhe(TTipoSel tipo) {
    TAba& a = aba(tipo);
    if (!a.detalhe)
        return;
    const TClientDataSet& cds = dm_->Cds(tipo);
    const bool temLinha = cds.active() && !cds.isEmpty();
    if (tipo == TTipoSel::Ajuste) {
        // The commitments are loaded for every row, and the panel is only shown for contracts.
        dm_->CarregaAjusteEmp();
        // The instrument name is compared in upper case, so "Contrato" also counts as a contract.
        const bool contrato =
            temLinha && cds.asString(QStringLiteral("NOMEINSTR")).toUpper() == QLatin1String("CONTRATO");
        a.detalhe->setVisible(contrato);
        if (contrato)
            a.tituloDetalhe->setText(cds.asString(QStringLiteral("ENVIOU")).trimmed() == QLatin1String("S")
                                         ? QStringLiteral("   EMPENHOS ENVIADOS JUNTO COM O CONTRATO")
                                         : U("   EMPENHOS QUE SERÃO ENVIADOS JUNTO COM O CONTRATO "));
        a.gridDetalhe->setDataSource(&dm_->CdsAjusteEmp);
    } else if (tipo == TTipoSel::Aditivo) {
        dm_->CarregaTermoEmp();
        // With no row the title falls back to the "will be sent" text.
        a.tituloDetalhe->setText(temLinha && cds.asString(QStringLiteral("ENVIOU_TCE")).trimmed() ==
                                                 QLatin1String("S")
                                     ? QStringLiteral("   EMPENHOS ENVIADOS JUNTO COM O TERMO")
                                     : U("   EMPENHOS QUE SERÃO ENVIADOS JUNTO COM O TERMO "));
        a.gridDetalhe->setDataSource(&dm_->CdsTermoEmp);
    } else {
        dm_->CarregaExecLiq();
        a.gridDetalhe->setDataSource(&dm_->CdsExecLiq);
    }
    // Refreshes the detail grid after its dataset was (re)assigned and reloaded.
    a.gridDetalhe->atualiza();
}

// Moves to the clicked record and lets the data module mark or unmark it. Out-of-range clicks
// leave the field name empty, so they select nothing; every path ends in reexibe except the early
// returns.
void TFrmSelecaoLicit::Clique(TTipoSel tipo, int linha, int coluna) {
    TClientDataSet& cds = dm_->Cds(tipo);
    if (!cds.active())
        return;
    QString campo;
    if (linha >= 0 && linha < cds.recordCount() && coluna >= 0 && coluna < int(cds.campos().size())) {
        cds.setRecNo(linha + 1);
        campo = cds.campos()[size_t(coluna)].nome;
    }
    const QString colStatus = QLatin1String(TipoSelecao(tipo).status);
    try {
        // Executions and invoices are marked here, one field value at a time; the other kinds hand
        // the whole decision to AtualizaStatus.
        if (tipo == TTipoSel::Exec || tipo == TTipoSel::Doc) {
            // PodeMarcar is asked first, even for clicks outside the status column, and a refusal
            // shows the limit message.
            if (!cds.isEmpty() && !dm_->PodeMarcar(tipo, campo)) {
                Mensagem(TextoLimite, mtWarning);
                return;
            }
            // A record whose status is "S" cannot be toggled here; the pop-up actions handle sent
            // records.
            if (!cds.isEmpty() && campo == colStatus &&
                cds.asString(colStatus).trimmed() != QLatin1String("S")) {
                // "X" turns into "N"; any other unsent value starts as empty, which means no
                // change unless a case below sets it.
                const bool marcado = cds.asString(colStatus).trimmed() == QLatin1String("X");
                QString novo = marcado ? QStringLiteral("N") : QString();
                if (!marcado && tipo == TTipoSel::Exec) {
                    // The data module chooses: mark, ask first, refuse when there is no
                    // measurement, or unmark.
                    switch (dm_->DecideMarcaExec()) {
                    case TMarcaExec::Marca:
                        novo = QStringLiteral("X");
                        break;
                    case TMarcaExec::Pergunta:
                        if (MensagemTitulo(U("Não há liquidações informadas para esta execução de Ajuste!!!\r"
                                             "Deseja realmente selecionar para envio ao TCE?"),
                                           U("Atenção"), mtConfirmation, mbYesNo) == mrYes)
                            novo = QStringLiteral("X");
                        break;
                    case TMarcaExec::SemMedicao:
                        MensagemTitulo(U("Execução do Ajuste não possui medição!!!"), U("Atenção"),
                                       mtWarning);
                        // No value is set, so nothing is written after the warning.
                        break;
                    case TMarcaExec::Desmarca:
                        novo = QStringLiteral("N");
                        break;
                    }
                } else if (!marcado) {
                    // An invoice can be refused with a reason; the refusal returns before reexibe,
                    // so the grid keeps its state.
                    const QString recusa = dm_->VerificaMarcaDoc();
                    if (!recusa.isEmpty()) {
                        MensagemOK(recusa, mtWarning);
                        return;
                    }
                    novo = QStringLiteral("X");
                }
                // An empty value skips the write; GravaMarca returns an error text, and empty
                // means success.
                const QString erro = novo.isEmpty() ? QString() : dm_->GravaMarca(tipo, novo);
                if (!erro.isEmpty())
                    Mensagem(erro, mtError);
            }
        } else {
            // A false result is the selection limit; otherwise the errors left by applying the
            // change are joined with "\r" and turned into a single message.
            if (!dm_->AtualizaStatus(tipo, campo))
                Mensagem(TextoLimite, mtWarning);
            else if (!dm_->errosAplicacao().isEmpty()) {
                const QString erro =
                    TdmSelecaoLicit::MensagemReconcilia(dm_->errosAplicacao().join(QLatin1Char('\r')));
                if (!erro.isEmpty())
                    Mensagem(erro, mtError);
            }
        }
    } catch (const std::exception& e) {
        // Any exception is shown, and the method still goes on to reexibe.
        Mensagem(TextoDoErro(e), mtError);
    }
    reexibe(tipo);
}

// Copies the tab's widgets into a search description. A missing widget leaves its member at its
// default value, and the type of widget decides how text is read.
TPesquisaSelecao TFrmSelecaoLicit::leFiltros(TTipoSel tipo) const {
    // abas_ is indexed by the kind's enum value.
    const TAba& a = abas_[size_t(tipo)];
    const char* sufixo = DescAba(tipo).sufixo;
    TPesquisaSelecao p;
    p.status = a.status->currentText();
    auto le = [&](const TCampoFiltro& c, const QString& nome) {
        auto it = a.filtros.find(nome);
        if (it == a.filtros.end())
            return;
        QWidget* w = it->second;
        if (c.texto) {
            if (auto* e = qobject_cast<QLineEdit*>(w))
                p.*c.texto = e->text();
            else if (auto* dt = qobject_cast<TEvDateEdit*>(w))
                p.*c.texto = dt->Text();
            else if (auto* cb = qobject_cast<QComboBox*>(w))
                p.*c.texto = cb->currentText();
        } else if (c.marca) {
            // Each Marca entry is made as a QCheckBox in montaAba, so the cast matches the widget
            // built for this entry.
            p.*c.marca = qobject_cast<QCheckBox*>(w)->isChecked();
        } else if (c.valor) {
            p.*c.valor = qobject_cast<TEvNumEdit*>(w)->GetValue();
        }
    };
    for (const TCampoFiltro& c : Campos)
        if (c.tipo == tipo)
            le(c, QLatin1String(c.nome));
    // Shared fields are looked up by their name with the tab's suffix, as montaAba created them.
    for (const TCampoFiltro& c : Comuns)
        le(c, QLatin1String(c.nome) + QLatin1String(sufixo));
    return p;
}

// Runs a search for the current filters; a kind that was never loaded is skipped.
void TFrmSelecaoLicit::Pesquisar(TTipoSel tipo) {
    if (!dm_->Cds(tipo).active())
        return;
    QString erro;
    {
        TFrmAguarde aguarde(this);
        aguarde.mostra();
        // Filters are read while the wait window is shown; on success the tab is redrawn before
        // the window closes.
        erro = dm_->Pesquisa(tipo, leFiltros(tipo));
        if (erro.isEmpty())
            reexibe(tipo);
    }
    // The warning appears only after the wait window is gone.
    if (!erro.isEmpty())
        Mensagem(erro, mtWarning);
}

// The light search used by the status list and the check boxes: no wait window, and on failure the
// grid keeps its previous contents.
void TFrmSelecaoLicit::PesquisaImediata(TTipoSel tipo) {
    if (!dm_ || !dm_->Cds(tipo).active())
        return;
    // Filters are read again in full, so changing one check box also applies whatever is typed in
    // the text fields.
    const QString erro = dm_->Pesquisa(tipo, leFiltros(tipo));
    if (!erro.isEmpty()) {
        Mensagem(erro, mtWarning);
        return;
    }
    aba(tipo).grid->atualiza();
    passoDetalhe(tipo);
    // Only the bidding tab's status bar follows these searches.
    if (tipo == TTipoSel::Lic)
        AtualizaRodape(tipo);
}

void TFrmSelecaoLicit::MarcarComoEnviada(TTipoSel tipo) {
    // Blocks the current record through the data module and shows the result.
    executaAcao(tipo, &TdmSelecaoLicit::Bloqueia);
}

void TFrmSelecaoLicit::DesbloquearEnvio(TTipoSel tipo) {
    // Unblocks the current record through the data module and shows the result.
    executaAcao(tipo, &TdmSelecaoLicit::Desbloqueia);
}

// A pop-up action: its refusal or error is shown, then the tab shows what is stored.
void TFrmSelecaoLicit::executaAcao(TTipoSel tipo, QString (TdmSelecaoLicit::*acao)(TTipoSel)) {
    try {
        // Calls the data module's member through the pointer; an empty result means success,
        // otherwise the text is the refusal.
        const QString erro = ((*dm_).*acao)(tipo);
        if (!erro.isEmpty())
            Mensagem(erro, mtWarning);
    } catch (const std::exception& e) {
        Mensagem(TextoDoErro(e), mtError);
    }
    // Runs after success, refusal or exception, so the tab always shows what is now stored.
    reexibe(tipo);
}

// Refreshes the grid first, then the detail panel for the current row, then the counts in the
// footer.
void TFrmSelecaoLicit::reexibe(TTipoSel tipo) {
    aba(tipo).grid->atualiza();
    passoDetalhe(tipo);
    AtualizaRodape(tipo);
}

// Opens the file viewer keyed by the current record; with no record it opens with empty keys for
// the kind's file type.
void TFrmSelecaoLicit::VisualizarXMLs(TTipoSel tipo) {
    const TClientDataSet& c = dm_->Cds(tipo);
    if (!c.active() || c.isEmpty()) {
        AbreVisualizadorXML(QLatin1String(TipoSelecao(tipo).tipoArquivo), {}, {}, {});
        return;
    }
    auto t = [&](const char* campo) { return c.asString(QLatin1String(campo)).trimmed(); };
    QString k1, k2, k3;
    switch (tipo) {
    case TTipoSel::Lic:
        k1 = t("NUMLIC");
        break;
    case TTipoSel::Ajuste:
    case TTipoSel::Obra:
        k1 = t("CODAJUSTE");
        break;
    case TTipoSel::Aditivo:
        k1 = t("CONTRATO");
        // The amendment's date is passed as dd/MM/yyyy text, with the contract and the term number
        // as the other two keys.
        k2 = c.fieldByName(QStringLiteral("DTLAN")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
        k3 = t("TERMO");
        break;
    case TTipoSel::Empenho:
        k1 = t("PKEMP");
        break;
    case TTipoSel::Exec:
        k1 = t("ID");
        break;
    case TTipoSel::Doc:
    // Invoices and payments share their keys: the commitment key and NUMSUB.
    case TTipoSel::Pag:
        k1 = t("PKEMP");
        k2 = t("NUMSUB");
        break;
    }
    AbreVisualizadorXML(QLatin1String(TipoSelecao(tipo).tipoArquivo), k1, k2, k3);
}

void TFrmSelecaoLicit::AbreVisualizadorXML(const QString& TPARQ, const QString& CHAVE1, const QString& CHAVE2,
                                           const QString& CHAVE3) {
    // Modal viewer on the data module's connection; its keys are set before exec.
    TFrmZeltraXML tela(dm_->conexao(), this);
    tela.TPARQ = TPARQ;
    tela.CHAVE1 = CHAVE1;
    tela.CHAVE2 = CHAVE2;
    tela.CHAVE3 = CHAVE3;
    try {
        tela.exec();
    } catch (const std::exception& e) {
        Mensagem(TextoDoErro(e), mtError);
    }
}

// Prints the current tab's dataset as its grid shows it; nothing happens when that kind was never
// loaded.
void TFrmSelecaoLicit::Imprime() {
    QWidget* pagina = PgSeleciona->currentWidget();
    if (!pagina)
        return;
    const auto tipo = TTipoSel(pagina->property("tipoSelecao").toInt());
    TClientDataSet& cds = dm_->Cds(tipo);
    if (!cds.active())
        return;
    // A temporary parent that lives only for the print call.
    QWidget dono;
    // The report name joins the window's name and the grid's, for example "FrmSelecaoLicitDBGrid3"
    // for biddings.
    ImprimeListaDBGrid(&cds, aba(tipo).grid, &dono, true, false,
                       QStringLiteral("FrmSelecaoLicit") + QLatin1String(DescAba(tipo).grid), 8, QString());
}

// Opens every non-empty address found under PAGINA1 to PAGINA4 in section PRAZOS_ENVIO, one after
// another.
void TFrmSelecaoLicit::AbreAjudaPrazos() {
    const TIniFile ini(ArquivoZeltra());
    bool algum = false;
    for (int i = 1; i <= 4; ++i) {
        const QString endereco =
            ini.ReadString(QStringLiteral("PRAZOS_ENVIO"), QStringLiteral("PAGINA%1").arg(i), QString())
                .trimmed();
        if (!endereco.isEmpty()) {
            AbreEndereco()(QUrl(endereco));
            algum = true;
        }
    }
    // The warning appears only when all four entries are missing or blank.
    if (!algum)
        MensagemTitulo(U("Páginas de informações sobre os prazos de envio não configuradas!!!\r"
                         "Informe-as no arquivo ZELTRA.INI, seção [PRAZOS_ENVIO], PAGINA1 a PAGINA4."),
                       QStringLiteral("Atenção"), mtWarning);
}

// Shows the dialog modally; when vArgumentos.compras is set, only the bidding tab is built.
void AbreSelecaoLicit(TDM& dm, const QString& empresa, QWidget* pai) {
    TFrmSelecaoLicit tela(dm, empresa, pai, vArgumentos.compras);
    tela.exec();
}
