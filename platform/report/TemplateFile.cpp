/*
 * Converts a report template to XML and back, and loads or saves it as a file. Page, band and
 * object settings go through property tables used in both directions; the rest is written by hand,
 * so a new hand-written attribute needs a line in both writeTemplate() and readTemplate(). Table
 * values equal to their default are left out on writing, and an absent one leaves the field
 * untouched on reading. Sources, variables and bands keep their order in the file.
 */
#include "platform/report/TemplateFile.h"

#include "platform/core/Errors.h"
#include "platform/report/ReportProperties.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace report {

namespace {

// Readers accept this number or a lower one and refuse a higher one, so raising it shuts out
// programs built with the earlier value.
constexpr int FormatVersion = 1;

// Call it right after writeStartElement(): attributes cannot be added once a child element or text
// has been written.
template <class T>
void writeProperties(QXmlStreamWriter &xml, const QList<Property<T>> &properties, const T &part)
{
    for (const auto &p : properties) {
        if (!p.applies(part))
            continue;
        const QString value = p.get(part);
        // For a missing attribute the reader keeps the value the part was constructed with, so
        // defaultText has to describe that same value.
        if (value != p.defaultText)
            xml.writeAttribute(p.key, value);
    }
}

template <class T>
void readProperties(const QXmlStreamAttributes &attributes, const QList<Property<T>> &properties, T &part)
{
    // Walks the table rather than the file, so an attribute the table does not know is ignored
    // without an error.
    for (const auto &p : properties)
        if (attributes.hasAttribute(p.key))
            p.set(part, attributes.value(p.key).toString());
}

[[noreturn]] void refuse(const QString &why)
{
    throw AppError(QStringLiteral("Modelo de relatório inválido: %1").arg(why));
}

} // namespace

