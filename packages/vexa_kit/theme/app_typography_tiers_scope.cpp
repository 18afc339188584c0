/*
 * Publishes the typography tiers to the subtree, converting between the optional used in C++ and
 * the QVariant that QML sees.
 */
#include "vexa_kit/theme/app_typography_tiers_scope.h"

namespace varnel::vexa_kit {

AppTypographyTiersScope::AppTypographyTiersScope(QQuickItem* parent) : QQuickItem(parent) {}

void AppTypographyTiersScope::setTiers(const std::optional<AppTypographyTiers>& tiers)
{
    if (published_.set(tiers))
        emit tiersChanged();
}

QVariant AppTypographyTiersScope::tiersValue() const
{
    return tiers() ? QVariant::fromValue(*tiers()) : QVariant();
}

void AppTypographyTiersScope::setTiersValue(const QVariant& value)
{
    // Whatever cannot convert, undefined included, clears the tiers instead of keeping the old
    // ones.
    setTiers(value.canConvert<AppTypographyTiers>() ? std::optional(value.value<AppTypographyTiers>()) : std::nullopt);
}

std::optional<AppTypographyTiers> AppTypographyTiersScope::maybeOf(QQuickItem* item)
{
    auto* publication = ScopePublication<TypographyTiersValue>::nearest(item);
    // The nearest publication decides even when it is empty; no search for tiers continues beyond
    // it.
    return publication ? publication->value() : std::nullopt;
}

} // namespace varnel::vexa_kit
