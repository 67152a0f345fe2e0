// The data modules' rules for the rows the forms show: partner and captured-only texts, the delayed
// panel refresh, the payable's detail panel and the tolerant copy of a server method's table; forms
// opened by name with their operations.
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/ModulosRegras.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/rpc/client/RemoteConnection.h"
#include "tests/support/JanelasTeste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Checks the rules that decide what the client's forms show and how row moves reach them. The
// text, caption and panel rules are called directly with small tables of cases. The delayed
// refresh runs first on a fake clock, then through real data sets and the event loop. In the data
// set tests a plain QObject plays the form: an operation is registered under its name, the cursor
// moves, and a counter shows whether the call arrived before and after that object is destroyed.
// The last test does the same with a form opened by name, and it changes registries shared by the
// whole program, so it has to undo them before it ends.
TEST(ModulosRegras, PartnerAndCapturedOnlyTexts)
{
    using Exibe = std::function<std::optional<bool>()>;
    const Exibe compartilha = [] { return std::optional<bool>(true); };
    const Exibe oculta = [] { return std::optional<bool>(false); };
    const Exibe desconhecido = [] { return std::optional<bool>(); };
    // Also used in the case without a network: the expected text there is the plain address, so
    // the partner list must not be asked at all. Asking it would throw and give "Erro".
    const Exibe falha = []() -> std::optional<bool> { throw AppError(QStringLiteral("rede fora do ar")); };
    struct Caso {
        // Printed when a case fails, since the expected texts alone repeat between cases.
        const char *nome;
        bool rede;
        Exibe exibe;
        const char *lead, *endereco;
    };
    const Caso casos[] = {
        {"no network", false, falha, "Rua A", "Rua A"},
        {"partner shares", true, compartilha, "Rua A", "Rua A"},
        {"partner hides", true, oculta, "", "Não informado"},
        {"unknown partner", true, desconhecido, "Erro", "Erro"},
        {"failing partner list", true, falha, "Erro", "Erro"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(PreCadastroTexto(QStringLiteral("Rua A"), c.rede, c.exibe), QString::fromUtf8(c.lead)) << c.nome;
        // With captured-only off, the last callback's false must not matter: the first two cases
        // still expect "Rua A".
        EXPECT_EQ(ImovelEnderecoTexto(QStringLiteral("Rua A"), c.rede, c.exibe, false, [] { return false; }),
                  QString::fromUtf8(c.endereco))
            << c.nome;
    }
    // Captured only, no network: the user's own captures show their address.
    EXPECT_EQ(ImovelEnderecoTexto(QStringLiteral("Rua A"), false, falha, true, [] { return true; }), "Rua A");
    // Same call, but the property is not the user's own capture, so the address is withheld even
    // without a network.
    EXPECT_EQ(ImovelEnderecoTexto(QStringLiteral("Rua A"), false, falha, true, [] { return false; }), "Não informado");
    // A failure while finding out whose capture it is becomes the text "Erro" instead of an
    // exception reaching the form.
    EXPECT_EQ(ImovelEnderecoTexto(QStringLiteral("Rua A"), false, falha, true,
                                  []() -> bool { throw AppError(QStringLiteral("sem conexão")); }),
              "Erro");
}

// Ten moves through the list, then quiet: one refresh, 500 ms after the last move.
TEST(ModulosRegras, TheRentalPanelRefreshesOnceAfterTheLastMove)
{
    int agora = 0;           // ms on the fake clock
    // Empty means that no timer is running. Starting overwrites it, so a new request replaces the
    // earlier deadline.
    std::optional<int> alvo; // when the fake timer fires
    int atualizacoes = 0;
    std::vector<int> momentos;
    // Takes the interval, the pair of functions that start and stop the timer, and the refresh
    // itself. Passing the timer in is what lets the test run without waiting.
    AtualizacaoAdiada painel(500, {[&](int ms) { alvo = agora + ms; }, [&] { alvo.reset(); }}, [&] {
        ++atualizacoes;
        momentos.push_back(agora);
    });
    const auto avancar = [&](int ms) {
        // Walks one millisecond at a time so that a deadline cannot be jumped over. The end is
        // excluded: a timer due exactly at fim fires at the start of the next call.
        for (int fim = agora + ms; agora < fim; ++agora)
            if (alvo && *alvo == agora)
                painel.Disparou();
    };
    for (int i = 0; i < 10; ++i) {
        // Every request must restart the wait. If the first deadline of 500 were kept, it would
        // fire during the fifth step, between 480 and 600, and the count below would not be 0.
        painel.Solicitar();
        avancar(120); // faster than the interval
    }
    EXPECT_EQ(atualizacoes, 0);
    avancar(2000);
    EXPECT_EQ(atualizacoes, 1);
    // The moves come at 0, 120, and so on up to 9 * 120 = 1080, so the refresh is due at 1580. The
    // clock stands at 1200 after the loop and the 2000 ms advance passes that moment.
    EXPECT_EQ(momentos, std::vector<int>{1080 + 500});
    // Nothing but the stop function empties alvo, so this shows that it was called.
    EXPECT_FALSE(alvo.has_value()) << "the timer stops after its refresh";
}

// Both contract lists: a run of moves reaches the open administration once, after the cursor stopped;
// nothing while it moves, and nothing once the form has gone.
TEST(ModulosRegras, ContractListsRefreshTheirPanelOnceTheCursorStops)
{
    // Declared before the modules that are built on it, so it is destroyed after them.
    RemoteConnection semUso;
    ModulosCliente modulos(semUso);
    const DataPacket linhas{{FieldDef{QStringLiteral("ID"), FieldType::Integer}}, {{1}, {2}, {3}, {4}}};
    // Keeps the event loop running while it waits. A plain sleep would block this thread, and Qt
    // timers due in it would not be delivered.
    const auto esperar = [](int ms) {
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    for (const auto &[lista, operacao] : {std::pair{"cdsAdmLocacao", "TfrmAdministracaoLocacao.ExibirDadosPainel"},
                                          std::pair{"cdsAdmVenda", "TfrmAdministracaoVenda.ExibirDadosPainel"}}) {
        ClientDataSet &ds = modulos.DMA().dataSet(QString::fromLatin1(lista));
        ds.loadPacket(linhas);
        int chamadas = 0;
        auto formulario = std::make_unique<QObject>();
        // Registered after the rows are loaded, so the counter sees nothing that loading itself
        // may trigger.
        FormulariosAbertos::Registrar(formulario.get(), QString::fromLatin1(operacao), [&] { ++chamadas; });
        ds.next();
        ds.next();
        ds.next();
        EXPECT_EQ(chamadas, 0) << lista << " while the cursor moves";
        esperar(1200);
        EXPECT_EQ(chamadas, 1) << lista;
        // A second quiet period, to catch a timer that goes on repeating.
        esperar(700);
        EXPECT_EQ(chamadas, 1) << lista << " once, not again";
        ds.prior();
        // The form goes while the refresh asked for by prior() is still pending. The wait that
        // follows is as long as the one that delivered the first refresh, so a late call would
        // show in the counter.
        formulario.reset();
        esperar(1200);
        EXPECT_EQ(chamadas, 1) << lista << " after its form closed";
        ds.close();
    }
}

TEST(ModulosRegras, ThePayablesDetailPanelIsAnOwnersDocumentOfNoContract)
{
    struct Caso {
        QVariant locacao, venda, proprietario;
        bool exibe;
    };
    // An owner alone shows the panel. A rental or a sale contract hides it even with the same
    // owner, and so does having no owner.
    const Caso casos[] = {
        {QVariant(), QVariant(), 5, true},
        {3, QVariant(), 5, false},
        {QVariant(), 4, 5, false},
        {QVariant(), QVariant(), QVariant(), false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DetalhesPainelExibir(c.locacao, c.venda, c.proprietario), c.exibe)
            << c.locacao.toString().toStdString() << "/" << c.venda.toString().toStdString();
    EXPECT_EQ(EnderecoLegenda(QStringLiteral("Rua das Flores, 100")), "Rua das Flores, 100..."); // 19 characters
    // The text is cut to its first 20 characters, "Avenida Brasil, 2000", before the dots. The
    // dots are added even when nothing was cut, as the 19-character address above shows.
    EXPECT_EQ(EnderecoLegenda(QStringLiteral("Avenida Brasil, 2000 - Centro")), "Avenida Brasil, 2000...");
    EXPECT_EQ(EnderecoLegenda(QString()), "(Nenhum)");
}

TEST(ModulosRegras, ACellThatDoesNotFitBecomesNullAndTheRowStays)
{
    ClientDataSet ds;
    ds.setObjectName(QStringLiteral("cdsParceiros"));
    // The target wants a number where the source carries text, so each ID has to be converted: "7"
    // fits and "sete" does not. NOME is not declared here, yet it can be read after the copy.
    ds.addField(ClientField::data(QStringLiteral("ID"), FieldType::Integer));
    DataPacket leitor{{FieldDef{QStringLiteral("ID"), FieldType::String, 10}, FieldDef{QStringLiteral("NOME"), FieldType::String, 40}},
                      {{QStringLiteral("7"), QStringLiteral("Imobiliária Sul")}, {QStringLiteral("sete"), QStringLiteral("Norte")}}};
    DBXReaderCopiar(leitor, ds);
    // Stops the test here if a row was dropped, since the checks below step through both.
    ASSERT_EQ(ds.recordCount(), 2);
    ds.first();
    EXPECT_EQ(ds.value(QStringLiteral("ID")).toInt(), 7);
    ds.next();
    EXPECT_TRUE(ds.isNull(QStringLiteral("ID")));
    EXPECT_EQ(ds.value(QStringLiteral("NOME")).toString(), "Norte");

    // A declared field that the source lacks is not tolerated like a bad cell: the copy throws and
    // the data set stays closed.
    ClientDataSet outro;
    outro.addField(ClientField::data(QStringLiteral("CODIGO"), FieldType::Integer));
    EXPECT_THROW(DBXReaderCopiar(leitor, outro), AppError);
    EXPECT_FALSE(outro.isActive());

    // Drops the rows but keeps the data set open with both fields.
    DataSetDesconectarDoServidor(ds);
    EXPECT_TRUE(ds.isActive() && ds.isEmpty());
    EXPECT_EQ(ds.fieldCount(), 2);
}

// A move in each data set reaches its form's operation while the form is open, and nothing after the
// form has gone.
TEST(ModulosRegras, RowMovesReachTheOpenFormsOperation)
{
    RemoteConnection semUso;
    ModulosCliente modulos(semUso);
    struct Caso {
        // A reference, so the module can still be used through a const Caso; modulos has to
        // outlive the table.
        ModuloDados &modulo;
        const char *dataSet, *operacao;
    };
    const Caso casos[] = {
        {modulos.DMA(), "cdsReservaImovel", "TfrmReservaImovel.StatusReserva"},
        {modulos.DMA(), "cdsLocacaoTaxaAdm", "TfrmLocacaoImovel.GridTaxaAdmLocacaoAtualizar"},
        {modulos.DMC(), "cdsAnotacao", "TfrmImovelVisita.AlteracoesGravar"},
        {modulos.DMC(), "cdsImovel", "TfrmImovel.ImovelExterior"},
        {modulos.DMF(), "cdsCtaReceberAberto", "TfrmRecebimentoAberto.BoletoNumeroProteger"},
        {modulos.DMF(), "cdsCtaReceberDet", "TfrmContaReceber.PainelReajusteExibir"},
        {modulos.DMO(), "cdsPesquisaImovel", "TfrmPesquisaImovel.CalendarioDatasAtualizar"},
    };
    const DataPacket linhas{{FieldDef{QStringLiteral("ID"), FieldType::Integer}}, {{1}, {2}, {3}}};
    for (const Caso &c : casos) {
        ClientDataSet &ds = c.modulo.dataSet(QString::fromLatin1(c.dataSet));
        ds.loadPacket(linhas);
        int chamadas = 0;
        auto formulario = std::make_unique<QObject>();
        FormulariosAbertos::Registrar(formulario.get(), QString::fromLatin1(c.operacao), [&] { ++chamadas; });
        ds.next();
        // Checked without running the event loop: these operations are called during the move
        // itself, unlike the delayed panels above.
        EXPECT_EQ(chamadas, 1) << c.dataSet;
        formulario.reset();
        ds.next();
        EXPECT_EQ(chamadas, 1) << c.dataSet << " after its form closed";
        ds.close();
    }

    // Leaving a beneficiary row lifts the filter of the beneficiaries' bank accounts.
    ClientDataSet &contas = modulos.DMO().dataSet(QStringLiteral("cdsLookupBeneficiarioContaBancaria"));
    contas.loadPacket(linhas);
    // Lets through one row of three, ID 2, so a count of 3 afterwards proves that the filter was
    // really lifted.
    contas.setFilter([](const RecordValues &r) { return r.value(QStringLiteral("ID")).toInt() == 2; });
    contas.setFiltered(true);
    ClientDataSet &beneficiarios = modulos.DMA().dataSet(QStringLiteral("cdsLocacaoBeneficiario"));
    beneficiarios.loadPacket(linhas);
    beneficiarios.next();
    EXPECT_FALSE(contas.filtered());
    EXPECT_EQ(contas.recordCount(), 3);
}

} // namespace

TEST(ModulosRegras, FormsOfOtherAreasOpenByNameAndAnswerOperationsWithArguments)
{
    aplicacaoJanelas();
    // A form the program lacks is a fault of the program, naming the form, wherever it is asked for.
    const auto falha = [](const std::function<void()> &pedido) {
        try {
            pedido();
        } catch (const Formularios::FormularioAusente &e) {
            return QString::fromUtf8(e.what());
        }
        // Reached when nothing was thrown; the empty text then fails the comparison with the
        // expected message.
        return QString();
    };
    const QString ausente = QStringLiteral("Falha interna do Tavrel: o formulário \"TfrmTesteInexistente\" não faz parte deste programa. "
                                           "Informe o suporte.");
    EXPECT_EQ(falha([] { Formularios::Abrir(QStringLiteral("TfrmTesteInexistente")); }), ausente);
    // The lookup itself throws, before there is a factory to call.
    EXPECT_EQ(falha([] { Formularios::Obter(QStringLiteral("TfrmTesteInexistente")); }), ausente);
    EXPECT_EQ(falha([] { Formularios::ExibirCom(QStringLiteral("TfrmTesteInexistente"), {}); }), ausente);

    // Built: the main window's opener makes the form, which offers its operation while open.
    std::unique_ptr<QWidget> aberto;
    QVariantList recebidos;
    Formularios::Registrar(QStringLiteral("TfrmTeste"), [] { return new QWidget; });
    // The opener captures locals of this test by reference, so it must be cleared before they go
    // out of scope.
    Formularios::AbridorDefinir([&](const QString &classe) {
        // Opening again returns the form that is already there and does not register its operation
        // twice.
        if (!aberto) {
            aberto.reset(Formularios::Obter(classe)());
            FormulariosAbertos::Registrar(aberto.get(), QStringLiteral("TfrmTeste.AbrirRegistro"),
                                          [&](const QVariantList &argumentos) {
                                              recebidos = argumentos;
                                              return QVariant(argumentos.value(0).toInt() * 2);
                                          });
        }
        return aberto.get();
    });
    // Opens the form through the opener, then runs the operation with the arguments: 21 comes back
    // as 42.
    EXPECT_EQ(Formularios::AbrirExecutar(QStringLiteral("TfrmTeste"), QStringLiteral("TfrmTeste.AbrirRegistro"), {21}),
              QVariant(42));
    EXPECT_EQ(recebidos, QVariantList{21});
    EXPECT_TRUE(FormulariosAbertos::Existe(QStringLiteral("TfrmTeste.AbrirRegistro")));

    // The form closed: its operations go with it.
    aberto.reset();
    EXPECT_FALSE(FormulariosAbertos::Existe(QStringLiteral("TfrmTeste.AbrirRegistro")));
    // Running an operation of a closed form gives an empty result, not an exception.
    EXPECT_FALSE(FormulariosAbertos::Executar(QStringLiteral("TfrmTeste.AbrirRegistro"), {1}).has_value());
    // Clears the opener and the registration, which would otherwise outlive the test. The name
    // then counts as missing again.
    Formularios::AbridorDefinir({});
    Formularios::Remover(QStringLiteral("TfrmTeste"));
    EXPECT_THROW(Formularios::Abrir(QStringLiteral("TfrmTeste")), Formularios::FormularioAusente);
}
