/*
 * Tests how TcbCobranca reads a return file and writes a remittance, with two small drivers in
 * place of real banks. The collection receives Localizar, which maps a bank code to a driver and
 * notes the code asked for; the driver notes the lines it was given. Both notes go into the shared
 * `ultimaLeitura`, which the tests then inspect. Return files come from fixtures rewritten to a
 * temporary file with the wanted line ends, while remittances start from a collection holding one
 * title of the chosen bank.
 */
#include "tests/slips/SlipsTestSupport.h"

#include "slips/cbCobranca.h"
#include "slips/cbErros.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {


// What the test drivers saw of the last call; one test at a time uses them.
struct Leitura {
    // Written by Localizar even when it finds no driver, so an empty text means that no lookup
    // took place.
    QString codigo;
    QStringList linhas;
} ultimaLeitura;

// The drivers are created by the register's factory and the tests never hold one, so what a driver
// saw has to be left in a global.
class DriverDeTeste : public TcbBancoDriver {
public:
    bool LerRetorno(TcbCobranca &, const QStringList &Retorno) const override
    {
        ultimaLeitura.linhas = Retorno;
        return true;
    }
    bool GerarRemessa(TcbCobranca &, QStringList &Remessa) const override
    {
        // The trailing blank shows whether lines are trimmed on the way out, and the Ç shows which
        // encoding reaches the file.
        Remessa << QStringLiteral("CABEÇALHO ") << QStringLiteral("9");
        return true;
    }
};

// Stands for a bank that has both operations but not this layout: reading returns false, and
// writing reports success without adding a line. The collection must turn both into an error.
class DriverSemLayout : public TcbBancoDriver {
public:
    bool LerRetorno(TcbCobranca &, const QStringList &) const override { return false; }
    bool GerarRemessa(TcbCobranca &, QStringList &) const override { return true; }
};

// Code 123 gives the recording driver, 456 the one without a layout, and any other code null,
// meaning a bank without a driver. The entries are static because their addresses are returned.
const BancoRegistrado *Localizar(QStringView codigo)
{
    static const BancoRegistrado teste{u"123", [] { return std::unique_ptr<TcbBancoDriver>(new DriverDeTeste); }};
    static const BancoRegistrado semLayout{u"456", [] { return std::unique_ptr<TcbBancoDriver>(new DriverSemLayout); }};
    ultimaLeitura.codigo = codigo.toString();
    if (codigo == u"123")
        return &teste;
    if (codigo == u"456")
        return &semLayout;
    return nullptr;
}

enum class FimDeLinha { CrLf, Lf, Cr };

// The fixture is stored with CR LF and converted here, so the same content is tested with each
// line end. The suffix gives each variant its own file name.
QString ArquivoDeDeteccao(const char *nome, FimDeLinha fim)
{
    QByteArray conteudo = LerFixture(QStringLiteral("deteccao/") + QString::fromLatin1(nome));
    if (fim == FimDeLinha::Lf)
        conteudo = ComFimDeLinhaLf(conteudo);
    if (fim == FimDeLinha::Cr)
        conteudo.replace("\r\n", "\r");
    const char *sufixo = fim == FimDeLinha::CrLf ? ".crlf" : fim == FimDeLinha::Lf ? ".lf" : ".cr";
    return GravarTemporario(QString::fromLatin1(nome) + QString::fromLatin1(sufixo), conteudo);
}

// One fixture and what reading it must leave behind. The layout is expected for refused files too:
// a CNAB400 remittance is refused, yet `LayoutArquivo` says laCNAB400.
struct CasoDeteccao {
    const char *arquivo;
    const char *mensagem; // after the path; empty when the file is accepted
    TLayoutArquivo layout;
    // Empty when the file must be refused before a driver is looked up.
    const char *codigoDespachado;
};

class DeteccaoDoRetorno : public ::testing::TestWithParam<FimDeLinha> {};

