/*
 * Converts a TLayoutRelatorio to and from JSON text tagged with a format name and a version, and
 * offers lookups and edits over its bands and items. serializa writes enums by name and optional
 * fields only when they are set. deserializa checks the tag and version, then rebuilds bands and
 * items, range-checking every number it reads through numero and rejecting unknown names through
 * enumDe. The file functions wrap both with a QSaveFile or a QFile and add the file name to any
 * error.
 */
#include "components/TLayoutRelatorio.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>

namespace {
const QString kFormato = QStringLiteral("ZELTRA-LAYOUT");
constexpr int kVersao = 1;

// These lists follow the order of TTipoBanda, TTipoItem and TAlinhamento: an enum value is its
// index here, in both directions.
const QStringList kBandas = {"TITULO", "CABECALHO", "DETALHE", "RODAPE", "SUMARIO"};
const QStringList kItens = {"TEXTO", "CAMPO", "DATAHORA", "PAGINA", "IMAGEM", "LINHA"};
const QStringList kAlinhamentos = {"ESQUERDA", "DIREITA", "CENTRO"};

template <typename E> E enumDe(const QStringList& nomes, const QJsonValue& v) {
    // Names are matched after upper-casing, so "detalhe" reads as Detalhe; a missing or non-string
    // value becomes an empty string, which is in none of the lists and throws.
    const int i = nomes.indexOf(v.toString().toUpper());
    if (i < 0)
        throw TErroLayout(
            QStringLiteral("Layout de relatório inválido: \"%1\" desconhecido.").arg(v.toString()));
    return E(i);
}

double numero(const QJsonObject& o, const char* chave, double padrao, double minimo, double maximo) {
    const QJsonValue v = o.value(QLatin1String(chave));
    // An absent key takes the default, but a present one must be a number inside the range:
    // "margem": 150 and "margem": "10" both throw.
    if (v.isUndefined())
        return padrao;
    if (!v.isDouble() || v.toDouble() < minimo || v.toDouble() > maximo)
        throw TErroLayout(QStringLiteral("Layout de relatório inválido: valor de \"%1\" fora do limite.")
                              .arg(QLatin1String(chave)));
    return v.toDouble();
}
} // namespace

QString NomeBanda(TTipoBanda tipo) {
    static const QStringList nomes = {"Título", "Cabeçalho", "Detalhe", "Rodapé", "Sumário"};
    return nomes.at(int(tipo));
}

const TBandaLayout* TLayoutRelatorio::banda(TTipoBanda tipo) const {
    for (const TBandaLayout& b : bandas)
        if (b.tipo == tipo)
            return &b;
    return nullptr;
}

