#pragma once

#include <QList>
#include <QString>

class Connection;

// The report templates every agency database starts with (receipts, payout statements, cheques,
// the contract layout, slips ...). Each business area registers its own when the server starts;
// a database that lacks one (no template of that screen under that file name) gets it when the
// server first connects to it, in the screen's root folder "Modelos padrão" (made when missing). A template
// the agency edited, renamed or moved keeps its place: nothing is ever replaced.
namespace ModelosPadrao {

struct Modelo {
    QString tela;         // usuario_telas.nome
    QString nome;         // NOME and NOMEARQUIVO of the template
    QString recurso;      // the Qt resource with the template file
    // A settings column (parametrizacaos) that names the screen's default template, such as
    // "relatoriorecibo_id": set to the new template when it holds none. Empty: no such column.
    QString configuracao;
};

inline const QString Pasta = QStringLiteral("Modelos padrão");

// Registering the same screen and name again replaces the earlier registration.
void Registrar(const Modelo &modelo);
QList<Modelo> Registrados();

// Adds what the database lacks, inside the caller's transaction. A resource that cannot be read
// throws AppError.
void Completar(Connection &conexao);
// The same the first time this process connects to that database; later connections add nothing
// (a template the agency deleted stays deleted until the server starts again).
void AoConectar(Connection &conexao);

} // namespace ModelosPadrao
