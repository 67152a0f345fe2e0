#pragma once

#include "platform/packet/DatabaseKind.h"

#include <QString>

// A text as an SQL string literal, for the few places where a value must be written into the
// statement text: DDL such as CREATE DATABASE, and the property search, whose text also runs on the
// partner networks (which accept literals only). Everything else binds parameters. Keeping the
// quoting in this one routine lets every such place be found; both ends link it.
// Firebird: single quotes doubled. MySQL: single quotes doubled and backslashes doubled (MySQL reads
// a backslash in a literal as an escape).
QString SqlTexto(const QString &valor, DatabaseKind kind);
