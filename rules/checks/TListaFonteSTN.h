#pragma once
// The national treasury's funding-source codes admitted each exercise year, in dotted form
// ("1.001.0000" up to 2021, "1.500" from 2022); empty before 2019. One list for the validator,
// the SQL IN list and the catalogue.
#include <QStringList>

QStringList ListaFonteSTN(int ano);
