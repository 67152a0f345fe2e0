/*
 * Tests bank 237's rules in both directions: the CNAB 400 remittance built from a two-title
 * sample, and the return file read back into titles. The sample feeds the tests of printed fields,
 * bar code, golden file and refusals, while the return tests start from a stored file that is read
 * with both kinds of line ending. Wallet code and our-number digit are also checked alone, because
 * the digit is computed over the wallet code as well as the number. A change to the sample can
 * therefore reach the golden file and the error texts.
 */
#include "tests/slips/AmostrasComuns.h"
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Windows1252.h"
#include "slips/bancos/237/cbCob237.h"
#include "slips/cbErros.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

void AmostraCobranca237(TcbCobranca &cobranca)
{
    // The layout isn't set, yet the sample produces a CNAB 400 file and other layouts are refused,
    // so the tests rely on laCNAB400 being the default.
    cobranca.DataArquivo = QDate(2026, 3, 2);
    TcbTitulo t;
    TcbCedente &cedente = t.Cedente;
    cedente.Nome = QStringLiteral("Imobiliária Vila Nova Ltda");
    cedente.CodigoCedente = QStringLiteral("4271593");
    cedente.RemessaNumero = QStringLiteral("37");
    // Protest is controlled by texts in each title's issuer data, not by a date: "Sim" turns it
    // on, and only then is the text of days converted to a number.
    cedente.RemessaProtestar = QStringLiteral("Sim");
    cedente.RemessaProtestarDias = QStringLiteral("5");
    cedente.RemessaBoletoEmissao = QStringLiteral("2");
    cedente.RemessaDebitoAutomatico = QStringLiteral("N");
    PreencherConta(cedente.ContaBancaria, u"237", u"1234", u"5", u"98765", u"4");

    t.Carteira = QStringLiteral("09");
    t.NossoNumero = QStringLiteral("1001");
    t.SeuNumero = QStringLiteral("ALUG-0001");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.DataDocumento = QDate(2026, 2, 20);
    t.DataVencimento = QDate(2026, 3, 10);
    t.ValorDocumento = Currency::fromUnits(1850);
    // A percentage, not an amount: 2,00 goes out as 0200 after the flag 2, which leaves four
    // digits and a highest value of 99,99.
    t.ValorMulta = Currency::fromUnits(2);
    t.ValorMoraJuros = Currency::fromRaw(333); // 0,0333% a day: 0,61605 -> 0,62
    t.TipoMoraJuros = TTipoMoraJuros::tmPorcentagem;
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaFisica, u"12345678909", u"José da Conceição");
    PreencherEndereco(t.Sacado.Endereco, u"Avenida Brasil", u"1500", u"Apto 12", u"Jardim América", u"São Paulo", u"SP",
                      u"01430000");
    t.Instrucoes = {QStringLiteral("Após o vencimento cobrar multa de 2%"), QStringLiteral("Juros de R$ 0,62 ao dia")};
    cobranca.Titulos.Add(t);

    // The same object is changed and added again, so the issuer, the account and the state SP
    // carry over. The wallet is given as its full text here and as a bare code above, because both
    // forms are accepted, each for its own wallet.
    t.Carteira = QStringLiteral("06 - Cobrança sem registro");
    t.NossoNumero = QStringLiteral("12");
    t.SeuNumero = QStringLiteral("VENDA-77");
    t.NumeroDocumento = QStringLiteral("V77");
    t.DataDocumento = QDate(2026, 2, 25);
    t.DataVencimento = QDate(2026, 3, 15);
    t.ValorDocumento = Currency::fromCents(25050);
    t.ValorMulta = Currency();
    // TipoMoraJuros still says percentage from the first title, so this zero is a rate of 0% and
    // gives no interest.
    t.ValorMoraJuros = Currency();
    t.ValorDesconto = Currency::fromUnits(10);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaJuridica, u"12345678000195", u"Comércio de Peças Ribeirão S/A");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Palmeiras");
    t.Sacado.Endereco.Numero = QStringLiteral("45");
    t.Sacado.Endereco.Complemento = QString();
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.Cidade = QStringLiteral("Ribeirão Preto");
    t.Sacado.Endereco.CEP = QStringLiteral("14010000");
    // Five lines for four places in the message record: the empty third one must keep its place so
    // that the contract line stays fourth, and the fifth is dropped without an error.
    t.Instrucoes = {QStringLiteral("Não receber após 30 dias do vencimento"),
                    QStringLiteral("Desconto de R$ 10,00 até o vencimento"), QString(),
                    QStringLiteral("Referente ao contrato 77"), QStringLiteral("A quinta linha não vai ao arquivo")};
    cobranca.Titulos.Add(t);
}

