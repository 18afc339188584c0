/*
 * Opens the sign-out confirmation in a QML scene and checks its text, initial focus and the
 * boolean it hands back. A coroutine awaits the dialog and writes the result into a shared
 * optional, while the test advances the scene and polls that optional. An empty optional means the
 * question is still open, which keeps "no answer yet" distinct from an answer of false.
 */
#include "base/testing/run_task.h"
#include "shell_app/sign_out/sign_out_dialog.h"
#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QMouseEvent>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>


namespace varnel::app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;
using varnel::testing::pumpUntil;

// Takes the shared pointer by value so the coroutine frame owns a reference; the optional stays
// valid across the suspension even if the fixture has moved on to a new one.
QCoro::Task<void> answerInto(QQuickItem* view, int running, std::shared_ptr<std::optional<bool>> out)
{
    const bool answered = co_await shell_app::confirmSignOut(view, running);
    *out = answered;
}

class SignOutDialogTest : public ::testing::Test {
protected:
    void SetUp() override { makeScene(); }
    void makeScene()
    {
        // Destroys the old scene first; assignment alone would build the new one while the old was
        // still alive.
        scene.reset();
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"view\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.shell_app")}, QSize(640, 480));
        ASSERT_TRUE(scene->ok()) << scene->errors();
    }
    void TearDown() override
    {
        // Drops the scene while the task is still held. Default member destruction would run the
        // other way, releasing the task first.
        scene.reset();
        pending.reset();
    }
    void ask(int running)
    {
        // A fresh optional for each question, so an earlier answer cannot satisfy the next wait.
        answer = std::make_shared<std::optional<bool>>();
        pending.emplace(answerInto(scene->item(QStringLiteral("view")), running, answer));
        settle();
    }
    void settle()
    {
        // Advances the scene by 400ms in total, in four steps.
        for (int i = 0; i < 4; ++i)
            scene->step(100ms);
        scene->grab();
    }
    // True once any answer has arrived, including false, so tests check the value separately.
    bool answered()
    {
        settle();
        return pumpUntil([&] { return answer->has_value(); });
    }
    int routes() const { return int(vexa_kit::OverlayRouteStack::rootOf(scene->item(QStringLiteral("view")))->depth()); }
    QQuickItem* item(const char* key) const { return scene->item(QLatin1String(key)); }
    // Needs the dialog to be open, since the item is dereferenced unchecked; a property of another
    // type gives null.
    vexa_kit::FocusNode* cancelFocus() const
    {
        return qobject_cast<vexa_kit::FocusNode*>(item("varnel.shell.sign_out_dialog")->property("cancelFocus").value<QObject*>());
    }
    void tapOutside()
    {
        // Near the bottom-left corner: (4, 476) in a window 480 high.
        const QPointF corner(4, scene->window().height() - 4);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt's held-button state excludes the button just released, hence NoButton on release.
            QMouseEvent event(type, corner, corner, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&scene->window(), &event);
        }
        settle();
    }

    std::unique_ptr<KitScene> scene;
    std::shared_ptr<std::optional<bool>> answer;
    std::optional<QCoro::Task<void>> pending;
};

TEST_F(SignOutDialogTest, WithRunningWorkItSaysHowManyStopFocusesCancelAndAnOutsideTapKeepsIt)
{
    // The buttons fade into each theme's colours; the screenshots wait for that.
    vexa_kit::ManualAnimationDriver animations;
    // SetUp built its scene before the driver existed, so this one replaces it.
    makeScene();
    ask(3);
    ASSERT_EQ(routes(), 1);
    ASSERT_NE(item("varnel.shell.sign_out_dialog"), nullptr);
    EXPECT_EQ(item("varnel.shell.sign_out_dialog")->property("title").toString(), u"로그아웃할까요?");
    EXPECT_EQ(item("varnel.shell.sign_out_dialog.body")->property("text").toString(),
              u"이 컴퓨터에서만 로그아웃돼요. 저장한 파일과 작업 공간은 유지되고, 다시 로그인하면 그대로 보여요.");
    QQuickItem* running = item("varnel.shell.sign_out_dialog.running");
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->isVisible());
    EXPECT_EQ(running->property("text").toString(), u"실행 중인 에이전트 작업 3개는 멈춰요.");
    ASSERT_NE(cancelFocus(), nullptr);
    EXPECT_TRUE(cancelFocus()->hasFocus());
    scene->saveScreenshots(QStringLiteral("sign_out_dialog_running"), animations);

    tapOutside();
    // The route remains and the optional is still empty: the tap neither closed the dialog nor
    // answered it.
    EXPECT_EQ(routes(), 1);
    EXPECT_FALSE(answer->has_value());
    QMetaObject::invokeMethod(item("varnel.shell.sign_out_dialog.confirm"), "pressed");
    ASSERT_TRUE(answered());
    EXPECT_EQ(*answer, true);
    // The scene goes before the driver it was made over.
    scene.reset();
}

TEST_F(SignOutDialogTest, WithoutRunningWorkThereIsNoSecondLine)
{
    ask(0);
    ASSERT_NE(item("varnel.shell.sign_out_dialog"), nullptr);
    // With a count of 0 the item can still be looked up; it is only hidden.
    EXPECT_FALSE(item("varnel.shell.sign_out_dialog.running")->isVisible());
    QMetaObject::invokeMethod(item("varnel.shell.sign_out_dialog.confirm"), "pressed");
    ASSERT_TRUE(answered());
}

TEST_F(SignOutDialogTest, EscapeCancelAndTheRouteGoingAllAnswerFalse)
{
    ask(1);
    scene->key(Qt::Key_Escape);
    ASSERT_TRUE(answered());
    EXPECT_EQ(*answer, false);

    ask(1);
    QMetaObject::invokeMethod(item("varnel.shell.sign_out_dialog.cancel"), "pressed");
    ASSERT_TRUE(answered());
    EXPECT_EQ(*answer, false);

    ask(1);
    ASSERT_EQ(routes(), 1);
    // Removes the route directly, with no key or button involved; the waiting coroutine must still
    // resume, with false. The depth of 1 checked above means the top route is the only one.
    vexa_kit::OverlayRouteStack* stack = vexa_kit::OverlayRouteStack::rootOf(item("view"));
    stack->remove(stack->top());
    ASSERT_TRUE(answered());
    EXPECT_EQ(*answer, false);
}

} // namespace
} // namespace varnel::app::testing
