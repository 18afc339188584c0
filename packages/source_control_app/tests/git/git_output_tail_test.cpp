#include "source_control_app/git/git_output_tail.h"

#include <gtest/gtest.h>

namespace varnel::source_control_app {
namespace {

TEST(GitOutputTail, JoinsASequenceSplitAcrossChunks)
{
    const QByteArray word = QStringLiteral("저장소 🙂").toUtf8();
    // Every split point, including inside the four-byte emoji.
    for (qsizetype cut = 0; cut <= word.size(); ++cut) {
        GitOutputTail split;
        split.add(word.first(cut));
        split.add(word.sliced(cut));
        split.finish();
        EXPECT_EQ(split.text(), QStringLiteral("저장소 🙂")) << cut;
    }
}

TEST(GitOutputTail, ReplacesMalformedBytesAndAnUnfinishedEnd)
{
    GitOutputTail tail;
    tail.add(QByteArray("a\xff") + "b");
    tail.add("\xe2\x82");
    tail.finish();
    // One replacement for each byte of the cut sequence at the end.
    EXPECT_EQ(tail.text(), QStringLiteral("a\uFFFDb\uFFFD\uFFFD"));
    EXPECT_FALSE(tail.clipped());
}

TEST(GitOutputTail, KeepsOnlyTheLastCodeUnitsAndSaysSo)
{
    GitOutputTail tail(4);
    tail.add("abcd");
    EXPECT_FALSE(tail.clipped());
    tail.add("ef");
    tail.finish();
    EXPECT_TRUE(tail.clipped());
    EXPECT_EQ(tail.text(), QStringLiteral("cdef"));
}

} // namespace
} // namespace varnel::source_control_app
