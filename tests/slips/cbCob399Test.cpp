/*
 * Exercises the bank 399 driver for its two carteiras, CNR and CSB, which differ in check digits,
 * free field, remittance layout and return layout. Each carteira has its own two-title sample;
 * both go through the golden comparison and the refusal table, and the small Titulo399 builder
 * serves the digit and bar code tests. Remittance tests fix the clock first, because the current
 * date and time go into the files. Return tests write a fixture to a temporary file, once with
 * each line ending, and compare the titles read with a table of expected settlements.
 */
#include "tests/slips/AmostrasComuns.h"
#include "tests/slips/SlipsTestSupport.h"
#include "tests/slips/cbCob356_399_409_422Amostras.h"

#include "platform/core/Clock.h"
#include "platform/core/Windows1252.h"
#include "slips/bancos/399/cbCob399.h"

#include <gtest/gtest.h>

namespace {

// The driver compares the whole text: a title whose carteira is just "CSB" gets no check digit.
// These strings are filled at run time, so AmostraCobranca399, which other test files can call,
// must not run while static objects are still being set up.
const QString cnr = QStringLiteral("CNR - Cobrança sem registro");
const QString csb = QStringLiteral("CSB - Cobrança com registro");

// Only the assignor code varies between callers, since its length matters: the free field gives it
// seven places, but the "2" form of the CSB remittance only five.
void Cedente399(TcbTitulo &t, const QString &codigoCedente)
{
    TcbCedente &cedente = t.Cedente;
    PreencherPessoa(cedente, TTipoInscricao::tiPessoaJuridica, u"11222333000181", u"Imobiliária Vila Nova Ltda");
    cedente.CodigoCedente = codigoCedente;
    cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("399"));
    cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    cedente.ContaBancaria.NumeroConta = QStringLiteral("56789");
    cedente.ContaBancaria.DigitoConta = QStringLiteral("0");
}

void SacadoPessoaFisica(TcbTitulo &t)
{
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaFisica, u"12345678909", u"José da Conceição");
    PreencherEndereco(t.Sacado.Endereco, u"Avenida Brasil", u"1500", u"Apto 12", u"Jardim América", u"São Paulo", u"SP",
                      u"01430");
}

void SacadoPessoaJuridica(TcbTitulo &t)
{
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaJuridica, u"12345678000195", u"Comércio de Peças Ribeirão S/A");
    PreencherEndereco(t.Sacado.Endereco, u"Rua das Palmeiras", u"45", u"", u"Centro", u"Ribeirão Preto", u"SP",
                      u"14010000");
}

// Two CSB titles: the first sends our number and check digit, protest "Sim" with 0 days, interest
// 0,6166 (617 thousandths) and a discount; the second the "2" form (assignor 5 + our number 5 + digit)
// and protest in 15 days.
void AmostraCobranca399CSB(TcbCobranca &cobranca)
{
    cobranca.DataArquivo = QDate(2026, 3, 2);
    TcbTitulo t;
    Cedente399(t, QStringLiteral("54321"));
    // Protest is asked for with 0 days, which the file turns into 30.
    t.Cedente.RemessaProtestar = QStringLiteral("Sim");
    t.Cedente.RemessaProtestarDias = QStringLiteral("0");
    t.Carteira = csb;
    t.NossoNumero = QStringLiteral("123");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.DataDocumento = QDate(2026, 2, 20);
    t.DataVencimento = QDate(2026, 3, 10);
    t.ValorDocumento = Currency::fromUnits(1850);
    // The raw unit is a ten-thousandth: 6166 is 0,6166, and rounding to thousandths gives the 617
    // of the golden file.
    t.ValorMoraJuros = Currency::fromRaw(6166);
    t.DataDesconto = QDate(2026, 3, 5);
    t.ValorDesconto = Currency::fromUnits(10);
    t.ValorAbatimento = Currency::fromCents(5);
    SacadoPessoaFisica(t);
    cobranca.Titulos.Add(t);

    // Switches this title to the "2" form. The assignor 54321 and the our number filled to 04567
    // make 5432104567, which with weights 2 to 7 sums to 133, remainder 1, digit 0.
    t.Cedente.RemessaBoletoEmissao = QStringLiteral("2");
    t.Cedente.RemessaProtestarDias = QStringLiteral("15");
    t.NossoNumero = QStringLiteral("4567");
    t.NumeroDocumento = QStringLiteral("V77");
    t.DataVencimento = QDate(2026, 3, 15);
    t.ValorDocumento = Currency::fromCents(25050);
    // The title object is reused, so the interest, discount and rebate of the first title must be
    // cleared here or they would be written again in the second detail.
    t.ValorMoraJuros = Currency();
    t.DataDesconto = QDate();
    t.ValorDesconto = Currency();
    t.ValorAbatimento = Currency();
    t.ValorIOF = Currency::fromCents(38);
    SacadoPessoaJuridica(t);
    cobranca.Titulos.Add(t);
}

} // namespace

