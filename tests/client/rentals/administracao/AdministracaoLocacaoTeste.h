/*
 * Fills a database with rows under fixed ids and gives rental tests short calls to build
 * contracts, open the administration panel and read results back. SetUp fixes the date and inserts
 * the index, people, properties and shares that contracts refer to, so the contract helpers belong
 * after it. agendaCriar joins locacao and parcelas into one contract with its receivable and
 * payable schedules. Ids follow a fixed arithmetic, which lets a test update or check a single row
 * by number. painel opens the window, which filtrar and contratosListados then work through, while
 * valoresParcelas asks the database directly.
 */
#pragma once

// The rental administration's fixture on a real server on both databases: an index with two years,
// two owners, two tenants, four properties (property 1 shared 60/40), contracts and their schedules.
#include "tests/client/users/ClienteUsuariosTeste.h"

#include "client/rentals/administracao/AdministracaoLocacao.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "tests/support/JanelasTeste.h"
#include "tests/support/LinhasFinanceiras.h"
#include "ui_AdministracaoLocacao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// Chosen against the dates in locacao: the contract ended on 09/03/2026, and instalment 12, due
// 10/03/2026, is the first unpaid one and five days late. Moving this date changes the expected
// numbers in the tests.
inline const QDate Hoje(2026, 3, 15);
// Must match the text stored in modorepasselocacao exactly; a contract with another text there is
// expected to get no payouts.
inline const QString Administrada = QStringLiteral("Locação administrada pela imobiliária");

