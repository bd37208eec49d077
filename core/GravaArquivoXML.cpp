#include "core/GravaArquivoXML.h"
#include "core/Codificacao.h"
#include "core/Funcoes.h"
#include "core/TArquivosRecentes.h"

#include <QBuffer>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QtDebug>
#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace {
QString MensagemErroArquivo(const QString& arquivo, const QString& detalhe) {
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, detalhe);
}
} // namespace

TErroArquivo::TErroArquivo(const QString& arquivo, const QString& detalhe)
    : TErroZeltra(MensagemErroArquivo(arquivo, detalhe)), arquivo_(arquivo),
      mensagem_(MensagemErroArquivo(arquivo, detalhe)) {}

QString TErroArquivo::mensagemComAviso() const {
    return ComAvisoColetor(mensagem_);
}

QString AvisoColetor() {
    return QStringLiteral("Verifique se o coletor zeltra esteja sendo executado! Feche-o e tente novamente!");
}

QString ComAvisoColetor(const QString& erro) {
    return erro + QLatin1Char('\n') + AvisoColetor();
}

namespace {

const QString kDeclaracao = QStringLiteral(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)");
const QString kDeclaracao1252 = QStringLiteral(R"(<?xml version="1.0" encoding="windows-1252"?>)");

// The fourth line of the file names the maker: the import recognises our own files by it.
const QStringList kBanner = {
    QStringLiteral("<!-- ============================================================ -->"),
    QStringLiteral("<!-- Arquivo gerado pelo sistema de contabilidade pública KALVENTO -->"),
    QStringLiteral("<!-- Prestação de contas ao Tribunal de Contas -->"),
    QStringLiteral("<!-- Não altere este arquivo manualmente -->"),
    QStringLiteral("<!-- ============================================================ -->"),
};

// Every kind: empty default namespaces go, and the two court namespaces declared with a
// trailing blank lose it (the procurement ones keep theirs).
const std::vector<TTrocaXML> kTrocasComuns = {
    {QStringLiteral(" xmlns=\"\""), QString()},
    {QStringLiteral("/zeltra/xml/conciliacoes \""), QStringLiteral("/zeltra/xml/conciliacoes\"")},
    {QStringLiteral("/zeltra/xml/balancos \""), QStringLiteral("/zeltra/xml/balancos\"")},
};

struct Registro {
    QString origem;
    std::vector<TRegraEscritorXML> regras;
};

QMutex& TravaRegras() {
    static QMutex trava;
    return trava;
}

std::vector<Registro>& Registros() {
    static std::vector<Registro> registros;
    return registros;
}

bool Aplica(const TRegraEscritorXML& regra, const QString& tipo) {
    switch (regra.criterio) {
    case TCriterioTipoXML::Igual:
        return tipo.trimmed() == regra.chave;
    case TCriterioTipoXML::Contem:
        return tipo.contains(regra.chave);
    case TCriterioTipoXML::Comeca:
        return tipo.left(regra.chave.size()).trimmed() == regra.chave;
    }
    return false;
}

std::vector<TRegraEscritorXML> RegrasDoTipo(const QString& tipo) {
    QMutexLocker trava(&TravaRegras());
    std::vector<TRegraEscritorXML> regras;
    for (const Registro& r : Registros())
        for (const TRegraEscritorXML& regra : r.regras)
            if (Aplica(regra, tipo))
                regras.push_back(regra);
    return regras;
}

void AplicaTrocas(QString& linha, const std::vector<TTrocaXML>& trocas) {
    for (const TTrocaXML& t : trocas)
        linha.replace(t.de, t.para);
}

// The generators leave the regional decimal comma in amounts; the court wants a point.
void TrocaVirgulaDecimal(QString& linha) {
    for (qsizetype i = 0; i + 1 < linha.size(); ++i)
        if (linha[i] == QLatin1Char(',') && linha[i + 1] >= QLatin1Char('0') &&
            linha[i + 1] <= QLatin1Char('9'))
            linha[i] = QLatin1Char('.');
}

void CorrigeDeclaracao(QString& linha, const QString& declaracaoNova) {
    static const QRegularExpression declaracao(QStringLiteral(R"(<\?xml(?=[\s?])[^?]*\?>)"));
    static const QRegularExpression standalone(QStringLiteral(R"(standalone\s*=\s*["'](yes|no)["'])"));
    if (!linha.contains(QLatin1String("<?xml")))
        return;
    const auto m = declaracao.match(linha);
    if (!m.hasMatch())
        return;
    QString nova = declaracaoNova;
    const auto s = standalone.match(m.captured(0));
    if (s.hasMatch())
        nova.insert(nova.size() - 2, QStringLiteral(" standalone=\"%1\"").arg(s.captured(1)));
    linha.replace(m.capturedStart(0), m.capturedLength(0), nova);
}

// Renames, by nesting rather than by text, the elements named in `filhos` directly under `pai`.
// Takes the text in pieces: a construct cut between pieces waits for the rest.
class RenomeiaFilhos {
public:
    RenomeiaFilhos(const QString& pai, const QStringList& filhos, const QString& sufixo)
        : pai_(pai), filhos_(filhos.cbegin(), filhos.cend()), sufixo_(sufixo) {}

