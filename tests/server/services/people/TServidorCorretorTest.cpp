/*
 * Exercises TServidorCorretor over the test client: broker lookups, the weekly duty roster and its
 * exceptions, the daily service queue, role transfers and the photo. Every test builds its own
 * rows through the fixture's helpers, calls the service, and checks either its answer or the
 * tables behind it. The roster tests write through the service first and then ask who is on duty.
 * The queue test depends on the order of its calls, since each move to the end starts from the
 * positions left by the one before.
 */
#include "tests/server/services/ServicoTeste.h"

#include "platform/core/BrFormat.h"

#include <QDate>
#include <QDateTime>

namespace {

class TServidorCorretorTest : public ServicoTeste {
protected:
    // Inserts an active broker of the "Vendas" queue. A test passes only the columns that matter
    // to it.
    void corretor(int id, const QString &nome, const QVariantMap &valores = {})
    {
        QVariantMap linha{{"id", id}, {"nomerazao", nome}, {"corretor", "Sim"}, {"inativo", "Não"}, {"filaacesso", "Vendas"}};
        // Has to come after the defaults: inserting a map replaces the values of keys already
        // present, so {"inativo", "Sim"} wins over "Não".
        linha.insert(valores);
        inserir("corretors", linha);
    }
    // For queries that surely give a row, such as COUNT, because the result of next() is not
    // checked.
    int contar(const QString &sql)
    {
        Reader r = banco().query(sql);
        r.next();
        return r.value(0).toInt();
    }
    // The names in the order the service returns them, so a comparison checks both who is queued
    // and in what position.
    QStringList fila(const char *filaAcesso = "Vendas")
    {
        return coluna(resultado<DataPacket>("TServidorCorretor.CorretoresLogados", QString::fromUtf8(filaAcesso)), "nome");
    }
};

TEST_P(TServidorCorretorTest, ReadsOfABrokerAndItsRolesOnProperties)
{
    corretor(1, "Bia", {{"email1", "bia@x.com"}, {"email2", "bia2@x.com"}, {"telefone1", "1"}, {"telefone2", "2"}, {"telefone3", "3"},
                        {"imovelacesso", "Somente disponíveis (Vendas)"}});
    // Only the second e-mail and the third telephone are filled, so the joined texts must come
    // without leading separators. Being inactive also keeps this broker out of the Corretores
    // list.
    corretor(2, "Ana", {{"email2", "ana@x.com"}, {"telefone3", "41 3333-0000"}, {"filaacesso", "Locação"}, {"inativo", "Sim"}});
    corretor(3, "Caio", {{"corretor", "Não"}});
    corretor(4, "Abel");
    // Four roles on four properties. CaptacaoDoCorretor is expected to accept only the first.
    // CaptadorOuColocadorPlaca is expected to accept the sign placer on 8 and the "Indicador" on
    // 9, but neither the "Captador" on 7 nor the "Vistoriador" on 10.
    inserir("imovel_comissaos", {{"id", 1}, {"imovel_id", 7}, {"corretor_id", 1}, {"colaboradortipo", "Captador"}});
    inserir("imovel_comissaos", {{"id", 2}, {"imovel_id", 8}, {"corretor_id", 1}, {"colaboradortipo", "Colocador de Placa"}});
    inserir("imovel_comissaos", {{"id", 3}, {"imovel_id", 9}, {"corretor_id", 4}, {"colaboradortipo", "Indicador"}});
    inserir("imovel_comissaos", {{"id", 4}, {"imovel_id", 10}, {"corretor_id", 4}, {"colaboradortipo", "Vistoriador"}});
    inserir("proprietarios", {{"id", 1}, {"nomerazao", "Dono do 7"}});
    inserir("proprietarios", {{"id", 2}, {"nomerazao", "Dono sem imóvel"}, {"usuario_id", 1}});
    // Registered by user 1, with a share in property 10 where broker 1 has no role. The case {3,
    // 1, 1} can therefore be true only through the registering user.
    inserir("proprietarios", {{"id", 3}, {"nomerazao", "Dono do 10"}, {"usuario_id", 1}});
    inserir("imovel_partilhas", {{"imovel_id", 7}, {"proprietario_id", 1}, {"porcentagem", 100.0}});
    inserir("imovel_partilhas", {{"imovel_id", 10}, {"proprietario_id", 3}, {"porcentagem", 100.0}});

    // The arguments of ProprietarioPertenceCorretor are owner, broker and user. For {1, 1, 99} the
    // link is broker 1's role on property 7, since user 99 registered nobody. For {2, 1, 1} the
    // user matches, but the owner has no share in a property and the answer is false.
    struct Caso {
        const char *metodo;
        QCborArray entradas;
        QCborValue esperado;
    } casos[] = {
        {"VerificarInativo", {2}, "Sim"},
        {"VerificarInativo", {99}, ""},
        {"ImovelAcesso", {1}, "Somente disponíveis (Vendas)"},
        {"FilaAcesso", {2}, "Locação"},
        {"Emails", {1}, "bia@x.com; bia2@x.com"},
        {"Emails", {2}, "ana@x.com"},
        {"Emails", {3}, ""},
        {"Telefones", {1}, "1 / 2 / 3"},
        {"Telefones", {2}, "41 3333-0000"},
        {"Telefones", {99}, ""},
        {"CaptacaoDoCorretor", {1, 7}, true},
        {"CaptacaoDoCorretor", {1, 8}, false},
        {"CaptadorOuColocadorPlaca", {1, 8}, true},
        {"CaptadorOuColocadorPlaca", {4, 9}, true},
        {"CaptadorOuColocadorPlaca", {1, 7}, false},
        {"CaptadorOuColocadorPlaca", {4, 10}, false},
        {"ProprietarioPertenceCorretor", {1, 1, 99}, true},  // a role on the owner's property
        {"ProprietarioPertenceCorretor", {1, 4, 99}, false},
        {"ProprietarioPertenceCorretor", {3, 1, 1}, true},   // registered by the user
        {"ProprietarioPertenceCorretor", {2, 1, 1}, false},  // an owner without properties
    };
    for (const Caso &c : casos)
        EXPECT_EQ(cliente().call(QString("TServidorCorretor.") + c.metodo, c.entradas).last(), c.esperado)
            << c.metodo << " " << c.entradas.toCborValue().toDiagnosticNotation().toStdString();
    // Abel was inserted last but comes first, so the list is ordered by name. Broker 2 is inactive
    // and 3 is not marked as a broker, so both are left out.
    EXPECT_EQ(coluna(resultado<DataPacket>("TServidorCorretor.Corretores"), "nomerazao"), (QStringList{"Abel", "Bia"}));
}

TEST_P(TServidorCorretorTest, RosterJsonInsertedThenUpdated)
{
    corretor(1, "Bia");
    // Answers are compared as whole text, so the order of the days and the absence of spaces are
    // part of what is checked.
    const QString nenhum = R"({"SemanaDias":{"Domingo":"Não","Segunda":"Não","Terca":"Não","Quarta":"Não","Quinta":"Não","Sexta":"Não","Sabado":"Não"}})";
    EXPECT_EQ(resultado<QString>("TServidorCorretor.GetCorretorPlantaoDiaDaSemana", 1), nenhum) << "no roster: every day Não";

    // Only the exact spelling "Sim" counts as on duty. "sim", "SIM" and "x" are accepted without
    // an error but read back as "Não".
    const QString primeiro = R"({"SemanaDias":{"Domingo":"Não","Segunda":"Sim","Terca":"sim","Quarta":"Sim","Quinta":"SIM","Sexta":"Sim","Sabado":"x"}})";
    EXPECT_EQ(resultado<QString>("TServidorCorretor.SetCorretorPlantaoDiaDaSemana", primeiro, 1), "");
    EXPECT_EQ(resultado<QString>("TServidorCorretor.GetCorretorPlantaoDiaDaSemana", 1),
              R"({"SemanaDias":{"Domingo":"Não","Segunda":"Sim","Terca":"Não","Quarta":"Sim","Quinta":"Não","Sexta":"Sim","Sabado":"Não"}})");

    // The days come in another order and with opposite values, which shows that they are read by
    // name and that the answer keeps its own order, starting on Sunday.
    const QString segundo = R"({"SemanaDias":{"Sabado":"Sim","Domingo":"Sim","Segunda":"Não","Terca":"Sim","Quarta":"Não","Quinta":"Não","Sexta":"Não"}})";
    chamar("TServidorCorretor.SetCorretorPlantaoDiaDaSemana", segundo, 1);
    EXPECT_EQ(resultado<QString>("TServidorCorretor.GetCorretorPlantaoDiaDaSemana", 1),
              R"({"SemanaDias":{"Domingo":"Sim","Segunda":"Não","Terca":"Sim","Quarta":"Não","Quinta":"Não","Sexta":"Não","Sabado":"Sim"}})");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM corretor_plantaos WHERE corretor_id = 1"), 1) << "the second time updates";

    // Sunday is present, so the message names Monday, the first day that is missing.
    EXPECT_EQ(erro("TServidorCorretor.SetCorretorPlantaoDiaDaSemana", QString(R"({"SemanaDias":{"Domingo":"Sim"}})"), 1),
              "O par \"Segunda\" não existe.");
    // The refused roster must leave the stored one whole: Tuesday and Saturday still say "Sim".
    EXPECT_EQ(resultado<QString>("TServidorCorretor.GetCorretorPlantaoDiaDaSemana", 1),
              R"({"SemanaDias":{"Domingo":"Sim","Segunda":"Não","Terca":"Sim","Quarta":"Não","Quinta":"Não","Sexta":"Não","Sabado":"Sim"}})");
}

TEST_P(TServidorCorretorTest, OnDutyByRosterOrExceptionButNotBoth)
{
    corretor(1, "Terça fixa");
    corretor(2, "Sábado extra");
    // Every day off, used as a template. Broker 1 gets it with Tuesday switched on, broker 2 as it
    // stands.
    const QString nenhumDia = R"({"SemanaDias":{"Domingo":"Não","Segunda":"Não","Terca":"Não","Quarta":"Não","Quinta":"Não","Sexta":"Não","Sabado":"Não"}})";
    chamar("TServidorCorretor.SetCorretorPlantaoDiaDaSemana", QString(nenhumDia).replace(R"("Terca":"Não")", R"("Terca":"Sim")"), 1);
    chamar("TServidorCorretor.SetCorretorPlantaoDiaDaSemana", nenhumDia, 2);
    // An exception turns the roster round for one date. It takes broker 1 off a rostered Tuesday,
    // while the next one puts broker 2 on a Saturday that his roster leaves free.
    chamar("TServidorCorretor.PlantaoExcessaoCriar", 1, QString("14/05/2024"), QString("Folga"));  // a Tuesday
    chamar("TServidorCorretor.PlantaoExcessaoCriar", 2, QString("18/05/2024"), QString("Extra")); // a Saturday
    chamar("TServidorCorretor.PlantaoExcessaoCriar", 2, QString("25/05/2024"), QString("Extra"));
    // Removes the exception just created, so on 25/05 broker 2 is back to his roster and nobody is
    // on duty.
    chamar("TServidorCorretor.PlantaoExcessaoExcluir", 2, QString("25/05/2024"));

    // On 14/05 the exception cancels broker 1's Tuesday; on 21/05 there is none and he is on duty.
    // The day's name is taken in any case, and a date may omit leading zeros, as in 7/5/2024.
    struct Caso {
        const char *dia, *data;
        QStringList dePlantao;
    } casos[] = {
        {"Terca", "14/05/2024", {}},
        {"Terca", "21/05/2024", {"Terça fixa"}},
        {"terca", "7/5/2024", {"Terça fixa"}},
        {"Sabado", "18/05/2024", {"Sábado extra"}},
        {"SABADO", "25/05/2024", {}},
        {"Domingo", "19/05/2024", {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(coluna(resultado<DataPacket>("TServidorCorretor.GetFilaPorDia", QString::fromUtf8(c.dia), QString::fromUtf8(c.data)), "nomerazao"),
                  c.dePlantao)
            << c.dia << " " << c.data;

    // Day names are accepted only without accents: "Terca" passes and "Terça" is refused. A date
    // has to exist in the calendar, so 31/02 is refused like plain text or an empty value.
    struct Recusa {
        const char *dia, *data, *mensagem;
    } recusas[] = {
        {"Terca", "31/02/2024", "Data inválida."},
        {"Terca", "amanhã", "Data inválida."},
        {"Terca", "", "Data inválida."},
        {"Terça", "14/05/2024", "Dia da semana inválido."},
        {"terca = 'Sim' OR 1=1 --", "14/05/2024", "Dia da semana inválido."},
    };
    for (const Recusa &r : recusas)
        EXPECT_EQ(erro("TServidorCorretor.GetFilaPorDia", QString::fromUtf8(r.dia), QString::fromUtf8(r.data)), QString::fromUtf8(r.mensagem))
            << r.dia << " " << r.data;
    EXPECT_EQ(erro("TServidorCorretor.PlantaoExcessaoCriar", 1, QString("32/01/2024"), QString("x")), "Data inválida.");
}

TEST_P(TServidorCorretorTest, QueueOrderAndItsEndAlikeInBothDialects)
{
    corretor(10, "Ana");
    corretor(11, "Beto");
    corretor(12, "Caio");
    corretor(13, "Dani", {{"filaacesso", "Locação"}});
    corretor(14, "Edu");
    corretor(15, "Fábio");
    // Links a login to its broker. Presence rows name the user while the queue shows brokers, so
    // the two ids are kept apart here: users 2 to 7 stand for brokers 10 to 15.
    const auto usuario = [&](int id, const char *nome, int corretor) {
        inserir("usuarios", {{"id", id}, {"login", QString::fromUtf8(nome).toUpper()}, {"nome", nome}, {"senha", "x"}, {"corretor_id", corretor}});
    };
    usuario(2, "Ana", 10);
    usuario(3, "Beto", 11);
    usuario(4, "Caio", 12);
    usuario(5, "Dani", 13);
    usuario(6, "Edu", 14);
    usuario(7, "Fábio", 15);
    const QDate hoje = QDate::currentDate();
    int presenca = 100;
    // Every row gets queue position 1, so at first only the time of presence can decide the order.
    const auto logado = [&](int usuario, QTime hora, const char *status, QDate dia) {
        inserir("usuario_logados", {{"id", ++presenca}, {"usuario_id", usuario}, {"datahora", QDateTime(dia, hora)}, {"status", status},
                                    {"fila_ordem", 1}});
    };
    // With this row alone user 4 would lead the queue. His later row at 7:50 puts him behind 7:30
    // and 7:45, so the expected order proves that the latest row counts.
    logado(4, QTime(7, 0), "ONLINE", hoje);  // Caio: two online rows today
    logado(2, QTime(7, 30), "ONLINE", hoje); // Ana
    logado(3, QTime(7, 45), "ONLINE", hoje); // Beto
    logado(4, QTime(7, 50), "ONLINE", hoje);
    logado(5, QTime(7, 10), "ONLINE", hoje);              // another queue
    logado(6, QTime(7, 20), "OFFLINE", hoje);             // gone
    logado(7, QTime(7, 25), "ONLINE", hoje.addDays(-1));  // yesterday
    logado(1, QTime(7, 5), "ONLINE", hoje);               // MARIA is no broker

    EXPECT_EQ(fila(), (QStringList{"Ana", "Beto", "Caio"})) << "equal positions, by the time of each one's latest row";
    EXPECT_EQ(fila("Locação"), QStringList{"Dani"});
    const DataPacket linhas = resultado<DataPacket>("TServidorCorretor.CorretoresLogados", QString("Vendas"));
    EXPECT_EQ(coluna(linhas, "usuario_id"), (QStringList{"2", "3", "4"}));
    EXPECT_EQ(coluna(linhas, "corretor_id"), (QStringList{"10", "11", "12"}));
    EXPECT_EQ(coluna(linhas, "fila_ordem"), (QStringList{"1", "1", "1"}));
    // The single line kept for user 4 must carry the time of his latest row, not the 7:00 of the
    // first.
    EXPECT_EQ(linhas.rows[2][linhas.fieldIndex("datahora")].toTime(), QTime(7, 50));

    // User 2 moves behind the others, who still share position 1, so those two keep their order by
    // time.
    chamar("TServidorCorretor.FilaFim", 2);
    EXPECT_EQ(fila(), (QStringList{"Beto", "Caio", "Ana"}));
    // Both online rows of user 4 have to move. If one kept position 1, he could still appear ahead
    // of user 2.
    chamar("TServidorCorretor.FilaFim", 4);
    EXPECT_EQ(fila(), (QStringList{"Beto", "Ana", "Caio"})) << "the user with two online rows goes last too";
    // The first move gave user 2 position 2, one past the shared 1. The second gave user 4
    // position 3, one past that.
    EXPECT_EQ(coluna(resultado<DataPacket>("TServidorCorretor.CorretoresLogados", QString("Vendas")), "fila_ordem"),
              (QStringList{"1", "2", "3"}));

    // Queue names have to match exactly: lower case, a missing accent or an empty text is refused
    // with an error instead of giving an empty list.
    for (const char *invalida : {"vendas", "Vendas' OR '1'='1", "", "Locacao"})
        EXPECT_EQ(erro("TServidorCorretor.CorretoresLogados", QString::fromUtf8(invalida)), "O valor do parâmetro CorretorAcesso é inválido.")
            << invalida;
}

TEST_P(TServidorCorretorTest, TransfersMoveOneRoleEachAndThePhotoTravelsAsBytes)
{
    corretor(1, "Antigo");
    corretor(2, "Novo");
    int id = 0;
    // All four roles sit on the same property and broker, so a transfer that ignored the role
    // would move too many rows at once.
    for (const char *papel : {"Captador", "Indicador", "Colocador de Placa", "Vistoriador"})
        inserir("imovel_comissaos", {{"id", ++id}, {"imovel_id", 7}, {"corretor_id", 1}, {"colaboradortipo", papel}});
    // Ordered by id, which is the order of insertion, so the expected lists do not depend on the
    // order of the transfers.
    const auto papelDe = [&](int corretor) {
        QStringList papeis;
        Reader r = banco().query("SELECT colaboradortipo FROM imovel_comissaos WHERE corretor_id = :c ORDER BY id", {{"c", corretor}});
        while (r.next())
            papeis.append(r.value(0).toString());
        return papeis;
    };
    chamar("TServidorCorretor.TransferirCaptador", 1, 2);
    EXPECT_EQ(papelDe(2), QStringList{"Captador"});
    chamar("TServidorCorretor.TransferirIndicador", 1, 2);
    chamar("TServidorCorretor.TransferirColocadorPlaca", 1, 2);
    EXPECT_EQ(papelDe(2), (QStringList{"Captador", "Indicador", "Colocador de Placa"}));
    // No transfer called here covers this role, so it must still belong to the old broker.
    EXPECT_EQ(papelDe(1), QStringList{"Vistoriador"});

    // The lead's number doubles as its broker's, so broker 2 starts with one lead. The count of 2
    // afterwards shows that he received the other and kept his own.
    for (int lead : {1, 2})
        inserir("precadastros", {{"id", lead}, {"nomerazao", "Lead"}, {"telefone1", "1"}, {"interessado", "Compra"}, {"valorinicial", 0},
                                 {"valorfinal", 0}, {"areainicial", 0}, {"areafinal", 0}, {"areaterinicial", 0}, {"areaterfinal", 0},
                                 {"dormitorio", 0}, {"tipoimovel", "Casa"}, {"corretor_id", lead}});
    chamar("TServidorCorretor.TransferirPreCadastros", 1, 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM precadastros WHERE corretor_id = 2"), 2);

    const auto foto = [&] {
        Reader r = banco().query("SELECT foto FROM corretors WHERE id = 1");
        r.next();
        return r.value(0);
    };
    // Contents that are not valid text, and a run of 4097 zero bytes. A conversion to text on the
    // way, or a stop at the first zero, would change the bytes or the length.
    for (const QByteArray &bytes : {QByteArray::fromHex("FFD8FFE000104A464946"), QByteArray::fromHex("3DD800DCFFDF00D8FE"), QByteArray(4097, '\x00')}) {
        chamar("TServidorCorretor.FotoGravar", bytes, 1);
        EXPECT_EQ(foto().toByteArray(), bytes) << bytes.size();
    }
    chamar("TServidorCorretor.FotoRemover", 1);
    // Removal has to leave a null, which an empty byte array would not satisfy.
    EXPECT_TRUE(foto().isNull());
}

TAVREL_SERVICO_NOS_DOIS_BANCOS(TServidorCorretorTest);

} // namespace
