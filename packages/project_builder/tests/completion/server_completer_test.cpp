/*
 * Runs the completers against a fake transport and checks what is sent, when it is sent and how
 * the stream ends. Streams are lazy, so the tests separate creating one from reading it and look
 * at the recorded calls in between. Reading to the end goes through readAll, whereas the
 * cancellation tests use a hand-made coroutine whose stream can be destroyed in the middle of a
 * wait. The access-checked completer wraps the same rig, which shows whether a refusal or a
 * cancellation reaches the inner request.
 */
#include "project_builder/completion/access_checked_completer.h"
#include "project_builder/completion/server_completer.h"

#include "base/testing/run_task.h"
#include "core/contract/ide_ai_failure.h"
#include "core/testing/fake_ide_ai_transport.h"

#include <QStringList>
#include <coroutine>
#include "project_builder/tests/qstring_printer.h"

#include <gtest/gtest.h>
#include <memory>

using namespace varnel;
using namespace varnel::project_builder;
using core::IdeAiFailure;
using core::IdeAiFailureKind;
using varnel::testing::FakeIdeAiTransport;
using varnel::testing::runTask;

namespace {

// Takes the stream by value so that it lives in this coroutine's frame until reading ends. An
// error from the stream leaves through co_await and reaches the caller of runTask.
QCoro::Task<QStringList> readAll(QCoro::AsyncGenerator<QString> stream)
{
    QStringList chunks;
    for (auto chunk = co_await stream.begin(); chunk != stream.end(); co_await ++chunk)
        chunks.append(*chunk);
    co_return chunks;
}

// Starts reading a stream from a frame the test destroys itself, so that the stream can be dropped
// while its reader still waits.
struct StartedReader {
    struct promise_type {
        StartedReader get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body runs at once, up to its first real wait, so no one has to resume it to begin
        // reading.
        std::suspend_never initial_suspend() noexcept { return {}; }
        // The frame stays allocated after the body ends, so destroy() is valid for a finished
        // reader as well as a waiting one. With suspend_never the frame would free itself and the
        // later destroy() would touch freed memory.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

// Both arguments are references kept in the frame, so `settled` must outlive the reader. Once the
// stream is dropped the frame may only be destroyed, not resumed.
StartedReader startReading(QCoro::AsyncGenerator<QString>& stream, bool& settled)
{
    (void)co_await stream.begin();
    settled = true;
}

Json reply(const char* text, const char* stopReason)
{
    return Json{{"text", text}, {"toolCalls", Json::array()}, {"stopReason", stopReason}};
}

// Member order matters: the client is built on the transport and the completer on the client, and
// destruction runs the other way round.
struct CompleterRig {
    FakeIdeAiTransport transport;
    core::IdeAiClient client{transport};
    ServerCompleter completer{client};
};

} // namespace

TEST(ServerCompleter, SendsOneWorkspaceEditTurnAndJudgesTheStopReason)
{
    struct StopCase {
        const char* name;
        const char* text;
        const char* stopReason;
        std::optional<IdeAiFailureKind> failure;
    };
    const StopCase cases[] = {
        {"finished answer", "답변", "end_turn", std::nullopt},
        {"cut off with text", "답변", "max_tokens", IdeAiFailureKind::truncated},
        {"empty answer", "", "end_turn", IdeAiFailureKind::failed},
        {"other stop reason", "답변", "other", IdeAiFailureKind::failed},
    };
    for (const StopCase& c : cases) {
        // A fresh rig for each case keeps the recorded calls at exactly one.
        CompleterRig rig;
        rig.transport.answer(reply(c.text, c.stopReason));
        try {
            const QStringList chunks = runTask(readAll(rig.completer.complete(QStringLiteral("요청"), QStringLiteral("시스템"))));
            // Reached only when nothing was thrown, so a case that expects a failure is reported
            // here.
            EXPECT_FALSE(c.failure) << c.name;
            EXPECT_EQ(chunks, QStringList{QString::fromUtf8(c.text)}) << c.name;
        } catch (const IdeAiFailure& failure) {
            // Must be an ASSERT: the next line dereferences the optional, which is none for the
            // case that should succeed.
            ASSERT_TRUE(c.failure) << c.name;
            EXPECT_EQ(failure.kind(), *c.failure) << c.name;
        }
        ASSERT_EQ(rig.transport.calls().size(), 1) << c.name;
        // Checked after either outcome, so the turn sent has to be the same whatever the reply
        // was.
        const core::IdeAiTurn expected(core::IdeAiPurpose::workspaceEdit, QStringLiteral("시스템"),
                                       {core::IdeAiMessage(false, {core::IdeAiTextPart{QStringLiteral("요청")}})});
        EXPECT_EQ(rig.transport.calls().at(0).turnJson, expected.toJson()) << c.name;
    }
}

TEST(ServerCompleter, ClientFailuresPassUnchangedAndNothingStartsUntilRead)
{
    CompleterRig rig;
    rig.transport.fail(IdeAiFailure(IdeAiFailureKind::rateLimited));
    QCoro::AsyncGenerator<QString> stream = rig.completer.complete(QStringLiteral("q"), QStringLiteral("s"));
    // complete() has only made the generator; the request goes out when the first chunk is
    // awaited.
    EXPECT_TRUE(rig.transport.calls().isEmpty());
    try {
        runTask(readAll(std::move(stream)));
        // Without this a stream that swallowed the error and ended normally would pass the test.
        ADD_FAILURE() << "the stream ended without its error";
    } catch (const IdeAiFailure& failure) {
        EXPECT_EQ(failure.kind(), IdeAiFailureKind::rateLimited);
    }
}

TEST(ServerCompleter, DroppingTheStreamCancelsTheRequestAndDropsTheAnswer)
{
    CompleterRig rig;
    // Held by pointer so that the test can destroy the stream at a chosen moment while the reader
    // still waits on it.
    auto stream = std::make_unique<QCoro::AsyncGenerator<QString>>(rig.completer.complete(QStringLiteral("q"), QStringLiteral("s")));
    bool settled = false;
    const StartedReader reader = startReading(*stream, settled);
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return !rig.transport.calls().isEmpty(); }));
    // Kept in a local so that the same request's token is examined before and after the stream is
    // dropped.
    const CancelToken cancel = rig.transport.calls().at(0).cancel;
    EXPECT_FALSE(cancel.isCancelled());

    stream.reset();
    EXPECT_TRUE(cancel.isCancelled());
    // The predicate never holds, so the event loop runs for the full 50 ms and a late answer would
    // have time to set `settled`.
    varnel::testing::pumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(settled);
    // The reader is still suspended in its wait and nothing else owns its frame, so it has to be
    // freed by hand.
    reader.handle.destroy();
}

