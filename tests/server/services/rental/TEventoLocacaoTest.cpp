/*
 * Tests how TEventoLocacao posts an event of a rental as receivable and payable documents with
 * instalments, and how it removes them again. SetUp adds events with chosen modes and a set of
 * zero fee lines to the common schedule; preparar() fills an event object, Incluir() or Remover()
 * acts on it, and lancamentos() and taxaGravada() read the outcome back. All of this uses the one
 * connection banco(), so the readers also see rows that are not committed yet. The last test
 * compares the stored texts, the enum order and the fixed event ids with the database.
 */
#include "tests/server/services/rental/LocacaoTeste.h"

#include "schema/IdSource.h"
#include "server/services/finance/TaxaAdministracao.h"
#include "server/services/rental/TEventoLocacao.h"

namespace {

class TEventoLocacaoTest : public LocacaoTeste {
protected:
    // The base SetUp must run first, since the inserts below need its database. The rental and its
    // schedule follow, because fee recalculation takes the payout of 600 into its base.
    void SetUp() override
    {
        LocacaoTeste::SetUp();
        locacaoCriar();
        cronogramaInserir();
        banco().execute("UPDATE locacao_eventos SET planoconta_id = 7 WHERE id = 13");
        // One event per posting rule: 101 passes an amount on to the owners, 102 credits the
        // tenant, 103 has no mode on either side but is administered, 104 discounts the owners.
        // Only 101 is charged the monthly administration fee, which is why the fee test uses it.
        const struct {
            int id;
            const char *breve, *inquilino, *proprietario, *mensal, *administrado;
        } eventos[] = {
            {101, "Reparo", "(Nenhum)", "Repassar para o proprietário", "Sim", "Não"},
            {102, "Crédito", "Creditar o inquilino", "(Nenhum)", "Não", "Não"},
            {103, "Condomínio", "(Nenhum)", "(Nenhum)", "Não", "Sim"},
            {104, "Desconto", "(Nenhum)", "Descontar do proprietário", "Não", "Não"},
        };
        for (const auto &e : eventos)
            inserir("locacao_eventos", {{"id", e.id}, {"codigo", QString::number(e.id)}, {"nome", QString::fromUtf8(e.breve)},
                                        {"brevedescricao", QString::fromUtf8(e.breve)}, {"modoeventoinquilino", QString::fromUtf8(e.inquilino)},
                                        {"modoeventoproprietario", QString::fromUtf8(e.proprietario)},
                                        {"cobraradministracaomensal", e.mensal}, {"pagamentoadministrado", QString::fromUtf8(e.administrado)}});
        // Owner 5's monthly fee lines (event 12), open at 0.
        documentoCriar("contapagars", 52, {{"locacao_id", Locacao}, {"proprietario_id", 5}, {"locacao_evento_id", 12}, {"tipodespesa", "EVENTO"}});
        // Zero is a value that no recalculated fee has in these tests, so a line still at 0 was
        // not touched or was rolled back. Owner 6, whose fee rate is 0, gets no such lines.
        for (int i = 1; i <= 12; ++i)
            parcelaCriar("contapagar_parcelas", 400 + i, 52, {{"parcela", i}, {"valorparcela", 0}});
    }

    // An event of rental 15 as the customer-area settlement sets one up.
    void preparar(TEventoLocacao &e, int evento, TTelaOrigem origem, Currency valor, int quantidade, int atual, QDate vencimento)
    {
        // The event posts on the test's own connection, so an open transaction of the test
        // includes its rows.
        e.setConexao(&banco());
        e.LocacaoId = Locacao;
        e.CadastroId = 3;
        // Valor is the amount of one instalment, not the total: 30 with a quantity of 3 gives a
        // document of 90.
        e.Valor = valor;
        e.ParcelaQuantidade = quantidade;
        e.ParcelaAtual = atual;
        e.ParcelaInicial = 1;
        e.Vencimento = vencimento;
        e.TelaOrigem = origem;
        e.ParcelaDocumento = QStringLiteral("Aluguel 15");
        e.BreveDescricaoComplemento = QStringLiteral(" - casa");
        e.FinanceiroTipoReceitaDespesa = QStringLiteral("EVENTO");
        e.setEventoId(evento);
    }

