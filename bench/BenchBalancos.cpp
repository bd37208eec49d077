// Times one balances run of one entity against the sorted grouping of the journal rows it covers (the
// floor), the ratio the median of pairs whose sides alternate, on an existing exercise database
// (bench/balancos.sh builds one).
//
//   BenchBalancos BANCO.FDB [MES, unused] [ENTIDADE] [PARES]
#include "annual/GeraBalancos.h"
#include "annual/TdmAuxiliar.h"
#include "bench/BenchComum.h"
#include "bench/BenchPares.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include "core/TErroZeltra.h"
#include <QTemporaryDir>

// Opens the exercise database through a data module, counts the entity's journal rows up to the
// year's end, then times the balances run against the floor, the sorted grouping of those rows, in
// alternated pairs after one untimed warm-up. The global DM and the messenger are set before any
// work and cleared only when the run ends without an error. The exit code is 2 when the arguments
// are too few, and 1 on an error or when no file was written.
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
        // The schema is named for the following year: an exercise of 2024 gives
        // ZELTRA_BALANCOS_2025_A.
        e.schemaBalancos = QStringLiteral("ZELTRA_BALANCOS_%1_A").arg(ano + 1);

        // The floor covers the same entity and cut-off date that the count below uses.
        TPisoOrdenado piso(dm.Conexao, entidade, QDate(ano, 12, 31));
        long long linhas = 0;
        {
            TConsulta q(dm.Conexao,
                        QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = :E AND DATAE <= :FIM"));
            q.setParam(QStringLiteral("E"), entidade);
            q.setParam(QStringLiteral("FIM"), QDate(ano, 12, 31));
            q.abre();
            linhas = q.valor(0).toLongLong();
        }
        bool gravou = true;
        const auto rodada = [&] {
            TCanalAnualGravador canal;
            // The flag stays false once any run, the warm-up included, fails to report Gravado, so
            // one failed run fails the whole benchmark.
            gravou = gravou && GeraBalancos(modulo, e, canal) == TResultadoAnual::Gravado;
        };
        rodada(); // warms the cache
        const TPares r = MedePares(argumentos->repeticoes, rodada, [&] { piso.executa(); });
        if (!gravou) {
            std::fprintf(stderr, "the balances run wrote no file (closing postings missing?)\n");
            return 1;
        }
        std::printf("journal lines of entity %d up to 31/12/%d: %lld\n", entidade, ano, linhas);
        std::printf("floor: the sorted grouping, %s\n", qPrintable(piso.plano()));
        r.imprime("balances run against the floor", "1.50 or less");
        // These are cleared before the data module and the messenger go out of scope.
        DM = nullptr;
        DefineMensageiro(nullptr);
    } catch (const TErroZeltra& erro) {
        std::fprintf(stderr, "%s\n", qPrintable(erro.mensagem()));
        return 1;
    }
    return 0;
}
