#pragma once

#include "client/finance/ContaReceberPagar.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ProviderConnection.h"
#include "tests/server/services/finance/ServidorFinanceiroTeste.h"
#include "tests/support/TextoTeste.h"

#include <memory>
#include <ostream>

// Texts in failure messages as text.

// A receivable or payable screen's data sets over a real server session, bound to one controller:
// the document (of person proprietario_id 7, "Ana Maria Souza Lima"), its instalments, the accounts,
// the bank entries and the settings row.
struct TelaContas {
    TelaContas(RemoteConnection &conexao, bool pagar, qint32 documento);

    void marcar(int parcela, const QDate &data, qint32 conta, const QString &operacao = QStringLiteral("Dinheiro"),
                const QString &documento = QStringLiteral("123"));
    bool irPara(int parcela) { return det.locate(QStringLiteral("PARCELA"), {parcela}); }

    RemoteProviderConnection dmf;
    ClientDataSet doc, det, contas, lancamentos, cadastro, configuracoes;
    TContaReceberPagar crp;
    bool pagar;
};

// The finance fixture with the user's answers scripted.
class FinanceiroClienteTeste : public ServidorFinanceiroTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // The database kind as the reversal names it.
    QString bancoTipo() const { return tipo() == DatabaseKind::Firebird ? QStringLiteral("Firebird") : QStringLiteral("MySQL"); }
    qint64 contar(const QString &sql) { return valor(sql).toLongLong(); }

    std::shared_ptr<ScriptedPrompts> m_respostas = std::make_shared<ScriptedPrompts>();
    std::unique_ptr<ScopedPrompts> m_prompts;
};
