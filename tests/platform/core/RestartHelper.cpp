// Started by ProcessesTest: the first run writes "primeira" to the marker file and restarts itself;
// the copy writes its working folder and arguments and ends.
#include "platform/core/Processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    QFile marker(arguments.value(0));
    const bool first = !marker.exists();
    if (!marker.open(QIODevice::Append))
        return 2;
    if (first) {
        marker.write("primeira\n");
        marker.close();
        Processes::restartSelf(1);
    }
    marker.write((QDir::currentPath() + u'|' + arguments.join(u'|') + u'\n').toUtf8());
    return 0;
}
