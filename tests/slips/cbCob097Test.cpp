/*
 * Checks bank 097's slip fields, CNAB 400 remittance and CNAB 400 return against a two-title
 * sample and a return fixture. AmostraCobranca097 supplies the slip, golden-file and refusal
 * tests. Interest and fine are percentages here, and the file stores the interest per month and
 * the interest and fine dates as days counted from the due date. That is why some refusals come
 * from a computed value that outgrows its field and not from the raw input. The two titles differ
 * in issue mode and in the "Sim" or "Não" switch, so one file shows both outcomes.
 */
#include "tests/slips/AmostrasComuns.h"
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/Windows1252.h"
#include "slips/bancos/097/cbCob097.h"

#include <QFile>
#include <gtest/gtest.h>

// Appends to the given collection, so a caller that relies on indexes 0 and 1 has to pass an empty
// one.
void AmostraCobranca097(TcbCobranca &cobranca)
{
    cobranca.DataArquivo = QDate(2026, 3, 2);
    cobranca.NumeroArquivo = 8;
    TcbTitulo t;
    TcbCedente &cedente = t.Cedente;
    PreencherPessoa(cedente, TTipoInscricao::tiPessoaJuridica, u"11222333000181", u"Imobiliária Cacoal Ltda");
    // Codes are given short and padded on output: assignor 12 becomes 0012, agency 31 becomes
    // 0031, and account 765432 becomes 0765432 on the slip and 00765432 in the file.
    cedente.CodigoCedente = QStringLiteral("12");
    cedente.RemessaBoletoEmissao = QStringLiteral("2");
    cedente.RemessaExibirJurosMulta = QStringLiteral("Sim");
    PreencherConta(cedente.ContaBancaria, u"97", u"31", u"2", u"765432", u"1");

    t.Carteira = QStringLiteral("18-019");
    t.NossoNumero = QStringLiteral("345");
    t.SeuNumero = QStringLiteral("ALUG-0001");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.DataDocumento = QDate(2026, 2, 20);
    t.DataVencimento = QDate(2026, 3, 10);
    t.DataMoraJuros = QDate(2026, 3, 11);
    t.DataMulta = QDate(2026, 3, 10);
    t.ValorDocumento = Currency::fromUnits(1850);
    // fromRaw counts ten-thousandths, so 330 is 0.0330; tmPorcentagem on the next line makes it a
    // rate and not an amount of money.
    t.ValorMoraJuros = Currency::fromRaw(330); // 0,033% a day: 0,99% a month
    t.TipoMoraJuros = TTipoMoraJuros::tmPorcentagem;
    // Also a percentage, written with four decimals: 2 becomes 020000.
    t.ValorMulta = Currency::fromUnits(2);
    t.ValorDesconto = Currency::fromUnits(10);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaFisica, u"12345678909", u"José da Conceição");
    PreencherEndereco(t.Sacado.Endereco, u"Avenida Porto Velho", u"1500", u"Sala 3", u"Centro", u"Cacoal", u"RO",
                      u"76963000");
    cobranca.Titulos.Add(t);

    // Neither rent nor sale: the slip job leaves the interest and fine dates empty.
    cedente.RemessaBoletoEmissao = QStringLiteral("1");
    // ValorMoraJuros and ValorMulta still hold the first title's 0.033 and 2, yet the golden file
    // has zeros for both, because "Não" switches them off.
    cedente.RemessaExibirJurosMulta = QStringLiteral("Não");
    t.NossoNumero = QStringLiteral("346");
    t.SeuNumero = QStringLiteral("VENDA-77");
    t.NumeroDocumento = QStringLiteral("V77");
    t.DataVencimento = QDate(2026, 3, 15);
    t.DataMoraJuros = QDate();
    t.DataMulta = QDate();
    t.ValorDocumento = Currency::fromCents(25050);
    t.ValorDesconto = Currency();
    PreencherPessoa(t.Sacado, TTipoInscricao::tiOutro, u"12345678000195", u"Comércio de Peças Rondônia S/A");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Palmeiras");
    t.Sacado.Endereco.Numero = QStringLiteral("45");
    t.Sacado.Endereco.Complemento = QString();
    t.Sacado.Endereco.Bairro = QStringLiteral("Jardim Clodoaldo");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ji-Paraná");
    t.Sacado.Endereco.CEP = QStringLiteral("76900-000");
    cobranca.Titulos.Add(t);
}

