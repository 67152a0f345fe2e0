// The property search across partner networks (cloud, MariaDB): the account's networks loaded from
// the directory, the counts per network beside the network icon, the switch of the search to a
// network (the agency's own listings there left out, withheld addresses not shown) and back, the
// items a network does not search, a count that fails without losing the result, and a network's
// property picked for the property form.
#include "client/network/RedeParceiro.h"
#include "client/property/Imovel.h"
#include "client/property/ImovelNavegador.h"
#include "client/property/ImovelPaginaMultimidia.h"
#include "client/property/ImovelPaginaVisoes.h"
#include "client/property/PesquisaImovelSql.h"
#include "client/property/PesquisaRedeImovel.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/Globais.h"
#include "client/shell/Redes.h"
#include "common/RedeConsultas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "tests/client/property/PesquisaImovelTeste.h"
#include "ui_Imovel.h"
#include "ui_ImovelPaginaMultimidia.h"
#include "ui_PesquisaImovel.h"

#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>
#include <QTest>

namespace {

using namespace ProcurarPor;

// A partner's settings as the directory stores them, allowing all three kinds of data to be shown.
// The adjacent literals form a single JSON text.
const char *const Exibe = R"({"imovels":{"endereco_exibir":"Sim"},"precadastros":{"contato_dados_exibir":"Sim"},)"
                          R"("proprietarios":{"contato_dados_exibir":"Sim"}})";
// The same three settings, all refused.
const char *const Retem = R"({"imovels":{"endereco_exibir":"Não"},"precadastros":{"contato_dados_exibir":"Não"},)"
                          R"("proprietarios":{"contato_dados_exibir":"Não"}})";

// The texts of the prompts raised so far, in order. The tests compare them with what they expect
// or print them when a check fails.
QStringList textos(const ScriptedPrompts &p)
{
    QStringList t;
    for (const PromptRequest &r : p.requests())
        t << r.text;
    return t;
}

// Adds a second database, the network's, to the agency one of the base class. All the directory's
// networks point to the same account and so read the same four properties. They differ in the
// member ids their partners have, which is why counts and visible addresses change from one
// network to another.
class PesquisaImovelRedesTest : public PesquisaImovelTeste {
protected:
    void SetUp() override
    {
        PesquisaImovelTeste::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be checked
        // again here before anything else is prepared.
        if (IsSkipped())
            return;
        rede = std::make_unique<AgencyTestDatabase>(DatabaseKind::MySQL);
        // Makes the database reachable under the account name that the rows of redes below carry.
        servidor->contaRegistrar(QStringLiteral("redelitoral"), rede->settings());
        auto diretorio = servidor->diretorio();
        diretorio->execute("INSERT INTO redes (id, nome, conta, status) VALUES (1, 'Rede Litoral', 'redelitoral', 'Ativo'),"
                           " (2, 'Rede Serra', 'redelitoral', 'Inativo'), (5, 'Rede Mar', 'redelitoral', 'Ativo')");
        // Adds an active member to a network. The id given here is what rede_parceiro_id refers to
        // in the network's database.
        const auto parceiro = [&](int id, int redeId, const char *conta, const char *definicoes) {
            diretorio->execute("INSERT INTO rede_parceiros (id, rede_id, conta, definicoes, status) VALUES (:id, :r, :c, :d, 'Ativo')",
                               {{"id", id}, {"r", redeId}, {"c", conta}, {"d", QString::fromUtf8(definicoes)}});
        };
        // The same account has a different member id in each network: acme is 10, 12 and 20, beta
        // is 11 and 21. Beta withholds its data as 11 in Rede Litoral but shows it as 21 in Rede
        // Mar.
        parceiro(10, 1, "acme", Exibe);
        parceiro(11, 1, "beta", Retem);
        parceiro(12, 2, "acme", Exibe);
        parceiro(20, 5, "acme", Exibe);
        parceiro(21, 5, "beta", Exibe);

        auto banco = rede->connect();
        // The row with rede_parceiro_id 0 describes the network itself, and its domain and e-mail
        // are read from it.
        banco->execute("UPDATE parametrizacaos SET rede_parceiro_id = 0, sitedominio = 'litoral.com.br', empresaemail = 'rede@litoral.com.br'");
        // One row per member, with its name and contact. Members 20 and 21 get none here, so the
        // tests of Rede Mar start without these details.
        banco->execute("INSERT INTO parametrizacaos (id, locacaodiasconcedido, rede_parceiro_id, empresanomerazao, empresaemail, "
                       "empresatelefone1) VALUES (2, 0, 10, 'Acme Imóveis', 'acme@acme.com', '41 3333'), "
                       "(3, 0, 11, 'Beta Imóveis', 'beta@beta.com', '41 4444')");
        banco->execute("INSERT INTO imovel_subtipos (id, subtipo, tipo) VALUES (1, 'Sobrado', 'Casa')");
        // Adds a property to the network's database. The id serves as code and sale value too,
        // membro is the member it belongs to, and codigo is its code at that member.
        const auto imovelRede = [&](int id, const QVariant &membro, const char *rua, int codigo) {
            banco->execute("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, bairro, cidade, uf, pais,"
                           " tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2, inativo, status, rede_parceiro_id,"
                           " rede_parceiro_registro_codigo, valorvenda)"
                           " VALUES (:id, :id, 1, 'Rua', :rua, '10', 'Centro', 'Curitiba', 'PR', 'Brasil', 'Casa', 10, 10, 100, 'Não',"
                           " 'Disponível', :p, :codigo, :id)",
                           {{"id", id}, {"rua", QString::fromUtf8(rua)}, {"p", membro}, {"codigo", codigo}});
        };
        imovelRede(1, 10, "Mar", 501); // acme's own listing in the network
        imovelRede(2, 11, "Sol", 502);
        // A null member: the property belongs to no partner, so it must survive the filter that
        // leaves out the agency's own listings, and no partner can withhold its address.
        imovelRede(3, QVariant(), "Lua", 0);
        imovelRede(4, 11, "Luz", 504);
        // The agency's ids 1 and 2 also exist in the network with other streets, so a read from
        // the wrong database shows up in the address.
        imovel(1, {{"endereco", "Própria"}, {"valorvenda", 1}});
        imovel(2, {{"endereco", "Outra"}, {"valorvenda", 2}});
        entrar(QStringLiteral("MARIA"));
        // Loads the networks only now, when the directory and the member rows they are read from
        // are complete.
        RedesCarregar(*sm, RedesConta(), ServidorAgenciaTeste::Conta);
    }

