/*
 * Implements the run-wide data module. The constructor binds the shared datasets to their
 * connections, and DataModuleCreate then opens the main database, reads the client record and
 * builds the rules object and CADCLI, which later helpers reach through the global DM. Around
 * these are the schema-version gate, the XMLFORFILES store, the queued ZELTRA4_ARQUIVOS copies
 * written in one transaction, portal publishing, signature checks and two cached correlation
 * tables. The free functions work on TABEMPRESA locks, PCASP_LOG and entity-group filters through
 * DM, so DM must point at a live module before they run.
 */
#include "core/TDM.h"
#include "core/Configuracao.h"
#include "core/Funcoes.h"
#include "core/Globais.h"
#include "core/GravaArquivoXML.h"
#include "core/Mensagens.h"
#include "core/PacoteXML.h"
#include "core/Relogio.h"
#include "core/TArquivosRecentes.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "core/TPacoteDados.h"
#include "core/TPassagemQorn.h"
#include "core/TravasEntidades.h"
#include <QDir>
#include <QFile>

// The destructor clears this pointer only while it still points at the module being destroyed, so
// an instance set here later is kept.
TDM* DM = nullptr;

namespace {
// Name under which the signatories table is kept in XMLFORFILES.
const QString kArquivoAssinatura = QStringLiteral("ASSINATURA_RELATORIO.XML");
// VerificaAssinatura makes four fields for each position (FAZ_, NOME_, CARGO_, CPF_), so a new
// signature table has 1 + 3 × 4 = 13 fields.
const QString kPosicoes[] = {QStringLiteral("ESQUERDA"), QStringLiteral("CENTRO"), QStringLiteral("DIREITA")};

// Lock columns by type code; nothing else reaches the statements' text.
QString colunaTrava(const QString& tipo) {
    // Matching is exact and case-sensitive, so a lower-case "tdo" also throws TErroBanco.
    if (tipo == QLatin1String("TDO"))
        return QStringLiteral("TRAVADIARIO");
    if (tipo == QLatin1String("TRA"))
        return QStringLiteral("TRAVA");
    throw TErroBanco(QStringLiteral("Tipo de trava inválido: %1").arg(tipo));
}

// Tries the patterns in order on the trimmed text and returns the first valid date. For example,
// text with dots fails the first pattern and parses with the second. An invalid QDate comes back
// when no pattern fits, and POE_TRAVA_EMPRESA turns that into an error.
QDate dataDoTexto(const QString& s) {
    for (const char* f : {"dd/MM/yyyy", "dd.MM.yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(s.trimmed(), f);
        if (d.isValid())
            return d;
    }
    return {};
}
} // namespace

// QrAtualiza and SQL get Conexao in the initializer list, which works because Conexao is declared
// before them in TDM and so is constructed first.
TDM::TDM(const TParametrosTDM& parametros) : QrAtualiza(Conexao), SQL(Conexao), parametros_(parametros) {
    // These datasets read through the main connection. CdsAssinatura is not bound, because it is
    // only ever filled from stored XML packages.
    for (TClientDataSet* c : {&QrCliente, &CdsCliente, &QrGeral, &QrAux, &QRAUX2, &Qraux3, &CdsAux, &CdsAux2,
                              &CdsAux3, &CdsConjunto, &CdsEntidade, &CdsArqZeltra})
        c->setConexao(&Conexao);
    CdsPCasp.setConexao(&ConexaoPCASP);
    CdsPCASPAux.setConexao(&ConexaoPCASP);
    QrCliente.setCommandText("SELECT * FROM CADCLI");
    CdsCliente.setCommandText("SELECT * FROM CADCLI");
    CdsEntidade.setCommandText(
        "SELECT TABEMPRESA.* FROM TABEMPRESA WHERE EXISTS (SELECT 1 FROM DESORC WHERE DESORC.EMPRESA = "
        "TABEMPRESA.EMPRESA) OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.EMPRESA = TABEMPRESA.EMPRESA) OR "
        "EXISTS "
        "(SELECT 1 FROM DESCON WHERE DESCON.EMPRESA = TABEMPRESA.EMPRESA) OR EXISTS (SELECT 1 FROM PPA_ACOES "
        "WHERE "
        "PPA_ACOES.EMPRESA = TABEMPRESA.EMPRESA) ORDER BY EMPRESA");
    // The code -1 filter opens an empty set that is used only to queue new rows. Each new row
    // starts with CODIGO -1 (next line), and GravaCopiasArqZeltra replaces the negative codes with
    // real ones.
    CdsArqZeltra.setCommandText("select * from ZELTRA4_ARQUIVOS where codigo = -1");
    CdsArqZeltra.onNewRecord = [](TClientDataSet& c) { c.setFieldValue("CODIGO", -1); };
    // Runs after the datasets are bound, so that CdsCliente.open() inside it goes through the main
    // connection.
    DataModuleCreate();
}

// Removes the global hooks first, because the recent-files list and the multi-entity callback
// refer to members of this object.
TDM::~TDM() {
    DefineArquivosRecentes(nullptr);
    TClientDataSet::DefineBancoMultiEntidade({});
    if (DM == this)
        DM = nullptr;
}

void TDM::DataModuleCreate() {
    // The schema names are built as the main connection opens.
    MontaNomesSchemas(parametros_.exercicio);
    // Only the main connection is opened here. The chart, Plano and TCE connections just receive
    // their settings.
    Conexao.setParametros(parametros_.principal);
    Conexao.conectar();
    ConexaoPCASP.setParametros(parametros_.pcasp);
    Plano.setParametros(parametros_.pcasp);
    ConexaoTCEFDB.setParametros(parametros_.tcefdb);
    InicializaMascaraConta();

    // The recent-files list lives in the data folder and is published globally until the
    // destructor withdraws it.
    recentes_ = std::make_unique<TArquivosRecentes>(parametros_.pastaDados);
    DefineArquivosRecentes(recentes_.get());

    // Reads the client row. EST and MEXER go to the rules factory as its state and exercise
    // arguments.
    CdsCliente.open();
    const QString mexer = CdsCliente.asString("MEXER");
    const QString est = CdsCliente.asString("EST").trimmed();
    vCNPJCliente = CdsCliente.asString("CGC").trimmed();
    // A failing rules object leaves neither it nor the client record set.
    if (parametros_.fabricaPCASP)
        PCASP_OBJ = parametros_.fabricaPCASP(*this, est, mexer);
    // CADCLI is built after the rules factory runs, so until this point Exercicio() and Estado()
    // answer empty text. This is why the factory gets the state and year as arguments.
    CADCLI = std::make_unique<TCadCli>(Conexao, -1);
    // The callback asks CADCLI for its database number on every call and answers -1 while CADCLI
    // is absent.
    TClientDataSet::DefineBancoMultiEntidade([this] { return CADCLI ? CADCLI->GetDB() : -1; });
}

int TDM::NroScript() {
    // When VERSAO is empty, MAX gives a null value, and its toInt() is 0.
    TConsulta q(Conexao, "SELECT MAX(NROSCRIPT) AS NRO FROM VERSAO");
    q.abre();
    return q.valor("NRO").toInt();
}

// Checks the main database first and stops at the first failure, so a script below kScriptMinimo
// returns at once without touching ConexaoPCASP. A TErroBanco from the chart database is turned
// into the returned text instead of escaping.
QString TDM::VerificaVersaoBanco() {
    const int script = NroScript();
    if (script < kScriptMinimo)
        return QStringLiteral("O banco de dados %1 está desatualizado (script %2).\r"
                              "Execute a atualização do banco de dados até o script %3 ou posterior "
                              "antes de usar este módulo!!!")
            .arg(Conexao.parametros().banco)
            .arg(script)
            .arg(kScriptMinimo);
    int versao = 0;
    try {
        TConsulta q(ConexaoPCASP, "SELECT MAX(NROVERSAO) AS NRO FROM VERSAO");
        q.abre();
        versao = q.valor("NRO").toInt();
    } catch (const TErroBanco& e) {
        return QStringLiteral("Não foi possível abrir o banco de dados do plano de contas %1:\r%2")
            .arg(ConexaoPCASP.parametros().banco, e.mensagem());
    }
    if (versao < kVersaoPlanoMinima)
        return QStringLiteral("O banco de dados do plano de contas %1 está desatualizado (versão %2).\r"
                              "Execute a atualização do plano de contas até a versão %3 ou posterior "
                              "antes de usar este módulo!!!")
            .arg(ConexaoPCASP.parametros().banco)
            .arg(versao)
            .arg(kVersaoPlanoMinima);
    return {};
}

QString TDM::RETORNA_PARAMETRO(const QString& modulo, const QString& parametro) {
    TConsulta q(Conexao, "SELECT VALOR FROM CONFIG_QORN WHERE MODULO = :MODULO AND PARAMETRO = :PARAMETRO");
    q.setParam("MODULO", modulo);
    q.setParam("PARAMETRO", parametro);
    q.abre();
    // Empty text comes back both when no row matches and when VALOR is blank after trimming.
    return q.eof() ? QString() : q.texto("VALOR").trimmed();
}

bool TDM::Diretorio(const QString& diretorio, bool cria) {
    return VerificaDiretorio(diretorio, cria);
}

bool TDM::XML_DB_EXISTE(const QString& arquivo) {
    TConsulta q(Conexao, "SELECT 1 FROM XMLFORFILES WHERE ARQUIVO = :ARQUIVO");
    q.setParam("ARQUIVO", arquivo);
    q.abre();
    return !q.eof();
}

// Loads the stored XML into cds as a data packet. A name with no row throws, so cds is never left
// silently unchanged.
void TDM::LOAD_XML_DB(TClientDataSet& cds, const QString& arquivo) {
    TConsulta q(Conexao, "SELECT XML FROM XMLFORFILES WHERE ARQUIVO = :ARQUIVO");
    q.setParam("ARQUIVO", arquivo);
    q.abre();
    if (q.eof())
        throw TErroBanco(QStringLiteral("Arquivo %1 não encontrado no banco de dados.").arg(arquivo));
    cds.carregaPacote(XmlParaPacote(q.valor("XML").toByteArray()));
}

void TDM::SAVE_XML_DB(const TClientDataSet& cds, const QString& arquivo) {
    // MATCHING (ARQUIVO) overwrites an existing row with the same name, so saving twice keeps one
    // row holding the latest XML and timestamp.
    TConsulta q(Conexao, "UPDATE OR INSERT INTO XMLFORFILES (ARQUIVO, XML, DATAHORA) VALUES (:ARQUIVO, :XML, "
                         ":DATAHORA) MATCHING (ARQUIVO)");
    q.setParam("ARQUIVO", arquivo);
    q.setParam("XML", PacoteParaXml(cds));
    q.setParam("DATAHORA", Agora());
    q.executa();
}

void TDM::AbreCdsArqZeltra() {
    // Leaves an already open set alone, so the rows queued in it stay.
    if (!CdsArqZeltra.active())
        CdsArqZeltra.open();
}

// For callers that should carry on: a database failure is shown to the user instead of thrown.
// Exceptions of other types still pass through.
void TDM::ZELTRA4_CARREGA_ARQ(const QTime& hora, const QDate& data, const QString& arq) {
    try {
        GravaCopiasArqZeltra(hora, data, arq);
    } catch (const TErroBanco& e) {
        Mensagem(QStringLiteral("Erro ao Gravar Log dos Arquivos !!!") + QuebraLinha() + e.mensagem(),
                 mtError);
    }
}

// Does nothing unless AbreCdsArqZeltra opened the set. Otherwise every queued row gets the file's
// contents and the given date and time, rows with negative CODIGO get new keys, and all changes
// are applied in one transaction.
void TDM::GravaCopiasArqZeltra(const QTime& hora, const QDate& data, const QString& arq) {
    if (!CdsArqZeltra.active())
        return;
    // The queued rows go whichever way the store ends.
    struct TFecha {
        TClientDataSet& cds;
        // Runs on every exit after the early return, throws included. It clears the error handler,
        // closes the set and drops the index.
        ~TFecha() {
            cds.onUpdateError = nullptr;
            cds.close();
            cds.setIndexFieldNames({});
        }
    } fecha{CdsArqZeltra};
    // The file is read before any transaction begins, so an unreadable file throws without
    // starting one, and the guard still closes the set.
    QFile f(arq);
    if (!f.open(QIODevice::ReadOnly))
        throw TErroBanco(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arq));
    const QByteArray conteudo = f.readAll();
    // Joins the caller's open transaction if there is one. In that case commit() below does
    // nothing and the caller's scope decides.
    TEscopoTransacao t(Conexao);
    CdsArqZeltra.setIndexFieldNames("TABELA;CHAVE");
    // With nothing queued, the transaction is committed with no writes.
    if (CdsArqZeltra.changeCount() > 0) {
        // New keys follow the table's maximum. For example, with MAX(CODIGO) at 40, two new rows
        // get 41 and 42; an empty table gives 0, so the first row gets 1.
        TConsulta q(Conexao, "SELECT COALESCE(MAX(CODIGO), 0) AS ULTIMO FROM ZELTRA4_ARQUIVOS");
        q.abre();
        int proximo = q.valor("ULTIMO").toInt();
        q.fecha();
        for (CdsArqZeltra.first(); !CdsArqZeltra.eof(); CdsArqZeltra.next()) {
            CdsArqZeltra.edit();
            // Rows that already have a real code keep it, but they still get the new date, time
            // and file.
            if (CdsArqZeltra.fieldByName("CODIGO").toInt() < 0)
                CdsArqZeltra.setFieldValue("CODIGO", ++proximo);
            CdsArqZeltra.setFieldValue("DATA", data);
            CdsArqZeltra.setFieldValue("HORA", hora);
            CdsArqZeltra.setFieldValue("ARQUIVO", conteudo);
            CdsArqZeltra.post();
        }
        QString erro;
        // Keeps only the first failure's message; the text of any later failure is dropped.
        CdsArqZeltra.onUpdateError = [&](const QString& m, const TDeltaRegistro&) {
            if (erro.isEmpty())
                erro = m;
        };
        const int erros = CdsArqZeltra.applyUpdates(-1);
        CdsArqZeltra.onUpdateError = nullptr;
        // Any failed row throws with that first message, and the scope then rolls back the
        // transaction it began.
        if (erros > 0)
            throw TErroBanco(erro);
    }
    t.commit();
}

