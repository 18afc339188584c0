// The application's alert and panel in a scene under the application theme: the tone icon, the
// kit variant and texts the alert hands on, the panel's surface record, and a gallery of the four
// button heights, the four alert tones and the kit alert's five variants.

#include "ui/surface/varnel_panel_style.h"
#include "vexa_kit/alert/alert_style.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QDir>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// Wraps a QML snippet in a scene that imports varnel.ui and runs under VarnelTheme.dark, so
// snippets carry no import lines of their own. The ARGB values the tests expect are those of the
// dark palette; another theme expression here would break them.
vexa_kit::KitScene uiScene(const QString& snippet, QSize size = {640, 360})
{
    return vexa_kit::KitScene(snippet, {QStringLiteral("varnel.ui")}, size, QStringLiteral("VarnelTheme.dark"));
}

// Searches all descendants of the item by object name and gives null when there is none. Starting
// at one alert matters, because two alerts in a scene contain parts with the same names and a
// search from the root could return the other alert's part.
QQuickItem* under(QQuickItem* item, const char* key)
{
    return item->findChild<QQuickItem*>(QLatin1String(key));
}

// Puts a Warning and a Danger alert side by side because the two tones take different paths:
// Warning draws a letter in its circle, Danger draws a picture.
TEST(VarnelAlertView, TheToneIconAndKitVariantFollowTheTone)
{
    // The warning's message contains markup on purpose. It gives the plain text check below
    // something that would be drawn differently if the text were read as rich text.
    auto scene = uiScene(R"(
        Column {
            spacing: 8
            VarnelAlert { objectName: "warning"; width: 420; tone: VarnelAlertStyle.Warning; title: "Low disk"; message: "<i>Free</i> some space." }
            VarnelAlert { objectName: "danger"; width: 420; tone: VarnelAlertStyle.Danger; title: "Failed"; message: "The build stopped." }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Positioners such as Column place their children when the scene is polished, so a frame is
    // drawn before any position or width is read.
    scene.grab();

    QQuickItem* warning = scene.item("warning");
    QQuickItem* circle = under(warning, "varnel.ui.alert.toneIcon");
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->property("color").value<QColor>().rgba(), 0xFFE7A719u);
    EXPECT_EQ(circle->width(), 28);
    // The letter and the picture both exist in every tone checked here; only their visibility
    // tells which one is shown. A check that the item is found would therefore prove nothing.
    QQuickItem* letter = under(warning, "varnel.ui.alert.letter");
    EXPECT_TRUE(letter->isVisible());
    EXPECT_EQ(letter->property("text").toString(), QStringLiteral("!"));
    EXPECT_FALSE(under(warning, "varnel.ui.alert.picture")->isVisible());
    QQuickItem* kitWarning = under(warning, "varnel.ui.alert.kit");
    EXPECT_EQ(vexa_kit::AlertStyle::of(kitWarning)->variant(), vexa_kit::AlertStyle::Warning);
    // This title belongs to the kit's alert, not to the application's wrapper, so its colour and
    // size show that the wrapper's values reach the kit.
    QQuickItem* title = under(warning, "varnel.vexa_kit.alert.title");
    EXPECT_EQ(title->property("color").value<QColor>().rgba(), 0xFFE7A719u);
    EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), 15);
    QQuickItem* message = under(warning, "varnel.vexa_kit.alert.description");
    EXPECT_EQ(message->property("color").value<QColor>().rgba(), 0xFFB1B5BAu);
    EXPECT_EQ(message->property("textFormat").toInt(), int(Qt::PlainText));
    // The circle's origin is mapped into the row so that both positions are in the same
    // coordinates, however deep the circle sits. The difference is the 28 wide icon plus the gap:
    // 44.
    EXPECT_EQ(under(warning, "varnel.vexa_kit.alert.texts")->x() - circle->mapToItem(under(warning, "varnel.vexa_kit.alert.row"), QPointF()).x(),
              28 + 16)
            << "16 between the icon and the texts";

    QQuickItem* danger = scene.item("danger");
    // The names differ between the two enums: the application's Danger becomes the kit's
    // Destructive, while Warning keeps its name.
    EXPECT_EQ(vexa_kit::AlertStyle::of(under(danger, "varnel.ui.alert.kit"))->variant(), vexa_kit::AlertStyle::Destructive);
    EXPECT_EQ(under(danger, "varnel.ui.alert.toneIcon")->property("color").value<QColor>().rgba(), 0xFFFA574Eu);
    QQuickItem* picture = under(danger, "varnel.ui.alert.picture");
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->property("source").toString(), QStringLiteral("assets/alerts/x.svg"));
    // The source string would be the same if the file were absent, so the painter's own valid flag
    // is checked as well.
    EXPECT_TRUE(under(picture, "varnel.ui.asset.painter")->property("valid").toBool()) << "the picture ships";
    EXPECT_FALSE(under(danger, "varnel.ui.alert.letter")->isVisible());
}

