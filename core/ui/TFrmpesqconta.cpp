/*
 * Sets up the account picker on the base dialog. It declares the grid columns and a query over
 * DESCON, limited to one entity when empresa holds one. aceitaEscolha then lets a closed account
 * through only after the user answers Yes.
 */
#include "core/ui/TFrmpesqconta.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include <QDate>

const QString TFrmpesqconta::kCampoEncerramento = QStringLiteral("DATA_ENCERRAMENTO");

TFrmpesqconta::TFrmpesqconta(TConexao& conexao, const QString& empresa, QWidget* pai)
    : TFrmPesquisaBase(conexao, "cdsLocDescon", QStringLiteral("Pesquisa de Contas Bancárias"), pai),
      cdsLocDescon(ds_) {
    setObjectName("Frmpesqconta");
    // Width 0 sets no minimum, so these columns are sized to their contents alone.
    setColunas({{"CONTA", QStringLiteral("Conta"), 70},
                {"NOME", QStringLiteral("Nome"), 220},
                {"RECUR", QStringLiteral("Descrição"), 220},
                {"BANCO", QStringLiteral("Banco"), 0},
                {"AGENCIA", QStringLiteral("Agência"), 0},
                {"NUMERO", QStringLiteral("Número"), 0},
                {"EMPRESA", QStringLiteral("Entidade"), 0}});
    if (empresa.trimmed().isEmpty()) {
        cdsLocDescon.setCommandText("SELECT * FROM DESCON ORDER BY CONTA");
    } else {
        cdsLocDescon.setCommandText("SELECT * FROM DESCON WHERE EMPRESA = :EMPRESA ORDER BY CONTA");
        // The trimmed text is bound as an integer: " 12 " binds 12.
        cdsLocDescon.setParam("EMPRESA", empresa.trimmed().toInt());
    }
}

bool TFrmpesqconta::aceitaEscolha() {
    // The column is read only when the query returned it.
    if (!cdsLocDescon.temCampo(kCampoEncerramento))
        return true;
    const QVariant encerrada = cdsLocDescon.fieldByName(kCampoEncerramento);
    // A null date means the account is open and is accepted without asking.
    if (encerrada.isNull())
        return true;
    const QString texto =
        QStringLiteral("Conta Encerrada na data de %1!!!").arg(encerrada.toDate().toString("dd/MM/yyyy")) +
        QuebraLinha() + QStringLiteral("Deseja continuar assim mesmo?");
    // No is the default button, so only an explicit Yes accepts a closed account.
    return MensagemResposta(texto, mtConfirmation, mbYesNo, mbNo) == mrYes;
}
