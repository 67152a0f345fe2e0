/*
 * Judges whether a remote call may run against the requirement declared for its method. The
 * factories and Ou() build the requirement, and refusal() judges it per call: the client area by
 * the session's kind, the administrator by the user's rights or an authorisation of the session,
 * screens by the rights rows. A screen decision is kept inside the user's rights under m_indice,
 * so it goes away with them. An empty text means the call may run, so a refusal needs a message,
 * which also goes to the security log.
 */
#include "server/core/Direito.h"

#include "common/SimNao.h"
#include "platform/rpc/server/Session.h"
#include "server/core/AutorizacaoSessao.h"
#include "server/core/ClienteAreaSessao.h"
#include "server/core/DireitosSessao.h"
#include "server/core/TscServerContainer.h"

#include <atomic>

namespace {

QString mensagem(const Direito::Alternativa &a)
{
    switch (a.acao) {
    case Direito::Acao::Consulta:
        return QStringLiteral("Você não tem permissão para 'Consulta' de registros de '") + a.tela + QStringLiteral("'!");
    case Direito::Acao::Inclusao:
        return QStringLiteral("Não há permissão para 'inclusão' de registros!");
    case Direito::Acao::Alteracao:
        return QStringLiteral("Não há permissão para 'alteração' de registros!");
    case Direito::Acao::Exclusao:
        return QStringLiteral("Não há permissão para 'exclusão' de registros!");
    case Direito::Acao::Relatorio:
        return QStringLiteral("Não há permissão para 'impressão' de relatórios!");
    }
    // A new Acao needs its own case above: refusal() takes an empty text as permission.
    return {};
}

// Copies of a Direito keep its number, while Ou() takes a new one for the joined list, so two
// different lists do not share an entry in DecisoesMemo.
std::atomic<int> proximoIndice{0};

void registrarRecusa(const Session &sessao, const QString &metodo, const QString &motivo)
{
    if (TscServerContainer *servidor = TscServerContainer::existente())
        servidor->logs().seguranca(QStringLiteral("%1 recusado por %2 (sessão %3): %4")
                                       .arg(metodo, sessao.loggedInUser().isEmpty() ? sessao.userName().text : sessao.loggedInUser())
                                       .arg(sessao.identity())
                                       .arg(motivo));
}

} // namespace

Direito::Direito(Tipo tipo) : m_tipo(tipo), m_indice(proximoIndice++) {}

Direito::Direito(const QString &tela, Acao acao) : Direito(Tipo::Tela)
{
    alternativa(tela, acao);
}

Direito::Direito(std::initializer_list<QString> telas, Acao acao) : Direito(Tipo::Tela)
{
    for (const QString &tela : telas)
        alternativa(tela, acao);
}

void Direito::alternativa(const QString &tela, Acao acao)
{
    m_alternativas.append({tela, acao, Coluna(acao)});
}

Direito Direito::Qualquer(const QString &tela)
{
    // "Relatório" first: its message is the one a report screen refuses with.
    Direito d(tela, Acao::Relatorio);
    for (const Acao acao : {Acao::Consulta, Acao::Inclusao, Acao::Alteracao, Acao::Exclusao})
        d.alternativa(tela, acao);
    return d;
}

Direito Direito::Administrador()
{
    return Administrador(QStringLiteral("Somente 'Usuários Administradores' podem executar esta operação."));
}

Direito Direito::Administrador(const QString &recusa)
{
    Direito d(Tipo::Administrador);
    d.m_recusa = recusa;
    return d;
}

Direito Direito::ProprioUsuario()
{
    return Direito(Tipo::ProprioUsuario);
}

Direito Direito::Livre()
{
    return Direito(Tipo::Livre);
}

Direito Direito::AreaCliente()
{
    return Direito(Tipo::AreaCliente);
}

Direito Direito::Ou(const QString &tela, Acao acao) const
{
    // The braces pick the initializer_list overload; a plain tela would make this method call
    // itself.
    return Ou({tela}, acao);
}

Direito Direito::Ou(std::initializer_list<QString> telas, Acao acao) const
{
    return Ou(Direito(telas, acao));
}

Direito Direito::Ou(const Direito &outro) const
{
    // Only a Tela requirement is held whole in m_alternativas, the one thing the join carries
    // over; another kind's condition or m_recusa would be lost.
    Q_ASSERT_X(m_tipo == Tipo::Tela && outro.m_tipo == Tipo::Tela, "Direito::Ou", "only screens' rights are joined");
    Direito juntos(Tipo::Tela);
    // This side goes first, and Recusa() words its refusal by the first alternative: a Consulta on
    // A joined with an Inclusao on B refuses with A's message.
    juntos.m_alternativas = m_alternativas + outro.m_alternativas;
    return juntos;
}

// These texts must match the keys carregar() fills. An unknown column reads as an empty right,
// which is not "Não" and so lets the call through.
QString Direito::Coluna(Acao acao)
{
    switch (acao) {
    case Acao::Consulta:
        return QStringLiteral("CONSULTA");
    case Acao::Inclusao:
        return QStringLiteral("INCLUSAO");
    case Acao::Alteracao:
        return QStringLiteral("ALTERACAO");
    case Acao::Exclusao:
        return QStringLiteral("EXCLUSAO");
    case Acao::Relatorio:
        return QStringLiteral("RELATORIO");
    }
    return {};
}

QString Direito::Recusa(const DireitosUsuario &direitos) const
{
    if (m_tipo == Tipo::Administrador)
        return direitos.administrador ? QString() : m_recusa;
    if (m_tipo != Tipo::Tela)
        return {};
    // One alternative that is not "Não" is enough: with "Não" on A and no row for B, B gives an
    // empty text and the user may go on. The list must not be empty, since first() below needs an
    // element.
    for (const Alternativa &a : m_alternativas)
        if (direitos.Direito(a.tela, a.coluna) != Nao)
            return {};
    return mensagem(m_alternativas.first());
}

QString Direito::refusal(const Session &sessao, const QString &metodo) const
{
    QString motivo;
    switch (m_tipo) {
    // Returns before Atuais(), which demands a login that the methods leading to it cannot have
    // yet.
    case Tipo::Livre:
    case Tipo::ProprioUsuario:
        return {};
    case Tipo::AreaCliente:
        if (sessao.userName().kind != ClienteAreaSessao::Tipo)
            motivo = QStringLiteral("Este método atende somente a área do cliente.");
        break;
    case Tipo::Administrador: {
        const DireitosUsuario &direitos = DireitosSessao::Atuais();
        // Not kept in decisoes: the authorisation belongs to the session, not to the rights, so it
        // is asked again on each call by a user who is not an administrator.
        if (!direitos.administrador && !AutorizacaoSessao::Concedida(sessao, QStringLiteral("Administrador")))
            motivo = m_recusa;
        break;
    }
    case Tipo::Tela: {
        // Every call asks: decided once per session and rights.
        const DireitosUsuario &direitos = DireitosSessao::Atuais();
        const DecisoesMemo::Decisao decisao = direitos.decisoes.Valor(m_indice);
        if (decisao == DecisoesMemo::Permitida)
            return {};
        // The memo holds the decision but not its text, so a call already marked Recusada comes
        // through here again for the message.
        motivo = Recusa(direitos);
        if (decisao == DecisoesMemo::Desconhecida)
            direitos.decisoes.Guardar(m_indice, motivo.isEmpty() ? DecisoesMemo::Permitida : DecisoesMemo::Recusada);
        break;
    }
    }
    if (!motivo.isEmpty())
        registrarRecusa(sessao, metodo, motivo);
    return motivo;
}
