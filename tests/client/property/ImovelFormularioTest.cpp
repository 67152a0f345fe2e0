// The property form on a real server over TCP, on both databases: what the user does on the window
// reaches the tables (a property with its owners, brokers, features and advertisement), refusals
// and failures keep the input and leave nothing half written, the clones, the featured slots and
// the form's life from opening to closing.
#include "client/property/Imovel.h"
#include "client/property/ImovelNavegador.h"
#include "client/property/ImovelPaginaGeral.h"
#include "client/property/ImovelPaginaPreview.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ServidorProxy.h"
#include "platform/core/Currency.h"
#include "platform/ui/ActionGuard.h"
#include "tests/client/shell/FormulariosSubstitutos.h"
#include "tests/client/users/ClienteUsuariosTeste.h"
#include "tests/support/JanelasTeste.h"
#include "ui_Imovel.h"

#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <QImage>
#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QTest>

namespace {

// Whether an icon draws anything (a blank one keeps a tab's width without showing a mark).
bool marcaVisivel(const QIcon &icone)
{
    // A null icon yields a null pixmap and an image of height 0, so the loops do not run and the
    // answer is false. One pixel with some opacity is enough for true.
    const QImage imagem = icone.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (qAlpha(imagem.pixel(x, y)) > 0)
                return true;
    return false;
}

QVariant reais(const char *texto)
{
    // The text is in Brazilian form, dots for thousands and a comma for cents, as in 1.850.000,00.
    // The parse result is dereferenced at once, so the argument must be a text that parses.
    return QVariant::fromValue(*Currency::fromBrText(QString::fromUtf8(texto)));
}

// Fixture for the property form. SetUp writes the agency's settings and a small catalogue and
// connects afterwards; a test adds its own rows, opens the form with abrir, runs the user's
// actions through acionar or gravar, and compares the tables through valor, valores, contagem and
// linhas. Fixed ids in the tests stay below 1000, so rows the program creates can be told apart by
// their id.
class ImovelFormularioTest : public ClienteUsuariosTeste {
protected:
    void SetUp() override
    {
        aplicacaoJanelas();
        ClienteUsuariosTeste::SetUp();
        if (IsSkipped())
            return;
        // The flag is true in an ordinary run and false when TAVREL_CAPTURAS has a value, so the
        // screenshots are taken with it off. It is static, hence set before a form exists.
        ImovelNavegador::SemMotor = qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS");
        // The tests lean on these values: the city, state and country fill a new property, the
        // domain starts the links for the e-mail, and imoveldestaquetotal of 4 is the limit in the
        // featured slots test. imovelperformance is Não here and switched to Sim by the one test
        // that wants a single property loaded.
        banco().execute("UPDATE parametrizacaos SET sitedominio = 'imobiliariahorizonte.com.br', imoveldestaquetotal = 4,"
                        " empresacidade = 'São Paulo', empresauf = 'SP', empresapais = 'Brasil', imovelexibenomeproprietario = 'Sim',"
                        " imovelexibirendereco = 'Sim', imovelperformance = 'Não', imovelcodigoalterar = 'Não' WHERE id = 1");
        // Ids 1 and 2 are apartment subtypes, 3 is a house and 4 a plot; tests refer to them by
        // number, so the order must stay.
        for (const auto &[id, tipo, subtipo] : {std::tuple{1, "Apartamento", "Padrão"}, {2, "Apartamento", "Cobertura"}, {3, "Casa", "Sobrado"},
                                                {4, "Terreno", "Lote"}})
            inserir("imovel_subtipos", {{"id", id}, {"tipo", tipo}, {"subtipo", subtipo}});
        inserir("municipios", {{"id", 1}, {"nome", "São Paulo"}, {"uf", "SP"}});
        inserir("bairros", {{"id", 1}, {"municipio_id", 1}, {"nome", "Jardim Paulista"}});
        inserir("proprietarios", {{"id", 1}, {"codigo", 71}, {"nomerazao", "Carla Mendes"}, {"confidencial", "Não"}, {"inativo", "Não"}});
        inserir("proprietarios", {{"id", 2}, {"codigo", 72}, {"nomerazao", "Rui Prado"}, {"confidencial", "Não"}, {"inativo", "Não"}});
        for (const auto &[id, nome] : {std::pair{1, "Ana Ribeiro"}, {2, "Bruno Lima"}, {3, "Carla Souza"}, {4, "Davi Rocha"}, {5, "Elisa Prado"}})
            inserir("corretors", {{"id", id}, {"nomerazao", nome}, {"inativo", "Não"}, {"corretor", "Sim"}});
        // The catalogue ids follow the order of this list: 1 Ar condicionado, 2 Varanda gourmet, 3
        // Lareira, 4 Piscina, 5 Academia, 6 Metrô. The features page orders them differently, so
        // an entry number there is not an id.
        int opcao = 0;
        for (const auto &[grupo, nome] : {std::pair{"Imóvel", "Ar condicionado"}, {"Imóvel", "Varanda gourmet"}, {"Imóvel", "Lareira"},
                                          {"Áreas Comuns", "Piscina"}, {"Áreas Comuns", "Academia"}, {"Proximidades", "Metrô"}})
            inserir("imovel_caracteristica_opcaos", {{"id", ++opcao}, {"nome", nome}, {"referente", grupo}, {"tipoapartamento", "Sim"},
                                                     {"tipocasa", "Sim"}, {"inativo", "Não"}, {"atribuirdescricao", "Não"}});
        // Ids drawn from these sequences start at 1000 and cannot meet the small ids the tests
        // insert by hand. This also makes the highest id in imovels the property saved last, which
        // ultimoImovel relies on.
        for (const char *sequencia : {"imovel_id", "imovel_partilha_id", "imovel_comissao_id", "imovel_multimidia_id", "imovel_anuncio_id"}) {
            const QString nome = QString::fromLatin1(sequencia);
            banco().execute(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 1000").arg(tipo() == DatabaseKind::Firebird ? nome.toUpper() : nome));
        }
        // The session reads the agency's settings as they are now.
        conectar();
    }
    void TearDown() override
    {
        // form is null when the test has already closed the form and let it be destroyed.
        // Otherwise it is closed and deleted here, before the base takes away the session it was
        // built on; deleting a null pointer does nothing.
        if (form)
            form->close();
        delete form;
        ClienteUsuariosTeste::TearDown();
    }

    // Builds the form on the current session, so a test that changes settings or creates a trigger
    // calls conectar before this. processEvents lets events posted while the form opens be handled
    // before the test goes on. The pointer is simply replaced: a test that opens a second form
    // closes the first and delivers its deletion beforehand.
    TfrmImovel &abrir()
    {
        form = new TfrmImovel(*sm, *modulos);
        form->resize(1180, 720);
        form->show();
        QApplication::processEvents();
        return *form;
    }
    Ui::TfrmImovel &ui() { return form->ui(); }
    ClientDataSet &imovel() { return form->imovel(); }
    // What a click on a button does: the action's errors end it as the guard ends them.
    bool acionar(const std::function<void()> &trabalho) { return ActionGuard::run(trabalho); }
    // Writes fields straight into the property's dataset and posts them there; a save is still
    // needed to reach the tables. A record already in insert stays a new one, and a browsed one is
    // put in edit first. QVariantMap iterates by key, so the fields are set in alphabetical order
    // and not in the order written by the caller.
    void definir(const QVariantMap &valores)
    {
        if (imovel().state() == ClientDataSet::State::Browse)
            imovel().edit();
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            imovel().setValue(it.key(), it.value());
        imovel().post();
    }
    // A São Paulo apartment typed into the new record: address, type, subtype, prices, rooms.
    void apartamentoDigitar(const QString &complemento = QStringLiteral("Apto 81"))
    {
        // Address and type go in through the boxes. setCurrentText does not emit activated, the
        // signal of a user's pick, so TIPO is also written into the record below.
        ui().cbxTipoEndereco->setCurrentText("Rua");
        ui().txtEndereco->setText("Oscar Freire");
        ui().txtNumero->setText("1200");
        ui().txtComplemento->setText(complemento);
        ui().cbxTipo->setCurrentText("Apartamento");
        definir({{"TIPO", "Apartamento"}, {"IMOVEL_SUBTIPO_ID", 2}, {"BAIRRO", "Jardim Paulista"}, {"VALORVENDA", reais("1.850.000,00")},
                 {"VALORLOCACAO", reais("9.500,00")}, {"DORMITORIO", 3}, {"SUITE", 2}, {"VAGA", 2}, {"BANHEIRO", 4}, {"AREAUTIL", 152.0},
                 {"DESCRICAO", "Cobertura com vista para o parque."}});
    }
    // An owner's share as the person search appends it ("ImovelProprietario"), then handed to the form.
    void proprietario(qint32 id, double porcentagem)
    {
        // The row is inserted but not posted here; ProprietarioEscolhido receives it as the person
        // search leaves it. The name is read from the owners' table because the row carries it
        // next to the id.
        ClientDataSet &partilhas = form->Gravacao().partilhas;
        partilhas.insert();
        partilhas.setValue("PROPRIETARIO_ID", id);
        partilhas.setValue("NOMERAZAO", valor("SELECT nomerazao FROM proprietarios WHERE id = :i", {{"i", id}}));
        partilhas.setValue("PORCENTAGEM", porcentagem);
        form->ProprietarioEscolhido();
    }
    void corretor(qint32 id, const QString &papel)
    {
        // CorretorInserir leaves its new row current, and the broker and the role are then filled
        // into that row.
        form->CorretorInserir();
        ClientDataSet &comissoes = form->Gravacao().comissoes;
        comissoes.edit();
        comissoes.setValue("CORRETOR_ID", id);
        comissoes.setValue("COLABORADORTIPO", papel);
        comissoes.post();
    }
    // The save button with the save question answered Yes.
    bool gravar()
    {
        // Queues exactly one Yes. A save expected to ask something more, such as about a duplicate
        // address, needs its answers queued by hand and calls btnGravarClick itself. The result is
        // false when the action ended in an error or a refusal.
        prompts->enqueue(PromptButton::Yes);
        return acionar([this] { form->btnGravarClick(); });
    }
    int linhas(const QString &tabela, qint32 imovelId)
    {
        return contagem(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE imovel_id = :i").arg(tabela), {{"i", imovelId}});
    }
    qint32 ultimoImovel() { return valor("SELECT MAX(id) FROM imovels").toInt(); }

    QPointer<TfrmImovel> form;
    // Counts the searches for interested leads. It moves just in tests that put their own callback
    // in Gravacao().Interessados, which also keeps the search window from opening.
    int procurados = 0;
};

TEST_P(ImovelFormularioTest, ANewPropertyIsSavedWithOwnersBrokersFeaturesAndAnAdvertisement)
{
    abrir();
    ASSERT_TRUE(imovel().state() == ClientDataSet::State::Insert) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(imovel().value("PAIS").toString(), "Brasil") << prompts->texts().join("|").toStdString();
    EXPECT_EQ(imovel().value("CIDADE").toString(), "São Paulo");
    EXPECT_EQ(imovel().value("UF").toString(), "SP");
    EXPECT_EQ(imovel().value("TIPOAREA").toString(), "(Nenhum)");
    form->Gravacao().Interessados = [this] { ++procurados; };

    apartamentoDigitar();
    ASSERT_TRUE(acionar([&] {
        proprietario(1, 60);
        proprietario(2, 40);
        corretor(3, "Captador");
        corretor(4, "Indicador");
        ClientDataSet &anuncios = form->Gravacao().anuncios;
        // No property has id -1, so the set opens empty and ready for an append. The ad takes its
        // own id from the sequence at once but no IMOVEL_ID; the save fills that in, as the count
        // of rows under the new property shows later.
        anuncios.setParam("IMOVEL_ID", -1);
        anuncios.open();
        anuncios.append();
        anuncios.setValue("ID", sm->Utils().ObterId("imovel_anuncios"));
        anuncios.setValue("TITULO", "Cobertura nos Jardins");
        anuncios.setValue("VALOR", reais("450,00"));
        anuncios.post();
    })) << prompts->texts().join("|").toStdString();
    EXPECT_TRUE(gravar()) << prompts->texts().join("|").toStdString();
    const qint32 id = ultimoImovel();
    ASSERT_GE(id, 1000);
    EXPECT_EQ(procurados, 1) << "a new property looks for interested leads";

    // The invariants in the stored rows.
    EXPECT_EQ(linhas("imovel_partilhas", id), 2);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM imovel_comissaos WHERE imovel_id = :i AND corretor_id IS NOT NULL", {{"i", id}}), 2);
    EXPECT_EQ(linhas("imovel_anuncios", id), 1);
    // The test typed two prices and no flags, no status, no site text and no code. These come from
    // the form and the save: the description, for one, is also stored as descricaosite.
    EXPECT_EQ(valores("SELECT venda FROM imovels WHERE id = :i", {{"i", id}}), QStringList{"Sim"});
    EXPECT_EQ(valores("SELECT locacao FROM imovels WHERE id = :i", {{"i", id}}), QStringList{"Sim"});
    EXPECT_EQ(valores("SELECT tipoarea FROM imovels WHERE id = :i", {{"i", id}}), QStringList{"(Nenhum)"});
    EXPECT_EQ(valores("SELECT status FROM imovels WHERE id = :i", {{"i", id}}), QStringList{"Disponível"});
    EXPECT_EQ(ui().txtStatus->text(), "Disponível");
    EXPECT_EQ(valores("SELECT descricaosite FROM imovels WHERE id = :i", {{"i", id}}), QStringList{"Cobertura com vista para o parque."});
    EXPECT_EQ(valores("SELECT parametrizacao_id FROM imovels WHERE id = :i", {{"i", id}}), QStringList{"1"});
    EXPECT_TRUE(valor("SELECT datagravacao FROM imovels WHERE id = :i", {{"i", id}}).toDateTime().isValid());
    EXPECT_FALSE(valor("SELECT codigo FROM imovels WHERE id = :i", {{"i", id}}).isNull());
    EXPECT_EQ(valores("SELECT fiador FROM imovels WHERE id = :i", {{"i", id}}), QStringList{"Não"});
    // Sale price over useful area, rounded to cents: 1,850,000 / 152 = 12,171.0526, stored as
    // 12,171.05.
    EXPECT_EQ(dinheiro("SELECT valorvendam2 FROM imovels WHERE id = :i", {{"i", id}}), reais("12.171,05").value<Currency>());
    EXPECT_EQ(form->ui().lblCaptador1->text(), "Carla Souza");
    EXPECT_EQ(form->ui().lblIndicador->text(), "Davi Rocha");
    EXPECT_EQ(imovel().value("ID").toInt(), id) << "the saved property stays on the screen";

    // Features through the panel: ticked boxes saved with the property.
    ui().pagImovel->setCurrentIndex(TfrmImovel::Aspectos);
    ASSERT_TRUE(acionar([&] { form->PaginaGeral().Alterar(); })) << prompts->texts().join("|").toStdString();
    // caixa takes the entry number on the page. Within a group the entries run by name, so the
    // first group gives Ar condicionado, Lareira and Varanda gourmet as 1 to 3 and the second
    // starts with Academia at 4. Ticking 1 and 4 therefore stores the options 1 and 5.
    form->PaginaGeral().caixa(1)->setChecked(true);
    form->PaginaGeral().caixa(4)->setChecked(true);
    prompts->enqueue(PromptButton::Yes);
    ASSERT_TRUE(acionar([&] { form->PaginaGeral().Concluir(); })) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(valores("SELECT imovel_caracteristica_opcao_id FROM imovel_caracteristicas WHERE imovel_id = :i ORDER BY 1", {{"i", id}}),
              QStringList({"1", "5"})) << "entry 4 is the first of its group: Academia";
    EXPECT_EQ(procurados, 2) << "the panel saves with the leads' search";

    // Concluded with nothing ticked and the save cancelled: the stored features stay.
    ASSERT_TRUE(acionar([&] { form->PaginaGeral().Alterar(); }));
    form->PaginaGeral().caixa(1)->setChecked(false);
    form->PaginaGeral().caixa(4)->setChecked(false);
    // The unticked boxes would empty the features, but the Cancel stops the save. The result of
    // the action is left unchecked, since what counts is that both stored rows survive.
    prompts->enqueue(PromptButton::Cancel);
    acionar([&] { form->PaginaGeral().Concluir(); });
    EXPECT_EQ(linhas("imovel_caracteristicas", id), 2);
}

// Leaving a new property that holds only what "Novo" gave it (the agency's city, "Brasil", the
// broker user's own "Captador" row) asks nothing; anything typed keeps the question ("Novo" weighs
// the property and its owners, closing the brokers too).
TEST_P(ImovelFormularioTest, OnlyANewPropertyWithInputAsksToBeSavedWhenLeft)
{
    // User 1 becomes broker 5, so the form adds a row for that broker to a new property. The new
    // connection is what makes the session aware of it.
    banco().execute("UPDATE usuarios SET corretor_id = 5 WHERE id = 1");
    conectar();
    struct Caso {
        const char *nome;
        std::function<void()> digitar;
        bool perguntaNovo, perguntaFechar;
    };
    // The two flags say whether Novo and whether closing must ask. The last case parts them: a
    // further broker is ignored by Novo but weighed on closing.
    const std::vector<Caso> casos{
        {"untouched", [] {}, false, false},
        {"a description typed", [&] { definir({{"DESCRICAO", "Vista para o parque"}}); }, true, true},
        {"an owner", [&] { proprietario(1, 100); }, true, true},
        {"another broker", [&] { corretor(2, "Indicador"); }, false, true},
    };
    const QString pergunta = "Dados Incluídos ou Alterados. Deseja Gravar?";
    // The action with the save question answered No when it is expected; whether it came.
    const auto perguntou = [&](bool esperada, const std::function<void()> &acao) {
        // Queues the No only where the question is expected, so a question that fails to come
        // leaves an answer behind and trips answersLeft. An unexpected question shows in the
        // return value, which looks just at the messages added since antes.
        const qsizetype antes = prompts->texts().size();
        if (esperada)
            prompts->enqueue(PromptButton::No);
        acao();
        EXPECT_EQ(prompts->answersLeft(), 0);
        return textosDesde(antes).contains(pergunta);
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        abrir();
        ASSERT_EQ(imovel().state(), ClientDataSet::State::Insert);
        ASSERT_EQ(form->Gravacao().comissoes.recordCount(), 1) << "the broker user's own row";
        ASSERT_TRUE(acionar(caso.digitar)) << prompts->texts().join("|").toStdString();
        EXPECT_EQ(perguntou(caso.perguntaNovo, [&] { EXPECT_TRUE(acionar([&] { form->Novo(); })); }), caso.perguntaNovo);
        EXPECT_TRUE(imovel().value("DESCRICAO").isNull());
        EXPECT_EQ(imovel().value("STATUS").toString(), "Disponível");

        // Novo has cleared the first input, so the same input is typed once more for the close.
        ASSERT_TRUE(acionar(caso.digitar));
        EXPECT_EQ(perguntou(caso.perguntaFechar, [&] { form->close(); }), caso.perguntaFechar);
        // The closed form is destroyed by a deferred deletion, and no event loop runs here to
        // carry it out. Delivering it now makes form null, which the test checks, and lets the
        // next case open a form of its own.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM imovels"), 0);
    }
}

TEST_P(ImovelFormularioTest, TheTypePickedOnANewPropertyStaysAndListsItsSubtypes)
{
    abrir();
    ASSERT_TRUE(imovel().state() == ClientDataSet::State::Insert) << prompts->texts().join("|").toStdString();
    // As the user picks from the drop-down: the entry becomes current, then the box reports the pick.
    const auto escolherTipo = [&](const QString &tipo) {
        const int indice = ui().cbxTipo->findText(tipo);
        ASSERT_GE(indice, 0);
        // setCurrentIndex does not emit activated, so the signal is sent by hand after it; the
        // handler then finds the new entry already current.
        ui().cbxTipo->setCurrentIndex(indice);
        emit ui().cbxTipo->activated(indice);
    };
    const auto subtipos = [&] {
        QStringList nomes;
        for (int i = 0; i < ui().cbxSubtipo->count(); ++i)
            nomes << ui().cbxSubtipo->itemText(i);
        nomes.sort();
        return nomes;
    };
    // Casa comes first and Apartamento second, so the second round also proves that the list is
    // replaced: Sobrado must be gone when Cobertura and Padrão appear.
    for (const auto &[tipo, esperados] : {std::pair{QStringLiteral("Casa"), QStringList{"Sobrado"}},
                                          {QStringLiteral("Apartamento"), QStringList{"Cobertura", "Padrão"}}}) {
        escolherTipo(tipo);
        EXPECT_EQ(ui().cbxTipo->currentText(), tipo);
        EXPECT_EQ(imovel().value("TIPO").toString(), tipo);
        EXPECT_EQ(subtipos(), esperados) << tipo.toStdString();
    }
    // Nothing saved yet, no property in the database: the features page offers the type's catalogue.
    ui().pagImovel->setCurrentIndex(TfrmImovel::Aspectos);
    QStringList caixas;
    // Entries count from 1, and caixa returns null past the last one, which ends the loop.
    for (int entrada = 1; form->PaginaGeral().caixa(entrada); ++entrada)
        caixas << form->PaginaGeral().caixa(entrada)->text();
    caixas.sort();
    EXPECT_EQ(caixas, QStringList({"Academia", "Ar condicionado", "Lareira", "Metrô", "Piscina", "Varanda gourmet"}))
        << prompts->texts().join("|").toStdString();
}

TEST_P(ImovelFormularioTest, TheLeadSearchFollowsANewPropertyOrAChangedRent)
{
    imovelCriar(10, {{"tipo", "Apartamento"}, {"valorlocacao", 2000.0}, {"dormitorio", 2}});
    inserir("imovel_partilhas", {{"id", 10}, {"imovel_id", 10}, {"proprietario_id", 1}, {"porcentagem", 100.0}});
    abrir();
    form->Gravacao().Interessados = [this] { ++procurados; };
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(10); }));
    // A description is no part of what leads are matched on, so the first save leaves the counter
    // at 0. Going from 2,000.00 to 2,100.00 changes the rent, and that save raises it to 1.
    definir({{"DESCRICAO", "Reformado"}});
    EXPECT_TRUE(gravar()) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(procurados, 0) << "an unchanged profile";
    definir({{"VALORLOCACAO", reais("2.100,00")}});
    EXPECT_TRUE(gravar()) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(procurados, 1) << "the rent changed";
    EXPECT_EQ(valor("SELECT valorlocacao FROM imovels WHERE id = 10").toDouble(), 2100.0);
}

