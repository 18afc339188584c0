/*
 * Keeps hits until `listen` is called, then passes each straight to the listener on the caller's
 * stack. The end is delivered by whichever of `listen` and `close` comes second, and `cancel`
 * suppresses both later hits and the end.
 */
#include "workspace/search/search_hit_stream.h"

#include "base/failures.h"

namespace varnel::workspace {

void SearchHitStream::listen(HitListener onHit, DoneListener onDone)
{
    if (listened_)
        throw varnel::StateError(QStringLiteral("Stream has already been listened to."));
    listened_ = true;
    onHit_ = std::move(onHit);
    onDone_ = std::move(onDone);
    // Moved to a local list, so a listener that calls `cancel` clears `kept_` without disturbing
    // this loop.
    const QList<SearchHit> kept = std::exchange(kept_, {});
    for (const SearchHit& hit : kept) {
        if (cancelled_)
            return;
        onHit_(hit);
    }
    if (closed_)
        deliverEnd();
}

void SearchHitStream::cancel()
{
    cancelled_ = true;
    kept_.clear();
}

void SearchHitStream::add(const SearchHit& hit)
{
    if (closed_ || cancelled_)
        return;
    if (!listened_) {
        kept_.append(hit);
        return;
    }
    onHit_(hit);
}

void SearchHitStream::close(std::exception_ptr error)
{
    if (closed_)
        return;
    closed_ = true;
    error_ = std::move(error);
    if (listened_)
        deliverEnd();
}

void SearchHitStream::deliverEnd()
{
    if (endDelivered_ || cancelled_)
        return;
    endDelivered_ = true;
    if (onDone_)
        onDone_(error_);
}

} // namespace varnel::workspace
