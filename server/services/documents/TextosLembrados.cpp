/*
 * Looks each value up in a hash through Lembrado and formats it only on a miss. Each formatter has
 * its own hash, since the same key has a different text in each.
 */
#include "server/services/documents/TextosLembrados.h"

#include "platform/core/BrFormat.h"

#include <bit>

QString TextosLembrados::Data(const QDate &data)
{
    return Lembrado(m_datas, data.toJulianDay(), [&] { return BrFormat::date(data); });
}

QString TextosLembrados::Numero(double valor)
{
    // Keyed by bits, 0.0 and -0.0 are two entries, so neither can be given the other's text.
    return Lembrado(m_numeros, std::bit_cast<quint64>(valor), [&] { return BrFormat::number(valor, 2, true); });
}

QString TextosLembrados::NumeroGeral(double valor)
{
    return Lembrado(m_gerais, std::bit_cast<quint64>(valor), [&] { return BrFormat::generalNumber(valor); });
}

QString TextosLembrados::Dinheiro(const Currency &valor)
{
    return Lembrado(m_dinheiros, valor.raw(), [&] { return valor.toBrText(2, true); });
}

QString TextosLembrados::Moeda(const Currency &valor)
{
    return Lembrado(m_moedas, valor.raw(), [&] { return valor.toBrMoney(); });
}
