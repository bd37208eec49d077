// The printouts of TDmBalanceteZELTRA: the monthly analytic trial balance, annex VII, annex 35 and the
// list of inconsistencies.
#include "components/ImprimeRelatorio.h"
#include "components/TdmRelatorios.h"
#include "core/Configuracao.h"
#include "core/FormataExibicao.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TPacoteDados.h"
#include "monthly/TDmBalanceteZELTRA.h"
#include "monthly/TRelatoriosBalancete.h"
#include "rules/VerificaTCE.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The summary totals.
const QString kMoedaSinal = QStringLiteral("#,0.00;-#,0.00");
// Refusal shown when the balance dataset is not open at print time.
const QString kSemVisualizar = QStringLiteral("Antes de imprimir clique primeiramente no botão visualizar!");
// Warning shown when the typed entity differs from FUltimaUGVisualizada.
const QString kTrocaEntidade =
    QStringLiteral("<p>Com a troca da <em>Entidade</em>, clique em <b>[Visualizar]</b> "
                   "antes<br/>de continuar com a impressão!</p>");
// File name joined to the folder RetornaCaminho("D") gives, holding every entity's annex 35 lines
// together.
const QString kArquivoAnexo35 = QStringLiteral("BG_XML_35.XML");

// The computed fields of a trial-balance row: the detail code and the balances split by side.
QVariant CampoCalculadoBalancete(const TClientDataSet& d, int linha, const QString& campo) {
    // A missing field gives an empty TValor, so the split below still runs.
    const auto valor = [&](const QString& nome) {
        const int c = d.indiceCampo(nome);
        return c < 0 ? TValor() : ValorExatoDoCampo(d.valor(linha, c), d.campos()[size_t(c)]);
    };
    // CC comes from the row's ESPECIFIC text through CampoCC; it is null when that column is
    // absent.
    if (campo == QLatin1String("CC")) {
        const int c = d.indiceCampo("ESPECIFIC");
        return c < 0 ? QVariant() : QVariant(CampoCC(d.valor(linha, c).toString()));
    }
    // SALDO_INICIAL_D/_C and SALDO_FINAL_D/_C split the signed balance with SaldoDebitoCredito. A
    // trailing D takes the debit side and any other ending the credit side; any other field name
    // gives null.
    const bool inicial = campo.startsWith(QLatin1String("SALDO_INICIAL_"));
    if (!inicial && !campo.startsWith(QLatin1String("SALDO_FINAL_")))
        return {};
    const TSaldoDC dc = SaldoDebitoCredito(valor(inicial ? "SALDO_INICIAL" : "SALDO_FINAL"));
    return QVariant::fromValue(campo.endsWith('D') ? dc.d : dc.c);
}

// Empty text when the dataset has no such field.
QString Texto(const TClientDataSet& d, int linha, const QString& campo) {
    const int c = d.indiceCampo(campo);
    return c < 0 ? QString() : d.valor(linha, c).toString();
}

// Row layout of the detail band: every other row shaded, synthetic titles bold and further left.
void LayoutLinha(TBandaLayout& banda, int linha, const TClientDataSet& d) {
    banda.sombreado = linha % 2 == 1;
    // Only TIPO "A" counts as analytic; every other value is laid out as a synthetic title.
    const bool analitica = Texto(d, linha, "TIPO").trimmed() == QLatin1String("A");
    for (TItemLayout& i : banda.itens) {
        if (i.nome == QLatin1String("pptit")) {
            // With more than 12 account digits every title moves right. Analytic rows sit right of
            // titles in both cases: 33.02 against 31.75, and 31.75 against 29.21.
            i.esquerda =
                RetornaDigitosConta() > 12 ? (analitica ? 33.02 : 31.75) : (analitica ? 31.75 : 29.21);
            i.fonte.negrito = !analitica;
            i.fonte.tamanho = 6;
        } else if (i.nome == QLatin1String("ppcc")) {
            // The CC column prints only with 12 account digits or fewer.
            i.visivel = RetornaDigitosConta() <= 12;
        } else if (i.nome == QLatin1String("PPENT") && RetornaDigitosConta() > 12) {
            i.esquerda = 27.94;
        } else if (i.nome == QLatin1String("ppbalco") && RetornaDigitosConta() > 12) {
            i.fonte.tamanho = 6;
        }
    }
}

