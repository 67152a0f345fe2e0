/*
 * Writes the bank 033 remittance as 400-position records: a header, then for each title a detail
 * and five message records, then a trailer with the total. Records are numbered from the length of
 * the output list, so they must be appended in file order and one at a time. The header and
 * trailer take their data from the first title, while the assignor's key and the account ending
 * are repeated in the records of each title. A title of another bank or with an unsupported
 * occurrence stops the generation by an exception.
 */
#include "platform/core/Clock.h"
#include "slips/bancos/033/cbCob033.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCamposComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;
using namespace CobrancaComum;

namespace {

const QString banco = QString::fromUtf16(Banco033::codigo);

// Agency, its digit, assignor code and digit, and the account filled with zeros on the right:
// 20 digits in the header, the details and the messages.
Campo ChaveConta(int inicio, const TcbTitulo &titulo)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbContaBancaria &conta = cedente.ContaBancaria;
    // The widths 4 + 1 + 7 + 1 + 7 make the 20. Agency 1234-5, code 765432-1 and account 98765
    // give 1234 5 0765432 1 9876500: the code is filled on the left but the account on the right.
    const QString chave = Zeros(conta.CodigoAgencia, 4) + Zeros(conta.DigitoAgencia, 1)
                        + Zeros(cedente.CodigoCedente, 7) + Zeros(cedente.DigitoCodigoCedente, 1)
                        + FormatarCampo(conta.NumeroConta, 7, Alinhamento::Esquerda, u'0');
    return Campo::Numero(inicio, 20, chave, u"conta do cedente"_s);
}

// Positions 384-385: the account's last character and its digit; blanks without a digit.
Campo FinalConta(int inicio, const TcbContaBancaria &conta)
{
    // Account 1234567 with digit 8 gives "78". The last character is formatted to one position, so
    // with an empty account the digit still lands in the second.
    const QString ultimo = conta.DigitoConta.isEmpty() ? QString() : conta.NumeroConta.right(1);
    return Campo::Texto(inicio, 2, FormatarCampo(ultimo, 1, Alinhamento::Esquerda, u' ') + conta.DigitoConta);
}

// Called while the detail is being put together, so an occurrence outside this list stops the file
// before that detail is added.
QString Instrucao(const TcbTitulo &titulo)
{
    switch (titulo.TipoOcorrencia) {
    case TTipoOcorrencia::toRemessaRegistrar: return u"01"_s;
    case TTipoOcorrencia::toRemessaBaixar: return u"02"_s;
    case TTipoOcorrencia::toRemessaConcederAbatimento: return u"04"_s;
    case TTipoOcorrencia::toRemessaCancelarAbatimento: return u"05"_s;
    case TTipoOcorrencia::toRemessaAlterarVencimento: return u"06"_s;
    case TTipoOcorrencia::toRemessaProtestar: return u"09"_s;
    default: break;
    }
    // Any other occurrence would go as "00", an instruction the bank does not know.
    throw SlipError(OcorrenciaInvalida(titulo));
}

// The date is today's from the platform clock, so the same titles give a different header on
// another day. The 20 digits of the key end at 46, right before the name at 47.
QString Cabecalho(const TcbTitulo &primeiro)
{
    return MontarRegistro(400, primeiro.NumeroDocumento, {
        Campo::Literal(1, u"01REMESSA01"_s),
        Campo::Texto(12, 15, u"COBRANCA"_s),
        ChaveConta(27, primeiro),
        Campo::Texto(47, 30, primeiro.Cedente.Nome),
        Campo::Literal(77, banco),
        Campo::Texto(80, 15, QString::fromUtf16(Banco033::nome)),
        Campo::Data(95, Clock::today(), FormatoData::DDMMAA),
        Campo::Zeros(101, 16),
        Campo::Brancos(117, 275),
        Campo::Literal(392, u"000"_s),
        Campo::Literal(395, u"000001"_s),
    });
}

