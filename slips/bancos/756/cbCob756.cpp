/*
 * Holds the slip rules of bank 756 and the driver that applies them. The text of a title's
 * carteira is first turned into an enum value, and that value selects the account or cedente code,
 * the our number format and the check digit. The barcode's free field and the printed our number
 * both take their digit from DigitoNossoNumero, so the two agree. Remittances and returns are
 * handed on to layout functions of the same namespace. The driver keeps no data of its own; the
 * printed values are written into the title.
 */
#include "slips/bancos/756/cbCob756.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;
using CobrancaComum::Zeros;

namespace {

// Weights 3, 7, 9, 1 from the rightmost digit; remainders 0 and 1 give "0".
QString digitoPesos3791(const QString &digitos)
{
    static constexpr int pesos[] = {3, 7, 9, 1};
    int soma = 0;
    int i = 0;
    // Walking backwards ties the weights to the right end, so leading zeros change nothing in the
    // sum.
    for (auto c = digitos.crbegin(); c != digitos.crend(); ++c, ++i)
        soma += int(ConverterInteiro(QString(*c))) * pesos[i % 4];
    // For "12345" the sum is 5*3 + 4*7 + 3*9 + 2*1 + 1*3 = 75, the remainder 9 and the digit 11 -
    // 9 = 2. Remainders 2 to 10 give 9 down to 1, so the result is one character long.
    const int resto = soma % 11;
    return resto <= 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

} // namespace

namespace Banco756 {

// The comparison is case-sensitive and trims nothing: a stray space gives Outra, which later means
// digit "0" and an empty free field.
Carteira CarteiraDe(const QString &texto)
{
    if (texto == u"001-002")
        return Carteira::Convenio;
    if (texto == u"001-002 - Sem Registro")
        return Carteira::ConvenioSemRegistro;
    if (texto == u"01"_s)
        return Carteira::Cooperativa;
    if (texto == u"01 - CNAB 240")
        return Carteira::CooperativaCnab240;
    if (texto == u"SI")
        return Carteira::SemDigito;
    return Carteira::Outra;
}

bool EhCooperativa(Carteira carteira)
{
    return carteira == Carteira::Cooperativa || carteira == Carteira::CooperativaCnab240;
}

// The digit runs over agency, account or cedente code with its own digit, and our number, each
// padded to a fixed width so that the weights fall on the same places for each title of a
// carteira. "001-002" uses the account; its variant without registration and the cooperative
// carteiras use the cedente code.
QString DigitoNossoNumero(const TcbTitulo &titulo)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const QString agencia = Zeros(conta.CodigoAgencia, 4);
    switch (CarteiraDe(titulo.Carteira)) {
    case Carteira::SemDigito:
        return QStringLiteral("P");
    case Carteira::Convenio:
        return digitoPesos3791(agencia + Zeros(conta.NumeroConta, 9) + Zeros(conta.DigitoConta, 1)
                               + Zeros(titulo.NossoNumero, 7));
    case Carteira::ConvenioSemRegistro:
        return digitoPesos3791(agencia + Zeros(cedente.CodigoCedente, 9) + Zeros(cedente.DigitoCodigoCedente, 1)
                               + Zeros(titulo.NossoNumero, 7));
    case Carteira::Cooperativa:
    case Carteira::CooperativaCnab240: {
        const Cooperativas::NossoNumeroComAno nosso = Cooperativas::SepararAno(titulo.NossoNumero);
        return digitoPesos3791(agencia + Zeros(cedente.CodigoCedente, 9) + Zeros(cedente.DigitoCodigoCedente, 1)
                               + nosso.ano + nosso.numero);
    }
    case Carteira::Outra:
        break;
    }
    return QStringLiteral("0");
}

} // namespace Banco756

using namespace Banco756;

QString TcbBanco756::GetNomeBanco() const
{
    return QString::fromUtf16(nome);
}

QString TcbBanco756::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    return DigitoNossoNumero(ATitulo);
}