// Reads the signature dataset's current record. It gives empty text when the dataset is closed or
// empty, so the region prints blank.
QString TextoAssinatura(const TClientDataSet& a, const QString& posicao) {
    if (!a.active() || a.isEmpty())
        return {};
    return QStringLiteral("______________________________________\n") + a.asString("NOME_" + posicao) + '\n' +
           a.asString("CARGO_" + posicao) + "\nCPF: " + a.asString("CPF_" + posicao);
}

// The account as the chart's mask shows it: 1.1.1.11.01.01.
QString ContaMascarada(const QString& balco) {
    QStringList partes;
    int pos = 0;
    for (const QString& grupo : QString(MascaraConta).section(';', 0, 0).remove('!').split('.')) {
        if (pos >= balco.size())
            break;
        partes << balco.mid(pos, grupo.size());
        pos += int(grupo.size());
    }
    // Digits beyond the mask's groups form one last group.
    if (pos < balco.size())
        partes << balco.mid(pos);
    return partes.join('.');
}

} // namespace

// Built on first call and reused afterwards. The detail subreport reads cdsCredor and the legend
// subreport reads cdsLegenda.
TRelatorio& TDmBalanceteZELTRA::RELATORIO() {
    if (!relatorio_) {
        relatorio_ = std::make_unique<TRelatorio>(QStringLiteral("RELATORIO"), LayoutBalancete());
        TRelatorio& r = *relatorio_;
        r.DataSet = &cdsbalancete;
        r.CampoCalculado = CampoCalculadoBalancete;
        r.AntesDetalhe = [this](TBandaLayout& b, int linha) { LayoutLinha(b, linha, cdsbalancete); };
        TSubRelatorio detalhe;
        detalhe.nome = QStringLiteral("PPSUBDETALHE");
        detalhe.DataSet = &cdsCredor;
        detalhe.detalhe = BandaDetalheCorrente();
        // Before each detail prints, cdsCredor is filtered to the current balance row's BALCO and
        // UG. A negative row index leaves the last filter in place.
        detalhe.AntesDeImprimir = [this](int linha) {
            if (FILTRAR_DETALHE && linha >= 0)
                FiltraDetalhe(Texto(cdsbalancete, linha, "BALCO"), Texto(cdsbalancete, linha, "UG").toInt());
        };
        r.SubRelatorios.push_back(detalhe);
        TSubRelatorio legenda;
        legenda.nome = QStringLiteral("SubLegenda");
        legenda.DataSet = &cdsLegenda;
        legenda.titulo = BandaTituloLegenda();
        legenda.detalhe = BandaLegenda();
        r.SubRelatorios.push_back(legenda);
    }
    return *relatorio_;
}

TRelatorio& TDmBalanceteZELTRA::RELPEANX7() {
    // Created once; the title, dataset and row layout are set only on that first call.
    if (!relPE_) {
        relPE_ = std::make_unique<TRelatorio>(QStringLiteral("RELPEANX7"), LayoutAnexo7());
        relPE_->TituloPDF =
            QStringLiteral("ANEXO VII - BALANCETE DE VERIFICAÇÃO ANUAL DE FINAL DE EXERCÍCIO");
        relPE_->DataSet = &cdsbalancete;
        relPE_->CampoCalculado = CampoCalculadoBalancete;
        relPE_->AntesDetalhe = [this](TBandaLayout& b, int linha) { LayoutLinha(b, linha, cdsbalancete); };
    }
    return *relPE_;
}

TRelatorio& TDmBalanceteZELTRA::relANX35() {
    // Created once and bound to cdsBG, which GERA_ANEXO35 fills and filters.
    if (!relANX35_) {
        relANX35_ = std::make_unique<TRelatorio>(QStringLiteral("relANX35"), LayoutAnexo35());
        relANX35_->TituloPDF = QStringLiteral(
            "ANEXO 35 - Balancete de Verificação do Razão Analítico com Saldos Acumulados no Exercício");
        relANX35_->DataSet = &cdsBG;
    }
    return *relANX35_;
}

TRelatorio& TDmBalanceteZELTRA::pperros() {
    if (!relErros_) {
        // Created once with no dataset; IMPRIME_INCONSISTENCIAS fills its texts.
        relErros_ = std::make_unique<TRelatorio>(QStringLiteral("pperros"), LayoutInconsistencias());
        relErros_->TituloPDF = QStringLiteral("Relação de inconsistências");
    }
    return *relErros_;
}

