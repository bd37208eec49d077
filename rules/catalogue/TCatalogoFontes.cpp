/*
 * Seeds the funding-source catalogue tables of the exercise database (FONINDUSO, FONGRUPO,
 * FONCODIGO, FONRO, VINGRUPO/VINCODIGO and FONTE_STN) from named catalogue lists, with
 * state-specific branches chosen by the client's UF and the exercise year held in Mexer. The
 * catalogue works through the verification object it is built on: a branch loads a table into
 * CDSAUX with abreTabela, then the write helpers locate, edit or append and apply one row at a
 * time. emTransacao runs each branch inside a transaction, closes the working datasets on any exit
 * and shows the branch's final message; protegido also turns an exception into VErros and an error
 * message. Most branches first probe a sentinel row and return when it is already there, so a
 * repeated run leaves the tables alone.
 */
#include "rules/catalogue/TCatalogoFontes.h"
#include "core/Funcoes.h"
#include "core/Mensagens.h"
#include "core/TErroBanco.h"
#include "core/TEscopoTransacao.h"
#include "rules/checks/TListaFonteSTN.h"
#include <algorithm>

// The verification object's seeding operations live with the catalogue.
void TVerificacoesCadastro::ATUALIZA_FONTES() {
    // Each call builds a short-lived catalogue bound to this object; the catalogue keeps no state
    // between calls.
    TCatalogoFontes(*this).ATUALIZA_FONTES();
}
void TVerificacoesCadastro::ATUALIZA_FONTE_STN() {
    TCatalogoFontes(*this).ATUALIZA_FONTE_STN();
}

namespace {
// Carriage-return character used as the line break in message texts; QString(2, CR) leaves a blank
// line between parts.
const QChar CR = QChar(13);

// Trims and parses as a 64-bit integer, throwing ErroConversao that quotes the untrimmed text: "
// 0021 " gives 21, while "2.1" or "" throws.
qlonglong comoNumero(const QString& codigo) {
    bool ok = false;
    const qlonglong n = codigo.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(codigo));
    return n;
}

// Normalises a code to at least three digits through TextoParaInteiro: "60" gives "060" and "7"
// gives "007"; rightJustified does not cut, so "1234" stays "1234".
QString tresDigitos(const QString& codigo) {
    return QString::number(TextoParaInteiro(codigo)).rightJustified(3, '0');
}

TListaCatalogo lista(const QString& nome) {
    return TListaCatalogo::carrega(nome);
}
} // namespace

// The exercise year as a number; every branch decides what to seed from this value.
int TCatalogoFontes::ano() const {
    return TextoParaInteiro(v_.Mexer);
}

// Besides closing both working datasets, resets somenteNovos_, so a table opened later without
// that flag edits rows it finds again.
void TCatalogoFontes::fechaAux() {
    v_.CDSAUX.close();
    v_.CDSAUX.setIndexFieldNames({});
    v_.CDSVERIFICA.close();
    v_.CDSVERIFICA.setIndexFieldNames({});
    somenteNovos_ = false;
}

// Both counters are reset first, so the closing message reports only what this block wrote.
void TCatalogoFontes::emTransacao(const Bloco& bloco, bool contaSemDescricao) {
    semDescricao_ = 0;
    final_ = {};
    {
        // The Limpa guard is declared after the transaction scope and is therefore destroyed
        // first: when bloco throws, the datasets are closed before the scope unwinds, and commit
        // is reached only when bloco returns.
        TEscopoTransacao t(v_.Conexao);
        struct Limpa {
            TCatalogoFontes* c;
            ~Limpa() { c->fechaAux(); }
        } limpa{this};
        bloco();
        fechaAux();
        t.commit();
    }
    // The count line is added after a blank line; with no branch text and 3 unnamed codes only
    // that line is shown, as information, while a branch text keeps the type the branch chose.
    QString texto = final_.texto;
    if (contaSemDescricao && semDescricao_ > 0)
        texto += (texto.isEmpty() ? QString() : QString(2, CR)) +
                 QStringLiteral("Códigos novos gravados sem descrição: %1 (o nome ficou igual ao código).")
                     .arg(semDescricao_);
    if (!texto.isEmpty())
        Mensagem(texto, final_.texto.isEmpty() ? mtInformation : final_.tipo, mbOKOnly);
}

// The exception is not rethrown, so ATUALIZA_FONTES goes on with its later state checks; the
// caller-built texto prepends the court-specific heading to the error text.
void TCatalogoFontes::protegido(const std::function<QString(const QString&)>& texto, const Bloco& bloco) {
    try {
        emTransacao(bloco);
    } catch (const std::exception& e) {
        v_.VErros = texto(TextoDoErro(e));
        MensagemOK(v_.VErros, mtError);
    }
}

// CDSAUX is the dataset every write helper locates in, so a branch must open the table it is about
// to write here first; the index is applied only after open, and somenteNovos makes grava skip
// rows it finds.
void TCatalogoFontes::abreTabela(const QString& sql, const QString& indice, bool somenteNovos) {
    TClientDataSet& d = v_.CDSAUX;
    d.close();
    d.setIndexFieldNames({});
    d.setCommandText(sql);
    d.open();
    d.setIndexFieldNames(indice);
    somenteNovos_ = somenteNovos;
}

// The probe goes through CDSAUX and closes it, so whatever table was open there is lost; branches
// call abreTabela again after a probe before writing.
bool TCatalogoFontes::vazio(const QString& sentinelSql) {
    abreTabela(sentinelSql);
    const bool r = v_.CDSAUX.isEmpty();
    v_.CDSAUX.close();
    return r;
}

// Uses a query of its own, leaving CDSAUX and its open table untouched, so it can be called
// between abreTabela and the writes.
bool TCatalogoFontes::temLinha(const QString& sql) {
    TConsulta q(v_.Conexao, sql);
    q.abre();
    return !q.eof();
}

// Zero when the query returns no row, otherwise the named column of its first row, read as an
// integer.
int TCatalogoFontes::conta(const QString& sql, const QString& campo) {
    TConsulta q(v_.Conexao, sql);
    q.abre();
    return q.eof() ? 0 : q.inteiro(campo);
}

// Overwrites VErros with the latest row error and drops pending changes so the next row starts
// from an empty change log; it does not rethrow, so one bad row does not stop the list.
void TCatalogoFontes::erroDeLinha(const std::exception& e) {
    v_.VErros = "Erro :" + TextoDoErro(e);
    if (v_.CDSAUX.active())
        v_.CDSAUX.cancelUpdates();
}

// Looks the key up among the rows CDSAUX holds, edits or appends, posts and applies at once; a refused
// row is dropped. A new row's provisional key is replaced by the one the database gave it, so a second
// write of the same code in this run edits that row.
void TCatalogoFontes::grava(const QString& tabela, const QString& campoChave, const QVariantList& chave,
                            const QStringList& campos, const std::function<void(TClientDataSet&)>& define,
                            const QString& colunaDescricao, const TDescricao& descricao) {
    TClientDataSet& d = v_.CDSAUX;
    try {
        // The key list must follow the order of campoChave's fields, e.g. {grupo, codigo} for
        // "VINGRUPO;VINCODIGO".
        const bool achou = d.locate(campoChave, chave);
        if (achou && somenteNovos_)
            return;
        if (achou)
            d.edit();
        else
            d.append();
        define(d);
        // An existing row keeps its stored description when the list gave none; a new row always
        // gets a description, the fallback text when none was given.
        if (descricao.dada || !achou)
            d.setFieldValue(colunaDescricao, descricao.texto);
        d.post();
        // applyUpdates(-1) returns the number of refused rows; on a refusal the local change is
        // cancelled so it is not sent again with the next row.
        if (d.applyUpdates(-1) > 0) {
            d.cancelUpdates();
            return;
        }
        // An edited row already carries its real key, so only appended rows go on to fetch one.
        if (achou)
            return;
        // Counted only after the database took the new row.
        if (!descricao.dada)
            ++semDescricao_;
        // The key column is named PK_ plus the table; a table without such a column in the dataset
        // ends here.
        const QString pk = "PK_" + tabela;
        if (!d.temCampo(pk))
            return;
        QStringList onde;
        for (const QString& c : campos)
            onde << c + " = ?";
        // For VINCODIGO this builds "SELECT PK_VINCODIGO FROM VINCODIGO WHERE VINGRUPO = ? AND
        // VINCODIGO = ? AND DB = ?"; parameters are bound in the order of chave, then DB, so
        // campos must match chave's order.
        TConsulta q(v_.Conexao, "SELECT " + pk + " FROM " + tabela + " WHERE " + onde.join(" AND ") +
                                    (d.temCampo("DB") ? " AND DB = ?" : QString()));
        int i = 0;
        for (const QVariant& c : chave)
            q.setParam(i++, c);
        if (d.temCampo("DB"))
            q.setParam(i, d.fieldByName("DB"));
        q.abre();
        if (!q.eof()) {
            d.edit();
            d.setFieldValue(pk, q.valor(0));
            d.post();
            // Merging the change log makes the fetched key part of the held data without sending
            // this edit to the database as another update.
            d.mergeChangeLog();
        }
    } catch (const std::exception& e) {
        erroDeLinha(e);
    }
}

void TCatalogoFontes::GRAVA_FONINDUSO(const QString& FONINDUSO, const QString& DESCRICAO) {
    gravaUso(FONINDUSO, {DESCRICAO});
}
void TCatalogoFontes::gravaUso(const QString& codigo, const TDescricao& descricao) {
    grava(
        "FONINDUSO", "FONINDUSO", {codigo}, {"FONINDUSO"},
        [&](TClientDataSet& d) { d.setFieldValue("FONINDUSO", codigo); }, "DESCRICAO", descricao);
}

void TCatalogoFontes::GRAVA_FONGRUPO(const QString& FONGRUPO, const QString& FONTIPO,
                                     const QString& FONGRUPODESC) {
    gravaGrupo(FONGRUPO, FONTIPO, {FONGRUPODESC});
}
void TCatalogoFontes::gravaGrupo(const QString& codigo, const QString& tipo, const TDescricao& descricao) {
    grava(
        "FONGRUPO", "FONGRUPO", {codigo}, {"FONGRUPO"},
        [&](TClientDataSet& d) {
            d.setFieldValue("FONGRUPO", codigo);
            // A blank type is stored as null rather than as an empty text.
            d.setFieldValue("FONTIPO", tipo.trimmed().isEmpty() ? QVariant() : QVariant(tipo));
        },
        "FONGRUPODESC", descricao);
}

