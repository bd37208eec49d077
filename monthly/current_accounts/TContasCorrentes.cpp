/*
 * Builds the monthly current-accounts document. contasCorrentes reads the exercise year and client
 * flags, checks the month, works out the period and file name, and corrects the entity's journal
 * before handing the chosen part to geraDocumento. geraDocumento writes the one-record header and
 * sets the balance-check and journal-conversion flags. It then runs one TConstrutorRegistroCC per
 * record kind of each part in order, all streaming into the same account item and sharing one
 * error flag. The part comes from seven screen boxes: all seven mean the whole document, exactly
 * one means that part, and anything else stops the run.
 */
#include "monthly/current_accounts/TContasCorrentes.h"
#include "bindings/TDocumentoMensal.h"
#include "bindings/ZELTRA_CONTASCORRENTES_2023_A.h"
#include "core/Funcoes.h"
#include "core/Relogio.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TRestauracaoRodada.h"
#include "monthly/IFasesMensais.h"
#include "monthly/TDataFinalizacao.h"
#include "monthly/TGravacaoMensal.h"
#include "monthly/TTravaLiberada.h"
#include "monthly/TVerificacoesDiario.h"
#include "monthly/TdmMensais.h"
#include "monthly/current_accounts/TConstrutorRegistroCC.h"
#include "monthly/current_accounts/TTiposRegistroCC.h"
#include <QFile>
#include <memory>

using namespace ZELTRA_CONTASCORRENTES_2023_A;

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// The client record read afresh.
TClientDataSet& cliente(TdmMensais& m) {
    TClientDataSet& c = m.dm().QrCliente;
    // Closed first so that a dataset already open is queried again instead of being reused as it
    // stands.
    c.close();
    c.open();
    return c;
}

} // namespace

TContasCorrentes::TContasCorrentes(TdmMensais& mensais) : m_(mensais) {}

void TContasCorrentes::Registra(TFasesMensais& fases) {
    // Each call builds a fresh TContasCorrentes, so no member state carries over from one run to
    // the next.
    fases.contasCorrentes = [](TdmMensais& m) { TContasCorrentes(m).contasCorrentes(); };
    fases.arquivosContasCorrentes = [](TdmMensais& m) { return Arquivos(m); };
}

// The names of earlier versions.
static QStringList NomesAntigos(const TdmMensais& m) {
    const QString t = m.escolhas.tipoTexto, a = m.ANOSCHEMA, mes = m.escolhas.mesTexto;
    return {t + QStringLiteral("_CONTASCORRENTES_") + a + QStringLiteral("_A") + mes + QStringLiteral(".XML"),
            t + QStringLiteral("_") + a + QStringLiteral("_") + mes +
                QStringLiteral("_CONTAS-CORRENTES_A.XML")};
}

// The part boxes of the screen, as the document reads them.
static int ParteMarcada(TdmMensais& m) {
    bool marcadas[7];
    // Box i+1 stands for part i+1, so marcadas[0] is part 1.
    for (int i = 0; i < 7; ++i)
        marcadas[i] = m.verificaCheckBox(i + 1);
    return TContasCorrentes::ParteEscolhida(marcadas);
}

QStringList TContasCorrentes::Arquivos(TdmMensais& m) {
    QStringList nomes = NomesAntigos(m);
    const int parte = ParteMarcada(m);
    // Only a valid choice (0 for the whole document, or a single part) adds the current name; with
    // no box or several boxes ticked, only the old names are listed.
    if (parte >= 0)
        nomes << NomeArquivo(m.escolhas.tipoTexto, m.ANOSCHEMA, m.Mes(), m.escolhas.mesTexto, parte);
    return nomes;
}

