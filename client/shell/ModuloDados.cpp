#include "client/shell/ModuloDados.h"

#include "platform/core/Errors.h"

ModuloDados::ModuloDados(const QString &nome, RemoteConnection &conexao, QList<Declaracao> declaracoes)
    : m_nome(nome), m_conexao(conexao, nome), m_declaracoes(std::move(declaracoes))
{
}

ModuloDados::~ModuloDados() = default;

QString ModuloDados::ProvedorNome(const Declaracao &declaracao)
{
    const QString base = declaracao.nome.mid(3); // after "cds"
    return (declaracao.provedor == Provedor::Melro ? QStringLiteral("Mdsp") : QStringLiteral("dsp")) + base;
}

const ModuloDados::Declaracao &ModuloDados::declaracao(const QString &nome) const
{
    for (const Declaracao &d : m_declaracoes)
        if (d.nome == nome)
            return d;
    throw AppError(QStringLiteral("%1 não tem o conjunto de dados %2.").arg(m_nome, nome));
}

QString ModuloDados::provedor(const QString &dataSet) const
{
    return m_nome + QLatin1Char('.') + ProvedorNome(declaracao(dataSet));
}

ClientDataSet &ModuloDados::dataSet(const QString &nome)
{
    if (const auto existente = m_dataSets.value(nome))
        return *existente;
    const Declaracao &d = declaracao(nome);
    auto criado = std::make_shared<ClientDataSet>();
    criado->setObjectName(d.nome);
    criado->setProvider(&m_conexao, ProvedorNome(d));
    m_dataSets.insert(nome, criado);
    return *criado;
}
