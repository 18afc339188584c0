/*
 * Tests act on the host through startOpen, startLater, sendLater and finishTurn, then read what
 * the callbacks wrote into the fixture's lists and counters. The callbacks are static coroutines
 * that take the fixture by pointer and read its steering fields while they run, so a test can
 * change those fields after the host is built. Work begun by startLater or sendLater goes on by
 * itself, and its outcome is written only when it ends, so a test has to pump events before
 * reading it.
 */
#pragma once
// A program host over the scripted runtime, with the app's three callbacks as doubles the test
// steers: how requests are handled, whether the access check passes, and what stopping a
// conversation's requests did.

#include "base/failures.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/contract/file_read_requested.h"
#include "project_builder_app/managed/managed_agent_host.h"
#include "project_builder_app/testing/scripted_agent_runtime.h"

#include <gtest/gtest.h>

namespace varnel::project_builder_app {

enum class Handling { settle, leaveOpen, raise, hold };

class ManagedHostFixture : public ::testing::Test {
protected:
    using Context = ManagedAgentRequestContext;
    using Request = std::shared_ptr<core::AgentRequestBase>;

    // Default member initialisers run before this body, so runtime and time already exist when
    // makeHost reads them.
    ManagedHostFixture() { makeHost(); }

    // A second call builds a new host before the old one is destroyed. The runtime, the time, the
    // counters and the recorded lists carry over.
    void makeHost()
    {
        ManagedAgentHostSetup setup;
        setup.ownerId = QStringLiteral("owner-1");
        setup.runtimes.insert(core::AgentBackendKind::varnelAgent, runtime);
        // The lambda only forwards to a static coroutine. The arguments are copied into the
        // coroutine frame, so nothing in it depends on the lambda's captures once it waits.
        setup.handler = [this](Context context, Request request) { return handleRequest(this, context, request); };
        setup.requireManagedAccess = [this](Context context) { return checkAccess(this, context); };
        setup.stopRequests = [this](Context context) { return stopRequests(this, context); };
        setup.timers = time;
        host = makeManagedAgentHost(std::move(setup));
        QObject::connect(host.get(), &ManagedAgentHost::changed, [this] { ++notifications; });
    }

    static QCoro::Task<void> handleRequest(ManagedHostFixture* fixture, Context context, Request request)
    {
        // Recorded before the switch, so a request that then raises or is held is still seen.
        fixture->handled.append(request);
        fixture->contexts.append(context);
        switch (fixture->handling) {
        case Handling::settle:
            // Only file reads get an answer here; another kind of request returns without being
            // completed.
            if (auto read = std::dynamic_pointer_cast<core::FileReadRequested>(request))
                read->complete({QStringLiteral("content")});
            break;
        case Handling::leaveOpen: break;
        case Handling::raise: throw StateError(QStringLiteral("bridge failed"));
        case Handling::hold: {
            // The copy stays with this request, so a test may assign a new handlingGate for later
            // ones while this one still waits on the old.
            const Completer<> gate = fixture->handlingGate;
            co_await gate.future();
            if (auto read = std::dynamic_pointer_cast<core::FileReadRequested>(request))
                read->complete({QStringLiteral("late")});
            break;
        }
        }
        co_return;
    }

    static QCoro::Task<void> checkAccess(ManagedHostFixture* fixture, Context context)
    {
        // Counted before the wait, so a check held at accessGate already shows in accessChecks.
        ++fixture->accessChecks;
        EXPECT_EQ(context.owner(), QStringLiteral("owner-1"));
        if (fixture->accessGate) {
            const Completer<> gate = *fixture->accessGate;
            co_await gate.future();
        }
        // Read after the gate, so a test can turn access off while a check is waiting and have
        // that same check fail.
        if (!fixture->accessAllowed)
            throw StateError(QStringLiteral("현재 작업 공간의 세션 권한을 다시 확인해 주세요."));
        co_return;
    }

    static QCoro::Task<void> stopRequests(ManagedHostFixture* fixture, Context context)
    {
        fixture->stoppedRequests.append(context.sessionId());
        co_return;
    }

