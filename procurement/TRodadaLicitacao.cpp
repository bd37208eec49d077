/*
 * Runs one generation pass of the procurement screen. executa resets the channel's progress and
 * then checks, in order, the entity, the court codes of the entities with rows in desorc, desdis
 * or descon, the municipality code and the output folder. It then calls the generator of each
 * ticked line in ascending order, all with one parameter set. One TGeracaoLicitacao lives across
 * all lines and counts the files written and the documents that had nothing to send; the closing
 * message reports both. A cancel or a TErroZeltra stops the pass at once and shows the error tab.
 * The free helpers map a check-list line to its schema and read the entity and its court code from
 * TABEMPRESA.
 */
#include "procurement/TRodadaLicitacao.h"
#include "core/Configuracao.h"
#include "core/Funcoes.h"
#include "core/Globais.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "procurement/GeradoresLicitacao.h"
#include <QDir>
#include <algorithm>

namespace {

const QChar kAspas = QLatin1Char('"');

} // namespace

// An error outranks files written: with comErro true the message starts with the error text even
// if files were written. Example: comErro false, gravados 0, semRegistros {"X"} gives "Nenhum
// Arquivo Gerado!", two line breaks, the heading, another break and "X".
QString MensagemFimLicitacao(bool comErro, int gravados, const QStringList& semRegistros) {
    QString m = comErro        ? QStringLiteral("Existem Arquivo(s) Gerado(s) com Erro!")
                : gravados > 0 ? QStringLiteral("Arquivo(s) Gerado(s) com Sucesso!")
                               : QStringLiteral("Nenhum Arquivo Gerado!");
    if (!semRegistros.isEmpty())
        m += QuebraLinha() + QuebraLinha() + QStringLiteral("Nenhum registro selecionado para envio em:") +
             QuebraLinha() + semRegistros.join(QuebraLinha());
    return m;
}

QString EsquemaLinhaLicitacao(int linha) {
    switch (linha) {
    case 1:
        return XSD_LIC_REG_SIM;
    case 2:
        return XSD_LIC_REG_NAO1;
    case 3:
        return XSD_LIC_REG_NAO3;
    case 5:
    case 6:
        return XSD_AJUSTE;
    case 7:
        return XSD_EMPENHO;
    case 8:
        return XSD_TERMOADITIVO;
    case 10:
        return XSD_EXIGENCIASOBRAS;
    case 11:
        return XSD_EXECUCAO;
    case 12:
        return XSD_DOCUMENTOFISCAL;
    case 13:
        return XSD_PAGAMENTO;
    default:
        return {};
    }
}

