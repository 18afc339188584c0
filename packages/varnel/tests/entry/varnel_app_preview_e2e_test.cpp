// The live preview of a Flutter app in the whole entry on a real X display, with the stand-in run
// tool as `flutter` on the PATH a login shell reads: the preview docks and shows the page, a save
// reloads it, a widget picked in the running app becomes a request that goes into the chat and is
// sent there, and the toolbar's device menu turns the frame into a measured foldable with its fold
// action. Runs only under scripts/with-throwaway-desktop.sh (the CTest entry of label e2e).

#include "varnel_app_walk_fixture.h"

#include "run_app/testing/stand_in_flutter.h"

#include <QPointer>

namespace varnel::app::preview_walk {
namespace {

using namespace std::chrono_literals;
using app::testing::click;
using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::itemWithText;
using app::testing::pressableIn;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::shownTextsIn;
using app::testing::textInputIn;
using app::testing::typeText;
using varnel::testing::pumpUntil;

QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

const QByteArray kPubspec = "name: shop\nenvironment:\n  sdk: '>=3.0.0 <4.0.0'\ndependencies:\n  flutter:\n    sdk: flutter\n";
// Line 8 constructs the one Text the stand-in's debug service reports as "Text@8".
const QByteArray kMain = "void main() => runApp(const ShopApp());\n"
                         "\n"
                         "class ShopApp extends StatelessWidget {\n"
                         "  const ShopApp({super.key});\n"
                         "  @override\n"
                         "  Widget build(BuildContext context) {\n"
                         "    return MaterialApp(\n"
                         "      home: Text('Sale'),\n"
                         "    );\n"
                         "  }\n"
                         "}\n";

class VarnelPreviewEndToEndTest : public app::testing::SignedInWorkbenchWalk {
protected:
    VarnelPreviewEndToEndTest() : SignedInWorkbenchWalk(QStringLiteral("preview")) {}

    // The stand-in answers as `flutter` on the program's PATH and on the one a login shell builds
    // from the system profile, which the run command's shell reads through HOME's profile.
    void standInOnPath()
    {
        const QString tools = run_app::testing::standInFlutterFolder();
        workspace.write("home/.profile", "PATH=\"" + tools.toUtf8() + ":$PATH\"\n");
        environment.set("HOME", workspace.path("home").toUtf8());
        environment.set("PATH", tools.toUtf8() + ':' + qgetenv("PATH"));
    }

