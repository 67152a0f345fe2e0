#include "server/core/ClienteAreaTokens.h"

#include "platform/data/Connection.h"
#include "server/core/ContaDiretorio.h"

#include <QDateTime>

bool ClienteAreaTokens::ClienteAreaSessaoValida(const QString &conta, const QString &token)
{
    if (conta.isEmpty() || token.isEmpty())
        return false;
    try {
        Connection banco(ConexaoMySqlObterDados(conta).Configuracao());
        banco.open();
        Reader linha = banco.query(QStringLiteral("SELECT COUNT(*) FROM cliente_area_acessos WHERE sessao = :sessao "
                                                  "AND datahora > :limite"),
                                   {{QStringLiteral("sessao"), token},
                                    {QStringLiteral("limite"), QDateTime::currentDateTime().addSecs(-24 * 3600)}});
        return linha.next() && linha.value(0).toLongLong() > 0;
    } catch (...) {
        return false;
    }
}
