/*
 * Covers two stages of reading test output: splitting bytes into text lines, and taking JSON test
 * events from lines. The stages are tested apart, the reader through `readChunks` and the report
 * by handing it ready lines. The report keeps its state from line to line, so the order of the
 * calls matters in its test.
 */
#include "agent_team_app/run_engine/verification_line_reader.h"
#include "agent_team_app/run_engine/verification_test_report.h"

#include <gtest/gtest.h>

using namespace varnel::agent_team_app;

namespace {

struct ReadOutcome {
    QList<QString> lines;
    bool whole = true;
};

ReadOutcome readChunks(const QList<QByteArray>& chunks)
{
    ReadOutcome outcome;
    VerificationLineReader reader([&outcome](const QString& line) { outcome.lines.append(line); });
    for (const QByteArray& chunk : chunks)
        reader.add(chunk);
    // A last line without a line feed is delivered by this call, so `lines` is complete only after
    // it.
    outcome.whole = reader.finish();
    return outcome;
}

} // namespace

TEST(VerificationLineReader, SplitsAtLineFeedsOnlyAcrossChunks)
{
    // Six bytes in all: the chunks below take byte 0, bytes 1 to 3 and bytes 4 to 5, so neither
    // cut falls between the two characters.
    const QByteArray korean = QStringLiteral("한글").toUtf8();
    struct Case {
        const char* name;
        QList<QByteArray> chunks;
        QList<QString> lines;
    };
    const QList<Case> table{
        {"lines and an empty one", {"a\n\nb\n"}, {"a", "", "b"}},
        {"carriage returns stay", {"a\r\nb\r"}, {"a\r", "b\r"}},
        {"a line across chunks", {"ab", "c\nd", "e"}, {"abc", "de"}},
        {"no empty last line", {"a\n"}, {"a"}},
        {"a character cut between chunks", {korean.left(1), korean.mid(1, 3), korean.mid(4) + "\n"}, {QStringLiteral("한글")}},
        {"malformed bytes replaced", {"a\xff" "b\n"}, {QStringLiteral("a\uFFFDb")}},
        {"a sequence cut by the end", {"x" + korean.left(2)}, {QStringLiteral("x\uFFFD")}},
    };
    for (const Case& entry : table) {
        SCOPED_TRACE(entry.name);
        const ReadOutcome outcome = readChunks(entry.chunks);
        EXPECT_EQ(outcome.lines, entry.lines);
        EXPECT_TRUE(outcome.whole);
    }
}

TEST(VerificationLineReader, StopsDeliveringAfterAnOverlongLineButDrainsToTheEnd)
{
    // Half the limit plus one, so two chunks without a line feed make one line past the limit. The
    // text after it, though short, is no longer delivered.
    const QByteArray half(VerificationLineReader::maxLineLength / 2 + 1, 'x');
    const ReadOutcome outcome = readChunks({"first\n", half, half, "\nafter\n", "more"});
    EXPECT_EQ(outcome.lines, QList<QString>{QStringLiteral("first")});
    EXPECT_FALSE(outcome.whole);

    const ReadOutcome atLimit = readChunks({QByteArray(VerificationLineReader::maxLineLength, 'y') + "\nz"});
    EXPECT_TRUE(atLimit.whole);
    EXPECT_EQ(atLimit.lines.size(), 2);
}

TEST(VerificationTestReport, CountsTestsAndNotesDoneErrorAndMalformedLines)
{
    VerificationTestReport report;
    // Id 1 is the one pass: id 4 also has the result success, but being skipped takes it out of
    // the passed count.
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
    // Text that does not start with a brace, and a JSON array, are passed over without being
    // called malformed.
    EXPECT_FALSE(report.malformed());

    // Blanks before the brace do not hide it: this looks like an event but does not parse. Later
    // lines are still read.
    report.line(QStringLiteral("  {oops"));
    EXPECT_TRUE(report.malformed());
    report.line(QStringLiteral(R"({"type":"done","success":true})"));
    EXPECT_TRUE(report.done());
    EXPECT_FALSE(report.error());

    VerificationTestReport failedRun;
    // A done event with success false sets `error` and leaves `done` unset.
    failedRun.line(QStringLiteral(R"({"type":"done","success":false})"));
    EXPECT_FALSE(failedRun.done());
    EXPECT_TRUE(failedRun.error());
    VerificationTestReport errorEvent;
    errorEvent.line(QStringLiteral(R"({"type":"error","error":"boom"})"));
    EXPECT_TRUE(errorEvent.error());
}
