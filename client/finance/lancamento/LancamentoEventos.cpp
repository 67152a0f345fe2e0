/*
 * Shows and maintains the event lines of an editor's current instalment, while the subclasses
 * supply the rules of the payable and receivable sides. The lines live in a data set of the
 * finance module, looked up by name, and Abrir fills it from the editor's current document and
 * instalment, so it has to run again whenever either changes. Adding and deleting are left to
 * AdicionarEvento, which reads its origin from a static that is set just before each use. Changed
 * values stay in the data set until the editor saves them.
 */
#include "client/finance/lancamento/LancamentoEventos.h"

#include "client/finance/AdicionarEvento.h"
#include "client/finance/lancamento/FormularioLancamento.h"
#include "client/shell/AcoesPrincipal.h"
#include "client/shell/Formularios.h"
#include "client/shell/ModulosCliente.h"
#include "common/DataSetRotinas.h"
#include "common/Mensagens.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QDialog>
#include <QTabWidget>

LancamentoEventos::LancamentoEventos(FormularioLancamento &formulario, TSM &sm, ModulosCliente &modulos, QString lista, QString origem)
    : m_form(formulario), m_sm(sm), m_modulos(modulos), m_lista(std::move(lista)), m_origem(std::move(origem))
{
}

ClientDataSet &LancamentoEventos::lista() const
{
    return m_modulos.DMF().dataSet(m_lista);
}

QString LancamentoEventos::texto(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toString();
}

qint32 LancamentoEventos::inteiro(const ClientDataSet &ds, const char *campo)
{
    return ds.value(QString::fromLatin1(campo)).toInt();
}

DataGrid &LancamentoEventos::grade() const
{
    return *m_form.m_c.dbGradeEventos;
}

void LancamentoEventos::valorRecusar(const QString &mensagem)
{
    // This closes the column for the whole grid, not for one line; it stays closed until
    // ValorColunaRegra decides again for another line.
    grade().setSomenteLeitura(QStringLiteral("VALORPARCELA"), true);
    MensagemInformacao(mensagem);
}

bool LancamentoEventos::impostoRecusado()
{
    if (inteiro(lista(), "LOCACAO_EVENTO_ID") != EventoImpostoRenda)
        return false;
    valorRecusar(QStringLiteral("Atenção! O imposto de renda é calculado automaticamente."));
    return true;
}

bool LancamentoEventos::Alterado() const
{
    // A closed list counts as unchanged, and the active test comes first so that a closed data set
    // is not searched for changes.
    return lista().isActive() && DataSetAlterado(lista());
}

bool LancamentoEventos::TemEventos() const
{
    return m_form.documentoAberto() && tipoPermitido(m_form.m_doc);
}

bool LancamentoEventos::TipoPermitido()
{
    // A refusal also moves the editor back to the instalments page, so callers just return.
    if (TemEventos())
        return true;
    m_form.m_c.pcGrade->setCurrentWidget(m_form.m_c.tabParcelas);
    MensagemInformacao(QStringLiteral("Não é possível inserir eventos para este tipo de conta.\r\n"
                                      "A opção de eventos, encontra-se disponível apenas para aluguel."));
    return false;
}

void LancamentoEventos::Abrir()
{
    const ClientDataSet &doc = m_form.m_doc;
    const ClientDataSet &det = m_form.m_det;
    ClientDataSet &linhas = lista();
    // Closed before the checks, so that without a document or instalment the page does not keep
    // the previous one's lines.
    linhas.close();
    if (!m_form.documentoAberto() || !m_form.parcelaAberta())
        return;
    // The field name serves as parameter name too. On the payable side a "REPASSE" document sets
    // TIPODESPESA to REPASSE and TIPODESPESADIFERENTE to DEPOSITO; a "DEPOSITO" one sets them to
    // DEPOSITO and EVENTO.
    const QString campoTipo = m_form.m_lado.campoTipo;
    const QString tipo = doc.value(campoTipo).toString();
    linhas.setParam(QStringLiteral("LOCACAO_ID"), doc.value(QStringLiteral("LOCACAO_ID")).toInt());
    linhas.setParam(QStringLiteral("PARCELA"), det.value(QStringLiteral("PARCELA")).toInt());
    linhas.setParam(campoTipo, tipo);
    // A deposit's lines are its own; any other document's exclude the deposit's.
    linhas.setParam(campoTipo + QStringLiteral("DIFERENTE"), tipo == QLatin1String("DEPOSITO") ? QStringLiteral("EVENTO") : QStringLiteral("DEPOSITO"));
    // The side's own parameters must be in place before open, which runs the query with them.
    parametrosDefinir(linhas, doc);
    linhas.open();
    DataGrid &grade = *m_form.m_c.dbGradeEventos;
    grade.setDataSet(&linhas);
    grade.setSomenteLeitura(QStringLiteral("PARCELA"), true);
    const bool quitada = det.value(QStringLiteral("OK")).toString() == QLatin1String("Sim");
    // The triggers lock or free the entire grid, over any rule set for a single column. They are
    // set on both paths, because the grid is reused and would otherwise stay locked after a
    // settled instalment.
    grade.setEditTriggers(quitada ? QAbstractItemView::NoEditTriggers
                                  : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

void LancamentoEventos::EventoAdicionar()
{
    if (!TipoPermitido())
        return;
    m_form.m_c.pcGrade->setCurrentWidget(m_form.m_c.tabLancamentos);
    m_form.m_utils->VerificaPermissao(QStringLiteral("Alteração"));
    const Formularios::Fabrica fabrica = Formularios::Obter(QStringLiteral("TfrmAdicionarEvento"));
    // Set before the factory builds the adder, so that it finds the right side from the start.
    AdicionarEvento::OrigemEvento = m_origem;
    std::unique_ptr<QWidget> adicionar(fabrica());
    adicionar->move(m_form.mapToGlobal(QPoint(40, 110)));
    // Only a QDialog is run; whatever the factory returned is freed at the end of the method.
    if (auto *dialogo = qobject_cast<QDialog *>(adicionar.get()))
        dialogo->exec();
    // The adder may have changed the lines, so they are read again.
    Abrir();
}

void LancamentoEventos::Excluir(bool todos)
{
    ClientDataSet &linhas = lista();
    if (!linhas.isActive() || linhas.isEmpty())
        return;
    AdicionarEvento::OrigemEvento = m_origem;
    if (linhas.value(QStringLiteral("LOCACAO_EVENTO_ID")).toInt() == EventoImpostoRenda
        && linhas.value(QStringLiteral("IRRFCALCULARMANUAL")).toString() == QStringLiteral("Não")) {
        MensagemInformacao(QStringLiteral("Atenção! O imposto de renda é calculado e inserido automaticamente."));
        return;
    }
    AdicionarEvento adicionar(m_sm, m_modulos);
    adicionar.ExcluirEvento(m_form.m_doc, linhas, linhaBaseNome(), todos);
    if (!todos)
        Abrir();
}
