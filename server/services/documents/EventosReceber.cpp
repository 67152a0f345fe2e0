#include "server/services/documents/EventosReceber.h"

LinhasConsulta EventosReceberLer(Connection &conexao, ConsultaRepetida &consulta, const LinhaConsulta &row)
{
    const QString tipo = row.Texto(QStringLiteral("TIPORECEITA"));
    return consulta.Ler(conexao, {{QStringLiteral("locacao_id"), row.Inteiro(QStringLiteral("LOCACAO_ID"))},
                                  {QStringLiteral("parcela"), row.Inteiro(QStringLiteral("PARCELA"))},
                                  {QStringLiteral("tiporeceita"), tipo},
                                  {QStringLiteral("tiporeceitadiferente"),
                                   tipo != QLatin1String("DEPOSITO") ? QStringLiteral("DEPOSITO") : QStringLiteral("EVENTO")}});
}
