/*
 * Runs the load cycle behind a usage view and hosts the QML item that displays it. Entering a
 * window mounts the view, which builds the QML item, starts a refresh loop and loads; leaving the
 * window unmounts it. Loads and the loop are coroutines that may resume late, so each remembers a
 * counter value from its start and stops when loadGeneration_ or timerRound_ has moved on.
 * Subclasses supply fetch() and dropData(), while this class owns the loading flag and the
 * message.
 */
#include "customer_app/usage/customer_usage_view.h"

#include "base/async.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::customer_app {

CustomerUsageView::CustomerUsageView(CustomerServerService* service, bool offline, CustomerUsageTexts texts, QString viewUrl,
                                     QQuickItem* parent)
    : QQuickItem(parent), service_(service), offline_(offline), texts_(std::move(texts)), viewUrl_(std::move(viewUrl)),
      timers_(&RealTimerSource::instance())
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && mounted_)
            load();
    });
}

CustomerUsageView::~CustomerUsageView()
{
    // Late results and timer rounds check these before touching the view.
    mounted_ = false;
    ++loadGeneration_;
    ++timerRound_;
    // Before this object's destruction notice, which would clear the view's `usage` under its bindings.
    delete view_;
}

void CustomerUsageView::setService(CustomerServerService* service)
{
    if (service == service_)
        return;
    service_ = service;
    startOver();
}

void CustomerUsageView::setOffline(bool offline)
{
    if (offline == offline_)
        return;
    offline_ = offline;
    emit offlineChanged();
    startOver();
}

void CustomerUsageView::startOver()
{
    ++loadGeneration_;
    // Has to be cleared before load() below: the outdated load no longer resets it, and loadNow()
    // returns at once while it is set.
    loading_ = false;
    startedOver();
    dropData();
    emit changed();
    if (mounted_)
        load();
}

void CustomerUsageView::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // The window is null when the item leaves its scene.
    if (value.window)
        mount();
    else
        unmount();
}

void CustomerUsageView::mount()
{
    if (mounted_)
        return;
    mounted_ = true;
    // The QML item is kept across unmounts, so coming back only restarts the loop and the load.
    if (!view_)
        buildView();
    // A new round number ends a loop still sleeping from an earlier mount: if that one holds 1 and
    // this one 3, the old loop wakes, sees the mismatch and returns.
    detach(refreshEvery(++timerRound_), QStringLiteral("refreshing company usage"));
    load();
}

void CustomerUsageView::unmount()
{
    if (!mounted_)
        return;
    mounted_ = false;
    ++loadGeneration_;
    ++timerRound_;
    loading_ = false;
    startedOver();
}

void CustomerUsageView::buildView()
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    QQmlComponent component(engine, QUrl(viewUrl_));
    // `usage` is passed as an initial property so that bindings find it on their first evaluation.
    QObject* made = component.createWithInitialProperties({{QStringLiteral("usage"), QVariant::fromValue<QObject*>(this)}},
                                                          qmlContext(this));
    view_ = qobject_cast<QQuickItem*>(made);
    if (!view_) {
        qWarning().noquote() << component.errorString();
        delete made;
        return;
    }
    view_->setParent(this);
    view_->setParentItem(this);
    // With ownHeight_, setHeight() can call this again through heightChanged; it settles because
    // an unchanged height emits nothing.
    const auto fit = [this] {
        setImplicitSize(view_->implicitWidth(), view_->implicitHeight());
        if (ownHeight_)
            setHeight(view_->implicitHeight());
        view_->setSize(size());
    };
    // view_ is the context object here, so these connections end when it is deleted.
    connect(this, &QQuickItem::widthChanged, view_, fit);
    connect(this, &QQuickItem::heightChanged, view_, fit);
    connect(view_, &QQuickItem::implicitHeightChanged, this, fit);
    connect(view_, &QQuickItem::implicitWidthChanged, this, fit);
    fit();
}

QCoro::Task<void> CustomerUsageView::refreshEvery(quint64 round)
{
    QPointer<CustomerUsageView> self(this);
    TimerSource* timers = timers_;
    while (true) {
        co_await timers->sleep(refreshInterval);
        // `self` is tested first, since the view may have been destroyed during the sleep.
        if (!self || self->timerRound_ != round)
            co_return;
        self->load();
    }
}

void CustomerUsageView::setMessage(std::optional<QString> message)
{
    message_ = std::move(message);
    emit changed();
}

void CustomerUsageView::load() { detach(loadNow(), QStringLiteral("loading company usage")); }

QCoro::Task<void> CustomerUsageView::loadNow()
{
    // Overlapping triggers, such as the timer and a return to the foreground, collapse into the
    // load already running.
    if (loading_ || !mounted_)
        co_return;
    if (offline_) {
        dropData();
        setMessage(texts_.offline);
        co_return;
    }
    const quint64 generation = ++loadGeneration_;
    loading_ = true;
    // The `changed` emitted here also announces loading_.
    setMessage(std::nullopt);
    QPointer<CustomerUsageView> self(this);
    const auto current = [self, generation] { return self && self->mounted_ && self->loadGeneration_ == generation; };
    bool configured = true;
    bool failed = false;
    try {
        configured = co_await fetch(current);
    } catch (const std::exception&) {
        failed = true;
    }
    // An outdated load leaves loading_ untouched, because a newer load may have set it again.
    if (!current())
        co_return;
    if (failed)
        dropData();
    loading_ = false;
    // Failure outranks not configured, and a successful load shows no message. loading_ is cleared
    // first so that this one signal covers both.
    setMessage(failed ? std::optional<QString>(texts_.failed) : configured ? std::nullopt : std::optional<QString>(texts_.notConfigured));
}

} // namespace varnel::customer_app
