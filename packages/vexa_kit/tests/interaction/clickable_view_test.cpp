// The Clickable view in a window: presses reach the view's handlers, keyboard focus shows the ring
// and focus from a click does not, a disabled one is dimmed with the forbidden cursor. Screenshots
// of both focus cases are saved.

#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace std::chrono_literals;

constexpr auto kClickableScene = R"(
Row {
    x: 24; y: 24
    spacing: 24
    property int presses: 0
    property var reports: []
    Clickable {
        objectName: "first"
        onPressed: parent.presses += 1
        onPressedChange: (on) => parent.reports = parent.reports.concat([on])
        Rectangle { width: 96; height: 36; radius: 4; color: Theme.data.primary }
    }
    Clickable {
        objectName: "second"
        onPressed: parent.presses += 1
        Rectangle { width: 96; height: 36; radius: 4; color: Theme.data.primary }
    }
    Clickable {
        objectName: "disabled"
        enabled: false
        onPressed: parent.presses += 100
        Rectangle { width: 96; height: 36; radius: 4; color: Theme.data.primary }
    }
}
)";

class ClickableScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
    }
    ClickableArea* area(const char* key)
    {
        QQuickItem* view = scene.item(QString::fromLatin1(key));
        return view ? view->findChild<ClickableArea*>() : nullptr;
    }
    void click(const char* key)
    {
        QQuickItem* view = scene.item(QString::fromLatin1(key));
        const QPointF at = view->mapToScene(QPointF(10, 10));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
    }
    void key(int code)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &release);
    }
    int presses() { return scene.item(QStringLiteral("first"))->parentItem()->property("presses").toInt(); }

    // The ring's fade runs on Qt's animation clock, stepped here by the test: on the real timer the
    // test's outcome hung on how soon a busy machine let the timer fire.
    ManualAnimationDriver animations;
    KitScene scene{kClickableScene, {}, {420, 96}};
};

TEST_F(ClickableScene, TabFocusShowsTheRingAndClickFocusDoesNot)
{
    click("first");
    EXPECT_EQ(presses(), 1);
    EXPECT_TRUE(area("first")->hasActiveFocus());
    EXPECT_FALSE(area("first")->isFocusHighlighted()) << "focused by a click";
    scene.saveScreenshots(QStringLiteral("clickable-click-focus"));

    key(Qt::Key_Tab);
    ASSERT_TRUE(area("second")->hasActiveFocus());
    EXPECT_TRUE(area("second")->isFocusHighlighted()) << "focused by Tab";
    QQuickItem* ring = scene.item(QStringLiteral("second"))->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.focusOutline.ring"));
    ASSERT_TRUE(ring);
    EXPECT_LT(ring->opacity(), 1.0) << "the ring fades in";
    scene.grab();
    animations.advance(1000);
    EXPECT_EQ(ring->opacity(), 1.0);
    EXPECT_EQ(QRectF(ring->position(), ring->size()), QRectF(-4, -4, 104, 44)) << "4 outside the content";
    EXPECT_EQ(ring->property("radius").toDouble(), 8.0);
    scene.saveScreenshots(QStringLiteral("clickable-tab-focus"));
}

TEST_F(ClickableScene, EnterPressesOnceAndPulsesPressedOnTheTestClock)
{
    click("first");
    QQuickItem* row = scene.item(QStringLiteral("first"))->parentItem();
    row->setProperty("reports", QVariantList{});
    key(Qt::Key_Return);
    EXPECT_EQ(presses(), 2);
    EXPECT_TRUE(area("first")->isPressed());
    scene.time().advance(100ms);
    EXPECT_FALSE(area("first")->isPressed());
    EXPECT_EQ(row->property("reports").toList(), (QVariantList{true, false}));
}

TEST_F(ClickableScene, DisabledIsDimmedWithTheForbiddenCursorAndTakesNoPress)
{
    click("disabled");
    EXPECT_EQ(presses(), 0);
    ClickableArea* disabled = area("disabled");
    EXPECT_EQ(disabled->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(area("first")->cursor().shape(), Qt::PointingHandCursor);
    QQuickItem* feedback = scene.item(QStringLiteral("disabled"))->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.clickable.feedback"));
    ASSERT_TRUE(feedback);
    EXPECT_EQ(feedback->opacity(), 0.5);
}

} // namespace
} // namespace varnel::vexa_kit