    // Appends the renamed text of what is complete so far to `saida`.
    void Processa(const QString& pedaco, QString& saida, bool fim) {
        texto_ += pedaco;
        const qsizetype n = texto_.size();
        qsizetype i = 0;
        auto copiaAte = [&](qsizetype de, const QString& ate) -> qsizetype {
            const qsizetype f = texto_.indexOf(ate, de);
            if (f < 0 && !fim)
                return -1;
            const qsizetype final = f < 0 ? n : f + ate.size();
            saida += QStringView(texto_).mid(de, final - de);
            return final;
        };
        while (i < n) {
            const qsizetype lt = texto_.indexOf(QLatin1Char('<'), i);
            if (lt < 0) {
                saida += QStringView(texto_).mid(i);
                i = n;
                break;
            }
            saida += QStringView(texto_).mid(i, lt - i);
            i = lt;
            const QStringView resto = QStringView(texto_).mid(lt);
            if (!fim && resto.size() < 9 && QStringLiteral("<![CDATA[").startsWith(resto))
                break; // too short to tell the construct
            qsizetype proximo = -2;
            if (resto.startsWith(QLatin1String("<!--")))
                proximo = copiaAte(lt, QStringLiteral("-->"));
            else if (resto.startsWith(QLatin1String("<![CDATA[")))
                proximo = copiaAte(lt, QStringLiteral("]]>"));
            else if (resto.startsWith(QLatin1String("<?")))
                proximo = copiaAte(lt, QStringLiteral("?>"));
            else if (resto.startsWith(QLatin1String("<!")))
                proximo = copiaAte(lt, QStringLiteral(">"));
            if (proximo == -1)
                break;
            if (proximo >= 0) {
                i = proximo;
                continue;
            }
            // Attribute values may hold '>'.
            qsizetype j = lt + 1;
            QChar aspas;
            for (; j < n; ++j) {
                const QChar c = texto_[j];
                if (aspas.isNull()) {
                    if (c == QLatin1Char('"') || c == QLatin1Char('\''))
                        aspas = c;
                    else if (c == QLatin1Char('>'))
                        break;
                } else if (c == aspas) {
                    aspas = QChar();
                }
            }
            if (j >= n) {
                if (!fim)
                    break;
                saida += QStringView(texto_).mid(lt);
                i = n;
                break;
            }
            QString tag = texto_.mid(lt, j - lt + 1);
            const bool fecha = tag.startsWith(QLatin1String("</"));
            const bool vazio = !fecha && tag.endsWith(QLatin1String("/>"));
            const qsizetype inicioNome = fecha ? 2 : 1;
            qsizetype fimNome = inicioNome;
            while (fimNome < tag.size() && !tag[fimNome].isSpace() && tag[fimNome] != QLatin1Char('/') &&
                   tag[fimNome] != QLatin1Char('>'))
                ++fimNome;
            const QString nome = tag.mid(inicioNome, fimNome - inicioNome);
            if (fecha) {
                if (!pilha_.empty() && pilha_.back().nome == nome) {
                    if (pilha_.back().renomeado)
                        tag.insert(fimNome, sufixo_);
                    pilha_.pop_back();
                }
            } else {
                const bool renomeia = !pilha_.empty() && pilha_.back().nome == pai_ && filhos_.contains(nome);
                if (renomeia)
                    tag.insert(fimNome, sufixo_);
                if (!vazio)
                    pilha_.push_back({nome, renomeia});
            }
            saida += tag;
            i = j + 1;
        }
        texto_.remove(0, i);
    }

private:
    struct Aberto {
        QString nome;
        bool renomeado;
    };
    QString pai_;
    QSet<QString> filhos_;
    QString sufixo_;
    std::vector<Aberto> pilha_;
    QString texto_; // not yet processed
};

// XML 1.0 admits tab, line feed and carriage return of the C0 controls; the C1 controls would
// be bytes 0x80 to 0x9F, which a single-byte declaration reads as something else.
bool Proibido(char16_t c) {
    return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE ||
           c == 0xFFFF;
}

// Reads the written text as markup, so that a replaced character is told apart by where it
// stands: its record for the report, and the quotes an attribute value must escape.
class Limpeza {
public:
    Limpeza(bool iso, TRelatorioGravacaoXML* relatorio) : iso_(iso), relatorio_(relatorio) {}

