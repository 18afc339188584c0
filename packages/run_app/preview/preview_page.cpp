/*
 * Drives one web view by signals and answers: load() emits the address, the view reports through
 * loadSucceeded() or loadFailed(), and each success sends theme, safe area, guides and zoom to the
 * page and restarts background sampling. Scripts go out under a ticket and resume when evaluated()
 * brings that ticket back. Until the first success loadCount_ is 0 and the steps that talk to the
 * page stop early. Run counters turn away late answers: a newer run raises the number and the
 * older one finds it changed. findScopes() ties the page to the scopes above it, whose signals
 * rerun just the steps they concern.
 */
#include "run_app/preview/preview_page.h"

#include "base/async.h"
#include "base/lifetime.h"
#include "base/number_text.h"
#include "run_app/preview/preview_background_bridge.h"
#include "run_app/preview/preview_navigation_policy.h"
#include "run_app/preview/preview_scripts.h"
#include "run_app/preview/preview_theme_bridge.h"
#include "run_app/preview/preview_web_view_registry.h"
#include "run_app/preview/preview_zoom_channel.h"
#include "ui/preview/varnel_preview_fold_scope.h"
#include "ui/preview/varnel_preview_guide_scope.h"
#include "ui/preview/varnel_preview_notification.h"
#include "ui/preview/varnel_preview_scope.h"
#include "ui/preview/varnel_preview_viewport.h"
#include "ui/preview/varnel_preview_zoom.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QTimer>