    // What the event has in rental 15: each document ("CR"/"CP", person, amount, 'documento') with its
    // lines (number, amount, due date, description).
    QString lancamentos(int evento)
    {
        QStringList textos;
        // Receivables are read before payables, and each side in id order, so expected texts list
        // CR first and then the owners in the order they were posted. An event without documents
        // gives an empty string.
        for (const auto &[tabela, lado, pessoa, chave] :
             {std::tuple{"contarecebers", "CR", "inquilinocomprador_id", "contareceber"}, std::tuple{"contapagars", "CP", "proprietario_id", "contapagar"}}) {
            Reader docs = banco().query(QStringLiteral("SELECT id, %1, valor, documento, planoconta_id FROM %2 WHERE locacao_id = 15 AND "
                                                       "locacao_evento_id = :e ORDER BY id")
                                            .arg(QLatin1String(pessoa), QLatin1String(tabela)),
                                        {{"e", evento}});
            while (docs.next()) {
                QString texto = QStringLiteral("%1 %2 %3 '%4'").arg(QLatin1String(lado), docs.value(1).toString(),
                                                                     docs.currency(QStringLiteral("valor")).toBrText(2, false),
                                                                     docs.value(3).toString());
                // A single arg() fills both places of %1, so "contapagar" yields the table
                // contapagar_parcelas and its key contapagar_id.
                Reader linhas = banco().query(QStringLiteral("SELECT parcela, valorparcela, vencimento, eventodescricao FROM %1_parcelas "
                                                             "WHERE %1_id = :id ORDER BY parcela")
                                                  .arg(QLatin1String(chave)),
                                              {{"id", docs.value(0)}});
                // Lines are separated by " | " and documents by a line break. Amounts appear with
                // a decimal comma, as in "90,00", and dates as dd/MM/yyyy; expected texts must use
                // the same form.
                while (linhas.next())
                    texto += QStringLiteral(" | %1 %2 %3 %4").arg(linhas.value(0).toString(), linhas.currency(QStringLiteral("valorparcela")).toBrText(2, false),
                                                                 linhas.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                                                 linhas.value(3).toString());
                textos.append(texto);
            }
        }
        return textos.join(u'\n');
    }

