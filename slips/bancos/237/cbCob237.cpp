#include "slips/bancos/237/cbCob237.h"

#include "slips/cbCobranca.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace {

const QString nomeBanco = QStringLiteral("BRADESCO");

QString zeros(const QString &valor, int largura)
{
    return FormatarCampo(valor, largura, Alinhamento::Direita, u'0');
}

} // namespace

QString TcbBanco237::CodigoCarteira(const TcbTitulo &ATitulo)
{
    if (ATitulo.Carteira == u"06 - Cobrança sem registro")
        return QStringLiteral("06");
    if (ATitulo.Carteira == u"09" || ATitulo.Carteira == u"02")
        return ATitulo.Carteira;
    return QStringLiteral("00");
}

QString TcbBanco237::GetNomeBanco() const
{
    return nomeBanco;
}

QString TcbBanco237::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    const int resto = Modulo11(CodigoCarteira(ATitulo) + zeros(ATitulo.NossoNumero, 11), 7, true).toInt();
    if (resto == 0)
        return QStringLiteral("0");
    if (resto == 1)
        return QStringLiteral("P");
    return QString::number(11 - resto);
}

QString TcbBanco237::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const TcbContaBancaria &conta = ATitulo.Cedente.ContaBancaria;
    return NumeroCodigoBarra(conta.CodigoAgencia, 4, QStringLiteral("agência")) + CodigoCarteira(ATitulo)
         + NumeroCodigoBarra(ATitulo.NossoNumero, 11, QStringLiteral("nosso número"))
         + NumeroCodigoBarra(conta.NumeroConta, 7, QStringLiteral("conta")) + u'0';
}

void TcbBanco237::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbContaBancaria &conta = ATitulo.Cedente.ContaBancaria;
    const QString carteira = CodigoCarteira(ATitulo);
    conta.Banco.UsoBanco.clear();
    ATitulo.LocalPagamento = QStringLiteral("Pagável preferencialmente nas agências Bradesco");
    ATitulo.Cedente.AgenciaCodigoCedente = zeros(conta.CodigoAgencia, 4) + u'-' + zeros(conta.DigitoAgencia, 1) + u'/'
                                         + zeros(conta.NumeroConta, 7) + u'-' + zeros(conta.DigitoConta, 1);
    ATitulo.NossoNumeroSaida = carteira + u'/' + zeros(ATitulo.NossoNumero, 11) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ATitulo.CarteiraSaida = carteira;
}
