#pragma once
// The report-layout store (table RB_RELATORIOS): layouts saved per form and report component, with
// default flags; loads the default into a report and opens the layout manager.
#include "components/TLayoutRelatorio.h"
#include <QString>
#include <memory>
#include <vector>

class TConexao;
class TRelatorio;
class QObject;

struct TLayoutArmazenado {
    qint64 pk = 0;
    QString nome;
    bool padrao = false;
};

class TdmRelatorios {
public:
    // cgcCliente: the client record that says whether footers carry the printing date (empty: the first).
    explicit TdmRelatorios(TConexao& conexao, const QString& cgcCliente = {});

    // Loads the default layout stored under NOMELAYOUT and the report's name (a choice among several
    // defaults); a missing, refused or unreadable layout keeps the report's design. Stamps the footers when
    // the client record asks. True when a stored layout was loaded. FORM is the calling form (unused).
    bool CarregarLayoutPadrao(const QObject* FORM, const QString& NOMELAYOUT, TRelatorio& RELATORIO);

    // The manager over the layouts of FORMULARIO and RELATORIO, on the main data module's connection;
    // REL_ORIGINAL is the design it can return to; a non-empty ARQUIVO receives it as a template file.
    static void AbrirGerenciadorLayout(const QString& FORMULARIO, const QString& ARQUIVO,
                                       TRelatorio& RELATORIO, const TLayoutRelatorio& REL_ORIGINAL);

    std::vector<TLayoutArmazenado> Layouts(const QString& formulario, const QString& relatorio) const;
    // Throws TErroLayout for an unreadable stored layout.
    TLayoutRelatorio LeLayout(qint64 pk) const;
    // Inserts, or replaces the layout of the same name; returns its key.
    qint64 Salva(const QString& formulario, const QString& relatorio, const QString& nome,
                 const TLayoutRelatorio& layout, bool padrao = false);
    void Exclui(qint64 pk);
    qint64 Copia(qint64 pk, const QString& novoNome);
    void Renomeia(qint64 pk, const QString& novoNome);
    void DefinePadrao(qint64 pk, bool padrao);
    bool ImprimeDataHora() const;

    TConexao& conexao() const { return conexao_; }

private:
    TConexao& conexao_;
    QString cgc_;
};

// The instance the screens share ("dmRelatorios"); null when no screen created it.
extern TdmRelatorios* dmRelatorios;

// Creates the shared instance unless one exists and frees it with the screen that created it.
class TDonoDmRelatorios {
public:
    explicit TDonoDmRelatorios(TConexao& conexao, const QString& cgcCliente = {});
    ~TDonoDmRelatorios();
    TDonoDmRelatorios(const TDonoDmRelatorios&) = delete;
    TDonoDmRelatorios& operator=(const TDonoDmRelatorios&) = delete;

private:
    std::unique_ptr<TdmRelatorios> proprio_;
};
