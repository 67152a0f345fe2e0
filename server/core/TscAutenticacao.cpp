#include "server/core/TscAutenticacao.h"

#include "platform/rpc/Session.h"
#include "server/core/ClienteAreaVerificador.h"

#include <openssl/crypto.h>

namespace {
const QString KindClienteArea = QStringLiteral("clientearea");

bool iguais(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}
} // namespace

const QStringList TscAutenticacao::MetodosClienteArea = {
    QStringLiteral("TServidorClienteArea.BoletoProcessar"),
    QStringLiteral("TServidorClienteArea.DimobProcessar"),
    QStringLiteral("TServidorClienteArea.RepasseProcessar"),
    QStringLiteral("TServidorClienteArea.RepasseLiberadosProcessar"),
    QStringLiteral("TServidorClienteArea.ReciboProcessar"),
    QStringLiteral("TServidorClienteArea.updateParcelaBaixar"),
};

TscAutenticacao::TscAutenticacao(const QString &senhaTransporte) : m_senhaTransporte(senhaTransporte.toUtf8()) {}

TscAutenticacao::~TscAutenticacao() = default;

void TscAutenticacao::setVerificador(std::shared_ptr<ClienteAreaVerificador> verificador)
{
    m_verificador = std::move(verificador);
}

bool TscAutenticacao::authenticate(const Credentials &credentials)
{
    // The transport password first: desktop sessions never cost a database connection here.
    if (iguais(credentials.password.toUtf8(), m_senhaTransporte))
        return true;
    const UserName name = UserName::parse(credentials.userName);
    if (name.kind != KindClienteArea || name.account.isEmpty() || credentials.password.isEmpty() || !m_verificador)
        return false;
    try {
        return m_verificador->ClienteAreaSessaoValida(name.account, credentials.password);
    } catch (...) {
        return false;
    }
}

bool TscAutenticacao::ClienteAreaMetodoPermitido(const QString &alias)
{
    return MetodosClienteArea.contains(alias); // exact, case-sensitive
}

bool TscAutenticacao::authorize(const Session &session, const QString &methodAlias)
{
    return session.userName().kind != KindClienteArea || ClienteAreaMetodoPermitido(methodAlias);
}
