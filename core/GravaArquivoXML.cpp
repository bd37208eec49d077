#include "core/GravaArquivoXML.h"
#include "core/Codificacao.h"
#include "core/TArquivosRecentes.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QtDebug>
#include <vector>

namespace {
QString MensagemErroArquivo(const QString& arquivo, const QString& detalhe) {
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, detalhe);
}
} // namespace

TErroArquivo::TErroArquivo(const QString& arquivo, const QString& detalhe)
    : TErroZeltra(MensagemErroArquivo(arquivo, detalhe)), arquivo_(arquivo),
      mensagem_(MensagemErroArquivo(arquivo, detalhe)) {}

namespace {

const QString kDeclaracao = QStringLiteral(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)");

// The fourth line of the file names the maker: the import recognises our own files by it.
const QStringList kBanner = {
    QStringLiteral("<!-- ============================================================ -->"),
    QStringLiteral("<!-- Arquivo gerado pelo sistema de contabilidade pública KALVENTO -->"),
    QStringLiteral("<!-- Prestação de contas ao Tribunal de Contas -->"),
    QStringLiteral("<!-- Não altere este arquivo manualmente -->"),
    QStringLiteral("<!-- ============================================================ -->"),
};

struct Troca {
    QString de;
    QString para;
};

// Every kind: empty default namespaces go, and the two court namespaces declared with a
// trailing blank lose it (the procurement ones keep theirs).
const std::vector<Troca> kTrocasComuns = {
    {QStringLiteral(" xmlns=\"\""), QString()},
    {QStringLiteral("/zeltra/xml/conciliacoes \""), QStringLiteral("/zeltra/xml/conciliacoes\"")},
    {QStringLiteral("/zeltra/xml/balancos \""), QStringLiteral("/zeltra/xml/balancos\"")},
};

// Current-account record elements of tags 1 to 35 (there is no tag 13); 36 to 38 keep their names.
const QStringList kRegistrosFechamento = {"DisponibilidadeFinanceira",
                                          "DomicilioBancario",
                                          "CredorFornecedor",
                                          "IdentificadorReceitas",
                                          "ReceitaArrecadar",
                                          "PrevisaoReceitaOrcamentaria",
                                          "DotacaoOrcamentaria",
                                          "AlteracaoDotacaoOrcamentaria",
                                          "EmissaoEmpenho",
                                          "ReforcoEmpenho",
                                          "AnulacaoEmpenho",
                                          "CronogramaDesembolsoMensal",
                                          "VencimentoEmpenho",
                                          "InscricaoRPNaoProcessado",
                                          "PagamentoEmpenho",
                                          "CancelamentoRP",
                                          "ArrecadacaoDiaria",
                                          "ConcessaoAdiantamentos",
                                          "UtilizadoAdiantamentos",
                                          "DevolucaoAdiantamentos",
                                          "ConcessaoConvenios",
                                          "RecebimentoConvenios",
                                          "QuitacaoConvenios",
                                          "Contratos",
                                          "PreEmpenho",
                                          "DotacaoUtilizada",
                                          "EmpenhoEmitido",
                                          "LiquidacaoEmpenho",
                                          "OrgaoRecebedor",
                                          "TransferenciaPrevidenciaria",
                                          "OrgaoConcessor",
                                          "CronogramaTransferenciasFinanceiras",
                                          "CronogramaTransferenciasPrevidenciarias",
                                          "AntecipacaoReceitaOrcamentaria"};

// Procurement trees write these without the prefix the court's schemas expect.
const QStringList kLicSemPrefixoParaNs1 = {"LoteCompostoItensSim",
                                           "TipoObraServicoEng",
                                           "LocalizacaoObra",
                                           "AssessoriasConsultoriasTecnicas",
                                           "AuditoriaObrasServicosEngenharia",
                                           "ConsertoInstalacaoManutencaoEm",
                                           "ConservacaoReparacaoManutencaoDe",
                                           "ConstrucaoReformaAmpliacaoDe",
                                           "ElaboracaoProjetoBasicoProjetoExecutivo",
                                           "EnsaiosTecnologicos",
                                           "EstudosImpactoAmbiental",
                                           "EstudosViabilidadeTecnicaEconomica",
                                           "LevantamentoAerofotogrametrico",
                                           "LevantamentosTopograficosBatimetricosGeodesicos",
                                           "Outros",
                                           "PericiasAvaliacoes",
                                           "SondagensOutrosProcedimentosInvestigacaoGeotecnica",
                                           "OrcamentoLoteSim",
                                           "OrcamentoItemSim",
                                           "ClassificacaoEconomica",
                                           "TransferenciasConveniosEstaduais",
                                           "ConvenioFederal",
                                           "OperacoesCredito",
                                           "ConvenioEstadualNum",
                                           "ConvenioFederalNum",
                                           "CPF",
                                           "CNPJ",
                                           "OutroDoc",
                                           "LicitanteLoteItens",
                                           "ClassificacaoEconomicaOutros"};
const QStringList kLicNs3ParaNs1 = {"TipoObraServicoEng", "LocalizacaoObra", "ClassificacaoEconomica",
                                    "LicitanteSocio", "ClassificacaoEconomicaOutros"};
const QStringList kLicSemPrefixoParaNs3 = {"PublicacaoCredenciamento"};
const QStringList kLicRegNaoSemPrefixoParaNs1 = {
    "EditalPublicacao",       "CPFIntegrante",        "NomeIntegrante",   "AtribuicaoIntegrante",
    "CargoOcupadoIntegrante", "NaturezaCargoOcupado", "NumAtoDesignacao", "AnoAtoDesignacao"};
const QStringList kLicRegNaoNs3ParaNs1 = {"IndiceEconomicoOutro-Tipo"};

// Start tags (bare, with attributes, empty) and end tags of each name, moved between prefixes.
std::vector<Troca> TrocaPrefixo(const QStringList& nomes, const QString& de, const QString& para) {
    std::vector<Troca> trocas;
    for (const QString& nome : nomes) {
        for (const QString& fim : {QStringLiteral(">"), QStringLiteral(" "), QStringLiteral("/>")})
            trocas.push_back({"<" + de + nome + fim, "<" + para + nome + fim});
        trocas.push_back({"</" + de + nome + ">", "</" + para + nome + ">"});
    }
    return trocas;
}

std::vector<Troca> Juntas(std::initializer_list<std::vector<Troca>> listas) {
    std::vector<Troca> todas;
    for (const auto& l : listas)
        todas.insert(todas.end(), l.begin(), l.end());
    return todas;
}

std::vector<Troca> SufixoFechamento(const QString& sufixo) {
    return {{"BalanceteContabilGeral", "BalanceteContabilGeral" + sufixo},
            {"DetalheMovimentoMensal", "DetalheMovimentoMensal" + sufixo}};
}

enum class Criterio { Igual, Contem, Comeca };

struct RegraTipo {
    Criterio criterio;
    QString chave;
    std::vector<Troca> trocas;
    // Children of `pai` named in `filhos` get `sufixo`; only record elements, never their
    // value children that happen to share a record's name (OrgaoConcessor inside kind 33).
    QString pai = {};
    QStringList filhos = {};
    QString sufixo = {};
};

bool Aplica(const RegraTipo& regra, const QString& tipo) {
    switch (regra.criterio) {
    case Criterio::Igual:
        return tipo.trimmed() == regra.chave;
    case Criterio::Contem:
        return tipo.contains(regra.chave);
    case Criterio::Comeca:
        return tipo.left(regra.chave.size()).trimmed() == regra.chave;
    }
    return false;
}

const std::vector<RegraTipo>& RegrasPorTipo() {
    static const std::vector<RegraTipo> regras = {
        {Criterio::Igual, "_13", SufixoFechamento("_13")},
        {Criterio::Igual, "_14",
         Juntas(
             {SufixoFechamento("_14"),
              {{"ContasCorrentes>", "ContasCorrentes_14>"}, {"ContasCorrentes/>", "ContasCorrentes_14/>"}}}),
         "ContasCorrentes", kRegistrosFechamento, "_14"},
        {Criterio::Comeca, "LIC_",
         Juntas({TrocaPrefixo(kLicSemPrefixoParaNs1, "", "ns1:"),
                 TrocaPrefixo(kLicNs3ParaNs1, "ns3:", "ns1:"),
                 TrocaPrefixo(kLicSemPrefixoParaNs3, "", "ns3:")})},
        {Criterio::Igual, "LIC_REG_NAO",
         Juntas({TrocaPrefixo(kLicRegNaoSemPrefixoParaNs1, "", "ns1:"),
                 TrocaPrefixo(kLicRegNaoNs3ParaNs1, "ns3:", "ns1:")})},
        {Criterio::Contem, "TERMOADITIVO", TrocaPrefixo({"TAditivoOutros"}, "ns3:", "ns1:")},
        {Criterio::Contem,
         "CADASTRO_PLANEJAMENTO",
         {{"<NaoAtreladoODS></NaoAtreladoODS>", "<NaoAtreladoODS/>"}}},
        {Criterio::Contem, "PLANEJAMENTO_ODS", {{"<NaoAtreladoODS></NaoAtreladoODS>", "<NaoAtreladoODS/>"}}},
        {Criterio::Contem, "RECEITA_PREV", {{"<DRPR", "<fi:DRPR"}, {"</DRPR>", "</fi:DRPR>"}}},
        {Criterio::Contem,
         "CADASTRO_PARCELAMENTOS_RPPS",
         {{"<CadastrodeParcelamentoscomRPPS", "<fi:CadastrodeParcelamentoscomRPPS"},
          {"</CadastrodeParcelamentoscomRPPS>", "</fi:CadastrodeParcelamentoscomRPPS>"}}},
        {Criterio::Contem,
         "MOV_PARCELAMENTOS_RPPS",
         {{"<ParcelamentoscomRPPS", "<fi:ParcelamentoscomRPPS"},
          {"</ParcelamentoscomRPPS>", "</fi:ParcelamentoscomRPPS>"}}},
    };
    return regras;
}

bool EhLic(const QString& tipo) {
    return tipo.left(4).trimmed() == QLatin1String("LIC_");
}

void AplicaTrocas(QString& linha, const std::vector<Troca>& trocas) {
    for (const Troca& t : trocas)
        linha.replace(t.de, t.para);
}

// The generators leave the regional decimal comma in amounts; the court wants a point.
void TrocaVirgulaDecimal(QString& linha) {
    for (qsizetype i = 0; i + 1 < linha.size(); ++i)
        if (linha[i] == QLatin1Char(',') && linha[i + 1] >= QLatin1Char('0') &&
            linha[i + 1] <= QLatin1Char('9'))
            linha[i] = QLatin1Char('.');
}

void CorrigeDeclaracao(QString& linha) {
    static const QRegularExpression declaracao(QStringLiteral(R"(<\?xml(?=[\s?])[^?]*\?>)"));
    static const QRegularExpression standalone(QStringLiteral(R"(standalone\s*=\s*["'](yes|no)["'])"));
    if (!linha.contains(QLatin1String("<?xml")))
        return;
    const auto m = declaracao.match(linha);
    if (!m.hasMatch())
        return;
    QString nova = kDeclaracao;
    const auto s = standalone.match(m.captured(0));
    if (s.hasMatch())
        nova.insert(nova.size() - 2, QStringLiteral(" standalone=\"%1\"").arg(s.captured(1)));
    linha.replace(m.capturedStart(0), m.capturedLength(0), nova);
}

// Renames, by nesting rather than by text, the elements named in `filhos` directly under `pai`.
QString RenomeiaFilhos(const QString& texto, const QString& pai, const QStringList& filhos,
                       const QString& sufixo) {
    struct Aberto {
        QString nome;
        bool renomeado;
    };
    std::vector<Aberto> pilha;
    QString saida;
    saida.reserve(texto.size() + texto.size() / 16);
    const qsizetype n = texto.size();
    qsizetype i = 0;
    auto copiaAte = [&](qsizetype de, const QString& fim) {
        const qsizetype f = texto.indexOf(fim, de);
        const qsizetype ate = f < 0 ? n : f + fim.size();
        saida += QStringView(texto).mid(de, ate - de);
        return ate;
    };
    while (i < n) {
        const qsizetype lt = texto.indexOf(QLatin1Char('<'), i);
        if (lt < 0) {
            saida += QStringView(texto).mid(i);
            break;
        }
        saida += QStringView(texto).mid(i, lt - i);
        const QStringView resto = QStringView(texto).mid(lt);
        if (resto.startsWith(QLatin1String("<!--"))) {
            i = copiaAte(lt, QStringLiteral("-->"));
            continue;
        }
        if (resto.startsWith(QLatin1String("<![CDATA["))) {
            i = copiaAte(lt, QStringLiteral("]]>"));
            continue;
        }
        if (resto.startsWith(QLatin1String("<?"))) {
            i = copiaAte(lt, QStringLiteral("?>"));
            continue;
        }
        if (resto.startsWith(QLatin1String("<!"))) {
            i = copiaAte(lt, QStringLiteral(">"));
            continue;
        }
        // Attribute values may hold '>'.
        qsizetype j = lt + 1;
        QChar aspas;
        for (; j < n; ++j) {
            const QChar c = texto[j];
            if (aspas.isNull()) {
                if (c == QLatin1Char('"') || c == QLatin1Char('\''))
                    aspas = c;
                else if (c == QLatin1Char('>'))
                    break;
            } else if (c == aspas) {
                aspas = QChar();
            }
        }
        if (j >= n) {
            saida += QStringView(texto).mid(lt);
            break;
        }
        QString tag = texto.mid(lt, j - lt + 1);
        const bool fecha = tag.startsWith(QLatin1String("</"));
        const bool vazio = !fecha && tag.endsWith(QLatin1String("/>"));
        const qsizetype inicioNome = fecha ? 2 : 1;
        qsizetype fimNome = inicioNome;
        while (fimNome < tag.size() && !tag[fimNome].isSpace() && tag[fimNome] != QLatin1Char('/') &&
               tag[fimNome] != QLatin1Char('>'))
            ++fimNome;
        const QString nome = tag.mid(inicioNome, fimNome - inicioNome);
        if (fecha) {
            if (!pilha.empty() && pilha.back().nome == nome) {
                if (pilha.back().renomeado)
                    tag.insert(fimNome, sufixo);
                pilha.pop_back();
            }
        } else {
            const bool renomeia = !pilha.empty() && pilha.back().nome == pai && filhos.contains(nome);
            if (renomeia)
                tag.insert(fimNome, sufixo);
            if (!vazio)
                pilha.push_back({nome, renomeia});
        }
        saida += tag;
        i = j + 1;
    }
    return saida;
}

TArquivosRecentes*& ListaRecentes() {
    static TArquivosRecentes* lista = nullptr;
    return lista;
}

} // namespace

