// BRB files: the bank's own DCB remittance and the CNAB 400 return.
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

QString inscricao(TTipoInscricao tipo)
{
    switch (tipo) {
    case TTipoInscricao::tiPessoaFisica: return QStringLiteral("1");
    case TTipoInscricao::tiPessoaJuridica: return QStringLiteral("2");
    case TTipoInscricao::tiOutro: break;
    }
    return QStringLiteral("9");
}

QString codigoCedente(const TcbCedente &cedente)
{
    return cedente.CodigoCedente.trimmed() + cedente.DigitoCodigoCedente.trimmed();
}

QString cabecalho(const TcbCobranca &cobranca)
{
    const TcbTitulo &primeiro = cobranca.Titulos.Items(0);
    const TcbCedente &cedente = primeiro.Cedente;
    return MontarRegistro(39, primeiro.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("DCB001075")),
        Campo::Numero(10, 3, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(13, 7, codigoCedente(cedente), QStringLiteral("código do cedente")),
        Campo::Data(20, cobranca.DataArquivo, FormatoData::AAAAMMDD),
        Campo::Literal(28, Clock::time().toString(u"HHmmss")),
        Campo::Numero(34, 6, QString::number(cobranca.Titulos.Count() + 1), QStringLiteral("quantidade de registros")),
    });
}

QString detalhe(const TcbTitulo &titulo, const QDate &dataArquivo, const QString &digitos)
{
    const TcbCedente &cedente = titulo.Cedente;
    const TcbEndereco &endereco = titulo.Sacado.Endereco;
    const bool comDesconto = !titulo.ValorDesconto.isZero();
    const QString nossoNumero = QStringLiteral("nosso número");
    return MontarRegistro(365, titulo.NumeroDocumento, {
        Campo::Literal(1, QStringLiteral("01")),
        Campo::Numero(3, 3, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Numero(6, 7, codigoCedente(cedente), QStringLiteral("código do cedente")),
        Campo::Texto(13, 14, titulo.Sacado.NumeroCPFCGC),
        Campo::Texto(27, 35, titulo.Sacado.Nome),
        Campo::Texto(62, 35, CobrancaComum::EnderecoSacado(endereco)),
        Campo::Texto(97, 15, endereco.Cidade),
        Campo::Texto(112, 2, endereco.Estado),
        Campo::Texto(114, 8, endereco.CepDigitos(), u'0'),
        Campo::Literal(122, inscricao(titulo.Sacado.TipoInscricao)),
        Campo::Numero(123, 13, titulo.NossoNumero, nossoNumero),
        Campo::Literal(136, QStringLiteral("1")),
        Campo::Data(137, dataArquivo, FormatoData::DDMMAAAA),
        Campo::Literal(145, QStringLiteral("21")),
        Campo::Literal(147, QStringLiteral("0")),
        Campo::Literal(148, QStringLiteral("0")),
        Campo::Literal(149, QStringLiteral("02")),
        Campo::Literal(151, banco),
        Campo::Numero(154, 4, cedente.ContaBancaria.CodigoAgencia, QStringLiteral("agência")),
        Campo::Texto(158, 30, QStringLiteral("BRASILIA")),
        Campo::Data(188, titulo.DataVencimento, FormatoData::DDMMAAAA),
        Campo::Valor(196, 14, titulo.ValorDocumento, QStringLiteral("valor do documento")),
        Campo::Literal(210, QStringLiteral("1")),
        Campo::Numero(211, 6, titulo.NossoNumero, nossoNumero),
        Campo::Literal(217, banco),
        Campo::Literal(220, digitos),
        Campo::Literal(222, QStringLiteral("50")),
        Campo::Valor(224, 14, titulo.ValorMoraJuros, QStringLiteral("juros")),
        Campo::Valor(238, 14, titulo.ValorAbatimento, QStringLiteral("abatimento")),
        Campo::Literal(252, comDesconto ? QStringLiteral("53") : QStringLiteral("00")),
        Campo::Data(254, comDesconto ? titulo.DataVencimento : QDate(), FormatoData::DDMMAAAA),
        Campo::Valor(262, 14, titulo.ValorDesconto, QStringLiteral("desconto")),
        Campo::Literal(276, QStringLiteral("03")),
        Campo::Literal(278, QStringLiteral("000000")),
        Campo::Literal(284, QStringLiteral("00000")),
        Campo::Texto(289, 40, cedente.Nome),
        Campo::Literal(329, QStringLiteral("00000")),
        Campo::Brancos(334, 32),
    });
}

namespace Cabecalho {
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
    return LerData(LerTexto(linha, diaMes) + (ConverterInteiro(seculo) > 69 ? QStringLiteral("19") : QStringLiteral("20")) + yy,
                   {1, 8}, FormatoData::DDMMAAAA);
}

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
    if (titulo.OcorrenciaOriginal == u"05" || titulo.OcorrenciaOriginal == u"06") {
        titulo.DataOcorrencia =
            lerData(linha, Detalhe::DiaMesOcorrencia, LerTexto(linha, Detalhe::SeculoOcorrencia), Detalhe::AnoOcorrencia);
        titulo.DataCredito = lerData(linha, Detalhe::DiaMesCredito, LerTexto(linha, Detalhe::AnoCredito), Detalhe::AnoCredito);
    }
    titulo.ValorDespesaCobranca = Currency::fromCents(ConverterInteiro(LerTextoAparado(linha, Detalhe::DespesaCobranca)));
    titulo.ValorMoraJuros = LerValor(linha, Detalhe::MoraJuros);
    titulo.ValorDesconto = LerValor(linha, Detalhe::Desconto);
    titulo.ValorDocumento = LerValor(linha, Detalhe::ValorDocumento);
    if (titulo.OcorrenciaOriginal == u"06")
        titulo.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidado;
    else if (titulo.OcorrenciaOriginal == u"09")
        titulo.TipoOcorrencia = TTipoOcorrencia::toRetornoRegistroRecusado;
    else
        titulo.TipoOcorrencia = TTipoOcorrencia::toRetornoOutrasOcorrencias;
    if (titulo.TipoOcorrencia == TTipoOcorrencia::toRetornoRegistroRecusado)
        titulo.DescricaoMotivoRejeicaoComando = LerTexto(linha, Detalhe::MotivoRejeicao);
}

} // namespace

