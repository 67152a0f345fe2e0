#include "client/rentals/TaxaAdmCalculo.h"

#include "client/rentals/LocacaoValores.h"

namespace {

// What the fee is a percent of: the share of the stay (daily), of the rent, or of the rent less
// the bonus passed on.
Fracao base(const TaxaAdmCalculo::Base &b, Currency &aluguel)
{
    const Fracao parte = Fracao::Porcentagem(b.Participacao);
    if (b.Diaria) {
        aluguel = b.Aluguel;
        return parte * Fracao(b.Vigencia);
    }
    aluguel = b.BonificacaoRepassada ? b.Aluguel - b.DescontoValor : b.Aluguel;
    return parte;
}

} // namespace

Currency TaxaAdmCalculo::Valor(const Base &b, double taxaAdministracao)
{
    Currency aluguel;
    const Fracao f = base(b, aluguel);
    return (Fracao::Porcentagem(taxaAdministracao) * f).Aplicar(aluguel);
}

std::optional<double> TaxaAdmCalculo::Porcentagem(const Base &b, Currency valor)
{
    Currency aluguel;
    base(b, aluguel);
    // valor / (aluguel × parte [× dias]) × 100, unrounded.
    const double divisor = double(aluguel.raw()) / 10000.0 * b.Participacao / 100.0 * (b.Diaria ? b.Vigencia : 1);
    if (divisor == 0)
        return std::nullopt;
    return double(valor.raw()) / 10000.0 / divisor * 100.0;
}