namespace varnel::run_app {

namespace {

constexpr std::chrono::seconds backgroundInterval(1);

// The evaluator may be kept longer than the page, so the guarded pointer is checked at the call
// and a missing page becomes an exception the awaiting code can catch.
QCoro::Task<QVariant> evaluateOn(QPointer<PreviewPage> page, QString script)
{
    if (!page)
        throw ObjectDestroyedError(QStringLiteral("the preview page"));
    co_return co_await page->evaluate(std::move(script));
}

// Scripts whose answer nobody needs: a failure leaves the preview as it is.
QCoro::Task<void> evaluateIgnoring(PreviewEvaluate evaluate, QString script)
{
    try {
        co_await evaluate(std::move(script));
    } catch (...) {
    }
}

QCoro::Task<void> applyZoomIgnoring(core::MethodChannelRouter* router, std::optional<double> width, int webView, double zoom)
{
    try {
        co_await PreviewPageZoom::apply(router, width, webView, zoom);
    } catch (...) {
    }
}

// Shared by the samples of one run: busy keeps a slow answer from being overtaken by a second
// question, and sent holds back notices of an unchanged colour. A new run starts with an empty
// one, so the same colour is announced again after a reload.
struct BackgroundSampling {
    bool busy = false;
    std::optional<QColor> sent;
};

} // namespace

PreviewPage::PreviewPage(QQuickItem* parent)
    : QQuickItem(parent), router_(previewHostRouter()), opener_([](const QUrl& address) { QDesktopServices::openUrl(address); })
{
}

PreviewPage::~PreviewPage()
{
    if (cancelTheme_)
        cancelTheme_();
    // A QPointer is cleared only later, in QObject's destructor, so while this body runs it is the
    // raised numbers that tell waiting work to stop.
    ++backgroundRun_;
    ++guidesRun_;
    if (webViewId_)
        PreviewWebViewRegistry::remove(webViewId_);
    if (guidesCallback_) {
        // The guides go with the page, so their listener hears false. The callback is copied and
        // the application object is the context, because a timer bound to the page would be
        // dropped with it.
        QTimer::singleShot(0, QCoreApplication::instance(), [callback = guidesCallback_] { callback(false); });
    }
    // From the event loop: the scripts' waiters then find the page gone instead of half destroyed.
    QTimer::singleShot(0, QCoreApplication::instance(), [pending = pending_] {
        for (const auto& completer : pending) {
            auto copy = completer;
            copy.fail(std::make_exception_ptr(ObjectDestroyedError(QStringLiteral("the preview page"))));
        }
    });
}

void PreviewPage::setUrl(const QString& url)
{
    if (url_ == url)
        return;
    url_ = url;
    emit urlChanged();
    // Bindings may set the address while the item is still being built; it is then just stored,
    // and the load queued by componentComplete() picks it up.
    if (!complete_)
        return;
    load();
    announceRecovery();
    synchronizeTheme();
    sampleBackground();
}

// Only a difference counts, so a smaller token reloads as well. Before completion the token is
// merely kept, since the first load is still to come.
void PreviewPage::setReloadToken(int token)
{
    if (reloadToken_ == token)
        return;
    reloadToken_ = token;
    emit reloadTokenChanged();
    if (complete_)
        load();
}

void PreviewPage::setWebView(QQuickItem* webView)
{
    if (webView_ == webView)
        return;
    // The old entry leaves the registry before the new one is added, so the page holds one entry
    // at most; id 0 means there is none to remove.
    if (webViewId_)
        PreviewWebViewRegistry::remove(webViewId_);
    webView_ = webView;
    webViewId_ = webView ? PreviewWebViewRegistry::add(webView) : 0;
    emit webViewChanged();
}

void PreviewPage::setTheme(std::optional<vexa_core::CoreThemeData> theme)
{
    if (theme_ == theme)
        return;
    theme_ = std::move(theme);
    synchronizeTheme();
}

void PreviewPage::setOnThemeConnected(std::function<void(bool)> callback)
{
    onThemeConnected_ = std::move(callback);
}

void PreviewPage::setRouter(core::MethodChannelRouter* router)
{
    router_ = router;
}

void PreviewPage::setExternalOpener(std::function<void(const QUrl&)> opener)
{
    opener_ = std::move(opener);
}

QCoro::Task<QVariant> PreviewPage::evaluate(QString script)
{
    varnel::Completer<QVariant> answer;
    const int ticket = ++nextTicket_;
    // Must be stored before the signal goes out: a view that answers at once calls evaluated()
    // inside the emit and has to find the ticket. The first ticket is 1.
    pending_.insert(ticket, answer);
    emit evaluateRequested(ticket, script);
    co_return co_await answer.future();
}

PreviewEvaluate PreviewPage::evaluator()
{
    return [page = QPointer<PreviewPage>(this)](QString script) { return evaluateOn(page, std::move(script)); };
}

void PreviewPage::evaluated(int ticket, const QVariant& result)
{
    // Taking the entry out means a ticket is answered once. For an unknown or repeated ticket
    // take() returns a fresh completer that no evaluate() call waits on.
    auto answer = pending_.take(ticket);
    answer.complete(result);
}

void PreviewPage::retry()
{
    ++retryCount_;
    emit retryCountChanged();
    load();
}

void PreviewPage::load()
{
    ++loadGeneration_;
    const QUrl address(url_, QUrl::StrictMode);
    // An address strict parsing rejects, an empty one included, ends as a failure with the
    // parser's message and asks for no load. A valid one clears the old failure before the view is
    // asked.
    if (!address.isValid()) {
        setFailure(address.errorString());
        return;
    }
    setFailure(std::nullopt);
    emit loadRequested(address);
}

void PreviewPage::loadSucceeded()
{
    setFailure(std::nullopt);
    // Raised before the steps below, which send nothing to the page while it is 0. updateZoom()
    // also compares the count, so a reload gets the zoom again even when its value is the same.
    ++loadCount_;
    emit loadCountChanged();
    synchronizeTheme();
    applySafeArea();
    applyMeasurements();
    sampleBackground();
    updateZoom();
    afterFrame([this] { ui::dispatchPreviewNotification(this, ui::VarnelPreviewLoaded{url_}); });
}

void PreviewPage::loadFailed(const QString& description, int errorCode)
{
    // A load that a newer one replaced ends as aborted; it says nothing about the page.
    constexpr int abortedByNewerLoad = -3;
    if (errorCode == abortedByNewerLoad)
        return;
    setFailure(description);
}

void PreviewPage::setFailure(std::optional<QString> text)
{
    if (failureText_ == text)
        return;
    const bool wasFailed = failed();
    failureText_ = std::move(text);
    emit failureChanged();
    // A second failure with another text updates what is shown, but a recovery notice goes out
    // only on crossing between failed and not failed.
    if (wasFailed != failed())
        announceRecovery();
}

void PreviewPage::setConfined(bool confined)
{
    if (confined == confined_)
        return;
    confined_ = confined;
    emit confinedChanged();
}

bool PreviewPage::allowNavigation(const QUrl& target)
{
    const PreviewNavigation decision = decidePreviewNavigation(QUrl(url_), target);
    // Comes before the opener, so a confined page's link to another web origin is refused without
    // opening anything. Unconfined, the same link goes to the opener and the answer is still
    // false, which keeps the preview where it is.
    if (confined_)
        return decision == PreviewNavigation::allow;
    if (decision == PreviewNavigation::openExternally && opener_)
        opener_(target);
    return decision == PreviewNavigation::allow;
}

void PreviewPage::openNewWindow(const QUrl& target)
{
    if (confined_)
        return;
    if ((target.scheme() == QStringLiteral("http") || target.scheme() == QStringLiteral("https")) && opener_)
        opener_(target);
}

void PreviewPage::componentComplete()
{
    QQuickItem::componentComplete();
    // From here on setters load and itemChange() looks for scopes. Set before findScopes() so that
    // a later move in the item tree is noticed.
    complete_ = true;
    findScopes();
    announceRecovery();
    // Once the view's own items are complete too, so the web view is there to load.
    QMetaObject::invokeMethod(this, [this] { load(); }, Qt::QueuedConnection);
}

void PreviewPage::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    // A page made inside a view that is placed afterwards only hears that its window changed: the
    // scopes above it are looked for again then too, or it would keep previewing at its own size.
    if (complete_ && (change == ItemParentHasChanged || (change == ItemSceneChange && data.window)))
        findScopes();
}

