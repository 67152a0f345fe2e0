#include "slips/bancos/748/cbCob748.h"

#include "platform/core/Clock.h"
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

QString Ano()
{
    return Zeros(QString::number(Clock::today().year()), 2);
}

QString Numero(const QString &nossoNumero)
{
    return Zeros(nossoNumero, 5);
}

QString DigitoNossoNumero(const TcbTitulo &titulo)
{
    const TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    return Modulo11(Zeros(conta.CodigoAgencia, 4) + Zeros(titulo.Cedente.CodigoCedente, 7) + Ano() + u'3'
                        + Numero(titulo.NossoNumero),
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
    const QString campo = CodigoCarteira(ATitulo.Carteira) + u'1' + Ano() + u'3' + Numero(ATitulo.NossoNumero)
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
    ATitulo.NossoNumeroSaida = Ano() + u"/3"_s + Numero(ATitulo.NossoNumero) + u'-'
                             + Zeros(DigitoNossoNumero(ATitulo), 1);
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
