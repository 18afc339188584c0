#include "base/failures.h"
#include "base/json.h"

#include <gtest/gtest.h>

using namespace varnel;

TEST(Json, DumpsCompactInInsertionOrderWithUtf8)
{
    Json j;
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
    EXPECT_EQ(jsonField<double>(o, "i"), 3.0);
    EXPECT_TRUE(jsonField<bool>(o, "b"));
    EXPECT_FALSE(jsonField<std::optional<QString>>(o, "n"));
    EXPECT_FALSE(jsonField<std::optional<qint64>>(o, "missing"));
    EXPECT_TRUE(jsonField<Json>(o, "o").is_object());

    struct Case {
        std::function<void()> read;
        QString message;
    };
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
