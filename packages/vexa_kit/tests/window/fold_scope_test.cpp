// Folds in a window: the fold layout read from the media data, the segment a FoldSegment keeps its
// children in, the fold scope host's merge of a feed's folds, and the plug-in feed over a channel
// that has no handler.

#include "base/testing/run_task.h"
#include "vexa_kit/window/fold_box.h"
#include "vexa_kit/window/fold_feed.h"
#include "vexa_kit/window/fold_scope.h"
#include "vexa_kit/window/fold_scope_host.h"
#include "vexa_kit/window/fold_segment.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreTextDirection;

// The hinge covers 580 to 620, which leaves two segments of equal width, 0 to 580 and 620 to 1200.
MediaData hingedWindow()
{
    return {.size = {1200, 800},
            .displayFeatures = {{QRectF(580, 0, 40, 800), DisplayFeature::Type::hinge, DisplayFeature::State::postureHalfOpened}}};
}

TEST(FoldScope, AWindowWithoutFoldsHasOneSegmentAndSegmentsInsetNothing)
{
    MediaDataScope window;
    window.setData({.size = {1200, 800}});
    window.setSize({1200, 800});
    FoldSegment segment(&window);
    segment.setSize({1200, 800});
    // Bottom right would pick the far segment if there were several. With only one, the alignment
    // must make no difference.
    segment.setAlignment({1, 1});
    QQuickItem content(&segment);
    EXPECT_EQ(FoldScope::of(&content).segments().size(), 1);
    EXPECT_EQ(segment.inset(), QMarginsF());
    EXPECT_EQ(QRectF(content.position(), content.size()), QRectF(0, 0, 1200, 800));
    EXPECT_EQ(FoldSegment::rectAt(&content, {900, 100}), QRectF(0, 0, 1200, 800));
    // Without media data there is no window size to work from, so the rectangle is empty and the
    // layout is that of a window of size zero without folds.
    EXPECT_EQ(FoldSegment::rectAtIn(std::nullopt, {900, 100}), QRectF());
    EXPECT_EQ(FoldScope::ofMedia(std::nullopt), vexa_core::CoreFoldLayout({}, 0, 0));
}

TEST(FoldScope, AVerticalHingeSplitsTheWindowAndABottomRightSegmentKeepsToTheRight)
{
    MediaDataScope window;
    window.setData(hingedWindow());
    window.setSize({1200, 800});
    QQuickItem inside(&window);
    const vexa_core::CoreFoldLayout layout = FoldScope::of(&inside);
    ASSERT_EQ(layout.segments().size(), 2);
    EXPECT_EQ(layout.folds().at(0).state, vexa_core::CoreFoldState::halfOpened);
    EXPECT_EQ(FoldSegment::rectAtIn(hingedWindow(), {100, 100}), QRectF(0, 0, 580, 800));
    EXPECT_EQ(FoldSegment::rectAtIn(hingedWindow(), {900, 100}), QRectF(620, 0, 580, 800));

    FoldSegment segment(&window);
    segment.setSize({1200, 800});
    segment.setAlignment({1, 1});
    QQuickItem content(&segment);
    // Margins run left, top, right, bottom. The left inset is the hinge's right edge, 580 + 40 =
    // 620, so the content starts beyond the hinge and not at its middle.
    EXPECT_EQ(segment.inset(), QMarginsF(620, 0, 0, 0));
    EXPECT_EQ(QRectF(content.position(), content.size()), QRectF(620, 0, 580, 800));
    EXPECT_TRUE(MediaDataScope::maybeOf(&content)->displayFeatures.isEmpty()) << "the hinge lies outside the segment";

    // Aligned left, the content must end where the hinge begins: 1200 - 580 = 620 on the right. It
    // is the same number as before on the other side, because the hinge is centred.
    segment.setAlignment({-1, 1});
    EXPECT_EQ(segment.inset(), QMarginsF(0, 0, 620, 0));
}

TEST(FoldScope, ABoxIsMeasuredInItsViewportAndAcrossScrolledContentOnlyByItsCrossAxis)
{
    QQuickItem root;
    // The root is deliberately larger than the window, so the search has to settle on the ancestor
    // of exactly the window's size and not simply on the topmost item.
    root.setSize({1300, 900});
    QQuickItem viewport(&root);
    viewport.setSize({1200, 800});
    QQuickItem panel(&viewport);
    panel.setPosition({700, 50});
    panel.setSize({200, 200});
    QQuickItem box(&panel);
    box.setPosition({10, 20});
    box.setSize({30, 40});
    EXPECT_EQ(FoldScope::viewportOf(&box, {1200, 800}), &viewport);
    EXPECT_EQ(FoldScope::viewportOf(&box, {100, 100}), nullptr);
    // Positions add up from the box to the viewport: 700 + 10 = 710 and 50 + 20 = 70.
    EXPECT_EQ(FoldScope::rectOf(&box, {1200, 800}), QRectF(710, 70, 30, 40));

    // The box runs from 500 to 900 and so lies over the hinge. The left segment ends at 580, which
    // takes 900 - 580 = 320 off the box's right side; the inset is measured from the box's own
    // edge, not the window's.
    const FoldSegment::Placement across =
            FoldSegment::place(FoldScope::ofMedia(hingedWindow()), QRectF(500, 0, 400, 100), CoreTextDirection::ltr, {-1, -1});
    EXPECT_EQ(across.inset, QMarginsF(0, 0, 320, 0)) << "aligned to its left, it keeps to the left segment";
}

