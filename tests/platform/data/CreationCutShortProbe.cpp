// Creates the embedded Firebird database given as argument and dies, as a power cut would, once
// its scripts have run but before the creation is complete: nothing is cleaned up.
#include "platform/data/DatabaseCreation.h"

#include <QCoreApplication>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    ConnectionSettings settings;
    settings.kind = DatabaseKind::Firebird;
    settings.database = QString::fromLocal8Bit(argv[1]);
    DatabaseCreation::create(settings, {"CREATE TABLE a (id INTEGER);", "INSERT INTO a VALUES (1);"},
                             [](Connection &) { std::_Exit(7); });
    return 0;
}