namespace {
// Inserts one portal row in group PRESTACAO for the current exercise and returns true once the
// insert has run; database errors throw.
bool gravaPortal(TDM& dm, const QString& entidade, const QString& subgrupo, const QString& sigla,
                 const QString& titulo, const QString& periodo, const QByteArray& pdf) {
    // A blank entidade falls back to the client's company code.
    const QString ent = entidade.trimmed().isEmpty() ? dm.CADCLI->Empresa() : entidade.trimmed();
    TConsulta q(dm.Conexao,
                "INSERT INTO TAB_TRANSP_WEB (PK_TAB_TRANSP_WEB, GRUPO, ANO, ENTIDADE, SUBGRUPO, SIGLA, "
                "TITULO, PERIODO, ARQUIVO, USUARIO) VALUES (-1, 'PRESTACAO', :ANO, :ENTIDADE, :SUBGRUPO, "
                ":SIGLA, :TITULO, :PERIODO, :ARQUIVO, :USUARIO)");
    q.setParam("ANO", dm.Exercicio().toInt());
    // An entity that is still empty is bound as null. Text that is not a number becomes 0 through
    // toInt().
    q.setParam("ENTIDADE", ent.isEmpty() ? QVariant() : QVariant(ent.toInt()));
    q.setParam("SUBGRUPO", subgrupo);
    q.setParam("SIGLA", sigla);
    // Texts are cut to fit their columns: the title to 200 characters here, and the login to 30
    // below.
    q.setParam("TITULO", titulo.left(200));
    q.setParam("PERIODO", periodo);
    q.setParam("ARQUIVO", pdf);
    q.setParam("USUARIO", vQORN_Login.left(30));
    q.executa();
    return true;
}
} // namespace

