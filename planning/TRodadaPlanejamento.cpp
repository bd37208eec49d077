#include "planning/TRodadaPlanejamento.h"
#include "bindings/TDocumentoPlanejamento.h"
#include "bindings/ZELTRA_CADASTRO_PLANEJAMENTO_2021_A.h"
#include "bindings/ZELTRA_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A.h"
#include "bindings/ZELTRA_LDO_ATUALIZADA_2011_A.h"
#include "bindings/ZELTRA_LDO_INICIAL_2011_A.h"
#include "bindings/ZELTRA_LOA_ATUALIZADA_2011_A.h"
#include "bindings/ZELTRA_LOA_INICIAL_2011_A.h"
#include "bindings/ZELTRA_PPA_ATUALIZADO_2014_A.h"
#include "bindings/ZELTRA_PPA_INICIAL_2014_A.h"
#include "core/Configuracao.h"
#include "core/Funcoes.h"
#include "core/Globais.h"
#include "core/PacoteXML.h"
#include "core/Relogio.h"
#include "core/TClientDataSet.h"
#include "core/TConsulta.h"
#include "core/TDM.h"
#include "core/TErroZeltra.h"
#include "monthly/TGravacaoMensal.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <exception>

namespace CP = ZELTRA_CADASTRO_PLANEJAMENTO_2021_A;
namespace CO = ZELTRA_CADASTRO_PLANEJAMENTO_INCLUIR_ODS_2019_A;
namespace LI = ZELTRA_LDO_INICIAL_2011_A;
namespace LA = ZELTRA_LDO_ATUALIZADA_2011_A;
namespace OI = ZELTRA_LOA_INICIAL_2011_A;
namespace OA = ZELTRA_LOA_ATUALIZADA_2011_A;
namespace PI = ZELTRA_PPA_INICIAL_2014_A;
namespace PA = ZELTRA_PPA_ATUALIZADO_2014_A;

namespace {

const QString kAtencao = QStringLiteral("Atenção");

QString texto(const std::exception& e) {
    return TextoDoErro(e);
}

// Amounts: two decimals, a point, no grouping.
QString dinheiro(double v) {
    const double r = std::round(v * 100.0) / 100.0;
    return QString::number(r == 0 ? 0.0 : r, 'f', 2);
}

// Indices: the shortest general form; nothing gives "0".
QString indice(const QVariant& v) {
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return QStringLiteral("0");
    return ZerosEsquerda(1, QString::number(v.toDouble(), 'g', 15));
}

QString dataXml(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("1899-12-30");
}

int anoDe(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d.year() : 1899;
}

QString semAcento(const QString& s) {
    return RemoveAcentos(s);
}

} // namespace

QString CicloOrcamento(const QString& anoIni) {
    bool ok = false;
    const int ano = anoIni.trimmed().toInt(&ok);
    if (!ok || ano < 2006 || ano > 2025)
        return {};
    return QString::number((ano - 2006) / 4 + 1);
}

TRodadaPlanejamento::TRodadaPlanejamento(TDM& dm, TdmInicial& inicial, ICanalMensal& canal)
    : dm_(dm), ini_(inicial), canal_(canal) {}

TRodadaPlanejamento::~TRodadaPlanejamento() = default;

