#pragma once

#include <QIcon>
#include <QVariant>

// The tick column of a grid ("Ok"): a picture in place of its text, ticked for "Sim", an empty box
// otherwise, centred in the cell. For DataGrid::setAparencia:
//
//   grade.setAparencia([&](int linha, const QString &campo, int papel) {
//       return campo == "OK" ? GradeMarcacao::Aparencia(parcelas.valueAt(linha, ok), papel) : QVariant();
//   });
namespace GradeMarcacao {

QIcon Icone(bool marcado);
// What the cell shows for the role: the picture, no text, centred; invalid for the other roles.
QVariant Aparencia(const QVariant &valor, int papel);

} // namespace GradeMarcacao
