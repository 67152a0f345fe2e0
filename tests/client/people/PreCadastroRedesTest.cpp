// Leads of partner networks (cloud, MariaDB): the lead search's counts per network and its switch to a
// network (the agency's own published leads left out, withheld contacts never arriving), and a
// network lead in the lead form: read from the network, locked, its channel and broker as the
// network knows them, its profiles and neighbourhoods from the network, the partner card and the
// proposal and inactivation e-mails.
#include "ui_PesquisaPreCadastro.h"
#include "ui_PessoaCabecalho.h"
#include "ui_PreCadastro.h"
#include "ui_RedeParceiro.h"
#include "client/network/RedeParceiro.h"
#include "client/people/PesquisaPreCadastro.h"
#include "client/people/PesquisaRedePreCadastro.h"
#include "client/people/PessoaCabecalho.h"
#include "client/people/PreCadastro.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/Redes.h"
#include "client/shell/TSM.h"
#include "platform/core/ScriptedPrompts.h"
#include "platform/data/Connection.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "tests/client/shell/SessaoClienteTeste.h"
#include "tests/server/core/ServidorAgenciaTeste.h"
#include "tests/server/core/UsuarioTeste.h"
#include "tests/support/JanelasTeste.h"
#include "tests/support/TextoTeste.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What a network member lets the others see. acme gets this one; beta gets the "Não" twin below,
// and so its lead arrives with the name and telephone empty.
const char *const Exibe = R"({"imovels":{"endereco_exibir":"Sim"},"precadastros":{"contato_dados_exibir":"Sim"},)"
                          R"("proprietarios":{"contato_dados_exibir":"Sim"}})";
const char *const Retem = R"({"imovels":{"endereco_exibir":"Não"},"precadastros":{"contato_dados_exibir":"Não"},)"
                          R"("proprietarios":{"contato_dados_exibir":"Não"}})";

// Stands in for the e-mail composer: keeps what it was handed.
class Composer : public QDialog {
public:
    Composer()
    {
        // The lead form reaches the composer through this registered name, so the test needs no
        // real e-mail window. The handler holds this object, which therefore has to live as long
        // as calls may come.
        FormulariosAbertos::Registrar(this, QStringLiteral("TfrmEnviarEmail.EmailRedigir"), [this](const QVariantList &a) {
            recebidos.append(a);
            return QVariant();
        });
    }
    // One entry for each call, oldest first. In the lists the tests read, position 0 is the
    // recipient, 2 the body's lines and 3 the subject.
    QList<QVariantList> recebidos;
};

