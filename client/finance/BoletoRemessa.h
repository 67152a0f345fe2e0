#pragma once

#include <QDate>
#include <QString>

// The remittance file of a slip run: the name proposed for it and the writing of the server's text.
namespace BoletoRemessa {

// Month 1 to 12 as the file names of bank 748 write it: "1" .. "9", "O", "N", "D"; else empty.
QString RemessaMesCodigo(int mes);

// The day counter a file saved `hoje` takes: the next one when the account's last file is of
// today, 0 on a new day.
int NumeroArquivoDia(const QDate &dataArquivo, int numeroArquivoDia, const QDate &hoje);

// The proposed name of the file `numeroDia` (from 0) of `hoje`: bank 748 names it by characters 3
// to 7 of the assignor code, the month code and the day (".CRM" for the first file of the day, then
// ".RM2", ".RM3" ...); every other bank "CB" + day + month + counter, two digits each (the last two
// of a longer number) + ".REM".
QString NomeArquivo(const QString &banco, const QString &codigoCedente, const QDate &hoje, int numeroDia);

// Writes the text whole or not at all: lines split at its breaks, each ended by CR LF, in
// Windows-1252, no empty line after a final break. Throws AppError naming the file on failure.
void ArquivoSalvar(const QString &arquivo, const QString &texto);

} // namespace BoletoRemessa
