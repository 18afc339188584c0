#pragma once
// Turns two moments of the managed sessions into desktop notices: a conversation starting to wait for
// the user's approval, and a conversation failing. Each is announced once per period: a second
// request while the first still waits gives nothing new, a new wait after an answer does.

#include "settings_app/notifications/desktop_attention.h"
#include "varnel/managed/managed_workspace_sessions.h"

#include <QMetaObject>
#include <QSet>
#include <functional>

namespace varnel::app {

class ManagedSessionAttention {
public:
    // Listens to `sessions` at once; `emitNotice` is the notifications' emit (its failures are ignored).
    ManagedSessionAttention(ManagedWorkspaceSessions& sessions, std::function<void(const settings_app::DesktopAttention&)> emitNotice);
    ~ManagedSessionAttention();
    ManagedSessionAttention(const ManagedSessionAttention&) = delete;
    ManagedSessionAttention& operator=(const ManagedSessionAttention&) = delete;

    void dispose();

private:
    void check();
    void announce(const QString& conversationId, settings_app::DesktopAttentionKind kind, const QString& title,
                  const QString& body);

    ManagedWorkspaceSessions& sessions_;
    std::function<void(const settings_app::DesktopAttention&)> emitNotice_;
    QSet<QString> waiting_;
    QSet<QString> failed_;
    QMetaObject::Connection listening_;
};

} // namespace varnel::app