bool TcbBanco070::GerarRemessa(TcbCobranca &ACobranca, QStringList &Remessa) const
{
    // The detail carries no instruction: the bank takes every line as a registration.
    const Cnab400Comum::Partes partes{.trailer = nullptr, .ocorrenciaInvalida = CobrancaComum::OcorrenciaInvalidaNossonumero};
    Cnab400Comum::GerarRemessa(ACobranca, Remessa, banco, nomeBanco, cabecalho,
                               [&](const TcbTitulo &titulo, QStringList &remessa) {
        remessa.append(detalhe(titulo, ACobranca.DataArquivo, CalcularDigitoNossoNumero(titulo)));
    }, partes);
    return true;
}

bool TcbBanco070::LerRetorno(TcbCobranca &ACobranca, const QStringList &Retorno) const
{
    ACobranca.Titulos.Clear();
    if (Retorno.isEmpty())
        throw SlipError(QStringLiteral("O retorno está vazio. Não há dados paraprocessar"));
    const QString &cabecalho = Retorno.first();
    // A CNAB 240 return is not read: answering false lets the collection refuse it.
    if (cabecalho.size() == 240)
        return false;
    if (LerTexto(cabecalho, Cabecalho::Tipo) != u"02RETORNO01COBRANCA")
        throw SlipError(ACobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança"));
    if (cabecalho.mid(76, 3) != banco)
        throw SlipError(QStringLiteral("Este não é um retorno de cobrança dobanco %1 - %2").arg(banco, nomeBanco));
    const QString nomeCedente = Cnab400Comum::LerCabecalho(ACobranca, cabecalho, Cabecalho::NumeroArquivo);
    Cnab400Comum::LerTitulos(ACobranca, Retorno, [&](TcbTitulo &titulo, const QString &linha) {
        lerDetalhe(titulo, linha, nomeCedente);
    });
    return true;
}
