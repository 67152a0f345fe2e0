/*
 * Turns what the e-mail composer holds into what its two ways of sending need: JSON and a packet
 * of attachments for the server, or "name=value" lines for the mail program. The functions keep no
 * state between calls, and attachment problems come back as AppError. Attachments pass through
 * existence, total size and reading in that order, so a missing or oversized set is refused before
 * any content is loaded.
 */
#include "client/email/EnviarEmailRegras.h"

#include "common/Arquivos.h"
#include "platform/core/Errors.h"
#include "platform/core/Json.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

QString DestinatariosPessoa(const QString &email1, const QString &email2)
{
    QString destinatarios = email1.trimmed();
    // The ";" goes in even when the first address is blank; ProgramaEmailMensagem drops such empty
    // pieces when it splits the recipients.
    if (!email2.trimmed().isEmpty())
        destinatarios += QLatin1Char(';') + email2.trimmed();
    return destinatarios;
}

QString CopiaOcultaAlternar(bool programaEmail, const QString &copiaOculta, const QString &responderPara)
{
    // The whole texts are compared, so one extra address or space in the blind copies makes them
    // differ from the reply-to, and they stay.
    if (programaEmail)
        return copiaOculta == responderPara ? QString() : copiaOculta;
    return responderPara;
}

QString MensagemJson(const MensagemComposta &m)
{
    Json::Value objeto = Json::Value::object();
    objeto["to"] = Json::fromQString(m.para);
    objeto["cc"] = Json::fromQString(m.comCopia);
    objeto["bcc"] = Json::fromQString(m.comCopiaOculta);
    objeto["reply-to"] = Json::fromQString(m.responderPara);
    objeto["subject"] = Json::fromQString(m.assunto);
    objeto["html"] = Json::fromQString(m.html);
    return Json::dump(objeto);
}

void AnexosVerificar(const QStringList &arquivos)
{
    for (const QString &arquivo : arquivos)
        if (!QFileInfo(arquivo).isFile())
            throw AppError(QStringLiteral("O anexo \"%1\" não foi encontrado. O e-mail não foi enviado.").arg(arquivo));
}

QString AnexoTipo(const QString &arquivo)
{
    const QString tabela = MimeTipoObter(QFileInfo(arquivo).suffix().toLower());
    if (tabela != QLatin1String("application/octet-stream"))
        return tabela;
    // MatchExtension goes by the name alone, so the file's content is not opened to find its type.
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(arquivo, QMimeDatabase::MatchExtension);
    return tipo.isDefault() ? tabela : tipo.name();
}

DataPacket AnexosLer(const QStringList &arquivos)
{
    AnexosVerificar(arquivos);
    // Sizes are summed from the file information first, so a set that is too large never gets into
    // memory. A total equal to the limit passes; 31,981,568 bytes is refused and shown as "30,5
    // MB".
    qint64 total = 0;
    for (const QString &arquivo : arquivos)
        total += QFileInfo(arquivo).size();
    if (total > AnexosTamanhoMaximo)
        throw AppError(QStringLiteral("Os anexos somam %1 MB; o e-mail aceita no máximo %2 MB de anexos.")
                           .arg(QString::number(double(total) / (1024 * 1024), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')))
                           .arg(AnexosTamanhoMaximo / (1024 * 1024)));
    DataPacket anexos;
    anexos.fields = {{QStringLiteral("NOME"), FieldType::String, 255},
                     {QStringLiteral("TIPO"), FieldType::String, 100},
                     {QStringLiteral("CONTEUDO"), FieldType::Blob}};
    for (const QString &arquivo : arquivos) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw AppError(QStringLiteral("O anexo \"%1\" não pôde ser lido: %2").arg(arquivo, f.errorString()));
        // The values must follow the order of the fields declared above: name, type, content.
        anexos.rows.append({QFileInfo(arquivo).fileName(), AnexoTipo(arquivo), f.readAll()});
    }
    return anexos;
}

QStringList ProgramaEmailMensagem(const QString &para, const QString &assunto, const QString &corpo, const QStringList &anexos)
{
    QStringList linhas;
    // Counts only the recipients kept, so the numbering has no gaps: "ana;;bia" gives to0=ana and
    // to1=bia.
    int n = 0;
    for (const QString &destinatario : para.split(QLatin1Char(';')))
        if (!destinatario.trimmed().isEmpty())
            linhas << QStringLiteral("to%1=%2").arg(n++).arg(destinatario.trimmed());
    linhas << QStringLiteral("subject=") + assunto << QStringLiteral("body=") + corpo;
    for (qsizetype i = 0; i < anexos.size(); ++i)
        linhas << QStringLiteral("attachment%1=%2").arg(i).arg(anexos.at(i));
    return linhas;
}

QString ProgramaEmailStatus(int resultado)
{
    switch (resultado) {
    case 0:
        return QStringLiteral("E-mail entregue ao programa de e-mail com sucesso.");
    case 1:
        return QStringLiteral("E-mail não enviado.");
    default:
        return QStringLiteral("Erro ao enviar o seu e-mail.");
    }
}
