/*
 * Publishes a text factor to the items below a scope and reads the nearest one back, falling back
 * to 1 where there is none.
 */
#include "vexa_kit/media/text_scale.h"

namespace varnel::vexa_kit {

TextScaleScope::TextScaleScope(QQuickItem* parent) : QQuickItem(parent) {}

void TextScaleScope::setFactor(double factor)
{
    if (published_.set(factor))
        emit factorChanged();
}

TextScale::TextScale(QObject* attachee) : QObject(attachee), link_(ScopeLink<TextScaleValue>::at(attachee))
{
    if (link_)
        connect(link_, &ScopeLinkBase::changed, this, &TextScale::factorChanged);
}

double TextScale::factor() const
{
    // A link outside any scope holds 0, which no scope publishes.
    return link_ && link_->value() > 0 ? link_->value() : 1.0;
}

double TextScale::of(QQuickItem* item)
{
    // Looks the factor up once, without subscribing; the attached object is the one that reports
    // later changes.
    auto* publication = ScopePublication<TextScaleValue>::nearest(item);
    return publication ? publication->value() : 1.0;
}

TextScale* TextScale::qmlAttachedProperties(QObject* object)
{
    return new TextScale(object);
}

} // namespace varnel::vexa_kit
