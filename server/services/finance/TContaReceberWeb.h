#pragma once

#include "platform/core/Currency.h"

#include <QDate>
#include <QString>

class Connection;

// Settles on the server one receivable instalment paid online in the web customer area: posts the
// bank entry, raises the account's balance by it, marks the instalment and the contract's other
// open instalments of that number as settled and, for a rental, releases the owners' payouts of that
// month with their share of the charges.
//
// It works on the caller's connection, inside the caller's transaction when one is open (else in a
// transaction of its own), so a refusal or a failure leaves nothing written:
//
//   TContaReceberWeb baixa(conexao);
//   baixa.ParcelaID = 501; baixa.ContaCorrenteID = 1;
//   baixa.DataRecebimento = pagamento; baixa.TransacaoID = "PAG-8812";
//   baixa.BaixaParcela();
//
// A notice is taken once: an instalment already settled under the same TransacaoID changes nothing
// (a repeated notice); settled under another one, or a TransacaoID some entry already carries, is
// refused.
class TContaReceberWeb {
public:
    explicit TContaReceberWeb(Connection &Conexao);

    qint32 ContaCorrenteID = 0; // the account that receives the money
    QDate DataRecebimento;      // the payment date
    qint32 ParcelaID = 0;       // contareceber_parcelas.id
    QString TransacaoID;        // the payment's reference, stored as instalment and entry document

    // The whole settlement; true when it settled the instalment. False, without a message and
    // changing nothing, when the instalment or an active account is missing, or for a repeated
    // notice. Refusals raise AppError: a payment date that is missing, after today or before the
    // account was opened; an empty TransacaoID or one longer than an entry document holds; an
    // instalment settled by another payment; a negative total.
    bool BaixaParcela();
    // True when the instalment is already settled under TransacaoID, so the caller can leave its own
    // steps of the notice undone as well.
    bool AvisoRepetido();

    qint32 getLocacaoID();
    qint32 getVendaID();
    qint32 getParcelaNumero();
    Currency getSaldoContaCorrente();

    // Releases the owners' payouts of this instalment number of a sale. BaixaParcela does not run it.
    void VendaRepasseLiberar();

private:
    // What the settlement reads of the instalment and the account (setPropriedade).
    struct Parcela {
        qint32 numero = 0;
        Currency valor;
        Currency diferenca;
        QString diferencaDescricao;
        Currency multa;
        Currency juros;
        Currency atualizacaoMonetaria;
        bool quitada = false;
        QString documento;
        QDate aberturaConta;
    };

    bool setPropriedade();
    void setContratoTipo();
    void DadosVerificar();
    void TransacaoNovaExigir();
    Currency CalculaConta() const;
    qint32 SetContaCorrenteLancamento(Currency valor);
    QString Historico();
    void ContaCorrenteSaldoAtualizar(Currency valor);
    void ParcelaQuitar(qint32 lancamento);
    void RepasseAtualizar();
    // The documents settled by the entry become "Quitado" when none of their instalments is open.
    void StatusAlterar(qint32 lancamento);
    // repasseliberado of the payout's instalments of this number that meet the condition.
    void RepasseLiberadoDefinir(qint32 contaPagar, const QString &liberado, const QString &condicao);
    qint32 ParcelaInteiroLer(const QString &sql);

    Connection &m_conexao;
    Parcela m_parcela;
    QString m_contratoTipo; // "Locacao", "Venda" or empty
    qint32 m_locacaoId = 0;
    qint32 m_vendaId = 0;
};
