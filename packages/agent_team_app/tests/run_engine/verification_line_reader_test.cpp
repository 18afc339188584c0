/*
 * Feeds byte chunks to the line reader and compares the decoded lines it delivers, along with the
 * verdict of `finish`. `readChunks` gathers both in a `ReadOutcome`: lines arrive through the
 * callback, and `whole` is false when a line was too long.
 */
#include "agent_team_app/run_engine/verification_line_reader.h"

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
    outcome.whole = reader.finish();
    return outcome;
}

} // namespace

TEST(VerificationLineReader, SplitsAtLineFeedsOnlyAcrossChunks)
{
    // Two syllables of three UTF-8 bytes each; the cuts at bytes 1 and 4 below split both of them.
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
    // Neither half is over the limit alone, but together they exceed it by one or two characters,
    // so the length has to be counted across chunks.
    const QByteArray half(VerificationLineReader::maxLineLength / 2 + 1, 'x');
    const ReadOutcome outcome = readChunks({"first\n", half, half, "\nafter\n", "more"});
    EXPECT_EQ(outcome.lines, QList<QString>{QStringLiteral("first")});
    EXPECT_FALSE(outcome.whole);

    // A line of exactly the limit is accepted, its line feed not counted, and the unterminated `z`
    // is the second line.
    const ReadOutcome atLimit = readChunks({QByteArray(VerificationLineReader::maxLineLength, 'y') + "\nz"});
    EXPECT_TRUE(atLimit.whole);
    EXPECT_EQ(atLimit.lines.size(), 2);
}
