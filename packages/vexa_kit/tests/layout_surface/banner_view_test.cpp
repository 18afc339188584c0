// The banner in a scene: its body places the icon, text and action as the placement function
// says, a style without a least height hugs its content, the action takes the banner's restyle, it
// is announced in the locale's word for banner, and the five tones are saved at two widths.

#include "vexa_kit/button/button_style.h"
#include "vexa_kit/layout_surface/banner_body.h"
#include "vexa_kit/layout_surface/banner_style.h"
#include "vexa_kit/locale/localizations_scope.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Loads banners into a scene and measures their parts, which the helper finds anywhere below a
// banner by object name, giving null when there is none. Layout tests compare those parts with
// sums of padding, icon, gap and action sizes. Others change the banner's style or the scene's
// locale after loading and check that the action button and the accessible name follow. The
// gallery saves each tone at two widths and fails on warnings left by the scene.
QQuickItem* bannerPart(QQuickItem* banner, const char* part)
{
    return banner->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.banner.") + QLatin1String(part));
}

TEST(BannerView, TheBodyPlacesTheActionBesideOrBelowTheText)
{
    KitScene scene(R"(
        Column {
            spacing: 8
            Banner {
                objectName: "wide"; width: 632; showIcon: true; variant: BannerStyle.Info; title: "Git is not available"
                action: Component { Item { objectName: "wideAction"; implicitWidth: 80; implicitHeight: 32 } }
            }
            Banner {
                objectName: "narrow"; width: 332; showIcon: true; variant: BannerStyle.Info; title: "Git is not available"
                action: Component { Item { objectName: "narrowAction"; implicitWidth: 80; implicitHeight: 32 } }
            }
            Banner { objectName: "bare"; width: 632; title: "No icon, no action" }
        })",
                   {}, {700, 400});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    QQuickItem* wide = scene.item("wide");
    QQuickItem* content = bannerPart(wide, "content");
    EXPECT_EQ(bannerPart(wide, "body")->width(), 600) << "the default padding is 16 at each side";
    // The icon and its gap take the first 28 of the body.
    EXPECT_EQ(content->x(), 28);
    // The text gets what is left of the 600: 28 goes to the icon side, 80 to the action and 12 to
    // the gap before it, so 600 - 28 - 12 - 80 = 480. The action then starts at 28 + 480 + 12 =
    // 520 and ends at the body's edge.
    EXPECT_EQ(content->width(), 480);
    EXPECT_EQ(bannerPart(wide, "action")->x(), 520);
    EXPECT_EQ(wide->height(), 72) << "the least height";

    QQuickItem* narrow = scene.item("narrow");
    QQuickItem* narrowContent = bannerPart(narrow, "content");
    QQuickItem* below = bannerPart(narrow, "action");
    // The body is 332 - 32 = 300 wide here and the action has moved under the text, so the text
    // keeps all of 300 - 28 = 272.
    EXPECT_EQ(narrowContent->width(), 272);
    // The action lines up with the text, not with the icon, and sits 8 below it.
    EXPECT_EQ(below->x(), 28);
    EXPECT_EQ(below->y(), narrowContent->y() + narrowContent->height() + 8);

    QQuickItem* bare = scene.item("bare");
    // A hidden icon leaves no indent behind: the text starts at 0 and takes the whole body.
    EXPECT_EQ(bannerPart(bare, "content")->x(), 0);
    EXPECT_EQ(bannerPart(bare, "content")->width(), 600);
    EXPECT_FALSE(bannerPart(bare, "icon")->isVisible());
}

TEST(BannerView, AStyleWithoutLeastHeightHugsItsContentAndTheActionIsRestyled)
{
    KitScene scene(R"(
        Banner {
            objectName: "notice"; width: 400; variant: BannerStyle.Warning; title: "An agent is editing this file"
            action: Component { Button { objectName: "open"; text: "Open"; variant: ButtonStyle.Plain; onPressed: {} } }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* notice = scene.item("notice");
    // The insets run left, top, right, bottom. The least height of 0 takes away the floor of 72
    // seen with the default style, so the height is that of the body and its padding.
    BannerStyle::of(notice)->setStyle(vexa_core::CoreBannerStyle{.minHeight = 0, .padding = vexa_core::CoreEdgeInsets(16, 8, 12, 8)});
    scene.grab();
    const double bodyHeight = bannerPart(notice, "body")->height();
    // The 16 is the top and bottom padding, 8 + 8. The body's own height is measured because it
    // depends on the font.
    EXPECT_EQ(notice->height(), bodyHeight + 16);
    EXPECT_EQ(bannerPart(notice, "body")->width(), 400 - 16 - 12);

    ButtonStyle* action = ButtonStyle::of(scene.item("open"));
    // Both the style object and the style set on it must exist, since the checks below read
    // through them.
    ASSERT_TRUE(action && action->style());
    EXPECT_EQ(action->style()->padding, vexa_core::CoreEdgeInsets(8, 0, 8, 0)) << "a plain action is padded 8 at the sides";
    // The button's colour is compared with the banner's resolved action style, so the check holds
    // whatever colour the warning tone has in the theme.
    EXPECT_EQ(action->style()->foregroundColor, BannerStyle::of(notice)->value().actionStyle.foregroundColor);
    EXPECT_EQ(action->style()->stateLayer->pressed, 0.12);
}

TEST(BannerView, IsAnnouncedAsOneContainerInTheLocalesWord)
{
    KitScene scene(R"(Banner { objectName: "banner"; width: 400; title: "Saved" })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* semantics = bannerPart(scene.item("banner"), "semantics");
    // The name is the word for the container, not the title "Saved".
    EXPECT_EQ(QAccessible::queryAccessibleInterface(semantics)->text(QAccessible::Name), QStringLiteral("Banner"));
    auto* localizations = scene.find<LocalizationsScope>(QStringLiteral("varnel.vexa_kit.app.localizations"));
    ASSERT_TRUE(localizations);
    // Korean has to be among the supported locales for the system locale to select it. The same
    // semantics item is asked again afterwards, which shows that the name changes in a live
    // banner.
    localizations->setSupportedLocales({QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("ko_KR"))});
    localizations->setSystemLocale(QLocale(QStringLiteral("ko_KR")));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(semantics)->text(QAccessible::Name), QStringLiteral("배너"));
}

TEST(BannerView, GalleryOfTheFiveTonesAtTwoWidths)
{
    ManualAnimationDriver animations;
    KitScene scene(R"(
        Row {
            x: 16; y: 16; spacing: 16
            Repeater {
                model: [600, 300]
                Column {
                    id: group
                    required property int modelData
                    spacing: 8
                    Repeater {
                        model: [BannerStyle.Neutral, BannerStyle.Info, BannerStyle.Success, BannerStyle.Warning, BannerStyle.Destructive]
                        Banner {
                            required property int modelData
                            width: group.modelData
                            showIcon: true
                            variant: modelData
                            title: "The workspace is read only"
                            description: "Changes cannot be saved until the folder is writable."
                            action: Component { Button { text: "Retry"; variant: ButtonStyle.Plain; onPressed: {} } }
                        }
                    }
                }
            }
        })",
                   {}, {960, 760});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.saveScreenshots(QStringLiteral("banner_gallery"), animations);
    // ADD_FAILURE does not end the test, so one run lists all the warnings.
    for (const QString& warning : scene.takeWarnings())
        ADD_FAILURE() << warning.toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
