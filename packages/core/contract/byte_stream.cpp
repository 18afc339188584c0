/*
 * Holds chunks back until the one listener subscribes, then passes new ones straight through.
 * listen replays what was kept, while add and close feed the stream. Both listen and close can
 * reach deliverDone, which fires at most once and not after cancel.
 */
#include "core/contract/byte_stream.h"

#include "base/failures.h"

namespace varnel::core {

void ByteStream::listen(DataListener onData, DoneListener onDone)
{
    if (listened_)
        throw StateError(QStringLiteral("Stream has already been listened to."));
    listened_ = true;
    onData_ = std::move(onData);
    onDone_ = std::move(onDone);
    // Taken out of the member first, because a listener that cancels during the replay clears
    // kept_.
    const QList<QByteArray> kept = std::exchange(kept_, {});
    for (const QByteArray& chunk : kept) {
        if (cancelled_)
            return;
        if (onData_) {
            auto deliver = onData_;
            deliver(chunk);
        }
    }
    if (closed_)
        deliverDone();
}

void ByteStream::cancel()
{
    cancelled_ = true;
    kept_.clear();
    onData_ = nullptr;
    onDone_ = nullptr;
}

void ByteStream::add(const QByteArray& chunk)
{
    if (closed_ || cancelled_ || chunk.isEmpty())
        return;
    if (!listened_) {
        kept_.append(chunk);
        return;
    }
    if (onData_) {
        // A copy, because a listener may cancel (and so reset onData_) while it runs.
        auto deliver = onData_;
        deliver(chunk);
    }
}

void ByteStream::close()
{
    if (closed_)
        return;
    closed_ = true;
    // With no listener yet the end is only recorded, and listen delivers it after the kept chunks.
    if (listened_)
        deliverDone();
}

void ByteStream::deliverDone()
{
    // A data listener that calls close during the replay gets here first, and listen arrives a
    // second time.
    if (doneDelivered_ || cancelled_)
        return;
    doneDelivered_ = true;
    if (onDone_) {
        auto done = onDone_;
        done();
    }
}

} // namespace varnel::core
