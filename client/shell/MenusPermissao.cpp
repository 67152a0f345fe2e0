/*
 * Hides the parts of the main window that the user's permission rows close to him. Each rule finds
 * a screen's row and hides the screen's action, its report or both; a menu is then hidden once
 * none of its listed actions is visible. The rules that touch a menu's actions must therefore run
 * before that menu is checked. The rights are read from the row TelaLocalizar last found, so each
 * reading of a right depends on the lookup before it.
 */
#include "client/shell/MenusPermissao.h"

#include "client/shell/Permissoes.h"
#include "common/SimNao.h"
#include "common/TelasSistema.h"
#include "platform/dataset/ClientDataSet.h"

#include <QAction>

namespace {

struct Regra {
    const char *tela;
    const char *acao;
    const char *relatorio; // nullptr: the action itself
};

// A rule without a report passes the action's own name as the report, which makes
// AcaoPermissaoAplicar skip the report step. Screen names hold accents ("Imóvel") and are read as
// UTF-8, or they would not match the rows; the action names are plain ASCII.
void regrasAplicar(MenusPermissao &m, std::initializer_list<Regra> regras)
{
    for (const Regra &r : regras)
        m.AcaoPermissaoAplicar(QString::fromUtf8(r.tela), QString::fromLatin1(r.acao),
                               QString::fromLatin1(r.relatorio ? r.relatorio : r.acao));
}

QStringList nomes(std::initializer_list<const char *> lista)
{
    QStringList n;
    for (const char *nome : lista)
        n.append(QString::fromLatin1(nome));
    return n;
}

// Used for the parameters' sub-menu and again for the Cadastro menu. alCaracteristicaImovel and
// alImpostoRendaTabela have no rule in MenusPermissaoAplicar, so either of them, while visible,
// keeps both menus.
const QStringList &AcoesParametros()
{
    static const QStringList a = nomes({"alSubtipoImovel", "alPlanoContas", "alBairros", "alMunicipios", "alFormasParcelamento", "alDepartamentos",
                                        "alBancos", "alMoeda", "alIndicesReajustes", "alGoogleEarth", "alEventoLocacao",
                                        "alEmpreendimento", "alVeiculoComunicacao", "alCaracteristicaImovel",
                                        "alImpostoRendaTabela"});
    return a;
}

const QStringList RelatoriosCadastro = nomes({"alRelPreCadastro", "alRelImovel", "alRelProprietario", "alRelIC", "alRelOutros",
                                              "alRelFiadorAvalista", "alRelCorretor"});
const QStringList RelatoriosFinanceiro =
    nomes({"alRelContasCorrentes", "alRelFluxoCaixa", "alRelContasPagarLancamentos", "alRelContasPagarLancamentosAberto",
           "alRelContasReceberLancamentos", "alRelContasReceberLancamentosAberto"});
// The rules that hide these are spread out: alRelLocacao and alRelVenda go with the administration
// screens, alCheque with the accounts payable. The list can be checked only after all of them.
const QStringList RelatoriosAdministracao = nomes({"alRelLocacao", "alRelVenda", "alRelBoletoBancario", "alRelRepasse",
                                                   "alRelRecibo", "alDimob", "alRelNotaPromissoria", "alCheque"});

} // namespace

// The permissions are held by reference and must outlive this object. The functions in alvos are
// called without a test, so each must be set: an empty std::function throws when called.
MenusPermissao::MenusPermissao(PermissoesUsuario &permissoes, AlvosMenu alvos, QString bancoDadosTipo)
    : m_permissoes(permissoes), m_alvos(std::move(alvos)), m_bancoDadosTipo(std::move(bancoDadosTipo))
{
}

// A name the window does not know is passed over, so the lists may hold actions that it lacks.
void MenusPermissao::visivel(const QString &acao, bool mostrar)
{
    if (QAction *a = m_alvos.acao(acao))
        a->setVisible(mostrar);
}

// Reads the row found by the last TelaLocalizar, so that call must come first. Any value other
// than Nao counts as a right held.
bool MenusPermissao::todosNao(const QStringList &direitos) const
{
    for (const QString &direito : direitos)
        if (m_permissoes.Direito(direito) != Nao)
            return false;
    return true;
}

