// The restricted views of a property without a window (who sees what of a partner network's
// property and of another broker's listing), the lister's contact, and the e-mails those views
// offer; the history's double-click routes; the map's rules.
#include "client/property/ImovelHistorico.h"
#include "client/property/ImovelMapa.h"
#include "client/property/ImovelVisoes.h"
#include "tests/client/property/ImovelTesteDados.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using namespace ImovelVisoes;

// A canned answer for the questions Decidir may ask. When perguntas is given, each call adds one
// to it; the pointer is kept inside the returned function, so the counter must outlive it.
std::function<bool()> resposta(bool valor, int *perguntas = nullptr)
{
    return [valor, perguntas] {
        if (perguntas)
            ++*perguntas;
        return valor;
    };
}

TEST(ImovelVisoesTest, WhatEachViewHidesAndLocks)
{
    // One situation and the view expected for it. The table below fills the members by position,
    // so a new member has to be added to every row in the same place.
    struct Caso {
        const char *nome;
        Entrada entrada;
        bool somenteLeitura, mascarar, oculto, painel;
        QString painelTexto;
        bool rotulos, empreendimento, documentacao;
    };
    const QString recusa = QStringLiteral("O parceiro não autorizou a exibição dos dados do proprietário.");
    // A network property: only the partner's two permissions vary, and the broker questions are
    // left unassigned.
    const auto rede = [](bool endereco, bool proprietario) {
        Entrada e;
        e.daRede = true;
        e.parceiroEnderecoExibir = endereco;
        e.parceiroProprietarioExibir = proprietario;
        e.imovelId = 5;
        return e;
    };
    // An agency property seen by a freelance broker. The three answers come first, then the
    // administrator flag and the id, where 0 stands for a property not saved yet.
    const auto freelancer = [](bool lister, bool placa, bool neutro, bool administrador = false, qint32 id = 5) {
        Entrada e;
        e.freelancer = true;
        e.administrador = administrador;
        e.imovelId = id;
        e.captacaoDoCorretor = resposta(lister);
        e.captadorOuColocadorPlaca = resposta(placa);
        e.neutro = resposta(neutro);
        return e;
    };
    // In the network rows only the mask follows the address permission and only the owners' panel
    // follows the owner permission; enderecoOculto, the lock and the documentation are the same in
    // all three. The refusal text belongs to network properties alone: another broker's listing
    // shows the panel with no text. The administrator and the new property get the full view
    // although all three answers are false.
    const Caso casos[] = {
        {"network showing everything", rede(true, true), true, false, true, false, {}, false, false, true},
        {"network showing the address only", rede(true, false), true, false, true, true, recusa, false, false, true},
        {"network hiding both", rede(false, false), true, true, true, true, recusa, false, false, true},
        {"freelance lister", freelancer(true, false, false), false, false, false, false, {}, false, true, true},
        {"freelance sign placer", freelancer(false, true, false), true, false, false, false, {}, true, true, true},
        {"freelance, no brokers", freelancer(false, false, true), true, false, false, false, {}, true, true, true},
        {"freelance, another's listing", freelancer(false, false, false), true, true, true, true, {}, true, false, false},
        {"administrator", freelancer(false, false, false, true), false, false, false, false, {}, false, true, true},
        {"a new property", freelancer(false, false, false, false, 0), false, false, false, false, {}, false, true, true},
        {"agency without freelancers", Entrada{}, false, false, false, false, {}, false, true, true},
    };
    for (const Caso &c : casos) {
        const Visao v = Decidir(c.entrada);
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(v.somenteLeitura, c.somenteLeitura);
        // bloquear and iconeParceiro have no column in the table: the first must equal the
        // read-only flag, the second must follow daRede.
        EXPECT_EQ(v.bloquear, c.somenteLeitura);
        EXPECT_EQ(v.enderecoMascarar, c.mascarar);
        EXPECT_EQ(v.enderecoOculto, c.oculto);
        EXPECT_EQ(v.painelProprietarios, c.painel);
        EXPECT_EQ(v.painelTexto, c.painelTexto);
        EXPECT_EQ(v.rotulosCaptador, c.rotulos);
        EXPECT_EQ(v.empreendimentoLigado, c.empreendimento);
        EXPECT_EQ(v.documentacao, c.documentacao);
        EXPECT_EQ(v.iconeParceiro, c.entrada.daRede);
    }
}

