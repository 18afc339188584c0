/*
 * Runs the editor's preview tab offscreen and checks what it shows, which callbacks it fires and
 * when an inspector is attached or let go. The fixture feeds one shared inputs object with
 * callbacks, targets, the selected id and the run state, lets the scene settle, then reads items
 * by key or asks the tab state directly. A local page server plays the running app and scripted
 * inspectors play its debug connection, so a test controls both sides. Items are read after a
 * settle, because input changes may take effect only on the next event turn. The last test needs
 * no scene and checks the frame scales alone.
 */
#include "run_app/preview/editor_preview_tab_state.h"

#include "base/testing/run_task.h"
#include "page_server.h"
#include "scripted_inspector.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace varnel::run_app {
namespace {

using runner::PreviewShowing;
using runner::RunTarget;
using runner::RunTargetKind;
using varnel::testing::pumpUntil;

// The directory follows from the name, so "shop" lives in "/w/shop" and targets with different
// names never share one.
RunTarget target(const QString& name, RunTargetKind kind)
{
    return RunTarget{.name = name, .kind = kind, .directory = QStringLiteral("/w/") + name};
}

// Two kinds the tab can preview and one it can't: `tool` is there to be filtered out.
const RunTarget shop = target(QStringLiteral("shop"), RunTargetKind::flutterApp);
const RunTarget site = target(QStringLiteral("site"), RunTargetKind::jasprWeb);
const RunTarget tool = target(QStringLiteral("tool"), RunTargetKind::dartApp);

// The preview tab offscreen, with its inputs and the counts of every call it made out.
class EditorPreviewTabTest : public ::testing::Test {
protected:
    // A failed ASSERT here is fatal, so the test body is skipped and can't touch a null `view` or
    // `tab`. The sandbox variable has to be in the environment before the scene brings up the web
    // engine, and a value already set from outside wins.
    void SetUp() override
    {
        // Chromium's sandbox refuses to run as root, which test machines often are.
        if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // Put in place before the scene exists, so that a first load finds the page and not a 404.
        server.setPage(QStringLiteral("/"), "<html><body>앱</body></html>");
        scene = std::make_unique<vexa_kit::KitScene>(QStringLiteral("EditorPreviewTab { width: 900; height: 700 }"),
                                                     QStringList{QStringLiteral("varnel.run_app")}, QSize(900, 700));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        // The resolver belongs to this scene's engine, so the icons are registered again for each
        // new scene.
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
        view = scene->item(QStringLiteral("varnel.preview.panel"));
        ASSERT_NE(view, nullptr);
        // The tab gets a pointer to the fixture's own inputs. Setters called on it later reach the
        // tab without setting this property again, and the inputs have to outlive the scene.
        view->setProperty("inputs", QVariant::fromValue(&inputs));
        tab = view->property("tab").value<EditorPreviewTabState*>();
        ASSERT_NE(tab, nullptr);
    }
    // Tests that already dropped the scene in their body are fine here, since resetting an empty
    // pointer does nothing.
    void TearDown() override { scene.reset(); }

