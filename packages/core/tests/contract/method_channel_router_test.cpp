/*
 * Drives a MethodChannelRouter through one registered channel and then through the same channel
 * with its handler removed. invoke() returns a task, which runTask runs to its answer and
 * expectFailure runs to an exception of the named type. The handler records its calls, which shows
 * whether an invocation reached it.
 */
#include "core/contract/method_channel_router.h"

#include "base/testing/run_task.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;
using varnel::testing::runTask;

TEST(MethodChannelRouter, GivesTheHandlersAnswerOrItsFailureByKind)
{
    MethodChannelRouter router;
    QList<std::pair<QString, Json>> calls;
    // The call is recorded before the method is examined, so refused and unknown methods count
    // too. This lambda is a coroutine, so what it throws is kept in the task and surfaces when the
    // task is awaited.
    router.setHandler(QStringLiteral("echo"), [&](QString method, Json arguments) -> QCoro::Task<Json> {
        calls.append({method, arguments});
        if (method == QStringLiteral("refuse"))
            throw MethodChannelError(QStringLiteral("INVALID_ARGUMENTS"), QStringLiteral("no"));
        if (method != QStringLiteral("say"))
            throw MethodNotImplementedError(QStringLiteral("echo"), method);
        co_return Json{{"said", arguments["text"]}};
    });

    EXPECT_EQ(runTask(router.invoke(QStringLiteral("echo"), QStringLiteral("say"), Json{{"text", "hi"}})), (Json{{"said", "hi"}}));
    EXPECT_EQ(calls.size(), 1);

    const auto refused = varnel::testing::expectFailure<MethodChannelError>(router.invoke(QStringLiteral("echo"), QStringLiteral("refuse")));
    EXPECT_EQ(refused.code(), QStringLiteral("INVALID_ARGUMENTS"));
    EXPECT_EQ(refused.text(), QStringLiteral("Channel error INVALID_ARGUMENTS: no"));
    const auto unknown = varnel::testing::expectFailure<MethodNotImplementedError>(router.invoke(QStringLiteral("echo"), QStringLiteral("other")));
    EXPECT_EQ(unknown.method(), QStringLiteral("other"));

    // Setting an empty handler unregisters the channel; a later invoke then fails with its own
    // error type, distinct from an unknown method.
    router.setHandler(QStringLiteral("echo"), {});
    EXPECT_FALSE(router.hasHandler(QStringLiteral("echo")));
    const auto missing = varnel::testing::expectFailure<MissingChannelHandlerError>(router.invoke(QStringLiteral("echo"), QStringLiteral("say")));
    EXPECT_EQ(missing.text(), QStringLiteral("No handler on channel echo for method say"));
    // say, refuse and other make three; the final say adds nothing.
    EXPECT_EQ(calls.size(), 3) << "the missing handler was not reached";
}
