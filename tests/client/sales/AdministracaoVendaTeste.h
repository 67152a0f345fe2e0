/*
 * Fills a sales database and shows the sale administration form on it, as the common ground for
 * the tests. SetUp adds a development and properties to what the base fixture provides; a test
 * then inserts its contracts and instalments, calls painel to build the form and drives it with
 * filtrar and localizar. The rows have to go in first, because the form lists contracts as soon as
 * it is shown. The form pointer is null until painel runs, so the helpers that read or drive the
 * form must come after it.
 */
#pragma once

// The sale administration offscreen on a real server over TCP: five contracts of properties 10 to
// 14 in every status, sale 1001's financing and payouts, and the form shown on them.
#include "client/sales/administracao/AdministracaoVenda.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "tests/client/sales/VendaServidorTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "ui_AdministracaoVenda.h"

#include <QApplication>
#include <memory>

// The date the contracts are counted from. It is also the due date of instalment 3 below, so
// moving it changes which instalments are overdue.
inline const QDate Hoje(2024, 1, 10);

class AdministracaoVendaTeste : public VendaServidorTeste {
protected:
    void SetUp() override
    {
        VendaServidorTeste::SetUp();
        // A skip raised in the base only leaves the base's SetUp, so it has to be checked again
        // here before anything is written.
        if (IsSkipped())
            return;
        inserir("empreendimentos", {{"id", 1}, {"nome", "Residencial Araucária"}});
        // Property 10 already exists, so it is only updated. With property 14 below it forms the
        // development, which therefore holds sales 1001 and 1005.
        banco().execute("UPDATE imovels SET empreendimento_id = 1 WHERE id = 10");
        for (int id = 11; id <= 14; ++id)
            imovelCriar(id, {{"valorvenda", 200000}, {"venda", "Sim"}, {"status", "Vendido"}, {"inativo", "Não"},
                             {"empreendimento_id", id == 14 ? QVariant(1) : QVariant()}});
    }
    void TearDown() override
    {
        // The form was built on the base's sm and modulos, so it has to go before the base tears
        // down. After a skipped test the pointer is null and this does nothing.
        form.reset();
        VendaServidorTeste::TearDown();
    }

