/*
 * Builds the bidder lists of a process for the modality sections. GeraLicitantes walks the
 * supplier query and files each row as a CPF, CNPJ or foreign bidder in lists the caller supplies
 * as callables. Company bidders whose CODIF_SOCIOS_ADM is filled also get partners and an
 * administrator from a further query. Every bidder gets its per-lote results from
 * GeraLicitanteLoteItens, which prefers the final classification and falls back to the proposal
 * classification. GeraLicitantesModalidade picks the invitation or plain lists at compile time,
 * and the Gera* modality templates set the modality code and then call it.
 */
#pragma once
// The bidders of a process with their partners, administrator and results by lote, and the modality
// sections of the bidding-process document that list them. Written once for the element trees of the
// adhesion and the bidding-process documents.
#include "core/TextoGravado.h"
#include "procurement/SecoesComunsLicitacao.h"
#include <type_traits>

namespace SecoesLicitacao {

// "Licitação: Rever o cadastro do fornecedor com código "12", ..." for a document that is neither CNPJ nor
// CPF.
QString DocumentoFornecedor(const TProcessoLicitacao& p, const TClientDataSet& d, const QString& codigo);
// "CNPJ", "CPF" or "ESTRANGEIRO" by the trimmed type code.
QString TipoLicitante(const QString& codtip);
// "Licitação: <texto>"<codigo>" do Processo Licitatório: " followed by the process number.
void ErroCodigo(const TProcessoLicitacao& p, const QString& texto, const QString& codigo,
                const QString& fim = QStringLiteral(" do Processo Licitatório: "));

// One bidder's result in every lote it bid on: the final classification, else its proposals.
template <class TLicitante>
void GeraLicitanteLoteItens(const TProcessoLicitacao& p, const TClientDataSet& licitante, TLicitante* no) {
    const QString numlic = licitante.asString(QStringLiteral("NUMLIC"));
    const QString codif = licitante.asString(QStringLiteral("CODIF"));
    TClientDataSet d(&p.geracao().dm().Conexao);
    // The final classification is tried first. Only when it returns no rows is the dataset closed
    // and reopened with the proposal classification.
    AbreSecao(p, TZELTRA_LicSQL::sql_classFinalFor(numlic, codif), d);
    if (d.isEmpty()) {
        d.close();
        AbreSecao(p, TZELTRA_LicSQL::sql_classPropostaFor(numlic, codif), d);
    }
    // Both queries are empty, so the bidder is reported and its element keeps no lote items.
    if (d.isEmpty()) {
        ErroCodigo(p, QStringLiteral("Licitação: Lotes / itens não encontrados do fornecedor com código "),
                   codif, QStringLiteral(" para o Processo Licitatório: "));
        return;
    }
    for (d.first(); !d.eof(); d.next()) {
        auto* l = no->LicitanteLoteItens()->Add();
        const int codigo = d.fieldByName(QStringLiteral("ResultadoHabilitacao")).toInt();
        l->SetLicitanteNumLote(d.fieldByName(QStringLiteral("LicitanteNumLote")).toInt());
        l->SetResultadoHabilitacao(codigo);
        // Codes 1 and 3 need a reason, cut to 200 characters. When empty, code 1 falls back to
        // "Proposta." and code 3 to "Documentação.".
        if (codigo == 1 || codigo == 3) {
            const QString motivo =
                CortaTexto(d.asString(QStringLiteral("MotivoDesab_Desclass")), 200).trimmed();
            l->SetMotivoDesab_Desclass(!motivo.isEmpty() ? motivo
                                       : codigo == 1     ? QStringLiteral("Proposta.")
                                                         : QString::fromUtf8("Documentação."));
        }
        l->SetValorProposta(ValorColunaLicitacao(d.fieldByName(QStringLiteral("ValorProposta"))));
        // Only codes 2 and 6 carry the market-compatibility value and source, copied as raw text.
        if (codigo == 2 || codigo == 6) {
            l->SetCompativelMercadoValor(d.asString(QStringLiteral("CompativelMercadoValor")));
            l->SetCompativelMercadoFonte(d.asString(QStringLiteral("CompativelMercadoFonte")));
        }
    }
}

// The identification of an invitation bidder: the integer of "0" and its trimmed text.
inline int IdentificacaoLicitante(const TProcessoLicitacao& p, const TClientDataSet& d) {
    return p.inteiro32(d.asString(QStringLiteral("IdentificacaoLicitante")).trimmed(),
                       QStringLiteral("IdentificacaoLicitante"));
}

// Partners and administrator of a company bidder that won a lote.
template <class TEmpresa>
void GeraSociosAdministrador(const TProcessoLicitacao& p, const TClientDataSet& b, TEmpresa* e,
                             bool convite) {
    const QString codif = b.asString(QStringLiteral("CODIF"));
    // Outside invitations partners and administrator are always required. In an invitation they
    // are required only when the identification is 2 or 3.
    const bool exigido = !convite || IdentificacaoLicitante(p, b) == 2 || IdentificacaoLicitante(p, b) == 3;
    TClientDataSet s(&p.geracao().dm().Conexao);
    AbreSecao(p, TZELTRA_LicSQL::sql_forSociosAdministradoresLic(b.asString(QStringLiteral("NUMLIC")), codif),
              s);
    // With no partners, an error is raised only when they are required; otherwise the loop simply
    // adds nothing.
    if (s.isEmpty() && exigido)
        ErroCodigo(p, QStringLiteral("Licitação: Informe os sócios do fornecedor com código "), codif,
                   QStringLiteral(" para o Processo Licitatório: "));
    for (s.first(); !s.eof(); s.next()) {
        // Each partner's document follows the same CNPJ/CPF/foreign rule as the bidder, with
        // CODIF_SOCIO as the code named in any error.
        const QString documento = DocumentoFornecedor(p, s, s.asString(QStringLiteral("CODIF_SOCIO")));
        const QString tipo = TipoLicitante(s.asString(QStringLiteral("CODTIP")));
        auto* socio = e->LicitanteSocio();
        if (tipo == QStringLiteral("CNPJ"))
            socio->CNPJ()->Add(documento);
        else if (tipo == QStringLiteral("CPF"))
            socio->CPF()->Add(documento);
        else
            socio->OutroDoc()->Add(documento);
    }
    // A blank administrator is written as "0" and reported only when required. When not required,
    // no administrator is set at all.
    const QString admin = b.asString(QStringLiteral("ZELTRA_NUMERO_ADMIN")).trimmed();
    if (!admin.isEmpty()) {
        e->SetLicitanteAdministrador(admin);
    } else if (exigido) {
        e->SetLicitanteAdministrador(QStringLiteral("0"));
        ErroCodigo(p, QStringLiteral("Licitação: Informe os administradores do fornecedor com código "),
                   codif, QStringLiteral(" para o Processo Licitatório: "));
    }
}

// The bidder loop: `cpf`, `cnpj` and `estrangeiro` give the lists of the container (plain or invitation).
template <class TCPF, class TCNPJ, class TEstrangeiro>
void GeraLicitantes(const TProcessoLicitacao& p, TCPF cpf, TCNPJ cnpj, TEstrangeiro estrangeiro,
                    bool convite) {
    TClientDataSet b(&p.geracao().dm().Conexao);
    AbreSecao(p, TZELTRA_LicSQL::sql_forLic(p.numlic()), b);
    for (b.first(); !b.eof(); b.next()) {
        const QString codif = b.asString(QStringLiteral("CODIF"));
        const QString documento = DocumentoFornecedor(p, b, codif);
        const QString tipo = TipoLicitante(b.asString(QStringLiteral("CODTIP")));
        const QString nome = b.asString(QStringLiteral("LicitanteNome"));
        const QString micro = b.asString(QStringLiteral("MicroEmpresaPequenoPorte"));
        // A filled CODIF_SOCIOS_ADM marks the bidder as a winner, which alone decides whether
        // partners and administrator are written.
        const bool venceu = !b.asString(QStringLiteral("CODIF_SOCIOS_ADM")).trimmed().isEmpty();
        const auto identificacao = [&](auto* l) {
            if (!convite)
                return;
            // The identification is checked at compile time. Element types without
            // SetIdentificacaoLicitante skip it silently, even in an invitation.
            if constexpr (requires { l->SetIdentificacaoLicitante(0); }) {
                // A blank identification is written as 0 and reported. Otherwise the trimmed text
                // is parsed through p.inteiro32.
                if (b.asString(QStringLiteral("IdentificacaoLicitante")).trimmed().isEmpty()) {
                    l->SetIdentificacaoLicitante(0);
                    ErroCodigo(p,
                               QString::fromUtf8(
                                   "Licitação: Informe a Identificação do Proponente / Fornecedor para "
                                   "a Modalidade Convite, fornecedor com código "),
                               codif);
                } else {
                    l->SetIdentificacaoLicitante(IdentificacaoLicitante(p, b));
                }
            }
        };
        // CNPJ and foreign bidders share this body: company name, partners for winners,
        // micro-enterprise flag, lote results and identification, in that order.
        const auto empresa = [&](auto* l) {
            l->SetRazaoSocial(nome);
            if (venceu)
                GeraSociosAdministrador(p, b, l, convite);
            l->SetLicitanteDeclaracaoMicroEmpresaPequenoPorte(micro);
            GeraLicitanteLoteItens(p, b, l);
            identificacao(l);
        };
        // A CPF bidder writes Nome instead of RazaoSocial and never gets partners or an
        // administrator. Any type other than CPF or CNPJ goes to the foreign list.
        if (tipo == QStringLiteral("CPF")) {
            auto* l = cpf()->Add();
            l->SetCPF(documento);
            l->SetNome(nome);
            l->SetLicitanteDeclaracaoMicroEmpresaPequenoPorte(micro);
            GeraLicitanteLoteItens(p, b, l);
            identificacao(l);
        } else if (tipo == QStringLiteral("CNPJ")) {
            auto* l = cnpj()->Add();
            l->SetCNPJ(documento);
            empresa(l);
        } else {
            auto* l = estrangeiro()->Add();
            l->SetOutroDoc(documento);
            empresa(l);
        }
    }
}

// The nature of the bidding: the integer of its digits; none: 0 and an error.
template <class TModalidade> void GeraNaturezaLicitacao(const TProcessoLicitacao& p, TModalidade* m) {
    const QString digitos = DigitosLicitacao(p.texto(QStringLiteral("NaturezaLicitacao")));
    if (digitos.isEmpty())
        p.erro(QString::fromUtf8("Licitação: A \"Natureza da Licitação\" não pode ser vazio para o Processo "
                                 "Licitatório: "));
    // The digits are parsed whether or not the empty-value error was reported.
    m->SetNaturezaLicitacao(p.inteiro32(digitos, QStringLiteral("NaturezaLicitacao")));
}

// The bidders of a modality element; the element gets its Licitante only when the process has bidders.
template <class TModalidade>
void GeraLicitantesModalidade(const TProcessoLicitacao& p, TModalidade* m, bool convite) {
    // Licitante is created with the first bidder's element.
    using TLista = std::remove_pointer_t<decltype(m->Licitante())>;
    // The branch depends on whether the Licitante element has LicitanteConviteCPF, not on the
    // convite flag. The lambdas hold m and call m->Licitante() on every Add.
    if constexpr (requires(TLista * l) { l->LicitanteConviteCPF(); })
        GeraLicitantes(
            p, [m] { return m->Licitante()->LicitanteConviteCPF(); },
            [m] { return m->Licitante()->LicitanteConviteCNPJ(); },
            [m] { return m->Licitante()->LicitanteConviteEstrangeiro(); }, convite);
    else
        GeraLicitantes(
            p, [m] { return m->Licitante()->LicitanteCPF(); },
            [m] { return m->Licitante()->LicitanteCNPJ(); },
            [m] { return m->Licitante()->LicitanteEstrangeiro(); }, convite);
}

} // namespace SecoesLicitacao

