#include "procurement/GeradoresExecucao.h"
#include "procurement/GeradoresLicitacao.h"

void RegistraGeradoresExecucao() {
    GeradoresLicitacao()[10] = &GERA_XML_EXIGENCIAOBRAS;
    GeradoresLicitacao()[11] = &GERA_XML_EXECUCAO;
    GeradoresLicitacao()[12] = &GERA_XML_DOCUMENTOFISCAL;
    GeradoresLicitacao()[13] = &GERA_XML_PAGAMENTO;
}