TEST_P(ImovelFormularioTest, ARefusedFeatureLeavesNothingOfTheFirstTransaction)
{
    // The session of the form must know the trigger: it connects after it.
    falhaProvocar("imovel_caracteristicas", "INSERT");
    conectar();
    abrir();
    const int antes = contagem("SELECT COUNT(*) FROM imovels");
    apartamentoDigitar();
    ASSERT_TRUE(acionar([&] {
        proprietario(1, 100);
        // The chosen feature is put into the dataset directly, without the panel, and
        // caracteristicasRefeitas tells the save that the selection was redone. The trigger then
        // refuses the feature's insert.
        ClientDataSet &selecoes = form->Gravacao().caracteristicas;
        selecoes.append();
        selecoes.setValue("IMOVEL_CARACTERISTICA_OPCAO_ID", 1);
        selecoes.post();
        form->Gravacao().caracteristicasRefeitas = true;
    }));
    EXPECT_FALSE(gravar());
    // The property and its owner travel in the same transaction as the feature, so its failure
    // must take them back as well.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM imovels"), antes);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM imovel_partilhas"), 0);
    EXPECT_TRUE(prompts->texts().join("|").contains("falha provocada")) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(ui().txtEndereco->text(), "Oscar Freire") << "the input stays";
}

TEST_P(ImovelFormularioTest, NoOnADuplicateAddressKeepsTheInputAndSavesNothing)
{
    // Street type, street, number and complement equal those apartamentoDigitar types, which is
    // what makes the address a duplicate.
    imovelCriar(20, {{"tipoendereco", "Rua"}, {"endereco", "Oscar Freire"}, {"numero", "1200"}, {"complemento", "Apto 81"}});
    abrir();
    apartamentoDigitar("Apto 81");
    ASSERT_TRUE(acionar([&] { proprietario(1, 100); }));
    const int antes = contagem("SELECT COUNT(*) FROM imovels");
    prompts->enqueue(PromptButton::Yes); // the save
    prompts->enqueue(PromptButton::No);  // not the other property
    EXPECT_FALSE(acionar([&] { form->btnGravarClick(); }));
    EXPECT_EQ(prompts->texts().last(), "Este imóvel já está cadastrado!\r\nDeseja visualizar o cadastro existente?");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM imovels"), antes);
    EXPECT_EQ(ui().txtComplemento->text(), "Apto 81");
    // A null ID shows that the record on the screen is still the new one; property 20 was not
    // opened in its place.
    EXPECT_TRUE(imovel().isNull("ID"));
}

