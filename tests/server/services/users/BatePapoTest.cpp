/*
 * Follows a chat room from its creation to its end, and the messages in it, through the methods of
 * TServidorUsuario. The desktop connections start rooms, send messages and ask for status, while
 * REST clients of the same logins look for new rooms and open them. Both kinds of call act on the
 * same rows, so a step taken over one is checked over the other. Each participant has a status of
 * his own in the room, and the calls are refused to a session that names another user or is not in
 * the room.
 */
#include "tests/server/services/users/UsuariosTeste.h"

namespace {

using BatePapoTest = UsuariosTeste;

const QString NaoParticipa = QStringLiteral("Esta sessão não participa desta sala de bate-papo.");

TEST_P(BatePapoTest, ARoomGoesFromNewToActiveToFinishedForEachSide)
{
    auto maria = logar();
    auto jose = logar(QStringLiteral("JOSE"));
    // Maria is user 1 and José user 2; she gives her own id first and then that of the person she
    // wants to talk to.
    maria.conexao->callWith(QStringLiteral("TServidorUsuario.BatePapoSalaIncluir"), qint32(1), qint32(2));

    HttpTestClient pollerMaria = servidor->rest(maria);
    HttpTestClient pollerJose = servidor->rest(jose);
    const DataPacket novasMaria = tabela(rest(pollerMaria, QStringLiteral("TServidorUsuario/BatePapoNovoObter"), "[1]"));
    const DataPacket novasJose = tabela(rest(pollerJose, QStringLiteral("TServidorUsuario/BatePapoNovoObter"), "[2]"));
    // Stops the test here if no room was found, because sala.first() below needs a row.
    ASSERT_EQ(novasMaria.rows.size(), 1);
    const QStringList sala = coluna(novasMaria, QStringLiteral("BATEPAPO_SALA_ID"));
    EXPECT_EQ(coluna(novasJose, QStringLiteral("BATEPAPO_SALA_ID")), sala) << "both find the one room";
    const qint32 salaId = sala.first().toInt();
    const QByteArray salaJson = QByteArray::number(salaId);

    // A participant is told the status of the other side. Asked as user 1, the answer follows
    // José's through Novo, Ativa and Finalizada.
    const auto status = [&](ServidorAgenciaTeste::Desktop &quem, qint32 usuario) {
        return quem.conexao->callWith(QStringLiteral("TServidorUsuario.BatePapoSalaStatus"), usuario, salaId).at(0).toString();
    };
    EXPECT_EQ(status(maria, 1), QStringLiteral("Novo")) << "José's";
    EXPECT_TRUE(rest(pollerJose, QStringLiteral("TServidorUsuario/BatePapoSalaAtivar"), "[2," + salaJson + ']').is_null());
    EXPECT_EQ(status(maria, 1), QStringLiteral("Ativa"));
    // Opening the room takes it off José's list of new rooms and leaves it on Maria's, since
    // newness is kept for each participant.
    EXPECT_EQ(tabela(rest(pollerJose, QStringLiteral("TServidorUsuario/BatePapoNovoObter"), "[2]")).rows.size(), 0);
    EXPECT_EQ(tabela(rest(pollerMaria, QStringLiteral("TServidorUsuario/BatePapoNovoObter"), "[1]")).rows.size(), 1)
        << "Maria has not opened it yet";
    // The name told is that of the other participant, so asking as user 1 gives José's.
    EXPECT_EQ(maria.conexao->callWith(QStringLiteral("TServidorUsuario.BatePapoDestinatarioNome"), salaId, qint32(1)).at(0).toString(),
              QStringLiteral("José Lima"));

    // The room comes first and the user second here, as in BatePapoDestinatarioNome;
    // BatePapoSalaStatus and BatePapoSalaAtivar take them the other way round. Both are qint32, so
    // a swap would compile.
    jose.conexao->callWith(QStringLiteral("TServidorUsuario.BatePapoSalaFinalizar"), salaId, qint32(2));
    EXPECT_EQ(status(maria, 1), QStringLiteral("Finalizada")) << "Maria's window then disables its input";
    // José's client names user 1. Over REST the refusal comes back as text in the result, while
    // the desktop call below raises it.
    EXPECT_EQ(texto(rest(pollerJose, QStringLiteral("TServidorUsuario/BatePapoSalaAtivar"), "[1," + salaJson + ']')), erro(OutroUsuario));
    EXPECT_EQ(recusa([&] { maria.conexao->callWith(QStringLiteral("TServidorUsuario.BatePapoSalaIncluir"), qint32(2), qint32(3)); }),
              OutroUsuario);
    EXPECT_EQ(recusa([&] { maria.conexao->callWith(QStringLiteral("TServidorUsuario.BatePapoSalaIncluir"), qint32(1), qint32(77)); }),
              QStringLiteral("Escolha outro usuário do sistema para conversar."));
    // Still the first room alone: neither refused call left one behind.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM batepapo_salas")), 1);
}

TEST_P(BatePapoTest, MessagesKeepEveryCharacterAndOnlyParticipantsReachTheRoom)
{
    auto maria = logar();
    auto ana = logar(QStringLiteral("ANA"));
    maria.conexao->callWith(QStringLiteral("TServidorUsuario.BatePapoSalaIncluir"), qint32(1), qint32(2));
    Reader r = banco().query(QStringLiteral("SELECT id FROM batepapo_salas"));
    ASSERT_TRUE(r.next());
    const qint32 sala = r.value(0).toInt();

    // Asks for the newest message id above depoisDe in the room. The answer has a row in either
    // case, and a null in it means that nothing is newer.
    const auto ultima = [&](ServidorAgenciaTeste::Desktop &quem, qint32 depoisDe) {
        return DataPacket::fromCbor(
            quem.conexao->callWith(QStringLiteral("TServidorUsuario.BatePapoUltimaMensagem"), depoisDe, sala).at(0));
    };
    EXPECT_EQ(coluna(ultima(maria, 0), QStringLiteral("MAXID")), QStringList{QString()}) << "nothing yet: one row, null";

    // Mixes accents, both kinds of quotes, markup, a CRLF and a house emoji that takes four bytes
    // in UTF-8, so loss in escaping or in the character set would show in the comparison.
    const QString mensagem = QStringLiteral("Olá, José! Café às 15h ☕🏠 \"aspas\" 'apóstrofo' <b>negrito</b>\r\nSegunda linha");
    maria.conexao->callWith(QStringLiteral("TServidorUsuario.BatePapoMensagemEnviar"), mensagem, qint32(1), sala);
    // A null QString, which must be stored as a row of its own; the second r.next() below depends
    // on it.
    maria.conexao->callWith(QStringLiteral("TServidorUsuario.BatePapoMensagemEnviar"), QString(), qint32(1), sala);
    Reader guardadas = banco().query(QStringLiteral("SELECT id, mensagem, usuario_id, datahora FROM batepapos ORDER BY id"));
    ASSERT_TRUE(guardadas.next());
    const qint32 primeira = guardadas.value(0).toInt();
    EXPECT_EQ(guardadas.value(1).toString(), mensagem);
    EXPECT_EQ(guardadas.value(2).toInt(), 1);
    EXPECT_TRUE(guardadas.value(3).toDateTime().isValid());
    ASSERT_TRUE(guardadas.next()) << "an empty message is a message too";
    const qint32 segunda = guardadas.value(0).toInt();

    // Asked after the first id, the answer is the second; asked after the second, it is null. A
    // client can thus pass the last id it knows and learn whether to fetch more.
    const DataPacket nova = ultima(maria, primeira);
    EXPECT_EQ(nova.rows.size(), 1);
    EXPECT_EQ(nova.rows.first().first().toInt(), segunda);
    EXPECT_TRUE(ultima(maria, segunda).rows.first().first().isNull()) << "nothing newer than the newest";

    // Ana is not in the room: she can neither read nor write it, nor act for Maria.
    EXPECT_EQ(recusa([&] { ultima(ana, 0); }), NaoParticipa);
    // Ana gives her own id, so it is her absence from the room that refuses her, not a mismatch of
    // user.
    EXPECT_EQ(recusa([&] { ana.conexao->callWith(QStringLiteral("TServidorUsuario.BatePapoMensagemEnviar"), QStringLiteral("oi"), qint32(3), sala); }),
              NaoParticipa);
    EXPECT_EQ(recusa([&] { ana.conexao->callWith(QStringLiteral("TServidorUsuario.BatePapoSalaStatus"), qint32(3), sala); }), NaoParticipa);
    // With Maria's id the answer is the one for acting as another user, although Ana is not in the
    // room either.
    EXPECT_EQ(recusa([&] { ana.conexao->callWith(QStringLiteral("TServidorUsuario.BatePapoSalaFinalizar"), sala, qint32(1)); }),
              OutroUsuario);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM batepapos")), 2);

    // A room of three: the others' names, in the order they joined.
    banco().execute(QStringLiteral("INSERT INTO batepapo_sala_usuarios (batepapo_sala_id, usuario_id, status) VALUES (:sala, 3, 'Novo')"),
                    {{QStringLiteral("sala"), sala}});
    // José joined with the room and Ana was added afterwards, hence this order; Maria, who asks,
    // is left out.
    EXPECT_EQ(maria.conexao->callWith(QStringLiteral("TServidorUsuario.BatePapoDestinatarioNome"), sala, qint32(1)).at(0).toString(),
              QStringLiteral("José Lima, Ana Prado"));
}

TAVREL_NOS_DOIS_BANCOS(BatePapoTest);

} // namespace
