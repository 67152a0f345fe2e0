#pragma once

#include <QString>
#include <optional>

// "reconexao.pwd" in the program folder: the re-login token (never the password) written before an
// automatic restart, readable only by the user, read once by the next login.
namespace ReconexaoArquivo {

QString Caminho(const QString &pasta);
// Replaces the file; AppError when it cannot be written.
void Gravar(const QString &pasta, const QString &token);
bool Existe(const QString &pasta);
// The token of the file's first line, or nothing without a file. The file is deleted in every case,
// also when reading fails (the error then reaches the caller).
std::optional<QString> Consumir(const QString &pasta);

} // namespace ReconexaoArquivo