QString TContasCorrentes::NomeArquivo(const QString& tipoPacote, const QString& anoSchema, int mes,
                                      const QString& nomeMes, int parte) {
    // For tipo X, anoSchema 2023, mes 3, nomeMes MARCO and parte 2 this gives
    // X_2023_03_MARCO_CONTAS-CORRENTES_A.XML_Parte2. The part goes after the extension, and a
    // parte of 0 or outside 1 to 7 adds nothing.
    return tipoPacote + QStringLiteral("_") + anoSchema + QStringLiteral("_") +
           QString::number(mes).rightJustified(2, '0') + QStringLiteral("_") + nomeMes +
           QStringLiteral("_CONTAS-CORRENTES_A.XML") +
           (parte >= 1 && parte <= 7 ? QStringLiteral("_Parte") + QString::number(parte) : QString());
}

std::vector<int> TContasCorrentes::TagsDaParte(int parte) {
    std::vector<int> tags;
    for (const TRegistroCC* r : RegistrosDaParte(parte))
        tags.push_back(r->tag);
    return tags;
}

QString TContasCorrentes::LinhaRegistroAusente(const TRegistroCC& registro) {
    return QStringLiteral("ERRO: O REGISTRO (") + QString::number(registro.tag) + QStringLiteral(")") +
           QString::fromLatin1(registro.elemento) +
           QStringLiteral(" AINDA NÃO É GERADO; O ARQUIVO DE CONTAS CORRENTES FICA INCOMPLETO!");
}

QStringList TContasCorrentes::RegistrosAusentes(int parte) {
    QStringList linhas;
    // Parte 0 walks parts 1 to 7, and any other value walks only itself; each record whose tag has
    // no kind gets one error line.
    for (int p = parte == 0 ? 1 : parte; p <= (parte == 0 ? 7 : parte); ++p)
        for (const TRegistroCC* r : RegistrosDaParte(p))
            if (!TTiposRegistroCC::PorTag(r->tag))
                linhas << LinhaRegistroAusente(*r);
    return linhas;
}

int TContasCorrentes::ParteEscolhida(const bool marcadas[7]) {
    int quantas = 0, qual = -1;
    for (int i = 0; i < 7; ++i)
        if (marcadas[i]) {
            ++quantas;
            qual = i + 1;
        }
    // Seven ticks give 0 for the whole document, and a single tick gives its part (box 3 alone
    // gives 3). No tick, or two to six ticks, give -1.
    if (quantas == 7)
        return 0;
    return quantas == 1 ? qual : -1;
}

void TContasCorrentes::corrigeDiario(const QString& entidade) {
    TTravaLiberada trava(QStringLiteral("TDO"), entidade, m_.CONJUNTO);
    // A blank entity skips every correction, so no UPDATE runs with an empty UG.
    if (!entidade.trimmed().isEmpty()) {
        auto executa = [&](const QString& sql, const QString& fonte) {
            m_.sqlAtualiza.setSql(sql);
            m_.sqlAtualiza.setParam(QStringLiteral("UG"), entidade.trimmed());
            // FONTE is bound only when the statement names it, so the empty source passed to the
            // first UPDATE is never used.
            if (m_.sqlAtualiza.temParametro(QStringLiteral("FONTE")))
                m_.sqlAtualiza.setParam(QStringLiteral("FONTE"), fonte);
            m_.sqlAtualiza.executa();
        };
        executa(
            QStringLiteral("UPDATE CONDIA_TCE SET VINGRUPO='110',VINCODIGO='000' WHERE VINGRUPO='001' AND "
                           "VINCODIGO='001' AND CONDIA_TCE.UG = :UG"),
            {});
        // The default source is the FONGRUPO row whose value casts to integer 1, such as '1' or
        // '01'; with no such row, padrao stays empty.
        TConsulta q(m_.dm().Conexao,
                    QStringLiteral("SELECT FONGRUPO FROM FONGRUPO WHERE CAST(FONGRUPO AS INTEGER)=1 "));
        q.abre();
        const QString padrao = q.eof() ? QString() : q.texto(QStringLiteral("FONGRUPO"));
        q.fecha();
        // Without a default source the corrections would blank every source of the journal.
        if (!padrao.isEmpty()) {
            executa(QStringLiteral("UPDATE CONDIA_TCE SET FONGRUPO=:FONTE WHERE FONGRUPO IS NULL AND "
                                   "CONDIA_TCE.UG = :UG"),
                    padrao);
            // Runs after the NULL pass, so lines with no source and lines whose source is missing
            // from FONGRUPO both end on the default.
            executa(
                QStringLiteral("UPDATE CONDIA_TCE SET FONGRUPO=:FONTE WHERE FONGRUPO NOT IN (SELECT FONGRUPO "
                               "FROM FONGRUPO) AND CONDIA_TCE.UG = :UG"),
                padrao);
        }
    }
    trava.repoe();
}

