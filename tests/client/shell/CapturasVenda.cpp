/*
 * Plays four sale scenes on the wizard as a user would and hands pictures of chosen moments to
 * capturar. VendaCapturar installs the scripted prompts and the error report; passos then inserts
 * the data and runs the scenes in order, which matters because the first stores a sale and the
 * second opens that stored sale, while the last two leave theirs unconcluded. The small helpers
 * type, choose, open and close. Answers to the forms' questions wait in one shared queue, so each
 * is put there just before the action that asks; one left over or missing would upset the scenes
 * after it.
 */
#include "tests/client/shell/CapturasVenda.h"

#include "client/sales/VendaImovel.h"
#include "client/sales/VendaPainelTabelas.h"
#include "client/sales/financiamento/ModosVenda.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Errors.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataBinder.h"
#include "ui_VendaImovel.h"
#include "ui_VendaTabelas.h"

#include <QApplication>
#include <QFocusEvent>
#include <QCoreApplication>
#include <QPointer>

namespace {

// Two apartments for sale of Ana Beatriz Souza (60 %) and Antônio Carlos Pereira (40 %), at 6 %, each
// owner with a payout account; Renata lists them and Tiago referred the buyers. The people are the
// person search capture's.
void dadosInserir(TSM &sm)
{
    // Order matters: index 921 is inserted before the settings name it. The settings, owner and
    // broker rows must be there already, since an UPDATE that meets no row changes nothing.
    for (const QString &sql :
         {QStringLiteral("UPDATE parametrizacaos SET tarifabancaria = 3.5, vendataxajuros = 0.5, vendareajusteapos = 12, vendamulta = 2,"
                         " vendamultaapos = 1, vendajuros = 0.033, vendajurosapos = 1, vendahonorario = 10, vendahonorarioapos = 30 WHERE id = 1"),
          QStringLiteral("UPDATE proprietarios SET taxavenda = 6 WHERE id IN (101, 102)"),
          QStringLiteral("INSERT INTO indicereajustes (id, nome, nomeabreviado, diapublicacao, institutopublicador) VALUES (921,"
                         " 'Índice Geral de Preços do Mercado',"
                         " 'IGP-M', 28, 'FGV')"),
          QStringLiteral("UPDATE parametrizacaos SET venda_indicereajuste_id = 921 WHERE id = 1"),
          QStringLiteral("UPDATE corretors SET corretor = 'Sim', comissaovenda = 20, comissaocaptacao = 30, comissaoindicacao = 10"),
          QStringLiteral("INSERT INTO proprietario_contabancarias (id, proprietario_id, agencia, conta, favorecidonome) VALUES (921, 101,"
                         " '3012-4', '0045781-2', 'Ana Beatriz Souza')"),
          QStringLiteral("INSERT INTO proprietario_contabancarias (id, proprietario_id, agencia, conta, favorecidonome) VALUES (922, 102,"
                         " '0871-0', '0012210-9', 'Antônio Carlos Pereira')")})
        sm.Utils().ExecutarQuery(sql);
    // The codigo is the id plus 2000, so these become 2900 and 2901, the numbers passos types to
    // open the wizard.
    const struct {
        int id;
        const char *endereco, *numero, *complemento;
    } imoveis[] = {{900, "Mateus Leme", "1560", "Apto 804"}, {901, "Emiliano Perneta", "390", "Apto 1102"}};
    for (const auto &i : imoveis) {
        sm.Utils().ExecutarQuery(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, complemento,"
                                                " bairro, cidade, uf, tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2, valorvenda, status, inativo, venda,"
                                                " locacao) VALUES (%1, %2, 1, 'Rua', '%3', '%4', '%5', 'Centro Cívico', 'Curitiba', 'PR',"
                                                " 'Apartamento', 0, 0, 0, 300000, 'Disponível', 'Não', 'Sim', 'Não')")
                                     .arg(i.id)
                                     .arg(i.id + 2000)
                                     .arg(QString::fromUtf8(i.endereco), QString::fromUtf8(i.numero), QString::fromUtf8(i.complemento)));
        // Share ids are the property's id times ten plus the part: 9001 and 9002 for the first
        // property, 9011 and 9012 for the second. The commission rows below use the same scheme in
        // their own table.
        for (const auto &[parte, dono, porcentagem] : {std::tuple{1, 101, 60}, {2, 102, 40}})
            sm.Utils().ExecutarQuery(QStringLiteral("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem) VALUES (%1, %2, %3, %4)")
                                         .arg(i.id * 10 + parte)
                                         .arg(i.id)
                                         .arg(dono)
                                         .arg(porcentagem));
        for (const auto &[parte, corretor, tipo] : {std::tuple{1, 124, "Captador"}, {2, 126, "Indicador"}})
            sm.Utils().ExecutarQuery(QStringLiteral("INSERT INTO imovel_comissaos (id, imovel_id, corretor_id, colaboradortipo) VALUES (%1, %2, %3, '%4')")
                                         .arg(i.id * 10 + parte)
                                         .arg(i.id)
                                         .arg(corretor)
                                         .arg(QLatin1String(tipo)));
    }
}

