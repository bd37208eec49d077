#include "core/TRestauracaoRodada.h"
#include "core/Configuracao.h"
#include "core/GravaArquivoXML.h"
#include "core/ICanalRodada.h"
#include "core/TEscopoTransacao.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <set>

namespace {

// Copies 1 MiB at a time: a current-accounts file may be larger than the memory it is worth holding.
bool Copia(QIODevice& de, QIODevice& para) {
    constexpr qint64 kPedaco = 1 << 20;
    while (!de.atEnd()) {
        const QByteArray parte = de.read(kPedaco);
        if (parte.isEmpty() && !de.atEnd())
            return false;
        if (para.write(parte) != parte.size())
            return false;
    }
    return true;
}

// The bytes of `copia` written whole to `destino`; the error, empty when they were.
QString Grava(QTemporaryFile& copia, const QString& destino) {
    QSaveFile saida(destino);
    if (!copia.seek(0))
        return copia.errorString();
    if (!saida.open(QIODevice::WriteOnly))
        return saida.errorString();
    if (!Copia(copia, saida)) {
        const QString erro =
            saida.error() != QFileDevice::NoError ? saida.errorString() : copia.errorString();
        saida.cancelWriting();
        return erro;
    }
    return saida.commit() ? QString() : saida.errorString();
}

// A name in `pasta` no file holds yet: `nome`, or `nome` with a number.
QString NomeLivre(const QString& pasta, const QString& nome) {
    const QDir dir(pasta);
    for (int n = 1; n < 100; ++n) {
        const QString candidato = dir.filePath(n == 1 ? nome : QStringLiteral("%1-%2").arg(nome).arg(n));
        if (!QFileInfo::exists(candidato))
            return candidato;
    }
    return {};
}

// The earlier bytes of a file that could not be put back, kept under a name the user can find: beside
// the file, else in the user's application-data folder, else the temporary copy itself stays.
QString GuardaCopia(const QString& arquivo, QTemporaryFile& copia) {
    const QString nome = QFileInfo(arquivo).fileName() + QStringLiteral(".anterior");
    QStringList pastas{QFileInfo(arquivo).absolutePath()};
    try {
        pastas << PastaUsuario();
    } catch (const std::exception&) {
    }
    for (const QString& pasta : pastas) {
        QDir().mkpath(pasta);
        const QString destino = NomeLivre(pasta, nome);
        if (!destino.isEmpty() && Grava(copia, destino).isEmpty())
            return destino;
    }
    copia.setAutoRemove(false);
    return copia.fileName();
}

QString Nativo(const QString& caminho) {
    return QDir::toNativeSeparators(caminho);
}

} // namespace

TRestauracaoRodada::TRestauracaoRodada() = default;

TRestauracaoRodada::~TRestauracaoRodada() = default;

void TRestauracaoRodada::GuardaArquivo(const QString& arquivo, const std::vector<int>& linhas) {
    if (const auto it = arquivos_.find(arquivo); it != arquivos_.end()) {
        for (int l : linhas)
            if (std::find(it->second.linhas.begin(), it->second.linhas.end(), l) == it->second.linhas.end())
                it->second.linhas.push_back(l);
        return;
    }
    const QFileInfo info(arquivo);
    if (!info.exists()) {
        arquivos_.emplace(arquivo, Arquivo{nullptr, linhas});
        return;
    }
    // A folder in the file's place is no document: the writer cannot replace it either.
    if (!info.isFile())
        return;
    QFile origem(arquivo);
    if (!origem.open(QIODevice::ReadOnly))
        throw TErroArquivo(arquivo,
                           QStringLiteral("o arquivo anterior não pôde ser lido para ser preservado (%1)")
                               .arg(origem.errorString()));
    auto copia =
        std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("zeltraXXXXXX")));
    // The temporary folder is not the output folder: the collector cannot be what refused it.
    if (!copia->open() || !Copia(origem, *copia) || !copia->flush())
        throw TErroArquivo(arquivo,
                           QStringLiteral("o arquivo anterior não pôde ser preservado na pasta temporária "
                                          "\"%1\" (%2)")
                               .arg(Nativo(QDir::tempPath()), copia->errorString()),
                           false);
    arquivos_.emplace(arquivo, Arquivo{std::move(copia), linhas});
}

