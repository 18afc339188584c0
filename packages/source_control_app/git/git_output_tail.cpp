/*
 * Decodes byte chunks into text, holding back an unfinished last character and trimming the front
 * to the limit. Call finish after the last chunk, or held bytes never reach the text.
 */
#include "source_control_app/git/git_output_tail.h"

namespace varnel::source_control_app {

namespace {

// Bytes at the end of `bytes` that begin a UTF-8 sequence the next chunk may complete.
qsizetype unfinishedUtf8Suffix(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    // Three bytes suffice, since a UTF-8 sequence has at most four.
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes.at(size - back));
        if ((byte & 0xC0) == 0x80)
            continue;
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        // With E2 82 at the end, the lead byte is 2 back and announces 3, so 2 bytes wait; C3 A9
        // is complete and gives 0.
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

void GitOutputTail::add(const QByteArray& chunk)
{
    pending_.append(chunk);
    const qsizetype keep = unfinishedUtf8Suffix(pending_);
    append(QString::fromUtf8(pending_.first(pending_.size() - keep)));
    pending_ = pending_.last(keep);
}

void GitOutputTail::finish()
{
    append(QString::fromUtf8(pending_));
    pending_.clear();
}

void GitOutputTail::append(const QString& decoded)
{
    text_.append(decoded);
    if (text_.size() > limit_) {
        text_.remove(0, text_.size() - limit_);
        clipped_ = true;
    }
}

} // namespace varnel::source_control_app