void TCatalogoFontes::GRAVA_FONCODIGO(const QString& FONCODIGO, const QString& TIPO,
                                      const QString& FONCODIGODESC, const QString& VINCULADO) {
    gravaCodigo(FONCODIGO, TIPO, {FONCODIGODESC}, VINCULADO);
}
void TCatalogoFontes::gravaCodigo(const QString& codigo, const QString& tipo, const TDescricao& descricao,
                                  const QString& vinculado) {
    grava(
        "FONCODIGO", "FONCODIGO", {codigo}, {"FONCODIGO"},
        [&](TClientDataSet& d) {
            d.setFieldValue("FONCODIGO", codigo);
            // TIPO and VINCULADO are overwritten on existing rows too, even when the list leaves
            // them empty.
            d.setFieldValue("TIPO", tipo);
            d.setFieldValue("VINCULADO", vinculado);
        },
        "FONCODIGODESC", descricao);
}

void TCatalogoFontes::GRAVA_FONRO(const QString& FONRO, const QString& DESCRICAO) {
    gravaDetalhe(FONRO, {DESCRICAO});
}
void TCatalogoFontes::gravaDetalhe(const QString& codigo, const TDescricao& descricao) {
    // FONRO keys are numeric, so leading zeros go: "021000" is written as 21000 and "0000" as 0.
    qlonglong n = 0;
    try {
        n = comoNumero(codigo);
    } catch (const std::exception& e) {
        erroDeLinha(e);
        return;
    }
    grava(
        "FONRO", "FONRO", {n}, {"FONRO"}, [&](TClientDataSet& d) { d.setFieldValue("FONRO", n); },
        "DESCRICAO", descricao);
}

void TCatalogoFontes::GRAVA_VINCODIGO(const QString& VINGRUPO, const QString& VINCODIGO,
                                      const QString& VINCODIGONOME) {
    gravaVinCodigo(VINGRUPO, VINCODIGO, {VINCODIGONOME});
}
void TCatalogoFontes::gravaVinCodigo(const QString& grupo, const QString& codigo, const TDescricao& nome) {
    grava(
        "VINCODIGO", "VINGRUPO;VINCODIGO", {grupo, codigo}, {"VINGRUPO", "VINCODIGO"},
        [&](TClientDataSet& d) {
            d.setFieldValue("VINGRUPO", grupo);
            d.setFieldValue("VINCODIGO", codigo);
        },
        "VINCODIGONOME", nome);
}

void TCatalogoFontes::GRAVA_FONTE_STN(const QString& FONTE_STN, const QString& NOME, const QString& FUNCAO) {
    gravaFonteSTN(FONTE_STN, {NOME}, FUNCAO);
}
void TCatalogoFontes::gravaFonteSTN(const QString& codigo, const TDescricao& nome, const QString& funcao) {
    grava(
        "FONTE_STN", "FONTE_STN", {codigo}, {"FONTE_STN"},
        [&](TClientDataSet& d) {
            d.setFieldValue("FONTE_STN", codigo);
            // FUNCAO is written only when given, so an existing row keeps its stored function
            // otherwise.
            if (!funcao.trimmed().isEmpty())
                d.setFieldValue("FUNCAO", funcao);
        },
        "NOME", nome);
}

// Two steps, each on its own: the group row, then its code row ("000" unless a code is given).
void TCatalogoFontes::GRAVA_VINGRUPO(const QString& VINGRUPO, const QString& VINGRUPONOME,
                                     const QString& VINCODIGONOME, const QString& VINCODIGO,
                                     const QString& DETALHAMENTO) {
    gravaVinGrupo(VINGRUPO, {VINGRUPONOME}, VINCODIGONOME, VINCODIGO, DETALHAMENTO);
}

// Without a group name the group keeps its own; a new group is named by its code, and a new code row
// takes the group's name as it stands.
void TCatalogoFontes::gravaVinGrupo(const QString& VINGRUPO, const TDescricao& nome,
                                    const QString& nomeCodigo, const QString& VINCODIGO,
                                    const QString& DETALHAMENTO) {
    TClientDataSet& d = v_.CDSAUX;
    // Each step catches its own error, so a failed group row still lets the code row be attempted.
    auto passo = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            erroDeLinha(e);
        }
    };
    // True when the database took the row.
    auto aplica = [&]() {
        d.post();
        if (d.applyUpdates(-1) > 0) {
            d.cancelUpdates();
            return false;
        }
        return true;
    };
    // Opens only the one row sought, narrowed by the DB filter, and edits it or appends a new one;
    // this path ignores somenteNovos_, so existing rows are always updated.
    auto abre = [&](const QString& sql, const QVariantMap& valores) {
        d.close();
        d.setIndexFieldNames({});
        d.setCommandText(sql + v_.FiltraDB({}, "AND"));
        d.setParams(valores);
        d.open();
        const bool novo = d.isEmpty();
        if (novo)
            d.append();
        else {
            d.first();
            d.edit();
        }
        return novo;
    };
    QString nomeGrupo;
    passo([&] {
        // The group is padded to three digits before the lookup, so "60" and "060" reach the same
        // row.
        const QString grupo = tresDigitos(VINGRUPO);
        const bool novo = abre("SELECT * FROM VINGRUPO WHERE VINGRUPO = :GRUPO", {{"GRUPO", grupo}});
        d.setFieldValue("VINGRUPO", grupo);
        if (nome.dada || novo)
            d.setFieldValue("VINGRUPONOME", nome.dada ? nome.texto : grupo);
        // Read back after the write, so it holds the stored name when none was given, for the code
        // row to use.
        nomeGrupo = d.asString("VINGRUPONOME");
        // Counted only for a new group the database took without a given name.
        if (aplica() && novo && !nome.dada)
            ++semDescricao_;
    });
    passo([&] {
        const QString grupo = tresDigitos(VINGRUPO);
        // Without a code the group's default row "000" is written; otherwise the code is padded
        // like the group.
        const QString codigo = VINCODIGO.trimmed().isEmpty() ? QStringLiteral("000") : tresDigitos(VINCODIGO);
        const bool novo = abre("SELECT * FROM VINCODIGO WHERE VINGRUPO = :GRUPO AND VINCODIGO = :CODIGO",
                               {{"GRUPO", grupo}, {"CODIGO", codigo}});
        // The code row's name is the code name when given, else the group name; when neither is
        // given and the row is new it takes the group's stored name, or the group code when that
        // is blank.
        const bool dado = nome.dada || !nomeCodigo.trimmed().isEmpty();
        QString n = nomeCodigo.trimmed().isEmpty() ? nome.texto : nomeCodigo;
        if (!dado && novo)
            n = nomeGrupo.trimmed().isEmpty() ? grupo : nomeGrupo;
        d.setFieldValue("VINGRUPO", grupo);
        d.setFieldValue("VINCODIGO", codigo);
        // An existing row with no name given keeps its name and detail; the detail changes only
        // when one is passed, and a new row's blank detail copies its name.
        if (dado || novo) {
            d.setFieldValue("VINCODIGONOME", n);
            d.setFieldValue("DETALHAMENTO", DETALHAMENTO.trimmed().isEmpty() ? n : DETALHAMENTO);
        } else if (!DETALHAMENTO.trimmed().isEmpty()) {
            d.setFieldValue("DETALHAMENTO", DETALHAMENTO);
        }
        // Every row written here is marked PADRAO = 'S', which the MG and PI branches later use to
        // delete seeded codes not used in EXTRA.
        d.setFieldValue("PADRAO", "S");
        if (aplica() && novo && !dado && n == grupo)
            ++semDescricao_;
    });
}

// Like the other list writers below, it relies on the caller having opened the matching table in
// CDSAUX; each row's code is the fallback description.
void TCatalogoFontes::usos(const TListaCatalogo& l) {
    for (const auto& r : l.linhas())
        gravaUso(r.value("codigo"), TDescricao::daLista(TListaCatalogo::descricao(r), r.value("codigo")));
}

void TCatalogoFontes::grupos(const TListaCatalogo& l, const QString& coluna) {
    for (const auto& r : l.linhas())
        gravaGrupo(r.value("codigo"), r.value("tipo"),
                   TDescricao::daLista(TListaCatalogo::descricao(r, coluna), r.value("codigo")));
}

void TCatalogoFontes::codigos(const TListaCatalogo& l, const QString& coluna) {
    for (const auto& r : l.linhas())
        gravaCodigo(r.value("codigo"), r.value("tipo"),
                    TDescricao::daLista(TListaCatalogo::descricao(r, coluna), r.value("codigo")),
                    r.value("vinculado"));
}

void TCatalogoFontes::detalhes(const TListaCatalogo& l, const QString& coluna) {
    for (const auto& r : l.linhas())
        gravaDetalhe(r.value("codigo"),
                     TDescricao::daLista(TListaCatalogo::descricao(r, coluna), r.value("codigo")));
}

// No fallback is passed here, so an unnamed group follows gravaVinGrupo's rules instead of taking
// its code as name; this path opens its own rows, so no table needs to be open.
void TCatalogoFontes::grupoVinculo(const TListaCatalogo& l, const QString& coluna) {
    for (const auto& r : l.linhas())
        gravaVinGrupo(r.value("grupo"), TDescricao::daLista(TListaCatalogo::descricao(r, coluna), {}),
                      r.value("nomecodigo"), r.value("codigo"), r.value("detalhe"));
}

// Rewrites every source group code as a number of the given width; a refused row keeps its old code.
void TCatalogoFontes::reescreveGrupos(int largura, bool tipoVazioUm) {
    // With width 3 "21" becomes "021"; with width 2 "021" becomes "21"; a code longer than the
    // width is not cut; tipoVazioUm gives empty types the value "1".
    TClientDataSet& d = v_.CDSAUX;
    abreTabela("select * from fongrupo");
    for (d.first(); !d.eof(); d.next()) {
        d.edit();
        d.setFieldValue(
            "FONGRUPO",
            QString::number(TextoParaInteiro(d.asString("FONGRUPO"))).rightJustified(largura, '0'));
        if (tipoVazioUm && d.asString("FONTIPO").isEmpty())
            d.setFieldValue("FONTIPO", "1");
        d.post();
    }
    // All rows are applied together after the loop; reopening then shows the stored codes, so the
    // grupos call that usually follows locates among the rewritten keys.
    d.applyUpdates(-1);
    abreTabela("select * from fongrupo");
    d.first();
}

