// The rental wizard, the rental administration and the forms they reach by name, offscreen on a real
// server over TCP, on both databases: the renewal saved through the wizard inside the
// administration's transaction (whole, or nothing after "Não" or a failed save), the wizard's save
// selecting its contract in the administration, the person registers opened on a record, and
// "Abrir / Editar Repasse" opening the payable editor on the payout.
#include "LinhasBanco.h"
#include "LocacaoContratoTeste.h"

#include "client/finance/pagar/ContaPagar.h"
#include "client/people/Proprietario.h"
#include "client/people/Corretor.h"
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
        for (const char *classe : {"TfrmLocacaoImovel", "TfrmAdministracaoLocacao", "TfrmProprietario", "TfrmCorretor", "TfrmContaPagar"})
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

TAVREL_ON_BOTH_DATABASES(LocacaoAdministracaoTeste);

} // namespace
