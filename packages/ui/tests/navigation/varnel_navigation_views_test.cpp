// The side bar's pieces that stand on their own, in a scene under the application theme: the row
// artwork and its tint rule, the count pill, the heading and its collapsed rule, the collapse button,
// and a side bar of them saved expanded and collapsed.

#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/navigation_bar/navigation_item_look.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/theme/theme.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QQmlProperty>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// Loads the snippet under the dark theme, which the ARGB values expected below belong to.
vexa_kit::KitScene navigationScene(const QString& snippet, QSize size = {320, 200})
{
    return vexa_kit::KitScene(snippet, {QStringLiteral("varnel.ui")}, size, QStringLiteral("VarnelTheme.dark"));
}

// Searches the whole subtree and gives null when nothing matches. Starting from a particular item
// matters, because several instances in a scene carry parts with the same names.
QQuickItem* navigationPart(QQuickItem* item, const char* key)
{
    return item->findChild<QQuickItem*>(QLatin1String(key));
}

TEST(VarnelNavigationIconView, TintsWithTheAmbientColourUnlessItIsThePicturesOwn)
{
    // Both icons sit in one scope and get the same size and colour. #F4F5F6 is the house picture's
    // own colour but not the globe's, so one scene shows both sides of the tint rule.
    auto scene = navigationScene(R"(
        IconThemeScope {
            size: 18
            color: "#F4F5F6"
            width: 60; height: 20
            Row {
                VarnelNavigationIcon { objectName: "house"; glyph: VarnelNavigationArtwork.House }
                VarnelNavigationIcon { objectName: "globe"; glyph: VarnelNavigationArtwork.Globe }
            }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    QQuickItem* house = navigationPart(scene.item("house"), "varnel.ui.navigationIcon.picture");
    QQuickItem* globe = navigationPart(scene.item("globe"), "varnel.ui.navigationIcon.picture");
    // An unset tint reads as an invalid QVariant. Any colour, even black, would read as a valid
    // one.
    EXPECT_FALSE(house->property("tint").isValid()) << "drawn as it is";
    EXPECT_EQ(globe->property("tint").value<QColor>().rgba(), 0xFFF4F5F6u);
    // The icon sets no size itself, so 18 can only come from the scope around it.
    EXPECT_EQ(scene.item("house")->width(), 18) << "the ambient icon size";
    EXPECT_TRUE(navigationPart(house, "varnel.ui.asset.painter")->property("valid").toBool());
    // The attached property is resolved in the icon's own QML context, as a plain property() call
    // would not find it.
    EXPECT_TRUE(QQmlProperty(scene.item("globe"), QStringLiteral("Accessible.ignored"), qmlContext(scene.item("globe"))).read().toBool());
}

TEST(VarnelNavigationCountView, ShowsTheCountInTheSideBarsPill)
{
    auto scene = navigationScene(R"(VarnelNavigationCount { objectName: "count"; count: 12 })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    QQuickItem* count = scene.item("count");
    // The count is given as a number and must arrive in the badge as text.
    EXPECT_EQ(navigationPart(count, "varnel.vexa_kit.badge.label")->property("text").toString(), QStringLiteral("12"));
    QQuickItem* box = navigationPart(count, "varnel.vexa_kit.badge.box");
    // The height, colour, font size and weight are those varnelNavigationCountStyle returns, so
    // these checks show that the style reaches the drawn badge.
    EXPECT_EQ(box->height(), 18);
    EXPECT_EQ(box->property("color").value<QColor>().rgba(), 0xFF3C4249u);
    const QFont font = navigationPart(count, "varnel.vexa_kit.badge.label")->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(font.weight(), QFont::DemiBold);
}

TEST(VarnelNavigationSectionView, ShowsItsTitleExpandedAndAShortRuleCollapsed)
{
    // The open section's title contains tags on purpose, to show that a title is never read as
    // markup. The shut section is 40 wide, the width of a collapsed row.
    auto scene = navigationScene(R"(
        Column {
            width: 200
            VarnelNavigationSection { objectName: "open"; width: 200; title: "<b>Projects</b>" }
            VarnelNavigationSection { objectName: "shut"; width: 40; title: "Projects"; collapsed: true }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    QQuickItem* open = scene.item("open");
    QQuickItem* label = navigationPart(open, "varnel.vexa_kit.sidebarSection.label");
    // A section keeps both the heading and the rule in its tree and switches their visibility, so
    // the test asks what is visible and not what exists.
    EXPECT_TRUE(navigationPart(open, "varnel.ui.navigationSection.heading")->isVisible());
    EXPECT_FALSE(navigationPart(open, "varnel.ui.navigationSection.ruleBox")->isVisible());
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("<b>Projects</b>"));
    // With Qt's default automatic format the tags would be taken as rich text and the title drawn
    // bold; plain text shows them as typed.
    EXPECT_EQ(label->property("textFormat").toInt(), int(Qt::PlainText));
    const QFont font = label->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(font.weight(), QFont::Medium);
    EXPECT_EQ(label->property("color").value<QColor>().rgba(), 0xFF90959Bu);
    // Compared with the heading's measured height, not a fixed number, as that height depends on
    // the font. The section adds 2 px to it.
    EXPECT_EQ(open->height(), navigationPart(open, "varnel.ui.navigationSection.heading")->height() + 2);

    QQuickItem* shut = scene.item("shut");
    EXPECT_FALSE(navigationPart(shut, "varnel.ui.navigationSection.heading")->isVisible());
    QQuickItem* rule = navigationPart(shut, "varnel.ui.navigationSection.rule");
    EXPECT_TRUE(rule->isVisible());
    EXPECT_EQ(QSizeF(rule->width(), rule->height()), QSizeF(24, 1));
    // Across, (40 - 24) / 2 = 8; down, (17 - 1) / 2 = 8.
    EXPECT_EQ(rule->mapToItem(shut, QPointF()), QPointF(8, 8)) << "centred in a box 17 high";
    EXPECT_EQ(navigationPart(rule, "varnel.vexa_kit.divider.line")->property("color").value<QColor>().rgba(), 0xFF31353Cu);
    // The same extra 2 px that an expanded section adds to its heading.
    EXPECT_EQ(shut->height(), 17 + 2);
}

TEST(VarnelSidebarToggleView, ReadsExpandOrCollapseAndCallsItsHandler)
{
    // The handler's parent is the Row, so a press raises the counter there, where the test can
    // read it. The second toggle leaves the collapsed flag and the handler at their defaults.
    auto scene = navigationScene(R"(
        Row {
            property int presses: 0
            objectName: "row"
            VarnelSidebarToggle { objectName: "shut"; collapsed: true; onPressed: parent.presses += 1 }
            VarnelSidebarToggle { objectName: "open" }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    // The message names what a press will do and not the present state, so the collapsed toggle
    // offers to expand and the other to collapse.
    EXPECT_EQ(scene.item("shut")->property("tooltipMessage").toString(), QStringLiteral("사이드바 펼치기"));
    EXPECT_EQ(scene.item("open")->property("tooltipMessage").toString(), QStringLiteral("사이드바 접기"));
    QQuickItem* tooltip = navigationPart(scene.item("shut"), "varnel.ui.sidebarToggle.tooltip");
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(tooltip->property("message").toString(), QStringLiteral("사이드바 펼치기"));
    EXPECT_EQ(tooltip->property("position").toString(), QStringLiteral("top"));
    QQuickItem* icon = scene.item("varnel.ui.sidebarToggle.icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->property("name").toString(), QStringLiteral("lucide:panel-left"));
    EXPECT_EQ(icon->width(), 16);
    // Emits the button's signal by name in place of a simulated click, so geometry and event
    // delivery play no part. The call runs on this thread and the handler has finished before the
    // next line reads the counter.
    QMetaObject::invokeMethod(navigationPart(scene.item("shut"), "varnel.ui.sidebarToggle.button"), "pressed");
    EXPECT_EQ(scene.item("row")->property("presses").toInt(), 1);
}

// A side bar of sections, rows with counts and a selected row, expanded and collapsed.
TEST(VarnelNavigationViews, SideBarGallery)
{
    // The outer model gives one bar per form. Inside the inner Repeater, modelData is declared
    // again and means a glyph, which hides the outer flag; the rows therefore tell their form from
    // the parent's width, 40 or 200 against a limit of 100. The artwork property keeps the glyph
    // under a name of its own for the icon component. The first row has no count, and the others
    // show 3 * index + 1, which is 4 and 7.
    auto scene = navigationScene(R"(
        Row {
            x: 12; y: 12; spacing: 32
            Repeater {
                model: [false, true]
                Loader {
                    objectName: modelData ? "collapsed" : "expanded"
                    active: false
                    sourceComponent: Column {
                        width: modelData ? 40 : 200
                        spacing: 6
                        VarnelSidebarToggle { collapsed: modelData }
                        VarnelNavigationSection { width: parent.width; title: "작업 공간"; collapsed: modelData }
                        Repeater {
                            model: [VarnelNavigationArtwork.House, VarnelNavigationArtwork.FolderClosed,
                                    VarnelNavigationArtwork.Terminal]
                            VarnelNavigationItem {
                                required property int index
                                required property var modelData
                                readonly property int artwork: modelData
                                width: parent.width
                                label: ["홈", "프로젝트", "터미널"][index]
                                selected: index === 0
                                collapsed: parent.width < 100
                                icon: Component { VarnelNavigationIcon { glyph: artwork } }
                                count: index === 0 ? null : countPill
                                readonly property Component countPill: Component {
                                    VarnelNavigationCount { count: 3 * index + 1 }
                                }
                                onPressed: {}
                            }
                        }
                        VarnelNavigationSection { width: parent.width; title: "Conversations"; collapsed: modelData }
                        IconThemeScope {
                            size: 18; color: "#90959B"; width: 18; height: 18
                            VarnelNavigationIcon { glyph: VarnelNavigationArtwork.Users }
                        }
                    }
                }
            }
        })",
                                 {320, 330});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Runs while both loaders are still inactive. The resolver hangs on the scene's engine, so the
    // scene has to exist first, and the toggles ask for a lucide icon as soon as they are created.
    registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
    // The loaders take their object names from the model flag, and setting active builds the bar
    // inside each.
    scene.item(QStringLiteral("expanded"))->setProperty("active", true);
    scene.item(QStringLiteral("collapsed"))->setProperty("active", true);
    // Both forms fit in one picture: starting at 12, the bars and the gap take 200 + 32 + 40 = 272
    // and end at 284 of 320.
    scene.saveScreenshots(QStringLiteral("varnel_navigation_side_bar"));
}

} // namespace
} // namespace varnel::ui

namespace varnel::ui {
namespace {

TEST(VarnelNavigationItemView, CollapsedRowsAreSquareAndExpandedOnesShowTheirLabelAndCount)
{
    // The first two rows differ in the selected and collapsed flags but have the same width, icon
    // and count, so what they show can be compared. The third has neither a count nor a handler.
    auto scene = navigationScene(R"(
        Column {
            width: 240
            spacing: 4
            VarnelNavigationItem {
                objectName: "expanded"; width: 240; label: "작업"; selected: true
                icon: Component { VarnelNavigationIcon { glyph: VarnelNavigationArtwork.Kanban } }
                count: Component { VarnelNavigationCount { count: 3 } }
                onPressed: {}
            }
            VarnelNavigationItem {
                objectName: "collapsed"; width: 240; label: "작업"; collapsed: true
                icon: Component { VarnelNavigationIcon { glyph: VarnelNavigationArtwork.Kanban } }
                count: Component { VarnelNavigationCount { count: 3 } }
                onPressed: {}
            }
            VarnelNavigationItem {
                objectName: "inert"; width: 240; label: "잠김"
                icon: Component { VarnelNavigationIcon { glyph: VarnelNavigationArtwork.Globe } }
            }
        })",
                                 {320, 200});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    // The item and the row inside it are separate: the item keeps the 240 it was given, while the
    // row shrinks when collapsed.
    QQuickItem* collapsed = navigationPart(scene.item("collapsed"), "varnel.ui.navigationItem.row");
    EXPECT_EQ(collapsed->width(), 40);
    EXPECT_EQ(collapsed->height(), 40);
    // The implicit width shrinks as well, so a layout that sizes by it gives a collapsed item only
    // 40.
    EXPECT_EQ(scene.item("collapsed")->implicitWidth(), 40);
    // The row's left edge in the item's coordinates: (240 - 40) / 2 = 100.
    EXPECT_EQ(collapsed->mapToItem(scene.item("collapsed"), QPointF(0, 0)).x(), 100) << "centred in the row's width";
    // Found by type, since the style is a plain object in the row's subtree and no object name is
    // given here.
    auto* collapsedStyle = collapsed->findChild<vexa_kit::NavigationItemStyle*>();
    ASSERT_NE(collapsedStyle, nullptr);
    EXPECT_FALSE(collapsedStyle->value().labelVisible);
    // This item is given the same count of 3 as the expanded one, so false here comes from the
    // collapsed state and not from a missing count.
    EXPECT_FALSE(collapsedStyle->value().rowEndBadge) << "no count while collapsed";
    // With the label hidden, the tooltip is what still tells the user the row's name.
    EXPECT_EQ(collapsedStyle->value().tooltipText, QStringLiteral("작업"));

    QQuickItem* expanded = navigationPart(scene.item("expanded"), "varnel.ui.navigationItem.row");
    auto* expandedStyle = expanded->findChild<vexa_kit::NavigationItemStyle*>();
    ASSERT_NE(expandedStyle, nullptr);
    // Taken as a copy, so all the checks below look at one state of the style.
    const vexa_kit::NavigationItemLook look = expandedStyle->value();
    EXPECT_TRUE(look.enabled);
    EXPECT_TRUE(look.labelVisible);
    EXPECT_TRUE(look.rowEndBadge);
    // The weight of a selected label, 600; an unselected row would have 500, so this check depends
    // on the snippet's selected flag.
    EXPECT_EQ(look.label.font().weight(), QFont::DemiBold);
    // The expected colours are resolved from the theme the row itself sits under, so they follow a
    // change to the palette while still pinning which token is used.
    const vexa_kit::ThemeData& theme = vexa_kit::Theme::of(expanded);
    EXPECT_EQ(look.label.color(), vexa_kit::surfaceTokenColour(theme, vexa_core::CoreColorTokens::onSurface));
    EXPECT_EQ(look.background, vexa_kit::surfaceTokenColour(theme, vexa_core::CoreColorTokens::surfaceContainer));
    EXPECT_EQ(expanded->height(), 36);
    // The look only says that a badge is wanted; this checks that the item for it was really
    // created.
    EXPECT_NE(navigationPart(expanded, "varnel.vexa_kit.navigationItem.rowEndBadge"), nullptr);

    // Whether a row is enabled follows from its having a handler, which is why the expanded row
    // carries an empty onPressed.
    auto* inert = navigationPart(scene.item("inert"), "varnel.ui.navigationItem.row")->findChild<vexa_kit::NavigationItemStyle*>();
    EXPECT_FALSE(inert->value().enabled) << "a row without a handler";
    scene.saveScreenshots(QStringLiteral("varnel_navigation_items"));
}

} // namespace
} // namespace varnel::ui
