/*
 * Works out sheet sizes, finds sources and bands by name, and gives the Portuguese captions of the
 * band types.
 */
#include "platform/report/ReportTemplate.h"

#include <QPageSize>
#include <QSizeF>

namespace report {

// Gives the size in millimetres before orientation, which the callers apply. A name that is not in
// the list, "Custom" among them, falls through to the custom size.
static QSizeF paperSize(const PageSetup &page)
{
    static const struct { const char *name; QPageSize::PageSizeId id; } papers[] = {
        {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"A3", QPageSize::A3},
        {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
    };
    for (const auto &p : papers)
        if (page.paper.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return QPageSize::size(p.id, QPageSize::Millimeter);
    return QSizeF(page.customWidth, page.customHeight);
}

// Landscape swaps the sides, of custom sizes as well: A4 gives 297 here instead of 210.
double PageSetup::width() const
{
    const QSizeF s = paperSize(*this);
    return landscape ? s.height() : s.width();
}

double PageSetup::height() const
{
    const QSizeF s = paperSize(*this);
    return landscape ? s.width() : s.height();
}

// Case is ignored, the first match wins and nullptr means there is none. The pointer leads into
// sources, so it holds only until that list changes.
const DataSource *ReportTemplate::source(const QString &sourceName) const
{
    for (const auto &s : sources)
        if (s.name.compare(sourceName, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// Follows the same rules as source, with the pointer leading into bands.
const Band *ReportTemplate::band(const QString &bandName) const
{
    for (const auto &b : bands)
        if (b.name.compare(bandName, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

QString bandTypeCaption(BandType type)
{
    switch (type) {
    case BandType::ReportTitle: return QStringLiteral("Título do relatório");
    case BandType::PageHeader: return QStringLiteral("Cabeçalho da página");
    case BandType::ColumnHeader: return QStringLiteral("Cabeçalho das colunas");
    case BandType::GroupHeader: return QStringLiteral("Cabeçalho de grupo");
    case BandType::MasterData: return QStringLiteral("Dados mestre");
    case BandType::DetailData: return QStringLiteral("Dados de detalhe");
    case BandType::GroupFooter: return QStringLiteral("Rodapé de grupo");
    case BandType::Footer: return QStringLiteral("Rodapé dos dados");
    case BandType::Summary: return QStringLiteral("Resumo");
    case BandType::PageFooter: return QStringLiteral("Rodapé da página");
    }
    return {};
}

} // namespace report
