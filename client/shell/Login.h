#pragma once

#include "server/shared/TLogin.h"

#include <QDialog>
#include <QImage>
#include <memory>

namespace Ui {
class TfrmLogin;
}
class ModulosCliente;
class TSM;

// The login form. With an empty TelaAutorizacao it is the application login: it points the session
// at the chosen database, has the server check the password (three wrong ones end it), leads a user
// who still has the default password through its change, loads the user's row and rights and
// records the presence. With a purpose in TelaAutorizacao it is an authorisation prompt: another
// user's password is checked by the server without touching the session's user, and the purposes
// that need one accept only an administrator. In cloud mode it shows the banner of the day and logs
// in by itself once after a lost connection ("reconexao.pwd").
class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    TfrmLogin(TSM &sm, ModulosCliente &modulos, QWidget *parent = nullptr);
    ~TfrmLogin() override;

    Ui::TfrmLogin &controles() { return *ui; }
    TLogin &Login() { return m_login; }

    // The OK action (Enter in the password, the button, the automatic login).
    void btnOkClick();
    void btnSairClick() { reject(); }

    // The user who authorised (an authorisation prompt that ended with OK).
    qint32 AutorizadorId() const { return m_autorizadorId; }
    // [Tavrel] Autorizacao: the computer allowed to run Tavrel for users whose external access is locked.
    QString IniComputadorId() const;
    void IniComputadorIdGravar();

    // The banner of the cloud login: the answer of the advertising service (a JSON object text) when
    // today lies in its period; nothing otherwise.
    struct Anuncio {
        QString url;
        QString titulo;
        QString imagem;
    };
    static std::optional<Anuncio> AnuncioLer(const QString &valor, const QDate &hoje);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void primeiraPintura();
    void layoutAplicar();
    void anuncioCarregar();
    bool loginAutomatico();
    void aplicacaoEntrar();
    void autorizar();
    void senhaIncorreta(const QString &mensagem, bool excedido);
    void senhaCorreta(const TLogin::Acesso &acesso);
    int perfilEscolhido() const;

    std::unique_ptr<Ui::TfrmLogin> ui;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    TLogin m_login;
    QString m_telaAutorizacao;
    bool m_pintado = false;
    qint32 m_computadorId = 0;
    qint32 m_autorizadorId = 0;
    QString m_anuncioUrl;
    QImage m_anuncioImagem;
    QPoint m_arrasto;
};
