/*
 * Shared helpers that load fixtures, compare produced bytes with golden files and turn refusals
 * into comparable text. Remittances and returns are run through a TcbCobranca; file comparisons
 * end in CompararComArquivoPadrao and refusal tables in MensagemDe. Failures are recorded inside
 * the helpers, so a fatal assertion here leaves only the helper, and the calling test goes on
 * unless it checks. Temporary files share one folder, so two contents that must coexist need
 * different names.
 */
#include "tests/slips/SlipsTestSupport.h"

#include "platform/core/Windows1252.h"
#include "slips/cbBancoDriver.h"
#include "slips/cbCobranca.h"
#include "slips/cbErros.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

QString CaminhoFixture(const QString &relativo)
{
    return QStringLiteral(TAVREL_FIXTURES "/slips/") + relativo;
}

QByteArray LerFixture(const QString &relativo)
{
    QFile arquivo(CaminhoFixture(relativo));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        // The failure is not fatal: the caller goes on with empty bytes, and the test is already
        // marked as failed.
        ADD_FAILURE() << "fixture ausente: " << arquivo.fileName().toStdString();
        return {};
    }
    return arquivo.readAll();
}

void CompararComArquivoPadrao(const QByteArray &produzido, const QString &relativo)
{
    const QByteArray esperado = LerFixture(relativo);
    if (produzido == esperado)
        return;
    const QList<QByteArray> linhasProduzidas = produzido.split('\n');
    const QList<QByteArray> linhasEsperadas = esperado.split('\n');
    qsizetype linha = 0;
    // Stops at the first difference or at the end of the shorter text. In the second case linha is
    // one past that text's last line, and value() below answers an empty array instead of reading
    // out of range.
    while (linha < linhasProduzidas.size() && linha < linhasEsperadas.size()
           && linhasProduzidas[linha] == linhasEsperadas[linha])
        ++linha;
    qsizetype coluna = 0;
    const QByteArray a = linhasProduzidas.value(linha);
    const QByteArray b = linhasEsperadas.value(linha);
    while (coluna < a.size() && coluna < b.size() && a[coluna] == b[coluna])
        ++coluna;
    // Only the base name is kept, so the copy lands in the working directory, and golden files of
    // the same name in two bank folders overwrite each other's copy.
    const QString copia = QFileInfo(relativo).fileName() + QStringLiteral(".produzido");
    QFile saida(copia);
    if (saida.open(QIODevice::WriteOnly))
        saida.write(produzido);
    ADD_FAILURE() << relativo.toStdString() << " difere na linha " << linha + 1 << ", posição " << coluna + 1
                  << "\n esperado: " << b.toStdString() << "\n produzido: " << a.toStdString()
                  << "\n (cópia em " << QFileInfo(copia).absoluteFilePath().toStdString() << ")";
}

QString GravarTemporario(const QString &nome, const QByteArray &conteudo)
{
    // Created on the first call and removed with the program's static objects. Writing the same
    // name again replaces the earlier content.
    static QTemporaryDir pasta;
    const QString caminho = pasta.filePath(nome);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size())
        ADD_FAILURE() << "não gravou " << caminho.toStdString();
    return caminho;
}

QByteArray ComFimDeLinhaLf(const QByteArray &crLf)
{
    QByteArray lf = crLf;
    return lf.replace("\r\n", "\n");
}

QString MensagemDe(const std::function<void()> &chamada)
{
    // Only SlipError becomes text; another exception passes through and fails the test by itself.
    try {
        chamada();
    } catch (const SlipError &e) {
        return e.message();
    }
    return QStringLiteral("(nada levantado)");
}

void CompararRemessaComArquivoPadrao(void (*preencher)(TcbCobranca &), const QString &arquivoPadrao)
{
    TcbCobranca cobranca;
    preencher(cobranca);
    const QString texto = cobranca.RemessaArquivoObter();
    CompararComArquivoPadrao(Windows1252::encode(texto), arquivoPadrao);
    EXPECT_EQ(cobranca.RemessaArquivoObter(), texto);

    // The empty file serves to obtain a path. The slash becomes a hyphen because the temporary
    // folder has no bank subfolders: "001/x.rem" is written as "001-x.rem".
    cobranca.NomeArquivo = GravarTemporario(QString(arquivoPadrao).replace(u'/', u'-'), QByteArray());
    ASSERT_TRUE(cobranca.GerarRemessa());
    QFile gravado(cobranca.NomeArquivo);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    CompararComArquivoPadrao(gravado.readAll(), arquivoPadrao);
}

void LerRetornoFixture(TcbCobranca &cobranca, const QString &fixture, bool comLf)
{
    QByteArray conteudo = LerFixture(fixture);
    if (comLf)
        conteudo = ComFimDeLinhaLf(conteudo);
    cobranca.NomeArquivo = GravarTemporario(QString(fixture).replace(u'/', u'-') + (comLf ? QStringLiteral("-lf") : QStringLiteral("-crlf")), conteudo);
    ASSERT_TRUE(cobranca.LerRetorno());
}

