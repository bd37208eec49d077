#include "rules/TPCASP.h"
#include "core/Funcoes.h"
#include <stdexcept>

namespace {

// First field of the first row; a null value when the result is empty.
QVariant PrimeiraColuna(const TPacoteDados& Pacote) {
    if (Pacote.linhas.empty() || Pacote.linhas.front().empty())
        return {};
    return Pacote.linhas.front().front();
}

[[noreturn]] void NaoDisponivel(const char* Operacao) {
    throw std::logic_error(std::string("TPCASP::") + Operacao + ": not yet available");
}

} // namespace

TPCASP::TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess,
               int DB)
    : FDataAccess(std::move(DataAccess)), FExercicio(Exercicio), FDB(DB), FEstado(Estado) {
    if (!FDataAccess)
        throw std::invalid_argument("TPCASP: no data access");

    if (FDB < 0) {
        const TPacoteDados Contagem = FDataAccess->ExecutaSQL("select count(CGC) from cadcli ");
        if (PrimeiraColuna(Contagem).toInt() > 1)
            throw std::runtime_error(
                QStringLiteral("Necessário informar o DB no construtor da classe “TPCASP” do Projeto!")
                    .toStdString());
    }

    FPCASPAtivo = PrimeiraColuna(FDataAccess->ExecutaSQL("select pcasp from cadcli " + FiltroDB("", "WHERE")))
                      .toString() == "S";

    if (FEstado == "MG") {
        const QString CGC = FDataAccess->ExecutaSQL("select cgc from cadcli " + FiltroDB("", "WHERE"))
                                .primeiro("CGC")
                                .toString();
        const int Ano = AnoExercicio();
        if (CGC == CNPJClienteFonteGrupo && Ano <= 2017)
            FFiltroFonte = " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ";
        else if (Ano <= 2022)
            FFiltroFonte = "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
                           "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)";
        else
            FFiltroFonte = " CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo ";
    }

    MapeiaEstados();
}

QString TPCASP::FiltroDB(const QString& Alias, const QString& Filtro) const {
    if (FDB < 0)
        return {};
    const QString ParteFiltro = Filtro.trimmed().isEmpty() ? QString() : " " + Filtro.trimmed() + " ";
    const QString ParteAlias = Alias.trimmed().isEmpty() ? QString() : Alias.trimmed() + ".";
    return " " + ParteFiltro + ParteAlias + "DB = " + QString::number(FDB) + " ";
}

int TPCASP::AnoExercicio() const {
    return TextoParaInteiro(FExercicio);
}

void TPCASP::MapeiaEstados() {
    const int Ano = AnoExercicio();
    const TPacoteDados Flags = FDataAccess->ExecutaSQLPCASP(
        "select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where "
        "uf = :UF",
        {{"UF", FEstado}});

    const bool MaProprio = FEstado == "MA" && Ano >= 2020;
    const bool MaPadrao = FEstado == "MA" && Ano < 2020;
    const bool AntesDe2014 = (FEstado == "RR" || FEstado == "PI" || FEstado == "PB") && Ano < 2014;
    const bool PlanoAntesDe2014 = AntesDe2014 || (FEstado == "PE" && Ano < 2014);

    // Rules in order of precedence; true means the standard tables kept under SP.
    const auto UsaPadrao = [&](bool Anterior2014, const char* Flag) {
        if (MaProprio)
            return false;
        if (MaPadrao || Anterior2014)
            return true;
        return Flags.primeiro(Flag).toString() == "S";
    };
    const auto Estado = [&](bool Padrao) {
        return MaProprio ? QStringLiteral("MA") : Padrao ? "SP" : FEstado;
    };

    F_UF_RECEITA = Estado(UsaPadrao(AntesDe2014, "UTILIZA_RECEITA_PADRAO"));
    F_UF_DESPESA = Estado(UsaPadrao(AntesDe2014, "UTILIZA_DESPESA_PADRAO"));
    FUtilizaPlanoPadrao = UsaPadrao(PlanoAntesDe2014, "UTILIZA_PLANO_PADRAO");
    F_UF_PLANO = Estado(FUtilizaPlanoPadrao);
}

int TPCASP::VersaoEvento() {
    return FDataAccess->ExecutaSQLPCASP("SELECT FIRST 1 COALESCE(NROVERSAOEVENTO,0) VERSAO FROM VERSAO")
        .primeiro("VERSAO")
        .toInt();
}

