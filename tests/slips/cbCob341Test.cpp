/*
 * Checks the slips of bank 341 in both directions: the printed fields and the CNAB 400 remittance
 * built from titles, and the titles read back from a return file. AmostraCobranca341 joins three
 * titles into the sample that the golden-file, repeat and refusal tests share, while other tests
 * build a single title and look at positions in the records cut by Linhas. Wherever a remittance
 * is built, a FixedClock is declared first and stays in scope, so that the text does not depend on
 * the day of the run.
 */
#include "tests/slips/AmostrasPorBanco.h"
#include "tests/slips/SlipsTestSupport.h"
#include "tests/slips/cbCob033_341_748_756Amostras.h"

#include "platform/core/Clock.h"
#include "platform/core/Windows1252.h"
#include "slips/bancos/341/cbCob341.h"
#include "slips/cbErros.h"

#include <functional>
#include <gtest/gtest.h>

using namespace AmostrasCooperativasEPrivados;

namespace {

void PreencherConta341(TcbTitulo &titulo)
{
    PreencherCedente(titulo.Cedente, QStringLiteral("341"));
    TcbCedente &cedente = titulo.Cedente;
    cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
    cedente.ComplementoMultaEnviar = QStringLiteral("Sim");
    cedente.RemessaExibirJurosMulta = QStringLiteral("Sim");
    cedente.RemessaProtestar = QStringLiteral("Sim");
    cedente.RemessaProtestarDias = QStringLiteral("5");
}

// A title of carteira 173 with the flash code A1B and two instruction lines, one in lower case.
void PreencherTituloFlash(TcbTitulo &titulo)
{
    PreencherTitulo1(titulo);
    titulo.Carteira = QStringLiteral("173 - Com Código Flash");
    // For a flash carteira the assignor code carries the flash code, which must have three
    // characters; it follows the 7 at the start of the message records, as in "7A1B09".
    titulo.Cedente.CodigoCedente = QStringLiteral("A1B");
    titulo.NossoNumero = QStringLiteral("345");
    titulo.NumeroDocumento = QStringLiteral("ALUG-0003");
    titulo.SeuNumero = QStringLiteral("1003");
    titulo.ValorDocumento = Currency::fromCents(9990);
    titulo.DataVencimento = QDate(2026, 4, 30);
    titulo.Instrucoes = {QStringLiteral("Linha um do flash"), QStringLiteral("Linha dois em minúsculas")};
}

// Cuts the remittance into records. The text ends in CRLF, so its last two characters go first;
// otherwise split would return an empty entry after the trailer and the record counts would be off
// by one.
QStringList Linhas(TcbCobranca &cobranca)
{
    return cobranca.RemessaArquivoObter().chopped(2).split(QStringLiteral("\r\n"));
}

// "61" and "62" by their two characters, the other records by their first.
QStringList TiposDeRegistro(const QStringList &linhas)
{
    QStringList tipos;
    for (const QString &linha : linhas)
        tipos << (linha.startsWith(u'6') ? linha.left(2) : linha.left(1));
    return tipos;
}

} // namespace

// Carteira 109 with the fine record, 175 with its instruction lines and 173 with flash messages.
void AmostraCobranca341(TcbCobranca &cobranca)
{
    PrepararCobranca(cobranca, TLayoutArquivo::laCNAB400);
    TcbTitulo titulo;
    PreencherConta341(titulo);
    PreencherTitulo1(titulo);
    titulo.Carteira = QStringLiteral("109");
    titulo.NossoNumero = QStringLiteral("12345678");
    // One titulo serves for the three entries, so the list must hold its own copies: the refusal
    // test still finds 12345678 on item 0 after the later changes. Other tests rely on this order:
    // 0 is carteira 109, 1 is 175 and 2 is 173.
    cobranca.Titulos.Add(titulo);
    PreencherTitulo2(titulo);
    titulo.Carteira = QStringLiteral("175 - Cobrança sem registro");
    titulo.NossoNumero = QStringLiteral("42");
    cobranca.Titulos.Add(titulo);
    PreencherTituloFlash(titulo);
    cobranca.Titulos.Add(titulo);
}

