/*
 * Rebuilds the open instalments of a document from a plan. Executar reads the plan, deletes the
 * unpaid rows in the detail dataset, asks Calcular for the new ones and sends deletions and
 * insertions together in one applyUpdates. Calcular works on plain values and touches no dataset.
 * The order matters: the rows left after the deletions are counted as the paid ones, and that
 * count sets both the first new number and the divisor of the balance.
 */
#include "client/finance/Parcelamento.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/Mensagens.h"
#include "common/SimNao.h"
#include "platform/core/Dates.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

#include <QScopeGuard>

std::optional<QList<Parcelamento::Parcela>> Parcelamento::Calcular(const Plano &plano, const DecimalExato &valor, const DecimalExato &pago,
                                                                   int pagas, const QDate &emissao)
{
    const int n = plano.NumeroParcela;
    // This also keeps the divisor n - pagas below at 1 or more.
    if (n <= pagas)
        return std::nullopt;
    const DecimalExato saldo = valor - pago;
    DecimalExato cada = saldo.divididoPor(DecimalExato::deInteiro(n - pagas), 2);
    if (cada.zero())
        cada = valor.divididoPor(DecimalExato::deInteiro(n), 2);
    QList<Parcela> parcelas;
    for (int j = pagas + 1; j <= n; ++j) {
        // The last instalment absorbs the rounding: 100,00 over three gives 33,33, 33,33 and
        // 33,34, so the new rows add up to saldo exactly.
        const DecimalExato parcela = j == n ? saldo - cada * (n - pagas - 1) : cada;
        // Written as a negated comparison so that zero and negative instalments are both refused.
        if (!(DecimalExato() < parcela))
            throw AppError(QStringLiteral("Não foi possível gerar as parcelas.\r\nO Valor para a parcela '") + cada.centavos().toBrText(2)
                           + QStringLiteral("' é menor ") + QStringLiteral("que '0,01'.") + QStringLiteral("\r\n")
                           + QStringLiteral("Escolha outra forma de Parcelamento para continuar..."));
        // Both forms count from j, paid numbers included, so new dates continue the series. With
        // an interval of 30 and a Carencia of 10, instalment 1 falls 10 days after issue and
        // instalment 2 falls 40 days after.
        const QDate vencimento = plano.FixarVencto ? Dates::addMonths(emissao.addDays(plano.Carencia), j - 1)
                                                   : emissao.addDays(qint64(j) * plano.Intervalo + plano.Carencia - 30);
        parcelas << Parcela{j, vencimento, parcela};
    }
    return parcelas;
}

Parcelamento::Plano Parcelamento::plano(const ClientDataSet &documento)
{
    ClientDataSet &planos = m_modulos.DMC().dataSet(QStringLiteral("cdsParcelamento"));
    if (!planos.isActive())
        planos.open();
    // A document whose plan is not found stops here, before Executar has touched Det.
    if (!planos.locate(QStringLiteral("ID"), {documento.value(QStringLiteral("PARCELAMENTO_ID"))})) {
        MensagemInformacao(QStringLiteral("Escolha a forma de parcelamento do documento."));
        throw SilentAbort();
    }
    return {planos.value(QStringLiteral("NUMEROPARCELA")).toInt(), planos.value(QStringLiteral("INTERVALO")).toInt(),
            planos.value(QStringLiteral("CARENCIA")).toInt(), planos.value(QStringLiteral("FIXARVENCTO")).toString() == Sim};
}

void Parcelamento::Executar(ClientDataSet &Det, ClientDataSet &Documento, const QString &Tabela, const QString &TabelaDetalhe,
                            const QString &TipoReceitaDespesa)
{
    const Plano p = plano(Documento);
    // The instalments' key to their document: "contareceber_id" for "contarecebers".
    const QString chave = Tabela.left(Tabela.size() - 1).toUpper() + QStringLiteral("_ID");
    const qint32 documento = Documento.value(QStringLiteral("ID")).toInt();
    // Pending edits are dropped, because the rows are rebuilt from what the server holds.
    if (Det.isActive())
        Det.cancelUpdates();
    Det.close();
    Det.setParam(chave, documento);
    Det.open();
    // Runs on every way out: after a failure it drops the local deletions and insertions, after
    // success Det is freshly reopened.
    const auto desfazer = qScopeGuard([&Det] { Det.cancelUpdates(); });

    const QVariant locacao = Documento.value(QStringLiteral("LOCACAO_ID"));
    // The open rows go (a rental's event instalments of their numbers first); the paid ones stay.
    while (Det.locate(QStringLiteral("OK"), {Nao})) {
        if (!locacao.isNull())
            m_sm.ContaReceberPagar().ExcluirEvento(Tabela, TabelaDetalhe, TipoReceitaDespesa, locacao.toInt(),
                                                   Det.value(QStringLiteral("PARCELA")).toInt());
        Det.deleteRecord();
    }
    // Must stay after the loop, when only paid rows remain; new numbers start at this count plus
    // one.
    const int pagas = Det.recordCount();
    const DecimalExato pago =
        DecimalExato::deTexto(m_sm.ContaReceberPagar().TotalQuitado(TabelaDetalhe, chave.toLower(), documento)).value_or(DecimalExato());
    std::optional<QList<Parcela>> novas;
    try {
        novas = Calcular(p, DecimalExato::deVariant(Documento.value(QStringLiteral("VALOR"))), pago, pagas,
                         Documento.value(QStringLiteral("DATAEMISSAO")).toDate());
    } catch (const AppError &e) {
        MensagemInformacao(e.message());
        throw SilentAbort();
    }
    if (!novas)
        throw SilentAbort();
    const bool pagar = Tabela.compare(QLatin1String("contapagars"), Qt::CaseInsensitive) == 0;
    for (const Parcela &n : std::as_const(*novas)) {
        Det.append();
        Det.setValue(QStringLiteral("ID"), m_sm.Utils().ObterId(TabelaDetalhe));
        Det.setValue(chave, documento);
        Det.setValue(QStringLiteral("PARCELA"), n.numero);
        Det.setValue(QStringLiteral("VENCIMENTO"), n.vencimento);
        Det.setValue(QStringLiteral("VALORPARCELA"), QVariant::fromValue(n.valor.centavos()));
        Det.setValue(QStringLiteral("OK"), Nao);
        if (pagar)
            Det.setValue(QStringLiteral("RETENCAOHONORARIO"), QVariant::fromValue(Currency()));
        Det.post();
    }
    // A row the server refuses becomes an exception, which reaches the caller's transaction; the
    // previous handler is put back either way.
    const auto anterior = std::exchange(Det.onReconcileError, [](ClientDataSet &, const ReconcileError &erro) { throw AppError(erro.message); });
    const auto restaurar = qScopeGuard([&Det, anterior] { Det.onReconcileError = anterior; });
    Det.applyUpdates(0);
    Det.close();
    Det.open();
}