void TCatalogoFontes::ATUALIZA_FONTE_STN() {
    emTransacao(
        [this] {
            const int y = ano();
            // Nothing is seeded for exercises before 2019.
            if (y < 2019)
                return;
            // Selects codes with no tenth character, i.e. shorter than ten characters, such as
            // "1.500".
            const QString curto =
                QStringLiteral("select * from fonte_stn where substring(fonte_stn from 10 for 1) = ''");
            bool escreve = false;
            // The table is rewritten when short codes remain or a year's marker code says the list
            // is stale: 2019 when the marker is present, 2020 to 2022 and later years when it is
            // missing.
            if (y == 2019)
                escreve =
                    temLinha(curto) || temLinha("SELECT * FROM FONTE_STN WHERE FONTE_STN = '1.941.0000'");
            else if (y == 2020)
                escreve =
                    temLinha(curto) || !temLinha("SELECT * FROM FONTE_STN WHERE FONTE_STN = '1.214.2100'");
            else if (y == 2021)
                escreve =
                    temLinha(curto) || !temLinha("SELECT * FROM FONTE_STN WHERE FONTE_STN = '1.129.0040'");
            else if (y == 2022)
                escreve = !temLinha("SELECT FONTE_STN FROM FONTE_STN WHERE FONTE_STN = '9.715'");
            else
                escreve = !temLinha("SELECT * FROM FONTE_STN WHERE FONTE_STN = '9.719' ");
            if (!escreve)
                return;
            // Through 2021 short codes are lengthened in place, so "1.100" becomes "1.100.0000",
            // keeping the rows that point to them.
            if (y <= 2021 && temLinha(curto))
                v_.Conexao.executa(
                    "UPDATE FONTE_STN SET FONTE_STN = FONTE_STN||'.0000' where substring(fonte_stn "
                    "from 10 for 1) = ''");
            if (y == 2019)
                v_.Conexao.executa("DELETE FROM FONTE_STN WHERE FONTE_STN = '1.941.0000'");
            // From 2023 every code not used by any of the nine listed tables is deleted before the
            // year's list is written.
            if (y >= 2023)
                v_.Conexao.executa(
                    "DELETE FROM FONTE_STN A WHERE NOT EXISTS (SELECT X.FONTE_STN FROM PPA_ACOES X WHERE "
                    "X.FONTE_STN = "
                    "A.FONTE_STN) AND NOT EXISTS (SELECT X.FONTE_STN FROM DESCON_DETALHE X WHERE X.FONTE_STN "
                    "= "
                    "A.FONTE_STN) AND NOT EXISTS (SELECT X.FONTE_STN FROM DESDIS X WHERE X.FONTE_STN = "
                    "A.FONTE_STN) AND "
                    "NOT EXISTS (SELECT X.FONTE_STN FROM DESORC X WHERE X.FONTE_STN = A.FONTE_STN) AND NOT "
                    "EXISTS "
                    "(SELECT X.FONTE_STN FROM RECDIS X WHERE X.FONTE_STN = A.FONTE_STN) AND NOT EXISTS "
                    "(SELECT "
                    "X.FONTE_STN FROM RECORC X WHERE X.FONTE_STN = A.FONTE_STN) AND NOT EXISTS (SELECT "
                    "X.FONTE_STN FROM "
                    "EXTRA X WHERE X.FONTE_STN = A.FONTE_STN) AND NOT EXISTS (SELECT X.FONTE_STN FROM "
                    "CADCONV_DETALHE X "
                    "WHERE X.FONTE_STN = A.FONTE_STN) AND NOT EXISTS (SELECT X.FONTE_STN FROM DESPES X WHERE "
                    "X.FONTE_STN = A.FONTE_STN) ");
            abreTabela("SELECT * FROM FONTE_STN", "FONTE_STN");
            // The codes are the checks' list; the year's CSV only names the bases it knows.
            QHash<QString, TListaCatalogo::Linha> nomes;
            // Names come from list "B" plus the year, capped at 2023, so 2025 uses "B2023"; they
            // are keyed by the code without its two-character prefix.
            const TListaCatalogo nomeadas = lista("B" + QString::number(std::min(y, 2023)));
            for (const auto& r : nomeadas.linhas())
                nomes.insert(r.value("base"), r);
            // The codes themselves come from ListaFonteSTN; a code whose base the year's list does
            // not name is still written.
            QStringList codigos = ListaFonteSTN(y);
            if (y == 2022) {
                codigos.removeOne("9.715");
                codigos.prepend("9.715");
            }
            for (const QString& codigo : codigos) {
                // "1.500.1001" splits into digito "1." and base "500.1001".
                const QString digito = codigo.left(2), base = codigo.mid(2);
                const auto r = nomes.value(base);
                QString periodo;
                // Up to 2020 the suffix tells current from previous years; 2021 has none; from
                // 2022 "1." is current, "2." previous and any other prefix conditional resources,
                // e.g. "2.540" gives " (Exerc.Anterior)".
                if (y <= 2020)
                    periodo = digito == "1." ? " - Recursos do Exercício Corrente"
                                             : " - Recursos de Exercícios Anteriores";
                else if (y >= 2022)
                    periodo = digito == "1."   ? " (Exerc.Corrente)"
                              : digito == "2." ? " (Exerc.Anterior)"
                                               : " (Recursos Condicionados)";
                const QString nome = r.value("nome");
                // An unnamed base keeps an empty description so daLista falls back to base plus
                // suffix, e.g. "500 (Exerc.Corrente)"; FUNCAO is written only from 2022.
                gravaFonteSTN(codigo,
                              TDescricao::daLista(nome.isEmpty() ? nome : nome + periodo, base + periodo),
                              y <= 2021 ? QString() : r.value("funcao"));
            }
        },
        false);
}

void TCatalogoFontes::ATUALIZA_FONTES() {
    try {
        // The treasury's codes are seeded first, in their own transaction, for every state.
        ATUALIZA_FONTE_STN();
        const QString uf = v_.UF;
        const QString ano = v_.Mexer;
        // Builds the error-text maker for protegido: for PI in 2021 it gives the SAGRES heading,
        // "2021! ", two line breaks, "ERRO:" and the error; MT and MS pass no year, no "! ",
        // "Erro: " and one line break.
        auto texto = [&](const QString& inicio, bool comAno, const QString& fim = "! ",
                         const QString& erro = "ERRO:", int quebras = 2) {
            return [=](const QString& m) {
                return inicio + (comAno ? ano : QString()) + fim + QString(quebras, CR) + erro + m;
            };
        };
        const QString sagres =
            "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SAGRES ";
        // Branches run through plain emTransacao send their exceptions to the outer catch, which
        // shows a generic text instead of a court-specific one.
        if (uf == "CE")
            emTransacao([this] { blocoCE(); });
        if (uf == "RN")
            emTransacao([this] { blocoRN(); });
        if (uf == "RR")
            emTransacao([this] { blocoRR(); });
        if (uf == "PB")
            emTransacao([this] { blocoPB(); });
        if (uf == "PI")
            protegido(texto(sagres, true), [this] { blocoPI(); });
        if (uf == "TO")
            protegido(
                texto(
                    "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SICAP ",
                    true),
                [this] { blocoTO(); });
        if (uf == "SE")
            protegido(texto(sagres, true), [this] { blocoSE(); });
        if (uf == "BA")
            emTransacao([this] { blocoBA(); });
        if (uf == "AL")
            emTransacao([this] { blocoAL(); });
        const auto textoSP =
            texto("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE "
                  "APLICAÇÃO de acordo com o ZELTRA ",
                  true);
        // SP runs two branches, each in its own transaction and each returning outside its own
        // years.
        if (uf == "SP")
            protegido(textoSP, [this] { blocoSPDepois2022(); });
        if (uf == "SP")
            protegido(textoSP, [this] { blocoSP2021(); });
        if (uf == "PA")
            protegido(texto("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com "
                            "o ECONTAS ! ",
                            false, {}),
                      [this] { blocoPA(); });
        if (uf == "PE")
            protegido(texto("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com "
                            "o SAGRES ! ",
                            false, {}),
                      [this] { blocoPE(); });
        if (uf == "MG")
            protegido(texto("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE "
                            "APLICAÇÃO de "
                            "acordo com o SICOM! ",
                            false, {}),
                      [this] { blocoMG(); });
        if (uf == "RO")
            protegido(texto("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE "
                            "APLICAÇÃO de "
                            "acordo com o SIGAP! ",
                            false, {}),
                      [this] { blocoRO(); });
        if (uf == "RS")
            emTransacao([this] { blocoRS(); });
        if (uf == "GO")
            emTransacao([this] { blocoGO(); });
        if (uf == "MA")
            protegido(texto("Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com "
                            "a tabela do "
                            "TCE-MA em conformidade com PORTARIA Nº 1107, DE 05 DE SETEMBRO DE 2018!",
                            false, {}),
                      [this] { blocoMA(); });
        if (uf == "MT")
            protegido(texto("Ocorreram problemas na atualização das tabelas de FONTE E DESTINAÇÃO DE "
                            "RECURSOS conforme a "
                            "tabela do APLIC.",
                            false, {}, "Erro: ", 1),
                      [this] { blocoMT(); });
        if (uf == "MS")
            protegido(texto("Ocorreram problemas na atualização das tabelas de FONTE/DESTINAÇÃO DE RECURSOS "
                            "de acordo com "
                            "a tabela disponibilizada pelo SICOM.",
                            false, {}, "Erro: ", 1),
                      [this] { blocoMS(); });
    } catch (const std::exception& e) {
        // Reached by any exception not caught inside a branch, including those of
        // ATUALIZA_FONTE_STN, which then skips every state branch.
        v_.VErros = "Atualizando Fontes " + QString(CR) + "Erro: " + TextoDoErro(e);
        MensagemOK(v_.VErros, mtError);
    }
}

void TCatalogoFontes::blocoSPDepois2022() {
    if (ano() <= 2022)
        return;
    // Proceeds when either group 690 or group 601 has no application code yet.
    if (!vazio("SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '690' ") &&
        !vazio("SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '601' "))
        return;
    abreTabela("select * from fongrupo", "FONGRUPO");
    grupos(lista("SP-1"));
    // NOME_ANT keeps the names in place before the lists rename them, and only where none was kept
    // yet, so a second run does not overwrite the saved names.
    v_.Conexao.executa("UPDATE VINGRUPO SET NOME_ANT= VINGRUPONOME WHERE NOME_ANT IS NULL ");
    v_.Conexao.executa("UPDATE VINCODIGO SET NOME_ANT= VINCODIGONOME WHERE NOME_ANT IS NULL ");
    grupoVinculo(lista("SP-2"));
}

