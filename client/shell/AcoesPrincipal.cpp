/*
 * Holds the fixed table that tells the main window what each named action opens. Five small
 * builders fill the fields of AcaoPrincipal, so that a row states only what varies. The meaning of
 * alvo depends on tipo: a form's class for forms and dialogs, a screen's name for reports, empty
 * for commands. The nome is the key by which other code finds an action (the notices look up
 * "alNotificacoes"), so renaming a row means changing those lookups too.
 */
#include "client/shell/AcoesPrincipal.h"

namespace {

using T = AcaoPrincipal::Tipo;

// Row for a form opened as an MDI child. Left out, topo is 25, the same default as in the struct;
// alSimulacaoVenda is the one row that passes std::nullopt instead, which leaves topo without a
// value.
AcaoPrincipal f(const char *nome, const QString &texto, const char *formulario, std::optional<int> topo = 25)
{
    // The values go in by position: nome, texto, tipo, alvo, topo, dica. nome, texto and alvo are
    // all strings, so swapping those fields in the struct would still compile and mix them up.
    // fromLatin1 is exact for the ASCII names and classes; accented captions come as
    // QStringLiteral because a UTF-8 "é" read as Latin-1 would turn into two characters.
    return {QString::fromLatin1(nome), texto, T::Formulario, QString::fromLatin1(formulario), topo, {}};
}
// Row for a form that needs an administrator's authorisation. The default kind is the MDI child;
// alFerramentas passes T::DialogoAdministrador to get the modal kind through the same builder.
AcaoPrincipal adm(const char *nome, const QString &texto, const char *formulario, T tipo = T::FormularioAdministrador)
{
    // std::nullopt is written out because topo comes before dica and has 25 as its default in the
    // struct; here the action must carry no value.
    return {QString::fromLatin1(nome), texto, tipo, QString::fromLatin1(formulario), std::nullopt, {}};
}
// Row for a modal form. dica stays empty unless the tool bar needs a text of its own:
// alPesquisaImovel has the caption "Pesquisa de Imóvel" and the hint "Pesquisa de imóveis", while
// alConfiguracoes gives none.
AcaoPrincipal dlg(const char *nome, const QString &texto, const char *formulario, const QString &dica = {})
{
    return {QString::fromLatin1(nome), texto, T::Dialogo, QString::fromLatin1(formulario), std::nullopt, dica};
}
// Row for a report. tela is the screen whose reports are offered, not a form class; the class to
// open is the same for all of these rows and is kept in RelatorioFormulario. The screen may differ
// from the caption, as "Contas Correntes" opens "Contas", and two rows may share one: both "Contas
// a Pagar" reports do.
AcaoPrincipal rel(const char *nome, const QString &texto, const QString &tela)
{
    return {QString::fromLatin1(nome), texto, T::Relatorio, tela, std::nullopt, {}};
}
// Row for work the window does itself. With alvo empty nothing in the row says what to run, so the
// window has to recognise the action by its nome; a new row here needs its own handling there.
AcaoPrincipal cmd(const char *nome, const QString &texto, const QString &dica = {})
{
    return {QString::fromLatin1(nome), texto, T::Comando, {}, std::nullopt, dica};
}

} // namespace

