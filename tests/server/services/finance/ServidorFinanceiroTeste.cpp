#include "tests/server/services/finance/ServidorFinanceiroTeste.h"

#include "platform/core/Errors.h"
#include "platform/rpc/client/RemoteError.h"
#include "platform/rpc/client/TransportPassword.h"
#include "server/core/SessaoConexoes.h"
#include "server/core/TscServerContainer.h"
#include "server/services/AreasServidor.h"
#include "server/shared/TLogin.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/TestServer.h"

#include <QStringList>

namespace {

const QString Senha = QString::fromLatin1(TransportPassword::Default);
const QString SenhaUsuario = QStringLiteral("segredo1");

QVariantMap com(QVariantMap base, const QVariantMap &campos)
{
    for (auto it = campos.begin(); it != campos.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

} // namespace

void BancoFinanceiroTeste::SetUp()
{
    SKIP_WITHOUT_MYSQL(GetParam());
    m_bancoDados = std::make_unique<AgencyTestDatabase>(GetParam());
    m_banco = m_bancoDados->connect();
}

void BancoFinanceiroTeste::TearDown()
{
    m_banco.reset();
}

ServidorFinanceiroTeste::ServidorFinanceiroTeste() = default;
ServidorFinanceiroTeste::~ServidorFinanceiroTeste() = default;

void ServidorFinanceiroTeste::SetUp()
{
    BancoFinanceiroTeste::SetUp();
    if (IsSkipped())
        return;
    ensureApplication();
    m_thread.start();
    noServidor([this] {
        ConfiguracaoServidor c;
        c.senhaTransporte = Senha;
        m_container = std::make_unique<TscServerContainer>(c, m_logs.path());
        registrarClassesServidor(m_container->registro());
        m_conexoes = std::make_unique<SessaoConexoes>(m_container->sessoes(), m_container->logs(),
                                                      [this](const Session &) { return bancoLocal(); });
        m_container->iniciarTcp(QHostAddress::LocalHost, 0);
    });
    UsuarioTesteCriar(banco(), 1, QStringLiteral("MARIA"), SenhaUsuario);
}

void ServidorFinanceiroTeste::TearDown()
{
    BancoFinanceiroTeste::TearDown();
    if (!m_container)
        return;
    noServidor([this] {
        m_container->parar();
        m_conexoes.reset();
        m_container.reset();
    });
    m_thread.quit();
    m_thread.wait();
}

void ServidorFinanceiroTeste::noServidor(const std::function<void()> &trabalho)
{
    QObject contexto;
    contexto.moveToThread(&m_thread);
    QMetaObject::invokeMethod(&contexto, [&] {
        trabalho();
        contexto.moveToThread(nullptr);
    }, Qt::BlockingQueuedConnection);
}

std::unique_ptr<RemoteConnection> ServidorFinanceiroTeste::cliente()
{
    auto c = std::make_unique<RemoteConnection>();
    c->open(clientOptions(m_container->portaTcp(), QStringLiteral("acme|maria|PRINCIPAL"), Senha));
    TLogin::VerificarSenha(*c, QStringLiteral("MARIA"), SenhaUsuario, 0);
    return c;
}

QString ServidorFinanceiroTeste::recusaDe(const std::function<void()> &chamada)
{
    try {
        chamada();
    } catch (const RemoteError &e) {
        return e.serverMessage();
    }
    return {};
}

void BancoFinanceiroTeste::inserir(const QString &tabela, const QVariantMap &campos)
{
    QStringList colunas;
    QStringList parametros;
    for (auto it = campos.begin(); it != campos.end(); ++it) {
        colunas << it.key();
        parametros << u':' + it.key();
    }
    banco().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(u','), parametros.join(u',')),
                     campos);
}

void BancoFinanceiroTeste::contaCorrenteCriar(qint32 id, const QVariantMap &campos)
{
    inserir(QStringLiteral("contacorrentes"),
            com({{"id", id}, {"conta", QStringLiteral("Conta %1").arg(id)}, {"agencia", "0001"}, {"inativo", "Não"},
                 {"fluxocaixa", "Sim"}, {"dataabertura", QDate(2015, 1, 1)}, {"saldo", 0}},
                campos));
}

void BancoFinanceiroTeste::documentoCriar(const QString &tabela, qint32 id, const QVariantMap &campos)
{
    inserir(tabela, com({{"id", id}, {"documento", QStringLiteral("DOC-%1").arg(id)}, {"dataemissao", QDate(2016, 1, 1)},
                         {"datacompetencia", QDate(2016, 1, 1)}, {"parcelamento_id", 1}, {"valor", 0}, {"status", "Pendente"}},
                        campos));
}

void BancoFinanceiroTeste::parcelaCriar(const QString &tabelaDetalhe, qint32 id, qint32 documento, const QVariantMap &campos)
{
    const QString chave = tabelaDetalhe.startsWith(QLatin1String("contareceber")) ? QStringLiteral("contareceber_id")
                                                                                   : QStringLiteral("contapagar_id");
    inserir(tabelaDetalhe, com({{"id", id}, {chave, documento}, {"parcela", 1}, {"valorparcela", 0},
                                {"vencimento", QDate(2016, 1, 10)}, {"ok", "Não"}},
                               campos));
}

void BancoFinanceiroTeste::lancamentoCriar(qint32 id, qint32 conta, const QVariantMap &campos)
{
    inserir(QStringLiteral("contacorrente_lancamentos"),
            com({{"id", id}, {"contacorrente_id", conta}, {"data", QDate(2016, 1, 10)}, {"historico", "Lançamento"}, {"valor", 0}},
                campos));
}

QVariant BancoFinanceiroTeste::valor(const QString &sql, const QVariantMap &parametros)
{
    Reader linha = banco().query(sql, parametros);
    return linha.next() ? linha.value(0) : QVariant();
}

Currency BancoFinanceiroTeste::dinheiro(const QString &sql)
{
    Reader linha = banco().query(sql);
    EXPECT_TRUE(linha.next()) << sql.toStdString();
    return linha.currency(linha.fieldName(0));
}