TEST(VarnelPanelView, HandsItsFieldsToTheSurfaceWithoutShadow)
{
    // The first panel sets one padding for all sides, the second only left and top. That makes
    // sides that were left out visible in the measured widths.
    auto scene = uiScene(R"(
        Column {
            spacing: 8
            VarnelPanel {
                objectName: "page"; padding: 20; color: "#1D2025"; radius: 16
                Item { width: 100; height: 40 }
            }
            VarnelPanel {
                objectName: "nested"; leftPadding: 12; topPadding: 8; color: "#272B31"; radius: 12; outlined: true
                Item { width: 50; height: 10 }
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The card moves to its first look over its change time.
    scene.grab();
    scene.step(std::chrono::milliseconds(0));
    scene.step(std::chrono::milliseconds(250));
    scene.grab();
    QQuickItem* page = scene.item("page");
    // The content is 100 by 40 with 20 on each side: 100 + 2 * 20 = 140 and 40 + 2 * 20 = 80.
    EXPECT_EQ(page->width(), 140);
    EXPECT_EQ(page->height(), 80);
    // The search is by type alone, which works because this panel is not the parent of the other
    // one.
    auto* pageLook = page->findChild<vexa_kit::OutlinedContainerStyle*>();
    ASSERT_TRUE(pageLook);
    EXPECT_EQ(pageLook->value().borderWidth, 0);
    EXPECT_TRUE(pageLook->value().shadows.isEmpty());

    // The outlined look is resolved directly from values like those of the nested panel, without a
    // scene. QMarginsF takes left, top, right, bottom, so 12 and 8 are the left and top padding.
    const vexa_core::CoreCardStyle outlined =
            resolveVarnelPanel({.padding = QMarginsF(12, 8, 0, 0), .color = QColor::fromRgba(0xFF272B31), .radius = 12,
                                .outlined = true});
    EXPECT_EQ(outlined.borderWidth, 1);
    EXPECT_EQ(outlined.borderColor->value(), 0xFF31353Cu);
    EXPECT_EQ(outlined.borderRadius, (vexa_core::CoreBorderRadius{12, 12, 12, 12}));
    EXPECT_EQ(outlined.elevation, vexa_core::CoreCardElevation::none);
    // The shadow must be set to an empty list and not merely left unset, since the check
    // dereferences it.
    EXPECT_TRUE(outlined.boxShadow->isEmpty());
    // Only the radius is given, so this shows what a panel gets by default. The border colour is
    // still set here, which the dereference below relies on.
    const vexa_core::CoreCardStyle plain = resolveVarnelPanel({.radius = 16});
    EXPECT_EQ(plain.borderWidth, 0);
    EXPECT_EQ(plain.borderColor->value(), 0u) << "a fully transparent border";
    // Only the left padding adds to the width: 12 + 50 = 62. A padding mirrored to the right would
    // give 74.
    EXPECT_EQ(scene.item("nested")->width(), 62);
}

TEST(VarnelSurfacesGallery, ButtonsAndAlertsUnderTheApplicationTheme)
{
    // Declared before the scene, so it is in place while the scene is built and is destroyed after
    // it.
    vexa_kit::ManualAnimationDriver animations;
    // The empty onPressed handlers are not filler: the button labelled Disabled is the one without
    // a handler. The size leaves room for the 600 wide alerts at an offset of 16.
    auto scene = uiScene(R"(
        Column {
            x: 16; y: 16; spacing: 12
            Row {
                spacing: 8
                VarnelButton { label: "Height 32"; height: 32; onPressed: {} }
                VarnelButton { label: "Height 36"; primary: true; height: 36; onPressed: {} }
                VarnelButton { label: "Height 40"; destructive: true; height: 40; onPressed: {} }
                VarnelButton { label: "Height 48"; height: 48; onPressed: {} }
                VarnelButton { label: "Disabled"; primary: true; height: 36 }
                VarnelButton { label: "Quiet"; quiet: true; height: 36; onPressed: {} }
            }
            VarnelAlert { width: 600; tone: VarnelAlertStyle.Info; title: "Info"; message: "A new version is ready to install." }
            VarnelAlert {
                width: 600; tone: VarnelAlertStyle.Success; title: "Saved"; message: "Every change is on disk."
                action: Component { VarnelButton { label: "Open"; height: 32; onPressed: {} } }
            }
            VarnelAlert { width: 600; tone: VarnelAlertStyle.Warning; title: "Low disk"; message: "Free some space before the next build." }
            VarnelAlert { width: 600; tone: VarnelAlertStyle.Danger; title: "Build failed"; message: "The compiler stopped at the first error." }
            Column {
                spacing: 6
                Alert { width: 600; title: "Neutral"; description: "Nothing needs doing." }
                Alert { width: 600; title: "Info"; variant: AlertStyle.Info; onDismiss: {} }
                Alert { width: 600; title: "Success"; variant: AlertStyle.Success }
                Alert { width: 600; title: "Warning"; variant: AlertStyle.Warning }
                Alert { width: 600; title: "Destructive"; description: "The file could not be read."; variant: AlertStyle.Destructive }
            }
            VarnelPanel {
                padding: 16; color: "#1D2025"; radius: 16
                VarnelPanel {
                    padding: 12; color: "#272B31"; radius: 12; outlined: true
                    Text { text: "A nested panel"; color: "#F4F5F6" }
                }
            }
        })",
                         {680, 1040});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The kit buttons' boxes and the panels' cards move to their first looks.
    scene.grab();
    // Two clocks have to move before the picture is taken: the animation driver's and the scene's.
    // Leaving either out could capture looks that are still changing.
    animations.advance(200);
    scene.step(std::chrono::milliseconds(0));
    scene.step(std::chrono::milliseconds(250));
    // Saving an image does not create folders, so the folder is made first. The path is relative
    // to the working directory of the test run.
    QDir().mkpath(QStringLiteral("screenshots"));
    EXPECT_TRUE(scene.grab().save(QStringLiteral("screenshots/varnel_surfaces-dark.png")));
    // Each QML warning becomes a failure of its own without ending the test, so one run lists them
    // all.
    for (const QString& warning : scene.takeWarnings())
        ADD_FAILURE() << warning.toStdString();
}

} // namespace
} // namespace varnel::ui