void VerificarRetornoEmCrLfELf(const QString &fixture, void (*verificar)(const TcbCobranca &cobranca))
{
    for (const bool comLf : {false, true}) {
        SCOPED_TRACE(comLf ? "LF" : "CR LF");
        TcbCobranca cobranca;
        LerRetornoFixture(cobranca, fixture, comLf);
        // A failed ASSERT in LerRetornoFixture returns from that function alone; without this
        // check `verificar` would index titles that were not read.
        if (::testing::Test::HasFatalFailure())
            return;
        verificar(cobranca);
    }
}

QString MensagemDoRetornoCnab240(const QString &banco)
{
    TcbCobranca cobranca;
    cobranca.NomeArquivo = GravarTemporario(banco + QStringLiteral("-240.ret"), TextLines::joinCrLf(RetornoCnab240(banco)));
    const QString mensagem = MensagemDe([&] { cobranca.LerRetorno(); });
    EXPECT_EQ(cobranca.Titulos.Count(), 0);
    return mensagem;
}

QStringList LinhasDoRetorno(const QString &fixture)
{
    QStringList linhas = Windows1252::decode(LerFixture(fixture)).split(QStringLiteral("\r\n"));
    linhas.removeLast(); // after the last CR LF
    return linhas;
}

QStringList RetornoCnab240(const QString &banco)
{
    // The code must have three characters to keep the line at 240. Offset 142 is position 143,
    // where "2" marks a return and "1" a remittance.
    return {QString(240, u' ').replace(0, 3, banco).replace(142, 1, QStringLiteral("2")), QString(240, u'3'),
            QString(240, u'9')};
}

void VerificarRemessasRecusadas(void (*preencher)(TcbCobranca &), std::initializer_list<RecusaDeRemessa> casos)
{
    // The single braced RecusaDeAmostra selects the other overload, which does the work.
    for (const RecusaDeRemessa &c : casos)
        VerificarRemessasRecusadas({{c.descricao, preencher, c.alterar, c.mensagem}});
}

RecusaDeRemessa RecusaDoLayout(TLayoutArquivo layout, const char *mensagem)
{
    return {layout == TLayoutArquivo::laCNAB240 ? "CNAB 240" : "outro layout",
            [layout](TcbCobranca &c) { c.LayoutArquivo = layout; }, mensagem};
}

RecusaDeRemessa RecusaDeOutroBanco(int titulo, const char *banco, const char *mensagem)
{
    // The capture copies the pointer `banco`, not its text, so the text must outlive the case; a
    // string literal does.
    return {"título de outro banco",
            [=](TcbCobranca &c) { c.Titulos.Items(titulo).Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(banco)); },
            mensagem};
}

RecusaDeRemessa RecusaDeBaixa(int titulo, const char *mensagem)
{
    return {"baixa", [titulo](TcbCobranca &c) { c.Titulos.Items(titulo).TipoOcorrencia = TTipoOcorrencia::toRemessaBaixar; },
            mensagem};
}

void VerificarRemessasRecusadas(std::initializer_list<RecusaDeAmostra> casos)
{
    for (const RecusaDeAmostra &c : casos) {
        TcbCobranca cobranca;
        c.preencher(cobranca);
        c.alterar(cobranca);
        EXPECT_EQ(MensagemDe([&] { cobranca.RemessaArquivoObter(); }), QString::fromUtf8(c.mensagem)) << c.descricao;
    }
}

void VerificarRetornosRecusados(const TcbBancoDriver &banco, std::initializer_list<RecusaDeRetorno> casos)
{
    for (const RecusaDeRetorno &c : casos) {
        TcbCobranca cobranca;
        cobranca.NomeArquivo = QStringLiteral("retorno.ret");
        // The title is there beforehand so that a count of zero proves the reader emptied the
        // collection, not merely that it added nothing.
        cobranca.Titulos.Add(TcbTitulo());
        const QString mensagem = MensagemDe([&] {
            if (!banco.LerRetorno(cobranca, c.linhas))
                throw SlipError(QStringLiteral("(falso)"));
        });
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(cobranca.Titulos.Count(), 0) << c.mensagem;
    }
}

QStringList ComCabecalhoTrocado(QStringList linhas, int inicio, QStringView texto)
{
    // Overwrites as many characters as `texto` has, so the header keeps its length while the text
    // fits inside it.
    linhas[0].replace(inicio - 1, texto.size(), texto.toString());
    return linhas;
}

QStringList ComCabecalhoCurto(QStringList linhas)
{
    linhas[0].chop(1);
    return linhas;
}
