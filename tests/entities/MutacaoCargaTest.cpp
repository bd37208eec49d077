// Files of other vendors are untrusted: seeded, bounded mutants of a valid file of each family are
// either loaded whole or refused with a message, and a refusal leaves the earlier load as it was.
#include "tests/entities/FixtureCarga.h"
#include <QRegularExpression>
#include <random>

namespace {

using T = TTipoArquivoCarga;

// Valid registers file for entity 102 with one supplier, one bank domicile and one initial
// agreement.
QByteArray Cadastros() {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><CadastrosContabeis "
           "xmlns=\"http://tribunal.example/zeltra/xml/cadastroscontabeis\" "
           "xmlns:gen=\"http://tribunal.example/zeltra/xml/generico\"><Descritor><gen:AnoExercicio>2024"
           "</gen:AnoExercicio><gen:TipoDocumento>CADASTROS-CONTABEIS</gen:TipoDocumento><gen:Entidade>102"
           "</gen:Entidade></Descritor><ListaCadastros><CredorFornecedorDevedor><Identificacao><gen:CPF "
           "Tipo=\"02\">"
           "<gen:Numero>123</gen:Numero></gen:CPF></Identificacao><Nome>Fornecedor</"
           "Nome><OperacaoCadastro>INCLUSAO"
           "</OperacaoCadastro></CredorFornecedorDevedor><DomicilioBancario><CodigoBanco>001</CodigoBanco>"
           "<CodigoAgencia>1234</CodigoAgencia><TipoContaCorrente>1</TipoContaCorrente></DomicilioBancario>"
           "<ConvenioInicial><Numero><gen:Numero>7</gen:Numero><gen:Ano>2023</gen:Ano></"
           "Numero><TipoConvenio>7"
           "</TipoConvenio></ConvenioInicial></ListaCadastros></CadastrosContabeis>";
}

// Valid trial balance for entity 102, month 1: the same movement is repeated for each account in
// the list.
QByteArray Balancete() {
    QByteArray r =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><BalanceteContabilGeral "
        "xmlns=\"http://tribunal.example/zeltra/xml/dadoscontabeis\" "
        "xmlns:gen=\"http://tribunal.example/zeltra/xml/generico\"><Descritor><gen:AnoExercicio>2024"
        "</gen:AnoExercicio><gen:TipoDocumento>BALANCETE-ISOLADO-CONTA-CONTABIL</gen:TipoDocumento>"
        "<gen:Entidade>102</gen:Entidade><gen:MesExercicio>1</gen:MesExercicio></Descritor>";
    for (const char* conta : {"111110100", "211110100", "621100000"})
        r += QByteArray("<MovimentoMensal><CodigoContabil><ContaContabil>") + conta +
             "</ContaContabil><EntidadeCtb>102</EntidadeCtb></"
             "CodigoContabil><MovimentoContabil><SaldoInicial>15.00"
             "</SaldoInicial><NatInicial>C</NatInicial><MovimentoCredito>1.50</"
             "MovimentoCredito><MovimentoDebito>2.25"
             "</MovimentoDebito><SaldoFinal>15.75</SaldoFinal><NatFinal>C</NatFinal></MovimentoContabil>"
             "</MovimentoMensal>";
    return r + "</BalanceteContabilGeral>";
}

// Valid current-accounts file with two availability records on different sources, one advance use
// and one transfer schedule.
QByteArray ContasCorrentes() {
    return ArquivoContasCorrentes(
        Disponibilidade("821110100") + Disponibilidade("821110200", "02") +
        "<UtilizadoAdiantamentos><EntidadeOrcamentaria><gen:Orgao>102</gen:Orgao><gen:UO>2</"
        "gen:UO><gen:UE>3</gen:UE>"
        "</EntidadeOrcamentaria><NumeroEmpenho><gen:Numero>15</gen:Numero><gen:Ano>2023</gen:Ano></"
        "NumeroEmpenho>"
        "<Credor><gen:CPF Tipo=\"01\"><gen:Numero>1</gen:Numero></gen:CPF></Credor>" +
        Movimento("811410100") +
        "</UtilizadoAdiantamentos><CronogramaTransferenciasFinanceiras><Entidade>102</Entidade><Mes>3</Mes>" +
        Movimento("811310100") + "</CronogramaTransferenciasFinanceiras>");
}

// One mutant of the text: the kinds an untrusted file may show.
QByteArray Muta(const QByteArray& base, std::mt19937& rng) {
    // Gives a uniform index in [0, n-1]; the max keeps n = 0 usable by returning 0, so an empty
    // text is not a bad range.
    auto sorteia = [&](int n) { return std::uniform_int_distribution<int>(0, std::max(0, n - 1))(rng); };
    QByteArray t = base;
    // Matches a leaf element whose closing tag repeats the opening name through the
    // back-reference; attributes are allowed but nested tags are not.
    static const QRegularExpression elemento(QStringLiteral("<([A-Za-z:]+)[^<>]*>[^<]*</\\1>"));
    static const QRegularExpression numero(QStringLiteral(">([0-9][0-9.]*)<"));
    // Matches are taken from the unchanged base, and Latin-1 maps one character to one byte, so
    // match offsets index t directly.
    const QString texto = QString::fromLatin1(t);
    // Picks one match at random. With no match it returns an empty match, and the case below then
    // leaves t unchanged.
    auto ocorrencia = [&](const QRegularExpression& re) {
        QList<QRegularExpressionMatch> todas;
        for (auto it = re.globalMatch(texto); it.hasNext();)
            todas << it.next();
        return todas.isEmpty() ? QRegularExpressionMatch() : todas.at(sorteia(todas.size()));
    };
    // Seven kinds in all: values 0 to 5 pick the first six cases, 6 falls to default.
    switch (sorteia(7)) {
    case 0: // truncated
        // The new length is 0 to size-1, so at least the last byte is always dropped.
        t.truncate(sorteia(t.size()));
        break;
    case 1: { // flipped byte
        const int i = sorteia(t.size());
        // Flips one of the eight bits of one byte.
        t[i] = static_cast<char>(t[i] ^ (1 << sorteia(8)));
        break;
    }
    case 2: { // removed element
        const auto m = ocorrencia(elemento);
        if (m.hasMatch())
            t.remove(m.capturedStart(), m.capturedLength());
        break;
    }
    case 3: { // repeated element
        const auto m = ocorrencia(elemento);
        if (m.hasMatch())
            t.insert(m.capturedEnd(), m.captured(0).toLatin1());
        break;
    }
    case 4: { // wrong type
        const auto m = ocorrencia(numero);
        if (m.hasMatch())
            t.replace(m.capturedStart(1), m.capturedLength(1), "abc");
        break;
    }
    case 5: { // huge value
        const auto m = ocorrencia(numero);
        if (m.hasMatch())
            t.replace(m.capturedStart(1), m.capturedLength(1), QByteArray(40 + sorteia(2000), '9'));
        break;
    }
    default: { // control character inside a text
        const auto m = ocorrencia(numero);
        if (m.hasMatch())
            t.insert(m.capturedStart(1), static_cast<char>(1 + sorteia(31)));
        break;
    }
    }
    return t;
}

class MutacaoCarga : public FixtureCarga {
protected:
    // What the database holds of entity 2: rows and amounts of every table a load writes.
    QString estado() {
        // Snapshot of entity 2 as one string; equal strings before and after a refused load mean
        // nothing changed.
        QStringList partes;
        for (const char* sql :
             {"SELECT COUNT(*) || '/' || COALESCE(SUM(SALDOINICIAL), 0) FROM ADP_CCR_DISPONIBILIDADE WHERE "
              "ENTIDADE_QORN = 2",
              "SELECT COUNT(*) FROM ADP_CCR_UTILADIANTAMENTO WHERE ENTIDADE_QORN = 2",
              "SELECT COUNT(*) FROM ADP_CCR_CROTRANFIN WHERE ENTIDADE_QORN = 2",
              "SELECT COUNT(*) || '/' || COALESCE(SUM(SALDO_INICIAL), 0) FROM CONPLA_TCE_MES WHERE UG = 2",
              "SELECT COUNT(*) FROM ADP_CAD_FORNECEDOR WHERE ENTIDADE_QORN = 2",
              "SELECT COUNT(*) FROM ADP_CAD_BANCARIO WHERE ENTIDADE_QORN = 2",
              "SELECT COUNT(*) FROM ADP_CAD_CONVENIOINICIAL WHERE ENTIDADE_QORN = 2",
              "SELECT LIST(TIPO || MES || EXERC) FROM DESCRITOR WHERE ENTIDADE_QORN = 2"})
            partes << valor(QString::fromLatin1(sql)).toString();
        return partes.join('|');
    }
};

TEST_F(MutacaoCarga, MutantsAreLoadedWholeOrRefusedAndRolledBack) {
    struct Familia {
        const char* nome;
        T tipo;
        QByteArray valido;
    };
    const Familia familias[] = {{"registers", T::Cadastros, Cadastros()},
                                {"trial balance", T::ContasContabeis, Balancete()},
                                {"current accounts", T::ContasCorrentes, ContasCorrentes()}};
    // Fixed seed: every run draws the same 180 mutants.
    std::mt19937 rng(20241212);
    int carregados = 0, recusados = 0;
    for (const Familia& f : familias) {
        SCOPED_TRACE(f.nome);
        // The valid load gives the earlier state that a refusal must leave untouched.
        const TResultadoCarga base = carrega(f.tipo, escreve("base.xml", f.valido));
        ASSERT_TRUE(base.ok) << base.mensagem.toStdString();
        for (int i = 0; i < 60; ++i) {
            // Each mutant derives from the valid file, not from the previous mutant, so it carries
            // one change.
            const QByteArray mutante = Muta(f.valido, rng);
            SCOPED_TRACE(i);
            const QString antes = estado();
            const QString original = escreve("mutante.xml", mutante);
            // Preparing must succeed even for a broken file; refusal is left to Executa.
            const TArquivoPreparado p = PreparaArquivoEntidade(original, pasta.path(), 2024);
            ASSERT_TRUE(p.erro.isEmpty());
            TEscolhasCarga e;
            e.tipo = f.tipo;
            e.mes = 1;
            e.entidade = "2";
            e.usa(p);
            TCarregaXMLEntidade carga(*dm);
            const TResultadoCarga r = carga.Executa(e);
            // Whatever the outcome, no transaction may stay open.
            EXPECT_FALSE(dm->Conexao.emTransacao());
            if (r.ok) {
                ++carregados;
                // A load of month 1 replaces the earlier one, so exactly one descriptor row of
                // this type remains.
                EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2 AND MES = '01' AND TIPO = '" +
                                                 TipoDescritorCarga(f.tipo) + "'"),
                          1);
            } else {
                ++recusados;
                EXPECT_FALSE(r.mensagem.trimmed().isEmpty());
                // A refusal must leave every table that estado reads as it was.
                EXPECT_EQ(estado(), antes) << r.mensagem.toStdString();
            }
        }
    }
    // Figures of the run, for the record.
    std::printf("mutants: %d loaded, %d refused\n", carregados, recusados);
    // Only refusals are required; the number of loaded mutants is just printed.
    EXPECT_GT(recusados, 0);
}

} // namespace
