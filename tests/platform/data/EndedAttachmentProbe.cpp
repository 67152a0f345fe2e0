// Opens two connections to the embedded Firebird database given as arguments (file, user,
// password), has the second end the first through MON$ATTACHMENTS while the first holds a
// transaction and a statement it keeps prepared, and prints the engine code of the first one's next statement ("none" when it still
// answered), then "reaberta" when the statement after that ran on a connection opened again.
//
// It runs as a process of its own and leaves with _Exit: the embedded engine (3.0) ends such an
// attachment on a thread of its own, and when that thread is still at work while the process
// exits, the engine can crash during the exit-time tear-down. The answer is printed by then.
#include "platform/data/Connection.h"
#include "platform/data/DatabaseError.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 4 && argc != 5)
        return 2;
    // "leitura": the connection had read in a transaction for reads, which it keeps; the next one
    // opens the connection again as begin() does, and its statement runs.
    const bool leitura = argc == 5 && QByteArray(argv[4]) == "leitura";
    ConnectionSettings settings;
    settings.kind = DatabaseKind::Firebird;
    settings.database = QString::fromLocal8Bit(argv[1]);
    settings.user = QString::fromLocal8Bit(argv[2]);
    settings.password = QString::fromLocal8Bit(argv[3]);
    QByteArray answer = "none";
    try {
        Connection ended(settings);
        ended.open();
        Reader self = ended.query("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        self.next();
        const qint64 id = self.value(0).toLongLong();
        // A statement the connection keeps prepared: it dies with the attachment and is prepared
        // again on the new one.
        const QString kept = QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE 1 = :um");
        ended.query(kept, {{"um", 1}}).next();
        if (leitura) {
            ended.beginReading();
            ended.query(kept, {{"um", 1}}).next();
            ended.commit();
        } else {
            ended.begin();
        }
        Connection other(settings);
        other.open();
        other.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :id", {{"id", id}});
        try {
            if (leitura)
                ended.beginReading();
            ended.query(kept, {{"um", 1}});
        } catch (const DatabaseError &e) {
            answer = QByteArray::number(e.nativeCode());
        }
        Reader again = ended.query(kept, {{"um", 1}});
        if (again.next())
            answer += " reaberta";
    } catch (const DatabaseError &e) {
        answer = "error: " + e.message().toUtf8();
    }
    std::printf("%s\n", answer.constData());
    std::fflush(stdout);
    std::_Exit(0);
}
