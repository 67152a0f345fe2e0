/*
 * Hands out a module's data sets and SQL builders by name, making each on its first request and
 * keeping it, so that later calls get the same object with its state. A remote data set is bound
 * to a provider through the module's connection; a memory table gets just its fields. Builders and
 * data sources obtain their data sets through dataSet(), so they share them with the forms. Memory
 * tables must be declared before they are first asked for.
 */
#include "client/shell/ModuloDados.h"

#include "platform/core/Errors.h"

#include <QDate>

#include <algorithm>

ModuloDados::ModuloDados(const QString &nome, RemoteConnection &conexao, QList<Declaracao> declaracoes,
                         QList<Construtor> construtores)
    : m_nome(nome), m_conexao(conexao, nome), m_declaracoes(std::move(declaracoes)), m_construtores(std::move(construtores))
{
}

ModuloDados::~ModuloDados() = default;

// A declared provider name wins. Otherwise the first three characters are cut off, whatever they
// are: "cdsUsuario" gives "dspUsuario", or "MdspUsuario" for Melro.
QString ModuloDados::ProvedorNome(const Declaracao &declaracao)
{
    if (!declaracao.provedorNome.isEmpty())
        return declaracao.provedorNome;
    const QString base = declaracao.nome.mid(3); // after "cds"
    return (declaracao.provedor == Provedor::Melro ? QStringLiteral("Mdsp") : QStringLiteral("dsp")) + base;
}

// An unknown name throws, so callers need no null check.
const ModuloDados::Declaracao &ModuloDados::declaracao(const QString &nome) const
{
    for (const Declaracao &d : m_declaracoes)
        if (d.nome == nome)
            return d;
    throw AppError(QStringLiteral("%1 não tem o conjunto de dados %2.").arg(m_nome, nome));
}

// The name with its module, such as "TDMO.dspUsuario". dataSet() passes the bare name instead, as
// m_conexao already got the module's name.
QString ModuloDados::provedor(const QString &dataSet) const
{
    return m_nome + QLatin1Char('.') + ProvedorNome(declaracao(dataSet));
}

// Looks among the data sets already made, then the memory tables, then the declarations, so a
// memory table hides a declaration of the same name.
ClientDataSet &ModuloDados::dataSet(const QString &nome)
{
    if (const auto existente = m_dataSets.value(nome))
        return *existente;
    for (const TabelaMemoria &t : m_tabelas) {
        if (t.nome != nome)
            continue;
        auto tabela = std::make_shared<ClientDataSet>();
        tabela->setObjectName(t.nome);
        for (const ClientField &campo : t.campos)
            tabela->addField(campo);
        // A table not marked active is returned with its fields but still closed.
        if (t.ativa)
            tabela->createDataSet();
        m_dataSets.insert(nome, tabela);
        return *tabela;
    }
    const Declaracao &d = declaracao(nome);
    auto criado = std::make_shared<ClientDataSet>();
    criado->setObjectName(d.nome);
    criado->setProvider(&m_conexao, ProvedorNome(d));
    // Each parameter gets a starting value, so the data set knows them all before a caller fills
    // them in.
    for (const Parametro &p : d.parametros) {
        switch (p.tipo) {
        case TipoParametro::Texto:
            criado->setParam(p.nome, QStringLiteral("0"));
            break;
        case TipoParametro::Inteiro:
            criado->setParam(p.nome, 0);
            break;
        case TipoParametro::Data:
            // A null that still carries the date type.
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
    // Kept only once it is fully set up, so an exception on the way leaves no half-made data set
    // behind.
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
        // An undeclared data set throws here, before the builder is kept.
        feito->setDataSet(&dataSet(c.dataSet));
        m_construtoresFeitos.insert(nome, feito);
        return *feito;
    }
    throw AppError(QStringLiteral("%1 não tem o construtor de SQL %2.").arg(m_nome, nome));
}

// Replaces the whole list; tables already made stay in use.
void ModuloDados::tabelasMemoriaDeclarar(QList<TabelaMemoria> tabelas)
{
    m_tabelas = std::move(tabelas);
}

// By the rule "dsUsuario" leads to "cdsUsuario". Null is returned only for a source bound to
// nothing; an unknown name throws.
ClientDataSet *ModuloDados::fonteDados(const QString &nome)
{
    // The names off the rule, as the forms know them; dsDimobOutros is bound to nothing.
    static const QHash<QString, QString> fora{
        {QStringLiteral("TDMA.dsvendaComprador"), QStringLiteral("cdsVendaComprador")},
        {QStringLiteral("TDMA.dsLocacaoBenefeciario"), QStringLiteral("cdsLocacaoBeneficiario")},
        {QStringLiteral("TDMC.dsImovelMultimidia"), QStringLiteral("qryImovelMultimidia")},
        {QStringLiteral("TDMC.dsImovelCaracteristicaMemoria"), QStringLiteral("qryImovelCaracteristicaMemoria")},
        {QStringLiteral("TDMR.dsNotaPromissoriaMemoria"), QStringLiteral("qryNotaPromissoriaMemoria")},
        {QStringLiteral("TDMR.dsChequeMemoria"), QStringLiteral("qryChequeMemoria")},
        {QStringLiteral("TDMR.dsDimobOutros"), QString()},
    };
    const QString chave = m_nome + QLatin1Char('.') + nome;
    // Tested with contains, since value() alone would not tell an entry without a data set from a
    // missing one.
    if (fora.contains(chave)) {
        const QString dataSetNome = fora.value(chave);
        return dataSetNome.isEmpty() ? nullptr : &dataSet(dataSetNome);
    }
    // Only declared data sets count here; a memory table is reached through the exceptions above.
    // cdsImovelMultimidia is refused even when declared.
    const QString dataSetNome = QStringLiteral("cds") + nome.mid(2);
    if (!nome.startsWith(QLatin1String("ds")) || dataSetNome == QLatin1String("cdsImovelMultimidia")
        || std::none_of(m_declaracoes.cbegin(), m_declaracoes.cend(), [&](const Declaracao &d) { return d.nome == dataSetNome; }))
        throw AppError(QStringLiteral("%1 não tem a fonte de dados %2.").arg(m_nome, nome));
    return &dataSet(dataSetNome);
}