// A screen without a permission row hides nothing: its action stays as it was. The action and its
// report are judged apart, so with the four screen rights at Nao and RELATORIO granted, alImovel
// goes and alRelImovel stays.
void MenusPermissao::AcaoPermissaoAplicar(const QString &tela, const QString &acao, const QString &relatorio)
{
    const bool linha = m_permissoes.TelaLocalizar(tela);
    static const QStringList Relatorios = nomes({"alRelBoletoBancario", "alRelRepasse", "alRelRecibo"});
    // These three actions are reports themselves, so RELATORIO counts as a fifth right and any one
    // of the five keeps them visible.
    if (Relatorios.contains(acao)) {
        if (linha && todosNao(nomes({"CONSULTA", "INCLUSAO", "ALTERACAO", "EXCLUSAO", "RELATORIO"})))
            visivel(acao, false);
        return;
    }
    // One right is enough to keep the action: a user who may only include still sees it.
    if (linha && todosNao(nomes({"CONSULTA", "INCLUSAO", "ALTERACAO", "EXCLUSAO"}))) {
        if (tela == TelasSistema::Proprietario) {
            // Brokers still reach the owners of their properties; the owner list opens empty.
            visivel(acao, m_permissoes.ProprietarioAcesso(true, QStringLiteral("id = 0")) != TProprietarioAcesso::paSemAcesso);
        } else {
            visivel(acao, false);
        }
        // The property search and its tool-bar entry tb2 have no rule of their own and go with the
        // property screen.
        if (tela == TelasSistema::Imovel) {
            visivel(QStringLiteral("alPesquisaImovel"), false);
            if (QAction *separador = m_alvos.ferramenta(QStringLiteral("tb2")))
                separador->setVisible(false);
        }
    }
    // The first test leaves out rules without a separate report: "Bancos" with RELATORIO at Nao
    // keeps alBancos.
    if (relatorio != acao && linha && m_permissoes.Direito(QStringLiteral("RELATORIO")) == Nao)
        visivel(relatorio, false);
    m_alvos.barraAjustar();
}

// The first visible action ends the check and leaves the menu alone. A name without an action
// counts as hidden, so an empty list hides the menu. QAction::isVisible tells the action's own
// setting, so the menu need not be open on screen.
void MenusPermissao::MenuOcultarSemAcoes(const QString &legenda, const QString &menuItem, const QStringList &acoes)
{
    for (const QString &nome : acoes)
        if (QAction *a = m_alvos.acao(nome); a && a->isVisible())
            return;
    if (!legenda.isEmpty())
        m_alvos.barraRemover(legenda);
    if (!menuItem.isEmpty())
        if (QAction *item = m_alvos.menuItem(menuItem))
            item->setVisible(false);
    m_alvos.barraAjustar();
}

