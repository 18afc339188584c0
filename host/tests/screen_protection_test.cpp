/*
 * Checks the answers of the screen protection channel on Linux, first with a live window and then
 * after it is destroyed.
 */
#include "host/screen_protection.h"

#include "base/testing/run_task.h"

#include <gtest/gtest.h>
#include <memory>

using namespace varnel;
using namespace varnel::host;
using varnel::testing::expectFailure;
using varnel::testing::runTask;

namespace {

TEST(ScreenProtection, RefusesToClaimAProtectionLinuxCannotGiveAndAnswersNoWindowOnceTheWindowIsGone)
{
    core::MethodChannelRouter toHost;
    auto window = std::make_unique<QWindow>();
    registerScreenProtectionChannel(toHost, window.get());
    const auto call = [&](const char* method) { return toHost.invoke(kScreenProtectionChannel, QString::fromLatin1(method)); };

    const auto refused = expectFailure<core::MethodChannelError>(call("enable"));
    EXPECT_EQ(refused.code(), QStringLiteral("UNSUPPORTED"));
    EXPECT_EQ(refused.message(), QStringLiteral("Screen protection is not available on Linux."));
    // Disabling succeeds with null, as there is no protection to take away; only enabling is
    // refused.
    EXPECT_EQ(runTask(call("disable")), Json());
    expectFailure<core::MethodNotImplementedError>(call("other"));

    // The channel stays registered and must notice that its window is gone. That check comes
    // before the method is looked at, so even `other` answers NO_WINDOW.
    window.reset();
    for (const char* method : {"enable", "disable", "other"}) {
        SCOPED_TRACE(method);
        const auto gone = expectFailure<core::MethodChannelError>(call(method));
        EXPECT_EQ(gone.code(), QStringLiteral("NO_WINDOW"));
        EXPECT_EQ(gone.message(), QStringLiteral("The main window is not available."));
    }
}

} // namespace
