// Bank 001 returns: CNAB 400 and CNAB 240.
#include "slips/bancos/001/cbCob001Retorno.h"

#include "platform/core/Clock.h"
#include "slips/bancos/001/cbCob001.h"
#include "slips/bancos/001/cbCob001Ocorrencias.h"
#include "slips/bancos/comum/cbCob001e104.h"
#include "slips/bancos/comum/cbCob001e104Retorno.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace {
const QString banco = QStringLiteral("001");
} // namespace

namespace Cob001Cnab400 {

namespace {

namespace Cabecalho {
// The same seven positions into which CabecalhoRemessa writes the file number.
constexpr Posicao NumeroArquivo{101, 7};
} // namespace Cabecalho

namespace Detalhe {
constexpr Posicao Agencia{18, 4};
constexpr Posicao DigitoConta{22, 1};
constexpr Posicao SeuNumero{39, 25};
// The last ten digits of the 17 at 64-80; the seven before them belong to the agreement.
constexpr Posicao NossoNumero{71, 10};
constexpr Posicao Motivo{81, 2};
constexpr Posicao Carteira{107, 2};
constexpr Posicao Ocorrencia{109, 2};
constexpr Posicao DataOcorrencia{111, 6};
constexpr Posicao NumeroDocumento{117, 10};
constexpr Posicao ValorDocumento{153, 13};
constexpr Posicao DataCredito{176, 6};
constexpr Posicao DespesaCobranca{189, 13};
constexpr Posicao NomeSacado{347, 30};
} // namespace Detalhe

} // namespace

// Fills one title from one detail line. The bank, the cedente's name and the reader of the
// occurrence date are parameters, so the caller sets them; the credit date is read with
// LerDataOpcional whatever reader is passed.
void LerDetalhe(TcbTitulo &titulo, const QString &linha, const QString &banco, const QString &nomeCedente,
                LeitorData lerDataOcorrencia)
{
    TcbCedente &cedente = titulo.Cedente;
    Cnab400Comum::LerCedente(cedente, linha, banco, nomeCedente);
    cedente.ContaBancaria.CodigoAgencia = LerTexto(linha, Detalhe::Agencia);
    cedente.ContaBancaria.DigitoConta = LerTexto(linha, Detalhe::DigitoConta);
    titulo.SeuNumero = LerTexto(linha, Detalhe::SeuNumero);
    titulo.NossoNumero = LerTexto(linha, Detalhe::NossoNumero);
    titulo.MotivoRejeicaoComando = LerTexto(linha, Detalhe::Motivo);
    // Derived from the field set just before, so the code has to be read first; the same holds for
    // the occurrence's text and kind below.
    titulo.DescricaoMotivoRejeicaoComando = Ocorrencias001::DescricaoMotivoRejeicao(titulo.MotivoRejeicaoComando);
    // Two characters as they stand in the file, which do not equal any of the long texts of
    // Carteira001.
    titulo.Carteira = LerTexto(linha, Detalhe::Carteira);
    titulo.OcorrenciaOriginal = LerTexto(linha, Detalhe::Ocorrencia);
    titulo.DescricaoOcorrenciaOriginal = Ocorrencias001::DescricaoOcorrencia(titulo.OcorrenciaOriginal);
    titulo.TipoOcorrencia = Ocorrencias001::TipoOcorrencia(titulo.OcorrenciaOriginal);
    titulo.DataOcorrencia = lerDataOcorrencia(linha, Detalhe::DataOcorrencia, FormatoData::DDMMAA);
    titulo.DataCredito = Cob001e104::LerDataOpcional(linha, Detalhe::DataCredito, FormatoData::DDMMAA);
    titulo.NumeroDocumento = LerTexto(linha, Detalhe::NumeroDocumento);
    titulo.ValorDocumento = LerValor(linha, Detalhe::ValorDocumento);
    titulo.ValorDespesaCobranca = LerValor(linha, Detalhe::DespesaCobranca);
    Cnab400Comum::LerValores(titulo, linha);
    titulo.Sacado.Nome = LerTexto(linha, Detalhe::NomeSacado);
}

bool Ler(TcbCobranca &cobranca, const QStringList &retorno)
{
    // Old titles go before the header is checked, so a file refused there leaves the collection
    // empty instead of holding the previous return.
    cobranca.Titulos.Clear();
    // Comes ahead of retorno.first(), which is valid only on a list with at least one line.
    Cob001e104::ExigirCabecalho400(cobranca, retorno, banco, NomeBanco001, 1);
    const QString nomeCedente = Cnab400Comum::LerCabecalho(cobranca, retorno.first(), Cabecalho::NumeroArquivo);
    // The cedente's name is taken from the header once and handed to every title.
    Cnab400Comum::LerTitulos(cobranca, retorno, [&](TcbTitulo &titulo, const QString &linha) {
        LerDetalhe(titulo, linha, banco, nomeCedente, Cob001e104::LerDataOpcional);
    }, u"719");
    // There is no false result here; a failure can leave this function only as an exception.
    return true;
}

} // namespace Cob001Cnab400

namespace Cob001Cnab240 {

namespace {

using namespace Cnab240_001e104;

Cnab240_001e104::LeiauteRetorno leiauteRetorno()
{
    // The values are matched to the members of LeiauteRetorno by position, so their order matters.
    // The span {33, 20} is the one where contaCedente writes the agreement in the remittance's
    // file header.
    return {
        banco,
        NomeBanco001.toString(),
        1,
        {33, 20},
        {48, 0},
        {45, 10},
        {106, 25},
        {74, 0},
        {134, 15},
        nullptr,
    };
}

} // namespace

bool Ler(TcbCobranca &cobranca, const QStringList &retorno)
{
    // Qualified because a plain Ler would find this namespace's own function, not the shared
    // reader.
    return Cnab240_001e104::Ler(cobranca, retorno, leiauteRetorno());
}

} // namespace Cob001Cnab240