    // The label of a network in the search's panel, counted from 1.
    QLabel &slot(int numero) { return *formulario().PesquisaRedes().SlotRotulo(numero); }
    // The real property form, as the main window opens it for the search's pick (no partner logos
    // fetched, no map engine).
    TfrmImovel *imovelFormulario()
    {
        // These switches are static, so they are set before the form is built. LogotipoBuscar
        // stays off until the calling test turns it on again.
        ImovelNavegador::SemMotor = true;
        ImovelPaginaVisoes::LogotipoBuscar = false;
        configuracao(QStringLiteral("IMOVELPERFORMANCE"), QStringLiteral("Não"));
        auto *imovelForm = new TfrmImovel(*sm, *modulos);
        imovelForm->show();
        QApplication::processEvents();
        // Both the class factory and the opener return this one instance, so a pick in the search
        // reaches the form the test is holding. The calling test has to remove both when it ends.
        Formularios::Registrar(QStringLiteral("TfrmImovel"), [imovelForm] { return imovelForm; });
        Formularios::AbridorDefinir([imovelForm](const QString &) { return imovelForm; });
        return imovelForm;
    }

    // The network's database, kept for the whole test so that tests can add rows to it after
    // SetUp.
    std::unique_ptr<AgencyTestDatabase> rede;
};

TEST_P(PesquisaImovelRedesTest, TheAccountsNetworksComeWithTheirMembers)
{
    // Names come joined by semicolons. Rede Serra is "Inativo" in the directory.
    EXPECT_EQ(RedesConta().GetTodasRedes(), "Rede Litoral;Rede Mar") << "the inactive network is left out";
    const TRede &litoral = RedesConta().GetRede("Rede Litoral");
    EXPECT_EQ(litoral.Id, 1);
    EXPECT_EQ(litoral.Conta, "redelitoral");
    EXPECT_EQ(litoral.Dominio, "litoral.com.br");
    EXPECT_EQ(litoral.Email, "rede@litoral.com.br");
    EXPECT_EQ(litoral.CountParceiros(), 2);
    // Looked up by member id, not by position: 11 is beta in Rede Litoral.
    const TRedeParceiro beta = litoral.GetParceiro(11);
    EXPECT_EQ(beta.NomeRazao, "Beta Imóveis");
    EXPECT_EQ(beta.Telefone, "41 4444");
    EXPECT_EQ(beta.Conta, "beta");
    // Each of the three refusals in Retem must turn into false.
    EXPECT_FALSE(beta.ImovelEnderecoExibir || beta.PreCadastroDadosExibir || beta.ProprietarioDadosExibir);
    EXPECT_TRUE(litoral.GetParceiro(10).ImovelEnderecoExibir);
    // Loading must raise no prompt.
    EXPECT_TRUE(prompts->requests().isEmpty());
}

TEST_P(PesquisaImovelRedesTest, ASearchCountsEachNetworkAndSwitchesToOneAndBack)
{
    TfrmPesquisaImovel &f = formulario();
    Ui::TfrmPesquisaImovel &ui = f.ui();
    EXPECT_FALSE(ui.imgRede->isHidden()) << "the account takes part in networks";
    procurar(Cidade, "Curitiba");
    // Ids are compared sorted, since the order of the result does not matter here.
    EXPECT_EQ(ordenados(pesquisar()), (QList<qint32>{1, 2}));
    TPesquisaRedeImovel &redes = f.PesquisaRedes();
    // The network holds four properties. In Rede Litoral acme is member 10, which owns property 1,
    // so 3 are left; in Rede Mar acme is member 20, which owns none, so all 4 count.
    EXPECT_EQ(redes.Totais, "acme:2;Rede Litoral:3;Rede Mar:4") << "Litoral leaves out acme's own listing";
    EXPECT_TRUE(redes.isVisible());
    EXPECT_EQ(slot(1).text(), "Rede Litoral (3)");
    EXPECT_EQ(slot(2).text(), "Rede Mar (4)");
    EXPECT_EQ(redes.Titulo(), "Encontramos imóveis disponíveis com este perfil nas Redes de Imobiliária:");

    // To the network: its rows but the agency's own, addresses as their members allow.
    QTest::mouseClick(&slot(1), Qt::LeftButton);
    EXPECT_EQ(redes.RedeSelecionada, "Rede Litoral");
    EXPECT_FALSE(redes.isVisible());
    EXPECT_EQ(ordenados(ids()), (QList<qint32>{2, 3, 4}));
    ClientDataSet &r = f.Resultado();
    QStringList enderecos;
    // Pairs each id with the address the search would display, so that the sorted list can be
    // compared whatever the row order.
    for (int linha = 0; linha < r.recordCount(); ++linha)
        enderecos << QString::number(r.valueAt(linha, r.fieldIndex("IMOVEL_ID")).toInt()) + "="
                         + f.EnderecoExibido(linha, r.valueAt(linha, r.fieldIndex("ENDERECO")).toString());
    enderecos.sort();
    // Properties 2 and 4 belong to member 11, which withholds addresses; 3 has no member and is
    // shown. The blank after "10" is part of the displayed text.
    EXPECT_EQ(enderecos, (QStringList{"2=Não informado", "3=Rua Lua, 10 ", "4=Não informado"}));
    // While a network is selected printing is off and the column with the partner's own code is
    // shown; both are checked again after the way back.
    EXPECT_FALSE(ui.btnImprimir->isEnabled());
    EXPECT_FALSE(ui.DbGridResultado->isColumnHidden(ui.DbGridResultado->colunaDoCampo("REDE_PARCEIRO_REGISTRO_CODIGO")));
    EXPECT_FALSE(ui.ckbOpcoes->item(OpcaoPesquisa::ComFoto)->flags() & Qt::ItemIsEnabled) << "the networks run no subquery";

    // Other reads of the network: as given, and the search's own text with the agency's rows left out.
    ClientDataSet outros;
    // SetUp gives the network's properties no brokers, so zero rows are right, and it is isActive
    // that proves the query was opened.
    redes.DataSetOutroSubstuir(RedeConsultas::ImovelComissaosSql(3), outros);
    EXPECT_TRUE(outros.isActive());
    EXPECT_EQ(outros.recordCount(), 0);
    ClientDataSet mesmos;
    redes.DataSetSubstituirDados(mesmos);
    // The search's own text again: four properties less acme's one.
    EXPECT_EQ(mesmos.recordCount(), 3);

    // The next searches go to the same network.
    procurar(Bairro, "Centro");
    EXPECT_EQ(ordenados(pesquisar()), (QList<qint32>{2, 3, 4}));
    // Brings the panel back. The slot of the network being viewed now leads home and carries the
    // agency's own count, 2, while the other network keeps its place.
    redes.Exibir();
    EXPECT_EQ(slot(1).text(), "Ir para meus imóveis (2)");
    EXPECT_EQ(slot(2).text(), "Rede Mar (4)");
    EXPECT_EQ(redes.Titulo(), "Você está vendo imóveis da Rede Litoral. Consulte outras redes:");

    // Back to the agency's own properties.
    QTest::mouseClick(redes.SlotImagem(1), Qt::LeftButton);
    // The click was on the slot's image this time, which must act like its label.
    EXPECT_TRUE(redes.RedeSelecionada.isEmpty());
    EXPECT_EQ(ordenados(ids()), (QList<qint32>{1, 2}));
    EXPECT_TRUE(ui.btnImprimir->isEnabled());
    EXPECT_TRUE(ui.DbGridResultado->isColumnHidden(ui.DbGridResultado->colunaDoCampo("REDE_PARCEIRO_REGISTRO_CODIGO")));
    EXPECT_TRUE(prompts->requests().isEmpty()) << textos(*prompts).join('\n').toStdString();
}

TEST_P(PesquisaImovelRedesTest, EveryItemANetworkSearchesRunsThereAndTheOthersAreRefused)
{
    TfrmPesquisaImovel &f = formulario();
    procurar(Cidade, "Curitiba");
    pesquisar();
    // Rede Mar: its members show addresses; beta's rows there are of no member it lists (withheld).
    QTest::mouseClick(&slot(2), Qt::LeftButton);
    // The expected ids below hold for Rede Mar only, so there is no point in going on without it.
    ASSERT_EQ(f.PesquisaRedes().RedeSelecionada, "Rede Mar");
    // An empty list is a full check as well: the item's query has to run on the network and find
    // nothing, without a prompt. "Lu" fits both Lua and Luz, but 4 is of member 11, whose address
    // is withheld, so only 3 is found. "Centro;Batel" asks for either district, and "curitiba" has
    // to match whatever its case.
    const struct {
        int item;
        QString texto;
        QList<qint32> esperado;
    } casos[] = {
        {Codigo, "2", {2}},        {CodigoAnuncio, "x", {}},        {Endereco, "Lu", {3}},   {Bairro, "Centro;Batel", {1, 2, 3, 4}},
        {Empreendimento, "x", {}}, {Cidade, "curitiba", {1, 2, 3, 4}}, {Estado, "PR", {1, 2, 3, 4}},
        {Pais, PesquisaImovelSql::Exterior, {}}, {Cep, "8", {}}, {Descricao, "x", {}}, {Exclusividade, "Sim", {}},
        {TerminoContrato, "31/12/2016", {}}, {UltimaAlteracao, "31/12/2016", {}}, {VeiculoComunicacao, "x", {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.item);
        procurar(caso.item, caso.texto);
        EXPECT_EQ(ordenados(pesquisar()), caso.esperado);
    }
    // This item is searched without a text.
    procurar(DataCaptacao);
    EXPECT_TRUE(pesquisar().isEmpty());
    // Checked before the refused items, so the prompts counted further down can come only from
    // them.
    EXPECT_TRUE(prompts->requests().isEmpty()) << textos(*prompts).join('\n').toStdString();

    // The items of the agency's own brokers and calendars go back to the address.
    for (const int item : {Captador, Indicador, ColocadorPlaca, Disponibilidade}) {
        procurar(item);
        // A refused item does not stay chosen: the list jumps back to Endereco.
        EXPECT_EQ(f.ui().lbProcurarPor->currentRow(), int(Endereco)) << item;
    }
    // Exactly one message for each of the four items.
    EXPECT_EQ(textos(*prompts), QStringList(4, "Este tipo de pesquisa não está habilitado para as Redes de Imobiliária."));

    // Clearing goes back to the own database.
    f.btnLimparPesquisaClick();
    // Leaving the network is part of clearing, so the next search reads the agency's properties.
    EXPECT_TRUE(f.PesquisaRedes().RedeSelecionada.isEmpty());
}

TEST_P(PesquisaImovelRedesTest, AFailingCountKeepsTheResultAndSaysSo)
{
    // Adds by hand the inactive network that loading leaves out. With it in the list, one of the
    // counts made by the search fails.
    RedesConta().Add(2, QStringLiteral("Rede Serra"), QStringLiteral("redelitoral"));
    procurar(Cidade, "Curitiba");
    EXPECT_EQ(ordenados(pesquisar()), (QList<qint32>{1, 2}));
    // One message in all, and the agency's two properties stay in the result and in the record
    // count.
    EXPECT_EQ(textos(*prompts), QStringList{"Encontramos dificuldade para retornar imóveis da Rede. A Rede deve estar disponível dentro "
                                            "de alguns minutos."});
    EXPECT_EQ(formulario().ui().lblRegistros->text(), "2");
}

TEST_P(PesquisaImovelRedesTest, ANetworksPropertyPickedForThePropertyFormIsTheNetworksRow)
{
    // The property form stands in for itself: what it is asked to open.
    QStringList aberturas;
    QObject formularioImovel;
    // The two operations note their calls differently, "própria" plus the id here and the
    // network's name plus the id below, so the list tells which route was taken and how often.
    // They capture the list by reference and are meant for this test only.
    FormulariosAbertos::Registrar(&formularioImovel, QStringLiteral("TfrmImovel.AbrirImovel"), [&](const QVariantList &a) {
        aberturas << QStringLiteral("própria ") + a.value(0).toString();
        return QVariant();
    });
    FormulariosAbertos::Registrar(&formularioImovel, QStringLiteral("TfrmImovel.AbrirImovelRede"), [&](const QVariantList &a) {
        aberturas << a.value(0).toString() + QLatin1Char(' ') + a.value(1).toString();
        return QVariant();
    });
    Formularios::Registrar(QStringLiteral("TfrmImovel"), [] { return new QWidget; });
    QWidget aberto;
    // The opener gives back a plain local widget, so no real form is built.
    Formularios::AbridorDefinir([&](const QString &) { return &aberto; });

    // Property 3 is the network's "Lua" and the agency's "Terceira": the form gets the network's.
    imovel(3, {{"endereco", "Terceira"}});
    TfrmPesquisaImovel &f = formulario();
    procurar(Cidade, "Curitiba");
    pesquisar();
    QTest::mouseClick(&slot(2), Qt::LeftButton);
    ASSERT_EQ(f.PesquisaRedes().RedeSelecionada, "Rede Mar");
    // Tells the search which form is waiting for the pick.
    Globais().PesquisaImovelDestino = QStringLiteral("Imovel");
    escolher(3);
    EXPECT_FALSE(f.isVisible());
    // A single entry: the network route was taken once and the agency's route not at all.
    EXPECT_EQ(aberturas, QStringList{"Rede Mar 3"});
    // The property's shared data set must hold the network's row, and no other, once the pick is
    // done.
    const ClientDataSet &dados = modulos->DMC().dataSet(QStringLiteral("cdsImovel"));
    EXPECT_EQ(dados.recordCount(), 1);
    EXPECT_EQ(dados.value(QStringLiteral("ENDERECO")).toString(), "Lua");
    EXPECT_TRUE(prompts->requests().isEmpty()) << textos(*prompts).join('\n').toStdString();
    // Both are global and reach objects of this test, the opener by the address of a local, so
    // they are cleared before those go away.
    Formularios::Remover(QStringLiteral("TfrmImovel"));
    Formularios::AbridorDefinir({});
}

// The real property form shows a network's property picked in the search: read from the network,
// locked, address and owners as the partner allows, its card; "Novo" brings the agency's own data back.
TEST_P(PesquisaImovelRedesTest, ANetworksPropertyOpensLockedInThePropertyFormAndNovoComesBackHome)
{
    TfrmImovel *imovelForm = imovelFormulario();
    Ui::TfrmImovel &u = imovelForm->ui();
    TfrmPesquisaImovel &f = formulario();
    procurar(Cidade, "Curitiba");
    pesquisar();
    QTest::mouseClick(&slot(1), Qt::LeftButton);
    ASSERT_EQ(f.PesquisaRedes().RedeSelecionada, "Rede Litoral");
    Globais().PesquisaImovelDestino = QStringLiteral("Imovel");
    // Property 2 belongs to beta, member 11, the one that withholds addresses and owners.
    escolher(2);

    ImovelPaginaVisoes &v = imovelForm->Visoes();
    // The checks below read the partner's view, so the test ends here if the pick did not open a
    // network property.
    ASSERT_TRUE(v.ImovelDaRede()) << textos(*prompts).join('\n').toStdString();
    EXPECT_EQ(imovelForm->imovel().value("ID").toInt(), 2);
    EXPECT_TRUE(v.Visao().somenteLeitura);
    EXPECT_EQ(u.txtEndereco->text(), "Não informado") << "beta shows no addresses";
    EXPECT_FALSE(u.btnGravar->isEnabled());
    EXPECT_FALSE(u.pagImovel->isTabEnabled(TfrmImovel::Anuncios));
    EXPECT_EQ(v.PainelProprietarios().text(), "O parceiro não autorizou a exibição dos dados do proprietário.");
    EXPECT_FALSE(v.IconeParceiro().isHidden());
    ASSERT_TRUE(v.Parceiro());
    EXPECT_TRUE(v.Parceiro()->isVisible());
    EXPECT_EQ(v.Parceiro()->findChild<QLabel *>("lblTitulo")->text(), "Este imóvel pertence a Rede Litoral");
    // The name comes from beta's row in the network's parametrizacaos.
    EXPECT_EQ(v.Parceiro()->findChild<QLabel *>("lblParceiroNome")->text(), "Beta Imóveis");

    // Nothing of a network's property is saved.
    imovelForm->imovel().edit();
    imovelForm->imovel().setValue("DESCRICAO", "mudado");
    imovelForm->imovel().post();
    EXPECT_TRUE(ActionGuard::run([&] { imovelForm->btnGravarClick(); }));
    // Novo has to go through despite the edited row, and take form and search back to the agency:
    // no partner icon, no selected network, saving enabled.
    EXPECT_TRUE(ActionGuard::run([&] { imovelForm->Novo(); })) << textos(*prompts).join('\n').toStdString();
    EXPECT_FALSE(v.ImovelDaRede());
    EXPECT_TRUE(v.IconeParceiro().isHidden());
    EXPECT_TRUE(f.PesquisaRedes().RedeSelecionada.isEmpty());
    EXPECT_TRUE(u.btnGravar->isEnabled());
    EXPECT_EQ(u.txtEndereco->text(), QString());
    const ClientDataSet &proprios = modulos->DMC().dataSet(QStringLiteral("cdsImovel"));
    // The data set is tied to the agency's provider again, not just emptied.
    EXPECT_EQ(proprios.providerName(), "dspImovel");
    // Id 2 is "Sol" in the network and "Outra" in the agency, so the address shows which database
    // answered.
    ASSERT_TRUE(ActionGuard::run([&] { imovelForm->AbrirImovel(2); }));
    EXPECT_EQ(imovelForm->imovel().value("ENDERECO").toString(), "Outra") << "the agency's own property of that id";
    imovelForm->close();
    // Restores the static switch for the tests that follow and drops the registrations that lead
    // to this form.
    ImovelPaginaVisoes::LogotipoBuscar = true;
    Formularios::Remover(QStringLiteral("TfrmImovel"));
    Formularios::AbridorDefinir({});
}

// A network's property as its partner shows it: the gallery and the photo icon from the network,
// nothing of the gallery to change, and the partner's owners and brokers as contact balloons.
TEST_P(PesquisaImovelRedesTest, ANetworksPropertyShowsTheNetworksMediaAndItsPeopleAsContacts)
{
    // A real JPEG, since the gallery must be able to decode it into a thumbnail.
    QImage imagem(320, 240, QImage::Format_RGB32);
    imagem.fill(QColor(40, 120, 200));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    // QImage::save needs a device that is open for writing.
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPG");
    {
        auto banco = rede->connect();
        // beta's listing in Rede Mar, where beta shows everything; its owner, its lister, a photo and a link.
        banco->execute("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, bairro, cidade, uf, pais, tipo,"
                       " terrenoladoesquerdo, terrenoladodireito, terrenototalm2, inativo, status, rede_parceiro_id,"
                       " rede_parceiro_registro_codigo, valorvenda) VALUES (5, 5, 1, 'Rua', 'Onda', '5', 'Centro', 'Curitiba', 'PR',"
                       " 'Brasil', 'Casa', 10, 10, 100, 'Não', 'Disponível', 21, 505, 5)");
        // The second phone is NULL on purpose: the balloon must show it as an empty field and not
        // move the third one up.
        banco->execute("INSERT INTO proprietarios (id, codigo, nomerazao, email1, telefone1, telefone2, telefone3, confidencial, inativo)"
                       " VALUES (90, 90, 'Pedro Parceiro', 'pedro@beta.com', '41 1111', NULL, '41 3333', 'Não', 'Não')");
        banco->execute("INSERT INTO imovel_partilhas (id, imovel_id, proprietario_id, porcentagem) VALUES (90, 5, 90, 100)");
        // beta as a member of Rede Mar, as the network lists its members.
        banco->execute("INSERT INTO parametrizacaos (id, locacaodiasconcedido, rede_parceiro_id, empresanomerazao, empresaemail, "
                       "empresatelefone1) VALUES (4, 0, 21, 'Beta Imóveis', 'beta@beta.com', '41 4444')");
        banco->execute("INSERT INTO corretors (id, nomerazao, email1, telefone1, inativo) VALUES (91, 'Lia Captadora', 'lia@beta.com',"
                       " '41 9999', 'Não')");
        banco->execute("INSERT INTO imovel_comissaos (id, imovel_id, corretor_id, colaboradortipo) VALUES (91, 5, 91, 'Captador')");
        banco->execute("INSERT INTO imovel_multimidias (id, imovel_id, categoria, descricao, posicao, multimidia) VALUES"
                       " (71, 5, 'Fotos', 'Fachada', 1, :foto), (72, 5, 'Link', 'Tour', 2, :link)",
                       {{"foto", jpeg}, {"link", QByteArray("https://exemplo.com.br/tour")}});
    }
    // SetUp read the networks before beta's row for member 21 existed, so the members of Rede Mar
    // are read again. Without this the partner's details would be missing.
    RedeParceirosCarregar(*sm, RedesConta().GetRede(QStringLiteral("Rede Mar")));
    // The agency's own property 5, with media of its own: none of it may show for the partner's.
    imovel(5, {{"endereco", "Própria"}});
    // Media 81 hangs on the same property id 5, so it would turn up in the gallery if the agency's
    // database were read.
    inserir("imovel_multimidias", {{"id", 81}, {"imovel_id", 5}, {"categoria", "Link"}, {"descricao", "Da agência"}, {"posicao", 1},
                                   {"multimidia", QByteArray("https://agencia.com.br")}});
    QStringList baloes;
    // Owns the balloons the factory hands out as raw pointers, so their properties can still be
    // read after the form has used them.
    std::vector<std::unique_ptr<QWidget>> criados;
    Formularios::Registrar(QStringLiteral("TfrmBalaoContato"), [&] {
        criados.push_back(std::make_unique<QWidget>());
        return criados.back().get();
    });
    // The latest balloon's name, e-mail and three phones joined by bars, or an empty text when
    // none was created. An empty field keeps its bar.
    const auto balao = [&]() -> QString {
        if (criados.empty())
            return {};
        QWidget &b = *criados.back();
        return QStringList{b.property("FNome").toString(), b.property("FEmail").toString(), b.property("FTelefone1").toString(),
                           b.property("FTelefone2").toString(), b.property("FTelefone3").toString()}
            .join('|');
    };
    TfrmImovel *imovelForm = imovelFormulario();
    Ui::TfrmImovel &u = imovelForm->ui();
    // The ASSERT macros return from the test at once, so the cleanup sits in a guard that runs on
    // every way out. It is declared after criados and therefore runs before the balloons are
    // destroyed.
    const auto limpar = qScopeGuard([&] {
        imovelForm->close();
        ImovelPaginaVisoes::LogotipoBuscar = true;
        for (const char *classe : {"TfrmImovel", "TfrmBalaoContato"})
            Formularios::Remover(QString::fromLatin1(classe));
        Formularios::AbridorDefinir({});
    });
    procurar(Cidade, "Curitiba");
    pesquisar();
    QTest::mouseClick(&slot(2), Qt::LeftButton);
    ASSERT_EQ(formulario().PesquisaRedes().RedeSelecionada, "Rede Mar");
    Globais().PesquisaImovelDestino = QStringLiteral("Imovel");
    escolher(5);
    ASSERT_TRUE(imovelForm->Visoes().ImovelDaRede()) << textos(*prompts).join('\n').toStdString();

    // The page's icon is drawn only for a property with photos: the network has one of it.
    const QImage icone = u.pagImovel->tabIcon(TfrmImovel::Multimidia).pixmap(16, 16).toImage();
    bool desenhado = false;
    for (int x = 0; x < icone.width(); ++x)
        for (int y = 0; y < icone.height(); ++y)
            desenhado = desenhado || icone.pixelColor(x, y).alpha() > 0;
    EXPECT_TRUE(desenhado);
    u.pagImovel->setCurrentIndex(TfrmImovel::Multimidia);
    QApplication::processEvents();
    ImovelPaginaMultimidia &g = imovelForm->PaginaMultimidia();
    // Only the network's photo and link, without the agency's 81.
    EXPECT_EQ(g.Itens(), (QList<qint32>{71, 72}));
    EXPECT_EQ(g.Miniatura(71).isNull(), false);
    EXPECT_FALSE(g.ui().pnlAdicionar->isVisible()) << "nothing is added to a partner's gallery";
    // Looks through the menu of each gallery item; only editing and deleting must be disabled, and
    // the other actions are not checked.
    for (QToolButton *seta : g.findChildren<QToolButton *>(QStringLiteral("botaoMultimidia")))
        for (QAction *a : seta->menu()->actions())
            if (a->text() == QStringLiteral("Editar") || a->text() == QStringLiteral("Excluir"))
                EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // Calls the operation directly, past the disabled menu: it must end normally and leave the
    // items as they were.
    ASSERT_TRUE(ActionGuard::run([&] { g.Excluir(71); }));
    EXPECT_EQ(g.Itens(), (QList<qint32>{71, 72})) << "not even by its operation";

    // The partner's owner and lister: their contacts, not a register of this agency.
    u.pagImovel->setCurrentIndex(TfrmImovel::Principal);
    // Makes the owner's row current before the double click, which is sent as a signal with the
    // grid's current index.
    ASSERT_TRUE(imovelForm->Gravacao().partilhas.locate(QStringLiteral("PROPRIETARIO_ID"), {90}));
    emit u.grdProprietarios->doubleClicked(u.grdProprietarios->currentIndex());
    // The empty field between the bars is the NULL second phone.
    EXPECT_EQ(balao(), QStringLiteral("Pedro Parceiro|pedro@beta.com|41 1111||41 3333"));
    EXPECT_EQ(u.lblCaptador1->text(), QStringLiteral("Lia Captadora"));
    QTest::mouseClick(u.lblCaptador1, Qt::LeftButton);
    // The lister has one phone, so two empty fields close the text.
    EXPECT_EQ(balao(), QStringLiteral("Lia Captadora|lia@beta.com|41 9999||"));
    // One balloon for each of the two clicks, none created along the way.
    EXPECT_EQ(criados.size(), 2u);
    EXPECT_TRUE(prompts->texts().isEmpty()) << textos(*prompts).join('\n').toStdString();
}

// Tests written with TEST_P run only through an instantiation. This one runs each of them once, on
// MySQL, the kind of database the fixture also creates for the network.
INSTANTIATE_TEST_SUITE_P(Nuvem, PesquisaImovelRedesTest, ::testing::Values(DatabaseKind::MySQL), databaseKindTestName);

} // namespace
