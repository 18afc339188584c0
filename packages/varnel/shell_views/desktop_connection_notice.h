#pragma once
// The connection banner and badge decided without a window, from what the customer controller says
// of the connection: the alert's tone, key, title and message, its actions with their keys, texts and
// enabled flags, whether it is compact, and the message line under it.

#include "customer_app/controller/customer_controller_states.h"

#include <QList>
#include <QString>

#include <functional>

#include <optional>

namespace varnel::customer_app {
class CustomerController;
}

class QQuickItem;

namespace varnel::app {

// What the notice reads of the controller.
struct DesktopConnectionState {
    customer_app::CustomerConnectionStatus status = customer_app::CustomerConnectionStatus::online;
    bool checking = false;
    std::optional<QString> message;

    static DesktopConnectionState of(const customer_app::CustomerController& controller);
};

enum class DesktopNoticeTone { danger, success, warning };

enum class DesktopNoticeAction {
    // Sends the navigation request for the board up the view tree.
    showSessions,
    // Asks the controller to check the connection again.
    retry,
    // Saves every open document.
    saveAll,
    // Starts the sign-in again.
    signIn,
};

struct DesktopNoticeButton {
    DesktopNoticeAction action = DesktopNoticeAction::retry;
    QString key;
    QString text;
    bool enabled = true;

    bool operator==(const DesktopNoticeButton&) const = default;
};

struct DesktopConnectionNoticePlan {
    DesktopNoticeTone tone = DesktopNoticeTone::warning;
    QString key;
    QString title;
    QString message;
    QList<DesktopNoticeButton> buttons;
    double buttonGap = 8;
    // Compact: the buttons stand below the alert, aligned left; otherwise they sit inside it.
    bool compact = false;
    // The controller's message as plain text under the alert ("desktop.connection.error").
    std::optional<QString> errorLine;
    QString errorLineKey = QStringLiteral("desktop.connection.error");
    double errorLineGap = 8;
};

// What the notice's buttons reach. An absent function leaves its button doing nothing.
struct DesktopNoticeHandlers {
    std::function<void()> recheckConnection;
    std::function<void()> signIn;
    std::function<void()> saveAll;
};

// The controller's connection re-check, run without an awaiting caller; the other two are the
// caller's.
DesktopNoticeHandlers desktopNoticeHandlers(customer_app::CustomerController& controller, std::function<void()> signIn,
    std::function<void()> saveAll);

// Runs a pressed button's action; "세션 보기" sends the board request up the item tree from `button`.
void runDesktopNoticeAction(DesktopNoticeAction action, const DesktopNoticeHandlers& handlers, QQuickItem* button);

// Below this width, or when 14-point text scaled passes 21 points, the notice is compact.
inline constexpr double kDesktopNoticeCompactBelow = 720;
bool desktopScaledTextTooLarge(double textScale);

// Nothing while online.
std::optional<DesktopConnectionNoticePlan> planDesktopConnectionNotice(const DesktopConnectionState& state,
    double width, double textScale);

struct DesktopConnectionBadgePlan {
    QString text;
    // A tonal warning badge, label form, medium size, leading dot.
    bool warning = true;

    bool operator==(const DesktopConnectionBadgePlan&) const = default;
};

// Nothing without a controller, online or just reconnected.
std::optional<DesktopConnectionBadgePlan> desktopConnectionBadge(const customer_app::CustomerController* controller);
std::optional<DesktopConnectionBadgePlan> desktopConnectionBadge(const DesktopConnectionState& state);

} // namespace varnel::app
