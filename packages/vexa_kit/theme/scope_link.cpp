#include "vexa_kit/theme/scope_link.h"

namespace varnel::vexa_kit {

ScopeSource::~ScopeSource()
{
    // A follower that falls back may delete others of the list; they then only leave a gap.
    ++telling_;
    for (qsizetype i = 0; i < followers_.size(); ++i)
        if (ScopeLinkBase* follower = std::exchange(followers_[i], nullptr))
            follower->upstreamGone();
}

void ScopeSource::remove(ScopeLinkBase* follower)
{
    const qsizetype at = followers_.indexOf(follower);
    if (at < 0)
        return;
    // While followers are being told, the list keeps its positions.
    if (telling_)
        followers_[at] = nullptr;
    else
        followers_.remove(at);
}

void ScopeSource::tellFollowers()
{
    ++telling_;
    // A follower told may re-link itself or others; new followers are appended and told as well.
    for (qsizetype i = 0; i < followers_.size(); ++i)
        if (ScopeLinkBase* follower = followers_[i])
            follower->upstreamChanged();
    if (--telling_ == 0)
        followers_.removeAll(nullptr);
}

ScopeLinkBase::ScopeLinkBase(QObject* subject) : QObject(subject), subject_(subject)
{
    if (auto* item = qobject_cast<QQuickItem*>(subject))
        itemWatch_ = connect(item, &QQuickItem::parentChanged, this, &ScopeLinkBase::relink);
    if (QObject* popup = ScopeTree::popupFollowedBy(subject))
        popupWatch_ = connect(popup, SIGNAL(parentChanged()), this, SLOT(relinkSlot()));
}

ScopeLinkBase::~ScopeLinkBase()
{
    if (upstream_)
        upstream_->remove(this);
}

int ScopeLinkBase::connectionCount() const
{
    return int(bool(itemWatch_)) + int(bool(popupWatch_)) + int(upstream_ != nullptr) + receivers(SIGNAL(changed()));
}

void ScopeLinkBase::relink()
{
    QQuickItem* above = ScopeTree::above(subject_);
    const auto [source, value] = above ? sourceAt(above) : std::pair<ScopeSource*, const void*>{};
    if (source != upstream_) {
        if (upstream_)
            upstream_->remove(this);
        upstream_ = source;
        if (upstream_)
            upstream_->add(this);
    }
    upstreamValue_ = value;
    take(upstreamValue_);
}

void ScopeLinkBase::upstreamGone()
{
    upstream_ = nullptr;
    upstreamValue_ = nullptr;
    take(nullptr);
}

} // namespace varnel::vexa_kit
