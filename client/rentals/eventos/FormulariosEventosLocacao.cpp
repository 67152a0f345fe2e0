/*
 * Registers a factory for each of the two event forms; the getters are copied and called only when
 * a form is created, so registering needs no session yet.
 */
#include "client/rentals/eventos/FormulariosEventosLocacao.h"

#include "client/rentals/eventos/AdicionarEventoDialogo.h"
#include "client/rentals/eventos/EventoLocacao.h"
#include "client/shell/Formularios.h"

void FormulariosEventosLocacaoRegistrar(std::function<TSM &()> sm, std::function<ModulosCliente &()> modulos)
{
    Formularios::Registrar(QStringLiteral("TfrmEventoLocacao"), [sm, modulos] { return new TfrmEventoLocacao(sm(), modulos()); });
    Formularios::Registrar(QStringLiteral("TfrmAdicionarEvento"), [sm, modulos] { return new TfrmAdicionarEvento(sm(), modulos()); });
}
