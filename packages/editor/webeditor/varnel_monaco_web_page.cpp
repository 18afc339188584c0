/*
 * Hosts the editor page in a web view and turns each controller call into one script expression
 * run there. Calls go through `page`, which wraps the expression, sends it with `evaluate` and
 * unwraps the answer; `evaluate` parks a completer under a ticket until the view calls `evaluated`
 * with the same number. In the other direction the page reaches this object over the web channel.
 * Nothing can be evaluated before the constructor has made the view, and `booted` must arrive
 * before `ready` is emitted. Labels and callbacks of registered actions are kept here, so they
 * outlive a page reload.
 */
#include "editor/webeditor/varnel_monaco_web_page.h"

#include "base/async.h"
#include "base/failures.h"
#include "editor/webeditor/varnel_monaco_call.h"
#include "editor/webeditor/varnel_monaco_scheme.h"
#include "editor/webeditor/varnel_monaco_surface.h"
#include "ui/preview/varnel_web_engine_start.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::editor {

namespace {

// `host` is empty until the constructor sets it and again during destruction, hence the checks
// before each call back. A script's result returns with the ticket it was sent under, so answers
// may arrive in any order.
const char kViewQml[] = R"(
import QtQuick
import QtWebEngine
import QtWebChannel
WebEngineView {
    id: web
    objectName: "varnel.monaco.page"
    property QtObject host
    function evaluate(ticket, script) { web.runJavaScript(script, function (r) { if (web.host) web.host.evaluated(ticket, r) }) }
    webChannel: WebChannel { id: channel }
    Component.onCompleted: channel.registerObject("varnelHost", host)
    // The page's own complaints (a refused worker, a failed module) go to the debug log.
    onJavaScriptConsoleMessage: function (level, message, line, source) { console.debug("varnel.monaco: page: " + message) }
    onLoadingChanged: function (info) {
        if (info.status === WebEngineView.LoadFailedStatus && web.host)
            web.host.bootFailed(info.errorString)
    }
}
)";

QString quoted(const QString& text)
{
    return varnelMonacoJsonString(text);
}

} // namespace

// On either early return no boot timer is started; after a missing profile or a failed view,
// `evaluate` throws because `view_` is null.
VarnelMonacoWebPage::VarnelMonacoWebPage(QQmlEngine& engine, QQuickItem* parent, varnel::TimerSource& timers)
    : VarnelMonacoPageController(parent)
{
    // Told once the caller had the chance to listen for it.
    const auto fail = [this](QString message) {
        // With `this` as the context, the queued call is dropped if the page is destroyed before
        // the event loop reaches it.
        QMetaObject::invokeMethod(this, [this, message] { bootFailed(message); }, Qt::QueuedConnection);
    };
    ui::webEngineStarting();
    QObject* profile = varnelMonacoProfile();
    if (!profile) {
        fail(QStringLiteral("The web engine could not serve the editor page; the log says why."));
        return;
    }
    QQmlComponent component(&engine);
    component.setData(kViewQml, QUrl(QStringLiteral("qrc:/varnel/monaco/VarnelMonacoPageView.qml")));
    // Creation is split in two so that `profile` and `host` are set before Component.onCompleted
    // runs; otherwise the channel would register an empty host.
    QObject* made = component.beginCreate(engine.rootContext());
    view_ = qobject_cast<QQuickItem*>(made);
    if (!view_) {
        delete made;
        fail(QStringLiteral("The editor page's view did not load: %1").arg(component.errorString()));
        return;
    }
    view_->setProperty("profile", QVariant::fromValue(profile));
    view_->setProperty("host", QVariant::fromValue(static_cast<QObject*>(this)));
    view_->setParentItem(parent);
    view_->setSize(parent->size());
    // The view is the context of both connections, so they end with it and the lambdas never run
    // after the destructor has deleted it.
    connect(parent, &QQuickItem::widthChanged, view_, [this, parent] { view_->setWidth(parent->width()); });
    connect(parent, &QQuickItem::heightChanged, view_, [this, parent] { view_->setHeight(parent->height()); });
    component.completeCreate();
    // Loading starts last, once the channel already holds the host that the page calls on boot.
    view_->setProperty("url", QUrl(varnelMonacoPageUrl()));
    const LifetimeGuard guard = lifetime_.guard();
    // The guard and the sleep are parameters, not captures: parameters live in the coroutine's
    // frame, while captures would die with the temporary lambda. The guard is tested before
    // `started_` because the page may be gone after 20 seconds.
    detach([](VarnelMonacoWebPage* self, LifetimeGuard guard, QCoro::Task<void> sleeping) -> QCoro::Task<void> {
        co_await std::move(sleeping);
        if (guard.alive() && !self->started_)
            self->bootFailed(QStringLiteral("The editor page did not start within 20 seconds."));
    }(this, guard, timers.sleep(VarnelMonacoSurface::kBootTimeout)),
           QStringLiteral("waiting for the web editor page"));
}