// The plain rules hide and do not show again: a second run with wider rights would not bring back
// a hidden alBancos or a removed bar button.
void MenusPermissao::MenusPermissaoAplicar()
{
    regrasAplicar(*this, {{"Subtipo de Imóvel", "alSubtipoImovel", nullptr},
                          {"Plano de Contas", "alPlanoContas", nullptr},
                          {"Parcelamentos", "alFormasParcelamento", nullptr},
                          {"Departamentos", "alDepartamentos", nullptr},
                          {"Bancos", "alBancos", nullptr},
                          {"Moeda", "alMoeda", nullptr},
                          {"Índices de Reajustes", "alIndicesReajustes", nullptr},
                          {"Google Earth", "alGoogleEarth", nullptr},
                          {"Eventos de Locação", "alEventoLocacao", nullptr},
                          {"Empreendimento", "alEmpreendimento", nullptr},
                          {"Veículo de Comunicação", "alVeiculoComunicacao", nullptr},
                          {"Bairros", "alBairros", nullptr},
                          {"Bairros", "alMunicipios", nullptr}});
    MenuOcultarSemAcoes(QString(), QStringLiteral("menuParametros"), AcoesParametros());

    regrasAplicar(*this, {{"Pré-Cadastro", "alPreCadastro", "alRelPreCadastro"},
                          {"Imóvel", "alImovel", "alRelImovel"},
                          {"Proprietário", "alProprietario", "alRelProprietario"},
                          {"Inquilino e Comprador", "alIC", "alRelIC"},
                          {"Outros", "alOutros", "alRelOutros"},
                          {"Fiador e Avalista", "alFiadorAvalista", "alRelFiadorAvalista"},
                          {"Corretor", "alCorretor", "alRelCorretor"},
                          {"Cadastro de Contrato", "alContrato", nullptr}});
    // The parameter actions count here too, so a user left with nothing but alBancos keeps the
    // Cadastro menu.
    MenuOcultarSemAcoes(QStringLiteral("&Cadastro"), QString(),
                        AcoesParametros()
                            + nomes({"alPreCadastro", "alImovel", "alProprietario", "alIC", "alOutros", "alFiadorAvalista",
                                     "alCorretor", "alContrato"}));
    MenuOcultarSemAcoes(QString(), QStringLiteral("menuRelCadastro"), RelatoriosCadastro);

    const QStringList administrador = nomes({"alParametrizacao", "alConfigurarBoleto", "alUsuariosGrupos", "alFerramentas"});
    // These actions go by the user's own row and not by a screen's. Without an open, filled row
    // adm is false and all four are hidden.
    const bool adm = m_permissoes.usuario().isActive() && !m_permissoes.usuario().isEmpty()
                     && m_permissoes.usuario().value(QStringLiteral("ADMINISTRADOR")).toString() == QStringLiteral("Sim");
    // Sets the visibility both ways. An administrator on MySQL sees the first three but not
    // alFerramentas.
    for (const QString &acao : administrador)
        visivel(acao, adm && (acao != QLatin1String("alFerramentas") || m_bancoDadosTipo != QLatin1String("MySQL")));
    MenuOcultarSemAcoes(QStringLiteral("A&dministrador"), QStringLiteral("menuAdministrador"), administrador);

    regrasAplicar(*this, {{"Central de Relacionamento", "alCentralRelacionamento", "alRelCentralRelacionamento"},
                          {"Administração de Locação", "alLocacao", "alRelLocacao"},
                          {"Administração de Venda", "alVenda", "alRelVenda"},
                          {"Reserva de Imóvel", "alReservaImovel", nullptr},
                          {"Fila de Corretores", "alGerenciamentoFilaCorretor", nullptr}});
    MenuOcultarSemAcoes(QStringLiteral("&Administração"), QString(),
                        nomes({"alCentralRelacionamento", "alLocacao", "alVenda", "alReservaImovel", "alGerenciamentoFilaCorretor"}));

    regrasAplicar(*this, {{"Contas", "alContasCorrentes", "alRelContasCorrentes"},
                          {"Contas a Receber", "alContasReceberLancamentos", "alRelContasReceberLancamentos"},
                          {"Contas a Receber em aberto", "alContasReceberLancamentosAberto", "alRelContasReceberLancamentosAberto"}});
    const QStringList receber = nomes({"alContasReceberLancamentos", "alContasReceberLancamentosAberto"});
    MenuOcultarSemAcoes(QString(), QStringLiteral("menuContasReceberSubMenu"), receber);

    // A rule takes one report, so the two screens are listed again for alCheque. RELATORIO at Nao
    // on either screen hides it.
    regrasAplicar(*this, {{"Contas a Pagar", "alContasPagarLancamentos", "alRelContasPagarLancamentos"},
                          {"Contas a Pagar em aberto", "alContasPagarLancamentosAberto", "alRelContasPagarLancamentosAberto"},
                          {"Contas a Pagar", "alContasPagarLancamentos", "alCheque"},
                          {"Contas a Pagar em aberto", "alContasPagarLancamentosAberto", "alCheque"}});
    const QStringList pagar = nomes({"alContasPagarLancamentos", "alContasPagarLancamentosAberto"});
    MenuOcultarSemAcoes(QString(), QStringLiteral("menuContasPagarSubMenu"), pagar);

    regrasAplicar(*this, {{"Fluxo de Caixa", "alFluxoCaixa", "alRelFluxoCaixa"}});
    MenuOcultarSemAcoes(QStringLiteral("&Financeiro"), QString(),
                        QStringList{QStringLiteral("alContasCorrentes")} + receber + pagar + QStringList{QStringLiteral("alFluxoCaixa")});
    MenuOcultarSemAcoes(QString(), QStringLiteral("menuRelFinanceiro"), RelatoriosFinanceiro);

    // The first three take the five-right test in AcaoPermissaoAplicar. alDimob and
    // alRelNotaPromissoria take the four-right one, where RELATORIO is not looked at.
    regrasAplicar(*this, {{"Boletos bancários", "alRelBoletoBancario", nullptr},
                          {"Demonstrativo de Repasse", "alRelRepasse", nullptr},
                          {"Recibos", "alRelRecibo", nullptr},
                          {"Dimob", "alDimob", nullptr},
                          {"Nota Promissória", "alRelNotaPromissoria", nullptr}});
    MenuOcultarSemAcoes(QString(), QStringLiteral("menuRelAdministracao"), RelatoriosAdministracao);
    // Needs the three lists settled, so it comes after the last report rule; one visible report in
    // any of them keeps the menu.
    MenuOcultarSemAcoes(QStringLiteral("&Relatórios"), QString(), RelatoriosCadastro + RelatoriosAdministracao + RelatoriosFinanceiro);

    // Both conditions are needed: the right kind of user and the MySQL database. The action and
    // its two tool-bar entries change together.
    const bool notificacoes = (m_permissoes.UsuarioAdmOuAdmFuncao() || m_permissoes.UsuarioCorretor())
                              && m_bancoDadosTipo == QLatin1String("MySQL");
    visivel(QStringLiteral("alNotificacoes"), notificacoes);
    for (const char *ferramenta : {"tb21", "tb22"})
        if (QAction *f = m_alvos.ferramenta(QString::fromLatin1(ferramenta)))
            f->setVisible(notificacoes);

    regrasAplicar(*this, {{"Enviar Email", "alEnviarEmail", nullptr}});

    // TelaLocalizar must run first, as Direito reads the row it finds. Without a row the answer is
    // false, which keeps the action.
    const auto semAlteracao = [this](const QString &tela) {
        return m_permissoes.TelaLocalizar(tela) && m_permissoes.Direito(QStringLiteral("ALTERACAO")) == Nao;
    };
    // Hidden only when both screens refuse changes; ALTERACAO on one of them is enough to keep it.
    if (semAlteracao(QStringLiteral("Contas a Receber")) && semAlteracao(QStringLiteral("Contas a Receber em aberto")))
        visivel(QStringLiteral("alAtualizarRecebimento"), false);
}