// The modality sections of the bidding-process document.
template <class TRegistro> void GeraConcorrencia(const TProcessoLicitacao& p, TRegistro* r) {
    // Competition is code "1". It writes the nature and a fixed "N" for pre-qualification before
    // the bidders.
    auto* m = r->Concorrencia();
    m->SetModalidadeLicitacao(QStringLiteral("1"));
    SecoesLicitacao::GeraNaturezaLicitacao(p, m);
    m->SetPreQualificacaoNao(QStringLiteral("N"));
    SecoesLicitacao::GeraLicitantesModalidade(p, m, false);
}

// Price-taking is code "3", with no nature of the bidding.
template <class TRegistro> void GeraTomadaPrecos(const TProcessoLicitacao& p, TRegistro* r) {
    auto* m = r->TomadaPrecos();
    m->SetModalidadeLicitacao(QStringLiteral("3"));
    SecoesLicitacao::GeraLicitantesModalidade(p, m, false);
}

// This is the only modality that passes true, making invitation identification mandatory and
// relaxing the partner requirement.
template <class TRegistro> void GeraConvite(const TProcessoLicitacao& p, TRegistro* r) {
    auto* m = r->Convite();
    m->SetModalidadeLicitacao(QStringLiteral("4"));
    SecoesLicitacao::GeraLicitantesModalidade(p, m, true);
}

