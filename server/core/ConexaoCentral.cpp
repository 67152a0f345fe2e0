/*
 * Decides which settings reach the central directory and opens connections with them. A
 * configuration stored by ConexaoCentralDefinir takes precedence; until there is one, each request
 * loads the INI file and passes it to ConfiguracaoDiretorio::ler. ConexaoCentralConfigurar works
 * from that result and hands its caller a connection that is already open.
 */
#include "server/core/ConexaoCentral.h"

#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/data/Connection.h"
#include "server/shared/ArquivoIni.h"

#include <QMutex>
#include <optional>

namespace {

const QString Secao = QStringLiteral("DiretorioCentral");

QMutex definidaMutex;
std::optional<ConfiguracaoDiretorio> definida;

} // namespace

ConfiguracaoDiretorio ConfiguracaoDiretorio::ler(const IniFile &ini)
{
    ConfiguracaoDiretorio c;
    c.conexao.kind = DatabaseKind::MySQL;
    c.conexao.host = ini.value(Secao, QStringLiteral("Host"));
    c.conexao.port = ini.intValue(Secao, QStringLiteral("Porta"), 0);
    c.conexao.database = ini.value(Secao, QStringLiteral("Banco"), QStringLiteral("torvanell_production"));
    c.conexao.user = ini.value(Secao, QStringLiteral("Usuario"), QStringLiteral("tavrelnuvem"));
    c.conexao.password = ini.value(Secao, QStringLiteral("Senha"), QStringLiteral("ptorv4kw"));
    c.produto = ini.value(Secao, QStringLiteral("Produto"), QStringLiteral("38"));
    c.chaveRaiz = ini.value(Secao, QStringLiteral("ChaveRaiz"), QStringLiteral("vudizizozid"));
    return c;
}

ConfiguracaoDiretorio ConexaoCentralConfiguracao()
{
    {
        // The copy is made under the lock, since ConexaoCentralDefinir may replace the value from
        // another thread. The block ends before the INI file is read, so that no other caller
        // waits on that reading.
        QMutexLocker trava(&definidaMutex);
        if (definida)
            return *definida;
    }
    return ConfiguracaoDiretorio::ler(IniFile::load(ArquivoIniDoPrograma(QStringLiteral("Tavrel"))));
}

void ConexaoCentralDefinir(const ConfiguracaoDiretorio &configuracao)
{
    QMutexLocker trava(&definidaMutex);
    definida = configuracao;
}

std::unique_ptr<Connection> ConexaoCentralConfigurar()
{
    const ConfiguracaoDiretorio c = ConexaoCentralConfiguracao();
    // Checked before opening, so that a missing setting is reported as such and not as a driver
    // error.
    if (c.conexao.host.isEmpty())
        throw AppError(QStringLiteral("O diretório central não está configurado ([DiretorioCentral] Host de Tavrel.ini)."));
    auto conexao = std::make_unique<Connection>(c.conexao);
    conexao->open();
    return conexao;
}
