/*
 * Supplies CNAB 400 steps that take what is particular to a bank as data. For a remittance, a
 * title's occurrence becomes a two-digit instruction and the header date is chosen. For a return,
 * LerCNAB400 checks the header and builds a title for each detail line, using the functions here
 * to turn occurrence codes into types and texts. The caller's BancoRetorno brings the bank's code
 * and name, its occurrence texts and a function that reads the bank's own fields.
 */
#include "slips/cbCob409e422.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;

namespace Cobranca409e422 {

// Just three occurrences have an instruction. Any other raises an error naming the title, so that
// an order without a code here is not sent as a different one.
QString InstrucaoRemessa(const TcbTitulo &titulo)
{
    switch (titulo.TipoOcorrencia) {
    case TTipoOcorrencia::toRemessaRegistrar: return u"01"_s;
    case TTipoOcorrencia::toRemessaConcederAbatimento: return u"04"_s;
    case TTipoOcorrencia::toRemessaProtestar: return u"09"_s;
    default: break;
    }
    throw SlipError(CobrancaComum::OcorrenciaInvalida(titulo));
}

// Only the first title's processing date counts; when it is not valid, the file's own date is
// used. The collection must hold a title, which TcbCobranca::LinhasRemessa ensures before it calls
// a driver.
QDate DataCabecalho(const TcbCobranca &cobranca)
{
    const QDate processamento = cobranca.Titulos.Items(0).DataProcessamento;
    return processamento.isValid() ? processamento : cobranca.DataArquivo;
}

// Compares by number, so "06" matches case 6 and gives toRetornoDadosAlterados. A blank code, or
// one without a case such as "13", gives toRetornoOutrasOcorrencias instead of an error, and the
// title is still kept.
TTipoOcorrencia TipoOcorrenciaRetorno(const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return TTipoOcorrencia::toRetornoOutrasOcorrencias;
    const qint64 numero = ConverterInteiro(codigo);
    switch (numero) {
    case 1: return TTipoOcorrencia::toRetornoRegistroConfirmado;
    case 2: case 23: case 24: return TTipoOcorrencia::toRetornoBaixado;
    case 3: return TTipoOcorrencia::toRetornoAbatimentoConcedido;
    case 4: return TTipoOcorrencia::toRetornoAbatimentoCancelado;
    case 5: return TTipoOcorrencia::toRetornoVencimentoAlterado;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 30: return TTipoOcorrencia::toRetornoDadosAlterados;
    case 20: return TTipoOcorrencia::toRetornoTituloEmSer;
    case 21: case 22: return TTipoOcorrencia::toRetornoLiquidado;
    case 25: return TTipoOcorrencia::toRetornoProtestado;
    case 26: return TTipoOcorrencia::toRetornoEncaminhadoACartorio;
    case 27: return TTipoOcorrencia::toRetornoProtestoSustado;
    case 28: case 29: return TTipoOcorrencia::toRetornoProtestoOuSustacaoEstornado;
    case 31: case 32: return TTipoOcorrencia::toRetornoDebitoTarifas;
    case 33: return TTipoOcorrencia::toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return TTipoOcorrencia::toRetornoRegistroRecusado;
    default: break;
    }
    return TTipoOcorrencia::toRetornoOutrasOcorrencias;
}

// A blank code gives an empty text without calling `texto`; otherwise the function receives the
// number, so "02" arrives as 2.
QString TextoPorNumero(const QString &codigo, QString (*texto)(int numero))
{
    if (codigo.trimmed().isEmpty())
        return {};
    return texto(int(ConverterInteiro(codigo)));
}

// Reads the shared columns itself and leaves the rest to `banco`, whose two function pointers are
// called without a null check and must therefore both be set.
bool LerCNAB400(TcbCobranca &cobranca, const QStringList &retorno, const BancoRetorno &banco)
{
    const QString &cabecalho = retorno.first();
    // fromUtf16 is given no length and reads up to the terminating zero, so the code and the name
    // must be zero-terminated.
    const QString codigo = QString::fromUtf16(banco.codigo);
    if (!cabecalho.startsWith(u"02RETORNO01COBRANCA"))
        throw SlipError(cobranca.NomeArquivo + u" não é um arquivo de retorno de cobrança com layout CNAB400"_s);
    CobrancaComum::ExigirBancoRetorno(cabecalho, codigo, QString::fromUtf16(banco.nome));
    // Columns count from 1: {95, 6} is 95-100, read as day, month and two-digit year.
    cobranca.DataArquivo = LerData(cabecalho, {95, 6}, FormatoData::DDMMAA);
    cobranca.NumeroArquivo = int(ConverterInteiro(LerTextoAparado(cabecalho, {392, 3})));
    const QString nomeCedente = LerTextoAparado(cabecalho, {47, 30});

    CobrancaComum::ParaCadaDetalhe(retorno, [&](const QString &linha) {
        TcbTitulo titulo;
        TcbCedente &cedente = titulo.Cedente;
        cedente.Nome = nomeCedente;
        cedente.ContaBancaria.Banco.setCodigo(codigo);
        cedente.TipoInscricao = CobrancaComum::InscricaoLida(LerTexto(linha, {2, 2}));
        cedente.NumeroCPFCGC = LerTexto(linha, {4, 14});
        titulo.SeuNumero = LerTexto(linha, {38, 25});
        titulo.Carteira = LerTexto(linha, {108, 1});
        titulo.OcorrenciaOriginal = LerTexto(linha, {109, 2});
        titulo.DescricaoOcorrenciaOriginal = TextoPorNumero(titulo.OcorrenciaOriginal, banco.textoOcorrencia);
        titulo.TipoOcorrencia = TipoOcorrenciaRetorno(titulo.OcorrenciaOriginal);
        titulo.DataOcorrencia = LerData(linha, {111, 6}, FormatoData::DDMMAA);
        // Starts as the occurrence date; lerProprios runs later and can replace it where the
        // bank's line has a credit date.
        titulo.DataCredito = titulo.DataOcorrencia;
        titulo.NumeroDocumento = LerTexto(linha, {117, 10});
        titulo.ValorDocumento = LerValor(linha, {153, 13});
        titulo.ValorDespesaCobranca = LerValor(linha, {176, 13});
        titulo.ValorAbatimento = LerValor(linha, {228, 13});
        titulo.ValorDesconto = LerValor(linha, {241, 13});
        titulo.ValorMoraJuros = LerValor(linha, {267, 13});
        // Runs after the shared fields, so it can use or override them, and before Add, so the
        // list receives the finished title.
        banco.lerProprios(linha, titulo);
        cobranca.Titulos.Add(titulo);
    });
    return true;
}

} // namespace Cobranca409e422
