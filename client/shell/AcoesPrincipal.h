#pragma once

#include <QList>
#include <QString>
#include <optional>

// The main window's actions: what each one opens. The window builds its menus, tool bar and wallpaper
// menu from their names.
struct AcaoPrincipal {
    enum class Tipo {
        Formulario,              // a form as an MDI child, one per class
        FormularioAdministrador, // the same after an administrator's authorisation
        Dialogo,                 // a form shown modally and freed
        DialogoAdministrador,    // the same after an administrator's authorisation
        Relatorio,               // the report runner for a screen
        Comando,                 // the window's own work (arrangement, restart, help pages...)
    };

    QString nome;       // "alImovel"
    QString texto;      // "&Imóvel"
    Tipo tipo = Tipo::Comando;
    QString alvo;       // the form's class, or the report's screen
    std::optional<int> topo = 25;
    QString dica;       // the tool bar's hint, when it has its own
};

const QList<AcaoPrincipal> &AcoesPrincipal();
// The class of the report runner that report actions open.
inline const QString RelatorioFormulario = QStringLiteral("TfrmRelatorio");
