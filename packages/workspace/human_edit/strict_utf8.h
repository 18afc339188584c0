#pragma once
// Strict UTF-8 decoding for editors: a malformed byte is a refusal, never a replacement character,
// and a leading byte-order mark is kept as U+FEFF so that saving the text gives the same bytes.

#include <QByteArray>
#include <QString>
#include <variant>

namespace varnel::workspace {

struct Utf8DecodeError {
    // What is wrong, where the malformed sequence starts and what to do about it, in Korean: it
    // reaches the person through the editor's refusal to open the file.
    QString message;
};

std::variant<QString, Utf8DecodeError> decodeStrictUtf8(const QByteArray& bytes);

// Whether `decodeStrictUtf8` would accept the bytes, without decoding them.
bool isStrictUtf8(const char* data, qsizetype size);

} // namespace varnel::workspace
