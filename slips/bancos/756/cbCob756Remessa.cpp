// Bank 756 remittances: CNAB 240 (cooperative and correspondent variants) and CNAB 400.
#include "slips/bancos/756/cbCob756.h"

#include "platform/core/Currency.h"
#include "slips/bancos/comum/cbCob756e748Remessa.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;
using namespace Cnab240Cooperativas;

namespace {

// Built while the program loads from a constexpr array, so it does not depend on the order in
// which other files initialise their globals.
const QString banco = QString::fromUtf16(Banco756::codigo);

// Narrower than EhCooperativa: the plain "01" is a cooperative carteira for the our number, yet it
// yields false here and goes out with the correspondent's header.
bool varianteCooperativa(const TcbTitulo &titulo)
{
    return Banco756::CarteiraDe(titulo.Carteira) == Banco756::Carteira::CooperativaCnab240;
}

// The carteira "01 - CNAB 240" writes the cooperative's header variant, any other the correspondent's:
// one file carries one variant.
void ExigirUmaVariante(const TcbTituloList &titulos)
{
    // The first title sets the variant and the others are compared with it, so the list must not
    // be empty. The error names the first title that differs.
    const bool cooperativa = varianteCooperativa(titulos.Items(0));
    for (int i = 1; i < titulos.Count(); ++i)
        if (varianteCooperativa(titulos.Items(i)) != cooperativa)
            throw SlipError(u"Os títulos da carteira \"01 - CNAB 240\" e os das demais carteiras do banco 756 "
                            "não podem ir no mesmo arquivo de remessa: título %1 da carteira \"%2\"."_s
                                .arg(titulos.Items(i).NumeroDocumento, titulos.Items(i).Carteira));
}

// Segment P of the cooperative carteira always registers: any other occurrence is refused before
// the title is written, so no instruction reaches the bank as a registration.
QString Movimento(const TcbTitulo &titulo, bool cooperativa)
{
    // In the correspondent's variant the code goes through as CodigoMovimento gives it; the
    // restriction to "01" belongs to the cooperative alone.
    const QString movimento = CodigoMovimento(titulo);
    if (cooperativa && movimento != u"01")
        throw SlipError(CobrancaComum::OcorrenciaInvalida(titulo));
    return movimento;
}

// The third record of a title, which carries the fine. Both the type at position 66 and the date
// and amount after it depend on one flag, so they cannot contradict each other.
QString SegmentoR(int sequencia, const TcbTitulo &titulo)
{
    // The text has to be exactly "Sim". With anything else the type is "0", the date is an empty
    // QDate and the amount zero, even if the title holds a fine.
    const bool multa = titulo.Cedente.RemessaExibirJurosMulta == u"Sim";
    // Each field starts where the one before it ends, up to 232 + 9 - 1 = 240. Changing a width
    // means moving the start of each field behind it.
    return MontarRegistro(240, titulo.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, u"0001"_s),
        Campo::Literal(8, u"3"_s),
        Campo::Numero(9, 5, QString::number(sequencia), u"sequência"_s),
        Campo::Literal(14, u"R"_s),
        Campo::Brancos(15, 1),
        Campo::Literal(16, u"01"_s),
        Campo::Literal(18, u"0"_s),
        Campo::Zeros(19, 23),
        Campo::Literal(42, u"0"_s),
        Campo::Zeros(43, 23),
        Campo::Literal(66, multa ? u"2"_s : u"0"_s),
        Campo::Data(67, multa ? titulo.DataMulta : QDate(), FormatoData::DDMMAAAA),
        Campo::Valor(75, 15, multa ? titulo.ValorMulta : Currency(), u"multa"_s),
        Campo::Brancos(90, 110),
        Campo::Zeros(200, 16),
        Campo::Brancos(216, 1),
        Campo::Zeros(217, 12),
        Campo::Brancos(229, 2),
        Campo::Literal(231, u"0"_s),
        Campo::Brancos(232, 9),
    });
}

