/*
 * Checks how a prompt request becomes a message box and how the way the box ends becomes an
 * answer. Two tests take the parts alone, the box that is built and the mapping of its result; the
 * third runs whole questions, on the GUI thread and from a worker. A question blocks its caller
 * until the box closes, so the timer that clicks a button is armed before each one.
 */
#include "platform/ui/MessageBoxPrompts.h"
#include "tests/support/JanelasTeste.h"

#include <QApplication>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Clicks the button with this text on the next box that comes up (polled, since a worker's box
// comes up only once its request has crossed to the GUI thread).
void clickWhenShown(const QString &buttonText)
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, buttonText] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the click, so that it cannot fire again and press a button of a later
        // box; freed later because this code runs inside the timer's own signal.
        timer->deleteLater();
        timer->stop();
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == buttonText) {
                b->click();
                return;
            }
        }
        // The box is closed even without a match, or the caller would wait for an answer forever.
        ADD_FAILURE() << "no button " << buttonText.toStdString();
        box->done(-1);
    });
    timer->start(5);
}

} // namespace

TEST(MessageBoxPrompts, BoxHasCaptionPortugueseButtonsAndDefault)
{
    aplicacaoJanelas();
    PromptRequest r;
    r.caption = QStringLiteral("Torvanell Tavrel");
    r.text = QStringLiteral("Confirma exclusão?");
    r.icon = PromptIcon::Warning;
    r.buttons = PromptButtons::YesNo;
    r.defaultButton = PromptButton::No;
    const auto box = MessageBoxPrompts::build(r);
    EXPECT_EQ(box->windowTitle(), u"Torvanell Tavrel");
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), u"&Sim");
}

TEST(MessageBoxPrompts, ClosingCountsAsTheEscapeButton)
{
    EXPECT_EQ(MessageBoxPrompts::toButton(QMessageBox::Cancel, PromptButtons::YesNoCancel), PromptButton::Cancel);
    // -1 names no button of the box, so the set's escape button answers: No for YesNo.
    EXPECT_EQ(MessageBoxPrompts::toButton(-1, PromptButtons::YesNo), PromptButton::No);
    EXPECT_EQ(MessageBoxPrompts::toButton(QMessageBox::Yes, PromptButtons::YesNoCancel), PromptButton::Yes);
}

TEST(MessageBoxPrompts, AnswersFromTheGuiThreadAndFromAWorker)
{
    aplicacaoJanelas();
    MessageBoxPrompts prompts;
    const PromptRequest r = Prompts::request(QStringLiteral("Dados Incluídos ou Alterados. Deseja Gravar?"),
                                             PromptIcon::Information, PromptButtons::YesNoCancel, PromptButton::Yes);
    clickWhenShown(QStringLiteral("&Não"));
    EXPECT_EQ(prompts.answer(r), PromptButton::No);

    // A worker's question is shown on the GUI thread while the worker waits.
    PromptButton fromWorker = PromptButton::Ok;
    QThread *worker = QThread::create([&] { fromWorker = prompts.answer(r); });
    clickWhenShown(QStringLiteral("Cancelar"));
    worker->start();
    // The worker's box and the clicking timer both need this thread's event loop; a plain wait()
    // here would block both threads for good.
    while (!worker->isFinished())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    worker->wait();
    delete worker;
    EXPECT_EQ(fromWorker, PromptButton::Cancel);
}
