#pragma once

#include "platform/core/Json.h"

#include <QString>
#include <QStringList>

// Per-user settings are one JSON object of nested objects (Aplicacao / Windows / Tema ...), read and
// changed one value at a time along a path of object names. Callers parse the stored text with
// Json::parseObject, which keeps member order and the first of repeated names, and store Json::dump.

// The value of Chave in the object of Texto reached by Caminho: a string without its quotes, a number as it
// is written, anything else (and an empty string) as its JSON text. Raises "Classe "X" não
// encontrada." when the path's object X is missing and "O par "K" não existe." when the key is;
// a text that is not a JSON object raises Json::parseObject's error.
QString JsonValorObter(const QString &Texto, const QString &Chave, const QStringList &Caminho);

// Sets Chave to the string Valor in the object reached by Caminho (the root for an empty path): an
// existing key is removed and added again, so it becomes the last member. A path that does not exist
// changes nothing and gives false; no object is created.
bool JsonValorDefinir(Json::Value &Objeto, const QStringList &Caminho, const QString &Chave,
                      const QString &Valor);

// Whether the user's settings make him an administrator of the customer area
// (Aplicacao.Windows.ClienteArea.Administrador "Sim"); false for empty settings, a missing path or
// a text that is not a JSON object.
bool ClienteAreaAdministradorAjuste(const QString &Configuracoes);
