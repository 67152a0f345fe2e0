/*
 * Drives the preview, the dialog page and the designer as a user would, through toolbar actions,
 * check boxes, mouse events and drops, and then checks the resulting state, files and signals.
 * Most of the tests start from the grouped-list fixture, either prepared over the sample
 * properties or loaded as a template for the designer. The application object must exist before
 * any widget or report is made, so the tests and the helper that prepares the report call
 * application() first.
 */
#include "tests/platform/report/ReportTestSupport.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/TemplateFile.h"
#include "platform/report/ui/DesignerCanvas.h"
#include "platform/report/ui/ReportDesigner.h"
#include "platform/report/ui/ReportDialogPage.h"
#include "platform/report/ui/ReportPreview.h"

#include <QAction>
#include <QListWidget>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace report;
using namespace reporttest;

namespace {

// The data set name must be the one the fixture's template uses as its source.
PreparedReport groupedList()
{
    application();
    ReportData data;
    data.addDataSet(QStringLiteral("Imoveis"), imoveis());
    return prepareReport(loadTemplateFile(fixture(QStringLiteral("grouped-list.trel"))), data);
}

// Separators have no text and are skipped. An action's visibility is its own property, so this
// works on a preview that has not been shown.
QStringList visibleActions(const ReportPreview &preview)
{
    QStringList names;
    for (QAction *a : preview.toolBar()->actions())
        if (a->isVisible() && !a->text().isEmpty())
            names.append(a->text());
    return names;
}

} // namespace

TEST(ReportPreview, RestrictedUsersGetOnlyPrintExportZoomFindAndNavigator)
{
    application();
    ReportPreview preview;
    preview.setReport(groupedList());
    // Checked before restricting, so that their absence afterwards is known to come from
    // setRestricted().
    EXPECT_TRUE(visibleActions(preview).contains(QStringLiteral("E-mail")));
    EXPECT_TRUE(visibleActions(preview).contains(QStringLiteral("Editar modelo")));
    preview.setRestricted(true);
    const QStringList restricted = visibleActions(preview);
    for (const char *absent : {"E-mail", "Editar modelo", "Miniaturas"})
        EXPECT_FALSE(restricted.contains(QString::fromUtf8(absent))) << absent;
    for (const char *present : {"Imprimir", "PDF", "Primeira", "Próxima", "Localizar", "+"})
        EXPECT_TRUE(restricted.contains(QString::fromUtf8(present))) << present;
}

TEST(ReportPreview, FindGoesToTheNextPageHoldingTheText)
{
    application();
    ReportPreview preview;
    preview.resize(900, 700);
    preview.show();
    preview.setReport(groupedList());
    EXPECT_EQ(preview.currentPage(), 0);
    // The sample data spells it "Maringá", so the search must ignore case. Pages count from 0,
    // which makes 1 the second page.
    EXPECT_TRUE(preview.findNext(QStringLiteral("maringá")));
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_TRUE(preview.findNext(QStringLiteral("CIDADE: CURITIBA"))); // wraps round to the first page
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_FALSE(preview.findNext(QStringLiteral("Porto Alegre")));
    // A number past the end goes to the last page, which has index 1 in this two-page report.
    preview.showPage(99);
    EXPECT_EQ(preview.currentPage(), 1);
}

TEST(ReportPreview, EmailWritesTheChosenFormatAndHandsItOver)
{
    application();
    // Declared before the preview, so the folder and the files in it are removed only after the
    // preview is gone.
    QTemporaryDir dir;
    ReportPreview preview;
    preview.setEmailFolder(dir.path());
    preview.setReport(groupedList());
    QSignalSpy spy(&preview, &ReportPreview::emailRequested);
    const QStringList files = preview.sendByEmail(ExportFormat::Pdf);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<ExportFormat>(), ExportFormat::Pdf);
    EXPECT_EQ(spy[0][1].toStringList(), files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0], dir.filePath(QStringLiteral("Imóveis por cidade.pdf")));
    EXPECT_TRUE(readFile(files[0]).startsWith("%PDF"));
    // PNG gives one file for each page, while PDF puts both pages into one.
    EXPECT_EQ(preview.sendByEmail(ExportFormat::Png).size(), 2);
}