void PreviewPage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move cannot change the fit, which depends on the size and the device.
    if (newGeometry.size() != oldGeometry.size())
        updateZoom();
}

void PreviewPage::findScopes()
{
    // Without this a repeated lookup would connect the same scope twice, and a scope the page has
    // left would go on driving it.
    for (const QMetaObject::Connection& connection : scopeConnections_)
        disconnect(connection);
    scopeConnections_.clear();
    viewport_ = ui::nearestPreviewScope<ui::VarnelPreviewViewport>(this);
    foldScope_ = ui::VarnelPreviewFoldScope::maybeOf(this);
    auto* guides = ui::VarnelPreviewGuideScope::maybeOf(this);
    const bool guidesMoved = guides != guideScope_;
    guideScope_ = guides;
    if (viewport_)
        scopeConnections_ << connect(viewport_, &ui::VarnelPreviewViewport::deviceChanged, this, &PreviewPage::updateZoom);
    if (foldScope_)
        scopeConnections_ << connect(foldScope_, &ui::VarnelPreviewFoldScope::projectedChanged, this, &PreviewPage::updateProjected);
    if (guideScope_) {
        scopeConnections_ << connect(guideScope_, &ui::VarnelPreviewGuideScope::guidesChanged, this, &PreviewPage::applyMeasurements);
        scopeConnections_ << connect(guideScope_, &ui::VarnelPreviewGuideScope::safeAreaChanged, this, &PreviewPage::applySafeArea);
        scopeConnections_ << connect(guideScope_, &ui::VarnelPreviewGuideScope::callbackChanged, this, &PreviewPage::guidesCallbackChanged);
    }
    // Both compare with their last value, so running them after each lookup costs nothing when
    // nothing changed. The guide steps have no such check for the safe area and wait for a
    // different scope.
    updateProjected();
    updateZoom();
    if (guidesMoved) {
        applySafeArea();
        guidesCallbackChanged();
    }
}

