// The page header in a scene: the actions beside the title or below it by width, in either
// direction, the overline above, the title as a heading of its level, and the application's
// title style over the headline role.

#include "vexa_kit/layout_surface/header_wrap_layout.h"
#include "vexa_kit/layout_surface/page_header_style.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Shared by the layout test and the gallery. The two actions measure 96 + 8 + 96 = 200 together,
// which puts the wrap point at 160 + 16 + 200 = 376: one header stands exactly on it and one 6
// below. The last has no actions at all.
const char* const kHeaders = R"(
    Column {
        spacing: 24
        PageHeader {
            objectName: "w800"; width: 800; title: "Deployments"; overline: "Project"
            Rectangle { width: 96; height: 32; color: "gray" }
            Rectangle { width: 96; height: 32; color: "gray" }
        }
        PageHeader {
            objectName: "w376"; width: 376; title: "Deployments"
            Rectangle { width: 96; height: 32; color: "gray" }
            Rectangle { width: 96; height: 32; color: "gray" }
        }
        PageHeader {
            objectName: "w370"; width: 370; title: "Deployments"
            Rectangle { width: 96; height: 32; color: "gray" }
            Rectangle { width: 96; height: 32; color: "gray" }
        }
        PageHeader { objectName: "alone"; width: 370; title: "Billing"; overline: "Account" }
    })";

// Finds a named part anywhere below the header, since findChild searches recursively. It returns
// null for an unknown name, so callers must pass a suffix the header uses.
QQuickItem* headerPart(QQuickItem* header, const char* part)
{
    return header->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.pageHeader.") + QLatin1String(part));
}

TEST(PageHeaderView, TheActionsSitBesideTheTitleOrBelowIt)
{
    KitScene scene(kHeaders, {}, {900, 600});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    QQuickItem* wide = scene.item("w800");
    QQuickItem* heading = headerPart(wide, "heading");
    QQuickItem* actions = headerPart(wide, "actions");
    EXPECT_EQ(actions->implicitWidth(), 200);
    EXPECT_EQ(heading->x(), 0);
    // The heading takes all the room the actions and the 16 spacing leave, 800 - 200 - 16, not
    // just the width of its text.
    EXPECT_EQ(heading->width(), 584);
    EXPECT_EQ(actions->x(), 600);
    // Text height varies with the font, so the centres are compared instead of fixed y values.
    EXPECT_DOUBLE_EQ(actions->y() + actions->height() / 2, heading->y() + heading->height() / 2) << "centred in the line";
    // The line starts below the overline, which is therefore outside the area in which title and
    // actions are aligned to each other.
    EXPECT_EQ(headerPart(wide, "line")->y(), headerPart(wide, "overline")->height() + 4) << "the overline 4 above";

    EXPECT_EQ(headerPart(scene.item("w376"), "heading")->width(), 160);
    // A property that does not exist also reads as false, because an invalid QVariant converts to
    // it. The EXPECT_TRUE on the 370-wide header shows that the name is a real one.
    EXPECT_FALSE(headerPart(scene.item("w376"), "line")->property("wraps").toBool());

    QQuickItem* narrow = scene.item("w370");
    QQuickItem* narrowHeading = headerPart(narrow, "heading");
    QQuickItem* below = headerPart(narrow, "actions");
    EXPECT_TRUE(headerPart(narrow, "line")->property("wraps").toBool());
    // Once wrapped, the heading no longer shares its line and gets the full 370 instead of 154.
    EXPECT_EQ(narrowHeading->width(), 370);
    EXPECT_EQ(below->position(), QPointF(0, narrowHeading->height() + 16));
    // The direction is set on the layout item itself, which needs the C++ type; the second grab
    // comes before the new position is read.
    auto* line = qobject_cast<HeaderWrapLayout*>(headerPart(narrow, "line"));
    line->setTextDirection(Qt::RightToLeft);
    scene.grab();
    // The actions now end at the right edge, 370 - 200 = 170, and keep their y.
    EXPECT_EQ(below->position(), QPointF(170, narrowHeading->height() + 16));

    QQuickItem* alone = scene.item("alone");
    // Without children the actions part is hidden and the heading loses neither width nor spacing
    // to it.
    EXPECT_FALSE(headerPart(alone, "actions")->isVisible());
    EXPECT_EQ(headerPart(alone, "heading")->width(), 370);
}

TEST(PageHeaderView, TheTitleIsAHeadingOfItsLevel)
{
    KitScene scene(R"(PageHeader { objectName: "header"; width: 400; title: "Operational log"; headingLevel: 1 })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // No grab is needed here: role, name and level do not depend on the layout.
    QQuickItem* heading = headerPart(scene.item("header"), "heading");
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(heading);
    // Stops the test here if the heading has no accessible interface, since the next lines
    // dereference it.
    ASSERT_TRUE(node);
    EXPECT_EQ(node->role(), QAccessible::Heading);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Operational log"));
    EXPECT_EQ(heading->property("headingLevel").toInt(), 1);
}

// Resolves the style without a scene: first with no caller style, then with one that sets size,
// line height and weight, then at double scaling.
TEST(PageHeaderStyle, TheCallersTitleStyleGoesOverTheHeadlineRole)
{
    const ResolvedPageHeader plain = resolvePageHeader(presetLightTheme(), std::nullopt);
    EXPECT_EQ(plain.titleStyle.font().pixelSize(), 28) << "headline-medium";
    EXPECT_EQ(plain.overlineStyle.font().pixelSize(), 15) << "label-xl";
    EXPECT_EQ(plain.minTitleWidth, 160);
    const ResolvedPageHeader page = resolvePageHeader(
            presetLightTheme(), vexa_core::CorePageHeaderStyle{.titleStyle = vexa_core::CoreTextStyle{
                                                                       .fontSize = 20, .lineHeight = 1.4, .fontWeight = 700}});
    EXPECT_EQ(page.titleStyle.font().pixelSize(), 20);
    EXPECT_EQ(page.titleStyle.font().weight(), QFont::Bold);
    // The caller gave no colour, so the role's own must survive the merge; only the fields that
    // are set replace the role's.
    EXPECT_EQ(page.titleStyle.color(), plain.titleStyle.color());
    const ResolvedPageHeader scaled = resolvePageHeader(presetLightTheme().copyWith({.scaling = 2}), std::nullopt);
    // Both spacings double with the scaling: 16 to 32 between title and actions, 8 to 16 between
    // the actions.
    EXPECT_EQ(scaled.titleSpacing, 32);
    EXPECT_EQ(scaled.actionSpacing, 16);
}

TEST(PageHeaderView, GalleryWrappedAndNot)
{
    KitScene scene(kHeaders, {}, {900, 600});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.saveScreenshots(QStringLiteral("page_header_gallery"));
    // Read after the screenshots so that warnings raised while taking them also fail the test.
    for (const QString& warning : scene.takeWarnings())
        ADD_FAILURE() << warning.toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