TEST(ImovelVisoesTest, TheServerIsAskedOnlyForAFreelanceBrokerOnAnotherBrokersSavedListing)
{
    int perguntas = 0;
    Entrada e;
    e.imovelId = 5;
    // Only this question carries the counter. The calls below share it, so the count adds up over
    // all of them.
    e.captacaoDoCorretor = resposta(false, &perguntas);
    Decidir(e);
    // Being an administrator wins over being a freelancer, so this second call must not ask
    // either.
    e.freelancer = e.administrador = true;
    Decidir(e);
    EXPECT_EQ(perguntas, 0);
    e.administrador = false;
    Decidir(e);
    // The counter was still 0 after two calls, so this 1 comes from the last one: a freelancer, no
    // administrator, and a saved property.
    EXPECT_EQ(perguntas, 1);
}

TEST(ImovelVisoesTest, TheListersContactLabels)
{
    // The salesman comes first on purpose of the check: the labels must come from the row whose
    // COLABORADORTIPO is Captador, not from the first row. Ana has no EMAIL1, which tests the
    // label's start.
    auto comissoes = ComissoesMemoria({{{"NOMERAZAO", "Rui Prado"}, {"COLABORADORTIPO", "Vendedor"}, {"TELEFONE1", "1111"}},
                                       {{"NOMERAZAO", "Ana Lima"}, {"COLABORADORTIPO", "Captador"}, {"EMAIL2", "ana@casa.com"},
                                        {"TELEFONE1", "(11) 3333-1000"}, {"TELEFONE2", "(11) 99999-2000"}, {"TELEFONE3", "(11) 4444-3000"}}});
    Captador c = CaptadorRotulos(*comissoes);
    EXPECT_EQ(c.titulo, "Atenção, este imóvel pertence ao corretor: \r\nAna Lima");
    EXPECT_EQ(c.email, "Email: ana@casa.com") << "the second address alone starts the label";
    EXPECT_EQ(c.telefone, "Telefone: (11) 3333-1000 / (11) 99999-2000 / (11) 4444-3000");
    // Edits the current row, which has to be Ana's for the labels below to change.
    comissoes->edit();
    comissoes->setValue("EMAIL1", "ana@lima.com");
    comissoes->setValue("TELEFONE1", QString());
    comissoes->post();
    c = CaptadorRotulos(*comissoes);
    EXPECT_EQ(c.email, "Email: ana@lima.com; ana@casa.com");
    // With TELEFONE1 emptied, its separator goes too: the label starts at the second number.
    EXPECT_EQ(c.telefone, "Telefone: (11) 99999-2000 / (11) 4444-3000");
    // Without a Captador row the title is empty. The temporary set lives until the end of the full
    // expression, so passing it by reference works here.
    EXPECT_TRUE(CaptadorRotulos(*ComissoesMemoria({{{"NOMERAZAO", "Rui"}, {"COLABORADORTIPO", "Vendedor"}}})).titulo.isEmpty());
}

