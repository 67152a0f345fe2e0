/*
 * Builds a two-title sample collection for bank 085 and checks the bank's code against it in both
 * directions: slip fields and check digit, remittance file, code texts and return file.
 * AmostraCobranca085 feeds the slip, golden-file and refusal tests, so a changed value there moves
 * expected results in several tests at once. The return tests start instead from one CNAB 400
 * fixture, read whole for the accepted case and altered in its header for the refusals. Each test
 * fills its own collection, so the tests share no state.
 */
#include "tests/slips/AmostrasComuns.h"
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/Windows1252.h"
#include "slips/bancos/085/cbCob085.h"

#include <QFile>
#include <gtest/gtest.h>

// Kept outside the unnamed namespace, unlike the tests, so that other source files can link to it.
// It adds to the collection without clearing it, so the titles sit at indexes 0 and 1 only when it
// starts empty.
void AmostraCobranca085(TcbCobranca &cobranca)
{
    cobranca.DataArquivo = QDate(2026, 3, 2);
    cobranca.NumeroArquivo = 15;
    TcbTitulo t;
    // A reference into t, so changes through cedente reach the title being built and must come
    // before the Add they are meant for.
    TcbCedente &cedente = t.Cedente;
    PreencherPessoa(cedente, TTipoInscricao::tiPessoaJuridica, u"11222333000181", u"Imobiliária Blumenau Ltda");
    cedente.CodigoCedente = QStringLiteral("654321");
    cedente.RemessaExibirJurosMulta = QStringLiteral("Sim");
    PreencherConta(cedente.ContaBancaria, u"85", u"101", u"5", u"1234567", u"8");

    t.Carteira = QStringLiteral("01 - Cobrança Simples");
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.NossoNumero = QStringLiteral("42");
    t.SeuNumero = QStringLiteral("ALUG-0001");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.DataDocumento = QDate(2026, 2, 20);
    t.DataVencimento = QDate(2026, 3, 10);
    t.DataMoraJuros = QDate(2026, 3, 11);
    t.ValorDocumento = Currency::fromUnits(1850);
    t.ValorMoraJuros = Currency::fromCents(62);
    t.ValorMulta = Currency::fromUnits(37);
    t.ValorDesconto = Currency::fromUnits(10);
    t.DataDesconto = QDate(2026, 3, 5);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaFisica, u"12345678909", u"José da Conceição");
    PreencherEndereco(t.Sacado.Endereco, u"Rua XV de Novembro", u"1500", u"Sala 3", u"Centro", u"Blumenau", u"SC",
                      u"89010001");
    cobranca.Titulos.Add(t);

    // The same t is reused for the second title, so whatever is not reassigned below carries over:
    // carteira, document date, the 0.62 of interest, the discount date and the state SC. The
    // carried interest matters, because with "Não" the file must not show it although the title
    // still has an amount.
    cedente.RemessaExibirJurosMulta = QStringLiteral("Não");
    t.AceiteDocumento = TAceiteDocumento::adNao;
    t.NossoNumero = QStringLiteral("43");
    t.SeuNumero = QStringLiteral("VENDA-77");
    t.NumeroDocumento = QStringLiteral("V77");
    t.DataVencimento = QDate(2026, 3, 15);
    // An invalid QDate stands for no interest date; with the zero fine below it gives the second
    // fine line its zeros.
    t.DataMoraJuros = QDate();
    t.ValorDocumento = Currency::fromCents(25050);
    t.ValorMulta = Currency();
    t.ValorDesconto = Currency();
    PreencherPessoa(t.Sacado, TTipoInscricao::tiOutro, u"12345678000195", u"Comércio de Peças do Vale S/A");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Palmeiras");
    t.Sacado.Endereco.Numero = QStringLiteral("45");
    t.Sacado.Endereco.Complemento = QString();
    t.Sacado.Endereco.Bairro = QStringLiteral("Itoupava");
    t.Sacado.Endereco.Cidade = QStringLiteral("Blumenau");
    t.Sacado.Endereco.CEP = QStringLiteral("89066-000");
    cobranca.Titulos.Add(t);
}

