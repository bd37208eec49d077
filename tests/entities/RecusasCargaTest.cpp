// What the import tells when it refuses a file, taken the way the screen takes it: the copy prepared, the
// schema not found and not located by the user (or the court's schema given), the file loaded. Each refusal
// names the file, the element and the reason, and leaves the earlier load as it was.
#include "core/Globais.h"
#include "tests/entities/FixtureCarga.h"
#include "tests/support/BancoTeste.h"
#include <QThread>
#include <functional>
#include <memory>

namespace {

using T = TTipoArquivoCarga;

// The texts one file shows: the schema question, when there is one, and the refusal.
struct TTextos {
    // The schema question the validation asks when the file names no schema it can use. It stays
    // empty when the validation found one, and also when the preparation refused the file before
    // any schema step ran.
    QString localize;
    // The refusal the user sees, from whichever step stopped the file. It is empty only when the
    // prepared copy passed every check and the load came back ok.
    QString recusa;
};

// Fixture over FixtureCarga. Its importa replays the screen's order of steps, and it keeps the
// prepared copies in a temporary folder of its own, so each test compares both texts with what the
// user would read.
class RecusasCarga : public FixtureCarga {
protected:
    // `esquema`: the schema the user locates; none, the file is checked without one.
    TTextos importa(T tipo, const QString& arquivo, const QString& esquema = {}) {
        // Both texts start empty, and each early return leaves the unset one empty. That is why
        // the cases compare against QString() wherever nothing is expected.
        TTextos t;
        // The copy is made in temporaria for exercise 2024, the year every file of these tests
        // carries in its header; any other year here would turn each case into a year refusal.
        const TArquivoPreparado p = PreparaArquivoEntidade(arquivo, temporaria.path(), 2024);
        // A preparation refusal ends the path before the schema step, so localize stays empty.
        // This is why the case of an undeclared encoding over bytes that are no UTF-8 expects no
        // schema question.
        if (!p.erro.isEmpty()) {
            t.recusa = p.erro;
            return t;
        }
        // Set through the pointer by ValidaArquivoEntidade. When it comes back true, the returned
        // text is the schema question, not a refusal.
        bool semEsquema = false;
        const QString validacao =
            ValidaArquivoEntidade(p, QDir(pasta.path()).filePath("XSD"), false, 2024, esquema, &semEsquema);
        // With no schema, the returned text is shown as the question and the copy is still
        // checked, by VerificaArquivoEntidade. With a schema, the validation's own text is the
        // refusal, and it is empty when the file passes.
        if (semEsquema) {
            t.localize = validacao;
            t.recusa = VerificaArquivoEntidade(p);
        } else {
            t.recusa = validacao;
        }
        // Any refusal returns before the load, so the earlier load is never touched; each test
        // then compares the database with its state from before the case.
        if (!t.recusa.isEmpty())
            return t;
        // The choices the screen would send: month 1 and entity "2", the entity whose rows the
        // tests read by ENTIDADE_QORN = 2. usa hands the prepared copy to the load.
        TEscolhasCarga e;
        e.tipo = tipo;
        e.mes = 1;
        e.entidade = "2";
        e.usa(p);
        // A fresh loader on each call. Its result replaces the empty refusal only when the load
        // fails.
        const TResultadoCarga r = TCarregaXMLEntidade(*dm).Executa(e);
        t.recusa = r.ok ? QString() : r.mensagem;
        return t;
    }
    // Holds the prepared copies for the whole test. It is handed to every preparation, including
    // those run on threads of their own.
    QTemporaryDir temporaria;
};

// A trial balance of entity 102 whose one record is given.
QByteArray Balancete(const QString& registro) {
    // Line layout: the declaration on 1, the comments on 2 to 4, the root on 5, Descritor on 6 and
    // the record on 7, the line the trial-balance refusals name. The KALVENTO comment is the
    // marker that other cases swap for "outro" to make another vendor's file.
    return ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- a -->\n<!-- b -->\n<!-- KALVENTO -->\n"
            "<BalanceteContabilGeral xmlns=\"http://tribunal.example/zeltra/xml/dadoscontabeis\" "
            "xmlns:gen=\"http://tribunal.example/zeltra/xml/generico\">\n<Descritor><gen:AnoExercicio>2024"
            "</gen:AnoExercicio><gen:Entidade>102</gen:Entidade><gen:MesExercicio>1</gen:MesExercicio>"
            "</Descritor>\n" +
            registro + "\n</BalanceteContabilGeral>\n")
        .toLatin1();
}

