/*
 * Slows down and then locks password guessing, with one count per login and another per address
 * behind a single mutex. An attempt starts in Antes, which refuses it, makes it wait for a place,
 * or gives it a place and a delay. It must end in exactly one of Falhou or Acertou, which free the
 * place and update the counts in the same hold of the mutex. Tentativa ties that pair to a scope,
 * so an early exit still ends the attempt. Log callbacks run with the mutex released.
 */
#include "server/core/TentativasLogin.h"

#include "platform/core/Errors.h"

#include <QThread>
#include <algorithm>

namespace {
// Starts the sweep and is no cap: entries not yet forgotten stay, and the table may grow past it.
constexpr qsizetype LimpezaAPartirDe = 4096; // entries before the forgotten ones are removed
}

TentativasLogin::TentativasLogin(Limites limites, std::function<void(const QString &)> registrar, Registros registros)
    : m_limites(limites), m_registrar(std::move(registrar)), m_registros(std::move(registros))
{
}

TentativasLogin::TentativasLogin(Limites limites, std::function<void(const QString &)> registrar)
    : TentativasLogin(limites, std::move(registrar), Registros{})
{
}

// With the default 15 minutes, a failure at 10:00 is forgotten at 10:15. A lock set at 10:00 ends
// at 10:15, but its entry stays until 10:30 unless Antes removes it first.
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
    // Missing and forgotten entries both read as zero failures. Nothing is removed here; the
    // caller gets a copy.
    const auto it = tabela.constFind(chave);
    return it == tabela.cend() || esquecida(*it, agora) ? Contagem{} : *it;
}

void TentativasLogin::contar(QHash<QString, Contagem> &tabela, const QString &chave, Clock::time_point agora)
{
    if (tabela.size() >= LimpezaAPartirDe)
        tabela.removeIf([&](const auto &item) { return esquecida(item.value(), agora); });
    // Starting from the count in force makes a stale entry begin again: five forgotten failures
    // plus this one give 1, not 6, and an old lock time goes with them.
    Contagem c = vigente(tabela, chave, agora);
    ++c.falhas;
    c.ultima = agora;
    tabela.insert(chave, c);
}

TentativasLogin::Situacao TentativasLogin::Antes(const QString &login, const QString &endereco)
{
    QMutexLocker lock(&m_mutex);
    // Waiting and logging both let go of the mutex, so after either the loop reads the time and
    // the counts again.
    for (;;) {
        const Clock::time_point agora = Clock::now();
        if (const auto it = m_logins.constFind(login); it != m_logins.cend() && it->bloqueadoAte != Clock::time_point{}) {
            if (agora < it->bloqueadoAte)
                return {std::chrono::milliseconds(0), true};
            m_logins.remove(login); // the lock has run out: the login starts afresh
            lock.unlock();
            m_registrar(m_registros.fim.arg(login));
            lock.relock();
            continue;
        }
        const int doLogin = vigente(m_logins, login, agora).falhas;
        // Must come before the wait below: with the limit reached and no attempt open, nobody
        // would be left to wake this one.
        if (doLogin >= m_limites.falhasBloqueio)
            return {std::chrono::milliseconds(0), true};
        // Each attempt being checked may still fail: no more of them than the failures left allow.
        if (doLogin + m_emVerificacao.value(login) >= m_limites.falhasBloqueio) {
            // With 8 failures and 2 attempts open, a third waits (8 + 2 = 10). If one fails it
            // still waits (9 + 1); if one succeeds the count is cleared and it goes on.
            m_lugarLivre.wait(&m_mutex);
            continue;
        }
        ++m_emVerificacao[login];
        // The worse of the two counts sets the delay, but the address count never locks anything.
        const int anteriores = std::max(doLogin, porEndereco(endereco) ? vigente(m_enderecos, endereco, agora).falhas : 0);
        const int alem = anteriores - m_limites.falhasAntesEspera;
        if (alem < 0)
            return {};
        // By default 3 failures give 1 s, 4 give 2 s, 5 give 4 s, and from 7 on the 16 s maximum.
        // The exponent stops at 20 because an address count has no upper limit and a larger shift
        // would overflow.
        const auto espera = m_limites.esperaInicial * (qint64(1) << std::min(alem, 20));
        return {std::min<std::chrono::milliseconds>(espera, m_limites.esperaMaxima), false};
    }
}

void TentativasLogin::encerrar(const QString &login)
{
    if (auto it = m_emVerificacao.find(login); it != m_emVerificacao.end() && --*it <= 0)
        m_emVerificacao.erase(it);
    // One condition serves the waiters of every login, so waking just one could pick a login that
    // gained no place.
    m_lugarLivre.wakeAll();
}

void TentativasLogin::Falhou(const QString &login, const QString &endereco)
{
    const Clock::time_point agora = Clock::now();
    QString bloqueio;
    {
        QMutexLocker lock(&m_mutex);
        // Freed and counted under one lock: a woken attempt cannot see the free place without the
        // failure that came with it.
        encerrar(login);
        contar(m_logins, login, agora);
        if (porEndereco(endereco))
            contar(m_enderecos, endereco, agora);
        Contagem &doLogin = m_logins[login];
        // A lock already set keeps its end time, so a further failure neither extends it nor logs
        // it again.
        if (doLogin.falhas >= m_limites.falhasBloqueio && doLogin.bloqueadoAte == Clock::time_point{}) {
            doLogin.bloqueadoAte = agora + m_limites.bloqueio;
            bloqueio = m_registros.bloqueio.arg(login)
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
    encerrar(login);
    // A success does not lift a lock already in place.
    if (const auto it = m_logins.constFind(login); it != m_logins.cend() && it->bloqueadoAte == Clock::time_point{})
        m_logins.erase(it);
    // The address loses one failure, not all: 5 become 4, so one right password does not wipe out
    // what other logins failed from there.
    if (const auto it = m_enderecos.find(endereco); it != m_enderecos.end() && it->falhas > 0)
        --it->falhas;
}

TentativasLogin::Tentativa::Tentativa(TentativasLogin &tentativas, QString chave, QString endereco, const QString &bloqueado)
    : m_tentativas(tentativas), m_chave(std::move(chave)), m_endereco(std::move(endereco))
{
    const Situacao situacao = m_tentativas.Antes(m_chave, m_endereco);
    if (situacao.bloqueado)
        throw AppError(bloqueado);
    // Set before the sleep and only once a place is held: a refused attempt has none to give back.
    // The place stays taken during the delay, which blocks the calling thread.
    m_aberta = true;
    QThread::msleep(ulong(situacao.espera.count()));
}

TentativasLogin::Tentativa::~Tentativa()
{
    if (m_aberta)
        Falhou();
}

void TentativasLogin::Tentativa::Falhou()
{
    // Cleared first so that the destructor does not end the attempt a second time.
    m_aberta = false;
    m_tentativas.Falhou(m_chave, m_endereco);
}

void TentativasLogin::Tentativa::Acertou()
{
    m_aberta = false;
    m_tentativas.Acertou(m_chave, m_endereco);
}