namespace {


TEST(Banco237, CodigoDaCarteiraPeloTextoExato)
{
    // The whole text must match, not its first two digits: "06 - Cobrança sem registro" gives 06,
    // but "06" alone gives 00, and for wallet 09 it is the other way round. Unknown and empty
    // texts give 00 instead of an error.
    const std::pair<const char *, const char *> casos[] = {
        {"06 - Cobrança sem registro", "06"}, {"09", "09"}, {"02", "02"},
        {"09 - Cobrança registrada", "00"}, {"06", "00"}, {"", "00"},
    };
    for (const auto &[carteira, codigo] : casos) {
        TcbTitulo t;
        // The literals hold accented letters in UTF-8. Read as Latin-1, "ç" would become two
        // characters and the exact match would fail.
        t.Carteira = QString::fromUtf8(carteira);
        EXPECT_EQ(TcbBanco237::CodigoCarteira(t), QString::fromLatin1(codigo)) << carteira;
    }
}

TEST(Banco237, DigitoDoNossoNumero)
{
    struct Caso {
        const char *carteira;
        const char *nossoNumero;
        const char *digito;
    };
    // The number is zero-filled to 11 digits after the wallet code and weighted 2 to 7 from the
    // right. First row: 2x2 + 1x3 + 6x7 = 49, remainder 5 by 11, and 11 - 5 = 6. Number 7 gives 14
    // + 42 = 56, remainder 1, where 11 - 1 = 10 is written as P. Number 1 gives 44, remainder 0,
    // written as 0.
    const Caso casos[] = {
        {"06 - Cobrança sem registro", "12", "6"}, // over 06 00000000012, base 7
        {"06 - Cobrança sem registro", "7", "P"},  // remainder 1
        {"06 - Cobrança sem registro", "1", "0"},  // remainder 0
        {"09", "2", "P"},
        {"09", "1001", "7"},
        {"02", "00000000012", "1"},
    };
    for (const Caso &c : casos) {
        TcbTitulo t;
        // The digit is asked of the title, not of TcbBanco237, so the bank code must be set first
        // for this bank's rule to apply.
        t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237"));
        t.Carteira = QString::fromUtf8(c.carteira);
        t.NossoNumero = QString::fromLatin1(c.nossoNumero);
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(c.digito)) << c.carteira << " " << c.nossoNumero;
    }
}

TEST(Banco237, CampoLivreECamposImpressos)
{
    TcbCobranca cobranca;
    AmostraCobranca237(cobranca);
    TcbTitulo &t = cobranca.Titulos.Items(0);
    // Filled beforehand so that the check for an empty UsoBanco shows that CapturarCodigo resets
    // it.
    t.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antes");
    t.CapturarCodigo();
    EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"1234-5/0098765-4");
    // Printed fields are zero-filled too: 1001 to 11 digits here, and account 98765 to seven in
    // the line above.
    EXPECT_EQ(t.NossoNumeroSaida, u"09/00000001001-7");
    EXPECT_EQ(t.CarteiraSaida, u"09");
    EXPECT_EQ(t.LocalPagamento, u"Pagável preferencialmente nas agências Bradesco");
    EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
    // agency 1234, carteira 09, our number 00000001001, account 0098765, "0"
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(19), u"1234090000000100100987650");
}

