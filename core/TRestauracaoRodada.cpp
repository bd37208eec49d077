/*
 * Records what a run changed and undoes it. Preserva copies a file to a temporary file before it
 * changes, and Registra files that copy in arquivos_ under its path, keeping the first copy when a
 * path comes twice. GuardaDesfazer and GuardaRegistros append database undo steps to desfazer_,
 * each tagged with its file and a progress weight. Restaura works in three phases: prepara for
 * each file, the undo steps in one transaction, then conclui or desiste by the database outcome,
 * with descreve reporting each. mantidos_ holds files whose single put-back failed, so their
 * database changes are kept.
 */
#include "core/TRestauracaoRodada.h"
#include "core/Configuracao.h"
#include "core/GravaArquivoXML.h"
#include "core/ICanalRodada.h"
#include "core/TErroZeltra.h"
#include "core/TEscopoTransacao.h"
#include "core/TRegistrosAnteriores.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <set>

namespace {

// Copies 1 MiB at a time: a current-accounts file may be larger than the memory it is worth holding.
bool Copia(QIODevice& de, QIODevice& para) {
    // Reads 1,048,576 bytes at a time.
    constexpr qint64 kPedaco = 1 << 20;
    while (!de.atEnd()) {
        const QByteArray parte = de.read(kPedaco);
        // An empty read before the end is treated as a read error. An empty source never enters
        // the loop and counts as success.
        if (parte.isEmpty() && !de.atEnd())
            return false;
        // A partial write counts as failure.
        if (para.write(parte) != parte.size())
            return false;
    }
    return true;
}

// The bytes of `copia` written whole to `saida`, opened here and left uncommitted; the error, empty when
// they were.
QString Escreve(QTemporaryFile& copia, QSaveFile& saida) {
    // The copy is rewound because an earlier pass (prepara, then GuardaCopia) may have read it to
    // its end.
    if (!copia.seek(0))
        return MotivoSistema(copia.fileName(), copia.errorString());
    if (!saida.open(QIODevice::WriteOnly))
        return MotivoSistema(saida.fileName(), saida.errorString());
    // The failure is blamed on the output when it reports an error, and otherwise on the copy
    // being read.
    if (!Copia(copia, saida)) {
        const QString erro = saida.error() != QFileDevice::NoError
                                 ? MotivoSistema(saida.fileName(), saida.errorString())
                                 : MotivoSistema(copia.fileName(), copia.errorString());
        // The partial output is discarded so it can never be committed.
        saida.cancelWriting();
        return erro;
    }
    // On success saida is still open and uncommitted; the caller commits it or cancels it.
    return {};
}

// The bytes of `copia` written whole to `destino`; the error, empty when they were.
QString Grava(QTemporaryFile& copia, const QString& destino) {
    QSaveFile saida(destino);
    const QString erro = Escreve(copia, saida);
    if (!erro.isEmpty())
        return erro;
    return saida.commit() ? QString() : MotivoSistema(destino, saida.errorString());
}

// A name in `pasta` no file holds yet: `nome`, or `nome` with a number.
QString NomeLivre(const QString& pasta, const QString& nome) {
    const QDir dir(pasta);
    // n = 1 tries nome itself, then nome-2 up to nome-99; for example, "a.txt.anterior" taken
    // gives "a.txt.anterior-2". When all 99 are taken, the result is empty.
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
        // When PastaUsuario throws, that folder is simply not tried.
        pastas << PastaUsuario();
    } catch (const std::exception&) {
    }
    for (const QString& pasta : pastas) {
        // The mkpath result is not checked; a folder that could not be made fails in Grava, and
        // the loop moves on.
        QDir().mkpath(pasta);
        const QString destino = NomeLivre(pasta, nome);
        if (!destino.isEmpty() && Grava(copia, destino).isEmpty())
            return destino;
    }
    // When every folder fails, the temporary copy is kept on disk after its object is destroyed,
    // and its own name is returned.
    copia.setAutoRemove(false);
    return copia.fileName();
}

QString Nativo(const QString& caminho) {
    return QDir::toNativeSeparators(caminho);
}

} // namespace

