#pragma once

#include "platform/core/Prompts.h"

#include <QList>
#include <QMutex>
#include <QQueue>
#include <QStringList>

// Prompts for tests: questions take the queued answers in order and every request is recorded.
// Text prompts take the queued texts in order (nothing stands for Cancel).
// Messages with only OK are answered OK without using the queue. A question with no answer left, or
// an answer the question does not offer, throws std::logic_error so the test fails where it happens.
class ScriptedPrompts : public Prompts {
public:
    ScriptedPrompts() = default;
    explicit ScriptedPrompts(std::initializer_list<PromptButton> answers);

    void enqueue(PromptButton answer);
    PromptButton answer(const PromptRequest &request) override;
    void enqueueText(std::optional<QString> text);
    std::optional<QString> answerText(const PromptRequest &request, const QString &defaultText) override;

    QList<PromptRequest> requests() const;
    QStringList texts() const;
    // Queued answers (buttons and texts) not taken yet.
    qsizetype answersLeft() const;

private:
    mutable QMutex m_mutex;
    QQueue<PromptButton> m_answers;
    QQueue<std::optional<QString>> m_texts;
    QList<PromptRequest> m_requests;
};
