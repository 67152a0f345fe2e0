#pragma once

#include <QString>

// The conversation a chat window shows, as HTML for a text view that runs no script: each message
// a paragraph, under a heading "<nome> diz:" when its author is not the previous message's. Texts
// and names are escaped, so a message shows literally what was typed, every line break included.
class BatePapoConversa {
public:
    void MensagemExibir(const QString &texto, const QString &usuario);
    // The whole page.
    QString html() const;
    // The look of the page, for the view's document.
    static QString estilo();

private:
    QString m_usuario;
    bool m_algum = false;
    QString m_corpo;
};
