#include "monthly/TGravacaoMensal.h"
#include "bindings/TDocumentoMensal.h"
#include "core/TDM.h"
#include "core/TErroBanco.h"
#include "core/TRestauracaoRodada.h"
#include "monthly/TdmMensais.h"
#include <QDir>
#include <QFile>
#include <algorithm>

namespace {
const QString kAtencao = QStringLiteral("Atenção");
} // namespace

QString CaminhoSaida(const QString& pasta, const QString& nome) {
    return QDir(pasta).filePath(nome);
}

TRemocaoSaida ApagaArquivoSaida(TdmMensais& dm, const QString& caminho, const std::vector<int>& linhas) {
    if (!QFile::exists(caminho))
        return TRemocaoSaida::Ausente;
    std::optional<TRestauracaoRodada::TAnterior> anterior;
    try {
        if (dm.restauracao)
            anterior = dm.restauracao->Preserva(caminho);
    } catch (const TErroArquivo& e) {
        dm.adicionaLinhaMemo(QStringLiteral("ERRO: ") + e.mensagem());
        return TRemocaoSaida::Mantido;
    }
    QFile arquivo(caminho);
    if (!arquivo.remove()) {
        dm.adicionaLinhaMemo(
            QStringLiteral("ERRO: Não foi possível remover o arquivo \"%1\": %2")
                .arg(QDir::toNativeSeparators(caminho), MotivoSistema(caminho, arquivo.errorString())));
        return TRemocaoSaida::Mantido;
    }
    if (anterior)
        dm.restauracao->Registra(std::move(*anterior), linhas);
    return TRemocaoSaida::Removido;
}

TAvancoRestauracao AvancoRestauracao(TdmMensais& dm, const QString& legenda) {
    return [&dm, legenda, mostrada = false](qint64 feitos, qint64 total) mutable {
        if (!mostrada) {
            dm.alteraLabel(legenda);
            mostrada = true;
        }
        constexpr int kEscala = 1000; // thousandths: a month's staging holds more rows than a bar counts
        const int posicao = total > 0 ? int(feitos * kEscala / total) : kEscala; // never above kEscala
        dm.atualizaProgressBar(TBarra::Progresso, posicao, kEscala, false, false);
        dm.canal().atualizaTela();
    };
}

TGravacaoMensal::TGravacaoMensal(TdmMensais& dm, const QString& nome, int mes, const QString& logPcasp,
                                 int profundidadeRegistro)
    : dm_(dm), caminho_(CaminhoSaida(dm.CAM, nome)), tipo_(TipoEscritorMensal(mes)), logPcasp_(logPcasp),
      mm_(QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))),
      primeiraLinha_(dm.canal().quantidadeLinhas()) {
    relatorio_.profundidadeRegistro = profundidadeRegistro;
    RegistraRegrasEscritorMensais();
}

// A document left before its save (a cancel, an error that stopped it) was never written: none of its
// rows reads as done or under way, and no file is named above the bars. One with nothing to send says so
// with SemArquivo.
TGravacaoMensal::~TGravacaoMensal() {
    if (tentou_ || semArquivo_)
        return;
    falhaLinhas(true);
    // Nothing above the bars names the file; a cancel's line names it from there first.
    if (!dm_.CANCELADA())
        dm_.alteraLabel({});
}

void TGravacaoMensal::falhaLinhas(bool soAbertas) {
    const int atual = dm_.i;
    for (int linha = std::max(0, primeiraLinha_); linha < dm_.canal().quantidadeLinhas(); ++linha) {
        const int estado = dm_.canal().estadoLinha(linha);
        if (soAbertas && estado != eslConcluida && estado != eslAndamento)
            continue;
        dm_.i = linha;
        dm_.alteraStatusXML(eslFalhou);
    }
    dm_.i = atual;
}

