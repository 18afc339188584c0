/*
 * Holds one scope's own icon size and colour and gives views the merged result. Setters and resets
 * go through the publication and signal when edit() reports a change. The attached reader keeps
 * the last style it saw, so a change to one field does not wake bindings on the other.
 */
#include "vexa_kit/theme/icon_theme_scope.h"

namespace varnel::vexa_kit {

IconThemeScope::IconThemeScope(QQuickItem* parent) : QQuickItem(parent) {}

double IconThemeScope::size() const
{
    // 0 means this scope sets no size, not that icons below have none.
    return publication_.own().iconSize.value_or(0);
}

void IconThemeScope::setSize(double size)
{
    if (publication_.edit([&](AmbientStyle& own) { own.iconSize = size; }))
        emit ownChanged();
}

void IconThemeScope::resetSize()
{
    if (publication_.edit([](AmbientStyle& own) { own.iconSize.reset(); }))
        emit ownChanged();
}

QColor IconThemeScope::color() const
{
    return publication_.own().iconColor.value_or(QColor());
}

void IconThemeScope::setColor(const QColor& color)
{
    if (publication_.edit([&](AmbientStyle& own) { own.iconColor = color; }))
        emit ownChanged();
}

void IconThemeScope::resetColor()
{
    if (publication_.edit([](AmbientStyle& own) { own.iconColor.reset(); }))
        emit ownChanged();
}

IconThemeAttached* IconThemeScope::qmlAttachedProperties(QObject* object)
{
    return new IconThemeAttached(object);
}

IconThemeAttached::IconThemeAttached(QObject* attachee) : QObject(attachee)
{
    if (readAt(attachee))
        last_ = link()->value();
}

void IconThemeAttached::scopeChanged()
{
    static const AmbientStyle none;
    // Losing the scope counts as a change to an empty style, so a size of 32 falls back to 24 and
    // is signalled.
    const AmbientStyle& now = link() ? link()->value() : none;
    const bool size = now.iconSize != last_.iconSize;
    const bool colour = now.iconColor != last_.iconColor;
    // Updated before the signals, since the getters read this copy.
    last_ = now;
    if (size)
        emit sizeChanged();
    if (colour)
        emit colorChanged();
}

double IconThemeAttached::size() const
{
    return last_.iconSize.value_or(24);
}

QColor IconThemeAttached::color() const
{
    return last_.iconColor.value_or(QColor(Qt::black));
}

} // namespace varnel::vexa_kit