    QString Limpa(const QString& linha) {
        ++linha_;
        saida_.clear();
        alterada_ = false;
        for (qsizetype i = 0; i < linha.size(); ++i)
            Caractere(linha, i);
        if (estado_ == Estado::Nome)
            FimNome();
        return alterada_ ? saida_ : linha;
    }

private:
    enum class Estado { Texto, Nome, Marca, Aspas, Comentario, Cdata, Instrucao, Declaracao };

    void FimNome() {
        estado_ = Estado::Marca;
        if (fechando_) {
            if (!pilha_.empty() && pilha_.back().nome == nome_)
                pilha_.pop_back();
        } else {
            pilha_.push_back({nome_, linha_});
        }
    }

    void Reporta() {
        if (!relatorio_ || pilha_.empty())
            return;
        const size_t nivel =
            std::min(static_cast<size_t>(std::max(relatorio_->profundidadeRegistro, 0)), pilha_.size() - 1);
        const Aberto& registro = pilha_[nivel];
        auto& lista = relatorio_->corrigidos;
        if (lista.empty() || lista.back().linha != registro.linha || lista.back().registro != registro.nome)
            lista.push_back({registro.nome, registro.linha, {}});
        const QString campo = estado_ == Estado::Texto ? pilha_.back().nome : pilha_.back().nome + "@";
        if (!lista.back().campos.contains(campo))
            lista.back().campos << campo;
    }

    void Altera(const QString& l, qsizetype i) {
        if (!alterada_) {
            alterada_ = true;
            saida_ = l.left(i);
        }
    }

    void Emite(QString& saida, const char* texto) {
        for (const char* p = texto; *p; ++p) {
            const char ch = *p;
            const bool emValor = estado_ == Estado::Texto || estado_ == Estado::Aspas;
            if (emValor && ch == '<')
                saida += QLatin1String("&lt;");
            else if (emValor && ch == '>')
                saida += QLatin1String("&gt;");
            else if (estado_ == Estado::Aspas && ch == aspas_.toLatin1())
                saida += ch == '"' ? QLatin1String("&quot;") : QLatin1String("&apos;");
            else
                saida += QLatin1Char(ch);
        }
    }

    static bool Antes(const QString& l, qsizetype i, const char* texto) {
        const qsizetype n = qsizetype(std::strlen(texto));
        return i >= n && QStringView(l).mid(i - n, n) == QLatin1String(texto);
    }

    bool Segue(const QString& l, qsizetype i, const char* texto) const {
        return QStringView(l).mid(i).startsWith(QLatin1String(texto));
    }

