/*
 * Opens, names and writes attachment bytes that the caller already holds, and keeps no state of
 * its own: the temporary files go into the caller's vector. The kind string decides whether the
 * bytes become a picture in the viewer form, a PDF on disk or a link. A refusal shows its message
 * and then throws SilentAbort, so there is no result to test.
 */
#include "client/attachments/AnexoArquivo.h"

#include "client/shell/Formularios.h"
#include "common/Anexos.h"
#include "common/Mensagens.h"
#include "platform/core/Errors.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryFile>
#include <QVariantMap>

namespace AnexoArquivo {

namespace {

[[noreturn]] void recusar(const QString &mensagem)
{
    MensagemInformacao(mensagem);
    throw SilentAbort();
}

} // namespace

void Abrir(const QString &extensao, const QByteArray &conteudo, const UrlAbridor &abrir,
           std::vector<std::unique_ptr<QTemporaryFile>> &temporarios)
{
    if (extensao == Anexos::Jpg) {
        Formularios::ExibirCom(QStringLiteral("TfrmAnexoVisualizar"), {{QStringLiteral("Foto"), QImage::fromData(conteudo)}});
    } else if (extensao == Anexos::Pdf) {
        // Qt replaces the XXXXXX with characters that make the name unique. The suffix stays .pdf,
        // since the desktop commonly picks the program for a file by its extension.
        auto arquivo = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("anexo-XXXXXX.pdf")));
        if (!arquivo->open() || arquivo->write(conteudo) != conteudo.size())
            recusar(QStringLiteral("Não foi possível gravar o arquivo temporário do anexo."));
        // Closing writes out the buffered bytes and lets go of the handle before another program
        // reads the file. The file itself stays on disk for as long as the object lives.
        arquivo->close();
        abrir(QUrl::fromLocalFile(arquivo->fileName()));
        // Destroying the object deletes the file, so it must outlive this call: the viewer may
        // still be loading it.
        temporarios.push_back(std::move(arquivo));
    } else if (const std::optional<QUrl> url = Anexos::LinkValidar(QString::fromUtf8(conteudo))) {
        abrir(*url);
    } else {
        recusar(QStringLiteral("Informe um endereço que comece com http:// ou https://."));
    }
}

QString NomeProposto(const QString &contratoNumero, const QString &descricao, bool pdf)
{
    QString nome = contratoNumero + QLatin1Char('-') + descricao;
    static const QString Proibidos = QStringLiteral("/\\:*?\"<>|");
    // Number "12/3" with description "a:b" as a PDF gives "12_3-a_b.pdf". Control characters are
    // replaced too, so the trim below has only outer blanks left to remove.
    for (QChar &c : nome)
        if (Proibidos.contains(c) || c < QChar(32))
            c = QLatin1Char('_');
    return nome.trimmed() + (pdf ? QStringLiteral(".pdf") : QStringLiteral(".jpg"));
}

void Gravar(const QByteArray &conteudo, const QString &destino)
{
    QFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size())
        recusar(QStringLiteral("Não foi possível gravar o arquivo '") + destino + QStringLiteral("'."));
}

} // namespace AnexoArquivo
