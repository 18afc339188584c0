/*
 * Checks the record of update steps and the problem report made from it. The recorder keeps a
 * limited list and counts what it drops, reportOf applies the same limit to a list it is given,
 * and toPlainText writes the result line by line. Redaction is tested alone and also seen at work
 * in the error line of a report.
 */
#include "desktop_updater/diagnostics/update_diagnostics.h"

#include "base/failures.h"
#include "base/testing/fake_time.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::desktop_updater;

TEST(UpdateDiagnostics, KeepsTheNewestEightyAndCountsTheRest)
{
    varnel::testing::FakeTime time;
    UpdateDiagnosticsRecorder recorder(time);
    // Of 85 entries the first five, "step 0" to "step 4", are dropped, so the list starts at "step
    // 5" and the report names 5 older entries.
    for (int i = 0; i < 85; ++i)
        recorder.record(UpdateDiagnosticLevel::info, QStringLiteral("step %1").arg(i), UpdateDiagnosticStage::check);
    EXPECT_EQ(recorder.entries().size(), 80);
    EXPECT_EQ(recorder.entries().first().message, QStringLiteral("step 5"));
    EXPECT_TRUE(recorder.buildReport({}, nullptr, {}, {}).toPlainText().contains(QStringLiteral("\nEntries omitted: 5 older entries\n")));

    QList<UpdateDiagnosticEntry> hundred;
    for (int i = 0; i < 100; ++i)
        hundred.append(UpdateDiagnosticEntry{time.now(), UpdateDiagnosticStage::download, UpdateDiagnosticLevel::warning, QString::number(i), nullptr});
    // The 100 entries are cut to the newest 80, which drops "0" to "19". Those 20 are added to the
    // 3 already dropped before, so 23 are omitted.
    const UpdateProblemReport report = UpdateDiagnosticsRecorder::reportOf(time.now(), hundred, 3, {}, nullptr, {}, {});
    EXPECT_EQ(report.entries.size(), 80);
    EXPECT_EQ(report.entries.first().message, QStringLiteral("20"));
    EXPECT_EQ(report.omittedCount, 23);

    recorder.clear();
    EXPECT_TRUE(recorder.entries().isEmpty());
    // The count goes back to zero along with the list, or a later report would still speak of
    // entries from before the clear.
    EXPECT_EQ(recorder.droppedCount(), 0);
}

TEST(UpdateDiagnostics, RendersTheReportLineByLine)
{
    const Timestamp at = timestampFromEpochMicros(1740821400000000); // 2025-03-01T09:30:00Z
    const QList<UpdateDiagnosticEntry> entries{
        {at, UpdateDiagnosticStage::download, UpdateDiagnosticLevel::warning, QStringLiteral("retrying"), nullptr},
        {at, UpdateDiagnosticStage::install, UpdateDiagnosticLevel::error, QStringLiteral("handoff failed"),
         std::make_exception_ptr(StateError(QStringLiteral("token=abc")))},
    };
    const auto failure = std::make_exception_ptr(StateError(QStringLiteral("Install handoff pending.")));
    // The staging path comes before the update version in the arguments, but after it in the text.
    // The exception of an entry gets its own indented line and is redacted: token=abc becomes
    // token=<redacted>.
    EXPECT_EQ(UpdateDiagnosticsRecorder::reportOf(at, entries, 0, QStringLiteral("1.0.0"), failure, QStringLiteral("/tmp/stage"),
                                                  QStringLiteral("2.0.0"))
                  .toPlainText(),
              QStringLiteral("Update Problem Report\n"
                             "Generated: 2025-03-01T09:30:00.000Z\n"
                             "Package version: 3.2.3\n"
                             "Platform: linux\n"
                             "Channel: stable\n"
                             "App version: 1.0.0\n"
                             "Update version: 2.0.0\n"
                             "Staging path: /tmp/stage\n"
                             "Failure: Bad state: Install handoff pending.\n"
                             "\n"
                             "Diagnostics:\n"
                             "[2025-03-01T09:30:00.000Z] WARNING download: retrying\n"
                             "[2025-03-01T09:30:00.000Z] ERROR install: handoff failed\n"
                             "  Error: Bad state: token=<redacted>"));
    // Values that are missing leave out their whole line, and an empty app version counts as
    // missing. Without entries the text ends at the heading, with no newline after it.
    EXPECT_EQ(UpdateDiagnosticsRecorder::reportOf(at, {}, 0, QString(), failure, std::nullopt, std::nullopt).toPlainText(),
              QStringLiteral("Update Problem Report\n"
                             "Generated: 2025-03-01T09:30:00.000Z\n"
                             "Package version: 3.2.3\n"
                             "Platform: linux\n"
                             "Channel: stable\n"
                             "Failure: Bad state: Install handoff pending.\n"
                             "\n"
                             "Diagnostics:"));
}

TEST(UpdateDiagnostics, RedactsCredentialsAndAuthorizationHeaders)
{
    // An Authorization value goes as a whole, scheme and token, up to a line end, a comma or the
    // next key with a value. Other keys lose their value up to a separator such as & or ;, and
    // "client_secret : s3cr3t" also loses the space before its colon. The "key" in "monkey
    // business" has no value after it, so that text stays as it is.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"GET /feed?api_key=abc123&channel=stable", "GET /feed?api_key=<redacted>&channel=stable"},
        {"Authorization: Bearer abc def\nnext line", "Authorization: <redacted>\nnext line"},
        {"authorization: Basic xyz, then more", "authorization: <redacted>, then more"},
        {"Authorization: Bearer abc password=hunter2", "Authorization: <redacted> password=<redacted>"},
        {"client_secret : s3cr3t; rest", "client_secret: <redacted>; rest"},
        {"monkey business", "monkey business"},
        {"no secrets here", "no secrets here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(redactUpdateText(QString::fromUtf8(c.in)).toStdString(), std::string(c.out));
    }
}
