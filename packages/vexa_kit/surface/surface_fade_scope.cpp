/*
 * Keeps progress and claims as one published value, so each setter copies the other half from the
 * current value and signals only when set() returns true. A lookup from an item returns a copy of
 * the nearest active state.
 */
#include "vexa_kit/surface/surface_fade_scope.h"

namespace varnel::vexa_kit {

SurfaceFadeScope::SurfaceFadeScope(QQuickItem* parent) : QQuickItem(parent) {}

void SurfaceFadeScope::setProgress(double progress)
{
    if (published_.set({progress, published_.value().claims}))
        emit progressChanged();
}

void SurfaceFadeScope::setClaims(SurfaceFadeClaims* claims)
{
    if (published_.set({published_.value().progress, claims}))
        emit claimsChanged();
}

std::optional<SurfaceFadeState> SurfaceFadeScope::maybeOf(QQuickItem* item)
{
    auto* publication = ScopePublication<SurfaceFadeValue>::nearest(item);
    if (!publication || !publication->value().active())
        return std::nullopt;
    return publication->value();
}

} // namespace varnel::vexa_kit