TEST(ReportDialogPage, TheTickedRecordsBecomeTheKeysVariable)
{
    application();
    ReportTemplate t;
    t.dialog.enabled = true;
    ReportDialogPage page(t.dialog, {QStringLiteral("0000004711 | Ana"), QStringLiteral("0000000012 | Bia"),
                                     QStringLiteral("0000000013 | Caio")});
    EXPECT_EQ(page.list()->objectName(), QStringLiteral("ListaCadastro"));
    // Only this item is changed, so the two descriptions expected below also prove that items
    // start out ticked.
    page.list()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(page.tickedDescriptions(), (QStringList{"0000004711 | Ana", "0000000013 | Caio"}));

    ReportData data;
    // With no records to offer, the call still succeeds and sets the variable to an empty list,
    // not an unset value. A query using the keys then has a value to bind, where a missing one
    // would be refused.
    EXPECT_TRUE(runDialogPage(t, {}, data));
    EXPECT_EQ(data.variable(QStringLiteral("ListaCadastroChaves")), QVariant(QVariantList()));
}

// Makes a series of edits on one object, drops in a new one, saves, and compares the file with the
// designer's template. The steps build on each other: the resize starts from the moved position,
// and the property changes apply to the object the mouse selected.
TEST(ReportDesigner, ATemplateEditedWithTheMouseSavesAndReadsBackEqual)
{
    application();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.trel"));
    ReportDesigner designer;
    designer.resize(1300, 800);
    designer.show();
    const ReportTemplate original = loadTemplateFile(fixture(QStringLiteral("grouped-list.trel")));
    designer.setTemplate(original);
    designer.setFilePath(path);
    DesignerCanvas *canvas = designer.canvas();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));

    // Drag "txtValor" of the master band 4 mm to the left, then its right edge 6 mm further right.
    const int band = 3;
    ASSERT_EQ(original.bands[band].name, QStringLiteral("Dados"));
    const ReportObject &valor = original.bands[band].objects[2];
    const QRectF area = canvas->bandArea(band);
    // The point lies 10 mm in from the left edge and 2.5 mm down, away from the edges, because a
    // press on an edge resizes the object instead of moving it.
    const QPoint inside = canvas->toPixels(area.topLeft() + QPointF(valor.x + 10, valor.y + 2.5));
    QTest::mousePress(canvas, Qt::LeftButton, {}, inside);
    EXPECT_EQ(canvas->selectedObject(), 2);
    // Subtracting the pixel position of 0 mm from that of 4 mm leaves only the distance, whatever
    // offset and zoom the canvas uses.
    QTest::mouseMove(canvas, inside - QPoint(canvas->toPixels({4, 0}).x() - canvas->toPixels({0, 0}).x(), 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, inside - QPoint(canvas->toPixels({4, 0}).x() - canvas->toPixels({0, 0}).x(), 0));
    const ReportObject &moved = designer.reportTemplate().bands[band].objects[2];
    EXPECT_NEAR(moved.x, valor.x - 4, 0.01);
    EXPECT_DOUBLE_EQ(moved.y, valor.y);

    // Both points are worked out before the press, while moved still has the old width. Half the
    // height keeps the grip on the side edge and away from the corners.
    const QPoint rightEdge = canvas->toPixels(area.topLeft() + QPointF(moved.x + moved.width, moved.y + moved.height / 2));
    const QPoint further = canvas->toPixels(area.topLeft() + QPointF(moved.x + moved.width + 6, moved.y + moved.height / 2));
    QTest::mousePress(canvas, Qt::LeftButton, {}, rightEdge);
    QTest::mouseMove(canvas, further);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, further);
    // Read again from the designer, so the check does not rest on a reference taken before the
    // resize. The move left the width alone, so the original width plus 6 is expected.
    EXPECT_NEAR(designer.reportTemplate().bands[band].objects[2].width, valor.width + 6, 0.01);

    // A property through the editor, and a field dropped from the data tree.
    EXPECT_TRUE(designer.setSelectedProperty(QStringLiteral("format"), QStringLiteral("currency")));
    EXPECT_TRUE(designer.setSelectedProperty(QStringLiteral("bold"), QStringLiteral("true")));
    // Values go in as text, and "center" has to come back from the file as HAlign::Center.
    EXPECT_TRUE(designer.setSelectedProperty(QStringLiteral("align"), QStringLiteral("center")));
    // Qt delivers a drop only to the target of a drag that entered it.
    QMimeData mime;
    mime.setText(QStringLiteral("[Imoveis.CODIGO]"));
    const QPoint dropAt = canvas->toPixels(canvas->bandArea(0).topLeft() + QPointF(95, 6));
    // The events keep only a pointer to mime, so it must live until the drop has been delivered.
    QDragEnterEvent enter(dropAt, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &enter);
    QDragMoveEvent move(dropAt, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &move);
    QDropEvent drop(dropAt, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &drop);
    const auto &header = designer.reportTemplate().bands[0].objects;
    // Stops here if nothing was added, because last() would then return an old object or fail on
    // an empty list.
    ASSERT_EQ(header.size(), original.bands[0].objects.size() + 1);
    EXPECT_EQ(header.last().text, QStringLiteral("[Imoveis.CODIGO]"));
    EXPECT_EQ(header.last().name, QStringLiteral("Texto1"));

    QSignalSpy saved(&designer, &ReportDesigner::saveRequested);
    ASSERT_TRUE(designer.save());
    EXPECT_EQ(saved.count(), 1);
    const ReportTemplate readBack = loadTemplateFile(path);
    EXPECT_EQ(readBack, designer.reportTemplate());
    // Rules out that the comparison above passes merely because no edit took effect.
    EXPECT_NE(readBack, original);
    const ReportObject &edited = readBack.bands[band].objects[2];
    EXPECT_EQ(edited.format, QStringLiteral("currency"));
    EXPECT_TRUE(edited.bold);
    EXPECT_EQ(edited.hAlign, HAlign::Center);
}

