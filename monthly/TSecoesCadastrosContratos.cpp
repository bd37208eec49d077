/*
 * Builds five register sections of a monthly export: commitment histories, initial agreements,
 * initial contracts, and amendments to agreements and to contracts. Declara registers each section
 * with three functions: a query builder, a writer for this entity's own rows, and a writer for
 * rows staged from other entities. Query builders return SQL with :INICIO/:FIM/:ANO or, in resend
 * mode, :MES parameters, and append the caller's filter text directly. Row writers add an element
 * through ctx.Adiciona and fill its children. Problems are logged through ctx.Erro or ctx.Memo and
 * the row is still written. LeCliente runs before the agreement sections to refresh the flags that
 * NumeroConvenio reads.
 */
#include "monthly/TSecoesCadastrosContratos.h"
#include "core/Funcoes.h"
#include "core/TDM.h"
#include "core/TextoGravado.h"
#include "monthly/TFormatacaoCadastros.h"
#include "monthly/TValidacoesCodigo.h"
#include "monthly/TdmMensais.h"

using namespace ZELTRA_CADASTROSCONTABEIS_2014_A;
using F = TFormatacaoCadastros;

namespace {

// A value made only of spaces counts as blank, the same as an empty one.
bool Branco(const QString& texto) {
    return texto.trimmed().isEmpty();
}

// True when SomenteNumeros leaves anything. Presence tests use this, so a text with letters only
// counts as missing.
bool TemDigito(const QString& texto) {
    return !SomenteNumeros(texto).isEmpty();
}

// Formats a process or legislation number with the context's exercise year through
// FormataNumeroAno.
QString Numero(const QString& Texto, const TContextoCadastros& ctx) {
    return F::FormataNumeroAno(Texto, ctx.ano);
}

// Client-row columns that decide how agreement numbers are written, read afresh for the section.
void LeCliente(TContextoCadastros& ctx) {
    TClientDataSet& cliente = ctx.dm.dm().CdsCliente;
    cliente.close();
    cliente.open();
    // Only an exact "S" after trimming sets a flag. A lower-case "s" or a blank value leaves it
    // false.
    ctx.carregaXml = cliente.asString("CARREGA_XML").trimmed() == QLatin1String("S");
    ctx.adpConv = cliente.asString("ADP_CONV").trimmed() == QLatin1String("S");
}

// Agreement numbers keep only their digits unless the client loads other modules' documents.
QString NumeroConvenio(const TContextoCadastros& ctx, const QString& numero) {
    // Stripping needs all three conditions: neither flag is set and the number has at least one
    // digit. A number with no digits at all, e.g. "S/N", is kept as written rather than emptied.
    if (!ctx.carregaXml && !ctx.adpConv && TemDigito(numero))
        return SomenteNumeros(numero);
    return numero;
}

// From 2022 (or when documents are loaded) a contract goes by the number the court knows it by.
bool NumeroContratoXml(const TContextoCadastros& ctx) {
    // This reads the data module's CARREGA_XML, not ctx.carregaXml, so it does not depend on
    // LeCliente having run. For example, exercise 2021 without the flag gives false, and exercise
    // 2022 gives true.
    return ctx.dm.CARREGA_XML || ctx.Exercicio() > 2021;
}

QString NumeroContrato(const TContextoCadastros& ctx, const QString& contratoXml, const QString& numero) {
    // With exercise 2023 and CONTRATO_XML "12/2023", the result is "12/2023". If CONTRATO_XML is
    // blank, or the court number is not in use, the trimmed local number is used instead.
    return NumeroContratoXml(ctx) && !Branco(contratoXml) ? contratoXml : numero.trimmed();
}

// A tax number whose digits do not fill its kind is an error of the register.
void ConfereDocumento(TContextoCadastros& ctx, const QString& tipo, const QString& numero,
                      const QString& registro) {
    // DocumentoValido decides, and a passing number logs nothing. Any kind other than "01" gets
    // the CPF wording in the message.
    if (TValidacoesCodigo::DocumentoValido(tipo, numero))
        return;
    ctx.Erro(registro +
             (tipo.trimmed() == QLatin1String("01") ? QStringLiteral(" - CNPJ INVÁLIDO(")
                                                    : QStringLiteral(" - CPF INVÁLIDO(")) +
             numero + ")");
}

// The party of an agreement or contract by its tax number; without one, by its own code.
void IdentificaParte(TContextoCadastros& ctx, TXMLIdentificacao_t_gen* id, const QString& documento,
                     const QString& codtip, const QString& docXml, const QString& codigo,
                     const QString& registro) {
    // The kind is chosen by the digit count. An empty document, or one with fewer than 10 digits,
    // falls back to the party's own code. 14 or more digits is written as a CNPJ, and 10 to 13 as
    // a CPF.
    const QString digitos = SomenteNumeros(documento);
    if (documento.isEmpty() || digitos.size() < 10) {
        // Stored document text takes precedence. The code is reduced to its digits only when no
        // stored text exists.
        const QString proprio = Branco(docXml) ? SomenteNumeros(codigo) : docXml;
        // The generic inscription, with the register's own kind, is used only when documents are
        // loaded and the kind is not "03". Every other case writes the special identification with
        // kind "03".
        if (ctx.dm.CARREGA_XML && codtip != QLatin1String("03")) {
            id->InscricaoGenerica()->SetTipo(codtip);
            id->InscricaoGenerica()->SetNumero(proprio);
        } else {
            id->IdentificacaoEspecial()->SetTipo(QStringLiteral("03"));
            // Without documents loaded, the stored text is ignored and only the code's digits are
            // written.
            id->IdentificacaoEspecial()->SetNumero(ctx.dm.CARREGA_XML ? proprio : SomenteNumeros(codigo));
        }
    } else if (digitos.size() > 13) {
        id->CNPJ()->SetTipo(QStringLiteral("01"));
        // The element receives the digits, while the check is given the document text as stored.
        id->CNPJ()->SetNumero(digitos);
        ConfereDocumento(ctx, QStringLiteral("01"), documento, registro);
    } else {
        id->CPF()->SetTipo(QStringLiteral("02"));
        id->CPF()->SetNumero(digitos);
        ConfereDocumento(ctx, QStringLiteral("02"), documento, registro);
    }
}

// The register of another entity's staged row as the error lines name it.
QString RegistroConjunto(const char* cadastro, const TClientDataSet& s, const char* numero, const char* ano) {
    // For example, register "CONVÊNIOS", entity X, number 5 and year 2024 give "ERRO:CADASTRO DE
    // CONVÊNIOS DA ENTIDADE X - NÚMERO:5 ANO:2024".
    return QStringLiteral("ERRO:CADASTRO DE %1 DA ENTIDADE %2 - NÚMERO:%3 ANO:%4")
        .arg(QString::fromUtf8(cadastro), s.asString("ENTIDADE_QORN"), s.asString(numero), s.asString(ano));
}

// A date of a staged row ("YYYY-MM-DD"); an empty or unreadable one is an error of the register.
QString DataConjunto(TContextoCadastros& ctx, const TClientDataSet& s, const char* coluna,
                     const QString& registro) {
    const QString texto = s.asString(coluna).trimmed();
    // Only the ISO form passes. A day-first text, or an impossible day, fails fromString and is
    // logged with the column name.
    if (!QDate::fromString(texto, Qt::ISODate).isValid())
        ctx.Erro(registro +
                 (texto.isEmpty() ? QStringLiteral(" - DATA NÃO INFORMADA EM ")
                                  : QStringLiteral(" - DATA \"") + texto + "\" INVÁLIDA EM ") +
                 QString::fromLatin1(coluna));
    // The text is returned unchanged even after an error, so the element carries the file's own
    // text.
    return texto;
}

// A staged amount: one the entity's file did not give, that is no amount, or that has more than two
// decimals is an error of the register, never a zero or a rounded value. A text column holds the amount
// as the file wrote it.
QString ValorConjunto(TContextoCadastros& ctx, const TClientDataSet& s, const char* coluna,
                      const QString& registro) {
    const QString campo = QString::fromLatin1(coluna);
    try {
        const QVariant v = s.fieldByName(campo);
        // Null or text-typed values are parsed by ValorTexto and printed with two decimals.
        // Numeric columns are checked for extra decimals directly.
        if (v.isNull() || v.typeId() == QMetaType::QString)
            return F::ValorTexto(v.toString(), campo).texto(2);
        const TValor valor = s.asValor(campo);
        // A value passes only if it equals its two-place rounding. For example, 10.125 differs, so
        // ErroConversao is thrown with the full-precision text.
        if (valor.arredondado(2) != valor)
            throw ErroConversao(F::MaisDeDuasCasas(valor.texto(TValor::kCasas), campo));
        return valor.texto(2);
    } catch (const TErroZeltra& e) {
        // Only TErroZeltra is caught here. Its message follows the register label, and an empty
        // amount is returned.
        ctx.Erro(registro + " - " + e.mensagem());
    }
    return {};
}

// A party of another entity's register, as its document kind says; a tax number keeps its digits.
void IdentificaParteConjunto(TContextoCadastros& ctx, TXMLIdentificacao_t_gen* id, const TClientDataSet& c,
                             const QString& registro) {
    const QString tipo = c.asString("TIPODOCUMENTO");
    // Reaching a child creates it: only the chosen one is asked for.
    TXMLDocumentoGenerico* doc = nullptr;
    if (tipo == QLatin1String("01"))
        doc = id->CNPJ();
    else if (tipo == QLatin1String("02"))
        doc = id->CPF();
    else if (tipo == QLatin1String("03"))
        doc = id->IdentificacaoEspecial();
    else
        doc = id->InscricaoGenerica();
    // The kind is copied as given, so an unknown kind lands in the generic inscription carrying
    // its own code.
    doc->SetTipo(tipo);
    const QString numero = c.asString("NUMERODOCUMENTO");
    // Only kinds "01" and "02" are reduced to digits and validated. Other kinds keep their text
    // unchecked.
    const bool fiscal = tipo == QLatin1String("01") || tipo == QLatin1String("02");
    doc->SetNumero(fiscal ? SomenteNumeros(numero) : numero);
    if (fiscal)
        ConfereDocumento(ctx, tipo, numero, registro);
}

// ---- Commitment histories -------------------------------------------------------------------------

QString ConsultaEmpenhos(const TContextoCadastros& ctx, const QString& filtro) {
    // TIPOREENVIO is selected only in resend mode. The commitment number prefers NEMPG_XML and
    // falls back to NEMPG cast to text.
    const QString colunas =
        "SELECT DESPES.PKEMP, COALESCE(DESPES.NEMPG_XML, CAST(DESPES.NEMPG AS VARCHAR(20))) NEMPG, "
        "DESPES.TPEM, "
        "DESPES.DATAE DT_INSERIR, DESPES.CONTRATO, CONTRATOS.ANO, CONTRATOS.CONTRATO_XML, DESPES.PRODU, "
        "DESDIS.PODER, DESDIS.ORGAO, DESDIS.UNIDADE, DESDIS.CODLO, DESPES.UE_ZELTRA, DESPES.UO_ZELTRA" +
        QString(ctx.reenvio ? ", DESPES.TIPOREENVIO" : "") +
        " FROM DESPES JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA LEFT JOIN CONTRATOS ON CONTRATOS.CODIGO = "
        "DESPES.CONTRATO WHERE DESPES.TPEM <> 'RD' AND COALESCE(DESPES.REFORCO, 'N') <> 'S' "
        "AND (DESDIS.EXTRA = 'N' OR DESDIS.BALCO STARTING WITH '3211') AND DESPES.VADEM > 0 ";
    // In resend mode no date range applies. Rows are chosen by their REENVIO month and sorted by
    // column 2, the commitment number. The filter must be empty or start with " AND", because it
    // is pasted in before ORDER BY.
    if (ctx.reenvio)
        return colunas + "AND DESPES.REENVIO = :MES" + filtro + " ORDER BY 2";
    // Otherwise, a commitment whose PKEMPA points to a row of kind 'RD' is left out. Only
    // commitments dated within :INICIO to :FIM are taken, and the filter is pasted between those
    // two conditions.
    return colunas +
           "AND (DESPES.PKEMPA IS NULL OR NOT EXISTS (SELECT 1 FROM DESPES R WHERE R.PKEMP = DESPES.PKEMPA "
           "AND "
           "R.TPEM = 'RD'))" +
           filtro + " AND DESPES.DATAE BETWEEN :INICIO AND :FIM";
}

void ContratoDoEmpenho(TContextoCadastros& ctx, TXMLHistoricoEmpenho_t* h, const TClientDataSet& l) {
    const QString contrato = l.asString("CONTRATO");
    const QString xml = l.asString("CONTRATO_XML");
    // Without CONTRATO_XML, the number is the local code minus its last three characters. For
    // example, "0012/23" gives "0012".
    h->NumeroContrato()->SetNumero(Branco(xml) ? contrato.left(contrato.size() - 3).trimmed() : xml);
    // A contract without a year is reported below, not refused here.
    h->NumeroContrato()->SetAno(Branco(l.asString("ANO")) ? 0 : F::Inteiro(l.fieldByName("ANO")));
    // The shared update query of the data module has its SQL replaced here. It is closed before
    // any message, so it is free for its next use.
    TConsulta& q = *ctx.dm.query.qrAtualiza;
    q.setSql(QStringLiteral("SELECT * FROM CONTRATOS WHERE CODIGO = :CODIGO "));
    q.setParam("CODIGO", contrato);
    q.abre();
    const bool achou = !q.eof();
    const bool semAno = achou && q.valor("ANO").toString().trimmed().isEmpty();
    q.fecha();
    // A found contract with a blank ANO and a contract that is not found get different messages. A
    // found contract with a year logs nothing.
    if (semAno)
        ctx.Erro("ERRO: MÓDULO CONTAS- ANO DO CONTRATO N.º " + contrato + " NÃO PODE SER VAZIO!!!");
    else if (!achou)
        ctx.Erro("ERRO: MÓDULO CONTAS- CONTRATO N.º " + contrato + " INFORMADO NO EMPENHO N.º '" +
                 l.asString("NEMPG") + "/" + l.asString("TPEM") +
                 "' NÃO ENCONTRADO NA TABELA DE CADASTRO DE CONTRATOS!!!");
}

void LinhaEmpenho(TContextoCadastros& ctx, const TClientDataSet& l, TClientDataSet&) {
    const QString nempg = l.asString("NEMPG");
    const QString tpem = l.asString("TPEM");
    const QString produ = l.asString("PRODU");
    try {
        auto* h = ctx.Adiciona<TXMLHistoricoEmpenho_t>("HistoricoEmpenho");
        h->NumeroEmpenho()->SetNumero(nempg);
        // The year comes from the commitment's own date, DT_INSERIR (DATAE), not from the contract
        // or the exercise.
        h->NumeroEmpenho()->SetAno(F::Inteiro(l.fieldByName("DT_INSERIR").toDate().year()));
        const QString uo = l.asString("UO_ZELTRA");
        // A blank UO_ZELTRA is replaced by RETORNA_UO of PODER followed by ORGAO. Likewise, a
        // blank UE_ZELTRA is replaced by RETORNA_UE of CODLO.
        h->SetUnidadeOrcamentaria(Branco(uo) ? ctx.dm.RETORNA_UO(l.asString("PODER") + l.asString("ORGAO"))
                                             : F::Inteiro(uo));
        const QString ue = l.asString("UE_ZELTRA");
        h->SetUnidadeExecutora(Branco(ue) ? ctx.dm.RETORNA_UE(l.asString("CODLO")) : F::Inteiro(ue));
        if (!Branco(l.asString("CONTRATO")))
            ContratoDoEmpenho(ctx, h, l);
        // The history is cut by CortaTexto and stripped of accents. Characters 30 and 31 are
        // removed only from the copy that is written. The length test reads the text before that
        // removal.
        const QString historico = RemoveAcentos(CortaTexto(produ, 1000));
        h->SetHistorico(QString(historico).remove(QChar(31)).remove(QChar(30)));
        // A history shorter than 10 characters is logged, but the element is still written. For
        // example, "MATERIAL", with 8 characters, is flagged.
        if (historico.size() < 10)
            ctx.Erro("ERRO: MÓDULO CONTAS- EMPENHO - " + nempg + " " + tpem +
                     "->ERRO: HISTÓRICO DO EMPENHO DEVE POSSUIR MAIS DE 10 CARACTERES -> " +
                     RemoveAcentos(produ.left(100)));
        h->SetOperacaoCadastro(ctx.Operacao(l));
    } catch (const std::exception&) {
        ctx.Erro("ERRO: MÓDULO CONTAS- EMPENHO - " + nempg + "/" + tpem + "->ERRO: HISTÓRICO INVÁLIDO -> " +
                 produ.left(100));
    }
}

// Staged rows already hold the court's fields, so they are copied without lookups. The contract
// number and year are each set only when present, so one can appear without the other.
void ConjuntoEmpenho(TContextoCadastros& ctx, const TClientDataSet& c) {
    try {
        auto* h = ctx.Adiciona<TXMLHistoricoEmpenho_t>("HistoricoEmpenho");
        h->NumeroEmpenho()->SetNumero(c.asString("NUMERO"));
        h->NumeroEmpenho()->SetAno(F::Inteiro(c.fieldByName("ANO")));
        h->SetUnidadeOrcamentaria(F::Inteiro(c.fieldByName("UO")));
        h->SetUnidadeExecutora(F::Inteiro(c.fieldByName("UE")));
        if (!Branco(c.asString("NUMEROCONTRATO")))
            h->NumeroContrato()->SetNumero(c.asString("NUMEROCONTRATO"));
        if (!Branco(c.asString("ANOCONTRATO")))
            h->NumeroContrato()->SetAno(F::Inteiro(c.fieldByName("ANOCONTRATO")));
        h->SetHistorico(c.asString("HISTORICO"));
        h->SetOperacaoCadastro(c.asString("OPERACAO"));
    } catch (const std::exception&) {
        ctx.Erro("ERRO: MÓDULO CONTAS- EMPENHO - " + c.asString("NUMERO") + "/" + c.asString("ANO") +
                 "->ERRO: HISTÓRICO INVÁLIDO -> " + c.asString("HISTORICO").left(100));
    }
}

// ---- Initial agreements ---------------------------------------------------------------------------

QString ConsultaConvenios(const TContextoCadastros& ctx, const QString& filtro) {
    // A is the favoured supplier and B the granting one. Both are LEFT joins, so a missing
    // supplier comes back null and AvisosConvenio reports it.
    const QString colunas = QStringLiteral(
        "SELECT CADCONV.*, A.CODIF CODIF_FAVORECIDO, A.CODTIP, A.NOME NOME_FAVORECIDO, A.INSMF "
        "INSMF_FAVORECIDO, "
        "A.DOC_XML XML_FAVORECIDO, B.CODIF CODIF_CONCEDIDO, B.NOME NOME_CONCEDIDO, B.INSMF INSMF_CONCEDIDO, "
        "CADCONV.ANO ANOCONVENIO FROM CADCONV LEFT JOIN DESFOR A ON A.CODIF = CADCONV.CODIF LEFT JOIN DESFOR "
        "B "
        "ON B.CODIF = CADCONV.CODIF_CONC ");
    // Resend mode picks agreements by their REENVIO month only, with no movement test.
    if (ctx.reenvio)
        return colunas + "WHERE CADCONV.REENVIO = :MES" + filtro;
    // Otherwise an agreement is sent only in the first month it has movement. That means some
    // commitment or revenue dated within :INICIO to :FIM, and none dated before :INICIO. For
    // example, an agreement whose first movement is in March appears in March's run only.
    return colunas +
           "WHERE (EXISTS (SELECT 1 FROM DESPES WHERE DESPES.CONVENIO = CADCONV.CONVENIO AND DESPES.DATAE "
           "BETWEEN :INICIO AND :FIM) OR EXISTS (SELECT 1 FROM RECEIT WHERE RECEIT.CONVENIO = "
           "CADCONV.CONVENIO "
           "AND RECEIT.DTLAN BETWEEN :INICIO AND :FIM)) AND NOT EXISTS (SELECT 1 FROM DESPES WHERE "
           "DESPES.CONVENIO = CADCONV.CONVENIO AND DESPES.DATAE < :INICIO) AND NOT EXISTS (SELECT 1 FROM "
           "RECEIT "
           "WHERE RECEIT.CONVENIO = CADCONV.CONVENIO AND RECEIT.DTLAN < :INICIO)" +
           filtro;
}

// What the agreement register lacks: reported, never refused.
void AvisosConvenio(TContextoCadastros& ctx, const TClientDataSet& l, const QString& objeto) {
    const QString cod = l.asString("CONVENIO");
    const auto aviso = [&](const QString& problema, const QString& solucao) {
        // Warnings go to Memo as two lines, the problem and then the remedy, each ending with the
        // agreement code.
        ctx.Memo("ERRO:CADASTRO DE CONVÊNIOS - COD:" + cod + problema);
        ctx.Memo("     Solução:ENTRE NO CADASTRO DE CONVÊNIO E " + solucao + cod);
    };
    static const struct {
        const char* coluna;
        const char* problema;
        const char* solucao;
    } faltas[] = {
        {"NUMCONV", " SEM NÚMERO DO CONVÊNIO.", "INFORME O NÚMERO DO CONVENIO P/ O CONVENIO DE COD:"},
        {"DATA", " SEM DATA DO CONVÊNIO.", "INFORME A DATA DO CONVENIO P/ O CONVENIO DE COD:"},
        {"DTVENC", " SEM DATA DE VENCIMENTO.", "INFORME A DATA DE VENCIMENTO P/ O CONVENIO DE COD:"},
        {"VINGRUPO", " SEM GRUPO DE APLICAÇÃO.", "INFORME O GRUPO DE APLICAÇÃO P/ O CONVENIO DE COD:"},
        {"CODIF_FAVORECIDO", " SEM INFORMAÇÃO DO FAVORECIDO.",
         "INFORME O ORGÃO FAVORECIDO P/ O CONVENIO DE COD:"},
        {"CODIF_CONCEDIDO", " SEM INFORMAÇÃO DO ORGÃO CONCESSOR.",
         "INFORME O ORGÃO CONCESSOR P/ O CONVENIO DE COD:"},
        {"LEGISLACAOTIPO", " SEM INFORMAÇÃO DO TIPO DE LEGISLAÇÃO.",
         "INFORME O TIPO DE LEGISLAÇÃO P/ O CONVENIO DE COD:"},
    };
    // A column counts as missing when it has no digit. Dates, codes and the legislation type are
    // all tested this way.
    for (const auto& f : faltas)
        if (!TemDigito(l.asString(QString::fromLatin1(f.coluna))))
            aviso(QString::fromUtf8(f.problema), QString::fromUtf8(f.solucao));
    // The description is the cut, unaccented text passed in. A blank one gets one warning. One of
    // up to 5 characters, e.g. "OBRA", gets another.
    if (objeto.isEmpty())
        aviso(QStringLiteral(" SEM DESCRIÇÃO DO CONVENIO."),
              QStringLiteral("INFORME A DESCRIÇÃO P/ O CONVENIO DE COD:"));
    else if (objeto.size() <= 5)
        aviso(QStringLiteral(" DESCRIÇÃO DO CONVENIO DEVE POSSUIR MAIS DE 5 CARACTERES."),
              QStringLiteral("ALTERE A DESCRIÇÃO DETALHANDO UM POUCO MAIS SOBRE CONVENIO DE COD:"));
}

void LinhaConvenio(TContextoCadastros& ctx, const TClientDataSet& l, TClientDataSet&) {
    // The description is prepared once, so the warnings and the Objeto element see the same
    // 100-character cut.
    const QString objeto = RemoveAcentos(CortaTexto(l.asString("ESPECIF"), 100));
    AvisosConvenio(ctx, l, objeto);
    auto* c = ctx.Adiciona<TXMLConvenioInicial_t>("ConvenioInicial");
    c->Numero()->SetNumero(NumeroConvenio(ctx, l.asString("NUMCONV")));
    c->Numero()->SetAno(F::Inteiro(l.fieldByName("ANOCONVENIO")));
    // ConverteTipoConvenio maps the local type by state and exercise. An empty result means no
    // mapping exists.
    const QString tipo = ConverteTipoConvenio(l.asString("TIPO"), ctx.dm.dm().Estado(), ctx.Exercicio());
    if (!tipo.isEmpty()) {
        // Parsing and printing as an integer normalizes the code, e.g. "07" is written as "7".
        c->SetTipoConvenio(QString::number(F::Inteiro(tipo)));
    } else {
        ctx.Erro("ERRO:CADASTRO DE CONVÊNIOS - COD:" + l.asString("CONVENIO") +
                 " TIPO DE CONVÊNIO INFORMADO É INVÁLIDO.");
        // The empty type is still written, so the element keeps its child even when the row is in
        // error.
        c->SetTipoConvenio(tipo);
    }
    c->SetOrgaoConcedente(RemoveAcentos(CortaTexto(l.asString("NOME_CONCEDIDO"), 100)));
    IdentificaParte(ctx, c->IdentificacaoFavorecido(), l.asString("INSMF_FAVORECIDO"), l.asString("CODTIP"),
                    l.asString("XML_FAVORECIDO"), l.asString("CODIF_FAVORECIDO"),
                    "ERRO:CADASTRO DE CONVÊNIOS - COD:" + l.asString("CONVENIO"));
    c->Legislacao()->SetTipo(F::Inteiro(l.fieldByName("LEGISLACAOTIPO")));
    c->Legislacao()->SetNumero(Numero(l.asString("LEGISLACAONUM"), ctx));
    c->SetNumeroProcessoNoOrgao(Numero(l.asString("PROCESSO"), ctx));
    c->SetDataAssinatura(F::Data(l.fieldByName("DATA"), QStringLiteral("DATA")));
    c->SetDataTermino(F::Data(l.fieldByName("DTVENC"), QStringLiteral("DTVENC")));
    c->SetObjeto(objeto);
    // VALOR is printed with two decimals directly. Staged rows get the extra-decimal check
    // instead, through ValorConjunto.
    c->SetValorConvenioInicial(l.asValor("VALOR").texto(2));
    c->SetOperacaoCadastro(ctx.Operacao(l));
}

void ConjuntoConvenio(TContextoCadastros& ctx, const TClientDataSet& s) {
    const QString registro = RegistroConjunto("CONVÊNIOS", s, "NUMEROCONVENIO", "ANOCONVENIO");
    auto* c = ctx.Adiciona<TXMLConvenioInicial_t>("ConvenioInicial");
    c->Numero()->SetNumero(s.asString("NUMEROCONVENIO"));
    c->Numero()->SetAno(F::Inteiro(s.fieldByName("ANOCONVENIO")));
    c->SetTipoConvenio(s.asString("TIPOCONVENIO"));
    c->SetOrgaoConcedente(s.asString("ORGAOCONCEDENTE"));
    IdentificaParteConjunto(ctx, c->IdentificacaoFavorecido(), s, registro);
    c->Legislacao()->SetTipo(F::Inteiro(s.fieldByName("TIPOLEGISLACAO")));
    c->Legislacao()->SetNumero(s.asString("NUMEROLEGISLACAO"));
    c->SetNumeroProcessoNoOrgao(s.asString("NUMEROPROCESSOORGAO"));
    c->SetDataAssinatura(DataConjunto(ctx, s, "DATAASSINATURA", registro));
    c->SetDataTermino(DataConjunto(ctx, s, "DATATERMINIO", registro));
    c->SetObjeto(s.asString("OBJETO"));
    c->SetValorConvenioInicial(ValorConjunto(ctx, s, "VALOR", registro));
    c->SetOperacaoCadastro(s.asString("OPERACAO"));
}

// ---- Initial contracts ------------------------------------------------------------------------------

QString ConsultaContratos(const TContextoCadastros& ctx, const QString& filtro) {
    // NUMEROCONTRATO is the first four characters of CODIGO. PROCESSO joins them with the signing
    // year. NUMERODOCUMENTO falls back to the supplier code when INSMF is null. In resend mode the
    // supplier join is LEFT, so contracts without a supplier row still come back.
    const QString colunas =
        "SELECT DISTINCT SUBSTRING(A.CODIGO FROM 1 FOR 4) NUMEROCONTRATO, A.CONTRATO_XML, A.CODIGO, "
        "B.CODTIP, "
        "B.DOC_XML, B.ESTRANGEIRO, B.ESTRANGEIRO_DOC, A.ANO ANOCONTRATO, A.TIPOCO TIPOCONTRATACAO, B.CODTIP "
        "TIPODOCUMENTO, COALESCE(B.INSMF, CAST(A.CODIF AS VARCHAR(20))) NUMERODOCUMENTO, SUBSTRING(A.CODIGO "
        "FROM "
        "1 FOR 4) || '/' || EXTRACT(YEAR FROM A.DTASSI) PROCESSO, A.OBJETO, A.DTASSI DATAASSINATURA, "
        "A.VIGENF "
        "VIGENCIA, COALESCE(A.VALCON, 0) VALCON, A.FUNDLEGAL, A.MODALI, A.PROCLIC" +
        QString(ctx.reenvio ? ", A.TIPOREENVIO FROM CONTRATOS A LEFT JOIN" : " FROM CONTRATOS A JOIN") +
        " DESFOR B ON B.CODIF = A.CODIF ";
    if (ctx.reenvio)
        return colunas + "WHERE A.REENVIO = :MES" + filtro;
    // The same subquery is used twice, differing only in its date test, which is appended after
    // DATAE.
    const QString lancamento = QStringLiteral(
        "SELECT 1 FROM CONDIA_TCE WHERE CONDIA_TCE.CONTRATO = A.CODIGO AND CONDIA_TCE.UG = A.EMPRESA AND "
        "CONDIA_TCE.BALCO STARTING WITH '81' AND CONDIA_TCE.DATAE ");
    // A contract of year :ANO is sent in the first month that has a CONDIA_TCE entry of the same
    // unit with BALCO starting with '81'. It is not sent if such an entry is dated earlier.
    return colunas + "WHERE A.ANO = :ANO AND EXISTS (" + lancamento +
           "BETWEEN :INICIO AND :FIM) AND NOT EXISTS (" + lancamento + "< :INICIO)" + filtro;
}

void LinhaContrato(TContextoCadastros& ctx, const TClientDataSet& l, TClientDataSet&) {
    auto* c = ctx.Adiciona<TXMLContratoInicial_t>("ContratoInicial");
    const bool xml = NumeroContratoXml(ctx);
    const QString numero = l.asString("NUMEROCONTRATO").trimmed();
    const QString cod =
        "ERRO:CADASTRO DE CONTRATOS - COD:" + l.asString("NUMEROCONTRATO") + "/" + l.asString("ANOCONTRATO");
    c->Numero()->SetNumero(NumeroContrato(ctx, l.asString("CONTRATO_XML"), numero));
    // A year below 1970, e.g. a mistyped 203, is logged but still written.
    const int anoContrato = F::Inteiro(l.fieldByName("ANOCONTRATO"));
    c->Numero()->SetAno(anoContrato);
    if (anoContrato < 1970)
        ctx.Erro(cod + " COM O ANO DO CONTRATO INVÁLIDO");
    c->SetTipoContratacao(F::Inteiro(l.asString("TIPOCONTRATACAO").trimmed()));

    TXMLIdentificacao_t_gen* id = c->IdentificacaoContratado();
    // A foreign party of kind "03" with ESTRANGEIRO "S" bypasses IdentificaParte. It gets special
    // identification kind "10" with its foreign document as given.
    if (l.asString("CODTIP") == QLatin1String("03") && l.asString("ESTRANGEIRO") == QLatin1String("S")) {
        id->IdentificacaoEspecial()->SetTipo(QStringLiteral("10"));
        id->IdentificacaoEspecial()->SetNumero(l.asString("ESTRANGEIRO_DOC"));
    } else {
        // NUMERODOCUMENTO serves as both document and code, since the query already falls back to
        // the supplier code.
        IdentificaParte(ctx, id, l.asString("NUMERODOCUMENTO"), l.asString("CODTIP"), l.asString("DOC_XML"),
                        l.asString("NUMERODOCUMENTO"), cod);
    }
    // With the court number in use, the process number is number/contract year. Otherwise it is
    // number followed by the last four characters of CODIGO formatted with the exercise year.
    c->SetNumeroProcessoNoOrgao(xml ? numero + "/" + l.asString("ANOCONTRATO")
                                    : numero + "/" + Numero(l.asString("CODIGO").trimmed(), ctx).right(4));
    c->SetObjeto(RemoveAcentos(l.asString("OBJETO")));
    c->SetDataAssinatura(F::Data(l.fieldByName("DATAASSINATURA"), QStringLiteral("DTASSI")));
    const QVariant vigencia = l.fieldByName("VIGENCIA");
    c->SetDataTermino(F::Data(vigencia, QStringLiteral("VIGENF")));
    // A final date after 2050 is written but logged. A null date gives year 0 here, so this test
    // skips it.
    if (vigencia.toDate().year() > 2050)
        ctx.Erro(cod + " COM A DATA DE VIGÊNCIA FINAL \"" + vigencia.toDate().toString("dd/MM/yyyy") +
                 "\" INVÁLIDA");
    c->SetValorContratoInicial(l.asValor("VALCON").texto(2));
    const int modalidade = F::ModalidadeLicitacao(l.asString("MODALI"));
    // The modality decides. A no-bidding modality writes only its code. Otherwise the bidding
    // element needs PROCLIC. Without PROCLIC, only an error is logged and neither child is
    // written.
    if (F::SemLicitacao(modalidade)) {
        c->SetDespesaSemLicitacao(QString::number(modalidade));
    } else if (!Branco(l.asString("PROCLIC"))) {
        c->DespesaComLicitacao()->SetCodigoComLicitacao(QString::number(modalidade));
        c->DespesaComLicitacao()->SetNumeroLicitacao(Numero(l.asString("PROCLIC"), ctx));
    } else {
        ctx.Erro(cod + " SEM INFORMAÇÃO DO NÚMERO DE LICITAÇÃO");
    }
    c->SetOperacaoCadastro(ctx.Operacao(l));
}

void ConjuntoContrato(TContextoCadastros& ctx, const TClientDataSet& s) {
    const QString registro = RegistroConjunto("CONTRATOS", s, "NUMEROCONTRATO", "ANOCONTRATO");
    auto* c = ctx.Adiciona<TXMLContratoInicial_t>("ContratoInicial");
    c->Numero()->SetNumero(s.asString("NUMEROCONTRATO"));
    c->Numero()->SetAno(F::Inteiro(s.fieldByName("ANOCONTRATO")));
    // The staged contracting type is read as an integer directly, with no trimming.
    c->SetTipoContratacao(F::Inteiro(s.fieldByName("TIPOCONTRATACAO")));
    IdentificaParteConjunto(ctx, c->IdentificacaoContratado(), s, registro);
    c->SetNumeroProcessoNoOrgao(s.asString("NUMEROPROCESSOORGAO"));
    c->SetObjeto(s.asString("OBJETO"));
    c->SetDataAssinatura(DataConjunto(ctx, s, "DATAASSINATURA", registro));
    c->SetDataTermino(DataConjunto(ctx, s, "DATATERMINO", registro));
    // The staged value is text: read as an amount, so the writer's comma rule never sees it.
    c->SetValorContratoInicial(ValorConjunto(ctx, s, "VALCON", registro));
    c->SetOperacaoCadastro(s.asString("OPERACAO"));
}

// ---- Amendments ------------------------------------------------------------------------------------

// What tells the two amendment sections apart.
struct TAditamento {
    // Table the query reads as alias A.
    const char* tabela;    // own amendments
    const char* colunaPai; // the amendment's agreement or contract
    const char* pai;       // the agreement or contract table
    // Key of the parent table, joined to colunaPai as B.chavePai = A.colunaPai.
    const char* chavePai;
    // Pasted as the query's first columns, so it must use the aliases A and B.
    const char* colunas;  // the parent's columns the register needs
    const char* cadastro; // register named in the messages
    // The word that follows "TERMO ADITIVO DO" in the missing-term and missing-description
    // messages.
    const char* objeto;
    // Read back by name from the row, so it must be one of the columns in colunas.
    const char* codigo; // column named in the messages
};

// Agreement amendments join on CADCONV.CONVENIO, and their messages name NUMEROCONVENIO.
const TAditamento kAditamentoConvenio{"CADCONVADITAMENTO",
                                      "CONVENIO",
                                      "CADCONV",
                                      "CONVENIO",
                                      "B.NUMCONV NUMEROCONVENIO, B.ANO ANOCONVENIO",
                                      "CONVÊNIOS",
                                      "CONVENIO",
                                      "NUMEROCONVENIO"};
// Contract amendments take the first four characters of the amendment's CONTRATO, matching
// ConsultaContratos. They also alias CONTRATO as CODIGO.
const TAditamento kAditamentoContrato{"CONTRATOSADITAMENTO",
                                      "CONTRATO",
                                      "CONTRATOS",
                                      "CODIGO",
                                      "A.CONTRATO, B.CONTRATO_XML, SUBSTRING(A.CONTRATO FROM 1 FOR 4) "
                                      "NUMEROCONTRATO, B.ANO ANOCONTRATO, A.CONTRATO CODIGO",
                                      "CONTRATOS",
                                      "CONTRATO",
                                      "CONTRATO"};

QString ConsultaAditamentos(const TAditamento& a, const TContextoCadastros& ctx, const QString& filtro) {
    // TERMO is cut to 5 characters and DESCRICAO to 255. A null VALOR becomes 0. The year is taken
    // from DTLAN.
    const QString colunas =
        QStringLiteral("SELECT %1, SUBSTRING(A.TERMO FROM 1 FOR 5) TERMO, EXTRACT(YEAR FROM A.DTLAN) ANO, "
                       "A.DTLAN DATAASSINATURA, SUBSTRING(A.DESCRICAO FROM 1 FOR 255) DESCRICAO, "
                       "COALESCE(A.VALOR, 0) VALOR%2 FROM %3 A JOIN %4 B ON B.%5 = A.%6 ")
            .arg(QString::fromUtf8(a.colunas), ctx.reenvio ? QStringLiteral(", A.TIPOREENVIO") : QString(),
                 QString::fromLatin1(a.tabela), QString::fromLatin1(a.pai), QString::fromLatin1(a.chavePai),
                 QString::fromLatin1(a.colunaPai));
    // Month 13 has no amendments: no date falls in a thirteenth month.
    if (ctx.reenvio)
        return colunas + "WHERE A.REENVIO = :MES" + filtro;
    // An amendment belongs to the month and year of its DTLAN.
    return colunas + "WHERE EXTRACT(MONTH FROM A.DTLAN) = :MES AND EXTRACT(YEAR FROM A.DTLAN) = :ANO" +
           filtro;
}

template <class T>
T* Aditamento(const TAditamento& a, TContextoCadastros& ctx, const TClientDataSet& l, const char* elemento) {
    // The element is added first, so a blank term still yields an element carrying the blank text
    // beside its error.
    auto* t = ctx.Adiciona<T>(elemento);
    const QString cod = QStringLiteral("ERRO:CADASTRO DE %1 - COD:").arg(QString::fromUtf8(a.cadastro)) +
                        l.asString(QString::fromLatin1(a.codigo));
    const QString objeto = QString::fromLatin1(a.objeto);
    const QString termo = l.asString("TERMO");
    if (Branco(termo))
        ctx.Erro(cod + " SEM O NÚMERO DO TERMO ADITIVO DO " + objeto + ".");
    t->SetNumeroTermo(termo);
    // ANO is the year of DTLAN, computed in the query.
    t->SetAnoEmissao(F::Inteiro(l.fieldByName("ANO")));
    return t;
}

// Description, date, value and operation, the part both amendment kinds share.
template <class T>
void CompletaAditamento(const TAditamento& a, TContextoCadastros& ctx, const TClientDataSet& l, T* t,
                        void (T::*valor)(const QString&)) {
    const QString descricao = l.asString("DESCRICAO");
    if (!Branco(descricao)) {
        t->SetDescricaoAlteracao(RemoveAcentos(descricao));
    } else {
        ctx.Erro(QStringLiteral("ERRO:CADASTRO DE %1 - COD:").arg(QString::fromUtf8(a.cadastro)) +
                 l.asString(QString::fromLatin1(a.codigo)) + " SEM DESCRIÇÃO DO TERMO ADITIVO DO " +
                 QString::fromLatin1(a.objeto) + ".");
        // A blank description is logged and replaced by a fixed text, so the element never lacks
        // this child.
        t->SetDescricaoAlteracao(QStringLiteral("NÃO INFORMADO"));
    }
    t->SetDataAssinatura(F::Data(l.fieldByName("DATAASSINATURA"), QStringLiteral("DTLAN")));
    (t->*valor)(l.asValor("VALOR").texto(2));
    t->SetOperacaoCadastro(ctx.Operacao(l));
}

void LinhaAditamentoConvenio(TContextoCadastros& ctx, const TClientDataSet& l, TClientDataSet&) {
    auto* t = Aditamento<TXMLTermosAditivosConvenio_t>(kAditamentoConvenio, ctx, l, "TermosAditivosConvenio");
    t->NumeroConvenio()->SetNumero(NumeroConvenio(ctx, l.asString("NUMEROCONVENIO")));
    // The year the court expects is the exercise's, not the agreement's.
    t->NumeroConvenio()->SetAno(F::Inteiro(ctx.dm.dm().CdsCliente.fieldByName("MEXER")));
    CompletaAditamento(kAditamentoConvenio, ctx, l, t,
                       &TXMLTermosAditivosConvenio_t::SetValorTermoAditivoConvenio);
}

void LinhaAditamentoContrato(TContextoCadastros& ctx, const TClientDataSet& l, TClientDataSet&) {
    auto* t = Aditamento<TXMLTermosAditivosContrato_t>(kAditamentoContrato, ctx, l, "TermosAditivosContrato");
    // Follows the same court-number rule as ContratoInicial, so both sections name the contract
    // alike.
    t->NumeroContrato()->SetNumero(
        NumeroContrato(ctx, l.asString("CONTRATO_XML"), l.asString("NUMEROCONTRATO")));
    t->NumeroContrato()->SetAno(F::Inteiro(l.fieldByName("ANOCONTRATO")));
    CompletaAditamento(kAditamentoContrato, ctx, l, t,
                       &TXMLTermosAditivosContrato_t::SetValorTermoAditivoContrato);
}

// Other entities' amendments, children in the schema's order (the value before the operation).
template <class T, class N>
void ConjuntoAditamento(TContextoCadastros& ctx, const TClientDataSet& s, const char* elemento,
                        N* (T::*numero)(), void (T::*valor)(const QString&), bool soDigitos) {
    // Both kinds read the staged columns NUMEROCONVENIO and ANOCONVENIO, so the contract table's
    // rows must hold their number under those names. soDigitos picks only the register word and
    // the digit stripping.
    const QString registro =
        RegistroConjunto(soDigitos ? "CONVÊNIOS" : "CONTRATOS", s, "NUMEROCONVENIO", "ANOCONVENIO") +
        " TERMO:" + s.asString("NUMEROTERMO");
    auto* t = ctx.Adiciona<T>(elemento);
    t->SetNumeroTermo(s.asString("NUMEROTERMO"));
    t->SetAnoEmissao(F::Inteiro(s.fieldByName("ANOEMISSAO")));
    const QString n = s.asString("NUMEROCONVENIO");
    (t->*numero)()->SetNumero(soDigitos ? SomenteNumeros(n) : n);
    (t->*numero)()->SetAno(F::Inteiro(s.fieldByName("ANOCONVENIO")));
    t->SetDescricaoAlteracao(s.asString("DESCRICAOALTERACAO"));
    t->SetDataAssinatura(DataConjunto(ctx, s, "DATAASSINATURA", registro));
    (t->*valor)(ValorConjunto(ctx, s, "VALOR", registro));
    t->SetOperacaoCadastro(s.asString("OPERACAO"));
}

QString ConsultaAditamentosConvenio(const TContextoCadastros& ctx, const QString& filtro) {
    return ConsultaAditamentos(kAditamentoConvenio, ctx, filtro);
}

QString ConsultaAditamentosContrato(const TContextoCadastros& ctx, const QString& filtro) {
    return ConsultaAditamentos(kAditamentoContrato, ctx, filtro);
}

void ConjuntoAditamentoConvenio(TContextoCadastros& ctx, const TClientDataSet& s) {
    ConjuntoAditamento(ctx, s, "TermosAditivosConvenio", &TXMLTermosAditivosConvenio_t::NumeroConvenio,
                       &TXMLTermosAditivosConvenio_t::SetValorTermoAditivoConvenio, true);
}

void ConjuntoAditamentoContrato(TContextoCadastros& ctx, const TClientDataSet& s) {
    ConjuntoAditamento(ctx, s, "TermosAditivosContrato", &TXMLTermosAditivosContrato_t::NumeroContrato,
                       &TXMLTermosAditivosContrato_t::SetValorTermoAditivoContrato, false);
}

} // namespace

