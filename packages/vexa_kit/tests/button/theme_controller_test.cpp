// The theme controller: its resolved sizes and tiles for each size row, and the view: a pressed
// swatch shrinks its disc and shows the light ring, the selected ring only with a selected key and
// kept while hovered, one band without a surface colour, and runs wrapped 12 apart.

#include "vexa_kit/button/theme_controller_resolver.h"
#include "vexa_kit/button/theme_controller_style.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/theme/theme.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/theme_controller/core_theme_option.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Through childItems(): a repeater's delegates are not QObject children of the view.
QQuickItem* themeControllerPart(QQuickItem* root, const QString& key)
{
    // Searches depth first and tests a child before its descendants, so the first match in child
    // order wins. The root itself is not tested, and the result is null when nothing below it
    // matches.
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == key)
            return child;
        if (QQuickItem* found = themeControllerPart(child, key))
            return found;
    }
    return nullptr;
}

using namespace vexa_core;
using T = CoreColorTokens;

TEST(ResolveThemeController, TakesTheSizeRowScaledByTheTheme)
{
    // The sizes at scaling 1; the checks multiply only those values that should grow with the
    // theme.
    struct Case {
        CoreThemeControllerSize size;
        double tile;
        double disc;
        double radius;
    };
    // A scaling of 1 alone could not tell scaled values from fixed ones. Twice the size is also
    // exact in floating point, so EXPECT_EQ is fine here.
    for (const double scaling : {1.0, 2.0}) {
        const ThemeData theme = presetLightTheme().copyWith({.scaling = scaling});
        for (const Case& c : {Case{CoreThemeControllerSize::sm, 32, 24, 16}, Case{CoreThemeControllerSize::md, 40, 32, 20},
                              Case{CoreThemeControllerSize::lg, 48, 40, 24}}) {
            SCOPED_TRACE(int(c.size));
            SCOPED_TRACE(scaling);
            const ResolvedThemeController r = resolveThemeController(theme, c.size);
            EXPECT_EQ(r.discSize, c.disc * scaling);
            // The shrink of 2 is scaled along with the disc: an md disc at scaling 2 goes from 64
            // to (32 - 2) * 2 = 60.
            EXPECT_EQ(r.pressedDiscSize, (c.disc - 2) * scaling);
            EXPECT_EQ(r.spacing, 12 * scaling);
            EXPECT_EQ(r.minCellWidth, 48 * scaling);
            // The label gap stays 6 at both scalings, unlike the spacing between cells.
            EXPECT_EQ(r.labelGap, 6);
            // Far more than half of the largest disc tested here, which is 80 px wide.
            EXPECT_EQ(r.discRadius.topLeft, 9999);
            // The three tiles share their size and radius and differ only in the border, so
            // changing state never changes the room a swatch takes. The radius is not scaled: an
            // md tile at scaling 2 is 80 px wide and still has a radius of 20.
            for (const CoreOutlinedContainerStyle* tile : {&r.selectedTile, &r.restTile, &r.highlightTile}) {
                EXPECT_EQ(tile->width, c.tile * scaling);
                EXPECT_EQ(tile->height, c.tile * scaling);
                EXPECT_EQ(tile->borderRadius, (CoreBorderRadius{c.radius, c.radius, c.radius, c.radius}));
                EXPECT_EQ(tile->elevation, CoreOutlinedContainerElevation::none);
                EXPECT_EQ(tile->backgroundColor, CoreColor());
            }
            EXPECT_EQ(r.selectedTile.borderWidth, 2);
            EXPECT_EQ(r.highlightTile.borderWidth, 2);
            EXPECT_EQ(r.restTile.borderWidth, 0);
            EXPECT_EQ(r.selectedTile.borderColor, CoreColor::fromToken(T::onSurface));
            EXPECT_EQ(r.highlightTile.borderColor, CoreColor::fromToken(T::outlineVariant));
        }
    }
    const ResolvedThemeController md = resolveThemeController(presetLightTheme(), CoreThemeControllerSize::md);
    EXPECT_EQ(md.labelStyle.color, surfaceTokenColour(presetLightTheme(), T::onSurfaceVariant));
    EXPECT_EQ(md.selectedLabelStyle.color, surfaceTokenColour(presetLightTheme(), T::onSurface));
    // Selecting an option changes the label's colour but not its font size.
    EXPECT_EQ(md.labelStyle.fontSize, md.selectedLabelStyle.fontSize);
}

