#pragma once

#include "platform/packet/DataPacket.h"

#include <QString>

class ServerClassRegistry;

// The financial schedule of a rental contract, on the session's main connection, inside the
// transaction the client holds there (TTransacao): the rent receivable and its instalments, the
// owner payouts and beneficiary payables, fire insurance and commissions, deleting and re-pricing
// open instalments, the contract's statuses, payout releases, and the readers and totals of the
// rental forms. The client computes the schedule; each Gerar method inserts one record from its JSON
// (ModuloFinanceiroJson). Amounts travel as pt_BR text ("850,00" in; "1234,5", "0" out), dates as
// "dd/mm/yyyy". Settled instalments (ok "Sim") are never deleted here.
class TServidorLocacao {
public:
    static void Registrar(ServerClassRegistry &registro, const QString &nome);

    // Inserts from the client's records. The payable's person column is one of the six person keys;
    // its locacao_evento_id 0 is stored NULL; an instalment's period at the zero date is NULL.
    void GerarContaReceber(QString ContaReceberParametro);
    void GerarContaReceberParcelas(QString ContaReceberParcelasParametro);
    void GerarContaPagar(QString ContaPagarParametro);
    void GerarContaPagarParcela(QString ContaPagarParcelaParametros);
    void BeneficiarioGerarParcela(QString BeneficiarioParcelaParametros);
    // The beneficiary's lowest payable of the rental; 0 without one.
    qint32 BeneficiarioContaPagarId(qint32 BeneficiarioId, qint32 LocacaoId);

    // Open instalments of the rental, both sides: numbered Parcela or higher (ids as whole-number
    // texts); numbered higher than Parcela.
    void RemoverParcelas(QString LocacaoId, QString Parcela);
    void DeletarAlugueisApartir(qint32 LocacaoId, qint32 Parcela);
    // Open instalments of the rental whose number is not settled in the given receivable: of its
    // receivables; of its payables.
    void DeletarAluguelEmAberto(qint32 LocacaoId, qint32 ContaReceberId);
    void DeletarRepasseEmAberto(qint32 LocacaoId, qint32 ContaReceberId);
    void ContaPagarParcelaDeletar(qint32 ContaPagarParcelaId);

    void ContaReceberValorParcelaAtualizar(QString Valor, qint32 ContaReceberParcelaId);
    void ContaPagarValorParcelaAtualizar(QString Valor, qint32 ContaPagarParcelaId);
    // The owner's open payout instalment of that number.
    void ProprietarioRepasseValorAtualizar(QString Valor, qint32 LocacaoId, qint32 Proprietario_Id, qint32 Parcela);
    // Settled instalments too.
    void RepasseAtualizarVencimentoValorParcela(qint32 ContaPagarId, qint32 Parcela, QString ValorParcela, QString Vencimento);
    void ContaReceberAtualizarTotal(qint32 ContaReceberId, QString Valor);
    void ContaPagarAtualizarTotal(QString Valor, qint32 ContaPagarId);
    // Tabela: "contarecebers" or "contapagars".
    void FinanceiroAtualizarTotal(QString Tabela, QString Valor, qint32 TabelaId);
    void QuitarContaReceberAtualizarTotal(QString Valor, qint32 ContaReceberId);
    void QuitarContaPagarAtualizarTotal(QString Valor, qint32 ContaPagarId);

    // The rent and bonus (event 2) receivables; one receivable's instalments; the payout, bonus,
    // beneficiary-discount (event 19) and beneficiary payables with the payee's data and share.
    DataPacket AluguelBonificacao(qint32 LocacaoId);
    DataPacket AluguelBonificacaoParcelas(qint32 ContaReceberId);
    DataPacket AluguelBonificacaoBeneficiario(qint32 LocacaoId);
    // The bonus line of that number re-priced to -(Valor × the rental's discount %); nothing without
    // a discount or a bonus line.
    void BonificacaoCRAtualizarValor(QString Valor, qint32 LocacaoId, qint32 Parcela);
    void BonificacaoCPAtualizarValor(QString Valor, qint32 LocacaoId, qint32 ProprietarioId, qint32 Parcela);