TBandaLayout* TLayoutRelatorio::regiao(const QString& nome) {
    // An empty name never matches, so unnamed bands cannot be found; the first match, ignoring
    // case, wins.
    for (TBandaLayout& b : bandas)
        if (!nome.isEmpty() && b.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

TItemLayout* TLayoutRelatorio::item(const QString& nome) {
    // Searches every band in order and returns the first item whose name matches, ignoring case.
    for (TBandaLayout& b : bandas)
        for (TItemLayout& i : b.itens)
            if (!nome.isEmpty() && i.nome.compare(nome, Qt::CaseInsensitive) == 0)
                return &i;
    return nullptr;
}

TBandaLayout& TLayoutRelatorio::garanteBanda(TTipoBanda tipo, double altura) {
    // An existing band of the kind is returned with its own height; altura applies only to a new
    // band, which is added at the end.
    for (TBandaLayout& b : bandas)
        if (b.tipo == tipo)
            return b;
    TBandaLayout nova;
    nova.tipo = tipo;
    nova.altura = altura;
    bandas.push_back(nova);
    return bandas.back();
}

void TLayoutRelatorio::carimbaDataHora() {
    // Makes sure at least one footer exists, created with the default height of 5 mm.
    garanteBanda(TTipoBanda::Rodape);
    for (TBandaLayout& b : bandas) {
        if (b.tipo != TTipoBanda::Rodape)
            continue;
        // A footer that already has a stamp is left as it is, so calling this twice adds nothing.
        const bool tem = std::any_of(b.itens.begin(), b.itens.end(),
                                     [](const TItemLayout& i) { return i.tipo == TTipoItem::DataHora; });
        if (tem)
            continue;
        TItemLayout carimbo;
        carimbo.tipo = TTipoItem::DataHora;
        carimbo.texto = QStringLiteral("Impresso em ");
        carimbo.largura = 70;
        carimbo.fonte.tamanho = 7;
        b.itens.push_back(carimbo);
    }
}

QByteArray TLayoutRelatorio::serializa() const {
    QJsonArray jbandas;
    for (const TBandaLayout& b : bandas) {
        QJsonArray jitens;
        for (const TItemLayout& i : b.itens) {
            QJsonObject f{{"familia", i.fonte.familia},
                          {"tamanho", i.fonte.tamanho},
                          {"negrito", i.fonte.negrito},
                          {"italico", i.fonte.italico}};
            QJsonObject oi{{"tipo", kItens.at(int(i.tipo))},
                           {"texto", i.texto},
                           {"campo", i.campo},
                           {"esquerda", i.esquerda},
                           {"largura", i.largura},
                           {"alinhamento", kAlinhamentos.at(int(i.alinhamento))},
                           {"fonte", f}};
            // Written only when set, so layouts of the first version read back unchanged.
            if (!i.nome.isEmpty())
                oi.insert("nome", i.nome);
            if (i.topo != 0)
                oi.insert("topo", i.topo);
            if (i.altura != 0)
                oi.insert("altura", i.altura);
            if (!i.formato.isEmpty())
                oi.insert("formato", i.formato);
            if (i.estica)
                oi.insert("estica", true);
            if (!i.visivel)
                oi.insert("visivel", false);
            jitens.append(oi);
        }
        // Band fields beyond type, height and items follow the same rule as the items' optional
        // fields.
        QJsonObject ob{{"tipo", kBandas.at(int(b.tipo))}, {"altura", b.altura}, {"itens", jitens}};
        if (!b.nome.isEmpty())
            ob.insert("nome", b.nome);
        if (!b.visivel)
            ob.insert("visivel", false);
        if (b.sombreado)
            ob.insert("sombreado", true);
        if (!b.corSombreado.isEmpty())
            ob.insert("corSombreado", b.corSombreado);
        if (!b.subRelatorio.isEmpty())
            ob.insert("subRelatorio", b.subRelatorio);
        jbandas.append(ob);
    }
    // The format tag and version are what deserializa checks first.
    const QJsonObject raiz{{"formato", kFormato},
                           {"versao", kVersao},
                           {"paisagem", paisagem},
                           {"margem", margem},
                           {"bandas", jbandas}};
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

TLayoutRelatorio TLayoutRelatorio::deserializa(const QByteArray& dados) {
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(dados, &erro);
    // Invalid JSON, a non-object and a missing or different format tag all give the same message.
    if (erro.error != QJsonParseError::NoError || !doc.isObject() ||
        doc.object().value("formato").toString() != kFormato)
        throw TErroLayout(
            QStringLiteral("O layout do relatório está corrompido ou não é um layout deste sistema."));
    const QJsonObject raiz = doc.object();
    // A newer version is refused, while a missing version reads as 0 and is accepted.
    if (raiz.value("versao").toInt() > kVersao)
        throw TErroLayout(
            QStringLiteral("O layout do relatório foi gravado por uma versão mais nova do sistema."));
    TLayoutRelatorio l;
    // Absent keys take the struct defaults, so a layout holding only the tag is valid and has no
    // bands.
    l.paisagem = raiz.value("paisagem").toBool();
    l.margem = numero(raiz, "margem", 10, 0, 100);
    for (const QJsonValue& vb : raiz.value("bandas").toArray()) {
        const QJsonObject ob = vb.toObject();
        TBandaLayout b;
        // A band or item that is not an object reads as empty and fails on its missing type.
        b.tipo = enumDe<TTipoBanda>(kBandas, ob.value("tipo"));
        b.altura = numero(ob, "altura", 5, 0, 300);
        b.nome = ob.value("nome").toString();
        b.visivel = ob.value("visivel").toBool(true);
        b.sombreado = ob.value("sombreado").toBool();
        b.corSombreado = ob.value("corSombreado").toString();
        b.subRelatorio = ob.value("subRelatorio").toString();
        for (const QJsonValue& vi : ob.value("itens").toArray()) {
            const QJsonObject oi = vi.toObject();
            TItemLayout i;
            i.tipo = enumDe<TTipoItem>(kItens, oi.value("tipo"));
            i.texto = oi.value("texto").toString();
            i.campo = oi.value("campo").toString();
            // Item positions and widths are limited to 0-1000 mm here, and band heights to 0-300
            // mm above.
            i.esquerda = numero(oi, "esquerda", 0, 0, 1000);
            i.largura = numero(oi, "largura", 40, 0, 1000);
            // Without alinhamento the item keeps left alignment, and without familia the font
            // keeps the Arial default.
            if (oi.contains("alinhamento"))
                i.alinhamento = enumDe<TAlinhamento>(kAlinhamentos, oi.value("alinhamento"));
            const QJsonObject of = oi.value("fonte").toObject();
            if (of.contains("familia"))
                i.fonte.familia = of.value("familia").toString();
            // The font size must lie between 1 and 200, with 8 when absent.
            i.fonte.tamanho = numero(of, "tamanho", 8, 1, 200);
            i.fonte.negrito = of.value("negrito").toBool();
            i.fonte.italico = of.value("italico").toBool();
            i.nome = oi.value("nome").toString();
            i.topo = numero(oi, "topo", 0, 0, 1000);
            i.altura = numero(oi, "altura", 0, 0, 1000);
            i.formato = oi.value("formato").toString();
            i.estica = oi.value("estica").toBool();
            i.visivel = oi.value("visivel").toBool(true);
            b.itens.push_back(i);
        }
        l.bandas.push_back(b);
    }
    return l;
}

void TLayoutRelatorio::salvaArquivo(const QString& arquivo) const {
    QSaveFile f(arquivo);
    // QSaveFile leaves any existing file untouched unless all of serializa's text is written and
    // committed.
    if (!f.open(QIODevice::WriteOnly) || f.write(serializa()) < 0 || !f.commit())
        throw TErroLayout(QStringLiteral("Não foi possível gravar o arquivo de layout \"%1\".").arg(arquivo));
}

TLayoutRelatorio TLayoutRelatorio::carregaArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw TErroLayout(QStringLiteral("Não foi possível abrir o arquivo de layout \"%1\".").arg(arquivo));
    // The error is thrown again with the file name in front of the original message.
    try {
        return deserializa(f.readAll());
    } catch (const TErroLayout& e) {
        throw TErroLayout(QStringLiteral("Arquivo \"%1\": %2").arg(arquivo, e.mensagem()));
    }
}
