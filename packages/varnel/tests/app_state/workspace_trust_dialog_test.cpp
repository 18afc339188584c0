/*
 * Shows the workspace trust dialog on its own and checks which of its outcomes it gives: trusted,
 * untrusted or no value. ask() starts the dialog's coroutine and settles the scene, press() or a
 * key answers it, and answered() pumps until the outcome has been stored. The note decides the
 * card's shape: with one, restricted mode is disabled and the focus starts on cancel; without one,
 * restricted mode is enabled and takes the focus.
 */
#include "base/testing/run_task.h"
#include "varnel/app_state/workspace_trust_dialog.h"
#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <gtest/gtest.h>

namespace varnel::app::testing {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;
using varnel::testing::pumpUntil;

// An empty value is a real outcome, given on cancel, so done is kept apart to tell it from a
// question that is still open.
struct TrustAnswer {
    bool done = false;
    std::optional<core::WorkspaceTrust> value;
};

// The value is stored before done is set, so whoever sees done can read the final value.
QCoro::Task<void> trustInto(QQuickItem* view, QString path, std::optional<QString> remote, QString note, std::shared_ptr<TrustAnswer> out)
{
    out->value = co_await showWorkspaceTrustDialog(view, std::move(path), std::move(remote), std::move(note));
    out->done = true;
}

const QString storeNote = QStringLiteral("배포 연결에는 이 저장소에 대한 신뢰가 필요합니다.");

class WorkspaceTrustDialogTest : public ::testing::Test {
protected:
    void SetUp() override { makeScene(); }
    // The old scene is dropped first; a plain assignment would build the new window while the old
    // one still stood.
    void makeScene()
    {
        scene.reset();
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"view\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.varnel")}, QSize(720, 640));
        ASSERT_TRUE(scene->ok()) << scene->errors();
    }
    // The scene goes first, together with any dialog still open in it, and only then is the task
    // dropped.
    void TearDown() override
    {
        scene.reset();
        pending.reset();
    }
    // Each question gets a fresh answer object, so nothing written for an earlier one can pass for
    // the new outcome. The emplace also drops the task of the question before.
    void ask(std::optional<QString> remote, QString note)
    {
        answer = std::make_shared<TrustAnswer>();
        pending.emplace(trustInto(item("view"), QStringLiteral("/srv/projects/alpha"), std::move(remote), std::move(note), answer));
        settle();
    }
    void settle()
    {
        for (int i = 0; i < 4; ++i)
            scene->step(100ms);
        scene->grab();
    }
    // Gives the dialog scene time to close before pumping, and returns false if the wait ends
    // without an outcome.
    bool answered()
    {
        settle();
        return pumpUntil([&] { return answer->done; });
    }
    // Invokes pressed by name and so goes past mouse handling, which lets a test press a disabled
    // button. It does not settle; callers do that themselves or through answered().
    void press(const char* key)
    {
        ASSERT_NE(item(key), nullptr) << key;
        QMetaObject::invokeMethod(item(key), "pressed");
    }
    int routes() const { return int(vexa_kit::OverlayRouteStack::rootOf(item("view"))->depth()); }
    QQuickItem* item(const char* key) const { return scene->item(QLatin1String(key)); }
    // The focus node that the dialog offers as its safe choice. Comparing it with a button's
    // focusNode tells which button that is.
    vexa_kit::FocusNode* safeFocus() const
    {
        return qobject_cast<vexa_kit::FocusNode*>(item("varnel.workspace_trust.dialog")->property("safeFocus").value<QObject*>());
    }

    std::unique_ptr<KitScene> scene;
    std::shared_ptr<TrustAnswer> answer;
    std::optional<QCoro::Task<void>> pending;
};

TEST_F(WorkspaceTrustDialogTest, WithARestrictedNoteTheRestrictedModeIsOffAndTheNoteSaysWhy)
{
    vexa_kit::ManualAnimationDriver animations;
    // The scene from SetUp is older than the manual animation driver, so a new one is made that
    // starts under it.
    makeScene();
    ask(QStringLiteral("https://example.test/team/alpha.git"), storeNote);
    ASSERT_EQ(routes(), 1);
    EXPECT_EQ(item("varnel.workspace_trust.dialog")->property("title").toString(), u"이 저장소를 신뢰할까요?");
    EXPECT_EQ(item("varnel.workspace_trust.card.restricted_note")->property("text").toString(), storeNote);
    EXPECT_TRUE(item("varnel.workspace_trust.card.remote")->isVisible());
    EXPECT_FALSE(item("varnel.workspace_trust.card.restrict")->property("isEnabled").toBool());
    EXPECT_EQ(item("varnel.workspace_trust.card.risk")->property("title").toString(), u"신뢰하면 이 저장소의 코드가 내 권한으로 실행돼요");
    // Enter never trusts by accident: the safe choice is 취소 here.
    ASSERT_NE(safeFocus(), nullptr);
    EXPECT_TRUE(safeFocus()->hasFocus());
    EXPECT_EQ(item("varnel.workspace_trust.card.cancel")->property("focusNode").value<QObject*>(), safeFocus());
    scene->saveScreenshots(QStringLiteral("workspace_trust_dialog_restricted"), animations);

    // The disabled button answers nothing.
    press("varnel.workspace_trust.card.restrict");
    settle();
    EXPECT_FALSE(answer->done);
    press("varnel.workspace_trust.card.trust");
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer->value, core::WorkspaceTrust::trusted);
    scene.reset();
}

TEST_F(WorkspaceTrustDialogTest, WithoutANoteTheRestrictedModeAnswersUntrustedAndTakesTheFocus)
{
    // With no remote and no note, the card hides its remote row and fills the note row with its
    // own text about the read-only mode.
    ask(std::nullopt, QString());
    EXPECT_FALSE(item("varnel.workspace_trust.card.remote")->isVisible());
    EXPECT_TRUE(item("varnel.workspace_trust.card.restrict")->property("isEnabled").toBool());
    EXPECT_EQ(item("varnel.workspace_trust.card.restrict")->property("focusNode").value<QObject*>(), safeFocus());
    EXPECT_EQ(item("varnel.workspace_trust.card.restricted_note")->property("text").toString(),
              u"제한 모드는 읽기 전용으로 실행해요. 파일을 고치지 못하고, 저장소의 훅 · MCP 서버 · 프로젝트 설정은 읽지 않아요.");
    press("varnel.workspace_trust.card.restrict");
    ASSERT_TRUE(answered());
    // Untrusted is an answer in its own right and differs from the empty value that cancelling
    // gives.
    EXPECT_EQ(answer->value, core::WorkspaceTrust::untrusted);
}

TEST_F(WorkspaceTrustDialogTest, CancelEscapeAndTheRouteGoingAnswerNone)
{
    ask(std::nullopt, storeNote);
    press("varnel.workspace_trust.card.cancel");
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer->value, std::nullopt);

    ask(std::nullopt, storeNote);
    scene->key(Qt::Key_Escape);
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer->value, std::nullopt);

    ask(std::nullopt, storeNote);
    // A depth of 1 shows that the two earlier dialogs left no route behind, so top() below is the
    // dialog just opened.
    ASSERT_EQ(routes(), 1);
    vexa_kit::OverlayRouteStack* stack = vexa_kit::OverlayRouteStack::rootOf(item("view"));
    // Taking the route away uses neither button nor key. The waiting coroutine still has to
    // finish, or its caller would wait forever.
    stack->remove(stack->top());
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer->value, std::nullopt);
}

} // namespace
} // namespace varnel::app::testing