TEST_P(ImovelFormularioTest, ARentedPropertyIsNotDeletedAndAFreeOneGoesWithItsRows)
{
    imovelCriar(30);
    imovelCriar(31);
    // The lease makes 30 the property in use; 31 gets the same owner and broker rows but no lease,
    // so the two differ in that alone.
    inserir("locacaos", {{"id", 1}, {"imovel_id", 30}, {"status", "Ativo"}, {"indicereajuste_id", 1}, {"datacontrato", QDate(2024, 1, 1)},
                         {"valorlocacao", 1500.0}, {"vencto1aluguel", QDate(2024, 2, 1)}, {"vigencia", 30}, {"tipogarantia", "Fiador"}});
    for (int i : {30, 31}) {
        inserir("imovel_partilhas", {{"id", i}, {"imovel_id", i}, {"proprietario_id", 1}, {"porcentagem", 100.0}});
        inserir("imovel_comissaos", {{"id", i}, {"imovel_id", i}, {"corretor_id", 1}, {"colaboradortipo", "Captador"}});
    }
    abrir();
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(30); }));
    prompts->enqueue(PromptButton::Yes);
    EXPECT_FALSE(acionar([&] { form->Excluir(); }));
    EXPECT_EQ(prompts->texts().last(), "Não é possível apagar este registro!\r\nEste registro está sendo usado pela tela 'Locação de Imóvel'.\r\n"
                                       "Por favor, verifique para continuar...");
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM imovels WHERE id = 30"), 1);
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(31); }));
    prompts->enqueue(PromptButton::Yes);
    EXPECT_TRUE(acionar([&] { form->Excluir(); })) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM imovels WHERE id = 31"), 0);
    // Neither count can be negative, so a sum of 0 means both tables are empty for 31. Property 30
    // still has its share, so the deletion did not reach beyond its own property.
    EXPECT_EQ(linhas("imovel_partilhas", 31) + linhas("imovel_comissaos", 31), 0);
    EXPECT_EQ(linhas("imovel_partilhas", 30), 1);
}

