/*
 * Binds a document window to the session, runs its user actions and opens its reports. The
 * constructor binds Utils before Excecao, which takes it as an argument. The first show and each
 * click wired by aoClicar go through acao, which makes this window's translator current before the
 * guarded work. Report runners come from relatorioCriar, which sets parent and screen before
 * RelatorioConfigurar sees them.
 */
#include "client/reports/FormularioDocumento.h"

#include "client/reports/FormulariosRelatorios.h"
#include "client/reports/Relatorio.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <memory>

FormularioDocumento::FormularioDocumento(TSM &sm, ModulosCliente &modulos, const QString &tela, ClientDataSet &dataSetTela,
                                         QWidget *parent)
    : QWidget(parent), m_sm(sm), m_modulos(modulos)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Utils.Tela = tela;
    Utils.DataSetTela = &dataSetTela;
    Utils.Ligar(modulos.DMO(), sm);
    Excecao.Ligar(Utils, dataSetTela);
    RelatoriosMostrar = [this](const QString &telaRelatorio) { relatoriosMostrar(telaRelatorio); };
}

FormularioDocumento::~FormularioDocumento()
{
    for (int registro : std::as_const(m_variaveis))
        RelatorioVariaveisRemover(registro);
    // The current translator is a shared pointer to a member of this window. It is cleared so that
    // it cannot dangle, but only if no other window has since put its own there.
    if (TException::ExceptionAtual() == &Excecao)
        TException::ExceptionAtualDefinir(nullptr);
}

void FormularioDocumento::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event again after a hide, so the flag keeps FormShow to the first one.
    if (m_mostrado)
        return;
    m_mostrado = true;
    if (QWidget *principal = QApplication::activeWindow())
        setWindowIcon(principal->windowIcon());
    acao([this] { FormShow(); });
}

void FormularioDocumento::RelatorioVariaveisOferecer(RelatorioVariaveisTela variaveis)
{
    m_variaveis.append(RelatorioVariaveisRegistrar(std::move(variaveis)));
}

bool FormularioDocumento::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Excecao);
    return ActionGuard::run(trabalho);
}

void FormularioDocumento::aoClicar(QAbstractButton *botao, std::function<void()> trabalho)
{
    // With this as context object, Qt drops the connection when the window is destroyed.
    connect(botao, &QAbstractButton::clicked, this, [this, trabalho = std::move(trabalho)] { acao(trabalho); });
}

std::unique_ptr<TfrmRelatorio> FormularioDocumento::relatorioCriar(const QString &tela)
{
    std::unique_ptr<TfrmRelatorio> relatorio = RelatorioCriar();
    // Passing the flags keeps the runner a separate window, as setParent without them would reset
    // them; the unique_ptr still deletes it.
    relatorio->setParent(window(), relatorio->windowFlags());
    relatorio->setRelatorioTela(tela);
    if (RelatorioConfigurar)
        RelatorioConfigurar(*relatorio);
    return relatorio;
}

void FormularioDocumento::relatoriosMostrar(const QString &tela)
{
    relatorioCriar(tela)->exec();
}

void FormularioDocumento::PessoasComboPreencher(QComboBox &combo, ClientDataSet &lista)
{
    if (!lista.isActive())
        lista.open();
    combo.clear();
    combo.addItem(Todos, 0);
    const int id = lista.fieldIndex(QStringLiteral("ID"));
    const int nome = lista.fieldIndex(QStringLiteral("NOMERAZAO"));
    for (int linha = 0; linha < lista.recordCount(); ++linha)
        combo.addItem(lista.valueAt(linha, nome).toString(), lista.valueAt(linha, id));
}

bool FormularioDocumento::RelatorioPadraoAbrir(const QString &tela, const QVariant &id)
{
    const std::unique_ptr<TfrmRelatorio> relatorio = relatorioCriar(tela);
    TRelatorio &r = relatorio->Relatorio;
    r.LocalizarRelatorios(tela, QString());
    // A null id, or one not found among the screen's templates, ends here, and the runner is
    // deleted on return.
    if (!id.isValid() || id.isNull() || !r.DataSetRelatorio->locate(QStringLiteral("ID"), {id}))
        return false;
    r.Abrir(TRelatorioExibir::reExibir);
    return true;
}
