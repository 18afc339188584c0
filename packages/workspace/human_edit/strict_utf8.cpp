#include "workspace/human_edit/strict_utf8.h"

#include <QStringDecoder>
#include <cstdint>
#include <cstring>
#include <optional>

namespace varnel::workspace {

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

inline std::uint64_t wordAt(const unsigned char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The offset and reason of the first ill-formed sequence (Unicode's table of well-formed UTF-8:
// no overlong forms, no surrogates, nothing above U+10FFFF).
std::optional<Utf8DecodeError> firstMalformed(const char* bytes, qsizetype size)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    // The reason is shown to the person after the editor's "cannot read as text", so it says what
    // is wrong and what to do in their words; the offset lets them find the byte in a hex viewer.
    auto error = [](bool unfinished, qsizetype offset) {
        return Utf8DecodeError{(unfinished ? QStringLiteral("UTF-8 글자가 중간에서 끊겼습니다(바이트 위치 %1). 파일이 잘리지 않았는지 "
                                                            "확인하고, UTF-8로 다시 저장한 뒤 열어 주세요")
                                           : QStringLiteral("UTF-8이 아닌 바이트가 있습니다(바이트 위치 %1). EUC-KR 같은 다른 "
                                                            "인코딩이라면 UTF-8로 바꿔 저장한 뒤 다시 열어 주세요"))
                                   .arg(offset)};
    };
    qsizetype i = 0;
    while (i < size) {
        // Text is mostly ASCII: skip it 32 bytes, then 8 bytes, at a time.
        while (size - i >= 32 && ((wordAt(data + i) | wordAt(data + i + 8) | wordAt(data + i + 16) | wordAt(data + i + 24)) & kHighBits) == 0)
            i += 32;
        while (size - i >= 8 && (wordAt(data + i) & kHighBits) == 0)
            i += 8;
        if (i == size)
            break;
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return error(false, i);
        }
        for (int k = 1; k < length; ++k) {
            if (i + k >= size)
                return error(true, i);
            const unsigned char next = data[i + k];
            const unsigned char min = k == 1 ? low : 0x80;
            const unsigned char max = k == 1 ? high : 0xBF;
            if (next < min || next > max)
                return error(false, i);
        }
        i += length;
    }
    return std::nullopt;
}

} // namespace

std::variant<QString, Utf8DecodeError> decodeStrictUtf8(const QByteArray& bytes)
{
    if (auto malformed = firstMalformed(bytes.constData(), bytes.size()))
        return *malformed;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return QString(decoder.decode(bytes));
}

bool isStrictUtf8(const char* data, qsizetype size)
{
    return !firstMalformed(data, size);
}

} // namespace varnel::workspace
