/*
 * Builds the bank 399 remittance as 400-character records in one of two layouts, CNR or CSB.
 * GerarRemessa settles the layout from the titles, then appends the header, the records of each
 * title and the trailer to a local list whose size gives the next sequence number. Each record is
 * a list of fields with a start position, handed to MontarRegistro. Header, trailer and layout all
 * come from Items(0), so the list needs at least one title. The caller's list is assigned only at
 * the end, so an exception on the way leaves it as it was.
 */
#include "platform/core/Clock.h"
#include "slips/bancos/399/cbCob399.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;
using namespace CamposComuns;

namespace {

// Converted once from the UTF-16 constant; it fills position 80 of both headers and is passed to
// ExigirBanco for each title.
const QString nomeBanco = QString::fromUtf16(Banco399::nome);

// Plain decimal without leading zeros; the width of six is set by the field at 395 that receives
// it.
QString sequencia(qsizetype numero)
{
    return QString::number(numero);
}

// Two-character value for position 2 of both details and position 219 of the CSB detail, so
// assignor and payer are coded by the same rule.
QString inscricao(TTipoInscricao tipo)
{
    return CobrancaComum::Inscricao(tipo, u"03"_s);
}

// The first title's product chooses the file (CSB, or CNR for any other carteira), and every title
// must be of that product: a title of another carteira would reach the bank in the wrong layout.
bool remessaCSB(const TcbTituloList &titulos)
{
    // Only an exact CSB selects the CSB layout. Were the first title's product neither CSB nor
    // CNR, csb would be false and produto CNR, and the loop below would then refuse that first
    // title.
    const bool csb = Banco399::ProdutoDaCarteira(titulos.Items(0).Carteira) == Banco399::Produto::CSB;
    const Banco399::Produto produto = csb ? Banco399::Produto::CSB : Banco399::Produto::CNR;
    // Starts at 0, not 1, so the first title is held to the chosen product as well. The whole list
    // is checked before any record is built.
    for (int i = 0; i < titulos.Count(); ++i) {
        const TcbTitulo &titulo = titulos.Items(i);
        if (Banco399::ProdutoDaCarteira(titulo.Carteira) != produto)
            throw SlipError(u"O arquivo de remessa do banco 399 - HSBC é da carteira \"%1\", a do primeiro título: "
                            "o título %2 da carteira \"%3\" deve ir em outro arquivo."_s
                                .arg(csb ? u"CSB - Cobrança com registro"_s : u"CNR - Cobrança sem registro"_s,
                                     titulo.NumeroDocumento, titulo.Carteira));
    }
    return csb;
}

// ---- CNR ----

QString cabecalhoCNR(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    // Each start is the previous start plus the previous width, for example 47 + 30 = 77 and 77 +
    // 3 = 80, up to 395 + 6 = 401. Changing a width means moving every later field. The date takes
    // eight digits here (95 to 102), unlike the six of the CSB header, and is followed by the time
    // at 111.
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, u"01REMESSA01"_s),
        Campo::Texto(12, 15, u"COBRANCA CNR"_s),
        Campo::Numero(27, 10, cedente.CodigoCedente, u"código do cedente"_s),
        Campo::Brancos(37, 10),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Literal(77, u"399"_s),
        Campo::Texto(80, 15, nomeBanco),
        Campo::Data(95, cobranca.DataArquivo, FormatoData::DDMMAAAA),
        Campo::Literal(103, u"01600BPI"_s),
        Campo::Literal(111, Clock::time().toString(u"HHmmss")),
        Campo::Literal(117, u"0110"_s),
        Campo::Literal(121, u"4"_s),
        Campo::Brancos(122, 1),
        Campo::Literal(123, u"09"_s),
        Campo::Literal(125, u"020"_s),
        Campo::Brancos(128, 220),
        Campo::Literal(348, u"Y2K"_s),
        Campo::Brancos(351, 43),
        Campo::Literal(394, u"2"_s),
        Campo::Literal(395, u"000001"_s),
    });
}

