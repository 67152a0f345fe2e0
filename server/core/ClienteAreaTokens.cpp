#include "server/core/ClienteAreaTokens.h"

#include "platform/data/Connection.h"
#include "server/core/ContaDiretorio.h"
#include "server/core/TokenAleatorio.h"

#include <QDateTime>

namespace {
constexpr qsizetype LimpezaAPartirDe = 4096;
constexpr qint64 Validade = 24 * 3600; // seconds
}

ClienteAreaTokens::ClienteAreaTokens(std::chrono::milliseconds lembrar, BancoDaConta bancoDaConta)
    : m_lembrar(lembrar),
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
    const ConnectionSettings configuracao = m_bancoDaConta(conta);
    QMutexLocker lock(&m_mutex);
    if (m_bancos.size() >= LimpezaAPartirDe)
        m_bancos.removeIf([&](const auto &item) { return agora >= item.value().second; });
    m_bancos.insert(conta, {configuracao, agora + m_lembrar});
    return configuracao;
}

std::optional<ClienteAreaAcesso> ClienteAreaTokens::ClienteAreaAcessoObter(const QString &conta, const QString &token)
{
    if (conta.isEmpty() || token.isEmpty())
        return std::nullopt;
    const QString chave = conta + QLatin1Char('/') + QString::fromLatin1(TokenAleatorio::Resumo(token));
    const Clock::time_point agora = Clock::now();
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_validos.constFind(chave);
        if (it != m_validos.cend() && agora < it->second)
            return it->first;
    }
    try {
        ClienteAreaAcesso acesso;
        acesso.Banco = this->banco(conta);
        Connection banco(acesso.Banco);
        banco.open();
        const QDateTime momento = QDateTime::currentDateTime();
        Reader linha = banco.query(QStringLiteral("SELECT datahora, proprietario_id, inquilinocomprador_id FROM cliente_area_acessos "
                                                  "WHERE sessao = :sessao AND datahora > :limite ORDER BY datahora DESC"),
                                   {{QStringLiteral("sessao"), token}, {QStringLiteral("limite"), momento.addSecs(-Validade)}});
        if (!linha.next() || linha.value(0).isNull())
            return std::nullopt;
        acesso.Pessoa.ProprietarioId = linha.value(1).toLongLong();
        acesso.Pessoa.InquilinoCompradorId = linha.value(2).toLongLong();
        if (!acesso.Pessoa.Definida())
            return std::nullopt;
        const qint64 restante = momento.msecsTo(linha.value(0).toDateTime().addSecs(Validade));
        const Clock::time_point ate = agora + std::min(m_lembrar, std::chrono::milliseconds(std::max<qint64>(restante, 0)));
        QMutexLocker lock(&m_mutex);
        if (m_validos.size() >= LimpezaAPartirDe)
            m_validos.removeIf([&](const auto &item) { return agora >= item.value().second; });
        m_validos.insert(chave, {acesso, ate});
        return acesso;
    } catch (...) {
        return std::nullopt;
    }
}
