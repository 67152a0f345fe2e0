/*
 * Builds the CNAB 400 remittance of bank 756, a list of 400-character records. GerarRemessaCNAB400
 * clears the list, writes a header from the first title, then one detail per title after its
 * checks, and closes with a trailer. Each record is put together by MontarRegistro from fields
 * that state their own start position, and the last field of each holds its place in the file. The
 * our number and its digit follow the carteira rules of the Banco756 namespace.
 */
#include "platform/core/Currency.h"
#include "slips/bancos/756/cbCob756Regras.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;
using namespace CobrancaComum;

namespace {

// A copy of the code as QString, private to this file through the unnamed namespace; it fills the
// bank field of the details and is what each title's bank is checked against.
const QString banco = QString::fromUtf16(Banco756::codigo);

// One cedente speaks for the whole file: agency, code and name are those of the first title, and
// later titles are not compared with it here.
QString Cabecalho(const TcbCobranca &cobranca, const TcbTitulo &primeiro)
{
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, u"01REMESSA01COBRANÇA"_s),
        Campo::Brancos(20, 7),
        Campo::Numero(27, 4, conta.CodigoAgencia, u"agência"_s),
        Campo::Numero(31, 1, conta.DigitoAgencia, u"dígito da agência"_s),
        Campo::Numero(32, 8, cedente.CodigoCedente, u"código do cedente"_s),
        Campo::Numero(40, 1, cedente.DigitoCodigoCedente, u"dígito do código do cedente"_s),
        Campo::Brancos(41, 6),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Texto(77, 18, u"756BANCOOBCED"_s),
        Campo::Data(95, cobranca.DataArquivo, FormatoData::DDMMAA),
        Campo::Numero(101, 7, QString::number(cobranca.NumeroArquivo), u"número do arquivo"_s),
        Campo::Brancos(108, 287),
        Campo::Literal(395, u"000001"_s),
    });
}

// Positions 63-74: the our number with its check digit, or zeros when the bank numbers the slips.
Campo NossoNumero(const TcbTitulo &titulo)
{
    // Tested first, so that with "1" neither the split into year and number nor the check digit is
    // worked out.
    if (titulo.Cedente.RemessaBoletoEmissao == u"1")
        return Campo::Zeros(63, 12);
    QString numero = titulo.NossoNumero;
    if (Banco756::EhCooperativa(Banco756::CarteiraDe(titulo.Carteira))) {
        const Banco756::NossoNumeroComAno nosso = Banco756::NossoNumeroCooperativa(titulo.NossoNumero);
        numero = nosso.ano + nosso.numero;
    }
    // Our number 1234567 with digit 8 makes 12345678, which is sent right-aligned in twelve places
    // as 000012345678.
    return Campo::Numero(63, 12, numero + FormatarCampo(Banco756::DigitoNossoNumero(titulo), 1, Alinhamento::Direita, u'0'),
                         u"nosso número"_s);
}

// Interest and fine are sent as monthly figures: the daily figure times 30, in cents.
Campo Mensal(int inicio, Currency valor, const QString &nome)
{
    // With 2.00 as the daily figure the field holds 60.00, that is 006000.
    return Campo::Valor(inicio, 6, valor * qint64(30), nome);
}