class AdministracaoLocacaoTeste : public ClienteUsuariosTeste {
protected:
    void SetUp() override
    {
        aplicacaoJanelas();
        ClienteUsuariosTeste::SetUp();
        // A skip raised in the base SetUp does not end this function, so it has to return by
        // itself before inserting anything.
        if (IsSkipped())
            return;
        relogio = std::make_unique<FixedClock>(Hoje);
        inserir(QStringLiteral("indicereajustes"), {{"id", 1}, {"nome", "Índice Geral de Preços - Mercado"}, {"nomeabreviado", "IGP-M"},
                                                    {"institutopublicador", "FGV"}, {"diapublicacao", 28}});
        // Both years are needed, as a twelve-month span starting in March 2025 runs into 2026. The
        // year serves as the row id, and each month gets the same 0.5, so a result does not depend
        // on which months are picked.
        for (const int ano : {2025, 2026}) {
            QVariantMap taxas{{"id", ano}, {"indicereajuste_id", 1}, {"ano", ano}};
            for (const char *mes : {"janeiro", "fevereiro", "marco", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro",
                                    "novembro", "dezembro"})
                taxas.insert(QString::fromLatin1(mes), 0.5);
            inserir(QStringLiteral("indicereajuste_taxas"), taxas);
        }
        inserir(QStringLiteral("proprietarios"), {{"id", 1}, {"nomerazao", "Helena Proprietária"}, {"codigo", 1}, {"inativo", "Não"}, {"tfj", "F"}});
        inserir(QStringLiteral("proprietarios"), {{"id", 2}, {"nomerazao", "Otávio Proprietário"}, {"codigo", 2}, {"inativo", "Não"}, {"tfj", "F"}});
        inserir(QStringLiteral("inquilinocompradors"), {{"id", 1}, {"nomerazao", "Carlos Inquilino"}, {"codigo", 11}, {"inativo", "Não"}, {"tfj", "F"}});
        inserir(QStringLiteral("inquilinocompradors"), {{"id", 2}, {"nomerazao", "Beatriz Inquilina"}, {"codigo", 12}, {"inativo", "Não"}, {"tfj", "F"}});
        for (int id = 1; id <= 4; ++id)
            imovelCriar(id, {{"endereco", QStringLiteral("Rua %1").arg(id)}});
        // Property 1 is split 60/40 and property 2 belongs wholly to owner 1. Properties 3 and 4
        // get no share here, so a test that needs owners for them has to add the rows.
        partilha(1, 1, 1, 60);
        partilha(2, 1, 2, 40);
        partilha(3, 2, 1, 100);
    }
    void TearDown() override
    {
        relogio.reset();
        ClienteUsuariosTeste::TearDown();
    }
    // The administration fee is fixed at 10 per cent for each share, the figure behind fees such
    // as 87,00 on a payout of 870,00.
    void partilha(qint32 id, qint32 imovel, qint32 proprietario, double porcentagem)
    {
        inserir(QStringLiteral("imovel_partilhas"),
                {{"id", id}, {"imovel_id", imovel}, {"proprietario_id", proprietario}, {"porcentagem", porcentagem}, {"taxaadministracao", 10}});
    }
    // Inserts a complete contract with defaults that the caller can override or extend through
    // campos. The property and index must exist already. Keys in campos have to be written in
    // lower case like the defaults, because QVariantMap compares them case-sensitively.
    void locacao(qint32 id, qint32 imovel, qint32 contrato, const QString &status, QVariantMap campos = {})
    {
        QVariantMap linha{{"id", id}, {"imovel_id", imovel}, {"indicereajuste_id", 1}, {"contratonumero", contrato},
                          {"datacontrato", QDate(2025, 3, 10)}, {"datavigorar", QDate(2025, 3, 10)}, {"valorlocacao", 1450},
                          {"valorlocacaoreajustado", 1450}, {"vencto1aluguel", QDate(2025, 4, 10)}, {"vigencia", 12},
                          {"tipogarantia", "Fiador"}, {"aluguelgarantido", "Não"}, {"status", status}, {"diasconcedido", 0},
                          {"tipolocacao", "Normal (cobrar por mês)"}, {"reajusteapos", 12}, {"reajusteaposproximo", 12},
                          {"reajusteproximo", QDate(2026, 3, 10)}, {"datacontratofinal", QDate(2026, 3, 9)},
                          {"descontovalor", 72.5}, {"reajustebonificacao", "Sim"}, {"reajustecancelar", "Não"},
                          {"modorepasselocacao", Administrada}, {"irrfcalcularmanual", "Não"}, {"repasse", 5}};
        // Inserting an existing key replaces its value, so the caller's field wins over the
        // default.
        for (auto c = campos.cbegin(); c != campos.cend(); ++c)
            linha.insert(c.key(), c.value());
        inserir(QStringLiteral("locacaos"), linha);
        // One tenant per contract, under the contract's own id: odd contracts get tenant 1, even
        // ones tenant 2.
        inserir(QStringLiteral("locacao_inquilinos"), {{"id", id}, {"inquilinocomprador_id", id % 2 ? 1 : 2}, {"locacao_id", id}});
    }
    // Instalments 1 .. ultima of a document; those up to `pagas` settled.
    void parcelas(const QString &tabela, qint32 documento, int ultima, int pagas, double valor, int primeiroId)
    {
        // Paid rows carry their bank entry; rents their period.
        for (int n = 1; n <= ultima; ++n) {
            // Each due date is counted from the first, so instalment 12 falls on 10/03/2026 and
            // instalment 14 on 10/05/2026.
            QVariantMap campos{{"parcela", n}, {"valorparcela", valor}, {"vencimento", QDate(2025, 4, 10).addMonths(n - 1)},
                               {"ok", n <= pagas ? "Sim" : "Não"}};
            // The number alone is written, 9011 for instalment 11. No bank entry row is inserted,
            // so a test can count contacorrente_lancamentos from zero.
            if (n <= pagas)
                campos.insert(QStringLiteral("contacorrente_lancamento_id"), 9000 + n);
            if (tabela == QLatin1String("contareceber_parcelas")) {
                // The period ends the day before the due date: instalment 12, due 10/03/2026,
                // covers 10/02/2026 to 09/03/2026.
                campos.insert(QStringLiteral("periodoinicio"), QDate(2025, 3, 10).addMonths(n - 1));
                campos.insert(QStringLiteral("periodofim"), QDate(2025, 3, 10).addMonths(n).addDays(-1));
            }
            // The first row gets primeiroId + 1, so a base of 100 gives instalment 12 the id 112.
            parcelaCriar(banco(), tabela, primeiroId + n, documento, campos);
        }
    }
    // Contract 1 (another id on property 1 with its rows 1 000 ids apart): a 14-month schedule at
    // 1.450,00, instalments 1 to 11 paid, a 72,50 bonus, owners 60 % and 40 %.
    void agendaCriar(qint32 id = 1, const QVariantMap &campos = {})
    {
        // Zero for contract 1 and 1000 for contract 2, whose rent instalment 12 is therefore row
        // 1112.
        const int d = 1000 * (id - 1);
        locacao(id, 1, 500 + id, QStringLiteral("Ativo"), campos);
        // The total is the 14 instalments of 1.450,00, that is 20.300,00.
        documentoCriar(banco(), QStringLiteral("contarecebers"), 10 + d, {{"locacao_id", id}, {"tiporeceita", "LOCACAO"}, {"inquilinocomprador_id", 1}, {"valor", 20300}});
        parcelas(QStringLiteral("contareceber_parcelas"), 10 + d, 14, 11, 1450, 100 + d);
        documentoCriar(banco(), QStringLiteral("contarecebers"), 11 + d, {{"locacao_id", id}, {"tiporeceita", "EVENTO"}, {"locacao_evento_id", 2}, {"inquilinocomprador_id", 1}});
        // The bonus is a document of its own with negative lines, one beside each rent, matching
        // the contract's descontovalor of 72,50.
        parcelas(QStringLiteral("contareceber_parcelas"), 11 + d, 14, 11, -72.5, 200 + d);
        documentoCriar(banco(), QStringLiteral("contapagars"), 20 + d, {{"locacao_id", id}, {"tipodespesa", "REPASSE"}, {"proprietario_id", 1}});
        // 870,00 is owner 1's 60 per cent of 1.450,00; the 580,00 below is owner 2's 40 per cent.
        parcelas(QStringLiteral("contapagar_parcelas"), 20 + d, 14, 11, 870, 300 + d);
        documentoCriar(banco(), QStringLiteral("contapagars"), 21 + d, {{"locacao_id", id}, {"tipodespesa", "REPASSE"}, {"proprietario_id", 2}});
        parcelas(QStringLiteral("contapagar_parcelas"), 21 + d, 14, 11, 580, 400 + d);
    }
    std::unique_ptr<TfrmAdministracaoLocacao> painel()
    {
        auto p = std::make_unique<TfrmAdministracaoLocacao>(*sm, *modulos);
        // The unique_ptr owns the window. If closing also deleted it, the pointer would free it a
        // second time.
        p->setAttribute(Qt::WA_DeleteOnClose, false);
        p->show();
        return p;
    }
    QStringList contratosListados(TfrmAdministracaoLocacao &p)
    {
        QStringList numeros;
        ClientDataSet &lista = p.contratos();
        for (int linha = 0; linha < lista.recordCount(); ++linha)
            numeros << lista.valueAt(linha, lista.fieldIndex(QStringLiteral("CONTRATONUMERO"))).toString();
        return numeros;
    }
    void filtrar(TfrmAdministracaoLocacao &p, int item)
    {
        p.ui().cbxStatusContrato->setCurrentIndex(item);
        // The handler is called by hand because setCurrentIndex does not emit the signal a user's
        // choice would.
        p.cbxStatusContratoClick();
    }
    QStringList valoresParcelas(const QString &tabela, qint32 documento)
    {
        // Table and column names cannot be bound as parameters, so they are formatted in, and the
        // document number is bound. A table not starting with contapagar is taken as a receivable
        // one.
        return valores(QStringLiteral("SELECT valorparcela FROM %1 WHERE %2 = :d ORDER BY parcela")
                           .arg(tabela, tabela.startsWith(QLatin1String("contapagar")) ? QStringLiteral("contapagar_id") : QStringLiteral("contareceber_id")),
                       {{QStringLiteral("d"), documento}});
    }

    // Stays null when the base SetUp skips; resetting it in TearDown is harmless then.
    std::unique_ptr<FixedClock> relogio;
};

// The values as the database returns them, to the cent.
inline QStringList centavos(const QStringList &valores)
{
    // Evens out differences in scale between the databases: 1450 and 1450.0000 both become
    // 1450.00. Text that is not a number becomes 0.00.
    QStringList r;
    for (const QString &v : valores)
        r << QString::number(v.toDouble(), 'f', 2);
    return r;
}

// A count of zero or less gives an empty list.
inline QStringList repetir(const QString &valor, int vezes)
{
    QStringList r;
    for (int i = 0; i < vezes; ++i)
        r << valor;
    return r;
}

