/*
 * Reads a CNAB 400 return of bank 356 into the titles of the collection. LerRetorno empties the
 * title list, checks the header's length, signature and bank, and takes the cedente's name, the
 * file date and the file number from it. Cnab400Comum::LerTitulos then hands over titles with
 * their lines, and lerDetalhe fills each one by fixed positions. Unusable input ends in a
 * SlipError, so the result is true whenever the function returns.
 */
#include "slips/bancos/356/cbCob356.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The bank's occurrence code at 109-110 of a detail, kept as read so that the client's return import
// can settle on it. Only the codes whose meaning is common to the CNAB 400 returns get a kind.
TTipoOcorrencia tipoOcorrencia(const QString &codigo)
{
    // A code without a test here, such as "09", becomes toRetornoOutrasOcorrencias. Its meaning is
    // not lost, since lerDetalhe keeps the code itself in OcorrenciaOriginal.
    if (codigo == u"02")
        return TTipoOcorrencia::toRetornoRegistroConfirmado;
    if (codigo == u"03")
        return TTipoOcorrencia::toRetornoRegistroRecusado;
    if (codigo == u"06")
        return TTipoOcorrencia::toRetornoLiquidado;
    return TTipoOcorrencia::toRetornoOutrasOcorrencias;
}

// The pairs are start and length, counted from 1: {19, 4} covers positions 19 to 22.
void lerDetalhe(const QString &linha, TcbTitulo &titulo)
{
    TcbCedente &cedente = titulo.Cedente;
    TcbContaBancaria &conta = cedente.ContaBancaria;
    cedente.TipoInscricao = CobrancaComum::InscricaoLida(LerTexto(linha, {2, 2}));
    cedente.NumeroCPFCGC = LerTexto(linha, {4, 14});
    conta.CodigoAgencia = LerTexto(linha, {19, 4});
    conta.NumeroConta = LerTexto(linha, {24, 7});
    // The assignor code is filled from the account number just read, so this line must follow the
    // one that reads the account.
    cedente.CodigoCedente = conta.NumeroConta;
    titulo.NossoNumero = LerTexto(linha, {45, 13});
    // A single character, not the full carteira text that the remittance compares with, so a title
    // read here does not count as registered there.
    titulo.Carteira = LerTexto(linha, {108, 1});
    titulo.OcorrenciaOriginal = LerTexto(linha, {109, 2});
    // Derived from the code stored on the line above, so the two must keep this order.
    titulo.TipoOcorrencia = tipoOcorrencia(titulo.OcorrenciaOriginal);
    titulo.DataOcorrencia = LerData(linha, {111, 6}, FormatoData::DDMMAA);
    titulo.ValorDocumento = LerValor(linha, {153, 13});
    Cnab400Comum::LerValores(titulo, linha);
    // Lines that report no payment carry no credit date: zeros or blanks leave it empty.
    const QString credito = LerTexto(linha, {296, 6});
    if (!SoZeros(credito) && !credito.trimmed().isEmpty())
        titulo.DataCredito = LerData(linha, {296, 6}, FormatoData::DDMMAA);
}

} // namespace

bool Banco356::LerRetorno(TcbCobranca &cobranca, const QStringList &retorno)
{
    // Emptied before any check, so a refused file never leaves the titles of an earlier one
    // behind.
    cobranca.Titulos.Clear();
    if (retorno.isEmpty())
        throw SlipError(u"O retorno está vazio. Não há dados paraprocessar"_s);
    const QString &cabecalho = retorno.first();
    if (cabecalho.size() != 400) {
        // Set before the throw, so that a caller who catches the error finds the layout marked as
        // not recognised.
        cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw SlipError(u"Tamanho de registro diferente de 400 bytes.Tamanho = %1 bytes"_s.arg(cabecalho.size()));
    }
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
    // The whole 19-character signature must match. A remittance, which starts with "01REMESSA", is
    // refused here.
    if (LerTexto(cabecalho, {1, 19}) != u"02RETORNO01COBRANCA")
        throw SlipError(cobranca.NomeArquivo + u" não é um arquivo de retorno de cobrança"_s);
    const QString banco = QString::fromUtf16(codigo);
    if (LerTexto(cabecalho, {77, 3}) != banco)
        throw SlipError(u"Este não é um retorno de cobrança do banco%1 - %2"_s.arg(banco, QString::fromUtf16(nome)));
    // The name stands in the header only as far as this reader is concerned, so it is kept here
    // and given to each title below.
    const QString nomeCedente = LerTextoAparado(cabecalho, {47, 30});
    cobranca.DataArquivo = LerData(cabecalho, {95, 6}, FormatoData::DDMMAA);
    // Eight digits reach at most 99,999,999, which fits an int, so the cast loses nothing.
    cobranca.NumeroArquivo = int(ConverterInteiro(LerTextoAparado(cabecalho, {109, 8})));

    // The lambda holds references to nomeCedente and banco, locals of this function, so it must
    // not be kept beyond this call.
    Cnab400Comum::LerTitulos(cobranca, retorno, [&](TcbTitulo &titulo, const QString &linha) {
        titulo.Cedente.Nome = nomeCedente;
        titulo.Cedente.ContaBancaria.Banco.setCodigo(banco);
        lerDetalhe(linha, titulo);
    });
    return true;
}
