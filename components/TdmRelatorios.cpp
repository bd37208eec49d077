/*
 * Reads and writes report layouts in the RB_RELATORIOS table through TConsulta queries on the
 * connection given at construction, keyed by the form and report names in upper case.
 * CarregarLayoutPadrao narrows Layouts to the rows flagged as default and lets the report
 * interface choose when there are several. It reads the chosen layout with LeLayout, then applies
 * the footer stamp that ImprimeDataHora decides. AbrirGerenciadorLayout works on the shared
 * dmRelatorios, or on a temporary store over DM's connection when none exists, and
 * TDonoDmRelatorios sets and clears that shared pointer.
 */
#include "components/TdmRelatorios.h"
#include "components/IInterfaceRelatorios.h"
#include "components/TGerenciadorLayouts.h"
#include "components/TRelatorio.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"

// Set and cleared only by TDonoDmRelatorios; AbrirGerenciadorLayout builds its own temporary
// instance while this is null.
TdmRelatorios* dmRelatorios = nullptr;

TdmRelatorios::TdmRelatorios(TConexao& conexao, const QString& cgcCliente)
    : conexao_(conexao), cgc_(cgcCliente) {}

bool TdmRelatorios::ImprimeDataHora() const {
    // A database without the setting prints without the stamp rather than not at all.
    try {
        // With no CGC the first CADCLI row decides; otherwise the row of that CGC does, and no
        // matching row gives false.
        TConsulta q(conexao_, cgc_.isEmpty()
                                  ? QStringLiteral("SELECT FIRST 1 IMPRIME_DATAHORA FROM CADCLI")
                                  : QStringLiteral("SELECT IMPRIME_DATAHORA FROM CADCLI WHERE CGC = :CGC"));
        if (!cgc_.isEmpty())
            q.setParam("CGC", cgc_);
        q.abre();
        // Only "S", after trimming and in any case, turns the stamp on; any other value turns it
        // off.
        return !q.eof() && q.texto("IMPRIME_DATAHORA").trimmed().toUpper() == QLatin1String("S");
    } catch (const TErroBanco&) {
        return false;
    }
}

bool TdmRelatorios::CarregarLayoutPadrao(const QObject*, const QString& NOMELAYOUT, TRelatorio& RELATORIO) {
    bool carregou = false;
    std::vector<TLayoutArmazenado> padroes;
    for (const TLayoutArmazenado& l : Layouts(NOMELAYOUT, RELATORIO.Name))
        if (l.padrao)
            padroes.push_back(l);
    // A single default is taken without asking the user.
    int escolhido = padroes.empty() ? -1 : 0;
    if (padroes.size() > 1) {
        QStringList nomes;
        for (const TLayoutArmazenado& l : padroes)
            nomes << l.nome;
        escolhido = InterfaceRelatorios().escolheLayout(nomes);
    }
    // The interface's answer is an index into padroes; any value outside it, and no default at
    // all, leaves the report's layout as it was.
    if (escolhido >= 0 && escolhido < int(padroes.size())) {
        try {
            RELATORIO.Layout = LeLayout(padroes[escolhido].pk);
            carregou = true;
        } catch (const TErroLayout& e) {
            // LeLayout threw before the assignment, yet Layout is still reset to the design-time
            // layout rather than kept as it stood.
            RELATORIO.RestauraLayoutOriginal();
            Mensagem(
                QStringLiteral(
                    "Não foi possível carregar o layout \"%1\": %2\nSerá usado o layout padrão do sistema.")
                    .arg(padroes[escolhido].nome, e.mensagem()),
                mtWarning);
        }
    }
    // The stamp is applied whether or not a stored layout was loaded, so the fallback design gets
    // it too; each call queries CADCLI again.
    if (ImprimeDataHora())
        RELATORIO.Layout.carimbaDataHora();
    return carregou;
}

std::vector<TLayoutArmazenado> TdmRelatorios::Layouts(const QString& formulario,
                                                      const QString& relatorio) const {
    // Form and report are compared in upper case, the same way Salva stores them, so callers may
    // pass either case; rows come sorted by name.
    TConsulta q(conexao_, "SELECT PK_RB_RELATORIOS, NOME, PADRAO FROM RB_RELATORIOS "
                          "WHERE FORMULARIO = :F AND RELATORIO = :R ORDER BY NOME");
    q.setParam("F", formulario.toUpper());
    q.setParam("R", relatorio.toUpper());
    std::vector<TLayoutArmazenado> lista;
    for (q.abre(); !q.eof(); q.proximo())
        lista.push_back({q.valor("PK_RB_RELATORIOS").toLongLong(), q.texto("NOME"),
                         q.texto("PADRAO").trimmed().toUpper() == QLatin1String("S")});
    return lista;
}

TLayoutRelatorio TdmRelatorios::LeLayout(qint64 pk) const {
    TConsulta q(conexao_, "SELECT LAYOUT FROM RB_RELATORIOS WHERE PK_RB_RELATORIOS = :PK");
    q.setParam("PK", pk);
    q.abre();
    // A key deleted since Layouts listed it throws TErroLayout, which CarregarLayoutPadrao handles
    // like an unreadable layout.
    if (q.eof())
        throw TErroLayout(QStringLiteral("O layout não existe mais."));
    return TLayoutRelatorio::deserializa(q.valor("LAYOUT").toByteArray());
}