// Two databases with overlapping ids: the agency's own, held by servidor, and rede, a network's,
// reached as the account "redelitoral". The session is MARIA's, of the agency acme, which is
// itself member 10 of that network; beta is member 11. Lead 2 and profile 21 exist in both
// databases with different contents, so a read from the wrong one shows up in the checks.
class PreCadastroRedesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TAVREL_REQUIRE_MYSQL();
        aplicacaoJanelas();
        servidor = std::make_unique<ServidorAgenciaTeste>(DatabaseKind::MySQL);
        rede = std::make_unique<AgencyTestDatabase>(DatabaseKind::MySQL);
        // The account name ties the pieces together: it is registered here with the network
        // database's settings, and the redes row below names it as the network's account.
        servidor->contaRegistrar(QStringLiteral("redelitoral"), rede->settings());
        auto diretorio = servidor->diretorio();
        diretorio->execute("INSERT INTO redes (id, nome, conta, status) VALUES (1, 'Rede Litoral', 'redelitoral', 'Ativo')");
        // The ids given here, 10 and 11, come back in the network's own database as
        // rede_parceiro_id, both in the members' company rows and in the leads they published.
        const auto parceiro = [&](int id, const char *conta, const char *definicoes) {
            diretorio->execute("INSERT INTO rede_parceiros (id, rede_id, conta, definicoes, status) VALUES (:id, 1, :c, :d, 'Ativo')",
                               {{"id", id}, {"c", conta}, {"d", QString::fromUtf8(definicoes)}});
        };
        parceiro(10, "acme", Exibe);
        parceiro(11, "beta", Retem);

        auto banco = rede->connect();
        // The row with member 0 is the network itself, and its address receives the partnership
        // and inactivation messages. The update has no WHERE, so it must run before the members'
        // rows are inserted; afterwards it would turn them into member 0 too.
        banco->execute("UPDATE parametrizacaos SET rede_parceiro_id = 0, empresaemail = 'rede@litoral.com.br'");
        banco->execute("INSERT INTO parametrizacaos (id, locacaodiasconcedido, rede_parceiro_id, empresanomerazao, empresaemail, "
                       "empresatelefone1) VALUES (2, 0, 10, 'Acme Imóveis', 'acme@acme.com', '41 3333'), "
                       "(3, 0, 11, 'Beta Imóveis', 'beta@beta.com', '41 4444')");
        // The broker and the channel of lead 2 are inserted in the network's database and not in
        // the agency's, so "Rita Beta" and "Jornal" in the form show that the names were looked up
        // in the network.
        banco->execute("INSERT INTO corretors (id, codigo, nomerazao, inativo) VALUES (3, 3, 'Rita Beta', 'Não')");
        banco->execute("INSERT INTO veiculocomunicacaos (id, nome) VALUES (4, 'Jornal')");
        // 1 is acme's own lead published in the network, 2 beta's (contacts withheld), 3 of no member.
        const auto lead = [&](int id, const QVariant &membro, const char *nome, const QVariant &corretor, const QVariant &veiculo) {
            // A lead carries three different numbers, so a text reveals which one it used. Lead 2
            // has id 2 in the network, record 902 and code 502 at its publisher: the proposal
            // shows 502 as the code and 902 in the link.
            banco->execute("INSERT INTO precadastros (id, codigo, nomerazao, telefone1, email1, interessado, valorinicial, valorfinal,"
                           " areainicial, areafinal, areaterinicial, areaterfinal, dormitorio, tipoimovel, inativo, status, tfj,"
                           " rede_parceiro_id, rede_parceiro_registro_id, rede_parceiro_registro_codigo, corretor_id, veiculocomunicacao_id)"
                           " VALUES (:id, :id, :n, '41 9999', 'lead@rede.com', 'Comprar', 0, 0, 0, 0, 0, 0, 0, 'Casa', 'Não', 'Visualizado',"
                           " 'F', :p, :registro, :codigo, :corretor, :veiculo)",
                           {{"id", id}, {"n", QString::fromUtf8(nome)}, {"p", membro}, {"registro", 900 + id}, {"codigo", 500 + id},
                            {"corretor", corretor}, {"veiculo", veiculo}});
        };
        lead(1, 10, "Acme Publicado", QVariant(), QVariant());
        lead(2, 11, "Bia Retida", 3, 4);
        lead(3, QVariant(), "Caio Livre", QVariant(), QVariant());
        // The range of 300000 to 450000 is what the search for a buyer at 400000 has to hit later;
        // lead 3 gets no profile at all.
        banco->execute("INSERT INTO precadastro_perfils (id, precadastro_id, interessado, tipoimovel, valorinicial, valorfinal, dormitorio,"
                       " suite, vaga, areainicial, areafinal, areaterinicial, areaterfinal) VALUES"
                       " (21, 2, 'Comprar', 'Casa', 300000, 450000, 3, 1, 2, 0, 0, 0, 0)");
        banco->execute("INSERT INTO precadastro_perfil_bairros (id, precadastro_perfil_id, bairro, cidade, uf) VALUES (1, 21, 'Batel', 'Curitiba', 'PR')");

        // The agency's own lead 2 has another profile id 21 with another neighbourhood: a network lead must never show it.
        Connection &proprio = servidor->banco();
        proprio.execute("INSERT INTO precadastros (id, codigo, nomerazao, telefone1, interessado, valorinicial, valorfinal, areainicial,"
                        " areafinal, areaterinicial, areaterfinal, dormitorio, tipoimovel, inativo, tfj)"
                        " VALUES (2, 2, 'Ana Própria', '41 3333', 'Comprar', 0, 0, 0, 0, 0, 0, 0, 'Casa', 'Não', 'F')");
        proprio.execute("INSERT INTO precadastro_perfils (id, precadastro_id, interessado, tipoimovel, valorinicial, valorfinal, dormitorio,"
                        " areainicial, areafinal, areaterinicial, areaterfinal) VALUES (21, 2, 'Alugar', 'Sala', 0, 0, 0, 0, 0, 0, 0)");
        proprio.execute("INSERT INTO precadastro_perfil_bairros (id, precadastro_perfil_id, bairro, cidade, uf) VALUES (1, 21, 'Cambuí', 'Campinas', 'SP')");
        UsuarioTesteCriar(proprio, 1, QStringLiteral("MARIA"), QStringLiteral("segredo1"));
        // The name, telephone and e-mail sign the messages checked below. Being an administrator
        // matters as well: contact columns missing in the network list are then not due to a lack
        // of rights.
        proprio.execute("UPDATE usuarios SET administrador = 'Sim', nome = 'Maria Souza', telefone = '(41) 3030-0000', "
                        "email = 'maria@acme.com' WHERE id = 1");
        GlobaisLimpar();
        Globais().BancoDadosTipo = QStringLiteral("MySQL");
        Globais().ContaNuvem = ServidorAgenciaTeste::Conta;
        SessaoClienteEntrar(sm, modulos, servidor->container().portaTcp(), ServidorAgenciaTeste::Conta, QStringLiteral("MARIA"),
                            QStringLiteral("segredo1"), servidor->destino());
        // The networks are loaded over the session, so this follows the login. RedesConta()
        // outlives the fixture, which is why TearDown() empties it.
        RedesCarregar(*sm, RedesConta(), ServidorAgenciaTeste::Conta);
    }
    void TearDown() override
    {
        // The windows go first, since they hold references to the session and its modules. The
        // lead is a QPointer: if the form was destroyed earlier it is null, and the delete does
        // nothing.
        pesquisa.reset();
        delete lead;
        composer.reset();
        // The opener and the two registered factories captured plain pointers to the form and the
        // composer just destroyed, so they must not stay for the next test.
        Formularios::AbridorDefinir({});
        for (const char *classe : {"TfrmPreCadastro", "TfrmEnviarEmail"})
            Formularios::Remover(classe);
        RedesConta().Limpar();
        modulos.reset();
        sm.reset();
        // The server stops after the client has gone. The network database is not reset here and
        // goes with the fixture, after the server that used it.
        servidor.reset();
        GlobaisLimpar();
    }
    TfrmPesquisaPreCadastro &abrirPesquisa()
    {
        // A second call replaces the window, so a reference kept from an earlier one no longer
        // holds. It is returned already shown, with its pending events run, because the tests
        // click in it at once.
        pesquisa = std::make_unique<TfrmPesquisaPreCadastro>(*sm, *modulos);
        pesquisa->resize(1000, 680);
        pesquisa->show();
        QApplication::processEvents();
        return *pesquisa;
    }
    // The lead form the search opens, and the composer the lead form writes to.
    void formulariosRegistrar()
    {
        // Both windows are built up front and the factories hand out these same instances, so the
        // test can look into the very form that a double click opens. Call it once a test: a
        // second call would lose the first lead form without deleting it.
        lead = new TfrmPreCadastro(*sm, *modulos);
        lead->resize(1000, 700);
        lead->show();
        TfrmPreCadastro *f = lead;
        Formularios::Registrar("TfrmPreCadastro", [f] { return f; });
        composer = std::make_unique<Composer>();
        Composer *c = composer.get();
        Formularios::RegistrarDialogo("TfrmEnviarEmail", [c] { return c; });
        // Other classes get nullptr, so no window beyond these two is opened by way of the opener.
        Formularios::AbridorDefinir([f, c](const QString &classe) -> QWidget * {
            if (classe == QLatin1String("TfrmPreCadastro"))
                return f;
            return classe == QLatin1String("TfrmEnviarEmail") ? c : nullptr;
        });
    }
    void pesquisar(TfrmPesquisaPreCadastro &f, int item, const QString &texto)
    {
        f.ProcurarPorDefinir(item);
        f.ui().txtBusca->setText(texto);
        // An ASSERT in a helper leaves the helper alone: the test goes on after a failed search,
        // and later checks may fail as a consequence. The prompts are printed because they usually
        // carry the reason.
        ASSERT_TRUE(ActionGuard::run([&] { f.btnPesquisarClick(); })) << prompts->texts().join(" | ").toStdString();
    }
    // Reads by row index and so leaves the current record where it was, which matters because the
    // set belongs to the form. A set that is not active gives an empty list.
    static QStringList coluna(const ClientDataSet &r, const char *campo)
    {
        QStringList valores;
        for (int i = 0; r.isActive() && i < r.recordCount(); ++i)
            valores << r.valueAt(i, r.fieldIndex(QString::fromLatin1(campo))).toString();
        return valores;
    }
    bool colunaVisivel(TfrmPesquisaPreCadastro &f, const char *campo) const
    {
        // A grid entry starts with the field's name, followed by "=" and further text; the part
        // before the first "=" is compared whole, so a longer field name does not match a shorter
        // one.
        for (const QString &c : f.ui().DbGridResultado->colunas())
            if (c.section('=', 0, 0) == QLatin1String(campo))
                return true;
        return false;
    }

    // Declared before escopo, whose initialiser uses it: members are built in the order of
    // declaration and destroyed in reverse.
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    ScopedPrompts escopo{prompts};
    std::unique_ptr<ServidorAgenciaTeste> servidor;
    std::unique_ptr<AgencyTestDatabase> rede;
    std::unique_ptr<TSM> sm;
    std::unique_ptr<ModulosCliente> modulos;
    std::unique_ptr<TfrmPesquisaPreCadastro> pesquisa;
    QPointer<TfrmPreCadastro> lead;
    std::unique_ptr<Composer> composer;
};