VarnelMonacoWebPage::~VarnelMonacoWebPage()
{
    // Clearing the host first keeps the view's callbacks from reaching this object while it is
    // being destroyed.
    if (view_)
        view_->setProperty("host", QVariant());
    delete view_.data();
}

QCoro::Task<QVariant> VarnelMonacoWebPage::evaluate(QString expression)
{
    if (!view_)
        throw StateError(QStringLiteral("The editor page is gone."));
    // The first ticket is 1. The completer is stored before the script is sent, so `evaluated`
    // finds it however soon the answer comes.
    const int ticket = ++nextTicket_;
    const varnel::Completer<QVariant> answer;
    pending_.insert(ticket, answer);
    QMetaObject::invokeMethod(view_, "evaluate", Q_ARG(QVariant, ticket), Q_ARG(QVariant, expression));
    QVariant value = co_await answer.future();
    co_return value;
}

void VarnelMonacoWebPage::evaluated(int ticket, const QVariant& result)
{
    // Taking the entry out means each ticket is answered once. Script objects and arrays can
    // arrive as QJSValue and are converted to plain variants, which callers can read without the
    // QML engine.
    varnel::Completer<QVariant> answer = pending_.take(ticket);
    answer.complete(result.canConvert<QJSValue>() ? result.value<QJSValue>().toVariant() : result);
}

QCoro::Task<QVariant> VarnelMonacoWebPage::page(QString expression)
{
    const QString wrapped = varnelMonacoWrapped(expression);
    const QVariant answer = co_await evaluate(wrapped);
    co_return varnelMonacoUnwrapped(answer);
}

QCoro::Task<void> VarnelMonacoWebPage::start()
{
    QJsonObject options{{QStringLiteral("fontSize"), VarnelMonacoSurface::kFontSize},
                        {QStringLiteral("tabSize"), VarnelMonacoSurface::kTabSize},
                        {QStringLiteral("insertSpaces"), true},
                        {QStringLiteral("automaticLayout"), true},
                        {QStringLiteral("scrollBeyondLastLine"), false}};
    const QString expression = QStringLiteral("window.__varnelPage.start(%1)").arg(QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact)));
    co_await page(expression);
    // A reloaded page has lost its actions, so they are added again from the stored labels; their
    // callbacks stay in `actions_`.
    for (const auto& [id, label] : actionLabels_) {
        const QString addition = QStringLiteral("window.__varnelPage.addAction(%1, %2)").arg(quoted(id), quoted(label));
        co_await page(addition);
    }
}

void VarnelMonacoWebPage::booted()
{
    // The first boot finds `started_` false and ends in `ready`; a later one finds it true and
    // ends in `reloaded`. The flag is set before `start` runs, so the boot timeout covers only the
    // wait for this call.
    const bool reload = started_;
    started_ = true;
    const LifetimeGuard guard = lifetime_.guard();
    detach([](VarnelMonacoWebPage* self, LifetimeGuard guard, bool reload) -> QCoro::Task<void> {
        try {
            co_await self->start();
        } catch (const std::exception& failure) {
            if (guard.alive())
                emit self->error(QString::fromUtf8(failure.what()));
            co_return;
        }
        if (!guard.alive())
            co_return;
        if (reload)
            emit self->reloaded();
        else
            emit self->ready(self);
    }(this, guard, reload),
           QStringLiteral("starting the web editor page"));
}

