// The wizard's window offscreen on a real server over TCP, on both databases: the pages and their
// titles, the property code, the linked edits of rent, bonus and fees, the month-end tick, the last
// tenant of a saved contract, the commission panel's authorisation, "Concluir" saving the contract and
// closing, the owners' and beneficiaries' accounts offered person by person and the fee grid's keys;
// the commission panel's authorisation through the login window itself.
#include "LocacaoContratoTeste.h"

#include "client/rentals/LocacaoImovel.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Login.h"
#include "platform/ui/DataBinder.h"
#include "tests/client/shell/Roteiro.h"
#include "ui_LocacaoImovel.h"
#include "ui_Login.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

namespace {

class LocacaoImovelTeste : public LocacaoContratoTeste {
protected:
    std::unique_ptr<TfrmLocacaoImovel> abrir()
    {
        auto f = std::make_unique<TfrmLocacaoImovel>(*sm, *modulos);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        // Focus moves as with a user at the keyboard: leaving a field writes it into the record.
        QApplication::setActiveWindow(f.get());
        return f;
    }
    void codigoDigitar(TfrmLocacaoImovel &f, const QString &texto)
    {
        f.ui().edtCodigo->setFocus();
        f.ui().edtCodigo->clear();
        QTest::keyClicks(f.ui().edtCodigo, texto);
        f.ui().edtCodigo->clearFocus();
    }
    void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        campo->clearFocus();
    }
};