// Gives 0 when no TABEMPRESA row matches the trimmed text.
int CodigoTribunalEntidade(TDM& dm, const QString& empresa) {
    TConsulta q(dm.Conexao, QStringLiteral("SELECT CODZELTRA FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa.trimmed());
    q.abre();
    return q.eof() ? 0 : q.valor(0).toInt();
}

// Text that is not an integer gives number 0, so texto() is empty. Parsing first makes "01" and "
// 1" look up the same entity. The query also accepts the client's own entity from CADCLI when its
// GERA_ZELTRA is not 'S'.
TEntidadeLicitacao EntidadeLicitacao(TDM& dm, const QString& empresa) {
    bool ok = false;
    const int numero = empresa.trimmed().toInt(&ok);
    if (!ok)
        return {};
    TConsulta q(dm.Conexao,
                QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA AND "
                               "(GERA_ZELTRA = 'S' OR EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI))"));
    q.setParam(QStringLiteral("EMPRESA"), numero);
    q.abre();
    if (q.eof())
        return {};
    return {q.valor(QStringLiteral("EMPRESA")).toInt(), q.texto(QStringLiteral("NOME"))};
}

void TRodadaLicitacao::aviso(const QString& texto) {
    canal_.mostraMensagem({texto, QStringLiteral("Atenção"), mtWarning, mbOKOnly, -1});
}

bool TRodadaLicitacao::executa(const TEscolhasLicitacao& escolhas) {
    canal_.retomaRodada();
    canal_.defineProgressoTotal(0, 0);
    canal_.defineProgresso(0, canal_.totalProgresso());
    // The text is empty when the box does not hold a number, or the entity is missing or may not
    // send. This check runs before any other query.
    const QString empresa = EntidadeLicitacao(dm_, escolhas.empresa).texto();
    if (empresa.isEmpty()) {
        aviso(QStringLiteral("Informe a Entidade!"));
        return false;
    }
    if (!dm_.QrCliente.active())
        dm_.QrCliente.open();
    {
        // Any entity referenced by desorc, desdis or descon that lacks codzeltra stops the run.
        // The scope ends the query before the remaining checks.
        TConsulta q(dm_.Conexao,
                    QStringLiteral(
                        "select * from tabempresa where (tabempresa.empresa in (select empresa from desorc) "
                        "or  tabempresa.empresa in (select empresa from desdis) or  tabempresa.empresa in "
                        "(select empresa from descon)) and  tabempresa.codzeltra is null"));
        q.abre();
        if (!q.eof()) {
            aviso(QStringLiteral(
                      "Existem Entidades sem especificação do código zeltra fornecido pelo TCE. Entre na "
                      "opção ") +
                  kAspas + QStringLiteral("Configurações Iniciais") + kAspas +
                  QStringLiteral(" e informe o codigo Zeltra de cada uma das entidades existentes!"));
            return false;
        }
    }
    // The folder key is "DIR" followed by the client's MEXER value, so QrCliente must be open, as
    // ensured just above.
    const QString pasta = ValorZeltra(vCNPJCliente, QStringLiteral("DIR") + dm_.QrCliente.asString("MEXER"));
    // Four characters from index 29 of the stored SIAFI_CODIGO. A shorter value yields empty or
    // partial text, and the empty case is caught by the next check.
    const QString municipio = ValorZeltra(vCNPJCliente, QStringLiteral("SIAFI_CODIGO")).mid(29, 4);
    if (municipio.trimmed().isEmpty()) {
        aviso(QStringLiteral(
            "O código SIAFI não foi definido! Entre nas configurações iniciais e informe o código "
            "SIAFI do município!"));
        return false;
    }
    if (pasta.isEmpty()) {
        aviso(QStringLiteral(
                  "O diretório onde serão salvos os arquivos XML não foi especificado! Entre na opção ") +
              kAspas + QStringLiteral("Configurações Iniciais") + kAspas +
              QStringLiteral(" e  especifique!"));
        return false;
    }
    // The folder is created only on Yes. Both No and a failed mkpath end the run.
    if (!QDir(pasta).exists()) {
        const int r =
            canal_.mostraMensagem({QStringLiteral("O diretório ") + pasta +
                                       QStringLiteral(" onde serão salvos os arquivos XML não existe! "
                                                      "Deseja criar?"),
                                   QStringLiteral("Atenção"), mtConfirmation, mbYesNo, mbNo});
        if (r != mrYes || !QDir().mkpath(pasta)) {
            aviso(QStringLiteral(
                "Operação cancelada, devido o diretório onde serão salvos os arquivos xml, não "
                "existir!"));
            return false;
        }
    }
    // Ticked lines with no generator are dropped. The rest run in ascending order, whatever order
    // they were ticked in.
    std::vector<int> linhas;
    for (int l : escolhas.linhas)
        if (GeradoresLicitacao().count(l))
            linhas.push_back(l);
    std::sort(linhas.begin(), linhas.end());
    if (linhas.empty()) {
        aviso(QStringLiteral("Selecione um dos arquivos que deseja gerar!"));
        return false;
    }

    TParametrosGeracao p;
    p.Municipio = municipio;
    p.CodigoEntidade = CodigoTribunalEntidade(dm_, empresa);
    p.Pasta = pasta;
    p.Empresa = empresa;
    canal_.mostraAba(abaArquivos);
    canal_.limpa();
    canal_.defineRotulo({});
    // The total counts only the lines kept.
    canal_.defineProgressoTotal(0, int(linhas.size()));
    TGeracaoLicitacao g(dm_, canal_);
    int feitos = 0;
    QStringList semRegistros;
    for (int l : linhas) {
        p.Esquema = EsquemaLinhaLicitacao(l);
        // The label names the file being generated, then the last file written: a document that wrote
        // none gives back what it showed before.
        const QString rotuloAntes = canal_.rotulo();
        // restauraRotulo compares this count after the generator returns. If it has not changed,
        // the label goes back to the one shown before this line.
        const int gravadosAntes = g.arquivosGravados();
        const auto restauraRotulo = [&] {
            if (g.arquivosGravados() == gravadosAntes)
                canal_.defineRotulo(rotuloAntes);
        };
        try {
            if (canal_.cancelado())
                throw TCanceladoLicitacao{};
            // A higher count after the generator means this document had no records. Its
            // check-list text, looked up by line number, goes into the closing message.
            const int vazios = g.documentosSemRegistros();
            GeradoresLicitacao().at(l)(g, p);
            restauraRotulo();
            if (g.documentosSemRegistros() > vazios)
                semRegistros << LinhasDocumentosLicitacao().at(std::size_t(l)).texto;
        } catch (const TCanceladoLicitacao&) {
            // The stage and label are recorded before the label is restored, so the cancel names
            // what was being generated.
            canal_.registraCancelamento(g.vEtapaAtual(), canal_.rotulo());
            restauraRotulo();
            canal_.mostraAba(abaErros);
            canal_.mostraMensagem({QStringLiteral("Operação cancelada pelo usuário!"),
                                   QStringLiteral("Atenção"), mtWarning, mbOKOnly, -1});
            return false;
        } catch (const TErroZeltra& e) {
            restauraRotulo();
            // Only the stage that threw is marked failed. Lines already finished keep their state.
            canal_.defineEstadoLinha(g.vEtapaAtual(), eslFalhou);
            canal_.adicionaLinhaLog(QStringLiteral("ERRO: ") + e.mensagem());
            canal_.mostraMensagem(
                {QStringLiteral("Erro ao Gerar o xml!") + QStringLiteral("\r") + e.mensagem(),
                 {},
                 mtError,
                 mbOKOnly,
                 -1});
            canal_.mostraAba(abaErros);
            return false;
        }
        canal_.defineProgressoTotal(++feitos, int(linhas.size()));
    }
    // Errors that generators logged without throwing also count here. The run still returns true,
    // because every line ran.
    const bool comErro = !canal_.textoLog().trimmed().isEmpty();
    canal_.mostraMensagem(
        {MensagemFimLicitacao(comErro, g.arquivosGravados(), semRegistros), {}, mtInformation, mbOKOnly, -1});
    if (comErro)
        canal_.mostraAba(abaErros);
    return true;
}
