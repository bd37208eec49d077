/*
 * Groups start-up helpers that need no form. It defines the global vArgumentos for the parsed
 * command line, sets the developer-mode user, checks the schema script number, and keeps the
 * client's budget-plan years in step with the exercise year.
 */
#include "core/TInicioZeltra.h"
#include "core/Globais.h"
#include "core/TClientDataSet.h"
#include "core/TDM.h"
#include "core/TPassagemQorn.h"

TArgumentosZeltra vArgumentos;

TArgumentosZeltra TArgumentosZeltra::le(const QStringList& a) {
    TArgumentosZeltra r;
    // A missing argument reads as empty, so a short command line leaves the later flags false.
    // Each word counts only in its own position.
    auto arg = [&a](int i) { return i < a.size() ? a.at(i).trimmed() : QString(); };
    r.plenda = arg(1).compare("PLENDA", Qt::CaseInsensitive) == 0;
    r.design = arg(2).compare("design", Qt::CaseInsensitive) == 0;
    r.compras = arg(3).compare("COMPRAS", Qt::CaseInsensitive) == 0;
    // This also switches the dataset layer's design mode, so calling le has a global effect beyond
    // its result.
    TClientDataSet::DefineModoDesign(r.design);
    return r;
}

void DefineUsuarioDesign() {
    vQORN_Passagem = {};
    vQORN_Passagem.usuario = vQORN_Passagem.login = QStringLiteral("MASTER");
    vQORN_Usuario = vQORN_Login = QStringLiteral("MASTER");
    vQORN_CodUsuario = 0;
}

QString VerificaSegundoPortao(TDM& dm) {
    const int script = dm.NroScript();
    if (script >= TDM::kScriptMinimoSegundo)
        return {};
    return QStringLiteral("O banco de dados está desatualizado (script %1).\r"
                          "Execute a atualização do banco de dados até o script %2 ou posterior "
                          "antes de usar este módulo!!!")
        .arg(script)
        .arg(TDM::kScriptMinimoSegundo);
}

void CicloPPA(int exercicio, int& inicio, int& fim) {
    // The offset is the number of years since the last year that leaves 2 modulo 4, kept
    // non-negative for any int. 2025 gives 3, so the cycle is 2022–2025; 2026 gives 0, so
    // 2026–2029.
    const int deslocamento = ((exercicio - 2) % 4 + 4) % 4;
    inicio = exercicio - deslocamento;
    fim = inicio + 3;
}

bool AtualizaCicloPPA(TDM& dm) {
    const int exercicio = dm.Exercicio().toInt();
    // An exercise that is not a number gives 0 here and leaves the record untouched.
    if (exercicio <= 0)
        return false;
    int inicio = 0, fim = 0;
    CicloPPA(exercicio, inicio, fim);
    TConsulta q(dm.Conexao, "SELECT PPA_ANOINI, PPA_ANOFIM FROM CADCLI WHERE CGC = :CGC");
    q.setParam("CGC", dm.CADCLI->CGC());
    q.abre();
    // No client row means nothing to update. A null start year is rewritten even when the numbers
    // compare equal.
    if (q.eof() || (q.inteiro("PPA_ANOINI") == inicio && q.inteiro("PPA_ANOFIM") == fim &&
                    !q.valor("PPA_ANOINI").isNull()))
        return false;
    q.fecha();
    TConsulta u(dm.Conexao, "UPDATE CADCLI SET PPA_ANOINI = :INI, PPA_ANOFIM = :FIM WHERE CGC = :CGC");
    u.setParam("INI", inicio);
    u.setParam("FIM", fim);
    u.setParam("CGC", dm.CADCLI->CGC());
    u.executa();
    return true;
}