TEST_F(RecusasCarga, EachRefusalNamesTheFileTheElementAndTheReason) {
    // The earlier load: two current-account records of entity 2, which every refused case must
    // leave exactly as they are.
    ASSERT_TRUE(carrega(T::ContasCorrentes,
                        escreve("anterior.xml", ArquivoContasCorrentes(Disponibilidade("821110100") +
                                                                       Disponibilidade("821110200"))))
                    .ok);
    // A trial balance with one record is loaded as well, so refusals of either file type are
    // checked against both tables.
    ASSERT_TRUE(carrega(T::ContasContabeis,
                        escreve("balancete.xml",
                                Balancete("<MovimentoMensal><CodigoContabil><ContaContabil>111110100"
                                          "</ContaContabil><EntidadeCtb>102</EntidadeCtb></CodigoContabil>"
                                          "<MovimentoContabil><SaldoInicial>1.00</SaldoInicial><NatInicial>D"
                                          "</NatInicial><MovimentoCredito>0.00</MovimentoCredito>"
                                          "<MovimentoDebito>0.00</MovimentoDebito><SaldoFinal>1.00"
                                          "</SaldoFinal><NatFinal>D</NatFinal></MovimentoContabil>"
                                          "</MovimentoMensal>")))
                    .ok);
    // Joins the rows of both tables and the descriptor types of entity 2 into one string, so a
    // change in any of them makes the comparison with antes fail.
    const auto estado = [this] {
        return valor("SELECT (SELECT LIST(CONTACONTABIL || '=' || SALDOINICIAL) FROM ADP_CCR_DISPONIBILIDADE "
                     "WHERE ENTIDADE_QORN = 2) || '|' || (SELECT LIST(BALCO || '=' || SALDO_INICIAL) FROM "
                     "CONPLA_TCE_MES WHERE UG = 2) || '|' || (SELECT LIST(TIPO) FROM DESCRITOR WHERE "
                     "ENTIDADE_QORN = 2) FROM RDB$DATABASE")
            .toString();
    };
    const QString antes = estado();
    // Three "=" signs: two current-account rows and one trial-balance row; the LIST of TIPO adds
    // none. Fewer would mean an earlier load did not land.
    ASSERT_EQ(antes.count('='), 3) << antes.toStdString();

    const QString registro = Disponibilidade("821110300");
    // Builds that record with a fund of "0" followed by c, to put one control character into
    // FonteRecursos.
    const auto fonte = [](QChar c) { return Disponibilidade("821110300", QStringLiteral("0") + c); };
    // A fund holding É. With the declaration removed below, the file must be read as UTF-8, where
    // the byte the expected refusal names, 0xC9, is not valid.
    QByteArray semDeclaracao = ArquivoContasCorrentes(Disponibilidade("821110300", "\u00c91"));
    semDeclaracao.replace("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "");
    // A UTF-8-labelled file with no records. The record with U+0093 in its fund goes right after
    // the root's opening line, encoded as UTF-8.
    QByteArray utf8 = ArquivoContasCorrentes({}).replace("ISO-8859-1", "UTF-8");
    utf8.replace("<ContasCorrentes>\n", "<ContasCorrentes>\n" + fonte(QChar(0x93)).toUtf8());
    // Another vendor's file: its root gets the court's namespaces over several lines, and the lines told are
    // still the user's.
    QByteArray outro = ArquivoContasCorrentes(QString(registro).remove("<SaldoInicial>10.00</SaldoInicial>"));
    // Swapping the marker makes the preparation treat the file as another vendor's, whose root it
    // rewrites over several lines of the copy.
    outro.replace("<!-- KALVENTO -->", "<!-- outro -->");
    // The same file with the refused record past line 65535, where a node's own line number stops.
    QByteArray outroLongo = outro;
    outroLongo.replace("<ContasCorrentes>\n", "<ContasCorrentes>\n" + QByteArray(70000, '\n'));
    // Where the refused record stands in the user's file; it is appended to each refusal that
    // names a record.
    const QString onde = "\rRegistro: DisponibilidadeFinanceira da linha 8, conta contábil 821110300";
    const QString localizaSemEsquema =
        "Localize o arquivo XSD que valida o arquivo %1: ele não declara o seu esquema (xsi:schemaLocation).";
    // The same XSD folder importa validates against. The other-vendor cases expect the question to
    // name the current-accounts schema under it, rather than the generic question.
    const QString xsd = QDir(pasta.path()).filePath("XSD");
    // The refusal of a C1 control in the fund, up to its likely cause.
    const auto controle = [](const char* ponto) {
        return QString("O valor \"0[U+%1]\" do elemento FonteRecursos tem o caractere de controle U+%1, "
                       "invisível, que o banco de dados não guarda!!!\rProvável causa: ")
            .arg(QLatin1String(ponto));
    };
    struct Caso {
        const char* nome;
        T tipo;
        QByteArray arquivo;
        QString localize; // the schema question, with "%1" for the file's path; empty when none
        QString recusa;   // with "%1" for the file's path
    };
    const Caso casos[] = {
        {"a byte Windows-1252 leaves undefined under an ISO-8859-1 label", T::ContasCorrentes,
         ArquivoContasCorrentes(fonte(QChar(0x81))), localizaSemEsquema,
         controle("0081") +
             "o arquivo declara a codificação \"ISO-8859-1\", em que o byte 0x81 é esse controle, "
             "mas foi gravado em outra: nem a Windows-1252 define o byte 0x81.\rArquivo: %1" +
             onde},
        {"a C1 character under an ISO-8859-1 label", T::ContasCorrentes,
         ArquivoContasCorrentes(fonte(QChar(0x93))), localizaSemEsquema,
         controle("0093") +
             "o arquivo declara a codificação \"ISO-8859-1\", em que o byte 0x93 é esse controle, "
             "mas foi gravado em outra, provavelmente a Windows-1252, em que o byte 0x93 é "
             "\"\u201c\".\rArquivo: %1" +
             onde},
        {"a C1 character in a UTF-8 file", T::ContasCorrentes, utf8, localizaSemEsquema,
         controle("0093") +
             "o texto foi convertido de Windows-1252 como se fosse ISO-8859-1 antes de ser "
             "gravado neste arquivo em \"UTF-8\" (a codificação que declara); em Windows-1252, "
             "0x93 é \"\u201c\".\rArquivo: %1" +
             onde},
        {"no declaration over bytes that are no UTF-8",
         T::ContasCorrentes,
         semDeclaracao,
         {},
         "O arquivo %1 não declara a sua codificação e por isso é lido em UTF-8, como manda o XML, mas o "
         "byte "
         "0xC9 da linha 8 (elemento FonteRecursos) não é válido em UTF-8!!!\rProvável causa: o arquivo foi "
         "gravado numa codificação de 8 bits (como a ISO-8859-1 ou a Windows-1252) sem declará-la na sua "
         "primeira linha, como em <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>."},
        {"a current account without SaldoInicial, no schema", T::ContasCorrentes,
         ArquivoContasCorrentes(QString(registro).remove("<SaldoInicial>10.00</SaldoInicial>")),
         localizaSemEsquema,
         "Falta o elemento SaldoInicial, que o Tribunal exige em todo registro!!!\rArquivo: %1" + onde},
        {"a current account with SaldoInicial empty", T::ContasCorrentes,
         ArquivoContasCorrentes(QString(registro).replace("10.00</SaldoInicial>", "</SaldoInicial>")),
         localizaSemEsquema,
         "O elemento SaldoInicial está vazio, e o Tribunal exige o seu valor!!!\rArquivo: %1" + onde},
        {"a current account without ContaContabil", T::ContasCorrentes,
         ArquivoContasCorrentes(QString(registro).remove("<ContaContabil>821110300</ContaContabil>")),
         localizaSemEsquema,
         "Falta o elemento ContaContabil, que o Tribunal exige em todo registro!!!\rArquivo: %1\rRegistro: "
         "DisponibilidadeFinanceira da linha 8"},
        {"another vendor's file without SaldoInicial", T::ContasCorrentes, outro,
         "Localize o arquivo " + QDir(xsd).filePath("dadoscontabeis/" + XSD_CONTASCORRENTES + ".XSD"),
         "Falta o elemento SaldoInicial, que o Tribunal exige em todo registro!!!\rArquivo: %1" + onde},
        {"another vendor's file whose record is on line 70008", T::ContasCorrentes, outroLongo,
         "Localize o arquivo " + QDir(xsd).filePath("dadoscontabeis/" + XSD_CONTASCORRENTES + ".XSD"),
         "Falta o elemento SaldoInicial, que o Tribunal exige em todo registro!!!\rArquivo: %1\rRegistro: "
         "DisponibilidadeFinanceira da linha 70008, conta contábil 821110300"},
        {"a root none of the court's documents has", T::ContasCorrentes,
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Balancete xmlns=\"urn:outro\">\n" +
             registro.toLatin1() + "\n</Balancete>\n",
         "Localize o arquivo XSD que valida o arquivo %1: ele não declara o seu esquema (xsi:schemaLocation) "
         "e "
         "o seu elemento raiz, \"Balancete\", não é o de um documento que o sistema carrega "
         "(CadastrosContabeis, BalanceteContabilGeral ou DetalheMovimentoMensal).",
         "Arquivo XML não é referente ao Arquivo Selecionado!!!\rO elemento raiz do arquivo é Balancete; um "
         "arquivo de CONTAS CORRENTES começa por DetalheMovimentoMensal, DetalheMovimentoMensal_13 ou "
         "DetalheMovimentoMensal_14.\rArquivo: %1, linha 2"},
        {"another month's file", T::ContasCorrentes, ArquivoContasCorrentes(registro, "2024", "102", "2"),
         localizaSemEsquema,
         "Arquivo XML não é referente ao Mês Selecionado!!!\rO arquivo é do mês 2 e o mês selecionado é o "
         "1.\r"
         "Arquivo: %1\rElemento: gen:MesExercicio da linha 6"},
        {"a trial-balance record without EntidadeCtb", T::ContasContabeis,
         Balancete("<MovimentoMensal><CodigoContabil><ContaContabil>111110200</ContaContabil>"
                   "</CodigoContabil><MovimentoContabil><SaldoInicial>1.00</SaldoInicial><NatInicial>D"
                   "</NatInicial><MovimentoCredito>0.00</MovimentoCredito><MovimentoDebito>0.00"
                   "</MovimentoDebito><SaldoFinal>1.00</SaldoFinal><NatFinal>D</NatFinal>"
                   "</MovimentoContabil></MovimentoMensal>"),
         localizaSemEsquema,
         "Falta o elemento EntidadeCtb, que o Tribunal exige em todo registro!!!\rArquivo: %1\rRegistro: "
         "MovimentoMensal da linha 7, conta contábil 111110200"},
        {"a trial-balance record whose SaldoInicial holds an element", T::ContasContabeis,
         Balancete("<MovimentoMensal><CodigoContabil><ContaContabil>111110200</ContaContabil><EntidadeCtb>"
                   "102</EntidadeCtb></CodigoContabil><MovimentoContabil><SaldoInicial><xi:include "
                   "xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"saldo.txt\"/></SaldoInicial>"
                   "<NatInicial>D</NatInicial><MovimentoCredito>0.00</MovimentoCredito><MovimentoDebito>0.00"
                   "</MovimentoDebito><SaldoFinal>1.00</SaldoFinal><NatFinal>D</NatFinal></MovimentoContabil>"
                   "</MovimentoMensal>"),
         localizaSemEsquema,
         "O elemento SaldoInicial deve conter só o seu valor, mas contém o elemento xi:include!!!\rArquivo: "
         "%1\rRegistro: MovimentoMensal da linha 7, conta contábil 111110200"},
        {"a trial-balance record without SaldoInicial", T::ContasContabeis,
         Balancete(
             "<MovimentoMensal><CodigoContabil><ContaContabil>111110200</ContaContabil><EntidadeCtb>"
             "102</EntidadeCtb></CodigoContabil><MovimentoContabil><NatInicial>D</NatInicial>"
             "<MovimentoCredito>0.00</MovimentoCredito><MovimentoDebito>0.00</MovimentoDebito>"
             "<SaldoFinal>1.00</SaldoFinal><NatFinal>D</NatFinal></MovimentoContabil></MovimentoMensal>"),
         localizaSemEsquema,
         "Falta o elemento SaldoInicial, que o Tribunal exige em todo registro!!!\rArquivo: %1\rRegistro: "
         "MovimentoMensal da linha 7, conta contábil 111110200"},
    };
    // Each case runs against the same earlier load, which no case may change.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case uses the same name, so each file replaces the one before.
        const QString arquivo = escreve("recusado.xml", c.arquivo);
        const TTextos t = importa(c.tipo, arquivo);
        // The path goes into both texts through %1. A case with no question expects an empty
        // string, not the result of arg.
        EXPECT_EQ(t.localize, c.localize.isEmpty() ? QString() : c.localize.arg(arquivo));
        EXPECT_EQ(t.recusa, c.recusa.arg(arquivo));
        // Both tables and the descriptors must be as they were before the first case.
        EXPECT_EQ(estado(), antes);
        // No transaction may stay open after a refusal, whichever step refused.
        EXPECT_FALSE(dm->Conexao.emTransacao());
    }
}

