/*
 * Writes the re-send registers XML for one chosen entity and month from the staging register
 * tables. Gera first checks the month. It then checks the typed entity again with the same
 * condition the picker's SQL uses, reads the exercise and CGC from CADCLI and then the Zeltra
 * configuration, and stops with a warning when the municipality code or the output folder is
 * missing. After that it opens the document, fills the descriptor and walks kTabelas in order. For
 * each table it counts the rows to size the bar and hands every row to that table's writer, which
 * appends one element to the register list. Progress and cancel go through the canal, and the
 * messages pile up in the result's avisos.
 */
#include "entities/TReenvioEntidade.h"
#include "bindings/TDocumentoReenvioEntidade.h"
#include "core/Configuracao.h"
#include "core/Funcoes.h"
#include "core/GravaArquivoXML.h"
#include "core/Relogio.h"
#include "core/TConsulta.h"
#include "core/TErroZeltra.h"
#include <QDir>
#include <QFile>

using namespace UCadastrosContabeis;

namespace {

// Limits which entities may be chosen. A row passes whenever GERA_ZELTRA is NULL, whatever its
// EMPRESA; otherwise it passes only when GERA_ZELTRA is not 'S' and EMPRESA differs from the one
// CADCLI holds. The IS NULL branch is needed because, under SQL's three-valued logic, the NOT(...)
// part alone is never true for a NULL GERA_ZELTRA. Both the picker's list and
// ConfereEntidadeReenvio append this text, so a number typed by hand is held to the same rule as
// one picked from the list.
const QString kCondicaoEntidades = QStringLiteral(
    "(NOT (GERA_ZELTRA = 'S' OR EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)) OR (GERA_ZELTRA IS NULL))");

// Columns are named by Latin-1 literals throughout, so each writer reads its row by the staging
// table's own column names.
QString texto(const TConsulta& q, const char* coluna) {
    return q.texto(QString::fromLatin1(coluna));
}

// Blank or whitespace-only text counts as absent; the writers use this to leave optional elements
// and parts unset.
bool preenchido(const TConsulta& q, const char* coluna) {
    return !texto(q, coluna).trimmed().isEmpty();
}

// A column read as a whole number: NULL is 0, anything else must convert.
int inteiro(const TConsulta& q, const char* coluna) {
    // NULL short-circuits to 0, so a missing unit, type or code reads as zero rather than failing.
    const QVariant v = q.valor(QString::fromLatin1(coluna));
    if (v.isNull())
        return 0;
    bool ok = false;
    // The text is trimmed before conversion, so " 12 " reads as 12. A non-NULL empty string or
    // "12a" fails, and the thrown TErroZeltra names both the value and the column.
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok)
        throw TErroZeltra(QStringLiteral("'%1' não é um valor inteiro válido (%2)")
                              .arg(v.toString(), QString::fromLatin1(coluna)));
    return n;
}

// The digits of a number as a number: "0012/2023" is 122023; a text without digits fails.
QString digitosComoNumero(const TConsulta& q, const char* coluna) {
    // Only the digits are kept, and they are converted through qint64 so leading zeros drop:
    // "0012/23" keeps "001223", which reads as 1223 and comes back as the text "1223". With no
    // digits the empty string fails to convert, and the error quotes the column's original text.
    const QString digitos = SomenteNumeros(texto(q, coluna));
    bool ok = false;
    const qint64 n = digitos.toLongLong(&ok);
    if (!ok)
        throw TErroZeltra(QStringLiteral("'%1' não é um valor inteiro válido (%2)")
                              .arg(texto(q, coluna), QString::fromLatin1(coluna)));
    return QString::number(n);
}

