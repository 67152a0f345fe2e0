/*
 * Runs the final save as a chain: the account ids are settled first, then written with the other
 * payment values into CONFIGURACOES, and then the company row is applied. Both data sets are
 * captured before the transaction, and a failure puts them back, so the local copies match a
 * cancelled save. The current step's name is kept in a member for the error handlers. Merging and
 * reopening the data sets wait until the transaction has ended without an exception.
 */
#include "client/admin/ParametrizacaoConclusao.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "common/MeiosPagamento.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteError.h"

using namespace ParametrizacaoRegras;

namespace {

const QString Recusa = QStringLiteral("O servidor recusou a gravação.");

} // namespace

ParametrizacaoConclusao::ParametrizacaoConclusao(TSM &sm, ModulosCliente &modulos) : m_sm(sm), m_modulos(modulos) {}

ClientDataSet &ParametrizacaoConclusao::empresa()
{
    return m_modulos.DM().dataSet(QStringLiteral("cdsEmpresa"));
}

ClientDataSet &ParametrizacaoConclusao::contas()
{
    return m_modulos.DMF().dataSet(QStringLiteral("cdsCtaCorrente"));
}

// Both texts go in through one arg call, so a "%1" inside the error text is not taken for a
// placeholder.
QString ParametrizacaoConclusao::FalhaMensagem(const QString &etapa, const QString &erro)
{
    return QStringLiteral("As configurações não foram gravadas: a etapa \"%1\" falhou e nada foi alterado.\r\n%2").arg(etapa, erro);
}

void ParametrizacaoConclusao::etapa(const QString &nome)
{
    m_etapa = nome;
}

QString ParametrizacaoConclusao::contaCobranca(const QString &metodo, bool habilitado, const QString &idArmazenado)
{
    ContaSituacao situacao;
    ClientDataSet &c = contas();
    // A disabled method or a blank id skips the lookup, and situacao keeps its false defaults.
    if (habilitado && !idArmazenado.trimmed().isEmpty()) {
        DataSetReabrir(c);
        situacao.existe = c.locate(QStringLiteral("ID"), {idArmazenado.trimmed().toInt()});
        // The flag is read only after a successful locate; otherwise the value could come from
        // another account's row.
        situacao.inativa = situacao.existe && c.value(QStringLiteral("INATIVO")).toString() == QLatin1String("Sim");
    }
    switch (ContaCobrancaAcao(habilitado, idArmazenado, situacao)) {
    case ContaAcao::Criar:
        return QString::number(m_sm.ContaCorrente().CriarContaCorrente(metodo));
    case ContaAcao::Reativar:
        // Reativar is reached only when locate found the account, so the edit falls on that row.
        c.edit();
        c.setValue(QStringLiteral("INATIVO"), QStringLiteral("Não"));
        DataSetAplicar(c, Recusa, true);
        break;
    case ContaAcao::Manter:
        break;
    }
    return idArmazenado.trimmed();
}

bool ParametrizacaoConclusao::Gravar(MeiosPagamentoTela meios)
{
    ClientDataSet &e = empresa();
    ClientDataSet &c = contas();
    const auto antesEmpresa = e.snapshot();
    const auto antesContas = c.isActive() ? c.snapshot() : nullptr;
    // contaCobranca may open the accounts itself, so a data set that was closed at the start is
    // closed again instead of restored.
    const auto desfazer = [&] {
        e.restore(*antesEmpresa);
        if (antesContas)
            c.restore(*antesContas);
        else
            c.close();
    };
    try {
        ExecutarEmTransacao(m_sm, [&] {
            try {
                etapa(QStringLiteral("Conta de cobrança do PagSeguro"));
                meios.pagSeguroContaCorrenteId =
                    contaCobranca(MeiosPagamento::PagSeguro, meios.pagSeguroHabilitar, meios.pagSeguroContaCorrenteId);
                etapa(QStringLiteral("Conta de cobrança do Mercado Pago"));
                meios.mercadoPagoContaCorrenteId =
                    contaCobranca(MeiosPagamento::MercadoPago, meios.mercadoPagoHabilitar, meios.mercadoPagoContaCorrenteId);
                etapa(QStringLiteral("Meios de pagamento"));
                // The row may already be in edit with the user's values, so edit is called only
                // from browse.
                if (e.state() == ClientDataSet::State::Browse)
                    e.edit();
                e.setValue(QStringLiteral("CONFIGURACOES"), MeiosGravar(e.value(QStringLiteral("CONFIGURACOES")).toString(), meios));
                e.post();
                etapa(QStringLiteral("Gravação das configurações da empresa"));
                DataSetAplicar(e, Recusa, true);
            } catch (const RemoteError &erro) {
                // The message is built while m_etapa still names the failed step; the rethrow then
                // carries the failure out of the transaction body.
                MensagemInformacao(FalhaMensagem(m_etapa, erro.serverMessage()));
                throw;
            } catch (const AppError &erro) {
                MensagemInformacao(FalhaMensagem(m_etapa, erro.message()));
                throw;
            }
        });
    } catch (const SilentAbort &) {
        desfazer();
        return false;
    } catch (...) {
        desfazer();
        throw;
    }
    e.mergeChangeLog();
    if (c.isActive())
        c.mergeChangeLog();
    // Every part of the client reads the settings from these two.
    DataSetReabrir(e);
    DataSetReabrir(m_modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes")));
    return true;
}
