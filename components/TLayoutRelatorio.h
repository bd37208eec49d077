#pragma once
// A report layout of our own: title, page header, detail, summary and footer bands, each with positioned
// items (fixed texts, dataset fields, date-and-time stamp, page number, image) and their fonts. Items and
// bands may carry a name, so the program can set a caption, show or hide a region or move an item before
// printing. Stored as JSON text, in the database and in *.RTM files.
#include "core/TErroZeltra.h"
#include "core/TValor.h"
#include <QByteArray>
#include <QString>
#include <deque>
#include <vector>

// A layout that cannot be read; carries the Portuguese text for the user.
class TErroLayout : public TErroZeltra {
public:
    explicit TErroLayout(const QString& mensagem) : TErroZeltra(mensagem), mensagem_(mensagem) {}
    QString mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

enum class TTipoBanda { Titulo, Cabecalho, Detalhe, Rodape, Sumario };
// Linha: a rule along the item's width at its top.
enum class TTipoItem { Texto, Campo, DataHora, Pagina, Imagem, Linha };
enum class TAlinhamento { Esquerda, Direita, Centro };

struct TFonteLayout {
    QString familia = QStringLiteral("Arial");
    double tamanho = 8;
    bool negrito = false;
    bool italico = false;
    bool operator==(const TFonteLayout&) const = default;
};

struct TItemLayout {
    TTipoItem tipo = TTipoItem::Texto;
    QString texto;       // fixed text, or the caption before a stamp
    QString campo;       // dataset column of a field item
    double esquerda = 0; // mm from the left margin
    double largura = 40; // mm
    TAlinhamento alinhamento = TAlinhamento::Esquerda;
    TFonteLayout fonte;
    QString nome{};      // how the program finds the item; an image item's picture
    double topo = 0;     // mm from the top of the band
    double altura = 0;   // mm; 0: down to the bottom of the band
    QString formato{};   // display format of a number ("#,0.00;(#,0.00)"); empty: the field's own
    bool estica = false; // a memo: wraps inside its width and makes the band as tall as it needs
    bool visivel = true;
    bool operator==(const TItemLayout&) const = default;
};

struct TBandaLayout {
    TTipoBanda tipo = TTipoBanda::Detalhe;
    double altura = 5; // mm
    std::vector<TItemLayout> itens;
    QString nome{}; // a region of the summary that the program shows or hides
    bool visivel = true;
    bool sombreado = false; // drawn over a light grey background
    QString corSombreado{}; // the background of a shaded band, as "#rrggbb"; empty: light grey
    QString subRelatorio{}; // the sub-report printed after each detail row, or after this summary band
    bool operator==(const TBandaLayout&) const = default;
};

class TLayoutRelatorio {
public:
    bool paisagem = false;
    double margem = 10;              // mm on every side
    std::deque<TBandaLayout> bandas; // a deque: adding a band never moves the others

    bool operator==(const TLayoutRelatorio&) const = default;
    bool vazio() const { return bandas.empty(); }
    const TBandaLayout* banda(TTipoBanda tipo) const;
    // The named band or item; null when there is none.
    TBandaLayout* regiao(const QString& nome);
    TItemLayout* item(const QString& nome);
    // The band of that kind, created when missing; the reference lasts until a band is removed.
    TBandaLayout& garanteBanda(TTipoBanda tipo, double altura = 5);
    // Adds the date-and-time stamp to every footer band that has none (a footer band is created when
    // missing).
    void carimbaDataHora();

    QByteArray serializa() const;
    // Throws TErroLayout for text that is not a layout of ours.
    static TLayoutRelatorio deserializa(const QByteArray& dados);
    // *.RTM (and *.EMP on loading); throw TErroLayout naming the file.
    void salvaArquivo(const QString& arquivo) const;
    static TLayoutRelatorio carregaArquivo(const QString& arquivo);
};

QString NomeBanda(TTipoBanda tipo);