// Position 111 repeats the our number without its check digit, while the field at 63 carries it
// with the digit. Interest starts from the title's ValorMoraJuros, taken as a daily amount.
QString Detalhe(int linha, const TcbTitulo &titulo)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const TcbPessoa &sacado = titulo.Sacado;
    const TcbEndereco &endereco = sacado.Endereco;
    const bool semRegistro = Banco756::CarteiraDe(titulo.Carteira) == Banco756::Carteira::ConvenioSemRegistro;
    // Start and width must stay in step: the last field begins at 395 and its six digits end the
    // record at 400.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, u"1"_s),
        Campo::Literal(2, Inscricao(cedente.TipoInscricao, u"03"_s)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, u"CPF/CNPJ do cedente"_s),
        Campo::Numero(18, 4, conta.CodigoAgencia, u"agência"_s),
        Campo::Numero(22, 1, conta.DigitoAgencia, u"dígito da agência"_s),
        Campo::Numero(23, 8, conta.NumeroConta, u"conta"_s),
        Campo::Numero(31, 1, conta.DigitoConta, u"dígito da conta"_s),
        Campo::Literal(32, u"000000"_s),
        Campo::Brancos(38, 25),
        NossoNumero(titulo),
        Campo::Literal(75, u"01"_s),
        Campo::Literal(77, u"00"_s),
        Campo::Brancos(79, 4),
        Campo::Literal(83, u"OU "_s),
        Campo::Literal(86, u"000"_s),
        Campo::Literal(89, u"0"_s),
        Campo::Literal(90, u"00000"_s),
        Campo::Literal(95, u"0"_s),
        Campo::Literal(96, u"000000"_s),
        Campo::Brancos(102, 5),
        Campo::Literal(107, semRegistro ? u"02"_s : u"01"_s),
        Campo::Literal(109, u"01"_s),
        Campo::Numero(111, 10, titulo.NossoNumero, u"nosso número"_s),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, u"valor do título"_s),
        Campo::Literal(140, banco),
        Campo::Numero(143, 4, conta.CodigoAgencia, u"agência"_s),
        Campo::Literal(147, u"0"_s),
        Campo::Literal(148, u"01"_s),
        Campo::Literal(150, u"1"_s),
        Campo::Data(151, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Literal(157, u"01"_s),
        Campo::Literal(159, u"07"_s),
        Mensal(161, titulo.ValorMoraJuros, u"juros"_s),
        Mensal(167, titulo.ValorMulta, u"multa"_s),
        Campo::Brancos(173, 1),
        Campo::Data(174, titulo.DataDesconto, FormatoData::DDMMAA),
        Campo::Valor(180, 13, titulo.ValorDesconto, u"desconto"_s),
        Campo::Literal(193, u"9"_s),
        Campo::Valor(194, 12, titulo.ValorIOF, u"IOF"_s),
        Campo::Valor(206, 13, titulo.ValorAbatimento, u"abatimento"_s),
        Campo::Literal(219, Inscricao(sacado.TipoInscricao, u"03"_s)),
        Campo::Numero(221, 14, sacado.NumeroCPFCGC, u"CPF/CNPJ do sacado"_s),
        Campo::Texto(235, 40, sacado.Nome),
        Campo::Texto(275, 37, EnderecoSacado(endereco)),
        Campo::Texto(312, 15, endereco.Bairro),
        Campo::Numero(327, 8, endereco.CepDigitos(), u"CEP"_s),
        Campo::Texto(335, 15, endereco.Cidade),
        Campo::Texto(350, 2, endereco.Estado),
        Campo::Brancos(352, 41),
        Campo::Literal(393, u"00"_s),
        Campo::Numero(395, 6, QString::number(linha), u"sequência"_s),
    });
}

// Only the type "9" and the sequence number are filled; the 393 blanks between them reach from
// position 2 to 394.
QString Trailer(int linha, const QString &documento)
{
    return MontarRegistro(400, documento, {
        Campo::Literal(1, u"9"_s),
        Campo::Brancos(2, 393),
        Campo::Numero(395, 6, QString::number(linha), u"sequência"_s),
    });
}

} // namespace

// The title list must not be empty. Anything the caller had in remessa is dropped at the start,
// and an exception from a check leaves an unfinished list without a trailer.
bool Banco756::GerarRemessaCNAB400(TcbCobranca &cobranca, QStringList &remessa)
{
    remessa.clear();
    const TcbTituloList &titulos = cobranca.Titulos;
    remessa << Cabecalho(cobranca, titulos.Items(0));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TcbTitulo &titulo = titulos.Items(i);
        // These checks come before Detalhe so that a title of another bank is not written under
        // this bank's code.
        ExigirBanco(titulo, banco, QString::fromUtf16(nome));
        ExigirRegistro(titulo);
        // Numbers follow list order: index 0 is record 2, index 1 record 3.
        remessa << Detalhe(i + 2, titulo);
    }
    // The number continues after the last detail: with two titles the details are 2 and 3 and the
    // trailer is 4.
    remessa << Trailer(titulos.Count() + 2, titulos.Items(0).NumeroDocumento);
    return true;
}
