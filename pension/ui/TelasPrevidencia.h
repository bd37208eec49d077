#pragma once
// Opens a pension entry screen modally for the monthly screen's "Previdência" menu and frees it.
#include "monthly/IFasesMensais.h"

class TDM;
class QWidget;

void AbreTelaPrevidencia(TDM& dm, QWidget* pai, TTelaPrevidencia tela, int empresa);
