#pragma once

#include "client/sales/financiamento/CalculoPagamento.h"
#include "client/sales/financiamento/ComissoesVenda.h"
#include "client/sales/financiamento/TabelasPersonalizadas.h"
#include "client/sales/financiamento/VendaContexto.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/support/TextoTeste.h"

#include <QStringList>
#include <memory>
#include <ostream>

// A sale being made, held in tables of the test's own: the sale record (inserted, not stored), its
// custom tables, commissions, buyers and owners, the settings row, the brokers, the preset plans and
// the price indexes, with the rules over them and scripted prompts.
struct VendaTeste {
    VendaTeste();

    ClientDataSet venda, parcelamentos, comissoes, compradores, proprietarios, configuracoes, corretores, planos, indices;
    VendaContexto contexto;
    CalculoPagamento pagamento{contexto};
    TabelasPersonalizadas tabelas{contexto, pagamento};
    ComissoesVenda comissoesVenda{contexto, pagamento, tabelas};
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    QStringList focados; // the fields a refusal put the focus on
    int proximoId = 500;

    // Sets fields of the sale (a value given as "1.234,56" text is money).
    void definir(const QVariantMap &valores);
    Currency dinheiro(const QString &campo) const;
    // A custom table typed and stored with OK; false when refused.
    bool tabela(const QString &nome, const char *valor, int quantidade, const QString &base = QStringLiteral("(Nenhum)"), double taxa = 0,
                const QDate &vencimento = QDate(2024, 3, 10), int intervalo = 1);
    void broker(qint32 id, const QString &nome, double venda, double captacao, double indicacao);
};

Currency Reais(const char *texto);

// Readable values in the tests' failure messages.
void PrintTo(const Currency &valor, std::ostream *saida);
