/*
 * Publishes one bool to the items below and reads it in two ways: of() looks it up once per call,
 * while the attached object keeps a link and forwards its changes to QML bindings.
 */
#include "vexa_kit/scroll/popup_scroll_scope.h"

namespace varnel::vexa_kit {

PopupScrollScope::PopupScrollScope(QQuickItem* parent) : QQuickItem(parent) {}

void PopupScrollScope::setScrolls(bool scrolls)
{
    if (published_.set(scrolls))
        emit scrollsChanged();
}

bool PopupScrollScope::of(QQuickItem* item)
{
    auto* publication = ScopePublication<PopupScrollValue>::nearest(item);
    return publication && publication->value();
}

PopupScroll::PopupScroll(QObject* attachee) : QObject(attachee), link_(ScopeLink<PopupScrollValue>::at(attachee))
{
    if (link_)
        connect(link_, &ScopeLinkBase::changed, this, &PopupScroll::scrollsChanged);
}

PopupScroll* PopupScroll::qmlAttachedProperties(QObject* object)
{
    // The attachee becomes the QObject parent and so deletes this object.
    return new PopupScroll(object);
}

} // namespace varnel::vexa_kit
