#include "server/core/ConfiguracaoServidor.h"

#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/rpc/client/TransportPassword.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Secao = QStringLiteral("Servidor");

std::optional<quint16> porta(const IniFile &ini, const QString &chave)
{
    const QString texto = ini.value(Secao, chave);
    if (texto.isEmpty())
        return std::nullopt;
    bool ok = false;
    const uint valor = texto.toUInt(&ok);
    if (!ok || valor == 0 || valor > 65535)
        throw AppError(QStringLiteral("Porta inválida em [Servidor] %1: %2").arg(chave, texto));
    return quint16(valor);
}

int inteiroPositivo(const IniFile &ini, const QString &chave, int padrao)
{
    const QString texto = ini.value(Secao, chave);
    if (texto.isEmpty())
        return padrao;
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok || valor <= 0)
        throw AppError(QStringLiteral("Valor inválido em [Servidor] %1: %2").arg(chave, texto));
    return valor;
}

} // namespace

ConfiguracaoServidor ConfiguracaoServidor::ler(const QString &arquivoIni)
{
    const IniFile ini = IniFile::load(arquivoIni);
    const QDir pasta = QFileInfo(arquivoIni).absoluteDir();
    ConfiguracaoServidor c;
    c.senhaTransporte = ini.value(Secao, QStringLiteral("SenhaTransporte"), QString::fromLatin1(TransportPassword::Default));
    const QString certificado = ini.value(Secao, QStringLiteral("Certificado"));
    const QString chave = ini.value(Secao, QStringLiteral("ChavePrivada"));
    if (certificado.isEmpty() != chave.isEmpty())
        throw AppError(QStringLiteral("Informe [Servidor] Certificado e ChavePrivada juntos."));
    if (!certificado.isEmpty())
        c.tls = TlsConfig::fromPemFiles(pasta.absoluteFilePath(certificado), pasta.absoluteFilePath(chave));
    c.portaTcp = porta(ini, QStringLiteral("PortaTcp"));
    c.portaHttp = porta(ini, QStringLiteral("PortaHttp"));
    c.rest.maxSessions = inteiroPositivo(ini, QStringLiteral("SessoesRestMaximo"), c.rest.maxSessions);
    c.rest.sessionTimeout = std::chrono::milliseconds(
        inteiroPositivo(ini, QStringLiteral("SessaoRestExpiracaoMs"), int(c.rest.sessionTimeout.count())));
    return c;
}
