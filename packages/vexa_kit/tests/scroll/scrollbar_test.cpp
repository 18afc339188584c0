// The scrollbar's looks per visibility and scaling, its hover blend, and what its tracker reports to
// the accessibility slider: the texts at the ends, the steps, the axis filter and delivery after a
// frame.

#include "vexa_kit/scroll/scrollbar_style.h"
#include "vexa_kit/scroll/scrollbar_tracker.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/manual_frame_source.h"
#include "vexa_kit/testing/preset_themes.h"

#include "base/testing/fake_time.h"
#include "vexa_core/color/core_color_tokens.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

using vexa_core::CoreScrollbarVisibility;

// The active inset follows from the resting footprint, thickness + 2 × inset. For thin that is 3 +
// 2 × 2 = 7, and an active thickness of 4 leaves (7 - 4) / 2 = 1.5 on each side. Hidden keeps its
// inset of 2 around a thickness of 0. Scaling multiplies every length, the minimum thumb length
// included: 48 becomes 96 at 2.
TEST(ResolveScrollbar, ThumbSizesPerVisibilityAndScaling)
{
    struct Case {
        CoreScrollbarVisibility visibility;
        double scaling;
        double thickness, inset, activeThickness, activeInset;
    };
    const Case cases[] = {
            {CoreScrollbarVisibility::auto_, 1, 6, 2, 8, 1},
            {CoreScrollbarVisibility::always, 1, 6, 2, 8, 1},
            {CoreScrollbarVisibility::thin, 1, 3, 2, 4, 1.5},
            {CoreScrollbarVisibility::hidden, 1, 0, 2, 0, 2},
            {CoreScrollbarVisibility::auto_, 2, 12, 4, 16, 2},
    };
    for (const Case& c : cases) {
        const ThemeData theme = presetLightTheme().copyWith({.scaling = c.scaling});
        const ResolvedScrollbar r = resolveScrollbar(theme, std::nullopt, c.visibility, false);
        // The same checks run for every row, so a failure has to name the visibility and scaling
        // it came from.
        SCOPED_TRACE(toString(c.visibility).toStdString() + " at " + std::to_string(c.scaling));
        EXPECT_DOUBLE_EQ(r.thickness, c.thickness);
        EXPECT_DOUBLE_EQ(r.inset, c.inset);
        EXPECT_DOUBLE_EQ(r.activeThickness, c.activeThickness);
        EXPECT_DOUBLE_EQ(r.activeInset, c.activeInset);
        // The active thumb never leaves the resting footprint.
        EXPECT_DOUBLE_EQ(r.activeThickness + 2 * r.activeInset, r.footprint());
        EXPECT_DOUBLE_EQ(r.minThumbLength, 48 * c.scaling);
    }
}

TEST(ResolveScrollbar, ColoursDurationsAndTheCallersThumb)
{
    const ThemeData& theme = presetLightTheme();
    const ResolvedScrollbar r = resolveScrollbar(theme, std::nullopt, CoreScrollbarVisibility::auto_, false);
    EXPECT_EQ(r.thumbColor, surfaceTokenColour(theme, vexa_core::CoreColorTokens::onSurface, 0.5));
    EXPECT_EQ(r.activeThumbColor, surfaceTokenColour(theme, vexa_core::CoreColorTokens::onSurface, 0.7));
    EXPECT_EQ(r.trackColor.alpha(), 0);
    EXPECT_EQ(r.hoverMs(), 200);
    EXPECT_EQ(r.radius, theme.geometry().radius(9999));
    EXPECT_FALSE(r.alwaysShown);
    // The last argument is what differs from the call above: true turns the 200 ms hover blend
    // into an immediate change.
    EXPECT_EQ(resolveScrollbar(theme, std::nullopt, CoreScrollbarVisibility::auto_, true).hoverMs(), 0);
    EXPECT_TRUE(resolveScrollbar(theme, std::nullopt, CoreScrollbarVisibility::always, false).alwaysShown);
    EXPECT_FALSE(resolveScrollbar(theme, std::nullopt, CoreScrollbarVisibility::hidden, false).drawsThumb);

    vexa_core::CoreScrollbarStyle red;
    // ARGB, so the leading ff makes the red opaque. This is the one field set; the active thumb
    // colour has to come from the theme as before, which shows that the style is merged field by
    // field.
    red.thumbColor = vexa_core::CoreColor(0xffff0000);
    const ResolvedScrollbar styled = resolveScrollbar(theme, red, CoreScrollbarVisibility::auto_, false);
    EXPECT_EQ(styled.thumbColor, QColor(255, 0, 0));
    EXPECT_EQ(styled.activeThumbColor, r.activeThumbColor);
}

