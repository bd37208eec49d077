/*
 * Runs a planning export from start to end. Gera resets the run state, then verifica checks the
 * registers and reads the year, folder, municipality and entity. despacha then calls the
 * generators of the ticked items in a fixed order: registers, re-send, PPA, LDO, LOA. encerra
 * picks the closing message or, after a cancel, puts back the files already written. Generators
 * build their documents through the frame methods here (Insere, sql, progresso, abre, salva,
 * falhou), which keep the current status row in i_, the document in progress in arquivo_ and the
 * replaced files in restauracao_. A cancel surfaces as TCanceladoPlanejamento thrown from
 * testaCancelamento and is settled only in encerra.
 */
#include "planning/TRodadaPlanejamento.h"
#include "core/Configuracao.h"
#include "core/Funcoes.h"
#include "core/Globais.h"
#include "core/TClientDataSet.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "monthly/TGravacaoMensal.h"
#include "planning/ConsultasPlanejamento.h"
#include "planning/FormatoPlanejamento.h"
#include "planning/TGeradorCadastroPlanejamento.h"
#include "planning/TGeradorLDO.h"
#include "planning/TGeradorLOA.h"
#include "planning/TGeradorPPA.h"
#include <QDir>
#include <algorithm>
#include <exception>

using ConsultasPlanejamento::reabre;
using FormatoPlanejamento::kAtencao;

namespace {
// Shown by encerra when every file replaced during a cancelled run could be put back.
const QString kCancelada = QStringLiteral("Operação Cancelada pelo Usuário!");
} // namespace

// Maps a start year to its four-year cycle by integer division: 2014 gives (2014-2006)/4+1 = 3,
// 2009 gives 1 and 2022 gives 5. Spaces are trimmed first; text that is not a number, or a year
// outside 2006-2025, gives an empty string.
QString CicloOrcamento(const QString& anoIni) {
    bool ok = false;
    const int ano = anoIni.trimmed().toInt(&ok);
    if (!ok || ano < 2006 || ano > 2025)
        return {};
    return QString::number((ano - 2006) / 4 + 1);
}

TRodadaPlanejamento::TRodadaPlanejamento(TDM& dm, TdmInicial& inicial, ICanalMensal& canal)
    : dm_(dm), ini_(inicial), canal_(canal) {}

TRodadaPlanejamento::~TRodadaPlanejamento() = default;

// Each generator entry builds a fresh generator object over this run and returns its answer, so no
// generator state outlives one call.
bool TRodadaPlanejamento::CADASTRO_PLANEJAMENTO(const QString& TIPO, const QString& MES,
                                                const QString& EXERC) {
    return TGeradorCadastroPlanejamento(*this).Cadastro(TIPO, MES, EXERC);
}

bool TRodadaPlanejamento::CADASTRO_PLANEJAMENTO_ODS() {
    return TGeradorCadastroPlanejamento(*this).CadastroODS();
}

bool TRodadaPlanejamento::LDO_INICIAL() {
    return TGeradorLDO(*this).Inicial();
}

bool TRodadaPlanejamento::LDO_ATUAL(const QString& MES) {
    return TGeradorLDO(*this).Atualizada(MES);
}

bool TRodadaPlanejamento::LOA_INICIAL() {
    return TGeradorLOA(*this).Inicial();
}

bool TRodadaPlanejamento::LOA_ATUAL(const QString& MES) {
    return TGeradorLOA(*this).Atualizada(MES);
}

bool TRodadaPlanejamento::PPA_INICIAL() {
    return TGeradorPPA(*this).Inicial();
}

bool TRodadaPlanejamento::PPA_ATUAL(const QString& MES) {
    return TGeradorPPA(*this).Atualizado(MES);
}

