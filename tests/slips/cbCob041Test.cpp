/*
 * Checks bank 041 from the check digits up to whole files. One sample collection feeds the printed
 * fields, the golden remittance and the refusals, each test changing what it needs on a fresh copy
 * of the sample. Return files are read from a fixture twice, once for each line ending, and
 * damaged headers must be refused with an exact message. The two kinds of check digit treat
 * special remainders differently, which is why each has its own table.
 */
#include "tests/slips/AmostrasComuns.h"
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/Windows1252.h"
#include "slips/bancos/041/cbCob041.h"

#include <QFile>
#include <gtest/gtest.h>

// The two titles are chosen to differ in what the record makes optional: the first has interest
// and a discount, the second IOF and a rebate. Our number 265 also takes the path where the first
// check digit has to be raised.
void AmostraCobranca041(TcbCobranca &cobranca)
{
    cobranca.DataArquivo = QDate(2026, 3, 2);
    TcbTitulo t;
    // A reference into the title, so the later change of issue mode through it reaches the second
    // title and not the one already added.
    TcbCedente &cedente = t.Cedente;
    cedente.Nome = QStringLiteral("Imobiliária Guaíba Ltda");
    cedente.CodigoCedente = QStringLiteral("1234567");
    cedente.DigitoCodigoCedente = QStringLiteral("8");
    cedente.RemessaBoletoEmissao = QStringLiteral("1");
    // Given without its leading zero on purpose or not, the tests below still get the slip and the
    // messages of bank 041 from it.
    cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("41"));
    cedente.ContaBancaria.CodigoAgencia = QStringLiteral("100");
    cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");

    t.NossoNumero = QStringLiteral("1");
    t.SeuNumero = QStringLiteral("ALUG-0001");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.DataDocumento = QDate(2026, 2, 20);
    t.DataVencimento = QDate(2026, 3, 10);
    t.ValorDocumento = Currency::fromUnits(10);
    t.ValorMoraJuros = Currency::fromCents(3);
    t.ValorDesconto = Currency::fromCents(50);
    t.DataDesconto = QDate(2026, 3, 5);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaFisica, u"12345678909", u"José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Avenida Ipiranga");
    t.Sacado.Endereco.Numero = QStringLiteral("1500");
    t.Sacado.Endereco.Complemento = QStringLiteral("Apto 12");
    t.Sacado.Endereco.Cidade = QStringLiteral("Porto Alegre");
    t.Sacado.Endereco.Estado = QStringLiteral("RS");
    t.Sacado.Endereco.CEP = QStringLiteral("90160093");
    cobranca.Titulos.Add(t);

    cedente.RemessaBoletoEmissao = QStringLiteral("2");
    t.NossoNumero = QStringLiteral("265");
    t.SeuNumero = QStringLiteral("VENDA-77");
    t.NumeroDocumento = QStringLiteral("V77");
    t.DataVencimento = QDate(2026, 3, 15);
    t.ValorDocumento = Currency::fromCents(550);
    t.ValorMoraJuros = Currency();
    // The discount date is not reset and still holds the first title's day. With a zero discount
    // the record leaves it out, as the golden file shows.
    t.ValorDesconto = Currency();
    t.ValorIOF = Currency::fromCents(12);
    t.ValorAbatimento = Currency::fromUnits(1);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiOutro, u"12345678000195", u"Comércio de Peças Gaúcha S/A");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua dos Andradas");
    t.Sacado.Endereco.Numero = QStringLiteral("45");
    t.Sacado.Endereco.Complemento = QString();
    t.Sacado.Endereco.Cidade = QStringLiteral("Caxias do Sul");
    // Written with a hyphen, while the first title's CEP is bare digits, so both spellings pass
    // through the remittance.
    t.Sacado.Endereco.CEP = QStringLiteral("95020-000");
    cobranca.Titulos.Add(t);
}

void VerificarTrailer041(const TcbCobranca &cobranca, const QStringList &linhas)
{
    // Summed in whole cents from the titles themselves, so the check follows the sample if its
    // amounts change: 1000 + 550 gives 0000000001550.
    qint64 centavos = 0;
    for (int i = 0; i < cobranca.Titulos.Count(); ++i)
        centavos += cobranca.Titulos.Items(i).ValorDocumento.toCents();
    EXPECT_EQ(linhas.last().mid(27, 13), QStringLiteral("%1").arg(centavos, 13, 10, QChar(u'0')));
}