TRestauracaoRodada::TAnterior::TAnterior() = default;
TRestauracaoRodada::TAnterior::~TAnterior() = default;
TRestauracaoRodada::TAnterior::TAnterior(TAnterior&&) noexcept = default;
TRestauracaoRodada::TAnterior& TRestauracaoRodada::TAnterior::operator=(TAnterior&&) noexcept = default;

TRestauracaoRodada::TRestauracaoRodada() = default;

TRestauracaoRodada::~TRestauracaoRodada() = default;

TRestauracaoRodada::TAnterior TRestauracaoRodada::Preserva(const QString& arquivo) const {
    TAnterior a;
    a.arquivo_ = arquivo;
    // A path already in the ledger returns with guarda_ false; Registra then only merges rows, so
    // the state before the run's first change wins.
    if (arquivos_.count(arquivo))
        return a;
    const QFileInfo info(arquivo);
    // An absent file is recorded with no copy, so putting it back means removing whatever the run
    // wrote there.
    if (!info.exists()) {
        a.guarda_ = true;
        return a;
    }
    // A folder in the file's place is no document: the writer cannot replace it either.
    if (!info.isFile())
        return a;
    QFile origem(arquivo);
    if (!origem.open(QIODevice::ReadOnly))
        throw TErroArquivo(arquivo,
                           QStringLiteral("o arquivo anterior não pôde ser lido para ser preservado (%1)")
                               .arg(MotivoSistema(arquivo, origem.errorString())));
    auto copia =
        std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("zeltraXXXXXX")));
    // The temporary folder is not the output folder: the collector cannot be what refused it.
    if (!copia->open() || !Copia(origem, *copia) || !copia->flush())
        throw TErroArquivo(
            arquivo,
            QStringLiteral("o arquivo anterior não pôde ser preservado na pasta temporária "
                           "\"%1\" (%2)")
                .arg(Nativo(QDir::tempPath()), MotivoSistema(copia->fileName(), copia->errorString())),
            false);
    a.copia_ = std::move(copia);
    a.guarda_ = true;
    return a;
}

// The entry is taken by value so its temporary copy can move into the ledger.
void TRestauracaoRodada::Registra(TAnterior anterior, const std::vector<int>& linhas) {
    if (const auto it = arquivos_.find(anterior.arquivo_); it != arquivos_.end()) {
        // Rows are merged without duplicates, by linear search; for example, held {3} plus {3, 5}
        // gives {3, 5}.
        for (int l : linhas)
            if (std::find(it->second.linhas.begin(), it->second.linhas.end(), l) == it->second.linhas.end())
                it->second.linhas.push_back(l);
        return;
    }
    // An entry with guarda_ false that is not already held (a folder in the file's place) is
    // dropped.
    if (anterior.guarda_)
        arquivos_.emplace(anterior.arquivo_, Arquivo{std::move(anterior.copia_), linhas});
}

// One file on its way back: made ready, then put in place or given up. The run's file keeps its name
// throughout, so a process ended at any moment leaves it as the run wrote it or as it was before.
struct TRestauracaoRodada::Preparo {
    // guardado points into a node of arquivos_. It stays valid until that entry is erased, because
    // map nodes do not move.
    Preparo(const QString& a, Arquivo* g) : arquivo(a), guardado(g) {}
    QString arquivo;
    Arquivo* guardado = nullptr;
    std::unique_ptr<QSaveFile> volta; // the earlier bytes beside the file, not yet in its place
    QString erro;                     // why it cannot be put back; empty while it can
    bool pronto = false;              // made ready
    bool restaurado = false;          // in its place
    QString sobra;                    // the run's file, left aside under this name
};