// Lists only the plain files of the folder and compares each name to MERUVA.EXE ignoring case; a
// missing folder lists nothing and answers false.
bool TRodadaPlanejamento::ExisteExecutavelPlanejamento(const QString& pasta) {
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList(QDir::Files))
        if (nome.compare(QLatin1String("MERUVA.EXE"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---- Status list, log and progress ----------------------------------------------------------------

void TRodadaPlanejamento::marcaEtapa(int linha, int estado) {
    canal_.defineEstadoLinha(linha, estado);
}

void TRodadaPlanejamento::adicionaErro(const QString& linha) {
    canal_.adicionaLinhaLog(linha);
}

// The row's name is the channel's current caption and its record count is the progress bar's total
// at this moment, so callers set the total first (sql calls progresso, then Insere). The bar then
// restarts at 0 and the new row becomes i_, the row that estado marks.
int TRodadaPlanejamento::Insere(const QString& descricao) {
    TLinhaLista l;
    l.nome = canal_.legenda();
    l.registros = QString::number(canal_.totalBarra(TBarra::Progresso));
    l.descricao = descricao;
    l.estado = eeNova;
    i_ = canal_.adicionaLinha(l);
    canal_.definePosicaoBarra(TBarra::Progresso, 0);
    canal_.mostraLinha(i_);
    canal_.processaMensagens();
    return i_;
}

// posicao defaults to 0, so progresso(n) starts a fresh bar of n steps.
void TRodadaPlanejamento::progresso(int total, int posicao) {
    canal_.defineTotalBarra(TBarra::Progresso, total);
    canal_.definePosicaoBarra(TBarra::Progresso, posicao);
}

void TRodadaPlanejamento::avanca() {
    canal_.definePosicaoBarra(TBarra::Progresso, canal_.posicaoBarra(TBarra::Progresso) + 1);
}

// The command text and parameters are replaced on the same dataset, so one q can serve successive
// statements. On success the new row shows the record count and is set in progress; any exception
// marks row i_ failed, logs the text and shows it in a warning box.
bool TRodadaPlanejamento::sql(TClientDataSet& q, const QString& no, const QString& texto,
                              const QVariantMap& parametros) {
    try {
        q.close();
        q.setCommandText(texto);
        q.setParams(parametros);
        canal_.processaMensagens();
        q.open();
        progresso(q.recordCount());
        Insere(no);
        estado(eeAndamento);
        return true;
    } catch (const std::exception& e) {
        estado(eeFalhou);
        adicionaErro("ERRO: " + TextoDoErro(e));
        canal_.mostraMensagem({TextoDoErro(e), kAtencao, mtWarning, mbOKOnly});
        return false;
    }
}

// A planning cancel asks nothing: the request is its answer, and holds for the rest of the run.
void TRodadaPlanejamento::testaCancelamento() {
    // The screen's queued events run first, so a click on Cancelar made since the last check is
    // seen here. The throw unwinds the generator without writing its file, up to Gera's handler.
    canal_.processaMensagens();
    if (canal_.confirmaCancelamento())
        throw TCanceladoPlanejamento{};
}

// Opens the client query on first use; a field the query lacks yields an empty string rather than
// an error.
QString TRodadaPlanejamento::cliente(const QString& campo) {
    if (!dm_.QrCliente.active())
        dm_.QrCliente.open();
    return dm_.QrCliente.temCampo(campo) ? dm_.QrCliente.asString(campo) : QString();
}

// The total is set to 1 before Insere so the Descritor row shows one record, and that row is
// remembered as the document's first for salva.
void TRodadaPlanejamento::abreDescritor(const QString& nomeArquivo) {
    arquivo_ = nomeArquivo;
    canal_.defineLegenda(nomeArquivo);
    progresso(1);
    primeiraLinha_ = Insere(QStringLiteral("Descritor"));
    estado(eeAndamento);
}

void TRodadaPlanejamento::salva(const TXMLDocument& doc, const QString& tipo) {
    // The file goes to the XML folder set by verifica, under the name abreDescritor kept.
    const QString caminho = CaminhoSaida(vDiretorioXML, arquivo_);
    // The document's rows, which a cancel that puts the file back shows undone.
    std::vector<int> linhas;
    // std::max keeps the range from starting at -1 when no descriptor row was opened; e.g.
    // primeiraLinha_ 4 and i_ 9 keeps rows 4 to 9.
    for (int linha = std::max(0, primeiraLinha_); linha <= i_; ++linha)
        linhas.push_back(linha);
    // Written or failed, the document is no longer the one a cancel interrupts; the ledger holds the
    // file only once it is written.
    arquivo_.clear();
    // The earlier content is captured before the write. If GravaArquivoXML throws, Registra is
    // skipped and the exception reaches the caller, which inside documento means falhou.
    auto anterior = restauracao_.Preserva(caminho);
    GravaArquivoXML(doc.XML(), caminho, tipo);
    restauracao_.Registra(std::move(anterior), linhas);
}

// Clearing arquivo_ means a later cancel does not name this failed document as the interrupted
// one.
void TRodadaPlanejamento::falhou(const QString& mensagem) {
    arquivo_.clear();
    estado(eeFalhou);
    adicionaErro("ERRO: " + mensagem);
    canal_.mostraMensagem({mensagem, kAtencao, mtWarning, mbOKOnly});
}

QString TRodadaPlanejamento::leiInicial(const QString& sql, const QString& semLei,
                                        const QString& incompleta) {
    TClientDataSet q(&dm_.Conexao);
    reabre(q, sql);
    // Only the first row is read. No row gives a Leis/Decretos row and the semLei line; a row
    // whose LEI is empty gives a Lei: row, still failed, and the incompleta line.
    const QString lei = q.isEmpty() ? QString() : q.asString("LEI");
    Insere(q.isEmpty() ? QStringLiteral("Leis/Decretos") : "Lei: " + lei);
    estado(lei.isEmpty() ? eeFalhou : eeConcluida);
    if (lei.isEmpty())
        adicionaErro(q.isEmpty() ? semLei : incompleta);
    return lei;
}

QString TRodadaPlanejamento::numeroLei(const QString& numero, const QVariant& data, const QString& semNumero,
                                       const QString& semData, bool& falta) {
    const QString ano = FormatoPlanejamento::anoLei(data);
    if (!numero.isEmpty() && !ano.isEmpty())
        return numero + "/" + ano;
    adicionaErro(numero.isEmpty() ? semNumero : semData);
    falta = true;
    // The fallback keeps the field filled: number 12 with no date gives 12 plus the exercise year
    // (12/2024 when Ano is 2024), and no number gives 0/2024. falta is only ever set, never
    // cleared, so one flag can gather several laws.
    return (numero.isEmpty() ? QStringLiteral("0") : numero) + "/" + Ano;
}

// E is trimmed and read as an integer to locate EMPRESA in the entity register, which is opened on
// first use; the answer is that row's CODZELTRA. Both failure paths log and return 0 without
// throwing.
int TRodadaPlanejamento::RETORNA_ENTIDADE(const QString& E, const QString& MODULO) {
    if (E.trimmed().isEmpty()) {
        adicionaErro(MODULO + " SEM ESPECIFICAÇÃO DA ENTIDADE CONTÁBIL");
        return 0;
    }
    if (!ini_.CdsEntidade.active())
        ini_.CdsEntidade.open();
    if (ini_.CdsEntidade.locate("EMPRESA", {E.trimmed().toInt()}))
        return ini_.CdsEntidade.asInteger("CODZELTRA");
    adicionaErro(MODULO + "-> ENTIDADE: " + E + " NÃO ENCONTRADA NAS CONFIGURAÇÕES INICIAIS");
    return 0;
}

// ---- The run ----------------------------------------------------------------------------------------

bool TRodadaPlanejamento::avisa(const QString& t) {
    // Always false, so a check can end with return avisa(...).
    canal_.mostraMensagem({t, kAtencao, mtWarning, mbOKOnly});
    return false;
}

// True when the statement returns no row.
bool TRodadaPlanejamento::vazia(const QString& sql) {
    TConsulta q(dm_.Conexao, sql);
    q.abre();
    return q.eof();
}

// The checks run in order and the first failure shows its box and ends the run. They are:
// something ticked, then court codes for entities, organs and units used by the budget tables,
// then the exercise year, the entity, the municipality code and the XML folder.
bool TRodadaPlanejamento::verifica(const TEscolhasPlanejamento& e) {
    bool algum = false;
    for (bool b : e.itens)
        algum = algum || b;
    if (!algum)
        return avisa("Marque abaixo da palavra \"PLANEJAMENTO\" os arquivos que deseja criar!");

    if (!vazia("select * from tabempresa where (tabempresa.empresa in (select empresa from desorc) or  "
               "tabempresa.empresa in (select empresa from desdis) or  tabempresa.empresa in (select "
               "empresa from descon)) and  tabempresa.codzeltra is null"))
        return avisa(
            "Existem empresas sem especificação do codigo Zeltra fornecido pelo TCE. Entre na opção "
            "\"Configurações Iniciais\" e informe o codigo Zeltra de cada uma das entidades existentes!");
    if (!vazia("SELECT PODER||ORGAO UO,NOME,CODZELTRA,PODER,ORGAO FROM TABORGAO WHERE (PODER||ORGAO IN "
               "(SELECT PODER||ORGAO FROM DESORC) OR        PODER||ORGAO IN (SELECT PODER||ORGAO FROM "
               "DESDIS WHERE EXTRA='N')) AND TABORGAO.CODZELTRA IS NULL ORDER BY PODER,ORGAO"))
        return avisa("Existem Unidades Orçamentárias sem especificação do codigo zeltra fornecido pelo TCE. "
                     "Entre na opção \"Configurações Iniciais\" e informe o codigo Zeltra de cada uma das "
                     "Unidades Orçamentárias existentes!");
    if (!vazia("SELECT * FROM TABUNIDADE WHERE (CODLO IN (SELECT CODLO FROM DESORC) OR CODLO IN (SELECT "
               "CODLO FROM DESDIS WHERE EXTRA='N')) AND TABUNIDADE.CODZELTRA IS NULL ORDER BY "
               "PODER,ORGAO,UNIDADE"))
        return avisa("Existem Unidades Executoras sem especificação do codigo zeltra fornecido pelo TCE. "
                     "Entre na opção \"Configurações Iniciais\" e informe o codigo Zeltra de cada uma das "
                     "Unidades Executoras existentes!");
    try {
        TClientDataSet exercicio(&dm_.Conexao);
        reabre(exercicio, QStringLiteral("SELECT MEXER FROM CADCLI"));
        // Ano keeps the first four characters of MEXER. It must be set before the folder look-up
        // below, whose key is DIR plus the year, and before numeroLei's fallback uses it.
        Ano = exercicio.asString("MEXER").left(4);
    } catch (const std::exception& ex) {
        adicionaErro("ERRO: " + TextoDoErro(ex));
        return avisa(TextoDoErro(ex));
    }
    const QString empresa = cliente(QStringLiteral("EMPRESA")).trimmed();
    if (empresa.isEmpty())
        return avisa(
            "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu "
            "\"Parametros\" \"Informações da Entidade\" e especifique a Entidade Contábil referente a "
            "este controle contábil!");
    vDiretorioXML = ValorZeltra(vCNPJCliente, "DIR" + Ano);
    // Takes four characters from offset 29 of the stored value; a value of 29 characters or fewer
    // yields an empty string, which the check below rejects.
    vMunicipio = ValorZeltra(vCNPJCliente, QStringLiteral("SIAFI_CODIGO")).mid(29, 4);
    vEntidade = QString::number(RETORNA_ENTIDADE(empresa, QStringLiteral("MODULO CONTAS:")));
    if (vMunicipio.trimmed().isEmpty())
        return avisa("O código SIAFI do municipio não foi informado! Entre em \"Configurações Iniciais\" e "
                     "informe!");
    if (vDiretorioXML.isEmpty())
        return avisa("O diretório onde serão salvos os arquivos XML não foi especificado! Entre em "
                     "\"configurações Iniciais\" e especifique!");
    if (!TDM::Diretorio(vDiretorioXML, false))
        return avisa("O diretório " + vDiretorioXML + " onde serão salvos os arquivos XML não existe!");
    return true;
}

// Resets the per-run state before anything runs: no document in progress, no generators counted,
// an empty ledger of replaced files. SOMAMETA is true unless the client's ADP_SOMAMETA is exactly
// P.
void TRodadaPlanejamento::Gera(const TEscolhasPlanejamento& e) {
    bool sucesso = true;
    bool verificada = false;
    pacote = e.pacote;
    quadrimestreEscolhido = e.quadrimestre;
    arquivo_.clear();
    chamados_ = 0;
    restauracao_.Descarta();
    canal_.retomaRodada();
    ini_.SOMAMETA = cliente(QStringLiteral("ADP_SOMAMETA")) != QLatin1String("P");
    canal_.mostraAba(abaArquivos);
    canal_.processaMensagens();
    // A TCanceladoPlanejamento leaves sucesso as it was, because encerra asks the channel about
    // the cancel itself. A TParadaPlanejamento only clears sucesso and shows no box.
    try {
        if (!verifica(e)) {
            sucesso = false;
        } else {
            verificada = true;
            // The log and the list are cleared only after the checks pass, and verificada records
            // that what the log now holds belongs to this run.
            canal_.limpaLog();
            canal_.limpaLista();
            despacha(e, sucesso);
        }
    } catch (const TCanceladoPlanejamento&) {
    } catch (const TParadaPlanejamento&) {
        sucesso = false;
    } catch (const std::exception& ex) {
        // A registers generator or a check that failed outright: the run ends here.
        sucesso = false;
        adicionaErro("ERRO: " + TextoDoErro(ex));
        canal_.mostraMensagem({TextoDoErro(ex), kAtencao, mtError, mbOKOnly});
    }
    // encerra runs on every path, a cancel included.
    encerra(sucesso, verificada);
}

// A failed PPA or LDO pre-check returns from here, and no later item runs. A generator answering
// false only clears sucesso, and the next item still runs.
void TRodadaPlanejamento::despacha(const TEscolhasPlanejamento& e, bool& sucesso) {
    const bool inicial = e.pacote == ppInicial;
    // Periods 0, 1 and 2 map to months 04, 08 and 12; e.g. quadrimestre 1 gives 08. A value of -1,
    // or any other, gives an empty month.
    static const char* meses[] = {"04", "08", "12"};
    const QString mes =
        e.quadrimestre >= 0 && e.quadrimestre < 3 ? QString::fromLatin1(meses[e.quadrimestre]) : QString();
    // A cancel seen between items starts no further generator; the items with checks or a question
    // look before them as well.
    auto chama = [&](auto&& gerador) {
        testaCancelamento();
        canal_.mostraBotaoGerar(false);
        // chamados_ counts the generators started, whatever they answered; encerra reads a count
        // of 0 as a run in which every ticked item was skipped.
        ++chamados_;
        if (!gerador())
            sucesso = false;
    };
    // An item that needs a package type or a four-month period it did not get writes nothing, and the
    // log says so.
    auto pula = [&](const char* item) {
        // The reason follows the package: with none chosen it asks for a package type, otherwise
        // the period was missing.
        adicionaErro(QStringLiteral("ERRO: ") + QLatin1String(item) +
                     QStringLiteral(": nenhum arquivo foi gerado; ") +
                     (e.pacote == ppNenhum ? QStringLiteral("especifique primeiramente o tipo de pacote!")
                                           : QStringLiteral("informe o Quadrimestre de referência!")));
    };
    // Pre-checks for the LDO. The planning executable must lie in the program folder. Rows in
    // PPAPROG with none in PPA_PROGRAMA refuse the run.
    auto checaPlano = [&]() {
        if (!ExisteExecutavelPlanejamento(PastaPrograma()))
            return avisa(
                "Geração do Arquivo XML não Permitida!!!\nEfetue a Atualização do Módulo PPA/LDO!!!");
        if (!vazia(QStringLiteral("SELECT * FROM PPAPROG")) &&
            vazia(QStringLiteral("SELECT * FROM PPA_PROGRAMA")))
            return avisa("Geração do Arquivo XML não Permitida!!!\nEntre no Módulo PPA\\LDO e efetue a "
                         "Conversão dos Dados!!!");
        return true;
    };

    // Initial registers take no month. Updated ones need the period's month and the exercise year;
    // with no period, or no package, the item is skipped with a log line.
    if (e.itens[ipCadastros]) {
        if (inicial)
            chama([&] { return CADASTRO_PLANEJAMENTO("I", {}, {}); });
        else if (!mes.isEmpty())
            chama([&] { return CADASTRO_PLANEJAMENTO("A", mes, Ano); });
        else
            pula("CADASTROS PLANEJAMENTO");
    }
    if (e.itens[ipReenvio]) {
        // Re-send runs for any package, none included. Only the updated package passes month and
        // year, and the month is empty when no period was chosen.
        if (e.pacote == ppAtualizado)
            chama([&] { return CADASTRO_PLANEJAMENTO("R", mes, Ano); });
        else
            chama([&] { return CADASTRO_PLANEJAMENTO("R", {}, {}); });
    }
    if (e.itens[ipPPA]) {
        // The cancel is checked before the pre-checks as well, so a pending cancel shows no
        // pre-check box.
        testaCancelamento();
        if (inicial) {
            // Without revenue rows the initial PPA is refused and despacha returns, so the LDO and
            // LOA are not attempted either.
            if (vazia(QStringLiteral("SELECT * FROM PPA_RECEITA"))) {
                sucesso =
                    avisa("Digitação/Evolução da Receita não Encontrada!!!\n\nEntre  no Módulo PPA/LDO, "
                          "clique  no  menu PPA > 04 - Receita Digitada e \n05 - Evolução da Receita e "
                          "efetue a inclusão/alteração das informações!!!");
                return;
            }
            chama([&] { return PPA_INICIAL(); });
        } else if (mes.isEmpty()) {
            // An updated PPA without a period returns too, unlike the registers, LDO and LOA,
            // which skip with a log line.
            sucesso = avisa(QStringLiteral("Informe o Quadrimestre de referência!"));
            return;
        } else {
            chama([&] { return PPA_ATUAL(mes); });
        }
    }
    if (e.itens[ipLDO]) {
        testaCancelamento();
        if (!checaPlano()) {
            sucesso = false;
            return;
        }
        if (inicial) {
            // The information box is shown before the initial LDO generator runs; chama checks for
            // a cancel once more after it is closed.
            canal_.mostraMensagem(
                {QStringLiteral("Efetue a conferencia das Metas Fiscais no Módulo PPA/LDO > Menu "
                                "LDO > Digitação da LDO > Metas Fiscais, pois, após o "
                                "armazenamento da LDO Inicial o mesmo não poderá ser alterado!"),
                 {},
                 mtInformation,
                 mbOKOnly});
            chama([&] { return LDO_INICIAL(); });
        } else if (!mes.isEmpty()) {
            chama([&] { return LDO_ATUAL(mes); });
        } else {
            pula("LDO");
        }
    }
    if (e.itens[ipLOA]) {
        testaCancelamento();
        if (inicial) {
            chama([&] { return LOA_INICIAL(); });
        } else {
            // The updated LOA refuses a client row without an entity before it looks at the
            // period.
            if (!vazia(QStringLiteral("SELECT * FROM CADCLI WHERE EMPRESA IS NULL"))) {
                sucesso =
                    avisa("Entre no Módulo Orçamento, Menu Parâmetros > Informações da Entidade e informe a "
                          "Entidade!!!");
                return;
            }
            if (!mes.isEmpty())
                chama([&] { return LOA_ATUAL(mes); });
            else
                pula("LOA");
        }
    }
}

// A run stopped by a check wrote nothing: the previous run's log left on screen does not make it a
// run with files to look at.
void TRodadaPlanejamento::encerra(bool sucesso, bool verificada) {
    // A click on "Cancelar" while the last file was written is seen before the button goes.
    canal_.processaMensagens();
    // chama hid the Gerar button; every run ends by showing it again.
    canal_.mostraBotaoGerar(true);
    // A cancelled run, a request after the last save included, puts the files it wrote back to what
    // they were, and their rows say so; any other run keeps them.
    if (canal_.confirmaCancelamento()) {
        // Only a document left unwritten is named as the cancelled one.
        canal_.registraCancelamento(arquivo_.isEmpty() ? -1 : i_, arquivo_);
        // MostraRestauracao gets the result of putting the replaced files back. True leads to the
        // plain cancel box; false leads to the errors tab and a box pointing to the log.
        if (MostraRestauracao(canal_, restauracao_.Restaura(dm_.Conexao))) {
            canal_.mostraMensagem({kCancelada, kAtencao, mtWarning, mbOKOnly});
        } else {
            canal_.mostraAba(abaErros);
            canal_.mostraMensagem({QStringLiteral("Operação Cancelada pelo Usuário, mas nem tudo pôde ser "
                                                  "restaurado: verifique os erros encontrados na aba \"Log "
                                                  "Erros\"!"),
                                   kAtencao, mtWarning, mbOKOnly});
        }
    } else if (sucesso && chamados_ == 0) {
        // Ticked items that need a package type or a four-month period they did not get.
        canal_.mostraMensagem(
            {pacote == ppNenhum
                 ? QStringLiteral("Nenhum arquivo foi gerado! Especifique primeiramente o tipo de pacote!")
                 : QStringLiteral("Nenhum arquivo foi gerado! Informe o Quadrimestre de referência!"),
             kAtencao, mtWarning, mbOKOnly});
    } else if (verificada && !canal_.textoLog().trimmed().isEmpty()) {
        // Errors were logged in a run that passed the checks, so this warning and the errors tab
        // take the place of the success box.
        canal_.mostraMensagem({QStringLiteral("Arquivos gerados, verifique os erros encontrados na aba \"Log "
                                              "Erros\"!"),
                               kAtencao, mtWarning, mbOKOnly});
        canal_.mostraAba(abaErros);
    } else if (sucesso)
        canal_.mostraMensagem(
            {QStringLiteral("Arquivos gerados com sucesso!"), QStringLiteral("OK"), mtInformation, mbOKOnly});
    // The ledger is emptied on every ending, so nothing after this run can restore its files.
    restauracao_.Descarta();
    canal_.retomaRodada();
}
