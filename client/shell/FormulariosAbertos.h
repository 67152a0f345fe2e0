#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// What other code asks of open forms ("TfrmAdministracaoLocacao.ExibirDadosPainel",
// "TfrmImovel.AbrirImovel" with the property's id): a form registers its operation while it is open
// (the entry goes with the form); an operation whose form is not open does nothing.
namespace FormulariosAbertos {

using Operacao = std::function<QVariant(const QVariantList &argumentos)>;

void Registrar(QObject *formulario, const QString &operacao, std::function<void()> executar);
void Registrar(QObject *formulario, const QString &operacao, Operacao executar);
// Runs the operation of the open form; false when no open form offers it.
bool Executar(const QString &operacao);
// The same with arguments and the operation's answer; empty when no open form offers it.
std::optional<QVariant> Executar(const QString &operacao, const QVariantList &argumentos);
bool Existe(const QString &operacao);

} // namespace FormulariosAbertos
