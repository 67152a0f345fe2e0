/*
 * Fills a database with sample rental data, then drives the rental administration form and the
 * index form through a fixed series of states, handing each state to a callback with a PNG file
 * name. The rows go in first, because the forms are then positioned on contract 801 and index 5.
 * Dates are counted from Clock::today(), so the schedule keeps the same shape relative to the
 * current month. The steps share one form instance, so each one closes, hides or cancels what it
 * opened before the next begins.
 */
#include "tests/client/shell/CapturasAdministracaoLocacao.h"

#include "client/rentals/administracao/AdministracaoLocacao.h"
#include "client/attachments/AnexosPagina.h"
#include "client/rentals/alteracoes/ProprietarioAlteracaoPainel.h"
#include "client/rentals/administracao/IndiceReajuste.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Clock.h"
#include "platform/dataset/ClientDataSet.h"
#include "ui_AdministracaoLocacao.h"
#include "ui_IndiceReajuste.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Returns the date as a quoted ISO literal, such as '2025-06-10', ready to paste into SQL text.
// Columns that may be NULL need the bare word instead, so callers choose between the two before
// formatting.
QString dia(const QDate &data)
{
    return QLatin1Char('\'') + data.toString(Qt::ISODate) + QLatin1Char('\'');
}

// Twenty rentals (ids 801 to 820) on properties of the same ids; 801 has owners 101 (60 %) and 102
// (40 %), a 14-month schedule with 11 rents paid, a bonus and both owners' payouts; an index with
// last year's and this year's rates.
void dadosInserir(TSM &sm)
{
    // Statements are plain text with values pasted in and no escaping, so the sample strings must
    // not contain an apostrophe. The ids are fixed, so the target tables must not already hold
    // them.
    const auto sql = [&](const QString &texto) { sm.Utils().ExecutarQuery(texto); };
    const QDate hoje = Clock::today();
    // Day 10 exists in every month, so adding or subtracting months never shifts the day. With
    // today at 15 June 2025, inicio is 10 July 2024, and the twelfth due date falls on 10 June
    // 2025.
    const QDate inicio = QDate(hoje.year(), hoje.month(), 10).addMonths(-11);
    sql(QStringLiteral("INSERT INTO indicereajustes (id, nome, nomeabreviado, institutopublicador, diapublicacao) VALUES"
                       " (5, 'Índice Nacional de Preços ao Consumidor', 'INPC', 'IBGE', 10)"));
    const char *const taxas[] = {"0.42", "0.38", "0.51", "0.29", "0.33", "0.47", "0.21", "0.35", "0.44", "0.52", "0.39", "0.28"};
    // The year doubles as the row id, giving one row per year for index 5. In the current year,
    // this month and later ones are NULL: in June, January to May carry rates and June to December
    // do not. In January the whole current year is NULL.
    for (const int ano : {hoje.year() - 1, hoje.year()}) {
        QStringList valores;
        for (int m = 0; m < 12; ++m)
            valores << (ano == hoje.year() && m + 1 >= hoje.month() ? QStringLiteral("NULL") : QString::fromLatin1(taxas[m]));
        sql(QStringLiteral("INSERT INTO indicereajuste_taxas (id, indicereajuste_id, ano, janeiro, fevereiro, marco, abril, maio, junho, julho,"
                           " agosto, setembro, outubro, novembro, dezembro) VALUES (%1, 5, %1, %2)")
                .arg(ano)
                .arg(valores.join(QStringLiteral(", "))));
    }
    const char *const ruas[] = {"das Araucárias", "XV de Novembro", "Padre Anchieta", "Visconde de Guarapuava", "Comendador Araújo",
                                "Marechal Deodoro", "Sete de Setembro", "Desembargador Motta", "Brigadeiro Franco", "Iguaçu"};
    // Read by position, so it needs an entry for each of the twenty rentals. Contracts 813 to 815
    // are settled, 816 and 817 are rescinded, and the others are active.
    const char *const status[] = {"Ativo", "Ativo", "Ativo", "Ativo", "Ativo", "Ativo", "Ativo", "Ativo", "Ativo", "Ativo",
                                  "Ativo", "Ativo", "Liquidado", "Liquidado", "Liquidado", "Rescindido", "Rescindido", "Ativo", "Ativo", "Ativo"};
    for (int i = 0; i < 20; ++i) {
        const int id = 801 + i;
        // The complement is passed with its own quotes, or as a bare NULL for every third property
        // starting at 801, so its placeholder stands unquoted in the statement.
        sql(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, complemento, bairro, cidade, uf,"
                           " pais, tipo, inativo, status, terrenoladoesquerdo, terrenoladodireito, terrenototalm2) VALUES (%1, %2, 1, 'Rua', '%3',"
                           " '%4', %5, 'Batel', 'Curitiba', 'PR', 'Brasil', 'Apartamento', 'Não', 'Locado', 0, 0, 0)")
                .arg(id)
                .arg(1200 + i)
                .arg(QString::fromUtf8(ruas[i % 10]))
                .arg(100 + i * 37)
                .arg(i % 3 ? QStringLiteral("'Apto %1'").arg(101 + i * 10) : QStringLiteral("NULL")));
        // Owners cycle through 101 to 112. Property 801 gets only 60 % here; the row with id 900,
        // inserted after the loop, adds the remaining 40 %. The other properties have a single
        // owner with 100 %.
        sql(QStringLiteral("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem, taxaadministracao) VALUES (%1, %1, %2, %3, 10)")
                .arg(id)
                .arg(101 + i % 12)
                .arg(i == 0 ? 60 : 100));
        // Start dates spread over seven months: 801 starts one month before inicio, 807 seven
        // months before, and 808 one month again.
        const QDate contrato = inicio.addMonths(-(i % 7) - 1);
        const bool temporada = i == 18;
        // With today at 15 June 2025, contract 801 starts on 10 June 2024, ends 30 months later
        // less a day on 9 December 2026, has its first rent due on 10 July 2024 and its next
        // adjustment on 10 June 2025. Qt reads %10 and %11 as two-digit markers, so filling %1
        // leaves them intact.
        sql(QStringLiteral("INSERT INTO locacaos (id, imovel_id, indicereajuste_id, contratonumero, datacontrato, datavigorar, datacontratofinal,"
                           " valorlocacao, valorlocacaoreajustado, vencto1aluguel, vigencia, tipogarantia, status, modorepasselocacao, isentocpmf,"
                           " irrfcalcularmanual, tipolocacao, reajusteapos, reajusteaposproximo, reajusteproximo, descontovalor, reajustebonificacao,"
                           " reajustecancelar, diasconcedido, repasse, tarifabancaria) VALUES (%1, %1, 5, %2, %3, %3, %4, %5, %5, %6, 30, '%7', '%8',"
                           " 'Locação administrada pela imobiliária', 'Não', 'Sim', '%9', 12, 12, %10, %11, 'Sim', 'Não', 0, 5, 3.5)")
                .arg(id)
                .arg(2024001 + i)
                .arg(dia(contrato), dia(contrato.addMonths(30).addDays(-1)))
                .arg(1450 + i * 125)
                .arg(dia(contrato.addMonths(1)))
                .arg(i % 4 ? QStringLiteral("Fiador") : QStringLiteral("Seguro fiança"), QLatin1String(status[i]),
                     temporada ? QStringLiteral("Temporada (cobrar por mês)") : QStringLiteral("Normal (cobrar por mês)"))
                .arg(dia(contrato.addMonths(12)))
                .arg(i == 0 ? QStringLiteral("72.5") : QStringLiteral("0")));
        // Tenants cycle through 113 to 120 and guarantors through 121 to 123. These people, like
        // the owners, are only referenced by id here and not inserted.
        sql(QStringLiteral("INSERT INTO locacao_inquilinos (id, locacao_id, inquilinocomprador_id) VALUES (%1, %1, %2)").arg(id).arg(113 + i % 8));
        sql(QStringLiteral("INSERT INTO locacao_fiadors (id, locacao_id, fiadoravalista_id) VALUES (%1, %1, %2)").arg(id).arg(121 + i % 3));
    }
    sql(QStringLiteral("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem, taxaadministracao) VALUES (900, 801, 102, 40, 10)"));
    // Contract 801's schedule: rent, bonus and the owners' payouts.
    const QDate primeiro = inicio.addMonths(-1).addMonths(1);
    // Inserts a document header for contract 801 into either the receivable or the payable table.
    // The caller supplies the extra column names and their values as matching lists in the same
    // order. The header value stays 0; the amounts are in the instalment rows.
    const auto documento = [&](int id, const QString &tabela, const QString &colunas, const QString &valores) {
        sql(QStringLiteral("INSERT INTO %1 (id, locacao_id, parcelamento_id, documento, dataemissao, datacompetencia, valor, status, %2)"
                           " VALUES (%3, 801, 1, '2024001', %4, %4, 0, 'Pendente', %5)")
                .arg(tabela, colunas)
                .arg(id)
                .arg(dia(inicio), valores));
    };
    documento(8010, QStringLiteral("contarecebers"), QStringLiteral("inquilinocomprador_id, tiporeceita"), QStringLiteral("113, 'LOCACAO'"));
    documento(8011, QStringLiteral("contarecebers"), QStringLiteral("inquilinocomprador_id, tiporeceita, locacao_evento_id"),
              QStringLiteral("113, 'EVENTO', 2"));
    documento(8020, QStringLiteral("contapagars"), QStringLiteral("proprietario_id, tipodespesa"), QStringLiteral("101, 'REPASSE'"));
    documento(8021, QStringLiteral("contapagars"), QStringLiteral("proprietario_id, tipodespesa"), QStringLiteral("102, 'REPASSE'"));
    // Instalments 1 to 11 are marked paid two days before they fall due. Number 12, due on the
    // 10th of the current month, is the first open one, and the due-date capture later relies on
    // that.
    for (int n = 1; n <= 14; ++n) {
        const QDate vence = primeiro.addMonths(n - 1);
        const QString ok = n <= 11 ? QStringLiteral("Sim") : QStringLiteral("Não");
        const QString recto = n <= 11 ? dia(vence.addDays(-2)) : QStringLiteral("NULL");
        // Each month gets a rent row of 1450 and a bonus row of -72.5, which matches the
        // contract's descontovalor. The row id is the document times 100 plus the instalment, so
        // 8010 and 3 give 801003, unique while there are fewer than 100 instalments. The period
        // covered is the month before the due date: due 10 July, it runs from 10 June to 9 July.
        for (const auto &[doc, valor] : {std::pair{8010, 1450.0}, std::pair{8011, -72.5}})
            sql(QStringLiteral("INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, vencimento, valorparcela, ok, datarecto,"
                               " periodoinicio, periodofim, eventodescricao) VALUES (%1, %2, %3, %4, %5, '%6', %7, %8, %9, 'Aluguel')")
                    .arg(doc * 100 + n)
                    .arg(doc)
                    .arg(n)
                    .arg(dia(vence))
                    .arg(valor)
                    .arg(ok, recto, dia(vence.addMonths(-1)), dia(vence.addDays(-1))));
        // The payouts of 870 and 580 are 60 % and 40 % of the 1450 rent, following the two owners'
        // shares. They fall due five days after the rent, as in the contract's repasse value, and
        // are released exactly when the rent is paid.
        for (const auto &[doc, valor] : {std::pair{8020, 870.0}, std::pair{8021, 580.0}})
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

// Inserts the sample rows, so it should run once per database. The callback receives the live
// widget, which the following lines go on to change, so it must take its picture before returning.
void AdministracaoLocacaoCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar)
{
    dadosInserir(sm);
    TfrmAdministracaoLocacao painel(sm, modulos);
    // The form is a local variable, so close() must not delete it; the destructor runs at the end
    // of the function. The index form below needs the same setting.
    painel.setAttribute(Qt::WA_DeleteOnClose, false);
    painel.move(0, 0);
    painel.show();
    // Contract 801 is the one with a payment schedule, two owners and a bonus, so the pages
    // captured next have data to show.
    painel.ContratoLocalizar(1, 801);
    capturar(painel, QStringLiteral("locacao-contrato.png"));
    painel.ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaReajuste);
    capturar(painel, QStringLiteral("locacao-reajuste.png"));
    painel.ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaAlugueis);
    capturar(painel, QStringLiteral("locacao-alugueis.png"));
    painel.ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaRescisao);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand to run whatever is connected to it.
    for (QComboBox *lista : {painel.ui().cboTipoRescisao, painel.ui().cboRescisaoParcelasModo}) {
        lista->setCurrentIndex(0);
        emit lista->activated(0);
    }
    painel.ui().edtDataRescisao->setText(Clock::today().toString(QStringLiteral("dd/MM/yyyy")));
    // The penalty equals three rents of 1450, typed in the Brazilian number format that the field
    // shows.
    painel.ui().edtRescisaoMultaValor->setText(QStringLiteral("4.350,00"));
    painel.ui().memoMotivoRescisao->setPlainText(QStringLiteral("Inquilino transferido para outra cidade; entrega das chaves combinada para o fim do mês."));
    capturar(painel, QStringLiteral("locacao-rescisao.png"));
    // Drops the pending contract edits, so that what was entered for the rescission is not carried
    // into the renegotiation page.
    painel.contratos().cancelUpdates();
    painel.ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaRenegociacao);
    painel.ui().edtNovaDataVencto->setText(Clock::today().addMonths(1).toString(QStringLiteral("dd/MM/yyyy")));
    capturar(painel, QStringLiteral("locacao-renegociacao.png"));
    // The due-date change's panel, as "Renegociar Contrato" opens it with the box ticked.
    painel.ui().cbAlterarDataVencimento->setChecked(true);
    // The panel is put into its open state directly, with the group behind it disabled, instead of
    // going through the button's handler.
    painel.ui().grpRenegociacao->setEnabled(false);
    painel.ui().pnAlteracaoVencimento->show();
    // Instalment 12 is the first unpaid one, so the panel appears over a rent that is still open.
    painel.parcelas().locate(QStringLiteral("PARCELA"), {12});
    capturar(painel, QStringLiteral("locacao-vencimento.png"));
    painel.AlteracaoVencimentoFechar();
    painel.contratos().cancelUpdates();
    painel.btnRenovarContratoClick();
    // The option's handler is called explicitly after the index is set, so the renewal panel is
    // updated for the second option before the capture.
    painel.ui().cbRenovacaoOpcao->setCurrentIndex(1);
    painel.cbRenovacaoOpcaoClick();
    capturar(painel, QStringLiteral("locacao-renovacao.png"));
    painel.ui().pnRenovarLocacao->hide();
    // The owner change with the two owners the person search would have added.
    painel.btnTrocaProprietarioClick();
    // The new shares add up to 100, and they differ from the current 60 and 40 split, with 102 now
    // holding the larger part.
    const struct {
        int id;
        const char *nome;
        double parte, taxa;
    } donos[] = {{102, "Rogério Tavares Lima", 70, 8}, {101, "Marina Albuquerque Prado", 30, 10}};
    for (const auto &d : donos) {
        // Each owner is a separate append and post. The rows stay in the form's own dataset, and
        // the cancel handler called after the capture ends the change.
        painel.qryProprietarioAlterar.append();
        painel.qryProprietarioAlterar.setValue(QStringLiteral("PROPRIETARIO_ID"), d.id);
        painel.qryProprietarioAlterar.setValue(QStringLiteral("NOMERAZAO"), QString::fromUtf8(d.nome));
        painel.qryProprietarioAlterar.setValue(QStringLiteral("PORCENTAGEM"), d.parte);
        painel.qryProprietarioAlterar.setValue(QStringLiteral("TAXAADMINISTRACAO"), d.taxa);
        painel.qryProprietarioAlterar.post();
    }
    painel.proprietarioPainel().parcela().setText(QStringLiteral("7"));
    capturar(painel, QStringLiteral("locacao-troca-proprietario.png"));
    painel.btnProprietarioAlterarCancelarClick();
    // The attachments page: a picture, a PDF file and a link.
    painel.ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaAnexos);
    ClientDataSet &anexos = painel.anexosPagina().anexos();
    // A plain coloured image is encoded to JPEG in memory, so no picture file is needed. It must
    // be saved before the list below is built, because the list copies the bytes as they are at
    // that moment.
    QImage foto(320, 240, QImage::Format_RGB32);
    foto.fill(QColor(196, 164, 120));
    QByteArray jpeg;
    QBuffer saida(&jpeg);
    saida.open(QIODevice::WriteOnly);
    foto.save(&saida, "JPG");
    // All three kinds share one content column: image bytes, a minimal PDF text, or, for a link,
    // the address itself as bytes. The extension tells them apart.
    const std::tuple<const char *, const char *, QByteArray> arquivos[] = {
        {"JPG", "Vistoria de entrada - sala", jpeg},
        {"PDF", "Contrato assinado", QByteArray("%PDF-1.4\n%%EOF")},
        {"LINK", "Anúncio no site", QByteArray("https://www.imobiliaria-exemplo.com.br/imovel/801")}};
    for (const auto &[tipo, descricao, conteudo] : arquivos) {
        anexos.append();
        // The key is requested from the server for each attachment, unlike the fixed ids of the
        // inserted sample rows.
        anexos.setValue(QStringLiteral("ID"), qint32(sm.Utils().ObterId(QStringLiteral("locacao_anexos"))));
        anexos.setValue(QStringLiteral("LOCACAO_ID"), 801);
        anexos.setValue(QStringLiteral("EXTENSAO"), QString::fromLatin1(tipo));
        anexos.setValue(QStringLiteral("DESCRICAO"), QString::fromUtf8(descricao));
        anexos.setValue(QStringLiteral("ANEXO"), conteudo);
        anexos.post();
    }
    // The posted rows are applied first and the page is refreshed afterwards, so the capture shows
    // the attachments in their stored state.
    DataSetAplicar(anexos, QStringLiteral("Anexos da captura"));
    painel.anexosPagina().Exibir();
    capturar(painel, QStringLiteral("locacao-anexos.png"));
    // Setting the index does not stand in for a user's click, so the filter's handler is called
    // directly before returning to the contract page.
    painel.ui().cbxStatusContrato->setCurrentIndex(0);
    painel.cbxStatusContratoClick();
    painel.ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaContrato);
    capturar(painel, QStringLiteral("locacao-todos.png"));
    painel.close();

    TfrmIndiceReajuste indices(sm, modulos);
    indices.setAttribute(Qt::WA_DeleteOnClose, false);
    indices.move(0, 0);
    indices.show();
    // Selects the index inserted at the start, the one with rates for last year and this year, so
    // the form has figures to show.
    indices.indices().locate(QStringLiteral("ID"), {5});
    indices.Navegar(true);
    indices.Navegar(false);
    capturar(indices, QStringLiteral("indices-reajuste.png"));
    indices.close();
}
