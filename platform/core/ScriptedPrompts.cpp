/*
 * Plays back prepared answers to prompts and records what was asked. Buttons and texts wait in two
 * separate queues, so their relative order is not checked, while all requests go into one list in
 * the order they came. One mutex covers the queues and the list, so prompts may come from other
 * threads than the one that reads the record.
 */
#include "platform/core/ScriptedPrompts.h"

#include <QMutexLocker>
#include <stdexcept>

ScriptedPrompts::ScriptedPrompts(std::initializer_list<PromptButton> answers)
{
    for (const PromptButton a : answers)
        m_answers.enqueue(a);
}

void ScriptedPrompts::enqueue(PromptButton answer)
{
    QMutexLocker lock(&m_mutex);
    m_answers.enqueue(answer);
}

PromptButton ScriptedPrompts::answer(const PromptRequest &request)
{
    QMutexLocker lock(&m_mutex);
    // Recorded before anything can throw, so requests() also shows the prompt that failed.
    m_requests.append(request);
    if (request.buttons == PromptButtons::Ok)
        return PromptButton::Ok;
    if (m_answers.isEmpty())
        throw std::logic_error("Unexpected question: " + request.text.toStdString());
    // Taken before it is checked: an answer the question does not offer is used up all the same.
    const PromptButton chosen = m_answers.dequeue();
    // A queued Ok fits no question, since requests with only OK have already returned above.
    const bool offered = chosen == PromptButton::Yes || chosen == PromptButton::No
        || (chosen == PromptButton::Cancel && request.buttons == PromptButtons::YesNoCancel);
    if (!offered)
        throw std::logic_error("Scripted answer not offered by the question: " + request.text.toStdString());
    return chosen;
}

void ScriptedPrompts::enqueueText(std::optional<QString> text)
{
    QMutexLocker lock(&m_mutex);
    m_texts.enqueue(std::move(text));
}

std::optional<QString> ScriptedPrompts::answerText(const PromptRequest &request, const QString &)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
    // An empty queue is an error, while a queued nullopt is a valid answer and is returned as
    // Cancel.
    if (m_texts.isEmpty())
        throw std::logic_error("Unexpected text prompt: " + request.text.toStdString());
    return m_texts.dequeue();
}

QList<PromptRequest> ScriptedPrompts::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QStringList ScriptedPrompts::texts() const
{
    QMutexLocker lock(&m_mutex);
    QStringList result;
    for (const PromptRequest &r : m_requests)
        result.append(r.text);
    return result;
}

qsizetype ScriptedPrompts::answersLeft() const
{
    QMutexLocker lock(&m_mutex);
    return m_answers.size() + m_texts.size();
}
