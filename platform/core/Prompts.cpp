/*
 * Turns questions and messages into PromptRequest values and hands them to whichever Prompts
 * implementation is installed for the process. The static helpers build a request with the shared
 * caption, then ask() or text() fetches the implementation through current() and calls it.
 * ServerPrompts answers by itself and writes a line, and ScopedPrompts swaps the implementation
 * for the life of a scope. The implementation and the caption are shared by all threads under one
 * mutex, which is released before a prompt is answered.
 */
#include "platform/core/Prompts.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

namespace {

// Guards the two variables below. It is not recursive: code that holds it must not call current()
// or caption().
QMutex promptsMutex;
std::shared_ptr<Prompts> currentPrompts;
QString processCaption;

bool offers(PromptButtons buttons, PromptButton button)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return button == PromptButton::Ok;
    case PromptButtons::YesNo:
        return button == PromptButton::Yes || button == PromptButton::No;
    case PromptButtons::YesNoCancel:
        return button != PromptButton::Ok;
    }
    return false;
}

PromptButton firstButton(PromptButtons buttons)
{
    return buttons == PromptButtons::Ok ? PromptButton::Ok : PromptButton::Yes;
}

QString buttonName(PromptButton button)
{
    switch (button) {
    case PromptButton::Ok:
        return QStringLiteral("OK");
    case PromptButton::Yes:
        return QStringLiteral("Sim");
    case PromptButton::No:
        return QStringLiteral("Não");
    case PromptButton::Cancel:
        return QStringLiteral("Cancelar");
    }
    return {};
}

} // namespace

std::shared_ptr<Prompts> Prompts::current()
{
    QMutexLocker lock(&promptsMutex);
    // Also the case after setCurrent(nullptr), so callers always get an implementation.
    if (!currentPrompts)
        currentPrompts = std::make_shared<ServerPrompts>([](const QString &line) { qWarning().noquote() << line; });
    return currentPrompts;
}

void Prompts::setCurrent(std::shared_ptr<Prompts> prompts)
{
    QMutexLocker lock(&promptsMutex);
    // The replaced implementation may be destroyed here with the mutex held, so its destructor
    // must not call current().
    currentPrompts = std::move(prompts);
}

QString Prompts::caption()
{
    QMutexLocker lock(&promptsMutex);
    return processCaption;
}

void Prompts::setCaption(const QString &caption)
{
    QMutexLocker lock(&promptsMutex);
    processCaption = caption;
}

PromptRequest Prompts::request(const QString &text, PromptIcon icon, PromptButtons buttons, PromptButton defaultButton)
{
    PromptRequest r;
    r.caption = caption();
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    // YesNo with a default of Cancel becomes Yes.
    r.defaultButton = offers(buttons, defaultButton) ? defaultButton : firstButton(buttons);
    return r;
}

PromptButton Prompts::ask(const PromptRequest &request)
{
    // The temporary shared_ptr keeps the implementation alive until answer() returns, even when
    // another thread installs a new one meanwhile.
    return current()->answer(request);
}

void Prompts::information(const QString &text)
{
    ask(request(text, PromptIcon::Information, PromptButtons::Ok, PromptButton::Ok));
}

void Prompts::warning(const QString &text)
{
    ask(request(text, PromptIcon::Warning, PromptButtons::Ok, PromptButton::Ok));
}

void Prompts::error(const QString &text)
{
    ask(request(text, PromptIcon::Error, PromptButtons::Ok, PromptButton::Ok));
}

std::optional<QString> Prompts::answerText(const PromptRequest &, const QString &defaultText)
{
    return defaultText;
}

std::optional<QString> Prompts::text(const QString &text, const QString &defaultText)
{
    return current()->answerText(request(text, PromptIcon::None, PromptButtons::Ok, PromptButton::Ok), defaultText);
}

PromptButton Prompts::question(const QString &text, PromptButtons buttons, PromptButton defaultButton, PromptIcon icon)
{
    return ask(request(text, icon, buttons, defaultButton));
}

ServerPrompts::ServerPrompts(LineWriter writeLine)
    : m_writeLine(std::move(writeLine))
{
}

PromptButton ServerPrompts::answer(const PromptRequest &request)
{
    // Checked again because a request filled in by hand can reach ask() without passing through
    // request().
    const PromptButton chosen = offers(request.buttons, request.defaultButton) ? request.defaultButton
                                                                                : firstButton(request.buttons);
    QString line = request.caption.isEmpty() ? request.text : request.caption + QStringLiteral(": ") + request.text;
    // Caption "App", text "Apagar?", YesNo and default No give "App: Apagar? [resposta automática:
    // Não]"; a message with only OK gets no suffix.
    if (request.buttons != PromptButtons::Ok)
        line += QStringLiteral(" [resposta automática: ") + buttonName(chosen) + u']';
    m_writeLine(line);
    return chosen;
}

ScopedPrompts::ScopedPrompts(std::shared_ptr<Prompts> prompts)
    : m_previous(Prompts::current())
{
    // The previous implementation is already held here. Nested scopes must end in reverse order,
    // or an outer one's implementation is put back too early.
    Prompts::setCurrent(std::move(prompts));
}

ScopedPrompts::~ScopedPrompts()
{
    Prompts::setCurrent(std::move(m_previous));
}
