/*
 * Turns a prompt request into a modal Qt dialog and the user's reaction back into a prompt answer.
 * answer() builds the box with build(), runs it and maps the result with toButton(); answerText()
 * does the same job with an input dialog. Both run their dialog directly on the application's
 * thread, and from another thread send it there and block until it closes.
 */
#include "platform/ui/MessageBoxPrompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QThread>

namespace {

QMessageBox::Icon boxIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::None:
        return QMessageBox::NoIcon;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton standardButton(PromptButton button)
{
    switch (button) {
    case PromptButton::Ok:
        return QMessageBox::Ok;
    case PromptButton::Yes:
        return QMessageBox::Yes;
    case PromptButton::No:
        return QMessageBox::No;
    case PromptButton::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::NoButton;
}

QMessageBox::StandardButtons standardButtons(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return QMessageBox::Ok;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The answer that stands for closing the box without choosing: the most negative button offered,
// or Ok when it is the only one. The box's escape key, toButton() and the preset answer in
// answer() all rely on it, so they agree.
PromptButton escapeButton(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptButton::Ok;
    case PromptButtons::YesNo:
        return PromptButton::No;
    case PromptButtons::YesNoCancel:
        return PromptButton::Cancel;
    }
    return PromptButton::Ok;
}

} // namespace

std::unique_ptr<QMessageBox> MessageBoxPrompts::build(const PromptRequest &request, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(boxIcon(request.icon), request.caption, request.text,
                                             standardButtons(request.buttons), parent);
    const std::pair<QMessageBox::StandardButton, QString> texts[] = {
        {QMessageBox::Ok, QStringLiteral("OK")},
        {QMessageBox::Yes, QStringLiteral("&Sim")},
        {QMessageBox::No, QStringLiteral("&Não")},
        {QMessageBox::Cancel, QStringLiteral("Cancelar")},
    };
    for (const auto &[button, text] : texts) {
        // button() gives null for a standard button this box does not have, so the one table
        // serves every set of buttons.
        if (QAbstractButton *b = box->button(button))
            b->setText(text);
    }
    box->setDefaultButton(standardButton(request.defaultButton));
    box->setEscapeButton(standardButton(escapeButton(request.buttons)));
    return box;
}

// Keeps the answer within the buttons offered. With only Ok offered, every result becomes Ok; with
// YesNo, a result of Ok or Cancel becomes No.
PromptButton MessageBoxPrompts::toButton(int execResult, PromptButtons offered)
{
    switch (execResult) {
    case QMessageBox::Ok:
        return offered == PromptButtons::Ok ? PromptButton::Ok : escapeButton(offered);
    case QMessageBox::Yes:
        return offered == PromptButtons::Ok ? PromptButton::Ok : PromptButton::Yes;
    case QMessageBox::No:
        return offered == PromptButtons::Ok ? PromptButton::Ok : PromptButton::No;
    default:
        return escapeButton(offered);
    }
}

PromptButton MessageBoxPrompts::answer(const PromptRequest &request)
{
    // The active window is read inside the lambda, so that widgets are touched only on the
    // application's thread.
    const auto show = [&request] {
        const auto box = build(request, QApplication::activeWindow());
        return toButton(box->exec(), request.buttons);
    };
    // A blocking queued call to the caller's own thread would deadlock, hence the direct call
    // here.
    if (QThread::currentThread() == qApp->thread())
        return show();
    // Holds the escape answer in case the call cannot be delivered. The references captured by the
    // lambda stay valid because this thread waits for it to finish.
    PromptButton chosen = escapeButton(request.buttons);
    QMetaObject::invokeMethod(qApp, show, Qt::BlockingQueuedConnection, &chosen);
    return chosen;
}

std::optional<QString> MessageBoxPrompts::answerText(const PromptRequest &request, const QString &defaultText)
{
    const auto show = [&request, &defaultText] {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(request.caption);
        dialog.setLabelText(request.text);
        dialog.setTextValue(defaultText);
        dialog.setOkButtonText(QStringLiteral("OK"));
        dialog.setCancelButtonText(QStringLiteral("Cancelar"));
        // Accepting an empty field gives an empty string, which differs from the nullopt of a
        // cancelled dialog.
        return dialog.exec() == QDialog::Accepted ? std::optional<QString>(dialog.textValue()) : std::nullopt;
    };
    if (QThread::currentThread() == qApp->thread())
        return show();
    std::optional<QString> typed;
    QMetaObject::invokeMethod(qApp, show, Qt::BlockingQueuedConnection, &typed);
    return typed;
}
