// The demo's municipality package as the accountant works it: entity 4, served by another vendor, sends its
// registers, trial balance and current accounts of January to March 2023 (db/demo/entrada); once the
// import loads them, the package run of each month no longer names entity 4 as missing and writes its
// documents in full.
#include "core/Configuracao.h"
#include "core/Globais.h"
#include "core/Relogio.h"
#include "entities/TCarregaXMLEntidade.h"
#include "monthly/IFasesMensais.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "tests/bindings/DocumentoTeste.h"
#include "tests/monthly/FixtureMensal.h"
#include "tests/monthly/current_accounts/DemoRodada.h"
#include "tests/support/BancoTeste.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

namespace {

class DemoPacoteMunicipio : public FixtureMensal {
protected:
    DemoPacoteMunicipio() : FixtureMensal("DEMO2023.FDB", 2023) {}
    void SetUp() override {
        FixtureMensal::SetUp();
        DefinePastaPrograma(programa.path());
        QDir(principal.pasta()).mkpath("DADOS");
        ASSERT_TRUE(EscreveZeltraIniDemo(programa.path(), 2023, saida.path(),
                                         "00000000000000000000000000000062910000"));
        DefineRelogio([] { return QDateTime(QDate(2023, 4, 10), QTime(10, 0)); });
        FasesMensais() = TFasesMensais{};
        FasesMensais().cadastros = [](TdmMensais& m, const QString& reenvio) { m.cadastros(reenvio); };
        TContasCorrentes::Registra(FasesMensais());
        FasesMensais().carregaXMLAnterior = [this](TdmMensais&) { ++aberturasAnterior; };
        for (bool& parte : canal.partes)
            parte = true;
        // The project's schemas laid out as the demo's XSD folder, as the demo script does.
        MontaNomesSchemas(2023);
        QProcess p;
        p.start(QDir(PastaFontes()).filePath("scripts/esquemas-demo.sh"), {PastaFontes(), xsd(), "2023"});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    void TearDown() override {
        FasesMensais() = TFasesMensais{};
        DefineRelogio({});
        DefinePastaPrograma({});
        FixtureMensal::TearDown();
    }
    QString xsd() const { return QDir(programa.path()).filePath("XSD"); }

    QString carrega(const QString& nome, TTipoArquivoCarga tipo, int mes, const QString& entidade,
                    bool anterior = false) {
        TEscolhasCarga e;
        e.tipo = tipo;
        e.mes = mes;
        e.entidade = entidade;
        e.anterior = anterior;
        return CarregaEntradaDemo(*dm, nome, e, 2023, temporaria.path(), xsd());
    }

    // A run of the monthly screen: package 0 (one entity) or 1 (the municipality's). `substitui` answers Yes
    // to replacing another entity's file of the month (the isolated files carry no entity in their name).
    void roda(int mes, int pacote, const QString& entidade, bool contabil, bool corrente,
              bool substitui = false) {
        static const char* const nomes[] = {"JANEIRO", "FEVEREIRO", "MARÇO"};
        canal.log.clear();
        canal.roteiro.limpa();
        if (substitui)
            canal.roteiro.responde(mrYes);
        mensais->ENTIDADE = entidade;
        mensais->CNPJ_CLI = "98765432/0001-98";
        mensais->escolhas.mesIndice = mes - 1;
        mensais->escolhas.mesTexto = QString::fromUtf8(nomes[mes - 1]);
        mensais->escolhas.tipoIndice = pacote;
        mensais->escolhas.tipoTexto = pacote == 1 ? "BALANCETE-CONJUNTO" : "BALANCETE-ISOLADO";
        mensais->CONJUNTO = pacote == 1;
        mensais->GERA_ISOLADO = true;
        mensais->gravatabela = true;
        mensais->ANOSCHEMA = "2023";
        // The registers go with the package's trial balance.
        mensais->escolhas.cadastros = pacote == 1 && contabil;
        mensais->escolhas.contaContabil = contabil;
        mensais->escolhas.contaCorrente = corrente;
        mensais->escolhas.conciliacao = false;
        mensais->RetomaRodada();
        mensais->GerarXML();
    }

    // The package's document of the month: "Cadastros-Contabeis", "CONTA-CONTABIL" or "CONTAS-CORRENTES".
    QString documento(const QString& mes, const QString& tipo) const {
        return QDir(saida.path())
            .filePath("BALANCETE-CONJUNTO_2023_" +
                      QString("%1").arg(mensais->escolhas.mesIndice + 1, 2, 10, QChar('0')) + "_" + mes +
                      "_" + tipo + "_A.XML");
    }
    static QByteArray le(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    int aberturasAnterior = 0;
    QTemporaryDir programa;
    QTemporaryDir saida;
    QTemporaryDir temporaria;
};

// Each month the package first names entity 4 as not loaded. Its three files loaded through the import, the
// package's registers, trial balance and current accounts log nothing, end in success and carry entity 104.
TEST_F(DemoPacoteMunicipio, TheOtherVendorsEntityLoadedIsNoLongerMissingFromThePackage) {
    // The package's current accounts compare January with the city hall's closing file of 2022.
    ASSERT_EQ(carrega("BALANCETE-ISOLADO_2022_14_PREFEITURA_CONTAS-CORRENTES_A.XML",
                      TTipoArquivoCarga::ContasCorrentes, 14, "1", true),
              QString());
    struct Mes {
        int numero;
        const char* nome;          // as the month list shows it
        const char* cadastros;     // entity 4's registers file
        const char* receita;       // its tariffs at the end of the month
        int contasCorrentes;       // its current-account rows
        const char* identificacao; // a register of the month
    };
    const Mes meses[] = {
        {1, "JANEIRO", "SAAE_2023_JANEIRO_CADASTROS-CONTABEIS.XML", "98400.00", 7, "23456789000155"},
        {2, "FEVEREIRO", "SAAE_2023_FEVEREIRO_CADASTROS-CONTABEIS.XML", "193550.00", 7, "34567890000166"},
        {3, "MARÇO", "SAAE_2023_MARCO_CADASTROS-CONTABEIS.XML", "295280.00", 9, "12345678000190"},
    };
    const QString saae = QString::fromUtf8("4-SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO DE VALE SERENO");
    const auto nomeiaSaae = [&] {
        return std::any_of(canal.log.cbegin(), canal.log.cend(),
                           [&](const QString& linha) { return linha.contains(saae); });
    };
    for (const Mes& m : meses) {
        SCOPED_TRACE(m.nome);
        const QString nome = QString::fromUtf8(m.nome);
        const QString mm = QString("%1").arg(m.numero, 2, 10, QChar('0'));
        // The chamber and the institute send their own documents first; only the city hall's closing file of
        // 2022 is in the demo, so their Januaries are not compared with the exercise before.
        executa("UPDATE CADCLI SET CONSIDERA_ANOANT = 'N'");
        for (const char* e : {"2", "3"}) {
            roda(m.numero, 0, e, true, true, QByteArray(e) == "3");
            ASSERT_EQ(canal.log.join("\n").toStdString(), "") << "entity " << e;
        }
        EXPECT_EQ(textosCanal().filter("foram gerados para outra entidade").size(), 1)
            << "the institute replaces the chamber's isolated files of the month";
        executa("UPDATE CADCLI SET CONSIDERA_ANOANT = 'S'");

        roda(m.numero, 1, "1", true, false);
        EXPECT_EQ(canal.log, QStringList{"XML Conta-Contábil Isolado da Entidade " + saae +
                                         " não foi carregado para o Mês de Referencia"});
        EXPECT_FALSE(textosCanal().contains("Arquivos gerados com sucesso!"));
        EXPECT_FALSE(QFile::exists(documento(nome, "CONTA-CONTABIL")));
        roda(m.numero, 1, "1", false, true);
        EXPECT_TRUE(canal.log.contains("XML Conta-Corrente Isolado da Entidade " + saae +
                                       " não foi carregado para o Mês de Referencia"))
            << canal.log.join("\n").toStdString();

        const QString arquivos[] = {QString::fromLatin1(m.cadastros),
                                    "SAAE_2023_" + mm + "_CONTAS-CONTABEIS.XML",
                                    "SAAE_2023_" + mm + "_CONTAS-CORRENTES.XML"};
        const TTipoArquivoCarga tipos[] = {TTipoArquivoCarga::Cadastros, TTipoArquivoCarga::ContasContabeis,
                                           TTipoArquivoCarga::ContasCorrentes};
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(carrega(arquivos[k], tipos[k], m.numero, "4"), QString()) << arquivos[k].toStdString();
            EXPECT_EQ(
                valor("SELECT KALVENTO FROM DESCRITOR WHERE ENTIDADE_QORN = 4 AND EXERC = 2023 AND MES = "
                      ":M AND TIPO = :T",
                      {{"M", mm}, {"T", TipoDescritorCarga(tipos[k])}})
                    .toString(),
                "N");
        }

        roda(m.numero, 1, "1", true, false);
        EXPECT_EQ(canal.log.join("\n").toStdString(), "");
        EXPECT_EQ(textosCanal().count("Arquivos gerados com sucesso!"), 1)
            << textosCanal().join("\n").toStdString();
        const QByteArray cadastros = le(documento(nome, "Cadastros-Contabeis"));
        const QByteArray balancete = le(documento(nome, "CONTA-CONTABIL"));
        EXPECT_EQ(ValidaContraXSD(cadastros, "bindings/xsd/cadastroscontabeis.xsd"), QString());
        EXPECT_EQ(ValidaContraXSD(balancete, "bindings/xsd/balancete.xsd"), QString());
        EXPECT_TRUE(cadastros.contains(QByteArray(m.identificacao)));
        // March's agreement, contract and amendments go with the amounts entity 4's file gave.
        if (m.numero == 3) {
            for (const char* valor : {"<ValorConvenioInicial>250000.00</ValorConvenioInicial>",
                                      "<ValorTermoAditivoConvenio>100.00</ValorTermoAditivoConvenio>",
                                      "<ValorContratoInicial>36000.00</ValorContratoInicial>",
                                      "<ValorTermoAditivoContrato>3600.00</ValorTermoAditivoContrato>"})
                EXPECT_TRUE(cadastros.contains(valor)) << valor;
        }
        // The tariffs are entity 4's alone: its record and the summing record carry the same balance.
        for (const char* entidade : {"0", "104"}) {
            const QByteArray registro = "<ContaContabil>433110101</ContaContabil>\r\n      <EntidadeCtb>" +
                                        QByteArray(entidade) + "</EntidadeCtb>";
            const qsizetype i = balancete.indexOf(registro);
            ASSERT_GE(i, 0) << entidade;
            EXPECT_TRUE(
                balancete.mid(i, 500).contains("<SaldoFinal>" + QByteArray(m.receita) + "</SaldoFinal>"))
                << entidade;
        }

        // The package's current accounts: entity 4 is named no more, its rows go into the document.
        roda(m.numero, 1, "1", false, true);
        EXPECT_FALSE(nomeiaSaae()) << canal.log.join("\n").toStdString();
        EXPECT_EQ(canal.log.join("\n").toStdString(), "");
        EXPECT_EQ(textosCanal().count("Arquivos gerados com sucesso!"), 1)
            << textosCanal().join("\n").toStdString();
        const QByteArray correntes = le(documento(nome, "CONTAS-CORRENTES"));
        EXPECT_EQ(ValidaContraXSD(correntes, "bindings/xsd/contascorrentes.xsd"), QString());
        EXPECT_EQ(correntes.count("<Entidade>104</Entidade>"), m.contasCorrentes);
        // Its commitment keeps the bidding block its vendor sent.
        const qsizetype empenho = correntes.indexOf("<gen:Orgao>104</gen:Orgao>");
        ASSERT_GE(empenho, 0);
        const QByteArray item =
            correntes.mid(empenho, correntes.indexOf("</EmissaoEmpenho>", empenho) - empenho);
        EXPECT_TRUE(item.contains("<aux:CodigoComLicitacao>3</aux:CodigoComLicitacao>"))
            << item.toStdString();
        EXPECT_TRUE(item.contains("<aux:NumeroLicitacao>4/2023</aux:NumeroLicitacao>")) << item.toStdString();
        int linhas = 0;
        for (const char* tabela : {"ADP_CCR_DISPONIBILIDADE", "ADP_CCR_BANCARIO", "ADP_CCR_FORNECEDOR"})
            linhas += valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ENTIDADE_QORN = 4 AND MES = :M AND "
                                           "EXERC = '2023'")
                                .arg(QLatin1String(tabela)),
                            {{"M", mm}})
                          .toInt();
        EXPECT_EQ(linhas, m.contasCorrentes);
    }
    EXPECT_EQ(aberturasAnterior, 0); // the closing file of the exercise before was there throughout
}

} // namespace
