#include "client/shell/PortaLocal.h"

#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"

#include <QHostAddress>
#include <QLockFile>
#include <QTcpServer>

namespace {

const QString Secao = QStringLiteral("Tavrel");
constexpr int PortaMaxima = 10000;
constexpr int TentativasMaximo = 100; // ports passed over before one is taken as it is

// The first port of the rotation from this one on that is free (the HTTP bridge's never is).
int primeiraLivre(int porta, const std::function<bool(int)> &livre)
{
    for (int tentativa = 0; tentativa < TentativasMaximo; ++tentativa) {
        if (porta != PortaLocal::PortaHttp && livre(porta))
            return porta;
        porta = PortaLocal::PortaProximaCalcular(porta);
    }
    return porta;
}

} // namespace

namespace PortaLocal {

bool ModoRemotoVerificar(const QString &arquivoIni)
{
    try {
        return IniFile::load(arquivoIni).value(Secao, QStringLiteral("Remoto")) == QLatin1String("Sim");
    } catch (const AppError &) {
        return false;
    }
}

int PortaProximaCalcular(int porta)
{
    int proxima = porta + 1;
    if (proxima > PortaMaxima)
        proxima = PortaHttp;
    if (proxima == PortaHttp)
        ++proxima;
    return proxima;
}

bool PortaLivre(int porta)
{
    if (porta <= 0 || porta > 65535)
        return false;
    QTcpServer servidor;
    return servidor.listen(QHostAddress::LocalHost, quint16(porta));
}

int PortaLocalObter(const QString &arquivoIni, const std::function<bool(int)> &livre)
{
    QLockFile trava(arquivoIni + QStringLiteral(".lock"));
    trava.setStaleLockTime(10000);
    const bool travado = trava.tryLock(3000);
    try {
        IniFile ini = IniFile::load(arquivoIni);
        bool numero = false;
        const int lida = ini.value(Secao, QStringLiteral("Porta")).toInt(&numero);
        if (!numero || lida <= 0 || lida > 65535)
            return primeiraLivre(PortaPadrao, livre);
        const int porta = primeiraLivre(lida, livre);
        if (!travado)
            return porta; // without the lock another start may be writing: leave the file alone
        ini.setValue(Secao, QStringLiteral("Porta"), QString::number(PortaProximaCalcular(porta)));
        ini.save(arquivoIni);
        return porta;
    } catch (const AppError &) {
        return primeiraLivre(PortaPadrao, livre);
    }
}

} // namespace PortaLocal
