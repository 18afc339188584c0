/*
 * Connects the attached object to the theme link of its attachee, and answers the static lookups
 * separately with one-shot walks that start above the item.
 */
#include "vexa_kit/theme/theme.h"

#include "vexa_kit/theme/theme_scope.h"

#include "base/failures.h"

namespace varnel::vexa_kit {

Theme::Theme(QObject* attachee) : QObject(attachee)
{
    readAt(attachee);
}

Theme* Theme::qmlAttachedProperties(QObject* object)
{
    return new Theme(object);
}

std::optional<ThemeData> Theme::maybeOf(QQuickItem* item)
{
    auto* publication = ScopePublication<ThemeValue>::nearest(item);
    if (!publication || !publication->value())
        return std::nullopt;
    return publication->value()->themeData();
}

// The reference points into the publisher's theme object, so copy it to keep it beyond that
// object's life.
const ThemeData& Theme::of(QQuickItem* item)
{
    auto* publication = ScopePublication<ThemeValue>::nearest(item);
    if (!publication || !publication->value())
        throw varnel::StateError(QStringLiteral("Theme.of called on an item without a ThemeScope above it."));
    return publication->value()->themeData();
}

} // namespace varnel::vexa_kit
