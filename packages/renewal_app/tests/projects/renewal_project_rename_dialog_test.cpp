// The rename dialog shown through its function above a scene: the entry's name in the field, the
// rule's error for a name of spaces, a refused rename keeping the dialog open with the typed text,
// and a saved one closing it.

#include "renewal_app/projects/renewal_project_rename_model.h"

#include "base/completer.h"
#include "base/failures.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using namespace std::chrono_literals;

// Each test opens the dialog with show() and then drives it through its items. The save callback's
// outcome is steered by `hold` and `refuse`, which it reads when a save runs, so a test may change
// them between two presses while the same dialog stays open.
class RenewalProjectRenameDialogView : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scene.ok()) << scene.errors(); }

    // Runs 40 frames of 16 ms, 640 ms of scene time, and then grabs, so that what a press or a
    // finished save sets off has taken effect before the next expectation.
    void settle()
    {
        for (int i = 0; i < 40; ++i)
            scene.step(16ms);
        scene.grab();
    }
    void show()
    {
        // The task is kept in `dialog` so that a test can ask at the end whether it has finished.
        dialog.emplace(showProjectRenameDialog(scene.item("anchor"), {.path = QStringLiteral("/w/shop"), .name = QStringLiteral("Shop")},
                                         [this](QString name) -> QCoro::Task<void> {
                                             // Logged before the wait and the refusal, so `asked`
                                             // also counts saves that are still running or that
                                             // fail.
                                             asked.append(name);
                                             // With a completer set, the save stays suspended here
                                             // until the test completes it; with none, the
                                             // callback runs to its end without waiting.
                                             if (hold)
                                                 co_await hold->future();
                                             if (refuse)
                                                 throw StateError(QStringLiteral("refused"));
                                             co_return;
                                         }));
        settle();
    }
    // Looks the item up anew on each call, because it goes away with the dialog. The dialog must
    // be open: the item is used without a null check.
    vexa_kit::TextEditingController* field() const
    {
        return qvariant_cast<vexa_kit::TextEditingController*>(scene.item("renewal.project.rename.name")->property("controller"));
    }
    void press(const char* key)
    {
        QQuickItem* item = scene.item(QString::fromLatin1(key));
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        // The press and the release go to the window at the item's centre, so the window decides
        // what receives them. The release passes no held buttons, since the left one is up by
        // then.
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
        settle();
    }

    // Declared before `dialog`, so the scene is destroyed after the task that was started on it.
    vexa_kit::KitScene scene{R"(Item { objectName: "anchor"; anchors.fill: parent })",
                             {QStringLiteral("varnel.ui"), QStringLiteral("varnel.renewal_app")}, {800, 600},
                             QStringLiteral("VarnelTheme.dark")};
    std::optional<QCoro::Task<void>> dialog;
    QStringList asked;
    bool refuse = false;
    std::shared_ptr<Completer<void>> hold;
};

TEST_F(RenewalProjectRenameDialogView, RefusalsKeepTheDialogOpenAndASavedNameClosesIt)
{
    show();
    ASSERT_TRUE(scene.item("renewal.project.rename.dialog"));
    ASSERT_TRUE(field());
    EXPECT_EQ(field()->text(), u"Shop");
    EXPECT_FALSE(scene.item("renewal.project.rename.error")->isVisible());

    // Three spaces leave nothing after trimming, so the rule stops the save before the callback is
    // called and `asked` stays empty.
    field()->setText(QStringLiteral("   "));
    press("renewal.project.rename.save");
    EXPECT_TRUE(scene.item("renewal.project.rename.error")->isVisible());
    EXPECT_EQ(scene.item("renewal.project.rename.error")->property("text").toString(), u"앱 이름은 제어 문자 없이 1~80자로 입력해 주세요.");
    EXPECT_TRUE(asked.isEmpty());

    // The refusal comes from the callback, so this name is logged, and the error changes from the
    // rule's text to the failed save's.
    refuse = true;
    field()->setText(QStringLiteral("Taken"));
    press("renewal.project.rename.save");
    EXPECT_EQ(asked, QStringList{"Taken"});
    ASSERT_TRUE(scene.item("renewal.project.rename.dialog"));
    EXPECT_EQ(scene.item("renewal.project.rename.error")->property("text").toString(),
              u"이름을 저장하지 못했습니다. 입력한 이름으로 다시 시도해 주세요.");
    EXPECT_EQ(field()->text(), u"Taken");
    scene.saveScreenshots(QStringLiteral("renewal-project-rename-dialog"));

    // The retry uses the dialog that was refused a moment ago; `asked` keeps both names in order.
    refuse = false;
    field()->setText(QStringLiteral("Shop 2"));
    press("renewal.project.rename.save");
    EXPECT_EQ(asked, (QStringList{"Taken", "Shop 2"}));
    EXPECT_EQ(scene.item("renewal.project.rename.dialog"), nullptr);
    EXPECT_TRUE(dialog->isReady());
}

TEST_F(RenewalProjectRenameDialogView, WhileSavingNothingCanBePressedAndEscapeDoesNotClose)
{
    // The completer is pending from the start, so the frames that press() runs all pass while the
    // save is still waiting, and the busy state can be checked.
    hold = std::make_shared<Completer<void>>();
    show();
    field()->setText(QStringLiteral("Shop 2"));
    press("renewal.project.rename.save");
    EXPECT_EQ(scene.item("renewal.project.rename.save")->property("text").toString(), u"저장 중…");
    EXPECT_FALSE(scene.item("renewal.project.rename.cancel")->property("isEnabled").toBool());
    EXPECT_FALSE(scene.item("renewal.project.rename.name")->isEnabled());
    scene.key(Qt::Key_Escape);
    settle();
    ASSERT_TRUE(scene.item("renewal.project.rename.dialog"));

    // Completing lets the callback return, and the dialog closes during the frames that follow.
    // One entry in `asked` shows that Escape started no second save.
    hold->complete();
    settle();
    EXPECT_EQ(scene.item("renewal.project.rename.dialog"), nullptr);
    EXPECT_EQ(asked, QStringList{"Shop 2"});
}

} // namespace
} // namespace varnel::renewal_app