    // Builds a new set on each call, with handlers that count into the fixture. A test that needs
    // one handler missing or added changes its copy and hands it to the inputs again.
    EditorPreviewTabCallbacks callbacks(bool withFactory = true)
    {
        EditorPreviewTabCallbacks given;
        given.onSelectTarget = [this](const QString& id) { selected.append(id); };
        given.onRun = [this] { ++runs; };
        given.onHide = [] {};
        given.onShowOutput = [this] { ++outputs; };
        if (withFactory)
            given.inspectorFactory = [this](const QUrl& uri) { return inspectors.make(uri); };
        // The count is noted before the answer is chosen, so a refused send is recorded too. An
        // answer with text is the error to show, nullopt means the chat took the requests, and an
        // empty queue counts as success.
        given.onSendToChat = [this](const QList<PreviewAnnotation>& annotations, const PreviewScreenInfo&) {
            sent.append(int(annotations.size()));
            return sendAnswers.isEmpty() ? std::nullopt : sendAnswers.takeFirst();
        };
        return given;
    }
    // The run state goes in last, so the callbacks, targets and selection are already there when a
    // showing state arrives.
    void start(const QList<RunTarget>& targets, const std::optional<QString>& selectedId, const runner::PreviewRunState& state,
               bool withFactory = true)
    {
        inputs.setCallbacks(callbacks(withFactory));
        inputs.setRunTargets(targets);
        inputs.setSelectedTargetId(selectedId);
        inputs.setRunState(state);
        settle();
    }
    // The page address stays the same for every port and only the debug address changes. Going
    // from `showing(4000)` to `showing(4002)` therefore looks like the same page with a new debug
    // connection.
    PreviewShowing showing(int debugPort = 4000) const
    {
        return PreviewShowing{.url = server.url(QStringLiteral("/")), .vmServiceUri = QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(debugPort))};
    }
    // Runs queued calls, then deletes, then takes a frame. Deferred deletes are sent by hand
    // because processEvents alone does not deliver them outside a running event loop, and they go
    // before the grab so that the frame no longer holds dropped items.
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scene->grab();
    }
    // A missing item and a hidden one both give false. Where absence itself matters, a test
    // compares the item with nullptr instead.
    bool shown(const char* key) const
    {
        QQuickItem* item = scene->item(QString::fromLatin1(key));
        return item && item->isVisible();
    }
    // A missing item reads as an empty text, so expecting a non-empty text also proves that the
    // item exists.
    QString text(const char* key, const char* property) const
    {
        QQuickItem* item = scene->item(QString::fromLatin1(key));
        return item ? item->property(property).toString() : QString();
    }
    // Sends a real mouse click to the middle of the item in window coordinates, so the item has to
    // be laid out and not covered. A missing key fails the test but returns only from this helper,
    // and the caller's next lines still run.
    void click(const char* key)
    {
        QQuickItem* item = scene->item(QString::fromLatin1(key));
        ASSERT_NE(item, nullptr) << key;
        QTest::mouseClick(item->window(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        settle();
    }
    // Inspect mode on through the attached inspector, then `count` requests added for picked widgets.
    void annotate(int count)
    {
        // With a count of 0 this only turns inspect mode on, which is how several tests use it.
        PreviewInspectController* controller = tab->controller();
        varnel::testing::runTask(controller->enable());
        // Each request needs its own pick first, because the annotation is made for the widget
        // picked last. `annotate(2)` picks w0 and w1 and leaves two annotations.
        for (int i = 0; i < count; ++i) {
            inspectors.pick(QStringLiteral("w%1").arg(i));
            controller->addAnnotation(PreviewAnnotationIntent::change, QStringLiteral("더 크게"));
        }
        settle();
    }

    // The server, the inspectors and the inputs are declared before the scene, so they are
    // destroyed after it even without TearDown.
    testing::PageServer server;
    testing::ScriptedInspectors inspectors;
    EditorPreviewTabInputs inputs;
    std::unique_ptr<vexa_kit::KitScene> scene;
    // Both pointers are reached through the scene, so they must not be used after `scene.reset()`.
    QQuickItem* view = nullptr;
    EditorPreviewTabState* tab = nullptr;
    QList<QString> selected;
    QList<int> sent;
    // Answers for coming sends, used up from the front, one per send.
    QList<std::optional<QString>> sendAnswers;
    int runs = 0;
    int outputs = 0;
};

TEST_F(EditorPreviewTabTest, OffersTheAppSelectorOnlyForTwoPreviewableTargetsAndListsOnlyThose)
{
    // Two targets are listed, but `tool` is a plain Dart app, so only one can be previewed and
    // there is nothing to choose.
    start({shop, tool}, shop.id(), runner::PreviewIdle{});
    EXPECT_FALSE(shown("varnel.preview.app_selector")) << "one previewable target";

    inputs.setRunTargets({shop, tool, site});
    settle();
    ASSERT_TRUE(scene->item(QStringLiteral("varnel.preview.options")));
    // The selector sits among the options, so they have to be opened before it can be visible.
    click("varnel.preview.options");
    EXPECT_TRUE(shown("varnel.preview.app_selector"));
    const QVariantList options = scene->item(QStringLiteral("varnel.preview.app_selector"))->property("options").toList();
    // Three targets went in and two come out, in the order given, with `tool` dropped from between
    // them.
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[0].toMap().value(QStringLiteral("label")).toString(), QStringLiteral("shop"));
    EXPECT_EQ(options[0].toMap().value(QStringLiteral("value")).toString(), shop.id());
    EXPECT_EQ(options[1].toMap().value(QStringLiteral("value")).toString(), site.id());
    EXPECT_EQ(text("varnel.preview.app_selector", "placeholder"), QStringLiteral("미리보기할 앱 선택"));
    tab->selectTarget(site.id());
    EXPECT_EQ(selected, QList<QString>{site.id()});
    // `callbacks()` sets a hide handler but none for showing the dock or the tab, so of these
    // three buttons only hide appears.
    EXPECT_TRUE(shown("varnel.preview.hide"));
    EXPECT_FALSE(shown("varnel.preview.show_dock")) << "without its callback";
    EXPECT_FALSE(shown("varnel.preview.show_tab"));
    scene->saveScreenshots(QStringLiteral("editor-preview-tab-options"));
}

