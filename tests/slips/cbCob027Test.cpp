/*
 * Checks bank 027 slips: the digits after our number, the free field of the bar code, the printed
 * fields, and the refusal of remittances and returns. preencher gives the tests a valid title of
 * carteira 25, and each test then changes only what it needs. AmostraCobranca027 builds its
 * collection from the same title.
 */
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Windows1252.h"
#include "slips/bancos/027/cbCob027.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

void preencher(TcbTitulo &t)
{
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("27"));
    t.Cedente.CodigoCedente = QStringLiteral("42");
    t.Carteira = QStringLiteral("25");
    t.NossoNumero = QStringLiteral("1");
    t.DataVencimento = QDate(2026, 3, 10);
    t.ValorDocumento = Currency::fromUnits(1850);
}

TEST(Banco027, VerificacaoDoNossoNumero)
{
    // For 12345 the first sum is 5x9 + 4x8 + 3x7 + 2x6 + 1x5 = 115, remainder 5. A 3 follows, and
    // the sum over 1234553 with weights falling from 9 at the right is 152, remainder 9, hence
    // 539.
    const std::pair<const char *, const char *> casos[] = {
        {"1", "937"},     // 1x9 = 9; then 3x9 + 9x8 + 1x7 = 106, remainder 7
        {"12345", "539"},
    };
    for (const auto &[nossoNumero, verificacao] : casos) {
        TcbTitulo t;
        preencher(t);
        t.NossoNumero = QString::fromLatin1(nossoNumero);
        EXPECT_EQ(TcbBanco027().CalcularDigitoNossoNumero(t), QString::fromLatin1(verificacao)) << nossoNumero;
    }
}

TEST(Banco027, DigitosDoCampoLivrePeloResto)
{
    // The second digit is 13 - r, keeping only the last digit of 11 and 10, while r = 0 gives 2.
    // For r = 1 the first digit moves up and the sum is redone: with 11 it goes from 100 to 102,
    // so r becomes 3.
    const std::pair<const char *, const char *> casos[] = {
        {"00042000250000000020027", "22"}, // r = 0 -> 2
        {"00042000250000000002027", "41"}, // r = 2 -> 11, written 1
        {"00042000250000000005027", "10"}, // r = 3 -> 10, written 0
        {"00042000250000000004027", "23"}, // r = 10 -> 3
        {"00042000250000000011027", "40"}, // r = 1 with d1 3: d1 moves to 4, then r = 3
        {"00042000250000000080027", "08"}, // r = 1 with d1 9: d1 moves to 0, then r = 5
    };
    for (const auto &[chave, digitos] : casos)
        EXPECT_EQ(TcbBanco027::DigitosLivre(QString::fromLatin1(chave)), QString::fromLatin1(digitos)) << chave;
}

TEST(Banco027, CampoLivreECamposImpressos)
{
    TcbTitulo t;
    preencher(t);
    // A leftover value, so that the isEmpty() check proves FormatarBoleto clears the field.
    t.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antes");
    QString a, b, c, d;
    TcbBanco027().FormatarBoleto(t, a, b, c, d);
    EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, u"00042-0"); // c1 6, then Modulo11 of 000426
    EXPECT_EQ(t.NossoNumeroSaida, u"0000000000001-937");
    EXPECT_EQ(t.CarteiraSaida, u"25");
    EXPECT_EQ(t.LocalPagamento, u"Pagável preferencialmente no Besc");
    EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
    // assignor 00042, the first three digits of the our number, "25", the last ten, "027", digits
    EXPECT_EQ(TcbBanco027().GetCampoLivreCodigoBarra(t), u"0004200025000000000102754");
    EXPECT_EQ(t.CodigoBarra().Codigo.size(), 44);
}

TEST(Banco027, OutraCarteiraSemCampoLivre)
{
    TcbTitulo t;
    preencher(t);
    t.Carteira = QStringLiteral("11");
    QString a, b, c, d;
    // Another carteira still gets its printed number; the failure comes only when the bar code is
    // requested, because the empty free field is rejected there.
    TcbBanco027().FormatarBoleto(t, a, b, c, d);
    EXPECT_EQ(t.NossoNumeroSaida, u"0000000000001-937");
    EXPECT_TRUE(TcbBanco027().GetCampoLivreCodigoBarra(t).isEmpty());
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }), u"Código de barras inválido: campo livre com 0 dígitos.");
}

TEST(Banco027, RemessaERetornoRecusados)
{
    TcbCobranca cobranca;
    TcbTitulo t;
    preencher(t);
    cobranca.Titulos.Add(t);
    // Filled beforehand to show that neither remittance attempt touches the caller's lines. The
    // first fails with a message, but with laCNAB240 the call just returns false, so callers must
    // check the result too.
    QStringList linhas{QStringLiteral("não é apagada")};
    EXPECT_EQ(MensagemDe([&] { TcbBanco027().GerarRemessa(cobranca, linhas); }),
              u"A geração de arquivo de remessa para o banco 027 - BESC não está disponível: "
              u"o registro de detalhe deste banco não cabe nas 400 posições do arquivo.");
    cobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    EXPECT_FALSE(TcbBanco027().GerarRemessa(cobranca, linhas));
    EXPECT_EQ(linhas, QStringList{QStringLiteral("não é apagada")});
    EXPECT_EQ(MensagemDe([&] { TcbBanco027().LerRetorno(cobranca, linhas); }),
              u"Processamento de arquivo retorno não está disponível para o banco 027 - BESC");
}

} // namespace

// Two slips of carteira 25 (the bank writes no remittance).
void AmostraCobranca027(TcbCobranca &cobranca)
{
    // A new title on each pass keeps one slip's values out of the next.
    for (const char *nossoNumero : {"1", "12345"}) {
        TcbTitulo t;
        preencher(t);
        t.NossoNumero = QString::fromLatin1(nossoNumero);
        cobranca.Titulos.Add(t);
    }
}
