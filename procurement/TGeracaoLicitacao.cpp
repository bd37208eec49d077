/*
 * Saves each bidding document and records that it was sent. Each step opens its query and adds a
 * row to the channel. The document's lines are written to a file, then the queued send-status
 * updates (CdsGrava) and the file copies are applied in one transaction. The row takes the file
 * name only after the commit. Statuses may name only listed tables and columns, and their values
 * are bound as typed parameters. Call novoDocumento before each document; a logged error sets the
 * flag that recusado reports.
 */
#include "procurement/TGeracaoLicitacao.h"
#include "core/Funcoes.h"
#include "core/Globais.h"
#include "core/GravaArquivoXML.h"
#include "core/Relogio.h"
#include "core/TClientDataSet.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "core/TdmLog.h"
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTime>
#include <optional>

namespace {

// This sets how a send-register value is converted before binding: kept as text, parsed as a
// dd.MM.yyyy date, or parsed as an integer.
enum class TTipoColuna { Texto, Data, Inteiro };

// The only tables and columns the send register may name: the statement is built from these.
const QStringList kTabelasEnvio = {QStringLiteral("CADLIC"),
                                   QStringLiteral("CADLICITACAO"),
                                   QStringLiteral("AJUSTE_ZELTRA"),
                                   QStringLiteral("AJUSTE_ZELTRA_EXECUCAO"),
                                   QStringLiteral("VIEWLIQ"),
                                   QStringLiteral("NOTA"),
                                   QStringLiteral("VIEWLIQ_DOCFISCAL"),
                                   QStringLiteral("DESSUB"),
                                   QStringLiteral("DESPES"),
                                   QStringLiteral("CONTRATOSADITAMENTO")};

// The lookup is an exact, case-sensitive match on an upper-cased name. A name that is not listed
// gives nullopt, which NomeConhecido turns into an error.
std::optional<TTipoColuna> TipoColunaEnvio(const QString& coluna) {
    static const std::vector<std::pair<QString, TTipoColuna>> colunas = {
        {QStringLiteral("NUMLIC"), TTipoColuna::Inteiro},
        {QStringLiteral("ENVIOTCE"), TTipoColuna::Texto},
        {QStringLiteral("ENVIOU_TCE"), TTipoColuna::Texto},
        {QStringLiteral("DTENVIO_TCE"), TTipoColuna::Data},
        {QStringLiteral("LOTEENVIO_TCE"), TTipoColuna::Inteiro},
        {QStringLiteral("CODAJUSTE"), TTipoColuna::Inteiro},
        {QStringLiteral("ID"), TTipoColuna::Inteiro},
        {QStringLiteral("PKEMP"), TTipoColuna::Inteiro},
        {QStringLiteral("NUMSUB"), TTipoColuna::Inteiro},
        {QStringLiteral("ENVIOU_TCE_CADOBRA"), TTipoColuna::Texto},
        {QStringLiteral("DTENVIO_TCE_CADOBRA"), TTipoColuna::Data},
        {QStringLiteral("LOTEENVIO_TCE_CADOBRA"), TTipoColuna::Inteiro},
        {QStringLiteral("ENVIOU_DOC_TCE"), TTipoColuna::Texto},
        {QStringLiteral("DTENVIO_DOC_TCE"), TTipoColuna::Data},
        {QStringLiteral("CODIGO"), TTipoColuna::Inteiro},
        {QStringLiteral("ENVIOU"), TTipoColuna::Texto},
        {QStringLiteral("DTENVIO"), TTipoColuna::Data},
        {QStringLiteral("ENVIO_TIPO_TCE"), TTipoColuna::Texto},
        {QStringLiteral("CODTCE"), TTipoColuna::Texto},
    };
    for (const auto& [nome, tipo] : colunas)
        if (nome == coluna)
            return tipo;
    return std::nullopt;
}

// The trimmed, upper-cased name is returned only if it is a listed table (tabela true) or column,
// so " despes " gives "DESPES". Any other name throws, so no unlisted identifier is concatenated
// into the statement.
QString NomeConhecido(const QString& nome, bool tabela) {
    const QString n = nome.trimmed().toUpper();
    if (tabela ? kTabelasEnvio.contains(n) : TipoColunaEnvio(n).has_value())
        return n;
    throw TErroZeltra(QStringLiteral("Registro de envio com %1 desconhecida: %2")
                          .arg(tabela ? QStringLiteral("tabela") : QStringLiteral("coluna"), nome));
}

QVariant ValorColuna(const QString& coluna, const QString& valor) {
    // The optional is dereferenced unchecked, because registraEnvio passes only names that
    // NomeConhecido has already accepted.
    switch (*TipoColunaEnvio(coluna)) {
    case TTipoColuna::Data: {
        // Register dates are dd.MM.yyyy, such as "05.03.2024"; ISO text fails here and throws.
        const QDate d = QDate::fromString(valor.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            throw TErroZeltra(QStringLiteral("Data inválida no registro de envio: %1").arg(valor));
        return d;
    }
    case TTipoColuna::Inteiro: {
        bool ok = false;
        // An empty or non-numeric value throws, so 0 is never bound in its place.
        const qint64 n = valor.trimmed().toLongLong(&ok);
        if (!ok)
            throw TErroZeltra(QStringLiteral("Número inválido no registro de envio: %1").arg(valor));
        return n;
    }
    case TTipoColuna::Texto:
        break;
    }
    // Text values are bound unchanged, without trimming.
    return valor;
}

} // namespace

QString DescricaoSemRegistros(const QString& etapa) {
    return etapa + QStringLiteral(": nenhum registro selecionado para envio");
}

// The last four characters are dropped as the extension, so "ABC.XML" with lote 3 gives
// "ABC_LT3.XML".
QString NomeArquivoLote(const QString& arquivo, int lote) {
    return arquivo.left(arquivo.size() - 4) + QStringLiteral("_LT") + QString::number(lote) +
           QStringLiteral(".XML");
}

TGeracaoLicitacao::TGeracaoLicitacao(TDM& dm, ICanalLicitacao& canal) : dm_(dm), canal_(canal) {}

// This clears everything kept per document: the error flag, the pending status updates and the
// pending copies.
void TGeracaoLicitacao::novoDocumento() {
    erro_ = false;
    CdsGrava.clear();
    descartaCopias();
}

// If an error was logged since novoDocumento, the current step's row is marked failed again.
bool TGeracaoLicitacao::recusado() {
    if (erro_)
        canal_.defineEstadoLinha(vEtapaAtual_, eslFalhou);
    return erro_;
}

void TGeracaoLicitacao::descartaCopias() {
    copias.clear();
    copiasArquivo.clear();
}

// Every logged error also sets the flag, so recusado returns true until the next novoDocumento.
void TGeracaoLicitacao::adicionaLinhaErro(const QString& texto) {
    erro_ = true;
    canal_.adicionaLinhaLog(texto);
    canal_.defineEstadoLinha(vEtapaAtual_, eslFalhou);
}

// With incrementa, posicao and total are ignored, and the bar advances by one while keeping its
// total.
void TGeracaoLicitacao::avancaProgresso(int posicao, int total, bool incrementa) {
    if (incrementa)
        canal_.defineProgresso(canal_.posicaoProgresso() + 1, canal_.totalProgresso());
    else
        canal_.defineProgresso(posicao, total);
}

// A row is added under the channel's current rotulo and becomes the current step for later state
// changes. A cancel request takes effect here, at the start of the next step, as
// TCanceladoLicitacao.
void TGeracaoLicitacao::iniciaEtapa(const QString& descricao, int registros) {
    TLinhaArquivo linha;
    linha.nome = canal_.rotulo();
    linha.registros = QString::number(registros);
    linha.descricao = descricao;
    linha.estado = eslAndamento;
    vEtapaAtual_ = canal_.adicionaLinha(linha);
    canal_.defineProgresso(0, canal_.totalProgresso());
    canal_.mostraLinha(vEtapaAtual_);
    if (canal_.cancelado())
        throw TCanceladoLicitacao{};
}

// The result is false on a read failure (row marked eslFalhaLeitura, warning shown) or when no
// records come back (row marked eslSemRegistros, counted in semRegistros_). It is true once the
// step's row is added with its record count.
bool TGeracaoLicitacao::abreConsultaEtapa(const QString& nome, const TTextoConsulta& consulta,
                                          TClientDataSet& dados) {
    dados.close();
    // The channel handles its pending events before the query runs.
    canal_.processaMensagens();
    try {
        dados.setCommandText(consulta.sql);
        dados.setParams(consulta.parametros);
        dados.open();
    } catch (const TErroZeltra& e) {
        dados.close();
        // The failing step gets its own row, never the previous step's.
        iniciaEtapa(nome, 0);
        adicionaLinhaErro(QStringLiteral("ERRO: ") + e.mensagem());
        // This overrides the eslFalhou set by adicionaLinhaErro, so a read failure shows apart
        // from other failures.
        canal_.defineEstadoLinha(vEtapaAtual_, eslFalhaLeitura);
        canal_.mostraMensagem({e.mensagem(), QStringLiteral("Atenção"), mtWarning, mbOKOnly, -1});
        return false;
    }
    canal_.defineProgresso(0, dados.recordCount());
    if (dados.isEmpty()) {
        iniciaEtapa(DescricaoSemRegistros(nome), 0);
        canal_.defineEstadoLinha(vEtapaAtual_, eslSemRegistros);
        ++semRegistros_;
        return false;
    }
    iniciaEtapa(nome, dados.recordCount());
    return true;
}

// The next batch is the stored maximum plus one. No row gives 1, and a null maximum reads as 0,
// which also gives 1.
int TGeracaoLicitacao::proximoLote() {
    const TTextoConsulta c = TZELTRA_LicSQL::sql_maxLoteEnvioTCE();
    TConsulta q(dm_.Conexao, c.sql);
    q.setParams(c.parametros);
    q.abre();
    return q.eof() ? 1 : q.valor(0).toInt() + 1;
}

// Both names are checked against the lists before they are concatenated. COALESCE makes a column
// that is all null count as 0, so the first batch is 1.
int TGeracaoLicitacao::proximoLote(const QString& tabela, const QString& coluna) {
    const QString t = NomeConhecido(tabela, true);
    const QString c = NomeConhecido(coluna, false);
    TConsulta q(dm_.Conexao, "SELECT MAX(COALESCE(" + c + ", 0)) AS " + c + " FROM " + t);
    q.abre();
    return q.eof() ? 1 : q.valor(0).toInt() + 1;
}

// This builds readable UPDATE text with the values quoted inline, and it is used only for the
// action log. registraEnvio runs the parameterised statement.
QString TGeracaoLicitacao::TextoComandoEnvio(const TLinhaEnvio& l) {
    const QString chave2 =
        l.CHAVE2.trimmed().isEmpty() ? QString() : " AND " + l.CHAVE2 + " = '" + l.CHAVEVALOR2 + "'";
    // A CADLICITACAO status also sets CADLIC to 'S', as registraEnvio does.
    const QString extra = l.TABELA.trimmed().toUpper() == QStringLiteral("CADLICITACAO")
                              ? QStringLiteral(", CADLIC = 'S' ")
                              : QString();
    const QString chave3 =
        l.CHAVE3.trimmed().isEmpty() ? QString() : " AND " + l.CHAVE3 + " = '" + l.CHAVEVALOR3 + "'";
    return "update " + l.TABELA + " " + "set " + l.CAMPO + " = '" + l.CAMPOVALOR + "' " + extra + " " +
           "where " + l.CHAVE + " = '" + l.CHAVEVALOR + "' " + chave2 + chave3;
}

// The pending updates run in order. Every name is checked before its statement is built, so an
// unknown table or column throws before that row runs. Any throw, including one from a bad value,
// reaches gravaDocumento, which rolls back. Each update that runs is logged under the current
// user.
void TGeracaoLicitacao::registraEnvio() {
    for (const TLinhaEnvio& l : CdsGrava) {
        const QString tabela = NomeConhecido(l.TABELA, true);
        const QString campo = NomeConhecido(l.CAMPO, false);
        const QString chave = NomeConhecido(l.CHAVE, false);
        // Table DESPES, field ENVIOU_TCE and key PKEMP give "UPDATE DESPES SET ENVIOU_TCE = :VALOR
        // WHERE PKEMP = :CHAVE".
        QString sql = "UPDATE " + tabela + " SET " + campo + " = :VALOR";
        if (tabela == QStringLiteral("CADLICITACAO"))
            sql += QStringLiteral(", CADLIC = 'S'");
        sql += " WHERE " + chave + " = :CHAVE";
        QString chave2;
        // A blank second or third key adds no condition.
        if (!l.CHAVE2.trimmed().isEmpty()) {
            chave2 = NomeConhecido(l.CHAVE2, false);
            sql += " AND " + chave2 + " = :CHAVE2";
        }
        QString chave3;
        if (!l.CHAVE3.trimmed().isEmpty()) {
            // Each key value is converted by its own column's type, so an integer key binds as a
            // number.
            chave3 = NomeConhecido(l.CHAVE3, false);
            sql += " AND " + chave3 + " = :CHAVE3";
        }
        TConsulta q(dm_.Conexao, sql);
        q.setParam(QStringLiteral("VALOR"), ValorColuna(campo, l.CAMPOVALOR));
        q.setParam(QStringLiteral("CHAVE"), ValorColuna(chave, l.CHAVEVALOR));
        if (!chave2.isEmpty())
            q.setParam(QStringLiteral("CHAVE2"), ValorColuna(chave2, l.CHAVEVALOR2));
        if (!chave3.isEmpty())
            q.setParam(QStringLiteral("CHAVE3"), ValorColuna(chave3, l.CHAVEVALOR3));
        q.executa();
        const QString texto = TextoComandoEnvio(l);
        GravaLogAcao(vQORN_Usuario, texto, TAcaoLog::SQL, texto);
    }
}

// ComErro adds two line breaks and "Erro: " before the reason, ComMotivo adds a carriage return
// and the reason, and Simples gives only the title.
QString TGeracaoLicitacao::TextoFalhaEnvio(TAvisoEnvio aviso, const QString& motivo) {
    const QString titulo = QStringLiteral("Erro ao registrar o Envio!!!");
    switch (aviso) {
    case TAvisoEnvio::ComErro:
        return titulo + QStringLiteral(" ") + QuebraLinha() + QuebraLinha() + QStringLiteral("Erro: ") +
               motivo;
    case TAvisoEnvio::ComMotivo:
        return titulo + QStringLiteral(" \r") + motivo;
    case TAvisoEnvio::Simples:
        break;
    }
    return titulo;
}

// A failure to write, finish or record copies marks the row failed, shows an error, discards the
// copies and throws TErroGeracaoLicitacao. A status failure rolls back and returns false instead.
// On success the row takes the file name and gravados_ grows by one.
bool TGeracaoLicitacao::gravaDocumento(const QStringList& linhas, const QString& pasta,
                                       const QString& arquivo, const QString& tipo, TAvisoEnvio aviso) {
    const QString caminho = QDir(pasta).filePath(arquivo);
    // The wait window goes whichever way the save ends.
    struct TAguarde {
        ICanalLicitacao& canal;
        ~TAguarde() { canal.aguarde({}); }
    } aguarde{canal_};
    canal_.aguarde(QStringLiteral("Salvando Arquivo..."));
    // falhaGravacao always throws, so nothing after a call to it in a catch block runs.
    const auto falhaGravacao = [&](const QString& motivo) {
        canal_.aguarde({});
        canal_.defineEstadoLinha(vEtapaAtual_, eslFalhou);
        canal_.mostraMensagem({QStringLiteral("Erro ao Gerar o xml ") + arquivo + QStringLiteral("!"),
                               {},
                               mtError,
                               mbOKOnly,
                               -1});
        descartaCopias();
        throw TErroGeracaoLicitacao(motivo);
    };

    // The file waits under a temporary name until the statuses are applied.
    std::unique_ptr<TArquivoXML> arq;
    try {
        // The constructor or Linhas can throw, and the partial file is released before the failure
        // is reported.
        arq = std::make_unique<TArquivoXML>(caminho, tipo);
        arq->Linhas(linhas);
    } catch (const TErroZeltra& e) {
        arq.reset();
        falhaGravacao(e.mensagem());
    }

    // The transaction opens only after the file's lines are written, so a write failure leaves the
    // database untouched.
    TEscopoTransacao t(dm_.Conexao);
    try {
        // The status updates run inside the transaction. A failure rolls them back and returns
        // false with the step's row marked failed.
        registraEnvio();
    } catch (const TErroZeltra& e) {
        t.rollback();
        arq.reset();
        descartaCopias();
        adicionaLinhaErro(QStringLiteral("ERRO: ") + e.mensagem());
        canal_.mostraMensagem({TextoFalhaEnvio(aviso, e.mensagem()), {}, mtError, mbOKOnly, -1});
        return false;
    }
    // Applied updates are dropped here. On the failure path above they stay until novoDocumento.
    CdsGrava.clear();

    try {
        // The file is finished after the updates and before the commit, so a failure here can
        // still roll them back.
        arq->Conclui();
    } catch (const TErroZeltra& e) {
        t.rollback();
        arq.reset();
        falhaGravacao(e.mensagem());
    }
    try {
        // The copies join this transaction.
        for (const QString& chave : std::as_const(copias))
            copiasArquivo.push_back({QStringLiteral("CADLICITACAO"), chave});
        if (!copiasArquivo.empty()) {
            dm_.CdsArqZeltra.close();
            dm_.AbreCdsArqZeltra();
            // Each copy becomes one posted row with its table, its keys that are filled in and the
            // current user.
            for (const TCopiaArquivo& c : copiasArquivo) {
                dm_.CdsArqZeltra.append();
                dm_.CdsArqZeltra.setFieldValue(QStringLiteral("TABELA"), c.TABELA);
                dm_.CdsArqZeltra.setFieldValue(QStringLiteral("CHAVE"), c.CHAVE);
                if (!c.CHAVE2.isEmpty())
                    dm_.CdsArqZeltra.setFieldValue(QStringLiteral("CHAVE2"), c.CHAVE2);
                if (!c.CHAVE3.isEmpty())
                    dm_.CdsArqZeltra.setFieldValue(QStringLiteral("CHAVE3"), c.CHAVE3);
                dm_.CdsArqZeltra.setFieldValue(QStringLiteral("USUARIO"), vQORN_Usuario);
                dm_.CdsArqZeltra.post();
            }
            descartaCopias();
            const QDateTime agora = Agora();
            // The posted rows are saved with the current time, the date and the saved file's path.
            dm_.GravaCopiasArqZeltra(agora.time(), agora.date(), caminho);
        }
        t.commit();
        // A transaction that this scope owns and that is still active after commit counts as a
        // failure and goes to the rollback below.
        if (t.ativa() && t.propria())
            throw TErroZeltra(QStringLiteral("A transação não foi confirmada."));
    } catch (const TErroZeltra& e) {
        t.rollback();
        // The finished file is deleted, so no file is left for statuses that were rolled back.
        QFile::remove(caminho);
        falhaGravacao(e.mensagem());
    }
    // The row shows the file name only once the commit has gone through.
    canal_.defineNomeLinha(vEtapaAtual_, arquivo);
    ++gravados_;
    return true;
}