void TCatalogoFontes::blocoSP2021() {
    const int y = ano();
    if (y != 2021 && y != 2022)
        return;
    // Proceeds when either marker code with its expected name is missing.
    if (!vazio(
            "SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '260' AND VINCODIGO = '701' AND VINCODIGONOME "
            "LIKE '%VAAF%' ") &&
        !vazio(
            "SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '800' AND VINCODIGO = '000' AND VINCODIGONOME "
            "LIKE '%PARL.IND%' "))
        return;
    // Groups already present keep their type and description.
    abreTabela("select * from fongrupo", "FONGRUPO", true);
    TListaCatalogo sp1 = lista("SP-1");
    // Only this copy of the list is changed: the group "08" row gets a different description for
    // 2021 and 2022.
    for (auto& r : sp1.linhas_)
        if (r.value("codigo") == "08")
            r["descricao"] = QStringLiteral("EMENDAS PARLAMENTARES INDIVIDUAIS");
    grupos(sp1);
    v_.Conexao.executa("UPDATE VINGRUPO SET NOME_ANT= VINGRUPONOME WHERE NOME_ANT IS NULL ");
    v_.Conexao.executa("UPDATE VINCODIGO SET NOME_ANT= VINCODIGONOME WHERE NOME_ANT IS NULL ");
    grupoVinculo(lista("SP-3"));
}

void TCatalogoFontes::blocoPA() {
    const int y = ano();
    QString contagem, nome;
    // Each year has its own sentinel detail and list; 2019, and years before 2018, seed nothing.
    if (y == 2018) {
        // In 2018 any FONRO row blocks the seeding, not a particular code.
        contagem = "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO ";
        nome = "PA-1";
    } else if (y == 2020) {
        contagem = "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 99999999";
        nome = "PA-2";
    } else if (y == 2021) {
        contagem = "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 29400002";
        nome = "PA-3";
    } else if (y == 2022) {
        contagem = "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 28990000";
        nome = "PA-4";
    } else if (y > 2022) {
        contagem = "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 25000000";
        nome = "PA-5";
    } else {
        return;
    }
    if (conta(contagem) != 0)
        return;
    abreTabela("select * from FONRO");
    detalhes(lista(nome));
    // Only the 2018 run leaves a closing message for emTransacao to show.
    if (y == 2018)
        mensagemFinal("TABELA DE FONTE DE RECURSO FOI ATUALIZADA DE ACORDO COM O ECONTAS!", mtInformation);
}

void TCatalogoFontes::blocoPE() {
    // Seeds only in 2021 and only into an empty FONRO.
    if (ano() != 2021 || conta("SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO ") != 0)
        return;
    abreTabela("SELECT * FROM FONRO");
    detalhes(lista("PE-1"));
}

