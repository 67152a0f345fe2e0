/*
 * Tells apart a server that is down and a missing internet connection by trying to open one TCP
 * port on each, the second only when the first fails. Each probe gets the full limit, so with the
 * default 5000 ms a failed test can take about ten seconds.
 */
#include "client/shell/ConexaoTeste.h"

#include "platform/core/SystemInfo.h"
#include "server/shared/ReconexaoArquivo.h"

#include <QFile>

TConexaoTeste::TConexaoTeste(Destino servidor, Destino internet, QString pastaReconexao, QString nomeSistema)
    : m_servidor(std::move(servidor)), m_internet(std::move(internet)), m_pastaReconexao(std::move(pastaReconexao)),
      m_nomeSistema(std::move(nomeSistema))
{
}

TConexaoTeste::Resultado TConexaoTeste::Executar(int tempoLimiteMs) const
{
    if (SystemInfo::tcpPortOpen(m_servidor.host, m_servidor.porta, tempoLimiteMs))
        return Resultado::Conectado;
    // Done before the second probe, so the file goes in both failure outcomes and stays only on
    // success.
    QFile::remove(ReconexaoArquivo::Caminho(m_pastaReconexao));
    return SystemInfo::tcpPortOpen(m_internet.host, m_internet.porta, tempoLimiteMs) ? Resultado::ServidorIndisponivel
                                                                                    : Resultado::SemInternet;
}

QString TConexaoTeste::Mensagem(Resultado resultado) const
{
    switch (resultado) {
    case Resultado::Conectado:
        return QStringLiteral("Conexão ao servidor do ") + m_nomeSistema + QStringLiteral(" efetuada com sucesso.");
    case Resultado::ServidorIndisponivel:
        return QStringLiteral("Aparentemente há um problema na conexão com o banco de dados do ") + m_nomeSistema
               + QStringLiteral(", aguarde um instante e tente efetuar login ") + QStringLiteral("novamente.");
    case Resultado::SemInternet:
        return QStringLiteral("Não foi possível efetuar conexão com o banco de dados do ") + m_nomeSistema
               + QStringLiteral(", pois, aparentemente não há conexão com a internet.");
    }
    // Every case above returns; only a value outside the enumeration gets here.
    return {};
}
