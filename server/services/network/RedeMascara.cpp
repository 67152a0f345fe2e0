/*
 * Blanks the withheld columns of an already fetched packet: it finds their positions once by field
 * name, then walks the rows and decides for each one from its member id.
 */
#include "server/services/network/RedeMascara.h"

#include "platform/packet/DataPacket.h"
#include "server/services/network/RedeCondicao.h"
#include "server/services/network/RedeSessao.h"

void RedeMascarar(DataPacket &pacote, const RedeAberta &rede, const QString &dados)
{
    if (dados.isEmpty())
        return;
    const QSet<QString> &retidas = RedeCondicao::ColunasRetidas(dados);
    QList<int> colunas;
    for (int c = 0; c < pacote.fields.size(); ++c)
        if (retidas.contains(pacote.fields[c].name.toLower()))
            colunas.append(c);
    if (colunas.isEmpty())
        return;
    const int parceiro = pacote.fieldIndex(QStringLiteral("rede_parceiro_id"));
    // Decides for packets without a member column: with 5 members of which 4 show the data, 4 < 5
    // is true and each row is emptied.
    const bool algumRetem = rede.parceirosQueExibem(dados).size() < rede.parceiros.size();
    for (QVariantList &linha : pacote.rows) {
        const bool retido = parceiro >= 0 ? rede.retido(dados, linha.value(parceiro)) : algumRetem;
        if (!retido)
            continue;
        for (int c : std::as_const(colunas))
            if (c < linha.size())
                linha[c] = QVariant();
    }
}
