/*
 * Reads a CNAB 400 return of bank 341 into the titles of a TcbCobranca. The header line is checked
 * first, for its opening text and its bank, and gives the file's date and number. The shared CNAB
 * 400 reader then hands over each title with its line, and the fields are cut out by {first
 * column, width}, columns counted from 1. The header travels along with every line, because the
 * assignor's name and bank are found only there.
 */
#include "slips/bancos/341/cbCob341.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

using namespace Qt::Literals::StringLiterals;
using CobrancaComum::InscricaoLida;

namespace {

using T = TTipoOcorrencia;

// Several bank codes fold into one occurrence, so the original code is kept in the title as well.
// A code without a case becomes toRetornoOutrasOcorrencias and does not stop the reading, unlike
// an unknown occurrence in the remittance.
T TipoOcorrencia(qint64 codigo)
{
    switch (codigo) {
    case 2: return T::toRetornoRegistroConfirmado;
    case 3: return T::toRetornoRegistroRecusado;
    case 6: case 8: return T::toRetornoLiquidado;
    case 9: return T::toRetornoBaixado;
    case 11: return T::toRetornoTituloEmSer;
    case 12: return T::toRetornoAbatimentoConcedido;
    case 13: return T::toRetornoAbatimentoCancelado;
    case 14: return T::toRetornoVencimentoAlterado;
    case 16: case 17: return T::toRetornoComandoRecusado;
    case 19: return T::toRetornoRecebimentoInstrucaoProtestar;
    case 20: return T::toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return T::toRetornoEncaminhadoACartorio;
    case 32: return T::toRetornoProtestado;
    case 34: case 45: return T::toRetornoDespesasProtesto;
    case 35: case 46: return T::toRetornoDespesasSustacaoProtesto;
    case 26: case 27: case 28: case 29: case 30: case 33: case 36: case 37: case 38: case 39: case 40:
    case 41: case 42: case 43: case 44: case 48: case 51: case 52: case 53: case 54: case 55: case 56:
        return T::toRetornoDebitoTarifas;
    default: return T::toRetornoOutrasOcorrencias;
    }
}

// Overwrites the title's fields from one detail line; the assignor's name and bank come from the
// header, the rest from the line.
void LerDetalhe(const QString &linha, const QString &cabecalho, TcbTitulo &titulo)
{
    TcbCedente &cedente = titulo.Cedente;
    TcbContaBancaria &conta = cedente.ContaBancaria;
    cedente.Nome = LerTextoAparado(cabecalho, {47, 30});
    conta.Banco.setCodigo(LerTexto(cabecalho, {77, 3}));
    cedente.TipoInscricao = InscricaoLida(LerTexto(linha, {2, 2}));
    cedente.NumeroCPFCGC = LerTexto(linha, {4, 14});
    conta.CodigoAgencia = LerTexto(linha, {18, 4});
    conta.NumeroConta = LerTexto(linha, {24, 5});
    // The return fills the assignor code with the account number, and its digit with the
    // account's. The remittance uses the same field for the three-character flash code.
    cedente.CodigoCedente = conta.NumeroConta;
    conta.DigitoConta = LerTexto(linha, {29, 1});
    cedente.DigitoCodigoCedente = conta.DigitoConta;
    titulo.SeuNumero = LerTexto(linha, {38, 25});
    titulo.NossoNumero = LerTexto(linha, {63, 8});
    titulo.Carteira = LerTexto(linha, {83, 3});

    // Kept as text for the description and for the comparison with "06" below; only the mapping to
    // TipoOcorrencia needs a number.
    const QString ocorrencia = LerTexto(linha, {109, 2});
    titulo.OcorrenciaOriginal = ocorrencia;
    titulo.DescricaoOcorrenciaOriginal = TcbBanco341::VerificaOcorrenciaOriginal(ocorrencia);
    titulo.TipoOcorrencia = TipoOcorrencia(ConverterInteiro(ocorrencia));
    titulo.DataOcorrencia = LerData(linha, {111, 6}, FormatoData::DDMMAA);

    titulo.EspecieDocumento = Banco341::EspecieLida(LerTexto(linha, {174, 2}));
    titulo.ValorDespesaCobranca = LerValor(linha, {176, 13});
    titulo.ValorIOF = LerValor(linha, {215, 13});
    titulo.ValorAbatimento = LerValor(linha, {228, 13});
    titulo.ValorDesconto = LerValor(linha, {241, 13});
    titulo.ValorDocumento = LerValor(linha, {153, 13});
    titulo.ValorPago = LerValorOpcional(linha, {254, 13});
    titulo.ValorMoraJuros = LerValor(linha, {267, 13});
    // Read as a whole number of cents after trimming: 1250 becomes 12.50.
    titulo.ValorOutrosCreditos = Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, {280, 13})));
    // Only "06" reads the credit date; for any other code, "08" included, DataCredito stays as it
    // was.
    if (ocorrencia == u"06")
        titulo.DataCredito = LerData(linha, {296, 6}, FormatoData::DDMMAA);
    titulo.Sacado.Nome = LerTexto(linha, {325, 30});
    // The kind of the payer is not read from the line, so it is set to a fixed value.
    titulo.Sacado.TipoInscricao = TTipoInscricao::tiOutro;
    // Eight columns hold four reasons of two digits; the description keeps the last known one.
    titulo.MotivoRejeicaoComando = LerTexto(linha, {378, 8});
    titulo.DescricaoMotivoRejeicaoComando = TcbBanco341::VerificaMotivoRejeicaoComando(titulo.MotivoRejeicaoComando);
}

} // namespace

bool Banco341::LerRetornoCNAB400(TcbCobranca &cobranca, const QStringList &retorno)
{
    // The list must not be empty, as the first line is taken before any check.
    const QString &cabecalho = retorno.first();
    if (!cabecalho.startsWith(u"02RETORNO01COBRANCA"))
        throw SlipError(cobranca.NomeArquivo + u" não é um arquivo de retorno de cobrança"_s);
    // Comes before any field of `cobranca` is set, so a file refused here or above leaves it
    // unchanged by this function.
    CobrancaComum::ExigirBancoRetorno(cabecalho, QString::fromUtf16(codigo), QString::fromUtf16(nome));
    cobranca.DataArquivo = LerData(cabecalho, {95, 6}, FormatoData::DDMMAA);
    cobranca.NumeroArquivo = int(ConverterInteiro(LerTexto(cabecalho, {109, 5})));
    Cnab400Comum::LerTitulos(cobranca, retorno, [&](TcbTitulo &titulo, const QString &linha) {
        LerDetalhe(linha, cabecalho, titulo);
    });
    return true;
}
