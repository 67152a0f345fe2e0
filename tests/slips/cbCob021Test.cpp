/*
 * Checks how bank 021 slips get their check digits, printed fields and bar code, how a remittance
 * is written and how a return is read. AmostraCobranca021 supplies the two titles behind the
 * printing, golden file and remittance refusal tests, while the digit tests use bare inputs and
 * the return tests read a fixture. The sample's values reappear as literals in expected messages
 * and in the golden file, so they have to change together.
 */
#include "tests/slips/AmostrasComuns.h"
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Windows1252.h"
#include "slips/bancos/021/cbCob021.h"

#include <QFile>
#include <gtest/gtest.h>

// One TcbTitulo is filled, added, altered and added again. This relies on Titulos keeping its own
// copy: the tests later find different values in items 0 and 1.
void AmostraCobranca021(TcbCobranca &cobranca)
{
    cobranca.DataArquivo = QDate(2026, 3, 2);
    TcbTitulo t;
    TcbCedente &cedente = t.Cedente;
    PreencherPessoa(cedente, TTipoInscricao::tiPessoaJuridica, u"11222333000181", u"Imobiliária Vitória Ltda");
    cedente.RemessaBoletoEmissao = QStringLiteral("1");
    cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("21"));
    cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");

    t.NossoNumero = QStringLiteral("1");
    t.SeuNumero = QStringLiteral("ALUG-0001");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.DataDocumento = QDate(2026, 2, 20);
    t.DataVencimento = QDate(2026, 3, 10);
    t.ValorDocumento = Currency::fromUnits(1850);
    t.ValorMulta = Currency::fromUnits(37);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaFisica, u"12345678909", u"José da Conceição");
    PreencherEndereco(t.Sacado.Endereco, u"Avenida Jerônimo Monteiro", u"1500", u"Apto 12", u"Centro", u"Vitória",
                      u"ES", u"29010002");
    cobranca.Titulos.Add(t);

    // cedente still refers to the assignor inside t, so this affects only the title added next.
    // Fields not reassigned from here on, such as DataDocumento, carry over to it. The issue mode
    // differs so that one file covers both forms at 143-149.
    cedente.RemessaBoletoEmissao = QStringLiteral("2");
    t.NossoNumero = QStringLiteral("9");
    t.SeuNumero = QStringLiteral("VENDA-77");
    t.NumeroDocumento = QStringLiteral("V77");
    t.DataVencimento = QDate(2026, 3, 15);
    t.ValorDocumento = Currency::fromCents(25050);
    t.ValorMulta = Currency();
    PreencherPessoa(t.Sacado, TTipoInscricao::tiOutro, u"12345678000195", u"Comércio de Peças Capixaba S/A");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua Sete de Setembro");
    t.Sacado.Endereco.Numero = QStringLiteral("45");
    // Emptied explicitly because t is reused and "Apto 12" belongs to the first payer.
    t.Sacado.Endereco.Complemento = QString();
    t.Sacado.Endereco.Bairro = QStringLiteral("Jardim da Penha");
    t.Sacado.Endereco.Cidade = QStringLiteral("Vila Velha");
    t.Sacado.Endereco.CEP = QStringLiteral("29100-000");
    cobranca.Titulos.Add(t);
}

namespace {

TEST(Banco021, DigitosDoNossoNumero)
{
    // 99 is padded to 00000099: 9x2 + 9x3 = 45 leaves remainder 1, and 11 - 1 would take two
    // digits, so 0 is written. That 0 enters the second sum, 9x3 + 9x4 + 0x2 = 63, remainder 8,
    // giving 3.
    const std::pair<const char *, const char *> casos[] = {
        {"1", "91"},  // 2 over weights 9..2 -> 11 - 2; 1x3 + 9x2 = 21 over weights 10..2 -> 11 - 10
        {"2", "72"},
        {"99", "03"}, // remainder 1 gives 0
    };
    for (const auto &[nossoNumero, digitos] : casos) {
        TcbTitulo t;
        t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("021"));
        t.NossoNumero = QString::fromLatin1(nossoNumero);
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(digitos)) << nossoNumero;
    }
}