void TCatalogoFontes::blocoMG() {
    const int y = ano();
    if (y <= 2022) {
        QString sentinela, grupos_;
        if (y <= 2019) {
            // Written before the sentinel check, so through 2019 this group is written on every
            // run.
            GRAVA_VINGRUPO("060", "TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD.");
            sentinela = "SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='23' ";
            grupos_ = "MG-4";
        } else if (y == 2020) {
            sentinela = "SELECT CAST(COUNT(VINGRUPO) AS INTEGER) Q FROM VINGRUPO WHERE VINGRUPO='062' ";
            grupos_ = "MG-5";
        } else if (y == 2021) {
            sentinela = "SELECT CAST(COUNT(VINGRUPO) AS INTEGER) Q FROM VINGRUPO WHERE VINGRUPO='030' ";
            grupos_ = "MG-6";
        } else {
            sentinela = "SELECT CAST(COUNT(VINGRUPO) AS INTEGER) Q FROM VINGRUPO WHERE VINGRUPO='034' ";
            grupos_ = "MG-7";
        }
        if (conta(sentinela) != 0)
            return;
        // Deletes the use, group and code rows no listed table refers to, before the year's lists
        // are written.
        for (const char* parte : {"FONINDUSO", "FONGRUPO", "FONCODIGO"}) {
            const QString c = parte;
            v_.Conexao.executa(
                "DELETE FROM " + c + " where " + c + " NOT IN (SELECT " + c +
                " FROM PPA_ACOES)            AND " + c + " NOT IN (SELECT " + c + " FROM DESCON) AND " + c +
                " NOT IN (SELECT " + c + " FROM DESCON_DETALHE)            AND " + c + " NOT IN (SELECT " +
                c + " FROM DESDIS) AND " + c + " NOT IN (SELECT " + c + " FROM DESORC)            AND " + c +
                " NOT IN (SELECT " + c + " FROM EXTRA) AND " + c + " NOT IN (SELECT " + c +
                " FROM RECDIS)            AND " + c + " NOT IN (SELECT " + c + " FROM RECORC)");
        }
        abreTabela("select * from foninduso");
        usos(lista("MG-1"));
        // Opens FONGRUPO itself and rewrites its codes to two digits, leaving it open for the
        // grupos call after it.
        reescreveGrupos(2, false);
        grupos(lista("MG-2"));
        abreTabela("select * from foncodigo");
        codigos(lista("MG-3"));
        // When group 088 has codes, every code not used in EXTRA, DESCON, RECORC or DESORC is
        // deleted; otherwise only seeded (PADRAO = 'S') codes not used in EXTRA.
        const bool largo =
            conta("SELECT CAST(COUNT(VINCODIGO) AS INTEGER) Q FROM VINCODIGO WHERE VINGRUPO='088' ") > 0;
        try {
            v_.Conexao.executa(
                largo ? QStringLiteral(
                            "DELETE FROM VINCODIGO WHERE VINGRUPO||VINCODIGO NOT IN (SELECT "
                            "VINGRUPO||VINCODIGO FROM EXTRA) AND VINGRUPO||VINCODIGO NOT IN (SELECT "
                            "VINGRUPO||VINCODIGO FROM DESCON) AND VINGRUPO||VINCODIGO NOT IN (SELECT "
                            "VINGRUPO||VINCODIGO FROM RECORC) AND VINGRUPO||VINCODIGO NOT IN (SELECT "
                            "VINGRUPO||VINCODIGO FROM DESORC) ")
                      : QStringLiteral("DELETE FROM VINCODIGO WHERE VINGRUPO||VINCODIGO NOT IN (SELECT "
                                       "VINGRUPO||VINCODIGO FROM EXTRA) AND PADRAO='S' "));
        } catch (const TErroBanco&) {
            // the court's rule: a refused deletion of application codes does not stop the branch
        }
        // Groups left without codes are removed before the year's groups are written.
        v_.Conexao.executa("DELETE FROM VINGRUPO WHERE VINGRUPO NOT IN (SELECT VINGRUPO FROM VINCODIGO)");
        grupoVinculo(lista(grupos_));
        return;
    }
    abreTabela("select * from FONRO where FONRO = '1001' ");
    // From 2023 the seeding is skipped only when both detail 1001 and group 502 exist; vazio
    // replaces CDSAUX, so it is closed next.
    if (!v_.CDSAUX.isEmpty() && !vazio("select * from FONGRUPO where FONGRUPO = '502' "))
        return;
    v_.CDSAUX.close();
    const QStringList tabelas = {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"};
    const QStringList despes = {"FRI", "FRG", "FRC", "FONRO"};
    // For FONINDUSO the condition joins nine NOT EXISTS tests and a last one on DESPES.FRI; DESPES
    // names its columns FRI, FRG, FRC and FONRO, hence the parallel list; the order of EXTRA and
    // CADCONV_DETALHE does not change an AND.
    for (int i = 0; i < tabelas.size(); ++i) {
        const QString c = tabelas[i];
        QString sql = "DELETE FROM " + c + " A WHERE ";
        QStringList conds;
        QStringList fontes = {"PPA_ACOES", "DESCON", "DESCON_DETALHE", "DESDIS",
                              "DESORC",    "RECDIS", "RECORC"};
        fontes += i < 2 ? QStringList{"CADCONV_DETALHE", "EXTRA"} : QStringList{"EXTRA", "CADCONV_DETALHE"};
        for (const QString& f : fontes)
            conds << "NOT EXISTS (SELECT X." + c + " FROM " + f + " X WHERE X." + c + " = A." + c + ")";
        conds << "NOT EXISTS (SELECT X." + despes[i] + " FROM DESPES X WHERE X." + despes[i] + " = A." + c +
                     ")";
        v_.Conexao.executa(sql + conds.join(" AND ") + " ");
    }
    abreTabela("select * from foninduso ");
    GRAVA_FONINDUSO("1", "Recursos do Exercício Corrente");
    GRAVA_FONINDUSO("2", "Recursos de Exercícios Anteriores");
    abreTabela("select * from fongrupo ");
    grupos(lista("MG-8"));
    abreTabela("select * from FONCODIGO");
    codigos(lista("MG-9"));
    abreTabela("select * from FONRO ");
    detalhes(lista("MG-10"));
    // Adds group 999 with its code 999, both named "A definir".
    GRAVA_VINGRUPO("999", "A definir", "A definir", "999");
}

namespace {
// The unused-row deletion for one part column, the same text the MG branch builds inline.
QString pruneRO(const QString& c) {
    return "DELETE FROM " + c + " WHERE " + c + " NOT IN (SELECT " + c + " FROM PPA_ACOES)            AND " +
           c + " NOT IN (SELECT " + c + " FROM DESCON) AND " + c + " NOT IN (SELECT " + c +
           " FROM DESCON_DETALHE)            AND " + c + " NOT IN (SELECT " + c + " FROM DESDIS) AND " + c +
           " NOT IN (SELECT " + c + " FROM DESORC)            AND " + c + " NOT IN (SELECT " + c +
           " FROM EXTRA) AND " + c + " NOT IN (SELECT " + c + " FROM RECDIS)            AND " + c +
           " NOT IN (SELECT " + c + " FROM RECORC)";
}
} // namespace

void TCatalogoFontes::blocoRO() {
    const int y = ano();
    // From 2022, and only while code 604 is missing.
    if (y < 2022 ||
        conta("SELECT COUNT(0) Ocorrencias FROM foncodigo WHERE foncodigo = '604';", "Ocorrencias") != 0)
        return;
    for (const char* c : {"FONINDUSO", "FONGRUPO", "FONCODIGO"})
        v_.Conexao.executa(pruneRO(c));
    // In 2022 a detail used by CADCONV_DETALHE is also kept; later years test only the other three
    // tables.
    v_.Conexao.executa(
        y > 2022 ? QStringLiteral("DELETE FROM FONRO WHERE FONRO NOT IN (SELECT FONRO FROM "
                                  "DESCON_DETALHE)            AND FONRO NOT IN (SELECT FONRO FROM "
                                  "RECORC)            AND FONRO NOT IN (SELECT FONRO FROM DESORC) ")
                 : QStringLiteral("DELETE FROM FONRO WHERE FONRO NOT IN (SELECT FONRO FROM "
                                  "DESCON_DETALHE)            AND FONRO NOT IN (SELECT FONRO FROM "
                                  "RECORC)            AND FONRO NOT IN (SELECT FONRO FROM DESORC)     "
                                  "       AND FONRO NOT IN (SELECT FONRO FROM CADCONV_DETALHE)"));
    abreTabela("select * from foninduso");
    usos(lista("RO-1"));
    abreTabela("select * from fongrupo");
    grupos(lista("RO-2"));
    abreTabela("select * from foncodigo");
    const TListaCatalogo esp = lista("FONTES-NACIONAIS");
    // 2022 writes the national codes without the five left out; later years write them all.
    codigos(y > 2022 ? esp : esp.sem({"662", "712", "713", "714", "719"}));
    abreTabela("select * from FONRO");
    const TListaCatalogo ro3 = lista("RO-3");
    detalhes(y > 2022 ? ro3 : ro3.sem({"3210", "3220"}));
}

void TCatalogoFontes::blocoRS() {
    // From 2023, and only while code "0604" is missing.
    if (ano() <= 2022 || !vazio("SELECT * FROM FONCODIGO WHERE FONCODIGO = '0604'"))
        return;
    abreTabela("SELECT * FROM FONGRUPO", "FONGRUPO");
    grupos(lista("RO-2"));
    abreTabela("SELECT * FROM FONCODIGO", "FONCODIGO");
    const TListaCatalogo esp = lista("FONTES-NACIONAIS");
    for (const auto& r : esp.linhas()) {
        // National codes get a leading zero, so "604" is written as "0604", the code the sentinel
        // looks for; all are type "P" and not tied ("N").
        const QString c = "0" + r.value("codigo");
        gravaCodigo(c, "P", TDescricao::daLista(TListaCatalogo::descricao(r), c), "N");
    }
    abreTabela("SELECT * FROM FONRO", "FONRO");
    // Descriptions come from the list's "descricao_rs" column.
    detalhes(lista("RO-3"), "descricao_rs");
}

void TCatalogoFontes::blocoGO() {
    const int y = ano();
    if (y < 2021)
        return;
    // 2021 has no sentinel and rewrites on every run; from 2022 code 95 blocks it.
    if (y >= 2022 && !vazio("SELECT * FROM FONCODIGO WHERE FONCODIGO = '95'"))
        return;
    abreTabela("SELECT * FROM FONGRUPO");
    grupos(lista("GO-1"));
    abreTabela("SELECT * FROM FONCODIGO");
    codigos(lista(y >= 2022 ? "GO-2" : "GO-3"));
    abreTabela("SELECT * FROM VINGRUPO");
    TListaCatalogo vin = lista("GO-4");
    // For 2021 groups above 84 are dropped: "085" gives 85 and goes, while a group that is no
    // number gives 0 and stays.
    if (y == 2021)
        vin.linhas_.erase(std::remove_if(vin.linhas_.begin(), vin.linhas_.end(),
                                         [](const auto& r) { return r.value("grupo").toInt() > 84; }),
                          vin.linhas_.end());
    grupoVinculo(vin);
}

void TCatalogoFontes::blocoMA() {
    const int y = ano();
    if (y < 2018)
        return;
    if (y == 2018) {
        // Code 90 marks the 2018 catalogue as already seeded.
        if (conta("SELECT CAST(COUNT(FONCODIGO) AS INTEGER) Q FROM FONCODIGO WHERE FONCODIGO='90'") != 0)
            return;
        // Only accounts with details take one of theirs; an account without details keeps its own.
        for (const char* c : {"FONGRUPO", "FONCODIGO", "FONRO"}) {
            const QString col = c;
            v_.Conexao.executa("UPDATE DESCON  SET " + col + "=(SELECT FIRST 1 DT." + col +
                               " FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA) where DESCON." + col +
                               " NOT IN (SELECT " + col +
                               " FROM DESCON_DETALHE D WHERE D.CONTA=DESCON.CONTA) "
                               "AND EXISTS (SELECT 1 FROM DESCON_DETALHE E WHERE E.CONTA=DESCON.CONTA) ");
        }
        // Deletes groups, codes and details no listed table refers to, after DESCON was pointed at
        // its details' values above.
        v_.Conexao.executa(
            "DELETE FROM FONGRUPO where FONGRUPO NOT IN (SELECT FONGRUPO FROM PPA_ACOES)  AND "
            "FONGRUPO NOT IN (SELECT FONGRUPO FROM EXTRA)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM "
            "DESCON_DETALHE)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECORC)  AND FONGRUPO NOT IN "
            "(SELECT FONGRUPO FROM DESORC) ");
        v_.Conexao.executa(
            "DELETE FROM FONCODIGO where FONCODIGO NOT IN (SELECT FONCODIGO FROM PPA_ACOES)  AND "
            "FONCODIGO NOT IN (SELECT FONCODIGO FROM EXTRA)  AND FONCODIGO NOT IN (SELECT FONCODIGO "
            "FROM DESCON_DETALHE)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECORC)  AND FONCODIGO "
            "NOT IN (SELECT FONCODIGO FROM DESORC) ");
        v_.Conexao.executa(
            "DELETE FROM FONRO where  FONRO NOT IN (SELECT FONRO FROM DESCON_DETALHE)  AND FONRO NOT "
            "IN (SELECT FONRO FROM RECORC)  AND FONRO NOT IN (SELECT FONRO FROM DESORC) ");
        // Width 1 drops leading zeros, so "01" becomes "1", and empty types become "1"; FONGRUPO
        // stays open for the grupos call.
        reescreveGrupos(1, true);
        grupos(lista("MA-1"));
        abreTabela("select * from foncodigo");
        codigos(lista("MA-2-2018"));
        abreTabela("select * from FONRO");
        detalhes(lista("MA-3"));
    } else if (y == 2019) {
        // The 2019 catalogue counts as seeded when code 35 carries the pre-salt description.
        if (conta("SELECT CAST(COUNT(FONCODIGO) AS INTEGER) Q FROM FONCODIGO WHERE FONCODIGO='35' AND "
                  "UPPER(FONCODIGODESC) LIKE '%CESSÃO ONEROSA DO BÔNUS DE ASSINATURA DO PRÉ-SAL%'  ") != 0)
            return;
        abreTabela("SELECT * FROM FONGRUPO");
        grupos(lista("MA-1"));
        abreTabela("SELECT * FROM FONCODIGO");
        codigos(lista("MA-2-2019"));
        abreTabela("select * from FONRO");
        detalhes(lista("MA-3-2019"));
    } else if (y == 2020 || y == 2021) {
        // 2020 and 2021 differ only in the details list and its sentinel.
        const TListaCatalogo fonro = lista(y == 2020 ? "MA-5" : "MA-6");
        if (y == 2020 && conta("SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO=135000000 AND "
                               "UPPER(DESCRICAO) = 'CESSÃO ONEROSA DO BÔNUS DE ASSINATURA DO PRÉ-SAL'  AND "
                               "(EXISTS(SELECT 1 FROM FONCODIGO WHERE FONCODIGO = 35))") != 0)
            return;
        if (y == 2021) {
            // The 2021 sentinel compares detail 1118 with the list's own description, upper-casing
            // both sides.
            TConsulta q(v_.Conexao,
                        "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 1118 AND "
                        "UPPER(DESCRICAO) = UPPER(:DESCRICAO)");
            for (const auto& r : fonro.linhas())
                if (r.value("codigo") == "1118")
                    q.setParam("DESCRICAO", TListaCatalogo::descricao(r));
            q.abre();
            if (q.inteiro("Q") != 0)
                return;
        }
        abreTabela("SELECT * FROM FONGRUPO");
        TListaCatalogo ma1 = lista("MA-1");
        // Only the first two groups of MA-1 are written in these years.
        ma1.linhas_.resize(2);
        grupos(ma1);
        abreTabela("SELECT * FROM FONCODIGO");
        codigos(lista("MA-2"));
        abreTabela("select * from FONRO");
        detalhes(fonro);
    } else {
        // In 2022 group 717 counts only when its description mentions FINANCEIRA; later any group
        // 717 blocks the seeding.
        if (conta(y == 2022 ? QStringLiteral("SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE "
                                             "FONGRUPO='717' AND UPPER(FONGRUPODESC) like '%FINANCEIRA%' ")
                            : QStringLiteral("SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE "
                                             "FONGRUPO='717' ")) != 0)
            return;
        abreTabela("SELECT * FROM FONINDUSO");
        usos(lista("MA-4"));
        abreTabela("SELECT * FROM FONGRUPO");
        TListaCatalogo esp = lista("FONTES-NACIONAIS");
        if (y == 2022)
            esp = esp.sem({"662", "711", "712", "713", "714"});
        for (const auto& r : esp.linhas()) {
            const QString c = r.value("codigo");
            // The national codes are written as groups with no type; 717 gets a fixed description
            // instead of the list's.
            gravaGrupo(c, {},
                       c == "717"
                           ? TDescricao{QStringLiteral("Assistência Financeira Transporte Coletivo - Art. "
                                                       "5º, Inciso IV, EC nº 123/2022")}
                           : TDescricao::daLista(TListaCatalogo::descricao(r), c));
        }
    }
}

void TCatalogoFontes::blocoMT() {
    const int y = ano();
    if (y < 2019) {
        // Before 2019 any FONRO row blocks the seeding.
        if (conta("SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO  ") != 0)
            return;
        for (const char* parte : {"FONINDUSO", "FONGRUPO", "FONCODIGO"}) {
            const QString c = parte;
            v_.Conexao.executa("DELETE FROM " + c + " where " + c + " NOT IN (SELECT " + c +
                               " FROM PPA_ACOES)  AND " + c + " NOT IN (SELECT " + c + " FROM DESCON)  AND " +
                               c + " NOT IN (SELECT " + c + " FROM RECORC)  AND " + c + " NOT IN (SELECT " +
                               c + " FROM DESORC) ");
        }
        abreTabela("select * from foninduso");
        TListaCatalogo mt1 = lista("MT-1");
        // Through 2015 uses 6 and 9 are left out.
        if (y <= 2015)
            mt1 = mt1.sem({"6", "9"});
        usos(mt1);
        // Width 3 turns "1" into "001" and gives empty types "1".
        reescreveGrupos(3, true);
        grupos(lista("MT-2"));
        abreTabela("select * from foncodigo");
        TListaCatalogo mt3 = lista("MT-3");
        // Rows marked "2016..." are kept only from 2016 and rows marked "up to..." only before
        // 2016; rows with any other mark are kept in every year.
        mt3.linhas_.erase(std::remove_if(mt3.linhas_.begin(), mt3.linhas_.end(),
                                         [y](const auto& r) {
                                             const QString anos = r.value("anos");
                                             return (anos.startsWith("2016") && y < 2016) ||
                                                    (anos.startsWith("up to") && y > 2015);
                                         }),
                          mt3.linhas_.end());
        codigos(mt3);
        abreTabela("select * from FONRO");
        detalhes(lista("MT-7"));
        return;
    }
    // Each year from 2019 has its own guard row; 2021 returns without seeding.
    QString guarda;
    if (y == 2019)
        guarda = "SELECT * FROM FONRO WHERE FONRO = '021000' AND UPPER(DESCRICAO) = 'ATENÇÃO ESPECIALIZADA'";
    else if (y == 2020)
        guarda = "SELECT * FROM FONCODIGO WHERE FONCODIGO = '37'  AND UPPER(FONCODIGODESC) = 'TRANSFERÊNCIAS "
                 "DA UNIÃO "
                 "REFERENTE À CESSÃO ONEROSA - PRÉ-SAL - LEI N. 13.885/2019'";
    else if (y >= 2022)
        guarda =
            "SELECT * FROM FONCODIGO WHERE FONCODIGO = '719'  AND UPPER(FONCODIGODESC) = 'TRANSFERÊNCIAS DA "
            "POLÍTICA NACIONAL ALDIR BLANC DE FOMENTO À CULTURA - LEI Nº 14.399/2022'";
    else
        return;
    if (temLinha(guarda))
        return;
    abreTabela("SELECT * FROM FONINDUSO", "FONINDUSO");
    usos(lista(y >= 2022 ? "MT-5" : "MT-4"));
    abreTabela("SELECT * FROM FONGRUPO", "FONGRUPO");
    // Group 1 in every year; the previous-years group is "2" from 2022 and "3" before, and 2022
    // also adds "9".
    GRAVA_FONGRUPO("1", {}, "Recursos do Exercício Corrente");
    GRAVA_FONGRUPO(y >= 2022 ? "2" : "3", {}, "Recursos de Exercícios Anteriores");
    if (y >= 2022)
        GRAVA_FONGRUPO("9", {}, "Recursos Condicionados");
    abreTabela("SELECT * FROM FONCODIGO", "FONCODIGO");
    // 2019 uses MT-9, 2020 MT-10 and 2022 onwards MT-11.
    codigos(lista(y == 2019 ? "MT-9" : y == 2020 ? "MT-10" : "MT-11"));
    abreTabela("SELECT * FROM FONRO", "FONRO");
    if (y >= 2022) {
        detalhes(lista("MT-6"));
        return;
    }
    detalhes(lista("MT-8"));
    // 2020 adds six details with no description, each falling back to its code text, stored as
    // numbers such as 71000.
    if (y == 2020)
        for (const char* c : {"071000", "072000", "073000", "074000", "111000", "112000"})
            gravaDetalhe(c, TDescricao::daLista({}, c));
}

void TCatalogoFontes::blocoMS() {
    // Trims Mexer before reading it, unlike ano().
    const int y = TextoParaInteiro(v_.Mexer.trimmed());
    if (y > 2022) {
        // From 2023 the guard is group 717 with this exact description, dash included; any other
        // text means the lists are written again.
        if (!vazio("SELECT fongrupo FROM fonGrupo WHERE fonGrupo = '717' and fonGrupoDesc = 'Assistência "
                   "Financeira "
                   "Transporte Coletivo – Art. 5º, Inciso IV, EC nº 123/2022' "))
            return;
        abreTabela("select * from foninduso ");
        GRAVA_FONINDUSO("1", "Recursos do Exercício Corrente");
        GRAVA_FONINDUSO("2", "Recursos de Exercícios Anteriores");
        abreTabela("select * from fongrupo ");
        grupos(lista("MS-6"));
        abreTabela("select * from foncodigo ");
        codigos(lista("MS-1"));
        return;
    }
    if (y < 2019)
        return;
    // Groups 1 and 2 are written only when neither exists; a table holding just one of them gets
    // neither.
    if (!temLinha("SELECT 1 FROM FONGRUPO WHERE FONGRUPO IN (1, 2)")) {
        abreTabela("SELECT * FROM FONGRUPO", "FONGRUPO");
        GRAVA_FONGRUPO("1", {}, "Recursos do Tesouro - Exercício Corrente");
        GRAVA_FONGRUPO("2", {}, "Recursos do Tesouro - Exercícios Anteriores");
        fechaAux();
    }
    // Counts rows by stepping through them, used where several codes must all be present: in 2020,
    // with "07" and "65" present but "68" missing, the count 2 is below 3 and MS-3 is written.
    auto linhas = [this](const QString& sql) {
        TConsulta q(v_.Conexao, sql);
        int n = 0;
        for (q.abre(); !q.eof(); q.proximo())
            ++n;
        return n;
    };
    // FONCODIGO stays open for all the code lists below; each sentinel uses temLinha, which leaves
    // CDSAUX as it is.
    abreTabela("SELECT * FROM FONCODIGO", "FONCODIGO");
    if (y == 2022 &&
        !temLinha("SELECT 1 FROM FONCODIGO WHERE (FONCODIGO = '59') and upper(FONCODIGODESC) LIKE '%AGS%' "))
        codigos(lista("MS-2"));
    // Checked in every year from 2019 to 2022, not tied to one year.
    if (!temLinha("SELECT 1 FROM FONCODIGO WHERE  FONCODIGO = '54' AND  UPPER(FONCODIGODESC) = "
                  "'TRANSFERÊNCIAS FUNDO A "
                  "FUNDO DE RECURSOS DO SUS PROVENIENTES DOS GOVERNOS MUNICIPAIS'"))
        codigos(lista("MS-7"));
    if (y == 2020 && linhas("SELECT 1 FROM FONCODIGO WHERE FONCODIGO IN ('07', '65', '68')") < 3)
        codigos(lista("MS-3"));
    if (y == 2021 &&
        !temLinha("SELECT 1 FROM FONCODIGO WHERE (FONCODIGO = '18') AND (FONCODIGODESC = 'Transferências "
                  "do FUNDEB - Impostos 70%') "))
        codigos(lista("MS-4"));
    fechaAux();
    // The application-group lists open their own rows, so the closed CDSAUX does not matter here.
    if (y <= 2020 && linhas("SELECT 1 FROM VINGRUPO WHERE VINGRUPO IN ('038', '075', '076') ") < 3)
        grupoVinculo(lista("MS-8"));
    if (y == 2020 &&
        linhas("SELECT 1 FROM VINGRUPO WHERE  VINGRUPO IN ('083', '084', '085', '086', '087', '111', '121', "
               "'211', '212', '310', '311', '312', '331', '332', '333', '334', '335', '336', '337', '338', "
               "'339') ") < 21)
        grupoVinculo(lista("MS-5"));
    if (y >= 2021 &&
        !temLinha("SELECT 1 FROM VINGRUPO WHERE (VINGRUPO = '036') AND (VINGRUPONOME = 'Remuneração de "
                  "Depósit Banc - FUNDEB 70%') "))
        grupoVinculo(lista("MS-9"));
}

namespace {
// The list followed by its previous-years copy: leading 1 turned into 2, the suffix after the description.
TListaCatalogo comCopia(const TListaCatalogo& l, const QString& coluna, const QString& sufixo) {
    // The copies follow all the originals: "1500000000" with "-Exerc.Ant." also gives "2500000000"
    // named "<description>-Exerc.Ant."; an empty description stays empty so the fallback code
    // applies.
    TListaCatalogo r = l;
    for (const auto& linha : l.linhas()) {
        TListaCatalogo::Linha c = linha;
        const QString codigo = "2" + linha.value("codigo").mid(1);
        c["codigo"] = codigo;
        c[coluna] = linha.value(coluna).isEmpty() ? QString() : linha.value(coluna) + sufixo;
        r.linhas_.push_back(c);
    }
    return r;
}
} // namespace

// Writes list V1 without the keys left out; a key with several names is written once per name, the last
// one staying.
void TCatalogoFontes::escreveV1(const QStringList& fora, const QHash<QString, QStringList>& nomes) {
    // Rows are dropped by their "grupo" column; without an entry in nomes a group takes the list's
    // "nome" column.
    const TListaCatalogo v1 = TListaCatalogo::carrega("V1").sem(fora, "grupo");
    for (const auto& r : v1.linhas()) {
        const QString g = r.value("grupo");
        for (const QString& n : nomes.value(g, {TListaCatalogo::descricao(r, "nome")}))
            gravaVinGrupo(g, TDescricao::daLista(n, {}));
    }
}

void TCatalogoFontes::blocoCE() {
    const int y = ano();
    // Appends the DB filter to a query with the given connector, "where" for a bare query or "AND"
    // after a condition.
    auto f = [this](const QString& tp) { return v_.FiltraDB({}, tp); };
    auto escreveCodigos = [this](const TListaCatalogo& l) {
        for (const auto& r : l.linhas())
            gravaVinCodigo(r.value("grupo"), r.value("codigo"),
                           TDescricao::daLista(TListaCatalogo::descricao(r, "nome"), r.value("codigo")));
    };
    // Through 2021 the uses are written on every run, before any sentinel.
    if (y <= 2021) {
        abreTabela("SELECT * FROM FONINDUSO " + f("where"));
        usos(lista("I1"));
        const QStringList fora = {"116", "117", "150", "151", "152", "250", "560", "910"};
        if (y == 2019) {
            // Group 116 absent marks 2019 as unseeded; 410 and 420 are each written twice, so the
            // group and its "000" code end with the Legislative name.
            if (vazio("SELECT * FROM VINGRUPO WHERE VINGRUPO = '116'" + f("AND")))
                escreveV1(
                    fora + QStringList{"961", "962", "971", "972"},
                    {{"410",
                      {"Recursos vinculados ao RPPS - Plano Previdenciário - Poder Executivo Municipal",
                       "Recursos vinculados ao RPPS - Plano Previdenciário - Poder Legislativo Municipal"}},
                     {"420",
                      {"Recursos vinculados ao RPPS - Plano Financeiro - Poder Executivo Municipal",
                       "Recursos vinculados ao RPPS - Plano Financeiro - Poder Legislativo Municipal"}}});
            if (vazio("SELECT * FROM VINCODIGO WHERE VINGRUPO = '116' AND VINCODIGO = '040' " + f("AND"))) {
                // Only missing codes are added; existing ones are left as they are.
                abreTabela("SELECT * FROM VINCODIGO " + f("where"), "VINGRUPO;VINCODIGO", true);
                escreveCodigos(lista("C1"));
            }
            if (vazio("SELECT * FROM FONRO WHERE FONRO = 1990000003 " + f("AND"))) {
                abreTabela("SELECT * FROM FONRO " + f("where"), "FONRO", true);
                detalhes(lista("R1").sem({"1961000000", "1962000000", "1971000000", "1972000000"}));
            }
            return;
        }
        // For 2020 and 2021 group 971 is the sentinel, and 410 and 420 get a single name each.
        if (vazio("SELECT * FROM VINGRUPO WHERE VINGRUPO = '971'" + f("AND")))
            escreveV1(fora, {{"410", {"Recursos vinculados ao RPPS - Plano Previdenciário"}},
                             {"420", {"Recursos vinculados ao RPPS - Plano Financeiro"}}});
        if (vazio("SELECT * FROM FONRO WHERE FONRO = 1971000000 " + f("AND"))) {
            abreTabela("SELECT * FROM FONRO " + f("where"), "FONRO", true);
            detalhes(comCopia(lista("R1"), "descricao", "-Exerc.Ant."));
        }
        return;
    }
    // Exercises after 2023 get nothing from this branch.
    if (y > 2023)
        return;
    const bool de2022 = y == 2022;
    // The sentinel detail is 1500000000 in 2022 and 1502000000 in 2023.
    if (vazio(QString("SELECT * FROM FONRO WHERE FONRO = %1 ").arg(de2022 ? "1500000000" : "1502000000") +
              f("AND"))) {
        abreTabela("SELECT * FROM FONRO " + f("where"), "FONRO", true);
        TListaCatalogo r2 = lista("R2");
        if (de2022)
            r2 = r2.sem({"1502000000", "1604000000", "1662000000", "1712000000", "1713000000", "1714000000",
                         "1715000000", "1716000000", "1717000000", "1718000000", "1719000000"});
        const QString coluna = de2022 ? "descricao_2022" : "descricao";
        // Copies and writer read the same column: "descricao_2022" in 2022, "descricao" in 2023.
        detalhes(comCopia(r2, coluna, "-Exerc. Anter."), coluna);
    }
    if (vazio(QString("select * from fongrupo where fongrupo = '%1' ").arg(de2022 ? "500" : "502") +
              f("AND"))) {
        abreTabela("select * from fongrupo " + f("where"), "FONGRUPO");
        const TListaCatalogo g1 = lista("G1");
        // 2022 leaves out more groups than 2023, and each year takes descriptions from its own
        // column.
        grupos(de2022 ? g1.sem({"502", "604", "662", "711", "712", "713", "714", "715", "716", "717", "718",
                                "719", "760", "803"})
                      : g1.sem({"711", "803"}),
               de2022 ? "ce2022" : "ce2023");
    }
}

void TCatalogoFontes::blocoRN() {
    const int y = ano();
    auto f = [this](const QString& tp) { return v_.FiltraDB({}, tp); };
    auto escreveCodigos = [this](const TListaCatalogo& l) {
        for (const auto& r : l.linhas())
            gravaVinCodigo(r.value("grupo"), r.value("codigo"),
                           TDescricao::daLista(TListaCatalogo::descricao(r, "nome"), r.value("codigo")));
    };
    QHash<QString, QStringList> nomes;
    // Groups 410 and 420 get an entry-of-resources name followed by the C2 names of that group, so
    // the last C2 name is the one that stays.
    for (const auto& [grupo, plano] :
         {std::pair{"410", "Plano Previdenciário"}, {"420", "Plano Financeiro"}}) {
        QStringList n = {QStringLiteral("Recursos vinculados ao RPPS - %1 - Entrada de Recursos").arg(plano)};
        const TListaCatalogo c2 = lista("C2");
        for (const auto& r : c2.linhas())
            if (r.value("grupo") == grupo)
                n << r.value("nome");
        nomes.insert(grupo, n);
    }
    if (y == 2019 || y == 2020) {
        abreTabela("SELECT * FROM FONINDUSO " + f("where"));
        usos(lista("I1"));
        // 2019 adds three names for 116 and 117 and leaves out groups 560, 961 and 962.
        if (y == 2019) {
            if (vazio("SELECT * FROM VINGRUPO WHERE VINGRUPO = '116' " + f("AND"))) {
                nomes.insert("116", {"Transferências do FUNDEB - Entrada de Recursos",
                                     "Transferências do FUNDEB - Destinação 60%",
                                     "Transferências do FUNDEB - Destinação 40%"});
                nomes.insert("117",
                             {"Transferências do FUNDEB - Complementação da União - Entrada de Recursos",
                              "Transferências do FUNDEB – Complementação da União - Destinação 60%",
                              "Transferências do FUNDEB – Complementação da União - Destinação 40%"});
                escreveV1({"560", "961", "962"}, nomes);
            }
            if (vazio("SELECT * FROM VINCODIGO WHERE VINGRUPO = '116' AND VINCODIGO = '040' " + f("AND"))) {
                abreTabela("SELECT * FROM VINCODIGO " + f("where"), "VINGRUPO;VINCODIGO", true);
                escreveCodigos(lista("C2"));
            }
            return;
        }
        // 2020 writes every V1 group, with one name for 116, 117 and 560.
        if (vazio("SELECT * FROM VINGRUPO WHERE VINGRUPO = '560' " + f("AND"))) {
            nomes.insert("116", {"Transferências do FUNDEB - Entrada de Recursos"});
            nomes.insert("117", {"Transferências do FUNDEB - Complementação da União - Entrada de Recursos"});
            nomes.insert("560",
                         {"Transferências da União – inciso I do art. 5º da Lei Complementar 173/2020. - "
                          "Recursos de Exercícios Anteriores"});
            escreveV1({}, nomes);
        }
        if (vazio("SELECT * FROM VINCODIGO WHERE VINGRUPO = '214' AND VINCODIGO = '210' " + f("AND"))) {
            abreTabela("SELECT * FROM VINCODIGO " + f("where"), "VINGRUPO;VINCODIGO");
            escreveCodigos(lista("C3"));
        }
        return;
    }
    // Before 2019 nothing is written; 2021 and 2022 have no sentinel.
    if (y < 2019)
        return;
    // From 2023 group 898 blocks the seeding.
    if (y >= 2023 && !vazio("select fongrupo from fongrupo where fongrupo = '898' " + f("AND")))
        return;
    abreTabela("select * from foninduso " + f("where"), "FONINDUSO");
    usos(lista(y == 2021 ? "I1" : "I2"));
    abreTabela("SELECT * FROM FONGRUPO " + f("where"), "FONGRUPO");
    if (y == 2021)
        grupos(lista("G2"), "rn2021");
    else
        grupos(lista("G1").sem(y == 2022 ? QStringList{"502", "662", "712", "713", "714", "719"}
                                         : QStringList{"502", "662"}),
               "rn");
    abreTabela("SELECT * FROM FONCODIGO " + f("where"), "FONCODIGO");
    // 2022 leaves out code 2132 as well and reads "descricao_2022"; 2023 onwards keeps 2132.
    if (y == 2021)
        codigos(lista("K1"));
    else if (y == 2022)
        codigos(lista("K2").sem({"1123", "1125", "1132", "2123", "2125", "2132", "3210", "3220"}),
                "descricao_2022");
    else
        codigos(lista("K2").sem({"1123", "1125", "2123", "2125", "2132", "3210", "3220"}));
}

void TCatalogoFontes::blocoRR() {
    const int y = ano();
    auto f = [this](const QString& tp) { return v_.FiltraDB({}, tp); };
    const QString r3 =
        QStringLiteral("Recursos do Exercício Corrente ou Recursos de Exercícios Anteriores Comprometidos");
    // 2022 and 2023 use their own sentinel group, 715 or 717.
    if (y == 2023 || y == 2022) {
        if (!vazio(y == 2023 ? "select fongrupo from fongrupo where fongrupo = '717' " + f("AND")
                             : "SELECT FONGRUPO FROM FONGRUPO WHERE FONGRUPO = '715' " + f("and")))
            return;
        abreTabela("SELECT * FROM FONINDUSO " + f("where"), "FONINDUSO");
        usos(lista("I2"));
        abreTabela("SELECT * FROM FONGRUPO " + f("where"), "FONGRUPO");
        if (y == 2023)
            grupos(lista("G1").sem({"502"}), "rr2023");
        else
            grupos(lista("G1").sem({"502", "662", "711", "712", "713", "714", "719"}), "rn");
        abreTabela("SELECT * FROM FONCODIGO " + f("where"), "FONCODIGO");
        if (y == 2023)
            codigos(lista("K2"));
        else
            codigos(lista("K2").sem({"3210", "3220"}), "descricao_2022");
        abreTabela("SELECT * FROM FONRO " + f("where"), "FONRO");
        // "0000" is stored as detail 0.
        GRAVA_FONRO("0000", r3);
        grupoVinculo(lista("V2"));
        return;
    }
    // Besides 2019 to 2021 this also covers every exercise after 2023, which then uses the 2019
    // group list.
    if (y >= 2019) {
        abreTabela("SELECT * FROM FONINDUSO " + f("where"), "FONINDUSO");
        usos(lista("I3"));
        abreTabela("SELECT * FROM FONRO " + f("where"), "FONRO");
        GRAVA_FONRO("0000", r3);
        // For 2021 this writes details 2020 down to 2016, each named "Recursos de <year> Não
        // Comprometidos (Livres)".
        for (int i = 1; i <= 5; ++i) {
            const QString ano_ = QString::number(y - i);
            GRAVA_FONRO(ano_, "Recursos de " + ano_ + " Não Comprometidos (Livres)");
        }
        abreTabela("SELECT * FROM FONGRUPO " + f("where"), "FONGRUPO");
        if (y == 2021)
            grupos(lista("G2").sem({"560", "961", "962"}), "rr2021");
        else
            grupos(lista("G2").sem({"118", "119", "560", "961", "962"}), "rr2019");
        return;
    }
    // 2018 writes only the groups.
    if (y == 2018) {
        abreTabela("SELECT * FROM FONGRUPO " + f("where"), "FONGRUPO");
        grupos(lista("G3"));
    }
}

void TCatalogoFontes::blocoPB() {
    const int y = ano();
    // Opens the table with the DB filter and indexed on its own key column, named like the table.
    auto secao = [this](const QString& tabela) {
        abreTabela("SELECT * FROM " + tabela + " " + v_.FiltraDB({}, "where"), tabela);
    };
    auto comum = [&](bool de2022) {
        secao("FONINDUSO");
        usos(lista("USO-2022"));
        secao("FONGRUPO");
        const TListaCatalogo g = lista("GRUPO-2023");
        grupos(de2022 ? g.sem({"662"}) : g);
        secao("FONCODIGO");
        codigos(lista(de2022 ? "PB-4" : "CODIGO-2023"));
        secao("FONRO");
        GRAVA_FONRO("0000",
                    "Recursos do Exercício Corrente ou Recursos de Exercícios Anteriores Comprometidos");
        grupoVinculo(lista("PB-5"));
    };
    // 2018 to 2021 have no sentinel, so the lists are written again on every run.
    if (y == 2018 || y == 2019 || y == 2020 || y == 2021) {
        secao("FONGRUPO");
        grupos(lista("PB-1"));
        secao("FONCODIGO");
        codigos(lista(y <= 2019 ? "PB-2" : "PB-3"));
    } else if (y >= 2023) {
        // From 2023 group 604 blocks the seeding; 2022 runs it on every call without group 662 and
        // with PB-4 codes.
        if (vazio("SELECT first 1 FONGRUPO FROM FONGRUPO WHERE FONGRUPO = '604' " + v_.FiltraDB({}, "AND")))
            comum(false);
    } else if (y == 2022) {
        comum(true);
    }
}

void TCatalogoFontes::blocoPI() {
    const int y = ano();
    const QString podaGrupos =
        "DELETE FROM FONGRUPO where FONGRUPO NOT IN (SELECT FONGRUPO FROM PPA_ACOES)  AND FONGRUPO "
        "NOT IN (SELECT FONGRUPO FROM DESCON)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECORC)  "
        "AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESORC) ";
    const QString podaPadrao =
        "DELETE FROM VINCODIGO WHERE VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM "
        "EXTRA) AND PADRAO='S' ";
    const QString podaLarga =
        "DELETE FROM VINCODIGO WHERE VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM "
        "EXTRA) AND VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM DESCON) AND "
        "VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM RECORC) AND "
        "VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM DESORC) ";
    const QString podaVazios = "DELETE FROM VINGRUPO WHERE VINGRUPO NOT IN (SELECT VINGRUPO FROM VINCODIGO)";
    const QString mensagem =
        "TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO SAGRES %1!";
    // 2014 is seeded only while no code is marked PADRAO = 'S'; 2018 only while group 960 is
    // missing.
    if (y == 2014 || y == 2018) {
        if (y == 2014) {
            if (conta("SELECT CAST(COUNT(VINCODIGO) AS INTEGER) Q FROM VINCODIGO WHERE PADRAO='S' ") != 0)
                return;
            v_.Conexao.executa(podaGrupos);
            v_.Conexao.executa(podaPadrao);
        } else {
            if (conta("SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='960' ") != 0)
                return;
            v_.Conexao.executa(podaGrupos);
            // As in MG: when group 540 has codes the wide deletion runs, otherwise only seeded
            // codes not used in EXTRA go.
            const bool largo =
                conta("SELECT CAST(COUNT(VINCODIGO) AS INTEGER) Q FROM VINCODIGO WHERE VINGRUPO='540' ") > 0;
            try {
                v_.Conexao.executa(largo ? podaLarga : podaPadrao);
            } catch (const TErroBanco&) {
                // a refused deletion of application codes does not stop the branch
            }
        }
        v_.Conexao.executa(podaVazios);
        // Width 3 makes the groups match the lists, e.g. "21" becomes "021".
        reescreveGrupos(3, false);
        grupos(lista(y == 2014 ? "PI-1" : "PI-3"));
        grupoVinculo(lista(y == 2014 ? "PI-2" : "PI-4"));
        // Hands the text to emTransacao, which shows it after the commit.
        mensagemFinal(mensagem.arg(y), mtInformation);
        return;
    }
    // 2019 has no sentinel and writes on every run, ending with a warning.
    if (y == 2019) {
        abreTabela("select * from foninduso");
        usos(lista("PI-14"));
        abreTabela("select * from fongrupo");
        grupos(lista("PI-5"));
        grupoVinculo(lista("PI-8"));
        mensagemFinal(mensagem.arg(y), mtWarning);
        return;
    }
    // 2015 to 2017 get nothing from this branch.
    if (y < 2020)
        return;
    if (y <= 2021) {
        if (vazio("select * from foninduso where foninduso = 2")) {
            // Only missing uses are added.
            abreTabela("select * from foninduso", "FONINDUSO", true);
            usos(lista("PI-14"));
        }
        // In 2021 the groups are written again when either VAAT group, 118 or 129, is missing.
        bool semGrupos = vazio(
            y == 2020 ? "select * from fongrupo where fongrupo = '550' "
                      : "select * from fongrupo where fongrupo = '118' and FONGRUPODESC LIKE '%VAAT%' ");
        if (y == 2021 && !semGrupos)
            semGrupos =
                vazio("select * from fongrupo where fongrupo = '129' and FONGRUPODESC LIKE '%VAAT%' ");
        if (semGrupos) {
            abreTabela("select * from fongrupo", "FONGRUPO", true);
            grupos(lista(y == 2020 ? "PI-6" : "PI-7"));
        }
        if (vazio(y == 2020 ? "select * from vingrupo where vingrupo = '170' "
                            : "select * from vingrupo where vingrupo = '118' "))
            grupoVinculo(lista(y == 2020 ? "PI-8" : "PI-9"));
        if (vazio(y == 2020 ? "SELECT * FROM FONRO WHERE FONRO = '9130' "
                            : "SELECT * FROM FONRO WHERE FONRO = '2100' ")) {
            abreTabela("SELECT * FROM FONRO", "FONRO");
            const TListaCatalogo d = lista("PI-10");
            // 2020 leaves out detail 2100, the row that marks 2021.
            detalhes(y == 2020 ? d.sem({"2100"}) : d);
        }
        return;
    }
    // From 2022 use 9 marks the seeding; the list is followed by an explicit use 9.
    if (vazio("select * from foninduso where foninduso = 9")) {
        abreTabela("select * from foninduso", "FONINDUSO");
        usos(lista("PI-14"));
        GRAVA_FONINDUSO("9", "Recursos Condicionados");
    }
    if (vazio(y == 2022 ? "select * from fongrupo where fongrupo = '604' "
                        : "select * from fongrupo where fongrupo = '719' ")) {
        abreTabela("select * from fongrupo", "FONGRUPO");
        const TListaCatalogo g = lista("GRUPO-2023");
        // 2022 leaves out three groups; descriptions come from the "descricao_pi" column.
        grupos(y == 2022 ? g.sem({"662", "760", "803"}) : g, "descricao_pi");
    }
    if (vazio("select * from vingrupo where vingrupo = '999' "))
        grupoVinculo(lista("PI-11"));
    if (vazio(y == 2022 ? "SELECT * FROM FONRO WHERE FONRO = '1111' "
                        : "SELECT * FROM FONRO WHERE FONRO = '7000' ")) {
        abreTabela("SELECT * FROM FONRO", "FONRO");
        detalhes(lista(y == 2022 ? "PI-12" : "PI-13"));
    }
}

void TCatalogoFontes::blocoTO() {
    if (ano() < 2022)
        return;
    // From 2022 each table has its own sentinel and is written only while it is missing.
    if (vazio("select * from foninduso where foninduso = 9 and descricao = 'Recursos Condicionados' ")) {
        abreTabela("select * from foninduso");
        usos(lista("USO-2022"));
    }
    if (vazio("select * from fongrupo where fongrupo = '500' ")) {
        abreTabela("select * from fongrupo");
        grupos(lista("TO-1"));
    }
    if (vazio("SELECT * FROM FONCODIGO WHERE FONCODIGO = '9020' ")) {
        abreTabela("SELECT * FROM FONCODIGO");
        codigos(lista("TO-2"));
    }
    // The probe's empty result stays open in CDSAUX and is the dataset the detail is then appended
    // to; no description is passed, so the code serves as name.
    abreTabela("select * from fonro where fonro = 0");
    if (v_.CDSAUX.recordCount() == 0)
        GRAVA_FONRO("0", {});
}

void TCatalogoFontes::blocoSE() {
    const int y = ano();
    QString nome;
    QStringList digitos = {"1", "2", "9"};
    if (y >= 2023) {
        // From 2023 detail 16593220 blocks the seeding; 2022, 2020 and 2021 write on every run.
        if (!vazio("select first 1 fonro from fonro where fonro = '16593220' "))
            return;
        abreTabela("select * from fonro ", "FONRO");
        nome = "SE-2023";
    } else if (y == 2022) {
        abreTabela("select * from fonro", "FONRO");
        nome = "SE-2022";
    } else if (y == 2020 || y == 2021) {
        abreTabela("select * from fonro", "FONRO");
        nome = "SE-2020";
        // 2020 and 2021 have no conditional-resources copy.
        digitos = QStringList{"1", "2"};
    } else {
        return;
    }
    const TListaCatalogo pares = lista(nome);
    const QHash<QString, QString> prefixo = {
        {"1", "Exercício Corrente"}, {"2", "Exercícios Anteriores"}, {"9", "Recursos Condicionados"}};
    for (const QString& d : digitos)
        for (const auto& r : pares.linhas()) {
            const QString par = r.value("par");
            // Each pair is written once per leading digit: pair "500.10" under digit "2" gives
            // code "250010", named "Exercícios Anteriores - " plus the list description, or
            // "Exercícios Anteriores - 500.10" when the list has none.
            const QString codigo = d + QString(par).remove('.');
            const QString descricao = TListaCatalogo::descricao(r);
            gravaDetalhe(codigo, TDescricao::daLista(
                                     descricao.isEmpty() ? descricao : prefixo.value(d) + " - " + descricao,
                                     prefixo.value(d) + " - " + par));
        }
}

void TCatalogoFontes::blocoBA() {
    const int y = ano();
    // From 2020 code 55 is added when missing, without touching existing codes.
    if (y > 2019 && vazio("select * from foncodigo where foncodigo = '55'")) {
        abreTabela("select * from foncodigo", "FONCODIGO", true);
        GRAVA_FONCODIGO("55", "P", "TRANSFERÊNCIA ESPECIAL DA UNIÃO - EMENDAS", "N");
    }
    if (y <= 2022)
        return;
    if (vazio("select * from foninduso where foninduso = 9")) {
        abreTabela("select * from foninduso");
        usos(lista("BA-1"));
    }
    // fechaAux here also turns somenteNovos_ off before the next tables are opened.
    fechaAux();
    if (vazio("select * from fongrupo where fongrupo = '719' ")) {
        abreTabela("select * from fongrupo");
        grupos(lista("BA-2"));
    }
    fechaAux();
    if (vazio("SELECT * FROM FONRO WHERE FONRO = '7000' ")) {
        abreTabela("SELECT * FROM FONRO", "FONRO");
        detalhes(lista("BA-3"));
    }
}

void TCatalogoFontes::blocoAL() {
    // From 2022 the details are written on every run; an unnamed one falls back to the list's
    // "inicio" text followed by its code.
    if (ano() <= 2021)
        return;
    abreTabela("select * from fonro", "FONRO");
    const TListaCatalogo al = lista("AL-1");
    for (const auto& r : al.linhas()) {
        const QString codigo = r.value("codigo");
        gravaDetalhe(codigo, TDescricao::daLista(TListaCatalogo::descricao(r), r.value("inicio") + codigo));
    }
}