namespace {

TEST(Banco097, NossoNumeroCampoLivreECamposImpressos)
{
    TcbCobranca cobranca;
    AmostraCobranca097(cobranca);
    TcbTitulo &t = cobranca.Titulos.Items(0);
    // The full number has 17 digits and ends in the assignor on four digits, 0012, and the title's
    // number on six, 000345. The check digit 2 is kept apart and joined with a hyphen only for
    // printing.
    EXPECT_EQ(TcbBanco097::NossoNumeroCompleto(t), u"10000000012000345");
    EXPECT_EQ(t.DigitoNossoNumero(), u"2");
    t.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antes");
    t.CapturarCodigo();
    EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"0031-2 / 0765432-1");
    EXPECT_EQ(t.NossoNumeroSaida, u"10000000012000345-2");
    EXPECT_EQ(t.CarteiraSaida, u"18-019");
    EXPECT_EQ(t.LocalPagamento, u"Pagável em qualquer banco até o vencimento");
    EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
    // The 25 digits of the free field are six zeros, the 17-digit number without its check digit,
    // and 18, the first two digits of carteira 18-019.
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(19), u"0000001000000001200034518");
}

TEST(Banco097, OutraCarteiraSemCodigoDeBarras)
{
    TcbCobranca cobranca;
    AmostraCobranca097(cobranca);
    TcbTitulo &t = cobranca.Titulos.Items(0);
    // 18 without the -019 is not accepted as the same carteira, so no number is captured and
    // CodigoBarra has 0 digits to work with.
    t.Carteira = QStringLiteral("18");
    t.CapturarCodigo();
    EXPECT_EQ(t.NossoNumeroSaida, QString());
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }), u"Código de barras inválido: campo livre com 0 dígitos.");
}

// Every field of the golden file was checked by hand against the bank's position table: header with
// agency "  31" at 27-30, account 00765432 and digit 1, "097CENTRALCRED", today 020326, file 0000008;
// details with 0012000345 zero-filled at 38-62, "0" 0012 000345 at 63-73 for issue mode "2" and
// eleven zeros for "1", interest 0,033 as 009900 and fine 2 as 020000 with "Sim" (zeros without),
// "01" "01" "01" "00" at 173-180 for interest one day after the due date and the fine on it, and
// "01" "00" "01" "00" for the title without those dates; sequences 2 and 3, trailer 000004.
TEST(Banco097, RemessaDeDoisTitulosIgualAoArquivoPadrao)
{
    // Pins the date that the header prints as 020326; it has to stay in scope until the file has
    // been produced.
    const FixedClock relogio(QDate(2026, 3, 2));
    CompararRemessaComArquivoPadrao(AmostraCobranca097, QStringLiteral("097/remessa-cnab400-dois-titulos.rem"));
}

TEST(Banco097, RemessaRecusadaInteira)
{
    const FixedClock relogio(QDate(2026, 3, 2));
    // Values are checked against the width of their fields and refused, not cut. A fine of 100
    // would be 1000000, seven digits for six. Interest from 9 March is one day before the due
    // date, a count of -1. The fine on 18 June is 21 + 30 + 31 + 18 = 100 days after 10 March,
    // three digits for two. Seven digits of NossoNumero exceed the six reserved for it. These
    // messages name the document number, while the assignor error shows the rejected code itself.
    VerificarRemessasRecusadas(AmostraCobranca097, {
        RecusaDoLayout(TLayoutArquivo::laCNAB240, "Layout de arquivo não suportado por este banco."),
        RecusaDeOutroBanco(1, "237", "Titulo não pertence ao banco 097 - CREDISIS"),
        RecusaDeBaixa(1, "Ocorrência inválida em remessa - Nosso número: 346 / Seu número: VENDA-77"),
        // 3,34% a day is 100,2% a month: seven digits
        {"juros de 3,34", [](TcbCobranca &c) { c.Titulos.Items(0).ValorMoraJuros = Currency::fromRaw(33400); },
         "Valor não cabe no arquivo de remessa: juros do título 2026/0001"},
        {"multa de 100", [](TcbCobranca &c) { c.Titulos.Items(0).ValorMulta = Currency::fromUnits(100); },
         "Valor não cabe no arquivo de remessa: multa do título 2026/0001"},
        {"juros antes do vencimento", [](TcbCobranca &c) { c.Titulos.Items(0).DataMoraJuros = QDate(2026, 3, 9); },
         "Valor não cabe no arquivo de remessa: dias até os juros do título 2026/0001"},
        {"multa 100 dias após", [](TcbCobranca &c) { c.Titulos.Items(0).DataMulta = QDate(2026, 6, 18); },
         "Valor não cabe no arquivo de remessa: dias até a multa do título 2026/0001"},
        {"nosso número de 7 dígitos", [](TcbCobranca &c) { c.Titulos.Items(0).NossoNumero = QStringLiteral("1234567"); },
         "Valor não cabe no arquivo de remessa: nosso número do título 2026/0001"},
        {"cedente de 5 dígitos", [](TcbCobranca &c) { c.Titulos.Items(1).Cedente.CodigoCedente = QStringLiteral("12345"); },
         "Código do cedente do banco 097 aceita no máximo 4 dígitos: 12345."},
    });
}