namespace {

TEST(Banco085, DigitoDoNossoNumero)
{
    // The number is weighted 2, 3 and so on from the right, and the digit is 11 minus the
    // remainder of the sum by 11, with remainders 0 and 1 both giving 0. For 43 the sum is 3x2 +
    // 4x3 = 18, remainder 7, digit 4; for 14 it is 4x2 + 1x3 = 11, remainder 0.
    const std::pair<const char *, const char *> casos[] = {
        {"42", "6"}, // 2x2 + 4x3 = 16, remainder 5
        {"43", "4"},
        {"6", "0"},  // remainder 1
        {"14", "0"}, // remainder 0
    };
    for (const auto &[nossoNumero, digito] : casos) {
        TcbTitulo t;
        // The digit rule belongs to the bank, so its code has to be set before DigitoNossoNumero
        // is asked.
        t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("085"));
        t.NossoNumero = QString::fromLatin1(nossoNumero);
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(digito)) << nossoNumero;
    }
}

TEST(Banco085, CampoLivreECamposImpressos)
{
    TcbCobranca cobranca;
    AmostraCobranca085(cobranca);
    TcbTitulo &t = cobranca.Titulos.Items(0);
    // A leftover value, so that the empty result further down shows CapturarCodigo clearing the
    // field and not merely finding it empty.
    t.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antes");
    t.CapturarCodigo();
    EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"00101-5 / 01234567-8");
    // Account 1234567 and its digit 8 make 12345678, followed by the title's own number on nine
    // digits, 000000042: 17 digits in all.
    EXPECT_EQ(t.NossoNumeroSaida, u"12345678000000042");
    EXPECT_EQ(t.CarteiraSaida, u"01 - Cobrança Simples");
    EXPECT_EQ(t.LocalPagamento, u"Pagável em qualquer banco até o vencimento");
    EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
    // mid(19) skips bank, currency, check digit, due factor and amount (3 + 1 + 1 + 4 + 10) and
    // leaves the 25-digit free field: assignor 654321, account with digit 12345678, number
    // 000000042, carteira 01.
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(19), u"6543211234567800000004201");
}

TEST(Banco085, OutraCarteiraSemCodigoDeBarras)
{
    TcbCobranca cobranca;
    AmostraCobranca085(cobranca);
    TcbTitulo &t = cobranca.Titulos.Items(0);
    // For a carteira it does not handle, CapturarCodigo still fills agency and account but leaves
    // the printed number empty. The failure comes later, when CodigoBarra finds a free field of 0
    // digits.
    t.Carteira = QStringLiteral("02");
    t.CapturarCodigo();
    EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"00101-5 / 01234567-8");
    EXPECT_EQ(t.NossoNumeroSaida, QString());
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }), u"Código de barras inválido: campo livre com 0 dígitos.");
}

// Every field of the golden file was checked by hand against the bank's position table: header with
// agency " 101" and digit "5" at 27-31, account 01234567 and digit 8, "085CECRED", today 020326,
// file 0000015, assignor 0654321 at 130-136; details "7" with agency 0101 5, account 01234567 8,
// our number at 39-63 and 12345678000000042 at 64-80, carteira 01, "01" at 109-110 and 148-149,
// acceptance A and N, interest 0000000000062 only with "Sim", discount dated 050326; fine lines "5"
// "99" "2" with 110326 and 000000003700, then zeros for the title without a date or fine;
// lines numbered 1 to 6.
TEST(Banco085, RemessaDeDoisTitulosIgualAoArquivoPadrao)
{
    // The header carries today's date, so the clock is pinned before the file is made; with the
    // real clock the comparison would hold on one day only.
    const FixedClock relogio(QDate(2026, 3, 2));
    CompararRemessaComArquivoPadrao(AmostraCobranca085, QStringLiteral("085/remessa-cnab400-dois-titulos.rem"));
}

