// Credisis CNAB 400 remittance.
#include "slips/bancos/097/cbCob097.h"

#include "platform/core/Clock.h"
#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

namespace {

const QString banco = QStringLiteral("097");
const QString nomeBanco = QStringLiteral("CREDISIS");

QString inscricao(TTipoInscricao tipo)
{
    return CobrancaComum::Inscricao(tipo, QStringLiteral("03"));
}

// Days from the due date to `data` in two digits; a title without that date writes "00", and a count
// below 0 or above 99 refuses the file.
Campo diasAposVencimento(int inicio, const TcbTitulo &titulo, const QDate &data, const QString &nome)
{
    if (!data.isValid())
        return Campo::Zeros(inicio, 2);
    // The due date comes first in the call, so a date after it counts as positive: due on the 10th
    // with interest from the 15th writes "05".
    return Campo::Numero(inicio, 2, QString::number(DiasEntreDatas(titulo.DataVencimento, data)), nome);
}

// Everything about the assignor comes from the first title, so titles of a second assignor in the
// same collection would travel under the first one's name and account. The collection must hold at
// least one title.
QString cabecalho(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    // Starts count from 1 and the fields leave no gap: each start plus its width is the next
    // start, as in 12 + 8 = 20, up to 395 + 6 = 401, one past the record. Widening a field means
    // moving its neighbours. The file number goes in positions 101-107, where this bank's return
    // reader also looks for it.
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("01REMESSA01")),
        Campo::Literal(12, QStringLiteral("COBRANCA")),
        Campo::Brancos(20, 7),
        Cob001e104::NumeroADireita(27, 4, conta.CodigoAgencia, u' ', QStringLiteral("agência"), primeiro.NumeroDocumento),
        Campo::Brancos(31, 1),
        Campo::Numero(32, 8, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(40, 1, conta.DigitoConta, u'0'),
        Campo::Brancos(41, 6),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Texto(77, 18, QStringLiteral("097CENTRALCRED")),
        Campo::Data(95, Clock::today(), FormatoData::DDMMAA),
        Campo::Numero(101, 7, QString::number(cobranca.NumeroArquivo), QStringLiteral("número do arquivo")),
        Campo::Brancos(108, 287),
        Campo::Literal(395, QStringLiteral("000001")),
    });
}

// Builds the single line a title has in this file. `linha` is the line's number within the file,
// counted with the header, and closes the record at 395-400.
QString detalhe(const TcbTitulo &titulo, int linha)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    const QString codigoCedente = QStringLiteral("código do cedente");
    const QString nossoNumero = QStringLiteral("nosso número");
    // With "2" the assignor code and our number of positions 53-62 are repeated at 64-73 after a
    // "0" at 63. With other values those eleven positions are zeros.
    const bool clienteEmite = cedente.RemessaBoletoEmissao == u"2";
    // Only the exact text "Sim" sends the rates; otherwise both are zero. The day counts at 175
    // and 179 do not look at this flag and still follow the title's dates.
    const bool jurosMulta = cedente.RemessaExibirJurosMulta == u"Sim";
    // Interest as a monthly rate and the fine as a rate, both with four decimals.
    const qint64 juros = jurosMulta ? CamposComuns::TaxaJurosPorDia(titulo).raw() * 30 : 0;
    // The raw value is the rate times 10000, so a fine of 2% is 20000 and is written "020000". A
    // daily interest rate of 0.0333 has raw 333, and 333 * 30 = 9990 gives "009990". Six digits
    // hold rates up to 99.9999.
    const qint64 multa = jurosMulta ? titulo.ValorMulta.raw() : 0;
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("1")),
        Campo::Literal(2, inscricao(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Numero(18, 4, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Brancos(22, 1),
        Campo::Numero(23, 8, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Numero(31, 1, conta.DigitoConta, QStringLiteral("dígito da conta")),
        Campo::Brancos(32, 6),
        Campo::Zeros(38, 15),
        Campo::Numero(53, 4, cedente.CodigoCedente, codigoCedente),
        Campo::Numero(57, 6, titulo.NossoNumero, nossoNumero),
        clienteEmite ? Campo::Literal(63, QStringLiteral("0")) : Campo::Zeros(63, 1),
        clienteEmite ? Campo::Numero(64, 4, cedente.CodigoCedente, codigoCedente) : Campo::Zeros(64, 4),
        clienteEmite ? Campo::Numero(68, 6, titulo.NossoNumero, nossoNumero) : Campo::Zeros(68, 6),
        Campo::Brancos(74, 37),
        Campo::Texto(111, 10, titulo.NumeroDocumento),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Brancos(140, 11),
        Campo::Data(151, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Brancos(157, 4),
        Campo::Numero(161, 6, QString::number(juros), QStringLiteral("juros")),
        Campo::Numero(167, 6, QString::number(multa), QStringLiteral("multa")),
        Campo::Literal(173, QStringLiteral("01")),
        diasAposVencimento(175, titulo, titulo.DataMoraJuros, QStringLiteral("dias até os juros")),
        Campo::Literal(177, QStringLiteral("01")),
        diasAposVencimento(179, titulo, titulo.DataMulta, QStringLiteral("dias até a multa")),
        Campo::Brancos(181, 25),
        Campo::Valor(206, 13, titulo.ValorDesconto, QStringLiteral("desconto")),
        Campo::Literal(219, inscricao(titulo.Sacado.TipoInscricao)),
        Campo::Numero(221, 14, titulo.Sacado.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do sacado")),
        Campo::Texto(235, 40, titulo.Sacado.Nome),
        Campo::Texto(275, 37, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Texto(312, 15, endereco.Bairro),
        Campo::Texto(327, 8, endereco.CepDigitos(), u'0'),
        Campo::Texto(335, 15, endereco.Cidade),
        Cob001e104::Estado(350, endereco.Estado),
        Campo::Brancos(352, 25),
        Campo::Literal(377, QStringLiteral("0")),
        Campo::Brancos(378, 17),
        Campo::Numero(395, 6, QString::number(linha), QStringLiteral("sequência")),
    });
}

// The shared generator gets the two parts that belong to this bank, the header function and the
// detail function, and fills `remessa`. There is no path that returns false.
bool gerarCnab400(TcbCobranca &cobranca, QStringList &remessa)
{
    Cnab400Comum::GerarRemessa(cobranca, remessa, banco, nomeBanco, cabecalho,
                               [](const TcbTitulo &titulo, QStringList &linhas) {
        // The number is taken before the line is appended. With only the header in the list the
        // size is 1, so the first title gets 2, which follows the "000001" fixed in the header. A
        // title that produced two lines would need the count taken again for the second.
        linhas.append(detalhe(titulo, int(linhas.size()) + 1));
    });
    return true;
}

} // namespace

bool TcbBanco097::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    // Only the CNAB 400 generator is supplied; the null pointer leaves the other layout without
    // one.
    return CobrancaComum::GerarRemessaPorLayout(ACobranca, Remessa, nullptr, gerarCnab400);
}
