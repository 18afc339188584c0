// The check-for-updates dialog: what it shows for each status, the check it starts, the install it
// refuses while documents are unsaved or sessions run, and the dialog itself over a scene.

#include "update_app/dialog/varnel_update_dialog.h"

#include "base/testing/run_task.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QDir>
#include <gtest/gtest.h>

namespace varnel::update_app {
namespace {

using namespace std::chrono_literals;

// A session whose status the test sets and whose operations it counts.
class SettableUpdateSession final : public VarnelUpdateSession {
public:
    SettableUpdateSession() : VarnelUpdateSession(VarnelUpdateIdle{}) {}
    // Opens the protected set() to the tests, so a new status is announced through statusChanged
    // just as a real session does it.
    void to(VarnelUpdateStatus status) { set(std::move(status)); }
    // The operations count the call and finish without waiting. They leave the status alone, so
    // the dialog moves on only when a test calls to().
    QCoro::Task<void> check() override { ++checks; co_return; }
    QCoro::Task<void> download() override { ++downloads; co_return; }
    QCoro::Task<void> install() override { ++installs; co_return; }
    QCoro::Task<void> openFreshInstall() override { ++freshInstalls; co_return; }
    QCoro::Task<void> recoverPendingInstall() override { co_return; }
    int checks = 0;
    int downloads = 0;
    int installs = 0;
    int freshInstalls = 0;
};

// Makes the end of a task visible as a flag. The flag is held by reference and must outlive the
// task; if the task throws, it stays false.
QCoro::Task<void> markDone(QCoro::Task<void> task, bool& done)
{
    co_await std::move(task);
    done = true;
}

TEST(VarnelUpdateDialogModelTest, AnInstallIsRefusedWhileDocumentsAreUnsavedOrSessionsRun)
{
    // An absent running count means that the model gets no session counter at all, whereas 0 means
    // a counter that reports no sessions. Both must let the install through.
    struct Case {
        const char* name;
        int unsaved;
        std::optional<int> running;
        QString notice;
    };
    const QString unsaved2 = QStringLiteral("저장하지 않은 문서가 2개 있습니다. 저장한 뒤 다시 시도하세요.");
    const Case cases[] = {
        {"two unsaved documents", 2, std::nullopt, unsaved2},
        {"unsaved documents are said before running sessions", 2, 3, unsaved2},
        {"one running session", 0, 1, QStringLiteral("실행 중인 세션이 1개 있습니다. 작업을 마친 뒤 다시 시도하세요.")},
        {"nothing unsaved and no session counter", 0, std::nullopt, QString()},
        {"nothing unsaved and no session running", 0, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettableUpdateSession session;
        session.to(VarnelUpdateReady{false});
        int runningAsked = 0;
        UpdateCount running;
        // The comma expression counts the question and then answers it, so the test sees whether
        // the model asked as well as what it did with the answer.
        if (c.running)
            running = [&runningAsked, n = *c.running] { return ++runningAsked, n; };
        // Declared after the session, so the model is destroyed first, while the session it was
        // given still exists.
        VarnelUpdateDialogModel model([n = c.unsaved] { return n; }, running);
        model.setSession(&session);
        // Pins down which step primary() stands for; with another key the install count below
        // would prove nothing.
        ASSERT_EQ(model.primaryKey(), QStringLiteral("varnel.update.install"));
        model.primary();
        EXPECT_EQ(model.notice(), c.notice);
        EXPECT_EQ(session.installs, c.notice.isEmpty() ? 1 : 0);
        // With 2 unsaved and 3 running the counter must get 0 calls; with 0 unsaved and 1 running
        // it must get exactly 1.
        EXPECT_EQ(runningAsked, c.running && c.unsaved == 0 ? 1 : 0) << "the sessions are counted only when nothing is unsaved";
    }

    // Counted again at every press: once the documents are saved the notice goes and the install runs.
    SettableUpdateSession session;
    // The table uses an update that is not required; this one is, so the refusal is shown to hold
    // for required updates too.
    session.to(VarnelUpdateReady{true});
    int unsaved = 2;
    // Captures the count by reference, so setting it to 0 below reaches the model without a new
    // one being made.
    VarnelUpdateDialogModel model([&unsaved] { return unsaved; });
    model.setSession(&session);
    model.primary();
    EXPECT_EQ(model.notice(), unsaved2);
    unsaved = 0;
    model.primary();
    EXPECT_EQ(model.notice(), QString());
    EXPECT_EQ(session.installs, 1);
}

TEST(VarnelUpdateDialogModelTest, EachStatusShowsItsTitleLinesBarAndButtons)
{
    // The bar flag and the progress value are separate: a shown bar with an invalid QVariant has
    // no known share, as when checking or when the download's total is 0.
    struct Case {
        VarnelUpdateStatus status;
        QString title;
        QStringList lines;
        bool bar;
        QVariant progress;
        QString close;
        QString primary;
    };
    // The paired cases show what one field changes. A mandatory update adds a line and turns the
    // close label from 나중에 into 닫기. A total of 10485760 gives 50% and both sizes, while a total of
    // 0 leaves only the received amount. The failed case also expects the line break in its
    // message to become a space.
    const Case cases[] = {
        {VarnelUpdateChecking{}, QStringLiteral("업데이트를 확인하는 중…"), {}, true, QVariant(), QStringLiteral("닫기"), QString()},
        {VarnelUpdateUpToDate{}, QStringLiteral("최신 버전입니다"), {QStringLiteral("지금 쓰는 버전이 가장 새 버전입니다.")}, false, QVariant(),
         QStringLiteral("닫기"), QString()},
        {VarnelUpdateAvailable{QStringLiteral("2.4.0"), 210, false}, QStringLiteral("새 버전을 사용할 수 있습니다"),
         {QStringLiteral("새 버전 2.4.0 (빌드 210)")}, false, QVariant(), QStringLiteral("나중에"), QStringLiteral("varnel.update.download")},
        {VarnelUpdateAvailable{QStringLiteral("2.4.0"), std::nullopt, true}, QStringLiteral("새 버전을 사용할 수 있습니다"),
         {QStringLiteral("새 버전 2.4.0"), QStringLiteral("필수 업데이트입니다.")}, false, QVariant(), QStringLiteral("닫기"),
         QStringLiteral("varnel.update.download")},
        {VarnelUpdateDownloading{5242880, 10485760}, QStringLiteral("새 버전을 내려받는 중…"), {QStringLiteral("50% · 5.0 MB / 10.0 MB")}, true,
         QVariant(0.5), QStringLiteral("닫기"), QString()},
        {VarnelUpdateDownloading{5242880, 0}, QStringLiteral("새 버전을 내려받는 중…"), {QStringLiteral("5.0 MB 받음")}, true, QVariant(),
         QStringLiteral("닫기"), QString()},
        {VarnelUpdateReady{false}, QStringLiteral("내려받기를 마쳤습니다"),
         {QStringLiteral("다시 시작하면 새 버전을 설치합니다. 저장하지 않은 문서는 먼저 저장하세요.")}, false, QVariant(), QStringLiteral("나중에"),
         QStringLiteral("varnel.update.install")},
        {VarnelUpdateFailed{QStringLiteral("연결이\n끊겼습니다"), true, true}, QStringLiteral("이전 업데이트 설치가 끝나지 않았습니다"),
         {QStringLiteral("앱은 그대로 쓸 수 있습니다. 문제가 계속되면 다운로드 페이지에서 직접 받으세요."), QStringLiteral("연결이 끊겼습니다")}, false,
         QVariant(), QStringLiteral("닫기"), QStringLiteral("varnel.update.retry")},
        {VarnelUpdateNotConfigured{{QStringLiteral("피드 주소"), QStringLiteral("서명 공개키")}},
         QStringLiteral("업데이트 서버가 아직 설정되지 않았습니다"),
         {QStringLiteral("비어 있는 설정: 피드 주소 · 서명 공개키"),
          QStringLiteral("이 빌드는 앱 안에서 새 버전을 확인할 수 없습니다. 새 버전은 다운로드 페이지에서 직접 받을 수 있습니다.")},
         false, QVariant(), QStringLiteral("닫기"), QString()},
    };
    for (const Case& c : cases) {
        // The available and the downloading titles each occur twice, so for those the trace names
        // a pair and the differing lines tell which case failed.
        SCOPED_TRACE(c.title.toStdString());
        SettableUpdateSession session;
        // The status is set before the model knows the session, so the model has to read the
        // current status on setSession() and cannot rely on a later signal.
        session.to(c.status);
        VarnelUpdateDialogModel model([] { return 0; });
        model.setSession(&session);
        EXPECT_EQ(model.statusTitle(), c.title);
        EXPECT_EQ(model.statusLines(), c.lines);
        EXPECT_EQ(model.progressShown(), c.bar);
        EXPECT_EQ(model.progress(), c.progress);
        EXPECT_EQ(model.closeLabel(), c.close);
        EXPECT_EQ(model.primaryKey(), c.primary);
    }
}

TEST(VarnelUpdateDialogModelTest, SizesAndFailureTextsAreShortened)
{
    // 1536 bytes are 1.5 KB and are expected as 2 KB, so kilobytes are rounded to whole numbers.
    // 1023 is still given in bytes, and 1048576, which is 1024 times 1024, appears as megabytes
    // with one decimal.
    EXPECT_EQ(formatUpdateBytes(1536), QStringLiteral("2 KB"));
    EXPECT_EQ(formatUpdateBytes(1023), QStringLiteral("1023 B"));
    EXPECT_EQ(formatUpdateBytes(1048576), QStringLiteral("1.0 MB"));
    // More received than the total: the share is held at 100%, but the byte counts are shown as
    // they came.
    EXPECT_EQ(updateDownloadLine(20, 10), QStringLiteral("100% · 20 B / 10 B"));
    // Of 300 characters 240 are kept and the ellipsis is added after them, which makes 241 in all.
    const QString brief = briefUpdateMessage(QString(300, u'x'));
    EXPECT_EQ(brief, QString(240, u'x') + QStringLiteral("…"));
    EXPECT_EQ(briefUpdateMessage(QStringLiteral("  a \t\n b  ")), QStringLiteral("a b"));
}

TEST(VarnelUpdateDialogModelTest, TheSessionIsCheckedWhenShownAndItsButtonsRunItsSteps)
{
    VarnelUpdateDialogModel model([] { return 0; });
    // The version line has three stages, checked in turn: no label given yet, a label given as
    // none, and a label with text.
    EXPECT_EQ(model.statusTitle(), QStringLiteral("업데이트를 확인하는 중…")) << "no session yet";
    EXPECT_EQ(model.versionText(), QStringLiteral("현재 버전을 확인하는 중…"));
    model.setVersionLabel(std::nullopt);
    EXPECT_EQ(model.versionText(), QStringLiteral("현재 버전을 읽을 수 없습니다"));
    model.setVersionLabel(QStringLiteral("1.4.0 (빌드 210)"));
    EXPECT_EQ(model.versionText(), QStringLiteral("현재 버전 1.4.0 (빌드 210)"));

    SettableUpdateSession session;
    int changes = 0;
    QObject::connect(&model, &VarnelUpdateDialogModel::changed, &model, [&changes] { ++changes; });
    model.setSession(&session);
    EXPECT_EQ(session.checks, 1);
    model.setSession(&session);
    EXPECT_EQ(session.checks, 1) << "the same session is not checked again";

    session.to(VarnelUpdateAvailable{QStringLiteral("2.0"), std::nullopt, false});
    model.primary();
    EXPECT_EQ(session.downloads, 1);
    session.to(VarnelUpdateFreshInstall{QStringLiteral("2.0")});
    model.primary();
    EXPECT_EQ(session.freshInstalls, 1);
    // Retrying a failure is another check: the count was 1 from handing over the session and
    // becomes 2.
    session.to(VarnelUpdateFailed{QStringLiteral("x"), false, true});
    model.primary();
    EXPECT_EQ(session.checks, 2);
    // Handing over the session and setting three statuses account for four changes; the lower
    // bound leaves room for further signals.
    EXPECT_GE(changes, 4);
}

TEST(VarnelUpdateDialogTest, TheDialogShowsTheStatusRefusesAnInstallAndCloses)
{
    // Declared before the scene, which it outlives: the buttons and the bar animate into each theme.
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene scene{R"(Item { objectName: "home"; anchors.fill: parent })", {}, {720, 460}};
    ASSERT_TRUE(scene.ok()) << scene.errors();
    SettableUpdateSession session;
    session.to(VarnelUpdateReady{false});
    int unsavedAsked = 0;
    int runningAsked = 0;
    bool closed = false;
    // The counters return 2 unsaved documents and 1 running session, so either alone would be a
    // reason to refuse, and the call counts tell which one was asked.
    QCoro::Task<void> shown = showVarnelUpdateDialog(scene.item("home"), [&] { return ++unsavedAsked, 2; },
                                                     {.runningSessionCount = [&] { return ++runningAsked, 1; }, .session = &session});
    // The task is watched instead of awaited, because it is expected to end only when the dialog
    // closes, which this test does near its end.
    QCoro::Task<void> watched = markDone(std::move(shown), closed);
    // Laid out first, so that what animates toward its laid-out size gets there.
    const auto settle = [&] {
        scene.grab();
        // Four steps of 100 ms give the animations 400 ms to finish between the two grabs.
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
    };
    settle();
    ASSERT_TRUE(scene.item("varnel.update.dialog"));
    // The check leaves the status at ready, so the texts below are those of a finished download.
    EXPECT_EQ(session.checks, 1);
    EXPECT_EQ(unsavedAsked, 0) << "counted when the install is pressed, not before";
    EXPECT_EQ(scene.item("varnel.update.version")->property("text").toString(), QStringLiteral("현재 버전을 읽을 수 없습니다"));
    EXPECT_EQ(scene.item("varnel.update.status.title")->property("text").toString(), QStringLiteral("내려받기를 마쳤습니다"));
    EXPECT_FALSE(scene.item("varnel.update.notice")->isVisible());
    EXPECT_EQ(scene.item("varnel.update.close")->property("text").toString(), QStringLiteral("나중에"));

    // Invokes the button's signal by name, so the test does not depend on where the button lies in
    // the scene.
    QMetaObject::invokeMethod(scene.item("varnel.update.install"), "pressed");
    settle();
    EXPECT_EQ(unsavedAsked, 1);
    // The unsaved documents already refuse the install, so the running session is not asked about.
    EXPECT_EQ(runningAsked, 0);
    EXPECT_EQ(session.installs, 0);
    EXPECT_TRUE(scene.item("varnel.update.notice")->isVisible());
    EXPECT_EQ(scene.item("varnel.update.notice")->property("text").toString(),
              QStringLiteral("저장하지 않은 문서가 2개 있습니다. 저장한 뒤 다시 시도하세요."));
    // The path is relative to the working directory, and the folder is made before the first
    // screenshot is saved into it.
    QDir().mkpath(QStringLiteral("screenshots"));
    scene.saveScreenshots(QStringLiteral("update-dialog-refused"), animations);

    // Changes the status under the open dialog, which must replace the refused install's view with
    // the progress bar.
    session.to(VarnelUpdateDownloading{5242880, 10485760});
    settle();
    EXPECT_TRUE(scene.item("varnel.update.progress")->isVisible());
    QQuickItem* bar = scene.item("varnel.update.progress")->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.progress.bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->property("value").toString(), QStringLiteral("50%"));
    // Half of the bar's own width, within 1, since 5242880 is half of 10485760. The preceding
    // settle() matters here, as the fill animates toward this width.
    EXPECT_NEAR(bar->property("fillWidth").toDouble(), bar->width() / 2, 1) << bar->width();
    EXPECT_EQ(scene.item("varnel.update.status.line.0")->property("text").toString(), QStringLiteral("50% · 5.0 MB / 10.0 MB"));
    scene.saveScreenshots(QStringLiteral("update-dialog-downloading"), animations);

    QMetaObject::invokeMethod(scene.item("varnel.update.close"), "pressed");
    settle();
    // Closing is checked twice: the overlay stack is empty again, and the task returned by
    // showVarnelUpdateDialog() has ended.
    EXPECT_EQ(vexa_kit::OverlayRouteStack::rootOf(scene.item("home"))->depth(), 0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(scene.takeWarnings(), QStringList());

    // Without a context nothing is shown and nothing is counted.
    varnel::testing::runTask(showVarnelUpdateDialog(nullptr, [&] { return ++unsavedAsked, 0; }));
    // The 1 is still the count from the refused install; a call of this last counter would have
    // made it 2.
    EXPECT_EQ(unsavedAsked, 1);
}

} // namespace
} // namespace varnel::update_app
