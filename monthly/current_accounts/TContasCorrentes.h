#pragma once
// The monthly current-accounts document: the run context, the journal corrections, the checks before
// the builders, the record kinds in tag order (all, or one part of the partial generation), the file
// through the common writer and the PCASP_LOG row. Reports through the monthly module's run channel.
#include "monthly/current_accounts/TPeriodoContasCorrentes.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace ZELTRA_CONTASCORRENTES_2023_A {
struct TRegistroCC;
}
class TdmMensais;
struct TFasesMensais;

class TContasCorrentes {
public:
    explicit TContasCorrentes(TdmMensais& mensais);

    // The document of the run's entity and month (TdmMensais.contasCorrentes).
    void contasCorrentes();
    // Makes the monthly run's current-accounts phase call this document.
    static void Registra(TFasesMensais& fases);

    // The file name in the output folder, with "_ParteN" after the extension for one part (1 to 7).
    static QString NomeArquivo(const QString& tipoPacote, const QString& anoSchema, int mes,
                               const QString& nomeMes, int parte = 0);
    // The files of the run's month this document removes (names of earlier versions) or writes (the
    // whole document or the part chosen).
    static QStringList Arquivos(TdmMensais& mensais);
    // The tags of a part of the partial generation, in order.
    static std::vector<int> TagsDaParte(int parte);
    // The error-log line of a kind that has no builder yet, and the lines of a part (0: all).
    static QString LinhaRegistroAusente(const ZELTRA_CONTASCORRENTES_2023_A::TRegistroCC& registro);
    static QStringList RegistrosAusentes(int parte);
    // Seven boxes: the whole document (0); exactly one: its part; otherwise -1.
    static int ParteEscolhida(const bool marcadas[7]);

private:
    void corrigeDiario(const QString& entidade);
    void geraDocumento(int parte, const TPeriodoContasCorrentes& periodo);

    TdmMensais& m_;
};
