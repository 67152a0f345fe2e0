#pragma once

#include <QString>
#include <span>

class TcbTitulo;
class TcbTituloList;

// How long each configuration value may be for each bank: the widths its slips and files give the
// value. A longer value is refused before a slip or a file is made, instead of reaching the bank cut
// to another agency or assignor. The slip-configuration screen refuses with the same table.

enum class CampoConfiguracao {
    Agencia,
    DigitoAgencia,
    Conta,
    DigitoConta,
    CodigoCedente,
    DigitoCodigoCedente,
    CodigoCedenteComDigito, // the assignor code followed by its digit, where a slip joins them
};

struct LimiteConfiguracao {
    const char16_t *banco;
    CampoConfiguracao campo;
    int maximo; // digits; leading zeros do not count
};

std::span<const LimiteConfiguracao> LimitesConfiguracao();

// "Agência", "Código do cedente com dígito", ...
QString NomeCampoConfiguracao(CampoConfiguracao campo);

// Refuses (SlipError) the first value of the title's configuration beyond its bank's limit:
// "Agência do banco 748 aceita no máximo 4 dígitos: 387329."
void ExigirLimitesConfiguracao(const TcbTitulo &titulo);

// The same for every title of a remittance of bank `banco`; titles of other banks are left to the
// driver, which refuses them.
void ExigirLimitesConfiguracao(const TcbTituloList &titulos, const QString &banco);