TEST(Banco085, RemessaRecusadaInteira)
{
    const FixedClock relogio(QDate(2026, 3, 2));
    // Index 1 is the title with number 43 and document V77; it follows a good title and still
    // stops the file. Ten digits overflow the nine left for the title's number. Size errors name
    // the document number, while the occurrence error names NossoNumero and SeuNumero.
    VerificarRemessasRecusadas(AmostraCobranca085, {
        RecusaDoLayout(TLayoutArquivo::laCNAB240, "Layout de arquivo não suportado por este banco."),
        RecusaDeOutroBanco(1, "237", "Titulo não pertence ao banco 085 - CECRED"),
        RecusaDeBaixa(1, "Ocorrência inválida em remessa - Nosso número: 43 / Seu número: VENDA-77"),
        {"nosso número de 10 dígitos", [](TcbCobranca &c) { c.Titulos.Items(1).NossoNumero = QStringLiteral("1234567890"); },
         "Valor não cabe no arquivo de remessa: nosso número do título V77"},
        {"agência de 5 dígitos", [](TcbCobranca &c) { c.Titulos.Items(0).Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12345"); },
         "Agência do banco 085 aceita no máximo 4 dígitos: 12345."},
    });
}

TEST(Banco085, TextosDosCodigos)
{
    // Unknown codes, blanks included, give an empty text and no error. The texts go through
    // fromUtf8 because they hold accented letters, which fromLatin1 would split into two
    // characters each.
    const std::pair<const char *, const char *> ocorrencias[] = {
        {"05", "05-Liquidado sem registro"}, {"98", "98-Débito de Custas Antecipadas"}, {"01", ""}, {"  ", ""},
    };
    for (const auto &[codigo, texto] : ocorrencias)
        EXPECT_EQ(TcbBanco085::DescricaoOcorrencia(QString::fromLatin1(codigo)), QString::fromUtf8(texto)) << codigo;
    // The cases sit on the edges of the known ranges: 66 has a text, 67 and 79 have none, 80 and
    // 84 have one, 85 and 98 have none, and 99 stands alone.
    const std::pair<const char *, const char *> motivos[] = {
        {"01", "01-Identificação inválida"}, {"22", "22Quantidade de valor variável inválida"},
        {"66", "66-Título/carne rejeitado"}, {"67", ""}, {"79", ""}, {"80", "80-Nosso número inválido"},
        {"84", "84-Título não localizado na existencia"}, {"85", ""}, {"98", ""}, {"99", "99-Outros motivos"}, {"  ", ""},
    };
    for (const auto &[codigo, texto] : motivos)
        EXPECT_EQ(TcbBanco085::DescricaoMotivoRejeicao(QString::fromLatin1(codigo)), QString::fromUtf8(texto)) << codigo;
}

// The flag goes to LerRetornoFixture and selects the line ending, so the same expectations run on
// both forms of the fixture.
class RetornoBanco085 : public ::testing::TestWithParam<bool> {};

TEST_P(RetornoBanco085, TitulosEOcorrencias)
{
    TcbCobranca cobranca;
    LerRetornoFixture(cobranca, QStringLiteral("085/retorno-cnab400-ocorrencias.ret"), GetParam());
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 16));
    EXPECT_EQ(cobranca.NumeroArquivo, 321);
    struct Esperado {
        const char *ocorrencia;
        TTipoOcorrencia tipo;
        const char *descricao;
        const char *motivo;
        const char *descricaoMotivo;
        const char *nossoNumero;
    };
    // Rows follow the order of the detail lines. A reason of two blanks is kept as read and gives
    // an empty description. Occurrence 99 has no text of its own, so its explanation comes from
    // reason 66.
    const Esperado esperados[] = {
        {"02", TTipoOcorrencia::toRetornoBaixado, "02-Confirmação de Entrada de Título", "00", "", "0000000042"},
        {"06", TTipoOcorrencia::toRetornoDadosAlterados, "06-Liquidação Normal", "  ", "", "0000000042"},
        {"05", TTipoOcorrencia::toRetornoVencimentoAlterado, "05-Liquidado sem registro", "00", "", "0000000043"},
        // a line beginning "9" before the last is a detail too
        {"99", TTipoOcorrencia::toRetornoRegistroRecusado, "", "66", "66-Título/carne rejeitado", "0000000044"},
    };
    // Stops the test on a wrong count: the loop indexes esperados by title, so a fifth title would
    // read past the array.
    ASSERT_EQ(cobranca.Titulos.Count(), int(std::size(esperados)));
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &t = cobranca.Titulos.Items(i);
        const Esperado &e = esperados[i];
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(e.ocorrencia)) << i;
        EXPECT_EQ(t.TipoOcorrencia, e.tipo) << i;
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(e.descricao)) << i;
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromLatin1(e.motivo)) << i;
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(e.descricaoMotivo)) << i;
        EXPECT_EQ(t.NossoNumero, QString::fromLatin1(e.nossoNumero)) << i;
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), u"085") << i;
        EXPECT_EQ(t.Cedente.Nome, u"IMOBILIARIA BLUMENAU LTDA") << i;
    }
    // The small amounts of this title all differ (2.50, 0.01, 0.02, 0.03, 0.62 and 0.04), so two
    // fields read from swapped positions would fail.
    const TcbTitulo &pago = cobranca.Titulos.Items(1);
    EXPECT_EQ(pago.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, u"11222333000181");
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, u"0101");
    EXPECT_EQ(pago.Cedente.ContaBancaria.DigitoConta, u"5");
    // This text, NumeroDocumento and the payer's name keep their fixed-width padding, so code that
    // compares them has to allow for trailing blanks.
    EXPECT_EQ(pago.SeuNumero, u"ALUG-0001                ");
    EXPECT_EQ(pago.Carteira, u"01");
    EXPECT_EQ(pago.DataOcorrencia, QDate(2026, 3, 10));
    EXPECT_EQ(pago.DataCredito, QDate(2026, 3, 10));
    EXPECT_EQ(pago.NumeroDocumento, u"2026/0001 ");
    EXPECT_EQ(pago.ValorDocumento, Currency::fromUnits(1850));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(pago.ValorIOF, Currency::fromCents(1));
    EXPECT_EQ(pago.ValorAbatimento, Currency::fromCents(2));
    EXPECT_EQ(pago.ValorDesconto, Currency::fromCents(3));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(62));
    EXPECT_EQ(pago.ValorOutrosCreditos, Currency::fromCents(4));
    EXPECT_EQ(pago.Sacado.Nome, u"JOSE DA CONCEICAO             ");
}