// Makes a text set by code count as typed. setText() clears the modified mark and emits no
// editingFinished, so the mark is set after it, and the loss of focus and the signal follow.
// QLineEdit may emit the signal itself on losing focus, so handlers have to bear running twice on
// the same text.
void digitar(QLineEdit *campo, const QString &texto)
{
    campo->setText(texto);
    campo->setModified(true);
    QFocusEvent saida(QEvent::FocusOut);
    QApplication::sendEvent(campo, &saida);
    emit campo->editingFinished();
}

// setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user, so
// without the second line handlers of that signal would not run.
void escolher(QComboBox *lista, int indice)
{
    lista->setCurrentIndex(indice);
    emit lista->activated(indice);
}

// Opens the wizard on a property and gives it two buyers and a guarantor. The form is made with
// new and has no parent here; passos holds it in a QPointer, which turns null when the form is
// deleted, and ends it through fechar.
TfrmVendaImovel *abrir(TSM &sm, ModulosCliente &modulos, int codigo)
{
    auto *form = new TfrmVendaImovel(sm, modulos);
    form->move(0, 0);
    form->show();
    digitar(form->ui().txtCodigoImovel, QString::number(codigo));
    // Takes a fresh id for the table from the form's context and adds one row straight to the data
    // set, past the controls.
    const auto incluir = [form](ClientDataSet &ds, const char *campo, qint32 id, const char *tabela) {
        ds.append();
        ds.setValue(QStringLiteral("ID"), form->Contexto().ObterId(QString::fromLatin1(tabela)));
        ds.setValue(QString::fromLatin1(campo), id);
        ds.post();
    };
    incluir(*form->Contexto().compradores, "INQUILINOCOMPRADOR_ID", 113, "venda_compradors");
    incluir(*form->Contexto().compradores, "INQUILINOCOMPRADOR_ID", 114, "venda_compradors");
    incluir(*form->Contexto().avalistas, "FIADORAVALISTA_ID", 121, "venda_avalistas");
    // The rows above did not come through the controls, so the binder has to load them again.
    form->Binder().recarregar();
    return form;
}