// The golden file was built and checked field by field against the bank's position table (header,
// detail, message record, trailer): fine 2,00 as "20200" at 66-70, no discount as "000000" at 174-179,
// protest "Sim"/"5" as "06" "05", sequences 1 to 6, instruction lines 1 to 4 only.
TEST(Banco237, RemessaDeDoisTitulosIgualAoArquivoPadrao)
{
    // The six records are the header, a detail and a message record for each of the two titles,
    // and the trailer.
    CompararRemessaComArquivoPadrao(AmostraCobranca237, QStringLiteral("237/remessa-cnab400-dois-titulos.rem"));
}

TEST(Banco237, ProtestoSoComSim)
{
    TcbCobranca cobranca;
    AmostraCobranca237(cobranca);
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        cobranca.Titulos.Items(i).Cedente.RemessaProtestar = QStringLiteral("Não");
        // Text that can't be converted proves that the days aren't read at all when protest is
        // off; with "Sim" such a text makes the remittance throw.
        cobranca.Titulos.Items(i).Cedente.RemessaProtestarDias = QStringLiteral("não é número");
    }
    const QStringList linhas = cobranca.RemessaArquivoObter().split(QStringLiteral("\r\n"));
    // Details are at index 1 and 3, with message records between them. Offset 156 is position 157,
    // where the protest code and days stand: 0605 in the plain sample, 0000 here.
    EXPECT_EQ(linhas[1].mid(156, 4), u"0000");
    EXPECT_EQ(linhas[3].mid(156, 4), u"0000");
}

