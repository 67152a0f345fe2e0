// Banestes CNAB 400 remittance.
#include "slips/bancos/021/cbCob021.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbRegistroArquivo.h"

namespace {

const QString banco = QStringLiteral("021");
const QString nomeBanco = QStringLiteral("BANESTES");

// The assignor at position 2 and the payer at 219 both go through here, so the same "03" is handed
// to the shared routine for the two.
QString inscricao(TTipoInscricao tipo)
{
    return CobrancaComum::Inscricao(tipo, QStringLiteral("03"));
}

// The first title's assignor speaks for the whole file, so the list must hold at least one title.
// The fields join without a gap, each starting where the one before ends (12 + 15 = 27, 27 + 11 =
// 38) up to position 400; a changed width moves every later start.
QString cabecalho(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("01REMESSA01")),
        Campo::Texto(12, 15, QStringLiteral("COBRANCA")),
        Campo::Numero(27, 11, cedente.ContaBancaria.NumeroConta, QStringLiteral("conta")),
        Campo::Brancos(38, 9),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Numero(77, 3, cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("banco")),
        Campo::Texto(80, 8, nomeBanco),
        Campo::Brancos(88, 7),
        Campo::Data(95, cobranca.DataArquivo, FormatoData::DDMMAA),
        Campo::Brancos(101, 294),
        Campo::Literal(395, QStringLiteral("000001")),
    });
}

// `digitos` comes from the caller because the check digits are a method of the driver and this is
// a free function. It goes in as a literal, which has no width of its own, so it must be exactly
// two characters to fill positions 71 and 72. The three zeros at 127 and the ten digits at 130
// together take up the 13 positions before the bank code at 140.
QString detalhe(const TcbTitulo &titulo, const QString &digitos, int sequencia)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    // This one choice sets two fields that must agree: "00000" at 143 with "21" at 148 when the
    // bank issues the slip, "00501" with "01" otherwise. Any setting but the exact text "1" counts
    // as the second case.
    const bool bancoEmite = cedente.RemessaBoletoEmissao == u"1";
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("1")),
        Campo::Literal(2, inscricao(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Numero(18, 11, cedente.ContaBancaria.NumeroConta, QStringLiteral("conta")),
        Campo::Brancos(29, 9),
        Campo::Texto(38, 25, titulo.SeuNumero),
        Campo::Numero(63, 8, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Literal(71, digitos),
        Campo::Literal(73, QStringLiteral("1")),
        Campo::Valor(74, 9, titulo.ValorMulta, QStringLiteral("multa")),
        Campo::Brancos(83, 6),
        Campo::Literal(89, QStringLiteral("0000")),
        Campo::Literal(93, QStringLiteral("0")),
        Campo::Zeros(94, 14),
        Campo::Literal(108, QStringLiteral("1")),
        Campo::Literal(109, QStringLiteral("01")),
        Campo::Texto(111, 10, titulo.NumeroDocumento),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Literal(127, QStringLiteral("000")),
        Campo::Valor(130, 10, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Numero(140, 3, cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("banco")),
        Campo::Literal(143, bancoEmite ? QStringLiteral("00000") : QStringLiteral("00501")),
        Campo::Literal(148, bancoEmite ? QStringLiteral("21") : QStringLiteral("01")),
        Campo::Literal(150, QStringLiteral("N")),
        Campo::Data(151, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Literal(157, QStringLiteral("0000")),
        Campo::Literal(161, QStringLiteral("9")),
        Campo::Zeros(162, 57),
        Campo::Literal(219, inscricao(titulo.Sacado.TipoInscricao)),
        Campo::Numero(221, 14, titulo.Sacado.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do sacado")),
        Campo::Texto(235, 40, titulo.Sacado.Nome),
        Cnab400Comum::EnderecoSacado(275, endereco),
        Campo::Brancos(352, 40),
        Campo::Literal(392, QStringLiteral("00")),
        Campo::Literal(394, QStringLiteral("0")),
        Campo::Numero(395, 6, QString::number(sequencia), QStringLiteral("sequência")),
    });
}

} // namespace

bool TcbBanco021::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    // The shared routine gets the header as a function and the detail as a lambda, which captures
    // `this` to reach the check digits. This method has no false result of its own.
    Cnab400Comum::GerarRemessa(ACobranca, Remessa, banco, nomeBanco, cabecalho,
                               [this](const TcbTitulo &titulo, QStringList &remessa) {
        // The sequence number is the count of records already in the list plus this one: after the
        // header alone, the first title gets 2. Taking it from the size keeps numbers and order in
        // step, provided that one record is appended per call.
        remessa.append(detalhe(titulo, CalcularDigitoNossoNumero(titulo), int(remessa.size()) + 1));
    });
    return true;
}
