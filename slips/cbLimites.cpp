/*
 * Refuses configuration values too long for the title's bank before a slip or file is made from
 * them. One table holds bank, field and maximum; ExigirLimitesConfiguracao walks it for a title,
 * fetches each listed field through valor and throws at the first that does not fit. The overload
 * for a list applies this to the titles of one bank, and LimitesConfiguracao exposes the same
 * table to other callers. A bank or field without a row is not limited here.
 */
#include "slips/cbLimites.h"

#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace {

using enum CampoConfiguracao;

// The narrowest place each bank's slips and files give the value (the bar code's free field, the
// printed our number, the remittance records).
constexpr LimiteConfiguracao limites[] = {
    {u"001", Agencia, 4}, {u"001", Conta, 8}, {u"001", DigitoConta, 1},
    {u"021", Conta, 11},
    {u"027", CodigoCedente, 5},
    {u"033", Agencia, 4}, {u"033", DigitoAgencia, 1}, {u"033", CodigoCedente, 7}, {u"033", DigitoCodigoCedente, 1},
    {u"033", Conta, 7},
    {u"041", Agencia, 3}, {u"041", DigitoAgencia, 2}, {u"041", CodigoCedente, 7}, {u"041", DigitoCodigoCedente, 2},
    {u"070", Agencia, 3}, {u"070", CodigoCedenteComDigito, 7},
    {u"085", Agencia, 4}, {u"085", DigitoAgencia, 1}, {u"085", CodigoCedente, 6}, {u"085", Conta, 7},
    {u"085", DigitoConta, 1},
    {u"097", Agencia, 4}, {u"097", CodigoCedente, 4}, {u"097", Conta, 7}, {u"097", DigitoConta, 1},
    {u"104", Agencia, 4}, {u"104", Conta, 11}, {u"104", DigitoAgencia, 1},
    {u"104", DigitoConta, 1}, {u"104", DigitoCodigoCedente, 1},
    {u"151", Agencia, 4}, {u"151", Conta, 6}, {u"151", DigitoConta, 1}, {u"151", CodigoCedente, 2},
    {u"237", Agencia, 4}, {u"237", DigitoAgencia, 1}, {u"237", Conta, 7}, {u"237", DigitoConta, 1},
    {u"341", Agencia, 4}, {u"341", Conta, 5}, {u"341", DigitoConta, 1},
    {u"347", Agencia, 3}, {u"347", CodigoCedente, 8},
    {u"356", Agencia, 4}, {u"356", Conta, 7},
    {u"389", Agencia, 4}, {u"389", Conta, 7}, {u"389", CodigoCedenteComDigito, 9},
    {u"399", Agencia, 4}, {u"399", CodigoCedente, 7},
    {u"409", Agencia, 4}, {u"409", Conta, 6}, {u"409", DigitoConta, 1}, {u"409", CodigoCedenteComDigito, 7},
    {u"422", Agencia, 4}, {u"422", DigitoAgencia, 1}, {u"422", Conta, 8}, {u"422", DigitoConta, 1},
    {u"422", CodigoCedenteComDigito, 6},
    {u"748", Agencia, 4}, {u"748", CodigoCedente, 7},
    {u"756", Agencia, 4}, {u"756", DigitoAgencia, 1}, {u"756", DigitoConta, 1}, {u"756", DigitoCodigoCedente, 1},
    {u"756", CodigoCedenteComDigito, 7},
};

// Blanks at both ends are dropped so that they do not count towards the width. A new enumerator
// needs a case here and in NomeCampoConfiguracao, or both give an empty text for it.
QString valor(const TcbTitulo &titulo, CampoConfiguracao campo)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    switch (campo) {
    case Agencia: return conta.CodigoAgencia.trimmed();
    case DigitoAgencia: return conta.DigitoAgencia.trimmed();
    case Conta: return conta.NumeroConta.trimmed();
    case DigitoConta: return conta.DigitoConta.trimmed();
    case CodigoCedente: return cedente.CodigoCedente.trimmed();
    case DigitoCodigoCedente: return cedente.DigitoCodigoCedente.trimmed();
    // The two parts are measured as one number: for bank 070, with a limit of 7, "123456" and "7"
    // fit, while "1234567" and "8" make eight digits and are refused.
    case CodigoCedenteComDigito: return cedente.CodigoCedente.trimmed() + cedente.DigitoCodigoCedente.trimmed();
    }
    return {};
}

} // namespace

std::span<const LimiteConfiguracao> LimitesConfiguracao()
{
    // The span views a constexpr array that lives as long as the program, so callers may keep it.
    return limites;
}

QString NomeCampoConfiguracao(CampoConfiguracao campo)
{
    switch (campo) {
    case Agencia: return QStringLiteral("Agência");
    case DigitoAgencia: return QStringLiteral("Dígito da agência");
    case Conta: return QStringLiteral("Conta");
    case DigitoConta: return QStringLiteral("Dígito da conta");
    case CodigoCedente: return QStringLiteral("Código do cedente");
    case DigitoCodigoCedente: return QStringLiteral("Dígito do código do cedente");
    case CodigoCedenteComDigito: return QStringLiteral("Código do cedente com dígito");
    }
    return {};
}

namespace {

QString bancoDoTitulo(const TcbTitulo &titulo)
{
    // Gives the three-digit form the table uses. A title without a bank becomes "000", which has
    // no row, so it passes unchecked.
    return FormatarCampo(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, Alinhamento::Direita, u'0');
}

} // namespace

// `banco` is compared as it stands and must already have three digits: "1" would match no title
// and nothing would be checked. The first refusal ends the loop, leaving later titles unexamined.
void ExigirLimitesConfiguracao(const TcbTituloList &titulos, const QString &banco)
{
    for (int i = 0; i < titulos.Count(); ++i)
        if (bancoDoTitulo(titulos.Items(i)) == banco)
            ExigirLimitesConfiguracao(titulos.Items(i));
}

void ExigirLimitesConfiguracao(const TcbTitulo &titulo)
{
    const QString banco = bancoDoTitulo(titulo);
    // Rows are tried in table order, so when several values are too long the message names the one
    // listed first for the bank.
    for (const LimiteConfiguracao &limite : limites) {
        if (banco != QStringView(limite.banco))
            continue;
        const QString texto = valor(titulo, limite.campo);
        // For bank 341 the account limit is 5: "012345" fits because its leading zero does not
        // count, while "123456" raises "Conta do banco 341 aceita no máximo 5 dígitos: 123456."
        // The configured text goes into the last arg call, so a % typed in it is not taken for a
        // placeholder.
        if (!CabeNaLargura(texto, limite.maximo))
            throw SlipError(QStringLiteral("%1 do banco %2 aceita no máximo %3 %4: %5.")
                                .arg(NomeCampoConfiguracao(limite.campo), banco)
                                .arg(limite.maximo)
                                .arg(limite.maximo == 1 ? QStringLiteral("dígito") : QStringLiteral("dígitos"), texto));
    }
}