TEST_P(ImovelFormularioTest, ABuildingCloneSavesEveryApartmentOrNone)
{
    imovelCriar(40, {{"tipo", "Apartamento"}, {"imovel_subtipo_id", 1}, {"complemento", "Apto 1"}, {"valorvenda", 500000.0},
                     {"dormitorio", 2}, {"status", "Disponível"}});
    inserir("imovel_partilhas", {{"id", 40}, {"imovel_id", 40}, {"proprietario_id", 1}, {"porcentagem", 100.0}});
    inserir("imovel_comissaos", {{"id", 40}, {"imovel_id", 40}, {"corretor_id", 2}, {"colaboradortipo", "Captador"}});
    inserir("imovel_caracteristicas", {{"id", 40}, {"imovel_id", 40}, {"imovel_caracteristica_opcao_id", 3}});
    // The literal is split because f is a hexadecimal digit: written as one string, the \xd8
    // escape would swallow the first letter of foto.
    inserir("imovel_multimidias", {{"id", 40}, {"imovel_id", 40}, {"categoria", "Fotos"}, {"posicao", 1}, {"multimidia", QByteArray("\xff\xd8" "foto")}});
    abrir();
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(40); }));
    ui().rdbClonarEdificio->setChecked(true);
    ui().txtClonarNumero->setText("101");
    // Numbering starts at 101 with three units to a floor and two floors: 101 to 103, then 201 to
    // 203. The property on the screen becomes the first unit, Apto.101, so five new rows make six.
    ui().spnClonarPorAndar->setValue(3);
    ui().spnClonarAndares->setValue(2);
    ASSERT_TRUE(acionar([&] { form->ClonarConfirmar(); })) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(valores("SELECT complemento FROM imovels WHERE endereco = 'das Flores' ORDER BY complemento"),
              QStringList({"Apto.101", "Apto.102", "Apto.103", "Apto.201", "Apto.202", "Apto.203"}));
    EXPECT_EQ(valores("SELECT complementoapto FROM imovels WHERE endereco = 'das Flores' ORDER BY complementoapto"),
              QStringList({"101", "102", "103", "201", "202", "203"}));
    // The last unit stands for the copies: it has its own owner, broker, feature and photo rows,
    // and its floor is 2.
    const qint32 apto203 = valor("SELECT id FROM imovels WHERE complemento = 'Apto.203'").toInt();
    EXPECT_EQ(linhas("imovel_partilhas", apto203), 1);
    EXPECT_EQ(linhas("imovel_comissaos", apto203), 1);
    EXPECT_EQ(linhas("imovel_caracteristicas", apto203), 1);
    EXPECT_EQ(linhas("imovel_multimidias", apto203), 1) << "the photos copied on the server";
    EXPECT_EQ(valor("SELECT complementoandar FROM imovels WHERE id = :i", {{"i", apto203}}).toInt(), 2);
    EXPECT_FALSE(ui().pnlClonar->isVisible());
}

