// Banrisul CNAB 400 remittance.
#include "slips/bancos/041/cbCob041.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

namespace {

// The unnamed namespace keeps these constants private to this source, so the return source can
// define the same names without a clash.
const QString banco = QStringLiteral("041");
const QString nomeBanco = QStringLiteral("BANRISUL");

QString numero(int n)
{
    return QString::number(n);
}

// Agency, assignor code and name come from the first title alone, so the list must hold at least
// one title and the header suits the others only if they share that assignor. The fields adjoin:
// "01REMESSA" fills 1 to 9, the blanks start at 10, and the last field ends at 395 + 6 - 1 = 400.
// The sequence is fixed at 1, which is why the header has to be the first line.
QString cabecalho(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("01REMESSA")),
        Campo::Brancos(10, 17),
        Campo::Numero(27, 4, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(31, 7, cedente.CodigoCedente, QStringLiteral("código do cedente")),
        Campo::Numero(38, 2, cedente.DigitoCodigoCedente, QStringLiteral("dígito do código do cedente")),
        Campo::Brancos(40, 7),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Literal(77, QStringLiteral("041BANRISUL")),
        Campo::Brancos(88, 7),
        Campo::Data(95, cobranca.DataArquivo, FormatoData::DDMMAA),
        Campo::Brancos(101, 294),
        Campo::Literal(395, QStringLiteral("000001")),
    });
}

// One title gives one line. The check digits come in as an argument because they are computed by a
// method of the driver, which this free function has no access to.
QString detalhe(const TcbTitulo &titulo, const QString &digitos, int linha)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    // Trimming keeps outer spaces from ending up between the number and its digits. Eight digits
    // plus the two check digits make exactly the ten positions of the field at 63; the field at 38
    // repeats the same text in 25 positions.
    const QString nossoNumeroComDigitos = titulo.NossoNumero.trimmed() + digitos;
    // Decides the date only: without a discount the field at 174 gets a null QDate, so a leftover
    // DataDesconto does not reach the file. The amount at 180 is passed either way.
    const bool comDesconto = !titulo.ValorDesconto.isZero();
    // Start plus width of a field must equal the start of the next, for example 38 + 25 = 63 and
    // 63 + 10 = 73; widening one means moving those after it. The code at 148 depends on the
    // assignor: "06" when RemessaBoletoEmissao is exactly "1", "08" for any other text.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("1")),
        Campo::Brancos(2, 16),
        Campo::Numero(18, 4, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(22, 7, cedente.CodigoCedente, QStringLiteral("código do cedente")),
        Campo::Numero(29, 2, cedente.DigitoCodigoCedente, QStringLiteral("dígito do código do cedente")),
        Campo::Brancos(31, 7),
        Campo::Numero(38, 25, nossoNumeroComDigitos, QStringLiteral("nosso número")),
        Campo::Numero(63, 10, nossoNumeroComDigitos, QStringLiteral("nosso número")),
        Campo::Brancos(73, 35),
        Campo::Literal(108, QStringLiteral("1")),
        Campo::Literal(109, QStringLiteral("01")),
        Campo::Codigo(111, 10, CobrancaComum::DocumentoCobranca(titulo), QStringLiteral("número do documento")),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Literal(140, banco),
        Campo::Brancos(143, 5),
        Campo::Literal(148, cedente.RemessaBoletoEmissao == u"1" ? QStringLiteral("06") : QStringLiteral("08")),
        Campo::Literal(150, QStringLiteral("N")),
        Campo::Data(151, CobrancaComum::DataEmissao(titulo), FormatoData::DDMMAA),
        Campo::Literal(157, QStringLiteral("0000")),
        Campo::Literal(161, QStringLiteral("0")),
        Campo::Valor(162, 12, CamposComuns::JurosPorDia(titulo), QStringLiteral("juros")),
        Campo::Data(174, comDesconto ? titulo.DataDesconto : QDate(), FormatoData::DDMMAA),
        Campo::Valor(180, 13, titulo.ValorDesconto, QStringLiteral("desconto")),
        Campo::Valor(193, 13, titulo.ValorIOF, QStringLiteral("IOF")),
        Campo::Valor(206, 13, titulo.ValorAbatimento, QStringLiteral("abatimento")),
        Campo::Literal(219, CobrancaComum::Inscricao(titulo.Sacado.TipoInscricao, QStringLiteral("99"))),
        Campo::Numero(221, 14, titulo.Sacado.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do sacado")),
        Campo::Texto(235, 35, titulo.Sacado.Nome),
        Campo::Brancos(270, 5),
        Campo::Texto(275, 40, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Brancos(315, 7),
        Campo::Literal(322, QStringLiteral("00000")),
        Campo::Texto(327, 8, endereco.CepDigitos(), u'0'),
        Campo::Texto(335, 15, endereco.Cidade),
        Campo::Texto(350, 2, endereco.Estado),
        Campo::Brancos(352, 5),
        Campo::Zeros(357, 15),
        Campo::Brancos(372, 23),
        Campo::Numero(395, 6, numero(linha), QStringLiteral("sequência")),
    });
}

// The sum at 28 is taken over the whole collection, while the sequence is handed in by the caller,
// since this function does not see the lines already written.
QString trailer(const TcbCobranca &cobranca, int sequencia)
{
    return MontarRegistro(400, cobranca.Titulos.Items(0).NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("9")),
        Campo::Brancos(2, 26),
        Campo::Valor(28, 13, Cnab400Comum::SomaDosTitulos(cobranca), QStringLiteral("soma dos títulos")),
        Campo::Brancos(41, 354),
        Campo::Numero(395, 6, numero(sequencia), QStringLiteral("sequência")),
    });
}

} // namespace

// Supplies the Banrisul lines as callbacks and leaves the run over the titles to the shared CNAB
// 400 routine. The answer is true whenever that routine returns, so a failure can reach the caller
// only as an exception.
bool TcbBanco041::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    // Designated initialisers must follow the order in which Partes declares its members; a member
    // not named here keeps its default.
    const Cnab400Comum::Partes partes{.trailer = trailer, .ocorrenciaInvalida = CobrancaComum::OcorrenciaInvalidaNossonumero};
    Cnab400Comum::GerarRemessa(ACobranca, Remessa, banco, nomeBanco, cabecalho,
                               [this](const TcbTitulo &titulo, QStringList &remessa) {
        // The size is read before the append, so it counts the lines above this one: with just the
        // header in the list the first detail gets 2, the next one 3.
        remessa.append(detalhe(titulo, CalcularDigitoNossoNumero(titulo), int(remessa.size()) + 1));
    }, partes);
    return true;
}
