// The rental wizard, the rental administration and the forms they reach by name, offscreen on a real
// server over TCP, on both databases: the renewal saved through the wizard inside the
// administration's transaction (whole, or nothing after "Não" or a failed save), the wizard's save
// selecting its contract in the administration, the person registers opened on a record, and
// "Abrir / Editar Repasse" opening the payable editor on the payout, the owner change through the
// property form's clone and the wizard's save.
#include "LinhasBanco.h"
#include "LocacaoContratoTeste.h"

#include "client/finance/pagar/ContaPagar.h"
#include "client/people/Proprietario.h"
#include "client/people/Corretor.h"
#include "client/search/PesquisaPadraoEscolha.h"
#include "client/search/PesquisaPadraoEscolhido.h"
#include "client/property/Imovel.h"
#include "client/rentals/alteracoes/ProprietarioAlteracaoPainel.h"
#include "client/rentals/LocacaoImovel.h"
#include "client/rentals/administracao/AdministracaoLocacao.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "platform/core/Errors.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"
#include "ui_AdministracaoLocacao.h"
#include "ui_LocacaoImovel.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class LocacaoAdministracaoTeste : public LocacaoContratoTeste {
protected:
    void SetUp() override
    {
        LocacaoContratoTeste::SetUp();
        if (IsSkipped())
            return;
        // The main window's part: one form of each class, opened on demand and kept for the test.
        Formularios::Registrar(QStringLiteral("TfrmLocacaoImovel"), [this] { return new TfrmLocacaoImovel(*sm, *modulos); });
        Formularios::Registrar(QStringLiteral("TfrmAdministracaoLocacao"), [this] { return new TfrmAdministracaoLocacao(*sm, *modulos); });
        Formularios::Registrar(QStringLiteral("TfrmProprietario"), [this] { return new TfrmProprietario(*sm, *modulos); });
        Formularios::Registrar(QStringLiteral("TfrmCorretor"), [this] { return new TfrmCorretor(*sm, *modulos); });
        Formularios::Registrar(QStringLiteral("TfrmContaPagar"), [this] { return new TfrmContaPagar(*sm, *modulos); });
        Formularios::AbridorDefinir([this](const QString &classe) -> QWidget * {
            QPointer<QWidget> &aberta = abertas[classe];
            if (!aberta) {
                aberta = Formularios::Obter(classe)();
                aberta->show();
            }
            return aberta.data();
        });
    }
    void TearDown() override
    {
        Formularios::AbridorDefinir({});
        for (const QString &classe : abertas.keys()) {
            delete abertas.value(classe).data();
            Formularios::Remover(classe);
        }
        for (const char *classe : {"TfrmLocacaoImovel", "TfrmAdministracaoLocacao", "TfrmProprietario", "TfrmCorretor", "TfrmContaPagar", "TfrmImovel"})
            Formularios::Remover(QString::fromLatin1(classe));
        LocacaoContratoTeste::TearDown();
    }

    template <class Forma>
    Forma *aberta(const char *classe)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<Forma *>(abertas.value(QString::fromLatin1(classe)).data());
    }
    TfrmAdministracaoLocacao &painel() { return *qobject_cast<TfrmAdministracaoLocacao *>(Formularios::Abrir(QStringLiteral("TfrmAdministracaoLocacao"))); }

    qint32 contratoGravar()
    {
        contratoPreencher();
        LocacaoGravacao gravacao(*sm, *modulos);
        return gravacao.Gravar();
    }
    // "Renovar Locação" on the contract, with the answers to its questions; the messages shown.
    QStringList renovar(qint32 locacao, std::initializer_list<PromptButton> respostas)
    {
        TfrmAdministracaoLocacao &p = painel();
        p.ContratoLocalizar(0, locacao);
        p.btnRenovarContratoClick();
        p.ui().cbRenovacaoOpcao->setCurrentIndex(0);
        p.cbRenovacaoOpcaoClick();
        for (const PromptButton r : respostas)
            prompts->enqueue(r);
        const qsizetype antes = prompts->texts().size();
        ActionGuard::run([&] { p.btnRenovacao_OkClick(); });
        return textosDesde(antes);
    }
    // An owner picked on the owner-change panel as the person search picks him: the rows'
    // destination asked of the form, the pick with its share answered, the form told.
    bool proprietarioEscolher(qint32 id, const char *nome, const char *parte)
    {
        PesquisaPadraoEscolha escolha(*sm, *modulos);
        const QString classe = QStringLiteral("TfrmAdministracaoLocacao");
        escolha.DestinoDefinir(qobject_cast<ClientDataSet *>(
            FormulariosAbertos::Executar(PesquisaPadraoEscolhido::OperacaoDestino(classe), {}).value_or(QVariant()).value<QObject *>()));
        prompts->enqueueText(QString::fromLatin1(parte));
        return ActionGuard::run([&] {
            const PesquisaPadraoEscolhido escolhido = escolha.Executar(
                QStringLiteral("AdmLocacaoProprietario"), {id, QStringLiteral("proprietarios"), QString::fromUtf8(nome), QString::number(id), false});
            FormulariosAbertos::Executar(PesquisaPadraoEscolhido::Operacao(classe), escolhido.Argumentos());
        });
    }
    QStringList linhas(const QString &sql) { return linhasBanco(banco(), sql, {}); }
    QString imovelStatus() { return linhas(QStringLiteral("SELECT status FROM imovels WHERE id = 7")).value(0); }

    QHash<QString, QPointer<QWidget>> abertas;
};

