#pragma once
// Strict UTF-8 decoding: any malformed sequence makes the whole text unreadable, the way the
// searches and ignore rules decide that a file is not text. A leading byte-order mark stays text.

#include <QByteArray>
#include <QString>
#include <optional>

namespace varnel::core {

std::optional<QString> decodeStrictUtf8(const QByteArray& bytes);

} // namespace varnel::core
