#pragma once
// Moves bytes between two connections without letting a slow or stalled peer make this program hold
// an unbounded amount: each socket's read buffer is capped, and a side is read only while the other
// side has less than a bound of unsent bytes; the other side's `bytesWritten` resumes the copy.

#include <QIODevice>

namespace varnel::toolchain {

inline constexpr qint64 maxUnsentBytes = 1 << 20;
// What each socket may buffer of what its peer sent, before the kernel's flow control takes over.
inline constexpr qint64 readBufferBytes = 64 * 1024;

// Moves what `from` holds to `to` while `to` has less than maxUnsentBytes unsent. A `budget`, when
// given, caps the bytes moved and is counted down.
void copyBounded(QIODevice& from, QIODevice& to, qint64* budget = nullptr);

} // namespace varnel::toolchain
