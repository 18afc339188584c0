// The live preview of a Flutter app in the whole entry on a real X display, with the stand-in run
// tool as `flutter` on the PATH a login shell reads: the preview docks and shows the page, a save
// reloads it, a widget picked in the running app becomes a request that goes into the chat and is
// sent there; the device switch frames the page as a phone and in a browser window tinted by the
// page's colour, a load failure drops the frame until a reload succeeds, and the toolbar's device
// menu puts it in measured frames: a Pixel 8, then a foldable bent by its fold action onto projected
// faces that carry the page, its guides and its clicks. Runs only under scripts/with-throwaway-desktop.sh (the CTest entry of label e2e).

#include "varnel_app_walk_fixture.h"

#include "run_app/testing/stand_in_flutter.h"
#include "ui/preview/varnel_fold_hit_target.h"
#include "ui/preview/varnel_preview_measurement_layer.h"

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

// The page tells where it was pressed in its title, which the walk reads off the web view.
const QByteArray kIndex = "<html><head><title>shop</title><script>"
                          "addEventListener('pointerdown', (e) => { document.title = 'pressed ' + e.clientX / innerWidth + ',' + e.clientY / innerHeight; });"
                          "</script><style>html, body { margin: 0; min-height: 100vh; background: #1e5aa0; }</style></head><body>shop</body></html>";

