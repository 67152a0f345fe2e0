#pragma once

#include <QString>

// File and path routines the screens share.

// The program's folder, with a final "/".
QString CaminhoAplicacao();
// The file's version as four numbers; empty path: the running program's.
QString VersaoArquivoObter(const QString &Arquivo = {});
// Deletes every ordinary file the mask matches ("/pasta/*.tmp").
void ArquivosExcluir(const QString &CaminhoMascara);
// Up to 4 characters after the first point of the name of the first file matching the path + ".*".
QString ArquivoExtensaoObter(const QString &CaminhoSemExtensao);
// The MIME type of an extension given without its point (exact, case-sensitive).
QString MimeTipoObter(const QString &Extensao);
// Size in bytes of the first ordinary file matching the path; -1 when none.
qint64 ArquivoTamanhoObter(const QString &Arquivo);
