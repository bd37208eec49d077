#pragma once
// Data module of the record-selection screen: the eight kinds of procurement records with their sending
// status, marks for the next files, marking as sent and unlocking, deadlines and searches.
#include "core/TClientDataSet.h"
#include "core/TValor.h"
#include "core/TdmBase.h"
#include "procurement/TPesquisaSelecao.h"
#include "procurement/TTiposSelecao.h"
#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>

// Holidays of table FERIADO: fixed national days ("NACI") and days of one year only.
struct TFeriados {
    QSet<QString> nacionais; // "dd/mm"
    QSet<QString> datados;   // "dd/mm/yyyy"
    bool contem(const QDate& dia) const;
};

// The columns of a bidding process that decide its deadline.
struct TDadosPrazoLic {
    QDateTime dtadj, dthom, dtenc, dtpubUltima, dtratif;
    QString situacao, descmodlei, houvePublicRatif;
    TValor valor1;
};

// What a click on an execution's status cell does once the limit allows it.
enum class TMarcaExec { Desmarca, Marca, Pergunta, SemMedicao };

class TdmSelecaoLicit : public TdmBase {
public:
    explicit TdmSelecaoLicit(TConexao& conexao, TConexao* conexaoPCASP = nullptr);

    QString _empresa;
    int vContLic = 0, vContAjuste = 0, vContEmp = 0, vContObra = 0, vContAdt = 0, vContExec = 0, vContDoc = 0,
        vContPag = 0;
    static constexpr int LimiteMarcas = 50;

    TClientDataSet CdsLic, CdsAjuste, CdsEmpenho, CdsRegObra, CdsAditivo, CdsExec, CdsDocFiscal, CdsPag;
    // Details: commitments of the current adjustment and amendment, liquidations of the current execution.
    TClientDataSet CdsAjusteEmp, CdsTermoEmp, CdsExecLiq;

    TClientDataSet& Cds(TTipoSel tipo);
    int& Contador(TTipoSel tipo);

    // (Re)loads the kinds whose flag is true; after a load only the entity's records not sent are visible.
    void InicializaCds(bool TabLicitVisible, bool TabAjustesVisible = false, bool TabEmpenhoVisible = false,
                       bool TabObraVisible = false, bool TabAditivoVisible = false,
                       bool TabExecVisible = false, bool TabLiqVisible = false, bool TabPagVisible = false);
    void Carrega(TTipoSel tipo);
    // The detail lists follow the current row of their master.
    void CarregaAjusteEmp();
    void CarregaTermoEmp();
    void CarregaExecLiq();

    // Fills DTPREVISAO_AUX of every bidding process (the zero date when it has none).
    void CalculaPrevisaoEnvio();
    // The other tabs list the start of the deadline as DTPREVISAO_ENVIO; this moves it ten business days
    // on, with one read of the holidays.
    void CalculaPrazos(TTipoSel tipo);
    // Fills the look-ups the adjustments' listing leaves NULL from one grouped read each, by key.
    void CompletaConsultas(TTipoSel tipo);
    void CompletaListagem(TTipoSel tipo);
    void CarregaDetalhe(TTipoSel tipo);
    // The deadline column of the current bidding process.
    QString PrevisaoEnvioLic() const;

    // Toggles the mark of the current record and stores it at once; false only past the limit of marks.
    bool AtualizaStatus(TTipoSel tipo, const QString& Campo);
    bool AtualizaStatusLicitacao(const QString& Campo) { return AtualizaStatus(TTipoSel::Lic, Campo); }
    bool AtualizaStatusAjuste(const QString& Campo) { return AtualizaStatus(TTipoSel::Ajuste, Campo); }
    bool AtualizaStatusEmpenho(const QString& Campo) { return AtualizaStatus(TTipoSel::Empenho, Campo); }
    bool AtualizaStatusRegObra(const QString& Campo) { return AtualizaStatus(TTipoSel::Obra, Campo); }
    bool AtualizaStatusAditivo(const QString& Campo) { return AtualizaStatus(TTipoSel::Aditivo, Campo); }
    bool AtualizaStatusPag(const QString& Campo) { return AtualizaStatus(TTipoSel::Pag, Campo); }
    // Executions and invoices: the limit only; the screen checks the record and stores the mark.
    bool AtualizaStatusExec(const QString& Campo) { return PodeMarcar(TTipoSel::Exec, Campo); }
    bool AtualizaStatusDoc(const QString& Campo) { return PodeMarcar(TTipoSel::Doc, Campo); }
    bool PodeMarcar(TTipoSel tipo, const QString& Campo) const;
    TMarcaExec DecideMarcaExec() const;
    // Why the current invoice cannot be marked; empty when it can.
    QString VerificaMarcaDoc();
    // Stores "X" or "N" into the current record's status and keeps the counter; the message to show when
    // the database refused it (errosAplicacao() holds its own words), else empty.
    QString GravaMarca(TTipoSel tipo, const QString& novo);
    // The database messages of the last write; empty when it wrote every row.
    QStringList errosAplicacao() const { return erros_; }
    // The words shown for a refused write; empty (nothing shown) for the refusal that names
    // "CADLICITACAO_CADLIC", which the bidding process's register raises and leaves to its own screen.
    static QString MensagemReconcilia(const QString& erro);

