/*
 * Joins the message from the desktop with the agency's mail settings and hands both to SmtpEnviar.
 * Enviar checks the message before it reads the settings row; problems in the message are raised,
 * while those in the settings or in the sending come back in Erro. The path of the trusted
 * certificates is shared by the whole process, read on first use and guarded by a mutex.
 */
#include "server/core/Direito.h"
#include "server/services/email/TServidorEmail.h"

#include "platform/core/Errors.h"
#include "platform/core/IniFile.h"
#include "platform/data/Connection.h"
#include "platform/rpc/server/ServerClassRegistry.h"
#include "server/core/SessaoServidor.h"
#include "server/services/email/SmtpEnvio.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <optional>

namespace {

struct Certificados {
    QMutex trava;
    // No value means not read yet; an empty text means read and not configured, so the file is not
    // loaded again.
    std::optional<QString> arquivo;
};

Certificados &certificados()
{
    static Certificados c;
    return c;
}

} // namespace

QString TServidorEmail::CertificadosConfiaveis()
{
    Certificados &c = certificados();
    QMutexLocker trava(&c.trava);
    if (!c.arquivo) {
        const QDir pasta(QCoreApplication::applicationDirPath());
        const QString nome = IniFile::load(pasta.filePath(QStringLiteral("Tavrel.ini")))
                                 .value(QStringLiteral("Servidor"), QStringLiteral("EmailCertificados"));
        // A relative name is taken from the program folder, not from the current directory; an
        // absolute one stays as it is.
        c.arquivo = nome.isEmpty() ? QString() : pasta.absoluteFilePath(nome);
    }
    return *c.arquivo;
}

void TServidorEmail::CertificadosConfiaveisDefinir(const QString &arquivo)
{
    Certificados &c = certificados();
    QMutexLocker trava(&c.trava);
    // Set before the first read, this value also keeps the settings file from being read at all.
    c.arquivo = arquivo;
}

QString TServidorEmail::Enviar(QString Mensagem, DataPacket Anexos, QString &Erro)
{
    MensagemEmail mensagem = MensagemEmail::ler(Mensagem, Anexos);
    Reader configuracoes = SessaoServidor::ConexaoPrincipal().query(
        QStringLiteral("SELECT emailservidorsmtp, emailservidorsmtpporta, emailservidorusuario, emailservidorsenha,"
                       " emailnomeexibicao, emailexibicao, emailrecebercopia FROM parametrizacaos ORDER BY id"));
    // Only the row with the lowest id is used.
    if (!configuracoes.next()) {
        Erro = QStringLiteral("As configurações da empresa não foram encontradas.");
        return {};
    }
    const auto campo = [&](int i) { return configuracoes.value(i).toString().trimmed(); };
    // The positions follow the order of the SELECT. The password alone is not trimmed, since
    // blanks may belong to it.
    ServidorSmtp servidor{campo(0), campo(1), campo(2), configuracoes.value(3).toString(), {campo(4), campo(5)},
                          CertificadosConfiaveis()};
    try {
        // An empty copy address adds nothing; several may be given, separated by ";".
        mensagem.comCopiaOculta += EnderecosLer(campo(6));
        // Called only for its check, the result is dropped. An empty sender is left to SmtpEnviar,
        // which has its own message for it.
        if (!servidor.remetente.endereco.isEmpty())
            EnderecosLer(servidor.remetente.endereco);
    } catch (const AppError &e) {
        Erro = QStringLiteral("Configurações de e-mail: %1").arg(e.message());
        return {};
    }
    const EnvioSmtp envio = SmtpEnviar(servidor, mensagem);
    Erro = envio.erro;
    return envio.status.join(QLatin1Char('\n'));
}

void TServidorEmail::Registrar(ServerClassRegistry &registro, const QString &nome)
{
    // The composer every screen with an address opens (registers, properties, contracts, reports):
    // the user writes the message, the agency's mail server sends it; no record is read here.
    registro.registerClass<TServidorEmail>(nome).method(QStringLiteral("Enviar"), &TServidorEmail::Enviar, Direito::Livre());
}
