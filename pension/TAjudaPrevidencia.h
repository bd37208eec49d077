#pragma once
// The field help pages of the pension-statement screens: one HTML fragment per line, by group and key.
#include <QStringList>

enum class TGrupoAjuda { DRPA, DREI, CADDPARC, MOVDPARC };

struct TPaginaAjuda {
    QString arquivo; // the group's file of the key (DRPA and DREI); empty for an unknown key
    QStringList linhas;
};

// An unknown key gives no lines.
TPaginaAjuda PaginaAjuda(TGrupoAjuda grupo, const QString& chave);