// Runs all six files for one kind of line end. A refusal must come as an error carrying the path,
// an accepted file must reach the driver of bank 123, and in both cases the old titles must be
// gone.
TEST_P(DeteccaoDoRetorno, TabelaDeArquivos)
{
    const CasoDeteccao casos[] = {
        {"cnab400-cobranca.ret", "", TLayoutArquivo::laCNAB400, "123"},
        {"cnab400-cobranca-cedilha.ret", "", TLayoutArquivo::laCNAB400, "123"},
        {"cnab400-remessa.ret", " não é um arquivo de retorno de cobrança com layout CNAB400", TLayoutArquivo::laCNAB400, ""},
        {"cnab240-retorno.ret", "", TLayoutArquivo::laCNAB240, "123"},
        {"cnab240-remessa.ret", " não é um arquivo de retorno de cobrança com layout CNAB240", TLayoutArquivo::laCNAB240, ""},
        {"tamanho-399.ret", " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400", TLayoutArquivo::laOutro, ""},
    };
    for (const CasoDeteccao &c : casos) {
        TcbCobranca cobranca(Localizar);
        // A leftover title and the wrong movement type are put in first, so the checks below prove
        // that LerRetorno cleared the one and, for accepted files, set the other.
        cobranca.Titulos.Add(TcbTitulo());
        cobranca.TipoMovimento = TTipoMovimento::tmRemessa;
        cobranca.NomeArquivo = ArquivoDeDeteccao(c.arquivo, GetParam());
        // Without this reset, a refused file would still show the code "123" left by the case
        // before it.
        ultimaLeitura = {};
        // "(nada levantado)" is the text MensagemDe gives when nothing is thrown, so accepted and
        // refused files share one comparison. The inner EXPECT_TRUE is reached only when
        // LerRetorno returns.
        const QString esperado = *c.mensagem ? cobranca.NomeArquivo + QString::fromUtf8(c.mensagem) : QStringLiteral("(nada levantado)");
        EXPECT_EQ(MensagemDe([&] { EXPECT_TRUE(cobranca.LerRetorno()); }), esperado) << c.arquivo;
        EXPECT_EQ(cobranca.LayoutArquivo, c.layout) << c.arquivo;
        EXPECT_EQ(cobranca.Titulos.Count(), 0) << c.arquivo;
        EXPECT_EQ(ultimaLeitura.codigo, QString::fromLatin1(c.codigoDespachado)) << c.arquivo;
        if (!*c.mensagem) {
            EXPECT_EQ(cobranca.TipoMovimento, TTipoMovimento::tmRetorno) << c.arquivo;
            // Three lines, trailing blanks kept, no empty line for the final line break.
            ASSERT_EQ(ultimaLeitura.linhas.size(), 3) << c.arquivo;
            // Equal lengths show that the blanks at the end of a line were not trimmed.
            EXPECT_EQ(ultimaLeitura.linhas[1].size(), ultimaLeitura.linhas[0].size()) << c.arquivo;
        }
    }
}

// Three line ends times six files make eighteen reads.
INSTANTIATE_TEST_SUITE_P(FinsDeLinha, DeteccaoDoRetorno, ::testing::Values(FimDeLinha::CrLf, FimDeLinha::Lf, FimDeLinha::Cr));

TEST(LerRetorno, CedilhaLidaEmWindows1252)
{
    TcbCobranca cobranca(Localizar);
    cobranca.NomeArquivo = ArquivoDeDeteccao("cnab400-cobranca-cedilha.ret", FimDeLinha::CrLf);
    ASSERT_TRUE(cobranca.LerRetorno());
    EXPECT_TRUE(ultimaLeitura.linhas[0].startsWith(u"02RETORNO01COBRANÇA"));
}

// With the mark at the start the file must be read as UTF-8, not Windows-1252.
TEST(LerRetorno, ArquivoComMarcaDeOrdemDeBytesEmUtf8)
{
    QByteArray conteudo = LerFixture(QStringLiteral("deteccao/cnab400-cobranca-cedilha.ret"));
    // The single byte C7 becomes the two bytes C3 87, so the line is now longer in bytes than in
    // characters.
    conteudo.replace('\xC7', "\xC3\x87");
    TcbCobranca cobranca(Localizar);
    cobranca.NomeArquivo = GravarTemporario(QStringLiteral("bom.ret"), "\xEF\xBB\xBF" + conteudo);
    ASSERT_TRUE(cobranca.LerRetorno());
    // Counts characters: the mark must be dropped and each two-byte Ç counted once, or the line
    // would exceed 400.
    EXPECT_EQ(ultimaLeitura.linhas[0].size(), 400);
    EXPECT_TRUE(ultimaLeitura.linhas[0].startsWith(u"02RETORNO01COBRANÇA"));
}

// Too few lines is not an error: the call returns false and leaves layout and movement type as
// they were. The title collection is emptied all the same.
TEST(LerRetorno, DuasLinhasDevolvemFalsoSemMudarNada)
{
    TcbCobranca cobranca(Localizar);
    cobranca.Titulos.Add(TcbTitulo());
    cobranca.LayoutArquivo = TLayoutArquivo::laOutro;
    cobranca.TipoMovimento = TTipoMovimento::tmRemessa;
    cobranca.NomeArquivo = ArquivoDeDeteccao("duas-linhas.ret", FimDeLinha::CrLf);
    EXPECT_FALSE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.Titulos.Count(), 0);
    EXPECT_EQ(cobranca.LayoutArquivo, TLayoutArquivo::laOutro);
    EXPECT_EQ(cobranca.TipoMovimento, TTipoMovimento::tmRemessa);
}