TEST_F(EditorPreviewTabTest, AnUnknownSelectedIdHasNoTargetAndWaitsForFlutterRun)
{
    // The id matches neither listed target. The tab must not fall back to the first one, and with
    // no kind known the waiting text is the one for flutter run.
    start({shop, site}, QStringLiteral("flutterApp:/gone"), runner::PreviewWaiting{});
    EXPECT_EQ(tab->selectedTarget(), std::nullopt);
    EXPECT_EQ(tab->screenInfo().appName, QString());
    // Without a target the app name is empty, while the frame still reports its desktop size of
    // 1280 by 800.
    EXPECT_EQ(tab->screenInfo(), (PreviewScreenInfo{QString(), QStringLiteral("데스크탑"), 1280, 800, QString()}));
    EXPECT_TRUE(shown("varnel.preview.empty"));
    EXPECT_TRUE(tab->emptyLook()->description().contains(QStringLiteral("flutter run"))) << tab->emptyLook()->description().toStdString();
    EXPECT_FALSE(tab->canReload());
}

TEST_F(EditorPreviewTabTest, AFailedReloadKeepsThePageOnlyWithKeepLastGood)
{
    // Same page and debug address as the good state, with only the reload result changed, so any
    // difference below comes from `keepLastGood` and the output callback.
    PreviewShowing failed = showing();
    failed.lastReload = runner::FlutterReloadFailed{.message = QStringLiteral("lib/main.dart:3")};
    struct Case {
        bool keepLastGood;
        bool withOutput;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(c.keepLastGood ? "keep last good" : c.withOutput ? "replaced, with output" : "replaced, without output");
        // Each case begins with a good page and inspect mode on, so there is something to keep or
        // lose when the reload fails.
        start({shop}, shop.id(), showing());
        annotate(0);
        EditorPreviewTabCallbacks given = callbacks();
        if (!c.withOutput)
            given.onShowOutput = nullptr;
        inputs.setCallbacks(given);
        // Set before the failed state arrives, so that the failure is handled under this case's
        // setting.
        inputs.setKeepLastGood(c.keepLastGood);
        inputs.setRunState(failed);
        settle();
        // The page and the empty state exclude each other. With `keepLastGood` the address stays
        // and reload remains usable; without it the address is empty and the failure text takes
        // the page's place.
        EXPECT_EQ(!tab->pageUrl().isEmpty(), c.keepLastGood);
        EXPECT_EQ(scene->item(QStringLiteral("varnel.preview.reload"))->property("interactive").toBool(), c.keepLastGood);
        EXPECT_EQ(shown("varnel.preview.inspect.notice"), c.keepLastGood);
        EXPECT_EQ(shown("varnel.preview.empty"), !c.keepLastGood);
        if (c.keepLastGood) {
            EXPECT_EQ(tab->badgeLook()->token(), QStringLiteral("error")) << "the red badge";
            EXPECT_TRUE(shown("varnel.preview.reload_status"));
        } else {
            EXPECT_EQ(shown("varnel.preview.show_output"), c.withOutput);
        }
        // `start()` does not touch `keepLastGood`, so it is put back here. The idle state takes
        // the page away before the next case shows it again.
        inputs.setKeepLastGood(false);
        inputs.setRunState(runner::PreviewIdle{});
        settle();
    }
}

TEST_F(EditorPreviewTabTest, WithoutAFactoryThereIsNoToggleAndNothingIsAttached)
{
    start({shop}, shop.id(), showing(), false);
    EXPECT_FALSE(shown("varnel.preview.inspect.toggle"));
    EXPECT_FALSE(tab->controller()->attached());
    EXPECT_TRUE(inspectors.made.isEmpty());

    // The factory now comes along with a new debug port, and the same tab picks up both without a
    // new scene.
    inputs.setCallbacks(callbacks(true));
    inputs.setRunState(showing(4001));
    settle();
    EXPECT_TRUE(shown("varnel.preview.inspect.toggle"));
    EXPECT_TRUE(tab->controller()->attached());
}

