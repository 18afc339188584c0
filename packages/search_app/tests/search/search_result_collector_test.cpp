/*
 * Checks the collector alone, without a bloc or a search. Hits are added by hand and a counter on
 * its changed signal shows which calls notify. The bloc tests build on these rules, above all that
 * clearing notifies only if there were hits.
 */
#include "search_app/search/search_result_collector.h"

#include "base/failures.h"

#include <gtest/gtest.h>

namespace varnel::search_app {
namespace {

// Only path and line vary, enough to tell hits apart when their order is compared.
workspace::SearchHit collectorHit(const char* path, qint64 line)
{
    return workspace::SearchHit{QString::fromUtf8(path), line, 1, QStringLiteral("text"), 4};
}

TEST(SearchResultCollector, KeepsHitsInArrivalOrderAndPathsInFirstHitOrder)
{
    SearchResultCollector collector;
    int notified = 0;
    QObject::connect(&collector, &SearchResultCollector::changed, [&] { ++notified; });
    EXPECT_TRUE(collector.isEmpty());

    const QList<workspace::SearchHit> hits = {collectorHit("b.txt", 1), collectorHit("a.txt", 4), collectorHit("b.txt", 2),
                                              collectorHit("c/d.txt", 1), collectorHit("a.txt", 1)};
    for (const auto& hit : hits)
        collector.add(hit);
    EXPECT_EQ(notified, 5);
    EXPECT_EQ(collector.hits(), hits);
    EXPECT_FALSE(collector.isEmpty());
    // The second hits in b.txt and a.txt add no path and don't move the first ones.
    EXPECT_EQ(collector.pathKeys(), (QList<QString>{"b.txt", "a.txt", "c/d.txt"}));
}

TEST(SearchResultCollector, ClearNotifiesOnlyWhenItHeldHits)
{
    SearchResultCollector collector;
    int notified = 0;
    QObject::connect(&collector, &SearchResultCollector::changed, [&] { ++notified; });
    collector.clear();
    EXPECT_EQ(notified, 0);

    collector.add(collectorHit("a.txt", 1));
    collector.clear();
    // One for the add and one for the clear; the clear of the empty collector added none.
    EXPECT_EQ(notified, 2);
    EXPECT_TRUE(collector.isEmpty());
    EXPECT_TRUE(collector.pathKeys().isEmpty());
    // A path seen before the clear counts as new afterwards.
    collector.add(collectorHit("b.txt", 1));
    collector.add(collectorHit("a.txt", 1));
    EXPECT_EQ(collector.pathKeys(), (QList<QString>{"b.txt", "a.txt"}));
}

TEST(SearchResultCollector, ADisposedCollectorNotifiesNoOneAndRefusesChanges)
{
    SearchResultCollector collector;
    int notified = 0;
    QObject::connect(&collector, &SearchResultCollector::changed, [&] { ++notified; });
    collector.add(collectorHit("a.txt", 1));
    collector.dispose();
    // Throws before it stores or notifies, so both counts below stay at 1. Reading the hits still
    // works after dispose.
    EXPECT_THROW(collector.add(collectorHit("a.txt", 2)), varnel::StateError);
    EXPECT_THROW(collector.clear(), varnel::StateError);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(collector.hits().size(), 1);
}

} // namespace
} // namespace varnel::search_app