// "01" CNPJ, "02" CPF, "03" special identification, anything else a generic inscription; `Tipo` is the
// kind's column.
void Identifica(TXMLIdentificacaoCadastral_t* id, const QString& tipo, const QString& numero) {
    const QString t = tipo.trimmed();
    // Only the trimmed copy picks the element. The static_cast gives every branch of the nested
    // conditionals the common TXMLDocumentoGenerico* type. For example, " 02" trims to "02" and
    // selects CPF, while "04" or an empty type falls through to InscricaoGenerica.
    TXMLDocumentoGenerico* doc = t == QLatin1String("01")   ? static_cast<TXMLDocumentoGenerico*>(id->CNPJ())
                                 : t == QLatin1String("02") ? id->CPF()
                                 : t == QLatin1String("03")
                                     ? static_cast<TXMLDocumentoGenerico*>(id->IdentificacaoEspecial())
                                     : id->InscricaoGenerica();
    // The untrimmed tipo is stored, so any padding present in the column reaches the document.
    doc->SetTipo(tipo);
    doc->SetNumero(numero);
}

void CodigoAplicacao(const TConsulta& q, TXMLListaCadastros_t* l) {
    auto* r = l->Acrescenta<TXMLCodigoAplicacao_t>(QStringLiteral("CodigoAplicacao"));
    // A FUNDEB value of exactly "N" after trimming writes the plain fixed and variable codes; any
    // other value, including empty or NULL, writes the Fundeb pair. Both pairs come from the same
    // FIXO and VARIAVEL columns, so this flag alone decides which elements appear.
    if (texto(q, "FUNDEB").trimmed() == QLatin1String("N")) {
        r->SetCodigoAplicacaoFixo(inteiro(q, "FIXO"));
        r->SetCodigoAplicacaoVariavel(inteiro(q, "VARIAVEL"));
    } else {
        r->SetCodigoAplicacaoFixoFundeb(inteiro(q, "FIXO"));
        r->SetCodigoAplicacaoVariavelFundeb(inteiro(q, "VARIAVEL"));
    }
    r->SetNomeCodigoAplicacao(texto(q, "NOME"));
    r->SetOperacaoCadastro(texto(q, "OPERACAO"));
}

void DomicilioBancario(const TConsulta& q, TXMLListaCadastros_t* l) {
    auto* r = l->Acrescenta<TXMLDomicilioBancario_t>(QStringLiteral("DomicilioBancario"));
    r->SetCodigoBanco(texto(q, "CODIGOBANCO"));
    r->SetCodigoAgencia(texto(q, "CODIGOAGENCIA"));
    // The agency and account check digits are set only when non-blank; every other field is set
    // even when its column is empty.
    if (preenchido(q, "DVCODIGOAGENCIA"))
        r->SetDVCodigoAgencia(texto(q, "DVCODIGOAGENCIA"));
    r->SetNomeAgencia(texto(q, "NOMEAGENCIA"));
    r->SetContaCorrente(texto(q, "CONTACORRENTE"));
    if (preenchido(q, "DVCONTACORRENTE"))
        r->SetDVContaCorrente(texto(q, "DVCONTACORRENTE"));
    // Read through inteiro: NULL gives 0, and non-numeric text throws and ends the run.
    r->SetTipoContaCorrente(inteiro(q, "TIPOCONTACORRENTE"));
    r->SetNomeContaCorrente(texto(q, "NOMECONTACORRENTE"));
    r->SetCodigoFonteRecursos(texto(q, "CODFONTEREC"));
    if (preenchido(q, "CODIGOAPLICACAO"))
        r->SetCodigoAplicacao(texto(q, "CODIGOAPLICACAO"));
    r->SetOperacaoCadastro(texto(q, "OPERACAO"));
}

void Credor(const TConsulta& q, TXMLListaCadastros_t* l) {
    auto* r = l->Acrescenta<TXMLCredorFornecedorDevedor_t>(QStringLiteral("CredorFornecedorDevedor"));
    // Identifica picks the identification element from TIPO, for example "01" for CNPJ.
    Identifica(r->Identificacao(), texto(q, "TIPO"), texto(q, "NUMERO"));
    r->SetNome(texto(q, "NOME"));
    // The address is asked for only when at least one of its five columns is non-blank, and each
    // part is then set only when its own column is non-blank.
    if (preenchido(q, "LOGRADOURO") || preenchido(q, "BAIRRO") || preenchido(q, "CIDADE") ||
        preenchido(q, "UF") || preenchido(q, "CEP")) {
        TXMLEndereco_t* e = r->Endereco();
        if (preenchido(q, "LOGRADOURO"))
            e->SetLogradouro(texto(q, "LOGRADOURO"));
        if (preenchido(q, "BAIRRO"))
            e->SetBairro(texto(q, "BAIRRO"));
        if (preenchido(q, "CIDADE"))
            e->SetCidade(texto(q, "CIDADE"));
        if (preenchido(q, "UF"))
            e->SetUF(texto(q, "UF"));
        if (preenchido(q, "CEP"))
            e->SetCEP(texto(q, "CEP"));
    }
    if (preenchido(q, "FORNECIMENTO"))
        r->SetFornecimento(texto(q, "FORNECIMENTO"));
    r->SetOperacaoCadastro(texto(q, "OPERACAO"));
}