// The fourth record of a title, fixed apart from its sequence number. The document number is
// handed to MontarRegistro beside the fields and is not one of them.
QString SegmentoS(int sequencia, const TcbTitulo &titulo)
{
    return MontarRegistro(240, titulo.NumeroDocumento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, u"0001"_s),
        Campo::Literal(8, u"3"_s),
        Campo::Numero(9, 5, QString::number(sequencia), u"sequência"_s),
        Campo::Literal(14, u"S"_s),
        Campo::Brancos(15, 1),
        Campo::Literal(16, u"01"_s),
        Campo::Literal(18, u"3"_s),
        Campo::Brancos(19, 222),
    });
}

} // namespace

// Writes the headers, four segments for each title and two trailers. The list must hold at least
// one title, because the headers and the variant come from the first. If a title is refused, the
// exception leaves the records added so far in remessa, so the caller can use the list only after
// a normal return.
bool Banco756::GerarRemessaCNAB240(TcbCobranca &cobranca, QStringList &remessa)
{
    const QString nomeBanco = QString::fromUtf16(nome);
    remessa.clear();
    const TcbTituloList &titulos = cobranca.Titulos;
    const TcbTitulo &primeiro = titulos.Items(0);
    ExigirBanco(primeiro, banco, nomeBanco);
    // Must run before the variant is taken from the first title: only then does that one flag hold
    // for the whole file.
    ExigirUmaVariante(titulos);
    const bool cooperativa = varianteCooperativa(primeiro);

    remessa << Cabecalhos(banco, cobranca, primeiro, cooperativa ? u"SICOOB"_s : u"BANCO DO BRASIL"_s,
                          cooperativa ? u"081"_s : u"030"_s, cooperativa ? QString(69, u' ') : FinalCabecalhoArquivoCsp(),
                          cooperativa ? u"  "_s : u"00"_s, cooperativa ? u"040"_s : u"020"_s);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TcbTitulo &titulo = titulos.Items(i);
        ExigirBanco(titulo, banco, nomeBanco);
        // Asked for before the first segment is appended, so a refused title leaves none of its
        // own records behind.
        const QString movimento = Movimento(titulo, cooperativa);
        // The cooperative's variant puts a fixed prefix before the number, so our number 1234567
        // is passed on as 010141234567.
        const QString nossoNumero = cooperativa ? u"01014"_s + titulo.NossoNumero : titulo.NossoNumero;
        // Four segments per title give the numbers 4i + 1 to 4i + 4: the first title has 1 to 4,
        // the second 5 to 8. A further segment would change the factor in each of these calls. The
        // five-digit sequence field has room for 24,999 titles, the last of which ends at 99,996.
        remessa << SegmentoP(banco, 4 * i + 1, titulo, movimento, nossoNumero, cooperativa ? u"10 "_s : u"111"_s,
                             Especie(titulo.EspecieDocumento, true), u"0000000000 "_s);
        remessa << SegmentoQ(banco, 4 * i + 2, titulo, movimento,
                             QString(40, u' ') + (cooperativa ? u"000"_s : u"   "_s) + QString(28, u' '));
        remessa << SegmentoR(4 * i + 3, titulo);
        remessa << SegmentoS(4 * i + 4, titulo);
    }
    const QString documento = primeiro.NumeroDocumento;
    // The size is taken before the batch trailer is appended. With one file header and one batch
    // header, a single title gives 2 + 4 = 6, which is also the batch's own count: the file
    // header, outside the batch, makes up for the trailer still to come.
    remessa << TrailerLote(banco, int(remessa.size()), documento,
                           cooperativa ? QString(69, u'0') + QString(125, u' ') : FinalTrailerLoteSimples());
    // Here the batch trailer is already in the list and the 1 stands for the file trailer itself,
    // so the same single title gives 7 + 1 = 8. The two trailers cannot change places without
    // changing both counts.
    remessa << TrailerArquivo(banco, int(remessa.size()) + 1, documento, u"000000"_s + QString(205, u' '));
    return true;
}

