#pragma once
// The two ways every screen prints a report: to the preview (or a PDF file) and silently to a file.
#include <QString>

class TRelatorio;

inline const QString kAutorPDF = QStringLiteral("Zeltra");

// Continuous preview at 100%, e-mail and PDF/A on, a blank page without data. A non-blank ArquivoPDF
// prints silently to that file; otherwise the report goes to its device, the preview when none is set.
// The three last arguments are accepted for the callers' sake and not used. False when printing failed
// (the user was told).
bool ImprimeRelatorio(TRelatorio& Relatorio, const QString& ArquivoPDF, const QString& Titulo = {},
                      const QString& Reservado1 = {}, const QString& Reservado2 = {});

// Silently to Arquivo on Dispositivo (e.g. "PDF"), then back to the screen with the print dialog.
bool ImprimeParaArquivo(TRelatorio& Relatorio, const QString& Dispositivo, const QString& Arquivo);
