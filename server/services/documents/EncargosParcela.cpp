#include "server/services/documents/EncargosParcela.h"

Currency EncargosAcrescentar(const LinhaConsulta &parcela, QStringList &descricao, QStringList &valores)
{
    const QString diferenca = parcela.Texto(QStringLiteral("DIFERENCADESCRICAO"));
    Currency total;
    for (const auto &[coluna, nome] : std::initializer_list<std::pair<QString, QString>>{
             {QStringLiteral("DIFERENCA"), diferenca.isEmpty() ? QStringLiteral("Diferença") : diferenca},
             {QStringLiteral("MULTA"), QStringLiteral("Multa")},
             {QStringLiteral("JUROS"), QStringLiteral("Juros")},
             {QStringLiteral("ATUALIZACAOMONETARIA"), QStringLiteral("Atualização Monetária")}}) {
        const Currency valor = parcela.Dinheiro(coluna);
        if (!valor.isZero()) {
            descricao << nome;
            valores << valor.toBrMoney();
        }
        total += valor;
    }
    return total;
}
