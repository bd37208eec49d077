/*
 * Works out which funding-source complements, as code and label pairs, a national source admits,
 * and loads them into a pick list. ItensFonte decides by the exercise year, the revenue or expense
 * type, the function, the revenue code and the indicator; ItensFonteSTN decides by source and
 * indicator alone and offers the fuller pension lists. Both collect through TColeta into a TItens
 * whose found flag most adding branches set. The Carrega methods reject a blank source, build the
 * items and only then pass them to the list in one call, answering the flag, or false on any
 * exception.
 */
#include "rules/TComplementosFonte.h"
#include "core/Funcoes.h"
#include "rules/IListaComplementoFonte.h"
#include "rules/TPCASP.h"
#include <QSet>

namespace {

// Source numbers, the three digits Fonte3 gives, for which the union-amendment pair 3110/3120 is
// not offered.
const QSet<QString> ExclusaoUniao = {
    "500", "501", "502", "540", "541", "542", "543", "544", "550", "551", "552", "553", "571", "572", "574",
    "576", "621", "622", "632", "633", "634", "701", "702", "705", "710", "750", "751", "753", "754", "755",
    "756", "757", "758", "760", "800", "801", "802", "803", "860", "861", "862", "869", "880"};
// Source numbers for which the state-amendment pair 3210/3220 is not offered from 2023 on.
// ItensFonteSTN tests a copy without "502", so there source 502 gets the state pair while
// ItensFonte leaves it out.
const QSet<QString> ExclusaoEstado = {
    "500", "501", "502", "540", "541", "542", "543", "544", "550", "551", "552", "553", "570", "572",
    "574", "600", "601", "602", "603", "604", "621", "622", "631", "633", "662", "700", "702", "704",
    "706", "707", "708", "709", "712", "713", "714", "750", "751", "752", "753", "755", "756", "757",
    "758", "760", "800", "801", "802", "803", "860", "861", "862", "869", "880", "898"};

// A complement as its code and its full label, both UTF-8 literals turned into QString only when
// collected.
struct TItem {
    const char* codigo;
    const char* texto;
};

// From 2022 it leads every list without setting the found flag. Before 2022 it comes last for
// sources 410 and 420, first for 940 and for the fallback branch, and is absent for 550.
const TItem NaoSeAplica{"0", "0000-Não se Aplica"};
const TItem Ensino{"1001", "1001-Identificação das despesas com manutenção e desenvolvimento do ensino"};
const TItem Saude{"1002", "1002-Identificação das despesas com ações e serviços públicos de saúde"};
const TItem Profissionais{"1070", "1070-Identificação do percentual aplicado no pagamento da remuneração dos "
                                  "profissionais da educação básica em efetivo exercício"};
const TItem UniaoIndividual{"3110", "3110-Transf.União Emenda Parlam. individual"};
const TItem UniaoBancada{"3120", "3120-Transf.União Emenda Parlam. bancada"};
const TItem EstadoIndividual{"3210", "3210-Transf.Estados Emenda Parlam. individual"};
const TItem EstadoBancada{"3220", "3220-Transf.Estados Emenda Parlam. bancada"};

// Capitalisation fund: an en dash before "Fundo", but a hyphen in 1151.
const TItem Capitalizacao[] = {
    {"1111",
     "1111-Benefícios previdenciários - Poder Executivo – Fundo em Capitalização (Plano Previdenciário)"},
    {"1121",
     "1121-Benefícios previdenciários - Poder Legislativo – Fundo em Capitalização (Plano Previdenciário)"},
    {"1122",
     "1122-Benefícios previdenciários - Tribunal de Contas – Fundo em Capitalização (Plano Previdenciário)"},
    {"1123",
     "1123-Benefícios previdenciários - Tribunal de Contas dos Municípios – Fundo em Capitalização (Plano "
     "Previdenciário)"},
    {"1124", "1124-Benefícios previdenciários - Ministério Público de Contas – Fundo em Capitalização (Plano "
             "Previdenciário)"},
    {"1125", "1125-Benefícios previdenciários - Ministério Público de Contas dos Municípios – Fundo em "
             "Capitalização (Plano Previdenciário)"},
    {"1131",
     "1131-Benefícios previdenciários - Tribunal de Justiça – Fundo em Capitalização (Plano Previdenciário)"},
    {"1132", "1132-Benefícios previdenciários - Tribunal de Justiça Militar – Fundo em Capitalização (Plano "
             "Previdenciário)"},
    {"1141",
     "1141-Benefícios previdenciários - Ministério Público – Fundo em Capitalização (Plano Previdenciário)"},
    {"1151",
     "1151-Benefícios previdenciários - Defensoria Pública - Fundo em Capitalização (Plano Previdenciário)"},
};
// The distribution-fund counterparts of Capitalizacao, in the same order (1111 and 2111, 1121 and
// 2121, and so on). ItensFonte takes the first two rows of either array, ItensFonteSTN all ten.
const TItem Reparticao[] = {
    {"2111", "2111-Benefícios previdenciários - Poder Executivo - Fundo em Repartição (Plano Financeiro)"},
    {"2121", "2121-Benefícios previdenciários - Poder Legislativo - Fundo em Repartição (Plano Financeiro)"},
    {"2122", "2122-Benefícios previdenciários - Tribunal de Contas - Fundo em Repartição (Plano Financeiro)"},
    {"2123",
     "2123-Benefícios previdenciários - Tribunal de Contas dos Municípios - Fundo em Repartição (Plano "
     "Financeiro)"},
    {"2124", "2124-Benefícios previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano "
             "Financeiro)"},
    {"2125",
     "2125-Benefícios previdenciários - Ministério Público de Contas dos Municípios - Fundo em Repartição "
     "(Plano Financeiro)"},
    {"2131",
     "2131-Benefícios previdenciários - Tribunal de Justiça - Fundo em Repartição (Plano Financeiro)"},
    {"2132", "2132-Benefícios previdenciários - Tribunal de Justiça Militar - Fundo em Repartição (Plano "
             "Financeiro)"},
    {"2141", "2141-Benefícios previdenciários - Ministério Público - Fundo em Repartição (Plano Financeiro)"},
    {"2151", "2151-Benefícios previdenciários - Defensoria Pública - Fundo em Repartição (Plano Financeiro)"},
};
// Before 2022.
const TItem Antigos[] = {
    {"1111", "1111-Plano Previdênciario - Poder Executivo"},
    {"1121", "1121-Plano Previdênciario - Poder Legislativo"},
    {"1123", "1123-Plano Previdênciario - Tribunal de Contas dos Municípios"},
    {"2111", "2111-Plano Financeiro - Poder Executivo"},
    {"2121", "2121-Plano Financeiro - Poder Legislativo"},
    {"2123", "2123-Plano Financeiro - Tribunal de Contas dos Municípios"},
};

// Keeps the two lists index-aligned: each << appends one entry to both, so textos[i] labels
// codigos[i]. The operator returns nothing, so items are added one statement at a time.
struct TColeta {
    TComplementosFonte::TItens itens;
    void operator<<(const TItem& I) {
        itens.textos << QString::fromUtf8(I.texto);
        itens.codigos << QString::fromUtf8(I.codigo);
    }
};

// The source number of a national source code: characters 2 to 4 without the dots.
QString Fonte3(const QString& FonteSTN) {
    // Example: "1.500.1001" loses its dots to "15001001" and mid(1, 3) gives "500". A code of one
    // character gives an empty string, which matches none of the rules.
    return QString(FonteSTN).remove(u'.').mid(1, 3);
}

// Sources 500 to 502 count as pension sources only together with indicator 8; any other indicator
// leaves them out of the pension complements.
bool Previdencia500(const QString& S3, int Indicador) {
    return (S3 == "500" || S3 == "501" || S3 == "502") && Indicador == 8;
}

// Only a target that is an IListaComplementoFonte is filled; a null or other object is left alone,
// and the caller still gets the found flag.
void Preenche(QObject* Controle, const TComplementosFonte::TItens& Itens, TCargaComplemento Carga) {
    if (auto* L = qobject_cast<IListaComplementoFonte*>(Controle))
        L->Preenche(Itens.textos, Itens.codigos, Carga);
}

} // namespace