TEST(ThemeControllerOption, TokenColoursTravelByName)
{
    // One colour is a token and the other a literal, as the two travel differently: the token as
    // its name, which can still follow the theme, and the literal as a finished QColor. The
    // leading ff of the hex text is the alpha, hence the opaque colour expected below.
    const CoreThemeOption option{.label = QStringLiteral("Ocean"),
                                 .primaryColor = CoreColor::fromToken(T::primary),
                                 .surfaceColor = CoreColor::fromHex(QStringLiteral("#ff102030"))};
    const QVariantMap value = ThemeControllerStyle::optionValue(option);
    EXPECT_EQ(value.value(QStringLiteral("label")).toString(), QStringLiteral("Ocean"));
    EXPECT_EQ(value.value(QStringLiteral("primaryColor")).toString(), QStringLiteral("primary"));
    EXPECT_EQ(value.value(QStringLiteral("surfaceColor")).value<QColor>(), QColor(0x10, 0x20, 0x30));
    // A colour that was not given leaves its key out altogether, so the reader can test for its
    // presence.
    EXPECT_FALSE(ThemeControllerStyle::optionValue({.label = QStringLiteral("Plain")}).contains(QStringLiteral("surfaceColor")));
}

// The 130 px width forces a wrap: two cells of the minimum 48 with a gap of 12 take 108, and a
// third would need 168. The first controller has the same "Ocean" option but no selectedKey, which
// makes it the counterexample for the selected ring.
constexpr auto kControllerScene = R"(
Column {
    x: 16; y: 16
    spacing: 16
    property var picked: []
    ThemeController {
        objectName: "unselected"
        width: 400
        options: [{label: "Ocean", primaryColor: "primary", surfaceColor: "surface"}]
    }
    ThemeController {
        objectName: "controller"
        width: 130
        selectedKey: "Ocean"
        onChanged: (key) => parent.picked = parent.picked.concat([key])
        options: [{label: "Ocean", primaryColor: "primary", surfaceColor: "surface"},
                  {label: "Forest", primaryColor: "tertiary"},
                  {label: "Dusk", primaryColor: "error", surfaceColor: "inverse-surface"}]
    }
}
)";

class ThemeControllerScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
    }
    // The search starts at the named controller because both of them have a swatch called "Ocean".
    QQuickItem* swatch(const char* controller, const char* label)
    {
        return themeControllerPart(scene.item(QString::fromLatin1(controller)),
                                   QStringLiteral("varnel.vexa_kit.themeController.swatch.") + QString::fromLatin1(label));
    }
    // Part names repeat in each swatch, so the search is kept to the one cell passed in.
    QQuickItem* partOf(QQuickItem* cell, const char* name)
    {
        return themeControllerPart(cell, QStringLiteral("varnel.vexa_kit.themeController.") + QString::fromLatin1(name));
    }
    // Returns a copy of the tile's resolved style, so it has to be called again after each change
    // of state.
    ResolvedOutlinedContainer tileOf(QQuickItem* cell)
    {
        return partOf(cell, "tile")->findChild<OutlinedContainerStyle*>()->value();
    }
    QColor token(const CoreColorToken& name) { return surfaceTokenColour(Theme::of(scene.item("controller")), name); }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        // A move is caused by no button, while a press and a release name the left one; the
        // buttons argument is what is still held after the event.
        QMouseEvent event(type, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &event);
    }
    QPointF centreOf(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }

    KitScene scene{kControllerScene, {}, {420, 360}};
};