TEST_F(PreCadastroRedesTest, TheSearchCountsEachNetworkAndListsItsLeadsButTheAgencysOwn)
{
    TfrmPesquisaPreCadastro &f = abrirPesquisa();
    EXPECT_FALSE(f.ui().imgRede->isHidden()) << "the account takes part in a network";
    pesquisar(f, PesquisaPreCadastroCriterios::Codigo, QString());
    EXPECT_EQ(coluna(f.Resultado(), "ID"), QStringList{"2"});
    TPesquisaRedePreCadastro &redes = f.PesquisaRedes();
    // The network's database holds three leads, and lead 1 belongs to member 10, acme itself: 3 -
    // 1 = 2. The agency's own database adds its single lead 2.
    EXPECT_EQ(redes.Totais, "acme:1;Rede Litoral:2") << "acme's own published lead is not counted in the network";
    EXPECT_EQ(redes.Titulo(), "Encontramos pré-cadastros disponíveis com este perfil nas Redes de Imobiliária:");
    EXPECT_TRUE(colunaVisivel(f, "NOMERAZAO"));
    EXPECT_FALSE(colunaVisivel(f, "REDE_PARCEIRO_REGISTRO_CODIGO"));

    // To the network: beta's lead without its contacts (beta withholds them), the free lead whole.
    QTest::mouseClick(redes.SlotRotulo(1), Qt::LeftButton);
    ASSERT_EQ(redes.RedeSelecionada, "Rede Litoral") << prompts->texts().join(" | ").toStdString();
    const ClientDataSet &r = f.Resultado();
    EXPECT_EQ(coluna(r, "ID"), (QStringList{"2", "3"}));
    // Withholding empties the contact fields and keeps the row: lead 2 is still listed and can be
    // asked about by its code 502.
    EXPECT_EQ(coluna(r, "NOMERAZAO"), (QStringList{"", "Caio Livre"}));
    EXPECT_EQ(coluna(r, "TELEFONE1"), (QStringList{"", "41 9999"}));
    EXPECT_EQ(coluna(r, "REDE_PARCEIRO_REGISTRO_CODIGO"), (QStringList{"502", "503"}));
    EXPECT_FALSE(f.ui().btnImprimir->isEnabled()) << "a network's leads are not printed";
    EXPECT_TRUE(colunaVisivel(f, "REDE_PARCEIRO_REGISTRO_CODIGO"));
    EXPECT_FALSE(colunaVisivel(f, "NOMERAZAO")) << "no contact columns for a network, administrator or not";

    // A name search there runs there, and passes over the members who withhold names.
    pesquisar(f, PesquisaPreCadastroCriterios::Nome, QString());
    EXPECT_EQ(coluna(f.Resultado(), "ID"), QStringList{"3"});
    // A profile search too, its neighbourhoods left out.
    f.ProcurarPorDefinir(PesquisaPreCadastroCriterios::Perfil);
    // "Batel" is a neighbourhood of lead 2 and lead 3 has none, so a filter on it would drop lead
    // 3. Both being listed shows that it was not applied.
    f.ui().txtBairros->setText(QStringLiteral("Batel"));
    ASSERT_TRUE(ActionGuard::run([&] { f.btnPesquisarClick(); })) << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(coluna(f.Resultado(), "ID"), (QStringList{"2", "3"}));

    // The property form's interested leads: the search runs before the window shows, the network
    // counts once it is shown.
    QTest::mouseClick(redes.SlotImagem(1), Qt::LeftButton);
    f.hide();
    // Cleared so that the totals read below cannot be left over from the earlier searches.
    redes.Totais.clear();
    QString totais;
    // Executar() blocks while the window is open, so the totals are read from inside its event
    // loop. The second timer, started by the first, lets the work queued on showing finish before
    // the reading; reject() then closes the window and gives control back to the test.
    QTimer::singleShot(0, &f, [&] {
        QTimer::singleShot(0, &f, [&] {
            totais = redes.Totais;
            f.reject();
        });
    });
    FormulariosAbertos::Executar("TfrmPesquisaPreCadastro.ImovelInteressado",
                                 {QVariantMap{{"venda", true}, {"tipo", "Casa"}, {"valorVenda", 400000}}});
    // Bia wants to buy a "Casa" between 300000 and 450000, and 400000 lies within that. The
    // agency's own lead 2 looks for a "Sala" to rent, which leaves acme at 0.
    EXPECT_EQ(totais, "acme:0;Rede Litoral:1") << "a house for sale at 400.000: Bia's profile; no value range is never listed";
    f.show();

    // Back to the agency's own leads.
    EXPECT_TRUE(redes.RedeSelecionada.isEmpty());
    pesquisar(f, PesquisaPreCadastroCriterios::Codigo, QString());
    // The name is checked and not the ID, since both databases hold a lead 2 and the number would
    // not tell them apart.
    EXPECT_EQ(coluna(f.Resultado(), "NOMERAZAO"), QStringList{"Ana Própria"});
    EXPECT_TRUE(f.ui().btnImprimir->isEnabled());
    EXPECT_TRUE(colunaVisivel(f, "NOMERAZAO"));
    EXPECT_TRUE(prompts->texts().isEmpty()) << prompts->texts().join(" | ").toStdString();
}

