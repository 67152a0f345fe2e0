#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

// Dates as the web customer area writes them in request paths: "-" may stand for "/", and a first
// number of four digits is the year ("2024-05-10" and "10-05-2024" are the same day).
std::optional<QDate> ClienteAreaData(const QString &texto);

// A period "first|last" of two such dates; nothing unless it holds exactly two dates.
std::optional<std::pair<QDate, QDate>> ClienteAreaPeriodo(const QString &periodo);