void PreviewPage::updateProjected()
{
    const bool projected = ui::VarnelPreviewFoldScope::projectedOf(this);
    if (projected_ == projected)
        return;
    projected_ = projected;
    emit projectedChanged();
}

void PreviewPage::afterFrame(std::function<void()> work)
{
    // Either way the page is passed along with the work. In the timer case it is the context, so
    // work that captured the page does not run once the page is destroyed.
    if (vexa_kit::FrameScheduler* scheduler = vexa_kit::VexaKitServices::of(this).frameScheduler())
        scheduler->addPostFrameCallback(this, std::move(work));
    else
        QTimer::singleShot(0, this, std::move(work));
}

varnel::TimerSource& PreviewPage::timers() const
{
    return vexa_kit::VexaKitServices::of(this).timerSource();
}

void PreviewPage::synchronizeTheme()
{
    // Cancelled before the load check, so at most one synchronization is held at a time, and a new
    // address or theme ends the earlier one.
    if (cancelTheme_) {
        cancelTheme_();
        cancelTheme_ = nullptr;
    }
    if (loadCount_ == 0)
        return;
    QPointer<PreviewPage> self(this);
    // The listener is looked up when the report arrives, so one set after the start is still
    // reached, and a report after the page's end goes nowhere.
    cancelTheme_ = PreviewThemeBridge(evaluator(), timers()).synchronize(theme_, [self](bool connected) {
        if (self && self->onThemeConnected_)
            self->onThemeConnected_(connected);
    });
}

void PreviewPage::applySafeArea()
{
    if (loadCount_ == 0)
        return;
    // No scope and no insets both become null in the script, which takes earlier insets off the
    // page again.
    const std::optional<QMarginsF> insets = guideScope_ ? guideScope_->safeAreaInsets() : std::nullopt;
    detach(evaluateIgnoring(evaluator(), previewSafeAreaScript(insets)), QStringLiteral("showing the preview's safe area"));
}

void PreviewPage::guidesCallbackChanged()
{
    const int revision = guideScope_ ? guideScope_->callbackRevision() : -1;
    // An unchanged revision means the callback is already in place. Without a scope there is no
    // early return, so losing the scope clears the callback.
    if (guideScope_ && revision == guidesCallbackRevision_)
        return;
    // The old listener is told its guides are gone, but from the event loop, so it does not run in
    // the middle of this change.
    if (std::function<void(bool)> old = std::exchange(guidesCallback_, nullptr))
        QTimer::singleShot(0, QCoreApplication::instance(), [old] { old(false); });
    guidesCallback_ = guideScope_ ? guideScope_->onPageGuides() : nullptr;
    guidesCallbackRevision_ = revision;
    // Draws again for the new callback. The raised run number also keeps an answer still under way
    // from reaching the old one after its false.
    applyMeasurements();
}

void PreviewPage::applyMeasurements()
{
    const int run = ++guidesRun_;
    if (loadCount_ == 0)
        return;
    const std::optional<QString> svg = guideScope_ ? guideScope_->guidesSvg() : std::nullopt;
    detach(runMeasurements(this, run, evaluator(), previewMeasurementScript(svg), guidesCallback_),
           QStringLiteral("drawing the preview's guides"));
}

// Static, with a guarded pointer, because the page can go away during the await. A script that
// fails counts as not shown. If run 4 starts while run 3 waits, run 3 finds guidesRun_ at 4 and
// reports nothing.
QCoro::Task<void> PreviewPage::runMeasurements(QPointer<PreviewPage> page, int run, PreviewEvaluate evaluate, QString script,
                                               std::function<void(bool)> callback)
{
    bool shown = false;
    try {
        shown = isScriptTrue(co_await evaluate(std::move(script)));
    } catch (...) {
        shown = false;
    }
    if (page && page->guidesRun_ == run && callback)
        callback(shown);
}