qint64 TdmRelatorios::Salva(const QString& formulario, const QString& relatorio, const QString& nome,
                            const TLayoutRelatorio& layout, bool padrao) {
    // UPDATE OR INSERT matching form, report and name makes a save under an existing name
    // overwrite that row's flag, layout, user and time; RETURNING yields the key in both cases,
    // read as column 0.
    TConsulta q(conexao_,
                "UPDATE OR INSERT INTO RB_RELATORIOS (FORMULARIO, RELATORIO, NOME, PADRAO, LAYOUT, USUARIO, "
                "DATAHORA) "
                "VALUES (:F, :R, :N, :P, :L, :U, CURRENT_TIMESTAMP) MATCHING (FORMULARIO, RELATORIO, NOME) "
                "RETURNING PK_RB_RELATORIOS");
    q.setParam("F", formulario.toUpper());
    q.setParam("R", relatorio.toUpper());
    q.setParam("N", nome);
    q.setParam("P", padrao ? "S" : "N");
    q.setParam("L", layout.serializa());
    q.setParam("U", vQORN_Usuario.left(30));
    q.abre();
    return q.valor(0).toLongLong();
}

void TdmRelatorios::Exclui(qint64 pk) {
    TConsulta q(conexao_, "DELETE FROM RB_RELATORIOS WHERE PK_RB_RELATORIOS = :PK");
    q.setParam("PK", pk);
    q.executa();
}

qint64 TdmRelatorios::Copia(qint64 pk, const QString& novoNome) {
    // The copy is never a default.
    TConsulta q(conexao_, "INSERT INTO RB_RELATORIOS (FORMULARIO, RELATORIO, NOME, PADRAO, LAYOUT, USUARIO) "
                          "SELECT FORMULARIO, RELATORIO, :N, 'N', LAYOUT, :U FROM RB_RELATORIOS "
                          "WHERE PK_RB_RELATORIOS = :PK");
    q.setParam("N", novoNome);
    q.setParam("U", vQORN_Usuario.left(30));
    q.setParam("PK", pk);
    q.executa();
    // INSERT ... SELECT returns no key, so the copy is found again by the source's form and report
    // plus the new name; the result is 0 when no such row exists, for example when pk was already
    // gone.
    TConsulta k(conexao_, "SELECT B.PK_RB_RELATORIOS FROM RB_RELATORIOS A JOIN RB_RELATORIOS B "
                          "ON B.FORMULARIO = A.FORMULARIO AND B.RELATORIO = A.RELATORIO AND B.NOME = :N "
                          "WHERE A.PK_RB_RELATORIOS = :PK");
    k.setParam("N", novoNome);
    k.setParam("PK", pk);
    k.abre();
    return k.eof() ? 0 : k.valor(0).toLongLong();
}

void TdmRelatorios::Renomeia(qint64 pk, const QString& novoNome) {
    TConsulta q(conexao_, "UPDATE RB_RELATORIOS SET NOME = :N WHERE PK_RB_RELATORIOS = :PK");
    q.setParam("N", novoNome);
    q.setParam("PK", pk);
    q.executa();
}

void TdmRelatorios::DefinePadrao(qint64 pk, bool padrao) {
    TConsulta q(conexao_, "UPDATE RB_RELATORIOS SET PADRAO = :P WHERE PK_RB_RELATORIOS = :PK");
    q.setParam("P", padrao ? "S" : "N");
    q.setParam("PK", pk);
    q.executa();
}

void TdmRelatorios::AbrirGerenciadorLayout(const QString& FORMULARIO, const QString& ARQUIVO,
                                           TRelatorio& RELATORIO, const TLayoutRelatorio& REL_ORIGINAL) {
    // The template file is written before the database check, so it is produced even without a
    // connection; a write failure only warns.
    if (!ARQUIVO.trimmed().isEmpty()) {
        try {
            REL_ORIGINAL.salvaArquivo(ARQUIVO);
        } catch (const TErroLayout& e) {
            Mensagem(e.mensagem(), mtWarning);
        }
    }
    if (!dmRelatorios && !DM) {
        Mensagem(QStringLiteral("Banco de dados não conectado: não é possível gerenciar os layouts."),
                 mtError);
        return;
    }
    // proprio owns a store made just for this call, with no client CGC, and frees it when this
    // function returns.
    std::unique_ptr<TdmRelatorios> proprio;
    TdmRelatorios* store = dmRelatorios;
    if (!store) {
        proprio = std::make_unique<TdmRelatorios>(DM->Conexao);
        store = proprio.get();
    }
    TGerenciadorLayouts g(*store, FORMULARIO, RELATORIO, REL_ORIGINAL);
    InterfaceRelatorios().gerencia(g);
}

TDonoDmRelatorios::TDonoDmRelatorios(TConexao& conexao, const QString& cgcCliente) {
    // Only the first owner creates the instance; later owners hold nothing and leave the existing
    // one in place.
    if (!dmRelatorios) {
        proprio_ = std::make_unique<TdmRelatorios>(conexao, cgcCliente);
        dmRelatorios = proprio_.get();
    }
}

TDonoDmRelatorios::~TDonoDmRelatorios() {
    // Clears the shared pointer only while it still points at this owner's instance, just before
    // proprio_ frees it.
    if (proprio_ && dmRelatorios == proprio_.get())
        dmRelatorios = nullptr;
}
