#pragma once
// The host's side of the menu channel on Linux, where no system menu bar exists for the program to
// fill: it keeps the menus App sent last and hands them, with the host's own application menu, to
// the menu bar drawn at the top of the main window. A picked item or a pressed key goes back to App
// as "select" with the item's id; Quit is the host's own and works while no one listens.
//
// Eleven punctuation keys sit in different places on different keyboard layouts, so a shortcut on one
// of them is recognised by the physical key (the X keyboard's key code) rather than by the character:
// Ctrl+/ is the same key on every layout. Such items get no window-wide Shortcut; an application-wide
// key filter selects them instead, so a press still selects exactly once where the character matches.
//
// App writes the menus; the host reads them leniently, as the menu format asks: a menu without a
// title or item list is skipped, a wrongly typed item field takes its default.

#include "core/contract/method_channel_router.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <functional>
#include <optional>

namespace varnel::host {

inline const QString kNativeMenuChannel = QStringLiteral("varnel/native_menu");

struct HostMenuItem {
    QString id;
    QString title;
    bool enabled = true;
    bool separator = false;
    // "Ctrl+S": the label shown beside the title and the window-wide shortcut; empty without a key.
    QString keyLabel;
    // The key is recognised by its physical key, not by a window-wide shortcut.
    bool physical = false;
};

struct HostMenu {
    QString title;
    // "appMenuBelowAbout", "afterApp", or "beforeWindow" for every other placement.
    QString placement;
    QList<HostMenuItem> items;
};

// An item's shortcut on one of the layout-dependent punctuation keys.
struct PhysicalShortcut {
    // The X keyboard's key code (evdev code + 8), which Qt reports as the native scan code.
    quint32 scanCode = 0;
    Qt::KeyboardModifiers modifiers;
    QString id;
    bool operator==(const PhysicalShortcut&) const = default;
};

// The key code of the physical key for one of the eleven punctuation keys; none for any other key.
std::optional<quint32> physicalKeyCode(const QString& key);

class NativeMenuHost : public QObject {
    Q_OBJECT
    // The bar's menus in display order, the application menu first: maps of `title` and `items`
    // (maps of `id`, `title`, `enabled`, `separator`, `keyLabel`, `quit`).
    Q_PROPERTY(QVariantList menus READ menus NOTIFY menusChanged)
    // The items with a key: maps of `id`, `sequence` and `enabled`.
    Q_PROPERTY(QVariantList shortcuts READ shortcuts NOTIFY menusChanged)

public:
    // Handles the channel on `toHost` and sends selections over `toApp`.
    NativeMenuHost(core::MethodChannelRouter& toHost, core::MethodChannelRouter& toApp, std::function<void()> requestQuit,
                   QObject* parent = nullptr);
    ~NativeMenuHost() override;

    const QList<HostMenu>& received() const { return menus_; }
    const QList<PhysicalShortcut>& physicalShortcuts() const { return physical_; }
    QVariantList menus() const;
    QVariantList shortcuts() const;

    // Sends "select" with `id`; a failure on App's side is logged, the host goes on.
    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void quit();

    // Replaces the whole set. Throws MethodNotImplementedError for an argument that is not a list of
    // maps, leaving the previous set in place.
    void setMenus(const Json& arguments);

signals:
    void menusChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::MethodChannelRouter& toHost_;
    core::MethodChannelRouter& toApp_;
    std::function<void()> requestQuit_;
    QList<HostMenu> menus_;
    QList<PhysicalShortcut> physical_;
    QSet<QString> enabledIds_;
};

} // namespace varnel::host
