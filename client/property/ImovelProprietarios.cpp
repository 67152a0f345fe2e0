/*
 * Decides whether the owners' names of a property may show, and whether shares may be added or
 * deleted. Each refusal is returned as text, with an empty optional meaning the operation may go
 * on. Adding ends in the same status test as deleting, so a status that blocks deletion blocks
 * insertion too.
 */
#include "client/property/ImovelProprietarios.h"

#include "common/SimNao.h"
#include "platform/dataset/ClientDataSet.h"

namespace ImovelProprietarios {

Exibicao ProprietariosExibicao(ClientDataSet &partilhas, const std::function<TProprietarioAcesso()> &acesso, bool exibeNome)
{
    Exibicao e;
    e.nomeVisivel = exibeNome;
    if (!partilhas.isActive())
        return e;
    // Read in place: each move would carry the grid's selection and the bound widgets along.
    partilhas.first();
    const int confidencial = partilhas.fieldIndex(QStringLiteral("CONFIDENCIAL"));
    // Reads by row number, so the cursor stays on the first record. The break after the first
    // confidential row means acesso runs at most once.
    for (int linha = 0; linha < partilhas.recordCount(); ++linha) {
        if (partilhas.valueAt(linha, confidencial).toString() != Sim)
            continue;
        if (acesso() != TProprietarioAcesso::paAdministrador) {
            e.bloquear = true;
            e.nomeVisivel = false;
        }
        break; // the access is the same for every confidential owner
    }
    return e;
}

std::optional<QString> InserirRecusa(TProprietarioAcesso acesso, bool imovelDaRede, const std::function<bool()> &historicoExiste,
                                     const QString &status)
{
    // The cheap tests come first and the first match wins: a rented property with history gets the
    // contracts text, not the status one.
    if (acesso == TProprietarioAcesso::paSemAcesso)
        return SemConsulta;
    if (imovelDaRede)
        return QStringLiteral("Você não tem permissão para alterar o imóvel de um parceiro!");
    if (historicoExiste())
        return QStringLiteral("Operação negada. Este imóvel possui vínculo com um ou mais contratos de Locação. Caso o proprietário seja "
                              "alterado, ocorrerão problemas na Dimob e no Repasse.\rPara estes casos, recomendamos que altere o "
                              "complemento deste imóvel, clone-o e insira o proprietário novo, no cadastro clonado. Após isto, inative o "
                              "cadastro antigo.");
    return ApagarRecusa(status);
}

std::optional<QString> ApagarRecusa(const QString &status)
{
    // Exact, case-sensitive match; any other status passes, an empty one included.
    if (status == QLatin1String("Alugado"))
        return AlteracaoSomenteDisponivel;
    return std::nullopt;
}

} // namespace ImovelProprietarios
