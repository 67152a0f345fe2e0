#pragma once

#include <QString>
#include <QStringList>

// The container's log files in the working folder, one line per entry, the date and time in
// the server's short date and long time form. Lines of session logs begin with the session
// identity directly followed by "[". Known secrets (the transport password) never reach a file:
// they are written as "*****". Writing errors are swallowed: the caller goes on.
class LogsServidor {
public:
    static constexpr const char *ArquivoTrace = "TavrelChamadas.Log";
    static constexpr const char *ArquivoTemp = "Tavrel.TempLog";
    static constexpr const char *ArquivoHash = "TavrelHash.TempLog";
    static constexpr const char *ArquivoRedeHash = "TavrelRedeHash.TempLog";
    static constexpr const char *ArquivoSeguranca = "TavrelSeguranca.Log";
    static constexpr const char *ArquivoFerramentas = "TavrelFerramentas.Log";

    LogsServidor(const QString &pasta, const QStringList &segredos);

    void trace(const QString &mensagem);
    void temp(int sessao, const QString &linha);
    void hash(int sessao, const QString &mensagem);     // a failure to get the session's main connection
    void redeHash(int sessao, const QString &mensagem); // a failure to get the session's network connection
    void seguranca(const QString &mensagem);            // always: login locks, raw SQL run by administrators
    void ferramenta(const QString &linha);              // the database tools' steps and their own lines

    QString ocultarSegredos(QString texto) const;
    // The folder the files are written in (the document jobs keep their own logs there too).
    const QString &pasta() const { return m_pasta; }

private:
    void escrever(const char *arquivo, const QString &prefixo, const QString &texto);

    QString m_pasta;
    QStringList m_segredos;
};
