#pragma once

#include "client/finance/DecimalExato.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDate>
#include <QList>
#include <QString>

class ModulosCliente;
class TSM;

// Monthly rents added to a running contract without a new contract: rent instalments appended to
// the tenant's receivable, the owners' payout instalments when the agency administers them, the
// events of the new months (bank tariff, bonus, fee, beneficiaries' shares) and the withholding,
// then the contract becomes one of indefinite term. No questions and no transaction of its own:
// the caller runs it in one server transaction (ExecutarEmTransacao).
class AlugueisAcrescimo {
public:
    // The renewal panel's inputs.
    struct Pedido {
        QDate Vencimento;        // first new due date
        DecimalExato Valor;      // the rent of each new month
        int Parcelas = 0;
        DecimalExato Bonificacao;
        DecimalExato TarifaBancaria;
        bool AlterarDataFinal = false;
        bool ParcelaAvulsa = false; // keeps a partial last rent and appends after it
    };

    // Where the new rows continue from: the number before the first new one and the period before it.
    struct Base {
        int Parcela = 0;
        QDate PeriodoInicio;
        QDate PeriodoFim;
    };

    // Without any rent instalment: numbering continues from the months between the first rent and
    // `referencia`, the period from the contract's start.
    static Base BaseSemParcelas(const QDate &referencia, const QDate &vencto1Aluguel, const QDate &dataVigorar, int diasConcedido);

    // One owner's line of an amount: its percentage to the cent; with shares adding up to 100 % the
    // last takes what the others left, so an instalment's owner lines add up to it.
    static QList<DecimalExato> Partes(const DecimalExato &valor, const QList<DecimalExato> &porcentagens);

    // The settings row (DMO.cdsConfiguracoes), opened when it is not.
    static ClientDataSet &Configuracoes(ModulosCliente &modulos);

    AlugueisAcrescimo(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos) {}

    // contrato: the row of DMA.cdsAdmLocacao (CONTRATOINDETERMINADO and DATACONTRATOFINAL are
    // written through it). DMA.cdsAdmLocacaoReceber is reopened on the contract's rents.
    void Executar(ClientDataSet &contrato, const Pedido &pedido);

private:
    struct Repasse {
        qint32 ContaPagarId = 0;
        qint32 ProprietarioId = 0;
        DecimalExato Porcentagem;
        DecimalExato TaxaAdministracao;
        QString CpfCnpj;
        QString NomeRazao;
    };
    struct Beneficiario {
        qint32 Id = 0;
        DecimalExato Porcentagem;
        QString NomeRazao;
    };
    void ler(ClientDataSet &ds, const QString &sql, qint32 locacao);
    QList<Repasse> repassesLer(qint32 locacao, bool ultimaParcela);
    QList<Beneficiario> beneficiariosLer(qint32 locacao);
    void eventosLancar(const ClientDataSet &contrato, const Pedido &pedido, const QList<Repasse> &repasses, int r);

    TSM &m_sm;
    ModulosCliente &m_modulos;
    ClientDataSet m_ultimos; // each owner payout's last instalment
    ClientDataSet m_leitura;
};
