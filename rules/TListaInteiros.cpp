#include "rules/TListaInteiros.h"
