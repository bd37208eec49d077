#pragma once
// The court's lists of application-code groups (vínculo) by exercise year, and of the groups that
// accept a detail (desdobro) other than zero. Fixed in the program; nothing comes from the database.
#include <QString>

class TTabelasAplicacao {
public:
    // Grupo read as an integer; an empty text is false. Throws ErroConversao for a text that is no integer.
    static bool GrupoAplicacaoValido(int exercicio, const QString& Grupo);
    // Group and detail together (a detail "000" or "0000" means none).
    static bool DesdobroAplicacaoValido(int exercicio, const QString& Grupo, const QString& Desdobro);
};
