#include "slips/bancos/001/cbCob001Retorno.h"

#include "slips/bancos/001/cbCob001.h"
#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/bancos/comum/cbCob001e104Retorno.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "platform/core/Clock.h"

namespace Cob001Cnab240 {

namespace {

using namespace Cnab240_001e104;

const QString banco = QStringLiteral("001");

// The headers and the batch trailer follow the variant of the carteira, so a file holds one variant.
bool variacao051(const TcbCobranca &cobranca)
{
    const bool primeiro = cobranca.Titulos.Items(0).Carteira == Carteira001::Variacao051;
    for (int i = 1; i < cobranca.Titulos.Count(); ++i)
        if ((cobranca.Titulos.Items(i).Carteira == Carteira001::Variacao051) != primeiro)
            throw SlipError(QStringLiteral("Os títulos da carteira 17-051 não podem ir no mesmo arquivo de remessa "
                                           "que os de outras carteiras: gere um arquivo para cada."));
    return primeiro;
}

QString cabecalhoArquivo(const TcbCobranca &cobranca, const TcbTitulo &primeiro, bool v051)
{
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    return MontarRegistro(240, primeiro.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, QStringLiteral("0000")),
        Campo::Literal(8, QStringLiteral("0")),
        Campo::Brancos(9, 9),
        Campo::Literal(18, InscricaoCedente(cedente.TipoInscricao)),
        Campo::Numero(19, 14, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Numero(33, 20, cedente.CodigoCedente, QStringLiteral("convênio")),
        Campo::Numero(53, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(58, 1, conta.DigitoAgencia),
        Campo::Numero(59, 12, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(71, 1, conta.DigitoConta),
        Campo::Brancos(72, 1),
        Campo::Texto(73, 30, cedente.Nome),
        Campo::Texto(103, 30, v051 ? QStringLiteral("BANCO DO BRASIL S.A.") : QStringLiteral("BANCO DO BRASIL")),
        Campo::Brancos(133, 10),
        Campo::Literal(143, QStringLiteral("1")),
        Campo::Data(144, cobranca.DataArquivo, FormatoData::DDMMAAAA),
        // The collection keeps the file's date only: the time is that of writing the file.
        Campo::Literal(152, Clock::time().toString(u"HHmmss")),
        Campo::Numero(158, 6, QString::number(cobranca.NumeroArquivo), QStringLiteral("número do arquivo")),
        Campo::Literal(164, v051 ? QStringLiteral("083") : QStringLiteral("030")),
        Campo::Zeros(167, 5),
        Campo::Literal(172, v051 ? QString(69, u' ') : FinalCabecalhoArquivoCsp()),
    });
}

QString cabecalhoLote(const TcbCobranca &cobranca, const TcbTitulo &primeiro, bool v051)
{
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    return MontarRegistro(240, primeiro.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, QStringLiteral("0001")),
        Campo::Literal(8, QStringLiteral("1")),
        Campo::Literal(9, QStringLiteral("R")),
        Campo::Literal(10, QStringLiteral("01")),
        Campo::Literal(12, v051 ? QStringLiteral("  ") : QStringLiteral("00")),
        Campo::Literal(14, v051 ? QStringLiteral("042") : QStringLiteral("020")),
        Campo::Brancos(17, 1),
        Campo::Literal(18, InscricaoCedente(cedente.TipoInscricao)),
        Campo::Numero(19, 15, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Numero(34, 20, cedente.CodigoCedente, QStringLiteral("convênio")),
        Campo::Numero(54, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(59, 1, conta.DigitoAgencia),
        Campo::Numero(60, 12, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(72, 1, conta.DigitoConta),
        Campo::Brancos(73, 1),
        Campo::Texto(74, 30, cedente.Nome),
        Campo::Brancos(104, 80),
        Campo::Numero(184, 8, QString::number(cobranca.NumeroArquivo), QStringLiteral("número do arquivo")),
        Campo::Data(192, cobranca.DataArquivo, FormatoData::DDMMAAAA),
        Campo::Literal(200, QStringLiteral("0") + QString(7, u' ')),
        Campo::Brancos(208, 33),
    });
}

QString segmentoP(int sequencia, const TcbTitulo &titulo, bool v051)
{
    const TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    const QString &documento = titulo.NumeroDocumento;
    return MontarRegistro(240, documento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, QStringLiteral("0001")),
        Campo::Literal(8, QStringLiteral("3")),
        Campo::Numero(9, 5, QString::number(sequencia), QStringLiteral("sequência")),
        Campo::Literal(14, QStringLiteral("P")),
        Campo::Brancos(15, 1),
        Campo::Literal(16, CodigoMovimento(titulo)),
        Campo::Numero(18, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(23, 1, conta.DigitoAgencia),
        Campo::Numero(24, 12, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(36, 1, conta.DigitoConta),
        Campo::Brancos(37, 1),
        Campo::Codigo(38, 20, titulo.NossoNumero, QStringLiteral("nosso número"), u'0'),
        Campo::Literal(58, v051 ? QStringLiteral("4") : QStringLiteral("1")),
        Campo::Literal(59, QStringLiteral("11")),
        Campo::Literal(61, Emissao(titulo.EmissaoBoleto)),
        Campo::Numero(63, 15, titulo.SeuNumero, QStringLiteral("seu número")),
        Campo::Data(78, titulo.DataVencimento, FormatoData::DDMMAAAA),
        Campo::Valor(86, 15, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Zeros(101, 5),
        Campo::Brancos(106, 1),
        Campo::Literal(107, Especie(titulo.EspecieDocumento, false)),
        Campo::Literal(109, titulo.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("A") : QStringLiteral("N")),
        Campo::Data(110, titulo.DataDocumento, FormatoData::DDMMAAAA),
        Campo::Literal(118, FinalSegmentoP(titulo, u'0', false)),
    });
}

Cnab240_001e104::LeiauteRetorno leiauteRetorno()
{
    return {
        banco,
        NomeBanco001.toString(),
        1,
        {33, 20},
        {48, 0},
        {45, 10},
        {106, 25},
        {74, 0},
        {134, 15},
        nullptr,
    };
}

} // namespace

QStringList Remessa(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    ExigirBanco(primeiro, banco, NomeBanco001);
    const bool v051 = variacao051(cobranca);
    return Cnab240_001e104::Remessa(
        cobranca, banco, NomeBanco001, {cabecalhoArquivo(cobranca, primeiro, v051), cabecalhoLote(cobranca, primeiro, v051)},
        [v051](int sequencia, const TcbTitulo &titulo) { return segmentoP(sequencia, titulo, v051); },
        // Variant 051 writes zeros instead of the empty totals.
        v051 ? QString(194, u'0') : FinalTrailerLoteSimples());
}

bool Ler(TcbCobranca &cobranca, const QStringList &retorno)
{
    return Cnab240_001e104::Ler(cobranca, retorno, leiauteRetorno());
}

} // namespace Cob001Cnab240
