/*
 * Declares three register sections of the monthly document: application codes, bank domiciles and
 * creditors. Each section has a query builder that picks rows for the period or for resend, a row
 * writer that appends one XML element and checks it, and a writer for rows staged from another
 * entity's table. Row writers report findings through ctx.Erro and ctx.Memo and mark a failed row
 * with ctx.erro. When dm.CONJUNTO is set, an own application-code row deletes its pair from the
 * staging dataset so that code is not written twice. The bank section uses its hooks in sequence:
 * it first resets the court-account choice and the seen-accounts list, then counts each typed
 * account per row, and after the rows reports any account seen twice.
 */
#include "monthly/TSecoesCadastrosBasicos.h"
#include "core/Funcoes.h"
#include "core/TDM.h"
#include "core/TextoGravado.h"
#include "monthly/TFormatacaoCadastros.h"
#include "monthly/TValidacoesCodigo.h"
#include "monthly/TdmMensais.h"

using namespace ZELTRA_CADASTROSCONTABEIS_2014_A;
using F = TFormatacaoCadastros;

namespace {

QString SemAcento(const QString& texto) {
    return RemoveAcentos(texto);
}

// Whitespace-only text counts as blank. The writers leave an optional check-digit element unset
// rather than write it empty.
bool Branco(const QString& texto) {
    return texto.trimmed().isEmpty();
}

// ---- Application codes ----------------------------------------------------------------------------

const QString kDetalhe = QStringLiteral("COALESCE(A.DETALHA_ZELTRA,(SELECT X.DETALHA_ZELTRA FROM "
                                        "ZELTRA_VINCULO_DETALHE(A.VINGRUPO,A.VINCODIGO) X))");

// With resend, only codes marked for resend in :MES are read, with no journal test. Otherwise the
// detail comes from the row, or from ZELTRA_VINCULO_DETALHE when the row's own is null, and it
// must be non-zero. Some groups and pairs are excluded. The code must also be first moved in this
// period: it has journal rows between :INICIO and :FIM, none flagged IE = 1 and none before
// :INICIO. The entity filter is appended inside each journal subquery, so it limits which journal
// rows count.
QString ConsultaAplicacao(const TContextoCadastros& ctx, const QString& filtro) {
    if (ctx.reenvio)
        return "SELECT A.VINGRUPO, " + kDetalhe +
               " VINCODIGO, A.VINCODIGONOME, A.TIPOREENVIO, A.REENVIO FROM VINCODIGO A WHERE A.REENVIO = "
               ":MES ";
    const QString mesmoPar =
        "FROM CONDIA_TCE WHERE CONDIA_TCE.VINGRUPO = A.VINGRUPO AND CONDIA_TCE.VINCODIGO = A.VINCODIGO ";
    return "SELECT A.VINGRUPO, " + kDetalhe +
           " VINCODIGO, A.TIPOREENVIO, A.REENVIO, A.VINCODIGONOME FROM VINCODIGO A "
           "WHERE CAST(" +
           kDetalhe +
           " AS INTEGER) <> 0 "
           "AND A.VINGRUPO <> '600' "
           "AND NOT (A.VINGRUPO = '001' AND A.VINCODIGO = '001') "
           "AND NOT (A.VINGRUPO = '260' AND A.VINCODIGO IN ('701', '702', '703')) "
           "AND NOT (A.VINGRUPO IN ('261', '262', '263', '271', '272', '273', '274') "
           "AND A.VINCODIGO IN ('001', '002')) "
           "AND EXISTS (SELECT 1 " +
           mesmoPar + "AND CONDIA_TCE.DATAE BETWEEN :INICIO AND :FIM" + filtro +
           ") "
           "AND NOT EXISTS (SELECT 1 " +
           mesmoPar + "AND CONDIA_TCE.IE = 1" + filtro +
           ") "
           "AND NOT EXISTS (SELECT 1 " +
           mesmoPar + "AND CONDIA_TCE.DATAE < :INICIO" + filtro + ") ";
}

// Returns -1 for text that is not a number, so such a row never matches. For example, " 0042 "
// gives 42 and "AB" gives -1. The comparison is numeric, so staged "001" matches the code 1.
int ComoNumero(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : -1;
}

// The code an own row sent is not sent again from the other entities' rows.
void RetiraDoConjunto(TClientDataSet& conjunto, int fixo, int variavel) {
    // An inactive dataset means nothing was staged, so there is nothing to remove.
    if (!conjunto.active())
        return;
    // Only the first matching staging row is deleted. A second staged copy of the same pair would
    // remain.
    for (conjunto.first(); !conjunto.eof(); conjunto.next())
        if (ComoNumero(conjunto.asString("FIXO")) == fixo &&
            ComoNumero(conjunto.asString("VARIAVEL")) == variavel) {
            conjunto.deleteRecord();
            return;
        }
}

// Groups 264 to 269 inclusive are FUNDEB. For example, "265" is FUNDEB and "270" is not.
bool Fundeb(const QString& grupo) {
    const int g = F::Inteiro(grupo);
    return g >= 264 && g <= 269;
}

// The pair goes either to the FUNDEB setters or to the plain ones, never to both.
void Codigos(TXMLCodigoAplicacao_t* c, const QString& fixo, const QString& variavel) {
    if (Fundeb(fixo)) {
        c->SetCodigoAplicacaoFixoFUNDEB(fixo);
        c->SetCodigoAplicacaoVariavelFUNDEB(variavel);
    } else {
        c->SetCodigoAplicacaoFixo(fixo);
        c->SetCodigoAplicacaoVariavel(variavel);
    }
}

void LinhaAplicacao(TContextoCadastros& ctx, const TClientDataSet& l, TClientDataSet& conjunto) {
    const QString grupo = l.asString("VINGRUPO");
    // The query aliases the derived detail as VINCODIGO, so this is the resolved detail, not the
    // raw column.
    const QString detalhe = l.asString("VINCODIGO");
    // Both checks run before the test, so the group and the split each give their own message when
    // invalid.
    const bool grupoValido = ctx.dm.VERIFICA_CODIGO_APLICACAO(
        grupo,
        QStringLiteral("ERRO: MÓDULO CONTAS - CÓDIGO DE APLICAÇÃO INVÁLIDO UTILIZADO EM UMA DAS OPÇÕES "
                       "RECEITA/DESPESA/CONTA CORRENTE"));
    const bool desdobroValido = ctx.dm.VERIFICA_DESDOBRO_CODIGO_APLICACAO(
        grupo, detalhe,
        "ERRO: MÓDULO CONTAS - O CÓDIGO DE APLICAÇÃO " + grupo + " NÃO PODE SER DESDOBRADO EM " + detalhe +
            " POIS NÃO É PERMITIDO PELAS REGRAS ZELTRA!");
    // A row with an invalid code or split adds no element and fails the run.
    if (!grupoValido || !desdobroValido) {
        ctx.erro = true;
        return;
    }
    auto* c = ctx.Adiciona<TXMLCodigoAplicacao_t>("CodigoAplicacao");
    // Group 001 is written as fixed 110 with variable 0000. The staging removal uses the same
    // 110/0 pair, so the staged copy of that pair is dropped.
    if (grupo == QLatin1String("001")) {
        c->SetCodigoAplicacaoFixo(QStringLiteral("110"));
        c->SetCodigoAplicacaoVariavel(QStringLiteral("0000"));
        if (ctx.dm.CONJUNTO)
            RetiraDoConjunto(conjunto, 110, 0);
    } else {
        Codigos(c, grupo, detalhe);
        if (ctx.dm.CONJUNTO)
            RetiraDoConjunto(conjunto, F::Inteiro(grupo), F::Inteiro(detalhe));
    }
    // The name is cut to 100 characters before accents are removed. A name of 4 characters such as
    // "ABCD" is reported but still written. This branch does not set ctx.erro itself.
    const QString nome = SemAcento(CortaTexto(l.asString("VINCODIGONOME"), 100));
    if (nome.size() < 5) {
        const QString codigo = grupo + "-" + detalhe + ":" + nome;
        ctx.Erro("NOME DO VINCULO MUITO PEQUENO TEM QUE TER NO MÍNIMO 5 CARACTERES(" + codigo + ")");
        ctx.Memo(" SOLUÇÃO: ENTRE NO \"CADASTROS AUXILIARES\" \"CODIGO DE APLICAÇÃO\" E ALTERE O NOME DO "
                 "VINCULO (" +
                 codigo + ") INFORMANDO UM NOME MAIOR, CONTENDO MAIS DE 5 LETRAS!");
    }
    c->SetNomeCodigoAplicacao(nome);
    c->SetOperacaoCadastro(ctx.Operacao(l));
}

// Staged values are written as stored, with no checks. Only the FUNDEB routing applies.
void ConjuntoAplicacao(TContextoCadastros& ctx, const TClientDataSet& c) {
    auto* r = ctx.Adiciona<TXMLCodigoAplicacao_t>("CodigoAplicacao");
    Codigos(r, c.asString("FIXO"), c.asString("VARIAVEL"));
    r->SetNomeCodigoAplicacao(c.asString("NOME"));
    r->SetOperacaoCadastro(c.asString("OPERACAO"));
}

// ---- Bank domiciles ---------------------------------------------------------------------------------

const QString kContaNoDiario = QStringLiteral("CAST(DESCON.CONTA AS VARCHAR(20))");

// With resend, the accounts marked for resend in :MES are read. Otherwise accounts whose BALCO
// starts with 3111 are excluded. Each account must be first moved in the period by its account
// number, as the text form of DESCON.CONTA.
QString ConsultaBancos(const TContextoCadastros& ctx, const QString& filtro) {
    const QString juncoes =
        QStringLiteral(" FROM DESCON LEFT JOIN AGENCIA ON AGENCIA.AGENCIA=DESCON.AGENCIA LEFT JOIN BANCOS ON "
                       "BANCOS.BANCO=DESCON.BANCO ");
    if (ctx.reenvio)
        return "SELECT DESCON.*,AGENCIA.NOMEAGENCIA ,AGENCIA.DVAGENCIA,BANCOS.NOME" + juncoes +
               "WHERE DESCON.REENVIO = :MES ";
    // The journal tests are not filtered by entity: an account moved by any entity counts.
    const QString diario =
        " AND EXISTS (SELECT 1 FROM CONDIA_TCE WHERE CONDIA_TCE.CONTA = " + kContaNoDiario +
        " AND CONDIA_TCE.DATAE BETWEEN :INICIO AND :FIM) AND NOT EXISTS (SELECT 1 FROM CONDIA_TCE WHERE "
        "CONDIA_TCE.CONTA = " +
        kContaNoDiario + " AND CONDIA_TCE.DATAE < :INICIO) ";
    // With court account numbers, the query returns distinct rows, prefers the typed XML agency
    // and account over the register's, keeps four characters of BALCO and also fixes EMPRESA = 1.
    if (ctx.contaTce == QLatin1String("S"))
        return "SELECT DISTINCT DESCON.RECUR, DESCON.TIPOREENVIO, COALESCE(DESCON.AGENCIA_XML, "
               "DESCON.AGENCIA) "
               "AGENCIA_XML, DESCON.DVAGENCIA_XML, AGENCIA.NOMEAGENCIA, COALESCE(DESCON.CONTA_XML, " +
               kContaNoDiario +
               ") CONTA_XML, DESCON.DV_CONTA_XML, DESCON.BANCO, BANCOS.NOME, SUBSTRING(DESCON.BALCO FROM 1 "
               "FOR 4) "
               "BALCO, DESCON.VINGRUPO, DESCON.VINCODIGO, DESCON.FONGRUPO" +
               juncoes + "WHERE BALCO NOT LIKE '3111%' " + filtro + " AND DESCON.EMPRESA=1" + diario;
    return "SELECT DESCON.*,AGENCIA.NOMEAGENCIA ,AGENCIA.DVAGENCIA,BANCOS.NOME" + juncoes +
           "WHERE BALCO NOT LIKE '3111%' " + filtro + diario;
}

// The client's choice of court account numbers is read afresh for the section.
void LeContaTce(TContextoCadastros& ctx) {
    TClientDataSet& cliente = ctx.dm.dm().QrCliente;
    cliente.close();
    cliente.open();
    ctx.contaTce = cliente.asString("CONTATCE").trimmed();
    cliente.close();
    // The list is emptied here, so duplicate counts cover this section's rows only.
    ctx.contasVistas.clear();
}

// The search is linear and compares both number and digit. For example, 1234-5 and 1234-6 are
// distinct, while 1234-5 twice reaches quantos = 2 and is reported after the rows.
void ContaVista(TContextoCadastros& ctx, const QString& conta, const QString& digito) {
    for (TContaVista& v : ctx.contasVistas)
        if (v.conta == conta && v.digito == digito) {
            ++v.quantos;
            return;
        }
    ctx.contasVistas.push_back({conta, digito, 1});
}

// The register's key is a code: the number the bank gave is NUMERO and DVCONTA, where typed.
QString ContaDigitada(const TClientDataSet& l) {
    // The column checks let the same code read result sets without these columns. For example,
    // NUMERO "1234" with DVCONTA "5" gives "12345", and a blank NUMERO falls back to CONTA.
    const QString numero = l.temCampo("NUMERO") ? l.asString("NUMERO").trimmed() : QString();
    if (numero.isEmpty())
        return l.asString("CONTA");
    return numero + (l.temCampo("DVCONTA") ? l.asString("DVCONTA").trimmed() : QString());
}

void LinhaBanco(TContextoCadastros& ctx, const TClientDataSet& l, TClientDataSet&) {
    // With court account numbers, the account and agency come from the *_XML columns. Otherwise
    // they are split from what was typed.
    const bool xml = ctx.contaTce == QLatin1String("S");
    auto* d = ctx.Adiciona<TXMLDomicilioBancario_t>("DomicilioBancario");
    // The bank is stored in the shared dm.BANCO before it is validated.
    ctx.dm.BANCO = l.asString("BANCO");
    const bool bancoValido = ctx.dm.VALIDA_BANCO(ctx.dm.BANCO);
    // An invalid bank leaves the element without a bank code. The rest of the element is still
    // filled, and the row fails only at the end.
    if (bancoValido)
        d->SetCodigoBanco(ctx.dm.BANCO);
    else
        ctx.Memo("ERRO: MÓDULO CONTAS - CONTA CORRENTE - " +
                 (xml ? l.asString("CONTA_XML") : ContaDigitada(l)) + " " + l.asString("RECUR") +
                 " BANCO INVÁLIDO->" + l.asString("BANCO"));
    if (xml) {
        // The agency is cut to five characters, then padded with zeros, so "123" becomes "00123".
        // Its check digit is set only when given.
        d->SetCodigoAgencia(ZerosEsquerda(5, l.asString("AGENCIA_XML").left(5)));
        if (!Branco(l.asString("DVAGENCIA_XML")))
            d->SetDVCodigoAgencia(l.asString("DVAGENCIA_XML"));
    } else {
        // In typed mode the agency check digit is always set, even when the split gives an empty
        // one.
        d->SetCodigoAgencia(F::CodigoAgencia(l.asString("AGENCIA")));
        d->SetDVCodigoAgencia(F::DVAgencia(l.asString("AGENCIA")));
    }
    d->SetNomeAgencia(SemAcento(l.asString("NOMEAGENCIA")));
    if (xml) {
        d->SetContaCorrente(l.asString("CONTA_XML"));
        if (!Branco(l.asString("DV_CONTA_XML")))
            d->SetDVContaCorrente(l.asString("DV_CONTA_XML"));
    } else {
        const QString conta = ContaDigitada(l);
        const QString numero = F::NumeroConta(conta);
        const QString digito = F::DVConta(conta);
        d->SetContaCorrente(numero);
        d->SetDVContaCorrente(digito);
        // An empty account number is reported, but the element is still written with it.
        if (numero.isEmpty()) {
            ctx.Erro(
                "ERRO:CONTA BANCARIA FICARÁ VAZIA POR TER APENAS UM NÚMERO E NÃO POSSUIR DÍGITO OU POR TER "
                "SOMENTE LETRAS-> CONTA:" +
                conta);
            ctx.Memo(
                QStringLiteral("     Solução:ENTRE NO MÓDULO CONTAS \"CONTA CORRENTE\" E ALTERE A CONTA "
                               "INFORMANDO MAIS DE 1 DIGITO PARA O NÚMERO DA CONTA OU NÚMEROS AO INVÉS DE "
                               "LETRAS!"));
        }
        // Only typed accounts are tracked for duplicates. Court account numbers are not.
        ContaVista(ctx, numero, digito);
    }
    d->SetTipoContaCorrente(F::TipoContaCorrente(l.asString("BALCO")));
    d->SetNomeContaCorrente(SemAcento(l.asString("RECUR")));
    if (!bancoValido)
        ctx.erro = true;
    d->SetOperacaoCadastro(ctx.Operacao(l));
}

// Runs after all rows, giving one report for each distinct number and digit pair seen more than
// once.
void ContasDuplicadas(TContextoCadastros& ctx) {
    for (const TContaVista& v : ctx.contasVistas)
        if (v.quantos > 1) {
            ctx.Erro("ERRO:CONTA BANCARIA DUPLICADA - CONTA:" + v.conta + " DV:" + v.digito);
            ctx.Memo("     Solução:ENTRE NO MÓDULO CONTAS \"CONTA CORRENTE\" E ALTERE A CONTA :" + v.conta);
        }
}

// Staged values are written as stored. The check digits are set only when not blank, and the
// account type goes through F::Inteiro.
void ConjuntoBanco(TContextoCadastros& ctx, const TClientDataSet& c) {
    auto* d = ctx.Adiciona<TXMLDomicilioBancario_t>("DomicilioBancario");
    d->SetCodigoBanco(c.asString("CODIGOBANCO"));
    d->SetCodigoAgencia(c.asString("CODIGOAGENCIA"));
    if (!Branco(c.asString("DVCODIGOAGENCIA")))
        d->SetDVCodigoAgencia(c.asString("DVCODIGOAGENCIA"));
    d->SetNomeAgencia(c.asString("NOMEAGENCIA"));
    d->SetContaCorrente(c.asString("CONTACORRENTE"));
    if (!Branco(c.asString("DVCONTACORRENTE")))
        d->SetDVContaCorrente(c.asString("DVCONTACORRENTE"));
    d->SetTipoContaCorrente(F::Inteiro(c.fieldByName("TIPOCONTACORRENTE")));
    d->SetNomeContaCorrente(c.asString("NOMECONTACORRENTE"));
    d->SetOperacaoCadastro(c.asString("OPERACAO"));
}

// Suppliers without a name break the document; the user may delete those no record refers to. NOT EXISTS
// never meets the NULL codes a NOT IN list would turn into "unknown".
const QString kFornecedorSemUso = QStringLiteral(
    "(DESFOR.NOME = '' OR DESFOR.NOME IS NULL) "
    "AND NOT EXISTS (SELECT 1 FROM DESPES X WHERE X.CODIF = DESFOR.CODIF) "
    "AND NOT EXISTS (SELECT 1 FROM FCADORC X WHERE X.CODIF = DESFOR.CODIF) "
    "AND NOT EXISTS (SELECT 1 FROM CADPAT X WHERE X.CODIF = DESFOR.CODIF) "
    "AND NOT EXISTS (SELECT 1 FROM CONDIA_TCE X WHERE X.CODIF = DESFOR.CODIF) "
    "AND NOT EXISTS (SELECT 1 FROM CONTRATOS X WHERE X.CODIF = DESFOR.CODIF) "
    "AND NOT EXISTS (SELECT 1 FROM CADCONV X WHERE X.CODIF = DESFOR.CODIF OR X.CODIF_CONC = DESFOR.CODIF) "
    "AND NOT EXISTS (SELECT 1 FROM ORDPAG X WHERE X.CODIF = DESFOR.CODIF)");

// The shared update query is reused, and each count replaces its SQL. An empty result counts as 0.
void LimpaFornecedoresSemNome(TContextoCadastros& ctx) {
    TConsulta& q = *ctx.dm.query.qrAtualiza;
    const auto conta = [&q](const QString& sql) {
        q.setSql(sql);
        q.abre();
        const int n = q.eof() ? 0 : q.valor("Q").toInt();
        q.fecha();
        return n;
    };
    // If no supplier is nameless, the run skips the broader unused-supplier count and the
    // question.
    if (conta(QStringLiteral("SELECT COUNT(DESFOR.CODIF) Q FROM DESFOR WHERE  (NOME='' OR NOME IS NULL)")) ==
        0)
        return;
    // The question counts the suppliers the deletion takes, no more.
    const int semUso =
        conta(QStringLiteral("SELECT COUNT(DESFOR.CODIF) Q FROM DESFOR WHERE ") + kFornecedorSemUso);
    if (semUso == 0)
        return;
    // Nothing is deleted unless the answer is Sim.
    const int r = ctx.dm.PerguntaDialog(
        "Foram encontrados no cadastro de fornecedores " + QString::number(semUso) +
            " fornecedores sem nome. Esses fornecedores não estão sendo utilizados na contabilidade e podem "
            "ocasionar erros na geração do arquivo XML.Deseja que o sistema elimine-os?",
        QStringLiteral("Atenção"), FlagsMsg::SimNao | FlagsMsg::IconePergunta | FlagsMsg::SegundoPadrao);
    if (r != FlagsMsg::Sim)
        return;
    // The deletion uses the same condition as the count, so it removes the number the question
    // stated.
    q.setSql(QStringLiteral("DELETE FROM DESFOR WHERE ") + kFornecedorSemUso);
    q.executa();
}

// ---- Creditors ---------------------------------------------------------------------------------------

QString ConsultaCredores(const TContextoCadastros& ctx, const QString&) {
    // The entity filter is ignored. A creditor is chosen by its CODIF first moving in the period,
    // in any entity's journal.
    if (ctx.reenvio)
        return QStringLiteral("SELECT DESFOR.* FROM DESFOR WHERE REENVIO = :MES ");
    return QStringLiteral(
        "SELECT DESFOR.* FROM DESFOR WHERE EXISTS (SELECT 1 FROM CONDIA_TCE WHERE CONDIA_TCE.CODIF = "
        "DESFOR.CODIF AND CONDIA_TCE.DATAE BETWEEN :INICIO AND :FIM) AND NOT EXISTS (SELECT 1 FROM "
        "CONDIA_TCE "
        "WHERE CONDIA_TCE.CODIF = DESFOR.CODIF AND CONDIA_TCE.DATAE < :INICIO) ");
}

// Street or district: "Nao definido" when not given; false when shorter than the minimum.
bool ParteEndereco(TContextoCadastros& ctx, TXMLEndereco_t_gen* e,
                   void (TXMLEndereco_t_gen::*grava)(const QString&), const QString& valor,
                   const QString& coluna, const char* rotulo, const char* minimo, int tamanho,
                   const QString& codif) {
    // The emptiness test uses the raw column. For the street, the written value also carries the
    // number, so "Rua" with no number gives "Rua " of 4 characters, which fails the minimum of 5.
    if (SemAcento(coluna).isEmpty()) {
        (e->*grava)(QStringLiteral("Nao definido"));
        return true;
    }
    (e->*grava)(valor);
    if (valor.size() >= tamanho)
        return true;
    const QString nome = QString::fromLatin1(rotulo);
    // The message shows the column cut to 100 characters, but the written value is not cut.
    ctx.Memo("ERRO:CADASTRO FORNECEDOR - " + nome + " NÃO PODE TER MENOS DE " + QString::fromUtf8(minimo) +
             " CARACTERES - COD:" + codif + " - " + nome + ":" + SemAcento(coluna.left(100)));
    return false;
}

// Street, district, city, state and postcode; false when a check failed.
bool Endereco(TContextoCadastros& ctx, TXMLEndereco_t_gen* e, const TClientDataSet& l) {
    const QString codif = l.asString("CODIF");
    const QString rua = l.asString("ENDER");
    // Every part is checked even after one fails, so all of a supplier's findings are reported
    // together.
    bool passou = ParteEndereco(ctx, e, &TXMLEndereco_t_gen::SetLogradouro,
                                SemAcento(rua) + " " + SemAcento(l.asString("NUMERO")), rua, "LOGRADOURO",
                                "CINCO", 5, codif);
    const QString bairro = l.asString("BAIRRO");
    if (!ParteEndereco(ctx, e, &TXMLEndereco_t_gen::SetBairro, SemAcento(bairro), bairro, "BAIRRO", "TRÊS", 3,
                       codif))
        passou = false;
    const QString cidade = SemAcento(l.asString("CEPCI"));
    // An empty city becomes "Nao definido" and is never a failure.
    e->SetCidade(cidade.isEmpty() ? QStringLiteral("Nao definido") : cidade);
    QString uf = l.asString("UF");
    // An invalid state leaves the UF element unset and fails the row.
    if (ctx.dm.VALIDA_UF(uf)) {
        e->SetUF(uf);
    } else {
        ctx.Memo("ERRO: MÓDULO CONTAS- FORNECEDOR - " + codif + " " + l.asString("NOME") +
                 "->ERRO: ESTADO INVÁLIDO->" + uf);
        passou = false;
    }
    QString cep = l.asString("CEP");
    if (ctx.dm.Valida_CEP(cep)) {
        e->SetCEP(cep);
    } else {
        // The placeholder keeps the element, but a file with it is not a success.
        e->SetCEP(QStringLiteral("00000-000"));
        ctx.Memo("ERRO:CADASTRO FORNECEDOR - CEP INVÁLIDO(" + cep + ") COD:" + codif +
                 " NOME:" + l.asString("NOME"));
        passou = false;
    }
    return passou;
}

void LinhaCredor(TContextoCadastros& ctx, const TClientDataSet& l, TClientDataSet&) {
    bool passou = true;
    const QString codtip = l.asString("CODTIP");
    const QString codif = l.asString("CODIF");
    const QString nomeOriginal = l.asString("NOME");
    // A creditor is foreign only with CODTIP "03" and ESTRANGEIRO = "S". A generic inscription
    // needs CARREGA_XML and a CODTIP from 04 to 09.
    const bool estrangeiro = codtip == QLatin1String("03") && l.asString("ESTRANGEIRO") == QLatin1String("S");
    static const QStringList generica = {"04", "05", "06", "07", "08", "09"};
    const bool inscricao = !estrangeiro && ctx.dm.CARREGA_XML && generica.contains(codtip);
    const QString doc = SomenteNumeros(l.asString("INSMF"));
    // Fewer than 10 digits in INSMF counts as no document. Punctuation is ignored because only
    // digits are kept.
    const bool semDocumento = doc.size() < 10;

    // The name is cut to 100 characters, accents are removed, and it is upper-cased. The length
    // check applies to this result.
    const QString nome = SemAcento(CortaTexto(nomeOriginal, 100)).toUpper();
    const auto confereNome = [&] {
        if (nome.size() < 5) {
            ctx.Memo("ERRO:CADASTRO FORNECEDOR - NOME NÃO PODE TER MENOS DE CINCO CARACTERES - COD:" + codif +
                     " - NOME:" + nome);
            passou = false;
        }
    };
    if (inscricao) {
        auto* r = ctx.Adiciona<TXMLInscricaoGenerica_t>("InscricaoGenerica");
        r->InscricaoGenerica()->SetTipo(codtip);
        // Without a document, the inscription number becomes the digits of CODIF.
        r->InscricaoGenerica()->SetNumero(semDocumento ? SomenteNumeros(codif) : doc);
        r->SetNome(nome);
        confereNome();
        r->SetOperacaoCadastro(ctx.Operacao(l));
    } else {
        auto* r = ctx.Adiciona<TXMLCredor_t>("CredorFornecedorDevedor");
        TXMLIdentificacaoIndividual_t_gen* id = r->Identificacao();
        // Without a document, a domestic creditor gets special type 03 with the CODIF digits, and
        // a foreign one gets type 10 with ESTRANGEIRO_DOC.
        if (semDocumento && !estrangeiro) {
            id->IdentificacaoEspecial()->SetTipo(QStringLiteral("03"));
            id->IdentificacaoEspecial()->SetNumero(SomenteNumeros(codif));
        } else if (semDocumento) {
            id->IdentificacaoEspecial()->SetTipo(QStringLiteral("10"));
            id->IdentificacaoEspecial()->SetNumero(l.asString("ESTRANGEIRO_DOC"));
        } else if (doc.size() > 13) {
            id->CNPJ()->SetTipo(QStringLiteral("01"));
            id->CNPJ()->SetNumero(ZerosEsquerda(14, doc));
            if (doc.size() != 14) {
                ctx.Memo("ERRO:CADASTRO FORNECEDOR - CNPJ INVÁLIDO(" + doc + ") COD:" + codif +
                         " NOME:" + nomeOriginal);
                passou = false;
            }
        } else {
            // 10 to 13 digits is a CPF, padded to 11. For example, 12 digits is written but
            // reported, and 10 digits is padded yet still reported.
            id->CPF()->SetTipo(QStringLiteral("02"));
            id->CPF()->SetNumero(ZerosEsquerda(11, doc));
            if (doc.size() != 11) {
                ctx.Memo("ERRO:CADASTRO FORNECEDOR - CPF INVÁLIDO(" + doc + ") COD:" + codif +
                         " NOME:" + nomeOriginal);
                passou = false;
            }
        }
        r->SetNome(nome);
        confereNome();
        if (!Endereco(ctx, r->Endereco(), l))
            passou = false;
        // The supply field takes the whole original name without the 100-character cut.
        r->SetFornecimento(SemAcento(nomeOriginal));
        r->SetOperacaoCadastro(ctx.Operacao(l));
    }
    if (!passou)
        ctx.erro = true;
    // The row's status records whether every check of this creditor passed.
    ctx.dm.alteraStatusXML(passou ? eslConcluida : eslFalhou);
}

// Another entity's creditor passes the checks of the entity's own: tax number and postcode.
void ConjuntoCredor(TContextoCadastros& ctx, const TClientDataSet& c) {
    const QString tipo = c.asString("TIPO");
    const QString registro = "ERRO:CADASTRO FORNECEDOR DA ENTIDADE " + c.asString("ENTIDADE_QORN") +
                             " - COD:" + c.asString("CODIGO") + " NOME:" + c.asString("NOME");
    // A staged type 09 becomes a generic inscription, written with no checks.
    if (tipo == QLatin1String("09")) {
        auto* r = ctx.Adiciona<TXMLInscricaoGenerica_t>("InscricaoGenerica");
        r->InscricaoGenerica()->SetTipo(tipo);
        r->InscricaoGenerica()->SetNumero(c.asString("NUMERO"));
        r->SetNome(c.asString("NOME"));
        r->SetOperacaoCadastro(c.asString("OPERACAO"));
        return;
    }
    auto* r = ctx.Adiciona<TXMLCredor_t>("CredorFornecedorDevedor");
    TXMLIdentificacaoIndividual_t_gen* id = r->Identificacao();
    // The staging row carries the kind as the court knows it; reaching a child creates it.
    TXMLDocumentoGenerico* doc = nullptr;
    if (tipo == QLatin1String("01"))
        doc = id->CNPJ();
    else if (tipo == QLatin1String("02"))
        doc = id->CPF();
    else
        doc = id->IdentificacaoEspecial();
    doc->SetTipo(tipo);
    const QString numero = c.asString("NUMERO");
    // CNPJ and CPF numbers are written as digits only. The validity check runs on the number as
    // staged.
    if (tipo == QLatin1String("01") || tipo == QLatin1String("02")) {
        doc->SetNumero(SomenteNumeros(numero));
        if (!TValidacoesCodigo::DocumentoValido(tipo, numero))
            ctx.Erro(registro + (tipo == QLatin1String("01") ? " - CNPJ INVÁLIDO(" : " - CPF INVÁLIDO(") +
                     numero + ")");
    } else {
        // Other types keep the staged number unchanged.
        doc->SetNumero(numero);
    }
    r->SetNome(c.asString("NOME"));
    static const std::pair<const char*, void (TXMLEndereco_t_gen::*)(const QString&)> endereco[] = {
        {"LOGRADOURO", &TXMLEndereco_t_gen::SetLogradouro},
        {"BAIRRO", &TXMLEndereco_t_gen::SetBairro},
        {"CIDADE", &TXMLEndereco_t_gen::SetCidade},
        {"UF", &TXMLEndereco_t_gen::SetUF},
        {"CEP", &TXMLEndereco_t_gen::SetCEP}};
    // A blank staged column leaves its address element unset. An invalid CEP is reported and
    // written as the placeholder.
    for (const auto& [coluna, grava] : endereco) {
        QString valor = c.asString(QString::fromLatin1(coluna));
        if (Branco(valor))
            continue;
        if (grava == &TXMLEndereco_t_gen::SetCEP && !ctx.dm.Valida_CEP(valor)) {
            ctx.Erro(registro + " - CEP INVÁLIDO(" + valor + ")");
            valor = QStringLiteral("00000-000");
        }
        (r->Endereco()->*grava)(valor);
    }
    // The supply field is written only when staged.
    if (!Branco(c.asString("FORNECIMENTO")))
        r->SetFornecimento(c.asString("FORNECIMENTO"));
    r->SetOperacaoCadastro(c.asString("OPERACAO"));
}

} // namespace

