#include "vexa_core/icon/iconify_json.h"

#include "base/failures.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using varnel::FormatError;
using varnel::Json;

namespace {

IconifyJson readSet(const char* text) { return IconifyJson::fromJson(Json::parse(text)); }

// A chain alias-n → alias-(n-1) → … → alias-1 → "base".
IconifyJson aliasChain(int length)
{
    Json set = Json::parse(R"({"icons":{"base":{"body":"<path/>"}},"aliases":{}})");
    for (int i = 1; i <= length; ++i)
        set["aliases"]["alias-" + std::to_string(i)] = {{"parent", i == 1 ? "base" : "alias-" + std::to_string(i - 1)}};
    return IconifyJson::fromJson(set);
}

} // namespace

TEST(IconifyJson, SizesComeFromTheIconTheSetOrSixteen)
{
    const IconifyJson bare = readSet(R"({"icons":{"dot":{"body":"<circle/>"}}})");
    EXPECT_EQ(bare.resolve(QStringLiteral("dot")), (IconSvgData{QStringLiteral("<circle/>"), 16, 16}));

    const IconifyJson wide = readSet(R"({"width":24,"height":24,"icons":{"a":{"body":"<p/>"},"b":{"body":"<q/>","width":20}}})");
    EXPECT_EQ(wide.resolve(QStringLiteral("a")), (IconSvgData{QStringLiteral("<p/>"), 24, 24}));
    EXPECT_EQ(wide.resolve(QStringLiteral("b")), (IconSvgData{QStringLiteral("<q/>"), 20, 24}));
    EXPECT_FALSE(wide.resolve(QStringLiteral("missing")));
}

TEST(IconifyJson, TransformsFollowFlipsAndRotation)
{
    const IconifyJson set = readSet(R"({"width":24,"height":24,"icons":{
        "rect":{"body":"<r/>","width":24,"height":20,"rotate":1},
        "mirror":{"body":"<m/>","hFlip":true},
        "half":{"body":"<h/>","rotate":2},
        "shifted":{"body":"<s/>","left":-2.5,"top":1},
        "odd":{"body":"<o/>","hFlip":"yes","vFlip":1}}})");
    EXPECT_EQ(set.resolve(QStringLiteral("rect")),
              (IconSvgData{QStringLiteral("<g transform=\"matrix(0 1 -1 0 20 0)\"><r/></g>"), 20, 24}));
    EXPECT_EQ(set.resolve(QStringLiteral("mirror")),
              (IconSvgData{QStringLiteral("<g transform=\"matrix(-1 0 0 1 24 0)\"><m/></g>"), 24, 24}));
    EXPECT_EQ(set.resolve(QStringLiteral("half"))->body,
              QStringLiteral("<g transform=\"matrix(-1 0 0 -1 24 24)\"><h/></g>"));
    // A real left edge prints as a real; the integer top stays an integer.
    EXPECT_EQ(set.resolve(QStringLiteral("shifted"))->body,
              QStringLiteral("<g transform=\"matrix(1 0 0 1 2.5 -1)\"><s/></g>"));
    // Only the literal true flips.
    EXPECT_EQ(set.resolve(QStringLiteral("odd"))->body, QStringLiteral("<o/>"));
}

TEST(IconifyJson, AliasesToggleFlipsAndAddRotations)
{
    const IconifyJson set = readSet(R"({"icons":{
        "arrow":{"body":"<a/>","width":24,"height":20,"hFlip":true,"rotate":2}},
        "aliases":{"unflipped":{"parent":"arrow","hFlip":true},
                   "turned":{"parent":"arrow","rotate":3,"hFlip":true},
                   "narrow":{"parent":"arrow","width":12},
                   "narrower":{"parent":"narrow","width":8},
                   "orphan":{"parent":"nowhere"}}})");
    EXPECT_EQ(set.resolve(QStringLiteral("unflipped"))->body,
              QStringLiteral("<g transform=\"matrix(-1 0 0 -1 24 20)\"><a/></g>"));
    const IconSvgData turned = *set.resolve(QStringLiteral("turned"));
    EXPECT_EQ(turned.width, 20);
    EXPECT_EQ(turned.height, 24);
    EXPECT_EQ(turned.body, QStringLiteral("<g transform=\"matrix(0 1 -1 0 20 0)\"><a/></g>"));
    // The name nearest to the request wins the view box.
    EXPECT_EQ(set.resolve(QStringLiteral("narrower"))->width, 8);
    EXPECT_FALSE(set.resolve(QStringLiteral("orphan")));
}

TEST(IconifyJson, FollowsAtMostTenAliases)
{
    EXPECT_TRUE(aliasChain(10).resolve(QStringLiteral("alias-10")));
    EXPECT_FALSE(aliasChain(11).resolve(QStringLiteral("alias-11")));
    EXPECT_TRUE(aliasChain(11).resolve(QStringLiteral("alias-10")));
    const IconifyJson loop = readSet(R"({"aliases":{"a":{"parent":"b"},"b":{"parent":"a"}}})");
    EXPECT_FALSE(loop.resolve(QStringLiteral("a")));
}

TEST(IconifyJson, MalformedSetsFailTheWholeRead)
{
    for (const char* text : {R"({"icons":{"a":"<path/>"}})", R"({"icons":{"a":{"width":4}}})",
                             R"({"icons":{"a":{"body":"<p/>","width":2.5}}})", R"({"aliases":{"a":{}}})",
                             R"({"icons":[]})", R"({"left":"3"})", R"([])"})
        EXPECT_THROW(readSet(text), FormatError) << text;
    EXPECT_NO_THROW(readSet(R"({"icons":null,"aliases":null,"prefix":"lucide","extra":[1]})"));
}

TEST(IconSvgData, JsonKeepsKeyOrder)
{
    EXPECT_EQ((IconSvgData{QStringLiteral("<p/>"), 24, 20}).toJson().dump(), R"({"body":"<p/>","width":24,"height":20})");
}
