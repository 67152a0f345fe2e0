/*
 * Exercises the bank 389 driver in both directions: the check digit, free field and printed fields
 * of a slip, the remittance file and the return file. AmostraCobranca389 fills one collection of
 * two titles that feeds the slip test, the golden comparison and the refusal table, so a changed
 * value there can break all three. The return tests read a fixture instead, whose titles carry the
 * same our numbers, 468 and 461. Refusals are compared by their full message text, which names a
 * title by values set in the sample.
 */
#include "tests/slips/AmostrasComuns.h"
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Windows1252.h"
#include "slips/bancos/389/cbCob389.h"

#include <QFile>
#include <gtest/gtest.h>

// One local title is filled, added, changed and added again, so whatever isn't reassigned
// (assignor, account, carteira, document date) passes on to the second title. A field meant for
// the first title alone must be reset before the second Add.
void AmostraCobranca389(TcbCobranca &cobranca)
{
    cobranca.DataArquivo = QDate(2026, 3, 2);
    cobranca.NumeroArquivo = 42;
    TcbTitulo t;
    TcbCedente &cedente = t.Cedente;
    PreencherPessoa(cedente, TTipoInscricao::tiPessoaJuridica, u"11222333000181", u"Imobiliária Savassi Ltda");
    cedente.CodigoCedente = QStringLiteral("1234567");
    cedente.DigitoCodigoCedente = QStringLiteral("8");
    cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("389"));
    // Two digits only: the tests expect it filled to 0057.
    cedente.ContaBancaria.CodigoAgencia = QStringLiteral("57");
    cedente.ContaBancaria.NumeroConta = QStringLiteral("7123456");

    t.Carteira = QStringLiteral("Simples");
    t.NossoNumero = QStringLiteral("468");
    // These 32 characters exceed both places in the detail: 25 characters keep
    // ALUGUEL-2026-03-APTO-101- and 10 keep ALUGUEL-20.
    t.SeuNumero = QStringLiteral("ALUGUEL-2026-03-APTO-101-BLOCO-B");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.DataDocumento = QDate(2026, 2, 20);
    t.DataVencimento = QDate(2026, 3, 10);
    t.ValorDocumento = Currency::fromUnits(1850);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaFisica, u"12345678909", u"José da Conceição");
    PreencherEndereco(t.Sacado.Endereco, u"Avenida do Contorno", u"1500", u"Apto 101", u"Savassi", u"Belo Horizonte",
                      u"MG", u"30110017");
    cobranca.Titulos.Add(t);

    // 461 leaves remainder 1 in the modulo 11 sum, so this title has check digit 0, where 468 has
    // 7.
    t.NossoNumero = QStringLiteral("461");
    t.SeuNumero = QStringLiteral("VENDA-77");
    t.NumeroDocumento = QStringLiteral("V77");
    t.DataVencimento = QDate(2026, 3, 15);
    t.ValorDocumento = Currency::fromCents(25050);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiOutro, u"12345678000195", u"Comércio de Peças Mineira S/A");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua da Bahia");
    t.Sacado.Endereco.Numero = QStringLiteral("45");
    t.Sacado.Endereco.Complemento = QString();
    t.Sacado.Endereco.Bairro = QStringLiteral("Lourdes");
    t.Sacado.Endereco.Cidade = QStringLiteral("Contagem");
    t.Sacado.Endereco.CEP = QStringLiteral("32000-000");
    cobranca.Titulos.Add(t);
}

namespace {

TEST(Banco389, DigitoDoNossoNumero)
{
    // Weights 2 to 9, repeated from the right, over 00570000000468 sum to 103; the remainder by 11
    // is 4, and 11 - 4 = 7. With 469 the sum is 105, the remainder 6 and the digit 5. With 461 it
    // is 89 and the remainder 1; 11 - 1 = 10 isn't a single digit, so the result is 0.
    const std::pair<const char *, const char *> casos[] = {
        {"468", "7"}, // over 0057 0000000468
        {"469", "5"},
        {"461", "0"}, // remainder 0 or 1
    };
    for (const auto &[nossoNumero, digito] : casos) {
        TcbTitulo t;
        t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("389"));
        // The agency is part of the sum: without it 468 would sum to 50 and give 5 instead of 7.
        t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("57");
        t.NossoNumero = QString::fromLatin1(nossoNumero);
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(digito)) << nossoNumero;
    }
}

// The driver answers in the dispatch's texts; the title's outputs get the same texts, so the slip job
// stores an our number for these slips.
TEST(Banco389, CampoLivreECamposImpressosNasSaidas)
{
    TcbCobranca cobranca;
    AmostraCobranca389(cobranca);
    TcbTitulo &t = cobranca.Titulos.Items(0);
    // A marker that CapturarCodigo must wipe; starting from an empty field, the isEmpty check
    // below would prove nothing.
    t.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antes");
    t.CapturarCodigo();
    EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"0057 / 001234567");
    EXPECT_EQ(t.NossoNumeroSaida, u"00000004687");
    EXPECT_EQ(t.CarteiraSaida, u"SIM");
    EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
    // Skipping 19 of the 44 digits leaves the free field of 25: agency 0057, our number
    // 0000000468, its digit 7, assignor 001234567 without its own digit, and a closing 2.
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(19), u"0057000000046870012345672");

    QString agencia, nossoNumero, carteira, especie = QStringLiteral("DM");
    // The last four arguments are outputs; especie goes in as DM and must come back empty.
    TcbBanco389().FormatarBoleto(t, agencia, nossoNumero, carteira, especie);
    EXPECT_EQ(agencia, u"0057 / 001234567");
    EXPECT_EQ(nossoNumero, u"00000004687");
    EXPECT_EQ(carteira, u"SIM");
    EXPECT_TRUE(especie.isEmpty());
}

