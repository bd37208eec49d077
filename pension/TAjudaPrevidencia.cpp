/*
 * Serves the help text of the pension-statement screens from a fixed table, one entry per group
 * and key. PaginaAjuda scans the table for the first entry whose group and key both match. It then
 * builds the page's lines in order: an optional bold heading, the entry's HTML text (or the shared
 * observation paragraph when the entry has none), and, for the two reference-period keys only, the
 * shared paragraph listing the four-month periods. Entries of the DRPA and DREI groups name an
 * HTML file; those of CADDPARC and MOVDPARC have an empty file name. The table is constexpr and
 * read-only, so lookups share no changing state.
 */
#include "pension/TAjudaPrevidencia.h"

namespace {
// A table row. The strings are UTF-8 in the source, and PaginaAjuda decodes titulo and texto with
// fromUtf8.
struct TPagina {
    TGrupoAjuda grupo;
    // Compared exactly and case-sensitively with the caller's key.
    const char* chave;
    // Copied to TPaginaAjuda::arquivo. It is empty in every CADDPARC and MOVDPARC entry.
    const char* arquivo;
    const char* titulo; // empty: no heading
    // Null in the two observation entries, which then get kObs instead.
    const char* texto;
};

// Appended as a third line after the introduction of CADDPARC_MES and MOVDPARC_MES. Both
// introductions end with a colon that leads into this list.
const char* const kPeriodosQuadrimestre =
    "<p>1º Quadrimestre: 01/01/2020 a 30/04/2020<br>2º Quadrimestre: 01/05/2020 a 31/08/2020<br>"
    "3º Quadrimestre: 01/09/2020 a 31/12/2020</p>";
// The text used when an entry's texto is null: CADDPARC_OBS and MOVDPARC_OBS.
const char* const kObs =
    "<p>Campo opcional, destinado a informar situação atípica que afete os dados do demonstrativo.</p>";

// Each titulo is plain text that PaginaAjuda wraps in a bold paragraph; an empty one adds no
// heading. Each texto is a ready HTML fragment added as one line. A key that appeared twice in the
// same group would only ever show its first entry.
constexpr TPagina kPaginas[] = {
    {TGrupoAjuda::DRPA, "IMPORTA", "help_drpa_importa.html", "",
     "<p><b><span style=\"color:red\">Os filtros abaixo foram analisados pela equipe contábil do sistema. "
     "Caso o "
     "usuário não concorde com o preenchimento automático, deverá digitar os valores. As informações "
     "enviadas são "
     "de responsabilidade do órgão competente.</span></b></p>"
     "<p><b>A importação preenche apenas as colunas de Receita Arrecadada, com os filtros:</b></p>"
     "<p><b>Contribuição Patronal:</b> naturezas de receita iniciadas por 1215.02 e 7215.02</p>"
     "<p><b>Contribuição de Servidores:</b> naturezas de receita iniciadas por 1215.01</p>"
     "<p><b>Parcelamento:</b> naturezas de receita iniciadas por 1215.03, 1215.51, 7215.03 e 7215.51</p>"
     "<p><b>Aporte para Equacionamento de Déficit atuarial:</b> naturezas iniciadas por 7999.01</p>"
     "<p><b>Aporte para Cobertura de Insuficiência:</b> lançamentos a crédito e a débito do mês nas contas "
     "iniciadas por 45132, exceto 451320202 e 451320205</p>"
     "<p><b>Compensação Previdenciária:</b> naturezas iniciadas por 1999.03 e 7999.03</p>"},
    {TGrupoAjuda::DRPA, "DRPA_CPA", "help_drpa_cpa.html",
     "CONTRIBUIÇÃO PATRONAL (incluída a contribuição suplementar, quando houver)",
     "<p>Valores mensais, não acumulados, devidos pelo ente empregador sobre a folha, incluída a "
     "contribuição "
     "suplementar prevista na Portaria MF nº 464/2018.</p><p><b>RECEITA PREVISTA:</b> o que o RPPS deveria "
     "receber no mês pela base de contribuição da folha.</p><p><b>RECEITA ARRECADADA:</b> o que os órgãos "
     "efetivamente repassaram no mês.</p>"},
    {TGrupoAjuda::DRPA, "DRPA_CSE", "help_drpa_cse.html",
     "CONTRIBUIÇÃO DOS SERVIDORES (Ativos, Inativos e Pensionistas)",
     "<p>Contribuições mensais dos servidores ativos, inativos e pensionistas, retidas pelo órgão e "
     "repassadas ao "
     "RPPS.</p><p><b>RECEITA PREVISTA</b> e <b>RECEITA ARRECADADA</b> como acima.</p>"},
    {TGrupoAjuda::DRPA, "DRPA_PAR", "help_drpa_par.html", "PARCELAMENTOS",
     "<p>Contribuições não pagas no vencimento que foram objeto de acordo de parcelamento: valores previstos "
     "e "
     "recebidos no mês, compostos pelo principal de cada parcela acrescido de juros, multas, atualização "
     "monetária "
     "e demais encargos.</p>"},
    {TGrupoAjuda::DRPA, "DRPA_AEQ", "help_drpa_aeq.html", "APORTE PARA EQUACIONAMENTO DO DÉFICIT ATUARIAL",
     "<p>Repasses dos órgãos do município destinados ao equacionamento do déficit atuarial, conforme a "
     "Portaria "
     "MF nº 464/2018; previsto pela última avaliação atuarial e recebido no mês, sem acumular.</p>"},
    {TGrupoAjuda::DRPA, "DRPA_ACO", "help_drpa_aco.html", "APORTE PARA COBERTURA DE INSUFICIÊNCIA FINANCEIRA",
     "<p>Repasses para a cobertura da insuficiência financeira do plano financeiro (segregação de massas) ou "
     "do "
     "exercício; previstos e recebidos no mês, sem acumular.</p>"},
    {TGrupoAjuda::DRPA, "DRPA_CPR", "help_drpa_cpr.html", "COMPENSAÇÃO PREVIDENCIÁRIA",
     "<p>Repasses entre regimes de previdência por força de acordo entre eles; previstos e recebidos no mês, "
     "incluídos juros, multas e atualização monetária.</p>"},
    {TGrupoAjuda::DREI, "DREI_REF", "help_drei_ref.html", "PERÍODO DE REFERÊNCIA",
     "<p>Trimestre até o qual as informações se referem; os valores são acumulados desde 1º de janeiro:</p>"
     "<p>1º Trimestre: 01/01/2020 a 31/03/2020<br>2º Trimestre: 01/01/2020 a 30/06/2020<br>3º Trimestre: "
     "01/01/2020 a 30/09/2020<br>4º Trimestre: 01/01/2020 a 31/12/2020</p>"},
    {TGrupoAjuda::DREI, "DREI_RENT", "help_drei_rentacum.html",
     "RENTABILIDADE DA CARTEIRA ACUMULADA ATÉ O TRIMESTRE",
     "<p><b><span style=\"color:red\">Rentabilidade da carteira de investimentos, em percentual, acumulada "
     "até o "
     "trimestre.</span></b></p>"},
    {TGrupoAjuda::DREI, "DREI_DATA", "help_drei_data.html", "DATA FOCAL DA ÚLTIMA AVALIAÇÃO ATUARIAL",
     "<p>Data focal (data-base) da última avaliação atuarial disponível, conforme a Portaria MF nº 464/2018; "
     "para "
     "avaliações anuais, 31 de dezembro. Exemplo: 31/12/2019.</p>"},
    {TGrupoAjuda::DREI, "DREI_RENTMETA", "help_drei_rentameta.html",
     "META DE RENTABILIDADE CONSTANTE DA ÚLTIMA AVALIAÇÃO ATUARIAL SEM INFLAÇÃO",
     "<p><b><span style=\"color:red\">Informar apenas a taxa, sem a inflação, em percentual.</span></b> É a "
     "rentabilidade real anual esperada dos ativos garantidores do plano.</p>"},
    {TGrupoAjuda::DREI, "DREI_INFLA", "help_drei_infla.html", "INFLAÇÃO ACUMULADA ATÉ O TRIMESTRE",
     "<p>Em percentual, pelo índice da meta de rentabilidade.</p><p><span style=\"color:red\">Exemplo: "
     "janeiro "
     "0,21%, fevereiro 0,25%, março 0,07% resultam 0,53% no 1º trimestre; os trimestres seguintes acumulam "
     "desde "
     "o início do ano.</span></p>"},
    {TGrupoAjuda::CADDPARC, "CADDPARC_MES", "", "Período de Referência",
     "<p>Quadrimestre em que a informação é enviada:</p>"},
    {TGrupoAjuda::CADDPARC, "CADDPARC_NUMPARC", "", "Número do Parcelamento",
     "<p>Identifica o acordo de parcelamento a que se referem as informações.</p>"},
    {TGrupoAjuda::CADDPARC, "CADDPARC_DATAPARC", "", "Data do Parcelamento",
     "<p>Data em que o acordo de parcelamento foi firmado.</p>"},
    {TGrupoAjuda::CADDPARC, "CADDPARC_DATAVENC", "",
     "Data de Vencimento da 1ª Parcela estabelecida no acordo de Parcelamento",
     "<p>Data de vencimento da primeira parcela do acordo.</p>"},
    {TGrupoAjuda::CADDPARC, "CADDPARC_QTD", "",
     "Quantidade de Parcelas estabelecidas no acordo de Parcelamento",
     "<p>Quantidade total de parcelas acordadas.</p>"},
    {TGrupoAjuda::CADDPARC, "CADDPARC_OBS", "", "Observações", nullptr},
    {TGrupoAjuda::CADDPARC, "CADDPARC_VLRNOVOPARC", "", "Valor Total do Novo Parcelamento",
     "<p>Valor total acordado.</p><p><span style=\"color:red\">Somente para novos parcelamentos firmados a "
     "partir "
     "de 2021; os parcelamentos de anos anteriores recebem 0,00.</span></p>"},
    {TGrupoAjuda::MOVDPARC, "MOVDPARC_MES", "", "Período de Refência",
     "<p>Quadrimestre a que se referem as informações:</p>"},
    {TGrupoAjuda::MOVDPARC, "MOVDPARC_NUMPARC", "", "Número do Parcelamento",
     "<p>Identifica o acordo de parcelamento a que se referem as informações.</p>"},
    {TGrupoAjuda::MOVDPARC, "MOVDPARC_SLDINI", "", "Saldo Anterior (Valor Principal)",
     "<p>No primeiro quadrimestre de 2021 é digitado pelo RPPS; a partir do segundo, vem do saldo final do "
     "quadrimestre anterior. É o principal ainda devido em 01/01/2021; os novos parcelamentos a partir de "
     "2021 "
     "informam zero, pois o total vai para o valor do cadastro.</p>"},
    {TGrupoAjuda::MOVDPARC, "MOVDPARC_JUROATMON_ANT", "",
     "Juros e Atualização Monetária (relativo ao saldo anterior)",
     "<p>Mesma regra do saldo anterior, para os juros e a atualização monetária desse saldo.</p>"},
    {TGrupoAjuda::MOVDPARC, "MOVDPARC_VLRPREV", "",
     "Valor Previsto para Recebimento no Quadrimestre (valor principal)",
     "<p>Principal das parcelas que vencem no quadrimestre, sem juros e atualização.</p>"},
    {TGrupoAjuda::MOVDPARC, "MOVDPARC_JUROSATMONETARIAPREV", "",
     "Juros e Atualização Monetária Previstos para Recebimento no Quadrimestre",
     "<p>Juros e atualização devidos sobre essas parcelas.</p>"},
    {TGrupoAjuda::MOVDPARC, "MOVDPARC_VLRRECEB", "", "Valor Recebido no Quadrimestre (valor principal)",
     "<p>Principal recebido do parcelamento no quadrimestre.</p>"},
    {TGrupoAjuda::MOVDPARC, "MOVDPARC_JUROSATMONETARIARECEBIDOS", "",
     "Juros e Atualização Monetária Recebidos no Quadrimestre",
     "<p>Juros e atualização recebidos sobre as parcelas pagas.</p>"},
    {TGrupoAjuda::MOVDPARC, "MOVDPARC_JUROSMULTAMORARECEBIDOS", "",
     "Juros e Multa em caso de Mora Recebidos no Quadrimestre",
     "<p>Juros e multas sobre parcelas pagas em atraso no quadrimestre.</p>"},
    {TGrupoAjuda::MOVDPARC, "MOVDPARC_SLDFINAL", "",
     "Saldo do Parcelamento no Final do Quadrimestre (valor principal)",
     "<p>Principal ainda devido ao final do quadrimestre.</p>"},
    {TGrupoAjuda::MOVDPARC, "MOVDPARC_MULTAATMONETARIASALDOFINAL", "",
     "Juros e Atualização Monetária relativos ao Saldo do Parcelamento",
     "<p>Juros e atualização incluídos no saldo final atualizado.</p>"},
    {TGrupoAjuda::MOVDPARC, "MOVDPARC_NUMEROPARCELAS", "", "Número das Parcelas Pagas no Quadrimestre",
     "<p>Números das parcelas pagas no quadrimestre, por exemplo 34, 35, 36 e 37.</p>"},
    {TGrupoAjuda::MOVDPARC, "MOVDPARC_OBS", "", "Observações", nullptr},
};
} // namespace

