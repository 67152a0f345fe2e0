/*
 * Builds the numbers and printed texts of a bank 748 slip and routes its remittance and return
 * files to their layouts. Everything starts from NossoNumeroSemDigito, whose result feeds the
 * check digit, the bar code's free field and the printed number, so a change there alters all
 * three.
 */
#include "slips/bancos/748/cbCob748.h"

#include "slips/bancos/comum/cbCob756e748.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;
using CobrancaComum::Zeros;

namespace {

// The collection type of the free field: "1" registered, "3" unregistered, "0" any other text.
QString CodigoCarteira(const QString &carteira)
{
    if (carteira == u"Simples - Cobrança com registro")
        return u"1"_s;
    if (carteira == u"Simples - Cobrança sem registro")
        return u"3"_s;
    return u"0"_s;
}

} // namespace

namespace Banco748 {

QString NossoNumeroSemDigito(const TcbTitulo &titulo)
{
    const Cooperativas::NossoNumeroComAno nosso = Cooperativas::SepararAno(titulo.NossoNumero);
    return nosso.ano + u'3' + nosso.numero;
}

QString DigitoNossoNumero(const TcbTitulo &titulo)
{
    const TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    return Modulo11(Zeros(conta.CodigoAgencia, 4) + Zeros(titulo.Cedente.CodigoCedente, 7)
                        + NossoNumeroSemDigito(titulo),
                    9, false);
}

} // namespace Banco748

using namespace Banco748;

QString TcbBanco748::GetNomeBanco() const
{
    return QString::fromUtf16(nome);
}

QString TcbBanco748::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    return DigitoNossoNumero(ATitulo);
}

QString TcbBanco748::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const TcbContaBancaria &conta = ATitulo.Cedente.ContaBancaria;
    // The parts add up to 24 digits: type 1, fixed "1", our number 8, its digit 1, agency 4,
    // assignor 7 and "10". The final Modulo11 covers all of these and brings the field to the 25
    // digits a bar code needs, so it must be computed last.
    const QString campo = CodigoCarteira(ATitulo.Carteira) + u'1' + NossoNumeroSemDigito(ATitulo)
                        + Zeros(DigitoNossoNumero(ATitulo), 1) + Zeros(conta.CodigoAgencia, 4)
                        + Zeros(ATitulo.Cedente.CodigoCedente, 7) + u"10"_s;
    return campo + Modulo11(campo, 9, false);
}

void TcbBanco748::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    cedente.ContaBancaria.Banco.UsoBanco.clear();
    ATitulo.LocalPagamento = u"PAGÁVEL PREFERENCIALMENTE NAS COOPERATIVAS DE CRÉDITO DO SICREDI"_s;
    cedente.AgenciaCodigoCedente = Zeros(cedente.ContaBancaria.CodigoAgencia, 4) + Zeros(cedente.CodigoCedente, 7);
    const QString nosso = NossoNumeroSemDigito(ATitulo);
    // With the stored number "2400123" the base is "24300123", printed as "24/300123-" and the
    // check digit. The unnamed parameters are not filled: the results are left in the title.
    ATitulo.NossoNumeroSaida = nosso.left(2) + u'/' + nosso.mid(2) + u'-' + Zeros(DigitoNossoNumero(ATitulo), 1);
    ATitulo.CarteiraSaida = u"Simples"_s;
}

bool TcbBanco748::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    return CobrancaComum::GerarRemessaPorLayout(ACobranca, Remessa, GerarRemessaCNAB240, GerarRemessaCNAB400);
}

bool TcbBanco748::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    return CobrancaComum::LerRetornoSoCNAB400(ACobranca, Retorno, LerRetornoCNAB400);
}
