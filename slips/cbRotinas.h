#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Field formatting and check digits shared by the core and every bank driver. All are pure.
// A character that is not a digit where digits are expected raises SlipConversionError.

enum class Alinhamento { Esquerda, Direita };

// The writer of every fixed-width file field. Returns exactly `largura` characters:
// - a fill that is not an ASCII letter or digit is used as a blank;
// - with maiusculasAparar the value is upper-cased (pt_BR rules, "ç" -> "Ç") and stripped of
//   leading and trailing blanks and control characters;
// - accented capitals are folded ("Ã" -> "A", "Ç" -> "C"); any character outside the 94 allowed
//   ones (blank, digits, ASCII letters and ` ~ ' " ! @ # $ % ^ & * ( ) _ - + = | / \ { } [ ] : ; , . < >)
//   becomes a blank;
// - left-aligned keeps the first `largura` characters, right-aligned the LAST ones;
// - the result is upper-cased.
QString FormatarCampo(QStringView valor, int largura, Alinhamento alinhamento, QChar preenchimento,
                      bool maiusculasAparar = true);
// The same appended to `destino`, without a text of its own for the field.
void AcrescentarCampo(QString &destino, QStringView valor, int largura, Alinhamento alinhamento, QChar preenchimento,
                      bool maiusculasAparar = true);

// Weights 2,1,2,1... from the right, digit sums of the products; 10 - (sum mod 10), 0 for a multiple of 10.
QString Modulo10(QStringView digitos);

// Weights 2..base cycling from the right (a base below 2 weighs every digit 2). With `resto` the
// remainder of the sum by 11 ("0".."10"); otherwise 11 - remainder, "0" for remainders 0 and 1.
QString Modulo11(QStringView digitos, int base, bool resto);

// Whole days from 07/10/1997 to the due date, without limit (10000 from 22/02/2025 on) and negative
// before it. The bar code folds it into four digits (FatorCodigoBarra).
QString FatorVencimento(const QDate &vencimento);

// Whole days from `inicio` to `fim`; a missing date counts as day 0 (30/12/1899).
qint64 DiasEntreDatas(const QDate &inicio, const QDate &fim);

// Edit-mask formatting: "#" a digit position, "\" before a literal, "!" fills missing characters on
// the left instead of the right, ";0;c" after the mask: the value holds no literals and c stands for
// a missing character.
QString FormatarMascara(QStringView mascara, QStringView valor);

// Adds b to a digit by digit from the right; the result has a's length and the last carry is dropped
// ("999" + "1" = "000"). A longer b loses its leading digits.
QString SomarDigitos(QStringView a, QStringView b);

// The value of a text made of digits only; anything else raises SlipConversionError.
qint64 ConverterInteiro(QStringView texto);

// True when the number, without blanks around and leading zeros, has at most `largura` characters:
// formatting it to that width keeps its value.
bool CabeNaLargura(QStringView numero, int largura);

// The lines, each ended by CR LF, in one text sized once; no line gives the null text.
QString LinhasCrLf(const QStringList &linhas);
