// Banco Safra CNAB 400 remittance.
#include "slips/bancos/422/cbCob422.h"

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

// Appears three times in the file's records: at 77 of the header and at 140 and 389 of each
// detail.
const QString codigoBanco = u"422"_s;
// Used for the shared generator only; the header writes its own text in capitals at 80, where
// exactly 11 positions are set aside.
const QString nomeBanco = u"Banco Safra"_s;

// One rule for both the assignor's type at 2 and the payer's at 219 in the detail.
QString inscricao(TTipoInscricao tipo)
{
    return CobrancaComum::Inscricao(tipo, u"03"_s);
}

// "06" for the EXPRESS carteira, "00" for any other; the detail carries its first character.
QString codigoCarteira(const QString &carteira)
{
    // The whole text must match, accents and case included; a shorter "EXPRESS" gives "00".
    return carteira == u"EXPRESS - Cobrança sem registro" ? u"06"_s : u"00"_s;
}

// Fills 148 and 149 of the detail. Two kinds have a code of their own; the rest leave the switch
// and get "00", so a new kind added to the enumeration is sent as "00" until it has a case here.
QString especie(TEspecieDocumento especie)
{
    switch (especie) {
    case TEspecieDocumento::edDuplicataMercantil: return u"01"_s;
    case TEspecieDocumento::edOutros: return u"07"_s;
    default: break;
    }
    return u"00"_s;
}

// Header, detail and trailer all carry the file number at 392, and taking it from one function
// keeps the three equal. Three positions hold numbers up to 999.
Campo numeroArquivo(const TcbCobranca &cobranca)
{
    return Campo::Numero(392, 3, QString::number(cobranca.NumeroArquivo), u"número do arquivo"_s);
}

QString cabecalho(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    // Starts and widths follow on without gaps: 27 + 14 = 41, 80 + 11 = 91, and 101 + 291 = 392,
    // where the file number begins.
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, u"01REMESSA01"_s),
        Campo::Texto(12, 8, u"COBRANCA"_s),
        Campo::Brancos(20, 7),
        Campo::Codigo(27, 14, cedente.CodigoCedente, u"código do cedente"_s),
        Campo::Brancos(41, 6),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Literal(77, codigoBanco),
        Campo::Texto(80, 11, u"BANCO SAFRA"_s),
        Campo::Brancos(91, 4),
        Campo::Data(95, Cobranca409e422::DataCabecalho(cobranca), FormatoData::DDMMAA),
        Campo::Brancos(101, 291),
        numeroArquivo(cobranca),
        Campo::Literal(395, u"000001"_s),
    });
}

