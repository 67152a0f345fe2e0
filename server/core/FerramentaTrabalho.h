#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The database tools' job: one at a time in the whole server, on a thread of its own, for the
// session that started it, which asks how it goes (the tools run for minutes; a remote call must not).
namespace FerramentaTrabalho {

using Registro = std::function<void(const QString &linha)>;
// The work; what it raises is the job's error. It is given where to write its lines.
using Trabalho = std::function<void(const Registro &registro)>;

// Starts the job for the session (its name); AppError when a job is running.
void Iniciar(const QString &sessao, const QString &nome, Trabalho trabalho);

struct Situacao {
    QString estado;     // "" while it runs, "Concluido", or "Erro: " + message
    QStringList linhas; // written since the session last asked
};
// The session's last job; "Erro: ..." when the session started none.
Situacao Consultar(const QString &sessao);

// Waits up to ms for the running job to end; true when none runs (tests).
bool Aguardar(int ms);

} // namespace FerramentaTrabalho
