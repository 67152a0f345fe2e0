/*
 * Turns the raw bytes of a received message back into headers and contents that a test can
 * compare. PartesLer reads the whole message with ParteLer, takes the boundary from its content
 * type and passes each piece between the markers to ParteLer again. ParteLer splits headers from
 * body, decodes header words through PalavrasDecodificar and undoes the transfer encoding. One
 * level is split: a multipart inside a part stays in that part's content.
 */
#include "tests/client/email/MimeLeitura.h"

#include <QRegularExpression>

namespace {

QByteArray quotedPrintableDecodificar(const QByteArray &texto)
{
    QByteArray saida;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char c = texto.at(i);
        if (c != '=') {
            saida += c;
            continue;
        }
        // An equals sign at the end of a line is a soft break: it and the line end vanish.
        // Otherwise two hex digits follow, so "=C3=A1" becomes the two bytes of "á".
        if (texto.mid(i + 1, 2) == "\r\n") {
            i += 2;
        } else if (texto.mid(i + 1, 1) == "\n") {
            i += 1;
        } else {
            saida += char(texto.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return saida;
}

} // namespace

QString PalavrasDecodificar(const QByteArray &valor)
{
    // Captures charset, encoding letter and text. The charset is matched but not used: the bytes
    // are read as UTF-8.
    static const QRegularExpression palavra(QStringLiteral(R"(=\?([^?]+)\?([BbQq])\?([^?]*)\?=)"));
    const QString texto = QString::fromUtf8(valor);
    QString saida;
    qsizetype fim = 0;
    QRegularExpressionMatchIterator it = palavra.globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString entre = texto.mid(fim, m.capturedStart() - fim);
        // fim is 0 until the first word has been read, so text before it is kept even when blank.
        if (fim == 0 || !entre.trimmed().isEmpty())
            saida += entre; // blanks between two encoded words do not count
        const QByteArray dados = m.captured(3).toLatin1();
        saida += QString::fromUtf8(m.captured(2).toUpper() == QLatin1String("B")
                                       ? QByteArray::fromBase64(dados)
                                       : quotedPrintableDecodificar(QByteArray(dados).replace('_', ' ')));
        fim = m.capturedEnd();
    }
    return saida + texto.mid(fim);
}

ParteMime ParteLer(const QByteArray &bruto)
{
    ParteMime parte;
    qsizetype corte = bruto.indexOf("\r\n\r\n");
    const QByteArray cabecalho = corte < 0 ? bruto : bruto.left(corte);
    QByteArray corpo = corte < 0 ? QByteArray() : bruto.mid(corte + 4);
    QByteArray desdobrado = cabecalho;
    // Unfolds first: a line starting with a blank or tab continues the header above, and would
    // otherwise be dropped or read as a header of its own.
    desdobrado.replace("\r\n ", " ").replace("\r\n\t", " ");
    for (const QByteArray &linha : desdobrado.split('\n')) {
        const qsizetype doisPontos = linha.indexOf(':');
        if (doisPontos <= 0)
            continue;
        // Names are stored in lower case, so lookups must use lower case too. A repeated header
        // keeps its last value. trimmed() also removes the carriage return left by the split.
        parte.cabecalhos.insert(linha.left(doisPontos).trimmed().toLower(), PalavrasDecodificar(linha.mid(doisPontos + 1).trimmed()));
    }
    const QString codificacao = parte.cabecalhos.value("content-transfer-encoding").toLower();
    if (codificacao == QLatin1String("base64"))
        parte.conteudo = QByteArray::fromBase64(corpo);
    else if (codificacao == QLatin1String("quoted-printable"))
        parte.conteudo = quotedPrintableDecodificar(corpo);
    else
        parte.conteudo = corpo;
    return parte;
}

QList<ParteMime> PartesLer(const QByteArray &mensagem)
{
    QList<ParteMime> partes{ParteLer(mensagem)};
    static const QRegularExpression fronteira(QStringLiteral(R"re(boundary="?([^";]+)"?)re"));
    const QRegularExpressionMatch m = fronteira.match(partes.first().cabecalhos.value("content-type"));
    if (!m.hasMatch())
        return partes;
    // The boundary keeps its case, since header values are not lower-cased. The closing marker has
    // two more dashes.
    const QByteArray marca = "--" + m.captured(1).toLatin1();
    const QList<QByteArray> pedacos = mensagem.split('\n');
    QByteArray atual;
    bool dentro = false;
    for (const QByteArray &linha : pedacos) {
        const QByteArray limpa = linha.trimmed();
        if (limpa == marca || limpa == marca + "--") {
            if (dentro) {
                atual.chop(2); // the line break before the boundary belongs to it
                partes.append(ParteLer(atual));
            }
            atual.clear();
            // An opening marker starts the next part and the closing one ends reading, so text
            // before the first marker or after the last is ignored.
            dentro = limpa == marca;
            continue;
        }
        if (dentro)
            atual += linha + '\n';
    }
    return partes;
}