TEST_P(ImovelFormularioTest, ABuildingCloneFailingAtTheFourthUnitLeavesNone)
{
    imovelCriar(41, {{"tipo", "Apartamento"}, {"complemento", "Apto 1"}, {"valorvenda", 500000.0}, {"dormitorio", 2}});
    inserir("imovel_partilhas", {{"id", 41}, {"imovel_id", 41}, {"proprietario_id", 1}, {"porcentagem", 100.0}});
    // The fourth apartment's insert fails.
    if (tipo() == DatabaseKind::MySQL) {
        // The units run 101, 102, 103, 201, so refusing Apto.201 fails the fourth after three have
        // gone in. MySQL raises the error inside the trigger with SIGNAL; Firebird needs a named
        // exception created beforehand.
        banco().execute("CREATE TRIGGER quarto_apto BEFORE INSERT ON imovels FOR EACH ROW BEGIN IF NEW.complemento = 'Apto.201' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha provocada'; END IF; END");
    } else {
        banco().execute("CREATE EXCEPTION quarto_apto 'falha provocada'");
        banco().execute("CREATE TRIGGER quarto_apto FOR imovels BEFORE INSERT AS BEGIN IF (NEW.complemento = 'Apto.201') THEN "
                        "EXCEPTION quarto_apto; END");
    }
    conectar();
    abrir();
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(41); }));
    ui().rdbClonarEdificio->setChecked(true);
    ui().txtClonarNumero->setText("101");
    ui().spnClonarPorAndar->setValue(3);
    ui().spnClonarAndares->setValue(2);
    EXPECT_FALSE(acionar([&] { form->ClonarConfirmar(); }));
    // One transaction covers the whole building: the copies are gone, and property 41, renamed as
    // the first unit, has its old complement back.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM imovels"), 1);
    EXPECT_EQ(valores("SELECT complemento FROM imovels WHERE id = 41"), QStringList{"Apto 1"}) << "the first unit's change went back too";
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM imovel_partilhas"), 1);
}

TEST_P(ImovelFormularioTest, ASingleCloneSavesNothingUntilTheUserSaves)
{
    imovelCriar(42, {{"tipo", "Casa"}, {"imovel_subtipo_id", 3}, {"valorvenda", 800000.0}, {"dormitorio", 4}, {"destaque", 2},
                     {"descricaosite", "<p>site</p>"}});
    inserir("imovel_partilhas", {{"id", 42}, {"imovel_id", 42}, {"proprietario_id", 1}, {"porcentagem", 100.0}});
    abrir();
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(42); }));
    ui().chkClonarFotos->setChecked(false);
    const int antes = contagem("SELECT COUNT(*) FROM imovels");
    ASSERT_TRUE(acionar([&] { form->ClonarConfirmar(); })) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM imovels"), antes);
    // The copy is a new record without an id. It keeps what describes the house, such as 4
    // bedrooms, but not the featured slot 2 nor the site text, which stay with the original.
    EXPECT_TRUE(imovel().isNull("ID"));
    EXPECT_TRUE(imovel().isNull("DESTAQUE"));
    EXPECT_TRUE(imovel().isNull("DESCRICAOSITE"));
    EXPECT_EQ(imovel().value("DORMITORIO").toInt(), 4);
    EXPECT_EQ(ui().txtEndereco->text(), "das Flores");
    EXPECT_EQ(form->Gravacao().partilhas.recordCount(), 1);
    // With the photos unticked, the working set of pictures is either closed or empty. recordCount
    // is asked just when the set is active.
    EXPECT_FALSE(form->Gravacao().trabalho.isActive() && form->Gravacao().trabalho.recordCount() > 0);
    // The same address is the property cloned: the user gives the copy its own complement. The new
    // property is crossed with the leads' profiles once stored.
    FormulariosSubstitutos leads{{QStringLiteral("TfrmPesquisaPreCadastro.ImovelInteressado")}};
    ui().txtComplemento->setText("Casa 2");
    EXPECT_TRUE(gravar()) << prompts->texts().join("|").toStdString();
    // This test leaves the Interessados callback alone, so the search window would open; the
    // substitute answers in its place and records the one call.
    EXPECT_EQ(leads.chamadas.size(), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM imovels"), antes + 1);
    EXPECT_EQ(linhas("imovel_partilhas", ultimoImovel()), 1);
}

TEST_P(ImovelFormularioTest, FeaturedSlotsTakeTheSmallestFreeOneAndTheLimitHolds)
{
    // The slots of 51 to 55 are 1, 2, 0, 4 and 0, where 0 means not featured. The smallest free
    // slot is 3, which property 53 takes, and that fills the 4 the settings allow.
    for (int i = 1; i <= 5; ++i)
        imovelCriar(50 + i, {{"destaque", i == 1 ? 1 : i == 2 ? 2 : i == 4 ? 4 : 0}, {"status", "Disponível"}, {"inativo", "Não"}});
    imovelCriar(56, {{"status", "Disponível"}, {"inativo", "Sim"}});
    abrir();
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(53); }));
    ui().pagImovel->setCurrentIndex(TfrmImovel::Preview);
    ASSERT_TRUE(acionar([&] { form->PaginaPreview().DestaqueEsteImovel(); })) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(valor("SELECT destaque FROM imovels WHERE id = 53").toInt(), 3);
    EXPECT_EQ(ui().lblDestaqueTotal->text(), "4 / 4");
    // All taken: the limit, for the search's pick as for this one.
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(55); }));
    acionar([&] { form->PaginaPreview().DestaqueEsteImovel(); });
    EXPECT_EQ(prompts->texts().last(), "O limite máximo para os destaques é de: 4. Verifique o limite máximo dos destaques nas parametrizações do tavrel administrador.");
    acionar([&] { form->PaginaPreview().DestaqueAdicionar(); });
    EXPECT_EQ(prompts->texts().last(), "O limite máximo para os destaques é de: 4. Verifique o limite máximo dos destaques nas parametrizações do tavrel administrador.");
    EXPECT_EQ(valor("SELECT destaque FROM imovels WHERE id = 55").toInt(), 0);
    // An inactive property is refused with its status, which still reads "Disponível".
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(56); }));
    acionar([&] { form->PaginaPreview().DestaqueEsteImovel(); });
    EXPECT_EQ(prompts->texts().last(), "Não é possível colocar este imóvel em destaque no site!\r\nEste imóvel está com 'Status' de 'Disponível'.\r\n"
                                       "Por favor, verifique para continuar...");
    acionar([&] { form->LinkAdicionar(); });
    EXPECT_EQ(prompts->texts().last(), "Não é possível enviar este imóvel por e-mail!\r\nEste imóvel está com 'Status' de 'Disponível'.\r\n"
                                       "Por favor, verifique para continuar...");
    EXPECT_TRUE(form->Links().isEmpty());
    // The e-mail's links: each once.
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(53); }));
    // Added twice on purpose: the list must still hold the link of 53 once. A link is built with
    // the domain from the settings and the property's id.
    ASSERT_TRUE(acionar([&] { form->LinkAdicionar(); }));
    ASSERT_TRUE(acionar([&] { form->LinkAdicionar(); }));
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(54); }));
    ASSERT_TRUE(acionar([&] { form->LinkAdicionar(); }));
    EXPECT_EQ(form->Links(), QStringList({"http://www.imobiliariahorizonte.com.br/53/centro/imovel.html",
                                          "http://www.imobiliariahorizonte.com.br/54/centro/imovel.html"}));
    EXPECT_TRUE(ui().pnlLink->isVisible());
    // The links are asked for by the action's name, and the open form answers. They come back as
    // anchors joined by a paragraph mark of rich text.
    EXPECT_EQ(FormulariosAbertos::Executar("TfrmImovel.EnviarLinksEmail", {})->toString(),
              "<a href=\"http://www.imobiliariahorizonte.com.br/53/centro/imovel.html\">http://www.imobiliariahorizonte.com.br/53/centro/imovel.html</a>"
              " \\par <a href=\"http://www.imobiliariahorizonte.com.br/54/centro/imovel.html\">http://www.imobiliariahorizonte.com.br/54/centro/imovel.html</a>");
    // Removed from the list.
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(53); }));
    ui().pagImovel->setCurrentIndex(TfrmImovel::Preview);
    // DestaqueRemover works on the current row of the featured list, so 53 is located there first.
    // Its slot goes back to 0 and the total falls to 3.
    ASSERT_TRUE(form->Gravacao().destaques.locate("ID", {53}));
    ASSERT_TRUE(acionar([&] { form->PaginaPreview().DestaqueRemover(); }));
    EXPECT_EQ(valor("SELECT destaque FROM imovels WHERE id = 53").toInt(), 0);
    EXPECT_EQ(ui().lblDestaqueTotal->text(), "3 / 4");
}

