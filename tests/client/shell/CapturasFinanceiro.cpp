/*
 * Fills the finance tables with a consistent set of accounts, entries, rents and chart rows, then
 * opens the finance windows one after another and hands each to `capturar`. Everything is inserted
 * first except the note and the return file, which are made just before the windows that show
 * them. Each group of windows has its own block, so its windows are destroyed before the next
 * group opens. The data sets come from `modulos` and are shared by all the blocks: the row one is
 * left on, or its being open, carries over. Dates are counted from Clock::today(), which keeps the
 * pictures alike on whatever day they are taken.
 */
#include "tests/client/shell/CapturasFinanceiro.h"

#include "client/finance/contas/ContaCorrente.h"
#include "client/finance/contas/ContaCorrenteCadastro.h"
#include "client/finance/contas/LancamentoBancario.h"
#include "client/finance/contas/ListaContaCorrente.h"
#include "client/finance/fluxo/FluxoCaixaTela.h"
#include "client/finance/pesquisa/AnexoVisualizar.h"
#include "client/finance/pesquisa/AnotacaoFinanceiro.h"
#include "client/finance/pesquisa/PesquisaFinanceiro.h"
#include "client/finance/planoconta/PlanoConta.h"
#include "client/finance/receber/RecebimentoAberto.h"
#include "client/finance/retorno/ArquivoRetorno.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "platform/core/Clock.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/support/RetornoCnab400.h"
#include "ui_AnotacaoFinanceiro.h"
#include "ui_ArquivoRetorno.h"
#include "ui_ContaCorrente.h"
#include "ui_FluxoCaixa.h"
#include "ui_LancamentoBancario.h"
#include "ui_PesquisaFinanceiro.h"
#include "ui_PlanoConta.h"
#include "ui_RecebimentoAberto.h"

#include <QApplication>
#include <QPainter>
#include <QRadioButton>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Gives the date as a quoted SQL literal, such as '2026-03-10', so the statements write its
// placeholder without quotes of their own.
QString dia(const QDate &data)
{
    return QLatin1Char('\'') + data.toString(Qt::ISODate) + QLatin1Char('\'');
}

// Queues one Yes for a question still to come, so it has to run before the call that asks. It does
// nothing when the current prompts are not scripted ones.
void responderSim()
{
    if (auto roteiro = std::dynamic_pointer_cast<ScriptedPrompts>(Prompts::current()))
        roteiro->enqueue(PromptButton::Yes);
}

