// The dialog page: a dialog shown on the window's overlay reads the theme where it was opened and is
// kept 16 logical pixels times that theme's scaling from the edges.

#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/theme/theme_scope.h"
#include "vexa_kit/window/dialog_page_style.h"

#include <QDir>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Measures a dialog in a popup and compares its colours with the theme around the place where the
// popup is written. The popup is shown on the window's overlay, so its visual parents do not
// include the dark ThemeScope, and the page has to carry that theme across.
constexpr auto kDialogScene = R"(
ThemeScope {
    objectName: "opener"
    anchors.fill: parent
    theme: ThemePresets.dark
    T.Popup {
        objectName: "popup"
        parent: T.Overlay.overlay
        width: 300
        height: 200
        padding: 0
        visible: true
        DialogPage {
            anchors.fill: parent
            Rectangle { objectName: "dialog"; anchors.fill: parent; color: Theme.data ? Theme.data.surface : "transparent" }
        }
    }
}
)";

TEST(DialogPage, ShowsTheOpenersThemeAndKeepsSixteenTimesItsScalingFromTheEdges)
{
    KitScene scene(QString::fromLatin1(kDialogScene), {"QtQuick.Templates as T"});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* dialog = scene.item("dialog");
    ASSERT_TRUE(dialog);
    auto* opener = scene.find<ThemeScope>("opener");
    EXPECT_EQ(Theme::maybeOf(dialog), opener->theme()->themeData()) << "the opener's dark theme, not the window's";
    EXPECT_EQ(dialog->property("color").value<QColor>(), opener->theme()->surface());
    scene.grab();
    // The popup is 300 by 200 without padding. A margin of 16 on each side leaves 300 - 32 = 268
    // by 200 - 32 = 168.
    EXPECT_EQ(QRectF(dialog->mapToItem(dialog->parentItem()->parentItem(), QPointF()), dialog->size()), QRectF(16, 16, 268, 168));

    // Changes the theme while the dialog is open, which must move it at once: 16 * 1.25 = 20,
    // leaving 260 by 160.
    opener->publish(opener->theme()->themeData().copyWith({.scaling = 1.25}));
    scene.grab();
    EXPECT_EQ(QRectF(dialog->mapToItem(dialog->parentItem()->parentItem(), QPointF()), dialog->size()), QRectF(20, 20, 260, 160));
    // Saving an image does not create missing folders.
    QDir().mkpath(QStringLiteral("screenshots"));
    scene.grab().save(QStringLiteral("screenshots/dialog-page.png"));
    EXPECT_EQ(resolveDialogPage(ThemeData::fromCore(vexa_core::CoreThemePresets::light())).outerMargin, 16);
}

} // namespace
} // namespace varnel::vexa_kit