    // Marks the current record as sent by hand, with a new batch and today's date. Empty when done, else
    // the refusal or failure to show.
    QString Bloqueia(TTipoSel tipo);
    // Takes the current record, or its whole batch, back to not sent; empty or the message to show.
    QString Desbloqueia(TTipoSel tipo);
    QString BloqueiaLicitacao() { return Bloqueia(TTipoSel::Lic); }
    QString BloqueiaAjuste() { return Bloqueia(TTipoSel::Ajuste); }
    QString BloqueiaEmp() { return Bloqueia(TTipoSel::Empenho); }
    QString BloqueiaObra() { return Bloqueia(TTipoSel::Obra); }
    QString BloqueiaAdt() { return Bloqueia(TTipoSel::Aditivo); }
    QString BloqueiaExec() { return Bloqueia(TTipoSel::Exec); }
    QString BloqueiaDoc() { return Bloqueia(TTipoSel::Doc); }
    QString BloqueiaPag() { return Bloqueia(TTipoSel::Pag); }
    QString DesbloqueiaLicitacao() { return Desbloqueia(TTipoSel::Lic); }
    QString DesbloqueiaAjuste() { return Desbloqueia(TTipoSel::Ajuste); }
    QString DesbloqueiaEmpenho() { return Desbloqueia(TTipoSel::Empenho); }
    QString DesbloqueiaRegObra() { return Desbloqueia(TTipoSel::Obra); }
    QString DesbloqueiaAditivo() { return Desbloqueia(TTipoSel::Aditivo); }
    QString DesbloqueiaExec() { return Desbloqueia(TTipoSel::Exec); }
    QString DesbloqueiaDocFiscal() { return Desbloqueia(TTipoSel::Doc); }
    QString DesbloqueiaPagamento() { return Desbloqueia(TTipoSel::Pag); }
    // The next batch of a kind: one more than the largest stored in its table.
    int NovoLote(TTipoSel tipo);

    // Searches over the loaded records; a message naming the bad field, or empty once the filter is on.
    QString Pesquisa(TTipoSel tipo, const TPesquisaSelecao& p);
    // The bidding search's process number as the user leaves it (FormataProcLicitatorio with the
    // exercise of CADCLI).
    QString FormataProcLic(const QString& texto) { return FormataProcLicitatorio(texto, exercicio()); }

    // The day that ends a count of `dias` days after `inicial`; weekends are never counted and only the
    // last day is moved past holidays.
    static QDate SomaDiasUteis(int dias, bool somenteDiasUteis, bool incluiDataInicial, const QDate& inicial,
                               const TFeriados& feriados);
    QDate SomaDiasUteis(int dias, bool somenteDiasUteis, bool incluiDataInicial, const QDate& inicial);

    // Deadline of one bidding process; a null date when it has none.
    static QDate PrevisaoEnvioLic(const TDadosPrazoLic& d, TValor ufesp, const TFeriados& feriados);
    // The text of the deadline column.
    static QString TextoPrevisaoEnvio(const QDate& previsao, const QString& enviou);

    TFeriados CarregaFeriados();
    // Newest UFESP value of the reference database; 0 (and erroIndice() says why) when it cannot be read.
    TValor CarregaUfesp();
    QString erroIndice() const { return erroIndice_; }
    TValor ufesp() const { return ufesp_; }

private:
    struct TGravacao;
    void Reabre(TTipoSel tipo);
    void FiltroNaoEnviados(TTipoSel tipo);
    QString exercicio();
    // Writes columns of the current record by key, checking that its status is still the one loaded.
    void GravaRegistro(TTipoSel tipo, const QVariantMap& valores, std::vector<TDeltaRegistro>* log);
    void AtualizaMemoria(TTipoSel tipo, const QVariantMap& valores);
    bool existe(const QString& sql, const QVariantMap& params, QString* primeiro = nullptr);
    int executa(const QString& sql, const QVariantMap& params);
    void registraLog(TTipoSel tipo, const std::vector<TDeltaRegistro>& deltas);
    QString VerificaDesbloqueio(TTipoSel tipo);
    QString VerificaDesbloqueioLote(TTipoSel tipo, const QVariant& lote);
    int ContaLote(TTipoSel tipo, const QVariant& lote);
    void DesbloqueiaLote(TTipoSel tipo, const QVariant& lote);
    void DesbloqueiaRegistro(TTipoSel tipo, std::vector<TDeltaRegistro>* log);

    TConexao* pcasp_;
    QStringList erros_;
    TValor ufesp_;
    QString erroIndice_;
    QString exercicio_;
};
