#include "client/shell/ModulosCliente.h"

namespace {

using D = ModuloDados::Declaracao;

} // namespace

ModulosCliente::ModulosCliente(RemoteConnection &conexao)
{
    m_dm = std::make_unique<ModuloDados>(QStringLiteral("TDM"), conexao, QList<D>{});
    m_dmc = std::make_unique<ModuloDados>(QStringLiteral("TDMC"), conexao, QList<D>{{QStringLiteral("cdsMunicipio")}});
    m_dmo = std::make_unique<ModuloDados>(QStringLiteral("TDMO"), conexao,
                                          QList<D>{{QStringLiteral("cdsConfiguracoes")},
                                                   {QStringLiteral("cdsUsuario")},
                                                   {QStringLiteral("cdsLookupUsuario")},
                                                   {QStringLiteral("cdsLookupProprietario")},
                                                   {QStringLiteral("cdsLookupDepartamento")},
                                                   {QStringLiteral("cdsLookupPlanoConta")},
                                                   {QStringLiteral("cdsLookupCorretor")},
                                                   {QStringLiteral("cdsUsuarioPermissao")}});
    m_dmf = std::make_unique<ModuloDados>(QStringLiteral("TDMF"), conexao, QList<D>{{QStringLiteral("cdsContaParaBaixa")}});
    m_dma = std::make_unique<ModuloDados>(QStringLiteral("TDMA"), conexao, QList<D>{});
    m_dmr = std::make_unique<ModuloDados>(QStringLiteral("TDMR"), conexao, QList<D>{});
}

ModulosCliente::~ModulosCliente()
{
    m_dmc.reset();
    m_dmo.reset();
    m_dmr.reset();
    m_dma.reset();
    m_dmf.reset();
    m_dm.reset();
}

QList<ModuloDados *> ModulosCliente::Todos()
{
    return {m_dm.get(), m_dmc.get(), m_dmo.get(), m_dmf.get(), m_dma.get(), m_dmr.get()};
}