    void Caractere(const QString& l, qsizetype i) {
        const QChar c = l[i];
        const char16_t u = c.unicode();
        if (Proibido(u)) {
            Reporta();
            Altera(l, i);
            saida_ += QLatin1Char(' ');
            if (estado_ == Estado::Nome)
                FimNome();
            return;
        }
        if (iso_ && u > 0xFF) {
            if (const char* eq = EquivalenteCp1252(u)) {
                Altera(l, i);
                Emite(saida_, eq);
                return;
            }
        }
        if (alterada_)
            saida_ += c;
        switch (estado_) {
        case Estado::Texto:
            if (u == '<') {
                if (Segue(l, i, "<!--"))
                    estado_ = Estado::Comentario, pula_ = 3;
                else if (Segue(l, i, "<![CDATA["))
                    estado_ = Estado::Cdata, pula_ = 8;
                else if (Segue(l, i, "<?"))
                    estado_ = Estado::Instrucao, pula_ = 1;
                else if (Segue(l, i, "<!"))
                    estado_ = Estado::Declaracao;
                else {
                    estado_ = Estado::Nome;
                    fechando_ = Segue(l, i, "</");
                    pula_ = fechando_ ? 1 : 0;
                    nome_.clear();
                }
            }
            return;
        case Estado::Nome:
            if (pula_ > 0) {
                --pula_;
                return;
            }
            if (c.isSpace() || u == '/' || u == '>') {
                FimNome();
                Marca(l, i, u);
            } else {
                nome_ += c;
            }
            return;
        case Estado::Marca:
            Marca(l, i, u);
            return;
        case Estado::Aspas:
            if (c == aspas_)
                estado_ = Estado::Marca;
            return;
        case Estado::Comentario:
            if (pula_ > 0)
                --pula_;
            else if (u == '>' && Antes(l, i, "--"))
                estado_ = Estado::Texto;
            return;
        case Estado::Cdata:
            if (pula_ > 0)
                --pula_;
            else if (u == '>' && Antes(l, i, "]]"))
                estado_ = Estado::Texto;
            return;
        case Estado::Instrucao:
            if (pula_ > 0)
                --pula_;
            else if (u == '>' && Antes(l, i, "?"))
                estado_ = Estado::Texto;
            return;
        case Estado::Declaracao:
            if (u == '>')
                estado_ = Estado::Texto;
            return;
        }
    }

    void Marca(const QString& l, qsizetype i, char16_t u) {
        if (u == '"' || u == '\'') {
            aspas_ = QChar(u);
            estado_ = Estado::Aspas;
        } else if (u == '>') {
            // An empty element closes where it opens.
            if (i > 0 && l[i - 1] == QLatin1Char('/') && !fechando_ && !pilha_.empty())
                pilha_.pop_back();
            estado_ = Estado::Texto;
        }
    }

    struct Aberto {
        QString nome;
        qint64 linha;
    };
    bool iso_;
    TRelatorioGravacaoXML* relatorio_;
    Estado estado_ = Estado::Texto;
    std::vector<Aberto> pilha_;
    QString nome_;
    bool fechando_ = false;
    int pula_ = 0;
    QChar aspas_;
    qint64 linha_ = 0;
    QString saida_;
    bool alterada_ = false;
};

TArquivosRecentes*& ListaRecentes() {
    static TArquivosRecentes* lista = nullptr;
    return lista;
}

void RegistraRecente(const QString& arquivo) {
    if (TArquivosRecentes* lista = ListaRecentes()) {
        // The document is saved; a list that cannot be updated must not turn that into a failure.
        try {
            lista->XML_RECENTES(arquivo);
        } catch (const TErroArquivo& e) {
            qWarning().noquote() << e.mensagem();
        }
    }
}

} // namespace

void RegistraRegrasEscritorXML(const QString& origem, std::vector<TRegraEscritorXML> regras) {
    QMutexLocker trava(&TravaRegras());
    for (Registro& r : Registros())
        if (r.origem == origem) {
            r.regras = std::move(regras);
            return;
        }
    Registros().push_back({origem, std::move(regras)});
}

std::vector<TTrocaXML> TrocaPrefixoXML(const QStringList& nomes, const QString& de, const QString& para) {
    std::vector<TTrocaXML> trocas;
    for (const QString& nome : nomes) {
        for (const QString& fim : {QStringLiteral(">"), QStringLiteral(" "), QStringLiteral("/>")})
            trocas.push_back({"<" + de + nome + fim, "<" + para + nome + fim});
        trocas.push_back({"</" + de + nome + ">", "</" + para + nome + ">"});
    }
    return trocas;
}

