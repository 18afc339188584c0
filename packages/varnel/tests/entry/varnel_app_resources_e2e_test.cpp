// The resource manager and the verification log in the whole entry on a real X display: Ctrl+K's
// "작업 현황 · 리소스 관리" opens the main window's task panel, whose "리소스 관리자" opens the
// window over the program's own processes; its clean-up view checks the open project, and closing it
// gives the button back. Under the host's menu bar, Ctrl+` opens the bottom pane, whose "검증 로그"
// shows the verification pane. Runs only under scripts/with-throwaway-desktop.sh (the CTest entry of
// label e2e).

#include "varnel/tests/entry/varnel_app_walk_fixture.h"

#include "host/native_menu_host.h"

#include <QQmlComponent>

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

TEST_F(VarnelResourcesEndToEndTest, TheBottomPanesVerificationLogShowsTheVerificationPane)
{
    // The host's menus, as the program has them: its keys reach App through the menu channel.
    host::NativeMenuHost menuHost{toHost, toApp, [] {}};
    VarnelWorkbenchState* bench = openSignedIn(gitFolder(QStringLiteral("shop"), {{QStringLiteral("README.md"), "shop\n"}}));
    ASSERT_NE(bench, nullptr);
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/varnel/host/NativeMenuBar.qml")));
    std::unique_ptr<QQuickItem> menuBar(
        qobject_cast<QQuickItem*>(component.createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue<QObject*>(&menuHost)}})));
    ASSERT_NE(menuBar, nullptr) << component.errorString().toStdString();
    // Along the window's foot, below everything the walk clicks; its keys are the window's.
    menuBar->setParentItem(window->contentItem());
    menuBar->setSize(QSizeF(window->width(), menuBar->implicitHeight()));
    menuBar->setY(window->height() - menuBar->implicitHeight());
    ASSERT_TRUE(switchTo(*bench, VarnelShellMode::code, QStringLiteral("코드")));
    ASSERT_TRUE(pumpUntil([&] { return menuHost.shortcuts().size() > 0; }, kStepLimit)) << "no menus reached the host";

    window->requestActivate();
    ASSERT_TRUE(pumpUntil([&] { return window->isActive(); }, kStepLimit));
    // The host matches its keys by their physical position, so Ctrl+` goes through the display server.
    const auto pressKeys = [](const char* keys) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)});
        EXPECT_TRUE(pumpUntil([&] { return xdotool.state() == QProcess::NotRunning; }));
        EXPECT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    };
    QQuickItem* tabs = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        if (!shown(tabs))
            pressKeys("ctrl+grave");
        return pumpUntil([&] { return shown(tabs = findInWindow(root, QStringLiteral("varnel.bottom.tabs"))); }, std::chrono::seconds(2));
    }, kStepLimit)) << "Ctrl+` opened no bottom pane";
    QQuickItem* log = itemWithText(tabs, QStringLiteral("검증 로그"));
    ASSERT_TRUE(shown(log));
    QQuickItem* pane = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        if (!shown(pane))
            click(*window, log);
        return pumpUntil([&] { return shown(pane = findInWindow(root, QStringLiteral("team.verification.pane"))); }, std::chrono::seconds(2));
    }, kStepLimit)) << "검증 로그 showed no verification pane";
    // The open project has no agent tasks yet: the selector asks for one.
    ASSERT_TRUE(pumpUntil([&] { return shown(itemWithText(pane, QStringLiteral("검증할 작업 선택"))); }, kStepLimit))
        << "the verification pane did not open its view";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/resources-walk-verification-log.png")));
}

} // namespace
} // namespace varnel::app::resources_walk
