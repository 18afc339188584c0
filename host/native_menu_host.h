#pragma once
// The host's side of the menu channel on Linux, where no system menu bar exists for the program to
// fill: it keeps the menus App sent last and hands them, with the host's own application menu, to
// the menu bar drawn at the top of the main window. A picked item or a pressed key goes back to App
// as "select" with the item's id; Quit is the host's own and works while no one listens.

#include "core/contract/method_channel_router.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <functional>

namespace varnel::host {

inline const QString kNativeMenuChannel = QStringLiteral("varnel/native_menu");

struct HostMenuItem {
    QString id;
    QString title;
    bool enabled = true;
    bool separator = false;
    // "Ctrl+S": the label shown beside the title and the window-wide shortcut; empty without a key.
    QString keyLabel;
};

struct HostMenu {
    QString title;
    QString placement;
    QList<HostMenuItem> items;
};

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
    QVariantList menus() const;
    QVariantList shortcuts() const;

    // Sends "select" with `id`; a failure on App's side is logged, the host goes on.
    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void quit();

    // Replaces the whole set. Throws MethodChannelError "INVALID_ARGUMENTS" for a malformed argument,
    // leaving the previous set in place.
    void setMenus(const Json& arguments);

signals:
    void menusChanged();

private:
    core::MethodChannelRouter& toHost_;
    core::MethodChannelRouter& toApp_;
    std::function<void()> requestQuit_;
    QList<HostMenu> menus_;
};

} // namespace varnel::host