TEST(ResolveScrollbar, ThumbBlendsBetweenRestAndActive)
{
    const ResolvedScrollbar r =
            resolveScrollbar(presetLightTheme(), std::nullopt, CoreScrollbarVisibility::auto_, false);
    const ScrollbarThumb rest = scrollbarThumbAt(r, 0);
    const ScrollbarThumb active = scrollbarThumbAt(r, 1);
    // Compared through rgba() because QColor's own equality also looks at the colour spec and the
    // 16-bit channels, where a blended colour may differ without looking different.
    EXPECT_EQ(rest.color.rgba(), r.thumbColor.rgba());
    EXPECT_EQ(active.color.rgba(), r.activeThumbColor.rgba());
    EXPECT_EQ(std::pair(rest.thickness, rest.crossInset), std::pair(6.0, 2.0));
    EXPECT_EQ(std::pair(active.thickness, active.crossInset), std::pair(8.0, 1.0));
    const ScrollbarThumb half = scrollbarThumbAt(r, 0.5);
    // Halfway from 6 to 8 and from 2 to 1. The footprint stays at 10 during the blend, since 7 + 2
    // × 1.5 = 10, so the thumb grows around its centre line.
    EXPECT_DOUBLE_EQ(half.thickness, 7);
    EXPECT_DOUBLE_EQ(half.crossInset, 1.5);
    // The tolerance leaves room for the rounding of colour channels.
    EXPECT_NEAR(half.color.alphaF(), (r.thumbColor.alphaF() + r.activeThumbColor.alphaF()) / 2, 0.01);
}

