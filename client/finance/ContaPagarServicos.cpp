/*
 * Forwards both requests by operation name: the first through Formularios with the class to open,
 * the second through FormulariosAbertos with the operation name alone.
 */
#include "client/finance/ContaPagarServicos.h"

#include "client/shell/Formularios.h"
#include "client/shell/FormulariosAbertos.h"

namespace ContaPagarServicos {

void ContaPagarLocalizar(const QString &ChaveNome, qint32 ChaveValor, qint32 ContaPagarId, qint32 ContaPagarParcelaId)
{
    Formularios::AbrirExecutar(Classe, Classe + QStringLiteral(".ContaPagarLocalizar"), {ChaveNome, ChaveValor, ContaPagarId, ContaPagarParcelaId});
}

void menuRepasseClick()
{
    FormulariosAbertos::Executar(Classe + QStringLiteral(".menuRepasseClick"));
}

} // namespace ContaPagarServicos
