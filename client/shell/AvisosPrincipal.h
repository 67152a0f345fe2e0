#pragma once

#include "client/shell/PollerThread.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>

class AlertaMensagem;
class ModulosCliente;
class QLabel;
class QListWidget;
class QToolButton;
class TfrmNotificacoes;
class TfrmPrincipal;
class TSM;

// What the main window learns while it is open: it runs the four pollers and shows what they bring
// (the "Usuários Online" list, the scheduled-message alerts, the arrivals from the web site in the
// notifications pop-up, the chat windows of new rooms), and starts a chat from the list.
class AvisosPrincipal : public QObject, public DestinoPollers {
    Q_OBJECT
public:
    struct Intervalos {
        std::chrono::milliseconds usuariosStatus{60000};
        std::chrono::milliseconds mensagens{45000};
        std::chrono::milliseconds listaUsuarios{60000};
        std::chrono::milliseconds notificacoes{30000};
    };
    // The pollers' intervals from now on (tests shorten them).
    static void IntervalosDefinir(const Intervalos &intervalos);

    AvisosPrincipal(TfrmPrincipal &principal, TSM &sm, ModulosCliente &modulos);
    ~AvisosPrincipal() override; // stops the pollers and waits for them

    // The heartbeat, the scheduled messages and the online list (the window's first show).
    void PollersIniciar();
    // The arrivals from the web site (first paint): in the cloud, for an administrator or a broker
    // where brokers are limited to their own captures.
    void NotificacoesIniciar();
    // Tells every poller to end (the window closes); the destructor waits for them.
    void PollersParar();
    // The same, and waits for the cycles under way: a beat in flight updates the user's presence row
    // on a connection of its own, which the logout's update of that row must not meet (Firebird
    // refuses the second of two concurrent updates of a row).
    void PollersEncerrar();
    QList<PollerThread *> pollers() const;

    // The action "Notificações": the pop-up under its button, its lines as the poller left them.
    void NotificacoesExibir();
    // A double click on the list's row: a chat with a desktop user (not with the user himself).
    void UsuarioChatIniciar(int linha);

    const QList<qint32> &UsuariosLogadosIds() const { return m_usuariosLogadosIds; }
    TfrmNotificacoes &notificacoes() const { return *m_notificacoes; }
    QList<AlertaMensagem *> alertas() const;
    // The footer of the online list for that many users (the user himself among them).
    static QString UsuariosRodape(int quantidade);

    // DestinoPollers
    void SessaoEncerrada() override;
    void AlertaDeMensagemExibir(qint32 AnotacaoId, const QString &Assunto, const QString &Descricao) override;
    void UsuariosListaPreencher(const QList<UsuarioOnline> &usuarios) override;
    void UsuariosListaLimpar() override;
    void BatePapoAbrir(qint32 SalaId) override;
    void ContadoresExibir(qint32 imoveis, qint32 preCadastros) override;
    void NotificacaoMostrar() override;
    bool Recebendo() const override { return m_recebendo; }

private:
    PollerContexto contexto() const;
    void alertasEmpilhar();
    void alertaClicado(qint32 AnotacaoId);
    QToolButton *botaoNotificacoes() const;
    // The list's first row: the user himself, online since this window came.
    void usuarioProprioIncluir();

    TfrmPrincipal &m_principal;
    TSM &m_sm;
    ModulosCliente &m_modulos;
    QListWidget &m_lista;
    QLabel *m_rodape = nullptr;
    std::unique_ptr<TfrmNotificacoes> m_notificacoes;
    QList<qint32> m_usuariosLogadosIds; // the others, from the list's second row on
    QString m_entrada;                  // the time of this login, as the others' times read
    QList<QPointer<AlertaMensagem>> m_alertas;
    std::vector<std::unique_ptr<PollerThread>> m_pollers;
    // Off while the pollers are stopped: the window is closing, and the notifications pop-up shown
    // after the logout kept the program from ending.
    bool m_recebendo = true;
    qint32 m_imoveis = 0;
    qint32 m_preCadastros = 0;
};
