/*
 * Decides who may handle the web password of a person and converts it between its stored,
 * enciphered form and the text of the box. Both directions go through TextoCriptografar, whose
 * second argument picks enciphering (true) or deciphering (false).
 */
#include "client/people/SiteSenhaRegras.h"

#include "common/ConfiguracaoJson.h"
#include "common/SimNao.h"
#include "common/TextoCriptografar.h"
#include "platform/dataset/ClientDataSet.h"

namespace SiteSenhaRegras {

bool Administra(const ClientDataSet &usuario)
{
    if (!usuario.isActive() || usuario.isEmpty())
        return false;
    if (usuario.value(QStringLiteral("ADMINISTRADOR")).toString() == Sim
        || usuario.value(QStringLiteral("ADMINISTRADORLIBERARFUNCAO")).toString() == Sim)
        return true;
    return ClienteAreaAdministradorAjuste(usuario.value(QStringLiteral("CONFIGURACOES")).toString());
}

QString Decifrar(const QVariant &armazenada)
{
    const QString texto = armazenada.toString();
    if (texto.isEmpty())
        return {};
    try {
        return TextoCriptografar(texto, false);
    } catch (const std::exception &) {
        return {};
    }
}

// The two layers of the result differ: nullopt means leave the field alone, while an optional
// holding a null QVariant means clear it.
std::optional<QVariant> AoSair(const QString &caixa, const QVariant &armazenada)
{
    if (caixa.isEmpty())
        return armazenada.toString().isEmpty() ? std::nullopt : std::optional<QVariant>(QVariant());
    const QString cifrada = TextoCriptografar(caixa, true);
    // Compares enciphered texts, so the stored value is never deciphered here.
    if (cifrada == armazenada.toString())
        return std::nullopt;
    return QVariant(cifrada);
}

} // namespace SiteSenhaRegras