TEST(LerRetorno, RecusasDoQuadro)
{
    TcbCobranca cobranca(Localizar);
    cobranca.NomeArquivo = QStringLiteral("/nao/existe/retorno.ret");
    EXPECT_EQ(MensagemDe([&] { cobranca.LerRetorno(); }), u"O arquivo /nao/existe/retorno.ret não foi localizado");

    // Built without Localizar, so bank 999 is looked up through the collection's default register.
    TcbCobranca comRegistroReal;
    comRegistroReal.NomeArquivo = ArquivoDeDeteccao("banco-999.ret", FimDeLinha::CrLf);
    EXPECT_EQ(MensagemDe([&] { comRegistroReal.LerRetorno(); }),
              u"Processamento de arquivos remessa / retorno para o banco 999 não está disponível");

    // A driver that does not read the layout must not look like an empty return.
    QByteArray conteudo = LerFixture(QStringLiteral("deteccao/cnab400-cobranca.ret"));
    // Offset 76 is where the header of this CNAB400 file holds the bank code. Three characters
    // replace three, so the line stays 400 wide and only the driver changes, to DriverSemLayout.
    conteudo.replace(76, 3, "456");
    cobranca.NomeArquivo = GravarTemporario(QStringLiteral("sem-layout.ret"), conteudo);
    EXPECT_EQ(MensagemDe([&] { cobranca.LerRetorno(); }), u"Layout de arquivo não suportado por este banco.");
}

// A remittance has no file to take the bank from; it comes from the assignor's account in the
// title, so one title with just a bank code is enough to pick a driver.
TcbCobranca CobrancaDoBanco(const char *banco)
{
    TcbCobranca cobranca(Localizar);
    TcbTitulo titulo;
    titulo.Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(banco));
    cobranca.Titulos.Add(titulo);
    return cobranca;
}

// Writing turns the movement type into tmRemessa, except that tmRemessaTeste is kept so a test
// remittance stays one. The last line also ends in CR LF.
TEST(RemessaArquivoObter, LinhasTerminadasEmCrLfETipoDeMovimento)
{
    const std::pair<TTipoMovimento, TTipoMovimento> movimentos[] = {
        {TTipoMovimento::tmRetorno, TTipoMovimento::tmRemessa},
        {TTipoMovimento::tmRetornoTeste, TTipoMovimento::tmRemessa},
        {TTipoMovimento::tmOutro, TTipoMovimento::tmRemessa},
        {TTipoMovimento::tmRemessa, TTipoMovimento::tmRemessa},
        {TTipoMovimento::tmRemessaTeste, TTipoMovimento::tmRemessaTeste},
    };
    for (const auto &[antes, depois] : movimentos) {
        TcbCobranca cobranca = CobrancaDoBanco("123");
        cobranca.TipoMovimento = antes;
        EXPECT_EQ(cobranca.RemessaArquivoObter(), u"CABEÇALHO \r\n9\r\n");
        EXPECT_EQ(cobranca.TipoMovimento, depois);
    }
}

TEST(RemessaArquivoObter, Recusas)
{
    // With no title there is no bank to look up, so the refusal speaks of the empty collection.
    TcbCobranca vazia(Localizar);
    EXPECT_EQ(MensagemDe([&] { vazia.RemessaArquivoObter(); }),
              u"Não há títulos para gerar arquivo remessa.A coleção de títulos está vazia");
    // A driver that writes no line gives no file rather than an empty one.
    TcbCobranca semLinhas = CobrancaDoBanco("456");
    EXPECT_EQ(MensagemDe([&] { semLinhas.RemessaArquivoObter(); }), u"Layout de arquivo não suportado por este banco.");
    TcbCobranca semDriver = CobrancaDoBanco("999");
    EXPECT_EQ(MensagemDe([&] { semDriver.RemessaArquivoObter(); }),
              u"Processamento de arquivos remessa / retorno para o banco 999 não está disponível");
}

// The first half checks that an existing file is replaced by the encoded text, the second that a
// failed generation leaves the existing file untouched.
TEST(GerarRemessa, GravaEmWindows1252ESoQuandoCompleta)
{
    TcbCobranca cobranca = CobrancaDoBanco("123");
    cobranca.NomeArquivo = GravarTemporario(QStringLiteral("remessa.rem"), "anterior");
    EXPECT_TRUE(cobranca.GerarRemessa());
    QFile gravado(cobranca.NomeArquivo);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    // The literal is split after \xC7 because the A of "ALHO" is itself a hex digit and would be
    // read as part of the escape.
    EXPECT_EQ(gravado.readAll(), QByteArray("CABE\xC7" "ALHO \r\n9\r\n"));
    // Closed so that the next open reads the file again from its start.
    gravado.close();

    TcbCobranca semLinhas = CobrancaDoBanco("456");
    // Same path on purpose: opening the target before the lines are known to exist would have
    // emptied the good file.
    semLinhas.NomeArquivo = cobranca.NomeArquivo;
    EXPECT_THROW(semLinhas.GerarRemessa(), SlipError);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    EXPECT_EQ(gravado.readAll(), QByteArray("CABE\xC7" "ALHO \r\n9\r\n"));
}

} // namespace
