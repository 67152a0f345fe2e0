/*
 * Prepares an agency's database before its client runs: both kinds load the towns, and the cloud
 * one then creates its first user with the settings read from the server's ini file. Only after
 * that is the ini folder pointed at the account's client folder, a setting the destructor resets.
 */
#include "tests/acceptance/Agencias.h"

#include "server/core/PrimeiroUsuario.h"
#include "server/shared/ArquivoIni.h"
#include "server/shared/TLogin.h"
#include "schema/Municipios.h"

#include <QDir>

namespace {

// The server makes a new agency's database with the country's towns; the test databases come from
// the creation scripts alone.
void municipiosCarregar(Connection &banco)
{
    // One transaction holds all the towns: if loading throws, the commit is not reached.
    banco.begin();
    Municipios::carregar(banco);
    banco.commit();
}

} // namespace

AgenciaLocal::AgenciaLocal()
{
    municipiosCarregar(banco());
}

AgenciaNuvem::AgenciaNuvem(InstalacaoNuvem &nuvem, const QString &conta)
    : m_nuvem(nuvem), m_conta(conta), m_banco(nuvem.agencia(conta).connect())
{
    municipiosCarregar(*m_banco);
    TLogin login = TLogin::ComArquivo(QDir(nuvem.servidorPasta()).filePath(QStringLiteral("Tavrel.ini")));
    login.LocalizaConfiguracoes();
    PrimeiroUsuarioCriar(*m_banco, login);
    ArquivoIniPastaDefinir(nuvem.clientePasta(conta));
}

AgenciaNuvem::~AgenciaNuvem()
{
    ArquivoIniPastaDefinir(QString());
}

QString AgenciaNuvem::pasta() const
{
    return m_nuvem.clientePasta(m_conta);
}

ProgramaCliente::Opcoes AgenciaNuvem::opcoes() const
{
    return m_nuvem.opcoes(m_conta, {QStringLiteral("-multi")});
}