bool TPCASP::VersaoEventoMinima(int Versao) {
    // A chart database that cannot answer means the events are not known to be that recent.
    try {
        return Versao <= VersaoEvento();
    } catch (const std::exception&) {
        return false;
    }
}

bool TPCASP::UtilizaPcasp() {
    if (FCunsultaUtilizaPcasp) {
        if (FExercicio == "2014" && FEstado == "PA" && FPCASPAtivo) {
            FUtilizaPcasp = true;
        } else {
            const QString Inicial =
                PrimeiraColuna(
                    FDataAccess->ExecutaSQLPCASP("select exerc_inicial from ESTADOS_PCASP where uf = :UF",
                                                 {{"UF", FEstado}}))
                    .toString();
            FUtilizaPcasp = Inicial <= FExercicio;
        }
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::UtilizaPlanoPadrao() {
    return FUtilizaPlanoPadrao;
}
QString TPCASP::UF_RECEITA() {
    return F_UF_RECEITA;
}
QString TPCASP::UF_DESPESA() {
    return F_UF_DESPESA;
}
QString TPCASP::UF_PLANO() {
    return F_UF_PLANO;
}

std::shared_ptr<IPCASPDespesaResult> TPCASP::ContasDespesa(const QString&) {
    NaoDisponivel("ContasDespesa");
}
std::shared_ptr<IPCASPReceitaResult> TPCASP::ContasReceita(const QString&) {
    NaoDisponivel("ContasReceita");
}
bool TPCASP::UtilizaReceitaDetalhada() {
    NaoDisponivel("UtilizaReceitaDetalhada");
}
bool TPCASP::UtilizaEstruturaReceita2018() {
    NaoDisponivel("UtilizaEstruturaReceita2018");
}
int TPCASP::NiveisReceita() {
    NaoDisponivel("NiveisReceita");
}
QString TPCASP::MascaraReceita() {
    NaoDisponivel("MascaraReceita");
}
QString TPCASP::MascaraFonte() {
    NaoDisponivel("MascaraFonte");
}
int TPCASP::TamanhoSubdesdobro(const QString&) {
    NaoDisponivel("TamanhoSubdesdobro");
}
QString TPCASP::ContaCreditoGrupo(const QString&) {
    NaoDisponivel("ContaCreditoGrupo");
}
QVariant TPCASP::CamposContaCorrente(int, const QString&) {
    NaoDisponivel("CamposContaCorrente");
}
QVariant TPCASP::CamposMSC(int, const QString&) {
    NaoDisponivel("CamposMSC");
}
QVariant TPCASP::CamposMSCTipoEntidade(int, const QString&) {
    NaoDisponivel("CamposMSCTipoEntidade");
}
QVariant TPCASP::ArquivoAuxiliar(const QString&) {
    NaoDisponivel("ArquivoAuxiliar");
}
QString TPCASP::FiltroFonteUF(const QString&) {
    NaoDisponivel("FiltroFonteUF");
}
bool TPCASP::ExisteCatecNacional(const QString&, bool) {
    NaoDisponivel("ExisteCatecNacional");
}
QString TPCASP::FiltroCatecNacional(const QString&, const QString&) {
    NaoDisponivel("FiltroCatecNacional");
}
QString TPCASP::FiltroFonteEmenda(const QString&, int, QObject*) {
    NaoDisponivel("FiltroFonteEmenda");
}
QString TPCASP::FiltroFonteSTN(const QString&, int, QObject*) {
    NaoDisponivel("FiltroFonteSTN");
}
QString TPCASP::FiltroFonteRecurso(const QString&, const QString&, int, QObject*) {
    NaoDisponivel("FiltroFonteRecurso");
}
bool TPCASP::PossuiMovimento(int, const QString&) {
    NaoDisponivel("PossuiMovimento");
}
bool TPCASP::CarregaComplementoFonte(QObject*, const QString&, const QString&, const QString&, const QString&,
                                     int) {
    NaoDisponivel("CarregaComplementoFonte");
}
bool TPCASP::CarregaComplementoFonteSTN(QObject*, const QString&, int) {
    NaoDisponivel("CarregaComplementoFonteSTN");
}
QVariant TPCASP::ListaCatecNacional() {
    NaoDisponivel("ListaCatecNacional");
}
bool TPCASP::ElementoMaterial(const QString&) {
    NaoDisponivel("ElementoMaterial");
}
bool TPCASP::UtilizaPlanoUF2022() {
    NaoDisponivel("UtilizaPlanoUF2022");
}
