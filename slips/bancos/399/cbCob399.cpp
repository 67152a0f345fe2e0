/*
 * Computes check digits, the barcode free field and the printed fields for bank 399, and passes
 * remittance and return on to the Banco399 functions. ProdutoDaCarteira is the switch for the slip
 * rules: each method asks it whether the title is CNR or CSB, and any other carteira gets empty
 * results. The digit functions are shared by the printed our number and CalcularDigitoNossoNumero,
 * so the two agree.
 */
#include "slips/bancos/399/cbCob399.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;
using CobrancaComum::Zeros;

namespace Banco399 {

// The whole text must match: "CNR" alone gives Outro.
Produto ProdutoDaCarteira(const QString &carteira)
{
    if (carteira == u"CNR - Cobrança sem registro")
        return Produto::CNR;
    if (carteira == u"CSB - Cobrança com registro")
        return Produto::CSB;
    return Produto::Outro;
}

QString GrupoVerificadorCNR(const TcbTitulo &titulo)
{
    const QString p = Zeros(titulo.NossoNumero, 13);
    const QString d1 = Modulo11(p, 9, false);
    // Added as plain numbers, not joined: code 1234567 and due date 01/02/2016, read as 010216,
    // give 1244783. The sum has at most 8 digits, so it is shorter than the 15-digit text it is
    // added to.
    const qint64 soma = ConverterInteiro(Zeros(titulo.Cedente.CodigoCedente, 7))
                      + ConverterInteiro(FormatarData(titulo.DataVencimento, FormatoData::DDMMAA));
    // The first digit and the "4" are part of this sum, so d1 must be known before the last digit
    // can be computed.
    const QString t = SomarDigitos(p + d1 + u'4', QString::number(soma));
    return d1 + u'4' + Modulo11(t, 9, false);
}

QString DigitoCSB(const QString &nossoNumero)
{
    return Modulo11(Zeros(nossoNumero, 10), 7, false);
}

QString GrupoVencimento(const QDate &vencimento)
{
    if (!vencimento.isValid())
        return u"0000"_s;
    // 31/12/2016 is day 366 of a leap year and gives "3666". Only the last digit of the year is
    // kept, so the same day number in 2016 and 2026 gives the same group.
    return Zeros(QString::number(vencimento.dayOfYear()), 3) + QString::number(vencimento.year() % 10);
}

} // namespace Banco399

using namespace Banco399;

QString TcbBanco399::GetNomeBanco() const
{
    return QString::fromUtf16(nome);
}

QString TcbBanco399::CalcularDigitoNossoNumero(const TcbTitulo &ATitulo) const
{
    switch (ProdutoDaCarteira(ATitulo.Carteira)) {
    case Produto::CNR: return GrupoVerificadorCNR(ATitulo);
    case Produto::CSB: return DigitoCSB(ATitulo.NossoNumero);
    case Produto::Outro: break;
    }
    return {};
}

QString TcbBanco399::GetCampoLivreCodigoBarra(const TcbTitulo &ATitulo) const
{
    const TcbCedente &cedente = ATitulo.Cedente;
    const QString codigoCedente = NumeroCodigoBarra(cedente.CodigoCedente, 7, u"código do cedente"_s);
    switch (ProdutoDaCarteira(ATitulo.Carteira)) {
    case Produto::CNR:
        // Assignor code 7, our number 13, due date group 4 and the closing "2" make 25 positions.
        // The our number goes in without its check group.
        return codigoCedente + NumeroCodigoBarra(ATitulo.NossoNumero, 13, u"nosso número"_s)
             + GrupoVencimento(ATitulo.DataVencimento) + u'2';
    case Produto::CSB:
        // Our number 10, its digit 1, agency 4, assignor code 7 and "001" make the same 25
        // positions.
        return NumeroCodigoBarra(ATitulo.NossoNumero, 10, u"nosso número"_s) + DigitoCSB(ATitulo.NossoNumero)
             + NumeroCodigoBarra(cedente.ContaBancaria.CodigoAgencia, 4, u"agência"_s) + codigoCedente + u"001"_s;
    case Produto::Outro: break;
    }
    return {};
}

// The four output texts are left unnamed and untouched. The results are found only in the title
// and its cedente.
void TcbBanco399::FormatarBoleto(TcbTitulo &ATitulo, QString &, QString &, QString &, QString &) const
{
    TcbCedente &cedente = ATitulo.Cedente;
    ATitulo.LocalPagamento = u"Pagar preferencialmente em agência do HSBC"_s;
    cedente.ContaBancaria.Banco.UsoBanco.clear();
    switch (ProdutoDaCarteira(ATitulo.Carteira)) {
    case Produto::CNR:
        cedente.AgenciaCodigoCedente = Zeros(cedente.CodigoCedente, 7);
        // Thirteen digits followed by the three of the check group, 16 in all. The group depends
        // on the due date, so a changed date calls for formatting again.
        ATitulo.NossoNumeroSaida = Zeros(ATitulo.NossoNumero, 13) + Zeros(GrupoVerificadorCNR(ATitulo), 3);
        ATitulo.CarteiraSaida = u"CNR"_s;
        break;
    case Produto::CSB:
        cedente.AgenciaCodigoCedente = Zeros(cedente.ContaBancaria.CodigoAgencia, 4) + u" - "_s + Zeros(cedente.CodigoCedente, 7);
        ATitulo.NossoNumeroSaida = Zeros(ATitulo.NossoNumero, 10) + u'-' + Zeros(DigitoCSB(ATitulo.NossoNumero), 1);
        ATitulo.CarteiraSaida = u"CSB"_s;
        break;
    // Such a title keeps whatever its output fields held before. Only the payment place and the
    // cleared UsoBanco apply to it.
    case Produto::Outro: break;
    }
}

bool TcbBanco399::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    // The nullptr leaves one layout without a writer. The namespace must be spelled out, because
    // inside the class the plain name GerarRemessa finds this method first.
    return CobrancaComum::GerarRemessaPorLayout(ACobranca, Remessa, nullptr, Banco399::GerarRemessa);
}

bool TcbBanco399::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    return CobrancaComum::LerRetornoSoCNAB400(ACobranca, Retorno, Banco399::LerRetorno);
}