// Two CNR titles: the first with two instruction lines, the second with nine (an empty one and one
// of 50 characters among them).
void AmostraCobranca399(TcbCobranca &cobranca)
{
    cobranca.DataArquivo = QDate(2026, 3, 2);
    TcbTitulo t;
    // All seven places of the assignor are used, and the code is added to the due date in the
    // second check digit, so changing it changes both our number groups of the golden file.
    Cedente399(t, QStringLiteral("7654321"));
    t.Carteira = cnr;
    t.NossoNumero = QStringLiteral("5001");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.DataDocumento = QDate(2026, 2, 20);
    t.DataVencimento = QDate(2026, 3, 10);
    t.ValorDocumento = Currency::fromUnits(1850);
    SacadoPessoaFisica(t);
    t.Instrucoes = {QStringLiteral("Após o vencimento cobrar multa de 2%"), QStringLiteral("Juros de R$ 0,62 ao dia")};
    cobranca.Titulos.Add(t);

    t.NossoNumero = QStringLiteral("5002");
    t.NumeroDocumento = QStringLiteral("V77");
    t.DataVencimento = QDate(2026, 3, 15);
    t.ValorDocumento = Currency::fromCents(25050);
    SacadoPessoaJuridica(t);
    // The instructions cover the cases of the message layout: a blank line, one too long and two
    // beyond the seventh. The 50-character line loses its first eight and is written as "ha tem
    // cinquenta caracteres, contados: 50!".
    t.Instrucoes = {QStringLiteral("Linha 1"), QString(), QStringLiteral("Linha 3"),
                    QStringLiteral("Esta linha tem cinquenta caracteres, contados: 50!"), QStringLiteral("Linha 5"),
                    QStringLiteral("Linha 6"), QStringLiteral("Linha 7"), QStringLiteral("Linha 8 fica de fora"),
                    QStringLiteral("Linha 9 fica de fora")};
    cobranca.Titulos.Add(t);
}

