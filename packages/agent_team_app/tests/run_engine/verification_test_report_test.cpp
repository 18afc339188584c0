/*
 * Hands test events line by line to a report and checks its counts and flags, then checks that a
 * report with a small bound stops reading. Both tests depend on order, since a report carries its
 * state from one line to the next.
 */
#include "agent_team_app/run_engine/verification_test_report.h"

#include <gtest/gtest.h>

using namespace varnel::agent_team_app;

TEST(VerificationTestReport, CountsTestsAndNotesDoneErrorAndMalformedLines)
{
    VerificationTestReport report;
    // Hidden tests count nowhere, whatever their result (ids 3 and 5), and a testStart adds
    // nothing.
    for (const char* line : {
             R"({"type":"testStart","test":{"id":1}})",
             R"({"type":"testDone","testID":1,"result":"success","hidden":false,"skipped":false})",
             R"({"type":"testDone","testID":2,"result":"failure"})",
             R"({"type":"testDone","testID":3,"result":"error","hidden":true})",
             R"({"type":"testDone","testID":4,"result":"success","skipped":true})",
             R"({"type":"testDone","testID":5,"skipped":true,"hidden":true})",
             R"({"type":"testDone","testID":6})",
             R"({"type":"testDone","testID":"7","result":"failure"})",
             "plain print output {not json}",
             "[1,2]",
         })
        report.line(QString::fromUtf8(line));
    EXPECT_EQ(report.passed(), 1);
    // testID 2 and 6 (no result reads "unknown"); the hidden and skipped ones and the text id do not count.
    EXPECT_EQ(report.failed(), 2);
    EXPECT_EQ(report.skipped(), 1);
    EXPECT_FALSE(report.done());
    EXPECT_FALSE(report.error());
    EXPECT_FALSE(report.malformed());

    // The brace comes first after the blanks, unlike in the print output above, where it comes
    // later and is ignored.
    report.line(QStringLiteral("  {oops"));
    EXPECT_TRUE(report.malformed());
    report.line(QStringLiteral(R"({"type":"done","success":true})"));
    EXPECT_TRUE(report.done());
    EXPECT_FALSE(report.error());

    // A new report is needed, as `done` is already set on the first one.
    VerificationTestReport failedRun;
    failedRun.line(QStringLiteral(R"({"type":"done","success":false})"));
    EXPECT_FALSE(failedRun.done());
    EXPECT_TRUE(failedRun.error());
    VerificationTestReport errorEvent;
    errorEvent.line(QStringLiteral(R"({"type":"error","error":"boom"})"));
    EXPECT_TRUE(errorEvent.error());
}

TEST(VerificationTestReport, OverflowsOnTheLineAfterTheRecordThatPassedItsBound)
{
    VerificationTestReport report(3);
    const auto record = [](int id) {
        return QStringLiteral(R"({"type":"testDone","testID":%1,"result":"success"})").arg(id);
    };
    // With a bound of 3, the fourth record goes past it yet is still counted, and the flag stays
    // off until another line arrives.
    for (int id = 1; id <= 4; ++id)
        report.line(record(id));
    EXPECT_FALSE(report.overflow());
    EXPECT_EQ(report.passed(), 4);
    // This line raises the flag and is itself dropped, so `passed` stays at 4.
    report.line(record(5));
    EXPECT_TRUE(report.overflow());
    EXPECT_EQ(report.passed(), 4) << "nothing is read past the bound";
    // After the overflow even the closing event is ignored, so this report does not read as done.
    report.line(QStringLiteral(R"({"type":"done","success":true})"));
    EXPECT_FALSE(report.done());
}