void TRestauracaoRodada::prepara(Preparo& p) {
    // The earlier bytes go into a QSaveFile for the file's path; nothing replaces the run's file
    // until conclui commits it.
    if (p.guardado->copia) {
        auto volta = std::make_unique<QSaveFile>(p.arquivo);
        p.erro = Escreve(*p.guardado->copia, *volta);
        if (!p.erro.isEmpty())
            return;
        p.volta = std::move(volta);
    }
    const QFileInfo info(p.arquivo);
    // A folder now standing in the file's place cannot be restored over.
    if (info.exists() && !info.isFile()) {
        p.erro = QStringLiteral("há uma pasta no lugar do arquivo");
    } else if (info.exists()) {
        // Whether the run's file can be moved (nothing holds it open) is tried now, while the database is
        // untouched: aside and straight back.
        const QString teste = NomeLivre(info.absolutePath(), info.fileName() + QStringLiteral(".desfeito"));
        QFile atual(p.arquivo);
        if (teste.isEmpty()) {
            p.erro = QStringLiteral("a pasta tem nomes demais para um arquivo temporário");
        } else if (!atual.rename(teste)) {
            p.erro = MotivoSistema(p.arquivo, atual.errorString());
        } else if (QFile volta(teste); !volta.rename(p.arquivo)) {
            p.erro = MotivoSistema(p.arquivo, volta.errorString());
            p.sobra = teste;
        }
    }
    // Any failure cancels the pending earlier bytes, so nothing reaches the path later.
    if (!p.erro.isEmpty() && p.volta) {
        p.volta->cancelWriting();
        p.volta.reset();
    }
    p.pronto = p.erro.isEmpty();
}

void TRestauracaoRodada::conclui(Preparo& p) {
    if (p.volta) {
        // The earlier bytes take the place of the run's file in one rename.
        if (!p.volta->commit()) {
            // A failed commit leaves the run's file in place and the entry not restored.
            p.erro = MotivoSistema(p.arquivo, p.volta->errorString());
            return;
        }
    } else if (QFile atual(p.arquivo); atual.exists() && !atual.remove()) {
        // Without a copy the file did not exist before, so the run's file is removed; a file
        // already absent counts as done.
        p.erro = MotivoSistema(p.arquivo, atual.errorString());
        return;
    }
    p.restaurado = true;
}

// Only the pending earlier bytes are dropped; the run's file is left untouched.
void TRestauracaoRodada::desiste(Preparo& p) {
    if (p.volta)
        p.volta->cancelWriting();
}

TDesfeito TRestauracaoRodada::descreve(Preparo& p, const QString& erroBanco) {
    TDesfeito d;
    d.arquivo = p.arquivo;
    d.linhas = p.guardado->linhas;
    // existia follows whether earlier bytes were kept.
    d.existia = bool(p.guardado->copia);
    const QString arquivo = Nativo(p.arquivo);
    if (p.restaurado) {
        d.texto =
            d.existia
                ? QStringLiteral("O arquivo anterior \"%1\" foi restaurado.").arg(arquivo)
                : QStringLiteral("O arquivo \"%1\" gravado por esta geração foi removido.").arg(arquivo);
        return d;
    }
    d.ok = false;
    // Each file that was not put back and had earlier bytes gets them saved under a findable name,
    // recorded in guardado.
    if (d.existia)
        d.guardado = GuardaCopia(p.arquivo, *p.guardado->copia);
    // A file the run removed is still gone.
    const bool removido = d.existia && !QFileInfo::exists(p.arquivo);
    // A file that was ready but held back because the database failed gets one of three texts:
    // removed by the run, overwritten, or newly written. Any other failure reports p.erro.
    // RestauraArquivo passes no erroBanco, so it always takes the p.erro texts.
    if (p.pronto && !erroBanco.isEmpty())
        d.texto =
            removido
                ? QStringLiteral("ERRO: O arquivo \"%1\", que esta geração removeu, não foi restaurado; o "
                                 "seu conteúdo anterior foi guardado em \"%2\".")
                      .arg(arquivo, Nativo(d.guardado))
            : d.existia
                ? QStringLiteral("ERRO: O arquivo \"%1\" ficou como esta geração o gravou; o seu "
                                 "conteúdo anterior foi guardado em \"%2\".")
                      .arg(arquivo, Nativo(d.guardado))
                : QStringLiteral("ERRO: O arquivo \"%1\" gravado por esta geração foi mantido.").arg(arquivo);
    else if (d.existia)
        d.texto = QStringLiteral("ERRO: O arquivo anterior \"%1\" não pôde ser restaurado (%2); o seu "
                                 "conteúdo foi guardado em \"%3\".")
                      .arg(arquivo, p.erro, Nativo(d.guardado));
    else
        d.texto =
            QStringLiteral("ERRO: O arquivo \"%1\" gravado por esta geração não pôde ser removido (%2).")
                .arg(arquivo, p.erro);
    // The name the run's file was left under, when the probe could not move it back.
    if (!p.sobra.isEmpty())
        d.texto += QStringLiteral(" O arquivo gravado por esta geração está em \"%1\".").arg(Nativo(p.sobra));
    return d;
}

