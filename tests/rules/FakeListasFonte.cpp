#include "tests/rules/FakeListasFonte.h"