// Fills the header from the first CADCLI row. An empty table returns early and leaves the texts
// from an earlier print.
void TDmBalanceteZELTRA::preparaCabecalho(TRelatorio& r) {
    TConsulta q(dm_.Conexao, "SELECT CLNT1, ENDERE, CGC, MEXER, EST, LOGO FROM CADCLI");
    q.abre();
    if (q.eof())
        return;
    r.DefineTexto("ppCLNT1", q.texto("CLNT1"));
    r.DefineTexto("ppENDERE", q.texto("ENDERE"));
    r.DefineTexto("ppCGC", q.texto("CGC"));
    r.DefineTexto("ppExercicio", QStringLiteral("Exercício: ") + q.texto("MEXER"));
    r.DefineTexto("ppUF", QStringLiteral("UF: ") + q.texto("EST"));
    const QImage logo = QImage::fromData(q.valor("LOGO").toByteArray());
    // An empty or undecodable logo removes the image, so a previous report's logo is not printed.
    if (logo.isNull())
        r.Imagens.remove("LOGO");
    else
        r.Imagens.insert("LOGO", logo);
}

// True when at least one chart account's ESPECIFIC matches any of the patterns; only then is the
// detail question asked.
bool TDmBalanceteZELTRA::EXISTE_CONTA_DETALHAVEL() {
    TConsulta q(dm_.Conexao,
                "SELECT FIRST 1 ESPECIFIC FROM CONPLA_TCE WHERE (UPPER(ESPECIFIC) LIKE '%DOMIC%' OR "
                "UPPER(ESPECIFIC) LIKE '%CREDOR%' or ESPECIFIC LIKE '(3)%' or ESPECIFIC LIKE '(06)%' "
                "or ESPECIFIC LIKE '(6)%' or ESPECIFIC LIKE '(02)%') ");
    q.abre();
    return !q.eof();
}

TAssinaturasRelatorio TDmBalanceteZELTRA::CARREGA_ASSINATURAS(const QString& entidade, bool painelEntidade) {
    // The key is "0" unless an entity is typed and its panel is visible; otherwise it is the
    // number read from NumeroComZeros(entidade, 4).
    QString chave = QStringLiteral("0");
    if (!entidade.trimmed().isEmpty() && painelEntidade)
        chave = QString::number(NumeroComZeros(entidade, 4).toInt());
    TAssinaturasRelatorio r;
    // On success the three flags come from the first signature row. Otherwise abreAssinaturas,
    // when set, receives the key, and all flags stay false.
    if (dm_.VerificaAssinatura(chave)) {
        TClientDataSet& a = dm_.CdsAssinatura;
        if (a.active() && !a.isEmpty()) {
            a.first();
            r.esquerda = a.fieldByName("FAZ_ESQUERDA").toBool();
            r.centro = a.fieldByName("FAZ_CENTRO").toBool();
            r.direita = a.fieldByName("FAZ_DIREITA").toBool();
        }
    } else if (abreAssinaturas) {
        abreAssinaturas(chave);
    }
    return r;
}

// Looks up the year in fixed ranges; a year outside every range gets the fallback text.
QString TDmBalanceteZELTRA::ResolucaoPI(int ano) {
    struct Faixa {
        int de, ate;
        const char* texto;
    };
    static const Faixa faixas[] = {
        {2009, 2009, "Anexos - Resolução nº 1.804/2008"},
        {2010, 2012, "Anexos - Resolução nº 905/2009"},
        {2013, 2013, "Anexos - Resolução nº 32/2012"},
        {2014, 2015, "Anexos - Resolução nº 9/2014"},
        {2016, 2016, "Anexos - Resolução nº 39/2015"},
        {2017, 2017, "Anexos - Resolução nº 27/2016"},
        {2018, 2018, "Anexos - Instrução Normativa nº 9/2017"},
        {2019, 2019, "Anexos - Instrução Normativa nº 9/2018"},
        {2020, 2020, "Anexos - Instrução Normativa nº 7/2019"},
        {2021, 2021, "Anexos - Instrução Normativa nº 7/2020"},
        {2022, 2022, "Anexos - Instrução Normativa nº 5/2021"},
    };
    for (const Faixa& f : faixas)
        if (ano >= f.de && ano <= f.ate)
            return QString::fromUtf8(f.texto);
    return QStringLiteral("Anexos - Resolução nº 1.605/2007");
}

