#include "vexa_kit/theme/scope_link.h"

#include <algorithm>

namespace varnel::vexa_kit {

namespace {

// Sources telling their followers now, across all kinds of value.
int wavesTelling = 0;
bool runningWaiting = false;

QList<ScopeWaveDeferral*>& waiting()
{
    static QList<ScopeWaveDeferral*> list;
    return list;
}

// Drops the gaps of `list`, telling each entry left its new place.
template <class List, class Place>
void closeGaps(List& list, Place place)
{
    qsizetype kept = 0;
    for (auto* entry : std::as_const(list))
        if (entry) {
            place(entry, kept);
            list[kept++] = entry;
        }
    list.resize(kept);
}

} // namespace

ScopeSource::~ScopeSource()
{
    // A follower that falls back may delete others of the list; they then only leave a gap.
    ++telling_;
    for (qsizetype i = 0; i < followers_.size(); ++i)
        if (ScopeLinkBase* follower = std::exchange(followers_[i], nullptr)) {
            follower->slot_ = -1;
            follower->upstreamGone();
        }
}

void ScopeSource::add(ScopeLinkBase* follower)
{
    follower->slot_ = followers_.size();
    followers_.append(follower);
    if (++live_ == 1)
        followed();
}

void ScopeSource::remove(ScopeLinkBase* follower)
{
    const qsizetype at = follower->slot_;
    if (at < 0 || at >= followers_.size() || followers_[at] != follower)
        return;
    followers_[at] = nullptr;
    follower->slot_ = -1;
    --live_;
    // While followers are being told, the list keeps its positions; otherwise the gaps are closed
    // once they are half the list, which keeps the cost of a leave constant on average.
    if (!telling_ && (followers_.size() - live_) * 2 >= followers_.size())
        compact();
}

void ScopeSource::compact()
{
    closeGaps(followers_, [](ScopeLinkBase* follower, qsizetype at) { follower->slot_ = at; });
}

void ScopeSource::tellFollowers(bool differs)
{
    ++version_;
    lastDiffers_ = differs;
    ++telling_;
    ++wavesTelling;
    // A follower told may re-link itself or others; new followers are appended and told as well.
    for (qsizetype i = 0; i < followers_.size(); ++i)
        if (ScopeLinkBase* follower = followers_[i])
            follower->upstreamChanged();
    --wavesTelling;
    if (--telling_ == 0 && live_ < followers_.size())
        compact();
    if (wavesTelling == 0)
        ScopeWaveDeferral::runWaiting();
}

ScopeWaveDeferral::~ScopeWaveDeferral()
{
    if (waiting_)
        waiting().removeOne(this);
}

void ScopeWaveDeferral::request()
{
    if (wavesTelling == 0) {
        run_();
        return;
    }
    if (waiting_)
        return;
    waiting_ = true;
    depth_ = 0;
    for (QQuickItem* at = ScopeTree::above(owner_); at; at = ScopeTree::above(at))
        ++depth_;
    // Outermost first; equally deep ones in the order they asked.
    auto& list = waiting();
    list.insert(std::upper_bound(list.begin(), list.end(), depth_,
                                 [](int depth, const ScopeWaveDeferral* other) { return depth < other->depth_; }),
                this);
}

void ScopeWaveDeferral::runWaiting()
{
    // A run tells followers itself; what it makes wait is taken by this loop, not a nested one.
    if (runningWaiting)
        return;
    runningWaiting = true;
    auto& list = waiting();
    while (!list.isEmpty()) {
        ScopeWaveDeferral* next = list.takeFirst();
        next->waiting_ = false;
        next->run_();
    }
    runningWaiting = false;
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
    if (goneWhileTelling_)
        *goneWhileTelling_ = true;
    if (upstream_)
        upstream_->remove(this);
    for (ScopeReader* reader : std::as_const(readers_))
        if (reader) {
            reader->readLink_ = nullptr;
            reader->readSlot_ = -1;
        }
}

int ScopeLinkBase::connectionCount() const
{
    return int(bool(itemWatch_)) + int(bool(popupWatch_)) + int(upstream_ != nullptr) + int(liveReaders_)
            + receivers(SIGNAL(changed()));
}

void ScopeLinkBase::tellReaders()
{
    // A reader told may add readers (appended, and told as well), destroy others (a gap), or have
    // the link's own item destroyed, which ends the telling.
    bool gone = false;
    bool* const outer = std::exchange(goneWhileTelling_, &gone);
    ++tellingReaders_;
    for (qsizetype i = 0; i < readers_.size(); ++i)
        if (ScopeReader* reader = readers_[i]) {
            reader->scopeChanged();
            if (gone) {
                if (outer)
                    *outer = true;
                return;
            }
        }
    goneWhileTelling_ = outer;
    if (--tellingReaders_ == 0 && liveReaders_ < readers_.size())
        closeGaps(readers_, [](ScopeReader* reader, qsizetype at) { reader->readSlot_ = at; });
    if (changedConnected_)
        emit changed();
}

void ScopeLinkBase::connectNotify(const QMetaMethod& signal)
{
    static const QMetaMethod changedSignal = QMetaMethod::fromSignal(&ScopeLinkBase::changed);
    if (signal == changedSignal)
        changedConnected_ = true;
}

void ScopeLinkBase::addReader(ScopeReader* reader)
{
    reader->readLink_ = this;
    reader->readSlot_ = readers_.size();
    readers_.append(reader);
    ++liveReaders_;
}

void ScopeLinkBase::removeReader(ScopeReader* reader)
{
    const qsizetype at = reader->readSlot_;
    reader->readLink_ = nullptr;
    reader->readSlot_ = -1;
    if (at < 0 || at >= readers_.size() || readers_[at] != reader)
        return;
    --liveReaders_;
    if (tellingReaders_) {
        readers_[at] = nullptr;
        return;
    }
    // A link has few readers: the gap closes at once and the others keep their order.
    readers_.remove(at);
    for (qsizetype i = at; i < readers_.size(); ++i)
        readers_[i]->readSlot_ = i;
}

ScopeReader::~ScopeReader()
{
    if (readLink_)
        readLink_->removeReader(this);
}

void ScopeReader::readFrom(ScopeLinkBase* link)
{
    if (link == readLink_)
        return;
    if (readLink_)
        readLink_->removeReader(this);
    if (link)
        link->addReader(this);
}

void ScopeLinkBase::upstreamChanged()
{
    const quint64 version = upstream_->version_;
    // Linked while the change was being told: the value was read then.
    if (seen_ == version)
        return;
    const bool next = seen_ + 1 == version;
    seen_ = version;
    if (next && upstreamValue_)
        takeNext(upstreamValue_, upstream_->lastDiffers_);
    else
        take(upstreamValue_);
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
    seen_ = upstream_ ? upstream_->version_ : 0;
    take(upstreamValue_);
}

void ScopeLinkBase::upstreamGone()
{
    upstream_ = nullptr;
    upstreamValue_ = nullptr;
    take(nullptr);
}

} // namespace varnel::vexa_kit
