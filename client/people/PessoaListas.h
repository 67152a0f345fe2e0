#pragma once

#include <QStringList>

// The fixed choices of the person registers' boxes.
namespace PessoaListas {

const QStringList &Ufs();            // AC ... TO
const QStringList &Nacionalidades(); // "Alemão" ... "Uruguaio"
const QStringList &EstadosCivis();   // "Solteiro(a)" ... "Comunhão Estável"
const QStringList &TiposTelefone();  // "Celular", "Comercial", "Fax", "Residencial"

} // namespace PessoaListas
