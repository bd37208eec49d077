// Times the current-accounts document of one month (the record kinds built so far) and the staging of
// available funds (kind 1) against the bare grouping query of that kind, on an existing exercise
// database (bench/contascorrentes.sh prepares one).
//
//   BenchContasCorrentes BANCO.FDB [MES] [ENTIDADE] [REPETICOES]
#include "bindings/TDocumentoMensal.h"
#include "bench/BenchComum.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "monthly/TCanalGravador.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TContasCorrentes.h"
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    const auto argumentos = LeArgumentosBench(argc, argv);
    if (!argumentos)
        return 2;
    const QString banco = argumentos->banco;
    const int mes = argumentos->mes;
    const QString entidade = argumentos->entidade;
    const int repeticoes = argumentos->repeticoes;
    try {
        TMensageiroRoteiro mensageiro;
        DefineMensageiro(&mensageiro);
        QTemporaryDir dados;
        TDM dm(ParametrosBench(banco, dados.path()));
        DM = &dm;
        const int ano = dm.Exercicio().toInt();
        {
            // The journal counts as posted up to the year's end.
            TConsulta q(dm.Conexao, "UPDATE TABEMPRESA SET TRAVA = :T WHERE EMPRESA = :E");
            q.setParam("T", QDate(ano, 12, 31));
            q.setParam("E", entidade.toInt());
            q.executa();
        }
        TCanalGravador canal;
        for (bool& parte : canal.partes)
            parte = true;
        TdmMensais m(dm);
        m.PreparaRodada(canal);
        m.ComboMesIndex = mes - 1;
        m.ComboMesText = QStringLiteral("Mes%1").arg(mes);
        m.ComboTipoText = QStringLiteral("BALANCETE-ISOLADO");
        m.ENTIDADE = entidade;
        m.CAMPO_ENTIDADE_ZELTRA = QStringLiteral(" CONDIA_TCE.UG ");
        m.GERA_ISOLADO = m.gravatabela = true;
        m.ANOSCHEMA = QString::number(ano);
        m.CAM = dados.path() + "/";
        m.TCE = m.SIAFI = QStringLiteral("1");
        const TPeriodoContasCorrentes periodo =
            TPeriodoContasCorrentes::Monta(mes, ano, std::nullopt, entidade, {}, false);

        // The bare grouping of the kind: the same journal rows, grouped by entity and account.
        QString bare;
        MontaSQLContaCorrente(QStringLiteral("(1)"), {}, 0, bare, entidade, false,
                              QStringLiteral("CONDIA_TCE.DATAE <= '") + periodo.fim.toString("yyyy-MM-dd") +
                                  "'",
                              dm.Estado(), ano);
        if (bare.isEmpty())
            throw ErroConversao(QStringLiteral("o agrupamento só existe para SP a partir de 2010"));
        TConsulta agrupamento(dm.Conexao, bare);

        double melhorAgrupamento = 1e99, melhorEstagio = 1e99, melhorDocumento = 1e99;
        int grupos = 0, estagiadas = 0;
        for (int i = 0; i < repeticoes; ++i) {
            QElapsedTimer t;
            t.start();
            grupos = 0;
            for (agrupamento.abre(); !agrupamento.eof(); agrupamento.proximo())
                ++grupos;
            agrupamento.fecha();
            melhorAgrupamento = std::min(melhorAgrupamento, segundos(t));

            std::unique_ptr<TXMLDocument> doc;
            auto* raiz = AbreDocumentoMensal<ZELTRA_CONTASCORRENTES_2023_A::TXMLCCDetalheMovimentoMensal_t>(
                doc, TDocumentoMensal::ContasCorrentes, QStringLiteral("ZELTRA_CONTASCORRENTES_A"));
            bool erroTag = false;
            m.verificasaldo = true;
            t.restart();
            TConstrutorRegistroCC construtor(m, periodo, *raiz->ContasCorrentes()->Add(), erroTag);
            construtor.Executa(TTiposRegistroCC::DisponibilidadeFinanceira());
            melhorEstagio = std::min(melhorEstagio, segundos(t));
            estagiadas = construtor.linhasEstagiadas();

            canal.limpaLog();
            canal.limpaLista();
            t.restart();
            TContasCorrentes(m).contasCorrentes();
            melhorDocumento = std::min(melhorDocumento, segundos(t));
        }
        std::printf("entity %s, period %d: %d groups in the bare query, %d rows staged for kind 1\n",
                    qPrintable(entidade), mes, grupos, estagiadas);
        std::printf("(a) kind 1, all phases:        %8.3f s (best of %d)\n", melhorEstagio, repeticoes);
        std::printf("(b) bare grouping of kind 1:   %8.3f s (best of %d)\n", melhorAgrupamento, repeticoes);
        std::printf("ratio (a)/(b):                 %8.2f (target: 2.00 or less)\n",
                    melhorEstagio / melhorAgrupamento);
        std::printf("(c) the month's document:      %8.3f s (best of %d)\n", melhorDocumento, repeticoes);
        if (!canal.log.isEmpty())
            std::printf("error-log lines of the last document: %lld\n",
                        static_cast<long long>(canal.log.size()));
        DM = nullptr;
        DefineMensageiro(nullptr);
        return 0;
    } catch (const TErroBanco& e) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(e.mensagem()), qPrintable(e.sql()));
    } catch (const ErroConversao& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
    }
    return 1;
}
