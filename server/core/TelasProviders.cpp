#include "server/core/TelasProviders.h"

#include "common/TelasSistema.h"

#include <QHash>

namespace {

using Tipo = TelaProvider::Tipo;

// Names in lower case.
using Lista = QHash<QString, TelaProvider>;

auto incluir(Lista &lista)
{
    return [&lista](const QString &nome, std::initializer_list<const char *> nomes, Tipo tipo = Tipo::Comum) {
        for (const char *item : nomes)
            lista.insert(QString::fromLatin1(item).toLower(), {nome, tipo, QString()});
    };
}

Lista providers()
{
    Lista t;
    const auto tela = incluir(t);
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
    // The lead search, its network variant and the follow-up list; the notifications are the centre's.
    tela(QStringLiteral("Pré-Cadastro"), {"dspPesquisaPreCadastro", "dspPreCadastroGerencimento"});
    tela(TelasSistema::CentralRelacionamento, {"dspPreCadastroNotificacao"});
    // The centre's inbox: every user reads his own (the centre's rule narrows it to him, and the main
    // window opens it at start for whoever has any right on the centre); marking a note read or
    // changing its status is changing the centre.
    tela(TelasSistema::CentralRelacionamento, {"MdspCentralRelacionamento"}, Tipo::Referencia);
    tela(QStringLiteral("Imóvel"), {"MdspImovelProprietario"}, Tipo::ImovelProprietario);
    tela(QStringLiteral("Imóvel"), {"dspImovel", "MdspImovelCaracteristicaDet", "dspImovelDestaques",
                                    "dspImovelAnuncio", "dspImovelHistorico", "dspImovelVisitaHistorico", "dspImovelMultimidia",
                                    "dspImovelComissaos", "dspImovelIndicadores"});
    tela(QStringLiteral("Subtipo de Imóvel"), {"dspSubTipo"});
    tela(QStringLiteral("Empreendimento"), {"dspEmpreendimento"});
    tela(QStringLiteral("Google Earth"), {"dspGoogleEarth"});
    tela(QStringLiteral("Bairros"), {"dspBairro"});
    // Every screen with a city reads the municipalities; changing them is the neighbourhoods' right.
    tela(QStringLiteral("Bairros"), {"dspMunicipio"}, Tipo::Referencia);
    tela(QStringLiteral("ImovelCaracteristica"), {"dspImovelCaracteristica"});
    tela(QStringLiteral("ImovelIndisponibilidade"), {"dspImovelIndisponibilidade"});
    tela(QStringLiteral("ImovelVisita"), {"dspImovelVisita"});
    tela(QStringLiteral("Reserva de Imóvel"), {"MdspReservaImovel", "dspReservaStatus"});
    tela(QStringLiteral("Veículo de Comunicação"), {"dspVeiculoComunicacao"});
    tela(QStringLiteral("Plano de Contas"), {"dspPlanoConta"}, Tipo::Referencia);
    tela(QStringLiteral("Parcelamentos"), {"dspParcelamento"});
    tela(QStringLiteral("Departamentos"), {"dspDepartamento"});
    tela(QStringLiteral("Bancos"), {"dspBanco"}, Tipo::Referencia);
    tela(QStringLiteral("Moeda"), {"dspMoeda"}, Tipo::Referencia);
    tela(QStringLiteral("Índices de Reajustes"), {"dspIndiceReajuste", "dspIndiceReajusteDet"});
    tela(QStringLiteral("Eventos de Locação"), {"dspEventoLocacao"});
    tela(QStringLiteral("Cadastro de Contrato"), {"dspContratoCadastro"});
    // The receivable editor's and the open list's own data; the rental-event lines, the accounts and
    // the people stay open to both (a settlement from either reads them).
    tela(QStringLiteral("Contas a Receber"), {"dspCtaReceber", "MdspCtaReceberDet", "dspCtaReceberExpandirLocacao",
                                              "dspCtaReceberExpandirVenda"});
    tela(QStringLiteral("Contas a Receber em aberto"), {"MdspCtaReceberAberto", "dspCtaReceberExpandirTodosLocacao",
                                                        "dspCtaReceberExpandirTodosVenda"});
    tela(QStringLiteral("Contas a Pagar"), {"dspCtaPagar", "MdspCtaPagarDet", "dspCtaPagarExpandirLocacao", "dspCtaPagarExpandirVenda"});
    tela(QStringLiteral("Contas a Pagar em aberto"), {"MdspCtaPagarAberto", "dspCtaPagarExpandirTodosLocacao", "dspCtaPagarExpandirTodosVenda"});
    // The cash flow's open instalments, bank entries and the session's display rows.
    tela(QStringLiteral("Fluxo de Caixa"), {"dspFluxoRealizar", "dspFluxoRealizado", "dspExibeFluxoCaixa"});
    // The agenda's lists: a page is open to whoever may see either of its screens.
    const auto ouTela = [&](const QString &nome, const QString &alternativa, std::initializer_list<const char *> providers) {
        for (const char *provider : providers)
            t.insert(QString::fromLatin1(provider).toLower(), {nome, Tipo::Comum, alternativa});
    };
    ouTela(QStringLiteral("Contas a Receber"), QStringLiteral("Contas a Receber em aberto"), {"dspAgendaCtaReceber"});
    ouTela(QStringLiteral("Contas a Pagar"), QStringLiteral("Contas a Pagar em aberto"), {"dspAgendaCtaPagar"});
    tela(QStringLiteral("Administração de Locação"), {"dspLocacaoAgendaReajuste", "dspLocacaoAgendaLiquidar"});
    // The rental wizard's contract and its rows: the administration's screen is its gate.
    tela(QStringLiteral("Administração de Locação"),
         {"dspLocacao", "MdspLocacaoImovel", "dspLocacaoInquilino", "dspLocacaoFiador", "dspLocacaoProprietario", "dspLocacaoTaxaAdm",
          "dspLocacaoProprietarioContaBancaria", "dspLocacaoBeneficiario", "dspLocacaoComissao", "dspLocacaoSeguro"});
    // The rental administration's contract list, panel and attachments.
    tela(QStringLiteral("Administração de Locação"),
         {"MdspAdmLocacao", "dspAdmLocacaoProprietario", "dspAdmLocacaoInquilino", "dspAdmLocacaoFiador",
          "dspAdmLocacaoProprietarioBeneficiario", "dspAdmLocacaoCorretor", "MdspAdmLocacaoReceber", "MdspAdmLocacaoPagar", "dspLocacaoAnexo"});
    tela(QStringLiteral("Administração de Venda"), {"dspVendaAgendaReajuste", "dspVendaAgendaLiquidar"});
    // The sale wizard's record and its children.
    tela(QStringLiteral("Administração de Venda"), {"dspVenda", "MdspVendaImovel", "dspVendaProprietario", "dspVendaComprador",
                                                     "dspVendaAvalista", "MdspVendaProprietarioContaBancaria", "dspVendaComissao",
                                                     "dspVendaParcelamento"});
    // The sale administration's contract list, panel and attachments.
    tela(QStringLiteral("Administração de Venda"),
         {"MdspAdmVenda", "dspAdmVendaProprietario", "dspAdmVendaAvalista", "dspAdmVendaComprador", "dspVendaCorretor",
          "MdspAdmVendaReceber", "dspAdmVendaReceberParcelamento", "dspAdmVendaImovel", "dspAdmVendaAnexo"});
    tela(QStringLiteral("Nota Promissória"), {"dspGerarNotaPromissoria", "dspNotaPromissoriaAvalista", "dspNotaPromissoriaImovel",
                                              "dspNotaPromissoriaComprador", "dspNotaPromissoriaProprietario"});
    // Printed documents: the session's prepared rows, the cheques' payables and the contract printer's records.
    tela(QStringLiteral("Recibos"), {"dspRecibo"});
    tela(QStringLiteral("Demonstrativo de Repasse"), {"dspRepasse", "dspRepasseRelatorio"});
    tela(QStringLiteral("Cheque"), {"dspCheque"});
    tela(QStringLiteral("Impressão de Contratos"),
         {"dspContrato", "dspContratoPreCadastro", "dspContratoEmpresa", "dspContratoLocacao", "dspContratoVenda", "dspContratoProprietario",
          "dspContratoImovel", "dspContratoInquilinoComprador", "dspContratoFiadorAvalista", "dspContratoInquilinoCompradorSocio"});
    tela(QStringLiteral("Fila de Corretores"), {"dspCorretorPlantaoExcessao"});
    // Two modules name a provider "dspBoleto": the slip accounts (set up by administrators, read by
    // every slip run) and the session's prepared slips.
    tela(QStringLiteral("Configurar Boleto"), {"TDM.dspBoleto"}, Tipo::Administrativo);
    tela(QStringLiteral("Boletos bancários"), {"TDMR.dspBoleto"});
    tela(QStringLiteral("Dimob"), {"dspDimob", "dspDimobOutros"});
    return t;
}

Lista tabelas()
{
    Lista t;
    const auto tela = incluir(t);
    tela(TelasSistema::Proprietario, {"proprietarios"}, Tipo::Proprietario);
    tela(TelasSistema::Proprietario, {"proprietario_contabancarias"}, Tipo::ProprietarioDetalhe);
    tela(QStringLiteral("Inquilino e Comprador"), {"inquilinocompradors", "inquilinocomprador_socios"});
    tela(QStringLiteral("Fiador e Avalista"), {"fiadoravalistas"});
    tela(QStringLiteral("Outros"), {"outros"});
    tela(QStringLiteral("Pré-Cadastro"), {"precadastros", "precadastro_perfils", "precadastro_perfil_bairros"});
    return t;
}

std::optional<TelaProvider> procurar(const Lista &lista, const QString &nome)
{
    const auto it = lista.constFind(nome.toLower());
    if (it == lista.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace

std::optional<TelaProvider> TelaDoProvider(const QString &modulo, const QString &provider)
{
    static const Lista lista = providers();
    if (std::optional<TelaProvider> doModulo = procurar(lista, modulo + QLatin1Char('.') + provider))
        return doModulo;
    return procurar(lista, provider);
}

std::optional<TelaProvider> TelaDaTabela(const QString &tabela)
{
    static const Lista lista = tabelas();
    return procurar(lista, tabela);
}
