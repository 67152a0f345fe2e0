/*
 * Tests bank 151's rules for payment slips: check digits, the free field of the bar code, the CNAB
 * 240 remittance and the refusal of input the bank doesn't handle. One builder fills a collection
 * with two contrasting titles. Tests call it directly or hand it to shared helpers that compare
 * the remittance with a stored file or expect a given error. The expected values depend on the
 * builder's numbers and dates, so a change there can reach the golden file, the digits and the
 * error texts.
 */
#include "tests/slips/AmostrasComuns.h"
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Windows1252.h"
#include "slips/bancos/151/cbCob151.h"

#include <QFile>
#include <gtest/gtest.h>

// Has external linkage, unlike the tests below, so other test sources can link to it. The second
// title drops the protest, interest and discount of the first and has a write-off date instead.
// Titles already in the collection aren't removed, so pass one without titles.
void AmostraCobranca151(TcbCobranca &cobranca)
{
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    cobranca.DataArquivo = QDate(2026, 3, 2);
    cobranca.NumeroArquivo = 7;
    // One object serves both titles: it is added, changed and added again, so whatever the second
    // block doesn't set, such as issuer and account, carries over from the first. Items(0) keeps
    // number 12 afterwards, so the list doesn't follow later changes to t.
    TcbTitulo t;
    TcbCedente &cedente = t.Cedente;
    PreencherPessoa(cedente, TTipoInscricao::tiPessoaJuridica, u"11222333000181", u"Imobiliária Paulista Ltda");
    cedente.CodigoCedente = QStringLiteral("01");
    PreencherConta(cedente.ContaBancaria, u"151", u"4567", u"0", u"567890", u"3");

    t.EmissaoBoleto = TEmissaoBoleto::ebClienteEmite;
    t.EspecieDocumento = TEspecieDocumento::edRecibo;
    t.AceiteDocumento = TAceiteDocumento::adSim;
    t.NossoNumero = QStringLiteral("12");
    t.SeuNumero = QStringLiteral("20260001");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.DataDocumento = QDate(2026, 2, 20);
    t.DataVencimento = QDate(2026, 3, 10);
    // The remittance carries days, not this date: 15 March less the due date of 10 March gives 05.
    // Moving either date changes the result.
    t.DataProtesto = QDate(2026, 3, 15);
    t.ValorDocumento = Currency::fromUnits(1850);
    t.ValorMoraJuros = Currency::fromCents(62);
    t.ValorDesconto = Currency::fromUnits(10);
    t.DataDesconto = QDate(2026, 3, 5);
    PreencherPessoa(t.Sacado, TTipoInscricao::tiPessoaFisica, u"12345678909", u"José da Conceição");
    PreencherEndereco(t.Sacado.Endereco, u"Avenida Paulista", u"1500", u"Conj 12", u"Bela Vista", u"São Paulo", u"SP",
                      u"01310100");
    cobranca.Titulos.Add(t);

    // The first title leaves the occurrence at its default and goes out as movement 01; this one
    // asks for a write-off and goes out as 02.
    t.TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar;
    t.EmissaoBoleto = TEmissaoBoleto::ebBancoEmite;
    t.EspecieDocumento = TEspecieDocumento::edAluguel;
    t.AceiteDocumento = TAceiteDocumento::adNao;
    t.NossoNumero = QStringLiteral("4");
    t.SeuNumero = QStringLiteral("77");
    t.NumeroDocumento = QStringLiteral("V77");
    t.DataVencimento = QDate(2026, 3, 15);
    // Must be cleared, because the first title's 15 March would remain and equal the new due date.
    t.DataProtesto = QDate();
    // 30 days after the due date of 15 March, which gives the 030 in the write-off field.
    t.DataBaixa = QDate(2026, 4, 14);
    t.ValorDocumento = Currency::fromCents(25050);
    t.ValorMoraJuros = Currency();
    // DataDesconto still holds 5 March from the first title, so only this zero amount marks the
    // title as having no discount.
    t.ValorDesconto = Currency();
    PreencherPessoa(t.Sacado, TTipoInscricao::tiOutro, u"12345678000195", u"Comércio de Peças Paulista S/A");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua Augusta");
    t.Sacado.Endereco.Numero = QStringLiteral("45");
    t.Sacado.Endereco.Complemento = QString();
    t.Sacado.Endereco.Bairro = QStringLiteral("Consolação");
    t.Sacado.Endereco.Cidade = QStringLiteral("Campinas");
    t.Sacado.Endereco.CEP = QStringLiteral("13010-000");
    cobranca.Titulos.Add(t);
}

