/*
 * Stacks blocks of ids fetched from the server; Obter searches from the newest block outwards, so
 * blocks must be destroyed in reverse order of creation.
 */
#include "client/finance/IdsReservados.h"

#include "client/shell/ServidorProxy.h"
#include "client/shell/TSM.h"
#include "server/shared/TransacaoServidor.h"

namespace {

IdsReservados *atual = nullptr;

} // namespace

IdsReservados::IdsReservados(TSM &sm, const QHash<QString, int> &quantidades) : m_sm(sm), m_anterior(atual)
{
    m_ids = IdsServidorObter(sm.Conexao(), quantidades);
    // Linked only after the fetch: if that throws, no destructor runs to unlink it.
    atual = this;
}

IdsReservados::~IdsReservados()
{
    atual = m_anterior;
}

qint32 IdsReservados::Obter(TSM &sm, const QString &tabela)
{
    for (IdsReservados *r = atual; r; r = r->m_anterior) {
        // Ids drawn through another session are skipped.
        if (&r->m_sm != &sm)
            continue;
        QList<qint64> &ids = r->m_ids[tabela];
        if (!ids.isEmpty())
            return qint32(ids.takeFirst());
    }
    return qint32(sm.Utils().ObterId(tabela));
}
