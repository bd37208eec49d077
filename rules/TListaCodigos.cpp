#include "rules/TListaCodigos.h"
