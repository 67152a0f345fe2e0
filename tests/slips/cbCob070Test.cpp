/*
 * Checks bank 070, whose remittance is a DCB file while its returns are CNAB400. A two-title
 * sample feeds the key and check digits, the printed fields, the golden file and the refusals; the
 * return tests read a three-title fixture under both line endings. The key built from agency,
 * assignor, carteira and our number is the centre of it: its two check digits complete the free
 * field and the printed our number. Unlike bank 041, returned occurrences are mapped to types
 * here.
 */
#include "tests/slips/AmostrasComuns.h"
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/Windows1252.h"
#include "slips/bancos/070/cbCob070.h"

#include <QFile>
#include <gtest/gtest.h>

// The title object is reused, so the second title keeps the carteira, assignor and state of the
// first. Its our number 62 was taken from the cases where the first check digit is raised, which
// brings that path into the golden file.
void AmostraCobranca070(TcbCobranca &cobranca)
{
    cobranca.DataArquivo = QDate(2026, 3, 2);
    TcbTitulo t;
    TcbCedente &cedente = t.Cedente;
    cedente.Nome = QStringLiteral("Imobiliária Planalto Ltda");
    // The code and its digit are joined and filled to seven places, giving 0345678 in the key and
    // in the file.
    cedente.CodigoCedente = QStringLiteral("34567");
    cedente.DigitoCodigoCedente = QStringLiteral("8");
    cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("70"));
    cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12");

    t.Carteira = QStringLiteral("Tipo 2 - Cobrança direta com registro");
    t.NossoNumero = QStringLiteral("99");
    t.SeuNumero = QStringLiteral("ALUG-0001");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.DataVencimento = QDate(2026, 3, 10);
    t.ValorDocumento = Currency::fromUnits(1850);
    t.ValorMoraJuros = Currency::fromCents(62);
    // No discount date is set: the file dates the discount with the due date.
    t.ValorDesconto = Currency::fromUnits(10);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaFisica, u"12345678909", u"José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("SQS 308 Bloco C");
    t.Sacado.Endereco.Numero = QStringLiteral("12");
    t.Sacado.Endereco.Complemento = QStringLiteral("Apto 101");
    t.Sacado.Endereco.Cidade = QStringLiteral("Brasília");
    t.Sacado.Endereco.Estado = QStringLiteral("DF");
    t.Sacado.Endereco.CEP = QStringLiteral("70355030");
    cobranca.Titulos.Add(t);

    t.NossoNumero = QStringLiteral("62");
    t.SeuNumero = QStringLiteral("VENDA-77");
    t.NumeroDocumento = QStringLiteral("V77");
    t.DataVencimento = QDate(2026, 3, 15);
    t.ValorDocumento = Currency::fromCents(25050);
    t.ValorMoraJuros = Currency();
    t.ValorDesconto = Currency();
    t.ValorAbatimento = Currency::fromUnits(5);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiOutro, u"12345678000195", u"Comércio de Peças Candango S/A");
    t.Sacado.Endereco.Rua = QStringLiteral("SIA Trecho 3");
    t.Sacado.Endereco.Numero = QStringLiteral("45");
    t.Sacado.Endereco.Complemento = QString();
    t.Sacado.Endereco.Cidade = QStringLiteral("Guará");
    // The hyphen is deliberate variety beside the bare 70355030 of the first title; both have to
    // fit the same field.
    t.Sacado.Endereco.CEP = QStringLiteral("71200-030");
    cobranca.Titulos.Add(t);
}

// The DCB file: a 39-character header whose last six digits count the lines, then 365-character details.
void VerificarRemessa070(const TcbCobranca &, const QStringList &linhas)
{
    // A wrong header length ends the check, since the count below is read from the header's last
    // six characters. The sample has 2 titles, so that count is 3.
    ASSERT_EQ(linhas.first().size(), 39);
    EXPECT_TRUE(linhas.first().startsWith(u"DCB001075"));
    EXPECT_EQ(linhas.first().right(6).toInt(), linhas.size());
    // Starts at 1 to skip the shorter header. A wrong detail does not stop the loop, so every bad
    // line is reported, numbered from 1.
    for (qsizetype i = 1; i < linhas.size(); ++i)
        EXPECT_EQ(linhas[i].size(), 365) << "linha " << i + 1;
}

