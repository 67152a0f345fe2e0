// Credisis CNAB 400 return.
#include "slips/bancos/097/cbCob097.h"

#include "platform/core/Clock.h"
#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

namespace {

const QString banco = QStringLiteral("097");
const QString nomeBanco = QStringLiteral("CREDISIS");

namespace Cabecalho {
// Start and width, counted from 1. These are the positions where the remittance header writes its
// own file number.
constexpr Posicao NumeroArquivo{101, 7};
} // namespace Cabecalho

namespace Detalhe {
constexpr Posicao NumeroCPFCGC{4, 14};
constexpr Posicao Agencia{18, 4};
constexpr Posicao SeuNumero{38, 25};
// Six digits, positions 68-73: the title's own number, without the "1000000" and assignor code
// that make up the 17-digit printed form.
constexpr Posicao NossoNumero{68, 6};
constexpr Posicao Ocorrencia{81, 2};
constexpr Posicao DataOcorrencia{111, 6};
constexpr Posicao ValorDocumento{153, 13};
constexpr Posicao DataCredito{176, 6};
constexpr Posicao Abatimento{228, 13};
// Ends at 253, and MoraJuros starts at 267. The 13 positions between them, 254-266, hold the paid
// amount, which lerDetalhe reads with its position written in place.
constexpr Posicao Desconto{241, 13};
constexpr Posicao MoraJuros{267, 13};
constexpr Posicao OutrosCreditos{280, 13};
constexpr Posicao DespesaCobranca{293, 13};
constexpr Posicao CPFCGCSacado{343, 30};
} // namespace Detalhe

// Fills one title from one detail line by fixed positions, with no dependence on other lines. The
// amounts are 13 digits wide, and the dates are six digits in day, month, year order.
void lerDetalhe(TcbTitulo &titulo, const QString &linha)
{
    // The bank's code, so that the return import applies this bank's own payment codes.
    titulo.Cedente.ContaBancaria.Banco.setCodigo(banco);
    titulo.Cedente.NumeroCPFCGC = LerTexto(linha, Detalhe::NumeroCPFCGC);
    titulo.Cedente.ContaBancaria.CodigoAgencia = LerTexto(linha, Detalhe::Agencia);
    titulo.SeuNumero = LerTexto(linha, Detalhe::SeuNumero);
    titulo.NossoNumero = LerTexto(linha, Detalhe::NossoNumero);
    titulo.OcorrenciaOriginal = LerTexto(linha, Detalhe::Ocorrencia);
    // The occurrence date is read as a required one, while the credit date below goes through the
    // optional reader, because an occurrence need not bring a credit.
    titulo.DataOcorrencia = LerData(linha, Detalhe::DataOcorrencia, FormatoData::DDMMAA);
    titulo.ValorDocumento = LerValor(linha, Detalhe::ValorDocumento);
    // Read as optional, unlike the document amount above it, since an occurrence other than a
    // payment may bring no paid amount.
    titulo.ValorPago = LerValorOpcional(linha, {254, 13});
    titulo.DataCredito = LerDataOpcional(linha, Detalhe::DataCredito, FormatoData::DDMMAA);
    titulo.ValorAbatimento = LerValor(linha, Detalhe::Abatimento);
    titulo.ValorDesconto = LerValor(linha, Detalhe::Desconto);
    titulo.ValorMoraJuros = LerValor(linha, Detalhe::MoraJuros);
    // The digits are taken as a whole number of cents after trimming: "0000000001250" becomes 1250
    // cents, or 12.50.
    titulo.ValorOutrosCreditos = Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, Detalhe::OutrosCreditos)));
    titulo.ValorDespesaCobranca = LerValor(linha, Detalhe::DespesaCobranca);
    titulo.Sacado.NumeroCPFCGC = LerTexto(linha, Detalhe::CPFCGCSacado);
}

bool lerCnab400(TcbCobranca &cobranca, const QStringList &retorno)
{
    // The bank's details do not take the assignor's name.
    const auto ler = [](TcbTitulo &titulo, const QString &linha, const QString &) { lerDetalhe(titulo, linha); };
    // The reader above is handed to the shared routine, which takes the bank, its name and the
    // file number position from here; its result is returned unchanged.
    return Cnab400Comum::LerRetorno(cobranca, retorno, banco, nomeBanco, Cabecalho::NumeroArquivo, ler,
                                    u" com layout CNAB400");
}

} // namespace

bool TcbBanco097::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    return CobrancaComum::LerRetornoSoCNAB400(ACobranca, Retorno, lerCnab400);
}
