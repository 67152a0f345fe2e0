#pragma once

#include <QColor>
#include <QTextCharFormat>
#include <functional>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QAction;
class QIODevice;
class QLineEdit;
class QTextEdit;

// The editing commands, by their index in the control's command list.
enum class TddHTMLEditorCommand {
    hecBulletList, hecCopy, hecPaste, hecCut, hecRedo, hecUndo, hecForegroundColor, hecSearch, hecIdentLeft, hecIdentRight,
    hecInsertImage, hecCreateLink, hecInsertTable, hecItalic, hecNumberedList, hecUnderLine, hecAlignLeft, hecAlignCenter,
    hecAlignRight, hecBold, hecBackGroundColor
};

// A WYSIWYG editor of HTML text: the text is loaded as a document, made editable or read-only,
// formatted by the commands on the selection, and given back as the body's markup (HTMLText, the
// writer of platform/richtext). The formatting of the selection is kept in eight flags, read again
// (and OnCommandChange raised) whenever the selection or its format changes. Until something is
// loaded there is no document and every operation does nothing.
class TddHTMLEditor : public QWidget {
    Q_OBJECT
public:
    explicit TddHTMLEditor(QWidget *parent = nullptr);
    ~TddHTMLEditor() override;

    // Loading and saving. A stream holds an HTML page or body markup in UTF-8.
    void LoadFromStream(QIODevice *AStream);
    void LoadFromFile(const QString &AFileName); // a missing file changes nothing
    void LoadDocumentFromStream(QIODevice *Stream);
    void SaveToStream(QIODevice *AStream);
    void SaveToFile(const QString &AFileName);
    void Edit();
    void Save();
    void Edit(const QString &Text, bool AutoEdit);

    // The body's markup as lines; writing loads it as a new document, not editable.
    QStringList HTMLText() const;
    void setHTMLText(const QStringList &linhas);

    void InsertHTMLcode(const QString &HTMLcode);
    QString TextoSelecionado() const;
    void FonteDefinir(const QString &FonteNome);
    // The HTML size (1 to 7 in a browser) of a point size: Tamanho div 3.
    void FonteTamanho(int Tamanho);
    static int FonteTamanhoHtml(int Tamanho) { return Tamanho / 3; }
    // Opens the find bar.
    void Search();

    void BulletList();
    void Copy();
    void Paste();
    void Cut();
    void Redo();
    void Undo();
    void SetForegroundColor(const QColor &AColor);
    void IdentLeft();
    void IdentRight();
    void InsertImage();
    void CreateLink();
    void InsertTable();
    void Italic();
    void NumberedList();
    void UnderLine();
    void AlignLeft();
    void AlignCenter();
    void AlignRight();
    void Bold();
    void SetBackGroundColor(const QColor &AColor);

    bool IsBold() const { return FIsBold; }
    bool IsItalic() const { return FIsItalic; }
    bool IsUnderLine() const { return FIsUnderLine; }
    bool IsAlignLeft() const { return FIsAlignLeft; }
    bool IsAlignCenter() const { return FIsAlignCenter; }
    bool IsAlignRight() const { return FIsAlignRight; }
    bool IsBulletedList() const { return FIsBulletedList; }
    bool IsNumberedList() const { return FIsNumberedList; }

    // An action or a button runs the command when triggered or clicked (the colour commands ask for
    // the colour first); the entry goes back to the bare command when it is destroyed. Other
    // widgets have no click to connect and are left alone (false).
    void ConnectActionToCommand(TddHTMLEditorCommand EditorCommand, QAction *Action);
    bool ConnectClickableControlToCommand(TddHTMLEditorCommand EditorCommand, QWidget *AControl);
    void ExecuteCommand(TddHTMLEditorCommand EditorCommand);
    // The command's name and the action or button connected to it (nullptr for none).
    QString CommandName(TddHTMLEditorCommand EditorCommand) const;
    QObject *CommandObject(TddHTMLEditorCommand EditorCommand) const;

    bool TemDocumento() const { return m_temDocumento; }
    bool Editavel() const;
    QTextEdit &editor() const { return *m_editor; }
    QWidget &barraLocalizar() const { return *m_localizar; }

    // How colours are chosen for the colour commands (a colour dialog by default; tests script it).
    using CorEscolher = std::function<QColor(const QColor &atual)>;
    void CorEscolherDefinir(CorEscolher escolher) { m_corEscolher = std::move(escolher); }

signals:
    void OnCommandChange();

private:
    void estadoLer();
    void carregar(const QString &html);
    void formatar(const std::function<void(QTextCharFormat &)> &mudar);
    void listaAlternar(int estilo);
    void alinhar(Qt::Alignment alinhamento);
    void localizar(bool paraTras);

    QTextEdit *m_editor = nullptr;
    QWidget *m_localizar = nullptr;
    QLineEdit *m_localizarTexto = nullptr;
    QStringList FCommandList;
    QList<QPointer<QObject>> m_conectados;
    CorEscolher m_corEscolher;
    bool m_temDocumento = false;
    bool FIsBold = false;
    bool FIsItalic = false;
    bool FIsUnderLine = false;
    bool FIsAlignLeft = false;
    bool FIsAlignCenter = false;
    bool FIsAlignRight = false;
    bool FIsBulletedList = false;
    bool FIsNumberedList = false;
};