// First of the two records of a CNR title. It carries neither discount, interest nor the payer's
// registration number, which only the CSB detail has fields for.
QString detalheCNR(const TcbTitulo &titulo, qsizetype numeroLinha)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    // The field at 41 joins the trimmed our number and its check group into one number of at most
    // 13 digits; trimming comes first because a trailing blank would otherwise stand between the
    // two parts. The due date has eight digits, so the amount starts at 121 + 8 = 129.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, u"1"_s),
        Campo::Literal(2, inscricao(cedente.TipoInscricao)),
        Campo::Numero(4, 10, cedente.CodigoCedente, u"código do cedente"_s),
        Campo::Brancos(14, 24),
        Campo::Literal(38, u"000"_s),
        Campo::Numero(41, 13, titulo.NossoNumero.trimmed() + Banco399::GrupoVerificadorCNR(titulo), u"nosso número"_s),
        Campo::Brancos(54, 54),
        Campo::Literal(108, u"0"_s),
        Campo::Literal(109, u"01"_s),
        Campo::Literal(111, u"001001001"_s),
        Campo::Brancos(120, 1),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAAAA),
        Campo::Valor(129, 12, titulo.ValorDocumento, u"valor do documento"_s),
        Campo::Literal(141, u"399"_s),
        Campo::Brancos(144, 4),
        Campo::Literal(148, u"99"_s),
        Campo::Literal(150, u"N"_s),
        Campo::Brancos(151, 68),
        Campo::Literal(219, u"98"_s),
        Campo::Brancos(221, 6),
        Campo::Texto(227, 8, endereco.CepDigitos(), u'0'),
        Campo::Texto(235, 40, titulo.Sacado.Nome),
        Campo::Texto(275, 40, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Texto(315, 15, endereco.Bairro),
        Campo::Brancos(330, 5),
        Campo::Texto(335, 15, endereco.Cidade),
        Campo::Texto(350, 2, endereco.Estado),
        Campo::Brancos(352, 43),
        Campo::Numero(395, 6, sequencia(numeroLinha), u"sequência"_s),
    });
}

// Instruction line k of the message record: right-aligned in 42 characters (a longer line keeps its
// last 42); a missing or empty line gives blanks.
Campo instrucaoLinha(const TcbTitulo &titulo, int k)
{
    // For k = 0 the line starts at 2, and for k = 6 at 2 + 42 * 6 = 254, ending at 295, just
    // before the blanks at 296. value(k) gives an empty string past the end of the list, so a
    // title with two instructions needs no special case.
    return TextoADireita(2 + 42 * k, 42, titulo.Instrucoes.value(k));
}

// Second record of a CNR title, written even when the title has no instructions. It has room for
// seven lines of 42 characters; an eighth instruction is not sent.
QString mensagemCNR(const TcbTitulo &titulo, qsizetype numeroLinha)
{
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, u"2"_s),
        instrucaoLinha(titulo, 0),
        instrucaoLinha(titulo, 1),
        instrucaoLinha(titulo, 2),
        instrucaoLinha(titulo, 3),
        instrucaoLinha(titulo, 4),
        instrucaoLinha(titulo, 5),
        instrucaoLinha(titulo, 6),
        Campo::Brancos(296, 99),
        Campo::Numero(395, 6, sequencia(numeroLinha), u"sequência"_s),
    });
}

// ---- CSB ----

QString agenciaEConta(const TcbContaBancaria &conta)
{
    // Each part is trimmed by itself, since a blank left between two parts would end up inside the
    // number. With agency "1234", account "567890" and digit "1" the result is "12345678901",
    // exactly the 11 digits of the fields at 34 and 25.
    return conta.CodigoAgencia.trimmed() + conta.NumeroConta.trimmed() + conta.DigitoConta.trimmed();
}

