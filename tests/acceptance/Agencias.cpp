#include "tests/acceptance/Agencias.h"

#include "server/core/PrimeiroUsuario.h"
#include "server/shared/ArquivoIni.h"
#include "server/shared/TLogin.h"

#include <QDir>

AgenciaNuvem::AgenciaNuvem(InstalacaoNuvem &nuvem, const QString &conta)
    : m_nuvem(nuvem), m_conta(conta), m_banco(nuvem.agencia(conta).connect())
{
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
