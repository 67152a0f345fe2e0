#include "server/core/TelasProviders.h"

#include "common/TelasSistema.h"

#include <QHash>

namespace {

using Tipo = TelaProvider::Tipo;

QHash<QString, TelaProvider> tabela()
{
    QHash<QString, TelaProvider> t;
    const auto tela = [&](const QString &nome, std::initializer_list<const char *> providers, Tipo tipo = Tipo::Comum) {
        for (const char *provider : providers)
            t.insert(QString::fromLatin1(provider).toLower(), {nome, tipo});
    };
    tela(TelasSistema::Proprietario, {"dspProprietario"}, Tipo::Proprietario);
    tela(TelasSistema::Proprietario, {"dspProprietarioContaBancaria", "dspProprietarioImovel", "dspProprietarioClienteAreaAcesso"},
         Tipo::ProprietarioDetalhe);
    tela(QStringLiteral("Inquilino e Comprador"), {"dspInquilinoComprador", "dspInquilinoCompradorSocio",
                                                    "dspInquilinoCompradorHistorico", "dspInquilinoCompradorClienteAreaAcesso"});
    tela(QStringLiteral("Fiador e Avalista"), {"dspFiadorAvalista", "dspFiadorAvalistaHistorico"});
    tela(QStringLiteral("Corretor"), {"dspCorretor", "dspCorretorFoto"});
    tela(QStringLiteral("Outros"), {"dspOutros"});
    tela(QStringLiteral("Pré-Cadastro"), {"dspPreCadastro", "dspPreCadastroPerfil", "dspPreCadastroPerfilBairro",
                                          "dspPreCadastroVeiculoComunicacao"});
    tela(QStringLiteral("Imóvel"), {"dspImovel", "MdspImovelProprietario", "MdspImovelCaracteristicaDet", "dspImovelDestaques",
                                    "dspImovelAnuncio", "dspImovelHistorico", "dspImovelMultimidia", "dspImovelComissaos"});
    tela(QStringLiteral("Subtipo de Imóvel"), {"dspSubTipo"});
    tela(QStringLiteral("Empreendimento"), {"dspEmpreendimento"});
    tela(QStringLiteral("Google Earth"), {"dspGoogleEarth"});
    tela(QStringLiteral("Bairros"), {"dspBairro"});
    tela(QStringLiteral("Veículo de Comunicação"), {"dspVeiculoComunicacao"});
    tela(QStringLiteral("Plano de Contas"), {"dspPlanoConta"});
    tela(QStringLiteral("Parcelamentos"), {"dspParcelamento"});
    tela(QStringLiteral("Departamentos"), {"dspDepartamento"});
    tela(QStringLiteral("Bancos"), {"dspBanco"});
    tela(QStringLiteral("Moeda"), {"dspMoeda"});
    tela(QStringLiteral("Índices de Reajustes"), {"dspIndiceReajuste", "dspIndiceReajusteDet"});
    tela(QStringLiteral("Eventos de Locação"), {"dspEventoLocacao"});
    tela(QStringLiteral("Cadastro de Contrato"), {"dspContratoCadastro"});
    tela(QStringLiteral("Fila de Corretores"), {"dspCorretorPlantaoExcessao"});
    return t;
}

} // namespace

std::optional<TelaProvider> TelaDoProvider(const QString &provider)
{
    static const QHash<QString, TelaProvider> telas = tabela();
    const auto it = telas.constFind(provider.toLower());
    if (it == telas.constEnd())
        return std::nullopt;
    return *it;
}