bool TDM::SALVA_WEB(const QString& entidade, const QString& sigla, const QString& subgrupo,
                    const QString& titulo, const QString& periodo, const QByteArray& pdf) {
    // Returns false without writing when the user lacks PUBLICA_WEB or answers anything but Yes.
    // No is the default button.
    if (!UsuarioTemDireito(QStringLiteral("PUBLICA_WEB")))
        return false;
    if (MensagemTitulo(
            QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da Transparência?"),
            QStringLiteral("PUBLICAR WEB ?"), mtConfirmation, mbYesNo, mbNo) != mrYes)
        return false;
    return gravaPortal(*this, entidade, subgrupo, sigla, titulo, periodo, pdf);
}

bool TDM::SALVA_WEB_TCE(const QString& rreoRgf, const QString& sigla, const QString& titulo,
                        const QString& periodo, const QString& arquivo) {
    if (!UsuarioTemDireito(QStringLiteral("PUBLICA_WEB")))
        return false;
    if (MensagemTitulo(
            QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da Transparência também "
                           "no menu Prestação de Contas?"),
            QStringLiteral("PUBLICAR WEB ?"), mtConfirmation, mbYesNo, mbNo) != mrYes)
        return false;
    // The file is read only after the user agrees. An unreadable file throws rather than returning
    // false.
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw TErroBanco(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivo));
    // An empty entity makes gravaPortal use the client's company, and rreoRgf becomes the
    // subgroup.
    return gravaPortal(*this, {}, rreoRgf, sigla, titulo, periodo, f.readAll());
}

