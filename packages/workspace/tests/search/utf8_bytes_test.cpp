/*
 * Checks the helpers that count UTF-16 units and step through characters in raw UTF-8 against what
 * Qt gets by decoding the same bytes, including a byte-order mark and an emoji.
 */
#include "workspace/search/utf8_bytes.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace varnel::workspace {
namespace {

TEST(Utf8Bytes, CountsTheUtf16UnitsAndCharacterLengthsOfTheDecodedText)
{
    for (const char* text : {"", "abc", "\xea\xb0\x92" "a", "a\xf0\x9f\x98\x80" "b", "\xef\xbb\xbf" "x", "\xc3\xa9\xe2\x84\xaa"}) {
        const QByteArray bytes(text);
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString decoded = decoder.decode(bytes);
        EXPECT_EQ(utf16Length(bytes.constData(), bytes.size()), decoded.size()) << text;
        qsizetype characters = 0;
        // Each step relies on the lead byte alone. "a", emoji, "b" advances by 1, 4 and 1 bytes,
        // giving three characters, though the decoded text has four UTF-16 units.
        for (qsizetype at = 0; at < bytes.size(); at += utf8SequenceLength(uchar(bytes.at(at))))
            ++characters;
        EXPECT_EQ(characters, decoded.toUcs4().size()) << text;
    }
}

} // namespace
} // namespace varnel::workspace