namespace {

// Overwrites just these fields and returns the same title. Other fields keep their values when a
// title is filled twice, which the test of the printed fields does with one of its titles.
TcbTitulo &Titulo399(TcbTitulo &t, const QString &carteira, const QString &nossoNumero, const QDate &vencimento,
                     const QString &codigoCedente = QStringLiteral("1"))
{
    Cedente399(t, codigoCedente);
    t.Carteira = carteira;
    t.NossoNumero = nossoNumero;
    t.DataVencimento = vencimento;
    t.ValorDocumento = Currency::fromUnits(100);
    return t;
}

// Worked by hand: P = 0000000001234 gives D1 = 3 (sum 30, remainder 8); the assignor 1 plus 010216
// is 10217, and 000000000123434 + 10217 = 000000000133651 gives D2 = 7 (sum 81, remainder 4).
TEST(Banco399, DigitosDoNossoNumero)
{
    // A default QDate means a title without due date; digito holds the whole check group, three
    // digits for CNR and one for CSB.
    struct Caso {
        const char *carteira;
        const char *nossoNumero;
        QDate vencimento;
        const char *codigoCedente;
        const char *digito;
    };
    // The two rows for assignor 7654321 reach the edge cases of the last digit: 500164 + 7754647 =
    // 8254811 sums to 165, remainder 0, and 500244 + 7804647 = 8304891 sums to 166, remainder 1;
    // both give 0. For CSB, 123 with weights 2, 3 and 4 sums to 16, remainder 5, digit 6.
    const Caso casos[] = {
        {"CNR - Cobrança sem registro", "1234", QDate(2016, 2, 1), "1", "347"},
        {"CNR - Cobrança sem registro", "1234", QDate(), "1", "348"},               // due date as 000000
        {"CNR - Cobrança sem registro", "5001", QDate(2026, 3, 10), "7654321", "640"}, // 7654321 + 100326
        {"CNR - Cobrança sem registro", "5002", QDate(2026, 3, 15), "7654321", "440"},
        {"CSB - Cobrança com registro", "123", QDate(2026, 3, 10), "1", "6"},   // 0000000123, base 7
        {"CSB - Cobrança com registro", "4567", QDate(2026, 3, 10), "1", "5"},
        {"CSB", "123", QDate(2026, 3, 10), "1", ""},                             // not the exact text
    };
    for (const Caso &c : casos) {
        TcbTitulo t;
        Titulo399(t, QString::fromUtf8(c.carteira), QString::fromLatin1(c.nossoNumero), c.vencimento,
                  QString::fromLatin1(c.codigoCedente));
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.carteira << " " << c.nossoNumero;
    }
}

TEST(Banco399, GrupoDeVencimentoNoCampoLivre)
{
    // The group is the day of the year in three digits followed by the last digit of the year: 1
    // February 2016 is day 31 + 1 = 032 and year 6, so 0326. Without a due date it is four zeros,
    // which keeps the free field at 25 digits.
    const std::pair<QDate, const char *> casos[] = {
        {QDate(2016, 2, 1), "0326"}, // day 32 of 2016
        {QDate(2024, 12, 31), "3664"}, // day 366 of a leap year
        {QDate(2026, 1, 1), "0016"},
        {QDate(), "0000"},
    };
    for (const auto &[vencimento, grupo] : casos) {
        TcbTitulo t;
        Titulo399(t, cnr, QStringLiteral("1234"), vencimento);
        // assignor 7, our number 13, due-date group 4, "2"
        EXPECT_EQ(TcbBanco399().GetCampoLivreCodigoBarra(t),
                  QStringLiteral("0000001") + QStringLiteral("0000000001234") + QString::fromLatin1(grupo) + u'2')
            << vencimento.toString().toStdString();
    }
}

TEST(Banco399, CampoLivreECamposImpressos)
{
    TcbTitulo t;
    Titulo399(t, csb, QStringLiteral("123"), QDate(2026, 3, 10), QStringLiteral("54321"));
    // Set beforehand so that the later check shows CapturarCodigo clearing the field.
    t.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antes");
    t.CapturarCodigo();
    // our number 10, its digit, agency 4, assignor 7, "00", "1"
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(19), u"0000000123" "6" "1234" "0054321" "00" "1");
    EXPECT_EQ(t.NossoNumeroSaida, u"0000000123-6");
    EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"1234 - 0054321");
    EXPECT_EQ(t.CarteiraSaida, u"CSB");
    EXPECT_EQ(t.LocalPagamento, u"Pagar preferencialmente em agência do HSBC");
    EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());

    TcbTitulo n;
    Titulo399(n, cnr, QStringLiteral("1234"), QDate(2016, 2, 1));
    n.CapturarCodigo();
    // The 13 digits of the our number are followed directly by the group 347, whereas CSB puts a
    // hyphen before its single digit.
    EXPECT_EQ(n.NossoNumeroSaida, u"0000000001234347");
    EXPECT_EQ(n.Cedente.AgenciaCodigoCedente, u"0000001");
    EXPECT_EQ(n.CarteiraSaida, u"CNR");

    // Another carteira: no check digit, no free field (the bar code is refused), only the common fields.
    TcbTitulo o;
    Titulo399(o, QStringLiteral("Outra"), QStringLiteral("1234"), QDate(2016, 2, 1));
    // The marker must survive: for a carteira the driver doesn't know, CarteiraSaida is left as it
    // was.
    o.CarteiraSaida = QStringLiteral("antes");
    o.CapturarCodigo();
    EXPECT_EQ(o.CarteiraSaida, u"antes");
    EXPECT_TRUE(o.NossoNumeroSaida.isEmpty());
    EXPECT_EQ(o.LocalPagamento, u"Pagar preferencialmente em agência do HSBC");
    // CapturarCodigo above goes through without an exception; the refusal comes only when the bar
    // code is asked for.
    EXPECT_EQ(MensagemDe([&] { o.CodigoBarra(); }), u"Código de barras inválido: campo livre com 0 dígitos.");

    // A number longer than its place in the free field is refused, not cut.
    Titulo399(o, cnr, QStringLiteral("12345678901234"), QDate(2016, 2, 1));
    // The same title now has a known carteira, so the length is the cause of the refusal: 14
    // digits for 13 places.
    EXPECT_EQ(MensagemDe([&] { o.CodigoBarra(); }), u"Código de barras inválido: nosso número com mais de 13 dígitos.");
}