// Loads the signatories table from the XML store, first saving an empty one with the fixed layout
// if none exists, and then filters it to the entity. Returns true when the entity has signatories
// or the user declines to define them, and false when the user answers Yes.
bool TDM::VerificaAssinatura(const QString& codEmp) {
    // Clears the previous call's entity filter before the table is reloaded.
    CdsAssinatura.setFiltro({});
    if (XML_DB_EXISTE(kArquivoAssinatura)) {
        LOAD_XML_DB(CdsAssinatura, kArquivoAssinatura);
    } else {
        CdsAssinatura.close();
        // A throw-away dataset that only defines the layout. It is saved and then loaded back, so
        // CdsAssinatura is always filled through LOAD_XML_DB.
        TClientDataSet novo;
        novo.defineCampo("COD_EMPRESA", TTipoCampo::Texto, 4);
        for (const QString& p : kPosicoes) {
            novo.defineCampo("FAZ_" + p, TTipoCampo::Booleano);
            novo.defineCampo("NOME_" + p, TTipoCampo::Texto, 100);
            novo.defineCampo("CARGO_" + p, TTipoCampo::Texto, 100);
            novo.defineCampo("CPF_" + p, TTipoCampo::Texto, 14);
        }
        novo.createDataSet();
        SAVE_XML_DB(novo, kArquivoAssinatura);
        LOAD_XML_DB(CdsAssinatura, kArquivoAssinatura);
    }
    // The code is passed through NumeroComZeros with width 4, the declared width of COD_EMPRESA,
    // before it is compared.
    const QString empresa = NumeroComZeros(codEmp, 4);
    CdsAssinatura.setFiltro(
        [empresa](const TClientDataSet& c) { return c.asString("COD_EMPRESA") == empresa; });
    if (CdsAssinatura.recordCount() > 0)
        return true;
    const int r = MensagemTitulo(
        QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"%1\"").arg(empresa) +
            QuebraLinha() + QStringLiteral("Deseja definir as assinaturas agora?") + QuebraLinha() +
            QuebraLinha() + QStringLiteral("(Não: o relatório será impresso sem assinaturas)"),
        QStringLiteral("Definir Assinaturas?"), mtConfirmation, mbYesNo, mbNo);
    return r != mrYes;
}

