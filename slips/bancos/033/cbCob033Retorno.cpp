/*
 * Reads a bank 033 CNAB 400 return into the titles of the collection. The header is checked first
 * and then kept at hand, because each title combines its own detail line with the assignor's name
 * and the bank found in the header. Titles from an earlier reading are dropped before any check,
 * so a refused file does not leave them behind.
 */
#include "slips/bancos/033/cbCob033.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;
using CobrancaComum::InscricaoLida;

namespace {

// The bank's occurrence code is kept as read; this bank's reader sets no occurrence kind or text.
void LerDetalhe(const QString &linha, const QString &cabecalho, TcbTitulo &titulo)
{
    TcbCedente &cedente = titulo.Cedente;
    cedente.Nome = LerTextoAparado(cabecalho, {47, 30});
    cedente.ContaBancaria.Banco.setCodigo(LerTexto(cabecalho, {77, 3}));
    cedente.TipoInscricao = InscricaoLida(LerTexto(linha, {2, 2}));
    cedente.NumeroCPFCGC = LerTexto(linha, {4, 14});
    cedente.ContaBancaria.CodigoAgencia = LerTexto(linha, {18, 4});
    cedente.ContaBancaria.NumeroConta = LerTexto(linha, {22, 8});
    // The same eight characters serve as account and as assignor code.
    cedente.CodigoCedente = cedente.ContaBancaria.NumeroConta;
    titulo.SeuNumero = LerTexto(linha, {38, 25});
    // A single character, not one of the full texts by which the slip code recognises a carteira;
    // a title read here counts there as an unknown one.
    titulo.Carteira = LerTexto(linha, {108, 1});
    titulo.OcorrenciaOriginal = LerTexto(linha, {109, 2});
    titulo.DataOcorrencia = LerData(linha, {111, 6}, FormatoData::DDMMAA);
    titulo.NossoNumero = LerTexto(linha, {127, 7});
    titulo.ValorDocumento = LerValor(linha, {153, 13});
    Cnab400Comum::LerValores(titulo, linha);
    const QString credito = LerTexto(linha, {296, 6});
    // Zeros or blanks mean that there is no credit date, and the title's date is then left alone
    // instead of being read from them.
    if (!SoZeros(credito) && !credito.trimmed().isEmpty())
        titulo.DataCredito = LerData(linha, {296, 6}, FormatoData::DDMMAA);
}

} // namespace

bool Banco033::LerRetornoCNAB400(TcbCobranca &cobranca, const QStringList &retorno)
{
    cobranca.Titulos.Clear();
    // Must come before `first()`, which needs a list that is not empty; the length check in turn
    // comes before fields are read at fixed positions.
    CobrancaComum::ExigirRetornoNaoVazio(retorno);
    const QString &cabecalho = retorno.first();
    Cnab400Comum::ExigirTamanho400(cobranca, cabecalho);
    Cnab400Comum::ExigirCabecalho(cobranca, cabecalho, QString::fromUtf16(codigo), QString::fromUtf16(nome));
    cobranca.DataArquivo = LerData(cabecalho, {95, 6}, FormatoData::DDMMAA);
    cobranca.NumeroArquivo = int(ConverterInteiro(LerTextoAparado(cabecalho, {109, 8})));
    // The lambda adds the header to the two arguments it receives. It holds a reference to the
    // first line of `retorno`, which outlives the call.
    Cnab400Comum::LerTitulos(cobranca, retorno, [&](TcbTitulo &titulo, const QString &linha) {
        LerDetalhe(linha, cabecalho, titulo);
    });
    return true;
}
