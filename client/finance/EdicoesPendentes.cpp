/*
 * Copies the unsaved field changes of a data set's modified rows and writes them back after the
 * data set has been reopened. The constructor must run while the changes are still pending;
 * reaplicar later finds each row by its key. The data set is held by reference and has to outlive
 * the object.
 */
#include "client/finance/EdicoesPendentes.h"

#include "common/DataSetRotinas.h"
#include "platform/dataset/ClientDataSet.h"

EdicoesPendentes::EdicoesPendentes(ClientDataSet &dataSet, QString chave) : m_dataSet(dataSet), m_chave(std::move(chave))
{
    if (!dataSet.isActive())
        return;
    dataSet.checkBrowseMode();
    m_atual = dataSet.value(m_chave);
    const QList<FieldDef> campos = dataSet.dataFieldDefs();
    const int chaveIndice = dataSet.dataFieldIndex(m_chave);
    if (chaveIndice < 0)
        return;
    // Inserted and deleted rows are not kept. A field without an entry in the unchanged list
    // counts as unchanged, and the key comes from the old values.
    for (const ClientDataSet::Change &mudanca : dataSet.changes()) {
        if (mudanca.kind != ClientDataSet::UpdateKind::Modify)
            continue;
        QHash<QString, QVariant> valores;
        for (int i = 0; i < campos.size(); ++i)
            if (!mudanca.unchanged.value(i, true))
                valores.insert(campos[i].name, mudanca.newValues.value(i));
        if (!valores.isEmpty())
            m_linhas.append({mudanca.oldValues.value(chaveIndice), valores});
    }
}

void EdicoesPendentes::reaplicar()
{
    // Handlers are taken off because locate moves through the rows; both exits below put them
    // back.
    const auto antes = std::exchange(m_dataSet.beforeScroll, nullptr);
    const auto depois = std::exchange(m_dataSet.afterScroll, nullptr);
    const bool temLancamento = m_dataSet.fieldIndex(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID")) >= 0;
    const auto restaurar = [&] {
        m_dataSet.beforeScroll = antes;
        m_dataSet.afterScroll = depois;
    };
    try {
        DataSetReabrir(m_dataSet);
        for (const auto &[chave, valores] : std::as_const(m_linhas)) {
            // A row no longer present after reopening is dropped silently.
            if (!m_dataSet.locate(m_chave, {chave}))
                continue;
            if (temLancamento && !m_dataSet.isNull(QStringLiteral("CONTACORRENTE_LANCAMENTO_ID")))
                continue;
            m_dataSet.edit();
            for (auto v = valores.cbegin(); v != valores.cend(); ++v)
                m_dataSet.setValue(v.key(), v.value());
            m_dataSet.post();
        }
        if (m_atual.isValid())
            m_dataSet.locate(m_chave, {m_atual});
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
}