namespace {

// The long number in the sum is agency 4567, issuer code 01 and the account zero-filled to seven
// digits, 0567890.
TEST(Banco151, DigitoDoNossoNumero)
{
    TcbCobranca cobranca;
    AmostraCobranca151(cobranca);
    // 990000012 from the right by 3, 7, 9, 1: 2x3 + 1x7 + 9x1 + 9x3 = 49; the account digit 3;
    // 4567010567890 from the right by 3, 7, 9, 1: 316. 49 + 3 + 316 = 368 -> 10 - 8
    EXPECT_EQ(cobranca.Titulos.Items(0).DigitoNossoNumero(), u"2");
}

TEST(Banco151, DigitosDaChave)
{
    struct Caso {
        const char *chave;
        const char *primeiro;
        const char *comPrimeiro; // the 24 digits after the second digit was computed
        const char *segundo;
    };
    // First row: weights 2, 1 from the right, adding the digits of products above 9, give 78, and
    // 10 - 8 = 2. Then weights 2 to 7 over the 24 digits give 412, remainder 5 by 11, and 11 - 5 =
    // 6. In the second row the digits ending in 3 give 408, remainder 1; ending in 4 they give
    // 410, remainder 3, hence 8.
    const Caso casos[] = {
        {"99000001245671567890151", "2", "990000012456715678901512", "6"},
        {"99000000245671567890151", "3", "990000002456715678901514", "8"}, // remainder 1: 3 raised to 4
        {"99000000445671567890151", "9", "990000004456715678901510", "6"}, // remainder 1: 9 raised to 0
    };
    for (const Caso &c : casos) {
        const QString chave = QString::fromLatin1(c.chave);
        const QString primeiro = TcbBanco151::Digito1ASBACE(chave);
        EXPECT_EQ(primeiro, QString::fromLatin1(c.primeiro)) << c.chave;
        QString valor = chave + primeiro;
        // Digito2ASBACE can replace the last digit of its argument, so it needs a variable and
        // must run before valor is compared.
        EXPECT_EQ(TcbBanco151::Digito2ASBACE(valor), QString::fromLatin1(c.segundo)) << c.chave;
        EXPECT_EQ(valor, QString::fromLatin1(c.comPrimeiro)) << c.chave;
    }
}

TEST(Banco151, CampoLivreECamposImpressos)
{
    TcbCobranca cobranca;
    AmostraCobranca151(cobranca);
    // The second title's key is the third row of the table above, so the free field covers a first
    // digit that changes.
    TcbTitulo &t = cobranca.Titulos.Items(1);
    // A leftover value, so that the empty UsoBanco below proves CapturarCodigo clears it.
    t.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antes");
    t.CapturarCodigo();
    EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"4567 / 01 567890 3");
    // The digit comes from the title itself, so this line checks the 99 prefix, the zero fill to
    // nine digits and the hyphen.
    EXPECT_EQ(t.NossoNumeroSaida, QStringLiteral("990000004-") + t.DigitoNossoNumero());
    EXPECT_EQ(t.CarteiraSaida, u"CIDENT");
    EXPECT_EQ(t.LocalPagamento, u"Pague preferencialmente no BANCO NOSSA CAIXA S.A. ou  na rede bancária até o vencimento");
    EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
    // the raised first digit (9 -> 0) goes into the bar code
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(19), u"9900000044567156789015106");
}

