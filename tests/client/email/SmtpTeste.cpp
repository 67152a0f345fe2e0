/*
 * A small SMTP server that runs on its own thread, serves one client at a time and records what
 * each session sent. The constructor starts the thread and waits for its port; executar accepts
 * connections and atender holds the conversation, storing the session when it ends. Tests read the
 * records through sessoes(), which shares m_sessoes with the thread under m_trava.
 */
#include "tests/client/email/SmtpTeste.h"

#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

namespace {

// Keeps the raw descriptor instead of letting QTcpServer make a plain socket of it, so that
// atender can give it to a QSslSocket.
class Escuta : public QTcpServer {
public:
    qintptr descritor = -1;

protected:
    void incomingConnection(qintptr d) override { descritor = d; }
};

// Reads one line with its line end. False means that 10 seconds passed without data or the client
// hung up.
bool linhaLer(QSslSocket &s, QByteArray &linha)
{
    while (!s.canReadLine())
        if (!s.waitForReadyRead(10000))
            return false;
    linha = s.readLine();
    return true;
}

void responder(QSslSocket &s, const QByteArray &texto)
{
    s.write(texto + "\r\n");
    s.waitForBytesWritten(5000);
}

} // namespace

SmtpTeste::SmtpTeste(Opcoes opcoes) : m_opcoes(std::move(opcoes))
{
    std::promise<quint16> pronto;
    std::future<quint16> porta = pronto.get_future();
    m_thread = std::thread([this, p = std::move(pronto)]() mutable { executar(std::move(p)); });
    // Blocks until the thread is listening, so the port is valid as soon as the object exists.
    m_porta = porta.get();
}

SmtpTeste::~SmtpTeste()
{
    // Set before the join, or the loop in executar would never end. An idle server notices it
    // within about 50 ms.
    m_parar = true;
    m_thread.join();
}

QList<SmtpTeste::Sessao> SmtpTeste::sessoes() const
{
    // The client may be done before this side has read the end of its session.
    for (int i = 0; i < 500 && m_atendendo; ++i)
        QThread::msleep(10);
    // Reached after at most 500 waits of 10 ms, about 5 seconds. The list is returned by value, so
    // callers can use it without the lock.
    QMutexLocker trava(&m_trava);
    return m_sessoes;
}

void SmtpTeste::executar(std::promise<quint16> pronto)
{
    Escuta escuta;
    // Port 0 lets the system choose a free one, so tests do not collide.
    escuta.listen(QHostAddress::LocalHost, 0);
    pronto.set_value(escuta.serverPort());
    while (!m_parar) {
        if (!escuta.waitForNewConnection(50) || escuta.descritor < 0)
            continue;
        const qintptr descritor = escuta.descritor;
        escuta.descritor = -1;
        // Set for the whole session, so that sessoes() waits until guardar() has stored it.
        m_atendendo = true;
        atender(descritor);
        m_atendendo = false;
    }
}

void SmtpTeste::atender(qintptr descritor)
{
    QSslSocket s;
    s.setSocketDescriptor(descritor);
    s.setLocalCertificate(m_opcoes.tls.certificate);
    s.setPrivateKey(m_opcoes.tls.privateKey);
    s.setPeerVerifyMode(QSslSocket::VerifyNone);
    Sessao sessao;
    // Called once after the loop, so a session that breaks off or fails its handshake is recorded
    // too.
    const auto guardar = [&] {
        QMutexLocker trava(&m_trava);
        m_sessoes.append(sessao);
    };
    responder(s, "220 smtp.teste ESMTP pronto");
    QByteArray linha;
    while (linhaLer(s, linha)) {
        const QByteArray comando = linha.trimmed();
        const QList<QByteArray> palavras = comando.split(' ');
        const QByteArray verbo = palavras.value(0).toUpper();
        // AUTH is recorded with its mechanism but without the credentials that may follow.
        sessao.comandos.append(verbo == "AUTH" ? QStringLiteral("AUTH ") + QString::fromLatin1(palavras.value(1))
                                               : QString::fromUtf8(comando));
        if (verbo == "EHLO" || verbo == "HELO") {
            QByteArray r = "250-smtp.teste\r\n";
            if (m_opcoes.oferecerStartTls && !sessao.criptografada)
                r += "250-STARTTLS\r\n";
            responder(s, r + "250 AUTH PLAIN");
        } else if (verbo == "STARTTLS") {
            // This reply still goes out in clear; the client starts its handshake after reading
            // it.
            responder(s, "220 2.0.0 Pode iniciar o TLS");
            s.startServerEncryption();
            if (!s.waitForEncrypted(10000))
                break;
            sessao.criptografada = true;
        } else if (verbo == "AUTH") {
            // Once true it stays true, even if a later login is encrypted.
            sessao.autenticacaoEmClaro = sessao.autenticacaoEmClaro || !sessao.criptografada;
            QByteArray resposta = palavras.value(2);
            // The client may send the credentials with the command or wait for a 334 first; both
            // are accepted.
            if (resposta.isEmpty()) {
                responder(s, "334 ");
                if (!linhaLer(s, resposta))
                    break;
            }
            // Drops the field before the first zero: "\0agencia\0senha" becomes "agencia\0senha",
            // the form compared on the next line.
            sessao.credenciais = QString::fromUtf8(QByteArray::fromBase64(resposta.trimmed())).section(QChar(0), 1);
            sessao.autenticada = sessao.credenciais == m_opcoes.usuario + QChar(0) + m_opcoes.senha;
            responder(s, sessao.autenticada ? "235 2.7.0 Autenticado" : "535 5.7.8 Usuario ou senha recusados");
        } else if (verbo == "MAIL") {
            sessao.remetente = QString::fromUtf8(comando.mid(comando.indexOf(':') + 1)).trimmed();
            responder(s, "250 2.1.0 Remetente aceito");
        } else if (verbo == "RCPT") {
            sessao.destinatarios.append(QString::fromUtf8(comando.mid(comando.indexOf(':') + 1)).trimmed());
            responder(s, "250 2.1.5 Destinatario aceito");
        } else if (verbo == "DATA") {
            responder(s, "354 Envie a mensagem");
            // A lone dot ends the message. The client doubles a dot at the start of a line, so
            // ".." loses one here and the stored data is what was meant.
            while (linhaLer(s, linha) && linha != ".\r\n")
                sessao.dados += linha.startsWith("..") ? linha.mid(1) : linha;
            responder(s, "250 2.0.0 Mensagem aceita");
        } else if (verbo == "QUIT") {
            responder(s, "221 2.0.0 Ate logo");
            break;
        } else if (verbo == "RSET" || verbo == "NOOP") {
            responder(s, "250 2.0.0 Ok");
        } else {
            responder(s, "502 5.5.2 Comando desconhecido");
        }
    }
    s.disconnectFromHost();
    guardar();
}
