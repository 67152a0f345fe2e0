#include "common/Endereco.h"

#include <array>

namespace {
constexpr std::array<const char *, 7> Partes = {"ENDERECO", "NUMERO", "COMPLEMENTO", "CEP", "BAIRRO", "CIDADE", "UF"};
constexpr int Numero = 2;
} // namespace

QString EnderecoMontar(const CampoTextoLer &campo, const QString &Prefixo, int Ultima, int Primeira)
{
    QString endereco;
    for (int parte = qMax(Primeira, 1); parte <= qMin(Ultima, int(Partes.size())); ++parte) {
        const QString texto = campo(Prefixo + QLatin1String(Partes[parte - 1]));
        if (texto.isEmpty())
            continue;
        if (!endereco.isEmpty())
            endereco += parte == Numero ? QStringLiteral(", ") : QStringLiteral(" - ");
        endereco += texto;
    }
    return endereco;
}
