// The application button: its look by height and flags, and in a scene the kit button it restyles,
// the label seat, and presses that only a handler enables.

#include "ui/surface/varnel_button_style.h"
#include "vexa_kit/button/button_style.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// The height is the one size a caller gives, and the other measures follow from it. Only the menu
// row flag changes them further.
TEST(VarnelButtonLook, HeightSetsRadiusPaddingAndTextSize)
{
    struct Case {
        double height, radius, padding, text;
    };
    // The measures do not change at the same heights: 32 and 36 share radius and padding but
    // differ in text size, while 40 and 48 share the padding and differ in radius and text. The
    // gap stays 6 throughout.
    for (const Case& c : {Case{32, 8, 12, 13}, Case{36, 8, 12, 14}, Case{40, 10, 16, 14}, Case{48, 12, 16, 16}}) {
        const VarnelButtonLook look = resolveVarnelButton({.height = c.height});
        EXPECT_EQ(look.radius, c.radius) << c.height;
        EXPECT_EQ(look.horizontalPadding, c.padding) << c.height;
        EXPECT_EQ(look.fontSize, c.text) << c.height;
        EXPECT_EQ(look.gap, 6);
    }
    // A menu row overrides what the height gives: at 40 the padding would be 16 and the gap 6, and
    // both become 10.
    const VarnelButtonLook menu = resolveVarnelButton({.height = 40, .menuRow = true});
    EXPECT_EQ(menu.horizontalPadding, 10);
    EXPECT_EQ(menu.gap, 10);
}

// The resolver knows just the `enabled` flag; the view test below shows that a missing handler
// leads to the same disabled colours.
TEST(VarnelButtonLook, WithoutAHandlerItLooksDisabledWhateverItsFlags)
{
    struct Case {
        VarnelButtonInputs in;
        quint32 background, foreground;
    };
    // The rows give the order of the flags. Destructive wins over primary, and disabled wins over
    // both, so those two end in the same colours. Quiet removes the background alone: the
    // foreground still follows destructive or disabled.
    const Case cases[] = {
            {{.primary = true}, 0xFFF4F5F6, 0xFF14171B},
            {{.destructive = true}, 0xFF3A1D22, 0xFFFD9286},
            {{.primary = true, .destructive = true}, 0xFF3A1D22, 0xFFFD9286},
            {{}, 0xFF3C4249, 0xFFF4F5F6},
            {{.enabled = false, .primary = true}, 0xFF272B31, 0xFF6F757C},
            {{.enabled = false, .destructive = true}, 0xFF272B31, 0xFF6F757C},
            {{.quiet = true}, 0x00000000, 0xFFF4F5F6},
            {{.enabled = false, .quiet = true}, 0x00000000, 0xFF6F757C},
            {{.destructive = true, .quiet = true}, 0x00000000, 0xFFFD9286},
    };
    for (const Case& c : cases) {
        const VarnelButtonLook look = resolveVarnelButton(c.in);
        // The message prints the resolved foreground to help tell which row failed.
        EXPECT_EQ(look.background.rgba(), c.background) << look.foreground.name().toStdString();
        EXPECT_EQ(look.foreground.rgba(), c.foreground);
    }
}

// The inset widens the seat around a label, so with no text it has to be 0, or an empty button
// would be slightly wider than its padding.
TEST(VarnelButtonLook, AnEmptyLabelGetsNoSeatInset)
{
    EXPECT_DOUBLE_EQ(resolveVarnelButton({.height = 48}).seatInset, 0.08);
    EXPECT_EQ(resolveVarnelButton({.height = 48, .emptyLabel = true}).seatInset, 0);
}

