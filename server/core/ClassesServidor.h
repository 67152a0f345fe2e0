#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ServerClassRegistry;

// A server class as its area offers it: the name clients call it by and the function, beside the
// class, that registers it under that name with its methods (a data module brings its providers).
struct ClasseServidor {
    QString nome;
    void (*registrar)(ServerClassRegistry &registro, const QString &nome);
};

// The container's order of the server classes the clients call.
const QStringList &OrdemContainer();

// Registers the classes the areas offer, in the container's order. A class missing from that order
// is a mistake of its area: refused with an AppError before anything is registered.
void registrarClassesServidor(ServerClassRegistry &registro, QList<ClasseServidor> classes);

// The classes of the server core: the data modules, utilities, configuration and transaction.
QList<ClasseServidor> ClassesNucleo();
