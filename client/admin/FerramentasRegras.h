#pragma once

#include <QDate>
#include <QString>

// What the database tools' form decides without widgets.
namespace FerramentasRegras {

// The name a backup of that day is proposed with: "dd-mm-aaaa.fbk".
QString BackupNome(const QDate &dia);
// Whether the file is a backup the restore takes: ".fbk" in any letter case.
bool BackupValido(const QString &arquivo);
// Where the save dialog starts: the folder used last when it still exists, else the user's documents
// (the program's folder is read-only once installed).
QString PastaInicial(const QString &ultima);

// The job a form runs and how its end is told.
enum class Trabalho { Nenhum, Backup, Restauracao, Reparo };
// The server's state of the job ("" running, "Concluido", "Erro: " + message) as the status line
// shows it at the end; empty while it runs.
QString StatusFinal(Trabalho trabalho, const QString &estado);
// The message box at the end (empty: none, the status line tells it).
QString MensagemFinal(Trabalho trabalho, const QString &estado);

} // namespace FerramentasRegras