TEST(Banco021, DigitosDaChave)
{
    // The key is our number (8 digits), the account (11), a 3 and 021. For our number 3 the first
    // digit is 5 and the second sum, weights 2 to 7 from the right, is 122, remainder 1, which has
    // no one-digit result. With the first digit raised to 6 the sum is 124, remainder 3, so the
    // second digit is 8.
    const std::pair<const char *, const char *> casos[] = {
        {"00000001000000123453021", "77"},
        {"00000003000000123453021", "68"}, // remainder 1 with first digit 5: it moves to 6
        {"00000009000000123453021", "06"}, // remainder 1 with first digit 9: it moves to 0
    };
    for (const auto &[chave, digitos] : casos)
        EXPECT_EQ(TcbBanco021::DigitosChave(QString::fromLatin1(chave)), QString::fromLatin1(digitos)) << chave;
}

TEST(Banco021, CampoLivreECamposImpressos)
{
    TcbCobranca cobranca;
    AmostraCobranca021(cobranca);
    TcbTitulo &t = cobranca.Titulos.Items(1);
    // Has to run before the checks, which read the fields it fills. Further down, mid(19) skips
    // the bank, currency, check digit, due date factor and amount, leaving the 25-digit free
    // field.
    t.CapturarCodigo();
    EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"00000012345");
    EXPECT_EQ(t.NossoNumeroSaida, u"00000009.49");
    EXPECT_EQ(t.CarteiraSaida, u"11");
    EXPECT_EQ(t.LocalPagamento, u"Pagável preferencialmente na rede Banestes");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.UsoBanco, u"3");
    // the raised first digit goes into the bar code
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(19), u"0000000900000012345302106");
}

// Every field of the golden file was checked by hand against the bank's position table: header with
// account 00000012345 at 27-37 and "021BANESTES", 020326; details with the assignor's "02" and CNPJ,
// our number and digits 00000001 91 and 00000009 49 at 63-72, fine 000003700 at 74-82, amount
// "000" + 0000185000 at 127-139, 00000/21 (issue mode "1") and 00501/01 at 143-149, "9" at 161,
// inscriptions 01 and 03, state right-aligned; sequences 2 and 3, trailer 000004.
TEST(Banco021, RemessaDeDoisTitulosIgualAoArquivoPadrao)
{
    CompararRemessaComArquivoPadrao(AmostraCobranca021, QStringLiteral("021/remessa-cnab400-dois-titulos.rem"));
}

TEST(Banco021, RemessaRecusadaInteira)
{
    // The numeric cases sit just past each field's limit. The fine has nine digits of cents, so
    // 9,999,999.99 fits and 10,000,000.00 does not; the amount has ten, so 100,000,000.00 needs
    // one too many. Messages name the title by NumeroDocumento.
    VerificarRemessasRecusadas(AmostraCobranca021, {
        RecusaDeOutroBanco(1, "237", "Titulo não pertence ao banco 021 - BANESTES"),
        RecusaDeBaixa(1, "Ocorrência inválida em remessa - Nosso número: 9 / Seu número: VENDA-77"),
        {"nosso número de 9 dígitos", [](TcbCobranca &c) { c.Titulos.Items(1).NossoNumero = QStringLiteral("123456789"); },
         "Valor não cabe no arquivo de remessa: nosso número do título V77"},
        {"multa de 10 milhões", [](TcbCobranca &c) { c.Titulos.Items(0).ValorMulta = Currency::fromUnits(10'000'000); },
         "Valor não cabe no arquivo de remessa: multa do título 2026/0001"},
        {"valor de 100 milhões", [](TcbCobranca &c) { c.Titulos.Items(0).ValorDocumento = Currency::fromUnits(100'000'000); },
         "Valor não cabe no arquivo de remessa: valor do documento do título 2026/0001"},
    });
}

