/*
 * Holds what a share page shows about the current app's link and carries out copying and changing
 * that link. Nearly all getters work out their answer afresh from the controller's project and the
 * clock, so little is stored: the app whose link view is open, the last copy message with its app,
 * and the copying flag. A timer compares the status text and emits changed when it differs, since
 * a link can expire without any change in the controller. The clock, timers and announcer come
 * from the view's services unless a clock or timer source was set.
 */
#include "customer_app/share/customer_share.h"

#include "base/async.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/publication/publication_url_label.h"
#include "customer_app/share/customer_share_status.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QClipboard>
#include <QGuiApplication>

namespace varnel::customer_app {

CustomerClipboardWriter systemClipboardWriter()
{
    return [](QString text) -> QCoro::Task<bool> {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            co_return false;
        clipboard->setText(text);
        // Reading the text back turns a write that didn't take hold into false, which the page
        // reports as a failed copy.
        co_return clipboard->text() == text;
    };
}

CustomerShareState::CustomerShareState(QObject* parent) : QObject(parent) {}

void CustomerShareState::setController(CustomerController* controller)
{
    if (controller_ == controller)
        return;
    // Drops just the forwarding connection to the former controller; without this its changes
    // would go on refreshing the page.
    disconnect(controllerChanged_);
    controller_ = controller;
    if (controller_)
        controllerChanged_ = connect(controller_, &CustomerController::changed, this, &CustomerShareState::changed);
    emit changed();
}

void CustomerShareState::start()
{
    // A second call keeps the running timer. The timer source is settled here, so one set later,
    // or a view set later, has no effect on the timer.
    if (expiryTimer_)
        return;
    if (!timers_)
        timers_ = &vexa_kit::VexaKitServices::of(view_ ? static_cast<QObject*>(view_) : this).timerSource();
    expiryTimer_.emplace(timers_);
    expiryTimer_->start(expiryInterval, true, [this] { tick(); });
}

Timestamp CustomerShareState::now() const
{
    if (clock_)
        return clock_->now();
    return vexa_kit::VexaKitServices::of(view_ ? static_cast<const QObject*>(view_) : this).clock().now();
}

void CustomerShareState::tick()
{
    const std::optional<QString> fresh = statusOf();
    // lastStatus_ starts unset and is written only here, so the first tick with an app emits
    // changed once; later ticks stay silent while the text is the same.
    if (fresh == lastStatus_)
        return;
    lastStatus_ = fresh;
    emit changed();
}

std::optional<CustomerProject> CustomerShareState::project() const
{
    return controller_ ? controller_->project() : std::nullopt;
}

QString CustomerShareState::projectId() const
{
    const auto app = project();
    return app ? app->id : QString();
}

QString CustomerShareState::projectName() const
{
    const auto app = project();
    return app ? app->name : QString();
}

bool CustomerShareState::linkView() const
{
    const auto app = project();
    // Without an app this is true. Otherwise the remembered id must match: after opening the link
    // view for app A, switching to B shows the overview, and returning to A shows the link view
    // again.
    return !app || linkProjectId_ == app->id;
}

std::optional<QString> CustomerShareState::statusOf() const
{
    const auto app = project();
    return app ? std::optional<QString>(customerShareStatus(*app, now())) : std::nullopt;
}

std::optional<QString> CustomerShareState::activeLink() const
{
    const auto app = project();
    return app ? customerShareActiveUrl(*app, controller_->canShare(), now()) : std::nullopt;
}

QString CustomerShareState::addressText() const
{
    // Three cases: an active link shows its label, a stored URL that is not active shows the
    // expired text, and no URL shows that there is no link yet.
    if (const auto link = activeLink())
        return publicationUrlLabel(QUrl(*link));
    return hasShareUrl() ? QStringLiteral("링크가 만료됐어요. 다시 만들어 주세요.") : QStringLiteral("아직 공유 링크가 없어요");
}

bool CustomerShareState::hasShareUrl() const
{
    const auto app = project();
    return app && app->shareUrl.has_value();
}

bool CustomerShareState::canCopy() const { return hasActiveLink() && !busy() && !copying_; }

QString CustomerShareState::makeLabel() const
{
    return hasShareUrl() ? QStringLiteral("링크 다시 만들기") : QStringLiteral("링크 만들기");
}

// busy() is false without a controller, so the controller is tested separately here.
bool CustomerShareState::canMake() const { return controller_ && !busy() && controller_->canShare(); }

bool CustomerShareState::canClose() const { return hasShareUrl() && !busy(); }

bool CustomerShareState::busy() const { return controller_ && controller_->busy(); }

std::optional<QString> CustomerShareState::message() const
{
    const auto app = project();
    // The message stays stored when the app changes, but is given out only for the app it was made
    // for.
    return app && messageProjectId_ == app->id ? message_ : std::nullopt;
}

void CustomerShareState::openLinkView()
{
    const auto app = project();
    if (!app)
        return;
    linkProjectId_ = app->id;
    emit changed();
}

void CustomerShareState::showOverview()
{
    linkProjectId_.reset();
    emit changed();
}

void CustomerShareState::openApps()
{
    if (controller_)
        controller_->navigate(CustomerPage::apps);
}

void CustomerShareState::copy(bool forKakao) { detach(copyNow(forKakao), QStringLiteral("copying the preview link")); }

void CustomerShareState::share(bool enabled) { detach(shareNow(enabled), QStringLiteral("changing the preview link")); }

QCoro::Task<void> CustomerShareState::copyNow(bool forKakao)
{
    const std::optional<QString> link = activeLink();
    if (!link || busy() || copying_)
        co_return;
    // An active link implies a project, so this dereference is valid. The id is kept to tell after
    // the wait whether the same app is still shown.
    const QString projectId = project()->id;
    copying_ = true;
    emit changed();
    const QPointer<CustomerShareState> self(this);
    // The coroutine holds its own copy of the writer, which stays alive even if the state is
    // destroyed or given another writer during the wait.
    const CustomerClipboardWriter writer = writer_;
    const QString text = *link;
    const bool written = co_await writer(text);
    if (!self)
        co_return;
    // If the user moved to another app meanwhile, the result is dropped, but copying_ is still
    // cleared below; otherwise copying would stay blocked.
    if (projectId == this->projectId()) {
        setMessage(projectId, !written ? QStringLiteral("복사하지 못했어요. 링크를 선택해 직접 복사해 주세요.")
                              : forKakao
                                  ? QStringLiteral("링크를 복사했어요. 카카오톡에서 받을 사람의 채팅방에 붙여넣어 보내 주세요.")
                                  : QStringLiteral("링크를 복사했어요."));
    }
    copying_ = false;
    // setMessage doesn't emit, so the message and the end of copying reach the view together here.
    emit changed();
}

void CustomerShareState::setMessage(const QString& projectId, const QString& message)
{
    messageProjectId_ = projectId;
    message_ = message;
    // The overview announces its own message.
    if (linkView())
        vexa_kit::VexaKitServices::of(view_ ? static_cast<QObject*>(view_) : this)
            .announcer()
            .announce(message, vexa_core::CoreTextDirection::ltr);
}

QCoro::Task<void> CustomerShareState::shareNow(bool enabled)
{
    // The last copy's message goes away before the link changes, even when there is no controller
    // to carry out the change.
    message_.reset();
    emit changed();
    const QPointer<CustomerController> controller = controller_;
    if (!controller)
        co_return;
    // Nothing of this object is used after the wait, so no check that it still exists is needed.
    // The controller's changed signal brings the new link to the page.
    co_await controller->share(enabled);
}

} // namespace varnel::customer_app