QString TDmBalanceteZELTRA::TextoMes(const QString& entidade, int mes, const QString& textoMes) {
    if (entidade.trimmed().isEmpty())
        return textoMes;
    // Stays 0 when the entity has no TABEMPRESA row.
    int tipo = 0;
    {
        TConsulta q(dm_.Conexao, "SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA");
        q.setParam("EMPRESA", TextoParaInteiro(entidade));
        q.abre();
        if (!q.eof())
            tipo = q.inteiro("TIPO");
    }
    // Only months 14 and 15 are relabelled, and month 14 only for entity type 8.
    if (mes != 14 && mes != 15)
        return textoMes;
    if (tipo != 8 && mes == 14)
        return textoMes;
    // Only the first FINAL row is read; without one the text is left unchanged.
    TConsulta q(dm_.Conexao, "SELECT FIRST 1 DATA FROM FINAL");
    q.abre();
    if (q.eof())
        return textoMes;
    const QString data = q.texto("DATA").trimmed();
    if (mes == 14) {
        // Characters 4 and 5 of DATA: "06" or "12" selects the semester, and anything else keeps
        // textoMes.
        const QString m = data.mid(3, 2);
        return m == QLatin1String("06")   ? QStringLiteral("1º Semestre")
               : m == QLatin1String("12") ? QStringLiteral("2º Semestre")
                                          : textoMes;
    }
    // Month 15 appends the date in parentheses for type 8, and " até " plus the date for other
    // types.
    return tipo == 8 ? textoMes + "(" + data + ")" : textoMes + " até " + data;
}

