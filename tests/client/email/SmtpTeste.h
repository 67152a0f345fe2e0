#pragma once

#include "platform/rpc/server/TlsConfig.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <future>
#include <thread>

// A small SMTP server on loopback for the tests, on a thread of its own: EHLO (offering STARTTLS
// when asked to, and AUTH PLAIN), STARTTLS with the test certificate, AUTH PLAIN against one user,
// MAIL, RCPT, DATA, RSET, NOOP, QUIT. It keeps what each session did.
class SmtpTeste {
public:
    struct Opcoes {
        TlsConfig tls;
        bool oferecerStartTls = true;
        QString usuario;
        QString senha;
    };
    struct Sessao {
        QStringList comandos;          // as received, the AUTH line's credentials left out
        bool criptografada = false;    // STARTTLS done
        bool autenticacaoEmClaro = false; // an AUTH line came before STARTTLS
        QString credenciais;           // "user\0password" of the AUTH PLAIN answer, as received
        bool autenticada = false;
        QString remetente;
        QStringList destinatarios;
        QByteArray dados;              // the message, dot-stuffing undone
    };

    explicit SmtpTeste(Opcoes opcoes);
    ~SmtpTeste();
    SmtpTeste(const SmtpTeste &) = delete;
    SmtpTeste &operator=(const SmtpTeste &) = delete;

    quint16 porta() const { return m_porta; }
    QList<Sessao> sessoes() const;

private:
    void executar(std::promise<quint16> pronto);
    void atender(qintptr descritor);

    Opcoes m_opcoes;
    quint16 m_porta = 0;
    std::atomic<bool> m_parar{false};
    std::atomic<bool> m_atendendo{false};
    mutable QMutex m_trava;
    QList<Sessao> m_sessoes;
    std::thread m_thread;
};
