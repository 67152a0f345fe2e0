/*
 * Turns a theme name into colours and puts them on the main window. AplicarTema looks the name up
 * through CoresDe, sets a palette for the widgets in general and adds the sheet from FolhaEstilo
 * for the bars and the MDI area. The table is the single source of names and colours, and its
 * order is the order Temas returns.
 */
#include "client/shell/Tema.h"

#include <QHash>
#include <QPalette>
#include <QWidget>

namespace {

struct Linha {
    const char *nome;
    // Written as 0xRRGGBB without alpha: QColor's constructor from QRgb ignores that byte and
    // makes the colour opaque.
    QRgb cor1, cor2, corForm;
};

const Linha Tabela[] = {
    {"Oliver 2003", 0xEAF0CF, 0xB1C08C, 0xB1C08C},   {"Blue 2003", 0xDAEAFD, 0x88AEE4, 0x9099AE},
    {"Silver 2003", 0xF3F3F7, 0xD8D8E6, 0xD8D8E6},   {"Classic 2003", 0xFFFFFF, 0xD5D1C9, 0xD5D1C9},
    {"Whidbey", 0xFFFFFF, 0x9D9D85, 0x9D9D85},       {"Luna 2007", 0xE9F1FA, 0xBFDBFF, 0xBFDBFF},
    {"Silver 2007", 0xF3F5F9, 0xD0D4DD, 0xD0D4DD},   {"Obsidian 2007", 0xC1C6CF, 0x535353, 0x535353},
};

} // namespace

const QStringList &TTema::Temas()
{
    static const QStringList nomes = [] {
        QStringList n;
        for (const Linha &l : Tabela)
            n.append(QString::fromUtf8(l.nome));
        return n;
    }();
    return nomes;
}

std::optional<TTema::Cores> TTema::CoresDe(const QString &Tema)
{
    // The light-text flag hangs on the name "Obsidian 2007", so renaming that row means changing
    // this comparison too.
    for (const Linha &l : Tabela)
        if (Tema == QString::fromUtf8(l.nome))
            return Cores{QColor(l.cor1), QColor(l.cor2), QColor(l.corForm), Tema == QLatin1String("Obsidian 2007")};
    return std::nullopt;
}

QString TTema::FolhaEstilo(const Cores &c)
{
    // Runs from top to bottom: "Blue 2003" starts at #daeafd and ends at #88aee4, with black text
    // and #9099ae behind the MDI area.
    const QString gradiente = QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)").arg(c.cor1.name(), c.cor2.name());
    const QString texto = c.textoClaro ? QStringLiteral("white") : QStringLiteral("black");
    return QStringLiteral("QMenuBar { background: %1; }\n"
                          "QToolBar { background: %1; border: none; }\n"
                          "QStatusBar { background: %1; color: %2; }\n"
                          "QStatusBar QLabel { color: %2; }\n"
                          "QMdiArea { background: %3; }\n")
        .arg(gradiente, texto, c.corForm.name());
}

bool TTema::AplicarTema(const QString &Tema)
{
    const std::optional<Cores> cores = CoresDe(Tema);
    if (!cores)
        return false;
    // Starting from the window's present palette keeps the roles that are not set below.
    QPalette paleta = m_formulario.palette();
    paleta.setColor(QPalette::Window, cores->corForm);
    paleta.setColor(QPalette::Button, cores->cor2);
    // Labels and buttons are drawn on the theme's colours: a dark theme needs light text on them.
    const QColor texto = cores->textoClaro ? QColor(Qt::white) : QColor(Qt::black);
    const QColor apagado = cores->textoClaro ? QColor(0xA0A0A0) : QColor(0x787878);
    // The groups are set one by one so that disabled texts keep a grey of their own.
    for (const QPalette::ColorRole papel : {QPalette::WindowText, QPalette::ButtonText}) {
        paleta.setColor(QPalette::Active, papel, texto);
        paleta.setColor(QPalette::Inactive, papel, texto);
        paleta.setColor(QPalette::Disabled, papel, apagado);
    }
    m_formulario.setPalette(paleta);
    // Replaces the previous sheet as a whole, so changing themes does not pile up rules.
    m_formulario.setStyleSheet(FolhaEstilo(*cores));
    m_formulario.setProperty("tema", Tema);
    return true;
}