// ---- The writer's stages: input lines, the rewrites of every line, the renames, the bytes.

struct TEscritorXML::Estado {
    Estado(QIODevice* d, const QString& tipo, TRelatorioGravacaoXML* relatorio,
           std::function<void(const QString&)> linhaPronta)
        : destino(d), regras(RegrasDoTipo(tipo)), pronta(std::move(linhaPronta)) {
        for (const TRegraEscritorXML& r : regras) {
            if (r.defineCodificacao)
                codificacao = r.codificacao;
            if (!r.filhos.isEmpty())
                renomes.emplace_back(r.pai, r.filhos, r.sufixo);
            if (r.mantemVirgulas)
                trocaVirgulas = false;
        }
        declaracao = codificacao == TCodificacaoXML::Iso88591 ? kDeclaracao : kDeclaracao1252;
        limpeza = std::make_unique<Limpeza>(codificacao == TCodificacaoXML::Iso88591, relatorio);
    }

    void Entrada(const QString& bloco) {
        // A caller may hand over whole blocks of text; the file gets one line end style.
        static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
        const bool temQuebra = bloco.contains(QLatin1Char('\n')) || bloco.contains(QLatin1Char('\r'));
        if (!temQuebra) {
            Uma(bloco);
            return;
        }
        for (const QString& l : bloco.split(quebra))
            Uma(l);
    }

    void Uma(QString linha) {
        if (inicio) {
            if (primeira && linha.startsWith(QChar(0xFEFF)))
                linha.remove(0, 1);
            primeira = false;
            if (linha.trimmed().isEmpty())
                return;
            inicio = false;
            // Without a declaration a reader would take our single-byte text for UTF-8.
            if (!linha.trimmed().startsWith(QLatin1String("<?xml"))) {
                Cabecalho(declaracao);
            } else {
                Cabecalho(linha);
                return;
            }
        }
        Reescreve(linha);
    }

    void Cabecalho(const QString& primeiraLinha) {
        Reescreve(primeiraLinha);
        Reescreve(QString());
        for (const QString& b : kBanner)
            Reescreve(b);
        Reescreve(QString());
    }

    void Reescreve(QString linha) {
        CorrigeDeclaracao(linha, declaracao);
        AplicaTrocas(linha, kTrocasComuns);
        if (trocaVirgulas)
            TrocaVirgulaDecimal(linha);
        if (renomes.empty()) {
            Final(std::move(linha));
            return;
        }
        Renomeia(linha + QLatin1Char('\n'), false);
    }

    void Renomeia(const QString& texto, bool fim) {
        QString atual = texto;
        for (RenomeiaFilhos& r : renomes) {
            QString saida;
            r.Processa(atual, saida, fim);
            atual = std::move(saida);
        }
        pendente += atual;
        qsizetype inicioLinha = 0;
        for (qsizetype q = pendente.indexOf(QLatin1Char('\n')); q >= 0;
             q = pendente.indexOf(QLatin1Char('\n'), inicioLinha)) {
            Final(pendente.mid(inicioLinha, q - inicioLinha));
            inicioLinha = q + 1;
        }
        pendente.remove(0, inicioLinha);
    }

    void Final(QString linha) {
        for (const TRegraEscritorXML& r : regras)
            AplicaTrocas(linha, r.trocas);
        if (pronta) {
            pronta(linha);
            return;
        }
        const QString limpa = limpeza->Limpa(linha) + QStringLiteral("\r\n");
        Escreve(codificacao == TCodificacaoXML::Iso88591 ? Codificacao::paraLatin1(limpa)
                                                         : Codificacao::paraCp1252(limpa));
    }

    void Escreve(const QByteArray& bytes) {
        if (!erro.isEmpty())
            return;
        if (destino->write(bytes) != bytes.size())
            erro = destino->errorString().isEmpty() ? QStringLiteral("falha de escrita")
                                                    : destino->errorString();
    }

    void Conclui() {
        if (concluido)
            return;
        concluido = true;
        if (inicio) {
            inicio = false;
            Cabecalho(declaracao);
        }
        if (!renomes.empty()) {
            Renomeia(QString(), true);
            if (!pendente.isEmpty())
                Final(std::exchange(pendente, QString()));
        }
    }

