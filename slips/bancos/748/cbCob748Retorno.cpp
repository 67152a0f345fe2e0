/*
 * Turns a CNAB 400 return of bank 748 into titles of the collection. The first line must pass the
 * layout and bank checks before the cedente's document and the file number are taken from it. Each
 * detail line not marked "B3" then builds a new title, so no value carries over from the line
 * before, and the title is appended to the list. Kinds "A" and "C" share one field reader that
 * switches on the kind.
 */
#include "slips/bancos/748/cbCob748.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Fields of a detail of kind "A"; kind "C" reads the face value elsewhere and two fields more.
void LerCampos(const QString &linha, bool tipoC, TcbTitulo &titulo)
{
    titulo.SeuNumero = LerTexto(linha, {117, 10});
    titulo.DataOcorrencia = LerData(linha, {111, 6}, FormatoData::DDMMAA);
    // The credit date repeats the occurrence date; no second date is read from the record.
    titulo.DataCredito = titulo.DataOcorrencia;
    titulo.ValorDocumento = LerValor(linha, tipoC ? Posicao{254, 13} : Posicao{153, 13});
    // The payment detail "C" carries one amount, what was paid.
    if (tipoC)
        titulo.ValorPago = titulo.ValorDocumento;
    // For kind "C" a blank rebate is not converted and leaves the title's value as it was
    // constructed.
    if (!tipoC || !LerTextoAparado(linha, {228, 13}).isEmpty())
        titulo.ValorAbatimento = LerValor(linha, {228, 13});
    titulo.ValorDesconto = LerValor(linha, {241, 13});
    titulo.ValorMoraJuros = LerValor(linha, {267, 13});
    // The digits count whole cents: 0000000001250 becomes 12.50.
    if (tipoC)
        titulo.ValorOutrosCreditos = Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, {280, 13})));
    titulo.NossoNumero = LerTexto(linha, {51, 5});
    titulo.Cedente.ContaBancaria.CodigoAgencia = LerTexto(linha, {18, 4});
    titulo.Cedente.ContaBancaria.DigitoConta = LerTexto(linha, {22, 1});
    titulo.Sacado.Nome = LerTexto(linha, {347, 30});
}

} // namespace

// The reader keeps the bank's return code and sets no occurrence kind or text.
bool Banco748::LerRetornoCNAB400(TcbCobranca &cobranca, const QStringList &retorno)
{
    const QString &cabecalho = retorno.first();
    if (cabecalho.left(19) != u"02RETORNO01COBRANCA")
        throw SlipError(cobranca.NomeArquivo + u" não é um arquivo de retorno de cobrança com layout CNAB400"_s);
    CobrancaComum::ExigirBancoRetorno(cabecalho, QString::fromUtf16(codigo), QString::fromUtf16(nome));
    const QString documentoCedente = LerTexto(cabecalho, {32, 14});
    cobranca.NumeroArquivo = int(ConverterInteiro(LerTextoAparado(cabecalho, {111, 7})));
    CobrancaComum::ParaCadaDetalhe(retorno, [&](const QString &linha) {
        // This return leaves only the lambda: a "B3" line adds no title and raises no error.
        if (LerTexto(linha, {319, 2}) == u"B3")
            return;
        TcbTitulo titulo;
        titulo.Cedente.NumeroCPFCGC = documentoCedente;
        titulo.Cedente.ContaBancaria.Banco.setCodigo(QString::fromUtf16(codigo));
        titulo.OcorrenciaOriginal = LerTexto(linha, {109, 2});
        const QString tipo = LerTexto(linha, {14, 1});
        // A line of another kind still yields a title, holding just the bank, the cedente's
        // document and the occurrence code.
        if (tipo == u"A" || tipo == u"C")
            LerCampos(linha, tipo == u"C", titulo);
        cobranca.Titulos.Add(titulo);
    });
    return true;
}
