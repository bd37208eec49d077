/*
 * Holds the shared frame of the six pension documents: a table of each document's caption, roots,
 * namespace folder, header kind, schema and file prefixes and writer kind, looked up by generator,
 * plus the file name, namespace, schema-location and value-format texts. Gera resets the per-run
 * state, reads the exercise, creates the monthly save helper and hands control to the subclass's
 * gera, which calls consulta, the value checks, linha and salva. Each failed check goes through
 * erro, which logs one line and sets status_ to 0. Later rows and the final outcome then show the
 * failure. Afterwards encerra marks the statement's row, and the helper and document are released.
 */
#include "pension/TDocumentoPrevidencia.h"
#include "bindings/RegrasEscritorPrevidencia.h"
#include "core/Funcoes.h"
#include "core/Relogio.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "monthly/TGravacaoMensal.h"
#include "monthly/TdmMensais.h"
#include <cmath>
#include <limits>

namespace {

const QString kFundos = QStringLiteral("fundosinvestimento");
const QString kDemonstrativos = QStringLiteral("demonstrativosprevidenciarios");

// The entries follow the run's order; the two fund documents carry an empty writer kind.
const TDadosPrevidencia kDocumentos[] = {
    {TGeradorPrevidencia::FundoInvestCad, "Cadastro de Fundo de Investimento", "CadastrosFundosInvestimento",
     "CadastrosFundosInvestimento", kFundos, TTipoDescritorPrevidencia::Mensal,
     "Cadastro de Fundos de Investimento", "ZELTRA_CADASTRO_FUNDOS_INVESTIMENTO_",
     "FUNDO_INVESTIMENTO_CADASTRO_", ""},
    {TGeradorPrevidencia::FundoInvestMov, "Movimento de Fundo de Investimento", "FundosInvestimento",
     "FundosInvestimento", kFundos, TTipoDescritorPrevidencia::Mensal, "Fundos de Investimento",
     "ZELTRA_FUNDOS_INVESTIMENTO_", "FUNDO_INVESTIMENTO_MOVIMENTO_", ""},
    {TGeradorPrevidencia::RecFundoInvest, "Receita Previdênciaria (DRPA)", "DRPR", "fi:DRPR", kDemonstrativos,
     TTipoDescritorPrevidencia::Mensal, "Demonstrativo de Receitas Previdenciárias", "ZELTRA_DRPR_",
     "DEMONSTRATIVO_DRPA_", "RECEITA_PREV"},
    {TGeradorPrevidencia::Rentabilidade, "Rentabilidade de Investimentos (DREI)", "DREI", "DREI",
     kDemonstrativos, TTipoDescritorPrevidencia::Trimestral,
     "Demonstrativo da Rentabilidade e Evolução dos Investimentos", "ZELTRA_DREI_", "DEMONSTRATIVO_DREI_",
     "RENT_PREV"},
    {TGeradorPrevidencia::CadParcRPPS, "Cadastro de Parcelamentos com RPPS", "CadastrodeParcelamentoscomRPPS",
     "fi:CadastrodeParcelamentoscomRPPS", kDemonstrativos, TTipoDescritorPrevidencia::Simples,
     "Cadastro de Parcelamentos com RPPS", "ZELTRA_CADASTRO_PARCELAMENTOS_RPPS_",
     "CADASTRO_PARCELAMENTO_RPPS_", "CADASTRO_PARCELAMENTOS_RPPS"},
    {TGeradorPrevidencia::MovParcRPPS, "Parcelamentos com RPPS", "ParcelamentoscomRPPS",
     "fi:ParcelamentoscomRPPS", kDemonstrativos, TTipoDescritorPrevidencia::Quadrimestral,
     "Parcelamentos com RPPS", "ZELTRA_PARCELAMENTOS_RPPS_", "MOV_PARCELAMENTO_RPPS_",
     "MOV_PARCELAMENTOS_RPPS"},
};

// The trimmed month's position in the list gives the ordinal: "08" in {"04","08","12"} is index 1,
// giving "2º Quadrimestre"; an unlisted month gives an empty text.
QString Periodo(const QString& mes, const QStringList& meses, const QString& nome) {
    const qsizetype i = meses.indexOf(mes.trimmed());
    return i < 0 ? QString() : QStringLiteral("%1º %2").arg(i + 1).arg(nome);
}

} // namespace