TEST(ImovelVisoesTest, TheProposalAndDeactivationEMails)
{
    // Filled by position: name, agency, phone, e-mail. They reappear in that order in the
    // proposal's signature.
    const Remetente eu{"Paula Reis", "Imobiliária Central", "(11) 3000-0000", "paula@central.com"};
    // The code A-77 goes into the subject and the text, while the id 9001 goes only into the link.
    // The address ends in a slash, and the link must still have a single one before "imovels".
    const Mensagem proposta = PropostaParceria("vendas@sul.com", "Imobiliária Sul", "A-77", "9001", "https://app.exemplo.com/", eu);
    EXPECT_EQ(proposta.para, "vendas@sul.com");
    EXPECT_EQ(proposta.assunto, "Proposta de parceria (Imóvel: A-77)");
    EXPECT_EQ(proposta.corpo, "Olá Imobiliária Sul,\n\nTenho um contato com o perfil do Imóvel de código A-77 e quero \n"
                              "propor uma parceria para uma negociação em conjunto. O que você acha?\n\nLink do imóvel: \n"
                              "https://app.exemplo.com/imovels/9001\n\nAguardo retorno.\n\nAtenciosamente,\n\nPaula Reis\n"
                              "Imobiliária Central\nTelefone: (11) 3000-0000\nEmail: paula@central.com");
    // With no web address there is no link, so the id 88 appears nowhere in the text. This
    // signature also leaves out the agency's name, unlike the proposal's.
    const Mensagem inativacao = InativacaoSolicitar("rede@sul.com", "512", "88", QString(), eu);
    EXPECT_EQ(inativacao.assunto, "Solicitação de inativação (Imóvel: 512)");
    EXPECT_EQ(inativacao.corpo, "Olá.\n\nVenho solicitar a inativação do Imóvel de código 512, pois já fechamos um negócio com o mesmo.\n\n"
                                "No aguardo.\n\nAtenciosamente,\n\nPaula Reis\nTelefone: (11) 3000-0000\nEmail: paula@central.com")
        << "without the web application's address the link lines are left out";
}

TEST(ImovelHistoricoTest, EachRowOpensItsFormBehindTheCallersGate)
{
    using ImovelHistorico::Destinar;
    // A history row and where it must lead. An invalid filtro means that the form is opened
    // without a filter, as the RESERVA rows expect. For LOCACAO the filter is 0 whatever the
    // status, while for VENDA it depends on the status, with -1 for "Pendente". The first row's
    // trailing blank in "LOCACAO " must not matter. The gate follows the data set, except that a
    // guarantor's RESERVA uses TfrmImovel.
    struct Caso {
        const char *dataSet, *tabela, *status;
        QString classe, tela, portao;
        QVariant filtro;
    } casos[] = {
        {"cdsImovelHistorico", "LOCACAO ", "Ativo", "TfrmAdministracaoLocacao", "Administração de Locação", "TfrmImovel", 0},
        {"cdsInquilinoCompradorHistorico", "LOCACAO", "Rescindido", "TfrmAdministracaoLocacao", "Administração de Locação",
         "TfrmInquilinoComprador", 0},
        {"cdsFiadorAvalistaHistorico", "VENDA", "Liquidado", "TfrmAdministracaoVenda", "Administração de Venda", "TfrmFiadorAvalista", 13},
        {"cdsImovelHistorico", "VENDA", "Ativo", "TfrmAdministracaoVenda", "Administração de Venda", "TfrmImovel", 1},
        {"cdsImovelHistorico", "VENDA", "Rescindido", "TfrmAdministracaoVenda", "Administração de Venda", "TfrmImovel", 15},
        {"cdsImovelHistorico", "VENDA", "Pendente", "TfrmAdministracaoVenda", "Administração de Venda", "TfrmImovel", -1},
        {"cdsInquilinoCompradorHistorico", "RESERVA", "", "TfrmReservaImovel", "Reserva de Imóvel", "TfrmInquilinoComprador", {}},
        {"cdsFiadorAvalistaHistorico", "RESERVA", "", "TfrmReservaImovel", "Reserva de Imóvel", "TfrmImovel", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.dataSet) + " " + c.tabela + " " + c.status);
        const auto d = Destinar(c.dataSet, c.tabela, c.status, 42);
        // Stops here when there is no destination, since the next lines dereference it.
        ASSERT_TRUE(d);
        EXPECT_EQ(d->classe, c.classe);
        EXPECT_EQ(d->tela, c.tela);
        EXPECT_EQ(d->portao, c.portao);
        // The filter goes before the record id: the guarantor's settled sale gives {13, 42}, a
        // reservation just {42}.
        EXPECT_EQ(d->argumentos, c.filtro.isValid() ? QVariantList({c.filtro, 42}) : QVariantList({42}));
    }
    // An unknown table gives no destination at all, not a default form.
    EXPECT_FALSE(Destinar("cdsImovelHistorico", "OUTRA", "", 1));
}

