/*
 * Writes the month's investment-fund register as XML. gera first refuses the whole run if any fund
 * in the table lacks a classification. It then picks the entity scope from the client's balance
 * type and selects the funds sent in the month and year, inclusions ("I") before alterations
 * ("A"). For each fund row in QRGERAL, partes reloads the shared cdsAux with each party table in
 * turn, and comuns writes the fields both kinds of row share. codigo_ and registro_ are set per
 * row so every error line names the fund. A month with no funds withdraws any earlier output
 * instead of writing a file.
 */
#include "pension/TFundoInvestCad.h"
#include "bindings/ZELTRA_CADASTRO_FUNDOS_INVESTIMENTO_2022_A.h"
#include "core/Funcoes.h"
#include "core/TClientDataSet.h"
#include "monthly/TEscopoEntidade.h"
#include "monthly/TGravacaoMensal.h"
#include "monthly/TdmMensais.h"
#include <QFile>
#include <algorithm>

using namespace ZELTRA_CADASTRO_FUNDOS_INVESTIMENTO_2022_A;

namespace {

// Used twice in gera: joined with a carriage return for the dialog, and with a space for the log
// line.
const QString kSemEnquadramento = QStringLiteral(
    "Existem registros do cadastro de Fundo de Investimento sem informação do Enquadramento!!!");
const QString kInformeEnquadramento =
    QStringLiteral("Entre no cadastro de Fundo de Investimento e Informe!!!");

} // namespace

// The first row of a party table for the fund into cdsAux; false when it has no tax number (blank, or
// the bare mask). A number typed with letters is still a party: its block is written and the check
// names it.
static bool Parte(TdmMensais& dm, const QString& tabela, const QVariant& codfi, const QString& documento) {
    // Reuses the shared cdsAux and closes whatever it held, so a caller must read the party's
    // fields before the next call. Only the first row counts; ORDER BY 1 makes that the one with
    // the lowest first column.
    TClientDataSet& c = *dm.cds.cdsAux;
    c.close();
    c.setCommandText("SELECT A.* FROM " + tabela + " A WHERE A.CODFI = :CODFI ORDER BY 1");
    c.setParams({{"CODFI", codfi}});
    c.open();
    c.first();
    if (c.isEmpty())
        return false;
    const QString numero = c.asString(documento);
    // Any single letter or digit is enough. A value made only of blanks and mask punctuation gives
    // false, so that party's block is skipped entirely.
    return std::any_of(numero.cbegin(), numero.cend(), [](QChar ch) { return ch.isLetterOrNumber(); });
}

void TFundoInvestCad::numero(TXMLDocumentoGenerico* d, const QString& tipo, const QString& numero,
                             const QString& campo) {
    d->SetTipo(tipo);
    // The kind code goes into the element first. The number is passed through documento together
    // with the field name and the fund label, which documento receives for its messages.
    d->SetNumero(documento(tipo, numero, campo, "Código Fundo " + codigo_));
}