// Account 1 (the payables' "12.345-6") keeps its balance; the office's cash ("Caixa da loja")
// and a savings account at another bank join it. The cash had a busy fortnight and ends below zero
// after a transfer to the savings. Rental 601's tenant (113) owes the rents of the last month and
// of the next three, with slips; the chart of accounts has three levels.
void dadosInserir(TSM &sm)
{
    const auto sql = [&](const QString &texto) { sm.Utils().ExecutarQuery(texto); };
    const QDate hoje = Clock::today();
    sql(QStringLiteral("INSERT INTO moedas (id, sigla, descricao) VALUES (1, 'R$', 'Real')"));
    sql(QStringLiteral("INSERT INTO bancos (id, nome, numero) VALUES (2, 'Caixa Econômica Federal', 104)"));
    sql(QStringLiteral("INSERT INTO bancos (id, nome, numero) VALUES (3, 'Banco Bradesco', 237)"));
    // The balance is the sum of the entries below: 850 + 1850 - 236.90 + 180 - 1420.50 - 98 - 1500
    // = -375.40. It is written by hand, so a changed entry needs a changed balance.
    sql(QStringLiteral("INSERT INTO contacorrentes (id, agencia, banco_id, conta, dataabertura, fluxocaixa, inativo, saldo, saldoinicial)"
                       " VALUES (2, '0000', 2, 'Caixa da loja', '2015-01-02', 'Sim', 'Não', -375.4, 0)"));
    sql(QStringLiteral("INSERT INTO contacorrentes (id, agencia, banco_id, conta, dataabertura, fluxocaixa, inativo, saldo, saldoinicial)"
                       " VALUES (3, '1212-0', 3, '98.765-4', '2016-01-04', 'Não', 'Não', 1200, 1000)"));
    // Runs after the inserts and has no WHERE, so account 1, which was there already, gets the
    // currency too.
    sql(QStringLiteral("UPDATE contacorrentes SET moeda_id = 1"));
    // `dias` counts back from today: 14 is the opening entry, two weeks ago.
    const struct {
        int id, dias;
        const char *operacao, *documento, *historico;
        double valor;
    } lancamentos[] = {{9001, 14, "Dinheiro", "", "Saldo de Abertura", 850.00},
                       {9002, 12, "Dinheiro", "REC-3321", "Recto. Bruno Henrique aluguel 11/2026", 1850.00},
                       {9003, 10, "Saque", "", "Material de escritório", -236.90},
                       {9004, 9, "Dinheiro", "", "Taxa de vistoria Rua XV 1300", 180.00},
                       {9005, 7, "Cheque", "000451", "Pagto. Condomínio Edifício Aurora", -1420.50},
                       {9006, 5, "Outros", "", "Reembolso de chaveiro", -98.00},
                       {9007, 3, "Transferência", "TED", "Transf. p/a conta 98.765-4", -1500.00}};
    // The three-text arg() fills %2 to %4 in one pass, after the id has taken %1. The amount is
    // formatted with a decimal point whatever the locale, as SQL needs.
    for (const auto &l : lancamentos)
        sql(QStringLiteral("INSERT INTO contacorrente_lancamentos (id, contacorrente_id, data, operacao, documento, valor, historico)"
                           " VALUES (%1, 2, %2, '%3', '%4', %5, '%6')")
                .arg(l.id)
                .arg(dia(hoje.addDays(-l.dias)), QString::fromUtf8(l.operacao), QString::fromUtf8(l.documento))
                .arg(l.valor)
                .arg(QString::fromUtf8(l.historico)));
    // The receiving side of entry 9007: same day, same 1500, opposite sign.
    sql(QStringLiteral("INSERT INTO contacorrente_lancamentos (id, contacorrente_id, data, operacao, documento, valor, historico)"
                       " VALUES (9008, 3, %1, 'Transferência', 'TED', 1500, 'Transf. da conta Caixa da loj')")
            .arg(dia(hoje.addDays(-3))));
    // The payables' accounts leave the flow: the cash alone shows where the month goes below zero.
    sql(QStringLiteral("UPDATE contacorrentes SET fluxocaixa = 'Não' WHERE id = 1"));

    // The 10000 equals the four instalments of 2500 below. Issued two months back, the document is
    // older than its first due date.
    sql(QStringLiteral("INSERT INTO contarecebers (id, inquilinocomprador_id, locacao_id, parcelamento_id, documento, dataemissao, datacompetencia,"
                       " valor, status, tiporeceita) VALUES (801, 113, 601, 1, 'Aluguel Araucárias 804', %1, %1, 10000, 'Pendente', 'LOCACAO')")
            .arg(dia(hoje.addMonths(-2))));
    // Due on the 10th, from last month (i = 0) to two months ahead (i = 3); the 10th exists in
    // every month, so no date is shortened. The slips run from 47110-3 to 47113-6, and the return
    // file below finds them by the part before the dash.
    for (int i = 0; i < 4; ++i)
        sql(QStringLiteral("INSERT INTO contareceber_parcelas (id, contareceber_id, parcela, vencimento, valorparcela, ok, operacao, documentoparcela)"
                           " VALUES (%1, 801, %2, %3, 2500, 'Não', 'Dinheiro', '%4-%5')")
                .arg(8011 + i)
                .arg(i + 1)
                .arg(dia(QDate(hoje.year(), hoje.month(), 10).addMonths(i - 1)))
                .arg(47110 + i)
                .arg(i + 3));
    // `pai` is the id of the parent row, 0 for a root. Parents stand before their children.
    const struct {
        int id, pai;
        const char *codigo, *descricao;
    } plano[] = {{1, 0, "1", "Receitas"},          {2, 1, "1.01", "Receitas de locação"}, {3, 2, "1.01.001", "Aluguéis"},
                 {4, 2, "1.01.002", "Taxas de administração"}, {5, 1, "1.02", "Receitas de venda"}, {6, 5, "1.02.001", "Comissões"},
                 {7, 0, "2", "Despesas"},          {8, 7, "2.01", "Despesas administrativas"}, {9, 8, "2.01.001", "Material de escritório"},
                 {10, 8, "2.01.002", "Condomínios"}, {11, 7, "2.02", "Repasses a proprietários"}};
    // Rows already in the chart would clash with the fixed ids 1 to 11.
    sql(QStringLiteral("DELETE FROM planocontas"));
    for (const auto &p : plano)
        sql(QStringLiteral("INSERT INTO planocontas (id, planoconta_id, codigo, descricao, icone) VALUES (%1, %2, '%3', '%4', %5)")
                .arg(p.id)
                .arg(p.pai)
                .arg(QLatin1String(p.codigo), QString::fromUtf8(p.descricao))
                .arg(p.pai == 0 ? 0 : 1));
}

