/*
 * Works on the contract template held in a QTextEdit: tests whether an edit would touch protected
 * text, toggles character attributes, inserts tags, and paints a highlighter and an indent ruler.
 * The attributes are boolean properties of the character format, read character by character
 * through a cursor, or fragment by fragment in the highlighter. ProtegidoAfetado only answers;
 * refusing the edit is up to its caller, as TagInserir does. The ruler keeps no copy of the
 * indents: it rereads the caret's paragraph for each paint or press and writes the new value at
 * mouse release.
 */
#include "client/documents/ContratoEditorTexto.h"

#include "platform/richtext/RtfDocumentProperties.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace ContratoEditorTexto {

const QList<Cor> &Cores()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid between
    // calls.
    static const QList<Cor> cores{
        {QStringLiteral("Preto"), QColor(0, 0, 0)},          {QStringLiteral("Marrom"), QColor(128, 0, 0)},
        {QStringLiteral("Verde"), QColor(0, 128, 0)},        {QStringLiteral("Oliva"), QColor(128, 128, 0)},
        {QStringLiteral("Azul Marinho"), QColor(0, 0, 128)}, {QStringLiteral("Roxo"), QColor(128, 0, 128)},
        {QStringLiteral("Azul-petróleo"), QColor(0, 128, 128)}, {QStringLiteral("Cinza"), QColor(128, 128, 128)},
        {QStringLiteral("Prata"), QColor(192, 192, 192)},    {QStringLiteral("Vermelho"), QColor(255, 0, 0)},
        {QStringLiteral("Limão"), QColor(0, 255, 0)},        {QStringLiteral("Amarelo"), QColor(255, 255, 0)},
        {QStringLiteral("Azul"), QColor(0, 0, 255)},         {QStringLiteral("Fúcsia"), QColor(255, 0, 255)},
        {QStringLiteral("Azul-piscina"), QColor(0, 255, 255)}, {QStringLiteral("Branco"), QColor(255, 255, 255)}};
    return cores;
}

namespace {

// Positions outside the text count as unprotected, so callers may pass p - 1 with the caret at 0.
// characterCount includes the final paragraph separator, which is left out: "abc" counts 4, and
// positions 0 to 2 are tested.
bool protegido(QTextDocument &documento, int posicao)
{
    if (posicao < 0 || posicao >= documento.characterCount() - 1)
        return false;
    QTextCursor c(&documento);
    c.setPosition(posicao + 1); // the format of the character before the cursor
    return c.charFormat().boolProperty(RtfProtectedProperty);
}

} // namespace

bool ProtegidoAfetado(const QTextCursor &cursor, Edicao edicao)
{
    QTextDocument &documento = *cursor.document();
    if (cursor.hasSelection()) {
        // The selection end is exclusive: from 2 to 5, characters 2, 3 and 4 are tested.
        for (int p = cursor.selectionStart(); p < cursor.selectionEnd(); ++p)
            if (protegido(documento, p))
                return true;
        return false;
    }
    const int p = cursor.position();
    switch (edicao) {
    case Edicao::ApagarAntes: return protegido(documento, p - 1);
    case Edicao::ApagarDepois: return protegido(documento, p);
    // With characters 3 to 5 protected, typing is refused at carets 4 and 5 but allowed at 3 and
    // 6, so text can still be added right against a protected run.
    case Edicao::Digitar: return protegido(documento, p - 1) && protegido(documento, p);
    }
    return false;
}

// The word is selected on a copy of the editor's cursor, so the selection the user sees doesn't
// change. A mixed range becomes fully set, and a second call then clears it.
void AtributoAlternar(QTextEdit &editor, int propriedade)
{
    QTextCursor c = editor.textCursor();
    if (!c.hasSelection())
        c.select(QTextCursor::WordUnderCursor);
    bool todos = c.hasSelection();
    for (int p = c.selectionStart(); p < c.selectionEnd() && todos; ++p) {
        QTextCursor um(editor.document());
        um.setPosition(p + 1);
        todos = um.charFormat().boolProperty(propriedade);
    }
    QTextCharFormat formato;
    formato.setProperty(propriedade, !todos);
    // Merging changes this one property and keeps each character's font, colour and other
    // attributes.
    c.mergeCharFormat(formato);
}

bool TagInserir(QTextEdit &editor, const QString &tela, int numero, const QString &rotulo)
{
    QTextCursor c = editor.textCursor();
    if (ProtegidoAfetado(c, Edicao::Digitar))
        return false;
    // Replaces the selection, if there is one. "Imovel", 1 and "Endereco, nr" give "#Imovel 1 -
    // Endereco, nr#".
    c.insertText(QStringLiteral("#%1 %2 - %3#").arg(tela).arg(numero).arg(rotulo));
    editor.setTextCursor(c);
    return true;
}

} // namespace ContratoEditorTexto

