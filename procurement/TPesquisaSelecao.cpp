/*
 * Turns the search fields of one record kind into a single predicate over that kind's loaded rows.
 * MontaFiltroSelecao chooses, per kind, which fields apply to which columns and hands them to a
 * builder that makes one condition per filled field and skips blank ones. Number and date fields
 * are parsed first; the first one that cannot be read records a message and stops further number
 * and date conditions, and the call then returns that message instead of a predicate. The
 * predicate requires every condition, in the order they were added; the entity and sent-status
 * check comes first, and only for the three known status texts.
 */
#include "procurement/TPesquisaSelecao.h"
#include "core/Funcoes.h"
#include "core/TClientDataSet.h"
#include "core/TValor.h"
#include <QDate>
#include <vector>

namespace {

using Cond = std::function<bool(const TClientDataSet&)>;

// Tries the four layouts in turn on the trimmed text and keeps the first valid date: "5/3/2024"
// fails "dd/MM/yyyy" and is read by "d/M/yyyy" as 5 March 2024. Returns an invalid QDate when no
// layout fits.
QDate LeData(const QString& texto) {
    const QString t = texto.trimmed();
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "dd.MM.yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return {};
}

// Reads a date column whatever it holds: null gives an invalid date, a date-time keeps its date
// part, text goes through LeData, anything else is converted by QVariant.
QDate DataDoCampo(const TClientDataSet& c, const QString& campo) {
    const QVariant v = c.fieldByName(campo);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString)
        return LeData(v.toString());
    return v.toDate();
}

// A sending or payment date counts as empty with nothing but its mask.
bool DataEmBranco(const QString& v) {
    QString t = v;
    t.remove(QLatin1Char('/')).remove(QLatin1Char('.'));
    return t.trimmed().isEmpty();
}

// A masked number field counts as blank when only its separator "/" is left after trimming.
bool NumeroEmBranco(const QString& v) {
    const QString t = v.trimmed();
    return t.isEmpty() || t == QLatin1String("/");
}

// Collects one condition per filled search field. erro keeps the first message of a field that
// cannot be read; once it is set, numero and data add nothing more, so the message names the first
// bad field in call order.
class Montador {
public:
    std::vector<Cond> conds;
    QString erro;

    // The column's text and the typed text are compared exactly, neither side trimmed; with
    // mascara a value of only "/" counts as not typed.
    void texto(const QString& campo, const QString& v, bool mascara = false) {
        if (mascara ? NumeroEmBranco(v) : v.trimmed().isEmpty())
            return;
        conds.push_back([campo, v](const TClientDataSet& c) { return c.asString(campo) == v; });
    }
    void textoAparado(const QString& campo, const QString& v) {
        if (v.trimmed().isEmpty())
            return;
        const QString t = v.trimmed();
        conds.push_back([campo, t](const TClientDataSet& c) { return c.asString(campo).trimmed() == t; });
    }
    // Substring search; the typed text is trimmed unless aparado is false, in which case its
    // surrounding blanks take part in the match.
    void contem(const QString& campo, const QString& v, Qt::CaseSensitivity cs, bool aparado = true) {
        if (v.trimmed().isEmpty())
            return;
        const QString t = aparado ? v.trimmed() : v;
        conds.push_back(
            [campo, t, cs](const TClientDataSet& c) { return c.asString(campo).contains(t, cs); });
    }
    void comeca(const QString& campo, const QString& v) {
        if (v.trimmed().isEmpty())
            return;
        const QString t = v.trimmed();
        conds.push_back([campo, t](const TClientDataSet& c) { return c.asString(campo).startsWith(t); });
    }
    // The trimmed value must parse as a whole number, else erro gets the field's label. A row
    // passes only when its column is not null and its trimmed text parses to the same number, so
    // "0012" in the column matches a typed 12.
    void numero(const QString& campo, const QString& v, const QString& rotulo) {
        if (!erro.isEmpty() || v.trimmed().isEmpty())
            return;
        bool ok = false;
        const qlonglong n = v.trimmed().toLongLong(&ok);
        if (!ok) {
            erro = QString::fromUtf8("O campo \"%1\" aceita apenas números: %2").arg(rotulo, v.trimmed());
            return;
        }
        conds.push_back([campo, n](const TClientDataSet& c) {
            const QVariant x = c.fieldByName(campo);
            bool ok2 = false;
            const qlonglong y = x.toString().trimmed().toLongLong(&ok2);
            return !x.isNull() && ok2 && y == n;
        });
    }
    // ate picks the upper bound, previsao the deadline rules, including DataVazia instead of
    // DataEmBranco for the blank test. Both bounds are inclusive.
    void data(const QString& campo, const QString& v, const QString& rotulo, bool ate, bool previsao) {
        if (!erro.isEmpty() || (previsao ? DataVazia(v) : DataEmBranco(v)))
            return;
        const QDate d = LeData(v);
        if (!d.isValid()) {
            erro = QString::fromUtf8("Data inválida no campo \"%1\": %2").arg(rotulo, v.trimmed());
            return;
        }
        // A record without a deadline counts as earlier than any date: an "até" search keeps it, a "de"
        // search leaves it out.
        const bool semDataPassa = previsao && ate;
        conds.push_back([campo, d, ate, semDataPassa](const TClientDataSet& c) {
            const QDate x = DataDoCampo(c, campo);
            // A null, unreadable or 1899-12-30 column date counts as no date; outside the deadline
            // "até" case such a row is left out.
            if (!x.isValid() || x == QDate(1899, 12, 30))
                return semDataPassa;
            return ate ? x <= d : x >= d;
        });
    }
    // Zero or a negative amount means the bound was not typed. Rounding both sides to the cent
    // makes a typed 10.004 equal to a stored 10.00, so the row passes either bound.
    void valor(const QString& campo, double v, bool ate) {
        if (v <= 0)
            return;
        // The typed amount and the column's, both to the cent.
        const TValor limite = TValor::deReal(v).arredondado(2);
        conds.push_back([campo, limite, ate](const TClientDataSet& c) {
            const TValor x = c.asValor(campo).arredondado(2);
            return ate ? x <= limite : x >= limite;
        });
    }
    // Unchecked adds nothing; checked keeps only rows whose column, trimmed, is exactly "S".
    void se(bool marcado, const QString& campo) {
        if (marcado)
            conds.push_back([campo](const TClientDataSet& c) {
                return c.asString(campo).trimmed() == QLatin1String("S");
            });
    }
};

} // namespace

