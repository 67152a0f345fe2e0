/*
 * Keeps a document's page setup as up to six user properties on its root frame format, and reads
 * them back from there.
 */
#include "platform/richtext/RtfDocumentProperties.h"

#include <QTextDocument>
#include <QTextFrame>

namespace {

constexpr int FirstPageProperty = QTextFormat::UserProperty + 0x5275;

// The order fixes each field's property number, from FirstPageProperty for paperWidth to +5 for
// marginBottom, in reading and writing alike.
std::optional<int> RtfPageSetup::*const pageFields[] = {
    &RtfPageSetup::paperWidth, &RtfPageSetup::paperHeight, &RtfPageSetup::marginLeft,
    &RtfPageSetup::marginRight, &RtfPageSetup::marginTop,  &RtfPageSetup::marginBottom,
};

} // namespace

RtfPageSetup rtfPageSetup(const QTextDocument &document)
{
    const QTextFrameFormat format = document.rootFrame()->frameFormat();
    RtfPageSetup page;
    int property = FirstPageProperty;
    for (std::optional<int> RtfPageSetup::*field : pageFields) {
        // Tells a stated 0 from a value not stated.
        if (format.hasProperty(property))
            page.*field = format.intProperty(property);
        ++property;
    }
    return page;
}

void setRtfPageSetup(QTextDocument &document, const RtfPageSetup &page)
{
    // Starting from the current format keeps the frame's other properties.
    QTextFrameFormat format = document.rootFrame()->frameFormat();
    int property = FirstPageProperty;
    for (std::optional<int> RtfPageSetup::*field : pageFields) {
        if (page.*field)
            format.setProperty(property, *(page.*field));
        else
            format.clearProperty(property);
        ++property;
    }
    document.rootFrame()->setFrameFormat(format);
}