// Gives a reference to one constant list that lasts as long as the program, so a caller may keep
// pointers to its rows. The first call builds it, and C++ makes that first call safe even from
// several threads.
const QList<AcaoPrincipal> &AcoesPrincipal()
{
    // In captions & marks the shortcut letter and && shows a plain ampersand: "Fia&dor &&
    // Avalista" reads "Fiador & Avalista" with d as the shortcut. Captions repeat ("&Lançamentos"
    // stands for both payables and receivables), so they can't serve as keys; nome differs in
    // every row. Two actions may also name one form: alFluxoCaixa and alRelFluxoCaixa both lead to
    // TfrmFluxoCaixa, of which there is one child per class.
    static const QList<AcaoPrincipal> acoes{
        // Cadastro
        f("alPreCadastro", QStringLiteral("&Pré Cadastro"), "TfrmPreCadastro"),
        f("alSubtipoImovel", QStringLiteral("Subtipo de Imóvel"), "TfrmImovelSubTipo"),
        f("alPlanoContas", QStringLiteral("Plano de Contas"), "TfrmPlanoConta"),
        f("alBairros", QStringLiteral("Bairros"), "TfrmBairro"),
        f("alMunicipios", QStringLiteral("Municípios"), "TfrmMunicipio"),
        f("alFormasParcelamento", QStringLiteral("Formas de Parcelamento"), "TfrmParcelamento"),
        f("alDepartamentos", QStringLiteral("Departamentos"), "TfrmDepartamento"),
        f("alBancos", QStringLiteral("Bancos"), "TfrmBanco"),
        f("alMoeda", QStringLiteral("Moeda"), "TfrmMoeda"),
        f("alIndicesReajustes", QStringLiteral("Índices de Reajustes"), "TfrmIndiceReajuste"),
        f("alGoogleEarth", QStringLiteral("Google Maps"), "TfrmGoogleEarth"),
        f("alEventoLocacao", QStringLiteral("Eventos de Locação"), "TfrmEventoLocacao"),
        f("alEmpreendimento", QStringLiteral("Empreendimentos"), "TfrmEmpreendimento"),
        f("alVeiculoComunicacao", QStringLiteral("Veículo de Comunicação"), "TfrmVeiculoComunicacao"),
        f("alCaracteristicaImovel", QStringLiteral("Característica do Imóvel"), "TfrmImovelCaracteristica"),
        f("alImpostoRendaTabela", QStringLiteral("Tabela do Imposto de Renda"), "TfrmImpostoRenda"),
        f("alImovel", QStringLiteral("&Imóvel"), "TfrmImovel"),
        f("alProprietario", QStringLiteral("Proprie&tário"), "TfrmProprietario"),
        f("alIC", QStringLiteral("Inqui&lino && Comprador"), "TfrmInquilinoComprador"),
        f("alOutros", QStringLiteral("O&utros"), "TfrmOutros"),
        f("alFiadorAvalista", QStringLiteral("Fia&dor && Avalista"), "TfrmFiador"),
        f("alCorretor", QStringLiteral("Co&rretor"), "TfrmCorretor"),
        f("alContrato", QStringLiteral("Con&trato"), "TfrmContratoOpcaoCadastro"),
        // Administração
        f("alCentralRelacionamento", QStringLiteral("&Central de Relacionamento"), "TfrmCentralRelacionamento"),
        f("alLocacao", QStringLiteral("&Locação"), "TfrmAdministracaoLocacao"),
        f("alVenda", QStringLiteral("&Venda"), "TfrmAdministracaoVenda"),
        f("alReservaImovel", QStringLiteral("&Reserva de Imóvel"), "TfrmReservaImovel"),
        f("alGerenciamentoFilaCorretor", QStringLiteral("Fila de Corretores"), "TfrmGerenciamentoFilaCorretor"),
        // Financeiro
        f("alContasCorrentes", QStringLiteral("&Contas Correntes"), "TfrmContaCorrente"),
        f("alContasPagarLancamentos", QStringLiteral("&Lançamentos"), "TfrmContaPagar"),
        f("alContasPagarLancamentosAberto", QStringLiteral("Lançamentos em &Aberto"), "TfrmPagamentoAberto"),
        f("alContasReceberLancamentos", QStringLiteral("&Lançamentos"), "TfrmContaReceber"),
        f("alContasReceberLancamentosAberto", QStringLiteral("Lançamentos em &Aberto"), "TfrmRecebimentoAberto"),
        f("alFluxoCaixa", QStringLiteral("Flu&xo de Caixa"), "TfrmFluxoCaixa"),
        // Relatórios
        rel("alRelPreCadastro", QStringLiteral("Pré-Cadastro"), QStringLiteral("Pré-Cadastro")),
        rel("alRelImovel", QStringLiteral("Imóvel"), QStringLiteral("Imóvel")),
        rel("alRelProprietario", QStringLiteral("Proprietário"), QStringLiteral("Proprietário")),
        rel("alRelIC", QStringLiteral("Inquilino e Comprador"), QStringLiteral("Inquilino e Comprador")),
        rel("alRelOutros", QStringLiteral("Outros"), QStringLiteral("Outros")),
        rel("alRelFiadorAvalista", QStringLiteral("Fiador e Avalista"), QStringLiteral("Fiador e Avalista")),
        rel("alRelCorretor", QStringLiteral("Corretor"), QStringLiteral("Corretor")),
        // The reports of the two administrations' screens.
        rel("alRelLocacao", QStringLiteral("&Locação"), QStringLiteral("Administração de Locação")),
        rel("alRelVenda", QStringLiteral("&Venda"), QStringLiteral("Administração de Venda")),
        f("alRelBoletoBancario", QStringLiteral("Boletos bancários"), "TfrmBoleto"),
        f("alRelRepasse", QStringLiteral("Demonstrativo de Repasse"), "TfrmRepasse"),
        f("alRelRecibo", QStringLiteral("Recibos"), "TfrmRecibo"),
        f("alDimob", QStringLiteral("Dimob"), "TfrmDimob"),
        f("alRelNotaPromissoria", QStringLiteral("Nota Promissória"), "TfrmNotaPromissoria"),
        f("alCheque", QStringLiteral("Cheque"), "TfrmCheque"),
        rel("alRelContasCorrentes", QStringLiteral("Contas Correntes"), QStringLiteral("Contas")),
        f("alRelFluxoCaixa", QStringLiteral("Flu&xo de Caixa"), "TfrmFluxoCaixa"),
        rel("alRelContasPagarLancamentos", QStringLiteral("Contas a Pagar - Lançamentos"), QStringLiteral("Contas a Pagar")),
        rel("alRelContasPagarLancamentosAberto", QStringLiteral("Contas a Pagar - Lançamentos em Aberto"), QStringLiteral("Contas a Pagar")),
        rel("alRelContasReceberLancamentos", QStringLiteral("Contas a Receber - Lançamentos"), QStringLiteral("Contas a Receber")),
        rel("alRelContasReceberLancamentosAberto", QStringLiteral("Contas a Receber - Lançamentos em Aberto"),
            QStringLiteral("Contas a Receber")),
        rel("alRelCentralRelacionamento", QStringLiteral("Central de Relacionamento"), QStringLiteral("Central de Relacionamento")),
        // Administrador
        adm("alParametrizacao", QStringLiteral("&Parametrização"), "TfrmParametrizacao"),
        adm("alConfigurarBoleto", QStringLiteral("&Configurar Boleto"), "TfrmBoletoBancario"),
        adm("alUsuariosGrupos", QStringLiteral("Usuários e &Grupos"), "TfrmUsuario"),
        adm("alFerramentas", QStringLiteral("&Ferramentas"), "TfrmFerramentas", T::DialogoAdministrador),
        // Janelas
        cmd("alCascata", QStringLiteral("&Cascata")),
        cmd("alLadoHorizontal", QStringLiteral("&Lado a Lado &Horizontal")),
        cmd("alLadoVertical", QStringLiteral("Lado a Lado &Vertical")),
        // Ajuda
        cmd("alSuporteRemoto", QStringLiteral("Suporte remoto")),
        cmd("alSuporteOnline", QStringLiteral("Suporte Online")),
        f("alEnviarEmail", QStringLiteral("Enviar E-mail"), "TfrmEnviarEmail"),
        dlg("alConfiguracoes", QStringLiteral("Config&urações"), "TfrmConfiguracoes"),
        f("alAtualizarRecebimento", QStringLiteral("Calcular Juros e Etc.."), "TfrmAtualizarRecebimento"),
        f("alAgenda", QStringLiteral("A&genda"), "TfrmAgenda"),
        f("alAtualizacao", QStringLiteral("Atualização"), "TfrmRelatorioAtualizacao"),
        cmd("alSobre", QStringLiteral("&Sobre")),
        cmd("alConteudo", QStringLiteral("&Conteúdo")),
        // Sair
        cmd("alReiniciar", QStringLiteral("&Reiniciar")),
        cmd("alFechar", QStringLiteral("&Fechar")),
        // Tool bar only
        dlg("alPesquisaImovel", QStringLiteral("Pesquisa de Imóvel"), "TfrmPesquisaImovel", QStringLiteral("Pesquisa de imóveis")),
        cmd("alNotificacoes", QStringLiteral("Notificações"), QStringLiteral("Notificações")),
        // Called by other forms
        f("alLocarImovel", QStringLiteral("Locar Imóvel"), "TfrmLocacaoImovel"),
        f("alVenderImovel", QStringLiteral("Vender Imóvel"), "TfrmVendaImovel"),
        f("alImovelIndisponibilidade", QStringLiteral("&Indisponibilidade Temporária"), "TfrmImovelIndisponibilidade"),
        f("alSimulacaoVenda", QStringLiteral("Simulação de Venda"), "TfrmFinanciamentoSimulacao", std::nullopt),
    };
    return acoes;
}