TEST_F(ThemeControllerScene, PressingShrinksTheDiscAndShowsTheLightRing)
{
    QQuickItem* forest = swatch("controller", "Forest");
    ASSERT_TRUE(forest);
    // The disc is looked up once and read again after the press, so it must be the same item
    // resized and not a new one.
    QQuickItem* disc = partOf(forest, "disc");
    EXPECT_EQ(disc->width(), 32);
    EXPECT_EQ(tileOf(forest).borderWidth, 0);

    const QPointF at = centreOf(partOf(forest, "tile"));
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    scene.grab();
    EXPECT_EQ(disc->width(), 30);
    EXPECT_EQ(disc->height(), 30);
    EXPECT_EQ(tileOf(forest).borderWidth, 2);
    EXPECT_EQ(tileOf(forest).borderColor, token(T::outlineVariant));

    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    // After the release the pointer is still over the swatch; it is moved away so that the resting
    // look is read without any hover.
    mouse(QEvent::MouseMove, QPointF(410, 350), Qt::NoButton);
    scene.grab();
    EXPECT_EQ(disc->width(), 32);
    // Forest was just picked and yet has no ring: the controller reports the key, and the
    // selection stays with selectedKey, which this scene leaves at "Ocean".
    EXPECT_EQ(tileOf(forest).borderWidth, 0);
    EXPECT_EQ(scene.item("controller")->parentItem()->property("picked").toStringList(), QStringList{"Forest"});
}

TEST_F(ThemeControllerScene, TheSelectedRingNeedsASelectedKeyAndStaysWhileHovered)
{
    EXPECT_EQ(tileOf(swatch("unselected", "Ocean")).borderWidth, 0);
    QQuickItem* ocean = swatch("controller", "Ocean");
    EXPECT_EQ(tileOf(ocean).borderColor, token(T::onSurface));
    EXPECT_EQ(tileOf(ocean).borderWidth, 2);
    mouse(QEvent::MouseMove, centreOf(partOf(ocean, "tile")), Qt::NoButton);
    scene.grab();
    // The selected and the highlight ring are both 2 wide, so only the colour shows that hovering
    // has not replaced one with the other.
    EXPECT_EQ(tileOf(ocean).borderColor, token(T::onSurface));
    EXPECT_EQ(partOf(ocean, "label")->property("color").value<QColor>(), token(T::onSurface));
    EXPECT_EQ(partOf(swatch("controller", "Dusk"), "label")->property("color").value<QColor>(),
              token(T::onSurfaceVariant));
}

TEST_F(ThemeControllerScene, AnOptionWithoutASurfaceColourShowsOneBand)
{
    // isVisible() also depends on the parents, so the check on Ocean shows that a band can be
    // visible in this scene at all.
    EXPECT_FALSE(partOf(swatch("controller", "Forest"), "surfaceBand")->isVisible());
    EXPECT_TRUE(partOf(swatch("controller", "Ocean"), "surfaceBand")->isVisible());
    EXPECT_EQ(partOf(swatch("controller", "Forest"), "primaryBand")->property("color").value<QColor>(),
              token(T::tertiary));
}

TEST_F(ThemeControllerScene, NarrowSpaceWrapsRuns12Apart)
{
    QQuickItem* ocean = swatch("controller", "Ocean");
    QQuickItem* forest = swatch("controller", "Forest");
    QQuickItem* dusk = swatch("controller", "Dusk");
    EXPECT_EQ(ocean->y(), forest->y());
    EXPECT_EQ(forest->x(), ocean->x() + ocean->width() + 12);
    // Back at the left edge, Dusk has begun a second run. Its y below is the first run's height
    // plus the same 12 that separates the cells within a run.
    EXPECT_EQ(dusk->x(), 0);
    EXPECT_EQ(dusk->y(), ocean->height() + 12);
}

} // namespace
} // namespace varnel::vexa_kit
