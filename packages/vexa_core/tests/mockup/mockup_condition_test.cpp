/*
 * Checks conditions as plain values, then the inset, rotation and profile helpers beside them. The
 * condition tests take the default condition or the captures of a built-in profile, derive a
 * changed one through copyWith or by writing a field, and compare the two by ==, qHash or text.
 * The inset and rotation tests compare literal inputs with results worked out by hand, and the
 * last test asks a profile how a display is turned under a given condition. Changes are made on
 * local copies, so the profiles stay as they were.
 */
#include "vexa_core/mockup/mockup_condition.h"
#include "vexa_core/mockup/mockup_insets.h"
#include "vexa_core/mockup/mockup_profiles.h"

#include <QHash>
#include <cmath>
#include <concepts>
#include <gtest/gtest.h>
#include <limits>

using namespace varnel::vexa_core;

namespace {

// The same twelve fields under another name.
struct LookAlikeCondition {
    MockupDisplay display = MockupDisplay::main;
    MockupRotation rotation = MockupRotation::portrait;
    QString osBuild, sdk, displayZoom, statusBar, windowMode;
    std::optional<QString> navigation;
    std::optional<double> foldAngle;
    bool splitView = false, innerCamera = false, horizontalToolbar = false;
    // The type assertion further down needs this operator: equality_comparable_with also demands
    // that both types compare with themselves, so without it the negated check would pass for the
    // wrong reason.
    bool operator==(const LookAlikeCondition&) const = default;
};

// Gives a reference into the profile, so pixel8() has to return an object that outlives this call.
const MockupCondition& pixelCondition() { return MockupProfiles::pixel8().defaultCondition; }

} // namespace

TEST(MockupCondition, CopyWithoutChangesIsEqualAndHashesAlike)
{
    for (const MockupProfile& profile : MockupProfiles::models()) {
        for (const MockupCapture& capture : profile.captures) {
            // A copy sets the status bar to visible even when nothing is passed, so the equality
            // below holds only while these captures have a visible status bar themselves.
            const MockupCondition copy = capture.condition.copyWith();
            EXPECT_EQ(copy, capture.condition) << capture.id.toStdString();
            EXPECT_EQ(qHash(copy), qHash(capture.condition)) << capture.id.toStdString();
            EXPECT_EQ(qHash(copy, 7), qHash(capture.condition, 7)) << capture.id.toStdString();
        }
    }
}

TEST(MockupCondition, CopyWithReplacesOnlyWhatIsGiven)
{
    const MockupCondition threeButton = pixelCondition().copyWith({.navigation = QStringLiteral("3-button")});
    EXPECT_NE(threeButton, pixelCondition());
    MockupCondition expected = pixelCondition();
    expected.navigation = QStringLiteral("3-button");
    EXPECT_EQ(threeButton, expected);

    const MockupCondition all = pixelCondition().copyWith({.display = MockupDisplay::cover,
                                                  .rotation = MockupRotation::landscapeRight,
                                                  .osBuild = QStringLiteral("b"),
                                                  .sdk = QStringLiteral("s"),
                                                  .navigation = QStringLiteral("n"),
                                                  .windowMode = QStringLiteral("split-left"),
                                                  .foldAngle = 12,
                                                  .splitView = true,
                                                  .innerCamera = true,
                                                  .horizontalToolbar = true});
    // Built from the type's own field defaults, not from the Pixel condition. Zoom and status bar
    // are named on neither side, so the match also requires the Pixel's values for them to equal
    // those defaults.
    EXPECT_EQ(all, (MockupCondition{.display = MockupDisplay::cover,
                                    .rotation = MockupRotation::landscapeRight,
                                    .osBuild = QStringLiteral("b"),
                                    .sdk = QStringLiteral("s"),
                                    .navigation = QStringLiteral("n"),
                                    .windowMode = QStringLiteral("split-left"),
                                    .foldAngle = 12,
                                    .splitView = true,
                                    .innerCamera = true,
                                    .horizontalToolbar = true}));
}

