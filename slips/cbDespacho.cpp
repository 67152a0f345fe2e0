/*
 * Finds a bank's driver by code, creates it, runs one operation on it and turns "no such driver"
 * and "no such operation" into that operation's own messages. The shared work is in executar; the
 * entry points supply the code, the pair of messages and a lambda with the driver call.
 * FormatarBoleto repeats the steps by hand because it stays silent on both failures. The model's
 * methods at the end enter through these functions, so no driver outlives a call.
 */
#include "slips/cbDespacho.h"

#include "slips/cbCobranca.h"
#include "slips/cbErros.h"
#include "slips/cbLimites.h"
#include "slips/cbModelo.h"
#include "slips/cbRotinas.h"
#include "slips/cbTitulo.h"

namespace Despacho {

namespace {

// Both texts carry one %1 for the bank code: the first is raised when localizar finds nothing, the
// second when the driver throws OperacaoAusente.
struct Mensagens {
    const char16_t *semDriver;
    const char16_t *semOperacao;
};

constexpr Mensagens mensagensNome{u"O banco %1 não está disponível", u"O nome do banco %1 não está disponível"};
constexpr Mensagens mensagensDigito{u"Os boletos para o banco %1 não estão disponíveis",
                                    u"O cálculo do dígito do nosso número para o banco %1 não está disponível"};
constexpr Mensagens mensagensCodigoBarra{
    u"Os boletos para o banco %1 não estão disponíveis",
    u"A geração de código de barras para títulos do banco %1 não está disponível"};
constexpr Mensagens mensagensRemessa{
    u"Processamento de arquivos remessa / retorno para o banco %1 não está disponível",
    u"A geração de arquivo remessa para o banco %1 não está disponível"};
constexpr Mensagens mensagensRetorno{
    u"Processamento de arquivos remessa / retorno para o banco %1 não está disponível",
    u"O processamento de arquivo retorno do banco %1 não está disponível"};

QString mensagem(const char16_t *texto, const QString &codigo)
{
    return QString::fromUtf16(texto).arg(codigo);
}

// The driver lives for this call only: the unique_ptr frees it also when the operation throws.
template<class Operacao>
auto executar(const QString &codigo, const Mensagens &mensagens, Localizador localizar, Operacao &&operacao)
{
    // The code is looked up and quoted in messages exactly as given; padding it is the caller's
    // job.
    const BancoRegistrado *banco = localizar(codigo);
    if (!banco)
        throw SlipError(mensagem(mensagens.semDriver, codigo));
    const std::unique_ptr<TcbBancoDriver> driver = banco->criar();
    try {
        // The plain auto return type makes the result a value, so it stays valid after the driver
        // is destroyed. Exceptions other than OperacaoAusente pass through unchanged.
        return operacao(*driver);
    } catch (const OperacaoAusente &) {
        throw SlipError(mensagem(mensagens.semOperacao, codigo));
    }
}

QString codigoDoTitulo(const TcbTitulo &titulo)
{
    // A title with no bank has an empty code, which becomes "000" here, and that is what the
    // message then shows.
    return CodigoDespacho(titulo.Cedente.ContaBancaria.Banco.Codigo());
}

} // namespace

QString CodigoDespacho(const QString &codigo)
{
    return FormatarCampo(codigo, 3, Alinhamento::Direita, u'0');
}

QString NomeBanco(const QString &codigo, Localizador localizar)
{
    return executar(CodigoDespacho(codigo), mensagensNome, localizar,
                    [](const TcbBancoDriver &d) { return d.GetNomeBanco(); });
}

QString DigitoNossoNumero(const TcbTitulo &titulo, Localizador localizar)
{
    return executar(codigoDoTitulo(titulo), mensagensDigito, localizar,
                    [&](const TcbBancoDriver &d) { return d.CalcularDigitoNossoNumero(titulo); });
}

QString CampoLivreCodigoBarra(const TcbTitulo &titulo, Localizador localizar)
{
    return executar(codigoDoTitulo(titulo), mensagensCodigoBarra, localizar,
                    [&](const TcbBancoDriver &d) { return d.GetCampoLivreCodigoBarra(titulo); });
}

void FormatarBoleto(TcbTitulo &titulo, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especieDocumento, Localizador localizar)
{
    const BancoRegistrado *banco = localizar(codigoDoTitulo(titulo));
    // With no driver the caller's strings keep the values they came with, so they must be filled
    // with usable defaults beforehand.
    if (!banco)
        return;
    const std::unique_ptr<TcbBancoDriver> driver = banco->criar();
    try {
        driver->FormatarBoleto(titulo, agenciaCodigoCedente, nossoNumero, carteira, especieDocumento);
    } catch (const OperacaoAusente &) {
    }
}

bool GerarRemessa(TcbCobranca &cobranca, QStringList &remessa, Localizador localizar)
{
    // Items(0) is read without asking for Count, so the collection must already hold a title.
    return executar(codigoDoTitulo(cobranca.Titulos.Items(0)), mensagensRemessa, localizar,
                    [&](const TcbBancoDriver &d) { return d.GerarRemessa(cobranca, remessa); });
}

bool LerRetorno(TcbCobranca &cobranca, const QString &codigoLido, const QStringList &retorno,
                Localizador localizar)
{
    // codigoLido skips CodigoDespacho, so a code read as "1" is searched as "1", not "001".
    return executar(codigoLido, mensagensRetorno, localizar,
                    [&](const TcbBancoDriver &d) { return d.LerRetorno(cobranca, retorno); });
}

} // namespace Despacho

// The model's operations that ask the bank's driver.

QString TcbBanco::Nome() const
{
    return Despacho::NomeBanco(m_codigo);
}

QString TcbTitulo::DigitoNossoNumero() const
{
    return Despacho::DigitoNossoNumero(*this);
}

void TcbTitulo::CapturarCodigo()
{
    CalcularDadosBoleto();
}

void TcbTitulo::CalcularDadosBoleto()
{
    // Runs before the driver is asked for anything, so an overlong agency or account is refused
    // before a digit is calculated from it.
    ExigirLimitesConfiguracao(*this);
    QString agenciaCodigoCedente = Cedente.ContaBancaria.CodigoAgencia + u'/' + Cedente.CodigoCedente;
    // DigitoNossoNumero raises an error for a bank without a driver, so such a title stops here
    // and never reaches the silent FormatarBoleto below.
    QString nossoNumero = NossoNumero + u'-' + DigitoNossoNumero();
    QString carteira = Carteira;
    QString especieDocumento;
    // The four strings end with this method; only what the driver writes into the title itself
    // remains.
    Despacho::FormatarBoleto(*this, agenciaCodigoCedente, nossoNumero, carteira, especieDocumento);
}
