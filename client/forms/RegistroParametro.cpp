/*
 * Runs the edit form of a small table: the editing buttons and the grid's signals go through
 * acao(), which makes this form's Exception the current translator and runs the work under
 * ActionGuard. The constructor fills Utils before linking Exception to it, and rereads the list
 * from its source. A derived form must call ligar() once its widgets exist; the buttons then reach
 * the virtual methods, so overrides take effect. "Sair" takes the path of any other close, through
 * closeEvent().
 */
#include "client/forms/RegistroParametro.h"

#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataGrid.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>

RegistroParametro::RegistroParametro(TSM &sm, ModulosCliente &modulos, ClientDataSet &lista, const Definicao &definicao,
                                     QWidget *parent)
    : QWidget(parent), Cadastro(Utils), m_sm(sm), m_modulos(modulos), m_lista(lista)
{
    setAttribute(Qt::WA_DeleteOnClose);
    ModuloDados &dmo = modulos.DMO();
    Utils.Tela = definicao.tela;
    Utils.FieldLog = definicao.campoLog;
    Utils.DataSetTela = &lista;
    Utils.Ligar(dmo, sm);

    Exception.ForeignKeyNome = definicao.referenciasNome;
    Exception.ForeignKeyTela = definicao.referenciasTela;
    Exception.Ligar(Utils, lista);

    Cadastro.DataSetTela = &lista;
    Cadastro.NomeTabela = definicao.tabela;
    Cadastro.ConsultaPermissao = true;
    Cadastro.DataSetLookup = {&dmo.dataSet(QStringLiteral("cdsLookupDepartamento"))};

    // The list as it is now in the database. New rows take their ids from the server when saved.
    lista.close();
    lista.open();
    if (lista.fieldIndex(QStringLiteral("ID")) >= 0)
        lista.fieldByName(QStringLiteral("ID")).def.required = false;
}

// The current translator is a global pointer to a member of this form, so it must be cleared
// before the member dies; when another form has since set its own, that one is left in place.
RegistroParametro::~RegistroParametro()
{
    if (TException::ExceptionAtual() == &Exception)
        TException::ExceptionAtualDefinir(nullptr);
}

bool RegistroParametro::acao(const std::function<void()> &trabalho)
{
    TException::ExceptionAtualDefinir(&Exception);
    return ActionGuard::run(trabalho);
}

void RegistroParametro::ligar(const Botoes &botoes, DataGrid &grade)
{
    connect(botoes.novo, &QAbstractButton::clicked, this, [this] { acao([this] { Novo(); }); });
    connect(botoes.gravar, &QAbstractButton::clicked, this, [this] { acao([this] { Gravar(); }); });
    connect(botoes.excluir, &QAbstractButton::clicked, this, [this] { acao([this] { Excluir(); }); });
    connect(botoes.imprimir, &QAbstractButton::clicked, this, [this] { acao([this] { Imprimir(); }); });
    connect(botoes.sair, &QAbstractButton::clicked, this, [this] { close(); });
    connect(&grade, &DataGrid::tituloClicado, this, [this](const QString &campo) { acao([this, campo] { DataSetOrdenar(m_lista, campo); }); });
    connect(&grade, &QAbstractItemView::doubleClicked, this, [this] { acao([this] { Selecionar(); }); });
    grade.setDataSet(&m_lista);
}

void RegistroParametro::Novo()
{
    // Taking the focus away makes the widget being typed in see its focus-out before the new row
    // is added.
    if (QWidget *ativo = focusWidget())
        ativo->clearFocus();
    Cadastro.IncluirParametro();
}

void RegistroParametro::Gravar()
{
    Cadastro.GravarParametro();
}

void RegistroParametro::Excluir()
{
    // Set before the deletion, while the row is still current; 0 stands for no row.
    Exception.ChaveValor = m_lista.isActive() && !m_lista.isEmpty() ? m_lista.value(QStringLiteral("ID")).toInt() : 0;
    Cadastro.ExcluirParametro();
}

void RegistroParametro::Imprimir()
{
    // A refusal throws, so no report is created.
    Utils.VerificaPermissao(QStringLiteral("Relatório"));
    std::unique_ptr<QWidget> relatorio(Formularios::Obter(RelatorioFormulario)());
    relatorio->setProperty("RelatorioTela", Utils.Tela);
    // exec() returns only when the dialog is closed, so relatorio can free it at the end of the
    // method.
    if (auto *dialogo = qobject_cast<QDialog *>(relatorio.get()))
        dialogo->exec();
}

void RegistroParametro::closeEvent(QCloseEvent *event)
{
    // Changes not saved are offered for saving; a cancelled question keeps the form open.
    const bool pode = acao([this] {
        // Without the right to keep the record, "Sair" gives false and the form closes with no
        // offer to save.
        if (m_lista.isActive() && Utils.VerificaPermissao(QStringLiteral("Sair")) && DataSetAlterado(m_lista))
            Gravar();
    });
    if (!pode) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
