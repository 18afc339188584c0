/*
 * Buffers text until the single listener subscribes, replays it in order, then passes later chunks
 * straight through. Cancelling is final: it empties the buffer and turns later additions into
 * no-ops.
 */
#include "terminal/backend/text_stream.h"

#include "base/failures.h"

namespace varnel::terminal {

void TextStream::listen(Listener onText)
{
    if (listened_)
        throw varnel::StateError(QStringLiteral("Stream has already been listened to."));
    listened_ = true;
    listener_ = std::move(onText);
    // Moved out first, so a cancel from inside the listener clears the member, not the list being
    // walked.
    const auto kept = std::exchange(kept_, {});
    for (const QString& chunk : kept) {
        if (cancelled_)
            return;
        listener_(chunk);
    }
}

void TextStream::cancel()
{
    cancelled_ = true;
    kept_.clear();
    listener_ = nullptr;
}

void TextStream::add(const QString& text)
{
    if (cancelled_ || text.isEmpty())
        return;
    if (!listened_) {
        kept_.append(text);
        return;
    }
    // The listener may cancel from inside; keep it alive for this call.
    auto listener = listener_;
    listener(text);
}

} // namespace varnel::terminal