INSTANTIATE_TEST_SUITE_P(CrLfELf, RetornoBanco085, ::testing::Bool());

TEST(Banco085, RetornoRecusado)
{
    const QStringList valido = LinhasDoRetorno(QStringLiteral("085/retorno-cnab400-ocorrencias.ret"));
    // Each case after the empty one changes only the header of a good file. The title with a
    // cedilla is refused, so the header text is matched letter by letter, and a header one
    // character short is refused for its length, 399.
    VerificarRetornosRecusados(TcbBanco085(), {
        {{}, "O retorno está vazio. Não há dados para processar"},
        {ComCabecalhoTrocado(valido, 1, u"02RETORNO01COBRANÇA"),
         "retorno.ret não é um arquivo de retorno de cobrança com layout CNAB400"},
        {ComCabecalhoTrocado(valido, 77, u"237"), "Este não é um retorno de cobrança do banco 085 - CECRED"},
        {ComCabecalhoCurto(valido), "Tamanho de registro inválido: 399"},
    });
    // A CNAB 240 return is not read: the collection refuses it instead of reporting no titles.
    TcbCobranca cobranca;
    EXPECT_FALSE(TcbBanco085().LerRetorno(cobranca, RetornoCnab240(QStringLiteral("085"))));
}

} // namespace