QStringList PreparaLinhasXML(const QStringList& linhas, const QString& tipo) {
    // A caller may hand over whole blocks of text; the file gets one line end style.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
    QStringList saida;
    saida.reserve(linhas.size() + kBanner.size() + 3);
    for (const QString& l : linhas)
        saida += l.split(quebra);
    if (!saida.isEmpty() && saida.first().startsWith(QChar(0xFEFF)))
        saida.first().remove(0, 1);
    while (!saida.isEmpty() && saida.first().trimmed().isEmpty())
        saida.removeFirst();
    // Without a declaration a reader would take our single-byte text for UTF-8.
    if (saida.isEmpty() || !saida.first().trimmed().startsWith(QLatin1String("<?xml")))
        saida.prepend(kDeclaracao);

    QStringList cabecalho{QString()};
    cabecalho += kBanner;
    cabecalho += QString();
    for (qsizetype k = 0; k < cabecalho.size(); ++k)
        saida.insert(1 + k, cabecalho[k]);

    std::vector<const RegraTipo*> regras;
    for (const RegraTipo& r : RegrasPorTipo())
        if (Aplica(r, tipo))
            regras.push_back(&r);

    for (QString& linha : saida) {
        CorrigeDeclaracao(linha);
        AplicaTrocas(linha, kTrocasComuns);
        TrocaVirgulaDecimal(linha);
    }
    for (const RegraTipo* r : regras) {
        if (!r->filhos.isEmpty())
            saida = RenomeiaFilhos(saida.join(QLatin1Char('\n')), r->pai, r->filhos, r->sufixo)
                        .split(QLatin1Char('\n'));
    }
    for (const RegraTipo* r : regras)
        for (QString& linha : saida)
            AplicaTrocas(linha, r->trocas);
    return saida;
}

