#pragma once

#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

class MonitorServidor;
class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QStackedLayout;

// TavrelServidor's window: the logged-in users, the sessions of the one selected and the open TCP
// connections, which the operator may disconnect; the switch of the calls log; the up-time. Minimising
// hides it in the notification area (when the desktop has one). As a desktop's local service it
// is a small panel that hides itself half a second after the start. Closing it ends every session
// and stops the server. The lists change only here, on the main thread, from the monitor's
// snapshots.
class TfrmPrincipal : public QWidget {
    Q_OBJECT
public:
    static constexpr int TimerMinimizarMs = 500;

    explicit TfrmPrincipal(MonitorServidor &monitor, QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    // The local service's face: that caption, 320 x 180 without resizing, the service panel only,
    // and hidden to the notification area 500 ms later.
    void ServicoLocalConfigurar(const QString &titulo);
    // Restores the window (from the notification area or minimised) and brings it to the front.
    void MostrarNaFrente();

    QListWidget *lstUsuarios;
    QListWidget *lstSessoes;
    QListWidget *lstConexoes;
    QMenu *menuConexaoFechar;
    QAction *Desconectar1;
    QCheckBox *ckbChamadasLogHabilitar;
    QWidget *pnServicoInfo;
    QLabel *lblUpTime;
    QTimer TimerMinimizar;
    QTimer TimerUpTime;
    QSystemTrayIcon TrayIcon;

signals:
    // The window closed and the server stopped: the program may end.
    void encerrado();

protected:
    void changeEvent(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    QWidget *montarMonitor();
    QWidget *montarServicoInfo();
    void UsuariosListar();
    void SessoesListar();
    void ConexoesListar();
    void lstUsuariosClick();
    void lstSessoesClick();
    void Desconectar1Click();
    void TimerMinimizarTimer();
    void TrayIconClick(QSystemTrayIcon::ActivationReason motivo);

    MonitorServidor &m_monitor;
    QStackedLayout *m_faces;
    QTimer m_usuariosPendentes;  // many session events become one refresh
    QTimer m_conexoesPendentes;
    bool m_listando = false;     // selection changes made by a refresh are not the operator's
    bool m_encerrado = false;
};
