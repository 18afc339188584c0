// Screen metrics that Qt Quick does not publish: the media data, the safe area that consumes its
// padding, and the text scale; each read from the nearest scope and silent for an equal value.

#include "vexa_kit/media/media_data_scope.h"
#include "vexa_kit/media/safe_area.h"
#include "vexa_kit/media/text_scale.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// The shared starting value. The bottom padding (10) is deliberately smaller than the bottom view
// padding (34), so the safe area test can tell the two apart after subtraction. Calling it again
// gives an equal but separate value, which the tests use to check that equality is by content.
MediaData phone()
{
    return {.size = {400, 800},
            .padding = {.top = 24, .bottom = 10},
            .viewPadding = {.top = 24, .bottom = 34},
            .devicePixelRatio = 3,
            .displayFeatures = {{.bounds = {0, 390, 400, 20}, .type = DisplayFeature::Type::hinge,
                                 .state = DisplayFeature::State::postureHalfOpened}}};
}

TEST(MediaDataScope, TheNearestScopeWinsAndAnEqualValueTellsNobody)
{
    MediaDataScope window;
    window.setData(phone());
    MediaDataScope inner(&window);
    inner.setSize({100, 100});
    // This item sits below both scopes, while the next one sits below the window scope only, so
    // the same lookup has to give two different answers.
    QQuickItem child(&inner);
    QQuickItem between(&window);
    EXPECT_EQ(MediaDataScope::maybeOf(&between), phone());
    EXPECT_EQ(MediaDataScope::maybeOf(&child)->size, QSizeF(100, 100));
    QQuickItem outside;
    // With no scope above, the lookup gives an empty optional rather than default data, and the
    // attached reader reports itself unavailable.
    EXPECT_EQ(MediaDataScope::maybeOf(&outside), std::nullopt);
    EXPECT_FALSE(MediaDataAttached::qmlAttachedProperties(&outside)->available());

    auto* reader = MediaDataAttached::qmlAttachedProperties(&between);
    EXPECT_EQ(reader->devicePixelRatio(), 3);
    int scopeChanges = 0, readerChanges = 0;
    // Locals are destroyed in reverse order, so declaring this after the scopes and counters is
    // what cuts the connections first.
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(&window, &MediaDataScope::dataChanged, &watch, [&] { ++scopeChanges; });
    QObject::connect(reader, &MediaDataAttached::changed, &watch, [&] { ++readerChanges; });
    // Both writes carry values already held, one as whole data and one as a single field, so
    // neither may signal.
    window.setData(phone());
    window.setSize({400, 800});
    EXPECT_EQ(scopeChanges, 0);
    EXPECT_EQ(readerChanges, 0);
    window.setDevicePixelRatio(2);
    EXPECT_EQ(scopeChanges, 1);
    EXPECT_EQ(readerChanges, 1);
    EXPECT_EQ(reader->devicePixelRatio(), 2);
}

TEST(SafeArea, PadsItsChildrenAndConsumesThePaddingForEverythingBelow)
{
    MediaDataScope window;
    window.setData(phone());
    SafeArea area(&window);
    area.setSize({400, 800});
    QQuickItem content(&area);
    // The content gets what is left inside the padding: it starts at y 24 and is 800 - 24 - 10 =
    // 766 high.
    EXPECT_EQ(QRectF(content.position(), content.size()), QRectF(0, 24, 400, 766));

    const MediaData below = *MediaDataScope::maybeOf(&content);
    EXPECT_EQ(below.padding, MediaPadding{});
    // Each side is reduced by the padding applied there: top 24 - 24 = 0, bottom 34 - 10 = 24. The
    // padding itself becomes zero, and the display features pass through unchanged.
    EXPECT_EQ(below.viewPadding, (MediaPadding{.bottom = 24})) << "view padding less the padding applied";
    EXPECT_EQ(below.displayFeatures, phone().displayFeatures);

    // A safe area below one pads nothing more.
    SafeArea nested(&content);
    // 766 is the height the outer area left for its content.
    nested.setSize({400, 766});
    QQuickItem innermost(&nested);
    EXPECT_EQ(innermost.position(), QPointF(0, 0));

    int changes = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(&area, &SafeArea::paddingChanged, &watch, [&] { ++changes; });
    // The scope's data does change here, but not the part the safe area pads by.
    window.setDevicePixelRatio(2);
    EXPECT_EQ(changes, 0) << "the padding is the same";
    MediaData landscape = phone();
    landscape.padding = {.left = 30, .right = 30};
    window.setData(landscape);
    EXPECT_EQ(changes, 1);
    // Left and right now take 30 each, so the width is 400 - 60 = 340, and the height is the full
    // 800 again.
    EXPECT_EQ(QRectF(content.position(), content.size()), QRectF(30, 0, 340, 800));
}

TEST(TextScale, IsOneOutsideAnyScopeAndTheNearestScopesFactorBelow)
{
    QQuickItem outside;
    EXPECT_EQ(TextScale::of(&outside), 1);
    EXPECT_EQ(TextScale::qmlAttachedProperties(&outside)->factor(), 1);

    TextScaleScope window;
    TextScaleScope inner(&window);
    inner.setFactor(1.5);
    QQuickItem child(&inner);
    QQuickItem between(&window);
    // The window scope has no factor set, so it gives 1, the same as having no scope.
    EXPECT_EQ(TextScale::of(&between), 1);
    EXPECT_EQ(TextScale::of(&child), 1.5);

    auto* reader = TextScale::qmlAttachedProperties(&child);
    int changes = 0;
    QObject watch; // ends the counting before the scene is torn down
    QObject::connect(reader, &TextScale::factorChanged, &watch, [&] { ++changes; });
    // Setting the factor already held must not reach the reader; the change to 2 below must,
    // exactly once.
    inner.setFactor(1.5);
    EXPECT_EQ(changes, 0);
    inner.setFactor(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(reader->factor(), 2);
}

} // namespace
} // namespace varnel::vexa_kit