// Every field of the golden file was checked by hand against the bank's position table: header with
// agency 0057, the assignor's CNPJ in 15 digits, "389BANCANTIL", 020326, "01600" at 382-386 and file
// "42   " at 390-394; details with account 7123456 at 22-28 and its last four digits 3456 at 63-66,
// assignor and digit 012345678 at 29-37, our number 0000000468 and digit 7, SeuNumero cut at 25 and
// at 10 characters, "01", "03", "N", "1" at 394; sequences 2 and 3, trailer 000004.
TEST(Banco389, RemessaDeDoisTitulosIgualAoArquivoPadrao)
{
    CompararRemessaComArquivoPadrao(AmostraCobranca389, QStringLiteral("389/remessa-cnab400-dois-titulos.rem"));
}

TEST(Banco389, RemessaRecusadaInteira)
{
    // Each limit is passed by one digit: 8 in the account's 7, 6 in the file number's 5, 11 in the
    // our number's 10. The first two rows alter the title at index 1.
    VerificarRemessasRecusadas(AmostraCobranca389, {
        RecusaDeOutroBanco(1, "237", "Titulo não pertence ao banco 389 - Banco Mercantil Brasil"),
        RecusaDeBaixa(1, "Ocorrência inválida em remessa - Nosso número: 461 / Seu número: VENDA-77"),
        {"conta de 8 dígitos", [](TcbCobranca &c) { c.Titulos.Items(1).Cedente.ContaBancaria.NumeroConta = QStringLiteral("20123456"); },
         "Conta do banco 389 aceita no máximo 7 dígitos: 20123456."},
        {"arquivo 100000", [](TcbCobranca &c) { c.NumeroArquivo = 100000; },
         "Valor não cabe no arquivo de remessa: número do arquivo do título 2026/0001"},
        {"nosso número de 11 dígitos", [](TcbCobranca &c) { c.Titulos.Items(0).NossoNumero = QStringLiteral("12345678901"); },
         "Valor não cabe no arquivo de remessa: nosso número do título 2026/0001"},
    });
}

class RetornoBanco389 : public ::testing::TestWithParam<bool> {};

// The occurrence code is read at 109-110 of the bank's return detail, so paid titles can be settled.
TEST_P(RetornoBanco389, TitulosEOcorrencias)
{
    TcbCobranca cobranca;
    LerRetornoFixture(cobranca, QStringLiteral("389/retorno-cnab400-ocorrencias.ret"), GetParam());
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 16));
    EXPECT_EQ(cobranca.NumeroArquivo, 43);
    // ASSERT stops the test here on a wrong count, before Items is asked for a title that isn't
    // there.
    ASSERT_EQ(cobranca.Titulos.Count(), 2);

    const TcbTitulo &pago = cobranca.Titulos.Items(0);
    EXPECT_EQ(pago.OcorrenciaOriginal, u"06");
    EXPECT_EQ(pago.Cedente.Nome, u"IMOBILIARIA SAVASSI LTDA");
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), u"389");
    EXPECT_EQ(pago.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, u"11222333000181");
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, u"0057");
    // 24-30 and 29-37 overlap in the reading: the account ends with the assignor's first digits.
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, u"7123401");
    EXPECT_EQ(pago.Cedente.CodigoCedente, u"012345678");
    EXPECT_EQ(pago.SeuNumero, u"ALUGUEL-2026-03-APTO-101-");
    EXPECT_EQ(pago.NossoNumero, u"0000000468");
    EXPECT_EQ(pago.DataOcorrencia, QDate(2026, 3, 10));
    EXPECT_EQ(pago.DataCredito, QDate(2026, 3, 11));
    // The amounts all differ, so a value taken from a neighbouring field fails its check.
    EXPECT_EQ(pago.ValorDocumento, Currency::fromUnits(1850));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(pago.ValorIOF, Currency::fromCents(1));
    EXPECT_EQ(pago.ValorAbatimento, Currency::fromCents(2));
    EXPECT_EQ(pago.ValorDesconto, Currency::fromCents(3));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(61));
    EXPECT_EQ(pago.ValorOutrosCreditos, Currency::fromCents(4));

    const TcbTitulo &entrada = cobranca.Titulos.Items(1);
    EXPECT_EQ(entrada.OcorrenciaOriginal, u"02");
    EXPECT_EQ(entrada.NossoNumero, u"0000000461");
    EXPECT_FALSE(entrada.DataCredito.isValid()); // zeros: not paid
}

INSTANTIATE_TEST_SUITE_P(CrLfELf, RetornoBanco389, ::testing::Bool());

TEST(Banco389, RetornoRecusado)
{
    const QStringList valido = LinhasDoRetorno(QStringLiteral("389/retorno-cnab400-ocorrencias.ret"));
    // The first row has no lines at all; the other two overwrite part of a valid header, the
    // opening text at 1 and the bank code at 77, so only that part can cause the refusal.
    VerificarRetornosRecusados(TcbBanco389(), {
        {{}, "O retorno está vazio. Não há dados para processar"},
        {ComCabecalhoTrocado(valido, 1, u"02RETORNO01COBRANÇA"), "retorno.ret não é um arquivo de retorno de cobrança"},
        {ComCabecalhoTrocado(valido, 77, u"237"),
         "Este não é um retorno de cobrança do banco 389 - Banco Mercantil Brasil"},
    });
    // The CNAB 240 layout is answered with false instead of a message, which is why it is checked
    // outside the table.
    TcbCobranca cobranca;
    EXPECT_FALSE(TcbBanco389().LerRetorno(cobranca, RetornoCnab240(QStringLiteral("389"))));
}

} // namespace