TEST_P(LocacaoAdministracaoTeste, RenewalSavesTheCopyThroughTheWizardInOneTransaction)
{
    if (IsSkipped())
        return;
    const qint32 antigo = contratoGravar();
    ASSERT_GT(antigo, 0);
    ASSERT_EQ(imovelStatus(), QStringLiteral("Alugado"));
    const qint32 documentos = contagem(QStringLiteral("SELECT COUNT(*) FROM contarecebers"));

    // "Não" at the save question: nothing written, the copy dropped with the wizard.
    renovar(antigo, {PromptButton::Yes, PromptButton::No});
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM locacaos")), 1);
    EXPECT_EQ(imovelStatus(), QStringLiteral("Alugado"));
    EXPECT_EQ(aberta<TfrmLocacaoImovel>("TfrmLocacaoImovel"), nullptr) << "the wizard closed";

    // A failure inside the wizard's save, after the contract and its schedule were sent: the
    // administration's freeing of the property goes back with it.
    TfrmLocacaoImovel *assistente = qobject_cast<TfrmLocacaoImovel *>(Formularios::Abrir(QStringLiteral("TfrmLocacaoImovel")));
    ASSERT_NE(assistente, nullptr);
    assistente->gravacao().Passo = [](const QString &ponto) {
        if (ponto == QLatin1String("comissao"))
            throw AppError(QStringLiteral("Falha de teste"));
    };
    EXPECT_TRUE(renovar(antigo, {PromptButton::Yes, PromptButton::Yes}).contains(QStringLiteral("Falha de teste")));
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM locacaos")), 1);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contarecebers")), documentos);
    EXPECT_EQ(imovelStatus(), QStringLiteral("Alugado"));
    assistente->gravacao().Passo = {};
    assistente->close();

    // "Sim": the new contract on the same property, its people copied, the property rented by it.
    const QStringList mensagens = renovar(antigo, {PromptButton::Yes, PromptButton::Yes});
    EXPECT_TRUE(mensagens.contains(QStringLiteral("A locação foi renovada com sucesso."))) << mensagens.join(QLatin1Char('|')).toStdString();
    const qint32 novo = contagem(QStringLiteral("SELECT MAX(id) FROM locacaos"));
    ASSERT_NE(novo, antigo);
    EXPECT_EQ(linhas(QStringLiteral("SELECT imovel_id, status FROM locacaos WHERE id = %1").arg(novo)), QStringList{"7 Ativo"});
    const QDate fimAntigo = QDate::fromString(linhas(QStringLiteral("SELECT datacontratofinal FROM locacaos WHERE id = %1").arg(antigo)).value(0), Qt::ISODate);
    EXPECT_EQ(linhas(QStringLiteral("SELECT datacontrato FROM locacaos WHERE id = %1").arg(novo)).value(0), fimAntigo.addDays(1).toString(Qt::ISODate));
    EXPECT_EQ(linhas(QStringLiteral("SELECT inquilinocomprador_id FROM locacao_inquilinos WHERE locacao_id = %1").arg(novo)), QStringList{"40"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT proprietario_id FROM locacao_beneficiarios WHERE locacao_id = %1").arg(novo)), QStringList{"63"});
    EXPECT_GT(contagem(QStringLiteral("SELECT COUNT(*) FROM contarecebers WHERE locacao_id = %1").arg(novo)), 0);
    EXPECT_EQ(imovelStatus(), QStringLiteral("Alugado"));
    EXPECT_EQ(aberta<TfrmLocacaoImovel>("TfrmLocacaoImovel"), nullptr) << "the wizard closed after the save";
    EXPECT_FALSE(LocacaoGravacao::LocacaoRenovacao);
}

TEST_P(LocacaoAdministracaoTeste, WizardSaveSelectsItsContractInTheAdministrationAndNovoStartsEmpty)
{
    if (IsSkipped())
        return;
    imovelCriar(8, {{"valorlocacao", 800}, {"status", "Alugado"}, {"locacao", "Sim"}, {"inativo", "Não"}});
    inserir("locacaos", {{"id", 900}, {"imovel_id", 8}, {"indicereajuste_id", 1}, {"contratonumero", 1}, {"datacontrato", QDate(2015, 6, 1)},
                         {"datavigorar", QDate(2015, 6, 1)}, {"valorlocacao", 800}, {"valorlocacaoreajustado", 800},
                         {"vencto1aluguel", QDate(2015, 7, 1)}, {"vigencia", 30}, {"status", "Ativo"}, {"tipolocacao", "Normal (cobrar por mês)"},
                         {"modorepasselocacao", "Locação administrada pela imobiliária"}, {"repasse", 5}, {"tipogarantia", "Fiador"},
                         {"aluguelgarantido", "Não"}, {"diasconcedido", 0}, {"reajusteapos", 12}, {"reajusteaposproximo", 12},
                         {"reajusteproximo", QDate(2016, 6, 1)}, {"datacontratofinal", QDate(2017, 11, 30)}, {"irrfcalcularmanual", "Não"}});
    TfrmAdministracaoLocacao &p = painel();
    TfrmAdministracaoLocacao::AdmLocacaoAtivada = true;
    p.ContratoLocalizar(0, 900);
    ASSERT_EQ(p.contratos().value(QStringLiteral("LOCACAO_ID")).toInt(), 900);

    contratoPreencher();
    TfrmLocacaoImovel *assistente = qobject_cast<TfrmLocacaoImovel *>(Formularios::Abrir(QStringLiteral("TfrmLocacaoImovel")));
    ASSERT_NE(assistente, nullptr);
    assistente->carga().CodigoMostrar(QStringLiteral("7"));
    prompts->enqueue(PromptButton::Yes); // "Dados Incluídos ou Alterados. Deseja Gravar?"
    ActionGuard::run([&] { assistente->btnConcluirClick(); });
    const qint32 novo = contagem(QStringLiteral("SELECT MAX(id) FROM locacaos WHERE id <> 900"));
    ASSERT_GT(novo, 0) << prompts->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(p.contratos().value(QStringLiteral("LOCACAO_ID")).toInt(), novo);
    EXPECT_EQ(p.contratos().recordCount(), 2);
    EXPECT_EQ(TfrmAdministracaoLocacao::LocacaoIdEditada, 0);

    // "Novo": the wizard opens on no contract, its controls free.
    EXPECT_EQ(aberta<TfrmLocacaoImovel>("TfrmLocacaoImovel"), nullptr) << "the wizard closed after the save";
    ActionGuard::run([&] { p.btnNovoClick(); });
    assistente = aberta<TfrmLocacaoImovel>("TfrmLocacaoImovel");
    ASSERT_NE(assistente, nullptr);
    EXPECT_FALSE(assistente->gravacao().ds.locacao.isActive());
    EXPECT_TRUE(assistente->ui().edtCodigo->text().isEmpty());
    EXPECT_TRUE(assistente->ui().edtValorLocacao->isEnabled());
    EXPECT_EQ(assistente->ui().pgcLocacao->currentIndex(), int(TfrmLocacaoImovel::Principal));
}

TEST_P(LocacaoAdministracaoTeste, PeopleAndPayoutOpenFromTheAdministration)
{
    if (IsSkipped())
        return;
    const qint32 locacao = contratoGravar();
    TfrmAdministracaoLocacao &p = painel();
    p.ContratoLocalizar(0, locacao);

    // The owner's and the broker's registers, on their record.
    ActionGuard::run([&] { p.ProprietarioCadastroAbrir(62); });
    TfrmProprietario *proprietario = aberta<TfrmProprietario>("TfrmProprietario");
    ASSERT_NE(proprietario, nullptr);
    EXPECT_EQ(proprietario->dados().value(QStringLiteral("ID")).toInt(), 62);
    Formularios::AbrirExecutar(QStringLiteral("TfrmCorretor"), QStringLiteral("TfrmCorretor.CadastroExibir"), {81});
    ASSERT_NE(aberta<TfrmCorretor>("TfrmCorretor"), nullptr);
    EXPECT_EQ(aberta<TfrmCorretor>("TfrmCorretor")->dados().value(QStringLiteral("ID")).toInt(), 81);

    // "Abrir / Editar Repasse" on rent 2: three payouts (two owners and the beneficiary), so the
    // user picks one; the payable editor opens on that payout's instalment 2.
    p.ui().PageControl->setCurrentIndex(TfrmAdministracaoLocacao::PaginaAlugueis);
    p.ExibirDadosPainel();
    ClientDataSet &rendas = p.parcelas();
    ASSERT_TRUE(rendas.isActive());
    bool achou = false;
    for (rendas.first(); !rendas.eof() && !achou; rendas.next())
        achou = rendas.value(QStringLiteral("TIPORECEITA")).toString() == QLatin1String("LOCACAO") && rendas.value(QStringLiteral("PARCELA")).toInt() == 2;
    ASSERT_TRUE(achou);
    rendas.prior();
    QString escolhido;
    QTimer::singleShot(0, [&] {
        auto *dialogo = qApp->findChild<QDialog *>(QStringLiteral("dlgRepasseEscolha"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!dialogo && w->objectName() == QLatin1String("dlgRepasseEscolha"))
                dialogo = qobject_cast<QDialog *>(w);
        if (!dialogo)
            return;
        ClientDataSet *repasses = dialogo->findChild<DataGrid *>()->dataSet();
        repasses->locate(QStringLiteral("PROPRIETARIO_ID"), {62});
        escolhido = repasses->value(QStringLiteral("CONTAPAGAR_ID")).toString();
        dialogo->accept();
    });
    ActionGuard::run([&] { p.PopupMenuParcelasExecutar(QStringLiteral("Abrir / Editar Repasse")); });
    ASSERT_FALSE(escolhido.isEmpty()) << "the payout choice was shown";
    ASSERT_NE(aberta<TfrmContaPagar>("TfrmContaPagar"), nullptr);
    ClientDataSet &doc = modulos->DMF().dataSet(QStringLiteral("cdsCtaPagar"));
    ClientDataSet &det = modulos->DMF().dataSet(QStringLiteral("cdsCtaPagarDet"));
    EXPECT_EQ(doc.value(QStringLiteral("ID")).toString(), escolhido);
    EXPECT_EQ(det.value(QStringLiteral("PARCELA")).toInt(), 2);
}

// The owner change from rent 7 of the 12-month contract on property 7 (owners 61 and 62): the new
// owners 62 (60 %, fee 10 %) and 64 (40 %, fee 8 %) picked as the person search picks. Refusals and
// a failed save change nothing; then the property is cloned for them, the old one marked, the old
// contract ends with its paid lines, and the copy on the new property gets only the rents from 7 on.
TEST_P(LocacaoAdministracaoTeste, OwnerChangeMovesTheRentalToACloneOfThePropertyInOneTransaction)
{
    if (IsSkipped())
        return;
    Formularios::Registrar(QStringLiteral("TfrmImovel"), [this] { return new TfrmImovel(*sm, *modulos); });
    inserir("proprietarios", {{"id", 64}, {"codigo", 64}, {"nomerazao", "Célia Nova"}, {"tfj", "F"}, {"inativo", "Não"}, {"taxalocacao", 8}});
    const QString complemento = QStringLiteral("Bloco B apartamento 1203 de frente sul");
    ASSERT_EQ(complemento.size(), 38);
    banco().execute(QStringLiteral("UPDATE imovels SET complemento = :c WHERE id = 7"), {{QStringLiteral("c"), complemento}});
    // A feature goes with the clone, a photo does not.
    inserir("imovel_caracteristica_opcaos", {{"id", 5}, {"nome", "Piscina"}, {"referente", "Lazer"}});
    inserir("imovel_caracteristicas", {{"id", 900}, {"imovel_caracteristica_opcao_id", 5}, {"imovel_id", 7}, {"descricao", "Sim"}});
    inserir("imovel_multimidias", {{"id", 900}, {"imovel_id", 7}, {"categoria", "Fotos"}, {"descricao", "Fachada"}, {"posicao", 1},
                                   {"multimidia", QByteArray("\xFF\xD8\xFF\xE0 foto")}});
    // The fixture wrote the property's rows by hand: the id sources go past them, as in an agency.
    for (const auto &[tabela, ultimo] : {std::pair{"imovels", 7}, {"imovel_partilhas", 2}, {"imovel_comissaos", 1}})
        for (int i = 0; i < 10 && sm->Utils().ObterId(QString::fromLatin1(tabela)) < ultimo; ++i) {
        }
    const qint32 antigo = contratoGravar();
    ASSERT_GT(antigo, 0);
    // Rent 7 paid early: a settled line stays with the old contract.
    banco().execute(QStringLiteral("UPDATE contareceber_parcelas SET ok = 'Sim' WHERE parcela = 7 AND contareceber_id IN "
                                   "(SELECT id FROM contarecebers WHERE locacao_id = %1 AND tiporeceita = 'LOCACAO')").arg(antigo));
    const auto linhasDe = [&](qint32 locacao, const char *tabela, const char *documentos, const char *filtro) {
        return linhas(QStringLiteral("SELECT p.parcela, p.ok FROM %1_parcelas p JOIN %2 d ON d.id = p.%1_id WHERE d.locacao_id = %3 AND %4 ORDER BY p.parcela, p.ok")
                          .arg(QString::fromLatin1(tabela), QString::fromLatin1(documentos)).arg(locacao).arg(QString::fromLatin1(filtro)));
    };
    const QStringList alugueisAntes = linhasDe(antigo, "contareceber", "contarecebers", "d.tiporeceita = 'LOCACAO'");
    const auto fotografia = [&] {
        return QStringList{linhas(QStringLiteral("SELECT COUNT(*) FROM imovels")).join(','), linhas(QStringLiteral("SELECT COUNT(*) FROM locacaos")).join(','),
                           linhas(QStringLiteral("SELECT status FROM locacaos WHERE id = %1").arg(antigo)).join(','),
                           linhas(QStringLiteral("SELECT inativo FROM imovels WHERE id = 7")).join(','),
                           linhas(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas")).join(','),
                           linhas(QStringLiteral("SELECT COUNT(*) FROM contapagar_parcelas")).join(',')};
    };
    const QStringList inicial = fotografia();

    TfrmAdministracaoLocacao &p = painel();
    p.ContratoLocalizar(0, antigo);
    ASSERT_TRUE(p.ui().btnTrocaProprietario->isEnabled());
    ASSERT_TRUE(ActionGuard::run([&] { p.btnTrocaProprietarioClick(); }));
    ASSERT_TRUE(p.proprietarioPainel().isVisible());
    QLineEdit &parcela = p.proprietarioPainel().parcela();
    for (const auto &[id, nome, parte] : {std::tuple{62, "Bruno Dono", "60"}, std::tuple{64, "Célia Nova", "40"}})
        ASSERT_TRUE(proprietarioEscolher(id, nome, parte)) << prompts->texts().join('|').toStdString();
    ASSERT_EQ(p.qryProprietarioAlterar.recordCount(), 2);
    // Letters never reach the instalment.
    parcela.clear();
    QTest::keyClicks(&parcela, QStringLiteral("a7b"));
    EXPECT_EQ(parcela.text(), QStringLiteral("7"));
    capturaSalvar(p, QStringLiteral("locacao-troca-proprietario"));

    const auto confirmar = [&]() {
        const qsizetype antes = prompts->texts().size();
        ActionGuard::run([&] { p.btnProprietarioAlterarSalvarClick(); });
        return textosDesde(antes).join('|');
    };
    // An owner without a fee, an instalment the contract lacks: refused with nothing written.
    ASSERT_TRUE(p.qryProprietarioAlterar.locate(QStringLiteral("PROPRIETARIO_ID"), {64}));
    p.qryProprietarioAlterar.edit();
    p.qryProprietarioAlterar.setValue(QStringLiteral("TAXAADMINISTRACAO"), 0.0);
    p.qryProprietarioAlterar.post();
    EXPECT_TRUE(confirmar().contains(QStringLiteral("proprietário 'Célia Nova', não foi preenchida")));
    ASSERT_TRUE(p.qryProprietarioAlterar.locate(QStringLiteral("PROPRIETARIO_ID"), {64}));
    p.qryProprietarioAlterar.edit();
    p.qryProprietarioAlterar.setValue(QStringLiteral("TAXAADMINISTRACAO"), 8.0);
    p.qryProprietarioAlterar.post();
    parcela.setText(QStringLiteral("99"));
    const QString semParcela = confirmar();
    EXPECT_TRUE(semParcela.contains(QStringLiteral("O aluguel (parcela) '99' não existe neste contrato."))) << semParcela.toStdString();
    EXPECT_EQ(fotografia(), inicial);

    // The wizard's save failing after the clone, the mark, the status and the removal were sent:
    // all of it goes back, and the panel keeps its rows for another try.
    parcela.setText(QStringLiteral("7"));
    auto *assistente = qobject_cast<TfrmLocacaoImovel *>(Formularios::Abrir(QStringLiteral("TfrmLocacaoImovel")));
    ASSERT_NE(assistente, nullptr);
    assistente->gravacao().Passo = [](const QString &ponto) {
        if (ponto == QLatin1String("comissao"))
            throw AppError(QStringLiteral("Falha de teste"));
    };
    const QString falha = confirmar();
    EXPECT_TRUE(falha.contains(QStringLiteral("Falha de teste"))) << falha.toStdString();
    EXPECT_EQ(fotografia(), inicial);
    EXPECT_TRUE(p.proprietarioPainel().isVisible());
    EXPECT_EQ(p.qryProprietarioAlterar.recordCount(), 2);
    if (auto *outro = aberta<TfrmLocacaoImovel>("TfrmLocacaoImovel"))
        outro->gravacao().Passo = {};

    p.ContratoLocalizar(0, antigo);
    const QString mensagens = confirmar();
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Troca de proprietário concluída com sucesso."))) << mensagens.toStdString();
    EXPECT_FALSE(mensagens.contains(QStringLiteral("Locação gravada com sucesso.")));
    EXPECT_FALSE(p.proprietarioPainel().isVisible());

    const qint32 imovelNovo = contagem(QStringLiteral("SELECT MAX(id) FROM imovels WHERE id <> 7"));
    ASSERT_GT(imovelNovo, 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT proprietario_id, porcentagem, taxaadministracao FROM imovel_partilhas WHERE imovel_id = %1 ORDER BY proprietario_id").arg(imovelNovo)),
              (QStringList{"62 60 10", "64 40 8"}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT complemento, inativo FROM imovels WHERE id = %1").arg(imovelNovo)), QStringList{complemento + QStringLiteral(" Não")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT corretor_id FROM imovel_comissaos WHERE imovel_id = %1").arg(imovelNovo)), QStringList{"80"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT imovel_caracteristica_opcao_id FROM imovel_caracteristicas WHERE imovel_id = %1").arg(imovelNovo)),
              QStringList{"5"});
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM imovel_multimidias WHERE imovel_id = %1").arg(imovelNovo)), 0);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM imovel_multimidias WHERE imovel_id = 7")), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT complemento, inativo FROM imovels WHERE id = 7")),
              QStringList{complemento.left(33) + QStringLiteral(" - Troca de Prop. Sim")});

    // The old contract: ended, its rents 1 to 6 and the paid rent 7 kept, nothing open from 7 on.
    EXPECT_EQ(linhas(QStringLiteral("SELECT status FROM locacaos WHERE id = %1").arg(antigo)), QStringList{"Rescindido"});
    QStringList esperados;
    for (const QString &l : alugueisAntes)
        if (l.section(' ', 0, 0).toInt() < 7 || l.endsWith(QLatin1String("Sim")))
            esperados << l;
    EXPECT_EQ(linhasDe(antigo, "contareceber", "contarecebers", "d.tiporeceita = 'LOCACAO'"), esperados);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contareceber_parcelas p JOIN contarecebers d ON d.id = p.contareceber_id "
                                      "WHERE d.locacao_id = %1 AND p.parcela >= 7 AND p.ok = 'Não'").arg(antigo)), 0);
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM contapagar_parcelas p JOIN contapagars d ON d.id = p.contapagar_id "
                                      "WHERE d.locacao_id = %1 AND p.parcela >= 7 AND p.ok = 'Não'").arg(antigo)), 0);
    EXPECT_GT(contagem(QStringLiteral("SELECT COUNT(*) FROM contapagar_parcelas p JOIN contapagars d ON d.id = p.contapagar_id "
                                      "WHERE d.locacao_id = %1 AND p.parcela = 6").arg(antigo)), 0);

    // The new contract: the old terms on the new property, its rents and payouts from rent 7's due
    // date (20/07/2016) on, numbered from the old first due date, the payouts to the new owners.
    const qint32 novo = contagem(QStringLiteral("SELECT MAX(id) FROM locacaos"));
    ASSERT_NE(novo, antigo);
    EXPECT_EQ(linhas(QStringLiteral("SELECT imovel_id, status, vencto1aluguel FROM locacaos WHERE id = %1").arg(novo)),
              QStringList{QStringLiteral("%1 Ativo 2016-01-20").arg(imovelNovo)});
    EXPECT_EQ(linhas(QStringLiteral("SELECT inquilinocomprador_id FROM locacao_inquilinos WHERE locacao_id = %1").arg(novo)), QStringList{"40"});
    QStringList daSetima;
    for (const QString &l : alugueisAntes)
        if (l.section(' ', 0, 0).toInt() >= 7)
            daSetima << l.section(' ', 0, 0) + QStringLiteral(" Não");
    daSetima.removeDuplicates();
    EXPECT_EQ(linhasDe(novo, "contareceber", "contarecebers", "d.tiporeceita = 'LOCACAO'"), daSetima);
    EXPECT_EQ(linhas(QStringLiteral("SELECT MIN(p.vencimento) FROM contarecebers d JOIN contareceber_parcelas p ON d.id = p.contareceber_id "
                                    "WHERE d.locacao_id = %1 AND d.tiporeceita = 'LOCACAO'").arg(novo)).value(0).left(10),
              QStringLiteral("2016-07-20"));
    EXPECT_GE(linhas(QStringLiteral("SELECT MIN(p.vencimento) FROM contapagar_parcelas p JOIN contapagars d ON d.id = p.contapagar_id "
                                    "WHERE d.locacao_id = %1 AND d.tipodespesa = 'REPASSE'").arg(novo)).value(0).left(10),
              QStringLiteral("2016-07-20"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT proprietario_id FROM contapagars WHERE locacao_id = %1 AND tipodespesa = 'REPASSE' ORDER BY proprietario_id").arg(novo)),
              (QStringList{"62", "64"}));
    EXPECT_EQ(aberta<TfrmLocacaoImovel>("TfrmLocacaoImovel"), nullptr) << "the wizard closed";
}