bool TDmBalanceteZELTRA::IMPRIMIR_BALANCETE(const QString& EDITEMPRESA, int RzMesITEMINDEX,
                                            const QString& RZMESTEXT, int COMBOTIPOITEMINDEX,
                                            const QString& COMBOTIPOTEXT, bool PAINELEMPRESAVISIBLE,
                                            const QString& EDFILTRACONTATEXT,
                                            const QString& LABELEMPRESACaption, bool PAINELGRUPOVISIBLE,
                                            const QString& EDGRUPOTEXT) {
    TRelatorio& r = RELATORIO();
    // The stored layout is loaded before the regions and texts below are set, so those settings
    // apply over it.
    if (dmRelatorios)
        dmRelatorios->CarregarLayoutPadrao(nullptr, QStringLiteral("DmBalanceteZELTRA"), r);
    // The total region prints only when no account filter was typed.
    r.MostraRegiao("PPREGIONTOTAL", EDFILTRACONTATEXT.isEmpty());
    // Loaded before the checks below, so abreAssinaturas can run even when the print is then
    // refused.
    const TAssinaturasRelatorio assinaturas = CARREGA_ASSINATURAS(EDITEMPRESA, PAINELEMPRESAVISIBLE);
    if (!cdsbalancete.active()) {
        Mensagem(kSemVisualizar, mtInformation, mbOKOnly);
        return false;
    }
    // Printing is refused when the typed entity differs from FUltimaUGVisualizada while the entity
    // panel is visible.
    if (PAINELEMPRESAVISIBLE && EDITEMPRESA.trimmed() != FUltimaUGVisualizada) {
        Mensagem(kTrocaEntidade, mtWarning, mbOKOnly);
        return false;
    }
    if (EXISTE_CONTA_DETALHAVEL()) {
        const TPedidoMensagem pedido{QStringLiteral("Deseja detalhar \"Conta corrente\" no balancete?"),
                                     QStringLiteral("Imprimir?"), mtConfirmation, mbYesNo | Botao(mbRetry),
                                     mbNo};
        const int resposta = Mensageiro().mostraTela(pedido, [this, &pedido] {
            return perguntaDetalhe ? perguntaDetalhe(pedido) : ResultadoPadrao(pedido);
        });
        // Retry switches the detail on, opens the account chooser when one is set, and prints
        // nothing.
        if (resposta == mrRetry) {
            FILTRAR_DETALHE = true;
            if (abreDetalhaConta)
                abreDetalhaConta();
            return false;
        }
        // No also reloads the detail, which then gets its columns from the empty queries. A
        // refused period leaves the detail datasets closed and printing goes on.
        FILTRAR_DETALHE = resposta == mrYes;
        r.MostraRegiao("PPSUBDETALHE", FILTRAR_DETALHE);
        CARREGA_SQL_CREDOR({EDITEMPRESA, RzMesITEMINDEX, COMBOTIPOITEMINDEX,
                            PAINELGRUPOVISIBLE ? EDGRUPOTEXT : QString(), EDFILTRACONTATEXT});
    }
    preparaCabecalho(r);
    r.DefineTexto("Tit2", VERIFICA_TCE_BA() ? QStringLiteral("Demonstrativo de Contas do Razão - DCR")
                                            : COMBOTIPOTEXT);
    r.DefineTexto("PPUG",
                  PAINELEMPRESAVISIBLE ? LABELEMPRESACaption + " (UG:" + EDITEMPRESA + ")" : QString());
    r.DefineTexto("PPMES", TextoMes(EDITEMPRESA, RzMesITEMINDEX, RZMESTEXT));
    const int ano = dm_.Exercicio().toInt();
    const bool pi = VERIFICA_TCE_PI();
    r.DefineTexto("ppresolucao", ResolucaoPI(ano));
    for (const char* nome : {"ppAnaliticoPI", "ppresolucao", "ppLinha"})
        r.MostraRegiao(QString::fromLatin1(nome), pi);
    // PI's isolated view appends the entity label to the title.
    if (pi && COMBOTIPOITEMINDEX == 0)
        r.DefineTexto("Tit2", COMBOTIPOTEXT + " - " + LABELEMPRESACaption);
    // The title of the preview and PDF is taken from the Tit2 layout item as it stands after the
    // texts above.
    r.MostraRegiao("ppRegionPI", false);
    // The preview and the PDF carry the title the page shows.
    if (const TItemLayout* titulo = r.Layout.item(QStringLiteral("Tit2")))
        r.TituloPDF = titulo->texto;
    // Totals come from cds_saldos' first row; without it the total texts keep whatever the layout
    // holds.
    if (cds_saldos.active() && !cds_saldos.isEmpty()) {
        cds_saldos.first();
        r.DefineTexto("ppTotalInicial", FormataExibicao(cds_saldos.asValor("SALDO_INICIAL"), kMoedaSinal));
        r.DefineTexto("ppTotalDebito", FormataExibicao(cds_saldos.asValor("DEBIT"), kMoedaSinal));
        r.DefineTexto("ppTotalCredito", FormataExibicao(cds_saldos.asValor("CREDI"), kMoedaSinal));
        r.DefineTexto("ppTotalFinal", FormataExibicao(cds_saldos.asValor("SALDO_FINAL"), kMoedaSinal));
    }
    const TClientDataSet& a = dm_.CdsAssinatura;
    r.DefineTexto("ppRegionESQ", TextoAssinatura(a, "ESQUERDA"));
    r.DefineTexto("ppRegionCEN", TextoAssinatura(a, "CENTRO"));
    r.DefineTexto("ppRegionDIR", TextoAssinatura(a, "DIREITA"));
    r.MostraRegiao("ppRegionESQ", assinaturas.esquerda);
    r.MostraRegiao("ppRegionCEN", assinaturas.centro);
    r.MostraRegiao("ppRegionDIR", assinaturas.direita);
    // The first print goes to the screen; a false result ends the call with nothing generated or
    // published.
    r.DeviceType = kDispositivoTela;
    if (!ImprimeRelatorio(r, {}, QStringLiteral("Balancete")))
        return false;

    // Annex 35 is regenerated only for MS and only for the year-to-date month text.
    if (dm_.Estado().trimmed().toUpper() == QLatin1String("MS") &&
        RZMESTEXT == QLatin1String("Acumulado do Ano"))
        GERA_ANEXO35(EDITEMPRESA);

    // Publication offers only a PDF that was written in full.
    struct Publicacao {
        QString entidade, sigla, titulo;
    };
    // The isolated view publishes under the typed entity; the joint and consolidated views publish
    // with an empty entity.
    const Publicacao pub =
        COMBOTIPOITEMINDEX == 0
            ? Publicacao{EDITEMPRESA, "BAL_VERIFIC", "ZELTRA-BALANCETE CONTA CONTABIL ISOLADO"}
        : COMBOTIPOITEMINDEX == 1
            ? Publicacao{{}, "BAL_VERIFIC_CONJ", "ZELTRA-BALANCETE CONTA CONTABIL CONJUNTO"}
            : Publicacao{{}, "BAL_VERIFIC_CONS", "ZELTRA-BALANCETE CONTA CONTABIL CONSOLIDADO"};
    // For example, month index 5 with text "Maio" gives "05-Maio".
    const QString periodo = ZerosEsquerda(2, QString::number(RzMesITEMINDEX)) + "-" + RZMESTEXT;
    // The PDF is written into a temporary folder that is removed when temporaria goes out of
    // scope, after SALVA_WEB has received the bytes.
    QTemporaryDir temporaria;
    const QString pdf = QDir(temporaria.path()).filePath(QStringLiteral("balancete.pdf"));
    // Publication happens only when both the folder and the PDF were created.
    if (temporaria.isValid() && ImprimeParaArquivo(r, kDispositivoPDF, pdf)) {
        QFile f(pdf);
        if (f.open(QIODevice::ReadOnly))
            dm_.SALVA_WEB(pub.entidade, pub.sigla, QStringLiteral("RELPRESTACAO"), pub.titulo, periodo,
                          f.readAll());
    }

    // PI also keeps a copy under AP/PORTAL/PI, named with the first two characters of the month
    // text, and registers it with SALVA_WEB_TCE.
    if (dm_.Estado() == QLatin1String("PI")) {
        const QString pasta = QDir(QDir(RetornaCaminho("AP")).filePath("PORTAL")).filePath(dm_.Estado());
        QDir().mkpath(pasta);
        const QString arquivo = QDir(pasta).filePath("TCEPI_ANX16_" + RZMESTEXT.left(2) + ".PDF");
        if (ImprimeParaArquivo(r, kDispositivoPDF, arquivo))
            dm_.SALVA_WEB_TCE(QStringLiteral("RELPRESTACAO"), QStringLiteral("ANX16"),
                              QStringLiteral("TCE - Anexo 16 - Demonstrativo Analítico"), RZMESTEXT, arquivo);
    }
    return true;
}

