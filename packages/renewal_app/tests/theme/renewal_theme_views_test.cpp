/*
 * Checks the look of the small themed QML parts and the project icon from file to picture. The
 * first tests load parts with few properties set and compare the defaults they end up with. The
 * icon tests write files into a temporary project, load the icon view for that root and check the
 * tile it creates, or the fallback shown when the file cannot be drawn. The last one uses the
 * finder without a scene.
 */
#include "renewal_app/theme/renewal_look.h"
#include "renewal_app/theme/renewal_picture_tile.h"
#include "renewal_app/theme/renewal_project_icon_finder.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using vexa_kit::KitScene;

const QStringList kImports{QStringLiteral("varnel.renewal_app")};

// Handles pending events in five rounds, because handling one event can post another, as when a
// loaded picture changes a binding. It does not wait for time to pass.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

TEST(RenewalThemeHelpers, TextIsOneElidedLineUnlessTheLimitIsExplicitlyNone)
{
    // The three texts differ in maxLines: left unset it means one line, null means no limit, and a
    // number is taken as it is.
    KitScene scene(QStringLiteral(R"(Column {
        RenewalText { objectName: "plain"; width: 60; text: "아주 긴 제목이 한 줄에 들어가지 않습니다" }
        RenewalText { objectName: "free"; width: 60; maxLines: null; text: "아주 긴 제목이 한 줄에 들어가지 않습니다" }
        RenewalText { objectName: "two"; width: 60; maxLines: 2; size: 20; text: "둘" }
    })"),
                   kImports);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* plain = scene.item(QStringLiteral("plain"));
    EXPECT_EQ(plain->property("maximumLineCount").toInt(), 1);
    EXPECT_EQ(plain->property("elide").toInt(), Qt::ElideRight);
    EXPECT_EQ(plain->property("lineCount").toInt(), 1);
    const QFont font = plain->property("font").value<QFont>();
    EXPECT_EQ(font.pixelSize(), 14);
    EXPECT_EQ(font.weight(), QFont::Medium);
    EXPECT_EQ(font.family(), RenewalLook::fontFamily());
    // Qt keeps spacing in 1/64 px.
    EXPECT_NEAR(font.letterSpacing(), -0.14, 1.0 / 64);
    EXPECT_DOUBLE_EQ(plain->property("lineHeight").toDouble(), 1.4);
    EXPECT_EQ(plain->property("color").value<QColor>(), QColor::fromRgba(0xFFF4F5F6));

    QQuickItem* free = scene.item(QStringLiteral("free"));
    EXPECT_EQ(free->property("elide").toInt(), Qt::ElideNone);
    // The same words at the same width as the first text: without a limit they wrap instead of
    // being cut off.
    EXPECT_GT(free->property("lineCount").toInt(), 1);

    QQuickItem* two = scene.item(QStringLiteral("two"));
    EXPECT_EQ(two->property("maximumLineCount").toInt(), 2);
    EXPECT_NEAR(two->property("font").value<QFont>().letterSpacing(), -0.2, 1.0 / 64);
}

TEST(RenewalThemeHelpers, TagTintsItsColourAndPanelAndButtonKeepTheirDefaults)
{
    KitScene scene(QStringLiteral(R"(Column {
        RenewalTag { objectName: "tag"; text: "진행 중"; color: "#3182F6" }
        RenewalPanel { objectName: "panel"; Item { width: 10; height: 10 } }
        RenewalButton { objectName: "button"; label: "열기" }
        RenewalAsset { objectName: "asset"; name: "logo" }
    })"),
                   kImports);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    settle();
    QQuickItem* tag = scene.item(QStringLiteral("tag"));
    QQuickItem* text = scene.item(QStringLiteral("renewal.tag.text"));
    QQuickItem* fill = scene.item(QStringLiteral("renewal.tag.fill"));
    EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), 12);
    EXPECT_EQ(text->property("font").value<QFont>().weight(), QFont::DemiBold);
    EXPECT_EQ(text->property("color").value<QColor>(), QColor::fromRgba(0xFF3182F6));
    const QColor tint = fill->property("color").value<QColor>();
    // The fill has the red, green and blue of the text colour and differs only in its alpha. The
    // tolerance leaves room for 8-bit rounding, where 33/255 gives about 0.129.
    EXPECT_EQ(tint.rgb(), QColor::fromRgba(0xFF3182F6).rgb());
    EXPECT_NEAR(tint.alphaF(), 0.13, 0.005);
    EXPECT_DOUBLE_EQ(fill->property("radius").toDouble(), 6);
    // The tag's size follows its text, with 16 more in width and 6 more in height altogether.
    EXPECT_DOUBLE_EQ(tag->implicitWidth(), text->implicitWidth() + 16);
    EXPECT_DOUBLE_EQ(tag->implicitHeight(), text->implicitHeight() + 6);

    QQuickItem* panel = scene.item(QStringLiteral("panel"));
    EXPECT_DOUBLE_EQ(panel->property("padding").toDouble(), 24);
    EXPECT_DOUBLE_EQ(panel->property("radius").toDouble(), 16);
    EXPECT_EQ(panel->property("color").value<QColor>(), QColor::fromRgba(0xFF1D2025));
    EXPECT_FALSE(panel->property("outlined").toBool());

    QQuickItem* button = scene.item(QStringLiteral("button"));
    EXPECT_DOUBLE_EQ(button->height(), 40);
    EXPECT_FALSE(button->property("pressable").toBool()) << "no handler: the disabled look";

    QQuickItem* asset = scene.item(QStringLiteral("asset"));
    EXPECT_DOUBLE_EQ(asset->width(), 18);
    EXPECT_EQ(asset->property("status").toInt(), 1) << "Image.Ready: the package's own picture";
}

