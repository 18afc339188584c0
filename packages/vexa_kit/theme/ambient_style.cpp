/*
 * Merges a publisher's own style fields over the style reaching it from above and publishes the
 * result. Both setOwn() and a change above request a deferred remerge, which ends in
 * publishMerged(); only the constructor merges directly.
 */
#include "vexa_kit/theme/ambient_style.h"

namespace varnel::vexa_kit {

namespace {

template <class T>
std::optional<T> pick(const std::optional<T>& own, const std::optional<T>& ambient)
{
    // Presence decides, not the value: an own icon size of 0 still wins over an ambient 16.
    return own ? own : ambient;
}

} // namespace

AmbientStyle AmbientStyle::over(const AmbientStyle& ambient) const
{
    return {
            .textFont = pick(textFont, ambient.textFont),
            .textColor = pick(textColor, ambient.textColor),
            .textLineHeight = pick(textLineHeight, ambient.textLineHeight),
            .iconSize = pick(iconSize, ambient.iconSize),
            .iconColor = pick(iconColor, ambient.iconColor),
    };
}

AmbientStylePublication::AmbientStylePublication(QQuickItem* owner)
    : published_(owner), above_(ScopeLink<AmbientStyleValue>::at(owner)), remerge_(owner, [this] { publishMerged(); })
{
    aboveChanges_ = QObject::connect(above_, &ScopeLinkBase::changed, owner, [this] { remerge(); });
    publishMerged();
}

AmbientStylePublication::~AmbientStylePublication()
{
    // The connection's context is the owner item, which can outlive this object, and its lambda
    // captures this, so it has to be cut here.
    QObject::disconnect(aboveChanges_);
}

void AmbientStylePublication::setOwn(const AmbientStyle& own)
{
    if (own == own_)
        return;
    own_ = own;
    remerge();
}

bool AmbientStylePublication::edit(const std::function<void(AmbientStyle&)>& edit)
{
    // Edits a copy, so own_ still holds the old fields for the comparison.
    AmbientStyle own = own_;
    edit(own);
    if (own == own_)
        return false;
    setOwn(own);
    return true;
}

void AmbientStylePublication::publishMerged()
{
    published_.set(own_.over(above_ ? above_->value() : AmbientStyle{}));
}

AmbientStyle AmbientStylePublication::nearest(QQuickItem* item)
{
    auto* publication = ScopePublication<AmbientStyleValue>::nearest(item);
    return publication ? publication->value() : AmbientStyle{};
}

} // namespace varnel::vexa_kit