    // Reads the amount stored in a fee line (event 12) of the given owner and instalment number.
    // The join is needed because owner and event are columns of the document and the number is one
    // of the line.
    Currency taxaGravada(int proprietario, int parcela)
    {
        return dinheiro(QStringLiteral("SELECT valorparcela FROM contapagar_parcelas INNER JOIN contapagars ON contapagars.id = contapagar_id "
                                       "WHERE locacao_evento_id = 12 AND proprietario_id = %1 AND parcela = %2")
                            .arg(proprietario)
                            .arg(parcela));
    }
};

TEST_P(TEventoLocacaoTest, PostingByModeOriginAndSetting)
{
    // Each case gives the event, its origin, the amount per instalment, quantity, first number,
    // first due date, an optional settings update and the document text, then the expected
    // postings. Due dates are counted from the first one: 31/01 gives 29/02 and then 31/03 again,
    // not 29/03. Owner events are split by share, so 100 becomes one document of 60 and one of 40.
    // Credits and discounts are negative.
    const struct {
        const char *caso;
        int evento;
        TTelaOrigem origem;
        qint64 valor;
        int quantidade, atual;
        QDate vencimento;
        const char *configuracao;
        const char *documento;
        QString esperado;
    } casos[] = {
        {"tenant charged 30 x 3 from 31/01", 13, TTelaOrigem::toContaReceber, 30, 3, 7, QDate(2016, 1, 31), "", "Aluguel 15",
         "CR 3 90,00 'Aluguel 15 -  - casa' | 7 30,00 31/01/2016 Tarifa bancária - casa (1/3) | 8 30,00 29/02/2016 Tarifa bancária - casa (2/3)"
         " | 9 30,00 31/03/2016 Tarifa bancária - casa (3/3)"},
        {"tenant credited", 102, TTelaOrigem::toContaReceber, 30, 3, 7, QDate(2016, 1, 31), "", "Aluguel 15",
         "CR 3 -90,00 'Aluguel 15 -  - casa' | 7 -30,00 31/01/2016 Crédito - casa (1/3) | 8 -30,00 29/02/2016 Crédito - casa (2/3)"
         " | 9 -30,00 31/03/2016 Crédito - casa (3/3)"},
        {"owners 60/40 credited", 101, TTelaOrigem::toContaPagar, 100, 1, 4, QDate(2016, 4, 10), "", "Aluguel 15",
         "CP 5 60,00 'Aluguel 15 -  - casa' | 4 60,00 10/04/2016 Reparo - casa (1/1)\nCP 6 40,00 'Aluguel 15 -  - casa' | 4 40,00 10/04/2016 Reparo - casa (1/1)"},
        {"owners discounted", 104, TTelaOrigem::toContaPagar, 100, 1, 4, QDate(2016, 4, 10), "", "Aluguel 15",
         "CP 5 -60,00 'Aluguel 15 -  - casa' | 4 -60,00 10/04/2016 Desconto - casa (1/1)\nCP 6 -40,00 'Aluguel 15 -  - casa' | 4 -40,00 10/04/2016 Desconto - casa (1/1)"},
        {"administered, both modes none", 103, TTelaOrigem::toContaReceber, 50, 2, 1, QDate(2016, 1, 10), "", "Aluguel 15",
         "CR 3 100,00 'Aluguel 15 -  - casa' | 1 50,00 10/01/2016 Condomínio - casa (1/2) | 2 50,00 10/02/2016 Condomínio - casa (2/2)"},
        {"insurance before the rent-generation start", 13, TTelaOrigem::toLocacaoImovelSeguro, 30, 3, 1, QDate(2016, 1, 10),
         "UPDATE parametrizacaos SET locacaogeraralugueisapartir = '2016-03-01'", "Aluguel 15",
         "CR 3 30,00 'Aluguel 15 -  - casa' | 3 30,00 10/03/2016 Tarifa bancária - casa (3/3)"}, // the amount is what was written
        {"fee origin skips the first line", 13, TTelaOrigem::toLocacaoImovelTaxaAdministracao, 30, 3, 1, QDate(2016, 1, 10), "", "Aluguel 15",
         "CR 3 0,00 'Aluguel 15 -  - casa' | 2 0,00 10/02/2016 Tarifa bancária - casa (2/3) | 3 0,00 10/03/2016 Tarifa bancária - casa (3/3)"},
        {"income tax without the owner's data", 18, TTelaOrigem::toContaPagar, 30, 1, 5, QDate(2016, 5, 10),
         "UPDATE parametrizacaos SET locacaoirrfexibirdadosprop = 'Não'", "Aluguel 15",
         "CR 3 -30,00 'Aluguel 15 -  - casa' | 5 -30,00 10/05/2016 IRRF\nCP 5 -18,00 'Aluguel 15 -  - casa' | 5 -18,00 10/05/2016 IRRF\n"
         "CP 6 -12,00 'Aluguel 15 -  - casa' | 5 -12,00 10/05/2016 IRRF"},
        {"income tax with the owner's data", 18, TTelaOrigem::toContaReceber, 30, 1, 5, QDate(2016, 5, 10),
         "UPDATE parametrizacaos SET locacaoirrfexibirdadosprop = 'Sim'", "Aluguel 15",
         "CR 3 -30,00 'Aluguel 15 -  - casa' | 5 -30,00 10/05/2016 IRRF - casa\nCP 5 -18,00 'Aluguel 15 -  - casa' | 5 -18,00 10/05/2016 IRRF - casa\n"
         "CP 6 -12,00 'Aluguel 15 -  - casa' | 5 -12,00 10/05/2016 IRRF - casa"},
        {"a 60-character document", 13, TTelaOrigem::toContaReceber, 30, 1, 2, QDate(2016, 2, 10), "",
         "Documento de sessenta caracteres para ser cortado em quarenta",
         "CR 3 30,00 'Documento de sessenta caracteres para se' | 2 30,00 10/02/2016 Tarifa bancária - casa (1/1)"},
    };
    for (const auto &caso : casos) {
        // Incluir() runs inside this outer transaction. The rollback at the end of the round
        // removes its rows and the settings update, so no case sees what another one changed.
        banco().begin();
        if (*caso.configuracao)
            banco().execute(QString::fromUtf8(caso.configuracao));
        TEventoLocacao e;
        preparar(e, caso.evento, caso.origem, Currency::fromUnits(caso.valor), caso.quantidade, caso.atual, caso.vencimento);
        // Replaces the text set by preparar(). It has to happen before Incluir(), which builds the
        // document text from it.
        e.ParcelaDocumento = QString::fromUtf8(caso.documento);
        e.Incluir();
        EXPECT_EQ(lancamentos(caso.evento).toStdString(), caso.esperado.toStdString()) << caso.caso;
        banco().rollback();
    }
    // The one receivable left is the rent document of the schedule.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers").toInt(), 1) << "every case rolled back";
}

TEST_P(TEventoLocacaoTest, EachOwnerLineRecalculatesTheFeeOnThePostingsConnection)
{
    TEventoLocacao e;
    // Two instalments starting at number 4, so the event reaches 4 and 5. Owner 5's share of 100
    // is 60 in each.
    preparar(e, 101, TTelaOrigem::toContaPagar, Currency::fromUnits(100), 2, 4, QDate(2016, 4, 10));
    e.Incluir();
    for (int parcela : {4, 5}) {
        // 10 % of the payout 600 plus 10 % of the monthly-charged event line 60.
        EXPECT_EQ(taxaGravada(5, parcela), Currency::fromUnits(-66)) << parcela;
        // The stored fee is the negated and rounded result of the calculation. Comparing both ties
        // the line to the shared function as well as to the worked figure of 66.
        EXPECT_EQ(taxaGravada(5, parcela), -TaxaAdministracaoCalcular(banco(), Currency::fromUnits(10), Locacao, 5, parcela).roundedToCents());
    }
    EXPECT_EQ(taxaGravada(5, 6), Currency()) << "a number the event does not reach";
    // Owner 6 is posted after owner 5, and FinanceiroId() keeps the document written last.
    EXPECT_EQ(e.FinanceiroId(), valor("SELECT id FROM contapagars WHERE proprietario_id = 6 AND locacao_evento_id = 101").toInt());
    EXPECT_EQ(e.FinanceiroTipo(), TFinanceiroTipo::ftContaPagar);
}

TEST_P(TEventoLocacaoTest, AFailureAtTheSecondOwnerLeavesNoRow)
{
    // The second owner's document id is taken already.
    const qint64 proximo = IdSource::next(banco(), QStringLiteral("contapagars"));
    // Rental 99 keeps the blocking row out of lancamentos(), which reads rental 15 only, so the
    // empty result further down speaks for the event alone.
    documentoCriar("contapagars", qint32(proximo + 2), {{"locacao_id", 99}});
    TEventoLocacao e;
    preparar(e, 101, TTelaOrigem::toContaPagar, Currency::fromUnits(100), 3, 4, QDate(2016, 4, 10));
    EXPECT_THROW(e.Incluir(), std::exception);
    EXPECT_EQ(lancamentos(101), QString());
    EXPECT_EQ(taxaGravada(5, 4), Currency()) << "the first owner's fee recalculation is undone too";
    // No outer transaction is opened here, so the one in use during the posting is the event's
    // own, and it must be closed even when the exception leaves Incluir().
    EXPECT_FALSE(banco().inTransaction());
}

TEST_P(TEventoLocacaoTest, RemovingAnInstalmentOfTheEvent)
{
    // Two documents of the same event both contain instalment 5, one settled and one open.
    // Instalment 6 in document 45 has to survive both removals below.
    documentoCriar("contarecebers", 45, {{"locacao_id", Locacao}, {"locacao_evento_id", 13}, {"inquilinocomprador_id", 3}});
    parcelaCriar("contareceber_parcelas", 450, 45, {{"parcela", 5}, {"ok", "Sim"}});
    parcelaCriar("contareceber_parcelas", 451, 45, {{"parcela", 6}});
    documentoCriar("contarecebers", 46, {{"locacao_id", Locacao}, {"locacao_evento_id", 13}, {"inquilinocomprador_id", 3}});
    parcelaCriar("contareceber_parcelas", 460, 46, {{"parcela", 5}});

    TEventoLocacao e;
    preparar(e, 13, TTelaOrigem::toContaReceber, Currency::fromUnits(30), 1, 5, QDate(2016, 5, 10));
    // Nothing has been posted through this object yet, so FinanceiroId is still 0. The removal
    // then goes by event, rental and number across both documents, and document 46 remains
    // although it has no line left.
    e.Remover();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE parcela = 5 AND contareceber_id IN (45, 46)").toInt(), 0)
        << "settled or not";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers WHERE id IN (45, 46)").toInt(), 2) << "FinanceiroId 0 deletes no document";

    // The same object now posts a single line with number 8, which sets FinanceiroId. The next
    // Remover() therefore has a document to delete once its only line is gone.
    e.ParcelaAtual = 8;
    e.Incluir();
    const qint32 escrito = e.FinanceiroId();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = :id", {{"id", escrito}}).toInt(), 1);
    e.Remover();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contarecebers WHERE id = :id", {{"id", escrito}}).toInt(), 0) << "its last line gone";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM contareceber_parcelas WHERE contareceber_id = 45").toInt(), 1);
}

