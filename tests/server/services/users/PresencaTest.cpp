/*
 * Checks the presence rows of usuario_logados: what a login, a heartbeat, a status change and the
 * marking of silent rows do to them, and what the online list and Logado read back; a last test
 * covers pending notes. The first test lets UsuarioLogar write the rows, while the others insert
 * their own and hold the server's time with FixedClock, so that ages and "today" are exact. Calls
 * go partly through REST and partly through the session's own connection. The two databases differ
 * in which id some calls take and which rows they mark, so several expectations branch on mysql().
 */
#include "tests/server/services/users/UsuariosTeste.h"

#include "platform/core/Clock.h"

namespace {

// The fixed clocks and the inserted times are all built from this day, so those tests give the
// same result whenever they run.
const QDate Dia(2026, 3, 10);

QDateTime em(const QDate &dia, int hora, int minuto, int segundo = 0)
{
    return QDateTime(dia, QTime(hora, minuto, segundo));
}

// Presence as the login writes it (rows of any day, status and application).
class PresencaTest : public UsuariosTeste {
protected:
    // datahora is the login's time and batida the last heartbeat, which is stored in
    // fila_datahora; fila is the place in the queue. The defaults describe an online desktop at
    // place 1, so a test spells out only what differs.
    void presenca(qint32 id, qint32 usuario, const QDateTime &datahora, const QDateTime &batida,
                  const QString &status = QStringLiteral("ONLINE"), const QString &aplicacao = QStringLiteral("Desktop"),
                  qint32 fila = 1)
    {
        banco().execute(QStringLiteral("INSERT INTO usuario_logados (id, usuario_id, datahora, fila_datahora, status, aplicacao, fila_ordem) "
                                       "VALUES (:id, :usuario, :datahora, :batida, :status, :aplicacao, :fila)"),
                        {{QStringLiteral("id"), id}, {QStringLiteral("usuario"), usuario}, {QStringLiteral("datahora"), datahora},
                         {QStringLiteral("batida"), batida}, {QStringLiteral("status"), status},
                         {QStringLiteral("aplicacao"), aplicacao}, {QStringLiteral("fila"), fila}});
    }
    // Sorted by id, so that the result can be compared with a literal list.
    QStringList onlineIds()
    {
        QStringList ids;
        Reader r = banco().query(QStringLiteral("SELECT id FROM usuario_logados WHERE status = 'ONLINE' ORDER BY id"));
        while (r.next())
            ids.append(r.value(0).toString());
        return ids;
    }
    // Expects a row with that id to exist.
    QDateTime batida(qint32 id)
    {
        Reader r = banco().query(QStringLiteral("SELECT fila_datahora FROM usuario_logados WHERE id = :id"), {{QStringLiteral("id"), id}});
        r.next();
        return r.value(0).toDateTime();
    }
};

TEST_P(PresencaTest, ASecondLoginElsewhereTellsTheFirstItWasTakenOver)
{
    auto primeiro = logar();
    // The answer is the id of the presence row just written. The client keeps it to ask, through
    // Offline, whether that very row is still online.
    const qint64 linha = primeiro.conexao->callWith(QStringLiteral("TServidorConfiguracao.UsuarioLogar"), qint32(1)).at(0).toInteger();
    HttpTestClient poller = servidor->rest(primeiro);
    const QByteArray parametro = '[' + QByteArray::number(linha) + ']';
    EXPECT_EQ(texto(rest(poller, QStringLiteral("TServidorUsuario/Offline"), parametro)), QStringLiteral("Não"));

    auto segundo = logar();
    // The second desktop makes this call and then UsuarioLogar. After the pair the first desktop's
    // row is no longer online and the new one is, which the count of two online rows further down
    // relies on.
    segundo.conexao->callWith(QStringLiteral("TServidorConfiguracao.AlterarStatusDemaisUsuarios"), qint32(1));
    const qint64 linhaSegundo = segundo.conexao->callWith(QStringLiteral("TServidorConfiguracao.UsuarioLogar"), qint32(1)).at(0).toInteger();
    EXPECT_EQ(texto(rest(poller, QStringLiteral("TServidorUsuario/Offline"), parametro)), QStringLiteral("Sim"));
    // An unknown row answers "Não" just as an online one does, so "Sim" is kept for a row that
    // exists and was taken offline.
    EXPECT_EQ(texto(rest(poller, QStringLiteral("TServidorUsuario/Offline"), "[987654]")), QStringLiteral("Não")) << "no such row";

    auto jose = logar(QStringLiteral("JOSE"));
    const qint64 linhaJose = jose.conexao->callWith(QStringLiteral("TServidorConfiguracao.UsuarioLogar"), qint32(2)).at(0).toInteger();
    EXPECT_EQ(texto(rest(poller, QStringLiteral("TServidorUsuario/Offline"), '[' + QByteArray::number(linhaJose) + ']')), erro(OutroUsuario));

    // The second desktop's exit marks its row (Firebird: the user's latest desktop row).
    const qint32 propria = mysql() ? qint32(linhaSegundo) : 1;
    // The status is compared with the two accepted words as a whole, so a text that merely starts
    // with OFFLINE is refused before any row changes.
    EXPECT_EQ(recusa([&] { segundo.conexao->callWith(QStringLiteral("TServidorUsuario.LoginStatusAtualizar"),
                                                     QStringLiteral("OFFLINE' WHERE 1=1 --"), propria); }),
              QStringLiteral("Situação de presença inválida: \"OFFLINE' WHERE 1=1 --\". Use ONLINE ou OFFLINE."));
    EXPECT_EQ(recusa([&] { segundo.conexao->callWith(QStringLiteral("TServidorUsuario.LoginStatusAtualizar"), QStringLiteral("OFFLINE"),
                                                     mysql() ? qint32(linhaJose) : 2); }),
              OutroUsuario);
    // The two rows are the second desktop's and JOSE's, which shows that neither refused call
    // changed anything. The valid call that follows takes away user 1's row and leaves JOSE's.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM usuario_logados WHERE status = 'ONLINE'")), 2);
    segundo.conexao->callWith(QStringLiteral("TServidorUsuario.LoginStatusAtualizar"), QStringLiteral("OFFLINE"), propria);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM usuario_logados WHERE usuario_id = 1 AND status = 'ONLINE'")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM usuario_logados WHERE usuario_id = 2 AND status = 'ONLINE'")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM usuario_logados WHERE usuario_id = 2 AND status = 'ONLINE'")), 1);
}