TEST(MockupCondition, CopyKeepsTheZoomShowsTheStatusBarAndCannotClear)
{
    MockupCondition odd = pixelCondition();
    odd.displayZoom = QStringLiteral("zoomed");
    odd.statusBar = QStringLiteral("hidden");
    const MockupCondition copy = odd.copyWith({.rotation = MockupRotation::landscapeLeft});
    EXPECT_EQ(copy.displayZoom, QStringLiteral("zoomed"));
    // The source's hidden bar is not carried over, unlike its zoom. Code that needs another status
    // bar after a copy has to write the field directly.
    EXPECT_EQ(copy.statusBar, QStringLiteral("visible"));

    // An absent change keeps an optional field: nothing clears it.
    const MockupCondition folded = MockupProfiles::galaxyZFlip7().defaultCondition;
    EXPECT_EQ(folded.copyWith({.foldAngle = std::nullopt, .splitView = false}).foldAngle, 180);
    EXPECT_EQ(folded.copyWith({}).navigation, QStringLiteral("gesture"));
}

// Equality is over all twelve fields; a change of any one of them makes another condition.
TEST(MockupCondition, EveryFieldTakesPartInEquality)
{
    // This base has both optional fields set, to gesture and 180 degrees, so resetting either is a
    // real change. The Pixel has no fold angle, and case 8 would change nothing there.
    const MockupCondition base = MockupProfiles::galaxyZFlip7().defaultCondition;
    QList<MockupCondition> variants;
    for (int field = 0; field < 12; ++field) {
        // Starting from a fresh copy keeps a variant one field away from the base. If changes
        // piled up, an ignored field could hide behind an earlier one.
        MockupCondition c = base;
        switch (field) {
        case 0: c.display = MockupDisplay::cover; break;
        case 1: c.rotation = MockupRotation::landscapeLeft; break;
        case 2: c.osBuild += QLatin1Char('x'); break;
        case 3: c.sdk += QLatin1Char('x'); break;
        case 4: c.displayZoom = QStringLiteral("zoomed"); break;
        case 5: c.navigation.reset(); break;
        case 6: c.statusBar = QStringLiteral("hidden"); break;
        case 7: c.windowMode = QStringLiteral("split-left"); break;
        case 8: c.foldAngle.reset(); break;
        case 9: c.splitView = true; break;
        case 10: c.innerCamera = true; break;
        case 11: c.horizontalToolbar = true; break;
        }
        EXPECT_NE(c, base) << "field " << field;
        variants << c;
    }
    // Texts compare exactly, and an absent fold angle is not 0.
    MockupCondition upper = base;
    upper.navigation = QStringLiteral("Gesture");
    EXPECT_NE(upper, base);
    MockupCondition phone = pixelCondition();
    EXPECT_NE(phone, phone.copyWith({.foldAngle = 0}));
    // A fold angle that is not a number equals nothing, not even itself.
    const MockupCondition nan = base.copyWith({.foldAngle = std::numeric_limits<double>::quiet_NaN()});
    // As a result, such a condition put into a hash set could not be found again, because the
    // lookup ends in ==.
    EXPECT_FALSE(nan == nan);
    // The hash tells the variants apart from the base (they go in one hash set).
    QSet<MockupCondition> set(variants.begin(), variants.end());
    set.insert(base);
    // Twelve variants plus the base. A set drops only equal keys, so 13 also shows that the
    // variants differ from one another, which the loop does not check.
    EXPECT_EQ(set.size(), 13);
}

TEST(MockupCondition, NeverEqualToAnotherType)
{
    static_assert(std::is_final_v<MockupCondition>, "a subclass could compare equal as a condition");
    static_assert(!std::equality_comparable_with<MockupCondition, LookAlikeCondition>);
    static_assert(std::equality_comparable<MockupCondition>);
    // Pins the exact text: strings are quoted, an absent fold angle prints as null and enum values
    // carry their type name.
    EXPECT_EQ(pixelCondition().toString(),
              QStringLiteral("MockupCondition(display: MockupDisplay.main, rotation: MockupRotation.portrait, "
                             "osBuild: \"Android 15 (AE3A.240806.043 / 12960925)\", sdk: \"API 35\", displayZoom: \"default\", "
                             "navigation: \"gesture\", statusBar: \"visible\", windowMode: \"fullscreen\", foldAngle: null, "
                             "splitView: false, innerCamera: false, horizontalToolbar: false)"));
}