void InscricaoGenerica(const TConsulta& q, TXMLListaCadastros_t* l) {
    auto* r = l->Acrescenta<TXMLInscricaoGenerica_t>(QStringLiteral("InscricaoGenerica"));
    r->InscricaoGenerica()->SetTipo(texto(q, "TIPO"));
    r->InscricaoGenerica()->SetNumero(texto(q, "NUMERO"));
    r->SetNome(texto(q, "NOME"));
    r->SetOperacaoCadastro(texto(q, "OPERACAO"));
}

void HistoricoEmpenho(const TConsulta& q, TXMLListaCadastros_t* l) {
    auto* r = l->Acrescenta<TXMLHistoricoEmpenho_t>(QStringLiteral("HistoricoEmpenho"));
    r->NumeroEmpenho()->SetNumero(texto(q, "NUMERO"));
    r->NumeroEmpenho()->SetAno(texto(q, "ANO"));
    // UO and UE go through inteiro, while the empenho's number and year are passed on as text.
    r->SetUnidadeOrcamentaria(inteiro(q, "UO"));
    r->SetUnidadeExecutora(inteiro(q, "UE"));
    // The contract number group is touched only when the number or the year is non-blank, so a
    // history without a contract carries none.
    if (preenchido(q, "NUMEROCONTRATO") || preenchido(q, "ANOCONTRATO")) {
        TXMLNumeroContrato_t* c = r->NumeroContrato();
        if (preenchido(q, "NUMEROCONTRATO"))
            c->SetNumero(texto(q, "NUMEROCONTRATO"));
        if (preenchido(q, "ANOCONTRATO"))
            c->SetAno(texto(q, "ANOCONTRATO"));
    }
    r->SetHistorico(texto(q, "HISTORICO"));
    r->SetOperacaoCadastro(texto(q, "OPERACAO"));
}

void ConvenioInicial(const TConsulta& q, TXMLListaCadastros_t* l) {
    auto* r = l->Acrescenta<TXMLConvenioInicial_t>(QStringLiteral("ConvenioInicial"));
    // Agreement numbers go out as digits without leading zeros, through digitosComoNumero.
    r->Numero()->SetNumero(digitosComoNumero(q, "NUMEROCONVENIO"));
    r->Numero()->SetAno(texto(q, "ANOCONVENIO"));
    r->SetTipoConvenio(texto(q, "TIPOCONVENIO"));
    r->SetOrgaoConcedente(texto(q, "ORGAOCONCEDENTE"));
    r->SetFonteRecursos(texto(q, "FONTERECURSO"));
    r->SetCodigoAplicacao(texto(q, "CODIGOAPLICACAO"));
    Identifica(r->IdentificacaoFavorecido(), texto(q, "TIPODOCUMENTO"), texto(q, "NUMERODOCUMENTO"));
    r->Legislacao()->SetTipo(inteiro(q, "TIPOLEGISLACAO"));
    r->Legislacao()->SetNumero(texto(q, "NUMEROLEGISLACAO"));
    r->SetNumeroProcessoNoOrgao(texto(q, "NUMEROPROCESSOORGAO"));
    r->SetDataAssinatura(texto(q, "DATAASSINATURA"));
    // DATATERMINIO is the column the CONVENIOINICIAL load rules fill from the DATATERMINO element,
    // so the two spellings must change together.
    r->SetDataTermino(texto(q, "DATATERMINIO"));
    r->SetObjeto(texto(q, "OBJETO"));
    r->SetOperacaoCadastro(texto(q, "OPERACAO"));
}