// " 007" gives 7; "abc", "0" and "-3" all give 0.
int NumeroEntidadeSelecao(const QString& empresa) {
    bool ok = false;
    const int n = empresa.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// An entity of 0 matches no row.
bool EntidadeDoRegistro(const TClientDataSet& c, int empresa) {
    return empresa > 0 && NumeroEntidadeSelecao(c.asString(QStringLiteral("EMPRESA"))) == empresa;
}

QString MontaFiltroSelecao(TTipoSel tipo, const TPesquisaSelecao& p, const QString& empresa,
                           TFiltroSelecao* filtro) {
    const TTipoSelecao& k = TipoSelecao(tipo);
    const QString status = QString::fromLatin1(k.status);
    Montador m;
    // The entity and sent-status condition is added only for these three texts, compared trimmed
    // and upper-cased; any other status adds neither check.
    const QString situacao = p.status.trimmed().toUpper();
    if (situacao == QString::fromUtf8("NÃO ENVIADOS") || situacao == QLatin1String("ENVIADOS") ||
        situacao == QLatin1String("TODOS")) {
        const int modo = situacao == QLatin1String("TODOS")      ? 0
                         : situacao == QLatin1String("ENVIADOS") ? 1
                                                                 : 2;
        const int entidade = NumeroEntidadeSelecao(empresa);
        // For modo 2, (modo == 1) is false, so only rows with enviado false pass; modo 1 keeps
        // rows whose status column is "S"; modo 0 keeps every row of the entity.
        m.conds.push_back([entidade, status, modo](const TClientDataSet& c) {
            if (!EntidadeDoRegistro(c, entidade))
                return false;
            const bool enviado = c.asString(status).trimmed() == QLatin1String("S");
            return modo == 0 || (modo == 1) == enviado;
        });
    }
    const QString rotuloEnvio = QStringLiteral("Período por Data de Envio");
    const QString rotuloPrev = QString::fromUtf8("Período por Dt. Previsão de Envio Até");
    const QString rotuloLote = QString::fromUtf8("Nº Lote Geração");
    const QString rotuloAjuste = QString::fromUtf8("Cód. Ajuste");
    // Both ends of the sending period share one label, so an unreadable date names the period; the
    // column differs per kind.
    auto envio = [&](const char* campo) {
        m.data(QLatin1String(campo), p.dtEnvioDe, rotuloEnvio, false, false);
        m.data(QLatin1String(campo), p.dtEnvioAte, rotuloEnvio, true, false);
    };
    auto previsao = [&]() {
        m.data(QLatin1String(k.previsao), p.DtPrevisaoEnvioDe, rotuloPrev, false, true);
        m.data(QLatin1String(k.previsao), p.DtPrevisaoEnvioAte, rotuloPrev, true, true);
    };
    auto lote = [&]() { m.numero(QLatin1String(k.lote), p.Lote, rotuloLote); };

    switch (tipo) {
    case TTipoSel::Lic: {
        m.se(p.CkRegPreco, QStringLiteral("REGISTROPRECO"));
        m.se(p.CkChamamento, QStringLiteral("CHAMADAPUB"));
        m.se(p.CkCarona, QStringLiteral("CARONA"));
        m.textoAparado(QStringLiteral("CODTCE"), p.CodTCE);
        envio("DTENVIO_TCE");
        previsao();
        m.texto(QStringLiteral("PROCLIC"), p.ProcLic, true);
        // Only the third and fourth characters of the typed year are compared with ANO: "2024"
        // looks for "24".
        if (!p.Ano.trimmed().isEmpty())
            m.textoAparado(QStringLiteral("ANO"), p.Ano.trimmed().mid(2, 2).trimmed());
        m.numero(QStringLiteral("ANOMOD"), p.AnoMod, QStringLiteral("Ano M."));
        m.numero(QStringLiteral("CODMOD"), p.CodMod, QString::fromUtf8("Cód. M."));
        m.contem(QStringLiteral("DESCMOD"), p.DescModalidade, Qt::CaseInsensitive);
        m.numero(QStringLiteral("NUMPRO"), p.NroModalidade, QString::fromUtf8("Nº Mod."));
        m.contem(QStringLiteral("MASCMOD"), p.MascMod, Qt::CaseInsensitive);
        m.texto(QStringLiteral("CONTROLE_ATA_RP"), p.NumRP);
        m.valor(QStringLiteral("VALORCOT"), p.ValorCotDe, false);
        m.valor(QStringLiteral("VALORCOT"), p.ValorCotAte, true);
        m.valor(QStringLiteral("VALORLIC"), p.ValorLicDe, false);
        m.valor(QStringLiteral("VALORLIC"), p.ValorLicAte, true);
        m.texto(QStringLiteral("PROCESSO"), p.ProcAdm);
        m.textoAparado(QStringLiteral("PROCESSO_ANO"), p.ProcAno);
        m.contem(QStringLiteral("DISCR"), p.Desc, Qt::CaseInsensitive);
        lote();
        // The situation list is matched exactly; "ABERTA" takes the codes 0 and 1.
        static const QStringList situacoes = {QStringLiteral("ABERTA"),    QStringLiteral("CLASSIFICADA"),
                                              QStringLiteral("ENCERRADA"), QStringLiteral("ANULADA"),
                                              QStringLiteral("DESERTA"),   QStringLiteral("FRACASSADA"),
                                              QStringLiteral("REVOGADA")};
        // The typed situation must equal a list entry after trimming, case included; anything else
        // adds no condition. The position gives the code: CLASSIFICADA at 1 becomes "2", REVOGADA
        // at 6 becomes "7".
        const int s = situacoes.indexOf(p.Situacao.trimmed());
        if (s >= 0) {
            const QStringList codigos = s == 0 ? QStringList{QStringLiteral("0"), QStringLiteral("1")}
                                               : QStringList{QString::number(s + 1)};
            m.conds.push_back([codigos](const TClientDataSet& c) {
                return codigos.contains(c.asString(QStringLiteral("COMP")).trimmed());
            });
        }
        break;
    }
    case TTipoSel::Ajuste:
        m.texto(QStringLiteral("NOMEINSTR"), p.Instrumento);
        m.texto(QStringLiteral("PROCLIC"), p.ProcLic, true);
        m.texto(QStringLiteral("NUMINSTRUMENTO"), p.NumInstrumento, true);
        envio("DTENVIO");
        m.numero(QStringLiteral("NUMAJUSTE"), p.CodAjuste, rotuloAjuste);
        lote();
        previsao();
        break;
    case TTipoSel::Empenho:
        m.texto(QStringLiteral("CONTRATO"), p.Contrato, true);
        m.texto(QStringLiteral("PROCLIC"), p.ProcLic, true);
        envio("DTENVIO_TCE");
        m.numero(QStringLiteral("NUMAJUSTE"), p.CodAjuste, rotuloAjuste);
        lote();
        previsao();
        break;
    case TTipoSel::Obra:
        m.texto(QStringLiteral("NOMEINSTR"), p.Instrumento);
        m.texto(QStringLiteral("PROCLIC"), p.ProcLic, true);
        m.texto(QStringLiteral("NUMINSTRUMENTO"), p.NumInstrumento, true);
        envio("DTENVIO_TCE_CADOBRA");
        m.numero(QStringLiteral("NUMAJUSTE"), p.CodAjuste, rotuloAjuste);
        lote();
        previsao();
        break;
    case TTipoSel::Aditivo:
        m.texto(QStringLiteral("CONTRATO"), p.Contrato, true);
        m.texto(QStringLiteral("PROCLIC"), p.ProcLic, true);
        m.texto(QStringLiteral("TERMO"), p.Termo, true);
        envio("DTENVIO_TCE");
        m.numero(QStringLiteral("NUMAJUSTE"), p.CodAjuste, rotuloAjuste);
        lote();
        previsao();
        break;
    case TTipoSel::Exec:
        m.contem(QStringLiteral("INSTRUMENTO"), p.Instrumento, Qt::CaseSensitive);
        m.numero(QStringLiteral("NUMEROMEDICAO"), p.Medicao, QString::fromUtf8("Medição"));
        m.texto(QStringLiteral("PROCLIC"), p.ProcLic, true);
        m.texto(QStringLiteral("NUMINSTRUMENTO"), p.NumInstrumento, true);
        m.contem(QStringLiteral("FORNECEDOR"), p.Fornecedor, Qt::CaseSensitive);
        envio("DTENVIO_TCE");
        m.numero(QStringLiteral("NUMAJUSTE"), p.CodAjuste, rotuloAjuste);
        m.numero(QStringLiteral("ID"), p.CodExec, QString::fromUtf8("Cód. Execução"));
        lote();
        previsao();
        break;
    case TTipoSel::Doc:
        m.se(p.CkEnviouExec, QStringLiteral("ENVIOU_TCE_EXEC"));
        m.texto(QStringLiteral("PROCLIC"), p.ProcLic, true);
        m.numero(QStringLiteral("NEMPG"), p.Empenho, QStringLiteral("Empenho"));
        m.texto(QStringLiteral("CONTRATO"), p.Contrato, true);
        m.comeca(QStringLiteral("CODLO"), p.CodLo);
        envio("DTENVIO_DOC_TCE");
        m.numero(QStringLiteral("NUMEROMEDICAO"), p.Medicao, QString::fromUtf8("Medição"));
        m.contem(QStringLiteral("DOCUMENTO"), p.NroDoc, Qt::CaseSensitive, false);
        m.numero(QStringLiteral("NUMAJUSTE"), p.CodAjuste, rotuloAjuste);
        m.numero(QStringLiteral("AJUSTEEXEC"), p.CodExec, QString::fromUtf8("Cód. Execução"));
        lote();
        previsao();
        break;
    case TTipoSel::Pag:
        m.texto(QStringLiteral("PROCLIC"), p.ProcLic, true);
        m.numero(QStringLiteral("NEMPG"), p.Empenho, QStringLiteral("Empenho"));
        m.texto(QStringLiteral("CONTRATO"), p.Contrato, true);
        m.data(QStringLiteral("DTPAGO"), p.DtPagDe, QString::fromUtf8("Período de Pagamento"), false, false);
        m.data(QStringLiteral("DTPAGO"), p.DtPagAte, QString::fromUtf8("Período de Pagamento"), true, false);
        envio("DTENVIO_TCE");
        m.numero(QStringLiteral("NUMAJUSTE"), p.CodAjuste, rotuloAjuste);
        m.numero(QStringLiteral("AJUSTEEXEC"), p.CodExec, QString::fromUtf8("Cód. Execução"));
        lote();
        previsao();
        break;
    }
    // On an unreadable field the message is returned and *filtro keeps its previous value.
    if (!m.erro.isEmpty())
        return m.erro;
    std::vector<Cond> conds = std::move(m.conds);
    // No condition leaves *filtro as an empty std::function; otherwise every condition must hold,
    // checked in order and stopping at the first false.
    if (conds.empty())
        *filtro = {};
    else
        *filtro = [conds](const TClientDataSet& c) {
            for (const Cond& f : conds)
                if (!f(c))
                    return false;
            return true;
        };
    return {};
}

// Blank or "/"-only text is returned unchanged. The first six characters give the number, padded
// to six digits; characters eight and nine give the year. "123   /5 " with exercise "2024" gives
// "000123/05"; with the year blank it gives "000123/24".
QString FormataProcLicitatorio(const QString& texto, const QString& exercicio) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("/"))
        return texto;
    const int numero = TextoParaInteiro(SomenteNumeros(texto.left(6)));
    const QString ano = texto.mid(7, 2).trimmed();
    return QStringLiteral("%1/").arg(numero, 6, 10, QLatin1Char('0')) +
           (ano.isEmpty() ? exercicio.mid(2, 2)
                          : QStringLiteral("%1").arg(TextoParaInteiro(ano), 2, 10, QLatin1Char('0')));
}
