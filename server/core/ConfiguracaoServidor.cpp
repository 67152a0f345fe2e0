/*
 * Turns the server's INI section into a ConfiguracaoServidor, checking values as it goes. The
 * small readers at the top share one convention: an empty setting yields the default or no value,
 * while a malformed one throws an AppError naming its key. ler starts from a default-built object
 * and overwrites it field by field, so the defaults stay in the structs. Checks that involve two
 * settings run once both have been read.
 */
#include "server/core/ConfiguracaoServidor.h"

#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/rpc/client/Frame.h"
#include "platform/rpc/client/TransportPassword.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString Secao = QStringLiteral("Servidor");

// No value means that the setting is absent, which the caller can tell from a port. Zero is
// refused like any number outside 1 to 65535, so "0" and "65536" both throw; the range check must
// come before the narrowing to quint16, which would turn 65536 into 0.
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

// Zero and negative numbers throw instead of standing for "no limit", so a limit cannot be
// switched off from the INI file.
qint64 inteiroPositivo(const IniFile &ini, const QString &chave, qint64 padrao)
{
    const QString texto = ini.value(Secao, chave);
    if (texto.isEmpty())
        return padrao;
    bool ok = false;
    const qint64 valor = texto.toLongLong(&ok);
    if (!ok || valor <= 0)
        throw AppError(QStringLiteral("Valor inválido em [Servidor] %1: %2").arg(chave, texto));
    return valor;
}

// A list of peer addresses separated by commas or blanks.
QList<QHostAddress> enderecos(const IniFile &ini, const QString &chave)
{
    QList<QHostAddress> lista;
    // Semicolons separate too, and empty pieces are dropped, so a trailing separator does no harm.
    // One entry that does not parse rejects the whole setting; host names are among those, since
    // QHostAddress does not resolve them.
    for (const QString &texto : ini.value(Secao, chave).split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts)) {
        const QHostAddress endereco(texto);
        if (endereco.isNull())
            throw AppError(QStringLiteral("Endereço inválido em [Servidor] %1: %2").arg(chave, texto));
        lista.append(endereco);
    }
    return lista;
}

// Goes through inteiroPositivo, so a duration of zero is refused as well.
std::chrono::milliseconds milissegundos(const IniFile &ini, const QString &chave, std::chrono::milliseconds padrao)
{
    return std::chrono::milliseconds(inteiroPositivo(ini, chave, padrao.count()));
}

} // namespace

// Falls back to the home folder when the platform reports no documents folder. It initialises
// pastasBackup, so it runs for each ConfiguracaoServidor built, before the INI file can name other
// folders.
QString ConfiguracaoServidor::PastaDocumentos()
{
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documentos.isEmpty() ? QDir::homePath() : documentos;
}

