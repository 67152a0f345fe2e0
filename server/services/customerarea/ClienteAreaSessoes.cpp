#include "server/services/customerarea/ClienteAreaSessoes.h"

#include "server/core/TokenAleatorio.h"

namespace {
constexpr qint64 Validade = 48 * 3600; // seconds: the age at which any job removes a session's rows
constexpr qsizetype LimpezaAPartirDe = 4096;
} // namespace

ClienteAreaSessoes &ClienteAreaSessoes::instancia()
{
    static ClienteAreaSessoes sessoes;
    return sessoes;
}

bool ClienteAreaSessoes::Reservar(const QString &conta, const QString &sessao, const QByteArray &tokenResumo, const QDateTime &agora)
{
    const QString chave = conta + QLatin1Char('|') + sessao;
    QMutexLocker trava(&m_mutex);
    const auto it = m_donos.find(chave);
    if (it != m_donos.end() && it->desde.secsTo(agora) < Validade) {
        if (!TokenAleatorio::Iguais(it->token, tokenResumo))
            return false;
        it->desde = agora; // its rows of this use live 48 hours from now
        return true;
    }
    if (m_donos.size() >= LimpezaAPartirDe)
        m_donos.removeIf([&](const auto &item) { return item.value().desde.secsTo(agora) >= Validade; });
    m_donos.insert(chave, {tokenResumo, agora});
    return true;
}
