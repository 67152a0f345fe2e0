/*
 * Tests the service calls around leads: their search profiles, the release of leads left idle, and
 * the handover of their records to a tenant. Two neighbouring services are covered as well, the
 * advertising channels with their JSON definitions and the list of owners' nationalities. Rows go
 * straight into the database, the calls go through the client, and the effects are read back by
 * SQL where the service returns nothing. Tests that depend on age take the time from the server
 * and place their rows around it.
 */
#include "tests/server/services/ServicoTeste.h"

#include "platform/core/BrFormat.h"

#include <QDate>
#include <QDateTime>

namespace {

class TServidorPreCadastroTest : public ServicoTeste {
protected:
    // Inserts an active lead held by broker 5. The map is merged over these defaults, so a test
    // can override a column, even with a null.
    void lead(int id, const QVariantMap &valores = {})
    {
        QVariantMap linha{{"id", id}, {"nomerazao", QString("Lead %1").arg(id)}, {"telefone1", "1"}, {"interessado", "Compra"},
                          {"valorinicial", 0}, {"valorfinal", 0}, {"areainicial", 0}, {"areafinal", 0}, {"areaterinicial", 0},
                          {"areaterfinal", 0}, {"dormitorio", 0}, {"tipoimovel", "Casa"}, {"inativo", "Não"}, {"corretor_id", 5}};
        linha.insert(valores);
        inserir("precadastros", linha);
    }
    // Gives the first column of the first row. A missing row and a null column both come back as a
    // null value, so callers cannot tell them apart.
    QVariant campo(const QString &sql)
    {
        Reader r = banco().query(sql);
        return r.next() ? r.value(0) : QVariant();
    }
    // Taken from the server so that the ages of the leads are measured against its clock and not
    // the test machine's.
    QDateTime horaServidor()
    {
        return *BrFormat::parseDateTime(resultado<QString>("TServidorUtils.ServidorHora"));
    }
};

TEST_P(TServidorPreCadastroTest, ProfilesAndTheirNeighbourhoods)
{
    inserir("precadastro_perfils", {{"id", 1}, {"precadastro_id", 1}, {"interessado", "Compra"}, {"tipoimovel", "Casa"}, {"dormitorio", 3}});
    // A profile without an interest. In the list of interests it is expected as an empty text,
    // beside the two real ones.
    inserir("precadastro_perfils", {{"id", 2}, {"precadastro_id", 1}, {"interessado", QVariant()}, {"tipoimovel", "Apartamento"}});
    inserir("precadastro_perfils", {{"id", 3}, {"precadastro_id", 2}, {"interessado", "Locação"}});
    inserir("precadastro_perfil_bairros", {{"id", 1}, {"precadastro_perfil_id", 1}, {"bairro", "Centro"}});
    inserir("precadastro_perfil_bairros", {{"id", 2}, {"precadastro_perfil_id", 1}, {"bairro", "Batel"}});
    inserir("precadastro_perfil_bairros", {{"id", 3}, {"precadastro_perfil_id", 2}, {"bairro", "Ahú"}});

    QStringList interesses = coluna(resultado<DataPacket>("TServidorPreCadastro.Interesses"), "interessado");
    // Sorted here because the order of the answer is not part of what is checked.
    interesses.sort();
    EXPECT_EQ(interesses, (QStringList{"", "Compra", "Locação"}));
    const DataPacket perfis = resultado<DataPacket>("TServidorPreCadastro.Perfis", 1);
    QStringList tipos = coluna(perfis, "tipoimovel");
    tipos.sort();
    EXPECT_EQ(tipos, (QStringList{"Apartamento", "Casa"}));
    for (const char *nome : {"id", "interessado", "tipoimovel", "valorinicial", "valorfinal", "suite", "dormitorio", "vaga", "areainicial",
                             "areafinal", "areaterinicial", "areaterfinal", "areautilinicial", "areautilfinal"})
        EXPECT_GE(perfis.fieldIndex(nome), 0) << nome;
    // With the fourteen names found above, this count means that the packet has those fields and
    // no others.
    EXPECT_EQ(perfis.fields.size(), 14);

    // "Centro" was inserted first, so the neighbourhoods are joined in alphabetical order and not
    // by id.
    EXPECT_EQ(resultado<QString>("TServidorPreCadastro.PerfilBairros", 1), "Batel, Centro");
    EXPECT_EQ(resultado<QString>("TServidorPreCadastro.PerfilBairros", 2), "Ahú");
    EXPECT_EQ(resultado<QString>("TServidorPreCadastro.PerfilBairros", 3), "");
}

TEST_P(TServidorPreCadastroTest, LeadsNotWorkedOnForDaysLoseTheirBroker)
{
    const QDateTime agora = horaServidor();
    const QDateTime limite = agora.addDays(-3);
    // One hour past the limit of three days, while the next lead is one hour short of it. The
    // margin keeps the test's own running time from changing the outcome.
    lead(1, {{"dataatualizacao", limite.addSecs(-3600)}});
    lead(2, {{"dataatualizacao", limite.addSecs(3600)}});
    lead(3, {{"dataatualizacao", limite.addDays(-10)}, {"inativo", "Sim"}});
    // A lead without an update date has no age to compare and is expected to keep its broker.
    lead(4, {{"dataatualizacao", QVariant()}});
    lead(5, {{"dataatualizacao", limite.addDays(-1)}});
    // The days are the agency's settings; the caller's (0 would free every lead) are not taken.
    banco().execute("UPDATE parametrizacaos SET precadastrodisponibilizardias = 3");
    // The argument 0 must have no effect. If it were used as the number of days, lead 2 would lose
    // its broker as well.
    chamar("TServidorPreCadastro.DisponibilizarPreCadastroSemRetorno", 0);
    QStringList comCorretor;
    Reader r = banco().query("SELECT id FROM precadastros WHERE corretor_id IS NOT NULL ORDER BY id");
    while (r.next())
        comCorretor.append(r.value(0).toString());
    EXPECT_EQ(comCorretor, (QStringList{"2", "3", "4"})) << "recent, inactive and never-worked leads keep their broker";

    chamar("TServidorPreCadastro.DataAtualizacaoRefresh", 1);
    const QDateTime gravada = campo("SELECT dataatualizacao FROM precadastros WHERE id = 1").toDateTime();
    // The two times are read by separate calls, so up to a minute of difference is allowed in
    // either direction.
    EXPECT_LE(std::abs(gravada.secsTo(horaServidor())), 60) << gravada.toString().toStdString();
    chamar("TServidorPreCadastro.DefinirStatusVisualizado", 2);
    EXPECT_EQ(campo("SELECT status FROM precadastros WHERE id = 2").toString(), "Visualizado");
    EXPECT_TRUE(campo("SELECT status FROM precadastros WHERE id = 1").isNull());
}

TEST_P(TServidorPreCadastroTest, WhatHungOnTheLeadPassesToTheTenantWhole)
{
    // Two leads with one record of each kind. Only one lead is transferred at a time, so the other
    // shows that its rows stay put.
    for (int id : {1, 2}) {
        inserir("anotacaos", {{"id", id}, {"precadastro_id", id}, {"descricao", "nota"}});
        inserir("contarecebers", {{"id", id}, {"precadastro_id", id}, {"documento", "R"}});
        inserir("contapagars", {{"id", id}, {"precadastro_id", id}, {"documento", "P"}, {"datacompetencia", QDate(2024, 1, 1)},
                                {"dataemissao", QDate(2024, 1, 1)}, {"parcelamento_id", 1}, {"valor", 0}});
        inserir("reservas", {{"id", id}, {"precadastro_id", id}, {"imovel_id", 1}, {"interesse", "Venda"}});
    }
    // Gives "id:lead:tenant" for each row, with a null as an empty part. "1::9" is row 1 detached
    // from its lead and attached to tenant 9.
    const auto passou = [&](const char *tabela) {
        QStringList linhas;
        Reader r = banco().query(QString("SELECT id, precadastro_id, inquilinocomprador_id FROM %1 ORDER BY id").arg(tabela));
        const auto texto = [&](int i) { return r.value(i).isNull() ? QString() : r.value(i).toString(); };
        while (r.next())
            linhas.append(QString("%1:%2:%3").arg(texto(0), texto(1), texto(2)));
        return linhas;
    };
    chamar("TServidorPreCadastro.TransferirAnotacao", 1, 9);
    chamar("TServidorPreCadastro.TransferirReserva", 1, 9);
    EXPECT_EQ(passou("anotacaos"), (QStringList{"1::9", "2:2:"}));
    EXPECT_EQ(passou("reservas"), (QStringList{"1::9", "2:2:"}));

    chamar("TServidorPreCadastro.TransferirFinanceiro", 2, 8);
    EXPECT_EQ(passou("contarecebers"), (QStringList{"1:1:", "2::8"}));
    EXPECT_EQ(passou("contapagars"), (QStringList{"1:1:", "2::8"}));

    // Makes updates of the payables fail from here on, so it has to follow the transfer that is
    // expected to work. The next call is then interrupted between its two tables.
    falhaProvocar("contapagars", "UPDATE");
    EXPECT_TRUE(erro("TServidorPreCadastro.TransferirFinanceiro", 1, 9).contains("falha provocada"));
    EXPECT_EQ(passou("contarecebers"), (QStringList{"1:1:", "2::8"})) << "the receivables' move was undone";
}

TEST_P(TServidorPreCadastroTest, ChannelsAndTheirAdvertisementKinds)
{
    // The kinds come from a list under "tipos" or "anuncios", joined by semicolons, and a number
    // in it becomes text. An empty list or an empty text gives "", whereas an object with neither
    // key, a value that is not a list, or broken JSON is refused.
    struct Caso {
        const char *definicoes;
        const char *tipos;    // nullptr: refused
    } casos[] = {
        {R"({"tipos":["Destaque","Lançamento"]})", "Destaque;Lançamento"},
        {R"({"anuncios":["Simples","Super"],"outro":1})", "Simples;Super"},
        {R"({"tipos":[]})", ""},
        {R"({"tipos":[1,"Vitrine"]})", "1;Vitrine"},
        {"", ""},
        {R"(["Destaque"])", nullptr},
        {R"({"tipos":"Destaque"})", nullptr},
        {"{}", nullptr},
        {"não é JSON", nullptr},
    };
    int id = 0;
    for (const Caso &c : casos) {
        inserir("veiculocomunicacaos", {{"id", ++id}, {"nome", QString("Canal %1").arg(id)}, {"inativo", "Não"}, {"definicoes", c.definicoes}});
        if (c.tipos)
            EXPECT_EQ(resultado<QString>("TServidorVeiculoComunicacao.VeiculoComunicacaoDefinicoes", id), QString::fromUtf8(c.tipos)) << c.definicoes;
        else
            EXPECT_FALSE(erro("TServidorVeiculoComunicacao.VeiculoComunicacaoDefinicoes", id).isEmpty()) << c.definicoes;
    }
    // A channel with null definitions and an unknown id both answer with an empty text, not an
    // error.
    inserir("veiculocomunicacaos", {{"id", 20}, {"nome", "Sem definições"}, {"inativo", "Não"}, {"definicoes", QVariant()}});
    EXPECT_EQ(resultado<QString>("TServidorVeiculoComunicacao.VeiculoComunicacaoDefinicoes", 20), "");
    EXPECT_EQ(resultado<QString>("TServidorVeiculoComunicacao.VeiculoComunicacaoDefinicoes", 99), "");

    // Clears the channels of the cases above, so that the ids can be used again and the list holds
    // only the five that follow.
    banco().execute("DELETE FROM veiculocomunicacaos");
    inserir("veiculocomunicacaos", {{"id", 1}, {"nome", "Jornal"}, {"tipo", "impresso"}, {"inativo", "Não"}});
    inserir("veiculocomunicacaos", {{"id", 2}, {"nome", "Portal B"}, {"tipo", "integracaoportal"}, {"inativo", "Não"}});
    inserir("veiculocomunicacaos", {{"id", 3}, {"nome", "Indicação"}, {"tipo", QVariant()}, {"inativo", "Não"}});
    inserir("veiculocomunicacaos", {{"id", 4}, {"nome", "Portal A"}, {"tipo", "integracaoportal"}, {"inativo", "Não"}});
    inserir("veiculocomunicacaos", {{"id", 5}, {"nome", "Rádio"}, {"tipo", "impresso"}, {"inativo", "Sim"}});
    const DataPacket canais = resultado<DataPacket>("TServidorVeiculoComunicacao.VeiculosComunicacao");
    // Portals come first, by name and not by id, then the printed channel, and the one without a
    // type last. The inactive channel 5 is left out.
    EXPECT_EQ(coluna(canais, "nome"), (QStringList{"Portal A", "Portal B", "Jornal", "Indicação"}));
    EXPECT_EQ(coluna(canais, "tipo"), (QStringList{"integracaoportal", "integracaoportal", "impresso", ""}));
}

TEST_P(TServidorPreCadastroTest, OwnersNationalities)
{
    EXPECT_EQ(resultado<QString>("TServidorProprietario.GetNacionalidades"), "");
    int id = 0;
    // One repeated, one empty and one null value: the answer is expected to hold just the two
    // distinct names, parted by a bar.
    for (const QVariant &nacionalidade : {QVariant("Brasileira"), QVariant("Portuguesa"), QVariant("Brasileira"), QVariant(""), QVariant()})
        inserir("proprietarios", {{"id", ++id}, {"nomerazao", "Dono"}, {"nacionalidade", nacionalidade}});
    QStringList nacionalidades = resultado<QString>("TServidorProprietario.GetNacionalidades").split('|');
    nacionalidades.sort();
    EXPECT_EQ(nacionalidades, (QStringList{"Brasileira", "Portuguesa"}));
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(TServidorPreCadastroTest);

} // namespace
