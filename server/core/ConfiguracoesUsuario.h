#pragma once

#include "platform/core/Json.h"

#include <QString>
#include <functional>

class Connection;

// The settings JSON of a user (usuarios.configuracoes), which several writers share: each changes
// only its own keys, and writes only over the text it read, so that nothing another writer put
// there meanwhile is lost.
namespace ConfiguracoesUsuario {

struct Lidas {
    QString texto;   // as stored ("" for none)
    Json::Value raiz; // an object
};
// AppError when the user does not exist.
Lidas Ler(Connection &conexao, qint32 usuarioId);
// Writes `raiz` only when the settings are still `lidas`; false when they changed meanwhile.
bool GravarSobre(Connection &conexao, qint32 usuarioId, const Lidas &lidas, const Json::Value &raiz);
// Reads, changes and writes, again when another writer got there first.
void Alterar(Connection &conexao, qint32 usuarioId, const std::function<void(Json::Value &)> &alterar);

} // namespace ConfiguracoesUsuario