// The free field has 25 characters. For "001-002" they are 1 + 4 agency + 2 + 6 account + 1 + 7
// our number + 1 digit + 3; for "SI" they are 1 + 4 + 10 + 10, with no check digit. An unknown
// carteira returns an empty string.
QString TcbBanco756::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const TcbCedente &cedente = ATitulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const QString inicio = QStringLiteral("1") + Zeros(conta.CodigoAgencia, 4);
    const QString digito = Zeros(DigitoNossoNumero(ATitulo), 1);
    switch (CarteiraDe(ATitulo.Carteira)) {
    case Carteira::Convenio:
        return inicio + u"01"_s + Zeros(conta.NumeroConta, 6) + Zeros(conta.DigitoConta, 1)
             + Zeros(ATitulo.NossoNumero, 7) + digito + u"001"_s;
    case Carteira::ConvenioSemRegistro:
        return inicio + u"02"_s + Zeros(cedente.CodigoCedente, 6) + Zeros(cedente.DigitoCodigoCedente, 1)
             + Zeros(ATitulo.NossoNumero, 7) + digito + u"001"_s;
    case Carteira::Cooperativa:
    case Carteira::CooperativaCnab240: {
        // The other parts take 18 characters, so year and number together have to fill the
        // remaining 7.
        const Cooperativas::NossoNumeroComAno nosso = Cooperativas::SepararAno(ATitulo.NossoNumero);
        return inicio + u"01"_s + Zeros(cedente.CodigoCedente + cedente.DigitoCodigoCedente, 7) + nosso.ano
             + nosso.numero + digito + u"001"_s;
    }
    case Carteira::SemDigito:
        return inicio + Zeros(cedente.CodigoCedente, 10) + Zeros(ATitulo.NossoNumero, 10);
    case Carteira::Outra:
        break;
    }
    return {};
}

// The results go into the title and its cedente; the four string references are left as they came.
void TcbBanco756::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    TcbContaBancaria &conta = cedente.ContaBancaria;
    conta.Banco.UsoBanco.clear();
    ATitulo.LocalPagamento = QStringLiteral("Pagável em qualquer agência bancária até o vencimento");
    ATitulo.CarteiraSaida = ATitulo.Carteira;
    // Agency 123, account 4567 and digit 8 print as "0123/004567-8".
    const QString agencia = Zeros(conta.CodigoAgencia, 4) + u'/';
    switch (CarteiraDe(ATitulo.Carteira)) {
    case Carteira::Convenio:
        cedente.AgenciaCodigoCedente = agencia + Zeros(conta.NumeroConta, 6) + u'-' + Zeros(conta.DigitoConta, 1);
        ATitulo.NossoNumeroSaida = Zeros(ATitulo.NossoNumero, 7) + u'-' + Zeros(DigitoNossoNumero(ATitulo), 1);
        break;
    case Carteira::ConvenioSemRegistro:
        cedente.AgenciaCodigoCedente = agencia + Zeros(cedente.CodigoCedente, 6) + u'-'
                                     + Zeros(cedente.DigitoCodigoCedente, 1);
        ATitulo.NossoNumeroSaida = Zeros(ATitulo.NossoNumero, 7) + u'-' + Zeros(DigitoNossoNumero(ATitulo), 1);
        break;
    case Carteira::Cooperativa:
    case Carteira::CooperativaCnab240: {
        const Cooperativas::NossoNumeroComAno nosso = Cooperativas::SepararAno(ATitulo.NossoNumero);
        cedente.AgenciaCodigoCedente = agencia + Zeros(cedente.CodigoCedente + cedente.DigitoCodigoCedente, 7);
        ATitulo.NossoNumeroSaida = nosso.ano + nosso.numero + DigitoNossoNumero(ATitulo);
        break;
    }
    case Carteira::SemDigito:
        cedente.AgenciaCodigoCedente = agencia + Zeros(cedente.CodigoCedente, 10);
        ATitulo.NossoNumeroSaida = Zeros(ATitulo.NossoNumero, 10);
        break;
    // The our number and the agency text keep whatever the title already held.
    case Carteira::Outra:
        break;
    }
}

// Both writers have the same signature, which lets the shared routine pick one by layout.
bool TcbBanco756::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    return CobrancaComum::GerarRemessaPorLayout(ACobranca, Remessa, GerarRemessaCNAB240, GerarRemessaCNAB400);
}

bool TcbBanco756::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    return CobrancaComum::LerRetornoSoCNAB400(ACobranca, Retorno, LerRetornoCNAB400);
}
