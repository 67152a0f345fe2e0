#pragma once

#include "common/editor/MergeRecords.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <memory>

QByteArray fixtureEditor(const QString &name);

// Records of a screen from a fixture: the screen's fields (null where a record gives none) and any
// other field the records give. Numbers are doubles; texts "data:yyyy-mm-dd" are dates.
std::unique_ptr<MemoryRecords> registrosDeJson(const QString &nome, QStringList campos, const QJsonArray &linhas);