// Looks up the digits of x in CODRE_ANT of a cached correlacao_receita table and answers
// CODRE_ATUAL. The cache holds the rows for the state and exercise current when it was loaded, and
// is reloaded only when carregaDataSet is true.
QString TDM::Retorna_codre_correlacao(const QString& x, bool carregaDataSet, bool retornaAnterior) {
    const QString chave = SomenteNumeros(x);
    if (carregaDataSet)
        correlacaoReceita_.reset();
    if (!correlacaoReceita_) {
        // Takes the state from the rules object's UF_RECEITA when that object exists, and from the
        // client record otherwise.
        const QString uf = PCASP_OBJ ? PCASP_OBJ->UF_RECEITA() : Estado();
        TConsulta q(ConexaoPCASP,
                    "select codre_atual, codre_ant from correlacao_receita where uf = :UF and ano = :ANO");
        q.setParam("UF", uf);
        q.setParam("ANO", Exercicio());
        auto cache = std::make_unique<TClientDataSet>(nullptr, "correlacao_receita");
        cache->carregaPacote(CarregaPacote(q));
        // The chart connection is disconnected once the rows are copied into the cache.
        ConexaoPCASP.desconectar();
        cache->setIndexFieldNames("CODRE_ANT");
        correlacaoReceita_ = std::move(cache);
    }
    if (correlacaoReceita_->locate("CODRE_ANT", {chave}))
        return correlacaoReceita_->asString("CODRE_ATUAL");
    // When nothing matches, retornaAnterior chooses between the cleaned key and empty text.
    return retornaAnterior ? chave : QString();
}