TEST_P(PresencaTest, TheHeartbeatStampsTheServersClockOnTheUsersOwnRow)
{
    FixedClock relogio(em(Dia, 10, 0));
    // User 1 gets two rows of the same day so that the test can tell which one is stamped. On
    // Firebird the call receives user 1 and must pick row 11, the later login; on MySQL it
    // receives row 10 itself.
    presenca(10, 1, em(Dia, 8, 0), em(Dia, 8, 0));
    presenca(11, 1, em(Dia, 9, 0), em(Dia, 9, 0));
    presenca(12, 2, em(Dia, 9, 0), em(Dia, 9, 0));
    auto maria = logar();
    HttpTestClient poller = servidor->rest(maria);

    // Firebird: the user's id, meaning today's latest row; MySQL: the row the login answered.
    EXPECT_TRUE(rest(poller, QStringLiteral("TServidorUsuario/LoginDataHoraAtualizar"), mysql() ? "[10]" : "[1]").is_null());
    EXPECT_EQ(batida(mysql() ? 10 : 11), em(Dia, 10, 0));
    // The row that was not chosen keeps its old beat: 9:00 for row 11 on MySQL, 8:00 for row 10 on
    // Firebird.
    EXPECT_EQ(batida(mysql() ? 11 : 10), mysql() ? em(Dia, 9, 0) : em(Dia, 8, 0));
    EXPECT_EQ(texto(rest(poller, QStringLiteral("TServidorUsuario/LoginDataHoraAtualizar"), mysql() ? "[12]" : "[2]")), erro(OutroUsuario));
    // The refused call must not have stamped JOSE's row on its way to the error.
    EXPECT_EQ(batida(12), em(Dia, 9, 0));
}