TEST_P(ImovelFormularioTest, OpeningNavigatingAndClosing)
{
    imovelCriar(60, {{"endereco", "Alameda Santos"}, {"numero", "45"}});
    imovelCriar(61, {{"endereco", "Bela Cintra"}, {"numero", "900"}});
    imovelCriar(62, {{"endereco", "Consolação"}, {"numero", "12"}, {"pais", "Portugal"}, {"cep", "1000-001"}, {"uf", "Lisboa"}});
    abrir();
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(61); }));
    EXPECT_EQ(ui().txtEndereco->text(), "Bela Cintra");
    // The open form can be reached by an action name. has_value shows that a form answered; after
    // the form is destroyed, the last check finds the action no longer there.
    EXPECT_TRUE(FormulariosAbertos::Executar("TfrmImovel.AbrirImovel", {60}).has_value());
    EXPECT_EQ(ui().txtEndereco->text(), "Alameda Santos");
    EXPECT_EQ(TfrmImovel::ImovelAtualId, 60);
    ASSERT_TRUE(acionar([&] { form->Navegar("Próximo"); }));
    EXPECT_EQ(ui().txtEndereco->text(), "Bela Cintra");
    // A street typed over the shown one jumps to the first property on it.
    ui().txtEndereco->setText("cons");
    ASSERT_TRUE(acionar([&] { form->Navegar("Próximo"); })) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(imovel().value("ID").toInt(), 62);
    // Abroad: the postal code as stored, no mask.
    EXPECT_TRUE(ui().chkExterior->isChecked());
    EXPECT_EQ(ui().txtCep->text(), "1000-001");
    EXPECT_TRUE(ui().txtCep->inputMask().isEmpty());
    ASSERT_TRUE(acionar([&] { form->Navegar("Anterior"); }));
    EXPECT_FALSE(ui().chkExterior->isChecked());
    // A disabled page sends the user to the features page (the history is disabled in a locked view).
    ui().pagImovel->setTabEnabled(TfrmImovel::Historico, false);
    ui().pagImovel->setCurrentIndex(TfrmImovel::Historico);
    EXPECT_NE(ui().pagImovel->currentIndex(), TfrmImovel::Historico);
    // Closing with a change asks; Cancel keeps the form.
    definir({{"DESCRICAO", "alterado"}});
    prompts->enqueue(PromptButton::Cancel);
    form->close();
    EXPECT_TRUE(form->isVisible());
    // The change survived the Cancel, so the second close asks again and takes its own answer.
    prompts->enqueue(PromptButton::No);
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_FALSE(FormulariosAbertos::Existe("TfrmImovel.AbrirImovel"));
}

// The notes button and the media tab's mark follow the record shown (read in the request of its
// owners and brokers), and the owners' grid keeps its layout from record to record.
TEST_P(ImovelFormularioTest, TheNotesAndMediaMarksFollowTheRecordShown)
{
    for (qint32 id : {63, 64, 65}) {
        imovelCriar(id);
        // 1 + id % 2 alternates the owners: 63 and 65 get owner 2, Rui Prado, and 64 gets owner 1,
        // Carla Mendes. Neighbours differ, so a list left from the previous record would be
        // noticed.
        inserir("imovel_partilhas", {{"id", id}, {"imovel_id", id}, {"proprietario_id", 1 + id % 2}, {"porcentagem", 100.0}});
    }
    inserir("anotacaos", {{"id", 1}, {"imovel_id", 63}, {"assunto", "Chaves"}, {"descricao", "Chaves na portaria."}, {"privado", "Não"}});
    inserir("anotacaos", {{"id", 2}, {"imovel_id", 64}, {"assunto", "Visita"}, {"descricao", "Visita marcada."}, {"privado", "Não"}});
    inserir("imovel_multimidias", {{"id", 1}, {"imovel_id", 63}, {"categoria", "Fotos"}, {"posicao", 1}, {"descricao", "Fachada"}});
    inserir("imovel_multimidias", {{"id", 2}, {"imovel_id", 65}, {"categoria", "Vídeos"}, {"posicao", 1}, {"descricao", "Tour"}});
    abrir();
    // Notes are on 63 and 64 and media on 63 and 65, so the two marks change independently from
    // step to step. 63 comes back at the end to show that the marks return after having been off.
    const struct {
        qint32 id;
        bool anotacao;
        bool midia;
        const char *proprietario;
    } casos[] = {{63, true, true, "Rui Prado"}, {64, true, false, "Carla Mendes"}, {65, false, true, "Rui Prado"}, {63, true, true, "Rui Prado"}};
    DataGrid *grade = ui().grdProprietarios;
    bool primeiro = true;
    for (const auto &caso : casos) {
        // 63 is opened by id and the others are reached with Próximo, so both ways of arriving at
        // a record are covered.
        if (primeiro || caso.id == 63)
            ASSERT_TRUE(acionar([&] { form->AbrirImovel(caso.id); })) << prompts->texts().join("|").toStdString();
        else
            ASSERT_TRUE(acionar([&] { form->Navegar("Próximo"); })) << prompts->texts().join("|").toStdString();
        primeiro = false;
        ASSERT_EQ(imovel().value("ID").toInt(), caso.id);
        EXPECT_EQ(ui().btnAnotacao->property("imagem").toInt(), caso.anotacao ? 7 : 6) << caso.id;
        EXPECT_EQ(marcaVisivel(ui().pagImovel->tabIcon(TfrmImovel::Multimidia)), caso.midia) << caso.id;
        ASSERT_EQ(grade->model()->rowCount(), 1) << caso.id;
        EXPECT_EQ(grade->model()->index(0, grade->colunaDoCampo("nomerazao")).data().toString(), caso.proprietario) << caso.id;
        EXPECT_FALSE(grade->isColumnHidden(grade->colunaDoCampo("nomerazao"))) << caso.id;
        EXPECT_TRUE(grade->isColumnHidden(grade->colunaDoCampo("codigo"))) << caso.id;
    }
}

// The owners' grid shows the owners of the record shown wherever the move lands: on the neighbour
// whose lists were asked for ahead or elsewhere (before the first, by a typed street).
TEST_P(ImovelFormularioTest, TheOwnersShownAreTheRecordsWhereverTheMoveLands)
{
    for (qint32 id : {66, 67, 68}) {
        imovelCriar(id, {{"endereco", QStringLiteral("Travessa %1").arg(id)}});
        inserir("imovel_partilhas", {{"id", id}, {"imovel_id", id}, {"proprietario_id", 1 + id % 2}, {"porcentagem", 100.0}});
    }
    abrir();
    const struct {
        const char *passo;
        std::function<void()> fazer;
    } passos[] = {
        {"abre um", [&] { form->AbrirImovel(67); }},
        {"próximo", [&] { form->Navegar("Próximo"); }},
        {"anterior", [&] { form->Navegar("Anterior"); }},
        {"antes do primeiro",
         [&] {
             imovel().first();
             form->Navegar("Anterior");
         }},
        {"rua digitada",
         [&] {
             ui().txtEndereco->setText("Travessa 68");
             form->Navegar("Anterior");
         }},
    };
    DataGrid *grade = ui().grdProprietarios;
    for (const auto &passo : passos) {
        SCOPED_TRACE(passo.passo);
        ASSERT_TRUE(acionar(passo.fazer)) << prompts->texts().join("|").toStdString();
        // The test does not prescribe where a step ends. It takes the id of the record shown, asks
        // the database for that property's owner and compares the grid with it. Each property has
        // a single share, hence one row.
        const int id = imovel().value("ID").toInt();
        ASSERT_EQ(grade->model()->rowCount(), 1) << id;
        EXPECT_EQ(grade->model()->index(0, grade->colunaDoCampo("nomerazao")).data().toString(),
                  valor("SELECT nomerazao FROM proprietarios p INNER JOIN imovel_partilhas s ON s.proprietario_id = p.id WHERE s.imovel_id = :i",
                        {{"i", id}}).toString())
            << id;
    }
}