// Needs QRGERAL positioned on the fund row, which supplies CODFI. Six party tables are tried in a
// fixed order. Each block is created only when Parte finds a row with a number, and its fields are
// then read from cdsAux, the row Parte just loaded.
template <class Item> void TFundoInvestCad::partes(Item* item) {
    TClientDataSet& q = *dm_.cds.QRGERAL;
    TClientDataSet& c = *dm_.cds.cdsAux;
    const QVariant codfi = q.fieldByName(QStringLiteral("CODFI"));
    // Months of activity: an empty one is 0, a negative one is named and not written.
    const auto tempo = [&](const char* parte) {
        const QVariant v = c.fieldByName(QStringLiteral("TEMPOATUACAO"));
        return v.isNull() ? std::optional<int>(0)
                          : quantidade(v, "Tempo de Atuação " + QString::fromUtf8(parte), registro_);
    };
    // Only the custodian, manager and administrator blocks carry a patrimony, written with two
    // decimals.
    const auto patrimonio = [&](const char* coluna) {
        return c.asValor(QString::fromLatin1(coluna)).texto(2);
    };
    if (Parte(dm_, QStringLiteral("TABFUNDOINVCUSTOD"), codfi, QStringLiteral("CNPJ"))) {
        TXMLCustodiante_t* p = item->Custodiante();
        numero(p->CNPJCustodiante(), QStringLiteral("01"), c.asString(QStringLiteral("CNPJ")),
               QStringLiteral("CNPJ Custodiante"));
        p->SetNomeCustodiante(c.asString(QStringLiteral("NOMECUSTODIANTE")));
        p->SetTotalPatrimonioCustodiante(patrimonio("TOTPATRIMCUSTODIANTE"));
        if (const auto t = tempo("Custodiante"))
            p->SetTempoAtuacaoCustodiante(*t);
    }
    if (Parte(dm_, QStringLiteral("TABFUNDOINVCORRET"), codfi, QStringLiteral("CNPJ"))) {
        TXMLCorretora_t* p = item->Corretora();
        numero(p->CNPJCorretora(), QStringLiteral("01"), c.asString(QStringLiteral("CNPJ")),
               QStringLiteral("CNPJ Corretora"));
        p->SetNomeCorretora(c.asString(QStringLiteral("NOMECORRETORA")));
        if (const auto t = tempo("Corretora"))
            p->SetTempoAtuacaoCorretora(*t);
    }
    if (Parte(dm_, QStringLiteral("TABFUNDOINVCONSULT"), codfi, QStringLiteral("CNPJ"))) {
        TXMLConsultoria_t* p = item->Consultoria();
        numero(p->CNPJConsultoria(), QStringLiteral("01"), c.asString(QStringLiteral("CNPJ")),
               QStringLiteral("CNPJ Consultoria"));
        p->SetNomeConsultoria(c.asString(QStringLiteral("NOMECONSULTORIA")));
        if (const auto t = tempo("Consultoria"))
            p->SetTempoAtuacaoConsultoria(*t);
    }
    if (Parte(dm_, QStringLiteral("TABFUNDOINVGESTOR"), codfi, QStringLiteral("CPFCNPJ"))) {
        TXMLGestor_t* p = item->Gestor();
        const QString numero = c.asString(QStringLiteral("CPFCNPJ"));
        // A manager may be a company or a person: CODTIP "01" gives a CNPJ of kind "01", and any
        // other value, blank included, gives a CPF of kind "02".
        if (c.asString(QStringLiteral("CODTIP")).trimmed() == QLatin1String("01"))
            this->numero(p->CNPJGestor(), QStringLiteral("01"), numero, QStringLiteral("CNPJ Gestor"));
        else
            this->numero(p->CPFGestor(), QStringLiteral("02"), numero, QStringLiteral("CPF Gestor"));
        p->SetNomeGestor(c.asString(QStringLiteral("NOMEGESTOR")));
        p->SetTotalPatrimonioGestor(patrimonio("TOTPATRIMGESTOR"));
        if (const auto t = tempo("Gestor"))
            p->SetTempoAtuacaoGestor(*t);
    }
    if (Parte(dm_, QStringLiteral("TABFUNDOINVADMIN"), codfi, QStringLiteral("CNPJ"))) {
        TXMLAdministradora_t* p = item->Administradora();
        numero(p->CNPJAdministradora(), QStringLiteral("01"), c.asString(QStringLiteral("CNPJ")),
               QStringLiteral("CNPJ Administradora"));
        p->SetNomeAdministradora(c.asString(QStringLiteral("NOMEADMINISTRADORA")));
        p->SetTotalPatrimonioAdministradora(patrimonio("TOTPATRIMADMIN"));
        if (const auto t = tempo("Administradora"))
            p->SetTempoAtuacaoAdministradora(*t);
    }
    if (Parte(dm_, QStringLiteral("TABFUNDOINVDISTR"), codfi, QStringLiteral("CNPJ"))) {
        TXMLDistribuidor_t* p = item->Distribuidor();
        numero(p->CNPJDistribuidor(), QStringLiteral("01"), c.asString(QStringLiteral("CNPJ")),
               QStringLiteral("CNPJ Distribuidor"));
        p->SetNomeDistribuidor(c.asString(QStringLiteral("NOMEDISTRIBUIDOR")));
        if (const auto t = tempo("Distribuidor"))
            p->SetTempoAtuacaoDistribuidor(*t);
    }
    // Leaves cdsAux closed, so no later step reads the last party's row by mistake.
    c.close();
}

