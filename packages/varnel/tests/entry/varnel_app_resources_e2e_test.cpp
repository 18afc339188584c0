// The resource manager in the whole entry on a real X display: Ctrl+K's "작업 현황 · 리소스 관리"
// opens the main window's task panel, whose "리소스 관리자" opens the window over the program's own
// processes; its clean-up view checks the open project, and closing it gives the button back. Runs
// only under scripts/with-throwaway-desktop.sh (the CTest entry of label e2e).

#include "varnel/tests/entry/varnel_app_walk_fixture.h"

namespace varnel::app::resources_walk {
namespace {

using app::testing::click;
using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::itemWithText;
using app::testing::pressableIn;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using varnel::testing::pumpUntil;

class VarnelResourcesEndToEndTest : public app::testing::SignedInWorkbenchWalk {
protected:
    VarnelResourcesEndToEndTest() : SignedInWorkbenchWalk(QStringLiteral("resources")) {}
};

TEST_F(VarnelResourcesEndToEndTest, TheTaskPanelOpensTheResourceManagerOverTheProgramsOwnProcesses)
{
    ASSERT_NE(openSignedIn(gitFolder(QStringLiteral("shop"), {{QStringLiteral("README.md"), "shop\n"}})), nullptr);

    // Ctrl+K, then the command that shows the task panel with the resource bar at its foot.
    window->requestActivate();
    ASSERT_TRUE(pumpUntil([&] { return window->isActive(); }, kStepLimit));
    QQuickItem* command = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        if (!shown(command))
            QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
        return pumpUntil([&] { return shown(command = itemWithText(root, QStringLiteral("작업 현황 · 리소스 관리"))); }, std::chrono::seconds(2));
    }, kStepLimit)) << "Ctrl+K offered no 작업 현황 · 리소스 관리";
    click(*window, command);
    ASSERT_TRUE(pumpUntil([&] { return shown(pressableIn(root, QStringLiteral("resources.open"))); }, kStepLimit))
        << "the task panel showed no 리소스 관리자";
    ASSERT_TRUE(drawFrames(*window, 4));
    EXPECT_TRUE(shown(itemWithText(findInWindow(root, QStringLiteral("resources.open")), QStringLiteral("리소스 관리자"))));

    // The window opens on the process view and takes the first sample of the program itself.
    ASSERT_TRUE(pressUntil(QStringLiteral("resources.open"), [&] { return shown(findInWindow(root, QStringLiteral("resources.window"))); }))
        << "리소스 관리자 opened no window";
    ASSERT_TRUE(pumpUntil([&] { return shown(findInWindow(root, QStringLiteral("resources.application"))); }, kStepLimit))
        << "the program's own processes were never measured";
    EXPECT_FALSE(findInWindow(root, QStringLiteral("resources.open"))->property("isEnabled").toBool()) << "a second window cannot be opened";
    EXPECT_TRUE(shown(itemWithText(root, QStringLiteral("리소스 관리자 열림"))));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/resources-walk-processes.png")));

    // The clean-up view checks the rows; the open project is protected.
    ASSERT_TRUE(pressUntil(QStringLiteral("resources.cleanup"), [&] { return shown(findInWindow(root, QStringLiteral("resources.scan"))); }))
        << "the clean-up view did not show";
    ASSERT_TRUE(pumpUntil([&] {
        QQuickItem* scan = findInWindow(root, QStringLiteral("resources.scan"));
        return shown(scan) && scan->property("text").toString() == u"디스크 스캔 · 상태 검사" && scan->property("isEnabled").toBool();
    }, kStepLimit)) << "the first checks never ended";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/resources-walk-cleanup.png")));

    // Closed, the button is usable again.
    ASSERT_TRUE(pressUntil(QStringLiteral("resources.close"), [&] { return !shown(findInWindow(root, QStringLiteral("resources.window"))); }))
        << "닫기 left the window open";
    ASSERT_TRUE(pumpUntil([&] { return findInWindow(root, QStringLiteral("resources.open"))->property("isEnabled").toBool(); }, kStepLimit))
        << "the button stayed off after the window closed";
    EXPECT_TRUE(shown(itemWithText(findInWindow(root, QStringLiteral("resources.open")), QStringLiteral("리소스 관리자"))));
}

} // namespace
} // namespace varnel::app::resources_walk
