#pragma once

#include <QList>
#include <QString>

// The screens that carry rights (usuario_telas): every name the client's gates, menus, report
// runner and usage log use, with the id a new database gives it. The users grid shades the ids in
// five bands (TelasFaixas); a database keeps the ids it already has.
namespace TelasSistema {

struct Tela {
    int id;
    QString nome;
};

const QList<Tela> &Todas();

// The shaded bands of ids: an id above `inicio` and not above `termino`.
struct Faixa {
    int inicio;
    int termino;
};
const QList<Faixa> &Faixas();

// Names used in more than one place.
inline const QString Proprietario = QStringLiteral("Proprietário");
inline const QString Imovel = QStringLiteral("Imóvel");
inline const QString CentralRelacionamento = QStringLiteral("Central de Relacionamento");

} // namespace TelasSistema
