/*
 * Builds a fixed two-title collection for bank 422 and uses it to check the check digit, the
 * barcode's free field, the printed fields and the CNAB 400 remittance. Tests that need a
 * variation rebuild the sample, change one or two fields and compare the result, or the message
 * raised, with a known value. The return tests work the other way: they load a stored file, run it
 * through LerRetorno and compare the titles read with a table in file order. The sample builder
 * and the trailer check sit outside the unnamed namespace, so they have external linkage, while
 * the tests stay local. Changing the sample changes the remittance, so the golden file and the
 * column checks must change with it.
 */
#include "tests/slips/AmostrasComuns.h"
#include "tests/slips/SlipsTestSupport.h"
#include "tests/slips/cbCob356_399_409_422Amostras.h"

#include "platform/core/Windows1252.h"
#include "slips/bancos/422/cbCob422.h"

#include <gtest/gtest.h>

// Two titles of 100,00 and 250,50: a trade bill accepted, without discount date; an "other" species
// with a discount date, sent as a rebate ("04"). No DataProcessamento: the header takes DataArquivo.
void AmostraCobranca422(TcbCobranca &cobranca)
{
    // Fixed dates keep the header comparable with the golden file on whatever day the tests run.
    cobranca.DataArquivo = QDate(2026, 3, 2);
    cobranca.NumeroArquivo = 37;
    TcbTitulo t;
    // A reference into t, so what is filled through it is already part of the title when Add is
    // called.
    TcbCedente &cedente = t.Cedente;
    PreencherPessoa(cedente, TTipoInscricao::tiPessoaJuridica, u"11222333000181", u"Imobiliária Vila Nova Ltda");
    cedente.CodigoCedente = QStringLiteral("654321");
    PreencherConta(cedente.ContaBancaria, u"422", u"1234", u"5", u"56789", u"0");

    t.Carteira = QStringLiteral("EXPRESS - Cobrança sem registro");
    t.NossoNumero = QStringLiteral("123456");
    t.SeuNumero = QStringLiteral("ALUG-0001");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.DataDocumento = QDate(2026, 2, 20);
    t.DataVencimento = QDate(2026, 3, 10);
    t.ValorDocumento = Currency::fromUnits(100);
    t.ValorMoraJuros = Currency::fromCents(3);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaFisica, u"12345678909", u"José da Conceição");
    PreencherEndereco(t.Sacado.Endereco, u"Avenida Brasil", u"1500", u"Apto 12", u"Jardim América", u"São Paulo", u"SP",
                      u"01430");
    cobranca.Titulos.Add(t);

    // The same t is changed into the second title, so whatever is not set again carries over:
    // assignor, account, Carteira and DataDocumento stay as in the first. This relies on Add
    // having stored its own copy; otherwise both entries would show 250,50 and the trailer total
    // of 350,50 would fail.
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaConcederAbatimento;
    t.NossoNumero = QStringLiteral("654321");
    t.SeuNumero = QStringLiteral("VENDA-77");
    t.NumeroDocumento = QStringLiteral("V77");
    t.EspecieDocumento = TEspecieDocumento::edOutros;
    t.AceiteDocumento = TAceiteDocumento::adNao;
    t.DataVencimento = QDate(2026, 3, 15);
    t.ValorDocumento = Currency::fromCents(25050);
    // Has to be cleared by hand, or the 0,03 of interest from the first title would go into the
    // second.
    t.ValorMoraJuros = Currency();
    t.DataDesconto = QDate(2026, 3, 12);
    t.ValorDesconto = Currency::fromUnits(10);
    t.ValorIOF = Currency::fromCents(38);
    t.ValorAbatimento = Currency::fromCents(5);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaJuridica, u"12345678000195", u"Comércio de Peças Ribeirão S/A");
    // Full eight-digit postcode here, against five digits in the first title, and an empty
    // complement, so the two records cover both shapes of address.
    PreencherEndereco(t.Sacado.Endereco, u"Rua das Palmeiras", u"45", u"", u"Centro", u"Ribeirão Preto", u"SP",
                      u"14010000");
    cobranca.Titulos.Add(t);
}

