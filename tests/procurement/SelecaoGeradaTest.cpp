// The synthetic municipality of scripts/gera-municipio.sh --selecao (200 commitments, one entity, built
// fresh from db/ by the script): every tab of the record selection lists the records the generator
// wrote, in the sending states it gave them.
#include "procurement/TdmSelecaoLicit.h"
#include "tests/support/FixtureDM.h"

namespace {

class SelecaoGerada : public FixtureDM {
protected:
    SelecaoGerada() : FixtureDM("GERADO_SELECAO.FDB") {}
};

// 200 commitments give 2 processes, 20 contracts (each with its adjustment and execution), an own
// adjustment for every tenth commitment, amendments for contracts 3 and 13 and works for contract 5; the
// sending state of record k cycles over ten (k % 10: 0 none, 1 "N", 2 "X", else "S"), shifted per kind.
// A tab lists a record only once what it goes with was sent: commitments, executions and invoices only of
// the 14 contracts whose adjustment was sent, invoices only of the 120 of those liquidations that their
// execution sent, payments only of the 100 of those invoices that were sent (each payment with its
// payment order).
TEST_F(SelecaoGerada, CadaAbaListaOQueOGeradorEscreveu) {
    struct Caso {
        TTipoSel tipo;
        int todos;
        int enviados;
    };
    const Caso casos[] = {
        {TTipoSel::Lic, 2, 2},         {TTipoSel::Ajuste, 40, 28}, {TTipoSel::Aditivo, 2, 1},
        {TTipoSel::Empenho, 140, 140}, {TTipoSel::Obra, 1, 0},     {TTipoSel::Exec, 14, 10},
        {TTipoSel::Doc, 120, 100},     {TTipoSel::Pag, 100, 60},
    };
    TdmSelecaoLicit sel(dm->Conexao, &dm->ConexaoPCASP);
    sel._empresa = QStringLiteral("1");
    for (const Caso& c : casos) {
        const char* nome = TipoSelecao(c.tipo).nome;
        sel.Carrega(c.tipo);
        const int naoEnviados = sel.Cds(c.tipo).recordCount();
        TPesquisaSelecao p;
        p.status = QStringLiteral("TODOS");
        ASSERT_EQ(sel.Pesquisa(c.tipo, p), QString()) << nome;
        EXPECT_EQ(sel.Cds(c.tipo).recordCount(), c.todos) << nome;
        // The kind's selection count is that of its marked records.
        int marcados = 0;
        TClientDataSet& cds = sel.Cds(c.tipo);
        for (cds.first(); !cds.eof(); cds.next())
            marcados +=
                cds.asString(QLatin1String(TipoSelecao(c.tipo).status)).trimmed() == QLatin1String("X");
        EXPECT_EQ(sel.Contador(c.tipo), marcados) << nome;
        p.status = QStringLiteral("ENVIADOS");
        ASSERT_EQ(sel.Pesquisa(c.tipo, p), QString()) << nome;
        EXPECT_EQ(sel.Cds(c.tipo).recordCount(), c.enviados) << nome;
        EXPECT_EQ(naoEnviados, c.todos - c.enviados) << nome;
    }
}

} // namespace
