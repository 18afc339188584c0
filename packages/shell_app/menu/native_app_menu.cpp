/*
 * Sets up the application menu when the item first enters a window and gives it up on destruction.
 * The token names this view as the owner in both calls, so it must live as long as the attachment.
 * A choice comes back as an id, which leads to the stored callback and then to the signal.
 */
#include "shell_app/menu/native_app_menu.h"

#include "base/async.h"
#include "shell_app/menu/native_shell_menu.h"

#include <QPointer>

namespace varnel::shell_app {

NativeAppMenu::NativeAppMenu(QQuickItem* parent) : QQuickItem(parent), token_(std::make_unique<char>()) {}

NativeAppMenu::~NativeAppMenu()
{
    // A view that never entered a window has nothing to detach.
    if (attached_)
        NativeShellMenu::detach(token_.get());
}

void NativeAppMenu::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // The same change is sent with a null window when the item leaves its scene.
    if (change == ItemSceneChange && value.window)
        attachOnce();
}

void NativeAppMenu::attachOnce()
{
    if (attached_)
        return;
    // Never reset, so moving to another window does not attach a second time.
    attached_ = true;
    // The handler may outlive the view, and the guarded pointer then reads as null.
    QPointer<NativeAppMenu> self(this);
    NativeShellMenu::attach(token_.get(), [self](const QString& id) {
        // Acts only while the view is still in a window.
        if (id != kCheckForUpdatesId || !self || !self->window())
            return;
        // Looked up at the moment of choice, so a callback set after attaching is used as well.
        if (self->checkForUpdates_)
            self->checkForUpdates_(*self);
        emit self->checkForUpdatesRequested();
    });
    NativeMenu app{QStringLiteral("App"),
                   {NativeMenuItem{kCheckForUpdatesId, QStringLiteral("업데이트 확인…"), true, {}, {QStringLiteral("command")}}},
                   false, true};
    varnel::detach(NativeShellMenu::update({app}), QStringLiteral("the application menu"));
}

} // namespace varnel::shell_app
