/*
 * Installs itself as an event filter on whichever window holds the scope item, and emits submit
 * when the chord is pressed while focus lies inside that scope. The filter follows the scope from
 * window to window.
 */
#include "run_app/inspect/preview_submit_keys.h"

#include <QKeyEvent>

namespace varnel::run_app {

PreviewSubmitKeys::PreviewSubmitKeys(QObject* parent) : QObject(parent) {}

PreviewSubmitKeys::~PreviewSubmitKeys()
{
    watch(nullptr);
}

void PreviewSubmitKeys::setScope(QQuickItem* scope)
{
    if (scope_ == scope)
        return;
    // Otherwise the former scope, on changing windows, would still move the filter.
    QObject::disconnect(windowChanged_);
    scope_ = scope;
    if (scope_)
        windowChanged_ = connect(scope_, &QQuickItem::windowChanged, this, [this](QQuickWindow* window) { watch(window); });
    // windowChanged reports only later moves, so the present window is taken here; it is null
    // while the scope is in none.
    watch(scope_ ? scope_->window() : nullptr);
    emit scopeChanged();
}

void PreviewSubmitKeys::watch(QQuickWindow* window)
{
    if (window_ == window)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_)
        window_->installEventFilter(this);
}

bool PreviewSubmitKeys::isSubmit(const QKeyEvent& event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // Other modifiers may be held too: Ctrl+Shift+Enter still counts. Key_Enter is the keypad's
    // key.
    return enter && (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

bool PreviewSubmitKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || !scope_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QQuickItem* focus = window_->activeFocusItem();
    // isAncestorOf is false for the item itself, hence the separate comparison for a scope that
    // holds the focus directly.
    if (!isSubmit(*key) || !focus || !(focus == scope_ || scope_->isAncestorOf(focus)) || !scope_->isVisible())
        return QObject::eventFilter(watched, event);
    // Claiming the override keeps a window shortcut from taking the chord; the press then submits.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    emit submit();
    return true;
}

} // namespace varnel::run_app