TDesfeito TRestauracaoRodada::RestauraArquivo(const QString& arquivo) {
    TDesfeito d;
    d.arquivo = arquivo;
    const auto it = arquivos_.find(arquivo);
    // A path the ledger does not hold gives an ok entry with no text.
    if (it == arquivos_.end())
        return d;
    Preparo p(arquivo, &it->second);
    prepara(p);
    if (p.pronto)
        conclui(p);
    d = descreve(p, {});
    if (!d.ok)
        mantidos_.insert(arquivo);
    // Erased only after descreve, because p.guardado points into this entry.
    arquivos_.erase(it);
    return d;
}

void TRestauracaoRodada::GuardaDesfazer(std::function<void(TConexao&)> desfaz, const QString& arquivo) {
    // A plain undo ignores the progress callback and keeps the default weight of 1.
    desfazer_.push_back(
        {[desfaz = std::move(desfaz)](TConexao& c, const std::function<void(qint64)>&) { desfaz(c); },
         arquivo});
}

void TRestauracaoRodada::GuardaRegistros(std::shared_ptr<TRegistrosAnteriores> anteriores,
                                         const QString& arquivo) {
    // The weight is the saved rows plus one for the passo(1) after the step; for example, 4500
    // rows weigh 4501.
    const qint64 peso = anteriores->quantidade() + 1;
    desfazer_.push_back({[anteriores](TConexao& c, const std::function<void(qint64)>& avanco) {
                             anteriores->Restaura(c, avanco);
                         },
                         arquivo, peso});
}

QString TRestauracaoRodada::desfazEscolhidos(TConexao& conexao,
                                             const std::function<bool(const Desfazer&)>& escolhe,
                                             const std::function<void(qint64)>& passo) {
    // When nothing is picked, no transaction is opened and the result is empty.
    if (std::none_of(desfazer_.begin(), desfazer_.end(), escolhe))
        return {};
    try {
        TEscopoTransacao t(conexao);
        // Walked in reverse, so later changes are undone before earlier ones.
        for (auto it = desfazer_.rbegin(); it != desfazer_.rend(); ++it)
            if (escolhe(*it)) {
                it->desfaz(conexao, passo);
                passo(1);
            }
        t.commit();
    } catch (const std::exception& e) {
        // The scope is left without a commit, and the exception's text becomes the result.
        return TextoDoErro(e);
    }
    return {};
}

std::vector<TDesfeito> TRestauracaoRodada::desfazArquivos(TConexao& conexao,
                                                          const std::set<QString>& arquivos,
                                                          const TAvancoRestauracao& avanco, bool ultima) {
    const auto deles = [&](const Desfazer& x) { return !x.arquivo.isEmpty() && arquivos.count(x.arquivo); };
    std::set<QString> comRegistros;
    qint64 total = 0, feitos = 0;
    // Steps with no file are never picked here. total is the sum of the picked steps' weights.
    for (const Desfazer& x : desfazer_)
        if (deles(x)) {
            comRegistros.insert(x.arquivo);
            total += x.peso;
        }
    std::vector<TDesfeito> lista;
    // Files with no database steps get no entry.
    if (comRegistros.empty())
        return lista;
    const auto passo = [&](qint64 n) {
        feitos += n;
        if (avanco)
            avanco(std::min(feitos, total), total);
    };
    passo(0);
    const QString erro = desfazEscolhidos(conexao, deles, passo);
    // The undone steps leave the ledger only on success; on failure they stay for the run's final
    // put-back.
    if (erro.isEmpty())
        std::erase_if(desfazer_, deles);
    for (const QString& arquivo : comRegistros) {
        TDesfeito d;
        if (erro.isEmpty()) {
            // One entry per file, whatever the number of its steps.
            d.texto = QStringLiteral("Os registros do banco de dados gravados para o arquivo \"%1\", que não "
                                     "foi gravado, voltaram ao que eram.")
                          .arg(Nativo(arquivo));
        } else {
            d.ok = false;
            d.texto =
                QStringLiteral("ERRO: Os registros do banco de dados gravados para o arquivo \"%1\", que "
                               "não foi gravado, não puderam ser desfeitos%2: %3")
                    .arg(Nativo(arquivo), ultima ? QString() : QStringLiteral(" agora"), erro);
        }
        lista.push_back(d);
    }
    return lista;
}

