#pragma once
// Lengths of a document's texts as its file holds them: the common writer gives each character that
// Windows-1252 holds above Latin-1 in plain letters ("…" as "...", "€" as "EUR"), so a text cut or
// checked before that counts fewer characters than the file does.
#include <QString>

// Texto with those characters in the writer's plain letters.
QString TextoGravado(const QString& Texto);
qsizetype TamanhoGravado(const QString& Texto);
// The first Tamanho characters of Texto as the file holds it: a text cut to a limit stays within it once
// written.
QString CortaTexto(const QString& Texto, qsizetype Tamanho);
