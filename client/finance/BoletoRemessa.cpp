/*
 * Turns a slip run's date and counter into a file name, and its text into a file on disk.
 * NumeroArquivoDia yields the counter that NomeArquivo builds into the name; ArquivoSalvar is
 * independent of both and takes whatever path it is given. No state is kept between calls, and the
 * current day comes in as a parameter.
 */
#include "client/finance/BoletoRemessa.h"

#include "platform/core/Errors.h"
#include "platform/core/Windows1252.h"

#include <QSaveFile>

namespace BoletoRemessa {

namespace {

// Two digits: the number's last two, zero-filled.
QString DoisDigitos(int numero)
{
    // The 2 is only a minimum width, so right(2) does the cutting: 7 gives "07" and 123 gives
    // "23".
    return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')).right(2);
}

} // namespace

QString RemessaMesCodigo(int mes)
{
    static const QStringList codigos{"1", "2", "3", "4", "5", "6", "7", "8", "9", "O", "N", "D"};
    return mes >= 1 && mes <= 12 ? codigos[mes - 1] : QString();
}

int NumeroArquivoDia(const QDate &dataArquivo, int numeroArquivoDia, const QDate &hoje)
{
    return dataArquivo == hoje ? numeroArquivoDia + 1 : 0;
}

QString NomeArquivo(const QString &banco, const QString &codigoCedente, const QDate &hoje, int numeroDia)
{
    // mid counts from 0. Code "1234567" on 5 October gives "34567O05.CRM" for counter 0 and
    // "34567O05.RM2" for counter 1; another bank gets "CB051000.REM", with the day before the
    // month.
    if (banco == QLatin1String("748"))
        return codigoCedente.mid(2, 5) + RemessaMesCodigo(hoje.month()) + DoisDigitos(hoje.day())
               + (numeroDia == 0 ? QStringLiteral(".CRM") : QStringLiteral(".RM") + QString::number(numeroDia + 1));
    return QStringLiteral("CB") + DoisDigitos(hoje.day()) + DoisDigitos(hoje.month()) + DoisDigitos(numeroDia) + QStringLiteral(".REM");
}

void ArquivoSalvar(const QString &arquivo, const QString &texto)
{
    const QByteArray conteudo = TextLines::joinCrLf(TextLines::split(texto));
    QSaveFile saida(arquivo);
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed or
    // short write leaves an earlier file as it was.
    if (!saida.open(QIODevice::WriteOnly) || saida.write(conteudo) != conteudo.size() || !saida.commit())
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo de remessa \"%1\": %2").arg(arquivo, saida.errorString()));
}

} // namespace BoletoRemessa
