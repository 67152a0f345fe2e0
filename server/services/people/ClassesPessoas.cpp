/*
 * Pairs the name of each people class with the function that registers it, and leaves the calling
 * to whoever receives the list. TServidorCadastro and TServidorCorretor register under the name
 * handed to them and not under one of their own.
 */
#include "server/services/people/ClassesPessoas.h"

#include "server/services/people/TServidorCadastro.h"
#include "server/services/people/TServidorCorretor.h"
#include "server/services/people/TServidorPreCadastro.h"
#include "server/services/people/TServidorProprietario.h"
#include "server/services/people/TServidorVeiculoComunicacao.h"

QList<ClasseServidor> ClassesPessoas()
{
    return {{QStringLiteral("TServidorCadastro"), &TServidorCadastro::Registrar},
            {QStringLiteral("TServidorCorretor"), &TServidorCorretor::Registrar},
            {QStringLiteral("TServidorPreCadastro"), &TServidorPreCadastro::Registrar},
            {QStringLiteral("TServidorVeiculoComunicacao"), &TServidorVeiculoComunicacao::Registrar},
            {QStringLiteral("TServidorProprietario"), &TServidorProprietario::Registrar}};
}
