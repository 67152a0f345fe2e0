// BRB: the CNAB 400 return.
#include "slips/bancos/070/cbCob070.h"

#include "platform/core/Clock.h"
#include "slips/cbArquivosComuns.h"
#include "slips/cbCnab400Comum.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbRegistroArquivo.h"
#include "slips/cbRotinas.h"

namespace {

const QString banco = QStringLiteral("070");
const QString nomeBanco = QStringLiteral("BRB");

namespace Cabecalho {
// Starts count from 1: these 19 positions are compared with the 19 characters of
// "02RETORNO01COBRANCA".
constexpr Posicao Tipo{1, 19};
constexpr Posicao NumeroArquivo{395, 6};
} // namespace Cabecalho

namespace Detalhe {
constexpr Posicao Conta{21, 17};
constexpr Posicao Agencia{173, 3};
constexpr Posicao NossoNumero{72, 6};
constexpr Posicao SeuNumero{93, 13};
constexpr Posicao NumeroDocumento{129, 12};
constexpr Posicao Ocorrencia{109, 2};
constexpr Posicao DiaMesOcorrencia{111, 4};
constexpr Posicao SeculoOcorrencia{115, 2};
constexpr Posicao AnoOcorrencia{117, 2};
// Day and month fill 300 to 303 and the year 306 to 307; the two positions between them are not
// read, so the credit date has no century field of its own.
constexpr Posicao DiaMesCredito{300, 4};
constexpr Posicao AnoCredito{306, 2};
constexpr Posicao DespesaCobranca{180, 13};
constexpr Posicao MoraJuros{206, 13};
constexpr Posicao Desconto{245, 13};
constexpr Posicao ValorDocumento{258, 13};
constexpr Posicao MotivoRejeicao{365, 30};
} // namespace Detalhe

// ddmm and a two-digit year; `seculo` (two digits) above 69 means 19yy, else 20yy.
QDate lerData(const QString &linha, Posicao diaMes, const QString &seculo, Posicao ano)
{
    const QString yy = LerTexto(linha, ano);
    // Puts the parts into one ddmmyyyy text and reads it from position 1: "0503", century argument
    // "24" and year "24" give "05032024".
    return LerData(LerTexto(linha, diaMes) + (ConverterInteiro(seculo) > 69 ? QStringLiteral("19") : QStringLiteral("20")) + yy,
                   {1, 8}, FormatoData::DDMMAAAA);
}

// Fills one title from one line. The order matters: the occurrence code is read before the dates
// and the type that depend on it, and the type before the rejection text.
void lerDetalhe(TcbTitulo &titulo, const QString &linha, const QString &nomeCedente)
{
    TcbCedente &cedente = titulo.Cedente;
    Cnab400Comum::LerCedente(cedente, linha, banco, nomeCedente);
    cedente.ContaBancaria.NumeroConta = LerTexto(linha, Detalhe::Conta);
    cedente.ContaBancaria.CodigoAgencia = LerTexto(linha, Detalhe::Agencia);
    titulo.NossoNumero = LerTexto(linha, Detalhe::NossoNumero);
    titulo.SeuNumero = LerTexto(linha, Detalhe::SeuNumero);
    titulo.NumeroDocumento = LerTexto(linha, Detalhe::NumeroDocumento);
    titulo.OcorrenciaOriginal = LerTexto(linha, Detalhe::Ocorrencia);
    // Dates are read for codes "05" and "06" alone; for the others the title keeps the dates it
    // came with.
    if (titulo.OcorrenciaOriginal == u"05" || titulo.OcorrenciaOriginal == u"06") {
        titulo.DataOcorrencia =
            lerData(linha, Detalhe::DiaMesOcorrencia, LerTexto(linha, Detalhe::SeculoOcorrencia), Detalhe::AnoOcorrencia);
        // The year is passed twice, once to choose the century: "98" is above 69 and gives 1998,
        // "24" gives 2024. The turn lies between 69, read as 2069, and 70, read as 1970.
        titulo.DataCredito = lerData(linha, Detalhe::DiaMesCredito, LerTexto(linha, Detalhe::AnoCredito), Detalhe::AnoCredito);
    }
    // The digits are whole cents: 250 becomes 2.50.
    titulo.ValorDespesaCobranca = Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, Detalhe::DespesaCobranca)));
    titulo.ValorMoraJuros = LerValor(linha, Detalhe::MoraJuros);
    titulo.ValorDesconto = LerValor(linha, Detalhe::Desconto);
    titulo.ValorDocumento = LerValor(linha, Detalhe::ValorDocumento);
    // Three outcomes only: "06" is settled, "09" is refused, and everything else, "05" included,
    // counts as another occurrence. The original code stays in OcorrenciaOriginal.
    if (titulo.OcorrenciaOriginal == u"06")
        titulo.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidado;
    else if (titulo.OcorrenciaOriginal == u"09")
        titulo.TipoOcorrencia = TTipoOcorrencia::toRetornoRegistroRecusado;
    else
        titulo.TipoOcorrencia = TTipoOcorrencia::toRetornoOutrasOcorrencias;
    // Positions 365 to 394 are taken as a reason only on a refused title; elsewhere the
    // description is left alone.
    if (titulo.TipoOcorrencia == TTipoOcorrencia::toRetornoRegistroRecusado)
        titulo.DescricaoMotivoRejeicaoComando = LerTexto(linha, Detalhe::MotivoRejeicao);
}

} // namespace

bool TcbBanco070::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    // Done before the checks, so the collection is empty also when the file is refused below.
    ACobranca.Titulos.Clear();
    // Must stay ahead of Retorno.first(), which needs a list with at least one line.
    if (Retorno.isEmpty())
        throw SlipError(QStringLiteral("O retorno está vazio. Não há dados paraprocessar"));
    const QString &cabecalho = Retorno.first();
    // A CNAB 240 return is not read: answering false lets the collection refuse it.
    if (cabecalho.size() == 240)
        return false;
    // Comes after the test for 240 characters, otherwise such a file would raise this error and
    // not answer false.
    if (LerTexto(cabecalho, Cabecalho::Tipo) != u"02RETORNO01COBRANCA")
        throw SlipError(ACobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"));
    // QString::mid counts from 0, so index 76 is position 77 in the counting of Posicao.
    if (cabecalho.mid(76, 3) != banco)
        throw SlipError(QStringLiteral("Este não é um retorno de cobrança dobanco %1 - %2").arg(banco, nomeBanco));
    // The header is read once the file is accepted; the assignor name it returns is handed to the
    // reading of each title.
    const QString nomeCedente = Cnab400Comum::LerCabecalho(ACobranca, cabecalho, Cabecalho::NumeroArquivo);
    Cnab400Comum::LerTitulos(ACobranca, Retorno, [&](TcbTitulo &titulo, const QString &linha) {
        lerDetalhe(titulo, linha, nomeCedente);
    });
    return true;
}
