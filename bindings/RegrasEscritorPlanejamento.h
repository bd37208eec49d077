#pragma once
// The common writer's rules for the planning documents.
void RegistraRegrasEscritorPlanejamento();