TEST_P(TEventoLocacaoTest, TheVocabularyAsStored)
{
    // Each text is converted to its mode and back, so a change in spelling or accents on either
    // side shows up. The side is part of the lookup: the same text may be valid for the tenant and
    // unknown for the owner, which gives nullopt.
    for (const auto &[lado, texto, modo] : {std::tuple{LadoEvento::Inquilino, "Cobrar do inquilino", TModoEvento::meCobrarInquilino},
                                            std::tuple{LadoEvento::Inquilino, "Creditar o inquilino", TModoEvento::meCreditarInquilino},
                                            std::tuple{LadoEvento::Proprietario, "Descontar do proprietário", TModoEvento::meDescontarProprietario},
                                            std::tuple{LadoEvento::Proprietario, "Repassar para o proprietário", TModoEvento::meRepassarProprietario},
                                            std::tuple{LadoEvento::Proprietario, "(Nenhum)", TModoEvento::meNenhum}}) {
        EXPECT_EQ(ModoEventoDeTexto(lado, QString::fromUtf8(texto)), modo) << texto;
        EXPECT_EQ(ModoEventoTexto(modo), QString::fromUtf8(texto));
    }
    EXPECT_EQ(ModoEventoDeTexto(LadoEvento::Proprietario, QStringLiteral("Cobrar do inquilino")), std::nullopt) << "not an owner's mode";
    // The order of these origins is part of their contract, so inserting or moving enum values
    // must keep seguro before the administration fee and that before income tax.
    EXPECT_TRUE(TTelaOrigem::toLocacaoImovelSeguro < TTelaOrigem::toLocacaoImovelTaxaAdministracao);
    EXPECT_TRUE(TTelaOrigem::toLocacaoImovelTaxaAdministracao < TTelaOrigem::toLocacaoImovelImpostoRenda);
    // Every fixed event is in the database.
    for (int id : {EventoLocacaoFixo::BaseTaxaAdministracao, EventoLocacaoFixo::Bonificacao, EventoLocacaoFixo::Comissao,
                   EventoLocacaoFixo::TaxaAdministracao, EventoLocacaoFixo::TarifaBancaria, EventoLocacaoFixo::ImpostoRenda,
                   EventoLocacaoFixo::Beneficiario, EventoLocacaoFixo::SeguroIncendio, EventoLocacaoFixo::PagamentoOnline})
        EXPECT_EQ(valor("SELECT COUNT(*) FROM locacao_eventos WHERE id = :id", {{"id", id}}).toInt(), 1) << id;
}

TAVREL_ON_BOTH_DATABASES(TEventoLocacaoTest);

} // namespace
