#pragma once
// The common writer's rules for the procurement documents: the prefixes their trees leave out.
void RegistraRegrasEscritorLicitacoes();
