// Bank 104 remittances: CNAB 400 and CNAB 240.
#include "slips/bancos/104/cbCob104Remessa.h"

#include "platform/core/Clock.h"
#include "slips/bancos/104/cbCob104.h"
#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/bancos/comum/cbCob001e104Remessa.h"
#include "slips/bancos/comum/cbCnab240Registros.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace {
// Shared by both layouts below, in the headers and in the calls to the common generators.
const QString banco = QStringLiteral("104");
} // namespace

namespace Cob104Cnab400 {

namespace {

const QString nomeArquivoBanco = QStringLiteral("C ECON FEDERAL");
// Exactly 30 characters, the width of the field at 77-106, so a longer wording would not fit. The
// text is fixed and does not follow any date or setting of the title.
const QString receberAte = QStringLiteral("Receber ate 30 dias do vencto.");

// Header of a SIGCB file, with the assignor identified by the agency in 4 digits and the code in
// 6, positions 27-36. It is dated with the current day, whereas the older header uses the
// collection's DataArquivo.
QString cabecalhoSigcb(const TcbCobranca &cobranca, const TcbTitulo &primeiro)
{
    const TcbCedente &cedente = primeiro.Cedente;
    // The fields must cover positions 1-400 without a gap: for instance 101 + 289 = 390, then 390
    // + 5 = 395. The file number has five digits here, so it can go up to 99999.
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("01")),
        Campo::Literal(3, QStringLiteral("REMESSA")),
        Campo::Literal(10, QStringLiteral("01")),
        Campo::Texto(12, 15, QStringLiteral("COBRANCA")),
        Campo::Numero(27, 4, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(31, 6, cedente.CodigoCedente, QStringLiteral("código do cedente")),
        Campo::Brancos(37, 10),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Literal(77, banco),
        Campo::Texto(80, 15, nomeArquivoBanco),
        Campo::Data(95, Clock::today(), FormatoData::DDMMAA),
        Campo::Brancos(101, 289),
        Campo::Numero(390, 5, QString::number(cobranca.NumeroArquivo), QStringLiteral("número do arquivo")),
        Campo::Literal(395, QStringLiteral("000001")),
    });
}

// Header of the older products. The same stretch that SIGCB splits between agency and code holds
// the assignor code alone, in 16 digits at 27-42, so the agency does not appear in this header.
QString cabecalhoAntigo(const TcbCobranca &cobranca, const TcbTitulo &primeiro)
{
    const TcbCedente &cedente = primeiro.Cedente;
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("01REMESSA01")),
        Campo::Texto(12, 15, QStringLiteral("COBRANCA")),
        Campo::Numero(27, 16, cedente.CodigoCedente, QStringLiteral("código do cedente")),
        Campo::Brancos(43, 4),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Literal(77, banco),
        Campo::Texto(80, 15, nomeArquivoBanco),
        Campo::Data(95, cobranca.DataArquivo, FormatoData::DDMMAA),
        Campo::Brancos(101, 289),
        Campo::Numero(390, 5, QString::number(cobranca.NumeroArquivo), QStringLiteral("número do arquivo")),
        Campo::Literal(395, QStringLiteral("000001")),
    });
}

QString enderecoSacado(const TcbEndereco &endereco)
{
    // The spaces are added even around empty parts: "Rua A", "10" and no complement give "Rua A 10
    // " with a space at the end. The records give this text 40 positions.
    return endereco.Rua + u' ' + endereco.Numero + u' ' + endereco.Complemento;
}

// The file follows the first title's carteira; each detail follows its own title's.
QString cabecalho(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    return Carteira104::Sigcb(primeiro) ? cabecalhoSigcb(cobranca, primeiro) : cabecalhoAntigo(cobranca, primeiro);
}

