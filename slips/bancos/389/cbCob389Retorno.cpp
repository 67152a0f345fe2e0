// Banco Mercantil CNAB 400 return.
#include "slips/bancos/389/cbCob389.h"

#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

namespace {

const QString banco = QStringLiteral("389");
const QString nomeBanco = QStringLiteral("Banco Mercantil Brasil");

namespace Cabecalho {
// Start and length, counted from 1. This is where the remittance header writes its file number.
constexpr Posicao NumeroArquivo{390, 5};
} // namespace Cabecalho

namespace Detalhe {
// These positions belong to the return detail. Check them against the return layout, not against
// the remittance, before changing one.
constexpr Posicao Agencia{18, 4};
constexpr Posicao Conta{24, 7};
constexpr Posicao CodigoCedente{29, 9};
constexpr Posicao SeuNumero{38, 25};
// The ten digits without the check digit, as the remittance writes them at the same place, so the
// value can be compared with the title's own NossoNumero.
constexpr Posicao NossoNumero{67, 10};
// The occurrence code of the bank's return detail.
constexpr Posicao Ocorrencia{109, 2};
constexpr Posicao DataOcorrencia{111, 6};
constexpr Posicao ValorDocumento{153, 13};
constexpr Posicao DespesaCobranca{176, 13};
constexpr Posicao DataCredito{296, 6};
} // namespace Detalhe

// The parameters follow what Cnab400Comum::LerRetorno expects of a detail reader, since the
// function is passed to it by name.
void lerDetalhe(TcbTitulo &titulo, const QString &linha, const QString &nomeCedente)
{
    TcbCedente &cedente = titulo.Cedente;
    // Runs first so that the agency, account and assignor code read below from this bank's own
    // positions have the last word.
    Cnab400Comum::LerCedente(cedente, linha, banco, nomeCedente);
    cedente.ContaBancaria.CodigoAgencia = LerTexto(linha, Detalhe::Agencia);
    cedente.ContaBancaria.NumeroConta = LerTexto(linha, Detalhe::Conta);
    cedente.CodigoCedente = LerTexto(linha, Detalhe::CodigoCedente);
    titulo.SeuNumero = LerTexto(linha, Detalhe::SeuNumero);
    titulo.NossoNumero = LerTexto(linha, Detalhe::NossoNumero);
    // Kept as the bank writes it: the return import settles titles on this code.
    titulo.OcorrenciaOriginal = LerTexto(linha, Detalhe::Ocorrencia);
    titulo.DataOcorrencia = LerData(linha, Detalhe::DataOcorrencia, FormatoData::DDMMAA);
    titulo.ValorDocumento = LerValor(linha, Detalhe::ValorDocumento);
    titulo.ValorDespesaCobranca = LerValor(linha, Detalhe::DespesaCobranca);
    Cnab400Comum::LerValores(titulo, linha);
    // Titles not yet paid carry zeros: no credit date.
    titulo.DataCredito = LerDataOpcional(linha, Detalhe::DataCredito, FormatoData::DDMMAA);
}

bool lerCnab400(TcbCobranca &cobranca, const QStringList &retorno)
{
    // Supplies only what is particular to this bank: its code and name, the place of the file
    // number and the detail reader. The shared routine does the rest.
    return Cnab400Comum::LerRetorno(cobranca, retorno, banco, nomeBanco, Cabecalho::NumeroArquivo, lerDetalhe);
}

} // namespace

bool TcbBanco389::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    // The CNAB 400 reader is the only one handed over, so this bank reads no other layout.
    return CobrancaComum::LerRetornoSoCNAB400(ACobranca, Retorno, lerCnab400);
}
