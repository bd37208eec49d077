#pragma once
// The common writer's rules for the pension-regime documents: the roots their trees leave unprefixed.
void RegistraRegrasEscritorPrevidencia();
