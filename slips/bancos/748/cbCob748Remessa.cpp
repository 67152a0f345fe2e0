/*
 * Writes the remittance lines of bank 748 in two layouts. Banco748::GerarRemessaCNAB240 relies on
 * the shared Cnab240Cooperativas builders and produces a P and a Q segment for each title.
 * Banco748::GerarRemessaCNAB400 uses the record functions defined here: one header, one detail per
 * title and one trailer. Both clear the caller's list, take the header and trailer data from the
 * first title, and so need a list with at least one title. Lines are appended as they are built,
 * so an exception midway leaves a partial list that must not be used.
 */
#include "platform/core/Clock.h"
#include "slips/bancos/748/cbCob748.h"
#include "slips/bancos/comum/cbCob756e748Remessa.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// These are built at start-up from constexpr arrays, which are constant data, so they do not
// depend on the order in which source files are initialised.
const QString banco = QString::fromUtf16(Banco748::codigo);
const QString nomeBanco = QString::fromUtf16(Banco748::nome);

// The assignor code of the CNAB 400 header and trailer is its last five digits: the two before
// them are the branch ("posto") that the slip's code carries as well.
Campo CodigoCedente5(int inicio, const TcbTitulo &titulo)
{
    // A code of "0212345" is sent as "12345", without the leading "02".
    return Campo::UltimosDigitos(inicio, 5, titulo.Cedente.CodigoCedente);
}

QString Cabecalho400(const TcbTitulo &primeiro)
{
    const TcbCedente &cedente = primeiro.Cedente;
    // Fields are given by start position and length and adjoin each other up to position 400, so
    // changing one length means moving its neighbours. The date here has eight digits, year first,
    // and fills 95 to 102.
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, u"01REMESSA01"_s),
        Campo::Texto(12, 15, u"COBRANCA"_s),
        CodigoCedente5(27, primeiro),
        Campo::Numero(32, 14, cedente.NumeroCPFCGC, u"CPF/CNPJ do cedente"_s),
        Campo::Brancos(46, 31),
        Campo::Literal(77, banco),
        Campo::Texto(80, 15, nomeBanco),
        Campo::Data(95, Clock::today(), FormatoData::AAAAMMDD),
        Campo::Brancos(103, 8),
        Campo::Numero(111, 7, cedente.RemessaNumero, u"número da remessa"_s),
        Campo::Brancos(118, 273),
        Campo::Literal(391, u"2.00"_s),
        Campo::Literal(395, u"000001"_s),
    });
}

// The year, "3", the number and the check digit. A number that is not the stored form (yy and five
// digits) is refused when it has more than five digits.
QString NossoNumeroCompleto(const TcbTitulo &titulo)
{
    // The formatted text is thrown away: the call is there only for the error it raises. "123456"
    // is refused, while "2400123", being seven characters long, skips the check because its first
    // two are the year.
    if (titulo.NossoNumero.size() != 7)
        Campo::Numero(1, 5, titulo.NossoNumero, u"nosso número"_s).formatado(titulo.NumeroDocumento);
    // Year 2, "3", number 5 and digit 1 make nine characters. The detail places them as a literal
    // at 48 with no width of its own, and the next field starts at 57, so this length must hold.
    return Banco748::NossoNumeroSemDigito(titulo)
         + FormatarCampo(Banco748::DigitoNossoNumero(titulo), 1, Alinhamento::Direita, u'0');
}

