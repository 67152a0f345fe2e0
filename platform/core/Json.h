#pragma once

#include <QByteArrayView>
#include <QString>
#include <nlohmann/json.hpp>

// JSON documents keep their members in the order read or added (ordered_json), because callers and
// stored documents rely on that order.
namespace Json {

using Value = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused: copying and writing a value goes down its
// levels one call each, so an unbounded depth could exhaust a thread's stack.
inline constexpr int DefaultMaxDepth = 256;

// Parses a JSON text. Of two members with the same name in one object the first is kept.
// A text that is not JSON, or nested deeper than maxDepth, throws AppError "JSON inválido na linha
// L, coluna C (...).".
Value parse(const QString &text, int maxDepth = DefaultMaxDepth);
Value parseUtf8(QByteArrayView utf8, int maxDepth = DefaultMaxDepth);
// parse() that also requires an object ("O texto não é um objeto JSON.").
Value parseObject(const QString &text);

// Compact text; invalid UTF-8 inside strings is replaced rather than throwing.
QString dump(const Value &value);

Value fromQString(const QString &text);
// A string's content; any other value as its compact JSON text (null gives "null").
QString toQString(const Value &value);

} // namespace Json