// Classification, the four values, currency, holders and the redemption term: steps an inclusion and
// an alteration share. The inclusion's fund identity and the alteration's name come before them.
template <class Item> void TFundoInvestCad::comuns(Item* item, bool inclusao) {
    TClientDataSet& q = *dm_.cds.QRGERAL;
    const int rendaFixa = q.asInteger(QStringLiteral("RENDAFIXA"));
    // Only current-list codes (301 and up) are written. A previous-list code such as 205 leaves
    // the element out and logs an error whose advice depends on whether the row is an inclusion or
    // an alteration.
    if (rendaFixa >= 301)
        item->SetEnquadramento(rendaFixa);
    else
        erro(QStringLiteral("Enquadramento informado esta conforme a Resolução 4695/2018!!!\r") +
             (inclusao
                  ? QStringLiteral("Entre no cadastro do Fundo e efetue a alteração para Enquadramento da "
                                   "Resolução 4963/2021. - Código Fundo: ")
                  : QStringLiteral("Efetue a alteração para Enquadramento da Resolução 4963/2021. - "
                                   "Código Fundo: ")) +
             codigo_ + QLatin1Char(')'));
    item->SetLimitePercentualCMN(q.asValor(QStringLiteral("LIMITEPERCCMN")).texto(2));
    item->SetPercentualInvestido(q.asValor(QStringLiteral("PERCINVESTIDO")).texto(2));
    item->SetPercentualAutorizado(q.asValor(QStringLiteral("PERCAUTORIZADO")).texto(2));
    item->SetPatrimonioLiquido(q.asValor(QStringLiteral("PATRIMONIOLIQUIDO")).texto(2));
    // Currency is written only for codes 315 to 318.
    if (TemMoeda(rendaFixa))
        item->SetMoeda(q.asString(QStringLiteral("MOEDA")));
    const QVariant cotistas = q.fieldByName(QStringLiteral("QTDCOTISTAS"));
    // A null holder count is written as 0. A value quantidade rejects leaves the element out.
    if (const auto n = cotistas.isNull()
                           ? std::optional<int>(0)
                           : quantidade(cotistas, QStringLiteral("Quantidade de Cotistas"), registro_))
        item->SetQuantidadeCotistas(*n);

    // The type picks which redemption element is written: DIA, ANO, DATA or IND. Any other
    // non-blank type writes none and logs nothing.
    const QString tipo = q.asString(QStringLiteral("PRAZORESGATETIPO")).trimmed();
    const int prazo = q.asInteger(QStringLiteral("PRAZORESGATE"));
    const auto foraDoLimite = [&](const QString& unidade, const QString& limite, const QString& valor) {
        erro("Cadastro: O prazo de resgate foi definido em \"" + unidade +
             "\". \rO Valor deve ser maior que 0 e " + limite + ". Valor informado \"" + valor +
             "\"; Código Fundo: " + codigo_ + ")");
    };
    if (tipo.isEmpty()) {
        erro("Cadastro: Campo Tipo de Prazo de Resgate não informado para Fundo: " + codigo_);
    } else if (tipo == QLatin1String("DIA")) {
        // The term is written before the limit check, so an out-of-range term is both written and
        // logged. For example, DIA with 150000 writes 150000 and reports the 100000 limit.
        item->SetPrazoResgateDias(prazo);
        if (prazo > 100000)
            foraDoLimite(QStringLiteral("DIAS"), QStringLiteral("menor ou igual a 100000"),
                         QString::number(prazo));
    } else if (tipo == QLatin1String("ANO")) {
        item->SetPrazoResgateAnos(prazo);
        if (prazo > 1000)
            foraDoLimite(QStringLiteral("ANOS"), QStringLiteral("menor ou igual a 1000"),
                         QString::number(prazo));
    } else if (tipo == QLatin1String("DATA")) {
        const QDate data = q.fieldByName(QStringLiteral("PRAZORESGATEDT")).toDate();
        // An empty text from data() means the date was rejected, and the element is left out.
        const QString texto =
            this->data(data, QStringLiteral("Data do Prazo de Resgate"), "Código Fundo " + codigo_);
        if (!texto.isEmpty())
            item->SetPrazoResgateData(texto);
        // The upper-limit check is applied only to a valid date. An invalid one is left to
        // data()'s own reporting.
        if (data.isValid() && data > QDate(2099, 12, 31))
            erro("Cadastro: O prazo de resgate foi definido em \"DATA FIXA\". \rA data limite não pode "
                 "ultrapassar 31/12/2099. Valor informado \"" +
                 data.toString(QStringLiteral("dd/MM/yyyy")) + "\"; Código Fundo: " + codigo_ + ")");
    } else if (tipo == QLatin1String("IND")) {
        item->SetPrazoResgateIndefinido(QStringLiteral("Prazo indefinido"));
    }
}

