#pragma once

#include <QList>
#include <QString>

class ClientDataSet;
class RecordValues;

// The neighbourhood register's filter: a city and a zone ("(Todas)" or empty for any) and a part of
// the name, all without regard to case. The name is plain text: a quote or a percent sign is
// looked for as typed.
struct BairroFiltro {
    QString cidade;
    QString zona;
    QString nome;

    static inline const QString Todas = QStringLiteral("(Todas)");
    bool vazio() const;
    bool aceita(const RecordValues &linha) const;
    // The filter as the users read it: "cidade = 'Campinas' and zona = 'Zona Sul' and nome like '%jar%'".
    QString texto() const;
};

// A neighbourhood renamed in the register's pending changes: the properties and lead profiles of
// its city and state that hold the old name take the new one with the save.
struct BairroRenomeacao {
    QString antigo;
    QString novo;
    QString cidade;
    QString uf;
    bool operator==(const BairroRenomeacao &) const = default;
};
// The renames among the pending changes of the list (rows read from the database whose name changed).
QList<BairroRenomeacao> BairroRenomeacoes(const ClientDataSet &bairros);

// The zone word of a neighbourhood's zone text: "Norte", "Sul", "Leste", "Oeste", "Centro", or
// "Indefinida" for anything else (the server's "Indefinido" for an empty zone included).
QString BairroZona(const QString &zona);
