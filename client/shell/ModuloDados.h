#pragma once

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ProviderConnection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class RemoteConnection;

// A client data module (TDM, TDMC, TDMO ...): its data sets, each bound to a provider of the server
// module of the same class name through the module's provider connection, created when first asked
// for. A data set "cds" + name reads through the provider "dsp" + name, or "Mdsp" + name where the
// server writes with statements of its own.
class ModuloDados {
public:
    enum class Provedor { Padrao, Melro };
    struct Declaracao {
        QString nome; // "cdsUsuario"
        Provedor provedor = Provedor::Padrao;
    };

    ModuloDados(const QString &nome, RemoteConnection &conexao, QList<Declaracao> declaracoes);
    ~ModuloDados();
    ModuloDados(const ModuloDados &) = delete;
    ModuloDados &operator=(const ModuloDados &) = delete;

    const QString &nome() const { return m_nome; }
    ProviderConnection &conexao() { return m_conexao; }
    // AppError for a name the module does not declare.
    ClientDataSet &dataSet(const QString &nome);
    // "Module.provider" of a declared data set, as the server names it.
    QString provedor(const QString &dataSet) const;
    const QList<Declaracao> &declaracoes() const { return m_declaracoes; }

    static QString ProvedorNome(const Declaracao &declaracao);

private:
    const Declaracao &declaracao(const QString &nome) const;

    QString m_nome;
    RemoteProviderConnection m_conexao;
    QList<Declaracao> m_declaracoes;
    QHash<QString, std::shared_ptr<ClientDataSet>> m_dataSets;
};
