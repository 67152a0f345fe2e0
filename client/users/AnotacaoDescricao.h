#pragma once

#include <QPointer>

class ClientDataSet;
class QTextEdit;
class QWidget;

// A note's description in a rich-text editor: the field holds RTF (written by the Firebird-era
// clients) or plain text, shown in the editor as the cursor moves; the editor's text goes back into
// the note as RTF when it was changed. Forms on a MySQL server edit the field in a plain memo instead.
class AnotacaoDescricao {
public:
    AnotacaoDescricao(QTextEdit *editor, ClientDataSet &anotacoes, QWidget *formulario);

    // The current note's text into the editor.
    void mostrar();
    // The editor's text into the note (editing it) when it was changed; first the field being typed
    // in is left, so its text goes into the note too.
    void enviar();

private:
    QPointer<QTextEdit> m_editor;
    ClientDataSet &m_anotacoes;
    QWidget *m_formulario;
    bool m_escrevendo = false;
};
