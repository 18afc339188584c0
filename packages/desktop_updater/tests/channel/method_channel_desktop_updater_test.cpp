/*
 * Runs the method-channel client against a scripted native handler on the same router, so each
 * test decides what the native side answers, fails with or leaves unimplemented. The tests check
 * how answers become versions and transaction states, which failures are passed on and which lead
 * to a fallback, and what was sent. The handler records its calls, which lets a test show that a
 * request was never made.
 */
#include "desktop_updater/channel/method_channel_desktop_updater.h"

#include "base/testing/run_task.h"
#include "desktop_updater/testing/failure_text.h"
#include "desktop_updater/testing/scripted_desktop_updater_handler.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::desktop_updater;
using desktop_updater::testing::failureOf;
using desktop_updater::testing::ScriptedDesktopUpdaterHandler;
using varnel::testing::runTask;

namespace {

const QString channelTransaction = QStringLiteral("0f8e2c7a-1b2c-4d3e-8f90-a1b2c3d4e5f6");

class MethodChannelDesktopUpdaterTest : public ::testing::Test {
protected:
    // Declared first because the two members below are built from it; they are also destroyed
    // before it.
    core::MethodChannelRouter router;
    ScriptedDesktopUpdaterHandler native{router};
    MethodChannelDesktopUpdater platform{router};
};

} // namespace

TEST_F(MethodChannelDesktopUpdaterTest, ReadsTheRunningVersionFromEitherMethod)
{
    // The build number arrives as text and is read as an integer.
    native.answer(QStringLiteral("getCurrentVersionInfo"), Json{{"version", "2.1.0"}, {"buildNumber", "42"}});
    auto info = runTask(platform.currentVersionInfo());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->normalizedVersionName, QStringLiteral("2.1.0"));
    EXPECT_EQ(info->buildNumber, 42);
    // The build-only method is a fallback and isn't asked when the fuller one gives an answer.
    EXPECT_EQ(native.callsOf(QStringLiteral("getCurrentVersion")), 0);

    // A null answer, then an unimplemented method, fall back to the build number alone.
    native.answer(QStringLiteral("getCurrentVersionInfo"), Json());
    // Blanks around the number are ignored, so " 77 " gives 77. No version name can be known this
    // way, hence the check that it is unset.
    native.answer(QStringLiteral("getCurrentVersion"), Json(" 77 "));
    info = runTask(platform.currentVersionInfo());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->buildNumber, 77);
    EXPECT_FALSE(info->versionName);
    native.leaveUnimplemented(QStringLiteral("getCurrentVersionInfo"));
    // The build answer set earlier still stands, so the fallback again finds a version.
    EXPECT_TRUE(runTask(platform.currentVersionInfo()));

    native.answer(QStringLiteral("getCurrentVersion"), Json("  "));
    EXPECT_FALSE(runTask(platform.currentVersionInfo())) << "a blank text is no version";
    native.detach();
    EXPECT_FALSE(runTask(platform.currentVersionInfo())) << "no handler at all is no version";
}

TEST_F(MethodChannelDesktopUpdaterTest, PassesOnOtherFailuresOfTheVersionQuestion)
{
    // A null answer or a missing method leads to the fallback; an error raised by the handler must
    // reach the caller instead of looking like an unknown version.
    native.fail(QStringLiteral("getCurrentVersionInfo"), QStringLiteral("BROKEN"), QStringLiteral("no"));
    EXPECT_EQ(failureOf([&] { runTask(platform.currentVersionInfo()); }), QStringLiteral("Channel error BROKEN: no"));
    // An answer that can't be parsed is a failure too, not a reason to fall back.
    native.answer(QStringLiteral("getCurrentVersionInfo"), Json{{"version", "two"}, {"buildNumber", nullptr}});
    EXPECT_EQ(failureOf([&] { runTask(platform.currentVersionInfo()); }), QStringLiteral("FormatException: Could not parse \"two\"."));
}

