#pragma once

#include "platform/core/Currency.h"
#include "platform/packet/DatabaseKind.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class Connection;
class Reader;

// One row of a statement read into memory, its columns by upper-case name: the processors open
// their data sets whole and look rows up in memory.
class LinhaConsulta {
public:
    // The statement's columns, shared by its rows: how many, and each one's position by upper-case
    // name (a repeated name: its last column).
    struct Estrutura {
        int quantidade = 0;
        QHash<QString, int> posicoes;
        quint64 serie = 0; // this statement's own, never another's: what a Coluna knows it by
    };
    using Colunas = std::shared_ptr<const Estrutura>;

    // A column asked of every row of a long loop: its position is found by name once per statement
    // whose rows it is asked of (asked of another statement's rows, it finds it there again), where
    // looking the name up on each row cost a slip job most of its lookups. Not shared between threads.
    class Coluna {
    public:
        explicit Coluna(const QString &nome) : m_nome(nome.toUpper()) {}
        const QString &Nome() const { return m_nome; }

    private:
        friend class LinhaConsulta;
        QString m_nome;
        mutable quint64 m_serie = 0;
        mutable int m_posicao = -1;
    };

    LinhaConsulta() = default;
    // The current row of the reader; the column names are read once per statement (asking the
    // driver for them costs a metadata query each time).
    LinhaConsulta(const Reader &leitor, const Colunas &colunas, DatabaseKind tipo);

    bool Existe() const { return !m_valores.isEmpty(); }
    // The same values in the same columns.
    bool operator==(const LinhaConsulta &outra) const { return m_valores == outra.m_valores; }
    // By name in any case; a name the statement has not: invalid.
    QVariant Valor(const QString &coluna) const;
    bool Nulo(const QString &coluna) const;
    QString Texto(const QString &coluna) const;
    // Texto by name as a reader of fields (the addresses' EnderecoMontar takes one); the row must
    // outlive it.
    std::function<QString(const QString &)> CamposTexto() const
    {
        return [this](const QString &coluna) { return Texto(coluna); };
    }
    qint64 Inteiro(const QString &coluna) const { return Valor(coluna).toLongLong(); }
    double Real(const QString &coluna) const { return Valor(coluna).toDouble(); }
    QDate Data(const QString &coluna) const;
    Currency Dinheiro(const QString &coluna) const;

    QVariant Valor(const Coluna &coluna) const;
    bool Nulo(const Coluna &coluna) const;
    QString Texto(const Coluna &coluna) const;
    qint64 Inteiro(const Coluna &coluna) const { return Valor(coluna).toLongLong(); }
    double Real(const Coluna &coluna) const { return Valor(coluna).toDouble(); }
    QDate Data(const Coluna &coluna) const;
    Currency Dinheiro(const Coluna &coluna) const;

private:
    static bool Nulo(const QVariant &v) { return !v.isValid() || v.isNull(); }
    static QString Texto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
    static QDate Data(const QVariant &v);
    Currency Dinheiro(const QVariant &v, const QString &coluna) const;

    Colunas m_colunas;
    QVariantList m_valores;
    DatabaseKind m_tipo = DatabaseKind::Firebird;
};

using LinhasConsulta = std::vector<LinhaConsulta>;

LinhasConsulta LinhasLer(Connection &conexao, const QString &sql, const QVariantMap &parametros = {});

// The rows of a statement over many keys (ids of contracts, say), a block of keys per run: `sql`
// holds "%1" where the block's placeholders go, always as many (the last key repeats), so every
// block runs the one prepared statement. A key repeated is read once.
LinhasConsulta LinhasPorChaves(Connection &conexao, const QString &sql, QList<qint64> chaves, const QVariantMap &parametros = {});

// The keys, each once and in order, in `partes` runs of about equal length (fewer when there are
// fewer keys), for reads that share them out over connections side by side.
QList<QList<qint64>> ChavesEmPartes(QList<qint64> chaves, qsizetype partes);

// The first row of each key, in the statement's order: what locating by that column finds.
QHash<qint64, LinhaConsulta> LinhasPorChave(const LinhasConsulta &linhas, const QString &coluna);
