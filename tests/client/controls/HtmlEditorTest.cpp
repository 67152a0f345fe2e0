// The WYSIWYG HTML editor control: commands on the selection, the formatting flags, what connects
// to a command, loading and the markup it gives back.
#include "client/controls/dd_HTMLEditor.h"
#include "platform/core/ScriptedPrompts.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The program's one application object, whichever test made it first.
void aplicacao()
{
    // These are static because QApplication refers to argc and argv for its whole life, which
    // lasts beyond this call.
    static int argc = 1;
    static char nome[] = "test_client_controls";
    static char *argv[] = {nome, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

// Joins the lines of the markup so that a test can compare a whole document with one string.
QString html(const TddHTMLEditor &editor)
{
    return editor.HTMLText().join(QLatin1Char('\n'));
}

void selecionarTudo(TddHTMLEditor &editor)
{
    editor.editor().selectAll();
}

TEST(TddHTMLEditor, FontSizeIsThePointSizeDividedByThree)
{
    aplicacao();
    // The division drops the remainder: 14 / 3 gives 4, the same as 12 / 3, and 2 / 3 gives 0.
    // There is no upper limit, so 36 points give 12.
    const std::pair<int, int> casos[] = {{2, 0}, {8, 2}, {10, 3}, {12, 4}, {14, 4}, {18, 6}, {24, 8}, {36, 12}};
    for (const auto &[pontos, tamanho] : casos)
        EXPECT_EQ(TddHTMLEditor::FonteTamanhoHtml(pontos), tamanho) << pontos;

    TddHTMLEditor editor;
    editor.Edit(QStringLiteral("<p>texto</p>"), true);
    selecionarTudo(editor);
    editor.FonteTamanho(14);
    // Both commands act on the same selection and end up in one font element, where 14 points
    // appear as size 4.
    editor.FonteDefinir(QStringLiteral("Arial"));
    EXPECT_EQ(html(editor), "<p><font face=\"Arial\" size=\"4\">texto</font></p>");
}

TEST(TddHTMLEditor, TogglesFollowTheFlagsOfTheSelection)
{
    aplicacao();
    TddHTMLEditor editor;
    int avisos = 0;
    QObject::connect(&editor, &TddHTMLEditor::OnCommandChange, [&avisos] { ++avisos; });
    editor.Edit(QStringLiteral("<p>abc</p>"), true);
    selecionarTudo(editor);
    // Pairs each command with the flag it sets and the markup it leaves. The loop applies a
    // command and then applies it again to undo it, so every case starts from plain "<p>abc</p>".
    const struct {
        void (TddHTMLEditor::*comando)();
        bool (TddHTMLEditor::*estado)() const;
        const char *marcado;
    } casos[] = {{&TddHTMLEditor::Bold, &TddHTMLEditor::IsBold, "<p><b>abc</b></p>"},
                 {&TddHTMLEditor::Italic, &TddHTMLEditor::IsItalic, "<p><i>abc</i></p>"},
                 {&TddHTMLEditor::UnderLine, &TddHTMLEditor::IsUnderLine, "<p><u>abc</u></p>"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.marcado);
        EXPECT_FALSE((editor.*caso.estado)());
        (editor.*caso.comando)();
        EXPECT_TRUE((editor.*caso.estado)());
        EXPECT_EQ(html(editor), caso.marcado);
        (editor.*caso.comando)();
        EXPECT_FALSE((editor.*caso.estado)());
        EXPECT_EQ(html(editor), "<p>abc</p>");
    }
    // Only the fact of being notified is checked; the number of notices per command is left open.
    EXPECT_GT(avisos, 0);

    editor.AlignCenter();
    EXPECT_TRUE(editor.IsAlignCenter());
    EXPECT_FALSE(editor.IsAlignLeft());
    // Changing from a numbered to a bulleted list converts the item, so the numbered flag goes out
    // when the bulleted one comes on.
    editor.NumberedList();
    EXPECT_TRUE(editor.IsNumberedList());
    EXPECT_FALSE(editor.IsBulletedList());
    editor.BulletList();
    EXPECT_TRUE(editor.IsBulletedList());
    // The centring set above is not written while the paragraph is a list item, but it is not
    // lost: ending the list brings text-align:center back.
    EXPECT_EQ(html(editor), "<ul>\n<li>abc</li>\n</ul>");
    editor.BulletList();
    EXPECT_FALSE(editor.IsBulletedList());
    EXPECT_EQ(html(editor), "<p style=\"text-align:center\">abc</p>");
}

TEST(TddHTMLEditor, ButtonsAndActionsConnectAndOtherWidgetsDoNot)
{
    aplicacao();
    TddHTMLEditor editor;
    editor.Edit(QStringLiteral("<p>abc</p>"), true);
    selecionarTudo(editor);

    QLabel rotulo;
    // A refused widget leaves no trace: the command has no object afterwards, and its name can
    // still be read.
    EXPECT_FALSE(editor.ConnectClickableControlToCommand(TddHTMLEditorCommand::hecBold, &rotulo));
    EXPECT_EQ(editor.CommandObject(TddHTMLEditorCommand::hecBold), nullptr);
    EXPECT_EQ(editor.CommandName(TddHTMLEditorCommand::hecBold), "Bold");

    QToolButton negrito;
    EXPECT_TRUE(editor.ConnectClickableControlToCommand(TddHTMLEditorCommand::hecBold, &negrito));
    EXPECT_EQ(editor.CommandObject(TddHTMLEditorCommand::hecBold), &negrito);
    negrito.click();
    EXPECT_TRUE(editor.IsBold());

    // The colour commands ask for the colour first; no colour chosen, nothing changes.
    QColor escolhida;
    // The chooser reads escolhida by reference, so the test changes the answer by assigning to it.
    // A default QColor is invalid and counts as no colour chosen.
    editor.CorEscolherDefinir([&escolhida](const QColor &) { return escolhida; });
    // Held by pointer so that the action can be destroyed before the editor, which must then
    // report no object for the command instead of a dangling one.
    auto acao = std::make_unique<QAction>();
    editor.ConnectActionToCommand(TddHTMLEditorCommand::hecForegroundColor, acao.get());
    acao->trigger();
    EXPECT_EQ(html(editor), "<p><b>abc</b></p>");
    escolhida = QColor(0x11, 0x22, 0x33);
    acao->trigger();
    EXPECT_EQ(html(editor), "<p><span style=\"color:#112233\"><b>abc</b></span></p>");
    acao.reset();
    EXPECT_EQ(editor.CommandObject(TddHTMLEditorCommand::hecForegroundColor), nullptr);
    EXPECT_EQ(editor.CommandName(TddHTMLEditorCommand::hecForegroundColor), "ForeColor");
}

TEST(TddHTMLEditor, WithoutADocumentNothingHappensAndAMissingFileChangesNothing)
{
    aplicacao();
    TddHTMLEditor editor;
    EXPECT_TRUE(editor.HTMLText().isEmpty());
    // Without a document the commands and the insertion do nothing, and Edit() without text does
    // not create one either.
    editor.Bold();
    editor.InsertHTMLcode(QStringLiteral("<p>x</p>"));
    editor.Edit();
    EXPECT_FALSE(editor.TemDocumento());
    EXPECT_FALSE(editor.Editavel());
    EXPECT_TRUE(editor.HTMLText().isEmpty());

    QTemporaryDir pasta;
    editor.HTMLText();
    // Writing the text creates a document, but only Edit with true makes it editable. A file that
    // cannot be found leaves this text in place.
    editor.setHTMLText({QStringLiteral("<p>Casa</p>")});
    EXPECT_FALSE(editor.Editavel()) << "written text is not made editable";
    editor.LoadFromFile(pasta.filePath(QStringLiteral("nao-existe.htm")));
    EXPECT_EQ(html(editor), "<p>Casa</p>");

    const QString arquivo = pasta.filePath(QStringLiteral("pagina.htm"));
    editor.Edit(QStringLiteral("<p>Sobrado <b>novo</b></p>"), true);
    editor.SaveToFile(arquivo);
    TddHTMLEditor outro;
    // Loading gives back the saved markup but not the editable state, which is not part of the
    // file.
    outro.LoadFromFile(arquivo);
    EXPECT_EQ(html(outro), "<p>Sobrado <b>novo</b></p>");
    EXPECT_FALSE(outro.Editavel());
}

TEST(TddHTMLEditor, SelectionTextInsertedCodeAndTheFindBar)
{
    aplicacao();
    auto prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo(prompts);
    TddHTMLEditor editor;
    editor.Edit(QStringLiteral("<p>Casa com piscina</p>"), true);
    QTextCursor cursor = editor.editor().textCursor();
    // Positions count characters from 0: "Casa com " takes 0 to 8, so 9 to 16 covers the seven
    // letters of "piscina".
    cursor.setPosition(9);
    cursor.setPosition(16, QTextCursor::KeepAnchor);
    editor.editor().setTextCursor(cursor);
    EXPECT_EQ(editor.TextoSelecionado(), "piscina");

    // The address must be queued before CreateLink asks for it. Its & comes back as &amp; inside
    // the attribute.
    prompts->enqueueText(QStringLiteral("https://www.imob.com.br/p?a=1&b=2"));
    editor.CreateLink();
    EXPECT_EQ(html(editor), "<p>Casa com <a href=\"https://www.imob.com.br/p?a=1&amp;b=2\">piscina</a></p>");

    // Leaves the selected link first, so that the inserted code follows the text instead of
    // replacing the selection.
    editor.editor().moveCursor(QTextCursor::End);
    editor.InsertHTMLcode(QStringLiteral("<HR>"));
    EXPECT_EQ(html(editor), "<p>Casa com <a href=\"https://www.imob.com.br/p?a=1&amp;b=2\">piscina</a></p>\n<hr>");

    // isVisible is true only when the parents are shown too, so the editor has to be shown before
    // the bar is checked.
    editor.show();
    editor.Search();
    EXPECT_TRUE(editor.barraLocalizar().isVisible());
}

} // namespace