QString Detalhe(int sequencia, const TcbTitulo &titulo)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbPessoa &sacado = titulo.Sacado;
    const TcbEndereco &endereco = sacado.Endereco;
    // Sets the flag at 78, "4" for a fine above zero and "0" otherwise; the amount at 79 is
    // written in both cases.
    const bool multa = titulo.ValorMulta > Currency();
    // Drives two distant fields that must agree: "06" at 157 goes with the number of days at 392,
    // and "00" at one with "00" at the other. The setting counts only as the exact text "Sim".
    const bool protestar = cedente.RemessaProtestar == u"Sim";
    // The number appears twice: alone in 25 positions at 38, and with its check digit in 8
    // positions at 63, which leaves seven for the number itself. The fields cover 1 to 400 without
    // a gap, so a new width has to be taken from a neighbour.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, u"1"_s),
        Campo::Literal(2, Inscricao(cedente.TipoInscricao, u"03"_s)),
        Campo::Numero(4, 14, cedente.NumeroCPFCGC, u"CPF/CNPJ do cedente"_s),
        ChaveConta(18, titulo),
        Campo::Numero(38, 25, titulo.NossoNumero, u"nosso número"_s),
        Campo::Numero(63, 8, titulo.NossoNumero + Banco033::DigitoNossoNumero(titulo), u"nosso número"_s),
        Campo::Literal(71, u"000000"_s),
        Campo::Brancos(77, 1),
        Campo::Literal(78, multa ? u"4"_s : u"0"_s),
        Campo::Valor(79, 4, titulo.ValorMulta, u"multa"_s),
        Campo::Literal(83, u"00"_s),
        Campo::Zeros(85, 13),
        Campo::Brancos(98, 4),
        Campo::Data(102, titulo.DataMulta, FormatoData::DDMMAA),
        Campo::Literal(108, cedente.RemessaBoletoEmissao == u"1" ? u"1"_s : u"5"_s),
        Campo::Literal(109, Instrucao(titulo)),
        Campo::Codigo(111, 10, CobrancaComum::DocumentoCobranca(titulo), u"número do documento"_s),
        Campo::Data(121, titulo.DataVencimento, FormatoData::DDMMAA),
        Campo::Valor(127, 13, titulo.ValorDocumento, u"valor do título"_s),
        Campo::Literal(140, banco),
        Campo::Literal(143, u"00000"_s),
        Campo::Literal(148, u"01"_s),
        Campo::Literal(150, u"N"_s),
        Campo::Data(151, CobrancaComum::DataEmissao(titulo), FormatoData::DDMMAA),
        Campo::Literal(157, protestar ? u"06"_s : u"00"_s),
        Campo::Literal(159, u"00"_s),
        Campo::Valor(161, 13, CamposComuns::JurosPorDia(titulo), u"juros"_s),
        Campo::Data(174, titulo.DataDesconto, FormatoData::DDMMAA),
        Campo::Valor(180, 13, titulo.ValorDesconto, u"desconto"_s),
        Campo::Valor(193, 13, titulo.ValorIOF, u"IOF"_s),
        Campo::Valor(206, 13, titulo.ValorAbatimento, u"abatimento"_s),
        Campo::Literal(219, Inscricao(sacado.TipoInscricao, u"03"_s)),
        Campo::Numero(221, 14, sacado.NumeroCPFCGC, u"CPF/CNPJ do sacado"_s),
        Campo::Texto(235, 40, sacado.Nome),
        Campo::Texto(275, 40, EnderecoSacado(endereco)),
        Campo::Texto(315, 12, endereco.Bairro),
        Campo::Texto(327, 8, endereco.CepDigitos(), u'0'),
        Campo::Texto(335, 15, endereco.Cidade),
        Campo::Texto(350, 2, endereco.Estado),
        Campo::Brancos(352, 31),
        Campo::Literal(383, u"I"_s),
        FinalConta(384, cedente.ContaBancaria),
        Campo::Brancos(386, 6),
        protestar ? DiasProtesto(392, cedente.RemessaProtestarDias) : Campo::Literal(392, u"00"_s),
        Campo::Brancos(394, 1),
        Campo::Numero(395, 6, QString::number(sequencia), u"sequência"_s),
    });
}

QString Mensagem(int sequencia, const TcbTitulo &titulo, const QString &linha)
{
    // The text is brought to 50 characters before it becomes a literal, because a literal takes no
    // width; a shorter one would leave part of positions 50 to 99 uncovered. The alignment puts
    // the blanks in front of the text.
    return MontarRegistro(400, titulo.NumeroDocumento, {
        Campo::Literal(1, u"2"_s),
        Campo::Brancos(2, 16),
        ChaveConta(18, titulo),
        Campo::Brancos(38, 10),
        Campo::Literal(48, u"01"_s),
        Campo::Literal(50, FormatarCampo(linha, 50, Alinhamento::Direita, u' ')),
        Campo::Brancos(100, 283),
        Campo::Literal(383, u"I"_s),
        FinalConta(384, titulo.Cedente.ContaBancaria),
        Campo::Brancos(386, 9),
        Campo::Numero(395, 6, QString::number(sequencia), u"sequência"_s),
    });
}

QString Trailer(int sequencia, Currency total, const QString &documento)
{
    // The trailer is the last record, so its own number is also the count of records in the file,
    // and the same value goes to positions 2 and 395. `documento` is handed to the record builder
    // and fills no field.
    const QString numero = QString::number(sequencia);
    return MontarRegistro(400, documento, {
        Campo::Literal(1, u"9"_s),
        Campo::Numero(2, 6, numero, u"sequência"_s),
        Campo::Valor(8, 13, total, u"valor total dos títulos"_s),
        Campo::Zeros(21, 374),
        Campo::Numero(395, 6, numero, u"sequência"_s),
    });
}

} // namespace

bool Banco033::GerarRemessaCNAB400(TcbCobranca &cobranca, QStringList &remessa)
{
    // Record numbers come from the size of this list, so an entry left from before would shift
    // them all.
    remessa.clear();
    const TcbTituloList &titulos = cobranca.Titulos;
    // Needs at least one title: the first is read without a check of the count.
    remessa << Cabecalho(titulos.Items(0));
    Currency total;
    for (int i = 0; i < titulos.Count(); ++i) {
        const TcbTitulo &titulo = titulos.Items(i);
        // Checked for each title before its detail is written, since the records carry the fixed
        // code 033 whatever bank the title holds.
        ExigirBanco(titulo, banco, QString::fromUtf16(nome));
        // With the header as record 1, the first title takes 2 for its detail and 3 to 7 for its
        // messages, and the second starts at 8.
        remessa << Detalhe(int(remessa.size()) + 1, titulo);
        // Five messages go out for every title. `value` gives an empty text past the end of the
        // instructions, so missing ones become blank records; a sixth instruction is not sent.
        for (int linha = 0; linha < 5; ++linha)
            remessa << Mensagem(int(remessa.size()) + 1, titulo, titulo.Instrucoes.value(linha));
        total += titulo.ValorDocumento;
    }
    // Two titles make 1 + 2 x 6 = 13 records before this one, so the trailer is number 14.
    remessa << Trailer(int(remessa.size()) + 1, total, titulos.Items(0).NumeroDocumento);
    return true;
}
