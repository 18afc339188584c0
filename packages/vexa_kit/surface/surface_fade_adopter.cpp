#include "vexa_kit/surface/surface_fade_adopter.h"

namespace varnel::vexa_kit {

SurfaceFadeAdopter::SurfaceFadeAdopter(QQuickItem* parent)
    : QQuickItem(parent), scope_(ScopeLink<SurfaceFadeValue>::at(this))
{
    connect(scope_, &ScopeLinkBase::changed, this, [this] {
        sync();
        emit progressChanged();
    });
    sync();
}

SurfaceFadeAdopter::~SurfaceFadeAdopter()
{
    // The item's own destructor re-links the scope when it leaves its parent, after this body has
    // run; nothing of this class may answer that.
    if (scope_)
        disconnect(scope_, nullptr, this, nullptr);
    if (held_)
        held_->release();
}

void SurfaceFadeAdopter::setClaims(bool claims)
{
    if (claims == claims_)
        return;
    claims_ = claims;
    sync();
    emit claimsChanged();
    emit progressChanged();
}

std::optional<double> SurfaceFadeAdopter::fadeProgress() const
{
    if (!held_ || !scope_)
        return std::nullopt;
    return scope_->value().progress;
}

void SurfaceFadeAdopter::sync()
{
    SurfaceFadeClaims* wanted = claims_ && scope_ ? scope_->value().claims.data() : nullptr;
    if (wanted == held_)
        return;
    if (held_)
        held_->release();
    held_ = wanted;
    if (held_)
        held_->claim();
}

} // namespace varnel::vexa_kit