// The part of the window that the item covers, as a picture of its own.
bool saveItemShot(QQuickWindow& window, QQuickItem* item, const QString& path)
{
    if (!app::testing::drawFrames(window, 4))
        return false;
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QImage whole = window.grabWindow();
    const double ratio = whole.width() / double(window.width());
    const QRect pixels(int(area.x() * ratio), int(area.y() * ratio), int(area.width() * ratio), int(area.height() * ratio));
    return !whole.isNull() && whole.copy(pixels.intersected(whole.rect())).save(path);
}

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
                                                                {QStringLiteral("web/index.html"), kIndex}});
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

    // 6a. The device switch frames the same page as a phone, then in a browser window; the page's
    // own colour fills the frame's screen.
    QQuickItem* page = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (page = findInWindow(root, QStringLiteral("varnel.preview.page"))) != nullptr; }, kStepLimit));
    const QPointer<QQuickItem> pageItem = page;
    const auto framedIn = [&](const QString& key) {
        QQuickItem* frame = findInWindow(root, key);
        return shown(frame) && pageItem && frame->isAncestorOf(pageItem) ? frame : nullptr;
    };
    const auto chooseDevice = [&](const QString& id) {
        QQuickItem* option = findInWindow(root, QStringLiteral("varnel.preview.device.") + id);
        if (option)
            click(*window, option);
        return option != nullptr;
    };
    ASSERT_TRUE(chooseDevice(QStringLiteral("phone")));
    ASSERT_TRUE(pumpUntil([&] { return framedIn(QStringLiteral("varnel.preview.frame.device")) != nullptr; }, kStepLimit))
        << "the page is not in the phone frame";
    const auto frameColour = [&] {
        QQuickItem* framed = findInWindow(root, QStringLiteral("varnel.preview.framed_surface"));
        return framed ? framed->property("background").value<QColor>() : QColor();
    };
    ASSERT_TRUE(pumpUntil([&] { return frameColour() == QColor(0x1e, 0x5a, 0xa0); }, kStepLimit))
        << "frame colour " << frameColour().name().toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-phone-frame.png")));
    ASSERT_TRUE(chooseDevice(QStringLiteral("desktop")));
    ASSERT_TRUE(pumpUntil([&] {
        QQuickItem* browser = findInWindow(root, QStringLiteral("varnel.preview.frame.desktop"));
        return shown(browser) && framedIn(QStringLiteral("varnel.preview.viewport_transition")) != nullptr;
    }, kStepLimit)) << "the page is not in the browser frame";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-desktop-frame.png")));

    // 6b. The page stops being served: the reload fails, and the pane drops the frame for the bare
    // page showing the failure. Served again, "새로고침" brings the frame back round the same page.
    const QString index = QStringLiteral("가게 앱/web/index.html");
    ASSERT_TRUE(QFile::rename(workspace.path(index), workspace.path(index + QStringLiteral(".away"))));
    QQuickItem* reload = pressableIn(root, QStringLiteral("varnel.preview.reload"));
    ASSERT_NE(reload, nullptr);
    click(*window, reload);
    const auto recovering = [&] {
        QQuickItem* box = findInWindow(root, QStringLiteral("varnel.preview.recovery.surface"));
        return shown(box) && pageItem && box->isAncestorOf(pageItem) && !shown(findInWindow(root, QStringLiteral("varnel.preview.framed_surface")));
    };
    ASSERT_TRUE(pumpUntil(recovering, kStepLimit)) << "no recovery box; preview: " << panelTexts().toStdString();
    EXPECT_TRUE(shown(findInWindow(root, QStringLiteral("varnel.preview.load_failure"))));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-recovery.png")));
    ASSERT_TRUE(QFile::rename(workspace.path(index + QStringLiteral(".away")), workspace.path(index)));
    QQuickItem* retry = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (retry = pressableIn(root, QStringLiteral("varnel.preview.load_retry"))) != nullptr; }, kStepLimit));
    click(*window, retry);
    ASSERT_TRUE(pumpUntil([&] {
        return !recovering() && shown(findInWindow(root, QStringLiteral("varnel.preview.frame.desktop"))) &&
               framedIn(QStringLiteral("varnel.preview.viewport_transition")) != nullptr;
    }, kStepLimit)) << "the frame did not come back; preview: " << panelTexts().toStdString();
    EXPECT_EQ(findInWindow(root, QStringLiteral("varnel.preview.page")), pageItem.data()) << "the same page item";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-recovered.png")));

    // 7. The toolbar's device menu lists the measured models: the Pixel 8 in its measured frame,
    // then a foldable with its fold action.
    const auto openMenu = [&] {
        QQuickItem* more = nullptr;
        if (!pumpUntil([&] { return (more = pressableIn(root, QStringLiteral("varnel.preview.device.more"))) != nullptr; }, kStepLimit))
            return false;
        drawFrames(*window, 4);
        more = pressableIn(root, QStringLiteral("varnel.preview.device.more"));
        if (!more)
            return false;
        click(*window, more);
        return true;
    };
    const auto menuEntry = [&](const QString& label) {
        return itemWithText(findInWindow(root, QStringLiteral("varnel.preview.device.menu.list")), label);
    };
    ASSERT_TRUE(openMenu()) << "no device menu; preview: " << panelTexts().toStdString();
    QQuickItem* pixel = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (pixel = menuEntry(QStringLiteral("Pixel 8"))) != nullptr; }, kStepLimit));
    click(*window, pixel);
    ASSERT_TRUE(pumpUntil([&] {
        QQuickItem* measured = framedIn(QStringLiteral("varnel.preview.viewport_transition"));
        return measured && measured->property("measuredState").value<QObject*>() && shown(findInWindow(measured, QStringLiteral("varnel.preview.frame.device")));
    }, kStepLimit)) << "the page is not in the measured frame";
    EXPECT_EQ(findInWindow(root, QStringLiteral("varnel.preview.page")), pageItem.data()) << "the same page item throughout";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-pixel-8.png")));
    ASSERT_TRUE(openMenu()) << "no device menu; preview: " << panelTexts().toStdString();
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

    // 8. The fold action bends it to 144°: the page is drawn on the projected faces of the inner
    // screen, and the hit target over them takes the pointer.
    const auto frameState = [&]() -> QObject* {
        QQuickItem* frame = findInWindow(root, QStringLiteral("varnel.preview.viewport_transition"));
        return frame ? frame->property("measuredState").value<QObject*>() : nullptr;
    };
    const auto frameProperty = [&](const char* name) {
        QObject* state = frameState();
        return state ? state->property(name) : QVariant();
    };
    ASSERT_NE(frameState(), nullptr) << "the foldable is not in the measured frame";
    click(*window, foldAction);
    const auto hitTarget = [&] { return qobject_cast<ui::VarnelFoldHitTarget*>(findInWindow(root, QStringLiteral("varnel.preview.frame.hit_target"))); };
    ASSERT_TRUE(pumpUntil([&] {
        return frameProperty("angle").toDouble() == 144 && frameProperty("projected").toBool() && shown(hitTarget()) && !hitTarget()->faces().isEmpty();
    }, kStepLimit)) << "angle " << frameProperty("angle").toDouble() << ", projected " << frameProperty("projected").toBool();
    QQuickItem* frameBody = findInWindow(root, QStringLiteral("varnel.preview.frame.body"));
    ASSERT_TRUE(shown(frameBody));
    ASSERT_TRUE(shown(findInWindow(root, QStringLiteral("varnel.preview.frame.foldable"))));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-fold-144.png")));
    ASSERT_TRUE(saveItemShot(*window, frameBody, QStringLiteral("screenshots/preview-fold-144-faces.png")));

    // 9. "SafeArea 표시" lays the measurement guides over the page: drawn by the page itself, or by
    // the frame while the page does not.
    QQuickItem* safeArea = pressableIn(root, QStringLiteral("varnel.preview.device.safe-area"));
    ASSERT_NE(safeArea, nullptr);
    click(*window, safeArea);
    const auto guides = [&] {
        return qobject_cast<ui::VarnelPreviewMeasurementLayer*>(findInWindow(root, QStringLiteral("varnel.preview.frame.measurements")));
    };
    ASSERT_TRUE(pumpUntil([&] {
        ui::VarnelPreviewMeasurementLayer* layer = guides();
        return layer && layer->measurements() && (layer->painting() || layer->pageShowsGuides());
    }, kStepLimit)) << "no guides";
    EXPECT_TRUE(frameProperty("projected").toBool());
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-fold-guides.png")));
    ASSERT_TRUE(saveItemShot(*window, findInWindow(root, QStringLiteral("varnel.preview.frame.body")), QStringLiteral("screenshots/preview-fold-guides-faces.png")));

    // 10. A click on the left face reaches the page at the point the face shows there.
    ASSERT_EQ(findInWindow(root, QStringLiteral("varnel.preview.page")), pageItem.data());
    const auto pageTitle = [&] { return pageItem->property("title").toString(); };
    ASSERT_TRUE(pumpUntil([&] { return pageTitle() == u"shop"; }, kStepLimit)) << "title: " << pageTitle().toStdString();
    ui::VarnelFoldHitTarget* target = hitTarget();
    ASSERT_NE(target, nullptr);
    const ui::VarnelFoldFace left = target->faces().first();
    const QPointF onPage = left.bounds.center();
    const QPointF at = target->mapToScene(left.matrix.map(onPage));
    ASSERT_TRUE(target->contentPointAt(target->mapFromScene(at)).has_value());
    const QPointF global = window->mapToGlobal(at);
    QCursor::setPos(global.toPoint());
    for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &event);
    }
    ASSERT_TRUE(pumpUntil([&] { return pageTitle().startsWith(u"pressed "); }, kStepLimit)) << "title: " << pageTitle().toStdString();
    // Where on the page, as a fraction of its width and height: the point the face showed there.
    const QStringList xy = pageTitle().mid(8).split(u',');
    ASSERT_EQ(xy.size(), 2);
    const QSizeF windowSize = frameProperty("windowSize").toSizeF();
    EXPECT_NEAR(xy[0].toDouble(), onPage.x() / windowSize.width(), 0.02) << pageTitle().toStdString();
    EXPECT_NEAR(xy[1].toDouble(), onPage.y() / windowSize.height(), 0.02) << pageTitle().toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/preview-fold-pressed.png")));
}

} // namespace
} // namespace varnel::app::preview_walk
