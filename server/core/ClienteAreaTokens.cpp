/*
 * Answers whether a token opens an account and which database that account uses, remembering
 * results in three in-memory tables with expiry times. ClienteAreaAcessoObter tries the remembered
 * accesses, then the refusals, then ContaBanco for the settings, and only after that queries the
 * account's database. One mutex guards the tables but is not held during lookups and queries, so
 * two threads may do the same work at once; the later insert then replaces the earlier.
 */
#include "server/core/ClienteAreaTokens.h"

#include "platform/data/Connection.h"
#include "server/core/ContaDiretorio.h"
#include "server/core/TokenAleatorio.h"

#include <QDateTime>

namespace {
// A table is swept of expired entries only when an insert finds it at this size. Live entries
// stay, so it can grow beyond the number.
constexpr qsizetype LimpezaAPartirDe = 4096;
constexpr qint64 Validade = 24 * 3600; // seconds
}

ClienteAreaTokens::ClienteAreaTokens(std::chrono::milliseconds lembrar, std::chrono::milliseconds recusaLembrar,
                                     BancoDaConta bancoDaConta)
    : m_lembrar(lembrar), m_recusaLembrar(recusaLembrar),
      m_bancoDaConta(bancoDaConta ? std::move(bancoDaConta) : [](const QString &conta) { return ConexaoMySqlObterDados(conta).Configuracao(); })
{
}

ConnectionSettings ClienteAreaTokens::banco(const QString &conta)
{
    const Clock::time_point agora = Clock::now();
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_bancos.constFind(conta);
        if (it != m_bancos.cend() && agora < it->second)
            return it->first;
    }
    // Runs without the mutex, so a slow lookup does not hold up other requests. If it throws,
    // nothing is stored here and ContaBanco records the refusal.
    const ConnectionSettings configuracao = m_bancoDaConta(conta);
    QMutexLocker lock(&m_mutex);
    if (m_bancos.size() >= LimpezaAPartirDe)
        m_bancos.removeIf([&](const auto &item) { return agora >= item.value().second; });
    m_bancos.insert(conta, {configuracao, agora + m_lembrar});
    return configuracao;
}

bool ClienteAreaTokens::recusado(const QString &chave, Clock::time_point agora)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_recusas.constFind(chave);
    return it != m_recusas.cend() && agora < *it;
}

void ClienteAreaTokens::recusar(const QString &chave, Clock::time_point agora)
{
    QMutexLocker lock(&m_mutex);
    if (m_recusas.size() >= LimpezaAPartirDe)
        m_recusas.removeIf([&](const auto &item) { return agora >= item.value(); });
    m_recusas.insert(chave, agora + m_recusaLembrar);
}

std::optional<ConnectionSettings> ClienteAreaTokens::ContaBanco(const QString &conta)
{
    const Clock::time_point agora = Clock::now();
    if (conta.isEmpty() || recusado(conta, agora))
        return std::nullopt;
    try {
        return banco(conta);
    } catch (...) {
        recusar(conta, agora);
        return std::nullopt;
    }
}

std::optional<ClienteAreaAcesso> ClienteAreaTokens::ClienteAreaAcessoObter(const QString &conta, const QString &token)
{
    if (conta.isEmpty() || token.isEmpty())
        return std::nullopt;
    // The key holds the token's digest, not the token. Refusals under this key share m_recusas
    // with those under the bare account name.
    const QString chave = conta + QLatin1Char('/') + QString::fromLatin1(TokenAleatorio::Resumo(token));
    const Clock::time_point agora = Clock::now();
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_validos.constFind(chave);
        if (it != m_validos.cend() && agora < it->second)
            return it->first;
    }
    if (recusado(chave, agora))
        return std::nullopt;
    ClienteAreaAcesso acesso;
    if (const std::optional<ConnectionSettings> configuracao = ContaBanco(conta))
        acesso.Banco = *configuracao;
    else
        return std::nullopt;
    try {
        Connection banco(acesso.Banco);
        banco.open();
        const QDateTime momento = QDateTime::currentDateTime();
        Reader linha = banco.query(QStringLiteral("SELECT datahora, proprietario_id, inquilinocomprador_id FROM cliente_area_acessos "
                                                  "WHERE sessao = :sessao AND datahora > :limite ORDER BY datahora DESC"),
                                   {{QStringLiteral("sessao"), token}, {QStringLiteral("limite"), momento.addSecs(-Validade)}});
        const bool achado = linha.next() && !linha.value(0).isNull();
        if (achado) {
            // A null id converts to 0, which Definida does not count as a person.
            acesso.Pessoa.ProprietarioId = linha.value(1).toLongLong();
            acesso.Pessoa.InquilinoCompradorId = linha.value(2).toLongLong();
        }
        if (!achado || !acesso.Pessoa.Definida()) {
            recusar(chave, agora);
            return std::nullopt;
        }
        const qint64 restante = momento.msecsTo(linha.value(0).toDateTime().addSecs(Validade));
        // Remembers for the shorter of m_lembrar and the row's remaining life. With 60 s to
        // remember, a row aged 23 h 59 min 30 s is kept for 30 s and a new one for 60 s; a
        // negative remainder counts as 0.
        const Clock::time_point ate = agora + std::min(m_lembrar, std::chrono::milliseconds(std::max<qint64>(restante, 0)));
        QMutexLocker lock(&m_mutex);
        if (m_validos.size() >= LimpezaAPartirDe)
            m_validos.removeIf([&](const auto &item) { return agora >= item.value().second; });
        m_validos.insert(chave, {acesso, ate});
        return acesso;
    } catch (...) {
        // A failed connection or query says nothing about the token, so no refusal is recorded and
        // the next request asks again.
        return std::nullopt;
    }
}
