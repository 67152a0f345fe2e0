#pragma once

#include <QChar>
#include <QString>

// Text of exactly TamanhoDesejado characters for fixed-width files and layouts: trimmed, optionally
// cleaned of special characters (accented letters become plain, anything outside blanks, ASCII
// letters, digits and common punctuation becomes a blank), padded with CaracterAcrescentar (a digit
// or ASCII letter; anything else pads with blanks) on the right when AcrescentarADireita, else on
// the left; a longer text keeps its first characters when AcrescentarADireita, else its last.
// Upper-cased at the end when asked.
QString TextoLarguraFixa(const QString &Texto, int TamanhoDesejado, bool AcrescentarADireita,
                         QChar CaracterAcrescentar, bool TransformarParaMaiusculo, bool RemoverCaracterEspecial);

// "111.444.777-35" -> "11144477735", "11.222.333/0001-81" -> "11222333000181"; any other text,
// including digits without the layout, gives an empty text.
QString CpfCnpjSemMascara(const QString &texto);
// "01310-100" -> "01310100"; any other text gives an empty text.
QString CepSemMascara(const QString &texto);

QString ZerosEsquerdaRemover(const QString &texto);
bool TextoContemNumero(const QString &texto);

// Short display name: "Maria da Silva Santos" -> "Maria Silva", "João Pedro Alves" -> "João Pedro";
// longer than TamanhoMaximo it is cut to TamanhoMaximo - 1 characters and a ".". An empty name ends
// the caller's action silently (SilentAbort).
QString NomeAbreviar(const QString &Nome, int TamanhoMaximo);

// Eight characters easy to read aloud: three consonant-vowel pairs and two digits ("baKiRo47").
QString SenhaAleatoriaGerar();