// Every field of the golden file was checked by hand against the bank's position table, with segment P
// on the CNAB 240 positions: agency 04567 and digit 0, "0000" "13", account 567890 and digit 3, our
// number 000000012 and digit 2 at 48-57, "06" "2" and issue "20" (client) or "10" (bank) at 58-62,
// two blanks, SeuNumero zero-filled at 65-77, due date at 78-85, amount at 86-100, species 17 (receipt)
// and 99 (rent) at 107-108, acceptance A and N, interest "1" and 000000000000062, discount "1" with
// 05032026 and 000000000001000, SeuNumero at 196-220, protest "1" and 05 days, write-off "2" and 000
// for the first title, protest "3" 00 and write-off "1" in 030 days for the second, "09" at 228-229;
// movement 01 and 02; batch trailer 000006, file trailer 000001 000008; every record 240 wide.
TEST(Banco151, RemessaCnab240IgualAoArquivoPadrao)
{
    CompararRemessaComArquivoPadrao(AmostraCobranca151, QStringLiteral("151/remessa-cnab240-dois-titulos.rem"));
}

TEST(Banco151, RemessaRecusadaInteira)
{
    // Each case changes one thing, so each needs a fresh sample: the first leaves the layout at
    // CNAB 400, which would hide the later errors. The protest case is 100 days after 10 March,
    // too long for two digits.
    VerificarRemessasRecusadas(AmostraCobranca151, {
        {"CNAB 400", [](TcbCobranca &c) { c.LayoutArquivo = TLayoutArquivo::laCNAB400; },
         "Processamento de arquivo remessa CNAB400 não está disponível para o banco 151 - Nossa Caixa"},
        RecusaDoLayout(TLayoutArquivo::laOutro, "Layout de arquivo não suportado por este banco."),
        RecusaDeOutroBanco(1, "237", "O título (Nosso Número: 4) não pertence ao banco 151 (Nossa Caixa)"),
        {"desconto", [](TcbCobranca &c) { c.Titulos.Items(1).TipoOcorrencia = TTipoOcorrencia::toRemessaConcederDesconto; },
         "Ocorrência inválida em remessa - Nosso número: 4 / Seu número: 77"},
        {"dispensa de juros", [](TcbCobranca &c) { c.Titulos.Items(1).TipoOcorrencia = TTipoOcorrencia::toRemessaDispensarJuros; },
         "Ocorrência inválida em remessa - Nosso número: 4 / Seu número: 77"},
        {"banco reemite", [](TcbCobranca &c) { c.Titulos.Items(0).EmissaoBoleto = TEmissaoBoleto::ebBancoReemite; },
         "Identificação inválida de emissão de boleto em remessa - Nosso número: 12 / Seu número: 20260001"},
        {"protesto em 100 dias", [](TcbCobranca &c) { c.Titulos.Items(0).DataProtesto = QDate(2026, 6, 18); },
         "Valor não cabe no arquivo de remessa: dias de protesto do título 2026/0001"},
        {"nosso número de 10 dígitos", [](TcbCobranca &c) { c.Titulos.Items(0).NossoNumero = QStringLiteral("1234567890"); },
         "Valor não cabe no arquivo de remessa: nosso número do título 2026/0001"},
    });
}

TEST(Banco151, RetornoRecusado)
{
    // Line width selects the error: 240 and 400 are known layouts that this bank refuses for
    // returns, while 399 is an invalid size. An empty list has its own message.
    VerificarRetornosRecusados(TcbBanco151(), {
        {{}, "O retorno está vazio. Não há dados para processar"},
        {RetornoCnab240(QStringLiteral("151")),
         "Processamento de arquivo retorno CNAB240 não está disponível para o banco 151 - Nossa Caixa"},
        {{QString(400, u' '), QString(400, u'1'), QString(400, u'9')},
         "Processamento de arquivo retorno CNAB400 não está disponível para o banco 151 - Nossa Caixa"},
        {{QString(399, u' '), QString(399, u'1'), QString(399, u'9')}, "Tamanho de registro inválido: 399"},
    });
}

} // namespace