QByteArray writeTemplate(const ReportTemplate &report)
{
    QByteArray out;
    // Given a byte array, the writer appends to it in UTF-8.
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("report"));
    xml.writeAttribute(QStringLiteral("version"), QString::number(FormatVersion));
    xml.writeAttribute(QStringLiteral("name"), report.name);

    xml.writeStartElement(QStringLiteral("page"));
    writeProperties(xml, pageProperties(), report.page);
    xml.writeEndElement();

    for (const auto &s : report.sources) {
        xml.writeStartElement(s.kind == DataSource::Kind::Query ? QStringLiteral("query") : QStringLiteral("dataset"));
        xml.writeAttribute(QStringLiteral("name"), s.name);
        // The comma is the separator readTemplate() splits on; an empty list writes no attribute.
        if (!s.fields.isEmpty())
            xml.writeAttribute(QStringLiteral("fields"), s.fields.join(QLatin1Char(',')));
        // The SQL is a child element, so it has to follow the attributes of the source.
        if (s.kind == DataSource::Kind::Query)
            xml.writeTextElement(QStringLiteral("sql"), s.sql);
        for (const auto &p : s.parameters) {
            xml.writeStartElement(QStringLiteral("parameter"));
            xml.writeAttribute(QStringLiteral("name"), p.name);
            xml.writeAttribute(QStringLiteral("expression"), p.expression);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    for (const auto &v : report.variables) {
        xml.writeStartElement(QStringLiteral("variable"));
        xml.writeAttribute(QStringLiteral("name"), v.name);
        xml.writeAttribute(QStringLiteral("expression"), v.expression);
        xml.writeEndElement();
    }
    // The presence of the element is what stores the enabled flag: readTemplate() sets it on
    // meeting a dialog.
    if (report.dialog.enabled) {
        xml.writeStartElement(QStringLiteral("dialog"));
        xml.writeAttribute(QStringLiteral("list"), report.dialog.name);
        xml.writeAttribute(QStringLiteral("caption"), report.dialog.caption);
        xml.writeAttribute(QStringLiteral("variable"), report.dialog.variable);
        xml.writeAttribute(QStringLiteral("keyStart"), QString::number(report.dialog.keyStart));
        xml.writeAttribute(QStringLiteral("keyLength"), QString::number(report.dialog.keyLength));
        xml.writeEndElement();
    }
    for (const auto &band : report.bands) {
        xml.writeStartElement(QStringLiteral("band"));
        xml.writeAttribute(QStringLiteral("type"), bandTypeKey(band.type));
        writeProperties(xml, bandProperties(), band);
        for (const auto &o : band.objects) {
            // The kind becomes the element's name, which objectKindFromKey() turns back; a band
            // keeps its type in an attribute instead.
            xml.writeStartElement(objectKindKey(o.kind));
            writeProperties(xml, objectProperties(), o);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

ReportTemplate readTemplate(const QByteArray &utf8)
{
    ReportTemplate report;
    QXmlStreamReader xml(utf8);
    // Empty input, XML broken before the root and a different root element are all refused here.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("report"))
        refuse(QStringLiteral("o arquivo não é um modelo de relatório."));
    // A missing or non-numeric version reads as 0 and passes; 1 passes and 2 is refused.
    if (xml.attributes().value(QLatin1String("version")).toInt() > FormatVersion)
        refuse(QStringLiteral("o modelo foi gravado por uma versão mais nova do sistema."));
    report.name = xml.attributes().value(QLatin1String("name")).toString();

    // readNextStartElement() returns false at the end tag of the current element and also on an
    // error. Each branch must therefore consume its element through the end tag, or its children
    // would be taken for siblings and its end tag would stop this loop early.
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        const auto attributes = xml.attributes();
        auto text = [&](const char *key) { return attributes.value(QLatin1String(key)).toString(); };
        if (name == QLatin1String("page")) {
            readProperties(attributes, pageProperties(), report.page);
            xml.skipCurrentElement();
        } else if (name == QLatin1String("query") || name == QLatin1String("dataset")) {
            DataSource s;
            s.kind = name == QLatin1String("query") ? DataSource::Kind::Query : DataSource::Kind::DataSet;
            s.name = text("name");
            // Empty pieces are dropped, so "a,,b" gives two fields.
            if (attributes.hasAttribute(QLatin1String("fields")))
                s.fields = text("fields").split(QLatin1Char(','), Qt::SkipEmptyParts);
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("sql")) {
                    // Reads through the end tag itself, so no skip follows as in the other
                    // branches.
                    s.sql = xml.readElementText();
                } else if (xml.name() == QLatin1String("parameter")) {
                    const auto a = xml.attributes();
                    s.parameters.append({a.value(QLatin1String("name")).toString(),
                                         a.value(QLatin1String("expression")).toString()});
                    xml.skipCurrentElement();
                } else {
                    xml.skipCurrentElement();
                }
            }
            if (s.name.isEmpty())
                refuse(QStringLiteral("fonte de dados sem nome."));
            report.sources.append(s);
        } else if (name == QLatin1String("variable")) {
            report.variables.append({text("name"), text("expression")});
            xml.skipCurrentElement();
        } else if (name == QLatin1String("dialog")) {
            report.dialog.enabled = true;
            report.dialog.name = text("list");
            report.dialog.caption = text("caption");
            report.dialog.variable = text("variable");
            // toInt() gives 0 for a missing or non-numeric attribute, so both values then become
            // 1, as do zero and negative ones.
            report.dialog.keyStart = qMax(1, text("keyStart").toInt());
            report.dialog.keyLength = qMax(1, text("keyLength").toInt());
            xml.skipCurrentElement();
        } else if (name == QLatin1String("band")) {
            Band band;
            const auto type = bandTypeFromKey(text("type"));
            if (!type)
                refuse(QStringLiteral("tipo de banda desconhecido \"%1\".").arg(text("type")));
            band.type = *type;
            readProperties(attributes, bandProperties(), band);
            while (xml.readNextStartElement()) {
                // Inside a band each child element is an object named by its kind, so an unknown
                // name is refused rather than skipped.
                const auto kind = objectKindFromKey(xml.name().toString());
                if (!kind)
                    refuse(QStringLiteral("objeto desconhecido \"%1\".").arg(xml.name().toString()));
                ReportObject o;
                o.kind = *kind;
                readProperties(xml.attributes(), objectProperties(), o);
                band.objects.append(o);
                // Moves past the object's end tag; without it the loop would end after the first
                // object.
                xml.skipCurrentElement();
            }
            report.bands.append(band);
        } else {
            // An unknown element at this level is passed over with all its content, and the rest
            // of the template is still read.
            xml.skipCurrentElement();
        }
    }
    // Broken XML ends the loops above just as a normal end tag does, leaving a partly filled
    // report; this check keeps it from being returned.
    if (xml.hasError())
        refuse(QStringLiteral("%1 (linha %2).").arg(xml.errorString()).arg(xml.lineNumber()));
    return report;
}

ReportTemplate loadTemplateFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Não foi possível abrir o modelo de relatório \"%1\".").arg(path));
    // An empty file is not a special case: it has no root element, so readTemplate() refuses it.
    return readTemplate(file.readAll());
}

void saveTemplateFile(const ReportTemplate &report, const QString &path)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only at commit(), so a failed
    // write leaves the earlier template in place. The conditions stop at the first failure, so
    // commit() is reached only after a successful open and write.
    if (!file.open(QIODevice::WriteOnly) || file.write(writeTemplate(report)) < 0 || !file.commit())
        throw AppError(QStringLiteral("Não foi possível gravar o modelo de relatório \"%1\".").arg(path));
}

} // namespace report
