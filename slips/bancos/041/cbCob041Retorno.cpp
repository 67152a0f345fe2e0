// Banrisul CNAB 400 return.
#include "slips/bancos/041/cbCob041.h"

#include "platform/core/Clock.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

namespace {

const QString banco = QStringLiteral("041");
const QString nomeBanco = QStringLiteral("BANRISUL");

namespace Cabecalho {
// Posicao holds a start counted from 1 and a width, so this field covers 386 to 394.
constexpr Posicao NumeroArquivo{386, 9};
} // namespace Cabecalho

namespace Detalhe {
constexpr Posicao Agencia{18, 4};
constexpr Posicao Conta{22, 8};
constexpr Posicao Carteira{108, 1};
constexpr Posicao Ocorrencia{109, 2};
constexpr Posicao DataOcorrencia{111, 6};
constexpr Posicao SeuNumero{117, 10};
constexpr Posicao NossoNumero{127, 8};
// Six amounts of 13 positions adjoin from here to 292: 215, 228, 241, 254, 267 and 280.
// ValorDocumento stands apart at 153.
constexpr Posicao IOF{215, 13};
constexpr Posicao Abatimento{228, 13};
constexpr Posicao ValorDocumento{153, 13};
constexpr Posicao Desconto{241, 13};
constexpr Posicao ValorPago{254, 13};
constexpr Posicao MoraJuros{267, 13};
constexpr Posicao OutrosCreditos{280, 13};
constexpr Posicao DataCredito{296, 6};
} // namespace Detalhe

// Fills one title from one line. The shared LerCedente runs first, so the agency and account read
// afterwards have the last word.
void lerDetalhe(TcbTitulo &titulo, const QString &linha, const QString &nomeCedente)
{
    TcbCedente &cedente = titulo.Cedente;
    Cnab400Comum::LerCedente(cedente, linha, banco, nomeCedente);
    cedente.ContaBancaria.CodigoAgencia = LerTexto(linha, Detalhe::Agencia);
    cedente.ContaBancaria.NumeroConta = LerTexto(linha, Detalhe::Conta);
    // The line is read once for both: positions 22 to 29 serve as account number and as assignor
    // code.
    cedente.CodigoCedente = cedente.ContaBancaria.NumeroConta;
    titulo.Carteira = LerTexto(linha, Detalhe::Carteira);
    titulo.OcorrenciaOriginal = LerTexto(linha, Detalhe::Ocorrencia);
    titulo.DataOcorrencia = LerData(linha, Detalhe::DataOcorrencia, FormatoData::DDMMAA);
    titulo.SeuNumero = LerTexto(linha, Detalhe::SeuNumero);
    titulo.NossoNumero = LerTexto(linha, Detalhe::NossoNumero);
    titulo.ValorIOF = LerValor(linha, Detalhe::IOF);
    titulo.ValorAbatimento = LerValor(linha, Detalhe::Abatimento);
    titulo.ValorDesconto = LerValor(linha, Detalhe::Desconto);
    titulo.ValorDocumento = LerValor(linha, Detalhe::ValorDocumento);
    titulo.ValorPago = LerValorOpcional(linha, Detalhe::ValorPago);
    titulo.ValorMoraJuros = LerValor(linha, Detalhe::MoraJuros);
    // The digits are taken as whole cents, so "0000000001234" becomes 12.34.
    titulo.ValorOutrosCreditos = Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, Detalhe::OutrosCreditos)));
    // Titles not yet paid carry zeros: no credit date.
    titulo.DataCredito = LerDataOpcional(linha, Detalhe::DataCredito, FormatoData::DDMMAA);
}

} // namespace

bool TcbBanco041::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    // Clearing comes before the checks, so a file that is refused leaves no titles of an earlier
    // reading behind.
    ACobranca.Titulos.Clear();
    // Has to precede Retorno.first(), which must not be called on an empty list.
    CobrancaComum::ExigirRetornoNaoVazio(Retorno);
    // The width is checked on the first line, before the shared reader takes fields by position.
    Cnab400Comum::ExigirTamanho400(ACobranca, Retorno.first());
    return Cnab400Comum::LerRetorno(ACobranca, Retorno, banco, nomeBanco, Cabecalho::NumeroArquivo, lerDetalhe);
}
