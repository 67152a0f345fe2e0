/*
 * Maps token digests to desktop sessions in memory, so the tokens do not outlive this object. Each
 * access to the table holds the mutex, and lookups hand out copies that stay valid after it is
 * released.
 */
#include "server/core/TokensRest.h"

#include "server/core/TokenAleatorio.h"

QString TokensRest::Emitir(const Vinculo &vinculo)
{
    const QString token = TokenAleatorio::Gerar();
    QMutexLocker trava(&m_mutex);
    // Removal and insertion share one lock, so no reader finds two tokens for the session.
    m_porResumo.removeIf([&](const auto &item) { return item.value().sessaoDesktop == vinculo.sessaoDesktop; });
    m_porResumo.insert(TokenAleatorio::Resumo(token), vinculo);
    return token;
}

std::optional<TokensRest::Vinculo> TokensRest::Vinculado(const QString &token, const QString &usuarioSessao) const
{
    if (token.isEmpty())
        return std::nullopt;
    // Called without the mutex: the lookup locks it itself, and QMutex is not recursive by
    // default.
    const std::optional<Vinculo> vinculo = VinculadoPorResumo(TokenAleatorio::Resumo(token));
    if (!vinculo || vinculo->usuarioSessao != usuarioSessao)
        return std::nullopt;
    return vinculo;
}

std::optional<TokensRest::Vinculo> TokensRest::VinculadoPorResumo(const QByteArray &resumo) const
{
    QMutexLocker trava(&m_mutex);
    const auto it = m_porResumo.constFind(resumo);
    if (it == m_porResumo.constEnd())
        return std::nullopt;
    return *it;
}

void TokensRest::SenhaTrocada(int sessaoDesktop)
{
    QMutexLocker trava(&m_mutex);
    // Changed in place, so the next lookup by digest already sees it and the token stays the same.
    for (Vinculo &vinculo : m_porResumo)
        if (vinculo.sessaoDesktop == sessaoDesktop)
            vinculo.senhaTrocaPendente = false;
}

void TokensRest::Revogar(int sessaoDesktop)
{
    QMutexLocker trava(&m_mutex);
    m_porResumo.removeIf([&](const auto &item) { return item.value().sessaoDesktop == sessaoDesktop; });
}
