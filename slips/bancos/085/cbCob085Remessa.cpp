// Cecred CNAB 400 remittance: header, a detail line "7" and a fine line "5" per title, trailer.
#include "slips/bancos/085/cbCob085.h"

#include "platform/core/Clock.h"
#include "slips/bancos/001/cbCob001Remessa.h"
#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

namespace {

const QString banco = QStringLiteral("085");

// Serves both the assignor at position 2 and the payer at 219, so a change to the "03" passed here
// affects the two fields.
QString inscricao(TTipoInscricao tipo)
{
    return CobrancaComum::Inscricao(tipo, QStringLiteral("03"));
}

QString sequencia(int linha)
{
    return QString::number(linha);
}

// The header layout is that of bank 001, with the Cecred text and field label put in. A change to
// that builder therefore changes this file too.
QString cabecalho(const TcbCobranca &cobranca)
{
    return Cob001Cnab400::CabecalhoRemessa(cobranca, QStringLiteral("085CECRED"), QStringLiteral("código do cedente"));
}

// Builds the line "7" of a title, the first of its two. It needs no driver object: the our number
// goes in without its check digit, and CodigoCarteira is static.
QString detalhe(const TcbTitulo &titulo, int linha)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    // Governs the interest at 161 and nothing else: unless the setting is exactly "Sim", a zero
    // amount is written in its place.
    const bool jurosMulta = cedente.RemessaExibirJurosMulta == u"Sim";
    // A default Currency stands for zero, so a discount must be positive to bring its date along;
    // otherwise the field at 174 gets a null QDate. The amount at 180 is passed in both cases.
    const bool comDesconto = titulo.ValorDesconto > Currency();
    // The account with its digit at 64 and the our number at 72 make 8 + 9 = 17 positions, the
    // same parts as the printed our number. The date at 151 is the day of the run, taken from the
    // clock. The address starts at 275 and has to end at 351, as the blanks follow at 352.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("7")),
        Campo::Literal(2, inscricao(cedente.TipoInscricao)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do cedente")),
        Campo::Numero(18, 4, conta.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(22, 1, conta.DigitoAgencia, QStringLiteral("dígito da agência")),
        Campo::Numero(23, 8, conta.NumeroConta, QStringLiteral("conta")),
        Campo::Numero(31, 1, conta.DigitoConta, QStringLiteral("dígito da conta")),
        Campo::Numero(32, 7, cedente.CodigoCedente, QStringLiteral("código do cedente")),
        Campo::Numero(39, 25, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Numero(64, 8, conta.NumeroConta.trimmed() + conta.DigitoConta.trimmed(), QStringLiteral("conta")),
        Campo::Numero(72, 9, titulo.NossoNumero, QStringLiteral("nosso número")),
        Campo::Literal(81, QStringLiteral("0000")),
        Campo::Brancos(85, 7),
        Campo::Literal(92, QStringLiteral("001")),
        Campo::Literal(95, QStringLiteral("0")),
        Campo::Literal(96, QStringLiteral("000000")),
        Campo::Brancos(102, 5),
        Campo::Literal(107, TcbBanco085::CodigoCarteira(titulo.Carteira)),
        Campo::Literal(109, QStringLiteral("01")),
        Campo::Texto(111, 10, titulo.NumeroDocumento),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Literal(140, banco),
        Campo::Literal(143, QStringLiteral("0000")),
        Campo::Brancos(147, 1),
        Campo::Literal(148, QStringLiteral("01")),
        Campo::Literal(150, titulo.AceiteDocumento == TAceiteDocumento::adSim ? QStringLiteral("A") : QStringLiteral("N")),
        Campo::Data(151, Clock::today(), FormatoData::DDMMAA),
        Campo::Literal(157, QStringLiteral("0000")),
        Campo::Valor(161, 13, jurosMulta ? CamposComuns::JurosPorDia(titulo) : Currency(), QStringLiteral("juros")),
        Campo::Data(174, comDesconto ? titulo.DataDesconto : QDate(), FormatoData::DDMMAA),
        Campo::Valor(180, 13, titulo.ValorDesconto, QStringLiteral("desconto")),
        Campo::Valor(193, 13, titulo.ValorIOF, QStringLiteral("IOF")),
        Campo::Valor(206, 13, titulo.ValorAbatimento, QStringLiteral("abatimento")),
        Campo::Literal(219, inscricao(titulo.Sacado.TipoInscricao)),
        Campo::Numero(221, 14, titulo.Sacado.NumeroCPFCGC, QStringLiteral("CPF/CNPJ do sacado")),
        Campo::Texto(235, 37, titulo.Sacado.Nome),
        Campo::Brancos(272, 3),
        Cnab400Comum::EnderecoSacado(275, endereco),
        Campo::Brancos(352, 43),
        Campo::Numero(395, 6, sequencia(linha), QStringLiteral("sequência")),
    });
}

// Builds the line "5" that follows the detail. The amount is not tested, so a title with a fine of
// zero gets the line as well and each title keeps two lines. The blanks run from 23 to 394 to
// bring the sequence to 395, where the detail has it too.
QString multa(const TcbTitulo &titulo, int linha)
{
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("5")),
        Campo::Literal(2, QStringLiteral("99")),
        Campo::Literal(4, QStringLiteral("2")),
        Campo::Data(5, titulo.DataMoraJuros, FormatoData::DDMMAA),
        Campo::Valor(11, 12, titulo.ValorMulta, QStringLiteral("multa")),
        Campo::Brancos(23, 372),
        Campo::Numero(395, 6, sequencia(linha), QStringLiteral("sequência")),
    });
}

// Takes just the collection and the list, so that it can be handed on as a plain function. No
// Partes are passed, which leaves the trailer to the defaults of the shared routine.
bool gerarCnab400(TcbCobranca &cobranca, QStringList &remessa)
{
    Cnab400Comum::GerarRemessa(cobranca, remessa, banco, QStringLiteral("CECRED"), cabecalho,
                               [](const TcbTitulo &titulo, QStringList &linhas) {
        linhas.append(detalhe(titulo, int(linhas.size()) + 1));
        // The size has to be read again here, after the detail is in the list; a number kept from
        // the line above would repeat.
        linhas.append(multa(titulo, int(linhas.size()) + 1));
    });
    return true;
}

} // namespace

bool TcbBanco085::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    // The choice by layout is made in the shared routine, and its answer is passed on unchanged.
    // The null argument fills the place of a generator this driver does not have; CNAB 400 is the
    // one it offers.
    return CobrancaComum::GerarRemessaPorLayout(ACobranca, Remessa, nullptr, gerarCnab400);
}
