// Banco Mercantil CNAB 400 remittance.
#include "slips/bancos/389/cbCob389.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

namespace {

// Given to the shared generator as this file's bank. The records themselves take the code from the
// cedente's account instead, at 77 in the header and 140 in the detail.
const QString banco = QStringLiteral("389");
const QString nomeBanco = QStringLiteral("Banco Mercantil Brasil");

// Serves the cedente at position 2 and the sacado at position 219 of the detail.
QString inscricao(TTipoInscricao tipo)
{
    return CobrancaComum::Inscricao(tipo, QStringLiteral("03"));
}

// Describes the whole file by its first title's cedente, so the collection must hold at least one
// title.
QString cabecalho(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    // Kept as text because its width is checked before it is placed: 123456 cut to five characters
    // would read as file 12345. The sign needs its own test, since "-1" is short enough to fit.
    const QString numeroArquivo = QString::number(cobranca.NumeroArquivo);
    // Left-aligned and blank-filled: a longer number would be cut to another file's number.
    if (!CabeNaLargura(numeroArquivo, 5) || cobranca.NumeroArquivo < 0)
        throw SlipError(QStringLiteral("Valor não cabe no arquivo de remessa: número do arquivo do título %1")
                            .arg(primeiro.NumeroDocumento));
    // The file number goes to 390-394, the same place from which the return reader takes it. The
    // sequence is the fixed "000001", so the details must start at 2.
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("01REMESSA01")),
        Campo::Texto(12, 15, QStringLiteral("COBRANCA")),
        Campo::Numero(27, 4, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(31, 15, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Brancos(46, 1),
        Campo::Texto(47, 30, cedente.Nome),
        Campo::Numero(77, 3, cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("banco")),
        Campo::Texto(80, 15, QStringLiteral("BANCANTIL")),
        Campo::Data(95, cobranca.DataArquivo, FormatoData::DDMMAA),
        Campo::Brancos(101, 281),
        Campo::Literal(382, QStringLiteral("01600")),
        Campo::Brancos(387, 3),
        Campo::Texto(390, 5, numeroArquivo),
        Campo::Literal(395, QStringLiteral("000001")),
    });
}

// The check digit comes in as a parameter because this free function has no driver to compute it
// with.
QString detalhe(const TcbTitulo &titulo, const QString &digito, int sequencia)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    // The assignor code and its digit are joined after trimming, since a blank between them would
    // break the number: "12345678" and "9" give "123456789", all 9 positions. SeuNumero goes out
    // twice, with 25 characters at 38, which the return reads back, and cut to 10 at 111. The
    // digit at 77 must be exactly one character, as the blanks start at 78. The address helper has
    // to fill 275 to 351. The document kind "03" and the acceptance "N" are fixed, whatever the
    // title says.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("1")),
        Campo::Literal(2, inscricao(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Numero(18, 4, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(22, 7, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Numero(29, 9, cedente.CodigoCedente.trimmed() + cedente.DigitoCodigoCedente.trimmed(),
                      QStringLiteral("código do cedente")),
        Campo::Texto(38, 25, titulo.SeuNumero),
        // The bank's layout keeps the account's last four digits here.
        Campo::UltimosDigitos(63, 4, conta.NumeroConta),
        Campo::Numero(67, 10, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Literal(77, digito),
        Campo::Brancos(78, 5),
        Campo::Numero(83, 15, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Zeros(98, 10),
        Campo::Literal(108, QStringLiteral("1")),
        Campo::Literal(109, QStringLiteral("01")),
        Campo::Texto(111, 10, titulo.SeuNumero),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Numero(140, 3, conta.Banco.Codigo(), QStringLiteral("banco")),
        Campo::Zeros(143, 5),
        Campo::Literal(148, QStringLiteral("03")),
        Campo::Literal(150, QStringLiteral("N")),
        Campo::Data(151, titulo.DataDocumento, FormatoData::DDMMAA),
        Campo::Zeros(157, 62),
        Campo::Literal(219, inscricao(titulo.Sacado.TipoInscricao)),
        Campo::Numero(221, 14, titulo.Sacado.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do sacado")),
        Campo::Texto(235, 40, titulo.Sacado.Nome),
        Cnab400Comum::EnderecoSacado(275, endereco),
        Campo::Brancos(352, 42),
        Campo::Literal(394, QStringLiteral("1")),
        Campo::Numero(395, 6, QString::number(sequencia), QStringLiteral("sequência")),
    });
}

} // namespace

// The shared generator drives the work: it receives the bank's code and name, the header builder
// and a lambda that adds the detail of one title.
bool TcbBanco389::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    // The lambda captures this to reach CalcularDigitoNossoNumero, so the remittance carries the
    // same digit as the barcode and the printed slip.
    Cnab400Comum::GerarRemessa(ACobranca, Remessa, banco, nomeBanco, cabecalho,
                               [this](const TcbTitulo &titulo, QStringList &remessa) {
        // The sequence is taken from the list before the line is appended. It relies on the header
        // already being there: one line present gives 2 for the first title.
        remessa.append(detalhe(titulo, CalcularDigitoNossoNumero(titulo), int(remessa.size()) + 1));
    });
    return true;
}
