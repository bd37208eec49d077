// The seven kinds besides the bidding processes on the demo with records in every sending state: listing,
// marks stored by key with their audit rows, marking as sent and unlocking (single records and whole
// batches), searches.
#include "core/CriaIndicesCampos.h"
#include "core/Globais.h"
#include "core/Relogio.h"
#include "core/TConsulta.h"
#include "core/TValor.h"
#include "core/TdmLog.h"
#include "procurement/TTiposSelecao.h"
#include "procurement/TdmSelecaoLicit.h"
#include "tests/support/FixtureDM.h"
#include <QDateTime>
#include <algorithm>

namespace {

class SelecaoDemais : public FixtureDM {
protected:
    SelecaoDemais() : FixtureDM("SELECAO.FDB") {}
    void SetUp() override {
        FixtureDM::SetUp();
        DefineRelogio([] { return QDateTime(QDate(2024, 6, 3), QTime(9, 0)); });
        log = std::make_unique<TdmLog>(dm->Conexao.parametros());
        DefineDmLog(log.get());
        vQORN_Usuario = QStringLiteral("ana");
        executa("DELETE FROM LOG_DB");
        sel = std::make_unique<TdmSelecaoLicit>(dm->Conexao, &dm->ConexaoPCASP);
        sel->_empresa = QStringLiteral("1");
    }
    void TearDown() override {
        sel.reset();
        DefineDmLog(nullptr);
        log.reset();
        DefineRelogio({});
        FixtureDM::TearDown();
    }
    // The visible rows' keys, sorted.
    QStringList chaves(TTipoSel tipo) {
        TClientDataSet& c = sel->Cds(tipo);
        QStringList r;
        const QStringList campos = TipoSelecao(tipo).listaChaves();
        for (c.first(); !c.eof(); c.next()) {
            QStringList partes;
            for (const QString& k : campos)
                partes << c.asString(k).trimmed();
            r << partes.join(QLatin1Char('/'));
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    void posiciona(TTipoSel tipo, const QString& chave) {
        TClientDataSet& c = sel->Cds(tipo);
        const QStringList campos = TipoSelecao(tipo).listaChaves();
        for (c.first(); !c.eof(); c.next()) {
            QStringList partes;
            for (const QString& k : campos)
                partes << c.asString(k).trimmed();
            if (partes.join(QLatin1Char('/')) == chave)
                return;
        }
        FAIL() << "registro " << chave.toStdString() << " ausente";
    }
    int logs(const char* tabela) {
        return valor("SELECT COUNT(*) FROM LOG_DB WHERE TABELA = :T", {{"T", tabela}}).toInt();
    }
    std::unique_ptr<TdmLog> log;
    std::unique_ptr<TdmSelecaoLicit> sel;
};

TEST_F(SelecaoDemais, CadaTipoListaOsNaoEnviadosDaEntidadeComSeusPrazos) {
    struct Caso {
        TTipoSel tipo;
        QStringList visiveis;
        int marcados;
    };
    const Caso casos[] = {
        // With the demo's adjustments 601 to 603, numbered outside the exercise and sent by their documents.
        {TTipoSel::Ajuste, {"503", "504", "601", "602", "603"}, 4},
        // With the contract documents' own records of entity 1, marked for their first files.
        {TTipoSel::Empenho, {"1", "605"}, 1},
        {TTipoSel::Obra, {"501", "9003", "9004"}, 3},
        {TTipoSel::Aditivo, {"1", "601"}, 2},
        {TTipoSel::Exec, {"501", "502", "503", "602", "603", "604"}, 4},
        // Only liquidations their execution sent: none of the demo's, whose executions were not sent or
        // that have none.
        {TTipoSel::Doc, {"95/1", "95/2", "95/3", "95/3"}, 0},
        {TTipoSel::Pag, {"9103/11", "95/10", "95/11"}, 2},
    };
    for (const Caso& c : casos) {
        sel->Carrega(c.tipo);
        EXPECT_EQ(chaves(c.tipo), c.visiveis) << TipoSelecao(c.tipo).nome;
        EXPECT_EQ(sel->Contador(c.tipo), c.marcados) << TipoSelecao(c.tipo).nome;
    }
    // Deadlines come from the database's business-day count.
    posiciona(TTipoSel::Empenho, "1");
    EXPECT_EQ(sel->CdsEmpenho.fieldByName("DTPREVISAO_ENVIO").toDate(), QDate(2024, 1, 19));
    posiciona(TTipoSel::Pag, "95/10");
    EXPECT_EQ(sel->CdsPag.fieldByName("DTPREVISAO_ENVIO").toDate(), QDate(2024, 6, 3));
    // The contract adjustment shows its commitments; the commitment instrument none.
    sel->Carrega(TTipoSel::Ajuste);
    posiciona(TTipoSel::Ajuste, "503");
    sel->CarregaAjusteEmp();
    EXPECT_FALSE(sel->CdsAjusteEmp.active());
    // The sent execution lists the liquidations that went with it; an empty list uses the key -1.
    sel->Carrega(TTipoSel::Exec);
    EXPECT_TRUE(sel->CdsExecLiq.active());
    posiciona(TTipoSel::Exec, "602");
    sel->CarregaExecLiq();
    EXPECT_EQ(sel->CdsExecLiq.recordCount(), 1);
}

// Every tab's deadline, worked out in memory from its start, is the database's business-day count of that
// start: weekends, a national holiday on a weekday and a dated one on the last day of the count.
TEST_F(SelecaoDemais, PrazosDasAbasSaoOsDaContagemDoBanco) {
    executa(
        "UPDATE OR INSERT INTO FERIADO (DIA, MES, ANO) VALUES ('01', '05', 'NACI') MATCHING (DIA, MES, ANO)");
    executa(
        "UPDATE OR INSERT INTO FERIADO (DIA, MES, ANO) VALUES ('31', '01', '2024') MATCHING (DIA, MES, ANO)");
    int comparados = 0;
    for (TTipoSel tipo : {TTipoSel::Ajuste, TTipoSel::Empenho, TTipoSel::Obra, TTipoSel::Aditivo,
                          TTipoSel::Exec, TTipoSel::Doc, TTipoSel::Pag}) {
        // The tab's own listing gives each row's start, in the order the tab loads them.
        QList<QVariant> esperados;
        TConsulta lista(dm->Conexao, SqlSelecao(tipo));
        lista.setParams({{QStringLiteral("EMPRESA"), 1}});
        for (lista.abre(); !lista.eof(); lista.proximo()) {
            const QVariant inicio = lista.valor(QStringLiteral("DTPREVISAO_ENVIO"));
            if (inicio.isNull()) {
                esperados << QVariant();
                continue;
            }
            TConsulta q(dm->Conexao,
                        QStringLiteral("SELECT FIRST 1 DATA FROM INCREMENTA_DIAS_UTEIS(:D, 10)"));
            q.setParam(QStringLiteral("D"), inicio.toDate());
            q.abre();
            esperados << q.valor(0);
        }
        sel->Carrega(tipo);
        TClientDataSet& c = sel->Cds(tipo);
        c.setFiltro({});
        ASSERT_EQ(c.recordCount(), esperados.size()) << TipoSelecao(tipo).nome;
        int i = 0;
        for (c.first(); !c.eof(); c.next(), ++i) {
            const QVariant lido = c.fieldByName(QStringLiteral("DTPREVISAO_ENVIO"));
            EXPECT_EQ(lido.isNull(), esperados[i].isNull()) << TipoSelecao(tipo).nome << " " << i;
            EXPECT_EQ(lido.toDate(), esperados[i].toDate()) << TipoSelecao(tipo).nome << " " << i;
            comparados += lido.isNull() ? 0 : 1;
        }
    }
    EXPECT_GT(comparados, 10);
}

// The columns the load fills from its grouped reads hold, row by row, what the listing reading them per row
// gives: the adjustment's instrument and its amount (the deadline is the test above's).
TEST_F(SelecaoDemais, ConsultasAgrupadasDaoOsValoresDaListagemPorLinha) {
    const std::pair<TTipoSel, QStringList> casos[] = {{TTipoSel::Ajuste, {"NUMINSTRUMENTO", "VALOR"}}};
    const auto texto = [](const QVariant& v) -> QString {
        if (v.isNull())
            return QStringLiteral("<NULL>");
        if (v.metaType() == QMetaType::fromType<TValor>())
            return v.value<TValor>().texto();
        return v.toString().trimmed();
    };
    int preenchidos = 0;
    for (const auto& [tipo, campos] : casos) {
        ASSERT_FALSE(SqlConsultasAgrupadas(tipo).isEmpty()) << TipoSelecao(tipo).nome;
        QList<QStringList> esperados;
        TConsulta lista(dm->Conexao, SqlSelecao(tipo));
        lista.setParams({{QStringLiteral("EMPRESA"), 1}});
        for (lista.abre(); !lista.eof(); lista.proximo()) {
            QStringList linha;
            for (const QString& campo : campos)
                linha << texto(lista.valor(campo));
            esperados << linha;
        }
        sel->Carrega(tipo);
        TClientDataSet& c = sel->Cds(tipo);
        c.setFiltro({});
        ASSERT_EQ(c.recordCount(), esperados.size()) << TipoSelecao(tipo).nome;
        int i = 0;
        for (c.first(); !c.eof(); c.next(), ++i) {
            QStringList linha;
            for (const QString& campo : campos)
                linha << texto(c.fieldByName(campo));
            EXPECT_EQ(linha.join(QLatin1Char('|')).toStdString(),
                      esperados[i].join(QLatin1Char('|')).toStdString())
                << TipoSelecao(tipo).nome << " " << i;
            preenchidos += int(std::count_if(linha.begin(), linha.end(),
                                             [](const QString& t) { return t != QLatin1String("<NULL>"); }));
        }
    }
    EXPECT_GE(preenchidos, 10);
}

TEST_F(SelecaoDemais, MarcaDeCadaTipoGravadaPorChaveComUmaLinhaDeLog) {
    struct Caso {
        TTipoSel tipo;
        const char* chave;
        const char* sql; // reads the stored status
    };
    const Caso casos[] = {
        {TTipoSel::Ajuste, "504", "SELECT ENVIOU FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 504"},
        {TTipoSel::Empenho, "1", "SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 1"},
        {TTipoSel::Aditivo, "1", "SELECT ENVIOU_TCE FROM CONTRATOSADITAMENTO WHERE CODIGO = 1"},
        {TTipoSel::Pag, "95/10", "SELECT ENVIOU_TCE FROM DESSUB WHERE PKEMP = 95 AND NUMSUB = 10"},
    };
    for (const Caso& c : casos) {
        const TTipoSelecao& k = TipoSelecao(c.tipo);
        sel->Carrega(c.tipo);
        posiciona(c.tipo, c.chave);
        const QString antes = valor(c.sql).toString();
        const int cont = sel->Contador(c.tipo);
        EXPECT_TRUE(sel->AtualizaStatus(c.tipo, QStringLiteral("PROCLIC"))) << k.nome; // not the status cell
        EXPECT_EQ(logs(k.tabela), 0) << k.nome;
        EXPECT_TRUE(sel->AtualizaStatus(c.tipo, k.status)) << k.nome;
        const QString depois = valor(c.sql).toString();
        EXPECT_NE(depois, antes) << k.nome;
        EXPECT_EQ(sel->Contador(c.tipo), cont + (depois == "X" ? 1 : -1)) << k.nome;
        EXPECT_EQ(logs(k.tabela), 1) << k.nome;
        // The 51st mark of the kind is refused; taking a mark away always passes.
        if (depois != "X") {
            sel->Contador(c.tipo) = TdmSelecaoLicit::LimiteMarcas;
            EXPECT_FALSE(sel->AtualizaStatus(c.tipo, k.status)) << k.nome;
            EXPECT_EQ(valor(c.sql).toString(), depois) << k.nome;
        } else {
            sel->Contador(c.tipo) = TdmSelecaoLicit::LimiteMarcas;
            EXPECT_TRUE(sel->AtualizaStatus(c.tipo, k.status)) << k.nome;
            EXPECT_EQ(sel->Contador(c.tipo), TdmSelecaoLicit::LimiteMarcas - 1) << k.nome;
        }
        executa("DELETE FROM LOG_DB");
    }
}

// A record changed by someone else since the load: the reconcile message, nothing written or logged.
TEST_F(SelecaoDemais, MarcaSobreRegistroAlteradoNaoGravaNada) {
    sel->Carrega(TTipoSel::Empenho);
    const int marcados = sel->vContEmp;
    posiciona(TTipoSel::Empenho, "1");
    executa("UPDATE DESPES SET ENVIOU_TCE = 'S' WHERE PKEMP = 1");
    EXPECT_TRUE(sel->AtualizaStatusEmpenho("ENVIOU_TCE"));
    EXPECT_FALSE(sel->errosAplicacao().isEmpty());
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM DESPES WHERE PKEMP = 1").toString(), "S");
    EXPECT_EQ(sel->vContEmp, marcados);
    EXPECT_EQ(logs("DESPES"), 0);
}

TEST_F(SelecaoDemais, MarcarComoEnviadaDaNovoLoteEHoje) {
    struct Caso {
        TTipoSel tipo;
        const char* chave;
        const char* sql; // status, date and batch as one text
        const char* esperado;
    };
    const Caso casos[] = {
        {TTipoSel::Ajuste, "504",
         "SELECT ENVIOU || '|' || DTENVIO || '|' || LOTEENVIO_TCE FROM AJUSTE_ZELTRA WHERE CODAJUSTE = 504",
         "S|2024-06-03|5"},
        {TTipoSel::Obra, "501",
         "SELECT ENVIOU_TCE_CADOBRA || '|' || DTENVIO_TCE_CADOBRA || '|' || LOTEENVIO_TCE_CADOBRA FROM "
         "AJUSTE_ZELTRA "
         "WHERE CODAJUSTE = 501",
         "S|2024-06-03|1"},
        {TTipoSel::Exec, "602",
         "SELECT X.ENVIOU_TCE || '|' || X.LOTEENVIO_TCE || '|' || V.ENVIOU_TCE || V.LOTEENVIO_TCE FROM "
         "AJUSTE_ZELTRA_EXECUCAO X JOIN VIEWLIQ V ON V.AJUSTEEXEC = X.ID WHERE X.ID = 602",
         "S|5|S5"},
        {TTipoSel::Doc, "95/1",
         "SELECT V.ENVIOU_DOC_TCE || '|' || V.LOTEENVIO_TCE || '|' || N.ENVIOU_TCE || N.LOTEENVIO_TCE FROM "
         "VIEWLIQ V "
         "JOIN NOTA N ON N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB WHERE V.PKEMP = 95 AND V.NUMSUB = 1",
         "S|10|S10"},
        {TTipoSel::Pag, "95/10",
         "SELECT ENVIOU_TCE || '|' || DTENVIO_TCE || '|' || LOTEENVIO_TCE FROM DESSUB WHERE PKEMP = 95 AND "
         "NUMSUB = 10",
         "S|2024-06-03|3"},
    };
    for (const Caso& c : casos) {
        const TTipoSelecao& k = TipoSelecao(c.tipo);
        sel->Carrega(c.tipo);
        posiciona(c.tipo, c.chave);
        EXPECT_EQ(sel->Bloqueia(c.tipo), QString()) << k.nome;
        EXPECT_EQ(valor(c.sql).toString(), QString::fromLatin1(c.esperado)) << k.nome;
        EXPECT_EQ(logs(k.tabela), 1) << k.nome;
        executa("DELETE FROM LOG_DB");
    }
    // A sent record is refused with its kind's text.
    sel->Carrega(TTipoSel::Pag);
    sel->Pesquisa(TTipoSel::Pag, [] {
        TPesquisaSelecao p;
        p.status = "ENVIADOS";
        return p;
    }());
    ASSERT_FALSE(sel->CdsPag.isEmpty());
    EXPECT_EQ(sel->BloqueiaPag(), QString::fromUtf8("Pagamento já Enviado ao TCE!!!"));
}

// An amendment marked as sent takes its contract's commitments of the same term, and leaves
// which document sent them as it was.
TEST_F(SelecaoDemais, AditamentoLevaSeusEmpenhos) {
    // A quote in the term is a value like any other.
    executa("UPDATE CONTRATOSADITAMENTO SET TERMO = '1''A' WHERE CODIGO = 1");
    executa("UPDATE DESPES SET TERMO = '1''A' WHERE PKEMP = 1");
    sel->Carrega(TTipoSel::Aditivo);
    posiciona(TTipoSel::Aditivo, "1");
    EXPECT_EQ(sel->BloqueiaAdt(), QString());
    EXPECT_EQ(valor("SELECT ENVIOU_TCE || LOTEENVIO_TCE || COALESCE(ENVIO_TIPO_TCE, '-') FROM DESPES WHERE "
                    "PKEMP = 1")
                  .toString(),
              "S1-");
}

TEST_F(SelecaoDemais, DesbloqueioDeLotePerguntaERespeitaAResposta) {
    // Payments 95/11 and 95/12 sent together in batch 2.
    executa("UPDATE DESSUB SET ENVIOU_TCE = 'S', LOTEENVIO_TCE = 2 WHERE PKEMP = 95 AND NUMSUB = 11");
    auto estado = [&] {
        return valor("SELECT LIST(NUMSUB || COALESCE(ENVIOU_TCE, '-'), ',') FROM (SELECT NUMSUB, ENVIOU_TCE "
                     "FROM "
                     "DESSUB WHERE PKEMP = 95 ORDER BY NUMSUB)")
            .toString();
    };
    struct Caso {
        const char* nome;
        std::vector<int> respostas;
        const char* esperado;
        int perguntas;
    };
    const Caso casos[] = {
        {"Não e Não: nada muda", {mrNo, mrNo}, "10-,11S,12S", 2},
        {"Não e Sim: só o registro", {mrNo, mrYes}, "10-,11S,12N", 2},
        {"Sim: o lote inteiro", {mrYes}, "10-,11-,12-", 1},
    };
    for (const Caso& c : casos) {
        executa(
            "UPDATE DESSUB SET ENVIOU_TCE = 'S', LOTEENVIO_TCE = 2 WHERE PKEMP = 95 AND NUMSUB IN (11, 12)");
        sel->Carrega(TTipoSel::Pag);
        TPesquisaSelecao p;
        p.status = "ENVIADOS";
        sel->Pesquisa(TTipoSel::Pag, p);
        posiciona(TTipoSel::Pag, "95/12");
        mensageiro.limpa();
        for (int r : c.respostas)
            mensageiro.responde(r);
        EXPECT_EQ(sel->DesbloqueiaPagamento(), QString()) << c.nome;
        EXPECT_EQ(estado(), QString::fromLatin1(c.esperado)) << c.nome;
        ASSERT_EQ(int(mensageiro.textos().size()), c.perguntas) << c.nome;
        EXPECT_EQ(
            mensageiro.textos()[0],
            QString::fromUtf8("Deseja desbloquear os \"2\" pagamentos do Lote de Geração Número \"2\"?"))
            << c.nome;
    }
    // A record alone in its batch is unlocked without a question.
    executa("UPDATE DESSUB SET ENVIOU_TCE = 'S', LOTEENVIO_TCE = 8 WHERE PKEMP = 95 AND NUMSUB = 12");
    sel->Carrega(TTipoSel::Pag);
    TPesquisaSelecao p;
    p.status = "ENVIADOS";
    sel->Pesquisa(TTipoSel::Pag, p);
    posiciona(TTipoSel::Pag, "95/12");
    mensageiro.limpa();
    EXPECT_EQ(sel->DesbloqueiaPagamento(), QString());
    EXPECT_TRUE(mensageiro.textos().isEmpty());
    EXPECT_EQ(estado(), "10-,11-,12N");
}

// Batch numbers of DESPES are shared by several kinds: a batch unlock resets only its own kind's rows.
TEST_F(SelecaoDemais, DesbloqueioDeLoteNaoTocaLoteDeOutroTipoComOMesmoNumero) {
    // Adjustments 503 and 504 (commitment instruments) sent in batch 6 with their commitments 2 and 3;
    // commitment 95 went with an amendment under the same number 6, commitment 4 with the commitment
    // document batch 6.
    executa("UPDATE AJUSTE_ZELTRA SET ENVIOU = 'S', LOTEENVIO_TCE = 6 WHERE CODAJUSTE IN (503, 504)");
    executa(
        "UPDATE DESPES SET ENVIOU_TCE = 'S', LOTEENVIO_TCE = 6, ENVIO_TIPO_TCE = 'E' WHERE PKEMP IN (2, 3)");
    executa("UPDATE DESPES SET LOTEENVIO_TCE = 6, ENVIO_TIPO_TCE = 'A' WHERE PKEMP = 95");
    executa("UPDATE DESPES SET ENVIOU_TCE = 'S', LOTEENVIO_TCE = 6, ENVIO_TIPO_TCE = 'E' WHERE PKEMP = 4");
    sel->Carrega(TTipoSel::Ajuste);
    TPesquisaSelecao p;
    p.status = "ENVIADOS";
    sel->Pesquisa(TTipoSel::Ajuste, p);
    posiciona(TTipoSel::Ajuste, "503");
    mensageiro.responde(mrYes);
    EXPECT_EQ(sel->DesbloqueiaAjuste(), QString());
    EXPECT_EQ(
        valor("SELECT LIST(PKEMP || COALESCE(ENVIOU_TCE, '-'), ',') FROM (SELECT PKEMP, ENVIOU_TCE FROM "
              "DESPES WHERE PKEMP IN (2, 3, 4, 95) ORDER BY PKEMP)")
            .toString(),
        "2N,3N,4S,95S");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM AJUSTE_ZELTRA WHERE LOTEENVIO_TCE = 6").toInt(), 0);
}

TEST_F(SelecaoDemais, DesbloqueioRecusadoPorDependentesEnviados) {
    struct Caso {
        TTipoSel tipo;
        const char* chave;
        const char* mensagem;
    };
    // 501's contract has liquidations sent with execution 601; 601's liquidation 4 carries a sent invoice;
    // the invoice 95/4 has a sent payment.
    executa("UPDATE DESSUB SET ENVIOU_TCE = 'S' WHERE PKEMP = 95 AND NUMSUB = 10");
    const Caso casos[] = {
        {TTipoSel::Ajuste, "501",
         "Desbloqueio não permitido!!!\rExistem Liquidações enviadas ao TCE!!!\rEmpenho: 1001/1\rEmpenho: "
         "1001/2\rEmpenho: 1001/3\rEmpenho: 1001/4\r"},
        {TTipoSel::Exec, "601", "Desbloqueio não permitido!!!\rExistem Notas Fiscais enviadas ao TCE!!!"},
        {TTipoSel::Doc, "95/4",
         "Desbloqueio não permitido!!!\rExistem Pagamentos deste Documento Fiscal enviados ao TCE!!!"},
    };
    for (const Caso& c : casos) {
        sel->Carrega(c.tipo);
        TPesquisaSelecao p;
        p.status = "ENVIADOS";
        sel->Pesquisa(c.tipo, p);
        posiciona(c.tipo, c.chave);
        EXPECT_EQ(sel->Desbloqueia(c.tipo), QString::fromUtf8(c.mensagem)) << TipoSelecao(c.tipo).nome;
    }
    // A record not sent cannot be unlocked.
    sel->Carrega(TTipoSel::Obra);
    EXPECT_EQ(sel->DesbloqueiaRegObra(), QString::fromUtf8("Registro de Obra não Enviado ao TCE!!!"));
}

TEST_F(SelecaoDemais, PesquisasComparamValoresTipados) {
    executa("UPDATE DESFOR SET NOME = 'D''ÁVILA 100% LTDA' WHERE CODIF = 1");
    sel->Carrega(TTipoSel::Exec);
    struct Caso {
        const char* nome;
        TPesquisaSelecao p;
        QStringList visiveis; // empty with a message: the filter stays as it was
        const char* mensagem;
    };
    auto com = [](auto f) {
        TPesquisaSelecao p;
        f(p);
        return p;
    };
    const Caso casos[] = {
        {"aspas no fornecedor",
         com([](TPesquisaSelecao& p) { p.Fornecedor = "D'ÁVILA"; }),
         {"501", "503", "602", "603", "604"},
         ""},
        {"curinga literal",
         com([](TPesquisaSelecao& p) { p.Fornecedor = "100%"; }),
         {"501", "503", "602", "603", "604"},
         ""},
        {"curinga que não casa", com([](TPesquisaSelecao& p) { p.Fornecedor = "D%A"; }), {}, ""},
        {"código da execução", com([](TPesquisaSelecao& p) { p.CodExec = " 603 "; }), {"603"}, ""},
        {"todos da entidade",
         com([](TPesquisaSelecao& p) { p.status = "TODOS"; }),
         {"501", "502", "503", "601", "602", "603", "604"},
         ""},
        {"letra em número",
         com([](TPesquisaSelecao& p) { p.CodExec = "6O3"; }),
         {"501", "502", "503", "601", "602", "603", "604"},
         "O campo \"Cód. Execução\" aceita apenas números: 6O3"},
        {"aspas em número",
         com([](TPesquisaSelecao& p) { p.Lote = "1'"; }),
         {"501", "502", "503", "601", "602", "603", "604"},
         "O campo \"Nº Lote Geração\" aceita apenas números: 1'"},
        {"data inválida",
         com([](TPesquisaSelecao& p) { p.dtEnvioDe = "31/02/2024"; }),
         {"501", "502", "503", "601", "602", "603", "604"},
         "Data inválida no campo \"Período por Data de Envio\": 31/02/2024"},
        {"data só com a máscara",
         com([](TPesquisaSelecao& p) { p.dtEnvioDe = "  /  /    "; }),
         {"501", "502", "503", "602", "603", "604"},
         ""},
    };
    for (const Caso& c : casos) {
        // A known filter before each search: a refused one must leave it as it was.
        sel->Pesquisa(TTipoSel::Exec, com([](TPesquisaSelecao& p) { p.status = "TODOS"; }));
        const QString erro = sel->Pesquisa(TTipoSel::Exec, c.p);
        EXPECT_EQ(erro, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(chaves(TTipoSel::Exec), c.visiveis) << c.nome;
    }
}

TEST_F(SelecaoDemais, VerificacoesDaExecucaoEDoDocumento) {
    sel->Carrega(TTipoSel::Exec);
    struct CasoExec {
        const char* chave;
        TMarcaExec esperado;
    };
    for (const CasoExec& c : {CasoExec{"602", TMarcaExec::SemMedicao}, CasoExec{"603", TMarcaExec::Pergunta},
                              CasoExec{"604", TMarcaExec::Desmarca}}) {
        posiciona(TTipoSel::Exec, c.chave);
        EXPECT_EQ(int(sel->DecideMarcaExec()), int(c.esperado)) << c.chave;
    }
    sel->Carrega(TTipoSel::Doc);
    struct CasoDoc {
        const char* chave;
        const char* inicio;
    };
    for (const CasoDoc& c :
         {CasoDoc{"95/1", ""}, CasoDoc{"95/2", "Valor da Nota/Documento Fiscal não pode ser diferente"},
          CasoDoc{"95/3", "Número da Nota/Documento Fiscal não Informado!!!"}}) {
        TClientDataSet& d = sel->CdsDocFiscal;
        // 95/3 has two documents: the one without a number is checked first.
        bool achou = false;
        for (d.first(); !d.eof(); d.next())
            if (d.asString("PKEMP") + "/" + d.asString("NUMSUB") == c.chave &&
                (QString::fromLatin1(c.chave) != "95/3" || d.asString("DOCUMENTO").isEmpty())) {
                achou = true;
                break;
            }
        ASSERT_TRUE(achou) << c.chave;
        const QString msg = sel->VerificaMarcaDoc();
        if (*c.inicio)
            EXPECT_TRUE(msg.startsWith(QString::fromUtf8(c.inicio))) << c.chave << ": " << msg.toStdString();
        else
            EXPECT_EQ(msg, QString()) << c.chave;
    }
    // The numbered document of 95/3 shares its liquidation with another one.
    TClientDataSet& d = sel->CdsDocFiscal;
    for (d.first(); !d.eof(); d.next())
        if (d.asString("DOCUMENTO") == "1205")
            break;
    EXPECT_TRUE(sel->VerificaMarcaDoc().startsWith(QString::fromUtf8("É permitido apenas uma Nota")));
}

// An execution carries its liquidation of another year in its total, its detail and its marking by hand.
// An invoice is marked only for a liquidation of the exercise, with a value left, that its execution
// sent, even from a listing loaded before that changed.
TEST_F(SelecaoDemais, ExecucaoLevaLiquidacaoDeOutroAnoENotaSoSeMarcaComLiquidacaoEnviavel) {
    executa("UPDATE DESLIQ SET DATAL = '2023-12-28' WHERE PKLIQ = 9505");
    sel->Carrega(TTipoSel::Exec);
    posiciona(TTipoSel::Exec, "602");
    EXPECT_EQ(sel->CdsExec.asValor("TOTLIQ"), TValor::deCentavos(30000));
    EXPECT_EQ(int(sel->DecideMarcaExec()), int(TMarcaExec::SemMedicao));
    sel->CarregaExecLiq();
    EXPECT_EQ(sel->CdsExecLiq.recordCount(), 1);
    EXPECT_EQ(sel->Bloqueia(TTipoSel::Exec), QString());
    EXPECT_EQ(valor("SELECT ENVIOU_TCE FROM VIEWLIQ WHERE PKEMP = 95 AND NUMSUB = 5").toString(), "S");

    sel->Carrega(TTipoSel::Doc);
    posiciona(TTipoSel::Doc, "95/1");
    ASSERT_EQ(sel->VerificaMarcaDoc(), QString());
    executa("UPDATE DESLIQ SET ENVIOU_TCE = 'N' WHERE PKLIQ = 9501"); // its execution unlocked
    EXPECT_EQ(sel->VerificaMarcaDoc(),
              QString::fromUtf8("A Execução do Ajuste desta Liquidação ainda não foi enviada ao TCE!!!\r"
                                "Envie a Execução do Ajuste antes do Documento Fiscal!!!"));
    executa("UPDATE DESLIQ SET ANULA = VALIQ WHERE PKLIQ = 9501");
    EXPECT_EQ(
        sel->VerificaMarcaDoc(),
        QString::fromUtf8("Liquidação de outro exercício, sem valor ou totalmente anulada não é enviada "
                          "ao TCE!!!\rEntre no módulo Contas e verifique a Liquidação!!!"));
    sel->Carrega(TTipoSel::Doc);
    EXPECT_FALSE(chaves(TTipoSel::Doc).contains("95/1"));
}

TEST(SqlArquivosXML, ChavesEOrdemPorTipo) {
    EXPECT_EQ(SqlArquivosXML("LICITACAO"),
              "SELECT * FROM ZELTRA4_ARQUIVOS WHERE TABELA = 'CADLICITACAO' AND CHAVE = :CHAVE1");
    EXPECT_EQ(SqlArquivosXML("ADITIVO"),
              "SELECT * FROM ZELTRA4_ARQUIVOS WHERE TABELA = 'CONTRATOSADITAMENTO' AND "
              "CHAVE = :CHAVE1 AND CHAVE2 = :CHAVE2 AND CHAVE3 = :CHAVE3 ORDER BY DATA, "
              "HORA ASC");
    EXPECT_TRUE(
        SqlArquivosXML("PAGAMENTO").contains("TABELA = 'DESSUB' AND CHAVE = :CHAVE1 AND CHAVE2 = :CHAVE2"));
    EXPECT_TRUE(SqlArquivosXML("OBRA").contains("'AJUSTE_ZELTRA(OBRA)'"));
    EXPECT_EQ(SqlArquivosXML("licitacao"), QString());
}

} // namespace

namespace {
TEST(CriaIndicesCampos, UmAscendenteEUmDescendentePorCampo) {
    TClientDataSet c;
    c.defineCampo("N", TTipoCampo::Inteiro);
    c.defineCampo("T", TTipoCampo::Texto, 5);
    c.createDataSet();
    for (int n : {2, 3, 1}) {
        c.append();
        c.setFieldValue("N", n);
        c.setFieldValue("T", QString::number(n));
        c.post();
    }
    EXPECT_EQ(CriaIndicesCampos(c), (QStringList{"N_ASC", "N_DESC", "T_ASC", "T_DESC"}));
    struct Caso {
        const char* indice;
        bool aceito;
        QList<int> ordem;
    };
    for (const Caso& k : {Caso{"N_DESC", true, {3, 2, 1}}, Caso{"N_ASC", true, {1, 2, 3}},
                          Caso{"X_ASC", false, {1, 2, 3}}, Caso{"N", false, {1, 2, 3}}}) {
        EXPECT_EQ(AplicaIndiceCampo(c, k.indice), k.aceito) << k.indice;
        QList<int> ordem;
        for (c.first(); !c.eof(); c.next())
            ordem << c.asInteger("N");
        EXPECT_EQ(ordem, k.ordem) << k.indice;
    }
}
} // namespace

namespace {
// Opened before an entity was chosen: every kind loads, with nothing of an entity to show.
TEST_F(SelecaoDemais, SemEntidadeEscolhidaNadaFalha) {
    for (const char* empresa : {"", "abc"}) {
        sel->_empresa = QString::fromLatin1(empresa);
        for (const TTipoSelecao& k : TiposSelecao()) {
            EXPECT_NO_THROW(sel->Carrega(k.tipo)) << k.nome << " '" << empresa << "'";
            EXPECT_TRUE(sel->Cds(k.tipo).isEmpty()) << k.nome;
        }
    }
}
} // namespace

namespace {
// The invoice changed by someone else after the load: its document's statement is rolled back too, the
// action fails with the reconcile message alone and nothing is logged.
TEST_F(SelecaoDemais, MarcarComoEnviadaSobreRegistroAlteradoDesfazTudo) {
    sel->Carrega(TTipoSel::Doc);
    posiciona(TTipoSel::Doc, "95/1");
    executa("UPDATE DESLIQ SET ENVIOU_DOC_TCE = 'X' WHERE PKEMP = 95 AND NUMSUB = 1");
    const QString erro = sel->BloqueiaDoc();
    EXPECT_TRUE(erro.startsWith("Atencao: O seguinte erro ocorreu: ")) << erro.toStdString();
    EXPECT_TRUE(valor("SELECT ENVIOU_TCE FROM NOTA WHERE PKEMP = 95 AND NUMSUB = 1").isNull());
    EXPECT_EQ(valor("SELECT ENVIOU_DOC_TCE FROM VIEWLIQ WHERE PKEMP = 95 AND NUMSUB = 1").toString(), "X");
    EXPECT_EQ(logs("VIEWLIQ"), 0);
}
} // namespace
