/*
 * Checks the preview page against a real web engine and loopback servers: theme probing,
 * background reports, zoom, safe area, guides, load failures and navigation out of the origin. A
 * test opens a page, waits for its load count, changes a scope, a property or the page's own
 * document, and reads the effect back through js(), the fixture's lists or a handler on the zoom
 * channel. Timers run on fake time, so advance() decides when a probe or sampler wakes, but the
 * page's answers take real time. That is why results are pumped for, and why checks that nothing
 * happened mostly settle first.
 */
#include "run_app/preview/preview_page.h"
#include "run_app/preview/preview_scripts.h"
#include "run_app/preview/preview_zoom_channel.h"
#include "run_app/preview/varnel_preview_web_view.h"
#include "run_app/tests/preview/preview_page_fixture.h"

#include "base/testing/run_task.h"
#include "vexa_core/theme/core_theme_presets.h"

#include <QQmlEngine>
#include <QTest>
#include <QTcpServer>

#include <unistd.h>

namespace varnel::run_app {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using PreviewPageTest = testing::PreviewPageFixture;

// The white is spelled out so that the background test has a definite colour to expect.
const QByteArray plainPage = "<html><body style=\"background: rgb(255, 255, 255)\">앱</body></html>";

TEST_F(PreviewPageTest, ProbesForTheThemeInterfaceWithABackOffAndPushesEveryNewTheme)
{
    QList<bool> reports;
    int probes = 0;
    ASSERT_TRUE(open(QStringLiteral("/"), "<html><body>no theme yet</body></html>"));
    // Probes are told apart by their script text, since the page evaluates other scripts as well,
    // such as the background sampler's. The connection is made before the load is waited for, so
    // the first probe is counted.
    QObject::connect(page.get(), &PreviewPage::evaluateRequested, [&probes](int, const QString& script) {
        probes += script == previewThemeSupportScript();
    });
    page->setTheme(vexa_core::CoreThemePresets::light());
    page->setOnThemeConnected([&reports](bool connected) { reports << connected; });
    ASSERT_TRUE(waitForLoads(1));
    // The first probe needs no fake time. It finds no interface, which gives the first report,
    // false.
    ASSERT_TRUE(pumpUntil([&] { return probes == 1 && reports.size() == 1; }));
    // Each wait starts once the probe before it has answered: the background sampler's and the probe's.
    const auto waiting = [this] { return pumpUntil([this] { return time.sleepers() == 2; }); };
    // Advancing before both are asleep would start the next wait from an already moved clock, and
    // the edge checks in the loop would be off.
    ASSERT_TRUE(waiting());

    // After the load: 0, then 0.5, 1.5, 3.5, 7.5 and 11.5 s.
    for (const auto wait : {500ms, 1000ms, 2000ms, 4000ms, 4000ms}) {
        // The waits double from 0.5 s and stop growing at 4 s; together they make 0.5 + 1 + 2 + 4
        // + 4 = 11.5 s.
        const int before = probes;
        // Stops one millisecond short to pin the edge: for the 2000 ms wait there is no probe at
        // 1999 and exactly one at 2000.
        advance(wait - 1ms);
        settle(50ms);
        EXPECT_EQ(probes, before) << "probed early, before " << wait.count() << " ms";
        advance(1ms);
        EXPECT_TRUE(pumpUntil([&] { return probes == before + 1; })) << "no probe after " << wait.count() << " ms";
        ASSERT_TRUE(waiting());
    }
    // Six probes have failed by now but only the first was reported; repeating the same answer is
    // not news.
    EXPECT_EQ(reports, QList<bool>{false});

    // The app installs the interface: the next probe pushes the theme.
    js(QStringLiteral("window.applied = []; window.varnelPreviewTheme = { version: 1, setTheme(theme) { window.applied.push(theme); return true; } }; true"));
    // One more wait at the 4 s limit. The probe it wakes finds the interface, and the theme is
    // pushed once.
    advance(4000ms);
    ASSERT_TRUE(pumpUntil([&] { return reports.size() == 2; }));
    EXPECT_EQ(reports, (QList<bool>{false, true}));
    EXPECT_EQ(js(QStringLiteral("window.applied.length")).toInt(), 1);
    EXPECT_EQ(js(QStringLiteral("window.applied[0].brightness")).toString(), QStringLiteral("light"));

    // Another theme starts again: one more setTheme, connected once more; no probe follows.
    page->setTheme(vexa_core::CoreThemePresets::dark());
    // No fake time passes here: a new theme is tried at once instead of waiting for a timer. The
    // callback gets true again although the state did not change.
    ASSERT_TRUE(pumpUntil([&] { return reports.size() == 3; }));
    EXPECT_EQ(reports, (QList<bool>{false, true, true}));
    EXPECT_EQ(js(QStringLiteral("window.applied.length")).toInt(), 2);
    EXPECT_EQ(js(QStringLiteral("window.applied[1].brightness")).toString(), QStringLiteral("dark"));
    const int settled = probes;
    // Ten seconds is more than the longest wait of 4 s, so a probe loop that was still running
    // would show.
    advance(10000ms);
    settle(50ms);
    EXPECT_EQ(probes, settled);
}

TEST_F(PreviewPageTest, ReportsABackgroundColourOncePerLoadAndAgainWhenItChanges)
{
    ASSERT_TRUE(open(QStringLiteral("/"), plainPage));
    ASSERT_TRUE(waitForLoads(1));
    // The first sample comes without any fake time, straight after the load.
    ASSERT_TRUE(pumpUntil([&] { return backgrounds.size() == 1; }));
    EXPECT_EQ(backgrounds[0], QColor(Qt::white));
    // A second is enough to wake the sampler, as the colour change further down shows, so these
    // steps give it the chance to repeat itself.
    advance(1000ms);
    advance(1000ms);
    settle(100ms);
    EXPECT_EQ(backgrounds.size(), 1) << "a page that stays white is reported once";

    // A reload keeps white: only the new load's sampler reports it again.
    page->setReloadToken(1);
    // The page object survives a reload and its load count goes on, so the second load is waited
    // for as 2.
    ASSERT_TRUE(waitForLoads(2));
    ASSERT_TRUE(pumpUntil([&] { return backgrounds.size() == 2; }));
    advance(1000ms);
    settle(100ms);
    EXPECT_EQ(backgrounds.size(), 2);

    js(QStringLiteral("document.body.style.background = 'rgb(18, 18, 20)'; true"));
    advance(1000ms);
    // Within the same load a different colour is enough for a report; no reload is needed.
    ASSERT_TRUE(pumpUntil([&] { return backgrounds.size() == 3; }));
    EXPECT_EQ(backgrounds[2], QColor(18, 18, 20));
    // Half-transparent answers no colour, so nothing is reported.
    js(QStringLiteral("document.body.style.background = 'rgba(0, 0, 0, 0.5)'; true"));
    advance(1000ms);
    settle(100ms);
    EXPECT_EQ(backgrounds.size(), 3);
    // One notice for each of the two loads; colour changes add none.
    EXPECT_EQ(loadedNotices.size(), 2);
}

TEST_F(PreviewPageTest, SendsThePageZoomOnlyWhenItsRoundedValueTheWidthOrTheLoadChanges)
{
    QList<Json> zooms;
    // Only the zoom calls are kept, as other methods may use the same channel.
    router.setHandler(previewZoomChannel, [&zooms](QString method, Json arguments) -> QCoro::Task<Json> {
        if (method == QStringLiteral("setPageZoom"))
            zooms << arguments;
        co_return Json(true);
    });
    ASSERT_TRUE(open(QStringLiteral("/"), plainPage));
    ASSERT_TRUE(waitForLoads(1));
    ASSERT_TRUE(pumpUntil([&] { return zooms.size() == 1; }));
    // The whole text is compared, which also shows that no logicalWidth is sent while no device is
    // set.
    EXPECT_EQ(dumpJson(zooms[0]), QByteArray(R"({"webView":)") + QByteArray::number(page->webViewId()) + R"(,"zoom":1.0})");

    viewport->setDevice(ui::VarnelPreviewDevice{QStringLiteral("wide"), QStringLiteral("wide"), 800, 600, ui::VarnelPreviewFrameKind::phone});
    // The zoom is the page's width over the device's: 400.32 / 800 = 0.5004. The channel gets it
    // rounded to 0.5, while pageZoom() keeps the exact value.
    page->setWidth(400.32);
    ASSERT_TRUE(pumpUntil([&] { return zooms.size() == 2; }));
    EXPECT_EQ(zooms[1]["zoom"], Json(0.5));
    EXPECT_NEAR(zooms[1]["logicalWidth"].get<double>(), 800, 1e-9);
    EXPECT_NEAR(page->pageZoom(), 0.5004, 1e-12);

    // 0.5004 and 0.5001 both round to 0.5.
    page->setWidth(400.08);
    EXPECT_NEAR(page->pageZoom(), 0.5001, 1e-12);
    // The exact zoom did move, to 400.08 / 800 = 0.5001, so the unchanged count shows that the
    // rounded value is what gets compared.
    settle(50ms);
    EXPECT_EQ(zooms.size(), 2);

    page->setReloadToken(1);
    ASSERT_TRUE(waitForLoads(2));
    // The value is still 0.5, but a new load is sent its zoom again.
    ASSERT_TRUE(pumpUntil([&] { return zooms.size() == 3; }));
    EXPECT_EQ(zooms[2]["zoom"], Json(0.5));
}

TEST_F(PreviewPageTest, GivesAFlutterPageTheSafeAreaAndTakesItBack)
{
    // Carries the two elements a Flutter web page is recognised by here. The contain value in
    // mixed case checks that an existing viewport-fit is replaced whatever its case, and the
    // inline 3px that the override wins over the page's own padding. The counters keep the two
    // kinds of resize apart.
    const QByteArray flutterLike =
        "<html><head><meta flt-viewport name=\"viewport\" content=\"width=device-width, Viewport-Fit=contain\"></head>"
        "<body><div flt-safe-area-probe style=\"padding-top: 3px\"></div><script>"
        "window.resizes = { visual: 0, window: 0 };"
        "window.visualViewport.addEventListener('resize', () => window.resizes.visual++);"
        "window.addEventListener('resize', () => window.resizes.window++);"
        "</script></body></html>";
    ASSERT_TRUE(open(QStringLiteral("/"), flutterLike));
    ASSERT_TRUE(waitForLoads(1));
    // Gives value!priority for top, right, bottom and left, such as 59px!important; a side with
    // nothing set reads as a bare exclamation mark.
    const QString probeStyle = QStringLiteral(
        "(() => { const s = document.querySelector('[flt-safe-area-probe]').style;"
        " return ['top','right','bottom','left'].map(side => s.getPropertyValue('padding-' + side) + '!' + s.getPropertyPriority('padding-' + side)).join(' '); })()");
    const QString metaContent = QStringLiteral("document.querySelector('meta[flt-viewport]').getAttribute('content')");

    // QMarginsF takes left, top, right, bottom, so this is 59 at the top and 34 at the bottom, and
    // the style string below reads 59, 0, 34, 0.
    guides->setSafeAreaInsets(QMarginsF(0, 59, 0, 34));
    ASSERT_TRUE(pumpUntil([&] { return js(QStringLiteral("window.resizes.visual")).toInt() == 1; }));
    EXPECT_EQ(js(probeStyle).toString(), QStringLiteral("59px!important 0px!important 34px!important 0px!important"));
    EXPECT_EQ(js(metaContent).toString(), QStringLiteral("width=device-width, viewport-fit=cover"));

    // The same insets again only re-apply: nothing changes, no resize.
    EXPECT_TRUE(isScriptTrue(js(previewSafeAreaScript(QMarginsF(0, 59, 0, 34)))));
    EXPECT_EQ(js(QStringLiteral("window.resizes.visual")).toInt(), 1);

    // The engine recreates both elements (a hot restart): they get the insets again.
    js(QStringLiteral("document.querySelector('[flt-safe-area-probe]').remove(); document.querySelector('meta[flt-viewport]').remove();"
                      "const m = document.createElement('meta'); m.setAttribute('flt-viewport', ''); m.name = 'viewport';"
                      "m.content = 'width=device-width'; document.head.appendChild(m);"
                      "const p = document.createElement('div'); p.setAttribute('flt-safe-area-probe', ''); document.body.appendChild(p); true"));
    // The insets are not set again from here and no fake time passes; putting in the new elements
    // is enough. The new meta had no viewport-fit at all, so this time the setting is added, not
    // replaced.
    ASSERT_TRUE(pumpUntil([&] { return js(QStringLiteral("window.resizes.visual")).toInt() == 2; }));
    EXPECT_EQ(js(probeStyle).toString(), QStringLiteral("59px!important 0px!important 34px!important 0px!important"));
    EXPECT_EQ(js(metaContent).toString(), QStringLiteral("width=device-width, viewport-fit=cover"));

    // None takes the override back and tells the page its window changed.
    guides->setSafeAreaInsets(std::nullopt);
    // Taking the insets back shows as a resize of the window, where applying them showed as one of
    // the visual viewport.
    ASSERT_TRUE(pumpUntil([&] { return js(QStringLiteral("window.resizes.window")).toInt() == 1; }));
    // The recreated probe had no padding of its own, so all four sides are empty again, and the
    // meta is back to the content it was created with.
    EXPECT_EQ(js(probeStyle).toString(), QStringLiteral("! ! ! !"));
    EXPECT_EQ(js(metaContent).toString(), QStringLiteral("width=device-width"));
}

TEST_F(PreviewPageTest, DrawsTheGuidesInAnOpenShadowRootAndTellsTheLayer)
{
    // Two lists, one for each callback, so a call to the wrong one cannot pass unnoticed.
    QList<bool> shown, oldShown;
    guides->setOnPageGuides([&oldShown](bool v) { oldShown << v; });
    ASSERT_TRUE(open(QStringLiteral("/"), plainPage));
    ASSERT_TRUE(waitForLoads(1));
    // Without an SVG the page draws nothing, and the callback is told so after the load.
    ASSERT_TRUE(pumpUntil([&] { return oldShown == QList<bool>{false}; }));
    guides->setOnPageGuides([&shown](bool v) { shown << v; });
    // The replaced callback is told false once more, the new one whether the page draws.
    ASSERT_TRUE(pumpUntil([&] { return oldShown.size() == 2 && shown.size() == 1; }));
    EXPECT_EQ(oldShown, (QList<bool>{false, false}));

    // The id on the rectangle is what the script below looks for inside the shadow root.
    guides->setGuidesSvg(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect id=\"edge\" width=\"10\" height=\"2\"/></svg>"));
    ASSERT_TRUE(pumpUntil([&] { return shown.size() == 2; }));
    EXPECT_TRUE(shown[1]);
    // The guides' host is appended to the root element, after the body, which makes it the last
    // child.
    const QString host = QStringLiteral("document.documentElement.lastElementChild");
    EXPECT_EQ(js(host + QStringLiteral(".shadowRoot.querySelector('#edge') !== null")), QVariant(true));
    EXPECT_EQ(js(host + QStringLiteral(".getAttribute('aria-hidden')")).toString(), QStringLiteral("true"));
    // Only an open root can be reached through shadowRoot from outside; with a closed one the
    // query above would meet null.
    EXPECT_EQ(js(host + QStringLiteral(".shadowRoot.mode")).toString(), QStringLiteral("open"));
    // Fixed keeps the guides in place on the view while the page scrolls under them.
    EXPECT_EQ(js(QStringLiteral("getComputedStyle(") + host + QStringLiteral(").position")).toString(), QStringLiteral("fixed"));

