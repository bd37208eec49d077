#pragma once
// General helpers of the application: rounding, text and date utilities, account codes
// and the SQL fragments that several screens and generators share. No database, no widgets.
#include "core/TErroZeltra.h"
#include "core/TValor.h"
#include <QString>
#include <QStringList>

// A text that should be a number and is not; carries a Portuguese message for the user.
class ErroConversao : public TErroZeltra {
public:
    explicit ErroConversao(const QString& mensagem) : TErroZeltra(mensagem) {}
    void mostra() const override; // "Valor inválido: " and the text
};

// The text (blanks around it ignored) as a whole number; ErroConversao naming the text otherwise.
int TextoParaInteiro(const QString& texto);

// Rounded through fixed-point text with that many decimals (ties away from zero).
double Arredonda(int Casas, double Valor);
double Arredonda(double Valor, int Casas);

QString ZerosEsquerda(int Tamanho, const QString& Texto);
// Digits of Texto, left-filled with "0" and cut to the rightmost Tamanho characters.
QString NumeroComZeros(const QString& Texto, int Tamanho);

// Months 12 and above count as December, so the closing periods 13, 14 and 15 give 31.
int UltimoDiaMes(int Mes, int Ano);

// Texto in a single-byte code page (one QChar per character, cp1252 or its Unicode form).
// Accented letters to plain ones and a fixed set of symbols to blanks; a typographic form that
// Windows-1252 holds is taken as its plain equivalent first. The length never changes.
QString RemoveAcentos(const QString& Texto);
// A character above Latin-1 that Windows-1252 holds, in plain letters ("’" gives "'", "…" gives
// "..."); nullptr for any other.
const char* EquivalenteCp1252(char16_t c);
QString RemoveCaracteresInvalidos(const QString& Texto);
QString SomenteNumeros(const QString& Texto);
bool DataVazia(const QString& Texto);
QString QuebraLinha();
QString UltimoCaractere(const QString& Texto);
QString CopiaTexto(const QString& Texto);

// Edit mask of a chart-of-accounts code and the figures derived from it.
extern const QString MascaraConta;
extern int vDigitosConta;
extern int vNiveisConta;
// Called when the main data module is created.
void InicializaMascaraConta();
QString CompletaConta(const QString& Conta);

// Agreement type in the layout of SP from 2020; throws ErroConversao for a non-numeric type there.
QString ConverteTipoConvenio(const QString& Tipo, const QString& Estado, int Exercicio);

// "#,0.00" under the Brazilian settings with "." and "," swapped: 1234.5 gives "1,234.50".
QString FormataValorTrocaSeparador(TValor Valor);

QString MontaFiltroLikeOR(const QString& Campo, const QString& Texto);
// Itens: the texts of the checked items, in list order.
QString MontaFiltroCheckList(const QStringList& Itens, const QString& Coluna);

bool VerificaDiretorio(const QString& Diretorio, bool Cria);

// With both arguments empty, the program's version "a.b.c.d".
QString VersaoExe(const QString& Texto = QString(), const QString& Parte = QString());

// Grouping query of one current-account kind over the journal; empty unless SP from 2010.
void MontaSQLContaCorrente(const QString& Especific, const QString& Balco, int SoComSaldo, QString& SQL,
                           const QString& UG, bool ApenasIE33, const QString& Filtro, const QString& Estado,
                           int Exercicio);
