#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

// Per-user settings are one JSON object of nested objects (Aplicacao / Windows / Tema ...), read and
// changed one value at a time along a path of object names. Member order is kept, as users and
// tools see the stored text.

// Parses a settings document. A repeated name keeps its first member: the one every reader sees.
// A text that is not a JSON object raises an error.
nlohmann::ordered_json JsonObjetoLer(const QString &Texto);
// The document as stored: compact, UTF-8 kept as it is.
QString JsonObjetoTexto(const nlohmann::ordered_json &Objeto);

// The value of Chave in the object reached by Caminho: a string without its quotes, a number as it
// is written, anything else (and an empty string) as its JSON text. Raises "Classe "X" não
// encontrada." when the path's object X is missing and "O par "K" não existe." when the key is.
QString JsonValorObter(const QString &Texto, const QString &Chave, const QStringList &Caminho);

// Sets Chave to the string Valor in the object reached by Caminho (the root for an empty path): an
// existing key is removed and added again, so it becomes the last member. A path that does not exist
// changes nothing and gives false; no object is created.
bool JsonValorDefinir(nlohmann::ordered_json &Objeto, const QStringList &Caminho, const QString &Chave,
                      const QString &Valor);
