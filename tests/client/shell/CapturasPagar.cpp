/*
 * Writes one rental contract and its payables straight into the database, then drives the payables
 * editor and the open-payables form over those rows and hands four pictures to capturar. The
 * inserts come first, then the settings data set is opened again, and the forms are built last,
 * since they work from what the inserts left. Fixed ids tie the two halves together: an
 * instalment's id is its document's id times ten plus its number, so 7012 is instalment 2 of
 * document 701. Owners 101 and 102 are not inserted here and must exist beforehand.
 */
#include "tests/client/shell/CapturasPagar.h"

#include "client/finance/pagar/ContaPagar.h"
#include "client/finance/pagar/PagamentoAberto.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_ContaPagar.h"
#include "ui_PagamentoAberto.h"

#include <QTabWidget>

namespace {

// Gives the date already inside its quotes, as in '2016-03-15', so the SQL templates below leave
// their date placeholders bare.
QString dia(const QDate &data)
{
    return QLatin1Char('\'') + data.toString(Qt::ISODate) + QLatin1Char('\'');
}

// Rental 601 of property 501 (owners 101 at 60 % and 102 at 40 %, tenant 113): six payouts of each
// owner from last month, the first two released; the fee and a repair on the current one; a
// property-tax bill of owner 101 without contract.
void dadosInserir(TSM &sm)
{
    const auto sql = [&](const QString &texto) { sm.Utils().ExecutarQuery(texto); };
    const QDate hoje = Clock::today();
    // Day 15 exists in every month, so addMonths() has no day to shorten. In March 2016 the
    // contract below would be dated 5 February (one month back, then ten days), with the first
    // rent on 10 February and the end on 15 August 2018.
    const QDate inicio(hoje.year(), hoje.month(), 15);
    sql(QStringLiteral("INSERT INTO bancos (id, nome, numero) VALUES (1, 'Banco do Brasil', 1)"));
    sql(QStringLiteral("INSERT INTO contacorrentes (id, agencia, banco_id, conta, dataabertura, fluxocaixa, inativo, saldo, saldoinicial)"
                       " VALUES (1, '3041-2', 1, '12.345-6', '2015-01-02', 'Sim', 'Não', 48250.75, 10000)"));
    sql(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, complemento, bairro, cidade, uf, pais, tipo,"
                       " inativo, status, terrenoladoesquerdo, terrenoladodireito, terrenototalm2) VALUES (501, 501, 1, 'Rua', 'das Araucárias', '1200',"
                       " 'Apto 804', 'Batel', 'Curitiba', 'PR', 'Brasil', 'Apartamento', 'Não', 'Locado', 0, 0, 0)"));
    sql(QStringLiteral("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem, taxaadministracao) VALUES (501, 501, 101, 60, 10)"));
    sql(QStringLiteral("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem, taxaadministracao) VALUES (502, 501, 102, 40, 10)"));
    sql(QStringLiteral("INSERT INTO locacaos (id, imovel_id, indicereajuste_id, contratonumero, datacontrato, datacontratofinal, valorlocacao,"
                       " valorlocacaoreajustado, vencto1aluguel, vigencia, tipogarantia, status, modorepasselocacao, isentocpmf, irrfcalcularmanual)"
                       " VALUES (601, 501, 1, 2016031, %1, %2, 2500, 2500, %3, 30, 'Fiador', 'Ativo', 'Locação administrada pela imobiliária',"
                       " 'Não', 'Sim')")
            .arg(dia(inicio.addMonths(-1).addDays(-10)), dia(inicio.addMonths(29)), dia(inicio.addMonths(-1).addDays(-5))));
    // locacao, evento and imovel as SQL ("NULL" when none).
    const auto documento = [&](int id, int dono, const char *locacao, const char *evento, const char *imovel, const char *tipo, const QString &numero,
                               double valor) {
        // The last arg() call fills %3 to %9 in one pass, so a percent sign inside a text is not
        // taken for a placeholder. The three references go in without quotes, which lets "NULL"
        // reach the database as a real null.
        sql(QStringLiteral("INSERT INTO contapagars (id, proprietario_id, locacao_id, locacao_evento_id, imovel_id, parcelamento_id, documento,"
                           " dataemissao, datacompetencia, valor, status, tipodespesa) VALUES (%1, %2, %3, %4, %5, 1, '%6', %7, %7, %8, 'Pendente', '%9')")
                .arg(id)
                .arg(dono)
                .arg(QLatin1String(locacao), QLatin1String(evento), QLatin1String(imovel), numero, dia(inicio.addMonths(-1)), QString::number(valor),
                     QLatin1String(tipo)));
    };
    const auto parcela = [&](int id, int doc, int numero, double valor, const QDate &vence, bool liberado, const QString &descricao = QString()) {
        // arg() writes the amount with six significant digits, enough for -84.6 or 1500; a large
        // amount with cents would be rounded. The quotes of descricao are added here, not in the
        // template, because an empty one has to become a bare NULL.
        sql(QStringLiteral("INSERT INTO contapagar_parcelas (id, contapagar_id, parcela, vencimento, valorparcela, ok, repasseliberado, operacao,"
                           " eventodescricao) VALUES (%1, %2, %3, %4, %5, 'Não', '%6', 'Dinheiro', %7)")
                .arg(id)
                .arg(doc)
                .arg(numero)
                .arg(dia(vence))
                .arg(valor)
                .arg(liberado ? QStringLiteral("Sim") : QStringLiteral("Não"))
                .arg(descricao.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + descricao + QLatin1Char('\'')));
    };
    // The rent of 2500 split 60/40 gives 1500 and 1000, so six instalments make documents of 9000
    // and 6000.
    for (const auto &[doc, dono, valor] : {std::tuple{701, 101, 1500.0}, std::tuple{702, 102, 1000.0}}) {
        documento(doc, dono, "601", "NULL", "NULL", "REPASSE", QStringLiteral("Repasse Araucárias 804"), valor * 6);
        // Instalment 1 falls a month before inicio, 2 on it and 6 four months after; the ids run
        // from 7011 to 7016 and from 7021 to 7026.
        for (int i = 1; i <= 6; ++i)
            parcela(doc * 10 + i, doc, i, valor, inicio.addMonths(i - 2), i <= 2, QStringLiteral("Repasse (%1/30)").arg(i));
    }
    // Owner 101's event lines of instalment 2: the fee and a repair the agency paid.
    documento(711, 101, "601", "12", "NULL", "EVENTO", QStringLiteral("Taxa de administração"), -1500);
    // Ten per cent of the owner's 1500, negative as a deduction. It shares number and due date
    // with payout instalment 2, the one opened in the editor.
    parcela(7112, 711, 2, -150, inicio, false, QStringLiteral("Taxa de administração (2/30)"));
    documento(712, 101, "601", "1", "NULL", "EVENTO", QStringLiteral("Diferença de aluguel"), -84.6);
    parcela(7122, 712, 2, -84.6, inicio, false, QStringLiteral("Reparo da torneira da cozinha"));
    // A bill of the owner without contract, charged to the property.
    documento(721, 101, "NULL", "NULL", "501", "OUTROS", QStringLiteral("IPTU 2016"), 540);
    // Ids 7211 to 7213; three times 180 makes the document's 540.
    for (int i = 1; i <= 3; ++i)
        parcela(7210 + i, 721, i, 180, inicio.addMonths(i - 1), false);
    sql(QStringLiteral("UPDATE parametrizacaos SET valorcpmf = 0.38"));
}

} // namespace

void ContasPagarCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar)
{
    dadosInserir(sm);
    // May already be open with settings read before the inserts, so it is closed and opened to
    // fetch them anew.
    ClientDataSet &configuracoes = modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes"));
    configuracoes.close();
    configuracoes.open();
    {
        TfrmContaPagar editor(sm, modulos);
        // The form lives on the stack: with this attribute set, close() would delete an object
        // that the end of the block destroys as well.
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        editor.show();
        editor.ContaPagarLocalizar(QStringLiteral("PROPRIETARIO_ID"), 101, 701, 7012);
        editor.PainelDetalhesExpandir();
        capturar(editor, QStringLiteral("contapagar-repasse.png"));
        editor.ui().pcGrade->setCurrentWidget(editor.ui().tabLancamentos);
        capturar(editor, QStringLiteral("contapagar-lancamentos.png"));
        // The previous picture left the other page in front, so the instalments page is brought
        // back first.
        editor.ui().pcGrade->setCurrentWidget(editor.ui().tabParcelas);
        editor.ContaPagarLocalizar(QStringLiteral("PROPRIETARIO_ID"), 101, 721, 7211);
        capturar(editor, QStringLiteral("contapagar-imovel.png"));
        editor.close();
    }
    {
        TfrmPagamentoAberto abertos(sm, modulos);
        abertos.setAttribute(Qt::WA_DeleteOnClose, false);
        abertos.show();
        abertos.Filtrar();
        // The row is picked after the filter has run and before the expansion. The result of
        // locate() is not checked: without row 7012 the picture would show whatever row is
        // current.
        modulos.DMF().dataSet(QStringLiteral("cdsCtaPagarAberto")).locate(QStringLiteral("ID"), {7012});
        abertos.btnExpandirClick();
        capturar(abertos, QStringLiteral("pagamentoaberto.png"));
        abertos.close();
    }
}