void TContasCorrentes::contasCorrentes() {
    // The exercise and the client flags.
    TClientDataSet& cli = m_.dm().QrCliente;
    if (!cli.active())
        cli.open();
    // The three link flags count as on only when the trimmed column is exactly S.
    const int ano = cli.asInteger("MEXER");
    const bool vinculo = cli.asString("VINC_ZELTRA").trimmed() == QLatin1String("S");
    const bool cronograma = cli.asString("VINC_CRODES_ZELTRA").trimmed() == QLatin1String("S");
    const bool previsao = cli.asString("VINC_PREVRECORC_ZELTRA").trimmed() == QLatin1String("S");
    // Closed here; geraDocumento reads further fields through cliente, which opens it again.
    cli.close();

    // The month and its period.
    if (m_.escolhas.mesTexto.trimmed().isEmpty()) {
        m_.MsgDialog(QStringLiteral("Informe o mês de referência!"), kAtencao, FlagsMsg::IconeAviso);
        return;
    }
    const int mes = m_.Mes();
    std::optional<QDate> fechamento;
    // Months 13 and up need the entity's finalization date; regular months pass an empty optional
    // to Monta.
    if (mes >= 13) {
        fechamento = DataFinalizacao(m_.dm().Conexao, TEscopoFinalizacao::DaEntidade(m_));
        if (!fechamento) {
            // No document is written, so the run must not report success.
            m_.adicionaLinhaMemo(
                QStringLiteral("ERRO: Não foi encontrado nenhum lançamento de finalização da entidade ") +
                m_.ENTIDADE.trimmed() + QStringLiteral(": as contas correntes do mês de ") +
                m_.escolhas.mesTexto + QStringLiteral(" não foram geradas."));
            m_.MsgDialog(
                QStringLiteral("Não foi encontrado nenhum lançamento de finalização! Portanto não será "
                               "possível calcular o balancete!"),
                kAtencao, FlagsMsg::IconeAviso);
            return;
        }
    }
    TPeriodoContasCorrentes periodo =
        TPeriodoContasCorrentes::Monta(mes, ano, fechamento, TEscopoEntidade::DaRodada(m_));
    // From 2010 on, the client's flags decide. In 2008 and 2009 all three are on, and before 2008
    // all are off, so for ano 2009 vinculoAtivo is true even when VINC_ZELTRA is not S.
    periodo.vinculoAtivo = ano >= 2010 ? vinculo : ano >= 2008;
    periodo.cronogramaAtivo = ano >= 2010 ? cronograma : ano >= 2008;
    periodo.previsaoAtiva = ano >= 2010 ? previsao : ano >= 2008;
    m_.FILTRO_CONTA = periodo.filtroConta;
    m_.FILTRO_VERIFIC = periodo.filtroVerific;
    // The detail filter is appended to, while the account and check filters are replaced.
    m_.FILTRO_DETALHAMENTO += periodo.filtroDetalhamento;

    // Older names of the file go; the label names the new one.
    for (const QString& antigo : NomesAntigos(m_))
        ApagaArquivoSaida(m_, CaminhoSaida(m_.CAM, antigo));
    // Built without a part argument, this is the name the label shows; geraDocumento builds its
    // save name with the part.
    const QString arquivo = NomeArquivo(m_.escolhas.tipoTexto, m_.ANOSCHEMA, mes, m_.escolhas.mesTexto);
    m_.alteraLabel(arquivo);
    m_.processaMensagens();
    m_.atualizaProgressBar(TBarra::Progresso, 0, 0, false, false);

    try {
        // The journal corrections run before the lock check and the part check, so they stay
        // applied even when the run stops at either check.
        corrigeDiario(m_.ENTIDADE);
        if (!TVerificacoesDiario(m_).VerificaTravaDiario())
            return;
        const int parte = ParteMarcada(m_);
        if (parte < 0) {
            // No document is written, so the run must not report success.
            m_.adicionaLinhaMemo(QStringLiteral("Marcar apenas 1 parte por vez!"));
            m_.MsgDialog(QStringLiteral("Marcar apenas 1 parte por vez!"), kAtencao, FlagsMsg::IconeAviso);
            return;
        }
        geraDocumento(parte, periodo);
    } catch (const std::exception& e) {
        const QString erro = QString::fromUtf8(e.what());
        // Messages containing Field and, in any case, NOT FOUND go to VER_ERRO; any other
        // std::exception is logged with an ERRO: prefix and shown.
        if (erro.contains(QLatin1String("Field")) && erro.toUpper().contains(QLatin1String("NOT FOUND"))) {
            m_.VER_ERRO(erro);
        } else {
            m_.adicionaLinhaMemo(QStringLiteral("ERRO: ") + erro);
            m_.MsgDialog(erro, kAtencao, FlagsMsg::IconeAviso);
        }
    }
}

