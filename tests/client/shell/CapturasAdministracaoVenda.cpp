/*
 * Fills the database with thirty sales and then drives the sale forms through the states worth a
 * picture, handing each window to `capturar` with its file name. All of it runs straight through
 * in one call, without timers: the rows first, then the administration panel page by page, the
 * transfer wizard, the plans register and the promissory notes. Sale 7301 carries nearly every
 * picture, so its seeded figures and the steps that rely on them have to change together.
 */
#include "tests/client/shell/CapturasAdministracaoVenda.h"

#include "client/attachments/AnexosPagina.h"
#include "client/sales/administracao/AdministracaoVenda.h"
#include "client/sales/administracao/ContratosVenda.h"
#include "client/sales/VendaImovel.h"
#include "client/sales/financiamento/VendaTransferencia.h"
#include "client/sales/notapromissoria/NotaPromissoria.h"
#include "client/sales/parcelamento/ParcelamentoCadastro.h"
#include "client/sales/financiamento/FinanciamentoValores.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_AdministracaoVenda.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <cstdio>
#include <QTabWidget>

namespace {

// Gives the date as a quoted ISO literal, such as '2026-03-10', so the templates put no quotes
// around it. Columns that may be empty get a bare NULL from the caller instead.
QString dia(const QDate &data)
{
    return QLatin1Char('\'') + data.toString(Qt::ISODate) + QLatin1Char('\'');
}

// Thirty sales on properties of the same ids: 20 active, 5 liquidated, 5 rescinded, each with one of
// the person search capture's buyers; 7301 of owners 101 (60 %) and 102 (40 %), financed in 24
// instalments of 4.850,00 with 6 paid and an expense on the first open one, both owners' payouts,
// readjusted yearly by index 5 from this month on.
void dadosInserir(TSM &sm)
{
    const auto sql = [&](const QString &texto) { sm.Utils().ExecutarQuery(texto); };
    const QDate hoje = Clock::today();
    const char *const ruas[] = {"Comendador Fontana", "Bento Viana", "Castro Alves", "Dom Pedro II", "Francisco Rocha", "Gonçalves Dias"};
    // Property, first share, sale and the sale's people use the same id, 7301 + i, which lets
    // later steps name a sale and its property by one number. Parent rows go in before the rows
    // that refer to them. The status follows i, so the rescinded sales are 7326 to 7330.
    for (int i = 0; i < 30; ++i) {
        const int id = 7301 + i;
        const QString status = i < 20 ? QStringLiteral("Ativo") : i < 25 ? QStringLiteral("Liquidado") : QStringLiteral("Rescindido");
        // The complement brings its own quotes because the same placeholder must also take a bare
        // NULL: i = 1 gives 'Apto 211', i = 0 gives NULL.
        sql(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, complemento, bairro, cidade, uf,"
                           " pais, tipo, inativo, status, venda, locacao, valorvenda, terrenoladoesquerdo, terrenoladodireito, terrenototalm2)"
                           " VALUES (%1, %2, 1, 'Rua', '%3', '%4', %5, 'Mercês', 'Curitiba', 'PR', 'Brasil', 'Apartamento', 'Não', '%6', 'Sim',"
                           " 'Não', %7, 0, 0, 0)")
                .arg(id)
                .arg(3100 + i)
                .arg(QString::fromUtf8(ruas[i % 6]))
                .arg(80 + i * 23)
                .arg(i % 2 ? QStringLiteral("'Apto %1'").arg(201 + i * 10) : QStringLiteral("NULL"))
                .arg(status == QLatin1String("Rescindido") ? QStringLiteral("Disponível") : QStringLiteral("Vendido"))
                .arg(250000 + i * 12500));
        // Only the first property is shared: its 60 % here is made up to 100 by the row for owner
        // 102 after the loop, whose id 7399 lies beyond the loop's last, 7330.
        sql(QStringLiteral("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem) VALUES (%1, %1, %2, %3)")
                .arg(id)
                .arg(101 + i % 10)
                .arg(i == 0 ? 60 : 100));
        // The minus binds before %, and the remainder keeps the sign of its left side, so the day
        // shift stays between 0 and -19. For i = 7 the contract is dated 13 months back (6 + 7)
        // and one more day, since -21 % 20 is -1.
        const QDate contrato = hoje.addMonths(-6 - i % 9).addDays(-(i * 3) % 20);
        // The balance is the price less the down payment of 60000, as in 250000 - 60000 = 190000
        // for i = 0, so both formulas need the same step of 12500. The first instalment falls a
        // month after the contract, which puts the 24th at month 24, before the final date at
        // month 25. Sale 7301 has its next readjustment on the 10th of the current month, the
        // others twelve months after their contract.
        sql(QStringLiteral("INSERT INTO vendas (id, imovel_id, indicereajuste_id, contratonumero, datacontrato, datacontratofinal, valorvenda,"
                           " escrituravalor, entradavalor, saldopagar, financiamentoparcelado, financiamentovalor, financiamentovalorreajustado,"
                           " financiamentotaxajuros, financiamentovencto1parcela, modofinanciamento, modorepassevenda, reajusteapos,"
                           " reajusteaposproximo, reajusteproximo, reajustecancelar, indiceaplicado, multa, multaapos, juros, jurosapos, honorario,"
                           " honorarioapos, status, tarifabancaria) VALUES (%1, %1, 5, %2, %3, %4, %5, %6, 60000, %7, 24, 4850, 4850, 0.5, %8,"
                           " 'Tabela torvanell', 'Venda administrada pela imobiliária', 12, 12, %9, 'Não', 0, 2, 1, 0.033, 1, 10, 30, '%10', 3.5)")
                .arg(id)
                .arg(2025101 + i)
                .arg(dia(contrato), dia(contrato.addMonths(25)))
                .arg(250000 + i * 12500)
                .arg(240000 + i * 12000)
                .arg(190000 + i * 12500)
                .arg(dia(contrato.addMonths(1)), i == 0 ? dia(QDate(hoje.year(), hoje.month(), 10)) : dia(contrato.addMonths(12)), status));
        sql(QStringLiteral("INSERT INTO venda_compradors (id, venda_id, inquilinocomprador_id) VALUES (%1, %1, %2)").arg(id).arg(113 + i % 8));
        if (i % 3 == 0)
            sql(QStringLiteral("INSERT INTO venda_avalistas (id, venda_id, fiadoravalista_id) VALUES (%1, %1, %2)").arg(id).arg(121 + i % 3));
        sql(QStringLiteral("INSERT INTO venda_comissaos (id, venda_id, corretor_id, colaboradortipo, porcentagem) VALUES (%1, %1, %2, 'Corretor', 20)")
                .arg(id)
                .arg(124 + i % 3));
    }
    sql(QStringLiteral("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem) VALUES (7399, 7301, 102, 40)"));
    // Five months back puts instalment 6 in the current month and instalment 7 in the next, which
    // is where the loop below changes from paid to open.
    const QDate primeiro = hoje.addMonths(-5);
    // `colunas` and `valores` are pasted in as they are, so they must have the same entries in the
    // same order, with texts already quoted. The amount is the whole plan: 24 x 4850 = 116400.
    const auto documento = [&](int id, const QString &tabela, const QString &colunas, const QString &valores) {
        sql(QStringLiteral("INSERT INTO %1 (id, venda_id, parcelamento_id, documento, dataemissao, datacompetencia, valor, status, %2)"
                           " VALUES (%3, 7301, 1, '2025101', %4, %4, 116400, 'Pendente', %5)")
                .arg(tabela, colunas)
                .arg(id)
                .arg(dia(primeiro.addMonths(-1)), valores));
    };
    documento(73010, QStringLiteral("contarecebers"), QStringLiteral("inquilinocomprador_id, tiporeceita"), QStringLiteral("113, 'FINANCIAMENTO'"));
    documento(73020, QStringLiteral("contapagars"), QStringLiteral("proprietario_id, tipodespesa"), QStringLiteral("101, 'REPASSE'"));
    documento(73021, QStringLiteral("contapagars"), QStringLiteral("proprietario_id, tipodespesa"), QStringLiteral("102, 'REPASSE'"));
    // One round writes the buyer's instalment and both owners' payouts, all with the same paid
    // flag. Instalment ids are the document id times 100 plus n, so 73010 yields 7301001 to
    // 7301024, and the documents stay apart while a plan has fewer than 100 instalments.
    for (int n = 1; n <= 24; ++n) {
        const QDate vence = primeiro.addMonths(n - 1);
        const QString ok = n <= 6 ? QStringLiteral("Sim") : QStringLiteral("Não");
        sql(QStringLiteral("INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, vencimento, valorparcela, tarifabancaria, ok, datarecto,"
                           " despesaoutra, venctodespesaoutra, despesaoutradescricao) VALUES (%1, 73010, %2, %3, 4850, 3.5, '%4', %5, %6, %7, %8)")
                .arg(7301000 + n)
                .arg(n)
                .arg(dia(vence), ok, n <= 6 ? dia(vence.addDays(-1)) : QStringLiteral("NULL"))
                .arg(n == 7 ? QStringLiteral("185.40") : QStringLiteral("NULL"), n == 7 ? dia(vence) : QStringLiteral("NULL"),
                     n == 7 ? QStringLiteral("'IPTU 2026'") : QStringLiteral("NULL")));
        // The two payouts add up to 4559, which is 94 % of the instalment, split 60 to 40 like the
        // owners' shares: 4559 x 0.6 = 2735.40. They fall due five days after the buyer's
        // instalment.
        for (const auto &[doc, valor] : {std::pair{73020, 2735.40}, std::pair{73021, 1823.60}})
            sql(QStringLiteral("INSERT INTO contapagar_parcelas (id, contapagar_id, parcela, vencimento, valorparcela, ok, repasseliberado)"
                               " VALUES (%1, %2, %3, %4, %5, '%6', '%6')")
                    .arg(doc * 100 + n)
                    .arg(doc)
                    .arg(n)
                    .arg(dia(vence.addDays(5)))
                    .arg(valor)
                    .arg(ok));
    }
}

} // namespace

void AdministracaoVendaCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar)
{
    try {
        dadosInserir(sm);
    } catch (const AppError &erro) {
        std::fprintf(stderr, "administração de venda: %s\n", qPrintable(erro.message()));
        throw;
    }
    TfrmAdministracaoVenda painel(sm, modulos);
    // The form lives on the stack, so close() must not delete it. The same holds for the plans and
    // promissory note windows below.
    painel.setAttribute(Qt::WA_DeleteOnClose, false);
    painel.move(0, 0);
    painel.show();
    painel.ContratoLocalizar(ContratosVenda::Ativos, 7301);
    capturar(painel, QStringLiteral("vendaadm-contrato.png"));
    painel.ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaReajuste);
    capturar(painel, QStringLiteral("vendaadm-reajuste.png"));
    painel.ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaDespesa);
    capturar(painel, QStringLiteral("vendaadm-parcelas.png"));
    painel.PopupMenuParcelasExecutar(QStringLiteral("Replicar Lançamento"));
    capturar(painel, QStringLiteral("vendaadm-replicar.png"));
    painel.ui().pnReplicar->hide();
    // The open balance of 7301 and a rescission being typed.
    painel.ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaRenegociacao);
    capturar(painel, QStringLiteral("vendaadm-renegociacao.png"));
    painel.ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaRescisao);
    painel.ui().rbRescisaoOcupado->setChecked(true);
    painel.ui().txtMotivoRescisao->setPlainText(QStringLiteral("Comprador sem pagar desde março; acordo recusado em reunião."));
    capturar(painel, QStringLiteral("vendaadm-rescisao.png"));
    // Drops the rescission typed for the picture, since the transfer and the promissory notes
    // still need 7301 as it was seeded.
    painel.contratos().cancel();
    // Its documents: a picture, a PDF file and a link.
    {
        QImage planta(320, 240, QImage::Format_RGB32);
        planta.fill(QColor(0xd9, 0xe6, 0xf2));
        QPainter pintor(&planta);
        pintor.setPen(QPen(QColor(0x1f, 0x3f, 0x73), 4));
        pintor.drawRect(30, 30, 260, 180);
        pintor.drawLine(160, 30, 160, 210);
        pintor.end();
        QByteArray jpeg;
        QBuffer saida(&jpeg);
        saida.open(QIODevice::WriteOnly);
        planta.save(&saida, "JPG");
        ClientDataSet &anexos = painel.anexosPagina().anexos();
        // The parameter has to be set before open(), so that the dataset is opened for this sale.
        ParametroDefinir(anexos, QStringLiteral("VENDA_ID"), 7301);
        anexos.open();
        const struct {
            int id;
            const char *descricao, *extensao;
            QByteArray conteudo;
        } documentos[] = {{7301, "Planta do apartamento", "JPG", jpeg},
                          {7302, "Escritura registrada", "PDF", QByteArray("%PDF-1.4\n%%EOF")},
                          {7303, "Matrícula no cartório (site)", "LINK", QByteArray("https://www.registrodeimoveis.org.br/matricula/7301")}};
        for (const auto &d : documentos) {
            anexos.append();
            anexos.setValue(QStringLiteral("ID"), d.id);
            anexos.setValue(QStringLiteral("VENDA_ID"), 7301);
            anexos.setValue(QStringLiteral("DESCRICAO"), QString::fromUtf8(d.descricao));
            anexos.setValue(QStringLiteral("EXTENSAO"), QString::fromLatin1(d.extensao));
            anexos.setValue(QStringLiteral("ANEXO"), d.conteudo);
            anexos.post();
        }
        anexos.applyUpdates(0);
    }
    painel.ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaDocumentacao);
    painel.anexosPagina().AnexoEditar(7301);
    capturar(painel, QStringLiteral("vendaadm-anexos.png"));
    painel.ui().PageControl->setCurrentIndex(TfrmAdministracaoVenda::PaginaPrincipal);
    // The ContratosVenda constant doubles as the index in the combo box. The click handler is then
    // called directly, so the new list does not depend on a signal from the box.
    painel.ui().cbxStatusContrato->setCurrentIndex(ContratosVenda::Rescindidos);
    painel.cbxStatusContratoClick();
    capturar(painel, QStringLiteral("vendaadm-rescindidos.png"));
    painel.close();

    // 7301 transferred: the wizard on the old terms, taking over from instalment 7.
    {
        auto respostas = std::make_shared<ScriptedPrompts>();
        ScopedPrompts escopo(respostas);
        // The window may delete itself when closed, and the QPointer then turns null. Such a
        // deletion is only scheduled by close(), so the posted DeferredDelete events are carried
        // out at once. The final delete removes a window that is still there and does nothing on
        // null.
        QPointer<TfrmVendaImovel> venda = new TfrmVendaImovel(sm, modulos);
        venda->move(0, 0);
        venda->show();
        VendaTransferencia transferencia;
        transferencia.VendaAnteriorId = 7301;
        transferencia.ImovelId = 7301;
        venda->VendaTransferir(transferencia);
        capturar(*venda, QStringLiteral("vendaadm-transferencia.png"));
        venda->PaginaMostrar(TfrmVendaImovel::Financiamento);
        capturar(*venda, QStringLiteral("vendaadm-transferencia-financiamento.png"));
        // Queued before close(), so that a question asked on closing finds its answer in the
        // script instead of waiting for a user.
        respostas->enqueue(PromptButton::No);
        venda->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete venda.data();
    }

    // The instalment plans: a receivable's plan and a sale plan with its financing defaults.
    for (const QString &sql :
         {QStringLiteral("INSERT INTO parcelamentos (id, descricao, numeroparcela, intervalo, carencia, fixarvencto, parcelamentoparavenda)"
                         " VALUES (7301, '3 vezes (30/60/90)', 3, 30, 30, 'Não', 'Não')"),
          QStringLiteral("INSERT INTO parcelamentos (id, descricao, numeroparcela, intervalo, carencia, fixarvencto, parcelamentoparavenda,"
                         " vendabasecalculotaxa, vendataxajuros, indicereajuste_id, vendareajusteapos, observacao) VALUES (7302,"
                         " 'Financiamento 120 meses', 120, 1, 30, 'Não', 'Sim', 'Price', 0.8, 5, 12, 'Saldo do imóvel na planta.')")})
        sm.Utils().ExecutarQuery(sql);
    TfrmParcelamento planos(sm, modulos);
    planos.setAttribute(Qt::WA_DeleteOnClose, false);
    planos.move(0, 0);
    planos.show();
    planos.lista().locate(QStringLiteral("ID"), {7302});
    capturar(planos, QStringLiteral("parcelamentos.png"));
    planos.close();

    // The promissory notes of sale 7301's open instalments.
    TfrmNotaPromissoria notas(sm, modulos);
    notas.setAttribute(Qt::WA_DeleteOnClose, false);
    notas.move(0, 0);
    notas.show();
    // The caption is typed by hand and has to match the seeded row for i = 0: contract 2025101,
    // the first street of `ruas`, number 80 + 0 x 23.
    notas.ContratoDefinir(7301, QStringLiteral("2025101 - Rua Comendador Fontana, 80"));
    notas.btnProcessarClick();
    capturar(notas, QStringLiteral("notapromissoria.png"));
    notas.close();
}