bool TGravacaoMensal::falha(const QString& mensagem, bool coletor) {
    arquivo_.reset();
    // Every row the document listed since the saving began fails with it.
    falhaLinhas(false);
    dm_.adicionaLinhaMemo(QStringLiteral("ERRO: ") + mensagem);
    // What the run staged for the file goes back now, before the box: the month keeps what was sent.
    if (dm_.restauracao) {
        const TDesfeito desfeito = dm_.restauracao->DesfazRegistros(
            dm_.conexao(), caminho_,
            AvancoRestauracao(dm_,
                              QStringLiteral("Desfazendo os registros do arquivo que não foi gravado...")));
        if (!desfeito.texto.isEmpty())
            dm_.adicionaLinhaMemo(desfeito.texto);
    }
    // Nothing above the bars names a file that was not written.
    dm_.alteraLabel({});
    // One box: the error, and the collector only where it can be what held the file.
    dm_.MsgDialog(coletor ? ComAvisoColetor(mensagem) : mensagem, kAtencao, FlagsMsg::IconeAviso);
    return false;
}

// One line per record; the file is well formed, but the data need a look at the source.
void TGravacaoMensal::relataCorrigidos() {
    if (relatorio_.corrigidos.empty())
        return;
    for (const TRegistroCorrigidoXML& r : relatorio_.corrigidos)
        dm_.adicionaLinhaMemo(
            QStringLiteral(
                "ERRO: Caractere inválido substituído por espaço no registro %1 (linha %2 do arquivo "
                "\"%3\"), campo(s): %4")
                .arg(r.registro)
                .arg(r.linha)
                .arg(caminho_, r.campos.join(QStringLiteral(", "))));
    dm_.alteraStatusXML(eslFalhou);
}

std::optional<TRestauracaoRodada::TAnterior> TGravacaoMensal::preservaAnterior() {
    if (!dm_.restauracao)
        return std::nullopt;
    return dm_.restauracao->Preserva(caminho_);
}

void TGravacaoMensal::registraAnterior(std::optional<TRestauracaoRodada::TAnterior> anterior) {
    if (!anterior)
        return;
    // The document's rows, which a put-back shows undone.
    std::vector<int> linhas;
    for (int linha = primeiraLinha_; linha < dm_.canal().quantidadeLinhas(); ++linha)
        linhas.push_back(linha);
    dm_.restauracao->Registra(std::move(*anterior), linhas);
}

void TGravacaoMensal::gravaLog() {
    if (logPcasp_.isEmpty())
        return;
    const qint64 chave = GravaLogPCASP(mm_, logPcasp_);
    if (chave != 0 && dm_.restauracao)
        dm_.restauracao->GuardaDesfazer([chave](TConexao& c) { ApagaLogPCASP(c, chave); }, caminho_);
}

// The steps of a save; a failure is told once, with the rows, the log and a box.
bool TGravacaoMensal::tenta(const std::function<void()>& passos) {
    tentou_ = true;
    dm_.linhaEncerrada = dm_.canal().quantidadeLinhas() - 1;
    try {
        passos();
    } catch (const TErroArquivo& e) {
        return falha(e.mensagem(), e.coletorPodeSerCausa());
    } catch (const std::exception& e) {
        return falha(TextoDoErro(e), false);
    }
    relataCorrigidos();
    return true;
}

bool TGravacaoMensal::Grava(const TXMLDocument& doc) {
    return tenta([&] {
        auto anterior = preservaAnterior();
        GravaArquivoXML(doc.XML(), caminho_, tipo_, &relatorio_);
        registraAnterior(std::move(anterior));
        ++dm_.ArquivosGravados;
        gravaLog();
    });
}

void TGravacaoMensal::IniciaFluxo(TXMLDocument& doc, TXMLNode* lista) {
    try {
        arquivo_ = std::make_unique<TArquivoXML>(caminho_, tipo_, &relatorio_);
    } catch (const TErroArquivo& e) {
        // Told by Conclui; the document is still built in memory meanwhile.
        erroFluxo_ = e;
        return;
    }
    doc.EscreveEmFluxo(lista, [this](const QString& linha) {
        if (erroFluxo_)
            return;
        try {
            arquivo_->Linha(linha);
        } catch (const TErroArquivo& e) {
            erroFluxo_ = e;
        }
    });
}

bool TGravacaoMensal::Conclui(TXMLDocument& doc) {
    if (!arquivo_ && !erroFluxo_)
        return Grava(doc);
    return tenta([&] {
        doc.ConcluiFluxo();
        if (erroFluxo_)
            throw *erroFluxo_;
        auto anterior = preservaAnterior();
        arquivo_->Conclui();
        arquivo_.reset();
        registraAnterior(std::move(anterior));
        ++dm_.ArquivosGravados;
        gravaLog();
    });
}
