// The drag scope in a scene: it scrolls the kit scroll view around it by the runtime's edge rule and
// moves the drag with the content, stops at the end of the content, leaves a view without one
// alone, and speaks the controller's announcements in the kit's texts.

#include "vexa_kit/tests/drag/drag_test_scene.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;
using namespace vexa_core;

struct DragScene : DragTestScene {
    explicit DragScene(const char* snippet) : DragTestScene(snippet)
    {
        if (!scene.ok())
            return;
        controller.registerItem({"row"}, {}, QVariant(), this);
        controller.registry().measureItem({"row"}, {0, 0, 100, 20});
        scene.grab();
    }
    double pointerY() const { return controller.session()->pointer.y; }
};

const char* const kScrolledScope = R"(
    VexaFlickable {
        objectName: "view"; width: 200; height: 200; contentHeight: 1000
        DragScope {
            objectName: "scope"; width: 200; height: 1000
            Item { objectName: "row"; width: 100; height: 20 }
        }
    })";

TEST(DragScope, ScrollsTheViewAroundItNearItsEdgeAndMovesTheDragAlong)
{
    DragScene s(kScrolledScope);
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* view = s.scene.item("view");
    s.controller.runtime().pointerDown({"row"}, {50, 10});
    s.controller.runtime().pointerMove({50, 176});
    ASSERT_TRUE(s.scope->autoScrolling());

    // 24 px inside the bottom edge: 450 px/s.
    s.scene.step(100ms);
    EXPECT_DOUBLE_EQ(view->property("contentY").toDouble(), 45);
    EXPECT_DOUBLE_EQ(s.pointerY(), 221);
    s.scene.step(100ms);
    EXPECT_DOUBLE_EQ(view->property("contentY").toDouble(), 90);

    // On the edge: 900 px/s.
    s.controller.runtime().pointerMove({50, 290});
    s.scene.step(100ms);
    EXPECT_DOUBLE_EQ(view->property("contentY").toDouble(), 180);

    // At the end of the content it stops, and so does the pointer.
    view->setProperty("contentY", 795);
    s.controller.runtime().pointerMove({50, 995});
    s.scene.step(100ms);
    EXPECT_DOUBLE_EQ(view->property("contentY").toDouble(), 800);
    EXPECT_DOUBLE_EQ(s.pointerY(), 1000);
    s.scene.step(100ms);
    EXPECT_DOUBLE_EQ(s.pointerY(), 1000);

    s.controller.runtime().pointerUp();
    EXPECT_FALSE(s.scope->autoScrolling());
    EXPECT_EQ(s.announcer.said, (QStringList{"Picked up.", "Dropped."}));
    EXPECT_EQ(s.controller.registry().containerRect(), (CoreDragRect{0, 0, 200, 1000}));
    EXPECT_EQ(DragScope::maybeOf(s.scene.item("row")), &s.controller);
    EXPECT_EQ(DragScope::scopeOf(s.scene.item("row")), s.scope);
    EXPECT_EQ(DragScope::maybeOf(view), nullptr);
}

TEST(DragScope, WithoutAScrollViewAroundItNoTickerStarts)
{
    DragScene s(R"(Item { width: 200; height: 200; DragScope { objectName: "scope"; anchors.fill: parent } })");
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    s.controller.runtime().pointerDown({"row"}, {50, 10});
    s.controller.runtime().pointerMove({50, 199});
    EXPECT_TRUE(std::holds_alternative<CoreDragging>(s.controller.state()));
    EXPECT_FALSE(s.scope->autoScrolling());
    s.controller.runtime().cancel(CoreDragCancelReason::dismissed);
    EXPECT_EQ(s.announcer.said.last(), "Cancelled.");

    // A new controller takes the hook; the old one speaks through this scope no more.
    DragScopeController other;
    s.scope->setController(&other);
    EXPECT_FALSE(s.controller.hasAnnounceHook());
    EXPECT_TRUE(other.hasAnnounceHook());
    s.scope->setController(&s.controller);
    EXPECT_FALSE(other.hasAnnounceHook());
}

} // namespace
} // namespace varnel::vexa_kit