namespace {
// The state and year of the rows held in correlacao_. It is a function-local static shared by all
// instances, while the cache itself belongs to each instance.
struct ChaveCorrelacao {
    QString uf, ano;
};
ChaveCorrelacao& chaveCorrelacao() {
    static ChaveCorrelacao c;
    return c;
}
} // namespace

// Answers CONTAATUAL for a matching CONTAANTERIOR, and the account itself otherwise. A
// naoCorrelaciona of "S" returns the account at once, without loading anything.
QString TDM::ContaCorrelacionada(const QString& conta, const QString& uf, const QString& ano,
                                 const QString& naoCorrelaciona) {
    if (naoCorrelaciona == QLatin1String("S"))
        return conta;
    // Read once per state and year; a call for another state or year reads again.
    if (!correlacao_ || chaveCorrelacao().uf != uf || chaveCorrelacao().ano != ano) {
        // Reads through the Plano connection, not ConexaoPCASP.
        TConsulta q(Plano, "select * from correlacao where uf = :UF and ano = :ANO");
        q.setParam("UF", uf);
        q.setParam("ANO", ano);
        correlacao_ = std::make_unique<TClientDataSet>(nullptr, "correlacao");
        correlacao_->carregaPacote(CarregaPacote(q));
        chaveCorrelacao() = {uf, ano};
    }
    if (correlacao_->locate("CONTAANTERIOR", {conta}))
        return correlacao_->asString("CONTAATUAL");
    return conta;
}

// Answers "S" only when the account has a correlation row whose trimmed INVERTE_ORIGEM is "S".
// Blank accounts, unmatched accounts and a naoCorrelaciona of "S" all give "N".
QString TDM::InverteOrigemCorrelacao(const QString& conta, const QString& uf, const QString& ano,
                                     const QString& naoCorrelaciona) {
    if (conta.trimmed().isEmpty() || naoCorrelaciona == QLatin1String("S"))
        return "N";
    // Called only to make sure correlacao_ holds the rows for uf and ano. Passing "N" stops it
    // from returning early, and its result is not needed.
    ContaCorrelacionada(conta, uf, ano, "N");
    // Clears any filter a caller left on the shared cache, so that locate sees every row.
    correlacao_->setFiltro({});
    if (correlacao_->isEmpty() || !correlacao_->locate("CONTAANTERIOR", {conta}))
        return "N";
    return correlacao_->asString("INVERTE_ORIGEM").trimmed() == QLatin1String("S") ? "S" : "N";
}

// Points ConexaoAnt at the previous year's file without reconnecting. Exercise N gives
// QORN(N-1).FDB in pastaBancoAnterior, and a folder that already ends in '/', '\\' or ':' gets no
// separator added.
void TDM::ConfiguraConexaoAnt() {
    TParametrosConexao p = parametros_.modeloAnterior;
    const int anterior = Exercicio().toInt() - 1;
    QString pasta = parametros_.pastaBancoAnterior;
    if (!pasta.isEmpty() && !pasta.endsWith('/') && !pasta.endsWith('\\') && !pasta.endsWith(':'))
        pasta += '/';
    p.banco = pasta + "QORN" + QString::number(anterior) + ".FDB";
    ConexaoAnt.desconectar();
    ConexaoAnt.setParametros(p);
}

// Opens and closes pasta + arquivo on a throw-away connection using the previous-exercise
// credentials. Any TErroZeltra, TErroBanco included, gives false. pasta is joined to arquivo as it
// is, without adding a separator.
bool TDM::TestaBaseDados(const QString& arquivo, const QString& pasta) {
    try {
        TParametrosConexao p = parametros_.modeloAnterior;
        p.banco = pasta + arquivo;
        TConexao teste("TestaBaseDados");
        teste.setParametros(p);
        teste.conectar();
        teste.desconectar();
        return true;
    } catch (const TErroZeltra&) {
        return false;
    }
}