// The assignor is read from the first title only and stands for the whole file.
QString cabecalhoCSB(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    // The agency appears twice: alone at 28 and again as the start of the 11 digits at 34. The
    // literal at 101 keeps its two trailing blanks because it must fill ten positions, up to the
    // next field at 111.
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, u"01REMESSA01"_s),
        Campo::Texto(12, 15, u"COBRANCA"_s),
        Campo::Literal(27, u"0"_s),
        Campo::Numero(28, 4, cedente.ContaBancaria.CodigoAgencia, u"agência"_s),
        Campo::Literal(32, u"55"_s),
        Campo::Numero(34, 11, agenciaEConta(cedente.ContaBancaria), u"agência e conta"_s),
        Campo::Brancos(45, 2),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Literal(77, u"399"_s),
        Campo::Texto(80, 15, nomeBanco),
        Campo::Data(95, cobranca.DataArquivo, FormatoData::DDMMAA),
        Campo::Literal(101, u"01600BPI  "_s),
        Campo::Literal(111, u"LANCV08"_s),
        Campo::Brancos(118, 277),
        Campo::Literal(395, u"000001"_s),
    });
}

// With "2" in RemessaBoletoEmissao the number is assignor code (5), our number (5) and their Modulo11
// base 7; otherwise the our number followed by its check digit.
QString textoNumeroCSB(const TcbTitulo &titulo)
{
    // The joined form has 5 + 5 + 1 = 11 digits, the width of the number field at 63 in the
    // detail.
    if (titulo.Cedente.RemessaBoletoEmissao == u"2") {
        const QString numero = NumeroQueCabe(titulo.Cedente.CodigoCedente, 5, u"código do cedente"_s, titulo)
                             + NumeroQueCabe(titulo.NossoNumero, 5, u"nosso número"_s, titulo);
        // The digit covers the assignor code as well as the our number, so the same our number
        // gets a digit that depends on the assignor.
        return numero + Modulo11(numero, 7, false);
    }
    return titulo.NossoNumero.trimmed() + Banco399::DigitoCSB(titulo.NossoNumero);
}

// Goes into position 148. The value "2" also switches textoNumeroCSB to the joined number, so both
// functions must keep reading the same setting in the same way.
QString especieCSB(const QString &emissao)
{
    if (emissao == u"1")
        return u"09"_s;
    if (emissao == u"2")
        return u"98"_s;
    // Any other value, an empty one included, ends here.
    return u"01"_s;
}

// "30" days when the number is below 1, else the number in two digits.
Campo diasProtestoCSB(const TcbCedente &cedente)
{
    // Must test the same text as the field at 157 of the detail: there "Sim" gives "75" and
    // anything else "00", which goes with the two blanks here.
    if (cedente.RemessaProtestar != u"Sim")
        return Campo::Brancos(392, 2);
    if (ConverterInteiro(cedente.RemessaProtestarDias.trimmed()) < 1)
        return Campo::Literal(392, u"30"_s);
    return DiasProtesto(392, cedente.RemessaProtestarDias);
}