void PreviewPage::sampleBackground()
{
    // Raised before the load check, so an earlier loop ends at its next wake-up even when no new
    // one starts.
    const int run = ++backgroundRun_;
    if (loadCount_ == 0)
        return;
    detach(runBackground(this, run, evaluator(), &timers()), QStringLiteral("sampling the preview's background"));
}

// Loops until the page is gone or a newer run has begun, which it notices after each sleep. The
// timer source is a plain pointer and has to outlive the loop.
QCoro::Task<void> PreviewPage::runBackground(QPointer<PreviewPage> page, int run, PreviewEvaluate evaluate, varnel::TimerSource* timers)
{
    auto sampling = std::make_shared<BackgroundSampling>();
    // Captures nothing and takes everything by value: a detached sample can outlast this loop, and
    // captures would vanish with the lambda object, while parameters live in the coroutine's own
    // frame.
    const auto sample = [](QPointer<PreviewPage> page, int run, PreviewEvaluate evaluate,
                           std::shared_ptr<BackgroundSampling> sampling) -> QCoro::Task<void> {
        sampling->busy = true;
        std::optional<QColor> colour;
        try {
            colour = co_await PreviewBackgroundBridge(std::move(evaluate)).read();
        } catch (...) {
        }
        sampling->busy = false;
        if (!colour || !page || page->backgroundRun_ != run || sampling->sent == colour)
            co_return;
        sampling->sent = colour;
        ui::dispatchPreviewNotification(page, ui::VarnelPreviewBackground{page->url_, *colour});
    };
    detach(sample(page, run, evaluate, sampling), QStringLiteral("sampling the preview's background"));
    while (true) {
        co_await timers->sleep(backgroundInterval);
        if (!page || page->backgroundRun_ != run)
            co_return;
        // A tick is skipped while an answer is outstanding: if a script takes 2.5 seconds, the
        // ticks at one and two seconds pass and the one at three asks again.
        if (!sampling->busy)
            detach(sample(page, run, evaluate, sampling), QStringLiteral("sampling the preview's background"));
    }
}

void PreviewPage::updateZoom()
{
    const std::optional<ui::VarnelPreviewDevice> device = viewport_ ? viewport_->device() : std::nullopt;
    double zoom = 1.0;
    std::optional<double> width;
    if (device) {
        const ui::VarnelPreviewZoom fit = ui::VarnelPreviewZoom::fit(size(), device->profileId.has_value(), device->width);
        zoom = fit.scale;
        width = fit.layout.width();
    }
    // The layout values change even before the first load, so the view can lay itself out; only
    // the call to the web view waits for a loaded page.
    if (zoom != pageZoom_ || width != logicalWidth_) {
        pageZoom_ = zoom;
        logicalWidth_ = width;
        emit layoutChanged();
    }
    // The rounded zoom is what is compared and sent, while pageZoom_ keeps the full value, so a
    // difference lost in rounding causes no new call.
    const ZoomValue value{roundHalfAwayFromZero(pageZoom_, 3), logicalWidth_, loadCount_};
    if (loadCount_ == 0 || value == zoomSent_)
        return;
    // Noted before the call finishes, so a resize in the meantime compares with the newest value.
    // A failed call is not repeated until zoom, width or load count changes.
    zoomSent_ = value;
    detach(applyZoomIgnoring(router_, value.width, webViewId_, value.zoom), QStringLiteral("zooming the preview"));
}

// Calls before the next frame collapse into one notice: when a new address clears a failure,
// setFailure() and setUrl() both announce, and only the later run number still matches. Address
// and state are read at that moment, not at the call.
void PreviewPage::announceRecovery()
{
    const int run = ++recoveryRun_;
    afterFrame([this, run] {
        if (run == recoveryRun_)
            ui::dispatchPreviewNotification(this, ui::VarnelPreviewRecovery{url_, failed()});
    });
}

} // namespace varnel::run_app