// Golden files checked field by field against the position tables. CNR: header with "COBRANCA CNR",
// assignor 0007654321, 02032026, time 093015; details with our number and check group
// 0000005001640 / 0000005002440 at 41-53, due dates 10032026 / 15032026, values 000000185000 /
// 000000025050, CEP 01430000, message lines of seven right-aligned 42-character lines (the 50-character
// line keeps its last 42, the empty one is blank, lines 8 and 9 are left out), lines 1 to 6.
// CSB: agency 1234, and agency, account 56789 and digit 0 joined as 01234567890; title 1 number text 0000000123 + 6, title 2
// 54321 04567 + Modulo11 base 7 = 5432104567 + 0 (its last ten, 4321045670, at 111-120); discount date and
// value in three places; current date 020326 at 151-156; "75" at 157-158 for both; interest 617
// thousandths; protest "30" (0 days) and "15".
TEST(Banco399, RemessasIguaisAosArquivosPadrao)
{
    // Must be in place before the files are made: the CNR header carries the time 093015 and the
    // CSB details the current date, so with the running clock the bytes would differ from the
    // golden files.
    const FixedClock relogio(QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15)));
    const std::pair<void (*)(TcbCobranca &), const char *> casos[] = {
        {AmostraCobranca399, "399/remessa-cnab400-cnr.rem"},
        {AmostraCobranca399CSB, "399/remessa-cnab400-csb.rem"},
    };
    for (const auto &[preencher, arquivo] : casos)
        CompararRemessaComArquivoPadrao(preencher, QString::fromLatin1(arquivo));
}

