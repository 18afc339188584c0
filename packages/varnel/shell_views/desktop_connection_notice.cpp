/*
 * Decides what the connection banner and badge show and carries out their buttons, without
 * creating any view. A DesktopConnectionState is copied from the controller, and the plan
 * functions derive everything from that copy, the width and the text scale, so equal inputs give
 * equal plans. A pressed button comes back as an action, which runDesktopNoticeAction() turns into
 * a handler call or a navigation request.
 */
#include "varnel/shell_views/desktop_connection_notice.h"

#include "base/async.h"
#include "customer_app/controller/customer_controller.h"
#include "renewal_app/navigation/renewal_navigation_request.h"

#include <QPointer>
#include <QQuickItem>

namespace varnel::app {

using customer_app::CustomerConnectionStatus;

DesktopConnectionState DesktopConnectionState::of(const customer_app::CustomerController& controller)
{
    return {controller.connectionStatus(), controller.checkingConnection(), controller.connectionMessage()};
}

DesktopNoticeHandlers desktopNoticeHandlers(customer_app::CustomerController& controller, std::function<void()> signIn,
    std::function<void()> saveAll)
{
    // The handlers may be kept longer than the controller lives; a retry after that does nothing.
    QPointer<customer_app::CustomerController> target(&controller);
    return {[target] {
                if (target)
                    detach(target->recheckConnection(), QStringLiteral("re-checking the connection from the notice"));
            },
        std::move(signIn), std::move(saveAll)};
}

void runDesktopNoticeAction(DesktopNoticeAction action, const DesktopNoticeHandlers& handlers, QQuickItem* button)
{
    // Calling an empty std::function throws, so an absent handler is skipped here.
    auto call = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    switch (action) {
    case DesktopNoticeAction::showSessions:
        // The one action without a handler: the request starts at the pressed button, so that item
        // has to sit in the tree where the navigation is handled.
        renewal_app::sendRenewalNavigationRequest(button, {renewal_app::RenewalDestination::board});
        break;
    case DesktopNoticeAction::retry:
        call(handlers.recheckConnection);
        break;
    case DesktopNoticeAction::saveAll:
        call(handlers.saveAll);
        break;
    case DesktopNoticeAction::signIn:
        call(handlers.signIn);
        break;
    }
}

bool desktopScaledTextTooLarge(double textScale)
{
    // A scale of 1.5 gives exactly 21 and still fits; 1.6 gives 22.4 and is too large.
    return 14 * textScale > 21;
}

namespace {

DesktopNoticeButton retryButton(bool checking)
{
    // A running check changes the text and disables the button together, so a second check cannot
    // be started from it. The key stays the same in both states.
    return {DesktopNoticeAction::retry, QStringLiteral("desktop.connection.retry"),
        checking ? QStringLiteral("확인 중…") : QStringLiteral("다시 연결"), !checking};
}

} // namespace

std::optional<DesktopConnectionNoticePlan> planDesktopConnectionNotice(const DesktopConnectionState& state,
    double width, double textScale)
{
    DesktopConnectionNoticePlan plan;
    switch (state.status) {
    case CustomerConnectionStatus::online:
        return std::nullopt;
    case CustomerConnectionStatus::requiresAuthentication:
        plan.tone = DesktopNoticeTone::danger;
        plan.title = QStringLiteral("계정 권한을 다시 확인해 주세요");
        // Here the controller's message takes the place of the default text, which is why the
        // error line below leaves this status out.
        plan.message = state.message.value_or(QStringLiteral("작업을 저장한 뒤 다시 로그인해 주세요."));
        // Saving stays enabled during a check, so work can be stored at any moment before signing
        // in again. The other two buttons wait for the check to end.
        plan.buttons = {{DesktopNoticeAction::saveAll, QStringLiteral("desktop.connection.save"), QStringLiteral("모두 저장"), true},
            {DesktopNoticeAction::signIn, QStringLiteral("desktop.connection.signIn"), QStringLiteral("다시 로그인"),
                !state.checking},
            retryButton(state.checking)};
        break;
    case CustomerConnectionStatus::reconnected:
        plan.tone = DesktopNoticeTone::success;
        plan.title = QStringLiteral("다시 연결됐어요");
        plan.message = QStringLiteral("권한을 다시 확인했어요. 로컬 작업은 그대로 유지돼요.");
        plan.buttons = {{DesktopNoticeAction::showSessions, QStringLiteral("desktop.connection.sessions"),
            QStringLiteral("세션 보기"), true}};
        break;
    case CustomerConnectionStatus::offline:
        plan.tone = DesktopNoticeTone::warning;
        plan.title = QStringLiteral("서비스에 연결하지 못했어요");
        plan.message = QStringLiteral("로컬 작업은 그대로 이어서 할 수 있어요. 연결되면 권한을 다시 확인해요.");
        plan.buttons = {retryButton(state.checking)};
        break;
    }
    plan.key = QStringLiteral("desktop.connection.") + customer_app::enumName(state.status);
    // At normal text size 719 is compact and 720 is not.
    plan.compact = width < kDesktopNoticeCompactBelow || desktopScaledTextTooLarge(textScale);
    // The other shown statuses have a fixed message, so the controller's own words go on a
    // separate line. Without a message there is no such line.
    if (state.status != CustomerConnectionStatus::requiresAuthentication)
        plan.errorLine = state.message;
    return plan;
}

std::optional<DesktopConnectionBadgePlan> desktopConnectionBadge(const DesktopConnectionState& state)
{
    switch (state.status) {
    case CustomerConnectionStatus::requiresAuthentication:
        return DesktopConnectionBadgePlan{QStringLiteral("권한 확인 필요")};
    case CustomerConnectionStatus::offline:
        return DesktopConnectionBadgePlan{QStringLiteral("오프라인")};
    case CustomerConnectionStatus::online:
    // A fresh reconnection is announced by the banner alone; the badge marks only states that
    // still limit the user.
    case CustomerConnectionStatus::reconnected:
        break;
    }
    return std::nullopt;
}

std::optional<DesktopConnectionBadgePlan> desktopConnectionBadge(const customer_app::CustomerController* controller)
{
    if (!controller)
        return std::nullopt;
    return desktopConnectionBadge(DesktopConnectionState::of(*controller));
}

} // namespace varnel::app