TEST_P(PresencaTest, StaleMarkingCountsMinutesAcrossMidnight)
{
    // One minute past midnight puts the beats on both sides of the date change. With a limit of 3
    // minutes, a beat at 23:59 is 2 minutes old and stays online, while one at 23:50 is 11 minutes
    // old and is marked. Comparing only the dates, or only the times of day, would get one of them
    // wrong.
    FixedClock relogio(em(Dia, 0, 1));
    const QDate ontem = Dia.addDays(-1);
    presenca(20, 1, em(Dia, 0, 0, 10), em(Dia, 0, 0, 40));      // beat 20 s ago
    presenca(21, 2, em(ontem, 23, 30), em(ontem, 23, 59));       // 2 minutes ago
    presenca(22, 3, em(ontem, 22, 0), em(ontem, 23, 50));        // 11 minutes ago
    // Silent for 21 minutes, but from the Web application: this is the row that tells the two
    // databases' rules apart.
    presenca(23, 3, em(ontem, 22, 0), em(ontem, 23, 40), QStringLiteral("ONLINE"), QStringLiteral("Web"));
    auto maria = logar();
    HttpTestClient poller = servidor->rest(maria);

    // The parameters are the status to write and the minutes of silence allowed.
    EXPECT_TRUE(rest(poller, QStringLiteral("TServidorUsuario/SemRepostaStatusAtualizar"), R"(["OFFLINE",3])").is_null());
    // Only the silent ones; Firebird marks rows of every application, MySQL desktop rows only.
    EXPECT_EQ(onlineIds(), mysql() ? (QStringList{"20", "21", "23"}) : (QStringList{"20", "21"}));

    // Limits under 3 are refused rather than raised to 3. A shorter one could catch users who are
    // merely between beats, such as row 21 at 2 minutes.
    const QString minimo = QStringLiteral("O tempo sem resposta deve ser de pelo menos 3 minutos.");
    EXPECT_EQ(texto(rest(poller, QStringLiteral("TServidorUsuario/SemRepostaStatusAtualizar"), R"(["OFFLINE",0])")), erro(minimo));
    EXPECT_EQ(texto(rest(poller, QStringLiteral("TServidorUsuario/SemRepostaStatusAtualizar"), R"(["OFFLINE",2])")), erro(minimo));
    EXPECT_TRUE(texto(rest(poller, QStringLiteral("TServidorUsuario/SemRepostaStatusAtualizar"), R"(["X' OR '1'='1",3])"))
                    .startsWith(erro(QStringLiteral("Situação de presença inválida"))));
    // The same list as before the three refused calls, so none of them marked a row.
    EXPECT_EQ(onlineIds(), mysql() ? (QStringList{"20", "21", "23"}) : (QStringList{"20", "21"}));
}

TEST_P(PresencaTest, TheOnlineListShowsTodaysOtherUsersInQueueOrder)
{
    FixedClock relogio(em(Dia, 10, 0));
    presenca(30, 1, em(Dia, 8, 0), em(Dia, 10, 0));                                               // the caller
    // User 2 logged in first and has the lower id but stands third in the queue, so sorting by
    // either of those would not give the expected order of 3 and then 2.
    presenca(31, 2, em(Dia, 8, 30), em(Dia, 10, 0), QStringLiteral("ONLINE"), QStringLiteral("Desktop"), 3);
    presenca(32, 3, em(Dia, 9, 0), em(Dia, 10, 0), QStringLiteral("ONLINE"), QStringLiteral("Web"), 2);
    presenca(33, 3, em(Dia, 9, 30), em(Dia, 10, 0), QStringLiteral("ONLINE"), QStringLiteral("Web"), 2);  // same place: one row
    presenca(34, 2, em(Dia, 7, 0), em(Dia, 7, 0), QStringLiteral("OFFLINE"), QStringLiteral("Desktop"), 9);
    presenca(35, 2, em(Dia.addDays(-1), 9, 0), em(Dia.addDays(-1), 9, 0), QStringLiteral("ONLINE"), QStringLiteral("Desktop"), 1);
    auto maria = logar();
    // Of the rows above, 30 is left out as the caller's own, 34 as offline and 35 as yesterday's.
    // Row 35 holds place 1, so it would head the list if the day were not checked.
    HttpTestClient poller = servidor->rest(maria);

    const DataPacket online = tabela(rest(poller, QStringLiteral("TServidorUsuario/UsuarioLogados"), "[1]"));
    EXPECT_EQ(coluna(online, QStringLiteral("USUARIO_ID")), (QStringList{"3", "2"}));
    EXPECT_EQ(coluna(online, QStringLiteral("FILA_ORDEM")), (QStringList{"2", "3"}));
    EXPECT_EQ(coluna(online, QStringLiteral("NOME")), (QStringList{QStringLiteral("Ana Prado"), QStringLiteral("José Lima")}));
    // Rows 32 and 33 share user, application and place, and become one entry that shows the later
    // login, 09:30. The column carries the time without the date.
    EXPECT_EQ(coluna(online, QStringLiteral("DATAHORA")), (QStringList{"09:30:00", "08:30:00"}));
    EXPECT_EQ(coluna(online, QStringLiteral("APLICACAO")), (QStringList{"Web", "Desktop"}));
    EXPECT_EQ(texto(rest(poller, QStringLiteral("TServidorUsuario/UsuarioLogados"), "[2]")), erro(OutroUsuario));

    // Whether someone is online may be asked of anyone; today's online rows only.
    const auto logado = [&](qint32 id) { return maria.conexao->callWith(QStringLiteral("TServidorUsuario.Logado"), id).at(0).toBool(); };
    EXPECT_TRUE(logado(2));
    EXPECT_TRUE(logado(3));
    // User 3 has two online rows, and the update takes both offline; a single one left online
    // would keep the answer true.
    banco().execute(QStringLiteral("UPDATE usuario_logados SET status = 'OFFLINE' WHERE usuario_id = 3"));
    EXPECT_FALSE(logado(3));
    EXPECT_FALSE(logado(99));
    // Inside the session's transaction, whose view may be older, what others commit still shows.
    banco().execute(QStringLiteral("UPDATE usuario_logados SET status = 'ONLINE' WHERE usuario_id = 3"));
    // User 3 is switched offline from another connection while this transaction is open. If Logado
    // read from a view fixed at the transaction's earlier read, its second answer would still be
    // true.
    maria.conexao->callWith(QStringLiteral("TTransacao.Iniciar"));
    EXPECT_TRUE(logado(3));
    banco().execute(QStringLiteral("UPDATE usuario_logados SET status = 'OFFLINE' WHERE usuario_id = 3"));
    EXPECT_FALSE(logado(3));
    // Closes the transaction, in which the session only asked questions.
    maria.conexao->callWith(QStringLiteral("TTransacao.Cancelar"));
}

