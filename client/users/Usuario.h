#pragma once

#include "client/forms/Exception.h"
#include "client/forms/Utils.h"
#include "client/users/ModuloUsuario.h"

#include <QWidget>
#include <functional>
#include <memory>

class ModulosCliente;
class TSM;

namespace Ui {
class TfrmUsuario;
}

// "Usuários e Grupos": users and groups with their rights per screen, and the usage log. The main
// window opens it after an administrator authorised it. The work is TUsuario's; the form lays out
// the lists, panels and grids and turns the user's gestures into its operations.
class TfrmUsuario : public QWidget {
    Q_OBJECT
public:
    TfrmUsuario(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmUsuario() override;

    Ui::TfrmUsuario &ui() const { return *m_ui; }
    TUsuario Usuario;
    TUtils Utils;
    TException Exception;

    void Novo();
    void Gravar();
    void Excluir();
    void Sair();
    void ModificarUsuario();
    void ModificarGrupo();
    void VoltarUsuario();
    void VoltarGrupo();
    // The filter of the log page with the selectors' texts.
    void LogFiltrar();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool acao(const std::function<void()> &trabalho);
    void paginaMudou(int pagina);
    // The settings the panel shows from the user's JSON, and back.
    void configuracoesMostrar();
    void configuracaoDefinir(const QStringList &caminho, const QString &chave, const QString &valor);
    void senhaVerificar();
    void usuarioAntesGravar();
    bool alterado() const;
    // What is typed on the panel in front goes into its record.
    void enviar();
    void logSwitchesGravar();

    TSM &m_sm;
    ModulosCliente &m_modulos;
    std::unique_ptr<Ui::TfrmUsuario> m_ui;
    int m_paginaAnterior = 0;
};