TDesfeito TRestauracaoRodada::DesfazRegistros(TConexao& conexao, const QString& arquivo,
                                              const TAvancoRestauracao& avanco) {
    if (arquivo.isEmpty())
        return {};
    // Asks for one file, so there is at most one entry.
    std::vector<TDesfeito> lista = desfazArquivos(conexao, {arquivo}, avanco, false);
    return lista.empty() ? TDesfeito() : lista.front();
}

std::vector<TDesfeito> TRestauracaoRodada::Conserva(TConexao& conexao, const TAvancoRestauracao& avanco) {
    // Files the run wrote or removed, and those it could not take back on their own, keep their changes.
    std::set<QString> naoGravados;
    // Collects files that have database steps but no registered save and were not already kept
    // after a failed single put-back.
    for (const Desfazer& x : desfazer_)
        if (!x.arquivo.isEmpty() && !arquivos_.count(x.arquivo) && !mantidos_.count(x.arquivo))
            naoGravados.insert(x.arquivo);
    std::vector<TDesfeito> lista = desfazArquivos(conexao, naoGravados, avanco, true);
    // The ledger is emptied even when the undo failed, as the header promises.
    Descarta();
    return lista;
}

std::vector<TDesfeito> TRestauracaoRodada::Restaura(TConexao& conexao, const TAvancoRestauracao& avanco) {
    std::vector<Preparo> preparos;
    preparos.reserve(arquivos_.size());
    for (auto& [arquivo, guardado] : arquivos_)
        preparos.emplace_back(arquivo, &guardado);
    // Progress counts one per file plus each step's weight; for example, two files, a 4500-row
    // snapshot and one plain undo give 2 + 4501 + 1 = 4504.
    qint64 total = qint64(preparos.size()), feitos = 0;
    for (const Desfazer& d : desfazer_)
        total += d.peso;
    const auto passo = [&](qint64 n) {
        feitos += n;
        if (avanco)
            avanco(std::min(feitos, total), total);
    };
    passo(0);

    // 1. Each file made ready; one that cannot be keeps its database changes.
    std::set<QString> mantidos = mantidos_;
    // Preparing happens before any database work, so a file that cannot be put back is known in
    // time to keep its changes.
    for (Preparo& p : preparos) {
        prepara(p);
        if (!p.pronto)
            mantidos.insert(p.arquivo);
    }
    // 2. The database, in one transaction.
    const auto mantido = [&](const Desfazer& d) { return !d.arquivo.isEmpty() && mantidos.count(d.arquivo); };
    // Steps with no file are always undone; the others are undone unless their file is kept.
    const QString erroBanco = desfazEscolhidos(
        conexao, [&](const Desfazer& d) { return !mantido(d); }, passo);
    // 3. The files: in place when the database went back, as the run wrote them otherwise.
    std::vector<TDesfeito> feitosLista;
    // A database failure adds one extra entry ahead of the per-file ones.
    if (!erroBanco.isEmpty()) {
        TDesfeito d;
        d.ok = false;
        d.texto =
            QStringLiteral("ERRO: Os registros gravados por esta geração não puderam ser desfeitos: ") +
            erroBanco +
            (preparos.empty() ? QString()
                              : QStringLiteral(" Os arquivos gravados por ela foram mantidos como ela os "
                                               "gravou, para que concordem com o banco de dados."));
        feitosLista.push_back(d);
    }
    // A file that was never ready gets neither conclui nor desiste.
    for (Preparo& p : preparos) {
        if (p.pronto) {
            if (erroBanco.isEmpty())
                conclui(p);
            else
                desiste(p);
        }
        passo(1);
        TDesfeito d = descreve(p, erroBanco);
        // A ready file that failed with the database undone means conclui failed after its changes
        // went back, and the text says so. A file that was not ready had its steps skipped, so its
        // changes remain.
        if (!d.ok && p.pronto && erroBanco.isEmpty())
            d.texto += QStringLiteral(" Os registros do banco de dados gravados com ele foram desfeitos.");
        else if (!d.ok && !p.pronto &&
                 std::any_of(desfazer_.begin(), desfazer_.end(),
                             [&](const Desfazer& x) { return x.arquivo == p.arquivo; }))
            d.texto += QStringLiteral(" Os registros do banco de dados gravados com ele foram mantidos.");
        feitosLista.push_back(d);
    }
    Descarta();
    return feitosLista;
}

