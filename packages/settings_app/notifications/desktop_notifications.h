#pragma once
// Delivers desktop notifications through the desktop's notification service on the session bus. A
// notice is dropped when the same id went out within five minutes or its texts are out of bounds;
// without the service (no bus, or nobody owns or can start the name) nothing is delivered.
// Switching kinds off and quiet hours with the morning digest are not part of this yet.

#include "base/clock.h"
#include "base/lifetime.h"
#include "settings_app/notifications/desktop_attention.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QHash>

namespace varnel::settings_app {

class DesktopNotifications {
public:
    explicit DesktopNotifications(const varnel::Clock& clock = varnel::SystemClock::instance(),
                                  QDBusConnection bus = QDBusConnection::sessionBus());

    // Looks again whether the notification service is there; that is the permission.
    QCoro::Task<void> refresh();
    bool permitted() const { return permitted_; }

    // The notice's `emit`; Qt reserves that word. True when the notice was handed to the service.
    bool emitAttention(const DesktopAttention& attention);
    // Nothing is queued for a digest yet.
    void clearPending() {}

private:
    const varnel::Clock& clock_;
    QDBusConnection bus_;
    bool permitted_ = false;
    // id -> when it last went out; entries older than the repeat window are pruned on the way.
    QHash<QString, varnel::Timestamp> sent_;
    varnel::Lifetime lifetime_{QStringLiteral("the desktop notifications")};
};

} // namespace varnel::settings_app