namespace {

TEST(Banco341, CodigoDaCarteiraPeloTextoExato)
{
    // The whole text must match: "175" without its description and "109 " with a trailing blank
    // both give "00", the answer for an unknown carteira, although "173" is known with and without
    // a description. The refusal test shows that the remittance then rejects the title.
    const std::pair<const char *, const char *> casos[] = {
        {"109", "109"}, {"112", "112"}, {"173", "173"}, {"173 - Com Código Flash", "173"},
        {"175 - Cobrança sem registro", "175"}, {"175", "00"}, {"109 ", "00"}, {"", "00"},
    };
    for (const auto &[carteira, codigo] : casos)
        EXPECT_EQ(TcbBanco341::CodigoCarteira(QString::fromUtf8(carteira)), QString::fromLatin1(codigo)) << carteira;
}

// Agency 0057, account 12345-6: the digit is Modulo10 of agency, account, carteira and our number.
TEST(Banco341, DigitoCampoLivreECamposImpressos)
{
    struct Caso {
        const char *carteira;
        const char *nossoNumero;
        const char *digito;
        const char *campoLivre;
        const char *nossoNumeroSaida;
    };
    // The free field is carteira 3, our number 8, its digit, agency 4, account 5, another digit
    // and "000", 25 in all. In the first row 0057 12345 109 12345678 sums to 80 by Modulo10, so
    // the digit is 0. The 7 after the account is not the account digit 6 but Modulo10 of
    // 005712345: sum 23, and 30 - 23 = 7.
    const Caso casos[] = {
        {"109", "12345678", "0", "1091234567800057123457000", "109/12345678-0"},
        {"175 - Cobrança sem registro", "42", "1", "1750000004210057123457000", "175/00000042-1"},
        {"173 - Com Código Flash", "345", "3", "1730000034530057123457000", "173/00000345-3"},
    };
    for (const Caso &c : casos) {
        TcbTitulo titulo;
        PreencherConta341(titulo);
        titulo.Carteira = QString::fromUtf8(c.carteira);
        titulo.NossoNumero = QString::fromLatin1(c.nossoNumero);
        const TcbBanco341 banco;
        EXPECT_EQ(banco.CalcularDigitoNossoNumero(titulo), QString::fromLatin1(c.digito)) << c.carteira;
        EXPECT_EQ(banco.GetCampoLivreCodigoBarra(titulo), QString::fromLatin1(c.campoLivre)) << c.carteira;
        titulo.CapturarCodigo();
        EXPECT_EQ(titulo.NossoNumeroSaida, QString::fromLatin1(c.nossoNumeroSaida));
        EXPECT_EQ(titulo.Cedente.AgenciaCodigoCedente, QStringLiteral("0057/12345-6"));
        EXPECT_EQ(titulo.CarteiraSaida, QString::fromLatin1(c.nossoNumeroSaida).left(3));
    }
    TcbTitulo flash;
    PreencherConta341(flash);
    PreencherTituloFlash(flash);
    // After bank and currency, the free field 17300 0003453005 7123457000 is spread over the first
    // three groups, which end in their own check digits 4, 5 and 1. The last group joins the
    // due-date factor 1432 and the amount 99,90 as 0000009990.
    EXPECT_EQ(flash.CodigoBarra().LinhaDigitavel(), QStringLiteral("34191.73004 00034.530055 71234.570001 6 14320000009990"));
}

TEST(Banco341, RemessaIgualAoArquivoPadrao)
{
    const FixedClock relogio(momento);
    TcbCobranca cobranca;
    AmostraCobranca341(cobranca);
    CompararComArquivoPadrao(Windows1252::encode(cobranca.RemessaArquivoObter()), QStringLiteral("341/remessa-cnab400-dois-titulos.rem"));
}

// The flash lines are built on a copy: the titles keep their instruction lines and a second call
// writes the same text.
TEST(Banco341, DuasVezesDaOMesmoTexto)
{
    const FixedClock relogio(momento);
    TcbCobranca cobranca;
    AmostraCobranca341(cobranca);
    const QString primeira = cobranca.RemessaArquivoObter();
    EXPECT_EQ(cobranca.RemessaArquivoObter(), primeira);
    EXPECT_EQ(cobranca.Titulos.Items(2).Instrucoes,
              QStringList({QStringLiteral("Linha um do flash"), QStringLiteral("Linha dois em minúsculas")}));
}

TEST(Banco341, RegistrosPorCarteira)
{
    struct Caso {
        const char *descricao;
        std::function<void(TcbTitulo &)> preparar;
        QStringList tipos;
    };
    // Returns a function that sets carteira, flash code and fine switch. The inner [=] copies the
    // three pointers; capturing them by reference would leave them dangling once comCarteira has
    // returned.
    const auto comCarteira = [](const char *carteira, const char *flash, const char *multa) {
        return [=](TcbTitulo &t) {
            t.Carteira = QString::fromUtf8(carteira);
            t.Cedente.CodigoCedente = QString::fromLatin1(flash);
            t.Cedente.ComplementoMultaEnviar = QString::fromLatin1(multa);
        };
    };
    // The rows fix these rules: 173 opens with 61 and the other carteiras with 1; the fine record
    // 2 comes for 109 and 112, but not for 173 or 175 even with "Sim"; a flash code counts for 112
    // and 173 but not for 175. Two instruction lines give six records 7, because four inserted
    // lines stand between the first and the second; with no instruction lines five are left.
    const Caso casos[] = {
        {"109 com multa", comCarteira("109", "", "Sim"), {"0", "1", "2", "9"}},
        {"109 sem multa", comCarteira("109", "", "Não"), {"0", "1", "9"}},
        {"175 sem multa nem flash", comCarteira("175 - Cobrança sem registro", "A1B", "Sim"), {"0", "1", "62", "9"}},
        {"173 sem flash", comCarteira("173", "", "Sim"), {"0", "61", "62", "9"}},
        {"173 com flash e duas linhas", comCarteira("173 - Com Código Flash", "A1B", "Sim"),
         {"0", "61", "7", "7", "7", "7", "7", "7", "9"}},
        {"112 com flash e multa", comCarteira("112", "A1B", "Sim"), {"0", "1", "2", "7", "7", "7", "7", "7", "7", "9"}},
        {"173 com flash e sem instruções",
         [&](TcbTitulo &t) {
             comCarteira("173 - Com Código Flash", "A1B", "Sim")(t);
             t.Instrucoes.clear();
         },
         {"0", "61", "7", "7", "7", "7", "7", "9"}},
    };
    for (const Caso &c : casos) {
        const FixedClock relogio(momento);
        TcbCobranca cobranca;
        PrepararCobranca(cobranca, TLayoutArquivo::laCNAB400);
        TcbTitulo titulo;
        PreencherConta341(titulo);
        PreencherTitulo1(titulo);
        titulo.NossoNumero = QStringLiteral("12345678");
        // Runs after the base values are set, so that the case's carteira, flash code and fine
        // switch replace them.
        c.preparar(titulo);
        cobranca.Titulos.Add(titulo);
        const QStringList linhas = Linhas(cobranca);
        EXPECT_EQ(TiposDeRegistro(linhas), c.tipos) << c.descricao;
        // Columns 395 to 400 number the records from 1 across all types, header and trailer
        // included: for 173 with flash and two lines the trailer is number 9.
        for (qsizetype i = 0; i < linhas.size(); ++i)
            EXPECT_EQ(linhas[i].mid(394, 6).toInt(), i + 1) << c.descricao;
    }
}

// Field codes 09, 01, 03, 38, 05 for lines 0 to 4, then 10, 11 and 12 for line 5 and two blank lines.
// The inserted lines 1, 2 and 4 go as they stand; the amount uses the pt_BR currency format.
TEST(Banco341, MensagensFlash)
{
    const FixedClock relogio(momento);
    TcbCobranca cobranca;
    PrepararCobranca(cobranca, TLayoutArquivo::laCNAB400);
    TcbTitulo titulo;
    PreencherConta341(titulo);
    PreencherTituloFlash(titulo);
    titulo.ValorDocumento = Currency::fromCents(123456);
    cobranca.Titulos.Add(titulo);
    const QStringList linhas = Linhas(cobranca);
    // Header, record 61, six records 7 and trailer. It is an ASSERT because the checks below index
    // up to linhas[7], which a shorter file would not have.
    ASSERT_EQ(linhas.size(), 9);
    const QString codigos[] = {QStringLiteral("09"), QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("38"), QStringLiteral("05"), QStringLiteral("10")};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(linhas[2 + i].mid(0, 6), QStringLiteral("7A1B") + codigos[i]);
    EXPECT_EQ(linhas[2].mid(6, 98).trimmed(), QStringLiteral("LINHA UM DO FLASH"));
    // Not trimmed, because the place counts: the payment line starts after ten blanks, at index
    // 16.
    EXPECT_EQ(linhas[3].mid(6, 10), QString(10, u' '));
    EXPECT_EQ(linhas[3].mid(16, 11), QStringLiteral("34191.73004"));
    EXPECT_EQ(linhas[5].mid(6, 98).trimmed(), QStringLiteral("R$ 1.234,56"));
    EXPECT_EQ(linhas[7].mid(6, 98).trimmed(), QStringLiteral("LINHA DOIS EM MINUSCULAS"));
    EXPECT_EQ(linhas[7].mid(134, 2), QStringLiteral("11"));
    EXPECT_EQ(linhas[7].mid(264, 2), QStringLiteral("12"));
    EXPECT_EQ(linhas[7].mid(136, 98), QString(98, u' '));
}

TEST(Banco341, Carteira112SemNumeroBancarioLevaBrancosNaLinhaDigitavel)
{
    const FixedClock relogio(momento);
    for (const char *exibir : {"Sim", "Não"}) {
        TcbCobranca cobranca;
        PrepararCobranca(cobranca, TLayoutArquivo::laCNAB400);
        TcbTitulo titulo;
        PreencherConta341(titulo);
        PreencherTitulo1(titulo);
        titulo.Carteira = QStringLiteral("112");
        titulo.NossoNumero = QStringLiteral("12345678");
        titulo.Cedente.CodigoCedente = QStringLiteral("A1B");
        titulo.Cedente.RemessaExibirNumeroBancario = QString::fromUtf8(exibir);
        cobranca.Titulos.Add(titulo);
        const QString linha1 = Linhas(cobranca)[4].mid(16, 54);
        EXPECT_EQ(linha1.trimmed().isEmpty(), QByteArray(exibir) == "Não") << exibir;
    }
}

TEST(Banco341, RemessasRecusadas)
{
    const FixedClock relogio(momento);
    // The sample function goes in together with the changes and the exact messages expected, and
    // the indexes follow the order of the sample. Two values are one past their limit: nine digits
    // for an our number of eight, and 100 for protest days of two digits. A carteira or flash code
    // that does not fit stops the whole file instead of writing a doubtful record.
    VerificarRemessasRecusadas(AmostraCobranca341, {
        {"ocorrência sem instrução do banco",
         [](TcbCobranca &c) { c.Titulos.Items(0).TipoOcorrencia = TTipoOcorrencia::toRemessaAlterarNomeEnderecoSacado; },
         "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: 1001"},
        RecusaDeOutroBanco(1, "033", "Titulo não pertence ao banco 341 - Banco Itaú S.A."),
        {"carteira que não é do banco, que sairia sem registro",
         [](TcbCobranca &c) { c.Titulos.Items(1).Carteira = QStringLiteral("175"); },
         "Carteira \"175\" do título ALUG-0002 não é uma carteira do banco 341."},
        {"nosso número de nove dígitos",
         [](TcbCobranca &c) { c.Titulos.Items(0).NossoNumero = QStringLiteral("123456789"); },
         "Valor não cabe no arquivo de remessa: nosso número do título ALUG-0001"},
        {"protesto a mais de 99 dias",
         [](TcbCobranca &c) { c.Titulos.Items(0).Cedente.RemessaProtestarDias = QStringLiteral("100"); },
         "Valor não cabe no arquivo de remessa: dias de protesto do título ALUG-0001"},
        {"código flash que não tem três caracteres",
         [](TcbCobranca &c) { c.Titulos.Items(2).Cedente.CodigoCedente = QStringLiteral("A1"); },
         "O código flash do título ALUG-0003 deve ter 3 caracteres: \"A1\"."},
        RecusaDoLayout(TLayoutArquivo::laCNAB240, "Layout de arquivo não suportado por este banco."),
    });
}

TEST(Banco341, MotivoDeRejeicaoEOTextoDoUltimoParEncontrado)
{
    // Codes are read as pairs of characters. "  1403  " holds 14 and 03 and gives the text of 03,
    // the later one, though 14 alone has a text of its own. Blanks give an empty text, and "11"
    // shows that fewer than eight characters will do. The tab and the double blank in the expected
    // texts are part of the output.
    const std::pair<const char *, const char *> casos[] = {
        {"        ", ""},
        {"14      ", "NOSSO NÚMERO - NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
        {"  1403  ", "AG. COBRADORA - NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA  PELO CEP OU CEP INVÁLIDO"},
        {"990102  ", "FLASH INVÁLIDO - CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},
        {"11", "CEP\t- CEP NÃO NUMÉRICO"},
    };
    for (const auto &[motivos, texto] : casos)
        EXPECT_EQ(TcbBanco341::VerificaMotivoRejeicaoComando(QString::fromLatin1(motivos)), QString::fromUtf8(texto))
            << motivos;
}

void VerificarRetorno(const TcbCobranca &cobranca)
{
    EXPECT_EQ(cobranca.NumeroArquivo, 42);
    EXPECT_EQ(cobranca.DataArquivo, QDate(2026, 3, 20));
    // Stops here on a wrong count, since Items(1) below needs two titles.
    ASSERT_EQ(cobranca.Titulos.Count(), 2);
    const TcbTitulo &pago = cobranca.Titulos.Items(0);
    EXPECT_EQ(pago.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(pago.TipoOcorrencia, TTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(pago.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(pago.ValorDocumento, Currency::fromUnits(100)); // the face value: the discount is an output of its own
    EXPECT_EQ(pago.ValorDesconto, Currency::fromUnits(5));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(pago.ValorMoraJuros, Currency::fromCents(41));
    EXPECT_EQ(pago.ValorOutrosCreditos, Currency::fromCents(1234));
    EXPECT_EQ(pago.DataOcorrencia, QDate(2026, 3, 18));
    EXPECT_EQ(pago.DataCredito, QDate(2026, 3, 19));
    EXPECT_EQ(pago.NossoNumero, QStringLiteral("12345678"));
    EXPECT_EQ(pago.Carteira, QStringLiteral("109"));
    EXPECT_EQ(pago.EspecieDocumento, TEspecieDocumento::edOutros);
    EXPECT_EQ(pago.Cedente.ContaBancaria.NumeroConta, QStringLiteral("12345"));
    EXPECT_EQ(pago.Cedente.DigitoCodigoCedente, QStringLiteral("6"));
    EXPECT_EQ(pago.Cedente.Nome, QStringLiteral("IMOBILIARIA HORIZONTE LTDA"));
    EXPECT_EQ(pago.Sacado.TipoInscricao, TTipoInscricao::tiOutro);
    EXPECT_TRUE(pago.DescricaoMotivoRejeicaoComando.isEmpty());

    const TcbTitulo &recusado = cobranca.Titulos.Items(1);
    EXPECT_EQ(recusado.TipoOcorrencia, TTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.DescricaoOcorrenciaOriginal, QStringLiteral("03-ENTRADA REJEITADA (NOTA 20 - TABELA 1)"));
    // Kept with its blanks, all eight positions; the description checked next is the text of 03,
    // the last pair.
    EXPECT_EQ(recusado.MotivoRejeicaoComando, QStringLiteral("  1403  "));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
              QStringLiteral("AG. COBRADORA - NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA  PELO CEP OU CEP INVÁLIDO"));
    EXPECT_EQ(recusado.EspecieDocumento, TEspecieDocumento::edDuplicataMercantil);
    EXPECT_FALSE(recusado.DataCredito.isValid()); // read only for a payment
}

TEST(Banco341, RetornoEmCrLfELf)
{
    VerificarRetornoEmCrLfELf(QStringLiteral("341/retorno-cnab400-ocorrencias.ret"), VerificarRetorno);
}

TEST(Banco341, RetornoCnab240ERecusadoEmVezDeVazio)
{
    // A layout this bank does not read must end in an error message, because an empty list of
    // titles would look like a return with nothing in it.
    EXPECT_EQ(MensagemDoRetornoCnab240(QStringLiteral("341")), u"Layout de arquivo não suportado por este banco.");
}

} // namespace
