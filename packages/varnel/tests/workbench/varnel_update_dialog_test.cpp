// The update check's dialog: its texts for each status and count, following the session, and the
// dialog itself shown offscreen over a scene and closed by its button.

#include "varnel/workbench/varnel_update_dialog.h"

#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QDir>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using namespace std::chrono_literals;
using namespace update_app;

// A session whose status the test sets.
class SettableUpdateSession final : public VarnelUpdateSession {
public:
    // Starts idle, which is the status the models below read first.
    SettableUpdateSession() : VarnelUpdateSession(VarnelUpdateIdle{}) {}
    // Goes through the base's own setter, so whoever follows the session is told as for a real
    // change.
    void to(VarnelUpdateStatus status) { set(std::move(status)); }
    // The operations finish at once without touching the status, so it changes only when a test
    // calls to().
    QCoro::Task<void> check() override { co_return; }
    QCoro::Task<void> download() override { co_return; }
    QCoro::Task<void> install() override { co_return; }
    QCoro::Task<void> openFreshInstall() override { co_return; }
    QCoro::Task<void> recoverPendingInstall() override { co_return; }
};

// Covers the model without any scene: first the interruption sentence for fixed counts, then the
// status text as the session moves.
TEST(VarnelUpdateDialogModelTest, TheStatusAndWhatAnUpdateWouldInterruptAreSaid)
{
    SettableUpdateSession session;
    struct Case {
        int unsaved;
        int running;
        QString interruption;
    };
    // A count of zero drops its part, and two zeros give no sentence at all. With 1 unsaved and 3
    // running, both parts are joined by a comma and share one ending.
    for (const Case& c : {Case{0, 0, QString()},
                          Case{2, 0, QStringLiteral("저장하지 않은 파일 2개가 있어요. 다시 시작하기 전에 정리해 주세요.")},
                          Case{0, 1, QStringLiteral("실행 중인 터미널 1개가 있어요. 다시 시작하기 전에 정리해 주세요.")},
                          Case{1, 3, QStringLiteral("저장하지 않은 파일 1개, 실행 중인 터미널 3개가 있어요. 다시 시작하기 전에 정리해 주세요.")}}) {
        // The counts are given at construction, so each case needs a model of its own.
        VarnelUpdateDialogModel model(&session, c.unsaved, c.running);
        EXPECT_EQ(model.interruptionText(), c.interruption) << c.unsaved << ' ' << c.running;
    }

    VarnelUpdateDialogModel model(&session, 0, 0);
    int changes = 0;
    // Connected before the first move, so the idle status the model began with is not counted.
    QObject::connect(&model, &VarnelUpdateDialogModel::changed, &model, [&] { ++changes; });
    EXPECT_EQ(model.statusText(), QStringLiteral("아직 업데이트를 확인하지 않았어요"));
    session.to(VarnelUpdateChecking{});
    EXPECT_EQ(model.statusText(), QStringLiteral("업데이트를 확인하고 있어요"));
    session.to(VarnelUpdateAvailable{QStringLiteral("2.4.0"), std::nullopt, false});
    EXPECT_EQ(model.statusText(), QStringLiteral("새 버전 2.4.0 이 있어요"));
    session.to(VarnelUpdateFailed{QStringLiteral("연결 끊김"), false, true});
    EXPECT_EQ(model.statusText(), QStringLiteral("업데이트하지 못했어요: 연결 끊김"));
    // Three moves of the session, three signals: one each for checking, available and failed.
    EXPECT_EQ(changes, 3);

    // Without a session the status reads as never checked.
    VarnelUpdateDialogModel orphan(nullptr, 0, 0);
    EXPECT_EQ(orphan.statusText(), QStringLiteral("아직 업데이트를 확인하지 않았어요"));
}

