#include "server/services/rental/ClassesLocacao.h"

#include "server/services/rental/AnexosLocacaoRegras.h"
#include "server/services/rental/TServidorEventoLocacao.h"
#include "server/services/rental/TServidorLocacao.h"
#include "server/services/rental/TServidorReajusteLocacao.h"

QList<ClasseServidor> ClassesLocacao()
{
    AnexosLocacaoRegrasRegistrar();
    return {{QStringLiteral("TServidorEventoLocacao"), &TServidorEventoLocacao::Registrar},
            {QStringLiteral("TServidorLocacao"), &TServidorLocacao::Registrar},
            {QStringLiteral("TServidorReajusteLocacao"), &TServidorReajusteLocacao::Registrar}};
}
