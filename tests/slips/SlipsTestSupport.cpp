#include "SlipsTestSupport.h"

#include "slips/cbErros.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

QString CaminhoFixture(const QString &relativo)
{
    return QStringLiteral(TAVREL_FIXTURES "/slips/") + relativo;
}

QByteArray LerFixture(const QString &relativo)
{
    QFile arquivo(CaminhoFixture(relativo));
    if (!arquivo.open(QIODevice::ReadOnly)) {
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
    while (linha < linhasProduzidas.size() && linha < linhasEsperadas.size()
           && linhasProduzidas[linha] == linhasEsperadas[linha])
        ++linha;
    qsizetype coluna = 0;
    const QByteArray a = linhasProduzidas.value(linha);
    const QByteArray b = linhasEsperadas.value(linha);
    while (coluna < a.size() && coluna < b.size() && a[coluna] == b[coluna])
        ++coluna;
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
    try {
        chamada();
    } catch (const SlipError &e) {
        return e.message();
    }
    return QStringLiteral("(nada levantado)");
}