    QObject* toolbarLayout() const
    {
        QQuickItem* toolbar = findInWindow(root, QStringLiteral("varnel.preview.toolbar"));
        return toolbar ? toolbar->property("layout").value<QObject*>() : nullptr;
    }
    QString statusText() const
    {
        QObject* layout = toolbarLayout();
        return layout ? layout->property("statusText").toString() : QString();
    }
    QString panelTexts() const { return shownTextsIn(findInWindow(root, QStringLiteral("varnel.preview.panel"))).join(u" | "); }
    // The views below are made again when what they show changes (the card at each pick), so a step
    // finds them anew instead of keeping one across the event loop.
    QQuickItem* inspectToggleView() const { return findInWindow(root, QStringLiteral("varnel.preview.inspect.toggle.tooltip")); }
    QQuickItem* shownCard() const
    {
        QQuickItem* card = findInWindow(root, QStringLiteral("varnel.preview.inspect.card"));
        return shown(card) ? card : nullptr;
    }
};

TEST_F(VarnelPreviewEndToEndTest, AFlutterAppsPreviewReloadsOnSaveTakesAPickedWidgetToTheChatAndFoldsOnAFoldable)
{
    standInOnPath();
    const QString folder = gitFolder(QStringLiteral("가게 앱"), {{QStringLiteral("pubspec.yaml"), kPubspec},
                                                                {QStringLiteral("lib/main.dart"), kMain},
                                                                {QStringLiteral("web/index.html"), "<html><body>shop</body></html>"}});
    VarnelWorkbenchState* bench = openSignedIn(folder);
    ASSERT_NE(bench, nullptr);

    // 1. A trusted folder with a Flutter app docks its preview and starts it; the page shows.
    ASSERT_TRUE(pumpUntil([&] { return shown(findInWindow(root, QStringLiteral("varnel.preview.panel"))) && statusText() == u"표시 중"; }, kStepLimit))
        << "status: " << statusText().toStdString() << "; preview: " << panelTexts().toStdString()
        << "; run: " << bench->runStatusText().toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-showing.png")));

    // 2. A save of lib/main.dart reloads the running app, and the badge says so.
    workspace.write(QStringLiteral("가게 앱/lib/main.dart"), kMain + "// saved\n");
    QQuickItem* badge = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        badge = findInWindow(root, QStringLiteral("varnel.preview.reload_status.label"));
        return shown(badge) && textOf(badge).startsWith(QStringLiteral("반영됨 · "));
    }, kStepLimit)) << "badge: " << textOf(badge).toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-reloaded.png")));

    // 3. The inspect toggle arms picking; a widget the user picks in the app shows its card.
    QQuickItem* toggle = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (toggle = pressableIn(root, QStringLiteral("varnel.preview.inspect.toggle"))) != nullptr; }, kStepLimit))
        << "no inspect toggle; preview: " << panelTexts().toStdString();
    ASSERT_NE(inspectToggleView(), nullptr);
    const auto toggleProperty = [&](const char* name) {
        QQuickItem* view = inspectToggleView();
        return view ? view->property(name) : QVariant();
    };
    const auto inspectMode = [&] { return toggleProperty("mode").toString(); };
    ASSERT_TRUE(pumpUntil([&] { return toggleProperty("enabled_").toBool(); }, kStepLimit))
        << "the toggle never took presses; mode: " << inspectMode().toStdString()
        << "; attached: " << toggleProperty("attached").toBool() << "; debug service: " << [&] {
               const runner::RunTarget target = bench->runTargets().value(0);
               const runner::PreviewRunState state = bench->terminals()->previewStateFor(target.previewRunId());
               const auto* showing = std::get_if<runner::PreviewShowing>(&state);
               return showing ? showing->toString().toStdString() : std::string("not showing");
           }();
    click(*window, toggle);
    ASSERT_TRUE(pumpUntil([&] { return inspectMode() == u"on"; }, kStepLimit))
        << "mode: " << inspectMode().toStdString() << "; preview: " << panelTexts().toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-inspecting.png")));
    run_app::testing::requestStandInSelection(folder, QStringLiteral("Text@8"));
    ASSERT_TRUE(pumpUntil([&] { return shownCard() != nullptr; }, kStepLimit))
        << "no card for the picked widget; preview: " << panelTexts().toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-picked.png")));

    // 4. A request typed into the card and added, then "채팅에 담기": one item in the chat's tray.
    QPointer<QQuickItem> request = textInputIn(findInWindow(shownCard(), QStringLiteral("varnel.preview.inspect.card.request")));
    ASSERT_NE(request.data(), nullptr);
    click(*window, request);
    if (!pumpUntil([&] { return request && request->hasActiveFocus(); }, 5s) && request)
        request->forceActiveFocus();
    ASSERT_TRUE(pumpUntil([&] { return request && request->hasActiveFocus(); }, kStepLimit)) << "the card's request field went";
    typeText(*window, QStringLiteral("red"));
    QQuickItem* add = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (add = pressableIn(shownCard(), QStringLiteral("varnel.preview.inspect.card.add"))) != nullptr; }, kStepLimit));
    click(*window, add);
    QQuickItem* toChat = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (toChat = pressableIn(root, QStringLiteral("varnel.preview.inspect.list.send"))) != nullptr; }, kStepLimit))
        << "no request list; preview: " << panelTexts().toStdString();
    EXPECT_EQ(textOf(toChat), QStringLiteral("채팅에 담기"));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-request-list.png")));
    click(*window, toChat);
    // The list goes once its requests are in the chat; a press made while the footer still grew
    // into place can miss the button, which then still shows.
    QQuickItem* tray = nullptr;
    auto lastPress = std::chrono::steady_clock::now();
    ASSERT_TRUE(pumpUntil([&] {
        if (shown(tray = findInWindow(root, QStringLiteral("varnel.workspace_chat.tray"))))
            return true;
        QQuickItem* again = nullptr;
        if (std::chrono::steady_clock::now() - lastPress > 3s && (again = pressableIn(root, QStringLiteral("varnel.preview.inspect.list.send")))) {
            lastPress = std::chrono::steady_clock::now();
            click(*window, again);
        }
        return false;
    }, kStepLimit)) << "the chat's tray did not show; preview: " << panelTexts().toStdString();
    ASSERT_TRUE(shown(findInWindow(tray, QStringLiteral("varnel.workspace_chat.tray.chip.1"))))
        << "tray: " << shownTextsIn(tray).join(u" | ").toStdString();
    EXPECT_FALSE(shown(findInWindow(tray, QStringLiteral("varnel.workspace_chat.tray.chip.2"))));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-chat-tray.png")));

    // 5. "보내기" sends the feedback: the turn shows its feedback card.
    QQuickItem* send = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (send = pressableIn(root, QStringLiteral("varnel.workspace_chat.send"))) != nullptr; }, kStepLimit))
        << "no send button";
    click(*window, send);
    ASSERT_TRUE(pumpUntil([&] { return shown(findInWindow(root, QStringLiteral("varnel.workspace_chat.feedback"))); }, kStepLimit))
        << "no feedback card in the turn";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-chat-sent.png")));

    // 6. The top bar's "미리보기" gives the preview the workspace, wide enough for the toolbar to
    // show the device switch and menu in its header.
    QQuickItem* previewView = itemWithText(findInWindow(root, QStringLiteral("varnel.top_bar")), QStringLiteral("미리보기"));
    ASSERT_TRUE(shown(previewView));
    click(*window, previewView);
    QQuickItem* switcher = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return shown(switcher = findInWindow(root, QStringLiteral("varnel.preview.device.switch"))); }, kStepLimit))
        << "preview: " << panelTexts().toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-workspace.png")));

    // 7. The toolbar's device menu lists the measured models; a foldable brings its fold action.
    QQuickItem* more = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (more = pressableIn(root, QStringLiteral("varnel.preview.device.more"))) != nullptr; }, kStepLimit))
        << "no device menu; preview: " << panelTexts().toStdString();
    ASSERT_TRUE(drawFrames(*window, 4));
    more = pressableIn(root, QStringLiteral("varnel.preview.device.more"));
    ASSERT_NE(more, nullptr);
    click(*window, more);
    QQuickItem* fold7 = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (fold7 = itemWithText(findInWindow(root, QStringLiteral("varnel.preview.device.menu.list")), QStringLiteral("Galaxy Z Fold7"))) != nullptr; }, kStepLimit))
        << "menu: " << shownTextsIn(findInWindow(root, QStringLiteral("varnel.preview.device.menu.list"))).join(u" | ").toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-device-menu.png")));
    fold7 = itemWithText(findInWindow(root, QStringLiteral("varnel.preview.device.menu.list")), QStringLiteral("Galaxy Z Fold7"));
    ASSERT_NE(fold7, nullptr);
    click(*window, fold7);
    QQuickItem* foldAction = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (foldAction = pressableIn(root, QStringLiteral("varnel.preview.device.fold"))) != nullptr; }, kStepLimit))
        << "no fold action; preview: " << panelTexts().toStdString();
    EXPECT_TRUE(shown(findInWindow(root, QStringLiteral("varnel.preview.device.rotate"))));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-foldable.png")));
}

} // namespace
} // namespace varnel::app::preview_walk
