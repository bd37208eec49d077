/*
 * Checks the screen's choices and builds the TEscolhasAnual that the generators read, stopping at
 * the first failing check with a warning box and an empty result. It reads the client row for the
 * grouping mode and the client's entity, resolves the court code, and refuses when any entity
 * found in DESORC, DESDIS or DESCON has no court code. Folder and municipality then come from the
 * configuration for the CNPJ and year. The schemas are set last, so a returned value has passed
 * every check.
 */
#include "annual/PreparaRodadaAnual.h"
#include "annual/TdmAuxiliar.h"
#include "core/Configuracao.h"
#include "core/Funcoes.h"
#include "core/Globais.h"
#include "core/Mensagens.h"
#include "core/TConsulta.h"
#include <QDir>

namespace {
const QString kAtencao = QStringLiteral("Atenção");

void Aviso(const QString& texto) {
    MensagemTitulo(texto, kAtencao, mtWarning);
}
} // namespace

std::optional<TEscolhasAnual> PreparaRodadaAnual(TdmAuxiliar& dm, int tipoPacote, const QString& entidade,
                                                 const QString& cnpjCliente, int ano) {
    if (tipoPacote < 0) {
        Aviso(QStringLiteral("Selecione o tipo de pacote a ser gerado!!!"));
        return std::nullopt;
    }
    TEscolhasAnual e;
    e.tipoPacote = tipoPacote;
    // The entity text is kept only for an isolated package. For a set it is empty, which selects
    // CodigoDoConjunto for the court code below.
    e.entidade = tipoPacote == paIsolado ? entidade.trimmed() : QString();
    e.ano = ano;
    if (tipoPacote == paIsolado && e.entidade.isEmpty()) {
        Aviso(QStringLiteral("Selecione a Entidade para Gerar o Movimento Isolado!!!"));
        return std::nullopt;
    }

    QString empresaCliente;
    {
        TConsulta q(dm.conexao(), QStringLiteral("SELECT ADP_TIPOBALANC, EMPRESA FROM CADCLI"));
        q.abre();
        // With no CADCLI row, grouping stays off and the client entity stays empty, so the run
        // stops at the entity-definition check further down.
        if (!q.eof()) {
            // Only "G", after trimming, turns court-code grouping on.
            e.geraCodigoZeltra = q.texto(QStringLiteral("ADP_TIPOBALANC")).trimmed() == QLatin1String("G");
            empresaCliente = q.texto(QStringLiteral("EMPRESA")).trimmed();
        }
    }
    // Grouped by court code: the chosen entity's, or for the whole municipality the client's own.
    if (e.geraCodigoZeltra)
        e.codzeltra = e.entidade.isEmpty() ? dm.CodigoDoConjunto() : dm.CodigoDaEntidade(e.entidade);

    {
        // Checked before the configuration is read; FIRST 1 is enough because any one row blocks
        // the run.
        TConsulta q(
            dm.conexao(),
            QStringLiteral(
                "SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE (TABEMPRESA.EMPRESA IN (SELECT EMPRESA "
                "FROM DESORC) OR TABEMPRESA.EMPRESA IN (SELECT EMPRESA FROM DESDIS) OR "
                "TABEMPRESA.EMPRESA IN (SELECT EMPRESA FROM DESCON)) AND TABEMPRESA.CODZELTRA IS NULL"));
        q.abre();
        if (!q.eof()) {
            Aviso(QStringLiteral(
                "Existem empresas sem especificação do codigo zeltra fornecido pelo TCE. Entre na "
                "opção \"Configurações Iniciais\" e informe o codigo Zeltra de cada uma das "
                "entidades existentes!"));
            return std::nullopt;
        }
    }

    // Read on every preparation, so a changed configuration takes effect at the next run.
    const TConfigZeltra config = LeConfigZeltra(cnpjCliente, QString::number(ano));
    e.pasta = config.diretorio;
    e.siafi = config.municipio();
    if (e.siafi.trimmed().isEmpty()) {
        Aviso(QStringLiteral(
            "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código "
            "SIAFI do município!"));
        return std::nullopt;
    }
    // Read earlier but checked only after the municipality code, so the messages keep the screen's
    // order.
    if (empresaCliente.isEmpty()) {
        Aviso(QStringLiteral(
            "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu "
            "\"Parametros\" \"Informações da Entidade\" e especifique a Entidade Contábil referente "
            "a este controle contábil!"));
        return std::nullopt;
    }
    e.tce = dm.RETORNA_ENTIDADE(e.entidade);
    if (e.pasta.trimmed().isEmpty()) {
        Aviso(QStringLiteral(
            "O diretório  onde serão salvos os arquivos XML não foi especificado! Entre na opção "
            "\"Configurações Iniciais\" e  especifique!"));
        return std::nullopt;
    }
    if (!QDir(e.pasta).exists()) {
        const int r =
            MensagemTitulo(QStringLiteral("O diretório ") + e.pasta +
                               QStringLiteral(" onde serão salvos os arquivos XML não existe! Deseja criar?"),
                           kAtencao, mtConfirmation, mbYesNo, mbNo);
        // Declining the creation shows a second warning and returns empty.
        if (r != mrYes) {
            Aviso(QStringLiteral(
                "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não "
                "existir!"));
            return std::nullopt;
        }
        VerificaDiretorio(e.pasta, true);
    }
    e.schemaBalancos = XSD_BALANCOS;
    e.schemaPrecatorios = XSD_PRECATORIOS;
    return e;
}