    std::shared_ptr<ManagedAgentConversation> startOpen(const QString& prompt = QStringLiteral("첫 요청"))
    {
        const QString project = QStringLiteral("/work/app");
        return varnel::testing::runTask(host->start(std::nullopt, project, prompt, false));
    }

    // Starts a conversation without waiting; `failure` gets its failure's text, or "<started>".
    void startLater(QString* failure) { starting(host.get(), failure); }
    // The result is written through the pointer when the start ends, so the string must outlive
    // the start. Until then it keeps the caller's value.
    static QCoro::Task<void> starting(ManagedAgentHost* host, QString* failure)
    {
        try {
            const QString project = QStringLiteral("/work/app");
            const QString prompt = QStringLiteral("첫 요청");
            co_await host->start(std::nullopt, project, prompt, false);
            *failure = QStringLiteral("<started>");
        } catch (...) {
            *failure = failureText(std::current_exception());
        }
    }

    // Starts a turn without waiting for it; its outcome lands in `sendFailures` ("" for success).
    void sendLater(const QString& id, const QString& text, std::optional<ManagedEditorContext> editor = std::nullopt,
                   std::optional<project_builder::PendingScreenFeedback> feedback = std::nullopt)
    {
        sending(this, host->send(id, text, std::move(editor), std::move(feedback)));
    }
    // The turn is taken by value so the coroutine frame owns it for as long as it waits.
    static QCoro::Task<void> sending(ManagedHostFixture* fixture, QCoro::Task<void> turn)
    {
        QString outcome;
        try {
            co_await std::move(turn);
        } catch (...) {
            outcome = failureText(std::current_exception());
        }
        // Outcomes stand in the order the turns end, which need not be the order they were sent.
        fixture->sendFailures.append(outcome);
    }

    // An index without a session gives a null pointer, so the session must have been opened before
    // finishTurn uses it.
    std::shared_ptr<project_builder_app::testing::ScriptedAgentSession> session(int index = 0) const
    {
        return runtime->sessions.value(index);
    }

    // Ends the running turn and waits until the host saw it end.
    void finishTurn(const std::shared_ptr<ManagedAgentConversation>& conversation, int sessionIndex = 0)
    {
        session(sessionIndex)->finishTurn();
        // A stopping conversation also ends the wait, since it need not accept another turn. A
        // failed assertion leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(varnel::testing::pumpUntil([&] { return host->canSend(*conversation) || conversation->stopping(); }));
    }

    // Clauses are tried in order, so the two errors that carry a QString message stand before the
    // general one. Something thrown that is not a std::exception passes through to the caller.
    static QString failureText(const std::exception_ptr& error)
    {
        try {
            std::rethrow_exception(error);
        } catch (const StateError& state) {
            return state.message();
        } catch (const InvalidArgumentError& argument) {
            return argument.message();
        } catch (const std::exception& other) {
            return QString::fromUtf8(other.what());
        }
    }

    // Runs the task to its end and drops its value. The marker for success differs from an empty
    // string, so a failure with an empty message can still be told apart.
    template <class T>
    static QString failureOf(QCoro::Task<T> task)
    {
        try {
            varnel::testing::runTask(std::move(task));
        } catch (...) {
            return failureText(std::current_exception());
        }
        return QStringLiteral("<no failure>");
    }

    std::shared_ptr<project_builder_app::testing::ScriptedAgentRuntime> runtime =
        std::make_shared<project_builder_app::testing::ScriptedAgentRuntime>();
    std::shared_ptr<varnel::testing::FakeTime> time = std::make_shared<varnel::testing::FakeTime>();
    std::unique_ptr<ManagedAgentHost> host;
    Handling handling = Handling::settle;
    Completer<> handlingGate;
    bool accessAllowed = true;
    // While set and not completed, every access check waits for it.
    std::optional<Completer<>> accessGate;
    int accessChecks = 0;
    int notifications = 0;
    QList<Request> handled;
    QList<Context> contexts;
    QList<QString> stoppedRequests;
    QList<QString> sendFailures;
};

} // namespace varnel::project_builder_app
