/*
 * Builds the Firebird location text from a profile's path, address and port, and numbers the
 * profile's INI section names.
 */
#include "server/shared/PerfilBancoDados.h"

QString PerfilBancoDados::LocalizacaoFirebird() const
{
    QString local;
    if (!NumeroIp.isEmpty())
        local = Porta.isEmpty() ? NumeroIp + QLatin1Char(':') : NumeroIp + QLatin1Char('/') + Porta + QLatin1Char(':');
    return local + Caminho;
}

QString PerfilSecao(const QString &secao, int numero)
{
    return numero == 1 ? secao : secao + QString::number(numero);
}
