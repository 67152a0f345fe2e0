#pragma once

#include "common/MelroSqlConstrutor.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ProviderConnection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class RemoteConnection;

// A client data module (TDM, TDMC, TDMO ...): its data sets, each bound to a provider of the server
// module of the same class name through the module's provider connection, created when first asked
// for. A data set "cds" + name reads through the provider "dsp" + name, or "Mdsp" + name where the
// server writes with statements of its own.
class ModuloDados {
public:
    enum class Provedor { Padrao, Melro };
    // Text parameters start as "0", integers as 0, dates null; untyped ones take the kind of the
    // first value set.
    enum class TipoParametro { Texto, Inteiro, Data, SemTipo };
    struct Parametro {
        QString nome;
        TipoParametro tipo = TipoParametro::Texto;
    };
    struct Agregado {
        QString nome;
        QString expressao; // "SUM(valorparcela)"
    };
    struct Declaracao {
        QString nome; // "cdsUsuario"
        Provedor provedor = Provedor::Padrao;
        QString provedorNome{};  // a provider named off the rule
        QList<Parametro> parametros{};
        int pacote = -1;       // rows per packet; -1 all at once
        QString ordem{};       // fields the rows are kept ordered by on the client
        QList<Agregado> agregados{};
    };

    // A table of the module's own, in memory: no provider; its forms fill and read it.
    struct TabelaMemoria {
        QString nome; // "qryChequeMemoria"
        QList<ClientField> campos;
        bool ativa = false; // created open
    };

    // A statement builder bound to one of the module's data sets; preencher writes its statements.
    struct Construtor {
        QString nome;    // "mscProprietario"
        QString dataSet; // "cdsProprietario"
        std::function<void(TMelroSqlConstrutor &)> preencher;
    };

    ModuloDados(const QString &nome, RemoteConnection &conexao, QList<Declaracao> declaracoes,
                QList<Construtor> construtores = {});
    ~ModuloDados();
    ModuloDados(const ModuloDados &) = delete;
    ModuloDados &operator=(const ModuloDados &) = delete;

    const QString &nome() const { return m_nome; }
    ProviderConnection &conexao() { return m_conexao; }
    // A declared data set or in-memory table, made when first asked for; AppError for a name the
    // module does not declare.
    ClientDataSet &dataSet(const QString &nome);
    void tabelasMemoriaDeclarar(QList<TabelaMemoria> tabelas);
    const QList<TabelaMemoria> &tabelasMemoria() const { return m_tabelas; }
    // What the data source of that name shows ("ds" + the base name of its data set, or one of the
    // names off that rule); nullptr for the one bound to nothing; AppError for an unknown name.
    ClientDataSet *fonteDados(const QString &nome);
    // A declared builder, made and bound to its data set when first asked for; AppError otherwise.
    TMelroSqlConstrutor &construtor(const QString &nome);
    const QList<Construtor> &construtores() const { return m_construtores; }
    // "Module.provider" of a declared data set, as the server names it.
    QString provedor(const QString &dataSet) const;
    const QList<Declaracao> &declaracoes() const { return m_declaracoes; }
    const Declaracao &declaracao(const QString &nome) const;

    static QString ProvedorNome(const Declaracao &declaracao);

private:

    QString m_nome;
    RemoteProviderConnection m_conexao;
    QList<Declaracao> m_declaracoes;
    QHash<QString, std::shared_ptr<ClientDataSet>> m_dataSets;
    QList<Construtor> m_construtores;
    QList<TabelaMemoria> m_tabelas;
    QHash<QString, std::shared_ptr<TMelroSqlConstrutor>> m_construtoresFeitos;
};
