#pragma once

#include "client/rentals/CronogramaLocacao.h"
#include "client/rentals/LocacaoConjuntos.h"
#include "client/rentals/LocacaoValidacao.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class ModulosCliente;
class TSM;

// Saving a rental contract, without its window: the checks (questions first, before any server
// transaction), then the contract, its sub-rows, the owner shares' fees, the whole financial
// schedule, the commissions' payables and the property's status in one server transaction. Any
// failure cancels it and puts every data set back as it was before "Concluir" (what was typed kept,
// a new contract still new), so that "Concluir" can simply be pressed again. A contract with a
// settled instalment only writes the beneficiaries added since (their payables split off the owners'
// open payouts).
class LocacaoGravacao {
public:
    LocacaoGravacao(TSM &sm, ModulosCliente &modulos);

    LocacaoConjuntos ds;

    // Set by the opener of a saved contract (ParcelaQuitada); false for a new one.
    bool ExisteParcelasQuitadas = false;
    // A renewal saved by the administration (its success message).
    static inline bool LocacaoRenovacao = false;
    // The owner change's new contract: its rents and payouts due before this date are not sent (the
    // old contract keeps them), and the administration tells the change's success itself.
    std::optional<QDate> TrocaProprietarioApartir;
    // Each point of the save, named as it is reached ("locacao", "proprietarios", "aluguel",
    // "aluguel 5", "repasse 61", "evento 12", "seguradora", "comissao", "imovel" ...): a check that
    // throws there makes the save fail at that point.
    std::function<void(const QString &ponto)> Passo;

    // The checks' input from the data sets and the settings.
    LocacaoValidacaoDados ValidacaoDados() const;
    // The first failing check shows its message and stops silently; the deposit that is not a number
    // of rents is asked (No stops).
    void Validar();
    // Derived columns written on every save of a contract without settled instalments.
    void DefinirPadroes();
    // Validar, then the save in one transaction; the saved contract's id. A failure shows the error,
    // restores the data sets and stops silently.
    qint32 Gravar();
    // The body of the save, inside the caller's transaction (the administration's renewal calls it).
    void GravarEmTransacao();
    // The schedule from the contract as the data sets hold it, sent inside the caller's transaction:
    // rents and payouts due before dataGerarAluguel are left out (a null date keeps all); then the
    // commissions' payables.
    void ParcelasGerar(const QDate &dataGerarAluguel);
    // The schedule ParcelasGerar sends, from the contract as the data sets hold it.
    CronogramaGerado Cronograma(const QDate &dataGerarAluguel);

    // The sub-row saves, each giving its rows the contract's id and applying them.
    void InquilinoGravar();
    void FiadorGravar();
    void TaxaAdmGravar();
    void ContaBancariaGravar();
    void BeneficiarioGravar();
    void SeguroIncendioGravar();
    void ComissaoGravar();
    void ImovelStatusAlterar();
    void BeneficiarioAlteracaoGravar();

private:
    qint32 id() const;
    void passo(const QString &ponto) const;
    void aplicar(ClientDataSet &dataSet, const QString &ponto);
    void beneficiariosSomar();
    void vinculosNumerar();
    QVariant configuracao(const QString &campo) const;

    TSM &m_sm;
    ModulosCliente &m_modulos;
};
