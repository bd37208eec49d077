#pragma once
// The runs on the stack, for the main window: while any lives, its buttons are off and no screen may
// close; a close or a leave asks every run to stop instead.
#include <functional>

// Registers a run for its scope; `cancela` asks it to stop.
class TRodadaEmCurso {
public:
    explicit TRodadaEmCurso(std::function<void()> cancela);
    ~TRodadaEmCurso();
    TRodadaEmCurso(const TRodadaEmCurso&) = delete;
    TRodadaEmCurso& operator=(const TRodadaEmCurso&) = delete;

private:
    friend void PedeCancelamentoRodadas();
    std::function<void()> cancela_;
};

// Told true when the first run starts and false when the last one ends.
void DefineAvisoRodada(std::function<void(bool emRodada)> aviso);
bool EmRodada();
// Asks every run on the stack to stop.
void PedeCancelamentoRodadas();