// The unnamed parameters keep the same signature as IMPRIMIR_BALANCETE; only the entity, panel
// visibility and label are used.
bool TDmBalanceteZELTRA::IMPRIMIR_BALANCETE_PE_ANX7(const QString& EDITEMPRESA, int, const QString&, int,
                                                    const QString&, bool PAINELEMPRESAVISIBLE, const QString&,
                                                    const QString& LABELEMPRESACaption, bool,
                                                    const QString&) {
    const TAssinaturasRelatorio assinaturas = CARREGA_ASSINATURAS(EDITEMPRESA, PAINELEMPRESAVISIBLE);
    if (!cdsbalancete.active()) {
        Mensagem(QStringLiteral("Antes de imprimir clique primeiramente no botão visualizar|!"),
                 mtInformation, mbOKOnly);
        return false;
    }
    TRelatorio& r = RELPEANX7();
    preparaCabecalho(r);
    r.DefineTexto("NomeEntANX7", LABELEMPRESACaption);
    const int ano = dm_.Exercicio().toInt();
    r.DefineTexto("ppAnexoTC", RetornaAnexoTC(ano, 0));
    r.DefineTexto("ppResolucaoPE", RetornaAnexoTC(ano, 1));
    const TClientDataSet& a = dm_.CdsAssinatura;
    r.DefineTexto("ppRegionESQANX7", TextoAssinatura(a, "ESQUERDA"));
    r.DefineTexto("ppRegionCENANX7", TextoAssinatura(a, "CENTRO"));
    r.DefineTexto("ppRegionDIRANX7", TextoAssinatura(a, "DIREITA"));
    r.MostraRegiao("ppRegionESQANX7", assinaturas.esquerda);
    r.MostraRegiao("ppRegionCENANX7", assinaturas.centro);
    r.MostraRegiao("ppRegionDIRANX7", assinaturas.direita);
    // The total rows alone for the print; the filter goes on every way out, an error of the print included.
    struct SemFiltro {
        TClientDataSet& d;
        bool ativo;
        // Clears the filter only if this call set it, so a filter set elsewhere is not touched
        // when the entity panel is visible.
        ~SemFiltro() {
            if (ativo)
                d.setFiltro({});
        }
    } semFiltro{cdsbalancete, !PAINELEMPRESAVISIBLE};
    // Without the entity panel only UG 0 rows print.
    if (!PAINELEMPRESAVISIBLE)
        cdsbalancete.setFiltro([](const TClientDataSet& d) { return d.asInteger("UG") == 0; });
    // The totals of the printed rows.
    const QStringList colunas = {"SALDO_INICIAL_D", "SALDO_INICIAL_C", "DEBIT",
                                 "CREDI",           "SALDO_FINAL_D",   "SALDO_FINAL_C"};
    // One sum per column, in the order of colunas and of each row's values below.
    std::vector<TValor> somas(size_t(colunas.size()));
    const int saldoInicial = cdsbalancete.indiceCampo("SALDO_INICIAL"),
              saldoFinal = cdsbalancete.indiceCampo("SALDO_FINAL");
    const int debito = cdsbalancete.indiceCampo("DEBIT"), credito = cdsbalancete.indiceCampo("CREDI");
    const auto valor = [&](int linha, int campo) {
        return campo < 0 ? TValor()
                         : ValorExatoDoCampo(cdsbalancete.valor(linha, campo),
                                             cdsbalancete.campos()[size_t(campo)]);
    };
    // Only TIPO "A" rows are summed. Opening and final balances are split into debit and credit
    // first, so each side is totalled on its own.
    for (int l = 0; l < cdsbalancete.recordCount(); ++l) {
        if (Texto(cdsbalancete, l, "TIPO").trimmed() != QLatin1String("A"))
            continue;
        const TSaldoDC i = SaldoDebitoCredito(valor(l, saldoInicial)),
                       f = SaldoDebitoCredito(valor(l, saldoFinal));
        const TValor linha[] = {i.d, i.c, valor(l, debito), valor(l, credito), f.d, f.c};
        for (size_t k = 0; k < somas.size(); ++k)
            somas[k] += linha[k];
    }
    // The format has no minus sign in its negative section, so a negative total prints without a
    // sign.
    for (qsizetype k = 0; k < colunas.size(); ++k)
        r.DefineTexto("ppTotal" + colunas[k],
                      FormataExibicao(somas[size_t(k)], QStringLiteral("#,0.00;#,0.00")));
    return ImprimeRelatorio(r, {}, QStringLiteral("Anexo VII"));
}