TEST(Banco399, ProtestoDoCSB)
{
    const FixedClock relogio(QDate(2026, 3, 2));
    struct Caso {
        const char *protestar;
        const char *dias;
        const char *codigo;      // 157-158
        const char *diasGravados; // 392-393
    };
    // With "Sim" the days are written in two digits, 5 as 05, and zero becomes 30 whether it is
    // given as "0" or "00". Without protest the code is 00 and the days are two blanks, even when
    // 15 days are filled in.
    const Caso casos[] = {
        {"Sim", "0", "75", "30"}, {"Sim", "00", "75", "30"}, {"Sim", "15", "75", "15"}, {"Sim", "5", "75", "05"},
        {"Sim", "99", "75", "99"}, {"Não", "15", "00", "  "}, {"", "", "00", "  "},
    };
    for (const Caso &c : casos) {
        TcbCobranca cobranca;
        AmostraCobranca399CSB(cobranca);
        // A reference into the collection, so the changes below reach the title that is written.
        TcbCedente &cedente = cobranca.Titulos.Items(0).Cedente;
        cedente.RemessaProtestar = QString::fromUtf8(c.protestar);
        cedente.RemessaProtestarDias = QString::fromLatin1(c.dias);
        const QString detalhe = cobranca.RemessaArquivoObter().split(QStringLiteral("\r\n"))[1];
        // The two checks below go by position, and a detail of another length would shift them.
        // The offsets 156 and 391 count from zero, for columns 157 and 392.
        ASSERT_EQ(detalhe.size(), 400) << c.protestar << " " << c.dias;
        EXPECT_EQ(detalhe.mid(156, 2), QString::fromLatin1(c.codigo)) << c.protestar << " " << c.dias;
        EXPECT_EQ(detalhe.mid(391, 2), QString::fromLatin1(c.diasGravados)) << c.protestar << " " << c.dias;
    }
}