TComplementosFonte::TComplementosFonte(const QString& Exercicio) : FExercicio(Exercicio) {}

TComplementosFonte::TItens TComplementosFonte::ItensFonte(const QString& FonteSTN, const QString& Tipo,
                                                          const QString& Funcao, const QString& Codre,
                                                          int Indicador) const {
    // S serves the pre-2022 "97" test, S3 most source tests, D3 (built through ApenasDigitos) the
    // revenue education and professionals tests, and N and C4 the revenue-code prefixes.
    const QString S = QString(FonteSTN).remove(u'.');
    const QString S3 = Fonte3(FonteSTN);
    const QString D3 = ApenasDigitos(FonteSTN).mid(1, 3);
    const QString N = QString(Codre).remove(u'.');
    const QString C4 = ApenasDigitos(Codre).left(4);
    const int Y = TextoParaInteiro(FExercicio);
    TColeta C;
    // Bound to the result's flag so each branch sets it in place; the value left there is the one
    // returned.
    bool& Achou = C.itens.achou;

    if (Y >= 2022) {
        // Added first so it is index 0 of both lists whatever follows. It does not set Achou, so a
        // source with no other complement returns false with this one item.
        C << NaoSeAplica;
        if (Tipo == "R") {
            // Revenue codes starting 1715 or 1751 on sources 540 to 542 admit the professionals
            // percentage 1070.
            if ((C4 == "1715" || C4 == "1751") && (D3 == "540" || D3 == "541" || D3 == "542")) {
                C << Profissionais;
                Achou = true;
            }
            // Example: N "1711500100" qualifies on source 600 but not on 500, which ExclusaoUniao
            // lists. From 2023, N starting 2411519 on source 621 qualifies through its own clause
            // although 621 is excluded.
            if (((N.left(3) == "171" || N.left(3) == "241") && !ExclusaoUniao.contains(S3)) ||
                (N.left(7) == "2411519" && S3 == "621" && Y >= 2023) ||
                (N.left(7) == "1321020" && S3 == "706" && Y >= 2023)) {
                C << UniaoIndividual;
                C << UniaoBancada;
                Achou = true;
            }
            // The state-amendment pair never sets the flag.
            if (Y >= 2023 && (((N.left(3) == "172" || N.left(3) == "242") && !ExclusaoEstado.contains(S3)) ||
                              (N.left(7) == "2411519" && S3 == "621"))) {
                C << EstadoIndividual;
                C << EstadoBancada;
            }
            // Six-digit prefixes that, like 111 and 95, give education and health on source 500.
            static const QStringList Seis = {"171151", "171152", "172150", "172151", "172152", "132101"};
            // The education, health and capitalisation tests form one chain, while the
            // distribution test below stands alone. Example: N starting 111 with D3 and S3 both
            // 500 and indicator 8 gives 0000, 1001, 1002, 2111 and 2121, but not 1111 or 1121.
            if ((N.left(3) == "111" || N.left(2) == "95" || Seis.contains(N.left(6))) && D3 == "500") {
                C << Ensino;
                C << Saude;
                Achou = true;
            } else if (N.left(6) == "171961" && (D3 == "500" || D3 == "718")) {
                C << Ensino;
                if (D3 == "500")
                    C << Saude;
                Achou = true;
            } else if (S3 == "800" || Previdencia500(S3, Indicador)) {
                C << Capitalizacao[0];
                C << Capitalizacao[1];
                Achou = true;
            }
            if (S3 == "801" || Previdencia500(S3, Indicador)) {
                C << Reparticao[0];
                C << Reparticao[1];
                Achou = true;
            }
        } else if (Tipo == "D") {
            // Expenses: source 500 gives education for a function starting "12" or health for one
            // starting "10"; other functions on 500 get neither.
            if (S3 == "500") {
                if (Funcao.left(2) == "12") {
                    C << Ensino;
                    Achou = true;
                } else if (Funcao.left(2) == "10") {
                    C << Saude;
                    Achou = true;
                }
            }
            // Unlike the revenue rule, any of 540 to 543 admits the professionals item, whatever
            // the function.
            if (S3 == "540" || S3 == "541" || S3 == "542" || S3 == "543") {
                C << Profissionais;
                Achou = true;
            }
            if (S3 == "800" || Previdencia500(S3, Indicador)) {
                C << Capitalizacao[0];
                C << Capitalizacao[1];
                Achou = true;
            }
            if (S3 == "801" || Previdencia500(S3, Indicador)) {
                C << Reparticao[0];
                C << Reparticao[1];
                Achou = true;
            }
            // For expenses the union pair depends on the source alone; Codre is not read in this
            // branch.
            if (!ExclusaoUniao.contains(S3)) {
                C << UniaoIndividual;
                C << UniaoBancada;
                Achou = true;
            }
            if (Y >= 2023 && !ExclusaoEstado.contains(S3)) {
                C << EstadoIndividual;
                C << EstadoBancada;
            }
        }
        // A Tipo other than "R" or "D" returns here with only the 0000 item and Achou false.
        return C.itens;
    }

    // Before 2022 only the source decides: Tipo, Funcao, Codre and Indicador are ignored, and
    // every branch that adds items sets Achou.
    if (S3 == "410") {
        C << Antigos[0];
        C << Antigos[1];
        C << Antigos[2];
        C << NaoSeAplica;
        Achou = true;
    } else if (S3 == "420") {
        C << Antigos[3];
        C << Antigos[4];
        C << Antigos[5];
        C << NaoSeAplica;
        Achou = true;
    } else if (S3 == "550") {
        C << UniaoIndividual;
        Achou = true;
    } else if (S3 == "940") {
        C << NaoSeAplica;
        C << UniaoIndividual;
        C << UniaoBancada;
        Achou = true;
    } else if (S.mid(1, 2) != "97") {
        C << NaoSeAplica;
        C << UniaoIndividual;
        C << UniaoBancada;
        Achou = true;
    }
    return C.itens;
}