    // A sale of the property with its first buyer (and, for 1001, the second, the guarantor and a broker).
    void venda(qint32 id, qint32 imovel, const QString &status, const QDate &reajuste, const QDate &final, const QString &modo = QStringLiteral("Tabela torvanell"))
    {
        // The contract number equals the sale's id, which lets the tests compare listed numbers
        // with ids.
        inserir("vendas", {{"id", id}, {"imovel_id", imovel}, {"contratonumero", id}, {"status", status}, {"datacontrato", QDate(2023, 1, 10)},
                           {"reajusteproximo", reajuste}, {"datacontratofinal", final}, {"valorvenda", 300000}, {"escrituravalor", 280000},
                           {"financiamentoparcelado", 6}, {"financiamentovalorreajustado", 1000}, {"modofinanciamento", modo},
                           {"modorepassevenda", "Venda administrada pela imobiliária"}, {"multa", 2}, {"multaapos", 1}});
        // Ten times the sale's id leaves room for more buyers: 1001 gets 10010 here and 10011 for
        // its second one.
        inserir("venda_compradors", {{"id", id * 10}, {"venda_id", id}, {"inquilinocomprador_id", 50}});
    }
    // The dates set the active contracts apart: 1001 is readjusted in 10 days, 1002 is 30 days
    // late and ends in 20, and 1005 ended 5 days ago. Changing an offset can move a contract to
    // another status entry.
    void contratosCriar()
    {
        venda(1001, 10, QStringLiteral("Ativo"), Hoje.addDays(10), Hoje.addDays(400));
        inserir("venda_compradors", {{"id", 10011}, {"venda_id", 1001}, {"inquilinocomprador_id", 51}});
        inserir("venda_avalistas", {{"id", 1001}, {"venda_id", 1001}, {"fiadoravalista_id", 60}});
        inserir("venda_comissaos", {{"id", 1001}, {"venda_id", 1001}, {"corretor_id", 70}, {"colaboradortipo", "Corretor"}});
        venda(1002, 11, QStringLiteral("Ativo"), Hoje.addDays(-30), Hoje.addDays(20));
        venda(1003, 12, QStringLiteral("Liquidado"), Hoje.addDays(-300), Hoje.addDays(-10));
        venda(1004, 13, QStringLiteral("Rescindido"), Hoje.addDays(-100), Hoje.addDays(100));
        venda(1005, 14, QStringLiteral("Ativo"), Hoje.addDays(45), Hoje.addDays(-5));
        // 1005 has an open instalment sent for collection.
        documentoCriar(banco(), QStringLiteral("contarecebers"), 50, {{"venda_id", 1005}, {"tiporeceita", "FINANCIAMENTO"}, {"cobranca", "Sim"}});
        parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 500, 50, {{"ok", "Não"}, {"parcela", 1}});
    }
    // Sale 1001's financing: 6 instalments of 1.000,00 from 10/11/2023, the first `pagas` settled; the
    // owners' payouts of the same numbers.
    void parcelasCriar(int pagas)
    {
        documentoCriar(banco(), QStringLiteral("contarecebers"), 10, {{"venda_id", 1001}, {"tiporeceita", "FINANCIAMENTO"}, {"inquilinocomprador_id", 50}, {"valor", 6000}});
        for (int n = 1; n <= 6; ++n) {
            // Instalments get the ids 101 to 106, so number 3 is row 103. The charge of 3,50 is
            // kept apart from the 1.000,00.
            QVariantMap campos{{"parcela", n}, {"valorparcela", 1000}, {"vencimento", QDate(2023, 11, 10).addMonths(n - 1)}, {"ok", n <= pagas ? "Sim" : "Não"},
                               {"tarifabancaria", 3.5}};
            // Only settled rows point to an account entry, numbered from 9001.
            if (n <= pagas)
                campos.insert(QStringLiteral("contacorrente_lancamento_id"), 9000 + n);
            parcelaCriar(banco(), QStringLiteral("contareceber_parcelas"), 100 + n, 10, campos);
        }
        documentoCriar(banco(), QStringLiteral("contapagars"), 20, {{"venda_id", 1001}, {"tipodespesa", "REPASSE"}, {"proprietario_id", 1}});
        // The payouts stay open whatever `pagas` is, with the ids 201 to 206.
        for (int n = 1; n <= 6; ++n)
            parcelaCriar(banco(), QStringLiteral("contapagar_parcelas"), 200 + n, 20, {{"parcela", n}, {"valorparcela", 600}, {"ok", "Não"}});
    }

    // Every instalment, document, sale and property as the database holds them: what an action
    // refused must leave alone.
    QStringList estado()
    {
        // Every query has a fixed order, so two results can be compared directly as lists.
        return linhas(QStringLiteral("SELECT contareceber_id, parcela, vencimento, valorparcela, ok FROM contareceber_parcelas ORDER BY contareceber_id, parcela"))
               + linhas(QStringLiteral("SELECT contapagar_id, parcela, vencimento, valorparcela, ok FROM contapagar_parcelas ORDER BY contapagar_id, parcela"))
               + linhas(QStringLiteral("SELECT id, valor, status FROM contarecebers ORDER BY id"))
               + linhas(QStringLiteral("SELECT id, valor, status FROM contapagars ORDER BY id"))
               + linhas(QStringLiteral("SELECT id, status, renegociado, tiporescisao FROM vendas ORDER BY id"))
               + linhas(QStringLiteral("SELECT id, status FROM imovels ORDER BY id"));
    }

    TfrmAdministracaoVenda &painel()
    {
        form = std::make_unique<TfrmAdministracaoVenda>(*sm, *modulos);
        // The unique_ptr owns the form; if closing also deleted it, it would be destroyed twice.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->resize(1100, 760);
        form->show();
        QApplication::processEvents();
        return *form;
    }
    QStringList listados()
    {
        QStringList numeros;
        ClientDataSet &lista = form->contratos();
        for (int linha = 0; linha < lista.recordCount(); ++linha)
            numeros << lista.valueAt(linha, lista.fieldIndex(QStringLiteral("CONTRATONUMERO"))).toString();
        return numeros;
    }
    void filtrar(int item)
    {
        form->ui().cbxStatusContrato->setCurrentIndex(item);
        // Qt emits activated only for a choice made by the user, so it is sent by hand after the
        // index is set.
        emit form->ui().cbxStatusContrato->activated(item);
    }
    void localizar(qint32 venda)
    {
        // A failed ASSERT leaves this helper only; the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(form->contratos().locate(QStringLiteral("VENDA_ID"), {venda}));
        ActionGuard::run([&] { form->ExibirDadosPainel(); });
    }

    std::unique_ptr<TfrmAdministracaoVenda> form;
};
