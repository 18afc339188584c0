/*
 * Checks that the ways to quit (Ctrl+Q through the menu bar, closing the window, SIGTERM) all lead
 * to one question put to the registered answer. The fixture's answer suspends on a Completer, so a
 * test decides when and how it replies, and counters record how often it was asked and how often
 * the exit callback ran. The window must stay until the reply is exit.
 */
#include "host/quit_request_sources.h"

#include "base/completer.h"
#include "base/testing/run_task.h"
#include "host/native_menu_host.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <csignal>

using namespace varnel;
using namespace varnel::host;
using varnel::testing::pumpUntil;

namespace {

// The three quit paths of the main window with a workbench's answer registered, or none.
class QuitRequestSourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counts instead of ending the process, so a test can go on after an exit.
        sources = std::make_unique<QuitRequestSources>(request, [this] { ++exits; });
        window.resize(800, 400);
        sources->watchWindow(window);
    }

    void TearDown() override
    {
        // The bar goes first, while the engine, window and menu host it uses are still alive;
        // deletions it deferred are then carried out before those members are destroyed.
        delete bar;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Each answer waits for the test's reply.
    void registerAnswer()
    {
        request.registerAnswer(this, [this]() -> QCoro::Task<app::HostQuitReply> {
            ++asked;
            // A fresh Completer for each question, since the previous one has already been
            // completed.
            reply = Completer<app::HostQuitReply>();
            co_return co_await reply.future();
        });
    }

    void showBar()
    {
        menuHost = std::make_unique<NativeMenuHost>(toHost, toApp, [this] { sources->request(); });
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/varnel/host/NativeMenuBar.qml")));
        bar = qobject_cast<QQuickItem*>(component.createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue<QObject*>(menuHost.get())}}));
        ASSERT_NE(bar, nullptr) << component.errorString().toStdString();
        bar->setParentItem(window.contentItem());
        window.show();
        window.requestActivate();
        // The key press for Ctrl+Q only counts as a shortcut in an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    app::HostQuitRequest request;
    std::unique_ptr<QuitRequestSources> sources;
    core::MethodChannelRouter toHost, toApp;
    std::unique_ptr<NativeMenuHost> menuHost;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem* bar = nullptr;
    Completer<app::HostQuitReply> reply;
    int asked = 0;
    int exits = 0;
};

TEST_F(QuitRequestSourcesTest, CtrlQTheCloseButtonAndSigtermEachReachTheAnswerOnceAndACancelKeepsTheWindow)
{
    registerAnswer();
    showBar();
    // Must come before the SIGTERM path: with no handler in place, raise() would end the test
    // process.
    ASSERT_TRUE(sources->watchSignals());

    const std::function<void()> paths[] = {
        [&] { QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier); },
        [&] { window.close(); },
        [&] { std::raise(SIGTERM); },
    };
    int expected = 0;
    for (const auto& path : paths) {
        SCOPED_TRACE(expected);
        path();
        ++expected;
        ASSERT_TRUE(pumpUntil([&] { return asked == expected; }));
        // Another request while the answer is pending joins it.
        sources->request();
        // The same path again plus a direct request, both while the first question is open:
        // `asked` must not move.
        path();
        QCoreApplication::processEvents();
        EXPECT_EQ(asked, expected);
        reply.complete(app::HostQuitReply::cancel);
        ASSERT_TRUE(pumpUntil([&] { return !sources->waiting(); }));
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(exits, 0);
    }
}

TEST_F(QuitRequestSourcesTest, AnExitReplyEndsTheProgramAndWithoutAnAnswerItEndsAtOnce)
{
    registerAnswer();
    window.show();
    window.close();
    ASSERT_TRUE(pumpUntil([&] { return asked == 1; }));
    EXPECT_TRUE(window.isVisible()) << "the close waits for the answer";
    reply.complete(app::HostQuitReply::exit);
    ASSERT_TRUE(pumpUntil([&] { return exits == 1; }));

    // The workbench went: nobody answers, so the program quits.
    request.removeAnswer(this);
    // Adds 10 rather than 1, so a total of 11 shows that each callback ran exactly once.
    QuitRequestSources unanswered(request, [&] { exits += 10; });
    unanswered.request();
    ASSERT_TRUE(pumpUntil([&] { return exits == 11; }));
}

TEST_F(QuitRequestSourcesTest, AFailedAnswerKeepsTheProgram)
{
    request.registerAnswer(this, []() -> QCoro::Task<app::HostQuitReply> {
        throw std::runtime_error("the close protocol broke");
        // Never reached, but it makes the lambda a coroutine; the exception then fails the task
        // instead of leaving the call directly.
        co_return app::HostQuitReply::exit;
    });
    std::optional<app::HostQuitReply> answered;
    QObject::connect(sources.get(), &QuitRequestSources::answered, [&](app::HostQuitReply r) { answered = r; });
    sources->request();
    ASSERT_TRUE(pumpUntil([&] { return answered.has_value(); }));
    // A failed answer counts as cancel, so an error never closes the program.
    EXPECT_EQ(*answered, app::HostQuitReply::cancel);
    EXPECT_EQ(exits, 0);
}

} // namespace
