/*
 * Joins the non-empty parts of an address into one line, choosing the separator by the part that
 * follows it. Reading by field name is only a thin layer that turns part numbers into names for
 * the overload reading by number, where the joining is done.
 */
#include "common/Endereco.h"

#include <array>

namespace {
constexpr std::array<const char *, 7> Partes = {"ENDERECO", "NUMERO", "COMPLEMENTO", "CEP", "BAIRRO", "CIDADE", "UF"};
// A part number, counted from 1, not an index into Partes.
constexpr int Numero = 2;
} // namespace

QString EnderecoMontar(const CampoTextoLer &campo, const QString &Prefixo, int Ultima, int Primeira)
{
    return EnderecoMontar([&](int parte) { return campo(Prefixo + QLatin1String(Partes[parte - 1])); }, Ultima, Primeira);
}

QString EnderecoParte(int parte)
{
    // at() throws std::out_of_range for a number outside 1 to 7.
    return QString::fromLatin1(Partes.at(std::size_t(parte - 1)));
}

QString EnderecoMontar(const ParteTextoLer &ler, int Ultima, int Primeira)
{
    QString endereco;
    // Bounds outside 1 to 7 are clipped; a first part above the last gives an empty text.
    for (int parte = qMax(Primeira, 1); parte <= qMin(Ultima, int(Partes.size())); ++parte) {
        const QString texto = ler(parte);
        if (texto.isEmpty())
            continue;
        if (!endereco.isEmpty())
            endereco += parte == Numero ? QStringLiteral(", ") : QStringLiteral(" - ");
        endereco += texto;
    }
    return endereco;
}

const QStringList &EstadosBrasil()
{
    static const QStringList ufs{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                 "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return ufs;
}
