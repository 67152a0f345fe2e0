/*
 * Helpers for processes, commands, the network and the machine's identity, built on the platform's
 * Processes, SystemInfo and Download. Many just forward the call; the closing of processes, the
 * running of commands and the wait add steps of their own.
 */
#include "common/Processos.h"

#include "platform/core/Download.h"
#include "platform/core/SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>

#include <cstdlib>

namespace {

// The same rule the process list is searched with, applied to this program.
bool EsteProgramaCorresponde(const QString &arquivo)
{
    // On Linux this link points to the running executable, so the test does not depend on how the
    // program was started.
    const QString proprio = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (!arquivo.contains(u'/'))
        return QFileInfo(proprio).fileName().compare(arquivo, Qt::CaseInsensitive) == 0;
    // A relative path is resolved against the current folder. The path is tried both as written
    // and with symbolic links resolved, since the link above gives the real location.
    const QFileInfo procurado(QDir::current().absoluteFilePath(arquivo));
    return proprio.compare(QDir::cleanPath(procurado.absoluteFilePath()), Qt::CaseInsensitive) == 0
           || proprio.compare(procurado.canonicalFilePath(), Qt::CaseInsensitive) == 0;
}

} // namespace

void AplicacaoReiniciar()
{
    Processes::restartSelf(1);
}

bool ProcessoFinalizarPorArquivo(const QString &Arquivo)
{
    // The others must go first: _Exit ends this process at once, without destructors or exit
    // handlers, so the caller gets an answer just when this program does not match.
    const bool outros = Processes::terminateByFile(Arquivo) > 0;
    if (EsteProgramaCorresponde(Arquivo))
        std::_Exit(0);
    return outros;
}

bool ProcessoFinalizarPorNome(const QString &Nome)
{
    return Processes::terminateByName(Nome) > 0;
}

Processes::RunResult ComandoExecutar(const QString &Programa, const QStringList &Argumentos, const QString &Pasta,
                                     const std::function<void(const QString &linha)> &LinhaAdicionar, QString &Saida)
{
    // One decoder for the whole run, so a character split between two pieces still comes out whole.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const auto aoSair = [&](const QByteArray &pedaco) {
        const QString texto = utf8.decode(pedaco);
        Saida += texto;
        // A piece that ends inside a character may decode to nothing yet.
        if (LinhaAdicionar && !texto.isEmpty())
            LinhaAdicionar(texto);
    };
    // Backups and restores take as long as the database needs: no time limit.
    Processes::RunResult resultado = Processes::run(Programa, Argumentos, Pasta, -1, aoSair);
    if (!resultado.started && LinhaAdicionar) {
        LinhaAdicionar(QStringLiteral("Error:"));
        LinhaAdicionar(QStringLiteral("Ocorreu um erro ao executar o comando abaixo."));
        LinhaAdicionar((QStringList{Programa} + Argumentos).join(u' '));
        LinhaAdicionar(QStringLiteral("No diretório: ") + Pasta);
    }
    return resultado;
}

bool PortaTcpTestar(const QString &Host, const QString &Porta)
{
    bool numero = false;
    // Text that is no number, or one above 65535, fails the conversion, and no connection is
    // tried.
    const ushort porta = Porta.trimmed().toUShort(&numero);
    return numero && porta > 0 && SystemInfo::tcpPortOpen(Host, porta);
}

bool UrlBaixar(const QString &Url, QIODevice &Destino)
{
    const Download::Result resultado = Download::toDevice(QUrl(Url), Destino);
    return resultado.ok && resultado.bytes > 0;
}

QString ComputadorNomeObter()
{
    return SystemInfo::computerName();
}

QString IpLocalObter()
{
    return SystemInfo::firstIPv4Address();
}

QString SistemaOperacionalNome()
{
    return SystemInfo::operatingSystemName();
}

void Aguardar(int Milissegundos)
{
    if (Milissegundos <= 0)
        return;
    // Without an application object there are no events to serve, so the thread simply sleeps.
    if (!QCoreApplication::instance()) {
        QThread::msleep(ulong(Milissegundos));
        return;
    }
    // Other handlers run inside this nested loop, so state the caller relies on may have changed
    // when it returns.
    QEventLoop espera;
    QTimer::singleShot(Milissegundos, &espera, &QEventLoop::quit);
    espera.exec();
}
