// The alert in a scene: its parts by key, the gaps that only a present action or dismiss button
// opens, a custom icon under the variant's icon theme, a long title that grows the box, the role
// it is announced with, and a gallery of the five variants.

#include "vexa_kit/alert/alert_style.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Looks only below the given alert. Several alerts in one scene contain parts with the same names,
// and a search of the whole window would return the first alert's part. The result is null when
// the alert has no such part.
QQuickItem* alertPart(QQuickItem* alert, const char* part)
{
    return alert->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.alert.") + QLatin1String(part));
}

// Three alerts of equal width differ only in what follows the texts, so the texts' width shows
// exactly what each extra part takes away.
TEST(AlertView, GapsOpenOnlyForAPresentActionOrDismissButton)
{
    KitScene scene(R"(
        Column {
            width: 400
            spacing: 8
            Alert { objectName: "bare"; width: 400; title: "Saved"; variant: AlertStyle.Success }
            Alert {
                objectName: "acted"; width: 400; title: "Saved"; variant: AlertStyle.Success
                action: Component { Item { implicitWidth: 50; implicitHeight: 20 } }
            }
            Alert {
                objectName: "dismissible"; width: 400; title: "Saved"; variant: AlertStyle.Success
                property int dismissed: 0
                onDismiss: dismissed += 1
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Rendering once settles the layout, which the widths below depend on.
    scene.grab();
    QQuickItem* bare = scene.item("bare");
    QQuickItem* acted = scene.item("acted");
    QQuickItem* dismissible = scene.item("dismissible");

    // The row is 400 - 16 - 12 = 372 wide, and the bare alert's texts get 372 - 18 - 12 = 342. The
    // other two alerts are measured against this same row width.
    const double rowWidth = alertPart(bare, "row")->width();
    EXPECT_EQ(rowWidth, 400 - 16 - 12) << "padding start 16, end 12";
    EXPECT_EQ(alertPart(bare, "texts")->width(), rowWidth - 18 - 12) << "the 18-px icon and one gap";
    EXPECT_FALSE(alertPart(bare, "dismissButton"));
    // Without an `onDismiss` handler the alert is not dismissible; connecting one is all that the
    // third alert does to get its button.
    EXPECT_FALSE(bare->property("dismissible").toBool());

    // The 50-px action costs its own width and a second 12-px gap: 342 - 12 - 50 = 280.
    EXPECT_EQ(alertPart(acted, "texts")->width(), rowWidth - 18 - 12 - 12 - 50);
    EXPECT_FALSE(alertPart(acted, "dismissButton"));

    ASSERT_TRUE(dismissible->property("dismissible").toBool());
    QQuickItem* button = alertPart(dismissible, "dismissButton");
    ASSERT_TRUE(button);
    // The button's width is read from the scene instead of fixed here, so only the extra gap is
    // asserted.
    EXPECT_EQ(alertPart(dismissible, "texts")->width(), rowWidth - 18 - 12 - 12 - button->width());
    QQuickItem* x = button->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.button.leading"));
    EXPECT_EQ(x->width(), 16) << "the x icon at the dismiss style's size";
    // `pressed` is invoked by name, so the test needs no pointer position; the handler's counter
    // going from 0 to 1 shows that it reaches `dismiss` once.
    QMetaObject::invokeMethod(button, "pressed");
    EXPECT_EQ(dismissible->property("dismissed").toInt(), 1);

    // The button is named by the kit's dismiss label.
    QQuickItem* named = alertPart(dismissible, "dismissLabel");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(named)->text(QAccessible::Name), QStringLiteral("Dismiss"));
}

TEST(AlertView, ACustomIconTakesTheVariantsIconColourAtItsSize)
{
    // The custom item copies the icon theme it finds itself under into properties, which lets C++
    // read the attached values after loading.
    KitScene scene(R"(
        Alert {
            objectName: "alert"; width: 400; title: "Careful"; variant: AlertStyle.Warning
            icon: Component {
                Item {
                    objectName: "custom"
                    implicitWidth: 10; implicitHeight: 10
                    property real themeSize: IconThemeScope.size
                    property color themeColour: IconThemeScope.color
                }
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* custom = scene.item("custom");
    ASSERT_TRUE(custom);
    auto* look = AlertStyle::of(scene.item("alert"));
    ASSERT_TRUE(look);
    // The item's own implicit size is 10, so 18 can only come from the icon theme that the alert
    // sets around it.
    EXPECT_EQ(custom->property("themeSize").toDouble(), 18);
    // Compared with the alert's resolved look rather than a literal, so the check holds whatever
    // colour the variant has.
    EXPECT_EQ(custom->property("themeColour").value<QColor>(), look->value().iconColor);
    EXPECT_FALSE(scene.item("varnel.vexa_kit.alert.icon")) << "the variant's icon gives way";
}

TEST(AlertView, ALongTitleWrapsAndGrowsTheAlertPastItsLeastHeight)
{
    // The long alert's description contains markup to check that it is shown as plain text and not
    // interpreted as rich text.
    KitScene scene(R"(
        Column {
            Alert { objectName: "short"; width: 300; title: "Short"; variant: AlertStyle.Info }
            Alert {
                objectName: "long"; width: 300; variant: AlertStyle.Info
                title: "A title long enough that it cannot possibly fit on one line of a three hundred pixel alert box"
                description: "<b>kept as typed</b>"
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Line count and heights are read after a render, once the title has wrapped at the 300-px
    // width.
    scene.grab();
    EXPECT_EQ(scene.item("short")->height(), 64) << "the least height";
    QQuickItem* longAlert = scene.item("long");
    auto* title = qobject_cast<QQuickItem*>(alertPart(longAlert, "title"));
    EXPECT_GT(title->property("lineCount").toInt(), 1);
    // The short alert sits exactly at 64, so that value is a lower bound, which taller content
    // exceeds.
    EXPECT_GT(longAlert->height(), 64);
    EXPECT_EQ(alertPart(longAlert, "description")->property("textFormat").toInt(), int(Qt::PlainText));
}

TEST(AlertView, IsAnnouncedWithTheVariantsRoleAndTitle)
{
    KitScene scene(R"(
        Column {
            Alert { objectName: "neutral"; width: 300; title: "Note" }
            Alert { objectName: "destructive"; width: 300; title: "Failed"; variant: AlertStyle.Destructive }
            Alert { objectName: "info"; width: 300; title: "Heads up"; variant: AlertStyle.Info }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Finds the item that carries role and name inside one alert. The key must exist, since the
    // found alert is used without a null check.
    const auto semantics = [&](const char* key) {
        return scene.item(QLatin1String(key))->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.alert.semantics"));
    };
    // This alert sets no variant, so the empty role also shows that neutral is the default.
    EXPECT_EQ(semantics("neutral")->property("role").toString(), QString());
    EXPECT_EQ(semantics("destructive")->property("role").toString(), QStringLiteral("alert"));
    EXPECT_EQ(semantics("info")->property("role").toString(), QStringLiteral("status"));
    // The accessible name is the title, read through Qt's accessibility interface as a screen
    // reader would get it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(semantics("destructive"))->text(QAccessible::Name),
              QStringLiteral("Failed"));
}

TEST(AlertView, GalleryOfTheFiveVariants)
{
    // Declared before the scene so that it is installed first and, by reverse destruction order,
    // uninstalled only after the scene is gone.
    ManualAnimationDriver animations;
    KitScene scene(R"(
        Column {
            x: 16; y: 16; spacing: 8
            Alert { width: 520; title: "Neutral"; description: "Nothing needs doing." }
            Alert { width: 520; title: "Info"; description: "A new version is ready."; variant: AlertStyle.Info; onDismiss: {} }
            Alert { width: 520; title: "Success"; variant: AlertStyle.Success }
            Alert { width: 520; title: "Warning"; description: "The disk is nearly full."; variant: AlertStyle.Warning }
            Alert { width: 520; title: "Destructive"; description: "The file could not be read."; variant: AlertStyle.Destructive; onDismiss: {} }
        })",
                   {}, {560, 520});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Checked before the screenshots, so it covers the warnings raised while the gallery was
    // created; the call also empties the list.
    EXPECT_TRUE(scene.takeWarnings().isEmpty());
    // The dismiss buttons' boxes animate into each theme's colours.
    scene.saveScreenshots(QStringLiteral("alert_gallery"), animations);
}

} // namespace
} // namespace varnel::vexa_kit