QString detalheCSB(const TcbTitulo &titulo, qsizetype numeroLinha)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    // Worked out once because three fields use it: 25 positions at 38, 11 at 63 and the last ten
    // digits at 111. For "12345678901" the field at 111 gets "2345678901".
    const QString numero = textoNumeroCSB(titulo);
    // The discount date and value are written three times, at 74 and 80, at 91 and 97, and at 174
    // and 180, from the same title fields. The date at 151 is today's date, not one taken from the
    // title. Daily interest passes through Milesimos into a Numero field, while the other amounts
    // use Valor. Starts and widths follow on without gaps, for example 275 + 38 = 313.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, u"1"_s),
        Campo::Literal(2, inscricao(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, u"CPF/CNPJ do cedente"_s),
        Campo::Literal(18, u"0"_s),
        Campo::Numero(19, 4, conta.CodigoAgencia, u"agência"_s),
        Campo::Literal(23, u"55"_s),
        Campo::Numero(25, 11, agenciaEConta(conta), u"agência e conta"_s),
        Campo::Brancos(36, 2),
        Campo::Numero(38, 25, numero, u"nosso número"_s),
        Campo::Numero(63, 11, numero, u"nosso número"_s),
        Campo::Data(74, titulo.DataDesconto, FormatoData::DDMMAA),
        Campo::Valor(80, 11, titulo.ValorDesconto, u"desconto"_s),
        Campo::Data(91, titulo.DataDesconto, FormatoData::DDMMAA),
        Campo::Valor(97, 11, titulo.ValorDesconto, u"desconto"_s),
        Campo::Literal(108, u"1"_s),
        Campo::Literal(109, u"01"_s),
        // The document-number field takes the number's last ten digits (11 with the check digit).
        Campo::UltimosDigitos(111, 10, numero),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, u"valor do documento"_s),
        Campo::Literal(140, u"399"_s),
        Campo::Literal(143, u"00000"_s),
        Campo::Literal(148, especieCSB(cedente.RemessaBoletoEmissao)),
        Campo::Literal(150, u"N"_s),
        Campo::Data(151, Clock::today(), FormatoData::DDMMAA),
        Campo::Literal(157, cedente.RemessaProtestar == u"Sim" ? u"75"_s : u"00"_s),
        Campo::Literal(159, u"00"_s),
        Campo::Numero(161, 13, Milesimos(JurosPorDia(titulo)), u"juros"_s),
        Campo::Data(174, titulo.DataDesconto, FormatoData::DDMMAA),
        Campo::Valor(180, 13, titulo.ValorDesconto, u"desconto"_s),
        Campo::Valor(193, 13, titulo.ValorIOF, u"IOF"_s),
        Campo::Valor(206, 13, titulo.ValorAbatimento, u"abatimento"_s),
        Campo::Literal(219, inscricao(titulo.Sacado.TipoInscricao)),
        Campo::Numero(221, 14, titulo.Sacado.NumeroCPFCGC, u"CPF/CNPJ do sacado"_s),
        Campo::Texto(235, 40, titulo.Sacado.Nome),
        Campo::Texto(275, 38, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Brancos(313, 2),
        Campo::Texto(315, 12, endereco.Bairro),
        Campo::Texto(327, 8, endereco.CepDigitos(), u'0'),
        Campo::Texto(335, 15, endereco.Cidade),
        Campo::Texto(350, 2, endereco.Estado),
        Campo::Brancos(352, 40),
        diasProtestoCSB(cedente),
        Campo::Literal(394, u"9"_s),
        Campo::Numero(395, 6, sequencia(numeroLinha), u"sequência"_s),
    });
}

// Serves both layouts and carries no totals, only the type, blanks from 2 to 394 and its own
// number. The title is needed just for the document number that MontarRegistro takes.
QString trailer(const TcbTitulo &primeiro, qsizetype numeroLinha)
{
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, u"9"_s),
        Campo::Brancos(2, 393),
        Campo::Numero(395, 6, sequencia(numeroLinha), u"sequência"_s),
    });
}

} // namespace

// CNR: header, a detail and a message line per title, trailer. CSB: header, a detail per title,
// trailer. Every detail carries the movement "01" (registration), so any other occurrence is refused.
bool Banco399::GerarRemessa(TcbCobranca &cobranca, QStringList &remessa)
{
    const TcbTituloList &titulos = cobranca.Titulos;
    // Runs before the header is built, so a mixed list is refused before any record exists.
    const bool csb = remessaCSB(titulos);
    const QString banco = QString::fromUtf16(codigo);
    // The header is hard-coded as record 000001; with it in the list, size() + 1 gives 2 for the
    // first detail.
    QStringList linhas{csb ? cabecalhoCSB(cobranca) : cabecalhoCNR(cobranca)};
    for (int i = 0; i < titulos.Count(); ++i) {
        const TcbTitulo &titulo = titulos.Items(i);
        // Both checks come before the title's records are built, and a refusal in either ends the
        // whole file, not just this title.
        CobrancaComum::ExigirBanco(titulo, banco, nomeBanco);
        CobrancaComum::ExigirRegistro(titulo);
        if (csb) {
            linhas.append(detalheCSB(titulo, linhas.size() + 1));
        } else {
            linhas.append(detalheCNR(titulo, linhas.size() + 1));
            // size() is read again after the detail was appended, so the message gets the next
            // number: the first CNR title takes 2 and 3, the second 4 and 5.
            linhas.append(mensagemCNR(titulo, linhas.size() + 1));
        }
    }
    // The trailer's number equals the total of records. Three titles give 8 in a CNR file (1 + 3 *
    // 2 + 1) and 5 in a CSB file.
    linhas.append(trailer(titulos.Items(0), linhas.size() + 1));
    remessa = linhas;
    return true;
}