void ContratoInicial(const TConsulta& q, TXMLListaCadastros_t* l) {
    auto* r = l->Acrescenta<TXMLContratoInicial_t>(QStringLiteral("ContratoInicial"));
    // Follows the same digit rule as the agreement number; in this table the end date column is
    // spelled DATATERMINO.
    r->Numero()->SetNumero(digitosComoNumero(q, "NUMEROCONTRATO"));
    r->Numero()->SetAno(texto(q, "ANOCONTRATO"));
    r->SetTipoContratacao(inteiro(q, "TIPOCONTRATACAO"));
    Identifica(r->IdentificacaoContratado(), texto(q, "TIPODOCUMENTO"), texto(q, "NUMERODOCUMENTO"));
    r->SetNumeroProcessoNoOrgao(texto(q, "NUMEROPROCESSOORGAO"));
    r->SetObjeto(texto(q, "OBJETO"));
    r->SetDataAssinatura(texto(q, "DATAASSINATURA"));
    r->SetDataTermino(texto(q, "DATATERMINO"));
    r->SetOperacaoCadastro(texto(q, "OPERACAO"));
}

void TermosAditivosConvenio(const TConsulta& q, TXMLListaCadastros_t* l) {
    auto* r = l->Acrescenta<TXMLTermosAditivosConvenio_t>(QStringLiteral("TermosAditivosConvenio"));
    r->SetNumeroTermo(texto(q, "NUMEROTERMO"));
    r->SetAnoEmissao(texto(q, "ANOEMISSAO"));
    r->NumeroConvenio()->SetNumero(digitosComoNumero(q, "NUMEROCONVENIO"));
    r->NumeroConvenio()->SetAno(texto(q, "ANOCONVENIO"));
    r->SetDescricaoAlteracao(texto(q, "DESCRICAOALTERACAO"));
    r->SetDataAssinatura(texto(q, "DATAASSINATURA"));
    r->SetOperacaoCadastro(texto(q, "OPERACAO"));
}

// The contract amendment's number and year are staged in NUMEROCONVENIO/ANOCONVENIO by the import.
void TermosAditivosContrato(const TConsulta& q, TXMLListaCadastros_t* l) {
    auto* r = l->Acrescenta<TXMLTermosAditivosContrato_t>(QStringLiteral("TermosAditivosContrato"));
    r->SetNumeroTermo(texto(q, "NUMEROTERMO"));
    r->SetAnoEmissao(texto(q, "ANOEMISSAO"));
    // The TERMOSADITIVOSCONTRATO load rules put GEN:NUMERO and GEN:ANO into these agreement-named
    // columns, so renaming them means changing both places.
    r->NumeroContrato()->SetNumero(digitosComoNumero(q, "NUMEROCONVENIO"));
    r->NumeroContrato()->SetAno(texto(q, "ANOCONVENIO"));
    r->SetDescricaoAlteracao(texto(q, "DESCRICAOALTERACAO"));
    r->SetDataAssinatura(texto(q, "DATAASSINATURA"));
    r->SetOperacaoCadastro(texto(q, "OPERACAO"));
}

// Ties one staging table to its log line name and to the writer that appends one document element
// per row; Gera's loop needs nothing else per table.
struct TTabelaReenvio {
    const char* nome; // of the log line
    const char* tabela;
    void (*escreve)(const TConsulta&, TXMLListaCadastros_t*);
};