// Own rows are read by the run's entity filter; creditors are used by every entity alike.
void TSecoesCadastrosBasicos::Declara(std::vector<TSecaoCadastro>& secoes) {
    // Three sections are appended in this order, and all three are declared with the cancel mode
    // Pergunta. Application codes filter the journal subqueries by CONDIA_TCE.UG. Bank domiciles
    // filter by DESCON.EMPRESA. Creditors have no entity column.
    secoes.push_back({.elemento = "CodigoAplicacao",
                      .tabelaConjunto = "ADP_CAD_APLICACAO",
                      .colunaEntidade = "CONDIA_TCE.UG",
                      .cancela = TCancelaSecao::Pergunta,
                      .consulta = ConsultaAplicacao,
                      .linha = LinhaAplicacao,
                      .linhaConjunto = ConjuntoAplicacao});
    // The supplier clean-up runs after the bank rows, before the creditor section appended next.
    secoes.push_back({.elemento = "DomicilioBancario",
                      .tabelaConjunto = "ADP_CAD_BANCARIO",
                      .colunaEntidade = "DESCON.EMPRESA",
                      .cancela = TCancelaSecao::Pergunta,
                      .consulta = ConsultaBancos,
                      .linha = LinhaBanco,
                      .linhaConjunto = ConjuntoBanco,
                      .antes = LeContaTce,
                      .aposLinhas = ContasDuplicadas,
                      .aposSecao = LimpaFornecedoresSemNome});
    secoes.push_back({.elemento = "CredorFornecedorDevedor",
                      .tabelaConjunto = "ADP_CAD_FORNECEDOR",
                      .colunaEntidade = nullptr,
                      .cancela = TCancelaSecao::Pergunta,
                      .consulta = ConsultaCredores,
                      .linha = LinhaCredor,
                      .linhaConjunto = ConjuntoCredor});
}
