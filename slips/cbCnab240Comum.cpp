/*
 * Translates a title's enumerations into the two-digit and one-digit codes of CNAB 240 records and
 * builds the records that close a batch and a file. The code functions are plain lookups that
 * differ in how they treat a value without a code: CodigoMovimento throws, Especie falls back to
 * "99" and Emissao gives an empty text. The trailers take their line count and their closing
 * stretch from the caller, so the caller keeps the count while it appends lines. Nothing here
 * holds state between calls.
 */
#include "slips/cbCnab240Comum.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

using namespace Qt::Literals::StringLiterals;

namespace Cnab240Comum {

QString InscricaoCedente(TTipoInscricao tipo)
{
    // No default label: tiOutro and a value outside the enumeration both leave the switch and end
    // as "3".
    switch (tipo) {
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("1");
    case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("2");
    case TTipoInscricao::tiOutro: break;
    }
    return QStringLiteral("3");
}

QString InscricaoSacado(TTipoInscricao tipo)
{
    return tipo == TTipoInscricao::tiOutro ? QStringLiteral("9") : InscricaoCedente(tipo);
}

QString CodigoMovimento(const TcbTitulo &titulo)
{
    switch (titulo.TipoOcorrencia) {
    case TTipoOcorrencia::toRemessaRegistrar: return QStringLiteral("01");
    case TTipoOcorrencia::toRemessaBaixar: return QStringLiteral("02");
    case TTipoOcorrencia::toRemessaConcederAbatimento: return QStringLiteral("04");
    case TTipoOcorrencia::toRemessaCancelarAbatimento: return QStringLiteral("05");
    case TTipoOcorrencia::toRemessaAlterarVencimento: return QStringLiteral("06");
    case TTipoOcorrencia::toRemessaConcederDesconto: return QStringLiteral("07");
    case TTipoOcorrencia::toRemessaCancelarDesconto: return QStringLiteral("08");
    case TTipoOcorrencia::toRemessaProtestar: return QStringLiteral("09");
    case TTipoOcorrencia::toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    // Two different instructions share the code "31", so the occurrence cannot be told back from
    // the code alone.
    case TTipoOcorrencia::toRemessaDispensarJuros:
    case TTipoOcorrencia::toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("31");
    default: break;
    }
    // Throwing here keeps an occurrence without a movement code, such as one of the return kinds,
    // from being sent under another code.
    throw SlipError(CobrancaComum::OcorrenciaInvalida(titulo));
}

QString Especie(TEspecieDocumento especie, bool comApolice)
{
    switch (especie) {
    case TEspecieDocumento::edCheque: return QStringLiteral("01");
    case TEspecieDocumento::edDuplicataMercantil: return QStringLiteral("02");
    case TEspecieDocumento::edDuplicataMercantialIndicacao: return QStringLiteral("03");
    case TEspecieDocumento::edDuplicataServico: return QStringLiteral("04");
    case TEspecieDocumento::edDuplicataServicoIndicacao: return QStringLiteral("05");
    case TEspecieDocumento::edDuplicataRural: return QStringLiteral("06");
    case TEspecieDocumento::edLetraCambio: return QStringLiteral("07");
    case TEspecieDocumento::edNotaCreditoComercial: return QStringLiteral("08");
    case TEspecieDocumento::edNotaCreditoExportacao: return QStringLiteral("09");
    case TEspecieDocumento::edNotaCreditoIndustrial: return QStringLiteral("10");
    case TEspecieDocumento::edNotaCreditoRural: return QStringLiteral("11");
    case TEspecieDocumento::edNotaPromissoria: return QStringLiteral("12");
    case TEspecieDocumento::edNotaPromissoriaRural: return QStringLiteral("13");
    case TEspecieDocumento::edTriplicataMercantil: return QStringLiteral("14");
    case TEspecieDocumento::edTriplicataServico: return QStringLiteral("15");
    case TEspecieDocumento::edNotaSeguro: return QStringLiteral("16");
    case TEspecieDocumento::edRecibo: return QStringLiteral("17");
    case TEspecieDocumento::edFatura: return QStringLiteral("18");
    case TEspecieDocumento::edNotaDebito: return QStringLiteral("19");
    // The policy is the one kind whose code depends on the caller: "20" where the bank's layout
    // has it, otherwise the same "99" as an unlisted kind.
    case TEspecieDocumento::edApoliceSeguro: return comApolice ? QStringLiteral("20") : QStringLiteral("99");
    case TEspecieDocumento::edMensalidadeEscolar: return QStringLiteral("21");
    case TEspecieDocumento::edParcelaConsorcio: return QStringLiteral("22");
    // An unlisted kind does not stop the file, unlike an unlisted occurrence in CodigoMovimento.
    default: return QStringLiteral("99");
    }
}

QString Emissao(TEmissaoBoleto emissao)
{
    switch (emissao) {
    case TEmissaoBoleto::ebBancoEmite: return QStringLiteral("11");
    case TEmissaoBoleto::ebClienteEmite: return QStringLiteral("22");
    case TEmissaoBoleto::ebBancoReemite: return QStringLiteral("41");
    case TEmissaoBoleto::ebBancoNaoReemite: return QStringLiteral("52");
    }
    return {};
}

void ExigirBanco(const TcbTitulo &titulo, const QString &banco, QStringView nomeBanco)
{
    // The title's code is brought to three digits before the comparison, so "1" matches "001".
    // `banco` itself is compared as given and must already have three digits.
    if (FormatarCampo(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, Alinhamento::Direita, u'0') != banco)
        throw SlipError(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                            .arg(titulo.NossoNumero, banco, nomeBanco));
}

QString FinalCabecalhoArquivoCsp()
{
    // 51 + 4 + 14 = 69 characters, which puts "CSP0" at 223-226 and ends the header exactly at
    // 240.
    return QString(51, u' ') + u"CSP0"_s + QString(14, u' ');
}

QString TrailerLote(const QString &banco, int linhas, const QString &documento, const QString &final47)
{
    // The batch number is fixed at "0001", so this closes the first batch of a file. `linhas` is
    // written as given, with nothing added for the trailer itself, and `documento` names the title
    // in the message when the count does not fit six digits.
    return MontarRegistro(240, documento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, u"0001"_s),
        Campo::Literal(8, u"5"_s),
        Campo::Brancos(9, 9),
        Campo::Numero(18, 6, QString::number(linhas), u"quantidade de registros"_s),
        Campo::Zeros(24, 23),
        Campo::Literal(47, final47),
    });
}

QString FinalTrailerLoteSimples()
{
    // 23 + 23 + 148 = 194 characters: blanks at 47-69, zeros at 70-92 and blanks at 93-240. A
    // change to one width must be made up in another, or the record misses its 240 positions.
    return QString(23, u' ') + QString(23, u'0') + QString(148, u' ');
}

QString TrailerArquivo(const QString &banco, int linhas, const QString &documento, const QString &final30)
{
    // Positions 18-23 are fixed at one batch, in step with the fixed "0001" of TrailerLote.
    // `linhas` again goes out as given, so the caller decides which lines it counts.
    return MontarRegistro(240, documento, {
        Campo::Literal(1, banco),
        Campo::Literal(4, u"9999"_s),
        Campo::Literal(8, u"9"_s),
        Campo::Brancos(9, 9),
        Campo::Literal(18, u"000001"_s),
        Campo::Numero(24, 6, QString::number(linhas), u"quantidade de registros"_s),
        Campo::Literal(30, final30),
    });
}

} // namespace Cnab240Comum
