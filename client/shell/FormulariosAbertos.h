#pragma once

#include <QObject>
#include <QString>
#include <functional>

// What the data modules' row handlers ask of open forms ("TfrmAdministracaoLocacao.ExibirDadosPainel"):
// a form registers its operation while it is open (the entry goes with the form); a handler whose
// form is not open does nothing.
namespace FormulariosAbertos {

void Registrar(QObject *formulario, const QString &operacao, std::function<void()> executar);
// Runs the operation of the open form; false when no open form offers it.
bool Executar(const QString &operacao);

} // namespace FormulariosAbertos
