/*
 * Hashes the machine id with SHA-256 and keeps 31 bits of the digest's first four bytes.
 */
#include "server/shared/ComputadorId.h"

#include <QCryptographicHash>
#include <QSysInfo>
#include <QtEndian>

qint32 ComputadorIdentificador()
{
    QByteArray origem = QSysInfo::machineUniqueId();
    if (origem.isEmpty())
        origem = QSysInfo::machineHostName().toUtf8();
    const QByteArray resumo = QCryptographicHash::hash(origem, QCryptographicHash::Sha256);
    const quint32 valor = qFromBigEndian<quint32>(resumo.constData()) & 0x7FFFFFFFu;
    // Zero becomes 1, keeping the result positive.
    return valor == 0 ? 1 : qint32(valor);
}