TEST_F(MethodChannelDesktopUpdaterTest, ParsesStatusAnswersStrictly)
{
    const std::string id = toStd(channelTransaction);
    // State and result code may each come as an index or a name. Index 3 is completed and 8 is
    // relaunchFailure, while state 8 and result code 9 are already out of range. Refused rows
    // leave out the last two fields, which are then zero-initialised and not read.
    const struct {
        const char* name;
        Json answer;
        const char* failure;
        NativeInstallTransactionState state;
        NativeInstallTransactionResultCode resultCode;
    } cases[] = {
        {"indexes and names mixed", Json{{"transactionId", id}, {"state", 3}, {"resultCode", "succeeded"}, {"detail", "x"}}, "",
         NativeInstallTransactionState::completed, NativeInstallTransactionResultCode::succeeded},
        {"names", Json{{"transactionId", id}, {"state", "manualActionRequired"}, {"resultCode", 8}}, "",
         NativeInstallTransactionState::manualActionRequired, NativeInstallTransactionResultCode::relaunchFailure},
        {"null answer", Json(), "Bad state: Native helper returned no transaction status."},
        {"no id", Json{{"state", 1}, {"resultCode", 1}}, "FormatException: Native helper status is missing transactionId."},
        {"empty id", Json{{"transactionId", ""}, {"state", 1}, {"resultCode", 1}}, "FormatException: Native helper status is missing transactionId."},
        {"state out of range", Json{{"transactionId", id}, {"state", 8}, {"resultCode", 1}}, "FormatException: Native helper status has an invalid state."},
        {"state of another kind", Json{{"transactionId", id}, {"state", true}, {"resultCode", 1}},
         "FormatException: Native helper status has an invalid state."},
        {"result code out of range", Json{{"transactionId", id}, {"state", 1}, {"resultCode", 9}},
         "FormatException: Native helper status has an invalid result code."},
        {"unknown result name", Json{{"transactionId", id}, {"state", 1}, {"resultCode", "fine"}},
         "FormatException: Native helper status has an invalid result code."},
        {"another transaction", Json{{"transactionId", "1f8e2c7a-1b2c-4d3e-8f90-a1b2c3d4e5f6"}, {"state", 3}, {"resultCode", 2}},
         "FormatException: Native helper changed the transaction binding."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        native.answer(QStringLiteral("queryInstallTransaction"), c.answer);
        NativeInstallTransactionStatus status;
        // The assignment sits inside the callable, so after a failure the status keeps its initial
        // value and is compared in the accepted cases alone.
        EXPECT_EQ(failureOf([&] { status = runTask(platform.nativeInstallRecovery().query(channelTransaction)); }), QString::fromUtf8(c.failure));
        if (!*c.failure) {
            // The extra parentheses keep the commas of the braced value from splitting the macro's
            // arguments. The additional "detail" key of the first case has no effect on the
            // result.
            EXPECT_EQ(status, (NativeInstallTransactionStatus{channelTransaction, c.state, c.resultCode}));
        }
    }
    // The last case answered with a different transaction's id, yet the request itself carried the
    // id that was asked for.
    EXPECT_EQ(native.calls().last().arguments, (Json{{"transactionId", id}}));

    native.answer(QStringLiteral("recoverPendingInstallTransaction"), ScriptedDesktopUpdaterHandler::status(channelTransaction, "rolledBack", "succeeded"));
    EXPECT_EQ(runTask(platform.nativeInstallRecovery().recover(channelTransaction)).state, NativeInstallTransactionState::rolledBack);
    EXPECT_EQ(native.calls().last().method, QStringLiteral("recoverPendingInstallTransaction"));

    // Counts the calls first, so that the refusal of an empty id can be shown to happen before
    // anything reaches the channel.
    const int before = int(native.calls().size());
    EXPECT_EQ(failureOf([&] { runTask(platform.queryInstallTransaction(QString())); }),
              QStringLiteral("Invalid argument (transactionId): must not be empty: \"\""));
    EXPECT_EQ(native.calls().size(), before) << "nothing was sent for an empty id";
}

TEST_F(MethodChannelDesktopUpdaterTest, RecognisesTheHelperApprovalError)
{
    native.fail(QStringLiteral("installUpdate"), QStringLiteral("PrivilegedHelperApprovalRequired"), QStringLiteral("approve it"));
    // The predicate takes an exception_ptr, so the failure is captured instead of being matched by
    // type here. If nothing were thrown, the pointer would stay null.
    std::exception_ptr failure;
    try {
        runTask(platform.installVerifiedUpdate(VerifiedNativeInstallRequest{}));
    } catch (...) {
        failure = std::current_exception();
    }
    EXPECT_TRUE(isMacOSPrivilegedHelperApprovalRequiredError(failure));
    // Both the type and the code matter: a channel error with another code is not recognised, nor
    // is a StateError that merely has the code as its text.
    EXPECT_FALSE(isMacOSPrivilegedHelperApprovalRequiredError(std::make_exception_ptr(core::MethodChannelError(QStringLiteral("OTHER"), {}))));
    EXPECT_FALSE(isMacOSPrivilegedHelperApprovalRequiredError(std::make_exception_ptr(StateError(QStringLiteral("PrivilegedHelperApprovalRequired")))));
}
