#pragma once

#include "slips/cbCamposComuns.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbTipos.h"

#include <QString>
#include <QStringList>

class TcbCobranca;
class TcbTitulo;

// What banks 001 and 104 do alike in both layouts: the choice of the return reader by the length of
// the first line, the checks of a CNAB 400 return header, and a few fields of their records.
namespace Cob001e104 {

using LeitorRetorno = bool (*)(TcbCobranca &cobranca, const QStringList &retorno);

// Clears the titles, then reads a 240-character return with `cnab240` and a 400-character one with
// `cnab400`; any other length sets laOutro and raises "Tamanho de registro inválido: <n>".
bool LerRetorno(TcbCobranca &cobranca, const QStringList &retorno, LeitorRetorno cnab240, LeitorRetorno cnab400);

// "O retorno está vazio. Não há dados para processar" unless the return has `minimoLinhas` lines.
void ExigirLinhas(const QStringList &retorno, int minimoLinhas);

// The checks of a CNAB 400 return: the length of the header (laOutro otherwise), "02RETORNO01COBRANCA"
// (the spelling with a cedilla is refused here) and the bank code at 77-79. Sets laCNAB400.
void ExigirCabecalho400(TcbCobranca &cobranca, const QStringList &retorno, const QString &banco,
                        QStringView nomeBanco, int minimoLinhas);

using ::LerDataOpcional;

// "01" individual, "02" company, "03" other.
QString InscricaoCnab400(TTipoInscricao tipo);
// The inscription code read from a file: `fisica` and `juridica` are the codes of the two kinds,
// anything else is tiOutro.
TTipoInscricao TipoInscricaoLida(const QString &codigo, QStringView fisica, QStringView juridica);

// The title's bank code as the files compare it (three digits).
QString CodigoBancoTitulo(const TcbTitulo &titulo);

// Protest days as two digits ("5" -> "05", blank -> "00"); above 99 refuses the file.
Campo DiasProtesto(int inicio, const QString &dias);

// A number right-aligned with `preenchimento` (blanks or zeros); more digits than the width refuses
// the file with "Valor não cabe no arquivo de remessa: <nome> do título <documento>".
Campo NumeroADireita(int inicio, int largura, const QString &valor, QChar preenchimento, const QString &nome,
                     const QString &documento);

using CamposComuns::Estado;

} // namespace Cob001e104
