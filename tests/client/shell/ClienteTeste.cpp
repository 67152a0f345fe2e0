/*
 * Sets up and supervises the surroundings in which the client runs inside a test: a shared
 * QApplication, a temporary installation with its INI file and database, and helpers that wait for
 * the main window or end a run that is stuck. The installation's constructor writes the INI keys
 * before it points the INI folder there, then opens the connection through which the first user is
 * created. The options it hands out name that same INI file and the copied server program, so
 * client and server share one configuration.
 */
#include "tests/client/shell/ClienteTeste.h"

#include "client/shell/Globais.h"
#include "client/shell/Principal.h"
#include "tests/client/shell/Roteiro.h"
#include "platform/core/IniFile.h"
#include "server/core/PrimeiroUsuario.h"
#include "server/shared/ArquivoIni.h"
#include "server/shared/TLogin.h"
#include "tests/support/FreePort.h"
#include "tests/support/PaginasWebTeste.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

QApplication &ClienteAplicacao()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static rather than locals.
    static int argc = 1;
    static char nome[] = "test_client_shell";
    static char *argv[] = {nome, nullptr};
    // Never destroyed: its end would run after the SQL module's own statics are gone.
    static QApplication *app = [] {
        paginasWebPreparar();
        return new QApplication(argc, argv);
    }();
    QApplication::setApplicationVersion(QStringLiteral("0.1.0.0"));
    return *app;
}

bool ProcessoVivo(qint64 pid)
{
    // Signal 0 delivers nothing and only checks that the process can be signalled. Zero and
    // negative ids address process groups, so they are refused first.
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray texto = stat.readAll();
    // The state letter follows the command name, which may itself hold spaces or parentheses, so
    // the search goes from the last ')'. In "12 (a b) Z 1" the character two places after it is Z,
    // a zombie.
    return texto.mid(texto.lastIndexOf(')') + 2, 1) != "Z";
}

void RoteiroPerdido(const ScriptedPrompts &prompts)
{
    QStringList abertas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            abertas << QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"") + w->windowTitle() + u'"';
    ADD_FAILURE() << "o roteiro não terminou; janelas abertas: " << abertas.join(QStringLiteral(", ")).toStdString()
                  << "; mensagens: " << prompts.texts().join(QStringLiteral(" | ")).toStdString();
    QApplication::closeAllWindows();
    QCoreApplication::exit(99);
}

void AposPrimeiraPintura(std::function<void(TfrmPrincipal &)> trabalho)
{
    QuandoAparecer<TfrmPrincipal>([trabalho](TfrmPrincipal &principal) {
        // The paint may already be over when the window is found, and the signal would then not
        // come again, so the work runs at once.
        if (principal.PrimeiraPinturaFeita()) {
            trabalho(principal);
            return;
        }
        QObject::connect(&principal, &TfrmPrincipal::primeiraPinturaConcluida, &principal,
                         [trabalho, &principal] { QTimer::singleShot(0, &principal, [trabalho, &principal] { trabalho(principal); }); },
                         Qt::SingleShotConnection);
    });
}

InstalacaoLocal::InstalacaoLocal(bool vigiar, int versao)
    : m_agencia(DatabaseKind::Firebird, versao, versao == AgencySchema::version ? QString() : QStringLiteral("6/agencia.sql"))
{
    GlobaisLimpar();
    QFile::copy(QStringLiteral(TAVREL_SERVIDOR_BIN), QDir(pasta()).filePath(QStringLiteral("TavrelServidor")));
    iniGravar(QStringLiteral("Banco de Dados"), QStringLiteral("Caminho"), m_agencia.settings().database);
    iniGravar(QStringLiteral("Banco de Dados"), QStringLiteral("Nome"), QStringLiteral("Local"));
    iniGravar(QStringLiteral("Servidor"), QStringLiteral("PortaHttp"), QString::number(freeLocalPort()));
    iniGravar(QStringLiteral("Tavrel"), QStringLiteral("Porta"), QString::number(freeLocalPort()));
    ArquivoIniPastaDefinir(pasta());
    m_banco = m_agencia.connect();
    // After a while a script that lost its way ends the run.
    if (vigiar)
        QTimer::singleShot(90000, qApp, [prompts = m_prompts] { RoteiroPerdido(*prompts); });
    TLogin login = TLogin::ComArquivo(arquivoIni());
    login.LocalizaConfiguracoes();
    PrimeiroUsuarioCriar(*m_banco, login);
}

InstalacaoLocal::~InstalacaoLocal()
{
    ArquivoIniPastaDefinir(QString());
    m_banco.reset();
}

QString InstalacaoLocal::arquivoIni() const
{
    return QDir(pasta()).filePath(QStringLiteral("Tavrel.ini"));
}

void InstalacaoLocal::iniGravar(const QString &secao, const QString &chave, const QString &valor) const
{
    IniFile ini = IniFile::load(arquivoIni());
    ini.setValue(secao, chave, valor);
    ini.save(arquivoIni());
}

ProgramaCliente::Opcoes InstalacaoLocal::opcoes() const
{
    ProgramaCliente::Opcoes o = ProgramaCliente::OpcoesPadrao({QStringLiteral("-multi")});
    o.arquivoIni = arquivoIni();
    o.servidorPrograma = QDir(pasta()).filePath(QStringLiteral("TavrelServidor"));
    o.versaoPrograma = QStringLiteral("0.1.0.0");
    return o;
}
