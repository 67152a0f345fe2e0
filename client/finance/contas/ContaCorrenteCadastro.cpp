/*
 * Applies the account rules to the current record of cdsCtaCorrente. Password questions go to the
 * server with the record's ID. Saving first checks the record, then posts it locally and sends it
 * in one server transaction, together with a new account's opening entry or a closed account's
 * cash flow update. Once that transaction has begun, the accounts are read again whether it
 * succeeds or fails.
 */
#include "client/finance/contas/ContaCorrenteCadastro.h"

#include "client/finance/Financeiro.h"
#include "client/finance/contas/ExtratoConta.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "platform/core/BrFormat.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

ContaCorrenteCadastro::ContaCorrenteCadastro(TSM &sm, ClientDataSet &contas, ClientDataSet &lancamentos)
    : m_sm(sm), m_contas(contas), m_lancamentos(lancamentos)
{
}

// Tries the empty password: a refusal means that the account has one. Without a current record, or
// with one that has no ID yet, nothing is locked and the server is not asked.
bool ContaCorrenteCadastro::Bloqueada()
{
    if (!m_contas.isActive() || m_contas.isEmpty() || m_contas.isNull(QStringLiteral("ID")))
        return false;
    // An account without password takes any text, the empty one included.
    return !m_sm.ContaCorrente().SenhaConferir(m_contas.value(QStringLiteral("ID")).toInt(), QString());
}

bool ContaCorrenteCadastro::SenhaConfere(const QString &senha)
{
    return m_sm.ContaCorrente().SenhaConferir(m_contas.value(QStringLiteral("ID")).toInt(), senha);
}

void ContaCorrenteCadastro::SenhaRemover(const QString &senha)
{
    m_sm.ContaCorrente().SenhaRemover(m_contas.value(QStringLiteral("ID")).toInt(), senha);
}

QString ContaCorrenteCadastro::DataAberturaRecusa(const QString &digitada, const QDate &data, const QDate &hoje)
{
    // Today passes and tomorrow is refused. An invalid date passes here as well, because Gravar
    // refuses a missing date itself, and only for a new account.
    if (!data.isValid() || data <= hoje)
        return {};
    return QStringLiteral("O valor '%1' inserido no campo 'Data da Abertura' não é válido!\r\nA data é superior a data de hoje '%2'."
                          "\r\nPor favor, verifique para continuar...")
        .arg(digitada, BrFormat::date(hoje));
}

void ContaCorrenteCadastro::Gravar(bool nova, const QString &senhaNova)
{
    ClientDataSet &ds = m_contas;
    if (ds.state() == ClientDataSet::State::Browse)
        ds.edit();
    const QDate abertura = ds.value(QStringLiteral("DATAABERTURA")).toDate();
    const QString recusa = DataAberturaRecusa(BrFormat::date(abertura), abertura, Clock::today());
    // The checks come before the post, so a refusal leaves the record in edit with what the user
    // typed.
    if (!recusa.isEmpty())
        throw AppError(recusa);
    const auto vazio = [](const QString &rotulo) {
        return AppError(QStringLiteral("O valor '' inserido no campo '%1' não é válido!\r\nValor nulo, em branco ou inválido."
                                       "\r\nPor favor, verifique para continuar...")
                            .arg(rotulo));
    };
    if (nova && !abertura.isValid())
        throw vazio(QStringLiteral("Data da Abertura"));
    if (ds.value(QStringLiteral("AGENCIA")).toString().trimmed().isEmpty())
        throw vazio(QStringLiteral("Agência"));
    const Currency saldoInicial = CampoValor(ds, QStringLiteral("SALDOINICIAL"));
    // Only a new account takes its balance from the opening balance; a stored one has a balance
    // made by its entries.
    if (nova)
        ds.setValue(QStringLiteral("SALDO"), QVariant::fromValue(saldoInicial));
    if (!senhaNova.isEmpty())
        ds.setValue(QStringLiteral("SENHA"), senhaNova);
    // Only the change counts: "Não" to "Sim" is a closing, "Sim" to "Sim" is not. It is worked out
    // before the updates are applied, while the old value can still be compared.
    const bool fechando = !nova && ds.value(QStringLiteral("INATIVO")).toString() == QLatin1String("Sim")
                          && ds.oldValue(QStringLiteral("INATIVO")).toString() != QLatin1String("Sim");
    ds.post();
    qint32 id = ds.value(QStringLiteral("ID")).toInt();
    try {
        ExtratoConta::EmTransacao(m_sm, [&] {
            if (nova) {
                // Kept outside the lambda too: the opening entry refers to this id, and the
                // account is found by it after the reload.
                id = qint32(m_sm.Utils().ObterId(QStringLiteral("contacorrentes")));
                ds.edit();
                ds.setValue(QStringLiteral("ID"), id);
                ds.post();
            }
            auto anterior = ds.onReconcileError;
            QString motivo;
            // Borrowed for this one call to catch the server's reason for the message below. The
            // former handler goes back before the throw, since this one refers to a local
            // variable.
            ds.onReconcileError = [&motivo](ClientDataSet &, const ReconcileError &e) { motivo = e.message; };
            const int erros = ds.applyUpdates(0);
            ds.onReconcileError = anterior;
            if (erros > 0)
                throw AppError(QStringLiteral("A conta corrente não foi gravada. ") + motivo);
            if (fechando)
                m_sm.ContaCorrente().AtualizarStatusFluxoCaixa(id);
            // Written after the account, whose id it carries. An opening balance of 500,00 gives
            // SALDO 500,00 and an entry of 500,00 with a balance before it of 0.
            if (nova) {
                ExtratoConta::Lancamento l;
                l.conta = id;
                l.data = abertura;
                l.operacao = QStringLiteral("Dinheiro");
                l.historico = QStringLiteral("Saldo de Abertura");
                l.valor = saldoInicial;
                l.saldoAnterior = QVariant::fromValue(Currency());
                ExtratoConta(m_sm, m_lancamentos).Gravar(l);
                // Left open it would keep this account's rows, and ExtratoConta::Gravar loads an
                // account only when it finds the set closed.
                m_lancamentos.close();
            }
        });
    } catch (...) {
        // The server kept nothing: the accounts as it holds them.
        m_lancamentos.close();
        DataSetReabrir(ds);
        throw;
    }
    DataSetReabrir(ds);
    ds.locate(QStringLiteral("ID"), {id});
}

bool ContaCorrenteCadastro::Localizar(const QString &prefixo)
{
    // A typed "45" finds "4501-2". The result is false when no number begins with the text.
    DataSetLocateOptions opcoes;
    opcoes.caseInsensitive = true;
    opcoes.partialKey = true;
    return m_contas.locate(QStringLiteral("CONTA"), {prefixo.trimmed()}, opcoes);
}