// Worked examples. (CADDPARC, "CADDPARC_MES") gives three lines: the bold heading, the
// introduction, and the period list. (MOVDPARC, "MOVDPARC_OBS") gives the heading and kObs. (DRPA,
// "IMPORTA") gives a single line because its title is empty. A key paired with the wrong group, or
// an unknown key, returns a default TPaginaAjuda with an empty file and no lines.
TPaginaAjuda PaginaAjuda(TGrupoAjuda grupo, const QString& chave) {
    for (const TPagina& p : kPaginas) {
        // Both the group and the key must match, so a key is found only under its own group.
        if (p.grupo != grupo || chave != QLatin1String(p.chave))
            continue;
        TPaginaAjuda pagina;
        // File names are ASCII, so Latin-1 decoding is enough.
        pagina.arquivo = QString::fromLatin1(p.arquivo);
        // Tests the first character. Every entry has a non-null titulo, so this reads safely and
        // skips the heading only for "".
        if (*p.titulo)
            pagina.linhas << QStringLiteral("<p><b>%1</b></p>").arg(QString::fromUtf8(p.titulo));
        // A null texto falls back to kObs, so every found entry yields at least one text line.
        pagina.linhas << QString::fromUtf8(p.texto ? p.texto : kObs);
        // Checked by key alone. The group already matched above, and these two keys exist only in
        // their own groups.
        if (chave == QLatin1String("CADDPARC_MES") || chave == QLatin1String("MOVDPARC_MES"))
            pagina.linhas << QString::fromUtf8(kPeriodosQuadrimestre);
        return pagina;
    }
    return {};
}