namespace {

TEST(Banco041, DigitoDuploDoNossoNumero)
{
    // In the "16" row the first digit is 6 and the weights 2, 3, 4 give 12 + 18 + 4 = 34, which
    // leaves 1. With 7 in its place the sum is 36, which leaves 3, so the second digit is 8. In
    // the "265" row 9 wraps round to 0, not to 10. Zeros leave remainder 0, which gives digit 0.
    const std::pair<const char *, const char *> casos[] = {
        {"1", "83"},        // D1 8; remainder 8 over 000000018 -> 3
        {"00000000", "00"},
        {"16", "78"},       // remainder 1 with D1 6: D1 moves to 7
        {"265", "06"},      // remainder 1 with D1 9: D1 moves to 0
        {"28", "28"},       // remainder 1 with D1 1: D1 moves to 2
    };
    for (const auto &[nossoNumero, digito] : casos) {
        TcbTitulo t;
        t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("041"));
        t.NossoNumero = QString::fromLatin1(nossoNumero);
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(digito)) << nossoNumero;
    }
}

TEST(Banco041, DigitoDeControleDoCampoLivre)
{
    // Here remainders 0, 1 and 10 give 1, so no first digit is ever raised, unlike the our number
    // digits above. "00014" sums to 4 x 2 + 1 x 3 = 11, which leaves 0.
    const std::pair<const char *, const char *> casos[] = {
        {"00014", "1"}, // remainder 0
        {"00006", "1"}, // remainder 1
        {"00005", "1"}, // remainder 10
        {"00002", "7"}, // remainder 4: 11 - 4
    };
    for (const auto &[digitos, controle] : casos)
        EXPECT_EQ(TcbBanco041::DigitoModulo11Controle(QString::fromLatin1(digitos)), QString::fromLatin1(controle)) << digitos;
}

TEST(Banco041, CampoLivreECamposImpressos)
{
    TcbCobranca cobranca;
    AmostraCobranca041(cobranca);
    TcbTitulo &t = cobranca.Titulos.Items(0);
    // Filled beforehand to prove that capturing the fields empties it.
    t.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antes");
    t.CapturarCodigo();
    // The agency digit 5 and the assignor digit 8 are printed in two places, as 05 and 08.
    EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"100.05 1234567.08");
    EXPECT_EQ(t.NossoNumeroSaida, u"00000001.83");
    EXPECT_EQ(t.CarteiraSaida, u"CCB");
    EXPECT_EQ(t.LocalPagamento, u"Rede bancária. Após o vencimento, apenas no Banrisul");
    // Skips the 19 positions for bank, currency, check digit, due date factor and amount, leaving
    // the 25 of the free field.
    EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
    // "21", agency 100, assignor 1234567, our number 00000001, "041"; Modulo10 5; remainder 1 gives control 1
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(19), u"2110012345670000000104151");
}

// Every field of the golden file was checked by hand against the bank's position table: header
// "01REMESSA", agency 0100 at 27-30, assignor 1234567 and digit 08, "041BANRISUL", 020326; details
// with our number and digits 0...0183 at 38-62 and 0000000183 at 63-72, 0000000001 at 111-120,
// species 06 (issue mode "1") and 08, today 020326 at 151-156, interest 000000000003, discount date
// 050326 and 0000000000050 for the first title only, inscription 01 and 99; trailer with the sum
// 10,00 + 5,50 = 0000000001550 at 28-40 and line 000004.
TEST(Banco041, RemessaDeDoisTitulosIgualAoArquivoPadrao)
{
    // The record carries today's date as well as the file date, so the clock is pinned to the
    // sample's own day.
    const FixedClock relogio(QDate(2026, 3, 2));
    CompararRemessaComArquivoPadrao(AmostraCobranca041, QStringLiteral("041/remessa-cnab400-dois-titulos.rem"));
}