// The contract printer merges the record of the form that opened it: it must be told it is a property.
TEST_P(ImovelFormularioTest, PrintingContractsOpensThePrinterOnTheProperty)
{
    // A dialog that shows nothing: exec copies the properties the form set on it and returns
    // Rejected at once, so the click comes back without waiting for a user.
    struct Impressora : QDialog {
        QVariantMap vistos;
        int exec() override
        {
            vistos = {{"Tela", property("ImprimirContratoTela")}, {"Titulo", property("Titulo")}};
            return Rejected;
        }
    } impressora;
    Formularios::RegistrarDialogo(QStringLiteral("TfrmImprimirContrato"), [&impressora] { return &impressora; });
    imovelCriar(60, {{"endereco", "Alameda Santos"}, {"numero", "45"}});
    abrir();
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(60); }));
    ui().btnImprimirContratos->click();
    // The registration points to a local object, so it is withdrawn before the test ends.
    Formularios::Remover(QStringLiteral("TfrmImprimirContrato"));
    EXPECT_EQ(impressora.vistos.value("Tela").toString(), "Imovel") << prompts->texts().join("|").toStdString();
    EXPECT_EQ(impressora.vistos.value("Titulo").toString(), "Imóvel");
}

TEST_P(ImovelFormularioTest, OnePropertyAtATimeOpensEmpty)
{
    banco().execute("UPDATE parametrizacaos SET imovelperformance = 'Sim'");
    imovelCriar(70);
    imovelCriar(71);
    conectar();
    abrir();
    EXPECT_EQ(imovel().state(), ClientDataSet::State::Insert);
    // Two properties are stored, yet the set holds at most the new record. Opening 71 brings in
    // that property and still leaves 70 out.
    EXPECT_LE(imovel().recordCount(), 1) << "nothing but the new record";
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(71); }));
    EXPECT_EQ(imovel().recordCount(), 1);
    EXPECT_EQ(imovel().value("ID").toInt(), 71);
}

TEST_P(ImovelFormularioTest, BrokersAndAConfidentialOwnerAsAColleagueSeesThem)
{
    imovelCriar(80);
    banco().execute("UPDATE proprietarios SET confidencial = 'Sim' WHERE id = 2");
    inserir("imovel_partilhas", {{"id", 80}, {"imovel_id", 80}, {"proprietario_id", 2}, {"porcentagem", 100.0}});
    // Three brokers share the role Captador; the form names the first two, and the status text is
    // expected in red.
    const QList<std::pair<int, const char *>> papeis{{1, "Captador"}, {2, "Captador"}, {3, "Captador"}, {4, "Indicador"}, {5, "Colocador de Placa"}};
    int id = 80;
    for (const auto &[corretor, papel] : papeis)
        inserir("imovel_comissaos", {{"id", ++id}, {"imovel_id", 80}, {"corretor_id", corretor}, {"colaboradortipo", papel}});
    // Two connections are needed. The first, made as an ordinary user, completes the rights rows,
    // since the UPDATE after it changes existing rows and creates none; the second reads the
    // rights as granted.
    banco().execute("UPDATE usuarios SET administrador = 'Não' WHERE id = 1");
    conectar();
    // A colleague who works on properties: the rights rows the connection completed, granted.
    banco().execute("UPDATE usuario_permissaos SET consulta = 'Sim', inclusao = 'Sim', alteracao = 'Sim', exclusao = 'Sim', relatorio = 'Sim'"
                    " WHERE usuario_id = 1");
    conectar();
    abrir();
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(80); })) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(ui().lblCaptador1->text(), "Ana Ribeiro");
    EXPECT_EQ(ui().lblCaptador2->text(), "Bruno Lima");
    EXPECT_EQ(ui().lblIndicador->text(), "Davi Rocha");
    EXPECT_EQ(ui().lblPlaca->text(), "Elisa Prado");
    EXPECT_TRUE(ui().lblCorretoresStatus->text().contains("red"));
    EXPECT_TRUE(ui().lblConfidencial->isVisible());
    EXPECT_TRUE(form->Gravacao().partilhas.value("NOMERAZAO").toString().isEmpty()) << "the server sends no name";
    EXPECT_EQ(form->Gravacao().partilhas.value("CODIGO").toInt(), 72);
    DataGrid *grade = ui().grdProprietarios;
    // With the name withheld the columns trade places: the code is shown and the name hidden, the
    // reverse of an ordinary owner.
    EXPECT_TRUE(grade->isColumnHidden(grade->colunaDoCampo("nomerazao")));
    EXPECT_FALSE(grade->isColumnHidden(grade->colunaDoCampo("codigo")));
    // The label for a confidential owner goes away by itself, and 2.4 seconds are enough for that.
    QTest::qWait(2400);
    EXPECT_FALSE(ui().lblConfidencial->isVisible());
}

TEST_P(ImovelFormularioTest, AFailingPictureKeepsThePropertyAndOnlyThatPictureTravelsAgain)
{
    imovelCriar(90, {{"valorvenda", 300000.0}, {"dormitorio", 2}});
    inserir("imovel_partilhas", {{"id", 90}, {"imovel_id", 90}, {"proprietario_id", 1}, {"porcentagem", 100.0}});
    // A picture whose row says "falha" cannot be written.
    if (tipo() == DatabaseKind::MySQL) {
        // The trigger fires on an update, because a picture's row is updated while the picture is
        // being stored. Saving the third picture fails there, and the checks below expect no row
        // of it to remain.
        banco().execute("CREATE TRIGGER foto_falha BEFORE UPDATE ON imovel_multimidias FOR EACH ROW BEGIN IF NEW.descricao = 'falha' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha provocada'; END IF; END");
    } else {
        banco().execute("CREATE EXCEPTION foto_falha 'falha provocada'");
        banco().execute("CREATE TRIGGER foto_falha FOR imovel_multimidias BEFORE UPDATE AS BEGIN IF (NEW.descricao = 'falha') THEN "
                        "EXCEPTION foto_falha; END");
    }
    conectar();
    abrir();
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(90); }));
    QList<qint32> enviadas;
    form->Gravacao().ImagemEnviada = [&](qint32 id) { enviadas.append(id); };
    ClientDataSet &trabalho = form->Gravacao().trabalho;
    // createDataSet gives an empty set in memory in place of whatever the form had loaded. The
    // pictures get their ids from the sequence and positions 1, 2 and 3 from the growing list of
    // ids.
    trabalho.close();
    trabalho.createDataSet();
    QList<qint32> ids;
    for (const char *descricao : {"Sala", "Cozinha", "falha"}) {
        ids.append(sm->Utils().ObterId("imovel_multimidias"));
        trabalho.append();
        trabalho.setValue("ID", ids.last());
        trabalho.setValue("DESCRICAO", descricao);
        trabalho.setValue("CATEGORIA", "Fotos");
        trabalho.setValue("POSICAO", int(ids.size()));
        trabalho.setValue("MULTIMIDIA", QByteArray("\xff\xd8") + QByteArray(descricao));
        trabalho.post();
    }
    definir({{"DESCRICAO", "Com fotos"}});
    // Property and pictures are stored separately: gravar is false for the third picture, while
    // the new description and the first two pictures stay.
    EXPECT_FALSE(gravar()) << "the third picture did not go";
    EXPECT_EQ(valores("SELECT descricao FROM imovels WHERE id = 90"), QStringList{"Com fotos"}) << "the property is saved";
    EXPECT_EQ(valores("SELECT descricao FROM imovel_multimidias WHERE imovel_id = 90 ORDER BY posicao"), QStringList({"Sala", "Cozinha"}));
    EXPECT_EQ(enviadas, QList<qint32>({ids[0], ids[1]}));
    ASSERT_EQ(trabalho.recordCount(), 3) << "the working copy keeps every picture";

    enviadas.clear();
    // Record numbers start at 1. Changing the description to Quarto takes the row out of the
    // trigger's condition; the picture's bytes still end in falha, as the last check expects.
    trabalho.setRecNo(3);
    trabalho.edit();
    trabalho.setValue("DESCRICAO", "Quarto");
    trabalho.post();
    definir({{"DESCRICAO", "Com fotos, de novo"}});
    EXPECT_TRUE(gravar()) << prompts->texts().join("|").toStdString();
    EXPECT_EQ(enviadas, QList<qint32>({ids[2]})) << "only the picture the server does not have yet";
    EXPECT_EQ(valores("SELECT descricao FROM imovel_multimidias WHERE imovel_id = 90 ORDER BY posicao"), QStringList({"Sala", "Cozinha", "Quarto"}));
    EXPECT_EQ(valor("SELECT multimidia FROM imovel_multimidias WHERE id = :i", {{"i", ids[2]}}).toByteArray(), QByteArray("\xff\xd8" "falha"));
}

