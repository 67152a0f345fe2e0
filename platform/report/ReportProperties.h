#pragma once

#include "platform/report/ReportTemplate.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The editable properties of template parts, as text: one table serves the file format (the key is
// the XML attribute) and the designer's property editor (the caption and the kind of editor).
namespace report {

enum class PropertyType { Text, MultilineText, Number, Bool, Choice, Color };

template <class T>
struct Property {
    QString key;
    QString caption;
    PropertyType type = PropertyType::Text;
    QStringList choices;                       // Choice: the values as written in the file
    std::function<bool(const T &)> appliesTo;  // empty: every part of this kind
    std::function<QString(const T &)> get;
    std::function<void(T &, const QString &)> set; // an invalid text leaves the value unchanged
    QString defaultText;                       // not written to the file when the value equals it

    bool applies(const T &part) const { return !appliesTo || appliesTo(part); }
};

const QList<Property<ReportObject>> &objectProperties();
const QList<Property<Band>> &bandProperties();
const QList<Property<PageSetup>> &pageProperties();

// Enumerations as written in the file.
QString objectKindKey(ObjectKind kind);
std::optional<ObjectKind> objectKindFromKey(const QString &key);
QString bandTypeKey(BandType type);
std::optional<BandType> bandTypeFromKey(const QString &key);

// "0.2", "210": the shortest text that reads back as the same number.
QString numberText(double value);

} // namespace report