    guides->setGuidesSvg(std::nullopt);
    ASSERT_TRUE(pumpUntil([&] { return shown.size() == 3; }));
    EXPECT_FALSE(shown[2]);
    // With the body last again, the host has been removed and not just emptied.
    EXPECT_EQ(js(QStringLiteral("document.documentElement.lastElementChild.tagName")).toString(), QStringLiteral("BODY"));

    // The view goes away: its layer is told the page draws nothing.
    page.reset();
    // The guide scope belongs to the fixture and outlives the page, so the callback is still there
    // to be told. From here on js() must not be called, as it needs a page.
    ASSERT_TRUE(pumpUntil([&] { return shown.size() == 4; }));
    EXPECT_FALSE(shown[3]);
}

TEST_F(PreviewPageTest, ShowsTheFailureWithItsTextAndLoadsAgainOnRefresh)
{
    quint16 port = 0;
    {
        // Listening once finds a free port and leaving the scope frees it again, so the first load
        // meets a port where nobody listens. The same number is used for the late server.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    ASSERT_TRUE(openAddress(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    // The flag and the panel are waited for together, because the lookups below need the panel to
    // exist.
    ASSERT_TRUE(pumpUntil([&] { return page->failed() && byName(QStringLiteral("varnel.preview.load_failure")); }));
    EXPECT_FALSE(page->failureText().isEmpty());
    QQuickItem* failure = byName(QStringLiteral("varnel.preview.load_failure"));
    auto* title = failure->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.emptyState.title"));
    auto* description = failure->findChild<QQuickItem*>(QStringLiteral("varnel.vexa_kit.emptyState.description"));
    ASSERT_TRUE(title && description);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("미리보기를 불러오지 못했어요"));
    EXPECT_EQ(description->property("text").toString(), QStringLiteral("러너가 아직 준비 중일 수 있어요\n") + page->failureText());
    // The page's surface is hidden while the panel is shown, and visible again after the retry.
    EXPECT_FALSE(byName(QStringLiteral("varnel.preview.fold_surface"))->isVisible());
    // The second value of a recovery entry tells whether the page is in failure: true here, false
    // once the retry has worked.
    ASSERT_TRUE(pumpUntil([&] { return !recoveries.isEmpty() && recoveries.last().second; }));

    // The runner comes up; "새로고침" loads the address again.
    testing::PageServer late(port);
    // The page must be served before the click, or the retry would meet another failure.
    late.setPage(QStringLiteral("/"), plainPage);
    QQuickItem* retry = failure->findChild<QQuickItem*>(QStringLiteral("varnel.preview.load_retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->height(), 32);
    // The click aims at the button's centre, which means nothing until the layout has given it a
    // size.
    ASSERT_TRUE(pumpUntil([&] { return retry->width() > 0 && retry->isVisible(); }));
    QTest::mouseClick(&window, Qt::LeftButton, {}, retry->mapToScene(QPointF(retry->width() / 2, retry->height() / 2)).toPoint());
    // The failed attempt did not raise the load count, so the first success is load 1.
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_EQ(page->retryCount(), 1);
    EXPECT_EQ(late.requestsFor(QStringLiteral("/")), 1);
    EXPECT_FALSE(page->failed());
    // The panel is gone at this point, so failure, retry and the text items found in it must not
    // be used any more.
    ASSERT_TRUE(pumpUntil([&] { return !recoveries.last().second && !byName(QStringLiteral("varnel.preview.load_failure")); }));
    EXPECT_TRUE(byName(QStringLiteral("varnel.preview.fold_surface"))->isVisible());
}

TEST_F(PreviewPageTest, KeepsTheMainFrameWithinThePageOriginAndHandsOtherAddressesToTheBrowser)
{
    // A second server has the same host but another port, and that alone makes it a different
    // origin.
    testing::PageServer other;
    const QString outside = other.url(QStringLiteral("/elsewhere")).toString();
    server.setPage(QStringLiteral("/second"), "<html><body>second</body></html>");
    ASSERT_TRUE(open(QStringLiteral("/"), "<html><body><a id=\"out\" href=\"" + outside.toUtf8() + "\">out</a><a id=\"in\" href=\"/second\">in</a></body></html>"));
    ASSERT_TRUE(waitForLoads(1));

    js(QStringLiteral("document.getElementById('out').click(); true"));
    ASSERT_TRUE(pumpUntil([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0], QUrl(outside));
    // A new window is a second way out besides the link, and it ends at the same opener with the
    // address it asked for.
    js(QStringLiteral("window.open('%1'); true").arg(outside));
    ASSERT_TRUE(pumpUntil([&] { return opened.size() == 2; }));
    // Gives a navigation that got through by mistake the time to reach the other server before its
    // requests are counted.
    settle(200ms);
    EXPECT_EQ(other.requestsFor(QStringLiteral("/elsewhere")), 0);
    EXPECT_EQ(page->loadCount(), 1);
    EXPECT_FALSE(page->failed()) << "a refused navigation is no failure of the page";
    EXPECT_EQ(js(QStringLiteral("location.pathname")).toString(), QStringLiteral("/"));

    // The same kind of click within the origin loads in place: the server sees the request, and
    // the opener's list stays at two.
    js(QStringLiteral("document.getElementById('in').click(); true"));
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_EQ(server.requestsFor(QStringLiteral("/second")), 1);
    EXPECT_EQ(js(QStringLiteral("location.pathname")).toString(), QStringLiteral("/second"));
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(PreviewPageTest, AConfinedPageStaysOnItsOriginAndOpensNothingOutside)
{
    // Again only the port differs, so the outside address is one that would answer if it were
    // asked.
    testing::PageServer other;
    const QString outside = other.url(QStringLiteral("/elsewhere")).toString();
    server.setPage(QStringLiteral("/second"), "<html><body>second</body></html>");
    ASSERT_TRUE(open(QStringLiteral("/"), "<html><body><a id=\"out\" href=\"" + outside.toUtf8() + "\">out</a><a id=\"in\" href=\"/second\">in</a></body></html>"));
    // Set before the first load has finished, so it holds for every click made below.
    page->setConfined(true);
    ASSERT_TRUE(waitForLoads(1));

    js(QStringLiteral("document.getElementById('out').click(); true"));
    js(QStringLiteral("window.open('%1'); true").arg(outside));
    // Asked after the others, so that their decisions are made once this page has loaded.
    js(QStringLiteral("document.getElementById('in').click(); true"));
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_EQ(js(QStringLiteral("location.pathname")).toString(), QStringLiteral("/second"));
    // In the test above the same two attempts gave two entries; a confined page drops them without
    // telling the opener.
    EXPECT_TRUE(opened.isEmpty()) << "nothing goes to the desktop's browser";
    EXPECT_EQ(other.requestsFor(QStringLiteral("/elsewhere")), 0);
}

TEST(PreviewPageConfinement, TheCustomerPreviewsWebViewIsConfinedAndTheWorkbenchsIsNot)
{
    // This test does not use the fixture, so it has to prepare the environment itself, before a
    // web view is made.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Only the confined property is read, so it does not matter whether the address answers. The
    // engine is declared first and so outlives both views.
    std::unique_ptr<QQuickItem> customer(makeConfinedPreviewWebView(engine, QStringLiteral("http://127.0.0.1:1/"), 0));
    std::unique_ptr<QQuickItem> workbench(makeVarnelPreviewWebView(engine, QStringLiteral("http://127.0.0.1:1/"), 0));
    ASSERT_TRUE(customer && workbench);
    EXPECT_TRUE(customer->property("confined").toBool());
    EXPECT_FALSE(workbench->property("confined").toBool());
}

} // namespace
} // namespace varnel::run_app
