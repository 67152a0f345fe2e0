#pragma once

#include "platform/rpc/server/CallRequirement.h"

#include <QList>
#include <QString>
#include <initializer_list>

struct DireitosUsuario;

// What a remote method needs of the calling user, given where the method is registered (the
// registration takes it) and asked by the dispatcher before the method runs, with the messages of
// the screens' permission gate. One of:
//  - the right on a screen of usuario_telas ("Consulta", "Inclusão", "Alteração", "Exclusão",
//    "Relatório"); a method several screens call takes the right on any of them (Ou). As on every
//    other path, only "Não" refuses: a screen without a rights row stays open;
//  - Administrador(): ADMINISTRADOR "Sim", or a session an administrator authorised for the
//    administrator's work (the users screen, the tools, the settings);
//  - ProprioUsuario(): the caller's own rows only (his presence, his chat rooms, his password);
//    the method holds itself to them;
//  - Livre(): nothing: the way to the login, the session's own state, lookups every screen reads;
//  - AreaCliente(): a web customer's documents: only a customer-area session (its methods act for
//    the customer bound to it; TscAutenticacao says which of them each such session may call).
// A refused call runs nothing and goes to the security log.
class Direito final : public CallRequirement {
public:
    enum class Acao { Consulta, Inclusao, Alteracao, Exclusao, Relatorio };
    enum class Tipo { Tela, Administrador, ProprioUsuario, Livre, AreaCliente };

    Direito(const QString &tela, Acao acao);
    // The same right on any of those screens.
    Direito(std::initializer_list<QString> telas, Acao acao);
    // Any of the five on the screen: a report screen's rule (its menu stays while one is not "Não").
    static Direito Qualquer(const QString &tela);
    static Direito Administrador();
    // The same, refused with the message of the work it guards.
    static Direito Administrador(const QString &recusa);
    static Direito ProprioUsuario();
    static Direito Livre();
    static Direito AreaCliente();

    // This, or that right on another screen.
    Direito Ou(const QString &tela, Acao acao) const;
    Direito Ou(std::initializer_list<QString> telas, Acao acao) const;
    Direito Ou(const Direito &outro) const;

    struct Alternativa {
        QString tela;
        Acao acao;
        QString coluna{}; // the rights row's ("CONSULTA" ...)
    };
    Tipo tipo() const { return m_tipo; }
    const QList<Alternativa> &alternativas() const { return m_alternativas; }

    // Why a user of those rights may not: the gate's message; empty when he may. Only for Tela and
    // Administrador (the latter without a session's authorisation).
    QString Recusa(const DireitosUsuario &direitos) const;

    QString refusal(const Session &sessao, const QString &metodo) const override;

    // The rights row's column of an action ("CONSULTA" ...).
    static QString Coluna(Acao acao);

private:
    explicit Direito(Tipo tipo);
    void alternativa(const QString &tela, Acao acao);

    Tipo m_tipo;
    int m_indice; // this declaration's number, by which each session keeps what it decided
    QList<Alternativa> m_alternativas;
    QString m_recusa; // Administrador: its message
};
