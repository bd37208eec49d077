#pragma once
// The counterpart natures of the month's journal lines, filled by the accounting database's procedure
// before the receiving-body and counterpart kinds read them.
class TConstrutorRegistroCC;

// Per entity of the run (every entity of the court code in the court-code run), in number order: the
// journal lock lifted for one call of the procedure and put back on every way out; the wait window is
// on screen meanwhile. A database error reaches the caller after the lock is back and the window closed.
void PreparaContrapartidas(TConstrutorRegistroCC& c);
