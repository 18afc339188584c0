/*
 * Checks how a device profile and a condition (display, rotation, fold angle, build and so on)
 * resolve to a viewport, and what geometry that viewport reports. A selection pairs the two;
 * resolve() settles the display and looks for a matching capture. The viewport then answers from
 * that capture where it holds a value, and otherwise from the display's own figures or with
 * nothing. An angle passed to resolve() can change the condition first and, if the selection asks
 * for it, bring in a measured neighbour. Tests that alter a profile do so on a copy.
 */
#include "vexa_core/mockup/mockup_profile_selection.h"
#include "vexa_core/mockup/mockup_profiles.h"
#include "vexa_core/mockup/mockup_viewport.h"

#include "base/failures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace varnel::vexa_core;

namespace {

// With no rotation given, nullopt goes into copyWith, and the callers rely on that keeping the
// profile's default rotation. The selection is resolved without an angle and without asking for
// measured values, so no neighbour comes from here.
MockupViewport viewportOf(const MockupProfile& profile, std::optional<MockupRotation> rotation = std::nullopt)
{
    return MockupProfileSelection{profile, profile.defaultCondition.copyWith({.rotation = rotation})}.resolve();
}

// Maps a missing capture to "none", so that a table row can state both outcomes as one string and
// a failed comparison prints which capture was found.
QString captureId(const MockupViewport& viewport) { return viewport.capture() ? viewport.capture()->id : QStringLiteral("none"); }

// Gives "none" for a missing neighbour as well as for a neighbour without a capture, so a test
// that must tell the two apart has to look at measuredNeighbour() itself.
QString neighbourId(const MockupViewport& viewport)
{
    return viewport.measuredNeighbour() ? captureId(*viewport.measuredNeighbour()) : QStringLiteral("none");
}

// The Duo held as its inner captures were measured, so that they can be found.
MockupProfileSelection measuredDuo()
{
    // The build and SDK must equal those of the inner captures, or neither a capture nor a
    // neighbour is found. The last value sets preferMeasured. The selection holds its own profile,
    // so a caller may edit the result's captures freely.
    const MockupProfile& duo = MockupProfiles::iphoneDuo();
    return {duo, duo.defaultCondition.copyWith({.osBuild = QStringLiteral("Not reported"), .sdk = QStringLiteral("Xcode 27.1")}), true};
}

} // namespace

TEST(MockupViewport, Pixel8DefaultMeasuresTheUnionOfBarsAndCutout)
{
    // The sizes are pixel counts divided by 2.625: 1080 gives about 411.4 dp and 2400 about 914.3
    // dp.
    const MockupViewport v = viewportOf(MockupProfiles::pixel8());
    EXPECT_EQ(captureId(v), QStringLiteral("pixel-8-gesture"));
    EXPECT_EQ(v.display(), MockupDisplay::main);
    EXPECT_EQ(v.unit(), MockupUnit::dp);
    EXPECT_EQ(v.width(), 1080 / 2.625);
    EXPECT_EQ(v.height(), 2400 / 2.625);
    // The insets start at the top, with the bottom third: 132 / 2.625 is about 50.3 and 63 / 2.625
    // is 24. The extra parentheses are needed because the preprocessor does not see braces as
    // grouping and would split the macro's arguments at the commas.
    EXPECT_EQ(v.safeInsets(), (MockupInsets{132 / 2.625, 0, 63 / 2.625, 0}));
    ASSERT_TRUE(v.safeRect());
    EXPECT_EQ(v.safeRect()->top, 132 / 2.625);
    // (2400 - 132 - 63) / 2.625 = 840. The quotients are rounded before they are subtracted, so
    // this comparison allows a few units in the last place.
    EXPECT_DOUBLE_EQ(v.safeRect()->height, 840);
    EXPECT_EQ(v.contentRect(), v.window());
    EXPECT_FALSE(v.measuredNeighbour());
}