QStringList RecuperaAfastados(const QString& pasta) {
    // Captures the name before ".desfeito", with an optional "-N" suffix.
    static const QRegularExpression kAfastado(QStringLiteral("^(.+)\\.desfeito(-\\d+)?$"));
    QStringList linhas;
    const QDir dir(pasta);
    // The newest first: of two left for one name, the later put-back's goes back.
    for (const QFileInfo& f : dir.entryInfoList(
             {QStringLiteral("*.desfeito"), QStringLiteral("*.desfeito-*")}, QDir::Files, QDir::Time)) {
        // The directory listing is newest first, so the newest probe file for a name returns
        // first, and the older ones then find the name taken.
        const QRegularExpressionMatch m = kAfastado.match(f.fileName());
        if (!m.hasMatch())
            continue;
        const QString nome = dir.filePath(m.captured(1));
        // A name already present is left alone, with no line for it.
        if (QFileInfo::exists(nome))
            continue;
        QFile afastado(f.filePath());
        linhas << (afastado.rename(nome)
                       ? QStringLiteral("O arquivo \"%1\", deixado como \"%2\" por uma restauração "
                                        "interrompida, voltou ao seu nome.")
                             .arg(Nativo(nome), f.fileName())
                       : QStringLiteral("O arquivo \"%1\", deixado como \"%2\" por uma restauração "
                                        "interrompida, não pôde voltar ao seu nome (%3).")
                             .arg(Nativo(nome), f.fileName(), MotivoSistema(nome, afastado.errorString())));
    }
    return linhas;
}

void TRestauracaoRodada::Descarta() {
    arquivos_.clear();
    desfazer_.clear();
    mantidos_.clear();
}

bool MostraRestauracao(ICanalRodada& canal, const std::vector<TDesfeito>& desfeitos) {
    bool tudo = true;
    for (const TDesfeito& d : desfeitos) {
        canal.adicionaLinhaLog(d.texto);
        // A row already failed stays failed; the others show undone or failed by the entry's
        // outcome.
        for (int linha : d.linhas)
            if (canal.estadoLinha(linha) != eslFalhou)
                canal.defineEstadoLinha(linha, d.ok ? eslDesfeita : eslFalhou);
        tudo = tudo && d.ok;
    }
    return tudo;
}

// ---- The span ---------------------------------------------------------------------------------------

TEscopoRestauracao::TEscopoRestauracao(TRestauracaoRodada*& instalado)
    : instalado_(instalado), livro_(instalado) {
    // An installed ledger is shared, and this span owns nothing.
    if (livro_)
        return;
    // Installed so that nested spans use the same ledger.
    proprio_ = std::make_unique<TRestauracaoRodada>();
    livro_ = proprio_.get();
    instalado_ = livro_;
}

TEscopoRestauracao::~TEscopoRestauracao() {
    // Only a span that installed its own ledger uninstalls it; that ledger is then destroyed
    // unrestored, keeping nothing.
    if (proprio_)
        instalado_ = nullptr;
}
