/*
 * Does the record work on the chart of accounts dataset and writes a picked account into another
 * screen's dataset. Changes are first posted in memory and then sent with applyUpdates(0), where a
 * result above 0 means refused records and ends in SilentAbort. InserirFilho stops at posting and
 * relies on a later Gravar, while InserirRaiz and Excluir send at once. Reopening loses the
 * position, so the record is found again by its ID.
 */
#include "client/finance/planoconta/PlanoContaCadastro.h"

#include "client/shell/ModulosCliente.h"
#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "common/DataSetRotinas.h"
#include "platform/core/Errors.h"
#include "platform/dataset/ClientDataSet.h"

namespace {

QString vazio(const QString &rotulo)
{
    return QStringLiteral("O valor '' inserido no campo '%1' não é válido!\r\nValor nulo, em branco ou inválido.\r\n"
                          "Por favor, verifique para continuar...")
        .arg(rotulo);
}

} // namespace

PlanoContaCadastro::PlanoContaCadastro(TSM &sm, ClientDataSet &planoContas) : m_sm(sm), m_planoContas(planoContas) {}

qint64 PlanoContaCadastro::InserirFilho()
{
    ClientDataSet &ds = m_planoContas;
    // With no account to hang the child from, a root is created instead; that path also opens a
    // closed dataset.
    if (!ds.isActive() || ds.isEmpty())
        return InserirRaiz();
    // Parent id and code are read before append, which makes the new, empty row the current one.
    const QVariant pai = ds.value(QStringLiteral("ID"));
    const QString codigo = ds.value(QStringLiteral("CODIGO")).toString();
    const qint64 id = m_sm.Utils().ObterId(QStringLiteral("planocontas"));
    ds.append();
    ds.setValue(QStringLiteral("ID"), id);
    ds.setValue(QStringLiteral("PLANOCONTA_ID"), pai);
    ds.setValue(QStringLiteral("ICONE"), 1);
    // Under "1.2" the new code starts as "1.2.", ready for the user to complete.
    ds.setValue(QStringLiteral("CODIGO"), codigo + QLatin1Char('.'));
    ds.setValue(QStringLiteral("DESCRICAO"), QStringLiteral("Novo item"));
    ds.post();
    return id;
}

qint64 PlanoContaCadastro::InserirRaiz()
{
    ClientDataSet &ds = m_planoContas;
    if (!ds.isActive())
        ds.open();
    const qint64 id = m_sm.Utils().ObterId(QStringLiteral("planocontas"));
    ds.append();
    ds.setValue(QStringLiteral("ID"), id);
    // A root is marked by parent 0, not by null.
    ds.setValue(QStringLiteral("PLANOCONTA_ID"), 0);
    ds.setValue(QStringLiteral("ICONE"), 0);
    ds.setValue(QStringLiteral("CODIGO"), QStringLiteral("0"));
    ds.setValue(QStringLiteral("DESCRICAO"), QStringLiteral("Novo item"));
    ds.post();
    if (ds.applyUpdates(0) > 0) {
        // Takes the refused root out of memory again, along with any other pending change.
        ds.cancelUpdates();
        throw SilentAbort();
    }
    DataSetReabrir(ds);
    ds.locate(QStringLiteral("ID"), {id});
    return id;
}

void PlanoContaCadastro::Gravar()
{
    ClientDataSet &ds = m_planoContas;
    // Ends an edit in progress, so that the checks and applyUpdates see its values.
    ds.checkBrowseMode();
    if (ds.isActive() && !ds.isEmpty()) {
        // Trimmed, so a code made of spaces counts as empty. Only the current record is checked.
        if (ds.value(QStringLiteral("CODIGO")).toString().trimmed().isEmpty())
            throw AppError(vazio(QStringLiteral("Código")));
        if (ds.value(QStringLiteral("DESCRICAO")).toString().trimmed().isEmpty())
            throw AppError(vazio(QStringLiteral("Descrição")));
        if (ds.isNull(QStringLiteral("ICONE"))) {
            ds.edit();
            ds.setValue(QStringLiteral("ICONE"), 1);
            ds.post();
        }
    }
    const QVariant id = ds.value(QStringLiteral("ID"));
    // A refusal here keeps the changes pending, unlike in InserirRaiz and Excluir, so the user can
    // correct them and save again.
    if (ds.applyUpdates(0) > 0)
        throw SilentAbort();
    DataSetReabrir(ds);
    ds.locate(QStringLiteral("ID"), {id});
}

void PlanoContaCadastro::Cancelar()
{
    // First the edit in progress, then the changes already posted; the reopening fetches the
    // stored records again.
    m_planoContas.cancel();
    m_planoContas.cancelUpdates();
    DataSetReabrir(m_planoContas);
}

void PlanoContaCadastro::Excluir()
{
    ClientDataSet &ds = m_planoContas;
    if (!ds.isActive() || ds.isEmpty() || ds.isNull(QStringLiteral("ID")))
        return;
    const QVariant id = ds.value(QStringLiteral("ID"));
    // Any row naming this account as its parent blocks the deletion before anything is removed.
    if (ds.lookup(QStringLiteral("PLANOCONTA_ID"), {id}, QStringLiteral("ID")).isValid())
        throw AppError(QStringLiteral("A conta '%1' possui sub-contas e não pode ser excluída.\r\nExclua antes as sub-contas.")
                           .arg(ds.value(QStringLiteral("CODIGO")).toString()));
    ds.deleteRecord();
    if (ds.applyUpdates(0) > 0) {
        // Brings the refused row back and stands on it again.
        ds.cancelUpdates();
        ds.locate(QStringLiteral("ID"), {id});
        throw SilentAbort();
    }
}

bool PlanoContaCadastro::Selecionar(ModulosCliente &modulos, const QString &origem, const ClientDataSet &planoContas)
{
    if (!planoContas.isActive() || planoContas.isEmpty() || planoContas.isNull(QStringLiteral("ID")))
        return false;
    ClientDataSet *alvo = nullptr;
    if (origem == QLatin1String("ContasReceber"))
        alvo = &modulos.DMF().dataSet(QStringLiteral("cdsCtaReceber"));
    else if (origem == QLatin1String("ContasPagar"))
        alvo = &modulos.DMF().dataSet(QStringLiteral("cdsCtaPagar"));
    else if (origem == QLatin1String("EventoLocacao"))
        alvo = &modulos.DMC().dataSet(QStringLiteral("cdsEventoLocacao"));
    // An unknown origin leaves alvo null; like a closed or empty target, it gives false and
    // nothing is written.
    if (!alvo || !alvo->isActive() || alvo->isEmpty())
        return false;
    // A target already being edited or inserted keeps its state and the values typed so far.
    if (alvo->state() == ClientDataSet::State::Browse)
        alvo->edit();
    // The id is set but not posted here; that is left to the screen that owns the record.
    alvo->setValue(QStringLiteral("PLANOCONTA_ID"), planoContas.value(QStringLiteral("ID")));
    return true;
}
