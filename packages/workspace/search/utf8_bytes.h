#pragma once
// What the search needs to know about well-formed UTF-8 bytes without decoding them: how many UTF-16
// code units (the editors' columns) they decode to, and where a character ends.

#include <QtGlobal>

namespace varnel::workspace {

// The UTF-16 length of the decoded text (a character outside the Basic
// Multilingual Plane counts two).
qsizetype utf16Length(const char* data, qsizetype size);

// The byte length of the character that starts at `lead`.
inline int utf8SequenceLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

} // namespace varnel::workspace