// An unknown generator falls back to the first entry instead of failing.
const TDadosPrevidencia& DadosPrevidencia(TGeradorPrevidencia gerador) {
    for (const TDadosPrevidencia& d : kDocumentos)
        if (d.gerador == gerador)
            return d;
    return kDocumentos[0];
}

QString NomeArquivoPrevidencia(TGeradorPrevidencia gerador, const QString& exercicio, const QString& mes,
                               const QString& entidade) {
    // For example, DRPA with exercise "2024", month "3" and entity "5" gives
    // "DEMONSTRATIVO_DRPA_2024_03_ENT_5.XML".
    return DadosPrevidencia(gerador).prefixoArquivo + exercicio.trimmed() + QLatin1Char('_') +
           mes.trimmed().rightJustified(2, QLatin1Char('0')) + QStringLiteral("_ENT_") + entidade.trimmed() +
           QStringLiteral(".XML");
}

QList<TDeclaracaoNamespace> DeclaracoesPrevidencia(TGeradorPrevidencia gerador) {
    const QString ns = NamespaceTribunal(DadosPrevidencia(gerador).pasta);
    // The default namespace and "fi" both use the document's own namespace; "gen" uses the generic
    // one.
    return {{{}, ns},
            {QStringLiteral("gen"), NamespaceTribunal(QStringLiteral("generico"))},
            {QStringLiteral("fi"), ns}};
}

QString SchemaLocationPrevidencia(TGeradorPrevidencia gerador, const QString& nomeSchema) {
    const TDadosPrevidencia& d = DadosPrevidencia(gerador);
    return NamespaceTribunal(d.pasta) + QStringLiteral(" ./") + d.pasta + QLatin1Char('/') + nomeSchema +
           QStringLiteral(".XSD");
}

QString CotasPrevidencia(double quantidade) {
    // Four decimals from TValor plus two literal zeros give the six-decimal form.
    return TValor::deReal(quantidade).texto(4) + QStringLiteral("00");
}

QString CotaUnitariaPrevidencia(double valor) {
    // The 'g' format with 15 significant digits drops trailing zeros, so no fixed decimal count is
    // written.
    return QString::number(valor, 'g', 15);
}

QString DataPrevidencia(const QDate& data) {
    return (data.isValid() ? data : QDate(1899, 12, 30)).toString(QStringLiteral("yyyy-MM-dd"));
}

QString TrimestrePrevidencia(const QString& mes) {
    return Periodo(mes, {"03", "06", "09", "12"}, QStringLiteral("Trimestre"));
}

QString QuadrimestrePrevidencia(const QString& mes) {
    return Periodo(mes, {"04", "08", "12"}, QStringLiteral("Quadrimestre"));
}

// ---- The frame -------------------------------------------------------------------------------------

TDocumentoPrevidencia::TDocumentoPrevidencia(TdmMensais& dm, TGeradorPrevidencia gerador)
    : dm_(dm), dados_(DadosPrevidencia(gerador)) {
    // A function-local static, so the writer rules are registered once, on the first construction.
    static const bool registradas = (RegistraRegrasEscritorPrevidencia(), true);
    (void)registradas;
}

TDocumentoPrevidencia::~TDocumentoPrevidencia() = default;