// A feed whose readings the test hands out.
class HandFoldFeed : public FoldFeed {
public:
    // Only counts the calls and answers with nothing, so a reading arrives exactly when a test
    // calls send().
    void refresh() override { ++refreshes; }
    void send(const FoldReading& reading) { tell(reading); }
    int refreshes = 0;
};

// The reading that the channel message further down must parse into, as well as the one handed to
// the host.
FoldReading halfOpenAt600()
{
    return {FoldHingeStatus::partiallyOpen, {{QRectF(600, 0, 0, 800), true}}};
}

TEST(FoldScopeHost, WithoutAFeedItPublishesNothing)
{
    MediaDataScope window;
    window.setData({.size = {1200, 800}});
    FoldScopeHost host(&window);
    QQuickItem child(&host);
    // Without a feed the host stays out of the way: it publishes no media data of its own, and its
    // child reads the window's.
    EXPECT_EQ(ScopePublication<MediaDataValue>::of(&host), nullptr);
    EXPECT_EQ(MediaDataScope::maybeOf(&child), window.data());
}

TEST(FoldScopeHost, AddsTheFeedsFoldsUnlessThePlatformReportsOneAndKeepsTheMergedListWhileNothingChanged)
{
    MediaDataScope window;
    window.setData({.size = {1200, 800}});
    HandFoldFeed feed;
    FoldScopeHost host(&window);
    host.setFeed(&feed);
    QQuickItem child(&host);
    FoldScope* reader = FoldScope::qmlAttachedProperties(&child);
    int readerChanges = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(reader, &FoldScope::changed, &watch, [&] { ++readerChanges; });
    // Setting the feed asks it for a reading once; until one arrives, the children see no folds.
    EXPECT_EQ(feed.refreshes, 1);
    EXPECT_TRUE(MediaDataScope::maybeOf(&child)->displayFeatures.isEmpty());

    feed.send(halfOpenAt600());
    EXPECT_EQ(FoldScope::of(&child).segments().size(), 2);
    EXPECT_EQ(reader->segmentCount(), 2);
    EXPECT_EQ(readerChanges, 1);
    // Holding a copy keeps the list's buffer alive. isSharedWith() then tells whether the later
    // list is the very same buffer, which a merge rebuilt with equal contents would not be.
    const QList<DisplayFeature> merged = MediaDataScope::maybeOf(&child)->displayFeatures;
    // Changes the media data but none of its folds, so the host has to publish anew while reusing
    // the merged list and leaving fold readers unnotified.
    window.setDevicePixelRatio(2);
    EXPECT_TRUE(MediaDataScope::maybeOf(&child)->displayFeatures.isSharedWith(merged)) << "the cached merge";
    EXPECT_EQ(readerChanges, 1) << "the folds are the same";

    // The feed still reports its fold at 600. The list must hold the platform's hinge alone, not
    // both.
    window.setData(hingedWindow());
    EXPECT_EQ(MediaDataScope::maybeOf(&child)->displayFeatures, hingedWindow().displayFeatures)
            << "the platform's hinge wins over the feed";

    // With the feed gone and the platform's hinge withdrawn, nothing is left to merge, and the
    // reader made at the start must drop back to one segment.
    host.setFeed(nullptr);
    window.setData({.size = {1200, 800}});
    EXPECT_EQ(MediaDataScope::maybeOf(&child), window.data());
    EXPECT_EQ(MediaDataAttached::qmlAttachedProperties(&child)->size(), QSizeF(1200, 800)) << "readers below still follow";
    EXPECT_EQ(reader->segmentCount(), 1);
}

TEST(PluginFoldFeed, ReadsTheChannelAndGivesTheUnavailableReadingWithoutAHandlerOrOnAPlatformError)
{
    ChannelRouter router;
    PluginFoldFeed feed(&router);
    QList<FoldReading> heard;
    feed.watch([&](const FoldReading& reading) { heard.append(reading); });
    // No handler is set yet. The read still has to finish and tell its watcher a reading, rather
    // than fail or stay silent.
    testing::runTask(feed.read());
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.at(0), FoldReading::unavailable());

    // The handler refuses any method but "read". A feed that asked for something else would get a
    // platform error and so the unavailable reading, and the comparison below would fail.
    router.setHandler(PluginFoldFeed::channel, [](QString method, QVariant) -> QCoro::Task<QVariant> {
        if (method != "read")
            throw ChannelPlatformError("unknown", method);
        co_return QVariantMap{{"status", "partiallyOpen"},
                              {"divisions", QVariantList{QVariantMap{{"left", 600}, {"top", 0}, {"width", 0},
                                                                      {"height", 800}, {"active", true}}}}};
    });
    testing::runTask(feed.read());
    EXPECT_EQ(heard.at(1), halfOpenAt600());

    router.setHandler(PluginFoldFeed::channel, [](QString, QVariant) -> QCoro::Task<QVariant> {
        throw ChannelPlatformError("busy", "the sensor is busy");
        // Never reached, but a lambda is a coroutine only if its body holds a co_ keyword. Without
        // this line the handler would be an ordinary function that throws at the call instead of
        // through its task.
        co_return QVariant();
    });
    testing::runTask(feed.read());
    EXPECT_EQ(heard.at(2), FoldReading::unavailable());
}

} // namespace
} // namespace varnel::vexa_kit