// Takes the collection besides the title because the file number, repeated in every detail,
// belongs to the collection.
QString detalhe(const TcbCobranca &cobranca, const TcbTitulo &titulo, qsizetype numeroLinha)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    // The discount date is tested first, so a title without one gets six blanks at 174 while the
    // discount value at 180 is still written. Acceptance at 150 is "A" only for adSim. The agency
    // has four positions at 143 and its digit one at 147, directly before the kind at 148. The
    // last blanks end at 388, leaving 389 to 391 for the bank code.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, u"1"_s),
        Campo::Literal(2, inscricao(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, u"CPF/CNPJ do cedente"_s),
        Campo::Codigo(18, 14, cedente.CodigoCedente, u"código do cedente"_s),
        Campo::Brancos(32, 6),
        Campo::Texto(38, 25, titulo.SeuNumero),
        Campo::Codigo(63, 9, titulo.NossoNumero, u"nosso número"_s),
        Campo::Brancos(72, 30),
        Campo::Literal(102, u"0"_s),
        Campo::Literal(103, u"00"_s),
        Campo::Brancos(105, 1),
        Campo::Literal(106, u"00"_s),
        Campo::Literal(108, codigoCarteira(titulo.Carteira).left(1)),
        Campo::Literal(109, Cobranca409e422::InstrucaoRemessa(titulo)),
        Campo::Texto(111, 10, titulo.NumeroDocumento),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, u"valor do documento"_s),
        Campo::Literal(140, codigoBanco),
        Campo::Codigo(143, 4, conta.CodigoAgencia, u"agência"_s),
        TextoADireita(147, 1, conta.DigitoAgencia),
        Campo::Literal(148, especie(titulo.EspecieDocumento)),
        Campo::Literal(150, titulo.AceiteDocumento == TAceiteDocumento::adSim ? u"A"_s : u"N"_s),
        Campo::Data(151, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Literal(157, u"0000"_s),
        Campo::Valor(161, 13, JurosPorDia(titulo), u"juros"_s),
        titulo.DataDesconto.isValid() ? Campo::Data(174, titulo.DataDesconto, FormatoData::DDMMAA) : Campo::Brancos(174, 6),
        Campo::Valor(180, 13, titulo.ValorDesconto, u"desconto"_s),
        Campo::Valor(193, 13, titulo.ValorIOF, u"IOF"_s),
        Campo::Valor(206, 13, titulo.ValorAbatimento, u"abatimento"_s),
        Campo::Literal(219, inscricao(titulo.Sacado.TipoInscricao)),
        Campo::Numero(221, 14, titulo.Sacado.NumeroCPFCGC, u"CPF/CNPJ do sacado"_s),
        Campo::Texto(235, 40, titulo.Sacado.Nome),
        Campo::Texto(275, 40, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Texto(315, 10, endereco.Bairro),
        Campo::Brancos(325, 2),
        Campo::Texto(327, 8, endereco.CepDigitos(), u'0'),
        Campo::Texto(335, 15, endereco.Cidade),
        TextoADireita(350, 2, endereco.Estado),
        Campo::Brancos(352, 37),
        Campo::Literal(389, codigoBanco),
        numeroArquivo(cobranca),
        Campo::Numero(395, 6, QString::number(numeroLinha), u"sequência"_s),
    });
}

// Closes the file with control totals: the count of titles at 369 and their sum at 377. Two titles
// of 100.00 and 50.50 give a count of 2 and a sum of 150.50. Count and sum both come from the
// collection and not from the lines written, so they hold as long as each title yields one detail.
QString trailer(const TcbCobranca &cobranca, int numeroLinha)
{
    return MontarRegistro(400, cobranca.Titulos.Items(0).NumeroDocumento, {
        Campo::Literal(1, u"9"_s),
        Campo::Brancos(2, 367),
        Campo::Numero(369, 8, QString::number(cobranca.Titulos.Count()), u"quantidade de títulos"_s),
        Campo::Valor(377, 15, Cnab400Comum::SomaDosTitulos(cobranca), u"soma dos títulos"_s),
        numeroArquivo(cobranca),
        Campo::Numero(395, 6, QString::number(numeroLinha), u"sequência"_s),
    });
}

bool remessaCNAB400(TcbCobranca &cobranca, QStringList &remessa)
{
    // Only the trailer and the test for accepted movements are set by name; the other members keep
    // their defaults.
    const Cnab400Comum::Partes partes{.trailer = trailer, .ocorrenciaAceita = Cobranca409e422::InstrucaoAceita};
    // The lambda captures by reference because detalhe needs the collection for the file number.
    // That is sound here since the generator uses it within this call, while cobranca still
    // exists.
    Cnab400Comum::GerarRemessa(cobranca, remessa, codigoBanco, nomeBanco, cabecalho,
                               [&](const TcbTitulo &titulo, QStringList &linhas) {
        linhas.append(detalhe(cobranca, titulo, linhas.size() + 1));
    }, partes);
    return true;
}

} // namespace

// CNAB 400 is the only generator supplied; the null argument holds the place of the other layout.
bool TcbBanco422::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    return CobrancaComum::GerarRemessaPorLayout(ACobranca, Remessa, nullptr, remessaCNAB400);
}