TEST(ScrollbarReport, SliderTextsAtTheEnds)
{
    struct Case {
        ScrollMetrics metrics;
        ScrollbarPositionReport report;
        ScrollbarSliderValues values;
    };
    // Metrics are the minimum, the maximum and the position; the texts are the current, increased
    // and decreased value. A step is ten points and is clamped, so 95% goes up to 100% and 3% goes
    // down to 0%. At an end, the text in that direction is missing. A missing minimum, an infinite
    // maximum or a maximum below the minimum gives the same report as content that fits: 0 and not
    // scrollable.
    const Case cases[] = {
            // Content that fits.
            {{0, 0, 0}, {0, false}, {"0%", std::nullopt, std::nullopt}},
            {{0, 1000, 950}, {95, true}, {"95%", "100%", "85%"}},
            {{0, 1000, 1000}, {100, true}, {"100%", std::nullopt, "90%"}},
            {{0, 1000, 30}, {3, true}, {"3%", "13%", "0%"}},
            {{0, 1000, 0}, {0, true}, {"0%", "10%", std::nullopt}},
            {{std::nullopt, 1000, 0}, {0, false}, {"0%", std::nullopt, std::nullopt}},
            {{0, std::numeric_limits<double>::infinity(), 0}, {0, false}, {"0%", std::nullopt, std::nullopt}},
            {{100, 50, 60}, {0, false}, {"0%", std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        const ScrollbarPositionReport report = scrollbarReport(c.metrics);
        EXPECT_EQ(report, c.report);
        // Uses the report just computed, so the whole path from metrics to texts is covered.
        EXPECT_EQ(scrollbarSliderValues(report), c.values) << report.toString().toStdString();
    }
}

TEST(ScrollbarReport, StepsATenthWithinTheExtent)
{
    // A tenth of the 2000 px extent is 200. From 1950 a step up would reach 2150 and is cut to
    // 2000, a step down gives 1750, and from 50 a step down stops at 0. With no extent or no known
    // position there is no target at all.
    EXPECT_EQ(scrollbarStepTarget({0, 2000, 1950}, 1), 2000);
    EXPECT_EQ(scrollbarStepTarget({0, 2000, 1950}, -1), 1750);
    EXPECT_EQ(scrollbarStepTarget({0, 2000, 50}, -1), 0);
    EXPECT_EQ(scrollbarStepTarget({0, 0, 0}, 1), std::nullopt);
    EXPECT_EQ(scrollbarStepTarget({0, 2000, std::nullopt}, 1), std::nullopt);
}

// A Flickable of 100 × 100 over content of the given size, with a tracker on a hand-stepped scheduler.
struct TrackedFlickable {
    varnel::testing::FakeTime time;
    ManualFrameSource frames;
    FrameScheduler scheduler{&frames};
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> view;
    // Declared last so that it is destroyed first, while the view, the scheduler and the clock it
    // was given still exist. The view in turn goes before the engine that created it.
    ScrollbarTracker tracker;

    explicit TrackedFlickable(const char* flickable)
    {
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQuick\n") + flickable, QUrl());
        // The caller owns what create() returns. If the QML fails to load the view is null, so
        // tests assert it before using it, contentY() included.
        view.reset(qobject_cast<QQuickItem*>(component.create()));
        tracker.setFrameScheduler(&scheduler);
        tracker.setClock(&time);
        tracker.setTarget(view.get());
    }
    double contentY() const { return view->property("contentY").toDouble(); }
};

TEST(ScrollbarTracker, FollowsTheViewAndStepsOverAHundredMilliseconds)
{
    // 2100 px of content in a view of 100 leaves 2000 px to scroll. The tracker's size is the
    // visible share, 100 / 2100.
    TrackedFlickable f("Flickable { width: 100; height: 100; contentHeight: 2100 }");
    ASSERT_TRUE(f.view);
    ASSERT_TRUE(f.tracker.hasReport());
    EXPECT_EQ(f.tracker.valueText(), "0%");
    EXPECT_FALSE(f.tracker.canDecrease());
    EXPECT_EQ(f.tracker.increasedValue(), "10%");
    EXPECT_DOUBLE_EQ(f.tracker.size(), 100.0 / 2100);

    f.view->setProperty("contentY", 1950);
    // 1950 / 2000 is 97.5%, shown rounded. No frame is running, so the new text can be read at
    // once.
    EXPECT_EQ(f.tracker.valueText(), "98%");
    f.tracker.step(1);
    EXPECT_EQ(f.contentY(), 1950) << "the step is animated";
    // Half of the 100 ms. The test asks only for a place between start and target, so it does not
    // depend on the easing curve.
    f.time.advance(std::chrono::milliseconds(50));
    f.frames.tick();
    EXPECT_GT(f.contentY(), 1950);
    EXPECT_LT(f.contentY(), 2000);
    // Now the full 100 ms have passed and the view must be exactly at 2000, the step's target
    // after clamping 1950 + 200.
    f.time.advance(std::chrono::milliseconds(50));
    f.frames.tick();
    EXPECT_EQ(f.contentY(), 2000);
    EXPECT_EQ(f.tracker.valueText(), "100%");
    EXPECT_FALSE(f.tracker.canIncrease());
    EXPECT_FALSE(f.frames.active()) << "the step's ticker stops at the end";

    // The content now just fits, so the range is 0 and the report falls back to 0% with no step
    // either way.
    f.view->setProperty("contentHeight", 100);
    EXPECT_EQ(f.tracker.valueText(), "0%");
    EXPECT_FALSE(f.tracker.canIncrease());
    EXPECT_FALSE(f.tracker.canDecrease());
}

TEST(ScrollbarTracker, AnAxisThatExcludesTheViewReportsNothing)
{
    TrackedFlickable f("Flickable { width: 100; height: 100; contentWidth: 1000; flickableDirection: Flickable.HorizontalFlick }");
    ASSERT_TRUE(f.view);
    EXPECT_FALSE(f.tracker.vertical());
    EXPECT_TRUE(f.tracker.hasReport()) << "both follows either axis";
    // Neither scheduler nor clock is set on this tracker or the horizontal one, as nothing here
    // steps or runs inside a frame.
    ScrollbarTracker vertical;
    vertical.setAxis(ScrollbarTracker::Vertical);
    vertical.setTarget(f.view.get());
    // A position change on the excluded axis must not produce a report either.
    f.view->setProperty("contentX", 500);
    EXPECT_FALSE(vertical.hasReport());
    ScrollbarTracker horizontal;
    horizontal.setAxis(ScrollbarTracker::Horizontal);
    horizontal.setTarget(f.view.get());
    // Attached after the scroll, so the tracker has to read the position the view already has: 500
    // of 1000 - 100 = 900 px is 55.6%, rounded to 56%.
    EXPECT_EQ(horizontal.valueText(), "56%");
}

TEST(ScrollbarTracker, AReportDuringAFrameArrivesOnceAfterIt)
{
    TrackedFlickable f("Flickable { width: 100; height: 100; contentHeight: 1100 }");
    ASSERT_TRUE(f.view);
    int reports = 0;
    // Connected after the fixture has set the target, so the first report is not counted.
    QObject::connect(&f.tracker, &ScrollbarTracker::reportChanged, [&] { ++reports; });
    QString seenInFrame;
    // Runs inside the frame, as layout code would. The two writes stand for 10% and 50% of the
    // 1000 px range; the text read here must still be the old one, and after the frame a single
    // signal carries the last position, so the 10% is not announced.
    FrameTicker layout([&] {
        f.view->setProperty("contentY", 100);
        f.view->setProperty("contentY", 500);
        seenInFrame = f.tracker.valueText();
    });
    layout.setScheduler(&f.scheduler);
    layout.start();
    f.frames.tick();
    // Stopped after one frame, otherwise every further frame would write both positions again.
    layout.stop();
    EXPECT_EQ(seenInFrame, "0%");
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(f.tracker.valueText(), "50%");
}

} // namespace
} // namespace varnel::vexa_kit
