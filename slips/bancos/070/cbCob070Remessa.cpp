// BRB: the bank's own DCB remittance.
#include "slips/bancos/070/cbCob070.h"

#include "platform/core/Clock.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

namespace {

const QString banco = QStringLiteral("070");
const QString nomeBanco = QStringLiteral("BRB");

// Each code must be a single character, because the detail gives it position 122 alone and the
// next field starts at 123. With no default label, a compiler that checks enum switches can point
// out a new enumerator; tiOutro and any value outside the enum end at "9".
QString inscricao(TTipoInscricao tipo)
{
    switch (tipo) {
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("1");
    case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("2");
    case TTipoInscricao::tiOutro: break;
    }
    return QStringLiteral("9");
}

// Header and details both use this, so they carry the same assignor text. It joins the parts as
// the key does: "12345" and "6" give "123456". Both are trimmed first, to keep spaces out of a
// numeric field of seven positions.
QString codigoCedente(const TcbCedente &cedente)
{
    return cedente.CodigoCedente.trimmed() + cedente.DigitoCodigoCedente.trimmed();
}

// Agency and assignor are those of the first title, so there must be one. The date is the file
// date of the collection, but the time is read from the clock while the line is built.
QString cabecalho(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    // The count at 34 includes the header itself: five titles give 6. It relies on one line per
    // title and no trailer, so a change to either must change this sum. The last field ends at 34
    // + 6 - 1 = 39, the length of the record.
    return MontarRegistro(39, primeiro.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("DCB001075")),
        Campo::Numero(10, 3, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(13, 7, codigoCedente(cedente), QStringLiteral("código do cedente")),
        Campo::Data(20, cobranca.DataArquivo, FormatoData::AAAAMMDD),
        Campo::Literal(28, Clock::time().toString(u"HHmmss")),
        Campo::Numero(34, 6, QString::number(cobranca.Titulos.Count() + 1), QStringLiteral("quantidade de registros")),
    });
}

// Builds the line of one title. The file date is handed in because it belongs to the collection
// and not to the title.
QString detalhe(const TcbTitulo &titulo, const QDate &dataArquivo, const QString &digitos)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    // Switches two fields together: with a discount the code at 252 is "53" and the date at 254 is
    // the due date; without one they are "00" and a null QDate.
    const bool comDesconto = !titulo.ValorDesconto.isZero();
    const QString nossoNumero = QStringLiteral("nosso número");
    // The our number is written twice, in 13 positions at 123 and in 6 at 211. The second is
    // followed by the bank at 217 and the key digits at 220, which must be exactly two characters,
    // as the next field starts at 222. The blanks at 334 close the record: 334 + 32 - 1 = 365.
    return MontarRegistro(365, titulo.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("01")),
        Campo::Numero(3, 3, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(6, 7, codigoCedente(cedente), QStringLiteral("código do cedente")),
        Campo::Texto(13, 14, titulo.Sacado.NumeroCPFCGC),
        Campo::Texto(27, 35, titulo.Sacado.Nome),
        Campo::Texto(62, 35, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Texto(97, 15, endereco.Cidade),
        Campo::Texto(112, 2, endereco.Estado),
        Campo::Texto(114, 8, endereco.CepDigitos(), u'0'),
        Campo::Literal(122, inscricao(titulo.Sacado.TipoInscricao)),
        Campo::Numero(123, 13, titulo.NossoNumero, nossoNumero),
        Campo::Literal(136, QStringLiteral("1")),
        Campo::Data(137, dataArquivo, FormatoData::DDMMAAAA),
        Campo::Literal(145, QStringLiteral("21")),
        Campo::Literal(147, QStringLiteral("0")),
        Campo::Literal(148, QStringLiteral("0")),
        Campo::Literal(149, QStringLiteral("02")),
        Campo::Literal(151, banco),
        Campo::Numero(154, 4, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(158, 30, QStringLiteral("BRASILIA")),
        Campo::Data(188, titulo.DataVencimento, FormatoData::DDMMAAAA),
        Campo::Valor(196, 14, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Literal(210, QStringLiteral("1")),
        Campo::Numero(211, 6, titulo.NossoNumero, nossoNumero),
        Campo::Literal(217, banco),
        Campo::Literal(220, digitos),
        Campo::Literal(222, QStringLiteral("50")),
        Campo::Valor(224, 14, CamposComuns::JurosPorDia(titulo), QStringLiteral("juros")),
        Campo::Valor(238, 14, titulo.ValorAbatimento, QStringLiteral("abatimento")),
        Campo::Literal(252, comDesconto ? QStringLiteral("53") : QStringLiteral("00")),
        Campo::Data(254, comDesconto ? titulo.DataVencimento : QDate(), FormatoData::DDMMAAAA),
        Campo::Valor(262, 14, titulo.ValorDesconto, QStringLiteral("desconto")),
        Campo::Literal(276, QStringLiteral("03")),
        Campo::Literal(278, QStringLiteral("000000")),
        Campo::Literal(284, QStringLiteral("00000")),
        Campo::Texto(289, 40, cedente.Nome),
        Campo::Literal(329, QStringLiteral("00000")),
        Campo::Brancos(334, 32),
    });
}

} // namespace

bool TcbBanco070::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    // The detail carries no instruction: the bank takes every line as a registration.
    const Cnab400Comum::Partes partes{.trailer = nullptr, .ocorrenciaInvalida = CobrancaComum::OcorrenciaInvalidaNossonumero};
    // The null trailer fits the count in the header, which allows for the header and the titles
    // only. The lambda captures by reference, which holds as long as it is used during this call.
    Cnab400Comum::GerarRemessa(ACobranca, Remessa, banco, nomeBanco, cabecalho,
                               [&](const TcbTitulo &titulo, QStringList &remessa) {
        // The digits come from the same method as the printed number, so file and slip cannot
        // differ in them. The detail has no sequence field, so the size of the list is not needed.
        remessa.append(detalhe(titulo, ACobranca.DataArquivo, CalcularDigitoNossoNumero(titulo)));
    }, partes);
    return true;
}
