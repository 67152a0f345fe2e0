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
        // Read in place (a move carries the grid's selection and the bound broker box along); only a
        // row to delete is visited. An edit still open is posted first, as a move would.
        if (!comissoes.isEmpty())
            comissoes.first();
        const int nomeCampo = comissoes.fieldIndex(QStringLiteral("NOMERAZAO"));
        const int corretorCampo = comissoes.fieldIndex(QStringLiteral("CORRETOR_ID"));
        const int lookupCampo = comissoes.fieldIndex(QStringLiteral("LookupCorretor"));
        const int papelCampo = comissoes.fieldIndex(QStringLiteral("COLABORADORTIPO"));
        bool apagou = false;
        for (int linha = 0; linha < comissoes.recordCount();) {
            const QVariant nome = comissoes.valueAt(linha, nomeCampo);
            const QVariant corretor = comissoes.valueAt(linha, corretorCampo);
            // A row appended in the grid has no joined name yet: its broker's name comes from the list.
            QString texto = nome.isValid() ? nome.toString() : QString();
            if (texto.isEmpty() && corretor.isValid() && lookupCampo >= 0)
                texto = comissoes.valueAt(linha, lookupCampo).toString();
            if (texto.isEmpty()) {
                comissoes.setRecNo(linha + 1);
                comissoes.deleteRecord();
                apagou = true;
                continue;
            }
            ++linhas;
            const QString papel = comissoes.valueAt(linha, papelCampo).toString();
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
        if (apagou && !comissoes.isEmpty())
            comissoes.first();
    }
    r.statusAlerta = linhas >= 5;
    r.status = r.statusAlerta ? QStringLiteral("Clique para exibir todos os corretores.") : QStringLiteral("Clique para adicionar mais corretores.");
    return r;
}

} // namespace ImovelCorretores