void VerificarTrailer422(const TcbCobranca &cobranca, const QStringList &linhas)
{
    // The sum is kept in whole cents, as the trailer holds it, so no rounding can enter: 10000 +
    // 25050 = 35050.
    qint64 soma = 0;
    for (int i = 0; i < cobranca.Titulos.Count(); ++i)
        soma += cobranca.Titulos.Items(i).ValorDocumento.toCents();
    // The list must not be empty and its last item must be the trailer itself. If the text ended
    // in a line break, splitting it would leave an empty last item, which has to be dropped before
    // calling.
    const QString &trailer = linhas.last();
    // Offsets count from zero: 368 is the 369th column. Eight digits of title count are followed
    // at once by fifteen digits of total in cents, so the sample gives "00000002" and
    // "000000000035050".
    EXPECT_EQ(trailer.mid(368, 8).toInt(), cobranca.Titulos.Count());
    EXPECT_EQ(trailer.mid(376, 15).toLongLong(), soma);
}

namespace {

TEST(Banco422, DigitoECampoLivre)
{
    struct Caso {
        const char *nossoNumero;
        const char *digito;
        const char *campoLivre; // "7", assignor and digit (6), our number (17), "4"
    };
    // The free field has 1 + 6 + 17 + 1 = 25 digits. Our number is padded with zeros to 17 and its
    // check digit is not included: "654321" has digit 9, yet the field goes straight from 654321
    // to the closing 4.
    const Caso casos[] = {
        {"123456", "0", "7" "654321" "00000000000123456" "4"}, // remainder 1 gives 0
        {"654321", "9", "7" "654321" "00000000000654321" "4"},
        {"1", "9", "7" "654321" "00000000000000001" "4"},
    };
    for (const Caso &c : casos) {
        // A new sample for each case, so that nothing computed for one number is left over for the
        // next.
        TcbCobranca cobranca;
        AmostraCobranca422(cobranca);
        TcbTitulo &t = cobranca.Titulos.Items(0);
        t.NossoNumero = QString::fromLatin1(c.nossoNumero);
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.nossoNumero;
        // A bank slip barcode has 44 digits, and the first 19 are the part common to all banks.
        // From offset 19 to the end remain the 25 digits of the free field.
        EXPECT_EQ(t.CodigoBarra().Codigo.mid(19), QString::fromLatin1(c.campoLivre)) << c.nossoNumero;
    }
    TcbCobranca cobranca;
    AmostraCobranca422(cobranca);
    TcbTitulo &t = cobranca.Titulos.Items(0);
    // The digit counts towards the limit of six: "654321" fits alone, but with "8" appended it
    // becomes the seven-digit "6543218" and the barcode is refused.
    t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }), u"Código do cedente com dígito do banco 422 aceita no máximo 6 dígitos: 6543218.");
}

TEST(Banco422, CamposImpressos)
{
    TcbCobranca cobranca;
    AmostraCobranca422(cobranca);
    TcbTitulo &t = cobranca.Titulos.Items(0);
    // Filled beforehand so that the last check proves CapturarCodigo empties the field, not merely
    // that it was never set.
    t.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antes");
    t.CapturarCodigo();
    // For this carteira the printed field shows the word EXPRESS in place of the number 123456.
    EXPECT_EQ(t.NossoNumeroSaida, u"EXPRESS");
    EXPECT_EQ(t.CarteiraSaida, u"06");
    // Despite the field's name, the account is printed here, not the assignor code 654321. Agency
    // 1234 is padded to five digits without its digit 5, and account 56789 to eight, followed by
    // its digit 0.
    EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"01234/00056789-0");
    EXPECT_EQ(t.LocalPagamento, u"Pagável em qualquer banco até o vencimento");
    EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
}

// The golden file was checked field by field against the position tables: header with assignor code
// "654321" as text, "BANCO SAFRA", date 020326 (DataArquivo), file number 037; detail 1 with our number
// "123456" as text, "0" at 108, "01", agency "1234" and digit "5", species "01", "A", six blanks for the
// missing discount date; detail 2 with "04", species "07", "N", discount date 120326, IOF 38, rebate 5;
// trailer with 00000002 titles and 000000000035050 (100,00 + 250,50), sequence 000004.
TEST(Banco422, RemessaIgualAoArquivoPadrao)
{
    TcbCobranca cobranca;
    AmostraCobranca422(cobranca);
    const QString texto = cobranca.RemessaArquivoObter();
    // The text is encoded first because the comparison is made on bytes: in Windows-1252 an
    // accented letter takes one byte, in UTF-8 it would take two.
    CompararComArquivoPadrao(Windows1252::encode(texto), QStringLiteral("422/remessa-cnab400-dois-titulos.rem"));
    // Generating again must give the same text, so a first call may not advance the file number or
    // alter the titles.
    EXPECT_EQ(cobranca.RemessaArquivoObter(), texto);
    // Index 0 is the header, 1 and 2 the details and 3 the trailer.
    const QStringList linhas = texto.split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas[3].mid(368, 23), u"00000002000000000035050");
    // The first title has no DataDesconto, and a missing date must come out as blanks, not zeros.
    EXPECT_EQ(linhas[1].mid(173, 6), u"      ");
}