TVerificacoesCadastro* TDM::GetclVerificacoesCadastro() {
    // When no factory is set, cVCad stays empty and nullptr is returned.
    if (!cVCad && parametros_.fabricaVerificacoes)
        cVCad = parametros_.fabricaVerificacoes(*this);
    return cVCad.get();
}

// Each of these checks is false while DM is null or CADCLI is not built yet, because Estado() is
// then empty.
bool ClienteAM() {
    return DM && DM->Estado() == QLatin1String("AM");
}
bool ClienteBA() {
    return DM && DM->Estado() == QLatin1String("BA");
}
bool ClienteMT() {
    return DM && DM->Estado() == QLatin1String("MT");
}
bool ClienteRO() {
    return DM && DM->Estado() == QLatin1String("RO");
}
bool ClienteRJ() {
    return DM && DM->Estado() == QLatin1String("RJ");
}

// The entities a lock step covers: the one entity, or every sending entity and the client's own.
static QString ondeTrava(bool todas) {
    return todas ? QStringLiteral("GERA_ZELTRA = 'S' OR EMPRESA = :EMPRESA")
                 : QStringLiteral("EMPRESA = :EMPRESA");
}

// With todas, the empresa passed in is ignored and the client's company from CADCLI is bound, so
// CADCLI must exist at that point.
static QVariant empresaTrava(const QString& empresa, bool todas) {
    return todas ? QVariant(DM->CADCLI->Empresa()) : QVariant(empresa);
}

// Clears the lock on the covered entities and reports in anterior the latest date among them as
// dd/MM/yyyy. For example, two entities locked at different dates report the later one, and both
// are cleared. If none had a lock, anterior stays empty and nothing is updated.
void TIRA_TRAVA_EMPRESA(const QString& tipo, const QString& empresa, bool todas, QString& anterior) {
    anterior.clear();
    const QString coluna = colunaTrava(tipo);
    const QString onde = ondeTrava(todas);
    const QVariant emp = empresaTrava(empresa, todas);
    // The column name comes only from colunaTrava; :EMPRESA is the only bound value.
    TConsulta q(DM->Conexao, "SELECT MAX(" + coluna + ") AS TRAVA FROM TABEMPRESA WHERE " + onde);
    q.setParam("EMPRESA", emp);
    q.abre();
    const QVariant v = q.valor("TRAVA");
    q.fecha();
    if (v.isNull())
        return;
    anterior = v.toDate().toString("dd/MM/yyyy");
    TConsulta u(DM->Conexao, "UPDATE TABEMPRESA SET " + coluna + " = NULL WHERE " + onde);
    u.setParam("EMPRESA", emp);
    u.executa();
}

void POE_TRAVA_EMPRESA(const QString& tipo, const QString& empresa, const QString& valor, bool todas) {
    // A blank valor does nothing, and text that none of the date patterns parse throws.
    if (valor.trimmed().isEmpty())
        return;
    const QString coluna = colunaTrava(tipo);
    const QDate nova = dataDoTexto(valor);
    if (!nova.isValid())
        throw TErroBanco(QStringLiteral("Data de trava inválida: %1").arg(valor));
    const QString onde = ondeTrava(todas);
    const QVariant emp = empresaTrava(empresa, todas);
    TConsulta q(DM->Conexao, "SELECT MAX(" + coluna + ") AS TRAVA FROM TABEMPRESA WHERE " + onde);
    q.setParam("EMPRESA", emp);
    q.abre();
    // When no lock exists yet, the comparison uses this fixed early date.
    const QDate atual = q.valor("TRAVA").isNull() ? QDate(1899, 12, 30) : q.valor("TRAVA").toDate();
    q.fecha();
    // A lock is never moved backwards.
    if (nova < atual)
        return;
    // The check is made against the group's latest lock. When it passes, every covered entity gets
    // the new date, including those whose lock was earlier or absent.
    TConsulta u(DM->Conexao, "UPDATE TABEMPRESA SET " + coluna + " = :DATA WHERE " + onde);
    u.setParam("DATA", nova);
    u.setParam("EMPRESA", emp);
    u.executa();
}