TEST(AccessCheckedCompleter, AsksThePolicyWhenReadAndSendsNothingWhenRefused)
{
    CompleterRig rig;
    int asked = 0;
    bool allowed = false;
    const AccessCheckedCompleter checked(rig.completer, BuilderAccessPolicy{{}, [&] {
                                                                               ++asked;
                                                                               return allowed;
                                                                           }});
    QCoro::AsyncGenerator<QString> refused = checked.complete(QStringLiteral("q"), QStringLiteral("s"));
    // The policy is asked at read time, not when the stream is created, so a change between the
    // two still counts.
    EXPECT_EQ(asked, 0);
    try {
        runTask(readAll(std::move(refused)));
        ADD_FAILURE() << "a refused stream gave an answer";
    } catch (const IdeAiFailure& failure) {
        EXPECT_EQ(failure.kind(), IdeAiFailureKind::offline);
    }
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(rig.transport.calls().isEmpty());

    // The predicate captures this flag by reference; the same completer now lets the request
    // through, so the earlier refusal was not remembered.
    allowed = true;
    rig.transport.answer(reply("좋아요", "end_turn"));
    EXPECT_EQ(runTask(readAll(checked.complete(QStringLiteral("q"), QStringLiteral("s")))), QStringList{QStringLiteral("좋아요")});
    // One call in total: the refused attempt added none.
    EXPECT_EQ(rig.transport.calls().size(), 1);
}

TEST(AccessCheckedCompleter, DroppingTheCheckedStreamCancelsTheInnerRequest)
{
    CompleterRig rig;
    const AccessCheckedCompleter checked(rig.completer, BuilderAccessPolicy{{}, [] { return true; }});
    auto stream = std::make_unique<QCoro::AsyncGenerator<QString>>(checked.complete(QStringLiteral("q"), QStringLiteral("s")));
    bool settled = false;
    const StartedReader reader = startReading(*stream, settled);
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return !rig.transport.calls().isEmpty(); }));
    // Only the outer stream is dropped here; the cancellation has to travel through it to the
    // request of the wrapped completer.
    stream.reset();
    EXPECT_TRUE(rig.transport.calls().at(0).cancel.isCancelled());
    EXPECT_FALSE(settled);
    reader.handle.destroy();
}

TEST(BuilderAccessPolicy, AllowsRemoteReadsTheServerPredicate)
{
    bool server = true;
    // The two predicates disagree on purpose, so a true result can come only from the second one.
    const BuilderAccessPolicy policy{[] { return false; }, [&] { return server; }};
    EXPECT_TRUE(policy.allowsRemote());
    EXPECT_NO_THROW(policy.requireAi());
    server = false;
    EXPECT_FALSE(policy.allowsRemote());
    try {
        policy.requireAi();
        ADD_FAILURE() << "a refusing policy let the request through";
    } catch (const IdeAiFailure& failure) {
        EXPECT_EQ(failure.kind(), IdeAiFailureKind::offline);
    }
    // With no predicates set, the answer is a refusal.
    EXPECT_FALSE(BuilderAccessPolicy{}.allowsRemote());
}