// Without type, function or revenue code, sources 800 and 801 here get all ten fund items, not the
// first two.
TComplementosFonte::TItens TComplementosFonte::ItensFonteSTN(const QString& FonteSTN, int Indicador) const {
    const QString S3 = Fonte3(FonteSTN);
    const int Y = TextoParaInteiro(FExercicio);
    TColeta C;
    // Before 2022 nothing applies, not even the 0000 item: empty lists and false.
    if (Y < 2022)
        return C.itens;
    bool& Achou = C.itens.achou;
    C << NaoSeAplica;
    if (S3 == "500") {
        C << Ensino;
        C << Saude;
        Achou = true;
    }
    if (S3 == "540" || S3 == "541" || S3 == "542" || S3 == "543") {
        C << Profissionais;
        Achou = true;
    }
    if (S3 == "800" || Previdencia500(S3, Indicador)) {
        for (const TItem& I : Capitalizacao)
            C << I;
        Achou = true;
    }
    if (S3 == "801" || Previdencia500(S3, Indicador)) {
        for (const TItem& I : Reparticao)
            C << I;
        Achou = true;
    }
    if (!ExclusaoUniao.contains(S3)) {
        C << UniaoIndividual;
        C << UniaoBancada;
        Achou = true;
    }
    // Copied on each call so the shared set keeps 502 for ItensFonte.
    QSet<QString> SemQuinhentosEDois = ExclusaoEstado;
    SemQuinhentosEDois.remove("502");
    if (Y >= 2023 && !SemQuinhentosEDois.contains(S3)) {
        C << EstadoIndividual;
        C << EstadoBancada;
    }
    return C.itens;
}