    QIODevice* destino;
    std::vector<TRegraEscritorXML> regras;
    std::vector<RenomeiaFilhos> renomes;
    std::function<void(const QString&)> pronta; // set: the lines go there instead of the device
    TCodificacaoXML codificacao = TCodificacaoXML::Iso88591;
    QString declaracao;
    std::unique_ptr<Limpeza> limpeza;
    bool inicio = true, primeira = true, concluido = false;
    bool trocaVirgulas = true;
    QString pendente; // renamed text of a line not yet ended
    QString erro;
};

TEscritorXML::TEscritorXML(QIODevice& destino, const QString& tipo, TRelatorioGravacaoXML* relatorio)
    : e_(std::make_unique<Estado>(&destino, tipo, relatorio, nullptr)) {}

TEscritorXML::~TEscritorXML() = default;

void TEscritorXML::Linha(const QString& linha) {
    e_->Entrada(linha);
}

void TEscritorXML::Linhas(const QStringList& linhas) {
    for (const QString& l : linhas)
        e_->Entrada(l);
}

void TEscritorXML::Conclui() {
    e_->Conclui();
}

bool TEscritorXML::Falhou() const {
    return !e_->erro.isEmpty();
}

QString TEscritorXML::Erro() const {
    return e_->erro;
}

TArquivoXML::TArquivoXML(const QString& arquivo, const QString& tipo, TRelatorioGravacaoXML* relatorio)
    : arquivo_(arquivo), destino_(std::make_unique<QSaveFile>(arquivo)) {
    if (!destino_->open(QIODevice::WriteOnly))
        throw TErroArquivo(arquivo_, destino_->errorString());
    escritor_ = std::make_unique<TEscritorXML>(*destino_, tipo, relatorio);
}

TArquivoXML::~TArquivoXML() {
    if (destino_ && destino_->isOpen())
        destino_->cancelWriting();
}

void TArquivoXML::verifica() {
    if (escritor_->Falhou()) {
        const QString erro = escritor_->Erro();
        destino_->cancelWriting();
        throw TErroArquivo(arquivo_, erro);
    }
}

void TArquivoXML::Linha(const QString& linha) {
    escritor_->Linha(linha);
    verifica();
}

void TArquivoXML::Linhas(const QStringList& linhas) {
    escritor_->Linhas(linhas);
    verifica();
}

void TArquivoXML::Conclui() {
    escritor_->Conclui();
    verifica();
    if (!destino_->commit())
        throw TErroArquivo(arquivo_, destino_->errorString());
    RegistraRecente(arquivo_);
}

QStringList PreparaLinhasXML(const QStringList& linhas, const QString& tipo) {
    QStringList saida;
    TEscritorXML::Estado e(nullptr, tipo, nullptr, [&saida](const QString& l) { saida << l; });
    for (const QString& l : linhas)
        e.Entrada(l);
    e.Conclui();
    return saida;
}

QByteArray ConteudoArquivoXML(const QStringList& linhas, const QString& tipo,
                              TRelatorioGravacaoXML* relatorio) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TEscritorXML escritor(buffer, tipo, relatorio);
    escritor.Linhas(linhas);
    escritor.Conclui();
    return bytes;
}

void GravaBytesSeguro(QSaveFile& destino, const QByteArray& bytes) {
    const QString arquivo = destino.fileName();
    if (!destino.open(QIODevice::WriteOnly))
        throw TErroArquivo(arquivo, destino.errorString());
    if (destino.write(bytes) != bytes.size()) {
        const QString erro = destino.errorString();
        destino.cancelWriting();
        throw TErroArquivo(arquivo, erro);
    }
    if (!destino.commit())
        throw TErroArquivo(arquivo, destino.errorString());
}

void GravaArquivoXML(const QStringList& linhas, const QString& arquivo, const QString& tipo,
                     TRelatorioGravacaoXML* relatorio) {
    TArquivoXML destino(arquivo, tipo, relatorio);
    destino.Linhas(linhas);
    destino.Conclui();
}

void DefineArquivosRecentes(TArquivosRecentes* lista) {
    ListaRecentes() = lista;
}
