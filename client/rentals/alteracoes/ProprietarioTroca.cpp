/*
 * Checks what was entered for an owner change: the new owners' rows and the starting instalment.
 * Both functions only report, by a refusal text or nullopt, and leave showing it to the caller.
 */
#include "client/rentals/alteracoes/ProprietarioTroca.h"

#include "client/property/ImovelValidacao.h"
#include "platform/dataset/ClientDataSet.h"

namespace ProprietarioTroca {

std::optional<QString> ProprietariosRecusa(ClientDataSet &novos)
{
    if (novos.isActive())
        for (novos.first(); !novos.eof(); novos.next())
            if (!(novos.value(QStringLiteral("TAXAADMINISTRACAO")).toDouble() > 0))
                return QStringLiteral("Atenção,  a coluna 'Taxa de Administração' do proprietário '") + novos.value(QStringLiteral("NOMERAZAO")).toString()
                       + QStringLiteral("', não foi preenchida. Verifique para continuar...");
    if (!novos.isActive() || novos.isEmpty())
        return QStringLiteral("É necessário escolher um proprietário para o imóvel.\r\nVerifique para continuar...");
    return ImovelValidacao::PorcentagemRecusa(novos);
}

std::optional<int> ParcelaLer(const QString &texto)
{
    const QString t = texto.trimmed();
    // Stricter than toInt, which would take a sign: "+5" stops here. An empty text passes the loop
    // and fails in toInt.
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    bool ok = false;
    const int parcela = t.toInt(&ok);
    if (!ok || parcela < 1)
        return std::nullopt;
    return parcela;
}

} // namespace ProprietarioTroca
