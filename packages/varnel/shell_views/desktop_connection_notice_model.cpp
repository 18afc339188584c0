/*
 * Holds the connection state, width and text scale as properties for QML and keeps the banner and
 * badge plans in step with them. A setter that finds a new value stores it, emits inputsChanged
 * and calls replan(), which computes both plans and emits planChanged. Presses go the other way:
 * the action number from buttons() returns through press() and leaves as a signal for the owner to
 * act on.
 */
#include "varnel/shell_views/desktop_connection_notice_model.h"

#include "base/enum_text.h"

#include <QVariantMap>

namespace varnel::app {

using customer_app::CustomerConnectionStatus;

// Planned at once so that the plans match the default state; that state is online, so there is no
// banner and no badge.
DesktopConnectionNoticeModel::DesktopConnectionNoticeModel(QObject* parent) : QObject(parent) { replan(); }

QString DesktopConnectionNoticeModel::status() const { return customer_app::enumName(state_.status); }

void DesktopConnectionNoticeModel::setStatus(const QString& status)
{
    // Text that names no known status counts as online, which hides both the banner and the badge.
    const CustomerConnectionStatus next = parseEnum<CustomerConnectionStatus>(status).value_or(CustomerConnectionStatus::online);
    if (next == state_.status)
        return;
    state_.status = next;
    emit inputsChanged();
    replan();
}

void DesktopConnectionNoticeModel::setChecking(bool checking)
{
    if (checking == state_.checking)
        return;
    state_.checking = checking;
    emit inputsChanged();
    replan();
}

void DesktopConnectionNoticeModel::setMessage(const QString& message)
{
    // Empty text means no message. Kept as a value, it would replace the default sign-in text with
    // a blank and add an empty error line.
    const std::optional<QString> next = message.isEmpty() ? std::nullopt : std::optional<QString>(message);
    if (next == state_.message)
        return;
    state_.message = next;
    emit inputsChanged();
    replan();
}

void DesktopConnectionNoticeModel::setWidth(double width)
{
    if (width == width_)
        return;
    width_ = width;
    emit inputsChanged();
    replan();
}

void DesktopConnectionNoticeModel::setTextScale(double scale)
{
    if (scale == textScale_)
        return;
    textScale_ = scale;
    emit inputsChanged();
    replan();
}

void DesktopConnectionNoticeModel::setState(const DesktopConnectionState& state)
{
    // Replaces status, checking and message in one step, so the plan is computed once and no
    // mixture of old and new is shown. Unlike the single setters it signals even when nothing
    // differs.
    state_ = state;
    emit inputsChanged();
    replan();
}

void DesktopConnectionNoticeModel::replan()
{
    // Both plans are stored before the signal, so a listener never reads a new banner beside an
    // old badge.
    plan_ = planDesktopConnectionNotice(state_, width_, textScale_);
    badge_ = desktopConnectionBadge(state_);
    emit planChanged();
}

QString DesktopConnectionNoticeModel::tone() const
{
    if (!plan_)
        return {};
    switch (plan_->tone) {
    case DesktopNoticeTone::danger: return QStringLiteral("danger");
    case DesktopNoticeTone::success: return QStringLiteral("success");
    case DesktopNoticeTone::warning: return QStringLiteral("warning");
    }
    // The switch covers each tone, so this is reached only by a value outside the enum.
    return {};
}

QVariantList DesktopConnectionNoticeModel::buttons() const
{
    QVariantList list;
    if (!plan_)
        return list;
    // The action travels as its enum number, which QML hands back unchanged to press().
    for (const DesktopNoticeButton& button : plan_->buttons)
        list.append(QVariantMap{{QStringLiteral("action"), int(button.action)},
                                {QStringLiteral("key"), button.key},
                                {QStringLiteral("text"), button.text},
                                {QStringLiteral("enabled"), button.enabled}});
    return list;
}

void DesktopConnectionNoticeModel::press(int action, QQuickItem* button)
{
    // Showing the sessions has no signal here; that action uses the button item itself to send its
    // request.
    const DesktopNoticeHandlers handlers{.recheckConnection = [this] { emit retryRequested(); },
                                         .signIn = [this] { emit signInRequested(); },
                                         .saveAll = [this] { emit saveAllRequested(); }};
    // A number that matches no action falls through the switch there and does nothing.
    runDesktopNoticeAction(DesktopNoticeAction(action), handlers, button);
}

} // namespace varnel::app
