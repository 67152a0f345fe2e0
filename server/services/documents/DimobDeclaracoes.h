#pragma once

#include "platform/core/Currency.h"
#include "server/services/documents/LinhasConsulta.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <array>
#include <deque>
#include <map>
#include <vector>

class Connection;

// The sums of a declaration job over all its rows and months, as computed (before the table rounds
// each column to cents).
struct DimobTotais {
    Currency Valor, Comissao, Imposto;
};

// One declaration job's rows of table "dimobs": one per contract and owner, with twelve monthly
// buckets each of the value received for the owner, the agency's commission and the income tax
// withheld. Each selected row adds its amounts, read on the job's connection.
class DimobDeclaracoes {
public:
    DimobDeclaracoes(Connection &conexao, const QString &sessao, qint64 proprietarioId);

    void Incluir(const LinhaConsulta &selecionada);
    // The rows to store, each column rounded to cents; null columns stay out.
    std::vector<QVariantMap> Linhas() const;
    DimobTotais Totais() const;

private:
    struct Declaracao {
        QVariantMap colunas;
        std::array<Currency, 12> valor{}, comissao{}, imposto{};
    };

    // A contract's payables by instalment number, each number's in id order, and for a rental the
    // sums of its counted event instalments by number: read once per contract while the selection's
    // rows of that contract follow one another (they come by document).
    struct DoContrato {
        QString coluna; // "locacao_id" or "venda_id"
        qint64 id = -1;
        QHash<qint64, LinhasConsulta> pagaveis;
        QHash<qint64, Currency> eventos;
    };
    DoContrato &Contrato(const QString &coluna, qint64 id);

    void Locacao(const LinhaConsulta &row);
    // The owner shares of the rental's property, of the job's owner and, unless `doRepasse` is 0,
    // of that payout's owner (-1: a payout without one), read once per job.
    const LinhasConsulta &PartilhasLocacao(qint64 locacao, qint64 doRepasse);
    void VendaNaoAdministrada(const LinhaConsulta &row);
    void VendaAdministrada(const LinhaConsulta &row);

    // The row of the contract and owner, appended when there is none yet; it takes the owner's
    // name and CPF/CNPJ from the share.
    Declaracao &Localizar(const LinhaConsulta &row, const LinhaConsulta &partilha);
    Declaracao &Nova();
    static void Comuns(Declaracao &d, const LinhaConsulta &row);
    static int Mes(const QDate &data);

    // The first value of the statement's first row; 0 without a row or with null.
    Currency Valor(const QString &sql, const QVariantMap &parametros);
    LinhaConsulta Primeira(const QString &sql, const QVariantMap &parametros);

    Connection &c;
    QString m_sessao;
    qint64 m_proprietarioId;
    std::deque<Declaracao> m_linhas;
    QHash<QString, Declaracao *> m_porContrato;
    std::map<std::pair<qint64, qint64>, LinhasConsulta> m_partilhas;
    DoContrato m_contrato;
};
