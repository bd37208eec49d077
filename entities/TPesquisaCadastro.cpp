/*
 * Turns the supplier and contract search screens' choices into a SELECT and its bound values. Only
 * fixed condition text goes into the statement; every typed value is passed as a parameter.
 */
#include "entities/TPesquisaCadastro.h"
#include <QStringList>

TPesquisaSql PesquisaFornecedor(TOpcaoPesquisaFornecedor opcao, bool contem, const QString& texto) {
    TPesquisaSql r;
    QString condicao;
    const QString t = texto.trimmed();
    if (!t.isEmpty()) {
        // With contem, a leading % lets the text match anywhere, so "silva" becomes "%SILVA%"
        // instead of "SILVA%". The code search adds no %, so "12" matches only code 12 unless the
        // user types a wildcard.
        const QString antes = contem ? QStringLiteral("%") : QString();
        switch (opcao) {
        case TOpcaoPesquisaFornecedor::Codigo:
            condicao = QStringLiteral("WHERE CAST(CODIF AS VARCHAR(20)) LIKE CAST(:TEXTO AS VARCHAR(500))");
            r.valores.insert("TEXTO", t);
            break;
        case TOpcaoPesquisaFornecedor::RazaoSocial:
            condicao = QStringLiteral("WHERE UPPER(NOME) LIKE CAST(:TEXTO AS VARCHAR(500))");
            r.valores.insert("TEXTO", antes + t.toUpper() + "%");
            break;
        case TOpcaoPesquisaFornecedor::NomeFantasia:
            condicao = QStringLiteral("WHERE UPPER(NOM_FANT) LIKE CAST(:TEXTO AS VARCHAR(500))");
            r.valores.insert("TEXTO", antes + t.toUpper() + "%");
            break;
        case TOpcaoPesquisaFornecedor::Documento:
            condicao = QStringLiteral("WHERE INSMF LIKE CAST(:TEXTO AS VARCHAR(500))");
            r.valores.insert("TEXTO", antes + t + "%");
            break;
        }
    }
    // With blank text there is no condition, and every supplier is listed by name.
    r.sql = "select Codif as Codigo, nome as Nome, nom_fant as nome_fantasia, cepci as Cidade, INSMF from "
            "Desfor " +
            condicao + " order by Nome ascending";
    return r;
}

TPesquisaSql PesquisaContratos(const TFiltrosContrato& f) {
    TPesquisaSql r;
    QStringList condicoes;
    // A lone "/" adds no condition. The number is compared for equality exactly as typed, without
    // trimming.
    if (!f.numero.trimmed().isEmpty() && f.numero.trimmed() != QLatin1String("/")) {
        condicoes << QStringLiteral("CODIGO = CAST(:NUMERO AS VARCHAR(500))");
        r.valores.insert("NUMERO", f.numero);
    }
    if (f.assinatura.isValid()) {
        condicoes << QStringLiteral("DTASSI = :ASSINATURA");
        r.valores.insert("ASSINATURA", f.assinatura);
    }
    if (f.publicacao.isValid()) {
        condicoes << QStringLiteral("DTPUBL = :PUBLICACAO");
        r.valores.insert("PUBLICACAO", f.publicacao);
    }
    if (!f.objeto.trimmed().isEmpty()) {
        condicoes << QStringLiteral("OBJETO LIKE CAST(:OBJETO AS VARCHAR(500))");
        // A text starting with ";" gets a leading %, so ";OBRA" becomes the pattern "%;OBRA". Any
        // other text is used as typed, with no % added.
        r.valores.insert("OBJETO", f.objeto.startsWith(QLatin1Char(';')) ? "%" + f.objeto : f.objeto);
    }
    r.sql = QStringLiteral("Select CODIGO, DTASSI, DTPUBL, OBJETO, VALCON from CONTRATOS");
    // The filled conditions are ANDed; with none, every contract is listed.
    if (!condicoes.isEmpty())
        r.sql += " Where " + condicoes.join(QStringLiteral(" and "));
    return r;
}
