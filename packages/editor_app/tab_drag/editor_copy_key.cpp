/*
 * Follows the copy modifier through an event filter on the whole application. The state starts
 * from a live keyboard query and is then taken from key presses and releases. The application
 * object must exist before an instance is made, because the constructor uses it unchecked.
 */
#include "editor_app/tab_drag/editor_copy_key.h"

#include "editor_app/tab_drag/editor_tab_dnd.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace varnel::editor_app {

EditorCopyKey::EditorCopyKey(QObject* parent) : QObject(parent), held_(isHeldNow())
{
    QCoreApplication::instance()->installEventFilter(this);
}

EditorCopyKey::~EditorCopyKey()
{
    // At shutdown the application object may already be gone.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool EditorCopyKey::isHeldNow()
{
    return isCopyModifier(QGuiApplication::queryKeyboardModifiers());
}

bool EditorCopyKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The event's own modifiers: a press of Ctrl carries it, its release no longer does.
        const bool held = isCopyModifier(key->modifiers());
        // Key repeat and other keys leave the modifier as it was, so the signal is limited to real
        // changes.
        if (held != held_) {
            held_ = held;
            emit heldChanged();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace varnel::editor_app
