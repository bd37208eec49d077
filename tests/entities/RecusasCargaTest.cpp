// What the import tells when it refuses a file, taken the way the screen takes it: the copy prepared, the
// schema not found and not located by the user, the file loaded. Each refusal names the file, the element
// and the reason, and leaves the earlier load as it was.
#include "core/Globais.h"
#include "tests/entities/FixtureCarga.h"

namespace {

using T = TTipoArquivoCarga;

// The texts one file shows: the schema question, when there is one, and the refusal.
struct TTextos {
    QString localize;
    QString recusa;
};

class RecusasCarga : public FixtureCarga {
protected:
    TTextos importa(T tipo, const QString& arquivo) {
        TTextos t;
        const TArquivoPreparado p = PreparaArquivoEntidade(arquivo, temporaria.path(), 2024);
        if (!p.erro.isEmpty()) {
            t.recusa = p.erro;
            return t;
        }
        bool semEsquema = false;
        const QString validacao =
            ValidaArquivoEntidade(p, QDir(pasta.path()).filePath("XSD"), false, 2024, {}, &semEsquema);
        if (semEsquema) {
            t.localize = validacao;
            t.recusa = VerificaArquivoEntidade(p);
        } else {
            t.recusa = validacao;
        }
        if (!t.recusa.isEmpty())
            return t;
        TEscolhasCarga e;
        e.tipo = tipo;
        e.mes = 1;
        e.entidade = "2";
        e.usa(p);
        const TResultadoCarga r = TCarregaXMLEntidade(*dm).Executa(e);
        t.recusa = r.ok ? QString() : r.mensagem;
        return t;
    }
    QTemporaryDir temporaria;
};

// A trial balance of entity 102 whose one record is given.
QByteArray Balancete(const QString& registro) {
    return ("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- a -->\n<!-- b -->\n<!-- KALVENTO -->\n"
            "<BalanceteContabilGeral xmlns=\"http://tribunal.example/zeltra/xml/dadoscontabeis\" "
            "xmlns:gen=\"http://tribunal.example/zeltra/xml/generico\">\n<Descritor><gen:AnoExercicio>2024"
            "</gen:AnoExercicio><gen:Entidade>102</gen:Entidade><gen:MesExercicio>1</gen:MesExercicio>"
            "</Descritor>\n" +
            registro + "\n</BalanceteContabilGeral>\n")
        .toLatin1();
}

TEST_F(RecusasCarga, EachRefusalNamesTheFileTheElementAndTheReason) {
    ASSERT_TRUE(carrega(T::ContasCorrentes,
                        escreve("anterior.xml", ArquivoContasCorrentes(Disponibilidade("821110100") +
                                                                       Disponibilidade("821110200"))))
                    .ok);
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
    const auto estado = [this] {
        return valor("SELECT (SELECT LIST(CONTACONTABIL || '=' || SALDOINICIAL) FROM ADP_CCR_DISPONIBILIDADE "
                     "WHERE ENTIDADE_QORN = 2) || '|' || (SELECT LIST(BALCO || '=' || SALDO_INICIAL) FROM "
                     "CONPLA_TCE_MES WHERE UG = 2) || '|' || (SELECT LIST(TIPO) FROM DESCRITOR WHERE "
                     "ENTIDADE_QORN = 2) FROM RDB$DATABASE")
            .toString();
    };
    const QString antes = estado();
    ASSERT_EQ(antes.count('='), 3) << antes.toStdString();

    const QString registro = Disponibilidade("821110300");
    const auto fonte = [](QChar c) { return Disponibilidade("821110300", QStringLiteral("0") + c); };
    QByteArray semDeclaracao = ArquivoContasCorrentes(Disponibilidade("821110300", "\u00c91"));
    semDeclaracao.replace("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "");
    QByteArray utf8 = ArquivoContasCorrentes({}).replace("ISO-8859-1", "UTF-8");
    utf8.replace("<ContasCorrentes>\n", "<ContasCorrentes>\n" + fonte(QChar(0x93)).toUtf8());
    // Another vendor's file: its root gets the court's namespaces over several lines, and the lines told are
    // still the user's.
    QByteArray outro = ArquivoContasCorrentes(QString(registro).remove("<SaldoInicial>10.00</SaldoInicial>"));
    outro.replace("<!-- KALVENTO -->", "<!-- outro -->");
    // The same file with the refused record past line 65535, where a node's own line number stops.
    QByteArray outroLongo = outro;
    outroLongo.replace("<ContasCorrentes>\n", "<ContasCorrentes>\n" + QByteArray(70000, '\n'));
    const QString onde = "\rRegistro: DisponibilidadeFinanceira da linha 8, conta contábil 821110300";
    const QString localizaSemEsquema =
        "Localize o arquivo XSD que valida o arquivo %1: ele não declara o seu esquema (xsi:schemaLocation).";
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
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = escreve("recusado.xml", c.arquivo);
        const TTextos t = importa(c.tipo, arquivo);
        EXPECT_EQ(t.localize, c.localize.isEmpty() ? QString() : c.localize.arg(arquivo));
        EXPECT_EQ(t.recusa, c.recusa.arg(arquivo));
        EXPECT_EQ(estado(), antes);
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
    registros << "<!--\n\n\n\n-->" << alvo;
    QByteArray arquivo = ArquivoContasCorrentes(registros.join('\n'));
    if (outroFornecedor)
        arquivo.replace("<!-- KALVENTO -->", "<!-- outro -->");
    return arquivo;
}

// Every refusal of a long file names the user's line, also where the parser's text gives one, and tells
// the file's fault as what it is.
TEST_F(RecusasCarga, RefusalsOfALongFileNameTheUsersLine) {
    const QString alvo = QString(Disponibilidade("821110300")).replace("><", ">\n<");
    const QString semSaldo = QString(alvo).remove("<SaldoInicial>10.00</SaldoInicial>");
    const auto fonte = [&](const QString& texto) {
        return QString(alvo).replace("<FonteRecursos>01<", "<FonteRecursos>" + texto + "<");
    };
    const auto comTipo = [](QByteArray arquivo, const QByteArray& tipo) {
        // The document type on lines 2 and 3, where the first two comments were.
        return arquivo.replace("<!-- a -->\n<!-- b -->", tipo);
    };
    const QString registro = "\rRegistro: DisponibilidadeFinanceira da linha 70013, conta contábil 821110300";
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
        {"an empty file", {}, "O arquivo %1 está vazio!!!\rEle não tem nenhum byte."},
        {"a file of blanks", " \r\n\t\n",
         "O arquivo %1 está vazio!!!\rEle tem só espaços em branco, nenhum elemento XML."},
        {"a byte-order mark and blanks", "\xEF\xBB\xBF\n\n",
         "O arquivo %1 está vazio!!!\rEle tem só a marca de ordem de bytes (BOM) e espaços em branco, nenhum "
         "elemento XML."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = escreve("longo.xml", c.arquivo);
        const QString recusa = importa(T::ContasCorrentes, arquivo).recusa;
        EXPECT_EQ(recusa, c.recusa.arg(arquivo)) << recusa.toStdString();
        EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2"), 0);
        EXPECT_FALSE(dm->Conexao.emTransacao());
    }
}

// A row the database refuses is told by where it stands in the file before the database's own words.
TEST_F(RecusasCarga, ARowTheDatabaseRefusesIsNamedByItsRecord) {
    {
        TConsulta q(dm->Conexao, "CREATE EXCEPTION E_TESTE_LINHA 'linha recusada'");
        q.executa();
    }
    {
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
    EXPECT_TRUE(t.recusa.contains("linha recusada")) << t.recusa.toStdString();
    EXPECT_EQ(conta("ADP_CCR_DISPONIBILIDADE", "ENTIDADE_QORN = 2"), 0);
    EXPECT_EQ(conta("DESCRITOR", "ENTIDADE_QORN = 2"), 0);
}

} // namespace
