// Cecred CNAB 400 return, with the texts of the bank's return and rejection codes.
#include "slips/cbCob085.h"

#include "slips/cbCob001Ocorrencias.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

namespace {

const QString banco = QStringLiteral("085");

namespace Cabecalho {
// Each Posicao is a first column, counted from 1, and a width: {1, 19} spans exactly the 19
// characters of "02RETORNO01COBRANCA".
constexpr Posicao Tipo{1, 19};
constexpr Posicao NomeCedente{47, 30};
constexpr Posicao DataArquivo{95, 6};
constexpr Posicao NumeroArquivo{101, 7};
} // namespace Cabecalho

namespace Detalhe {
// Columns that no entry covers are not read. Abatimento {228, 13} ends at 240 and Desconto {241,
// 13} at 253, so 254-266 is skipped before MoraJuros starts at 267.
constexpr Posicao TipoInscricao{2, 2};
constexpr Posicao NumeroCPFCGC{4, 14};
constexpr Posicao Agencia{18, 4};
constexpr Posicao DigitoConta{22, 1};
constexpr Posicao SeuNumero{39, 25};
constexpr Posicao NossoNumero{71, 10};
constexpr Posicao MotivoRejeicao{81, 2};
constexpr Posicao Carteira{107, 2};
constexpr Posicao Ocorrencia{109, 2};
constexpr Posicao DataOcorrencia{111, 6};
constexpr Posicao NumeroDocumento{117, 10};
constexpr Posicao ValorDocumento{153, 13};
constexpr Posicao DespesaCobranca{189, 13};
constexpr Posicao IOF{215, 13};
constexpr Posicao Abatimento{228, 13};
constexpr Posicao Desconto{241, 13};
constexpr Posicao MoraJuros{267, 13};
constexpr Posicao OutrosCreditos{280, 13};
constexpr Posicao NomeSacado{347, 30};
} // namespace Detalhe

// Fills one title from one detail line. The assignor's name is the exception: it is passed in
// because lerCnab400 takes it from the file header.
void lerDetalhe(TcbTitulo &titulo, const QString &linha, const QString &nomeCedente)
{
    TcbCedente &cedente = titulo.Cedente;
    cedente.TipoInscricao = CobrancaComum::InscricaoLida(LerTexto(linha, Detalhe::TipoInscricao));
    cedente.NumeroCPFCGC = LerTexto(linha, Detalhe::NumeroCPFCGC);
    cedente.ContaBancaria.Banco.setCodigo(banco);
    cedente.Nome = nomeCedente;
    cedente.ContaBancaria.CodigoAgencia = LerTexto(linha, Detalhe::Agencia);
    cedente.ContaBancaria.DigitoConta = LerTexto(linha, Detalhe::DigitoConta);
    titulo.SeuNumero = LerTexto(linha, Detalhe::SeuNumero);
    titulo.NossoNumero = LerTexto(linha, Detalhe::NossoNumero);
    titulo.MotivoRejeicaoComando = LerTexto(linha, Detalhe::MotivoRejeicao);
    // The text is looked up from the code stored just above, so the code must be read first. The
    // same holds for the occurrence text and type below.
    titulo.DescricaoMotivoRejeicaoComando = TcbBanco085::DescricaoMotivoRejeicao(titulo.MotivoRejeicaoComando);
    titulo.Carteira = LerTexto(linha, Detalhe::Carteira);
    titulo.OcorrenciaOriginal = LerTexto(linha, Detalhe::Ocorrencia);
    titulo.DescricaoOcorrenciaOriginal = TcbBanco085::DescricaoOcorrencia(titulo.OcorrenciaOriginal);
    titulo.TipoOcorrencia = Ocorrencias001::TipoOcorrencia(titulo.OcorrenciaOriginal);
    titulo.DataOcorrencia = LerData(linha, Detalhe::DataOcorrencia, FormatoData::DDMMAA);
    // No separate credit date is read from the line, so the occurrence date stands for both.
    titulo.DataCredito = titulo.DataOcorrencia;
    titulo.NumeroDocumento = LerTexto(linha, Detalhe::NumeroDocumento);
    titulo.ValorDocumento = LerValor(linha, Detalhe::ValorDocumento);
    titulo.ValorDespesaCobranca = LerValor(linha, Detalhe::DespesaCobranca);
    titulo.ValorIOF = LerValor(linha, Detalhe::IOF);
    titulo.ValorAbatimento = LerValor(linha, Detalhe::Abatimento);
    titulo.ValorDesconto = LerValor(linha, Detalhe::Desconto);
    titulo.ValorMoraJuros = LerValor(linha, Detalhe::MoraJuros);
    // The field holds whole cents without a decimal separator: "0000000012345" becomes 123.45.
    titulo.ValorOutrosCreditos = Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, Detalhe::OutrosCreditos)));
    titulo.Sacado.Nome = LerTexto(linha, Detalhe::NomeSacado);
}

// Checks the header before anything is stored, then adds one title for each line that
// ParaCadaDetalhe hands over. The list must not be empty, since first() is taken at once;
// TcbCobranca::LerRetorno has already turned away files of two lines or fewer.
bool lerCnab400(TcbCobranca &cobranca, const QStringList &retorno)
{
    const QString &cabecalho = retorno.first();
    if (LerTexto(cabecalho, Cabecalho::Tipo) != u"02RETORNO01COBRANCA")
        throw SlipError(cobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    CobrancaComum::ExigirBancoRetorno(cabecalho, banco, QStringLiteral("CECRED"));
    const QString nomeCedente = LerTextoAparado(cabecalho, Cabecalho::NomeCedente);
    cobranca.DataArquivo = LerData(cabecalho, Cabecalho::DataArquivo, FormatoData::DDMMAA);
    cobranca.NumeroArquivo = int(ConverterInteiro(LerTextoAparado(cabecalho, Cabecalho::NumeroArquivo)));
    CobrancaComum::ParaCadaDetalhe(retorno, [&](const QString &linha) {
        // A new title for each line keeps values of one detail from carrying over to the next.
        TcbTitulo titulo;
        lerDetalhe(titulo, linha, nomeCedente);
        cobranca.Titulos.Add(titulo);
    }, u"719");
    // Problems with the header are raised as SlipError, not answered with false, because
    // TcbCobranca::LerRetorno reports false as a layout the bank does not support.
    return true;
}

} // namespace

// The texts come from the tables of Ocorrencias001, as does the occurrence type in lerDetalhe, so
// a change to those tables also changes what this bank reports.
QString TcbBanco085::DescricaoOcorrencia(const QString &codigo)
{
    return Ocorrencias001::DescricaoOcorrencia(codigo);
}

QString TcbBanco085::DescricaoMotivoRejeicao(const QString &codigo)
{
    return Ocorrencias001::DescricaoMotivoRejeicao(codigo);
}

// Hands over lerCnab400 as the sole line reader; no CNAB 240 reader is supplied here.
bool TcbBanco085::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    return CobrancaComum::LerRetornoSoCNAB400(ACobranca, Retorno, lerCnab400);
}
