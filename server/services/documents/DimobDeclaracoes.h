#pragma once

#include "platform/core/Currency.h"
#include "server/services/documents/LinhasConsulta.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <array>
#include <deque>
#include <optional>
#include <vector>

class Connection;

// The sums of a declaration job over all its rows and months, as computed (before the table rounds
// each column to cents).
struct DimobTotais {
    Currency Valor, Comissao, Imposto;
};

// One declaration job's rows of table "dimobs": one per contract and owner, with twelve monthly
// buckets each of the value received for the owner, the agency's commission and the income tax
// withheld. Each selected row adds its amounts, read beforehand for all the selection's contracts.
class DimobDeclaracoes {
public:
    struct Leitura;
    // Reads what the selected rows add up, and their contracts' columns, for all their contracts at
    // once: one statement per kind (payables, a rental's receivables, owner shares, properties...)
    // per block or run of contracts instead of a few per contract or per row; on `conexao` and two
    // connections beside it, each statement reading what is committed.
    static Leitura Ler(Connection &conexao, const LinhasConsulta &selecao);

    // The rows of the selection that `leitura` was read for.
    DimobDeclaracoes(const QString &sessao, qint64 proprietarioId, Leitura leitura);
    void Incluir(const LinhaConsulta &selecionada);
    // The columns of the rows to store, and the rows, each value in that order and each amount
    // rounded to cents; a null value leaves its column to the table's default.
    static const QStringList &Colunas();
    std::vector<QVariantList> Linhas() const;
    DimobTotais Totais() const;

private:
    struct Declaracao {
        QVariant proprietario, cpfCnpj, nome; // no owner id: a sale the agency does not administer
        std::array<Currency, 12> valor{}, comissao{}, imposto{};
        LinhaConsulta ultima; // the contract's columns come from its last selected row
    };

    // A payable instalment of a contract; a default one stands for none.
    struct Pagavel {
        bool existe = false;
        qint64 id = 0;
        std::optional<qint64> proprietario, evento;
        QString tipoDespesa, ok;
        Currency valor, encargos, retencao;
        QDate pagamento;
    };
    using Pagaveis = std::vector<Pagavel>;
    // A contract's payables by instalment number, each number's in id order.
    using PagaveisPorParcela = QHash<qint64, Pagaveis>;
    // What a rental's receivable instalments of one number add: its events counted for the
    // declaration, the bonus granted to the tenant (event 2) and the charges of its rent (the
    // first rent instalment by id), if there is one.
    struct Recebiveis {
        Currency somados, bonificacao, aluguelEncargos;
        bool aluguel = false;
    };

    // A payable with its contract and instalment number.
    struct PagavelLido {
        qint64 contrato, parcela;
        Pagavel pagavel;
    };
    using PagaveisLidos = std::vector<PagavelLido>;

public:
    // What the rows add up: the contracts' payables, receivables and owner shares, and their
    // properties, tenants and sales.
    struct Leitura {
        QHash<qint64, PagaveisPorParcela> pagaveisLocacao, pagaveisVenda;
        QHash<qint64, QHash<qint64, Recebiveis>> recebiveis; // by rental, then instalment number
        QHash<qint64, LinhasConsulta> partilhasLocacao; // the shares of the rental's property, in id order
        QHash<std::pair<qint64, qint64>, LinhaConsulta> partilhasVenda; // by sale and owner: the first share
        QHash<qint64, LinhaConsulta> imoveis, inquilinos, vendas; // by id
    };

private:
    // Each read on the connection given. The payables come in id order; `condicoes`, empty or
    // " AND" and more, narrow them to those the rows use.
    static PagaveisLidos PagaveisLer(Connection &conexao, const QString &coluna, const QList<qint64> &contratos, const QString &condicoes);
    // The payables (in id order) filed by contract and instalment into `destino`, beside those of
    // the contracts read apart (a contract's come from one read, so each number's stay in id order).
    static void PagaveisGuardar(PagaveisLidos lidos, QHash<qint64, PagaveisPorParcela> &destino);
    static void RecebiveisLer(Connection &conexao, const QList<qint64> &locacoes, Leitura &leitura);
    static void PartilhasLer(Connection &conexao, const QList<qint64> &locacoes, const QList<qint64> &vendas, Leitura &leitura);
    // The first of the owner's payables of that kind ("REPASSE", "ENTRADA"); none: a default one.
    static const Pagavel &DoProprietario(const Pagaveis &pagaveis, qint64 proprietario, const QString &tipoDespesa);
    // The sum of the owner's payables of the rental events given.
    static Currency EventosDoProprietario(const Pagaveis &pagaveis, qint64 proprietario, const QList<qint64> &eventos);
    static const Pagaveis &DaParcela(const QHash<qint64, PagaveisPorParcela> &pagaveis, qint64 contrato, qint64 parcela);

    void Locacao(const LinhaConsulta &row);
    void VendaNaoAdministrada(const LinhaConsulta &row);
    void VendaAdministrada(const LinhaConsulta &row);
    LinhaConsulta PartilhaVenda(const LinhaConsulta &row) const;

    // The row of the contract and owner, appended when there is none yet.
    Declaracao &Localizar(const LinhaConsulta &row, const LinhaConsulta &partilha);
    // A new row with the owner's name and CPF/CNPJ from the share.
    Declaracao &Nova(const LinhaConsulta &partilha);
    // The contract's columns of the row (address, tenant, kind...) appended to `colunas`.
    void Comuns(QVariantList &colunas, const LinhaConsulta &row) const;
    // The properties, tenants and sales the selected rows name, read once each.
    static void ContratosLer(Connection &conexao, const LinhasConsulta &selecao, Leitura &leitura);
    static bool DeLocacao(const LinhaConsulta &row);
    static int Mes(const QDate &data);

    QString m_sessao;
    qint64 m_proprietarioId;
    std::deque<Declaracao> m_linhas;
    // A row's key: rental or sale, contract number and owner.
    struct ChaveLinha {
        bool locacao;
        QString documento;
        qint64 proprietario;
        bool operator==(const ChaveLinha &) const = default;
        friend size_t qHash(const ChaveLinha &k, size_t semente) { return qHashMulti(semente, k.locacao, k.documento, k.proprietario); }
    };
    QHash<ChaveLinha, Declaracao *> m_porContrato;
    Leitura m_leitura;
};
