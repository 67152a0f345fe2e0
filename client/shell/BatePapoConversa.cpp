/*
 * Builds the page by appending to m_corpo, which only grows; html() wraps what has gathered so far
 * and changes nothing.
 */
#include "client/shell/BatePapoConversa.h"

void BatePapoConversa::MensagemExibir(const QString &texto, const QString &usuario)
{
    // m_algum makes the first message get a heading even when its author's name is empty, like the
    // initial m_usuario. Authors Ana, Ana, Bia give headings above the first and third messages.
    if (!m_algum || usuario != m_usuario) {
        m_corpo += QStringLiteral("<h4>") + usuario.toHtmlEscaped() + QStringLiteral(" diz:</h4>");
        m_usuario = usuario;
        m_algum = true;
    }
    QString linhas = texto;
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Escaping comes before the breaks are inserted; the other way round the <br/> tags would show
    // as text.
    QString paragrafo = linhas.toHtmlEscaped();
    paragrafo.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    m_corpo += QStringLiteral("<p>") + paragrafo + QStringLiteral("</p>");
}

QString BatePapoConversa::html() const
{
    return QStringLiteral("<html><head><title>:: CHAT ::</title></head><body><div id=\"chat_dialogo\">") + m_corpo
           + QStringLiteral("</div></body></html>");
}

QString BatePapoConversa::estilo()
{
    return QStringLiteral("body { font-family: Verdana, Tahoma, Arial, Helvetica, 'Trebuchet MS', 'Courier New', Times, Georgia;"
                          " font-size: 9pt; }"
                          "h4 { color: #656565; font-size: 9pt; font-weight: normal; margin-top: 6px; margin-bottom: 2px; }"
                          "p { margin-top: 0px; margin-bottom: 0px; margin-left: 12px; }");
}
