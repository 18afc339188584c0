/*
 * Runs the fake customer service as a separate process and checks that its sessions survive a
 * restart. A helper starts the executable, learns its address from the printed output and stops it
 * again. The test signs in by e-mail with the link the first process prints, stops that process,
 * and refreshes the session against a second one started with the same state file.
 */
#include "fake_service/fake_customer_service.h"

#include "base/testing/run_task.h"
#include "customer_app/tests/support/wire_post.h"

#include <QNetworkAccessManager>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace varnel::fake_service {
namespace {

using customer_app::testing::postJson;
using customer_app::testing::WireReply;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// The executable, started on a free port; reads its printed lines.
class RunningFakeExecutable {
public:
    // Returns once the address has been printed or the process has ended. In the second case
    // base() stays invalid, so callers check it before posting.
    explicit RunningFakeExecutable(const QString& stateFile)
    {
        process_.setProgram(QStringLiteral(VARNEL_FAKE_SERVICE_EXECUTABLE));
        process_.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state"), stateFile});
        process_.start();
        // The slash after the digits matters: output can arrive in pieces, and without it a
        // half-received port number would already match.
        static const QRegularExpression address(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+/)"));
        pumpUntil([&] {
            // Matches against everything read so far, as one line may be split over several reads.
            output_ += process_.readAllStandardOutput();
            const auto match = address.match(QString::fromUtf8(output_));
            if (match.hasMatch())
                base_ = QUrl(match.captured(1));
            return base_.isValid() || process_.state() == QProcess::NotRunning;
        });
    }
    // Ends the process even when a failed assertion leaves the test early.
    ~RunningFakeExecutable() { stop(); }

    QUrl base() const { return base_; }
    // Adds what has arrived since the last read and returns the whole text, so it can be polled
    // for a line that is still to come.
    QString output()
    {
        output_ += process_.readAllStandardOutput();
        return QString::fromUtf8(output_);
    }
    // Asks the process to terminate, waits for it, and gives its exit code, or -1 if it crashed. A
    // repeated call, such as the destructor's after an explicit stop, skips the termination.
    int stop()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            pumpUntil([&] { return process_.state() == QProcess::NotRunning; });
        }
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

private:
    QProcess process_;
    QByteArray output_;
    QUrl base_;
};

TEST(FakeServiceExecutable, PrintsItsAddressAndKeepsSessionsAcrossARestart)
{
    QTemporaryDir folder;
    // The one thing both processes share; the folder is removed when the test ends.
    const QString stateFile = folder.filePath(QStringLiteral("fake-state.json"));
    QNetworkAccessManager client;
    const QString verifier = QString(43, u'v');
    const QString state = QString(43, u's');

    RunningFakeExecutable first(stateFile);
    ASSERT_TRUE(first.base().isValid()) << first.output().toStdString();
    const Json start{{"email", "person@example.test"}, {"returnTo", "http://127.0.0.1:9/customer-auth/callback"},
                     {"clientState", toStd(state)}, {"codeChallenge", toStd(codeChallengeOf(verifier))}};
    const QUrl startUrl = first.base().resolved(QUrl(QStringLiteral("customerDesktopAuth/startEmail")));
    ASSERT_EQ(runTask(postJson(client, startUrl, start)).status, 200);
    // The mailed link is printed.
    static const QRegularExpression mailed(QStringLiteral("Mail to person@example\\.test: (varnel://\\S+)"));
    QRegularExpressionMatch match;
    // Polls, because the printed line travels through a pipe and may arrive after the HTTP reply.
    ASSERT_TRUE(pumpUntil([&] { return (match = mailed.match(first.output())).hasMatch(); }));
    const QString code = QUrlQuery(QUrl(match.captured(1)).fragment()).queryItemValue(QStringLiteral("token"));
    const QUrl exchangeUrl = first.base().resolved(QUrl(QStringLiteral("customerDesktopAuth/exchangeEmail")));
    const WireReply signedIn = runTask(postJson(client, exchangeUrl, Json{{"code", toStd(code)}, {"codeVerifier", toStd(verifier)}}));
    ASSERT_EQ(signedIn.status, 200);
    const Json session = signedIn.json();
    // The first process must have exited before the second opens the state file, and code 0 shows
    // that it ended in an orderly way.
    EXPECT_EQ(first.stop(), 0);
    // No token value reaches the output.
    EXPECT_FALSE(first.output().contains(fromStd(session["token"])));
    EXPECT_FALSE(first.output().contains(fromStd(session["refreshToken"])));

    RunningFakeExecutable second(stateFile);
    ASSERT_TRUE(second.base().isValid());
    // The second process picks its own port, so the address is built from its base and not from
    // the first one's.
    const QUrl refreshUrl = second.base().resolved(QUrl(QStringLiteral("refreshJwtTokens/refreshAccessToken")));
    // This token was issued by the first process; accepting it for the same user shows that the
    // session came from the state file.
    const WireReply refreshed = runTask(postJson(client, refreshUrl, Json{{"refreshToken", session["refreshToken"]}}));
    EXPECT_EQ(refreshed.status, 200);
    EXPECT_EQ(refreshed.json()["authUserId"], session["authUserId"]);
}

} // namespace
} // namespace varnel::fake_service
