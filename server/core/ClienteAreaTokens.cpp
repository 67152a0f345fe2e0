#include "server/core/ClienteAreaTokens.h"

#include "platform/data/Connection.h"
#include "server/core/ContaDiretorio.h"
#include "server/core/TokenAleatorio.h"

#include <QDateTime>

namespace {
constexpr qsizetype LimpezaAPartirDe = 4096;
constexpr qint64 Validade = 24 * 3600; // seconds
}

ClienteAreaTokens::ClienteAreaTokens(std::chrono::milliseconds lembrar) : m_lembrar(lembrar) {}

ConnectionSettings ClienteAreaTokens::banco(const QString &conta)
{
    const Clock::time_point agora = Clock::now();
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_bancos.constFind(conta);
        if (it != m_bancos.cend() && agora < it->second)
            return it->first;
    }
    const ConnectionSettings configuracao = ConexaoMySqlObterDados(conta).Configuracao();
    QMutexLocker lock(&m_mutex);
    if (m_bancos.size() >= LimpezaAPartirDe)
        m_bancos.removeIf([&](const auto &item) { return agora >= item.value().second; });
    m_bancos.insert(conta, {configuracao, agora + m_lembrar});
    return configuracao;
}

bool ClienteAreaTokens::ClienteAreaSessaoValida(const QString &conta, const QString &token)
{
    if (conta.isEmpty() || token.isEmpty())
        return false;
    const QString chave = conta + QLatin1Char('/') + QString::fromLatin1(TokenAleatorio::Resumo(token));
    const Clock::time_point agora = Clock::now();
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_validos.constFind(chave);
        if (it != m_validos.cend() && agora < *it)
            return true;
    }
    try {
        Connection banco(this->banco(conta));
        banco.open();
        const QDateTime momento = QDateTime::currentDateTime();
        Reader linha = banco.query(QStringLiteral("SELECT MAX(datahora) FROM cliente_area_acessos WHERE sessao = :sessao "
                                                  "AND datahora > :limite"),
                                   {{QStringLiteral("sessao"), token}, {QStringLiteral("limite"), momento.addSecs(-Validade)}});
        if (!linha.next() || linha.value(0).isNull())
            return false;
        const qint64 restante = momento.msecsTo(linha.value(0).toDateTime().addSecs(Validade));
        const Clock::time_point ate = agora + std::min(m_lembrar, std::chrono::milliseconds(std::max<qint64>(restante, 0)));
        QMutexLocker lock(&m_mutex);
        if (m_validos.size() >= LimpezaAPartirDe)
            m_validos.removeIf([&](const auto &item) { return agora >= item.value(); });
        m_validos.insert(chave, ate);
        return true;
    } catch (...) {
        return false;
    }
}