TEST(ImovelMapaTest, TheAddressSearchedForTheProperty)
{
    using ImovelMapa::EnderecoTexto;
    // The address is filled by position: city, street type, street, number, district, state,
    // country, and last the city used when the first is empty. A blank street or "Não informado"
    // falls back to district, city and country, without the state. With no city of its own the
    // property is searched as "Campinas, Brasil", its street dropped, and with neither city the
    // text is empty.
    struct Caso {
        ImovelMapa::Endereco e;
        QString texto;
    } casos[] = {
        {{"São Paulo", "Rua", "Augusta", "1200", "Consolação", "SP", "Brasil", "Campinas"}, "Rua Augusta, 1200, São Paulo, SP, Brasil"},
        {{"São Paulo", "Outros", "Não informado", "s/n", "Consolação", "SP", "Brasil", ""}, "Consolação, São Paulo, Brasil"},
        {{"São Paulo", "Rua", "  ", "", "Bela Vista", "SP", "Brasil", ""}, "Bela Vista, São Paulo, Brasil"},
        {{"", "Rua", "Augusta", "1", "", "", "Brasil", "Campinas"}, "Campinas, Brasil"},
        {{"", "Rua", "Augusta", "1", "", "", "Brasil", ""}, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(EnderecoTexto(c.e), c.texto);
}

TEST(ImovelMapaTest, CoordinatePairsAndWhatIsAnAddress)
{
    using ImovelMapa::CoordenadasPar;
    // Blanks around each part are dropped, and the digits come back as text, unchanged.
    EXPECT_EQ(CoordenadasPar(" -23.5505199 ,-46.6333094 "), std::make_optional(std::pair<QString, QString>{"-23.5505199", "-46.6333094"}));
    EXPECT_EQ(CoordenadasPar("10,20"), std::make_optional(std::pair<QString, QString>{"10", "20"}));
    // Refused in turn: plain text, decimal commas, a number with two points, a missing comma, an
    // empty text and three parts.
    for (const char *endereco : {"Rua Augusta, SP", "-23,5; -46,6", "1.2.3, 4", "-23.5 -46.6", "", "23.5, -46.6, 7"})
        EXPECT_FALSE(CoordenadasPar(endereco)) << endereco;
}

TEST(ImovelMapaTest, StoredPositionsAndTheHiddenAddressOffsetUnderABrazilianLocale)
{
    // A default-constructed QLocale copies the current default. That default is process-wide, so
    // it is kept here to be put back at the end of the test.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Shown address: the stored text is used as it is, with a marker and the stored zoom.
    const auto exibido = ImovelMapa::InicioArmazenado("-23.5505199", "-46.6333094", "17", false);
    ASSERT_TRUE(exibido);
    EXPECT_EQ(exibido->latitude, "-23.5505199");
    EXPECT_TRUE(exibido->marcador);
    EXPECT_EQ(exibido->zoom, 17);
    // Hidden address: 0.003 is added to both coordinates, so -23.5505199 becomes -23.5475199 and
    // -46.6333094 becomes -46.6303094, and no marker is set. The empty zoom gives 15.
    const auto oculto = ImovelMapa::InicioArmazenado("-23.5505199", "-46.6333094", "", true);
    ASSERT_TRUE(oculto);
    EXPECT_EQ(oculto->latitude, "-23.5475199");
    EXPECT_EQ(oculto->longitude, "-46.6303094");
    EXPECT_FALSE(oculto->marcador);
    EXPECT_EQ(oculto->zoom, 15);
    // The numbers go into a script, where a comma would separate arguments, so they need a decimal
    // point even under the Brazilian locale.
    EXPECT_TRUE(ImovelMapa::Pagina(*oculto, {}).contains("LatLng(-23.5475199, -46.6303094, false);"));
    // One missing coordinate is enough to have no stored position.
    EXPECT_FALSE(ImovelMapa::InicioArmazenado("", "-46.6", "15", false));
    EXPECT_FALSE(ImovelMapa::InicioArmazenado("-23,55", "-46,63", "15", false)) << "a comma is no decimal point in these columns";
    QLocale::setDefault(antes);
}

TEST(ImovelMapaTest, ThePageCarriesTheSettingsAsScriptTextOnly)
{
    // The tile address, the credit line and the geocoder, in that order. The credit holds both
    // kinds of quotes and a closing script tag, the characters that could break a script text.
    const ImovelMapa::Servicos servicos{"http://127.0.0.1:8123/{z}/{x}/{y}.png", "D'Ávila \"x\" </script><b>", ""};
    const QString pagina = ImovelMapa::Pagina({"-23.5", "-46.6", true, 9}, servicos);
    // Double quotes are escaped and "</" becomes "<\/", which a script reads as the same text but
    // HTML does not take as a closing tag. The apostrophe needs no escape inside double quotes.
    EXPECT_TRUE(pagina.contains(R"(var telhas = "http://127.0.0.1:8123/{z}/{x}/{y}.png", atribuicao = "D'Ávila \"x\" <\/script><b>";)"));
    // The three are the page's own closing tags; an unescaped credit line would make them four.
    EXPECT_EQ(pagina.count("</script>"), 3) << "the credit line ends no script";
    EXPECT_TRUE(pagina.contains("setView([0, 0], 9);"));
    EXPECT_TRUE(pagina.contains("LatLng(-23.5, -46.6, true);"));
    EXPECT_FALSE(ImovelMapa::Pagina({}, servicos).contains("LatLng(-")) << "without a point the map starts on the world";
}

TEST(ImovelMapaTest, TheGeocoderAndTheSavedPosition)
{
    const ImovelMapa::Servicos servicos{"", "", "http://127.0.0.1:9/busca?q={texto}&format=json"};
    // The text is percent-encoded as UTF-8, so Á gives %C3%81, and the ampersand gives %26 and
    // cannot start a new query parameter.
    EXPECT_EQ(ImovelMapa::GeocodificadorEndereco(servicos, "Rua D'Ávila, 10 & 11"),
              "http://127.0.0.1:9/busca?q=Rua%20D%27%C3%81vila%2C%2010%20%26%2011&format=json");
    // With no geocoder configured there is no address to call.
    EXPECT_TRUE(ImovelMapa::GeocodificadorEndereco({}, "x").isEmpty());
    // The first result is taken and the rest are ignored; the coordinates stay text.
    const auto achado = ImovelMapa::GeocodificadorLer(R"([{"lat": "-23.5613", "lon": "-46.6565"}, {"lat": "1", "lon": "2"}])");
    EXPECT_EQ(achado.ponto, std::make_optional(std::pair<QString, QString>{"-23.5613", "-46.6565"}));
    EXPECT_EQ(ImovelMapa::GeocodificadorLer("[]").motivo, "ZERO_RESULTS");
    // A reply that is not JSON gives no point.
    EXPECT_FALSE(ImovelMapa::GeocodificadorLer("<html>").ponto);
    EXPECT_FALSE(ImovelMapa::Leitura(std::nullopt)) << "a map never moved keeps what is stored";
    // Coordinates are stored with at most seven decimals, so -23.55051993456 gives -23.5505199,
    // and without padding, so -46.6 stays as it is.
    const auto lido = ImovelMapa::Leitura(ImovelMapa::Relato{-23.55051993456, -46.6, 9});
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->latitude, "-23.5505199");
    EXPECT_EQ(lido->longitude, "-46.6");
    EXPECT_EQ(lido->altitude, 9);
}

} // namespace