void TDocumentoPrevidencia::Gera(const QString& Mes) {
    // "3" becomes "03", so the file name and the period helpers always see two digits.
    Mes_ = Mes.trimmed().rightJustified(2, QLatin1Char('0'));
    status_ = 1;
    linhaConsulta_ = -1;
    salvo_ = nadaAEnviar_ = false;
    subtitulo_.clear();
    registro_.clear();
    // The row count before this document starts, so the catch below can tell whether the current
    // row is this document's.
    const int primeiraLinha = dm_.canal().quantidadeLinhas();
    try {
        TDM& dm = dm_.dm();
        if (!dm.QrCliente.active())
            dm.QrCliente.open();
        EXERC_ = dm.QrCliente.asString("MEXER").trimmed();
        // Made before the document's first row, so that a failed save fails all of them.
        gravacao_ = std::make_unique<TGravacaoMensal>(
            dm_, NomeArquivoPrevidencia(dados_.gerador, EXERC_, Mes_, dm_.ENTIDADE), Mes_.toInt());
        gravacao_->DefineTipoEscritor(dados_.tipoEscritor);
        // The subclass builds, checks and saves; any exception it throws lands in the catch below.
        gera();
    } catch (const std::exception& e) {
        // A database error (a missing table or column) ends this document only; a row of the document
        // before it is not this one's.
        if (dm_.i >= primeiraLinha)
            dm_.alteraStatusXML(eslFalhou);
        // registro_ is added when set, naming the record being written when the error came.
        erro(QStringLiteral("ERRO: ") + dados_.legenda +
             (registro_.isEmpty() ? QString() : QStringLiteral(" - ") + registro_) + QStringLiteral(": ") +
             TextoDoErro(e));
    }
    // encerra still needs gravacao_ for SemArquivo, so the helper is reset only after it.
    encerra();
    gravacao_.reset();
    doc_.reset();
}

// The other rows of a document without its file fail, and the label goes (but for a cancel, whose line names
// the document by its caption), as its saving ends (TGravacaoMensal).
void TDocumentoPrevidencia::encerra() {
    // Nothing to send counts only when no error was logged and no file was saved.
    const bool semDados = nadaAEnviar_ && status_ == 1 && !salvo_;
    if (semDados && gravacao_)
        gravacao_->SemArquivo();
    if (linhaConsulta_ >= 0) {
        // The statement's row is done only with a clean status, a save or nothing to send, and no
        // cancel.
        const bool bem = status_ == 1 && (salvo_ || semDados) && !dm_.CANCELADA();
        // alteraStatusXML acts on row dm_.i, so the index points briefly at the statement's row
        // and is then restored.
        const int atual = dm_.i;
        dm_.i = linhaConsulta_;
        dm_.alteraStatusXML(bem ? eslConcluida : eslFalhou);
        dm_.i = atual;
    }
}

bool TDocumentoPrevidencia::consulta(const QString& linha, const QString& sql,
                                     const QVariantMap& parametros) {
    dm_.alteraLabel(dados_.legenda);
    dm_.sql(linha, sql, parametros);
    // The statement's row is remembered for encerra.
    linhaConsulta_ = dm_.i;
    // An inactive result set means the statement failed.
    if (dm_.cds.QRGERAL->active())
        return true;
    erro(QStringLiteral("ERRO: ") + dados_.legenda +
         QStringLiteral(": os dados não puderam ser lidos e o arquivo não foi gerado."));
    return false;
}

void TDocumentoPrevidencia::erro(const QString& linha) {
    dm_.adicionaLinhaMemo(linha);
    status_ = 0;
}

QString TDocumentoPrevidencia::data(const QDate& valor, const QString& campo, const QString& registro) {
    // The zero day 1899-12-30 counts as empty too, like an invalid date.
    if (valor.isValid() && valor != QDate(1899, 12, 30))
        return valor.toString(QStringLiteral("yyyy-MM-dd"));
    erro("ERRO: " + dados_.legenda + " - " + registro + ": Campo " + campo + " não informado");
    return {};
}

QString TDocumentoPrevidencia::documento(const QString& tipo, const QString& numero, const QString& campo,
                                         const QString& registro) {
    const QString digitos = SomenteNumeros(numero);
    // "01" needs 14 digits and "02" needs 11; any other kind is not checked (-1).
    const qsizetype tamanho = tipo == QLatin1String("01") ? 14 : tipo == QLatin1String("02") ? 11 : -1;
    if (tamanho >= 0 && digitos.size() != tamanho)
        erro("ERRO: " + dados_.legenda + " - " + registro + ": Campo " + campo + " inválido (\"" + numero +
             "\"); deve ter " + QString::number(tamanho) + " dígitos");
    // The digits are returned even when their count is wrong; the error status marks the document.
    return digitos;
}

