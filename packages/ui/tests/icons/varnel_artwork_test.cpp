/*
 * Ties each editor and workspace glyph to a picture that can be read and whose own size equals the
 * size declared for it, then checks the QML views that draw such pictures. The scene tests go
 * through artworkScene, stop if the snippet failed to load, grab a frame, and only then look up
 * items by object name to read their geometry and accessibility. The gallery works differently: it
 * registers the icons, switches on the part of the scene that needs them, and saves screenshots
 * for viewing.
 */
#include "ui/icons/varnel_artwork_glyph.h"

#include "ui/icon/varnel_asset_painter.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QQmlProperty>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// Returns the scene as a temporary, which is built directly in the caller's variable, so no copy
// or move takes place.
vexa_kit::KitScene artworkScene(const QString& snippet, QSize size = {320, 120})
{
    return vexa_kit::KitScene(snippet, {QStringLiteral("varnel.ui")}, size, QStringLiteral("VarnelTheme.dark"));
}

// Accessible is an attached property, so its name has to be resolved in the item's QML context; a
// plain property() call on the item would not find it.
bool accessibleIgnored(QQuickItem* item)
{
    return QQmlProperty(item, QStringLiteral("Accessible.ignored"), qmlContext(item)).read().toBool();
}

TEST(VarnelArtworkGlyph, EveryGlyphNamesAPictureThatShipsAtItsSize)
{
    std::vector<VarnelArtwork> artworks;
    // Steps through the enumerators by value, so they must be contiguous with columns2 first and
    // neutralDot last. A glyph added after neutralDot would not be visited until this bound moves.
    for (int glyph = int(VarnelEditorGlyph::columns2); glyph <= int(VarnelEditorGlyph::neutralDot); ++glyph)
        artworks.push_back(varnelArtworkOf(VarnelEditorGlyph(glyph)));
    for (int glyph = int(VarnelWorkspaceGlyph::back); glyph <= int(VarnelWorkspaceGlyph::busy); ++glyph)
        artworks.push_back(varnelArtworkOf(VarnelWorkspaceGlyph(glyph)));
    // Nine editor glyphs and seven workspace glyphs, the same ones the gallery below lists. Adding
    // one inside either range makes this count fail and calls for an update.
    ASSERT_EQ(artworks.size(), 16u);
    for (const VarnelArtwork& artwork : artworks) {
        EXPECT_FALSE(VarnelAssetPainter::read(artwork.source).isEmpty()) << artwork.source.toStdString();
        // The renderer reports the size the SVG itself declares, so a picture redrawn at another
        // size fails here even though it still loads.
        EXPECT_EQ(QSvgRenderer(VarnelAssetPainter::read(artwork.source)).defaultSize(),
                  QSize(int(artwork.size), int(artwork.size)))
                << artwork.source.toStdString();
    }
    // One whole value shows how the parts relate: the kebab-case name "project-chevron" is also
    // the file's base name in the editor folder.
    EXPECT_EQ(varnelArtworkOf(VarnelEditorGlyph::projectChevron),
              (VarnelArtwork{QStringLiteral("project-chevron"), 14, QStringLiteral("assets/editor/project-chevron.svg")}));
    EXPECT_EQ(varnelArtworkOf(VarnelWorkspaceGlyph::conversationSearch).size, 18);
    EXPECT_EQ(varnelArtworkOf(VarnelEditorGlyph::successDot).size, 4);
}