// A current-accounts file past line 65535, made of records one element a line: 5000 records of account
// 821119999 on lines 8 to 70007, a comment on lines 70008 to 70012 and `alvo` from line 70013 on. Another
// vendor's file has its root rewritten over six lines in the copy, so that the copy's lines are not the
// user's.
QByteArray ArquivoLongo(const QString& alvo, bool outroFornecedor) {
    const QString umPorLinha = QString(Disponibilidade("821119999")).replace("><", ">\n<");
    QStringList registros(5000, umPorLinha);
    // The comment spans five lines, 70008 to 70012, so alvo begins on 70013.
    registros << "<!--\n\n\n\n-->" << alvo;
    // Records are joined by single newlines, which keeps the line count exact.
    QByteArray arquivo = ArquivoContasCorrentes(registros.join('\n'));
    // With the marker swapped, the preparation spreads the root over six lines of the copy, so the
    // copy's line numbers no longer match the user's.
    if (outroFornecedor)
        arquivo.replace("<!-- KALVENTO -->", "<!-- outro -->");
    return arquivo;
}

// Every refusal of a long file names the user's line, also where the parser's text gives one, and tells
// the file's fault as what it is.
TEST_F(RecusasCarga, RefusalsOfALongFileNameTheUsersLine) {
    // The record under test, one element a line like the 5000 records before it.
    const QString alvo = QString(Disponibilidade("821110300")).replace("><", ">\n<");
    const QString semSaldo = QString(alvo).remove("<SaldoInicial>10.00</SaldoInicial>");
    // Replaces the fund "01" of the target record with texto and keeps its elements split over
    // lines.
    const auto fonte = [&](const QString& texto) {
        return QString(alvo).replace("<FonteRecursos>01<", "<FonteRecursos>" + texto + "<");
    };
    // Taking the file by value lets the lambda return the edited copy.
    const auto comTipo = [](QByteArray arquivo, const QByteArray& tipo) {
        // The document type on lines 2 and 3, where the first two comments were.
        return arquivo.replace("<!-- a -->\n<!-- b -->", tipo);
    };
    const QString registro = "\rRegistro: DisponibilidadeFinanceira da linha 70013, conta contábil 821110300";
    // %1 is the fund's value as shown and %2 the control character's code point.
    const QString controle = "O valor \"%1\" do elemento FonteRecursos tem o caractere de controle %2, "
                             "invisível, que o banco de dados não guarda!!!\rProvável causa: ";
    struct Caso {
        const char* nome;
        QByteArray arquivo;
        QString recusa; // "%1" for the file's path
    };
    const Caso casos[] = {
        {"a record of this suite's file without SaldoInicial", ArquivoLongo(semSaldo, false),
         "Falta o elemento SaldoInicial, que o Tribunal exige em todo registro!!!\rArquivo: %1" + registro},
        {"a record of another vendor's file without SaldoInicial", ArquivoLongo(semSaldo, true),
         "Falta o elemento SaldoInicial, que o Tribunal exige em todo registro!!!\rArquivo: %1" + registro},
        {"an end tag that closes the wrong element",
         ArquivoLongo(QString(alvo).replace("</MovimentoContabil>", ""), true),
         "Arquivo inválido! \rLINHA:70026\rCARACTER NA POSIÇÃO:29\rCAUSA DO ERRO:Opening and ending tag "
         "mismatch: MovimentoContabil line 70018 and DisponibilidadeFinanceira "
         "</DisponibilidadeFinanceira>\rARQUIVO:%1"},
        {"UTF-8 bytes under an ISO-8859-1 label",
         ArquivoLongo(fonte(QString::fromLatin1(QString::fromUtf8("0Ê").toUtf8())), true),
         controle.arg("0\u00c3[U+008A]", "U+008A") +
             "o arquivo parece estar gravado em UTF-8, embora declare a codificação \"ISO-8859-1\": os bytes "
             "0xC3 0x8A, que em ISO-8859-1 são \"\u00c3[U+008A]\", formam em UTF-8 o caractere \"Ê\".\r"
             "Arquivo: %1" +
             registro},
        {"Windows-1252 bytes under an ISO-8859-1 label", ArquivoLongo(fonte(QStringLiteral("0\u0093")), true),
         controle.arg("0[U+0093]", "U+0093") +
             "o arquivo declara a codificação \"ISO-8859-1\", em que o byte 0x93 é esse controle, mas foi "
             "gravado em outra, provavelmente a Windows-1252, em que o byte 0x93 é \"\u201c\".\rArquivo: %1" +
             registro},
        {"an entity declared in the document type",
         comTipo(ArquivoLongo(fonte("&fonte;"), false),
                 "<!DOCTYPE DetalheMovimentoMensal [\n<!ENTITY fonte \"01\">]>"),
         "O arquivo declara a entidade &fonte; no seu DOCTYPE, e o sistema não aceita entidades declaradas "
         "no arquivo!!!\rGrave o arquivo com o texto da entidade no lugar de cada &fonte;.\rArquivo: %1, "
         "linha 3"},
        {"an external entity",
         comTipo(ArquivoLongo(fonte("&fonte;"), false),
                 "<!DOCTYPE DetalheMovimentoMensal [\n<!ENTITY fonte SYSTEM \"fonte.txt\">]>"),
         "O arquivo declara a entidade externa &fonte;, que remete a \"fonte.txt\", e o sistema não aceita "
         "entidades externas!!!\rArquivo: %1, linha 3"},
        {"an entity that refers back to itself",
         comTipo(ArquivoLongo(fonte("&a;"), false),
                 "<!DOCTYPE DetalheMovimentoMensal [<!ENTITY z \"1\">\n<!ENTITY a \"0&b;\"><!ENTITY b "
                 "\"&z;&a;\">]>"),
         "Referência circular de entidades: a entidade &a; remete a si mesma (&a; → &b; → &a;) e não tem "
         "fim!!!\rO sistema não aceita entidades declaradas no arquivo.\rArquivo: %1, linha 3"},
        {"the predefined entities declared again, as XML allows, and a record's fault",
         comTipo(
             ArquivoLongo(QString(semSaldo).replace("<FonteRecursos>01<", "<FonteRecursos>&lt;&amp;<"),
                          false),
             "<!DOCTYPE DetalheMovimentoMensal [\n<!ENTITY lt \"&#38;#60;\"><!ENTITY amp \"&#38;#38;\">]>"),
         "Falta o elemento SaldoInicial, que o Tribunal exige em todo registro!!!\rArquivo: %1" + registro},
        {"an empty file", {}, "O arquivo %1 está vazio!!!\rEle não tem nenhum byte."},
        {"a file of blanks", " \r\n\t\n",
         "O arquivo %1 está vazio!!!\rEle tem só espaços em branco, nenhum elemento XML."},
        {"a byte-order mark and blanks", "\xEF\xBB\xBF\n\n",
         "O arquivo %1 está vazio!!!\rEle tem só a marca de ordem de bytes (BOM) e espaços em branco, nenhum "
         "elemento XML."},
    };
    // No earlier load exists in this test, so after any case entity 2 must have no rows.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case writes to the same name, replacing the previous file.
        const QString arquivo = escreve("longo.xml", c.arquivo);
        // Only the refusal is compared; the schema question is not checked here.
        const QString recusa = importa(T::ContasCorrentes, arquivo).recusa;
        EXPECT_EQ(recusa, c.recusa.arg(arquivo)) << recusa.toStdString();
        EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2"), 0);
        EXPECT_FALSE(dm->Conexao.emTransacao());
    }
}

