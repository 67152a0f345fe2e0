/*
 * Exercises the TServidorNotificacoes calls over REST: counters and newest ids of properties and
 * leads, the messages scheduled in a period, and the description of one message. The fixture's
 * helpers insert rows straight into the database, then a session is logged in and its REST client
 * asks the questions, so every answer is compared with known rows. The session opened by logar()
 * with no argument belongs to user 1, which decides what is accepted: another user's id, or a note
 * that user 1 neither wrote nor received, is refused.
 */
#include "tests/server/services/users/UsuariosTeste.h"

#include "common/TelasSistema.h"

namespace {

class NotificacoesTest : public UsuariosTeste {
protected:
    void imovel(qint32 id, const QString &status)
    {
        banco().execute(QStringLiteral("INSERT INTO imovels (id, codigo, imovel_subtipo_id, tipoendereco, endereco, numero, bairro, "
                                       "cidade, uf, tipo, terrenoladoesquerdo, terrenoladodireito, terrenototalm2, status) "
                                       "VALUES (:id, :id, 1, 'Rua', 'das Flores', '10', 'Centro', 'Curitiba', 'PR', 'Venda', 0, 0, 0, :status)"),
                        {{QStringLiteral("id"), id}, {QStringLiteral("status"), status}});
    }
    // The broker is a QVariant so that a lead can also be stored without one, as lead 4 below is.
    void lead(qint32 id, const QVariant &corretor, const QString &status)
    {
        banco().execute(QStringLiteral("INSERT INTO precadastros (id, nomerazao, telefone1, interessado, valorinicial, valorfinal, areainicial, "
                                       "areafinal, areaterinicial, areaterfinal, dormitorio, tipoimovel, corretor_id, status) "
                                       "VALUES (:id, 'Interessado', '4199', 'Compra', 0, 0, 0, 0, 0, 0, 2, 'Casa', :corretor, :status)"),
                        {{QStringLiteral("id"), id}, {QStringLiteral("corretor"), corretor}, {QStringLiteral("status"), status}});
    }
    // A note by one user sent to another, warning at that moment.
    void nota(qint32 id, qint32 de, qint32 para, const QDateTime &aviso, const QString &assunto, const QString &descricao)
    {
        // The author goes in anotacaos and the recipient in anotacao_enviados. Both rows take the
        // same id, so a note made here has exactly one recipient, and it starts unread.
        banco().execute(QStringLiteral("INSERT INTO anotacaos (id, assunto, descricao, dataemitiraviso, usuario_id, privado) "
                                       "VALUES (:id, :assunto, :descricao, :aviso, :de, 'Sim')"),
                        {{QStringLiteral("id"), id}, {QStringLiteral("assunto"), assunto}, {QStringLiteral("descricao"), descricao},
                         {QStringLiteral("aviso"), aviso}, {QStringLiteral("de"), de}});
        banco().execute(QStringLiteral("INSERT INTO anotacao_enviados (id, anotacao_id, usuario_id, lido) VALUES (:id, :id, :para, 'Não')"),
                        {{QStringLiteral("id"), id}, {QStringLiteral("para"), para}});
    }
    // Calls the method and insists on a JSON number. For another kind of answer, such as an error
    // text, it records a failure that shows the answer and returns -1, which none of the tests
    // expects, instead of letting get() throw and end the test.
    qint64 numero(HttpTestClient &poller, const QString &metodo, const QByteArray &parametros = "[]")
    {
        const nlohmann::json r = rest(poller, QStringLiteral("TServidorNotificacoes/") + metodo, parametros);
        EXPECT_TRUE(r.is_number()) << r.dump();
        return r.is_number() ? r.get<qint64>() : -1;
    }
};

TEST_P(NotificacoesTest, CountersOfPropertiesAndLeadsFromTheWebSite)
{
    UsuarioConsultaConceder(banco(), 1, {TelasSistema::Imovel, TelasSistema::PreCadastro});
    auto maria = logar();
    HttpTestClient poller = servidor->rest(maria);
    // Empty tables must still answer the number 0: a null here would fail inside numero().
    EXPECT_EQ(numero(poller, QStringLiteral("ImoveisPendenteQtd")), 0);
    EXPECT_EQ(numero(poller, QStringLiteral("ImoveisPendenteUltimoId")), 0) << "no property yet";
    EXPECT_EQ(numero(poller, QStringLiteral("PreCadastroPendenteUltimoId"), "[0]"), 0);

    imovel(5, QStringLiteral("Pendente"));
    imovel(9, QStringLiteral("Ativo"));
    // The ids are inserted out of order on purpose. At the end 8 is both the last row inserted and
    // the highest pending id, so the expected 9 can only be the highest id of all.
    imovel(7, QStringLiteral("Pendente"));
    EXPECT_EQ(numero(poller, QStringLiteral("ImoveisPendenteQtd")), 2);
    imovel(8, QStringLiteral("Pendente"));
    EXPECT_EQ(numero(poller, QStringLiteral("ImoveisPendenteQtd")), 3) << "each call counts afresh";
    EXPECT_EQ(numero(poller, QStringLiteral("ImoveisPendenteUltimoId")), 9) << "the newest, whatever its status";

    lead(1, 7, QStringLiteral("Pendente"));
    lead(2, 7, QStringLiteral("Atendido"));
    lead(3, 8, QStringLiteral("Pendente"));
    lead(4, QVariant(), QStringLiteral("Pendente"));
    // Each entry holds the broker parameter, the pending count and the newest id. Broker 0 takes
    // in every lead, the one without a broker too: 1, 3 and 4 are pending, which gives 3, and the
    // highest id is 4. Broker 9 has no leads and gets 0 for both.
    const std::tuple<QByteArray, qint64, qint64> porCorretor[] = {
        {"[0]", 3, 4},  // every broker's
        {"[7]", 1, 2},  // the broker's newest lead counts pending or not
        {"[8]", 1, 3},
        {"[9]", 0, 0},
    };
    for (const auto &[corretor, pendentes, ultimo] : porCorretor) {
        EXPECT_EQ(numero(poller, QStringLiteral("PreCadastroPendenteQtd"), corretor), pendentes) << corretor.constData();
        EXPECT_EQ(numero(poller, QStringLiteral("PreCadastroPendenteUltimoId"), corretor), ultimo) << corretor.constData();
    }
}

TEST_P(NotificacoesTest, ScheduledMessagesOfTheMinuteAndTheirDescriptions)
{
    const QDate dia(2026, 3, 10);
    // Only note 100 belongs to user 1's minute, and it warns on its very first second, so the
    // start of the period is inclusive. Note 101 comes one second after the end. Notes 102 and 103
    // fall inside the minute but were sent to user 2, and having written 103 does not bring it to
    // user 1.
    nota(100, 2, 1, QDateTime(dia, QTime(10, 15, 0)), QStringLiteral("Ligar para o proprietário"), QStringLiteral("Reunião às 10h — café ☕"));
    nota(101, 2, 1, QDateTime(dia, QTime(10, 16, 0)), QStringLiteral("Depois"), QStringLiteral("fora do período"));
    nota(102, 2, 2, QDateTime(dia, QTime(10, 15, 30)), QStringLiteral("De José para José"), QStringLiteral("particular"));
    nota(103, 1, 2, QDateTime(dia, QTime(10, 15, 30)), QStringLiteral("De Maria para José"), QStringLiteral("escrita por Maria"));
    auto maria = logar();
    HttpTestClient poller = servidor->rest(maria);

    const DataPacket minuto = tabela(rest(poller, QStringLiteral("TServidorNotificacoes/MensagensAgendadas"),
                                          R"(["1","2026-03-10 10:15:00","2026-03-10 10:15:59"])"));
    EXPECT_EQ(coluna(minuto, QStringLiteral("ID")), QStringList{QStringLiteral("100")});
    EXPECT_EQ(coluna(minuto, QStringLiteral("ASSUNTO")), QStringList{QStringLiteral("Ligar para o proprietário")});
    EXPECT_EQ(tabela(rest(poller, QStringLiteral("TServidorNotificacoes/MensagensAgendadas"),
                          R"(["1","2026-03-10 10:17:00","2026-03-10 10:17:59"])")).rows.size(), 0);
    EXPECT_EQ(texto(rest(poller, QStringLiteral("TServidorNotificacoes/MensagensAgendadas"), R"(["2","2026-03-10 10:15:00","2026-03-10 10:15:59"])")),
              erro(OutroUsuario));
    // The text begins with a valid date but carries on past it, so it is refused as a whole and
    // quoted back in the message.
    EXPECT_EQ(texto(rest(poller, QStringLiteral("TServidorNotificacoes/MensagensAgendadas"),
                         R"(["1","2026-03-10 10:15:00' OR ''='","2026-03-10 10:15:59"])")),
              erro(QStringLiteral("Data inválida: \"2026-03-10 10:15:00' OR ''='\". Use o formato aaaa-mm-dd hh:mm:ss.")));

    // The call takes just the note's id, so who is asking comes from the session. A note that does
    // not exist answers an empty text, while an existing one that is none of the user's business
    // answers an error.
    const auto descricao = [&](int id) {
        return texto(rest(poller, QStringLiteral("TServidorNotificacoes/MensagemAgendadaDescricao"), '[' + QByteArray::number(id) + ']'));
    };
    EXPECT_EQ(descricao(100), QStringLiteral("Reunião às 10h — café ☕")) << "sent to her";
    EXPECT_EQ(descricao(103), QStringLiteral("escrita por Maria")) << "written by her";
    EXPECT_EQ(descricao(999), QString()) << "no such note";
    EXPECT_EQ(descricao(102), erro(QStringLiteral("Esta anotação não foi escrita nem enviada para o usuário desta sessão.")));
}

TAVREL_NOS_DOIS_BANCOS(NotificacoesTest);

} // namespace
