#pragma once

#include <QHash>
#include <QString>
#include <functional>

class Reader;

// What a server's access rules do with one row of an open: send it, leave it out, or send it masked
// (its person data kept from a caller who may only know that the row exists).
enum class RowVerdict { Keep, Drop, Mask };

// How a column of a masked row travels.
enum class ColumnMask {
    Empty,    // null
    LastFour, // the last four characters of its text
};

struct RowRule {
    std::function<RowVerdict(const Reader &)> verdict;
    QHash<QString, ColumnMask> masks; // by column name in lower case; other columns travel as read
};