// Takes each covered entity's current lock, skipping nulls, keyed by company number.
// RepoeTravasEntidades takes such a map back.
QMap<int, QDate> TravasEntidades(const QString& tipo, const QString& empresa, bool todas) {
    const QString coluna = colunaTrava(tipo);
    TConsulta q(DM->Conexao, "SELECT EMPRESA, " + coluna + " AS TRAVA FROM TABEMPRESA WHERE (" +
                                 ondeTrava(todas) + ") AND " + coluna + " IS NOT NULL");
    q.setParam("EMPRESA", empresaTrava(empresa, todas));
    QMap<int, QDate> travas;
    for (q.abre(); !q.eof(); q.proximo())
        travas.insert(q.valor("EMPRESA").toInt(), q.valor("TRAVA").toDate());
    return travas;
}

// Writes each saved date only where the current lock is null or earlier, so a lock moved forward
// in the meantime is kept. The one statement is executed again for each entity.
void RepoeTravasEntidades(const QString& tipo, const QMap<int, QDate>& travas) {
    const QString coluna = colunaTrava(tipo);
    TConsulta u(DM->Conexao, "UPDATE TABEMPRESA SET " + coluna + " = :DATA WHERE EMPRESA = :EMPRESA AND (" +
                                 coluna + " IS NULL OR " + coluna + " < :DATA)");
    for (auto it = travas.cbegin(); it != travas.cend(); ++it) {
        u.setParam("DATA", it.value());
        u.setParam("EMPRESA", it.key());
        u.executa();
    }
}

// Inserts with key -1 and reads back through RETURNING the key the database stored. No returned
// row gives 0, and VRS_EVENTO is 0 when there is no rules object.
qint64 GravaLogPCASP(const QString& ref, const QString& tipoLanc) {
    try {
        int versaoEvento = 0;
        if (DM->PCASP_OBJ)
            versaoEvento = DM->PCASP_OBJ->VersaoEvento();
        TConsulta q(
            DM->Conexao,
            "INSERT INTO PCASP_LOG (PK_PCASP_LOG, SEQ, REF, TIPO_LANC, VRS_EVENTO, VRS_EXE, "
            "USUARIO) VALUES (-1, NULL, :REF, :TIPO, :EVENTO, :EXE, :USUARIO) RETURNING PK_PCASP_LOG");
        q.setParam("REF", ref);
        q.setParam("TIPO", tipoLanc);
        q.setParam("EVENTO", versaoEvento);
        q.setParam("EXE", VersaoExe());
        q.setParam("USUARIO", vQORN_Login);
        q.abre();
        const qint64 chave = q.eof() ? 0 : q.valor(0).toLongLong();
        q.fecha();
        return chave;
    } catch (const std::exception&) {
        // The log is best effort: a failure to write it never stops the work it records.
        return 0;
    }
}

// Runs on the connection the caller passes, so the delete happens inside that connection's open
// transaction, if it has one.
void ApagaLogPCASP(TConexao& conexao, qint64 chave) {
    TConsulta q(conexao, "DELETE FROM PCASP_LOG WHERE PK_PCASP_LOG = :PK");
    q.setParam("PK", chave);
    q.executa();
}

// Builds the filter in the order the query returns rows, and copies DESCRICAO from the first row
// into descricao. For example, campo EMP with entities 1 and 3 gives "(EMP=1 OR EMP=3)".
void FiltroGrupoEntidades(const QString& campo, const QString& grupo, QString& descricao, QString& filtro) {
    TConsulta q(DM->Conexao, "SELECT EMPRESA,DESCRICAO from TABEMPREL INNER JOIN TABEMPGRUPO ON "
                             "TABEMPGRUPO.GRUPO=TABEMPREL.GRUPO WHERE TABEMPREL.GRUPO = :GRUPO");
    q.setParam("GRUPO", grupo);
    QStringList partes;
    QString primeira;
    for (q.abre(); !q.eof(); q.proximo()) {
        if (partes.isEmpty())
            primeira = q.texto("DESCRICAO");
        partes << campo + "=" + q.texto("EMPRESA");
    }
    if (partes.isEmpty()) {
        // An empty group clears filtro but leaves descricao as the caller passed it.
        filtro.clear();
        return;
    }
    descricao = primeira;
    filtro = "(" + partes.join(" OR ") + ")";
}