namespace {

TEST(Banco070, ChaveEDigitos)
{
    struct Caso {
        const char *carteira;
        const char *nossoNumero;
        const char *chave;
        const char *digitos;
    };
    // The key reads 000, agency 012, 0345678, carteira 2, our number 000099 and 070, 23 digits in
    // all. For 99 the modulo 10 sum is 64, so the first digit is 6; with it appended, weights 2 to
    // 7 from the right sum to 322, which leaves 3, and 11 - 3 = 8.
    const Caso casos[] = {
        {"Tipo 2 - Cobrança direta com registro", "99", "00001203456782000099070", "68"},
        {"Tipo 2 - Cobrança direta com registro", "24", "00001203456782000024070", "78"}, // remainder 1: 6 raised to 7
        {"Tipo 2 - Cobrança direta com registro", "62", "00001203456782000062070", "06"}, // remainder 1: 9 raised to 0
    };
    for (const Caso &c : casos) {
        TcbCobranca cobranca;
        // A new sample for each row, so no digit or carteira is carried over from the row before.
        AmostraCobranca070(cobranca);
        TcbTitulo &t = cobranca.Titulos.Items(0);
        t.Carteira = QString::fromUtf8(c.carteira);
        t.NossoNumero = QString::fromLatin1(c.nossoNumero);
        EXPECT_EQ(TcbBanco070::Chave(t), QString::fromLatin1(c.chave)) << c.nossoNumero;
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(c.digitos)) << c.nossoNumero;
    }
}

TEST(Banco070, CodigoDaCarteiraPeloTextoExato)
{
    // The whole text is compared, not its "Tipo 3" prefix: a single different letter falls through
    // to "0", as does an empty text. There is no error, so a renamed carteira would quietly change
    // the key.
    const std::pair<const char *, const char *> casos[] = {
        {"Tipo 1 - Cobrança direta sem registro", "1"}, {"Tipo 2 - Cobrança direta com registro", "2"},
        {"Tipo 3 - Cobrança convêncional", "3"}, {"Tipo 3 - Cobrança convencional", "0"}, {"", "0"},
    };
    for (const auto &[carteira, codigo] : casos)
        EXPECT_EQ(TcbBanco070::CodigoCarteira(QString::fromUtf8(carteira)), QString::fromLatin1(codigo)) << carteira;
}

TEST(Banco070, CampoLivreECamposImpressos)
{
    TcbCobranca cobranca;
    AmostraCobranca070(cobranca);
    TcbTitulo &t = cobranca.Titulos.Items(0);
    t.CapturarCodigo();
    EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"000-12-0034567");
    // These are the last 12 digits of the free field below: carteira 2, our number 000099, 070 and
    // the digits 68.
    EXPECT_EQ(t.NossoNumeroSaida, u"200009907068");
    EXPECT_EQ(t.CarteiraSaida, u"COB");
    EXPECT_EQ(t.LocalPagamento, u"Pagável em qualquer banco até o vencimento.");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.UsoBanco, u"COM REG");
    // The free field is the key of 23 digits with its two check digits, 25 in all.
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(19), u"0000120345678200009907068");

    // Captures again on the same title to show that the text follows the new carteira and does not
    // stay from the first call.
    t.Carteira = QStringLiteral("Tipo 1 - Cobrança direta sem registro");
    t.CapturarCodigo();
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.UsoBanco, u"SEM REG");
}

// Every field of the golden file was checked by hand against the bank's layout: header "DCB001075",
// agency 012, assignor and digit 0345678, 20260302, the clock's 093015 and 000003 (titles + 1);
// details "01", 012, 0345678, the payer's CPF/CNPJ blank-filled, our number zero-filled to 13 at
// 123-135, "1", file date 02032026, "21" "0" "0" "02" "070" 0012 BRASILIA, due date, amount in 14
// digits, "1" + our number 6 + "070" + digits at 210-221 (68 and 06), "50", interest, rebate,
// discount "53" dated with the due date for the first title and "00" 00000000 for the second, "03",
// the assignor's name at 289-328; 39 and 365 characters.
TEST(Banco070, RemessaDcbIgualAoArquivoPadrao)
{
    // The header needs the time of day too, so this clock is given 09:30:15, which becomes 093015;
    // the date in the header matches the collection's file date.
    const FixedClock relogio(QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15)));
    CompararRemessaComArquivoPadrao(AmostraCobranca070, QStringLiteral("070/remessa-dcb-dois-titulos.rem"));
}

TEST(Banco070, RemessaRecusadaInteira)
{
    // The assignor case has seven digits in the code itself, but the sample's digit 8 is joined to
    // it, making 12345678, one more than the seven places allow. No clock is fixed, as the
    // expected messages hold no date.
    VerificarRemessasRecusadas(AmostraCobranca070, {
        RecusaDeOutroBanco(1, "237", "Titulo não pertence ao banco 070 - BRB"),
        {"desconto", [](TcbCobranca &c) { c.Titulos.Items(1).TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto; },
         "Ocorrência inválida em remessa - Nossonúmero: 62 / Seu número: VENDA-77"},
        // In the bank's list, but the detail carries no instruction: it would register the title again.
        RecusaDeBaixa(0, "Ocorrência inválida em remessa - Nossonúmero: 99 / Seu número: ALUG-0001"),
        {"cedente de 8 dígitos", [](TcbCobranca &c) { c.Titulos.Items(0).Cedente.CodigoCedente = QStringLiteral("1234567"); },
         "Código do cedente com dígito do banco 070 aceita no máximo 7 dígitos: 12345678."},
    });
}

