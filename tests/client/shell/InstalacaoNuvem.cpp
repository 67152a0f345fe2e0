/*
 * Brings up a TLS server process with a central directory and one database, database user and
 * client folder per account. The constructor fills the directory first, then writes the server's
 * INI and the clients' INIs with the same two ports, and only then starts the server and waits for
 * its TCP port. A failed start or an expired wait raises no error here, so a test has to ask
 * iniciado() before it goes on. The destructor stops the server before it drops the database
 * users.
 */
#include "tests/client/shell/InstalacaoNuvem.h"

#include "tests/client/shell/ClienteTeste.h"
#include "tests/support/FreePort.h"
#include "tests/support/TestCertificate.h"

#include "platform/data/SqlScript.h"
#include "schema/CentralDirectorySchema.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QThread>

InstalacaoNuvem::InstalacaoNuvem(const QStringList &contas)
{
    m_diretorio = std::make_unique<TestDatabase>(DatabaseKind::MySQL);
    auto central = m_diretorio->connect();
    SqlScript::run(*central, CentralDirectorySchema::script());
    int id = 0;
    for (const QString &nome : contas) {
        Conta conta{std::make_unique<AgencyTestDatabase>(DatabaseKind::MySQL), std::make_unique<QTemporaryDir>(), {}};
        // The user name taken from these settings is the last 32 characters of the database name,
        // because MySQL accepts no user name longer than 32.
        const ConnectionSettings &a = conta.banco->settings();
        // The account's own database user, as the directory requires one with a password.
        conta.usuario = a.database.right(32);
        auto banco = conta.banco->connect();
        // The lone % is the host part and admits the user from any host; arg() leaves it alone
        // because no digit follows it.
        banco->execute(QStringLiteral("CREATE USER '%1'@'%' IDENTIFIED BY 'senha-conta'").arg(conta.usuario));
        banco->execute(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%'").arg(a.database, conta.usuario));
        // Each account's contract in the directory names its own database only.
        central->execute(QStringLiteral("INSERT INTO venda_contratos (id, produto_id, definicoes) VALUES (:id, 38, :d)"),
                         {{QStringLiteral("id"), ++id},
                          {QStringLiteral("d"), QStringLiteral(R"({"conta":"%1","vudizizozid":{"contas":{"%1":{"database_nome":"%2",)"
                                                               R"("database_host":"%3:%4","database_usuario":"%5","database_senha":"senha-conta"}}}})")
                                                    .arg(nome, a.database, a.host)
                                                    .arg(a.port)
                                                    .arg(conta.usuario)}});
        // The map has to hold the account before clienteIni() is called for it further down, since
        // the folder is looked up there.
        m_contas.emplace(nome, std::move(conta));
    }
    // This client's version is among those the newest release accepts.
    central->execute(QStringLiteral("INSERT INTO _atualizacaos (id, produto_id, versao, url1, url2, sha256) VALUES (1, 38, "
                                    "'{\"Aplicacao\":{\"Windows\":{\"Versao\":{\"Cliente\":\"0.1.0.0\",\"Servidor\":[\"0.1.0.0\"]}}}}', "
                                    "'', '', '')"));

    QFile::copy(QStringLiteral(TAVREL_SERVIDOR_BIN), QDir(servidorPasta()).filePath(QStringLiteral("TavrelServidor")));
    // The certificate and its key land in the server's own folder, where the INI below names them
    // without a path.
    makeTestCertificate(servidorPasta(), QStringLiteral("servidor"));
    // The ports are chosen once, before any INI is written, because the server listens on the
    // numbers the clients are told to reach.
    m_portaTcp = freeLocalPort();
    m_portaHttp = freeLocalPort();
    const ConnectionSettings &d = m_diretorio->settings();
    escrever(QDir(servidorPasta()).filePath(QStringLiteral("Tavrel.ini")),
             {{QStringLiteral("Servidor"), QStringLiteral("Certificado"), QStringLiteral("servidor.pem")},
              {QStringLiteral("Servidor"), QStringLiteral("ChavePrivada"), QStringLiteral("servidor.key")},
              {QStringLiteral("Servidor"), QStringLiteral("PortaTcp"), QString::number(m_portaTcp)},
              {QStringLiteral("Servidor"), QStringLiteral("PortaHttp"), QString::number(m_portaHttp)},
              {QStringLiteral("DiretorioCentral"), QStringLiteral("Host"), d.host},
              {QStringLiteral("DiretorioCentral"), QStringLiteral("Porta"), QString::number(d.port)},
              {QStringLiteral("DiretorioCentral"), QStringLiteral("Banco"), d.database},
              {QStringLiteral("DiretorioCentral"), QStringLiteral("Usuario"), d.user},
              {QStringLiteral("DiretorioCentral"), QStringLiteral("Senha"), d.password}});
    for (const QString &nome : contas)
        escrever(clienteIni(nome), {{QStringLiteral("Tavrel"), QStringLiteral("Remoto"), QStringLiteral("Sim")},
                                    {QStringLiteral("Tavrel"), QStringLiteral("ServidorCaminho"), QStringLiteral("localhost:%1").arg(m_portaTcp)},
                                    {QStringLiteral("Tavrel"), QStringLiteral("ServidorRest"), QStringLiteral("localhost:%1").arg(m_portaHttp)},
                                    {QStringLiteral("Tavrel"), QStringLiteral("Certificado"),
                                     QDir(servidorPasta()).filePath(QStringLiteral("servidor.pem"))},
                                    {QStringLiteral("Banco de Dados"), QStringLiteral("Conta"), nome}});

    // The server's output goes straight to the test's own output, so no pipe has to be read while
    // it runs.
    m_servidor.setProcessChannelMode(QProcess::ForwardedChannels);
    m_servidor.start(QDir(servidorPasta()).filePath(QStringLiteral("TavrelServidor")), {QStringLiteral("-multi")});
    if (!m_servidor.waitForStarted(10000))
        return;
    // The wait ends at the first accepted connection or after about 60 s. A try lasts up to 200 ms
    // and is followed by a pause of 100 ms.
    QDeadlineTimer prazo(60000);
    while (!iniciado() && !prazo.hasExpired())
        QThread::msleep(100);
}

InstalacaoNuvem::~InstalacaoNuvem()
{
    // The server is asked to end and given 15 s, so that its connections are closed before the
    // users and databases go away.
    m_servidor.terminate();
    m_servidor.waitForFinished(15000);
    // Database users belong to the MySQL server and not to one database, so dropping the test
    // database would leave them behind.
    for (auto &[nome, conta] : m_contas)
        conta.banco->connect()->execute(QStringLiteral("DROP USER IF EXISTS '%1'@'%'").arg(conta.usuario));
}

bool InstalacaoNuvem::iniciado() const
{
    // An accepted TCP connection is enough here; no TLS handshake or call is made.
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), m_portaTcp);
    return s.waitForConnected(200);
}

QString InstalacaoNuvem::clienteIni(const QString &conta) const
{
    // An account that was not given to the constructor makes at() throw std::out_of_range.
    return QDir(clientePasta(conta)).filePath(QStringLiteral("Tavrel.ini"));
}

ProgramaCliente::Opcoes InstalacaoNuvem::opcoes(const QString &conta, const QStringList &argumentos) const
{
    ProgramaCliente::Opcoes o = ProgramaCliente::OpcoesPadrao(argumentos);
    o.arquivoIni = clienteIni(conta);
    o.versaoPrograma = QStringLiteral("0.1.0.0");
    return o;
}

void InstalacaoNuvem::escrever(const QString &arquivo, const QList<std::array<QString, 3>> &valores)
{
    // Loading first keeps the keys that the file already has and that are not among the given
    // values.
    IniFile ini = IniFile::load(arquivo);
    for (const auto &[secao, chave, valor] : valores)
        ini.setValue(secao, chave, valor);
    ini.save(arquivo);
}
