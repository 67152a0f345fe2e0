/*
 * Checks bank 347, whose slips can be printed but whose files are refused: the free field and the
 * printed texts are verified, and both writing a remittance and reading a return must end in an
 * error. Titulo347 supplies the title for the tests and the sample, with numbers shorter than
 * their fields, so the zero fill shows in the expected texts.
 */
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"
#include "tests/slips/cbCob356_399_409_422Amostras.h"

#include "slips/bancos/347/cbCob347.h"
#include "slips/cbDespacho.h"
#include "slips/cbRotinas.h"

#include <gtest/gtest.h>

namespace {

void Titulo347(TcbTitulo &t)
{
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("347"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("12");
    t.Cedente.CodigoCedente = QStringLiteral("3456");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
    t.Carteira = QStringLiteral("12");
    t.NossoNumero = QStringLiteral("78");
    t.NumeroDocumento = QStringLiteral("2026/0001");
    t.DataVencimento = QDate(2026, 3, 10);
    t.ValorDocumento = Currency::fromUnits(1850);
}

// The check digit: Modulo11 base 9 of carteira (2) and our number (6), "12000078": sum 62, 11 - 7.
TEST(Banco347, DigitoECampoLivre)
{
    TcbTitulo t;
    Titulo347(t);
    EXPECT_EQ(TcbBanco347().CalcularDigitoNossoNumero(t), u"4");
    // agency 3, assignor code 8, our number 9, "00000"
    EXPECT_EQ(TcbBanco347().GetCampoLivreCodigoBarra(t), u"012" "00003456" "000000078" "00000");
    const QString codigo = t.CodigoBarra().Codigo;
    EXPECT_EQ(codigo.size(), 44);
    // The free field is the last 25 of the 44 digits, here 3 + 8 + 9 + 5.
    EXPECT_EQ(codigo.mid(19), u"0120000345600000007800000");
    EXPECT_EQ(t.CodigoBarra().LinhaDigitavel().size(), 54);

    // Nine digits are one more than the free field has for the code; the title is refused instead
    // of losing a digit in the barcode.
    t.Cedente.CodigoCedente = QStringLiteral("123456789");
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
              u"Código do cedente do banco 347 aceita no máximo 8 dígitos: 123456789.");
}

// The printed texts go to the title's outputs too, so the stored slip has its our number.
TEST(Banco347, CamposImpressosPreenchemASaida)
{
    const std::pair<TEspecieDocumento, const char *> especies[] = {
        {TEspecieDocumento::edDuplicataMercantil, "01"}, {TEspecieDocumento::edDuplicataMercantialIndicacao, "01"},
        {TEspecieDocumento::edDuplicataServico, "08"}, {TEspecieDocumento::edDuplicataServicoIndicacao, "08"},
        {TEspecieDocumento::edNotaSeguro, "03"}, {TEspecieDocumento::edRecibo, "05"}, {TEspecieDocumento::edAluguel, ""},
    };
    for (const auto &[especie, codigo] : especies) {
        TcbTitulo t;
        Titulo347(t);
        t.EspecieDocumento = especie;
        // Filled beforehand, so that the check at the end proves that formatting clears the field
        // and not that it was empty from the start.
        t.Cedente.ContaBancaria.Banco.UsoBanco = QStringLiteral("antes");
        QString agencia, nossoNumero, carteira, especieImpressa;
        // The printed widths are not those of the barcode: agency 4 instead of 3, assignor code 11
        // instead of 8, our number 10 instead of 9, followed by the check digit 4.
        Despacho::FormatarBoleto(t, agencia, nossoNumero, carteira, especieImpressa);
        EXPECT_EQ(agencia, u"0012.00000003456.7");
        EXPECT_EQ(nossoNumero, u"0000000078.4");
        EXPECT_EQ(carteira, u"12");
        EXPECT_EQ(especieImpressa, QString::fromLatin1(codigo)) << codigo;
        EXPECT_EQ(t.Cedente.AgenciaCodigoCedente, agencia);
        EXPECT_EQ(t.NossoNumeroSaida, nossoNumero);
        EXPECT_EQ(t.CarteiraSaida, carteira);
        EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.UsoBanco.isEmpty());
    }
}

TEST(Banco347, ArquivosRecusados)
{
    TcbCobranca cobranca;
    TcbTitulo t;
    Titulo347(t);
    cobranca.Titulos.Add(t);
    // Set to the opposite value, since the call must switch the movement to tmRemessa even though
    // it then fails.
    cobranca.TipoMovimento = TTipoMovimento::tmRetorno;
    EXPECT_EQ(MensagemDe([&] { cobranca.RemessaArquivoObter(); }),
              u"Geração de arquivo remessa não está disponível para o banco 347 - SUDAMERIS");
    EXPECT_EQ(cobranca.TipoMovimento, TTipoMovimento::tmRemessa);

    // The header is filled to 400 characters; replacing three characters at index 76 keeps that
    // length and puts the bank code in columns 77 to 79.
    QString cabecalho = QStringLiteral("02RETORNO01COBRANCA").leftJustified(400, u' ');
    cabecalho.replace(76, 3, QStringLiteral("347"));
    const QByteArray linha = cabecalho.toLatin1() + "\r\n";
    TcbCobranca retorno;
    retorno.NomeArquivo = GravarTemporario(QStringLiteral("347.ret"), linha + linha + linha);
    EXPECT_EQ(MensagemDe([&] { retorno.LerRetorno(); }),
              u"Processamento de arquivo remessa não está disponível para o banco 347 - SUDAMERIS");
}

} // namespace

// Two slips of carteira 12 (the bank writes no remittance).
void AmostraCobranca347(TcbCobranca &cobranca)
{
    // The second number gives "12000079", sum 64, and so the check digit 11 - 9 = 2, where 78 has
    // 4.
    for (const char *nossoNumero : {"78", "79"}) {
        TcbTitulo t;
        Titulo347(t);
        t.NossoNumero = QString::fromLatin1(nossoNumero);
        cobranca.Titulos.Add(t);
    }
}
