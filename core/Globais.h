#pragma once
// Values of the run that every screen and generator reads: the exercise, the layout years,
// the client's tax number, the logged-in user and the schema name of every document.
#include <QString>

extern QString vAno;                      // exercise year of the settings
extern QString vAnoLayout;                // the exercise year, "2014" for years up to 2014
extern const QString vAnoLayoutLicitacao; // fixed layout year of the procurement documents
extern QString vCNPJCliente;              // CADCLI.CGC: names the client's section of ZELTRA.INI
extern QString vQORN_Usuario;             // name of the logged-in user
extern QString vQORN_Login;               // login of the logged-in user
extern int vQORN_CodUsuario;

// Schema names ("ZELTRA_" + schema + "_" + layout year + "_A" and the fixed ones).
extern QString XSD_CADASTROSCONTABEIS, XSD_CONTASCONTABEIS, XSD_CONTASCONTABEIS_13, XSD_CONTASCONTABEIS_14,
    XSD_CONTASCORRENTES, XSD_CONTASCORRENTES_13, XSD_CONTASCORRENTES_14, XSD_CONCILIACOESBANCARIASMENSAIS,
    XSD_CADASTRO_PLANEJAMENTO, XSD_CADASTRO_PLANEJAMENTO_ODS, XSD_PPA_INICIAL, XSD_LDO_INICIAL,
    XSD_LOA_INICIAL, XSD_PPA_ATUALIZADO, XSD_LDO_ATUALIZADA, XSD_LOA_ATUALIZADA,
    XSD_CADASTRO_FUNDOS_INVESTIMENTO, XSD_FUNDOS_INVESTIMENTO, XSD_DRPR, XSD_DREI,
    XSD_CADASTRO_PARCELAMENTOS_RPPS, XSD_PARCELAMENTOS_RPPS, XSD_BALANCOS, XSD_CONTRATOSCONCESSAO,
    XSD_PRECATORIOS, XSD_LIC_REG_SIM, XSD_LIC_REG_NAO1, XSD_LIC_REG_NAO2, XSD_LIC_REG_NAO3, XSD_AJUSTE,
    XSD_EMPENHO, XSD_TERMOADITIVO, XSD_EXIGENCIASOBRAS, XSD_EXECUCAO, XSD_DOCUMENTOFISCAL, XSD_PAGAMENTO;

// Sets vAno, vAnoLayout and every schema name from the exercise year of the settings.
void MontaNomesSchemas(int exercicio);