// The bank's return of last month's and this month's slips: one paid, one paid late with the fine
// and interest the list never counted (settled with them), one paid short, one only registered,
// one the agency never issued.
QByteArray retorno(const QDate &hoje)
{
    // Amounts are in cents: 250000 is the 2500.00 of an instalment, 5413 the 54.13 of fine and
    // interest, 240000 the 2400.00 of the short payment. The slip numbers must follow those given
    // to the instalments; 58220 is deliberately not among them.
    return RetornoCnab400Bradesco(QStringLiteral("IMOBILIARIA HORIZONTE LTDA"), hoje,
                                  {{"47110", "06", hoje.addDays(-32), 250000, 0, 0, 0, 290},
                                   {"47111", "06", hoje.addDays(-2), 250000, 0, 5413, 0, 290},
                                   {"47112", "06", hoje.addDays(-1), 250000, 0, 0, 240000, 290},
                                   {"47113", "02", hoje.addDays(-1), 250000},
                                   {"58220", "06", hoje.addDays(-1), 90000}});
}

// Several rounds, because handling one event can post others, such as a layout followed by a
// repaint. Without them a window may be captured before it has settled.
void esperar()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Declared ahead because the public function, placed before the body, calls it.
void capturasTirar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar);

} // namespace

// Prints the message of a standard exception to stderr, so that a failed run shows it came from
// the finance captures, and throws it on: the caller still sees the failure.
void FinanceiroCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar)
{
    try {
        capturasTirar(sm, modulos, capturar);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "capturas do financeiro: %s\n", e.what());
        throw;
    }
}