// Electronic auction is code "5", with the nature of the bidding before the bidders.
template <class TRegistro> void GeraPregaoEletronico(const TProcessoLicitacao& p, TRegistro* r) {
    auto* m = r->PregaoEletronico();
    m->SetModalidadeLicitacao(QStringLiteral("5"));
    SecoesLicitacao::GeraNaturezaLicitacao(p, m);
    SecoesLicitacao::GeraLicitantesModalidade(p, m, false);
}

// In-person auction is code "6"; apart from the element and code, it matches the electronic
// auction.
template <class TRegistro> void GeraPregaoPresencial(const TProcessoLicitacao& p, TRegistro* r) {
    auto* m = r->PregaoPresencial();
    m->SetModalidadeLicitacao(QStringLiteral("6"));
    SecoesLicitacao::GeraNaturezaLicitacao(p, m);
    SecoesLicitacao::GeraLicitantesModalidade(p, m, false);
}

// RDC is code "7", written through the ContrratacaoRDC element and with no nature of the bidding.
template <class TRegistro> void GeraContratacaoRDC(const TProcessoLicitacao& p, TRegistro* r) {
    auto* m = r->ContrratacaoRDC();
    m->SetModalidadeLicitacao(QStringLiteral("7"));
    SecoesLicitacao::GeraLicitantesModalidade(p, m, false);
}