TEST_F(EditorPreviewTabTest, ANewDebugAddressDetachesAsAGoneAppAndAttachesAFreshInspector)
{
    start({shop}, shop.id(), showing(4000));
    ASSERT_EQ(inspectors.made, QList<QUrl>{QUrl(QStringLiteral("ws://127.0.0.1:4000/ws"))});
    // Inspect mode has to be on before the address changes, since the reset state expected below
    // is about losing the app while inspecting.
    annotate(0);
    EXPECT_EQ(tab->controller()->mode(), PreviewInspectMode(PreviewInspectOn{}));

    inputs.setRunState(showing(4002));
    settle();
    // One inspector was made for port 4000 and one for 4002, and only the first has been released.
    EXPECT_EQ(inspectors.made.size(), 2);
    EXPECT_EQ(inspectors.made.last(), QUrl(QStringLiteral("ws://127.0.0.1:4002/ws")));
    EXPECT_EQ(inspectors.released, 1);
    EXPECT_EQ(tab->controller()->mode(), PreviewInspectMode(PreviewInspectReset{})) << "the app went away while inspecting";
    EXPECT_TRUE(tab->controller()->attached());
    EXPECT_TRUE(shown("varnel.preview.inspect.notice"));

    // Another target swaps the controller: the old one is let go as an owner, not as a gone app.
    PreviewInspectController borrowed;
    EditorPreviewTabCallbacks given = callbacks();
    // Lends a controller for `site` alone and answers null for other ids.
    given.inspectFor = [&](const QString& id) { return id == site.id() ? &borrowed : nullptr; };
    inputs.setCallbacks(given);
    inputs.setRunTargets({shop, site});
    inputs.setSelectedTargetId(site.id());
    settle();
    EXPECT_EQ(tab->controller(), &borrowed);
    EXPECT_FALSE(tab->ownsController());
    // The inspector for port 4002 goes with the swap, which brings the count from 1 to 2.
    EXPECT_EQ(inspectors.released, 2);
    EXPECT_TRUE(borrowed.attached());
    // `borrowed` is a local and dies before TearDown runs, so the tab has to go first. Its mode
    // ends as off, not reset, because the app did not disappear.
    scene.reset();
    EXPECT_FALSE(borrowed.attached()) << "the tab going away detaches";
    EXPECT_EQ(borrowed.mode(), PreviewInspectMode(PreviewInspectOff{}));
}

TEST_F(EditorPreviewTabTest, AnUnusableInspectorIsExplainedWithItsReasonAndOffersARun)
{
    // Set before inspect mode is turned on, so that enabling meets an inspector that can't be
    // used.
    inspectors.status = preview_inspector::PreviewInspectorUnavailable{QStringLiteral("no isolate yet"),
                                                                       preview_inspector::PreviewInspectorUnavailableCause::noIsolate};
    start({shop}, shop.id(), showing());
    annotate(0);
    ASSERT_TRUE(shown("varnel.preview.inspect.unavailable"));
    EXPECT_EQ(text("varnel.preview.inspect.unavailable", "title"), QStringLiteral("요소 선택을 쓸 수 없어요"));
    // The description is made of a hint for the cause, then a line with the inspector's own
    // reason.
    EXPECT_EQ(text("varnel.preview.inspect.unavailable", "description"),
              QStringLiteral("실행 중인 앱을 아직 찾지 못했어요. 앱이 다 뜬 뒤에 다시 켜 보세요.\n사유: no isolate yet"));
    click("varnel.preview.inspect.unavailable.run");
    EXPECT_EQ(runs, 1);

    EditorPreviewTabCallbacks given = callbacks();
    given.onRun = nullptr;
    inputs.setCallbacks(given);
    settle();
    EXPECT_EQ(scene->item(QStringLiteral("varnel.preview.inspect.unavailable.run")), nullptr) << "no run without its callback";
}

TEST_F(EditorPreviewTabTest, TakesOutsideToggleRequestsAtOnceAndTogglesOnTheNextTurn)
{
    start({shop}, shop.id(), showing());
    PreviewInspectRequests requests;
    // Asked for before the tab knows the object, so this covers a request that was already waiting
    // when it is connected.
    requests.request();
    inputs.setInspectRequests(&requests);
    EXPECT_FALSE(requests.pending()) << "taken at once";
    EXPECT_EQ(tab->controller()->mode(), PreviewInspectMode(PreviewInspectOff{})) << "toggled only on the next turn";
    settle();
    EXPECT_TRUE(tab->controller()->active());
    // The second request arrives while connected. It is also taken at once, and the toggle turns
    // the mode back off.
    requests.request();
    EXPECT_FALSE(requests.pending());
    settle();
    EXPECT_EQ(tab->controller()->mode(), PreviewInspectMode(PreviewInspectOff{}));
    // `requests` is a local that the tab was given by pointer, so the scene goes before it does.
    scene.reset();
}

