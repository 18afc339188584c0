/*
 * Copies chunks until the source runs dry, the target backs up or the budget is spent.
 */
#include "toolchain/proxy/bounded_copy.h"

namespace varnel::toolchain {

void copyBounded(QIODevice& from, QIODevice& to, qint64* budget)
{
    // Checked before each chunk, so unsent bytes may pass the bound by under 64 KiB.
    while (from.bytesAvailable() > 0 && to.bytesToWrite() < maxUnsentBytes && (!budget || *budget > 0)) {
        qint64 count = std::min(from.bytesAvailable(), readBufferBytes);
        if (budget)
            count = std::min(count, *budget);
        const QByteArray bytes = from.read(count);
        if (bytes.isEmpty())
            return;
        if (budget)
            *budget -= bytes.size();
        to.write(bytes);
    }
}

} // namespace varnel::toolchain