TEST_F(PreCadastroRedesTest, ANetworkLeadIsShownLockedWithItsNetworkDataAndPartnerCard)
{
    // This comes before the double click, which opens the lead form by its class name and must
    // find the test's instance registered.
    formulariosRegistrar();
    TfrmPesquisaPreCadastro &f = abrirPesquisa();
    pesquisar(f, PesquisaPreCadastroCriterios::Codigo, QString());
    QTest::mouseClick(f.PesquisaRedes().SlotRotulo(1), Qt::LeftButton);
    // The double click opens the current record, so the row is chosen by moving the result set to
    // beta's lead.
    ASSERT_TRUE(f.Resultado().locate("ID", {2}));
    ASSERT_TRUE(ActionGuard::run([&] { f.DbGridResultadoDblClick(); })) << prompts->texts().join(" | ").toStdString();

    TfrmPreCadastro &l = *lead;
    ASSERT_TRUE(l.PreCadastroDaRede);
    EXPECT_EQ(l.RedeNome(), "Rede Litoral");
    EXPECT_EQ(l.dados().value("NOMERAZAO").toString(), "") << "beta withholds its leads' contacts";
    EXPECT_EQ(l.dados().value("REDE_PARCEIRO_REGISTRO_CODIGO").toString(), "502");
    EXPECT_EQ(l.ui().edtRedeVeiculo->text(), "Jornal");
    EXPECT_EQ(l.ui().edtRedeCorretor->text(), "Rita Beta");
    EXPECT_TRUE(l.ui().edtRedeVeiculo->isReadOnly());
    const Ui::PessoaCabecalho &c = l.findChild<PessoaCabecalho *>()->ui();
    // A braced list in a range for needs one element type, hence the casts to QWidget from the
    // different widget classes.
    for (QWidget *w : {static_cast<QWidget *>(c.btnGravar), static_cast<QWidget *>(c.btnExcluir), static_cast<QWidget *>(l.ui().btnMigrar),
                       static_cast<QWidget *>(c.btnAnotacao), static_cast<QWidget *>(c.txtNome), static_cast<QWidget *>(l.ui().btnPerfisEditar)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The profile summary is the network's, with the network's neighbourhood.
    const QString resumo = l.ui().txtPerfilResumo->toPlainText();
    EXPECT_TRUE(resumo.contains("Batel")) << resumo.toStdString();
    EXPECT_FALSE(resumo.contains("Cambuí")) << "the agency's own profile 21 is another lead's";
    // The bedrooms tell the two profiles 21 apart as well: the network's has 3, the agency's 0.
    EXPECT_TRUE(resumo.contains("3 dormitório(s)")) << resumo.toStdString();

    // The partner card: beta published it.
    ASSERT_NE(l.Parceiro(), nullptr);
    // This reference is still read after the next lead is opened, so the card has to be refilled
    // in place and not built again.
    Ui::TfrmRedeParceiro &cartao = l.Parceiro()->ui();
    EXPECT_EQ(cartao.lblTitulo->text(), "Este contato pertence a Rede Litoral");
    EXPECT_EQ(cartao.btnProposta->text(), "Fazer negócio");
    EXPECT_EQ(cartao.lblParceiroNome->text(), "Beta Imóveis");
    EXPECT_EQ(cartao.lblParceiroContato->text(), "41 4444");
    EXPECT_EQ(cartao.lblParceiroCodigo->text(), "Código do anunciante: 502");
    capturaSalvar(l, "precadastro-rede");
    capturaSalvar(*l.Parceiro(), "precadastro-rede-parceiro");
    cartao.btnProposta->click();
    ASSERT_EQ(composer->recebidos.size(), 1) << prompts->texts().join(" | ").toStdString();
    // Taken out of the list, so that the later count of 1 stands for the inactivation message
    // alone.
    const QVariantList proposta = composer->recebidos.takeFirst();
    // The proposal goes to the network's address, not to beta's own, although the card shows
    // beta's name and telephone.
    EXPECT_EQ(proposta.value(0).toString(), "rede@litoral.com.br");
    EXPECT_EQ(proposta.value(3).toString(), "Proposta de parceria (Pré-Cadastro: 502)");
    EXPECT_EQ(proposta.value(2).toStringList(),
              (QStringList{"Olá.", "", "Tenho um imóvel com as características do Pré-Cadastro ", "de código 502 e quero lhe propor uma parceria para",
                           "uma negociação em conjunto. O que acha?", "", "Link do pré-cadastro:",
                           "<a href=\"https://app.tavrel.com.br/precadastros/902\">https://app.tavrel.com.br/precadastros/902</a>", "",
                           "Aguardo retorno.", "", "Atenciosamente,", "", "Maria Souza", "Telefone: (41) 3030-0000", "Email: maria@acme.com"}));

    // A visit is no note of a network's lead.
    const qsizetype avisos = prompts->texts().size();
    FormulariosAbertos::Executar("TfrmPreCadastro.ImovelVisita", {});
    EXPECT_EQ(prompts->texts().mid(avisos), QStringList{"Visitas não podem ser registradas em um pré-cadastro da rede."});

    // Activated again, it stays locked.
    l.activateWindow();
    // Sent by hand because activateWindow() depends on the window system and may deliver no event
    // in a test run. Activation must not bring the buttons back to life.
    QEvent ativar(QEvent::WindowActivate);
    QApplication::sendEvent(&l, &ativar);
    EXPECT_FALSE(c.btnGravar->isEnabled());
    EXPECT_FALSE(l.ui().btnMigrar->isEnabled());

    // The lead of nobody: the free-lead card, the inactivation request to the network.
    f.show();
    // Lead 3 has no member, broker or channel. The same form and card are reused, so nothing of
    // beta's lead may remain in them.
    ASSERT_TRUE(f.Resultado().locate("ID", {3}));
    ASSERT_TRUE(ActionGuard::run([&] { f.DbGridResultadoDblClick(); })) << prompts->texts().join(" | ").toStdString();
    EXPECT_EQ(l.ui().edtRedeVeiculo->text(), "(Nenhum)");
    EXPECT_EQ(l.ui().edtRedeCorretor->text(), "(Nenhum)");
    EXPECT_EQ(cartao.lblTitulo->text(), "Este contato não possui vínculo com outros parceiros e pode ser trabalhado livremente");
    EXPECT_EQ(cartao.btnProposta->text(), "Solicitar inativação");
    EXPECT_EQ(cartao.lblParceiroNome->text(), "Rede Litoral");
    cartao.btnProposta->click();
    ASSERT_EQ(composer->recebidos.size(), 1) << prompts->texts().join(" | ").toStdString();
    const QVariantList inativacao = composer->recebidos.takeFirst();
    EXPECT_EQ(inativacao.value(0).toString(), "rede@litoral.com.br");
    // With no publisher to refer to, the message uses the lead's number in the network, 3, and not
    // the 503 stored as the publisher's code.
    EXPECT_EQ(inativacao.value(3).toString(), "Solicitação de inativação (Contato: 3)");
    EXPECT_EQ(inativacao.value(2).toStringList(),
              (QStringList{"Olá.", "", "Venho solicitar a inativação do contato de código 3, pois já fechamos um negócio com o mesmo.", "",
                           "No aguardo.", "", "Atenciosamente,", "", "Maria Souza", "Telefone: (41) 3030-0000", "Email: maria@acme.com"}));

    // "Novo" leaves the network: an own new lead, everything unlocked.
    c.btnNovo->click();
    // The form that was locked for two network leads now serves an own one, so the network state
    // has to be undone and not merely left unused.
    EXPECT_FALSE(l.PreCadastroDaRede);
    EXPECT_TRUE(l.ui().pnRede->isHidden());
    EXPECT_TRUE(c.btnGravar->isEnabled());
    EXPECT_TRUE(c.txtNome->isEnabled());
    EXPECT_EQ(l.dados().state(), ClientDataSet::State::Insert);
    // One prompt more than at the mark, the refused visit: opening the second lead, asking for the
    // inactivation and starting a new lead raised none.
    EXPECT_EQ(prompts->texts().size(), avisos + 1) << prompts->texts().join(" | ").toStdString();
}

} // namespace