QString Detalhe400(int linha, const TcbTitulo &titulo)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbPessoa &sacado = titulo.Sacado;
    // One flag drives both position 72 (S or N) and position 74 (A or B), which keeps the two
    // consistent. Only the exact text "1" selects the bank as issuer.
    const bool bancoEmite = cedente.RemessaBoletoEmissao == u"1";
    // Only the exact text "Sim" asks for protest, giving "06" at 157 followed by the number of
    // days. Any other text gives "00" in both places, and the configured days are not used.
    const bool protestar = cedente.RemessaProtestar == u"Sim";
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, u"1"_s),
        Campo::Literal(2, u"AAA"_s),
        Campo::Brancos(5, 12),
        Campo::Literal(17, u"AAA"_s),
        Campo::Brancos(20, 28),
        Campo::Literal(48, NossoNumeroCompleto(titulo)),
        Campo::Brancos(57, 6),
        Campo::Data(63, Clock::today(), FormatoData::AAAAMMDD),
        Campo::Brancos(71, 1),
        Campo::Literal(72, bancoEmite ? u"S"_s : u"N"_s),
        Campo::Brancos(73, 1),
        Campo::Literal(74, bancoEmite ? u"A"_s : u"B"_s),
        Campo::Literal(75, u"0000"_s),
        Campo::Brancos(79, 4),
        Campo::Valor(83, 10, titulo.ValorDesconto, u"desconto"_s),
        Campo::Valor(93, 4, titulo.ValorMulta, u"multa"_s),
        Campo::Brancos(97, 12),
        Campo::Literal(109, u"01"_s),
        Campo::Numero(111, 10, titulo.NossoNumero, u"nosso número"_s),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, u"valor do título"_s),
        Campo::Brancos(140, 9),
        Campo::Literal(149, u"A"_s),
        Campo::Literal(150, u"N"_s),
        Campo::Data(151, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Literal(157, protestar ? u"06"_s : u"00"_s),
        protestar ? DiasProtesto(159, cedente.RemessaProtestarDias)
                  : Campo::Literal(159, u"00"_s),
        Campo::Valor(161, 13, CamposComuns::JurosPorDia(titulo), u"juros"_s),
        Campo::Data(174, titulo.DataDesconto, FormatoData::DDMMAA),
        Campo::Valor(180, 13, titulo.ValorDesconto, u"desconto"_s),
        Campo::Zeros(193, 13),
        Campo::Valor(206, 13, titulo.ValorAbatimento, u"abatimento"_s),
        Campo::Literal(219, Cnab240Cooperativas::InscricaoCedente(sacado.TipoInscricao)),
        Campo::Literal(220, u"0"_s),
        Campo::Numero(221, 14, sacado.NumeroCPFCGC, u"CPF/CNPJ do sacado"_s),
        Campo::Texto(235, 40, sacado.Nome),
        Campo::Texto(275, 40, CobrancaComum::EnderecoSacado(sacado.Endereco)),
        Campo::Zeros(315, 11),
        Campo::Brancos(326, 1),
        Campo::Texto(327, 8, sacado.Endereco.CepDigitos(), u'0'),
        Campo::Zeros(335, 19),
        Campo::Brancos(354, 41),
        Campo::Numero(395, 6, QString::number(linha), u"sequência"_s),
    });
}

QString Trailer400(int linha, const TcbTitulo &primeiro)
{
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, u"91748"_s),
        CodigoCedente5(6, primeiro),
        Campo::Brancos(11, 384),
        Campo::Numero(395, 6, QString::number(linha), u"sequência"_s),
    });
}

} // namespace

bool Banco748::GerarRemessaCNAB240(TcbCobranca &cobranca, QStringList &remessa)
{
    using namespace Cnab240Cooperativas;
    remessa.clear();
    const TcbTituloList &titulos = cobranca.Titulos;
    const TcbTitulo &primeiro = titulos.Items(0);
    // The first title is checked ahead of the loop because the headers are built from its data.
    ExigirBanco(primeiro, banco, nomeBanco);
    remessa << Cabecalhos(banco, cobranca, primeiro, u"BANSICREDI"_s, u"030"_s, FinalCabecalhoArquivoCsp(), u"00"_s, u"020"_s);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TcbTitulo &titulo = titulos.Items(i);
        ExigirBanco(titulo, banco, nomeBanco);
        // Computed once so that both segments of a title carry the same movement.
        const QString movimento = CodigoMovimento(titulo);
        // Each title takes two consecutive numbers: the first has 1 and 2, the second 3 and 4.
        remessa << SegmentoP(banco, 2 * i + 1, titulo, movimento, titulo.NossoNumero, u"111"_s,
                             Especie(titulo.EspecieDocumento, false), QString(11, u' '));
        remessa << SegmentoQ(banco, 2 * i + 2, titulo, movimento, QString(71, u' '));
    }
    // The size is taken before this trailer is appended, so it counts the lines written so far.
    // The file trailer's size includes this line and adds 1 for itself; swapping the two
    // statements would change both totals.
    remessa << TrailerLote(banco, int(remessa.size()), primeiro.NumeroDocumento, FinalTrailerLoteSimples());
    remessa << TrailerArquivo(banco, int(remessa.size()) + 1, primeiro.NumeroDocumento, QString(211, u' '));
    return true;
}

// Every detail carries the movement "01", the kind "A" and no acceptance: only registrations are sent.
bool Banco748::GerarRemessaCNAB400(TcbCobranca &cobranca, QStringList &remessa)
{
    remessa.clear();
    const TcbTituloList &titulos = cobranca.Titulos;
    const TcbTitulo &primeiro = titulos.Items(0);
    remessa << Cabecalho400(primeiro);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TcbTitulo &titulo = titulos.Items(i);
        CobrancaComum::ExigirBanco(titulo, banco, nomeBanco);
        CobrancaComum::ExigirRegistro(titulo);
        remessa << Detalhe400(i + 2, titulo);
    }
    remessa << Trailer400(titulos.Count() + 2, primeiro);
    return true;
}
