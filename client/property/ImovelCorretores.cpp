#include "client/property/ImovelCorretores.h"

#include "platform/dataset/ClientDataSet.h"

namespace ImovelCorretores {

QStringList Papeis()
{
    return {QStringLiteral("Captador"), QStringLiteral("Indicador"), QStringLiteral("Colocador de Placa"), QStringLiteral("Vistoriador")};
}

Rotulos ComissoesExibir(ClientDataSet &comissoes)
{
    Rotulos r;
    int linhas = 0;
    if (comissoes.isActive()) {
        // By row number: deleting the last row leaves the cursor on the row before it.
        for (int linha = 1; linha <= comissoes.recordCount();) {
            comissoes.setRecNo(linha);
            const QVariant nome = comissoes.value(QStringLiteral("NOMERAZAO"));
            const QVariant corretor = comissoes.value(QStringLiteral("CORRETOR_ID"));
            // A row appended in the grid has no joined name yet: its broker's name comes from the list.
            QString texto = nome.isValid() ? nome.toString() : QString();
            if (texto.isEmpty() && corretor.isValid() && comissoes.fieldIndex(QStringLiteral("LookupCorretor")) >= 0)
                texto = comissoes.value(QStringLiteral("LookupCorretor")).toString();
            if (texto.isEmpty()) {
                comissoes.deleteRecord();
                continue;
            }
            ++linhas;
            const QString papel = comissoes.value(QStringLiteral("COLABORADORTIPO")).toString();
            if (papel == QLatin1String("Captador")) {
                if (r.captador1 == Nenhum)
                    r.captador1 = texto;
                else if (r.captador2 == Nenhum)
                    r.captador2 = texto;
            } else if (papel == QLatin1String("Indicador") && r.indicador == Nenhum) {
                r.indicador = texto;
            } else if (papel == QLatin1String("Colocador de Placa") && r.placa == Nenhum) {
                r.placa = texto;
            }
            ++linha;
        }
        if (!comissoes.isEmpty())
            comissoes.first();
    }
    r.statusAlerta = linhas >= 5;
    r.status = r.statusAlerta ? QStringLiteral("Clique para exibir todos os corretores.") : QStringLiteral("Clique para adicionar mais corretores.");
    return r;
}

} // namespace ImovelCorretores
