/*
 * Takes an AppLinkQueue through its two states: with nobody connected to linkArrived it keeps
 * links in pending(), and with a reader connected it delivers them through the signal. The first
 * test hands kept links to a reader that connects late, and the second destroys the reader to
 * check that keeping starts again for the next one. Kept links go out from the event loop, so the
 * tests pump after connecting to a queue that holds some.
 */
#include "varnel/entry/app_link_queue.h"

#include "base/testing/run_task.h"

#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using varnel::testing::pumpUntil;

TEST(AppLinkQueue, KeepsLinksUntilTheReaderListensThenHandsThemOverInArrivalOrder)
{
    AppLinkQueue queue;
    queue.add(QStringLiteral("varnel://one"));
    // An error between two links must neither show up in pending() nor disturb their order.
    queue.addError(QStringLiteral("the source broke"));
    queue.add(QStringLiteral("varnel://two"));
    EXPECT_EQ(queue.pending(), (QList<QString>{QStringLiteral("varnel://one"), QStringLiteral("varnel://two")}));

    QStringList received;
    // Declared after `received`, so it is destroyed first and its connection ends before the list
    // that the lambda writes to.
    QObject reader;
    QObject::connect(&queue, &AppLinkQueue::linkArrived, &reader, [&](const QString& link) { received.append(link); });
    // Nothing arrives inside the connecting call itself: the reader may still be setting up.
    EXPECT_TRUE(received.isEmpty());
    // A link that comes before the kept ones went out waits behind them.
    queue.add(QStringLiteral("varnel://three"));
    ASSERT_TRUE(pumpUntil([&] { return received.size() == 3; }));
    EXPECT_EQ(received, (QStringList{QStringLiteral("varnel://one"), QStringLiteral("varnel://two"), QStringLiteral("varnel://three")}));
    EXPECT_TRUE(queue.pending().isEmpty());

    // Once it listens, links go straight through, and errors still change nothing.
    queue.addError(QStringLiteral("again"));
    queue.add(QStringLiteral("varnel://four"));
    // There is no pumping between add() and this check: with nothing kept, a link reaches the
    // reader before add() returns.
    EXPECT_EQ(received.last(), QStringLiteral("varnel://four"));
    EXPECT_EQ(received.size(), 4);
}

TEST(AppLinkQueue, KeepsLinksAgainWhileNoReaderListensAndGivesThemToTheNextOne)
{
    AppLinkQueue queue;
    QStringList first;
    auto reader = std::make_unique<QObject>();
    QObject::connect(&queue, &AppLinkQueue::linkArrived, reader.get(), [&](const QString& link) { first.append(link); });
    queue.add(QStringLiteral("varnel://a"));
    EXPECT_EQ(first, QStringList{QStringLiteral("varnel://a")});

    reader.reset();
    queue.add(QStringLiteral("varnel://b"));
    EXPECT_EQ(queue.pending(), QList<QString>{QStringLiteral("varnel://b")});
    EXPECT_EQ(first.size(), 1);

    QStringList second;
    QObject next;
    QObject::connect(&queue, &AppLinkQueue::linkArrived, &next, [&](const QString& link) { second.append(link); });
    ASSERT_TRUE(pumpUntil([&] { return !second.isEmpty(); }));
    EXPECT_EQ(second, QStringList{QStringLiteral("varnel://b")});
}

} // namespace
} // namespace varnel::app