TEST(Banco422, EspecieEDataDoCabecalho)
{
    // Cheque and rent both come out as "00", so the code in the file cannot be turned back into a
    // single species.
    const std::pair<TEspecieDocumento, const char *> especies[] = {
        {TEspecieDocumento::edDuplicataMercantil, "01"}, {TEspecieDocumento::edOutros, "07"},
        {TEspecieDocumento::edCheque, "00"}, {TEspecieDocumento::edAluguel, "00"},
    };
    for (const auto &[especie, codigo] : especies) {
        TcbCobranca cobranca;
        AmostraCobranca422(cobranca);
        cobranca.Titulos.Items(0).EspecieDocumento = especie;
        // Skips the 400-character header and its two line-break characters, then 147 more, to
        // reach the species at column 148 of the first detail.
        EXPECT_EQ(cobranca.RemessaArquivoObter().mid(400 + 2 + 147, 2), QString::fromLatin1(codigo)) << codigo;
    }
    TcbCobranca cobranca;
    AmostraCobranca422(cobranca);
    // When the first title has a DataProcessamento, it takes the place of DataArquivo in the
    // header: 280226 instead of 020326.
    cobranca.Titulos.Items(0).DataProcessamento = QDate(2026, 2, 28);
    EXPECT_EQ(cobranca.RemessaArquivoObter().mid(94, 6), u"280226");
}

