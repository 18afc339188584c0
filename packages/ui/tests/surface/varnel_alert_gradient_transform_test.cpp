// The alert's colour blend and gradient transform, and the tones that use them.

#include "ui/surface/varnel_alert_gradient_transform.h"
#include "ui/surface/varnel_alert_style.h"

#include <cmath>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// The weight belongs to the first colour, so 0 gives `y` and 1 gives `x`. The inputs have alphas
// 0x80 and 0x40, yet both results are opaque: the blend ignores the alpha it is given.
TEST(VarnelAlertGradientTransform, BlendAtTheEndsGivesEitherColourOpaque)
{
    const QColor x = QColor::fromRgba(0x80FA574E);
    const QColor y = QColor::fromRgba(0x401D2025);
    EXPECT_EQ(VarnelAlertGradientTransform::blend(x, y, 0).rgba(), 0xFF1D2025u);
    EXPECT_EQ(VarnelAlertGradientTransform::blend(x, y, 1).rgba(), 0xFFFA574Eu);
}

// The weight becomes a byte first: 0.07 × 255 = 17.85, so 18, which leaves 237 for the other
// colour. Blue is 100 in both inputs and shows the separate rounding: 100 × 18/255 gives 7, 100 ×
// 237/255 gives 93, and the sum is 100 again.
TEST(VarnelAlertGradientTransform, BlendRoundsEachChannelOnTheByteScale)
{
    // t = 0.07 rounds to 18/255 of the weight; each product is rounded before the sum.
    const QColor mixed = VarnelAlertGradientTransform::blend(QColor(255, 0, 100), QColor(0, 255, 100), 0.07);
    EXPECT_EQ(mixed.red(), 18);    // round(255 × 0.07) + 0
    EXPECT_EQ(mixed.green(), 237); // round(255 × (1 − 18/255)) = 237
    EXPECT_EQ(mixed.blue(), 7 + 93);
    EXPECT_EQ(mixed.alpha(), 255);
}

// Maps single points through the matrix, first with the default angle on a square and then with 0°
// and 90° on a wide box, where the scale depends on the box's sides.
TEST(VarnelAlertGradientTransform, TurnsASquaresGradientOntoItsDiagonal)
{
    const QRectF square(0, 0, 100, 100);
    const QMatrix4x4 m = VarnelAlertGradientTransform().transform(square);
    // The centre stays; a point above it turns by 45° and moves √2 times as far.
    const QPointF centre = m.map(QPointF(50, 50));
    EXPECT_NEAR(centre.x(), 50, 1e-4);
    EXPECT_NEAR(centre.y(), 50, 1e-4);
    // The middle of the top edge, (50, 0), lands on the corner (100, 0). As y grows downwards, the
    // angle of -45° points up and to the right.
    const QPointF up = m.map(QPointF(50, 0));
    EXPECT_NEAR(std::hypot(up.x() - 50, up.y() - 50), 50 * std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(std::atan2(up.y() - 50, up.x() - 50) * 180 / M_PI, -45, 1e-3);

    // The box does not start at the origin, so a transform that turned about (0, 0) and not about
    // the box's centre (160, 70) would fail here.
    const QRectF wide(10, 20, 300, 100);
    const QMatrix4x4 flat = VarnelAlertGradientTransform(0.0).transform(wide);
    const QPointF top = flat.map(QPointF(wide.center().x(), 20));
    EXPECT_NEAR(top.x(), wide.center().x(), 1e-3) << "angle 0 neither turns nor scales";
    EXPECT_NEAR(top.y(), 20, 1e-3);
    // The point 50 above the centre turns to the right and is stretched by 300 / 100 = 3, so it
    // lands 150 from the centre, on the right edge at (310, 70).
    const QPointF turned = VarnelAlertGradientTransform(90.0).transform(wide).map(QPointF(wide.center().x(), 20));
    EXPECT_NEAR(turned.x(), wide.center().x() + 50 * 3, 1e-3) << "at 90° the scale is w / h";
    EXPECT_NEAR(turned.y(), wide.center().y(), 1e-3);
}

TEST(VarnelAlertTone, EachToneHasItsAccentIconAndKitVariant)
{
    struct Case {
        VarnelAlertTone tone;
        quint32 accent;
        QString letter;
        QString picture;
        vexa_core::CoreAlertVariant variant;
    };
    // Each tone has either a letter or a picture as its icon, with the other left empty. The
    // danger tone maps to the kit's destructive variant.
    const Case cases[] = {
            {VarnelAlertTone::info, 0xFF4395F5, "i", "", vexa_core::CoreAlertVariant::info},
            {VarnelAlertTone::success, 0xFF35A759, "", "assets/alerts/check.svg", vexa_core::CoreAlertVariant::success},
            {VarnelAlertTone::warning, 0xFFE7A719, "!", "", vexa_core::CoreAlertVariant::warning},
            {VarnelAlertTone::danger, 0xFFFA574E, "", "assets/alerts/x.svg", vexa_core::CoreAlertVariant::destructive},
    };
    for (const Case& c : cases) {
        const VarnelAlertLook look = resolveVarnelAlert(c.tone);
        EXPECT_EQ(look.accent.rgba(), c.accent);
        EXPECT_EQ(look.frameColor.rgb(), look.accent.rgb());
        // The tolerance is below one alpha step (1/255, about 0.0039), so it absorbs rounding but
        // not a neighbouring value.
        EXPECT_NEAR(look.frameColor.alphaF(), 0.16, 0.003);
        EXPECT_EQ(look.iconText, c.letter);
        EXPECT_EQ(look.iconAsset, c.picture);
        EXPECT_EQ(look.kitVariant, int(c.variant));
        ASSERT_EQ(look.colors.size(), 4);
        const VarnelAlertToneColors& colours = colorsOf(c.tone);
        const QColor surface = QColor::fromRgba(0xFF1D2025);
        // The order of the blends matters: a fifth of the tone's gradient colour goes over the
        // surface first, then 7% of the accent goes over that result. The last stop leaves out the
        // gradient colour.
        EXPECT_EQ(look.colors[0], VarnelAlertGradientTransform::blend(
                                          colours.accent, VarnelAlertGradientTransform::blend(colours.gradient, surface, 0.2),
                                          0.07));
        EXPECT_EQ(look.colors[3], VarnelAlertGradientTransform::blend(colours.accent, surface, 0.07))
                << "the top is the plain surface lightly tinted";
    }
    // The kit style is built separately from the look, so one tone's title colour, sizes and line
    // height are checked on it too.
    const vexa_core::CoreAlertStyle kit = varnelAlertKitStyle(VarnelAlertTone::danger);
    EXPECT_EQ(kit.titleColor->value(), 0xFFFD9286u);
    EXPECT_EQ(kit.minHeight, 0);
    EXPECT_EQ(kit.titleStyle->fontSize, 15);
    EXPECT_EQ(kit.descriptionStyle->lineHeight, 1.5);
}

} // namespace
} // namespace varnel::ui