class RetornoBanco021 : public ::testing::TestWithParam<bool> {};

TEST_P(RetornoBanco021, TitulosEOcorrencias)
{
    TcbCobranca cobranca;
    LerRetornoFixture(cobranca, QStringLiteral("021/retorno-cnab400-ocorrencias.ret"), GetParam());
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 16));
    EXPECT_EQ(cobranca.NumeroArquivo, 12345); // read from 27-37, where the header has the account
    // ASSERT rather than EXPECT, so that a wrong count stops the test before Items(0) and Items(1)
    // are read.
    ASSERT_EQ(cobranca.Titulos.Count(), 2);

    const TcbTitulo &pago = cobranca.Titulos.Items(0);
    EXPECT_EQ(pago.OcorrenciaOriginal, u"06");
    EXPECT_EQ(pago.TipoOcorrencia, TTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(pago.Cedente.Nome, u"IMOBILIARIA VITORIA LTDA");
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), u"021");
    EXPECT_EQ(pago.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, u"11222333000181");
    EXPECT_EQ(pago.Cedente.CodigoCedente, u"00000012345");
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, u"00000012345");
    // The field's trailing blanks are kept, so code matching a return to its title has to allow
    // for them. Our number likewise comes back padded, 00000001 for the 1 that was set.
    EXPECT_EQ(pago.SeuNumero, u"ALUG-0001                ");
    EXPECT_EQ(pago.NossoNumero, u"00000001");
    EXPECT_EQ(pago.DataOcorrencia, QDate(2026, 3, 10));
    EXPECT_EQ(pago.DataCredito, QDate(2026, 3, 10));
    EXPECT_EQ(pago.ValorDocumento, Currency::fromUnits(1850));
    // The amounts all differ, down to single cents, so two swapped columns would fail here.
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(pago.ValorOutrasDespesas, Currency::fromCents(1));
    EXPECT_EQ(pago.ValorIOF, Currency::fromCents(2));
    EXPECT_EQ(pago.ValorAbatimento, Currency::fromCents(3));
    EXPECT_EQ(pago.ValorDesconto, Currency::fromCents(4));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(1234));
    EXPECT_EQ(pago.ValorOutrosCreditos, Currency::fromCents(5));

    const TcbTitulo &entrada = cobranca.Titulos.Items(1);
    EXPECT_EQ(entrada.OcorrenciaOriginal, u"02");
    EXPECT_EQ(entrada.NossoNumero, u"00000009");
    // This is a valid QDate, so isValid() does not set this record apart from one with a real
    // occurrence date.
    EXPECT_EQ(entrada.DataOcorrencia, QDate(1970, 1, 1));
}

// Bool() runs the test once with false and once with true, and both runs must give the same
// titles.
INSTANTIATE_TEST_SUITE_P(CrLfELf, RetornoBanco021, ::testing::Bool());

TEST(Banco021, RetornoRecusado)
{
    const QStringList valido = LinhasDoRetorno(QStringLiteral("021/retorno-cnab400-ocorrencias.ret"));
    VerificarRetornosRecusados(TcbBanco021(), {
        {{}, "O retorno está vazio. Não há dados para processar"},
        {ComCabecalhoTrocado(valido, 1, u"02RETORNO01COBRANÇA"), "retorno.ret não é um arquivo de retorno de cobrança"},
        {ComCabecalhoTrocado(valido, 77, u"237"), "Este não é um retorno de cobrança do banco 021 - BANESTES"},
    });
    // A CNAB 240 return is not read: the collection refuses it instead of reporting no titles.
    EXPECT_EQ(MensagemDoRetornoCnab240(QStringLiteral("021")), u"Layout de arquivo não suportado por este banco.");
}

} // namespace