std::optional<int> TDocumentoPrevidencia::quantidade(const QVariant& valor, const QString& campo,
                                                     const QString& registro, int minimo) {
    // A null value becomes an empty text, which reports "não informado".
    const QString texto = valor.isNull() ? QString() : valor.toString().trimmed();
    bool ok = false;
    const qlonglong n = texto.toLongLong(&ok);
    // The upper bound keeps the value within int; "0" with minimo 1 fails as "maior que zero".
    if (ok && n >= minimo && n <= std::numeric_limits<int>::max())
        return int(n);
    erro("ERRO: " + dados_.legenda + " - " + registro + ": Campo " + campo +
         (texto.isEmpty()
              ? QStringLiteral(" não informado")
              : " inválido (\"" + texto + "\"); deve ser " +
                    (minimo > 0 ? QStringLiteral("maior que zero") : QStringLiteral("zero ou mais"))));
    return std::nullopt;
}

QString TDocumentoPrevidencia::quantia(TValor valor, const QString& campo, const QString& registro,
                                       bool negativoPermitido) {
    QString regra;
    // A value that rounding changes has more than two decimals: 12.345 rounds to 12.35 and fails.
    if (valor.arredondado(2) != valor)
        regra = QStringLiteral("deve ter no máximo duas casas decimais");
    else if (!negativoPermitido && valor < TValor())
        regra = QStringLiteral("deve ser zero ou mais");
    if (regra.isEmpty())
        return valor.texto(2);
    erro("ERRO: " + dados_.legenda + " - " + registro + ": Campo " + campo + " inválido (\"" +
         valor.texto(valor.arredondado(2) == valor ? 2 : TValor::kCasas) + "\"); " + regra);
    return {};
}

void TDocumentoPrevidencia::linha(const QString& descricao) {
    dm_.Insere(descricao, subtitulo_);
    // The row takes the status at this moment, so a row after an earlier error shows failed.
    dm_.alteraStatusXML(status_ == 1 ? eslConcluida : eslFalhou);
}

void TDocumentoPrevidencia::iniciaDescritor() {
    dm_.alteraLabel(dados_.legenda);
    // The bar is reset to 0 of 1 for the header.
    dm_.atualizaProgressBar(TBarra::Progresso, 0, 1, false, false);
    dm_.Insere(QStringLiteral("Descritor"));
    dm_.alteraStatusXML(eslAndamento);
}

void TDocumentoPrevidencia::concluiDescritor(int posicao) {
    dm_.atualizaProgressBar(TBarra::Progresso, posicao, -1, false, false);
    dm_.alteraStatusXML(eslConcluida);
    dm_.processaMensagens();
}

int TDocumentoPrevidencia::entidadeTribunal() const {
    // A TCE code that is not a number gives 0, as QString::toInt does on failure.
    return dm_.TCE.trimmed().toInt();
}

QString TDocumentoPrevidencia::municipio() const {
    return dm_.SIAFI;
}

QString TDocumentoPrevidencia::hoje() {
    return Hoje().toString(QStringLiteral("yyyy-MM-dd"));
}

QString TDocumentoPrevidencia::caminhoArquivo() const {
    return CaminhoSaida(dm_.CAM, NomeArquivoPrevidencia(dados_.gerador, EXERC_, Mes_, dm_.ENTIDADE));
}

// Through the writer's temporary file: a cancel or a failed save leaves the earlier file as it was.
bool TDocumentoPrevidencia::salva() {
    // Pending messages are processed before CONTINUA is asked; a cancel returns false and leaves
    // salvo_ false.
    dm_.processaMensagens();
    if (!dm_.CONTINUA())
        return false;
    // salvo_ feeds encerra's choice between done and failed.
    salvo_ = gravacao_->Grava(*doc_);
    return salvo_;
}
