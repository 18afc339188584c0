// The kit's shader effects side by side, saved as screenshots a person can look at: a rounded clip,
// the hover brighten and drop shadow while the pointer is inside, a blurred title bar over a page,
// and a glass panel over a checkerboard.

#include "vexa_kit/interaction/hover_area.h"
#include "vexa_kit/interaction/hover_controller.h"
#include "vexa_kit/tests/shaders/shader_pixels.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Builds one 640 × 360 scene, puts two of its items into their hovered state and saves the result
// as screenshots. No pixel is compared: the test checks that the scene loads and that drawing it
// leaves no warnings. The board's 32 × 18 cells of 20 px fill the scene exactly. Lightness follows
// the parity of column plus row, because with an even 32 columns the index's parity alone would
// give vertical stripes.
constexpr auto kGallery = R"(
    BackdropScope {
        width: 640
        height: 360
        backdrop: board
        Item {
            id: board
            anchors.fill: parent
            Grid {
                columns: 32
                Repeater {
                    model: 32 * 18
                    Rectangle {
                        required property int index
                        width: 20
                        height: 20
                        color: Qt.hsla((index % 13) / 13, 0.55, ((index % 32) + Math.floor(index / 32)) % 2 ? 0.35 : 0.7, 1)
                    }
                }
            }
        }
        BackdropBlur { x: 0; y: 0; width: 640; height: 48; source: board; sigma: 20 }
        RoundedClip {
            x: 24; y: 72; width: 120; height: 90; radius: 24; bottomRightRadius: 4
            Rectangle { width: 160; height: 120; color: Theme.data.primary }
        }
        Hover {
            objectName: "brighten"
            x: 176; y: 80
            effect: HoverArea.Brighten
            Rectangle { width: 80; height: 80; radius: 12; color: Theme.data.primary }
        }
        Hover {
            objectName: "shadow"
            x: 296; y: 80
            effect: HoverArea.Shadow
            Rectangle { width: 80; height: 80; radius: 40; color: Theme.data.surface }
        }
        SurfaceBlur {
            objectName: "glass"
            x: 416; y: 72; width: 200; height: 240
            blur: 8
            saturation: 1.6
            backdropBrightness: 1.05
            Rectangle { anchors.fill: parent; color: Qt.rgba(1, 1, 1, 0.15) }
        }
    })";

TEST(EffectsGalleryOnTheGpu, SavesTheEffectsAsDrawn)
{
    // Declared before the scene, so it exists while the scene is built and is destroyed after it.
    ManualAnimationDriver animations;
    KitScene scene(QString::fromUtf8(kGallery), {}, {640, 360});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    if (rendersInSoftware(scene))
        GTEST_SKIP() << "the software renderer runs no shaders";
    // The controllers are told directly that the pointer entered, so no mouse event is needed. The
    // keys must match the objectNames in the scene.
    for (const char* key : {"brighten", "shadow"})
        scene.item(QString::fromLatin1(key))->findChild<HoverArea*>()->controller().enter();
    // Comes after both enters and before the grab, so the effects are pictured under way and not
    // at their start.
    animations.advance(250);
    scene.grab();
    scene.saveScreenshots(QStringLiteral("effects-gallery"), animations);
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join(u'\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