QByteArray ConteudoArquivoXML(const QStringList& linhas, const QString& tipo) {
    const QString texto =
        PreparaLinhasXML(linhas, tipo).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return EhLic(tipo) ? Codificacao::paraLatin1(texto) : Codificacao::paraCp1252(texto);
}

void GravaBytesSeguro(QSaveFile& destino, const QByteArray& bytes) {
    const QString arquivo = destino.fileName();
    if (!destino.open(QIODevice::WriteOnly))
        throw TErroArquivo(arquivo, destino.errorString());
    if (destino.write(bytes) != bytes.size()) {
        const QString erro = destino.errorString();
        destino.cancelWriting();
        throw TErroArquivo(arquivo, erro);
    }
    if (!destino.commit())
        throw TErroArquivo(arquivo, destino.errorString());
}

void GravaArquivoXML(const QStringList& linhas, const QString& arquivo, const QString& tipo) {
    QSaveFile destino(arquivo);
    GravaBytesSeguro(destino, ConteudoArquivoXML(linhas, tipo));
    if (TArquivosRecentes* lista = ListaRecentes()) {
        // The document is saved; a list that cannot be updated must not turn that into a failure.
        try {
            lista->XML_RECENTES(arquivo);
        } catch (const TErroArquivo& e) {
            qWarning().noquote() << e.mensagem();
        }
    }
}

void DefineArquivosRecentes(TArquivosRecentes* lista) {
    ListaRecentes() = lista;
}
