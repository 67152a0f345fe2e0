// Unibanco CNAB 400 remittance.
#include "slips/bancos/409/cbCob409.h"

#include "slips/bancos/comum/cbCob409e422Remessa.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbCodigoBarra.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;
using namespace CamposComuns;
using CobrancaComum::Zeros;

namespace {

// Written at 77 of the header and at 140 of each detail, and passed to the shared generator.
const QString codigoBanco = u"409"_s;
// Placed at 80 as a literal, so its eight characters are what makes the blanks start at 88; a name
// of another length would no longer meet that field.
const QString nomeBanco = u"UNIBANCO"_s;

// One rule for both the assignor's type at 2 and the payer's at 219 in the detail.
QString inscricao(TTipoInscricao tipo)
{
    return CobrancaComum::Inscricao(tipo, u"03"_s);
}

QString sequencia(qsizetype numero)
{
    return QString::number(numero);
}

// Agency followed by its digit in four positions: an agency of four digits with a digit does not fit
// and is refused rather than sent without its first digit.
Campo agencia(int inicio, const TcbContaBancaria &conta)
{
    return Campo::Numero(inicio, 4, conta.CodigoAgencia.trimmed() + conta.DigitoAgencia.trimmed(), u"agência"_s);
}

// Takes the assignor from the first title and stands for the whole file.
QString cabecalho(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    // Starts and widths follow on without gaps: 27 + 4 = 31, 31 + 6 = 37, and 109 + 286 = 395. The
    // space from 109 on is filled with zeros, not blanks.
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, u"01REMESSA01"_s),
        Campo::Texto(12, 8, u"COBRANCA"_s),
        Campo::Brancos(20, 2),
        Campo::Zeros(22, 5),
        agencia(27, cedente.ContaBancaria),
        Campo::Numero(31, 6, cedente.ContaBancaria.NumeroConta, u"conta"_s),
        Campo::Texto(37, 1, cedente.ContaBancaria.DigitoConta),
        Campo::Zeros(38, 9),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Literal(77, codigoBanco),
        Campo::Literal(80, nomeBanco),
        Campo::Brancos(88, 7),
        Campo::Data(95, Cobranca409e422::DataCabecalho(cobranca), FormatoData::DDMMAA),
        Campo::Literal(101, u"01600"_s),
        Campo::Literal(106, u"BPI"_s),
        Campo::Zeros(109, 286),
        Campo::Literal(395, u"000001"_s),
    });
}

// Every instruction line, joined by line breaks (two blanks each), right-aligned in 30 characters.
Campo instrucoes(const TcbTitulo &titulo)
{
    // Right alignment means that the end of the text survives when it is too long: of 50
    // characters the last 30 are sent. "ABC" and "DEF" become "ABC  DEF", eight characters after
    // 22 blanks.
    return TextoADireita(74, 30, titulo.Instrucoes.join(u"\r\n"_s));
}