// A row the database refuses is told by where it stands in the file before the database's own words.
TEST_F(RecusasCarga, ARowTheDatabaseRefusesIsNamedByItsRecord) {
    {
        // An exception for the trigger below to raise, so that the database itself refuses a row.
        TConsulta q(dm->Conexao, "CREATE EXCEPTION E_TESTE_LINHA 'linha recusada'");
        q.executa();
    }
    {
        // Refuses only account 821110300, the second record, so the first record is inserted
        // before the failure; the counts below show that this insert is undone too.
        TConsulta q(dm->Conexao,
                    "CREATE TRIGGER T_TESTE_LINHA FOR ADP_CCR_DISPONIBILIDADE BEFORE INSERT AS "
                    "BEGIN IF (NEW.CONTACONTABIL = '821110300') THEN EXCEPTION E_TESTE_LINHA; END");
        q.executa();
    }
    const QString arquivo = escreve(
        "recusado.xml", ArquivoContasCorrentes(Disponibilidade("821110100") + Disponibilidade("821110300")));
    const TTextos t = importa(T::ContasCorrentes, arquivo);
    EXPECT_TRUE(t.recusa.startsWith("Erro ao Gravar os Registros do XML!!!\rArquivo: " + arquivo +
                                    "\rRegistro: DisponibilidadeFinanceira da linha 8, conta contábil "
                                    "821110300\r"))
        << t.recusa.toStdString();
    // The exception's text follows in the same message.
    EXPECT_TRUE(t.recusa.contains("linha recusada")) << t.recusa.toStdString();
    // Neither the first record nor a descriptor may remain after the failed write.
    EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2"), 0);
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2"), 0);
}