// Rebuilds annex 35 lines for one entity while keeping other entities' lines from the file. It
// saves everything, then shows only this entity.
void TDmBalanceteZELTRA::GERA_ANEXO35(const QString& Entidade) {
    const QString nome = QDir(RetornaCaminho("D")).filePath(kArquivoAnexo35);
    // cdsBG is closed first, so any refusal below leaves it closed.
    cdsBG.close();
    cdsBG.setFiltro({});
    TClientDataSet lido;
    if (dm_.XML_DB_EXISTE(nome)) {
        try {
            dm_.LOAD_XML_DB(lido, nome);
        } catch (const TErroZeltra&) {
        }
        // A failed load or missing key columns stops before any change to the file; ImpANX35 then
        // stops because cdsBG is closed.
        if (!lido.active() || !lido.temCampo("LINHA_NUMERO") || !lido.temCampo("ENTIDADE")) {
            Mensagem(QStringLiteral(
                         "Não foi possível ler o arquivo \"%1\" das linhas do Anexo 35; nada foi alterado.")
                         .arg(nome),
                     mtWarning, mbOKOnly);
            return;
        }
    }
    // Every entity's lines but this one's, then this one's rebuilt.
    const int n = Entidade.trimmed().isEmpty() ? 0 : TextoParaInteiro(Entidade);
    // n is the entity number, 0 for a blank entity; other entities' rows are kept and rows of n
    // are rebuilt.
    TPacoteDados pacote;
    const auto campo = [&pacote](const char* nomeCampo, TTipoCampo tipo, int tamanho = 0) {
        TInfoCampo c;
        c.nome = QString::fromLatin1(nomeCampo);
        c.tipo = tipo;
        c.tamanho = tamanho;
        pacote.campos.push_back(c);
    };
    campo("ENTIDADE", TTipoCampo::Inteiro);
    campo("ANEXO_NUMERO", TTipoCampo::Inteiro);
    campo("ANEXO_DESCRICAO", TTipoCampo::Texto, 100);
    campo("ANEXO_TIPO", TTipoCampo::Inteiro);
    campo("GRUPO_NUMERO", TTipoCampo::Inteiro);
    campo("GRUPO_DESCRICAO", TTipoCampo::Texto, 100);
    campo("LINHA_NUMERO", TTipoCampo::Inteiro);
    campo("LINHA_CODIGO", TTipoCampo::Texto, 50);
    campo("LINHA_DESCRICAO", TTipoCampo::Texto, 100);
    for (const char* v :
         {"LINHA_SALDO_ANTERIOR_DEVEDOR", "LINHA_SALDO_ANTERIOR_CREDOR", "LINHA_MOVIMENTO_DEVEDOR",
          "LINHA_MOVIMENTO_CREDOR", "LINHA_SALDO_FINAL_DEVEDOR", "LINHA_SALDO_FINAL_CREDOR"})
        campo(v, TTipoCampo::Real);
    // Rows of other entities are copied column by column in package order; a column the file lacks
    // becomes null.
    if (lido.active()) {
        for (lido.first(); !lido.eof(); lido.next()) {
            if (lido.asInteger("ENTIDADE") == n)
                continue;
            std::vector<QVariant> linha;
            for (const TInfoCampo& c : pacote.campos)
                linha.push_back(lido.temCampo(c.nome) ? lido.fieldByName(c.nome) : QVariant());
            pacote.linhas.push_back(linha);
        }
    }
    if (cdsbalancete.active()) {
        const QString indice = cdsbalancete.indexFieldNames();
        // The walk runs with the BALCO;UG index, and the caller's index is restored afterwards.
        cdsbalancete.setIndexFieldNames("BALCO;UG");
        int numero = 0;
        for (int l = 0; l < cdsbalancete.recordCount(); ++l) {
            if (Texto(cdsbalancete, l, "UG").toInt() != n)
                continue;
            const auto valor = [&](const char* nomeCampo) {
                const int c = cdsbalancete.indiceCampo(QString::fromLatin1(nomeCampo));
                return c < 0 ? TValor()
                             : ValorExatoDoCampo(cdsbalancete.valor(l, c), cdsbalancete.campos()[size_t(c)]);
            };
            const TValor inicial = valor("SALDO_INICIAL"), debito = valor("DEBIT"), credito = valor("CREDI"),
                         final = valor("SALDO_FINAL");
            // Rows whose four values are all zero are left out and take no line number.
            if (inicial.zero() && debito.zero() && credito.zero() && final.zero())
                continue;
            const TSaldoDC i = SaldoDebitoCredito(inicial), f = SaldoDebitoCredito(final);
            // Line numbers run from 1 for this entity. Credit sides are stored negated. The
            // description loses its accents and is cut to the field's 100 characters.
            pacote.linhas.push_back({n, 35, QStringLiteral("Anexo 35 - BG"), 3, 1, QStringLiteral("Grupo 1"),
                                     ++numero, ContaMascarada(Texto(cdsbalancete, l, "BALCO").trimmed()),
                                     RemoveAcentos(Texto(cdsbalancete, l, "TITCO")).left(100),
                                     QVariant::fromValue(i.d), QVariant::fromValue(-i.c),
                                     QVariant::fromValue(debito), QVariant::fromValue(credito),
                                     QVariant::fromValue(f.d), QVariant::fromValue(-f.c)});
        }
        cdsbalancete.setIndexFieldNames(indice);
    }
    cdsBG.carregaPacote(pacote);
    // The file is saved unfiltered so it keeps every entity; the filter to n and the line order
    // are set only afterwards, for printing.
    cdsBG.setFiltro({});
    dm_.SAVE_XML_DB(cdsBG, nome);
    cdsBG.setFiltro([n](const TClientDataSet& d) { return d.asInteger("ENTIDADE") == n; });
    cdsBG.setIndexFieldNames("LINHA_NUMERO");
}

