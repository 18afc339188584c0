// A popup menu beside a scrolled list whose bar the pointer is over, saved as screenshots/scroll-light.png
// and -dark.png.

#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

// Builds the scene, scrolls the list, puts the pointer on its scrollbar and advances the
// animations by hand until the bar is fully opaque, then saves. The bar has to be found before the
// pointer can be placed, since the position is worked out from the bar's own geometry.
TEST(ScrollGallery, SavesAPopupAndAHoveredScrollbarInLightAndDark)
{
    ManualAnimationDriver animations;
    KitScene scene(R"(
        Row {
            x: 16; y: 16
            spacing: 24
            Popup {
                objectName: "menu"
                WrappedText { text: "Open file…" }
                WrappedText { text: "Save all" }
                WrappedText { text: "설정 열기" }
                WrappedText { text: "Close window"; steps: ["onSurfaceVariant"] }
            }
            VexaListView {
                objectName: "list"
                width: 240; height: 240
                clip: true
                model: 40
                delegate: WrappedText { text: "Row " + (index + 1); height: 28 }
            }
        })", {}, {560, 280});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* list = scene.item("list");
    ASSERT_TRUE(scene.item("menu") && list);
    // Forty rows of 28 come to 1120 in a view 240 high, so 400 leaves rows hidden both above and
    // below.
    list->setProperty("contentY", 400);
    QQuickItem* bar = list->findChild<QQuickItem*>("varnel.vexa_kit.scrollbar.bar");
    ASSERT_TRUE(bar);
    const QPointF over = bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2));
    QCursor::setPos(scene.window().mapToGlobal(over.toPoint()));
    QMouseEvent move(QEvent::MouseMove, over, over, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the move before it returns, so the hover is in place when the animations
    // advance.
    QCoreApplication::sendEvent(&scene.window(), &move);
    for (int i = 0; i < 4; ++i)
        animations.advance(100);
    // Checked before saving, so a bar still fading in ends the test instead of being pictured half
    // visible.
    ASSERT_EQ(bar->opacity(), 1);
    scene.saveScreenshots(QStringLiteral("scroll"));
    EXPECT_TRUE(scene.takeWarnings().isEmpty()) << scene.takeWarnings().join('\n').toStdString();
}

} // namespace
} // namespace varnel::vexa_kit
