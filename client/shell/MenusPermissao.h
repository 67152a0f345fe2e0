#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class PermissoesUsuario;

// What the menu gating hides: the main window's actions, sub-menus and tool-bar entries by name,
// the menu bar's buttons by caption, and the tool bar's width.
struct AlvosMenu {
    std::function<QAction *(const QString &nome)> acao;       // "alImovel"
    std::function<QAction *(const QString &nome)> menuItem;   // "menuParametros": the sub-menu's entry
    std::function<QAction *(const QString &nome)> ferramenta; // "tb2": an entry of the tool bar
    std::function<void(const QString &legenda)> barraRemover; // the menu bar's RemoveMenu
    std::function<void()> barraAjustar;                       // the tool bar's width after a change
};

// Which actions, menus and tool buttons the logged-in user sees, from the permission rows; run once
// on the main window's first show.
class MenusPermissao {
public:
    // bancoDadosTipo: "MySQL" in the cloud.
    MenusPermissao(PermissoesUsuario &permissoes, AlvosMenu alvos, QString bancoDadosTipo);

    void MenusPermissaoAplicar();
    // One screen's rule: the action (and the report action, when another) by the screen's row.
    void AcaoPermissaoAplicar(const QString &tela, const QString &acao, const QString &relatorio);
    // Hides a menu none of whose actions is visible: its bar button (caption may be empty) and its
    // entry (may be empty).
    void MenuOcultarSemAcoes(const QString &legenda, const QString &menuItem, const QStringList &acoes);

private:
    void visivel(const QString &acao, bool visivel);
    bool todosNao(const QStringList &direitos) const;

    PermissoesUsuario &m_permissoes;
    AlvosMenu m_alvos;
    QString m_bancoDadosTipo;
};
