/*
 * Gives the data layer one lazily fetched master interface, and turns a Firebird status into a
 * TErroBanco that carries the text, SQL code and GDS code. It also rolls transactions back.
 */
#include "core/FirebirdApi.h"
#include "core/Codificacao.h"
#include <ibase.h>

namespace FirebirdApi {

Firebird::IMaster* master() {
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util() {
    return master()->getUtilInterface();
}

void lanca(Firebird::IStatus* status, const QString& sql) {
    char buffer[2048];
    // formatStatus gets one byte less than the buffer, so the terminator written at n always fits.
    const unsigned n = util()->formatStatus(buffer, sizeof buffer - 1, status);
    buffer[n] = 0;
    const ISC_STATUS* vetor = status->getErrors();
    // The GDS code is taken only when the vector starts with an isc_arg_gds entry; otherwise it is
    // 0.
    const long gds = (vetor && vetor[0] == isc_arg_gds) ? long(vetor[1]) : 0;
    const int sqlCode = vetor ? int(isc_sqlcode(vetor)) : 0;
    // Firebird's texts carry the WIN1252 bytes of the data involved.
    throw TErroBanco(Codificacao::deCp1252(QByteArray(buffer, int(n))).trimmed(), sql, sqlCode, gds);
}

void lanca(const Firebird::FbException& e, const QString& sql) {
    lanca(e.getStatus(), sql);
}

void descarta(Firebird::ITransaction* t) {
    if (!t)
        return;
    Status st;
    try {
        t->rollback(&st);
    } catch (const Firebird::FbException&) {
        t->release();
    }
}

} // namespace FirebirdApi
