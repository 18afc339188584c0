/*
 * Checks how ByteStream hands chunks to its single listener, whether that listener arrives before
 * the chunks, between them or after the close.
 */
#include "core/contract/byte_stream.h"

#include "base/failures.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

TEST(ByteStream, KeepsChunksUntilTheListenerComesAndThenDeliversLive)
{
    ByteStream stream;
    stream.add("one");
    // An empty chunk is not delivered, so the listener sees just "one" and "two".
    stream.add("");
    stream.add("two");
    QList<QByteArray> seen;
    int done = 0;
    stream.listen([&](const QByteArray& chunk) { seen.append(chunk); }, [&] { ++done; });
    EXPECT_EQ(seen, (QList<QByteArray>{"one", "two"}));
    stream.add("three");
    stream.close();
    // After the close a further chunk is dropped, and the second close does not report the end
    // again.
    stream.add("late");
    stream.close();
    EXPECT_EQ(seen, (QList<QByteArray>{"one", "two", "three"}));
    EXPECT_EQ(done, 1);
}

TEST(ByteStream, ListenerAfterTheEndStillGetsEverything)
{
    ByteStream stream;
    stream.add("all");
    stream.close();
    QByteArray seen;
    bool done = false;
    stream.listen([&](const QByteArray& chunk) { seen += chunk; }, [&] { done = true; });
    EXPECT_EQ(seen, "all");
    EXPECT_TRUE(done);
}

TEST(ByteStream, AdmitsOneListenerAndStopsAfterCancel)
{
    ByteStream stream;
    int chunks = 0;
    stream.listen([&](const QByteArray&) {
        ++chunks;
        // Cancelling from inside the callback has to work: "a" is counted, "b" is not.
        stream.cancel();
    });
    EXPECT_THROW(stream.listen([](const QByteArray&) {}), StateError);
    stream.add("a");
    stream.add("b");
    EXPECT_EQ(chunks, 1);
}