TEST(VarnelArtworkView, AnEditorIconIsAKeyedSquareOfItsGlyphsSizeHiddenFromAccessibility)
{
    auto scene = artworkScene(R"(
        Row {
            spacing: 8
            VarnelEditorIcon { objectName: "columns"; glyph: VarnelEditorArtwork.Columns2 }
            VarnelEditorIcon { objectName: "dot"; glyph: VarnelEditorArtwork.SuccessDot }
            VarnelWorkspaceIcon { objectName: "search"; glyph: VarnelWorkspaceArtwork.ConversationSearch }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Comes before any geometry is read, because positioners such as Row lay out their children
    // during the polish that precedes a frame.
    scene.grab();

    QQuickItem* columns = scene.item("columns");
    // The object name ends in the artwork's name, so finding this child also proves that Columns2
    // in QML reached the right picture.
    auto* square = columns->findChild<QQuickItem*>(QStringLiteral("varnel.editor.artwork.columns-2"));
    ASSERT_TRUE(square);
    EXPECT_EQ(QSizeF(square->width(), square->height()), QSizeF(16, 16));
    EXPECT_EQ(QSizeF(columns->width(), columns->height()), QSizeF(16, 16)) << "wrapped around the square";
    EXPECT_TRUE(accessibleIgnored(columns));
    EXPECT_TRUE(accessibleIgnored(square));
    EXPECT_TRUE(square->findChild<QQuickItem*>(QStringLiteral("varnel.ui.asset.painter"))->property("valid").toBool());

    // Neither view is given a size in the snippet; 4 and 18 come from the glyphs and match what
    // varnelArtworkOf reports for them.
    EXPECT_EQ(scene.item("dot")->width(), 4);
    auto* search = scene.item("search")->findChild<QQuickItem*>(QStringLiteral("varnel.workspace.artwork.conversation-search"));
    ASSERT_TRUE(search);
    EXPECT_EQ(search->width(), 18);
}

TEST(VarnelArtworkView, TheBrandLogoFitsItsHundredBoxIntoSixteen)
{
    auto scene = artworkScene(R"(
        Row {
            VarnelBrandLogo { objectName: "brand" }
            VarnelGoogleLogo { objectName: "google" }
        })");
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();

    QQuickItem* brand = scene.item("brand");
    EXPECT_EQ(QSizeF(brand->width(), brand->height()), QSizeF(16, 16));
    auto* box = brand->findChild<QQuickItem*>(QStringLiteral("varnel.ui.brandLogo.box"));
    // Mapping the box's own rectangle into the logo takes its scale into account, which width()
    // alone would not. A box 100 wide, for instance, has to be scaled by 0.16 to cover 16.
    EXPECT_EQ(box->mapRectToItem(brand, QRectF(0, 0, box->width(), box->height())), QRectF(0, 0, 16, 16));
    EXPECT_TRUE(accessibleIgnored(brand));
    QQuickItem* google = scene.item("google");
    EXPECT_TRUE(google->findChild<QQuickItem*>(QStringLiteral("varnel.ui.asset.painter"))->property("valid").toBool());
    EXPECT_TRUE(accessibleIgnored(google));
}

TEST(VarnelArtworkView, Gallery)
{
    QString row;
    // These are the QML spellings: enum values must start with a capital there, so columns2 in C++
    // is written Columns2.
    for (const char* glyph : {"Columns2", "ListChecks", "Play", "Globe", "ProjectChevron", "GitBranch", "BranchChevron", "SuccessDot", "NeutralDot"})
        row += QStringLiteral("VarnelEditorIcon { glyph: VarnelEditorArtwork.%1 }\n").arg(QLatin1String(glyph));
    QString workspace;
    for (const char* glyph : {"Back", "NewChat", "ConversationSearch", "FolderOpen", "FolderClosed", "File", "Busy"})
        workspace += QStringLiteral("VarnelWorkspaceIcon { glyph: VarnelWorkspaceArtwork.%1 }\n").arg(QLatin1String(glyph));
    // Both placeholders are filled by one arg call, which does not search the inserted text again
    // for further markers.
    auto scene = artworkScene(QStringLiteral(R"(
        Column {
            x: 12; y: 12; spacing: 12
            Row { spacing: 12; %1 }
            Row { spacing: 12; %2 }
            Row {
                spacing: 12
                VarnelBrandLogo {}
                VarnelGoogleLogo {}
                // Made once the application's icons are registered, as at start.
                Loader {
                    objectName: "files"
                    active: false
                    sourceComponent: Row {
                        spacing: 12
                        VarnelFileIcon { name: "main.dart" }
                        VarnelFileIcon { name: "pubspec.yaml" }
                        VarnelFileIcon { name: "lib"; isDirectory: true }
                        VarnelFileIcon { name: "NOTES.TXT" }
                    }
                }
            }
        })")
                                      .arg(row, workspace));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Has to run between building the scene and activating the loader: the resolver is reached
    // through the scene's engine, and the file icons created by the loader look their drawings up
    // in it.
    registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
    scene.item(QStringLiteral("files"))->setProperty("active", true);
    scene.saveScreenshots(QStringLiteral("varnel_artwork_gallery"));
}

} // namespace
} // namespace varnel::ui
