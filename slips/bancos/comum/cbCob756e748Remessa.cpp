/*
 * Builds the CNAB 240 header and segment records from a title, the bank's codes and field tables.
 * The headers and segment Q are completed by Cnab240Registros, which receives only the parts that
 * differ in this family; segment P is laid out here in full. Codes and tails passed in as literals
 * must have the exact width of their positions, since the fields after them start at fixed places.
 */
#include "slips/bancos/comum/cbCob756e748Remessa.h"

#include "platform/core/Clock.h"
#include "slips/bancos/comum/cbCnab240Registros.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;

namespace Cnab240Cooperativas {

namespace {

// Days from the due date to a later date as "1" followed by `largura` digits; otherwise `senao`.
QString prazoAposVencimento(const TcbTitulo &titulo, const QDate &data, int largura, const QString &senao,
                            const QString &nome)
{
    // A date equal to the due date, earlier or missing counts as no deadline, so the number of
    // days written below is at least 1 whenever there is a due date.
    if (!data.isValid() || data <= titulo.DataVencimento)
        return senao;
    const QString dias = QString::number(DiasEntreDatas(titulo.DataVencimento, data));
    // Five days after the due date give "105" with two digits and "1005" with three. A count wider
    // than `largura`, such as 100 days in two digits, is refused rather than cut. The field's
    // position 1 serves only to format the number on its own.
    return u'1' + Campo::Numero(1, largura, dias, nome).formatado(titulo.NumeroDocumento);
}

} // namespace

QStringList Cabecalhos(const QString &banco, const TcbCobranca &cobranca, const TcbTitulo &primeiro, const QString &nomeBanco,
                       const QString &versaoArquivo, const QString &final172, const QString &servico, const QString &versaoLote)
{
    // Positions 33-72 of the file header, 34-73 of the batch header.
    const auto conta = [&] {
        // Shifts the file header's positions to a block that starts at 1: 33 becomes 1 and 72
        // becomes 40. The block is 40 characters wide, so it also fits the batch header, where it
        // begins one position later.
        constexpr int p = 32;
        const TcbCedente &cedente = primeiro.Cedente;
        const TcbContaBancaria &bancaria = cedente.ContaBancaria;
        // The account comes from the first title, so the headers speak for the assignor of that
        // title alone.
        return MontarRegistro(72 - p, primeiro.NumeroDocumento, {
            Campo::Numero(33 - p, 20, cedente.CodigoCedente, u"código do cedente"_s),
            Campo::Numero(53 - p, 5, bancaria.CodigoAgencia, u"agência"_s),
            Campo::Numero(58 - p, 1, bancaria.DigitoAgencia, u"dígito da agência"_s),
            Campo::Numero(59 - p, 12, bancaria.NumeroConta, u"conta"_s),
            Campo::Numero(71 - p, 1, bancaria.DigitoConta, u"dígito da conta"_s),
            Campo::Brancos(72 - p, 1),
        });
    };
    // The same block builder serves both headers. The two tails are fixed for this family: 80
    // blanks from 104, and "0" with seven blanks from 200.
    return Cnab240Registros::Cabecalhos(banco, cobranca, primeiro, {
        .contaArquivo = conta,
        .contaLote = conta,
        .nomeBanco = nomeBanco,
        .hora = Clock::time().toString(u"HHmmss"),
        .versaoArquivo = versaoArquivo,
        .final172 = final172,
        .servico = servico,
        .versaoLote = versaoLote,
        .final104 = QString(80, u' '),
        .final200 = u"0"_s + QString(7, u' '),
    });
}

QString SegmentoP(const QString &banco, int sequencia, const TcbTitulo &titulo, const QString &movimento,
                  const QString &nossoNumero, const QString &carteira58, const QString &especie,
                  const QString &final230)
{
    const TcbContaBancaria &conta = titulo.Cedente.ContaBancaria;
    const Currency jurosPorDia = CamposComuns::JurosPorDia(titulo);
    // Each of these flags governs a code, a date and a value together. Without an amount the code
    // is "0" and the date and value are written as zeros, even if the title has a date set, so the
    // three fields cannot contradict each other.
    const bool juros = jurosPorDia > Currency();
    const bool desconto = titulo.ValorDesconto > Currency();
    // Three characters for 221-223: "1" and two digits of days, or "300" when no protest date
    // follows the due date.
    const QString protesto = prazoAposVencimento(titulo, titulo.DataProtesto, 2, u"300"_s, u"dias de protesto"_s);
    // Four characters for 224-227: "1" and three digits of days, or "2000" when no write-off date
    // follows the due date.
    const QString baixa = prazoAposVencimento(titulo, titulo.DataBaixa, 3, u"2000"_s, u"dias para baixa"_s);
    // Fills positions 1-17; the table below goes on from 18.
    const QString inicio = Cnab240Registros::InicioSegmento(banco, sequencia, u'P', movimento, titulo.NumeroDocumento);
    return MontarRegistro(240, titulo.NumeroDocumento, {
        Campo::Literal(1, inicio),
        Campo::Numero(18, 5, conta.CodigoAgencia, u"agência"_s),
        Campo::Numero(23, 1, conta.DigitoAgencia, u"dígito da agência"_s),
        Campo::Numero(24, 12, conta.NumeroConta, u"conta"_s),
        Campo::Numero(36, 1, conta.DigitoConta, u"dígito da conta"_s),
        Campo::Brancos(37, 1),
        Campo::Texto(38, 20, nossoNumero, u'0'),
        Campo::Literal(58, carteira58),
        Campo::Literal(61, Emissao(titulo.EmissaoBoleto)),
        Campo::Codigo(63, 15, CobrancaComum::DocumentoCobranca(titulo), u"número do documento"_s),
        Campo::Data(78, titulo.DataVencimento, FormatoData::DDMMAAAA),
        Campo::Valor(86, 15, titulo.ValorDocumento, u"valor do título"_s),
        Campo::Literal(101, u"00000"_s),
        Campo::Brancos(106, 1),
        Campo::Literal(107, especie),
        Campo::Literal(109, titulo.AceiteDocumento == TAceiteDocumento::adSim ? u"A"_s : u"N"_s),
        Campo::Data(110, titulo.DataDocumento, FormatoData::DDMMAAAA),
        Campo::Literal(118, juros ? u"1"_s : u"0"_s),
        Campo::Data(119, juros ? titulo.DataMoraJuros : QDate(), FormatoData::DDMMAAAA),
        Campo::Valor(127, 15, juros ? jurosPorDia : Currency(), u"juros"_s),
        Campo::Literal(142, desconto ? u"1"_s : u"0"_s),
        Campo::Data(143, desconto ? titulo.DataDesconto : QDate(), FormatoData::DDMMAAAA),
        Campo::Valor(151, 15, desconto ? titulo.ValorDesconto : Currency(), u"desconto"_s),
        Campo::Valor(166, 15, titulo.ValorIOF, u"IOF"_s),
        Campo::Valor(181, 15, titulo.ValorAbatimento, u"abatimento"_s),
        Campo::Texto(196, 25, titulo.SeuNumero),
        Campo::Literal(221, protesto),
        Campo::Literal(224, baixa),
        Campo::Literal(228, u"09"_s),
        Campo::Literal(230, final230),
    });
}

QString SegmentoQ(const QString &banco, int sequencia, const TcbTitulo &titulo, const QString &movimento,
                  const QString &final170)
{
    // The postal code goes as text, so a short one is filled with zeros on the right: "12345"
    // becomes "12345000", and a missing one becomes eight zeros.
    return Cnab240Registros::SegmentoQ(banco, sequencia, titulo, movimento,
                                       Campo::Texto(129, 8, titulo.Sacado.Endereco.CepDigitos(), u'0'), final170);
}

} // namespace Cnab240Cooperativas