TEST(Banco399, RemessaRecusadaInteira)
{
    const FixedClock relogio(QDate(2026, 3, 2));
    // The first title decides the carteira of the file, and any other carteira is refused; when
    // the first title's own text is unknown, the message names CNR as the file's. "Seu número"
    // ends empty because the samples don't set it. The size rows go over by joining: an our number
    // of 11 digits plus its group of 3 makes 14 for 13 places, and 1234 + 12345678 + 0 makes 13
    // for the 11 of agency and account.
    VerificarRemessasRecusadas({
        {"CSB depois de CNR", AmostraCobranca399,
         [](TcbCobranca &c) { c.Titulos.Items(1).Carteira = QStringLiteral("CSB - Cobrança com registro"); },
         "O arquivo de remessa do banco 399 - HSBC é da carteira \"CNR - Cobrança sem registro\", a do primeiro título: "
         "o título V77 da carteira \"CSB - Cobrança com registro\" deve ir em outro arquivo."},
        {"CNR depois de CSB", AmostraCobranca399CSB,
         [](TcbCobranca &c) { c.Titulos.Items(1).Carteira = QStringLiteral("CNR - Cobrança sem registro"); },
         "O arquivo de remessa do banco 399 - HSBC é da carteira \"CSB - Cobrança com registro\", a do primeiro título: "
         "o título V77 da carteira \"CNR - Cobrança sem registro\" deve ir em outro arquivo."},
        {"carteira desconhecida", AmostraCobranca399,
         [](TcbCobranca &c) { c.Titulos.Items(0).Carteira = QStringLiteral("Especial"); },
         "O arquivo de remessa do banco 399 - HSBC é da carteira \"CNR - Cobrança sem registro\", a do primeiro título: "
         "o título 2026/0001 da carteira \"Especial\" deve ir em outro arquivo."},
        {"título de outro banco", AmostraCobranca399,
         [](TcbCobranca &c) { c.Titulos.Items(1).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341")); },
         "Titulo não pertence ao banco 399 - HSBC"},
        {"desconto", AmostraCobranca399,
         [](TcbCobranca &c) { c.Titulos.Items(1).TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto; },
         "Ocorrência inválida em remessa - Nosso número: 5002 / Seu número: "},
        {"baixa no CSB", AmostraCobranca399CSB,
         [](TcbCobranca &c) { c.Titulos.Items(0).TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar; },
         "Ocorrência inválida em remessa - Nosso número: 123 / Seu número: "},
        {"CNAB 240", AmostraCobranca399, [](TcbCobranca &c) { c.LayoutArquivo = TLayoutArquivo::laCNAB240; },
         "Layout de arquivo não suportado por este banco."},
        {"nosso número e grupo com 14 dígitos", AmostraCobranca399,
         [](TcbCobranca &c) { c.Titulos.Items(1).NossoNumero = QStringLiteral("12345678901"); },
         "Valor não cabe no arquivo de remessa: nosso número do título V77"},
        {"cedente de 6 dígitos na forma \"2\"", AmostraCobranca399CSB,
         [](TcbCobranca &c) { c.Titulos.Items(1).Cedente.CodigoCedente = QStringLiteral("654321"); },
         "Valor não cabe no arquivo de remessa: código do cedente do título V77"},
        {"protesto em 100 dias", AmostraCobranca399CSB,
         [](TcbCobranca &c) { c.Titulos.Items(1).Cedente.RemessaProtestarDias = QStringLiteral("100"); },
         "Valor não cabe no arquivo de remessa: dias de protesto do título V77"},
        {"conta de 8 dígitos", AmostraCobranca399CSB,
         [](TcbCobranca &c) { c.Titulos.Items(0).Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345678"); },
         "Valor não cabe no arquivo de remessa: agência e conta do título 2026/0001"},
    });
    // Days that aren't a number fail with SlipConversionError, so the exception type is checked
    // here, apart from the table of messages.
    TcbCobranca diasInvalidos;
    AmostraCobranca399CSB(diasInvalidos);
    diasInvalidos.Titulos.Items(0).Cedente.RemessaProtestarDias = QStringLiteral("trinta");
    EXPECT_THROW(diasInvalidos.RemessaArquivoObter(), SlipConversionError);
}

// One expected title of a return, in file order; valor is in cents, so 185000 stands for 1850,00.
struct Liquidacao {
    const char *ocorrencia;
    const char *nossoNumero;
    const char *numeroDocumento;
    QDate dataOcorrencia;
    QDate dataCredito;
    qint64 valor;
};

// Shared by both carteiras, for the fields that each settlement must have. It returns void because
// ASSERT_EQ can only be used in such a function.
void VerificarLiquidacoes(const TcbCobranca &cobranca, std::initializer_list<Liquidacao> esperadas, const char *carteira)
{
    ASSERT_EQ(cobranca.Titulos.Count(), int(esperadas.size()));
    int i = 0;
    for (const Liquidacao &e : esperadas) {
        const TcbTitulo &t = cobranca.Titulos.Items(i);
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(e.ocorrencia)) << i;
        // The type is the same whatever the code: 06 and 31 both end as settled.
        EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado) << i;
        EXPECT_EQ(t.NossoNumero, QString::fromLatin1(e.nossoNumero)) << i;
        EXPECT_EQ(t.NumeroDocumento, QString::fromLatin1(e.numeroDocumento)) << i;
        EXPECT_EQ(t.DataOcorrencia, e.dataOcorrencia) << i;
        EXPECT_EQ(t.DataCredito, e.dataCredito) << i;
        EXPECT_EQ(t.ValorDocumento, Currency::fromCents(e.valor)) << i;
        EXPECT_EQ(t.Carteira, QString::fromLatin1(carteira)) << i;
        EXPECT_EQ(t.Cedente.Nome, u"IMOBILIARIA VILA NOVA LTDA") << i;
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), u"399") << i;
        ++i;
    }
}

// The parameter chooses the line ending: true rewrites the fixture with LF, false reads it as
// stored.
class RetornoBanco399 : public ::testing::TestWithParam<bool> {
protected:
    void Ler(TcbCobranca &cobranca, const char *arquivo)
    {
        QByteArray conteudo = LerFixture(QString::fromLatin1(arquivo));
        if (GetParam())
            conteudo = ComFimDeLinhaLf(conteudo);
        // The line ending is part of the file name, so the two variants don't write over each
        // other. Reading goes through the collection and NomeArquivo, which also covers finding
        // the driver from the file.
        cobranca.NomeArquivo = GravarTemporario(QStringLiteral("399-%1.ret").arg(GetParam() ? u"lf" : u"crlf"), conteudo);
        ASSERT_TRUE(cobranca.LerRetorno());
    }
};

