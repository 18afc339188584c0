#include "workspace/human_edit/strict_utf8.h"

#include <gtest/gtest.h>

namespace varnel::workspace {
namespace {

// The ASCII fast path reads eight bytes at a time: a sequence must be judged alike wherever it falls
// relative to those words.
TEST(StrictUtf8, JudgesASequenceAlikeWhereverItFalls)
{
    const std::pair<QByteArray, bool> sequences[] = {
        {"", true}, {"\xea\xb0\x92", true}, {"\xf0\x9f\x98\x80", true}, {"\xef\xbb\xbf", true},
        {"\xf4\x8f\xbf\xbf", true}, {"\xe0\xa0\x80", true}, {"\xed\x9f\xbf", true}, {"\xc2\x80", true},
        {QByteArray("\0", 1), true},
        // Overlong forms, surrogates, beyond U+10FFFF, stray and unfinished sequences.
        {"\xc0\x80", false}, {"\xc1\xbf", false}, {"\xe0\x9f\xbf", false}, {"\xf0\x8f\xbf\xbf", false},
        {"\xed\xa0\x80", false}, {"\xf4\x90\x80\x80", false}, {"\xf5\x80\x80\x80", false}, {"\x80", false},
        {"\xbf", false}, {"\xff", false}, {"\xc3", false}, {"\xe2\x82", false}, {"\xf0\x9f\x98", false},
        {"\xc3\x28", false}, {"\xe2\x28\xa1", false}};
    for (const auto& [sequence, wellFormed] : sequences) {
        for (const int before : {0, 1, 7, 8, 9, 31, 32, 33}) {
            for (const int after : {0, 5, 40}) {
                const QByteArray bytes = QByteArray(before, 'a') + sequence + QByteArray(after, 'b');
                EXPECT_EQ(isStrictUtf8(bytes.constData(), bytes.size()), wellFormed)
                    << sequence.toHex().constData() << " after " << before << " bytes";
                const auto decoded = decodeStrictUtf8(bytes);
                EXPECT_EQ(std::holds_alternative<QString>(decoded), wellFormed) << sequence.toHex().constData();
                if (const auto* error = std::get_if<Utf8DecodeError>(&decoded)) {
                    EXPECT_TRUE(error->message.contains(QStringLiteral("(바이트 위치 %1)").arg(before))) << error->message.toStdString();
                }
            }
        }
    }
}

// The reason reaches the person who opened the file: it says in Korean what is wrong, where, and
// what to do, and tells a file cut off inside a character from one in another encoding.
TEST(StrictUtf8, SaysInKoreanWhatIsWrongAndWhatToDo)
{
    const auto reasonOf = [](const QByteArray& bytes) {
        const auto decoded = decodeStrictUtf8(bytes);
        const auto* error = std::get_if<Utf8DecodeError>(&decoded);
        return error ? error->message : QString();
    };
    // "가" in EUC-KR.
    EXPECT_EQ(reasonOf("ok \xb0\xa1"),
              QStringLiteral("UTF-8이 아닌 바이트가 있습니다(바이트 위치 3). EUC-KR 같은 다른 인코딩이라면 UTF-8로 바꿔 저장한 뒤 다시 "
                             "열어 주세요"));
    EXPECT_EQ(reasonOf("cut \xea\xb0"),
              QStringLiteral("UTF-8 글자가 중간에서 끊겼습니다(바이트 위치 4). 파일이 잘리지 않았는지 확인하고, UTF-8로 다시 저장한 뒤 "
                             "열어 주세요"));
}

} // namespace
} // namespace varnel::workspace