// The form as people see it (TAVREL_CAPTURAS, under Xvfb): a São Paulo apartment with two owners,
// three brokers and twelve features, its features page with the panel and with the summary, the
// preview with three featured properties, the clone panel, and a company abroad.
TEST_P(ImovelFormularioTest, Capturas)
{
    if (qEnvironmentVariableIsEmpty("TAVREL_CAPTURAS") || tipo() != DatabaseKind::Firebird)
        GTEST_SKIP() << "screenshots only";
    // Continues after the six options of SetUp, so these get ids 7 to 14. The twelve features
    // given to property 100 further down are options 3 to 14.
    int opcao = 6;
    for (const auto &[grupo, nome] : {std::pair{"Imóvel", "Armários embutidos"}, {"Imóvel", "Piso de madeira"}, {"Imóvel", "Closet"},
                                      {"Áreas Comuns", "Salão de festas"}, {"Áreas Comuns", "Churrasqueira"}, {"Áreas Comuns", "Portaria 24h"},
                                      {"Proximidades", "Parque Trianon"}, {"Proximidades", "Shopping"}})
        inserir("imovel_caracteristica_opcaos", {{"id", ++opcao}, {"nome", nome}, {"referente", grupo}, {"tipoapartamento", "Sim"},
                                                 {"tipocasa", "Sim"}, {"inativo", "Não"}, {"atribuirdescricao", "Não"}});
    inserir("empreendimentos", {{"id", 1}, {"nome", "Edifício Aurora"}});
    imovelCriar(100, {{"tipo", "Apartamento"}, {"imovel_subtipo_id", 2}, {"tipoendereco", "Rua"}, {"endereco", "Oscar Freire"}, {"numero", "1200"},
                      {"complemento", "Apto 81"}, {"bairro", "Jardim Paulista"}, {"cidade", "São Paulo"}, {"uf", "SP"}, {"cep", "01426-001"},
                      {"valorvenda", 1850000.0}, {"valorlocacao", 9500.0}, {"valorcondominio", 2340.75}, {"valoriptu", 612.30},
                      {"dormitorio", 3}, {"suite", 2}, {"vaga", 2}, {"banheiro", 4}, {"areautil", 152.0}, {"construida", 186.4},
                      {"tipoarea", "Retângulo"}, {"terrenoladoesquerdo", 12.5}, {"terrenofrente", 20.0}, {"terrenototalm2", 250.0},
                      {"empreendimento_id", 1}, {"destaque", 1}, {"datagravacao", QDateTime(QDate(2026, 3, 9), QTime(14, 5))},
                      {"descricao", "Cobertura com vista para o parque Trianon, terraço gourmet e duas vagas."},
                      {"descricaosite", "<h2>Cobertura nos Jardins</h2><p>Vista para o parque, <b>terraço gourmet</b> e duas vagas.</p>"}});
    // With slot 1 on property 100, slots 2 and 3 give the preview its three featured properties.
    imovelCriar(101, {{"endereco", "Haddock Lobo"}, {"numero", "595"}, {"destaque", 2}});
    imovelCriar(102, {{"endereco", "Bela Cintra"}, {"numero", "1100"}, {"destaque", 3}});
    inserir("imovel_partilhas", {{"id", 100}, {"imovel_id", 100}, {"proprietario_id", 1}, {"porcentagem", 60.0}});
    inserir("imovel_partilhas", {{"id", 101}, {"imovel_id", 100}, {"proprietario_id", 2}, {"porcentagem", 40.0}});
    int comissao = 100;
    for (const auto &[corretor, papel] : {std::pair{1, "Captador"}, {2, "Captador"}, {4, "Indicador"}})
        inserir("imovel_comissaos", {{"id", ++comissao}, {"imovel_id", 100}, {"corretor_id", corretor}, {"colaboradortipo", papel}});
    for (int i = 1; i <= 12; ++i)
        inserir("imovel_caracteristicas", {{"id", 100 + i}, {"imovel_id", 100}, {"imovel_caracteristica_opcao_id", i + 2 > 14 ? i : i + 2}});
    conectar();
    abrir();
    form->resize(1240, 760);
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(100); })) << prompts->texts().join("|").toStdString();
    QTest::qWait(300);
    capturaSalvar(*form, "imovel-principal");
    ui().pagImovel->setCurrentIndex(TfrmImovel::Aspectos);
    QTest::qWait(2500);
    capturaSalvar(*form, "imovel-aspectos-resumo");
    ASSERT_TRUE(acionar([&] { form->PaginaGeral().Alterar(); }));
    QTest::qWait(300);
    capturaSalvar(*form, "imovel-aspectos-painel");
    // The No leaves the features as stored, and property 100 is opened afresh so that the next
    // pages do not show the abandoned edit.
    prompts->enqueue(PromptButton::No);
    acionar([&] { form->PaginaGeral().Concluir(); });
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(100); }));
    ui().pagImovel->setCurrentIndex(TfrmImovel::Preview);
    QTest::qWait(2500);
    capturaSalvar(*form, "imovel-preview");
    ui().pagImovel->setCurrentIndex(TfrmImovel::Principal);
    ui().pnlClonar->show();
    QTest::qWait(300);
    capturaSalvar(*form, "imovel-clonar");
    ui().pnlClonar->hide();
    form->close();
    // The first form must be gone before conectar replaces the session and the data modules it
    // refers to.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The agency moves abroad too; the new session reads it, and property 103 with its Portuguese
    // address and postal code is shown under those settings.
    banco().execute("UPDATE parametrizacaos SET empresapais = 'Portugal', empresacidade = 'Lisboa'");
    imovelCriar(103, {{"endereco", "Avenida da Liberdade"}, {"numero", "110"}, {"pais", "Portugal"}, {"cidade", "Lisboa"}, {"uf", "Lisboa"},
                      {"cep", "1250-146"}, {"bairro", "Santo António"}});
    conectar();
    abrir();
    form->resize(1240, 760);
    ASSERT_TRUE(acionar([&] { form->AbrirImovel(103); }));
    QTest::qWait(300);
    capturaSalvar(*form, "imovel-exterior");
}

// Each test of the fixture is generated once for Firebird and once for MySQL, with
// databaseKindTestName supplying the name of the run.
INSTANTIATE_TEST_SUITE_P(Databases, ImovelFormularioTest, ::testing::Values(DatabaseKind::Firebird, DatabaseKind::MySQL), databaseKindTestName);

} // namespace
