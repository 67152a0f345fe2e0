#include "slips/bancos/745/cbCob745.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;
using CobrancaComum::Zeros;

namespace {

const QString nomeBanco = u"CITIBANK"_s;

} // namespace

QString TcbBanco745::CodigoCarteira(const QString &Carteira)
{
    return Carteira == u"611 - Cobrança sem registro" ? u"611"_s : u"0"_s;
}

QString TcbBanco745::GetNomeBanco() const
{
    return nomeBanco;
}

QString TcbBanco745::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    if (CodigoCarteira(ATitulo.Carteira) != u"611")
        return {};
    return Modulo11(Zeros(ATitulo.NossoNumero, 14), 9, false);
}

// The known composition ("3", carteira, assignor code and our number) gives 24 digits, one fewer than a
// bar code needs; a slip with a digit guessed into it would not be paid, so no slip is made.
QString TcbBanco745::GetCampoLivreCodigoBarra(const TcbTitulo &) const
{
    throw SlipError(u"Os boletos do banco 745 - CITIBANK não podem ser emitidos: a composição do campo livre do "
                    "código de barras deste banco não está definida."_s);
}

// The printed texts also fill the title's outputs, which the slip job stores.
void TcbBanco745::FormatarBoleto(TcbTitulo &ATitulo, QString &AAgenciaCodigoCedente, QString &ANossoNumero,
                                 QString &, QString &AEspecieDocumento) const
{
    const QString carteira = CodigoCarteira(ATitulo.Carteira);
    if (carteira != u"611")
        return;
    TcbCedente &cedente = ATitulo.Cedente;
    ATitulo.LocalPagamento = u"Pagavel na rede bancária até o vencimento."_s;
    cedente.ContaBancaria.Banco.UsoBanco = u"RCO"_s;
    ATitulo.CarteiraSaida = carteira;
    AAgenciaCodigoCedente = cedente.ContaBancaria.CodigoAgencia + u'/' + cedente.CodigoCedente;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 15) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    AEspecieDocumento.clear();
    cedente.AgenciaCodigoCedente = AAgenciaCodigoCedente;
    ATitulo.NossoNumeroSaida = ANossoNumero;
}

bool TcbBanco745::GerarRemessa(TcbCobranca &, QStringList &) const
{
    throw SlipError(u"Geração de arquivo remessa não está disponível para o banco 745 - CITIBANK"_s);
}
