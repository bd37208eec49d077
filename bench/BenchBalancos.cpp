// Times one balances run of one entity against the bare aggregation of the journal rows it covers, on
// an existing exercise database (bench/balancos.sh builds one).
//
//   BenchBalancos BANCO.FDB [MES, unused] [ENTIDADE] [REPETICOES]
#include "annual/GeraBalancos.h"
#include "annual/TdmAuxiliar.h"
#include "bench/BenchComum.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TErroZeltra.h"
#include <QTemporaryDir>

int main(int argc, char** argv) {
    const auto argumentos = LeArgumentosBench(argc, argv);
    if (!argumentos)
        return 2;
    try {
        TMensageiroRoteiro mensageiro;
        DefineMensageiro(&mensageiro);
        QTemporaryDir dados, saida;
        TDM dm(ParametrosBench(argumentos->banco, dados.path()));
        DM = &dm;
        const int ano = dm.Exercicio().toInt();
        const int entidade = argumentos->entidade.toInt();
        TdmAuxiliar modulo(dm.Conexao);
        TEscolhasAnual e;
        e.entidade = argumentos->entidade;
        e.siafi = QStringLiteral("0000");
        e.pasta = saida.path();
        e.ano = ano;
        e.schemaBalancos = QStringLiteral("ZELTRA_BALANCOS_%1_A").arg(ano + 1);

        TConsulta agregacao(dm.Conexao, QStringLiteral("SELECT BALCO, SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE "
                                                       "WHERE UG = :E AND DATAE <= :FIM GROUP BY BALCO"));
        long long linhas = 0;
        {
            TConsulta q(dm.Conexao,
                        QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = :E AND DATAE <= :FIM"));
            q.setParam(QStringLiteral("E"), entidade);
            q.setParam(QStringLiteral("FIM"), QDate(ano, 12, 31));
            q.abre();
            linhas = q.valor(0).toLongLong();
        }
        double melhorRodada = 1e99, melhorAgregacao = 1e99;
        for (int i = 0; i < argumentos->repeticoes; ++i) {
            QElapsedTimer t;
            t.start();
            agregacao.setParam(QStringLiteral("E"), entidade);
            agregacao.setParam(QStringLiteral("FIM"), QDate(ano, 12, 31));
            int contas = 0;
            for (agregacao.abre(); !agregacao.eof(); agregacao.proximo())
                ++contas;
            agregacao.fecha();
            melhorAgregacao = std::min(melhorAgregacao, segundos(t));

            TCanalAnualGravador canal;
            t.restart();
            if (GeraBalancos(modulo, e, canal) != TResultadoAnual::Gravado) {
                std::fprintf(stderr, "the balances run wrote no file (closing postings missing?)\n");
                return 1;
            }
            melhorRodada = std::min(melhorRodada, segundos(t));
        }
        std::printf("journal lines of entity %d up to 31/12/%d: %lld\n", entidade, ano, linhas);
        std::printf("bare aggregation:  %.3f s\n", melhorAgregacao);
        std::printf("balances run:      %.3f s\n", melhorRodada);
        std::printf("ratio:             %.2fx (target <= 2x)\n", melhorRodada / melhorAgregacao);
        DM = nullptr;
        DefineMensageiro(nullptr);
    } catch (const TErroZeltra& erro) {
        std::fprintf(stderr, "%s\n", qPrintable(erro.mensagem()));
        return 1;
    }
    return 0;
}