TEST(Banco237, RemessaRecusadaInteira)
{
    // The size cases go just past each limit: a fine of 100,00 needs five digits where four fit,
    // 100 days need three where two fit, our number has 12 digits for 11 and the account eight for
    // seven. Some messages name the document number, others our number and SeuNumero, so they
    // depend on which title is altered.
    VerificarRemessasRecusadas(AmostraCobranca237, {
        RecusaDoLayout(TLayoutArquivo::laCNAB240,
            "A geração de arquivo de remessa para o BRADESCO não está está disponível para o layout laCNAB240"),
        RecusaDoLayout(TLayoutArquivo::laOutro, "Layout de arquivo inválido. Diferente de laCNAB400"),
        RecusaDeOutroBanco(1, "1", "Titulo não pertence ao banco 237 - BRADESCO"),
        RecusaDeBaixa(1, "Ocorrência inválida em remessa - Nosso número: 12 / Seu número: VENDA-77"),
        {"multa de 100,00", [](TcbCobranca &c) { c.Titulos.Items(1).ValorMulta = Currency::fromUnits(100); },
         "Valor não cabe no arquivo de remessa: multa do título V77"},
        {"protesto em 100 dias", [](TcbCobranca &c) { c.Titulos.Items(0).Cedente.RemessaProtestarDias = QStringLiteral("100"); },
         "Valor não cabe no arquivo de remessa: dias de protesto do título 2026/0001"},
        {"nosso número de 12 dígitos", [](TcbCobranca &c) { c.Titulos.Items(1).NossoNumero = QStringLiteral("123456789012"); },
         "Valor não cabe no arquivo de remessa: nosso número do título V77"},
        {"conta de 8 dígitos", [](TcbCobranca &c) { c.Titulos.Items(0).Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345678"); },
         "Conta do banco 237 aceita no máximo 7 dígitos: 12345678."},
    });
    // Kept out of the list because only the type of the exception is checked here, not its text.
    // The sample already says "Sim", so the days do get converted.
    TcbCobranca diasInvalidos;
    AmostraCobranca237(diasInvalidos);
    diasInvalidos.Titulos.Items(0).Cedente.RemessaProtestarDias = QStringLiteral("cinco");
    EXPECT_THROW(diasInvalidos.RemessaArquivoObter(), SlipConversionError);
}

// What one detail line of the return should become. A date left as {} is a null QDate, meaning
// that the title must have none.
struct TituloEsperado {
    const char *ocorrencia;
    TTipoOcorrencia tipo;
    const char *descricao;
    const char *motivo;
    const char *descricaoMotivo;
    const char *seuNumero;
    QDate dataOcorrencia;
    QDate dataCredito;
};

// The parameter is true for a file with LF line endings and false for the stored file as it is.
class RetornoBanco237 : public ::testing::TestWithParam<bool> {};

TEST_P(RetornoBanco237, TitulosEOcorrencias)
{
    QByteArray conteudo = LerFixture(QStringLiteral("237/retorno-cnab400-ocorrencias.ret"));
    if (GetParam())
        conteudo = ComFimDeLinhaLf(conteudo);
    TcbCobranca cobranca;
    // Each run writes under its own name, so the two can't overwrite each other's file. The name
    // must be set before LerRetorno, which takes its input from it.
    cobranca.NomeArquivo = GravarTemporario(GetParam() ? QStringLiteral("237-lf.ret") : QStringLiteral("237-crlf.ret"), conteudo);
    // Stops the test here on failure, since the checks below would only add noise about titles
    // that weren't read.
    ASSERT_TRUE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 9));
    EXPECT_EQ(cobranca.NumeroArquivo, 412);
    EXPECT_EQ(cobranca.LayoutArquivo, TLayoutArquivo::laCNAB400);

    // Rows follow the order of the file. Reason 48 is split into code and description, while 99
    // leaves its whole text in the reason and the description empty. Unknown code 77 and a blank
    // code are kept as read and become toRetornoOutrasOcorrencias. The last two dates pin the
    // century of two-digit years: 69 is 2069 and 70 is 1970.
    const TituloEsperado esperados[] = {
        {"02", TTipoOcorrencia::toRetornoRegistroConfirmado, "02-Entrada Confirmada", "", "", "ALUG-0001", QDate(2026, 3, 3), {}},
        // A reason is read only for refused kinds, although this line carries one.
        {"06", TTipoOcorrencia::toRetornoLiquidado, "06-Liquidação normal", "", "", "ALUG-0001", QDate(2026, 3, 10), QDate(2026, 3, 11)},
        // Zeros: no credit date, also right after a title that had one.
        {"06", TTipoOcorrencia::toRetornoLiquidado, "06-Liquidação normal", "", "", "VENDA-77", QDate(2026, 3, 15), {}},
        {"03", TTipoOcorrencia::toRetornoRegistroRecusado, "03-Entrada Rejeitada", "48", "48 - CEP irregular", "ALUG-0002", QDate(2026, 3, 3), {}},
        {"03", TTipoOcorrencia::toRetornoRegistroRecusado, "03-Entrada Rejeitada", "99 - Outros motivos", "", "ALUG-0003", QDate(2026, 3, 3), {}},
        {"23", TTipoOcorrencia::toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório", "", "", "ALUG-0004", QDate(2026, 3, 4), {}},
        {"24", TTipoOcorrencia::toRetornoRegistroRecusado, "24-Entrada rejeitada por CEP Irregular", "48", "48 - CEP irregular", "ALUG-0005", QDate(2026, 3, 4), {}},
        {"77", TTipoOcorrencia::toRetornoOutrasOcorrencias, "", "", "", "ALUG-0006", QDate(2069, 12, 31), {}},
        {"  ", TTipoOcorrencia::toRetornoOutrasOcorrencias, "", "", "", "ALUG-0007", QDate(1970, 1, 1), {}},
    };
    // Must be an ASSERT: with more titles than rows, the loop would read past the end of
    // esperados.
    ASSERT_EQ(cobranca.Titulos.Count(), int(std::size(esperados)));
    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TcbTitulo &t = cobranca.Titulos.Items(i);
        const TituloEsperado &e = esperados[i];
        EXPECT_EQ(t.OcorrenciaOriginal, QString::fromLatin1(e.ocorrencia)) << i;
        EXPECT_EQ(t.TipoOcorrencia, e.tipo) << i;
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QString::fromUtf8(e.descricao)) << i;
        EXPECT_EQ(t.MotivoRejeicaoComando, QString::fromUtf8(e.motivo)) << i;
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QString::fromUtf8(e.descricaoMotivo)) << i;
        // The issuer's own number comes back in NumeroDocumento, untrimmed: "ALUG-0001" has 9
        // characters and 16 blanks, which the next line checks as 25.
        EXPECT_EQ(t.NumeroDocumento.trimmed(), QString::fromLatin1(e.seuNumero)) << i;
        EXPECT_EQ(t.NumeroDocumento.size(), 25) << i;
        EXPECT_EQ(t.DataOcorrencia, e.dataOcorrencia) << i;
        EXPECT_EQ(t.DataCredito, e.dataCredito) << i;
        EXPECT_EQ(t.Cedente.Nome, u"IMOBILIARIA VILA NOVA LTDA") << i;
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), u"237") << i;
        // The return keeps the width of its fields, so the agency has five digits here although
        // the sample sends 1234.
        EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, u"01234") << i;
        EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, u"0098765") << i;
        EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, u"4") << i;
        EXPECT_EQ(t.Cedente.NumeroCPFCGC, u"12345678000195") << i;
    }
    // The first settled title has the amounts worth checking: value, charges, interest and other
    // credits.
    const TcbTitulo &pago = cobranca.Titulos.Items(1);
    EXPECT_EQ(pago.NossoNumero, u"00000001001");
    // Three digits as they stand in the return, not the two-digit code that CodigoCarteira gives.
    EXPECT_EQ(pago.Carteira, u"009");
    EXPECT_EQ(pago.ValorDocumento, Currency::fromUnits(1850));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(62));
    EXPECT_EQ(pago.ValorOutrosCreditos, Currency::fromCents(123));
    EXPECT_EQ(pago.Cedente.TipoInscricao, TTipoInscricao::tiPessoaJuridica);
    EXPECT_EQ(cobranca.Titulos.Items(2).ValorDesconto, Currency::fromUnits(10));
    EXPECT_EQ(cobranca.Titulos.Items(2).Carteira, u"006");
    // These two lines differ from the others in the type of registration, though the number itself
    // is the same in all of them.
    EXPECT_EQ(cobranca.Titulos.Items(6).Cedente.TipoInscricao, TTipoInscricao::tiPessoaFisica);
    EXPECT_EQ(cobranca.Titulos.Items(7).Cedente.TipoInscricao, TTipoInscricao::tiOutro);
}

