#pragma once

#include <QString>

// A named order of a client data set's records on one or more fields ("A;B"), all ascending or all
// descending. Texts compare by Portuguese collation, optionally ignoring case.
struct IndexDef {
    QString name;
    QString fields;
    bool descending = false;
    bool caseInsensitive = false;
};