TDesfeito TRestauracaoRodada::restaura(const QString& arquivo, Arquivo& guardado) {
    TDesfeito d;
    d.arquivo = arquivo;
    d.linhas = guardado.linhas;
    d.existia = bool(guardado.copia);
    QString erro;
    if (!guardado.copia) {
        QFile novo(arquivo);
        if (QFileInfo::exists(arquivo) && !novo.remove())
            erro = novo.errorString();
    } else {
        erro = Grava(*guardado.copia, arquivo);
    }
    d.ok = erro.isEmpty();
    if (d.ok) {
        d.texto = d.existia ? QStringLiteral("O arquivo anterior \"%1\" foi restaurado.").arg(Nativo(arquivo))
                            : QStringLiteral("O arquivo \"%1\" gravado por esta geração foi removido.")
                                  .arg(Nativo(arquivo));
    } else if (d.existia) {
        d.guardado = GuardaCopia(arquivo, *guardado.copia);
        d.texto = QStringLiteral("ERRO: O arquivo anterior \"%1\" não pôde ser restaurado (%2); o seu "
                                 "conteúdo foi guardado em \"%3\".")
                      .arg(Nativo(arquivo), erro, Nativo(d.guardado));
    } else {
        d.texto =
            QStringLiteral("ERRO: O arquivo \"%1\" gravado por esta geração não pôde ser removido (%2).")
                .arg(Nativo(arquivo), erro);
    }
    return d;
}

TDesfeito TRestauracaoRodada::RestauraArquivo(const QString& arquivo) {
    const auto it = arquivos_.find(arquivo);
    if (it == arquivos_.end()) {
        TDesfeito d;
        d.arquivo = arquivo;
        return d;
    }
    TDesfeito d = restaura(arquivo, it->second);
    if (!d.ok)
        mantidos_.insert(arquivo);
    arquivos_.erase(it);
    return d;
}

void TRestauracaoRodada::GuardaDesfazer(std::function<void(TConexao&)> desfaz, const QString& arquivo) {
    desfazer_.push_back({std::move(desfaz), arquivo});
}

std::vector<TDesfeito> TRestauracaoRodada::Restaura(TConexao& conexao) {
    std::vector<TDesfeito> feitos;
    std::set<QString> mantidos = mantidos_;
    for (auto& [arquivo, guardado] : arquivos_) {
        feitos.push_back(restaura(arquivo, guardado));
        if (!feitos.back().ok)
            mantidos.insert(arquivo);
    }
    const auto mantido = [&](const Desfazer& d) { return !d.arquivo.isEmpty() && mantidos.count(d.arquivo); };
    if (!std::all_of(desfazer_.begin(), desfazer_.end(), mantido)) {
        try {
            TEscopoTransacao t(conexao);
            for (auto it = desfazer_.rbegin(); it != desfazer_.rend(); ++it)
                if (!mantido(*it))
                    it->desfaz(conexao);
            t.commit();
        } catch (const std::exception& e) {
            TDesfeito d;
            d.ok = false;
            d.texto =
                QStringLiteral("ERRO: Os registros gravados por esta geração não puderam ser desfeitos: ") +
                TextoDoErro(e);
            feitos.push_back(d);
        }
    }
    for (TDesfeito& d : feitos)
        if (!d.ok && std::any_of(desfazer_.begin(), desfazer_.end(),
                                 [&](const Desfazer& x) { return x.arquivo == d.arquivo; }))
            d.texto += QStringLiteral(" Os registros do banco de dados gravados com ele foram mantidos.");
    Descarta();
    return feitos;
}

void TRestauracaoRodada::Descarta() {
    arquivos_.clear();
    desfazer_.clear();
    mantidos_.clear();
}

bool TRestauracaoRodada::linhaDeArquivo(int linha) const {
    return std::any_of(arquivos_.begin(), arquivos_.end(), [linha](const auto& a) {
        return std::find(a.second.linhas.begin(), a.second.linhas.end(), linha) != a.second.linhas.end();
    });
}

bool MostraRestauracao(ICanalRodada& canal, const std::vector<TDesfeito>& desfeitos) {
    bool tudo = true;
    for (const TDesfeito& d : desfeitos) {
        canal.adicionaLinhaLog(d.texto);
        for (int linha : d.linhas)
            canal.defineEstadoLinha(linha, d.ok ? eslDesfeita : eslFalhou);
        tudo = tudo && d.ok;
    }
    return tudo;
}

// ---- The span ---------------------------------------------------------------------------------------

TEscopoRestauracao::TEscopoRestauracao(TRestauracaoRodada*& instalado)
    : instalado_(instalado), livro_(instalado) {
    if (livro_)
        return;
    proprio_ = std::make_unique<TRestauracaoRodada>();
    livro_ = proprio_.get();
    instalado_ = livro_;
}

TEscopoRestauracao::~TEscopoRestauracao() {
    if (proprio_)
        instalado_ = nullptr;
}
