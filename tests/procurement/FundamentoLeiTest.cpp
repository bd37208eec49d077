// Legal grounds of direct contracting: citation texts to the court's key and code.
#include "procurement/FundamentoLei.h"
#include "tests/bindings/ImpressaoQt.h"
#include <gtest/gtest.h>

namespace {

// RetornaFundamentoLei fills the key and code through its two reference arguments. Matching
// ignores case and blanks at the ends ("  ART. 24, I ... \t" gives code 1), but not changes inside
// the text: a doubled blank after the comma, a missing accent-free form or "Art. 25, Caput" in
// place of "Art. 25.  Caput" give no code.
TEST(FundamentoLei, CitationsGiveTheirKeyAndCode) {
    struct Caso {
        const char* nome;
        const char* texto;
        const char* chave;
        const char* codigo;
    };
    // Text that matches nothing still sets the key to FundamentoLei8666_Art24 and empties the
    // code; that includes an empty text and an item with no row, such as VI.
    const Caso casos[] = {
        {"first item of art. 24", "Art. 24, I, Lei 8666/93", "FundamentoLei8666_Art24", "1"},
        {"capitals and blanks around", "  ART. 24, I, LEI 8666/93 \t", "FundamentoLei8666_Art24", "1"},
        {"item xxx has code 39", "Art. 24, XXX, Lei 8666/93", "FundamentoLei8666_Art24", "39"},
        {"item xxxi", "Art. 24, XXXI, Lei 8666/93", "FundamentoLei8666_Art24", "31"},
        {"art. 25 caput with two blanks", "Art. 25.  Caput", "FundamentoLei8666_Art25", "34"},
        {"art. 25 item iii", "Art. 25, III, Lei 8666/93", "FundamentoLei8666_Art25", "37"},
        {"public call", "Chamada Publica - Lei Federal 11.947/2009", "FundamentoLei8666_Art24", "38"},
        {"art. 29 item xv", "Art. 29, XV, Lei 13.303/2016", "FundamentoLei13303_Art29", "54"},
        {"art. 30 item ii", "Art. 30, II, Lei 13.303/2016", "FundamentoLei13303_Art30", "56"},
        {"art. 75 item xvi", "Art. 75, XVI, Lei 14.133/2021", "FundamentoLei14133_Art75", "78"},
        {"art. 75 item ii", "art. 75, ii, lei 14.133/2021", "FundamentoLei14133_Art75", "64"},
        {"art. 74 item v", "Art. 74, V, Lei 14.133/2021", "FundamentoLei14133_Art74", "62"},
        {"art. 25 with a comma", "Art. 25, Caput", "FundamentoLei8666_Art24", ""},
        {"accented public call", "Chamada Pública - Lei Federal 11.947/2009", "FundamentoLei8666_Art24", ""},
        {"item vi has no row", "Art. 24, VI, Lei 8666/93", "FundamentoLei8666_Art24", ""},
        {"a doubled inner blank", "Art. 24,  I, Lei 8666/93", "FundamentoLei8666_Art24", ""},
        {"another state's wording", "Art. 24, inciso I", "FundamentoLei8666_Art24", ""},
        {"empty", "", "FundamentoLei8666_Art24", ""},
    };
    for (const Caso& c : casos) {
        // Both outputs start with other values, so every case, including the unmatched ones,
        // proves the function overwrites them.
        QString chave = QStringLiteral("antes"), codigo = QStringLiteral("99");
        RetornaFundamentoLei(QString::fromUtf8(c.texto), chave, codigo);
        EXPECT_EQ(chave, QLatin1String(c.chave)) << c.nome;
        EXPECT_EQ(codigo, QLatin1String(c.codigo)) << c.nome;
    }
}

} // namespace