// In the order the document lists them.
const TTabelaReenvio kTabelas[] = {
    {.nome = "CodigoAplicacao", .tabela = "ADP_CAD_APLICACAO", .escreve = CodigoAplicacao},
    {.nome = "DomicilioBancario", .tabela = "ADP_CAD_BANCARIO", .escreve = DomicilioBancario},
    {.nome = "CredorFornecedorDevedor", .tabela = "ADP_CAD_FORNECEDOR", .escreve = Credor},
    {.nome = "InscricaoGenerica", .tabela = "ADP_CAD_GENERICA", .escreve = InscricaoGenerica},
    {.nome = "HistoricoEmpenho", .tabela = "ADP_CAD_HISTORICO", .escreve = HistoricoEmpenho},
    {.nome = "ConvenioInicial", .tabela = "ADP_CAD_CONVENIOINICIAL", .escreve = ConvenioInicial},
    {.nome = "ContratoInicial", .tabela = "ADP_CAD_CONTRATOINICIAL", .escreve = ContratoInicial},
    {.nome = "TermosAditivosConvenio", .tabela = "ADP_CAD_ADCONVENIO", .escreve = TermosAditivosConvenio},
    {.nome = "TermosAditivosContrato", .tabela = "ADP_CAD_ADCONTRATO", .escreve = TermosAditivosContrato},
};
// The overall gauge's steps are one for the header plus two per table (one when its line starts,
// one when it ends): 1 + 2 × 9 = 19. Adding a table breaks the build until kPassosTotal is
// updated.
static_assert(TReenvioEntidade::kPassosTotal == 1 + 2 * int(std::size(kTabelas)));

} // namespace

// Lists entities in number order, filtered by the same condition ConfereEntidadeReenvio uses.
QString SqlEntidadesReenvio() {
    return QStringLiteral("SELECT * FROM TABEMPRESA WHERE ") + kCondicaoEntidades +
           QStringLiteral(" ORDER BY EMPRESA");
}

std::optional<TEntidadeReenvio> ConfereEntidadeReenvio(TConexao& conexao, const QString& numero) {
    bool ok = false;
    // The typed text is trimmed and must be a whole number; "", " " or "12a" return none without
    // touching the database.
    const int empresa = numero.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    TConsulta q(conexao,
                QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA AND ") +
                    kCondicaoEntidades);
    q.setParam("EMPRESA", empresa);
    q.abre();
    // No row means the number is unknown or excluded by kCondicaoEntidades.
    if (q.eof())
        return std::nullopt;
    // Empresa comes from the database, trimmed, rather than from the typed text; it names the file
    // and the entity in the final message.
    return TEntidadeReenvio{q.texto("EMPRESA").trimmed(), q.texto("NOME").trimmed()};
}

// Thirteen items, indexed by month minus one. The closing item keeps its trailing blank, which
// therefore appears in the file name.
QStringList MesesReenvioEntidade() {
    return {QStringLiteral("Janeiro"),
            QStringLiteral("Fevereiro"),
            QStringLiteral("Março"),
            QStringLiteral("Abril"),
            QStringLiteral("Maio"),
            QStringLiteral("Junho"),
            QStringLiteral("Julho"),
            QStringLiteral("Agosto"),
            QStringLiteral("Setembro"),
            QStringLiteral("Outubro"),
            QStringLiteral("Novembro"),
            QStringLiteral("Dezembro"),
            QStringLiteral("13º Encerramento ")};
}

// QStringList::value returns an empty string for an index out of range, so month 0 or 14 gives a
// name ending in "_.XML". For example, empresa "5" and month 13 give "..._5_<exercicio>_13º
// Encerramento .XML".
QString TReenvioEntidade::NomeArquivo(const QString& empresa, const QString& exercicio, int mes) {
    return QStringLiteral("CadastrosContabeis_A_Reenvio_entidade_qorn_") + empresa + QLatin1Char('_') +
           exercicio + QLatin1Char('_') + MesesReenvioEntidade().value(mes - 1) + QStringLiteral(".XML");
}