    // Fire insurance (the insurer is a person of the other-contacts table) and commissions.
    void SeguroIncendioGerarContaPagar(QString ContaPagarParametros);
    void SeguroIncendioGerarParcela(QString ContaPagarParcelaParametros);
    // ImovelId is the property's code; the lowest broker of that collaborator kind.
    DataPacket ComissaoDados(qint32 ImovelId, QString ColaboradorTipo);
    void ComissaoGerarContaPagar(QString ContaPagarParametro);
    void ComissaoGerarContaPagarParcelas(QString ContaPagarParcelaParametro);

    // The complement keeps 33 characters and gets " - Troca de Prop."; the property turns inactive.
    void TrocaProprietarioImovelAlterar(qint32 ImovelId);
    void AlterarStatus(QString Status, qint32 LocacaoId);
    // Only while the property has no active rental.
    void AlterarStatusImovel(QString Status, qint32 ImovelId);
    void ImovelValorAtualizar(QString Valor, qint32 ImovelId);
    void AnexoExcluir(qint32 LocacaoAnexoId);
    // The property's highest rental id; 0 without one.
    qint32 UltimoContratoId(qint32 ImovelId);

    // Releases each payout's instalments from its own lowest number to that number plus
    // ParcelaQuantidade.
    void RepasseLiberarParcelas(qint32 LocacaoId, qint32 ParcelaQuantidade);
    // The database's guaranteed-rent release, "Não" then "Sim", all or nothing.
    void AluguelGarantidoLiberarParcelas(qint32 LocacaoId);

    DataPacket AluguelParcelas(qint32 LocacaoId);
    // Empty without a rent line of that number.
    QString AluguelVencimento(qint32 Parcela, qint32 LocacaoId);
    bool AluguelPago(qint32 LocacaoId, qint32 Parcela);
    QString ContaReceberStatus(qint32 ContaReceberId);
    qint32 MaxParcelaQuitada(qint32 ContareceberId);
    DataPacket Proprietarios(qint32 LocacaoId);
    DataPacket Repasse(qint32 LocacaoId);
    DataPacket RepasseChavePrimaria(qint32 LocacaoId);
    DataPacket RepasseParcelas(qint32 ContaPagarId);
    DataPacket RepasseProprietario(qint32 ProprietarioId, qint32 LocacaoId);

    // Sums over every receivable instalment of the rental. TotalAReceber: open, due today or later;
    // TotalVencido: open, due before today.
    QString Total(qint32 LocacaoId);
    QString TotalRecebido(qint32 LocacaoId);
    QString TotalAReceber(qint32 LocacaoId);
    QString TotalVencido(qint32 LocacaoId);
    QString TotalDiferencaEmAberto(qint32 LocacaoId);
    QString TotalJurosEmAberto(qint32 LocacaoId);
    QString TotalAtualizacaoMonetariaEmAberto(qint32 LocacaoId);
    QString TotalMultaEmAberto(qint32 LocacaoId);
    qint32 QuantidadeParcelasEmAberto(qint32 LocacaoId);
    // Open event charges; event lines of one number but the deposit's (to cents); the bank-fee line
    // (event 13) and the fee line (event 12) of one number.
    QString TotalDespesas(qint32 LocacaoId);
    QString TotalParcela(qint32 LocacaoId, qint32 Parcela);
    QString TarifaBancariaValorParcela(qint32 LocacaoId, qint32 Parcela);
    QString TaxaAdmValor(qint32 LocacaoId, qint32 Parcela);
    // One owner's fee lines (event 12) of the rental summed per instalment: parcela, valor. TaxaAdmValor
    // answers the first fee line of the number whoever's it is: wrong for a second owner.
    DataPacket TaxaAdmParcelasProprietario(qint32 LocacaoId, qint32 ProprietarioId);
    QString TotalAluguelRecebido(qint32 ContaReceberId);
    QString RepasseTotalQuitado(qint32 ContaPagarId);
    QString RepasseLiberadoTotalEmAberto(qint32 ContaPagarId);
    QString RepasseTotalLiberadoOuQuitado(qint32 ContaPagarId);
};
