#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// The eight colour themes a user chooses for the main window: a light gradient start, its end and
// the window colour of each, applied as a palette and a style sheet on the window and its menus,
// tool bar and MDI area. The name must match exactly; any other name changes nothing.
class TTema {
public:
    struct Cores {
        QColor cor1;     // the light start of the gradients
        QColor cor2;     // their end
        QColor corForm;  // the window's background
        bool textoClaro; // header texts in white (the dark theme)
    };

    explicit TTema(QWidget &formulario) : m_formulario(formulario) {}

    // True when the name was a theme and was applied.
    bool AplicarTema(const QString &Tema);

    static const QStringList &Temas();
    static std::optional<Cores> CoresDe(const QString &Tema);
    // The style sheet of a theme's colours.
    static QString FolhaEstilo(const Cores &cores);

private:
    QWidget &m_formulario;
};