// Runs the body once for each flag value, with the same expectations for both line endings.
class RetornoBanco070 : public ::testing::TestWithParam<bool> {};

TEST_P(RetornoBanco070, TitulosEOcorrencias)
{
    TcbCobranca cobranca;
    LerRetornoFixture(cobranca, QStringLiteral("070/retorno-cnab400-ocorrencias.ret"), GetParam());
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 16));
    EXPECT_EQ(cobranca.NumeroArquivo, 5);
    // The three titles stand for the three outcomes below: paid, entered and rejected. A wrong
    // count stops the test before they are indexed.
    ASSERT_EQ(cobranca.Titulos.Count(), 3);

    const TcbTitulo &pago = cobranca.Titulos.Items(0);
    EXPECT_EQ(pago.OcorrenciaOriginal, u"06");
    // The mapping turns "06" into a settlement, and "02" below into the general type for other
    // occurrences.
    EXPECT_EQ(pago.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(pago.Cedente.Nome, u"IMOBILIARIA PLANALTO LTDA");
    EXPECT_EQ(pago.Cedente.ContaBancaria.Banco.Codigo(), u"070");
    EXPECT_EQ(pago.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, u"11222333000181");
    // Account and our number keep the zeros that fill their fields, so 99 comes back as 000099 and
    // has to be normalised before it is matched with a stored number.
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, u"00000000012345678");
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, u"012");
    EXPECT_EQ(pago.NossoNumero, u"000099");
    // Texts keep the blanks that fill their fields, here and in the document number.
    EXPECT_EQ(pago.SeuNumero, u"ALUG-0001    ");
    EXPECT_EQ(pago.NumeroDocumento, u"2026/0001   ");
    EXPECT_EQ(pago.DataOcorrencia, QDate(2026, 3, 10));
    EXPECT_EQ(pago.DataCredito, QDate(2026, 3, 11));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(62));
    EXPECT_EQ(pago.ValorDesconto, Currency::fromCents(3));
    EXPECT_EQ(pago.ValorDocumento, Currency::fromUnits(1850));

    const TcbTitulo &entrada = cobranca.Titulos.Items(1);
    EXPECT_EQ(entrada.OcorrenciaOriginal, u"02");
    EXPECT_EQ(entrada.TipoOcorrencia, TTipoOcorrencia::toRetornoOutrasOcorrencias);
    // Neither date is valid for this title, so code that reads returns has to test them before
    // use.
    EXPECT_FALSE(entrada.DataOcorrencia.isValid());
    EXPECT_FALSE(entrada.DataCredito.isValid());
    EXPECT_TRUE(entrada.DescricaoMotivoRejeicaoComando.isEmpty());

    const TcbTitulo &recusado = cobranca.Titulos.Items(2);
    EXPECT_EQ(recusado.TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroRecusado);
    // The reason is copied at its full field width, blanks included. The entered title above has
    // none, so its text is empty.
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando, u"CEP INVALIDO                  ");
}

INSTANTIATE_TEST_SUITE_P(CrLfELf, RetornoBanco070, ::testing::Bool());

TEST(Banco070, RetornoRecusado)
{
    const QStringList valido = LinhasDoRetorno(QStringLiteral("070/retorno-cnab400-ocorrencias.ret"));
    // Each case damages one part of a valid file: no lines at all, the header text with a cedilla,
    // or another bank's code at position 77. The messages are compared to the letter, so a change
    // of wording in the bank class has to be made here as well.
    VerificarRetornosRecusados(TcbBanco070(), {
        {{}, "O retorno está vazio. Não há dados paraprocessar"},
        {ComCabecalhoTrocado(valido, 1, u"02RETORNO01COBRANÇA"), "retorno.ret não é um arquivo de retorno de cobrança"},
        {ComCabecalhoTrocado(valido, 77, u"237"), "Este não é um retorno de cobrança dobanco 070 - BRB"},
    });
    TcbCobranca cobranca;
    // Records of 240 bytes make this bank return false, where bank 041 raises a message about the
    // record size. A caller has to check the result, as no error text comes with it.
    EXPECT_FALSE(TcbBanco070().LerRetorno(cobranca, RetornoCnab240(QStringLiteral("070"))));
}

} // namespace
