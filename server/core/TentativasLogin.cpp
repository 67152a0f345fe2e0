#include "server/core/TentativasLogin.h"

#include <algorithm>

namespace {
constexpr qsizetype LimpezaAPartirDe = 4096; // entries before the forgotten ones are removed
}

TentativasLogin::TentativasLogin(Limites limites, std::function<void(const QString &)> registrar)
    : m_limites(limites), m_registrar(std::move(registrar))
{
}

bool TentativasLogin::esquecida(const Contagem &c, Clock::time_point agora) const
{
    // A lock stays until an attempt sees it has ended (and logs so), or long after that.
    if (c.bloqueadoAte != Clock::time_point{})
        return agora >= c.bloqueadoAte + m_limites.bloqueio;
    return agora - c.ultima >= m_limites.bloqueio;
}

TentativasLogin::Contagem TentativasLogin::vigente(const QHash<QString, Contagem> &tabela, const QString &chave,
                                                   Clock::time_point agora) const
{
    const auto it = tabela.constFind(chave);
    return it == tabela.cend() || esquecida(*it, agora) ? Contagem{} : *it;
}

void TentativasLogin::contar(QHash<QString, Contagem> &tabela, const QString &chave, Clock::time_point agora)
{
    if (tabela.size() >= LimpezaAPartirDe)
        tabela.removeIf([&](const auto &item) { return esquecida(item.value(), agora); });
    Contagem c = vigente(tabela, chave, agora);
    ++c.falhas;
    c.ultima = agora;
    tabela.insert(chave, c);
}

TentativasLogin::Situacao TentativasLogin::Antes(const QString &login, const QString &endereco)
{
    const Clock::time_point agora = Clock::now();
    QMutexLocker lock(&m_mutex);
    if (const auto it = m_logins.constFind(login); it != m_logins.cend() && it->bloqueadoAte != Clock::time_point{}) {
        if (agora < it->bloqueadoAte)
            return {std::chrono::milliseconds(0), true};
        m_logins.remove(login); // the lock has run out: the login starts afresh
        lock.unlock();
        m_registrar(QStringLiteral("Fim do bloqueio do login %1").arg(login));
        lock.relock();
    }
    const int doLogin = vigente(m_logins, login, agora).falhas;
    // The attempts still being checked count already: the limit is reached before they end.
    if (doLogin >= m_limites.falhasBloqueio)
        return {std::chrono::milliseconds(0), true};
    const int anteriores = std::max(doLogin, porEndereco(endereco) ? vigente(m_enderecos, endereco, agora).falhas : 0);
    contar(m_logins, login, agora);
    if (porEndereco(endereco))
        contar(m_enderecos, endereco, agora);
    const int alem = anteriores - m_limites.falhasAntesEspera;
    if (alem < 0)
        return {};
    const auto espera = m_limites.esperaInicial * (qint64(1) << std::min(alem, 20));
    return {std::min<std::chrono::milliseconds>(espera, m_limites.esperaMaxima), false};
}

void TentativasLogin::Falhou(const QString &login, const QString &endereco)
{
    const Clock::time_point agora = Clock::now();
    QString bloqueio;
    {
        QMutexLocker lock(&m_mutex);
        if (vigente(m_logins, login, agora).falhas == 0) // forgotten while it was checked
            contar(m_logins, login, agora);
        Contagem &doLogin = m_logins[login];
        doLogin.ultima = agora;
        if (doLogin.falhas >= m_limites.falhasBloqueio && doLogin.bloqueadoAte == Clock::time_point{}) {
            doLogin.bloqueadoAte = agora + m_limites.bloqueio;
            bloqueio = QStringLiteral("Login %1 bloqueado por %2 s após %3 senhas erradas (a última de %4)")
                           .arg(login)
                           .arg(m_limites.bloqueio.count() / 1000)
                           .arg(doLogin.falhas)
                           .arg(endereco);
        }
    }
    if (!bloqueio.isEmpty())
        m_registrar(bloqueio);
}

void TentativasLogin::Acertou(const QString &login, const QString &endereco)
{
    QMutexLocker lock(&m_mutex);
    m_logins.remove(login);
    if (const auto it = m_enderecos.find(endereco); it != m_enderecos.end() && it->falhas > 0)
        --it->falhas;
}
