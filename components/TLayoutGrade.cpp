/*
 * Keeps a grid's column layout as a JSON object with a "colunas" array, and builds a printable
 * listing from the same columns. carrega and salva are the two ends of that file format, and salva
 * writes through a QSaveFile. MontaLayoutListagem turns screen pixel widths into millimetres,
 * chooses the orientation and fills the header, detail and footer bands of a new TLayoutRelatorio.
 */
#include "components/TLayoutGrade.h"
#include "core/Configuracao.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

QString TLayoutGrade::ArquivoGrade(const QString& formulario, const QString& grade) {
    // Form and grid names are joined without a separator: form "FCliente" and grid "Grade" give
    // "FClienteGrade.grd".
    return RetornaPastaINI(Ini::kQorn, false) + formulario + grade + ".grd";
}

TLayoutGrade TLayoutGrade::carrega(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw TErroLayout(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(arquivo));
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    // Text that is not JSON, or an object without a "colunas" array, is reported as corrupted.
    if (!doc.isObject() || !doc.object().value("colunas").isArray())
        throw TErroLayout(QStringLiteral("O layout da grade \"%1\" está corrompido.").arg(arquivo));
    TLayoutGrade g;
    for (const QJsonValue& v : doc.object().value("colunas").toArray()) {
        const QJsonObject o = v.toObject();
        // A column needs its field name; a missing width becomes 64 and a missing visibility true.
        if (o.value("campo").toString().isEmpty())
            throw TErroLayout(QStringLiteral("O layout da grade \"%1\" está corrompido.").arg(arquivo));
        g.colunas.push_back({o.value("campo").toString(), o.value("titulo").toString(),
                             o.value("largura").toInt(64), o.value("visivel").toBool(true)});
    }
    return g;
}

void TLayoutGrade::salva(const QString& arquivo) const {
    QJsonArray lista;
    for (const TColunaGrade& c : colunas)
        lista.append(QJsonObject{
            {"campo", c.campo}, {"titulo", c.titulo}, {"largura", c.largura}, {"visivel", c.visivel}});
    // The existing file is replaced only when commit succeeds.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(QJsonDocument(QJsonObject{{"colunas", lista}}).toJson()) < 0 || !f.commit())
        throw TErroLayout(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(arquivo));
}

TLayoutRelatorio MontaLayoutListagem(const std::vector<TColunaGrade>& colunas, int tamanhoFonte,
                                     const QString& titulo) {
    TLayoutRelatorio l;
    // A size of 0 or less falls back to 8 points; at 8 a line is 8 * 0.3528 * 1.45 + 0.5, about
    // 4.59 mm.
    const double fonte = tamanhoFonte > 0 ? tamanhoFonte : 8;
    const double linha = fonte * 0.3528 * 1.45 + 0.5; // points to mm, with leading
    double totalPx = 0;
    // Hidden columns take no space, and each visible one counts at least 10 pixels.
    for (const TColunaGrade& c : colunas)
        if (c.visivel)
            totalPx += std::max(c.largura, 10);
    // Landscape when the screen's widths would not fit a portrait page at a readable scale.
    l.paisagem = totalPx * 0.26 > 190;
    // Example: columns of 300, 300 and 200 pixels total 800, and 800 * 0.26 = 208 mm exceeds 190,
    // so the page is landscape with 297 - 2 * 10 = 277 mm of usable width.
    const double util = (l.paisagem ? 297.0 : 210.0) - 2 * l.margem;
    // The scale never exceeds 0.26 mm per pixel and shrinks only when needed: 2000 pixels on 277
    // mm give about 0.139.
    const double escala = totalPx > 0 ? std::min(0.26, util / totalPx) : 0.26;

    // The title over the columns' titles on every page; a millimetre between columns keeps the texts of
    // neighbouring columns apart.
    const double topoColunas = titulo.isEmpty() ? 0 : linha * 2;
    // The header is tall enough for the title lines, one line of column titles and a millimetre
    // more.
    TBandaLayout& cab = l.garanteBanda(TTipoBanda::Cabecalho, topoColunas + linha + 1);
    if (!titulo.isEmpty()) {
        TItemLayout it;
        it.texto = titulo;
        it.largura = util;
        it.altura = topoColunas;
        it.alinhamento = TAlinhamento::Centro;
        it.fonte.tamanho = fonte + 4;
        it.fonte.negrito = true;
        cab.itens.push_back(it);
    }
    TBandaLayout& det = l.garanteBanda(TTipoBanda::Detalhe, linha);
    double x = 0;
    for (const TColunaGrade& c : colunas) {
        if (!c.visivel)
            continue;
        const double w = std::max(c.largura, 10) * escala;
        TItemLayout h;
        h.texto = c.titulo.isEmpty() ? c.campo : c.titulo;
        h.esquerda = x;
        h.largura = w - 1;
        h.topo = topoColunas;
        h.fonte.tamanho = fonte;
        h.fonte.negrito = true;
        cab.itens.push_back(h);
        TItemLayout d;
        d.tipo = TTipoItem::Campo;
        d.campo = c.campo;
        d.esquerda = x;
        d.largura = w - 1;
        d.fonte.tamanho = fonte;
        det.itens.push_back(d);
        x += w;
    }
    TBandaLayout& rod = l.garanteBanda(TTipoBanda::Rodape, linha + 1);
    TItemLayout pag;
    pag.tipo = TTipoItem::Pagina;
    // The page number sits right-aligned in the last 40 mm of the usable width.
    pag.esquerda = util - 40;
    pag.largura = 40;
    pag.alinhamento = TAlinhamento::Direita;
    pag.fonte.tamanho = fonte;
    rod.itens.push_back(pag);
    return l;
}