TResultadoReenvioEntidade TReenvioEntidade::Gera(const TEscolhasReenvioEntidade& escolhas,
                                                 ICanalReenvioEntidade& canal) {
    TResultadoReenvioEntidade r;
    const auto aviso = [&r](const QString& t, bool atencao = false) { r.avisos.push_back({t, atencao}); };
    // The month is checked first, before the entity or any database read; foco tells the screen
    // which field to return to.
    if (escolhas.mes < 1 || escolhas.mes > 13) {
        aviso(QStringLiteral("Informe o Mês de Referência!!! "));
        r.foco = TResultadoReenvioEntidade::Foco::Mes;
        return r;
    }
    // The typed number is checked again: the file and its header belong to the entity the database knows.
    const std::optional<TEntidadeReenvio> entidade = ConfereEntidadeReenvio(conexao_, escolhas.entidade);
    // None here means the number is empty, not numeric or excluded; the log is not cleared yet.
    if (!entidade) {
        aviso(QStringLiteral("Informe a Entidade a ser Gerada!!!"));
        r.foco = TResultadoReenvioEntidade::Foco::Entidade;
        return r;
    }
    // The log is cleared only once both choices are valid.
    canal.limpaLog();
    canal.retomaRodada();

    QString exercicio, cgc;
    {
        // The exercise and CGC come from CADCLI's first row; with no row both stay empty and are
        // passed on as such.
        TConsulta q(conexao_, QStringLiteral("SELECT MEXER, CGC FROM CADCLI"));
        q.abre();
        if (!q.eof()) {
            exercicio = q.texto("MEXER").trimmed();
            cgc = q.texto("CGC").trimmed();
        }
    }
    const TConfigZeltra config = LeConfigZeltra(cgc, exercicio);
    const QString nome = NomeArquivo(entidade->empresa, exercicio, escolhas.mes);
    const QString schema = SchemaReenvioEntidade(exercicio);
    // A missing municipality code returns with gerado false and no file touched.
    if (config.municipio().trimmed().isEmpty()) {
        aviso(QStringLiteral("O código SIAFI não foi definido! Entre nas configurações iniciais e informe o "
                             "código SIAFI do município!"),
              true);
        return r;
    }
    // Without the folder the file would land wherever the program happens to run.
    if (config.diretorio.trimmed().isEmpty()) {
        aviso(QStringLiteral("O diretório  onde serão salvos os arquivos XML não foi especificado! Entre na "
                             "opção \"Configurações Iniciais\" e  especifique!"),
              true);
        return r;
    }
    // Stays 0 when TABEMPRESA has no CODZELTRA row for the entity, and that 0 then goes to the
    // descriptor's Entidade.
    int codzeltra = 0;
    {
        TConsulta q(conexao_, QStringLiteral("SELECT CODZELTRA FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
        q.setParam("EMPRESA", entidade->empresa.toInt());
        q.abre();
        if (!q.eof())
            codzeltra = q.valor(0).toInt();
    }
    // REENVIO is matched as two-digit text: month 3 becomes "03", and month 13 stays "13".
    const QString mm = QStringLiteral("%1").arg(escolhas.mes, 2, 10, QLatin1Char('0'));
    r.arquivo = QDir(config.diretorio).filePath(nome);
    // Any earlier file of that name is removed before any table is read, so a run that is
    // cancelled or fails leaves no file from an earlier run behind.
    if (QFile::exists(r.arquivo))
        QFile::remove(r.arquivo);

    canal.arquivoAtual(nome);
    // barraMax is captured by reference, and novaLinha sizes each new log line with whatever the
    // last count query stored, so each count must run before its line is added.
    int barraMax = 1;
    int passo = 0;
    canal.barra(0, barraMax);
    canal.total(0, kPassosTotal);
    // Stays -1 until the first line exists, and falhou marks a line failed only when there is one.
    int linha = -1;
    const auto falhou = [&](const QString& texto) {
        if (linha >= 0)
            canal.defineEstadoLinha(linha, eslFalhou);
        aviso(texto, true);
    };
    // A cancel request seen between rows: the file is not written.
    struct TCancelado {};
    // The throw unwinds straight out of the table loop to the TCancelado handler, which skips the
    // save.
    const auto testaCancelamento = [&canal] {
        if (canal.cancelado())
            throw TCancelado{};
    };
    // Each new line is added with the current barraMax, marked in progress, gets its bar reset and
    // advances the overall step before cancel is checked. A cancel seen here is therefore reported
    // against the line just added.
    const auto novaLinha = [&](const char* descricao) {
        linha = canal.adicionaLinha(nome, barraMax, QString::fromLatin1(descricao));
        canal.defineEstadoLinha(linha, eslAndamento);
        canal.barra(0, barraMax);
        canal.total(++passo, kPassosTotal);
        testaCancelamento();
    };
    try {
        novaLinha("Descritor");
        std::unique_ptr<TXMLDocument> doc;
        // doc owns the document and must outlive raiz and every element pointer taken from it;
        // AbreDocumentoReenvioEntidade fills doc and returns the root for the exercise's schema.
        TXMLCadastrosContabeis_t* raiz = AbreDocumentoReenvioEntidade(doc, schema);
        canal.defineEstadoLinha(linha, eslConcluida);
        TXMLDescritor_t* d = raiz->Descritor();
        d->SetAnoExercicio(exercicio);
        d->SetTipoDocumento(QStringLiteral("CADASTROS-CONTABEIS"));
        d->SetEntidade(codzeltra);
        d->SetMunicipio(config.municipio());
        d->SetDataCriacaoXML(Hoje().toString(QStringLiteral("yyyy-MM-dd")));
        // Once the header is done the bar shows 1 of 1, and the overall gauge is sent again at
        // step 1.
        canal.barra(1, barraMax);
        canal.total(passo, kPassosTotal);

        for (const TTabelaReenvio& p : kTabelas) {
            const QString tabela = QString::fromLatin1(p.tabela);
            const QString condicao = QStringLiteral(" WHERE REENVIO = :MES AND ENTIDADE_QORN = :ENTIDADE");
            {
                // Counting first gives barraMax for the line novaLinha is about to add; the count
                // and the row query share the same WHERE clause and parameters.
                TConsulta c(conexao_, QStringLiteral("SELECT COUNT(*) FROM ") + tabela + condicao);
                c.setParam("MES", mm);
                c.setParam("ENTIDADE", entidade->empresa.toInt());
                c.abre();
                barraMax = c.valor(0).toInt();
            }
            TConsulta q(conexao_, QStringLiteral("SELECT * FROM ") + tabela + condicao +
                                      QStringLiteral(" ORDER BY CODIGO ASCENDING"));
            q.setParam("MES", mm);
            q.setParam("ENTIDADE", entidade->empresa.toInt());
            q.abre();
            novaLinha(p.nome);
            int feitos = 0;
            for (; !q.eof(); q.proximo()) {
                p.escreve(q, raiz->ListaCadastros());
                canal.barra(++feitos, barraMax);
                // Besides each new line, cancel is checked every 100 rows. Up to 99 more rows may
                // be written before a request is seen, and none of them reach a file.
                if (feitos % 100 == 0)
                    testaCancelamento();
            }
            q.fecha();
            canal.defineEstadoLinha(linha, eslConcluida);
            canal.total(++passo, kPassosTotal);
        }

        // salvando(false) is sent whether the save succeeds or throws; the inner catch rethrows so
        // the outer handlers still report the error.
        canal.salvando(true);
        try {
            GravaArquivoXML(doc->XML(), r.arquivo, kTipoEscritorReenvioEntidade);
        } catch (...) {
            canal.salvando(false);
            throw;
        }
        canal.salvando(false);
    } catch (const TCancelado&) {
        // The cancellation is logged against the line in progress, and gerado stays false.
        canal.registraCancelamento(linha, nome);
        aviso(QStringLiteral("Operação cancelada pelo usuário!"), true);
        return r;
    } catch (const TErroArquivo& e) {
        // A file that could not be saved: one box tells the error and the collector advice.
        falhou(e.mensagemComAviso());
        return r;
    } catch (const std::exception& e) {
        falhou(TextoDoErro(e));
        return r;
    }
    // gerado is set only after the save has returned, and two messages follow, the second naming
    // the entity by its rotulo.
    r.gerado = true;
    aviso(QStringLiteral("Arquivo Gerado com Sucesso!!!"));
    aviso(QStringLiteral("O ARQUIVO DEVERÁ SER ENVIADO PELO USUÁRIO ZELTRA DA ENTIDADE ") +
          entidade->rotulo() + QStringLiteral("!!!"));
    return r;
}