TEST(Banco422, RemessaRecusadaInteira)
{
    // Each case spoils one thing in an otherwise valid sample and gives the exact message
    // expected. Several touch the second title, so a good first title must not be enough to get a
    // file out. The file number has three digits in the header, which makes 999 the largest and
    // 1000 the first refused.
    VerificarRemessasRecusadas(AmostraCobranca422, {
        RecusaDoLayout(TLayoutArquivo::laOutro, "Layout de arquivo não suportado por este banco."),
        RecusaDeOutroBanco(1, "409", "Titulo não pertence ao banco 422 - Banco Safra"),
        RecusaDeBaixa(1, "Ocorrência inválida em remessa - Nosso número: 654321 / Seu número: VENDA-77"),
        {"nosso número de 10 dígitos", [](TcbCobranca &c) { c.Titulos.Items(1).NossoNumero = QStringLiteral("1234567890"); },
         "Valor não cabe no arquivo de remessa: nosso número do título V77"},
        {"agência de 5 dígitos",
         [](TcbCobranca &c) { c.Titulos.Items(0).Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12345"); },
         "Agência do banco 422 aceita no máximo 4 dígitos: 12345."},
        {"código do cedente de 15 caracteres",
         [](TcbCobranca &c) { c.Titulos.Items(0).Cedente.CodigoCedente = QStringLiteral("123456789012345"); },
         "Código do cedente com dígito do banco 422 aceita no máximo 6 dígitos: 123456789012345."},
        {"arquivo número 1000", [](TcbCobranca &c) { c.NumeroArquivo = 1000; },
         "Valor não cabe no arquivo de remessa: número do arquivo do título 2026/0001"},
    });
}

// The parameter picks the line ending: true converts the fixture to LF, false uses it as stored.
// Both must read alike.
class RetornoBanco422 : public ::testing::TestWithParam<bool> {};

TEST_P(RetornoBanco422, TitulosEOcorrencias)
{
    QByteArray conteudo = LerFixture(QStringLiteral("422/retorno-cnab400-ocorrencias.ret"));
    if (GetParam())
        conteudo = ComFimDeLinhaLf(conteudo);
    TcbCobranca cobranca;
    // LerRetorno takes its input from NomeArquivo, so the file must be written and named before
    // the call. Each variant has its own name, so one cannot read the other's file.
    cobranca.NomeArquivo = GravarTemporario(GetParam() ? QStringLiteral("422-lf.ret") : QStringLiteral("422-crlf.ret"), conteudo);
    ASSERT_TRUE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 9));
    EXPECT_EQ(cobranca.NumeroArquivo, 37);
    struct Esperado {
        const char *ocorrencia;
        TTipoOcorrencia tipo;
        const char *descricao;
        const char *motivo;
        const char *descricaoMotivo;
    };
    // One row per title, in file order. The reason code is kept as read even when it has no text:
    // "000", three blanks and "100" all give an empty description. Likewise occurrence "08" gets a
    // type but no description.
    const Esperado esperados[] = {
        {"02", TTipoOcorrencia::toRetornoBaixado, "02-ENTRADA CONFIRMADA", "000", ""},
        {"06", TTipoOcorrencia::toRetornoDadosAlterados, "06-LIQUIDAÇÃO NORMAL", "   ", ""},
        {"03", TTipoOcorrencia::toRetornoAbatimentoConcedido, "03-ENTRADA REJEITADA", "050",
         "050-ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\"  (Entrada de Título)"},
        {"03", TTipoOcorrencia::toRetornoAbatimentoConcedido, "03-ENTRADA REJEITADA", "001", "001-MOEDA INVÁLIDA"},
        {"21", TTipoOcorrencia::toRetornoLiquidado, "21-TRANSFERÊNCIA DE CEDENTE", "099", "099-INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"},
        {"08", TTipoOcorrencia::toRetornoDadosAlterados, "", "100", ""},
    };
    // ASSERT rather than EXPECT: with more titles than rows, the loop would read past the end of
    // the table.
    ASSERT_EQ(cobranca.Titulos.Count(), int(std::size(esperados)));
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &t = cobranca.Titulos.Items(i);
        const Esperado &e = esperados[i];
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(e.ocorrencia)) << i;
        EXPECT_EQ(t.TipoOcorrencia, e.tipo) << i;
        // The descriptions have accents and are UTF-8 in the source, so they need fromUtf8; the
        // codes are plain digits or blanks.
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(e.descricao)) << i;
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromLatin1(e.motivo)) << i;
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(e.descricaoMotivo)) << i;
        EXPECT_EQ(t.Cedente.Nome, u"IMOBILIARIA VILA NOVA LTDA") << i;
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), u"422") << i;
    }
    // Every amount of the paid title read.
    const TcbTitulo &pago = cobranca.Titulos.Items(1);
    EXPECT_EQ(pago.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, u"11222333000181");
    EXPECT_EQ(pago.SeuNumero.trimmed(), u"ALUG-0001");
    // The number comes back padded to nine digits, so it does not equal the "123456" of the sample
    // as text. The document number below likewise keeps its trailing blank.
    EXPECT_EQ(pago.NossoNumero, u"000123456");
    EXPECT_EQ(pago.Carteira, u"0");
    EXPECT_EQ(pago.DataOcorrencia, QDate(2026, 3, 10));
    EXPECT_EQ(pago.DataCredito, QDate(2026, 3, 10));
    EXPECT_EQ(pago.NumeroDocumento, u"2026/0001 ");
    EXPECT_EQ(pago.Cedente.ContaBancaria.CodigoAgencia, u"1234");
    EXPECT_EQ(pago.Cedente.ContaBancaria.DigitoConta, u"0");
    // The amounts checked from here on all differ, so a value read from a neighbouring column
    // would show.
    EXPECT_EQ(pago.ValorDocumento, Currency::fromUnits(100));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(pago.ValorIOF, Currency::fromCents(38));
    EXPECT_EQ(pago.ValorAbatimento, Currency::fromCents(5));
    EXPECT_EQ(pago.ValorDesconto, Currency::fromUnits(10));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(62));
    EXPECT_EQ(pago.ValorOutrosCreditos, Currency::fromCents(123));
}

INSTANTIATE_TEST_SUITE_P(CrLfELf, RetornoBanco422, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "LF" : "CRLF"; });

TEST(Banco422, RetornoRecusado)
{
    const QStringList retorno = TextLines::readLines(LerFixture(QStringLiteral("422/retorno-cnab400-ocorrencias.ret")));
    // The first two cases change one part of a good header, so the message can be tied to that
    // part. Blank lines of 240 characters are expected to give "(falso)" instead of one of the
    // layout messages.
    VerificarRetornosRecusados(TcbBanco422(), {
        {ComCabecalhoTrocado(retorno, 77, u"409"), "Este não é um retorno de cobrança do banco 422 - Banco Safra"},
        {ComCabecalhoTrocado(retorno, 1, u"01REMESSA01COBRANCA"),
         "retorno.ret não é um arquivo de retorno de cobrança com layout CNAB400"},
        {{QString(240, u' '), QString(240, u' '), QString(240, u' ')}, "(falso)"},
    });
}

} // namespace