TEST_F(EditorPreviewTabTest, AFailedSendKeepsEveryAnnotationAndTheNextSuccessClearsAndCountsThem)
{
    start({shop}, shop.id(), showing());
    annotate(2);
    EXPECT_TRUE(shown("varnel.preview.inspect.list"));
    // The first send is refused with this text and the second one succeeds.
    sendAnswers = {QStringLiteral("작업 공간을 열어야 채팅에 담을 수 있어요."), std::nullopt};

    click("varnel.preview.inspect.list.send");
    EXPECT_EQ(sent, QList<int>{2});
    EXPECT_EQ(tab->controller()->annotationCount(), 2);
    EXPECT_TRUE(shown("varnel.preview.inspect.handoff_error"));
    EXPECT_EQ(text("varnel.preview.inspect.handoff_error", "title"), QStringLiteral("채팅에 담지 못했어요"));
    EXPECT_EQ(text("varnel.preview.inspect.handoff_error", "description"), QStringLiteral("작업 공간을 열어야 채팅에 담을 수 있어요."));
    scene->saveScreenshots(QStringLiteral("editor-preview-tab-handoff-error"));

    click("varnel.preview.inspect.list.send");
    // The second send carries both annotations again, since the refused one removed nothing.
    EXPECT_EQ(sent, (QList<int>{2, 2}));
    EXPECT_EQ(tab->controller()->annotationCount(), 0);
    EXPECT_FALSE(shown("varnel.preview.inspect.handoff_error"));
    // Counts only what the chat took, so it is 2 and not 4 after two sends of two.
    EXPECT_EQ(tab->sentCount(), 2);
    EXPECT_EQ(text("varnel.preview.inspect.notice", "title"), QStringLiteral("요청 2개를 채팅에 담았어요 · 채팅에서 확인하고 보내세요"));
}

TEST_F(EditorPreviewTabTest, TheScreenInfoNamesTheThemeOnlyWhenOneIsChosenAndThePageTookIt)
{
    start({shop}, shop.id(), showing());
    // The theme name needs both a connected page and a chosen theme. This sets the first without
    // the second, and the end of the test takes the first away again.
    tab->setThemeConnected(true);
    EXPECT_EQ(tab->screenInfo().theme, QString()) << "connected, but no preview theme";
    EXPECT_EQ(tab->screenInfo().appName, QStringLiteral("shop"));
    tab->themeControls()->chooseMode(int(ui::VarnelPreviewThemeMode::dark));
    settle();
    ASSERT_TRUE(tab->previewTheme());
    EXPECT_EQ(tab->screenInfo().theme, QStringLiteral("다크"));
    tab->setThemeConnected(false);
    EXPECT_EQ(tab->screenInfo().theme, QString());
}

TEST(EditorPreviewTab, ScalesAndStylesTheFrameByItsKind)
{
    // EXPECT_EQ compares doubles without tolerance, so a change in how these scales are calculated
    // can fail here by the last digit alone.
    EXPECT_EQ(previewMockupScale(ui::VarnelPreviewFrameKind::phone), 0.5168854961832061);
    // A foldable has no mockup scale at all, so callers must handle nullopt.
    EXPECT_EQ(previewMockupScale(ui::VarnelPreviewFrameKind::foldable), std::nullopt);
    for (ui::VarnelPreviewFrameKind kind : {ui::VarnelPreviewFrameKind::tablet, ui::VarnelPreviewFrameKind::desktop, ui::VarnelPreviewFrameKind::plain}) {
        EXPECT_EQ(previewMockupScale(kind), 0.5);
        EXPECT_EQ(previewAdaptiveScale(kind), 1.0);
    }
    EXPECT_EQ(previewAdaptiveScale(ui::VarnelPreviewFrameKind::phone), 1.2696);
    const vexa_core::CoreMockupDeviceStyle& style = previewPhoneFrameStyle();
    EXPECT_EQ(style.pointScale, 0.3582089552238806);
    EXPECT_EQ(style.landscapePointScale, 0.35697940503432496);
    EXPECT_EQ(style.aspectA, 9);
    EXPECT_EQ(style.aspectB, 19.5);
    EXPECT_EQ(style.bezelWidth, std::nullopt) << "the rest is left to the default chain";
}

} // namespace
} // namespace varnel::run_app