bool TRodadaPlanejamento::ExisteExecutavelPlanejamento(const QString& pasta) {
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList(QDir::Files))
        if (nome.compare(QLatin1String("MERUVA.EXE"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---- Status list, log and progress ----------------------------------------------------------------

void TRodadaPlanejamento::marcaEtapa(int linha, int estado) {
    canal_.defineEstadoLinha(linha, estado);
}

void TRodadaPlanejamento::adicionaErro(const QString& linha) {
    canal_.adicionaLinhaLog(linha);
}

int TRodadaPlanejamento::Insere(const QString& descricao) {
    TLinhaLista l;
    l.nome = canal_.legenda();
    l.registros = QString::number(canal_.totalBarra(TBarra::Progresso));
    l.descricao = descricao;
    l.estado = 3;
    i_ = canal_.adicionaLinha(l);
    canal_.definePosicaoBarra(TBarra::Progresso, 0);
    canal_.mostraLinha(i_);
    canal_.processaMensagens();
    return i_;
}

void TRodadaPlanejamento::progresso(int total, int posicao) {
    canal_.defineTotalBarra(TBarra::Progresso, total);
    canal_.definePosicaoBarra(TBarra::Progresso, posicao);
}

void TRodadaPlanejamento::avanca() {
    canal_.definePosicaoBarra(TBarra::Progresso, canal_.posicaoBarra(TBarra::Progresso) + 1);
}

bool TRodadaPlanejamento::sql(const QString& no, const QString& texto_, const QVariantMap& parametros) {
    try {
        ini_.QrGeral.close();
        ini_.QrGeral.setCommandText(texto_);
        ini_.QrGeral.setParams(parametros);
        canal_.processaMensagens();
        ini_.QrGeral.open();
        progresso(ini_.QrGeral.recordCount());
        Insere(no);
        estado(2);
        return true;
    } catch (const std::exception& e) {
        estado(0);
        adicionaErro("ERRO: " + texto(e));
        canal_.mostraMensagem({texto(e), kAtencao, mtWarning, mbOKOnly});
        return false;
    }
}

void TRodadaPlanejamento::testaCancelamento() {
    canal_.processaMensagens();
    if (canal_.cancelamentoPedido())
        throw TCanceladoPlanejamento{};
}

QString TRodadaPlanejamento::cliente(const QString& campo) {
    if (!dm_.QrCliente.active())
        dm_.QrCliente.open();
    return dm_.QrCliente.temCampo(campo) ? dm_.QrCliente.asString(campo) : QString();
}

template <class T>
T* TRodadaPlanejamento::abre(std::unique_ptr<TXMLDocument>& doc, const QString& nomeArquivo,
                             const QString& raiz, const QString& schema, const QString& tipoDocumento) {
    arquivo_ = nomeArquivo;
    canal_.defineLegenda(nomeArquivo);
    progresso(1);
    Insere(QStringLiteral("Descritor"));
    estado(2);
    T* no = AbreDocumentoPlanejamento<T>(doc, raiz, schema);
    auto* d = no->Descritor();
    d->SetAnoExercicio(Ano.toInt());
    d->SetTipoDocumento(tipoDocumento);
    d->SetEntidade(vEntidade.toInt());
    d->SetMunicipio(vMunicipio);
    d->SetDataCriacaoXML(Hoje().toString(QStringLiteral("yyyy-MM-dd")));
    return no;
}

void TRodadaPlanejamento::salva(const TXMLDocument& doc, const QString& tipo) {
    GravaArquivoXML(doc.XML(), CaminhoSaida(vDiretorioXML, arquivo_), tipo);
}

void TRodadaPlanejamento::falhou(const QString& mensagem) {
    estado(0);
    adicionaErro("ERRO: " + mensagem);
    canal_.mostraMensagem({mensagem, kAtencao, mtWarning, mbOKOnly});
}

int TRodadaPlanejamento::RETORNA_ENTIDADE(const QString& E, const QString& MODULO) {
    if (E.trimmed().isEmpty()) {
        adicionaErro(MODULO + " SEM ESPECIFICAÇÃO DA ENTIDADE CONTÁBIL");
        return 0;
    }
    if (!ini_.CdsEntidade.active())
        ini_.CdsEntidade.open();
    if (ini_.CdsEntidade.locate("EMPRESA", {E.trimmed().toInt()}))
        return ini_.CdsEntidade.asInteger("CODZELTRA");
    adicionaErro(MODULO + "-> ENTIDADE: " + E + " NÃO ENCONTRADA NAS CONFIGURAÇÕES INICIAIS");
    return 0;
}

// ---- The run ----------------------------------------------------------------------------------------

bool TRodadaPlanejamento::avisa(const QString& t) {
    canal_.mostraMensagem({t, kAtencao, mtWarning, mbOKOnly});
    return false;
}

bool TRodadaPlanejamento::verifica(const TEscolhasPlanejamento& e) {
    bool algum = false;
    for (bool b : e.itens)
        algum = algum || b;
    if (!algum)
        return avisa("Marque abaixo da palavra \"PLANEJAMENTO\" os arquivos que deseja criar!");

    auto semLinhas = [this](const QString& s) {
        dm_.QrAtualiza.fecha();
        dm_.QrAtualiza.setSql(s);
        dm_.QrAtualiza.abre();
        const bool vazio = dm_.QrAtualiza.eof();
        dm_.QrAtualiza.fecha();
        return vazio;
    };
    if (!semLinhas("select * from tabempresa where (tabempresa.empresa in (select empresa from desorc) or  "
                   "tabempresa.empresa in (select empresa from desdis) or  tabempresa.empresa in (select "
                   "empresa from descon)) and  tabempresa.codzeltra is null"))
        return avisa(
            "Existem empresas sem especificação do codigo Zeltra fornecido pelo TCE. Entre na opção "
            "\"Configurações Iniciais\" e informe o codigo Zeltra de cada uma das entidades existentes!");
    if (!semLinhas("SELECT PODER||ORGAO UO,NOME,CODZELTRA,PODER,ORGAO FROM TABORGAO WHERE (PODER||ORGAO IN "
                   "(SELECT PODER||ORGAO FROM DESORC) OR        PODER||ORGAO IN (SELECT PODER||ORGAO FROM "
                   "DESDIS WHERE EXTRA='N')) AND TABORGAO.CODZELTRA IS NULL ORDER BY PODER,ORGAO"))
        return avisa("Existem Unidades Orçamentárias sem especificação do codigo zeltra fornecido pelo TCE. "
                     "Entre na opção \"Configurações Iniciais\" e informe o codigo Zeltra de cada uma das "
                     "Unidades Orçamentárias existentes!");
    if (!semLinhas("SELECT * FROM TABUNIDADE WHERE (CODLO IN (SELECT CODLO FROM DESORC) OR CODLO IN (SELECT "
                   "CODLO FROM DESDIS WHERE EXTRA='N')) AND TABUNIDADE.CODZELTRA IS NULL ORDER BY "
                   "PODER,ORGAO,UNIDADE"))
        return avisa("Existem Unidades Executoras sem especificação do codigo zeltra fornecido pelo TCE. "
                     "Entre na opção \"Configurações Iniciais\" e informe o codigo Zeltra de cada uma das "
                     "Unidades Executoras existentes!");
    try {
        ini_.QrGeral.close();
        ini_.QrGeral.setCommandText(QStringLiteral("SELECT MEXER FROM CADCLI"));
        ini_.QrGeral.setParams({});
        ini_.QrGeral.open();
        Ano = ini_.QrGeral.asString("MEXER").left(4);
    } catch (const std::exception& ex) {
        adicionaErro("ERRO: " + texto(ex));
        return avisa(texto(ex));
    }
    const QString empresa = cliente(QStringLiteral("EMPRESA")).trimmed();
    if (empresa.isEmpty())
        return avisa(
            "A entidade contábil não foi definida! Entre no módulo Orçamento ou Contas no menu "
            "\"Parametros\" \"Informações da Entidade\" e especifique a Entidade Contábil referente a "
            "este controle contábil!");
    vDiretorioXML = ValorZeltra(vCNPJCliente, "DIR" + Ano);
    vMunicipio = ValorZeltra(vCNPJCliente, QStringLiteral("SIAFI_CODIGO")).mid(29, 4);
    vEntidade = QString::number(RETORNA_ENTIDADE(empresa, QStringLiteral("MODULO CONTAS:")));
    if (vMunicipio.trimmed().isEmpty())
        return avisa("O código SIAFI do municipio não foi informado! Entre em \"Configurações Iniciais\" e "
                     "informe!");
    if (vDiretorioXML.isEmpty())
        return avisa("O diretório onde serão salvos os arquivos XML não foi especificado! Entre em "
                     "\"configurações Iniciais\" e especifique!");
    if (!TDM::Diretorio(vDiretorioXML, false))
        return avisa("O diretório " + vDiretorioXML + " onde serão salvos os arquivos XML não existe!");
    return true;
}

void TRodadaPlanejamento::Gera(const TEscolhasPlanejamento& e) {
    bool sucesso = true;
    bool verificada = false;
    pacote = e.pacote;
    quadrimestreEscolhido = e.quadrimestre;
    canal_.retomaRodada();
    ini_.SOMAMETA = cliente(QStringLiteral("ADP_SOMAMETA")) != QLatin1String("P");
    canal_.mostraAba(abaArquivos);
    canal_.processaMensagens();
    try {
        if (!verifica(e)) {
            sucesso = false;
        } else {
            verificada = true;
            canal_.limpaLog();
            canal_.limpaLista();
            despacha(e, sucesso);
        }
    } catch (const TCanceladoPlanejamento&) {
    } catch (const TParadaPlanejamento&) {
        sucesso = false;
    } catch (const std::exception& ex) {
        // A registers generator or a check that failed outright: the run ends here.
        sucesso = false;
        adicionaErro("ERRO: " + texto(ex));
        canal_.mostraMensagem({texto(ex), kAtencao, mtError, mbOKOnly});
    }
    encerra(sucesso, verificada);
}

void TRodadaPlanejamento::despacha(const TEscolhasPlanejamento& e, bool& sucesso) {
    const bool inicial = e.pacote == ppInicial;
    static const char* meses[] = {"04", "08", "12"};
    const QString mes =
        e.quadrimestre >= 0 && e.quadrimestre < 3 ? QString::fromLatin1(meses[e.quadrimestre]) : QString();
    auto chama = [&](auto&& gerador) {
        canal_.mostraBotaoGerar(false);
        if (!gerador())
            sucesso = false;
    };
    auto checaPlano = [&]() {
        if (!ExisteExecutavelPlanejamento(PastaPrograma()))
            return avisa(
                "Geração do Arquivo XML não Permitida!!!\nEfetue a Atualização do Módulo PPA/LDO!!!");
        dm_.CdsAux.close();
        dm_.CdsAux.setCommandText(QStringLiteral("SELECT * FROM PPAPROG"));
        dm_.CdsAux.setParams({});
        dm_.CdsAux.open();
        if (!dm_.CdsAux.isEmpty()) {
            dm_.CdsAux.close();
            dm_.CdsAux.setCommandText(QStringLiteral("SELECT * FROM PPA_PROGRAMA"));
            dm_.CdsAux.open();
            if (dm_.CdsAux.isEmpty())
                return avisa("Geração do Arquivo XML não Permitida!!!\nEntre no Módulo PPA\\LDO e efetue a "
                             "Conversão dos Dados!!!");
        }
        return true;
    };

    if (e.itens[ipCadastros]) {
        if (inicial)
            chama([&] { return CADASTRO_PLANEJAMENTO("I", {}, {}); });
        else if (!mes.isEmpty())
            chama([&] { return CADASTRO_PLANEJAMENTO("A", mes, Ano); });
    }
    if (e.itens[ipReenvio]) {
        if (e.pacote == ppAtualizado)
            chama([&] { return CADASTRO_PLANEJAMENTO("R", mes, Ano); });
        else
            chama([&] { return CADASTRO_PLANEJAMENTO("R", {}, {}); });
    }
    if (e.itens[ipPPA]) {
        if (inicial) {
            dm_.CdsAux.close();
            dm_.CdsAux.setCommandText(QStringLiteral("SELECT * FROM PPA_RECEITA"));
            dm_.CdsAux.setParams({});
            dm_.CdsAux.open();
            if (dm_.CdsAux.isEmpty()) {
                sucesso =
                    avisa("Digitação/Evolução da Receita não Encontrada!!!\n\nEntre  no Módulo PPA/LDO, "
                          "clique  no  menu PPA > 04 - Receita Digitada e \n05 - Evolução da Receita e "
                          "efetue a inclusão/alteração das informações!!!");
                return;
            }
            chama([&] { return PPA_INICIAL(); });
        } else if (mes.isEmpty()) {
            sucesso = avisa(QStringLiteral("Informe o Quadrimestre de referência!"));
            return;
        } else {
            chama([&] { return PPA_ATUAL(mes); });
        }
    }
    if (e.itens[ipLDO]) {
        if (!checaPlano()) {
            sucesso = false;
            return;
        }
        if (inicial) {
            canal_.mostraMensagem(
                {QStringLiteral("Efetue a conferencia das Metas Fiscais no Módulo PPA/LDO > Menu "
                                "LDO > Digitação da LDO > Metas Fiscais, pois, após o "
                                "armazenamento da LDO Inicial o mesmo não poderá ser alterado!"),
                 {},
                 mtInformation,
                 mbOKOnly});
            chama([&] { return LDO_INICIAL(); });
        } else if (!mes.isEmpty()) {
            chama([&] { return LDO_ATUAL(mes); });
        }
    }
    if (e.itens[ipLOA]) {
        if (inicial) {
            chama([&] { return LOA_INICIAL(); });
        } else {
            dm_.CdsAux.close();
            dm_.CdsAux.setCommandText(QStringLiteral("SELECT * FROM CADCLI WHERE EMPRESA IS NULL"));
            dm_.CdsAux.setParams({});
            dm_.CdsAux.open();
            if (!dm_.CdsAux.isEmpty()) {
                sucesso =
                    avisa("Entre no Módulo Orçamento, Menu Parâmetros > Informações da Entidade e informe a "
                          "Entidade!!!");
                return;
            }
            if (!mes.isEmpty())
                chama([&] { return LOA_ATUAL(mes); });
        }
    }
}

// A run stopped by a check wrote nothing: the previous run's log left on screen does not make it a
// run with files to look at.
void TRodadaPlanejamento::encerra(bool sucesso, bool verificada) {
    canal_.mostraBotaoGerar(true);
    if (canal_.cancelamentoPedido()) {
        canal_.registraCancelamento(i_, arquivo_);
        canal_.mostraMensagem(
            {QStringLiteral("Operação Cancelada pelo Usuário!"), kAtencao, mtWarning, mbOKOnly});
    } else if (verificada && !canal_.textoLog().trimmed().isEmpty()) {
        canal_.mostraMensagem({QStringLiteral("Arquivos gerados, verifique os erros encontrados na aba \"Log "
                                              "Erros\"!"),
                               kAtencao, mtWarning, mbOKOnly});
        canal_.mostraAba(abaErros);
    } else if (sucesso)
        canal_.mostraMensagem(
            {QStringLiteral("Arquivos gerados com sucesso!"), QStringLiteral("OK"), mtInformation, mbOKOnly});
    canal_.retomaRodada();
}

// ---- Planning registers -----------------------------------------------------------------------------

bool TRodadaPlanejamento::CADASTRO_PLANEJAMENTO(const QString& TIPO, const QString& MES,
                                                const QString& EXERC) {
    Q_UNUSED(EXERC);
    ini_.VERIFICA_CODTCE();
    QString nome;
    if (TIPO == QLatin1String("I"))
        nome = "ZELTRA_CADASTRO_PLANEJAMENTO_INICIAL_" + Ano + ".XML";
    else if (TIPO == QLatin1String("R"))
        nome = QStringLiteral("ZELTRA_CADASTRO_PLANEJAMENTO_REENVIO.XML");
    else if (MES == QLatin1String("04"))
        nome = QStringLiteral("ZELTRA_CADASTRO_PLANEJAMENTO_01QUAD.XML");
    else if (MES == QLatin1String("08"))
        nome = QStringLiteral("ZELTRA_CADASTRO_PLANEJAMENTO_02QUAD.XML");
    else
        nome = QStringLiteral("ZELTRA_CADASTRO_PLANEJAMENTO_03UAD.XML");

    std::unique_ptr<TXMLDocument> doc;
    auto* raiz =
        abre<CP::TXMLCadastroPlanejamento>(doc, nome, QStringLiteral("CadastroPlanejamento"),
                                           XSD_CADASTRO_PLANEJAMENTO, QStringLiteral("PLAN-CADASTRO"));
    testaCancelamento();

    dm_.QrAux.close();
    dm_.QrAux.setCommandText(
        QStringLiteral("SELECT * FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'"));
    dm_.QrAux.setParams({});
    dm_.QrAux.open();
    if (!dm_.QrAux.isEmpty()) {
        const QString ciclo = CicloOrcamento(dm_.QrAux.asString("ANOINI"));
        if (!ciclo.isEmpty())
            raiz->Descritor()->SetCicloOrcamento(ciclo);
    }
    dm_.QrAux.close();
    estado(1);

    QString dtini, dtfim;
    if (!MES.isEmpty())
        TdmInicial::Quadrimestre(MES, Ano, dtini, dtfim);

    bool erro = false;
    auto lei = [&](const QString& tipo, const QString& numero, const QString& publ, const QString& vige,
                   const QString& descricao) {
        auto* l = raiz->LeisDecretos()->Add();
        l->Legislacao()->SetTipo(tipo);
        l->Legislacao()->SetNumero(numero);
        l->Legislacao()->SetDataPublicacao(publ);
        l->Legislacao()->SetDataVigencia(vige);
        l->SetDescricao(descricao);
    };
    if (TIPO == QLatin1String("I")) {
        progresso(2);
        Insere(QStringLiteral("Leis/Decretos"));
        TClientDataSet& q = ini_.QrGeral;
        auto abreQ = [&](const QString& s) {
            q.close();
            q.setCommandText(s);
            q.setParams({});
            q.open();
        };
        abreQ(QStringLiteral("select lei||'/'||extract(year from dtlei) as lei, dtpublicacao, dtvigencia as "
                             "vigencia from paramorc"));
        {
            const QVariant publ = q.isEmpty() ? QVariant() : q.fieldByName("DTPUBLICACAO");
            const QVariant vig = q.isEmpty() ? QVariant() : q.fieldByName("VIGENCIA");
            lei("03", q.isEmpty() ? QString() : q.asString("LEI"), dataXml(publ), dataXml(vig),
                QStringLiteral("Lei Orçamentária Anual - Inicial"));
            if (anoDe(vig) < 2000) {
                adicionaErro(
                    QStringLiteral("MÓDULO ORÇAMENTO: DATA DE VIGÊNCIA DA LEI ORÇAMENTÁRIA INVÁLIDA!"));
                erro = true;
            }
            if (anoDe(publ) < 2000) {
                adicionaErro(
                    QStringLiteral("MÓDULO ORÇAMENTO: DATA DE PUBLICAÇÃO DA LEI ORÇAMENTÁRIA INVÁLIDA!"));
                erro = true;
            }
        }
        abreQ(QStringLiteral(
            "SELECT LEI||'/'||EXTRACT(YEAR FROM DTLEI) AS LEI, DTPUBL, VIGINI FROM PPA_CADASTRO "
            "WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV'"));
        if (q.isEmpty()) {
            adicionaErro(QStringLiteral("MÓDULO PPA/LDO: LEI DA LDO NÃO INFORMADA!"));
            erro = true;
        } else {
            lei("03", q.asString("LEI"), dataXml(q.fieldByName("DTPUBL")), dataXml(q.fieldByName("VIGINI")),
                QStringLiteral("Lei de Diretrizes Orçamentárias - Inicial"));
            if (anoDe(q.fieldByName("VIGINI")) < 2000) {
                adicionaErro(QStringLiteral(
                    "MÓDULO PPA/LDO: DATA DE VIGÊNCIA DA LEI DE DIRETRIZES ORÇAMENTÁRIAS (LDO) INVÁLIDA!"));
                erro = true;
            }
            if (anoDe(q.fieldByName("DTPUBL")) < 2000) {
                adicionaErro(QStringLiteral(
                    "MÓDULO PPA/LDO: DATA DE PUBLICAÇÃO DA LEI DE DIRETRIZES ORÇAMENTÁRIAS (LDO) INVÁLIDA!"));
                erro = true;
            }
        }
        abreQ(QStringLiteral("SELECT LEI||'/'||EXTRACT(YEAR FROM DTLEI) AS LEI, DTPUBL, VIGINI, ANOINI FROM "
                             "PPA_CADASTRO WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'"));
        const bool outroPlano =
            Ano.toInt() > 2022 && (q.isEmpty() || q.asString("ANOINI").trimmed() != Ano.trimmed());
        if (!outroPlano) {
            if (q.isEmpty()) {
                adicionaErro(QStringLiteral("MÓDULO PPA/LDO: LEI DO PPA NÃO INFORMADA!"));
                erro = true;
            } else {
                // The plan law is in force from its publication.
                const QString publ = dataXml(q.fieldByName("DTPUBL"));
                lei("03", q.asString("LEI"), publ, publ, QStringLiteral("Plano Plurianual - Inicial"));
                if (anoDe(q.fieldByName("DTPUBL")) < 2000) {
                    adicionaErro(
                        QStringLiteral("MÓDULO PPA/LDO: DATA DE PUBLICAÇÃO DA LEI DO PPA INVÁLIDA!"));
                    erro = true;
                }
            }
        }
        q.close();
        estado(erro ? 0 : 1);
    } else {
        const bool reenvio = TIPO == QLatin1String("R");
        if (reenvio) {
            if (!sql(QStringLiteral("Legislacao"),
                     QStringLiteral(
                         "SELECT NUMERO AS LEI, ANO AS ANOLEI, SUBSTRING(TIPO FROM 1 FOR 2) AS TIPO, "
                         "DTPUBL, DTVIGE AS VIGINI, DESCRICAO AS HISTORICO FROM LEGIS_ZELTRA WHERE "
                         "REENVIO = 'S'")))
                return false;
        } else {
            progresso(0);
            Insere(QStringLiteral("Legislacao"));
            estado(2);
            ini_.PREPARA_LEGISLACAO(dtini, dtfim);
            progresso(ini_.QrGeral.recordCount());
        }
        TClientDataSet& q = ini_.QrGeral;
        for (q.first(); !q.eof(); q.next()) {
            const QString numero = q.asString("LEI") + "/" + q.asString("ANOLEI");
            lei(q.asString("TIPO"), numero, dataXml(q.fieldByName("DTPUBL")),
                dataXml(q.fieldByName("VIGINI")), q.asString("HISTORICO"));
            if (!reenvio) {
                const bool ppa = q.asString("MODULO") == QLatin1String("PPA");
                const bool leiSup = q.asString("TIPO") == QLatin1String("03");
                auto linha = [&](const QString& oque) {
                    if (ppa)
                        return "MÓDULO PPA/LDO: " + oque + " DA LEI DE ALTERAÇÃO ";
                    if (leiSup)
                        return "MÓDULO CONTAS: " + oque + " DA LEI DE SUPLEMENTAÇÃO ";
                    return "MÓDULO CONTAS: " + oque + " DO DECRETO DE SUPLEMENTAÇÃO ";
                };
                if (anoDe(q.fieldByName("VIGINI")) < 2000) {
                    adicionaErro(linha(QStringLiteral("DATA DE VIGÊNCIA")) + numero + " INVÁLIDA!");
                    erro = true;
                }
                if (anoDe(q.fieldByName("DTPUBL")) < 2000) {
                    adicionaErro(linha(QStringLiteral("DATA DE PUBLICAÇÃO")) + numero + " INVÁLIDA!");
                    erro = true;
                }
            }
            avanca();
        }
        q.close();
        estado(erro ? 0 : 1);
    }

    ini_.PreparaSumario();
    testaCancelamento();
    const bool comProgramas = TIPO != QLatin1String("I") || cliente(QStringLiteral("MEXER")).toInt() == 2022;
    if (comProgramas) {
        ini_.RETORNA_PROGRAMA(QStringLiteral("CADASTRO"), TIPO, MES, Ano, {});
        testaCancelamento();
        ini_.RETORNA_ACAO(QStringLiteral("CADASTRO"), {}, TIPO, MES, Ano, {}, {}, false);
        if (TIPO != QLatin1String("I"))
            ini_.RETORNA_CAD_INDICADOR(TIPO, dtini, dtfim);
        if (ini_.Sumario.state() != TEstadoDataSet::Navegando)
            ini_.Sumario.post();

        // Programmes.
        TClientDataSet& progs = ini_.CdsPrograma;
        progresso(progs.recordCount());
        Insere(QStringLiteral("Programa"));
        erro = false;
        TClientDataSet& tab = ini_.CdsFindProg;
        tab.close();
        tab.setCommandText(QStringLiteral("SELECT * FROM TABPROGRAMA"));
        tab.setParams({});
        tab.open();
        tab.setIndexFieldNames(QStringLiteral("PROGRAMA"));
        bool avisouOds = false;
        for (progs.first(); !progs.eof(); progs.next()) {
            testaCancelamento();
            estado(2);
            const QString programa = progs.asString("PROGRAMA");
            const QString nomeProg = progs.asString("NOMEPROGRAMA");
            auto* p = raiz->Programa()->Add();
            p->SetNumeroPrograma(programa);
            if (tab.locate("PROGRAMA", {programa})) {
                const QString tipo = tab.asString("TIPO").trimmed();
                if (tipo.isEmpty()) {
                    adicionaErro("Tipo do Programa nº " + programa + " inválido!!!");
                    erro = true;
                } else {
                    p->SetTipoPrograma(tipo == QLatin1String("A") ? "1" : "2");
                }
                const QString classif = tab.asString("CLASSIF").trimmed();
                if (classif.isEmpty()) {
                    adicionaErro(
                        "Classificação do Programa nº " + programa +
                        " não informado!!!\nEntre no Módulo PPA/LDO clique no \"Menu Tabelas Auxiliares "
                        "> 5 - Programas\" e efetue o acerto!!!");
                    erro = true;
                    p->SetClassificacaoPrograma("0");
                } else {
                    p->SetClassificacaoPrograma(classif);
                }
            } else {
                adicionaErro("Tipo do Programa nº " + programa + " não encontrado!!!");
                erro = true;
            }
            p->SetNomePrograma(semAcento(nomeProg.left(100)));
            const QString objetivo = progs.asString("OBJETIVO");
            const QString justif = progs.asString("JUSTIFICATIVA");
            p->SetObjetivoPrograma(semAcento(objetivo.left(300)));
            p->SetJustificativaPrograma(semAcento(justif.left(1000)));
            if (objetivo.trimmed().isEmpty()) {
                adicionaErro("MÓDULO PPA:OBJETIVO DO PROGRAMA NÃO INFORMADO - PROGRAMA:" + programa + "-" +
                             nomeProg);
                erro = true;
            }
            if (justif.trimmed().isEmpty()) {
                adicionaErro("MÓDULO PPA:JUSTIFICATIVA DO PROGRAMA NÃO INFORMADO - PROGRAMA:" + programa +
                             "-" + nomeProg);
                erro = true;
            } else if (justif.trimmed().size() < 5) {
                adicionaErro("MÓDULO PPA:JUSTIFICATIVA (" + justif.trimmed() +
                             ") DO PROGRAMA DEVE TER PELO MENOS 5 DIGITOS - PROGRAMA:" + programa + "-" +
                             nomeProg);
                erro = true;
            }
            const bool ateMes = TIPO != QLatin1String("I");
            const QString tipoMeta =
                TIPO == QLatin1String("I") || (TIPO == QLatin1String("R") && pacote == ppInicial) ? "I" : "A";
            ini_.RETORNA_META_PPA(QStringLiteral("CADASTRO"), progs.asString("CODPROG"), {}, tipoMeta,
                                  TIPO == QLatin1String("A") ? MES : QString(), Ano, {}, {}, ateMes);
            TClientDataSet& metas = ini_.CdsMetasPPA;
            if (metas.isEmpty()) {
                adicionaErro("MÓDULO PPA: NÃO EXISTE INDICADOR CADASTRADO PARA O PROGRAMA " + programa);
                erro = true;
                auto* ind = p->Indicador()->Add();
                ind->SetNomeIndicador({});
                ind->SetUnidadeMedida({});
            } else {
                for (metas.first(); !metas.eof(); metas.next()) {
                    auto* ind = p->Indicador()->Add();
                    ind->SetCodigoIndicador(metas.asInteger("codtce"));
                    QString nomeInd = metas.asString("INDICADOR");
                    nomeInd.remove(QStringLiteral("\r\n"));
                    ind->SetNomeIndicador(nomeInd.left(100));
                    ind->SetUnidadeMedida(semAcento(metas.asString("UNIDADEMEDIDA").left(100)));
                }
            }
            TClientDataSet& ods = ini_.CdsODS;
            ods.close();
            ods.setParams({{"programa", programa}});
            ods.open();
            if (ods.isEmpty()) {
                p->NaoAtreladoODS();
                if (!avisouOds) {
                    avisouOds = true;
                    adicionaErro({});
                    adicionaErro(QStringLiteral(
                        "O não preenchimento da ODS não impede o armazenamento do pacote, entretato, é "
                        "aconselhável "
                        "o preenchimento para os programas necessários para evitar futuros apontamentos do "
                        "ZELTRA!!!"));
                    adicionaErro({});
                }
                adicionaErro("Indicativo: Não informado ODS para o Programa " + programa);
            } else {
                for (ods.first(); !ods.eof(); ods.next()) {
                    auto* o = p->Ods()->Add();
                    o->SetCodigoODS(ods.asString("CODODS"));
                    o->Metas()->Add(ods.asString("CODMETAODS"));
                }
            }
            ods.close();
            avanca();
        }
        estado(erro ? 0 : 1);

        // Actions.
        TClientDataSet& acoes = ini_.CdsAcao;
        progresso(acoes.recordCount());
        Insere(QStringLiteral("Ações"));
        estado(2);
        erro = false;
        const QString menu = QStringLiteral("Entre no módulo PPA/LDO no menu Tabelas Auxiliares > 06 - "
                                            "Projeto/Atividade/Operação Especial");
        for (acoes.first(); !acoes.eof(); acoes.next()) {
            testaCancelamento();
            const QString projativ = acoes.asString("PROJATIV");
            auto* a = raiz->Acao()->Add();
            a->AcaoGoverno()->SetNumeroAcao(projativ.toInt());
            a->AcaoGoverno()->SetTipoAcao(acoes.asString("TIPOACAO"));
            a->SetNomeAcao(semAcento(acoes.asString("NOME")));
            const QString indicador = acoes.asString("INDICADOR");
            a->SetMetaAcao(semAcento(indicador));
            const QString indLimpo = semAcento(indicador).trimmed();
            if (indLimpo.isEmpty() && indicador.trimmed().isEmpty()) {
                adicionaErro("ERRO: Indicador da Ação não pode ser vazio! " + menu + " - (Projativ " +
                             projativ + ")");
                erro = true;
            } else if (indLimpo.isEmpty()) {
                adicionaErro("ERRO: Indicador da Ação inválido(" + indicador + ")!" + menu +
                             " e informe outro indicador para o (Projativ " + projativ + ")");
                erro = true;
            } else if (indLimpo.size() < 5) {
                adicionaErro("ERRO: Indicador da Ação (" + indicador +
                             ") deve possuir no mínimo 5 caracteres!" + menu +
                             " e informe outro indicador para o (Projativ " + projativ + ")");
                erro = true;
            }
            const QString unidade = acoes.asString("UNIDADEMEDIDA");
            a->SetUnidadeMedidaAcao(semAcento(unidade));
            if (semAcento(unidade).trimmed().isEmpty()) {
                if (!unidade.trimmed().isEmpty())
                    adicionaErro("ERRO: Unidade de Medida da Ação inválido(" + unidade + ")!" + menu +
                                 " e informe outra Unidade de Medida para o Projativ " + projativ);
                else
                    adicionaErro("ERRO: Unidade de Medida da Ação não pode ser vazio! " + menu +
                                 " - (Projativ " + projativ + ")");
                erro = true;
            }
            avanca();
        }
        estado(erro ? 0 : 1);

        if (TIPO != QLatin1String("I")) {
            TClientDataSet& pais = ini_.CdsCadIndicadorPai;
            TClientDataSet& inds = ini_.CdsCadIndicador;
            inds.setFiltro({});
            progresso(inds.recordCount());
            Insere(QStringLiteral("CadastroIndicadores"));
            estado(2);
            for (pais.first(); !pais.eof(); pais.next()) {
                testaCancelamento();
                const QString numero = pais.asString("NumeroPrograma");
                inds.setFiltro(
                    [numero](const TClientDataSet& c) { return c.asString("NumeroPrograma") == numero; });
                auto* c = raiz->CadastroIndicadores()->Add();
                c->SetNumeroPrograma(numero);
                for (inds.first(); !inds.eof(); inds.next()) {
                    auto* ind = c->Indicador()->Add();
                    ind->SetCodigoIndicador(inds.asInteger("CodigoIndicador"));
                    ind->SetNomeIndicador(inds.asString("NomeIndicador").left(100));
                    ind->SetUnidadeMedida(semAcento(inds.asString("UnidadeMedida")));
                    avanca();
                }
            }
            inds.setFiltro({});
            estado(1);
        }
    }
    testaCancelamento();
    salva(*doc, QStringLiteral("CADASTRO_PLANEJAMENTO"));
    return true;
}

// ---- Planning goals register --------------------------------------------------------------------------

bool TRodadaPlanejamento::CADASTRO_PLANEJAMENTO_ODS() {
    TClientDataSet& aux2 = ini_.CdsAux2;
    aux2.close();
    aux2.setCommandText(QStringLiteral("SELECT MEXER FROM CADCLI"));
    aux2.setParams({});
    aux2.open();
    const int y = aux2.asString("MEXER").left(4).toInt();
    aux2.close();
    aux2.setCommandText(QStringLiteral("SELECT * FROM PPA_PROGODS"));
    aux2.open();
    const bool semOds = aux2.isEmpty();
    aux2.close();
    if (semOds) {
        const int r =
            canal_.mostraMensagem({QStringLiteral("Não foi definida nenhuma ODS, se continuar o arquivo será "
                                                  "gerado sem informações de ODS!!!\nDeseja continuar a "
                                                  "gerar o arquivo sem informação de ODS?"),
                                   {},
                                   mtConfirmation,
                                   mbYesNo,
                                   mbYes});
        if (r != mrYes) {
            canal_.mostraMensagem(
                {QStringLiteral(
                     "Para relacionar a ODS aos programas entre no Módulo PPA, clique no menu PPA > 03 - "
                     "Programas, em seguida clique no botão \"Objetivos de Desenvolvimento Sustentável\" "
                     "e efetue o relacionamento"),
                 {},
                 mtInformation,
                 mbOKOnly});
            adicionaErro(QStringLiteral("Arquivo não Gerado"));
            return false;
        }
        adicionaErro(QStringLiteral("Arquivo gerado sem informações de ODS"));
    }
    ini_.VERIFICA_CODTCE();
    std::unique_ptr<TXMLDocument> doc;
    auto* raiz = abre<CO::TXMLCadastroPlanejamentoODS>(
        doc, "ZELTRA_CADASTRO_PLANEJAMENTO_ODS_" + Ano + ".XML", QStringLiteral("CadastroPlanejamento"),
        XSD_CADASTRO_PLANEJAMENTO_ODS, QStringLiteral("PLAN-CADASTRO-ODS"));
    testaCancelamento();
    dm_.QrAux.close();
    dm_.QrAux.setCommandText(
        QStringLiteral("SELECT * FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'"));
    dm_.QrAux.setParams({});
    dm_.QrAux.open();
    testaCancelamento();
    if (!dm_.QrAux.isEmpty()) {
        const QString ciclo = CicloOrcamento(dm_.QrAux.asString("ANOINI"));
        if (!ciclo.isEmpty())
            raiz->Descritor()->SetCicloOrcamento(ciclo);
    }
    dm_.QrAux.close();
    estado(1);

    // The plan laws' start dates of the package's period.
    QString filtro;
    QVariantMap periodo;
    auto entre = [&](QDate ini, QDate fim) {
        filtro = QStringLiteral("AND C.DTINIALT >= :INICIO AND C.DTINIALT <= :FIM ");
        periodo = {{"INICIO", ini}, {"FIM", fim}};
    };
    if (pacote == ppInicial)
        entre(QDate(y, 1, 1), QDate(y, 1, 2));
    else if (quadrimestreEscolhido == 0)
        entre(QDate(y, 1, 2), QDate(y, 4, 30));
    else if (quadrimestreEscolhido == 1)
        entre(QDate(y, 4, 1), QDate(y, 8, 31));
    else if (quadrimestreEscolhido == 2)
        entre(QDate(y, 5, 1), QDate(y, 12, 31));
    if (!sql(QStringLiteral("ProgramasODS"),
             "SELECT A.CODPROG, A.PROGRAMA FROM PPA_PROGRAMA A INNER JOIN TABPROGRAMA B ON B.PROGRAMA = "
             "A.PROGRAMA  "
             "INNER JOIN PPA_CADASTRO C ON C.codlei = A.CODLEI WHERE A.TIPO_LANC = 'IN' " +
                 filtro + "ORDER BY A.PROGRAMA",
             periodo))
        return false;
    TClientDataSet& q = ini_.QrGeral;
    TClientDataSet& aux3 = ini_.CdsAux3;
    for (q.first(); !q.eof(); q.next()) {
        auto* p = raiz->Programa()->Add();
        p->SetNumeroPrograma(q.asString("PROGRAMA").toInt());
        aux2.close();
        aux2.setCommandText(QStringLiteral(
            "SELECT DISTINCT CODODS FROM PPA_PROGODS WHERE CODPROG = :CODPROG ORDER BY CODODS"));
        aux2.setParams({{"CODPROG", q.fieldByName("CODPROG")}});
        aux2.open();
        if (aux2.isEmpty())
            p->NaoAtreladoODS();
        for (aux2.first(); !aux2.eof(); aux2.next()) {
            auto* o = p->Ods()->Add();
            o->SetCodigoODS(aux2.asString("CODODS"));
            aux3.close();
            aux3.setCommandText(QStringLiteral("SELECT CODMETAODS FROM PPA_PROGODS WHERE CODPROG = :CODPROG "
                                               "AND CODODS = :CODODS ORDER BY CODMETAODS"));
            aux3.setParams({{"CODPROG", q.fieldByName("CODPROG")}, {"CODODS", aux2.fieldByName("CODODS")}});
            aux3.open();
            for (aux3.first(); !aux3.eof(); aux3.next())
                o->Metas()->Add(aux3.asString("CODMETAODS"));
        }
        avanca();
    }
    estado(1);
    q.close();
    testaCancelamento();
    salva(*doc, QStringLiteral("CADASTRO_PLANEJAMENTO_ODS"));
    aux2.close();
    aux3.close();
    return true;
}

// ---- Initial budget guidelines ----------------------------------------------------------------------

namespace {

// A client-dataset data file standing in for an empty table; false when it is missing or unreadable.
bool carregaArquivoDados(TClientDataSet& cds, const QString& nome, TRodadaPlanejamento& r) {
    QString arquivo;
    try {
        arquivo = QDir(RetornaCaminho(QStringLiteral("D"))).filePath(nome);
    } catch (const std::exception&) {
        return false; // no data folder configured: no stand-in file either
    }
    if (!QFileInfo::exists(arquivo))
        return false;
    QFile f(arquivo);
    try {
        if (!f.open(QIODevice::ReadOnly))
            throw TErroZeltra(f.errorString());
        cds.close();
        cds.setCommandText({});
        cds.carregaPacote(XmlParaPacote(f.readAll()));
        return true;
    } catch (const std::exception&) {
        r.adicionaErro("ERRO: O arquivo " + QDir::toNativeSeparators(arquivo) +
                       " não pôde ser lido; os valores dele foram considerados zerados!");
        cds.close();
        return false;
    }
}

} // namespace

// The fiscal goals, the debts and the prioritized programmes of both guidelines documents. The updated
// one writes both debts always and names a missing goals table as blocking.
template <class C> void TRodadaPlanejamento::metasEProgramas(C* conteudo, bool atualizada) {
    TClientDataSet& q = ini_.QrGeral;
    auto abreQ = [&](const QString& s) {
        q.close();
        q.setCommandText(s);
        q.setParams({});
        q.open();
    };
    progresso(4);
    Insere(QStringLiteral("MetasFiscais"));
    estado(1);
    bool erro = false;
    abreQ(QStringLiteral("select * from ldo_meta"));
    if (q.isEmpty())
        carregaArquivoDados(q, QStringLiteral("LDOMETAS.XML"), *this);
    progresso(1);
    // The layout follows the rows actually read, a stand-in file's included.
    const int linhas = q.active() ? q.recordCount() : 0;
    struct Meta {
        const char* rotulo;
        int chave18, chave24;
    };
    const Meta metas[] = {
        {"MetasFiscais - Metas Receitas Anuais........: ", 1, 1},
        {"MetasFiscais - Metas Despesas Anuais.......: ", 8, 9},
        {"MetasFiscais - Resultado Primário.............: ", 15, 16},
        {"MetasFiscais - Resultado Nominal.............: ", 18, 19},
    };
    QString valores[4];
    bool algumaMeta = false;
    for (int k = 0; k < 4; ++k) {
        const int chave = linhas == 18 ? metas[k].chave18 : linhas == 24 ? metas[k].chave24 : -1;
        const bool achou = q.active() && q.locate("COD", {chave});
        const double v = achou ? q.asFloat("VCRRA") : 0.0;
        valores[k] = dinheiro(v);
        Insere(QString::fromUtf8(metas[k].rotulo) + valores[k]);
        estado(achou ? 1 : 0);
        if (achou && dinheiro(v) != QLatin1String("0.00"))
            algumaMeta = true;
    }
    auto* mf = conteudo->MetasFiscais();
    mf->SetMetasReceitasAnuais(valores[0]);
    mf->SetMetasDespesasAnuais(valores[1]);
    mf->SetResultadoPrimario(valores[2]);
    mf->SetResultadoNominal(valores[3]);

    const QString corrigeZeltra = QStringLiteral(
        "PARA CORRIGIR ENTRE NO MÓDULO PPA/LDO > MENU LDO > 6 - DIGITAÇÃO DA LDO, OPÇÃO ZELTRA ");
    abreQ(QStringLiteral("select * from ldo_zeltra"));
    if (q.isEmpty() && !carregaArquivoDados(q, QStringLiteral("LDOZELTRA.XML"), *this)) {
        adicionaErro({});
        adicionaErro({});
        adicionaErro(
            QStringLiteral("ERRO INDICATIVO: MODULO LDO: INFORMAÇÕES DA DIVIDA FLUTUANTE E FUNDADA NÃO "
                           "ENCONTRADO! \rO ARQUIVO SERÁ GERADO COM OS VALORES DAS DIVIDAS ZERADOS!"));
        adicionaErro(corrigeZeltra);
        erro = true;
    }
    progresso(1);
    double dividas[2] = {0, 0};
    const struct {
        int chave;
        const char* rotulo;
    } divs[] = {{2, "MetasFiscais - Montante da Divida Flutuante.: "},
                {1, "MetasFiscais - Montante da Divida Fundada.: "}};
    for (int k = 0; k < 2; ++k) {
        const bool achou = q.active() && !q.isEmpty() && q.locate("CODIGO", {divs[k].chave});
        const double v = achou ? q.asFloat("VALOR") : 0.0;
        dividas[k] = v;
        Insere(QString::fromUtf8(divs[k].rotulo) + dinheiro(v));
        estado(achou ? 1 : 0);
        if (!achou && atualizada) {
            if (k == 0)
                mf->SetMontanteDaDividaFlutuante(dinheiro(0));
            else
                mf->SetMontanteDaDividaFundada(dinheiro(0));
        }
        if (achou && (atualizada || dinheiro(v) != QLatin1String("0.00"))) {
            if (k == 0)
                mf->SetMontanteDaDividaFlutuante(dinheiro(v));
            else
                mf->SetMontanteDaDividaFundada(dinheiro(v));
        }
    }
    if (dinheiro(dividas[0]) == QLatin1String("0.00")) {
        adicionaErro({});
        adicionaErro(QStringLiteral(
            "ERRO INDICATIVO: VALOR PROJETADO DA DIVIDA FLUTUANTE PARA O EXERCICIO ESTA ZERADO"));
        adicionaErro(corrigeZeltra);
    }
    if (dinheiro(dividas[1]) == QLatin1String("0.00")) {
        adicionaErro({});
        adicionaErro(QStringLiteral(
            "ERRO INDICATIVO: VALOR PROJETADO DA DIVIDA FUNDADA PARA O EXERCICIO ESTA ZERADO"));
        adicionaErro(corrigeZeltra);
    }
    if (!algumaMeta) {
        if (atualizada) {
            adicionaErro({});
            adicionaErro(
                QStringLiteral("ERRO IMPEDITIVO: METAS FISCAIS NÃO ENCONTRADA! \rO ARQUIVO SERÁ GERADO "
                               "COM OS VALORES DAS METAS FISCAIS ZERADOS!"));
        } else {
            adicionaErro(
                QStringLiteral("MODULO LDO: METAS FISCAIS NÃO ENCONTRADA! \rO ARQUIVO SERÁ GERADO COM "
                               "OS VALORES DAS METAS FISCAIS ZERADOS!"));
        }
        adicionaErro(
            QStringLiteral("PARA CORRIGIR ENTRE NO MÓDULO PPA/LDO > MENU LDO > 6 - DIGITAÇÃO DA LDO, "
                           "OPÇÃO DE METAS FISCAIS "));
        erro = true;
    }
    q.close();
    q.setCommandText({});
    estado(erro ? 0 : 1);

    TClientDataSet& progs = ini_.CdsPrograma;
    progresso(progs.recordCount());
    const int linhaLista = Insere(QStringLiteral("ListaProgramaPriorizados"));
    estado(2);
    for (; !progs.eof(); progs.next()) {
        conteudo->ListaProgramasPriorizados()->Add(progs.asString("PROGRAMA"));
        avanca();
    }
    progs.first();
    progresso(1);
    for (; !progs.eof(); progs.next()) {
        Insere("        Programa: " + progs.asString("PROGRAMA") + " " + progs.asString("NOMEPROGRAMA"));
        estado(1);
    }
    progs.first();
    marcaEtapa(linhaLista, 1);
}

bool TRodadaPlanejamento::LDO_INICIAL() {
    const QString nome = "ZELTRA_LDO_INICIAL_" + Ano + "_A.XML";
    try {
        std::unique_ptr<TXMLDocument> doc;
        auto* raiz = abre<LI::TXMLLDOInicial_t>(doc, nome, QStringLiteral("LDOInicial"), XSD_LDO_INICIAL,
                                                QStringLiteral("PLAN-LDO-INICIAL"));
        estado(1);
        auto* conteudo = raiz->LDOConteudo();
        TClientDataSet& q = ini_.QrGeral;
        auto abreQ = [&](const QString& s) {
            q.close();
            q.setCommandText(s);
            q.setParams({});
            q.open();
        };
        abreQ(QStringLiteral(
            "SELECT LEI||'/'||EXTRACT(YEAR FROM DTLEI) AS LEI, DTPUBL, VIGINI FROM PPA_CADASTRO "
            "WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV'"));
        progresso(1);
        if (q.isEmpty()) {
            Insere(QStringLiteral("Leis/Decretos"));
            estado(0);
            adicionaErro(QStringLiteral("ERRO: Lei da LDO não cadastrada!"));
        } else {
            Insere("Lei: " + q.asString("LEI"));
            estado(1);
            auto* l = conteudo->Legislacao()->Add();
            l->SetTipo("03");
            l->SetNumero(q.asString("LEI"));
        }
        q.close();

        ini_.PreparaSumario();
        ini_.RETORNA_LDOINICIAL();
        ini_.Sumario.post();
        const int qtd = ini_.Sumario.asInteger("QTDPROGRAMAS");
        Insere("Quantidade de Programas: " + QString::number(qtd));
        conteudo->SumarioLDO()->SetQuantidadeProgramas(qtd);
        estado(1);

        metasEProgramas(conteudo, false);

        salva(*doc, {});
        return true;
    } catch (const std::exception& e) {
        falhou(texto(e));
        return false;
    }
}

// ---- Updated annual budget ----------------------------------------------------------------------------

bool TRodadaPlanejamento::LOA_ATUAL(const QString& MES) {
    const int mes = MES.toInt();
    const int ano = Ano.toInt();
    const int quadrimestre = mes == 4 ? 1 : mes == 8 ? 2 : mes == 12 ? 3 : 0;
    const QDate fim(ano, mes, UltimoDiaMes(mes, ano));
    const QString dtfim = fim.toString(QStringLiteral("dd.MM.yyyy"));
    const QString nome = "ZELTRA_LOA_ATUALIZADO_" + Ano + "_" +
                         QStringLiteral("%1").arg(quadrimestre, 2, 10, QLatin1Char('0')) + "QUAD_A.XML";
    const QString campo = ini_.CAMPO_LDO(QStringLiteral("CAMPO"));
    canal_.defineLegenda(nome);
    canal_.processaMensagens();
    try {
        std::unique_ptr<TXMLDocument> doc;
        auto* raiz = abre<OA::TXMLLOAAtualizada_t>(doc, nome, QStringLiteral("LOAAtualizada"),
                                                   XSD_LOA_ATUALIZADA, QStringLiteral("PLAN-LOA-ATUALIZADA"));
        raiz->Descritor()->SetMesExercicio(MES);
        estado(1);
        const QVariantMap ateFim{{"DTFIM", fim}};
        TClientDataSet& aux = dm_.CdsAux;
        auto abreAux = [&](const QString& s) {
            aux.close();
            aux.setCommandText(s);
            aux.setParams(ateFim);
            aux.open();
        };
        abreAux(QStringLiteral("SELECT * FROM CADDECRETO WHERE DTLAN <= :DTFIM "));
        if (aux.isEmpty()) {
            aux.close();
            progresso(1);
            Insere(QStringLiteral("DeclaracaoNegativa"));
            raiz->SetDeclaracaoNegativa(QStringLiteral("Nenhum dado a declarar"));
            estado(1);
            salva(*doc, {});
            return true;
        }
        aux.close();
        auto* conteudo = raiz->LOAConteudoAtualizado();

        TClientDataSet& q = ini_.QrGeral;
        ini_.DECLARACAO_NEGATIVA(dtfim);
        progresso(q.recordCount());
        Insere(QStringLiteral("Legislacao"));
        for (q.first(); !q.eof(); q.next()) {
            auto* l = conteudo->Legislacao()->Add();
            l->SetTipo(q.asString("TIPO"));
            l->SetNumero(q.asString("LEI") + "/" + q.asString("ANOLEI"));
            avanca();
        }
        estado(1);

        progresso(3);
        Insere(QStringLiteral("SumarioLOA"));
        auto* sum = conteudo->SumarioLOA();
        abreAux(QStringLiteral(
            "SELECT DISTINCT A.PROGRAMA FROM DESDIS A WHERE A.EXTRA = 'N' AND A.DOTAC <> 0 UNION "
            "SELECT DISTINCT A.PROGRAMA FROM DESDIS A WHERE A.EXTRA = 'N' AND A.DOTAC = 0  AND EXISTS "
            "(SELECT Z.NLANC FROM DESALD Z WHERE Z.DTLAN <= :DTFIM AND Z.FICHA = A.FICHA ) ORDER BY 1 "));
        sum->SetQuantidadeProgramas(aux.recordCount());
        avanca();
        abreAux(QStringLiteral(
            "SELECT CAST(SUM(A.DOTAC) + (SELECT COALESCE(SUM(Z.VALOR),0) FROM DESALD Z WHERE "
            "Z.DTLAN <= :DTFIM) AS NUMERIC(14,2)) AS SALDO FROM DESDIS A WHERE A.extra = 'N' "));
        const QString saldo = dinheiro(aux.isEmpty() ? 0.0 : aux.asFloat("SALDO"));
        aux.close();
        sum->SetDespesaTotalProgramas(saldo);
        avanca();
        sum->SetDespesaTotalAcoes(saldo);
        avanca();
        estado(1);

        QString recente, futuro;
        {
            static const QStringList anos{"ANO1", "ANO2", "ANO3", "ANO4"};
            const int k = int(anos.indexOf(campo));
            if (k >= 0) {
                recente = k == 0 ? QStringLiteral("INDICER") : anos[k - 1];
                futuro = anos[k];
            }
        }
        auto programas = [&](const QString& rotulo, const QString& texto_, auto&& novo) {
            bool erro = false;
            if (!sql(rotulo, texto_, ateFim))
                throw TErroZeltra("Os programas do orçamento não puderam ser lidos.");
            int posicao = 0;
            for (q.first(); !q.eof(); q.next()) {
                estado(2);
                const QString programa = q.asString("PROGRAMA");
                if (q.asString("UG").trimmed().isEmpty() || q.asString("UO").trimmed().isEmpty() ||
                    q.asString("UE").trimmed().isEmpty()) {
                    adicionaErro(QStringLiteral(
                        "Classificação da Unidade Gestora e/ou Unidade Orçamentária não pode ser vazia"));
                    erro = true;
                }
                auto* p = novo();
                p->SetCodigoPrograma(programa);
                p->EntidadeOrcamentaria()->SetOrgao(q.asInteger("UG"));
                p->EntidadeOrcamentaria()->SetUO(q.asInteger("UO"));
                p->EntidadeOrcamentaria()->SetUE(q.asInteger("UE"));
                p->SetCustoAnualPrograma(dinheiro(q.asFloat("SALDO")));

                ini_.RETORNA_METASLOA(programa, dtfim);
                TClientDataSet& metas = ini_.CdsMetasPPA;
                if (metas.isEmpty()) {
                    adicionaErro("MODULO CONTAS:(PROGRAMA) " + programa + " NÃO POSSUI INDICADOR NA LDO.");
                    erro = true;
                    auto* ind = p->IndicadorAnual()->Add();
                    ind->SetCodigoIndicador({});
                    ind->SetIndiceRecente("0");
                    ind->SetIndiceFuturo("0");
                } else {
                    if (recente.isEmpty())
                        throw TErroZeltra(
                            "O exercício da LDO não está entre os anos do PPA: sem coluna de índices "
                            "para o programa " +
                            programa + "!");
                    for (metas.first(); !metas.eof(); metas.next()) {
                        auto* ind = p->IndicadorAnual()->Add();
                        ind->SetCodigoIndicador(metas.asString("codtce"));
                        ind->SetIndiceRecente(indice(metas.fieldByName(recente)));
                        ind->SetIndiceFuturo(indice(metas.fieldByName(futuro)));
                    }
                }

                ini_.BUSCA_LOA(dtfim);
                for (aux.first(); !aux.eof(); aux.next()) {
                    auto* a = p->AcaoDoProgramaLOA()->Add();
                    a->EntidadeOrcamentaria()->SetOrgao(aux.asInteger("UG"));
                    a->EntidadeOrcamentaria()->SetUO(aux.asInteger("UO"));
                    a->EntidadeOrcamentaria()->SetUE(aux.asInteger("UE"));
                    a->SetFuncaoGoverno(aux.asString("FUNCAO"));
                    a->SetSubfuncaoGoverno(aux.asString("SUBFUNCAO"));
                    a->SetCodigoAcao(aux.asString("PROJATIV"));
                    QString meta;
                    auto saldoMeta = [&] {
                        TClientDataSet& m = ini_.CdsAux2;
                        const double v = m.active() && !m.isEmpty() ? m.asFloat("SALDOMETA") : 0.0;
                        return QString::number(v, 'g', 15);
                    };
                    if (ini_.SOMAMETA) {
                        ini_.SOMA_META(dtfim, *this);
                        meta = saldoMeta();
                    } else {
                        const QString codigo = ini_.COD_ACAO(dtfim, *this).trimmed();
                        if (codigo.isEmpty()) {
                            meta = dinheiro(0);
                        } else {
                            ini_.SALDO_META(codigo, dtfim, *this);
                            meta = saldoMeta();
                        }
                    }
                    a->MFCFAno()->SetQuantidadeMetaFisica(meta);
                    a->MFCFAno()->SetValorCustoFinanceiro(dinheiro(aux.asFloat("SALDO")));
                }
                canal_.definePosicaoBarra(TBarra::Progresso, ++posicao);
            }
            estado(erro ? 0 : 1);
        };
        programas(QStringLiteral("ProgramaContinuadoLOA"), TdmInicial::PROGRAMA_CONTINUADO_LDO(), [&] {
            return static_cast<OA::TXMLProgramaLOAAT*>(conteudo->ProgramaContinuadoAnual()->Add());
        });
        programas(QStringLiteral("ProgramaNaoContinuadoLOA"), TdmInicial::PROGRAMA_NAO_CONTINUADO_LDO(), [&] {
            return static_cast<OA::TXMLProgramaLOAAT*>(conteudo->ProgramaNaoContinuado()->Add());
        });
        aux.close();

        ini_.QUADRO_18(dtfim);
        if (!q.isEmpty()) {
            auto* quadro = conteudo->QuadroAnexo18();
            progresso(1);
            Insere(QStringLiteral("Quadro18-ReceitaPrevista"));
            quadro->SetReceitaPrevista(ini_.RECEITA_PREVISTA(dtfim));
            estado(1);

            progresso(1);
            Insere(QStringLiteral("Quadro18-PercentualAutorizadoSuplementacao"));
            q.close();
            q.setCommandText(QStringLiteral("select perce from paramorc"));
            q.setParams({});
            q.open();
            const QString perce = q.isEmpty() ? QString() : q.asString("PERCE").trimmed();
            if (perce.isEmpty()) {
                adicionaErro(
                    QStringLiteral("PERCENTUAL AUTORIZADO PARA SUPLEMENTAÇÃO NÃO INFORMADO, ENTRE NO MÓDULO "
                                   "ORÇAMENTO > PARAMETROS > ORÇAMENTARIO E EFETUE A CORREÇÃO."));
                quadro->SetPercentualAutorizadoSuplementacao("0");
                estado(0);
            } else {
                quadro->SetPercentualAutorizadoSuplementacao(dinheiro(q.asFloat("PERCE")));
                estado(1);
            }

            ini_.PERCENTUAL_AUTORIZADO_SUPLEMENTACAO(dtfim);
            progresso(q.recordCount());
            Insere(QStringLiteral("Quadro18-DemonstrativoAltOrc"));
            estado(2);
            const char* const colunas[] = {"SUPLANULACAO", "SUPLEXCESSO", "SUPLSUPERAVIT",
                                           "ESPANULACAO",  "ESPEXCESSO",  "ESPSUPERAVIT"};
            for (q.first(); !q.eof(); q.next()) {
                auto* d = quadro->DemonstrativoAltOrcam()->Add();
                d->Legislacao()->SetTipo(q.asString("TIPO"));
                d->Legislacao()->SetNumero(
                    q.asString("NUMERO") + "/" +
                    QStringLiteral("%1").arg(q.asInteger("ANONUMERO"), 4, 10, QLatin1Char('0')));
                d->SetFinalidade(RemoveAcentos(q.asString("FINALIDADE")));
                d->SetSuplementacaoAnulacao(dinheiro(q.asFloat(colunas[0])));
                d->SetSuplementacaoExcesso(dinheiro(q.asFloat(colunas[1])));
                d->SetSuplementacaoSuperavit(dinheiro(q.asFloat(colunas[2])));
                d->SetEspecialAnulacao(dinheiro(q.asFloat(colunas[3])));
                d->SetEspecialExcesso(dinheiro(q.asFloat(colunas[4])));
                d->SetEspecialSuperavit(dinheiro(q.asFloat(colunas[5])));
                avanca();
            }
            ini_.DEMONSTRATIVO_ALTORC(dtfim);
            const bool vazio = q.isEmpty();
            auto total = [&](int k) { return dinheiro(vazio ? 0.0 : q.asFloat(colunas[k])); };
            quadro->SetTotalSuplementacaoAnulacao(total(0));
            quadro->SetTotalSuplementacaoExcesso(total(1));
            quadro->SetTotalSuplementacaoSuperavit(total(2));
            quadro->SetTotalEspecialAnulacao(total(3));
            quadro->SetTotalEspecialExcesso(total(4));
            quadro->SetTotalEspecialSuperavit(total(5));
            estado(1);
        }
        q.close();
        salva(*doc, {});
        return true;
    } catch (const std::exception& e) {
        falhou(texto(e));
        return false;
    }
}

// ---- Initial multi-year plan --------------------------------------------------------------------------

// Programmes, indicators, actions and revenue estimates of both plan documents; the updated one takes
// the programmes in code order and its goals up to the end of the period of MES.
template <class C> void TRodadaPlanejamento::programasPPA(C* conteudo, const QString& MES) {
    const bool atualizado = !MES.isEmpty();
    TClientDataSet& progs = ini_.CdsPrograma;
    progresso(progs.recordCount());
    const int linhaProgramas = Insere(QStringLiteral("ProgramaPPA"));
    estado(2);
    bool erro = false, semIndicador = false;
    if (atualizado)
        progs.setIndexFieldNames(QStringLiteral("PROGRAMA"));
    TClientDataSet& tab = ini_.CdsFindProg;
    tab.close();
    tab.setCommandText(QStringLiteral("SELECT * FROM TABPROGRAMA"));
    tab.setParams({});
    tab.open();
    tab.setIndexFieldNames(QStringLiteral("PROGRAMA"));
    TClientDataSet& acoes = ini_.CdsDadosAcao;
    auto unidades = [](auto* e, const QString& ug, const QString& uo, const QString& ue) {
        const bool todas = !ug.trimmed().isEmpty() && !uo.trimmed().isEmpty() && !ue.trimmed().isEmpty();
        e->SetOrgao(todas ? ug.toInt() : 0);
        e->SetUO(todas ? uo.toInt() : 0);
        e->SetUE(todas ? ue.toInt() : 0);
        return todas;
    };
    int posicao = 0;
    for (progs.first(); !progs.eof(); progs.next()) {
        const QString programa = progs.asString("PROGRAMA");
        auto* p = conteudo->ProgramaContinuado()->Add();
        p->SetCodigoPrograma(programa);
        if (atualizado) {
        } else if (!tab.locate("PROGRAMA", {programa}))
            adicionaErro("Tipo do Programa n.º " + programa + " não encontrado!!!");
        else if (tab.asString("TIPO").trimmed().isEmpty())
            adicionaErro("Tipo do Programa n.º " + programa + " inválido!!!");
        else if (tab.asString("TIPO") == QLatin1String("A"))
            adicionaErro("O Programa n.º " + programa + " não é válido para o PPA, pois é do tipo Anual!!!");
        if (!unidades(p->EntidadeOrcamentaria(), progs.asString("UG"), progs.asString("UO"),
                      progs.asString("UE"))) {
            erro = true;
            adicionaErro("MODULO PPA:UNIDADE EXECUTORA NÃO INFORMADA PARA O PROGRAMA:" + programa + "-" +
                         progs.asString("NOMEPROGRAMA"));
        }
        p->SetCustoTotalPrograma(dinheiro(progs.asFloat("TOTALPROG")));

        if (atualizado)
            ini_.RETORNA_META_PPA(QStringLiteral("PPA"), progs.asString("CODPROG"), {}, QStringLiteral("A"),
                                  MES, Ano, {}, {}, true);
        else
            ini_.RETORNA_META_PPA(QStringLiteral("PPA"), progs.asString("CODPROG"), {}, QStringLiteral("I"),
                                  {}, {}, {}, {}, false);
        TClientDataSet& metas = ini_.CdsMetasPPA;
        if (metas.isEmpty()) {
            if (atualizado)
                adicionaErro("ERRO: Não foi encontrado nenhum indicador para o Programa n.º " + programa +
                             "! Entre no módulo PPA/LDO no menu PPA > 03 - Programas e informe!");
            else
                adicionaErro("MÓDULO PPA: NÃO EXISTE INDICADOR CADASTRADO PARA O PROGRAMA " + programa);
            erro = true;
            semIndicador = true;
            auto* ind = p->IndicadorPlurianual()->Add();
            ind->SetCodigoIndicador({});
            ind->SetIndiceRecente(atualizado ? QStringLiteral("0") : QString());
            ind->SetIndiceFuturo("0");
            ind->SetQuantidadeAno1("0");
            ind->SetQuantidadeAno2("0");
            ind->SetQuantidadeAno3("0");
            ind->SetQuantidadeAno4("0");
        } else {
            for (metas.first(); !metas.eof(); metas.next()) {
                auto* ind = p->IndicadorPlurianual()->Add();
                ind->SetCodigoIndicador(metas.asString("codtce"));
                ind->SetIndiceRecente(indice(metas.fieldByName("INDICER")));
                ind->SetIndiceFuturo(indice(metas.fieldByName("INDICEF")));
                ind->SetQuantidadeAno1(indice(metas.fieldByName("ANO1")));
                ind->SetQuantidadeAno2(indice(metas.fieldByName("ANO2")));
                ind->SetQuantidadeAno3(indice(metas.fieldByName("ANO3")));
                ind->SetQuantidadeAno4(indice(metas.fieldByName("ANO4")));
            }
        }

        acoes.setFiltro([programa](const TClientDataSet& c) { return c.asString("PROGRAMA") == programa; });
        for (acoes.first(); !acoes.eof(); acoes.next()) {
            auto* a = p->AcaoDoProgramaPPA()->Add();
            if (!unidades(a->EntidadeOrcamentaria(), acoes.asString("ORGAO"), acoes.asString("UO"),
                          acoes.asString("UE"))) {
                erro = true;
                adicionaErro("MODULO PPA:UNIDADE EXECUTORA NÃO INFORMADA PARA O PROGRAMA:" + programa +
                             " AÇÃO:" + acoes.asString("PROJATIV"));
            }
            a->SetCodigoAcao(
                TdmInicial::VALIDA_ACAO("PPA - Programa:" + programa, acoes.asString("PROJATIV")));
            decltype(a->MFCFAno1()) anos[] = {a->MFCFAno1(), a->MFCFAno2(), a->MFCFAno3(), a->MFCFAno4()};
            for (int k = 0; k < 4; ++k) {
                anos[k]->SetQuantidadeMetaFisica(
                    QString::number(acoes.asFloat(QStringLiteral("META%1").arg(k + 1)), 'g', 15));
                anos[k]->SetValorCustoFinanceiro(
                    dinheiro(acoes.asFloat(QStringLiteral("VALOR%1").arg(k + 1))));
            }
        }
        canal_.definePosicaoBarra(TBarra::Progresso, ++posicao);
    }
    acoes.setFiltro({});
    marcaEtapa(linhaProgramas, (atualizado ? semIndicador : erro) ? 0 : 1);
    if (atualizado) {
        progs.setIndexFieldNames(QStringLiteral("TIPOPROGRAMA"));
        progs.setIndiceDescendente(QStringLiteral("TIPOPROGRAMA"));
    }

    TClientDataSet& receitas = ini_.CdsReceita;
    progresso(receitas.recordCount());
    Insere(QStringLiteral("EstimativaReceitaPPA"));
    estado(2);
    posicao = 0;
    for (receitas.first(); !receitas.eof(); receitas.next()) {
        auto* r = conteudo->EstimativaReceitasPPA()->Add();
        r->Receita()->SetTipo(receitas.asString("TIPO"));
        r->Receita()->SetCodigo(receitas.asString("CODIGO"));
        r->SetReceitaDeducao(receitas.asString("RECEITADEDUCAO"));
        const QString valores[] = {dinheiro(receitas.asFloat("ANO1")), dinheiro(receitas.asFloat("ANO2")),
                                   dinheiro(receitas.asFloat("ANO3")), dinheiro(receitas.asFloat("ANO4"))};
        r->SetValorAno1(QString(valores[0]).remove('-'));
        r->SetValorAno2(QString(valores[1]).remove('-'));
        r->SetValorAno3(QString(valores[2]).remove('-'));
        r->SetValorAno4(QString(valores[3]).remove('-'));
        canal_.definePosicaoBarra(TBarra::Progresso, ++posicao);
    }
    estado(1);
}

bool TRodadaPlanejamento::PPA_INICIAL() {
    const QString nome = "ZELTRA_PPA_INICIAL_" + Ano + "_A.XML";
    try {
        std::unique_ptr<TXMLDocument> doc;
        auto* raiz = abre<PI::TXMLPPAInicial_t>(doc, nome, QStringLiteral("PPAInicial"), XSD_PPA_INICIAL,
                                                QStringLiteral("PLAN-PPA-INICIAL"));
        dm_.QrCliente.close();
        dm_.QrCliente.open();
        raiz->Descritor()->SetAnoExercicio(dm_.QrCliente.asInteger("MEXER"));
        TClientDataSet& q = ini_.QrGeral;
        auto abreQ = [&](const QString& s) {
            q.close();
            q.setCommandText(s);
            q.setParams({});
            q.open();
        };
        abreQ(QStringLiteral("SELECT * FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'"));
        raiz->Descritor()->SetAnoInicioPPA(q.isEmpty() ? QString() : q.asString("ANOINI"));
        estado(1);

        Insere(QStringLiteral("Legislacao"));
        estado(1);
        auto* conteudo = raiz->PPAConteudo();
        auto* lei = conteudo->Legislacao()->Add();
        lei->SetTipo("03");
        const QString numero = q.isEmpty() ? QString() : q.asString("LEI").trimmed();
        if (!numero.isEmpty()) {
            const QDate data = q.fieldByName("DTLEI").toDate();
            lei->SetNumero(numero + "/" + QString::number(data.isValid() ? data.year() : 1899));
        } else {
            adicionaErro(
                QStringLiteral("ERRO: O Numero da Lei de PPA não foi informada! Entre no módulo PPA/LDO no "
                               "menu PPA > 02 - Lei do PPA e informe!"));
            estado(0);
            lei->SetNumero("0/" + Ano);
        }
        q.close();

        ini_.PreparaSumario();
        ini_.RETORNA_PROGRAMA(QStringLiteral("PPA"), QStringLiteral("I"), {}, {}, {});
        ini_.RETORNA_DADOSACAO(QStringLiteral("PPA"), {}, QStringLiteral("I"), {}, {}, {}, {}, false);
        ini_.RETORNA_RECEITA();
        if (ini_.Sumario.state() != TEstadoDataSet::Navegando)
            ini_.Sumario.post();
        Insere(QStringLiteral("Sumario"));
        estado(2);
        auto* sum = conteudo->SumarioPPA();
        sum->SetQuantidadeProgramas(ini_.Sumario.asInteger("QTDPROGRAMAS"));
        sum->SetPrevisaoTotalReceitas(dinheiro(ini_.Sumario.asFloat("TOTALRECEITA")));
        sum->SetDespesaTotalProgramas(dinheiro(ini_.Sumario.asFloat("TOTALPROGRAMA")));
        sum->SetDespesaTotalAcoes(dinheiro(ini_.Sumario.asFloat("TOTALACAO")));
        estado(1);

        programasPPA(conteudo, QString());
        salva(*doc, {});
        return true;
    } catch (const std::exception& e) {
        falhou(texto(e));
        return false;
    }
}

// ---- Updated multi-year plan --------------------------------------------------------------------------

bool TRodadaPlanejamento::PPA_ATUAL(const QString& MES) {
    const int mes = MES.toInt();
    const int quadrimestre = mes == 4 ? 1 : mes == 8 ? 2 : mes == 12 ? 3 : 0;
    const QString nome = "ZELTRA_PPA_ATUALIZADO_" + Ano + "_" +
                         QStringLiteral("%1").arg(quadrimestre, 2, 10, QLatin1Char('0')) + "QUAD_A.XML";
    try {
        const int ano = Ano.toInt();
        std::unique_ptr<TXMLDocument> doc;
        auto* raiz = abre<PA::TXMLPPAAtualizado_t>(doc, nome, QStringLiteral("PPAAtualizado"),
                                                   XSD_PPA_ATUALIZADO, QStringLiteral("PLAN-PPA-ATUALIZADO"));
        dm_.QrAux.close();
        dm_.QrAux.setCommandText(
            QStringLiteral("SELECT * FROM PPA_CADASTRO WHERE MODULO = 'PPA' AND TIPO_LANC = 'NV'"));
        dm_.QrAux.setParams({});
        dm_.QrAux.open();
        raiz->Descritor()->SetAnoInicioPPA(dm_.QrAux.isEmpty() ? QString() : dm_.QrAux.asString("ANOINI"));
        dm_.QrAux.close();
        if (quadrimestre > 0)
            raiz->Descritor()->SetMesExercicio(MES);
        estado(1);

        TClientDataSet& q = ini_.QrGeral;
        q.close();
        q.setCommandText(
            QStringLiteral("SELECT * FROM PPA_CADASTRO WHERE MODULO = 'ALT' AND DTINIALT <= :FIM union "
                           "select * from ppa_cadastro where modulo = 'PPA' "));
        q.setParams({{"FIM", QDate(ano, mes, UltimoDiaMes(mes, ano))}});
        q.open();
        progresso(q.recordCount());
        Insere(QStringLiteral("Legislacao"));
        estado(1);
        auto* conteudo = raiz->PPAConteudoAtualizado();
        for (q.first(); !q.eof(); q.next()) {
            auto* l = conteudo->Legislacao()->Add();
            l->SetTipo("03");
            const QString lei = q.asString("LEI").trimmed();
            if (!lei.isEmpty()) {
                const QDate data = q.fieldByName("DTLEI").toDate();
                l->SetNumero(lei + "/" + QString::number(data.isValid() ? data.year() : 1899));
            } else {
                adicionaErro(
                    "ERRO: O Numero da Lei de Alteração não foi informada! Entre no módulo PPA/LDO no menu "
                    "Alteração > 02 - Alterações e informe ! (Cod.Lei:  " +
                    q.asString("CODLEI") + ")");
                estado(0);
                l->SetNumero("0/" + Ano);
            }
            avanca();
        }
        q.close();

        ini_.PreparaSumario();
        ini_.RETORNA_PROGRAMA(QStringLiteral("PPA"), QStringLiteral("A"), MES, Ano, {});
        ini_.RETORNA_DADOSACAO(QStringLiteral("PPA"), {}, QStringLiteral("A"), MES, Ano, {}, {}, false);
        ini_.RETORNA_RECEITA();
        if (ini_.Sumario.state() != TEstadoDataSet::Navegando)
            ini_.Sumario.post();
        progresso(4);
        Insere(QStringLiteral("Sumario"));
        estado(2);
        auto* sum = conteudo->SumarioPPA();
        sum->SetQuantidadeProgramas(ini_.Sumario.asInteger("QTDPROGRAMAS"));
        sum->SetPrevisaoTotalReceitas(dinheiro(ini_.Sumario.asFloat("TOTALRECEITA")));
        sum->SetDespesaTotalProgramas(dinheiro(ini_.Sumario.asFloat("TOTALPROGRAMA")));
        sum->SetDespesaTotalAcoes(dinheiro(ini_.Sumario.asFloat("TOTALACAO")));
        estado(1);

        programasPPA(conteudo, MES);
        salva(*doc, {});
        return true;
    } catch (const std::exception& e) {
        falhou(texto(e));
        return false;
    }
}

// ---- Updated budget guidelines ------------------------------------------------------------------------

bool TRodadaPlanejamento::LDO_ATUAL(const QString& MES) {
    dm_.CdsAux.close();
    dm_.CdsAux.setCommandText(QStringLiteral("select * from ppa_cadastro where modulo = 'LDO' "));
    dm_.CdsAux.setParams({});
    dm_.CdsAux.open();
    if (dm_.CdsAux.isEmpty() || dm_.CdsAux.asString("LEI").trimmed().isEmpty()) {
        adicionaErro(QStringLiteral("Lei da LDO não informada..."));
        throw TParadaPlanejamento{};
    }
    const QVariant vigencia = dm_.CdsAux.fieldByName("VIGINI");
    dm_.CdsAux.close();

    const int mes = MES.toInt();
    const int ano = Ano.toInt();
    const int quadrimestre = mes == 4 ? 1 : mes == 8 ? 2 : 3;
    const QString nome = "ZELTRA_LDO_ATUALIZADO_" + Ano + "_" +
                         QStringLiteral("%1").arg(quadrimestre, 2, 10, QLatin1Char('0')) + "QUAD_A.XML";
    try {
        const QDate fim(ano, mes, UltimoDiaMes(mes, ano));
        const QVariant inicio = mes == 4 ? vigencia : QVariant(QDate(ano, mes == 8 ? 5 : 9, 1));
        std::unique_ptr<TXMLDocument> doc;
        auto* raiz = abre<LA::TXMLLDOAtualizada_t>(doc, nome, QStringLiteral("LDOAtualizada"),
                                                   XSD_LDO_ATUALIZADA, QStringLiteral("PLAN-LDO-ATUALIZADA"));
        raiz->Descritor()->SetMesExercicio(MES);
        estado(1);
        auto* conteudo = raiz->LDOConteudoAtualizado();

        TClientDataSet& q = ini_.QrGeral;
        q.close();
        q.setCommandText(
            QStringLiteral("SELECT * FROM PPA_CADASTRO WHERE MODULO = 'ALT' AND DTINIALT >= :INICIO AND "
                           "DTINIALT <= :FIM UNION SELECT * FROM PPA_CADASTRO WHERE MODULO = 'LDO' "));
        q.setParams({{"INICIO", inicio}, {"FIM", fim}});
        q.open();
        progresso(q.recordCount());
        Insere(QStringLiteral("Legislacao"));
        bool erro = false;
        for (q.first(); !q.eof(); q.next()) {
            auto* l = conteudo->Legislacao()->Add();
            l->SetTipo("03");
            const QString lei = q.asString("LEI").trimmed();
            if (!lei.isEmpty()) {
                const QDate data = q.fieldByName("DTLEI").toDate();
                l->SetNumero(SomenteNumeros(lei) + "/" +
                             QString::number(data.isValid() ? data.year() : 1899));
            } else {
                l->SetNumero("0/" + Ano);
                erro = true;
                if (q.asString("MODULO") == QLatin1String("ALT"))
                    adicionaErro(
                        "ERRO: O Numero da Lei de Alteração do cadastro com o código " +
                        q.asString("CODLEI") +
                        " não foi informada! Entre no módulo PPA/LDO no menu Alteração > 01 - Alterações "
                        "clique no botão \"Cad.Leis\" e informe!");
                else
                    adicionaErro(
                        QStringLiteral("ERRO: O Numero da Lei da LDO não foi informada! Entre no módulo "
                                       "PPA/LDO no menu PPA > 02 - Lei do PPA e informe!"));
            }
            avanca();
        }
        q.close();
        estado(erro ? 0 : 1);

        Insere(QStringLiteral("SumarioLDOAtualizado"));
        estado(2);
        ini_.PreparaSumario();
        ini_.RETORNA_PROGRAMA(QStringLiteral("LDO"), QStringLiteral("A"), MES, Ano, {});
        if (ini_.Sumario.state() != TEstadoDataSet::Navegando)
            ini_.Sumario.post();
        conteudo->SumarioLDO()->SetQuantidadeProgramas(ini_.Sumario.asInteger("QTDPROGRAMAS"));
        estado(1);

        ini_.CdsPrograma.first();
        metasEProgramas(conteudo, true);
        salva(*doc, {});
        return true;
    } catch (const std::exception& e) {
        falhou(texto(e));
        return false;
    }
}

// ---- Initial annual budget ----------------------------------------------------------------------------

bool TRodadaPlanejamento::LOA_INICIAL() {
    const QString nome = "ZELTRA_LOA_INICIAL_" + Ano + "_A.XML";
    const QString campo = ini_.CAMPO_LDO(QStringLiteral("CAMPO"));
    canal_.defineLegenda(nome);
    canal_.processaMensagens();
    try {
        if (!dm_.QrCliente.active())
            dm_.QrCliente.open();
        std::unique_ptr<TXMLDocument> doc;
        auto* raiz = abre<OI::TXMLLOAInicial_t>(doc, nome, QStringLiteral("LOAInicial"), XSD_LOA_INICIAL,
                                                QStringLiteral("PLAN-LOA-INICIAL"));
        estado(1);
        auto* conteudo = raiz->LOAConteudo();
        TClientDataSet& q = ini_.QrGeral;
        q.close();
        q.setCommandText(QStringLiteral("SELECT lei||'/'||extract(year from dtlei) as lei FROM PARAMORC "));
        q.setParams({});
        q.open();
        if (q.isEmpty()) {
            Insere(QStringLiteral("Leis/Decretos"));
            estado(0);
            adicionaErro(QStringLiteral("ERRO: Lei da LOA não cadastrada!"));
        } else {
            Insere("Lei: " + q.asString("LEI"));
            estado(1);
            auto* l = conteudo->Legislacao()->Add();
            l->SetTipo("03");
            l->SetNumero(q.asString("LEI"));
        }
        q.close();

        ini_.PreparaSumario();
        ini_.Sumario.setFieldValue("TOTALACAO", 0.0);
        ini_.RETORNA_PROGRAMALOAINICIAL();
        ini_.RETORNA_DADOSACOESLOA();
        if (ini_.Sumario.state() != TEstadoDataSet::Navegando)
            ini_.Sumario.post();
        Insere(QStringLiteral("SumarioLOA"));
        estado(2);
        auto* sum = conteudo->SumarioLOA();
        sum->SetQuantidadeProgramas(ini_.Sumario.asInteger("QTDPROGRAMAS"));
        sum->SetDespesaTotalProgramas(dinheiro(ini_.Sumario.asFloat("TOTALPROGRAMA")));
        sum->SetDespesaTotalAcoes(dinheiro(ini_.Sumario.asFloat("TOTALACAO")));
        estado(1);

        TClientDataSet& progs = ini_.CdsPrograma;
        progresso(progs.recordCount());
        Insere(QStringLiteral("ProgramaLOA"));
        estado(2);
        bool erro = false;
        dm_.QrAtualiza.fecha();
        dm_.QrAtualiza.setSql(
            QStringLiteral("SELECT DISTINCT A.PROGRAMA FROM DESORC A WHERE NOT EXISTS (SELECT 1 FROM "
                           "PPA_PROGRAMA B WHERE B.LDO = 'S' AND B.PROGRAMA = A.PROGRAMA) ORDER BY "
                           "A.PROGRAMA"));
        dm_.QrAtualiza.abre();
        while (!dm_.QrAtualiza.eof()) {
            const QString p = dm_.QrAtualiza.texto("PROGRAMA");
            adicionaErro(
                "LOA->PROGRAMA " + p +
                " NÃO CADASTRADO NA LDO! ENTRE NO MÓDULO PPA/LDO E CADASTRE NOS PROGRAMAS DO PPA E IMPORTE "
                "PARA A LDO!(PROGRAMA " +
                p + ")");
            erro = true;
            dm_.QrAtualiza.proximo();
        }
        dm_.QrAtualiza.fecha();

        TClientDataSet& tab = ini_.CdsFindProg;
        tab.close();
        tab.setCommandText(QStringLiteral("SELECT * FROM TABPROGRAMA"));
        tab.setParams({});
        tab.open();
        tab.setIndexFieldNames(QStringLiteral("PROGRAMA"));
        const QString data = "01.01." + Ano;
        TClientDataSet& acoes = ini_.CdsDadosAcao;
        int posicao = 0;
        for (progs.first(); !progs.eof(); progs.next()) {
            const QString codigo = progs.asString("PROGRAMA");
            QString tipo;
            if (!tab.locate("PROGRAMA", {codigo})) {
                adicionaErro("Tipo do Programa n.º " + codigo + " não encontrado!!!");
                erro = true;
            } else {
                tipo = tab.asString("TIPO");
                if (tipo.trimmed().isEmpty()) {
                    adicionaErro("Tipo do Programa n.º " + codigo + " inválido!!!");
                    erro = true;
                }
            }
            const bool naoContinuado = tipo == QLatin1String("A");
            OI::TXMLProgramaLOA* p =
                naoContinuado ? static_cast<OI::TXMLProgramaLOA*>(conteudo->ProgramaNaoContinuado()->Add())
                              : static_cast<OI::TXMLProgramaLOA*>(conteudo->ProgramaContinuadoAnual()->Add());
            p->SetCodigoPrograma(codigo);
            p->EntidadeOrcamentaria()->SetOrgao(progs.asInteger("ORGAO"));
            p->EntidadeOrcamentaria()->SetUO(progs.asInteger("UO"));
            p->EntidadeOrcamentaria()->SetUE(progs.asInteger("UE"));
            p->SetCustoAnualPrograma(dinheiro(progs.asFloat("TOTALPROG")));

            ini_.RETORNA_METASLOA(codigo, data);
            QString recente = QStringLiteral("INDICER"), futuro = QStringLiteral("INDICEF");
            if (!naoContinuado) {
                static const QStringList anos{"ANO1", "ANO2", "ANO3", "ANO4"};
                const int k = int(anos.indexOf(campo));
                if (k < 0)
                    throw TErroZeltra(
                        "O exercício da LDO não está entre os anos do PPA: sem coluna de índices "
                        "para o programa " +
                        codigo + "!");
                recente = k == 0 ? QStringLiteral("INDICER") : anos[k - 1];
                futuro = anos[k];
            }
            TClientDataSet& metas = ini_.CdsMetasPPA;
            const QString semIndicador =
                "ERRO: Indicador da meta não pode ser vazio! Entre no Módulo PPA/LDO > Menu "
                "PPA > 03 - Programas e informe!(Programa " +
                codigo + ")";
            if (metas.isEmpty()) {
                auto* ind = p->IndicadorAnual()->Add();
                adicionaErro(semIndicador);
                erro = true;
                ind->SetCodigoIndicador({});
                ind->SetIndiceRecente("0");
                ind->SetIndiceFuturo("0");
            } else {
                for (metas.first(); !metas.eof(); metas.next()) {
                    auto* ind = p->IndicadorAnual()->Add();
                    const QString cod = metas.asString("codtce");
                    if (cod.trimmed().isEmpty() || cod.trimmed() == QLatin1String("0")) {
                        adicionaErro(naoContinuado
                                         ? semIndicador
                                         : "ERRO: Indicador da meta não pode ser vazio! Entre no Módulo "
                                           "PPA/LDO > Menu PPA > 03 - Programas e informe outro "
                                           "indicador!(Programa " +
                                               codigo + ")");
                        erro = true;
                    }
                    ind->SetCodigoIndicador(cod);
                    ind->SetIndiceRecente(indice(metas.fieldByName(recente)));
                    ind->SetIndiceFuturo(indice(metas.fieldByName(futuro)));
                }
            }

            acoes.setFiltro([codigo](const TClientDataSet& c) { return c.asString("PROGRAMA") == codigo; });
            for (acoes.first(); !acoes.eof(); acoes.next()) {
                auto* a = p->AcaoDoProgramaLOA()->Add();
                a->EntidadeOrcamentaria()->SetOrgao(acoes.asInteger("ORGAO"));
                a->EntidadeOrcamentaria()->SetUO(acoes.asInteger("UO"));
                a->EntidadeOrcamentaria()->SetUE(acoes.asInteger("UE"));
                a->SetFuncaoGoverno(TdmInicial::VALIDA_FUNCAO("LOA", acoes.asString("FUNCAO"), *this, i_));
                a->SetSubfuncaoGoverno(acoes.asString("SUBFUNCAO"));
                a->SetCodigoAcao(TdmInicial::VALIDA_ACAO("LOA", acoes.asString("PROJATIV")));
                a->MFCFAno()->SetQuantidadeMetaFisica(dinheiro(acoes.asFloat("META1")));
                a->MFCFAno()->SetValorCustoFinanceiro(dinheiro(acoes.asFloat("VALOR1")));
            }
            canal_.definePosicaoBarra(TBarra::Progresso, ++posicao);
            estado(erro ? 0 : 1);
        }
        acoes.setFiltro({});
        if (progs.isEmpty())
            estado(erro ? 0 : 1);

        dm_.CdsAux.close();
        dm_.CdsAux.setCommandText(QStringLiteral("SELECT A.FICHA, A.EMPRESA, A.CODLO, A.CFPRO, A.CATEC FROM "
                                                 "DESORC A WHERE NOT EXISTS (SELECT 1 FROM "
                                                 "PPA_ACOES B INNER JOIN PPA_PROGRAMA C ON C.CODPROG = "
                                                 "B.CODPROG WHERE C.LDO = 'S' AND B.EMPRESA = "
                                                 "A.EMPRESA AND B.PODER = A.PODER AND B.ORGAO = A.ORGAO AND "
                                                 "B.UNIDADE = A.UNIDADE AND B.PROJATIV = "
                                                 "A.PROJATIV AND B.FUNCAO = A.FUNCAO AND B.SUBFUNCAO = "
                                                 "A.SUBFUNCAO AND C.PROGRAMA = A.PROGRAMA) ORDER BY "
                                                 "A.FICHA"));
        dm_.CdsAux.setParams({});
        dm_.CdsAux.open();
        for (dm_.CdsAux.first(); !dm_.CdsAux.eof(); dm_.CdsAux.next())
            adicionaErro("ERRO: Funcional da Ficha: " + dm_.CdsAux.asString("FICHA") + " (Empresa: " +
                         dm_.CdsAux.asString("EMPRESA") + ", CODLO: " + dm_.CdsAux.asString("CODLO") +
                         ", CFPRO: " + dm_.CdsAux.asString("CFPRO") + ") não consta na LDO do exercício!!! ");
        dm_.CdsAux.close();

        salva(*doc, {});
        return true;
    } catch (const std::exception& e) {
        falhou(texto(e));
        return false;
    }
}
