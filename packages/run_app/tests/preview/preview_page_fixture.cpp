/*
 * Builds and tears down the scene the preview tests share and gives them two kinds of time:
 * advance() moves the fake timers, while settle() and waitForLoads() spend real time on the web
 * engine. open() goes through openAddress(), which replaces the page held before, and the
 * listener's signals are gathered in lists for the tests to read.
 */
#include "run_app/tests/preview/preview_page_fixture.h"

#include "base/testing/run_task.h"
#include "run_app/preview/varnel_preview_web_view.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <unistd.h>

namespace varnel::run_app::testing {

using varnel::testing::pumpUntil;

PreviewPageFixture::PreviewPageFixture()
{
    // Chromium's sandbox refuses to run as root, which test machines often are.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The engine owns the services. The time member is declared before the engine and so outlives
    // them.
    auto* services = new vexa_kit::VexaKitServices(&engine);
    services->setTimerSource(&time);
    window.resize(400, 300);
    window.show();
    viewport = new ui::VarnelPreviewViewport(window.contentItem());
    guides = new ui::VarnelPreviewGuideScope(viewport);
    fold = new ui::VarnelPreviewFoldScope(guides);
    listener = new ui::VarnelPreviewNotificationListener(fold);
    // Child items do not take their parent's size by themselves.
    for (QQuickItem* scope : std::initializer_list<QQuickItem*>{viewport, guides, fold, listener})
        scope->setSize(window.size());
    QObject::connect(listener, &ui::VarnelPreviewNotificationListener::background, [this](const QString&, const QColor& c) { backgrounds << c; });
    QObject::connect(listener, &ui::VarnelPreviewNotificationListener::recovery,
                     [this](const QString& url, bool failed) { recoveries << std::pair(url, failed); });
    QObject::connect(listener, &ui::VarnelPreviewNotificationListener::loaded, [this](const QString& url) { loadedNotices << url; });
}

PreviewPageFixture::~PreviewPageFixture()
{
    // The page goes while router, engine and scopes still live, and the settle lets what its end
    // sets off run.
    page.reset();
    settle(std::chrono::milliseconds(20));
}

PreviewPage* PreviewPageFixture::open(const QString& path, const QByteArray& html)
{
    server.setPage(path, html);
    return openAddress(server.url(path).toString());
}

PreviewPage* PreviewPageFixture::openAddress(const QString& address)
{
    page.reset(qobject_cast<PreviewPage*>(makeVarnelPreviewWebView(engine, address, 0)));
    EXPECT_NE(page, nullptr);
    if (!page)
        return nullptr;
    page->setRouter(&router);
    page->setExternalOpener([this](const QUrl& url) { opened << url; });
    // This sets the visual parent only; the unique_ptr stays the owner.
    page->setParentItem(listener);
    page->setSize(window.size());
    return page.get();
}

bool PreviewPageFixture::waitForLoads(int count)
{
    // Also false when the pump gives up, so callers assert on it.
    return pumpUntil([&] { return page && page->loadCount() >= count; });
}

QVariant PreviewPageFixture::js(const QString& script)
{
    return varnel::testing::runTask(page->evaluate(script));
}

void PreviewPageFixture::advance(std::chrono::milliseconds by)
{
    time.advance(by);
    QCoreApplication::processEvents();
}

void PreviewPageFixture::settle(std::chrono::milliseconds real)
{
    // The condition never holds, so the pump runs for the whole time.
    pumpUntil([] { return false; }, real);
}

QQuickItem* PreviewPageFixture::byName(const QString& name) const
{
    // Searches the page's object children, not the page itself.
    return page ? page->findChild<QQuickItem*>(name) : nullptr;
}

} // namespace varnel::run_app::testing