TEST_P(LocacaoImovelTeste, PagesCodeAndLinkedEdits)
{
    if (IsSkipped())
        return;
    auto f = abrir();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Locação de Imóvel"));
    EXPECT_EQ(f->ui().lblTitulo->text(), QStringLiteral("Passo 1 de 6: Dados Cadastrais"));
    EXPECT_GE(f->ui().cbxCarteira->findText(QStringLiteral("Bradesco Centro")), 0) << "the slip accounts offered by their nickname";
    EXPECT_FALSE(f->ui().btnVoltar->isEnabled());

    // Only digits go into the code; a code without a property says so.
    codigoDigitar(*f, QStringLiteral("a9b9"));
    EXPECT_EQ(f->ui().edtCodigo->text(), QStringLiteral("99"));
    EXPECT_EQ(prompts->texts().value(prompts->texts().size() - 1), QStringLiteral("Imóvel não encontrado!"));
    codigoDigitar(*f, QStringLiteral("7"));
    ASSERT_TRUE(f->gravacao().ds.locacao.isActive());
    EXPECT_EQ(f->gravacao().ds.proprietarios.recordCount(), 2);
    EXPECT_EQ(f->gravacao().ds.locacao.value(QStringLiteral("TAXA1ALUGUELPARCELADA")).toInt(), 1);
    EXPECT_EQ(f->ui().edtValorLocacao->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f->ui().cbxTipoGarantia->currentText(), QStringLiteral("(Escolha um Tipo de Garantia)"));

    const QStringList titulos{QStringLiteral("Passo 2 de 6: Datas & valores"), QStringLiteral("Passo 3 de 6: Juros & Reajuste"),
                              QStringLiteral("Passo 4 de 6: Informações da garantia"),
                              QStringLiteral("Passo 5 de 6: Beneficiários do Repasse & Seguros"),
                              QStringLiteral("Passo 6 de 6: Acordo de taxas & Comissões")};
    for (const QString &titulo : titulos) {
        QTest::mouseClick(f->ui().btnAvancar, Qt::LeftButton);
        EXPECT_EQ(f->ui().lblTitulo->text(), titulo) << prompts->texts().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_FALSE(f->ui().btnAvancar->isEnabled());
    EXPECT_TRUE(f->ui().pnlTaxaAdm->isVisible()) << "two owners show the fee panel";
    QTest::mouseClick(f->ui().btnVoltar, Qt::LeftButton);
    EXPECT_TRUE(f->ui().btnAvancar->isEnabled());
    f->PaginaMostrar(TfrmLocacaoImovel::Condicoes);

    // Rent and bonus: 10 % of 1.450,00 is 145,00; the owners' fees follow the rent less the bonus.
    digitar(f->ui().edtValorLocacao, QStringLiteral("1450,00"));
    digitar(f->ui().edtDesconto, QStringLiteral("10"));
    ClientDataSet &l = f->gravacao().ds.locacao;
    EXPECT_EQ(l.value(QStringLiteral("DESCONTOVALOR")).value<Currency>().toBrText(), QStringLiteral("145,00"));
    EXPECT_EQ(l.value(QStringLiteral("VALOR1ALUGUEL")).value<Currency>().toBrText(), QStringLiteral("1.305,00"));
    ClientDataSet &taxas = f->gravacao().ds.taxas;
    taxas.first();
    EXPECT_EQ(taxas.value(QStringLiteral("TAXAADMINISTRACAOVALOR")).value<Currency>().toBrText(), QStringLiteral("78,30")) << "10 % of 60 % of 1.305,00";

    // The month-end tick: without a first due it asks for one; with 10/02/2016 it gives 29/02/2016.
    QTest::mouseClick(f->ui().ckbAluguelUltimoDia, Qt::LeftButton);
    EXPECT_FALSE(f->ui().ckbAluguelUltimoDia->isChecked());
    EXPECT_EQ(prompts->texts().last(), QStringLiteral("Por favor, escolha uma data para o primeiro aluguel."));
    digitar(f->ui().edtVencto1Aluguel, QStringLiteral("10022016"));
    QTest::mouseClick(f->ui().ckbAluguelUltimoDia, Qt::LeftButton);
    EXPECT_TRUE(f->ui().ckbAluguelUltimoDia->isChecked());
    EXPECT_EQ(l.value(QStringLiteral("VENCTO1ALUGUEL")).toDate(), QDate(2016, 2, 29));
    EXPECT_EQ(f->ui().edtVencto1Aluguel->text(), QStringLiteral("29/02/2016"));

    // A daily seasonal contract counts days and has no bonus.
    f->ui().cbxTipoLocacao->setCurrentIndex(2);
    emit f->ui().cbxTipoLocacao->activated(2);
    EXPECT_EQ(f->ui().lblVigenciaUnidade->text(), QStringLiteral("Dias"));
    EXPECT_FALSE(f->ui().gbxBonificacao->isEnabled());

    // The commission panel's collaborator boxes wait for an administrator.
    f->Autorizar = [] { return false; };
    f->btnAlterarClick();
    EXPECT_FALSE(f->ui().cbxColaborador->isEnabled());
    f->Autorizar = [] { return true; };
    f->btnAlterarClick();
    EXPECT_TRUE(f->ui().cbxColaborador->isEnabled());
    f->gravacao().ds.locacao.cancelUpdates();
}

// The commission panel asks for an administrator in the login window: a colleague is refused there
// (the window stays until left) and the boxes stay closed; the administrator opens them.
TEST_P(LocacaoImovelTeste, TheCommissionPanelWaitsForAnAdministratorInTheLoginWindow)
{
    if (IsSkipped())
        return;
    auto f = abrir();
    codigoDigitar(*f, QStringLiteral("7"));
    const auto entrar = [](TfrmLogin &login, const QString &usuario, const QString &senha) {
        login.controles().txtUsuario->clear();
        QTest::keyClicks(login.controles().txtUsuario, usuario);
        login.controles().txtSenha->setText(senha);
        login.controles().btnOk->click();
    };
    bool aindaAberta = false;
    QuandoAparecer<TfrmLogin>([&](TfrmLogin &login) {
        entrar(login, QStringLiteral("ANA"), QStringLiteral("colega2024"));
        aindaAberta = login.isVisible();
        login.controles().btnSair->click();
    });
    const qsizetype antes = prompts->texts().size();
    f->btnAlterarClick();
    EXPECT_TRUE(aindaAberta);
    EXPECT_FALSE(f->ui().cbxColaborador->isEnabled());
    EXPECT_EQ(textosDesde(antes), QStringList{QStringLiteral("Somente 'Usuários Administradores' podem autorizar alterações!")});

    QuandoAparecer<TfrmLogin>([&](TfrmLogin &login) { entrar(login, QStringLiteral("MARIA"), senhaUsuario()); });
    f->btnAlterarClick();
    EXPECT_TRUE(f->ui().cbxColaborador->isEnabled());
    f->gravacao().ds.locacao.cancelUpdates();
}

TEST_P(LocacaoImovelTeste, ConcluirSavesAndASavedContractKeepsItsLastTenant)
{
    if (IsSkipped())
        return;
    contratoPreencher();
    // The administration, another area's form, is told the saved contract.
    QWidget administracao;
    QVariantList editada;
    FormulariosAbertos::Registrar(&administracao, QStringLiteral("TfrmAdministracaoLocacao.LocacaoIdEditada"),
                                  [&](const QVariantList &a) { return editada = a, QVariant(); });
    Formularios::Registrar(QStringLiteral("TfrmAdministracaoLocacao"), [] { return nullptr; });
    Formularios::AbridorDefinir([&](const QString &) { return &administracao; });
    const auto remover = qScopeGuard([] {
        Formularios::AbridorDefinir({});
        Formularios::Remover(QStringLiteral("TfrmAdministracaoLocacao"));
    });
    QPointer<TfrmLocacaoImovel> f = new TfrmLocacaoImovel(*sm, *modulos);
    f->show();
    QApplication::setActiveWindow(f);
    f->carga().CodigoMostrar(QStringLiteral("7"));
    prompts->enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
    QTest::mouseClick(f->ui().btnConcluir, Qt::LeftButton);
    EXPECT_TRUE(prompts->texts().contains(QStringLiteral("Locação gravada com sucesso.")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull()) << "the wizard closes after the save";
    const qint32 id = contagem(QStringLiteral("SELECT MAX(id) FROM locacaos"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(editada, QVariantList{id});
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contarecebers WHERE locacao_id = %1").arg(id)), 5);

    // Opened again by the administration: the only tenant stays.
    auto g = abrir();
    FormulariosAbertos::Executar(QStringLiteral("TfrmLocacaoImovel.ContratoAbrir"), {id});
    EXPECT_EQ(g->ui().edtCodigo->text(), QStringLiteral("7"));
    EXPECT_FALSE(g->gravacao().ExisteParcelasQuitadas);
    EXPECT_TRUE(g->ui().edtValorLocacao->isEnabled());
    g->InquilinoApagar(false);
    EXPECT_EQ(prompts->texts().last(),
              QStringLiteral("Não é possível excluir este registro!\r\nÉ obrigatória a permanência de um inquilino no contrato de locação."));
    EXPECT_EQ(g->gravacao().ds.inquilinos.recordCount(), 1);

    // With a settled rent it opens locked.
    banco().execute(QStringLiteral("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE parcela = 1"));
    FormulariosAbertos::Executar(QStringLiteral("TfrmLocacaoImovel.ContratoAbrir"), {id});
    EXPECT_TRUE(g->gravacao().ExisteParcelasQuitadas);
    EXPECT_FALSE(g->ui().edtValorLocacao->isEnabled());
    EXPECT_FALSE(g->ui().cbxTipoLocacao->isEnabled());
    EXPECT_TRUE(g->ui().edtFinalidade->isEnabled());
    g->close();
}

// "Boleto por e-mail" needs the first tenant's address: a tenant without one is asked for it, and
// what is typed becomes his first e-mail; a cancel or a blank writes nothing.
TEST_P(LocacaoImovelTeste, SlipsByEmailAskForTheTenantsAddressWhenHeHasNone)
{
    if (IsSkipped())
        return;
    contratoPreencher();
    auto f = abrir();
    f->carga().CodigoMostrar(QStringLiteral("7"));
    QComboBox &modo = *f->ui().cbxModoRecebimento;
    const QString pergunta = QStringLiteral("Atenção!\rO inquilino selecionado não possui e-mail cadastrado.\r\rDigite abaixo, um e-mail "
                                            "para o inquilino ou cancele para continuar...");
    const auto escolher = [&](const QString &texto) {
        const qsizetype antes = prompts->texts().size();
        modo.setCurrentIndex(modo.findText(texto));
        emit modo.activated(modo.currentIndex());
        return textosDesde(antes);
    };
    const auto email = [&] {
        const QVariant v = valor(QStringLiteral("SELECT email1 FROM inquilinocompradors WHERE id = 40"));
        return v.isNull() ? QStringLiteral("(nenhum)") : v.toString();
    };
    const struct {
        const char *caso, *modo;
        std::optional<QString> digitado;
        bool pergunta;
        const char *gravado;
    } casos[] = {
        {"another way of collecting asks nothing", "Na imobiliária", std::nullopt, false, "(nenhum)"},
        {"a cancel writes nothing", "Boleto por e-mail", std::nullopt, true, "(nenhum)"},
        {"a blank writes nothing", "Boleto por e-mail", QStringLiteral("   "), true, "(nenhum)"},
        {"the address typed is his first e-mail", "Boleto por e-mail", QStringLiteral(" alfa@exemplo.com.br "), true, "alfa@exemplo.com.br"},
        {"a tenant with an address is not asked", "Boleto por e-mail", std::nullopt, false, "alfa@exemplo.com.br"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.pergunta)
            prompts->enqueueText(c.digitado);
        escolher(QStringLiteral("Boleto por correspondência"));
        EXPECT_EQ(escolher(QString::fromUtf8(c.modo)), c.pergunta ? QStringList{pergunta} : QStringList{});
        EXPECT_EQ(email(), QString::fromUtf8(c.gravado));
        EXPECT_EQ(prompts->answersLeft(), 0);
    }
    EXPECT_EQ(f->gravacao().ds.locacao.value(QStringLiteral("MODORECEBIMENTO")).toString(), QStringLiteral("EMAIL")) << "the contract's own choice follows the box";
}

TEST_P(LocacaoImovelTeste, AccountsAreOfferedPersonByPersonAndTheFeeGridNeverGrows)
{
    if (IsSkipped())
        return;
    for (const auto &[id, dono, conta] : {std::tuple{1, 61, "1111-1"}, std::tuple{2, 62, "2222-2"}, std::tuple{3, 63, "3333-3"},
                                          std::tuple{4, 63, "4444-4"}})
        inserir("proprietario_contabancarias",
                {{"id", id}, {"proprietario_id", dono}, {"banco_id", 1}, {"agencia", "0341"}, {"conta", conta}, {"favorecidonome", "Favorecido"}});
    inserir("bancos", {{"id", 1}, {"nome", "Banco Paulista"}, {"numero", 611}});
    auto f = abrir();
    codigoDigitar(*f, QStringLiteral("7"));
    LocacaoConjuntos &ds = f->gravacao().ds;
    ClientDataSet &contasDonos = modulos->DMO().dataSet(QStringLiteral("cdsLookupProprietarioContaBancaria"));

    // The owners' payout accounts: each share lists its chosen accounts and offers its own.
    QTest::mouseClick(f->ui().btnContaBancaria, Qt::LeftButton);
    ASSERT_FALSE(f->ui().pnlContas->isHidden());
    EXPECT_EQ(ds.proprietarios.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), 61);
    EXPECT_EQ(contasDonos.recordCount(), 1);
    QTest::mouseClick(f->ui().btnContaAdicionar, Qt::LeftButton);
    f->ui().cbxContaSelecao->setValor(1);
    QTest::mouseClick(f->ui().btnContaSelecaoOk, Qt::LeftButton);
    // The picked account, not yet saved, shows its bank, branch, account and payee in the grid.
    DataGrid &contasGrade = *f->ui().grdContas;
    ASSERT_EQ(contasGrade.model()->rowCount(), 1);
    QStringList linha;
    for (const char *campo : {"LookupBancoNome", "LookupBancoAgencia", "LookupBancoConta", "LookupBancoFavorecido"})
        linha << contasGrade.model()->index(0, contasGrade.colunaDoCampo(QString::fromLatin1(campo))).data().toString();
    EXPECT_EQ(linha, (QStringList{QStringLiteral("Banco Paulista"), QStringLiteral("0341"), QStringLiteral("1111-1"), QStringLiteral("Favorecido")}));
    ds.proprietarios.next();
    EXPECT_EQ(ds.contas.recordCount(), 0) << "the first owner's account is not listed under the second";
    EXPECT_EQ(contasDonos.recordCount(), 1);
    EXPECT_EQ(contasDonos.value(QStringLiteral("PROPRIETARIO_ID")).toInt(), 62);
    QTest::mouseClick(f->ui().btnContasOk, Qt::LeftButton);
    EXPECT_EQ(ds.contas.recordCount(), 1);
    EXPECT_EQ(contasDonos.recordCount(), 4);

    // A beneficiary's account cell offers only that beneficiary's accounts; elsewhere every row
    // shows its own again.
    ds.beneficiarios.append();
    ds.beneficiarios.setValue(QStringLiteral("ID"), qint32(sm->Utils().ObterId(QStringLiteral("locacao_beneficiarios"))));
    ds.beneficiarios.setValue(QStringLiteral("PROPRIETARIO_ID"), 63);
    ds.beneficiarios.setValue(QStringLiteral("PORCENTAGEM"), 10.0);
    ds.beneficiarios.post();
    f->PaginaMostrar(TfrmLocacaoImovel::Beneficiarios);
    ClientDataSet &contasBeneficiarios = modulos->DMO().dataSet(QStringLiteral("cdsLookupBeneficiarioContaBancaria"));
    DataGrid *grade = f->ui().grdBeneficiarios;
    grade->setCurrentIndex(grade->model()->index(0, grade->colunaDoCampo(QStringLiteral("LookUpContaBancaria"))));
    QApplication::processEvents();
    EXPECT_EQ(contasBeneficiarios.recordCount(), 2);
    grade->setCurrentIndex(grade->model()->index(0, grade->colunaDoCampo(QStringLiteral("PORCENTAGEM"))));
    QApplication::processEvents();
    EXPECT_EQ(contasBeneficiarios.recordCount(), 4);

    // Down on the last fee row, Tab and Insert add no row and leave the cells closed to editing.
    f->PaginaMostrar(TfrmLocacaoImovel::Taxas);
    DataGrid *taxas = f->ui().gridLocacaoTaxaAdm;
    const QAbstractItemView::EditTriggers edicao = taxas->editTriggers();
    taxas->setCurrentIndex(taxas->model()->index(1, taxas->colunaDoCampo(QStringLiteral("TAXAADMINISTRACAO"))));
    for (const Qt::Key tecla : {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Insert}) {
        QTest::keyClick(taxas, tecla);
        EXPECT_EQ(ds.taxas.recordCount(), 2);
        EXPECT_EQ(taxas->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
    QTest::keyClick(taxas, Qt::Key_Up);
    EXPECT_EQ(taxas->editTriggers(), edicao) << "any other key lets the cells be edited again";
    f->close();
}

TAVREL_ON_BOTH_DATABASES(LocacaoImovelTeste);

} // namespace
