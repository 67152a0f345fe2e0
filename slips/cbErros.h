#pragma once

#include <QString>
#include <stdexcept>

// Errors the slip engine raises. Callers show or log message(); catching SlipError catches them all.
// The general kind carries the engine's Portuguese messages; the others tell what went wrong with
// the data itself (a number, a date) so a caller may treat them apart.
class SlipError : public std::runtime_error {
public:
    explicit SlipError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// A text that should hold a whole number does not ("12a", "", "-5").
class SlipConversionError : public SlipError {
public:
    using SlipError::SlipError;
};

// Day, month and year that make no date (a return file's "310299").
class SlipDateError : public SlipError {
public:
    using SlipError::SlipError;
};