void TDmBalanceteZELTRA::ImpANX35() {
    QStringList memo;
    // Visualizes the stored entity with month index 15 before building. Nothing prints when the
    // balance or annex dataset does not end up open.
    VISUALIZAR(_Empresa, 15, 2, false, false, {}, false, memo, false);
    if (!cdsbalancete.active())
        return;
    GERA_ANEXO35(_Empresa);
    if (!cdsBG.active())
        return;
    TRelatorio& r = relANX35();
    preparaCabecalho(r);
    cdsBG.setIndexFieldNames("LINHA_NUMERO");
    ImprimeRelatorio(r, {}, QStringLiteral("Anexo 35"));
}

bool TDmBalanceteZELTRA::IMPRIME_INCONSISTENCIAS(const QStringList& linhas, const QString& titulo,
                                                 const QString& mes, const QString& ug) {
    TRelatorio& r = pperros();
    preparaCabecalho(r);
    // The lines are joined with line breaks into a single memo text.
    r.DefineTexto("ppMemo1", linhas.join('\n'));
    r.DefineTexto("titerros", titulo);
    r.DefineTexto("ppmeserros", mes);
    r.DefineTexto("ppUGERRO", ug);
    return ImprimeRelatorio(r, {}, QStringLiteral("Inconsistências"));
}