// A current-accounts file the court's schema accepts (its header carries the creation date), each of
// its records one element a line: the record given starts on line 8.
QByteArray ArquivoValido(const QString& registro) {
    return ArquivoContasCorrentes(QString(registro).replace("><", ">\n<"))
        .replace("<gen:MesExercicio>",
                 "<gen:DataCriacaoXML>2024-02-01</gen:DataCriacaoXML><gen:MesExercicio>");
}

// A file cut short, one holding only its declaration, one that declares the predefined entities again
// and one with an element where a value belongs are told alike whichever way they come in: the screen's
// with the court's schema, the screen's without a schema, and the load alone.
TEST_F(RecusasCarga, EveryPathTellsTheSameFileAlike) {
    // The court's schema for current accounts, handed to importa on the first of the three paths.
    const QString esquema = DadosTeste("bindings/xsd/contascorrentes.xsd");
    const QString registro = Disponibilidade("821110300");
    QByteArray cortado = ArquivoValido(registro);
    cortado.truncate(cortado.indexOf("<SaldoFinal>")); // ends after line 17, MovimentoContabil still open
    const QByteArray declaracao = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    // The byte-order mark FF FE, then each character of the relabelled declaration as its byte
    // followed by a zero byte, which is UTF-16 little-endian for these characters. A CRLF ends the
    // line.
    QByteArray declaracaoUtf16("\xFF\xFE", 2);
    for (const QChar c : QString::fromLatin1(declaracao).replace("ISO-8859-1", "UTF-16") + "\r\n")
        declaracaoUtf16.append(char(c.unicode())).append('\0');
    const QString xi = "<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"fonte.txt\"/>";
    // A fund spelling all five predefined entities, with the DOCTYPE declaring them again. lt and
    // amp go through "&#38;#60;" and "&#38;#38;" so that their replacement text is still a
    // reference, which XML requires for these two.
    const QByteArray predefinidas =
        ArquivoValido(Disponibilidade("821110300", "&lt;&amp;&gt;&apos;&quot;"))
            .replace("<!-- a -->", "<!DOCTYPE DetalheMovimentoMensal [<!ENTITY lt \"&#38;#60;\"><!ENTITY amp "
                                   "\"&#38;#38;\"><!ENTITY gt \"&#62;\"><!ENTITY apos \"&#39;\"><!ENTITY "
                                   "quot \"&#x22;\">]>");
    // The text of an empty file with only its declaration, expected on all three paths, for the
    // 8-bit file and the UTF-16 one alike.
    const QString vazio = "O arquivo %1 está vazio!!!\rEle tem só a declaração XML, nenhum elemento XML.";
    const QString fonteComElemento =
        "O elemento FonteRecursos deve conter só o seu valor, mas contém o elemento xi:include!!!\rArquivo: "
        "%1\rRegistro: DisponibilidadeFinanceira da linha 8, conta contábil 821110300";
    const QString mesComElemento =
        "O elemento gen:MesExercicio deve conter só o seu valor, mas contém o "
        "elemento xi:include!!!\rArquivo: %1\rElemento: gen:MesExercicio da linha 6";
    struct Caso {
        const char* nome;
        QByteArray arquivo;
        QString comEsquema; // "%1" for the file's path; empty: the file is loaded
        QString semEsquema;
        QString carga; // the load alone
    };
    // The cut file is told in the parser's words on both screen paths, and in the load's own
    // wording when loaded alone. The predefined-entity file loads on every path.
    const Caso casos[] = {
        {"a file cut inside a record", cortado,
         "Arquivo inválido! \rLINHA:18\rCARACTER NA POSIÇÃO:1\rCAUSA DO ERRO:Premature end of data in tag "
         "MovimentoContabil line 13\rARQUIVO:%1",
         "Arquivo inválido! \rLINHA:18\rCARACTER NA POSIÇÃO:1\rCAUSA DO ERRO:Premature end of data in tag "
         "MovimentoContabil line 13\rARQUIVO:%1",
         "Arquivo XML inválido: %1\rLINHA:18 Premature end of data in tag MovimentoContabil line 13"},
        {"a file holding only its declaration", declaracao, vazio, vazio, vazio},
        {"a UTF-16 file holding only its declaration", declaracaoUtf16, vazio, vazio, vazio},
        {"the predefined entities declared again, as XML allows", predefinidas, {}, {}, {}},
        {"an element inside a record's value",
         ArquivoValido(QString(registro).replace("<FonteRecursos>01<", "<FonteRecursos>" + xi + "<")),
         "Arquivo inválido! \rLINHA:11\rCARACTER NA POSIÇÃO:72\rCAUSA DO ERRO:Element "
         "'{http://tribunal.example/zeltra/xml/dadoscontabeis}FonteRecursos': Element content is not "
         "allowed, because the type definition is simple. " +
             xi + "\rARQUIVO:%1",
         fonteComElemento, fonteComElemento},
        {"an element inside a header value",
         ArquivoValido(registro).replace("<gen:MesExercicio>1<", "<gen:MesExercicio>" + xi.toLatin1() + "<"),
         "Arquivo inválido! \rLINHA:6\rCARACTER NA POSIÇÃO:331\rCAUSA DO ERRO:Element "
         "'{http://tribunal.example/zeltra/xml/generico}MesExercicio': Element content is not allowed, "
         "because the type definition is simple. <Descritor><gen:AnoExercicio>2024</gen:AnoExercicio>"
         "<gen:TipoDocumento>BALANCETE-ISOLADO-CONTA-CORRENTE</gen:TipoDocumento><gen:Entidade>102"
         "</gen:Entidade><gen:Municipio>4321</gen:Municipio><gen:DataCriacaoXML>2024-02-01"
         "</gen:DataCriacaoXML><gen:MesExercicio>" +
             xi + "</gen:MesExercicio></Descritor>\rARQUIVO:%1",
         mesComElemento, mesComElemento},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = escreve("caminhos.xml", c.arquivo);
        // The load alone runs first. For a file that loads, each importa below loads it again,
        // replacing those rows.
        const TResultadoCarga carga = carrega(T::ContasCorrentes, arquivo);
        // The elements of a braced list are evaluated left to right, so the schema path runs
        // before the schemaless one.
        const std::pair<const char*, QString> caminhos[] = {
            {"with the court's schema", importa(T::ContasCorrentes, arquivo, esquema).recusa},
            {"without a schema", importa(T::ContasCorrentes, arquivo).recusa},
            {"the load alone", carga.ok ? QString() : carga.mensagem},
        };
        const QString esperados[] = {c.comEsquema, c.semEsquema, c.carga};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(caminhos[i].first);
            // An empty expectation means that path accepted the file.
            EXPECT_EQ(caminhos[i].second, esperados[i].isEmpty() ? QString() : esperados[i].arg(arquivo))
                << caminhos[i].second.toStdString();
        }
        // For the file every path loaded, the fund must come back with the entities decoded; the
        // load is then removed so the next case starts with no rows.
        if (c.carga.isEmpty()) {
            EXPECT_EQ(valor("SELECT FONTERECURSOS FROM ADP_CCR_DISPONIBILIDADE WHERE ENTIDADE_QORN = 2"),
                      "<&>'\"");
            EXPECT_TRUE(exclui(T::ContasCorrentes).ok);
        }
        // After every case, entity 2 must have no current-account rows, whether the file was
        // refused or loaded and removed.
        EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2"), 0);
        EXPECT_FALSE(dm->Conexao.emTransacao());
    }
}