// "Remover" beside the owner-change grid takes the row the user selected in the grid, also while a
// share is being typed in another row; the list left after removals is checked as any other (shares
// not making 100 %, an empty list), and nothing is written.
TEST_P(LocacaoAdministracaoTeste, RemovingAnOwnerOnTheChangePanelTakesTheSelectedRow)
{
    if (IsSkipped())
        return;
    const qint32 locacao = contratoGravar();
    ASSERT_GT(locacao, 0);
    const qint32 imoveis = contagem(QStringLiteral("SELECT COUNT(*) FROM imovels"));
    TfrmAdministracaoLocacao &p = painel();
    p.ContratoLocalizar(0, locacao);
    ASSERT_TRUE(ActionGuard::run([&] { p.btnTrocaProprietarioClick(); }));
    for (const auto &[id, nome, parte] : {std::tuple{61, "Ana Proprietária", "50"}, std::tuple{62, "Bruno Dono", "30"}, std::tuple{63, "Joana Prado", "20"}})
        ASSERT_TRUE(proprietarioEscolher(id, nome, parte)) << prompts->texts().join('|').toStdString();
    ProprietarioAlteracaoPainel &painelTroca = p.proprietarioPainel();
    DataGrid &grade = painelTroca.grade();
    ClientDataSet &novos = p.qryProprietarioAlterar;
    ASSERT_EQ(novos.recordCount(), 3);
    const auto nomes = [&] {
        QStringList r;
        for (int linha = 0; linha < grade.model()->rowCount(); ++linha)
            r << grade.model()->index(linha, grade.colunaDoCampo(QStringLiteral("NOMERAZAO"))).data().toString();
        return r;
    };
    const auto celula = [&](const char *nome, const char *campo) {
        const int linha = nomes().indexOf(QString::fromUtf8(nome));
        return grade.model()->index(linha, grade.colunaDoCampo(QString::fromLatin1(campo)));
    };
    const auto clicar = [&](const QModelIndex &indice) {
        grade.scrollTo(indice);
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(indice).center());
    };
    QPushButton &remover = *painelTroca.findChild<QPushButton *>(QStringLiteral("btnProprietarioRemover"));
    const auto mensagemDoOk = [&] {
        const qsizetype antes = prompts->texts().size();
        ActionGuard::run([&] { p.btnProprietarioAlterarSalvarClick(); });
        return textosDesde(antes).join('|');
    };

    // The middle row, picked with the mouse.
    clicar(celula("Bruno Dono", "NOMERAZAO"));
    QTest::mouseClick(&remover, Qt::LeftButton);
    QStringList ficaram = nomes();
    ficaram.sort(); // the rows left, in whatever order the list keeps them
    EXPECT_EQ(ficaram, (QStringList{"Ana Proprietária", "Joana Prado"}));

    // A share typed into the first row and left in its editor; the last row is then selected and
    // removed: the first row keeps the typed share.
    const QModelIndex parteAna = celula("Ana Proprietária", "PORCENTAGEM");
    clicar(parteAna);
    grade.edit(parteAna);
    QWidget *editor = grade.indexWidget(parteAna);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("80"));
    clicar(celula("Joana Prado", "NOMERAZAO"));
    QTest::mouseClick(&remover, Qt::LeftButton);
    EXPECT_EQ(nomes(), QStringList{"Ana Proprietária"});
    ASSERT_TRUE(novos.locate(QStringLiteral("PROPRIETARIO_ID"), {61}));
    EXPECT_DOUBLE_EQ(novos.value(QStringLiteral("PORCENTAGEM")).toDouble(), 80.0);

    // 80 % is not a whole property; with nobody left the list is refused as empty.
    EXPECT_TRUE(mensagemDoOk().startsWith(QStringLiteral("A porcentagem deste imóvel é de '80%'")));
    QTest::mouseClick(&remover, Qt::LeftButton);
    EXPECT_TRUE(nomes().isEmpty());
    QTest::mouseClick(&remover, Qt::LeftButton); // nothing left to remove: nothing happens
    EXPECT_EQ(novos.recordCount(), 0);
    EXPECT_EQ(mensagemDoOk(), QStringLiteral("É necessário escolher um proprietário para o imóvel.\r\nVerifique para continuar..."));
    EXPECT_TRUE(painelTroca.isVisible());
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM imovels")), imoveis);
    EXPECT_EQ(linhas(QStringLiteral("SELECT status FROM locacaos WHERE id = %1").arg(locacao)), QStringList{"Ativo"});
}

TAVREL_ON_BOTH_DATABASES(LocacaoAdministracaoTeste);

} // namespace
