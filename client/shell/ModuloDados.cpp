#include "client/shell/ModuloDados.h"

#include "platform/core/Errors.h"

#include <QDate>

ModuloDados::ModuloDados(const QString &nome, RemoteConnection &conexao, QList<Declaracao> declaracoes,
                         QList<Construtor> construtores)
    : m_nome(nome), m_conexao(conexao, nome), m_declaracoes(std::move(declaracoes)), m_construtores(std::move(construtores))
{
}

ModuloDados::~ModuloDados() = default;

QString ModuloDados::ProvedorNome(const Declaracao &declaracao)
{
    if (!declaracao.provedorNome.isEmpty())
        return declaracao.provedorNome;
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
    for (const Parametro &p : d.parametros) {
        switch (p.tipo) {
        case TipoParametro::Texto:
            criado->setParam(p.nome, QStringLiteral("0"));
            break;
        case TipoParametro::Inteiro:
            criado->setParam(p.nome, 0);
            break;
        case TipoParametro::Data:
            criado->setParam(p.nome, QVariant(QMetaType::fromType<QDate>()));
            break;
        case TipoParametro::SemTipo:
            criado->setParam(p.nome, QVariant());
            break;
        }
    }
    criado->setPacketRecords(d.pacote);
    if (!d.ordem.isEmpty())
        criado->setIndexFieldNames(d.ordem);
    for (const Agregado &a : d.agregados)
        criado->addAggregate(a.nome, a.expressao);
    m_dataSets.insert(nome, criado);
    return *criado;
}

TMelroSqlConstrutor &ModuloDados::construtor(const QString &nome)
{
    if (const auto feito = m_construtoresFeitos.value(nome))
        return *feito;
    for (const Construtor &c : m_construtores) {
        if (c.nome != nome)
            continue;
        auto feito = std::make_shared<TMelroSqlConstrutor>();
        c.preencher(*feito);
        feito->setDataSet(&dataSet(c.dataSet));
        m_construtoresFeitos.insert(nome, feito);
        return *feito;
    }
    throw AppError(QStringLiteral("%1 não tem o construtor de SQL %2.").arg(m_nome, nome));
}