// Detail of a SIGCB title. `sequencia` is the line's number in the file, the header being 1, and
// goes into positions 395-400.
QString detalheSigcb(const TcbTitulo &titulo, int sequencia)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbPessoa &sacado = titulo.Sacado;
    const QString &emissao = cedente.RemessaBoletoEmissao;
    // Compared with the full text, while the choice of this detail only asks whether the carteira
    // contains SIGCB. A SIGCB title with any other wording is therefore written as one without
    // registration.
    const bool comRegistro = titulo.Carteira == Carteira104::ComRegistroSigcb;
    // Only "1" counts as issue by the bank. An empty setting or another value falls on the other
    // side of the modality below, and position 28 receives "0" when the setting is empty or else
    // its last character.
    const bool bancoEmite = emissao == u"1";
    const bool protestar = cedente.RemessaProtestar == u"Sim";
    // The first digit tells registered (1) from unregistered (2), the second tells issue by the
    // bank (1) from the rest (4). A registered title with the setting "2" gives "14", and an
    // unregistered one with "1" gives "21".
    const QString modalidade = comRegistro ? (bancoEmite ? QStringLiteral("11") : QStringLiteral("14"))
                                           : (bancoEmite ? QStringLiteral("21") : QStringLiteral("24"));
    // The our number is written twice, as text at 32-56 and as 15 digits at 59-73, without its
    // check digit. The date at 352, just before the fine, is the day after the due date: a title
    // due on the 10th carries the 11th, and DataMulta is not consulted. The protest days at 392
    // are filled for a registered title even when protest is off, and for an unregistered one only
    // when it is on.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("1")),
        Campo::Literal(2, Cob001e104::InscricaoCnab400(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Numero(18, 4, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(22, 6, cedente.CodigoCedente, QStringLiteral("código do cedente")),
        Campo::Texto(28, 1, emissao.isEmpty() ? QStringLiteral("0") : emissao.right(1)),
        Campo::Literal(29, QStringLiteral("0")),
        Campo::Literal(30, QStringLiteral("00")),
        Campo::Texto(32, 25, titulo.NossoNumero),
        Campo::Literal(57, modalidade),
        Campo::Numero(59, 15, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Brancos(74, 3),
        Campo::Texto(77, 30, receberAte),
        Campo::Literal(107, comRegistro ? QStringLiteral("01") : QStringLiteral("02")),
        Campo::Literal(109, QStringLiteral("01")),
        Campo::Texto(111, 10, titulo.NumeroDocumento),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Numero(140, 3, cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("banco")),
        Campo::Zeros(143, 5),
        Campo::Literal(148, QStringLiteral("01")),
        Campo::Literal(150, QStringLiteral("A")),
        Campo::Data(151, CobrancaComum::DataEmissao(titulo), FormatoData::DDMMAA),
        Campo::Literal(157, protestar ? QStringLiteral("01") : QStringLiteral("02")),
        Campo::Zeros(159, 2),
        Campo::Valor(161, 13, CamposComuns::JurosPorDia(titulo), QStringLiteral("juros")),
        Campo::Data(174, titulo.DataDesconto, FormatoData::DDMMAA),
        Campo::Valor(180, 13, titulo.ValorDesconto, QStringLiteral("desconto")),
        Campo::Zeros(193, 26),
        Campo::Literal(219, Cob001e104::InscricaoCnab400(sacado.TipoInscricao)),
        Campo::Numero(221, 14, sacado.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do sacado")),
        Campo::Texto(235, 40, sacado.Nome),
        Campo::Texto(275, 40, enderecoSacado(sacado.Endereco)),
        Campo::Texto(315, 12, sacado.Endereco.Bairro),
        Campo::Numero(327, 8, sacado.Endereco.CepDigitos(), QStringLiteral("CEP do sacado")),
        Campo::Texto(335, 15, sacado.Endereco.Cidade),
        Cob001e104::Estado(350, sacado.Endereco.Estado),
        Campo::Data(352, titulo.DataVencimento.addDays(1), FormatoData::DDMMAA),
        Campo::Valor(358, 10, titulo.ValorMulta, QStringLiteral("multa")),
        Campo::Brancos(368, 22),
        Campo::Zeros(390, 2),
        comRegistro || protestar ? Cob001e104::DiasProtesto(392, cedente.RemessaProtestarDias) : Campo::Zeros(392, 2),
        Campo::Literal(394, QStringLiteral("1")),
        Campo::Numero(395, 6, QString::number(sequencia), QStringLiteral("sequência")),
    });
}

// Detail of the older products. The check digit arrives ready because its rule belongs to the
// driver and varies with the carteira; here it is only joined to the number.
QString detalheAntigo(const TcbTitulo &titulo, const QString &digitoNossoNumero, int sequencia)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbPessoa &sacado = titulo.Sacado;
    const QString &documento = titulo.NumeroDocumento;
    // Only the first two characters choose the codes, so both "SR" carteiras are treated alike,
    // and so is any text that begins the same way.
    const QString prefixo = titulo.Carteira.left(2);
    const bool rapida = prefixo == u"12";
    // This setting has an effect for Rapida only: it decides position 157 and the days at 392. For
    // the other products those fields are "01" and zeros whatever the setting says.
    const bool protestar = cedente.RemessaProtestar == u"Sim";
    // "SR" gives "14" and "12" gives "12". Any other prefix, "01" included, falls through to "11".
    const QString carteira = prefixo == u"SR" ? QStringLiteral("14") : rapida ? QStringLiteral("12") : QStringLiteral("11");
    // For Rapida, positions 63-73 hold "9", the number and its digit: number 123456789 with digit
    // 5 gives 91234567895, which fills the 11 positions. The other carteiras put no prefix before
    // the number. The dates at 151, 174 and 352 are all the document date. Without protest, Rapida
    // writes "02" at 157 and a fixed 30 days at 392.
    return MontarRegistro(400, documento, {
        Campo::Literal(1, QStringLiteral("1")),
        Campo::Literal(2, Cob001e104::InscricaoCnab400(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Texto(18, 16, cedente.CodigoCedente),
        Campo::Brancos(34, 2),
        Campo::Zeros(36, 2),
        Campo::Numero(38, 25, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Numero(63, 11, (rapida ? QStringLiteral("9") : QString()) + titulo.NossoNumero + digitoNossoNumero,
                      QStringLiteral("nosso número")),
        Campo::Brancos(74, 3),
        Campo::Texto(77, 30, receberAte),
        Campo::Literal(107, carteira),
        Campo::Literal(109, QStringLiteral("01")),
        Campo::Numero(111, 10, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Numero(140, 3, cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("banco")),
        Campo::Numero(143, 4, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(147, 1, cedente.ContaBancaria.DigitoAgencia),
        Campo::Literal(148, QStringLiteral("01")),
        Campo::Literal(150, QStringLiteral("N")),
        Campo::Data(151, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Literal(157, rapida && !protestar ? QStringLiteral("02") : QStringLiteral("01")),
        Campo::Literal(159, QStringLiteral("30")),
        // The interest of these products is the bank's fixed figure, whatever the title holds.
        Campo::Literal(161, QStringLiteral("0000000000033")),
        Campo::Data(174, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Zeros(180, 39),
        Campo::Literal(219, Cob001e104::InscricaoCnab400(sacado.TipoInscricao)),
        Campo::Numero(221, 14, sacado.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do sacado")),
        Campo::Texto(235, 40, sacado.Nome),
        Campo::Texto(275, 40, enderecoSacado(sacado.Endereco)),
        Campo::Texto(315, 12, sacado.Endereco.Bairro),
        Campo::Codigo(327, 8, sacado.Endereco.CepDigitos(), QStringLiteral("CEP do sacado"), u'0'),
        Campo::Texto(335, 15, sacado.Endereco.Cidade),
        Cob001e104::Estado(350, sacado.Endereco.Estado),
        Campo::Data(352, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Zeros(358, 10),
        Campo::Brancos(368, 22),
        Campo::Zeros(390, 2),
        !rapida ? Campo::Zeros(392, 2)
        : protestar ? Cob001e104::DiasProtesto(392, cedente.RemessaProtestarDias)
                    : Campo::Literal(392, QStringLiteral("30")),
        Campo::Literal(394, QStringLiteral("1")),
        Campo::Numero(395, 6, QString::number(sequencia), QStringLiteral("sequência")),
    });
}

} // namespace

// Collects the lines in a local list and returns it, so the caller's list is replaced only after
// the whole file has been built without an error.
QStringList Remessa(const TcbCobranca &cobranca)
{
    QStringList linhas;
    Cnab400Comum::GerarRemessa(cobranca, linhas, banco, NomeBanco104.toString(), cabecalho,
                               [](const TcbTitulo &titulo, QStringList &remessa) {
        // Taken before the append, because the new line must contain its own number: with the
        // header alone in the list the size is 1 and the first title becomes 2.
        const int sequencia = int(remessa.size()) + 1;
        // Each title chooses its own detail, so one file can mix both kinds. Only the older detail
        // needs the check digit, and it comes from the same driver method the slip uses, so the
        // file and the printed slip agree.
        remessa.append(Carteira104::Sigcb(titulo)
                           ? detalheSigcb(titulo, sequencia)
                           : detalheAntigo(titulo, TcbBanco104().CalcularDigitoNossoNumero(titulo), sequencia));
    });
    return linhas;
}

} // namespace Cob104Cnab400

namespace Cob104Cnab240 {

namespace {

using namespace Cnab240_001e104;

// The check digit the bank gives the pair agency and account.
QString digitoAgenciaConta(const TcbContaBancaria &conta)
{
    // Both parts are padded before they are joined, as otherwise the boundary between them would
    // move. Agency 1234 and account 56789 give "01234" + "000000056789", 17 digits in all. The
    // modulo 11 settings are the same as those of the driver's own digits.
    return Modulo11(FormatarCampo(conta.CodigoAgencia, 5, Alinhamento::Direita, u'0')
                        + FormatarCampo(conta.NumeroConta, 12, Alinhamento::Direita, u'0'),
                    9, false);
}

// Positions 33-72 of the file header, 34-73 of the batch header: agency, assignor code and account
// with `dac`, their check digit. The file header checks the assignor's digit as a number, the batch
// header writes it as it stands.
QString contaCedente(const TcbTitulo &primeiro, const QString &dac, bool digitoCedenteNumerico)
{
    // Subtracted from file positions, so that the fields can be written with the numbers of the
    // file header: 33 - 32 = 1 is the first character of this piece. In the batch header the same
    // piece sits one position further on.
    constexpr int p = 32;
    const TcbCedente &cedente = primeiro.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    // The piece is 72 - 32 = 40 characters long. The agency appears twice, in 4 digits before the
    // assignor code and in 5 digits with its own digit before the account.
    return MontarRegistro(72 - p, primeiro.NumeroDocumento, {
        Campo::Numero(33 - p, 4, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(37 - p, 11, cedente.CodigoCedente, QStringLiteral("código do cedente")),
        digitoCedenteNumerico
            ? Campo::Numero(48 - p, 1, cedente.DigitoCodigoCedente, QStringLiteral("dígito do código do cedente"))
            : Campo::Texto(48 - p, 1, cedente.DigitoCodigoCedente),
        Campo::Brancos(49 - p, 4),
        Campo::Numero(53 - p, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(58 - p, 1, conta.DigitoAgencia, QStringLiteral("dígito da agência")),
        Campo::Numero(59 - p, 12, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Numero(71 - p, 1, conta.DigitoConta, QStringLiteral("dígito da conta")),
        Campo::Literal(72 - p, dac),
    });
}

// Gives the shared header builder the parts that differ for this bank. The account data come from
// the first title and stand for the whole file.
QStringList cabecalhos(const TcbCobranca &cobranca, const TcbTitulo &primeiro)
{
    // Computed once and used in both headers, so the file and batch records carry the same digit.
    const QString dac = digitoAgenciaConta(primeiro.Cedente.ContaBancaria);
    // Only the test movement writes "REMESSA-TESTE" at 192-211; for other movements the field is
    // left blank.
    const bool teste = cobranca.TipoMovimento == TTipoMovimento::tmRemessaTeste;
    // The closing piece of the file header starts at position 172, so 171 is subtracted. Its
    // length is 240 - 171 = 69, made of 20 + 20 + 29.
    constexpr int p = 171;
    // The two account lambdas differ only in how the assignor's digit is checked. They hold
    // references to `dac` and `primeiro`, so they may be called only while this function is
    // running. The date at the end of the batch header is the collection's DataArquivo, although
    // the time is the current one.
    return Cnab240Registros::Cabecalhos(banco, cobranca, primeiro, {
        .contaArquivo = [&] { return contaCedente(primeiro, dac, true); },
        .contaLote = [&] { return contaCedente(primeiro, dac, false); },
        .nomeBanco = QStringLiteral("CAIXA ECONOMICA FEDERAL"),
        // The collection keeps the file's date only: the time is that of writing the file.
        .hora = Clock::time().toString(u"HHmmss"),
        .versaoArquivo = QStringLiteral("030"),
        .final172 = MontarRegistro(240 - p, primeiro.NumeroDocumento, {
            Campo::Brancos(172 - p, 20),
            Campo::Texto(192 - p, 20, teste ? QStringLiteral("REMESSA-TESTE") : QString()),
            Campo::Brancos(212 - p, 29),
        }),
        .servico = QStringLiteral("00"),
        .versaoLote = QStringLiteral("020"),
        .final104 = QString(80, u' '),
        .final200 = FormatarData(cobranca.DataArquivo, FormatoData::DDMMAAAA),
    });
}

// Positions 18-77 of segment P: account with `dac`, our number, carteira, issue and document number.
QString contaSegmentoP(const TcbTitulo &titulo, const QString &dac)
{
    // 18 - 17 = 1, so the fields keep their segment positions while the piece itself is 77 - 17 =
    // 60 characters long.
    constexpr int p = 17;
    const TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    // The our number has 11 positions here, 47-57, against 15 in the SIGCB detail of CNAB 400.
    // Emissao must return two characters, because its field starts at 61 and the document number
    // at 63.
    return MontarRegistro(77 - p, titulo.NumeroDocumento, {
        Campo::Numero(18 - p, 5, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(23 - p, 1, conta.DigitoAgencia, QStringLiteral("dígito da agência")),
        Campo::Numero(24 - p, 12, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Numero(36 - p, 1, conta.DigitoConta, QStringLiteral("dígito da conta")),
        Campo::Literal(37 - p, dac),
        Campo::Brancos(38 - p, 9),
        Campo::Numero(47 - p, 11, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Literal(58 - p, QStringLiteral("112")),
        Campo::Literal(61 - p, Emissao(titulo.EmissaoBoleto)),
        Campo::Codigo(63 - p, 11, CobrancaComum::DocumentoCobranca(titulo), QStringLiteral("número do documento")),
        Campo::Brancos(74 - p, 4),
    });
}

// Builds segment P of one title. The common builder sets up the record and takes from here the
// pieces that are particular to this bank.
QString segmentoP(int sequencia, const TcbTitulo &titulo)
{
    const QString movimento = CodigoMovimento(titulo);
    // Taken from this title's own account, not from the first title's as in the headers, so it is
    // computed again for each title.
    const QString dac = digitoAgenciaConta(titulo.Cedente.ContaBancaria);
    // The closing piece is formed before the segment is started, and the lambda below only returns
    // it. An error raised while forming it therefore comes out ahead of any raised inside the
    // builder.
    const QString final118 = FinalSegmentoP(titulo, u'4', true);
    return Cnab240Registros::SegmentoP(banco, sequencia, titulo, {
        .movimento = movimento,
        .conta = [&] { return contaSegmentoP(titulo, dac); },
        .posicao106 = QStringLiteral("0"),
        .especie = Especie(titulo.EspecieDocumento, true),
        .final118 = [&] { return final118; },
    });
}

} // namespace

QStringList Remessa(const TcbCobranca &cobranca)
{
    // The first title supplies the headers, so the collection must not be empty.
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    // The bank is checked before the headers are built, so a collection of another bank is not
    // laid out with this bank's positions.
    ExigirBanco(primeiro, banco, NomeBanco104);
    // The headers are passed as finished lines, while segmentoP is passed as a function because it
    // has to run for the titles with their sequence numbers.
    return Cnab240_001e104::Remessa(cobranca, banco, NomeBanco104,
                                    cabecalhos(cobranca, primeiro), segmentoP,
                                    FinalTrailerLoteSimples());
}

} // namespace Cob104Cnab240
