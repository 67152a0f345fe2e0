#pragma once

#include "platform/packet/ConnectionSettings.h"

#include <QDateTime>
#include <QString>
#include <functional>

// The administrator's maintenance of a local agency database (Firebird), by the engine's own tools
// (FerramentaFirebird). None of them ever loses what the database holds:
//   - a backup is proven before it takes its name: restored into a scratch database in a private
//     folder and validated; an older file of that name is replaced only by a verified backup;
//   - a restore never writes over the database: the backup becomes a new file beside it, validated,
//     of a schema version this program opens; only then the database is shut for every attachment,
//     kept as "<nome>-antes-da-restauracao-<aaaammdd-hhmmss>.fdb", and the new file takes its name;
//   - a repair works on a copy taken while the database is shut: a clean copy changes nothing;
//     otherwise the copy is mended, backed up and restored into a new file, which takes the
//     database's name as in a restore ("<nome>-antes-do-reparo-...").
// A failure before the swap leaves the database as it was, online; the tools delete nothing of the
// user's. Their steps, in Portuguese, go to `registro` as they come; the tools' own lines (English,
// one per table or page) to `saida` alone, for a log file. AppError with the reason on any failure.
namespace FerramentasBanco {

using Registro = std::function<void(const QString &linha)>;

void Backup(const ConnectionSettings &banco, const QString &arquivo, const Registro &registro, const Registro &saida = {});

// Where the restored database went, and where the one it replaced is kept.
struct Troca {
    QString mantido;
};
Troca Restaurar(const ConnectionSettings &banco, const QString &copia, const QDateTime &momento, const Registro &registro,
                const Registro &saida = {});

struct Reparo {
    bool reparado = false; // false: the database was sound and nothing changed
    QString mantido;       // the damaged original, kept, when it was mended
};
Reparo Reparar(const ConnectionSettings &banco, const QDateTime &momento, const Registro &registro, const Registro &saida = {});

// Whether a database server host is this computer: empty (the embedded engine), "localhost", this
// computer's name or one of its addresses, in any letter case. Restores and repairs change the
// database's file, so they run only where it is.
bool NesteComputador(const QString &host);

} // namespace FerramentasBanco
