/*
 * Runs a session's work in order on its own thread, by queuing it to an object that lives there.
 */
#include "platform/rpc/server/RestSession.h"

#include "platform/rpc/server/Session.h"
#include "platform/rpc/server/SessionTable.h"

RestSession::RestSession(std::shared_ptr<Session> session, SessionTable &table)
    : m_session(std::move(session)), m_table(table), m_executor(std::make_unique<QObject>())
{
    m_thread.setObjectName(QStringLiteral("rest-session-%1").arg(m_session->identity()));
    m_executor->moveToThread(&m_thread);
    m_thread.start();
}

RestSession::~RestSession()
{
    // Queued behind the calls already posted, so they finish first. The executor is detached here
    // because only its own thread may move it.
    post([this] {
        m_table.close(m_session);
        m_executor->moveToThread(nullptr);
        QThread::currentThread()->quit();
    });
    m_thread.wait();
}

void RestSession::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_executor.get(), std::move(work), Qt::QueuedConnection);
}