TEST_P(PresencaTest, APendingNoteIsTodaysUnreadOneSentToTheUser)
{
    FixedClock relogio(em(Dia, 10, 0));
    // Stores a note written by user 2 and its one recipient under the same id, with the two things
    // the question depends on, the warning time and the read mark, left to the caller.
    const auto nota = [&](qint32 id, qint32 para, const QDateTime &aviso, const QString &lido) {
        banco().execute(QStringLiteral("INSERT INTO anotacaos (id, assunto, descricao, dataemitiraviso, usuario_id) "
                                       "VALUES (:id, 'Visita', 'Levar as chaves', :aviso, 2)"),
                        {{QStringLiteral("id"), id}, {QStringLiteral("aviso"), aviso}});
        banco().execute(QStringLiteral("INSERT INTO anotacao_enviados (id, anotacao_id, usuario_id, lido) VALUES (:id, :id, :para, :lido)"),
                        {{QStringLiteral("id"), id}, {QStringLiteral("para"), para}, {QStringLiteral("lido"), lido}});
    };
    auto maria = logar();
    const auto pendente = [&] { return maria.conexao->callWith(QStringLiteral("TServidorUsuario.AnotacaoPendente"), qint32(1)).at(0).toBool(); };
    // Each of these three notes fails exactly one condition: note 1 is of the day before, note 2
    // is already read, note 3 went to user 2. A condition dropped from the query would make the
    // next check fail.
    nota(1, 1, em(Dia.addDays(-1), 18, 0), QStringLiteral("Não"));
    nota(2, 1, em(Dia, 9, 0), QStringLiteral("Sim"));
    nota(3, 2, em(Dia, 9, 0), QStringLiteral("Não"));
    EXPECT_FALSE(pendente()) << "yesterday's, a read one, another user's";
    // The clock says 10:00 and this note warns at 23:59:59, so a note counts for the whole of its
    // day, up to the last second, even before its time has come.
    nota(4, 1, em(Dia, 23, 59, 59), QStringLiteral("Não"));
    EXPECT_TRUE(pendente());
    EXPECT_EQ(recusa([&] { maria.conexao->callWith(QStringLiteral("TServidorUsuario.AnotacaoPendente"), qint32(2)); }), OutroUsuario);
}

TAVREL_NOS_DOIS_BANCOS(PresencaTest);

} // namespace