// Closes the form and has it destroyed before the next scene. With the form already gone it
// returns before queuing the No, which would otherwise be left for the next scene's first
// question.
void fechar(QPointer<TfrmVendaImovel> &form, ScriptedPrompts &respostas)
{
    if (!form)
        return;
    // Queued first, because the question comes up inside close().
    respostas.enqueue(PromptButton::No);
    form->close();
    // Deferred deletion would wait for the event loop; it is forced here so that the old wizard
    // does not live on beside the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

namespace {
// Declared ahead so that VendaCapturar can call it. Both unnamed blocks are one namespace within
// this source, so this is the function defined below.
void passos(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar, ScriptedPrompts &respostas);
} // namespace

void VendaCapturar(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar)
{
    auto respostas = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo(respostas);
    // What the forms said, also when a step stops the captures half-way, and the error that stopped them.
    auto erro = std::make_shared<QString>();
    // A scope guard: the deleter runs when the function is left, by return or by exception.
    // unique_ptr skips its deleter on a null pointer, so it is given respostas.get(), although the
    // deleter ignores the argument. Being declared last, it runs before the prompts' scope ends.
    const std::unique_ptr<void, std::function<void(void *)>> relatar(respostas.get(), [respostas, erro](void *) {
        for (const QString &texto : respostas->texts())
            std::fprintf(stderr, "venda: %s\n", qPrintable(texto));
        // An AppError has left its message in erro; another exception shows only as an unwinding
        // in progress; with neither, the forms' texts are printed alone.
        if (!erro->isEmpty())
            std::fprintf(stderr, "venda: as capturas pararam: %s\n", qPrintable(*erro));
        else if (std::uncaught_exceptions() > 0)
            std::fprintf(stderr, "venda: as capturas pararam num passo sem mensagem\n");
    });
    try {
        passos(sm, modulos, capturar, *respostas);
    } catch (const AppError &e) {
        *erro = e.message();
        // Passed on so that the caller still sees the failure. The message had to be copied first,
        // because the guard runs after this handler is left.
        throw;
    }
}

namespace {

void passos(TSM &sm, ModulosCliente &modulos, const std::function<void(QWidget &, const QString &)> &capturar, ScriptedPrompts &respostas)
{
    dadosInserir(sm);
    // Opened again to pick up the settings that dadosInserir has just changed.
    DataSetReabrir(modulos.DMO().dataSet(QStringLiteral("cdsConfiguracoes")));

    // An administered sale: every step, then stored.
    QPointer<TfrmVendaImovel> form = abrir(sm, modulos, 2900);
    // A pointer, so that later scenes can aim it at their own form; it is stale once the form is
    // destroyed.
    Ui::TfrmVendaImovel *ui = &form->ui();
    // Picks the first entry of the account list. btnContaOk is pressed after the picture, so that
    // the accounts are still being edited in it.
    ui->btnProprietarioContaBancaria->click();
    ui->btnContaAdicionar->click();
    ui->cbContaBancaria->setCurrentIndex(0);
    ui->btnContaSelecaoOk->click();
    capturar(*form, QStringLiteral("venda-passo1.png"));
    ui->btnContaOk->click();
    ui->btnAvancar->click();
    digitar(ui->txtDataPosse, QDate::currentDate().addMonths(2).toString(QStringLiteral("dd/MM/yyyy")));
    digitar(ui->txtValorVendaEscritura, QStringLiteral("280.000,00"));
    capturar(*form, QStringLiteral("venda-passo2.png"));
    ui->btnAvancar->click();
    ui->txtDescricaoImovel->setPlainText(QStringLiteral("Apartamento de 3 dormitórios, 1 suíte, 98 m² privativos, 2 vagas de garagem, "
                                                        "matrícula 45.871 do 2º Registro de Imóveis de Curitiba."));
    // The text was set by code and not through digitar, so it is sent to the data set explicitly.
    form->Binder().enviar(ui->txtDescricaoImovel);
    escolher(ui->cbModoRepasseVenda, ModosVenda::Administrada);
    respostas.enqueue(PromptButton::Yes); // the collaborators' commissions computed again
    digitar(ui->txtDespesas, QStringLiteral("1.500,00"));
    capturar(*form, QStringLiteral("venda-passo3.png"));
    // The commission is opened for the picture and then confirmed, so that the wizard can move on.
    ui->grdComissao->selectRow(0);
    ui->btnComissaoAlterar->click();
    capturar(*form, QStringLiteral("venda-comissao.png"));
    ui->btnComissaoOk->click();
    ui->btnAvancar->click();
    escolher(ui->ckbModoFinanciamento, ModosVenda::Torvanell);
    // 60.000 of the 300.000 leaves 240.000 to finance. If the three down-payment parts are
    // monthly, they fall in months 1, 2 and 3, and the financing starts in month 4.
    digitar(ui->txtEntradaValor, QStringLiteral("60.000,00"));
    digitar(ui->txtEntradaParcelado, QStringLiteral("3"));
    digitar(ui->txtEntradaVencimento, QDate::currentDate().addMonths(1).toString(QStringLiteral("dd/MM/yyyy")));
    digitar(ui->txtFinanciado, QStringLiteral("120"));
    digitar(ui->txtFinanciamentoVencimento, QDate::currentDate().addMonths(4).toString(QStringLiteral("dd/MM/yyyy")));
    digitar(ui->txtTaxaAdministracao, QStringLiteral("8"));
    capturar(*form, QStringLiteral("venda-passo4.png"));
    // Answers the question asked on concluding. If the form closes itself there, the forced
    // deletion empties the QPointer and fechar has nothing left to do.
    respostas.enqueue(PromptButton::Yes);
    form->btnConcluirClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fechar(form, respostas);

    // The same sale with its first instalment paid: opened locked.
    sm.Utils().ExecutarQuery(QStringLiteral("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE parcela = 1 AND contareceber_id IN"
                                            " (SELECT id FROM contarecebers WHERE venda_id IS NOT NULL)"));
    // Built directly and not through abrir, which would type a property and add buyers.
    form = new TfrmVendaImovel(sm, modulos);
    form->move(0, 0);
    form->show();
    // The id comes from the class, as the form that stored the sale is gone, and it is read after
    // the first scene has concluded.
    form->AbrirVenda(TfrmVendaImovel::VendaGravadaId);
    form->PaginaMostrar(TfrmVendaImovel::Financiamento);
    capturar(*form, QStringLiteral("venda-bloqueada.png"));
    fechar(form, respostas);

    // The agency's own property in custom tables: a down payment and 120 PRICE instalments, the clause.
    form = abrir(sm, modulos, 2901);
    ui = &form->ui();
    ui->btnAvancar->click();
    ui->btnAvancar->click();
    escolher(ui->cbModoRepasseVenda, ModosVenda::ImovelProprio);
    ui->btnAvancar->click();
    escolher(ui->ckbModoFinanciamento, ModosVenda::Personalizada);
    auto &tabelas = form->Tabelas().ui();
    // Adds one table and leaves it open for editing, so the caller decides when to press OK. The
    // name is set by code and therefore sent through the binder. The interval is index 1 for
    // several instalments and index 0 for a single one.
    const auto tabela = [&](const QString &nome, const char *valor, int parcelas, int base, const char *taxa, int meses) {
        tabelas.btnTabelaIncluir->click();
        tabelas.cbNomeTabela->setEditText(nome);
        form->Binder().enviar(tabelas.cbNomeTabela);
        escolher(tabelas.ckbBaseCalculo, base);
        escolher(tabelas.cbIntervalo, parcelas > 1 ? 1 : 0);
        digitar(tabelas.txtPersonalizadoValorFinanciado, QString::fromUtf8(valor));
        digitar(tabelas.txtQuantidadeParcela, QString::number(parcelas));
        digitar(tabelas.txtTaxaTabela, QString::fromUtf8(taxa));
        digitar(tabelas.txtVencimentoTabela, QDate::currentDate().addMonths(meses).toString(QStringLiteral("dd/MM/yyyy")));
    };
    // 60.000 down and 240.000 in instalments make up the sale value of 300.000. The first table is
    // confirmed before the second is begun.
    tabela(QStringLiteral("Sinal"), "60.000,00", 1, ModosVenda::BaseNenhum, "0", 1);
    tabelas.btnTabelaOk->click();
    tabela(QStringLiteral("Saldo"), "240.000,00", 120, ModosVenda::Price, "0,8", 2);
    // Taken before OK, while the second table is still being edited; the next picture follows its
    // confirmation.
    capturar(*form, QStringLiteral("venda-tabela-editar.png"));
    respostas.enqueue(PromptButton::Yes); // the clause written again
    tabelas.btnTabelaOk->click();
    capturar(*form, QStringLiteral("venda-tabelas.png"));
    fechar(form, respostas);

    // A sale that only earns the commission: the instalment plan.
    form = abrir(sm, modulos, 2901);
    ui = &form->ui();
    // Property 2901 can serve again because the scene before was closed without concluding.
    ui->btnAvancar->click();
    ui->btnAvancar->click();
    escolher(ui->cbModoRepasseVenda, ModosVenda::SomenteComissao);
    ui->btnAvancar->click();
    form->Tabelas().ui().btnTabelaIncluir->click();
    form->Tabelas().ui().cbNomeTabela->setEditText(QStringLiteral("Quitação à vista"));
    form->Binder().enviar(form->Tabelas().ui().cbNomeTabela);
    digitar(form->Tabelas().ui().txtVencimentoTabela, QDate::currentDate().addDays(20).toString(QStringLiteral("dd/MM/yyyy")));
    // Queued for the question that OK brings up, answered with No here and with Yes in the custom
    // tables.
    respostas.enqueue(PromptButton::No);
    form->Tabelas().ui().btnTabelaOk->click();
    capturar(*form, QStringLiteral("venda-parcelamento.png"));
    fechar(form, respostas);
}

} // namespace
