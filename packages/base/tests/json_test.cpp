/*
 * Checks parsing, dumping and typed field access, with FormatError as the way bad input is
 * refused. When a source name is passed in, the message begins with it and a dash, and the tests
 * match that prefix or the whole message. In the try blocks the statement after the call under
 * test records a failure, so it is reached only when nothing was thrown.
 */
#include "base/failures.h"
#include "base/json.h"

#include <gtest/gtest.h>

using namespace varnel;

TEST(Json, DumpsCompactInInsertionOrderWithUtf8)
{
    Json j;
    // The keys go in as z, a, m, so sorted output would differ from the expected text.
    j["z"] = 1;
    j["a"] = "한글";
    j["m"] = nullptr;
    EXPECT_EQ(dumpJson(j), QByteArray("{\"z\":1,\"a\":\"한글\",\"m\":null}"));
}

TEST(Json, ParseErrorNamesThePlace)
{
    try {
        parseJson("{bad", QStringLiteral("x.json"));
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("x.json — ")));
    }
}

TEST(JsonField, ReadsTypedFieldsAndRefusesMismatches)
{
    const Json o = parseJson(R"({"s":"t","i":3,"f":1.5,"b":true,"n":null,"o":{}})");
    EXPECT_EQ(jsonField<QString>(o, "s"), QStringLiteral("t"));
    EXPECT_EQ(jsonField<qint64>(o, "i"), 3);
    // An integer is accepted where a double is asked for; the first mismatch case below shows that
    // the reverse is refused.
    EXPECT_EQ(jsonField<double>(o, "i"), 3.0);
    EXPECT_TRUE(jsonField<bool>(o, "b"));
    // For an optional type, a null and an absent key both read as empty.
    EXPECT_FALSE(jsonField<std::optional<QString>>(o, "n"));
    EXPECT_FALSE(jsonField<std::optional<qint64>>(o, "missing"));
    EXPECT_TRUE(jsonField<Json>(o, "o").is_object());

    struct Case {
        std::function<void()> read;
        QString message;
    };
    // A missing key is reported like a null one, as Null, and an optional type shows as String? in
    // the expected part.
    const std::vector<Case> cases = {
        {[&] { jsonField<qint64>(o, "f", QStringLiteral("w.jsonl:2")); }, QStringLiteral("w.jsonl:2 — 필드 `f` 의 형식이 다르다: double (기대 int)")},
        {[&] { jsonField<QString>(o, "missing"); }, QStringLiteral("필드 `missing` 의 형식이 다르다: Null (기대 String)")},
        {[&] { jsonField<std::optional<QString>>(o, "i"); }, QStringLiteral("필드 `i` 의 형식이 다르다: int (기대 String?)")},
        {[&] { jsonArrayField(o, "o"); }, QStringLiteral("필드 `o` 의 형식이 다르다: Map (기대 List)")},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.message.toStdString();
        } catch (const FormatError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

// Whatever the library refuses, and not only its syntax errors, is a format error naming the place:
// anything else would end the program.
TEST(Json, EveryRefusalOfTheLibraryIsAFormatError)
{
    // One level past the limit, and properly closed, so depth is the only thing wrong with it.
    const QByteArray deep = QByteArray(maxJsonNesting + 1, '[') + QByteArray(maxJsonNesting + 1, ']');
    for (const QByteArray& text : {QByteArray("1e400"), QByteArray("{\"ts\":-1e400}"), QByteArray("[1E999999999]"),
                                   QByteArray("\"\xff\xfe\""), QByteArray("{\"a\":\"\xc3\"}"), QByteArray("\"\\ud800\""),
                                   QByteArray(), deep}) {
        try {
            parseJson(text, QStringLiteral("x.json"));
            ADD_FAILURE() << text.left(40).toStdString();
        } catch (const FormatError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("x.json — "))) << e.message().toStdString();
        }
    }
    // Nesting up to the limit reads, brackets inside strings do not count, and the value copies.
    const QByteArray deepest = QByteArray(maxJsonNesting, '[') + QByteArray(maxJsonNesting, ']');
    const Json copy = parseJson(deepest);
    EXPECT_EQ(dumpJson(copy), deepest);
    // The string holds 2000 brackets and then an escaped quote, so the depth check must neither
    // count them nor take that quote for the string's end.
    EXPECT_TRUE(parseJson("[\"" + QByteArray(2000, '[') + "\\\"\"]").is_array());
}

// The library stops at a NUL byte: a stored file whose tail was corrupted after one would read as
// valid and lose the tail without a word.
TEST(Json, RefusesBytesAfterANulFollowingTheDocumentNamingTheOffset)
{
    struct Case {
        QByteArray text;
        qsizetype offset;
    };
    // The lengths are given because a QByteArray built from a plain C string would stop at the
    // first NUL. In the third case [1], a space and a newline take offsets 0 to 4, which puts the
    // NUL at 5.
    const Case cases[] = {
        {QByteArray("123\0 00", 7), 3},
        {QByteArray("[1]\0", 4), 3},
        {QByteArray("[1] \n\0garbage", 13), 5},
        {QByteArray("{\"a\":1}\0{\"a\":2}", 15), 7},
    };
    for (const Case& c : cases) {
        try {
            parseJson(c.text, QStringLiteral("x.json"));
            ADD_FAILURE() << "accepted: " << c.text.toHex().toStdString();
        } catch (const FormatError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("x.json — "))) << e.message().toStdString();
            // The space after the number keeps offset 3 from matching, say, 35.
            EXPECT_TRUE(e.message().contains(QStringLiteral("오프셋 %1 ").arg(c.offset))) << e.message().toStdString();
        }
    }
    // White space after the document still reads, and a NUL inside a string is refused as before.
    EXPECT_EQ(parseJson(" [1] \r\n\t").at(0), 1);
    EXPECT_THROW(parseJson(QByteArray("[\"a\0\"]", 6)), FormatError);
}

TEST(JsonField, RefusesIntegersPastItsRange)
{
    // The second value is one past the qint64 maximum and the third is the largest unsigned 64-bit
    // value, so both fit unsigned storage and would turn negative if simply cast.
    const Json o = parseJson(R"({"max":9223372036854775807,"past":9223372036854775808,"top":18446744073709551615})");
    EXPECT_EQ(jsonField<qint64>(o, "max"), std::numeric_limits<qint64>::max());
    for (const char* key : {"past", "top"}) {
        for (const auto& read : std::vector<std::function<void()>>{[&] { jsonField<qint64>(o, key); },
                                                                 [&] { jsonField<std::optional<qint64>>(o, key); }}) {
            try {
                read();
                ADD_FAILURE() << key;
            } catch (const FormatError& e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("필드 `%1` 의 값이 int 범위를 벗어난다: ").arg(QLatin1String(key))))
                    << e.message().toStdString();
            }
        }
    }
}