// A blank or whitespace-only note writes nothing. A note of one or two characters is logged but
// still written. The length counts untrimmed characters, so " a " passes.
template <class Item> void TFundoInvestCad::observacao(Item* item) {
    const QString obs = dm_.cds.QRGERAL->asString(QStringLiteral("OBSERVACAO"));
    if (obs.trimmed().isEmpty())
        return;
    if (obs.size() < 3)
        erro("Cadastro: Campo Observação deve ter mais de 2 caracteres (Código Fundo: " + codigo_ + ")");
    item->SetObservacao(obs);
}

void TFundoInvestCad::gera() {
    TClientDataSet& aux = *dm_.cds.cdsAux;
    aux.close();
    // FIRST 1 makes this an existence test. The filter has no month, so a fund from any month with
    // a null RENDAFIXA blocks the whole run.
    aux.setCommandText(QStringLiteral("SELECT FIRST 1 CODFI FROM TABFUNDOINVEST WHERE RENDAFIXA IS NULL"));
    aux.open();
    const bool semEnquadramento = !aux.isEmpty();
    aux.close();
    if (semEnquadramento) {
        // Refused as a whole; the log keeps the run from counting as complete.
        dm_.MsgDialog(kSemEnquadramento + QLatin1Char('\r') + kInformeEnquadramento, QString(),
                      FlagsMsg::Ok | FlagsMsg::IconeAviso);
        erro(QStringLiteral("ERRO: ") + kSemEnquadramento + QLatin1Char(' ') + kInformeEnquadramento);
        return;
    }
    aux.setCommandText(QStringLiteral("SELECT ADP_TIPOBALANC FROM CADCLI"));
    aux.open();
    // Only the first CADCLI row is read. A balance type of "G" widens the scope to every entity of
    // the run's court code.
    const bool consolidado = aux.asString(QStringLiteral("ADP_TIPOBALANC")).trimmed() == QLatin1String("G");
    aux.close();

    const TEscopoEntidade escopo(dm_.ENTIDADE.trimmed(), dm_.TCE.trimmed(), consolidado);
    QVariantMap parametros = escopo.parametros();
    parametros.insert(QStringLiteral("MES"), Mes_);
    parametros.insert(QStringLiteral("EXERC"), EXERC_);
    dm_.alteraLabel(dados_.legenda);
    TXMLCadastrosFundosInvestimento_t* raiz = abre<TXMLCadastrosFundosInvestimento_t>(dm_.SCHEMA_FUNDO_CAD);
    descritor(raiz->Descritor());
    // condicao's text is placed between ":EXERC" and "ORDER BY" with no added blanks, so it must
    // supply its own spacing. Characters 1–2 of MESANOENVIO are compared with the month and
    // characters 4–7 with the year. TIPOENVIO DESC puts "I" before "A", then CODFI orders within
    // each group.
    if (!consulta(QStringLiteral("CadastroFundo"),
                  "SELECT A.* FROM TABFUNDOINVEST A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
                  "WHERE SUBSTRING(A.MESANOENVIO FROM 1 FOR 2) = :MES "
                  "AND SUBSTRING(A.MESANOENVIO FROM 4 FOR 4) = :EXERC" +
                      escopo.condicao(QStringLiteral("A.EMPRESA")) + "ORDER BY A.TIPOENVIO DESC, A.CODFI",
                  parametros))
        return;
    TClientDataSet& q = *dm_.cds.QRGERAL;
    // The status is marked complete first. Only the removal outcome decides whether a notice is
    // logged or status_ is reset to 0.
    if (q.isEmpty()) {
        dm_.alteraStatusXML(eslConcluida);
        // A month without funds has no register: one of an earlier run for it is withdrawn, and the log
        // says either way that nothing went out.
        const QString caminho = caminhoArquivo();
        const QString semFundos = dados_.legenda + ": nenhum fundo a enviar em " + Mes_ + "/" + EXERC_;
        switch (ApagaArquivoSaida(dm_, caminho, {dm_.i})) {
        case TRemocaoSaida::Ausente:
            dm_.adicionaAviso(semFundos + "; nenhum arquivo foi gerado.");
            nadaAEnviar();
            break;
        case TRemocaoSaida::Removido:
            dm_.adicionaAviso(semFundos + "; o arquivo " + caminho +
                              ", de uma geração anterior, foi removido.");
            nadaAEnviar();
            break;
        case TRemocaoSaida::Mantido: // the error line says why
            status_ = 0;
            break;
        }
        return;
    }
    // The loop stops early when CONTINUA turns false. The check after the loop then returns
    // without setting a status or saving.
    for (q.first(); !q.eof() && dm_.CONTINUA(); q.next()) {
        dm_.processaMensagens();
        codigo_ = q.asString(QStringLiteral("COD_TCE")).trimmed();
        registro_ = "Código Fundo " + codigo_;
        const QString envio = q.asString(QStringLiteral("TIPOENVIO")).trimmed();
        // A TIPOENVIO other than "I" or "A" writes nothing for the row, but the progress bar still
        // advances.
        if (envio == QLatin1String("I")) {
            TXMLCadastroFundoInvestimento_t* item = raiz->CadastroFundoInvestimento()->Add();
            // A COD_TCE that is not numeric becomes 0 through toInt.
            item->SetCodigo(codigo_.toInt());
            partes(item);
            const QString tipo = q.asString(QStringLiteral("FUNDOTIPO")).trimmed();
            const QString identificador = q.asString(QStringLiteral("CNPJ"));
            const QString nome = q.asString(QStringLiteral("NOMEFUNDO"));
            // FUNDOTIPO chooses the identity: "C" a CNPJ, "S" a SELIC code, "I" a property number.
            // Any other value writes no identity block at all.
            if (tipo == QLatin1String("C")) {
                numero(item->Fundo()->CNPJFundo(), QStringLiteral("01"), identificador,
                       QStringLiteral("CNPJ do Fundo"));
                item->Fundo()->SetNomeFundo(nome);
            } else if (tipo == QLatin1String("S")) {
                const QString digitos = SomenteNumeros(identificador);
                if (digitos.isEmpty())
                    erro("Cadastro: Código SELIC sem dígitos para o Fundo: " + codigo_);
                else
                    item->Fundo()->SetSELIC(QString::number(digitos.toLongLong()));
                item->Fundo()->SetNomeFundo(nome);
            } else if (tipo == QLatin1String("I")) {
                // Unlike the SELIC code, the property number keeps its leading zeros and may be
                // empty.
                item->Fundo()->SetImovel(SomenteNumeros(identificador));
                item->Fundo()->SetNomeFundo(nome);
            }
            comuns(item, true);
            const QString aplicacao =
                data(q.fieldByName(QStringLiteral("DTAPLICINICIAL")).toDate(),
                     QStringLiteral("Data de Aplicação Inicial"), "Código Fundo " + codigo_);
            if (!aplicacao.isEmpty())
                item->SetDataAplicacaoInicial(aplicacao);
            item->SetValorAplicacaoInicial(q.asValor(QStringLiteral("VLRAPLICINICIAL")).texto(2));
            item->SetQuantidadeInicialCotas(
                CotasPrevidencia(q.asRealNaoMonetario(QStringLiteral("QTDINICIALCOTAS"))));
            item->SetValorInicialUnitarioCota(
                CotaUnitariaPrevidencia(q.asRealNaoMonetario(QStringLiteral("VLRINICIALUNITCOTA"))));
            observacao(item);
        } else if (envio == QLatin1String("A")) {
            TXMLAlteracaoCadastroFundoInvestimento_t* item =
                raiz->AlteracaoCadastroFundoInvestimento()->Add();
            item->SetCodigo(codigo_.toInt());
            partes(item);
            item->SetNomeFundo(q.asString(QStringLiteral("NOMEFUNDO")));
            comuns(item, false);
            observacao(item);
        }
        dm_.atualizaProgressBar(TBarra::Progresso, -1, -1, true, false);
    }
    dm_.processaMensagens();
    if (!dm_.CONTINUA())
        return;
    // Any error logged during the run leaves status_ different from 1, so the run is marked
    // failed, though the file is still saved.
    dm_.alteraStatusXML(status_ == 1 ? eslConcluida : eslFalhou);
    salva();
}
