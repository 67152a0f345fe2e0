#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

enum class PromptButton { Ok, Yes, No, Cancel };
enum class PromptButtons { Ok, YesNo, YesNoCancel };
enum class PromptIcon { None, Information, Warning, Error, Question };

struct PromptRequest {
    QString caption;
    QString text;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    PromptButton defaultButton = PromptButton::Ok;
};

// The one way code asks the user something or tells the user something. The desktop client installs
// a message-box implementation, the server one that answers by itself, tests a scripted one.
class Prompts {
public:
    virtual ~Prompts() = default;
    // Shows the request and returns the button chosen (one of request.buttons).
    virtual PromptButton answer(const PromptRequest &request) = 0;
    // Asks for a line of text (OK and Cancel), offering defaultText: the text, or nothing on Cancel.
    // Where nobody can answer, the default is taken.
    virtual std::optional<QString> answerText(const PromptRequest &request, const QString &defaultText);

    // The process-wide implementation; until one is installed, a ServerPrompts writing to qWarning().
    static std::shared_ptr<Prompts> current();
    static void setCurrent(std::shared_ptr<Prompts> prompts);

    // The caption of every prompt of the process (empty by default).
    static QString caption();
    static void setCaption(const QString &caption);

    // A request with the process-wide caption; a default button not among the buttons becomes the first.
    static PromptRequest request(const QString &text, PromptIcon icon, PromptButtons buttons,
                                 PromptButton defaultButton);
    // Through the current implementation.
    static PromptButton ask(const PromptRequest &request);
    static void information(const QString &text);
    static void warning(const QString &text);
    static void error(const QString &text);
    static PromptButton question(const QString &text, PromptButtons buttons, PromptButton defaultButton,
                                 PromptIcon icon = PromptIcon::Question);
    // A line of text with the process-wide caption; nothing when the user cancels.
    static std::optional<QString> text(const QString &text, const QString &defaultText);
};

// Where nobody can answer (the server): writes one line with the caption and text and takes the
// default button.
class ServerPrompts : public Prompts {
public:
    using LineWriter = std::function<void(const QString &line)>;
    explicit ServerPrompts(LineWriter writeLine);
    PromptButton answer(const PromptRequest &request) override;

private:
    LineWriter m_writeLine;
};

// Installs an implementation for the life of a scope and puts the previous one back.
class ScopedPrompts {
public:
    explicit ScopedPrompts(std::shared_ptr<Prompts> prompts);
    ~ScopedPrompts();
    ScopedPrompts(const ScopedPrompts &) = delete;
    ScopedPrompts &operator=(const ScopedPrompts &) = delete;

private:
    std::shared_ptr<Prompts> m_previous;
};