// A project folder whose icons are written by the test.
class ProjectIconView : public ::testing::Test {
protected:
    // Creates the icon folder before returning the path, since neither QFile nor QImage::save
    // makes missing folders.
    QString icon(const QString& name)
    {
        const QString path = root() + QStringLiteral("/assets/icons/") + name;
        QDir().mkpath(QFileInfo(path).path());
        return path;
    }
    // A fixed folder below the temporary one; it does not exist until icon is first called.
    QString root() const { return dir.path() + QStringLiteral("/shop"); }

    QTemporaryDir dir;
};

TEST_F(ProjectIconView, DrawsSvgAndDecodesImagesAndFallsBackOtherwise)
{
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    struct Case {
        const char* name;
        // Runs inside the loop, once the project has been emptied. A failed ASSERT in it leaves
        // only this function, so the test goes on and fails again at the checks on the view.
        std::function<void()> write;
        bool svg;
        bool picture;
    };
    const QList<Case> cases = {
        {"svg", [&] {
             QFile file(icon(QStringLiteral("app_icon.svg")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4" fill="red"/></svg>)");
         }, true, true},
        {"webp", [&] { ASSERT_TRUE(red.save(icon(QStringLiteral("icon.webp")), "WEBP")); }, false, true},
        {"png", [&] { ASSERT_TRUE(red.save(icon(QStringLiteral("icon.png")), "PNG")); }, false, true},
        {"undecodable png", [&] {
             QFile file(icon(QStringLiteral("logo.png")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // The name and size are those of a usable icon, so the file is still chosen and the
             // failure shows only when it is decoded.
             file.write("not a picture");
         }, false, false},
    };
    for (const Case& c : cases) {
        // The cases share one root, so a file left from an earlier case could be picked in place
        // of the one just written.
        QDir(root()).removeRecursively();
        c.write();
        KitScene scene(QStringLiteral(R"(RenewalProjectIcon {
            root: "%1"; radius: 6
            fallback: Component { Item { objectName: "fallback"; width: 10; height: 10 } }
        })").arg(root()),
                       kImports);
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // The picture and the fallback may need several events to appear, so the checks wait for
        // them to be handled.
        settle();
        QQuickItem* view = scene.item(QStringLiteral("renewal.workspace.logo"));
        ASSERT_NE(view, nullptr) << c.name;
        EXPECT_DOUBLE_EQ(view->width(), 24);
        // The view tells which file it chose, and the tile is then looked up under that same path.
        const QString file = view->property("file").toString();
        auto* tile = scene.find<RenewalPictureTile>(file);
        ASSERT_NE(tile, nullptr) << c.name << ": the picture is keyed by its path";
        EXPECT_EQ(tile->svg(), c.svg) << c.name;
        // A tile exists even for the broken file; ready is what separates a drawn picture from one
        // that could not be decoded.
        EXPECT_EQ(tile->ready(), c.picture) << c.name;
        EXPECT_DOUBLE_EQ(tile->radius(), 6);
        EXPECT_EQ(tile->fill(), QColor(Qt::black));
        // Picture and fallback exclude each other: the fallback item exists exactly when the tile
        // has nothing to draw.
        EXPECT_EQ(scene.item(QStringLiteral("fallback")) != nullptr, !c.picture) << c.name;
    }
}

TEST_F(ProjectIconView, FollowsTheRootAndDropsTheSearchOfAnOldOne)
{
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(icon(QStringLiteral("icon.png")), "PNG"));
    RenewalProjectIconFinder finder;
    finder.setRoot(root());
    // Read directly after setRoot with no events handled in between, so the result must already be
    // there and searching must be false again.
    EXPECT_EQ(finder.file(), icon(QStringLiteral("icon.png")));
    EXPECT_FALSE(finder.svg());
    EXPECT_FALSE(finder.searching());
    // This folder was never created, so the search finds nothing; the path from the earlier root
    // must be cleared and not kept.
    finder.setRoot(dir.path() + QStringLiteral("/other"));
    EXPECT_EQ(finder.file(), QString());
}

} // namespace
} // namespace varnel::renewal_app