// The single record of a title; its number is given by the caller, which knows how many lines
// exist.
QString detalhe(const TcbTitulo &titulo, qsizetype numeroLinha)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    // Account and our number are padded with '0', the fill character passed to Codigo. The
    // instruction text sits in the middle of the record, from 74 to 103, so it has no record of
    // its own. The movement at 109 comes from InstrucaoRemessa and can vary by title, while the
    // literals at 157 and 392 are the same for each. The date at 151 is the title's document date.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, u"1"_s),
        Campo::Literal(2, inscricao(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, u"CPF/CNPJ do cedente"_s),
        agencia(18, conta),
        Campo::Codigo(22, 6, conta.NumeroConta, u"conta"_s, u'0'),
        Campo::Texto(28, 1, conta.DigitoConta),
        Campo::Literal(29, u"0"_s),
        Campo::Zeros(30, 8),
        Campo::Texto(38, 25, titulo.SeuNumero),
        Campo::Codigo(63, 11, titulo.NossoNumero, u"nosso número"_s, u'0'),
        instrucoes(titulo),
        Campo::Literal(104, u"R$14"_s),
        Campo::Texto(108, 1, titulo.Carteira),
        Campo::Literal(109, Cobranca409e422::InstrucaoRemessa(titulo)),
        Campo::Texto(111, 10, titulo.NumeroDocumento),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, u"valor do documento"_s),
        Campo::Literal(140, codigoBanco),
        Campo::Literal(143, u"0"_s),
        Campo::Literal(144, u"0000"_s),
        Campo::Literal(148, u"06"_s),
        Campo::Literal(150, u"N"_s),
        Campo::Data(151, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Literal(157, u"01"_s),
        Campo::Literal(159, u"00"_s),
        Campo::Valor(161, 13, JurosPorDia(titulo), u"juros"_s),
        Campo::Data(174, titulo.DataDesconto, FormatoData::DDMMAA),
        Campo::Valor(180, 13, titulo.ValorDesconto, u"desconto"_s),
        Campo::Valor(193, 13, titulo.ValorIOF, u"IOF"_s),
        Campo::Valor(206, 13, titulo.ValorAbatimento, u"abatimento"_s),
        Campo::Literal(219, inscricao(titulo.Sacado.TipoInscricao)),
        Campo::Numero(221, 14, titulo.Sacado.NumeroCPFCGC, u"CPF/CNPJ do sacado"_s),
        Campo::Texto(235, 30, titulo.Sacado.Nome),
        Campo::Brancos(265, 10),
        Campo::Texto(275, 40, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Texto(315, 12, endereco.Bairro),
        Campo::Texto(327, 8, endereco.CepDigitos(), u'0'),
        Campo::Texto(335, 15, endereco.Cidade),
        TextoADireita(350, 2, endereco.Estado),
        Campo::Brancos(352, 40),
        Campo::Literal(392, u"00"_s),
        Campo::Literal(394, u"0"_s),
        Campo::Numero(395, 6, sequencia(numeroLinha), u"sequência"_s),
    });
}

// The file number has three positions, 392 to 394, so it fits up to 999; the zeros before it end
// at 391. The first title only supplies the document number that MontarRegistro takes.
QString trailer(const TcbCobranca &cobranca, int numeroLinha)
{
    return MontarRegistro(400, cobranca.Titulos.Items(0).NumeroDocumento, {
        Campo::Literal(1, u"9"_s),
        Campo::Zeros(2, 390),
        Campo::Numero(392, 3, QString::number(cobranca.NumeroArquivo), u"número do arquivo"_s),
        Campo::Numero(395, 6, sequencia(numeroLinha), u"sequência"_s),
    });
}

bool remessaCNAB400(TcbCobranca &cobranca, QStringList &remessa)
{
    // Names just the two parts that this bank supplies, its trailer and the test for accepted
    // movements; members not named here keep their defaults.
    const Cnab400Comum::Partes partes{.trailer = trailer, .ocorrenciaAceita = Cobranca409e422::InstrucaoAceita};
    // The shared generator calls the header function, the lambda and the trailer, so the order of
    // records is decided there and this file only describes their content.
    Cnab400Comum::GerarRemessa(cobranca, remessa, codigoBanco, nomeBanco, cabecalho,
                               [](const TcbTitulo &titulo, QStringList &linhas) {
        // The number is taken from the list before the append. With the header already in it, the
        // first title gets 2 and the next 3; appending more than one record here would need size()
        // read again for each.
        linhas.append(detalhe(titulo, linhas.size() + 1));
    }, partes);
    // This function has no false result: a refusal reaches the caller as an exception.
    return true;
}

} // namespace

// The null argument stands where a generator for the other layout would go; CNAB 400 is the one
// supplied here.
bool TcbBanco409::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    return CobrancaComum::GerarRemessaPorLayout(ACobranca, Remessa, nullptr, remessaCNAB400);
}