void ContratoDestaque::highlightBlock(const QString &)
{
    for (auto it = currentBlock().begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid())
            continue;
        const QTextCharFormat formato = f.charFormat();
        const bool oculto = formato.boolProperty(RtfHiddenProperty);
        if (!oculto && !formato.boolProperty(RtfDisabledProperty))
            continue;
        QTextCharFormat tela = formato;
        QColor cor = formato.foreground().color();
        // Hidden wins when both attributes are set: it keeps its own hue at alpha 90 of 255, while
        // disabled text turns flat grey.
        cor = oculto ? QColor(cor.red(), cor.green(), cor.blue(), 90) : QColor(128, 128, 128);
        tela.setForeground(cor);
        if (oculto)
            tela.setFontStrikeOut(false), tela.setUnderlineStyle(QTextCharFormat::DotLine);
        // Fragment positions count from the start of the document, but setFormat wants an offset
        // in the block: a fragment at 130 in a block at 120 starts at 10.
        setFormat(f.position() - currentBlock().position(), f.length(), tela);
    }
}

ContratoRegua::ContratoRegua(QTextEdit &editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    setMouseTracking(true);
    // The markers belong to the caret's paragraph and shift with horizontal scrolling, so either
    // change needs a repaint.
    connect(&editor, &QTextEdit::cursorPositionChanged, this, qOverload<>(&QWidget::update));
    connect(editor.horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

// Left edge of the text in ruler coordinates, mapped through the screen because ruler and viewport
// are separate widgets. A viewport at 2, a margin of 4 and a scroll of 30 give -24.
double ContratoRegua::origem() const
{
    return mapFromGlobal(m_editor.viewport()->mapToGlobal(QPoint(0, 0))).x() + m_editor.document()->documentMargin()
           - m_editor.horizontalScrollBar()->value();
}

double ContratoRegua::largura() const
{
    // Without a fixed text width Qt reports a negative one, and the viewport's width stands in.
    return m_editor.document()->textWidth() > 0 ? m_editor.document()->textWidth() - 2 * m_editor.document()->documentMargin()
                                                : m_editor.viewport()->width() - 2 * m_editor.document()->documentMargin();
}

QList<std::pair<ContratoRegua::Marcador, double>> ContratoRegua::marcadores() const
{
    // The first-line indent is relative to the left margin: 36 and 18 points put the markers about
    // 48 and 72 pixels from the origin.
    const QTextBlockFormat f = m_editor.textCursor().blockFormat();
    const double o = origem();
    return {{Marcador::PrimeiraLinha, o + (f.leftMargin() + f.textIndent()) * PixelsPorPonto},
            {Marcador::Esquerdo, o + f.leftMargin() * PixelsPorPonto},
            {Marcador::Direito, o + largura() - f.rightMargin() * PixelsPorPonto}};
}

void ContratoRegua::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const double o = origem();
    p.fillRect(QRectF(o, 4, largura(), height() - 8), palette().base());
    p.setPen(palette().text().color());
    // A mark every half centimetre, numbered every centimetre.
    const double pixelsCm = 28.3464567 * PixelsPorPonto;
    for (int i = 0; i * pixelsCm / 2 < largura(); ++i) {
        const double x = o + i * pixelsCm / 2;
        if (i % 2 == 0 && i > 0)
            p.drawText(QRectF(x - 10, 4, 20, height() - 8), Qt::AlignCenter, QString::number(i / 2));
        else
            p.drawLine(QPointF(x, height() / 2.0 - 2), QPointF(x, height() / 2.0 + 2));
    }
    p.setBrush(palette().highlight());
    for (const auto &[marcador, x] : marcadores()) {
        const bool cima = marcador == Marcador::PrimeiraLinha;
        const QPolygonF t = cima ? QPolygonF{{x - 4, 0.0}, {x + 4, 0.0}, {x, 6.0}}
                                 : QPolygonF{{x - 4, double(height())}, {x + 4, double(height())}, {x, height() - 6.0}};
        p.drawPolygon(t);
    }
}

// The upper half of the ruler grabs the first-line marker, the lower half the other two, as they
// are drawn. If left and right are both within 5 pixels, right wins, being last in the list.
void ContratoRegua::mousePressEvent(QMouseEvent *evento)
{
    const double x = evento->position().x();
    const bool cima = evento->position().y() < height() / 2.0;
    for (const auto &[marcador, posicao] : marcadores())
        if (std::abs(posicao - x) <= 5 && (marcador == Marcador::PrimeiraLinha) == cima)
            m_arrastando = marcador;
    m_x = x;
}

void ContratoRegua::mouseMoveEvent(QMouseEvent *evento)
{
    if (m_arrastando != Marcador::Nenhum) {
        m_x = evento->position().x();
        update();
    }
}

void ContratoRegua::mouseReleaseEvent(QMouseEvent *evento)
{
    if (m_arrastando == Marcador::Nenhum)
        return;
    // A marker past the edge of the text counts as at the edge.
    const double x = std::clamp(evento->position().x(), origem(), origem() + largura());
    QTextCursor c = m_editor.textCursor();
    QTextBlockFormat f = c.blockFormat();
    const double pontos = (x - origem()) / PixelsPorPonto;
    switch (m_arrastando) {
    // Dropped at 20 points with a left margin of 36, this stores -16, a hanging first line.
    case Marcador::PrimeiraLinha: f.setTextIndent(std::round(pontos - f.leftMargin())); break;
    case Marcador::Esquerdo: f.setLeftMargin(std::round(pontos)); break;
    // Measured back from the right edge: with 519 points of text, a drop at 480 stores 39.
    case Marcador::Direito: f.setRightMargin(std::round(largura() / PixelsPorPonto - pontos)); break;
    case Marcador::Nenhum: break;
    }
    c.setBlockFormat(f);
    m_arrastando = Marcador::Nenhum;
    update();
}
