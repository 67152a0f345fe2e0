#pragma once

#include <QSqlField>
#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>

// Each column of `ours` described as Qt's own driver describes it (`qts`): name, types, precision,
// whether required, and length where `lengthCompared` (all columns without it) says the two
// descriptions should agree.
inline void expectColumnsAlike(const QSqlRecord &ours, const QSqlRecord &qts,
                               const std::function<bool(const QSqlField &)> &lengthCompared = {})
{
    ASSERT_EQ(ours.count(), qts.count());
    for (int i = 0; i < qts.count(); ++i) {
        const QSqlField theirs = qts.field(i), mine = ours.field(i);
        SCOPED_TRACE(theirs.name().toStdString());
        EXPECT_EQ(mine.name(), theirs.name());
        EXPECT_EQ(mine.metaType(), theirs.metaType());
        EXPECT_EQ(mine.typeID(), theirs.typeID());
        EXPECT_EQ(mine.precision(), theirs.precision());
        EXPECT_EQ(mine.requiredStatus(), theirs.requiredStatus());
        if (!lengthCompared || lengthCompared(theirs)) {
            EXPECT_EQ(mine.length(), theirs.length());
        }
    }
}