// A document type whose entities each refer to the next, `n` of them, `vezes` times each; the last one
// refers to the first (a loop) or holds a text. The declarations fill line 2.
QByteArray Cadeia(int n, bool volta, int vezes = 1) {
    // Example: Cadeia(3, true) declares e0 as "&e1;", e1 as "&e2;" and e2 as "&e0;". With vezes 10
    // each reference is repeated ten times, so Cadeia(30, false, 10) would expand e0 into 10^29
    // copies of "fim".
    QByteArray tipo = "<!DOCTYPE DetalheMovimentoMensal [";
    for (int i = 0; i < n; ++i) {
        const QByteArray proxima =
            i + 1 < n ? "&e" + QByteArray::number(i + 1) + ';' : QByteArray(volta ? "&e0;" : "fim");
        tipo += "<!ENTITY e" + QByteArray::number(i) + " \"" + proxima.repeated(vezes) + "\">";
    }
    return ArquivoContasCorrentes(Disponibilidade()).replace("<!-- a -->", tipo + "]>");
}

// The entity checks follow a chain of any length with a stack of their own: a file of 100,000 linked
// entities is refused as a short chain is, also on a thread with a stack of 1 MiB (the main thread's on
// Windows), by the preparation and by the load alone.
TEST_F(RecusasCarga, AnEntityChainOfAnyLengthIsRefusedLikeAShortOne) {
    // Runs verifica on a new thread with a 1 MiB stack and waits for it. r is captured by
    // reference, which holds because wait returns only once the thread has finished.
    const auto numaPilhaDe1MiB = [](const std::function<QString()>& verifica) {
        QString r;
        std::unique_ptr<QThread> t(QThread::create([&] { r = verifica(); }));
        // The stack size is set before start, when it still takes effect.
        t->setStackSize(1 << 20);
        t->start();
        t->wait();
        return r;
    };
    // %1 stays for the path: the cases call arg("%1", chain), which writes %1 back and fills %2
    // with the chain.
    const QString circular =
        "Referência circular de entidades: a entidade &e0; remete a si mesma (%2) e não "
        "tem fim!!!\rO sistema não aceita entidades declaradas no arquivo.\rArquivo: %1, "
        "linha 2";
    const QString declarada =
        "O arquivo declara a entidade &e0; no seu DOCTYPE, e o sistema não aceita "
        "entidades declaradas no arquivo!!!\rGrave o arquivo com o texto da entidade no "
        "lugar de cada &e0;.\rArquivo: %1, linha 2";
    // The chain as the refusal shows it: its first 60 characters.
    const QString longa = "&e0; → &e1; → &e2; → &e3; → &e4; → &e5; → &e6; → &e7; → &e8;";
    struct Caso {
        const char* nome;
        QByteArray arquivo;
        QString recusa; // "%1" for the file's path
    };
    // The 100,000-entity cases expect the same texts as the three-entity ones. The loop is shown
    // cut to its first entities, and a chain down to a text is refused as a declared entity.
    const Caso casos[] = {
        {"three entities back to the first", Cadeia(3, true),
         circular.arg("%1", "&e0; → &e1; → &e2; → &e0;")},
        {"100,000 entities back to the first", Cadeia(100000, true), circular.arg("%1", longa)},
        {"three entities down to a text", Cadeia(3, false), declarada},
        {"100,000 entities down to a text", Cadeia(100000, false), declarada},
        {"thirty entities each referring ten times to the next", Cadeia(30, false, 10), declarada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = escreve("cadeia.xml", c.arquivo);
        const QString recusa = c.recusa.arg(arquivo);
        // The preparation and the entity check run on the 1 MiB stack.
        EXPECT_EQ(
            numaPilhaDe1MiB([&] { return PreparaArquivoEntidade(arquivo, temporaria.path(), 2024).erro; }),
            recusa);
        EXPECT_EQ(numaPilhaDe1MiB([&] { return RecusaEntidadesDeclaradas(arquivo, arquivo, {}); }), recusa);
        // The load alone runs on the test's own thread and must give the very same text.
        EXPECT_EQ(carrega(T::ContasCorrentes, arquivo).mensagem, recusa);
        EXPECT_FALSE(dm->Conexao.emTransacao());
    }
}

} // namespace
