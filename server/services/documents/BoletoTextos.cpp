/*
 * Looks each value up in a per-object hash and formats it only when missing, so a repeated value
 * costs one lookup.
 */
#include "server/services/documents/BoletoTextos.h"

#include "platform/core/BrFormat.h"

#include <bit>

namespace {

// The text of `chave` from the job's ones, formatted by `formatar` the first time.
template<typename Chave, typename Formatar>
QString Memorizado(QHash<Chave, QString> &textos, Chave chave, Formatar formatar)
{
    auto achado = textos.constFind(chave);
    if (achado == textos.cend())
        achado = textos.insert(chave, formatar());
    // Returned by value: a later insertion may move the hash's entries.
    return *achado;
}

} // namespace

QString BoletoTextos::Data(const QDate &data)
{
    return Memorizado(m_datas, data.toJulianDay(), [&] { return BrFormat::date(data); });
}

QString BoletoTextos::Numero(double valor)
{
    // Keyed by bits, 0.1 + 0.2 and 0.3 take separate entries though both read 0,30.
    return Memorizado(m_numeros, std::bit_cast<quint64>(valor), [&] { return BrFormat::number(valor, 2, true); });
}

QString BoletoTextos::NumeroGeral(double valor)
{
    return Memorizado(m_gerais, std::bit_cast<quint64>(valor), [&] { return BrFormat::generalNumber(valor); });
}

QString BoletoTextos::Dinheiro(const Currency &valor)
{
    return Memorizado(m_dinheiros, valor.raw(), [&] { return valor.toBrText(2, true); });
}
