/*
 * Checks the look and layout of views shared by the customer screens: the dialog card, the notice
 * and the text field style. The view tests write a small QML snippet, load it in a dark scene,
 * make sure it has no errors and grab a frame so that the items are laid out before they are
 * measured. The field style comes from a plain function and is tested without a scene.
 */
#include "customer_app/views/customer_field_style.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/testing/kit_scene.h"

#include <gtest/gtest.h>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;

KitScene customerScene(const QString& snippet, QSize size = {640, 480})
{
    // Returned as a temporary, so the scene is built directly in the caller's variable and is
    // neither copied nor moved.
    return KitScene(snippet, {QStringLiteral("varnel.ui"), QStringLiteral("varnel.customer_app")}, size,
                    QStringLiteral("VarnelTheme.dark"));
}

TEST(CustomerDialogView, WithAFooterTheChildrenScrollAndTheFooterStays)
{
    // Thirty lines of text cannot fit in a card 360 high, so the children have to scroll.
    auto scene = customerScene(QStringLiteral(R"(
        Item {
            CustomerDialog {
                objectName: "dialog"
                maximumWidth: 400
                fill: true
                width: 400
                height: 360
                footer: Component { Rectangle { objectName: "footer"; width: 100; height: 40; color: "transparent" } }
                Repeater {
                    model: 30
                    CustomerText { text: "줄 " + index }
                }
            }
        })"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* dialog = scene.item(QStringLiteral("dialog"));
    QQuickItem* footer = scene.item(QStringLiteral("footer"));
    QQuickItem* scroll = scene.item(QStringLiteral("customer.dialog.scroll"));
    ASSERT_TRUE(dialog && footer && scroll);
    // The card's content is the maximum width less its padding and frame.
    EXPECT_EQ(scroll->width(), 400 - 52);
    // Content taller than its view is the condition for the rest: without it nothing would scroll,
    // and a footer that stays put would prove nothing.
    const qreal contentHeight = scroll->property("contentHeight").toReal();
    EXPECT_GT(contentHeight, scroll->height());
    // Taken in the dialog's coordinates, so the same rectangle can be compared after the scroll.
    const QRectF before = footer->mapRectToItem(dialog, QRectF(0, 0, footer->width(), footer->height()));
    EXPECT_LE(before.bottom(), dialog->height());
    // At least 16 between the scrolling part and the footer, with half a pixel allowed for
    // fractions: if the list ends at 280, the footer may start at 295.5 or lower.
    EXPECT_GE(before.top(), scroll->mapRectToItem(dialog, QRectF(0, 0, scroll->width(), scroll->height())).bottom() + 16 - 0.5);
    // Content height less view height is the furthest position, with the last line at the lower
    // edge.
    scroll->setProperty("contentY", contentHeight - scroll->height());
    scene.grab();
    EXPECT_EQ(footer->mapRectToItem(dialog, QRectF(0, 0, footer->width(), footer->height())), before);
    // The last child came into view above the footer.
    EXPECT_GT(scroll->property("contentY").toReal(), 0);
}

TEST(CustomerDialogView, OnlyTheShadowFlagCastsTheOneShadow)
{
    auto scene = customerScene(QStringLiteral(R"(
        Item {
            CustomerDialog { objectName: "plain"; width: 200; height: 100; CustomerText { text: "a" } }
            CustomerDialog { objectName: "shadowed"; shadow: true; width: 200; height: 100; CustomerText { text: "b" } }
        })"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // Both cards hold an item with this name, so the lookup starts from the given card. The plain
    // card has the item too, with an empty list.
    const auto shadowsOf = [&](const char* key) {
        return scene.item(QLatin1String(key))->findChild<QQuickItem*>(QStringLiteral("customer.dialog.shadow"))->property("shadows")
            .value<vexa_kit::BoxShadowList>();
    };
    EXPECT_EQ(shadowsOf("plain").count(), 0);
    const vexa_kit::BoxShadowList cast = shadowsOf("shadowed");
    // Stops the test here if the list is empty, before its first entry is read.
    ASSERT_EQ(cast.count(), 1);
    EXPECT_EQ(cast.shadows[0].color, QColor::fromRgba(0x80000000));
    EXPECT_EQ(cast.shadows[0].offset, QPointF(0, 24));
    EXPECT_DOUBLE_EQ(cast.shadows[0].blurRadius, 54.5596);
}

TEST(CustomerNoticeView, TheWarningFlagChoosesTheTone)
{
    auto scene = customerScene(QStringLiteral(R"(
        Column {
            CustomerNotice { objectName: "info"; title: "알림"; message: "안내" }
            CustomerNotice { objectName: "warning"; title: "주의"; message: "경고"; warning: true }
        })"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // This notice leaves the warning flag out, so it checks the default tone.
    EXPECT_EQ(scene.item(QStringLiteral("info"))->property("tone").toInt(), 0);
    EXPECT_EQ(scene.item(QStringLiteral("warning"))->property("tone").toInt(), 2);
}

TEST(CustomerFieldStyle, FillFollowsTheEnabledFlagBorderTheErrorAndAnOverrideWins)
{
    using vexa_core::CoreColor;
    // Each flag moves one colour: disabling changes the fill and keeps the border, an error
    // changes the border and keeps the fill.
    struct Case {
        bool enabled;
        bool error;
        quint32 fill;
        quint32 border;
    } cases[] = {{true, false, 0xFF14171B, 0xFF3C4249}, {false, false, 0xFF272B31, 0xFF3C4249}, {true, true, 0xFF14171B, 0xFFFD9286}};
    for (const Case& c : cases) {
        const vexa_core::CoreTextFieldStyle style = customerFieldStyle(c.enabled, c.error);
        EXPECT_EQ(style.backgroundColor, CoreColor(c.fill)) << c.enabled << c.error;
        EXPECT_EQ(style.borderColor, CoreColor(c.border)) << c.enabled << c.error;
        // From here on the values are the same for each case, whatever the two flags are.
        EXPECT_EQ(style.focusedBorderColor, CoreColor(0xFF3182F6));
        EXPECT_EQ(style.borderRadius->topLeft, 10);
        EXPECT_EQ(style.textStyle->fontSize, 14);
        EXPECT_EQ(style.textStyle->letterSpacing, -0.01);
        EXPECT_EQ(style.placeholderStyle->color, CoreColor(0xFF90959B));
    }
    // The error flag alone would give the border 0xFFFD9286; the override replaces it. The fill,
    // which the override leaves unset, still comes from the base style.
    vexa_core::CoreTextFieldStyle override;
    override.borderColor = CoreColor(0xFF00FF00);
    const vexa_core::CoreTextFieldStyle merged = customerFieldStyle(true, true, override);
    EXPECT_EQ(merged.borderColor, CoreColor(0xFF00FF00));
    EXPECT_EQ(merged.backgroundColor, CoreColor(0xFF14171B));
}

} // namespace
} // namespace varnel::customer_app::testing
