#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QSyntaxHighlighter>
#include <QWidget>

class QTextCursor;
class QTextDocument;
class QTextEdit;

// What the template editor does to its text besides Qt's own editing: the colours it offers,
// the protected, disabled and hidden attributes, and the tags of the vocabulary.
namespace ContratoEditorTexto {

struct Cor {
    QString Nome;
    QColor Valor;
};
// The 16 colours of the colour menus, in order.
const QList<Cor> &Cores();

// Whether an edit at the cursor would change protected text: a selection holding some, or, with
// none, deleting the character before (backspace) or after (delete) it, or typing inside protected
// text (protected on both sides of the caret).
enum class Edicao { Digitar, ApagarAntes, ApagarDepois };
bool ProtegidoAfetado(const QTextCursor &cursor, Edicao edicao);
// Turns one attribute (RtfProtectedProperty, RtfDisabledProperty, RtfHiddenProperty) on the
// selection, or the word at the caret: on unless the whole range has it.
void AtributoAlternar(QTextEdit &editor, int propriedade);
// The tag "#Tela Numero - Rotulo#" typed at the caret, the clipboard left alone; false when the
// caret is in protected text.
bool TagInserir(QTextEdit &editor, const QString &tela, int numero, const QString &rotulo);

} // namespace ContratoEditorTexto

// Hidden text shows dimmed and disabled text grey on the screen; the document itself keeps its own
// colours, so nothing of this reaches the template.
class ContratoDestaque : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &texto) override;
};

// The ruler above the text: the first-line, left and right indent markers of the current paragraph,
// dragged with the mouse; screen pixels and points convert by 96 to 72.
class ContratoRegua : public QWidget {
    Q_OBJECT
public:
    explicit ContratoRegua(QTextEdit &editor, QWidget *parent = nullptr);
    static constexpr double PixelsPorPonto = 1.3333;

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    enum class Marcador { Nenhum, PrimeiraLinha, Esquerdo, Direito };
    double origem() const;
    double largura() const;
    QList<std::pair<Marcador, double>> marcadores() const;

    QTextEdit &m_editor;
    Marcador m_arrastando = Marcador::Nenhum;
    double m_x = 0;
};