// ---- CNAB 400

using namespace CobrancaComum;

namespace {

// The cedente's data come from the first title and stand for the whole file. The header is record
// 1 of the sequence, hence the fixed "000001" at its end.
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
    if (titulo.Cedente.RemessaBoletoEmissao == u"1")
        return Campo::Zeros(63, 12);
    QString numero = titulo.NossoNumero;
    // Both cooperative carteiras take the year and number as SepararAno splits them, the same
    // parts that enter the check digit; the others send the our number as the title holds it.
    if (Banco756::EhCooperativa(Banco756::CarteiraDe(titulo.Carteira))) {
        const Cooperativas::NossoNumeroComAno nosso = Cooperativas::SepararAno(titulo.NossoNumero);
        numero = nosso.ano + nosso.numero;
    }
    // The digit is joined on before the field is formatted, so it ends up in the last place, 74,
    // and any padding stands before the number.
    return Campo::Numero(63, 12, numero + FormatarCampo(Banco756::DigitoNossoNumero(titulo), 1, Alinhamento::Direita, u'0'),
                         u"nosso número"_s);
}

// Interest and fine are sent as monthly figures: the daily figure times 30, in cents.
Campo Mensal(int inicio, Currency valor, const QString &nome)
{
    // A daily 0.50 becomes 15.00, or 1500 cents. Six digits hold at most 9,999.99, so the daily
    // figure can be no more than 333.33.
    return Campo::Valor(inicio, 6, valor * qint64(30), nome);
}

QString Detalhe(int linha, const TcbTitulo &titulo)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const TcbPessoa &sacado = titulo.Sacado;
    const TcbEndereco &endereco = sacado.Endereco;
    // Decides position 107: "02" for the carteira without registration and "01" for any other.
    const bool semRegistro = Banco756::CarteiraDe(titulo.Carteira) == Banco756::Carteira::ConvenioSemRegistro;
    // The fields cover positions 1 to 400 without a gap. The agency stands twice, at 18 and at
    // 143, and both places read the same account. Interest is worked out per day by
    // TaxaJurosPorDia before Mensal turns it into a month's figure.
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
        Campo::Codigo(111, 10, CobrancaComum::DocumentoCobranca(titulo), u"número do documento"_s),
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
        Mensal(161, CamposComuns::TaxaJurosPorDia(titulo), u"juros"_s),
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

QString Trailer(int linha, const QString &documento)
{
    return MontarRegistro(400, documento, {
        Campo::Literal(1, u"9"_s),
        Campo::Brancos(2, 393),
        Campo::Numero(395, 6, QString::number(linha), u"sequência"_s),
    });
}

} // namespace

// Header, one detail per title, trailer, with a running record number. At least one title is
// needed, since the header and the trailer both read the first.
bool Banco756::GerarRemessaCNAB400(TcbCobranca &cobranca, QStringList &remessa)
{
    remessa.clear();
    const TcbTituloList &titulos = cobranca.Titulos;
    remessa << Cabecalho(cobranca, titulos.Items(0));
    for (int i = 0; i < titulos.Count(); ++i) {
        const TcbTitulo &titulo = titulos.Items(i);
        // Bank and registration are checked title by title just before its detail is built, so the
        // first bad title ends the run with an exception.
        ExigirBanco(titulo, banco, QString::fromUtf16(nome));
        ExigirRegistro(titulo);
        // The header is record 1 and i starts at 0, so the first title gets number 2.
        remessa << Detalhe(i + 2, titulo);
    }
    // Three titles take records 2 to 4, and the trailer gets 3 + 2 = 5, which is also the number
    // of lines in the file.
    remessa << Trailer(titulos.Count() + 2, titulos.Items(0).NumeroDocumento);
    return true;
}