// Commitments and agreements stop at a cancel the user confirms; contracts and amendments do not look at
// it.
void TSecoesCadastrosContratos::Declara(std::vector<TSecaoCadastro>& secoes) {
    // Each colunaEntidade uses the alias its query gives the table: DESDIS, CADCONV, A for
    // CONTRATOS, and B for the amendments' parent.
    secoes.push_back({.elemento = "HistoricoEmpenho",
                      .tabelaConjunto = "ADP_CAD_HISTORICO",
                      .colunaEntidade = "DESDIS.EMPRESA",
                      .cancela = TCancelaSecao::Pergunta,
                      .consulta = ConsultaEmpenhos,
                      .linha = LinhaEmpenho,
                      .linhaConjunto = ConjuntoEmpenho});
    // antes = LeCliente refreshes the flags NumeroConvenio reads before any agreement row is
    // written.
    secoes.push_back({.elemento = "ConvenioInicial",
                      .tabelaConjunto = "ADP_CAD_CONVENIOINICIAL",
                      .colunaEntidade = "CADCONV.EMPRESA",
                      .cancela = TCancelaSecao::Pergunta,
                      .consulta = ConsultaConvenios,
                      .linha = LinhaConvenio,
                      .linhaConjunto = ConjuntoConvenio,
                      .antes = LeCliente});
    secoes.push_back({.elemento = "ContratoInicial",
                      .tabelaConjunto = "ADP_CAD_CONTRATOINICIAL",
                      .colunaEntidade = "A.EMPRESA",
                      .consulta = ConsultaContratos,
                      .linha = LinhaContrato,
                      .linhaConjunto = ConjuntoContrato});
    // LeCliente runs again, so the flags and MEXER come from a freshly opened client row.
    secoes.push_back({.elemento = "TermosAditivosConvenio",
                      .tabelaConjunto = "ADP_CAD_ADCONVENIO",
                      .colunaEntidade = "B.EMPRESA",
                      .consulta = ConsultaAditamentosConvenio,
                      .linha = LinhaAditamentoConvenio,
                      .linhaConjunto = ConjuntoAditamentoConvenio,
                      .antes = LeCliente});
    // No antes is set. NumeroContrato depends on the data module's flag and the exercise, not on
    // LeCliente.
    secoes.push_back({.elemento = "TermosAditivosContrato",
                      .tabelaConjunto = "ADP_CAD_ADCONTRATO",
                      .colunaEntidade = "B.EMPRESA",
                      .consulta = ConsultaAditamentosContrato,
                      .linha = LinhaAditamentoContrato,
                      .linhaConjunto = ConjuntoAditamentoContrato});
}