void VarnelMonacoWebPage::bootFailed(const QString& message)
{
    // Reports at most one failure, and none once the page has booted: a timeout following a load
    // error is ignored.
    if (failed_ || started_)
        return;
    failed_ = true;
    emit error(message);
}

void VarnelMonacoWebPage::action(const QString& id)
{
    // An unknown id yields an empty function, and nothing runs.
    if (const auto run = actions_.value(id))
        run();
}

QCoro::Task<QString> VarnelMonacoWebPage::openDocument(QString language, QString text, QString uri)
{
    // One `arg` call with all three strings replaces the markers in a single pass, so a "%1" or
    // "%2" inside the document's text stays as typed.
    const QString expression = QStringLiteral("window.__varnelPage.open(%1, %2, %3)").arg(quoted(language), quoted(text), quoted(uri));
    const QVariant model = co_await page(expression);
    co_return model.toString();
}

QCoro::Task<void> VarnelMonacoWebPage::activate(QString model)
{
    const QString expression = QStringLiteral("window.__varnelPage.activate(%1)").arg(quoted(model));
    co_await page(expression);
}

QCoro::Task<void> VarnelMonacoWebPage::close(QString model)
{
    const QString expression = QStringLiteral("window.__varnelPage.close(%1)").arg(quoted(model));
    co_await page(expression);
}

QCoro::Task<void> VarnelMonacoWebPage::setMarkers(QString model, QList<VarnelMonacoMarker> markers)
{
    QJsonArray array;
    for (const VarnelMonacoMarker& marker : markers)
        array.append(QJsonObject{{QStringLiteral("startLine"), marker.startLine}, {QStringLiteral("startColumn"), marker.startColumn},
                                 {QStringLiteral("endLine"), marker.endLine},     {QStringLiteral("endColumn"), marker.endColumn},
                                 {QStringLiteral("message"), marker.message},     {QStringLiteral("error"), marker.error},
                                 {QStringLiteral("source"), marker.source}});
    const QString expression = QStringLiteral("window.__varnelPage.setMarkers(%1, %2)").arg(quoted(model), QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
    co_await page(expression);
}

QCoro::Task<void> VarnelMonacoWebPage::setSelection(int startLine, int startColumn, int endLine, int endColumn)
{
    const QString expression = QStringLiteral("window.__varnelPage.setSelection(%1, %2, %3, %4)").arg(startLine).arg(startColumn).arg(endLine).arg(endColumn);
    co_await page(expression);
}

QCoro::Task<void> VarnelMonacoWebPage::registerAction(QString id, QString label, std::function<void()> run)
{
    // Stored before the page learns of the action, so a trigger arriving right after `addAction`
    // finds its callback.
    actions_.insert(id, std::move(run));
    actionLabels_.append({id, label});
    const QString expression = QStringLiteral("window.__varnelPage.addAction(%1, %2)").arg(quoted(id), quoted(label));
    co_await page(expression);
}

QCoro::Task<void> VarnelMonacoWebPage::requestFocus(bool userInitiated)
{
    Q_UNUSED(userInitiated);
    // The view needs the focus inside the window before the page's editor can receive keys, so it
    // comes first.
    if (view_)
        view_->forceActiveFocus(userInitiated ? Qt::MouseFocusReason : Qt::OtherFocusReason);
    const QString expression = QStringLiteral("window.__varnelPage.focus()");
    co_await page(expression);
}

QCoro::Task<bool> VarnelMonacoWebPage::hasFocus()
{
    const QString expression = QStringLiteral("window.__varnelPage.hasFocus()");
    const QVariant focused = co_await page(expression);
    co_return focused.toBool();
}

void VarnelMonacoWebPage::releaseFocus()
{
    if (view_)
        view_->setFocus(false);
    detach([](VarnelMonacoWebPage* self) -> QCoro::Task<void> {
        const QString blur = QStringLiteral("window.__varnelPage.blur()");
        co_await self->page(blur);
    }(this),
           QStringLiteral("releasing the web editor's focus"));
}

} // namespace varnel::editor
