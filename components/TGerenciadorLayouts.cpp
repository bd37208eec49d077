/*
 * Runs each layout manager operation against the store through tenta, which turns database and
 * layout errors into a message and a false result. Names are checked against the layouts already
 * stored for the same form and report before anything is written. Designer edits always work on a
 * local copy, so the report's layout changes only through restauraOriginal and usa, and original_
 * never changes.
 */
#include "components/TGerenciadorLayouts.h"
#include "components/IInterfaceRelatorios.h"
#include "components/TRelatorio.h"
#include "core/Mensagens.h"
#include "core/TErroBanco.h"
#include <functional>

namespace {
// Runs one store operation; a database or layout error becomes a message.
bool tenta(const std::function<void()>& f) {
    // Any other exception passes through to the caller.
    try {
        f();
        return true;
    } catch (const TErroBanco& e) {
        Mensagem(QStringLiteral("Erro ao gravar o layout:\n") + e.mensagem(), mtError);
    } catch (const TErroLayout& e) {
        Mensagem(e.mensagem(), mtError);
    }
    return false;
}
} // namespace

TGerenciadorLayouts::TGerenciadorLayouts(TdmRelatorios& store, const QString& formulario,
                                         TRelatorio& relatorio, const TLayoutRelatorio& original)
    : store_(store), formulario_(formulario), relatorio_(relatorio), original_(original) {}

QString TGerenciadorLayouts::nomeRelatorio() const {
    return relatorio_.Name;
}

std::vector<TLayoutArmazenado> TGerenciadorLayouts::layouts() const {
    std::vector<TLayoutArmazenado> lista;
    // On a store error the message is shown and the list stays empty.
    tenta([&] { lista = store_.Layouts(formulario_, relatorio_.Name); });
    return lista;
}

bool TGerenciadorLayouts::nomeValido(const QString& nome) const {
    if (nome.trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Informe o nome do layout!"), mtWarning);
        return false;
    }
    // The comparison uses the trimmed name without regard to case, so " Padrão " clashes with
    // "padrão"; if the list cannot be read, its message is shown and the name is accepted.
    for (const TLayoutArmazenado& l : layouts())
        if (l.nome.compare(nome.trimmed(), Qt::CaseInsensitive) == 0) {
            Mensagem(QStringLiteral("Já existe um layout com o nome \"%1\"!").arg(nome.trimmed()), mtWarning);
            return false;
        }
    return true;
}

bool TGerenciadorLayouts::novo(const QString& nome) {
    if (!nomeValido(nome))
        return false;
    // A copy, so a cancelled design leaves original_ untouched.
    TLayoutRelatorio l = original_;
    if (!InterfaceRelatorios().desenha(l, relatorio_.Campos()))
        return false;
    return tenta([&] { store_.Salva(formulario_, relatorio_.Name, nome.trimmed(), l); });
}

bool TGerenciadorLayouts::altera(qint64 pk) {
    TLayoutRelatorio l;
    if (!tenta([&] { l = store_.LeLayout(pk); })) {
        // An unreadable stored layout is edited from the design-time one.
        l = original_;
    }
    if (!InterfaceRelatorios().desenha(l, relatorio_.Campos()))
        return false;
    // The edited layout is saved under the stored name and default flag; when pk is not in the
    // current list, nothing is saved and the result is false.
    for (const TLayoutArmazenado& a : layouts())
        if (a.pk == pk)
            return tenta([&] { store_.Salva(formulario_, relatorio_.Name, a.nome, l, a.padrao); });
    return false;
}

bool TGerenciadorLayouts::exclui(qint64 pk) {
    if (MensagemResposta(QStringLiteral("Confirma a exclusão do layout?"), mtConfirmation, mbYesNo, mbNo) !=
        mrYes)
        return false;
    return tenta([&] { store_.Exclui(pk); });
}

bool TGerenciadorLayouts::copia(qint64 pk, const QString& novoNome) {
    // The name is checked first, and a refused name never reaches the store.
    return nomeValido(novoNome) && tenta([&] { store_.Copia(pk, novoNome.trimmed()); });
}

bool TGerenciadorLayouts::renomeia(qint64 pk, const QString& novoNome) {
    return nomeValido(novoNome) && tenta([&] { store_.Renomeia(pk, novoNome.trimmed()); });
}

bool TGerenciadorLayouts::definePadrao(qint64 pk, bool padrao) {
    return tenta([&] { store_.DefinePadrao(pk, padrao); });
}

void TGerenciadorLayouts::restauraOriginal() {
    relatorio_.Layout = original_;
}

bool TGerenciadorLayouts::usa(qint64 pk) {
    // The report's layout is replaced only once LeLayout has returned, so a failed read keeps the
    // current one.
    return tenta([&] { relatorio_.Layout = store_.LeLayout(pk); });
}

bool TGerenciadorLayouts::salvaArquivo(qint64 pk, const QString& arquivo) {
    return tenta([&] { store_.LeLayout(pk).salvaArquivo(arquivo); });
}

bool TGerenciadorLayouts::carregaArquivo(const QString& arquivo, const QString& nome) {
    if (!nomeValido(nome))
        return false;
    return tenta([&] {
        store_.Salva(formulario_, relatorio_.Name, nome.trimmed(), TLayoutRelatorio::carregaArquivo(arquivo));
    });
}