ConfiguracaoServidor ConfiguracaoServidor::ler(const QString &arquivoIni)
{
    const IniFile ini = IniFile::load(arquivoIni);
    // Relative paths in the settings are taken from the INI file's folder, not from the process's
    // working directory, which may differ for a service. Absolute paths pass through
    // absoluteFilePath unchanged.
    const QDir pasta = QFileInfo(arquivoIni).absoluteDir();
    ConfiguracaoServidor c;
    c.senhaTransporte = ini.value(Secao, QStringLiteral("SenhaTransporte"), QString::fromLatin1(TransportPassword::Default));
    const QString certificado = ini.value(Secao, QStringLiteral("Certificado"));
    const QString chave = ini.value(Secao, QStringLiteral("ChavePrivada"));
    // True when exactly one of the two is given. With both empty, c.tls keeps its default-built
    // state.
    if (certificado.isEmpty() != chave.isEmpty())
        throw AppError(QStringLiteral("Informe [Servidor] Certificado e ChavePrivada juntos."));
    if (!certificado.isEmpty())
        c.tls = TlsConfig::fromPemFiles(pasta.absoluteFilePath(certificado), pasta.absoluteFilePath(chave));
    c.portaTcp = porta(ini, QStringLiteral("PortaTcp"));
    c.portaHttp = porta(ini, QStringLiteral("PortaHttp"));
    // From here on the field's own current value is passed as the default, so a missing key leaves
    // it as the struct declares it. A default is therefore changed in the struct, not here.
    c.rest.maxSessions = int(inteiroPositivo(ini, QStringLiteral("SessoesRestMaximo"), c.rest.maxSessions));
    c.rest.sessionTimeout = milissegundos(ini, QStringLiteral("SessaoRestExpiracaoMs"), c.rest.sessionTimeout);
    c.rest.maxBodyBytes = inteiroPositivo(ini, QStringLiteral("CorpoRestMaximoBytes"), c.rest.maxBodyBytes);
    c.rest.maxJsonDepth = int(inteiroPositivo(ini, QStringLiteral("JsonProfundidadeMaxima"), c.rest.maxJsonDepth));
    c.rest.idleConnectionTimeout = milissegundos(ini, QStringLiteral("ConexaoHttpOciosaMs"), c.rest.idleConnectionTimeout);
    c.rest.maxSessionsPerPeer = int(inteiroPositivo(ini, QStringLiteral("SessoesRestPorEndereco"), c.rest.maxSessionsPerPeer));
    c.rest.loginTimeout = milissegundos(ini, QStringLiteral("SessaoRestSemLoginMs"), c.rest.loginTimeout);
    c.rest.maxSessionsWithoutLogin = int(inteiroPositivo(ini, QStringLiteral("SessoesRestSemLoginMaximo"), c.rest.maxSessionsWithoutLogin));
    c.rest.sharedPeers = enderecos(ini, QStringLiteral("EnderecosCompartilhados"));
    // The same addresses serve the login limits, which hold them as text. They are taken from the
    // parsed addresses, so they have the form QHostAddress::toString gives and not the spelling of
    // the INI file.
    for (const QHostAddress &endereco : c.rest.sharedPeers)
        c.login.enderecosCompartilhados.append(endereco.toString());
    c.tcp.conexoesMaximo = int(inteiroPositivo(ini, QStringLiteral("ConexoesTcpMaximo"), c.tcp.conexoesMaximo));
    c.tcp.conexoesPorEndereco = int(inteiroPositivo(ini, QStringLiteral("ConexoesTcpPorEndereco"), c.tcp.conexoesPorEndereco));
    // The cap is applied in 64 bits, before the narrowing to quint32: 5000000000 would otherwise
    // wrap to 705032704 instead of being cut to Frame::MaxSize.
    c.tcp.mensagemMaximaBytes = quint32(std::min<qint64>(
        inteiroPositivo(ini, QStringLiteral("MensagemTcpMaximaBytes"), c.tcp.mensagemMaximaBytes), Frame::MaxSize));
    c.login.falhasAntesEspera = int(inteiroPositivo(ini, QStringLiteral("LoginFalhasAntesEspera"), c.login.falhasAntesEspera));
    c.login.esperaInicial = milissegundos(ini, QStringLiteral("LoginEsperaInicialMs"), c.login.esperaInicial);
    c.login.esperaMaxima = milissegundos(ini, QStringLiteral("LoginEsperaMaximaMs"), c.login.esperaMaxima);
    c.login.falhasBloqueio = int(inteiroPositivo(ini, QStringLiteral("LoginFalhasBloqueio"), c.login.falhasBloqueio));
    c.login.bloqueio = milissegundos(ini, QStringLiteral("LoginBloqueioMs"), c.login.bloqueio);
    c.clienteAreaLembrar = milissegundos(ini, QStringLiteral("ClienteAreaTokenLembrarMs"), c.clienteAreaLembrar);
    c.clienteAreaPrazo = milissegundos(ini, QStringLiteral("ClienteAreaPrazoMs"), c.clienteAreaPrazo);
    c.clienteAreaRecusaLembrar = milissegundos(ini, QStringLiteral("ClienteAreaTokenRecusaLembrarMs"), c.clienteAreaRecusaLembrar);
    c.clienteAreaCredencial = ini.value(Secao, QStringLiteral("ClienteAreaCredencial"));
    // Folders named here replace the default one instead of adding to it. With the INI file in
    // C:/Tavrel, "backup; ../copias" gives C:/Tavrel/backup and C:/copias: each piece is trimmed,
    // resolved and then cleaned of "..".
    if (const QStringList pastas = ini.value(Secao, QStringLiteral("PastasBackup")).split(QLatin1Char(';'), Qt::SkipEmptyParts); !pastas.isEmpty()) {
        c.pastasBackup.clear();
        for (const QString &p : pastas)
            if (!p.trimmed().isEmpty())
                c.pastasBackup.append(QDir::cleanPath(pasta.absoluteFilePath(p.trimmed())));
    }
    // Compared last, when both values are known; senhaTransporte already holds its default if the
    // INI file sets none, so that default is refused here too.
    if (!c.clienteAreaCredencial.isEmpty() && c.clienteAreaCredencial == c.senhaTransporte)
        throw AppError(QStringLiteral("[Servidor] ClienteAreaCredencial deve ser diferente da senha de transporte."));
    return c;
}
