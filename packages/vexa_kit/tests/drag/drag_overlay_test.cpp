// The drag overlay in the list scene: while a drag runs one entry on the window's overlay shows the
// caller's proxy at the row's place moved by the drag, in the scope's theme, and lets the pointer
// through to the rows beneath; it goes when the drag ends; without an overlay layer nothing is shown
// and the drag still works. Also the screenshot of the list in the middle of a drag.

#include "vexa_kit/drag/drag_overlay_host.h"
#include "vexa_kit/tests/drag/drag_test_scene.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

DragOverlayHost* overlayHost(const DragList& s)
{
    return s.scene.item("overlay")->findChild<DragOverlayHost*>();
}

TEST(DragOverlay, ShowsTheProxyAtTheRowMovedByTheDragInTheScopesThemeAndLetsThePointerThrough)
{
    DragList s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    DragOverlayHost* host = overlayHost(s);
    EXPECT_EQ(s.scene.item("overlay")->width(), 0);
    EXPECT_EQ(host->entry(), nullptr);

    ASSERT_TRUE(s.key("beta", Qt::Key_Space));
    s.key("beta", Qt::Key_Right);
    s.settle();
    QQuickItem* entry = host->entry();
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->parentItem()->inherits("QQuickOverlay"));
    EXPECT_EQ(entry->mapToScene(QPointF(0, 0)), s.scope->mapToScene(QPointF(35, 70)));
    QQuickItem* proxy = s.scene.item("proxy");
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->property("color").value<QColor>(), s.scene.item("list")->property("primary").value<QColor>());
    EXPECT_EQ(proxy->childItems().value(0)->property("text").toString(), "beta");

    // Moved over the first row, the proxy lets a click through to it.
    s.key("beta", Qt::Key_Up);
    s.key("beta", Qt::Key_Up);
    s.settle();
    EXPECT_EQ(host->entry(), entry) << "one entry for the whole drag";
    EXPECT_EQ(entry->mapToScene(QPointF(0, 0)), s.scope->mapToScene(QPointF(35, 20)));
    s.mouse(QEvent::MouseButtonPress, {100, 30});
    s.mouse(QEvent::MouseButtonRelease, {100, 30});
    EXPECT_EQ(s.scene.item("tap.alpha")->property("clicks").toInt(), 1);
    EXPECT_EQ(s.controller.activeId(), CoreDragId{"beta"}) << "the click leaves the keyboard drag alone";

    s.key("beta", Qt::Key_Space);
    s.settle();
    EXPECT_EQ(host->entry(), nullptr);
    EXPECT_EQ(s.scene.item("proxy"), nullptr);
    EXPECT_TRUE(s.scene.takeWarnings().isEmpty());
}

TEST(DragOverlay, WithoutAnOverlayLayerShowsNothingAndTheDragWorks)
{
    DragList s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    DragOverlayHost* host = overlayHost(s);
    host->setOverlayLayer(nullptr);
    s.key("gamma", Qt::Key_Space);
    s.key("gamma", Qt::Key_Right);
    s.settle();
    EXPECT_EQ(host->entry(), nullptr);
    s.key("gamma", Qt::Key_Space);
    EXPECT_EQ(s.drops, QStringList{"gamma>zone.gamma"});
}

TEST(DragOverlay, ScreenshotOfTheListInTheMiddleOfADrag)
{
    DragList s;
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.mouse(QEvent::MouseButtonPress, {60, 30});
    s.mouse(QEvent::MouseMove, {90, 95});
    s.mouse(QEvent::MouseMove, {110, 150});
    s.settle();
    ASSERT_TRUE(s.scene.item("proxy"));
    EXPECT_TRUE(s.scene.find<QQuickItem>("zone.gamma")->property("isOver").toBool());
    s.scene.saveScreenshots(QStringLiteral("drag_list_mid_drag"));
    s.mouse(QEvent::MouseButtonRelease, {110, 150});
}

} // namespace
} // namespace varnel::vexa_kit
