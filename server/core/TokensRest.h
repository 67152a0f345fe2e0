#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <optional>

// The REST tokens of logged-in desktop sessions. The desktop client's pollers open their REST
// sessions with the token its login received, as the basic-auth password under the desktop
// session's own user name; such a session acts for that user on that database, and only while
// the desktop session lives. Only digests of the tokens are kept.
class TokensRest {
public:
    struct Vinculo {
        int sessaoDesktop = 0;
        QString usuarioSessao; // the desktop session's transport user name ("conta|usuario|PRINCIPAL")
        QString destino;       // "conta:<account>" or "perfil:<number>"
        QString login;
        qint32 usuarioId = 0;
        bool senhaTrocaPendente = false;
    };

    // A new token for the desktop session; the session's earlier token stops working.
    QString Emitir(const Vinculo &vinculo);
    // The binding of a live token given under that user name.
    std::optional<Vinculo> Vinculado(const QString &token, const QString &usuarioSessao) const;
    // The binding of a live token by its digest (what a bound REST session keeps).
    std::optional<Vinculo> VinculadoPorResumo(const QByteArray &resumo) const;
    // The desktop session changed its default password: its REST sessions may work fully.
    void SenhaTrocada(int sessaoDesktop);
    // The desktop session ended: its token stops working.
    void Revogar(int sessaoDesktop);

private:
    mutable QMutex m_mutex;
    QHash<QByteArray, Vinculo> m_porResumo;
};