TEST(MockupViewport, SizeWindowAndCaptureFollowTheRotation)
{
    // A capture counts only for the rotation it was taken in. The iPhone 15 Pro has one for
    // portrait and one for landscapeLeft, so landscapeRight finds none even though its size is the
    // same. Without a capture the window falls back to the whole turned display, and there is no
    // safe area.
    const struct {
        const MockupProfile& profile;
        MockupRotation rotation;
        double width, height;
        const char* capture;
        MockupRect window;
        bool safeRect;
    } rows[] = {
        {MockupProfiles::iphone15Pro(), MockupRotation::portrait, 393, 852, "iphone-15-pro-sim", {0, 0, 393, 852}, true},
        {MockupProfiles::iphone15Pro(), MockupRotation::landscapeLeft, 852, 393, "iphone-15-pro-sim-left", {0, 0, 852, 393}, true},
        {MockupProfiles::iphone15Pro(), MockupRotation::landscapeRight, 852, 393, "none", {0, 0, 852, 393}, false},
        {MockupProfiles::iphone15Pro(), MockupRotation::portraitUpsideDown, 393, 852, "none", {0, 0, 393, 852}, false},
        {MockupProfiles::iphone18ProMax(), MockupRotation::landscapeRight, 956, 440, "iphone-18-pro-max-sim-right", {0, 0, 956, 440}, true},
        {MockupProfiles::pixel8(), MockupRotation::landscapeLeft, 2400 / 2.625, 1080 / 2.625, "none", {0, 0, 2400 / 2.625, 1080 / 2.625}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE((row.profile.id + QLatin1Char(' ') + toString(row.rotation)).toStdString());
        const MockupViewport v = viewportOf(row.profile, row.rotation);
        EXPECT_EQ(v.width(), row.width);
        EXPECT_EQ(v.height(), row.height);
        EXPECT_EQ(captureId(v), QLatin1String(row.capture));
        EXPECT_EQ(v.window(), row.window);
        // Safe rect and safe insets must be present or absent together; a viewport with just one
        // of them would contradict itself.
        EXPECT_EQ(v.safeRect().has_value(), row.safeRect);
        EXPECT_EQ(v.safeInsets().has_value(), row.safeRect);
        EXPECT_EQ(v.unit(), row.profile.platform == MockupPlatform::ios ? MockupUnit::pt : MockupUnit::dp);
    }
}

TEST(MockupViewport, CornersTurnWithTheRotationUnlessTheCaptureHasItsOwn)
{
    const double top = 104 / 2.625;
    const double bottom = 102 / 2.625;
    // The four corner values run around the screen, so turning is a cyclic shift. landscapeLeft
    // moves the last value to the front, landscapeRight moves the first to the end, and upside
    // down shifts by two. For the Duo's cover, 8, 59, 59, 8 becomes 8, 8, 59, 59 in landscapeLeft
    // and 59, 8, 8, 59 upside down.
    const struct {
        const MockupProfile& profile;
        MockupRotation rotation;
        MockupCorners corners;
    } rows[] = {
        {MockupProfiles::pixel8(), MockupRotation::portrait, {top, top, bottom, bottom}},
        {MockupProfiles::pixel8(), MockupRotation::landscapeLeft, {bottom, top, top, bottom}},
        {MockupProfiles::pixel8(), MockupRotation::landscapeRight, {top, bottom, bottom, top}},
        {MockupProfiles::pixel8(), MockupRotation::portraitUpsideDown, {bottom, bottom, top, top}},
        {MockupProfiles::iphone15Pro(), MockupRotation::landscapeLeft, MockupCorners::all(55)},
        // The cover display's 8, 59, 59, 8 turned; the closed Duo's left capture stores the same as seen.
        {MockupProfiles::iphoneDuo(), MockupRotation::landscapeLeft, {8, 8, 59, 59}},
        {MockupProfiles::iphoneDuo(), MockupRotation::portraitUpsideDown, {59, 8, 8, 59}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE((row.profile.id + QLatin1Char(' ') + toString(row.rotation)).toStdString());
        EXPECT_EQ(viewportOf(row.profile, row.rotation).corners(), row.corners);
    }
}

TEST(MockupViewport, CaptureCornersAreUsedExactlyAsStored)
{
    // A capture whose stored corners differ from what turning the display's corners would give.
    MockupProfile profile = MockupProfiles::iphone15Pro();
    // Index 1 is the landscapeLeft capture, which is why the next line asks for that rotation;
    // reordering the profile's captures would break this test. Four different values make any
    // shift or swap visible.
    profile.captures[1].corners = MockupCorners{1, 2, 3, 4};
    EXPECT_EQ(viewportOf(profile, MockupRotation::landscapeLeft).corners(), (MockupCorners{1, 2, 3, 4}));
    // Without corners or a radius the display's corners are square.
    profile.displays[0].second.cornerRadius.reset();
    // landscapeRight has no capture on this phone, so the 1, 2, 3, 4 stored above cannot be picked
    // up and the display's own figures decide.
    EXPECT_EQ(viewportOf(profile, MockupRotation::landscapeRight).corners(), MockupCorners::all(0));
}

TEST(MockupViewport, SafeInsetsPreferTheMeasuredSafeAreaAndUnionOnlyOnAndroid)
{
    // The iOS capture's own safe insets.
    EXPECT_EQ(viewportOf(MockupProfiles::iphone15Pro()).safeInsets(), (MockupInsets{59, 0, 34, 0}));
    // The rect is left, top, width, height. The top inset of 59 moves it down, and 59 + 34 = 93
    // comes off the height, leaving 759.
    EXPECT_EQ(viewportOf(MockupProfiles::iphone15Pro()).safeRect(), (MockupRect{0, 59, 393, 852 - 93}));
    // The same bar and cutout insets on an iOS profile give no safe area.
    MockupProfile ios = MockupProfiles::pixel8();
    // Nothing but the platform changes, so the missing result comes from the platform and not from
    // the stored insets.
    ios.platform = MockupPlatform::ios;
    EXPECT_FALSE(viewportOf(ios).safeInsets());
    // A capture with only one of the two Android insets has no safe area either.
    MockupProfile barsOnly = MockupProfiles::pixel8();
    // The bar insets stay in place. They are not used alone, because a union of which one half was
    // never measured could claim space that the cutout covers.
    barsOnly.captures[0].cutoutInsets.reset();
    EXPECT_FALSE(viewportOf(barsOnly).safeRect());
    // The Flip7 cover capture: cutout at the bottom.
    const MockupViewport flipCover =
        MockupProfileSelection{MockupProfiles::galaxyZFlip7(),
                               MockupProfiles::galaxyZFlip7().defaultCondition.copyWith({.display = MockupDisplay::cover, .foldAngle = 0})}
            .resolve();
    EXPECT_EQ(captureId(flipCover), QStringLiteral("flip7-cover-gesture"));
    EXPECT_EQ(flipCover.safeInsets(), (MockupInsets{0, 0, 220 / 2.625, 0}));
    // Insets larger than the window leave an empty safe rect, never a negative one.
    MockupProfile squeezed = MockupProfiles::iphone15Pro();
    // Left and right take 600 of 393 and top and bottom take 1000 of 852, so both sizes stop at 0
    // while the origin stays at the left and top insets, 300 and 500.
    squeezed.captures[0].safeInsets = MockupInsets{500, 300, 500, 300};
    EXPECT_EQ(viewportOf(squeezed).safeRect(), (MockupRect{300, 500, 0, 0}));
    // A split window is measured in its own place.
    const MockupProfileSelection duo = measuredDuo();
    const MockupViewport right = MockupProfileSelection{
        duo.profile, duo.condition.copyWith({.display = MockupDisplay::inner, .rotation = MockupRotation::landscapeLeft,
                                             .windowMode = QStringLiteral("split-right"), .foldAngle = 180, .splitView = true})}
                                     .resolve();
    // The window condition must match in full: display, rotation, window mode, angle and split
    // view.
    EXPECT_EQ(captureId(right), QStringLiteral("duo-reference-open-split-right"));
    // The rect is in the coordinates of the whole display, not of the window. The right window
    // starts at 482 and is 469 wide, which ends at the display's 951. Its insets then take 84 off
    // the width and 34 off the height.
    EXPECT_EQ(right.safeRect(), (MockupRect{482, 0, 469 - 84, 669 - 34}));
}

TEST(MockupProfileSelection, FoldAngleChoosesTheDisplay)
{
    const MockupProfile& flip = MockupProfiles::galaxyZFlip7();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An angle at or below the threshold shows the cover and one above it the inner display, as 18
    // and 18.5 show. Angles are first clamped to 0 to 180, and the clamped value is what goes into
    // the condition. That is why -30 finds the capture taken at 0, and 200 the one taken at 180.
    const struct {
        double angle;
        MockupDisplay display;
        std::optional<double> effective;
        const char* capture;
    } rows[] = {
        {18, MockupDisplay::cover, 18, "none"},
        {18.5, MockupDisplay::inner, 18.5, "none"},
        {0, MockupDisplay::cover, 0, "flip7-cover-gesture"},
        {-30, MockupDisplay::cover, 0, "flip7-cover-gesture"},
        {200, MockupDisplay::inner, 180, "flip7-inner-gesture"},
        {180, MockupDisplay::inner, 180, "flip7-inner-gesture"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.angle);
        const MockupViewport v = MockupProfileSelection{flip, flip.defaultCondition}.resolve(row.angle);
        EXPECT_EQ(v.display(), row.display);
        EXPECT_EQ(v.condition().foldAngle, row.effective);
        EXPECT_EQ(captureId(v), QLatin1String(row.capture));
    }
    // Comparisons with NaN are false, so the angle does not count as at or below the threshold and
    // the inner display is shown. NaN also equals no capture's angle, so none is found.
    const MockupViewport notANumber = MockupProfileSelection{flip, flip.defaultCondition}.resolve(nan);
    EXPECT_EQ(notANumber.display(), MockupDisplay::inner);
    // NaN is not equal to itself, so an equality check would fail here even on the right result.
    EXPECT_TRUE(std::isnan(*notANumber.condition().foldAngle));
    EXPECT_EQ(captureId(notANumber), QStringLiteral("none"));

    // A threshold that is not a number shows the inner display too.
    MockupProfile broken = flip;
    // The angle 0 used below gives the cover with the normal threshold, so the inner display can
    // come only from the broken one.
    broken.foldThreshold = nan;
    EXPECT_EQ((MockupProfileSelection{broken, flip.defaultCondition}.resolve(0).display()), MockupDisplay::inner);

    // Without an angle, or on a phone, the condition stands as it is.
    const MockupCondition cover = flip.defaultCondition.copyWith({.display = MockupDisplay::cover, .foldAngle = 0});
    EXPECT_EQ((MockupProfileSelection{flip, cover}.resolve().condition()), cover);
    // A phone has nothing to fold, so the 90 is dropped. If it were written into the condition,
    // the default capture would no longer match.
    const MockupViewport phone = MockupProfileSelection{MockupProfiles::pixel8(), MockupProfiles::pixel8().defaultCondition}.resolve(90);
    EXPECT_EQ(phone.condition(), MockupProfiles::pixel8().defaultCondition);
    EXPECT_EQ(captureId(phone), QStringLiteral("pixel-8-gesture"));
}

TEST(MockupProfileSelection, DuoUnfoldsIntoTheInnerDisplayTurnedAQuarter)
{
    const MockupProfile& duo = MockupProfiles::iphoneDuo();
    // Asking for measured values does not loosen the match: a neighbour needs the same build and
    // SDK as an exact capture does, so both settings give none.
    for (const bool preferMeasured : {false, true}) {
        const MockupViewport v = MockupProfileSelection{duo, duo.defaultCondition, preferMeasured}.resolve(90);
        EXPECT_EQ(v.display(), MockupDisplay::inner);
        // Unfolding changes the rotation as well as the display, which is why the width, 951, is
        // the longer side.
        EXPECT_EQ(v.condition().rotation, MockupRotation::landscapeLeft);
        EXPECT_EQ(v.width(), 951);
        EXPECT_EQ(v.height(), 669);
        // The inner captures were taken on another build and SDK.
        EXPECT_EQ(captureId(v), QStringLiteral("none"));
        EXPECT_EQ(neighbourId(v), QStringLiteral("none"));
    }
}

TEST(MockupProfileSelection, MeasuredNeighbourIsTheNearestFoldAngle)
{
    // The candidates here are the captures at 135 and at 180, and the smaller distance wins. At
    // 170 that is 10 against 35, at 46 it is 89 against 134, and at 157.5 both are 22.5 away. The
    // tie goes to the open capture because it comes before the partial one in the profile's list.
    const struct {
        double angle;
        const char* capture;
        const char* neighbour;
    } rows[] = {
        {90, "none", "duo-reference-partial"},   // 45 from 135 beats 90 from 180
        {170, "none", "duo-reference-open"},
        {157.5, "none", "duo-reference-open"},   // a tie keeps the earlier capture
        {135, "duo-reference-partial", "none"},  // a capture of its own needs no neighbour
        {180, "duo-reference-open", "none"},
        {250, "duo-reference-open", "none"},     // clamped onto the open capture
        {46, "none", "duo-reference-partial"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.angle);
        const MockupViewport v = measuredDuo().resolve(row.angle);
        EXPECT_EQ(captureId(v), QLatin1String(row.capture));
        EXPECT_EQ(neighbourId(v), QLatin1String(row.neighbour));
        if (v.measuredNeighbour()) {
            // The neighbour is a viewport resolved at its capture's own condition, and it has no
            // neighbour itself, so the chain is one step long.
            EXPECT_EQ(v.measuredNeighbour()->condition(), v.measuredNeighbour()->capture()->condition);
            EXPECT_FALSE(v.measuredNeighbour()->measuredNeighbour());
            // The outer viewport keeps the angle that was asked for, so a caller must not take the
            // neighbour's measurements as taken at that angle. The clamped row, 250, does not get
            // here because it has a capture of its own.
            EXPECT_EQ(v.condition().foldAngle, row.angle);
        }
    }
    // Only a selection that asks for it, at an angle, gets a neighbour.
    MockupProfileSelection unasked = measuredDuo();
    unasked.preferMeasured = false;
    // At the same angle, 90, the asking selection gets the partial capture, so the flag alone
    // makes the difference.
    EXPECT_EQ(neighbourId(unasked.resolve(90)), QStringLiteral("none"));
    EXPECT_EQ(neighbourId(measuredDuo().resolve()), QStringLiteral("none"));
    // On the cover side (at or below the threshold) no cover capture shares the build: none.
    EXPECT_EQ(neighbourId(measuredDuo().resolve(30)), QStringLiteral("none"));
}

TEST(MockupProfileSelection, NeighbourWalkDistanceAndSkips)
{
    // A capture at the fold angle the selection itself holds wins over a nearer one and ends the walk.
    MockupProfileSelection ownAngle = measuredDuo();
    // From 175 the open capture is 5 away and the partial one 40, so distance alone would choose
    // the open one. The selection's own 135 overrides that.
    ownAngle.condition.foldAngle = 135;
    EXPECT_EQ(neighbourId(ownAngle.resolve(175)), QStringLiteral("duo-reference-partial"));

    // A capture without a safe rect, or measured on a display of another size, is skipped.
    MockupProfileSelection noSafeArea = measuredDuo();
    // Index 8 is the partial capture, the nearest to 90. With it skipped, the walk goes on to the
    // open capture, 90 away.
    noSafeArea.profile.captures[8].safeInsets.reset();
    EXPECT_EQ(neighbourId(noSafeArea.resolve(90)), QStringLiteral("duo-reference-open"));
    MockupProfileSelection otherSize = measuredDuo();
    MockupDisplaySpec wider = *otherSize.profile.displaySpec(MockupDisplay::inner);
    // One unit is enough, since insets measured on a display of another size would not fit this
    // one.
    wider.width += 1;
    otherSize.profile.captures[8].displaySpec = wider;
    EXPECT_EQ(neighbourId(otherSize.resolve(90)), QStringLiteral("duo-reference-open"));
    // A capture of the same size but another source is no obstacle.
    MockupProfileSelection sameSize = measuredDuo();
    MockupDisplaySpec relabelled = *sameSize.profile.displaySpec(MockupDisplay::inner);
    relabelled.cornerRadius = 40;
    sameSize.profile.captures[8].displaySpec = relabelled;
    const MockupViewport found = sameSize.resolve(90);
    EXPECT_EQ(neighbourId(found), QStringLiteral("duo-reference-partial"));
    // The neighbour takes its display figures from the capture's own spec, so the changed radius
    // shows up there.
    EXPECT_EQ(found.measuredNeighbour()->spec().cornerRadius, 40);
}

TEST(MockupProfileSelection, TwoCapturesOfOneConditionGiveNone)
{
    MockupProfile twice = MockupProfiles::pixel8();
    // The copy keeps the condition and changes just the id, so two captures match equally well.
    // Neither is preferred, and list order does not decide.
    MockupCapture copy = twice.captures[0];
    copy.id = QStringLiteral("pixel-8-gesture-again");
    twice.captures.append(copy);
    EXPECT_EQ(captureId(viewportOf(twice)), QStringLiteral("none"));
}

TEST(MockupProfileSelection, AnUnknownDisplayIsAnInvalidArgument)
{
    const MockupProfile& phone = MockupProfiles::iphone15Pro();
    try {
        // resolve() must throw here. If it returns, FAIL() records the failure and leaves the
        // test; it throws no InvalidArgumentError, so the handler below cannot hide it.
        MockupProfileSelection{phone, phone.defaultCondition.copyWith({.display = MockupDisplay::cover})}.resolve();
        FAIL() << "no failure";
    } catch (const varnel::InvalidArgumentError& error) {
        EXPECT_EQ(error.name(), QStringLiteral("display"));
        EXPECT_EQ(error.value(), QStringLiteral("MockupDisplay.cover"));
        EXPECT_EQ(error.message(), QStringLiteral("Unknown display for iphone-15-pro"));
    }
}

TEST(MockupViewport, BodySizesAndScaleByBezel)
{
    const MockupProfile& fold = MockupProfiles::galaxyZFold7();
    const MockupProfile& flip8 = MockupProfiles::galaxyZFlip8();
    // The body is the screen plus its bezel on both sides. The iPhone's turned screen of 852 by
    // 393 becomes 860 by 401, and the Fold7 adds 24 in all to its width.
    const struct {
        MockupViewport viewport;
        double bodyWidth, bodyHeight;
    } rows[] = {
        {viewportOf(MockupProfiles::galaxyS24()), 368, 788},
        {MockupProfileSelection{fold, fold.defaultCondition}.resolve(), 1968 / 2.625 + 24, 856},
        {MockupProfileSelection{flip8, flip8.defaultCondition}.resolve(), 376, 856},
        {viewportOf(MockupProfiles::iphone15Pro(), MockupRotation::landscapeLeft), 860, 401},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.viewport.toString().toStdString());
        EXPECT_EQ(row.viewport.bodyWidth(), row.bodyWidth);
        EXPECT_EQ(row.viewport.bodyHeight(), row.bodyHeight);
        // The scale is measured against the body and not the screen. For the S24, 184 / 368 is
        // 0.5, while dividing by the screen's 360 would give about 0.511.
        EXPECT_EQ(row.viewport.scaleForWidth(row.bodyWidth / 2), 0.5);
    }
}

TEST(MockupViewport, FitFrameCentresTheBodyAndInsetsTheScreen)
{
    const MockupViewport v = viewportOf(MockupProfiles::iphone15Pro());
    const MockupFrameFit fit = v.fitFrame(400, 400);
    // The body is 401 by 860, so the box allows 400 / 401 across and 400 / 860 down. The smaller
    // factor wins, the body fills the height, and the spare width is shared equally left and
    // right.
    const double s = 400.0 / 860;
    EXPECT_EQ(fit.scale, s);
    EXPECT_DOUBLE_EQ(fit.body.width, 401 * s);
    EXPECT_DOUBLE_EQ(fit.body.height, 400);
    EXPECT_DOUBLE_EQ(fit.body.left, (400 - 401 * s) / 2);
    EXPECT_DOUBLE_EQ(fit.body.top, 0);
    // The bezel of 4 is scaled along with the body; unscaled, the screen would sit too far in.
    EXPECT_DOUBLE_EQ(fit.screen.left, fit.body.left + 4 * s);
    EXPECT_DOUBLE_EQ(fit.screen.top, 4 * s);
    EXPECT_DOUBLE_EQ(fit.screen.width, 393 * s);
    EXPECT_DOUBLE_EQ(fit.screen.height, 852 * s);

    // A wide box: the height limits and the body is centred across.
    const MockupFrameFit wide = viewportOf(MockupProfiles::galaxyS24()).fitFrame(1000, 394);
    // 394 / 788 is 0.5 and 1000 / 368 is about 2.7, so the height limits. The body becomes 184
    // wide and starts at 408, with the screen 2 further in.
    EXPECT_EQ(wide.scale, 0.5);
    EXPECT_EQ(wide.body, (MockupRect{(1000 - 184) / 2.0, 0, 184, 394}));
    EXPECT_EQ(wide.screen, (MockupRect{(1000 - 184) / 2.0 + 2, 2, 180, 390}));
}

TEST(MockupViewport, FoldPoseTurnsAndGlassSeal)
{
    const MockupProfile& duo = MockupProfiles::iphoneDuo();
    const MockupProfile& flip7 = MockupProfiles::galaxyZFlip7();
    const MockupProfile& flip8 = MockupProfiles::galaxyZFlip8();
    const MockupProfile& fold = MockupProfiles::galaxyZFold7();
    // The turns are quarter turns counter-clockwise into the fold pose. In these rows the hinge is
    // horizontal exactly where the count is odd, since one quarter turn stands such a hinge
    // upright. The seal goes with the device and not with its rotation: 6 or 4 on the foldables, 0
    // on the phones.
    const struct {
        const char* name;
        MockupViewport viewport;
        int quarterTurns;
        bool horizontalHinge;
        double glassSeal;
    } rows[] = {
        {"duo default", MockupProfileSelection{duo, duo.defaultCondition}.resolve(), 0, false, 6},
        {"duo inner landscapeLeft", MockupProfileSelection{duo, duo.defaultCondition}.resolve(180), 0, false, 6},
        {"duo cover landscapeLeft", viewportOf(duo, MockupRotation::landscapeLeft), 1, true, 6},
        {"flip7 portrait", MockupProfileSelection{flip7, flip7.defaultCondition}.resolve(), 1, true, 4},
        {"flip8 portrait", MockupProfileSelection{flip8, flip8.defaultCondition}.resolve(), 1, true, 4},
        {"flip7 landscapeRight", viewportOf(flip7, MockupRotation::landscapeRight), 0, false, 4},
        {"fold7", MockupProfileSelection{fold, fold.defaultCondition}.resolve(), 0, false, 6},
        {"pixel 8", viewportOf(MockupProfiles::pixel8()), 0, false, 0},
        {"iphone 15 pro upside down", viewportOf(MockupProfiles::iphone15Pro(), MockupRotation::portraitUpsideDown), 2, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.viewport.foldPoseQuarterTurns(), row.quarterTurns);
        EXPECT_EQ(row.viewport.hasHorizontalHinge(), row.horizontalHinge);
        EXPECT_EQ(row.viewport.glassSeal(), row.glassSeal);
    }
}

TEST(MockupViewport, RectAndCornersInFoldPose)
{
    const MockupRect rect{10, 20, 30, 40};
    // No turns: unchanged.
    EXPECT_EQ(viewportOf(MockupProfiles::pixel8()).rectInFoldPose(rect, 100, 200), rect);
    EXPECT_EQ(viewportOf(MockupProfiles::pixel8()).cornersInFoldPose(), viewportOf(MockupProfiles::pixel8()).corners());

    // One turn counter-clockwise inside 100 × 200: the rect lands at (top, 100 − left − width).
    const MockupProfile& flip = MockupProfiles::galaxyZFlip7();
    const MockupViewport one = MockupProfileSelection{flip, flip.defaultCondition}.resolve();
    EXPECT_EQ(one.rectInFoldPose(rect, 100, 200), (MockupRect{20, 60, 40, 30}));
    // Four equal corners look the same after any turn, so this line cannot show a wrong shift; the
    // cover below, with two different radii, can.
    EXPECT_EQ(one.cornersInFoldPose(), (MockupCorners{22, 22, 22, 22}));
    const MockupViewport oneCover = MockupProfileSelection{flip, flip.defaultCondition}.resolve(0);
    const double top = 16 / 2.625;
    const double bottom = 108 / 2.625;
    EXPECT_EQ(oneCover.corners(), (MockupCorners{top, top, bottom, bottom}));
    // A counter-clockwise turn moves the first corner to the end, the same shift that
    // landscapeRight gives.
    EXPECT_EQ(oneCover.cornersInFoldPose(), (MockupCorners{top, bottom, bottom, top}));

    // Two and three turns; the frame's sides swap between turns.
    const MockupViewport two = viewportOf(MockupProfiles::iphone15Pro(), MockupRotation::portraitUpsideDown);
    // Two turns mirror both offsets: 100 - 10 - 30 = 60 and 200 - 20 - 40 = 140. Width and height
    // stay as they are.
    EXPECT_EQ(two.rectInFoldPose(rect, 100, 200), (MockupRect{60, 140, 30, 40}));
    const MockupViewport three = viewportOf(flip, MockupRotation::portraitUpsideDown);
    EXPECT_EQ(three.foldPoseQuarterTurns(), 3);
    // After three turns the left edge is 200 - 20 - 40 = 140, the top is the old left, 10, and the
    // sides have swapped.
    EXPECT_EQ(three.rectInFoldPose(rect, 100, 200), (MockupRect{140, 10, 40, 30}));
    // Four turns in all (three and one more) bring the rect back.
    EXPECT_EQ(one.rectInFoldPose(three.rectInFoldPose(rect, 100, 200), 200, 100), rect);
}