void TContasCorrentes::geraDocumento(int parte, const TPeriodoContasCorrentes& periodo) {
    const int mes = periodo.mes;
    // Made before the document's first row: a failed save or a put-back covers every row it lists.
    TGravacaoMensal gravacao(
        m_, NomeArquivo(m_.escolhas.tipoTexto, m_.ANOSCHEMA, mes, m_.escolhas.mesTexto, parte), mes,
        QStringLiteral("XML_CORRENTE"), 2);
    // The header: one record.
    m_.atualizaProgressBar(TBarra::Progresso, -1, 1, false, false);
    m_.Insere(QStringLiteral("Descritor"));
    QString schema;
    QString tipoDocumento = m_.escolhas.tipoTexto;
    // Regular months use the plain schema and set SCHEMA_CONTACORR. Closing months put the month
    // into both names: mes 13 with ANOSCHEMA 2023 gives ZELTRA_CONTASCORRENTES_13_2023_A and a
    // type ending in -ENCERRAMENTO-13-CONTA-CORRENTE, and they leave SCHEMA_CONTACORR as it was.
    if (mes <= 12) {
        schema = QStringLiteral("ZELTRA_CONTASCORRENTES_") + m_.ANOSCHEMA + QStringLiteral("_A");
        m_.SCHEMA_CONTACORR = schema;
        tipoDocumento += QStringLiteral("-CONTA-CORRENTE");
    } else {
        schema = QStringLiteral("ZELTRA_CONTASCORRENTES_") + QString::number(mes) + QStringLiteral("_") +
                 m_.ANOSCHEMA + QStringLiteral("_A");
        tipoDocumento +=
            QStringLiteral("-ENCERRAMENTO-") + QString::number(mes) + QStringLiteral("-CONTA-CORRENTE");
    }
    std::unique_ptr<TXMLDocument> doc;
    auto* raiz =
        AbreDocumentoMensal<TXMLCCDetalheMovimentoMensal_t>(doc, TDocumentoMensal::ContasCorrentes, schema);
    raiz->AddChild(QStringLiteral("Descritor"));
    TXMLCCDescritorContabil_t_gen* d = raiz->Descritor();
    d->SetAnoExercicio(periodo.exercicio());
    d->SetTipoDocumento(tipoDocumento);
    d->SetEntidade(TextoParaInteiro(m_.TCE));
    d->SetMunicipio(m_.SIAFI);
    d->SetDataCriacaoXML(Hoje().toString(QStringLiteral("yyyy-MM-dd")));
    d->SetMesExercicio(mes);
    m_.atualizaProgressBar(TBarra::Progresso, 1, -1, false, false);
    m_.alteraStatusXML(eslConcluida);

    // Whether the opening balances are compared, and the journal-conversion flag.
    TClientDataSet& cli = cliente(m_);
    const QString semXmlAntes = cli.asString("SEMXML");
    const bool semXml = !semXmlAntes.trimmed().isEmpty();
    // With SEMXML blank, balances are compared unless the month is January and CONSIDERA_ANOANT is
    // N. With SEMXML set, every month except January compares.
    if (!semXml)
        m_.verificasaldo = !(mes == 1 && cli.asString("CONSIDERA_ANOANT").trimmed() == QLatin1String("N"));
    else
        m_.verificasaldo = mes != 1;
    if (mes >= 10) {
        // From month 10 on, the statement has no WHERE, so SEMXML is cleared on every CADCLI row.
        m_.sqlAtualiza.setSql(QStringLiteral("UPDATE CADCLI SET SEMXML=NULL "));
        m_.sqlAtualiza.executa();
        // A cancel gives the client its flag back.
        if (semXml && m_.restauracao)
            m_.restauracao->GuardaDesfazer(
                [antes = semXmlAntes](TConexao& c) {
                    TConsulta q(c, QStringLiteral("UPDATE CADCLI SET SEMXML = :SEMXML"));
                    q.setParam(QStringLiteral("SEMXML"), antes);
                    q.executa();
                },
                gravacao.caminho());
    }
    try {
        // If reading the column throws, the message is shown and the run goes on with conversion
        // off.
        m_.CONVERSAO_DIARIO = cli.asString("CONVERSAO_DIARIO").trimmed() == QLatin1String("S");
    } catch (const std::exception& e) {
        m_.MsgDialog(QString::fromUtf8(e.what()), kAtencao, FlagsMsg::IconeAviso);
        m_.CONVERSAO_DIARIO = false;
    }

    // The account item and the record kinds. The records go to the file as they are built: a big
    // month holds hundreds of thousands.
    TXMLCCListaContasCorrentes_t* contas = raiz->ContasCorrentes()->Add();
    // Every kind writes into this one item; the stream must start before any builder runs so that
    // their rows go straight to the file.
    gravacao.IniciaFluxo(*doc, contas);
    // This one flag is shared by every builder of the run, so each kind starts from the value the
    // previous one left.
    bool erroTag = false;
    TFormaCC forma;
    forma.vinculo = periodo.vinculoAtivo;
    forma.previsao = periodo.previsaoAtiva;
    forma.conversao = m_.CONVERSAO_DIARIO;
    forma.cronograma = periodo.cronogramaAtivo;
    // A failed save stops the walk between parts as well as between kinds.
    for (int p = parte == 0 ? 1 : parte; p <= (parte == 0 ? 7 : parte) && !gravacao.falhou(); ++p) {
        if (p == 1) {
            // Revenue codes are checked once, before the first record of part 1; a stop here
            // returns without concluding the document.
            TVerificacoesDiario(m_).VerificaCodigoReceita();
            if (!m_.CONTINUA())
                return;
        }
        for (const TRegistroCC* registro : RegistrosDaParte(p)) {
            // PorTag receives the forma flags as well as the tag; a null result means there is no
            // kind for this tag under those flags.
            const TTipoRegistroCC* tipo = TTiposRegistroCC::PorTag(registro->tag, forma);
            // A kind without its builder leaves the document partial: the run must not end as a success.
            if (!tipo) {
                m_.adicionaLinhaMemo(LinhaRegistroAusente(*registro));
                continue;
            }
            // A file that can no longer be written gets nothing more staged for it.
            if (gravacao.falhou())
                break;
            // Each kind gets a fresh builder that shares contas, erroTag and the save path. False
            // means the user confirmed a cancel, and the run returns without Conclui.
            if (!TConstrutorRegistroCC(m_, periodo, *contas, erroTag, gravacao.caminho()).Executa(*tipo))
                return;
            if (!m_.CONTINUA())
                return;
        }
    }

    // The file and its log row; a failed save takes back the month's staging at once.
    gravacao.Conclui(*doc);
}