// The generator names the runs CRLF and LF, so a failure shows which line ending broke; without it
// they would be numbered 0 and 1.
INSTANTIATE_TEST_SUITE_P(CrLfELf, RetornoBanco237, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "LF" : "CRLF"; });

TEST(Banco237, RetornoRecusado)
{
    const QStringList retorno = TextLines::readLines(LerFixture(QStringLiteral("237/retorno-cnab400-ocorrencias.ret")));
    // The first two cases alter one header field of a good file, at position 1 and at 77. The
    // lines of 240 and 399 blanks show that the width is judged before any content, since a blank
    // header would otherwise give the first message.
    VerificarRetornosRecusados(TcbBanco237(), {
        {ComCabecalhoTrocado(retorno, 1, u"02RETORNO01COBRANÇA"), "retorno.ret não é um arquivo de retorno de cobrança"},
        {ComCabecalhoTrocado(retorno, 77, u"341"), "Este não é um retorno de cobrança do banco 237 - BRADESCO"},
        {{}, "O retorno está vazio. Não há dados para processar"},
        {{QString(240, u' '), QString(240, u' '), QString(240, u' ')},
         "A leitura de arquivo de retorno para o BRADESCO não está está disponível para o layout laCNAB240"},
        {{QString(399, u' '), QString(399, u' '), QString(399, u' ')}, "Tamanho de registro inválido: 399"},
    });
}

} // namespace
