/*
 * Tests the step between a title or collection and its bank's driver: finding the driver by code,
 * creating it, calling one operation and releasing it. Most tests pass a locator of their own, so
 * they decide whether a driver exists and what it can do. What they pin down is the message for
 * each failure, and that a failure leaves neither changed output fields nor a live driver.
 */
#include "tests/slips/SlipsTestSupport.h"

#include "slips/cbCobranca.h"
#include "slips/cbDespacho.h"
#include "slips/cbErros.h"
#include "slips/cbTitulo.h"

#include <functional>
#include <gtest/gtest.h>

namespace {


// The code is padded with zeros to three digits before the lookup, and the message shows the
// padded form.
TEST(Despacho, NomeDoBancoPeloCodigo)
{
    TcbBanco banco;
    banco.setCodigo(QStringLiteral("237"));
    EXPECT_EQ(banco.Nome(), u"BRADESCO");
    banco.setCodigo(QStringLiteral("999"));
    EXPECT_EQ(MensagemDe([&] { banco.Nome(); }), u"O banco 999 não está disponível");
    // "1" is looked up as 001; an empty code as 000.
    EXPECT_EQ(MensagemDe([] { Despacho::NomeBanco(QStringLiteral("1"), [](QStringView c) -> const BancoRegistrado * {
                  EXPECT_EQ(c, u"001");
                  return nullptr;
              }); }),
              u"O banco 001 não está disponível");
    banco.setCodigo(QString());
    EXPECT_EQ(MensagemDe([&] { banco.Nome(); }), u"O banco 000 não está disponível");
}

// A driver that has none of the operations.
const BancoRegistrado *DriverVazio(QStringView)
{
    // The factory creates the base class itself, so each call ends in the base version of the
    // operation.
    static const BancoRegistrado banco{u"123", [] { return std::make_unique<TcbBancoDriver>(); }};
    return &banco;
}

TEST(Despacho, OperacaoAusenteTemAMensagemDoSeuPonto)
{
    TcbTitulo titulo;
    titulo.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("123"));
    // RemessaArquivoObter takes no locator, so DriverVazio has to be given to the collection when
    // it is built.
    TcbCobranca cobranca(DriverVazio);
    cobranca.Titulos.Add(titulo);
    QStringList linhas;
    // A driver was found in each of these calls, so the message must name the missing operation
    // and not say that the bank is unknown.
    const std::pair<std::function<void()>, const char *> pontos[] = {
        {[] { Despacho::NomeBanco(QStringLiteral("123"), DriverVazio); }, "O nome do banco 123 não está disponível"},
        {[&] { Despacho::DigitoNossoNumero(titulo, DriverVazio); },
         "O cálculo do dígito do nosso número para o banco 123 não está disponível"},
        {[&] { titulo.CodigoBarra(DriverVazio); },
         "A geração de código de barras para títulos do banco 123 não está disponível"},
        {[&] { Despacho::GerarRemessa(cobranca, linhas, DriverVazio); },
         "A geração de arquivo remessa para o banco 123 não está disponível"},
        {[&] { cobranca.RemessaArquivoObter(); }, "A geração de arquivo remessa para o banco 123 não está disponível"},
        {[&] { Despacho::LerRetorno(cobranca, QStringLiteral("123"), linhas, DriverVazio); },
         "O processamento de arquivo retorno do banco 123 não está disponível"},
    };
    for (const auto &[chamada, mensagem] : pontos)
        EXPECT_EQ(MensagemDe(chamada), QString::fromUtf8(mensagem));
}

// Formatting is optional, unlike the operations above: neither a driver without it nor a bank
// without a driver is an error, and the title keeps its text.
TEST(Despacho, FormatarBoletoAusenteNaoFazNada)
{
    TcbTitulo titulo;
    titulo.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("123"));
    titulo.NossoNumeroSaida = QStringLiteral("antes");
    QString agencia, nosso, carteira, especie;
    EXPECT_NO_THROW(Despacho::FormatarBoleto(titulo, agencia, nosso, carteira, especie, DriverVazio));
    EXPECT_NO_THROW(Despacho::FormatarBoleto(titulo, agencia, nosso, carteira, especie,
                                             [](QStringView) -> const BancoRegistrado * { return nullptr; }));
    EXPECT_EQ(titulo.NossoNumeroSaida, u"antes");
}

// Goes up in the constructor and down in the destructor below, so it is back at zero once no
// driver is alive.
int driversVivos = 0;

class DriverQueFalha : public TcbBancoDriver {
public:
    DriverQueFalha() { ++driversVivos; }
    ~DriverQueFalha() override { --driversVivos; }
    QString GetNomeBanco() const override { throw SlipError(QStringLiteral("falhou")); }
};

TEST(Despacho, DriverLiberadoTambemQuandoAOperacaoFalha)
{
    const auto localizar = [](QStringView) -> const BancoRegistrado * {
        static const BancoRegistrado banco{u"321", [] { return std::unique_ptr<TcbBancoDriver>(new DriverQueFalha); }};
        return &banco;
    };
    // The message "falhou" proves that a driver was created and called; without it, the zero count
    // below could also mean that none ever existed.
    EXPECT_EQ(MensagemDe([&] { Despacho::NomeBanco(QStringLiteral("321"), localizar); }), u"falhou");
    EXPECT_EQ(driversVivos, 0);
}

// Unlike FormatarBoleto, CapturarCodigo refuses a bank without a driver. It must do so before it
// touches the three output fields, which are marked here with "n", "c" and "a".
TEST(Despacho, CapturarCodigoSemDriverNaoMudaAsSaidas)
{
    TcbTitulo titulo;
    titulo.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("999"));
    titulo.NossoNumeroSaida = QStringLiteral("n");
    titulo.CarteiraSaida = QStringLiteral("c");
    titulo.Cedente.AgenciaCodigoCedente = QStringLiteral("a");
    EXPECT_EQ(MensagemDe([&] { titulo.CapturarCodigo(); }), u"Os boletos para o banco 999 não estão disponíveis");
    EXPECT_EQ(titulo.NossoNumeroSaida, u"n");
    EXPECT_EQ(titulo.CarteiraSaida, u"c");
    EXPECT_EQ(titulo.Cedente.AgenciaCodigoCedente, u"a");
}

} // namespace