bool TComplementosFonte::CarregaComplementoFonte(QObject* Controle, const QString& FonteSTN,
                                                 const QString& Tipo, const QString& Funcao,
                                                 const QString& Codre, int Indicador) const {
    // Example: " . . " becomes "   " once the dots go, trims to empty and counts as blank.
    if (QString(FonteSTN).remove(u'.').trimmed().isEmpty())
        return false;
    try {
        const TItens Itens = ItensFonte(FonteSTN, Tipo, Funcao, Codre, Indicador);
        Preenche(Controle, Itens, TCargaComplemento::Fonte);
        // The answer comes from the items, not from the fill: it is the same whether or not the
        // target took them.
        return Itens.achou;
    } catch (...) {
        // The pick list stays as it was and the caller learns only that nothing was loaded.
        return false;
    }
}

bool TComplementosFonte::CarregaComplementoFonteSTN(QObject* Controle, const QString& FonteSTN,
                                                    int Indicador) const {
    // Same blank test and failure handling as CarregaComplementoFonte, with the STN items and the
    // FonteSTN load kind.
    if (QString(FonteSTN).remove(u'.').trimmed().isEmpty())
        return false;
    try {
        const TItens Itens = ItensFonteSTN(FonteSTN, Indicador);
        Preenche(Controle, Itens, TCargaComplemento::FonteSTN);
        return Itens.achou;
    } catch (...) {
        return false;
    }
}
