#include "workspace/search/utf8_bytes.h"

namespace varnel::workspace {

qsizetype utf16Length(const char* data, qsizetype size)
{
    qsizetype units = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        // Every character has one byte outside 0x80–0xBF; four-byte ones become a surrogate pair.
        units += (byte & 0xC0) != 0x80;
        units += byte >= 0xF0;
    }
    return units;
}

} // namespace varnel::workspace
