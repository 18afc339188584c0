/*
 * Runs the extra-credit panel: it loads a status from the hosted service, turns it into display
 * lines and carries out the card and recharge actions. Presses enter through press() and turnOn();
 * what they send goes through run(), which holds the busy flag, sets the notice and loads the
 * status again on success. Row texts and button states are read from lines_, so a change of
 * status_ or busy_ shows there only after rebuild(). Coroutines check a QPointer to the model
 * after waiting, since the panel can be gone by then. A separate grid helper computes columns and
 * tile widths.
 */
#include "customer_app/billing/customer_credit_settings.h"

#include "base/async.h"
#include "base/failures.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/views/customer_dialog_answer.h"
#include "customer_app/views/customer_palette.h"
#include "vexa_kit/dialog/show_dialog.h"
#include "vexa_kit/layout_surface/page_header_style.h"

#include <QQmlEngine>

namespace varnel::customer_app {

namespace texts = customer_credit_texts;

CustomerCreditSettingsModel::CustomerCreditSettingsModel(QObject* parent) : QObject(parent)
{
    // view_ is read when the question is asked, not here, so a view set after construction is the
    // one the dialog gets.
    confirmer_ = [this](QString message, QString actionLabel) { return confirmCustomerAction(view_, std::move(message), std::move(actionLabel)); };
    rebuild();
}

CustomerCreditSettingsModel::~CustomerCreditSettingsModel() = default;

QObject* CustomerCreditSettingsModel::controller() const { return controller_; }

void CustomerCreditSettingsModel::setController(QObject* controller)
{
    // An object of another type casts to null and is handled like no controller. If none was set
    // before, the early return also leaves a client given directly through setService() in place.
    auto* customer = qobject_cast<CustomerController*>(controller);
    if (customer == controller_)
        return;
    controller_ = customer;
    emit changed();
    setService(customer ? &customer->service() : nullptr);
}

void CustomerCreditSettingsModel::setService(CustomerServerService* service)
{
    if (service == service_)
        return;
    // Only the step from no client to a client loads the status. Swapping one client for another
    // keeps the shown status until the next refresh.
    const bool first = !service_;
    service_ = service;
    emit changed();
    if (first && service_)
        refresh();
}

void CustomerCreditSettingsModel::setView(QQuickItem* view)
{
    if (view == view_)
        return;
    view_ = view;
    emit changed();
}

QString CustomerCreditSettingsModel::explanation() const
{
    return customerCreditExplanation(service_ ? service_->webDomain() : QString());
}

QString CustomerCreditSettingsModel::phase() const
{
    // A refresh touches neither status_ nor failed_ until its answer is in, so "waiting" appears
    // only before the first outcome and the panel does not flicker back to it.
    if (status_)
        return QStringLiteral("status");
    return failed_ ? QStringLiteral("failed") : QStringLiteral("waiting");
}

void CustomerCreditSettingsModel::setConsent(bool consent)
{
    // The consent box is frozen while an action runs.
    if (busy_ || consent == consent_)
        return;
    consent_ = consent;
    emit changed();
}

QVariant CustomerCreditSettingsModel::rechargeLine() const
{
    return lines_.recharge ? QVariant(*lines_.recharge) : QVariant();
}

QVariant CustomerCreditSettingsModel::noOfferLine() const
{
    return lines_.noOffer ? QVariant(*lines_.noOffer) : QVariant();
}

QVariant CustomerCreditSettingsModel::perRunLine() const
{
    return lines_.perRun ? QVariant(*lines_.perRun) : QVariant();
}

QVariantList CustomerCreditSettingsModel::buttons() const
{
    QVariantList list;
    // The action itself is not handed to QML; press() finds it again by the key.
    for (const CustomerCreditButton& button : lines_.buttons)
        list.append(QVariantMap{{QStringLiteral("key"), button.key},
                                {QStringLiteral("label"), button.label},
                                {QStringLiteral("enabled"), button.enabled}});
    return list;
}

void CustomerCreditSettingsModel::rebuild()
{
    // Without a status the lines are built from an empty one, which leaves the refresh button as
    // the only one in the row. The busy flag is baked into each button's enabled value here.
    lines_ = customerCreditLines(status_.value_or(CustomerCreditStatus{}), service_ ? service_->supportEmail() : QString(), busy_);
    emit changed();
}

void CustomerCreditSettingsModel::refresh()
{
    // Consent belongs to the terms on screen. The new status may carry other terms, so a tick
    // given earlier must not count for them.
    consent_ = false;
    emit changed();
    detach(loadStatus(), QStringLiteral("loading the credit status"));
}

QCoro::Task<void> CustomerCreditSettingsModel::loadStatus()
{
    if (!service_)
        co_return;
    // The number marks this request as the newest. With requests 1 and 2 both under way, an answer
    // to 1 finds requests_ at 2 and is dropped, whichever comes back first.
    const quint64 request = ++requests_;
    QPointer<CustomerCreditSettingsModel> self(this);
    std::optional<CustomerCreditStatus> answer;
    try {
        answer = co_await service_->creditStatus();
    } catch (const std::exception&) {
        answer.reset();
    }
    // A newer request decides what is shown; the previous outcome stays until it arrives.
    if (!self || self->requests_ != request)
        co_return;
    // A failed request also clears the earlier status, so the phase becomes "failed" and no button
    // acts on old terms.
    self->status_ = std::move(answer);
    self->failed_ = !self->status_;
    self->rebuild();
}

void CustomerCreditSettingsModel::press(const QString& key)
{
    // The key is checked against the current lines, so a press on a button that has since vanished
    // or been disabled does nothing.
    for (const CustomerCreditButton& button : lines_.buttons)
        if (button.key == key && button.enabled) {
            detach(pressNow(button.action), QStringLiteral("a credit action"));
            // The action may already have rebuilt lines_ and replaced the list being walked, so
            // the loop must not go on.
            return;
        }
}

void CustomerCreditSettingsModel::turnOn()
{
    if (lines_.consentShown && turnOnEnabled())
        detach(turnOnNow(), QStringLiteral("turning automatic recharge on"));
}

QCoro::Task<void> CustomerCreditSettingsModel::pressNow(CustomerCreditAction action)
{
    if (!service_ || busy_)
        co_return;
    if (action == CustomerCreditAction::Refresh) {
        // Refreshing bypasses run(): it neither sets the busy flag nor changes the notice.
        refresh();
        co_return;
    }
    // Every argument is named before it is awaited on: GCC 12 destroys temporaries of an awaited
    // call's arguments twice.
    CustomerServerService* service = service_;
    const CustomerCreditStatus status = status_.value_or(CustomerCreditStatus{});
    std::function<QCoro::Task<void>()> work;
    std::optional<QString> success;
    if (action == CustomerCreditAction::RegisterCard) {
        work = [service]() { return service->registerCreditCard(); };
        success = QString::fromUtf16(texts::cardStarted);
    } else if (action == CustomerCreditAction::StopRecharge) {
        // The offer and policy version are copied out now, so the request names the terms shown at
        // the press even if status_ changes later.
        const QString offer = status.value(QStringLiteral("id"));
        const QString policy = status.value(QStringLiteral("policyVersion"));
        work = [service, offer, policy]() { return service->configureAutoRecharge(false, offer, policy); };
    } else {
        QPointer<CustomerCreditSettingsModel> self(this);
        QString question = customerCardRemovalQuestion();
        QString label = QString::fromUtf16(texts::removeAction);
        // The busy flag is not yet set while the question is open, so another action can start
        // meanwhile; run() checks the flag again and then drops the removal.
        bool confirmed = false;
        confirmed = co_await confirm(std::move(question), std::move(label));
        if (!self || !confirmed)
            co_return;
        work = [service]() { return service->removeCreditCard(); };
        co_await self->run(std::move(work), std::move(success));
        co_return;
    }
    co_await run(std::move(work), std::move(success));
}

QCoro::Task<void> CustomerCreditSettingsModel::turnOnNow()
{
    if (!service_ || !consent_)
        co_return;
    CustomerServerService* service = service_;
    const CustomerCreditStatus status = status_.value_or(CustomerCreditStatus{});
    const QString offer = status.value(QStringLiteral("id"));
    const QString policy = status.value(QStringLiteral("policyVersion"));
    std::function<QCoro::Task<void>()> work = [service, offer, policy]() -> QCoro::Task<void> {
        // Terms without a version cannot be agreed to: nothing is sent.
        if (policy.isEmpty())
            throw StateError(QStringLiteral("The credit status has no policy version"));
        return service->configureAutoRecharge(true, offer, policy);
    };
    // Left empty: turning recharge on shows no notice, and the reloaded status tells the result.
    std::optional<QString> success;
    co_await run(std::move(work), std::move(success));
}

QCoro::Task<void> CustomerCreditSettingsModel::run(std::function<QCoro::Task<void>()> action, std::optional<QString> success)
{
    // Check and set happen with no wait between them, so of two actions started together the
    // second returns without calling its service method.
    if (busy_)
        co_return;
    busy_ = true;
    notice_.reset();
    // Rebuilding before the wait is what disables the buttons during the action.
    rebuild();
    QPointer<CustomerCreditSettingsModel> self(this);
    bool failed = false;
    try {
        // The call sits inside the try together with the wait, so an exception thrown before any
        // task exists, as for a missing policy version, also ends in the failure notice.
        co_await action();
    } catch (const std::exception&) {
        failed = true;
    }
    // The panel went meanwhile: nothing of it is touched.
    if (!self)
        co_return;
    self->busy_ = false;
    if (failed) {
        self->notice_ = QString::fromUtf16(texts::actionFailed);
        self->rebuild();
        co_return;
    }
    self->notice_ = std::move(success);
    // Needed before the refresh, which rebuilds the lines only once its answer is in; until then
    // the buttons would stay disabled. The notice outlives the refresh.
    self->rebuild();
    self->refresh();
}

QCoro::Task<bool> CustomerCreditSettingsModel::confirm(QString message, QString actionLabel)
{
    // No way to ask, or an error while asking, counts as a no, so a card is removed only after an
    // explicit yes.
    if (!confirmer_)
        co_return false;
    bool answer = false;
    try {
        answer = co_await confirmer_(std::move(message), std::move(actionLabel));
    } catch (const std::exception&) {
        answer = false;
    }
    co_return answer;
}

QCoro::Task<bool> confirmCustomerAction(QQuickItem* context, QString message, QString actionLabel)
{
    const QVariantMap initial{{QStringLiteral("message"), message}, {QStringLiteral("actionLabel"), actionLabel}};
    return askCustomerDialog(context, QStringLiteral("CustomerConfirmDialog.qml"), initial, QStringLiteral("customer.confirm"));
}

int CustomerBillingGrid::columnsFor(std::optional<double> available)
{
    // 600 itself gives four columns, 599 gives two, and an unbounded width gives four.
    return !available || *available >= 600 ? 4 : 2;
}

double CustomerBillingGrid::tileWidthFor(double available, int columns)
{
    // Gaps lie only between tiles, one fewer than the columns: 1000 wide with 4 columns leaves
    // 1000 - 72 = 928, so 232 for each tile.
    return (available - (columns * tileGap - tileGap)) / columns;
}

void CustomerBillingGrid::setAvailable(double available)
{
    if (available == available_)
        return;
    available_ = available;
    emit changed();
}

QVariantList CustomerBillingGrid::measures()
{
    QVariantList list;
    for (const char16_t* label : {u"AI 수정", u"방문자", u"저장 공간", u"문자 발송"})
        list.append(QVariantMap{{QStringLiteral("label"), QString::fromUtf16(label)}, {QStringLiteral("value"), QStringLiteral("집계 준비 중")}});
    return list;
}

void CustomerBillingGrid::styleHeader(QObject* headerStyle) const
{
    auto* header = qobject_cast<vexa_kit::PageHeaderStyle*>(headerStyle);
    // An object that is not a page header style is left alone.
    if (!header)
        return;
    const CustomerTextStyle title = customerText(20, 700);
    header->setStyle(vexa_core::CorePageHeaderStyle{
            .titleStyle = vexa_core::CoreTextStyle{.fontSize = 20,
                                                   .fontWeight = 700,
                                                   .fontFamily = title.font.family(),
                                                   .color = vexa_core::CoreColor(title.color.rgba())}});
}

} // namespace varnel::customer_app