TEST(MockupInsets, UnionTakesTheLargerSideAndKeepsNaN)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ((MockupInsets{50, 0, 24, 0}).unionWith({50, 0, 0, 3}), (MockupInsets{50, 0, 24, 3}));
    EXPECT_EQ((MockupInsets{1, 2, 3, 4}).unionWith({4, 3, 2, 1}), (MockupInsets{4, 3, 3, 4}));
    // Both orders are tried because a bare std::max keeps NaN only as its first argument: max(NaN,
    // 5) is NaN, but max(5, NaN) is 5.
    for (const auto& [a, b] : {std::pair{MockupInsets{nan, 1, 1, 1}, MockupInsets{5, 1, 1, 1}},
                               std::pair{MockupInsets{5, 1, 1, 1}, MockupInsets{nan, 1, 1, 1}}}) {
        const MockupInsets u = a.unionWith(b);
        EXPECT_TRUE(std::isnan(u.top));
        EXPECT_EQ(u.right, 1);
    }
}

TEST(MockupRotation, DeclarationAndClockwiseOrders)
{
    // The declared number is not the number of quarter turns: landscapeRight is 2 here but has
    // index 3 in the clockwise order below. Use the two helpers rather than a cast.
    EXPECT_EQ(int(MockupRotation::landscapeRight), 2);
    EXPECT_EQ(int(MockupDeviceKind::foldable), 2);
    EXPECT_EQ(toString(MockupRotation::landscapeLeft), QStringLiteral("MockupRotation.landscapeLeft"));
    const MockupRotation clockwise[] = {MockupRotation::portrait, MockupRotation::landscapeLeft, MockupRotation::portraitUpsideDown,
                                        MockupRotation::landscapeRight};
    for (int turns = -5; turns <= 8; ++turns) {
        const MockupRotation rotation = mockupRotationOfQuarterTurns(turns);
        // In C++ the result of % keeps the sign of the dividend, hence the added 4 and the second
        // %. For -5 turns, -5 % 4 is -1, plus 4 is 3, so landscapeRight is expected; 8 turns give
        // 0, portrait.
        EXPECT_EQ(rotation, clockwise[((turns % 4) + 4) % 4]) << turns;
        EXPECT_EQ(mockupQuarterTurns(rotation), ((turns % 4) + 4) % 4) << turns;
    }
}

TEST(MockupProfile, RotationForTurnsBetweenCoverAndInner)
{
    const MockupProfile& duo = MockupProfiles::iphoneDuo();
    const MockupCondition cover = duo.defaultCondition;
    // In these rows the inner display stands one clockwise quarter turn ahead of the cover. Going
    // from cover to inner adds one: landscapeRight is 3, and 3 + 1 wraps to 0, portrait. Going
    // from inner to cover takes one off: portrait is 0, and -1 wraps to 3, landscapeRight. Asking
    // for the display already held changes nothing.
    const struct {
        MockupRotation held;
        MockupDisplay heldDisplay;
        MockupDisplay asked;
        MockupRotation expected;
    } rows[] = {
        {MockupRotation::portrait, MockupDisplay::cover, MockupDisplay::inner, MockupRotation::landscapeLeft},
        {MockupRotation::portrait, MockupDisplay::cover, MockupDisplay::cover, MockupRotation::portrait},
        {MockupRotation::landscapeLeft, MockupDisplay::inner, MockupDisplay::cover, MockupRotation::portrait},
        {MockupRotation::landscapeRight, MockupDisplay::cover, MockupDisplay::inner, MockupRotation::portrait},
        {MockupRotation::portrait, MockupDisplay::inner, MockupDisplay::cover, MockupRotation::landscapeRight},
        {MockupRotation::portraitUpsideDown, MockupDisplay::cover, MockupDisplay::inner, MockupRotation::landscapeRight},
    };
    for (const auto& row : rows) {
        const MockupCondition held = cover.copyWith({.display = row.heldDisplay, .rotation = row.held});
        EXPECT_EQ(duo.rotationFor(held, row.asked), row.expected)
            << toString(row.held).toStdString() << " " << toString(row.asked).toStdString();
    }
    // Without quarter turns between the displays every display follows the condition.
    const MockupCondition flip = MockupProfiles::galaxyZFlip7().defaultCondition.copyWith({.rotation = MockupRotation::landscapeLeft});
    EXPECT_EQ(MockupProfiles::galaxyZFlip7().rotationFor(flip, MockupDisplay::cover), MockupRotation::landscapeLeft);
}