// Guards against a status that is left without a text or shares another's; a new status type has
// to be added to this list by hand to be covered.
TEST(VarnelUpdateDialogModelTest, EveryStatusHasItsOwnText)
{
    const QList<VarnelUpdateStatus> statuses{
        VarnelUpdateIdle{},          VarnelUpdateChecking{},
        VarnelUpdateUpToDate{},      VarnelUpdateAvailable{QStringLiteral("2.0"), 7, true},
        VarnelUpdateBlocked{QStringLiteral("2.0")},   VarnelUpdateFreshInstall{QStringLiteral("2.0")},
        VarnelUpdateDownloading{1, 2}, VarnelUpdateReady{true},
        VarnelUpdateInstalling{},    VarnelUpdateFailed{QStringLiteral("x"), true, false},
        VarnelUpdateNotConfigured{{QStringLiteral("feed")}},
    };
    // A set drops duplicates, so two statuses with the same text would leave it smaller than the
    // list of 11.
    QSet<QString> texts;
    for (const VarnelUpdateStatus& status : statuses)
        texts.insert(updateStatusText(status));
    EXPECT_EQ(texts.size(), statuses.size());
    // A single empty text would still count as distinct above, so it is ruled out separately.
    EXPECT_FALSE(texts.contains(QString()));
}

TEST(VarnelUpdateDialogTest, TheDialogShowsTheCheckOverItsContextAndItsButtonClosesIt)
{
    vexa_kit::KitScene scene{R"(Item { objectName: "home"; anchors.fill: parent })", {QStringLiteral("varnel.ui"), QStringLiteral("varnel.varnel")}, {720, 420},
                             QStringLiteral("VarnelTheme.dark")};
    ASSERT_TRUE(scene.ok()) << scene.errors();
    SettableUpdateSession session;
    // Set before the dialog opens, so the first text checked comes from the session's current
    // status and not from a change.
    session.to(VarnelUpdateUpToDate{});
    int unsavedAsked = 0;
    // The comma expression counts the call and then answers 2, which shows both how often the
    // dialog asks and that it uses the answer.
    showVarnelUpdateDialog(scene.item("home"), &session, [&] { return ++unsavedAsked, 2; }, [] { return 1; });
    // Steps the scene by 400 ms in all and draws it. It runs after opening, after the status
    // change and after closing, each time before the scene is read.
    const auto settle = [&] {
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
    };
    settle();
    ASSERT_TRUE(scene.item("varnel.workbench.update_dialog"));
    EXPECT_EQ(unsavedAsked, 1);
    EXPECT_EQ(scene.item("varnel.workbench.update_dialog.status")->property("text").toString(), QStringLiteral("최신 버전을 쓰고 있어요"));
    EXPECT_EQ(scene.item("varnel.workbench.update_dialog.interruption")->property("text").toString(),
              QStringLiteral("저장하지 않은 파일 2개, 실행 중인 터미널 1개가 있어요. 다시 시작하기 전에 정리해 주세요."));
    // The dialog is already open here, so its text has to follow the session by itself.
    session.to(VarnelUpdateChecking{});
    settle();
    EXPECT_EQ(scene.item("varnel.workbench.update_dialog.status")->property("text").toString(), QStringLiteral("업데이트를 확인하고 있어요"));
    // Relative to the working directory; mkpath also succeeds when the folder is already there.
    QDir().mkpath(QStringLiteral("screenshots"));
    scene.saveScreenshots(QStringLiteral("varnel-workbench-update-dialog"));

    // Calls the button's `pressed` by name, so the check does not depend on where the button lies.
    QMetaObject::invokeMethod(scene.item("varnel.workbench.update_dialog.close"), "pressed");
    settle();
    // Depth 0 means the dialog has left the overlay stack, not merely become invisible.
    EXPECT_EQ(vexa_kit::OverlayRouteStack::rootOf(scene.item("home"))->depth(), 0);
    EXPECT_EQ(scene.takeWarnings(), QStringList());

    // Without a context nothing is shown and nothing is counted.
    showVarnelUpdateDialog(nullptr, &session, [&] { return ++unsavedAsked, 0; }, [] { return 0; });
    // Still 1: the status change, the closing and the call without a context did not ask again.
    EXPECT_EQ(unsavedAsked, 1);
}

} // namespace
} // namespace varnel::app
