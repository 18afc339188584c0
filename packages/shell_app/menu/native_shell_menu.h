#pragma once
// App's side of the menu bar that the host program draws: App describes the menus ("setMenus") and
// the host reports each picked item or pressed key back by its command id ("select"). Two kinds of
// owners take turns at it, the workbench of an open workspace and the update-check menu shown while
// none is open; the latest to attach receives the selections.
//
// The two directions run over two routers, because a channel of the in-process router has one
// handler: the host handles "varnel/native_menu" on `toHost`, App handles it on `toApp`.

#include "base/json.h"
#include "core/contract/method_channel_router.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace varnel::shell_app {

inline const QString kNativeMenuChannel = QStringLiteral("varnel/native_menu");

struct NativeMenuItem {
    QString id;
    QString title;
    bool enabled = true;
    // One character such as "s"; empty: the item has no key.
    QString key;
    // Sent even when `key` is empty.
    QStringList modifiers{QStringLiteral("command")};
    bool separator = false;

    // The one separator every menu uses.
    static const NativeMenuItem& separatorItem();

    Json toJson() const;
    bool operator==(const NativeMenuItem&) const = default;
};

struct NativeMenu {
    QString title;
    QList<NativeMenuItem> items;
    bool afterAppMenu = false;
    // Wins over `afterAppMenu` when both are set.
    bool inAppMenuBelowAbout = false;

    // "appMenuBelowAbout", "afterApp" or "beforeWindow".
    QString placement() const;
    Json toJson() const;
    bool operator==(const NativeMenu&) const = default;
};

class NativeShellMenu {
public:
    using Handler = std::function<void(const QString& id)>;

    // The routers of the process's one channel; null routers leave the menus unsent and unanswered.
    static void useRouters(core::MethodChannelRouter* toHost, core::MethodChannelRouter* toApp);

    // The latest attach wins; App's channel handler is set again each time.
    static void attach(const void* owner, Handler handler);
    // Clears owner and handler only when `owner` is the one attached last.
    static void detach(const void* owner);
    static const void* owner();

    // Sends the whole set unless it equals the last one sent. A host without a handler for the
    // channel is ignored; any other failure reaches the caller and lets the next update send again.
    static QCoro::Task<void> update(QList<NativeMenu> menus);

    // For tests: forgets owner, handler, routers and the last set sent.
    static void resetForTests();

private:
    static QCoro::Task<Json> handle(QString method, Json arguments);
};

} // namespace varnel::shell_app
