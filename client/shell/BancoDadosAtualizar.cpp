/*
 * Polls for a schema version by calling m_tentativa in a loop until it returns the expected text,
 * raises or uses up its attempts. The attempt and the wait are injected functions, so the loop
 * itself knows neither network nor clock.
 */
#include "client/shell/BancoDadosAtualizar.h"

#include "platform/rpc/client/RemoteError.h"
#include "platform/rpc/client/ServerMethodCommand.h"

#include <QThread>

TBancoDadosAtualizar::TBancoDadosAtualizar(Tentativa tentativa, QString versaoEsperada, int intervaloMs,
                                           std::function<void(int)> aguardar, int tentativasMaximo)
    : m_tentativa(std::move(tentativa)), m_versaoEsperada(std::move(versaoEsperada)), m_intervaloMs(intervaloMs),
      m_aguardar(aguardar ? std::move(aguardar) : [](int ms) { QThread::msleep(ulong(ms)); }),
      m_tentativasMaximo(tentativasMaximo)
{
}

bool TBancoDadosAtualizar::Executar()
{
    m_tentativas = 0;
    m_erro.clear();
    for (;;) {
        ++m_tentativas;
        try {
            // Only an exact match counts: a database at a later version is waited on like an older
            // one.
            if (m_tentativa() == m_versaoEsperada)
                return true;
        } catch (const RemoteError &e) {
            m_erro = e.serverMessage();
            return false;
        } catch (...) {
            return false;
        }
        // Checked before the wait, so nothing is slept after the last attempt: 31 attempts have 30
        // waits between them, 30 minutes by default.
        if (m_tentativas >= m_tentativasMaximo)
            return false;
        m_aguardar(m_intervaloMs);
    }
}

TBancoDadosAtualizar::Tentativa TBancoDadosAtualizar::PelaConexao(RemoteConnection::Options opcoes, QString conta)
{
    return [opcoes = std::move(opcoes), conta = std::move(conta)] {
        RemoteConnection conexao;
        conexao.open(opcoes);
        ServerMethodCommand conectar(conexao, QStringLiteral("TServidorConfiguracao.ConectarBancoDados"));
        conectar.setParam(0, conta);
        conectar.execute();
        ServerMethodCommand versao(conexao, QStringLiteral("TServidorUtils.BancoDadosVersao"));
        versao.execute();
        return versao.param<QString>(0);
    };
}