namespace {

// Goes through the windows in a fixed order. Most steps call the window's own methods instead of
// sending clicks, and esperar() comes before a capture wherever the window has just been shown or
// changed.
void capturasTirar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar)
{
    const auto sql = [&](const QString &texto) { sm.Utils().ExecutarQuery(texto); };
    dadosInserir(sm);
    ClientDataSet &contas = modulos.DMF().dataSet(QStringLiteral("cdsCtaCorrente"));
    {
        TfrmContaCorrente janela(sm, modulos);
        janela.setAttribute(Qt::WA_DeleteOnClose, false);
        janela.show();
        esperar();
        // The savings account gets its password as the window saves it.
        contas.locate(QStringLiteral("ID"), {3});
        // Gravar is given no account id, hence the locate() on account 3 just before.
        ContaCorrenteCadastro(sm, contas, modulos.DMF().dataSet(QStringLiteral("cdsCtaCorrenteDet"))).Gravar(false, QStringLiteral("1234"));
        janela.ContaLocalizar(1);
        capturar(janela, QStringLiteral("contacorrente.png"));
        janela.ContaLocalizar(3);
        capturar(janela, QStringLiteral("contacorrente-bloqueada.png"));
        // The statement window gets no account either; the cash account is made current before it
        // is built.
        janela.ContaLocalizar(2);
        TfrmLancamentoBancario lancamentos(sm, modulos);
        lancamentos.show();
        // Fifteen days back takes in the oldest entry, made 14 days ago.
        lancamentos.AtualizarSaldoDescrescente(Clock::today().addDays(-15));
        esperar();
        capturar(lancamentos, QStringLiteral("lancamentos.png"));
        lancamentos.Novo();
        lancamentos.ui().cbOperacao->setCurrentText(QStringLiteral("Transferência"));
        // setCurrentText() does not emit activated(), the signal of a user's choice, so the
        // handler is called by hand.
        lancamentos.OperacaoEscolhida();
        lancamentos.ui().txtValor->setText(QStringLiteral("350,00"));
        esperar();
        capturar(lancamentos, QStringLiteral("lancamentos-novo.png"));
        lancamentos.close();
        janela.close();
    }
    {
        TfrmBanco bancos(sm, modulos);
        bancos.setAttribute(Qt::WA_DeleteOnClose, false);
        bancos.show();
        esperar();
        capturar(bancos, QStringLiteral("bancos.png"));
        bancos.close();
    }
    {
        TfrmFluxoCaixa fluxo(sm, modulos);
        fluxo.setAttribute(Qt::WA_DeleteOnClose, false);
        fluxo.show();
        // Period and options are set before Processar(). Three months ahead reach the last rent,
        // due on the 10th two months from now; last month's rent falls before the start.
        fluxo.ui().txtDataInicial->setDate(Clock::today());
        fluxo.ui().txtDataFinal->setDate(Clock::today().addMonths(3));
        fluxo.ui().chkFluxoSintetico->setChecked(true);
        fluxo.Processar();
        esperar();
        capturar(fluxo, QStringLiteral("fluxocaixa.png"));
        fluxo.Contas();
        esperar();
        capturar(fluxo, QStringLiteral("fluxocaixa-contas.png"));
        fluxo.close();
    }
    {
        TfrmPlanoConta plano(sm, modulos);
        plano.setAttribute(Qt::WA_DeleteOnClose, false);
        plano.show();
        esperar();
        // Entry 9 is "2.01.001", on the third level, so its branch has two parents above it.
        modulos.DMC().dataSet(QStringLiteral("cdsPlanoConta")).locate(QStringLiteral("ID"), {9});
        plano.Alterar();
        esperar();
        capturar(plano, QStringLiteral("planocontas.png"));
        // Ends the edit begun by Alterar() before the window closes.
        plano.Cancelar();
        plano.close();
    }
    {
        // The tenant's rents found by the finance search, then the notes of the rent document
        // standing on its second instalment.
        TfrmPesquisaFinanceiro pesquisa(sm, modulos);
        // The table to search is passed as a property, before the window is shown.
        pesquisa.setProperty("PesquisaFinanceiroTabela", QStringLiteral("contarecebers"));
        pesquisa.show();
        esperar();
        pesquisa.findChild<QRadioButton *>(QStringLiteral("rbPesquisar1"))->setChecked(true);
        pesquisa.ui().txtBusca->setText(QStringLiteral("Aluguel"));
        pesquisa.btnPesquisarClick();
        esperar();
        capturar(pesquisa, QStringLiteral("pesquisafinanceiro.png"));
        pesquisa.close();

        // MIN(id) takes a user that exists without knowing its id. As an aggregate it yields a
        // single row, so exactly one note goes in; `parcela` ties it to the second instalment.
        sql(QStringLiteral("INSERT INTO anotacaos (id, contareceber_id, data, dataemitiraviso, assunto, descricao, status, ocorrencia,"
                           " usuario_id, parcela, privado) SELECT 9101, 801, %1, %1, 'Pedido de segunda via',"
                           " 'O inquilino pediu a segunda via do boleto por e-mail.', 'Pendente', 'Financeiro', MIN(id), '2', 'Não' FROM usuarios")
                .arg(dia(Clock::today().addDays(-2))));
        ClientDataSet &documento = modulos.DMF().dataSet(QStringLiteral("cdsCtaReceber"));
        documento.close();
        // Drops parameters left by earlier users of this shared data set, then sets all six party
        // keys: 113 for the tenant, 0 for the rest.
        documento.params().clear();
        for (const char *chave : {"corretor_id", "fiadoravalista_id", "inquilinocomprador_id", "outro_id", "precadastro_id", "proprietario_id"})
            documento.setParam(QLatin1String(chave), qstrcmp(chave, "inquilinocomprador_id") == 0 ? 113 : 0);
        documento.open();
        documento.locate(QStringLiteral("ID"), {801});
        ClientDataSet &parcelas = modulos.DMF().dataSet(QStringLiteral("cdsCtaReceberDet"));
        parcelas.close();
        parcelas.setParam(QStringLiteral("CONTARECEBER_ID"), 801);
        parcelas.open();
        parcelas.locate(QStringLiteral("PARCELA"), {2});
        TfrmAnotacaoFinanceiro notas(sm, modulos);
        // The notes window learns its document from the pair of key name and value, here
        // contareceber_id = 801, and its choices from the two lists; all are set before show().
        notas.setProperty("Chave", QStringLiteral("contareceber_id"));
        notas.setProperty("ChaveValor", 801);
        notas.setProperty("Parcelas", QStringList{QStringLiteral("(Nenhuma)"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
        notas.setProperty("Ocorrencias", QStringList{QStringLiteral("Exibir no Recibo/Boleto")});
        notas.show();
        esperar();
        capturar(notas, QStringLiteral("anotacaofinanceiro.png"));
        // With the focus on a button, no input field holds it while the notes data set closes
        // under the window.
        notas.ui().btnExcluir->setFocus();
        modulos.DMC().dataSet(QStringLiteral("cdsAnotacao")).close();
        notas.close();
        documento.close();
        parcelas.close();

        // Draws a simple house, so no image file is needed. Wall and door both end at y = 370 (170
        // + 200 and 270 + 100), below the top of the grass at 330, so the house stands on the
        // ground.
        QImage foto(800, 500, QImage::Format_RGB32);
        foto.fill(QColor(0x5b, 0x8c, 0xb8));
        QPainter pintor(&foto);
        pintor.fillRect(QRect(0, 330, 800, 170), QColor(0x6a, 0x9a, 0x4c));
        pintor.fillRect(QRect(260, 170, 280, 200), QColor(0xe8, 0xdc, 0xc4));
        pintor.fillRect(QRect(370, 270, 60, 100), QColor(0x7a, 0x4e, 0x2c));
        // The painter has to let go of the image before it is copied into the property.
        pintor.end();
        TfrmAnexoVisualizar anexo;
        anexo.setProperty("Foto", foto);
        anexo.show();
        // Leaves any maximised state the window was shown in; otherwise the size that follows
        // would not hold.
        anexo.setWindowState(Qt::WindowNoState);
        anexo.resize(640, 440);
        esperar();
        capturar(anexo, QStringLiteral("anexo.png"));
        anexo.close();
    }
    {
        // Declared before the window, so the folder and its file are removed only after the window
        // is gone.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("CB141201.RET"));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(retorno(Clock::today()));
        // Closing writes out the buffered bytes before the panel opens the file by its path.
        f.close();
        TfrmRecebimentoAberto abertos(sm, modulos);
        abertos.setAttribute(Qt::WA_DeleteOnClose, false);
        abertos.show();
        esperar();
        abertos.btnArquivoRetornoClick();
        esperar();
        // The panel is looked up as a child of the window after the button's handler has run. If
        // there is none, both pictures are skipped without an error.
        if (auto *painel = abertos.findChild<TfrmArquivoRetorno *>()) {
            painel->ArquivoAbrir(arquivo);
            // Queued first, because the question comes up inside Processar().
            responderSim();
            painel->Processar();
            esperar();
            painel->ui().abasResultado->setCurrentIndex(0);
            capturar(abertos, QStringLiteral("arquivoretorno.png"));
            painel->ui().abasResultado->setCurrentIndex(1);
            capturar(abertos, QStringLiteral("arquivoretorno-recusados.png"));
        }
        abertos.close();
    }
}

} // namespace