TEST(Banco041, RemessaRecusadaInteira)
{
    const FixedClock relogio(QDate(2026, 3, 2));
    // The interest case is the smallest amount that overflows: 10 billion is 1000000000000 cents,
    // 13 digits against the 12 of the field. Nine digits of our number likewise exceed its eight
    // places. These messages give the document number, V77 or 2026/0001, while the occurrence ones
    // give our number and SeuNumero.
    VerificarRemessasRecusadas(AmostraCobranca041, {
        RecusaDeOutroBanco(1, "237", "Titulo não pertence ao banco 041 - BANRISUL"),
        {"desconto", [](TcbCobranca &c) { c.Titulos.Items(1).TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto; },
         "Ocorrência inválida em remessa - Nossonúmero: 265 / Seu número: VENDA-77"},
        // Accepted by the bank's list, but the detail would carry it as a registration.
        RecusaDeBaixa(0, "Ocorrência inválida em remessa - Nossonúmero: 1 / Seu número: ALUG-0001"),
        {"nosso número de 9 dígitos", [](TcbCobranca &c) { c.Titulos.Items(1).NossoNumero = QStringLiteral("123456789"); },
         "Valor não cabe no arquivo de remessa: nosso número do título V77"},
        {"juros de 10 bilhões", [](TcbCobranca &c) { c.Titulos.Items(0).ValorMoraJuros = Currency::fromUnits(10'000'000'000); },
         "Valor não cabe no arquivo de remessa: juros do título 2026/0001"},
    });
}

// The flag is handed to the fixture reader, so the same expectations hold for both line endings.
class RetornoBanco041 : public ::testing::TestWithParam<bool> {};

TEST_P(RetornoBanco041, TitulosEOcorrencias)
{
    TcbCobranca cobranca;
    LerRetornoFixture(cobranca, QStringLiteral("041/retorno-cnab400-ocorrencias.ret"), GetParam());
    EXPECT_EQ(cobranca.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 16));
    EXPECT_EQ(cobranca.NumeroArquivo, 27);
    // Stops the test on a wrong count before the titles are indexed.
    ASSERT_EQ(cobranca.Titulos.Count(), 2);

    const TcbTitulo &pago = cobranca.Titulos.Items(0);
    EXPECT_EQ(pago.OcorrenciaOriginal, u"06");
    EXPECT_EQ(pago.TipoOcorrencia, TTipoOcorrencia::toRemessaRegistrar); // the bank's codes are kept, not mapped
    EXPECT_EQ(pago.Cedente.Nome, u"IMOBILIARIA GUAIBA LTDA");
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), u"041");
    EXPECT_EQ(pago.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, u"12345678000195");
    // Numbers come back as they stand in the record, zeros included: the agency is 0100, where the
    // sample collection has 100.
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, u"0100");
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, u"12345678");
    EXPECT_EQ(pago.Cedente.CodigoCedente, u"12345678");
    EXPECT_EQ(pago.Carteira, u"1");
    EXPECT_EQ(pago.DataOcorrencia, QDate(2026, 3, 10));
    // The trailing blank belongs to the ten-character field; it is not trimmed on reading, so a
    // caller comparing with its own number has to trim first.
    EXPECT_EQ(pago.SeuNumero, u"ALUG-0001 ");
    EXPECT_EQ(pago.NossoNumero, u"00000001");
    EXPECT_EQ(pago.ValorDocumento, Currency::fromCents(1050)); // the face value; 254-266 is what was paid
    EXPECT_EQ(pago.ValorPago, Currency::fromUnits(10));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(3));
    EXPECT_EQ(pago.ValorDesconto, Currency::fromCents(50));
    EXPECT_EQ(pago.ValorIOF, Currency::fromCents(12));
    EXPECT_EQ(pago.ValorAbatimento, Currency::fromUnits(1));
    EXPECT_EQ(pago.ValorOutrosCreditos, Currency::fromCents(7));
    EXPECT_EQ(pago.DataCredito, QDate(2026, 3, 11));

    const TcbTitulo &entrada = cobranca.Titulos.Items(1);
    EXPECT_EQ(entrada.OcorrenciaOriginal, u"02");
    EXPECT_EQ(entrada.NossoNumero, u"00000265");
    // A year of the last century has to come back as 1999 and not 2099.
    EXPECT_EQ(entrada.DataOcorrencia, QDate(1999, 12, 31));
    EXPECT_FALSE(entrada.DataCredito.isValid()); // zeros: not paid
}

INSTANTIATE_TEST_SUITE_P(CrLfELf, RetornoBanco041, ::testing::Bool());

TEST(Banco041, RetornoRecusado)
{
    const QStringList valido = LinhasDoRetorno(QStringLiteral("041/retorno-cnab400-ocorrencias.ret"));
    // Each case breaks one thing in an otherwise valid file. The cedilla matters because the
    // header is matched letter by letter, with a plain C. Position 77 holds the bank code, counted
    // from 1. An empty list of lines is refused before a header is looked for.
    VerificarRetornosRecusados(TcbBanco041(), {
        {{}, "O retorno está vazio. Não há dados para processar"},
        {ComCabecalhoTrocado(valido, 1, u"02RETORNO01COBRANÇA"), "retorno.ret não é um arquivo de retorno de cobrança"},
        {ComCabecalhoTrocado(valido, 77, u"237"), "Este não é um retorno de cobrança do banco 041 - BANRISUL"},
        {RetornoCnab240(QStringLiteral("041")), "Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes"},
    });
}

} // namespace