// The parameter selects the line ending of the fixture, which must not change what is read.
class RetornoBanco097 : public ::testing::TestWithParam<bool> {};

TEST_P(RetornoBanco097, TitulosEOcorrencias)
{
    TcbCobranca cobranca;
    LerRetornoFixture(cobranca, QStringLiteral("097/retorno-cnab400-ocorrencias.ret"), GetParam());
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 16));
    EXPECT_EQ(cobranca.NumeroArquivo, 9);
    // Ends the test on a wrong count, before Items(0) and Items(1) are read.
    ASSERT_EQ(cobranca.Titulos.Count(), 2);

    const TcbTitulo &pago = cobranca.Titulos.Items(0);
    EXPECT_EQ(pago.OcorrenciaOriginal, u"03"); // at 81-82
    EXPECT_EQ(pago.TipoOcorrencia, TTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, u"11222333000181");
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, u"0031");
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), u"097") << "the bank's payment codes apply";
    EXPECT_EQ(pago.SeuNumero, u"ALUG-0001                ");
    // Only the six digits of the title's own number come back, so this cannot be compared directly
    // with the 17-digit NossoNumeroSaida.
    EXPECT_EQ(pago.NossoNumero, u"000345");
    EXPECT_EQ(pago.DataOcorrencia, QDate(2026, 3, 10));
    EXPECT_EQ(pago.DataCredito, QDate(2026, 3, 11));
    EXPECT_EQ(pago.ValorDocumento, Currency::fromUnits(1850));
    // The amounts from here to ValorDespesaCobranca are 1, 2, 61, 3 and 250 cents, all different,
    // so exchanged positions would show up as a failure.
    EXPECT_EQ(pago.ValorAbatimento, Currency::fromCents(1));
    EXPECT_EQ(pago.ValorDesconto, Currency::fromCents(2));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(61));
    EXPECT_EQ(pago.ValorOutrosCreditos, Currency::fromCents(3));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::fromCents(250));
    // Stored as cut from the line, with leading zeros and trailing blanks; the payer's own number
    // is the 12345678909 just before the blanks.
    EXPECT_EQ(pago.Sacado.NumeroCPFCGC, u"00000000000000012345678909    ");

    // This title has no credit yet, and a date of six zeros must give an invalid QDate and not an
    // error.
    const TcbTitulo &entrada = cobranca.Titulos.Items(1);
    EXPECT_EQ(entrada.OcorrenciaOriginal, u"02");
    EXPECT_EQ(entrada.NossoNumero, u"000346");
    EXPECT_FALSE(entrada.DataCredito.isValid()); // "000000"
}

INSTANTIATE_TEST_SUITE_P(CrLfELf, RetornoBanco097, ::testing::Bool());

TEST(Banco097, RetornoRecusado)
{
    const QStringList valido = LinhasDoRetorno(QStringLiteral("097/retorno-cnab400-ocorrencias.ret"));
    // Apart from the empty list, the cases keep the good fixture's details and spoil only the
    // header, so each message comes from one header check.
    VerificarRetornosRecusados(TcbBanco097(), {
        {{}, "O retorno está vazio. Não há dados para processar"},
        {ComCabecalhoTrocado(valido, 1, u"02RETORNO01COBRANÇA"),
         "retorno.ret não é um arquivo de retorno de cobrança com layout CNAB400"},
        {ComCabecalhoTrocado(valido, 77, u"237"), "Este não é um retorno de cobrança do banco 097 - CREDISIS"},
        {ComCabecalhoCurto(valido), "Tamanho de registro inválido: 399"},
    });
    TcbCobranca cobranca;
    // A CNAB 240 return gives false, unlike the cases above, which each end in a message; a caller
    // has to look at the result too.
    EXPECT_FALSE(TcbBanco097().LerRetorno(cobranca, RetornoCnab240(QStringLiteral("097"))));
}

} // namespace
