/*
 * Turns an account row, read through a lookup by column name, into a title for the slip engine.
 * LimitesExigir fills a throwaway title and asks the engine whether its values fit; TesteVariaveis
 * goes on to add sample document data, computes the slip and returns the template's variables.
 * Both run the engine through one wrapper, so callers see its refusals as AppError.
 */
#include "client/finance/slips/ContaBoletoTitulo.h"

#include "platform/core/Errors.h"
#include "slips/cbErros.h"
#include "slips/cbLimites.h"
#include "slips/cbTitulo.h"

namespace ContaBoletoTitulo {

namespace {

// The engine's refusals reach the user as the form's own messages.
template <class F>
auto recusando(F &&trabalho)
{
    // Only SlipError is translated; other exceptions pass unchanged. The result type follows the
    // work given: nothing for LimitesExigir, the variable map for TesteVariaveis.
    try {
        return trabalho();
    } catch (const SlipError &erro) {
        throw AppError(erro.message());
    }
}

} // namespace

void Preencher(TcbTitulo &titulo, const Campo &conta)
{
    // A reference, so the assignments below change the title itself and not a copy of its
    // assignor.
    TcbCedente &cedente = titulo.Cedente;
    cedente.Nome = conta(QStringLiteral("NOMECEDENTE"));
    cedente.ContaBancaria.CodigoAgencia = conta(QStringLiteral("AGENCIA"));
    cedente.ContaBancaria.DigitoAgencia = conta(QStringLiteral("AGENCIADIGITO"));
    cedente.ContaBancaria.NumeroConta = conta(QStringLiteral("CONTACORRENTE"));
    cedente.ContaBancaria.DigitoConta = conta(QStringLiteral("CONTACORRENTEDIGITO"));
    cedente.ContaBancaria.Banco.setCodigo(conta(QStringLiteral("NUMEROBANCO")));
    cedente.CodigoCedente = conta(QStringLiteral("CODIGOCEDENTE"));
    cedente.DigitoCodigoCedente = conta(QStringLiteral("CODIGOCEDENTEDIGITO"));
    titulo.Carteira = conta(QStringLiteral("CARTEIRA"));
    titulo.NossoNumero = conta(QStringLiteral("NOSSONUMERO"));
}

void LimitesExigir(const Campo &conta)
{
    TcbTitulo titulo;
    Preencher(titulo, conta);
    recusando([&] { ExigirLimitesConfiguracao(titulo); });
}

QVariantMap TesteVariaveis(const Campo &conta, const QString &mensagem, const QDate &hoje)
{
    TcbTitulo titulo;
    Preencher(titulo, conta);
    titulo.TipoOcorrencia = TTipoOcorrencia::toRemessaRegistrar;
    titulo.LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    titulo.AceiteDocumento = TAceiteDocumento::adNao;
    titulo.EspecieDocumento = TEspecieDocumento::edAluguel;
    titulo.EmissaoBoleto = TEmissaoBoleto::ebClienteEmite;
    // The due date counts calendar days from the date passed in: 25 January gives 4 February.
    titulo.DataVencimento = hoje.addDays(10);
    titulo.DataDocumento = hoje;
    titulo.ValorDocumento = Currency::fromUnits(1);
    titulo.NumeroDocumento = QStringLiteral("TesteBoleto");
    titulo.Sacado.Nome = titulo.Cedente.Nome;
    return recusando([&] {
        // Limits are tested before anything is computed, so a value that is too long is reported
        // as such.
        ExigirLimitesConfiguracao(titulo);
        // This must precede the map, which reads the computed bar code, outgoing number and
        // outgoing portfolio from the title.
        titulo.CapturarCodigo();
        const TcbCobCodBar &barras = titulo.CodigoBarra();
        // The bank's check digit is joined only when there is one: code 748 with digit X gives
        // "748-X", without a digit just "748".
        const TcbBanco &banco = titulo.Cedente.ContaBancaria.Banco;
        return QVariantMap{
            {QStringLiteral("LinhaDigitavel"), barras.LinhaDigitavel()},
            {QStringLiteral("LocalPagamento"), titulo.LocalPagamento},
            {QStringLiteral("UsoBanco"), banco.UsoBanco},
            {QStringLiteral("DataVencimento"), titulo.DataVencimento},
            {QStringLiteral("DataDocumento"), titulo.DataDocumento},
            {QStringLiteral("NossoNumero"), titulo.NossoNumeroSaida},
            {QStringLiteral("ValorDocumento"), QVariant::fromValue(titulo.ValorDocumento)},
            {QStringLiteral("NumeroDocumento"), titulo.NumeroDocumento},
            {QStringLiteral("CodigoBarras"), barras.Codigo},
            {QStringLiteral("MensagemPersonalizada"), mensagem},
            {QStringLiteral("Carteira"), titulo.CarteiraSaida},
            {QStringLiteral("AgenciaCodigoCedente"), titulo.Cedente.AgenciaCodigoCedente},
            {QStringLiteral("CodigoBanco"), banco.Digito().isEmpty() ? banco.Codigo() : banco.Codigo() + QLatin1Char('-') + banco.Digito()},
            {QStringLiteral("NomeBanco"), banco.Nome()},
            {QStringLiteral("NomeSacado"), titulo.Sacado.Nome},
        };
    });
}

} // namespace ContaBoletoTitulo
