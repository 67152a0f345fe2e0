// Bank 001 remittances: CNAB 400 and CNAB 240.
#include "slips/bancos/001/cbCob001Remessa.h"

#include "platform/core/Clock.h"
#include "slips/bancos/001/cbCob001.h"
#include "slips/bancos/001/cbCob001Ocorrencias.h"
#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/bancos/comum/cbCob001e104Remessa.h"
#include "slips/bancos/comum/cbCnab240Registros.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace {
// Used by both namespaces below. In CabecalhoRemessa the parameter of the same name hides it,
// since that function writes the header of another bank as well.
const QString banco = QStringLiteral("001");
} // namespace

namespace Cob001Cnab400 {

namespace {

// The print-data records of the outsourced-printing carteira (a "4" line of up to 401 characters
// and unnumbered "5" lines of 81) do not fit the 400-position file, and the bank's layout for
// them is not at hand: such titles are refused instead of sending the bank a malformed file.
void exigirSemImpressaoTerceirizada(const TcbTitulo &titulo)
{
    // The comparison is with the whole carteira text, because Codigo gives "17" for this carteira
    // and for two accepted ones and could not tell them apart.
    if (titulo.Carteira == Carteira001::ImpressaoTerceirizada)
        throw SlipError(QStringLiteral("A remessa CNAB 400 não está disponível para a carteira \"%1\" (título %2): "
                                       "os registros de impressão terceirizada não cabem no arquivo de 400 posições.")
                            .arg(titulo.Carteira, titulo.NumeroDocumento));
}

// Positions 64-80: for carteira 17 the agreement and the last ten digits of the bank's number,
// for the others the agreement alone.
QString convenioNossoNumero(const TcbTitulo &titulo, const QString &carteira)
{
    const QString convenio = QStringLiteral("convênio");
    // Both forms are exactly 17 characters long, since detalhe places the result as one literal at
    // 64 and the next field starts at 81.
    if (carteira != u"17")
        return MontarRegistro(17, titulo.NumeroDocumento, {Campo::Numero(1, 17, titulo.Cedente.CodigoCedente, convenio)});
    // With the agreement in 64-70, the number starts at 64 + 7 = 71 and takes ten places, the same
    // span from which the return reader takes NossoNumero.
    return MontarRegistro(17, titulo.NumeroDocumento, {
        Campo::Numero(1, 7, titulo.Cedente.CodigoCedente, convenio),
        Campo::Numero(8, 10, titulo.NossoNumero, QStringLiteral("nosso número")),
    });
}

// Builds one 400-character detail line. Each field names its first position and, unless it is a
// literal or a date, its width, and the fields follow one another without gaps: 39 + 25 = 64, 64 +
// 17 = 81, and so on to 395 + 6 = 401. A change of one width therefore has to be balanced in the
// neighbouring fields.
QString detalhe(const TcbTitulo &titulo, int sequencia)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    const QString &documento = titulo.NumeroDocumento;
    const QString carteira = Carteira001::Codigo(titulo);
    // The discount date is passed on only with a discount above zero; otherwise a null date goes
    // in, so a date left over on the title does not reach the file.
    const bool comDesconto = titulo.ValorDesconto > Currency();
    return MontarRegistro(400, documento, {
        Campo::Literal(1, QStringLiteral("7")),
        Campo::Literal(2, Cob001e104::InscricaoCnab400(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Numero(18, 4, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(22, 1, conta.DigitoAgencia),
        Campo::Numero(23, 8, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(31, 1, conta.DigitoConta),
        Campo::Codigo(32, 7, cedente.CodigoCedente, QStringLiteral("convênio"), u'0'),
        Campo::Numero(39, 25, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Literal(64, convenioNossoNumero(titulo, carteira)),
        Campo::Zeros(81, 4),
        Campo::Brancos(85, 7),
        Campo::Literal(92, QStringLiteral("019")),
        Campo::Literal(95, QStringLiteral("0")),
        Campo::Zeros(96, 6),
        Campo::Brancos(102, 5),
        Campo::Literal(107, carteira),
        Campo::Literal(109, QStringLiteral("01")),
        Campo::Texto(111, 10, titulo.NumeroDocumento),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Literal(140, QStringLiteral("001")),
        Campo::Zeros(143, 4),
        Campo::Brancos(147, 1),
        Campo::Literal(148, QStringLiteral("01")),
        Campo::Literal(150, titulo.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("A") : QStringLiteral("N")),
        Campo::Data(151, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Zeros(157, 4),
        Campo::Valor(161, 13, cedente.RemessaExibirJurosMulta == u"Sim" ? CamposComuns::JurosPorDia(titulo) : Currency(),
                     QStringLiteral("juros por dia")),
        Campo::Data(174, comDesconto ? titulo.DataDesconto : QDate(), FormatoData::DDMMAA),
        Campo::Valor(180, 13, titulo.ValorDesconto, QStringLiteral("desconto")),
        Campo::Valor(193, 13, titulo.ValorIOF, QStringLiteral("IOF")),
        Campo::Valor(206, 13, titulo.ValorAbatimento, QStringLiteral("abatimento")),
        Campo::Literal(219, Cob001e104::InscricaoCnab400(titulo.Sacado.TipoInscricao)),
        Campo::Numero(221, 14, titulo.Sacado.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do sacado")),
        Campo::Texto(235, 37, titulo.Sacado.Nome),
        Campo::Brancos(272, 3),
        Campo::Texto(275, 37, TcbEndereco::Abreviar(endereco.Rua) + u' ' + endereco.Numero + u' ' + endereco.Complemento),
        Campo::Brancos(312, 15),
        Campo::Codigo(327, 8, endereco.CepDigitos(), QStringLiteral("CEP do sacado"), u'0'),
        Campo::Texto(335, 15, endereco.Cidade),
        Cob001e104::Estado(350, endereco.Estado),
        Campo::Brancos(352, 43),
        Campo::Numero(395, 6, QString::number(sequencia), QStringLiteral("sequência")),
    });
}

} // namespace

// All data of the cedente comes from the first title, so the collection must hold at least one,
// and the header speaks for the whole file. The file date is today's date from Clock, not a date
// of the collection.
QString CabecalhoRemessa(const TcbCobranca &cobranca, const QString &banco, const QString &nomeConvenio)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const QString &documento = primeiro.NumeroDocumento;
    // The record ends with the fixed sequence 000001, which is why the details are numbered from
    // 2. The 258 blanks fill 137 to 394, just up to that number.
    return MontarRegistro(400, documento, {
        Campo::Literal(1, QStringLiteral("01REMESSA01")),
        Campo::Literal(12, QStringLiteral("COBRANCA")),
        Campo::Brancos(20, 7),
        Cob001e104::NumeroADireita(27, 4, conta.CodigoAgencia, u' ', QStringLiteral("agência"), documento),
        Campo::Literal(31, FormatarCampo(conta.DigitoAgencia, 1, Alinhamento::Direita, u' ')),
        Campo::Numero(32, 8, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(40, 1, conta.DigitoConta, u'0'),
        Campo::Zeros(41, 6),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Texto(77, 18, banco),
        Campo::Data(95, Clock::today(), FormatoData::DDMMAA),
        Campo::Numero(101, 7, QString::number(cobranca.NumeroArquivo), QStringLiteral("número do arquivo")),
        Campo::Brancos(108, 22),
        Campo::Numero(130, 7, cedente.CodigoCedente, nomeConvenio),
        Campo::Brancos(137, 258),
        Campo::Literal(395, QStringLiteral("000001")),
    });
}

QStringList Remessa(const TcbCobranca &cobranca)
{
    QStringList linhas;
    // Fits the shared header function, which takes three arguments, to a callback that takes the
    // collection alone, by fixing the bank name and the agreement's label.
    const auto cabecalho = [](const TcbCobranca &c) {
        return CabecalhoRemessa(c, QStringLiteral("001BANCODOBRASIL"), QStringLiteral("convênio"));
    };
    // The shared routine runs the file and calls back for the header and for each title; only the
    // contents of those lines are decided here.
    Cnab400Comum::GerarRemessa(cobranca, linhas, banco, NomeBanco001.toString(), cabecalho,
                               [](const TcbTitulo &titulo, QStringList &remessa) {
        // Runs before the append, so a refused title adds no line. The exception also discards
        // linhas, which is local, and the caller never receives a partial file.
        exigirSemImpressaoTerceirizada(titulo);
        // The number is the count of lines already in the list plus one, so the header must be
        // there first: with the header alone the size is 1 and the first detail gets 2.
        remessa.append(detalhe(titulo, int(remessa.size()) + 1));
    });
    return linhas;
}

} // namespace Cob001Cnab400

namespace Cob001Cnab240 {

namespace {

using namespace Cnab240_001e104;

// The headers and the batch trailer follow the variant of the carteira, so a file holds one variant.
bool variacao051(const TcbCobranca &cobranca)
{
    // The first title sets the variant and the others are compared with it, so the collection must
    // not be empty. Other carteiras may be mixed freely, since only being 17-051 or not counts:
    // 17-051, 17-051, 17-019 throws at the third title.
    const bool primeiro = cobranca.Titulos.Items(0).Carteira == Carteira001::Variacao051;
    for (int i = 1; i < cobranca.Titulos.Count(); ++i)
        if ((cobranca.Titulos.Items(i).Carteira == Carteira001::Variacao051) != primeiro)
            throw SlipError(QStringLiteral("Os títulos da carteira 17-051 não podem ir no mesmo arquivo de remessa "
                                           "que os de outras carteiras: gere um arquivo para cada."));
    return primeiro;
}

// Positions 33-72 of the file header, 34-73 of the batch header: agreement, agency and account.
QString contaCedente(const TcbTitulo &primeiro)
{
    // Subtracting p lets the fields keep their positions in the file header: 33 - 32 = 1 is the
    // first character of this piece and 72 - 32 = 40 its length. The batch header uses the same 40
    // characters one position further on.
    constexpr int p = 32;
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    return MontarRegistro(72 - p, primeiro.NumeroDocumento, {
        Campo::Numero(33 - p, 20, cedente.CodigoCedente, QStringLiteral("convênio")),
        Campo::Numero(53 - p, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(58 - p, 1, conta.DigitoAgencia),
        Campo::Numero(59 - p, 12, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(71 - p, 1, conta.DigitoConta),
        Campo::Brancos(72 - p, 1),
    });
}

// The headers of variant 051 name the bank in full and have layouts of their own.
QStringList cabecalhos(const TcbCobranca &cobranca, const TcbTitulo &primeiro, bool v051)
{
    // The callbacks capture the parameters by reference, so they are valid only while this call
    // runs. Everything that depends on the variant is chosen here from the one flag, so the
    // versions of file and batch cannot come from different variants. The 69 blanks of variant 051
    // fill 172 to 240.
    return Cnab240Registros::Cabecalhos(banco, cobranca, primeiro, {
        .contaArquivo = [&] { return contaCedente(primeiro); },
        .contaLote = [&] { return contaCedente(primeiro); },
        .nomeBanco = v051 ? QStringLiteral("BANCO DO BRASIL S.A.") : QStringLiteral("BANCO DO BRASIL"),
        // The collection keeps the file's date only: the time is that of writing the file.
        .hora = Clock::time().toString(u"HHmmss"),
        .versaoArquivo = v051 ? QStringLiteral("083") : QStringLiteral("030"),
        .final172 = v051 ? QString(69, u' ') : FinalCabecalhoArquivoCsp(),
        .servico = v051 ? QStringLiteral("  ") : QStringLiteral("00"),
        .versaoLote = v051 ? QStringLiteral("042") : QStringLiteral("020"),
        .final104 = QString(80, u' '),
        .final200 = QStringLiteral("0") + QString(7, u' '),
    });
}

// Positions 18-77 of segment P: account, our number, carteira, issue and document number.
QString contaSegmentoP(const TcbTitulo &titulo, bool v051)
{
    // As in contaCedente, the offset keeps the positions of the full record readable: the piece
    // covers 18 to 77, which is 60 characters. Emissao has to supply two characters, because its
    // field starts at 61 and the next at 63.
    constexpr int p = 17;
    const TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    return MontarRegistro(77 - p, titulo.NumeroDocumento, {
        Campo::Numero(18 - p, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(23 - p, 1, conta.DigitoAgencia),
        Campo::Numero(24 - p, 12, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Texto(36 - p, 1, conta.DigitoConta),
        Campo::Brancos(37 - p, 1),
        Campo::Codigo(38 - p, 20, titulo.NossoNumero, QStringLiteral("nosso número"), u'0'),
        Campo::Literal(58 - p, v051 ? QStringLiteral("4") : QStringLiteral("1")),
        Campo::Literal(59 - p, QStringLiteral("11")),
        Campo::Literal(61 - p, Emissao(titulo.EmissaoBoleto)),
        Campo::Codigo(63 - p, 15, CobrancaComum::DocumentoCobranca(titulo), QStringLiteral("número do documento")),
    });
}

QString segmentoP(int sequencia, const TcbTitulo &titulo, bool v051)
{
    // The movement and the closing part are worked out before the shared builder is called, so if
    // either throws, that error comes ahead of one from contaSegmentoP.
    const QString movimento = CodigoMovimento(titulo);
    const QString final118 = FinalSegmentoP(titulo, u'0', false);
    // The callbacks refer to locals and parameters of this function and must not be kept beyond
    // the call.
    return Cnab240Registros::SegmentoP(banco, sequencia, titulo, {
        .movimento = movimento,
        .conta = [&] { return contaSegmentoP(titulo, v051); },
        .posicao106 = QStringLiteral(" "),
        .especie = Especie(titulo.EspecieDocumento, false),
        .final118 = [&] { return final118; },
    });
}

} // namespace

// The bank is checked first, then the mix of carteiras, and only then are lines built, so a
// collection that fails either check produces nothing. At least one title is required, because the
// first is read straight away.
QStringList Remessa(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    ExigirBanco(primeiro, banco, NomeBanco001);
    // Decided once for the file and handed to headers, segments and trailer, which must all follow
    // the same variant.
    const bool v051 = variacao051(cobranca);
    // The qualified name is needed: a plain Remessa would find this function instead of the shared
    // one. The 194 zeros for variant 051 fill the trailer from 47 to 240.
    return Cnab240_001e104::Remessa(
        cobranca, banco, NomeBanco001, cabecalhos(cobranca, primeiro, v051),
        [v051](int sequencia, const TcbTitulo &titulo) { return segmentoP(sequencia, titulo, v051); },
        // Variant 051 writes zeros instead of the empty totals.
        v051 ? QString(194, u'0') : FinalTrailerLoteSimples());
}

} // namespace Cob001Cnab240
