// Banestes CNAB 400 return.
#include "slips/bancos/021/cbCob021.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbRegistroArquivo.h"

namespace {

const QString banco = QStringLiteral("021");
const QString nomeBanco = QStringLiteral("BANESTES");

namespace Cabecalho {
constexpr Posicao NumeroArquivo{27, 11};
} // namespace Cabecalho

namespace Detalhe {
// Each pair is a start, counted from 1, and a length: 18 and 11 cover positions 18 to 28. The
// number stops at 70, so the two check digits that the remittance writes at 71 are not part of it.
constexpr Posicao Conta{18, 11};
constexpr Posicao SeuNumero{38, 25};
constexpr Posicao NossoNumero{63, 8};
constexpr Posicao Ocorrencia{109, 2};
constexpr Posicao DataOcorrencia{111, 6};
constexpr Posicao ValorDocumento{153, 13};
constexpr Posicao DespesaCobranca{176, 13};
constexpr Posicao OutrasDespesas{189, 13};
} // namespace Detalhe

void lerDetalhe(TcbTitulo &titulo, const QString &linha, const QString &nomeCedente)
{
    TcbCedente &cedente = titulo.Cedente;
    // The shared reading of the assignor comes first, so the account fields set below stand over
    // whatever it leaves in them.
    Cnab400Comum::LerCedente(cedente, linha, banco, nomeCedente);
    cedente.CodigoCedente = LerTexto(linha, Detalhe::Conta);
    // The account serves as assignor code too, as on the printed slip, where the account takes the
    // place of agency and code.
    cedente.ContaBancaria.NumeroConta = cedente.CodigoCedente;
    titulo.SeuNumero = LerTexto(linha, Detalhe::SeuNumero);
    titulo.NossoNumero = LerTexto(linha, Detalhe::NossoNumero);
    titulo.OcorrenciaOriginal = LerTexto(linha, Detalhe::Ocorrencia);
    titulo.DataOcorrencia = LerData(linha, Detalhe::DataOcorrencia, FormatoData::DDMMAA);
    // No separate credit date is taken from the line here; the occurrence date stands for it.
    titulo.DataCredito = titulo.DataOcorrencia;
    titulo.ValorDocumento = LerValor(linha, Detalhe::ValorDocumento);
    titulo.ValorDespesaCobranca = LerValor(linha, Detalhe::DespesaCobranca);
    titulo.ValorOutrasDespesas = LerValor(linha, Detalhe::OutrasDespesas);
    Cnab400Comum::LerValores(titulo, linha);
}

// Has the shape that the CNAB 400 dispatcher below calls; `lerDetalhe` is passed on to fill the
// titles from their lines.
bool lerCnab400(TcbCobranca &cobranca, const QStringList &retorno)
{
    return Cnab400Comum::LerRetorno(cobranca, retorno, banco, nomeBanco, Cabecalho::NumeroArquivo, lerDetalhe);
}

} // namespace

bool TcbBanco021::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    return CobrancaComum::LerRetornoSoCNAB400(ACobranca, Retorno, lerCnab400);
}
