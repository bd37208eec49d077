// The supplier and contract searches run on the demo: options, wildcards, quotes as data.
#include "entities/TPesquisaCadastro.h"
#include "tests/entities/FixtureCarga.h"
#include <algorithm>

namespace {

class PesquisaCadastro : public FixtureCarga {
protected:
    // Runs the built query with its bound values and returns the trimmed values of one column.
    // They are sorted so the expected lists do not depend on the order the database returns rows;
    // single-digit codes such as "1" to "5" sort the same as numbers.
    QStringList roda(const TPesquisaSql& p, const QString& campo) {
        TConsulta q(dm->Conexao, p.sql);
        q.setParams(p.valores);
        QStringList r;
        for (q.abre(); !q.eof(); q.proximo())
            r << q.texto(campo).trimmed();
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(PesquisaCadastro, Suppliers) {
    struct Caso {
        const char* nome;
        TOpcaoPesquisaFornecedor opcao;
        bool contem;
        QString texto;
        QStringList codigos;
    };
    // Each case pairs an option and the contains flag with a text. A text of only blanks lists
    // every supplier. A quote inside the text is searched as data, so the case shaped like an
    // extra condition finds nothing.
    const std::vector<Caso> casos = {
        {"codigo exato", TOpcaoPesquisaFornecedor::Codigo, false, "3", {"3"}},
        {"vazio lista todos", TOpcaoPesquisaFornecedor::RazaoSocial, false, "  ", {"1", "2", "3", "4", "5"}},
        {"razao comeca", TOpcaoPesquisaFornecedor::RazaoSocial, false, "pap", {"1"}},
        {"razao contem", TOpcaoPesquisaFornecedor::RazaoSocial, true, "exempl", {"2", "4"}},
        {"curinga do usuario", TOpcaoPesquisaFornecedor::RazaoSocial, false, "_NA", {"4"}},
        {"fantasia com aspa", TOpcaoPesquisaFornecedor::NomeFantasia, false, "d'água", {"3"}},
        {"aspa nao quebra", TOpcaoPesquisaFornecedor::RazaoSocial, true, "x' OR '1'='1", {}},
        {"documento", TOpcaoPesquisaFornecedor::Documento, false, "123.456", {"2"}},
    };
    for (const auto& c : casos) {
        // Names the failing case in the assertion output, since all cases run inside one test.
        SCOPED_TRACE(c.nome);
        QStringList achados = roda(PesquisaFornecedor(c.opcao, c.contem, c.texto), "CODIGO");
        // only the demo's own suppliers
        achados.erase(
            std::remove_if(achados.begin(), achados.end(), [](const QString& s) { return s.toInt() > 5; }),
            achados.end());
        EXPECT_EQ(achados, c.codigos);
    }
}

TEST_F(PesquisaCadastro, Contracts) {
    // The object holds a doubled quote, which is stored as one apostrophe, and a semicolon, so the
    // later searches show that both are taken as plain text.
    TConsulta i(dm->Conexao, "INSERT INTO CONTRATOS (CODIGO, DTASSI, DTPUBL, OBJETO) VALUES ('0012/23', "
                             "'2023-04-05', '2023-04-07', 'REFORMA D''ESCOLA; BLOCO B')");
    i.executa();
    TFiltrosContrato f;
    f.numero = "0012/23";
    f.assinatura = QDate(2023, 4, 5);
    EXPECT_EQ(roda(PesquisaContratos(f), "CODIGO"), QStringList{"0012/23"});
    // One day off the signing date (6 instead of 5 April) finds nothing, so the date filter is
    // exact.
    f.assinatura = QDate(2023, 4, 6);
    EXPECT_TRUE(roda(PesquisaContratos(f), "CODIGO").isEmpty());
    f = {};
    // A number made of only "/" adds no condition, and the exact SQL has no WHERE clause at all.
    f.numero = "/";
    EXPECT_EQ(PesquisaContratos(f).sql, "Select CODIGO, DTASSI, DTPUBL, OBJETO, VALCON from CONTRATOS");
    f.publicacao = QDate(2023, 4, 7);
    EXPECT_EQ(roda(PesquisaContratos(f), "CODIGO"), QStringList{"0012/23"});
    f = {};
    f.objeto = "REFORMA D'ESCOLA%";
    EXPECT_EQ(roda(PesquisaContratos(f), "CODIGO"), QStringList{"0012/23"});
    // "; BLOCO%" is found although the object begins with "REFORMA", so the object filter matches
    // text inside the field and not only at its start.
    f.objeto = "; BLOCO%";
    EXPECT_EQ(roda(PesquisaContratos(f), "CODIGO"), QStringList{"0012/23"});
}

} // namespace