TEST(VarnelButtonView, RestylesTheKitButtonAndPressesOnlyWithAHandler)
{
    // The kit button's box animates into its first colours; the test lets it settle.
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene scene(R"(
        Column {
            spacing: 8
            VarnelButton { objectName: "plain"; label: "Open"; primary: true }
            VarnelButton {
                objectName: "live"; label: "Open"; primary: true; height: 40
                property int presses: 0
                onPressed: presses += 1
            }
            VarnelButton { objectName: "empty"; label: ""; height: 32; onPressed: {} }
            Item {
                width: 300; height: 48
                VarnelButton { objectName: "wide"; label: "Continue"; fullWidth: true; height: 48; onPressed: {} }
            }
        })",
                             {QStringLiteral("varnel.ui")}, {640, 360}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // Time moves only when the test advances it, so this steps the colour animation on, and the
    // second grab draws the settled box. Reading the colours before this could give a value from
    // midway.
    animations.advance(200);
    scene.grab();

    QQuickItem* plain = scene.item("plain");
    // Primary is set but `onPressed` is not, so the button must be unpressable and take the
    // disabled colours checked next, not the primary ones.
    EXPECT_FALSE(plain->property("pressable").toBool());
    QQuickItem* plainBox = plain->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.button.box"));
    ASSERT_TRUE(plainBox);
    EXPECT_EQ(plainBox->property("color").value<QColor>().rgba(), 0xFF272B31u);
    QQuickItem* plainLabel = plain->findChild<QQuickItem*>(QStringLiteral("varnel.ui.button.label"));
    EXPECT_EQ(plainLabel->property("color").value<QColor>().rgba(), 0xFF6F757C);
    EXPECT_EQ(plain->height(), 36);

    QQuickItem* live = scene.item("live");
    QQuickItem* kit = live->findChild<QQuickItem*>(QStringLiteral("varnel.ui.button.kit"));
    // The box is searched for within this button, as the other buttons in the scene contain a kit
    // box with the same name.
    QQuickItem* liveBox = live->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.button.box"));
    EXPECT_EQ(liveBox->property("color").value<QColor>().rgba(), 0xFFF4F5F6u);
    EXPECT_EQ(liveBox->property("radius").toDouble(), 10);
    QQuickItem* liveLabel = live->findChild<QQuickItem*>(QStringLiteral("varnel.ui.button.label"));
    EXPECT_EQ(liveLabel->property("color").value<QColor>().rgba(), 0xFF14171B);
    EXPECT_EQ(liveLabel->property("font").value<QFont>().pixelSize(), 14);
    EXPECT_EQ(liveLabel->property("font").value<QFont>().weight(), QFont::Medium);
    QQuickItem* seat = live->findChild<QQuickItem*>(QStringLiteral("varnel.button.label-seat"));
    ASSERT_TRUE(seat);
    // The seat is the label's width plus the inset on both sides, rounded up to a whole pixel. A
    // label 34.5 wide, for example, gives 34.64 and so a seat of 35. The inset is 0.07 here, at 14
    // px text, against 0.08 at 16 px.
    EXPECT_EQ(seat->width(), std::ceil(liveLabel->implicitWidth() + 2 * 0.07));
    EXPECT_EQ(live->width(), seat->width() + 2 * 16) << "padding 16 at each side of the seat";
    // Emits the kit button's signal directly, without mouse events, so this checks only that the
    // outer button passes the press on to its own handler.
    QMetaObject::invokeMethod(kit, "pressed");
    EXPECT_EQ(live->property("presses").toInt(), 1);

    QQuickItem* emptySeat = scene.item("empty")->findChild<QQuickItem*>(QStringLiteral("varnel.button.label-seat"));
    // With neither text nor inset the seat shrinks to nothing, so the width is the padding alone:
    // 12 on each side at height 32, or 24.
    EXPECT_EQ(emptySeat->width(), 0);
    EXPECT_EQ(scene.item("empty")->width(), 2 * 12);

    QQuickItem* wide = scene.item("wide");
    // The full-width button takes the 300 of the Item around it and not the width of its label.
    EXPECT_EQ(wide->width(), 300);
    QQuickItem* wideSeat = wide->findChild<QQuickItem*>(QStringLiteral("varnel.button.label-seat"));
    // The seat's middle is mapped into the button, where it should be at half of 300. The
    // tolerance of 1 leaves room for the seat's rounding to whole pixels.
    const QPointF seatCentre = wideSeat->mapToItem(wide, QPointF(wideSeat->width() / 2, 0));
    EXPECT_NEAR(seatCentre.x(), 150, 1) << "centred in a full-width button";
}

} // namespace
} // namespace varnel::ui
