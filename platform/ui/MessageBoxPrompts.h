#pragma once

#include "platform/core/Prompts.h"

#include <QMessageBox>
#include <memory>

// Prompts as modal message boxes with Portuguese button texts. May be called from any thread: the
// box is always shown on the application's thread, the caller waiting for the answer.
class MessageBoxPrompts : public Prompts {
public:
    PromptButton answer(const PromptRequest &request) override;
    std::optional<QString> answerText(const PromptRequest &request, const QString &defaultText) override;

    // The box for a request, over the active window.
    static std::unique_ptr<QMessageBox> build(const PromptRequest &request, QWidget *parent = nullptr);
    // The answer for what exec() returned; closing the box counts as its escape button.
    static PromptButton toButton(int execResult, PromptButtons offered);
};