// Lines "02" and "09" are skipped; "38" is kept as "06"; all settlement lines are "liquidado".
TEST_P(RetornoBanco399, CNR)
{
    TcbCobranca cobranca;
    Ler(cobranca, "399/retorno-cnab400-cnr.ret");
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 9));
    EXPECT_EQ(cobranca.NumeroArquivo, 1);
    // In the CNR return the our number and the document number are the same 16 digits, the number
    // followed by its check group: 5001 and 640 give 5001640. The dates of the third title, 1999
    // and 2069, cover years of both centuries.
    VerificarLiquidacoes(cobranca, {
        {"06", "0000000005001640", "0000000005001640", QDate(2026, 3, 10), QDate(2026, 3, 11), 185000},
        {"06", "0000000005002440", "0000000005002440", QDate(2026, 3, 15), QDate(2026, 3, 16), 25050},
        {"31", "0000000005003240", "0000000005003240", QDate(1999, 12, 31), QDate(2069, 12, 31), 100},
    }, "CNR");
    const TcbTitulo &t = cobranca.Titulos.Items(0);
    // CNR gives agency, account and digit as separate fields with their zeros, unlike the joined
    // account of CSB.
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, u"01234");
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, u"000000056789");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, u"00");
    EXPECT_EQ(t.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(t.ValorDesconto, Currency::fromUnits(10));
    EXPECT_EQ(t.ValorMoraJuros, Currency::fromCents(62));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(cobranca.Titulos.Items(2).Cedente.TipoInscricao, TTipoInscricao::tiOutro);
}

TEST_P(RetornoBanco399, CSB)
{
    TcbCobranca cobranca;
    Ler(cobranca, "399/retorno-cnab400-csb.ret");
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 9));
    EXPECT_EQ(cobranca.NumeroArquivo, 412);
    // The credit date of the file (100370) is always 20yy.
    VerificarLiquidacoes(cobranca, {
        {"06", "0000000123", "00000001236", QDate(2026, 3, 10), QDate(2070, 3, 10), 185000},
        {"06", "5432104567", "54321045670", QDate(2026, 3, 15), QDate(2070, 3, 10), 25050},
    }, "CSB");
    const TcbTitulo &t = cobranca.Titulos.Items(1);
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, u"1234");
    // Agency 1234, account 56789 and digit 0 stay joined in eleven digits, as the remittance
    // writes them.
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, u"01234567890");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, u"0");
    EXPECT_EQ(t.Cedente.TipoInscricao, TTipoInscricao::tiPessoaFisica);
}

// The function names the runs CRLF and LF; without it they would show as 0 and 1.
INSTANTIATE_TEST_SUITE_P(CrLfELf, RetornoBanco399, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "LF" : "CRLF"; });

TEST(Banco399, RetornoRecusado)
{
    const QStringList retorno = TextLines::readLines(LerFixture(QStringLiteral("399/retorno-cnab400-cnr.ret")));
    // The first two rows spoil a single place of a valid header, so the message comes from that
    // place. The last row expects "(falso)" because no driver message belongs to it.
    VerificarRetornosRecusados(TcbBanco399(), {
        {ComCabecalhoTrocado(retorno, 1, u"02RETORNO01COBRANÇA"), "retorno.ret não é um arquivo de retorno de cobrança"},
        {ComCabecalhoTrocado(retorno, 77, u"409"), "Este não é um retorno de cobrança do banco 399 - HSBC"},
        {{}, "O retorno está vazio. Não há dados para processar"},
        // A CNAB 240 file is not read as a return without titles: the collection refuses its layout.
        {{QString(240, u' '), QString(240, u' '), QString(240, u' ')}, "(falso)"},
    });
}

} // namespace
