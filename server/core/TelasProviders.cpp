#include "server/core/TelasProviders.h"

#include "common/TelasSistema.h"

#include <QHash>
#include <QSet>

namespace {

using Tipo = TelaProvider::Tipo;

// Names in lower case.
using Lista = QHash<QString, TelaProvider>;

auto incluir(Lista &lista)
{
    return [&lista](const QString &nome, std::initializer_list<const char *> nomes, Tipo tipo = Tipo::Comum) {
        for (const char *item : nomes)
            lista.insert(QString::fromLatin1(item).toLower(), {nome, tipo, {}});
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
            t.insert(QString::fromLatin1(provider).toLower(), {nome, Tipo::Comum, {alternativa}});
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
    using namespace TelasSistema;
    Lista t;
    const auto tela = incluir(t);
    tela(Proprietario, {"proprietarios"}, Tipo::Proprietario);
    tela(Proprietario, {"proprietario_contabancarias"}, Tipo::ProprietarioDetalhe);
    tela(InquilinoComprador, {"inquilinocompradors", "inquilinocomprador_socios"});
    tela(FiadorAvalista, {"fiadoravalistas"});
    tela(Outros, {"outros"});
    tela(PreCadastro, {"precadastros", "precadastro_perfils", "precadastro_perfil_bairros"});
    // Tables whose rows several screens show: CONSULTA on any of them reads them.
    const auto telas = [&](const QStringList &nomes, std::initializer_list<const char *> tabelas) {
        for (const char *tabela : tabelas)
            t.insert(QString::fromLatin1(tabela), {nomes.first(), Tipo::Comum, nomes.mid(1)});
    };
    // The receivables and payables: their screens, the contracts that generate them, the cash flow,
    // the documents printed from them and the cheques of the payables.
    telas({ContasReceber, ContasReceberAberto, ContasPagar, ContasPagarAberto, AdministracaoLocacao, AdministracaoVenda, EventosLocacao,
           FluxoCaixa, Cheque, NotaPromissoria, BoletosBancarios, Recibos, DemonstrativoRepasse, Dimob},
          {"contarecebers", "contareceber_parcelas", "contapagars", "contapagar_parcelas"});
    // The bank entries: the accounts' screen, the cash flow and the settlements that write them.
    telas({Contas, FluxoCaixa, ContasReceber, ContasReceberAberto, ContasPagar, ContasPagarAberto, AdministracaoLocacao, AdministracaoVenda},
          {"contacorrente_lancamentos"});
    telas({FluxoCaixa}, {"fluxocaixas", "fluxocaixa_contas"});
    // The contracts and their people: their administrations, the finance and document screens of
    // their documents, and the registers and searches that show a person's or a property's contracts.
    const QStringList contratos{AdministracaoLocacao, AdministracaoVenda, ContasReceber, ContasReceberAberto, ContasPagar, ContasPagarAberto,
                                EventosLocacao, FluxoCaixa, NotaPromissoria, BoletosBancarios, Recibos, DemonstrativoRepasse, Dimob,
                                ImpressaoContratos, CadastroContrato, Imovel, ReservaImovel, Proprietario,
                                InquilinoComprador, FiadorAvalista, CentralRelacionamento};
    telas(contratos, {"locacaos", "locacao_inquilinos", "locacao_fiadors", "locacao_beneficiarios", "locacao_comissaos",
                      "locacao_contabancarias", "locacao_seguros", "vendas", "venda_compradors", "venda_avalistas", "venda_comissaos",
                      "venda_contabancarias", "venda_parcelamentos"});
    telas({AdministracaoLocacao}, {"locacao_anexos"});
    telas({AdministracaoVenda}, {"venda_anexos"});
    // The documents a session prepares, by the screens that print them.
    telas({BoletosBancarios, ContasReceber, ContasReceberAberto, AdministracaoLocacao, AdministracaoVenda}, {"boletos"});
    telas({Recibos, ContasReceber, ContasReceberAberto, ContasPagar, ContasPagarAberto, AdministracaoLocacao}, {"recibos"});
    telas({DemonstrativoRepasse, ContasPagar, ContasPagarAberto, ContasReceber, ContasReceberAberto, AdministracaoLocacao,
           AdministracaoVenda},
          {"repasses"});
    telas({Dimob}, {"dimobs"});
    // Customer-area tokens of owners and of tenants and buyers (masked, see ColunasProtegidas).
    telas({Proprietario, InquilinoComprador}, {"cliente_area_acessos"});
    telas({FilaCorretores}, {"corretor_plantaos"});
    telas({Usuarios}, {"usuario_logs"});
    return t;
}

QSet<QString> tabelasAbertas()
{
    return {
        // Lookups every screen chooses from.
        "bancos", "moedas", "planocontas", "departamentos", "municipios", "bairros", "parcelamentos", "indicereajustes",
        "indicereajuste_taxas", "impostorendatabelas", "impostorendatabela_aliquotas", "veiculocomunicacaos", "anotacao_assuntos",
        "locacao_eventos", "corretors", "contacorrentes", "boleto_configuracaos", "contratos", "relatorios",
        // The properties, which every screen shows (the owners' shares reach their people masked, see
        // DireitosProvider::MascaraAplicar), and their registers.
        "imovels", "imovel_anuncios", "imovel_caracteristicas", "imovel_caracteristica_opcaos", "imovel_comissaos",
        "imovel_indisponibilidades", "imovel_multimidias", "imovel_partilhas", "imovel_subtipos", "imovel_visitas", "reservas",
        "empreendimentos", "googlemapas",
        // The system's own: settings (secrets masked), users (passwords never delivered), rights,
        // presence and the upgrade lock.
        "parametrizacaos", "usuarios", "usuario_grupos", "usuario_telas", "usuario_permissaos", "usuario_logados", "atualizacao_travas",
        // Each user's rows by rules of their own (AnotacoesRegras, BatePapoRegras).
        "anotacaos", "anotacao_enviados", "batepapos", "batepapo_salas", "batepapo_sala_usuarios",
    };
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

bool TabelaAberta(const QString &tabela)
{
    static const QSet<QString> abertas = tabelasAbertas();
    return abertas.contains(tabela.toLower());
}