// Collects the insertion text of every tree item and looks for one example of each kind: source
// fields, variables, a built-in function and one supplied by the caller.
TEST(ReportDesigner, TheDataTreeOffersFieldsVariablesAndTheCallersFunctions)
{
    application();
    ReportData data;
    // The last member stays empty, since the function is only listed here and not called.
    data.addFunction({QStringLiteral("ValorExtenso"), QStringLiteral("function ValorExtenso(Numero: String): String"),
                      QStringLiteral("Retorna o valor por extenso"), QStringLiteral("Torvanell"), {}});
    ReportDesigner designer;
    designer.setData(&data);
    // Gives no fields for Imoveis, and data holds no such set either, yet [Imoveis.VALOR] must
    // still be offered.
    designer.setFieldLister([](const DataSource &s) {
        return s.name == QLatin1String("Empresa") ? QStringList{"EMPRESANOMERAZAO", "EMPRESALOGO"} : QStringList{};
    });
    designer.setTemplate(loadTemplateFile(fixture(QStringLiteral("grouped-list.trel"))));
    ReportTemplate withEmpresa = designer.reportTemplate();
    withEmpresa.sources.append({DataSource::Kind::Query, QStringLiteral("Empresa"), QStringLiteral("SELECT * FROM parametrizacaos"), {}, {}});
    // Setting the template a second time must refresh the tree, or the fields of the added Empresa
    // source would not be found.
    designer.setTemplate(withEmpresa);
    QStringList inserts;
    // The role Qt::UserRole + 3 must match the one under which the designer stores the text to
    // insert. Items without it add an empty string, which does no harm to the search.
    for (QTreeWidgetItemIterator it(designer.dataTree()); *it; ++it)
        inserts.append((*it)->data(0, Qt::UserRole + 3).toString());
    for (const char *expected : {"[Imoveis.VALOR]", "[Empresa.EMPRESANOMERAZAO]", "[Titulo]", "[Page]", "[SUM()]",
                                 "[ValorExtenso()]"})
        EXPECT_TRUE(inserts.contains(QString::fromUtf8(expected))) << expected;
}
