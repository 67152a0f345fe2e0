/*
 * Holds the calculations and decisions of the wizard as free functions that keep no state between
 * calls. Payment settings make a round trip: MeiosLer turns the CONFIGURACOES text into a plain
 * struct, and MeiosGravar puts the struct back into that text under the same keys. Rates pass
 * through TaxaLer and TaxaTexto, which share one Brazilian locale, so what one writes the other
 * can read. A key added to the reader needs its counterpart in the writer.
 */
#include "client/admin/ParametrizacaoRegras.h"

#include "common/Endereco.h"
#include "common/MeiosPagamento.h"
#include "platform/core/Json.h"

#include <QLocale>

namespace ParametrizacaoRegras {

namespace {

const QLocale &brasil()
{
    static const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    return local;
}

QString simNao(bool sim)
{
    return sim ? QStringLiteral("Sim") : QStringLiteral("Não");
}

} // namespace

// Works on percentages: a card fee of 20 gives 20 / 80 * 100 = 25, and 3.99 gives about 4.1558.
// The check also keeps the divisor above zero.
std::optional<double> TaxaPorDentro(double cartao)
{
    if (cartao >= 100)
        return std::nullopt;
    return cartao / (100 - cartao) * 100;
}

// An inside rate of 25 gives 2500 / 125 = 20, the fee it came from. At -100 the divisor would be
// zero, so rates from there down return 0.
double TaxaCartao(double dentro)
{
    return dentro <= -100 ? 0 : 100 * dentro / (100 + dentro);
}

// Equal values also move the release: 5 and 5 give 6, 7 and 3 give 8, while 3 and 7 stay at 7. A
// zero on either side leaves the release as it is.
int PreCadastroDisponibilizarDias(int corretorNotificar, int disponibilizar)
{
    if (corretorNotificar > 0 && disponibilizar > 0 && corretorNotificar >= disponibilizar)
        return corretorNotificar + 1;
    return disponibilizar;
}

// The name must match exactly, including case. nullopt tells the caller there is no list to apply,
// which differs from an empty list.
std::optional<QStringList> Estados(const QString &pais)
{
    if (pais == QLatin1String("Angola"))
        return QStringList{"BGO", "BGU", "BIE", "CAB", "CCU", "CNO", "CUS", "CNN", "HUA",
                           "HUI", "LUA", "LNO", "LSU", "MAL", "MOX", "NAM", "UIG", "ZAI"};
    if (pais == QLatin1String("Brasil"))
        return EstadosBrasil();
    return std::nullopt;
}

QString TaxaTexto(double taxa)
{
    // Enough digits that the fee computed back from the stored rate is the fee typed.
    return brasil().toString(taxa, 'g', 12);
}

// Blank text fails the conversion too, so nullopt keeps "nothing readable" apart from a typed 0.
std::optional<double> TaxaLer(const QString &texto)
{
    bool ok = false;
    const double taxa = brasil().toDouble(texto.trimmed(), &ok);
    if (ok)
        return taxa;
    return std::nullopt;
}

MeiosPagamentoTela MeiosLer(const QString &configuracoes)
{
    using namespace MeiosPagamento;
    const auto valor = [&](const QString &metodo, const char *chave) { return Valor(configuracoes, metodo, QLatin1String(chave)); };
    MeiosPagamentoTela m;
    // Only the exact text "Sim" enables a method; a missing value or another spelling reads as
    // disabled.
    m.pagSeguroHabilitar = valor(PagSeguro, "habilitar") == QLatin1String("Sim");
    m.pagSeguroEmail = valor(PagSeguro, "email");
    m.pagSeguroToken = valor(PagSeguro, "token");
    m.pagSeguroTaxa = TaxaLer(valor(PagSeguro, "taxa_juros")).value_or(0);
    m.pagSeguroContaCorrenteId = valor(PagSeguro, "contacorrente_id");
    m.mercadoPagoHabilitar = valor(MercadoPago, "habilitar") == QLatin1String("Sim");
    m.mercadoPagoClienteId = valor(MercadoPago, "client_id");
    m.mercadoPagoClienteSecret = valor(MercadoPago, "client_secret");
    m.mercadoPagoTaxa = TaxaLer(valor(MercadoPago, "taxa_juros")).value_or(0);
    m.mercadoPagoContaCorrenteId = valor(MercadoPago, "contacorrente_id");
    m.torvanellHabilitar = valor(BoletoTorvanell, "habilitar") == QLatin1String("Sim");
    return m;
}

QString MeiosGravar(const QString &configuracoes, const MeiosPagamentoTela &m)
{
    using namespace MeiosPagamento;
    Json::Value documento;
    // The text is parsed once and the values below all go into that one document, which is dumped
    // at the end.
    try {
        documento = Json::parseObject(configuracoes);
    } catch (const std::exception &) {
        return configuracoes;
    }
    const auto definir = [&](const QString &metodo, const char *chave, const QString &valor) {
        ValorDefinir(documento, metodo, QLatin1String(chave), valor);
    };
    definir(MercadoPago, "habilitar", simNao(m.mercadoPagoHabilitar));
    definir(MercadoPago, "client_id", m.mercadoPagoClienteId);
    definir(MercadoPago, "client_secret", m.mercadoPagoClienteSecret);
    definir(MercadoPago, "taxa_juros", TaxaTexto(m.mercadoPagoTaxa));
    definir(MercadoPago, "contacorrente_id", m.mercadoPagoContaCorrenteId);
    definir(BoletoTorvanell, "habilitar", simNao(m.torvanellHabilitar));
    definir(PagSeguro, "habilitar", simNao(m.pagSeguroHabilitar));
    definir(PagSeguro, "email", m.pagSeguroEmail);
    definir(PagSeguro, "token", m.pagSeguroToken);
    definir(PagSeguro, "taxa_juros", TaxaTexto(m.pagSeguroTaxa));
    definir(PagSeguro, "contacorrente_id", m.pagSeguroContaCorrenteId);
    return Json::dump(documento);
}

// Credentials are trimmed because MeiosGravar stores an empty one as a blank, which must still
// count as missing when read back.
QStringList MeiosIncompletos(const MeiosPagamentoTela &m)
{
    QStringList nomes;
    if (m.mercadoPagoHabilitar && (m.mercadoPagoClienteId.trimmed().isEmpty() || m.mercadoPagoClienteSecret.trimmed().isEmpty()))
        nomes.append(QStringLiteral("Mercado Pago"));
    if (m.pagSeguroHabilitar && (m.pagSeguroToken.trimmed().isEmpty() || m.pagSeguroEmail.trimmed().isEmpty()))
        nomes.append(QStringLiteral("PagSeguro"));
    return nomes;
}

QString MeioIncompletoPergunta(const QString &nome)
{
    return QStringLiteral("Notamos que o meio de pagamento \"%1\" está habilitado, entretanto suas configurações não estão "
                          "preenchidas.\n\rGostaria de continuar assim mesmo?")
        .arg(nome);
}

ContaAcao ContaCobrancaAcao(bool habilitado, const QString &idArmazenado, const ContaSituacao &conta)
{
    if (!habilitado)
        return ContaAcao::Manter;
    // The default ContaSituacao has existe false, so a caller that skipped the lookup for a blank
    // id also ends up here.
    if (idArmazenado.trimmed().isEmpty() || !conta.existe)
        return ContaAcao::Criar;
    return conta.inativa ? ContaAcao::Reativar : ContaAcao::Manter;
}

} // namespace ParametrizacaoRegras
